/*
 * Computes a three-page pension-tax schedule for a fiscal year split at the turn of the calendar
 * year, books its taxes on three account pairs and hands them to the tax computation. SetupPeriods
 * and UpdateYearFactors turn the dates into texts, month counts, rates and factors, which
 * Calculate needs in place before it runs. Calculate works through page 2, then page 3, and page 1
 * last, because page 1 collects page-2 totals. The opening balance and the dissolution date each
 * stand on two pages and are kept equal by copying from the one just edited. The yield-year factor
 * is a member and is rebuilt after reading.
 */
#include "schedules/pensiontax/Blk021NB_2010.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/TaxComputationDelivery.h"

#include <algorithm>
#include <iterator>

CBlk021NB_2010::CBlk021NB_2010()
{
    SetAccountFields({1250, 1260, 1280, 1290, 2280, 2290});
    SetTypeIndex(TYPE_021NB_2010);
    DeclareFields({
        // Page 1.
        {1000, F_TEXT}, {1010, F_TEXT}, {1020, F_NUM0}, {1030, F_NUM0}, {1040, F_NUM0}, {1050, F_NUM0},
        {1060, F_NUM0}, {1070, F_NUM0}, {1080, F_NUM0}, {1090, F_NUM0}, {1100, F_NUM0}, {1110, F_NUM0},
        {1120, F_DATE}, {1130, F_NUM0}, {1140, F_NUM2}, {1150, F_NUM2}, {1160, F_DATE}, {1170, F_NUM0},
        {1180, F_NUM0}, {1190, F_NUM0}, {1200, F_NUM0}, {1210, F_NUM0}, {1220, F_NUM0}, {1230, F_NUM2},
        {1240, F_NUM0}, {1250, F_ACCOUNT}, {1260, F_ACCOUNT}, {1270, F_NUM0}, {1280, F_ACCOUNT},
        {1290, F_ACCOUNT}, {1300, F_NUM0}, {1310, F_NUM0}, {1320, F_NUM0},
        // Page 2 with its header copy.
        {3000, F_TEXT}, {3010, F_TEXT}, {3020, F_DATE}, {3030, F_INT}, {3040, F_TEXT}, {3050, F_TEXT},
        {3060, F_NUM2}, {3070, F_TEXT}, {3080, F_NUM2}, {3090, F_TEXT}, {3100, F_LONG},
        {3110, F_TEXT}, {3120, F_TEXT}, {3130, F_NUM0}, {3135, F_NUM2}, {3140, F_NUM0}, {3150, F_NUM0},
        {3160, F_NUM2}, {3170, F_NUM0}, {3180, F_NUM0}, {3190, F_NUM2}, {3200, F_NUM0}, {3210, F_NUM0},
        {3220, F_TEXT}, {3230, F_NUM0}, {3240, F_NUM2}, {3250, F_NUM0}, {3260, F_NUM0}, {3270, F_NUM2},
        {3280, F_NUM0}, {3290, F_NUM0}, {3300, F_NUM2}, {3310, F_NUM0}, {3315, F_NUM0}, {3320, F_TEXT},
        {3330, F_NUM0}, {3340, F_NUM0}, {3350, F_TEXT}, {3360, F_NUM0}, {3370, F_NUM0}, {3390, F_NUM0},
        {3410, F_NUM0}, {3430, F_NUM0}, {3460, F_NUM0}, {3480, F_NUM4}, {3490, F_NUM0}, {3500, F_NUM4},
        {3510, F_NUM0}, {3520, F_NUM4}, {3530, F_NUM0}, {3540, F_NUM0}, {3550, F_TEXT}, {3560, F_NUM0},
        {3570, F_TEXT}, {3580, F_INT}, {3590, F_INT}, {3600, F_NUM2}, {3610, F_NUM0}, {3620, F_NUM0},
        {3630, F_NUM2}, {3640, F_NUM0}, {3650, F_NUM0}, {3660, F_NUM2}, {3670, F_NUM0}, {3680, F_NUM0},
        {3690, F_TEXT}, {3700, F_INT}, {3710, F_INT}, {3720, F_NUM2}, {3730, F_NUM0}, {3735, F_NUM0},
        {3740, F_NUM2}, {3750, F_NUM0}, {3755, F_NUM0}, {3760, F_NUM2}, {3770, F_NUM0}, {3780, F_NUM0},
        {3790, F_NUM0}, {3800, F_TEXT},
        // Page 3 with its header copy.
        {2000, F_TEXT}, {2010, F_TEXT}, {2020, F_DATE}, {2030, F_ACCOUNT}, {2040, F_TEXT}, {2050, F_TEXT},
        {2060, F_TEXT}, {2070, F_NUM0}, {2080, F_TEXT}, {2090, F_NUM0}, {2100, F_ACCOUNT},
        {2110, F_DATE}, {2120, F_NUM0}, {2130, F_NUM2}, {2140, F_DATE}, {2150, F_NUM0}, {2160, F_NUM0},
        {2170, F_NUM2}, {2180, F_NUM0}, {2190, F_NUM0}, {2200, F_NUM2}, {2210, F_NUM0}, {2220, F_NUM0},
        {2230, F_NUM2}, {2240, F_NUM0}, {2250, F_NUM0}, {2260, F_NUM0}, {2270, F_NUM0}, {2280, F_ACCOUNT},
        {2290, F_ACCOUNT}, {2295, F_NUM0},
        // Last year's declaration item, kept over the closing file (no layout cell).
        {9000, F_NUM0},
    });
    // The accounts are preset only while no file level is being read. They form the pairs that
    // CompareWithLedger uses: 1250 with 1260, 1280 with 1290 and 2280 with 2290.
    if (GetCurrentReadLevel() < 0) {
        PresetAccount(1250, 7533);
        PresetAccount(1260, 2514);
        PresetAccount(1280, 7532);
        PresetAccount(1290, 2943);
        PresetAccount(2280, 7550);
        PresetAccount(2290, 2944);
    }
}

void CBlk021NB_2010::InitNew()
{
    CBlkData2::InitNew();
    // Rates and factors must be in place before Calculate multiplies by them. The header copies
    // are made here but not in InitFromClosingData.
    SetupPeriods();
    UpdateYearFactors();
    Calculate(0, 0);
    SyncPageHeaders();
}

void CBlk021NB_2010::InitFromClosingData()
{
    SetupPeriods();
    UpdateYearFactors();
    Calculate(0, 0);
}

void CBlk021NB_2010::AfterRead(int flag)
{
    // The factor is no field: taken again from the stored dissolution date, so that a
    // reopened closing computes the yield tax it was saved with.
    int yearDays = 365;
    // Only the factor is restored; UpdateYearFactors would also rewrite the stored 1150 and 2170.
    // Missing or inverted dates leave the factor unchanged.
    ComputeYieldYearFactor(yearDays);
    CPensionTaxSchedule::AfterRead(flag);
}

void CBlk021NB_2010::SetupPeriods()
{
    // A locked closing keeps the texts and rates it has, so this returns before the date test that
    // could clear them.
    if (IsLocked())
        return;
    if (DatesMissingOrInverted()) {
        ClearPeriodFields();
        return;
    }
    const CPDate& start = Start();
    const CPDate& end = End();
    const int y1 = start.GetYear();
    const int y2 = end.GetYear();
    const CString whole = JoinPeriodText(DateText(start), DateText(end));
    // 1000 runs to FiscalYearEnd() while 1010 runs to End(), so the two texts can differ. 3110
    // repeats the text of 1000.
    SetText(1000, JoinPeriodText(DateText(start), DateText(FiscalYearEnd())));
    SetText(1010, whole);
    Set(1140, Rate(K_LONESKATTAVKASTNING, y1));
    Set(2130, Rate(K_LONESKATTAVKASTNING, y1));
    Set(1230, Rate(K_LONESKATT, y1));
    SetDate(1120, start);
    SetDate(2110, start);
    SetText(3110, S(1000));
    for (int id : {3320, 3350, 3550, 3800})
        SetText(id, whole);
    SetPartTexts(3120, 3570, 3220, 3690);
    Set(3135, Rate(K_AVTALSPENSIONUNDER, y1));
    Set(3160, Rate(K_AVTALSPENSIONOVER, y1));
    Set(3190, Rate(K_AVTALSPENSIONPREMIEBEF, y1));
    Set(3600, Rate(K_LONESKATTTGL, y1));
    Set(3630, Rate(K_LONESKATTSPP, y1));
    Set(3660, Rate(K_LONESKATTSPPBAS, y1));
    Set(2200, Rate(K_LONESKATTAVKASTNING, y1));
    // Each of these rates of the closing date's year is set twice: for the second part's premiums
    // (3240, 3270, 3300) and for the accrued debt (3480, 3500, 3520).
    for (int id : {3240, 3480})
        Set(id, Rate(K_AVTALSPENSIONUNDER, y2));
    for (int id : {3270, 3500})
        Set(id, Rate(K_AVTALSPENSIONOVER, y2));
    for (int id : {3300, 3520})
        Set(id, Rate(K_AVTALSPENSIONPREMIEBEF, y2));
    Set(3720, Rate(K_LONESKATTTGL, y2));
    Set(3740, Rate(K_LONESKATTSPP, y2));
    Set(3760, Rate(K_LONESKATTSPPBAS, y2));
    Set(2230, Rate(K_AVKASTNINGSSKATT, y2));
    // Started months count as whole ones. March to December of one year gives 12 - 3 + 1 = 10 and
    // leaves 3710 empty; July to June gives 13 - 7 = 6 and 6.
    if (y1 == y2) {
        SetInt(3590, end.GetMonth() - start.GetMonth() + 1);
        Clear(3710);
    } else {
        SetInt(3590, 13 - start.GetMonth());
        SetInt(3710, end.GetMonth());
    }
}

void CBlk021NB_2010::ClearPeriodFields()
{
    // The factors 1150 and 2170 are not in this list; UpdateYearFactors clears them itself when
    // the dates are missing or inverted.
    Clear({1120, 1140, 1230, 2110, 2130, 3110, 3120, 3220, 3320, 3350, 3550, 3570, 3690, 3800, 3135, 3160, 3190,
           3240, 3270, 3300, 3480, 3500, 3520, 3600, 3630, 3660, 3720, 3740, 3760, 2200, 2230, 3590, 3710});
}

// Sets m_yieldYearFactor to the share of the year up to the date in 2140, so 73 days of 365 give
// 0.2. On false both yearDays and the factor keep their values.
bool CBlk021NB_2010::ComputeYieldYearFactor(int& yearDays)
{
    if (DatesMissingOrInverted())
        return false;
    yearDays = PeriodHasLeapDay() ? 366 : 365;
    m_yieldYearFactor = static_cast<double>(DaysTo(Dt(2140))) / yearDays;
    return true;
}

void CBlk021NB_2010::UpdateYearFactors()
{
    int yearDays = 365;
    if (!ComputeYieldYearFactor(yearDays)) {
        ClearYearFactors();
        return;
    }
    // A percentage for 1170 on page 1: the share of the year up to the date in 1160, times 85. 73
    // days of 365 give 17.
    SetCutHundredths(1150, static_cast<double>(DaysTo(Dt(1160))) / yearDays * 85.0);
    Set(2170, Rate(K_LONESKATTAVKASTNING2, Start().GetYear()));
}

void CBlk021NB_2010::ClearYearFactors()
{
    Clear({1150, 2170});
}

// Recalculates the whole schedule whatever the group. changedId matters for the account check and
// for the fields that are copied only after an edit; with 0, as at the start, none of those copies
// is made.
void CBlk021NB_2010::Calculate(int group, int changedId)
{
    (void)group;
    VerifyAccounts(changedId);
    // Both date fields hold the same date, and the one just edited wins. The factors are renewed
    // at once, since 2150 and 1170 below depend on them.
    if (changedId == 1160 || changedId == 2140) {
        const int other = changedId == 1160 ? 2140 : 1160;
        SetDate(other, Dt(changedId));
        UpdateYearFactors();
    }
    // Page 2: the workers' premiums of the two parts.
    SetCut(3140, D(3130) * D(3135) / 100.0);
    SetCut(3170, D(3150) * D(3160) / 100.0);
    SetCut(3200, D(3180) * D(3190) / 100.0);
    SetCut(3250, D(3230) * D(3240) / 100.0);
    SetCut(3280, D(3260) * D(3270) / 100.0);
    SetCut(3310, D(3290) * D(3300) / 100.0);
    Set(3330, Sum({3140, 3170, 3200, 3250, 3280, 3310, 3315}));
    Set(3360, Sum({3330, 3340}));
    // The standard accrued debt to Fora.
    Set(3460, Sum({3370, 3390, 3410, 3430}));
    // The debt is regrouped by rate: 3370 and 3410 bear the lower rate and also the rate in 3520,
    // 3390 and 3430 the higher one. With 1000 in each of the four fields, low and high are 2000
    // each.
    const double low = D(Sum({3370, 3410}));
    const double high = D(Sum({3390, 3430}));
    SetRounded(3490, low * D(3480) / 100.0);
    SetRounded(3510, high * D(3500) / 100.0);
    SetRounded(3530, low * D(3520) / 100.0);
    Set(3540, Sum({3490, 3510, 3530}));
    // ITP.
    SetCut(3610, D(3580) * D(3590) * D(3600));
    SetCut(3640, D(3620) * D(3630) / 100.0);
    SetCut(3670, D(3650) * D(3660) / 100.0);
    SetCut(3730, D(3700) * D(3710) * D(3720));
    SetCut(3750, D(3735) * D(3740) / 100.0);
    SetCut(3770, D(3755) * D(3760) / 100.0);
    Set(3790, Sum({3560, -3610, -3640, -3670, 3680, -3730, -3750, -3770, 3780}));
    // The opening balance stands on pages 1 and 3.
    if (changedId == 1130)
        Set(2120, N(1130));
    else if (changedId == 2120)
        Set(1130, N(2120));
    // Page 3.
    SetCut(2150, D(2120) * D(2130) / 100.0 * m_yieldYearFactor, true);
    Set(2160, N(2150));
    SetCut(2180, D(2160) * D(2170) / 100.0);
    SetCut(2210, D(2190) * D(2200) / 100.0, true);
    // 2220 follows 2210 only when 2190 is edited, so a value typed into 2220 survives other
    // recalculations.
    if (changedId == 2190)
        Set(2220, N(2210));
    SetCut(2240, D(2220) * D(2230) / 100.0);
    Set(2270, Sum({2240, 2250, -2260}));
    Set(2295, Sum({2180, 2270}));
    // Page 1.
    Set(1020, N(3360));
    // 3360 already contains 3340, so the negated copy takes it out of 1200 again. With 3330 at
    // 80,000 and 3340 at 20,000, 1020 is 100,000 and 1030 is -20,000, net 80,000.
    Set(1030, CNum0::Negated(N(3340)));
    Set(1040, N(3540));
    Set(1050, N(3790));
    // 1150 is a percentage like 1140, hence the second division: 1,000,000 at 2 percent and 17
    // percent gives 3400.
    SetCut(1170, D(1130) * D(1140) / 100.0 * D(1150) / 100.0);
    Set(1200, Sum({1020, 1040, 1030, 1050, 1060, 1070, 1080, 1090, 1100, 1110, -1170, 1180, -1190}));
    // The same sum as 1200 without 1040 and 1030, which 1220 holds, so 1200 equals 1210 plus 1220.
    // A row added to one of the sums must keep that balance.
    Set(1210, Sum({1020, 1050, 1060, 1070, 1080, 1090, 1100, 1110, -1170, 1180, -1190}));
    Set(1220, Sum({1040, 1030}));
    SetCut(1240, D(1200) * D(1230) / 100.0);
    NotBelowZero(1240);
    SetCut(1270, D(1210) * D(1230) / 100.0);
    NotBelowZero(1270);
    // The difference is taken after both taxes are held at zero or above. At 25 percent, a 1200 of
    // -10,000 and a 1210 of 40,000 give 0 and 10,000, so 1300 is -10,000 and not -12,500.
    Set(1300, Sum({1240, -1270}));
    Set(1310, N(1300));
    Set(1320, N(1310));
    if (TaxComputation()) {
        PassTaxToTaxComputation(true);
        PassYieldTaxToTaxComputation(true);
    }
}

void CBlk021NB_2010::PassTaxToTaxComputation(bool recalc)
{
    if (CTaxComputationDelivery* tax = TaxComputation())
        tax->SetPensionTaxAmount(TYPE_021NB_2010, N(1270), recalc);
}

void CBlk021NB_2010::PassYieldTaxToTaxComputation(bool recalc)
{
    // The yield tax is delivered only if the collection's selection falls on this kind of
    // schedule, so that it does not replace the amount of another one.
    if (SelectYieldTaxSchedule(m_pCollection).brokenYear2010)
        DeliverYieldTax(2295, recalc);
}

int CBlk021NB_2010::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    // Each call pairs two account fields with the amount booked on them, and the shared count runs
    // on through all three.
    AddTransaction(count, out, 1260, 1250, 1270);
    AddTransaction(count, out, 1290, 1280, 1300);
    AddTransaction(count, out, 2290, 2280, 2295);
    return count;
}

void CBlk021NB_2010::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    ExportBaseAndYieldBases(count, codes, amounts);
}

void CBlk021NB_2010::SyncPageHeaders()
{
    CopyHeader({3000, 3010, 3020, 3030, 3040, 3050, 3090, 3070, 3100}, 1);
    CopyHeader({2000, 2010, 2020, 2030, 2040, 2050, 2080, 2060, 2100}, 2);
}

void CBlk021NB_2010::AddClosingChecks(CCheckList* checks)
{
    AddChecks2010(checks, 1280, 1300);
}

void CBlk021NB_2010::OnLoaded()
{
    const int level = GetCurrentReadLevel();
    if (level < 0)
        return;
    // Up to level 104 the amount in 3210 was separate. It is added to 3340, which Calculate reads,
    // and then emptied so that it is not held twice.
    if (level <= 104) {
        Set(3340, Sum({3340, 3210}));
        Clear(3210);
    }
    // Files below level 133 get their texts, months and rates set anew, unless the closing is
    // locked. A file of level 104 or lower goes through both steps.
    if (level < 133)
        SetupPeriods();
}

void CBlk021NB_2010::ClearAll()
{
    CBlkData2::ClearAll();
    // 1200 and 1310 are read here because the loop below empties them; their results in 1190 and
    // 9000 are on the kept list for the same reason.
    CarryNegative(1190, 1200);
    Set(9000, N(1310));
    static const int kKept[] = {1190, 9000, 2010, 2060, 2070, 2080, 2090, 2100, 3010, 3060, 3070, 3080, 3090, 3100};
    for (int id : GetFieldMap().Keys()) {
        // Ids below 1000 or from 30000 up are left alone. A new field in between is emptied for
        // the next year unless it is added to kKept.
        if (id < 1000 || id >= 30000 || std::find(std::begin(kKept), std::end(kKept), id) != std::end(kKept))
            continue;
        Clear(id);
    }
}
