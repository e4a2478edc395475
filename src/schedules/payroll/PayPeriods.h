#pragma once

// What the employer-contribution schedules share: the fiscal year's pay periods, the
// contribution of one group, the capped support deduction, the field states of a page, the
// cursor order down each pay-period column and the band strings of the reconciliation frame.

#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/BlkFields.h"
#include "schedules/framework/layout/LayoutTypes.h"

#include <vector>

constexpr int kPeriodColumns = 6;

// The fiscal-year start and closing date; true when both are set.
bool GetFiscalYearDates(CPDate& start, CPDate& end);
int CountFiscalYearMonths(const CPDate& start, const CPDate& end);

// Sets a field and redraws it.
template <class Field, class Value>
void PutField(Field& field, const Value& value)
{
    field = value;
    field.OnValueChanged();
}

// The state byte of a field's entry (0 editable, 1 read-only, 3 hidden), redrawn; nothing when
// the schedule does not hold the id.
void SetPayPeriodFieldState(CBlkData* owner, int id, int state);
int GetPayPeriodFieldState(CBlkData* owner, int id);

// basis x rate / 100 in kronor: the 2-decimal product divided by 100, taken to millionths, then
// cut toward zero (cut) or rounded half away from zero.
void CalcContribution(CBlkNum0E& out, const CNum0& basis, const CNum2& rate, bool cut);

// Entry index (from 0) of a tab-separated string of the string table; "" past its end.
CString GetTabEntry(unsigned stringId, int index);
// The month's abbreviation from the string table ("Jan" ... "Dec"), month 1 to 12.
CString MonthAbbreviation(int month);

// Two pages, or three for a fiscal year longer than 12 months (no questions); nothing
// without both fiscal-year dates.
void FitPagesToFiscalYear(CBlkData2Multi& schedule);

// The month and year from which BuildPeriodTitle titles a page's columns. yearOfPage2WithoutEnd:
// with the fiscal-year start set but no closing date, page 2 still counts from the start year + 2.
void GetPeriodTitleStart(int page, bool yearOfPage2WithoutEnd, int& month, int& year);

// The calendar month (1..12) and year of a page's column: 6 x page + column months after the
// fiscal-year start (with requireEnd, only when the closing date is set too), else after January
// of the current year.
void GetColumnMonth(int page, int column, bool requireEnd, int& month, int& year);

// The cursor order of a pay-period page: for each column its base, group, support and
// calculation rows (the scans stop at the cell with scanEnd), then its payment date; then
// every other cell in layout order. The spans are the last row offsets that the scans take
// and that the final step leaves out.
struct PayPeriodScan
{
    int scanEnd;
    int baseScan, baseSkip;
    bool support;
    int calcScan, calcSkip;
};
void OrderCellsByPayPeriod(RawLayout* raw, const PayPeriodScan& scan);

// One segment per layout resource of the pages (header, body, footer each), each ended by 255,
// the whole ended by 0: the reconciliation frame (200) is dropped from every body but the last;
// for print also the status (119) and, in a print run, the footer (127).
const unsigned char* BuildReconciliationBands(std::vector<unsigned char>& out, int pages, bool forPrint);
// The band string of one layout resource: the screen string, but for print of two or three
// pages from outside the print-central range (1000..1999) the print string; a one-page print
// keeps the framework's (onePagePrint).
template <class Fallback>
const unsigned char* ReconciliationSkipCodes(std::vector<unsigned char>& out, int pages, bool printer, int resourceId,
                                             Fallback onePagePrint)
{
    if (printer && pages == 1)
        return onePagePrint();
    const bool printBands = printer && (pages == 2 || pages == 3) && (resourceId < 1000 || resourceId > 1999);
    return BuildReconciliationBands(out, pages, printBands);
}
