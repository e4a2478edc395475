// The percent-table dialog over a small "procent.mal" in the program's template folder: what its
// grid shows and takes, the file it writes (next year's lines kept), OK with the program-wide
// table read again, Cancel after an import, a failed import and a save that cannot write.

#include "StatementUiTestSupport.h"

#include "schedules/framework/ConstantHandler.h"
#include "pages/statements/ProcDlg.h"
#include "system/MessageBox.h"
#include "values/Num.h"

#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

// The same number serves as grid row and as id in the rate table. The grid counts from one in its
// texts, so row 8 is shown as "9.".
constexpr int kEmployerFees = 8;  // "ARBETGIVARAVGIFTER"
constexpr int kPriceBase = 39;    // "Prisbasbelopp(PBB)"

// Rates of 2009 to 2013, nothing for id 7 in 2011, and a line for 2014 that version year 2013
// does not load.
std::string RateFile()
{
    // A text line carries no id and is matched by its order in the file. Eight numbered texts fill
    // ids 0 to 7, which makes the ninth the text of id 8.
    std::string text;
    for (int id = 0; id < kEmployerFees; ++id)
        text += "#TEXT \"Text " + std::to_string(id) + "\"\r\n";
    text += "#TEXT \"Arbetsgivaravgifter\"\r\n";
    // Put ahead of the loaded years, so a test can see that it is neither shown nor lost when the
    // file is written.
    text += "#ARBETGIVARAVGIFTER 2014 0.300000\r\n";
    for (int year = 2013; year >= 2009; --year) {
        text += "#ARBETGIVARAVGIFTER " + std::to_string(year) + " 0.3142\r\n";
        if (year != 2011)
            text += "#LÖNESKATT " + std::to_string(year) + " 0.2426\r\n";
    }
    // This rate has one year and no text of its own, which gives the cells with a bare number and
    // with zero.
    text += "#Prisbasbelopp(PBB) 2013 44500\r\n";
    return text;
}

// Gives each test its own rate file and closing folder and an empty program-wide rate table, so a
// test can change rates without touching the next one.
class ProcDlgTest : public StatementUiTest
{
protected:
    void SetUp() override
    {
        StatementUiTest::SetUp();
        // The tests type and compare numbers such as "32,5", so the separators are fixed here and
        // reset in TearDown.
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        WriteFile("prog/mall/procent.mal", RateFile());
        // The parent folder has to exist before its subfolder. The import test writes its fetched
        // file in the inner one.
        MakeDir("closing");
        MakeDir("closing/bin");
        GetBokfData().SetClosingFolder(Path("closing").c_str());
        // Emptied after the file is written, so that the next lookup reads the rates from this
        // test's file.
        GetConstantTable().Clear();
    }
    void TearDown() override
    {
        // Otherwise the next test could still meet rates read from this test's file.
        GetConstantTable().Clear();
        ResetNumberSettings();
        StatementUiTest::TearDown();
    }
    static CString Cell(CProcGridData& data, int row, int col)
    {
        CString text;
        return data.GetCellText(text, row, col);
    }
    static CString Heading(CProcGridData& data, int col)
    {
        CString text;
        return data.GetColumnHeading(text, col);
    }
    // Runs the dialog; the script drives it, then the dialog is cancelled unless the script
    // ends it itself.
    int Run(CProcDlg& dialog, const std::function<void(CProcDlg&, CDialogDriver&)>& script, bool cancel = true)
    {
        // With cancel set to false the script has to close the dialog itself, or DoModal does not
        // return. The handle is tested because a script may have closed it anyway.
        QueueModalScript([&](CDialog& d) {
            PumpGuiEvents();
            CDialogDriver driver(d);
            script(dialog, driver);
            if (cancel && d.GetSafeHwnd())
                d.EndDialog(IDCANCEL);
        });
        return static_cast<int>(dialog.DoModal());
    }
    std::string RateFolderFile() const { return ReadFile("prog/mall/procent.mal"); }
};

TEST_F(ProcDlgTest, TheGridShowsTheYearsNewestFirstInPercent)
{
    CProcDlg dialog;
    CProcGridData& data = dialog.GridData();
    data.Fill();
    // The grid stops at id 40, while the written file goes on to id 54.
    EXPECT_EQ(data.GetRowCount(), 41);
    // One column for the text and one for each loaded year, 2013 down to 2009.
    ASSERT_EQ(data.GetColCount(), 6);
    const char* headings[] = {"Värde (%)", "2013", "2012", "2011", "2010", "2009"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(Heading(data, col), headings[col]) << col;
    // Year column n shows 2014 - n, so column 3 is 2011, the year left out for id 7. Row 50 and
    // column 6 lie outside the grid and give an empty text, not an error.
    const struct
    {
        int row;
        int col;
        const char* text;
    } cells[] = {
        {kEmployerFees, 0, "9.  Arbetsgivaravgifter"},
        {kEmployerFees, 1, "31,42"},
        {kEmployerFees, 5, "31,42"},
        {7, 0, "8.  Text 7"},
        {7, 2, "24,26"},
        {7, 3, "0"},  // no value for 2011
        {kPriceBase, 0, "40.  "},
        {kPriceBase, 1, "4450000"},  // amounts too are shown times 100
        {kPriceBase, 2, "0"},
        {50, 1, ""},  // the real-estate rates are not shown
        {kEmployerFees, 6, ""},
    };
    for (const auto& c : cells)
        EXPECT_EQ(Cell(data, c.row, c.col), c.text) << c.row << "/" << c.col;
    // The 2014 line is not loaded.
    EXPECT_EQ(dialog.Handler().GetMaxYear(), 2013);

    EXPECT_TRUE(data.IsReadOnly(kEmployerFees, 0));
    EXPECT_FALSE(data.IsReadOnly(kEmployerFees, 1));
    EXPECT_EQ(data.GetMinColumnWidth(0), 290);
    EXPECT_EQ(data.GetMinColumnWidth(3), 50);
    EXPECT_EQ(data.GetColumnPercent(1), 0);
    EXPECT_FALSE(data.HasVerticalScrollBar());
    EXPECT_FALSE(data.HasHorizontalScrollBar());
    EXPECT_EQ(data.GetReadOnlyCellColor(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(data.AnswerOwnQuery(5), 2);
    EXPECT_EQ(data.AnswerOwnQuery(0), 0);
    // The lock is asked for on each call: a cell that could be edited a moment ago becomes
    // read-only without the table being filled again.
    GetBokfData().m_ClosingLocked.SetValue(1);
    EXPECT_TRUE(data.IsReadOnly(kEmployerFees, 1));
    GetBokfData().m_ClosingLocked.SetValue(0);
}

TEST_F(ProcDlgTest, ATypedPercentageIsStoredAsAFractionAndTheFileKeepsNextYear)
{
    CProcDlg dialog;
    CProcGridData& data = dialog.GridData();
    data.Fill();
    EXPECT_FALSE(data.m_modified);
    // The text column refuses input, and a refused input must not set the modified flag, which
    // decides whether OK saves.
    EXPECT_FALSE(data.StoreCellText(kEmployerFees, 0, "Ny text"));
    EXPECT_FALSE(data.m_modified);
    EXPECT_TRUE(data.StoreCellText(kEmployerFees, 1, "32,5"));
    EXPECT_TRUE(data.m_modified);
    // 32,5 percent is kept as the fraction 0.325, and the scaled number counts millionths: 0.325 *
    // 1000000 = 325000. The file writes the same six decimals, 0.325000.
    EXPECT_EQ(data.Row(kEmployerFees).values[0].GetScaled(), 325000);
    EXPECT_EQ(Cell(data, kEmployerFees, 1), "32,5");
    // Input that is not a number is accepted but shown as "#", so the user can see which cell is
    // wrong.
    EXPECT_TRUE(data.StoreCellText(7, 2, "12x"));
    EXPECT_EQ(Cell(data, 7, 2), "#");

    const std::string file = data.BuildFileText();
    // The order within a block: the text, the loaded years from newest to oldest, then the kept
    // line of 2014 and a blank line. A rate read as 0.3142 comes back as 0.314200.
    const std::string employerFees = "#Text \"Arbetsgivaravgifter\"\r\n"
                                     "#ARBETGIVARAVGIFTER 2013 0.325000\r\n"
                                     "#ARBETGIVARAVGIFTER 2012 0.314200\r\n"
                                     "#ARBETGIVARAVGIFTER 2011 0.314200\r\n"
                                     "#ARBETGIVARAVGIFTER 2010 0.314200\r\n"
                                     "#ARBETGIVARAVGIFTER 2009 0.314200\r\n"
                                     "#ARBETGIVARAVGIFTER 2014 0.300000\r\n"
                                     "\r\n";
    EXPECT_NE(file.find(employerFees), std::string::npos) << file;
    // A missing value is written as zero; every id 0 to 54 has its block.
    EXPECT_NE(file.find("#LÖNESKATT 2011 0.000000\r\n"), std::string::npos) << file;
    // An id without text or values still gets its block, since the texts are matched by order and
    // a skipped one would shift those after it.
    EXPECT_NE(file.find("#Text \"\"\r\n#Hyreshusenhet,bostäderHalv 2013 0.000000\r\n"), std::string::npos);
    EXPECT_EQ(file.substr(0, 22), "#Text \"Text 0\"\r\n#LÖNES");
}

TEST_F(ProcDlgTest, OkAfterAChangeSavesAndTheProgramReadsTheNewRate)
{
    // This lookup loads the program-wide table with the old rates. Only then does the new value
    // for 2012 further down prove that OK made the program read the file again.
    EXPECT_DOUBLE_EQ(GetConstantTable().GetConstant(kEmployerFees, 2013), 0.3142);
    CProcDlg dialog;
    int refreshed = 0;
    dialog.m_refreshSchedules = [&] { ++refreshed; };
    const int result = Run(dialog, [&](CProcDlg& d, CDialogDriver& driver) {
        EXPECT_TRUE(d.GridData().StoreCellText(kEmployerFees, 1, "31,42"));
        EXPECT_TRUE(d.GridData().StoreCellText(kEmployerFees, 2, "30"));
        // The values were stored past the grid window, so it has to be repainted before the
        // screenshot is taken.
        d.Grid().Invalidate();
        PumpGuiEvents();
        EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/procentsatser.png").GetString()));
        driver.Click(IDC_PROC_OK);
    }, false);
    EXPECT_EQ(result, IDOK);
    // The schedules are refreshed once for the whole save, not once for each changed cell.
    EXPECT_EQ(refreshed, 1);
    EXPECT_DOUBLE_EQ(GetConstantTable().GetConstant(kEmployerFees, 2012), 0.3);
    const std::string file = RateFolderFile();
    EXPECT_NE(file.find("#ARBETGIVARAVGIFTER 2012 0.300000\r\n"), std::string::npos);
    EXPECT_NE(file.find("#ARBETGIVARAVGIFTER 2014 0.300000\r\n"), std::string::npos) << "next year's line kept";
    EXPECT_TRUE(boxes.Shown().empty());

    // Without a change OK closes at once and writes nothing.
    WriteFile("prog/mall/procent.mal", RateFile());
    CProcDlg unchanged;
    unchanged.m_refreshSchedules = [&] { ++refreshed; };
    EXPECT_EQ(Run(unchanged, [](CProcDlg&, CDialogDriver& driver) { driver.Click(IDC_PROC_OK); }, false), IDOK);
    // The test file writes "#TEXT" and 0.3142 where the dialog would write "#Text" and 0.314200,
    // so even a save with the same rates would show here.
    EXPECT_EQ(RateFolderFile(), RateFile());
    EXPECT_EQ(refreshed, 1);
}

TEST_F(ProcDlgTest, AnImportShowsTheFetchedTableAndCancelKeepsTheRateFolderAndTheProgram)
{
    const std::string fetched = "#TEXT \"Avgift\"\r\n#ARBETGIVARAVGIFTER 2013 0.1\r\n#ARBETGIVARAVGIFTER 2012 0.2\r\n";
    CProcDlg dialog;
    CString fetchedTo;
    // Replaces the real fetch. It writes to a fixed path and only notes the one it was given, so
    // the comparison after the run is what shows that the dialog asked for the right file.
    dialog.m_fetchRates = [&](const CString& path) {
        fetchedTo = path;
        WriteFile("closing/bin/procent.mal", fetched);
        return true;
    };
    CString shown;
    int columns = 0;
    Run(dialog, [&](CProcDlg& d, CDialogDriver& driver) {
        driver.Click(IDC_PROC_IMPORT);
        shown = Cell(d.GridData(), kEmployerFees, 2);
        // The fetched file has two years, which makes three columns with the text. The grid is
        // thus filled anew and not merged with the five years shown before.
        columns = d.GridData().GetColCount();
        // An import counts as a change, so that OK would save it; until then the rate folder keeps
        // its old file.
        EXPECT_TRUE(d.GridData().m_modified);
    });
    EXPECT_EQ(std::string(fetchedTo), Path("closing/bin/procent.mal"));
    EXPECT_EQ(shown, "20");
    EXPECT_EQ(columns, 3);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Importen klar");
    EXPECT_EQ(RateFolderFile(), RateFile());
    EXPECT_DOUBLE_EQ(GetConstantTable().GetConstant(kEmployerFees, 2013), 0.3142);

    // A fetch that fails, or none at all, changes nothing, and the user hears of it once: a
    // failed fetch says why itself, a missing one gets the dialog's own text.
    for (bool withFetch : {true, false}) {
        CProcDlg failing;
        // In the second round the function stays empty, the case where the dialog has nothing to
        // fetch with.
        if (withFetch)
            failing.m_fetchRates = [](const CString&) {
                PMessageBoxWarning("Tjänsten kunde inte nås.", "OK", 1, -1);
                return false;
            };
        // The boxes from earlier runs stay in the list, so the count is compared with the one
        // before this round.
        const size_t before = boxes.Shown().size();
        Run(failing, [&](CProcDlg& d, CDialogDriver& driver) {
            driver.Click(IDC_PROC_IMPORT);
            EXPECT_FALSE(d.GridData().m_modified);
            EXPECT_EQ(Cell(d.GridData(), kEmployerFees, 1), "31,42");
        });
        EXPECT_EQ(boxes.Shown().size(), before + 1) << withFetch;
        EXPECT_EQ(boxes.LastText(), withFetch ? "Tjänsten kunde inte nås." : "Importen misslyckades.");
    }
}

TEST_F(ProcDlgTest, ASaveThatCannotWriteSaysSoAndKeepsTheDialogOpen)
{
    CProcDlg dialog;
    // The rate file's place taken by a folder: nothing can be written there.
    ASSERT_EQ(std::rename(Path("prog/mall/procent.mal").c_str(), Path("procent.old").c_str()), 0);
    // A folder cannot be opened for writing as a file, which makes the save fail. The real file is
    // moved away first, because the name must be free.
    MakeDir("prog/mall/procent.mal");
    // Queued before the dialog runs, since the box comes up while OK is being handled.
    boxes.QueueButton(2);  // "Avbryt" at "Kan ej skriva"
    bool stillOpen = false;
    const int result = Run(dialog, [&](CProcDlg& d, CDialogDriver& driver) {
        EXPECT_TRUE(d.GridData().StoreCellText(kEmployerFees, 1, "10"));
        driver.Click(IDC_PROC_OK);
        // Noted in the script, because Run ends the dialog right after it.
        stillOpen = d.GetSafeHwnd() && d.IsWindowVisible();
        // The flag stays set after the failure, since the change has not reached the file.
        EXPECT_TRUE(d.GridData().m_modified);
    });
    // The result comes from Run cancelling the dialog after the script, not from the OK click.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stillOpen);
    // Two boxes in this order: the failed write naming the file, then the dialog's own message.
    // The size is asserted because both are indexed below.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(("Kan ej skriva '" + Path("prog/mall/procent.mal") + "'.").c_str()));
    EXPECT_EQ(boxes.Shown()[1].text, "Kan inte spara");
}

} // namespace
