// The template editor page over a small closing: its opening layout, the undo list, deleting,
// moving and the K2 rules, the rounding questions, translation of account rows, the row dialog,
// the import's undo and the leave check with a check service that finds something; the row,
// rounding and row-linking dialogs and a drag on the list run for real.

#include "StatementUiTestSupport.h"

#include "AppTestSupport.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "statements/StatementLoad.h"
#include "pages/statements/AvrDiffMallDlg.h"
#include "pages/statements/BrRrMallDlg.h"
#include "pages/statements/BrRrSkapaRad.h"
#include "pages/statements/BrRrValDlg.h"
#include "pages/statements/KontoKopplaRadDlg.h"
#include "pages/statements/StatementCheckService.h"

namespace {

// A balance sheet with accounts below two headings, an empty heading, a sum and a line; the
// assets side rounds the current year, the other side the previous year.
std::string EditorBalanceSheet()
{
    // Row ids and intervals here are what the tests look rows up by. Of the fixture's chart, 1910
    // and 1930 fall in 1910..1979 and land below row 101, and 2440 lands below row 111. No chart
    // account lies in 1510..1519, so row 103 is a heading that has an interval but no account
    // rows.
    return Lines({"#RUBRIK TILLGÅNGAR Assets", "#ID 100", "#NIVÅ 0", "#TILLGÅNGSIDA", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK \"Kassa och bank\" \"Cash and bank\"", "#ID 101", "#NIVÅ 1", "#INTERVALL 1910..1979",
                  "#AVRUNDNINGDIFF 0", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK Kundfordringar", "#ID 103", "#NIVÅ 1", "#INTERVALL 1510..1519", "#DELRUBRIK 0", "#SLUT",
                  "", "#SUMMA \"SUMMA TILLGÅNGAR\" \"TOTAL ASSETS\"", "#ID 102", "#NIVÅ 1", "#DELRUBRIK 0", "#SLUT",
                  "", "#RUBRIK \"EGET KAPITAL OCH SKULDER\"", "#ID 110", "#NIVÅ 0", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK Leverantörsskulder", "#ID 111", "#NIVÅ 1", "#INTERVALL 2440", "#AVRUNDNINGDIFF -1",
                  "#DELRUBRIK 0", "#SLUT", "", "#LINJE", "#ID 112", "#NIVÅ 1", "#SLUT", ""});
}

// One result heading with one interval. Account 3010 of the fixture's chart lies in 3000..3799 and
// so belongs to row 201, while the balance sheet's rows leave it out.
std::string EditorIncomeStatement()
{
    return Lines({"#RUBRIK RESULTAT", "#ID 200", "#NIVÅ 0", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK Nettoomsättning", "#ID 201", "#NIVÅ 1", "#INTERVALL 3000..3799", "#DELRUBRIK 0", "#SLUT",
                  ""});
}

// Stands in for the check service so that a test decides what the checks find and can see
// afterwards what the page asked. Findings and the answer of the list are set beforehand; the
// calls are counted instead of opening a window.
class TestCheckService : public CStatementCheckService
{
public:
    std::vector<CStatementCheckFinding> RunTemplateChecks(bool balanceSheet) override
    {
        // Logged per call, true for the balance sheet, so an empty vector proves that no check ran
        // and its length tells how many did.
        asked.push_back(balanceSheet);
        return findings;
    }
    bool ShowTemplateCheckList(const std::vector<CStatementCheckFinding>& shown, CWnd*) override
    {
        // Adds up over the calls: a list of two findings shown once gives 2, shown twice 4.
        listed += static_cast<int>(shown.size());
        return listAnswer;
    }
    std::vector<CStatementCheckFinding> findings;
    std::vector<bool> asked;
    int listed = 0;
    // False means the list was not confirmed, which keeps the page from going on.
    bool listAnswer = false;
};

// The page works on the global templates, chart and rounding slots, so each test gets them filled
// anew in SetUp. A test opens the page, queues its answers or a dialog script, sends a command and
// then compares intervals, headings, undo records and message texts. Queueing must come before the
// command, as the command runs its boxes and dialogs before it returns.
class BrRrMallDlgTest : public StatementUiTest
{
protected:
    void SetUp() override
    {
        StatementUiTest::SetUp();
        // The chart must stand before the templates are linked further down, because linking
        // places the accounts it finds in the chart below the rows whose intervals hold them.
        CKontoHanterare& chart = GetKontoHanterare();
        chart.Clear();
        const std::pair<int, const char*> accounts[] = {
            {1910, "Kassa"}, {1930, "Bank"}, {2440, "Leverantörsskulder"}, {3010, "Försäljning"}};
        for (const auto& [number, name] : accounts) {
            CKonto* account = chart.GetOrCreateAccount(number);
            account->m_Name = name;
            account->m_BaseAccount = number;
            // Gives 1930 the balance 1500, 1910 the balance 250, and both 2440 and 3010 -1750.
            account->m_BookBalance = CNum2(number == 1930 ? 1500.0 : number == 1910 ? 250.0 : -1750.0);
        }
        // The balances were written straight into the fields, so totals formed earlier no longer
        // hold.
        chart.InvalidateTotals();
        CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
        CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
        balance.DeleteAll();
        income.DeleteAll();
        ASSERT_TRUE(balance.ReadTemplateBytes(TemplateFile(EditorBalanceSheet()), true, false));
        ASSERT_TRUE(income.ReadTemplateBytes(TemplateFile(EditorIncomeStatement()), false, false));
        // The six slots are global and may hold row ids from an earlier test, so they are emptied
        // to -1 before the two the template text stands for are set. Slots and rows must agree, as
        // the rounding commands change both.
        for (int slot = 0; slot < 6; ++slot)
            SetRoundingRowId(static_cast<RoundingRowSlot>(slot), -1);
        SetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS, 101);
        SetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER, 111);
        // Needs chart and templates complete: this is where the account rows such as "1930 Bank"
        // come into the lists that the tests select from.
        LinkAccountsToTemplateRows(balance);
        LinkAccountsToTemplateRows(income);
        GetStatementContext().m_ShowAllRows = true;
        // The old service is kept so that TearDown can put it back; the registered one is a member
        // of the fixture and must not stay registered after it.
        previousService = SetStatementCheckService(&service);
    }
    void TearDown() override
    {
        // The page goes first, while the service, the chart and the templates it works on still
        // stand.
        page.reset();
        SetStatementCheckService(previousService);
        GetKontoHanterare().Clear();
        StatementUiTest::TearDown();
    }

    // The page as the factory makes it, opened.
    CBrRrMallDlg& Open(bool balanceSheet = true)
    {
        page = std::make_unique<CBrRrMallDlg>();
        page->m_IsBalanceSheet = balanceSheet;
        // Lays down the opening template as the first undo record before the window exists. The
        // tests therefore count from 1: an opened page has 1 record, and one change makes 2.
        page->PushUndoState(false);
        EXPECT_TRUE(page->Create(IDD_BRRR_MALL, frame.Frame()));
        page->MoveWindow(0, 0, 660, 340, TRUE);
        page->ShowWindow(SW_SHOW);
        // Lets the messages of creating, moving and showing the window run, so the list has its
        // rows and layout before a test reads or clicks it.
        PumpGuiEvents();
        return *page;
    }
    // Selects the first row with the name; false when the list shows none.
    bool Select(const char* name)
    {
        // Compares the whole text. A heading goes by its name alone, an account row by number and
        // name, as in "2440 Leverantörsskulder", which keeps it apart from the heading
        // "Leverantörsskulder".
        CBrRrTreeList& list = page->m_List;
        for (int i = 0; i < list.GetCount(); ++i)
            if (CBrRrMallNodeInfo* row = list.GetRow(i); row && row->m_text == name) {
                list.SetCurSel(i);
                return true;
            }
        // Fails the test by itself too, so a caller that ignores the result does not go on
        // unnoticed with the old selection.
        ADD_FAILURE() << "no row " << name;
        return false;
    }
    // Sent, not posted: the command is finished when this returns, and the next line can check its
    // outcome.
    void Command(UINT id) { page->SendMessage(WM_COMMAND, id, 0); }
    // The texts of the boxes shown so far in the whole test, oldest first, so comparing the vector
    // also proves that no further box came up.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const MessageBoxRequest& r : boxes.Shown())
            out.push_back(std::string(r.text));
        return out;
    }
    std::string LastText() const { return std::string(boxes.LastText()); }
    // Reads the global template, not the page, so it shows whether the page's change has reached
    // the template itself. A missing row gives "?", which differs from a row with empty intervals.
    static CString Intervals(uint32_t rowId)
    {
        const CBrRrMallNodeInfo* row = GetBalanceSheetTemplate().FindRow(rowId);
        return row ? row->m_Intervals : CString("?");
    }
    // Gives the first match in list order. The pointer is into the list, so it is fetched anew
    // after a command that relinks the accounts or undoes a change.
    static const CBrRrMallNodeInfo* AccountRow(int account)
    {
        const CBrRrTreeNodePtrList& list = GetBalanceSheetTemplate();
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.RowAt(i)->IsAccountRow() && list.RowAt(i)->AccountNumber() == account)
                return list.RowAt(i);
        return nullptr;
    }
    static bool HasAccountRow(int account) { return AccountRow(account) != nullptr; }
    // The heading a shown account row is placed below; null when the account shows nowhere.
    static const CBrRrMallNodeInfo* HeadingOf(int account)
    {
        const CBrRrMallNodeInfo* row = AccountRow(account);
        return row ? GetBalanceSheetTemplate().ParentRow(row) : nullptr;
    }
    // A press on the named row, a move to the other and the release there, as the user drags.
    void DragRow(const char* from, const char* to)
    {
        CBrRrTreeList& list = page->m_List;
        // Turns a row name into the mouse position at the middle of its height, 60 pixels in. A
        // row from 40 to 56 gives y 48.
        auto at = [&](const char* name) {
            for (int i = 0; i < list.GetCount(); ++i)
                if (CBrRrMallNodeInfo* row = list.GetRow(i); row && row->m_text == name) {
                    RECT rect{};
                    list.GetItemRect(i, &rect);
                    return MAKELPARAM(60u, static_cast<unsigned>((rect.top + rect.bottom) / 2));
                }
            ADD_FAILURE() << "no row " << name;
            // Same type as the return above, which the lambda's deduced return type requires; the
            // failure is already reported.
            return MAKELPARAM(0u, 0u);
        };
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(from));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(to));
        // The target is looked up again, since the move may have changed where the row stands.
        list.SendMessage(WM_LBUTTONUP, 0, at(to));
    }

    // Parent of the page's window. Declared before the page, so it is destroyed after it.
    CTestMDIFrame frame{1000, 700};
    std::unique_ptr<CBrRrMallDlg> page;
    TestCheckService service;
    CStatementCheckService* previousService = nullptr;
};

TEST_F(BrRrMallDlgTest, OpensWithItsTitleButtonsAndTheTemplateAndUndoRightAfterKeepsOneRecord)
{
    // Each case is a whole page opening. The balance kind decides the preview text of the balance
    // sheet, and income form 2 that of the income statement, where it also brings out the settings
    // button; the English switch shows the second preview button.
    struct Case
    {
        bool balanceSheet;
        int balanceKind;
        int incomeForm;
        int english;
        const char* title;
        const char* preview;
        bool abridgedSettings;
    } cases[] = {
        {true, BALANCESHEET_FULL, 0, 0, "Balansräkningsmall", "b_lC_PREVIEWBTN:F&örhandsgranska ...", false},
        {true, BALANCESHEET_ABRIDGED, 0, 1, "Balansräkningsmall",
         "b_lC_PREVIEWBTN:F&örhandsgranska förkortad BR...", false},
        {false, BALANCESHEET_ABRIDGED, 2, 0, "Resultaträkningsmall",
         "b_lC_PREVIEWBTN:F&örhandsgranska förkortad RR...", true},
        {false, BALANCESHEET_FULL, 1, 1, "Resultaträkningsmall", "b_lC_PREVIEWBTN:F&örhandsgranska ...", false},
    };
    int settingsShown = 0;
    // The function holds a reference to the local counter, so it is taken out again before the
    // test ends.
    SetAbridgedIncomeSettingsFunction([&](CWnd*) { ++settingsShown; });
    for (const Case& c : cases) {
        // The settings go in before the page is opened, since titles, button texts and visibility
        // are checked as they stand right after opening.
        CBokfData& data = GetBokfData();
        data.SetBalanceSheetKind(c.balanceKind);
        data.m_IncomeStatementForm.SetValue(c.incomeForm);
        data.SetEnglishSwitch(c.english);
        CBrRrMallDlg& dialog = Open(c.balanceSheet);
        CDialogDriver driver(dialog);
        EXPECT_EQ(dialog.m_strTitle, CString(c.title));
        EXPECT_EQ(driver.Text(IDC_MALL_PREVIEW), CString(c.preview)) << c.title;
        EXPECT_EQ(dialog.GetDlgItem(IDC_MALL_ABRIDGED_SETTINGS)->IsWindowVisible() != 0, c.abridgedSettings);
        EXPECT_EQ(dialog.GetDlgItem(IDC_MALL_PREVIEW_ENGLISH)->IsWindowVisible() != 0, c.english == 1);
        // The list behind the control is compared with the global template of the same statement,
        // which shows that the page picked the right one of the two.
        EXPECT_EQ(dialog.m_List.GetList().GetCount(), c.balanceSheet ? GetBalanceSheetTemplate().GetCount()
                                                                        : GetIncomeStatementTemplate().GetCount());
        EXPECT_GT(dialog.m_List.GetCount(), 0);
        if (c.abridgedSettings) {
            driver.Click(IDC_MALL_ABRIDGED_SETTINGS);
            // Exactly 1 holds because just one of the four cases, income form 2, has the button to
            // click.
            EXPECT_EQ(settingsShown, 1);
        }
        if (c.balanceSheet && c.balanceKind == BALANCESHEET_FULL) {
            EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/mallredigering.png").GetString()));
        }

        const std::string opening = Bytes(dialog.Shown());
        // This is the opening record. Undo with nothing but that record must leave both the record
        // and the template as they are, and must not mark the page as changed.
        ASSERT_EQ(dialog.GetUndoCount(), 1);
        Command(ID_MALL_UNDO);
        EXPECT_EQ(dialog.GetUndoCount(), 1);
        EXPECT_EQ(Bytes(dialog.Shown()), opening);
        EXPECT_FALSE(dialog.m_Changed);
        // Closed before the next case changes the settings, so no open page sees them change.
        page.reset();
    }
    // Without a registered settings dialog the button stays hidden.
    SetAbridgedIncomeSettingsFunction(nullptr);
    GetBokfData().m_IncomeStatementForm.SetValue(2);
    EXPECT_FALSE(Open(false).GetDlgItem(IDC_MALL_ABRIDGED_SETTINGS)->IsWindowVisible());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(BrRrMallDlgTest, TwoChangesAndTwoUndosGiveTheOpeningTemplate)
{
    CBrRrMallDlg& dialog = Open();
    const std::string opening = Bytes(dialog.Shown());
    // A delete and a move, each its own record.
    ASSERT_TRUE(Select("Kundfordringar"));
    // The queue takes the button's place in the box: 1 is "&Ja", 2 "&Nej" and 3 "Avbryt". It is
    // filled before the command that asks.
    boxes.QueueButton(1);
    Command(ID_MALL_DELETE);
    EXPECT_EQ(LastText(), "Ska 'Kundfordringar' tas bort?");
    EXPECT_EQ(dialog.Shown().FindRow(103), nullptr);
    ASSERT_TRUE(Select("Kassa och bank"));
    EXPECT_TRUE(dialog.GetDlgItem(IDC_MALL_MOVE_DOWN)->IsWindowEnabled());
    // With row 103 deleted, the sum 102 is the next row at this level, so a single step down takes
    // row 101 past it.
    Command(IDC_MALL_MOVE_DOWN);
    const CBrRrTreeNodePtrList& moved = dialog.Shown();
    EXPECT_LT(moved.IndexOf(moved.FindRow(102)), moved.IndexOf(moved.FindRow(101))) << "the sum came first";
    // The opening record, the delete and the move.
    EXPECT_EQ(dialog.GetUndoCount(), 3);
    EXPECT_TRUE(dialog.m_Changed);
    EXPECT_EQ(dialog.GetPageState(), kMallStateChanged);

    Command(ID_MALL_UNDO);
    // The move is undone, the delete not yet.
    const CBrRrTreeNodePtrList& back = dialog.Shown();
    EXPECT_GT(back.IndexOf(back.FindRow(102)), back.IndexOf(back.FindRow(101)));
    EXPECT_EQ(back.FindRow(103), nullptr);
    Command(ID_MALL_UNDO);
    // Compared as bytes, so names, intervals, order and rounding marks that the template file
    // holds must all be back, not just the two rows touched.
    EXPECT_EQ(Bytes(dialog.Shown()), opening);
    EXPECT_EQ(dialog.GetUndoCount(), 1);
    // Back at the opening record the page counts as unchanged again, so leaving it needs no check.
    EXPECT_EQ(dialog.GetPageState(), kMallStateUnchanged);
    // The accounts are placed again below their heading.
    EXPECT_TRUE(HasAccountRow(1930));
}

TEST_F(BrRrMallDlgTest, DeletingAnAccountRowTakesItsAccountOutOfTheParentsIntervals)
{
    CBrRrMallDlg& dialog = Open();
    ASSERT_TRUE(HasAccountRow(1930));
    ASSERT_TRUE(Select("1930 Bank"));
    boxes.QueueButton(1);
    Command(ID_MALL_DELETE);
    EXPECT_EQ(LastText(), "Ska '1930 Bank' tas bort?");
    // Taking 1930 out of 1910..1979 splits the range in two around it. Without the split the next
    // linking would put the account back below the heading.
    EXPECT_EQ(Intervals(101), CString("1910..1929,1931..1979"));
    EXPECT_FALSE(HasAccountRow(1930)) << "relinked at once";
    EXPECT_TRUE(HasAccountRow(1910));
    EXPECT_EQ(dialog.GetUndoCount(), 2);

    // A top-level heading with rows below it and a row answered "&Nej" stay.
    struct Case
    {
        const char* row;
        int answer;
        const char* text;
    } cases[] = {
        {"TILLGÅNGAR", 0, "För att radera aktuell rad så måste du först ta bort raderna som ligger under."},
        {"Leverantörsskulder", 2, "Ska 'Leverantörsskulder' och dess underbilagor tas bort?"},
        {"", 2, "Ska aktuell rad tas bort?"},
    };
    for (const Case& c : cases) {
        const int count = dialog.Shown().GetCount();
        if (*c.row) {
            ASSERT_TRUE(Select(c.row));
        } else {
            // The line has no text that Select could find, so it is picked by its id.
            dialog.m_List.SelectNode(dialog.Shown().FindRow(112));
        }
        if (c.answer)
            boxes.QueueButton(c.answer);
        Command(ID_MALL_DELETE);
        EXPECT_EQ(LastText(), c.text);
        EXPECT_EQ(dialog.Shown().GetCount(), count) << c.text;
    }
}

TEST_F(BrRrMallDlgTest, ADropIsAChangeThatRelinksAndKeepsTheDraggedAccountSelected)
{
    CBrRrMallDlg& dialog = Open();
    // The list has moved 1930 to "Kundfordringar" as a drag of its row does.
    CBrRrTreeNodePtrList& list = dialog.Shown();
    // Both intervals are edited by hand because no drag runs here; the message sent below makes
    // the page treat them as a finished drop.
    list.FindRow(101)->m_Intervals = "1910..1929,1931..1979";
    list.FindRow(103)->m_Intervals = "1510..1519,1930";
    ASSERT_TRUE(Select("1930 Bank"));
    dialog.m_List.DropIndex = dialog.m_List.GetCurSel();
    // Moves the selection away from the account, so that finding it selected afterwards proves the
    // page took it from DropIndex and not from the old selection.
    dialog.m_List.SetCurSel(0);
    dialog.SendMessage(kBrRrTreeListDropped, IDC_MALL_LIST, 0);
    dialog.m_List.DropIndex = -1;
    EXPECT_TRUE(dialog.m_Changed);
    EXPECT_EQ(dialog.GetUndoCount(), 2);
    const CBrRrMallNodeInfo* selected = dialog.m_List.GetSelectedRow();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->m_text, CString("1930 Bank"));
    // The drop relinked the accounts: 1930 now lies in the interval of row 103 and shows below it.
    EXPECT_EQ(list.ParentRow(selected), list.FindRow(103)) << "placed below its new heading";
    // Undo gives the template before the drop.
    Command(ID_MALL_UNDO);
    EXPECT_EQ(Intervals(101), CString("1910..1979"));
    // Row and list come by different ways, one from the global template and one from the page.
    // They fit together because the page edits the global template itself and undo refills that
    // same list.
    EXPECT_EQ(list.ParentRow(AccountRow(1930)), list.FindRow(101));
}

TEST_F(BrRrMallDlgTest, InAK2AnnualClosingHeadingsAndSumsStayAndTheMoveButtonsGiveWay)
{
    // Both are set before opening, since the layout with the hidden move buttons is made for an
    // annual closing under K2.
    CBokfData& data = GetBokfData();
    data.SetPeriodType(PERIODTYPE_ANNUAL);
    data.m_Framework = FRAMEWORK_K2;
    CBrRrMallDlg& dialog = Open();
    const std::string opening = Bytes(dialog.Shown());
    // A heading below the top level and a sum. No button is queued, as the refusal is a plain
    // message and not a question.
    for (const char* row : {"Kassa och bank", "SUMMA TILLGÅNGAR"}) {
        ASSERT_TRUE(Select(row));
        Command(ID_MALL_DELETE);
        EXPECT_EQ(LastText(), "Då K2 används är det inte tillåtet att ta bort rubriker och summor.") << row;
    }
    EXPECT_EQ(Bytes(dialog.Shown()), opening);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_MALL_MOVE_DOWN)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_MALL_MOVE_UP)->IsWindowVisible());
    EXPECT_FALSE(dialog.CanMoveSelected());
    // "Urval:" stands where the down button stood, its radios with it.
    CRect down, label, all;
    // A hidden control keeps its rectangle, so the place of the down button can still be measured.
    dialog.GetDlgItem(IDC_MALL_MOVE_DOWN)->GetWindowRect(&down);
    dialog.GetDlgItem(IDC_MALL_SELECTION_LABEL)->GetWindowRect(&label);
    dialog.GetDlgItem(IDC_MALL_SHOW_ALL)->GetWindowRect(&all);
    EXPECT_EQ(label.left, down.left);
    // Leaves two pixels of play: with the label ending at 100, the radio button may start at 99 or
    // further right.
    EXPECT_GT(all.left, label.right - 2);
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot((GetTestProgramFolder() + "/mallredigering-k2.png").GetString()));

    // An interim report under K2 moves only lines, empty rows and page breaks.
    data.SetPeriodType(PERIODTYPE_INTERIM);
    struct Case
    {
        uint32_t rowId;
        bool movable;
    } cases[] = {{101, false}, {102, false}, {112, true}, {100, false}};
    for (const Case& c : cases) {
        dialog.m_List.SelectNode(dialog.Shown().FindRow(c.rowId));
        EXPECT_EQ(dialog.CanMoveSelected(), c.movable) << c.rowId;
    }
}

TEST_F(BrRrMallDlgTest, TheRoundingQuestionsAndTheirAnswers)
{
    CBrRrMallDlg& dialog = Open();
    SetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER, 111);
    // "&Nej" to the current year still asks about the previous year without "även".
    boxes.QueueButton(2);
    boxes.QueueButton(1);
    // One command asks about both years in turn and takes the queued answers in that order.
    Command(ID_MALL_REMOVE_ROUNDING);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Ska balansräkningens avrundningsdifferens tas bort?",
                                                 "Ska avrundningsdifferens för föregående år tas bort?"}));
    // The slot and the row's own mark are checked together, for they hold the same fact in two
    // places: "&Nej" leaves both on row 101, "&Ja" clears both on row 111.
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 101);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER), -1);
    EXPECT_TRUE(dialog.Shown().FindRow(101)->m_RoundCurrent);
    EXPECT_FALSE(dialog.Shown().FindRow(111)->m_RoundPreviousOther || dialog.Shown().FindRow(111)->m_RoundPrevious);
    // Two questions but one record, so one undo takes back the whole command.
    EXPECT_EQ(dialog.GetUndoCount(), 2);

    // Both set again: "&Ja" first gives the wording with "även".
    SetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS, 101);
    boxes.QueueButton(1);
    boxes.QueueButton(1);
    Command(ID_MALL_REMOVE_ROUNDING);
    EXPECT_EQ(Texts().back(), "Ska även avrundningsdifferens för föregående år tas bort?");
    for (int slot : {ROUNDROW_BR_CURRENT_ASSETS, ROUNDROW_BR_CURRENT_OTHER, ROUNDROW_BR_PREVIOUS_ASSETS,
                     ROUNDROW_BR_PREVIOUS_OTHER})
        EXPECT_EQ(GetRoundingRowId(static_cast<RoundingRowSlot>(slot)), -1) << slot;
    EXPECT_FALSE(dialog.Shown().FindRow(101)->m_RoundCurrent);

    // Nothing left to remove asks nothing and records nothing.
    const size_t shown = boxes.Shown().size();
    const int records = dialog.GetUndoCount();
    // No button is queued here; the command has to see for itself that the four balance sheet
    // slots are empty.
    Command(ID_MALL_REMOVE_ROUNDING);
    EXPECT_EQ(boxes.Shown().size(), shown);
    EXPECT_EQ(dialog.GetUndoCount(), records);
}

TEST_F(BrRrMallDlgTest, ThePreviousYearsRoundingGoesOnlyToARowWithAccounts)
{
    CBrRrMallDlg& dialog = Open();
    // This row has the interval 1510..1519 but no account in the chart falls in it. An interval
    // alone is not enough; an account row must stand below the heading.
    ASSERT_TRUE(Select("Kundfordringar"));
    Command(ID_MALL_PLACE_PREVIOUS_ROUNDING);
    EXPECT_EQ(LastText(), "Avrundningsdifferensen kan endast knytas till rader till vilka konton kopplats.");
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS), -1);
    // An account row stands for its heading; the assets side's entry takes it without asking.
    const size_t shown = boxes.Shown().size();
    ASSERT_TRUE(Select("1930 Bank"));
    Command(ID_MALL_PLACE_PREVIOUS_ROUNDING);
    EXPECT_EQ(boxes.Shown().size(), shown);
    // 1930 stands below row 101, so the heading's id goes into the slot, not the account row's.
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS), 101);
    EXPECT_TRUE(dialog.Shown().FindRow(101)->m_RoundPrevious);
    // The other side already holds a row: "&Nej" to the move keeps it.
    ASSERT_TRUE(Select("2440 Leverantörsskulder"));
    // The slot of this side has held row 111 since SetUp, and that is why this placing asks while
    // the one on the assets side did not.
    boxes.QueueButton(2);
    Command(ID_MALL_PLACE_PREVIOUS_ROUNDING);
    EXPECT_EQ(LastText(), "Ska avrundningsdifferensen för föregående år flyttas?");
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER), 111);
}

TEST_F(BrRrMallDlgTest, AccountRowsAreNotTranslated)
{
    GetBokfData().SetEnglishSwitch(1);
    CBrRrMallDlg& dialog = Open();
    ASSERT_TRUE(Select("1910 Kassa"));
    Command(ID_TEMPLATE_TRANSLATE);
    // The whole vector is compared: one message and no dialog text before or after it.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Konton översätts inte."});
    // A line is no text to translate: nothing happens.
    dialog.m_List.SelectNode(dialog.Shown().FindRow(112));
    Command(ID_TEMPLATE_TRANSLATE);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // Neither attempt left a record, so there is nothing for undo to take back.
    EXPECT_EQ(dialog.GetUndoCount(), 1);
}

TEST_F(BrRrMallDlgTest, NewCreatesAHeadingThroughTheRowDialogAndCancelChangesNothing)
{
    CBrRrMallDlg& dialog = Open();
    const std::string opening = Bytes(dialog.Shown());
    struct Case
    {
        // Cancel runs first and must leave the template for the second case untouched; the count
        // goes from 1 to 2 only on the confirmed run.
        bool confirm;
        int records;
    } cases[] = {{false, 1}, {true, 2}};
    for (const Case& c : cases) {
        bool createMode = false;
        // The script works the dialog while the command waits in it, so it has to be queued first.
        // An ASSERT in it leaves the script alone, not the test; createMode starts false and so
        // also shows a script that never got that far.
        QueueModalScript([&](CDialog& d) {
            auto* rowDialog = dynamic_cast<CBrRrSkapaRad*>(&d);
            ASSERT_NE(rowDialog, nullptr);
            createMode = rowDialog->m_CreateMode && rowDialog->m_BalanceSheet;
            CDialogDriver driver(d);
            if (!c.confirm) {
                driver.Click(IDCANCEL);
                return;
            }
            driver.Click(IDC_SKAPARAD_HEADING);
            auto* parents = static_cast<CComboBox*>(d.GetDlgItem(IDC_SKAPARAD_PARENT));
            const int parent = parents->FindStringExact(-1, "TILLGÅNGAR");
            // The parent is looked up by name, and a missing one gives -1, which must not be
            // passed on as a choice.
            ASSERT_GE(parent, 0);
            driver.Choose(IDC_SKAPARAD_PARENT, parent);
            driver.SetText(IDC_SKAPARAD_TEXT, "Övriga fordringar");
            driver.SetText(IDC_SKAPARAD_BASE, "1680..1689");
            driver.Click(IDC_SKAPARAD_OK);
            // A dialog that refuses the input stays open, and the command would then wait in it
            // for good. Cancelling lets the test go on and fail at the record count.
            if (d.IsWindowVisible())
                driver.Click(IDCANCEL);
        });
        Command(ID_MALL_NEW);
        EXPECT_TRUE(createMode) << c.confirm;
        EXPECT_EQ(dialog.GetUndoCount(), c.records) << c.confirm;
        EXPECT_EQ(dialog.m_Changed, c.confirm);
    }
    const CBrRrMallNodeInfo* created = dialog.Shown().FindRowByText("Övriga fordringar");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_kind, BRRR_HEADING);
    EXPECT_EQ(created->m_Intervals, CString("1680..1689"));
    EXPECT_EQ(dialog.Shown().ParentRow(created), dialog.Shown().FindRow(100));
    // A dialog that came up without a script would be counted here, so 0 proves that "new" opened
    // no second one.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    Command(ID_MALL_UNDO);
    EXPECT_EQ(Bytes(dialog.Shown()), opening);
}

TEST_F(BrRrMallDlgTest, LinkingAnAccountRowToAnotherHeadingMovesTheAccountBelowIt)
{
    CBrRrMallDlg& dialog = Open();
    // The cases build on each other. Cancel leaves both intervals, the second cuts 1930 out of the
    // first range and appends it to 1510..1519, and the third appends it to the split range as
    // ",1930" without joining the pieces again.
    struct Case
    {
        const char* target; // null: the dialog is cancelled
        CString cashIntervals;
        CString receivablesIntervals;
        uint32_t heading;
        int records;
    } cases[] = {
        {nullptr, "1910..1979", "1510..1519", 101, 1},
        {"Kundfordringar", "1910..1929,1931..1979", "1510..1519,1930", 103, 2},
        // Linked back: the account joins the first heading again, the second gives it up.
        {"Kassa och bank", "1910..1929,1931..1979,1930", "1510..1519", 101, 3},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Select("1930 Bank"));
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            auto* linkDialog = dynamic_cast<CKontoKopplaRadDlg*>(&d);
            ASSERT_NE(linkDialog, nullptr);
            CDialogDriver driver(d);
            if (!c.target) {
                driver.Click(IDCANCEL);
                return;
            }
            CCheckListBox& rows = linkDialog->Rows();
            const int item = rows.FindStringExact(-1, c.target);
            ASSERT_GE(item, 0) << c.target;
            // Checks are cleared first so that one row remains as the target, and so that the
            // click below turns its box on and not off.
            for (int i = 0; i < rows.GetCount(); ++i)
                if (rows.GetCheck(i))
                    rows.SetCheck(i, 0);
            // Checked as the user checks it: the dialog hears of the change and enables "&OK".
            const int height = rows.GetItemHeight(0);
            // The middle of the row's height, counted from the first visible row. Item 3 with top
            // index 0 and height 16 gives 3 * 16 + 8 = 56.
            const LPARAM at = MAKELPARAM(4u, static_cast<unsigned>((item - rows.GetTopIndex()) * height + height / 2));
            DeliverInput(rows.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            DeliverInput(rows.m_hWnd, WM_LBUTTONUP, 0, at);
            ASSERT_EQ(rows.GetCheck(item), 1) << c.target;
            ASSERT_TRUE(driver.Item(IDC_KOPPLARAD_OK)->IsWindowEnabled());
            driver.Click(IDC_KOPPLARAD_OK);
        });
        Command(ID_TEMPLATE_LINK_ROW);
        EXPECT_TRUE(ran);
        const char* label = c.target ? c.target : "cancelled";
        EXPECT_EQ(Intervals(101), c.cashIntervals) << label;
        EXPECT_EQ(Intervals(103), c.receivablesIntervals) << label;
        // Compared as pointers, which holds because the page shows the global template that
        // HeadingOf reads.
        EXPECT_EQ(HeadingOf(1930), dialog.Shown().FindRow(c.heading)) << label;
        EXPECT_EQ(dialog.GetUndoCount(), c.records) << label;
        const CBrRrMallNodeInfo* selected = dialog.m_List.GetSelectedRow();
        ASSERT_NE(selected, nullptr);
        // Relinking places the account anew, yet the selection must follow it; the next case
        // selects it again all the same.
        EXPECT_EQ(selected->m_text, CString("1930 Bank")) << label;
    }
    EXPECT_EQ(HeadingOf(1910), dialog.Shown().FindRow(101)) << "the other account stays";
    // Takes back the last link alone, so the account returns to the heading it had after the
    // second case, not to its first one.
    Command(ID_MALL_UNDO);
    EXPECT_EQ(HeadingOf(1930), dialog.Shown().FindRow(103));
}

TEST_F(BrRrMallDlgTest, TheRoundingDialogsChoiceIsAChangeThatUndoTakesBack)
{
    CBrRrMallDlg& dialog = Open();
    // The lists offer only rows with accounts below them; the empty item places the difference
    // nowhere.
    struct Case
    {
        bool confirm;
        int currentAssetsRow;
        int records;
    } cases[] = {{false, 101, 1}, {true, -1, 2}};
    for (const Case& c : cases) {
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            ASSERT_NE(dynamic_cast<CAvrDiffMallDlg*>(&d), nullptr);
            CDialogDriver driver(d);
            auto* rows = static_cast<CComboBox*>(d.GetDlgItem(IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW));
            // Row 103 has an interval but no account rows, so the list must not offer it.
            EXPECT_EQ(rows->FindStringExact(-1, "Kundfordringar"), -1) << "no accounts below it";
            if (!c.confirm) {
                driver.Click(IDCANCEL);
                return;
            }
            driver.Choose(IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW, rows->FindStringExact(-1, ""));
            driver.Click(IDC_AVRDIFF_OK);
            // Keeps a refused OK from holding the command in the dialog; the checks after it then
            // report the failure.
            if (d.IsWindowVisible())
                driver.Click(IDCANCEL);
        });
        Command(ID_MALL_ROUNDING);
        EXPECT_TRUE(ran);
        EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), c.currentAssetsRow) << c.confirm;
        // The row's mark must follow the slot: still set after cancel, gone once the difference is
        // placed nowhere.
        EXPECT_EQ(dialog.Shown().FindRow(101)->m_RoundCurrent, !c.confirm);
        EXPECT_EQ(dialog.GetUndoCount(), c.records) << c.confirm;
        EXPECT_EQ(dialog.m_Changed, c.confirm);
    }
    EXPECT_EQ(dialog.GetPageState(), kMallStateChanged);
    Command(ID_MALL_UNDO);
    EXPECT_TRUE(dialog.Shown().FindRow(101)->m_RoundCurrent);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 101) << "the registry follows the rows";
    EXPECT_EQ(dialog.GetUndoCount(), 1);
}

TEST_F(BrRrMallDlgTest, ADragOnTheListIsAChangeOnlyWhereTheClosingMayBeChanged)
{
    CBrRrMallDlg& dialog = Open();
    const std::string opening = Bytes(dialog.Shown());
    CBokfData& data = GetBokfData();
    // Locked: the question comes before the template changes; "&Nej" keeps it, "&Ja" unlocks.
    struct Case
    {
        // The refused drag runs first. As it changes nothing, the second case starts from the same
        // template and its single move makes the second record.
        int locked;
        int answer; // 0: no question
        bool moved;
    } cases[] = {{1, 2, false}, {0, 0, true}};
    for (const Case& c : cases) {
        data.m_ClosingLocked.SetValue(c.locked);
        // Boxes are counted from here, so the unlocked case proves that a drag normally asks
        // nothing.
        const size_t before = boxes.Shown().size();
        if (c.answer)
            boxes.QueueButton(c.answer);
        DragRow("1930 Bank", "Kundfordringar");
        EXPECT_EQ(boxes.Shown().size(), before + (c.answer ? 1u : 0u)) << c.locked;
        if (c.answer) {
            EXPECT_EQ(LastText(), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
        }
        EXPECT_EQ(HeadingOf(1930), dialog.Shown().FindRow(c.moved ? 103 : 101)) << c.locked;
        EXPECT_EQ(Intervals(101), CString(c.moved ? "1910..1929,1931..1979" : "1910..1979")) << c.locked;
        EXPECT_EQ(dialog.m_Changed, c.moved);
        EXPECT_EQ(dialog.GetUndoCount(), c.moved ? 2 : 1);
        // The mouse must be let go after a refused drag as well as after a finished one, or later
        // clicks would still go to the list.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
    }
    const CBrRrMallNodeInfo* selected = dialog.m_List.GetSelectedRow();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->m_text, CString("1930 Bank")) << "the dragged account stays selected";
    Command(ID_MALL_UNDO);
    // One undo is enough, since the drag cuts one interval and extends the other within a single
    // record.
    EXPECT_EQ(Bytes(dialog.Shown()), opening);
    EXPECT_EQ(HeadingOf(1930), dialog.Shown().FindRow(101));

    // "&Ja" unlocks the closing and the drop goes through.
    data.m_ClosingLocked.SetValue(1);
    boxes.QueueButton(1);
    DragRow("1930 Bank", "Kundfordringar");
    // The answer changes the closing's own lock, so it stays open for further changes and is not
    // just let through for this drag.
    EXPECT_EQ(data.m_ClosingLocked.GetValue(), 0);
    EXPECT_EQ(HeadingOf(1930), dialog.Shown().FindRow(103));
}

TEST_F(BrRrMallDlgTest, AnImportOfBothStatementsIsUndoneOnlyForTheShownOne)
{
    CBrRrMallDlg& dialog = Open();
    // Both templates are kept, as one import replaces both while undo is checked for each by
    // itself.
    const std::string balanceBefore = Bytes(GetBalanceSheetTemplate());
    const std::string incomeBefore = Bytes(GetIncomeStatementTemplate());
    WriteFile("both.mal", CombinedFile({"#ARL", "#K3"}, true, true));
    chooser.answer = Path("both.mal").c_str();
    // A click turns a check box over, so it is clicked just when it is off; both boxes are on at
    // OK whatever they were at opening.
    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        if (!d.IsDlgButtonChecked(IDC_BRRRVAL_BALANCE_SHEET))
            driver.Click(IDC_BRRRVAL_BALANCE_SHEET);
        if (!d.IsDlgButtonChecked(IDC_BRRRVAL_INCOME_STATEMENT))
            driver.Click(IDC_BRRRVAL_INCOME_STATEMENT);
        driver.Click(IDC_BRRRVAL_OK);
    });
    Command(ID_MALL_IMPORT_VIEW);
    EXPECT_NE(Bytes(GetBalanceSheetTemplate()), balanceBefore);
    // Taken after the import, since this and not the old state is what the income statement must
    // still hold after the undo.
    const std::string incomeImported = Bytes(GetIncomeStatementTemplate());
    EXPECT_NE(incomeImported, incomeBefore);
    EXPECT_TRUE(dialog.m_Changed);
    Command(ID_MALL_UNDO);
    EXPECT_EQ(Bytes(GetBalanceSheetTemplate()), balanceBefore);
    // The undo records belong to the page and hold the statement it shows. Undo on the balance
    // sheet therefore leaves the imported income statement in place.
    EXPECT_EQ(Bytes(GetIncomeStatementTemplate()), incomeImported);
}

TEST_F(BrRrMallDlgTest, FindingsKeepTheUserOnThePageUnlessTheLeaveCheckIsSkipped)
{
    CBrRrMallDlg& dialog = Open();
    // The first entry, with true, is a caption and becomes no mark on the page; the second becomes
    // one. Its two texts are joined and the tab between the names turns into a space.
    service.findings = {{"Kontroll av mallen", "", true, 0},
                        {"Konto 1930 finns i flera rader: ", "Kassa och bank\tLikvida medel", false, 101}};
    // Unchanged pages leave without checking.
    EXPECT_EQ(dialog.AskLeave(), 0);
    EXPECT_TRUE(service.asked.empty());

    // Set directly, without an edit, because the leave check looks at the state to decide whether
    // it has to run.
    dialog.SetPageState(kMallStateChanged);
    // 2 keeps the user on the page, 0 lets the user go.
    EXPECT_EQ(dialog.AskLeave(), 2);
    ASSERT_EQ(dialog.m_validation.GetCheckCount(), 1);
    const CDlgCheck& check = dialog.m_validation.GetCheck(0);
    EXPECT_EQ(check.controlId, IDC_MALL_LIST);
    EXPECT_EQ(check.text, CString("Konto 1930 finns i flera rader: Kassa och bank Likvida medel"));
    EXPECT_EQ(service.asked, std::vector<bool>{true});
    {
        // The flag holds for this block. Inside it the page may be left although it is changed and
        // the findings still stand; afterwards the flag is off again.
        CSkipTemplateLeaveCheckScope skip;
        EXPECT_EQ(dialog.AskLeave(), 0);
    }
    EXPECT_FALSE(GetStatementContext().m_SkipTemplateLeaveCheck);
    // OK runs the same checks and stays while the check list is not confirmed.
    EXPECT_FALSE(dialog.RunTemplateCheck(false));
    // Both findings went to the list, the caption included, and they went there once: the leave
    // check above marks the page but shows no list.
    EXPECT_EQ(service.listed, 2);
    service.findings.clear();
    EXPECT_EQ(dialog.AskLeave(), 0);
    // The mark from the earlier check has to go even though this run found nothing, or the list
    // would keep showing a solved problem.
    EXPECT_EQ(dialog.m_validation.GetCheckCount(), 0) << "the marks go first";
    // With no findings the check passes, and true as the argument brings the message that all is
    // well.
    EXPECT_TRUE(dialog.RunTemplateCheck(true));
    EXPECT_EQ(LastText(), "Bokslutskontrollen har utförts utan att någon varning, påpekande etc har påträffats.");
}

TEST_F(BrRrMallDlgTest, CancelAfterAChangeAsksWhetherToSave)
{
    CBrRrMallDlg& dialog = Open();
    ASSERT_TRUE(Select("Kundfordringar"));
    boxes.QueueButton(1);
    Command(ID_MALL_DELETE);
    // "Avbryt" stays on the page.
    boxes.QueueButton(3);
    // Called directly, as the page's cancel would do it. With "Avbryt" it must return with the
    // window still standing.
    dialog.OnCancel();
    EXPECT_EQ(LastText(), "Ska de ändringar du gjort sparas?");
    EXPECT_TRUE(dialog.IsWindow());
    // The window's going clears the rows' marks.
    dialog.Shown().FindRow(101)->m_mark = 1;
    page.reset();
    // Read from the global template, since the page is gone and its reference no longer usable.
    // The template outlives the page, so a mark left behind would show up at the next opening.
    EXPECT_EQ(GetBalanceSheetTemplate().FindRow(101)->m_mark, 0);
}

} // namespace
