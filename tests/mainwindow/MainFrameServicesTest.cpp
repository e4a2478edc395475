// The services beside the main frame, case by case.

#include "mainwindow/MainFrameServices.h"

#include "../platform/os/TempHome.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The company data and the chart of accounts that the tests fill are reached through global
// getters, so values set by one test would last into the next if the fixture did not reset the
// model after each.
class MainFrameServices : public TempHomeTest
{
protected:
    void TearDown() override
    {
        ResetClosingModel();
        TempHomeTest::TearDown();
    }
    // Stands in for the user: it answers with the buttons a test queues, or else with the default
    // one, and keeps each request so that texts and labels can be checked. Each test gets a new
    // one with its fixture object.
    CScriptedMessageBoxes boxes;
};

} // namespace

// The period appears only when the name and both dates are there: one missing date drops the whole
// period, and an empty name gives an empty title even with both dates set.
TEST_F(MainFrameServices, ClosingTitleLeavesOutWhatIsMissing)
{
    struct Case
    {
        const char* name;
        CPDate start, end;
        const char* expected;
        // An interim report of the year's first six months ends its period on June 30.
        int periodType = PERIODTYPE_ANNUAL;
        // Rows that stop after the expected title take the defaults, an annual closing with an
        // empty period end.
        CPDate periodEnd = CPDate();
    };
    const Case cases[] = {
        {"Testab", CPDate(2012, 1, 1), CPDate(2012, 12, 31), "Testab 2012-01-01-2012-12-31"},
        {"Testab", CPDate(), CPDate(2012, 12, 31), "Testab"},
        {"Testab", CPDate(2012, 1, 1), CPDate(), "Testab"},
        {"", CPDate(2012, 1, 1), CPDate(2012, 12, 31), ""},
        {"Testab", CPDate(2012, 1, 1), CPDate(2012, 12, 31), "Testab 2012-01-01-2012-06-30", PERIODTYPE_INTERIM,
         CPDate(2012, 6, 30)},
        {"Testab", CPDate(2012, 1, 1), CPDate(2012, 12, 31), "Testab 2012-01-01-2012-12-31", PERIODTYPE_ANNUAL,
         CPDate(2012, 12, 31)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ResetClosingModel();
        GetBokfData().m_CompanyName = c.name;
        GetBokfData().m_FiscalYearStart = c.start;
        GetBokfData().m_FiscalYearEnd = c.end;
        GetBokfData().m_PeriodEnd = c.periodEnd;
        // The type decides which end date is shown. With the year ending 2012-12-31 and the period
        // 2012-06-30, the interim row's title ends on 2012-06-30, while the annual rows end with
        // the year even when the period end is empty.
        GetBokfData().SetPeriodType(c.periodType);
        // Without an organisation number there is no trailing blank.
        EXPECT_EQ(std::string(BuildClosingTitle()), c.expected);
    }
}

// The number is the lowest gap, not the highest plus one: with only imp2.se present the answer is
// imp1.se.
TEST_F(MainFrameServices, ImportFileNameTakesTheFirstFreeNumber)
{
    struct Case
    {
        std::vector<const char*> present;
        const char* expected;
    };
    const Case cases[] = {{{}, "imp1.se"}, {{"imp1.se", "imp2.se"}, "imp3.se"}, {{"imp2.se"}, "imp1.se"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Files left from the case before would shift the number: imp1.se and imp2.se would turn
        // the third case's answer into imp3.se.
        fs::remove_all(Path("sie"));
        MakeDir("sie");
        for (const char* name : c.present)
            WriteFile(std::string("sie/") + name, "#FLAGGA 0\r\n");
        EXPECT_EQ(std::string(MakeImportFileName((Path("sie") + "/").c_str())), Path("sie") + "/" + c.expected);
    }
}

TEST_F(MainFrameServices, FolderNamesRefuseEveryForbiddenCharacter)
{
    EXPECT_TRUE(IsValidFolderName("Testab AB"));
    EXPECT_TRUE(IsValidFolderName("Åkeri & Söner"));
    // The last name holds no forbidden character but is refused too; it ends with a dot.
    for (const char* bad : {"a/b", "a\\b", "a:b", "a*", "a?", "\"a\"", "<a", "a>", "a|b", "Nord Bygg AB."})
        EXPECT_FALSE(IsValidFolderName(bad)) << bad;
}

// DeleteFolderFiles does not descend and returns true only when the folder itself is gone;
// DeleteClosingSubfolder removes the tree with everything in it.
TEST_F(MainFrameServices, DeletingFoldersLeavesTheCurrentDirectoryAndKeepsSubfolders)
{
    MakeDir("closing");
    MakeDir("closing/bin");
    WriteFile("closing/bin/BlkData.bin", "x");
    WriteFile("closing/DnLock.dat", "");
    // The files of a folder with a subfolder go, the folder stays.
    EXPECT_FALSE(DeleteFolderFiles(Path("closing").c_str()));
    EXPECT_FALSE(fs::exists(Path("closing/DnLock.dat")));
    EXPECT_TRUE(fs::exists(Path("closing/bin/BlkData.bin")));
    // The whole tree, from inside it: the current directory moves to the parent first.
    ASSERT_EQ(chdir(Path("closing").c_str()), 0);
    EXPECT_TRUE(DeleteClosingSubfolder(Path("closing").c_str()));
    EXPECT_FALSE(fs::exists(Path("closing")));
    // Had the process stayed in the removed folder, current_path would throw instead of returning
    // a path.
    EXPECT_EQ(fs::current_path(), fs::path(Path("")));
    // A folder of files only disappears with them.
    MakeDir("flat");
    WriteFile("flat/a.txt", "a");
    EXPECT_TRUE(DeleteFolderFiles(Path("flat").c_str()));
    EXPECT_FALSE(fs::exists(Path("flat")));
}

// A missing report (ArDok.bin) does not change the result, but missing attachments (BlkOLE.bin)
// make it false.
TEST_F(MainFrameServices, ClosingFilesCopyCountsOnlyTheFilesThatMatter)
{
    auto makeClosing = [this](bool withReport, bool withAttachments) {
        fs::remove_all(Path("from"));
        fs::remove_all(Path("to"));
        MakeDir("from");
        MakeDir("from/bin");
        // The target starts without a bin folder, so the files found there later show that the
        // copy creates it.
        MakeDir("to");
        WriteFile("from/bin/BlkData.bin", "data");
        WriteFile("from/Konto.dbf", "konto");
        if (withReport)
            WriteFile("from/bin/ArDok.bin", "rapport");
        if (withAttachments)
            WriteFile("from/bin/BlkOLE.bin", "bilagor");
    };
    makeClosing(false, true);
    EXPECT_TRUE(CopyClosingFiles((Path("from") + "/").c_str(), (Path("to") + "/").c_str()));
    EXPECT_TRUE(fs::exists(Path("to/bin/BlkData.bin")));
    EXPECT_TRUE(fs::exists(Path("to/Konto.dbf")));
    makeClosing(true, false);
    EXPECT_FALSE(CopyClosingFiles((Path("from") + "/").c_str(), (Path("to") + "/").c_str()));
    // False does not mean that nothing was copied: the files that exist have still arrived.
    EXPECT_TRUE(fs::exists(Path("to/bin/ArDok.bin")));
}

// The answer 1 means that the chart was cleared, 2 that it was kept. The second argument
// suppresses the question; the other two choose its text and buttons.
TEST_F(MainFrameServices, ClearingTheChartAsksByTheFlags)
{
    // An empty chart: cleared at once.
    EXPECT_EQ(AskClearChartOfAccounts(false, false, false), 1);
    EXPECT_TRUE(boxes.Shown().empty());
    struct Case
    {
        bool importAgain, willBeReplaced;
        const char* text;
        const char* buttons;
        // Buttons count from 1, so Escape gives Nej (2) in a box of two and Avbryt (3) in a box of
        // three.
        int escape;
    };
    const Case cases[] = {
        {false, true, "Kontoplanen innehåller ett eller flera konton. Dessa kommer att tas bort. Fortsätta?", "&Ja|&Nej", 2},
        {true, false, "Kontoplanen innehåller redan ett eller flera konton. Vill du ta bort dessa konton?", "&Ja|&Nej", 2},
        {false, false,
         "Kontoplanen innehåller redan ett eller flera konton. Vill du ta bort dessa konton och importera på nytt?",
         "Ja|Nej|Avbryt", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The second call of each round empties the chart, and an empty chart raises no question,
        // so every round needs an account again.
        GetKontoHanterare().GetOrCreateAccount(1930);
        // The default answer keeps the chart.
        EXPECT_EQ(AskClearChartOfAccounts(c.importAgain, false, c.willBeReplaced), 2);
        const MessageBoxRequest& r = boxes.Shown().back();
        EXPECT_EQ(std::string(r.text), c.text);
        std::string labels;
        for (const CString& l : r.labels)
            labels += (labels.empty() ? "" : "|") + std::string(l);
        EXPECT_EQ(labels, c.buttons);
        EXPECT_EQ(r.defaultButton, 2);
        EXPECT_EQ(r.escapeAnswer, c.escape);
        EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 1);
        boxes.QueueButton(1);
        EXPECT_EQ(AskClearChartOfAccounts(c.importAgain, false, c.willBeReplaced), 1);
        EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
    }
    // Without a question the chart is cleared.
    GetKontoHanterare().GetOrCreateAccount(1930);
    // The boxes of the loop are still listed, so an unchanged count, not an empty list, shows that
    // nothing was asked.
    const size_t shown = boxes.Shown().size();
    EXPECT_EQ(AskClearChartOfAccounts(false, true, false), 1);
    EXPECT_EQ(boxes.Shown().size(), shown);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
}

// Only the #RAR line of year 0 counts, and its dates must match the fiscal year asked for. The
// third row has the right dates under year -1 and fails; the last has a start date of seven digits
// and fails too.
TEST_F(MainFrameServices, SieFileStartsTheFiscalYearOnlyWithItsOwnYearZero)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"#FLAGGA 0\r\n#RAR 0 20120101 20121231\r\n", true},
        {"#RAR -1 20110101 20111231\r\n#RAR 0 20130101 20131231\r\n", false},
        {"#RAR -1 20120101 20121231\r\n", false},
        {"#RAR 0 2012010 20121231\r\n", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        WriteFile("imp1.se", c.text);
        EXPECT_EQ(SieFileStartsFiscalYear(Path("imp1.se").c_str(), CPDate(2012, 1, 1), CPDate(2012, 12, 31)),
                  c.expected);
    }
    // A file that does not match is turned down silently; only one that cannot be read brings up a
    // message.
    EXPECT_TRUE(boxes.Shown().empty());
    const std::string missing = Path("saknas.se");
    EXPECT_FALSE(SieFileStartsFiscalYear(missing.c_str(), CPDate(2012, 1, 1), CPDate(2012, 12, 31)));
    EXPECT_EQ(std::string(boxes.LastText()), "Kan inte läsa '" + missing + "'.");
}

TEST_F(MainFrameServices, ProgramWindowSearchSkipsFileExplorers)
{
    const std::vector<CTopLevelWindowInfo> windows = {
        {"Tovra Fennick - Utforskaren", "CabinetWClass"},
        {"Tovra Fennick", "ExploreWClass"},
        {"Dokument", "gtk"},
        {"Tovra Fennick 2013", "wxWindowNR"},
    };
    // The result is an index into the list, or -1. Rows 0 and 1 carry the title but have the
    // window classes of the file explorer, so row 3 is found, where more text follows the name.
    EXPECT_EQ(FindProgramWindow(windows, "Tovra Fennick"), 3);
    EXPECT_EQ(FindProgramWindow(windows, "Tovra Ardeno"), -1);
    // Only the first 50 characters of a title count.
    EXPECT_EQ(FindProgramWindow({{CString(std::string(50, 'x').c_str()) + "Tovra", "gtk"}}, "Tovra"), -1);
    EXPECT_FALSE(IsProgramWindowOpen("Tovra Fennick"));
}
