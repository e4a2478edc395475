// The SIE file selection dialogs run modally under the virtual display: the file list of a
// folder of small SIE files (220 and the guide's 125), the pair of files (227 and 228), the file
// list of one pattern (190), with the choosers and message boxes scripted.

#include "sie/SieFileDialogs.h"

#include "../../platform/os/TempHome.h"
#include "data/TransHanterare.h"
#include "mainwindow/SieExport.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "ui/controls/PListHeader.h"
#include "ui/dialogs/PText.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utime.h>
#include <vector>

namespace {

// Returns the rows as raw text with tabs between the cells, which is the form of the expected rows
// below. If the list is missing the result is empty.
std::vector<CString> ListRows(CDialog& dialog, int id)
{
    std::vector<CString> rows;
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        rows.push_back(text);
    }
    return rows;
}

// The information box's text as it shows it.
CString InfoText(CDialog& dialog)
{
    // A missing box gives a text of its own, because an empty text is a valid result that one of
    // the cases expects.
    CPText* text = CPText::FromItem(&dialog, 1487);
    return text ? text->GetText() : CString("no information box");
}

// False both for a hidden control and for one the template does not have.
bool Visible(CDialog& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowVisible();
}

// False for a missing control too, so EXPECT_TRUE also proves that it exists.
bool Enabled(CDialog& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

// Every test gets a folder with three SIE files that must be listed, one file with another ending
// and one folder with a matching name. The file dates are fixed so that whole rows can be
// compared. The file chooser, the queued scripts and the voucher store are shared by the process
// and are cleared in TearDown.
class SieFileDialogsTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        MakeDir("sie");
        // PC8 files: 0x84 is "ä", 0x94 "ö".
        WriteSie("sie/Nord Bygg 2012.SE",
                 "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"Nord Bygg AB\"\r\n#ORGNR 556677-8899\r\n"
                 "#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n#KPTYP BAS2014\r\n"
                 "#KONTO 1510 \"Kundfordringar\"\r\n#FNAMN \"Efter kontona\"\r\n");
        WriteSie("sie/balans.se",
                 "#SIETYP 2\r\n#FNAMN \"Syd Handel AB\"\r\n#ORGNR 551122-3344\r\n#RAR 0 20120101 20121231\r\n"
                 "#KPTYP EUBAS97\r\n");
        // The year ends in month 13, which is no date. The file is still listed, but its year
        // column stays empty.
        WriteSie("sie/vast.se",
                 "#SIETYP 3\r\n#FNAMN \"V\x84st Data\"\r\n#ORGNR 559988-7766\r\n#RAR 0 20110101 20111331\r\n");
        // Has a valid content but the ending .sie, which the list leaves out.
        WriteSie("sie/annan.sie", "#SIETYP 4\r\n#FNAMN \"Inte listad\"\r\n");
        // A folder whose name looks like a SIE file, to show that only files are listed.
        MakeDir("sie/mapp.se");
        // Kept with its ending slash, since the tests form full paths by adding the file name
        // directly.
        m_folder = CString(Path("sie").c_str()) + "/";
    }
    void TearDown() override
    {
        // A test's chooser refers to local variables of a test body that has ended by now, so it
        // is removed before anything can call it again.
        SetFileChooser(nullptr);
        ClearModalScripts();
        TakeUnscriptedModalCount();
        GetVoucherStore().ClearAll();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // Written with a fixed last-write date, 15 February 2013.
    void WriteSie(const std::string& rel, const std::string& bytes)
    {
        WriteFile(rel, bytes);
        // The year counts from 1900 and the month from 0, so 113 and 1 mean February 2013. Noon
        // keeps the date well clear of midnight, and -1 lets mktime work out whether summer time
        // applies.
        std::tm when{};
        when.tm_year = 113;
        when.tm_mon = 1;
        when.tm_mday = 15;
        when.tm_hour = 12;
        when.tm_isdst = -1;
        // Access time and last-write time get the same value. This must come after the write,
        // which would set the current time again.
        utimbuf times{std::mktime(&when), std::mktime(&when)};
        utime(Path(rel).c_str(), &times);
    }

    CScriptedMessageBoxes m_boxes;
    CString m_folder;
};

// The cells are name, organisation number, fiscal year, file name, file date, chart of accounts
// and type. The year 20120101 to 20121231 is shown as "120101 - 121231".
const CString kBalansRow = "Syd Handel AB\t551122-3344\t120101 - 121231\tbalans.se\t2013-02-15\tEUBAS97\tSIE 2";
// Two fiscal years are joined with "och", the current one first. The name is the one given before
// the accounts; the second #FNAMN, which follows a #KONTO line, must not replace it.
const CString kNordRow = "Nord Bygg AB\t556677-8899\t120101 - 121231 och 110101 - 111231\tNord Bygg 2012.SE\t"
                         "2013-02-15\tBAS2014\tSIE 4";
// The file has no usable year and names no chart of accounts, so both cells are empty, but their
// tabs remain.
const CString kVastRow = "Väst Data\t559988-7766\t\tvast.se\t2013-02-15\t\tSIE 3";

// Opens the list on the prepared folder, reads what it shows, picks the second row and presses OK.
// The state of the OK button is read on both sides of the choice, because it must be enabled by
// selecting a row.
TEST_F(SieFileDialogsTest, TheListShowsTheSieFilesOfTheFolderAndChoosesOne)
{
    std::vector<CString> rows;
    CString info, folderText;
    std::vector<CString> titles;
    bool okBefore = true, okAfter = false, browseShown = false, helpShown = false;
    int sortable = 0;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListRows(d, 9714);
        info = InfoText(d);
        folderText = driver.Text(2097);
        auto& dialog = static_cast<CSieImportFileListDlg2&>(d);
        if (CPListHeader* header = dialog.m_List.GetHeader())
            for (int i = 0; i < 7; ++i)
                if (CPColumn* column = header->GetColumn(i)) {
                    titles.push_back(column->title);
                    // The flag adds 1 for each sortable column, so the total of 7 means that all
                    // seven are.
                    sortable += column->sortable;
                }
        browseShown = Visible(d, 1843);
        helpShown = Visible(d, 57670);
        okBefore = Enabled(d, 1000);
        driver.Choose(9714, 1);
        okAfter = Enabled(d, 1000);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/sie-file-list.png"));
        driver.Click(1000);
    });
    // The arguments are the dialog template, the closing kind and the required file type. Type 2
    // accepts the SIE 4 file chosen here.
    CSieImportFileListDlg2 dialog(220, 1, 2);
    dialog.m_Folder = m_folder;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);

    // Upper-case ".SE" is listed; ".sie" and a folder are not.
    EXPECT_EQ(rows, (std::vector<CString>{kBalansRow, kNordRow, kVastRow}));
    EXPECT_EQ(info, "Vid årsbokslut rekommenderar vi en SIE1-fil eller SIE4-fil. Om du väljer SIE4-fil läses även "
                    "verifikationer in.");
    EXPECT_EQ(folderText, m_folder);
    EXPECT_EQ(titles, (std::vector<CString>{"Namn", "Pers-/orgnr", "Räk.år", "Filnamn", "Fildatum", "Kontoplantyp", "Typ"}));
    EXPECT_EQ(sortable, 7);
    EXPECT_TRUE(browseShown);
    EXPECT_TRUE(helpShown);
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(dialog.m_ChosenPath, m_folder + "Nord Bygg 2012.SE");
    EXPECT_EQ(dialog.m_ChosenType, 4);
    // Each row in m_Rows is ended by a carriage return, the last one included.
    EXPECT_EQ(dialog.m_Rows, kBalansRow + "\r" + kNordRow + "\r" + kVastRow + "\r");
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// Some programs name their SIE files ".si": the list shows them beside the ".se" files, in any case.
TEST_F(SieFileDialogsTest, TheListShowsSiFilesInAnyCase)
{
    // A folder of its own, so that the three standard files do not mix with these.
    MakeDir("si");
    WriteSie("si/ett.si", "#SIETYP 4\r\n#FNAMN \"Ett AB\"\r\n");
    WriteSie("si/TVA.SI", "#SIETYP 4\r\n#FNAMN \"Två AB\"\r\n");
    WriteSie("si/tre.Se", "#SIETYP 1\r\n#FNAMN \"Tre AB\"\r\n");
    // The longer ending .sie must not pass merely because it begins with .si.
    WriteSie("si/fyra.sie", "#SIETYP 4\r\n#FNAMN \"Fyra AB\"\r\n");
    std::vector<CString> names;
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CSieImportFileListDlg2&>(d);
        for (int i = 0; i < dialog.m_List.GetCount(); ++i)
            names.push_back(dialog.m_List.GetItemText(i, 3));
        CDialogDriver(d).Click(IDCANCEL);
    });
    CSieImportFileListDlg2 dialog(220, 1, 2);
    dialog.m_Folder = CString(Path("si").c_str()) + "/";
    dialog.DoModal();
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    // Sorted without regard to case: "tre" comes before "TVA" because r precedes v. A plain byte
    // order would have put the capitals first.
    EXPECT_EQ(names, (std::vector<CString>{"ett.si", "tre.Se", "TVA.SI"}));
}

// The list opens with no row selected and OK disabled. Enter must then close it as a cancel and
// leave no path and no type behind.
TEST_F(SieFileDialogsTest, EnterWithNoRowSelectedEndsTheListAsCancelled)
{
    bool selected = true;
    QueueModalScript([&](CDialog& d) {
        selected = static_cast<CSieImportFileListDlg2&>(d).m_List.GetCurSel() >= 0;
        CDialogDriver(d).PressKey(VK_RETURN);
    });
    CSieImportFileListDlg2 dialog(220, 1, 2);
    dialog.m_Folder = m_folder;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Ended by the Enter, not by the script runner's fallback.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_FALSE(selected);
    // The type is -1 as long as no file has been accepted.
    EXPECT_EQ(dialog.m_ChosenType, -1);
    EXPECT_TRUE(dialog.m_ChosenPath.IsEmpty());
}

// Type 0 asks for a balance file and accepts SIE 2, 3 and 4 but not SIE 1. Type 1 asks for
// vouchers and refuses SIE 2 and 3. Type 2 lets the SIE 3 file through. A refused file gives one
// warning, and the list stays open for another choice.
TEST_F(SieFileDialogsTest, TheRequiredTypeKeepsTheListOpenWithItsWarning)
{
    struct Case
    {
        int requiredType;
        int row; // 0 balans (SIE 2), 1 Nord (SIE 4), 2 väst (SIE 3)
        const char* warning;
        int chosenType;
        // The folder of a single SIE 1 file instead of the three.
        bool sie1 = false;
    };
    MakeDir("sie1");
    WriteSie("sie1/ett.se", "#SIETYP 1\r\n#FNAMN \"Ett AB\"\r\n#ORGNR 551122-3344\r\n#RAR 0 20120101 20121231\r\n");
    const Case cases[] = {
        {1, 0, "Du måste välja en SIE4-fil.", -1},
        {1, 2, "Du måste välja en SIE4-fil.", -1},
        // A SIE 4 file holds every record of a SIE 3 file: its period balances make a balance file.
        {0, 1, nullptr, 4},
        {0, 0, "Du måste välja en SIE2- eller SIE3-fil.", -1, true},
        {0, 2, nullptr, 3},
        {0, 0, nullptr, 2},
        {1, 1, nullptr, 4},
        {2, 2, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "required " << c.requiredType << " row " << c.row);
        // The message boxes are collected over all the cases, so each case compares with the count
        // at its start.
        const size_t shownBefore = m_boxes.Shown().size();
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            driver.Choose(9714, c.row);
            driver.Click(1000);
            // Still open after its warning.
            if (m_boxes.Shown().size() > shownBefore)
                driver.Click(2);
        });
        CSieImportFileListDlg2 dialog(220, 2, c.requiredType);
        dialog.m_Folder = c.sie1 ? CString(Path("sie1").c_str()) + "/" : m_folder;
        // The answer has to be ready before DoModal, since a warning would appear while the script
        // is still inside its click on OK.
        m_boxes.QueueButton(1);
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(dialog.m_ChosenType, c.chosenType);
        if (c.warning) {
            // The warning itself ends nothing. The cancel comes from the script, which presses it
            // only when a box has been shown.
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(m_boxes.Shown().size(), shownBefore + 1);
            EXPECT_EQ(m_boxes.LastText(), c.warning);
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(m_boxes.Shown().size(), shownBefore);
        }
    }
}

TEST_F(SieFileDialogsTest, TheInfoTextFollowsTheClosingKindAndTheRequiredType)
{
    struct Case
    {
        int closingKind, requiredType;
        const char* info;
    };
    // The last row expects a box that is there but empty. That differs from the text InfoText
    // gives for a missing box and from the starting value "not read".
    const Case cases[] = {
        {2, 0, "Välj SIE2-fil i listan nedan."},
        {2, 1, "Välj SIE4-fil i listan nedan."},
        {2, 2, ""},
    };
    for (const Case& c : cases) {
        CString info = "not read";
        // The dialog is ended directly, without a button, since only its opening state matters
        // here.
        QueueModalScript([&](CDialog& d) { info = InfoText(d); d.EndDialog(IDCANCEL); });
        CSieImportFileListDlg2 dialog(220, c.closingKind, c.requiredType);
        dialog.m_Folder = m_folder;
        dialog.DoModal();
        EXPECT_EQ(info, c.info) << c.requiredType;
    }
}

// The guide uses template 125 for the same dialog class. It has no browse or help button, lists
// only files of the closing's year and has a back button with a result of its own.
TEST_F(SieFileDialogsTest, TheGuideListIsFilteredByYearHidesBrowseAndHelpAndGoesBack)
{
    std::vector<CString> rows;
    int selected = -1;
    bool browseShown = true, helpShown = true;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListRows(d, 9714);
        selected = static_cast<CSieImportFileListDlg2&>(d).m_List.GetCurSel();
        browseShown = Visible(d, 1843);
        helpShown = Visible(d, 57670);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/sie-guide-list.png"));
        driver.Click(1413);
    });
    CSieImportFileListDlg2 dialog(125, 1, 2);
    dialog.m_Folder = m_folder;
    // Written in another case than the file's own name, and still expected to select its row,
    // number 1 in the filtered list.
    dialog.m_PresetName = "NORD BYGG 2012.se";
    // The year limits below matter only with this switched on. The Nord file also holds the year
    // 2011, but its current year matches, so it stays.
    dialog.m_FilterByYear = true;
    dialog.m_YearStart = CPDate(2012, 1, 1);
    dialog.m_YearEnd = CPDate(2012, 12, 31);
    EXPECT_EQ(dialog.DoModal(), kSieDialogBack);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    // The file of 2011 is not of the closing's year.
    EXPECT_EQ(rows, (std::vector<CString>{kBalansRow, kNordRow}));
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(browseShown);
    EXPECT_FALSE(helpShown);
    EXPECT_TRUE(dialog.m_ChosenPath.IsEmpty());
}

// Browsing can end in three ways: a cancel leaves folder and rows as they were, a chosen folder is
// listed without a selection, and a typed file name is split into its folder and the row to
// select. For andra/tva.se the list shows andra/ with row 1 selected.
TEST_F(SieFileDialogsTest, BrowseListsTheChosenFolderAndSelectsTheTypedName)
{
    MakeDir("andra");
    WriteSie("andra/ett.se", "#SIETYP 4\r\n#FNAMN \"Ett AB\"\r\n");
    WriteSie("andra/tva.se", "#SIETYP 4\r\n#FNAMN \"Två AB\"\r\n");
    const CString other = CString(Path("andra").c_str());
    struct Case
    {
        const char* what;
        bool answer;
        CString path;
        CString folderAfter;
        std::vector<CString> names;
        int selected;
    };
    const Case cases[] = {
        {"cancel", false, "", m_folder, {"balans.se", "Nord Bygg 2012.SE", "vast.se"}, -1},
        {"a folder", true, other, other + "/", {"ett.se", "tva.se"}, -1},
        {"a typed name", true, other + "/tva.se", other + "/", {"ett.se", "tva.se"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CFileChooserRequest> asked;
        // The chooser refers to this round's case and list of requests, so a new one is set each
        // time round the loop.
        SetFileChooser([&](CFileChooserRequest& request) {
            // Stored before the answer is filled in, so that the request can be checked as the
            // dialog made it.
            asked.push_back(request);
            request.path = c.path;
            return c.answer;
        });
        std::vector<CString> names;
        CString folderText;
        int selected = -2;
        bool okEnabled = false;
        // File choosers can change the process's current folder. Browsing must leave it alone, or
        // relative paths elsewhere would point to another place.
        const CString cwd = GetCurrentDirectory();
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            driver.Click(1843);
            auto& dialog = static_cast<CSieImportFileListDlg2&>(d);
            for (int i = 0; i < dialog.m_List.GetCount(); ++i)
                names.push_back(dialog.m_List.GetItemText(i, 3));
            selected = dialog.m_List.GetCurSel();
            folderText = driver.Text(2097);
            okEnabled = Enabled(d, 1000);
            driver.Click(2);
        });
        CSieImportFileListDlg2 dialog(220, 1, 2);
        dialog.m_Folder = m_folder;
        dialog.DoModal();
        // Stops the test before asked[0] is read if the chooser was never called.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].chooseFolder);
        EXPECT_EQ(asked[0].initialFolder, m_folder);
        ASSERT_FALSE(asked[0].filters.empty());
        EXPECT_EQ(asked[0].filters[0].first, "Mappar");
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(selected, c.selected);
        // OK follows the selection: it is enabled only in the case where the typed name picked a
        // row.
        EXPECT_EQ(okEnabled, c.selected >= 0);
        EXPECT_EQ(folderText, c.folderAfter);
        // The browsed folder stays in the dialog object even though the script cancels.
        EXPECT_EQ(dialog.m_Folder, c.folderAfter);
        // The typed name has served its purpose once its row is selected and must not remain as a
        // preset.
        EXPECT_TRUE(dialog.m_PresetName.IsEmpty());
        EXPECT_EQ(GetCurrentDirectory(), cwd);
    }
}

// Makes the window 120 wider and 80 higher. The list must grow by the full amount both ways, and
// the buttons must keep their distance to the right edge. OK follows the bottom edge only in
// template 125; in 220 it keeps its height.
TEST_F(SieFileDialogsTest, ResizingGrowsTheListAndMovesTheButtonsByEachTemplatesTable)
{
    struct Case
    {
        UINT id;
        int fixedButton;  // moves right only
        int bottomButton; // moves right, and down in the guide's template
        bool buttonsMoveDown;
    };
    const Case cases[] = {{220, 1843, 1000, false}, {125, 1843, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRect listBefore, listAfter, fixedBefore, fixedAfter, bottomBefore, bottomAfter, window;
        int minWidth = 0;
        QueueModalScript([&](CDialog& d) {
            // Gives the rectangle in the dialog's client coordinates, so that a change of the
            // window's own position on the screen does not count as a move of the control.
            auto rectOf = [&](int id, CRect& r) {
                d.GetDlgItem(id)->GetWindowRect(&r);
                d.ScreenToClient(&r);
            };
            rectOf(9714, listBefore);
            rectOf(c.fixedButton, fixedBefore);
            rectOf(c.bottomButton, bottomBefore);
            d.GetWindowRect(&window);
            minWidth = static_cast<CSieImportFileListDlg2&>(d).m_MinWidth;
            d.SetWindowPos(nullptr, 0, 0, window.Width() + 120, window.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
            // The new size may reach the controls only after GUI events have been handled. The
            // list's width is used as the sign that the layout has been done.
            WaitForGui([&] {
                rectOf(9714, listAfter);
                return listAfter.Width() == listBefore.Width() + 120;
            });
            // All three rectangles are read after the wait, so that they belong to the same
            // layout.
            rectOf(9714, listAfter);
            rectOf(c.fixedButton, fixedAfter);
            rectOf(c.bottomButton, bottomAfter);
            d.EndDialog(IDCANCEL);
        });
        CSieImportFileListDlg2 dialog(c.id, 1, 2);
        dialog.m_Folder = m_folder;
        dialog.DoModal();
        // The size the dialog opens with is also its smallest width.
        EXPECT_EQ(minWidth, window.Width());
        EXPECT_EQ(listAfter.Width(), listBefore.Width() + 120);
        EXPECT_EQ(listAfter.Height(), listBefore.Height() + 80);
        EXPECT_EQ(fixedAfter.left, fixedBefore.left + 120);
        EXPECT_EQ(fixedAfter.top, fixedBefore.top);
        EXPECT_EQ(bottomAfter.left, bottomBefore.left + 120);
        EXPECT_EQ(bottomAfter.top, bottomBefore.top + (c.buttonsMoveDown ? 80 : 0));
    }
}

// Three dialogs run here, two of them inside the first. The pair dialog opens a file list for each
// of its two buttons and takes over the path chosen there.
TEST_F(SieFileDialogsTest, ThePairOfFilesIsChosenInTheListAndShownInTheReadOnlyFields)
{
    CString balanceText, voucherText, info;
    bool readOnly = false;
    unsigned limit = 0;
    int requiredFirst = -1, requiredSecond = -1;
    // Scripts are used in the order they are queued, so the outer dialog's comes first. Its click
    // on 2906 runs the second script to its end before the click on 2907 starts the third.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        info = InfoText(d);
        driver.Click(2906);
        driver.Click(2907);
        balanceText = driver.Text(2911);
        voucherText = driver.Text(2912);
        auto& dialog = static_cast<CSelectSieFilesDlg&>(d);
        readOnly = dialog.m_BalanceEdit.IsReadOnly() && dialog.m_VoucherEdit.IsReadOnly();
        limit = dialog.m_BalanceEdit.GetLimitText();
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/sie-file-pair.png"));
        driver.Click(1);
    });
    QueueModalScript([&](CDialog& d) {
        requiredFirst = static_cast<CSieImportFileListDlg2&>(d).m_RequiredType;
        CDialogDriver driver(d);
        // Row 0 is balans.se, a SIE 2 file that fits the balance field's required type 0.
        driver.Choose(9714, 0);
        driver.Click(1000);
    });
    QueueModalScript([&](CDialog& d) {
        requiredSecond = static_cast<CSieImportFileListDlg2&>(d).m_RequiredType;
        CDialogDriver driver(d);
        // Row 1 is the SIE 4 file, as the voucher field's required type 1 demands.
        driver.Choose(9714, 1);
        driver.Click(1000);
    });
    // The first argument tells whether the dialog is part of the guide, the second is the closing
    // kind.
    CSelectSieFilesDlg dialog(false, 2);
    dialog.m_Folder = m_folder;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(info, "För att uppdatera saldo väljer du en SIE 2-fil. För att läsa in verifikationer väljer du en SIE4-fil.");
    EXPECT_EQ(requiredFirst, 0);
    EXPECT_EQ(requiredSecond, 1);
    EXPECT_EQ(dialog.m_BalanceFile, m_folder + "balans.se");
    EXPECT_EQ(dialog.m_VoucherFile, m_folder + "Nord Bygg 2012.SE");
    EXPECT_EQ(balanceText, dialog.m_BalanceFile);
    EXPECT_EQ(voucherText, dialog.m_VoucherFile);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(limit, 2048u);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// OK needs a balance file. A voucher file alone is refused, and so are two empty fields, in the
// guide as well as outside it. A balance file alone asks for a confirmation if vouchers are
// already imported, but not in the guide.
TEST_F(SieFileDialogsTest, ThePairDialogChecksItsFilesBeforeItEnds)
{
    struct Case
    {
        const char* what;
        bool inGuide;
        const char* balance;
        const char* voucher;
        bool vouchersImported;
        // Button 1 is Ja in the question and OK in a plain message; button 2 is Nej.
        int answer;          // to the one box shown; 0 none shown
        const char* message;
        INT_PTR result;      // IDCANCEL: the dialog stayed and the script cancelled it
    };
    const char* sie2Only = "Du har valt att endast importera en SIE2-fil.\r\nTidigare inlästa verifikationer kommer att "
                           "raderas om du försätter.\r\n\r\nVill du ändå fortsätta?";
    const Case cases[] = {
        {"nothing chosen", false, "", "", false, 1, "Välj SIE-filer som ska importeras.", IDCANCEL},
        {"nothing chosen in the guide", true, "", "", false, 1, "Välj SIE-filer som ska importeras.", IDCANCEL},
        {"a voucher file alone", false, "", "/s/v.se", false, 1, "SIE2-fil måste vara vald för att kunna läsa in saldon.",
         IDCANCEL},
        {"a voucher file alone in the guide", true, "", "/s/v.se", false, 1,
         "SIE2-fil måste vara vald för att kunna läsa in saldon.", IDCANCEL},
        {"a balance file over imported vouchers, Nej", false, "/s/b.se", "", true, 2, sie2Only, IDCANCEL},
        {"a balance file over imported vouchers, Ja", false, "/s/b.se", "", true, 1, sie2Only, IDOK},
        {"a balance file without imported vouchers", false, "/s/b.se", "", false, 0, nullptr, IDOK},
        {"both files", false, "/s/b.se", "/s/v.se", true, 0, nullptr, IDOK},
        {"a balance file in the guide", true, "/s/b.se", "", true, 0, nullptr, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetVoucherStore().ClearAll();
        // One transaction is enough for the store to count as holding imported vouchers.
        if (c.vouchersImported)
            GetVoucherStore().AddTransaction("A");
        const size_t shownBefore = m_boxes.Shown().size();
        if (c.answer)
            m_boxes.QueueButton(c.answer);
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            // The OK button has the id 1000 in the guide's template and 1 in the other.
            driver.Click(c.inGuide ? 1000 : 1);
            // Where the dialog refuses to end it is still open after the click and has to be
            // cancelled, or DoModal would not return through the script.
            if (c.result == IDCANCEL)
                driver.Click(2);
        });
        CSelectSieFilesDlg dialog(c.inGuide, 2);
        // The paths are set directly, and the test writes no such files. The checks at the end
        // look at which fields are filled.
        dialog.m_BalanceFile = c.balance;
        dialog.m_VoucherFile = c.voucher;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        // Rows without a message must show no box at all. The ASSERT also ensures that LastText
        // below belongs to this case.
        ASSERT_EQ(m_boxes.Shown().size(), shownBefore + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(m_boxes.LastText(), c.message);
        }
    }
}

// The back button ends the dialog with its own result, and no check of the empty fields may get in
// the way.
TEST_F(SieFileDialogsTest, TheGuidePairShowsItsInfoAndGoesBack)
{
    CString info;
    QueueModalScript([&](CDialog& d) {
        info = InfoText(d);
        CDialogDriver(d).Click(1413);
    });
    CSelectSieFilesDlg dialog(true, 2);
    EXPECT_EQ(dialog.DoModal(), kSieDialogBack);
    EXPECT_EQ(info, "Vid delårsbokslut måste du välja en SIE2-fil. Vill du ha med verifikationer läser du även in en "
                    "SIE4-fil.");
}

// Given a company's Ardeno folder, the dialog lists the asset files of the SIE-lager folder beside
// it instead.
TEST_F(SieFileDialogsTest, TheFileListOfAnArdenoFolderOpensInSieLagerBesideIt)
{
    MakeDir("Foretag");
    MakeDir("Foretag/Ardeno");
    MakeDir("Foretag/SIE-lager");
    WriteFile("Foretag/SIE-lager/inventarier.ALE", "<x/>");
    WriteFile("Foretag/SIE-lager/byggnader.ale", "<x/>");
    // This file is hidden by its leading dot, the next has another ending and the last is a
    // folder. None of the three may be listed.
    WriteFile("Foretag/SIE-lager/.dold.ALE", "<x/>");
    WriteFile("Foretag/SIE-lager/annat.txt", "x");
    MakeDir("Foretag/SIE-lager/mapp.ALE");
    std::vector<CString> rows;
    CString heading;
    bool importBefore = true, importAfter = false;
    const CString cwd = GetCurrentDirectory();
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListRows(d, 9714);
        heading = driver.Text(2651);
        importBefore = Enabled(d, 1000);
        driver.Choose(9714, 1);
        importAfter = Enabled(d, 1000);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/sie-asset-file.png"));
        driver.Click(1000);
    });
    COpenImportAnlDlg dialog;
    // Written in capitals although the folder was made as "Ardeno", so the name must be recognised
    // in any case.
    dialog.m_Folder = CString(Path("Foretag/ARDENO").c_str()) + "/";
    dialog.m_Subject = "Nord Bygg AB";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(rows, (std::vector<CString>{"byggnader.ale", "inventarier.ALE"}));
    EXPECT_EQ(heading, "Välj fil att importera för Nord Bygg AB");
    EXPECT_FALSE(importBefore);
    EXPECT_TRUE(importAfter);
    // After OK, m_Folder no longer holds a folder but the full path of the chosen file.
    EXPECT_EQ(dialog.m_Folder, CString(Path("Foretag/SIE-lager/inventarier.ALE").c_str()));
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// A folder that does not exist must not end the dialog. It informs the user once and lists the
// general SIE folder instead.
TEST_F(SieFileDialogsTest, AMissingFolderFallsBackToTheSieFolderWithItsInformation)
{
    const CString sieFolder = GetSieFolder(false);
    // WriteFile takes a path relative to the temporary home, so the root and the slash after it
    // are cut off. With the root /tmp/x, the folder /tmp/x/a/ becomes a/, and the file name can be
    // added directly.
    WriteFile(std::string(sieFolder.GetString()).substr(m_root.size() + 1) + "reserv.ALE", "<x/>");
    std::vector<CString> rows;
    QueueModalScript([&](CDialog& d) {
        rows = ListRows(d, 9714);
        CDialogDriver(d).Click(2);
    });
    // The information appears while the dialog opens, before its script runs, so the answer must
    // already be queued.
    m_boxes.QueueButton(1);
    COpenImportAnlDlg dialog;
    dialog.m_Folder = CString(Path("saknas").c_str()) + "/";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    // The message names the folder without its ending slash, which is why the last character is
    // cut off.
    EXPECT_EQ(m_boxes.Shown()[0].text,
              "Företagets katalog 'SIE-lager' saknas. Byter till katalogen " + sieFolder.Left(sieFolder.GetLength() - 1) + ".");
    EXPECT_EQ(rows, (std::vector<CString>{"reserv.ALE"}));
}

// This dialog asks for a file, not a folder. The list then shows the folder of the chosen file
// with that file selected, so the script can press OK without choosing a row.
TEST_F(SieFileDialogsTest, BrowseInTheFileListTakesTheChosenFilesFolder)
{
    MakeDir("lager");
    MakeDir("annan");
    WriteFile("annan/a.ALE", "<x/>");
    WriteFile("annan/b.ALE", "<x/>");
    std::vector<CFileChooserRequest> asked;
    SetFileChooser([&](CFileChooserRequest& request) {
        asked.push_back(request);
        request.path = CString(Path("annan/b.ALE").c_str());
        return true;
    });
    std::vector<CString> rows;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(1843);
        rows = ListRows(d, 9714);
        driver.Click(1000);
    });
    COpenImportAnlDlg dialog;
    dialog.m_Folder = CString(Path("lager").c_str()) + "/";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].chooseFolder);
    // The size is checked with ASSERT because the next line reads the second filter.
    ASSERT_EQ(asked[0].filters.size(), 2u);
    EXPECT_EQ(asked[0].filters[1].second, "*.ALE");
    EXPECT_EQ(rows, (std::vector<CString>{"a.ALE", "b.ALE"}));
    // The result is b.ALE, the file picked in the chooser, and not the first row.
    EXPECT_EQ(dialog.m_Folder, CString(Path("annan/b.ALE").c_str()));
}

} // namespace
