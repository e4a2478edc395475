/*
 * Lists booked income by tax-return code from the chart, turns the ledger's credit sign into
 * positive income, and hands the total on to the tax schedules. Typed non-taxable amounts are
 * summed first and join the section for code 7754, so they have to be ready before the listing is
 * filled. Filling sets the code balances, those give the total, and the pushes read the total,
 * which fixes the order in RefreshListing. Calculate then pushes once more with recalculation
 * requested. The export amounts are computed straight from the chart and do not depend on the
 * listing rows.
 */
#include "schedules/tax/Blk072.h"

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

constexpr int RO = FIELD_READONLY;
constexpr int kBound = 100000000;
constexpr int kCodeText = 1000;
constexpr int kAccount = 1050;
constexpr int kText = 1100;
constexpr int kAccountBalance = 1150;
constexpr int kCodeBalance = 1200;
constexpr int kTotal = 1300;
constexpr int kTypeText = 1400;
constexpr int kBooked = 1450;
constexpr int kNonTaxable = 1500;
constexpr int kNonTaxableSum = 1550;
constexpr int kButton = 1750;
constexpr int kLastRow = CBlk072::kRows - 1;
constexpr int kCompositionGains = 7752;
constexpr int kDividends = 7753;
constexpr int kOtherIncome = 7754;

constexpr BlkGridDescriptor kGrids[] = {
    {1400, 1502, 3, {1500, 0, 0}},
    {0, 0, 0, {0, 0, 0}},
};

// The value type's addition and negation: an empty amount counts as 0.
CNum2 Plus(const CNum& a, const CNum& b)
{
    CNum2 r;
    CNum::Add(a, b, r);
    return r;
}

CNum2 Negative(const CNum& a)
{
    CNum2 r;
    CNum::Negate(a, r);
    return r;
}

bool IsPartnership() { return CompanyFormCode() == 3; }

unsigned SectionText(int code)
{
    switch (code) {
    case kCompositionGains: return IDS_TAXADJ_COMPOSITION_GAINS;
    case kDividends: return IDS_TAXADJ_DIVIDENDS;
    default: return IDS_TAXADJ_OTHER_BOOKED_INCOME;
    }
}

} // namespace

CBlk072::CBlk072()
{
    SetTypeIndex(TYPE_INCOME_TYPES);
    for (int id : {1760, 1800, 1770, 1810, 1820, 1780})
        DeclareField({id, F_TEXT, 9999, RO});
    for (int r = 0; r < kRows; ++r) {
        DeclareField({kCodeText + r, F_TEXT, 9999, RO});
        DeclareField({kAccount + r, F_ACCOUNT, 9999, RO});
        DeclareField({kText + r, F_TEXT, 50, RO});
        DeclareField({kAccountBalance + r, F_NUM2, kBound, RO});
        DeclareField({kCodeBalance + r, F_NUM2, kBound, RO});
    }
    DeclareField({kTotal, F_NUM2, kBound, RO});
    DeclareField({kButton, F_NUM0, 0, RO});
    // These three rows are the ones open to typing: the other fields carry the read-only flag.
    for (int i = 0; i < 3; ++i) {
        DeclareField({kTypeText + i, F_TEXT, 100});
        DeclareField({kBooked + i, F_NUM2});
        DeclareField({kNonTaxable + i, F_NUM2});
    }
    DeclareField({kNonTaxableSum, F_NUM2, 0, RO});
    SetModified();
}

void CBlk072::AttachToClosing(CBlkCollection* collection, int instance)
{
    CTaxSchedule::AttachToClosing(collection, instance);
    // Comes after the base call because RegisterCodes returns at once while the instance number is
    // still negative.
    RegisterCodes();
}

void CBlk072::OnCreatedInTree()
{
    RefreshListing();
}

bool CBlk072::ReadData(CPCacheFile& file)
{
    const bool ok = CTaxSchedule::ReadData(file);
    SetModified();
    return ok;
}

void CBlk072::RecalculateAll()
{
    CTaxSchedule::RecalculateAll();
    RegisterCodes();
}

int CBlk072::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    if (controlId == kButton && m_pCollection && CountTaxSchedules(TYPE_TAX_COMPUTATION, m_pCollection) > 0)
        m_pCollection->OpenBlock(TYPE_TAX_COMPUTATION, 0);
    return 1;
}

const BlkGridDescriptor* CBlk072::GetGridDescriptor()
{
    return kGrids;
}

void CBlk072::OnFieldFocused(int id)
{
    static constexpr int kColumns[] = {kCodeText, kAccount, kText, kAccountBalance, kCodeBalance};
    int row = 0, base = 0;
    if (!FindRowInRanges(id, row, base, kColumns, 5, kRows))
        return;
    const int account = Account(kAccount + row);
    if (account != 0 && !GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

// ---- the calculation and the listing ---------------------------------------------------------------

void CBlk072::SetHeadings()
{
    const bool partnership = IsPartnership();
    S(1810) = LoadResString(IDS_TAXADJ_HEAD_ACCOUNT_BALANCE);
    S(1800) = LoadResString(IDS_TAXADJ_HEAD_ACCOUNT);
    S(1770) = LoadResString(partnership ? IDS_TAXADJ_HEAD_TEXT_INK4 : IDS_TAXADJ_HEAD_TEXT_INK2);
    S(1760) = LoadResString(IDS_TAXADJ_HEAD_CODE);
    S(1780) = LoadResString(partnership ? IDS_TAXADJ_INCOME_CAPTION_INK4 : IDS_TAXADJ_INCOME_CAPTION);
    S(1820) = LoadResString(IDS_TAXADJ_HEAD_CODE_BALANCE);
}

void CBlk072::Calculate(int /*all*/, int changedId)
{
    // The sum is refreshed only for a change in 1500 to 1502, and before RefreshListing, which
    // adds it to the 7754 row. A sum of 0 is stored as empty: 300, -300 and an empty field give an
    // empty sum.
    if (changedId >= kNonTaxable && changedId <= kNonTaxable + 2) {
        CNum2 sum = Plus(Plus(N(kNonTaxable), N(kNonTaxable + 1)), N(kNonTaxable + 2));
        if (sum == CNum2(0.0))
            sum.SetEmpty();
        Set(kNonTaxableSum, sum);
    }
    SetHeadings();
    RefreshListing();
    // RefreshListing has already delivered the total with recalc false; these calls deliver it
    // again with recalc true.
    PushToTaxComputation(true);
    PushToAllTaxAllocation(true);
    PushToAllTaxCost(true);
}

std::vector<int> CBlk072::ActiveCodes()
{
    if (IsPartnership())
        return {kCompositionGains, kOtherIncome};
    return {kCompositionGains, kDividends, kOtherIncome};
}

void CBlk072::RefreshListing()
{
    if (GetInstance() < 0)
        return;
    // A listing that does not fit with its accounts is tried again with one row per code.
    // FillFromLedger clears the rows first, so nothing from the broken-off attempt remains.
    if (!FillFromLedger(true))
        FillFromLedger(false);
    RegisterCodeUse();
    ComputeListTotal();
    PushToAllTaxCost(false);
    PushToTaxComputation(false);
    PushToAllTaxAllocation(false);
}

void CBlk072::ClearListRows()
{
    for (int r = 0; r < kRows; ++r) {
        S(kCodeText + r).Empty();
        L(kAccount + r).SetState(INT_STATE_EMPTY);
        S(kText + r).Empty();
        N(kAccountBalance + r).SetEmpty();
        N(kCodeBalance + r).SetEmpty();
    }
}

bool CBlk072::FillFromLedger(bool listAccounts)
{
    int row = 0;
    ClearListRows();
    for (int code : ActiveCodes())
        if (!FillCodeSection(code, LoadResString(SectionText(code)), row, listAccounts))
            return false;
    if (row > kLastRow)
        return false;
    S(kText + row) = LoadResString(IDS_TAXADJ_OTHER_INCOME);
    // The typed sum is shown in the account column only. It is already part of the 7754 code
    // balance, so putting it in the code column as well would count it twice in the total.
    N(kAccountBalance + row) = N(kNonTaxableSum);
    return true;
}

bool CBlk072::FillCodeSection(int code, const CString& text, int& row, bool listAccounts)
{
    CString accountText;
    CNum2 sum;
    CKontoHanterare& chart = GetKontoHanterare();
    chart.SumBalancesWithAccounts(code, accountText, sum);
    const std::vector<int> accounts = AccountsOfList(accountText);
    const int n = static_cast<int>(accounts.size());
    // Room is needed for the code row plus its accounts, or the row saying there are none, and the
    // last row, index 27, is kept for the typed income. From row 0, 26 accounts end at row 26 and
    // pass; 27 do not.
    if (row + 1 + (n > 1 ? n : 1) > kLastRow)
        return false;
    S(kCodeText + row) = GetFieldCodeTexts().GetSruCodeText(code);
    S(kText + row) = text;
    // Income is a credit, negative in the ledger. A sum of -1000 becomes 1000, and with 200 typed
    // as non-taxable the 7754 row shows 1200.
    CNum2 income = Negative(sum);
    if (code == kOtherIncome)
        income = Plus(income, N(kNonTaxableSum));
    Set(kCodeBalance + row, income);
    ++row;
    if (!listAccounts)
        return true;
    if (n == 0) {
        S(kText + row) = LoadResString(IDS_TAXADJ_NO_ACCOUNTS);
        Set(kAccountBalance + row, CNum2(0.0));
        ++row;
        return true;
    }
    for (int account : accounts) {
        // Accounts without a closing balance take no row, so the section may end earlier than the
        // room reserved for it.
        const CNum2 balance = chart.GetClosingBalance(account, true);
        if (balance.IsEmpty())
            continue;
        L(kAccount + row).SetValue(account);
        S(kText + row) = chart.GetAccountName(account);
        Set(kAccountBalance + row, Negative(balance));
        ++row;
    }
    return true;
}

// Adds only the code balances; the account rows repeat the same money in another column. The total
// starts empty, not at 0.
void CBlk072::ComputeListTotal()
{
    CNum2 total;
    total.SetEmpty();
    for (int r = 0; r < kRows; ++r)
        if (!N(kCodeBalance + r).IsEmpty())
            CNum::Add(total, N(kCodeBalance + r), total);
    Set(kTotal, total);
}

void CBlk072::RegisterCodes()
{
    if (GetInstance() < 0)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int code : ActiveCodes())
        chart.AddFieldCodeLink(TYPE_INCOME_TYPES, GetUniqueId(), code);
}

void CBlk072::RegisterCodeUse()
{
    CKontoHanterare& chart = GetKontoHanterare();
    // The links are dropped for every row, then the codes and the accounts are registered anew.
    // This follows each fill, so an account moved out of a code in the chart does not keep an old
    // link.
    chart.RemoveLinks(TYPE_INCOME_TYPES, GetUniqueId(), -1);
    RegisterCodes();
    if (GetInstance() < 0)
        return;
    const std::vector<int> order =
        IsPartnership() ? std::vector<int>{kCompositionGains, kOtherIncome} : std::vector<int>{kOtherIncome, kCompositionGains, kDividends};
    // The number runs on across the codes, so no two links share one. Outside a partnership, two
    // accounts under 7754 take 0 and 1, and the first under 7752 takes 2.
    int counter = 0;
    for (int code : order) {
        CString accountText;
        CNum2 sum;
        chart.SumBalancesWithAccounts(code, accountText, sum);
        for (int account : AccountsOfList(accountText))
            chart.SetAccountLink(TYPE_INCOME_TYPES, GetUniqueId(), counter++, account);
    }
}

// ---- the pushes ------------------------------------------------------------------------------------

CNum2 CBlk072::GetScheduleTotal()
{
    CNum2 total;
    total = N(kTotal);
    return total;
}

void CBlk072::PushToTaxComputation(bool recalc)
{
    // The tax computation takes the income with the ledger's sign.
    PushAdjustmentToTaxComputation(m_pCollection, 12000, Negative(N(kTotal)), recalc);
}

void CBlk072::PushToTaxCost(CBlkData2& taxCost, bool recalc)
{
    PushAdjustmentToTaxCost(taxCost, 2000, N(kTotal), recalc);
}

void CBlk072::PushToAllTaxCost(bool recalc)
{
    PushAdjustmentToTaxCosts(m_pCollection, 2000, N(kTotal), recalc);
}

void CBlk072::PushToAllTaxAllocation(bool recalc)
{
    PushAdjustmentToReserves(m_pCollection, 10009, N(kTotal), recalc);
}

// Codes and amounts are parallel lists in the order of ActiveCodes. The amounts follow the same
// rule as the code rows but come from the chart, so they hold even when the accounts did not fit
// the listing.
int CBlk072::GetSruAmounts(std::vector<CString>& codes, std::vector<CNum2>& amounts)
{
    codes.clear();
    amounts.clear();
    CKontoHanterare& chart = GetKontoHanterare();
    for (int code : ActiveCodes()) {
        CString text;
        text.Format("%d", code);
        codes.push_back(text);
        CNum2 sum = chart.SumBalances(code);
        CNum2 amount = Negative(sum);
        if (code == kOtherIncome)
            amount = Plus(amount, N(kNonTaxableSum));
        amounts.push_back(amount);
    }
    return static_cast<int>(codes.size());
}

void CBlk072::ClearAll()
{
    CTaxSchedule::ClearAll();
    for (int i = 0; i < 3; ++i) {
        S(kTypeText + i).Empty();
        N(kBooked + i).SetEmpty();
        N(kNonTaxable + i).SetEmpty();
    }
    N(kNonTaxableSum).SetEmpty();
    // Passing 1500 makes Calculate take the branch that sums the typed amounts, then rebuild the
    // listing and deliver the reduced total.
    Calculate(0, kNonTaxable);
}

void CBlk072::GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts)
{
    std::vector<CNum2> values;
    GetSruAmounts(codes, values);
    AddSruAmountsForTransfer(values, count, codes, amounts);
}
