// The disposals schedule 018.

#include "schedules/assets/Blk018.h"

#include "schedules/assets/AssetFields.h"
#include "schedules/framework/AssetImport.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "values/StrUtil.h"

using namespace assetfields;

namespace {

constexpr int kBig = 99999999;
// Account 1020 is not in this list, so it is neither copied to later pages nor checked.
constexpr int kAccountIds[4] = {1000, 1010, 1030, 1040};

// An empty source empties the target too, so clearing an account on page 0 clears it on the later
// pages.
void CopyAccount(CBlkLongE& target, const CBlkLongE& source)
{
    if (source.GetState() == INT_STATE_VALUE)
        target.SetValue(source.GetValue());
    else
        target.SetEmpty();
}

// Any id other than the first three gives the loss account, so callers must pass one of
// kAccountIds; 1020 would silently return the wrong field.
CBlkLongE& AccountField(CBlk018Variabler& page, int id)
{
    return id == 1000 ? page.assetAccount : id == 1010 ? page.accumulatedAccount : id == 1030 ? page.gainAccount
                                                                                                 : page.lossAccount;
}

void AddTo(CNum2& sum, const CNum2& amount)
{
    if (!amount.IsEmpty())
        sum += amount;
}

// An asset counts as sold only with a price above zero. A price that is empty, zero or in error
// makes it scrapped.
bool Sold(const CNum2& salePrice)
{
    return !salePrice.IsError() && !salePrice.IsEmpty() && salePrice > CNum2();
}

// An error on either side counts as no difference, so a faulty amount alone does not cause a
// notice to the parent.
bool Differs(const CNum& a, const CNum& b)
{
    return !a.IsError() && !b.IsError() && a.Compare(b) != 0;
}

} // namespace

// ---- the page --------------------------------------------------------------------------------------

void CBlk018Variabler::DeclareFields(int page)
{
    CAssetRowPage::DeclareFields(page);
    DeclarePageField(assetAccount, page, 1000, 9999);
    DeclarePageField(accumulatedAccount, page, 1010, 9999);
    DeclarePageField(spareAccount, page, 1020, 9999);
    DeclarePageField(gainAccount, page, 1030, 9999);
    DeclarePageField(lossAccount, page, 1040, 9999);
    DeclarePageColumn(date.data(), k018Rows, page, 1050, kBig);
    DeclarePageColumn(description.data(), k018Rows, page, 1150, 50);
    DeclarePageColumn(acquired.data(), k018Rows, page, 1250, kBig);
    DeclarePageColumn(value.data(), k018Rows, page, 1350, kBig);
    DeclarePageColumn(depreciation.data(), k018Rows, page, 1450, kBig);
    DeclarePageColumn(salePrice.data(), k018Rows, page, 1550, kBig);
    DeclarePageField(totalValue, page, 1650, kBig);
    DeclarePageField(totalDepreciation, page, 1660, kBig);
    DeclarePageField(totalSale, page, 1670, kBig);
    DeclarePageField(gain, page, 1680, kBig);
    DeclarePageField(loss, page, 1690, kBig);
}

void CBlk018Variabler::RefreshPageFields(int page)
{
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    for (int column : {1050, 1150, 1250, 1350, 1450, 1550})
        SetPageFieldReadOnly(page, column);
    // The accounts are locked on later pages because PropagateAccounts overwrites them with those
    // of page 0.
    for (int id : kAccountIds)
        SetPageFieldReadOnly(page, id);
    SetPageFieldReadOnly(page, 16000);
    description[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
}

void CBlk018Variabler::CarryFromPreviousPage(CBlkVariabler& previousPage)
{
    auto& previous = static_cast<CBlk018Variabler&>(previousPage);
    // Gain and loss are not carried; they come from the totals of the last page. The carried value
    // and depreciation are for show, as Calculate skips them when it sums, while the carried sale
    // price is part of the next total.
    Put(value[0], previous.totalValue);
    Put(depreciation[0], previous.totalDepreciation);
    Put(salePrice[0], previous.totalSale);
}

void CBlk018Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (size_t r = 0; r < k018Rows; ++r) {
        EmptyDate(date[r]);
        description[r].Clear();
        EmptyDate(acquired[r]);
        value[r].SetEmpty();
        depreciation[r].SetEmpty();
        salePrice[r].SetEmpty();
    }
    for (CBlkNum2E* field : {&totalValue, &totalDepreciation, &totalSale, &gain, &loss})
        field->SetEmpty();
}

// ---- the schedule ------------------------------------------------------------------------------------

CBlk018::CBlk018() : CAssetRowSchedule(k018Columns)
{
    for (CNum2* sum : {&soldValue, &scrappedValue, &soldDepreciation, &scrappedDepreciation})
        sum->SetEmpty();
    CreateInitialPages(1);
    AfterPageAdded(false);
}

bool CBlk018::ReadData(CPCacheFile& file)
{
    // The split into sold and scrapped assets is not stored: until the first calculation after
    // reading finds it again, it is unknown.
    for (CNum2* sum : {&soldValue, &scrappedValue, &soldDepreciation, &scrappedDepreciation})
        sum->SetEmpty();
    return CAssetRowSchedule::ReadData(file);
}

std::unique_ptr<CBlkVariabler> CBlk018::CreatePage()
{
    return std::make_unique<CBlk018Variabler>(this);
}

const int* CBlk018::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 130, 156, -1};
    return ids;
}

// Page 0 is the master, and the later pages take over its accounts, empty ones included.
void CBlk018::PropagateAccounts()
{
    CBlk018Variabler* first = Page(0);
    if (!first)
        return;
    for (int i = 1; i < GetPageCount(); ++i)
        for (int id : kAccountIds)
            CopyAccount(AccountField(*Page(i), id), AccountField(*first, id));
}

// The last page alone has the totals of all pages, so its result is copied back to the earlier
// ones for display.
void CBlk018::PropagateGainLoss()
{
    CBlk018Variabler* last = static_cast<CBlk018Variabler*>(GetLastPage());
    if (!last)
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        CBlk018Variabler* page = Page(i);
        if (page == last)
            continue;
        Put(page->gain, last->gain);
        Put(page->loss, last->loss);
    }
}

void CBlk018::Calculate(int group, int changedId)
{
    if (changedId < 0)
        return;
    int rowPage = 0, r = 0, column = 0;
    if (RowOfField(changedId, rowPage, r, column) && !IsRemovingChild()) {
        // A row typed into is reserved by its number through all pages: row 3 on page 1 is 1 * 27
        // + 3 = 30. This keeps imports and projects out of it, and a row being released is exempt.
        const int index = rowPage * k018Rows + r;
        if (index < m_rowInfo.GetCount() && !m_rowInfo.IsTaken(index))
            m_rowInfo.MarkReserved(index);
    }
    CBlk018Variabler* first = Page(0);
    if (!first)
        return;
    const int a = group % kPageIdStep;
    const int b = changedId % kPageIdStep;
    if (a == 0 && b == 0) {
        // Accounts not yet filled in are passed over here, whereas a change to an account field is
        // verified even when it leaves the field empty.
        for (int id : kAccountIds)
            if (AccountOf(AccountField(*first, id)) != 0)
                VerifyAccountField(id);
    } else if (b == 1000 || b == 1010 || b == 1030 || b == 1040) {
        VerifyAccountField(changedId);
        PropagateAccounts();
    } else if (b == 16000) {
        PropagateImportFlag();
    }

    auto* last = static_cast<CBlk018Variabler*>(GetLastPage());
    // These are copies, since the loop below overwrites both the totals and the four sums before
    // they are compared.
    const CNum2 valueBefore = last->totalValue;
    const CNum2 depreciationBefore = last->totalDepreciation;
    const CNum2 sums[4] = {soldValue, scrappedValue, soldDepreciation, scrappedDepreciation};
    // Set to zero, not empty, so that the rows can be added to them. They run on through all pages
    // without a reset, which makes each page total cumulative.
    for (CNum2* sum : {&soldValue, &scrappedValue, &soldDepreciation, &scrappedDepreciation})
        *sum = CNum2();

    ShowImportCaptions();
    for (int n = 0; n < GetPageCount(); ++n) {
        CBlk018Variabler* page = Page(n);
        // The carry must come before the sale prices are summed, as that total takes in row 0.
        CarryForwardPage(n);
        SumNum2Column(page->totalSale, page->salePrice.data(), k018Rows);
        // Row 0 of a later page is skipped because its amount is already in the running sums and
        // cannot be split into sold and scrapped. With 400 from page 0 and 50 on page 1, the total
        // is 450; counting the carried 400 again would give 850.
        for (size_t k = n >= 1 ? 1 : 0; k < k018Rows; ++k) {
            const bool sold = Sold(page->salePrice[k]);
            AddTo(sold ? soldValue : scrappedValue, page->value[k]);
            AddTo(sold ? soldDepreciation : scrappedDepreciation, page->depreciation[k]);
        }
        Put(page->totalValue, CNum2(soldValue + scrappedValue));
        Put(page->totalDepreciation, CNum2(soldDepreciation + scrappedDepreciation));
    }

    // An asset of 1000 with 600 depreciated has a book value of 400: sold for 500 it gives a gain
    // of 100, for 300 a loss of 100. One of the two fields is always emptied, and an exact match
    // shows as a loss of zero.
    const CNum2 book(last->totalValue - last->totalDepreciation);
    if (last->totalSale > book) {
        Put(last->gain, CNum2(last->totalSale - book));
        last->loss.SetEmpty();
    } else {
        Put(last->loss, CNum2(book - last->totalSale));
        last->gain.SetEmpty();
    }
    PropagateGainLoss();

    // 016 reads the split into sold and scrapped assets too, so a sale price that moves an
    // asset from one to the other must reach it even though the totals stay. The split is not
    // stored: the first calculation after construction or reading (the sums still empty) only
    // finds again what 016 was given, and must not mark it changed or take its done mark.
    const CNum2 now[4] = {soldValue, scrappedValue, soldDepreciation, scrappedDepreciation};
    bool changed = Differs(valueBefore, last->totalValue) || Differs(depreciationBefore, last->totalDepreciation);
    for (int i = 0; i < 4; ++i)
        if (!sums[i].IsEmpty() && Differs(sums[i], now[i]))
            changed = true;
    if (changed)
        NotifyParent(false);
}

// A requester other than 29 gets its arguments back untouched, while an unknown id empties them.
// Between reading and the first calculation the sums are empty, and 016 counts such answers as
// nothing.
void CBlk018::ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2)
{
    if (requesterType != 29)
        return;
    if (id == 1035) {
        out1 = soldValue;
        out2 = scrappedValue;
    } else if (id == 1070) {
        out1 = soldDepreciation;
        out2 = scrappedDepreciation;
    } else {
        out1.SetEmpty();
        out2.SetEmpty();
    }
}

bool CBlk018::AddPage(bool ask)
{
    const bool result = CBlkData2Multi::AddPage(ask);
    if (GetPageCount() == 0)
        return false;
    // A page added to an imported schedule takes no mark until something copies it.
    AfterPageAdded(false);
    // The new page needs its accounts from page 0, and the Calculate that follows does not copy
    // them in its general branch.
    PropagateAccounts();
    Calculate(0, 0);
    return result;
}

// The acquisition value of all assets disposed of, whichever account is asked for, since the last
// page's total covers the earlier pages.
CNum2 CBlk018::GetTotal(int /*account*/)
{
    const auto* last = static_cast<const CBlk018Variabler*>(GetLastPage());
    if (!last) {
        CNum2 empty;
        empty.SetEmpty();
        return empty;
    }
    return last->totalValue;
}

int CBlk018::CompareWithLedger(LedgerDifferences& out)
{
    CBlk018Variabler* first = Page(0);
    const auto* last = static_cast<const CBlk018Variabler*>(GetLastPage());
    if (!first || !last)
        return 0;
    // The accounts are read from the first page, where they are entered, and the amounts from the
    // last, where they are complete.
    return ProposeDisposalPostings(out, AccountOf(first->assetAccount), AccountOf(first->accumulatedAccount),
                                   AccountOf(first->gainAccount), AccountOf(first->lossAccount), last->totalValue,
                                   last->totalDepreciation, last->gain, last->loss);
}

void CBlk018::OnFieldFocused(int id)
{
    const int local = id % kPageIdStep;
    CBlk018Variabler* first = Page(0);
    // The test also guards AccountField, which would take any other id for the loss account. The
    // account is read from page 0 whichever page has the focus.
    if (!first || (local != 1000 && local != 1010 && local != 1030 && local != 1040))
        return;
    const int account = AccountOf(AccountField(*first, local));
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

void CBlk018::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // Each page is checked under its own field ids, so two pages make eight calls and a finding
    // leads to the page it concerns.
    for (int n = 0; n < GetPageCount(); ++n)
        for (int id : kAccountIds)
            host.AddMissingAccountNumberCheck(checks, this, AccountOf(AccountField(*Page(n), id)), Id(n, id));
}

// The accounts are copied separately because Calculate(0, 0) verifies them but does not pass them
// on to later pages.
void CBlk018::Recalc(bool /*modified*/)
{
    Calculate(0, 0);
    PropagateAccounts();
}

// Only the row's own cells are emptied; the accounts above belong to the whole page and stay.
void CBlk018::ClearRow(int page, int r)
{
    CBlk018Variabler* p = Page(page);
    const size_t i = static_cast<size_t>(r);
    EmptyDate(p->date[i]);
    p->description[i].Clear();
    EmptyDate(p->acquired[i]);
    p->value[i].SetEmpty();
    p->depreciation[i].SetEmpty();
    p->salePrice[i].SetEmpty();
}

bool CBlk018::ImportRegisterRow(const CImportValues& record)
{
    int page = 0, r = 0;
    if (!TakeImportRow(page, r))
        return false;
    CBlk018Variabler* p = Page(page);
    const size_t i = static_cast<size_t>(r);
    // These accounts serve all rows of the page the record landed on, so each record overwrites
    // those set by the one before it.
    p->assetAccount.SetValue(record.Account(IMP_ACC_ASSET));
    p->accumulatedAccount.SetValue(record.Account(IMP_ACC_VALUE_DECREASE));
    p->gainAccount.SetValue(record.Account(IMP_ACC_GAIN));
    p->lossAccount.SetValue(record.Account(IMP_ACC_LOSS));
    p->description[i] = record.Text(IMP_ASSET_NUMBER) + " " + record.Text(IMP_NAME);
    p->date[i].ParseText(record.Text(IMP_DISPOSAL_DATE).GetString());
    p->date[i].OnValueChanged();
    p->acquired[i].ParseText(record.Text(IMP_ACQUISITION_DATE).GetString());
    p->acquired[i].OnValueChanged();
    const auto parsed = [](const CString& text) {
        CNum2E amount;
        amount.ParseText(text.GetString(), '.', NUMCHAR_NONE);
        return amount;
    };
    Put(p->value[i], parsed(record.Text(IMP_ACQUISITION_PRICE)));
    const CNum2E year = parsed(record.Text(IMP_YEAR_DEPRECIATION));
    const CNum2E opening = parsed(record.Text(IMP_OPENING_DECREASE));
    // The depreciation leaving with the asset is the opening amount plus this year's: 320 and 80
    // give 400. With one of them blank the other stands alone, and with both blank the cell stays
    // empty instead of showing zero.
    CNum2 depreciation;
    AddTo(depreciation, year);
    AddTo(depreciation, opening);
    if (year.IsEmpty() && opening.IsEmpty())
        p->depreciation[i].SetEmpty();
    else
        Put(p->depreciation[i], depreciation);
    // A record without a sale price leaves this cell empty, and Calculate then counts the asset as
    // scrapped.
    Put(p->salePrice[i], parsed(record.Text(IMP_SALE_PRICE)));
    return true;
}
