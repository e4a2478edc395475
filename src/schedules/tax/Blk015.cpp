/*
 * Works out the year's income tax and the debt or claim that remains. Calculate is the hub: it
 * refills account lines from the ledger, takes in the adjustments of other schedules through
 * UpdateLinkedAmounts, sums them with the booked result, and derives the tax and the total.
 * Calculate and ComputeBookedResult call each other, and caller 1050 ends that round. Without an
 * attached table Calculate does nothing.
 */
#include "schedules/tax/Blk015.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "schedules/pensiontax/PensionTaxShared.h"

namespace {

constexpr int RO = FIELD_READONLY;
constexpr int kBound = 99999999;
constexpr int kWideBound = 999999999;

// Account, text and amount of the account lines; the three income lines show a credit
// balance as a positive deduction.
struct AccountLine
{
    int account;
    int text;
    int amount;
    bool negate;
};
// OnFieldFocused and Calculate both loop over this table. The amount of 1461 counts towards 1540,
// the other six towards 2170, where the negated lines are subtracted and the rest added. Changing
// a negate flag therefore also requires changing the sign in that sum.
constexpr AccountLine kAccountLines[] = {
    {1461, 1462, 1463, false}, {3101, 2010, 2020, true},  {3102, 2030, 2040, true}, {3103, 2060, 2050, true},
    {3104, 2080, 2090, false}, {3105, 2100, 2110, false}, {3106, 2120, 2130, false},
};

} // namespace

CBlk015::CBlk015()
{
    SetTypeIndex(TYPE_TAX_COST);
    DeclareFields({
        {1000, F_YEAR},
        {1010, F_NUM0, kBound},
        {1020, F_NUM0, kBound},
        {1030, F_NUM0, kBound, RO},
        {1040, F_YEAR},
        {1050, F_NUM0, kBound, RO},
        {3107, F_TEXT, 10},
        {1060, F_NUM0},
        {2000, F_NUM0, kBound, RO},
        {3101, F_ACCOUNT},
        {2010, F_TEXT, 40},
        {2020, F_NUM0, kBound},
        {3102, F_ACCOUNT},
        {2030, F_TEXT, 40},
        {2040, F_NUM0, kBound},
        {3103, F_ACCOUNT},
        {2060, F_TEXT, 40},
        {2050, F_NUM0, kBound},
        {3108, F_TEXT, 10},
        {2075, F_NUM0},
        {2070, F_NUM0, kBound, RO},
        {3104, F_ACCOUNT},
        {2080, F_TEXT, 40},
        {2090, F_NUM0, kBound},
        {3105, F_ACCOUNT},
        {2100, F_TEXT, 40},
        {2110, F_NUM0, kBound},
        {3106, F_ACCOUNT},
        {2120, F_TEXT, 40},
        {2130, F_NUM0, kBound},
        {3501, F_TEXT, 10},
        {3500, F_NUM0},
        {2139, F_NUM0, kWideBound, RO},
        {3109, F_TEXT, 10},
        {2076, F_NUM0},
        {2140, F_NUM0, kBound, RO},
        {2141, F_NUM0, kWideBound},
        {2150, F_TEXT, 40},
        {2160, F_NUM0, kBound},
        {2170, F_NUM0, kBound, RO},
        {1510, F_NUM2, kBound},
        {1520, F_NUM0, kBound, RO},
        {1530, F_NUM0, kBound, RO},
        {1461, F_ACCOUNT},
        {1462, F_TEXT, 50},
        {1463, F_NUM0, kBound},
        {1471, F_NUM0, kBound},
        {1473, F_NUM0, kBound},
        {1475, F_NUM0, kBound},
        {1481, F_NUM0, kBound},
        {1483, F_NUM0, kBound},
        {1485, F_NUM0, kBound},
        {1491, F_NUM0, kBound},
        {1493, F_NUM0, kBound},
        {1495, F_NUM0, kBound},
        {1540, F_NUM0, kBound},
        {1550, F_TEXT, 40},
        {1555, F_NUM0, kBound},
        {1561, F_TEXT, 40},
        {1565, F_NUM0, kBound},
        {1560, F_NUM0, kBound, RO},
        {1045, F_NUM0},
    });
    // The account fields start empty, so that their cells show blank until an account is typed.
}

void CBlk015::AttachToClosing(CBlkCollection* collection, int instance)
{
    CTaxSchedule::AttachToClosing(collection, instance);
    // A new schedule starts with the deficit the closing already holds; a read one keeps its
    // own.
    if (GetCurrentReadLevel() == -1)
        Set(2141, FindUnusedDeficit(collection));
}

void CBlk015::InitNew()
{
    CTaxSchedule::InitNew();
    if (!m_attachedTable)
        return;
    if (GetBokfData().FiscalYearDiffersFromStored())
        Set(1510, GetBokfData().CorporateTaxRate());
    Calculate(0, 0);
}

// The rate must be in place first, because ComputeBookedResult ends in a calculation that uses it
// for the tax in 1530.
void CBlk015::InitFromClosingData()
{
    Set(1510, GetBokfData().CorporateTaxRate());
    ComputeBookedResult();
    UpdateLinkedAmounts(true);
}

void CBlk015::OnLoaded()
{
    DistributeDeficitOfOldFile(m_pCollection);
}

void CBlk015::RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/)
{
    UpdateLinkedAmounts(true);
}

CNum2 CBlk015::GetTotal(int /*account*/)
{
    return CNum2(N(1560));
}

CNum0 CBlk015::GetUnusedDeficit()
{
    return CNum0(N(2141));
}

int CBlk015::CompareWithLedger(LedgerDifferences& out)
{
    const int account = GetAccount();
    const CNum2 total = SumLinkedScheduleTotals(account);
    return CheckAmountAgainstAccount(out, account, total);
}

void CBlk015::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    if (host.AddMissingAccountNumberCheck(checks, this, GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

// Focus on the account, text or amount of a line selects that line's account. Other fields, and
// lines without an account, leave the tracked account as it is.
void CBlk015::OnFieldFocused(int id)
{
    int account = 0;
    if (id == HDR_ACCOUNT)
        account = GetAccount();
    for (const AccountLine& line : kAccountLines)
        if (id == line.account || id == line.text || id == line.amount)
            account = Account(line.account);
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

int CBlk015::OnButton(int controlId)
{
    auto open = [&](int type) {
        if (CountTaxSchedules(type, m_pCollection) > 0 && m_pCollection)
            m_pCollection->OpenBlock(type, 0);
    };
    switch (controlId) {
    case 1060: open(TYPE_INCOME_TYPES); break;
    case 2075: open(TYPE_COST_TYPES); break;
    case 3500: open(TYPE_STANDARD_INCOME); break;
    // Form 3 prefers INK4S and form 2 INK3; when that schedule is absent, INK2S is tried, and open
    // does nothing if it is absent too.
    case 2076: {
        const int form = CompanyFormCode();
        if (form == 3 && CountTaxSchedules(TYPE_INK4S, m_pCollection) > 0)
            open(TYPE_INK4S);
        else if (form == 2 && CountTaxSchedules(TYPE_INK3, m_pCollection) > 0)
            open(TYPE_INK3);
        else
            open(TYPE_INK2S);
        break;
    }
    default: break;
    }
    return 1;
}

void CBlk015::FillAccountLine(int accountId, int textId, int amountId, bool negate)
{
    CString name;
    CNum2 balance;
    GetKontoHanterare().GetBalanceAsNumber(Account(accountId), name, balance);
    S(textId) = name;
    CNum0 amount;
    // Rounding to whole units comes before the sign change: a balance of -1250 on a negated line
    // is shown as 1250.
    amount.RoundToUnits(balance);
    if (negate)
        amount = -amount;
    Set(amountId, amount);
}

void CBlk015::Calculate(int caller, int changedId)
{
    if (!m_attachedTable)
        return;
    if (changedId == 2141 && caller != -99)
        DistributeUnusedDeficit(N(2141), m_pCollection);
    // Calculate(0, 0) is the full run and refetches text and amount for every line that has an
    // account, replacing typed amounts. Any other call refills only the line whose account
    // changed, so an edited amount survives later edits elsewhere. A line without an account keeps
    // what was typed.
    if (caller != 0 || changedId != 0) {
        if (changedId == HDR_ACCOUNT)
            VerifyAccountField(HDR_ACCOUNT);
        for (const AccountLine& line : kAccountLines)
            if (changedId == line.account) {
                VerifyAccountField(changedId);
                FillAccountLine(line.account, line.text, line.amount, line.negate);
            }
    } else {
        if (GetAccount() != 0)
            VerifyAccountField(HDR_ACCOUNT);
        for (const AccountLine& line : kAccountLines)
            if (Account(line.account) != 0) {
                VerifyAccountField(line.account);
                FillAccountLine(line.account, line.text, line.amount, line.negate);
            }
    }
    // False keeps the suppliers from being asked to recalculate this schedule while its
    // calculation is still running.
    UpdateLinkedAmounts(false);
    Set(1030, SumFields(*this, {1010, -1020}));
    // Income not taxed and the old deficit reduce the result, costs not deductible raise it. With
    // 1050 = 1000, 2000 = 100, 2070 = 50, 2141 = 200 and the rest empty, 2170 becomes 750.
    Set(2170, SumFields(*this, {1050, -2000, -2020, -2040, -2050, 2070, 2090, 2110, 2130, 2139, 2140, -2141, 2160}));
    Set(1520, TaxableResult(N(2170)));
    const CNum2 product = CNum2::Times(N(1510), N(1520));
    if (product.IsError()) {
        N(1530).SetError();
    } else {
        CNum0 tax;
        // The tax is cut to whole units, not rounded, and a negative product gives 0. A rate of 20
        // on 1003 is 200.6, so 1530 becomes 200.
        tax.SetFromDoubleTruncated(product.AsDouble() / 100.0);
        if (tax < CNum0(0.0))
            tax = CNum0(0.0);
        Set(1530, tax);
    }
    const int products[3][3] = {{1471, 1473, 1475}, {1481, 1483, 1485}, {1491, 1493, 1495}};
    // A product is renewed only when one of its two factors changed, so an amount typed directly
    // into the third field stays until then.
    for (const auto& p : products)
        if (changedId == p[0] || changedId == p[1])
            N(p[2]).RoundToUnits(CNum0::Times(N(p[0]), N(p[1])));
    Set(1540, SumFields(*this, {1463, 1475, 1485, 1495}));
    // With 1010 = 5000, 1020 = 1000, 1530 = 20000, 1540 = 18000 and no other amounts, the total is
    // a debt of 6000.
    Set(1560, SumFields(*this, {1010, -1020, 1530, -1540, 1555, 1565}));
    if (caller != 1050)
        ComputeBookedResult();
}

// Income has a negative balance in the ledger, so the sum of accounts 3000 to 8899 is negated to
// make a profit positive: -500000 gives 1050 = 500000. The closing Calculate(1050, 0) brings the
// new result into the tax; its caller id stops it from coming back here, which would otherwise
// recurse without end.
void CBlk015::ComputeBookedResult()
{
    CKontoBuf accounts;
    accounts.Fill();
    CNum2 raw;
    accounts.EvaluateFormula("B!3000..8899", raw, 0, nullptr);
    CNum0 rounded;
    rounded.RoundToUnits(raw);
    Set(1050, -rounded);
    Calculate(1050, 0);
}

void CBlk015::OnScheduleRemoved(int type, int /*instance*/)
{
    // What no schedule delivers any more is emptied by the recalculation.
    if (IsAdjustmentSupplierType(type))
        Calculate(0, 0);
}

void CBlk015::UpdateLinkedAmounts(bool recalculate)
{
    const CBlkCollection* collection = m_pCollection;
    const int pushed[2][2] = {{2000, TYPE_INCOME_TYPES}, {2070, TYPE_COST_TYPES}};
    for (const auto& p : pushed) {
        auto* supplier = FirstScheduleIsLinked(p[1], collection)
                             ? dynamic_cast<CTaxAdjustmentSupplier*>(FirstSchedule(p[1], collection))
                             : nullptr;
        // A linked supplier writes its own field here. Without one the field is emptied, so that a
        // removed schedule leaves no old amount in 2170.
        if (supplier)
            supplier->DeliverToTaxCost(*this, recalculate);
        else
            Clear({p[0]});
    }
    // The other tax adjustments: the adjustment schedule of the company form.
    auto adjustmentTotal = [&](int type) { return ReadScheduleAmount(type, 10193, collection); };
    const int form = CompanyFormCode();
    if (form == 2) {
        if (CountTaxSchedules(TYPE_INK3, collection) > 0)
            N(2140).RoundToUnits(adjustmentTotal(TYPE_INK3));
        else
            Clear({2140});
    } else {
        // When the closing holds both schedules, the INK2S total replaces the one from INK4S; 2140
        // is emptied only when neither supplies it.
        bool found = false;
        if (form == 3 && CountTaxSchedules(TYPE_INK4S, collection) > 0) {
            N(2140).RoundToUnits(adjustmentTotal(TYPE_INK4S));
            found = true;
        }
        if (CountTaxSchedules(TYPE_INK2S, collection) > 0)
            N(2140).RoundToUnits(adjustmentTotal(TYPE_INK2S));
        else if (!found)
            Clear({2140});
    }
    if (CountTaxSchedules(TYPE_STANDARD_INCOME, collection) > 0)
        N(2139).RoundToUnits(ReadScheduleAmount(TYPE_STANDARD_INCOME, 1320, collection));
    else
        Clear({2139});
}

// The order matters: 2170 must still hold the old year's result when the loss is taken from it, so
// it is cleared only afterwards. A result of -40000 becomes 2141 = 40000, while a profit leaves
// 2141 empty.
void CBlk015::ClearAll()
{
    CTaxSchedule::ClearAll();
    Clear({2070, 2090, 2110, 2130, 2000, 2020, 2040, 2050, 2139, 2140, 2141});
    // The year's tax loss is next year's loss carried forward.
    if (N(2170) < CNum0(0.0)) {
        CNum0 loss;
        CNum::Negate(N(2170), loss);
        Set(2141, loss);
    }
    Clear({2160, 1060, 1045, 2075, 1020});
    for (int id : {3107, 2010, 2030, 2060, 3108, 1462, 2080, 2100, 2120, 3501, 3109, 2150})
        S(id).Empty();
    Clear({1463, 1471, 1473, 1475, 1481, 1483, 1485, 1491, 1493, 1495, 1540, 1010});
    Set(1510, GetBokfData().CorporateTaxRate());
    Clear({1520, 1530, 2170, 1560, 1030, 1050});
    Y(1000).SetState(INT_STATE_EMPTY);
    Y(1040).SetState(INT_STATE_EMPTY);
    // The full run refills the lines whose accounts are still set and fetches the booked result
    // anew. Its changed id is 0, so the new 2141 is not distributed to the other holders by this
    // call.
    Calculate(0, 0);
}
