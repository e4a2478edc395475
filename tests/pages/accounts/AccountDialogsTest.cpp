/*
 * Drives the account windows (the select dialog, the position window) and the registration that
 * hands the account pages to the program, using real windows and scripted answers. The fixture
 * puts a small chart into the global data, installs its own data host, and undoes both afterwards,
 * because the tests share one process-wide state. A modal dialog blocks its caller, so a test
 * queues the script that will operate the dialog first and opens the dialog second. The position
 * window is modeless, so its tests drive it directly and read its fields after changing balances
 * in the chart.
 */
#include "AppTestSupport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "app/StartupRegistry.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/KontoDlg.h"
#include "pages/accounts/KontoSammandlg.h"
#include "pages/accounts/TransDialogView.h"
#include "pages/accounts/KontoSelectDlg.h"
#include "pages/accounts/KontostellningDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include "schedules/framework/ScheduleHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The program's data host as far as these windows see it: the chart's refresh reaches the
// position window.
class CPagesHost : public CDataHost
{
public:
    // Closes the loop the position tests depend on: the chart's totals are invalidated, the data
    // host is told, and the open window is redrawn.
    void RefreshAccountPositionWindow() override { CKontostellningDlg::RefreshChartTotalsPane(); }
};

// Each test starts from five named accounts plus one with number 0 and no name. None of them has a
// balance or a base account unless the test sets one.
class AccountDialogs : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        // The installed host is a member of this fixture, so the previous pointer is kept and put
        // back in TearDown; otherwise the global would point at a destroyed object.
        m_previousHost = SetDataHost(&host);
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ResetAccountPagesContext();
        GetBokfData().Reset();
        ClearModalScripts();
        Add(1910, "Kassa");
        Add(1930, "Företagskonto");
        Add(1940, "Övriga bankkonton");
        // 3010 is added before 2440 on purpose or not, the select list still has 2440 at index 3,
        // ahead of 3010, so the list order does not follow the order of creation.
        Add(3010, "Försäljning varor");
        Add(2440, "Leverantörsskulder");
        Add(0, "");
    }
    void TearDown() override
    {
        // The position window can outlive the test that opened it. It is closed and its pending
        // messages are run while the fixture's data and host are still in place.
        CKontostellningDlg::CloseOpen();
        PumpGuiEvents();
        // Turns a modal dialog that opened without a queued script into a failure, which also
        // covers the tests that expect no dialog at all.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ResetAccountPagesContext();
        GetBokfData().Reset();
        ResetDialogLibrary();
        SetDataHost(m_previousHost);
    }
    // Creates the account or changes the one that already has this number, so a test can call it
    // again to give a fixture account a base account. A base of 0 means none.
    static CKonto* Add(int number, const char* name, int base = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        account->m_BaseAccount = base;
        return account;
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

    CPagesHost host;
    // Answers message boxes from a queue of button numbers, counted from 1, and keeps the text of
    // the last one for the checks.
    CScriptedMessageBoxes boxes;

private:
    CDataHost* m_previousHost = nullptr;
};

// Runs the select dialog modally; the script sees the open dialog.
int RunSelect(CKontoSelectDlg& dialog, std::function<void(CKontoSelectDlg&, CDialogDriver&)> script)
{
    // Capturing by reference works here because the script runs inside DoModal below, before this
    // function returns.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        script(dialog, driver);
        // An ASSERT in the script leaves only the script, and some scripts never close the dialog.
        // Ending it here lets DoModal return in both cases; a dialog that the script has already
        // closed is left alone.
        if (d.GetSafeHwnd())
            d.EndDialog(IDCANCEL);
    });
    return static_cast<int>(dialog.DoModal());
}

// The transfer button serves as the sign that the dialog holds an account it is willing to hand
// over.
bool TransferEnabled(CDialogDriver& driver) { return driver.Item(IDC_KONTOSEL_TRANSFER)->IsWindowEnabled(); }

TEST_F(AccountDialogs, SelectByNumberPrefixAndByName)
{
    // With a null record list the dialog fills itself from the chart.
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr, nullptr);
    RunSelect(dialog, [&](CKontoSelectDlg& dlg, CDialogDriver& driver) {
        // Number 0 is not listed; the lines are in Swedish order.
        ASSERT_EQ(dlg.m_list.GetCount(), 5);
        CString first;
        dlg.m_list.GetText(0, first);
        EXPECT_EQ(first, "1910 Kassa");

        // A prefix selects the first line that starts with it and shows its name, but two digits
        // are not a whole account number, so there is nothing to transfer yet.
        driver.Type(IDC_KONTOSEL_NUMBER, "19");
        EXPECT_EQ(dlg.m_list.GetCurSel(), 0);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "Kassa");
        EXPECT_FALSE(TransferEnabled(driver));
        // Type adds to what the field holds, so \"19\" followed by \"30\" makes 1930, and the next
        // \"01\" makes 193001. SetText replaces the whole text instead.
        driver.Type(IDC_KONTOSEL_NUMBER, "30");
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "Företagskonto");
        EXPECT_TRUE(TransferEnabled(driver));

        // Six digits select the line they begin but leave the name unknown.
        driver.Type(IDC_KONTOSEL_NUMBER, "01");
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NUMBER), "193001");
        // No line begins with 193001, so the earlier selection of 1930 has to be dropped rather
        // than kept.
        EXPECT_EQ(dlg.m_list.GetCurSel(), -1);
        driver.SetText(IDC_KONTOSEL_NUMBER, "");
        driver.SetText(IDC_KONTOSEL_NUMBER, "1930xx");
        EXPECT_EQ(dlg.m_list.GetCurSel(), -1);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "");
        EXPECT_FALSE(TransferEnabled(driver));

        // A name in another case selects the first line that contains it.
        driver.SetText(IDC_KONTOSEL_NAME, "BANK");
        // Index 2 is \"1940 Övriga bankkonton\": the match lies inside the name, not at its start,
        // and ignores case.
        EXPECT_EQ(dlg.m_list.GetCurSel(), 2);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NUMBER), "1940");
        driver.SetText(IDC_KONTOSEL_NAME, "företag");
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NUMBER), "1930");
        // A name without a match must also clear the number, or 1930 from the search before would
        // remain and could be transferred.
        driver.SetText(IDC_KONTOSEL_NAME, "saknas");
        EXPECT_EQ(dlg.m_list.GetCurSel(), -1);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NUMBER), "");

        // Choosing a line splits it into the two fields.
        driver.Choose(IDC_KONTOSEL_LIST, 3);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NUMBER), "2440");
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "Leverantörsskulder");
        ASSERT_TRUE(driver.SaveScreenshot(Shot("account-select.png").c_str()));
        // Transfer closes the dialog and leaves the number, without the name, in m_strChosen.
        driver.Click(IDC_KONTOSEL_TRANSFER);
    });
    EXPECT_EQ(dialog.m_strChosen, "2440");
}

TEST_F(AccountDialogs, SixDigitNumberThatBeginsALineSelectsItWithoutName)
{
    // Here an account with six digits does exist, unlike 193001 in the test above, so the line is
    // found. The name field still stays empty and the transfer stays disabled.
    Add(193012, "Underkonto");
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr, nullptr);
    RunSelect(dialog, [&](CKontoSelectDlg& dlg, CDialogDriver& driver) {
        driver.SetText(IDC_KONTOSEL_NUMBER, "193012");
        CString line;
        ASSERT_GE(dlg.m_list.GetCurSel(), 0);
        dlg.m_list.GetText(dlg.m_list.GetCurSel(), line);
        EXPECT_EQ(line, "193012 Underkonto");
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "");
        EXPECT_FALSE(TransferEnabled(driver));
    });
}

TEST_F(AccountDialogs, LockedClosingNeitherTransfersNorClosesOnDoubleClick)
{
    // The lock has to be set before the dialog opens, as the state of the transfer button is
    // checked straight away.
    GetBokfData().m_ClosingLocked.SetValue(1);
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr, nullptr);
    dialog.m_strPreset = "1930";
    const int result = RunSelect(dialog, [&](CKontoSelectDlg& dlg, CDialogDriver& driver) {
        EXPECT_EQ(dlg.m_list.GetCurSel(), 1);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "Företagskonto");
        EXPECT_FALSE(TransferEnabled(driver));
        // The disabled button cannot be clicked, so the handlers behind Enter and a double click
        // are called directly. Both have to refuse on their own.
        dlg.OnOK();
        dlg.OnCommand(MAKEWPARAM(IDC_KONTOSEL_LIST, LBN_DBLCLK), 0);
        EXPECT_TRUE(dlg.GetSafeHwnd() != nullptr);
    });
    // This result comes from RunSelect, which ends the dialog because the script left it open.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.m_strChosen.IsEmpty());
}

TEST_F(AccountDialogs, CreateRefillsAndSelectsTheNewAccount)
{
    // The dash stands for \"hook not called\", which an empty string could not do, since an empty
    // preset is a possible argument.
    CString presetSeen = "-";
    // Replaces the create dialog: it records the number it was given, adds the account to the
    // chart and returns its number, which the select dialog then looks up.
    GetAccountPagesContext().createAccountDialog = [&](const CString& preset, CWnd*) {
        presetSeen = preset;
        Add(1950, "Sparkonto");
        return 1950;
    };
    // One record against five chart accounts makes the source of the list visible: 1 line before
    // the creation, 5 + 1 = 6 after it.
    std::vector<CKontoListRecord> records = {{3010, "Försäljning varor"}};
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr, &records);
    RunSelect(dialog, [&](CKontoSelectDlg& dlg, CDialogDriver& driver) {
        EXPECT_EQ(dlg.m_list.GetCount(), 1);
        driver.SetText(IDC_KONTOSEL_NUMBER, "1950");
        driver.Click(IDC_KONTOSEL_CREATE);
        // The list is the chart's after a creation, even when it began with the caller's records.
        EXPECT_EQ(dlg.m_list.GetCount(), 6);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "Sparkonto");
        CString line;
        dlg.m_list.GetText(dlg.m_list.GetCurSel(), line);
        EXPECT_EQ(line, "1950 Sparkonto");
    });
    EXPECT_EQ(presetSeen, "1950");

    // A refused lock question creates nothing.
    GetBokfData().m_ReportLocked.SetValue(1);
    presetSeen = "-";
    // Button 2 declines to unlock the annual report, so the create hook must not run and the dash
    // remains.
    boxes.QueueButton(2);
    CKontoSelectDlg locked(IDD_KONTO_SELECT, nullptr, nullptr);
    RunSelect(locked, [&](CKontoSelectDlg&, CDialogDriver& driver) { driver.Click(IDC_KONTOSEL_CREATE); });
    EXPECT_EQ(boxes.LastText(), "Årsredovisningen är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(presetSeen, "-");
}

TEST_F(AccountDialogs, PickerAnswersTheNumberFieldOrCancel)
{
    // The dialog is created inside PickAccountWithDialog, out of reach for RunSelect, so each
    // script must close it by itself.
    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "Kassa");
        driver.Click(IDC_KONTOSEL_TRANSFER);
    });
    CString chosen;
    EXPECT_TRUE(PickAccountWithDialog("1910", chosen));
    EXPECT_EQ(chosen, "1910");
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDCANCEL); });
    EXPECT_FALSE(PickAccountWithDialog("1910", chosen));
}

TEST_F(AccountDialogs, PositionWindowShowsTotalsAndDashesForMissingResultAccounts)
{
    // The fixture's 3010 has no base account; this call gives it one, so that its balance counts
    // in the totals.
    Add(3010, "Försäljning varor", 3010)->m_BookBalance = CNum2(-1500.0);
    Add(4010, "Inköp", 4010)->m_BookBalance = CNum2(500.0);
    CKontostellningDlg* window = CKontostellningDlg::Show(nullptr);
    ASSERT_NE(window, nullptr);
    CDialogDriver driver(*window);
    EXPECT_EQ(driver.Text(IDC_POS_BOOKED), "-");
    EXPECT_EQ(driver.Text(IDC_POS_PREVIOUS), "-");
    const CString before = driver.Text(IDC_POS_UNBOOKED);
    // The unbooked result is the sum with its sign turned: -(-1500 + 500) = 1000. Only the first
    // digit and the last two are compared, which leaves the thousands separator open.
    EXPECT_TRUE(before.Find("1") == 0 && before.Right(2) == "00") << before.GetString();

    // A changed balance reaches the open window with the chart's refresh.
    GetKontoHanterare().FindAccount(4010)->m_BookBalance = CNum2(700.0);
    // Writing to m_BookBalance is a plain assignment. This call is what follows it, after which
    // the window must show -(-1500 + 700) = 800.
    GetKontoHanterare().InvalidateTotals();
    EXPECT_NE(driver.Text(IDC_POS_UNBOOKED), before);
    EXPECT_NE(driver.Text(IDC_POS_UNBOOKED).Find("800"), -1) << driver.Text(IDC_POS_UNBOOKED).GetString();

    // With a result account the booked result is a number.
    Add(8999, "Årets resultat", 8999)->m_BookBalance = CNum2(-200.0);
    GetKontoHanterare().InvalidateTotals();
    EXPECT_NE(driver.Text(IDC_POS_BOOKED), "-");
    ASSERT_TRUE(driver.SaveScreenshot(Shot("account-position.png").c_str()));

    // Opening again keeps the one window; closing forgets it.
    EXPECT_EQ(CKontostellningDlg::Show(nullptr), window);
    driver.Click(IDCANCEL);
    // Lets the messages from the closing run before the window pointer is checked.
    PumpGuiEvents();
    EXPECT_EQ(CKontostellningDlg::GetOpen(), nullptr);
    // The chart may refresh at a time when no position window exists, so the call has to cope with
    // that.
    CKontostellningDlg::RefreshChartTotalsPane();
}

TEST_F(AccountDialogs, BookResultWaitsForTheTransactionBeingEdited)
{
    bool editing = true;
    int booked = 0;
    // Both hooks capture locals by reference, so the test can change the answer between two clicks
    // without opening the window again.
    GetAccountPagesContext().isTransactionBeingEdited = [&] { return editing; };
    GetAccountPagesContext().bookYearResult = [&] { ++booked; };
    CKontostellningDlg* window = CKontostellningDlg::Show(nullptr);
    ASSERT_NE(window, nullptr);
    CDialogDriver driver(*window);
    driver.Click(IDC_POS_BOOK_RESULT);
    // A refused click must only show the message. The booking is not remembered for later: the
    // count is 1, not 2, after the second click.
    EXPECT_EQ(booked, 0);
    EXPECT_EQ(boxes.LastText(),
              "Inmatning eller ändring av en bokslutstransaktion pågår för närvarande i ett annat fönster.\n\n"
              "Avsluta denna transaktion och välj sedan föreslå igen.\n");
    editing = false;
    driver.Click(IDC_POS_BOOK_RESULT);
    EXPECT_EQ(booked, 1);
}

}  // namespace

namespace {

TEST_F(AccountDialogs, TheProgramHostsLeadTheSchedulesToTheAccountDialogs)
{
    // RegisterAccountPageHosts replaces both global hosts, so the current ones are remembered and
    // put back at the end, before TearDown relies on the fixture's data host.
    CScheduleHost* oldSchedules = &GetScheduleHost();
    CDataHost* oldData = &GetDataHost();
    RegisterAccountPageHosts();
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_KONTOSEL_TRANSFER); });
    CString chosen;
    // Goes through the schedule host's interface, the way a schedule asks for an account, and must
    // end in the same select dialog.
    EXPECT_TRUE(GetScheduleHost().PickAccount("1910", chosen));
    EXPECT_EQ(chosen, "1910");
    // The data host keeps what the schedule management's host does: saving attachments that
    // nothing changed succeeds.
    EXPECT_TRUE(GetDataHost().SaveOleAttachments());
    SetScheduleHost(oldSchedules);
    SetDataHost(oldData);
}

TEST_F(AccountDialogs, RegistrationGivesThePagesTheViewTheCommandsAndTheServices)
{
    CStartupRegistry& registry = GetStartupRegistry();
    // The registry is global, so it is emptied first; what is found afterwards can only come from
    // RegisterAccountPages.
    registry.Reset();
    RegisterAccountPages();
    ASSERT_TRUE(registry.FindPageDialog(kChartPageId));
    ASSERT_TRUE(registry.FindPageDialog(kAccountSummaryPageId));
    EXPECT_EQ(registry.GetPageViewClass(kTransViewIndex), RUNTIME_CLASS(CTransDialogView));
    // The registry returns a pointer to a factory, so it is dereferenced and then called. The test
    // owns the dialog it gets, which is never shown.
    std::unique_ptr<CDialog> chart((*registry.FindPageDialog(kChartPageId))());
    EXPECT_TRUE(dynamic_cast<CKontoDlg*>(chart.get()));
    std::unique_ptr<CDialog> summary((*registry.FindPageDialog(kAccountSummaryPageId))());
    EXPECT_TRUE(dynamic_cast<CKontoSammandlg*>(summary.get()));
    // Compares addresses: the pages must get the one shared services object, not another of the
    // same type.
    EXPECT_EQ(registry.GetService<CAccountPageServices>(), &GetAccountPageServices());
    // "V&isa resultat" twice leaves one window.
    const CStartupRegistry::CommandHandler* show = registry.FindCommand(ID_SHOW_POSITION_WINDOW);
    ASSERT_TRUE(show);
    (*show)();
    CKontostellningDlg* first = CKontostellningDlg::GetOpen();
    ASSERT_TRUE(first);
    (*show)();
    EXPECT_EQ(CKontostellningDlg::GetOpen(), first);
    // Without an open closing the account dialogs are not shown.
    ASSERT_TRUE(registry.FindCommand(ID_SELECT_ACCOUNT));
    (*registry.FindCommand(ID_SELECT_ACCOUNT))();
    ASSERT_TRUE(registry.FindCommand(ID_CREATE_ACCOUNT));
    (*registry.FindCommand(ID_CREATE_ACCOUNT))();
    registry.Reset();
}

}  // namespace
