// The inventory valuations 024 and 024GML.

#include "schedules/assets/Blk024.h"

#include "schedules/assets/AssetFields.h"
#include "schedules/assets/Blk023.h"
#include "schedules/assets/InventoryStrings.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

using namespace assetfields;

namespace {

// Adds up to 14 inventory rows, two added lines and two deducted lines into totals, then takes the
// lower of two rules as the value. A linked schedule gets its row in AcceptLink. RefreshFromLinked
// later finds that row through m_rowInfo, copies in the texts and amounts, and calls Calculate
// with the first id of a column to have it summed. Typed changes reach the same Calculate with
// their own field id. CInventoryValuation holds the fields and the row handling, while each form
// has its own Calculate, so the row arrays and m_rowInfo must keep the same row order.
constexpr int kBig = 99999999;
constexpr int kProjectType = 10;
// Row r of a column has the id column + r, so 1215 is row 5 of column 1210. The columns lie 100
// apart or more, which keeps 14 rows from running into the next one.
constexpr int kEditedColumns[4] = {1010, 1110, 1210, 1310};
constexpr int kAmountColumns[2] = {1210, 1310};

// A template because the deduction of 024 is a CBlkNum0E while the other amounts are CBlkNum2E.
template <class Field>
void Empty(Field& field)
{
    field.SetEmpty();
    field.OnValueChanged();
}

} // namespace

// ---- what the two share -----------------------------------------------------------------------

CInventoryValuation::CInventoryValuation(int typeIndex, int listType) : m_listType(listType)
{
    SetTypeIndex(typeIndex);
    basis.Init(this, 1000, 0, 0, 50);
    for (int r = 0; r < k024Rows; ++r) {
        const size_t i = static_cast<size_t>(r);
        description[i].Init(this, 1010 + r, 0, 0, 50);
        schedule[i].Init(this, 1110 + r, 0, 0, 20);
        acquisition[i].Init(this, 1210 + r, 0, 0, kBig);
        real[i].Init(this, 1310 + r, 0, 0, kBig);
    }
    subAcquisition.Init(this, 1410, 0, 0, kBig);
    subReal.Init(this, 1420, 0, 0, kBig);
    addText1.Init(this, 1430, 0, 0, 50);
    addAcquisition1.Init(this, 1440, 0, 0, kBig);
    addReal1.Init(this, 1450, 0, 0, kBig);
    addText2.Init(this, 1460, 0, 0, 50);
    addAcquisition2.Init(this, 1470, 0, 0, kBig);
    addReal2.Init(this, 1480, 0, 0, kBig);
    deductText1.Init(this, 1490, 0, 0, 50);
    deductAcquisition1.Init(this, 1500, 0, 0, kBig);
    deductReal1.Init(this, 1510, 0, 0, kBig);
    deductText2.Init(this, 1520, 0, 0, 50);
    deductAcquisition2.Init(this, 1530, 0, 0, kBig);
    deductReal2.Init(this, 1540, 0, 0, kBig);
    totalAcquisition.Init(this, 1550, 0, 0, kBig);
    totalReal.Init(this, 1560, 0, 0, kBig);
    percent.Init(this, 1590, 0, 0, kBig);
    alternativeRule.Init(this, 1610, 0, 0, kBig);
    value.Init(this, 1620, 0, 0, kBig);
    mainRule.Init(this, 10000, 0, 0, 0);
    alternativeBase.Init(this, 10001, 0, 0, 0);
    ruleName.Init(this, 10002, 0, 0, 50);
    lowerRule.Init(this, 10003, 0, 0, 0);
    // The rate starts at 3 percent, and ClearAll below does not list it among the fields it
    // empties.
    percent = CNum2(3.0);
    // One entry per row: the index found in m_rowInfo is used directly as the index into the row
    // arrays.
    m_rowInfo.SetSize(k024Rows, false);
}

// Moves the link entries along with the lines, so that a later refresh writes to the line its
// schedule now stands on.
void CInventoryValuation::OnRowTableChanged(int row, bool deleted)
{
    if (row >= 0 && row < m_rowInfo.GetCount())
        m_rowInfo.ShiftRows(row, deleted, 0);
}

// The last id is the final row of the last column: 1350 + 13 = 1363 with the lowest-value column
// of 024, 1310 + 13 = 1323 without it. The result points into this object and lives only as long
// as it does.
const BlkGridDescriptor* CInventoryValuation::GetGridDescriptor()
{
    if (m_listType == 36)
        m_grid[0] = {1010, 1363, 5, {1210, 0, 0}};
    else
        m_grid[0] = {1010, 1323, 4, {1210, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

// Only the form's own item list and projects take up a row; other types are accepted without one.
// For those two, a failed AddEntry refuses the link.
bool CInventoryValuation::AcceptLink(int type, int /*instance*/, int nodeId)
{
    if (type != m_listType && type != kProjectType)
        return true;
    return m_rowInfo.GetCount() == 0 || m_rowInfo.AddEntry(type, nodeId);
}

// Copies nothing when the schedule has no node or no row here. The ids passed on are the first of
// each column whatever the row, so the linked schedule answers by column and need not know where
// it stands.
void CInventoryValuation::RefreshRow(int type, int instance)
{
    const int nodeId = NodeIdOf(type, instance);
    if (nodeId < 0)
        return;
    const int row = m_rowInfo.Find(type, nodeId);
    if (row < 0 || row >= k024Rows)
        return;
    const size_t b = static_cast<size_t>(row);
    FetchLinkedText(type, instance, description[b], 1010);
    FetchLinkedText(type, instance, schedule[b], 1110);
    // List type 87 answers both amounts in one call, under the acquisition id.
    if (type == 87) {
        FetchLinkedAmountPair(type, instance, acquisition[b], real[b], 1210);
        real[b].OnValueChanged();
    } else {
        FetchLinkedAmount(type, instance, acquisition[b], 1210);
        // A project linked to 024GML gives only its acquisition value; the real value of that row
        // is left as it was.
        if (m_listType == 36) {
            FetchLinkedAmount(type, instance, real[b], 1310);
            real[b].OnValueChanged();
        }
    }
    acquisition[b].OnValueChanged();
}

void CInventoryValuation::ClearRow(size_t r)
{
    description[r].Clear();
    schedule[r].Clear();
    Empty(acquisition[r]);
    Empty(real[r]);
}

// The row is emptied first, so that the sums no longer hold its amounts. Both columns are
// recalculated because 024GML sums only the column it is called with.
void CInventoryValuation::OnChildRowReleased(int /*childType*/, int /*childInstance*/, int row)
{
    if (row < 0 || row >= k024Rows)
        return;
    ClearRow(static_cast<size_t>(row));
    Calculate(0, 1210 + row);
    Calculate(0, 1310 + row);
}

// The ledger is compared with the sum over the linked schedules for the account, not with this
// form's own value field.
int CInventoryValuation::CompareWithLedger(LedgerDifferences& out)
{
    const int account = GetAccount();
    return CheckAccountAgainstScheduleTotal(out, account, SumLinkedScheduleTotals(account));
}

CNum2 CInventoryValuation::GetTotal(int /*account*/)
{
    return value;
}

// The lowest values are not emptied in the row loop here; ClearOwnAmounts takes them along with
// the other amounts that only one form has.
void CInventoryValuation::ClearAll()
{
    CBlkData2::ClearAll();
    for (CBlkString* text : {&basis, &addText1, &addText2, &deductText1, &deductText2, &ruleName})
        text->Clear();
    for (size_t r = 0; r < k024Rows; ++r) {
        description[r].Clear();
        schedule[r].Clear();
        Empty(acquisition[r]);
        Empty(real[r]);
    }
    for (CBlkNum2E* amount : {&subAcquisition, &subReal, &addAcquisition1, &addReal1, &addAcquisition2, &addReal2,
                              &deductAcquisition1, &deductReal1, &deductAcquisition2, &deductReal2,
                              &totalAcquisition, &totalReal, &mainRule, &alternativeBase, &alternativeRule,
                              &lowerRule, &value})
        Empty(*amount);
    ClearOwnAmounts();
}

// For a subtotal of 100, additions of 20 and 5 and deductions of 10 and 3, the result is 112.
// Deductions are therefore entered as positive amounts.
CNum2 CInventoryValuation::LineTotal(const CNum& sub, const CNum& add1, const CNum& add2, const CNum& less1,
                                     const CNum& less2)
{
    return CNum2::MinusC(CNum2::MinusC(CNum2((sub + add1) + add2), less1), less2);
}

// ---- 024 ---------------------------------------------------------------------------------------

CBlk024::CBlk024() : CInventoryValuation(37, 36)
{
    for (int r = 0; r < k024Rows; ++r)
        lowest[static_cast<size_t>(r)].Init(this, 1350 + r, 0, 0, kBig);
    subLowest.Init(this, 1425, 0, 0, kBig);
    addLowest1.Init(this, 1452, 0, 0, kBig);
    addLowest2.Init(this, 1482, 0, 0, kBig);
    deductLowest1.Init(this, 1512, 0, 0, kBig);
    deductLowest2.Init(this, 1542, 0, 0, kBig);
    totalLowest.Init(this, 1562, 0, 0, kBig);
    deduction.Init(this, 1600, 0, 0, kBig);
}

// A list or project without a node skips the copying but still recalculates; one with a node but
// no row changes nothing.
void CBlk024::RefreshFromLinked(int type, int instance, int /*flag*/)
{
    if (type != kProjectType && type != 36)
        return;
    const int nodeId = NodeIdOf(type, instance);
    if (nodeId >= 0) {
        const int row = m_rowInfo.Find(type, nodeId);
        if (row < 0)
            return;
        RefreshRow(type, instance);
        if (row < k024Rows) {
            // Fetched here because RefreshRow is shared with 024GML, which has no lowest value.
            FetchLinkedAmount(type, instance, lowest[static_cast<size_t>(row)], 1350);
            lowest[static_cast<size_t>(row)].OnValueChanged();
        }
    }
    Calculate(0, 1210);
    Calculate(0, 1310);
}

// Rows are searched before the added and deducted lines. A real value in row 2 without an
// acquisition value gives 1212. The opposite case, an acquisition value alone, does not count as
// missing.
int CBlk024::FindMissingAcquisitionValue() const
{
    for (int r = 0; r < k024Rows; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (acquisition[i].IsEmpty() && !real[i].IsEmpty())
            return 1210 + r;
    }
    const std::pair<const CNum*, const CNum*> lines[] = {{&addAcquisition1, &addReal1},
                                                          {&addAcquisition2, &addReal2},
                                                          {&deductAcquisition1, &deductReal1},
                                                          {&deductAcquisition2, &deductReal2}};
    const int ids[] = {1440, 1470, 1500, 1530};
    for (size_t k = 0; k < 4; ++k)
        if (lines[k].first->IsEmpty() && !lines[k].second->IsEmpty())
            return ids[k];
    return -1;
}

// One missing acquisition value leaves the whole acquisition side empty, since a total without it
// would be too low and could wrongly win as the lower rule. The real and lowest-value sides are
// still calculated.
void CBlk024::Calculate(int group, int changedId)
{
    const bool complete = FindMissingAcquisitionValue() < 0;
    inventory::CheckHeaderAccount(*this, group, changedId);
    ReserveRowForField(kEditedColumns, 4, k024Rows, changedId);
    int r = 0, column = 0;
    // The real subtotal is summed anew only for a change in the acquisition or real column; other
    // calls go on with the subtotal already held.
    if (FindRowInRanges(changedId, r, column, kAmountColumns, 2, k024Rows))
        SumNum2Column(subReal, real.data(), k024Rows);
    if (complete)
        SumNum2Column(subAcquisition, acquisition.data(), k024Rows);
    else
        Empty(subAcquisition);
    SumNum2Column(subLowest, lowest.data(), k024Rows);
    if (complete) {
        Put(totalAcquisition, LineTotal(subAcquisition, addAcquisition1, addAcquisition2, deductAcquisition1,
                                        deductAcquisition2));
        Put(alternativeBase, totalAcquisition);
        CNum0 units;
        // The deduction is rounded to whole units: 3 percent of 1,234.00 is 37.02, which becomes
        // 37 and leaves 1,197.00 for the alternative rule.
        units.DivideRoundToUnits(CNum4::Times(alternativeBase, percent), CNum0(100.0));
        Put(deduction, units);
        CNum2 rounded;
        rounded.RoundToHundredths(deduction);
        Put(alternativeRule, CNum2::MinusC(alternativeBase, rounded));
    } else {
        for (CBlkNum2E* field : {&totalAcquisition, &alternativeBase, &alternativeRule})
            Empty(*field);
        Empty(deduction);
    }
    Put(totalReal, LineTotal(subReal, addReal1, addReal2, deductReal1, deductReal2));
    Put(totalLowest, LineTotal(subLowest, addLowest1, addLowest2, deductLowest1, deductLowest2));
    Put(mainRule, totalLowest);
    // An empty alternative rule must be ruled out before comparing, so that incomplete acquisition
    // values fall back on the main rule. Equal amounts also give the main rule.
    if (!alternativeRule.IsEmpty() && alternativeRule < mainRule) {
        ruleName = LoadResString(IDS_INVENTORY_ALTERNATIVE_RULE);
        Put(lowerRule, alternativeRule);
    } else {
        ruleName = LoadResString(IDS_INVENTORY_MAIN_RULE);
        Put(lowerRule, mainRule);
    }
    // GetTotal reports this field, so it has to be set last, after the choice of rule.
    Put(value, lowerRule);
}

// Uses the same search as Calculate, so the finding points at the field that keeps the acquisition
// side empty.
void CBlk024::AddClosingChecks(CCheckList* checks)
{
    inventory::AddInventoryChecks(*this, checks, FindMissingAcquisitionValue(), 3, kCheckCodeInventoryValuation,
                                  StrFormat1("\t%s", LoadResString(IDS_INVENTORY_MISSING_ACQUISITION)));
}

// Reached through the shared OnChildRowReleased, which empties the row before it recalculates.
void CBlk024::ClearRow(size_t r)
{
    CInventoryValuation::ClearRow(r);
    Empty(lowest[r]);
}

void CBlk024::ClearOwnAmounts()
{
    for (CBlkNum2E& field : lowest)
        Empty(field);
    for (CBlkNum2E* field : {&subLowest, &addLowest1, &addLowest2, &deductLowest1, &deductLowest2, &totalLowest})
        Empty(*field);
    Empty(deduction);
}

// ---- 024GML ------------------------------------------------------------------------------------

CBlk024Gml::CBlk024Gml() : CInventoryValuation(88, 87)
{
    totalRealRule.Init(this, 1570, 0, 0, kBig);
    totalAcquisitionRule.Init(this, 1580, 0, 0, kBig);
    // Has the same id as in 024 but keeps two decimals there instead of whole units.
    deduction.Init(this, 1600, 0, 0, kBig);
}

// Each call of Calculate sums just one amount column, so both are needed after the row is filled.
void CBlk024Gml::RefreshFromLinked(int type, int instance, int /*flag*/)
{
    if (type != kProjectType && type != 87)
        return;
    RefreshRow(type, instance);
    Calculate(0, 1210);
    Calculate(0, 1310);
}

// Works out only the side that the changed field belongs to. A call without such a field updates
// mainRule and leaves the value alone.
void CBlk024Gml::Calculate(int group, int changedId)
{
    const int f = changedId;
    inventory::CheckHeaderAccount(*this, group, f);
    ReserveRowForField(kEditedColumns, 4, k024Rows, f);
    bool acquisitionDue = false, realDue = false;
    int r = 0, column = 0;
    if (FindRowInRanges(f, r, column, kAmountColumns, 2, k024Rows)) {
        if (column == 1210) {
            SumNum2Column(subAcquisition, acquisition.data(), k024Rows);
            acquisitionDue = true;
        } else {
            SumNum2Column(subReal, real.data(), k024Rows);
            realDue = true;
        }
    }
    // A changed added or deducted line, or a new percentage, needs a new total but no new column
    // sum, so the subtotal is reused.
    acquisitionDue = acquisitionDue || f == 1440 || f == 1470 || f == 1500 || f == 1530 || f == 1590;
    realDue = realDue || f == 1450 || f == 1480 || f == 1510 || f == 1540;
    if (acquisitionDue) {
        Put(totalAcquisition, LineTotal(subAcquisition, addAcquisition1, addAcquisition2, deductAcquisition1,
                                        deductAcquisition2));
        Put(totalAcquisitionRule, totalAcquisition);
        Put(alternativeBase, totalAcquisitionRule);
        CNum2 part;
        // Rounded to hundredths, unlike in 024: 3 percent of 1,234.00 stays 37.02 and gives an
        // alternative rule of 1,196.98.
        part.DivideRoundToHundredths(CNum4::Times(totalAcquisitionRule, percent), CNum2(100.0));
        Put(deduction, part);
        Put(alternativeRule, CNum2::MinusC(totalAcquisitionRule, deduction));
    }
    if (realDue) {
        Put(totalReal, LineTotal(subReal, addReal1, addReal2, deductReal1, deductReal2));
        Put(totalRealRule, totalReal);
    }
    // This is shown as the lower of the two totals, but the value below is chosen between
    // alternativeRule and totalRealRule.
    Put(mainRule, totalAcquisition < totalReal ? CNum2(totalAcquisition) : CNum2(totalReal));
    if (!acquisitionDue && !realDue)
        return;
    // With totals of 1,000.00 acquisition and 980.00 real, the alternative rule at 3 percent is
    // 970.00 and wins. Without a real total above zero there is nothing to compare, and the value
    // is the alternative rule directly.
    if (totalRealRule > CNum2()) {
        if (alternativeRule < totalRealRule) {
            ruleName = LoadResString(IDS_INVENTORY_ALTERNATIVE_RULE);
            Put(lowerRule, alternativeRule);
        } else {
            ruleName = LoadResString(IDS_INVENTORY_MAIN_RULE);
            Put(lowerRule, totalRealRule);
        }
        Put(value, lowerRule);
    } else {
        Put(value, alternativeRule);
    }
}

void CBlk024Gml::ClearOwnAmounts()
{
    for (CBlkNum2E* field : {&totalRealRule, &totalAcquisitionRule, &deduction})
        Empty(*field);
}
