#include "VatTestSupport.h"

#include "schedules/vat/Fastighet.h"

#include <optional>

namespace {

// Fixture values for 2012 (not the rates of any year).
constexpr std::tuple<int, int, double> kRates2012[] = {
    {41, 2012, 0.0075}, {42, 2012, 0.00375}, {43, 2012, 0.003}, {44, 2012, 0.0015}, {51, 2012, 60},
    {52, 2012, 30},     {53, 2012, 12},      {54, 2012, 6},     {40, 2008, 480},    {40, 2012, 546},
    {45, 2012, 0.01},   {47, 2012, 0.01},
};

class FastighetTest : public VatTest
{
protected:
    void Install(int without = -1)
    {
        std::vector<CFixtureConstants::Line> lines;
        for (const auto& line : kRates2012)
            if (std::get<0>(line) != without)
                lines.push_back(line);
        constants.reset();
        constants.emplace(lines);
    }
    void TearDown() override
    {
        constants.reset();
        VatTest::TearDown();
    }
    // Own basis and tax of one row as "basis tax" ("empty" for an empty amount).
    static std::string Row(int variant, double assessed, const char* share, int buildingYear, int apartments = 0)
    {
        std::unique_ptr<CFastighet> property = CreateFastighet(variant);
        property->ClearValues();
        property->m_assessedValue = CNum0(assessed);
        property->m_share.ParseText(share, '.');
        if (buildingYear)
            property->m_buildingYear.SetValue(buildingYear);
        property->m_apartments = CNum0(apartments);
        property->CalculateRow(2012);
        auto text = [](const CNum& n) { return n.IsEmpty() ? std::string("empty") : Text(n); };
        return text(property->m_ownBasis) + " " + text(property->m_tax);
    }
    std::optional<CFixtureConstants> constants;
};

TEST_F(FastighetTest, OwnBasisAndTaxWithTheFeeCap)
{
    Install();
    struct Case
    {
        int variant;
        double assessed;
        const char* share;
        int year;
        int apartments;
        const char* expected;
    } cases[] = {
        // Cap 6 000 x 1,1375 = 6 825 on the full small-house fee 15 000.
        {0, 2000000, "100", 1990, 0, "910000 6825"},
        // Below the cap.
        {0, 160000, "100", 1990, 0, "160000 1200"},
        // Ten apartments at half: cap 1 365 x 10 x 0,5 = 6 825 on the fee 15 000.
        {12, 10000000, "50", 0, 10, "2275000 6825"},
        // Half rate: fee 7 500 above its cap 3 410, the basis from the full cap.
        {12, 10000000, "50", 2004, 10, "2275000 3412"},
        {0, 2000000, "", 1990, 0, "0 0"},
        {0, 1000000, "100", 2007, 0, "empty empty"},
        // A building year of the closing year pays the full rate.
        {0, 160000, "100", 2012, 0, "160000 1200"},
        // Land always pays its rate, whatever the building year; a share below 100 is cut.
        {1, 100001, "50", 2010, 0, "50000 500"},
        // Under construction: the building year is ignored.
        {3, 200000, "100", 2011, 0, "200000 2000"},
        {7, 300000, "100", 2011, 0, "300000 3000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.variant, c.assessed, c.share, c.year, c.apartments), c.expected) << c.variant << " " << c.year;
}

TEST_F(FastighetTest, RateClassByBuildingYear)
{
    CFastighetSmaHus house;
    struct Case
    {
        int built;
        int year;
        int rateClass;
    } cases[] = {
        {0, 2012, 2},    {2012, 2012, 2}, {2012, 2013, 0}, {2012, 2028, 2}, {2004, 2012, 1},
        {2007, 2012, 0}, {2001, 2012, 2}, {2015, 2012, 0}, {2006, 2012, 1},
    };
    for (const Case& c : cases) {
        house.m_buildingYear = CIntE();
        if (c.built)
            house.m_buildingYear.SetValue(c.built);
        EXPECT_EQ(house.GetRateClass(c.year), c.rateClass) << c.built << " " << c.year;
    }
    // A tax class under the rule: the fifteen-year exemption of the fees does not apply.
    CFastighetHyreshusUnderUppforande construction;
    construction.m_buildingYear.SetValue(2012);
    EXPECT_EQ(construction.GetRateClass(2013), 0);
}

TEST_F(FastighetTest, TheTableOfTheClasses)
{
    struct Case
    {
        int variant;
        const char* name;
        int kind;
        int code;
        bool year, apartments, assessed;
        const char* label;
        const char* construction;
    } cases[] = {
        {0, "Småhus", 2, 3, true, false, true, "Hela taxeringsvärdet", "Småhus under uppförande"},
        {3, "Småhus under uppförande", 3, 15, false, false, false, "Hela underlaget", ""},
        {4, "Hyreshus under uppförande", 3, 16, false, false, false, "Hela underlaget", ""},
        {11, "Vindkraftverk", 3, 14, true, false, true, "Hela taxeringsvärdet", ""},
        {12, "Hyreshus, bostäder", 2, 6, true, true, true, "Hela taxeringsvärdet", "Hyreshus under uppförande"},
        {99, "Småhus", 2, 3, true, false, true, "Hela taxeringsvärdet", "Småhus under uppförande"},
    };
    for (const Case& c : cases) {
        auto p = CreateFastighet(c.variant);
        EXPECT_EQ(std::string(p->GetTypeName()), c.name);
        EXPECT_EQ(p->GetKind(), c.kind) << c.variant;
        EXPECT_EQ(p->GetPropertyCode(), c.code) << c.variant;
        EXPECT_EQ(p->HasBuildingYear(), c.year) << c.variant;
        EXPECT_EQ(p->HasApartments(), c.apartments) << c.variant;
        EXPECT_EQ(p->HasAssessedValue(), c.assessed) << c.variant;
        EXPECT_EQ(std::string(p->GetBasisLabel()), c.label) << c.variant;
        EXPECT_EQ(std::string(p->GetConstructionTypeName()), c.construction) << c.variant;
    }
}

TEST_F(FastighetTest, AMissingFullRateLeavesTheCappedBasisInError)
{
    Install(43);
    std::unique_ptr<CFastighet> half = CreateFastighet(12);
    half->m_assessedValue = CNum0(10000000.0);
    half->m_share = CNum4(50.0);
    half->m_buildingYear.SetValue(2004);
    half->m_apartments = CNum0(10.0);
    half->CalculateRow(2012);
    EXPECT_TRUE(half->m_ownBasis.IsError());
    EXPECT_EQ(Row(12, 10000000, "50", 0, 10), "5000000 0");
}

} // namespace
