/*
 * Checks that a saved closing reads back the same, that old files survive a failed write, and that
 * the balance sheet is written first. SetUp writes Br.bin and Rr.bin, loads them, keeps their
 * bytes and then changes one row of each template in memory. From there a file equal to the kept
 * bytes was not saved, and one equal to TemplateBytes was. Write failures come from file
 * permissions or from a hook that has to be taken away again.
 */
#include "LoadFixture.h"

#include <sys/stat.h>

namespace {

std::string Templates(const char* name)
{
    // The named heading stands second, at index 1, where SetUp changes its text. Its interval
    // 1900..1999 takes in account 1930.
    return LoadTest::File(LoadTest::Block("RUBRIK", "TILLGÅNGAR", 10, 0, "", "#TILLGÅNGSIDA\n") +
                          LoadTest::Block("RUBRIK", name, 11, 1, "1900..1999") +
                          LoadTest::Block("SUMMA", "SUMMA TILLGÅNGAR", 12, 1));
}

} // namespace

class SaveTest : public LoadTest
{
protected:
    void SetUp() override
    {
        LoadTest::SetUp();
        WriteTemplate("closing/bin/Br.bin", Templates("Kassa och bank"));
        WriteTemplate("closing/bin/Rr.bin",
                      File(Block("RUBRIK", "RESULTAT", 30, 0) + Block("RUBRIK", "Nettoomsättning", 31, 1, "3000..3799")));
        AddAccount(1930, "Bank", 1930);
        AddAccount(3010, "Försäljning", 3010);
        ASSERT_EQ(LoadBrRrTemplates(false, true, true), 1);
        // Read after the load and before any save, so these are the bytes a save would replace.
        m_br = ReadFile("closing/bin/Br.bin");
        m_rr = ReadFile("closing/bin/Rr.bin");
        // A change, so that a save that went through would show.
        GetBalanceSheetTemplate().RowAt(1)->m_text = "Kassa";
        GetIncomeStatementTemplate().RowAt(1)->m_text = "Intäkter";
    }
    std::string m_br;
    std::string m_rr;
};

TEST_F(SaveTest, ASavedAndReopenedClosingHasEqualTemplates)
{
    ASSERT_TRUE(SaveClosingTemplates());
    const std::vector<std::string> balanceSheet = Rows(GetBalanceSheetTemplate());
    const std::vector<std::string> incomeStatement = Rows(GetIncomeStatementTemplate());
    EXPECT_EQ(ReadFile("closing/bin/Br.bin"), GetBalanceSheetTemplate().TemplateBytes());
    // Drops the loaded templates, so that the equality below rests on what the files hold.
    ResetStatementContext();
    ASSERT_EQ(LoadBrRrTemplates(false, true, true), 1);
    EXPECT_EQ(Rows(GetBalanceSheetTemplate()), balanceSheet);
    EXPECT_EQ(Rows(GetIncomeStatementTemplate()), incomeStatement);
    // Exactly these two names: no temporary file may stay behind.
    EXPECT_EQ(FilesBelow("closing/bin", true), (std::set<std::string>{"Br.bin", "Rr.bin"}));
}

TEST_F(SaveTest, AFailedWriteLeavesBothFilesAsTheyWere)
{
    struct Case
    {
        const char* name;
        bool readOnly;        // the bin folder and its files read-only
        // Null installs no failing write, unlike the empty string.
        const char* failing;  // the file whose write fails as on a full disk ("" every file)
    };
    const Case cases[] = {
        {"read-only bin folder", true, nullptr},
        {"full disk", false, ""},
        {"full disk at Br.bin", false, "Br.bin"},
    };
    for (const Case& c : cases) {
        if (c.readOnly) {
            chmod(Path("closing/bin/Br.bin").c_str(), 0444);
            chmod(Path("closing/bin/Rr.bin").c_str(), 0444);
            // Without write permission on the folder no file can be created or renamed in it, and
            // 0444 on the files stops writing them in place.
            chmod(Path("closing/bin").c_str(), 0555);
        }
        if (c.failing) {
            const std::string failing = c.failing;
            SetAtomicWriteFailureForTesting([failing](const char* path) {
                const std::string p = path;
                // Compares the end of the path, for "Br.bin" its last 6 characters. The size is
                // tested first, since a shorter path would make the unsigned difference wrap.
                return failing.empty() ||
                       (p.size() >= failing.size() && p.compare(p.size() - failing.size(), failing.size(), failing) == 0);
            });
        }
        EXPECT_FALSE(SaveClosingTemplates()) << c.name;
        // Undone before the checks, so that the next case starts with writable files and no hook.
        SetAtomicWriteFailureForTesting(nullptr);
        chmod(Path("closing/bin").c_str(), 0755);
        chmod(Path("closing/bin/Br.bin").c_str(), 0644);
        chmod(Path("closing/bin/Rr.bin").c_str(), 0644);
        EXPECT_EQ(ReadFile("closing/bin/Br.bin"), m_br) << c.name;
        EXPECT_EQ(ReadFile("closing/bin/Rr.bin"), m_rr) << c.name;
        EXPECT_EQ(FilesBelow("closing/bin", true), (std::set<std::string>{"Br.bin", "Rr.bin"})) << c.name;
    }
}

TEST_F(SaveTest, TheIncomeStatementIsWrittenOnlyAfterTheBalanceSheet)
{
    // Rr.bin fails: Br.bin has been written, Rr.bin stays.
    SetAtomicWriteFailureForTesting([](const char* path) { return std::string(path).find("Rr.bin") != std::string::npos; });
    EXPECT_FALSE(SaveClosingTemplates());
    EXPECT_EQ(ReadFile("closing/bin/Br.bin"), GetBalanceSheetTemplate().TemplateBytes());
    // Holds because SetUp changed a row; without that change an unsaved file could pass the line
    // above as well.
    EXPECT_NE(ReadFile("closing/bin/Br.bin"), m_br);
    EXPECT_EQ(ReadFile("closing/bin/Rr.bin"), m_rr);
}

TEST_F(SaveTest, ATemplateWithoutRowsIsNotWrittenAndNoFailure)
{
    GetIncomeStatementTemplate().DeleteAll();
    // Removed first, so that an Rr.bin found afterwards could only come from the save.
    unlink(Path("closing/bin/Rr.bin").c_str());
    EXPECT_TRUE(SaveClosingTemplates());
    EXPECT_FALSE(Exists("closing/bin/Rr.bin"));
    EXPECT_EQ(ReadFile("closing/bin/Br.bin"), GetBalanceSheetTemplate().TemplateBytes());
}

TEST_F(SaveTest, NothingIsWrittenWhileTheClosingIsWriteProtected)
{
    host.writeAccess = false;
    EXPECT_FALSE(SaveClosingTemplates());
    EXPECT_EQ(ReadFile("closing/bin/Br.bin"), m_br);
    EXPECT_EQ(ReadFile("closing/bin/Rr.bin"), m_rr);
}
