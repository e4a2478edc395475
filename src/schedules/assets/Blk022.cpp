// The depreciation schedules 022, 022DPlan and 022Plan and their pages.

#include "schedules/assets/Blk022.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/assets/AssetFields.h"
#include "schedules/assets/AssetStrings.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cctype>
#include <cstring>

using namespace assetfields;

namespace {

constexpr int kBig = 99999999;
constexpr int kPeriodHeaderIds[4] = {1047, 2000, 2002, 2004};

void PutEmpty(CBlkNum0E& field)
{
    field.SetEmpty();
}

void CopyAccount(CBlkLongE& target, const CBlkLongE& source)
{
    if (source.GetState() == INT_STATE_VALUE && !(source.GetValue() == 0 && source.GetState() == INT_STATE_EMPTY))
        target.SetValue(source.GetValue());
    else
        target.SetEmpty();
}

// A date typed as a text in the plan for machinery: the program's date forms, and also a year
// with a month and a day of one or two digits ("2012-7-1"), which the date column of that plan
// has always taken.
bool ReadPlanDate(const CString& text, CPDate& date)
{
    if (text.IsEmpty())
        return false;
    if (date.ParseText(text.GetString()) && date.IsValid())
        return true;
    int part[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int which = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            // The digit limit is four for the year and two for month and day, so a longer run of
            // digits is refused before the part can grow too large for an int.
            if (++digits[which] > (which == 0 ? 4 : 2))
                return false;
            part[which] = part[which] * 10 + (ch - '0');
        } else if (ch == '-' && which < 2 && digits[which] > 0) {
            ++which;
        } else {
            return false;
        }
    }
    // Two dashes, a four-digit year and a day are required: "12-7-1" fails on the year and
    // "2012-7-" on the missing day. The month needs no test, since the second dash was accepted
    // only after a month digit.
    if (which != 2 || digits[0] != 4 || digits[2] == 0)
        return false;
    CPDate parsed;
    if (!parsed.SetDate(part[0], part[1], part[2]) || !parsed.IsValid())
        return false;
    // The caller's date is replaced only once the calendar check has passed; "2012-2-31" has the
    // right form but is no date.
    date = parsed;
    return true;
}

CNum2 Hundredths(const CNum& amount)
{
    CNum2 r;
    r.RoundToHundredths(amount);
    return r;
}

} // namespace

// ---- the page ----------------------------------------------------------------------------------

const DepreciationColumns kEquipmentColumns = {DepreciationKind::Equipment, 35, k022Rows, 1080, 1250, 1280, 1755};
const DepreciationColumns kBuildingsPlanColumns = {DepreciationKind::BuildingsPlan, 90, kPlanRows, 1900, 10000, 1950, 1810};
const DepreciationColumns kPlanColumns = {DepreciationKind::Plan, 62, kPlanRows, 1900, 2050, 1950, 1755};

CDepreciationPage::CDepreciationPage(CBlkData2Multi* owner, const DepreciationColumns& columns)
    : CBlkVariabler(owner), m_columns(columns)
{
    // A new page starts in percentage mode. One of the three unit cells is meant to be set at a
    // time; Calculate restores that rule when a unit cell changes and falls back to percent when
    // none is set.
    unitPercent.SetValue(1);
    unitYears.SetValue(0);
    unitMonths.SetValue(0);
    unlock.SetValue(0);
    // Calculate computes rows only while this flag holds a plain zero value, so the state of the
    // flag matters as well as its number.
    importFlag = CNum0();
    // The base class gets a pointer to a member of this object. A member-wise copy of a page would
    // still point at the caption of the page it was copied from.
    m_totalCaptionField = &totalCaption;
}

void CDepreciationPage::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    m_page = page;
    const int rows = m_columns.rows;
    const DepreciationKind kind = m_columns.kind;
    DeclarePageField(text, page, 1015, 50);
    DeclarePageField(assetAccount, page, 1025, 9999);
    DeclarePageField(accumulatedAccount, page, 1030, 9999);
    DeclarePageField(depreciationAccount, page, 1040, 9999);
    DeclarePageField(unitYears, page, 1035, 1);
    DeclarePageField(unitMonths, page, 15000, 1);
    DeclarePageField(unitPercent, page, 1045, 1);
    DeclarePageField(unlock, page, 1036, 1);
    DeclarePageField(unlockCaption, page, 1037, 50);
    DeclarePageField(importNote, page, 16010, 50);
    DeclarePageField(importFlag, page, 16000, 1);
    for (int i = 0; i < 4; ++i)
        DeclarePageField(periodHeader[static_cast<size_t>(i)], page, kPeriodHeaderIds[i], 6);
    // The plan for buildings has no such cell. For the two other kinds it is the source from which
    // AfterRead fills empty row periods in data of older levels.
    if (kind != DepreciationKind::BuildingsPlan)
        DeclarePageField(oldPeriod, page, 1020, kBig);
    if (kind == DepreciationKind::Equipment)
        DeclarePageField(unused3000, page, 3000, 200);
    // The plan for machinery keeps its acquisition date as text, the other two kinds as a date
    // field. Both use column 1050, and AcquisitionDate and IsRowEmpty hide the difference from the
    // rest of the code.
    if (kind == DepreciationKind::Plan) {
        DeclarePageField(unused1760, page, 1760, kBig);
        DeclarePageColumn(acquiredText.data(), rows, page, 1050, 15);
        DeclarePageColumn(unused1250.data(), rows, page, 1250, kBig);
    } else {
        DeclarePageColumn(acquired.data(), rows, page, 1050, 20991231);
    }
    // A cell's id is the column's base id plus its row, so two neighbouring columns must lie at
    // least as far apart as the page has rows. In the equipment schedule 1050 and 1080, and also
    // 1250 and 1280, leave room for 30 rows; in the plans 1900 and 1950 leave room for 50.
    DeclarePageColumn(description.data(), rows, page, m_columns.description, 20);
    DeclarePageColumn(value.data(), rows, page, 1150, kBig);
    DeclarePageColumn(depreciable.data(), rows, page, m_columns.depreciable, kBig);
    DeclarePageColumn(period.data(), rows, page, m_columns.period, kBig);
    DeclarePageColumn(before.data(), rows, page, 1350, kBig);
    DeclarePageColumn(year.data(), rows, page, 1450, kBig);
    DeclarePageColumn(through.data(), rows, page, 1550, kBig);
    DeclarePageColumn(book.data(), rows, page, 1650, kBig);
    DeclarePageField(totalCaption, page, 15001, 50);
    DeclarePageField(totalValue, page, 1750, kBig);
    DeclarePageField(totalDepreciable, page, m_columns.depreciableTotal, kBig);
    DeclarePageField(totalBefore, page, 1770, kBig);
    DeclarePageField(totalYear, page, 1780, kBig);
    DeclarePageField(totalThrough, page, 1790, kBig);
    DeclarePageField(totalBook, page, 1800, kBig);
}

void CDepreciationPage::RefreshPageFields(int page)
{
    // The first page has no carry row and owns the header cells, so it is left alone. Later pages
    // get a locked row 0 and locked accounts, units and flags, because their values come from the
    // page before or from the first page.
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    // These are bare column ids, which address row 0, the carry row.
    for (int column : {1050, m_columns.description, 1150, m_columns.depreciable, m_columns.period, 1350, 1450, 1550,
                       1650})
        SetPageFieldReadOnly(page, column);
    description[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
    for (int id : {1025, 1030, 1040, 1035, 15000, 1045, 16000, 1036})
        SetPageFieldReadOnly(page, id);
}

// Row 0 takes over the totals of the page before, and the page's own sums then include that row.
// Totals therefore run on: 500 on page one and 200 of new rows on page two give 700 on page two.
// Both pages must be of the same schedule, since the cast is unchecked, and the previous page must
// already be summed.
void CDepreciationPage::CarryFromPreviousPage(CBlkVariabler& previousPage)
{
    auto& previous = static_cast<CDepreciationPage&>(previousPage);
    Put(value[0], previous.totalValue);
    Put(depreciable[0], previous.totalDepreciable);
    Put(before[0], previous.totalBefore);
    Put(year[0], previous.totalYear);
    Put(through[0], previous.totalThrough);
    Put(book[0], previous.totalBook);
}

void CDepreciationPage::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (int r = 0; r < m_columns.rows; ++r) {
        // The closing accumulated depreciation becomes the opening one: before 20000, year 10000
        // and through 30000 turn into before 30000 with an empty year. The copy must be made while
        // the through column still holds the old year's figure.
        Put(before[static_cast<size_t>(r)], through[static_cast<size_t>(r)]);
        PutEmpty(year[static_cast<size_t>(r)]);
    }
}

// The resource string holds up to four header lines separated by tabs. "A\tB" fills the first two
// cells and empties the other two, so nothing remains of an earlier, longer header; text after a
// fourth tab is dropped.
void CDepreciationPage::SetPeriodColumnHeader(unsigned stringId)
{
    const CString source = LoadResString(stringId);
    std::array<CString, 4> pieces;
    size_t piece = 0;
    for (int i = 0; i < source.GetLength() && piece < pieces.size(); ++i) {
        const char ch = source[i];
        if (ch == '\t')
            ++piece;
        else
            pieces[piece] += ch;
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        periodHeader[i] = pieces[i];
}

// Switches the columns for the year's depreciation, the accumulated depreciation and the book
// value between computed and typed cells. On later pages the loop begins at row 1, so that
// unlocking never opens the carry row, which the refresh has just locked.
void CDepreciationPage::LockComputedCells(bool unlocked, int page)
{
    RefreshPageFields(page);
    for (int r = page >= 1 ? 1 : 0; r < m_columns.rows; ++r)
        for (int column : {1450, 1550, 1650})
            SetPageFieldReadOnly(page, column + r, !unlocked);
}

CPDate CDepreciationPage::AcquisitionDate(int r) const
{
    const size_t i = static_cast<size_t>(r);
    if (m_columns.kind != DepreciationKind::Plan)
        return acquired[i];
    CPDate date;
    // Unreadable text gives a default date rather than whatever a failed parse left in the local
    // one. Callers must test IsValid before they compare the result.
    if (!ReadPlanDate(acquiredText[i], date))
        return CPDate();
    return date;
}

bool CDepreciationPage::IsRowEmpty(int r) const
{
    const size_t i = static_cast<size_t>(r);
    // In the plan for machinery any text in the date cell makes the row used, even text that is no
    // date. The other kinds need a date that is both valid and set.
    const bool noDate = m_columns.kind == DepreciationKind::Plan ? acquiredText[i].IsEmpty()
                                                                 : !acquired[i].IsValid() || !acquired[i].IsSet();
    return noDate && description[i].IsEmpty() && value[i].IsEmpty() && depreciable[i].IsEmpty() &&
           period[i].IsEmpty() && before[i].IsEmpty() && year[i].IsEmpty() && through[i].IsEmpty() &&
           book[i].IsEmpty();
}

void CDepreciationPage::ApplyOldPeriod()
{
    // A row's own period wins, and empty rows stay empty; only rows in use without a period take
    // the page's old common one.
    for (int r = 0; r < m_columns.rows; ++r)
        if (!IsRowEmpty(r) && period[static_cast<size_t>(r)].IsEmpty())
            Put(period[static_cast<size_t>(r)], oldPeriod);
}

// ---- what the three schedules share ---------------------------------------------------------------

CDepreciationSchedule::CDepreciationSchedule(const DepreciationColumns& columns) : m_columns(columns)
{
    SetTypeIndex(columns.typeIndex);
    // A starting value of one ordinary year, which holds until LoadFiscalYear can count the days
    // between the closing's dates.
    m_dayCount.SetValue(365);
}

// Copies the closing's dates into the schedule and recalculates, since the rows depend on them.
// ComputeRowDepreciation works from these two dates and not from the day count. Pages must exist
// first, because Calculate returns at once when the addressed page is missing.
void CDepreciationSchedule::LoadFiscalYear()
{
    const CBokfData& data = GetBokfData();
    m_yearStart = data.m_FiscalYearStart;
    m_yearEnd = data.m_FiscalYearEnd;
    if (m_columns.kind == DepreciationKind::Equipment) {
        m_dayCount = CBaseBokfData::FiscalYearDays(m_yearStart, m_yearEnd);
        // Id 1035 also brings the unit cells into order before the rows are computed, while 1020,
        // used for the plans below, recomputes the rows without touching the units.
        Calculate(1450, 1035);
        return;
    }
    // The plans keep their day count when the closing lacks a date.
    if (m_yearStart.IsValid() && m_yearEnd.IsValid())
        m_dayCount = CBaseBokfData::FiscalYearDays(m_yearStart, m_yearEnd);
    Calculate(1450, 1020);
}

int CDepreciationSchedule::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    // Control ids repeat on each page at a distance of kPageIdStep, so the remainder identifies
    // the button whichever page it was pressed on.
    if (controlId % kPageIdStep == 300)
        AddPage(true);
    return 1;
}

const BlkGridDescriptor* CDepreciationSchedule::GetGridDescriptor()
{
    // One table per schedule object: the last id follows its page count.
    m_grid[0] = {1050, 0, 9, {0, 0, 0}};
    m_grid[1] = {m_columns.kind == DepreciationKind::BuildingsPlan ? 1150 : 1035, 0, 0, {0, 0, 0}};
    m_grid[2] = {0, 0, 0, {0, 0, 0}};
    const int last = m_columns.kind == DepreciationKind::Equipment ? 1676 : 1677;
    // With three pages the last id of the equipment schedule is 2 * kPageIdStep + 1676. The table
    // belongs to this object and is rewritten by each call, so callers get the current page count
    // but must not keep the pointer longer than the schedule.
    m_grid[0].lastId = (GetPageCount() - 1) * kPageIdStep + last;
    return m_grid;
}

bool CDepreciationSchedule::AddPage(bool ask)
{
    const bool result = CBlkData2Multi::AddPage(ask);
    if (GetPageCount() >= 1) {
        // The row table must cover the new page before its carry row can be marked. Units and
        // locks are then copied from the first page, and the calculation comes last so that the
        // new page gets its carried totals.
        m_rowInfo.SetSize(m_columns.rows * GetPageCount(), true);
        MarkCarryRowsUsed();
        PropagateDepreciationUnit();
        ApplyCellLocks();
        Calculate(0, 0);
    }
    return result;
}

void CDepreciationSchedule::Recalc(bool /*modified*/)
{
    Calculate(0, 1035);
    PropagateAccounts();
    PropagateImportFlag();
    PropagateDepreciationUnit();
}

void CDepreciationSchedule::PropagateAccounts()
{
    CDepreciationPage* first = Page(0);
    if (!first)
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        CDepreciationPage* page = Page(i);
        CopyAccount(page->assetAccount, first->assetAccount);
        CopyAccount(page->accumulatedAccount, first->accumulatedAccount);
        CopyAccount(page->depreciationAccount, first->depreciationAccount);
    }
}

// The first page is the master for the units and the unlock cell; whatever later pages hold is
// overwritten. If more than one unit is set, the header follows percent first, then months, then
// years.
void CDepreciationSchedule::PropagateDepreciationUnit()
{
    CDepreciationPage* first = Page(0);
    if (!first)
        return;
    for (int i = 1; i < GetPageCount(); ++i) {
        CDepreciationPage* page = Page(i);
        page->unitYears.SetValue(first->unitYears.GetValue());
        page->unitMonths.SetValue(first->unitMonths.GetValue());
        page->unitPercent.SetValue(first->unitPercent.GetValue());
        page->unlock.SetValue(first->unlock.GetValue());
    }
    // With none of the three set (data written outside the program) the header is the
    // percentage one, which the next calculation sets.
    unsigned header = IDS_022_PERIOD_PERCENT;
    if (first->unitPercent.IsSet())
        header = IDS_022_PERIOD_PERCENT;
    else if (first->unitMonths.IsSet())
        header = IDS_022_PERIOD_MONTHS;
    else if (first->unitYears.IsSet())
        header = IDS_022_PERIOD_YEARS;
    SetPeriodColumnHeaders(header);
}

void CDepreciationSchedule::SetPeriodColumnHeaders(unsigned stringId)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        Page(i)->SetPeriodColumnHeader(stringId);
        if (m_pDocument)
            m_pDocument->RedrawAllViews();
    }
}

void CDepreciationSchedule::ApplyCellLocks()
{
    CDepreciationPage* first = Page(0);
    if (!first)
        return;
    // The first page decides for the whole schedule. The two conditions are also the ones that
    // make Calculate skip the rows, so cells that can be typed into are not overwritten by a
    // calculation.
    const bool unlocked = IsOne(first->importFlag) || first->unlock.IsSet();
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->LockComputedCells(unlocked, i);
}

// Row 0 of each later page shows carried totals, so it must not be handed out as a free row to the
// import. With R rows per page the marked indexes are R, 2R and so on; an index outside the table
// is passed over.
void CDepreciationSchedule::MarkCarryRowsUsed()
{
    for (int i = 1; i < GetPageCount(); ++i) {
        const int row = i * m_columns.rows;
        if (row < m_rowInfo.GetCount() && !m_rowInfo.IsTaken(row))
            m_rowInfo.MarkReserved(row);
    }
}

CDepreciationPage* CDepreciationSchedule::GetPageOfRow(int row) const
{
    if (row < 0)
        return nullptr;
    // Row indexes run through the pages without a gap: index / rows is the page and index % rows
    // the row on it.
    return Page(row / m_columns.rows);
}

void CDepreciationSchedule::SetDisplayState(int id, int state)
{
    if (CIDOTabEntry* entry = FindFieldEntry(id)) {
        // The low eight bits of the flags hold the display state; the higher bits carry other
        // settings and are kept. An id without an entry is ignored.
        entry->flags = (entry->flags & ~0xFF) | state;
        if (m_pDocument)
            m_pDocument->UpdateFieldInViews(id);
    }
}

// ---- calculation ----------------------------------------------------------------------------------

void CDepreciationSchedule::Calculate(int group, int changedId)
{
    // The id holds both page and field: page = id / kPageIdStep, field = id % kPageIdStep. The
    // group matters only together with field 0; Calculate(0, 0) then verifies the accounts and
    // sums the pages without computing any row. With other fields the field alone decides what is
    // done.
    if (changedId < 0)
        return;
    const int n = changedId / kPageIdStep;
    const int f = changedId % kPageIdStep;
    CDepreciationPage* page = Page(n);
    if (!page)
        return;
    const bool plan = m_columns.kind != DepreciationKind::Equipment;
    const int rowColumns[8] = {1050, 1150, m_columns.depreciable, m_columns.period, 1350, 1450, 1550, 1650};

    // A row the user typed into is taken, so that a later import never fills it.
    if (plan && !IsRemovingChild()) {
        int r = 0, base = 0;
        if (FindRowInRanges(f, r, base, rowColumns, 8, m_columns.rows)) {
            const int index = n * m_columns.rows + r;
            if (index < m_rowInfo.GetCount() && !m_rowInfo.IsTaken(index))
                m_rowInfo.MarkReserved(index);
        }
    }

    if (group == 0 && f == 0) {
        for (int id : {1025, 1030, 1040}) {
            const CBlkLongE& account = id == 1025 ? page->assetAccount
                                       : id == 1030 ? page->accumulatedAccount
                                                    : page->depreciationAccount;
            // An account that has not been filled in is not verified, so a new schedule raises no
            // message for its blank account cells.
            if (AccountOf(account) != 0)
                VerifyAccountField(Id(n, id));
        }
    } else {
        switch (f) {
        case 1025:
        case 1030:
        case 1040:
            VerifyAccountField(changedId);
            PropagateAccounts();
            break;
        case 1035:
        case 15000:
        case 1045:
            // The cell just changed wins. Setting months (15000) while years is set clears years;
            // setting years (1035) clears months; percent (1045) clears both. Clearing the last
            // one that was set brings percent back.
            if (f == 1035 && page->unitYears.IsSet()) {
                page->unitPercent.SetValue(0);
                page->unitMonths.SetValue(0);
            }
            if ((f == 1035 || f == 15000) && page->unitMonths.IsSet()) {
                page->unitPercent.SetValue(0);
                page->unitYears.SetValue(0);
            }
            if (page->unitPercent.IsSet() ||
                (!page->unitYears.IsSet() && !page->unitMonths.IsSet() && !page->unitPercent.IsSet())) {
                page->unitPercent.SetValue(1);
                page->unitYears.SetValue(0);
                page->unitMonths.SetValue(0);
            }
            PropagateDepreciationUnit();
            break;
        case 1036:
            // Locking again replaces figures typed while the cells were open. The nested call with
            // 1035 recomputes the rows and must run while the unlock cell is already clear, since
            // the row step below is skipped otherwise.
            if (!page->unlock.IsSet())
                Calculate(0, 1035);
            ApplyCellLocks();
            PropagateDepreciationUnit();
            break;
        case 16000:
            PropagateImportFlag();
            ApplyCellLocks();
            break;
        default: break;
        }
    }

    // The totals are taken before the rows are computed, so that the end of the method can tell
    // whether the owner has to hear of a change.
    const CNum0 beforeTotal = GetTotalAccumulatedBefore();
    const CNum0 yearTotal = GetTotalYearDepreciation();
    const CNum0 bookTotal = GetTotalBookValue();

    const bool typed = page->importFlag.GetState() == NUM_VALUE && page->importFlag.GetScaled() == 0;
    // On an imported or unlocked page the amounts in the rows stand as entered, and the
    // calculation is limited to the sums and carried rows.
    if (typed && !page->unlock.IsSet()) {
        // A change of unit, common period or import flag affects the rows on all pages. They start
        // at the date column in the plans, so that the year is computed anew, and at the
        // depreciable amount in the equipment schedule, so that a typed amount is not replaced by
        // the acquisition value.
        if (f == 1035 || f == 1045 || f == 1020 || f == 15000 || f == 16000) {
            for (int p = 0; p < GetPageCount(); ++p)
                for (int r = 0; r < m_columns.rows; ++r)
                    CalculateRow(p, r, plan ? 1050 : 1250, changedId);
        } else {
            // A single cell recomputes its own row from its column onward: field 1152 is row 2 of
            // column 1150. Fields outside the eight columns, such as accounts, leave the rows
            // alone.
            int r = 0, base = 0;
            if (FindRowInRanges(f, r, base, rowColumns, 8, m_columns.rows))
                CalculateRow(n, r, base, changedId);
        }
    }

    // Runs for each change, also when no row was computed, because typed amounts and carried rows
    // still alter the sums.
    TotalsPass();

    // Totals in an error state count as unchanged, since comparing them would say nothing.
    const auto differs = [](const CNum& a, const CNum& b) {
        return !a.IsError() && !b.IsError() && a.Compare(b) != 0;
    };
    if (differs(beforeTotal, GetTotalAccumulatedBefore()) || differs(yearTotal, GetTotalYearDepreciation()) ||
        (plan && differs(bookTotal, GetTotalBookValue())))
        NotifyParent(false);
}

void CDepreciationSchedule::CalculateRow(int pageIndex, int r, int startColumn, int changedId)
{
    CDepreciationPage* page = Page(pageIndex);
    if (!page || r < 0 || r >= m_columns.rows)
        return;
    const size_t i = static_cast<size_t>(r);
    const DepreciationKind kind = m_columns.kind;
    // Row 0 of a later page. The equipment schedule leaves it out altogether; the plans skip just
    // the computation of the year, and the totals pass then writes the carried figures over the
    // row.
    const bool carryRow = pageIndex >= 1 && r == 0;
    // The carry row takes the previous page's totals in the totals pass.
    if (carryRow && kind == DepreciationKind::Equipment)
        return;
    // The step is the place in the chain where the work starts; it and the steps after it run,
    // those before it do not. This keeps the cell the user typed: a changed depreciable amount
    // starts at 'b' and is not overwritten by 'a', and a changed year in the equipment schedule
    // starts at 'e' and is not computed again.
    int step = 0;
    if (startColumn == 1150)
        step = 'a';
    else if (startColumn == m_columns.depreciable)
        step = 'b';
    else if (startColumn == 1350)
        step = kind == DepreciationKind::Equipment ? 'c' : 'd';
    else if (startColumn == 1050)
        step = kind == DepreciationKind::Equipment ? 'd' : kind == DepreciationKind::BuildingsPlan ? 'b' : 'D';
    else if (startColumn == m_columns.period)
        step = 'd';
    else if (startColumn == 1450)
        step = kind == DepreciationKind::Equipment ? 'e' : 'd';
    else if (startColumn == 1550)
        step = 'f';
    else if (startColumn == 1650)
        step = 'g';
    else
        return;
    // The steps in chain order; 'D' is the date step of the plan for machinery (after a).
    const auto from = [step](char s) {
        static const char order[] = "aDbcdefg";
        // The position in the string is the order. Starting at 'd' makes from('b') false and
        // from('d'), from('f') and from('g') true. A new step must be placed in this string as
        // well, or its test stays false.
        const char* at = std::strchr(order, step);
        const char* here = std::strchr(order, s);
        return at && here && at <= here;
    };

    CBlkNum0E& value = page->value[i];
    CBlkNum0E& depreciable = page->depreciable[i];
    CBlkNum0E& before = page->before[i];
    CBlkNum0E& year = page->year[i];
    CBlkNum0E& through = page->through[i];
    CBlkNum0E& book = page->book[i];
    const CBlkNum2E& period = page->period[i];

    if (from('a'))
        Put(depreciable, value);
    if (from('D') && kind == DepreciationKind::Plan) {
        CPDate date;
        // Text that can be read is rewritten in one uniform form, so "2012-7-1" does not stay as
        // typed. Unreadable text is left for the user to correct.
        CBlkString& text = page->acquiredText[i];
        if (ReadPlanDate(text, date))
            text = date.FormatDate(2, '-');
    }
    if (from('b')) {
        // The depreciable amount may not exceed the acquisition value. The equipment schedule
        // makes an exception when no acquisition value is given, so a depreciable amount can stand
        // there by itself.
        if (kind == DepreciationKind::Equipment) {
            if (!value.IsEmpty() && depreciable > value)
                Put(depreciable, value);
        } else if (depreciable > value) {
            Put(depreciable, value);
        }
    }
    if (from('d') && !carryRow) {
        // The plan for machinery computes the year's depreciation only from the date, the
        // acquisition value and the rate; a changed depreciable amount or earlier depreciation
        // only limits it.
        const bool compute = kind != DepreciationKind::Plan || startColumn == 1050 || startColumn == 1150 ||
                             startColumn == m_columns.period;
        (void)changedId;
        if (compute) {
            // A missing or zero period empties the year, which also keeps ComputeRowDepreciation
            // from dividing by zero.
            if (depreciable.IsEmpty() || period.IsEmpty() || period == CNum2())
                PutEmpty(year);
            else
                ComputeRowDepreciation(pageIndex, r);
        }
        if (!year.IsError() && year < CNum0())
            Put(year, CNum0());
        // Earlier and current depreciation together may not pass the depreciable amount. With
        // depreciable 80000, before 70000 and a computed year of 20000, the year becomes 10000. If
        // before is already 90000 the difference is negative and the year becomes zero.
        if (before + year > depreciable) {
            CNum0 limited = CNum0::Minus(depreciable, before);
            if (!limited.IsError() && limited < CNum0())
                limited = CNum0();
            Put(year, limited);
        }
    }
    if (from('f')) {
        // A row with neither amount gets an empty cell instead of a zero, because IsRowEmpty would
        // count a zero as a row in use.
        if (before.IsEmpty() && year.IsEmpty())
            PutEmpty(through);
        else
            Put(through, CNum0(before + year));
    }
    if (from('g')) {
        if (value.IsEmpty() && through.IsEmpty()) {
            PutEmpty(book);
        } else {
            CNum0 rest = CNum0::Minus(value, through);
            // The book value stops at the part that is not depreciated. Value 100000, depreciable
            // 80000 and through 90000 give a rest of 10000, which is raised to the floor of 20000.
            const CNum0 floor = CNum0::Minus(value, depreciable);
            if (!rest.IsError() && !floor.IsError() && rest < floor)
                rest = floor;
            Put(book, rest);
        }
    }
}

// Expects a period that is neither empty nor zero, which CalculateRow ensures. The depreciable
// amount is scaled by the part of the fiscal year the asset was held, then by the rate. For 100000
// held 73 of 365 days the share is 20000, and a life of 5 years or 60 months gives 4000 either
// way.
void CDepreciationSchedule::ComputeRowDepreciation(int pageIndex, int r)
{
    CDepreciationPage* page = Page(pageIndex);
    if (!page || r < 0 || r >= m_columns.rows)
        return;
    const size_t i = static_cast<size_t>(r);
    const bool yearValid = m_yearStart.IsValid() && m_yearEnd.IsValid();
    // The divisor is 366 for a span of exactly that length and 365 otherwise. The quotient is not
    // limited here, so a count of more days than the divisor gives more than one year's share.
    const double yearLength = yearValid && DaysInYearSpan(m_yearStart, m_yearEnd) == 366 ? 366.0 : 365.0;
    double days = 365.0;
    if (yearValid) {
        // An asset bought before the year, or one without a valid date, is counted from the first
        // day of the year. One bought during the year counts from its own date, and one bought
        // after the year gets zero days.
        CPDate from = m_yearStart;
        bool afterYear = false;
        // The plan for machinery gives every asset the whole year.
        if (m_columns.kind != DepreciationKind::Plan) {
            const CPDate acquired = page->AcquisitionDate(r);
            if (acquired.IsValid()) {
                if (m_yearStart <= acquired && acquired <= m_yearEnd)
                    from = acquired;
                else if (m_yearEnd < acquired)
                    afterYear = true;
            }
        }
        days = afterYear ? 0.0 : static_cast<double>(CBaseBokfData::FiscalYearDays(from, m_yearEnd).GetValue());
    }
    const double amount = page->depreciable[i].AsDouble();
    const double p = page->period[i].AsDouble();
    const double share = amount * (days / yearLength);
    double depreciation = 0.0;
    bool written = false;
    if (page->unitPercent.IsSet()) {
        depreciation = share * CNum4::FromPercent(page->period[i]).AsDouble();
        written = true;
    }
    if (page->unitYears.IsSet()) {
        depreciation = share * (100.0 / p) / 100.0;
        written = true;
    }
    if (page->unitMonths.IsSet()) {
        depreciation = share * (100.0 / (p / 12.0)) / 100.0;
        written = true;
    }
    // Decimals are cut off rather than rounded. With no unit set, the year's earlier content is
    // left as it was.
    if (written)
        page->year[i].SetFromDoubleTruncated(depreciation);
}

void CDepreciationSchedule::TotalsPass()
{
    const CString note = LoadResString(IDS_ASSET_IMPORTED_NOTE);
    const CString unlockText = LoadResString(IDS_ASSET_UNLOCK_ALL);
    const int rows = m_columns.rows;
    // The pages must be taken in rising order: carrying into page n needs the finished sums of
    // page n - 1, and the sums of page n must in turn include its carry row.
    for (int n = 0; n < GetPageCount(); ++n) {
        CDepreciationPage* page = Page(n);
        SetDisplayState(Id(n, 16000), 3);
        // The import note and the unlock cell with its caption exclude each other; the states are
        // set for both cases, so a page whose flag changes swaps from one to the other.
        if (IsOne(page->importFlag)) {
            SetDisplayState(Id(n, 16010), 0);
            page->importNote = note;
            SetDisplayState(Id(n, 1037), 3);
            ShowFieldControl(Id(n, 1036), 0);
        } else {
            SetDisplayState(Id(n, 16010), 3);
            SetDisplayState(Id(n, 1037), 0);
            ShowFieldControl(Id(n, 1036), 1);
            page->unlockCaption = unlockText;
        }
        CarryForwardPage(n);
        SumNum0Column(page->totalValue, page->value.data(), rows);
        SumNum0Column(page->totalDepreciable, page->depreciable.data(), rows);
        SumNum0Column(page->totalBefore, page->before.data(), rows);
        SumNum0Column(page->totalYear, page->year.data(), rows);
        SumNum0Column(page->totalThrough, page->through.data(), rows);
        SumNum0Column(page->totalBook, page->book.data(), rows);
    }
}

// ---- totals, links and the ledger --------------------------------------------------------------------

namespace {

const CDepreciationPage* LastPageOf(const CDepreciationSchedule& s)
{
    return static_cast<const CDepreciationPage*>(s.GetLastPage());
}

} // namespace

// Because the totals run on from page to page, the last page holds the total of the whole
// schedule. Adding up the pages would count the carried rows again. The four getters that follow
// work the same way.
CNum0 CDepreciationSchedule::GetTotalAcquisitionValue() const
{
    const CDepreciationPage* last = LastPageOf(*this);
    return last ? CNum0(last->totalValue) : CNum0E();
}

CNum0 CDepreciationSchedule::GetTotalAccumulatedBefore() const
{
    const CDepreciationPage* last = LastPageOf(*this);
    return last ? CNum0(last->totalBefore) : CNum0E();
}

CNum0 CDepreciationSchedule::GetTotalYearDepreciation() const
{
    const CDepreciationPage* last = LastPageOf(*this);
    return last ? CNum0(last->totalYear) : CNum0E();
}

CNum0 CDepreciationSchedule::GetTotalAccumulatedThrough() const
{
    const CDepreciationPage* last = LastPageOf(*this);
    return last ? CNum0(last->totalThrough) : CNum0E();
}

CNum0 CDepreciationSchedule::GetTotalBookValue() const
{
    const CDepreciationPage* last = LastPageOf(*this);
    return last ? CNum0(last->totalBook) : CNum0E();
}

CNum2 CDepreciationSchedule::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

void CDepreciationSchedule::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    // Other requesters leave the output untouched, while an unknown id from this requester empties
    // it, so the two cases differ for the caller.
    if (requesterType != 29)
        return;
    // The plan for machinery answers also without a page (its totals are then empty).
    if (!GetLastPage() && m_columns.kind != DepreciationKind::Plan)
        return;
    if (id == 1060)
        out = Hundredths(GetTotalAccumulatedBefore());
    else if (id == 1100)
        out = Hundredths(GetTotalYearDepreciation());
    else
        out.SetEmpty();
}

int CDepreciationSchedule::CompareWithLedger(LedgerDifferences& out)
{
    CDepreciationPage* first = Page(0);
    // The first page's accounts serve for the whole schedule. The asset account is compared with
    // the acquisition values, the accumulated account with depreciation through this year, and the
    // depreciation account with this year's amount alone.
    if (!first)
        return 0;
    return CheckThreeAccountsAgainstLedger(out, AccountOf(first->assetAccount), Hundredths(GetTotalAcquisitionValue()),
                                           AccountOf(first->accumulatedAccount),
                                           Hundredths(GetTotalAccumulatedThrough()),
                                           AccountOf(first->depreciationAccount),
                                           Hundredths(GetTotalYearDepreciation()));
}

void CDepreciationSchedule::AddClosingChecks(CCheckList* checks)
{
    CDepreciationPage* first = Page(0);
    if (!first)
        return;
    CScheduleHost& host = GetScheduleHost();
    bool all = true;
    for (int id : {1025, 1030, 1040}) {
        const CBlkLongE& field = id == 1025 ? first->assetAccount
                                 : id == 1030 ? first->accumulatedAccount
                                              : first->depreciationAccount;
        const int account = AccountOf(field);
        // The host call stands first in the condition so that it is made for each of the three
        // accounts, also after one has failed. The balance check makes sense only when all three
        // are present.
        if (!host.AddMissingAccountNumberCheck(checks, this, account, id) || account == 0)
            all = false;
    }
    if (all)
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

void CDepreciationSchedule::OnFieldFocused(int id)
{
    const int local = id % kPageIdStep;
    CDepreciationPage* first = Page(0);
    if (!first || (local != 1025 && local != 1030 && local != 1040))
        return;
    const int account = AccountOf(local == 1025   ? first->assetAccount
                                  : local == 1030 ? first->accumulatedAccount
                                                  : first->depreciationAccount);
    if (account == 0)
        return;
    // If the host does not take the account now, it is left in the context as pending.
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

// ---- changes of imported data, clearing -------------------------------------------------------------

void CDepreciationSchedule::ClearAll()
{
    CBlkData2Multi::ClearAll();
    LoadFiscalYear();
    Calculate(0, 1035);
    // Calculate reports only differences it sees itself, and its first reading of the totals comes
    // after the clearing, so the owner is told here in any case.
    NotifyParent(false);
}

// ---- the register import -------------------------------------------------------------------------

namespace {

CNum0 ParsedAmount(const CString& text)
{
    CNum0E amount;
    amount.ParseText(text.GetString(), '.', NUMCHAR_NONE);
    return amount;
}

template <class Field>
void PutParsed(Field& field, const CString& text)
{
    field.ParseText(text.GetString(), '.', NUMCHAR_NONE);
    field.OnValueChanged();
}

} // namespace

void CDepreciationSchedule::ImportRows(const CBlk2Create& creator, const CImportGroups& groups, int& position)
{
    const int group = ImportGroupOfSchedule();
    if (group < 0)
        return;
    const std::vector<const CImportValues*>& records = groups.GetGroup(group);
    // On entry the position is the record to start from, with a negative value meaning the first.
    // On return it is -1, or the index of the first record that found no row, from which a later
    // call can continue.
    const int start = position < 0 ? 0 : position;
    const int type = m_columns.typeIndex;
    // Every record this schedule would take is checked before anything is written, so that a
    // damaged file leaves the schedule as it was.
    if (!ImportGroupPasses(records, static_cast<size_t>(start), creator, type)) {
        position = -1;
        return;
    }
    position = -1;
    for (size_t i = static_cast<size_t>(start); i < records.size(); ++i) {
        if (!TakesRecord(records[i], creator, type))
            continue;
        if (!ImportRegisterRow(*records[i])) {
            position = static_cast<int>(i);
            break;
        }
    }
    // Id 0 sums and carries without computing the rows, so the amounts from the register stay
    // exactly as imported.
    Calculate(0, 0);
}

bool CDepreciationSchedule::ImportRegisterRow(const CImportValues& record)
{
    // With no free row a page is added without asking, and AddPage reserves that page's carry row,
    // so the row found afterwards is an ordinary one. If there is still none, the record is
    // refused and ImportRows stops there.
    int row = m_rowInfo.FirstFree();
    if (row < 0) {
        AddPage(false);
        row = m_rowInfo.FirstFree();
        if (row < 0)
            return false;
    }
    // Reserved before it is filled, so that the next record gets another row.
    m_rowInfo.MarkReserved(row);
    CDepreciationPage* page = GetPageOfRow(row);
    if (!page)
        return false;
    const size_t r = static_cast<size_t>(row % m_columns.rows);
    const DepreciationKind kind = m_columns.kind;

    // The register gives the asset's life in months, so the period written below is right only
    // with the months unit.
    page->unitMonths.SetValue(1);
    page->unitPercent.SetValue(0);
    page->unitYears.SetValue(0);
    page->unlock.SetValue(0);
    page->SetPeriodColumnHeader(IDS_022_PERIOD_MONTHS);
    ApplyCellLocks();

    const bool active = record.IsActive();
    page->assetAccount.SetValue(record.Account(IMP_ACC_ASSET));
    page->accumulatedAccount.SetValue(record.Account(IMP_ACC_VALUE_DECREASE));
    page->depreciationAccount.SetValue(record.Account(IMP_ACC_DEPRECIATION));

    const CString& dateText = record.Text(IMP_ACQUISITION_DATE);
    CPDate date;
    const bool dateValid = date.ParseText(dateText.GetString()) && date.IsValid();
    if (kind == DepreciationKind::BuildingsPlan)
        page->acquired[r].SetFromText(dateText);
    else if (kind == DepreciationKind::Plan)
        page->acquiredText[r] = dateValid ? date.FormatDate(2, '-') : CString();
    else if (dateValid)
        page->acquired[r].SetFromText(date.FormatDate(2, '-'));

    long long base = 0;
    if (kind == DepreciationKind::Equipment && (m_variant == VARIANT_022_A || m_variant == VARIANT_022_B)) {
        // Two equipment variants start from the tax base. The other schedules build the amount
        // from three figures: opening 100000, added this year 20000 and written down 5000 give
        // 115000.
        base = ImportLeadingInteger(record.Text(IMP_TAX_BASE));
    } else {
        base = ImportLeadingInteger(record.Text(IMP_OPENING_BASE)) + ImportLeadingInteger(record.Text(IMP_YEAR_BASE)) -
               ImportLeadingInteger(record.Text(IMP_WRITTEN_DOWN));
    }
    CNum0 depreciable;
    // The scaled form is the whole amount times one million, so 115000 is stored as 115000000000.
    // The widened product stays within 64 bits up to about 9.2 trillion.
    depreciable.SetScaled(static_cast<int64_t>(base) * 1000000, false, 0);
    Put(page->depreciable[r], depreciable);

    page->description[r] = record.Text(IMP_ASSET_NUMBER) + " " + record.Text(IMP_NAME);
    // An inactive asset gets no acquisition value, opening depreciation, accumulated depreciation
    // or book value, but its depreciation for the year is still written.
    if (active)
        PutParsed(page->value[r], record.Text(IMP_ACQUISITION_PRICE));
    PutParsed(page->period[r], record.Text(IMP_LIFE_MONTHS));
    if (active)
        PutParsed(page->before[r], record.Text(IMP_OPENING_DECREASE));
    PutParsed(page->year[r], record.Text(IMP_YEAR_DEPRECIATION));
    if (active) {
        // Needs the before and year cells filled just above. The book value is the register's own
        // residual value, not value less depreciation.
        Put(page->through[r], CNum0(page->before[r] + page->year[r]));
        Put(page->book[r], ParsedAmount(record.Text(IMP_RESIDUAL_VALUE)));
    }
    return true;
}

void CDepreciationSchedule::GetSruValues(int& count, std::vector<CString>& codes, CNum6* /*amounts*/)
{
    count = 0;
    codes.clear();
}

// ---- the equipment schedule 022 ------------------------------------------------------------------

CBlk022::CBlk022() : CDepreciationSchedule(kEquipmentColumns)
{
    // Page creation relies on the CreatePage override of this class, which a call from the base
    // constructor would not reach. The two plan schedules do the same in their constructors.
    CreateInitialPages(1);
}

std::unique_ptr<CBlkVariabler> CBlk022::CreatePage()
{
    return std::make_unique<CBlk022Variabler>(this);
}

const int* CBlk022::GetOwnLayoutResourceIds()
{
    // The list ends with -1 and is static, so the returned pointer stays valid after the call.
    static const int ids[] = {158, 134, 156, -1};
    return ids;
}

void CBlk022::InitNew()
{
    CBlkData2Multi::InitNew();
    LoadFiscalYear();
}

// The variant is the first letter of the part after the first dot, in either case: "022.a.1" gives
// A. No dot, an empty part or an unknown letter gives D.
void CBlk022::ApplyCodeSuffix(int /*id*/, const CString& codeText)
{
    const int dot = codeText.Find('.');
    CString piece = dot >= 0 ? codeText.Mid(dot + 1) : CString();
    const int next = piece.Find('.');
    if (next >= 0)
        piece = piece.Left(next);
    if (piece.IsEmpty()) {
        m_variant = VARIANT_022_D;
        return;
    }
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold for letters outside ASCII.
    switch (std::toupper(static_cast<unsigned char>(piece[0]))) {
    case 'A': m_variant = VARIANT_022_A; break;
    case 'B': m_variant = VARIANT_022_B; break;
    case 'C': m_variant = VARIANT_022_C; break;
    case 'E': m_variant = VARIANT_022_E; break;
    case 'F': m_variant = VARIANT_022_F; break;
    default: m_variant = VARIANT_022_D; break;
    }
}

void CBlk022::GetTypeCode(CString& out)
{
    CBlkData2::GetTypeCode(out);
    // Indexed by the variant's number, where D comes first and A second, so the table must follow
    // the values of the variant constants. A number outside 1 to 6, which a file could supply,
    // adds no suffix.
    static const char* const suffix[] = {"", ".D", ".A", ".B", ".C", ".E", ".F"};
    if (m_variant >= 1 && m_variant <= 6)
        out += suffix[m_variant];
}

// Help numbers go in letter order from A to F, unlike the variants' own numbering. GetFieldHelpId
// multiplies them by 100, so variant C adds 300 to the base help id.
int CBlk022::GetVariantHelpNumber() const
{
    switch (m_variant) {
    case VARIANT_022_A: return 1;
    case VARIANT_022_B: return 2;
    case VARIANT_022_C: return 3;
    case VARIANT_022_D: return 4;
    case VARIANT_022_E: return 5;
    case VARIANT_022_F: return 6;
    default: return 1;
    }
}

int CBlk022::GetFieldHelpId(int id)
{
    return CBlkData2Multi::GetFieldHelpId(id) + 100 * GetVariantHelpNumber();
}

int CBlk022::ImportGroupOfSchedule() const
{
    switch (m_variant) {
    case VARIANT_022_A: return IMPGROUP_022A;
    case VARIANT_022_B: return IMPGROUP_022B;
    case VARIANT_022_C: return IMPGROUP_022C;
    case VARIANT_022_E: return IMPGROUP_022E;
    case VARIANT_022_F: return IMPGROUP_022F;
    // Variant D has no import group, and the -1 makes ImportRows return without touching the
    // schedule or the position.
    default: return -1;
    }
}

// Variant D reports 720 and 721, E and F report 740 and 741, and the others nothing. The first
// amount covers assets acquired before the fiscal year, the second those acquired during it; later
// ones are left out. Amounts are added to what the array holds, so the caller must pass at least
// two initialised entries, or null for the codes alone.
void CBlk022::GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts)
{
    count = 0;
    codes.clear();
    const bool general = m_variant == VARIANT_022_D;
    if (!general && m_variant != VARIANT_022_E && m_variant != VARIANT_022_F)
        return;
    count = 2;
    const CBokfData& data = GetBokfData();
    const CPDate& start = data.m_FiscalYearStart;
    const CPDate& end = data.m_FiscalYearEnd;
    if (amounts && start.IsValid() && end.IsValid()) {
        for (int p = 0; p < GetPageCount(); ++p) {
            CDepreciationPage* page = CDepreciationSchedule::Page(p);
            for (int r = 0; r < page->Rows(); ++r) {
                const CPDate acquired = page->AcquisitionDate(r);
                // Besides unfilled rows this leaves out the carry rows, which receive amounts but
                // no date, so carried values are not counted twice.
                if (!acquired.IsValid())
                    continue;
                if (acquired < start)
                    amounts[0] += page->value[static_cast<size_t>(r)];
                else if (acquired <= end)
                    amounts[1] += page->value[static_cast<size_t>(r)];
            }
        }
    }
    codes.emplace_back(general ? "720" : "740");
    codes.emplace_back(general ? "721" : "741");
}

bool CBlk022::WriteData(CPCacheFile& file)
{
    if (!CBlkData2Multi::WriteData(file))
        return false;
    // The order of these four items is the file format: ReadData must take them in the same order.
    file.WriteInt(static_cast<uint32_t>(m_variant));
    WriteBinLong(file, m_dayCount);
    WriteBinValue(file, m_yearStart);
    WriteBinValue(file, m_yearEnd);
    return file.IsOk();
}

bool CBlk022::ReadData(CPCacheFile& file)
{
    if (!CBlkData2Multi::ReadData(file))
        return false;
    // Without a current read level the data is treated as level 133, which takes none of the
    // branches for older levels.
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    const uint64_t end = m_readEnd ? m_readEnd : file.GetLength();
    // Every item lies within the schedule's record.
    const auto within = [&file, end] { return file.IsOk() && file.GetPosition() <= end; };
    // The four bytes of the variant must fit inside the record before they are read; the items
    // after it are checked once each has been read.
    if (file.GetPosition() + 4 > end)
        return false;
    m_variant = static_cast<int32_t>(file.ReadInt());
    if (level < 41)
        SetPeriodColumnHeaders(IDS_022_PERIOD_PERCENT);
    // Levels below 128 hold one more amount here. It is no longer used but must be read past, or
    // the day count and both dates would be taken from the wrong position.
    if (level < 128) {
        CNum2 dropped;
        ReadBinAmountText(file, dropped);
        if (!within())
            return false;
    }
    CInt days;
    ReadBinNumber(file, days);
    if (!within())
        return false;
    // A state other than a plain value, such as empty, is carried over as a state, so it does not
    // turn into a number.
    if (days.GetState() == INT_STATE_VALUE)
        m_dayCount.SetValue(days.GetValue());
    else
        m_dayCount.SetState(days.GetState());
    ReadBinDate(file, m_yearStart);
    if (!within())
        return false;
    ReadBinDate(file, m_yearEnd);
    if (!within())
        return false;
    // The locks depend on the flags of the first page, which are known only after the base class
    // has read the pages.
    ApplyCellLocks();
    return true;
}

void CBlk022::AfterRead(int flag)
{
    CDepreciationPage* first = CDepreciationSchedule::Page(0);
    if (!first)
        return;
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    // Data below level 128 can have one period for a whole page. It is spread to the rows in use
    // before the base class finishes the reading; rows with a period of their own keep it.
    if (level < 128 && !first->oldPeriod.IsEmpty() && first->oldPeriod != CNum2())
        for (int i = 0; i < GetPageCount(); ++i)
            CDepreciationSchedule::Page(i)->ApplyOldPeriod();
    CBlkData2Multi::AfterRead(flag);
}

// ---- depreciation according to plan of buildings, 022DPlan -------------------------------------------

CBlk022DPlan::CBlk022DPlan() : CDepreciationSchedule(kBuildingsPlanColumns)
{
    CreateInitialPages(1);
    LoadFiscalYear();
}

std::unique_ptr<CBlkVariabler> CBlk022DPlan::CreatePage()
{
    return std::make_unique<CBlk022DPlanVariabler>(this);
}

const int* CBlk022DPlan::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 192, 156, -1};
    return ids;
}

void CBlk022DPlan::InitNew()
{
    // Only the header: the pages were set up by the constructor.
    CBlkData2::InitNew();
}

bool CBlk022DPlan::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    // Unlike the equipment schedule, the plans read no dates of their own and take them from the
    // open closing. This also recalculates, so rows that are neither imported nor unlocked are
    // computed anew on reading.
    LoadFiscalYear();
    ApplyCellLocks();
    return true;
}

int CBlk022DPlan::ImportGroupOfSchedule() const
{
    return IMPGROUP_022DPLAN;
}

void CBlk022DPlan::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    // One requester is also given the book value. Unlike the shared version, this one empties the
    // output for a request it does not answer.
    if (requesterType == 58 && id == 5040) {
        out = Hundredths(GetTotalBookValue());
        return;
    }
    out.SetEmpty();
    if (requesterType == 29 && (id == 1060 || id == 1100))
        CDepreciationSchedule::ProvideLinkedAmount(requesterType, id, out);
}

bool CBlk022DPlan::HasSruAccount() const
{
    const CDepreciationPage* first = CDepreciationSchedule::Page(0);
    const int number = first ? AccountOf(first->assetAccount) : 0;
    const CKonto* account = GetKontoHanterare().FindAccount(number);
    if (!account)
        return true;
    // An account without a base account is judged by its own number if it belongs to class 9. With
    // no base at all, or with an account that is not found, the answer is yes.
    int base = account->m_BaseAccount;
    if (base == 0 && IsClass9Account(number))
        base = number;
    return base == 0 || base == 1110 || base == 1111 || base == 1112;
}

void CBlk022DPlan::GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts)
{
    codes.clear();
    count = 0;
    const CBokfData& data = GetBokfData();
    const CPDate& start = data.m_FiscalYearStart;
    const CPDate& end = data.m_FiscalYearEnd;
    if (!start.IsValid() && end.IsValid())
        return;
    if (HasSruAccount()) {
        // The codes stand in the order of the amounts array, not in rising order: index 2 is 725
        // with earlier depreciation, index 3 is 724 with the year's, and index 4 is 726 with the
        // book value. Changing one list means changing the other.
        for (const char* code : {"720", "721", "725", "724", "726"})
            codes.emplace_back(code);
        if (amounts) {
            amounts[2] = Hundredths(GetTotalAccumulatedBefore());
            amounts[3] = Hundredths(GetTotalYearDepreciation());
            amounts[4] = Hundredths(GetTotalBookValue());
        }
        count = 5;
    }
    if (!amounts)
        return;
    for (int p = 0; p < GetPageCount(); ++p) {
        CDepreciationPage* page = Page(p);
        for (int r = 0; r < page->Rows(); ++r) {
            const CPDate acquired = page->AcquisitionDate(r);
            if (!acquired.IsValid())
                continue;
            if (start.IsValid() && acquired < start)
                amounts[0] += page->value[static_cast<size_t>(r)];
            else if (end.IsValid() && acquired <= end)
                amounts[1] += page->value[static_cast<size_t>(r)];
        }
    }
}

// ---- depreciation according to plan of machinery and intangible assets, 022Plan -----------------------

CBlk022Plan::CBlk022Plan() : CDepreciationSchedule(kPlanColumns)
{
    // The page must exist before the fiscal year is loaded, since the calculation started there
    // looks up page 0.
    CreateInitialPages(1);
    LoadFiscalYear();
}

std::unique_ptr<CBlkVariabler> CBlk022Plan::CreatePage()
{
    return std::make_unique<CBlk022PlanVariabler>(this);
}

const int* CBlk022Plan::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 164, 156, -1};
    return ids;
}

void CBlk022Plan::InitNew()
{
    CBlkData2::InitNew();
    LoadFiscalYear();
}

bool CBlk022Plan::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    LoadFiscalYear();
    ApplyCellLocks();
    return true;
}

int CBlk022Plan::ImportGroupOfSchedule() const
{
    return IMPGROUP_022PLAN;
}

void CBlk022Plan::GetSruValues(int& count, std::vector<CString>& codes, CNum6* /*amounts*/)
{
    count = 0;
    codes.clear();
}

void CBlk022Plan::AfterRead(int flag)
{
    CDepreciationPage* first = Page(0);
    if (!first)
        return;
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    const int rows = first->Rows();
    if (level <= 36 && !first->oldPeriod.IsEmpty() && first->oldPeriod != CNum2()) {
        bool anyPeriod = false;
        // The old common period is used only when no row on the first page has its own; a single
        // filled row is enough to leave the data as it is.
        for (int r = 0; r < rows; ++r)
            anyPeriod = anyPeriod || !first->period[static_cast<size_t>(r)].IsEmpty();
        if (!anyPeriod)
            for (int r = 0; r < rows; ++r)
                if (!first->IsRowEmpty(r))
                    Put(first->period[static_cast<size_t>(r)], first->oldPeriod);
    }
    if (level < 49) {
        for (int p = 0; p < GetPageCount(); ++p) {
            CDepreciationPage* page = Page(p);
            if (!page)
                return;
            // Imported pages keep their amounts; only pages with a plain zero flag are completed.
            if (!(page->importFlag.GetState() == NUM_VALUE && page->importFlag.GetScaled() == 0))
                continue;
            for (int r = 0; r < rows; ++r) {
                const size_t i = static_cast<size_t>(r);
                if (page->IsRowEmpty(r) || !page->depreciable[i].IsEmpty())
                    continue;
                // Data below level 49 may lack the depreciable amount, which then equals the
                // acquisition value. It is written here directly because the calculation skips the
                // rows of an unlocked page.
                Put(page->depreciable[i], page->value[i]);
                // Acts as if the acquisition value of this row had just been typed, so the year,
                // the accumulated depreciation and the book value follow, and the row is marked as
                // taken.
                Calculate(0, Id(p, 1150 + r));
            }
        }
    }
    CBlkData2Multi::AfterRead(flag);
}
