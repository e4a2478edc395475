// The work-in-progress schedule 038.

#include "schedules/assets/Blk038.h"

#include "schedules/assets/AssetFields.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

using namespace assetfields;

namespace {

// Keeps 33 project rows, works out each row's sum of material, work and indirect costs, and totals
// the columns. A project gets its row in AcceptLink, and RefreshFromLinked copies its amounts
// there. Typed changes reach Calculate through changedId, while the class's own calls pass column
// + row as group and 0 as changedId. Which rows can be typed in follows from the entries in
// m_rowInfo, so ApplyRowLocks has to run after those entries or their order change.
constexpr int kBig = 99999999;
constexpr int kProjectType = 10;
// Includes the text column 1020, which takes up a row when typed in but has nothing to sum;
// kAmountColumns leaves it out.
constexpr int kRowColumns[6] = {1020, 1120, 1220, 1320, 1420, 1520};
constexpr int kAmountColumns[5] = {1120, 1220, 1320, 1420, 1520};

} // namespace

CBlk038::CBlk038()
{
    SetTypeIndex(47);
    progressAccount.Init(this, 1000, 0, 0, 9999);
    advanceAccount.Init(this, 1010, 0, 0, 9999);
    for (int r = 0; r < k038Rows; ++r) {
        const size_t i = static_cast<size_t>(r);
        project[i].Init(this, 1020 + r, 0, 0, 50);
        material[i].Init(this, 1120 + r, 0, 0, kBig);
        work[i].Init(this, 1220 + r, 0, 0, kBig);
        indirect[i].Init(this, 1320 + r, 0, 0, kBig);
        sum[i].Init(this, 1420 + r, 0, 0, kBig);
        advances[i].Init(this, 1520 + r, 0, 0, kBig);
    }
    totalMaterial.Init(this, 1620, 0, 0, kBig);
    totalWork.Init(this, 1630, 0, 0, kBig);
    totalIndirect.Init(this, 1640, 0, 0, kBig);
    totalSum.Init(this, 1650, 0, 0, kBig);
    totalAdvances.Init(this, 1660, 0, 0, kBig);
    m_rowInfo.SetSize(k038Rows, false);
}

const BlkGridDescriptor* CBlk038::GetGridDescriptor()
{
    // 1552 is the last row of the advances column, 1520 + 32.
    m_grid[0] = {1020, 1552, 6, {1220, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

// Only the two account fields have an account to track. If the host does not take the account now,
// it is left in the schedule context as pending.
void CBlk038::OnFieldFocused(int id)
{
    const int account = id == 1000 ? AccountOf(progressAccount) : id == 1010 ? AccountOf(advanceAccount) : 0;
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

// Only projects need a row; a project for which AddEntry fails is refused.
bool CBlk038::AcceptLink(int type, int /*instance*/, int nodeId)
{
    if (type != kProjectType)
        return true;
    return m_rowInfo.AddEntry(kProjectType, nodeId);
}

void CBlk038::RefreshFromLinked(int type, int instance, int /*flag*/)
{
    if (type != kProjectType) {
        ApplyRowLocks();
        return;
    }
    int c = 0;
    const int nodeId = NodeIdOf(kProjectType, instance);
    if (nodeId >= 0) {
        c = m_rowInfo.Find(kProjectType, nodeId);
        if (c < 0 || c >= k038Rows)
            return;
        const size_t i = static_cast<size_t>(c);
        FetchLinkedText(kProjectType, instance, project[i], 1020);
        // The four amounts come as two pairs, material with work and indirect with advances. The
        // row's sum is not fetched, because Calculate works it out.
        FetchLinkedAmountPair(kProjectType, instance, material[i], work[i], 1120);
        FetchLinkedAmountPair(kProjectType, instance, indirect[i], advances[i], 1320);
        for (CBlkNum2E* field : {&material[i], &work[i], &indirect[i], &advances[i]})
            field->OnValueChanged();
    }
    // A project that no longer exists recalculates row 0.
    for (int column : {1120, 1220, 1320, 1520})
        Calculate(column + c, 0);
    ApplyRowLocks();
}

// With both arguments 0, each account that is filled in is verified; otherwise an account is
// verified only when its own field changed.
void CBlk038::Calculate(int group, int changedId)
{
    if (group == 0 && changedId == 0) {
        if (AccountOf(progressAccount) != 0)
            VerifyAccountField(1000);
        if (AccountOf(advanceAccount) != 0)
            VerifyAccountField(1010);
    } else if (changedId == 1000 || changedId == 1010) {
        VerifyAccountField(changedId);
    }
    ReserveRowForField(kRowColumns, 6, k038Rows, changedId);

    int r = 0, column = 0;
    // The typed field is looked up first, then the group. Calculate(1225, 0) finds column 1220 and
    // row 5, so it totals the work column and renews the sum of row 5.
    if (!FindRowInRanges(changedId, r, column, kRowColumns, 6, k038Rows) &&
        !FindRowInRanges(group, r, column, kAmountColumns, 5, k038Rows))
        column = 0;
    if (column != 0 && column != 1020) {
        switch (column) {
        case 1120: SumNum2Column(totalMaterial, material.data(), k038Rows); break;
        case 1220: SumNum2Column(totalWork, work.data(), k038Rows); break;
        case 1320: SumNum2Column(totalIndirect, indirect.data(), k038Rows); break;
        case 1520: SumNum2Column(totalAdvances, advances.data(), k038Rows); break;
        // Column 1420 ends up here: a sum typed by hand is replaced by the calculated one just
        // below.
        default: break;
        }
        const size_t i = static_cast<size_t>(r);
        // Advances stay out of the sum: 100 material, 50 work and 25 indirect give 175 whatever
        // was invoiced. The row's sum must be set before totalSum is added up from the column.
        Put(sum[i], CNum2((material[i] + work[i]) + indirect[i]));
        SumNum2Column(totalSum, sum.data(), k038Rows);
    }
    ApplyRowLocks();
}

// A row is locked while it holds a link, except the one being released.
void CBlk038::ApplyRowLocks()
{
    for (int r = 0; r < k038Rows; ++r) {
        const int state = m_rowInfo.HasKeys(r) && r != m_releasedRow ? 1 : 0;
        for (int column : kAmountColumns) {
            if (CIDOTabEntry* entry = FindFieldEntry(column + r)) {
                // Only the low byte is replaced, so the higher flag bits survive. The flags are
                // set even without a document; just the redrawing is left out.
                entry->flags = (entry->flags & ~0xFF) | state;
                if (m_pDocument)
                    m_pDocument->UpdateFieldInViews(column + r);
            }
        }
    }
}

void CBlk038::OnChildRowReleased(int /*childType*/, int /*childInstance*/, int row)
{
    if (row < 0 || row >= k038Rows)
        return;
    const size_t i = static_cast<size_t>(row);
    project[i].Clear();
    // Emptied before the recalculation, so that the column totals drop the released project.
    for (CBlkNum2E* field : {&material[i], &work[i], &indirect[i], &sum[i], &advances[i]}) {
        field->SetEmpty();
        field->OnValueChanged();
    }
    // The entry is freed only after this call, so the row counts as free for its locks now.
    m_releasedRow = row;
    for (int column : {1120, 1220, 1320, 1520})
        Calculate(column + row, 0);
    // Must go back to -1, or a project linked to this row later would stay open for typing.
    m_releasedRow = -1;
    // The row's sum of nothing stays empty like the rest of the emptied row.
    sum[i].SetEmpty();
    sum[i].OnValueChanged();
}

// The locks belong to row positions, so they are set again only after the entries have moved.
void CBlk038::OnRowTableChanged(int row, bool deleted)
{
    if (row >= 0 && row < m_rowInfo.GetCount())
        m_rowInfo.ShiftRows(row, deleted, 0);
    ApplyRowLocks();
}

// Two separate comparisons: the sum of costs against the progress account, and the advances
// against the advance account.
int CBlk038::CompareWithLedger(LedgerDifferences& out)
{
    return CheckAccountPairAgainstLedger(out, AccountOf(progressAccount), totalSum, AccountOf(advanceAccount),
                                         totalAdvances);
}

// Returns the same default amount for every account; the two totals reach the ledger through
// CompareWithLedger instead.
CNum2 CBlk038::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

void CBlk038::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // Both results are taken before they are combined, so a failed first check does not keep the
    // second from being made. The balance is checked only when both succeed and both accounts are
    // filled in.
    const bool first = host.AddMissingAccountNumberCheck(checks, this, AccountOf(progressAccount), 1000);
    const bool second = host.AddMissingAccountNumberCheck(checks, this, AccountOf(advanceAccount), 1010);
    if (first && second && AccountOf(progressAccount) != 0 && AccountOf(advanceAccount) != 0)
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

// These loops name neither the two account fields nor the links, and they empty the amounts
// without OnValueChanged, unlike OnChildRowReleased.
void CBlk038::ClearAll()
{
    CBlkData2::ClearAll();
    for (size_t i = 0; i < k038Rows; ++i) {
        project[i].Clear();
        for (CBlkNum2E* field : {&material[i], &work[i], &indirect[i], &sum[i], &advances[i]})
            field->SetEmpty();
    }
    for (CBlkNum2E* field : {&totalMaterial, &totalWork, &totalIndirect, &totalSum, &totalAdvances})
        field->SetEmpty();
}
