#include "system/CompanyFile.h"

#include "../platform/os/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class CompanyFile : public TempHomeTest
{
protected:
    std::string Bytes(const std::string& rel) const
    {
        std::ifstream in(Path(rel), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    CString Folder() const { return (Path("bolag") + "/").c_str(); }
};

} // namespace

TEST_F(CompanyFile, WrittenRecordsReadBack)
{
    struct Case
    {
        const char* name;
        int form;
        const char* file;
    };
    const Case cases[] = {
        {"Testab", 1, "#BOLAG Testab\r\n#COMPANYTYPE 1\r\n"},
        {"Nord Bygg AB", 3, "#BOLAG \"Nord Bygg AB\"\r\n#COMPANYTYPE 3\r\n"},
        // Å ä ö stay in the program's code page.
        {"Åkeriet", 4, "#BOLAG \xC5keriet\r\n#COMPANYTYPE 4\r\n"},
        {"", 0, "#BOLAG \r\n#COMPANYTYPE 0\r\n"},
    };
    MakeDir("bolag");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBolagBin(Folder(), c.name, c.form));
        EXPECT_EQ(Bytes("bolag/BOLAG.BIN"), c.file);
        EXPECT_EQ(std::string(ReadBolagBinCompanyName(Folder(), CString())), c.name);
        CString form;
        form.Format("%d", c.form);
        EXPECT_EQ(ReadBolagBinCompanyType(Folder(), CString()), form);
    }
}

TEST_F(CompanyFile, ReadersTakeTheFirstRecordAndNeverFail)
{
    MakeDir("bolag");
    WriteFile("bolag/BOLAG.BIN", "{\r\nskräp\r\n#COMPANYTYPE 3\r\n#BOLAG Första\r\n#BOLAG Andra\r\n#COMPANYTYPE 2\r\n");
    EXPECT_EQ(std::string(ReadBolagBinCompanyName(Folder(), CString())), "Första");
    EXPECT_EQ(std::string(ReadBolagBinCompanyType(Folder(), CString())), "3");
    WriteFile("bolag/ANNAT.BIN", "#COMPANYTYPE 3\r\n");
    EXPECT_EQ(std::string(ReadBolagBinCompanyName(Folder(), "ANNAT.BIN")), "");
    EXPECT_EQ(std::string(ReadBolagBinCompanyType(Folder(), "ANNAT.BIN")), "3");
    // No folder, no file: empty texts.
    EXPECT_EQ(std::string(ReadBolagBinCompanyType(CString(), CString())), "");
    EXPECT_EQ(std::string(ReadBolagBinCompanyName((Path("saknas") + "/").c_str(), CString())), "");
    // The file name is found whatever its case.
    std::filesystem::rename(Path("bolag/BOLAG.BIN"), Path("bolag/bolag.bin"));
    EXPECT_EQ(std::string(ReadBolagBinCompanyName(Folder(), CString())), "Första");
}

// A name with double quotes is written escaped and reads back as it was, save after save.
TEST_F(CompanyFile, QuotesInTheNameSurviveEverySave)
{
    MakeDir("bolag");
    CString name = "Bygg \"Nord\" AB";
    for (int save = 0; save < 3; ++save)
    {
        ASSERT_TRUE(WriteBolagBin(Folder(), name, 1));
        EXPECT_EQ(Bytes("bolag/BOLAG.BIN"), "#BOLAG \"Bygg \\\"Nord\\\" AB\"\r\n#COMPANYTYPE 1\r\n");
        name = ReadBolagBinCompanyName(Folder(), CString());
        EXPECT_EQ(std::string(name), "Bygg \"Nord\" AB");
    }
}

TEST(CompanyNameForFileName, LosesTheCharactersNoFileNameHolds)
{
    EXPECT_EQ(std::string(GetCompanyNameForFileName("A/B \\C:D*E?F\"G<H>I|J")), "AB CDEFGHIJ");
    EXPECT_EQ(std::string(GetCompanyNameForFileName("Testab")), "Testab");
    EXPECT_EQ(std::string(GetCompanyNameForFileName("")), "");
}
