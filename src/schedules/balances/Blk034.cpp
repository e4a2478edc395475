/*
 * Keeps the loan rows on pages of equal layout and chains the pages through their totals.
 * Calculate walks the pages from first to last: it carries the previous page's total into the
 * first interest row, then has the page's interest and total computed. The order matters, since
 * each later page adds up a figure taken from the page before it. The page class declares, locks
 * and clears the fields of one page, while the schedule class handles ids, buttons, the grid and
 * the row information across all of them.
 */
#include "schedules/balances/Blk034.h"

#include "data/BokfData.h"

#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "values/StrUtil.h"

using namespace balancefields;

namespace {

constexpr int kLender = 1000, kLoanNumber = 1100, kFrom = 1200, kRate = 1300, kDebt = 1400, kInterest = 1500;
constexpr int kRowColumns[] = {kLender, kLoanNumber, kFrom, kRate, kDebt, kInterest};

} // namespace

// ---- the page ------------------------------------------------------------------------------------

void CBlk034Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    DeclarePageColumn(lender.data(), k034Rows, page, kLender, 50);
    DeclarePageColumn(interest.data(), k034Rows, page, kInterest, kBig);
    DeclarePageColumn(from.data(), k034Rows, page, kFrom, kBig);
    DeclarePageColumn(loanNumber.data(), k034Rows, page, kLoanNumber, 50);
    DeclarePageColumn(rate.data(), k034Rows, page, kRate, kBig);
    DeclarePageColumn(debt.data(), k034Rows, page, kDebt, kBig);
    DeclarePageField(total, page, 1600, kBig);
    DeclarePageField(caption, page, 1610, 50);
    // The base class is handed the address of this page's own caption field, so the pointer is
    // good only as long as the page lives.
    m_totalCaptionField = &caption;
    SetFieldFlag(*PageOwner(), Id(page, 1600), FIELD_READONLY);
    SetFieldFlag(*PageOwner(), Id(page, 1610), FIELD_READONLY);
}

void CBlk034Variabler::RefreshPageFields(int page)
{
    // The first page has no carried row, so its first row stays open for a loan.
    if (page < 1)
        return;
    CBlkVariabler::RefreshPageFields(page);
    for (int column : kRowColumns)
        SetFieldFlag(*PageOwner(), Id(page, column), FIELD_READONLY);
    lender[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
    if (m_owner->GetDocument())
        m_owner->GetDocument()->UpdateFieldInViews(Id(page, kLender));
}

void CBlk034Variabler::CarryFromPreviousPage(CBlkVariabler& previous)
{
    // The cast relies on CreatePage making only pages of this class. The previous page's total
    // must already be final here.
    Put(interest[0], static_cast<const CBlk034Variabler&>(previous).total);
}

// Lenders and loan numbers stay; the year's figures go.
void CBlk034Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (size_t r = 0; r < k034Rows; ++r) {
        EmptyDate(from[r]);
        EmptyAmount(rate[r]);
        EmptyAmount(debt[r]);
        EmptyAmount(interest[r]);
    }
    EmptyAmount(total);
}

// ---- the schedule ----------------------------------------------------------------------------------

CBlk034::CBlk034()
{
    SetTypeIndex(43);
    CreateInitialPages(1);
}

const int* CBlk034::GetOwnLayoutResourceIds()
{
    static const int kIds[] = {158, 142, 156, -1};
    return kIds;
}

int CBlk034::OnButton(int controlId)
{
    // Brings a button id from a later page back to the range 1 to kPageIdStep, so kPageIdStep +
    // 300 is handled as 300. Subtracting 1 first keeps an exact multiple of the step from becoming
    // 0.
    const int local = controlId > kPageIdStep ? (controlId - 1) % kPageIdStep + 1 : controlId;
    if (local == kNewPageDialogButton)
        GetScheduleHost().ShowNewPageDialog(this);
    else if (local == kAddPageButton)
        AddPage(true);
    return 1;
}

const BlkGridDescriptor* CBlk034::GetGridDescriptor()
{
    // Built anew on each call because the last id grows with the page count; with one page it is
    // 1500 + 35 - 1 = 1534.
    m_grid[0] = {kLender, (GetPageCount() - 1) * kPageIdStep + kInterest + k034Rows - 1, 6, {kRate, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

void CBlk034::Calculate(int group, int changedId)
{
    static constexpr int kBases[] = {kFrom, kRate, kDebt, kInterest};
    const int id = changedId % kPageIdStep;
    if (GetPageCount() == 0)
        return;
    if (id == HDR_ACCOUNT || (id == 0 && group % kPageIdStep == 0))
        VerifyAccountField(HDR_ACCOUNT);
    int row = 0, base = 0;
    // A full calculation has id 0 and is treated as a change in the first interest cell, which
    // also keeps it out of the rounding below.
    const int located = id == 0 ? kInterest : id;
    const bool found = FindRowInRanges(located, row, base, kBases, 4, k034Rows);
    // Every page is visited, because a change on an early page alters the carried total of the
    // pages after it.
    for (int n = 0; n < GetPageCount(); ++n) {
        CBlk034Variabler* p = Page(n);
        // Must come before the page is summed, since the total includes the carried amount in row
        // 0.
        if (n > 0)
            CarryForwardPage(n);
        if (!found)
            continue;
        // The carried row of a later page keeps the carried total.
        const int pageId = n > 0 && row == 0 ? kInterest : located;
        ComputeInterestRow(*this, pageId, kBases, GetBokfData().m_PeriodEnd, p->from.data(), p->debt.data(),
                           p->rate.data(), p->total, p->interest.data(), k034Rows);
        // The interest is booked in whole kronor.
        if (pageId != kInterest && base != kInterest) {
            // Reached only when the date, rate or debt changed; an interest amount typed by hand
            // is not rounded here. The total is summed again because the row has changed since it
            // was last computed.
            CBlkNum0E& amount = p->interest[static_cast<size_t>(row)];
            amount.RoundToUnits(CNum0(amount));
            amount.OnValueChanged();
            SumNum0Column(p->total, p->interest.data(), k034Rows);
        }
    }
}

CNum2 CBlk034::GetTotal(int /*account*/)
{
    // Each page's total includes the carried one: 1000 on page one and 500 of new interest on page
    // two give 1500. Without pages the result is zero.
    const CBlk034Variabler* last = static_cast<const CBlk034Variabler*>(GetLastPage());
    return last ? CNum2(last->total) : CNum2(0.0);
}

// The findings are added for every page; the check list groups equal ones.
void CBlk034::AddClosingChecks(CCheckList* checks)
{
    for (int n = 0; n < GetPageCount(); ++n)
        AddAccountAndBalanceChecks(*this, checks);
}

bool CBlk034::AddPage(bool ask)
{
    const bool added = CBlkData2Multi::AddPage(ask);
    CBlkRowInfo& rows = GetRowInfo();
    // Three pages give 105 rows, of which 35 and 70 hold carried totals and are marked as reserved
    // unless they already have keys.
    rows.SetSize(GetPageCount() * k034Rows, true);
    for (int n = 1; n < GetPageCount(); ++n)
        if (!rows.HasKeys(n * k034Rows))
            rows.MarkReserved(n * k034Rows);
    return added;
}

void CBlk034::ClearAll()
{
    CBlkData2Multi::ClearAll();
    // Comes after the clearing, so that the notice goes out when the pages have been cleared.
    NotifyFedSchedule(*this);
}
