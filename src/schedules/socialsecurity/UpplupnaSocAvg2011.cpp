/*
 * Computes the two-page schedule for a fiscal year that equals the calendar year, type 124. Page 1
 * settles the year's premiums against the preliminary payments, and page 2 adds premiums on
 * accrued wages and carries the pension difference of page 1 into the declaration item 3750. Rates
 * are loaded once for page 1 and copied to page 2. Two separate questions, 1005 for the settlement
 * and 3005 for the accrued wages, decide which rows are shown, and 1010 decides whether rates
 * follow the constants table.
 */
#include "schedules/socialsecurity/UpplupnaSocAvg.h"

#include "data/BokfData.h"
#include "schedules/socialsecurity/SocialSecurityStrings.h"
#include "values/StrUtil.h"

// Rows correspond by position to kAnnualPage and kPremiumRowKinds, and LoadYearRates copies rates
// between the pages by index, so a moved row would receive another premium's rate. The third id is
// the premium. The last three rows continue in a different id range.
const PremiumPage kCalendarYearPage2 = {
    {3000, 3230, 3450, 0},    {3010, 3240, 3460, 0},    {3020, 3250, 3470, 0}, {3030, 3260, 3480, 0},
    {3040, 3270, 3490, 0},    {3050, 3280, 3500, 0},    {3060, 3290, 3510, 0}, {3070, 3300, 3520, 0},
    {3080, 3310, 3530, 0},    {3090, 3320, 3540, 0},    {3100, 3330, 3550, 0}, {3110, 3340, 3560, 0},
    {3130, 3350, 3570, 3120}, {3140, 3360, 3580, 0},    {3150, 3370, 3590, 0}, {3160, 3380, 3600, 0},
    {3170, 3390, 3610, 0},    {3180, 3400, 3620, 0},    {3190, 3410, 3630, 0}, {3420, 3640, 3670, 3200},
    {3430, 3650, 3680, 3210}, {3440, 3660, 3690, 3220},
};

namespace {

const PageHeaderIds kPage2Header = {3850, 3860, 3870, 3880, 3890, 3900, 3940, 3920, 3950, 3910, 3930};

const PremiumPage* const kPages[] = {&kAnnualPage, &kCalendarYearPage2};

std::map<int, int> PremiumTargets()
{
    // Premiums of page 2 report the rows 1930 and 1960 of page 1 as well, so an edit there is
    // announced in the same way on both pages. Premiums not listed, such as 3460, have no target.
    std::map<int, int> targets;
    for (int id : {1460, 1480, 1590, 1600, 1610, 1620, 1630, 1640, 3450, 3470, 3580, 3590, 3600, 3610, 3620, 3630})
        targets[id] = 1930;
    for (int id : {1550, 1570, 3540, 3560})
        targets[id] = 1960;
    return targets;
}


} // namespace

CBlkUpplupnaSocAvg_2011::CBlkUpplupnaSocAvg_2011()
    : CBlkSocialFeeBase(124, {1790, 1800, 1810, 1820, 1830, 1840, 1850, 1860, 3730, 3780, 3740, 3790}, 1860, 3770, 3771)
{
    const std::map<int, int> targets = PremiumTargets();
    for (const PremiumPage* page : kPages)
        AddPremiumPage(*page, targets);

    // Page 1: the annual settlement.
    AddText(1920, 200);
    for (int id : {1870, 1880, 1890, 1900})
        AddAmount(id);
    AddYesNo(1005);
    AddYesNo(1010);
    for (int id : {1000, 1720, 1740, 1760})
        AddText(id, 50);
    for (int id : {1730, 1750, 1770, 1780, 1930, 1940, 1950, 1960})
        AddAmount(id);
    for (int id : {1790, 1800, 1810, 1820, 1830, 1840, 1850, 1860})
        AddAccount(id);
    for (int id = 1911; id <= 1919; ++id)
        AddText(id, 200);

    // Page 2: accrued wages, totals and the declaration item.
    AddYesNo(3005);
    for (int id : {3700, 3970, 3720, 3800, 3810, 3820, 3830, 3840, 3750, 3960, 3770, 3771})
        AddAmount(id);
    for (int id : {3730, 3780, 3740, 3790})
        AddAccount(id);
    for (int id = 4001; id <= 4011; ++id)
        AddText(id, 200);
    AddPageHeader(kPage2Header);

    // The accounts of page 2 are preset to the same numbers as their sources on page 1, for
    // example 2951 in both 1830 and 3780.
    if (IsMadeNew()) {
        SetYesNo(1010, true);
        PresetAccountFields({{1790, 7571}, {1830, 2951}, {1800, 7572}, {1840, 2959}, {1810, 1689}, {1850, 7571},
                             {1820, 1688}, {1860, 7572}, {3730, 7571}, {3780, 2951}, {3740, 7572}, {3790, 2959}});
    } else {
        SetYesNo(1010, false);
    }
}

std::vector<int> CBlkUpplupnaSocAvg_2011::LockedFieldIds()
{
    // The two base amounts come first, then 17 table-fed rates from each page, which makes 36.
    // Rows with their own rate are left out and stay open for entry.
    std::vector<int> ids = {1870, 1880};
    for (const PremiumPage* page : kPages)
        for (int i = 0; i < kPremiumRows; ++i)
            if (kPremiumRowKinds[i].constant != kOwnRate)
                ids.push_back((*page)[i].rate);
    return ids;
}

// ---- texts and rates that follow the fiscal year ------------------------------------------------

void CBlkUpplupnaSocAvg_2011::LoadYearRates()
{
    // Nothing in a locked closing may move, so the caption, the rates and the calculated amounts
    // are left as they stand.
    if (IsClosingLocked())
        return;
    const int year = GetBokfData().m_FiscalYearEnd.GetYear();
    Text(1920) = YearCaption(year);
    if (IsYes(1010)) {
        LoadBaseAmounts(year, 1870, 1890, 1880, 1900);
        LoadTableRates(kAnnualPage, year);
        // Both pages concern the same year, so the rates are copied rather than looked up again.
        // Own rates are skipped because each page keeps its own.
        for (int i = 0; i < kPremiumRows; ++i)
            if (kPremiumRowKinds[i].constant != kOwnRate)
                Rate(kCalendarYearPage2[i].rate) = Rate(kAnnualPage[i].rate);
    }
    Calculate(0, 0);
}

void CBlkUpplupnaSocAvg_2011::UpdatePeriodCaptions()
{
    const int year = GetBokfData().m_FiscalYearStart.GetYear();
    const CString period = PeriodText(CPDate(year, 1, 1), CPDate(year, 12, 31));
    for (int id : {1000, 1720, 1740, 1760})
        Text(id) = period;
    LoadYearRates();
}

void CBlkUpplupnaSocAvg_2011::CarryPriorDeclarationItem()
{
    CarryDeclarationItemFrom(116, Amount(3960));
}

void CBlkUpplupnaSocAvg_2011::UpdatePageHeaders()
{
    FillPageHeader(kPage2Header, 1);
}

// ---- editing --------------------------------------------------------------------------------------

bool CBlkUpplupnaSocAvg_2011::SetFieldText(int id, const char* text, int notify)
{
    const bool result = CBlkSocialFeeBase::SetFieldText(id, text, notify);
    if (notify) {
        if (RefreshesPageHeader(id))
            UpdatePageHeaders();
        // Only these four accounts have a copy on page 2; the receivable accounts 1810, 1820, 1850
        // and 1860 appear on page 1 alone.
        if (id == 1790 || id == 1800 || id == 1830 || id == 1840)
            CopyAccountFields();
    }
    return result;
}

void CBlkUpplupnaSocAvg_2011::CopyAccountFields()
{
    static const std::pair<int, int> kCopies[] = {{3730, 1790}, {3740, 1800}, {3780, 1830}, {3790, 1840}};
    for (const auto& [copy, source] : kCopies)
        AssignLongValue(Account(copy), Account(source));
}

void CBlkUpplupnaSocAvg_2011::LockTableRates()
{
    const bool locked = IsYes(1010);
    for (int id : LockedFieldIds())
        SetLocked(id, locked);
}

void CBlkUpplupnaSocAvg_2011::UpdateAnnualRowLabels()
{
    const bool paid = IsYes(1005);
    // Each entry gives the caption for yes and then the one for no. A 0 marks a row without a
    // caption of its own when insurance and pension are not shown apart.
    SetCaptions(paid, {
                          {1911, IDS_SOC_PRELIM_PREMIUMS, IDS_SOC_PRELIM_INSURANCE},
                          {1912, 0, IDS_SOC_PRELIM_PENSION},
                          {1913, 0, IDS_SOC_NOTE_1},
                          {1914, IDS_SOC_DEBT, IDS_SOC_DEBT_INSURANCE},
                          {1915, IDS_SOC_DEBT_PENSION, IDS_SOC_DEBT_PENSION},
                          {1916, 0, IDS_SOC_NOTE_2},
                          {1917, IDS_SOC_CLAIM, IDS_SOC_CLAIM_INSURANCE},
                          {1918, IDS_SOC_CLAIM_PENSION, IDS_SOC_CLAIM_PENSION},
                          {1919, 0, IDS_SOC_NOTE_2},
                      });
    // Answering yes discards the preliminary pension payment in 1770. Changing back to no restores
    // the period text but not the amount.
    if (paid) {
        Text(1760).Clear();
        Amount(1770).SetEmpty();
    } else {
        Text(1760) = Text(1000);
    }
    for (int id : {1770, 1800, 1840, 1820, 1860})
        SetLocked(id, paid);
}

void CBlkUpplupnaSocAvg_2011::UpdateAccruedRowLabels()
{
    // These two captions are the same whatever the answer to 3005 is.
    Text(4004) = LoadResString(IDS_SOC_ACCRUED_PENSION_DEBT);
    Text(4008) = LoadResString(IDS_SOC_PAYROLL_TAX_NOTE);
    SetCaptions(IsYes(3005), {
                                 {4001, 0, IDS_SOC_ACCRUED_INSURANCE_SUM},
                                 {4002, 0, IDS_SOC_ACCRUED_PENSION_SUM},
                                 {4003, IDS_SOC_DEBT, IDS_SOC_DEBT_INSURANCE},
                                 {4005, 0, IDS_SOC_TOTAL_INSURANCE},
                                 {4006, 0, IDS_SOC_TOTAL_PENSION},
                                 {4007, 0, IDS_SOC_NOTE_3},
                                 {4009, 0, IDS_SOC_FOOTNOTE_1},
                                 {4010, 0, IDS_SOC_FOOTNOTE_2},
                                 {4011, 0, IDS_SOC_FOOTNOTE_3},
                             });
}

// ---- calculation ------------------------------------------------------------------------------------

void CBlkUpplupnaSocAvg_2011::Calculate(int target, int changedId)
{
    if (changedId == 1000)
        for (int id : {1720, 1740, 1760})
            Text(id) = Text(1000);
    BeginCalculation(target, changedId, 1010);

    // Page 1: the annual settlement.
    CNum0 insuranceDiff;
    // The id list runs from the preliminary rows to insurance debt, insurance receivable, pension
    // debt and pension receivable, which is why 1950 comes before 1940. The return value is the
    // pension difference, and the insurance difference comes back through the last argument.
    const CNum0 carriedPension =
        SettleAnnualPage(kAnnualPage, IsYes(1005), {1730, 1750, 1770, 1780, 1930, 1950, 1940, 1960}, insuranceDiff);
    // The insurance difference joins the total debt only with the settlement it belongs to, as
    // the pension difference does; otherwise 3840 would exceed 3700 + 1780.
    const CNum0 carriedInsurance = Amount(1780) != CNum0() ? insuranceDiff : CNum0();

    // Page 2: accrued wages.
    const bool accruedPaid = IsYes(3005);
    SumAccruedPage(kCalendarYearPage2, accruedPaid, 3970, 3720);
    // With 100 in 3970, 40 in 3720, a carried insurance difference of 10 and a pension difference
    // of -5, 3700 is 140, 3820 is 110, 3830 is 35 and 3840 is 145. The declaration item 3750 is
    // also 35.
    Amount(3700) = SumOf({&Amount(3970), &Amount(3720)});
    Amount(3800) = Amount(3970);
    Amount(3810) = Amount(3720);
    Amount(3820) = SumOf({&Amount(3970), &carriedInsurance});
    Amount(3830) = SumOf({&Amount(3810), &carriedPension});
    Amount(3840) = SumOf({&Amount(3820), &Amount(3830)});
    Amount(3750) = SumOf({&Amount(3810), &carriedPension});

    SplitDeclarationChange(3750, 3960, 3770, 3771);
    // The split rows are emptied last because the totals above are built from them. The ledger
    // comparison still works afterwards, since it reads the copies in 3800 and 3810.
    if (accruedPaid)
        for (int id : {3970, 3720, 3820, 3830})
            Amount(id).SetEmpty();
}

int CBlkUpplupnaSocAvg_2011::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    CompareAccountPair(count, out, SumOf({&Amount(1930), &Amount(3800)}), 1830, 1790);
    CompareAccountPair(count, out, SumOf({&Amount(1940), &Amount(3810)}), 1840, 1800);
    CompareAccountPair(count, out, Negated(Amount(1950)), 1810, 1850);
    CompareAccountPair(count, out, Negated(Amount(1960)), 1820, 1860);
    return count;
}

void CBlkUpplupnaSocAvg_2011::ClearAll()
{
    // Status none and the footer stamped, as for every schedule of a new year.
    CBlkData2::ClearAll();
    // This has to come before the amounts are cleared, because 3750 is not among those kept.
    Amount(3960) = Amount(3750);
    SetYesNo(1005, false);
    SetYesNo(3005, false);
    for (const PremiumPage* page : kPages)
        ClearOwnRows(*page);
    // The base amounts are kept because they are reloaded only when 1010 is yes and the closing is
    // not locked.
    ClearAmountsExcept({1870, 1880, 1890, 1900, 3960});
    for (int id : {1000, 1720, 1740, 1760})
        Text(id).Clear();
    ClearPageHeader(kPage2Header);
    // Runs after the questions are set to no and the texts are cleared, so the captions, rates and
    // totals are rebuilt from the new state.
    UpdatePeriodCaptions();
}
