/*
 * Fills and recalculates two tables with a row or column per month. CBlk102 ignores which field
 * changed and recomputes its month columns first and the year column after them, since the year
 * also adds up the computed rows. CBlk066 works out the difference of the changed row alone and
 * then sums its columns. In CBlk102 an empty cell is kept apart from a typed zero all the way into
 * the sums.
 */
#include "schedules/payroll/PayrollMonthly.h"

#include "data/BokfData.h"
#include "schedules/framework/ScheduleSums.h"
#include "schedules/payroll/PayPeriods.h"

namespace {

// Entries 0 and 1 of this table label the text rows, and entries 2 to 16 label the fifteen amount
// rows.
constexpr unsigned kRowLabels = 61082;
constexpr int kBig = 99999999;

// a + b, or -a, where every operand that was typed counts and empty stays empty.
CNum0 SumOfTyped(const CNum& a, const CNum& b, bool subtract)
{
    CNum0 sum;
    sum.SetEmpty();
    if (a.IsEmpty() && b.IsEmpty())
        return sum;
    // Starts from zero now that at least one operand is known to be typed. With a empty, b = 500
    // and subtract set, the result is -500.
    sum = CNum0(0.0);
    if (!a.IsEmpty())
        sum += a;
    if (!b.IsEmpty()) {
        if (subtract)
            sum -= b;
        else
            sum += b;
    }
    return sum;
}

// Sets a computed field, empty when nothing it sums was typed, and redraws it.
void PutSum(CBlkNum0E& field, const CNum0& sum)
{
    if (sum.IsEmpty())
        field.SetEmpty();
    else
        field = sum;
    field.OnValueChanged();
}

// Binds a column to consecutive ids, as many as the array has elements: base 2200 with fifteen
// rows gives 2200 to 2214.
template <class Field, size_t N>
void Declare(CBlkData* owner, std::array<Field, N>& column, int base, int limit)
{
    for (size_t r = 0; r < N; ++r)
        column[r].Init(owner, base + static_cast<int>(r), 0, 0, limit);
}

} // namespace

// ---- 102 ------------------------------------------------------------------------------------

CBlk102::CBlk102()
{
    // Must be the number under which RegisterPayrollSchedules registers this class.
    SetTypeIndex(50);
    Declare(this, textLabels1, 1000, 50);
    Declare(this, amountLabels1, 2000, 50);
    Declare(this, textLabels2, 3000, 50);
    Declare(this, amountLabels2, 4000, 50);
    for (int c = 1; c <= 6; ++c) {
        Declare(this, texts1[c - 1], 1000 + 10 * c, 50);
        Declare(this, amounts1[c - 1], 2000 + 100 * c, kBig);
    }
    // Columns 1 to 6 are the months July to December and column 7 is the year, so its amounts
    // start at 4700.
    for (int c = 1; c <= 7; ++c) {
        Declare(this, texts2[c - 1], 3000 + 10 * c, 50);
        Declare(this, amounts2[c - 1], 4000 + 100 * c, kBig);
    }
    // The same labels in both halves of the page.
    for (int r = 0; r < 2; ++r) {
        textLabels1[r] = GetTabEntry(kRowLabels, r);
        textLabels2[r] = GetTabEntry(kRowLabels, r);
    }
    for (int r = 0; r < 15; ++r) {
        amountLabels1[r] = GetTabEntry(kRowLabels, 2 + r);
        amountLabels2[r] = GetTabEntry(kRowLabels, 2 + r);
    }
    // What is computed takes no typing.
    for (int c = 1; c <= 6; ++c)
        for (int r : {ROW_GROSS_SUM, ROW_BASE_SUM}) {
            SetFieldEnabled(2000 + 100 * c + r, false);
            SetFieldEnabled(4000 + 100 * c + r, false);
        }
    for (int r = 0; r < 15; ++r)
        SetFieldEnabled(4700 + r, false);
}

void CBlk102::Calculate(int /*group*/, int /*changedId*/)
{
    for (int month = 1; month <= 12; ++month) {
        std::array<CBlkNum0E, 15>& column = Month(month);
        PutSum(column[ROW_GROSS_SUM], SumOfTyped(column[0], column[1], false));
        // Uses the sum just stored in the row above, so the order matters. Rows 0, 1 and 3 holding
        // 30000, 2000 and 1500 give 32000 and then 30500.
        PutSum(column[ROW_BASE_SUM], SumOfTyped(column[ROW_GROSS_SUM], column[3], true));
    }
    // The year's sum of every amount row; the payment day is a day of the month, not an amount.
    std::array<CBlkNum0E, 15>& year = amounts2[6];
    for (int r = 0; r < 15; ++r) {
        CNum0 sum;
        // Starting empty keeps the year's cell empty when no month has a value; the payment-day
        // row also ends up empty this way.
        sum.SetEmpty();
        if (r != ROW_PAYMENT_DAY)
            for (int month = 1; month <= 12; ++month)
                sum = SumOfTyped(sum, Month(month)[static_cast<size_t>(r)], false);
        PutSum(year[static_cast<size_t>(r)], sum);
    }
}

// ---- 066 ------------------------------------------------------------------------------------

CBlk066::CBlk066()
{
    SetTypeIndex(77);
    Declare(this, months, 1000, 9);
    Declare(this, booked, 1100, kBig);
    Declare(this, paid, 1200, kBig);
    Declare(this, difference, 1300, kBig);
    Declare(this, paymentDates, 1400, 9999);
    Declare(this, comments, 1500, 35);
    totalBooked.Init(this, 1610, 0, 0, kBig);
    totalPaid.Init(this, 1620, 0, 0, kBig);
    totalDifference.Init(this, 1630, 0, 0, kBig);
    note.Init(this, 1640, 0, 0, 999);
    SetMonthLabels();
}

void CBlk066::SetMonthLabels()
{
    const CPDate start = GetBokfData().m_FiscalYearStart;
    // Zero-based month; without a valid start date the rows begin with January.
    const int first = start.IsValid() ? start.GetMonth() - 1 : 0;
    // A start in July gives first = 6, so row 0 is month 7, row 5 is month 12 and row 6 wraps
    // round to month 1.
    for (int r = 0; r < 12; ++r)
        months[r] = MonthAbbreviation((first + r) % 12 + 1);
}

void CBlk066::InitNew()
{
    CBlkData2::InitNew();
    SetMonthLabels();
}

void CBlk066::Calculate(int /*group*/, int changedId)
{
    static const int bases[] = {1100, 1200};
    int row = 0, base = 0;
    // Fields outside the booked and paid columns affect no sum, so they leave the schedule as it
    // is. Id 1203 gives row 3.
    if (!FindRowInRanges(changedId, row, base, bases, 2, 12))
        return;
    // The row's difference has to be stored before the totals, because totalDifference adds up
    // that column.
    PutField(difference[row], booked[row] - paid[row]);
    SumNum0Column(totalBooked, booked.data(), 12);
    SumNum0Column(totalPaid, paid.data(), 12);
    SumNum0Column(totalDifference, difference.data(), 12);
}

void CBlk066::ClearAll()
{
    CBlkData2::ClearAll();
    for (int r = 0; r < 12; ++r) {
        paymentDates[r] = CPDate();
        paymentDates[r].OnValueChanged();
        difference[r].SetEmpty();
        paid[r].SetEmpty();
        booked[r].SetEmpty();
        comments[r] = "";
    }
    totalBooked.SetEmpty();
    totalPaid.SetEmpty();
    totalDifference.SetEmpty();
    note = "";
}
