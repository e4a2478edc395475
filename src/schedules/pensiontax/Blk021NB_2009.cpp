/*
 * Fills and recalculates a pension-tax schedule whose premiums are split at the turn of the
 * calendar year, for four forms that differ in the rows they declare. From the dates, SetupPeriods
 * derives the period texts, month counts and rates, and UpdateYearFactors the yield factors;
 * Calculate multiplies the entered amounts by them, so both must run first. An edit enters
 * Calculate at its own stage and runs on through the later ones, the page-2 totals passing into
 * 1004 and 1005. The yield-year factor is held in a member, not in a field, and is rebuilt after
 * reading.
 */
#include "schedules/pensiontax/Blk021NB_2009.h"

#include "data/ClosingFileValues.h"

#include <algorithm>

CBlk021NB_2009::CBlk021NB_2009() : CBlk021NB_2009(Form::Rules2009) {}

CBlk021NB_2009::CBlk021NB_2009(Form form)
    : m_form(form), m_byWageLevel(form == Form::Rules2009ByWage),
      m_secondByAge(form == Form::UpTo2008 || form == Form::Rules2008)
{
    // Indexed by the enum Form, so the entries must follow its order: Rules2009 gives 113,
    // Rules2009ByWage 114, UpTo2008 95 and Rules2008 108.
    static const int kTypes[] = {113, 114, 95, 108};
    SetTypeIndex(kTypes[static_cast<int>(form)]);
    const bool byWageLevel = m_byWageLevel;
    DeclareFields({
        {2000, F_TEXT}, {2075, F_TEXT200}, {2001, F_DATE}, {2004, F_LONG}, {2002, F_TEXT}, {2003, F_TEXT},
        {2005, F_ACCOUNT}, {1079, F_TEXT200}, {1080, F_TEXT200}, {1081, F_NUM0}, {1082, F_NUM0},
    });
    DeclareFields({{2006, F_TEXT}, {2007, F_TEXT}, {24001, F_INT}, {2069, F_NUM0}, {2070, F_NUM2}, {2071, F_NUM0},
                   {2008, F_NUM0}, {2009, F_NUM2}, {2010, F_NUM0}},
                  STAGE_WORKERS);
    DeclareField(2065, F_INT);
    // By wage level the first part has two rate rows, 2070 and 2009; the third row, 2011 to 2013,
    // and its age limit 2067 belong to the forms priced by age.
    if (!byWageLevel) {
        DeclareFields({{2011, F_NUM0}, {2012, F_NUM2}, {2013, F_NUM0}}, STAGE_WORKERS);
        DeclareField(2067, F_INT);
    }
    DeclareFields({{2014, F_NUM0}, {2015, F_TEXT}}, STAGE_WORKERS);
    if (m_secondByAge)
        DeclareField(24002, F_INT, STAGE_WORKERS);
    DeclareFields({{2072, F_NUM0}, {2073, F_NUM2}, {2074, F_NUM0}}, STAGE_WORKERS);
    if (m_secondByAge)
        DeclareField(2066, F_INT);
    DeclareFields({{2016, F_NUM0}, {2017, F_NUM2}, {2018, F_NUM0}}, STAGE_WORKERS);
    if (m_secondByAge) {
        DeclareField(2068, F_INT);
        DeclareFields({{2019, F_NUM0}, {2020, F_NUM2}, {2061, F_NUM0}}, STAGE_WORKERS);
    }
    DeclareFields({{2021, F_NUM0}, {2022, F_TEXT}, {2023, F_NUM0}}, STAGE_WORKERS);
    DeclareFields({{2024, F_TEXT}, {2025, F_TEXT}, {2037, F_TEXT}, {2026, F_NUM0}, {2038, F_NUM0}, {2027, F_INT},
                   {2060, F_INT}, {2028, F_NUM2}, {2029, F_NUM0}, {2039, F_INT}, {2040, F_INT}, {2041, F_NUM2},
                   {2042, F_NUM0}, {2030, F_NUM0}, {2031, F_NUM2}, {2032, F_NUM0}, {2043, F_NUM0}, {2044, F_NUM2},
                   {2045, F_NUM0}, {2033, F_NUM0}, {2034, F_NUM2}, {2035, F_NUM0}, {2046, F_NUM0}, {2047, F_NUM2},
                   {2048, F_NUM0}, {2036, F_NUM0}, {2049, F_NUM0}, {2050, F_TEXT}, {2051, F_NUM0}},
                  STAGE_ITP);
}

void CBlk021NB_2009::InitNew()
{
    CBlkData2::InitNew();
    InitFromClosingData();
    SyncPage2Header();
}

void CBlk021NB_2009::InitFromClosingData()
{
    // Rates and factors come before the calculation that multiplies by them. STAGE_WORKERS is the
    // first entry point, so every stage is run.
    SetupPeriods();
    UpdateYearFactors();
    Calculate(STAGE_WORKERS, 2008);
}

void CBlk021NB_2009::AfterRead(int flag)
{
    // Files of level 67 and older had no yield base of their own.
    const int level = GetCurrentReadLevel();
    if (level >= 0 && level <= 67)
        Set(26000, N(1034));
    // The factor is no field: taken again from the stored dissolution date, so that a
    // reopened closing computes the yield tax it was saved with.
    int yearDays = 365;
    // UpdateYearFactors is not used here because it would also rewrite the stored 1016 and 1032.
    // With missing or inverted dates the factor stays as it was.
    ComputeYieldYearFactor(yearDays);
    CPensionTaxSchedule::AfterRead(flag);
}

void CBlk021NB_2009::SetupPeriods()
{
    // The form without a year refreshes its rates also on a locked closing.
    if (m_form == Form::UpTo2008 ? !RatePeriodReadyEvenLocked([this] { ClearPeriodFields(); })
                                 : !RatePeriodReady([this] { ClearPeriodFields(); }))
        return;
    const int y1 = Start().GetYear();
    const int y2 = End().GetYear();
    SetPage1Rates(y1);
    const CString whole = FormatPeriodText(DateText(Start()), DateText(End()));
    for (int id : {2006, 2024, 2022, 2050})
        SetText(id, whole);
    const CPDate yearEnd(y1, 12, 31);
    // The first part ends on 31 December of the first day's year or on the closing date, whichever
    // is earlier. A year from 1 September 2008 to 31 August 2009 gives 1 September to 31 December
    // and 1 January to 31 August; a year that ends by 31 December leaves the second text empty.
    const CString first = FormatPeriodText(DateText(Start()), DateText(yearEnd < End() ? yearEnd : End()));
    SetText(2007, first);
    SetText(2025, first);
    const CPDate nextYear(y1 + 1, 1, 1);
    const CString second = End() < nextYear ? CString() : FormatPeriodText(DateText(nextYear), DateText(End()));
    SetText(2015, second);
    SetText(2037, second);
    const int youngAge = y1 < 2002 ? 22 : 21;
    SetInt(2065, youngAge);
    if (!m_byWageLevel)
        SetInt(2067, youngAge);
    // The floor of 69 holds for years up to 2001; after that the limit rises by one a year, so
    // 2002 gives 70 and 2009 gives 77.
    SetInt(24001, std::max(y1 - 1932, 69));
    if (m_secondByAge) {
        const int youngAge2 = y2 < 2002 ? 22 : 21;
        SetInt(2066, youngAge2);
        SetInt(2068, youngAge2);
        SetInt(24002, std::max(y2 - 1932, 69));
        Set(2020, Rate(K_LONESKATTAMFYNGRE, y2));
    }
    // The same fields 2009, 2070, 2017 and 2073 carry wage-level rates in one form and age rates
    // in the others, so Calculate needs no separate formulas for them.
    if (m_byWageLevel) {
        Set(2009, Rate(K_AVTALSPENSIONOVER, y1));
        Set(2070, Rate(K_AVTALSPENSIONUNDER, y1));
        Set(2017, Rate(K_AVTALSPENSIONOVER, y2));
        Set(2073, Rate(K_AVTALSPENSIONUNDER, y2));
    } else {
        Set(2009, Rate(K_LONESKATTAMFELDRE, y1));
        Set(2012, Rate(K_LONESKATTAMFYNGRE, y1));
        Set(2070, Rate(K_LONESKATTAMFPENSION, y1));
        Set(2017, Rate(K_LONESKATTAMFELDRE, y2));
        Set(2073, Rate(K_LONESKATTAMFPENSION, y2));
    }
    // Started months count as whole ones. May to December of one year gives 12 - 5 + 1 = 8 and no
    // second part; September 2008 to August 2009 gives 13 - 9 = 4 and 8, together 12.
    if (y1 == y2) {
        SetInt(2060, End().GetMonth() - Start().GetMonth() + 1);
        Clear(2040);
    } else {
        SetInt(2060, 13 - Start().GetMonth());
        SetInt(2040, End().GetMonth());
    }
    Set(2028, Rate(K_LONESKATTTGL, y1));
    Set(2041, Rate(K_LONESKATTTGL, y2));
    Set(2031, Rate(K_LONESKATTSPP, y1));
    Set(2034, Rate(K_LONESKATTSPPBAS, y1));
    Set(2044, Rate(K_LONESKATTSPP, y2));
    Set(2047, Rate(K_LONESKATTSPPBAS, y2));
}

void CBlk021NB_2009::ClearPeriodFields()
{
    ClearPage1Rates();
    for (int id : {2006, 2024, 2022, 2050, 2007, 2025, 2015, 2037})
        SetText(id, CString());
    Clear({24001, 2065, 2067, 2070, 2009, 2073, 2017, 2012, 2060, 2040, 2028, 2041, 2031, 2034, 2044, 2047,
           24002, 2066, 2068, 2020});
}

// Sets m_yieldYearFactor to the share of the year up to the date in 1029: 73 days of 365 give 0.2.
// On false neither yearDays nor the factor is touched.
bool CBlk021NB_2009::ComputeYieldYearFactor(int& yearDays)
{
    if (DatesMissingOrInverted())
        return false;
    yearDays = PeriodHasLeapDay() ? 366 : 365;
    m_yieldYearFactor = static_cast<double>(DaysTo(Dt(1029))) / yearDays;
    return true;
}

void CBlk021NB_2009::UpdateYearFactors()
{
    int yearDays = 365;
    if (!ComputeYieldYearFactor(yearDays)) {
        ClearYearFactors();
        return;
    }
    // The share of the year up to the date in 1013, times 85: 73 days of 365 give 17. It relies on
    // yearDays having just been set by ComputeYieldYearFactor.
    SetCutHundredths(1016, static_cast<double>(DaysTo(Dt(1013))) / yearDays * 85.0);
    SetCutHundredths(1032, D(Rate(K_LONESKATTAVKASTNING2, Start().GetYear())));
}

void CBlk021NB_2009::ClearYearFactors()
{
    Clear({1016, 1032});
}

// The option picks the stage to start from, 0 meaning the first. Account and date checks, the
// insurance part and the yield debt run for every option, even one that matches no stage.
void CBlk021NB_2009::Calculate(int option, int changedId)
{
    CheckAccountsAndDates(option, changedId);
    CalculateInsurance(changedId);
    // The stages from the option's entry point on, each falling into the next.
    switch (option) {
    case 0:
    case STAGE_WORKERS:
        SetCut(2071, D(2070) * D(2069) / 100.0);
        SetCut(2010, D(2009) * D(2008) / 100.0);
        if (!m_byWageLevel)
            SetCut(2013, D(2012) * D(2011) / 100.0);
        SetCut(2074, D(2073) * D(2072) / 100.0);
        SetCut(2018, D(2017) * D(2016) / 100.0);
        if (m_secondByAge)
            SetCut(2061, D(2020) * D(2019) / 100.0);
        // Rows a form does not have read as empty.
        Set(2023, Sum({2071, 2010, 2013, 2014, 2074, 2018, 2061, 2021}));
        Set(1004, N(2023));
        [[fallthrough]];
    case STAGE_ITP: {
        // The months times the employees are a whole number, exact before the amount.
        const auto tgl = [this](int months, int employees, int amount) {
            // The casts drop any fraction of the two counts. 4 months and 10 employees give 40,
            // which at an amount of 120.50 makes 4820.
            const long long count = static_cast<long long>(D(months)) * static_cast<long long>(D(employees));
            return static_cast<double>(count) * D(amount);
        };
        SetCut(2029, tgl(2060, 2027, 2028));
        SetCut(2032, D(2031) * D(2030) / 100.0);
        SetCut(2035, D(2034) * D(2033) / 100.0);
        SetCut(2042, tgl(2040, 2039, 2041));
        SetCut(2045, D(2044) * D(2043) / 100.0);
        SetCut(2048, D(2047) * D(2046) / 100.0);
        // A minus before an id subtracts that field: the five amounts computed from rates or per
        // employee and month, and 2029 among them, lower the total, while 2026, 2036, 2038 and
        // 2049 are added as they stand.
        Set(2051, Sum({2026, -2029, -2032, -2035, 2036, 2038, -2042, -2045, -2048, 2049}));
        Set(1005, N(2051));
        [[fallthrough]];
    }
    case STAGE_PAYROLL:
        CalculatePayroll(changedId);
        [[fallthrough]];
    case STAGE_YIELD:
        CalculateProvisionYield();
        break;
    default:
        break;
    }
    CalculateYieldDebt();
}

void CBlk021NB_2009::SyncPage2Header()
{
    CopyHeader({2000, 2075, 2001, 2004, 2002, 2003, 1080, 1079, 2005}, 1);
}

void CBlk021NB_2009::ClearAll()
{
    // The age limits 24001 and 24002 are kept, but the period texts and rates are not; those come
    // back when SetupPeriods next runs.
    ClearAllBut({1000, 1001, 1002, 1003, 24001, 24002, 1079, 1080, 1081, 1082, 2075});
}
