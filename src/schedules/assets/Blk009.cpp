// The project-costing schedule 009.

#include "schedules/assets/Blk009.h"

#include "schedules/assets/AssetFields.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

using namespace assetfields;

namespace {

constexpr int kBig = 99999999;
constexpr int kHuge = 999999999;

// The row sum of a product: the 4-decimal product rounded to hundredths.
CNum2 RoundedProduct(const CNum& a, const CNum& b)
{
    // Two factors with two decimals have at most four in their product, so nothing is lost before
    // the rounding: 1.25 x 3.33 = 4.1625 gives 4.16.
    CNum2 result;
    result.RoundToHundredths(CNum4::Times(a, b));
    return result;
}

// The surcharge step: only when the changed field is one of the two inputs or both hold values.
bool SurchargeDue(int changedId, int first, int second, const CNum& a, const CNum& b)
{
    // Emptying an input still counts as a change, so the surcharge follows it. Otherwise an
    // incomplete pair leaves the surcharge as it stands, so an amount entered without base or rate
    // survives.
    return changedId == first || changedId == second || (!a.IsEmpty() && !b.IsEmpty());
}

} // namespace

CBlk009::CBlk009()
{
    // Must equal the number this class is registered under in AssetSchedules.cpp.
    SetTypeIndex(10);
    projectNumber.Init(this, 1000, 0, 0, 20);
    description.Init(this, 1010, 0, 0, 50);
    salePrice.Init(this, 1020, 0, 0, kHuge);
    calculatedPrice.Init(this, 1030, 0, 0, kHuge);
    // A column's base id plus the row gives the field id. The bases are ten apart, so a table can
    // have at most ten rows before its columns overlap.
    for (int r = 0; r < k009MaterialRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        materialText[i].Init(this, 1040 + r, 0, 0, 50);
        quantity[i].Init(this, 1050 + r, 0, 0, kBig);
        unitPrice[i].Init(this, 1060 + r, 0, 0, kBig);
        materialSum[i].Init(this, 1070 + r, 0, 0, kBig);
    }
    materialTotal.Init(this, 1080, 0, 0, kBig);
    for (int r = 0; r < k009WorkRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        workText[i].Init(this, 1090 + r, 0, 0, 50);
        hours[i].Init(this, 1100 + r, 0, 0, kBig);
        hourlyPrice[i].Init(this, 1110 + r, 0, 0, kBig);
        workSum[i].Init(this, 1120 + r, 0, 0, kBig);
    }
    totalHours.Init(this, 1130, 0, 0, kBig);
    unused1140.Init(this, 1140, 0, 0, kBig);
    workTotal.Init(this, 1150, 0, 0, kBig);
    directTotal.Init(this, 1155, 0, 0, kBig);
    // Three surcharges follow, each as base, rate and result: 1160 to 1180 for material, 1190 to
    // 1210 for work and 1220 to 1240 for hours.
    materialBase.Init(this, 1160, 0, 0, kHuge);
    materialPercent.Init(this, 1170, 0, 0, kBig);
    materialSurcharge.Init(this, 1180, 0, 0, kHuge);
    workBase.Init(this, 1190, 0, 0, kHuge);
    workPercent.Init(this, 1200, 0, 0, kBig);
    workSurcharge.Init(this, 1210, 0, 0, kHuge);
    hourBase.Init(this, 1220, 0, 0, kHuge);
    hourRate.Init(this, 1230, 0, 0, kBig);
    hourSurcharge.Init(this, 1240, 0, 0, kHuge);
    indirectTotal.Init(this, 1250, 0, 0, kBig);
    costTotal.Init(this, 1255, 0, 0, kBig);
    for (int r = 0; r < k009AdvanceRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        advanceText[i].Init(this, 1260 + r, 0, 0, 50);
        quoted[i].Init(this, 1270 + r, 0, 0, kBig);
        advanceDate[i].Init(this, 1280 + r, 0, 0, kBig);
        invoiced[i].Init(this, 1290 + r, 0, 0, kBig);
    }
    advanceTotal.Init(this, 1300, 0, 0, kBig);
}

const BlkGridDescriptor* CBlk009::GetGridDescriptor()
{
    // The last ids are written out and must follow the row constants: 1077 is 1070 + 7 for eight
    // rows, 1126 is 1120 + 6 for seven and 1294 is 1290 + 4 for five.
    m_grid[0] = {1040, 1077, 4, {1060, 0, 0}};
    m_grid[1] = {1090, 1126, 4, {1110, 0, 0}};
    m_grid[2] = {1260, 1294, 4, {1290, 0, 0}};
    m_grid[3] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

bool CBlk009::UsesAccountField()
{
    // The schedule has no account: an account stored in its header is emptied.
    m_account.SetEmpty();
    return false;
}

CString CBlk009::ProjectText() const
{
    // The blank is put in even when one part is empty.
    return projectNumber + " " + description;
}

// Works from the changed field towards the totals: row sum, column total, surcharge base,
// surcharge, indirect costs, total cost. Each step reads what the one before it stored, so the
// order matters. Group 0 with id 0 means no single field changed.
void CBlk009::Calculate(int group, int changedId)
{
    if ((group == 0 && changedId == 0 && GetAccount() != 0) || changedId == HDR_ACCOUNT)
        VerifyAccountField(HDR_ACCOUNT);
    // These two fields only feed the project text, so the linked schedule is told and no amount is
    // recalculated.
    if (changedId == 1000 || changedId == 1010) {
        NotifyLinkedBlock();
        return;
    }
    int r = 0, base = 0;
    static const int kMaterialBases[3] = {1050, 1060, 1070};
    static const int kWorkBases[3] = {1100, 1110, 1120};
    // Splits the id into column and row: 1063 gives base 1060 and r 3.
    if (FindRowInRanges(changedId, r, base, kMaterialBases, 3, k009MaterialRows)) {
        const size_t i = static_cast<size_t>(r);
        // A row sum entered directly is kept; only the totals below are rebuilt from it.
        if (base != 1070)
            Put(materialSum[i], RoundedProduct(quantity[i], unitPrice[i]));
        SumNum2Column(materialTotal, materialSum.data(), k009MaterialRows);
        // The base is overwritten with the new total, so a base entered by hand lasts only until
        // the next change in a material row.
        Put(materialBase, materialTotal);
        Put(directTotal, CNum2(materialTotal + workTotal));
    } else if (FindRowInRanges(changedId, r, base, kWorkBases, 3, k009WorkRows)) {
        const size_t i = static_cast<size_t>(r);
        if (base != 1120)
            Put(workSum[i], RoundedProduct(hours[i], hourlyPrice[i]));
        SumNum2Column(totalHours, hours.data(), k009WorkRows);
        SumNum2Column(workTotal, workSum.data(), k009WorkRows);
        // Must come before the surcharge steps, which read the hour and work bases set here.
        Put(hourBase, totalHours);
        Put(workBase, workTotal);
        Put(directTotal, CNum2(materialTotal + workTotal));
    } else if (changedId >= 1290 && changedId < 1290 + k009AdvanceRows) {
        // Invoiced advances are no part of the cost, so this branch leaves before the surcharges.
        SumNum2Column(advanceTotal, invoiced.data(), k009AdvanceRows);
        NotifyParent(false);
        return;
    }
    // The rate is a percentage, hence the factor 0.01: 10 percent of 2000 gives 200.
    if (SurchargeDue(changedId, 1160, 1170, materialBase, materialPercent))
        materialSurcharge.AssignDouble(materialPercent.AsDouble() * materialBase.AsDouble() * 0.01);
    if (SurchargeDue(changedId, 1190, 1200, workBase, workPercent))
        workSurcharge.AssignDouble(workPercent.AsDouble() * workBase.AsDouble() * 0.01);
    // The rate is an amount per hour, so no percent factor applies: 40 hours at 15 give 600.
    if (SurchargeDue(changedId, 1220, 1230, hourBase, hourRate))
        Put(hourSurcharge, RoundedProduct(hourRate, hourBase));
    // Without a changed field the stored totals stay as they are and the parent is not notified.
    if (changedId == 0 && group == 0)
        return;
    CNum2 indirect;
    indirect.RoundToHundredths(CNum2((materialSurcharge + workSurcharge) + hourSurcharge));
    // Must be stored before the total cost, which reads it. With surcharges of 200, 1000 and 600
    // the indirect costs are 1800, and direct costs of 7000 then give 8800.
    Put(indirectTotal, indirect);
    Put(costTotal, CNum2(directTotal + indirectTotal));
    NotifyParent(false);
}

// The ids are fields of the requesting schedule, not of this one. For other pairs out keeps the
// caller's value, unlike in the two methods below.
void CBlk009::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    if ((requesterType == 30 && id == 1500) || (requesterType == 31 && id == 1350) ||
        (requesterType == 37 && id == 1210))
        out = CNum2((materialTotal + indirectTotal) + workTotal);
}

void CBlk009::ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2)
{
    if (requesterType != 47) {
        out1 = CNum2();
        out2 = CNum2();
    } else if (id == 1120) {
        out1 = materialTotal;
        out2 = workTotal;
    } else if (id == 1320) {
        out1 = indirectTotal;
        out2 = advanceTotal;
    } else {
        // Type 47 with another id gets empty values, whereas other requesters get
        // default-constructed ones.
        out1.SetEmpty();
        out2.SetEmpty();
    }
}

// Gives the project text, or for field 1110 of type 37 the schedule number. Other requests empty
// the caller's text.
void CBlk009::ProvideLinkedText(int requesterType, int id, CBlkString& out)
{
    if ((requesterType == 30 && id == 1100) || (requesterType == 31 && id == 1150) ||
        (requesterType == 37 && id == 1010) || (requesterType == 47 && id == 1020))
        out = ProjectText();
    else if (requesterType == 37 && id == 1110)
        out = m_scheduleNumber;
    else
        out.Clear();
}

CNum2 CBlk009::GetTotal(int /*account*/)
{
    // The schedule holds no account, so it adds nothing to the total of one.
    CNum2 zero;
    return zero;
}

void CBlk009::SetScheduleNumber(const char* text)
{
    // Runs before the notice, so that a linked schedule asking for the number through
    // ProvideLinkedText gets the new one.
    CBlkData2::SetScheduleNumber(text);
    NotifyLinkedBlock();
}

void CBlk009::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk009::ClearAll()
{
    CBlkData2::ClearAll();
    for (size_t i = 0; i < k009MaterialRows; ++i) {
        materialText[i].Clear();
        for (CBlkNum2E* field : {&quantity[i], &unitPrice[i], &materialSum[i]})
            field->SetEmpty();
    }
    for (size_t i = 0; i < k009WorkRows; ++i) {
        workText[i].Clear();
        for (CBlkNum2E* field : {&hours[i], &hourlyPrice[i], &workSum[i]})
            field->SetEmpty();
    }
    for (size_t i = 0; i < k009AdvanceRows; ++i) {
        advanceText[i].Clear();
        quoted[i].SetEmpty();
        invoiced[i].SetEmpty();
        EmptyDate(advanceDate[i]);
    }
    for (CBlkNum2E* field : {&hourSurcharge, &workTotal, &totalHours, &directTotal, &materialBase, &materialPercent,
                             &materialSurcharge, &workBase, &workPercent, &workSurcharge, &hourBase, &hourRate,
                             &indirectTotal, &costTotal, &materialTotal, &advanceTotal})
        field->SetEmpty();
    projectNumber.Clear();
    description.Clear();
    salePrice.SetEmpty();
    calculatedPrice.SetEmpty();
    // Comes last, so the parent is notified once and finds the totals already emptied.
    NotifyParent(false);
}
