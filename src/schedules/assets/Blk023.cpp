// The inventory item lists 023 and 023Gml.

#include "schedules/assets/Blk023.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "schedules/assets/AssetFields.h"
#include "schedules/assets/InventoryStrings.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

using namespace assetfields;

namespace {

// Passed as the last argument for the numeric fields; the text fields pass 50, 20 or 10 in the
// same place.
constexpr int kBig = 99999999;
// The requester type whose questions 023 answers; 023Gml answers kOldValuationType instead.
// Requests from another type get zero amounts and cleared texts.
constexpr int kValuationType = 37;
constexpr int kOldValuationType = 88;
// First ids of the columns that start row work. The row is added to the base, so id 1312 is row 2
// of column 1310. Descriptions, units and the 1700 column are left out, so a change there
// recomputes no row.
constexpr int kAmountColumns[4] = {1110, 1310, 1410, 1510};

// Quantity times unit cost, rounded half away from zero to hundredths.
CNum2 RowProduct(const CNum& quantity, const CNum& unitCost)
{
    CNum2 result;
    // The product is formed in CNum4 first, so that it is rounded only once: 1.25 times 0.30 gives
    // 0.375, which becomes 0.38.
    result.RoundToHundredths(CNum4::Times(quantity, unitCost));
    return result;
}

// True when a total the fed valuation shows has changed (never for one in error).
bool Changed(const CNum2& before, const CNum& after)
{
    return before != after;
}

} // namespace

// ---- shared ----------------------------------------------------------------------------------------

void inventory::CheckHeaderAccount(CBlkData2& schedule, int group, int changedId)
{
    // With group and changedId both 0 the whole schedule is being checked, and an account that is
    // still 0 is passed over. In the other cases the account is verified only when its own field
    // was the one changed.
    if (group != 0 || changedId != 0) {
        if (changedId == HDR_ACCOUNT)
            schedule.VerifyAccountField(HDR_ACCOUNT);
    } else if (schedule.GetAccount() != 0) {
        schedule.VerifyAccountField(HDR_ACCOUNT);
    }
}

// The out text is written on every path: a foreign requester type or an unknown id clears it, so
// the caller keeps no stale text.
void inventory::ProvideListText(CBlkData2& list, int valuationType, int requesterType, int id, CBlkString& out)
{
    if (requesterType == valuationType && id == 1010)
        out = list.m_title;
    else if (requesterType == valuationType && id == 1110)
        out = list.m_scheduleNumber;
    else
        out.Clear();
}

void inventory::AddInventoryChecks(CBlkData2& schedule, CCheckList* checks, int missingField, int severity,
                                   int code, const CString& text)
{
    CScheduleHost& host = GetScheduleHost();
    // The balance comparison is added only when the account number check returns true.
    if (host.AddMissingAccountNumberCheck(checks, &schedule, schedule.GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, &schedule);
    // Callers pass the id from FindMissingAcquisitionValue, where -1 means that no row lacks its
    // value.
    if (missingField < 0)
        return;
    ScheduleFinding finding;
    finding.severity = severity;
    finding.code = code;
    finding.text = text;
    finding.reference = StrFormat2("%s %s", CString(schedule.m_title), CString(schedule.m_scheduleNumber));
    finding.helpId = IDS_INVENTORY_MISSING_HELP;
    finding.group = 8;
    finding.scheduleType = schedule.GetTypeIndex();
    finding.instance = schedule.GetInstance();
    finding.field = missingField;
    host.AddScheduleFinding(checks, finding);
}

// ---- the page of 023 ---------------------------------------------------------------------------

CBlk023Variabler::CBlk023Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner)
{
    m_totalCaptionField = &caption;
}

void CBlk023Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    DeclarePageField(basis, page, 1000, 50);
    DeclarePageColumn(description.data(), k023Rows, page, 1010, 50);
    DeclarePageColumn(quantity.data(), k023Rows, page, 1110, kBig);
    DeclarePageColumn(unit.data(), k023Rows, page, 1210, 20);
    DeclarePageColumn(unitCost.data(), k023Rows, page, 1310, kBig);
    DeclarePageColumn(total.data(), k023Rows, page, 1410, kBig);
    DeclarePageColumn(real.data(), k023Rows, page, 1510, kBig);
    DeclarePageColumn(lowest.data(), k023Rows, page, 1700, kBig);
    DeclarePageField(caption, page, 1600, 10);
    DeclarePageField(sumTotal, page, 1610, kBig);
    DeclarePageField(sumReal, page, 1620, kBig);
    DeclarePageField(sumLowest, page, 1630, kBig);
}

void CBlk023Variabler::RefreshPageFields(int page)
{
    // The first page has no page before it, so its row 0 remains an ordinary editable row.
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    // A bare column base is the id of row 0. That row holds the carried totals on later pages, so
    // typing there has to be blocked.
    for (int column : {1310, 1410, 1110, 1210, 1010, 1510, 1700})
        SetPageFieldReadOnly(page, column);
    description[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
}

void CBlk023Variabler::CarryFromPreviousPage(CBlkVariabler& previousPage)
{
    const auto& previous = static_cast<CBlk023Variabler&>(previousPage);
    // Since row 0 is part of the page's own sum, the totals are cumulative: 500 carried from page
    // 0 plus rows of 200 on page 1 gives 700, and the last page holds the total of the whole list.
    Put(total[0], previous.sumTotal);
    Put(real[0], previous.sumReal);
    Put(lowest[0], previous.sumLowest);
}

void CBlk023Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    basis.Clear();
    // Amounts, quantities and units are emptied row by row; the descriptions are not touched in
    // this loop.
    for (size_t r = 0; r < k023Rows; ++r) {
        for (CBlkNum2E* field : {&quantity[r], &unitCost[r], &total[r], &real[r], &lowest[r]}) {
            field->SetEmpty();
            field->OnValueChanged();
        }
        unit[r].Clear();
    }
    for (CBlkNum2E* field : {&sumTotal, &sumReal, &sumLowest}) {
        field->SetEmpty();
        field->OnValueChanged();
    }
}

// ---- 023 ---------------------------------------------------------------------------------------------

CBlk023::CBlk023()
{
    SetTypeIndex(36);
    CreateInitialPages(1);
}

std::unique_ptr<CBlkVariabler> CBlk023::CreatePage()
{
    return std::make_unique<CBlk023Variabler>(this);
}

const int* CBlk023::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 135, 156, -1};
    return ids;
}

int CBlk023::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    // Control ids include the page offset, so the remainder finds button 300 on whichever page it
    // was pressed.
    if (controlId % kPageIdStep == 300)
        AddPage(true);
    return 1;
}

const BlkGridDescriptor* CBlk023::GetGridDescriptor()
{
    // The last id moves up by kPageIdStep for each added page, so the grid spans all pages. The
    // seven columns include the 1700 column, which 023Gml does not have.
    m_grid[0] = {1010, (GetPageCount() - 1) * kPageIdStep + 1731, 7, {1310, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

void CBlk023::AfterRead(int flag)
{
    const int level = GetCurrentReadLevel();
    // Older data gets the lower of total and real worked out for each row. Ids of page 0 are
    // enough, because Calculate repeats the same row on the later pages. Column 1410 is used so
    // that stored totals are not replaced by quantity times unit cost.
    if (level >= 0 && level <= 22)
        for (int i = 0; i < k023Rows; ++i)
            Calculate(0, 1410 + i);
    if (level >= 0 && level < 120)
        Calculate(0, 1410);
    CBlkData2Multi::AfterRead(flag);
}

// Returns the id, page offset included, of the first row that has a real value but an empty total,
// or -1. Row 0 of later pages is skipped because it holds carried sums, not an item.
int CBlk023::FindMissingAcquisitionValue() const
{
    const int pages = static_cast<int>(m_pages.size());
    for (int n = 0; n < pages; ++n) {
        const CBlk023Variabler* p = Page(n);
        for (int r = n > 0 ? 1 : 0; r < k023Rows; ++r) {
            const size_t i = static_cast<size_t>(r);
            if (!p->real[i].IsEmpty() && p->total[i].IsEmpty())
                return Id(n, 1410 + r);
        }
    }
    return -1;
}

void CBlk023::Calculate(int group, int changedId)
{
    if (changedId < 0)
        return;
    const int first = changedId / kPageIdStep;
    const int f = changedId % kPageIdStep;
    if (first >= GetPageCount())
        return;
    // A new title reaches the valuation's row at once.
    if (f == HDR_TITLE) {
        NotifyLinkedBlock();
        return;
    }
    inventory::CheckHeaderAccount(*this, group, f);

    int r = 0, column = 0;
    const bool rowWork = FindRowInRanges(f, r, column, kAmountColumns, 4, k023Rows);
    const size_t i = static_cast<size_t>(r);
    CNum2 before[3];
    // Each later page starts from the sums of the one before, so a change on one page must run
    // through to the last. The before array is overwritten on each turn and ends up with the last
    // page's old totals, which the comparison after the loop needs.
    for (int n = first; n < GetPageCount(); ++n) {
        // Must come before the summing, since row 0 is one of the rows added up.
        CarryForwardPage(n);
        CBlk023Variabler* p = Page(n);
        before[0] = p->sumTotal;
        before[1] = p->sumReal;
        before[2] = p->sumLowest;
        // Without row work the page only receives its carried row. Groups 1610 and 1620 also leave
        // the starting page's own rows and sums as they are.
        if (!rowWork || (n == first && (group == 1610 || group == 1620)))
            continue;
        // The product is formed only on the page where the operand changed; the same row on later
        // pages is a different item. An empty operand gives an empty total, not 0.
        if (n == first && (column == 1110 || column == 1310)) {
            if (p->quantity[i].IsEmpty() || p->unitCost[i].IsEmpty())
                p->total[i].SetEmpty();
            else
                p->total[i] = RowProduct(p->quantity[i], p->unitCost[i]);
            p->total[i].OnValueChanged();
        }
        // The carried row must keep the sum of the minima, not the minimum of the sums: rows of
        // 100 and 80, then 50 and 70, carry 80 + 50 = 130, while both column sums are 150.
        if (n == 0 || r != 0)
            Put(p->lowest[i], MinKeepEmpty(p->total[i], p->real[i]));
        SumNum2Column(p->sumLowest, p->lowest.data(), k023Rows);
        SumNum2Column(p->sumReal, p->real.data(), k023Rows);
        // The search covers the whole list, so one incomplete row on another page also empties
        // this page's total instead of showing a sum that omits an item.
        if (FindMissingAcquisitionValue() < 0)
            SumNum2Column(p->sumTotal, p->total.data(), k023Rows);
        else
            p->sumTotal.SetEmpty();
        p->sumTotal.OnValueChanged();
    }
    const CBlk023Variabler* last = Page(GetPageCount() - 1);
    if (Changed(before[0], last->sumTotal) || Changed(before[1], last->sumReal) ||
        Changed(before[2], last->sumLowest))
        NotifyParent(false);
}

void CBlk023::Recalc(bool /*modified*/)
{
    // Group 1610 keeps page 0 as it is, while column 1110 at row 0 counts as row work, so the
    // later pages are carried and summed again without any product being recomputed.
    Calculate(1610, 1110);
}

void CBlk023::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    // The totals are cumulative, so the last page answers for the whole list. Another requester
    // type gets zero, an unknown id an empty amount.
    const CBlk023Variabler* last = static_cast<const CBlk023Variabler*>(GetLastPage());
    if (!last)
        return;
    if (requesterType != kValuationType)
        out = CNum2();
    else if (id == 1210)
        out = last->sumTotal;
    else if (id == 1310)
        out = last->sumReal;
    else if (id == 1350)
        out = last->sumLowest;
    else
        out.SetEmpty();
    out.OnValueChanged();
}

void CBlk023::ProvideLinkedText(int requesterType, int id, CBlkString& out)
{
    inventory::ProvideListText(*this, kValuationType, requesterType, id, out);
}

CNum2 CBlk023::GetTotal(int /*account*/)
{
    return CNum2();
}

void CBlk023::SetScheduleNumber(const char* text)
{
    CBlkData2Multi::SetScheduleNumber(text);
    // The linked block shows the number through ProvideLinkedText, so it has to be told of the
    // change.
    NotifyLinkedBlock();
}

void CBlk023::AddClosingChecks(CCheckList* checks)
{
    inventory::AddInventoryChecks(*this, checks, FindMissingAcquisitionValue(), 2, kCheckCodeInventoryValue,
                                  CString(m_scheduleNumber) + "\t" + LoadResString(IDS_INVENTORY_MISSING_ACQUISITION));
}

void CBlk023::ClearAll()
{
    CBlkData2Multi::ClearAll();
    NotifyParent(false);
}

// ---- 023Gml ------------------------------------------------------------------------------------------

CBlk023Gml::CBlk023Gml()
{
    SetTypeIndex(87);
    basis.Init(this, 1000, 0, 0, 50);
    for (int r = 0; r < k023Rows; ++r) {
        const size_t i = static_cast<size_t>(r);
        // There is a single page here, so ids are the column base plus the row, with no page
        // offset.
        description[i].Init(this, 1010 + r, 0, 0, 50);
        quantity[i].Init(this, 1110 + r, 0, 0, kBig);
        unit[i].Init(this, 1210 + r, 0, 0, 20);
        unitCost[i].Init(this, 1310 + r, 0, 0, kBig);
        total[i].Init(this, 1410 + r, 0, 0, kBig);
        real[i].Init(this, 1510 + r, 0, 0, kBig);
    }
    sumTotal.Init(this, 1610, 0, 0, kBig);
    sumReal.Init(this, 1620, 0, 0, kBig);
}

const BlkGridDescriptor* CBlk023Gml::GetGridDescriptor()
{
    m_grid[0] = {1010, 1541, 6, {1310, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

void CBlk023Gml::Calculate(int group, int changedId)
{
    const int f = changedId;
    if (f == HDR_TITLE) {
        NotifyLinkedBlock();
        return;
    }
    inventory::CheckHeaderAccount(*this, group, f);
    // Copied before any summing, so that the parent is notified only when a total really changes.
    const CNum2 before[2] = {sumTotal, sumReal};
    int r = 0, column = 0;
    if (FindRowInRanges(f, r, column, kAmountColumns, 4, k023Rows)) {
        const size_t i = static_cast<size_t>(r);
        if (column == 1110 || column == 1310) {
            // An operand left empty counts as 0 here.
            const CNum2 q = quantity[i].IsEmpty() ? CNum2() : CNum2(quantity[i]);
            // A quantity of 5 with no unit cost therefore gives a total of 0, where 023 would
            // leave the total empty.
            const CNum2 c = unitCost[i].IsEmpty() ? CNum2() : CNum2(unitCost[i]);
            Put(total[i], RowProduct(q, c));
        }
        // A real value affects only its own sum; the other three columns can change only the
        // total.
        if (column == 1510)
            SumNum2Column(sumReal, real.data(), k023Rows);
        else
            SumNum2Column(sumTotal, total.data(), k023Rows);
    }
    if (Changed(before[0], sumTotal) || Changed(before[1], sumReal))
        NotifyParent(false);
}

void CBlk023Gml::ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2)
{
    if (requesterType != kOldValuationType) {
        out1 = CNum2();
        out2 = CNum2();
    } else if (id == 1210) {
        // One request for id 1210 returns both sums, where 023 is asked for them one id at a time.
        out1 = sumTotal;
        out2 = sumReal;
    } else {
        out1.SetEmpty();
        out2.SetEmpty();
    }
}

void CBlk023Gml::ProvideLinkedText(int requesterType, int id, CBlkString& out)
{
    inventory::ProvideListText(*this, kOldValuationType, requesterType, id, out);
}

CNum2 CBlk023Gml::GetTotal(int /*account*/)
{
    return CNum2();
}

void CBlk023Gml::SetScheduleNumber(const char* text)
{
    CBlkData2::SetScheduleNumber(text);
    NotifyLinkedBlock();
}

void CBlk023Gml::ClearAll()
{
    // The item fields belong to the schedule itself and not to a page, so they are emptied one by
    // one here, descriptions included.
    CBlkData2::ClearAll();
    basis.Clear();
    for (size_t i = 0; i < k023Rows; ++i) {
        description[i].Clear();
        unit[i].Clear();
        for (CBlkNum2E* field : {&quantity[i], &unitCost[i], &total[i], &real[i]}) {
            field->SetEmpty();
            field->OnValueChanged();
        }
    }
    for (CBlkNum2E* field : {&sumTotal, &sumReal}) {
        field->SetEmpty();
        field->OnValueChanged();
    }
    // Sent without comparing old and new totals, after both sums have been emptied, so the parent
    // sees the cleared state.
    NotifyParent(false);
}
