/*
 * Lists booked costs for codes 7653 and 7652 over one or more pages, adds the typed non-deductible
 * amounts and VAT to the first code, and delivers the total to the tax schedules. Each refresh
 * clears the listing, goes back to one page and adds pages as the accounts need them. A new page
 * starts with the total carried from the one before, so the last page's total is the schedule's
 * total. Typed values are entered on page 0. A flag in the shared tax context keeps one fill from
 * running inside another.
 */
#include "schedules/tax/Blk073.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "print/KopplingPr.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/pensiontax/PensionTaxShared.h"
#include "schedules/tax/TaxStrings.h"
#include "values/StrUtil.h"

namespace {

constexpr int kBound = 100000000;
constexpr int kRows = CBlk073Variabler::kRows;
constexpr int kLastRow = kRows - 1;
constexpr int kButton = 1750;
constexpr int kOtherCosts = 7653;
constexpr int kWriteDowns = 7652;
constexpr int kHeadingIds[] = {1790, 1800, 1770, 1810, 1820};

constexpr BlkGridDescriptor kGrids[] = {
    {1000, 1227, 5, {1150, 0, 0}},
    {1400, 1702, 6, {1450, 0, 0}},
    {0, 0, 0, {0, 0, 0}},
};

CNum2 Plus(const CNum& a, const CNum& b)
{
    CNum2 r;
    CNum::Add(a, b, r);
    return r;
}

CNum2 ValueOrZero(const CNum2& a)
{
    return a.IsEmpty() ? CNum2(0.0) : a;
}

// The scope of one fill: a fill started meanwhile (the page changes recalculate) does nothing.
class CFillGuard
{
public:
    CFillGuard() : m_entered(!GetTaxContext().costTypesFilling) { GetTaxContext().costTypesFilling = true; }
    ~CFillGuard()
    {
        // An inner guard leaves the flag set; clearing it here would let another fill start while
        // the outer one is still writing rows.
        if (m_entered)
            GetTaxContext().costTypesFilling = false;
    }
    CFillGuard(const CFillGuard&) = delete;
    CFillGuard& operator=(const CFillGuard&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool m_entered;
};

} // namespace

// ---- a page -------------------------------------------------------------------------------------------

void CBlk073Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    m_page = page;
    for (int i = 0; i < 5; ++i)
        DeclarePageField(headings[static_cast<size_t>(i)], page, kHeadingIds[i], 9999);
    DeclarePageColumn(codeText.data(), kRows, page, 1000, 9999);
    DeclarePageColumn(account.data(), kRows, page, 1050, 9999);
    DeclarePageColumn(text.data(), kRows, page, 1100, 50);
    DeclarePageColumn(accountBalance.data(), kRows, page, 1150, kBound);
    DeclarePageColumn(codeBalance.data(), kRows, page, 1200, kBound);
    DeclarePageField(sumCaption, page, 1760, 100);
    m_totalCaptionField = &sumCaption;
    DeclarePageField(pageTotal, page, 1300, kBound);
    DeclarePageField(caption, page, 1780, 9999);
    DeclarePageField(button, page, kButton, 0);
    DeclarePageColumn(costType.data(), 3, page, 1400, 100);
    DeclarePageColumn(booked.data(), 3, page, 1450, 0);
    DeclarePageColumn(nonDeductible.data(), 3, page, 1500, 0);
    DeclarePageColumn(vatRate.data(), 3, page, 1600, 0);
    DeclarePageColumn(vatBase.data(), 3, page, 1650, 0);
    DeclarePageColumn(vat.data(), 3, page, 1700, 0);
    DeclarePageField(nonDeductibleSum, page, 1560, 0);
    DeclarePageField(vatSum, page, 1550, 0);
    // Only the cost-type table of the first page is typed into.
    const int o = page * kPageIdStep;
    for (int id : GetFieldIds()) {
        const int local = id - o;
        // Ids on a page are page * kPageIdStep plus the local id. On page 0 the typed columns lie
        // within 1400 to 1699; the computed VAT from 1700 and the listing below 1400 are
        // read-only.
        const bool input = page == 0 && local >= 1400 && local < 1700;
        if (!input)
            if (CIDOTabEntry* entry = PageOwner()->FindFieldEntry(id))
                entry->flags |= FIELD_READONLY;
    }
}

// The changed id is compared with the bare local ids, which works because a typed field is on page
// 0, where the offset is 0.
void CBlk073Variabler::Calculate(int changedId, int page)
{
    const bool partnership = CompanyFormCode() == 3;
    headings[3] = LoadResString(IDS_TAXADJ_HEAD_ACCOUNT_BALANCE);
    headings[1] = LoadResString(IDS_TAXADJ_HEAD_ACCOUNT);
    headings[2] = LoadResString(partnership ? IDS_TAXADJ_HEAD_TEXT_INK4 : IDS_TAXADJ_HEAD_TEXT_INK2);
    caption = LoadResString(partnership ? IDS_TAXADJ_COST_CAPTION_INK4 : IDS_TAXADJ_COST_CAPTION);
    headings[0] = LoadResString(IDS_TAXADJ_HEAD_CODE);
    headings[4] = LoadResString(IDS_TAXADJ_HEAD_CODE_BALANCE);
    if (changedId >= 1500 && changedId <= 1502)
        nonDeductibleSum = Plus(Plus(Plus(CNum2(0.0), nonDeductible[0]), nonDeductible[1]), nonDeductible[2]);
    // Changing one rate or base recomputes all three rows. A rate of 25 on a base of 1000 gives
    // 250. A row lacking either value has an empty amount and adds nothing, and with no complete
    // row the sum stays empty, not 0.
    if ((changedId >= 1600 && changedId <= 1602) || (changedId >= 1650 && changedId <= 1652)) {
        vatSum.SetEmpty();
        for (size_t i = 0; i < 3; ++i) {
            if (vatRate[i].IsEmpty() || vatBase[i].IsEmpty()) {
                vat[i].SetEmpty();
                continue;
            }
            vat[i].AssignDouble(vatRate[i].AsDouble() / 100.0 * vatBase[i].AsDouble());
            if (!vat[i].IsEmpty())
                CNum::Add(vatSum, vat[i], vatSum);
        }
    }
    // Pages after the first repeat the cost-type fields, so they are locked again on each
    // calculation, both in the field table and on the page.
    if (page >= 1)
        for (int base : {1400, 1450, 1500, 1600, 1650})
            for (int i = 0; i < 3; ++i) {
                if (CIDOTabEntry* entry = PageOwner()->FindFieldEntry(page * kPageIdStep + base + i))
                    entry->flags |= FIELD_READONLY;
                SetPageFieldReadOnly(page, base + i);
            }
}

// On a later page row 0 holds the carried total, so the result is cumulative: 5000 carried and 300
// for a code on this page give 5300. A page without code balances gets an empty total.
CNum2 CBlk073Variabler::ComputePageTotal()
{
    pageTotal.SetEmpty();
    for (auto& amount : codeBalance)
        if (!amount.IsEmpty())
            CNum::Add(pageTotal, amount, pageTotal);
    return pageTotal;
}

// With no VAT sum the other sum is returned as it is, so it can be empty; FillFromLedger then
// leaves out the row for other costs.
CNum2 CBlk073Variabler::GetSpecTotal() const
{
    if (vatSum.IsEmpty())
        return nonDeductibleSum;
    return Plus(nonDeductibleSum, vatSum);
}

void CBlk073Variabler::ClearListing()
{
    for (int r = 0; r < kRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        codeText[i].Empty();
        account[i].SetState(INT_STATE_EMPTY);
        text[i].Empty();
        accountBalance[i].SetEmpty();
        codeBalance[i].SetEmpty();
    }
}

void CBlk073Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (size_t i = 0; i < 3; ++i) {
        costType[i].Empty();
        booked[i].SetEmpty();
        nonDeductible[i].SetEmpty();
        vatRate[i].SetEmpty();
        vatBase[i].SetEmpty();
    }
    nonDeductibleSum.SetEmpty();
    // The VAT amounts and their sum are not emptied above; passing 1600 makes Calculate do it,
    // since every rate is now empty.
    Calculate(1600, page);
}

// ---- the schedule -------------------------------------------------------------------------------------

CBlk073::CBlk073()
{
    SetTypeIndex(TYPE_COST_TYPES);
    CreateInitialPages(1);
    SetModified();
}

std::unique_ptr<CBlkVariabler> CBlk073::CreatePage()
{
    return std::make_unique<CBlk073Variabler>(this);
}

const int* CBlk073::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 194, 156, -1};
    return ids;
}

const BlkGridDescriptor* CBlk073::GetGridDescriptor()
{
    return kGrids;
}

void CBlk073::OnCreatedInTree()
{
    RefreshListing();
}

bool CBlk073::ReadData(CPCacheFile& file)
{
    const bool ok = CBlkData2Multi::ReadData(file);
    SetModified();
    return ok;
}

void CBlk073::RecalculateAll()
{
    CBlkData2Multi::RecalculateAll();
    if (GetInstance() < 0)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    chart.AddFieldCodeLink(TYPE_COST_TYPES, GetUniqueId(), kOtherCosts);
    chart.AddFieldCodeLink(TYPE_COST_TYPES, GetUniqueId(), kWriteDowns);
}

int CBlk073::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    if (controlId == kButton && m_pCollection && CountTaxSchedules(TYPE_TAX_COMPUTATION, m_pCollection) > 0)
        m_pCollection->OpenBlock(TYPE_TAX_COMPUTATION, 0);
    return 1;
}

void CBlk073::OnFieldFocused(int id)
{
    static constexpr int kColumns[] = {1000, 1050, 1100, 1150, 1200};
    const int page = id / kPageIdStep;
    CBlk073Variabler* p = page < GetPageCount() ? Page(page) : nullptr;
    int row = 0, base = 0;
    if (!p || !FindRowInRanges(id % kPageIdStep, row, base, kColumns, 5, kRows))
        return;
    const CBlkLongE& field = p->account[static_cast<size_t>(row)];
    const int account = field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
    if (account != 0 && !GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

void CBlk073::Calculate(int /*all*/, int changedId)
{
    // All pages are calculated before the listing is rebuilt, because the fill reads page 0's sums
    // and may remove the other pages.
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->Calculate(changedId, p);
    RefreshListing();
    PushToTaxComputation(true);
    PushToAllTaxAllocation(true);
    PushToAllTaxCost(true);
}

void CBlk073::RefreshListing()
{
    if (GetInstance() < 0 || GetPageCount() == 0)
        return;
    if (!FillFromLedger(true))
        FillFromLedger(false);
    RegisterCodeUse();
    // The pushes below read the last page's total, which the fill itself does not compute; it
    // totals only the pages it carries over from.
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->ComputePageTotal();
    PushToTaxComputation(false);
    PushToAllTaxAllocation(false);
    PushToAllTaxCost(false);
}

bool CBlk073::FillFromLedger(bool listAccounts)
{
    CFillGuard guard;
    // Answering true tells RefreshListing that no second fill without accounts is needed; false
    // would make it try again to no use.
    if (!guard.Entered())
        return true;
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->ClearListing();
    // Sections are written from the last page on, so the extra pages must go first for the fill to
    // begin at row 0 of page 0.
    while (GetPageCount() > 1)
        RemoveLastPage(false);
    int row = 0;
    if (!FillCodeSection(kOtherCosts, LoadResString(IDS_TAXADJ_OTHER_BOOKED_COSTS), row, listAccounts) ||
        !FillCodeSection(kWriteDowns, LoadResString(IDS_TAXADJ_WRITE_DOWNS), row, listAccounts))
        return false;
    if (row > kLastRow)
        return false;
    // The typed amount appears in the account column for information; the 7653 code balance
    // already contains it, so the total counts it once.
    const CNum2 spec = Page(0)->GetSpecTotal();
    if (!spec.IsEmpty()) {
        CBlk073Variabler* last = static_cast<CBlk073Variabler*>(GetLastPage());
        last->text[static_cast<size_t>(row)] = LoadResString(IDS_TAXADJ_OTHER_COSTS);
        last->accountBalance[static_cast<size_t>(row)] = spec;
    }
    return true;
}

bool CBlk073::FillCodeSection(int code, const CString& sectionText, int& row, bool listAccounts)
{
    CBlk073Variabler* page = static_cast<CBlk073Variabler*>(GetLastPage());
    CKontoHanterare& chart = GetKontoHanterare();
    CString accountText;
    CNum2 sum;
    chart.SumBalancesWithAccounts(code, accountText, sum);
    const std::vector<int> accounts = AccountsOfList(accountText);
    // Nothing is written beyond a page: such a listing is rebuilt without account rows.
    if (row > kLastRow)
        return false;
    size_t r = static_cast<size_t>(row);
    page->codeText[r] = GetFieldCodeTexts().GetSruCodeText(code);
    page->text[r] = sectionText;
    // Costs keep the ledger's sign. The typed amounts are read from page 0, whichever page is
    // being written: a ledger sum of 4000 and 250 typed give 4250, and an empty ledger sum counts
    // as 0.
    page->codeBalance[r] = code == kOtherCosts ? Plus(ValueOrZero(sum), Page(0)->GetSpecTotal()) : ValueOrZero(sum);
    ++row;
    if (!listAccounts)
        return true;
    if (accounts.empty()) {
        // The page turn belongs to the account loop, so a code without accounts whose second row
        // falls off the page ends the attempt.
        if (row > kLastRow)
            return false;
        r = static_cast<size_t>(row);
        page->text[r] = LoadResString(IDS_TAXADJ_NO_ACCOUNTS);
        page->accountBalance[r] = CNum2(0.0);
        ++row;
        return true;
    }
    for (int account : accounts) {
        // Accounts stop one row short of the page's end, which leaves the last row for the next
        // section's heading or the typed costs. On a turn the new page opens with the total so far
        // in the code column, and the accounts go on from row 1.
        if (row >= kLastRow) {
            CBlk073Variabler* previous = page;
            if (!AddPage(false))
                return false;
            page = static_cast<CBlk073Variabler*>(GetLastPage());
            page->text[0] = LoadResString(IDS_TAXADJ_CARRIED);
            page->codeBalance[0] = previous->ComputePageTotal();
            row = 1;
        }
        const CNum2 balance = chart.GetClosingBalance(account, true);
        if (balance.IsEmpty())
            continue;
        r = static_cast<size_t>(row);
        page->account[r].SetValue(account);
        page->text[r] = chart.GetAccountName(account);
        page->accountBalance[r] = balance;
        ++row;
    }
    return true;
}

void CBlk073::RegisterCodeUse()
{
    CKontoHanterare& chart = GetKontoHanterare();
    // All links go first so that accounts no longer mapped to the codes lose theirs; the two code
    // links are then set again.
    chart.RemoveLinks(TYPE_COST_TYPES, GetUniqueId(), -1);
    if (GetInstance() < 0)
        return;
    chart.AddFieldCodeLink(TYPE_COST_TYPES, GetUniqueId(), kOtherCosts);
    chart.AddFieldCodeLink(TYPE_COST_TYPES, GetUniqueId(), kWriteDowns);
    // Runs on over both codes: three accounts under 7653 take 0 to 2, and the first under 7652
    // takes 3.
    int counter = 0;
    for (int code : {kOtherCosts, kWriteDowns}) {
        CString accountText;
        CNum2 sum;
        chart.SumBalancesWithAccounts(code, accountText, sum);
        for (int account : AccountsOfList(accountText))
            chart.SetAccountLink(TYPE_COST_TYPES, GetUniqueId(), counter++, account);
    }
}

// ---- the pushes ------------------------------------------------------------------------------------

CNum2 CBlk073::GetScheduleTotal()
{
    if (GetPageCount() == 0)
        return CNum2(0.0);
    CNum2 total;
    total = static_cast<CBlk073Variabler*>(GetLastPage())->pageTotal;
    return total;
}

void CBlk073::PushToTaxComputation(bool recalc)
{
    PushAdjustmentToTaxComputation(m_pCollection, 12001, GetScheduleTotal(), recalc);
}

void CBlk073::PushToTaxCost(CBlkData2& taxCost, bool recalc)
{
    PushAdjustmentToTaxCost(taxCost, 2070, GetScheduleTotal(), recalc);
}

void CBlk073::PushToAllTaxCost(bool recalc)
{
    PushAdjustmentToTaxCosts(m_pCollection, 2070, GetScheduleTotal(), recalc);
}

void CBlk073::PushToAllTaxAllocation(bool recalc)
{
    PushAdjustmentToReserves(m_pCollection, 10011, GetScheduleTotal(), recalc);
}

int CBlk073::GetSruAmounts(std::vector<CString>& codes, std::vector<CNum2>& amounts)
{
    codes = {CString("7653"), CString("7652")};
    CKontoHanterare& chart = GetKontoHanterare();
    // The amounts are built from the chart, not from the pages' rows, so page turns and carried
    // totals play no part. Their order has to match the order of the codes above.
    const CNum2 spec = GetPageCount() > 0 ? Page(0)->GetSpecTotal() : CNum2();
    amounts = {Plus(chart.SumBalances(kOtherCosts), spec), ValueOrZero(chart.SumBalances(kWriteDowns))};
    return 2;
}

void CBlk073::GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts)
{
    std::vector<CNum2> values;
    GetSruAmounts(codes, values);
    AddSruAmountsForTransfer(values, count, codes, amounts);
}
