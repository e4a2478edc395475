// The rounding-difference, row-linking and base-account placement dialogs under the test display,
// over small templates with account rows placed under their headings: which rows each list
// offers, what OK changes in the templates and the rounding-row registry, the questions and
// warnings, and the editor's move of a base account between two headings' intervals.

#include "../../support/app/DialogItems.h"
#include "StatementUiTestSupport.h"

#include "data/KontoHanterare.h"
#include "pages/statements/AvrDiffMallDlg.h"
#include "pages/statements/KontoKopplaRadDlg.h"
#include "pages/statements/PlaceraBasKontoDlg.h"
#include "pages/statements/TemplateRowList.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Row 101 carries both rounding lines, one for the current year and one for the previous, while no
// row of the other side carries any. Heading 104 has neither interval nor account, so it tells
// lists that need an account row from lists that don't. The caption of 112 holds a line break
// written as backslash n. The ids run 101, 103, 104, 102, so a list sorted by id would show up as
// a wrong order.
std::string BalanceSheetWithAccounts()
{
    return Lines({"#RUBRIK TILLGÅNGAR", "#ID 100", "#NIVÅ 0", "#TILLGÅNGSIDA", "#SLUT", "",
                  "#RUBRIK \"Kassa och bank\"", "#ID 101", "#NIVÅ 1", "#INTERVALL 1910..1979", "#AVRUNDNINGDIFF 0",
                  "#AVRUNDNINGDIFF -1", "#SLUT", "",
                  "#RUBRIK Kundfordringar", "#ID 103", "#NIVÅ 1", "#INTERVALL 1510..1519", "#SLUT", "",
                  "#RUBRIK \"Tom rubrik\"", "#ID 104", "#NIVÅ 1", "#SLUT", "",
                  "#SUMMA \"SUMMA TILLGÅNGAR\"", "#ID 102", "#NIVÅ 1", "#SLUT", "",
                  "#RUBRIK \"EGET KAPITAL OCH SKULDER\"", "#ID 110", "#NIVÅ 0", "#SLUT", "",
                  "#RUBRIK Leverantörsskulder", "#ID 111", "#NIVÅ 1", "#INTERVALL 2440", "#SLUT", "",
                  "#RUBRIK \"Övriga\\nskulder\"", "#ID 112", "#NIVÅ 1", "#INTERVALL 2890..2899", "#SLUT", ""});
}

// Row 201 rounds both years here. Heading 202 has no interval, so an account added to it must
// become the whole interval text.
std::string IncomeStatementWithAccounts()
{
    return Lines({"#RUBRIK RESULTAT", "#ID 200", "#NIVÅ 0", "#SLUT", "",
                  "#RUBRIK Nettoomsättning", "#ID 201", "#NIVÅ 1", "#INTERVALL 3000..3799", "#AVRUNDNINGDIFF 0",
                  "#AVRUNDNINGDIFF -1", "#SLUT", "",
                  "#RUBRIK \"Övriga intäkter\"", "#ID 202", "#NIVÅ 1", "#SLUT", ""});
}

// An account row as the linking places it, directly after its heading.
CBrRrMallNodeInfo* PlaceAccount(CBrRrTreeNodePtrList& rows, uint32_t headingId, const char* name, uint32_t id)
{
    // The heading must already be among the rows, as its level is read without a check. The
    // account goes one level below it, so under a level 1 heading it gets level 2.
    CBrRrMallNodeInfo* heading = rows.FindRow(headingId);
    auto account = std::make_unique<CBrRrMallNodeInfo>(heading->m_level + 1, name, BRRR_ACCOUNT, id);
    // The plain pointer is taken before the move, which empties the unique_ptr. From then on the
    // list owns the row, so the pointer is good only while the row stays in the list.
    CBrRrMallNodeInfo* placed = account.get();
    EXPECT_TRUE(rows.InsertAfter(std::move(account), heading));
    return placed;
}

std::vector<std::string> ComboTexts(CDialog& d, int id)
{
    std::vector<std::string> texts;
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
    // A missing control gives an empty vector, which then fails the comparison with the expected
    // texts instead of crashing on a null pointer.
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        texts.emplace_back(text);
    }
    return texts;
}

// The index counts the empty item where a list has one, so 1 is the first real row there. The
// control must exist; nothing selected gives CB_ERR, which is -1.
int ComboSelection(CDialog& d, int id) { return static_cast<CComboBox*>(d.GetDlgItem(id))->GetCurSel(); }

// Every listed control inside the client area and none over another.
void ExpectLaidOut(CDialog& d, std::initializer_list<int> ids)
{
    CRect client;
    d.GetClientRect(&client);
    for (int id : ids) {
        const CRect r = ItemRect(d, id);
        EXPECT_FALSE(r.IsRectEmpty()) << id;
        // A rectangle's right and bottom lie just outside it, so a control may end exactly on the
        // client edge.
        EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                    r.bottom <= client.bottom)
            << id;
        // Each pair is met twice, once from either control, so an overlap is reported under both
        // ids.
        for (int other : ids) {
            if (other != id) {
                EXPECT_FALSE(Overlap(r, ItemRect(d, other))) << id << " " << other;
            }
        }
    }
}

class StatementDialogsTest : public StatementUiTest
{
protected:
    void SetUp() override
    {
        // The base fixture starts the GUI, opens the closing and fills both templates with one old
        // row each, so it has to run before the templates are emptied and read again below.
        StatementUiTest::SetUp();
        CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        br.DeleteAll();
        rr.DeleteAll();
        ASSERT_TRUE(br.ReadTemplateBytes(TemplateFile(BalanceSheetWithAccounts()), true, false));
        ASSERT_TRUE(rr.ReadTemplateBytes(TemplateFile(IncomeStatementWithAccounts()), false, false));
        // Accounts go under 101, 103, 111, 112, 201 and 202 but not under 104. The ids from 5001
        // up meet no heading id, so a lookup by id stays unambiguous.
        bank = PlaceAccount(br, 101, "1930 Företagskonto", 5001);
        PlaceAccount(br, 103, "1510 Kundfordringar", 5002);
        PlaceAccount(br, 111, "2440 Leverantörsskulder", 5003);
        PlaceAccount(br, 112, "2893 Skulder till närstående", 5004);
        PlaceAccount(rr, 201, "3010 Försäljning", 5005);
        PlaceAccount(rr, 202, "3990 Övriga intäkter", 5006);
        // The rounding state is kept twice, as flags on the rows and as row ids in this registry.
        // The six entries repeat what the texts say: 101 and 201 round both years, and -1 means
        // that no row does.
        SetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS, 101);
        SetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER, -1);
        SetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS, 101);
        SetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER, -1);
        SetRoundingRowId(ROUNDROW_RR_CURRENT, 201);
        SetRoundingRowId(ROUNDROW_RR_PREVIOUS, 201);
    }

    static CBrRrMallNodeInfo& Row(uint32_t id, bool balanceSheet = true)
    {
        CBrRrMallNodeInfo* row = (balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate()).FindRow(id);
        EXPECT_NE(row, nullptr) << id;
        // A failed lookup has already been reported at this point; the static row only gives the
        // caller something to refer to. It is shared by all calls, so a value written to it would
        // be seen by later lookups that fail.
        static CBrRrMallNodeInfo missing;
        return row ? *row : missing;
    }

    // The account row under 101, owned by the balance sheet template and set again for each test.
    CBrRrMallNodeInfo* bank = nullptr;
};

// ---- The rounding-difference dialog --------------------------------------------------------------

TEST_F(StatementDialogsTest, EachRoundingListOffersItsSidesRowsAndAnEmptyEntryStartsOnTheEmptyItem)
{
    // Set by the script and checked after DoModal: without it, a script that is never called would
    // let its expectations pass unseen.
    bool ran = false;
    // The script is queued before DoModal, which doesn't return until the dialog closes. It can
    // capture locals by reference because it runs inside that call.
    QueueModalScript([&](CDialog& d) {
        ran = true;
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Avrundningsdifferenser");
        // Only headings with an account row directly below; the assets lists the assets side.
        const std::vector<std::string> assets = {"", "Kassa och bank", "Kundfordringar"};
        // The line break in the caption of 112 appears as a space in the list.
        const std::vector<std::string> other = {"", "Leverantörsskulder", "Övriga skulder"};
        const std::vector<std::string> income = {"", "Nettoomsättning", "Övriga intäkter"};
        const struct
        {
            int list;
            std::vector<std::string> texts;
            // 1 is Kassa och bank or Nettoomsättning, the rows registered in SetUp; 0 is the empty
            // item, shown for an entry of -1.
            int selected;
        } lists[] = {
            {IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW, assets, 1},  {IDC_AVRDIFF_BR_CURRENT_OTHER_ROW, other, 0},
            {IDC_AVRDIFF_BR_PREVIOUS_ASSETS_ROW, assets, 1}, {IDC_AVRDIFF_BR_PREVIOUS_OTHER_ROW, other, 0},
            {IDC_AVRDIFF_RR_CURRENT_ROW, income, 1},         {IDC_AVRDIFF_RR_PREVIOUS_ROW, income, 1},
        };
        for (const auto& l : lists) {
            EXPECT_EQ(ComboTexts(d, l.list), l.texts) << l.list;
            EXPECT_EQ(ComboSelection(d, l.list), l.selected) << l.list;
        }
        ExpectLaidOut(d, {IDC_AVRDIFF_BR_CURRENT_ASSETS, IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW,
                          IDC_AVRDIFF_BR_CURRENT_OTHER, IDC_AVRDIFF_BR_CURRENT_OTHER_ROW, IDC_AVRDIFF_RR_CURRENT,
                          IDC_AVRDIFF_RR_CURRENT_ROW, IDC_AVRDIFF_BR_PREVIOUS_ASSETS,
                          IDC_AVRDIFF_BR_PREVIOUS_ASSETS_ROW, IDC_AVRDIFF_BR_PREVIOUS_OTHER,
                          IDC_AVRDIFF_BR_PREVIOUS_OTHER_ROW, IDC_AVRDIFF_RR_PREVIOUS, IDC_AVRDIFF_RR_PREVIOUS_ROW,
                          IDC_AVRDIFF_OK, IDCANCEL, 57670});
        CDialogDriver driver(d);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/avrundning.png"));
        // The current year's assets difference goes nowhere; the other side's goes to a row.
        driver.Choose(IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW, 0);
        // Item 1, after the empty one, is Leverantörsskulder, row 111.
        driver.Choose(IDC_AVRDIFF_BR_CURRENT_OTHER_ROW, 1);
        driver.Click(IDC_AVRDIFF_OK);
    });
    CAvrDiffMallDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dialog.m_Changed);
    EXPECT_TRUE(boxes.Shown().empty()) << "the current year moves without a question";
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), -1);
    // The registry entry and the row flag must change together: the entry goes to -1 and 101 loses
    // the current year only.
    EXPECT_FALSE(Row(101).m_RoundCurrent);
    EXPECT_TRUE(Row(101).m_RoundPrevious) << "the previous year stays";
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER), 111);
    // The two sides have flags of their own, so a row that takes the other side's difference must
    // not be marked for the assets side as well.
    EXPECT_TRUE(Row(111).m_RoundCurrentOther);
    EXPECT_FALSE(Row(111).m_RoundCurrent);
}

// OK carries out the moves as it gets to them instead of collecting them, so a cancelled question
// stops the run without undoing what came before. Here both current-year moves and the first
// previous-year move stand, the refused move is dropped and the income statement isn't reached.
TEST_F(StatementDialogsTest, CancellingTheSecondPreviousYearQuestionKeepsTheListsBeforeItAndTheDialogOpen)
{
    bool ran = false;
    QueueModalScript([&](CDialog& d) {
        ran = true;
        CDialogDriver driver(d);
        driver.Choose(IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW, 2);  // Kundfordringar
        driver.Choose(IDC_AVRDIFF_BR_CURRENT_OTHER_ROW, 2);   // Övriga skulder
        driver.Choose(IDC_AVRDIFF_BR_PREVIOUS_ASSETS_ROW, 2); // Kundfordringar
        driver.Choose(IDC_AVRDIFF_BR_PREVIOUS_OTHER_ROW, 1);  // Leverantörsskulder
        // The empty item ends the current-year rounding of the income statement. It shows how far
        // OK got, since the entry still reads 201 after the cancel.
        driver.Choose(IDC_AVRDIFF_RR_CURRENT_ROW, 0);
        // The answers must be queued before the click, because the boxes come up while the click
        // is handled. Button 1 is OK and button 2 is Avbryt, counted from the first label.
        boxes.QueueButton(1);
        boxes.QueueButton(2);
        driver.Click(IDC_AVRDIFF_OK);
        EXPECT_TRUE(d.IsWindowVisible()) << "Avbryt keeps the dialog open";
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  "Ska avrundningsdifferensen för balansräkningens tillgångssida föregående år flyttas?");
        EXPECT_EQ(boxes.Shown()[1].text,
                  "Ska avrundningsdifferensen för balansräkningens skuldsida föregående år flyttas?");
        ASSERT_EQ(boxes.Shown()[1].labels.size(), 2u);
        EXPECT_EQ(boxes.Shown()[1].labels[0], "OK");
        EXPECT_EQ(boxes.Shown()[1].labels[1], "Avbryt");
        // Item 2 of the assets list is row 103, and item 2 of the other side's list is row 112.
        EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 103);
        EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER), 112);
        EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS), 103);
        EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER), -1);
        EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_CURRENT), 201) << "the income statement is not handled";
        EXPECT_TRUE(Row(201, false).m_RoundCurrent);

        // A second OK asks only what is still to move.
        boxes.QueueButton(1);
        // The first three lists now agree with the registry, so just the previous-year move to 111
        // asks. The income statement then follows without a question.
        driver.Click(IDC_AVRDIFF_OK);
    });
    CAvrDiffMallDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(ran);
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER), 111);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_CURRENT), -1);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_PREVIOUS), 201);
    const struct
    {
        uint32_t row;
        bool balanceSheet;
        // One flag for each combination of year and side; the income statement row uses the first
        // two.
        bool current, previous, currentOther, previousOther;
    } flags[] = {
        {101, true, false, false, false, false}, {103, true, true, true, false, false},
        {111, true, false, false, false, true},  {112, true, false, false, true, false},
        {201, false, false, true, false, false},
    };
    // The flags must agree with the registry: 101 has lost both years to 103, 111 and 112 hold one
    // year each for the other side, and 201 keeps the previous year, whose list was left alone.
    for (const auto& f : flags) {
        const CBrRrMallNodeInfo& row = Row(f.row, f.balanceSheet);
        EXPECT_EQ(row.m_RoundCurrent, f.current) << f.row;
        EXPECT_EQ(row.m_RoundPrevious, f.previous) << f.row;
        EXPECT_EQ(row.m_RoundCurrentOther, f.currentOther) << f.row;
        EXPECT_EQ(row.m_RoundPreviousOther, f.previousOther) << f.row;
    }
}

// ---- The row-linking dialog ----------------------------------------------------------------------

struct CheckListState
{
    // The three vectors run in parallel: the same index is the same row in each.
    std::vector<std::string> texts;
    std::vector<int> checks;
    std::vector<bool> enabled;
};

CheckListState StateOf(CCheckListBox& list)
{
    CheckListState state;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        state.texts.emplace_back(text);
        state.checks.push_back(list.GetCheck(i));
        state.enabled.push_back(list.IsEnabled(i) != FALSE);
    }
    return state;
}

// Sends a mouse click instead of calling SetCheck, so that the dialog's own handling runs:
// refusing a top heading, clearing the earlier check and enabling OK.
void ClickBox(CCheckListBox& list, int index)
{
    const int height = list.GetItemHeight(0);
    // Aims at x 4, near the left edge where the box is drawn, and at the middle of the row. With
    // 16-pixel rows, nothing scrolled and index 2, that is y = 2 * 16 + 8 = 40. The rows are taken
    // to be equally high, and the row must be scrolled into view.
    const LPARAM at =
        MAKELPARAM(4u, static_cast<unsigned>((index - list.GetTopIndex()) * height + height / 2));
    DeliverInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    DeliverInput(list.m_hWnd, WM_LBUTTONUP, 0, at);
}

TEST_F(StatementDialogsTest, TheRowLinkListChecksTheBaseAccountsRowAndKeepsOneCheckWithoutTopHeadings)
{
    // Turned off so that the full list must come from the dialog itself, and a setting that was
    // left on afterwards can be noticed.
    GetStatementContext().m_ShowAllRows = false;
    CKontoKopplaRadDlg dialog(nullptr, 1930, 1930, true);
    bool ran = false;
    QueueModalScript([&](CDialog& d) {
        ran = true;
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Koppla rad");
        CCheckListBox& list = dialog.Rows();
        const CheckListState opened = StateOf(list);
        EXPECT_EQ(opened.texts, (std::vector<std::string>{"TILLGÅNGAR", "Kassa och bank", "Kundfordringar",
                                                           "Tom rubrik", "SUMMA TILLGÅNGAR",
                                                           "EGET KAPITAL OCH SKULDER", "Leverantörsskulder",
                                                           "Övriga skulder"}));
        // 1930 lies in 1910..1979 of row 101, the second row, so that one starts checked and
        // selected.
        EXPECT_EQ(opened.checks, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
        // Rows 100 and 110 at level 0 are disabled; the sum row is at level 1 and can be checked.
        EXPECT_EQ(opened.enabled, (std::vector<bool>{false, true, true, true, true, false, true, true}));
        EXPECT_EQ(list.GetCurSel(), 1);
        CDialogDriver driver(d);
        EXPECT_TRUE(driver.Item(IDC_KOPPLARAD_OK)->IsWindowEnabled());
        ExpectLaidOut(d, {IDC_KOPPLARAD_ROWS, IDC_KOPPLARAD_OK, IDCANCEL});
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/kopplarad.png"));

        const struct
        {
            // Each step starts from the state the step before it left: clicking 2 moves the check
            // from 1 to 2, clicking 2 again clears it, and 7 then sets a check in a list without
            // any.
            int click;
            std::vector<int> checks;
            bool ok;
        } steps[] = {
            {0, {0, 1, 0, 0, 0, 0, 0, 0}, true},  // a top-level heading refuses the check
            {5, {0, 1, 0, 0, 0, 0, 0, 0}, true},
            {2, {0, 0, 1, 0, 0, 0, 0, 0}, true},  // the new check clears the old
            {2, {0, 0, 0, 0, 0, 0, 0, 0}, false}, // nothing checked: no OK
            {7, {0, 0, 0, 0, 0, 0, 0, 1}, true},
        };
        for (const auto& step : steps) {
            ClickBox(list, step.click);
            EXPECT_EQ(StateOf(list).checks, step.checks) << step.click;
            EXPECT_EQ(driver.Item(IDC_KOPPLARAD_OK)->IsWindowEnabled() != FALSE, step.ok) << step.click;
            // A click and the Return key must both do nothing while OK is disabled, or the last
            // step would have no dialog left to work on.
            if (!step.ok) {
                driver.Click(IDC_KOPPLARAD_OK);
                driver.PressKey(VK_RETURN);
                EXPECT_TRUE(d.IsWindowVisible()) << "nothing checked cannot close";
            }
        }
        driver.Click(IDC_KOPPLARAD_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(ran);
    // Index 7 in the list is heading 112; the result is the row's id, not its place in the list.
    EXPECT_EQ(dialog.m_ChosenRowId, 112);
    EXPECT_FALSE(GetStatementContext().m_ShowAllRows) << "the setting is restored";
}

// The third argument is the base account, and -1 stands for none. No script is queued, so a window
// that did open would be counted as an unscripted modal.
TEST_F(StatementDialogsTest, AnAccountRowWithoutBaseAccountEndsTheLinkDialogAtOnce)
{
    CKontoKopplaRadDlg dialog(nullptr, 1930, -1, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_ChosenRowId, -1);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0) << "no window comes up";
}

TEST_F(StatementDialogsTest, TheSharedRowListFollowsShowAllRowsAndTheTopHeadingRule)
{
    // Only 3010 has a balance: without show-all the rows of zero accounts are not shown.
    GetKontoHanterare().Clear();
    // 3010 falls in 3000..3799, so heading 201 has a balance below it, while the account 3990
    // under 202 has none.
    CKonto* sales = GetKontoHanterare().GetOrCreateAccount(3010);
    sales->m_BookBalance = CNum2(-1000.0);
    // A plain dialog built from the link dialog's template lends its list control, so the shared
    // function is tried without the link dialog's own logic.
    CDialog host(kKontoKopplaRadTemplate);
    ASSERT_TRUE(host.Create(kKontoKopplaRadTemplate));
    CCheckListBox list;
    ASSERT_TRUE(list.SubclassDlgItem(IDC_KOPPLARAD_ROWS, &host));
    const std::vector<std::string> all = {"RESULTAT", "Nettoomsättning", "Övriga intäkter"};
    const struct
    {
        // The setting is the opposite of showAll in each case, so the argument must win over it,
        // and a setting that wasn't put back would be noticed.
        bool setting;
        bool showAll;
        bool allowTop;
        std::vector<std::string> texts;
        std::vector<bool> enabled;
    } cases[] = {
        {false, true, true, all, {true, true, true}},
        {false, true, false, all, {false, true, true}},
        {true, false, true, {"RESULTAT", "Nettoomsättning"}, {true, true}},
        {true, false, false, {"RESULTAT", "Nettoomsättning"}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showAll << c.allowTop);
        // Each case starts from an empty list, so the texts read back are those this call added.
        list.ResetContent();
        GetStatementContext().m_ShowAllRows = c.setting;
        EXPECT_EQ(AddTemplateRowsToList(list, GetIncomeStatementTemplate(), c.showAll, c.allowTop),
                  static_cast<int>(c.texts.size()));
        EXPECT_EQ(GetStatementContext().m_ShowAllRows, c.setting) << "restored";
        const CheckListState state = StateOf(list);
        EXPECT_EQ(state.texts, c.texts);
        EXPECT_EQ(state.enabled, c.enabled);
        // The item data is the row's id; index 1 is Nettoomsättning in each case.
        EXPECT_EQ(list.GetItemData(1), 201u);
    }
    host.DestroyWindow();
    GetKontoHanterare().Clear();
}

// ---- The editor's move of the base account -------------------------------------------------------

TEST_F(StatementDialogsTest, MovingTheBaseAccountTakesItFromTheOldHeadingToTheChosenRow)
{
    const struct
    {
        const char* name;
        uint32_t target;
        // Null means that the target's intervals aren't set before the move, and a null
        // targetAfter that they aren't checked after it, as there is no row 999 to look at.
        const char* targetBefore;
        bool changed;
        // Taking 1930 out of 1910..1979 splits the interval in two, 1910..1929 and 1931..1979.
        const char* oldAfter;
        // The account is added at the end after a comma, or stands alone if the text was empty. A
        // target that covers it already, as 1900..1999 does, stays as it is, but the old heading
        // still gives the account up and the move counts as a change.
        const char* targetAfter;
    } cases[] = {
        {"to another heading", 103, "1510..1519", true, "1910..1929,1931..1979", "1510..1519,1930"},
        {"to a heading without intervals", 104, "", true, "1910..1929,1931..1979", "1930"},
        {"to a heading that holds it already", 103, "1900..1999", true, "1910..1929,1931..1979", "1900..1999"},
        {"to its own heading", 101, "1910..1979", false, "1910..1979", "1910..1979"},
        {"to a row that does not exist", 999, nullptr, false, "1910..1979", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the case before may have split it.
        Row(101).m_Intervals = "1910..1979";
        // Looking up 999 would itself fail the test, so the lookup is left out for that case.
        if (c.targetBefore)
            Row(c.target).m_Intervals = c.targetBefore;
        // The account row sits directly below 101, which makes 101 the heading it is moved from.
        EXPECT_EQ(MoveBaseAccountToRow(GetBalanceSheetTemplate(), bank, 1930, c.target), c.changed);
        EXPECT_EQ(Row(101).m_Intervals, c.oldAfter);
        if (c.targetAfter) {
            EXPECT_EQ(Row(c.target).m_Intervals, c.targetAfter);
        }
    }
    // Without an account row nothing is moved, and the result is the same as for a target that
    // doesn't exist.
    EXPECT_FALSE(MoveBaseAccountToRow(GetBalanceSheetTemplate(), nullptr, 1930, 103));
}

// ---- The base-account placement dialog -----------------------------------------------------------

TEST_F(StatementDialogsTest, ABaseAccountIsPlacedInItsStatementAfterAWarningWithoutHeading)
{
    Row(202, false).m_Intervals.Empty();
    const struct
    {
        const char* baseAccount;
        const char* title;
        const char* label;
        std::vector<std::string> headings;
        // This list has no empty item, so 2 is the third heading: 103 in the balance sheet and 202
        // in the income statement. The sum row isn't offered, whereas the top headings and 104,
        // which has no account, are.
        int choose;
        const char* warning;
        uint32_t row;
        bool balanceSheet;
        // The dialog joins with a comma and a space, unlike MoveBaseAccountToRow, which uses the
        // comma alone. The 3010 case also shows that the account goes to the chosen heading even
        // though 3000..3799 of 201 covers it.
        const char* intervals;
    } cases[] = {
        {"2440", "Bestäm var baskontot ska ligga i Balansräkningen", "&Rad i Br",
         {"TILLGÅNGAR", "Kassa och bank", "Kundfordringar", "Tom rubrik", "EGET KAPITAL OCH SKULDER",
          "Leverantörsskulder", "Övriga skulder"},
         2, "Ange var baskonto '2440' ska ligga i Balansräkningen", 103, true, "1510..1519, 2440"},
        {"3010", "Bestäm var baskontot ska ligga i Resultaträkningen", "&Rad i Rr",
         {"RESULTAT", "Nettoomsättning", "Övriga intäkter"}, 2,
         "Ange var baskonto '3010' ska ligga i Resultaträkningen", 202, false, "3010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseAccount);
        // The boxes add up over the cases, so the new ones are counted from here.
        const size_t shownBefore = boxes.Shown().size();
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            CString title;
            d.GetWindowText(title);
            EXPECT_EQ(title, c.title);
            EXPECT_EQ(ItemText(d, IDC_PLACERA_ROW_LABEL), c.label);
            CDialogDriver driver(d);
            EXPECT_EQ(driver.Text(IDC_PLACERA_BASE_ACCOUNT), c.baseAccount);
            EXPECT_EQ(ComboTexts(d, IDC_PLACERA_ROWS), c.headings);
            ExpectLaidOut(d, {IDC_PLACERA_BASE_ACCOUNT, IDC_PLACERA_ROW_LABEL, IDC_PLACERA_ROWS, IDC_PLACERA_OK,
                              IDCANCEL, 57670});
            if (c.balanceSheet) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/placerabaskonto.png"));
            }
            // Nothing is selected yet, so the first OK only warns and the dialog stays open for
            // the second.
            driver.Click(IDC_PLACERA_OK);
            EXPECT_TRUE(d.IsWindowVisible()) << "no heading chosen";
            ASSERT_EQ(boxes.Shown().size(), shownBefore + 1);
            EXPECT_EQ(boxes.LastText(), c.warning);
            driver.Choose(IDC_PLACERA_ROWS, c.choose);
            driver.Click(IDC_PLACERA_OK);
        });
        CPlaceraBasKontoDlg dialog(c.baseAccount);
        // The constructor has already settled the statement from the account number, before there
        // is a window: 2440 goes to the balance sheet and 3010 to the income statement.
        EXPECT_EQ(dialog.m_BalanceSheet, c.balanceSheet);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(ran);
        EXPECT_EQ(Row(c.row, c.balanceSheet).m_Intervals, c.intervals);
    }
}

} // namespace
