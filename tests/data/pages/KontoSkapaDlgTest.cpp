/*
 * Runs the account dialog modally against a small chart of accounts. Each test queues a script
 * before the dialog opens; the script works the controls from inside the modal loop, and the test
 * then checks the answer and the stored account. Host, account data, dialog library and page
 * context are shared by the whole process, so the fixture resets them around each test.
 */
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/pages/AccountDialogs.h"
#include "data/pages/KontoSkapaDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A base chart of three accounts: 1930, 2440 and 2640. The entry gets the number asked for even
// when the answer is false, so only the return value tells whether it exists.
class CBaseChart : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        entry.number = number;
        return number == 1930 || number == 2440 || number == 2640;
    }
};

class KontoSkapaDialog : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        m_previous = SetDataHost(&host);
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ResetAccountPagesContext();
        GetBokfData().Reset();
        // The chart is put in after the reset, so that it belongs to the fresh data the test runs
        // on.
        GetBokfData().SetMappingTable(std::make_unique<CBaseChart>());
        ClearModalScripts();
        CKonto* bank = GetKontoHanterare().GetOrCreateAccount(1930);
        bank->m_Name = "Bank";
        bank->m_BaseAccount = 1930;
        GetKontoHanterare().GetOrCreateAccount(1910)->m_Name = "Kassa";
    }
    void TearDown() override
    {
        // A dialog that opened without a queued script fails the test here, even if nothing else
        // in the test noticed it.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ResetAccountPagesContext();
        GetBokfData().Reset();
        ResetDialogLibrary();
        // The host is a member of the fixture and is about to be destroyed, so the shared pointer
        // must go back to the earlier one.
        SetDataHost(m_previous);
    }
    CDataHost host;
    CScriptedMessageBoxes boxes;

private:
    CDataHost* m_previous = nullptr;
};

TEST_F(KontoSkapaDialog, ExistingNumberIsWarnedOncePerTypedText)
{
    // The script runs during DoModal below, so what it captures by reference is still alive.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        // Type adds to the text already there, so the field is emptied first. Typing then passes
        // 1, 19 and 193 before 1930, and only the last gives a warning.
        driver.SetText(IDC_SKAPA_NUMBER, "");
        driver.Type(IDC_SKAPA_NUMBER, "1930");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.LastText(), "Kontot finns redan");
        // Other digits and back warn again only after another existing number.
        driver.Type(IDC_SKAPA_NUMBER, "1");
        driver.SetText(IDC_SKAPA_NUMBER, "1930");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        // 1910 exists too and gives the second warning. It also replaces 1930 as the number last
        // warned about, so going back to 1930 gives the third.
        driver.SetText(IDC_SKAPA_NUMBER, "1910");
        driver.SetText(IDC_SKAPA_NUMBER, "1930");
        EXPECT_EQ(boxes.Shown().size(), 3u);
        driver.Click(IDCANCEL);
    });
    CKontoSkapaDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KontoSkapaDialog, CreateThroughTheStoreWritesTheAccount)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(driver.Text(IDC_SKAPA_NUMBER), "2441");
        driver.SetText(IDC_SKAPA_NAME, "Leverantörsskulder utland");
        // The field may hold a name after the number; 2440 alone is stored as the base account.
        driver.SetText(IDC_SKAPA_BASE, "2440 Leverantörsskulder");
        driver.SetText(IDC_SKAPA_CODE1, "7365");
        // The credit side is off while the box is unchecked.
        EXPECT_FALSE(driver.Item(IDC_SKAPA_CREDIT_BASE)->IsWindowEnabled());
        driver.Click(IDC_SKAPA_BY_SIGN);
        EXPECT_TRUE(driver.Item(IDC_SKAPA_CREDIT_BASE)->IsWindowEnabled());
        driver.SetText(IDC_SKAPA_CREDIT_BASE, "2640");
        driver.SetText(IDC_SKAPA_CREDIT_CODE1, "7261");
        // The second click clears the box again. The 2640 and 7261 typed for the credit side are
        // then not stored, and both fields are 0 in the account.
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

TEST_F(KontoSkapaDialog, RefusalKeepsTheDialogOpenInChangeMode)
{
    // A dialog given a record changes that account instead of creating one, so its number is
    // locked.
    CKontoLinkRecord record = CKontoLinkRecord::FromAccount(*GetKontoHanterare().FindAccount(1930));
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(d.GetWindowTextLength() > 0, true);
        EXPECT_FALSE(driver.Item(IDC_SKAPA_NUMBER)->IsWindowEnabled());
        EXPECT_EQ(driver.Text(IDC_SKAPA_BASE), "1930");
        driver.SetText(IDC_SKAPA_BASE, "");
        // 193 is not in the base chart, so OK is refused and the window stays. The same script can
        // then correct the field and press OK again.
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
    EXPECT_FALSE(EditAccount(1930));
    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        // The letter is added after the stored name, giving Företagskontot, and that one change is
        // enough for the answer true.
        driver.Type(IDC_SKAPA_NAME, "t");
        driver.Click(IDC_SKAPA_OK);
    });
    EXPECT_TRUE(EditAccount(1930));
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_Name, "Företagskontot");
    // There is no account 4711, so the answer is false with no dialog shown. No script is queued
    // for one, and TearDown would count it.
    EXPECT_FALSE(EditAccount(4711));
}

}  // namespace
