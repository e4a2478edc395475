/*
 * Sums ledger balances by account ranges into a column of booked figures and sets a simulated
 * column beside it, both ending in a tax at the old rate. Ledger changes refill the account buffer
 * m_accounts and rerun the formulas that the changed accounts touch, after which Calculate redoes
 * the simulation. The formula for 10234 also collects the adjustments from the linked schedules.
 * Those schedules can in turn ask for 10234 to be calculated, so the collecting must not trigger a
 * new calculation. Nothing is calculated until the schedule has been attached and the buffer
 * filled.
 */
#include "schedules/tax/Blk065.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/tax/Blk062.h"
#include "schedules/tax/TaxFormulas.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

constexpr int RO = FIELD_READONLY;
constexpr double kOldRate = 0.28;

// ComputeFormula stores each result under the id in the first column, with the sign turned, except
// 10234, which has its own tax step. 10217 and 10220 read the same accounts and differ only in the
// last value, as do 10228 and 10231. The range of 10234 ends at 8899 and so leaves out 8910, which
// 10243 includes.
constexpr TaxFormula kFormulas[] = {
    {10195, "B!3000..8799", 0},
    {10208, "B!8850..8853", 0},
    {10211, "B!8893..8894", 0},
    {10214, "B!8860..8869", 0},
    {10217, "B!8800,8870..8892,8895..8896,8899", 1},
    {10220, "B!8800,8870..8892,8895..8896,8899", -1},
    {10224, "B!8897", 0},
    {10228, "B!8810..8840", -1},
    {10231, "B!8810..8840", 1},
    {10234, "B!3000..8899", 0},
    {10240, "B!8910", 0},
    {10243, "B!3000..8989", 0},
};

constexpr int kSimulationTerms[] = {10196, 10199, 10202, 10205, 10209, 10212, 10215,
                                    10218, 10221, 10225, 10229, 10232, 13020};

} // namespace

CBlk065* FirstTaxComputationWithSimulation(const CBlkCollection* collection)
{
    // The cast gives null for a schedule of another class, so callers must test the result.
    return dynamic_cast<CBlk065*>(FirstSchedule(TYPE_TAX_COMPUTATION_SIMULATION, collection));
}

CBlk065::CBlk065()
{
    SetTypeIndex(TYPE_TAX_COMPUTATION_SIMULATION);
    for (int id : {10195, 12000, 12001, 12002, 10208, 10211, 10214, 10217, 10220, 10224, 10228, 10231, 13000, 10234,
                   10237, 10240, 10243, 10196, 10235, 10238, 10241})
        DeclareField({id, F_NUM0, 0, RO});
    for (int id : {10199, 10202, 10205, 10209, 10212, 10215, 10218, 10221, 10225, 10229, 10232, 13020, 10244})
        DeclareField({id, F_NUM0});
    for (int id : {10197, 10200, 10203, 10206, 10210, 10213, 10216, 10219, 10222, 10226, 10230, 10233, 13040, 10236,
                   10239, 10242, 10245})
        DeclareField({id, F_TEXT, 50});
    // The buttons hold nothing; three amounts are only stored.
    for (int id : {10198, 10201, 10204, 10207, 10223, 10227})
        DeclareField({id, F_NUM2});
    m_working.SetState(NUM_EMPTY);
}

CBlk065::~CBlk065()
{
    // OnRemove may already have taken the link away; the flag keeps it from being removed twice.
    if (m_chartLinked)
        GetKontoHanterare().RemoveBlockLink(this);
}

void CBlk065::AttachToClosing(CBlkCollection* collection, int instance)
{
    CTaxSchedule::AttachToClosing(collection, instance);
    if (!m_chartLinked) {
        GetKontoHanterare().AddBlockLink(this);
        m_chartLinked = true;
    }
    // The formulas read this buffer, so it is filled before Calculate runs. Both flags must also
    // be set by then: without m_attached Calculate returns at once, and without m_recomputeAll it
    // would skip the formulas.
    m_accounts.Fill();
    m_recomputeAll = true;
    m_attached = true;
    Calculate(0, 0);
}

void CBlk065::OnRemove()
{
    m_accounts.Clear();
    if (m_chartLinked) {
        GetKontoHanterare().RemoveBlockLink(this);
        m_chartLinked = false;
    }
    CTaxSchedule::OnRemove();
}

bool CBlk065::ReadData(CPCacheFile& file)
{
    if (!CTaxSchedule::ReadData(file))
        return false;
    RecalcForAccount(-1);
    return true;
}

void CBlk065::InitFromClosingData()
{
    RecalcForAccount(-1);
}

void CBlk065::ClearAll()
{
    CTaxSchedule::ClearAll();
    ClearAmountsAndTexts();
}

int CBlk065::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    int type = 0;
    switch (controlId) {
    case 10198: type = TYPE_OLD_NON_TAXABLE_INCOME; break;
    case 10201: type = TYPE_OLD_NON_DEDUCTIBLE_COSTS; break;
    case 10204: type = TYPE_INK2S; break;
    default: break;
    }
    if (type && m_pCollection && CountTaxSchedules(type, m_pCollection) > 0)
        m_pCollection->OpenBlock(type, 0);
    return 1;
}

// ---- the formulas ----------------------------------------------------------------------------------

CNum0 CBlk065::TaxAt28(const CNum& taxable)
{
    CNum0 tax;
    tax.SetState(NUM_EMPTY);
    // Zero or a loss gives an empty tax, not 0. Otherwise the tax is cut to whole units: 12340
    // gives 3455.2, stored as 3455.
    if (taxable > CNum0(0.0))
        tax.SetFromDoubleTruncated(kOldRate * CNum0::Truncated(taxable).AsDouble());
    return tax;
}

void CBlk065::ComputeFormula(int index)
{
    const TaxFormula& f = kFormulas[index];
    CNum0 sum;
    const bool ok = EvaluateTaxFormula(m_accounts, f, sum);
    if (f.id != 10234) {
        // Income is negative in the ledger, so the sign is turned for display. If the formula
        // cannot be evaluated, the field keeps its earlier value.
        if (ok)
            Set(f.id, -sum);
        return;
    }
    // The tax step: the booked result after appropriations with the delivered adjustments,
    // cut to tens, and its tax shown as a positive amount.
    m_working = sum;
    // Brings the four adjustments up to date before they are used. With a ledger sum of -100000,
    // 12000 = -1000, 12001 = 500, 12002 empty and 13000 = -300, booked becomes -99200, the taxable
    // result 99200 and the tax 27776.
    FetchLinkedAmounts();
    CNum0 booked = m_working;
    for (int id : {12000, 12001, 12002, 13000})
        CNum::Subtract(booked, N(id), booked);
    CNum0 taxable;
    CNum::Negate(booked, taxable);
    Set(10234, TaxableResult(taxable));
    Set(10237, TaxAt28(N(10234)));
}

void CBlk065::FetchLinkedAmounts()
{
    const CBlkCollection* collection = m_pCollection;
    // False is essential here: true would lead back to CalculateFields(10234) and from there to
    // this method without end. Where a schedule is absent its amounts are cleared, so that they
    // stop counting.
    if (auto* income = dynamic_cast<CBlk062*>(FirstSchedule(TYPE_OLD_NON_TAXABLE_INCOME, collection)))
        income->PushToTaxComputation(false);
    else
        Clear({12000});
    if (auto* costs = dynamic_cast<CBlk063*>(FirstSchedule(TYPE_OLD_NON_DEDUCTIBLE_COSTS, collection)))
        costs->PushToTaxComputation(false);
    else
        Clear({12001, 13000});
    if (auto* adjustments = dynamic_cast<CTaxSchedule*>(FirstSchedule(TYPE_INK2S, collection)))
        SetRounded(12002, adjustments->N(10193));
    else
        Clear({12002});
}

void CBlk065::SetDeliveredAmount(int fieldId, const CNum& amount)
{
    // Any other id is ignored, so a linked schedule cannot overwrite a calculated field.
    if (fieldId == 12000 || fieldId == 12001 || fieldId == 12002 || fieldId == 13000)
        SetRounded(fieldId, amount);
}

void CBlk065::CalculateFields(int fieldId)
{
    for (int i = 0; i < static_cast<int>(std::size(kFormulas)); ++i)
        if (fieldId == -1 || kFormulas[i].id == fieldId)
            ComputeFormula(i);
    // Must be cleared before the call below, or Calculate would find it set and call
    // CalculateFields(-1) again without end.
    m_recomputeAll = false;
    Calculate(0, 0);
}

void CBlk065::RecalcForAccount(int account)
{
    m_accounts.Clear();
    m_accounts.Fill();
    RecalcFormulasFor(account);
}

void CBlk065::RecalcFormulasFor(int account)
{
    ForTaxFormulasOfAccount(kFormulas, account, [this](int id) { CalculateFields(id); });
}

void CBlk065::OnAccountBalanceUpdated(int account, const CNum2& /*balance*/)
{
    m_accounts.Clear();
    m_accounts.Fill();
    // An account that is not in the refilled buffer changes no formula here.
    const CKontoBufEntry2* entry = m_accounts.FindEntry(account);
    if (!entry)
        return;
    const int base = entry->m_BaseAccount;
    const int creditBase = entry->m_CreditBaseAccount;
    // The formulas select by base account, and an account can have a second base for credit, so
    // both are tried. A base outside 1000 to 9999 is skipped.
    if (base >= 1000 && base <= 9999)
        RecalcFormulasFor(base);
    if (creditBase >= 1000 && creditBase <= 9999)
        RecalcFormulasFor(creditBase);
}

void CBlk065::OnAccountBalancesUpdated(const std::vector<std::pair<int, CNum2>>& changes)
{
    if (changes.size() == 1) {
        OnAccountBalanceUpdated(changes[0].first, changes[0].second);
        return;
    }
    // For several changes the buffer is refilled once and the bases are gathered in a set, so
    // accounts that share a base count once. ComputeFormula is called directly instead of
    // CalculateFields, which would run the whole simulation after each formula.
    m_accounts.Clear();
    m_accounts.Fill();
    std::unordered_set<int> changed;
    for (const auto& change : changes)
        changed.insert(change.first);
    std::set<int> bases;
    AddTaxBasesOfAccounts(m_accounts, changed, bases);
    const std::vector<int> accounts(bases.begin(), bases.end());
    if (ForTaxFormulasOfAccounts(kFormulas, accounts, [this](size_t i) { ComputeFormula(static_cast<int>(i)); })) {
        m_recomputeAll = false;
        Calculate(0, 0);
    }
}

void CBlk065::Calculate(int /*all*/, int /*changedId*/)
{
    if (!m_attached)
        return;
    if (m_recomputeAll)
        CalculateFields(-1);
    // The simulation's booked tax is never typed.
    if (CIDOTabEntry* entry = FindFieldEntry(10241))
        entry->flags |= FIELD_READONLY;
    Clear({10241});
    // The simulation starts from the booked result; the other terms are the user's own fields.
    Set(10196, N(10195));
    CNum0 sum(0.0);
    for (int id : kSimulationTerms)
        CNum::Add(sum, N(id), sum);
    Set(10235, TaxableResult(sum));
    // TaxAt28 gives a positive tax, but this column adds its terms, so the tax is stored as a
    // negative amount. An empty tax stays empty.
    CNum0 tax = TaxAt28(N(10235));
    if (!tax.IsEmpty())
        CNum::Negate(tax, tax);
    Set(10238, tax);
    // The adjustments in 10199, 10202 and 10205 affect the tax but not the year's result, so they
    // are taken out again. With 10196 = 100000, 10199 = -1000 and 10202 = 500 the sum is 99500 and
    // the tax -27860, and 10244 becomes 72140, which is 100000 less the tax.
    CNum0 year = sum;
    for (int id : {10199, 10202, 10205})
        CNum::Subtract(year, N(id), year);
    CNum::Add(year, N(10238), year);
    Set(10244, year);
}
