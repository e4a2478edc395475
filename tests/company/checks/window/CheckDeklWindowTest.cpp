/*
 * Exercises the check dialog through its real window: a test puts accounts and a balance-sheet
 * template in the shared closing data, runs the dialog inside a modal container, and a queued
 * script clicks, selects and reads the list. Filter, warning switch and ready marks live in a
 * shared closing control context that outlasts a dialog, so the fixture resets it before and after
 * each test. Message boxes, page jumps and print jobs end in test doubles whose records are then
 * compared. The printout test instead fills the dialog's checks by hand and replays the printed
 * pages to collect their texts.
 */
#include "../ChecksTestSupport.h"

#include "app/ModalContainerDlg.h"
#include "company/checks/CheckDeklDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gdi/TestDC.h"
#include "print/MetaHandleStorage.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A settings file in memory.
class CMemoryAppSupport : public CAppSupport
{
public:
    // The section name becomes the first half of the map key, which is why a test looks the
    // setting up as "Ardeno/DeklKollWarning".
    CMemoryAppSupport() { profileSection = "Ardeno"; }
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    // A key that was never written gives the caller's default. A stored text has to begin with a
    // number, since std::stoi throws on anything else.
    int GetProfileInt(const char* section, const char* key, int defaultValue) override
    {
        auto it = profile.find(std::string(section) + "/" + key);
        return it == profile.end() ? defaultValue : std::stoi(it->second);
    }
    bool WriteProfileString(const char* section, const char* key, const char* value) override
    {
        profile[std::string(section) + "/" + key] = value ? value : "";
        return true;
    }
    std::map<std::string, std::string> profile;
};

// Fixture for the tests that need a window. It adds the GUI start, dialog library and closing
// control context to what ChecksTest prepares, and offers helpers that run a dialog and read its
// rows.
class CheckDeklWindowTest : public ChecksTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ChecksTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        // The filter and warning values are set after the reset so that they are what the test
        // starts with. A showWarnings of -1 means not read yet: the next reader fetches the value
        // from the settings instead of using a remembered one.
        ResetClosingControlContext();
        GetClosingControlContext().filter = CHECKFILTER_ALL;
        GetClosingControlContext().showWarnings = -1;
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        // A modal window that opened without a queued script fails the test here, even when the
        // test's own expectations held.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ResetClosingControlContext();
        GetClosingControlContext().showWarnings = -1;
        ResetDialogLibrary();
        ChecksTest::TearDown();
    }
    // Runs the dialog in the modal container; the script drives it.
    // The script may end the dialog itself (scriptEnds); else it is cancelled after the script.
    static int Run(CCheckDeklDlg& dlg, std::function<void(CDialogDriver&)> script, bool scriptEnds = false)
    {
        // The page under test is a child of this container. The container is what runs modally, so
        // its result is what Run returns.
        CModalContainerDlg container(&dlg);
        // The script has to be queued before DoModal, which does not return until the dialog has
        // ended. Capturing by reference works because dlg, script and scriptEnds all outlive that
        // call.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(dlg);
            script(driver);
            // A script may already have closed the window, so the handle is tested before the
            // container is ended.
            if (!scriptEnds && d.GetSafeHwnd())
                d.EndDialog(IDCANCEL);
        });
        return static_cast<int>(container.DoModal());
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }
    // Gives the item's rectangle in the dialog's client coordinates, so that rectangles taken
    // before and after a resize can be compared even if the window itself has moved.
    static CRect ItemRectOf(CWnd& dlg, int id)
    {
        CRect r;
        if (CWnd* item = dlg.GetDlgItem(id)) {
            item->GetWindowRect(&r);
            dlg.ScreenToClient(&r);
        }
        return r;
    }
    // A row is one text with tab-separated fields. The tests read the section title from field 0,
    // the type from field 1 and the reference from field 3.
    static CString Row(CCheckDeklDlg& dlg, int row)
    {
        CString text;
        dlg.list.GetText(row, text);
        return text;
    }
    // Returns the first row whose type field equals the given text exactly, or -1. A search for
    // "2.Varning:" therefore passes over ready-marked rows, whose type has an extra byte at its
    // end.
    static int FindRow(CCheckDeklDlg& dlg, const char* type)
    {
        for (int i = 0; i < dlg.list.GetCount(); ++i)
            if (GetField(Row(dlg, i), 1, '\t') == type)
                return i;
        return -1;
    }
    // A chart with a wrongly linked account (an error) and three without base account (one
    // warning entry of three members), and templates that place none of them.
    static void ClosingWithFindings()
    {
        // The last argument is the base account, 0 for none: 3010 points to 1510 and the other
        // three to nothing. The amounts add up to zero: -1000 + 500 + 300 + 200.
        Account(3010, "Försäljning", -1000.0, 0, 1510);
        Account(1930, "Företagskonto", 500.0, 0, 0);
        Account(1940, "Placeringskonto", 300.0, 0, 0);
        Account(2440, "Leverantörsskulder", 200.0, 0, 0);
        // An English annual report whose balance-sheet template lacks translations: a group of
        // two warnings.
        GetBokfData().SetEnglishSwitch(1);
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        // Only this row has both names. The first heading below lacks an English name, and the
        // second has one beside a title of blanks.
        Top(bs, "TILLGÅNGAR", true)->m_EnglishName = "ASSETS";
        Heading(bs, 1, "Kassa och bank");
        Heading(bs, 1, "  ")->m_EnglishName = "Other";
        End(bs);
    }
};

TEST_F(CheckDeklWindowTest, TheShowWarningsSettingIsWrittenAndStartsTheNextDialog)
{
    // The object is handed to nobody, yet the dialog's settings end in its map, so it has to exist
    // before the first dialog is built and stay alive through the last read.
    CMemoryAppSupport app;
    {
        CCheckDeklDlg first(IDD_CHECK_DEKL, CString());
        EXPECT_EQ(first.showWarnings, 1);  // nothing written yet: the default
        Run(first, [&](CDialogDriver& driver) {
            EXPECT_EQ(first.IsDlgButtonChecked(IDC_CHECK_WARNINGS), BST_CHECKED);
            driver.Click(IDC_CHECK_WARNINGS);
            EXPECT_EQ(first.showWarnings, 0);
            driver.Click(IDC_CHECK_SAVE_SETTINGS);
        });
        EXPECT_EQ(app.profile["Ardeno/DeklKollWarning"], "0");
    }
    CCheckDeklDlg next(IDD_CHECK_DEKL, CString());
    EXPECT_EQ(next.showWarnings, 0);
    Run(next, [&](CDialogDriver&) { EXPECT_EQ(next.IsDlgButtonChecked(IDC_CHECK_WARNINGS), BST_UNCHECKED); });
    // At the next program start the value comes from the file.
    GetClosingControlContext().showWarnings = -1;
    // The unwritten default is 1, so a 0 here can only come from the stored value.
    EXPECT_EQ(GetShowWarningsSetting(), 0);
}

// The ten sections in their order, each with its heading; the chart's findings land in the first.
TEST_F(CheckDeklWindowTest, RunAllChecksAddsTheTenSectionsInOrder)
{
    ClosingWithFindings();
    CCheckDeklDlg dlg(IDD_CHECK_DEKL, CString());
    dlg.RunAllChecks();
    std::vector<std::string> headings;
    // Counts the entries between the first heading and the second. The expected 2 are the error on
    // 3010 and one entry for the accounts without base account, whose three members count once.
    int chartFindings = 0;
    for (int i = 0; i < dlg.checks.GetCount(); ++i) {
        const CCheck* entry = dlg.checks.GetAt(i);
        if (entry->IsHeading())
            headings.push_back(entry->text.GetString());
        else if (headings.size() == 1)
            ++chartFindings;
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Kontoplan", "Bokslutsbilagor", "Balans- och resultaträkningen",
                                                  "Bilagor som inte kontrolleras", "Grunduppgifter årsredovisning",
                                                  "Årsredovisningen", "Bokslutstransaktion", "Generella åtgärder, Reko",
                                                  "Åtgärder årsredovisning, Reko", "Åtgärder bokslutsbilagor"}));
    EXPECT_EQ(chartFindings, 2);
    // A page whose checks never ran leaves the remembered marks alone when it is left.
    GetClosingControlContext().readyMarks.push_back(std::make_unique<CKlarCheckDekl>());
    CCheckDeklDlg idle(IDD_CHECK_DEKL, CString());
    idle.filter = CHECKFILTER_READY;
    // Leaving hands the filter to the shared context but must not replace the marks: this page has
    // no checks, and storing its empty set would lose the mark put there above.
    EXPECT_EQ(idle.AskLeave(), 0);
    EXPECT_EQ(GetClosingControlContext().filter, CHECKFILTER_READY);
    EXPECT_EQ(GetClosingControlContext().readyMarks.size(), 1u);
}

// The page of a closing with findings: an error, warnings and a ready-marked warning with "(K)";
// the selection shows the proposed action; a mark made with "Klarmarkera" survives a refresh.
TEST_F(CheckDeklWindowTest, ThePageShowsFindingsAndKeepsAReadyMarkOverARefresh)
{
    ClosingWithFindings();
    CCheckDeklDlg dlg(IDD_CHECK_DEKL, CString());
    const int result = Run(dlg, [&](CDialogDriver& driver) {
        ASSERT_GE(dlg.list.GetCount(), 4);
        EXPECT_EQ(GetField(Row(dlg, 0), 0, '\t'), "Kontoplan");
        EXPECT_EQ(driver.Text(IDC_CHECK_READY), "Klarmarkera");
        EXPECT_FALSE(driver.Item(IDC_CHECK_READY)->IsWindowEnabled());
        EXPECT_TRUE(driver.Item(IDC_CHECK_OK)->IsWindowVisible());

        // An error cannot be marked.
        const int error = FindRow(dlg, "1.Fel:");
        ASSERT_GE(error, 0);
        driver.Choose(IDC_CHECK_LIST, error);
        // The button is enabled for an error too; the refusal comes as a message box after the
        // click.
        EXPECT_TRUE(driver.Item(IDC_CHECK_READY)->IsWindowEnabled());
        EXPECT_TRUE(driver.Item(IDC_CHECK_GOTO)->IsWindowEnabled());
        EXPECT_NE(driver.Text(IDC_CHECK_HELP), "");
        driver.Click(IDC_CHECK_READY);
        EXPECT_EQ(boxes.LastText(), "Det går inte att klarmarkera fel.");

        // The second warning of the group marked; the refresh brings the mark back on it.
        const int first = FindRow(dlg, "2.Varning:");
        ASSERT_GE(first, 0);
        const int warning = first + 1;
        driver.Choose(IDC_CHECK_LIST, warning);
        // The reference is kept because it identifies the finding after the list is rebuilt, when
        // a row number alone would prove nothing.
        const CString reference = GetField(Row(dlg, warning), 3, '\t');
        driver.Click(IDC_CHECK_READY);
        // A mark shows as one extra byte after the type, and the button's text turns to the
        // opposite action.
        EXPECT_EQ(GetField(Row(dlg, warning), 1, '\t'), "2.Varning:\xA4");
        EXPECT_EQ(driver.Text(IDC_CHECK_READY), "Aktivera");
        EXPECT_TRUE(GetBokfData().m_Modified);
        // On a locked closing the click first asks whether to unlock. The answer has to be queued
        // before the click, as the box is answered inside it; with button 2 the row keeps its
        // mark.
        GetBokfData().m_ClosingLocked.SetValue(1);
        boxes.QueueButton(2);
        driver.Click(IDC_CHECK_READY);
        EXPECT_EQ(boxes.LastText(), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
        EXPECT_EQ(GetField(Row(dlg, warning), 1, '\t'), "2.Varning:\xA4");
        GetBokfData().m_ClosingLocked.SetValue(0);
        // Storing comes before the refresh, so that the marks brought back include the one just
        // made.
        dlg.StoreReadyMarks();
        dlg.Refresh();
        std::vector<CString> marked;
        for (int i = 0; i < dlg.list.GetCount(); ++i)
            if (GetField(Row(dlg, i), 1, '\t') == "2.Varning:\xA4")
                marked.push_back(GetField(Row(dlg, i), 3, '\t'));
        // Exactly one row may carry the mark, and it must be the same finding: the mark has not
        // spread to the other warning of the group.
        EXPECT_EQ(marked, std::vector<CString>{reference});

        // "Endast aktiva" hides the marked ones and marks the closing changed.
        GetBokfData().SetModified(false);
        const int all = dlg.list.GetCount();
        driver.Choose(IDC_CHECK_FILTER, CHECKFILTER_ACTIVE);
        EXPECT_EQ(dlg.list.GetCount(), all - 1);
        EXPECT_TRUE(GetBokfData().m_Modified);
        driver.Choose(IDC_CHECK_FILTER, CHECKFILTER_ALL);
        // With the full filter back, the old row number is valid again. This neighbour was never
        // marked, so the button offers marking.
        driver.Choose(IDC_CHECK_LIST, first);
        EXPECT_EQ(driver.Text(IDC_CHECK_READY), "Klarmarkera");
        ASSERT_TRUE(WaitForGui([&] { return dlg.list.IsWindowVisible(); }));
        ASSERT_TRUE(driver.SaveScreenshot(Shot("bokslutskontroll.png").c_str()));
        driver.Click(IDC_CHECK_OK);
    }, true);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(GetClosingControlContext().readyMarks.size(), 1u);
    EXPECT_EQ(GetClosingControlContext().readyMarks[0]->code, 52);
}

// "Gå &till" ends the modal dialog with its button and goes to the finding's cause.
TEST_F(CheckDeklWindowTest, GoToEndsTheModalDialogAndFollowsTheFinding)
{
    ClosingWithFindings();
    CCheckDeklDlg dlg(IDD_CHECK_DEKL, "Bokslutskontroll före utskrift");
    const int result = Run(dlg, [&](CDialogDriver& driver) {
        CString caption;
        dlg.GetParent()->GetWindowText(caption);
        EXPECT_EQ(caption, "Bokslutskontroll före utskrift");
        EXPECT_FALSE(driver.Item(IDC_CHECK_GOTO)->IsWindowEnabled());
        driver.Click(IDC_CHECK_GOTO);  // nothing selected: nothing happens
        EXPECT_TRUE(navigator.calls.empty());
        driver.Choose(IDC_CHECK_LIST, 0);
        driver.Click(IDC_CHECK_GOTO);
    }, true);
    // The result is the button's own id, which lets a caller tell this ending from OK or cancel.
    EXPECT_EQ(result, IDC_CHECK_GOTO);
    EXPECT_FALSE(navigator.calls.empty());
}

TEST_F(CheckDeklWindowTest, TheTemplateCheckHasNoFilterAndNoReadyMark)
{
    ClosingWithFindings();
    CCheckDeklDlg dlg(IDD_CHECK_TEMPLATE, "Kontroll av mallen");
    Run(dlg, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Item(IDC_CHECK_FILTER), nullptr);
        EXPECT_EQ(driver.Item(IDC_CHECK_READY), nullptr);
        EXPECT_GT(dlg.list.GetCount(), 0);
        // This variant has a single closing button: OK is relabelled and cancel is hidden. The
        // script leaves the dialog open, and Run cancels it.
        EXPECT_TRUE(driver.Item(IDC_CHECK_OK)->IsWindowVisible());
        EXPECT_FALSE(driver.Item(IDC_CHECK_CANCEL)->IsWindowVisible());
        EXPECT_EQ(driver.Text(IDC_CHECK_OK), "&Stäng");
        ASSERT_TRUE(WaitForGui([&] { return dlg.list.IsWindowVisible(); }));
        ASSERT_TRUE(driver.SaveScreenshot(Shot("kontroll-av-mallen.png").c_str()));
    });
}

// The menu command marks as the button does; a right click selects the row under the pointer; a
// double click goes to the finding; the list and the buttons follow the window's size.
TEST_F(CheckDeklWindowTest, CommandRightClickDoubleClickAndResizing)
{
    ClosingWithFindings();
    CCheckDeklDlg dlg(IDD_CHECK_DEKL, CString());
    const int result = Run(dlg, [&](CDialogDriver& driver) {
        const int warning = FindRow(dlg, "2.Varning:");
        // Row 0 must be something other than this warning, because the right click below has to
        // move the selection there to prove anything.
        ASSERT_GE(warning, 1);
        driver.Choose(IDC_CHECK_LIST, warning);
        // A zero last parameter and no notification code make this a menu command and not a button
        // click.
        dlg.SendMessage(WM_COMMAND, ID_CHECK_READY_MARK, 0);
        EXPECT_EQ(GetField(Row(dlg, warning), 1, '\t'), "2.Varning:\xA4");

        RECT row{};
        ASSERT_NE(dlg.list.GetItemRect(0, &row), LB_ERR);
        // The point lies 5 pixels right of and 3 below the row's corner, inside the row.
        DeliverInput(dlg.list.GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(row.left + 5, row.top + 3));
        EXPECT_EQ(dlg.list.GetCurSel(), 0);
        EXPECT_EQ(driver.Text(IDC_CHECK_READY), "Klarmarkera");

        CWnd* container = dlg.GetParent();
        ASSERT_NE(container, nullptr);
        CRect outer;
        container->GetWindowRect(&outer);
        CRect frame;
        dlg.GetWindowRect(&frame);
        // MoveWindow takes parent client coordinates for a child window, so the page's screen
        // rectangle is converted before it is reused.
        container->ScreenToClient(&frame);
        const CRect list = ItemRectOf(dlg, IDC_CHECK_LIST);
        const CRect go = ItemRectOf(dlg, IDC_CHECK_GOTO);
        const CRect group = ItemRectOf(dlg, IDC_CHECK_TYPE_GROUP);
        // The container and then the page grow by 120 by 80. The expectations ask for at least 100
        // and 60, leaving room for rounding in the layout: the list grows both ways, the go-to
        // button moves right and down, and the type group only moves down.
        container->MoveWindow(outer.left, outer.top, outer.Width() + 120, outer.Height() + 80);
        PumpGuiEvents();
        dlg.MoveWindow(frame.left, frame.top, frame.Width() + 120, frame.Height() + 80);
        ASSERT_TRUE(WaitForGui([&] { return ItemRectOf(dlg, IDC_CHECK_LIST).Width() >= list.Width() + 100; }));
        EXPECT_GE(ItemRectOf(dlg, IDC_CHECK_LIST).Height(), list.Height() + 60);
        EXPECT_GE(ItemRectOf(dlg, IDC_CHECK_GOTO).left, go.left + 100);
        EXPECT_GE(ItemRectOf(dlg, IDC_CHECK_GOTO).top, go.top + 60);
        EXPECT_EQ(ItemRectOf(dlg, IDC_CHECK_TYPE_GROUP).left, group.left);
        EXPECT_GE(ItemRectOf(dlg, IDC_CHECK_TYPE_GROUP).top, group.top + 60);

        // Imitates the list box's own double-click notice: control id in the low word,
        // notification code in the high word, list handle as last parameter.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHECK_LIST, LBN_DBLCLK),
                        reinterpret_cast<LPARAM>(dlg.list.GetSafeHwnd()));
    }, true);
    EXPECT_EQ(result, IDC_CHECK_GOTO);
    // The first row's finding, the wrongly linked account, leads to the chart.
    ASSERT_FALSE(navigator.calls.empty());
    EXPECT_EQ(navigator.calls[0], "page 11004");
}

// A finding made by hand, so that the printout test can choose severity, text, reference and group
// without running the checks. Following it does nothing.
class CFinding : public CCheck
{
public:
    CFinding(CheckSeverity severity, const char* text, const char* reference, int group)
        : CCheck(severity, 9, text, reference, 0, group, -1)
    {
    }
    void GoTo() override {}
};

// Previews that count the pages of the jobs they get.
class CCountingOutputs : public CPrintOutputs
{
public:
    void ShowModalPreview(CPrintDocument* job) override
    {
        // The pages are counted before the delete, since the receiver owns the job and frees it on
        // each of the three paths.
        pages.push_back(static_cast<int>(job->Storage().m_pages.size()));
        delete job;
    }
    void OpenPreviewWindow(CPrintDocument* job) override { ShowModalPreview(job); }
    bool Output(CPrintDocument* job) override
    {
        delete job;
        return false;
    }
    std::vector<int> pages;
};

// The printout: the heading with its two column titles, each section's title, the type of each
// finding, the reference's two parts and a chain cut after ten.
TEST_F(CheckDeklWindowTest, ThePrintoutListsSectionsTypesAndAtMostTenOfAChain)
{
    ResetPrintContext();
    CCheckDeklDlg dlg(IDD_CHECK_DEKL, CString());
    dlg.checks.AddCheck(new CHeaderCheck("Kontoplan"));
    // The tab in the reference separates its two parts, which are expected below as the separate
    // texts "3010" and "Försäljning".
    dlg.checks.AddCheck(new CFinding(CHECK_ERROR, "\tFelkopplat\t", "3010\tFörsäljning", CHECKGROUP_NONE));
    // Twelve warnings share group 5 and so form one chain, with references 4000 to 4011. Ten are
    // printed, so 4009 is the last to appear and 4010 must be absent.
    for (int i = 0; i < 12; ++i)
        dlg.checks.AddCheck(new CFinding(CHECK_WARNING, "\tUtan baskonto\t", std::to_string(4000 + i).c_str(), 5));
    CFakeSpooler spooler;
    CPrintHandler job;
    job.AddWithHeader(&dlg, 0);
    job.AddPrintDataRef(&dlg, 0);
    job.m_bAskPrinter = 0;
    ASSERT_TRUE(job.PrintWithDialog());
    ASSERT_FALSE(job.Storage().m_pages.empty());
    std::vector<std::string> texts;
    for (const CMetaPage& page : job.Storage().m_pages) {
        RECT frame{};
        GetEnhMetaFileFrame(page.m_hMeta, &frame);
        // Converts the frame from hundredths of a millimetre (2540 to the inch) to 1440ths of an
        // inch. A width of 21000 gives 21000 * 1440 / 2540, rounded to 11906.
        const int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
        CDC dc(std::make_unique<CTestDeviceContext>(w, h));
        RECT target{0, 0, w, h};
        PlayEnhMetaFile(&dc, page.m_hMeta, &target);
        // The cast holds because dc was built on a CTestDeviceContext, which records the drawing
        // calls that replaying the page makes.
        for (const CTestDCCall& c : static_cast<CTestDeviceContext*>(dc.m_hDC)->CallsOf("TextOut"))
            if (!c.text.IsEmpty())
                texts.push_back(c.text.GetString());
    }
    // Compares whole strings, so each expected text must have been drawn by a single call.
    auto has = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    for (const char* text : {"Bokslutskontroll", "Referens", "Text", "Kontoplan", "Typ: Fel", "Typ: Varning",
                             "Felkopplat", "Utan baskonto", "3010", "Försäljning", "4000", "4009"})
        EXPECT_TRUE(has(text)) << text;
    EXPECT_FALSE(has("4010"));
    ResetPrintContext();
}

TEST_F(CheckDeklWindowTest, PrintOpensTheModalPreview)
{
    ClosingWithFindings();
    CFakeSpooler spooler;
    CCountingOutputs outputs;
    CPrintOutputs* previous = SetPrintOutputs(&outputs);
    CCheckDeklDlg dlg(IDD_CHECK_DEKL, CString());
    Run(dlg, [&](CDialogDriver& driver) { driver.Click(IDC_CHECK_PRINT); });
    // The earlier outputs are put back before the local object goes out of scope; otherwise the
    // global setting would point to a dead object.
    SetPrintOutputs(previous);
    ASSERT_EQ(outputs.pages.size(), 1u);
    EXPECT_GE(outputs.pages[0], 1);
}

} // namespace
