/*
 * Drives the account creation dialog through its controls and then checks what reached the account
 * store. A test queues a script first and runs the modal dialog afterwards; the script works on
 * the live dialog and has to end it, by a button, the Return key or EndDialog, before control
 * comes back to the checks. Some tests run the dialog object directly, others go in through
 * CreateAccountWithDialog and EditAccount. KontoSkapaDialog supplies a bare base chart, and
 * KontoSkapaProposal replaces it with one that has names, codes and a mapping. The account store,
 * the base chart and the pages' context are global, so the fixtures set them up again for each
 * test.
 */
#include "PagesTestSupport.h"
#include "RealInput.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "print/KopplingPr.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A bare base chart that knows three numbers and supplies neither names nor field codes, so a test
// using it types those itself. Any other number, such as the half-typed 193, counts as missing.
class CBaseChart : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        // The number is written even when the lookup fails, so a caller has to go by the return
        // value and not by the entry.
        entry.number = number;
        return number == 1930 || number == 2440 || number == 2640;
    }
};

class KontoSkapaDialog : public PagesWindowTest
{
protected:
    void SetUp() override
    {
        // The host is in place before the base SetUp runs, while the chart and the accounts come
        // after it, because that SetUp resets the bookkeeping data they are stored in.
        m_previous = SetDataHost(&host);
        PagesWindowTest::SetUp();
        GetBokfData().SetMappingTable(std::make_unique<CBaseChart>());
        CKonto* bank = GetKontoHanterare().GetOrCreateAccount(1930);
        bank->m_Name = "Bank";
        bank->m_BaseAccount = 1930;
        // 1910 gets a name but no base account; it serves as a second existing number for the
        // warning test.
        GetKontoHanterare().GetOrCreateAccount(1910)->m_Name = "Kassa";
    }
    void TearDown() override
    {
        PagesWindowTest::TearDown();
        // The host is a member of the fixture, so the global pointer must be put back before the
        // fixture is destroyed. Doing it last lets the base TearDown still run with this host.
        SetDataHost(m_previous);
    }
    CDataHost host;

private:
    CDataHost* m_previous = nullptr;
};

TEST_F(KontoSkapaDialog, ExistingNumberIsWarnedOncePerTypedText)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        // Type adds to the text already in the field, so the field is emptied first to end up with
        // exactly 1930.
        driver.SetText(IDC_SKAPA_NUMBER, "");
        driver.Type(IDC_SKAPA_NUMBER, "1930");
        // On the way to 1930 the field holds 1, 19 and 193, none of which is an account here, so
        // the four keystrokes give a single box.
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.LastText(), "Kontot finns redan");
        // Other digits and back warn again only after another existing number.
        driver.Type(IDC_SKAPA_NUMBER, "1");
        // The extra digit made 19301, which does not exist. Coming back to 1930 is therefore no
        // new hit, and the count stays at 1.
        driver.SetText(IDC_SKAPA_NUMBER, "1930");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        driver.SetText(IDC_SKAPA_NUMBER, "1910");
        driver.SetText(IDC_SKAPA_NUMBER, "1930");
        // 1910 is another existing number and gives box 2; 1930 then differs from the number last
        // warned about and gives box 3.
        EXPECT_EQ(boxes.Shown().size(), 3u);
        driver.Click(IDCANCEL);
    });
    CKontoSkapaDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Creates an account with credit side values typed in and then switched off, to prove that the
// check box, and not the content of the fields, decides what is stored.
TEST_F(KontoSkapaDialog, CreateThroughTheStoreWritesTheAccount)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        // The number handed to CreateAccountWithDialog is already filled in when the dialog opens.
        EXPECT_EQ(driver.Text(IDC_SKAPA_NUMBER), "2441");
        driver.SetText(IDC_SKAPA_NAME, "Leverantörsskulder utland");
        // The base account may be typed with its name behind it; the stored value is the number
        // alone, 2440.
        driver.SetText(IDC_SKAPA_BASE, "2440 Leverantörsskulder");
        driver.SetText(IDC_SKAPA_CODE1, "7365");
        // The credit side is off while the box is unchecked.
        EXPECT_FALSE(driver.Item(IDC_SKAPA_CREDIT_BASE)->IsWindowEnabled());
        driver.Click(IDC_SKAPA_BY_SIGN);
        EXPECT_TRUE(driver.Item(IDC_SKAPA_CREDIT_BASE)->IsWindowEnabled());
        driver.SetText(IDC_SKAPA_CREDIT_BASE, "2640");
        driver.SetText(IDC_SKAPA_CREDIT_CODE1, "7261");
        // The second click unchecks the box while 2640 and 7261 still stand in the credit fields.
        // Both must be stored as 0.
        driver.Click(IDC_SKAPA_BY_SIGN);
        ASSERT_TRUE(driver.SaveScreenshot((std::string(GetTestProgramFolder().GetString()) + "/account-create.png").c_str()));
        driver.Click(IDC_SKAPA_OK);
    });
    EXPECT_EQ(CreateAccountWithDialog("2441"), 2441);
    const CKonto* a = GetKontoHanterare().FindAccount(2441);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Name, "Leverantörsskulder utland");
    EXPECT_EQ(a->m_BaseAccount, 2440);
    EXPECT_EQ(a->m_FieldCode1, 7365);
    EXPECT_EQ(a->m_BaseAccountCredit, 0);
    EXPECT_EQ(a->m_FieldCode1Credit, 0);
}

// Return typed through the display in the filled-in number field presses the default button,
// OK, as in the name field: the account is written and the dialog ends. The program's dialogs
// otherwise let Return move on to the next field, as here.
TEST_F(KontoSkapaDialog, ReturnInAFilledInFieldPressesOk)
{
    CTestWindowManager manager;
    // Both settings outlive the dialog, so they are switched back at the end. The test uses EXPECT
    // throughout, so that a failed check does not skip that step.
    SetEnterMovesOn(true);
    SetMultiLineEdits(true);
    for (const int field : {IDC_SKAPA_NUMBER, IDC_SKAPA_NAME}) {
        // Each round needs a number of its own, since the account written in the first round is
        // still in the store during the second.
        const int number = field == IDC_SKAPA_NUMBER ? 2441 : 2442;
        bool focused = false;
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            driver.SetText(IDC_SKAPA_NAME, "Leverantörsskulder utland");
            driver.SetText(IDC_SKAPA_BASE, "2440");
            // Focus is confirmed in two steps, first that the dialog has it and then that the
            // chosen field does. A key sent earlier could land in another control.
            focused = WaitForRealFocusIn(d);
            d.GetDlgItem(field)->SetFocus();
            focused = focused && WaitRealInput([&] { return FocusedControlId(d) == field; });
            // Without the focus the key would prove nothing, so the dialog is cancelled and the
            // check on focused after the run names the reason.
            if (!focused) {
                d.EndDialog(IDCANCEL);
                return;
            }
            PressRealKey(WXK_RETURN);
            // Still open after the key: the test ends it, and the account is not written.
            if (!WaitRealInput([&] { return !d.GetSafeHwnd() || !d.IsWindowVisible(); }, 3000) && d.GetSafeHwnd())
                d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(CreateAccountWithDialog(std::to_string(number).c_str()), number) << "Return in field " << field;
        EXPECT_TRUE(focused) << "the field " << field << " never held the focus";
        EXPECT_NE(GetKontoHanterare().FindAccount(number), nullptr) << "Return in field " << field;
    }
    SetEnterMovesOn(false);
    SetMultiLineEdits(false);
}

// Passing a record to the constructor opens the dialog in change mode: the number is locked, a
// refused OK leaves the window open, and a later valid OK changes the same account.
TEST_F(KontoSkapaDialog, RefusalKeepsTheDialogOpenInChangeMode)
{
    CKontoLinkRecord record = CKontoLinkRecord::FromAccount(*GetKontoHanterare().FindAccount(1930));
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(d.GetWindowTextLength() > 0, true);
        EXPECT_FALSE(driver.Item(IDC_SKAPA_NUMBER)->IsWindowEnabled());
        EXPECT_EQ(driver.Text(IDC_SKAPA_BASE), "1930");
        driver.SetText(IDC_SKAPA_BASE, "");
        // 193 is not in the base chart, so OK shows the message and the dialog must survive it.
        driver.Type(IDC_SKAPA_BASE, "193");
        driver.Click(IDC_SKAPA_OK);
        EXPECT_EQ(boxes.LastText(), "Baskonto saknas.");
        EXPECT_TRUE(d.GetSafeHwnd() != nullptr);
        driver.SetText(IDC_SKAPA_BASE, "1930");
        driver.SetText(IDC_SKAPA_NAME, "Företagskonto");
        driver.Click(IDC_SKAPA_OK);
    });
    CKontoSkapaDlg dialog(record);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_Name, "Företagskonto");

    // The store's change operation answers whether anything changed.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_SKAPA_OK); });
    // OK on an untouched dialog counts as no change, although the dialog was not cancelled.
    EXPECT_FALSE(EditAccount(1930));
    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        // The letter is added to the stored name, which turns "Företagskonto" into
        // "Företagskontot".
        driver.Type(IDC_SKAPA_NAME, "t");
        driver.Click(IDC_SKAPA_OK);
    });
    EXPECT_TRUE(EditAccount(1930));
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_Name, "Företagskontot");
    // 4711 does not exist, and no script is queued for it: a dialog opening here would be counted
    // as unscripted and fail the check in TearDown.
    EXPECT_FALSE(EditAccount(4711));
}

// A base chart with lines, field codes and a mapping: 3011 maps to 3010, 1932 to 1931 and 2641
// to 2640, whose balance's sign decides between 2640 and 2440.
class CMappedBaseChart : public CMappingStore
{
public:
    // On a miss the entry is left as the caller passed it, unlike in CBaseChart.
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        for (const CBaseChartEntry& e : kEntries)
            if (e.number == number) {
                entry = e;
                return true;
            }
        return false;
    }
    // Builds lines such as "3010 Försäljning", the form in which the dialog shows a base account.
    std::vector<CString> GetBaseChartLines() const override
    {
        std::vector<CString> lines;
        for (const CBaseChartEntry& e : kEntries) {
            CString line;
            line.Format("%d %s", e.number, e.name.GetString());
            lines.push_back(line);
        }
        return lines;
    }
    void LoadKopplaKonto(const std::vector<int>& numbers) override { loaded.insert(loaded.end(), numbers.begin(), numbers.end()); }
    // Gives the mapped base account and that account's field code: 3011 yields 3010 and 7410. An
    // unmapped number yields -1 with both codes 0.
    void FindMapping(int number, int& base, int& code1, int& code2) const override
    {
        const int m = number == 3011 ? 3010 : number == 1932 ? 1931 : number == 2641 ? 2640 : -1;
        CBaseChartEntry e;
        base = m;
        code1 = m > 0 && FindBaseAccount(m, e) ? e.fieldCode1 : 0;
        code2 = 0;
    }
    // Just 2640 has separate sides, debit 2640 and credit 2440; other numbers get 0 for both and
    // false.
    bool GetMappedBaseAccounts(int number, int& debitBase, int& creditBase) const override
    {
        debitBase = number == 2640 ? 2640 : 0;
        creditBase = number == 2640 ? 2440 : 0;
        return number == 2640;
    }
    mutable std::vector<int> loaded;
    inline static const CBaseChartEntry kEntries[] = {
        {1930, "Företagskonto", 7281, 0}, {1931, "Bank 2", 7281, 0}, {2440, "Leverantörsskulder", 7365, 0},
        {2640, "Ingående moms", 7261, 0}, {3010, "Försäljning", 7410, 0},
    };
};

class KontoSkapaProposal : public KontoSkapaDialog
{
protected:
    void SetUp() override
    {
        KontoSkapaDialog::SetUp();
        auto chart = std::make_unique<CMappedBaseChart>();
        // The raw pointer is taken before the move, as the data object owns the chart from then
        // on. It may be used only while that chart is the installed one.
        mapping = chart.get();
        GetBokfData().SetMappingTable(std::move(chart));
    }
    CMappedBaseChart* mapping = nullptr;
};

TEST_F(KontoSkapaProposal, ANewNumberProposesItsMappedBaseAccountCodesAndPlacement)
{
    // Knows a placement for 3010 alone. The tab and the line break in the row text are there on
    // purpose, since the dialog is expected to show "Nettoomsättning" without them.
    GetAccountPagesContext().findPlacement = [](int base, CString& row, CString& accounts) {
        if (base != 3010)
            return false;
        row = "Netto\tomsättning\r\n";
        accounts = "3000-3799";
        return true;
    };
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        auto* combo = static_cast<CComboBox*>(driver.Item(IDC_SKAPA_BASE));
        EXPECT_EQ(combo->GetCount(), 5);
        driver.Type(IDC_SKAPA_NUMBER, "3011");
        EXPECT_EQ(driver.Text(IDC_SKAPA_BASE), "3010 Försäljning");
        EXPECT_EQ(driver.Text(IDC_SKAPA_CODE1), "7410");
        EXPECT_EQ(driver.Text(2082), "Nettoomsättning");
        EXPECT_EQ(driver.Text(2842), "3000-3799");
        // A base account whose balance's sign decides checks the box and fills both sides.
        driver.SetText(IDC_SKAPA_NUMBER, "");
        // 2641 maps to 2640, which has two sides, so the credit side gets 2440 and that account's
        // own code 7365.
        driver.Type(IDC_SKAPA_NUMBER, "2641");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SKAPA_BY_SIGN), BST_CHECKED);
        EXPECT_EQ(driver.Text(IDC_SKAPA_BASE), "2640 Ingående moms");
        EXPECT_EQ(driver.Text(IDC_SKAPA_CREDIT_BASE), "2440 Leverantörsskulder");
        EXPECT_EQ(driver.Text(IDC_SKAPA_CREDIT_CODE1), "7365");
        // Clearing a base account empties its codes.
        driver.SetText(IDC_SKAPA_CREDIT_BASE, "");
        // A lone 2 is no base account, so the code proposed earlier must not stay behind.
        driver.Type(IDC_SKAPA_CREDIT_BASE, "2");
        EXPECT_EQ(driver.Text(IDC_SKAPA_CREDIT_CODE1), "");
        driver.SetText(IDC_SKAPA_BASE, "");
        driver.Type(IDC_SKAPA_BASE, "2");
        EXPECT_EQ(driver.Text(IDC_SKAPA_CODE1), "");
        driver.Click(IDCANCEL);
    });
    CKontoSkapaDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(mapping->loaded.empty());
}

// The mapping gives 1931 for 1932, but with chart type 2 the dialog has to propose 1930 in its
// place.
TEST_F(KontoSkapaProposal, ChartTypeTwoProposes1930For1931)
{
    GetBokfData().m_ChartType = 2;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Type(IDC_SKAPA_NUMBER, "1932");
        EXPECT_EQ(driver.Text(IDC_SKAPA_BASE), "1930 Företagskonto");
        driver.Click(IDCANCEL);
    });
    CKontoSkapaDlg dialog;
    dialog.DoModal();
}

TEST_F(KontoSkapaProposal, ABaseAccountInNoStatementRowNeedsThePlacementDialog)
{
    int placements = 0;
    bool place = false;
    GetAccountPagesContext().findPlacement = [](int, CString&, CString&) { return false; };
    // Stands in for the placement dialog and answers with place. The first OK gets false, so
    // nothing is saved and the window stays; the script then sets it to true and the second OK
    // saves.
    GetAccountPagesContext().placeBaseAccount = [&](const CString& text) {
        ++placements;
        EXPECT_EQ(text, "3010 Försäljning");
        return place;
    };
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Type(IDC_SKAPA_NUMBER, "3011");
        driver.SetText(IDC_SKAPA_NAME, "Försäljning export");
        driver.Click(IDC_SKAPA_OK);
        EXPECT_EQ(placements, 1);
        EXPECT_FALSE(GetKontoHanterare().AccountExists(3011));
        ASSERT_TRUE(d.GetSafeHwnd());
        place = true;
        driver.Click(IDC_SKAPA_OK);
    });
    CKontoSkapaDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(placements, 2);
    ASSERT_TRUE(GetKontoHanterare().AccountExists(3011));
    EXPECT_EQ(GetKontoHanterare().FindAccount(3011)->m_BaseAccount, 3010);
    // Without placement checks no dialog is asked for.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        // 3012 has no mapping, so its base account is typed by hand.
        driver.Type(IDC_SKAPA_NUMBER, "3012");
        driver.SetText(IDC_SKAPA_NAME, "Försäljning tjänster");
        driver.SetText(IDC_SKAPA_BASE, "3010 Försäljning");
        driver.Click(IDC_SKAPA_OK);
    });
    CKontoSkapaDlg unplaced;
    // The placement lookup still answers false, yet the count stays at 2: the flag skips the
    // question altogether.
    unplaced.m_bNoPlacement = true;
    EXPECT_EQ(unplaced.DoModal(), IDOK);
    EXPECT_EQ(placements, 2);
}

TEST_F(KontoSkapaProposal, FieldCodeListsFollowTheCompanyForm)
{
    // Returns the same three rows whatever is asked and records each form and field pair, so the
    // test can see which table the dialog chose.
    class CTables : public CFieldCodeTexts
    {
    public:
        std::vector<CFieldCodeEntry> GetFieldCodeTable(int form, int field) override
        {
            asked.emplace_back(form, field);
            return {{"", "", 0}, {"2.1", "Immateriella anläggningstillgångar", 7201}, {"2.2", "Byggnader och mark", 7214}};
        }
        std::vector<std::pair<int, int>> asked;
    } tables;
    // The tables and the host are locals of this test, so the previous pointers are kept and put
    // back before the test ends.
    CFieldCodeTexts* previous = SetFieldCodeTexts(&tables);
    struct CFormHost : CDataHost
    {
        int form = 4;
        int GetCompanyFormCode() const override { return form; }
    } formHost;
    CDataHost* previousHost = SetDataHost(&formHost);
    CKontoSkapaDlg dialog;
    auto all = dialog.FieldCodeCandidates(IDC_SKAPA_CODE2, "", true);
    EXPECT_EQ(all.size(), 3u);
    ASSERT_EQ(tables.asked.size(), 1u);
    EXPECT_EQ(tables.asked[0], std::make_pair(1, 2));  // form 4 shares form 1's second table
    // The pattern is compared with the description without regard to case: "bygg*" finds
    // "Byggnader och mark" and leaves out the other two rows.
    auto some = dialog.FieldCodeCandidates(IDC_SKAPA_CODE1, "bygg*", false);
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].first, "2.2\tByggnader och mark");
    EXPECT_EQ(some[0].second, 7214);
    formHost.form = 7;
    // The stub would give rows for any form, so the empty list shows that the dialog itself has no
    // table for form 7.
    EXPECT_TRUE(dialog.FieldCodeCandidates(IDC_SKAPA_CODE1, "", true).empty());
    SetDataHost(previousHost);
    SetFieldCodeTexts(previous);
}

}  // namespace
