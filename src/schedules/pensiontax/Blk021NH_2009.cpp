#include "schedules/pensiontax/Blk021NH_2009.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleHost.h"

#include <algorithm>
#include <iterator>
#include <tuple>

CBlk021NH_2009::CBlk021NH_2009()
{
    SetAccountFields({1002, 1003, 1000, 1001});
    SetTypeIndex(112);
    DeclareFields({
        {1002, F_ACCOUNT}, {1003, F_ACCOUNT}, {1004, F_NUM0}, {1005, F_NUM0}, {1006, F_NUM0}, {1007, F_NUM0},
        {1008, F_NUM0}, {1009, F_NUM0}, {1010, F_NUM0}, {1011, F_NUM0}, {1012, F_DATE}, {1013, F_DATE},
        {1014, F_NUM0}, {1015, F_NUM2}, {1016, F_NUM2}, {1017, F_NUM0}, {1018, F_NUM0}, {1019, F_NUM0},
        {1020, F_NUM0}, {1021, F_NUM0}, {1022, F_NUM0}, {1023, F_NUM2}, {1024, F_NUM0}, {1025, F_NUM0},
        {1026, F_NUM0}, {1027, F_NUM0}, {1000, F_ACCOUNT}, {1001, F_ACCOUNT}, {1028, F_DATE}, {1030, F_NUM0},
        {1031, F_NUM2}, {1029, F_DATE}, {1034, F_NUM0},
    });
    DeclareField(26000, F_NUM0, GROUP_YIELD);
    DeclareFields({
        {1032, F_NUM2}, {1033, F_NUM0}, {26010, F_NUM0}, {12234, F_NUM2}, {26030, F_NUM0}, {26040, F_NUM0},
        {26050, F_NUM2}, {26060, F_NUM0}, {1035, F_NUM0}, {1036, F_NUM0}, {1037, F_NUM0},
    });
    DeclareFields({{1050, F_INT}, {1085, F_NUM0}, {1086, F_NUM2}, {1087, F_NUM0}, {1051, F_NUM0}, {1052, F_NUM2},
                   {1055, F_NUM0}, {1057, F_NUM0}, {1083, F_INT}, {1058, F_NUM0}},
                  GROUP_FORA);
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
    SetupPeriods();
    ApplyCalendarYear();
}

void CBlk021NH_2009::AfterRead(int flag)
{
    // The factor is no field: taken again from the stored dissolution date, so that a
    // reopened closing computes the yield tax it was saved with.
    int yearDays = 365;
    ComputeYieldYearFactor(yearDays);
    CPensionTaxSchedule::AfterRead(flag);
}

void CBlk021NH_2009::SetupPeriods()
{
    const int y = CalendarRateYear([this] { ClearPeriodFields(); });
    if (y == 0)
        return;
    Set(1015, Rate(K_LONESKATTAVKASTNING, y));
    Set(1031, Rate(K_LONESKATTAVKASTNING, y));
    Set(1023, Rate(K_LONESKATT, y));
    SetDate(1012, Start());
    SetDate(1028, Start());
    for (int id : {1050, 1059, 1083, 1084})
        SetInt(id, y);
    Set(1086, Rate(K_AVTALSPENSIONUNDER, y));
    Set(1052, Rate(K_AVTALSPENSIONOVER, y));
    SetInt(1062, 12);
    Set(1063, Rate(K_LONESKATTTGL, y));
    Set(1066, Rate(K_LONESKATTSPP, y));
    Set(1069, Rate(K_LONESKATTSPPBAS, y));
    Set(12234, Rate(K_LONESKATTAVKASTNING, y));
    // The rate of the yield tax on foreign capital insurance is fixed by this form.
    Set(26050, CNum2(27.0));
}

void CBlk021NH_2009::ClearPeriodFields()
{
    Clear({1015, 1031, 1023, 1012, 1028, 1050, 1083, 1059, 1084, 1062, 1086, 1052, 1063, 1066, 1069});
}

CPensionTaxSchedule::FactorDates CBlk021NH_2009::ComputeYieldYearFactor(int& yearDays)
{
    const FactorDates dates = CalendarFactorYear(yearDays);
    if (dates == FactorDates::Computed)
        m_yieldYearFactor = static_cast<double>(DaysTo(Dt(1029))) / yearDays;
    return dates;
}

void CBlk021NH_2009::UpdateYearFactor()
{
    int yearDays = 365;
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
    if (!IsCalendarYear() && !DatesMissingOrInverted())
        return;
    SetupPeriods();
    UpdateYearFactor();
    Calculate(GROUP_FORA, 1050);
}

void CBlk021NH_2009::Calculate(int group, int changedId)
{
    if (group == 0 && changedId == 0) {
        VerifyAccounts(0);
    } else if (changedId != 0) {
        VerifyAccounts(changedId);
        if (changedId == 1013 || changedId == 1029) {
            SetDate(changedId == 1013 ? 1029 : 1013, Dt(changedId));
            UpdateYearFactor();
        }
    }
    // Foreign capital insurance.
    SetCut(26030, D(26010) * D(12234) / 100.0, true);
    if (changedId == 26010)
        Set(26040, N(26030));
    SetCut(26060, D(26040) * D(26050) / 100.0);
    // The sections from the group's entry point on, each falling into the next.
    switch (group) {
    case 0:
    case GROUP_FORA:
        SetCut(1087, D(1086) * D(1085) / 100.0);
        SetCut(1055, D(1052) * D(1051) / 100.0);
        Set(1058, Sum({1087, 1055, 1057}));
        Set(1004, N(1058));
        [[fallthrough]];
    case GROUP_ITP: {
        // The number of premium months is a whole number, exact before the amount.
        const long long months = static_cast<long long>(D(1061)) * static_cast<long long>(D(1062));
        SetCut(1064, static_cast<double>(months) * D(1063));
        SetCut(1067, D(1066) * D(1065) / 100.0);
        SetCut(1070, D(1069) * D(1068) / 100.0);
        Set(1072, Sum({1060, -1064, -1067, -1070, 1071}));
        Set(1005, N(1072));
        // The payroll tax.
        if (changedId == 1014)
            Set(1030, N(1014));
        else if (changedId == 1030)
            Set(1014, N(1030));
        SetCut(1017, D(1015) * D(1014) * D(1016) * 0.0001);
        Set(1019, Sum({1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, -1017, 1018}));
        Set(1021, Sum({1019, -1020}));
        if (N(1021) > CNum0(0.0))
            Set(1022, N(1021));
        else
            SetEmpty(1022);
        SetCut(1024, D(1023) * D(1022) / 100.0);
        Set(1027, Sum({1024, 1025, -1026}));
        // The yield tax on the pension provision.
        SetCut(1034, D(1031) * D(1030) / 100.0 * m_yieldYearFactor, true);
        Set(26000, N(1034));
        SetCut(1033, D(26000) * D(1032) / 100.0);
        break;
    }
    default:
        break;
    }
    Set(1037, Sum({1033, 1035, -1036, 26060}));
}

int CBlk021NH_2009::CompareWithLedger(LedgerDifferences& out)
{
    // Both pairs always: a zero amount still clears a balance left on the account.
    int count = 0;
    for (const auto& [balance, counter, amount] : {std::tuple{1002, 1003, 1027}, std::tuple{1000, 1001, 1037}}) {
        CNum2 rounded;
        rounded.RoundToHundredths(N(amount));
        CopyRowRecords(count, out, Account(balance), Account(counter), rounded);
    }
    return count;
}

void CBlk021NH_2009::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    ExportBaseAndYieldBases(count, codes, amounts, 1021, 1034, 26030);
}

void CBlk021NH_2009::SyncPage2Header()
{
    CopyHeader({1073, 1091, 1074, 1077, 1075, 1076, 1090, 1079, 1078}, 1);
}

void CBlk021NH_2009::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().CheckPayrollTaxScheduleVariant(checks, this);
}

void CBlk021NH_2009::ClearAll()
{
    CBlkData2::ClearAll();
    CarryNegative(1020, 1021);
    static const int kKept[] = {1000, 1001, 1002, 1003, 1020, 1078, 1079, 1088, 1089, 1090, 1091};
    for (int id : GetFieldMap().Keys()) {
        if (id < 1000 || id >= 30000 || std::find(std::begin(kKept), std::end(kKept), id) != std::end(kKept))
            continue;
        Clear(id);
    }
}
