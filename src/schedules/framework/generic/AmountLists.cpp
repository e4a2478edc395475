// The amount list "001" and the balance-change schedules "002" and "002B".

#include "schedules/framework/generic/GenericSchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "values/StrUtil.h"

namespace {

// The carried total into row 0: value and state, then its hook.
void Carry(CBlkNum2& to, const CNum2& from)
{
    to = from;
    to.OnValueChanged();
}

// The missing-account finding and, when the account exists, the balance finding.
void AccountAndBalanceChecks(CBlkData2& schedule, CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    if (host.AddMissingAccountNumberCheck(checks, &schedule, schedule.GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, &schedule);
}

// The ledger is compared with the sum of all schedules linked to the account, not with this
// schedule alone, so an account split over several schedules can still agree.
int CompareTotalWithLedger(CBlkData2& schedule, LedgerDifferences& out)
{
    const int account = schedule.GetAccount();
    return CheckAccountAgainstScheduleTotal(out, account, SumLinkedScheduleTotals(account));
}

} // namespace

// ---- 001 -------------------------------------------------------------------------------------------

CBlk001Variabler::CBlk001Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner)
{
    m_totalCaptionField = &caption;
}

void CBlk001Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    DeclarePageColumn(description, kGenericRows, page, 1000, 50);
    DeclarePageColumn(amount, kGenericRows, page, 1100, 99999999);
    DeclarePageField(total, page, 1200, 99999999);
    DeclarePageField(caption, page, 1300, 50);
}

void CBlk001Variabler::RefreshPageFields(int page)
{
    // On the first page row 0 is an ordinary row. On later pages it holds the carried total, so
    // both its fields are locked and it gets a fixed text.
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    SetPageFieldReadOnly(page, 1100);
    SetPageFieldReadOnly(page, 1000);
    description[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
}

void CBlk001Variabler::CarryFromPreviousPage(CBlkVariabler& previous)
{
    // Makes the total of the page before the first amount of this one, so that the total of this
    // page covers both.
    Carry(amount[0], static_cast<CBlk001Variabler&>(previous).total);
}

void CBlk001Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    // The descriptions are kept, so the list starts the new year with the same rows and no
    // amounts.
    for (CBlkNum2E& a : amount)
        a.SetEmpty();
    total.SetEmpty();
}

CBlk001::CBlk001()
{
    SetTypeIndex(2);
    CreateInitialPages(1);
}

const BlkGridDescriptor* CBlk001::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[] = {{1000, 1134, 2, {1100, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

// Sums the pages in order, since each one starts with the total of the page before. If page 0 sums
// to 500 and page 1 has 200 of its own, amount[0] on page 1 is 500 and its total 700.
void CBlk001::Calculate(int group, int changedId)
{
    if (changedId == HDR_ACCOUNT || (group == 0 && changedId == 0))
        VerifyAccountField(HDR_ACCOUNT);
    for (int i = 0; i < GetPageCount(); ++i) {
        CarryForwardPage(i);
        SumNum2Column(Page(i)->total, Page(i)->amount, kGenericRows);
    }
}

int CBlk001::CompareWithLedger(LedgerDifferences& out)
{
    return CompareTotalWithLedger(*this, out);
}

// The last page includes the carried totals of the others, so its total is that of the schedule.
// Without pages the result is empty.
CNum2 CBlk001::GetTotal(int /*account*/)
{
    CNum2 total;
    if (CBlk001Variabler* last = static_cast<CBlk001Variabler*>(GetLastPage()))
        total = last->total;
    else
        total.SetEmpty();
    return total;
}

void CBlk001::AddClosingChecks(CCheckList* checks)
{
    for (int i = 0; i < GetPageCount(); ++i)
        AccountAndBalanceChecks(*this, checks);
}

const int* CBlk001::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 101, 156, -1};
    return ids;
}

std::unique_ptr<CBlkVariabler> CBlk001::CreatePage()
{
    return std::make_unique<CBlk001Variabler>(this);
}

// ---- 002 and 002B ----------------------------------------------------------------------------------

CBlk002Variabler::CBlk002Variabler(CBlkData2Multi* owner, bool withChanges)
    : CBlkVariabler(owner), m_withChanges(withChanges)
{
    m_totalCaptionField = &caption;
}

void CBlk002Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    DeclarePageColumn(text, kGenericRows, page, 1000, 50);
    DeclarePageColumn(opening, kGenericRows, page, 1100, 99999999);
    // Without changes these columns are not declared, but their ids stay unused: closing keeps
    // 1400 in both forms, and code that works with ids needs no second set.
    if (m_withChanges) {
        DeclarePageColumn(increase, kGenericRows, page, 1200, 99999999);
        DeclarePageColumn(decrease, kGenericRows, page, 1300, 99999999);
    }
    DeclarePageColumn(closing, kGenericRows, page, 1400, 99999999);
    // The single fields use 1050 to 1090, between the last row of the text column (1034) and the
    // opening column at 1100.
    DeclarePageField(openingTotal, page, 1050, 99999999);
    if (m_withChanges) {
        DeclarePageField(increaseTotal, page, 1060, 99999999);
        DeclarePageField(decreaseTotal, page, 1070, 99999999);
    }
    DeclarePageField(closingTotal, page, 1080, 99999999);
    DeclarePageField(caption, page, 1090, 50);
}

void CBlk002Variabler::RefreshPageFields(int page)
{
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    // The increase and decrease columns are skipped when they were not declared.
    for (int id : {1000, 1100, 1200, 1300, 1400})
        if (m_withChanges || (id != 1200 && id != 1300))
            SetPageFieldReadOnly(page, id);
    text[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
}

void CBlk002Variabler::CarryFromPreviousPage(CBlkVariabler& previous)
{
    auto& p = static_cast<CBlk002Variabler&>(previous);
    // Each column carries its own total, so row 0 shows the opening, the changes and the closing
    // of the pages before.
    Carry(opening[0], p.openingTotal);
    if (m_withChanges) {
        Carry(increase[0], p.increaseTotal);
        Carry(decrease[0], p.decreaseTotal);
    }
    Carry(closing[0], p.closingTotal);
}

void CBlk002Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (int r = 0; r < kGenericRows; ++r) {
        // The closing amount of the old year becomes the opening amount of the new one, and
        // closing itself is kept. A row with opening 100, increase 30 and closing 130 becomes
        // opening 130, no change, closing 130.
        Carry(opening[r], closing[r]);
        if (m_withChanges) {
            increase[r].SetEmpty();
            decrease[r].SetEmpty();
        }
    }
    if (m_withChanges) {
        increaseTotal.SetEmpty();
        decreaseTotal.SetEmpty();
        SumNum2Column(closingTotal, closing, kGenericRows);
    }
    // Done after the loop, when all rows hold their new opening amounts.
    SumNum2Column(openingTotal, opening, kGenericRows);
}

CBlk002::CBlk002()
{
    SetTypeIndex(3);
    CreateInitialPages(1);
}

// Sets neither type index nor pages, for CBlk002B to do both itself. While a base constructor
// runs, virtual calls do not reach the derived class, so pages made here could not come from
// CBlk002B::CreatePage.
CBlk002::CBlk002(WithoutPages)
{
}

const BlkGridDescriptor* CBlk002::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[] = {{1000, 1434, 5, {1100, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

// Keeps closing equal to opening plus increase minus decrease in the affected row of each page,
// then sums the columns. On the page of the changed field that is the row of the field. On other
// pages it is row 0, which on later pages has just received new carried totals.
void CBlk002::Calculate(int group, int changedId)
{
    if (changedId == HDR_ACCOUNT || (group == 0 && changedId == 0))
        VerifyAccountField(HDR_ACCOUNT);
    for (int i = 0; i < GetPageCount(); ++i) {
        CBlk002Variabler& p = *Page(i);
        CarryForwardPage(i);
        const int step = i * kPageIdStep;
        // The bases include the page, so a changed id is found on its own page and on no other.
        const int bases[] = {1100 + step, 1200 + step, 1300 + step, 1400 + step};
        int r = 0, base = 0;
        const bool found = FindRowInRanges(changedId, r, base, bases, 4, kGenericRows);
        if (!found)
            r = 0;
        const int column = found ? base - step : 0;
        auto deriveClosing = [&] { p.closing[r] = p.opening[r] + p.increase[r] - p.decrease[r]; };
        switch (column) {
        case 1100: SumNum2Column(p.openingTotal, p.opening, kGenericRows); deriveClosing(); break;
        case 1200: SumNum2Column(p.increaseTotal, p.increase, kGenericRows); deriveClosing(); break;
        case 1300: SumNum2Column(p.decreaseTotal, p.decrease, kGenericRows); deriveClosing(); break;
        // An entered closing amount is kept, and the change of the row is derived from it further
        // down.
        case 1400: break;
        default:
            SumNum2Column(p.openingTotal, p.opening, kGenericRows);
            deriveClosing();
            SumNum2Column(p.increaseTotal, p.increase, kGenericRows);
            SumNum2Column(p.decreaseTotal, p.decrease, kGenericRows);
            break;
        }
        SumNum2Column(p.closingTotal, p.closing, kGenericRows);
        // The row shows its net change in one column.
        const CNum2 c = p.closing[r];
        const CNum2 o = p.opening[r];
        // Opening 100, increase 50 and decrease 20 give closing 130, shown as increase 30 with
        // decrease empty. With closing 80 it is decrease 20 with increase empty. An error in
        // either amount takes the other branch.
        if (!c.IsError() && !o.IsError() && c > o) {
            p.increase[r] = c - o;
            p.decrease[r].SetEmpty();
        } else {
            p.decrease[r] = o - c;
            // When opening and closing are equal the difference is zero, and the row shows an
            // empty field instead of 0.
            if (!p.decrease[r].HasNoValue() && p.decrease[r] == CNum2())
                p.decrease[r].SetEmpty();
            p.increase[r].SetEmpty();
        }
        // The sums from the switch are out of date once the row has been reduced to its net
        // change, so both change columns are summed again.
        SumNum2Column(p.decreaseTotal, p.decrease, kGenericRows);
        SumNum2Column(p.increaseTotal, p.increase, kGenericRows);
    }
}

int CBlk002::CompareWithLedger(LedgerDifferences& out)
{
    return CompareTotalWithLedger(*this, out);
}

// The closing total of the last page includes the carried rows and therefore covers all pages.
CNum2 CBlk002::GetTotal(int /*account*/)
{
    CNum2 total;
    if (auto* last = static_cast<CBlk002Variabler*>(GetLastPage()))
        total = last->closingTotal;
    else
        total.SetEmpty();
    return total;
}

void CBlk002::AddClosingChecks(CCheckList* checks)
{
    auto* last = static_cast<CBlk002Variabler*>(GetLastPage());
    if (!last)
        return;
    AccountAndBalanceChecks(*this, checks);
    // The opening total of the last page covers all pages through the carried rows, and is set
    // against the balance of the account in the previous year.
    GetScheduleHost().AddSchedulePreviousYearDifferenceCheck(HDR_ACCOUNT, last->openingTotal,
                                                             GetAccountPrevYearBalance(GetAccount()), checks, this);
}

const int* CBlk002::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 102, 156, -1};
    return ids;
}

std::unique_ptr<CBlkVariabler> CBlk002::CreatePage()
{
    return std::make_unique<CBlk002Variabler>(this, true);
}

// Takes the base constructor without pages, so that type index 63 is set before the first page is
// created.
CBlk002B::CBlk002B() : CBlk002(WithoutPages{})
{
    SetTypeIndex(63);
    CreateInitialPages(1);
}

const BlkGridDescriptor* CBlk002B::GetGridDescriptor()
{
    // Three columns are counted although the ids run from 1000 to 1434, because 1200 and 1300 are
    // not used here.
    static const BlkGridDescriptor grid[] = {{1000, 1434, 3, {1400, 1100, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

// Opening and closing are both entered here and neither is derived from the other, so the work is
// limited to the two totals.
void CBlk002B::Calculate(int group, int changedId)
{
    if (changedId == HDR_ACCOUNT || (group == 0 && changedId == 0))
        VerifyAccountField(HDR_ACCOUNT);
    bool changed = false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CBlk002Variabler& p = *Page(i);
        CarryForwardPage(i);
        const int step = i * kPageIdStep;
        const int bases[] = {1100 + step, 1400 + step};
        int r = 0, base = 0;
        // Stays set for the pages that follow, because the new total is carried into their row 0.
        // After a change on page 1 of three, pages 1 and 2 are summed again and page 0 is left
        // alone.
        if (FindRowInRanges(changedId, r, base, bases, 2, kGenericRows))
            changed = true;
        if (changed) {
            SumNum2Column(p.openingTotal, p.opening, kGenericRows);
            SumNum2Column(p.closingTotal, p.closing, kGenericRows);
        }
    }
}

void CBlk002B::AddClosingChecks(CCheckList* checks)
{
    for (int i = 0; i < GetPageCount(); ++i)
        AccountAndBalanceChecks(*this, checks);
}

const int* CBlk002B::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 165, 156, -1};
    return ids;
}

std::unique_ptr<CBlkVariabler> CBlk002B::CreatePage()
{
    return std::make_unique<CBlk002bVariabler>(this);
}
