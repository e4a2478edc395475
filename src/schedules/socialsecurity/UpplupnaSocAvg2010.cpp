/*
 * Computes the accrued social-fee schedule of the 2010 rules in two forms from one class: type 116
 * with one settlement page, and type 118 with a second one for the year of the closing date. A
 * change of year runs through the period captions to the rates and ends in a recalculation, while
 * an edit is stored first and then spread to page headers and copied accounts. The calculation
 * settles the wage pages, works out the standard premiums and joins their pension parts in 2210.
 * Fields of the second settlement are registered for type 118 alone, so m_secondYear must be
 * tested before they are touched.
 */
#include "schedules/socialsecurity/UpplupnaSocAvgOlder.h"

#include "data/BokfData.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/ScheduleHost.h"

// Rows are matched by position with the two id tables below, so the three arrays must keep the
// same order. The flag marks the pension rows, whose constants 17, 18 and 19 also feed the
// standard computation. The last three rows take no rate from the constants table.
const PremiumRowKind kRowKinds2010[kRows2010] = {
    {false, 20}, {false, 21}, {false, 22}, {false, 27}, {true, 17},  {true, 18},       {true, 19},       {false, 29},
    {false, 30}, {false, 31}, {false, 32}, {false, 33}, {false, 34}, {false, kOwnRate}, {false, kOwnRate},
    {false, kOwnRate},
};

// The third id of a row is its premium. The last three rows shift the pattern, with premiums 1317
// to 1319, and they alone fill the fourth id.
const PremiumRowIds kSettlement2010[kRows2010] = {
    {1001, 1101, 1201, 0},    {1002, 1102, 1202, 0},    {1003, 1103, 1203, 0},    {1004, 1104, 1204, 0},
    {1005, 1105, 1205, 0},    {1006, 1106, 1206, 0},    {1007, 1107, 1207, 0},    {1011, 1111, 1211, 0},
    {1012, 1112, 1212, 0},    {1013, 1113, 1213, 0},    {1014, 1114, 1214, 0},    {1015, 1115, 1215, 0},
    {1016, 1116, 1216, 0},    {1117, 1217, 1317, 1017}, {1118, 1218, 1318, 1018}, {1119, 1219, 1319, 1019},
};

// Each id is the one in kSettlement2010 plus 2000, for example 1117 and 3117, while 0 stays 0.
// TableRateIds and PremiumTargets add the offset instead of reading this table, so a row changed
// in one table must change in the other. The ids interleave with those of the standard
// computation: 3010 lies between 3007 and 3011 but belongs to both forms.
const PremiumRowIds kSecondSettlement2010[kRows2010] = {
    {3001, 3101, 3201, 0},    {3002, 3102, 3202, 0},    {3003, 3103, 3203, 0},    {3004, 3104, 3204, 0},
    {3005, 3105, 3205, 0},    {3006, 3106, 3206, 0},    {3007, 3107, 3207, 0},    {3011, 3111, 3211, 0},
    {3012, 3112, 3212, 0},    {3013, 3113, 3213, 0},    {3014, 3114, 3214, 0},    {3015, 3115, 3215, 0},
    {3016, 3116, 3216, 0},    {3117, 3217, 3317, 3017}, {3118, 3218, 3318, 3018}, {3119, 3219, 3319, 3019},
};

namespace {

const PageHeaderIds kSecondPageHeader = {5000, 5010, 5020, 5030, 5040, 5050, 5090, 5070, 5100, 5080, 5060};
const PageHeaderIds kThirdPageHeader = {5500, 5510, 5520, 5530, 5540, 5550, 5590, 5570, 5600, 5580, 5560};

// The id of a settlement field on the second settlement page.
constexpr int kSecond = 2000;

// The standard computation: rates from the table and the constants they come from.
struct StandardRate
{
    int rate;
    int constant;
    int second; // added to constant, 0 none
};
// Field 3070 is the one rate built from two constants, 21 plus 20. The rates 2130, 3130, 2140 and
// 3140 are absent because no constant feeds them.
constexpr StandardRate kStandardRates[] = {{2070, 22, 0}, {3070, 21, 20}, {2080, 17, 0}, {2090, 18, 0}, {1406, 19, 0}};

std::vector<int> AccountFieldsOf(bool secondYear)
{
    std::vector<int> ids = {1501, 1502, 1503, 1504, 1601, 1602, 1603, 1604};
    if (secondYear)
        for (int id : {1501, 1502, 1503, 1504, 1601, 1602, 1603, 1604})
            ids.push_back(id + kSecond);
    for (int id : {2180, 3180, 2190, 3190})
        ids.push_back(id);
    return ids;
}

// Premiums of the workers' and the pension rows report a change of the debt row they feed.
std::map<int, int> PremiumTargets(int offset)
{
    std::map<int, int> targets;
    // Premiums 1202, 1204, 1206 and 1317 to 1319 get no target. With the offset 2000, premium 3205
    // points to 3704.
    for (int id : {1201, 1203, 1211, 1212, 1213, 1214, 1215, 1216})
        targets[id + offset] = 1701 + offset;
    for (int id : {1205, 1207})
        targets[id + offset] = 1704 + offset;
    return targets;
}

} // namespace

// The account list is built from the parameter and not from m_secondYear, because the base class
// is constructed before that member has a value.
CBlkSocialFee2010Base::CBlkSocialFee2010Base(bool secondYear)
    : CBlkSocialFeeBase(secondYear ? 118 : 116, AccountFieldsOf(secondYear), 1604, 2210, 2210),
      m_secondYear(secondYear)
{
    for (int offset : {0, kSecond}) {
        if (offset == kSecond && !secondYear)
            break;
        AddPremiumPage(offset ? PremiumRows(kSecondSettlement2010) : PremiumRows(kSettlement2010),
                       PremiumTargets(offset));
        for (int id : {1630, 1400, 1420, 1440})
            AddText(id + offset);
        for (int id : {1410, 1430, 1450, 1460, 1701, 1702, 1703, 1704})
            AddAmount(id + offset);
        for (int id : {1501, 1502, 1503, 1504, 1601, 1602, 1603, 1604})
            AddAccount(id + offset);
    }
    AddYesNo(1640);

    // The standard computation.
    for (int id : {2010, 2020, 2030, 2040, 3010, 3020, 3030, 3040, 2050, 3050, 4070, 3080, 3090, 3100, 4130, 4140,
                   2150, 3150, 4150, 2160, 2170, 4180, 4190, 2210, 2220})
        AddAmount(id);
    for (int id : {2070, 3070, 2080, 2090, 1406, 2130, 3130, 2140, 3140})
        AddRate(id);
    for (int id : {2180, 3180, 2190, 3190})
        AddAccount(id);

    AddPageHeader(kSecondPageHeader);
    if (secondYear)
        AddPageHeader(kThirdPageHeader);
    // Last year's declaration item, kept through the save of a new closing for the 2011 forms.
    AddAmount(9000);

    // A new closing starts with table rates switched on. The presets give each copied account the
    // number of its source, for example 7571 in both 1501 and 2180, so the pages agree before the
    // first edit.
    if (IsMadeNew()) {
        SetYesNo(1640, true);
        PresetAccountFields({{1501, 7571}, {1601, 2951}, {1502, 7572}, {1602, 2959}, {1503, 1689}, {1603, 7571},
                             {1504, 1688}, {1604, 7572}, {2180, 7571}, {3180, 2951}, {2190, 7572}, {3190, 2959}});
        if (secondYear)
            PresetAccountFields({{3501, 7571}, {3601, 2951}, {3502, 7572}, {3602, 2959}, {3503, 1689},
                                 {3603, 7571}, {3504, 1688}, {3604, 7572}});
    } else {
        SetYesNo(1640, false);
    }
}

// Gives 13 settlement rates and 5 standard rates, 18 in all, or 31 when the second settlement adds
// its 13.
std::vector<int> CBlkSocialFee2010Base::TableRateIds() const
{
    std::vector<int> ids;
    for (int offset : {0, kSecond}) {
        if (offset == kSecond && !m_secondYear)
            break;
        for (int i = 0; i < kRows2010; ++i)
            if (kRowKinds2010[i].constant != kOwnRate)
                ids.push_back(kSettlement2010[i].rate + offset);
    }
    for (const StandardRate& r : kStandardRates)
        ids.push_back(r.rate);
    return ids;
}

// ---- texts and rates that follow the fiscal year ------------------------------------------------

void CBlkSocialFee2010Base::LoadYearRates()
{
    // A locked closing keeps its rates and is not recalculated either, since this return also
    // skips the Calculate call at the end.
    if (IsClosingLocked())
        return;
    // With 1640 at no, the rates stay as they are, but the recalculation below still runs.
    if (IsYes(1640)) {
        const CBokfData& data = GetBokfData();
        const int startYear = data.m_FiscalYearStart.GetYear();
        // The broken year takes the part after the first calendar year at the closing date's year.
        const int laterYear = m_secondYear ? data.m_PeriodEnd.GetYear() : startYear;
        LoadTableRates(kSettlement2010, startYear, kRowKinds2010);
        if (m_secondYear)
            LoadTableRates(kSecondSettlement2010, laterYear, kRowKinds2010);
        CConstantHandler& table = GetConstantTable();
        for (const StandardRate& r : kStandardRates) {
            double value = table.GetConstant(r.constant, laterYear);
            if (r.second)
                value += table.GetConstant(r.second, laterYear);
            // The table holds fractions and the field shows percent, so a constant of 0.25 becomes
            // 25.
            Rate(r.rate).AssignDouble(value * 100.0);
        }
    }
    Calculate(0, 0);
}

void CBlkSocialFee2010Base::UpdatePeriodCaptions()
{
    const CBokfData& data = GetBokfData();
    const int year = data.m_FiscalYearStart.GetYear();
    Text(1630) = PeriodText(CPDate(year, 1, 1), CPDate(year, 12, 31));
    for (int id : {1400, 1420, 1440})
        Text(id) = Text(1630);
    if (m_secondYear) {
        // For a fiscal year from 1 May 2010 with the closing date 30 April 2011, 1630 covers the
        // whole of 2010 and 3630 covers 1 January to 30 April 2011.
        Text(3630) = PeriodText(CPDate(data.m_PeriodEnd.GetYear(), 1, 1), data.m_PeriodEnd);
        for (int id : {3400, 3420, 3440})
            Text(id) = Text(3630);
    }
    LoadYearRates();
}

void CBlkSocialFee2010Base::UpdatePageHeaders()
{
    FillPageHeader(kSecondPageHeader, 1);
    if (m_secondYear)
        FillPageHeader(kThirdPageHeader, 2);
}

void CBlkSocialFee2010Base::LockTableRates()
{
    const bool locked = IsYes(1640);
    for (int id : TableRateIds())
        SetLocked(id, locked);
}

// ---- editing --------------------------------------------------------------------------------------

bool CBlkSocialFee2010Base::SetFieldText(int id, const char* text, int notify)
{
    // The text must be stored before the copying below, which reads the source accounts from their
    // fields.
    const bool result = CBlkSocialFeeBase::SetFieldText(id, text, notify);
    if (notify) {
        if (RefreshesPageHeader(id))
            UpdatePageHeaders();
        // The calendar-year form copies only the accounts its second page shows.
        const bool copied = m_secondYear ? (id >= 1501 && id <= 1504) || (id >= 1601 && id <= 1604)
                                         : id == 1501 || id == 1502 || id == 1601 || id == 1602;
        if (copied)
            CopyAccountFields();
    }
    return result;
}

// Rewrites the whole set of copies whichever source changed. A number typed directly into a copy
// therefore lasts only until the next edit of a source account.
void CBlkSocialFee2010Base::CopyAccountFields()
{
    static const std::pair<int, int> kCopies[] = {{2180, 1501}, {3180, 1601}, {2190, 1502}, {3190, 1602}};
    for (const auto& [copy, source] : kCopies)
        AssignLongValue(Account(copy), Account(source));
    if (m_secondYear)
        for (int id : {1501, 1502, 1503, 1504, 1601, 1602, 1603, 1604})
            AssignLongValue(Account(id + kSecond), Account(id));
}

// ---- calculation ------------------------------------------------------------------------------------

void CBlkSocialFee2010Base::Calculate(int target, int changedId)
{
    for (int offset : {0, kSecond})
        if (changedId == 1630 + offset && (offset == 0 || m_secondYear))
            for (int id : {1400, 1420, 1440})
                Text(id + offset) = Text(1630 + offset);
    BeginCalculation(target, changedId, 1640);

    // Settle returns the pension part of the page's difference. It is kept apart from the
    // insurance part because only pension costs enter 2210.
    CNum0 pensionChange = Settle(kSettlement2010, 0);
    if (m_secondYear) {
        const CNum0 second = Settle(kSecondSettlement2010, kSecond);
        pensionChange = SumOf({&pensionChange, &second});
    }
    CalculateStandard();
    Amount(2210) = SumOf({&Amount(4190), &pensionChange});
    Amount(2220) = Amount(2210);
}

CNum0 CBlkSocialFee2010Base::Settle(PremiumRows page, int offset)
{
    CNum0 insuranceDiff;
    // The order is fixed by SettleAnnualPage and is not numeric: after the first four come
    // insurance debt, insurance receivable, pension debt and pension receivable, so 1703 stands
    // before 1702.
    const SettlementIds ids = {1410 + offset, 1430 + offset, 1450 + offset, 1460 + offset,
                               1701 + offset, 1703 + offset, 1702 + offset, 1704 + offset};
    return SettleAnnualPage(page, false, ids, insuranceDiff, kRowKinds2010);
}

void CBlkSocialFee2010Base::CalculateStandard()
{
    Amount(2050) = SumOf({&Amount(2010), &Amount(2020), &Amount(2030), &Amount(2040)});
    Amount(3050) = SumOf({&Amount(3010), &Amount(3020), &Amount(3030), &Amount(3040)});
    // These two bases split 2050 without overlap. With 100, 20, 50 and 10 in 2010 to 2040, upTo is
    // 150, above is 30 and 2050 is 180.
    const CNum0 upTo = SumOf({&Amount(2010), &Amount(2030)});
    const CNum0 above = SumOf({&Amount(2020), &Amount(2040)});

    CNum0 a1, t1, a2, t2, a3, t3;
    SetPremium(a1, Rate(2070), Amount(2050));
    SetPremium(t1, Rate(3070), Amount(3050));
    Amount(4070) = SumOf({&a1, &t1});
    SetPremium(Amount(3080), Rate(2080), upTo);
    SetPremium(Amount(3090), Rate(2090), above);
    SetPremium(Amount(3100), Rate(1406), upTo);
    SetPremium(a2, Rate(2130), Amount(2050));
    SetPremium(t2, Rate(3130), Amount(3050));
    Amount(4130) = SumOf({&a2, &t2});
    SetPremium(a3, Rate(2140), Amount(2050));
    SetPremium(t3, Rate(3140), Amount(3050));
    Amount(4140) = SumOf({&a3, &t3});

    // The same parts are added in two ways, so 2160 plus 2170 equals 4150. With 3080, 3090 and
    // 3100 at 7, 9 and 2, a1 to a3 at 10, 3 and 1, and t1 to t3 at 5, 2 and 1, 2150 is 32 and 3150
    // is 8, which gives 40; 2160 is 22 and 2170 is 18.
    Amount(2150) = SumOf({&Amount(3080), &Amount(3090), &a1, &Amount(3100), &a2, &a3});
    Amount(3150) = SumOf({&t1, &t2, &t3});
    Amount(4150) = SumOf({&Amount(2150), &Amount(3150)});
    Amount(2160) = SumOf({&Amount(4070), &Amount(4130), &Amount(4140)});
    Amount(2170) = SumOf({&Amount(3080), &Amount(3090), &Amount(3100)});
    Amount(4180) = Amount(2160);
    Amount(4190) = Amount(2170);
}

int CBlkSocialFee2010Base::CompareWithLedger(LedgerDifferences& out)
{
    // The second settlement's rows count only where the schedule has them.
    const CNum0 none;
    auto second = [&](int id) -> const CNum* { return m_secondYear ? &Amount(id + kSecond) : &none; };
    int count = 0;
    CompareAccountPair(count, out, SumOf({&Amount(1701), second(1701), &Amount(4180)}), 1601, 1501);
    CompareAccountPair(count, out, SumOf({&Amount(1702), second(1702), &Amount(4190)}), 1602, 1502);
    // Receivables are compared with the opposite sign of debts. With 30 in 1703 and 20 in 3703 the
    // expected value is -50, and in the one-page form it is -30.
    CompareAccountPair(count, out, Difference(Negated(Amount(1703)), *second(1703)), 1503, 1603);
    CompareAccountPair(count, out, Difference(Negated(Amount(1704)), *second(1704)), 1504, 1604);
    return count;
}

void CBlkSocialFee2010Base::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    host.AddScheduleBalanceDifferenceCheck(checks, this);
    const int account = AccountOf(1604);
    // No account check is added while the account field is 0.
    if (account != 0)
        host.AddAccountBalanceDifferenceCheck(checks, account, m_title, GetTypeIndex(), CNum2(Amount(2210)),
                                              m_scheduleNumber);
}

void CBlkSocialFee2010Base::ClearAll()
{
    // Status none and the footer stamped, as for every schedule of a new year.
    CBlkData2::ClearAll();
    // The closing item must be saved as last year's before the recalculation at the end writes a
    // new 2210.
    Amount(9000) = Amount(2210);
    ClearAmountsExcept({2050, 3050, 2210, 9000});
    for (auto& [id, text] : m_texts)
        text.Clear();
    // No constant refills these four rates, so last year's values would otherwise carry over into
    // the new year.
    for (int id : {2130, 3130, 2140, 3140})
        Rate(id).SetEmpty();
    ClearPageHeader(kSecondPageHeader);
    if (m_secondYear)
        ClearPageHeader(kThirdPageHeader);
    // Comes last because it refills the period texts just cleared, and then loads rates and
    // recalculates from the emptied amounts.
    UpdatePeriodCaptions();
}
