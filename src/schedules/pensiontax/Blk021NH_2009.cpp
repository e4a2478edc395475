/*
 * Calculates a single tax base for a calendar year, with one class serving three forms that differ
 * in fields, rates and what survives clearing. New dates go through ApplyCalendarYear, which sets
 * rates, then the year factor, then calculates. Calculate enters at the section of the edited
 * group and runs on through the later ones, ending in the payroll and yield taxes. The yield-year
 * factor is kept outside the fields and has to be rebuilt after reading.
 */
#include "schedules/pensiontax/Blk021NH_2009.h"

#include "data/ClosingFileValues.h"

#include <algorithm>

CBlk021NH_2009::CBlk021NH_2009() : CBlk021NH_2009(Form::Rules2009) {}

// ByAge() reads m_form, so the form must be set before the body runs. The age forms alone declare
// 24000, 1080, 1081, 1053, 1054 and 1056.
CBlk021NH_2009::CBlk021NH_2009(Form form) : m_form(form)
{
    SetTypeIndex(form == Form::Rules2009 ? 112 : form == Form::UpTo2008 ? 94 : 107);
    DeclareField(1050, F_INT, GROUP_FORA);
    if (ByAge())
        DeclareField(24000, F_INT, GROUP_FORA);
    DeclareFields({{1085, F_NUM0}, {1086, F_NUM2}, {1087, F_NUM0}}, GROUP_FORA);
    if (ByAge())
        DeclareField(1080, F_INT);
    DeclareFields({{1051, F_NUM0}, {1052, F_NUM2}, {1055, F_NUM0}}, GROUP_FORA);
    if (ByAge()) {
        DeclareField(1081, F_INT);
        DeclareFields({{1053, F_NUM0}, {1054, F_NUM2}, {1056, F_NUM0}}, GROUP_FORA);
    }
    DeclareFields({{1057, F_NUM0}, {1083, F_INT}, {1058, F_NUM0}}, GROUP_FORA);
    // These enter Calculate at the ITP section, so an edit here leaves the Fora sums as they are.
    DeclareFields({{1059, F_INT}, {1060, F_NUM0}, {1061, F_INT}, {1062, F_INT}, {1063, F_NUM2}, {1064, F_NUM0},
                   {1065, F_NUM0}, {1066, F_NUM2}, {1067, F_NUM0}, {1068, F_NUM0}, {1069, F_NUM2}, {1070, F_NUM0},
                   {1071, F_NUM0}, {1084, F_INT}, {1072, F_NUM0}},
                  GROUP_ITP);
    DeclareFields({
        {1073, F_TEXT}, {1091, F_TEXT200}, {1074, F_DATE}, {1077, F_LONG}, {1075, F_TEXT}, {1076, F_TEXT},
        {1079, F_TEXT}, {1088, F_NUM0}, {1090, F_TEXT}, {1089, F_NUM0}, {1078, F_ACCOUNT},
    });
}

void CBlk021NH_2009::InitNew()
{
    CBlkData2::InitNew();
    ApplyCalendarYear();
    SyncPage2Header();
}

void CBlk021NH_2009::InitFromClosingData()
{
    // Called outright because ApplyCalendarYear returns early for a broken year with usable dates.
    SetupPeriods();
    ApplyCalendarYear();
}

void CBlk021NH_2009::AfterRead(int flag)
{
    // Files of level 67 and older had no yield base of their own.
    const int level = GetCurrentReadLevel();
    if (ByAge() && level >= 0 && level <= 67)
        Set(26000, N(1034));
    // The factor is no field: taken again from the stored dissolution date, so that a
    // reopened closing computes the yield tax it was saved with.
    int yearDays = 365;
    // Only the effect on m_yieldYearFactor is wanted here; the verdict and the day count are
    // dropped.
    ComputeYieldYearFactor(yearDays);
    CPensionTaxSchedule::AfterRead(flag);
}

void CBlk021NH_2009::SetupPeriods()
{
    // The form without a year refreshes its rates also on a locked closing.
    const int y = m_form == Form::UpTo2008 ? CalendarRateYearEvenLocked([this] { ClearPeriodFields(); })
                                           : CalendarRateYear([this] { ClearPeriodFields(); });
    // Zero means there is no year to take rates for, so nothing below is set.
    if (y == 0)
        return;
    SetPage1Rates(y);
    for (int id : {1050, 1059, 1083, 1084})
        SetInt(id, y);
    if (ByAge()) {
        const int young = y < 2002 ? 22 : 21;
        SetInt(1080, young);
        SetInt(1081, young);
        // The value grows by one a year but never falls below 69: 2001 gives 69, 2002 gives 70 and
        // 2008 gives 76.
        SetInt(24000, std::max(y - 1932, 69));
        Set(1086, Rate(K_LONESKATTAMFPENSION, y));
        Set(1052, Rate(K_LONESKATTAMFELDRE, y));
        Set(1054, Rate(K_LONESKATTAMFYNGRE, y));
    } else {
        // The same two fields hold other kinds of rates than in the age forms, so a stored 1086 or
        // 1052 can only be read together with the form.
        Set(1086, Rate(K_AVTALSPENSIONUNDER, y));
        Set(1052, Rate(K_AVTALSPENSIONOVER, y));
    }
    SetInt(1062, 12);
    Set(1063, Rate(K_LONESKATTTGL, y));
    Set(1066, Rate(K_LONESKATTSPP, y));
    Set(1069, Rate(K_LONESKATTSPPBAS, y));
}

void CBlk021NH_2009::ClearPeriodFields()
{
    ClearPage1Rates();
    // The list serves all the forms, although 1054, 24000, 1080 and 1081 are declared only in
    // those by age.
    Clear({1050, 1083, 1059, 1084, 1062, 1086, 1052, 1063, 1066, 1069, 1054, 24000, 1080, 1081});
}

CPensionTaxSchedule::FactorDates CBlk021NH_2009::ComputeYieldYearFactor(int& yearDays)
{
    const FactorDates dates = CalendarFactorYear(yearDays);
    // Any other verdict leaves the factor at its earlier value. 73 days of 365 give 0.2.
    if (dates == FactorDates::Computed)
        m_yieldYearFactor = static_cast<double>(DaysTo(Dt(1029))) / yearDays;
    return dates;
}

void CBlk021NH_2009::UpdateYearFactor()
{
    int yearDays = 365;
    // Unusable dates either empty 1016 and 1032 or leave them untouched, as the verdict says; only
    // Computed goes on to set them.
    switch (ComputeYieldYearFactor(yearDays)) {
    case FactorDates::Clear: ClearYearFactors(); return;
    case FactorDates::Keep: return;
    case FactorDates::Computed: break;
    }
    SetCutHundredths(1016, static_cast<double>(DaysTo(Dt(1013))) / yearDays * 85.0);
    SetCutHundredths(1032, D(Rate(K_LONESKATTAVKASTNING2, Start().GetYear())));
}

void CBlk021NH_2009::ClearYearFactors()
{
    Clear({1016, 1032});
}

void CBlk021NH_2009::ApplyCalendarYear()
{
    // Missing or inverted dates do not stop here, so that the steps below can clear what depended
    // on the old ones.
    if (!IsCalendarYear() && !DatesMissingOrInverted())
        return;
    SetupPeriods();
    UpdateYearFactor();
    // Entering at the Fora section recalculates all sections, which is needed as rates in each may
    // have changed.
    Calculate(GROUP_FORA, 1050);
}

// The account and date checks, the insurance part and the yield debt run for any group; the switch
// only limits the sections between them.
void CBlk021NH_2009::Calculate(int group, int changedId)
{
    CheckAccountsAndDates(group, changedId);
    CalculateInsurance(changedId);
    // The sections from the group's entry point on, each falling into the next.
    switch (group) {
    case 0:
    case GROUP_FORA:
        SetCut(1087, D(1086) * D(1085) / 100.0);
        SetCut(1055, D(1052) * D(1051) / 100.0);
        if (ByAge())
            SetCut(1056, D(1054) * D(1053) / 100.0);
        Set(1058, Sum({1087, 1055, 1056, 1057}));
        Set(1004, N(1058));
        [[fallthrough]];
    case GROUP_ITP: {
        // The number of premium months is a whole number, exact before the amount.
        const long long months = static_cast<long long>(D(1061)) * static_cast<long long>(D(1062));
        // 10 in 1061 times 12 months is 120, and at a rate of 21.00 the amount is 2 520.
        SetCut(1064, static_cast<double>(months) * D(1063));
        SetCut(1067, D(1066) * D(1065) / 100.0);
        SetCut(1070, D(1069) * D(1068) / 100.0);
        // The three calculated amounts are deductions, while 1060 and 1071 add to the base. The
        // result goes on to 1005 on page 1, as 1058 does to 1004.
        Set(1072, Sum({1060, -1064, -1067, -1070, 1071}));
        Set(1005, N(1072));
        CalculatePayrollAndYieldTax(changedId);
        break;
    }
    default:
        break;
    }
    CalculateYieldDebt();
}

void CBlk021NH_2009::SyncPage2Header()
{
    CopyHeader({1073, 1091, 1074, 1077, 1075, 1076, 1090, 1079, 1078}, 1);
}

void CBlk021NH_2009::ClearAll()
{
    // The lists name what is kept: the age forms keep 24000 but clear the account 1078, and the
    // 2009 form keeps 1078.
    if (ByAge())
        ClearAllBut({1000, 1001, 1002, 1003, 24000, 1079, 1088, 1089, 1090, 1091});
    else
        ClearAllBut({1000, 1001, 1002, 1003, 1078, 1079, 1088, 1089, 1090, 1091});
}
