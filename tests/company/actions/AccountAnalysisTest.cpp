// The account-analysis window's order of the vouchers and its pending account, without the
// window.

#include "ActionsTestSupport.h"

#include "company/actions/TrackKontoDlg.h"
#include "schedules/framework/ScheduleContext.h"
#include "ui/controls/TransList.h"
#include "values/StrUtil.h"

#include <string>
#include <vector>

namespace {

// Checks how voucher numbers and list columns compare, how the voucher lines of one account are
// collected and sorted, and where a tracked account goes while no window is open. The fixture
// zeroes pendingTrackedAccount in the shared schedule context after the base set-up and again
// before the base tear-down, so that one test's account does not reach the next. The comparison
// table needs no books and runs without the fixture.
class AccountAnalysis : public ActionsTest
{
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        GetScheduleContext().pendingTrackedAccount = 0;
    }
    void TearDown() override
    {
        GetScheduleContext().pendingTrackedAccount = 0;
        ActionsTest::TearDown();
    }
};

// Reduces a comparison result to -1, 0 or 1, so that the table does not depend on its size: -7
// becomes -1.
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

} // namespace

TEST(VoucherNumbers, CompareAsATable)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"12", "A1", -1},      // no series before a series
        {"A2", "A10", -1},     // within a series by number
        {"A10", "A2", 1},
        {"a5", "A5", 0},       // the series without regard to case
        {"B1", "Å1", -1},      // Swedish order of the series
        {"Ä1", "Ö1", -1},
        {"Z1", "Å1", -1},
        {"12 5", "12 10", -1}, // a numeric series before its number
        {"3", "10", -1},
        {"", "A1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(CompareVoucherNumbers(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    // As texts "1 000,00" would come first, since 1 sorts before 9; as amounts 900 is less than
    // 1000.
    EXPECT_LT(CompareTransListColumn(TRANSLIST_DEBET, "900,00", "1 000,00"), 0) << "amounts, not texts";
    EXPECT_LT(CompareTransListColumn(TRANSLIST_KREDIT, "", "5,00"), 0) << "empty is zero";
    EXPECT_LT(CompareTransListColumn(TRANSLIST_TEXT, "ärende", "öl"), 0);
}

TEST_F(AccountAnalysis, TheVouchersOfAnAccountAreOrderedOnceByTheColumn)
{
    AddAccount(1510);
    AddAccount(1930);
    struct Voucher
    {
        const char* series;
        int number;
    };
    // Added out of order, one of them without a series, so that the expected order cannot come
    // from the order of entry.
    for (const Voucher& v : {Voucher{"B", 1}, Voucher{"A", 10}, Voucher{"", 7}, Voucher{"A", 2}}) {
        CTrans* trans = AddClosingTrans(v.series, {{1510, 100.0, 0.0}, {1930, 0.0, 100.0}});
        trans->m_Series = v.series;
        trans->m_Number.SetValue(v.number);
    }
    // Has a row on 1930 but none on 1510, so it must be missing from the lines of 1510.
    AddClosingTrans("C", {{1930, 5.0, 0.0}});
    std::vector<std::string> numbers;
    // Field 0 of the tab-separated line is series and number run together: A and 10 give A10.
    for (const CAccountTransactionLine& line : BuildSortedVoucherLines(1510, TRANSLIST_NR, false))
        numbers.push_back(GetField(line.text, 0, '\t').GetString());
    ASSERT_EQ(numbers.size(), 4u) << "only the vouchers with rows on the account";
    EXPECT_EQ(numbers, (std::vector<std::string>{"7", "A2", "A10", "B1"}));
    const auto descending = BuildSortedVoucherLines(1510, TRANSLIST_NR, true);
    // Turning the order round must put the last voucher of the ascending list, B1, first.
    EXPECT_STREQ(GetField(descending.front().text, 0, '\t'), numbers.back().c_str());
}

TEST_F(AccountAnalysis, WithoutAWindowTheAccountBecomesThePendingOne)
{
    // Both calls below rely on this: without a window they return 0 and store the account in the
    // context.
    ASSERT_EQ(CTrackKontoDlg::GetOpen(), nullptr);
    EXPECT_EQ(SetTrackedAccount(1510), 0);
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 1510);
    EXPECT_EQ(SetTrackedAccount(2440), 0);
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 2440) << "the last account touched";
}
