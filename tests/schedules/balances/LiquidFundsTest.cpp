#include "BalanceTestSupport.h"

namespace {

class LiquidFundsTest : public BalanceTest
{
protected:
    CBlk061* MakeFunds()
    {
        CBlk061* s = Make<CBlk061>(72, "Likvida medel");
        if (s) {
            Type(*s, 10068, "1910");
            Type(*s, 10071, "1920");
        }
        return s;
    }
    // A cash count under the liquid-funds schedule with the example's count.
    CBlk010* MakeCash(CBlk061& funds, const char* number)
    {
        auto* s = CreateInTree<CBlk010>(11, "Kassa", 72, funds.GetUniqueId());
        if (!s)
            return nullptr;
        Type(*s, HDR_NUMBER, number);
        Type(*s, HDR_TITLE, "Kassa");
        Type(*s, HDR_ACCOUNT, "1910");
        Type(*s, 1020, "4");
        Type(*s, 1080, "15");
        Type(*s, 1120, "3");
        Type(*s, 1200, "-150");
        return s;
    }
};

TEST_F(LiquidFundsTest, LinkedCashCountAndGiroFillTheirRowsAndTheDifferences)
{
    SetBalance(1910, 2200);
    SetBalance(1920, 10000);
    CBlk061* s = MakeFunds();
    ASSERT_NE(s, nullptr);
    CBlk010* cash = MakeCash(*s, "3");
    ASSERT_NE(cash, nullptr);
    auto* giro = CreateInTree<CBlk013410>(15, "PlusGiro", 72, s->GetUniqueId());
    ASSERT_NE(giro, nullptr);
    Type(*giro, HDR_NUMBER, "4");
    Type(*giro, HDR_TITLE, "PlusGiro");
    Type(*giro, HDR_ACCOUNT, "1920");
    Type(*giro, 1010, "10000");
    ASSERT_EQ(F(*giro, 1260), "10 000,00");

    EXPECT_EQ(F(*s, 10079), "2 165,00");
    EXPECT_EQ(F(*s, 12000), "3 Kassa");
    EXPECT_EQ(Flag(*s, 12000), FIELD_READONLY);
    EXPECT_EQ(F(*s, 10086), "10 000,00");
    EXPECT_EQ(F(*s, 11003), "4 PlusGiro");
    EXPECT_EQ(F(*s, 10078), "2 200,00");
    EXPECT_EQ(F(*s, 10082), "35,00");
    EXPECT_EQ(F(*s, 10085), "10 000,00");
    EXPECT_EQ(F(*s, 10088), "0,00");
    EXPECT_EQ(F(*s, 1000), "1910");
    EXPECT_EQ(F(*s, 1030), "1920");
    EXPECT_EQ(F(*s, 1010), "");
    // No accounts in the other groups: a balance of 0, each difference minus its rows.
    EXPECT_EQ(F(*s, 10091), "0,00");
    Type(*s, 11200, "75");
    EXPECT_EQ(F(*s, 10104), "-75,00");
    Type(*s, 11200, "");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1910 -35.00 2"}));
    EXPECT_EQ(V(s->GetTotal(0)), "0.00");
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"balance"}));
    EXPECT_FALSE(s->UsesAccountField());

    // A new schedule number reaches the row text at once.
    Type(*giro, HDR_NUMBER, "5");
    EXPECT_EQ(F(*s, 11003), "5 PlusGiro");
    // A typed amount on a linked row is replaced at the next notification.
    Type(*s, 10079, "1");
    Type(*cash, 1200, "-100");
    EXPECT_EQ(F(*s, 10079), "2 215,00");

    // After a clearing the linked rows stay empty until their schedules change.
    s->ClearAll();
    EXPECT_EQ(F(*s, 10079), "");
    EXPECT_EQ(F(*s, 10082), "2 200,00");
    EXPECT_EQ(F(*s, 10068), "1910");
    EXPECT_EQ(Flag(*s, 12000), FIELD_READONLY);

    // The tracked account of an account field.
    s->OnFieldFocused(10068);
    s->OnFieldFocused(12000);
    EXPECT_EQ(host.tracked, (std::vector<int>{1910}));
}

TEST_F(LiquidFundsTest, RowsAreReservedFreedAndTakenAgainAsCashCountsComeAndGo)
{
    SetBalance(1910, 2200);
    CBlk061* s = MakeFunds();
    ASSERT_NE(s, nullptr);
    CBlk010* cash[3] = {};
    for (int i = 0; i < 3; ++i) {
        cash[i] = MakeCash(*s, std::to_string(i + 1).c_str());
        ASSERT_NE(cash[i], nullptr);
        ASSERT_EQ(cash[i]->GetLinkType(), 72);
    }
    EXPECT_EQ(F(*s, 11002), "3 Kassa");
    EXPECT_EQ(F(*s, 10081), "2 165,00");

    // Deleting the first empties its row and frees it; a fourth takes it.
    ASSERT_TRUE(GetScheduleCollection().RemoveBlock(11, cash[0]->GetInstance()));
    EXPECT_EQ(F(*s, 12000), "");
    EXPECT_EQ(F(*s, 10079), "");
    EXPECT_EQ(Flag(*s, 12000), FIELD_EDITABLE);
    CBlk010* fourth = MakeCash(*s, "4");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->GetLinkType(), 72);
    EXPECT_EQ(F(*s, 12000), "4 Kassa");
    // A fifth finds no row and is refused.
    auto* fifth = CreateInTree<CBlk010>(11, "Kassa", 72, s->GetUniqueId());
    ASSERT_NE(fifth, nullptr);
    EXPECT_NE(fifth->GetLinkType(), 72);

    // A cash count whose link moves to another schedule leaves its row at once.
    CBlk061* other = Make<CBlk061>(72, "Likvida medel 2");
    ASSERT_NE(other, nullptr);
    CBlk010* second = dynamic_cast<CBlk010*>(GetScheduleCollection().GetBlockInstance(11, 0));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(F(*second, HDR_NUMBER), "2");
    second->SetLink(72, other->GetInstance());
    EXPECT_EQ(F(*s, 11001), "");
    EXPECT_EQ(F(*s, 10080), "");
    EXPECT_EQ(F(*other, 12000), "2 Kassa");
    // Its row is free for the next one.
    fifth->SetLink(72, s->GetInstance());
    EXPECT_EQ(fifth->GetLinkType(), 72);

    // A reconciliation without cheques is accepted but fills no row.
    auto* bank = CreateInTree<CBlk013416>(17, "Bank", 72, s->GetUniqueId());
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->GetLinkType(), 72);
}

} // namespace
