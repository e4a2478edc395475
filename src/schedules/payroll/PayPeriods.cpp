/*
 * Turns the fiscal-year dates into page counts, column months and title years, and supplies the
 * field-state, arithmetic and layout helpers of the contribution schedules. The month functions
 * start from GetFiscalYearDates and fall back to January of the current year when a date they need
 * is not set. The functions keep no state of their own between calls: dates come from the shared
 * company data, and results go out through reference parameters, the caller's layout or the
 * caller's vector.
 */
#include "schedules/payroll/PayPeriods.h"

#include "data/BokfData.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "values/StrUtil.h"

#include <array>
#include <string>

namespace {

constexpr unsigned kMonthNames = 61147;
// First control id of the calculation rows in each pay-period column. The first step is 60 and the
// later ones 100, so the ids need a table and not a formula.
constexpr int kContributionBase[kPeriodColumns] = {2500, 2560, 2660, 2760, 2860, 2960};

} // namespace

// Both dates are written even when the result is false. Callers rely on that to use a start date
// whose end date is not set.
bool GetFiscalYearDates(CPDate& start, CPDate& end)
{
    const CBokfData& data = GetBokfData();
    start = data.m_FiscalYearStart;
    end = data.m_PeriodEnd;
    return start.IsSet() && end.IsSet();
}

int CountFiscalYearMonths(const CPDate& start, const CPDate& end)
{
    // Both end months count and days are ignored: May 2023 to April 2024 gives 12 * 1 + 4 - 5 + 1
    // = 12.
    return 12 * (end.GetYear() - start.GetYear()) + end.GetMonth() - start.GetMonth() + 1;
}

void SetPayPeriodFieldState(CBlkData* owner, int id, int state)
{
    if (CIDOTabEntry* entry = owner->FindFieldEntry(id)) {
        // The state replaces the low byte and the entry's other flags survive. It must lie within
        // 0..255, or its higher bits would be mixed into those flags.
        entry->flags = (entry->flags & ~0xFF) | state;
        if (CScheduleDocument* document = owner->GetDocument())
            document->UpdateFieldInViews(id);
    }
}

int GetPayPeriodFieldState(CBlkData* owner, int id)
{
    const CIDOTabEntry* entry = owner->FindFieldEntry(id);
    // -1 means that no entry exists; it cannot be mistaken for a state, which is 0..255.
    return entry ? (entry->flags & 0xFF) : -1;
}

void CalcContribution(CBlkNum0E& out, const CNum0& basis, const CNum2& rate, bool cut)
{
    const CNum2 product = CNum2::ExactProduct(basis, rate);
    // An error in an operand or in the product marks the result as an error before any double is
    // taken from it. Otherwise 10000 at 31.42 gives 314200 / 100 = 3142.
    if (product.IsError() || basis.IsError() || rate.IsError()) {
        out.SetError();
        return;
    }
    const double value = product.AsDouble() / 100.0;
    if (cut)
        out.SetFromDoubleCut(value);
    else
        out.SetFromDouble(value);
}

CString GetTabEntry(unsigned stringId, int index)
{
    const std::string entries(static_cast<const char*>(LoadResString(stringId)));
    std::string part;
    int at = 0;
    // Tabs only advance the counter, so an index below 0 or past the last entry matches no
    // character and the result stays empty.
    for (char ch : entries) {
        if (ch == '\t')
            ++at;
        else if (at == index)
            part += ch;
    }
    return CString(part.c_str());
}

CString MonthAbbreviation(int month)
{
    return GetTabEntry(kMonthNames, month - 1);
}

void FitPagesToFiscalYear(CBlkData2Multi& schedule)
{
    CPDate start, end;
    if (!GetFiscalYearDates(start, end))
        return;
    const int months = CountFiscalYearMonths(start, end);
    // One call changes the count by at most one page, and a page count that already fits is left
    // alone.
    if (months > 12 && schedule.GetPageCount() < 3)
        schedule.AddPage(false);
    else if (months <= 12 && schedule.GetPageCount() > 2)
        schedule.RemoveLastPage(false);
}

void GetPeriodTitleStart(int page, bool yearOfPage2WithoutEnd, int& month, int& year)
{
    CPDate start, end;
    const bool dated = GetFiscalYearDates(start, end);
    month = 1;
    year = CPDate::GetCurrentYear();
    if (dated) {
        if (page <= 1) {
            // Page 1 begins six months after page 0: a July start gives 7 + 6 = 13, wrapped to
            // January of the following year.
            month = start.GetMonth() + 6 * page;
            if (month > 12)
                month -= 12;
        } else {
            month = start.GetMonth();
        }
        year = start.GetYear() + 1;
    }
    // The year of page 0 needs just the start date; without a closing date the month stays at
    // January.
    if (page == 0 && start.IsSet())
        year = start.GetYear();
    else if (page == 2 && dated)
        year = start.GetMonth() == 1 ? start.GetYear() + 1 : start.GetYear() + 2;
    else if (page == 2 && start.IsSet() && yearOfPage2WithoutEnd)
        year = start.GetYear() + 2;
}

void GetColumnMonth(int page, int column, bool requireEnd, int& month, int& year)
{
    CPDate start, end;
    const bool dated = GetFiscalYearDates(start, end);
    int firstMonth = 1;
    int firstYear = CPDate::GetCurrentYear();
    if (dated || (!requireEnd && start.IsSet())) {
        firstMonth = start.GetMonth();
        firstYear = start.GetYear();
    }
    // Months are counted from January of the first year. For a start in September 2023, page 1,
    // column 2 gives 8 + 6 + 2 = 16, which is month 5 of 2024.
    const int offset = firstMonth - 1 + 6 * page + column;
    month = offset % 12 + 1;
    year = firstYear + offset / 12;
}

void OrderCellsByPayPeriod(RawLayout* raw, const PayPeriodScan& scan)
{
    // A layout with fewer than 30 cells keeps its order.
    if (!raw || raw->cells.size() < 30)
        return;
    struct Range {
        int first, last;
    };
    auto columnRanges = [&](int c, bool forScan) {
        const int base = 1400 + 50 * c;
        const int group = 1860 + 100 * c;
        const int support = 4210 + 10 * c;
        const int calc = kContributionBase[c];
        std::vector<Range> ranges{{base, base + (forScan ? scan.baseScan : scan.baseSkip)}, {group, group + 5}};
        if (scan.support)
            ranges.push_back({support, support + 2});
        ranges.push_back({calc, calc + (forScan ? scan.calcScan : scan.calcSkip)});
        return ranges;
    };
    const std::vector<RawLayoutCell>& cells = raw->cells;
    // When no cell has the id scanEnd, the scans run over the whole layout.
    size_t scanEnd = cells.size();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].controlId == scan.scanEnd) {
            scanEnd = i;
            break;
        }
    std::vector<RawLayoutCell> ordered;
    ordered.reserve(cells.size());
    for (int c = 0; c < kPeriodColumns; ++c) {
        for (const Range& range : columnRanges(c, true))
            for (size_t i = 0; i < scanEnd; ++i)
                if (cells[i].controlId >= range.first && cells[i].controlId <= range.last)
                    ordered.push_back(cells[i]);
        // The payment date is looked up among all cells, also those behind scanEnd.
        for (const RawLayoutCell& cell : cells)
            if (cell.controlId == 3100 + 100 * c)
                ordered.push_back(cell);
    }
    // Goes by id and the skip spans, not by what was copied, so scan and skip spans together
    // decide where a cell appears.
    auto taken = [&](int id) {
        for (int c = 0; c < kPeriodColumns; ++c) {
            if (id == 3100 + 100 * c)
                return true;
            for (const Range& range : columnRanges(c, false))
                if (id >= range.first && id <= range.last)
                    return true;
        }
        return false;
    };
    for (const RawLayoutCell& cell : cells)
        if (!taken(cell.controlId))
            ordered.push_back(cell);
    // cells refers to the vector replaced here, so this must stay after the last read of it.
    raw->cells = std::move(ordered);
}

const unsigned char* BuildReconciliationBands(std::vector<unsigned char>& out, int pages, bool forPrint)
{
    out.clear();
    const bool printRun = GetScheduleContext().printRun;
    for (int p = 0; p < pages; ++p)
        for (int r = 0; r < 3; ++r) {
            if (forPrint) {
                out.push_back(119);
                if (printRun)
                    out.push_back(127);
            }
            if (r == 1 && p + 1 < pages)
                out.push_back(200);
            out.push_back(255);
        }
    out.push_back(0);
    // The pointer leads into out and holds until the caller changes or destroys that vector. Two
    // pages on screen give 255, 200, 255, 255, 255, 255, 255, 0.
    return out.data();
}
