/*
 * Opens the account mapping dialog modally and acts on it from a callback that runs inside its
 * modal loop, then checks the grid rows, message texts, chart and printouts. A fixture fills an
 * in-memory chart, replaces process-wide hooks such as the clock, data host and server
 * registration, and puts them back afterwards. Edits in the dialog go to its own grid rows; the
 * chart changes when the dialog saves, which is why many tests look at both. Answers to message
 * boxes and scripts for nested dialogs are queued before the click that needs them, because that
 * click does not return until the nested dialog has closed.
 */
#include "../../platform/os/TempHome.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "pages/mapping/KopplingsGridData.h"
#include "mapping/KopplingsTabell.h"
#include "pages/accounts/KontoSelectDlg.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "pages/mapping/KopplingPrintDlg.h"
#include "platform/gdi/TestDC.h"
#include "print/KopplingPr.h"
#include "print/MetaHandleStorage.h"
#include "print/PrintHandler.h"
#include "print/SRUPr.h"
#include "system/Folder.h"
#include "system/CompanyFile.h"
#include "system/Path.h"
#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "pages/mapping/MappingTableDialog.h"
#include "pages/mapping/KopplingDlg.h"
#include "mapping/server/LocalMappingServer.h"
#include "platform/com/Com.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "platform/os/Clock.h"
#include "system/MessageBox.h"
#include "mapping/fieldcodes/FieldCodeTables.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/controls/grids/GridDialogCombo.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PArea.h"
#include "ui/dialogs/PText.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The mapping dialog over the program's mapping server and its shipped EU-BAS chart, with the
// closing model in memory and scripted message boxes.

namespace {

// The length is passed explicitly, so the copy does not depend on where the first zero byte stands
// and compares byte for byte with the Swedish literals below.
std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }
// Grid cells show the account number followed by its name; atoi stops at the first character that
// is not a digit, so "1001 Första okopplade" gives 1001. A text without leading digits gives 0.
int LeadingDigitsOf(const CString& s) { return std::atoi(s.GetString()); }

// What the dialog learns about the company and the write permission comes from here. The fields
// are public and read at each call, so a test can change them while the dialog is open, as the
// test of the locked closing does with writable.
class CWritableHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return writable; }
    // The field-code drop-down test depends on this form: it expects the INK2R table for it.
    // Another value here needs another expected table there.
    int GetCompanyFormCode() const override { return 1; }
    CString GetOrgNumberText() const override { return orgNumber; }
    CString GetReportCompanyName() const override { return companyName; }
    bool writable = true;
    CString orgNumber;
    CString companyName;
};

// Gives each test an empty chart with the base chart loaded and fixed dates. Nearly everything it
// sets is global, so whatever SetUp replaces needs its counterpart in TearDown, or it leaks into
// the tests that run next.
class MappingDialog : public TempHomeTest
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the suite. The assertion returns from this function on failure, so the
        // grid's window class is registered only when the GUI has started.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterGridKitClass();
    }

    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // The model and library are emptied before anything is filled in as well as in TearDown,
        // so leftovers from a test outside this fixture do not count as accounts or scripts here.
        ResetClosingModel();
        ResetMappingLibrary();
        ClearModalScripts();
        m_previousHost = SetDataHost(&host);
        // Time stands still at 14 March 2013. The shared-copy tests set the mapping date to the
        // same day and expect 2013-03-14 in the messages, so the three have to be changed
        // together.
        SetClockForTesting([] {
            LocalTime t;
            t.year = 2013, t.month = 3, t.day = 14, t.hour = 10;
            return t;
        });
        // The folder is set before the server is registered and before the table is created, so
        // neither step can meet the server with another data folder.
        SetMappingServerDataFolderForTesting(ARDENO_MAPPING_DATA);
        RegisterMappingServer();
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_ChartType = 2;
        // The dialog builds its title from these two dates, and they also serve as the period of
        // the copies that the shared-copy test saves. The guide test deliberately uses another
        // period.
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        // The closing data takes ownership of the table. Store() casts it back to this concrete
        // type, so a table of another class here would break every helper that looks up base
        // accounts.
        data.SetMappingTable(std::make_unique<CKopplingsTabell>(false));
    }

    void TearDown() override
    {
        // A modal dialog that opened without a queued script makes the test fail here. It is an
        // EXPECT and not an ASSERT, because the lines after it must run even then to restore the
        // global state.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        // The table is dropped first, while the server is still registered and its data folder
        // still set; the steps after it undo SetUp roughly backwards.
        GetBokfData().SetMappingTable(nullptr);
        ReplaceComRegistrationForTesting(CLSID_MappingServer, nullptr);
        ResetComRegistrationsForTesting();
        SetMappingServerDataFolderForTesting(CString());
        SetClockForTesting(nullptr);
        // The host is a member of this fixture and is about to be destroyed, so the global pointer
        // must go back to the earlier host before that.
        SetDataHost(m_previousHost);
        ResetClosingModel();
        ResetMappingLibrary();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Valid between SetUp and TearDown only: the result of the cast is dereferenced unchecked, and
    // outside that span there is no table to cast.
    static CKopplingsTabell& Store() { return *dynamic_cast<CKopplingsTabell*>(GetBokfData().GetMappingTable()); }

    // An account of the base chart as the closing's own, mapped to itself with its codes.
    static CKonto& AddMapped(int number, double balance)
    {
        // The number must exist in the base chart. If it does not, the expectation reports the
        // number, but the function carries on with an empty name, since a function returning a
        // reference cannot use ASSERT.
        CKopplingsKontoInfo base;
        EXPECT_TRUE(Store().FindBaseAccount(number, &base)) << number;
        CKonto& account = *GetKontoHanterare().GetOrCreateAccount(number);
        account.m_Name = base.m_Name;
        // Pointing the account at its own number and copying the base chart's codes makes it
        // neither unmapped nor deviating, so a dialog over such accounts has nothing to ask about.
        account.m_BaseAccount = number;
        Store().GetBaseAccountSru(number, &account.m_FieldCode1, &account.m_FieldCode2);
        // A zero leaves the balance field as it was instead of storing 0.0. The tests tell used
        // accounts from unused ones by whether the field is empty, not by its amount.
        if (balance != 0.0)
            account.m_BookBalance = CNum2(balance);
        return account;
    }

    static CKonto& AddUnmapped(int number, const char* name, double balance)
    {
        // The account is appended to the chart without sorting. Callers run SortAccounts once
        // after their last addition, since the expected row positions assume number order.
        CKonto& account = *GetKontoHanterare().GetOrCreateAccount(number);
        account.m_Name = name;
        // Base account 0 is the mark of an account that is not mapped. No field codes are set
        // either.
        account.m_BaseAccount = 0;
        if (balance != 0.0)
            account.m_BookBalance = CNum2(balance);
        return account;
    }

    // The first count base accounts from 1000 on, with a balance on every second.
    static std::vector<int> MappedChart(int count)
    {
        std::vector<int> numbers;
        CKopplingsKontoInfo entry;
        // Walks the base chart until count numbers are found or the chart ends, so the result can
        // be shorter than asked for; tests that need the exact size assert it. Numbers below 1000,
        // nameless entries and a number equal to the one just taken are passed over. The last
        // check compares neighbours only, so it relies on repeated entries standing together.
        for (int i = 0; Store().GetBaseAccountAt(i, &entry) && static_cast<int>(numbers.size()) < count; ++i)
            if (entry.m_Number >= 1000 && !entry.m_Name.IsEmpty() &&
                (numbers.empty() || numbers.back() != entry.m_Number)) {
                numbers.push_back(entry.m_Number);
                // The number is already in the list when the size is read: the first account sees
                // size 1 and gets 100.0, the second sees 2 and gets nothing. Indexes 0, 2, 4 and
                // so on are therefore the used accounts, and MappedChart(30) gives 15 of them.
                // Many row numbers in the tests are worked out from this.
                AddMapped(entry.m_Number, numbers.size() % 2 ? 100.0 : 0.0);
            }
        GetKontoHanterare().SortAccounts();
        return numbers;
    }

    // Runs the dialog modally; the script sees it open. closes: the script ends it itself.
    static int Run(CKopplingDlg& dialog, std::function<void(CDialogDriver&)> script, bool closes = false)
    {
        // The dialog and the script are captured by reference, which holds because the callback
        // runs during the DoModal call below, before this function returns.
        QueueModalScript([&, closes](CDialog& d) {
            // The proposals wait for the window to show: they are asked before the script acts.
            PumpGuiEvents();
            CDialogDriver driver(d);
            script(driver);
            // Without this the modal loop would go on waiting after a script that only looks. The
            // handle is checked first because the script may have closed the dialog already. An
            // ASSERT that fails in the script leaves just the script, so control still gets here.
            if (d.GetSafeHwnd() && !closes)
                d.EndDialog(IDCANCEL);
        });
        // Gives the code the dialog ended with: IDCANCEL when it was ended above, or the dialog's
        // own result when the script closed it, such as IDOK after a save.
        return static_cast<int>(dialog.DoModal());
    }

    // A control that does not exist gives false instead of a null access.
    static bool Visible(CDialogDriver& driver, int id)
    {
        CWnd* item = driver.Item(id);
        return item && item->IsWindowVisible();
    }
    // Whether a status area is expanded (its text shows) rather than collapsed.
    static bool Expanded(CDialogDriver& driver, int id)
    {
        // Unlike the visibility and enabled checks, a missing control or one of another class
        // fails the test here, with its id in the output, and then counts as collapsed.
        auto* area = dynamic_cast<CPArea*>(driver.Item(id));
        EXPECT_NE(area, nullptr) << id;
        return area && area->IsExpanded();
    }
    static bool Enabled(CDialogDriver& driver, int id)
    {
        // An absent control also gives false, so a test that expects a disabled button learns
        // nothing about whether the button is there.
        CWnd* item = driver.Item(id);
        return item && item->IsWindowEnabled();
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

    // Collected in chart order, so comparing two results shows a changed base account as well as
    // an account that was added, removed or moved.
    static std::vector<int> BaseAccounts()
    {
        std::vector<int> bases;
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < chart.GetAccountCount(); ++i)
            bases.push_back(chart.GetAccountAt(i)->m_BaseAccount);
        return bases;
    }

    CWritableHost host;
    // Answers are used up in the order they were queued, and the number is the button's position
    // in the box: for the save question 1 is "Ja", 2 "Nej" and 3 "Avbryt", while an OK/Avbryt box
    // has "Avbryt" as 2. Shown() grows through the whole test, which is why some tests note its
    // size before a click and count from there.
    CScriptedMessageBoxes boxes;

private:
    // Filled in SetUp and handed back in TearDown; null is an ordinary value when no host was set
    // before.
    CDataHost* m_previousHost = nullptr;
};

TEST_F(MappingDialog, AFullyMappedChartShowsTheTitleAndTheMappedArea)
{
    const std::vector<int> numbers = MappedChart(30);
    // The index used next and the row count of 15 both need the full 30 accounts, so a shorter
    // base chart stops the test here.
    ASSERT_EQ(numbers.size(), 30u);
    // Every second account has a balance: the third is in the used rows.
    CKopplingDlg dialog(nullptr, false, numbers[2]);
    Run(dialog, [&](CDialogDriver& driver) {
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(Text(title), "Kopplingstabell: 2012-01-01-2012-12-31 (BAS2013)");
        EXPECT_EQ(Text(driver.Text(IDC_KOPPLING_FIELD_CODES)), "Fält-kode&r ...");
        EXPECT_TRUE(Expanded(driver, IDC_KOPPLING_MAPPED_AREA));
        EXPECT_FALSE(Expanded(driver, IDC_KOPPLING_UNMAPPED_AREA));
        EXPECT_FALSE(Enabled(driver, IDC_KOPPLING_NEXT_UNMAPPED));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_KOPPLING_USED), BST_CHECKED);
        // Only the accounts with a balance, the cursor on the chosen one's base account.
        EXPECT_EQ(dialog.GridData().GetRowCount(), 15);
        // Starts at -1 so that a call that left the values untouched could not pass for a cell.
        int row = -1, col = -1;
        ASSERT_TRUE(dialog.GridData().GetCurrentCell(row, col));
        CString text;
        // rfind with position 0 tests for a prefix. The space after the number matters: without it
        // 1010 would also match a longer number that begins with the same digits.
        EXPECT_EQ(Text(dialog.GridData().GetCellText(text, row, 0)).rfind(std::to_string(numbers[2]) + " ", 0), 0u);
        // Column 2 holds the base account, the cell that is edited in this dialog, and the later
        // StoreCellText calls use the same column.
        EXPECT_EQ(col, 2);
        EXPECT_TRUE(driver.SaveScreenshot(Shot("kopplingstabell.png").c_str()));
    });
    // With each account mapped there is nothing to propose, so opening the dialog must not raise
    // any question.
    EXPECT_TRUE(boxes.Shown().empty()) << Text(boxes.LastText());
}

TEST_F(MappingDialog, ClearedBaseAccountsAreProposedOnceAndYesFillsThem)
{
    MappedChart(12);
    CKontoHanterare& chart = GetKontoHanterare();
    std::vector<CKonto> before;
    for (int i = 0; i < 3; ++i) {
        CKonto& account = *chart.GetAccountAt(i);
        // Copied by value before the fields are cleared; the copies are the expected outcome of
        // the proposals, since each account was mapped to itself.
        before.push_back(account);
        account.m_BaseAccount = 0;
        account.m_FieldCode1 = account.m_FieldCode2 = 0;
    }
    // Queued before the dialog exists, because the question is raised while Run pumps events,
    // before the script gets control.
    boxes.QueueButton(1);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Text(boxes.Shown()[0].text),
                  "Ska koppling till baskontoplanen föreslås för de konton som ännu inte är kopplade?");
        EXPECT_TRUE(dialog.IsMappingChanged());
        for (size_t i = 0; i < before.size(); ++i) {
            // GetRows() holds the accounts outside the current view too. Index 1 is an account
            // without balance that the used view hides, yet its proposal is checked here as well.
            const CKontoplanKontoInfo& row = dialog.GridData().GetRows()[i];
            EXPECT_EQ(row.m_BaseAccount, before[i].m_BaseAccount) << row.m_Account;
            EXPECT_EQ(row.m_FieldCode1, before[i].m_FieldCode1) << row.m_Account;
        }
        // A second round of events would bring the question up again if it were tied to something
        // that repeats, such as showing the window.
        PumpGuiEvents();
        EXPECT_EQ(boxes.Shown().size(), 1u) << "asked once";
        // The chart waits for the save; cancelling with "Nej" keeps it as it was.
        EXPECT_EQ(chart.GetAccountAt(0)->m_BaseAccount, 0);
        boxes.QueueButton(2);
        // The accepted proposals count as a change, so cancelling raises the save question. That
        // is the second of the two boxes counted after the dialog has closed.
        driver.Click(IDCANCEL);
    }, true);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(chart.GetAccountAt(0)->m_BaseAccount, 0);
}

TEST_F(MappingDialog, TheStatusListsTenAndTheSaveQuestionTwentyUnmappedAccounts)
{
    // The used unmapped accounts are 7990 to 8014, more than both list limits. Account 8990 has no
    // balance and belongs in the second list, and 500 is there to be left out.
    MappedChart(6);
    for (int i = 0; i < 25; ++i)
        AddUnmapped(7990 + i, "Okopplat konto", 10.0);
    AddUnmapped(500, "Under tusen", 10.0);
    AddUnmapped(8990, "Utan saldo", 0.0);
    GetKontoHanterare().SortAccounts();
    // Proposals, if any are found, are declined.
    boxes.QueueButton(2);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(
        dialog,
        [&](CDialogDriver& driver) {
            EXPECT_TRUE(Expanded(driver, IDC_KOPPLING_UNMAPPED_AREA));
            EXPECT_FALSE(Expanded(driver, IDC_KOPPLING_MAPPED_AREA));
            // Builds both expected lists in one pass, with no comma after the last number of
            // either: i = 9 ends the short list at 7999 and i = 19 ends the long one at 8009.
            std::string first10, first20;
            for (int i = 0; i < 20; ++i) {
                const std::string n = std::to_string(7990 + i) + (i + 1 < 20 ? ", " : "");
                if (i < 10)
                    first10 += i + 1 < 10 ? n : std::to_string(7990 + i);
                first20 += n;
            }
            CPText* statusText = CPText::FromItem(&dialog, IDC_KOPPLING_STATUS);
            ASSERT_NE(statusText, nullptr);
            const std::string status = Text(statusText->GetText());
            EXPECT_NE(status.find("Använda konton som är okopplade är: " + first10 + " ... m. fl.\r\n"),
                      std::string::npos)
                << status;
            EXPECT_NE(status.find("Ej använda konton som är okopplade är: 8990"), std::string::npos) << status;
            // A plain substring search is enough, because none of the other numbers in this chart
            // contains the digits 500.
            EXPECT_EQ(status.find("500"), std::string::npos) << "accounts below 1000 never count";
            EXPECT_TRUE(driver.SaveScreenshot(Shot("kopplingstabell-okopplade.png").c_str()));

            // Called directly instead of saving, so the text can be compared whole without a box.
            // The second list has a single account and therefore no "m. fl." after it.
            const std::string question = Text(dialog.BuildUnmappedMessage());
            EXPECT_EQ(question, "Följande konton har saldo, men är inte kopplade till något baskonto:\n\n" + first20 +
                                    " ... m. fl.\n\nFöljande konton utan saldo är inte kopplade till något "
                                    "baskonto:\n\n8990\n\nFortsätt ändå?");
        },
        false);
}

TEST_F(MappingDialog, NextUnmappedFollowsTheViewAndWrapsToTheFirst)
{
    // The first dialog separates two things: the status area reports each unmapped account, while
    // the button looks only at the accounts in the current view.
    MappedChart(8);
    AddUnmapped(8990, "Utan saldo", 0.0);
    GetKontoHanterare().SortAccounts();
    // Declines the proposal for account 8990, which would otherwise be able to gain a base account
    // and leave nothing unmapped to test.
    boxes.QueueButton(2);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        // Used accounts only: the one without balance gives nothing to go to.
        EXPECT_TRUE(Expanded(driver, IDC_KOPPLING_UNMAPPED_AREA));
        EXPECT_FALSE(Enabled(driver, IDC_KOPPLING_NEXT_UNMAPPED));
        driver.Click(IDC_KOPPLING_ALL);
        EXPECT_TRUE(Enabled(driver, IDC_KOPPLING_NEXT_UNMAPPED));
    });

    // Two unmapped accounts with a balance around the mapped ones.
    AddUnmapped(1001, "Första okopplade", 5.0);
    // Together with 1001, which the base chart does not have, this gives one unmapped account near
    // the top and one at the end. Account 8990 between them has no balance, so the used view skips
    // it.
    AddUnmapped(8991, "Sista okopplade", 5.0);
    GetKontoHanterare().SortAccounts();
    boxes.QueueButton(2);
    CKopplingDlg second(nullptr, false, -1);
    Run(second, [&](CDialogDriver& driver) {
        ASSERT_TRUE(Enabled(driver, IDC_KOPPLING_NEXT_UNMAPPED));
        // Reads the account from the first cell of the current row and checks at the same time
        // that the button put the cursor in the base account column.
        auto currentAccount = [&] {
            int row = -1, col = -1;
            CString text;
            second.GridData().GetCurrentCell(row, col);
            EXPECT_EQ(col, 2);
            return LeadingDigitsOf(second.GridData().GetCellText(text, row, 0));
        };
        // Account 1000 is the only one that could stand before 1001 here, so 1001 is on or above
        // view row 1. Searching on from that row finds 8991 first, and only the second click has
        // to wrap.
        second.GridData().MoveCurrentCell(1, 0);
        driver.Click(IDC_KOPPLING_NEXT_UNMAPPED);
        EXPECT_EQ(currentAccount(), 8991);
        driver.Click(IDC_KOPPLING_NEXT_UNMAPPED);
        EXPECT_EQ(currentAccount(), 1001) << "wraps to the first";
    });
}

TEST_F(MappingDialog, CancelQuestionNoLeavesTheChartAndAvbrytRestoresTheSnapshot)
{
    MappedChart(6);
    // Taken before the dialog opens, so it equals the snapshot that the dialog should restore
    // from.
    const std::vector<int> before = BaseAccounts();
    CKopplingDlg dialog(nullptr, false, -1);
    Run(
        dialog,
        [&](CDialogDriver& driver) {
            // An edit in the grid is needed for the save question to appear at all. It stays in
            // the dialog's rows, which is why the chart still equals the earlier list at the end.
            ASSERT_TRUE(dialog.GridData().StoreCellText(0, 2, std::to_string(before[1]).c_str()));
            // The chart changes behind the dialog; "Avbryt" puts the snapshot back and stays.
            GetKontoHanterare().GetAccountAt(2)->m_BaseAccount = 0;
            boxes.QueueButton(3);
            driver.Click(IDCANCEL);
            // Asserted, since the steps after it click in the dialog and need its window.
            ASSERT_TRUE(dialog.GetSafeHwnd());
            EXPECT_EQ(Text(boxes.LastText()), "Ska gjorda ändringar sparas?");
            // Shows that the account cleared behind the dialog's back has its base account again,
            // although the dialog itself did not make that change.
            EXPECT_EQ(BaseAccounts(), before);
            // "Nej" closes without applying.
            boxes.QueueButton(2);
            driver.Click(IDCANCEL);
        },
        true);
    EXPECT_EQ(BaseAccounts(), before);
    // One question for each cancel click; opening the dialog on a mapped chart added none.
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(MappingDialog, ALockedClosingAsksBeforeAChangeAndAWriteProtectedOneRefuses)
{
    MappedChart(6);
    // Set before the dialog is opened, because the check for proposals happens while it opens.
    GetBokfData().m_ClosingLocked.SetValue(1);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver&) {
        EXPECT_TRUE(boxes.Shown().empty()) << "no proposals for a locked closing";
        boxes.QueueButton(2);
        // The answer 2 declines the unlocking, so the store reports failure and the row keeps its
        // value. The grid data runs the lock question itself, which means the rule holds for calls
        // that do not come from typing in a cell.
        EXPECT_FALSE(dialog.GridData().StoreCellText(0, 2, "1930"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Text(boxes.LastText()), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
        EXPECT_FALSE(dialog.IsMappingChanged());
        // Changed while the dialog is open: the permission is asked for at each edit and not kept
        // from the start. The closing is still locked here.
        host.writable = false;
        EXPECT_FALSE(dialog.GridData().StoreCellText(0, 2, "1930"));
        EXPECT_FALSE(dialog.IsMappingChanged());
    });
}

TEST_F(MappingDialog, AFailedApplyShowsTheMessageAndLeavesTheSnapshot)
{
    const std::vector<int> numbers = MappedChart(8);
    // A number between two accounts of the chart that none of them has.
    size_t gap = 0;
    // Steps forward while the next number follows directly. With 1000, 1001 and 1005 the walk
    // stops at index 1, since 1002 is below 1005, and the free number is 1002. Running to the end
    // means there is no gap, which the assertion after it catches.
    while (gap + 1 < numbers.size() && numbers[gap] + 1 >= numbers[gap + 1])
        ++gap;
    ASSERT_LT(gap + 1, numbers.size());
    const int created = numbers[gap] + 1;
    const std::vector<int> before = BaseAccounts();
    CKopplingDlg dialog(nullptr, false, -1);
    Run(
        dialog,
        [&](CDialogDriver& driver) {
            // The first account is edited and a new one follows in the grid ...
            ASSERT_TRUE(dialog.GridData().StoreCellText(0, 2, std::to_string(numbers[gap + 1]).c_str()));
            std::vector<CKontoplanKontoInfo>& rows = dialog.GridData().GetRows();
            // Copied out of the vector before the insertion, which may move the elements. The new
            // row goes right after its lower neighbour, so the rows stay in number order.
            CKontoplanKontoInfo row = rows[gap];
            row.m_Account = created;
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(gap) + 1, row);
            // ... while the chart gets that account behind the dialog's back.
            GetKontoHanterare().GetOrCreateAccount(created)->m_Name = "Bakom ryggen";
            // Closes the error message that the save will show.
            boxes.QueueButton(1);
            driver.Click(IDC_KOPPLING_SAVE);
            ASSERT_TRUE(dialog.GetSafeHwnd()) << "the dialog stays open";
            EXPECT_EQ(Text(boxes.LastText()), "Kunde inte spara kopplingstabellen.");
            // The edit to the first account comes before the new row, so it could have reached the
            // chart before the conflict. Equal lists show that such a partial result is taken
            // back.
            EXPECT_EQ(BaseAccounts(), before) << "nothing written stays";
            // Restoring the snapshot also removes the account that was added behind the dialog,
            // because the snapshot was taken before it existed.
            EXPECT_EQ(GetKontoHanterare().FindAccount(created), nullptr);
            // The rows still hold their edits after the failed save, so cancelling asks again, and
            // 2 leaves without saving.
            boxes.QueueButton(2);
            driver.Click(IDCANCEL);
        },
        true);
    EXPECT_EQ(BaseAccounts(), before);
}

TEST_F(MappingDialog, SaveAppliesTheGridAndWritesTheSharedCopy)
{
    const std::vector<int> numbers = MappedChart(6);
    CKopplingDlg dialog(nullptr, false, -1);
    const int result = Run(
        dialog,
        [&](CDialogDriver& driver) {
            ASSERT_TRUE(dialog.GridData().StoreCellText(0, 2, std::to_string(numbers[2]).c_str()));
            driver.Click(IDC_KOPPLING_SAVE);
        },
        true);
    // A save that succeeds closes the dialog by itself, so the script does not end it.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(GetKontoHanterare().FindAccount(numbers[0])->m_BaseAccount, numbers[2]);
    // This second object exists only to work out the file name, so the test follows the naming
    // rule instead of repeating it.
    CKopplingsGridData names;
    names.m_OwnCompanyData = false;
    // The location hangs on XDG_DATA_HOME, which must be set in the environment while the test
    // runs.
    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/QELM/QELMData/Ardeno/" +
                             Text(names.GetSharedCopyFileName());
    EXPECT_TRUE(std::ifstream(path).good()) << path;
    EXPECT_TRUE(boxes.Shown().empty()) << Text(boxes.LastText());
}

TEST_F(MappingDialog, ARebuiltViewWithoutTheCurrentAccountPutsTheCursorOnTheFirstRow)
{
    // Of these ten accounts, indexes 0, 2, 4, 6 and 8 have a balance; the cursor positions below
    // are counted from that.
    const std::vector<int> numbers = MappedChart(10);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        driver.Click(IDC_KOPPLING_ALL);
        // An account without balance (every second one) is current, then only used rows show.
        ASSERT_TRUE(dialog.GridData().MoveCurrentCell(1, 3));
        driver.Click(IDC_KOPPLING_USED);
        int row = -1, col = -1;
        ASSERT_TRUE(dialog.GridData().GetCurrentCell(row, col));
        // The current account is gone from the view, so the row falls back to the first, while the
        // column chosen before the switch is kept.
        EXPECT_EQ(row, 0);
        EXPECT_EQ(col, 3);
        // An account that stays in the view keeps the cursor.
        ASSERT_TRUE(dialog.GridData().MoveCurrentCell(2, 2));
        // The text of the first cell identifies the account across the switch, since its row
        // number will differ between the two views.
        CString kept;
        dialog.GridData().GetCellText(kept, 2, 0);
        driver.Click(IDC_KOPPLING_ALL);
        ASSERT_TRUE(dialog.GridData().GetCurrentCell(row, col));
        CString now;
        EXPECT_EQ(Text(dialog.GridData().GetCellText(now, row, 0)), Text(kept));
        // View row 2 among the used accounts is index 4 in the chart (0, 2, 4), and with the
        // unused ones shown again it stands on row 4.
        EXPECT_EQ(row, 4);
    });
}

TEST_F(MappingDialog, DeviatingFieldCodesAreListedAndCorrectedFromTheBaseChart)
{
    const std::vector<int> numbers = MappedChart(30);
    CKontoHanterare& chart = GetKontoHanterare();
    // 25 accounts with a balance carry a wrong code, then one without balance; an account of
    // class 9 and one below 1000 are never checked.
    std::vector<int> deviating;
    // Picks the 15 accounts with a balance among the 30 and gives them a wrong second code. They
    // come before the 8000 numbers, so the list is in ascending order, as the dialog will report
    // it.
    for (int number : numbers)
        if (chart.FindAccount(number)->m_BookBalance.IsEmpty() == false && deviating.size() < 15) {
            chart.FindAccount(number)->m_FieldCode2 = 1234;
            deviating.push_back(number);
        }
    for (int i = 0; i < 10; ++i) {
        CKonto& account = *chart.GetOrCreateAccount(8000 + i);
        account.m_Name = "Extra";
        // These ten borrow the first account's base account, so their right codes are known: the
        // ones the base chart has for that number. With the 15 above they make 25, enough to pass
        // the limit of 20.
        account.m_BaseAccount = numbers[0];
        account.m_FieldCode1 = 4321;
        account.m_BookBalance = CNum2(1.0);
        deviating.push_back(8000 + i);
    }
    // Deviates too, but has no balance. It shows first that the search ends before reaching it,
    // and later that the correction covers it all the same.
    CKonto& quiet = *chart.GetOrCreateAccount(8500);
    quiet.m_Name = "Utan saldo";
    quiet.m_BaseAccount = numbers[0];
    quiet.m_FieldCode1 = 4321;
    CKonto& unknown = *chart.GetOrCreateAccount(8600);
    unknown.m_Name = "Okänt baskonto";
    unknown.m_BaseAccount = 1001;
    CKopplingsKontoInfo none;
    // The case needs a base account that the chart really lacks, so that is checked instead of
    // assumed.
    ASSERT_FALSE(Store().FindBaseAccount(1001, &none));
    unknown.m_BookBalance = CNum2(2.0);
    // Carries the same wrong code as the 8000 accounts. It must stay out of the lists and keep its
    // code when the others are corrected.
    chart.GetOrCreateAccount(9100)->m_BaseAccount = numbers[0];
    chart.FindAccount(9100)->m_FieldCode1 = 4321;
    chart.SortAccounts();
    ASSERT_EQ(deviating.size(), 25u);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        CString withBalance, withoutBalance;
        // False means that deviating accounts were found; the two strings receive those with and
        // those without a balance.
        EXPECT_FALSE(dialog.FindDeviatingFieldCodes(withBalance, withoutBalance));
        std::string expected;
        for (size_t i = 0; i < 20; ++i)
            expected += (i ? ", " : "") + std::to_string(deviating[i]);
        EXPECT_EQ(Text(withBalance), expected + " ... m. fl.");
        EXPECT_EQ(Text(withoutBalance), "") << "the search stopped at the 21st";

        // "&Ja" to the correction: every known base account's codes, one warning.
        const size_t shown = boxes.Shown().size();
        EXPECT_TRUE(Enabled(driver, IDC_KOPPLING_FIELD_CODES));
        // The first answer accepts the correction and the second closes the warning about account
        // 8600, which has no codes to fetch.
        boxes.QueueButton(1);
        boxes.QueueButton(1);
        driver.Click(IDC_KOPPLING_FIELD_CODES);
        ASSERT_EQ(boxes.Shown().size(), shown + 2) << Text(boxes.LastText());
        const std::string question = Text(boxes.Shown()[shown].text);
        EXPECT_EQ(question.rfind("Följande konton har saldo, men har fältkoder som avviker från baskontoplanen:\n\n", 0), 0u);
        EXPECT_NE(question.find("Vill du att kopplingstabellen ska uppdateras med baskontoplanens fältkoder?"),
                  std::string::npos);
        EXPECT_EQ(Text(boxes.Shown()[shown + 1].text),
                  "Varning: Ett eller flera konton (t ex 8600) saknar korrekt koppling till baskontoplanen och har "
                  "därför inte tilldelats någon SRU-kod.");
        EXPECT_TRUE(dialog.IsMappingChanged());
        int code1 = 0, code2 = 0;
        Store().GetBaseAccountSru(numbers[0], &code1, &code2);
        // The 8000 accounts and 8500 must now have the codes of the first base account. The rows
        // are checked, not the chart, since nothing has been saved.
        for (const CKontoplanKontoInfo& row : dialog.GridData().GetRows()) {
            if (row.m_Account == 9100) {
                EXPECT_EQ(row.m_FieldCode1, 4321) << "class 9 is left alone";
                continue;
            }
            if (row.m_Account >= 8000 && row.m_Account <= 8500) {
                EXPECT_EQ(row.m_FieldCode1, code1) << row.m_Account;
                EXPECT_EQ(row.m_FieldCode2, code2) << row.m_Account;
            }
        }
        EXPECT_TRUE(dialog.FindDeviatingFieldCodes(withBalance, withoutBalance) == false)
            << "the unknown base account still deviates";
        // The one account left is the one whose base account is unknown: the correction cannot
        // help it, so it is still reported.
        EXPECT_EQ(Text(withBalance), "8600");
        boxes.QueueButton(2);
    });
}

TEST_F(MappingDialog, DeletingRemovesBothRowsOfAnAccountAndRefusesOneWithABudget)
{
    const std::vector<int> numbers = MappedChart(6);
    CKontoHanterare& chart = GetKontoHanterare();
    // A pair without balance, and an account with a budget only.
    CKonto& pair = *chart.FindAccount(numbers[1]);
    // A credit base account turns this account into two rows in the grid, so six accounts take up
    // seven rows.
    pair.m_BaseAccountCredit = numbers[3];
    CKonto& budget = *chart.FindAccount(numbers[5]);
    // This account had no balance from the start; emptying the field keeps the case a pure budget
    // one even if the pattern of balances is changed.
    budget.m_BookBalance.SetEmpty();
    budget.m_Budget = CNum2(10.0);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(
        dialog,
        [&](CDialogDriver& driver) {
            // With the unused accounts shown, view rows and indexes in GetRows() are the same,
            // which the positions 2 and 4 below rely on.
            driver.Click(IDC_KOPPLING_ALL);
            ASSERT_EQ(dialog.GridData().GetRowCount(), 7);
            // The credit row of the pair is view row 2.
            ASSERT_EQ(dialog.GridData().GetRows()[2].m_IsCreditRow, 1);
            // The cursor is put on the credit row on purpose: deleting from there must take the
            // main row too.
            ASSERT_TRUE(dialog.GridData().MoveCurrentCell(2, 2));
            boxes.QueueButton(1);
            driver.Click(IDC_KOPPLING_DELETE);
            ASSERT_FALSE(boxes.Shown().empty());
            // The question begins with the number of the account, so a deletion aimed at the
            // neighbouring row would be seen here.
            EXPECT_EQ(Text(boxes.LastText()).rfind("Ska '" + std::to_string(numbers[1]) + " ", 0), 0u);
            std::vector<int> left;
            for (const CKontoplanKontoInfo& row : dialog.GridData().GetRows())
                left.push_back(row.m_Account);
            EXPECT_EQ(left, (std::vector<int>{numbers[0], numbers[2], numbers[3], numbers[4], numbers[5]}));
            EXPECT_EQ(dialog.GridData().GetRowCount(), 5);
            EXPECT_NE(chart.FindAccount(numbers[1]), nullptr) << "the chart waits for the save";

            // The budget keeps the last account.
            ASSERT_TRUE(dialog.GridData().MoveCurrentCell(4, 2));
            // Refused with a plain message and no question, so no answer is queued. The text
            // speaks of a balance although this account only has a budget.
            driver.Click(IDC_KOPPLING_DELETE);
            EXPECT_EQ(Text(boxes.LastText()), "Det går inte att ta bort ett konto med saldo.");
            EXPECT_EQ(dialog.GridData().GetRows().size(), 5u);
            // The earlier deletion counts as a change, and 2 drops it, so the account is still in
            // the chart afterwards.
            boxes.QueueButton(2);
            driver.Click(IDCANCEL);
        },
        true);
    EXPECT_NE(chart.FindAccount(numbers[1]), nullptr);
}

TEST_F(MappingDialog, FindMovesToTheAccountAndLeavesTheCursorForOneOutsideTheView)
{
    const std::vector<int> numbers = MappedChart(10);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver&) {
        auto find = [&](int number) {
            // Queued before the command is sent, since SendMessage does not return until the
            // account selection has closed. The number is captured by value because the callback
            // runs later than this line.
            QueueModalScript([number](CDialog& select) {
                CDialogDriver driver(select);
                driver.SetText(IDC_KONTOSEL_NUMBER, std::to_string(number).c_str());
                driver.Click(IDC_KONTOSEL_TRANSFER);
            });
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RECORD_FIND, 0), 0);
        };
        auto current = [&] {
            int row = -1, col = -1;
            dialog.GridData().GetCurrentCell(row, col);
            return std::make_pair(row, col);
        };
        // Used rows: numbers 0, 2, 4, ... with a balance.
        find(numbers[4]);
        // Index 4 is the third account with a balance, so it is on view row 2; the search puts the
        // cursor in the first column.
        EXPECT_EQ(current(), std::make_pair(2, 0));
        // Index 3 has no balance and is missing from this view, so the cursor has nowhere to go
        // and stays on the earlier find.
        find(numbers[3]);
        EXPECT_EQ(current(), std::make_pair(2, 0)) << "an account outside the view leaves the cursor";
    });
}

TEST_F(MappingDialog, TheFieldCodeCellOpensTheCompanyFormsTable)
{
    // Kept as a local for the whole test, so that it outlives the dialog whose grid cell uses the
    // control.
    CRegisterDialogCombo comboClass;
    const std::vector<int> numbers = MappedChart(10);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        CPGrid& grid = dialog.Grid();
        // The cell control is reached through real focus and activation, with events pumped
        // between the steps, because the grid handles part of this through its message queue.
        grid.SetFocus();
        PumpGuiEvents();
        ASSERT_TRUE(grid.SetCurrentCell(2, 4, GX_SCROLLINVIEW | GX_UPDATENOW | GX_ACTIVE));
        PumpGuiEvents();
        // The control of the current cell is available only after the cell has been made active
        // above; column 4 holds the first field code.
        auto* field = dynamic_cast<CGridDialogCombo*>(grid.GetCurrentCellControl());
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->edit, nullptr);
        field->edit->SetFocus();
        PumpGuiEvents();
        // The key goes to the inner edit window, where a user's key press would land, and arrow
        // down opens the list.
        DeliverInput(field->edit->m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
        DeliverInput(field->edit->m_hWnd, WM_KEYUP, VK_DOWN, 1);
        PumpGuiEvents();
        auto* open = dynamic_cast<CPComboDialog*>(GetOpenDropDown());
        ASSERT_NE(open, nullptr);
        ASSERT_NE(open->GetList(), nullptr);
        // Company form 1's first field code: the INK2R table, its blank entry included.
        int entries = 0;
        // Counts up to the entry with code -1, which ends the table and is not itself shown. The
        // blank entry has another code and is included.
        for (const CFieldCodeTableEntry* e = FieldCodeTable(EFieldCodeTable::INK2R); e->code != -1; ++e)
            ++entries;
        EXPECT_EQ(open->GetList()->GetCount(), entries);
        EXPECT_TRUE(driver.SaveScreenAreaShot(Shot("kopplingstabell-faltkod.png").c_str()));
        // The list is a window of its own, so it is closed before Run ends the dialog beneath it.
        CPDialogCombo::CloseOpenDropDown();
        PumpGuiEvents();
    });
}


// The account dialog filled in as a user would and confirmed; a by-sign account gets its
// credit base account too. refused: OK leaves the dialog open, and it is cancelled.
void FillAccountDialog(CDialog& d, const char* number, const char* name, const char* base, const char* creditBase,
                       bool refused = false)
{
    // A null number leaves the number field alone, which is what changing an existing account
    // needs. A credit base account means by sign, and null means a single row.
    CDialogDriver driver(d);
    if (number)
        driver.SetText(IDC_SKAPA_NUMBER, number);
    driver.SetText(IDC_SKAPA_NAME, name);
    driver.SetText(IDC_SKAPA_BASE, base);
    const bool bySign = d.IsDlgButtonChecked(IDC_SKAPA_BY_SIGN) == BST_CHECKED;
    // The click toggles, so it is made only when the box differs from what is wanted. When a pair
    // is changed into a single row the box starts ticked and creditBase is null, so one click
    // clears it; for a pair that stays a pair there is no click.
    if ((creditBase != nullptr) != bySign)
        driver.Click(IDC_SKAPA_BY_SIGN);
    if (creditBase)
        driver.SetText(IDC_SKAPA_CREDIT_BASE, creditBase);
    driver.Click(IDC_SKAPA_OK);
    // After a refusal the dialog is still open and would keep its modal loop running, so it is
    // cancelled here.
    if (refused)
        d.EndDialog(IDCANCEL);
}

std::vector<int> RowAccounts(CKopplingDlg& dialog, std::vector<int>* credit = nullptr)
{
    std::vector<int> accounts;
    // An account with a credit row appears twice in the result. The flags go into a parallel
    // vector that is appended to and not cleared, so a caller that uses it again must empty it
    // first.
    for (const CKontoplanKontoInfo& row : dialog.GridData().GetRows()) {
        accounts.push_back(row.m_Account);
        if (credit)
            credit->push_back(row.m_IsCreditRow);
    }
    return accounts;
}

TEST_F(MappingDialog, NewAccountsGoInNumberOrderAndATakenNumberAddsNothing)
{
    const std::vector<int> numbers = MappedChart(6);
    // A free number between two accounts, of the same class as its neighbours.
    size_t gap = 0;
    // Looks for the first place where the numbers do not follow each other directly; the new
    // account goes between those two, and they serve as its debit and credit base accounts.
    while (gap + 1 < numbers.size() && numbers[gap] + 1 >= numbers[gap + 1])
        ++gap;
    ASSERT_LT(gap + 1, numbers.size());
    const int created = numbers[gap] + 1;
    const std::string base = std::to_string(numbers[gap]);
    const std::string creditBase = std::to_string(numbers[gap + 1]);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        // The account made below has no balance and would not be seen in the used view. Here row
        // index and view row also agree, which the cursor check needs.
        driver.Click(IDC_KOPPLING_ALL);
        const std::vector<int> before = RowAccounts(dialog);
        // A number that has a row: the account dialog refuses it and nothing is added.
        QueueModalScript([&](CDialog& d) {
            // Uses a number that already has a row; the last argument says that OK is expected to
            // leave the dialog open.
            FillAccountDialog(d, std::to_string(numbers[2]).c_str(), "Dubblett", base.c_str(), nullptr, true);
        });
        driver.Click(IDC_KOPPLING_NEW);
        EXPECT_EQ(RowAccounts(dialog), before);
        EXPECT_FALSE(dialog.IsMappingChanged());
        EXPECT_FALSE(boxes.Shown().empty()) << "the taken number is warned of";

        // By sign: a pair after the lower neighbour, with the values of the dialog.
        QueueModalScript([&](CDialog& d) {
            FillAccountDialog(d, std::to_string(created).c_str(), "Nytt konto", base.c_str(), creditBase.c_str());
        });
        driver.Click(IDC_KOPPLING_NEW);
        std::vector<int> credit;
        std::vector<int> expected = before;
        // The number is inserted twice because the pair takes two rows. For 1000, 1001 and 1005
        // with gap 1 the expected order is 1000, 1001, 1002, 1002, 1005.
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(gap) + 1, {created, created});
        EXPECT_EQ(RowAccounts(dialog, &credit), expected);
        ASSERT_EQ(credit[gap + 2], 1);
        // This reference is not used after the next change command, since inserting or removing
        // rows can move the elements; a new one is taken there.
        const CKontoplanKontoInfo& row = dialog.GridData().GetRows()[gap + 1];
        EXPECT_EQ(row.m_HasCreditRow, 1);
        EXPECT_EQ(row.m_BaseAccount, numbers[gap]);
        EXPECT_EQ(row.m_CreditBaseAccount, numbers[gap + 1]);
        EXPECT_EQ(Text(row.m_Name), "Nytt konto");
        // A new account has no balance and so starts as unused.
        EXPECT_EQ(row.m_Used, 0);
        EXPECT_TRUE(dialog.IsMappingChanged());
        EXPECT_EQ(GetKontoHanterare().FindAccount(created), nullptr) << "the chart waits for the save";
        // The cursor is on the new account's first column.
        int viewRow = -1, col = -1;
        ASSERT_TRUE(dialog.GridData().GetCurrentCell(viewRow, col));
        EXPECT_EQ(viewRow, static_cast<int>(gap) + 1);
        EXPECT_EQ(col, 0);

        // Changed into a single row: the credit row goes, the used flag stays.
        dialog.GridData().GetRows()[gap + 1].m_Used = 1;
        // The number is null because the account keeps it. The used flag was set by hand just
        // before, so that a row rebuilt from the account dialog's values alone would show up as a
        // lost flag.
        QueueModalScript([&](CDialog& d) { FillAccountDialog(d, nullptr, "Ändrat konto", base.c_str(), nullptr); });
        driver.Click(IDC_KOPPLING_CHANGE);
        // Index gap + 2 is the credit row, directly after the main row at gap + 1.
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(gap) + 2);
        EXPECT_EQ(RowAccounts(dialog), expected);
        const CKontoplanKontoInfo& single = dialog.GridData().GetRows()[gap + 1];
        EXPECT_EQ(Text(single.m_Name), "Ändrat konto");
        EXPECT_EQ(single.m_HasCreditRow, 0);
        // A missing credit base account is stored as -1 in a row.
        EXPECT_EQ(single.m_CreditBaseAccount, -1);
        EXPECT_EQ(single.m_Used, 1);

        // And back into a pair: the credit row is inserted after it.
        QueueModalScript([&](CDialog& d) {
            FillAccountDialog(d, nullptr, "Ändrat konto", base.c_str(), creditBase.c_str());
        });
        driver.Click(IDC_KOPPLING_CHANGE);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(gap) + 2, created);
        // RowAccounts appends, so the flags from the first call have to go before index gap + 2
        // means anything.
        credit.clear();
        EXPECT_EQ(RowAccounts(dialog, &credit), expected);
        EXPECT_EQ(credit[gap + 2], 1);
        // Saving writes the pair into the chart as one account.
        boxes.QueueButton(1);
        driver.Click(IDC_KOPPLING_SAVE);
    }, true);
    const CKonto* account = GetKontoHanterare().FindAccount(created);
    ASSERT_NE(account, nullptr);
    // The two rows have become one account that holds both base accounts; the credit row has no
    // account of its own in the chart.
    EXPECT_EQ(account->m_BaseAccountCredit, numbers[gap + 1]);
}

TEST_F(MappingDialog, TheRecordCommandsFollowTheGuideModeAndTheLock)
{
    // A mapped chart, so that no proposal question comes up in any of the cases and no answers
    // need queuing.
    MappedChart(4);
    struct Case
    {
        bool guide;
        bool locked;
        bool newEnabled;
        bool changeEnabled;
    };
    // A lock takes away New but leaves Change, while guide mode takes away both even when the
    // closing is open. Find and Print stay available in the three cases.
    for (const Case& c : {Case{false, false, true, true}, Case{false, true, false, true}, Case{true, false, false, false}}) {
        GetBokfData().m_ClosingLocked.SetValue(c.locked ? 1 : 0);
        // Guide mode is given to the constructor, so each case needs its own dialog, and the lock
        // is set before it is made.
        CKopplingDlg dialog(nullptr, c.guide, -1);
        dialog.m_YearStart = CPDate(2012, 1, 1);
        dialog.m_YearEnd = CPDate(2012, 12, 31);
        Run(dialog, [&](CDialogDriver&) {
            EXPECT_EQ(dialog.IsRecordCommandEnabled(ID_RECORD_NEW), c.newEnabled) << c.guide << c.locked;
            EXPECT_EQ(dialog.IsRecordCommandEnabled(ID_RECORD_CHANGE), c.changeEnabled) << c.guide << c.locked;
            EXPECT_TRUE(dialog.IsRecordCommandEnabled(ID_RECORD_FIND));
            EXPECT_TRUE(dialog.IsRecordCommandEnabled(ID_RECORD_PRINT));
        });
    }
}

TEST_F(MappingDialog, TheInformationComparesWithTheSharedCopyAndTakesAnotherOneInOnlyAfterOk)
{
    const std::vector<int> numbers = MappedChart(6);
    CBokfData& data = GetBokfData();
    data.SetClosingName("Bokslut 2012");
    // The same day as the fixed clock, so a copy saved during the test is not newer than the
    // mapping in the closing.
    data.m_MappingDate = CPDate(2013, 3, 14);
    host.companyName = "Testbolaget AB";
    const std::string localMessage =
        "Kopplingstabellen som används är sparad lokalt för detta bokslut 'Bokslut 2012'.\r\nDen sparades 2013-03-14.";
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        // No shared copy on disk.
        const std::string path = Text(dialog.SharedCopyPath());
        // Clears away a possible earlier file, so the first click meets the case without a shared
        // copy. The result is ignored, as there may be nothing to remove.
        std::remove(path.c_str());
        driver.Click(IDC_KOPPLING_INFO);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Text(boxes.LastText()), localMessage);

        // An equal copy of this program from the mapping date: the same message.
        ASSERT_TRUE(dialog.GridData().SaveSharedCopy());
        ASSERT_TRUE(std::ifstream(path).good()) << path;
        driver.Click(IDC_KOPPLING_INFO);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(Text(boxes.LastText()), localMessage);

        // Another company's copy with another base account for the first row.
        CKopplingsGridData other;
        // Filled from the same chart, so only the fields set after this line differ from the
        // dialog's copy. The period must be the closing's own for the dialog to find the file
        // under the name it looks for.
        other.Initialize(nullptr, -1);
        other.m_OwnCompanyData = true;
        other.m_OrgNumber = "556000-0001";
        other.m_CompanyName = "Testbolaget AB";
        other.m_YearStart = data.m_FiscalYearStart;
        other.m_YearEnd = data.m_FiscalYearEnd;
        // The one difference in the rows. It is what makes the copy count as another table and
        // what the test later recognises it by.
        other.GetRows()[0].m_BaseAccount = numbers[3];
        other.SaveSharedCopy();
        const std::vector<CKontoplanKontoInfo> before = dialog.GridData().GetRows();
        // The refusal comes first on purpose: it leaves the grid unchanged, so the second round
        // meets the same difference between grid and file. In the other order there would be
        // nothing left to offer.
        for (int answer : {2, 1}) {
            // Two boxes follow each other: 1 accepts the use of the found table, and the loop's
            // answer goes to the warning about the organisation number, with 2 as "Avbryt" and 1
            // as OK.
            boxes.QueueButton(1);
            boxes.QueueButton(answer);
            const size_t shown = boxes.Shown().size();
            driver.Click(IDC_KOPPLING_INFO);
            ASSERT_EQ(boxes.Shown().size(), shown + 2);
            EXPECT_EQ(Text(boxes.Shown()[shown].text),
                      "Det finns en senare sparad kopplingstabell för företaget och räkenskapsåret.\r\n"
                      "Kopplingstabellen är sparad 2013-03-14 från programmet Tovra Ardeno.\r\n\r\nVill du använda den?");
            EXPECT_EQ(Text(boxes.LastText()), "Filens org nr '556000-0001' stämmer inte med bokslutets org nr ''.\n\n"
                                              "Fortsätt importen?");
            if (answer == 2) {
                EXPECT_EQ(dialog.GridData().GetRows()[0].m_BaseAccount, before[0].m_BaseAccount) << "Avbryt";
                EXPECT_FALSE(dialog.IsMappingChanged());
            }
        }
        EXPECT_EQ(dialog.GridData().GetRows()[0].m_BaseAccount, numbers[3]) << "OK takes it in";
        EXPECT_TRUE(dialog.IsMappingChanged());
        // Taking the copy in changed the rows, so cancelling asks about saving, and 2 closes
        // without it.
        boxes.QueueButton(2);
        driver.Click(IDCANCEL);
    }, true);
}

TEST_F(MappingDialog, ASharedCopyThatCannotBeLoadedIsNotTakenIn)
{
    MappedChart(6);
    GetBokfData().m_MappingDate = CPDate(2013, 3, 14);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver& driver) {
        const std::string path = Text(dialog.SharedCopyPath());
        // The stream is a temporary that is destroyed at the end of the statement, so the text is
        // written and the file closed before the dialog reads it.
        std::ofstream(path) << "inte en kopplingstabell";
        const std::vector<CKontoplanKontoInfo> before = dialog.GridData().GetRows();
        // The server's own message for the file, then "&Ja" to the question: the server
        // refuses the file again.
        for (int i = 0; i < 3; ++i)
            boxes.QueueButton(1);
        driver.Click(IDC_KOPPLING_INFO);
        // The texts are searched through instead of read at a fixed index, because the server's
        // messages come in between the dialog's own.
        bool asked = false;
        for (const MessageBoxRequest& box : boxes.Shown())
            // The saving program is unknown and the date is the file's.
            asked = asked || Text(box.text).find("från programmet Okänt program.") != std::string::npos;
        EXPECT_TRUE(asked) << Text(boxes.LastText());
        EXPECT_FALSE(dialog.IsMappingChanged());
        EXPECT_EQ(dialog.GridData().GetRows()[0].m_BaseAccount, before[0].m_BaseAccount);
        // The direct call reports the failure as false, so the unchanged rows above come from the
        // load being refused and not from the question being declined.
        EXPECT_FALSE(dialog.LoadSharedCopy());
    });
}


// Keeps the texts of each preview job's pages; a job handed over unlaid keeps its items.
class CJobRecordingOutputs : public CPrintOutputs
{
public:
    void ShowModalPreview(CPrintDocument* job) override
    {
        // The receiver of a job owns it, so it is held here and freed when the function ends, also
        // for a job without pages.
        std::unique_ptr<CPrintDocument> owned(job);
        std::vector<std::string> texts;
        // Each page is a recorded metafile. It is played into a test device that notes the drawing
        // calls, and the texts are picked from those. A job with no pages gives an empty list and
        // a page count of 0.
        for (const CMetaPage& page : job->Storage().m_pages) {
            RECT frame{};
            GetEnhMetaFileFrame(page.m_hMeta, &frame);
            // The frame is in hundredths of a millimetre, 2540 to the inch, and is turned into
            // 1440 units to the inch. A frame 21000 wide (210 mm) becomes 11906. The conversion
            // takes the right and bottom edges as width and height, so it assumes a frame that
            // starts at zero.
            const int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
            CDC dc(std::make_unique<CTestDeviceContext>(w, h));
            // The CDC owns the device; this is a plain pointer to it for reading the calls and is
            // valid only as long as dc is.
            auto* device = static_cast<CTestDeviceContext*>(dc.m_hDC);
            RECT target{0, 0, w, h};
            PlayEnhMetaFile(&dc, page.m_hMeta, &target);
            for (const CTestDCCall& c : device->CallsOf("TextOut"))
                if (!c.text.IsEmpty())
                    texts.push_back(Text(c.text));
        }
        // One entry per job in both vectors, so the same index gives the texts and the page count
        // of one preview.
        previews.push_back(texts);
        pages.push_back(static_cast<int>(job->Storage().m_pages.size()));
    }
    // Both kinds of preview are recorded the same way, so the tests do not depend on which of them
    // the dialog uses.
    void OpenPreviewWindow(CPrintDocument* job) override { ShowModalPreview(job); }
    bool Output(CPrintDocument* job) override
    {
        // The job is owned here too and has to be freed. It is counted and reported as not
        // printed.
        delete job;
        ++outputs;
        return false;
    }
    static bool Has(const std::vector<std::string>& texts, const char* text)
    {
        // Compares whole texts, not parts of them, so a heading is found only if it was drawn as
        // one piece with exactly this wording.
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<std::vector<std::string>> previews;
    std::vector<int> pages;
    int outputs = 0;
};

TEST_F(MappingDialog, ThePrintChoiceWaitsForATickAndPreviewsTheChosenDocument)
{
    const std::vector<int> numbers = MappedChart(6);
    // The field-code printouts list the accounts that carry a code.
    for (int number : numbers)
        GetKontoHanterare().FindAccount(number)->m_FieldCode2 = 7251;
    CJobRecordingOutputs outputs;
    // The recorder is a local variable, so the earlier outputs must be put back before the test
    // returns.
    CPrintOutputs* previous = SetPrintOutputs(&outputs);
    CKopplingDlg dialog(nullptr, false, -1);
    Run(dialog, [&](CDialogDriver&) {
        // Stays -1 if the print dialog's script does not reach its last line, which tells a script
        // that did not run from the two real outcomes.
        int ended = -1;
        QueueModalScript([&](CDialog& print) {
            CDialogDriver driver(print);
            CString title;
            print.GetWindowText(title);
            EXPECT_EQ(Text(title), "Skriv ut");
            for (int id : {IDC_KOPPLING_PRINT_BY_ACCOUNT, IDC_KOPPLING_PRINT_BY_BASE, IDC_KOPPLING_PRINT_CODE1,
                           IDC_KOPPLING_PRINT_CODE2})
                EXPECT_EQ(print.IsDlgButtonChecked(id), BST_UNCHECKED) << id;
            // With none of the four boxes ticked there is no document to make, so both buttons are
            // off; the clicks below switch them on, off and on again.
            EXPECT_FALSE(Enabled(driver, IDC_KOPPLING_PRINT_PRINT));
            EXPECT_FALSE(Enabled(driver, IDC_KOPPLING_PRINT_PREVIEW));
            EXPECT_FALSE(Visible(driver, IDC_KOPPLING_PRINT_SETUP));
            EXPECT_FALSE(Enabled(driver, IDC_KOPPLING_PRINT_SETUP));
            driver.Click(IDC_KOPPLING_PRINT_CODE2);
            EXPECT_TRUE(Enabled(driver, IDC_KOPPLING_PRINT_PRINT));
            EXPECT_TRUE(Enabled(driver, IDC_KOPPLING_PRINT_PREVIEW));
            EXPECT_TRUE(driver.SaveScreenshot(Shot("kopplingstabell-utskrift.png").c_str()));
            driver.Click(IDC_KOPPLING_PRINT_CODE2);
            EXPECT_FALSE(Enabled(driver, IDC_KOPPLING_PRINT_PREVIEW)) << "untick again";
            driver.Click(IDC_KOPPLING_PRINT_CODE2);
            driver.Click(IDC_KOPPLING_PRINT_PREVIEW);
            // Read right after the preview: 1 means that the print dialog still has its window
            // then.
            ended = print.GetSafeHwnd() ? 1 : 0;
        });
        // Returns when the print dialog has closed, so the script queued above has finished before
        // the value is checked.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RECORD_PRINT, 0), 0);
        EXPECT_EQ(ended, 1);
    });
    SetPrintOutputs(previous);
    // One ticked box must give one job. The texts then show that it is the document for the second
    // code and that neither of the other headings came along.
    ASSERT_EQ(outputs.previews.size(), 1u);
    // One field-code document, of the second code, on its own pages.
    EXPECT_TRUE(CJobRecordingOutputs::Has(outputs.previews[0], "Fältkod 2"));
    EXPECT_FALSE(CJobRecordingOutputs::Has(outputs.previews[0], "Fältkod 1"));
    EXPECT_FALSE(CJobRecordingOutputs::Has(outputs.previews[0], "Kopplingstabell"));
    EXPECT_GE(outputs.pages[0], 1);
    EXPECT_TRUE(boxes.Shown().empty()) << Text(boxes.LastText());
}

// The mapping table the main window opens stands its grid on the dialog's background and has
// the print button beside the account buttons: it opens the print choice.
TEST_F(MappingDialog, ThePrintButtonOfTheProgramsDialogOpensThePrintChoice)
{
    MappedChart(6);
    RegisterMappingTableDialog();
    // The dialog is reached through the registered service, as the main window does it, and not
    // constructed here.
    CMappingTableService* service = GetStartupRegistry().GetService<CMappingTableService>();
    ASSERT_NE(service, nullptr);
    bool printShown = false;
    QueueModalScript([&](CDialog& d) {
        PumpGuiEvents();
        CDialogDriver driver(d);
        // The grid stands on the dialog's background below its rows.
        auto* grid = dynamic_cast<CGridKitWnd*>(driver.Item(IDC_KOPPLING_GRID));
        ASSERT_NE(grid, nullptr);
        // The two colours are compared with each other and not with a fixed value, so the check
        // holds if the default dialog colours change.
        EXPECT_EQ(grid->GetGridBackgroundColor(), dynamic_cast<CPDialog&>(d).GetPanelColor());
        ASSERT_TRUE(Visible(driver, ID_RECORD_PRINT));
        EXPECT_TRUE(Enabled(driver, ID_RECORD_PRINT));
        EXPECT_TRUE(driver.SaveScreenshot(Shot("kopplingstabell.png").c_str()));
        // Queued from inside the first script and before the click, because the print dialog opens
        // within that click. The flag depends on the dialog's class, so another dialog opening
        // there would not pass.
        QueueModalScript([&](CDialog& print) {
            printShown = dynamic_cast<CKopplingPrintDlg*>(&print) != nullptr;
            print.EndDialog(IDCANCEL);
        });
        driver.Click(ID_RECORD_PRINT);
        d.EndDialog(IDCANCEL);
    });
    // The script ends the dialog with IDCANCEL, which the service reports as false.
    EXPECT_FALSE(service->ShowMappingTable(nullptr, false, -1));
    EXPECT_TRUE(printShown);
    EXPECT_TRUE(boxes.Shown().empty()) << Text(boxes.LastText());
}

TEST_F(MappingDialog, ACollectingCallerKeepsTheDocumentsInItsOwnJob)
{
    MappedChart(4);
    CJobRecordingOutputs outputs;
    CPrintOutputs* previous = SetPrintOutputs(&outputs);
    CPrintHandler job;
    // With a job of its own the caller gets the documents added to it, and they are neither shown
    // nor printed. The pages stay empty until someone lays the job out.
    EXPECT_TRUE(PrintMappingReports(&job, true, true, true, true, true, true));
    EXPECT_EQ(job.GetItemCount(), 8);
    EXPECT_TRUE(job.Storage().m_pages.empty()) << "not laid out";

    // Nothing chosen, called directly: the message and no job.
    EXPECT_FALSE(PrintMappingReports(nullptr, false, true, false, false, false, false));
    // With no job to collect in and nothing chosen the call shows this message and returns false.
    EXPECT_EQ(Text(boxes.LastText()), "Det fanns inget att skriva ut");
    SetPrintOutputs(previous);
    // The recorder has seen neither a preview nor an output from the two calls, so the collected
    // documents did not leave the caller's job.
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_EQ(outputs.outputs, 0);
}


TEST_F(MappingDialog, TheGuideOpensTheDialogForTheCompanyBeingMade)
{
    MappedChart(6);
    const std::string folder = std::string(std::getenv("XDG_DATA_HOME")) + "/Nybolaget";
    ASSERT_TRUE(CreateFolderPath(folder.c_str()));
    // The company name is written to the folder and is not part of the request, so finding it in
    // the dialog shows that it was read from there.
    ASSERT_TRUE(WriteBolagBin(folder.c_str(), "Nybolaget AB", 1));
    RegisterMappingTableDialog();
    CMappingTableService* service = GetStartupRegistry().GetService<CMappingTableService>();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->OffersGuideMode());
    CMappingGuideRequest request;
    request.companyFolder = folder.c_str();
    request.orgNumber = "556000-0001";
    request.closingName = "Bokslut 2014";
    // A broken year that differs from the open closing's 2012, so the title and the file name can
    // only be right if the dialog takes its period from the request.
    request.yearStart = CPDate(2013, 7, 1);
    request.yearEnd = CPDate(2014, 6, 30);
    // The checks are inside the script; without this flag the test could pass without the dialog
    // having opened.
    bool ran = false;
    QueueModalScript([&](CDialog& d) {
        PumpGuiEvents();
        ran = true;
        auto* dialog = dynamic_cast<CKopplingDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(Text(title), "Kopplingstabell: 2013-07-01-2014-06-30 (BAS2013)");
        EXPECT_EQ(Text(dialog->m_CompanyName), "Nybolaget AB");
        EXPECT_TRUE(dialog->GridData().m_OwnCompanyData);
        // The file name carries the requested period as digits, together with the company's own
        // data setting checked above.
        EXPECT_EQ(Text(dialog->GridData().GetSharedCopyFileName()), "Kopplingstabell_20130701-20140630.IKT");
        EXPECT_FALSE(dialog->IsRecordCommandEnabled(ID_RECORD_NEW));
        // Saving without a change ends with OK.
        CDialogDriver(d).Click(IDC_KOPPLING_SAVE);
    });
    // Saving ended the dialog with OK, which the service passes on as true.
    EXPECT_TRUE(service->ShowMappingTableInGuide(nullptr, request));
    EXPECT_TRUE(ran);
    // The registry is global, so the service is taken out again to keep it from tests that run
    // later.
    GetStartupRegistry().RemoveService<CMappingTableService>();
}

} // namespace
