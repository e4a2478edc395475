#include "system/Export.h"

#include "platform/os/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

namespace {

class ExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/export-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        SetExportFileDialog([this](const ExportFileDialogRequest& request, CString& chosen) {
            m_requests.push_back(request);
            if (m_answers.empty())
                return false;
            chosen = m_answers.front();
            m_answers.pop_front();
            return true;
        });
    }
    void TearDown() override
    {
        SetExportFileDialog(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    CString PathOf(const char* name) const { return CString((m_dir + "/" + name).c_str()); }
    void Put(const char* name) const { std::ofstream(m_dir + "/" + name) << "gammal"; }
    bool Exists(const char* name) const { return std::filesystem::exists(m_dir + "/" + name); }

    std::string m_dir;
    std::deque<CString> m_answers;
    std::vector<ExportFileDialogRequest> m_requests;
};

} // namespace

TEST_F(ExportTest, FieldsAndModes)
{
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        CPExport exp;
        exp.mode = mode;
        exp.AppendField("Konto", false);
        exp.AppendField("Namn", true);
        exp.AppendField("", true);
        exp.AppendField("12,50", true);
        EXPECT_EQ(exp.text, mode == 3 ? "" : "Konto\tNamn\t\t12,50");
    }
    struct Case
    {
        int mode;
        bool opens;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.mode);
        CPExport exp;
        exp.mode = c.mode;
        EXPECT_EQ(exp.Open(PathOf("ut.txt")), c.opens);
        // Nothing is written before Finish.
        EXPECT_FALSE(Exists("ut.txt"));
        std::filesystem::remove(m_dir + "/ut.txt");
    }
    CPExport unopenable;
    unopenable.mode = 0;
    EXPECT_FALSE(unopenable.Open(PathOf("saknad/ut.txt")));
}

TEST_F(ExportTest, SelectExportFile)
{
    // A path that names a file is taken without a dialog, and the old file stays for now.
    Put("lista.txt");
    CString path = PathOf("lista.txt");
    EXPECT_TRUE(SelectExportFile(nullptr, path, false, "*.txt", "Textfiler|*.txt||", "Exportera"));
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(Exists("lista.txt"));

    // Cancelled.
    path = PathOf("");
    EXPECT_FALSE(SelectExportFile(nullptr, path, false, "*.txt", "Textfiler|*.txt||", "Exportera"));
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].defaultExtension, "*.txt");
    EXPECT_EQ(m_requests[0].flags, kExportDialogHideReadOnly | kExportDialogOverwritePrompt);

    // The bare pattern brings the dialog back; the chosen file stays until an export replaces it.
    Put("vald.txt");
    ASSERT_TRUE(SetFileAttributes(PathOf("vald.txt"), FILE_ATTRIBUTE_READONLY));
    m_requests.clear();
    m_answers = {"*.TXT", PathOf("vald.txt")};
    path = PathOf("lista.txt");
    EXPECT_TRUE(SelectExportFile(nullptr, path, true, "*.txt", "Textfiler|*.txt||", "Exportera"));
    EXPECT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(path, PathOf("vald.txt"));
    EXPECT_TRUE(Exists("vald.txt"));
    EXPECT_TRUE(Exists("lista.txt"));
}
