/*
 * Computes the three-page schedule for a broken fiscal year, type 125. Pages 1 and 2 settle one
 * calendar year each and share the question 1005, while page 3 sums premiums on accrued wages
 * under its own question 6082. Their debts and receivables meet in the totals 6000 to 6020, and
 * the pension parts in the declaration item 6060. Page 1 holds the account numbers that are copied
 * to the other pages, and a change of year refreshes captions, then rates, then the calculation.
 */
#include "schedules/socialsecurity/UpplupnaSocAvg.h"

#include "data/BokfData.h"
#include "schedules/socialsecurity/SocialSecurityStrings.h"
#include "values/StrUtil.h"

#include <algorithm>

// Position decides which premium a row is, in step with kAnnualPage and kPremiumRowKinds. The gaps
// in the ids are taken by other fields: 3510 is a settlement amount, 3570 to 3600 and 3710 to 3740
// are accounts, and 3770 is the period text. An id can therefore not be worked out from the one
// above it.
const PremiumPage kBrokenYearPage2 = {
    {3000, 3230, 3500, 0},    {3010, 3240, 3520, 0},    {3020, 3250, 3530, 0}, {3030, 3260, 3540, 0},
    {3040, 3270, 3550, 0},    {3050, 3280, 3560, 0},    {3060, 3290, 3610, 0}, {3070, 3300, 3620, 0},
    {3080, 3310, 3630, 0},    {3090, 3320, 3640, 0},    {3100, 3330, 3650, 0}, {3110, 3340, 3660, 0},
    {3130, 3350, 3670, 3120}, {3140, 3360, 3680, 0},    {3150, 3370, 3690, 0}, {3160, 3380, 3700, 0},
    {3170, 3390, 3750, 0},    {3180, 3400, 3760, 0},    {3190, 3420, 3780, 0}, {3440, 3790, 3820, 3200},
    {3460, 3800, 3830, 3210}, {3480, 3810, 3840, 3220},
};

// The same row order as page 2. The jumps from 6250 to 6270 and on to 6290 leave room for the
// accounts 6260 and 6280.
const PremiumPage kBrokenYearPage3 = {
    {6080, 6330, 6550, 0},    {6090, 6340, 6560, 0},    {6100, 6350, 6570, 0}, {6110, 6360, 6580, 0},
    {6120, 6370, 6590, 0},    {6130, 6380, 6600, 0},    {6140, 6390, 6610, 0}, {6150, 6400, 6620, 0},
    {6160, 6410, 6630, 0},    {6170, 6420, 6640, 0},    {6180, 6430, 6650, 0}, {6190, 6440, 6660, 0},
    {6210, 6450, 6670, 6200}, {6220, 6460, 6680, 0},    {6230, 6470, 6690, 0}, {6240, 6480, 6700, 0},
    {6250, 6490, 6710, 0},    {6270, 6500, 6720, 0},    {6290, 6510, 6730, 0}, {6520, 6740, 6770, 6300},
    {6530, 6750, 6780, 6310}, {6540, 6760, 6790, 6320},
};

namespace {

const PageHeaderIds kPage2Header = {3890, 3900, 3910, 3920, 3930, 3940, 3980, 3960, 3990, 3950, 3970};
const PageHeaderIds kPage3Header = {6850, 6860, 6870, 6880, 6890, 6900, 6940, 6920, 6950, 6910, 6930};

const PremiumPage* const kPages[] = {&kAnnualPage, &kBrokenYearPage2, &kBrokenYearPage3};

// A change of a premium reported with one of these targets leaves the account check out.
std::map<int, int> PremiumTargets()
{
    std::map<int, int> targets;
    for (int id : {1460, 1480, 1590, 1600, 1610, 1620, 1630, 1640, 3680, 3690, 3700, 3750, 3760, 3780, 6680, 6690,
                   6700, 6710, 6720, 6730})
        targets[id] = 1950;
    for (int id : {1550, 1570, 3640, 3660, 6640, 6660})
        targets[id] = 1980;
    // The first and third premium of pages 2 and 3 report the debt row of their own page. The
    // premiums in the two loops above report 1950 or 1980 of page 1, whichever page they stand on.
    for (int id : {3500, 3530})
        targets[id] = 3850;
    for (int id : {6550, 6570})
        targets[id] = 6830;
    return targets;
}


} // namespace

CBlkUpplupnaSocAvg_2011b::CBlkUpplupnaSocAvg_2011b()
    : CBlkSocialFeeBase(125,
                        {1790, 1800, 1810, 1820, 1830, 1840, 1850, 1860, 3570, 3580, 3590, 3600, 3710, 3720, 3730, 3740,
                         6040, 6260, 6050, 6280},
                        1860, 6070, 6071)
{
    const std::map<int, int> targets = PremiumTargets();
    for (const PremiumPage* page : kPages)
        AddPremiumPage(*page, targets);

    // Page 1: year captions, base amounts, the questions, the settlement.
    AddText(1868, 59);
    AddText(1869, 50);
    for (int id : {1870, 1880, 1890, 1900, 1910, 1920, 1930, 1940})
        AddAmount(id);
    AddYesNo(1005);
    AddYesNo(1010);
    for (int id : {1000, 1720, 1740, 1760})
        AddText(id, 50);
    for (int id : {1730, 1750, 1770, 1780, 1950, 1960, 1970, 1980})
        AddAmount(id);
    for (int id : {1790, 1800, 1810, 1820, 1830, 1840, 1850, 1860})
        AddAccount(id);
    for (int id : {1991, 1992, 1994, 1995, 1997, 1998})
        AddText(id, 200);

    // Page 2: the part of the next calendar year.
    for (int id : {3770, 3410, 3450, 3490})
        AddText(id, 50);
    for (int id : {3430, 3470, 3510, 4000, 3850, 3860, 3870, 3880})
        AddAmount(id);
    for (int id : {3570, 3580, 3590, 3600, 3710, 3720, 3730, 3740})
        AddAccount(id);
    for (int id : {4001, 4002, 4004, 4005, 4007, 4008})
        AddText(id, 200);
    AddPageHeader(kPage2Header);

    // Page 3: accrued wages, totals and the declaration item.
    AddYesNo(6082);
    for (int id : {6800, 6810, 6820, 6830, 6840, 6000, 6010, 6020, 6060, 6030, 6070, 6071})
        AddAmount(id);
    for (int id : {6040, 6260, 6050, 6280})
        AddAccount(id);
    for (int id : {7001, 7002, 7003, 7004, 7005, 7006})
        AddText(id, 200);
    AddPageHeader(kPage3Header);

    // Twelve of these accounts are copies on pages 2 and 3, preset to the number of their source
    // on page 1 in line with CopyAccountFields.
    if (IsMadeNew()) {
        SetYesNo(1010, true);
        PresetAccountFields({{1790, 7571}, {3570, 7571}, {1830, 2951}, {3710, 2951}, {1800, 7572}, {3580, 7572},
                             {1840, 2959}, {3720, 2959}, {1810, 1689}, {3590, 1689}, {1850, 7571}, {3730, 7571},
                             {1820, 1688}, {3600, 1688}, {1860, 7572}, {3740, 7572}, {6040, 7571}, {6260, 2951},
                             {6050, 7572}, {6280, 2959}});
    } else {
        SetYesNo(1010, false);
    }
}

std::vector<int> CBlkUpplupnaSocAvg_2011b::TableRateIds()
{
    // Together with OwnRateIds this covers each row exactly once: 17 table rates and 5 own rates
    // on each of three pages, 66 in all.
    std::vector<int> ids;
    for (const PremiumPage* page : kPages)
        for (int i = 0; i < kPremiumRows; ++i)
            if (kPremiumRowKinds[i].constant != kOwnRate)
                ids.push_back((*page)[i].rate);
    return ids;
}

std::vector<int> CBlkUpplupnaSocAvg_2011b::OwnRateIds()
{
    std::vector<int> ids;
    for (const PremiumPage* page : kPages)
        for (int i = 0; i < kPremiumRows; ++i)
            if (kPremiumRowKinds[i].constant == kOwnRate)
                ids.push_back((*page)[i].rate);
    return ids;
}

// ---- texts and rates that follow the fiscal year ------------------------------------------------

void CBlkUpplupnaSocAvg_2011b::LoadYearRates()
{
    if (IsClosingLocked())
        return;
    const CBokfData& data = GetBokfData();
    // For a fiscal year from 1 July 2011 with the closing date 30 June 2012, yearA is 2011 and
    // yearB is 2012. The second year follows the closing date and not the end of the fiscal year.
    const int yearA = data.m_FiscalYearStart.GetYear();
    const int yearB = data.m_PeriodEnd.GetYear();
    Text(1868) = YearCaption(yearA);
    Text(1869) = YearCaption(yearB);
    if (IsYes(1010)) {
        // Year A and year B lie side by side, ten ids apart. The same id can thus mean different
        // things in the two schedules: 1880 is the first base amount of year B here, but the
        // second base amount in type 124.
        LoadBaseAmounts(yearA, 1870, 1910, 1890, 1930);
        LoadBaseAmounts(yearB, 1880, 1920, 1900, 1940);
        LoadTableRates(kAnnualPage, yearA);
        LoadTableRates(kBrokenYearPage2, yearB);
        LoadTableRates(kBrokenYearPage3, yearB);
    }
    // Runs also when 1010 is no, so that entered rates are applied to the current wage sums.
    Calculate(0, 0);
}

void CBlkUpplupnaSocAvg_2011b::UpdatePeriodCaptions()
{
    const CBokfData& data = GetBokfData();
    const int yearA = data.m_FiscalYearStart.GetYear();
    const int yearB = data.m_PeriodEnd.GetYear();
    Text(1000) = PeriodText(CPDate(yearA, 1, 1), CPDate(yearA, 12, 31));
    for (int id : {1720, 1740, 1760})
        Text(id) = Text(1000);
    // This period ends at the closing date, so with 30 June 2012 it reads from 1 January to 30
    // June 2012, while 1000 covers the whole of the first year.
    Text(3770) = PeriodText(CPDate(yearB, 1, 1), data.m_PeriodEnd);
    for (int id : {3410, 3450, 3490})
        Text(id) = Text(3770);
    LoadYearRates();
}

void CBlkUpplupnaSocAvg_2011b::CarryPriorDeclarationItem()
{
    CarryDeclarationItemFrom(118, Amount(6030));
}

void CBlkUpplupnaSocAvg_2011b::UpdatePageHeaders()
{
    FillPageHeader(kPage2Header, 1);
    FillPageHeader(kPage3Header, 2);
}

// ---- editing --------------------------------------------------------------------------------------

bool CBlkUpplupnaSocAvg_2011b::SetFieldText(int id, const char* text, int notify)
{
    const bool result = CBlkSocialFeeBase::SetFieldText(id, text, notify);
    if (notify) {
        const bool header = RefreshesPageHeader(id);
        if (header)
            UpdatePageHeaders();
        // The range test matches the eight accounts of page 1, from 1790 to 1860 in steps of ten.
        // The copies are also renewed whenever the page headers are.
        if (header || (id >= 1790 && id <= 1860 && id % 10 == 0))
            CopyAccountFields();
    }
    return result;
}

void CBlkUpplupnaSocAvg_2011b::CopyAccountFields()
{
    // The first four pairs fill page 3, which has debt and cost accounts but no receivables, and
    // the other eight fill page 2. Since the full list is written each time, a number typed into a
    // copy is replaced at the next renewal.
    static const std::pair<int, int> kCopies[] = {{6260, 1830}, {6040, 1790}, {6280, 1840}, {6050, 1800},
                                                  {3710, 1830}, {3570, 1790}, {3720, 1840}, {3580, 1800},
                                                  {3730, 1850}, {3590, 1810}, {3740, 1860}, {3600, 1820}};
    for (const auto& [copy, source] : kCopies)
        AssignLongValue(Account(copy), Account(source));
}

void CBlkUpplupnaSocAvg_2011b::LockTableRates()
{
    const bool locked = IsYes(1010);
    for (const PremiumPage* page : kPages)
        LockPageRates(*page, locked);
}

void CBlkUpplupnaSocAvg_2011b::UpdateAnnualRowLabels()
{
    const bool paid = IsYes(1005);
    // The caption ids of page 2 are those of page 1 plus 2010, so 1991 becomes 4001 and 1998
    // becomes 4008. A new caption must keep that distance on both pages.
    for (int offset : {0, 4001 - 1991})
        SetCaptions(paid, {
                              {1991 + offset, IDS_SOC_PRELIM_PREMIUMS, IDS_SOC_PRELIM_INSURANCE},
                              {1992 + offset, 0, IDS_SOC_PRELIM_PENSION},
                              {1994 + offset, IDS_SOC_DEBT, IDS_SOC_DEBT_INSURANCE},
                              {1995 + offset, IDS_SOC_DEBT_PENSION, IDS_SOC_DEBT_PENSION},
                              {1997 + offset, IDS_SOC_CLAIM, IDS_SOC_CLAIM_INSURANCE},
                              {1998 + offset, IDS_SOC_CLAIM_PENSION, IDS_SOC_CLAIM_PENSION},
                          });
    // Yes removes the preliminary pension payments of both pages, 1770 and 3510. Going back to no
    // brings back the period texts, but the amounts must be entered again.
    if (paid) {
        Text(1760).Clear();
        Text(3490).Clear();
        Amount(1770).SetEmpty();
        Amount(3510).SetEmpty();
    } else {
        Text(1760) = Text(1000);
        Text(3490) = Text(3770);
    }
    for (int id : {1770, 3510, 1800, 1840, 1820, 1860})
        SetLocked(id, paid);
}

void CBlkUpplupnaSocAvg_2011b::UpdateAccruedRowLabels()
{
    Text(7004) = LoadResString(IDS_SOC_ACCRUED_PENSION_DEBT);
    SetCaptions(IsYes(6082), {
                                 {7001, 0, IDS_SOC_ACCRUED_INSURANCE_SUM},
                                 {7002, 0, IDS_SOC_ACCRUED_PENSION_SUM},
                                 {7003, IDS_SOC_DEBT, IDS_SOC_DEBT_INSURANCE},
                                 {7005, 0, IDS_SOC_TOTAL_INSURANCE},
                                 {7006, 0, IDS_SOC_TOTAL_PENSION},
                             });
}

// ---- calculation ------------------------------------------------------------------------------------

void CBlkUpplupnaSocAvg_2011b::Calculate(int target, int changedId)
{
    if (changedId == 1000)
        for (int id : {1720, 1740, 1760})
            Text(id) = Text(1000);
    if (changedId == 3770)
        for (int id : {3410, 3450, 3490})
            Text(id) = Text(3770);
    BeginCalculation(target, changedId, 1010);

    const bool paid = IsYes(1005);
    // The settlement needs a place for the insurance difference, but the totals here are built
    // from the debt and receivable rows of each page instead.
    CNum0 insuranceDiff;
    // Page 1: the annual settlement of year A; page 2: year B up to the closing date, governed
    // by the same question.
    const CNum0 c1 = SettleAnnualPage(kAnnualPage, paid, {1730, 1750, 1770, 1780, 1950, 1970, 1960, 1980}, insuranceDiff);
    const CNum0 c2 = SettleAnnualPage(kBrokenYearPage2, paid, {3430, 3470, 3510, 4000, 3850, 3870, 3860, 3880}, insuranceDiff);

    // Page 3: accrued wages, by its own question.
    const bool accruedPaid = IsYes(6082);
    SumAccruedPage(kBrokenYearPage3, accruedPaid, 6810, 6820);
    Amount(6800) = SumOf({&Amount(6810), &Amount(6820)});
    // These copies keep the accrued premiums available to the totals and to the ledger comparison
    // after 6810 and 6820 have been emptied.
    Amount(6830) = Amount(6810);
    Amount(6840) = Amount(6820);

    // Totals of the three pages.
    Amount(6000) = Difference(SumOf({&Amount(1950), &Amount(3850), &Amount(6830)}), SumOf({&Amount(1970), &Amount(3870)}));
    // Debts of the three pages less the receivables of the first two. With debts of 40, 10 and 20
    // and a receivable of 15 in 3880, 6010 is 55.
    Amount(6010) = Difference(SumOf({&Amount(1960), &Amount(3860), &Amount(6840)}), SumOf({&Amount(1980), &Amount(3880)}));
    Amount(6020) = SumOf({&Amount(6000), &Amount(6010)});

    // The declaration item and its change.
    Amount(6060) = SumOf({&Amount(6840), &c1, &c2});
    // Compares this year's item with last year's in 6030 and places the change in 6070 or 6071.
    SplitDeclarationChange(6060, 6030, 6070, 6071);
    // Emptying has to wait until 6020 is summed from 6000 and 6010. The total and the declaration
    // item remain, while the divided rows go blank.
    if (accruedPaid)
        for (int id : {6810, 6820, 6000, 6010})
            Amount(id).SetEmpty();
}

int CBlkUpplupnaSocAvg_2011b::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    CompareAccountPair(count, out, SumOf({&Amount(1950), &Amount(3850), &Amount(6830)}), 1830, 1790);
    CompareAccountPair(count, out, SumOf({&Amount(1960), &Amount(3860), &Amount(6840)}), 1840, 1800);
    // Receivables count as negative. With 10 in 1970 and 30 in 3870 the ledger should show -40.
    // Page 3 adds nothing here because accrued wages give only debts.
    CompareAccountPair(count, out, Difference(Negated(Amount(1970)), Amount(3870)), 1810, 1850);
    CompareAccountPair(count, out, Difference(Negated(Amount(1980)), Amount(3880)), 1820, 1860);
    return count;
}

void CBlkUpplupnaSocAvg_2011b::ClearAll()
{
    // Status none and the footer stamped, as for every schedule of a new year.
    CBlkData2::ClearAll();
    // Last year's item must be taken over while 6060 still holds it, as the clearing below does
    // not spare that field.
    Amount(6030) = Amount(6060);
    for (const PremiumPage* page : kPages)
        ClearOwnRows(*page);
    // The base amounts of both years stay because they are fetched again only when table rates are
    // in use and the closing is open.
    ClearAmountsExcept({1870, 1880, 1890, 1900, 1910, 1920, 1930, 1940, 6030});
    for (int id : {1000, 1720, 1740, 1760, 3410, 3450, 3490, 3770})
        Text(id).Clear();
    ClearPageHeader(kPage2Header);
    ClearPageHeader(kPage3Header);
    // Must follow the clearing, since it writes the two period texts anew and recalculates the
    // totals from the emptied pages.
    UpdatePeriodCaptions();
}
