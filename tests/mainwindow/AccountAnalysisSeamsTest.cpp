// The main window's hosts reach the account-analysis window through its service: the schedules'
// tracked account, the data layer's question for the shown account and its refill.

#include "app/StartupRegistry.h"
#include "data/DataHost.h"
#include "mainwindow/AccountAnalysisService.h"
#include "mainwindow/BilageListDialogView.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the window's service: the test sets the fields that decide the answers and reads
// back the accounts passed in.
class CFakeAnalysis : public CAccountAnalysisService
{
public:
    bool IsWindowOpen() override { return open; }
    int GetShownAccount() override { return shown; }
    // Shows the new account and returns the one shown before: with shown at 0, tracking 1930
    // returns 0 and leaves shown at 1930.
    int TrackAccount(int account) override
    {
        tracked.push_back(account);
        const int before = shown;
        shown = account;
        return before;
    }
    void RefreshAccount(int account) override { refreshed.push_back(account); }
    bool open = false;
    int shown = 0;
    std::vector<int> tracked, refreshed;
};

class AccountAnalysisSeams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both hosts are remembered before the registration, so that TearDown can put back what
        // was there.
        m_previousSchedule = &GetScheduleHost();
        m_previousData = &GetDataHost();
        RegisterScheduleListParts();
        GetStartupRegistry().ReplaceService<CAccountAnalysisService>(&analysis);
    }
    void TearDown() override
    {
        // The registry holds a pointer to a member of this fixture, so the service must be out
        // before the fixture is destroyed.
        GetStartupRegistry().RemoveService<CAccountAnalysisService>();
        SetScheduleHost(m_previousSchedule);
        SetDataHost(m_previousData);
    }
    CFakeAnalysis analysis;
    CScheduleHost* m_previousSchedule = nullptr;
    CDataHost* m_previousData = nullptr;
};

} // namespace

TEST_F(AccountAnalysisSeams, TheHostsAskTheWindowOnlyWhileItIsOpen)
{
    // While the window is closed the host answers false and does not call TrackAccount, which is
    // why the fake's list stays empty.
    EXPECT_FALSE(GetScheduleHost().SetTrackedAccount(1510)) << "the caller keeps the pending account";
    EXPECT_TRUE(analysis.tracked.empty());
    EXPECT_EQ(GetDataHost().GetAnalysisWindowAccount(), 0);

    analysis.open = true;
    EXPECT_TRUE(GetScheduleHost().SetTrackedAccount(1930));
    EXPECT_EQ(analysis.tracked, std::vector<int>{1930});
    // The number comes from the fake's shown field, which the tracking call above has set.
    EXPECT_EQ(GetDataHost().GetAnalysisWindowAccount(), 1930);
    GetDataHost().RefreshAnalysisWindow(1930);
    EXPECT_EQ(analysis.refreshed, std::vector<int>{1930});
}
