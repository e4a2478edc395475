/*
 * Gathers the bases of the property fee and tax and turns them into the year's amount, a closing
 * balance and a delivery to the tax computation. Calculate is the centre: new schedules, closing
 * data, changed or removed property schedules and clearing all lead there. For a group with
 * property schedules it empties the basis fields and lets the schedules add their bases and tax;
 * for a group without them it multiplies the typed bases by the year's rates. The ledger
 * comparison and the closing checks read the totals it stored, so they depend on an earlier
 * calculation.
 */
#include "schedules/vat/BlkFastighetSamling.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/VatStrings.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cmath>

namespace {

constexpr int kCostAccount = 22280;
constexpr int kLiabilityAccount = 22290;

// Basis field, rate text field and rate constant of every basis row.
struct BasisRow
{
    int basis;
    int rateText;
    int rate;
};
// The order matters: GetPropertyTaxOfKind uses its kind as an index into this table, so moving a
// row changes what its callers get.
constexpr BasisRow kBasisRows[] = {
    {32646, 32645, 41}, {32648, 32647, 42}, {2424, 2423, 43},   {1470, 1469, 44},   {32644, 32643, 45},
    {32650, 32649, 46}, {21014, 21013, 47}, {21015, 21016, 48}, {12125, 12124, 49}, {32582, 32581, 50},
};

// The groups of the year's total: the basis fields (full and, for the fees, half rate) with
// their rates, and the property variants that fill them, in order.
struct BasisGroup
{
    int full, fullRate;
    int half, halfRate;
    int variants[3];
};
// A zero in the half fields means that the group has a single rate, and -1 marks an unused variant
// place. Each variant from 0 to 12 stands in exactly one group; listed twice, its tax would be
// counted twice. The groups with a half rate hold variants 0, 2 and 12, the same ones that
// CBlkFastighetUB::CalculatePage splits by rate class, so the two places have to change together.
constexpr BasisGroup kGroups[] = {
    {32646, 41, 32648, 42, {0, 2, -1}}, {2424, 43, 1470, 44, {12, -1, -1}}, {32644, 45, 0, 0, {1, 5, 3}},
    {32650, 46, 0, 0, {6, 4, -1}},      {21014, 47, 0, 0, {7, -1, -1}},     {21015, 48, 0, 0, {8, 9, -1}},
    {12125, 49, 0, 0, {10, -1, -1}},    {32582, 50, 0, 0, {11, -1, -1}},
};

bool Reading()
{
    return GetCurrentReadLevel() != -1;
}

} // namespace

CBlkFastighetSamling::CBlkFastighetSamling()
{
    SetTypeIndex(TYPE_REAL_ESTATE);
    for (const BasisRow& row : kBasisRows) {
        DeclareField({row.basis, F_NUM0, kVatAmountBound});
        DeclareField({row.rateText, F_TEXT, 10, FIELD_READONLY});
    }
    DeclareAmounts({22100, 22200}, {22000, 22300});
    DeclareField({kCostAccount, F_ACCOUNT});
    DeclareField({kLiabilityAccount, F_ACCOUNT});
    // Skipped during reading, so that the preset accounts do not get in the way of a schedule
    // being loaded.
    if (!Reading()) {
        GetKontoHanterare().ReadIntValue(L(kCostAccount), 5191);
        GetKontoHanterare().ReadIntValue(L(kLiabilityAccount), 2513);
    }
}

// The constant is a fraction: 0.0075 becomes 0.75 per cent. Whole percentages have their own
// format on both paths, while a fractional one is exported as bare digits with a point and shown
// on the screen with the decimal sign of the settings.
CString CBlkFastighetSamling::FormatRateText(int constantId, bool forExport)
{
    CNum6 percent;
    percent.AssignDouble(GetConstantTable().GetConstant(constantId, ClosingYear()) * 100.0);
    const CString digits = percent.FormatText(NUMFMT_TRIMMED, forExport ? '.' : NUMCHAR_SETTING);
    // A scaled value that kScale divides evenly has no decimals: 1 is whole, 0.75 is not.
    const bool whole = percent.GetScaled() % CNum::kScale == 0;
    if (forExport)
        return whole ? StrFormat(LoadResString(IDS_RATE_EXPORT_WHOLE), digits) : digits;
    return StrFormat(LoadResString(whole ? IDS_RATE_TEXT_WHOLE : IDS_RATE_TEXT_FRACTION), digits);
}

void CBlkFastighetSamling::RenewRateTexts()
{
    for (const BasisRow& row : kBasisRows)
        S(row.rateText) = FormatRateText(row.rate, false);
}

// An unknown kind and an empty basis both give an empty amount, which keeps "no basis" apart from
// a tax of zero. At a rate of 0.0075 a basis of 1000500 gives 7503.75; Calculate cuts the same
// product to 7503, so the two can differ by the decimals.
CNum2 CBlkFastighetSamling::GetPropertyTaxOfKind(int kind)
{
    CNum2 amount;
    amount.SetEmpty();
    if (kind < 0 || kind >= static_cast<int>(std::size(kBasisRows)))
        return amount;
    const BasisRow& row = kBasisRows[kind];
    if (N(row.basis).IsEmpty())
        return amount;
    amount.AssignDouble(GetConstantTable().GetConstant(row.rate, ClosingYear()) * N(row.basis).AsDouble());
    return amount;
}

void CBlkFastighetSamling::InitNew()
{
    CBlkData2::InitNew();
    // During reading the fields are not filled yet; ReadData renews the rate texts once they are.
    if (Reading())
        return;
    RenewRateTexts();
    Calculate(0, 0);
}

void CBlkFastighetSamling::InitFromClosingData()
{
    Calculate(0, 0);
    RenewRateTexts();
}

bool CBlkFastighetSamling::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    RenewRateTexts();
    return true;
}

void CBlkFastighetSamling::OnFieldFocused(int id)
{
    if (id != HDR_ACCOUNT && id != kCostAccount && id != kLiabilityAccount)
        return;
    const int account = id == HDR_ACCOUNT ? GetAccount() : Account(id);
    // If the host does not accept the account, its number is kept in the context as pending.
    if (account != 0 && !GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

// A property schedule calls this after a change. Calculate then fetches its figures through
// AddBasis or AddSplitBases, which do not notify back, so the two schedules do not call each other
// in a loop.
void CBlkFastighetSamling::RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/)
{
    if (!Reading())
        Calculate(0, 0);
}

// When a group has no property schedule left, Calculate makes its basis fields editable again and
// keeps their last figures as if they had been typed.
void CBlkFastighetSamling::OnScheduleRemoved(int type, int /*instance*/)
{
    if (type == TYPE_PROPERTY_A || type == TYPE_PROPERTY_B || type == TYPE_PROPERTY_C)
        Calculate(0, 0);
}

void CBlkFastighetSamling::Calculate(int /*group*/, int changedId)
{
    if (changedId == kLiabilityAccount || changedId == kCostAccount) {
        // The links are removed without regard to which account changed, so both fields are
        // verified again.
        GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, -1);
        VerifyAccountField(kLiabilityAccount);
        VerifyAccountField(kCostAccount);
    }
    if (Account(kLiabilityAccount) != 0)
        m_account.SetValue(Account(kLiabilityAccount));
    else
        m_account.SetEmpty();

    const int year = ClosingYear();
    auto rate = [year](int id) { return GetConstantTable().GetConstant(id, year); };
    CNum0 total(0.0);
    for (const BasisGroup& group : kGroups) {
        CBlkFastighetUB* schedules[3] = {};
        bool any = false;
        for (int v = 0; v < 3; ++v)
            if (group.variants[v] >= 0)
                any |= (schedules[v] = CBlkFastighetUB::FindPropertySchedule(group.variants[v], m_pCollection)) != nullptr;
        CNum0 result;
        result.SetEmpty();
        for (int id : {group.full, group.half}) {
            if (id == 0)
                continue;
            // Fields fed by property schedules are locked against typing. They are also emptied
            // first, because the schedules add to what is already there and each recalculation
            // would otherwise raise the bases again.
            if (CIDOTabEntry* entry = FindFieldEntry(id))
                entry->flags = any ? FIELD_READONLY : FIELD_EDITABLE;
            if (any)
                N(id).SetEmpty();
        }
        if (any) {
            for (CBlkFastighetUB* schedule : schedules) {
                if (!schedule)
                    continue;
                if (group.half)
                    schedule->AddSplitBases(result, N(group.full), N(group.half));
                else
                    schedule->AddBasis(result, N(group.full));
            }
        } else {
            // The full-rate and half-rate parts are added before the decimals are cut, so a group
            // is truncated once: 0.0075 times 1000500 is 7503.75 and gives 7503.
            double amount = rate(group.fullRate) * N(group.full).AsDouble();
            if (group.half)
                amount += rate(group.halfRate) * N(group.half).AsDouble();
            result.SetFromDoubleTruncated(amount);
        }
        if (m_pDocument)
            for (int id : {group.full, group.half})
                if (id)
                    m_pDocument->UpdateFieldInViews(id);
        CNum::Add(total, result, total);
    }
    Set(22000, total);
    // Closing balance = the year's tax + 22100 - 22200: 7500 + 1000 - 6000 gives 2500.
    SetSum(22300, {22000, 22100, -22200});
    // Has to follow the storing of 22000, which is the field it delivers.
    PushTaxToTaxComputation(true);
}

// Does nothing in a closing without a tax computation. With recalc false the amount is handed over
// but the receiving schedule is not recalculated here.
void CBlkFastighetSamling::PushTaxToTaxComputation(bool recalc)
{
    CTaxComputationDelivery* tax = FindTaxComputationDelivery(m_pCollection);
    if (!tax)
        return;
    tax->SetDeliveredAmount(5022, N(22000));
    if (recalc)
        tax->CalculateFields(-1);
}

// Returns the number of rows added: 0 when an account is unset or the cost account agrees with the
// tax, otherwise 2 mirrored rows with the same positive amount. Tax 7500 against a booked 6000
// gives 1500 with side 1 for the cost and 2 for the liability; against a booked 8000 it gives 500
// with the sides swapped.
int CBlkFastighetSamling::CompareWithLedger(LedgerDifferences& out)
{
    const int cost = Account(kCostAccount);
    const int liability = Account(kLiabilityAccount);
    if (cost <= 0 || liability <= 0)
        return 0;
    CNum2 difference;
    CNum::Subtract(CNum2(N(22000)), GetKontoHanterare().GetClosingBalance(cost, false), difference);
    if (difference == CNum2(0.0))
        return 0;
    const bool positive = CNum2(0.0) < difference;
    CNum2 amount;
    if (positive)
        amount = difference;
    else
        CNum::Negate(difference, amount);
    AppendLedgerDifference(out, cost, amount, positive ? 1 : 2);
    AppendLedgerDifference(out, liability, amount, positive ? 2 : 1);
    return 2;
}

void CBlkFastighetSamling::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // Both calls are made before either result is tested, so that a missing cost account does not
    // hide a missing liability account.
    const bool cost = host.AddMissingAccountNumberCheck(checks, this, Account(kCostAccount), kCostAccount);
    const bool liability = host.AddMissingAccountNumberCheck(checks, this, Account(kLiabilityAccount), kLiabilityAccount);
    if (!cost || !liability)
        return;
    host.AddScheduleBalanceDifferenceCheck(checks, this);
    LedgerDifferences rows;
    // The liability is examined once the cost comparison yields no rows. That comparison also
    // returns 0 for unset accounts, hence the separate test of the account.
    if (CompareWithLedger(rows) == 0 && Account(kLiabilityAccount) != 0)
        AddLiabilityAccountCheck(checks);
}

void CBlkFastighetSamling::AddLiabilityAccountCheck(CCheckList* checks)
{
    // The liability is kept as a negative balance: the schedule's tax is compared negated.
    GetScheduleHost().AddNegatedAccountBalanceDifferenceCheck(checks, Account(kLiabilityAccount), CString(m_title),
                                                           m_nTypeIndex, N(22300), CString(m_scheduleNumber));
}

void CBlkFastighetSamling::ClearAll()
{
    CBlkData2::ClearAll();
    // These two are inputs to the closing balance, so they must be empty before the recalculation;
    // it also fetches the bases again from property schedules that still exist.
    Empty({22100, 22200});
    Calculate(0, 0);
}
