/*
 * Reconciles VAT periods by month, quarter or year, where the choice is held in three flags on
 * page 0 and governs captions, page count and which columns are open. Calculate first handles a
 * click on one of those flags, which may change the page count, and then works through the pages
 * in rising order. On each page it applies the locks, combines slots into the derived ones and
 * adds a running total that continues from the page before. Loading settles the page count from
 * the same flags and the fiscal year.
 */
#include "schedules/vat/Blk111_2.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/payroll/PayPeriods.h"
#include "schedules/vat/Blk111.h"
#include "schedules/vat/VatSchedule.h"
#include "schedules/vat/VatStrings.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr int kBound = 99999999;
// A cell's id is the slot's base plus 10 per column, with the total at plus 60: slot 24 has 3530
// in its third column and 3570 as its total. The bases jump from 3910 to 5010 after slot 28, so
// they can't be computed from the slot number.
constexpr int kSlotBases[k111_2Slots] = {1110, 1210, 1310, 1410, 1510, 1610, 1710, 1810, 1910, 2010,
                                         2110, 2210, 2310, 2410, 2510, 2610, 2710, 2810, 2910, 3010,
                                         3110, 3210, 3310, 3410, 3510, 3610, 3710, 3810, 3910, 5010,
                                         5110, 5210, 5310, 5410, 5510, 5610, 5710};
// These two slots keep their six columns in dates and vouchers; of their row in amounts only the
// total cell is declared as a field.
constexpr int kDateSlot = 25;
constexpr int kVoucherSlot = 26;
constexpr const char* kKindTexts[4] = {"Redovisningsperiod:", "Månad", "Kvartal", "År"};

bool IsDateOrVoucher(int slot)
{
    return slot == kDateSlot || slot == kVoucherSlot;
}

} // namespace

// Gives 0 for a slot outside the table, so callers must not take the result as a field id
// unchecked.
int Slot111_2Base(int slot)
{
    return slot >= 0 && slot < k111_2Slots ? kSlotBases[slot] : 0;
}

// ---- the page ------------------------------------------------------------------------------------

CBlk111_2& CBlk111_2Variabler::Schedule() const
{
    return *static_cast<CBlk111_2*>(GetOwner());
}

void CBlk111_2Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    // Kept because LockByPeriodKind gets no page number and needs one to address its fields.
    m_page = page;
    for (int k = 0; k < 3; ++k)
        DeclarePageField(kind[static_cast<size_t>(k)], page, 400 + 10 * k, 1);
    for (int t = 0; t < 4; ++t)
        DeclarePageField(kindTexts[static_cast<size_t>(t)], page, 500 + t, 20);
    DeclarePageField(kindName, page, 555, 20);
    for (int c = 0; c < k111_2Columns; ++c)
        DeclarePageField(captions[static_cast<size_t>(c)], page, 1010 + 10 * c, 20);
    for (int s = 0; s < k111_2Slots; ++s) {
        const size_t si = static_cast<size_t>(s);
        for (int c = 0; c < k111_2Columns; ++c) {
            const size_t ci = static_cast<size_t>(c);
            if (s == kDateSlot)
                DeclarePageField(dates[ci], page, kSlotBases[s] + 10 * c, kBound);
            else if (s == kVoucherSlot)
                DeclarePageField(vouchers[ci], page, kSlotBases[s] + 10 * c, 20);
            else
                DeclarePageField(amounts[si][ci], page, kSlotBases[s] + 10 * c, kBound);
        }
        DeclarePageField(amounts[si][k111_2Columns], page, kSlotBases[s] + 60, kBound);
    }
}

void CBlk111_2Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    // Only month captions can be rebuilt from the fiscal year. Quarter and year captions are open
    // to typing, so they are left alone.
    if (Schedule().IsMonthly())
        for (auto& caption : captions)
            caption.Clear();
    for (auto& slot : amounts)
        for (auto& cell : slot)
            cell.SetEmpty();
    for (auto& date : dates) {
        date = CPDate();
        date.OnValueChanged();
    }
    for (auto& voucher : vouchers)
        voucher.Clear();
}

// Month captions are rewritten on every call, but quarter and year captions only when applyKind is
// true, which is the case after a change of kind. The initialising callers pass false, so that
// captions already typed stay.
void CBlk111_2Variabler::SetPeriodCaptions(int page, bool applyKind)
{
    CBlk111_2& s = Schedule();
    const int months = FiscalYearMonths();
    const CPDate& first = GetBokfData().m_FiscalYearStart;
    const int n = months > 0 ? months : 12;
    if (months > 0) {
        // Callers start at page 0 and read the page count anew on each pass, so the first call
        // settles the count. The page now running is therefore never among those removed, and
        // newly added pages get their turn.
        const int wanted = !s.IsMonthly() ? 1 : n <= 6 ? 1 : n <= 12 ? 2 : 3;
        s.ApplyPageCount(wanted);
    }
    if (s.IsMonthly()) {
        const int startYear = months > 0 ? first.GetYear() : 2000;
        const int startMonth = months > 0 ? first.GetMonth() : 1;
        for (int c = 0; c < k111_2Columns; ++c) {
            const int index = 6 * page + c;
            CBlkString& caption = captions[static_cast<size_t>(c)];
            // Columns past the end of the fiscal year stay blank: with nine months, the fourth
            // column of page 1 has index 6 + 3 = 9 and is cleared.
            if (index >= n) {
                caption.Clear();
                continue;
            }
            // A start in May 2024 and index 8 give 4 + 8 = 12, which is January 2025.
            const int absolute = startMonth - 1 + index;
            const int month = absolute % 12 + 1;
            const int year = startYear + absolute / 12;
            const bool withYear = (page == 0 && c == 0) || month == 1;
            caption = withYear ? StrFormat("%d %s", year, MonthAbbreviation(month))
                               : CString(" ") + MonthAbbreviation(month);
        }
    } else if (applyKind && s.IsQuarterly()) {
        for (auto& caption : captions)
            caption = "Kv ";
    } else if (applyKind && s.IsYearly()) {
        captions[0] = "År ";
        for (int c = 1; c < k111_2Columns; ++c)
            captions[static_cast<size_t>(c)].Clear();
    }
}

// Runs at the start of every calculation. Month captions are locked throughout, a quarter's are
// all open, and for a year only the first is. The yearly kind also empties every column but the
// first, so what stood there is lost at the first calculation after the switch.
void CBlk111_2Variabler::LockByPeriodKind()
{
    if (m_page < 0)
        return;
    const CBlk111_2& s = Schedule();
    const bool yearly = s.IsYearly();
    SetPageFieldReadOnly(m_page, 1010, s.IsMonthly());
    for (int c = 1; c < k111_2Columns; ++c)
        SetPageFieldReadOnly(m_page, 1010 + 10 * c, !s.IsQuarterly());
    for (int slot = 0; slot < k111_2Slots; ++slot) {
        // The range includes the total column, which CalculatePage fills again afterwards; for a
        // year it then comes from the first column alone.
        for (int c = 1; c <= k111_2Columns; ++c) {
            const int id = kSlotBases[slot] + 10 * c;
            SetPageFieldReadOnly(m_page, id, yearly);
            if (!yearly)
                continue;
            const size_t ci = static_cast<size_t>(c);
            // The total column of the date and voucher slots must fall through to amounts, since
            // dates and vouchers have no seventh element.
            if (c < k111_2Columns && slot == kDateSlot) {
                dates[ci] = CPDate();
                dates[ci].OnValueChanged();
            } else if (c < k111_2Columns && slot == kVoucherSlot) {
                vouchers[ci].Clear();
            } else {
                amounts[static_cast<size_t>(slot)][ci].SetEmpty();
            }
        }
    }
}

// A negative source is subtracted, so slot 0 can only be added. With 1000 in slot 35 and 900 in
// slot 29, the sources 35 and -29 give 100. The total column is left to CalculatePage.
void CBlk111_2Variabler::CombineRows(int target, std::initializer_list<int> sources)
{
    auto& row = amounts[static_cast<size_t>(target)];
    for (size_t c = 0; c < k111_2Columns; ++c) {
        CNum0 sum(0.0);
        for (int source : sources) {
            const CNum& cell = amounts[static_cast<size_t>(source < 0 ? -source : source)][c];
            if (source < 0)
                CNum::Subtract(sum, cell, sum);
            else
                CNum::Add(sum, cell, sum);
        }
        row[c] = sum;
    }
}

void CBlk111_2Variabler::CalculatePage(int page)
{
    LockByPeriodKind();
    // The order matters: slot 24 feeds 28, slot 35 feeds 30 and slot 36 feeds 32, so each must be
    // ready before the line that reads it.
    CombineRows(24, {4, 5, 6, 12, 13, 14, -23});
    CombineRows(28, {24, 27});
    CombineRows(35, {0, 1, 2, 3, 15, 16});
    CombineRows(30, {35, -29});
    CombineRows(36, {7});
    CombineRows(32, {36, -31});
    CombineRows(34, {15, -33});
    const CBlk111_2Variabler* previous = page >= 1 ? Schedule().Page(page - 1) : nullptr;
    for (int slot = 0; slot < k111_2Slots; ++slot) {
        auto& row = amounts[static_cast<size_t>(slot)];
        CNum0 sum;
        sum.SetEmpty();
        // The total of the page before is carried in, so that page must have been calculated
        // already.
        if (previous)
            CNum::Add(sum, previous->amounts[static_cast<size_t>(slot)][k111_2Columns], sum);
        if (!IsDateOrVoucher(slot))
            for (size_t c = 0; c < k111_2Columns; ++c)
                CNum::Add(sum, row[c], sum);
        row[k111_2Columns] = sum;
    }
}

// ---- the schedule ----------------------------------------------------------------------------------

CBlk111_2::CBlk111_2()
{
    SetTypeIndex(TYPE_VAT_RECONCILIATION);
    CreateInitialPages(3);
    // Must follow the creation of the pages, because SetKind writes to page 0 and does nothing
    // without it.
    SetMonthly();
}

std::unique_ptr<CBlkVariabler> CBlk111_2::CreatePage()
{
    return std::make_unique<CBlk111_2Variabler>(this);
}

const int* CBlk111_2::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 231, 156, -1};
    return ids;
}

// Sets one flag and resets the other two, so the kinds exclude each other. Only page 0 counts; the
// same fields on later pages are never consulted and are hidden by Calculate.
void CBlk111_2::SetKind(int which)
{
    CBlk111_2Variabler* first = Page(0);
    if (!first)
        return;
    for (int k = 0; k < 3; ++k)
        first->kind[static_cast<size_t>(k)].SetValue(k == which ? 1 : 0);
}

void CBlk111_2::SetMonthly()
{
    SetKind(0);
}

void CBlk111_2::SetQuarterly()
{
    SetKind(1);
}

void CBlk111_2::SetYearly()
{
    SetKind(2);
}

bool CBlk111_2::IsMonthly() const
{
    return Page(0) && Page(0)->kind[0].IsSet();
}

bool CBlk111_2::IsQuarterly() const
{
    return Page(0) && Page(0)->kind[1].IsSet();
}

bool CBlk111_2::IsYearly() const
{
    return Page(0) && Page(0)->kind[2].IsSet();
}

// Pages are added and removed at the end. The count never passes kMaxSchedulePages through this,
// and the first page always stays, even for n = 0.
void CBlk111_2::ApplyPageCount(int n)
{
    while (GetPageCount() < n && GetPageCount() < kMaxSchedulePages)
        AddPage(false);
    while (GetPageCount() > n && GetPageCount() > 1)
        RemoveLastPage(false);
}

// Asks before pages after the first are dropped, naming page 2 or pages 2 to 3 in the question.
// With a single page there is nothing to drop and no question. Only the answer 1 counts as
// consent.
bool CBlk111_2::ConfirmLeaveMonthly(int pageCount)
{
    if (pageCount <= 1)
        return true;
    const CString pages = LoadResString(pageCount == 2 ? IDS_111_2_PAGE_2 : IDS_111_2_PAGES_2_3);
    return PMessageBoxQuestion(StrFormat(LoadResString(IDS_111_2_LEAVE_MONTHLY), pages),
                               LoadResString(IDS_111_2_YES_NO), 1, 2) == 1;
}

void CBlk111_2::OnPeriodKindChanged(int id)
{
    // The clicked field holds its new state already; the kind before the click is what the
    // other two fields and the previous answers tell.
    CBlk111_2Variabler* first = Page(0);
    if (!first)
        return;
    // If another flag is still set, that was the kind before; if none is, the clicked kind was
    // itself the current one. A click on 410 with kind[0] set gives 0, and with neither kind[0]
    // nor kind[2] set gives 1.
    const int before = id == 400 ? (first->kind[1].IsSet() ? 1 : first->kind[2].IsSet() ? 2 : 0)
                     : id == 410 ? (first->kind[0].IsSet() ? 0 : first->kind[2].IsSet() ? 2 : 1)
                     : id == 420 ? (first->kind[0].IsSet() ? 0 : first->kind[1].IsSet() ? 1 : 2)
                                 : -1;
    bool changed = false;
    switch (id) {
    case 400:
        changed = before != 0;
        SetMonthly();
        break;
    case 410:
        if (before == 0 && !ConfirmLeaveMonthly(GetPageCount())) {
            // A refusal puts the old flag back and leaves before captions and page count are
            // touched.
            SetMonthly();
            return;
        }
        changed = before != 1;
        SetQuarterly();
        break;
    case 420:
        if (before == 0 && !ConfirmLeaveMonthly(GetPageCount())) {
            SetMonthly();
            return;
        }
        // Going from quarters to a year keeps the single page but empties the columns after the
        // first, hence a question of its own.
        if (before == 1 &&
            PMessageBoxQuestion(LoadResString(IDS_111_2_QUARTER_TO_YEAR), LoadResString(IDS_111_2_YES_NO), 1, 2) != 1) {
            SetQuarterly();
            return;
        }
        changed = before != 2;
        SetYearly();
        break;
    // Calculate passes on the id of whatever field changed, so most ids end here.
    default: return;
    }
    // Clicking the kind already chosen only restores its flag and leaves typed captions as they
    // are.
    if (changed)
        for (int p = 0; p < GetPageCount(); ++p)
            Page(p)->SetPeriodCaptions(p, true);
}

void CBlk111_2::InitNew()
{
    CBlkData2Multi::InitNew();
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->SetPeriodCaptions(p, false);
}

void CBlk111_2::InitFromClosingData()
{
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->SetPeriodCaptions(p, false);
}

void CBlk111_2::Calculate(int /*group*/, int changedId)
{
    // Has to come first: it may change the flags that the locks depend on and the number of pages
    // the loop runs over.
    OnPeriodKindChanged(changedId);
    for (int p = 0; p < GetPageCount(); ++p) {
        CBlk111_2Variabler* page = Page(p);
        page->CalculatePage(p);
        if (p > 0) {
            // The choice of kind is shown on the first page only, as it applies to the whole
            // schedule.
            for (int id : {400, 410, 420})
                ShowFieldControl(p * kPageIdStep + id, 0);
            for (int id = 500; id <= 503; ++id)
                if (CIDOTabEntry* entry = FindFieldEntry(p * kPageIdStep + id))
                    entry->flags = FIELD_HIDDEN;
        } else {
            for (int t = 0; t < 4; ++t)
                page->kindTexts[static_cast<size_t>(t)] = kKindTexts[t];
            // Calls the CString assignment by name, so any assignment operator of the field class
            // itself is bypassed. With no flag set the text falls back to the monthly one.
            page->kindName.CString::operator=(IsYearly() ? "År" : IsQuarterly() ? "Kvartal" : "Månad");
        }
    }
}

bool CBlk111_2::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    const int level = GetCurrentReadLevel();
    // Data of these levels has one more string after the base data, which must be read in that
    // order. "1" means quarterly and anything else monthly; a year can't be expressed there. At
    // other levels the flags stay as the base class read them.
    if (level >= 118 && level <= 122) {
        // An m_readEnd of zero means no limit was set, so the end of the file is used. A string
        // that runs past the end makes the whole read fail.
        const uint64_t end = m_readEnd ? m_readEnd : file.GetLength();
        const CString flag = file.ReadString();
        if (!file.IsOk() || file.GetPosition() > end)
            return false;
        if (flag == "1")
            SetQuarterly();
        else
            SetMonthly();
    }
    return true;
}

// Fits the page count to the flags just read before the base class goes on: one page unless
// monthly, two for up to twelve months or an unknown fiscal year, three for a longer one.
void CBlk111_2::AfterRead(int flag)
{
    const int months = FiscalYearMonths();
    const int n = months > 0 ? months : 1;
    ApplyPageCount(!IsMonthly() ? 1 : n < 13 ? 2 : 3);
    CBlkData2Multi::AfterRead(flag);
}

// Overwrites every sixth entry from index 3, that is 3, 9, 15 and so on up to 87 at most, and
// stops earlier if the table is shorter.
void CBlk111_2::AdjustLayoutOffsets(int* table, int count)
{
    // Every page's body one millimetre higher.
    for (int i = 3; i < count && i < 92; i += 6)
        table[i] = -10;
}
