// The print commands: the preselection by the page the user came from (33141), the print
// central opened on a preselected list, and the main frame's command table.

#include "PrintCentralTestSupport.h"

#include "program/ArdenoApp.h"
#include "mainwindow/MainFrame.h"
#include "schedules/framework/BlkData2.h"

#include <algorithm>

#include <memory>

TEST(PrintPreselection, ThePageTheUserCameFromChoosesThePart)
{
    // One row of the table: where the user came from, and a predicate that looks only at the
    // options that matter for that page. The page text is just the label of a failure.
    struct Case
    {
        const char* page;
        CPrintPreselection where;
        std::function<bool(CPrintListData&)> selected;
    };
    // The last flag of the preselection decides the debit and credit columns on the account
    // summary: with the same page and 138, false gives 0 and true gives 1. The basic-data page
    // gives 1 although its flag is false.
    const Case cases[] = {
        {"chart of accounts on the basic-data page", {2, 133, false, false},
         [](CPrintListData& l) { return l.m_konto.Vald && OptionValue(l.m_konto.PrintDebetKreditCol) == 1; }},
        {"account summary without debit and credit", {3, 138, false, false},
         [](CPrintListData& l) { return l.m_konto.Vald && OptionValue(l.m_konto.PrintDebetKreditCol) == 0; }},
        {"account summary with debit and credit", {3, 138, false, true},
         [](CPrintListData& l) { return l.m_konto.Vald && OptionValue(l.m_konto.PrintDebetKreditCol) == 1; }},
        {"closing transactions", {7, 109, false, false},
         [](CPrintListData& l) { return l.m_bokFor.Vald && OptionValue(l.m_bokFor.Urval) == 0; }},
        {"schedule list", {8, -1, false, false},
         [](CPrintListData& l) {
             const CBilagePrintInfoData& d = l.m_bilage;
             return d.Vald && OptionOn(d.Bilagor) && OptionOn(d.BilagorUtanAtg) && !OptionOn(d.BilagorMedAtg) &&
                    OptionOn(d.MedSignOchDatum) && OptionValue(d.BlkUrval) == 0;
         }},
        {"a schedule window", {-1, -1, true, false}, [](CPrintListData& l) { return l.m_bilage.Vald != 0; }},
        {"annual report", {4, -1, false, false}, [](CPrintListData& l) { return l.m_arsRedovisning.Vald != 0; }},
        {"closing control", {5, 169, false, false}, [](CPrintListData& l) { return l.m_kontroll.Vald != 0; }},
        {"income statement by function", {6, 64, false, false},
         [](CPrintListData& l) {
             return l.m_rapport.Vald && OptionOn(l.m_rapport.FunkResultatR) && !OptionOn(l.m_rapport.ResultatR) &&
                    !OptionOn(l.m_rapport.BalansR);
         }},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh list, since a part ticked by an earlier case would
        // otherwise be counted in the sum below.
        CPrintListData list;
        PreselectPrintList(list, c.where);
        EXPECT_TRUE(c.selected(list)) << c.page;
        // Exactly one part is chosen.
        const int parts = list.m_konto.Vald + list.m_bokFor.Vald + list.m_bilage.Vald + list.m_arsRedovisning.Vald +
                          list.m_kontroll.Vald + list.m_huvudBok.Vald + list.m_rapport.Vald;
        // The sum treats Vald as 0 or 1 and covers seven parts, so a second ticked part among them
        // gives 2 and a missing one 0. The predicate above tells that it is the right one.
        EXPECT_EQ(parts, 1) << c.page;
    }
    // The start page has nothing to preselect.
    CPrintListData list;
    PreselectPrintList(list, {0, -1, false, false});
    EXPECT_FALSE(list.AnySelected());
}

TEST_F(PrintCentralTest, APreselectedScheduleOpensOnTheSchedulesPage)
{
    // This is a reference to the program's own list, and the dialog below gets the address of the
    // same object. What is set here is therefore what the dialog starts from.
    CPrintListData& list = GetProgramPrintList();
    PreselectPrintList(list, {8, -1, false, false});
    list.m_bilage.m_strCurrent = "1 Kundfordringar";
    list.m_bilage.m_nCurrentType = 5;
    list.m_bilage.m_nCurrentInstance = 0;
    // The script is queued before DoModal because DoModal does not return until the dialog ends.
    // The checks run while the dialog is up, and IDCANCEL closes it without a print.
    QueueModalScript([&](CDialog& dialog) {
        auto& central = dynamic_cast<CPrintCentralDlg&>(dialog);
        CDialogDriver driver(dialog);
        const int row = central.FindRow("Bilagor");
        EXPECT_EQ(central.m_partList.GetCurSel(), row);
        // All rows are looked at, not just the schedules' row, so a tick left on another part is
        // caught.
        for (int r = 0; r < central.m_partList.GetCount(); ++r)
            EXPECT_EQ(central.m_partList.GetCheck(r), r == row ? 1 : 0) << r;
        CPrintTab* page = central.GetTab(row);
        EXPECT_TRUE(page->IsWindowVisible());
        CString caption;
        page->GetDlgItemText(7020, caption);
        // The caption is the fixed text followed by m_strCurrent; the ampersand marks the keyboard
        // shortcut and is part of the text read back.
        EXPECT_EQ(std::string(caption), "Ak&tuell bilaga 1 Kundfordringar");
        EXPECT_TRUE(page->GetDlgItem(7020)->IsWindowEnabled());
        EXPECT_EQ(page->GetDlgItem(7020)->SendMessage(BM_GETCHECK), BST_CHECKED);
        EXPECT_EQ(page->GetDlgItem(1793)->SendMessage(BM_GETCHECK), BST_CHECKED);
        EXPECT_EQ(page->GetDlgItem(2665)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
        EXPECT_EQ(page->GetDlgItem(2922)->SendMessage(BM_GETCHECK), BST_CHECKED);
        // The output of the current schedule, and the OLE choice only for all schedules.
        EXPECT_FALSE(page->GetDlgItem(1835)->IsWindowEnabled());
        EXPECT_TRUE(Enabled(driver, 1000));
        dialog.EndDialog(IDCANCEL);
    });
    CPrintCentralDlg central(&list);
    central.DoModal();
}

TEST_F(PrintCentralTest, TheMainFrameRunsThePrintCommands)
{
    RegisterMainWindow();
    SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
    auto app = std::make_unique<CArdenoApp>();
    ASSERT_TRUE(app->InitInstance(""));
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    PumpGuiEvents();
    // Both results start as false, so a command that the frame leaves untouched counts as off.
    auto enabled = [frame](UINT id) {
        bool on = false, checked = false;
        frame->QueryCommandState(id, on, checked);
        return on;
    };
    // Without a closing control, and the statement reports without an open closing, their
    // commands are off.
    GetBokfData().m_IsOpen = 0;
    EXPECT_FALSE(enabled(33046));
    EXPECT_FALSE(enabled(32860));
    EXPECT_FALSE(enabled(32861));
    // The closing is opened again before the print commands are sent; the three checks above
    // needed it closed.
    GetBokfData().m_IsOpen = 1;

    int opened = 0;
    // Only a print central raises the counter, but whatever dialog comes up is ended, so a wrong
    // dialog fails the count instead of blocking the test.
    QueueModalScript([&](CDialog& dialog) {
        if (dynamic_cast<CPrintCentralDlg*>(&dialog))
            ++opened;
        dialog.EndDialog(IDCANCEL);
    });
    // SendMessage returns only after the command has been handled, dialog included, so the counter
    // can be read on the next line.
    frame->SendMessage(WM_COMMAND, 33056, 0);
    EXPECT_EQ(opened, 1);
    // The no-signature switch left over from before is cleared by the opening.
    SetNoSignatureSwitch(true);
    QueueModalScript([&](CDialog& dialog) {
        if (dynamic_cast<CPrintCentralDlg*>(&dialog))
            ++opened;
        // Checked inside the script, so the switch must be cleared by the time the dialog is up,
        // not merely after it has closed.
        EXPECT_FALSE(GetNoSignatureSwitch());
        dialog.EndDialog(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, 33141, 0);
    EXPECT_EQ(opened, 2);

    // The window is destroyed and its pending events are handled while the application object
    // still exists; only then is the application released and the metrics source taken away.
    if (CWnd* main = AfxGetMainWnd())
        main->DestroyWindow();
    PumpGuiEvents();
    app.reset();
    SetDisplayMetricsSource(nullptr);
}

namespace {

// A job that shows what was added to it.
class CInspectedJob : public CPrintHandler
{
public:
    std::vector<int> Parameters() const { return m_parameters; }
    // Gives one flag for each item, in item order, by looking its pointer up in the job's list of
    // owned items. The result lines up index by index with Parameters().
    std::vector<bool> Owned() const
    {
        std::vector<bool> owned;
        for (CPrintData* item : m_items)
            owned.push_back(std::find(m_owned.begin(), m_owned.end(), item) != m_owned.end());
        return owned;
    }
};

}  // namespace

TEST(SchedulePrintItems, VariantsFollowTheActionAndSignatureChoices)
{
    CBlkData2 schedule;
    struct Case
    {
        int withoutActions;
        bool withActions;
        bool withSignature;
        std::vector<int> parameters;  // of the items after the page header
    };
    // The expected numbers start with the page header's 0. A variant without actions is 0 and one
    // with actions is 1, and signature and date add 2 to each: the last row, with both variants,
    // gives 0 + 2 = 2 and 1 + 2 = 3 after the header.
    const Case cases[] = {
        {1, false, false, {0, 0}},     // without actions only
        {0, false, false, {0, 0}},     // neither asked: still one variant
        {0, true, false, {0, 1}},      // with actions only
        {1, true, false, {0, 0, 1}},   // both
        {1, true, true, {0, 2, 3}},    // both, with signature and date
    };
    for (const Case& c : cases)
    {
        CInspectedJob job;
        // Set anew for every case, so the check after the call shows that each call clears the
        // switch, whichever variants it adds.
        SetNoSignatureSwitch(true);
        // The result is 2 for one variant as well as for two, so it is not the number of items
        // added.
        EXPECT_EQ(AddSchedulePrintItems(job, &schedule, c.withoutActions, c.withActions, false, c.withSignature), 2);
        EXPECT_FALSE(GetNoSignatureSwitch());
        std::vector<int> parameters = job.Parameters();
        // The page header first, a bare page header last.
        ASSERT_GE(parameters.size(), 2u);
        const std::vector<bool> owned = job.Owned();
        EXPECT_TRUE(owned.front());
        EXPECT_TRUE(owned.back());
        // The closing page header is dropped before the comparison; its ownership is checked
        // above, but its parameter is not.
        parameters.pop_back();
        EXPECT_EQ(parameters, c.parameters) << c.withoutActions << c.withActions << c.withSignature;
        // Runs over the items between the two headers. With both variants there are four items,
        // and indexes 1 and 2 are checked. The schedule is a local object of this test, so a job
        // that owned it would delete something it must not.
        for (size_t i = 1; i + 1 < owned.size(); ++i)
            EXPECT_FALSE(owned[i]) << "the schedule is shared";
    }
    // Another kind of schedule: one shared item; none for no schedule.
    CBlkData other;
    CInspectedJob job;
    EXPECT_EQ(AddSchedulePrintItems(job, &other, 1, false, false, true), 2);
    EXPECT_EQ(job.Parameters(), std::vector<int>{1001});
    // The same job is used again: the null schedule returns 0 and the item count stays at the one
    // item added before.
    EXPECT_EQ(AddSchedulePrintItems(job, nullptr, 1, false, false, true), 0);
    EXPECT_EQ(job.GetItemCount(), 1);
}
