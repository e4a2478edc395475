/*
 * Derives row amounts and column sums for the computing forms and supplies the totals used against
 * the ledger. Calculate receives the id of the changed field, or 0 and 0 for a whole
 * recalculation, and writes its results straight into the registered fields. GetTotal answers from
 * a stored sum or adds up when asked, depending on the form. The constructors keep cell pointers
 * from Run, which gives null unless the member's field table has a run starting at that id with
 * that kind.
 */
#include "schedules/accounts/ComputingSchedules.h"

#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

// An array of the derived type is stepped through by a base pointer in the sum helpers; with a
// different size, every element after the first would be read at the wrong place.
static_assert(sizeof(CBlkNum2E) == sizeof(CBlkNum2), "the columns are handed on as arrays of the base type");

// ---- 003 -----------------------------------------------------------------------------------------

CBlk003::CBlk003()
    : CHeaderAccountSchedule(4), m_statement(Run<CBlkNum2E>(1200)), m_booked(Run<CBlkNum2E>(1300)),
      m_total(Run<CBlkNum2E>(1040))
{
}

void CBlk003::Calculate(int group, int changedId)
{
    CheckHeaderAccount(group, changedId);
    // Field 1040 shows the booked column, while GetTotal hands out the statement column, so the
    // two can differ.
    SumNum2Column(*m_total, m_booked, 35);
}

CNum2 CBlk003::GetTotal(int /*account*/)
{
    CNum2 total;
    SumNum2Column(total, m_statement, 35);
    return total;
}

// ---- 004 -----------------------------------------------------------------------------------------

CBlk004::CBlk004()
    : CHeaderAccountSchedule(5), m_number(Run<CBlkNum6E>(1100)), m_price(Run<CBlkNum2E>(1300)),
      m_marketValue(Run<CBlkNum0E>(1400)), m_bookValue(Run<CBlkNum0E>(1500)), m_marketTotal(Run<CBlkNum0E>(1059)),
      m_bookTotal(Run<CBlkNum0E>(1060))
{
}

void CBlk004::Calculate(int group, int changedId)
{
    CheckHeaderAccount(group, changedId);
    static const int bases[] = {1100, 1300, 1400, 1500};
    int row = 0, base = 0;
    // The changed id is split into column and row: 1302 is row 2 of the column at 1300. An id
    // outside the four columns ends the calculation.
    if (!FindRowInRanges(changedId, row, base, bases, 4, 35))
        return;
    // The book value enters no product, so only its own sum is renewed.
    if (base == 1500) {
        SumNum0Column(*m_bookTotal, m_bookValue, 35);
        return;
    }
    // A change in number or price overwrites the row's market value, even one typed by hand; a
    // change in the market value itself is kept and only summed. 10.5 at 20.25 gives 212.625,
    // stored as 213.
    if (base != 1400) {
        // The product of the stored values, to millionths and then to whole kronor, both half
        // away from zero; beyond the 64-bit range the error state.
        m_marketValue[row].SetFromDouble(m_number[row].AsDouble() * m_price[row].AsDouble());
    }
    SumNum0Column(*m_marketTotal, m_marketValue, 35);
}

CNum2 CBlk004::GetTotal(int /*account*/)
{
    // The ledger is compared with book value; the market total is for display on the form only.
    return CNum2(*m_bookTotal);
}

// ---- 005 -----------------------------------------------------------------------------------------

CBlk005::CBlk005() : CHeaderAccountSchedule(6), m_bookValue(Run<CBlkNum0E>(1400)), m_total(Run<CBlkNum0E>(1050)) {}

void CBlk005::Calculate(int group, int changedId)
{
    CheckHeaderAccount(group, changedId);
    SumNum0Column(*m_total, m_bookValue, 35);
}

CNum2 CBlk005::GetTotal(int /*account*/)
{
    return CNum2(*m_total);
}

// ---- 011 -----------------------------------------------------------------------------------------

CBlk011::CBlk011() : CFixedRowSchedule(12) {}

void CBlk011::Calculate(int group, int changedId)
{
    CheckHeaderAccount(group, changedId);
    static const int bases[] = {1200, 1300, 1400};
    // The three columns go in with their totals paired by position: 1200 with 1500, 1300 with 1510
    // and 1400 with 1520. GetTotal returns the last of these as stored, so it is current only
    // after this call.
    ComputeInvoiceRowAmounts(*this, changedId, bases, 3, *Run<CBlkNum2E>(1500), Run<CBlkNum2E>(1200),
                             *Run<CBlkNum2E>(1510), Run<CBlkNum2E>(1300), *Run<CBlkNum2E>(1520),
                             Run<CBlkNum2E>(1400));
}

CNum2 CBlk011::GetTotal(int /*account*/)
{
    return *Run<CBlkNum2E>(1520);
}

// ---- 012 -----------------------------------------------------------------------------------------

CBlk012::CBlk012()
    : CFixedRowSchedule(13), m_balanceAccount(Run<CBlkLongE>(500)), m_costAccount(Run<CBlkLongE>(550)),
      m_invoice(Run<CBlkNum2E>(1700)), m_writtenDown(Run<CBlkNum2E>(1800)), m_vat(Run<CBlkNum2E>(1450)),
      m_doubtful(Run<CBlkNum2E>(2000))
{
}

int CBlk012::AccountIn(int fieldId) const
{
    // Every id other than 500 reads the cost account. A field without a value counts as account 0.
    const CBlkLongE& field = fieldId == 500 ? *m_balanceAccount : *m_costAccount;
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

void CBlk012::Calculate(int group, int changedId)
{
    // A whole recalculation passes over accounts not filled in, whereas a change in either field
    // is verified whatever it now holds.
    if (group == 0 && changedId == 0) {
        for (int id : {500, 550})
            if (AccountIn(id) != 0)
                VerifyAccountField(id);
    } else if (changedId == 500 || changedId == 550) {
        VerifyAccountField(changedId);
    }
    static const int bases[] = {1800, 1450, 2000};
    int row = 0, base = 0;
    if (!FindRowInRanges(changedId, row, base, bases, 3, 30))
        return;
    // The edited cell is kept and the other parts follow from it, so that written-down amount plus
    // VAT equals the doubtful amount. A typed VAT amount is taken as it is, at any rate: 100
    // written down with VAT 12 gives 112.
    if (base == 1450) {
        m_doubtful[row] = m_vat[row] + m_writtenDown[row];
    } else if (base == 1800) {
        // The VAT parts assume 25 %.
        m_doubtful[row].AssignDouble(m_writtenDown[row].AsDouble() * 1.25);
        // VAT is the remainder after rounding and not a product of its own, which keeps the three
        // cells adding up: 100 gives 125 and VAT 25.
        m_vat[row] = m_doubtful[row] - m_writtenDown[row];
    } else {
        // The reverse of 1.25: a doubtful amount of 125 gives 100 written down and VAT 25.
        m_writtenDown[row].AssignDouble(m_doubtful[row].AsDouble() * 0.8);
        m_vat[row] = m_doubtful[row] - m_writtenDown[row];
    }
    SumNum2Column(*Run<CBlkNum2E>(1910), m_invoice, 30);
    SumNum2Column(*Run<CBlkNum2E>(1920), m_writtenDown, 30);
    SumNum2Column(*Run<CBlkNum2E>(1620), m_doubtful, 30);
    SumNum2Column(*Run<CBlkNum2E>(1615), m_vat, 30);
}

int CBlk012::CompareWithLedger(LedgerDifferences& out)
{
    // The ledger comparison uses the written-down sum, which is without VAT.
    return CheckAccountPairAgainstScheduleTotal(out, AccountIn(500), AccountIn(550), *Run<CBlkNum2E>(1920));
}

void CBlk012::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // Both checks run before their results are combined, so two missing accounts give two
    // findings. The balance difference is looked at only when both pass.
    const bool balance = host.AddMissingAccountNumberCheck(checks, this, AccountIn(500), 500);
    const bool cost = host.AddMissingAccountNumberCheck(checks, this, AccountIn(550), 550);
    if (balance && cost)
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

// ---- 030 -----------------------------------------------------------------------------------------

CBlk030::CBlk030() : CHeaderAccountSchedule(39) {}

void CBlk030::Calculate(int group, int changedId)
{
    CheckHeaderAccount(group, changedId);
    static const int bases[] = {1300, 1380, 1415};
    static const int totals[] = {1495, 1497, 1498};
    int row = 0, base = 0;
    if (FindRowInRanges(changedId, row, base, bases, 3, 29)) {
        // Only the edited column's sum changes: 1300 sums to 1495, 1380 to 1497 and 1415 to 1498.
        // The pairing is by position in the two arrays.
        for (int c = 0; c < 3; ++c)
            if (bases[c] == base)
                SumNum2Column(*Single(totals[c]), Run<CBlkNum2E>(base), 29);
        CBlkNum2E* debt = Run<CBlkNum2E>(1450);
        // The row's debt is its three parts together: 50, 20 and 30 give 100. It must be set
        // before 1499 sums the column.
        debt[row] = Run<CBlkNum2E>(1300)[row] + Run<CBlkNum2E>(1380)[row] + Run<CBlkNum2E>(1415)[row];
        SumNum2Column(*Single(1499), debt, 29);
        *Single(1505) = *Single(1495);
        *Single(1500) = *Single(1497) + *Single(1498);
        *Single(1530) = *Single(1498);
    }
    *Single(1521) = *Single(1497);
}

CNum2 CBlk030::GetTotal(int /*account*/)
{
    // Added from the two stored column sums, which leaves out the part in 1495.
    return *Single(1497) + *Single(1498);
}

// ---- 042 and 043 ---------------------------------------------------------------------------------

CLedgerReconciliation::CLedgerReconciliation(int typeIndex)
    : CHeaderAccountSchedule(typeIndex), m_ledger(Run<CBlkNum2E>(1000)), m_subLedger(Run<CBlkNum2E>(1010)),
      m_invoices(Run<CBlkNum2E>(1120)), m_subTotal(Run<CBlkNum2E>(1220)), m_difference(Run<CBlkNum2E>(1230))
{
}

void CLedgerReconciliation::FetchLedgerBalance()
{
    // Verified before the account number is used to look up the balance.
    VerifyAccountField(HDR_ACCOUNT);
    *m_ledger = GetAccountBalance(GetAccount());
}

void CLedgerReconciliation::SumInvoices()
{
    // Summed in a local first, so that 1220 is written once, with the sub-ledger balance included.
    CNum2 invoices;
    SumNum2Column(invoices, m_invoices, 14);
    *m_subTotal = invoices + *m_subLedger;
}

void CLedgerReconciliation::ComputeDifference()
{
    *m_difference = *m_ledger - *m_subTotal;
}

void CLedgerReconciliation::Calculate(int group, int changedId)
{
    // The invoice rows are 1120 to 1133.
    const bool inInvoices = changedId >= 1120 && changedId < 1120 + 14;
    if (changedId == HDR_ACCOUNT || (group == 0 && changedId == 0)) {
        FetchLedgerBalance();
    } else if (changedId == 1000) {
        // A ledger balance typed by hand is kept: nothing is fetched, and only the difference
        // follows. With 1000 in the ledger and a subtotal of 900 it becomes 100.
        ComputeDifference();
        return;
    } else if (changedId != 1010 && !inInvoices) {
        return;
    }
    // The subtotal comes first, because the difference is taken from it.
    SumInvoices();
    ComputeDifference();
}

CNum2 CLedgerReconciliation::GetTotal(int /*account*/)
{
    return *m_subTotal;
}

void CLedgerReconciliation::ClearAll()
{
    // Clearing goes first, as it may empty the very fields that the next three steps fill.
    CFixedRowSchedule::ClearAll();
    FetchLedgerBalance();
    SumInvoices();
    ComputeDifference();
}
