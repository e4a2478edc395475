/*
 * Turns ledger sums and amounts from linked schedules into a taxable result, a tax and a split of
 * what is left to pay. Formulas read the chart snapshot m_accounts, so it must be filled before
 * they run. ComputeFormula writes the booked fields, and for 10234 it first fetches the
 * adjustments. Calculate then runs both simulation columns and last the summary, which reads the
 * tax of all three columns. CalculateFields and Calculate call each other; the m_recomputeAll flag
 * and the changed id decide whether another round of formulas is needed.
 */
#include "schedules/tax/Blk074.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/pensiontax/PensionTaxShared.h"
#include "schedules/tax/Blk015.h"
#include "schedules/tax/TaxFormulas.h"
#include "schedules/tax/TaxStrings.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

constexpr int RO = FIELD_READONLY;

// In the order in which a full recalculation computes them.
constexpr TaxFormula kFormulas[] = {
    {10195, "B!3000..8799", 0},
    {10208, "B!8850..8853", 0},
    {10211, "B!8820..8830", 0},
    {10214, "B!8860..8869", 0},
    {10253, "B!8800,8810,8880,8890..8891,8896,8899", 0},
    {10217, "B!8881,8885", 1},
    {10220, "B!8882,8886", -1},
    {10228, "B!8819", -1},
    {10231, "B!8811", 1},
    {10234, "B!3000..8899", 0},
    {10240, "B!8910", 0},
    {10243, "B!3000..8989", 0},
};

// The rows of the upper section that the simulations take over: the five adjustments, then
// the eight appropriations; booked column, "Simulering 1", "Simulering 2".
constexpr int kProposedRows[][3] = {
    {12000, 10199, 4010}, {12001, 10202, 4020}, {3503, 3504, 4030}, {12002, 10205, 4040}, {3510, 3511, 4050},
    {10208, 10209, 4100}, {10211, 10212, 4110}, {10214, 10215, 4120}, {10253, 10254, 4130}, {10217, 10218, 4140},
    {10220, 10221, 4150}, {10228, 10229, 4160}, {10231, 10232, 4170},
};

// The rows of the summary that the simulations take over from "Beräknad skatt".
constexpr int kProposedSummaryRows[] = {5020, 5030, 5040, 5050, 5060, 5070, 5090, 5100};

// The field ids of one simulation column, so that one calculation serves both. The adjustments and
// appropriations stand in the row order of kProposedRows.
struct SimulationColumn
{
    // Emptied at each run; it takes no part in the sums.
    int bookedTax;
    int result;
    // These count in the taxable result but are taken out again for yearResult.
    int adjustments[5];
    // These count in both the taxable result and yearResult.
    int appropriations[8];
    int taxable;
    int tax;
    int yearResult;
};

constexpr SimulationColumn kSimulations[] = {
    {10241, 10196, {10199, 10202, 3504, 10205, 3511}, {10209, 10212, 10215, 10254, 10218, 10221, 10229, 10232}, 10235,
     10238, 10244},
    {4220, 4000, {4010, 4020, 4030, 4040, 4050}, {4100, 4110, 4120, 4130, 4140, 4150, 4160, 4170}, 4200, 4210, 4300},
};

CBokfData& Closing()
{
    return GetBokfData();
}

} // namespace

CBlk074::CBlk074()
{
    SetTypeIndex(TYPE_TAX_COMPUTATION);
    // The upper section: booked column, "Simulering 1", "Simulering 2".
    for (int id : {10195, 12000, 12001, 3503, 12002, 10208, 10211, 10214, 10253, 10217, 10220, 10228, 10231, 10234,
                   10237, 10240, 10243, 10196, 10235, 10238, 10241, 4000, 4200, 4210, 4220})
        DeclareField({id, F_NUM0, 0, RO});
    // 3510 is the one amount of the booked column here that accepts input, because a change of it
    // makes Calculate distribute the deficit anew.
    for (int id : {3510, 10199, 10202, 3504, 10205, 3511, 10209, 10212, 10215, 10254, 10218, 10221, 10229, 10232,
                   10244, 4010, 4020, 4030, 4040, 4050, 4100, 4110, 4120, 4130, 4140, 4150, 4160, 4170, 4300})
        DeclareField({id, F_NUM0});
    // The tax rate. All three columns compute their tax from it, so it must hold a value before
    // the formulas run.
    DeclareField({12014, F_NUM2});
    for (int id : {10250, 10251, 3501, 10252, 5500, 5510, 5520, 5530})
        DeclareField({id, F_TEXT, 10});
    // The buttons hold nothing.
    for (int id : {1000, 10198, 10201, 3502, 10204, 5501, 5511, 5521, 5531})
        DeclareField({id, F_NUM2});
    // The lower section: "Simulering 1", "Simulering 2", "Beräknad skatt".
    DeclareField({10256, F_TEXT, 4});
    // An id is the row plus the column: 0 and 1 for the simulations, 2 for the final tax. The
    // calculation relies on this, so 5032 is row 5030 in the final column. The amounts other
    // schedules deliver, 5022 to 5052, are read-only, while the same rows can be typed in the
    // simulations.
    for (int id : {5010, 5011, 5012, 5022, 5032, 5042, 5052, 5080, 5081, 5082, 5110, 5111, 5112, 5120, 5121, 5122,
                   5130, 5131, 5132, 5140, 5141, 5142})
        DeclareField({id, F_NUM0, 0, RO});
    for (int id : {5020, 5021, 5030, 5031, 5040, 5041, 5050, 5051, 5060, 5061, 5062, 5070, 5071, 5072, 5090, 5091,
                   5092, 5100, 5101, 5102})
        DeclareField({id, F_NUM0});
    DeclareFields({{5540, F_TEXT, 50}, {5550, F_TEXT, 50}});
    for (int id : {5560, 5570, 5580})
        DeclareField({id, F_TEXT, 10, RO});
    // Empty until the 10234 formula has stored its first ledger sum here.
    m_working.SetState(NUM_EMPTY);
}

// Covers an object destroyed without OnRemove: the chart would otherwise keep a pointer to it. The
// flag keeps the link from being removed twice.
CBlk074::~CBlk074()
{
    if (m_chartLinked)
        GetKontoHanterare().RemoveBlockLink(this);
}

void CBlk074::AttachToClosing(CBlkCollection* collection, int instance)
{
    CTaxSchedule::AttachToClosing(collection, instance);
    // What needs the closing: the deficit the closing already holds (only for a new
    // schedule, a read one keeps its own), the chart's balance notifications, the account
    // buffer, the default rate and the first calculation.
    if (GetCurrentReadLevel() == -1)
        Set(3510, NegateKeepEmpty(CBlk015::FindUnusedDeficit(collection)));
    // The flag keeps a repeated attach from linking the schedule twice, which would bring each
    // balance notification twice.
    if (!m_chartLinked) {
        GetKontoHanterare().AddBlockLink(this);
        m_chartLinked = true;
    }
    m_accounts.Fill();
    // Makes the Calculate below run every formula instead of just the simulations and the summary.
    m_recomputeAll = true;
    Set(12014, Closing().CorporateTaxRate());
    // Calculate returns at once until this is set. It therefore comes after the snapshot and the
    // rate are ready, and before the first calculation.
    m_attached = true;
    Calculate(0, 0);
}

void CBlk074::OnRemove()
{
    m_accounts.Clear();
    if (m_chartLinked) {
        GetKontoHanterare().RemoveBlockLink(this);
        m_chartLinked = false;
    }
    CTaxSchedule::OnRemove();
}

void CBlk074::InitNew()
{
    CTaxSchedule::InitNew();
    // Before the attach there is no filled snapshot to compute from; AttachToClosing sets the rate
    // and calculates itself.
    if (!m_attached)
        return;
    // The rate in the schedule is kept unless the fiscal year has changed, so a rate typed by the
    // user survives here.
    if (Closing().FiscalYearDiffersFromStored())
        Set(12014, Closing().CorporateTaxRate());
    Calculate(0, 0);
}

bool CBlk074::ReadData(CPCacheFile& file)
{
    if (!CTaxSchedule::ReadData(file))
        return false;
    // The formula fields just read are replaced by sums from the current ledger, since balances
    // may have changed after the file was written. A failed read returns before this.
    RecalcForAccount(-1);
    return true;
}

void CBlk074::OnLoaded()
{
    CBlk015::DistributeDeficitOfOldFile(m_pCollection);
}

void CBlk074::InitFromClosingData()
{
    RecalcForAccount(-1);
}

void CBlk074::ClearAll()
{
    CTaxSchedule::ClearAll();
    ClearAmountsAndTexts();
    // The rate has to be back before the recalculation, because 10237 is computed from it.
    Set(12014, Closing().CorporateTaxRate());
    RecalcForAccount(-1);
}

// ---- the formulas ----------------------------------------------------------------------------------

void CBlk074::ComputeFormula(int index)
{
    // The ledger sums carry the opposite sign to the schedule, so a sum of -500 is shown as 500.
    // When the evaluation fails, an ordinary field keeps its former value.
    const TaxFormula& f = kFormulas[index];
    CNum0 sum;
    const bool ok = EvaluateTaxFormula(m_accounts, f, sum);
    if (f.id != 10234) {
        if (ok)
            Set(f.id, -sum);
        return;
    }
    // The booked column's tax step: the booked result after appropriations plus the five
    // adjustments, cut to tens, and its tax.
    m_working = sum;
    // Brings 12000, 12001, 12002 and 3503 up to date before they are summed. The argument must be
    // false: with true, a standard income schedule would make the fetch call
    // CalculateFields(10234) and return here without end.
    FetchLinkedAmounts(false);
    CNum0 booked = m_working;
    // The adjustments have the schedule's sign and the ledger sum the opposite one, so they are
    // subtracted before the whole is negated. A sum of -100000 with adjustments of 5000 gives
    // -105000, and a taxable result of 105000.
    for (int id : {12000, 12001, 12002, 3503, 3510})
        CNum::Subtract(booked, N(id), booked);
    CNum0 taxable;
    CNum::Negate(booked, taxable);
    Set(10234, TaxableResult(taxable));
    // Reads the 10234 set just above, so the two lines cannot change places.
    Set(10237, TaxOfResult(N(10234), N(12014)));
}

void CBlk074::CalculateFields(int fieldId)
{
    // No formula has the id 12014. The rate enters through the 10234 step, which also sets the tax
    // 10237, so a new rate runs that formula.
    const int wanted = fieldId == 12014 ? 10234 : fieldId;
    for (int i = 0; i < static_cast<int>(std::size(kFormulas)); ++i)
        if (wanted == -1 || kFormulas[i].id == wanted)
            ComputeFormula(i);
    // Must be cleared before Calculate, which would otherwise call back with -1 and never finish.
    // Calculate runs even when no formula matched the id.
    m_recomputeAll = false;
    Calculate(0, 0);
}

void CBlk074::RecalcForAccount(int account)
{
    m_accounts.Clear();
    m_accounts.Fill();
    RecalcFormulasFor(account);
}

void CBlk074::RecalcFormulasFor(int account)
{
    // For an account, each formula found goes through CalculateFields and so runs the rest of the
    // schedule too. The batch method uses ComputeFormula instead, to run the rest once.
    ForTaxFormulasOfAccount(kFormulas, account, [this](int id) { CalculateFields(id); });
}

void CBlk074::OnAccountBalanceUpdated(int account, const CNum2& /*balance*/)
{
    const CKontoBufEntry2* entry = m_accounts.FindEntry(account);
    // The account may be new since the last fill, so the snapshot is taken again. If it is still
    // not found, no formula can depend on it and nothing is computed.
    if (!entry) {
        m_accounts.Clear();
        m_accounts.Fill();
        entry = m_accounts.FindEntry(account);
        if (!entry)
            return;
    }
    // Both base accounts are copied now, because the update or refill below may replace the entry
    // that the pointer refers to.
    const int base = entry->m_BaseAccount;
    const int creditBase = entry->m_CreditBaseAccount;
    // The snapshot takes the one changed account instead of the whole chart again; the
    // formulas then end with the values a full refill gives.
    if (!m_accounts.UpdateAccount(account)) {
        m_accounts.Clear();
        m_accounts.Fill();
    }
    // Base accounts outside four digits are skipped. The check also keeps out -1, which
    // RecalcFormulasFor takes as every formula.
    if (base >= 1000 && base <= 9999)
        RecalcFormulasFor(base);
    if (creditBase >= 1000 && creditBase <= 9999)
        RecalcFormulasFor(creditBase);
}

void CBlk074::OnAccountBalancesUpdated(const std::vector<std::pair<int, CNum2>>& changes)
{
    if (changes.size() == 1) {
        OnAccountBalanceUpdated(changes[0].first, changes[0].second);
        return;
    }
    std::unordered_set<int> changed;
    for (const auto& change : changes)
        changed.insert(change.first);
    // The base accounts the changed accounts stood on before and stand on after the change:
    // the formulas of both need the new balances.
    std::set<int> bases;
    // Must run before the snapshot changes, to catch the old base accounts; the second call below
    // adds the new ones. The set drops duplicates.
    AddTaxBasesOfAccounts(m_accounts, changed, bases);
    // A few accounts are taken into the snapshot one by one; a larger batch takes the chart
    // anew at once, which ends with the same values.
    bool refill = changes.size() > 8;
    // Up to 8 changes are taken one by one, and 9 or more go straight to the refill. The first
    // account that cannot be updated ends the loop and also leads to a refill.
    for (size_t i = 0; i < changes.size() && !refill; ++i)
        refill = !m_accounts.UpdateAccount(changes[i].first);
    if (refill) {
        m_accounts.Clear();
        m_accounts.Fill();
    }
    AddTaxBasesOfAccounts(m_accounts, changed, bases);
    const std::vector<int> accounts(bases.begin(), bases.end());
    if (ForTaxFormulasOfAccounts(kFormulas, accounts, [this](size_t i) { ComputeFormula(static_cast<int>(i)); })) {
        // Cleared first so that Calculate does not compute all formulas again through
        // CalculateFields(-1).
        m_recomputeAll = false;
        Calculate(0, 0);
    }
}

// ---- the calculation -----------------------------------------------------------------------------

void CBlk074::Calculate(int all, int changedId)
{
    if (!m_attached)
        return;
    // The deficit is distributed from the field's value with its sign turned, the reverse of how
    // AttachToClosing fills it. A call with -99 computes as usual but leaves the distribution
    // alone.
    if (changedId == 3510 && all != -99)
        CBlk015::DistributeUnusedDeficit(NegateKeepEmpty(CNum0(N(3510))), m_pCollection);
    // 3510 is part of the booked taxable result, so a change of it needs the formulas. They run
    // before the simulations, which start from 10195. The nested call gets 0 as changed id, so it
    // does not come back here again.
    if (m_recomputeAll || changedId == 3510)
        CalculateFields(-1);
    CalculateSimulationColumn(1);
    CalculateSimulationColumn(2);
    // The simulations above have already used the new rate; the booked tax 10237 needs its
    // formula. This must precede the summary, which reads 10237.
    if (changedId == 12014)
        CalculateFields(12014);
    CalculateFinalTaxSummary();
}

void CBlk074::CalculateSimulationColumn(int column)
{
    if (column < 1 || column > 2)
        return;
    const SimulationColumn& c = kSimulations[column - 1];
    Clear({c.bookedTax});
    // Both simulations start from the booked result, so they differ from it just by their own
    // adjustments and appropriations.
    Set(c.result, N(10195));
    CNum0 sum = N(c.result);
    CNum0 adjustments(0.0);
    for (int id : c.adjustments) {
        CNum::Add(sum, N(id), sum);
        CNum::Add(adjustments, N(id), adjustments);
    }
    for (int id : c.appropriations)
        CNum::Add(sum, N(id), sum);
    Set(c.taxable, TaxableResult(sum));
    Set(c.tax, TaxOfResult(N(c.taxable), N(12014)));
    CNum0 year;
    // The adjustments affect the tax but not the result of the year. With a result of 100000,
    // adjustments of 5000 and appropriations of -20000, the sum is 85000 and the year 80000; a tax
    // of -17000 then leaves 63000. The uncut sum is used, not the taxable result cut to tens.
    CNum::Subtract(sum, adjustments, year);
    CNum::Add(year, N(c.tax), year);
    Set(c.yearResult, year);
}

void CBlk074::SplitTaxPayment(const CNum& toPay, const CNum& threshold, CNum& first, CNum& second, CNum& rest)
{
    // The results are reset before toPay and threshold are read, so no result may be the same
    // object as an input.
    first = CNum0(0.0);
    second = CNum0(0.0);
    rest = CNum0(0.0);
    if (!(toPay > CNum0(0.0)))
        return;
    // With a threshold of 30000, a tax of 50000 gives second 30000 and first 20000; a tax of 20000
    // goes wholly to second and first stays 0. Either way rest ends as 0.
    second = toPay <= threshold ? toPay : threshold;
    if (toPay > second)
        first = CNum0::Minus(toPay, second);
    CNum0 left = CNum0::Minus(toPay, first);
    rest = CNum0::Minus(left, second);
}

void CBlk074::CalculateFinalTaxSummary()
{
    // "Årets inkomstskatt": the tax as a positive amount, an empty tax as 0.
    const int taxes[3] = {10238, 4210, 10237};
    // The taxes are listed in column order, so that 5010 + c receives the tax of its own column.
    for (int c = 0; c < 3; ++c) {
        CNum0 tax;
        CNum::Negate(N(taxes[c]), tax);
        Set(5010 + c, tax);
    }
    for (int c = 0; c < 3; ++c) {
        CNum0 total(0.0);
        // Adds the seven rows 5010 to 5070 of one column. Rows 5090 and 5100 are then deducted: a
        // total of 60000 less 40000 and 5000 leaves 15000 in 5110. The result may be negative, and
        // the split then gives 0 in all three rows.
        for (int row = 5010; row <= 5070; row += 10)
            CNum::Add(total, N(row + c), total);
        Set(5080 + c, total);
        CNum0 toPay = N(5080 + c);
        CNum::Subtract(toPay, N(5090 + c), toPay);
        CNum::Subtract(toPay, N(5100 + c), toPay);
        Set(5110 + c, toPay);
    }
    const CPDate& end = Closing().m_FiscalYearEnd;
    // The limit depends on the year in which the fiscal year ends; year 0 stands for a missing end
    // date.
    const CNum0 threshold = CBaseBokfData::SmallAmountLimit(end.IsValid() ? end.GetYear() : 0);
    for (int c = 0; c < 3; ++c)
        SplitTaxPayment(N(5110 + c), threshold, N(5120 + c), N(5130 + c), N(5140 + c));
    SetDueDateTexts();
}

void CBlk074::SetDueDateTexts()
{
    const CPDate& end = Closing().m_FiscalYearEnd;
    const int year = end.IsValid() ? end.GetYear() : 0;
    // Without a valid end date, year 0 and month 12 lead to the default texts below.
    const int month = end.IsValid() ? end.GetMonth() : 12;
    unsigned ids[3] = {IDS_TAX_DUE_12_FEBR, IDS_TAX_DUE_3_MAJ, IDS_TAX_DUE_12_MARS};
    // From 2013 the dates follow the month in which the year ends. An end in June 2014 gives 12
    // August, 4 November and 12 September. Ends in September to December, and all earlier years,
    // keep the defaults. The three texts are not in date order.
    if (year >= 2013) {
        if (month <= 4)
            ids[0] = IDS_TAX_DUE_12_JUNI, ids[1] = IDS_TAX_DUE_3_SEPT, ids[2] = IDS_TAX_DUE_14_JULI;
        else if (month <= 6)
            ids[0] = IDS_TAX_DUE_12_AUG, ids[1] = IDS_TAX_DUE_4_NOV, ids[2] = IDS_TAX_DUE_12_SEPT;
        else if (month <= 8)
            ids[0] = IDS_TAX_DUE_14_OKT, ids[1] = IDS_TAX_DUE_3_JAN, ids[2] = IDS_TAX_DUE_12_NOV;
    }
    S(5560) = LoadResString(ids[0]);
    S(5570) = LoadResString(ids[1]);
    S(5580) = LoadResString(ids[2]);
}

// ---- the deliveries ------------------------------------------------------------------------------

void CBlk074::SetPensionTaxAmount(int typeIndex, const CNum& amount, bool recalc)
{
    const CBlkCollection* collection = m_pCollection;
    // An amount from a 2010 schedule is taken only when the presence check reports singleB;
    // otherwise 5032 stays as it is. Amounts from the 2011 schedules are taken without this check.
    if (typeIndex == TYPE_PAYROLL_TAX_NH_2010 &&
        !CheckScheduleVariantPresence(TYPE_PAYROLL_TAX_NH_2011, TYPE_PAYROLL_TAX_NH_2010, collection).singleB)
        return;
    if (typeIndex == TYPE_PAYROLL_TAX_NB_2010 &&
        !CheckScheduleVariantPresence(TYPE_PAYROLL_TAX_NB_2011, TYPE_PAYROLL_TAX_NB_2010, collection).singleB)
        return;
    N(5032).RoundToUnits(amount);
    // The full run fetches the deliveries again, but with recalc false, so it does not return here
    // to calculate once more.
    if (recalc)
        CalculateFields(-1);
}

void CBlk074::SetDeliveredAmount(int fieldId, const CNum& amount)
{
    // 5032 is left out because it has its own entry, SetPensionTaxAmount, with the check of
    // variants. Nothing is calculated here; that is left to the caller.
    if (fieldId == 5022 || fieldId == 5042 || fieldId == 5052)
        N(fieldId).RoundToUnits(amount);
}

void CBlk074::SetAdjustmentAmount(int fieldId, const CNum& amount)
{
    // 3503 is not accepted, since FetchLinkedAmounts reads it directly from the standard income
    // schedule. The caller must see to the recalculation.
    if (fieldId == 12000 || fieldId == 12001 || fieldId == 12002)
        N(fieldId).RoundToUnits(amount);
}

void CBlk074::FetchLinkedAmounts(bool recalc)
{
    const CBlkCollection* collection = m_pCollection;
    // Gives null when the schedule is not linked or does not supply adjustments, and the callers
    // then empty the field instead of keeping an old amount.
    auto supplier = [&](int type) -> CTaxAdjustmentSupplier* {
        return FirstScheduleIsLinked(type, collection) ? dynamic_cast<CTaxAdjustmentSupplier*>(FirstSchedule(type, collection))
                                                       : nullptr;
    };
    // 1, 2: income types and cost types.
    const int adjustments[2][2] = {{12000, TYPE_INCOME_TYPES}, {12001, TYPE_COST_TYPES}};
    for (const auto& a : adjustments) {
        if (CTaxAdjustmentSupplier* s = supplier(a[1]))
            s->DeliverToTaxComputation(recalc);
        else
            Clear({a[0]});
    }
    // 3: the tax-return adjustment schedule of the company form.
    {
        const int form = CompanyFormCode();
        bool delivered = false;
        auto deliver = [&](int type) {
            if (CTaxAdjustmentSupplier* s = supplier(type)) {
                s->DeliverToTaxComputation(recalc);
                delivered = true;
            }
        };
        // Form 3 asks INK4S and then INK2S as well, form 2 asks INK3 alone, and other forms ask
        // INK2S alone. The field is emptied just when none of them delivered.
        if (form == 3)
            deliver(TYPE_INK4S);
        if (form != 2)
            deliver(TYPE_INK2S);
        else
            deliver(TYPE_INK3);
        if (!delivered)
            Clear({12002});
    }
    // 4: the standard income on tax allocation reserves.
    if (CountTaxSchedules(TYPE_STANDARD_INCOME, collection) > 0) {
        SetRounded(3503, ReadScheduleAmount(TYPE_STANDARD_INCOME, 1320, collection));
        // The amount was written here without any calculation, so the booked taxable result and
        // its tax have to follow.
        if (recalc)
            CalculateFields(10234);
    } else {
        Clear({3503});
    }
    // 5: the real-estate tax.
    Clear({5022});
    // The field was emptied first, so it stays empty when there is no such schedule.
    if (CBlkData2* s = FirstSchedule(TYPE_REAL_ESTATE, collection))
        s->PushTaxToTaxComputation(recalc);
    // 6: the special payroll tax, from the schedule in force.
    {
        const VariantPresence calendar =
            CheckScheduleVariantPresence(TYPE_PAYROLL_TAX_NH_2011, TYPE_PAYROLL_TAX_NH_2010, collection);
        const VariantPresence broken =
            CheckScheduleVariantPresence(TYPE_PAYROLL_TAX_NB_2011, TYPE_PAYROLL_TAX_NB_2010, collection);
        // Calendar-year schedules go before broken-year ones, and within each pair onlyA before
        // singleB. When no choice is possible but some of these schedules exist, 5032 is left
        // unchanged.
        if (calendar.onlyA || calendar.singleB || broken.onlyA || broken.singleB) {
            Clear({5032});
            if (calendar.onlyA)
                SetPensionTaxAmount(TYPE_PAYROLL_TAX_NH_2011,
                                    ReadScheduleAmount(TYPE_PAYROLL_TAX_NH_2011, 1510, collection), recalc);
            else if (calendar.singleB)
                SetPensionTaxAmount(TYPE_PAYROLL_TAX_NH_2010,
                                    ReadScheduleAmount(TYPE_PAYROLL_TAX_NH_2010, 1270, collection), recalc);
            else if (CBlkData2* s = FirstSchedule(broken.onlyA ? TYPE_PAYROLL_TAX_NB_2011 : TYPE_PAYROLL_TAX_NB_2010,
                                                  collection))
                s->PassTaxToTaxComputation(recalc);
        } else if (CountTaxSchedules(TYPE_PAYROLL_TAX_NH_2010, collection) == 0 &&
                   CountTaxSchedules(TYPE_PAYROLL_TAX_NB_2010, collection) == 0 &&
                   CountTaxSchedules(TYPE_PAYROLL_TAX_NH_2011, collection) == 0 &&
                   CountTaxSchedules(TYPE_PAYROLL_TAX_NB_2011, collection) == 0) {
            // The last of them was removed: its tax must not stay in the final tax.
            EmptyLeftBehind(5032, recalc);
        }
    }
    // 7: the yield tax.
    {
        // The yield tax schedule itself comes first, then the 2010 calendar-year schedule, then
        // the broken-year one. If none is selected although one exists, 5042 keeps its amount.
        const YieldTaxSource source = SelectYieldTaxSchedule(collection);
        int type = 0;
        if (source.yieldTaxSchedule)
            type = TYPE_YIELD_TAX;
        else if (source.calendarYear2010)
            type = TYPE_PAYROLL_TAX_NH_2010;
        else if (source.brokenYear2010)
            type = TYPE_PAYROLL_TAX_NB_2010;
        if (type != 0) {
            Clear({5042});
            if (CBlkData2* s = FirstSchedule(type, collection))
                s->PassYieldTaxToTaxComputation(recalc);
        } else if (CountTaxSchedules(TYPE_YIELD_TAX, collection) == 0 &&
                   CountTaxSchedules(TYPE_PAYROLL_TAX_NH_2010, collection) == 0 &&
                   CountTaxSchedules(TYPE_PAYROLL_TAX_NB_2010, collection) == 0) {
            EmptyLeftBehind(5042, recalc);
        }
    }
    // 8: the annual VAT.
    Clear({5052});
    if (CBlkData2* s = FirstSchedule(TYPE_ANNUAL_VAT, collection))
        s->PushTaxToTaxComputation(recalc);
}

void CBlk074::EmptyLeftBehind(int fieldId, bool recalc)
{
    // Read before the field is emptied. A field that was already empty starts no calculation, so
    // repeated calls cost nothing further.
    const bool held = !N(fieldId).IsEmpty();
    Clear({fieldId});
    // No deliverer is left to calculate again, so the final tax follows here.
    if (held && recalc)
        CalculateFields(-1);
}

void CBlk074::RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/)
{
    // Whichever schedule changed, all deliveries are fetched again, because the choice between
    // variants can depend on the others.
    FetchLinkedAmounts(true);
}

void CBlk074::OnScheduleRemoved(int type, int /*instance*/)
{
    if (type == TYPE_PAYROLL_TAX_NH_2010 || type == TYPE_PAYROLL_TAX_NB_2010 || type == TYPE_YIELD_TAX ||
        type == TYPE_PAYROLL_TAX_NH_2011 || type == TYPE_PAYROLL_TAX_NB_2011)
        FetchLinkedAmounts(true);
    // A removed adjustment schedule leaves no amount of its own behind.
    if (IsAdjustmentSupplierType(type)) {
        FetchLinkedAmounts(true);
        // Emptying 12000, 12001 or 12002 calculates nothing by itself, so the booked tax is
        // computed here.
        CalculateFields(10234);
    }
}

// ---- the buttons ---------------------------------------------------------------------------------

void CBlk074::OpenFirst(int type)
{
    if (CountTaxSchedules(type, m_pCollection) > 0 && m_pCollection)
        m_pCollection->OpenBlock(type, 0);
}

int CBlk074::OnButton(int controlId)
{
    // Without the confirmation no button does anything, not even those that just open another
    // schedule.
    if (!Closing().ConfirmStartModify(false))
        return 0;
    const CBlkCollection* collection = m_pCollection;
    auto exactlyOne = [&](int type) { return CountTaxSchedules(type, collection) == 1; };
    switch (controlId) {
    case 1000:
        // Copies each booked amount into both simulations and overwrites what was typed there.
        for (const auto& row : kProposedRows) {
            Set(row[1], N(row[0]));
            Set(row[2], N(row[0]));
        }
        // The final column is row + 2. Row 5010 and the sums are not copied, since each column
        // computes them from its own figures.
        for (int row : kProposedSummaryRows) {
            Set(row, N(row + 2));
            Set(row + 1, N(row + 2));
        }
        // Runs once after both loops, so the simulations and the summary see all the copied
        // amounts together.
        Calculate(0, 0);
        break;
    case 10198: OpenFirst(TYPE_INCOME_TYPES); break;
    case 10201: OpenFirst(TYPE_COST_TYPES); break;
    case 10204: {
        const int form = CompanyFormCode();
        if (form == 3)
            OpenFirst(TYPE_INK4S);
        else if (form == 2)
            OpenFirst(TYPE_INK3);
        else
            OpenFirst(TYPE_INK2S);
        break;
    }
    case 3502: OpenFirst(TYPE_STANDARD_INCOME); break;
    case 5501:
        // With two or more such schedules the button opens none, because the choice would be
        // unclear.
        if (exactlyOne(TYPE_REAL_ESTATE))
            OpenFirst(TYPE_REAL_ESTATE);
        break;
    case 5531:
        if (exactlyOne(TYPE_ANNUAL_VAT))
            OpenFirst(TYPE_ANNUAL_VAT);
        break;
    case 5511: {
        // Keeps the same order of choice as FetchLinkedAmounts, so that the button opens the
        // schedule 5032 is taken from. A change in one place needs the same change in the other.
        const VariantPresence calendar =
            CheckScheduleVariantPresence(TYPE_PAYROLL_TAX_NH_2011, TYPE_PAYROLL_TAX_NH_2010, collection);
        const VariantPresence broken =
            CheckScheduleVariantPresence(TYPE_PAYROLL_TAX_NB_2011, TYPE_PAYROLL_TAX_NB_2010, collection);
        if (calendar.onlyA)
            OpenFirst(TYPE_PAYROLL_TAX_NH_2011);
        else if (calendar.singleB)
            OpenFirst(TYPE_PAYROLL_TAX_NH_2010);
        else if (broken.onlyA)
            OpenFirst(TYPE_PAYROLL_TAX_NB_2011);
        else if (broken.singleB)
            OpenFirst(TYPE_PAYROLL_TAX_NB_2010);
        break;
    }
    case 5521: {
        const YieldTaxSource source = SelectYieldTaxSchedule(collection);
        if (source.yieldTaxSchedule && exactlyOne(TYPE_YIELD_TAX))
            OpenFirst(TYPE_YIELD_TAX);
        else if (source.calendarYear2010)
            OpenFirst(TYPE_PAYROLL_TAX_NH_2010);
        else if (source.brokenYear2010)
            OpenFirst(TYPE_PAYROLL_TAX_NB_2010);
        break;
    }
    default: break;
    }
    return 1;
}
