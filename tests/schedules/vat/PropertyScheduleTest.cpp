/*
 * Follows property tax from the typed rows of the property schedules, over their page sums, into
 * the basis schedule and on to the tax schedule. Rows compute when their cells change, each page
 * carries its sum to the next, and the basis schedule collects the totals and locks its own inputs
 * as long as property schedules supply them. Without them the bases are typed by hand. Further
 * tests cover variant codes, input warnings, the comparison with the ledger, the closing checks,
 * account tracking and help ids.
 */
#include "VatTestSupport.h"

#include "schedules/framework/FieldMap.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"

#include <optional>

namespace {

using Strings = std::vector<std::string>;

class PropertyTest : public VatTest
{
protected:
    void SetUp() override
    {
        VatTest::SetUp();
        // Each line is a constant number, a year and a value. Both 2008 and 2012 are needed for
        // number 40, because the fee cap is scaled by their ratio: 546 / 480 = 1,1375.
        constants.emplace(std::vector<CFixtureConstants::Line>{
            {41, 2012, 0.0075}, {42, 2012, 0.00375}, {43, 2012, 0.003}, {44, 2012, 0.0015}, {51, 2012, 60},
            {52, 2012, 30}, {53, 2012, 12}, {54, 2012, 6}, {40, 2008, 480}, {40, 2012, 546}});
        AddAccount(5191, 5191, 0, "Fastighetsskatt");
        AddAccount(2513, 2513, 0, "Beräknad fastighetsskatt");
    }
    void TearDown() override
    {
        // The constants go before the base class takes down what it set up, the reverse of the
        // order in SetUp.
        constants.reset();
        VatTest::TearDown();
    }
    CBlkFastighetUB* NewProperty(int type, const char* code)
    {
        auto* s = CreateInTree<CBlkFastighetUB>(type, "Fastigheter", -1, -1, code);
        if (s)
            s->SetDocument(&document);
        return s;
    }
    // Types a cell of a row: page, column base and row.
    static void Cell(CBlkData& s, int page, int column, int row, const char* text)
    {
        // A field id is built from three parts: page 1, column 1350 and row 1 give 101351.
        Type(s, page * kPageIdStep + column + row, text);
    }
    static void House(CBlkFastighetUB& s, int page, int row, const char* value)
    {
        Cell(s, page, 1050, row, "Byn 1:1");
        // In 2012 a house from 1990 pays the full rate; a recent year would halve the fee or
        // remove it.
        Cell(s, page, 1150, row, "1990");
        Cell(s, page, 1250, row, "100");
        Cell(s, page, 1350, row, value);
    }
    // Two pages of small houses: 2 000 000 and 160 000 on the first, 80 000 on the second.
    CBlkFastighetUB* TwoPages()
    {
        CBlkFastighetUB* s = NewProperty(TYPE_PROPERTY_A, "127.A");
        House(*s, 0, 0, "2000000");
        House(*s, 0, 1, "160000");
        s->AddPage(false);
        // Row 1, since row 0 of a later page is the read-only row with the tax carried over.
        House(*s, 1, 1, "80000");
        return s;
    }
    std::optional<CFixtureConstants> constants;
};

TEST_F(PropertyTest, CodesVariantsAndTheInstanceLimitPerVariant)
{
    EXPECT_EQ(FindScheduleTypeByCode("127.b"), TYPE_PROPERTY_A);
    struct Case
    {
        int type;
        const char* code;
        int variant;
    } cases[] = {
        {127, "127.B", 1}, {127, "127.K", 255}, {127, "127", 255}, {129, "129.b", 4},
        {129, "129.A", 3}, {130, "130.x", 12},  {127, "127.j", 11},
    };
    // The letter counts within its type, whatever its case, so A is 0 under 127 but 3 under 129.
    // The letters are not consecutive everywhere: 127.J is 11. An unknown or absent letter under
    // 127 gives 255, while 130 gives 12 even for an x.
    for (const Case& c : cases)
        EXPECT_EQ(CBlkFastighetUB::VariantFromCode(c.type, c.code), c.variant) << c.code;
    CBlkFastighetUB* s = NewProperty(TYPE_PROPERTY_A, "127.B");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetVariant(), 1);
    EXPECT_EQ(s->GetPropertyKind(), 1);
    CString code;
    s->GetTypeCode(code);
    EXPECT_EQ(std::string(code), "127.B");
    EXPECT_EQ(std::string(s->GetPropertyTypeName()), "Tomt, småhus");
    // The search goes by variant, not by schedule type, and gives null for a variant that no
    // schedule in the closing has.
    EXPECT_EQ(CBlkFastighetUB::FindPropertySchedule(1), s);
    EXPECT_EQ(CBlkFastighetUB::FindPropertySchedule(2), nullptr);
    EXPECT_EQ(CBlkFastighetUB::FindPropertySchedule(13), nullptr);
}

TEST_F(PropertyTest, PagesCarryTheirSumsAndTheBasisScheduleTakesThem)
{
    // The receiving schedules are created first, so that they are in place when the rows below are
    // typed.
    CBlk074* tax = Create074();
    auto* basis = Create<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt");
    basis->InitNew();
    CBlkFastighetUB* s = TwoPages();
    ASSERT_EQ(s->GetPageCount(), 2);
    CBlkFastighetUBVariabler& first = *s->Page(0);
    // The first house would owe 2 000 000 x 0,0075 = 15 000 but is capped at 6 825, and its basis
    // is worked back from the cap: 6 825 / 0,0075 = 910 000.
    EXPECT_EQ((Strings{Text(first.tax[0]), Text(first.tax[1]), Text(first.ownBasis[0]), Text(first.ownBasis[1])}),
              (Strings{"6825", "1200", "910000", "160000"}));
    EXPECT_EQ(Text(s->Page(1)->tax[1]), "600");
    // Row 0 carries the first page, 6 825 + 1 200 = 8 025; with the 600 of this page the sum
    // becomes 8 625.
    EXPECT_EQ(Text(s->Page(1)->tax[0]), "8025");
    EXPECT_EQ(s->FindFieldEntry(101550)->flags, FIELD_READONLY);
    EXPECT_EQ(Text(s->Page(1)->sum), "8625");
    EXPECT_EQ(Text(s->GetTotalTax()), "8625");
    // The basis schedule: the bases summed and locked, the total taken.
    EXPECT_EQ(basis->FindFieldEntry(32646)->flags, FIELD_READONLY);
    EXPECT_EQ(basis->FindFieldEntry(32648)->flags, FIELD_READONLY);
    // The capped basis is what counts: 910 000 + 160 000 + 80 000.
    EXPECT_EQ(Text(basis->N(32646)), "1150000");
    EXPECT_TRUE(basis->N(32648).IsEmpty());
    EXPECT_EQ(Text(basis->N(22000)), "8625");
    EXPECT_EQ(Text(tax->N(5022)), "8625");
    // Clearing keeps the rows and refreshes the basis schedule.
    basis->N(22000).SetEmpty();
    s->ClearAll();
    EXPECT_EQ(Text(s->Page(0)->assessed[0]), "2000000");
    EXPECT_EQ(Text(basis->N(22000)), "8625");
}

TEST_F(PropertyTest, InputChecksWarnAndEmptyTheCell)
{
    CBlkFastighetUB* s = NewProperty(TYPE_PROPERTY_A, "127.A");
    struct Case
    {
        int column;
        const char* text;
        const char* warning;
    } cases[] = {
        {1150, "999", "Felaktigt byggår. Ange ett år mellan 1000 och 2012."},
        {1150, "2013", "Felaktigt byggår. Ange ett år mellan 1000 och 2012."},
        {1250, "101", "Ange ett värde mellan 0 och 100."},
        {1350, "-5", "Ange ett belopp större än 0."},
    };
    for (const Case& c : cases) {
        const size_t before = boxes.Shown().size();
        Cell(*s, 0, c.column, 2, c.text);
        ASSERT_EQ(boxes.Shown().size(), before + 1) << c.text;
        EXPECT_EQ(std::string(boxes.LastText()), c.warning);
        // The warning alone is not enough; the rejected text must not stay in the cell.
        EXPECT_EQ(V(*s, c.column + 2), "") << c.text;
    }
    // The limits themselves are accepted: the closing year as building year, and an assessed value
    // of 0.
    const size_t before = boxes.Shown().size();
    Cell(*s, 0, 1150, 2, "2012");
    Cell(*s, 0, 1350, 2, "0");
    EXPECT_EQ(boxes.Shown().size(), before);
    // A change in the designation column computes nothing.
    House(*s, 0, 3, "160000");
    // The emptied tax serves as a marker. It stays empty when the designation is typed and comes
    // back as 1 200 when the share is typed again, even with the same value.
    s->Page(0)->tax[3].SetEmpty();
    Cell(*s, 0, 1050, 3, "Byn 2:2");
    EXPECT_TRUE(s->Page(0)->tax[3].IsEmpty());
    Cell(*s, 0, 1250, 3, "100");
    EXPECT_EQ(Text(s->Page(0)->tax[3]), "1200");
}

TEST_F(PropertyTest, BasisScheduleWithoutPropertySchedules)
{
    CBlk074* tax = Create074();
    auto* basis = Create<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt");
    basis->InitNew();
    EXPECT_EQ(basis->Account(22280), 5191);
    EXPECT_EQ(basis->Account(22290), 2513);
    Type(*basis, 32646, "1000000");
    EXPECT_EQ(Text(basis->N(22000)), "7500");
    EXPECT_EQ(V(*basis, 32645), "0,75 %");
    EXPECT_EQ(V(*basis, 32643), "0,0 %");
    // The second argument selects a plain form with a decimal point and no percent sign.
    EXPECT_EQ(std::string(CBlkFastighetSamling::FormatRateText(41, true)), "0.75");
    // With no property schedule to supply it, the basis stays open for typing.
    EXPECT_EQ(basis->FindFieldEntry(32646)->flags, FIELD_EDITABLE);
    Type(*basis, 22100, "500");
    Type(*basis, 22200, "2000");
    // 7 500 + 500 - 2 000 = 6 000. The tax schedule still takes the 7 500 from before these two
    // adjustments.
    EXPECT_EQ(Text(basis->N(22300)), "6000");
    EXPECT_EQ(Text(tax->N(5022)), "7500");
    EXPECT_EQ(basis->GetAccount(), 2513);
    struct Case
    {
        double balance;
        Strings records;
    } cases[] = {
        {7000.0, {"5191 500.00 1", "2513 500.00 2"}},
        {8000.0, {"5191 500.00 2", "2513 500.00 1"}},
        {7500.0, {}},
    };
    // The tax is 7 500, so a balance 500 below or above it gives the same two amounts with the
    // sides swapped between the accounts, and an equal balance gives no record.
    for (const Case& c : cases) {
        SetBalance(5191, c.balance);
        LedgerDifferences records;
        basis->CompareWithLedger(records);
        EXPECT_EQ(Records(records), c.records) << c.balance;
    }
    basis->L(22290).SetState(INT_STATE_EMPTY);
    LedgerDifferences none;
    EXPECT_EQ(basis->CompareWithLedger(none), 0);
}

TEST_F(PropertyTest, RateTextsOfAWholePercentage)
{
    // Replaces the fixture's set by a single rate of one percent. A whole percentage keeps one
    // decimal, where 0,0075 shows two.
    constants.reset();
    constants.emplace(std::vector<CFixtureConstants::Line>{{41, 2012, 0.01}});
    EXPECT_EQ(std::string(CBlkFastighetSamling::FormatRateText(41, false)), "1,0 %");
    EXPECT_EQ(std::string(CBlkFastighetSamling::FormatRateText(41, true)), "1.0");
}

TEST_F(PropertyTest, ClosingChecksOfTheBasisSchedule)
{
    auto* basis = Create<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt");
    basis->InitNew();
    Type(*basis, 32646, "1000000");
    SetBalance(5191, 7500.0);
    SetBalance(2513, -7000.0);
    basis->AddClosingChecks(nullptr);
    // The liability goes to the closing control's negated ledger check with the schedule's tax.
    ASSERT_EQ(host.calls.size(), 4u);
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the call and prints the rest on failure.
    EXPECT_EQ(host.calls[3].rfind("negatedbalance 2513 7500", 0), 0u) << host.calls[3];
    // The liability of 7 000 differs from the tax by 500, yet the schedule reports nothing itself:
    // the comparison is left to the host.
    EXPECT_TRUE(host.findings.empty());
}

} // namespace

namespace {

TEST_F(PropertyTest, TheAccountsOfTheBasisScheduleAreFollowedAndTheHelpIsPerVariant)
{
    auto* basis = Create<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt");
    basis->InitNew();
    host.trackingOpen = true;
    for (int id : {22280, 22290, 32646})
        basis->OnFieldFocused(id);
    // Only the two account fields are followed; focusing the basis field 32646 adds nothing.
    EXPECT_EQ(host.tracked, (std::vector<int>{5191, 2513}));
    CBlkFastighetUB* land = NewProperty(TYPE_PROPERTY_A, "127.B");
    CBlkFastighetUB* wind = NewProperty(TYPE_PROPERTY_A, "127.J");
    // Help ids lie 100 apart per variant, and J is variant 11 while B is variant 1.
    EXPECT_EQ(wind->GetHelpId(nullptr, nullptr) - land->GetHelpId(nullptr, nullptr), (11 - 1) * 100);
}

} // namespace
