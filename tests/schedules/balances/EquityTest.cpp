/*
 * Checks four equity schedules against credit accounts, which read as positive amounts once a
 * schedule hangs under an equity row. The aliases of EquityTest give each schedule its own suite
 * name on one shared fixture, while the partners' schedule extends the fixture with its own
 * accounts. The tests let the schedules take balances from the ledger, add movements and follow
 * them into the sums. ClearAll plays the carry-over to a new year, and what it keeps differs
 * between the schedules.
 */
#include "EquityTestSupport.h"

#include "schedules/balances/Blk035.h"
#include "schedules/balances/Blk051.h"
#include "schedules/balances/Blk052.h"
#include "schedules/balances/Blk053.h"

namespace {

using EquityChangesTest = EquityTest;

TEST_F(EquityChangesTest, OpeningClosingAndSummaryFromTheLedger)
{
    auto* s = MakeUnderEquity<CBlk051>(65);
    ASSERT_NE(s, nullptr);
    s->Calculate(0, 0);
    for (int id : {1050, 1330, 1370, 1390, 1510, 1720, 1730})
        EXPECT_EQ(F(*s, id), "0,00") << id;
    // The number alone fills two places: last year's 100 000 becomes the opening balance in 1050,
    // and the summary gets this year's 150 000 in 1390 beside last year's in 1400.
    Type(*s, 1000, "2081");
    Type(*s, 1040, "2091");
    const std::pair<int, const char*> filled[] = {
        {1050, "100 000,00"}, {1090, "40 000,00"}, {1380, "2081"},       {1390, "150 000,00"},
        {1400, "100 000,00"}, {1530, "2091"},      {1540, "60 000,00"},  {1550, "40 000,00"},
        {1330, "100 000,00"}, {1370, "40 000,00"},
    };
    for (const auto& [id, text] : filled)
        EXPECT_EQ(F(*s, id), text) << id;
    // Opening plus movement gives the closing, 100 000 + 50 000 and 40 000 + 20 000, and 1720 adds
    // the two to 210 000.
    Type(*s, 1150, "50000");
    Type(*s, 1320, "20000");
    const std::pair<int, const char*> closing[] = {
        {1330, "150 000,00"}, {1370, "60 000,00"},  {1510, "150 000,00"}, {1690, "60 000,00"},
        {1720, "210 000,00"}, {1730, "140 000,00"}, {1520, "100 000,00"},
    };
    for (const auto& [id, text] : closing)
        EXPECT_EQ(F(*s, id), text) << id;

    // The issue rate is not a movement.
    Type(*s, 1050, "1");
    Type(*s, 1120, "110");
    EXPECT_EQ(F(*s, 1330), "50 001,00");
    // SetFieldText stores the amount without calculating, so the next edit shows whether the issue
    // rate sets off the column sum. It does not: 1330 stays at 1 + 50 000 until the full
    // recalculation gives 100 000 + 60 000.
    ASSERT_TRUE(s->SetFieldText(1150, "60000", 1));
    Type(*s, 1120, "120");
    EXPECT_EQ(F(*s, 1330), "50 001,00");
    // A typed summary balance is replaced by the ledger's at the next edit.
    Type(*s, 1390, "150");
    Type(*s, 1120, "100");
    EXPECT_EQ(F(*s, 1390), "150 000,00");
    // A full recalculation brings back the ledger's opening balance.
    s->Calculate(0, 0);
    EXPECT_EQ(F(*s, 1050), "100 000,00");
    EXPECT_EQ(F(*s, 1330), "160 000,00");

    LedgerDifferences records;
    // The closing of 160 000 is now 10 000 above the ledger, yet this schedule reports no
    // difference.
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_EQ(V(s->GetTotal(0)), "0.00");
    for (int id : {1330, 1510, 1650, 1660, 1720})
        EXPECT_EQ(Flag(*s, id), FIELD_READONLY) << id;
}

TEST_F(EquityChangesTest, CarryOverKeepsMovementsAndReadsTheNewLedger)
{
    auto* s = MakeUnderEquity<CBlk051>(65);
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "2081");
    Type(*s, 1150, "50000");
    // Plays the new ledger. The clearing fetches the opening again and adds the kept movement: 150
    // 000 + 50 000 = 200 000.
    GetKontoHanterare().FindAccount(2081)->m_PrevYearBalance = CNum2(-150000.00);
    s->ClearAll();
    EXPECT_EQ(F(*s, 1050), "150 000,00");
    EXPECT_EQ(F(*s, 1150), "50 000,00");
    EXPECT_EQ(F(*s, 1330), "200 000,00");
}

TEST_F(EquityChangesTest, FocusTracksTheAccountsButNotTheResultAccount)
{
    auto* s = MakeUnderEquity<CBlk051>(65);
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "2081");
    Type(*s, 1650, "2099");
    // Typing 1000 also filled 1380 with 2081, so the same number is tracked twice. The result
    // account in 1650 and the amount in 1050 add nothing.
    for (int id : {1000, 1380, 1650, 1050})
        s->OnFieldFocused(id);
    EXPECT_EQ(host.tracked, (std::vector<int>{2081, 2081}));
}

} // namespace

namespace {

using ShareCapitalTest = EquityTest;

TEST_F(ShareCapitalTest, RowsFromTheLedgerGroupSumsAndDifferences)
{
    auto* s = MakeUnderEquity<CBlk035>(44);
    ASSERT_NE(s, nullptr);
    s->Calculate(0, 0);
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_EQ(F(*s, 1740), "0,00");
    Type(*s, 1000, "2081");
    Type(*s, 1180, "2086");
    Type(*s, 1580, "2091");
    Type(*s, 1650, "2099");
    EXPECT_EQ(F(*s, 1010), "Aktiekapital");
    const std::pair<int, const char*> sums[] = {
        {1040, "150 000,00"}, {1200, "20 000,00"}, {1600, "60 000,00"}, {1670, "20 000,00"},
        {1170, "150 000,00"}, {1270, "20 000,00"}, {1720, "170 000,00"}, {1640, "60 000,00"},
        {1710, "20 000,00"},  {1730, "80 000,00"}, {1740, "250 000,00"}, {1370, "0,00"},
    };
    // The group sums build up in steps: 150 000 + 20 000 = 170 000 in 1720, 60 000 + 20 000 = 80
    // 000 in 1730, and 250 000 in 1740.
    for (const auto& [id, text] : sums)
        EXPECT_EQ(F(*s, id), text) << id;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());

    Type(*s, 1040, "140000");
    EXPECT_EQ(F(*s, 1740), "240 000,00");
    // An amount typed over the fetched one stands, and the record is the ledger less the schedule:
    // 150 000 - 140 000 = 10 000.
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2081 10000.00 1"}));
    Type(*s, 1020, "1000");
    Type(*s, 1030, "140");
    EXPECT_EQ(F(*s, 1170), "140 000,00");
    EXPECT_EQ(F(*s, 1150), "");
    s->AddClosingChecks(nullptr);
    EXPECT_FALSE(s->UsesAccountField());

    // Carry-over fills the rows again from the ledger.
    s->ClearAll();
    EXPECT_EQ(F(*s, 1040), "150 000,00");
    EXPECT_EQ(F(*s, 1020), "1 000");
    // A cell inside a row leads to the account of that row; the group sum in 1170 leads to none.
    s->OnFieldFocused(1030);
    s->OnFieldFocused(1170);
    s->OnFieldFocused(1600);
    EXPECT_EQ(host.tracked, (std::vector<int>{2081, 2091}));
}

} // namespace

namespace {

class PartnersCapitalTest : public EquityTest
{
protected:
    void SetUp() override
    {
        EquityTest::SetUp();
        // The first partner has 2010 to 2019 and the second starts at 2030. The gap between them
        // lets the test see that the proposal leaves no empty row.
        AddAccount(2010, 2010, -100000.00, "Eget kapital delägare 1");
        AddAccount(2013, 2013, 30000.00, "Egna uttag");
        AddAccount(2019, 2019, -50000.00, "Årets resultat delägare 1");
        AddAccount(2030, 2030, -80000.00, "Eget kapital delägare 2");
    }
};

TEST_F(PartnersCapitalTest, ProposalPacksThePartnersIntoTheFirstRowsAndCarryOverOpensWithTheClosing)
{
    auto* s = Make<CBlk052>(66, "Delägarnas kapital");
    ASSERT_NE(s, nullptr);
    Type(*s, 1002, "Kvar");
    Type(*s, 1102, "5");
    // The second round must give the same figures, so a repeated proposal writes over its rows and
    // adds no new ones. The hand-typed third row survives and counts: 100 000 + 80 000 + 5 = 180
    // 005.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(s->OnButton(CBlk052::kProposeButton), 1);
        const std::pair<int, const char*> proposed[] = {
            {1100, "100 000,00"}, {1200, "-30 000,00"}, {1300, "0,00"},       {1400, "50 000,00"},
            {1500, "120 000,00"}, {1101, "80 000,00"},  {1501, "80 000,00"},  {1600, "180 005,00"},
            {1610, "-30 000,00"}, {1630, "50 000,00"},  {1640, "200 005,00"}, {1102, "5,00"},
        };
        for (const auto& [id, text] : proposed)
            EXPECT_EQ(F(*s, id), text) << round << " " << id;
    }
    EXPECT_EQ(s->OnButton(11), 0);
    Type(*s, 1102, "");
    s->Calculate(0, 0);
    EXPECT_EQ(F(*s, 1600), "180 000,00");
    // A typed closing capital stands; the row recomputes it when an amount changes.
    Type(*s, 1501, "1");
    // The typed closing of 1 does not reach the total at this edit, but the clearing below uses it
    // as the opening of that row.
    EXPECT_EQ(F(*s, 1640), "200 000,00");

    s->ClearAll();
    EXPECT_EQ(F(*s, 1100), "120 000,00");
    EXPECT_EQ(F(*s, 1101), "1,00");
    for (int id : {1200, 1300, 1400, 1500, 1201, 1501})
        EXPECT_EQ(F(*s, id), "") << id;
    EXPECT_EQ(F(*s, 1600), "120 001,00");
    EXPECT_EQ(F(*s, 1640), "0,00");
    EXPECT_EQ(F(*s, 1002), "Kvar");
    EXPECT_EQ(s->GetGridDescriptor()[0].lastId, 1419);
}

} // namespace

namespace {

using AssociationEquityTest = EquityTest;

TEST_F(AssociationEquityTest, OpeningFromLastYearMovementsAndTotals)
{
    auto* s = MakeUnderEquity<CBlk053>(67);
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "2083");
    Type(*s, 1120, "10000");
    const std::pair<int, const char*> sums[] = {
        {1060, "50 000,00"}, {1290, "60 000,00"}, {1110, "50 000,00"}, {1150, "10 000,00"},
        {1340, "60 000,00"}, {1320, "0,00"},
    };
    // Last year's 50 000 plus the movement of 10 000 gives 60 000, although this year's ledger
    // balance is 0.
    for (const auto& [id, text] : sums)
        EXPECT_EQ(F(*s, id), text) << id;
    // Cells without a place on the form take no part.
    Type(*s, 1210, "999");
    EXPECT_EQ(F(*s, 1340), "60 000,00");
    s->AddClosingChecks(nullptr);

    Type(*s, 1350, "Medlem A");
    Type(*s, 1380, "100");
    // Movements are blanked here, unlike in the equity changes schedule, while the member rows
    // stay.
    s->ClearAll();
    for (int id : {1120, 1150, 1110})
        EXPECT_EQ(F(*s, id), id == 1110 ? "50 000,00" : id == 1150 ? "0,00" : "") << id;
    EXPECT_EQ(F(*s, 1060), "50 000,00");
    EXPECT_EQ(F(*s, 1290), "50 000,00");
    EXPECT_EQ(F(*s, 1000), "2083");
    EXPECT_EQ(F(*s, 1350), "Medlem A");
    EXPECT_EQ(F(*s, 1380), "100,00");
    s->OnFieldFocused(1000);
    s->OnFieldFocused(1060);
    EXPECT_EQ(host.tracked, std::vector<int>{2083});
}

TEST_F(AssociationEquityTest, MemberShares)
{
    auto* s = Make<CBlk053>(67);
    ASSERT_NE(s, nullptr);
    Type(*s, 1380, "100");
    Type(*s, 1381, "200");
    // 100 of 300 is 33,33 and 200 of 300 is 66,67. A row without a contribution keeps a blank
    // share.
    EXPECT_EQ(F(*s, 1400), "33,33");
    EXPECT_EQ(F(*s, 1401), "66,67");
    EXPECT_EQ(F(*s, 1402), "");
    EXPECT_EQ(F(*s, 1650), "300,00");
    EXPECT_EQ(F(*s, 1660), "100,00");
    // A typed share stands until a contribution changes.
    Type(*s, 1400, "50");
    s->Calculate(0, 0);
    EXPECT_EQ(F(*s, 1400), "50,00");
    // Even an empty entry among the contributions counts as a change and replaces the typed share.
    Type(*s, 1382, "");
    EXPECT_EQ(F(*s, 1400), "33,33");
    // Contributions that sum to zero have no share.
    Type(*s, 1380, "-200");
    // -200 + 200 leaves zero to divide by, so the share and the share total show # instead of a
    // number.
    EXPECT_EQ(F(*s, 1400), "#");
    EXPECT_EQ(F(*s, 1660), "#");
    EXPECT_EQ(F(*s, 1402), "");
    EXPECT_EQ(s->GetGridDescriptor()[0].recalcIds[0], 1380);
}

} // namespace
