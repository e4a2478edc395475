/*
 * One class runs three adjustment forms that differ only in their tables of rows, extra fields and
 * schedule type. The tables drive the declaration of fields, the proposal from the ledger, the
 * signed sum and the clearing, so a row is added or changed in its table and not in the methods.
 * Calculate first settles the standard income 803, then stores the sum in 10193, and last passes
 * it to the tax computations, the tax cost schedules and the reserves. The partnership form also
 * converts amounts from older files once they are loaded.
 */
#include "schedules/tax/Blk064.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/tax/Blk065.h"

namespace {

constexpr int RO = FIELD_READONLY;
constexpr int kTotal = 10193;
constexpr int kFundBase = 800;
constexpr int kFundPercent = 801;
constexpr int kFundIncome = 803;
constexpr int kFundCode = 7668;
constexpr int kProposeButton = 10146;
constexpr int kTaxComputationButton = 10194;
constexpr int kLastSmallFileLevel = 118;
// The standard income's row: its amount 803 enters every form's total with "+".
using Row = CTaxAdjustmentForm::Row;
// Code 0 keeps the proposal loop away from 803, which is worked out from base and percent instead.
// The row is in the tables so that SumOfRows includes it.
constexpr Row kFundRow = {0, kFundIncome, 0, false, +1};

// The negate flag and the sign work separately: negate decides how the proposed amount looks in
// its field, the sign how it counts. For the first row a ledger sum of -500 is stored as 500 in
// 10148 and then lowers the total by 500. A row with code 0 gets no proposal and keeps what was
// typed.
constexpr Row kRows064[] = {
    {10147, 10148, 7755, true, -1},  {10149, 10150, 7658, false, +1}, {10151, 10152, 7656, false, +1},
    {10153, 10154, 7757, false, -1}, {10155, 10156, 7756, false, -1}, {10157, 10158, 7657, false, +1},
    {10159, 10160, 7662, true, +1},  {10161, 10162, 7661, false, +1}, {10163, 10164, 7760, false, -1},
    {10165, 10166, 7758, true, -1},  {10167, 10168, 7659, false, +1}, {10169, 10170, 7660, false, +1},
    {10171, 10172, 7759, false, -1}, {10177, 10178, 7663, false, +1}, {10179, 10180, 7762, false, -1},
    kFundRow,                        {10181, 10182, 7655, false, +1}, {11181, 11182, 7667, false, +1},
    {10202, 10203, 7665, false, +1}, {10183, 10184, 7751, false, -1}, {10204, 10205, 7764, false, -1},
    {10206, 10207, 7666, false, +1}, {10208, 10209, 7765, false, -1}, {10187, 10188, 7761, false, -1},
    {10191, 10192, 7664, false, +1}, {10301, 10302, 0, false, +1},    {10311, 10312, 0, false, -1},
};
// The free rows' own label and form label.
constexpr int kTexts064[] = {10300, 10303, 10310, 10313};

constexpr Row kRows064HB[] = {
    {10149, 10150, 7766, true, -1},  {10159, 10160, 7662, true, +1},  {10165, 10166, 7741, true, -1},
    {10167, 10168, 0, false, +1},    {10169, 10170, 7641, false, +1}, {10171, 10172, 0, false, -1},
    {10173, 10174, 7666, false, +1}, {10175, 10176, 0, false, -1},    {10181, 10182, 0, false, +1},
    kFundRow,                        {10183, 10184, 0, false, -1},    {10187, 10188, 7761, false, -1},
};
// Amounts of the partnership form's earlier rows, only read by the conversion of older files.
constexpr int kOldAmounts064HB[] = {10148, 10178, 10180};

constexpr Row kRows064Stift[] = {
    {10159, 10160, 8691, true, +1},  {10204, 10205, 8687, false, +1}, {10405, 10505, 8788, false, -1},
    kFundRow,                        {10181, 10182, 8692, false, +1}, {10183, 10184, 8689, false, +1},
    {10206, 10207, 8690, false, +1}, {10208, 10209, 8789, false, -1}, {10187, 10188, 8790, false, -1},
};

// Takes the length from the array's type, so a row added to a table is counted without a number to
// update.
template <std::size_t N>
constexpr int Count(const Row (&)[N])
{
    return static_cast<int>(N);
}

// The schedules keep a reference to their form, so these objects must outlive them; at namespace
// scope they do.
const CTaxAdjustmentForm::Form kForm064 = {kRows064, Count(kRows064), kTexts064, 4, nullptr, 0};
const CTaxAdjustmentForm::Form kForm064HB = {kRows064HB, Count(kRows064HB), nullptr, 0, kOldAmounts064HB, 3};
const CTaxAdjustmentForm::Form kForm064Stift = {kRows064Stift, Count(kRows064Stift), nullptr, 0, nullptr, 0};

const CNum2 kDefaultPercent(0.40);

} // namespace

CTaxAdjustmentForm::CTaxAdjustmentForm(int type, const Form& form) : m_form(form)
{
    SetTypeIndex(type);
    for (int i = 0; i < form.rowCount; ++i) {
        const Row& row = form.rows[i];
        if (row.note)
            DeclareField({row.note, F_TEXT, 50});
        // 803 is declared once further down together with its base and percent, so the shared row
        // is passed over here.
        if (row.amount != kFundIncome)
            DeclareField({row.amount, F_NUM2});
    }
    for (int i = 0; i < form.extraTextCount; ++i)
        DeclareField({form.extraTexts[i], F_TEXT, 50});
    for (int i = 0; i < form.extraAmountCount; ++i)
        DeclareField({form.extraAmounts[i], F_NUM2});
    DeclareFields({{kFundBase, F_NUM2}, {kFundPercent, F_NUM2}, {kFundIncome, F_NUM2}, {kTotal, F_NUM2, 0, RO}});
    Set(kFundPercent, kDefaultPercent);
}

// ---- the buttons ---------------------------------------------------------------------------------

int CTaxAdjustmentForm::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    if (controlId == kProposeButton) {
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < m_form.rowCount; ++i) {
            const Row& row = m_form.rows[i];
            if (!row.code)
                continue;
            CNum2 sum = chart.SumBalances(row.code);
            if (sum.IsEmpty())
                sum = CNum2(0.0);
            if (row.negate)
                CNum::Negate(sum, sum);
            Set(row.amount, sum);
        }
        // The base of the standard income has its own code and is stored as summed, without a
        // change of sign.
        CNum2 base = chart.SumBalances(kFundCode);
        if (base.IsEmpty())
            base = CNum2(0.0);
        Set(kFundBase, base);
        // Naming 800 as the changed field is what makes Calculate derive 803 from the new base.
        // The later call with 0 leaves 803 alone and only sums and sends.
        Calculate(0, kFundBase);
        SetModified();
    } else if (controlId == kTaxComputationButton && m_pCollection) {
        // The ordinary tax computation comes first; the one with simulation is opened only when
        // there is no ordinary one.
        if (CountTaxSchedules(TYPE_TAX_COMPUTATION, m_pCollection) > 0)
            m_pCollection->OpenBlock(TYPE_TAX_COMPUTATION, 0);
        else if (CountTaxSchedules(TYPE_TAX_COMPUTATION_SIMULATION, m_pCollection) > 0)
            m_pCollection->OpenBlock(TYPE_TAX_COMPUTATION_SIMULATION, 0);
    }
    Calculate(0, 0);
    return 1;
}

// ---- the sum and the pushes ----------------------------------------------------------------------

CNum2 CTaxAdjustmentForm::SumOfRows()
{
    // The fields hold amounts as shown on the form and the sign is applied here: 500 in a row with
    // -1 and 200 in a row with +1 give -300.
    CNum2 sum(0.0);
    for (int i = 0; i < m_form.rowCount; ++i) {
        const Row& row = m_form.rows[i];
        if (row.sign < 0)
            CNum::Subtract(sum, N(row.amount), sum);
        else
            CNum::Add(sum, N(row.amount), sum);
    }
    return sum;
}

void CTaxAdjustmentForm::Calculate(int /*option*/, int changedId)
{
    // An income typed by hand no longer follows from the base, so the base is emptied instead of
    // showing a figure that does not match.
    if (changedId == kFundIncome)
        N(kFundBase).SetEmpty();
    if (changedId == kFundBase || changedId == kFundPercent) {
        // The percent field holds per cent, hence the factor 0.01: a base of 100000 and 0.40 give
        // 400. The product is cut, not rounded.
        const double product = N(kFundBase).AsDouble() * N(kFundPercent).AsDouble() * 0.01;
        CNum2 income;
        income.SetFromDoubleTruncated(product);
        Set(kFundIncome, income);
    }
    // Has to come before the pushes below, since they read 10193 from the field. CBlk065 also
    // reads it again from a TYPE_INK2S schedule while it calculates.
    Set(kTotal, SumOfRows());
    // The family's own calculation pushes without asking whether the schedule is linked.
    if (CBlk065* older = FirstTaxComputationWithSimulation(m_pCollection)) {
        older->SetDeliveredAmount(12002, N(kTotal));
        older->CalculateFields(10234);
    }
    SendTotalToTaxComputation(true);
    RecalculateTaxCostSchedules();
    SendTotalToReserveSchedules();
}

CNum2 CTaxAdjustmentForm::GetScheduleTotal()
{
    CNum2 total;
    total = N(kTotal);
    return total;
}

void CTaxAdjustmentForm::SendTotalToTaxComputation(bool recalc)
{
    PushAdjustmentToTaxComputation(m_pCollection, 12002, N(kTotal), recalc);
}

void CTaxAdjustmentForm::RecalculateTaxCostSchedules()
{
    // The cost schedules get no amount here; they are only told to calculate again, after 10193
    // has its new value.
    for (CTaxSchedule* cost : TaxSchedulesOf(TYPE_TAX_COST, m_pCollection))
        cost->Calculate(-1, -1);
}

void CTaxAdjustmentForm::SendTotalToReserveSchedules()
{
    PushAdjustmentToReserves(m_pCollection, 10013, N(kTotal), true);
}

// ---- the closing control, a new year, older files --------------------------------------------------

void CTaxAdjustmentForm::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().CheckTaxAdjustmentScheduleVariant(checks, this);
}

void CTaxAdjustmentForm::ClearAll()
{
    CTaxSchedule::ClearAll();
    for (int i = 0; i < m_form.rowCount; ++i) {
        const Row& row = m_form.rows[i];
        if (row.note)
            S(row.note).Empty();
        if (row.amount != kFundIncome)
            N(row.amount).SetEmpty();
    }
    for (int i = 0; i < m_form.extraTextCount; ++i)
        S(m_form.extraTexts[i]).Empty();
    N(kTotal).SetEmpty();
    // The percent goes back to its default and not to empty, so that a base entered next gives an
    // income at once.
    Set(kFundPercent, kDefaultPercent);
    Calculate(0, 0);
}

CBlk064::CBlk064() : CTaxAdjustmentForm(TYPE_INK2S, kForm064) {}

CBlk064HB::CBlk064HB() : CTaxAdjustmentForm(TYPE_INK4S, kForm064HB) {}

void CBlk064HB::OnLoaded()
{
    // Only levels 0 to 118 are converted; a negative level or a newer file leaves the amounts as
    // read.
    const int level = GetCurrentReadLevel();
    if (level < 0 || level > kLastSmallFileLevel)
        return;
    CNum2 income;
    // The older amounts have no row in this form, so SumOfRows would miss them. With 10182 = 100,
    // 10148 = 50 and 10178 = 25 the row becomes 175. The conversion adds to the current value, so
    // it must run just once for each reading.
    CNum::Add(N(10182), N(10148), income);
    CNum::Add(income, N(10178), income);
    Set(10182, income);
    CNum2 cost;
    CNum::Add(N(10184), N(10180), cost);
    Set(10184, cost);
    Calculate(0, 0);
}

CBlk064Stift::CBlk064Stift() : CTaxAdjustmentForm(TYPE_INK3, kForm064Stift) {}
