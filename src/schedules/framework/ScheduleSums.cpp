/*
 * Computes the derived figures of schedule tables and converts amounts between schedule and ledger
 * sign. The row functions share one path: the edited field's id is resolved to a column and row,
 * the dependent cells of that row are recalculated, and the column totals are rebuilt from all
 * rows. They return false, with nothing changed, when the id lies outside the table. The sign
 * functions look up the account's base account and negate according to whether it belongs to the
 * credit set.
 */
#include "schedules/framework/ScheduleSums.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleTree.h"

#include <cmath>
#include <cstdlib>

namespace {

// The column index of the id among count columns of rows fields, and its row; -1 when none.
int FindColumn(CBlkData& schedule, int id, const int* bases, int count, int rows, int& row)
{
    // The lookup yields the first id of the matching range as base, and the column is the position
    // of that base in bases. The bases must therefore be distinct, or the first duplicate is
    // reported.
    int offset = 0, base = 0;
    if (!schedule.FindRowInRanges(id, offset, base, bases, count, rows))
        return -1;
    row = offset;
    for (int c = 0; c < count; ++c)
        if (bases[c] == base)
            return c;
    return -1;
}

int DaysBetween(const CPDate& a, const CPDate& b)
{
    return std::abs(a.GetDaySerial() - b.GetDaySerial());
}

// The days of the period (D) and of the period up to and including the reference date (E).
void AccrualDays(const CPDate& from, const CPDate& to, const CPDate& reference, int& d, int& e)
{
    // Both end days count, so 1 January to 31 December of a 365-day year gives D = 365, and a
    // reference date of 31 March gives E = 90. The added 1 on an absolute difference keeps D at 1
    // or more, so callers can divide by it. A period that ended before the reference date gets E =
    // D, which makes the accrued share the whole amount.
    d = DaysBetween(to, from) + 1;
    e = (to.IsSet() && to < reference) ? d : DaysBetween(from, reference) + 1;
}

// Shared steps of the accrual computations; the part of the amount comes from part(paid, D, E,
// from, to). A row without two valid dates accrues 0.
template <class Part>
bool ComputeAccrual(CBlkData& schedule, int id, const int* bases, const CPDate& reference, const CBlkDate* from,
                    const CBlkDate* to, const CBlkNum2* paid, CBlkNum0* result, CNum0& total, int rows, bool skip,
                    Part part)
{
    int r = 0;
    const int column = FindColumn(schedule, id, bases, 4, rows, r);
    if (column < 0 || r < 0 || r >= rows)
        return false;
    // Column 3 is the result itself: a value typed there is kept and only the total is rebuilt.
    // With skip set, an edit in the other columns is treated the same way.
    if (!skip && column != 3) {
        double value = 0;
        if (from[r].IsSet() && to[r].IsSet()) {
            int d = 0, e = 0;
            AccrualDays(from[r], to[r], reference, d, e);
            value = part(paid[r].AsDouble(), d, e, from[r] > reference, to[r] > reference);
        }
        result[r].SetFromDouble(value);
    }
    SumNum0Column(total, result, rows);
    return true;
}

} // namespace

bool IsCreditBaseAccount(int base)
{
    if (base >= 1000 && base <= 1599 && base % 10 == 9)
        return true;
    return base == 1869 || (base >= 2000 && base <= 8999);
}

int SignBaseAccount(int account)
{
    const CKonto* konto = GetKontoHanterare().FindAccount(account);
    return konto ? EffectiveBaseAccount(*konto) : 0;
}

int SignCreditBaseAccount(int account)
{
    const CKonto* konto = GetKontoHanterare().FindAccount(account);
    if (!konto)
        return 0;
    // An explicit credit base account wins, and a class-9 account stands in for itself. Otherwise
    // 0 tells ToLedgerSign that there is no credit alternative.
    if (konto->m_BaseAccountCredit != 0)
        return konto->m_BaseAccountCredit;
    return IsClass9Account(account) ? account : 0;
}

CNum2 ToLedgerSign(int account, const CNum2& amount)
{
    int base = SignBaseAccount(account);
    // The credit base account replaces the ordinary one only while the closing balance is
    // negative. With base 1930, credit base 2330 and balance -500, base becomes 2330, which is in
    // the credit set, so an amount of 500 is returned as -500. With a balance of 500 it stays 1930
    // and the amount is unchanged.
    if (GetKontoHanterare().AccountExists(account)) {
        const int credit = SignCreditBaseAccount(account);
        if (credit != 0 && GetKontoHanterare().GetClosingBalance(account, false) < CNum2())
            base = credit;
    }
    if (base != 0 && IsCreditBaseAccount(base)) {
        CNum2 result;
        CNum::Negate(amount, result);
        return result;
    }
    return amount;
}

CNum2 ToPlainLedgerSign(int account, const CNum2& amount)
{
    // The outcome is the reverse of ToLedgerSign and ignores the balance: 100 becomes -100 on base
    // 1510, but is negated twice and stays 100 on base 2440. An account without a base account is
    // negated once.
    const int base = SignBaseAccount(account);
    CNum2 result;
    CNum::Negate(amount, result);
    if (base != 0 && IsCreditBaseAccount(base))
        CNum::Negate(result, result);
    return result;
}

CNum0 ToLedgerSignRounded(int account, const CNum& amount)
{
    CNum2 hundredths;
    // Rounding happens in two steps, so 1.496 is already 1.50 when the rounding to units sees it.
    hundredths.RoundToHundredths(amount);
    CNum0 result;
    result.RoundToUnits(ToLedgerSign(account, hundredths));
    return result;
}

CNum2 SumLinkedScheduleTotals(int account)
{
    CNum2 sum;
    // Without this exit, account 0 would match schedules whose own account is 0.
    if (account == 0)
        return sum;
    const CTreeNodePtrList& tree = GetScheduleTree();
    CClosingBlkCollection& collection = GetScheduleCollection();
    for (int i = 0; i < tree.GetCount(); ++i) {
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || node->m_category != NODECAT_SCHEDULE || node->m_scheduleType <= 0)
            continue;
        auto* schedule = dynamic_cast<CBlkData2*>(collection.FindBlockByNodeId(node->m_scheduleType, node->m_nodeId));
        if (!schedule || schedule->GetAccount() != account)
            continue;
        const CNum2 total = schedule->GetTotal(account);
        if (total != CNum2())
            sum += total;
    }
    return sum;
}

void AddLedgerDifference(int& count, LedgerDifferences& destination, int account, const CNum2& total)
{
    LedgerDifferences records;
    // The check writes to a local list, and only its first record is passed on. The count
    // therefore rises by exactly one for each record appended.
    if (CheckAccountAgainstScheduleTotal(records, account, total) == 0 || records.empty())
        return;
    destination.push_back(records.front());
    ++count;
}

bool ComputeInterestRow(CBlkData& schedule, int id, const int* bases, const CPDate& reference, const CBlkDate* dates,
                        const CBlkNum2* amounts, const CBlkNum2* rates, CNum0& total, CBlkNum0* results, int rows)
{
    int r = 0;
    const int column = FindColumn(schedule, id, bases, 4, rows, r);
    if (column < 0)
        return false;
    if (column != 3) {
        // The start day counts, so a date equal to the reference gives 1 day. An unset date gives
        // -1, which leads to a zero result below, as does a date two or more days after the
        // reference.
        const int days = dates[r].IsSet() ? reference.GetDaySerial() - dates[r].GetDaySerial() + 1 : -1;
        if (days < 0 || amounts[r].IsEmpty() || rates[r].IsEmpty()) {
            results[r] = CNum0();
            results[r].OnValueChanged();
        } else {
            // The rate is in percent per year of 365 days: 10000 at 5 for 73 days gives 73 / 365 /
            // 100 * 50000 = 100.
            CNum4 product;
            CNum::Multiply(amounts[r], rates[r], product);
            results[r].SetDouble(days / 365.0 / 100.0 * product.AsDouble(), false, 6);
            results[r].OnValueChanged();
        }
    }
    SumNum0Column(total, results, rows);
    return true;
}

bool ComputeInvoiceRowAmounts(CBlkData& schedule, int id, const int* bases, int columnCount, CNum2& netTotal,
                              CBlkNum2* net, CNum2& vatTotal, CBlkNum2* vat, CNum2& grossTotal, CBlkNum2* gross)
{
    // The row count is fixed here, so the three arrays must hold at least 35 fields.
    constexpr int rows = 35;
    int r = 0;
    const int column = FindColumn(schedule, id, bases, columnCount, rows, r);
    if (column < 0)
        return false;
    // VAT is set before gross because gross is built from it: net 1000 gives VAT 250 and gross
    // 1250.
    if (column == 0) {
        vat[r].AssignDouble(net[r].AsDouble() * 0.25);
        gross[r] = net[r] + vat[r];
    } else if (column == 1) {
        // After a VAT edit the net amount is kept and gross follows. Net is derived from gross
        // only when net is empty, and with both empty neither changes.
        if (!net[r].IsEmpty())
            gross[r] = net[r] + vat[r];
        else if (!gross[r].IsEmpty())
            net[r] = gross[r] - vat[r];
    } else if (column == 2) {
        // 25 percent on net equals 20 percent of gross, so gross 1250 gives VAT 250 and net 1000,
        // matching the calculation from net.
        vat[r].AssignDouble(gross[r].AsDouble() * 0.20);
        net[r] = gross[r] - vat[r];
    }
    SumNum2Column(netTotal, net, rows);
    SumNum2Column(vatTotal, vat, rows);
    SumNum2Column(grossTotal, gross, rows);
    return true;
}

bool ComputeAccruedPart(CBlkData& schedule, int id, const int* bases, const CPDate& reference, const CBlkDate* from,
                        const CBlkDate* to, const CBlkNum2* paid, CBlkNum0* result, CNum0& total, int rows, int mode,
                        bool skip)
{
    return ComputeAccrual(schedule, id, bases, reference, from, to, paid, result, total, rows, skip,
                          [mode](double amount, int d, int e, bool startsAfter, bool endsAfter) {
                              // The amount is a double and is multiplied first, so the
                              // whole-number day counts do not truncate: 3650 with E = 90 and D =
                              // 365 gives 900.
                              if (mode != 0)
                                  return startsAfter ? 0.0 : amount * e / d;
                              return startsAfter && endsAfter ? amount : amount * e / d;
                          });
}

bool ComputeDeferredPart(CBlkData& schedule, int id, const int* bases, const CPDate& reference, const CBlkDate* from,
                         const CBlkDate* to, const CBlkNum2* paid, CBlkNum0* result, CNum0& total, int rows)
{
    return ComputeAccrual(schedule, id, bases, reference, from, to, paid, result, total, rows, false,
                          [](double amount, int d, int e, bool startsAfter, bool endsAfter) {
                              // This is the remainder after the accrued share: 3650 - 900 = 2750
                              // for E = 90 and D = 365. A period that ended before the reference
                              // date leaves 0, and one entirely after it defers everything.
                              return startsAfter && endsAfter ? amount : amount - amount * e / d;
                          });
}

void CopyTruncatedToTens(const CNum& source, CNum& destination)
{
    // Nothing is rounded up on the way: 1239.80 becomes 1239 and then 1230.
    destination.TruncateToUnits(source);
    destination.TruncateToTens();
}

CNum2 MinKeepEmpty(const CNum2& a, const CNum2& b)
{
    // An empty amount is not treated as 0, which would win over positive amounts. The result is
    // empty only when both are.
    if (a.HasNoValue())
        return b;
    if (b.HasNoValue())
        return a;
    return a < b ? a : b;
}

namespace {

bool IsWithin(const CPDate& date, const CPDate& last)
{
    // An unset date passes, and an unset bound does not limit. Both bounds are inclusive.
    if (!date.IsSet())
        return true;
    const CBokfData& data = GetBokfData();
    if (data.m_FiscalYearStart.IsSet() && date < data.m_FiscalYearStart)
        return false;
    if (last.IsSet() && date > last)
        return false;
    return true;
}

} // namespace

bool IsWithinClosingPeriod(const CPDate& date)
{
    // The lower bound is still the start of the fiscal year; only the upper bound differs from
    // IsWithinFiscalYear.
    return IsWithin(date, GetBokfData().m_PeriodEnd);
}

bool IsWithinFiscalYear(const CPDate& date)
{
    return IsWithin(date, GetBokfData().m_FiscalYearEnd);
}
