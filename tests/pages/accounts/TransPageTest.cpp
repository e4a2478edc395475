/*
 * Tests closing transactions at two levels: the modal form that proposes rows, and the page with
 * its list and detail views inside a frame window. In the modal tests a script is queued first,
 * then ProposeTransaction or BookYearResult runs the form, and the script clicks on the hosted
 * page while the surrounding container is the window that ends. The form edits its own m_copy, and
 * the transaction store shows whether anything was saved. Answers to message boxes are queued
 * ahead of the action that asks. The store, chart, context and host are global and are set up and
 * cleared by TransPageBase.
 */
#include "AppTestSupport.h"

#include "app/AppRuntime.h"
#include "app/ModalContainerDlg.h"
#include "app/PMDIChildWnd.h"
#include "app/PageViewPainting.h"
#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/TransDialogView.h"
#include "pages/accounts/TransDlg.h"
#include "pages/accounts/TransListDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/GridKit.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/Clock.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

// Reports company form 1 to code that asks the data host.
class CCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

// Common ground for the modal tests and the page tests: an open closing for 2013, six accounts and
// empty transaction stores.
class TransPageBase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterGridKitClass();
    }
    void SetUp() override
    {
        // The dialog scope is created first and released last, so that the setup and the clearing
        // both happen inside it.
        m_scope = std::make_unique<CDialogTestScope>(u8"");
        m_previousHost = SetDataHost(&m_company);
        ResetAccountPagesContext();
        GetBokfData().Reset();
        // The open flag and the fiscal year are set after Reset so that they are not cleared
        // again. The year's end is also the date a proposal receives.
        GetBokfData().m_IsOpen = 1;
        GetBokfData().m_FiscalYearStart = CPDate(2013, 1, 1);
        GetBokfData().m_FiscalYearEnd = CPDate(2013, 12, 31);
        GetClosingTransStore().Clear();
        GetVoucherStore().Clear();
        ClearModalScripts();
        Account(1710, "Förutbetalda hyror", 1710);
        Account(1930, "Företagskonto", 1930);
        Account(4010, "Inköp varor", 4010);
        Account(5010, "Lokalhyra", 5010);
        Account(8999, "Årets resultat", 8999);
        Account(2099, "Årets resultat (balans)", 2099);
    }
    void TearDown() override
    {
        // A modal dialog that opened without a queued script is caught here, so a test that
        // expects no dialog need not check for it.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ResetAccountPagesContext();
        GetClosingTransStore().Clear();
        GetBokfData().Reset();
        // The company host is a member of the fixture, so the previous one must be installed again
        // before the fixture goes away.
        SetDataHost(m_previousHost);
        m_scope.reset();
    }
    static void Account(int number, const char* name, int base)
    {
        CKonto* a = GetKontoHanterare().GetOrCreateAccount(number);
        a->m_Name = name;
        a->m_BaseAccount = base;
    }
    // Puts a transaction with a single row into the store. With just one side filled it does not
    // balance, which is enough for tests that need an existing record. The store owns the returned
    // object.
    static CTrans* Stored(const char* text, int account, double debit, double credit)
    {
        CTrans* t = GetClosingTransStore().AddTransaction("A");
        t->m_Text = text;
        t->m_SavedDate = CPDate(2013, 12, 31);
        CTransRad* r = t->AddRow();
        r->m_Account.SetValue(account);
        if (debit != 0.0)
            r->m_Debit = CNum2(debit);
        if (credit != 0.0)
            r->m_Credit = CNum2(credit);
        return t;
    }
    // Formats a row as account, debit, slash, credit. An unset side prints as nothing, so "1710 5
    // 000,00/" is a debit and "4010 /2 000,00" a credit.
    static std::string Row(const CTrans& t, int i)
    {
        const CTransRad& r = *t.GetRow(i);
        CString text;
        text.Format("%d %s/%s", r.m_Account.GetValue(), r.m_Debit.Get().FormatText(NUMFMT_GROUPED).GetString(),
                    r.m_Credit.Get().FormatText(NUMFMT_GROUPED).GetString());
        return text.GetString();
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

    CScriptedMessageBoxes boxes;

private:
    std::unique_ptr<CDialogTestScope> m_scope;
    CCompanyHost m_company;
    CDataHost* m_previousHost = nullptr;
};

// ---- The modal form: proposals ------------------------------------------------------------------

using TransProposal = TransPageBase;

TEST_F(TransProposal, ProposedRowsAreEnteredOnTheirSidesAndSaveStoresTheTransaction)
{
    // An earlier transaction in the store makes the proposal number 2, so the numbering is tested
    // too.
    Stored("Tidigare", 1930, 10.0, 0.0);
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    // The last value picks the side, 1 for debit and 2 for credit. A negative amount loses its
    // sign but keeps its side, so -2000 on side 2 becomes a credit of 2000 and the sums agree:
    // 5000 = 2000 + 3000.
    std::vector<CTransProposalRow> rows = {{1710, CNum2(5000.0), 1}, {4010, CNum2(-2000.0), 2}, {5010, CNum2(3000.0), 2}};
    QueueModalScript([&](CDialog& host) {
        EXPECT_EQ(dialog.m_copy.GetRowCount(), 3);
        EXPECT_EQ(Row(dialog.m_copy, 0), "1710 5\xA0" "000,00/");
        EXPECT_EQ(Row(dialog.m_copy, 1), "4010 /2\xA0" "000,00");
        EXPECT_EQ(Row(dialog.m_copy, 2), "5010 /3\xA0" "000,00");
        EXPECT_EQ(dialog.m_copy.m_Date.FormatDate(2, '-'), "2013-12-31");
        EXPECT_EQ(dialog.m_copy.m_Series, "A");
        EXPECT_EQ(dialog.m_copy.m_Number.GetValue(), 2);
        // Three proposed rows and the empty entry row after them.
        EXPECT_EQ(dialog.m_rows.GetRowCount(), 4);
        ASSERT_TRUE(CDialogDriver(host).SaveScreenshot(Shot("trans-proposal.png").c_str()));
        // The buttons belong to the page, so the driver is given the dialog here, while the
        // screenshot above takes the whole host window.
        CDialogDriver(dialog).Click(IDC_TRANS_SAVE);
    });
    EXPECT_EQ(dialog.ProposeTransaction(rows), IDOK);
    // The caller's rows are turned positive too.
    EXPECT_EQ(rows[1].amount, CNum2(2000.0));
    ASSERT_EQ(GetClosingTransStore().GetCount(), 2);
    const CTrans* saved = GetClosingTransStore().GetLastTransaction();
    EXPECT_EQ(saved->GetRowCount(), 3);
    EXPECT_EQ(saved->m_Number.GetValue(), 2);
    EXPECT_TRUE(saved->m_Stored);
    // A balanced transaction is saved without a question.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TransProposal, AnUnbalancedProposalIsSavedOnlyThroughContinueAnyway)
{
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    // A single row of 500 on the debit side leaves a difference of 500, which has to show up in
    // the question.
    std::vector<CTransProposalRow> rows = {{1930, CNum2(-500.0), 1}};
    QueueModalScript([&](CDialog& host) {
        EXPECT_EQ(Row(dialog.m_copy, 0), "1930 500,00/");
        // Button 2 turns the question down: nothing is stored and the window stays open for a
        // second attempt, where button 1 saves despite the difference.
        boxes.QueueButton(2);
        CDialogDriver(dialog).Click(IDC_TRANS_SAVE);
        EXPECT_EQ(boxes.LastText(), "Bokslutstransaktionen balanserar inte (differens 500,00 kr).");
        EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
        ASSERT_TRUE(host.GetSafeHwnd());
        boxes.QueueButton(1);
        CDialogDriver(dialog).Click(IDC_TRANS_SAVE);
    });
    EXPECT_EQ(dialog.ProposeTransaction(rows), IDOK);
    EXPECT_EQ(GetClosingTransStore().GetCount(), 1);
}

// A text alone does not make a transaction. Save refuses without closing the form, so the script
// ends it by hand and the call returns IDCANCEL.
TEST_F(TransProposal, ACopyWithOnlyATextIsEmptyAndNotSaved)
{
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    std::vector<CTransProposalRow> rows;
    QueueModalScript([&](CDialog& host) {
        CDialogDriver driver(dialog);
        driver.SetText(IDC_TRANS_TEXT, "Bara en text");
        // Typed text reaches the copy at once, without waiting for Save.
        EXPECT_EQ(dialog.m_copy.m_Text, "Bara en text");
        driver.Click(IDC_TRANS_SAVE);
        EXPECT_EQ(boxes.LastText(), "Transaktionen är tom och kan därför inte sparas.");
        EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
        host.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.ProposeTransaction(rows), IDCANCEL);
}

// The date field is open only in the exported state. Going back to not exported empties the date
// in the copy as well as in the field, so no old date can be saved by mistake.
TEST_F(TransProposal, TheExportDateFollowsTheExportedStateAndAddingToAnEmptyStoreSaves)
{
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    std::vector<CTransProposalRow> rows = {{1930, CNum2(100.0), 1}, {4010, CNum2(100.0), 2}};
    QueueModalScript([&](CDialog&) {
        CDialogDriver driver(dialog);
        EXPECT_FALSE(driver.Item(IDC_TRANS_EXPORT_DATE)->IsWindowEnabled());
        driver.Click(IDC_TRANS_EXPORTED);
        EXPECT_EQ(dialog.m_copy.m_State.GetValue(), TRANSSTATE_EXPORTED);
        EXPECT_TRUE(driver.Item(IDC_TRANS_EXPORT_DATE)->IsWindowEnabled());
        driver.SetText(IDC_TRANS_EXPORT_DATE, "2014-01-15");
        EXPECT_FALSE(CPDateEx(dialog.m_copy.m_ExportDate).IsBlank());
        driver.Click(IDC_TRANS_NOT_EXPORTED);
        EXPECT_TRUE(CPDateEx(dialog.m_copy.m_ExportDate).IsBlank());
        EXPECT_EQ(driver.Text(IDC_TRANS_EXPORT_DATE), "");
        EXPECT_FALSE(driver.Item(IDC_TRANS_EXPORT_DATE)->IsWindowEnabled());
        // With nothing in the store to add to, this button stores the proposal as a transaction of
        // its own.
        driver.Click(IDC_TRANS_ADD);
    });
    EXPECT_EQ(dialog.ProposeTransaction(rows), IDOK);
    ASSERT_EQ(GetClosingTransStore().GetCount(), 1);
    EXPECT_EQ(GetClosingTransStore().GetTransaction(0)->GetRowCount(), 2);
}

TEST_F(TransProposal, AddingAppendsTheRowsToTheNewestTransaction)
{
    Stored("Avskrivning", 1930, 100.0, 0.0);
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    // The text is set before the form opens so that there is something to lose; the question must
    // say that it is not carried over.
    dialog.m_copy.m_Text = "Tillägg";
    std::vector<CTransProposalRow> rows = {{1710, CNum2(50.0), 1}, {5010, CNum2(50.0), 2}};
    QueueModalScript([&](CDialog&) {
        // Button 1 accepts the question. The stored row and the two proposed ones then make three,
        // under the old text.
        boxes.QueueButton(1);
        CDialogDriver(dialog).Click(IDC_TRANS_ADD);
    });
    EXPECT_EQ(dialog.ProposeTransaction(rows), IDOK);
    EXPECT_NE(boxes.LastText().Find("Texten/kommentaren tas i så fall inte med"), -1);
    ASSERT_EQ(GetClosingTransStore().GetCount(), 1);
    const CTrans* last = GetClosingTransStore().GetLastTransaction();
    EXPECT_EQ(last->GetRowCount(), 3);
    EXPECT_EQ(last->m_Text, "Avskrivning");
    // An appended row has to take the number of the transaction it joins.
    EXPECT_EQ(last->GetRow(2)->m_TransNumber.GetValue(), last->m_Number.GetValue());
}

TEST_F(TransProposal, BookingTheYearsProfitProposesDebitOnTheResultAccountAndCreditOnEquity)
{
    CKontoHanterare& chart = GetKontoHanterare();
    chart.FindAccount(4010)->m_BookBalance = CNum2(-10000.0);
    // Balances are written directly on the accounts, so the chart must be told to calculate its
    // totals anew. Without this the result could come from earlier figures.
    chart.InvalidateTotals();
    // The stored balance has the opposite sign to the result: -10000 on account 4010 is a profit
    // of 10000.
    ASSERT_EQ(CNum2(chart.GetResultTotal()), CNum2(10000.0));
    // The expected accounts are taken from the chart itself, and the checks for 0 make sure that
    // both were found before they are compared with the proposal.
    const int resultAccount = chart.FindResultAccount().GetValue();
    const int equityAccount = chart.FindEquityResultAccount().GetValue();
    ASSERT_NE(resultAccount, 0);
    ASSERT_NE(equityAccount, 0);
    QueueModalScript([&](CDialog& host) {
        // BookYearResult creates the form itself, so the script has to reach it through the
        // container's hosted page. The casts are checked before use, as the host is known here
        // only as a CDialog.
        auto* container = dynamic_cast<CModalContainerDlg*>(&host);
        ASSERT_TRUE(container);
        auto* dialog = dynamic_cast<CTransDlg*>(container->GetHostedPage());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->m_copy.m_Text, "Årets resultat");
        ASSERT_EQ(dialog->m_copy.GetRowCount(), 2);
        EXPECT_EQ(Row(dialog->m_copy, 0), std::to_string(resultAccount) + " 10\xA0" "000,00/");
        EXPECT_EQ(Row(dialog->m_copy, 1), std::to_string(equityAccount) + " /10\xA0" "000,00");
        host.EndDialog(IDCANCEL);
    });
    BookYearResult();
    // The form was cancelled, so the proposal must leave no trace in the store.
    EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
}

// In the first case both rows drop out and the transaction is empty. In the second the debit of
// 500 on 1930 remains alone, which gives the difference of 500. Neither may reach the store.
TEST_F(TransProposal, RowsWithoutAnAccountAreNeverSaved)
{
    // Rows that lack their accounts: nothing is left to save, or what is left does not balance.
    const struct
    {
        std::vector<CTransProposalRow> rows;
        const char* message;
    } cases[] = {
        {{{0, CNum2(500.0), 1}, {0, CNum2(500.0), 2}}, "Transaktionen är tom och kan därför inte sparas."},
        {{{1930, CNum2(500.0), 1}, {0, CNum2(500.0), 2}}, "Bokslutstransaktionen balanserar inte (differens 500,00 kr)."},
    };
    for (const auto& c : cases) {
        CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
        // ProposeTransaction may change the rows it is given, and the table is const, so each case
        // works on a copy.
        std::vector<CTransProposalRow> rows = c.rows;
        QueueModalScript([&](CDialog& host) {
            boxes.QueueButton(2);
            CDialogDriver(dialog).Click(IDC_TRANS_SAVE);
            EXPECT_EQ(boxes.LastText(), c.message);
            if (host.GetSafeHwnd())
                host.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dialog.ProposeTransaction(rows), IDCANCEL) << c.message;
        EXPECT_EQ(GetClosingTransStore().GetCount(), 0) << c.message;
    }
}

namespace {
// The base chart's two accounts of the year's result, with their field codes; 8999 is mapped to
// itself as the shipped mapping does, 2099 only stands in the base chart.
class CResultBaseChart : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        if (number == 8999)
            entry = CBaseChartEntry{8999, "Årets resultat", 7450, 0};
        else if (number == 2099)
            entry = CBaseChartEntry{2099, "Årets resultat", 7302, 0};
        else
            return false;
        return true;
    }
    void FindMapping(int number, int& base, int& code1, int& code2) const override
    {
        // 2099 gets -1 here although the base chart knows it, so its code 7302 has to be found
        // through FindBaseAccount and not through the mapping.
        base = number == 8999 ? 8999 : -1;
        code1 = number == 8999 ? 7450 : 0;
        code2 = 0;
    }
};
}  // namespace

// Runs the booking with each combination of present and lacking result accounts. Accounts that are
// lacking are named in one question, and a yes adds them before the form opens; a no leaves both
// chart and store as they were.
TEST_F(TransProposal, BookingTheResultTakesTheAccountsTheChartLacksFromTheBaseChart)
{
    const struct
    {
        // The shape names the round in failure messages. An answer of 1 continues, 2 declines, and
        // 0 goes with the round in which no question is expected.
        const char* shape;
        bool has8999, has2099;
        const char* lacking;  // the question's lines; empty: no question
        int answer;
    } cases[] = {
        {"both accounts", true, true, "", 0},
        {"no 8999", false, true, "8999 Årets resultat", 1},
        {"no 2099", true, false, "2099 Årets resultat", 1},
        {"neither", false, false, "8999 Årets resultat\n2099 Årets resultat", 1},
        {"neither, declined", false, false, "8999 Årets resultat\n2099 Årets resultat", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // A round that saved leaves its transaction behind, so the store is emptied for the counts
        // further down.
        GetClosingTransStore().Clear();
        GetBokfData().SetMappingTable(std::make_unique<CResultBaseChart>());
        CKontoHanterare& chart = GetKontoHanterare();
        // Brings the chart to the shape of this round. Both directions are needed, as SetUp
        // creates the two accounts and an earlier round may have removed or added them.
        for (const auto& [number, kept] : {std::pair{8999, c.has8999}, std::pair{2099, c.has2099}}) {
            if (!kept && chart.AccountExists(number))
                chart.RemoveAccount(number);
            else if (kept && !chart.AccountExists(number))
                Account(number, "Årets resultat", number);
        }
        chart.FindAccount(4010)->m_BookBalance = CNum2(-10000.0);
        chart.InvalidateTotals();
        // The boxes add up over the rounds, so the count from before marks where this round's part
        // begins.
        const size_t before = boxes.Shown().size();
        if (*c.lacking)
            boxes.QueueButton(c.answer);
        // For a declined round no script is queued; a form that opened all the same would be
        // counted as unscripted in TearDown.
        const bool books = c.answer != 2;
        if (books)
            QueueModalScript([&](CDialog& host) {
                auto* container = dynamic_cast<CModalContainerDlg*>(&host);
                ASSERT_TRUE(container);
                auto* dialog = dynamic_cast<CTransDlg*>(container->GetHostedPage());
                ASSERT_TRUE(dialog);
                ASSERT_EQ(dialog->m_copy.GetRowCount(), 2);
                // The accounts added a moment ago must already be usable in the proposal, so the
                // rows are the same in each round that books.
                EXPECT_EQ(Row(dialog->m_copy, 0), "8999 10\xA0" "000,00/");
                EXPECT_EQ(Row(dialog->m_copy, 1), "2099 /10\xA0" "000,00");
                CDialogDriver(*dialog).Click(IDC_TRANS_SAVE);
            });
        BookYearResult();
        const std::vector<MessageBoxRequest> shown(boxes.Shown().begin() + static_cast<long>(before), boxes.Shown().end());
        if (*c.lacking) {
            ASSERT_EQ(shown.size(), 1u);
            // When both accounts are lacking they share one box, with 8999 on the line before
            // 2099.
            EXPECT_EQ(shown[0].text, CString("Följande konton finns inte i kontoplanen och läggs till från baskontoplanen:\n\n") +
                                    c.lacking + "\n\nVill du fortsätta?");
        } else {
            EXPECT_TRUE(shown.empty());
        }
        ASSERT_EQ(GetClosingTransStore().GetCount(), books ? 1 : 0);
        if (!books) {
            // Declining must not leave an account half added.
            EXPECT_FALSE(chart.AccountExists(8999));
            EXPECT_FALSE(chart.AccountExists(2099));
            continue;
        }
        EXPECT_EQ(GetClosingTransStore().GetTransaction(0)->GetRowCount(), 2);
        // An added account is what "Skapa konto" makes of the base chart's account.
        for (const auto& [number, code, kept] : {std::tuple{8999, 7450, c.has8999}, std::tuple{2099, 7302, c.has2099}}) {
            const CKonto* a = chart.FindAccount(number);
            ASSERT_NE(a, nullptr) << number;
            // An account that was kept comes from the Account helper, which sets no field code, so
            // the checks below fit just the added ones.
            if (kept)
                continue;
            EXPECT_EQ(a->m_Name, "Årets resultat") << number;
            EXPECT_EQ(a->m_BaseAccount, number) << number;
            EXPECT_EQ(a->m_FieldCode1, code) << number;
            EXPECT_TRUE(a->m_InStatement) << number;
        }
    }
}

// With -10000 on 4010 and 10000 on 8999 the total is 0, so a message takes the place of the form.
// No script is queued, which means an opened form would also fail in TearDown.
TEST_F(TransProposal, AResultAlreadyBookedIsSaidAndNothingIsProposed)
{
    // The year's profit stands in 8999: the income statement's accounts sum to 0.
    CKontoHanterare& chart = GetKontoHanterare();
    chart.FindAccount(4010)->m_BookBalance = CNum2(-10000.0);
    chart.FindAccount(8999)->m_BookBalance = CNum2(10000.0);
    chart.InvalidateTotals();
    BookYearResult();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Årets resultat är redan bokat.");
    EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
}

TEST_F(TransProposal, AnInternalTransactionsListLineEndsInIntern)
{
    CTrans* booked = Stored("Avskrivning", 1930, 100.0, 0.0);
    booked->m_Signature = "AB";
    CTrans* internal = Stored("Intern omföring", 1930, 0.0, 100.0);
    // Marks the transaction as one that is not to be booked, which the list shows in its last
    // field.
    internal->SetBokforesEj();
    const CString line = BuildTransactionListLine(*booked);
    EXPECT_EQ(GetField(line, 2, '\t'), "Avskrivning");
    EXPECT_EQ(GetField(line, 3, '\t'), "AB");
    EXPECT_EQ(GetField(line, 4, '\t'), "2013-12-31");
    EXPECT_EQ(GetField(line, 5, '\t'), "");
    const CString other = BuildTransactionListLine(*internal);
    // Seven characters are the tab and the six letters of "Intern", so the word has to fill the
    // last field alone.
    EXPECT_EQ(other.Right(7), "\tIntern");
}

// ---- The page -------------------------------------------------------------------------------------

class TransPage : public TransPageBase
{
protected:
    // The frame window has to exist before a document can be opened in it. The template ties
    // together the document, child window and view classes that Open relies on.
    void SetUp() override
    {
        TransPageBase::SetUp();
        ASSERT_TRUE(m_frame.Frame());
        ResetPageViewSettings();
        m_template = std::make_unique<CMultiDocTemplate>(2, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                                         RUNTIME_CLASS(CTransDialogView));
    }
    void TearDown() override
    {
        // A test may end with a changed transaction, and closing would then ask whether to save
        // it. The questions are off just while the documents close, and the pending events are
        // handled before the template is released.
        GetAppRuntime().suppressLeaveQuestions = true;
        m_template->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        GetAppRuntime().suppressLeaveQuestions = false;
        m_template.reset();
        ResetAppRuntime();
        TransPageBase::TearDown();
    }
    // Opens a document and shows the transaction page in its first view. It returns null when any
    // step fails, so a test has to check the result before using it.
    CTransDialogView* Open()
    {
        CDocument* document = m_template->OpenDocumentFile(nullptr, TRUE);
        if (!document || document->GetViews().empty())
            return nullptr;
        // The cast holds because the template creates its views from CTransDialogView.
        auto* view = static_cast<CTransDialogView*>(document->GetViews().front());
        PumpGuiEvents();
        CIntPairRecord path;
        path.words[0] = kTransPageId;
        path.words[1] = -1;
        if (!view->ShowPage(path))
            return nullptr;
        PumpGuiEvents();
        return view;
    }
    CTestMDIFrame m_frame{1000, 720};
    CRecordingHost m_host;
    std::unique_ptr<CMultiDocTemplate> m_template;
};

TEST_F(TransPage, SavingOpensANewTransactionAndUndoingItUntouchedRemovesIt)
{
    // Turns off the question about starting to edit, so the check at the end can demand that no
    // box was shown at all.
    GetAccountPagesContext().askBeforeStartModify = [] { return false; };
    CTransDialogView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->ListDialog());
    view->CreateTransaction();
    CTransDlg* edit = view->EditDialog();
    ASSERT_TRUE(edit);
    EXPECT_EQ(view->GetRecordState(), kTransNew);
    // A new transaction stands in the store from the moment it is created, before anything is
    // typed. This is why undoing it has to remove it.
    EXPECT_EQ(GetClosingTransStore().GetCount(), 1);
    CDialogDriver driver(*edit);
    driver.Type(IDC_TRANS_TEXT, "Periodisering");
    // The first typed text moves the record from new to new and changed.
    EXPECT_EQ(view->GetRecordState(), kTransNewChanged);
    ASSERT_TRUE(edit->m_rows.StoreCellText(0, 0, "1710"));
    ASSERT_TRUE(edit->m_rows.StoreCellText(0, edit->m_rows.VisibleColumn(TRANSCOL_DEBIT), "1200"));
    // Row 1 is the entry row. Giving it an account turns it into a real row with the balancing
    // amount, 1200 in credit.
    ASSERT_TRUE(edit->m_rows.StoreCellText(1, 0, "5010"));
    EXPECT_EQ(Row(edit->m_copy, 1), "5010 /1\xA0" "200,00");
    ASSERT_TRUE(CDialogDriver(*view).SaveScreenshot(Shot("trans-page.png").c_str()));
    view->SaveAndContinue();
    // The saved transaction and the fresh one opened after it make two. Undoing the fresh one,
    // which is untouched, brings the count back to 1 without a question.
    ASSERT_EQ(GetClosingTransStore().GetCount(), 2);
    EXPECT_EQ(GetClosingTransStore().GetTransaction(0)->m_Text, "Periodisering");
    EXPECT_EQ(GetClosingTransStore().GetTransaction(0)->GetRowCount(), 2);
    EXPECT_EQ(view->GetRecordState(), kTransNew);
    EXPECT_TRUE(view->UndoRecord(true));
    EXPECT_EQ(GetClosingTransStore().GetCount(), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TransPage, DeletingTheOnlyTransactionSwitchesToTheList)
{
    Stored("Avskrivning", 1930, 100.0, 0.0);
    CTransDialogView* view = Open();
    ASSERT_TRUE(view);
    // The current record is chosen first, since the detail view shows the transaction the list
    // stands on.
    view->SetPageCurrent(0);
    view->SwitchToDetail();
    ASSERT_TRUE(view->EditDialog());
    EXPECT_EQ(view->EditDialog()->m_copy.m_Text, "Avskrivning");
    // Button 1 confirms the deletion. With the store then empty there is nothing left to show in
    // detail, so the view must go back to the list.
    boxes.QueueButton(1);
    EXPECT_TRUE(view->DeleteRecord());
    EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
    EXPECT_TRUE(view->ListDialog());
}

// The list of closing transactions fills the page of its window, so that its "Text" column,
// a quarter of the list, holds an ordinary transaction text whole.
TEST_F(TransPage, TheListFillsThePageAndHoldsItsTexts)
{
    Stored("Skattemässig justering av årets skatt", 1930, 100.0, 0.0);
    CTransDialogView* view = Open();
    ASSERT_TRUE(view);
    CTransListDlg* list = view->ListDialog();
    ASSERT_TRUE(list);
    PumpGuiEvents();
    CRect page, box;
    list->GetClientRect(&page);
    list->m_list.GetWindowRect(&box);
    // The list's rectangle is in screen coordinates and is converted to those of the page before
    // the right edges are compared; up to 20 pixels may be left free.
    list->ScreenToClient(&box);
    EXPECT_GE(box.right, page.right - 20) << "page " << page.Width() << ", list " << box.Width();
    CPListHeader* header = list->m_list.GetHeader();
    ASSERT_NE(header, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The text is measured in the list's own font, as a new memory context has another one
    // selected. The old font is put back before the context is destroyed.
    CFont* old = dc.SelectObject(list->m_list.GetFont());
    const int needed = dc.GetTextExtent("Skattemässig justering av årets skatt").cx;
    dc.SelectObject(old);
    EXPECT_GT(header->GetColumn(2)->Width(), needed);
    EXPECT_TRUE(CDialogDriver(*m_frame.Frame()).SaveScreenshot(GetTestProgramFolder() + "/bokslutstransaktioner.png"));
}

// Goes through the questions around changing a record: one when editing starts, a refusal to show
// another record meanwhile, and one on leaving. The wording on leaving differs between an existing
// and a new transaction.
TEST_F(TransPage, StartEditQuestionOnlyForTheFirstChangeAndLeavingAsksToSave)
{
    Stored("Avskrivning", 1930, 100.0, 0.0);
    Stored("Periodisering", 1710, 50.0, 0.0);
    CTransDialogView* view = Open();
    ASSERT_TRUE(view);
    view->SetPageCurrent(0);
    view->SwitchToDetail();
    CTransDlg* edit = view->EditDialog();
    ASSERT_TRUE(edit);
    CDialogDriver driver(*edit);
    boxes.QueueButton(1);
    // Two keystrokes but one box: the first starts the editing, and the second finds the record
    // already changed.
    driver.Type(IDC_TRANS_TEXT, "xy");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Starta redigering?");
    EXPECT_EQ(view->GetRecordState(), kTransExistingChanged);
    // Another transaction by display number is refused while this one is changed.
    EXPECT_FALSE(view->ShowTransactions(2));
    EXPECT_EQ(boxes.LastText(), "Kunde inte ta upp transaktionen eftersom en transaktion befinner sig i ändraläge.");
    // Leaving asks; "&Avbryt" keeps the page.
    boxes.QueueButton(3);
    EXPECT_FALSE(view->CanLeavePage(false));
    EXPECT_EQ(boxes.LastText(), "Ska transaktionen sparas?");
    // Button 2 leaves without saving, so the stored text is still the old one.
    boxes.QueueButton(2);
    EXPECT_TRUE(view->CanLeavePage(false));
    EXPECT_EQ(GetClosingTransStore().GetTransaction(0)->m_Text, "Avskrivning");
    // A new one asks the new question.
    GetAccountPagesContext().askBeforeStartModify = [] { return false; };
    view->CreateTransaction();
    CDialogDriver(*view->EditDialog()).Type(IDC_TRANS_TEXT, "Ny");
    // Leaving a new transaction unsaved also takes it out of the store, which brings the count
    // back to the two stored at the start.
    boxes.QueueButton(2);
    EXPECT_TRUE(view->CanLeavePage(false));
    EXPECT_EQ(boxes.LastText(), "Ska den nya transaktionen sparas?");
    EXPECT_EQ(GetClosingTransStore().GetCount(), 2);
}

// Tests a time limit: a move to another row shortly after a declined account is taken back, while
// a later one goes through.
TEST_F(TransPage, LeavingARowRightAfterDecliningItsAccountGoesBack)
{
    Stored("Avskrivning", 1930, 100.0, 0.0);
    Stored("Periodisering", 1710, 50.0, 0.0);
    // A second row is needed so that there is somewhere to move to.
    GetClosingTransStore().GetTransaction(0)->AddRow()->m_Account.SetValue(1710);
    CTransDialogView* view = Open();
    ASSERT_TRUE(view);
    view->SetPageCurrent(0);
    view->SwitchToDetail();
    CTransDlg* edit = view->EditDialog();
    ASSERT_TRUE(edit);
    uint32_t now = 5000;
    // The clock reads now by reference, so the test sets the time itself instead of waiting. It
    // must be removed before now goes out of scope.
    SetTickCountForTesting([&] { return now; });
    struct Case
    {
        uint32_t later;
        int expectedRow;
    };
    // 40 ticks after the refusal the cursor is back on row 0, and after 250 it stays on row 1; the
    // limit lies somewhere between.
    for (const Case c : {Case{40, 0}, Case{250, 1}}) {
        edit->m_rows.MoveCurrentCell(0, 0);
        // Button 2 declines to create 4711, so the row keeps 1930.
        boxes.QueueButton(2);
        ASSERT_TRUE(edit->m_rows.StoreCellText(0, 0, "4711"));
        EXPECT_EQ(edit->m_copy.GetRow(0)->m_Account.GetValue(), 1930);
        now += c.later;
        edit->m_rows.MoveCurrentCell(1, 0);
        // Pending events are handled first, so that the position read below is the final one.
        PumpGuiEvents();
        int row = -1, col = -1;
        ASSERT_TRUE(edit->m_rows.GetCurrentCell(row, col));
        EXPECT_EQ(row, c.expectedRow) << c.later;
    }
    SetTickCountForTesting(nullptr);
}

}  // namespace

namespace {

// With all four dimension columns every heading keeps its whole text.
TEST_F(TransProposal, AllFourDimensionColumnsKeepTheirHeadingsWhole)
{
    // The fixture clears the context, so the real hooks are filled in here; the columns then
    // follow the company options set below.
    FillAccountPagesHooks();
    CBokfData& data = GetBokfData();
    for (int option = 0; option < 4; ++option)
        data.m_CompanyOption[static_cast<size_t>(option)].SetValue(1);
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    std::vector<CTransProposalRow> rows = {{1930, CNum2(500.0), 1}, {5010, CNum2(500.0), 2}};
    // Collects each heading that is cut off together with its width, so a failure prints which
    // columns are too narrow.
    std::vector<std::pair<std::string, int>> cut;
    QueueModalScript([&](CDialog& host) {
        CClientDC dc(&dialog.m_grid);
        // Widths depend on the font, so the grid's own is selected for measuring and the previous
        // one is put back afterwards.
        CFont* previous = dc.SelectObject(dialog.m_grid.GetFont());
        // The grid control has one more column in front of the data columns, so data column c is
        // control column c + 1.
        for (int c = 0; c < dialog.m_rows.GetColCount(); ++c) {
            CString text;
            dialog.m_rows.GetColumnHeading(text, c);
            // The heading's text with the cell's margin of two pixels on each side.
            const int needed = dc.GetTextExtent(text).cx + 4;
            if (dialog.m_grid.GetColWidth(c + 1) < needed)
                cut.emplace_back(text.GetString(), dialog.m_grid.GetColWidth(c + 1));
        }
        dc.SelectObject(previous);
        EXPECT_TRUE(CDialogDriver(host).SaveScreenshot(Shot("trans-all-dimensions.png").c_str()));
        host.EndDialog(IDCANCEL);
    });
    // The return value does not matter here: the script cancels after measuring, and the findings
    // lie in cut.
    dialog.ProposeTransaction(rows);
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
    for (int option = 0; option < 4; ++option)
        data.m_CompanyOption[static_cast<size_t>(option)].SetValue(0);
}

// The hooks the program fills at start-up: the grid shows the dimension columns the closing's
// basic data says are used, and only those.
TEST_F(TransProposal, TheGridShowsTheDimensionColumnsTheClosingUses)
{
    FillAccountPagesHooks();
    CBokfData& data = GetBokfData();
    data.m_CompanyOption[0].SetValue(1); // result units
    data.m_CompanyOption[1].SetValue(1); // projects
    data.m_CompanyOption[3].SetValue(1); // sub-accounts
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    std::vector<CTransProposalRow> rows = {{1930, CNum2(500.0), 1}, {5010, CNum2(500.0), 2}};
    std::vector<std::string> headings;
    int nameWidth = 0, gridWidth = 0;
    QueueModalScript([&](CDialog& host) {
        for (int c = 0; c < dialog.m_rows.GetColCount(); ++c) {
            CString text;
            headings.push_back(dialog.m_rows.GetColumnHeading(text, c).GetString());
        }
        // The widths are noted while the window exists and compared after it has closed. The name
        // column must have at least 14 percent of the grid, written with whole numbers: for a grid
        // of 700 that is 98.
        nameWidth = dialog.m_grid.GetColWidth(dialog.m_rows.VisibleColumn(TRANSCOL_NAME) + 1);
        CRect client;
        dialog.m_grid.GetClientRect(&client);
        gridWidth = client.Width();
        EXPECT_TRUE(CDialogDriver(host).SaveScreenshot(Shot("trans-dimensions.png").c_str()));
        host.EndDialog(IDCANCEL);
    });
    dialog.ProposeTransaction(rows);
    // The account name keeps a readable part of the grid beside the dimension columns.
    EXPECT_GE(nameWidth * 100, gridWidth * 14) << nameWidth << " of " << gridWidth;
    // Seven fixed columns and the three that are switched on.
    ASSERT_EQ(headings.size(), 10u);
    EXPECT_EQ(headings[2], "Res.enh.");
    EXPECT_EQ(headings[3], "Proj.");
    // Option 2 was left unset, so the employee column is hidden and the sub-account column closes
    // the gap at position 4, after account, name, result unit and project.
    EXPECT_EQ(dialog.m_rows.VisibleColumn(TRANSCOL_EMPLOYEE), -1);
    EXPECT_EQ(dialog.m_rows.VisibleColumn(TRANSCOL_SUB_ACCOUNT), 4);
    for (int option = 0; option < 4; ++option)
        data.m_CompanyOption[static_cast<size_t>(option)].SetValue(0);
}

} // namespace
