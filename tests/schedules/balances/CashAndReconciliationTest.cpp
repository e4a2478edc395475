/*
 * Drives the cash count, the old doubtful-receivables form, the reconciliations of checking, bank
 * and giro accounts and the combined cash form through typed text, and reads the results back as
 * shown text. SetBalance puts the expected balance in the ledger; in the cash count and the
 * reconciliations, typing the account number fetches it. CompareWithLedger fills records that are
 * compared here as account, amount and a third number. Where the sign rule matters, a schedule
 * hangs under a main schedule whose statement row is set first.
 */
#include "BalanceTestSupport.h"

namespace {

// A main schedule whose statement row decides the sign rule of the schedules under it.
class CTestMain : public CBlkData2
{
public:
    CTestMain() { SetTypeIndex(kMainScheduleType); }
};

class CashAndReconciliationTest : public BalanceTest
{
protected:
    void SetUp() override
    {
        BalanceTest::SetUp();
        RegisterBlockFactory(kMainScheduleType, [] { return std::unique_ptr<CBlkData>(new CTestMain); });
    }
};

TEST_F(CashAndReconciliationTest, CashCountSumsTheDenominationsAndItemsAgainstTheLedger)
{
    SetBalance(1910, 2200);
    CBlk010* s = Make<CBlk010>(11, "Kassa");
    ASSERT_NE(s, nullptr);
    Type(*s, HDR_ACCOUNT, "1910");
    EXPECT_EQ(F(*s, 1220), "2 200,00");
    // Each count times its denomination lands ten ids higher: 4 at 500 is 2 000, 15 at 20 is 300
    // and 3 at 5 is 15, together 2 315. The untouched row at 1010 reads 0,00, not blank.
    Type(*s, 1020, "4");
    Type(*s, 1080, "15");
    Type(*s, 1120, "3");
    EXPECT_EQ(F(*s, 1030), "2 000,00");
    EXPECT_EQ(F(*s, 1090), "300,00");
    EXPECT_EQ(F(*s, 1130), "15,00");
    EXPECT_EQ(F(*s, 1010), "0,00");
    EXPECT_EQ(F(*s, 1180), "2 315,00");
    // The signed item is added, 2 315 - 150 = 2 165, and 1230 is the count less the ledger, 2 165
    // - 2 200 = -35.
    Type(*s, 1200, "-150");
    EXPECT_EQ(F(*s, 1210), "2 165,00");
    EXPECT_EQ(F(*s, 1220), "2 200,00");
    EXPECT_EQ(F(*s, 1230), "-35,00");
    EXPECT_EQ(F(*s, 1250), "2 165,00");
    // A typed fixed balance is replaced by the balance by count.
    Type(*s, 1250, "1");
    EXPECT_EQ(F(*s, 1250), "2 165,00");
    EXPECT_EQ(V(s->GetTotal(1910)), "2165.00");

    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1910 -35.00 2"}));

    Type(*s, HDR_NUMBER, "3");
    Type(*s, HDR_TITLE, "Kassa");
    // Both targets start with other values, so the checks show that the calls write them. For type
    // 15 the calls empty the targets instead of leaving the previous answer in place.
    CNum2 amount(7.0);
    CBlkString text;
    text = "x";
    s->ProvideLinkedAmount(72, 10079, amount);
    s->ProvideLinkedText(72, 10079, text);
    EXPECT_EQ(V(amount), "2165.00");
    EXPECT_EQ(std::string(text), "3 Kassa");
    s->ProvideLinkedAmount(72, 10086, amount);
    s->ProvideLinkedText(72, 10086, text);
    EXPECT_EQ(V(amount), "2165.00");
    EXPECT_EQ(std::string(text), "3 Kassa");
    s->ProvideLinkedAmount(15, 10079, amount);
    s->ProvideLinkedText(15, 10079, text);
    EXPECT_EQ(V(amount), "0.00");
    EXPECT_EQ(std::string(text), "");

    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1910 60", "balance"}));

    // The counts and the item go, but the ledger balance stays in the comparison: 0 - 2 200 = -2
    // 200.
    s->ClearAll();
    EXPECT_EQ(F(*s, 1030), "");
    EXPECT_EQ(F(*s, 1210), "");
    EXPECT_EQ(F(*s, 1230), "-2 200,00");
    EXPECT_EQ(F(*s, 1200), "");
}

TEST_F(CashAndReconciliationTest, ACashCountTurnsTheDoneScheduleItFeedsIntoChangedOnlyWhenItsBalanceMoves)
{
    auto* funds = Make<CBlk061>(72, "Likvida medel");
    ASSERT_NE(funds, nullptr);
    auto* cash = CreateInTree<CBlk010>(11, "Kassa", 72, funds->GetUniqueId());
    ASSERT_NE(cash, nullptr);
    Type(*cash, 1020, "1");
    // Set after the first count, because a moved balance turns the status. The text and the zero
    // count leave 500 standing; the item of 10 makes it 510.
    funds->GetStatus().SetDone();
    Type(*cash, 1190, "Kvitto");
    Type(*cash, 1040, "0");
    EXPECT_EQ(funds->GetStatus().GetStatus(), STATUS_DONE);
    Type(*cash, 1200, "10");
    EXPECT_EQ(funds->GetStatus().GetStatus(), STATUS_CHANGED);
    EXPECT_EQ(F(*funds, 10079), "510,00");
}

TEST_F(CashAndReconciliationTest, OldDoubtfulReceivablesFormWritesDownAndProposesThreePostings)
{
    SetBalance(1519, 3750);
    CBlk012Gml* s = Make<CBlk012Gml>(82, "Osäkra kundfordringar");
    ASSERT_NE(s, nullptr);
    Type(*s, HDR_ACCOUNT, "1519");
    Type(*s, 1300, "3000");
    Type(*s, 1400, "2000");
    // The amount in 1400 is raised by a quarter: 2 000 x 1,25 = 2 500.
    EXPECT_EQ(F(*s, 1500), "2 500,00");
    const std::vector<std::string> totals = {F(*s, 1600), F(*s, 1610), F(*s, 1620), F(*s, 1630), F(*s, 1640)};
    EXPECT_EQ(totals, (std::vector<std::string>{"3 000,00", "2 000,00", "2 500,00", "500,00", "1 000,00"}));
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 3);
    // The first record is the remaining receivable less the ledger, 2 500 - 3 750 = -1 250. The
    // other two carry account 0 and the totals shown in 1630 and 1640.
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1519 -1250.00 2", "0 500.00 1", "0 1000.00 1"}));
    EXPECT_EQ(V(s->GetTotal(1519)), "0.00");

    // The rounding of the remaining receivable, half away from zero.
    const struct
    {
        const char* after;
        const char* remaining;
    } cases[] = {{"800", "1 000,00"}, {"0,01", "0,01"}, {"-0,02", "-0,03"}};
    // 0,01 x 1,25 = 0,0125 rounds to 0,01, and -0,02 x 1,25 = -0,025 rounds to -0,03. The cases
    // use the second row, so the 2 500 of the first row still counts in the total of 2 510 below.
    for (const auto& c : cases) {
        Type(*s, 1401, c.after);
        EXPECT_EQ(F(*s, 1501), c.remaining) << c.after;
    }
    // A remaining receivable typed directly stays; the totals follow.
    Type(*s, 1501, "10");
    EXPECT_EQ(F(*s, 1501), "10,00");
    EXPECT_EQ(F(*s, 1620), "2 510,00");
    // A matching balance proposes nothing.
    SetBalance(1519, 2510);
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());

    s->ClearAll();
    EXPECT_EQ(F(*s, 1300), "");
    EXPECT_EQ(F(*s, 1620), "");
}

TEST_F(CashAndReconciliationTest, CheckingAccountReconciliationAdjustsTheStatement)
{
    SetBalance(1930, 50000);
    CBlk013413* s = Make<CBlk013413>(16, "Checkräkning");
    ASSERT_NE(s, nullptr);
    Type(*s, HDR_ACCOUNT, "1930");
    Type(*s, 1010, "48000");
    Type(*s, 1020, "4711");
    Type(*s, 1030, "1500");
    Type(*s, 1150, "2000");
    Type(*s, 1210, "1500");
    // The two items of 1 500 cancel out, so 48 000 + 2 000 meets the ledger. With 47 000 the field
    // 1330 shows the ledger less the statement, 50 000 - 49 000, while the record has the opposite
    // sign.
    EXPECT_EQ(F(*s, 1000), "50 000,00");
    EXPECT_EQ(F(*s, 1320), "50 000,00");
    EXPECT_EQ(F(*s, 1330), "0,00");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    Type(*s, 1010, "47000");
    EXPECT_EQ(F(*s, 1330), "1 000,00");
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1930 -1000.00 2"}));
    // A typed ledger balance stays until the account or a full recalculation fetches it.
    Type(*s, 1000, "1");
    EXPECT_EQ(F(*s, 1000), "1,00");
    s->Calculate(0, 0);
    EXPECT_EQ(F(*s, 1000), "50 000,00");
    EXPECT_EQ(V(s->GetTotal(1930)), "49000.00");

    // A checking account in credit with a credit base account gives its total in that sign.
    AddAccount(1940, 1940, -3000, "Checkräkningskonto", 2330);
    CBlk013413* credit = Make<CBlk013413>(16, "Checkkredit");
    ASSERT_NE(credit, nullptr);
    Type(*credit, HDR_ACCOUNT, "1940");
    Type(*credit, 1010, "-3000");
    EXPECT_EQ(F(*credit, 1330), "0,00");
    // The turn depends on the ledger balance: at -3 000 a statement of -3 000 gives 3 000, but
    // once the balance is 3 000 the total keeps the sign of the statement.
    EXPECT_EQ(V(credit->GetTotal(1940)), "3000.00");
    SetBalance(1940, 3000);
    Type(*credit, 1010, "3000");
    EXPECT_EQ(V(credit->GetTotal(1940)), "3000.00");
    Type(*credit, 1010, "-3000");
    EXPECT_EQ(V(credit->GetTotal(1940)), "-3000.00");
}

TEST_F(CashAndReconciliationTest, BankAndGiroTotalsAndTheLedgerBalanceUnderACreditRow)
{
    SetBalance(1930, -5000);
    CBlk013416* bank = Make<CBlk013416>(17, "Bank");
    ASSERT_NE(bank, nullptr);
    Type(*bank, HDR_ACCOUNT, "1930");
    Type(*bank, 1010, "-4000");
    Type(*bank, 1074, "1000");
    // The items in 1074 here and in 1070 on the giro form are deducted, -4 000 - 1 000 = -5 000.
    // From equal figures the bank form gives a total of 5 000 and the giro form -5 000.
    EXPECT_EQ(F(*bank, 1260), "-5 000,00");
    EXPECT_EQ(F(*bank, 1270), "0,00");
    EXPECT_EQ(V(bank->GetTotal(1930)), "5000.00");
    // 046 does not answer the liquid-funds schedule.
    CNum2 amount(3.0);
    bank->ProvideLinkedAmount(72, 10092, amount);
    EXPECT_TRUE(amount.IsEmpty());

    CBlk013410* giro = Make<CBlk013410>(15, "PlusGiro");
    ASSERT_NE(giro, nullptr);
    Type(*giro, HDR_ACCOUNT, "1930");
    Type(*giro, 1010, "-4000");
    Type(*giro, 1070, "1000");
    EXPECT_EQ(F(*giro, 1260), "-5 000,00");
    EXPECT_EQ(V(giro->GetTotal(1930)), "-5000.00");

    // Under a statement row of sign flag 0 the sign rule turns the balance; 047 fetches the
    // plain closing balance in its calculation and after a clearing alike.
    auto* main = CreateInTree<CBlkData2>(kMainScheduleType, "Huvudbilaga");
    ASSERT_NE(main, nullptr);
    main->SetMainRowId(210);
    auto* checking = CreateInTree<CBlk013413>(16, "Checkräkning", kMainScheduleType, main->GetUniqueId());
    ASSERT_NE(checking, nullptr);
    // Guards the expectations below, which hold for sign flag 0.
    ASSERT_EQ(checking->GetMainRowSignFlag(), 0);
    Type(*checking, HDR_ACCOUNT, "1930");
    EXPECT_EQ(F(*checking, 1000), "-5 000,00");
    Type(*checking, 1010, "-5000");
    checking->ClearAll();
    EXPECT_EQ(F(*checking, 1000), "-5 000,00");
    EXPECT_EQ(F(*checking, 1010), "");
    EXPECT_EQ(F(*checking, 1330), "-5 000,00");
    auto* turned = CreateInTree<CBlk013410>(15, "PlusGiro", kMainScheduleType, main->GetUniqueId());
    ASSERT_NE(turned, nullptr);
    Type(*turned, HDR_ACCOUNT, "1930");
    EXPECT_EQ(F(*turned, 1000), "5 000,00");
}

TEST_F(CashAndReconciliationTest, CashGiroAndBankFormComputesNothing)
{
    CBlk050* s = Make<CBlk050>(64, "Kassa, PlusGiro och bank");
    ASSERT_NE(s, nullptr);
    Type(*s, HDR_ACCOUNT, "1930");
    // Taken after the account number is typed, so that anything the account brings in belongs to
    // the baseline. The loop below then shows that no typed value spills over into another field.
    std::map<int, std::string> before;
    for (int id : s->GetFieldMap().Keys())
        if (id >= 1000 && id < HDR_PREPARED_BY)
            before[id] = F(*s, id);
    Type(*s, 1000, "1234,50");
    Type(*s, 1030, "99");
    Type(*s, 1010, "1910");
    Type(*s, 1160, "Banken");
    for (const auto& [id, text] : before) {
        if (id != 1000 && id != 1030 && id != 1010 && id != 1160) {
            EXPECT_EQ(F(*s, id), text) << id;
        }
    }
    for (int id : {1070, 1150, 1280, 1410}) {
        EXPECT_EQ(F(*s, id), "") << id;
        EXPECT_EQ(Flag(*s, id), FIELD_READONLY) << id;
    }
    // Typed amounts, texts and account numbers all survive a clearing here, unlike in the cash
    // count.
    s->ClearAll();
    EXPECT_EQ(F(*s, 1000), "1 234,50");
    EXPECT_EQ(F(*s, 1160), "Banken");
    EXPECT_EQ(F(*s, 1010), "1910");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_EQ(V(s->GetTotal(1930)), "0.00");
    s->AddClosingChecks(nullptr);
    EXPECT_TRUE(host.calls.empty());
    // The field holds the account number 1910, and still nothing is reported to the host.
    s->OnFieldFocused(1010);
    EXPECT_TRUE(host.tracked.empty());
}

} // namespace
