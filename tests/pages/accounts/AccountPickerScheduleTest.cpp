/*
 * Checks the way from a schedule's account field to the select dialog and back: a schedule with an
 * unknown account asks the user, opens the picker with the old number and stores the chosen one.
 * The fixture builds on the schedule test base and swaps in a host that opens the real dialog.
 */
#include "../../schedules/framework/BaseTestSupport.h"

#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSelectDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

namespace {

// A schedule host whose account picker is the select-account dialog, as the program's is.
class CDialogPickingHost : public CRecordingScheduleHost
{
public:
    bool PickAccount(const CString& prefill, CString& chosen) override { return PickAccountWithDialog(prefill, chosen); }
};

class AccountPickerSchedule : public BaseScheduleTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        ResetDialogLibrary();
        ClearModalScripts();
        // Comes after the base class set-up, so that this host is the one in force when the
        // schedule asks for an account.
        SetScheduleHost(&picking);
        // Lets CreateInTree build a CBlkData2 for block type 5.
        RegisterBlockFactory(5, [] { return std::unique_ptr<CBlkData>(new CBlkData2); });
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ResetDialogLibrary();
        BaseScheduleTest::TearDown();
    }
    CDialogPickingHost picking;
};

TEST_F(AccountPickerSchedule, MissingAccountAnsweredYesOpensThePickerPrefilled)
{
    CBlkData2* schedule = CreateInTree<CBlkData2>(5);
    schedule->m_account.SetValue(1939);
    CString prefilled;
    // Both the script and the answer below are queued before VerifyAccountField, which shows the
    // question and the picker before it returns.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        prefilled = driver.Text(IDC_KONTOSEL_NUMBER);
        driver.SetText(IDC_KONTOSEL_NUMBER, "1930");
        EXPECT_EQ(driver.Text(IDC_KONTOSEL_NAME), "Bank");
        driver.Click(IDC_KONTOSEL_TRANSFER);
    });
    boxes.QueueButton(1);  // "Ja"
    EXPECT_TRUE(schedule->VerifyAccountField(HDR_ACCOUNT));
    EXPECT_EQ(prefilled, "1939");
    // The choice is written back to the schedule's field: 1939 before, 1930 after.
    EXPECT_EQ(schedule->GetAccount(), 1930);
}

}  // namespace
