/*
 * Keeps a table of partners' capital in which the first four amount columns add up to the closing
 * one. Amounts are typed in or proposed from the ledger, and both ways go through Calculate, which
 * renews one column total and one row's closing amount at a time. Clearing the form turns the
 * closing amounts into the next opening amounts.
 */
#include "schedules/balances/Blk052.h"

#include "data/KontoBuf.h"
#include "schedules/balances/BalanceFields.h"
#include "schedules/framework/ScheduleSums.h"
#include "values/StrFormat.h"

using namespace balancefields;

namespace {

constexpr int kClosing = 4;

// Scans the whole set for the key and steps over null entries.
bool HasBaseAccount(const CKontoBuf& buffer, int base)
{
    const auto& set = buffer.GetBSet();
    for (int i = 0; i < set.GetCount(); ++i)
        if (const CKontoBufEntry2* entry = set.GetAt(i); entry && entry->m_Key == base)
            return true;
    return false;
}

} // namespace

CBlk052::CBlk052()
{
    SetTypeIndex(66);
    for (size_t i = 0; i < kRows; ++i) {
        const int r = static_cast<int>(i);
        names[i].Init(this, 1000 + r, 0, 0, kBig);
        for (size_t c = 0; c < columns.size(); ++c)
            columns[c][i].Init(this, 1100 + 100 * static_cast<int>(c) + r, 0, 0, kBig);
    }
    for (size_t c = 0; c < totals.size(); ++c) {
        const int id = 1600 + 10 * static_cast<int>(c);
        totals[c].Init(this, id, 0, 0, kBig);
        SetFieldEnabled(id, false);
    }
    proposeButton.Init(this, kProposeButton, 0, 0, 0);
}

const BlkGridDescriptor* CBlk052::GetGridDescriptor()
{
    // The range stops before the closing column, whose ids start at 1500.
    m_grid[0] = {1000, 1419, 6, {1200, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

void CBlk052::Calculate(int /*group*/, int changedId)
{
    static constexpr int kColumnStarts[] = {1100, 1200, 1300, 1400};
    int row = 0, base = 0;
    if (!FindRowInRanges(changedId, row, base, kColumnStarts, 4, kRows))
        return;
    // Id 1203 is row 3 of column 1. Only that column's total and that row's closing amount can
    // have changed, so the rest is left alone.
    const size_t column = static_cast<size_t>((base - 1100) / 100);
    SumNum2Column(totals[column], columns[column].data(), kRows);
    const size_t r = static_cast<size_t>(row);
    CNum2 closing;
    for (size_t c = 0; c < kClosing; ++c)
        closing += columns[c][r];
    Put(columns[kClosing][r], closing);
    SumNum2Column(totals[kClosing], columns[kClosing].data(), kRows);
}

int CBlk052::OnButton(int controlId)
{
    if (controlId != kProposeButton)
        return 0;
    Propose();
    return 1;
}

// Each partner of the standard chart has ten accounts from 2010 + 10k: the capital, deposits
// and withdrawals, contributions and allocations, and the result share. Credit balances are
// the partner's capital, so the booked sign is turned.
void CBlk052::Propose()
{
    CKontoBuf buffer;
    buffer.Fill();
    size_t r = 0;
    for (int k = 0; k < 4 && r < kRows; ++k) {
        const int b = 2010 + 10 * k;
        if (!HasBaseAccount(buffer, b))
            continue;
        // One formula for each column that feeds the closing amount, in column order. For the
        // second partner b is 2020, and the deposits use accounts 2021, 2023, 2027 and 2028.
        const CString formulas[] = {
            StrFormat("B!%d", b),
            StrFormat("B!%d,%d,%d,%d", b + 1, b + 3, b + 7, b + 8),
            StrFormat("B!%d,%d", b + 2, b + 4),
            StrFormat("B!%d", b + 9),
        };
        for (size_t c = 0; c < kClosing; ++c) {
            CNum2 result;
            buffer.EvaluateFormula(formulas[c], result, 0, nullptr);
            Put(columns[c][r], CNum2(-result));
        }
        // One call per column is needed, since each call renews only the total of the column it is
        // given.
        for (size_t c = 0; c < kClosing; ++c)
            Calculate(0, 1100 + 100 * static_cast<int>(c) + static_cast<int>(r));
        // Moves on only for partners that were found, so the rows fill without gaps: if 2020 is
        // missing, the partner at 2030 takes row 1.
        ++r;
    }
}

void CBlk052::ClearAll()
{
    CBlkData2::ClearAll();
    for (size_t i = 0; i < kRows; ++i) {
        // The closing amount must be copied before the loop below empties it: 50000 at closing
        // becomes 50000 at opening. The closing cell then stays empty until an amount in the row
        // changes.
        Put(columns[0][i], CNum2(columns[kClosing][i]));
        for (size_t c : {size_t{2}, size_t{1}, size_t{3}, size_t{kClosing}})
            EmptyAmount(columns[c][i]);
    }
    for (size_t c = 0; c < totals.size(); ++c)
        SumNum2Column(totals[c], columns[c].data(), kRows);
}
