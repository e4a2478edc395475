/*
 * Works out the taxable basis and the fee or tax of one property row. The classes differ only in
 * the table row they hold; the rules themselves sit in CFastighet and CFastighetBas. CalculateRow
 * drives the work: it finds the rate class, applies the owner's share, lowers the basis of a fee
 * property to the cap and multiplies by the rate. The year it stores in m_year is what the rate
 * getters look up, so they depend on CalculateRow or GetRate having run first.
 */
#include "schedules/vat/Fastighet.h"

#include "schedules/framework/ConstantHandler.h"

namespace {

// Constants of the constants table.
enum : int {
    K_INCOME_BASE_AMOUNT = 40,
    K_CAP_SMALL_HOUSE = 51,
    K_CAP_SMALL_HOUSE_HALF = 52,
    K_CAP_APARTMENT = 53,
    K_CAP_APARTMENT_HALF = 54,
};

// The position of a row is its variant number, which GetPropertyTraits, the constructors and
// CreateFastighet all rely on, so rows cannot be moved or inserted alone. A null basis label
// selects the default text in GetBasisLabel, while the last column is returned as it stands and
// uses "" for none.
constexpr PropertyTraits kTraits[kPropertyVariantCount] = {
    {"Småhus", PROPERTY_FEE, 0, 41, 42, 3, true, false, true, nullptr, "Småhus under uppförande"},
    {"Tomt, småhus", PROPERTY_TAX, 45, 0, 0, 4, true, false, true, nullptr, ""},
    {"Småhus, lantbruk", PROPERTY_FEE, 0, 41, 42, 11, true, false, true, nullptr, "Småhus under uppförande"},
    {"Småhus under uppförande", PROPERTY_TAX, 45, 0, 0, 15, false, false, false, "Hela underlaget", ""},
    {"Hyreshus under uppförande", PROPERTY_TAX, 0, 46, 46, 16, false, false, false, "Hela underlaget", ""},
    {"Tomt, småhus lantbruk", PROPERTY_TAX, 45, 0, 0, 12, true, false, true, nullptr, ""},
    {"Tomt, hyreshus", PROPERTY_TAX, 46, 0, 0, 10, true, false, true, nullptr, ""},
    {"Hyreshus, lokaler", PROPERTY_TAX, 47, 0, 0, 7, true, false, true, nullptr, ""},
    {"Elproduktionsenhet", PROPERTY_TAX, 48, 0, 0, 9, true, false, true, nullptr, ""},
    {"Industri", PROPERTY_TAX, 48, 0, 0, 8, true, false, true, nullptr, ""},
    {"Vattenkraftverk", PROPERTY_TAX, 49, 0, 0, 13, true, false, true, nullptr, ""},
    {"Vindkraftverk", PROPERTY_TAX, 50, 0, 0, 14, true, false, true, nullptr, ""},
    {"Hyreshus, bostäder", PROPERTY_FEE, 0, 43, 44, 6, true, true, true, nullptr, "Hyreshus under uppförande"},
};

// A stored amount constant times 100, as the table keeps caps and base amounts in hundreds.
CNum6 HundredfoldConstant(int id, int year)
{
    CNum6 value;
    value.AssignDouble(GetConstantTable().GetConstant(id, year) * 100.0);
    return value;
}

CNum6 Percent(const CNum& share)
{
    CNum6 fraction;
    CNum::Divide(share, CNum0(100.0), fraction, false);
    return fraction;
}

} // namespace

CNum5 PropertyRate(int constantId, int year)
{
    CNum5 rate;
    rate.AssignDouble(GetConstantTable().GetConstant(constantId, year));
    return rate;
}

const PropertyTraits& GetPropertyTraits(int variant)
{
    return variant >= 0 && variant < kPropertyVariantCount ? kTraits[variant] : kTraits[0];
}

void CFastighet::ClearValues()
{
    m_assessedValue.SetEmpty();
    m_ownBasis.SetEmpty();
    m_tax.SetEmpty();
}

void CFastighet::CalculateRow(int year)
{
    m_year = year;
    // A leftover building year would otherwise steer GetRateClass for a type that has none;
    // without one the class is 2.
    if (!HasBuildingYear())
        m_buildingYear = CIntE();
    // A row in class 0 loses its assessed value too, not just the computed amounts.
    if (GetRateClass(year) == 0) {
        ClearValues();
        return;
    }
    // An empty share counts as 0.
    const bool whole = !(m_share < CNum4(100.0));
    CNum6 product;
    CNum::MultiplyExact(m_assessedValue, m_share, product, false);
    CNum::Divide(product, CNum0(100.0), m_ownBasis, !whole);
    // The cap works on the basis just stored and may replace it, so it has to come between the
    // share and the tax.
    if (GetKind() == PROPERTY_FEE)
        AdjustBasisToCap(year);
    CNum::MultiplyExact(GetRate(year, false), m_ownBasis, m_tax, true);
}

CNum5 CFastighetBas::GetFullRate()
{
    return m_traits.fullRate ? PropertyRate(m_traits.fullRate, m_year) : CNum5(0.0);
}

CNum5 CFastighetBas::GetHalfRate()
{
    return m_traits.halfRate ? PropertyRate(m_traits.halfRate, m_year) : CNum5(0.0);
}

CNum5 CFastighetBas::GetRate(int year, bool forceFull)
{
    m_year = year;
    // A fixed rate wins over both the rate class and forceFull.
    if (m_traits.alwaysRate)
        return PropertyRate(m_traits.alwaysRate, year);
    const int rateClass = forceFull ? 2 : GetRateClass(year);
    if (rateClass == 2)
        return GetFullRate();
    if (rateClass == 1)
        return GetHalfRate();
    return CNum5(0.0);
}

// The order of the tests matters. A building year equal to the closing year gives 2 before any age
// is looked at. Fee properties built from 2012 on then have a rule of their own: built in 2012,
// they are in class 0 for 2013 to 2027 and in class 2 from 2028. For the rest, with closing year
// 2020, years up to 2009 give 2, 2010 to 2014 give 1, and 2015 to 2019 give 0.
int CFastighetBas::GetRateClass(int year)
{
    if (m_traits.alwaysRate)
        return 2;
    if (m_buildingYear.GetState() != INT_STATE_VALUE)
        return 2;
    const int built = m_buildingYear.GetValue();
    if (built == year)
        return 2;
    if (GetKind() == PROPERTY_FEE && year >= 2013 && built >= 2012)
        return built > year - 16 ? 0 : 2;
    if (built <= year - 11)
        return 2;
    if (built > year - 6)
        return 0;
    return 1;
}

CString CFastighetBas::GetBasisLabel()
{
    return m_traits.basisLabel ? m_traits.basisLabel : "Hela taxeringsvärdet";
}

CNum6 CFastighetBas::FeeCap(int capConstant, int year)
{
    CNum6 cap = HundredfoldConstant(capConstant, year);
    // From 2009 the cap follows the income base amount, with 2008 as the base. A cap of 6000 and
    // amounts of 52,800 against 48,000 give the index 1.1 and a cap of 6600; ten apartments and a
    // 50 percent share then make it 33,000. The index is cut to four decimals before it is used.
    if (year >= 2009) {
        const CNum0 now = CNum0::Truncated(HundredfoldConstant(K_INCOME_BASE_AMOUNT, year));
        const CNum0 base = CNum0::Truncated(HundredfoldConstant(K_INCOME_BASE_AMOUNT, 2008));
        CNum6 ratio;
        CNum::Divide(now, base, ratio, false);
        const CNum4 index = CNum4::Truncated(ratio);
        CNum0 indexed;
        CNum::MultiplyExact(CNum0::Truncated(cap), index, indexed, true);
        cap = indexed;
    }
    if (GetPropertyCode() == 6)
        CNum::MultiplyExact(cap, m_apartments, cap, false);
    CNum::MultiplyExact(cap, Percent(m_share), cap, false);
    return cap;
}

void CFastighetBas::AdjustBasisToCap(int year)
{
    CNum6 fee;
    CNum::MultiplyExact(GetRate(year, false), m_ownBasis, fee, false);
    const bool apartments = GetPropertyCode() == 6;
    const bool half = GetRateClass(year) == 1;
    const int compareWith = apartments ? (half ? K_CAP_APARTMENT_HALF : K_CAP_APARTMENT)
                                       : (half ? K_CAP_SMALL_HOUSE_HALF : K_CAP_SMALL_HOUSE);
    // A fee equal to the cap leaves the basis alone.
    if (!(FeeCap(compareWith, year) < fee))
        return;
    // The comparison uses the half cap for class 1, but the new basis comes from the full cap and
    // the full rate. CalculateRow afterwards applies the row's actual rate to that basis, which
    // brings the half rate back in.
    const CNum6 cap = FeeCap(apartments ? K_CAP_APARTMENT : K_CAP_SMALL_HOUSE, year);
    CNum6 basis;
    CNum::Divide(cap, GetRate(year, true), basis, false);
    // With a full share the truncation below thereby rounds up, so that the full rate on the new
    // basis does not fall short of the cap. A cap of 7000 at 0.0075 gives 933,333.33, stored as
    // 933,334; with a smaller share it would be 933,333.
    if (!(m_share < CNum4(100.0)))
        CNum::Add(basis, CNum6(0.99999), basis);
    m_ownBasis = CNum0::Truncated(basis);
}

// The base class keeps a reference, not a copy, which holds because the table lives as long as the
// program.
CFastighetSmaHus::CFastighetSmaHus() : CFastighetBas(kTraits[0]) {}
CFastighetTomtSmaHus::CFastighetTomtSmaHus() : CFastighetBas(kTraits[1]) {}
CFastighetSmaHusLantbruk::CFastighetSmaHusLantbruk() : CFastighetBas(kTraits[2]) {}
CFastighetSmaHusUnderUppforande::CFastighetSmaHusUnderUppforande() : CFastighetBas(kTraits[3]) {}
CFastighetHyreshusUnderUppforande::CFastighetHyreshusUnderUppforande() : CFastighetBas(kTraits[4]) {}
CFastighetTomtSmaHusLantbruk::CFastighetTomtSmaHusLantbruk() : CFastighetBas(kTraits[5]) {}
CFastighetTomtHyreshus::CFastighetTomtHyreshus() : CFastighetBas(kTraits[6]) {}
CFastighetHyreshusLokal::CFastighetHyreshusLokal() : CFastighetBas(kTraits[7]) {}
CFastighetElproduktion::CFastighetElproduktion() : CFastighetBas(kTraits[8]) {}
CFastighetIndustri::CFastighetIndustri() : CFastighetBas(kTraits[9]) {}
CFastighetVattenkraft::CFastighetVattenkraft() : CFastighetBas(kTraits[10]) {}
CFastighetVindkraft::CFastighetVindkraft() : CFastighetBas(kTraits[11]) {}
CFastighetHyreshus::CFastighetHyreshus() : CFastighetBas(kTraits[12]) {}

// The numbers must match the table rows given to the constructors above. Variant 0 and
// kNoPropertyVariant both end in the default.
std::unique_ptr<CFastighet> CreateFastighet(int variant)
{
    switch (variant) {
    case 1: return std::make_unique<CFastighetTomtSmaHus>();
    case 2: return std::make_unique<CFastighetSmaHusLantbruk>();
    case 3: return std::make_unique<CFastighetSmaHusUnderUppforande>();
    case 4: return std::make_unique<CFastighetHyreshusUnderUppforande>();
    case 5: return std::make_unique<CFastighetTomtSmaHusLantbruk>();
    case 6: return std::make_unique<CFastighetTomtHyreshus>();
    case 7: return std::make_unique<CFastighetHyreshusLokal>();
    case 8: return std::make_unique<CFastighetElproduktion>();
    case 9: return std::make_unique<CFastighetIndustri>();
    case 10: return std::make_unique<CFastighetVattenkraft>();
    case 11: return std::make_unique<CFastighetVindkraft>();
    case 12: return std::make_unique<CFastighetHyreshus>();
    default: return std::make_unique<CFastighetSmaHus>();
    }
}
