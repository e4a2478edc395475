#include "schedules/socialsecurity/UpplupnaSocAvgOlder.h"

#include "data/BokfData.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleHost.h"

#include <iterator>

namespace {

// The premium and fee rows: wage sum, rate, premium and the constant of the rate (kOwnRate for
// the free rows, whose label the user types). The row above 7.5 income base amounts is the
// fourth.
struct FirstFormRow
{
    int wage;
    int rate;
    int premium;
    int constant;
    int label;
};
constexpr FirstFormRow kRows[] = {
    {1001, 1101, 1201, 20, 0},          {1002, 1102, 1202, 22, 0},          {1003, 1103, 1203, 17, 0},
    {1960, 1970, 1980, 18, 0},          {1004, 1104, 1204, 15, 0},          {1890, 1900, 1910, 27, 0},
    {1710, 1730, 1830, kOwnRate, 1750}, {1720, 1740, 1840, kOwnRate, 1760}, {1005, 1105, 1205, 29, 0},
    {1006, 1106, 1206, 30, 0},          {1007, 1107, 1207, 31, 0},          {1008, 1108, 1208, 32, 0},
    {1009, 1109, 1209, 33, 0},          {1010, 1110, 1210, 34, 0},          {1790, 1800, 1850, kOwnRate, 1770},
    {1810, 1820, 1860, kOwnRate, 1780},
};
constexpr int kUpperPensionRow = 3;
constexpr int kPensionRate = 1103;

// The accrued AFA fees: rates with their constants, taken for the year of the fiscal year's end.
constexpr std::pair<int, int> kAccruedRates[] = {{1405, 17}, {1406, 18}, {1505, 20}};

} // namespace

CBlkUpplupnaSocAvgFirstBase::CBlkUpplupnaSocAvgFirstBase(int typeIndex, bool upperPensionRow, int pensionConstant)
    : CBlkSocialFeeBase(typeIndex, {1870, 1880}, 0, 0, 0),
      m_upperPensionRow(upperPensionRow),
      m_pensionConstant(pensionConstant)
{
    // A change of an amount or a rate reports its own id; texts, accounts, the switch and the
    // results that nothing else feeds report 0.
    AddAccount(1870);
    AddAccount(1880);
    AddYesNo(1940);
    for (int id : {1920, 1930, 1950, 1350, 1360})
        AddText(id);
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        const FirstFormRow& row = kRows[i];
        if (i == kUpperPensionRow && !upperPensionRow)
            continue;
        AddAmount(row.wage, row.wage);
        AddRate(row.rate, row.rate);
        AddAmount(row.premium, row.premium);
        if (row.label)
            AddText(row.label);
    }
    for (int id : {1300, 1310, 1320, 1330, 1401, 1402, 1403, 1404, 1501, 1502, 1503, 1504, 1407, 1507, 1610})
        AddAmount(id, id);
    for (int id : {1340, 1600, 1620, 1700})
        AddAmount(id);
    for (int id : {1405, 1406, 1505, 1506})
        AddRate(id, id);

    SetYesNo(1940, IsMadeNew());
}

std::vector<int> CBlkUpplupnaSocAvgFirstBase::LockedRateIds() const
{
    std::vector<int> ids;
    for (int id : {1101, 1102, 1970, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1900, 1405, 1406, 1505, 1506})
        if (id != 1970 || m_upperPensionRow)
            ids.push_back(id);
    return ids;
}

// ---- framework operations ---------------------------------------------------------------------------

void CBlkUpplupnaSocAvgFirstBase::InitNew()
{
    CBlkData2::InitNew();
    UpdatePeriodCaptions();
}

CNum2 CBlkUpplupnaSocAvgFirstBase::GetTotal(int /*account*/)
{
    return CNum2(Amount(1700));
}

void CBlkUpplupnaSocAvgFirstBase::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

int CBlkUpplupnaSocAvgFirstBase::CompareWithLedger(LedgerDifferences& out)
{
    // Also a total of 0 is compared: the balance account should then be 0 too.
    CNum2 total;
    total.RoundToHundredths(Amount(1700));
    int count = 0;
    CopyRowRecords(count, out, AccountOf(1870), AccountOf(1880), total);
    return count;
}

// ---- texts and rates that follow the fiscal year ------------------------------------------------

void CBlkUpplupnaSocAvgFirstBase::UpdatePeriodCaptions()
{
    const CBokfData& data = GetBokfData();
    const CPDate yearStart(data.m_FiscalYearStart.GetYear(), 1, 1);
    const CPDate yearEnd(data.m_FiscalYearStart.GetYear(), 12, 31);
    const CPDate endYearStart(data.m_FiscalYearEnd.GetYear(), 1, 1);
    for (int id : {1920, 1350, 1360})
        Text(id) = PeriodText(yearStart, yearEnd);
    // The accrual names a period only when the fiscal year does not end with its start year.
    if (endYearStart == yearStart && yearEnd == data.m_FiscalYearEnd) {
        Text(1930).Clear();
        Text(1950).Clear();
    } else {
        Text(1930) = PeriodText(endYearStart, data.m_FiscalYearEnd);
        Text(1950) = Text(1930);
    }
    LoadYearRates();
}

void CBlkUpplupnaSocAvgFirstBase::LoadYearRates()
{
    if (IsClosingLocked())
        return;
    if (IsYes(1940)) {
        const CBokfData& data = GetBokfData();
        const int startYear = data.m_FiscalYearStart.GetYear();
        const int endYear = data.m_FiscalYearEnd.GetYear();
        CConstantHandler& table = GetConstantTable();
        for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
            const FirstFormRow& row = kRows[i];
            if (row.constant == kOwnRate || (i == kUpperPensionRow && !m_upperPensionRow))
                continue;
            const int constant = row.rate == kPensionRate ? m_pensionConstant : row.constant;
            Rate(row.rate).AssignDouble(table.GetConstant(constant, startYear) * 100.0);
        }
        for (const auto& [id, constant] : kAccruedRates)
            Rate(id).AssignDouble(table.GetConstant(constant, endYear) * 100.0);
        Rate(1506).SetEmpty();
    }
    Calculate(0, 0);
}

void CBlkUpplupnaSocAvgFirstBase::LockTableRates()
{
    const bool locked = IsYes(1940);
    for (int id : LockedRateIds())
        SetLocked(id, locked);
}

// ---- calculation ------------------------------------------------------------------------------------

void CBlkUpplupnaSocAvgFirstBase::Calculate(int target, int changedId)
{
    BeginCalculation(target, changedId, 1940);

    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
        if (i != kUpperPensionRow || m_upperPensionRow)
            SetPremium(Amount(kRows[i].premium), Rate(kRows[i].rate), Amount(kRows[i].wage));
    const CNum0 none;
    const CNum* upper = m_upperPensionRow ? &Amount(1980) : &none;
    Amount(1300) = SumOf({&Amount(1201), &Amount(1202), &Amount(1203), upper, &Amount(1204), &Amount(1830),
                          &Amount(1840), &Amount(1910)});
    Amount(1310) = SumOf({&Amount(1205), &Amount(1206), &Amount(1207), &Amount(1208), &Amount(1209), &Amount(1210),
                          &Amount(1850), &Amount(1860)});
    Amount(1320) = SumOf({&Amount(1300), &Amount(1310)});
    Amount(1340) = Difference(Amount(1320), Amount(1330));

    // Workers: the accrued wage and vacation-pay liabilities take the rate below 7.5 income base
    // amounts; the salaried staff's wage lines all take 1505.
    auto value = [this](int id) { return static_cast<double>(Amount(id).GetScaled()) / 1000000.0; };
    auto rate = [this](int id) { return static_cast<double>(Rate(id).GetScaled()) / 1000000.0; };
    Amount(1407).SetFromDouble((value(1403) + value(1401) + value(1404)) * rate(1405) / 100.0 +
                               rate(1406) * value(1402) / 100.0);
    Amount(1507).SetFromDouble((value(1502) + value(1501) + value(1503) + value(1504)) * rate(1505) / 100.0);
    Amount(1600) = SumOf({&Amount(1407), &Amount(1507)});
    Amount(1620) = Difference(Amount(1600), Amount(1610));
    Amount(1700) = SumOf({&Amount(1620), &Amount(1340)});
}

void CBlkUpplupnaSocAvgFirstBase::ClearAll()
{
    // Status none and the footer stamped, as for every schedule of a new year.
    CBlkData2::ClearAll();
    ClearAmountsExcept({});
    for (int id : {1730, 1740, 1800, 1820})
        Rate(id).SetEmpty();
    UpdatePeriodCaptions();
}
