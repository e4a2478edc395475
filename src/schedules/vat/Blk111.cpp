/*
 * Fills a monthly VAT form, six months to a page, from one table, kRows, which gives each row its
 * kind, its field ids and the id of its total. DeclareFields binds the cells by that table,
 * InitPages sets the page count and the month captions from the fiscal year, and Calculate derives
 * the computed rows and then the totals. A page's total starts from the total of the page before
 * it, so pages must be calculated in rising order.
 */
#include "schedules/vat/Blk111.h"

#include "data/BokfData.h"
#include "schedules/payroll/PayPeriods.h"
#include "schedules/vat/VatSchedule.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

constexpr int kBound = 99999999;

// The code tests only for DATE and VOUCHER; AMOUNT and COMPUTED rows are stored and summed alike.
// COMPUTED marks the five rows that CalculatePage overwrites on each run, so a value put there by
// other means does not last.
enum RowKind { AMOUNT, COMPUTED, DATE, VOUCHER };

struct Row
{
    RowKind kind;
    // Listed one by one because the ids follow no fixed step: row 25 has 3160 in its first column
    // and 1460 in its fourth.
    int ids[k111Columns];
    int sum;
};

// The rows of the form in their order.
constexpr Row kRows[k111Rows] = {
    {AMOUNT, {1110, 1120, 1130, 1140, 1150, 1160}, 1170},
    {AMOUNT, {1230, 1760, 1970, 2180, 2740, 2890}, 1490},
    {AMOUNT, {1240, 1770, 1980, 2190, 2750, 2900}, 1500},
    {AMOUNT, {1250, 1780, 1990, 2200, 2760, 2910}, 1510},
    {AMOUNT, {1260, 1790, 2000, 2210, 2770, 2920}, 1520},
    {AMOUNT, {1270, 1800, 2010, 2220, 2780, 2930}, 1530},
    {AMOUNT, {1280, 1810, 2020, 2230, 2790, 2940}, 1540},
    {AMOUNT, {1290, 1820, 2030, 2240, 2800, 2950}, 1550},
    {AMOUNT, {1300, 1830, 2040, 2250, 2810, 2960}, 1560},
    {AMOUNT, {1310, 1840, 2050, 2260, 2820, 2970}, 1570},
    {AMOUNT, {1320, 1850, 2060, 2270, 2830, 2980}, 1580},
    {AMOUNT, {1330, 1860, 2070, 2280, 2840, 2990}, 1590},
    {AMOUNT, {1340, 1870, 2080, 2290, 2850, 3000}, 1600},
    {AMOUNT, {1350, 1880, 2090, 2300, 2860, 3010}, 1610},
    {AMOUNT, {1360, 1890, 2100, 2310, 2870, 3020}, 1620},
    {COMPUTED, {1180, 1900, 2110, 2320, 2880, 3030}, 1630},
    {DATE, {1370, 1910, 2120, 2330, 2680, 3040}, 1640},
    {VOUCHER, {1380, 1920, 2130, 2340, 2690, 3050}, 1650},
    {AMOUNT, {1390, 1930, 2140, 2350, 2700, 3060}, 1660},
    {COMPUTED, {1400, 1940, 2150, 2360, 2710, 3070}, 1670},
    {DATE, {1410, 1950, 2160, 2370, 2720, 3080}, 1680},
    {VOUCHER, {1420, 1960, 2170, 2380, 2730, 3090}, 1690},
    {AMOUNT, {1430, 2390, 2450, 2510, 2560, 2620}, 1700},
    {COMPUTED, {1440, 2400, 2460, 2520, 2570, 2630}, 1710},
    {AMOUNT, {1450, 2410, 2470, 2530, 2580, 2640}, 1720},
    {COMPUTED, {3160, 2420, 2480, 1460, 2590, 2650}, 1730},
    {AMOUNT, {1470, 2430, 2490, 2540, 2600, 2660}, 1740},
    {COMPUTED, {1480, 2440, 2500, 2550, 2610, 2670}, 1750},
};

// Row numbers of the table.
enum : int {
    // These are indexes into both kRows and amounts. A row inserted in the table shifts every
    // number after it, including the literals 8 to 13 in CalculatePage.
    R_SALES = 0, R_EU_GOODS = 2, R_EU_GOODS_SALES = 5, R_OUTSIDE_EU = 6, R_EXEMPT = 7, R_VAT_FIRST = 8,
    R_INPUT_VAT = 14, R_TO_PAY = 15, R_PAID_DATE = 16, R_PAID_VOUCHER = 17, R_PAID = 18, R_DIFFERENCE = 19,
    R_BOOKED = 22, R_BOOKED_DIFFERENCE = 23, R_BOOKED_EU = 24,
    R_EU_DIFFERENCE = 25, R_LIST = 26, R_LIST_DIFFERENCE = 27,
};

// Row 16 gives 0 and anything else gives 1, so only the two DATE rows, 16 and 20, may be passed.
int DateSlot(int row)
{
    return row == R_PAID_DATE ? 0 : 1;
}

int VoucherSlot(int row)
{
    return row == R_PAID_VOUCHER ? 0 : 1;
}

} // namespace

// Counts calendar months with both ends included and ignores the days: July 2023 to December 2024
// gives 12 + 12 - 7 + 1 = 18. An end before the start can give zero or less, which the callers
// treat like a missing date.
int FiscalYearMonths()
{
    const CBokfData& data = GetBokfData();
    const CPDate& first = data.m_FiscalYearStart;
    const CPDate& last = data.m_FiscalYearEnd;
    if (!first.IsSet() || !first.IsValid() || !last.IsSet() || !last.IsValid())
        return 0;
    return (last.GetYear() - first.GetYear()) * 12 + last.GetMonth() - first.GetMonth() + 1;
}

// ---- the page ------------------------------------------------------------------------------------

void CBlk111Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    for (int c = 0; c < k111Columns; ++c)
        DeclarePageField(captions[static_cast<size_t>(c)], page, 3100 + 10 * c, 20);
    for (int n = 0; n < 4; ++n)
        DeclarePageField(notes[static_cast<size_t>(n)], page, 1190 + 10 * n, 50);
    for (int r = 0; r < k111Rows; ++r) {
        const Row& row = kRows[r];
        const size_t ri = static_cast<size_t>(r);
        for (int c = 0; c < k111Columns; ++c) {
            const size_t ci = static_cast<size_t>(c);
            if (row.kind == DATE)
                DeclarePageField(dates[static_cast<size_t>(DateSlot(r))][ci], page, row.ids[c], kBound);
            else if (row.kind == VOUCHER)
                DeclarePageField(vouchers[static_cast<size_t>(VoucherSlot(r))][ci], page, row.ids[c], 20);
            else
                DeclarePageField(amounts[ri][ci], page, row.ids[c], kBound);
        }
        // Date and voucher rows get a total field too, though CalculatePage adds none of their
        // cells to it.
        DeclarePageField(sums[ri], page, row.sum, kBound);
    }
}

void CBlk111Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (auto& caption : captions)
        caption.Clear();
    for (auto& note : notes)
        note.Clear();
    for (auto& row : amounts)
        for (auto& cell : row)
            cell.SetEmpty();
    for (auto& cell : sums)
        cell.SetEmpty();
    for (auto& row : dates)
        for (auto& cell : row) {
            cell = CPDate();
            cell.OnValueChanged();
        }
    for (auto& row : vouchers)
        for (auto& cell : row)
            cell.Clear();
}

void CBlk111Variabler::InitPage(int page)
{
    const CPDate& first = GetBokfData().m_FiscalYearStart;
    const bool valid = FiscalYearMonths() > 0;
    const int startYear = valid ? first.GetYear() : 2000;
    const int startMonth = valid ? first.GetMonth() : 1;
    for (int c = 0; c < k111Columns; ++c) {
        // Months are counted from January of the start year. With a start in July 2023, the first
        // column of page 1 has index 6 + 6 + 0 = 12, which becomes January 2024. Without a valid
        // fiscal year the count starts at January 2000.
        const int index = startMonth - 1 + 6 * page + c;
        const int year = startYear + index / 12;
        const int month = index % 12 + 1;
        // The year is shown on the very first column and on every January, where it changes.
        const bool withYear = (page == 0 && c == 0) || month == 1;
        captions[static_cast<size_t>(c)] =
            withYear ? StrFormat("%d %s", year, MonthAbbreviation(month)) : CString(" ") + MonthAbbreviation(month);
    }
}

void CBlk111Variabler::CalculatePage(int page)
{
    // A negative row number means subtract that row. Row 0 has no negative form, so it can only be
    // added.
    auto sum = [this](std::initializer_list<int> rows, size_t c) {
        CNum0 total(0.0);
        for (int r : rows) {
            if (r < 0)
                CNum::Subtract(total, amounts[static_cast<size_t>(-r)][c], total);
            else
                CNum::Add(total, amounts[static_cast<size_t>(r)][c], total);
        }
        return total;
    };
    for (size_t c = 0; c < k111Columns; ++c) {
        // Must come before the difference below, which reads this row in the same pass.
        amounts[R_TO_PAY][c] = sum({8, 9, 10, 11, 12, 13, -R_INPUT_VAT}, c);
        // The payment is added, not subtracted: 500 to pay and a payment entered as -500 leave
        // zero.
        amounts[R_DIFFERENCE][c] = sum({R_TO_PAY, R_PAID}, c);
        amounts[R_BOOKED_DIFFERENCE][c] = sum({R_SALES, R_EU_GOODS_SALES, R_OUTSIDE_EU, R_EXEMPT, -R_BOOKED}, c);
        amounts[R_EU_DIFFERENCE][c] = sum({R_EU_GOODS, -R_BOOKED_EU}, c);
        amounts[R_LIST_DIFFERENCE][c] = sum({R_EU_GOODS_SALES, -R_LIST}, c);
    }
    for (auto& cell : sums)
        cell.SetEmpty();
    // Brings forward the previous page's totals: 600 there and 300 in this page's months make 900
    // here, so the last page shows the total of all pages.
    if (page >= 1) {
        const auto* previous = static_cast<CBlk111*>(GetOwner())->Page(page - 1);
        for (size_t r = 0; r < k111Rows; ++r) {
            CNum0 total;
            CNum::Add(sums[r], previous->sums[r], total);
            sums[r] = total;
        }
    }
    for (int r = 0; r < k111Rows; ++r) {
        if (kRows[r].kind == DATE || kRows[r].kind == VOUCHER)
            continue;
        const size_t ri = static_cast<size_t>(r);
        CNum0 total = sums[ri];
        for (const CBlkNum0E& cell : amounts[ri])
            CNum::Add(total, cell, total);
        sums[ri] = total;
    }
}

// ---- the schedule ----------------------------------------------------------------------------------

CBlk111::CBlk111()
{
    SetTypeIndex(TYPE_VAT_TURNOVER);
    // An unknown fiscal year counts as 0 months and gets two pages.
    CreateInitialPages(FiscalYearMonths() > 12 ? 3 : 2);
}

std::unique_ptr<CBlkVariabler> CBlk111::CreatePage()
{
    return std::make_unique<CBlk111Variabler>(this);
}

const int* CBlk111::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 206, 156, -1};
    return ids;
}

// Each pass adds or removes at most one page, and the loop reads the page count anew, so a page
// added on the way gets its captions in a later pass. An unknown fiscal year leaves the count as
// it is.
void CBlk111::InitPages()
{
    const int months = FiscalYearMonths();
    for (int p = 0; p < GetPageCount(); ++p) {
        if (months > 0 && months <= 12 && GetPageCount() > 2)
            RemoveLastPage(false);
        else if (months > 12 && GetPageCount() < 3)
            AddPage(false);
        // The removal above may have taken away page p itself.
        if (p < GetPageCount())
            Page(p)->InitPage(p);
    }
}

void CBlk111::InitNew()
{
    CBlkData2Multi::InitNew();
    InitPages();
}

void CBlk111::Calculate(int /*group*/, int /*changedId*/)
{
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->CalculatePage(p);
}

// The captions are written again after the base class has done its clearing.
void CBlk111::ClearAll()
{
    CBlkData2Multi::ClearAll();
    InitPages();
}
