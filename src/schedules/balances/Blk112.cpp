/*
 * Holds a list of described items with amounts and a total under each column. The constructor ties
 * the arrays to field ids, and Calculate sums every column anew whichever field changed, so it
 * needs no earlier state.
 */
#include "schedules/balances/Blk112.h"

#include "schedules/balances/BalanceFields.h"
#include "schedules/framework/ScheduleSums.h"

using namespace balancefields;

CPledgeList::CPledgeList(int typeIndex)
{
    SetTypeIndex(typeIndex);
    for (size_t i = 0; i < kRows; ++i) {
        const int r = static_cast<int>(i);
        descriptions[i].Init(this, 1000 + r, 0, 0, 9999);
        references[i].Init(this, 1100 + r, 0, 0, 20);
        // Columns lie 100 ids apart: column 2, row 5 is 1405, and the total of that column is
        // 2400.
        for (size_t c = 0; c < kColumns; ++c)
            amounts[c][i].Init(this, 1200 + 100 * static_cast<int>(c) + r, 0, 0, kBig);
    }
    for (size_t c = 0; c < kColumns; ++c) {
        const int id = 2200 + 100 * static_cast<int>(c);
        totals[c].Init(this, id, 0, 0, kBig);
        SetFieldEnabled(id, false);
    }
}

void CPledgeList::Calculate(int /*group*/, int /*changedId*/)
{
    for (size_t c = 0; c < kColumns; ++c)
        SumNum2Column(totals[c], amounts[c].data(), kRows);
}

void CPledgeList::ClearAll()
{
    for (size_t i = 0; i < kRows; ++i) {
        references[i].Empty();
        for (size_t c = 0; c < kColumns; ++c)
            EmptyAmount(amounts[c][i]);
    }
    for (CBlkNum2E& total : totals)
        EmptyAmount(total);
}
