/*
 * Runs the dialog that lists changed accounts from an import and checks what each way of closing
 * it does to the chart. The fixture builds a chart of two accounts, Import adds rows with their
 * change flags, and Show opens the modal dialog on them. Scripts and box answers must therefore be
 * queued before Show, in the order in which the dialogs and boxes come up. Afterwards the tests
 * read the chart, the recorded boxes and the accounts reported to the data host. Further tests
 * draw list rows to find red columns, resize the dialog and check the colour rule without a
 * window.
 */
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gui/DialogTestDriver.h"
#include "sie/ImportSieKonto.h"
#include "sie/UpdateChangedKontoDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sixty characters; a new account keeps the first fifty.
const char* const kLongName = "Försäljning av konsulttjänster inom Sverige, momspliktig 25%";
// The cut falls inside "momspliktig": the first 45 characters end with the blank before it, and
// five letters of the word remain.
const char* const kLongNameCut = "Försäljning av konsulttjänster inom Sverige, momsp";

// Stands in as the data host and keeps the account numbers of the latest recheck. A second call
// replaces the first list, so the tests compare against one complete call.
class CReportRecorder : public CDataHost
{
public:
    void RecheckReportForAccounts(const std::vector<int>& accounts) override { checked = accounts; }
    std::vector<int> checked;
};

// Every field of an account, to compare a chart with the chart it was.
std::string Fields(const CKonto& k)
{
    // The bar between the fields keeps neighbouring numbers apart: codes 1 and 23 would otherwise
    // read the same as 12 and 3. The two yearly balances and the budget go in as plain formatted
    // text, so a difference shows up readably in a failed comparison.
    return std::to_string(k.m_Number) + "|" + k.m_Name.str() + "|" + std::to_string(k.m_BaseAccount) + "|" +
           std::to_string(k.m_FieldCode1) + "|" + std::to_string(k.m_FieldCode2) + "|" +
           k.m_BookBalance.FormatText(NUMFMT_PLAIN).str() + "|" + k.m_Budget.FormatText(NUMFMT_PLAIN).str() + "|" +
           k.m_PrevYearBalance.FormatText(NUMFMT_PLAIN).str() + "|" + k.m_BilagaText.str() + "|" +
           std::to_string(k.m_InStatement) + "|" + std::to_string(k.m_BaseAccountCredit) + "|" +
           std::to_string(k.m_FieldCode1Credit) + "|" + std::to_string(k.m_FieldCode2Credit);
}

// The lines follow the chart's own order, so comparing two snapshots also catches an account that
// was moved, added or removed, not just a changed field.
std::vector<std::string> Chart()
{
    std::vector<std::string> lines;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        lines.push_back(Fields(*chart.GetAccountAt(i)));
    return lines;
}

class ChangeDialog : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // The recorder is a member of the fixture and dies with it. The earlier host is kept here
        // so that TearDown can put it back before that happens.
        m_previousHost = SetDataHost(&host);
        ResetClosing();
    }
    // An empty importer and the chart: a bank account and a result account with balances.
    void ResetClosing()
    {
        // Besides SetUp, the test with several cases calls this before each case. Rows, flags and
        // numbers are emptied together because they are paired by position; one left over would
        // give the next case's rows the wrong flags.
        ResetAccountPagesContext();
        GetBokfData().Reset();
        ClearModalScripts();
        importer.RemoveAllAccounts();
        rows.clear();
        flags_.clear();
        m_numbers.clear();
        // Clearing the recorder keeps an earlier run's accounts from passing for those of the
        // next.
        host.checked.clear();
        // 1930 starts with 1000 and 750 for the previous year. Tests that expect a value to stay
        // compare with these figures, so changing them here changes their expected results.
        AddToChart(1930, "Bank", 1000.0, 750.0);
        AddToChart(4010, "Inköp varor", 300.0, 200.0);
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        SetDataHost(m_previousHost);
        GetBokfData().Reset();
        ResetDialogLibrary();
    }
    static void AddToChart(int number, const char* name, double balance, double prevYear)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = name;
        k->m_BaseAccount = number;
        k->m_BookBalance = CNum2(balance);
        k->m_PrevYearBalance = CNum2(prevYear);
        // Sorting after each account keeps the starting chart in number order, which the snapshots
        // and the checks by position build on.
        GetKontoHanterare().SortAccounts();
    }
    // An imported account as a row of the dialog.
    CImpKonto& Import(int number, const char* name, double balance, double prevYear, int flags)
    {
        auto* a = new CImpKonto;
        a->m_Number = number;
        a->m_Name = name;
        a->m_ClosingBalance = CNum2(balance);
        a->m_PrevYearBalance = CNum2(prevYear);
        a->m_HasPrevYearBalance = true;
        // The importer takes the pointer, and the returned reference is to the same object. A test
        // can thus set more fields after the insert, as long as it does so before Show.
        EXPECT_TRUE(importer.InsertAccount(a));
        m_numbers.push_back(number);
        // Number and flags are appended in step: entry i of one belongs to entry i of the other.
        flags_.push_back(flags);
        return *a;
    }
    // The rows index the importer's list, which is in number order.
    std::vector<int> RowIndices() const
    {
        // The result keeps the order of the Import calls while the values are positions in the
        // sorted list. Importing 1930, 3010, 4010 and then 3020 gives 0, 1, 3, 2. A number missing
        // from the importer would add no index and shift the later rows against their flags.
        std::vector<int> indices;
        for (int number : m_numbers)
            for (int i = 0; i < importer.GetAccountCount(); ++i)
                if (importer.GetAccount(i)->m_Number == number)
                    indices.push_back(i);
        return indices;
    }
    int Show(bool previousYear)
    {
        // The indices are worked out only now, after the last Import, because an account with a
        // lower number inserted later moves those behind it.
        rows = RowIndices();
        return ShowUpdateChangedKontoDlg(importer, rows, flags_, previousYear);
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }
    // Whether a box with the text came up, counting from the given box on.
    bool Shown(const char* text, size_t from = 0) const
    {
        // The recorded boxes pile up over the whole test, so a start index lets a case look at its
        // own boxes alone.
        for (size_t i = from; i < boxes.Shown().size(); ++i)
            if (boxes.Shown()[i].text == text)
                return true;
        return false;
    }

    CScriptedMessageBoxes boxes;
    CReportRecorder host;
    CImportSIEKonto importer;
    std::vector<int> rows;
    std::vector<int> flags_;

private:
    std::vector<int> m_numbers;
    CDataHost* m_previousHost = nullptr;
};

const char* const kReminder =
    "Tänk på att det kan finnas konton som saknar koppling till baskonto.\n\nNär importen är klar, gå in under "
    "Arbeta med - Start - Kopplingstabell och välj Gå till nästa okopplade.";
const char* const kAbortQuestion = "Är du säker på att du vill avbryta inläsningen av kontoplanen?";

TEST_F(ChangeDialog, ApproveAllCutsANewAccountsNameAndGivesAnExistingOneTheWholeName)
{
    Import(1930, kLongName, 1200.0, 0.0, SIECHANGE_NAME | SIECHANGE_BALANCE | SIECHANGE_PREVYEAR);
    // The new account carries a second base account and code for credit, different from the first
    // pair (3002 against 3001, 7411 against 7410), so that a mix-up of the two would show.
    CImpKonto& added = Import(3010, kLongName, -5000.0, -4000.0, SIECHANGE_NEW);
    added.m_BaseAccount = 3001;
    added.m_FieldCode1 = 7410;
    added.m_Budget = CNum2(-6000.0);
    added.m_BaseAccountCredit = 3002;
    added.m_FieldCode1Credit = 7411;
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_CHANGED_APPROVE_ALL); });
    EXPECT_NE(Show(true), IDCANCEL);

    CKontoHanterare& chart = GetKontoHanterare();
    const CKonto* bank = chart.FindAccount(1930);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->m_Name, kLongName);
    EXPECT_EQ(bank->m_BookBalance, CNum2(1200.0));
    // A previous-year balance of zero is shown empty.
    EXPECT_TRUE(bank->m_PrevYearBalance.IsEmpty());
    const CKonto* created = chart.FindAccount(3010);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_Name, kLongNameCut);
    EXPECT_EQ(created->m_BookBalance, CNum2(-5000.0));
    EXPECT_EQ(created->m_PrevYearBalance, CNum2(-4000.0));
    EXPECT_EQ(created->m_Budget, CNum2(-6000.0));
    EXPECT_EQ(created->m_BaseAccount, 3001);
    EXPECT_EQ(created->m_FieldCode1, 7410);
    EXPECT_EQ(created->m_BaseAccountCredit, 3002);
    EXPECT_EQ(created->m_FieldCode1Credit, 7411);
    EXPECT_TRUE(created->m_InStatement);
    // No create dialog was opened, the reminder was shown, and the chart is in order again.
    EXPECT_TRUE(Shown(kReminder));
    // The count is asserted before the accounts are read by position. 3010 was added to a chart
    // that already held 4010, so finding it in the middle shows that the chart was sorted
    // afterwards.
    ASSERT_EQ(chart.GetAccountCount(), 3);
    EXPECT_EQ(chart.GetAccountAt(0)->m_Number, 1930);
    EXPECT_EQ(chart.GetAccountAt(1)->m_Number, 3010);
    EXPECT_EQ(chart.GetAccountAt(2)->m_Number, 4010);
    // The report checks the rows' accounts and the closing is marked changed.
    EXPECT_EQ(host.checked, (std::vector<int>{1930, 3010}));
    EXPECT_TRUE(GetBokfData().IsModified());
}

TEST_F(ChangeDialog, WithoutThePreviousYearItsBalanceStays)
{
    // The row is flagged for the previous year and brings 900, but Show(false) leaves that year
    // out. The balance therefore stays at the 750 set by the fixture, while the current one goes
    // from 1000 to 1200.
    Import(1930, "Bank", 1200.0, 900.0, SIECHANGE_BALANCE | SIECHANGE_PREVYEAR);
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_CHANGED_CHECK); });
    EXPECT_NE(Show(false), IDCANCEL);
    const CKonto* bank = GetKontoHanterare().FindAccount(1930);
    EXPECT_EQ(bank->m_BookBalance, CNum2(1200.0));
    EXPECT_EQ(bank->m_PrevYearBalance, CNum2(750.0));
    // No new account was created: no reminder.
    EXPECT_FALSE(Shown(kReminder));
}

// "&Kontrollera" with the create dialog of the new account cancelled, answered with each of the
// three buttons of the abort question.
TEST_F(ChangeDialog, ACancelledCreateDialogAbortsRetriesOrSkips)
{
    struct Case
    {
        int answer;              // the button of the question
        bool approveOnRetry;     // the second create dialog ends with "&Godkänn alla"
        bool chartAsBefore;
        bool newAccountMade;
    };
    // Button 1 gives back the whole chart, button 2 opens the create dialog once more and ends
    // with the account made, and button 3 leaves out 3010 but still carries out the row after it.
    const Case cases[] = {
        {1, false, true, false},  // "&Ja - avbryt"
        {2, true, false, true},   // "Nej - f&örsök igen"
        {3, false, false, false}, // "Nej - f&ortsätt med nästa"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ResetClosing();
        Import(1930, "Bank och kassa", 1500.0, 800.0, SIECHANGE_NAME | SIECHANGE_BALANCE);
        Import(3010, kLongName, -5000.0, 0.0, SIECHANGE_NEW);
        Import(4010, "Inköp varor", 450.0, 200.0, SIECHANGE_BALANCE);
        // The snapshot is taken after the imports and before the dialog. Importing alone does not
        // touch the chart, so this is the state an abort has to return to.
        const std::vector<std::string> before = Chart();
        // Boxes from earlier cases are still in the list. The first box of this case is at this
        // index, and the search for the reminder starts here too.
        const size_t boxesBefore = boxes.Shown().size();
        QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_CHANGED_CHECK); });
        // The second script meets the create dialog and cancels it, which brings up the abort
        // question. Only the retry case queues a third script, since a script without a dialog
        // would be left over.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            // The create dialog comes with the imported number and name.
            EXPECT_EQ(driver.Text(IDC_SKAPA_NUMBER), "3010");
            EXPECT_TRUE(driver.Item(IDC_SKAPA_APPROVE_ALL)->IsWindowVisible());
            driver.Click(IDCANCEL);
        });
        boxes.QueueButton(c.answer);
        if (c.approveOnRetry)
            QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_SKAPA_APPROVE_ALL); });
        EXPECT_NE(Show(true), IDCANCEL);

        ASSERT_GT(boxes.Shown().size(), boxesBefore);
        EXPECT_EQ(boxes.Shown()[boxesBefore].text, kAbortQuestion);
        // The default is the second button, try again, while Escape gives answer 1, the abort.
        EXPECT_EQ(boxes.Shown()[boxesBefore].defaultButton, 2);
        EXPECT_EQ(boxes.Shown()[boxesBefore].escapeAnswer, 1);
        CKontoHanterare& chart = GetKontoHanterare();
        if (c.chartAsBefore) {
            // 1930 stands before the new account and has a new name and balance. An equal snapshot
            // shows that the abort leaves no trace of that earlier row either.
            EXPECT_EQ(Chart(), before);
        } else {
            EXPECT_EQ(chart.FindAccount(1930)->m_Name, "Bank och kassa");
            // 4010 comes after the cancelled account, so its new balance of 450 proves that the
            // run went on past it.
            EXPECT_EQ(chart.FindAccount(4010)->m_BookBalance, CNum2(450.0));
        }
        const CKonto* added = chart.FindAccount(3010);
        EXPECT_EQ(added != nullptr, c.newAccountMade);
        if (added) {
            EXPECT_EQ(added->m_Name, kLongNameCut);
        }
        // The reminder follows only a run that ended in "&Godkänn alla".
        EXPECT_EQ(Shown(kReminder, boxesBefore), c.approveOnRetry);
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    }
}

// A base chart that knows the sales account 3010.
class CSalesBaseChart : public CMappingStore
{
public:
    // The number is filled in for any input, but the return value says whether the account exists.
    // Only 3010 is accepted, the number the test types as base account.
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        entry.number = number;
        return number == 3010;
    }
};

TEST_F(ChangeDialog, TheCreateDialogsNumberAndNameAreKept)
{
    GetBokfData().SetMappingTable(std::make_unique<CSalesBaseChart>());
    Import(3010, kLongName, -5000.0, -4000.0, SIECHANGE_NEW);
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_CHANGED_CHECK); });
    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        // The field shows all sixty characters; the cut to fifty seen in the other tests is not
        // applied to the text the dialog presents.
        EXPECT_EQ(driver.Text(IDC_SKAPA_NAME), kLongName);
        // The user's number replaces the imported one, so the account is made as 3011 and 3010
        // must not appear in the chart.
        driver.SetText(IDC_SKAPA_NUMBER, "3011");
        driver.SetText(IDC_SKAPA_NAME, "Konsulttjänster");
        driver.SetText(IDC_SKAPA_BASE, "3010");
        driver.Click(IDC_SKAPA_OK);
    });
    EXPECT_NE(Show(true), IDCANCEL);
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_EQ(chart.FindAccount(3010), nullptr);
    const CKonto* typed = chart.FindAccount(3011);
    ASSERT_NE(typed, nullptr);
    // The name the user confirmed stays; the balances are the imported ones.
    EXPECT_EQ(typed->m_Name, "Konsulttjänster");
    EXPECT_EQ(typed->m_BaseAccount, 3010);
    EXPECT_EQ(typed->m_BookBalance, CNum2(-5000.0));
    EXPECT_EQ(typed->m_PrevYearBalance, CNum2(-4000.0));
    // The recheck names both the row's imported number 3010 and the number 3011 it was created
    // under.
    EXPECT_EQ(host.checked, (std::vector<int>{3010, 3011}));
    EXPECT_FALSE(Shown(kReminder));
}

// Draws one row of the dialog's list into a picture of the list's width and tells which
// columns hold red pixels.
std::vector<bool> RedColumns(CUpdateChangedKontoDlg& dialog, int row)
{
    CRect client;
    dialog.List.GetClientRect(&client);
    const int height = 20;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(client.Width(), height);
    CBitmap* old = dc.SelectObject(&bitmap);
    // The structure is filled as Windows would for an owner-drawn list box, asking for the entire
    // item. Calling DrawItem directly gives the pixels of one row without depending on what is
    // painted on the screen.
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTBOX;
    d.CtlID = IDC_CHANGED_LIST;
    d.itemID = static_cast<UINT>(row);
    d.itemAction = ODA_DRAWENTIRE;
    d.hwndItem = dialog.List.m_hWnd;
    d.hDC = dc.GetSafeHdc();
    d.rcItem = RECT{0, 0, client.Width(), height};
    dialog.List.DrawItem(&d);
    // The columns' bands: up to the name's header, up to the old balance's header, the old
    // balance's header, up to the new balance's right edge.
    auto headerRect = [&](int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        dialog.List.ScreenToClient(&r);
        return r;
    };
    // Five bounds make four bands: band c runs from bounds[c] up to, but not including, bounds[c +
    // 1]. The scan clips them to the bitmap's width.
    const int bounds[] = {0, headerRect(IDC_CHANGED_NAME_HEADER).left, headerRect(IDC_CHANGED_OLD_HEADER).left,
                          headerRect(IDC_CHANGED_OLD_HEADER).right, headerRect(IDC_CHANGED_NEW_HEADER).right};
    std::vector<bool> red(4, false);
    for (int c = 0; c < 4; ++c)
        for (int x = std::max(bounds[c], 0); x < std::min(bounds[c + 1], client.Width()); ++x)
            for (int y = 0; y < height; ++y) {
                const COLORREF p = dc.GetPixel(x, y);
                // The limits leave some room around pure red for blended glyph edges, while black
                // text and the light grey background stay outside. One such pixel is enough to
                // mark the band.
                if (GetRValue(p) > 200 && GetGValue(p) < 80 && GetBValue(p) < 80)
                    red[static_cast<size_t>(c)] = true;
            }
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    dc.SelectObject(old);
    return red;
}

TEST_F(ChangeDialog, RowsShowTheNewAccountAndTheChangedColumnsInRed)
{
    // A balance above a million with a fraction makes the row text show two group separators and
    // two decimals: 1234567.5 becomes 1 234 567,50.
    GetKontoHanterare().FindAccount(1930)->m_BookBalance = CNum2(1234567.5);
    Import(1930, "Bank", 1250000.0, 750.0, SIECHANGE_BALANCE);
    Import(3010, "Försäljning tjänster", -5000.0, 0.0, SIECHANGE_NEW);
    Import(4010, "Inköp av varor", 300.0, 150.0, SIECHANGE_NAME | SIECHANGE_PREVYEAR);
    // A long name beside a wide amount: the name stops short of the amount.
    Import(3020, kLongName, -12345678.9, 0.0, SIECHANGE_NEW);
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CUpdateChangedKontoDlg&>(d);
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(title, "Saldo/kontoförändringar");
        EXPECT_EQ(dialog.List.GetCount(), 4);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CHANGED_PRINT)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CHANGED_PRINT)->IsWindowEnabled());

        int flags = -1;
        // Fields are split by tabs and digit groups by the no-break space 0xA0. The literal is
        // broken after each \xA0 because a hex escape would otherwise swallow the digits that
        // follow.
        EXPECT_EQ(dialog.GetRowText(0, flags), "1930\tBank\t1\xA0" "234\xA0" "567,50\t1\xA0" "250\xA0" "000,00");
        EXPECT_EQ(flags, SIECHANGE_BALANCE);
        EXPECT_EQ(dialog.GetRowText(1, flags), "3010\tFörsäljning tjänster\tNytt Konto\t-5\xA0" "000,00");
        EXPECT_EQ(flags, SIECHANGE_NEW);
        // Four rows have indices 0 to 3, so 4 is just past the end. Flags still holds the
        // new-account value from row 1, and the 0 checked next shows that it is overwritten.
        EXPECT_EQ(dialog.GetRowText(4, flags), "");
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(dialog.GetRowText(-1, flags), "");

        // Which columns are red, as drawn.
        EXPECT_EQ(RedColumns(dialog, 0), (std::vector<bool>{false, false, true, false}));
        EXPECT_EQ(RedColumns(dialog, 1), (std::vector<bool>{true, true, true, false}));
        // A changed name and a changed previous-year balance redden the second and fourth bands;
        // the unchanged number and old balance stay normal.
        EXPECT_EQ(RedColumns(dialog, 2), (std::vector<bool>{false, true, false, true}));
        EXPECT_EQ(RedColumns(dialog, 3), (std::vector<bool>{true, true, true, false}));

        ASSERT_TRUE(CDialogDriver(d).SaveScreenshot(Shot("sie-balance-changes.png").c_str()));
        CDialogDriver(d).Click(IDCANCEL);
    });
    const std::vector<std::string> before = Chart();
    // Cancelling the list must leave every field as it was, although the rows held a new account
    // and changes to both existing ones.
    EXPECT_EQ(Show(true), IDCANCEL);
    EXPECT_EQ(Chart(), before);
}

TEST_F(ChangeDialog, GrowingTheDialogStretchesTheListAndMovesTheRightHandControls)
{
    Import(1930, "Bank", 1200.0, 750.0, SIECHANGE_BALANCE);
    QueueModalScript([](CDialog& d) {
        // Positions are taken relative to the dialog's client area, so they change only when a
        // control moves inside the dialog.
        auto place = [&](int id) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            d.ScreenToClient(&r);
            return r;
        };
        // The order ties three lists together: before, expected and this one share the index, and
        // index 4 must remain the list box because the wait below reads before[4].
        const int ids[] = {IDC_CHANGED_NUMBER_HEADER, IDC_CHANGED_NAME_HEADER, IDC_CHANGED_OLD_HEADER,
                           IDC_CHANGED_NEW_HEADER,    IDC_CHANGED_LIST,        IDC_CHANGED_CHECK,
                           IDC_CHANGED_APPROVE_ALL,   IDCANCEL,                IDC_CHANGED_HELP};
        std::vector<CRect> before;
        for (int id : ids)
            before.push_back(place(id));
        CRect window;
        d.GetWindowRect(&window);
        constexpr int kWider = 120, kTaller = 60;
        d.MoveWindow(window.left, window.top, window.Width() + kWider, window.Height() + kTaller, TRUE);
        // The wait goes on until the list is 120 wider, so the positions are not compared before
        // the new layout has taken effect.
        EXPECT_TRUE(WaitForGui([&] { return place(IDC_CHANGED_LIST).Width() == before[4].Width() + kWider; }))
            << "the list never took the new width";
        // Moved right (and, for the help button, down) or stretched, by the table.
        struct Expect
        {
            int dx, dy, dw, dh;
        };
        // Each entry holds the change in left, top, width and height. The list grows by 120 and 60
        // in place, and the help button alone moves both right and down.
        const Expect expected[] = {{0, 0, 0, 0},           {0, 0, 0, 0},           {kWider, 0, 0, 0},
                                   {kWider, 0, 0, 0},      {0, 0, kWider, kTaller}, {kWider, 0, 0, 0},
                                   {kWider, 0, 0, 0},      {kWider, 0, 0, 0},       {kWider, kTaller, 0, 0}};
        for (size_t i = 0; i < std::size(ids); ++i) {
            const CRect now = place(ids[i]);
            EXPECT_EQ(now.left - before[i].left, expected[i].dx) << ids[i];
            EXPECT_EQ(now.top - before[i].top, expected[i].dy) << ids[i];
            EXPECT_EQ(now.Width() - before[i].Width(), expected[i].dw) << ids[i];
            EXPECT_EQ(now.Height() - before[i].Height(), expected[i].dh) << ids[i];
        }
        CDialogDriver(d).Click(IDCANCEL);
    });
    EXPECT_EQ(Show(true), IDCANCEL);
}

TEST(ChangeColour, TheFlagsMarkTheirColumns)
{
    const COLORREF normal = RGB(0, 0, 0);
    struct Case
    {
        int flags;
        bool red[4];
    };
    // A new account marks the first three columns, and combined flags add up: with the previous
    // year as well, all four are red. A budget change marks none, as no column shows it.
    const Case cases[] = {
        {SIECHANGE_NEW, {true, true, true, false}},
        {SIECHANGE_NAME, {false, true, false, false}},
        {SIECHANGE_BALANCE, {false, false, true, false}},
        {SIECHANGE_PREVYEAR, {false, false, false, true}},
        {SIECHANGE_BUDGET, {false, false, false, false}},
        {SIECHANGE_NEW | SIECHANGE_PREVYEAR, {true, true, true, true}},
        {0, {false, false, false, false}},
    };
    for (const Case& c : cases)
        for (int column = 0; column < 5; ++column) {
            // Column 4 lies beyond the array of four, so the range is tested before the lookup. It
            // must keep the normal colour whatever the flags are.
            const bool red = column < 4 && c.red[column];
            EXPECT_EQ(CUpdateChangedListBox::SetChangeTextColour(column, c.flags, normal),
                      red ? kChangedTextColour : normal)
                << "flags " << c.flags << " column " << column;
        }
}

} // namespace
