/*
 * Computes the yield tax on pension provisions, foreign capital insurance and foreign pension
 * insurance, and adds the three up to the amount in 2295. The fiscal year may span two calendar
 * years, so some rates follow the start year and others the end year. UpdateYearFactor has to run
 * before Calculate whenever the dates or 2140 change, because the provision yield is scaled by
 * m_yieldYearFactor, which is not stored as a field. The header account and field 2290 hold the
 * same account and are kept equal in Calculate.
 */
#include "schedules/pensiontax/Blk121.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/TaxComputationDelivery.h"

CBlk121::CBlk121()
{
    SetAccountFields({2280, 2290});
    SetTypeIndex(TYPE_121);
    DeclareFields({
        {2110, F_DATE}, {2120, F_NUM0}, {2130, F_NUM2}, {2140, F_DATE}, {2150, F_NUM0}, {2160, F_NUM0},
        {2170, F_NUM2}, {2180, F_NUM0}, {2190, F_NUM0}, {2302, F_NUM0}, {2303, F_NUM0}, {2304, F_NUM0},
        {2305, F_NUM0}, {2306, F_NUM2}, {2210, F_NUM0}, {2220, F_NUM0}, {2230, F_NUM2}, {2240, F_NUM0},
        {2296, F_NUM0}, {2297, F_NUM2}, {2298, F_NUM0}, {2299, F_NUM0}, {2300, F_NUM2}, {2301, F_NUM0},
        {2245, F_NUM0}, {2250, F_NUM0}, {2260, F_NUM0}, {2270, F_NUM0}, {2280, F_ACCOUNT}, {2290, F_ACCOUNT},
        {2295, F_NUM0},
    });
    if (CIDOTabEntry* entry = FindFieldEntry(2160))
        entry->option = 2180;
    // The percentage of 2303 that counts towards 2305, set whether or not data is being read.
    Set(2304, CNum0(50.0));
    if (GetCurrentReadLevel() < 0) {
        PresetAccount(2280, 7550);
        PresetAccount(2290, 2944);
        if (Account(2290) != 0)
            m_account.SetValue(Account(2290));
        else
            m_account.SetEmpty();
    }
}

void CBlk121::InitNew()
{
    CBlkData2::InitNew();
    SetupPeriods();
    UpdateYearFactor();
    Calculate(0, 0);
}

void CBlk121::InitFromClosingData()
{
    SetupPeriods();
    UpdateYearFactor();
    Calculate(0, 0);
}

void CBlk121::AfterRead(int flag)
{
    // 2297 and 2306 are looked up again after each read, whatever its level; the other rates are
    // renewed in OnLoaded, for levels 0 to 132.
    SetClosingYearRates();
    // The factor is no field: taken again from the stored dissolution date, so that a
    // reopened closing computes the yield tax it was saved with.
    ComputeYieldYearFactor();
    CPensionTaxSchedule::AfterRead(flag);
}

void CBlk121::OnLoaded()
{
    const int level = GetCurrentReadLevel();
    if (level >= 0 && level < 133)
        SetupPeriods();
}

void CBlk121::SetupPeriods()
{
    if (!RatePeriodReady([this] { ClearPeriodFields(); }))
        return;
    // A year from July 2010 to June 2011 takes 2130 and 2300 from 2010, but 2230, 2297 and 2306
    // from 2011.
    const int y1 = Start().GetYear();
    const int y2 = End().GetYear();
    Set(2130, Rate(K_LONESKATTAVKASTNING, y1));
    SetDate(2110, Start());
    Set(2230, Rate(K_AVKASTNINGSSKATT, y2));
    Set(2300, Rate(K_LONESKATTAVKASTNING2, y1));
    SetClosingYearRates();
}

void CBlk121::SetClosingYearRates()
{
    const int y2 = End().GetYear();
    Set(2297, Rate(K_LONESKATTAVKASTNING, y2));
    Set(2306, Rate(K_SCHABLONINTAKTPFOND, y2));
}

void CBlk121::ClearPeriodFields()
{
    Clear({2130, 2110, 2297, 2230, 2306, 2300});
}

bool CBlk121::ComputeYieldYearFactor()
{
    if (DatesMissingOrInverted())
        return false;
    // The period can cross a year end, so the whole of it is tested for a leap day and not just
    // the start year. 183 days of 366 give a factor of 0.5.
    const int yearDays = PeriodHasLeapDay() ? 366 : 365;
    m_yieldYearFactor = static_cast<double>(DaysTo(Dt(2140))) / yearDays;
    return true;
}

void CBlk121::UpdateYearFactor()
{
    if (!ComputeYieldYearFactor()) {
        // Without usable dates 2170 is emptied, which takes away the rate that 2180 is computed
        // with.
        Clear(2170);
        return;
    }
    SetCutHundredths(2170, D(Rate(K_LONESKATTAVKASTNING2, Start().GetYear())));
}

void CBlk121::Calculate(int group, int changedId)
{
    if (changedId == HDR_ACCOUNT) {
        VerifyAccountField(HDR_ACCOUNT);
        if (m_account.GetState() == INT_STATE_VALUE)
            SetLong(2290, m_account.GetValue());
        else
            L(2290).SetState(INT_STATE_EMPTY);
        // An edit of the header account continues as an edit of 2290, so the block below serves
        // both entry points.
        changedId = 2290;
    }
    if (changedId == 2290) {
        VerifyAccountField(2290);
        // Copied back after the check, so that the header shows 2290 as it then stands. The header
        // balances are updated after this because they belong to the new account.
        if (L(2290).GetState() == INT_STATE_VALUE)
            m_account.SetValue(L(2290).GetValue());
        else
            m_account.SetEmpty();
        UpdateHeaderBalances();
        VerifyAccountField(HDR_ACCOUNT);
    }
    if (group != 0 || changedId != 0) {
        if (changedId == 2280 || changedId == 2290)
            VerifyAccountField(changedId);
        // The factor must be renewed before 2150 is computed below.
        if (changedId == 2140)
            UpdateYearFactor();
    } else {
        VerifyAccounts(0);
    }
    // The pension provisions.
    SetCut(2150, D(2120) * D(2130) / 100.0 * m_yieldYearFactor, true);
    Set(2160, N(2150));
    SetCut(2180, D(2160) * D(2170) / 100.0);
    // Foreign capital insurance.
    SetCut(2305, D(2303) * D(2304) / 100.0 + D(2190) + D(2302));
    SetCut(2210, D(2305) * D(2306) / 100.0, true);
    // 2220 takes over the computed 2210 only when one of its inputs was edited, so a typed amount
    // stays through other recalculations. 2299 follows 2298 in the same way.
    if (changedId == 2190 || changedId == 2302 || changedId == 2303 || changedId == 2304)
        Set(2220, N(2210));
    SetCut(2240, D(2220) * D(2230) / 100.0);
    // Foreign pension insurance.
    SetCut(2298, D(2296) * D(2297) / 100.0, true);
    if (changedId == 2296)
        Set(2299, N(2298));
    SetCut(2301, D(2299) * D(2300) / 100.0);
    Set(2245, Sum({2240, 2301}));
    Set(2270, Sum({2180, 2245, 2250, -2260}));
    Set(2295, N(2270));
    // Handed over only while this schedule is the one that carries the closing's yield tax:
    // beside a 2010-rules schedule the tax computation takes that schedule's instead.
    if (SelectYieldTaxSchedule(m_pCollection).yieldTaxSchedule)
        PassYieldTaxToTaxComputation(true);
}

void CBlk121::PassYieldTaxToTaxComputation(bool recalc)
{
    DeliverYieldTax(2295, recalc);
}

int CBlk121::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    AddTransaction(count, out, 2290, 2280, 2295);
    return count;
}

void CBlk121::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    const int form = CompanyFormCode();
    count = 2;
    if (form == 3)
        codes = {"1.3", "1.4"};
    else if (form == 2)
        codes = {"1.7", "1.8"};
    else
        codes = {"1.6", "1.7"};
    // The two amounts stand in the order of the two codes, and count must match both lists. The
    // company form changes the codes but not the amounts.
    amounts = {Sum({2150, 2299}), CNum0(N(2220))};
}

void CBlk121::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk121::ClearAll()
{
    CBlkData2::ClearAll();
    Clear({2110, 2120, 2130, 2140, 2150, 2160, 2170, 2180, 2190, 2297, 2210, 2220, 2230, 2300, 2306, 2240, 2245,
           2250, 2260, 2270, 2280, 2290, 2295});
}
