/*
 * Computes the special payroll tax on pension costs and the yield tax for a calendar year by the
 * 2010 rules. The closing's dates pick the rates, the dissolution date gives the day factors, and
 * Calculate then works through the fields, with the page 2 premiums ahead of the page 1 base that
 * takes them in. The results are handed to the tax computation and compared with the ledger. The
 * yield factor lives in m_yieldYearFactor and not in a field, so it has to be computed again after
 * a read, before the yield tax is calculated.
 */
#include "schedules/pensiontax/Blk021NH_2010.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "values/StrFormat.h"

#include <algorithm>
#include <iterator>

CBlk021NH_2010::CBlk021NH_2010()
{
    SetAccountFields({1250, 1260, 1280, 1290, 2280, 2290});
    SetTypeIndex(TYPE_021NH_2010);
    DeclareFields({
        {1000, F_TEXT}, {1010, F_TEXT}, {1020, F_NUM0}, {1030, F_NUM0}, {1040, F_NUM0}, {1050, F_NUM0},
        {1060, F_NUM0}, {1070, F_NUM0}, {1080, F_NUM0}, {1090, F_NUM0}, {1100, F_NUM0}, {1110, F_NUM0},
        {1120, F_DATE}, {1130, F_NUM0}, {1140, F_NUM2}, {1150, F_NUM2}, {1160, F_DATE}, {1170, F_NUM0},
        {1180, F_NUM0}, {1190, F_NUM0}, {1200, F_NUM0}, {1210, F_NUM0}, {1220, F_NUM0}, {1230, F_NUM2},
        {1240, F_NUM0}, {1250, F_ACCOUNT}, {1260, F_ACCOUNT}, {1270, F_NUM0}, {1280, F_ACCOUNT},
        {1290, F_ACCOUNT}, {1300, F_NUM0}, {1310, F_NUM0}, {1320, F_NUM0},
        {1325, F_INT}, {1330, F_NUM0}, {1340, F_INT}, {1350, F_INT}, {1360, F_NUM2}, {1370, F_NUM0},
        {1380, F_NUM0}, {1390, F_NUM2}, {1400, F_NUM0}, {1410, F_NUM0}, {1420, F_NUM2}, {1430, F_NUM0},
        {1440, F_NUM0}, {1450, F_INT}, {1460, F_NUM0},
        {2110, F_DATE}, {2120, F_NUM0}, {2130, F_NUM2}, {2140, F_DATE}, {2150, F_NUM0}, {2160, F_NUM0},
        {2170, F_NUM2}, {2180, F_NUM0}, {2190, F_NUM0}, {2200, F_NUM2}, {2210, F_NUM0}, {2220, F_NUM0},
        {2230, F_NUM2}, {2240, F_NUM0}, {2250, F_NUM0}, {2260, F_NUM0}, {2270, F_NUM0}, {2280, F_ACCOUNT},
        {2290, F_ACCOUNT}, {2300, F_NUM0},
        {2000, F_TEXT}, {2010, F_TEXT}, {2020, F_DATE}, {2030, F_ACCOUNT}, {2040, F_TEXT}, {2050, F_TEXT},
        {2060, F_TEXT}, {2070, F_NUM0}, {2080, F_TEXT}, {2090, F_NUM0}, {2100, F_ACCOUNT},
        // Last year's declaration item, kept over the closing file (no layout cell).
        {9000, F_NUM0},
    });
    if (GetCurrentReadLevel() < 0) {
        PresetAccount(1250, 7533);
        PresetAccount(1260, 2514);
        PresetAccount(1280, 7532);
        PresetAccount(1290, 2943);
        PresetAccount(2280, 7550);
        PresetAccount(2290, 2944);
    }
}

void CBlk021NH_2010::InitNew()
{
    CBlkData2::InitNew();
    ApplyCalendarYear();
    SyncPage2Header();
}

void CBlk021NH_2010::InitFromClosingData()
{
    SetupPeriods();
    ApplyCalendarYear();
}

void CBlk021NH_2010::AfterRead(int flag)
{
    // The factor is no field: taken again from the stored dissolution date, so that a
    // reopened closing computes the yield tax it was saved with.
    int yearDays = 365;
    // The result is ignored: dates that give no factor leave m_yieldYearFactor as it was, which is
    // 1.0 in a new object.
    ComputeYieldYearFactor(yearDays);
    CPensionTaxSchedule::AfterRead(flag);
}

void CBlk021NH_2010::SetupPeriods()
{
    const int y = CalendarRateYear([this] { ClearPeriodFields(); });
    // A year of 0 means there is no year to look rates up by, so nothing below is set.
    if (y == 0)
        return;
    Set(1140, Rate(K_LONESKATTAVKASTNING, y));
    Set(1230, Rate(K_LONESKATT, y));
    SetDate(1120, Start());
    SetInt(1325, y);
    SetInt(1450, y);
    const CString text = StrFormat("%D - %D", CPDate(y, 1, 1), CPDate(y, 12, 31));
    SetText(1000, text);
    SetText(1010, text);
    SetInt(1350, 12);
    Set(1360, Rate(K_LONESKATTTGL, y));
    Set(1390, Rate(K_LONESKATTSPP, y));
    Set(1420, Rate(K_LONESKATTSPPBAS, y));
    Set(2130, Rate(K_LONESKATTAVKASTNING, y));
    SetDate(2110, Start());
    Set(2200, Rate(K_LONESKATTAVKASTNING, y));
    Set(2230, Rate(K_AVKASTNINGSSKATT, y));
}

void CBlk021NH_2010::ClearPeriodFields()
{
    Clear({1140, 2130, 1230, 1120, 2110, 1325, 1450, 1350, 1360, 1390, 1420});
}

CBlk021NH_2010::FactorDates CBlk021NH_2010::ComputeYieldYearFactor(int& yearDays)
{
    const FactorDates dates = CalendarFactorYear(yearDays);
    if (dates != FactorDates::Computed)
        return dates;
    // Dividing as double keeps the fraction: 73 days of 365 give 0.2.
    m_yieldYearFactor = static_cast<double>(DaysTo(Dt(2140))) / yearDays;
    return FactorDates::Computed;
}

void CBlk021NH_2010::UpdateYearFactor()
{
    int yearDays = 365;
    // Clear empties 1150 and 2170, whereas Keep leaves the earlier figures standing.
    switch (ComputeYieldYearFactor(yearDays)) {
    case FactorDates::Clear: ClearYearFactors(); return;
    case FactorDates::Keep: return;
    case FactorDates::Computed: break;
    }
    // 1150 is a percentage that reaches 85 for a full year: 73 days of 365 give 17.00.
    SetCutHundredths(1150, static_cast<double>(DaysTo(Dt(1160))) / yearDays * 85.0);
    SetCutHundredths(2170, D(Rate(K_LONESKATTAVKASTNING2, Start().GetYear())));
}

void CBlk021NH_2010::ClearYearFactors()
{
    Clear({1150, 2170});
}

void CBlk021NH_2010::ApplyCalendarYear()
{
    // Missing or inverted dates pass this test on purpose of the clearing done further down; a
    // valid period that is no calendar year leaves the schedule untouched.
    if (!IsCalendarYear() && !DatesMissingOrInverted())
        return;
    // The order matters: rates first, then 1150 and 2170, then Calculate, which multiplies by
    // them.
    SetupPeriods();
    UpdateYearFactor();
    Calculate(0, 0);
}

void CBlk021NH_2010::Calculate(int /*group*/, int changedId)
{
    VerifyAccounts(changedId);
    if (changedId == 1160 || changedId == 2140) {
        // The two dates mirror each other. The copy must come before the factors are taken,
        // because 1150 counts its days from 1160 and the yield factor from 2140.
        SetDate(changedId == 1160 ? 2140 : 1160, Dt(changedId));
        UpdateYearFactor();
    }
    // Foreign capital insurance.
    SetCut(2210, D(2190) * D(2200) / 100.0, true);
    // 2220 follows 2210 only when 2190 is edited, so an amount typed into 2220 outlasts other
    // recalculations. 2160 differs: it is overwritten with 2150 on each call.
    if (changedId == 2190)
        Set(2220, N(2210));
    SetCut(2240, D(2220) * D(2230) / 100.0);
    // ITP.
    SetCut(1370, D(1340) * D(1350) * D(1360));
    SetCut(1400, D(1390) * D(1380) / 100.0);
    SetCut(1430, D(1420) * D(1410) / 100.0);
    // A minus before an id subtracts that field: 1330 = 1000, deductions of 600, 100 and 50, and
    // 1440 = 20 give 270. The sum moves on to 1050, so it has to be ready before 1200 and 1210.
    Set(1460, Sum({1330, -1370, -1400, -1430, 1440}));
    Set(1050, N(1460));
    // The opening balance stands on both pages.
    if (changedId == 1130)
        Set(2120, N(1130));
    else if (changedId == 2120)
        Set(1130, N(2120));
    // 1140 and 1150 are both percentages, hence 0.0001: 100000 at 2.00 and 17.00 gives 340.
    SetCut(1170, D(1140) * D(1130) * D(1150) * 0.0001);
    Set(1200, Sum({1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110, -1170, 1180, -1190}));
    // The same terms as 1200 without 1030 and 1040, which make up 1220. A term added to 1200 must
    // also go into one of the two parts.
    Set(1210, Sum({1020, 1050, 1060, 1070, 1080, 1090, 1100, 1110, -1170, 1180, -1190}));
    Set(1220, Sum({1030, 1040}));
    SetCut(1240, D(1200) * D(1230) / 100.0);
    NotBelowZero(1240);
    SetCut(1270, D(1210) * D(1230) / 100.0);
    NotBelowZero(1270);
    // Taken as a difference after both taxes are floored at zero. At 25 percent, 1200 = 2000 and
    // 1210 = -1000 give 500 - 0 = 500, not 25 percent of the 3000 in 1220.
    Set(1300, Sum({1240, -1270}));
    Set(1310, N(1300));
    Set(1320, N(1310));
    // The yield tax.
    SetCut(2150, D(2120) * D(2130) / 100.0 * m_yieldYearFactor, true);
    Set(2160, N(2150));
    SetCut(2180, D(2160) * D(2170) / 100.0);
    Set(2270, Sum({2250, -2260, 2240}));
    Set(2300, Sum({2180, 2270}));
    if (CTaxComputationDelivery* tax = TaxComputation()) {
        tax->SetPensionTaxAmount(TYPE_021NH_2010, N(1270), true);
        PassYieldTaxToTaxComputation(true);
    }
}

void CBlk021NH_2010::PassYieldTaxToTaxComputation(bool recalc)
{
    // Delivers 2300 only while the selection names the 2010 calendar-year schedule, so that it
    // does not compete with another schedule's yield tax.
    if (SelectYieldTaxSchedule(m_pCollection).calendarYear2010)
        DeliverYieldTax(2300, recalc);
}

int CBlk021NH_2010::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    AddTransaction(count, out, 1260, 1250, 1270);
    AddTransaction(count, out, 1290, 1280, 1300);
    AddTransaction(count, out, 2290, 2280, 2300);
    return count;
}

void CBlk021NH_2010::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    ExportBaseAndYieldBases(count, codes, amounts);
}

void CBlk021NH_2010::SyncPage2Header()
{
    CopyHeader({2000, 2010, 2020, 2030, 2040, 2050, 2080, 2060, 2100}, 1);
}

void CBlk021NH_2010::AddClosingChecks(CCheckList* checks)
{
    AddChecks2010(checks, 1280, 1300);
}

void CBlk021NH_2010::ClearAll()
{
    CBlkData2::ClearAll();
    // Both carry-overs come before the loop, because 1200 and 1310 are emptied there while their
    // targets, 1190 and 9000, are on the kept list.
    CarryNegative(1190, 1200);
    Set(9000, N(1310));
    static const int kKept[] = {1190, 9000, 1250, 1260, 1280, 1290, 2280, 2290};
    for (int id : GetFieldMap().Keys()) {
        if (id < 1000 || id >= 30000 || std::find(std::begin(kKept), std::end(kKept), id) != std::end(kKept))
            continue;
        Clear(id);
    }
}
