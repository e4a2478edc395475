/*
 * Multiplies each net amount left after the write-down by 1.25 to get the receivable including
 * VAT, sums the three amount columns and derives the VAT and the written-down amount from those
 * sums. Calculate is driven by the id of the changed cell and leaves its results in the total
 * fields. CompareWithLedger reads those fields as they stand, so the totals must be up to date
 * before it is called.
 */
#include "schedules/balances/Blk012Gml.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleSums.h"

using namespace balancefields;

CBlk012Gml::CBlk012Gml()
{
    SetTypeIndex(82);
    for (int r = 0; r < kRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        customer[i].Init(this, 1000 + r, 0, 0, 50);
        number[i].Init(this, 1100 + r, 0, 0, 20);
        invoiceDate[i].Init(this, 1200 + r, 0, 0, kBig);
        before[i].Init(this, 1300 + r, 0, 0, kBig);
        after[i].Init(this, 1400 + r, 0, 0, kBig);
        remaining[i].Init(this, 1500 + r, 0, 0, kBig);
    }
    beforeTotal.Init(this, 1600, 0, 0, kBig);
    afterTotal.Init(this, 1610, 0, 0, kBig);
    remainingTotal.Init(this, 1620, 0, 0, kBig);
    vatTotal.Init(this, 1630, 0, 0, kBig);
    writtenDown.Init(this, 1640, 0, 0, kBig);
    for (int id : {1600, 1610, 1620, 1630, 1640})
        SetFieldEnabled(id, false);
}

const BlkGridDescriptor* CBlk012Gml::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[2] = {{1000, 1529, 6, {1300, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

void CBlk012Gml::Calculate(int all, int changedId)
{
    if (changedId == HDR_ACCOUNT || (all == 0 && changedId == 0))
        VerifyAccountField(HDR_ACCOUNT);
    static const int bases[3] = {1300, 1400, 1500};
    int offset = 0, base = 0;
    // A change outside the three amount columns, such as a customer name, ends here and leaves the
    // totals as they are.
    if (!FindRowInRanges(changedId, offset, base, bases, 3, kRows))
        return;
    // A new amount before or after the write-down replaces the remaining receivable, even one
    // typed by hand: 800 after gives 1000. A change in the remaining column itself skips this, so
    // the typed amount stands.
    if (base == 1300 || base == 1400) {
        const size_t r = static_cast<size_t>(offset);
        CNum2 value;
        value.AssignDouble(after[r].AsDouble() * 1.25);
        if (after[r].IsError())
            value.SetError();
        Put(remaining[r], value);
    }
    SumNum2Column(beforeTotal, before.data(), kRows);
    SumNum2Column(afterTotal, after.data(), kRows);
    SumNum2Column(remainingTotal, remaining.data(), kRows);
    // Both results need the fresh column sums above: 800 after and 1000 remaining give a VAT of
    // 200.
    Put(vatTotal, CNum2(remainingTotal - afterTotal));
    Put(writtenDown, CNum2(beforeTotal - afterTotal));
}

int BuildLedgerDifferences(int account, LedgerDifferences& out, const CNum2& remaining, const CNum2& vat,
                           const CNum2& writtenDown)
{
    CKontoHanterare& chart = GetKontoHanterare();
    if (account == 0 || !chart.AccountExists(account))
        return 0;
    const CNum2 difference = CNum2(remaining - chart.GetClosingBalance(account, false));
    // When the account agrees, the VAT and the written-down amount are not proposed either.
    if (difference.IsError() || difference == CNum2())
        return 0;
    int count = 0;
    // The sign picks the last argument: 1000 remaining against a balance of 1250 gives -250 and
    // therefore 2.
    AppendLedgerDifference(out, account, difference, difference > CNum2() ? 1 : 2);
    ++count;
    if (vat != CNum2()) {
        AppendLedgerDifference(out, 0, vat, 1);
        ++count;
    }
    if (writtenDown != CNum2()) {
        AppendLedgerDifference(out, 0, writtenDown, 1);
        ++count;
    }
    return count;
}

int CBlk012Gml::CompareWithLedger(LedgerDifferences& out)
{
    return BuildLedgerDifferences(GetAccount(), out, remainingTotal, vatTotal, writtenDown);
}

void CBlk012Gml::ClearAll()
{
    CBlkData2::ClearAll();
    for (size_t r = 0; r < kRows; ++r) {
        customer[r].Empty();
        number[r].Empty();
        EmptyDate(invoiceDate[r]);
        EmptyAmount(before[r]);
        EmptyAmount(after[r]);
        EmptyAmount(remaining[r]);
    }
    for (CBlkNum2E* total : {&beforeTotal, &afterTotal, &remainingTotal, &vatTotal, &writtenDown})
        EmptyAmount(*total);
}
