#include "BalanceTestSupport.h"

namespace {

// The recording host that also counts the new-page dialogs it is asked to run.
class CLoansHost : public CRecordingScheduleHost
{
public:
    void ShowNewPageDialog(CBlkData2* /*schedule*/) override { ++newPageDialogs; }
    int newPageDialogs = 0;
};

class LoansTest : public BalanceTest
{
protected:
    void SetUp() override
    {
        BalanceTest::SetUp();
        SetScheduleHost(&loansHost);
        AddAccount(2840, 2840, -4550.00, "Upplupna räntekostnader");
    }
    // The example, its second page added by the button.
    CBlk034* MakeLoans()
    {
        return BalanceTest::MakeLoans([](CBlk034& s) { return s.OnButton(CBlk034::kAddPageButton) == 1; });
    }
    static int Id(int page, int local) { return page * kPageIdStep + local; }

    CLoansHost loansHost;
};

TEST_F(LoansTest, AccruedInterestCarriedOverPages)
{
    CBlk034* s = MakeLoans();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(F(*s, Id(1, 1501)), "13");
    EXPECT_EQ(F(*s, Id(1, 1000)), "TRANSPORTSUMMA");
    EXPECT_EQ(F(*s, Id(1, 1500)), "4 537");
    EXPECT_EQ(F(*s, 1610), "TRANSPORTSUMMA");
    EXPECT_EQ(F(*s, Id(1, 1610)), "SUMMA");
    EXPECT_EQ(F(*s, Id(1, 1600)), "4 550");
    EXPECT_EQ(V(s->GetTotal(0)), "4550.00");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    for (int local : {1000, 1100, 1200, 1300, 1400, 1500})
        EXPECT_EQ(Flag(*s, Id(1, local)), FIELD_READONLY) << local;
    EXPECT_EQ(Flag(*s, 1000), 0);

    // An edit of row 0 on page 1 leaves the carried row of page 2 its carried total.
    Type(*s, 1300, "5");
    EXPECT_EQ(F(*s, 1500), "5 041");
    EXPECT_EQ(F(*s, Id(1, 1500)), "5 041");
    EXPECT_EQ(F(*s, Id(1, 1600)), "5 054");
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    // A typed amount stands until the row's date, rate or debt changes.
    Type(*s, 1501, "7");
    EXPECT_EQ(F(*s, 1600), "5 048");
    EXPECT_EQ(F(*s, Id(1, 1600)), "5 061");
    s->Calculate(0, 0);
    EXPECT_EQ(F(*s, 1501), "7");
    EXPECT_EQ(F(*s, Id(1, 1600)), "5 061");

    // The row info holds 35 entries a page, the carried rows reserved.
    EXPECT_EQ(s->GetRowInfo().GetCount(), 70);
    EXPECT_TRUE(s->GetRowInfo().IsTaken(35));
    EXPECT_FALSE(s->GetRowInfo().IsTaken(36));
}

TEST_F(LoansTest, DaysCountInclusivelyOverA365DayYear)
{
    auto* s = Make<CBlk034>(43, "Lån");
    ASSERT_NE(s, nullptr);
    const struct
    {
        const char* from;
        const char* debt;
        const char* interest;
    } cases[] = {
        {"2013-12-31", "100000", "14"},  {"2013-01-01", "100000", "5 000"}, {"2014-01-01", "100000", "0"},
        {"2014-01-02", "100000", "0"},   {"2013-12-31", "-100000", "-14"},  {"", "100000", "0"},
    };
    for (const auto& c : cases) {
        Type(*s, 1300, "5");
        Type(*s, 1400, c.debt);
        Type(*s, 1200, c.from);
        EXPECT_EQ(F(*s, 1500), c.interest) << c.from << " " << c.debt;
    }
    Type(*s, 1300, "");
    EXPECT_EQ(F(*s, 1500), "0");
}

TEST_F(LoansTest, CarryOverKeepsLendersAndEmptiesTheYear)
{
    CBlk034* s = MakeLoans();
    ASSERT_NE(s, nullptr);
    s->ClearAll();
    EXPECT_EQ(F(*s, 1000), "Nordbanken");
    EXPECT_EQ(F(*s, 1100), "123-45");
    EXPECT_EQ(F(*s, Id(1, 1001)), "Sparbanken");
    for (int id : {1200, 1300, 1400, Id(1, 1201), Id(1, 1401)})
        EXPECT_EQ(F(*s, id), "") << id;
    // The recalculation after the clearing sums the empty amounts.
    for (int id : {1500, Id(1, 1501)})
        EXPECT_EQ(F(*s, id), "") << id;
    for (int id : {1600, Id(1, 1500), Id(1, 1600)})
        EXPECT_EQ(F(*s, id), "0") << id;
}

TEST_F(LoansTest, ButtonsAndChecks)
{
    CBlk034* s = MakeLoans();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->OnButton(Id(1, CBlk034::kNewPageDialogButton)), 1);
    EXPECT_EQ(loansHost.newPageDialogs, 1);
    loansHost.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(loansHost.calls, (std::vector<std::string>{"missing 2840 60", "balance", "missing 2840 60", "balance"}));
    EXPECT_TRUE(s->UsesAccountField());
}

} // namespace
