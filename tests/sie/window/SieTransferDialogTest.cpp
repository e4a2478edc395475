// The copy of a chart with a new account checked in the real account dialog (dialog 160): the
// proposal preset, "&Godkänn alla" ending the dialog with 2738, and OK creating the account.

#include "sie/ImportSieKonto.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An in-memory base chart of three accounts, 1930, 2440 and 2640, so the expected presets depend
// on no chart file. The table at the end of the class feeds both the lookup by number and the text
// lines.
class CSmallBaseChart : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        for (const CBaseChartEntry& e : kEntries)
            if (e.number == number) {
                // The entry is written only on a hit. For an unknown number such as 2641 the
                // caller's entry stays as it was and the result is false.
                entry = e;
                return true;
            }
        return false;
    }
    std::vector<CString> GetBaseChartLines() const override
    {
        std::vector<CString> lines;
        for (const CBaseChartEntry& e : kEntries) {
            CString line;
            // The line's form is what ExpectPreset reads in the base field: number 2640 and its
            // name give "2640 Ingående moms".
            line.Format("%d %s", e.number, e.name.GetString());
            lines.push_back(line);
        }
        return lines;
    }
    void FindMapping(int number, int& base, int& code1, int& code2) const override
    {
        // 2641 is the one number with a mapping: base 2640 and first code 7261. Other numbers get
        // base -1 and code 0, which stands for no proposal.
        base = number == 2641 ? 2640 : -1;
        code1 = number == 2641 ? 7261 : 0;
        code2 = 0;
    }
    inline static const CBaseChartEntry kEntries[] = {
        {1930, "Företagskonto", 7281, 0}, {2440, "Leverantörsskulder", 7365, 0}, {2640, "Ingående moms", 7261, 0}};
};

class SieTransferDialog : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ResetAccountPagesContext();
        ClearModalScripts();
        // The reset comes before the chart type, the mapping table and account 1930 are set, so
        // that each test starts from the same closing and keeps what is set here.
        GetBokfData().Reset();
        GetBokfData().m_ChartType = 2;
        GetBokfData().SetMappingTable(std::make_unique<CSmallBaseChart>());
        CKonto* bank = GetKontoHanterare().GetOrCreateAccount(1930);
        bank->m_Name = "Bank";
        bank->m_BaseAccount = 1930;
        // The bank is already in the chart with a base account, so the transfer has only a balance
        // to bring. The fixture hands the pointer to the importer and does not delete it.
        auto* listedBank = new CImpKonto;
        listedBank->m_Number = 1930;
        listedBank->m_Name = "Bank";
        listedBank->m_ClosingBalance = CNum2(100);
        importer.InsertAccount(listedBank);
        // 2641 is absent from the chart, which makes it the account that opens the create dialog
        // in both tests.
        auto* vat = new CImpKonto;
        vat->m_Number = 2641;
        vat->m_Name = "Ingående moms utland";
        vat->m_ClosingBalance = CNum2(-250);
        importer.InsertAccount(vat);
        // The answer must be queued before TransferToChart runs, because the box asks while that
        // call is still working.
        boxes.QueueButton(1);  // "&Kontrollera"
    }
    void TearDown() override
    {
        // A dialog that opened without a queued script is counted, and a count above zero fails
        // the test here.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(GetCurrentProgressDlg(), nullptr);
        ResetAccountPagesContext();
        GetBokfData().Reset();
        ResetDialogLibrary();
    }
    // The dialog opened with the proposal preset and "&Godkänn alla" offered.
    static void ExpectPreset(CDialog& d)
    {
        CDialogDriver driver(d);
        EXPECT_EQ(driver.Text(IDC_SKAPA_NUMBER), "2641");
        EXPECT_EQ(driver.Text(IDC_SKAPA_NAME), "Ingående moms utland");
        EXPECT_EQ(driver.Text(IDC_SKAPA_BASE), "2640 Ingående moms");
        EXPECT_EQ(driver.Text(IDC_SKAPA_CODE1), "7261");
        EXPECT_EQ(driver.Text(IDC_SKAPA_CODE2), "");
        CWnd* approveAll = driver.Item(IDC_SKAPA_APPROVE_ALL);
        // A failed assertion leaves only this helper. The script that called it still goes on to
        // click, so the dialog is closed and the test does not hang.
        ASSERT_NE(approveAll, nullptr);
        EXPECT_TRUE(approveAll->IsWindowVisible());
        // The caption's second line tells what the button does with the other accounts.
        char tip[kToolTipBufferSize] = {};
        approveAll->SendMessage(CPM_GETTOOLTIP, 0, reinterpret_cast<LPARAM>(tip));
        EXPECT_EQ(std::string(tip), "Resterande konto kopplas om de kan.");
    }

    CScriptedMessageBoxes boxes;
    CImportSIEKonto importer;
};

TEST_F(SieTransferDialog, ApproveAllEndsTheDialogAndTransfersTheRest)
{
    // The dialog is modal, so its script is queued ahead of the transfer and runs while
    // TransferToChart waits for the dialog's result.
    QueueModalScript([](CDialog& d) {
        ExpectPreset(d);
        ASSERT_TRUE(CDialogDriver(d).SaveScreenshot(
            (std::string(GetTestProgramFolder().GetString()) + "/sie-transfer-account.png").c_str()));
        CDialogDriver(d).Click(IDC_SKAPA_APPROVE_ALL);
    });

    ASSERT_TRUE(importer.TransferToChart(true, 2));

    const CKonto* vat = GetKontoHanterare().FindAccount(2641);
    ASSERT_NE(vat, nullptr);
    EXPECT_EQ(vat->m_Name, "Ingående moms utland");
    EXPECT_EQ(vat->m_BookBalance, CNum2(-250));
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_BookBalance, CNum2(100));
    // Two boxes: the opening question answered in SetUp, and the reminder last. The 26 characters
    // compared are exactly the length of the expected beginning.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.LastText().Left(26), "Tänk på att det kan finnas");
}

TEST_F(SieTransferDialog, OkCreatesTheAccountWhichGetsTheListedBalance)
{
    QueueModalScript([](CDialog& d) {
        ExpectPreset(d);
        CDialogDriver(d).Click(IDC_SKAPA_OK);
    });

    ASSERT_TRUE(importer.TransferToChart(true, 2));

    const CKonto* vat = GetKontoHanterare().FindAccount(2641);
    ASSERT_NE(vat, nullptr);
    // The test types nothing in the dialog, so base 2640 and code 7261 come from the proposal that
    // FindMapping gave for 2641.
    EXPECT_EQ(vat->m_BaseAccount, 2640);
    EXPECT_EQ(vat->m_FieldCode1, 7261);
    EXPECT_EQ(vat->m_BookBalance, CNum2(-250));
    // No reminder: every new account was checked.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace
