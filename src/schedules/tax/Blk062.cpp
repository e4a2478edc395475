/*
 * Both schedules follow one path: a button press goes through Pressed, which fills the fixed rows
 * with LedgerSum and then calls Calculate, and Calculate adds up the rows and hands the result to
 * CBlk065 through PushToTaxComputation. The tax computation also calls PushToTaxComputation itself
 * when it collects its amounts, and then passes false. Calculate passes true, which makes the tax
 * computation work out its field 10234 again.
 */
#include "schedules/tax/Blk062.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/tax/Blk065.h"

#include <functional>

namespace {

constexpr int RO = FIELD_READONLY;

// Gives 0 and not an empty value when no balance is found for the code, so a proposal overwrites
// an earlier amount. With negate a ledger sum of -500 becomes 500.
CNum2 LedgerSum(int code, bool negate)
{
    CNum2 sum = GetKontoHanterare().SumBalances(code);
    if (sum.IsEmpty())
        sum = CNum2(0.0);
    if (negate)
        CNum::Negate(sum, sum);
    return sum;
}

// The open button's schedule, then the recalculation every button ends with.
int Pressed(CTaxSchedule& s, int controlId, int proposeId, int taxId, const std::function<void()>& propose)
{
    // Asked before anything is changed; a refusal leaves the schedule untouched and returns 0.
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    if (controlId == proposeId) {
        propose();
        s.SetModified();
    } else if (controlId == taxId) {
        CBlkCollection* collection = s.GetCollection();
        // Opens an existing tax computation only; without one the press just recalculates.
        if (collection && CountTaxSchedules(TYPE_TAX_COMPUTATION_SIMULATION, collection) > 0)
            collection->OpenBlock(TYPE_TAX_COMPUTATION_SIMULATION, 0);
    }
    s.Calculate(0, 0);
    return 1;
}

} // namespace

// ---- 063 ------------------------------------------------------------------------------------------

CBlk063::CBlk063()
{
    SetTypeIndex(TYPE_OLD_NON_DEDUCTIBLE_COSTS);
    // 12000 and 12001 are this schedule's buttons. In CBlk065 the same numbers are amount fields,
    // so an id means something only together with its schedule.
    for (int id : {12000, 10137, 12001})
        DeclareField({id, F_NUM0});
    for (int id : {10128, 10130, 10132, 10134})
        DeclareField({id, F_TEXT, 50});
    for (int id : {10129, 10131, 10133})
        DeclareField({id, F_NUM2});
    for (int id : {10135, 10136, 11700, 11710})
        DeclareField({id, F_NUM2, 0, RO});
    // Row i uses base + i in every column. The closest bases lie 100 apart, so kRows must stay at
    // 100 or below or the columns would overlap.
    for (int i = 0; i < kRows; ++i) {
        DeclareField({11000 + i, F_TEXT, 50});
        for (int base : {11100, 11200, 11400, 11500})
            DeclareField({base + i, F_NUM2});
        DeclareField({11600 + i, F_NUM2, 0, RO});
    }
}

int CBlk063::OnButton(int controlId)
{
    return Pressed(*this, controlId, 12000, 12001, [this] {
        Set(10129, LedgerSum(607, false));
        Set(10131, LedgerSum(608, false));
        Set(10133, LedgerSum(609, false));
    });
}

void CBlk063::Calculate(int /*all*/, int /*changedId*/)
{
    CNum2 costs(0.0), vat(0.0);
    for (int i = 0; i < kRows; ++i) {
        CNum2 rowVat;
        rowVat.SetEmpty();
        // The row's VAT is the product of the two fields divided by 100: 2000 and 25 give 500. If
        // either is empty the result stays empty, so an unfinished row shows no 0.
        if (!N(11400 + i).IsEmpty() && !N(11500 + i).IsEmpty())
            rowVat.AssignDouble(N(11400 + i).AsDouble() / 100.0 * N(11500 + i).AsDouble());
        Set(11600 + i, rowVat);
        CNum::Add(costs, N(11200 + i), costs);
        CNum::Add(vat, N(11600 + i), vat);
    }
    Set(11700, costs);
    Set(11710, vat);
    // 10135 holds the itemised costs with their VAT and has to be stored before the loop below,
    // which reads it back as one of the four parts of 10136.
    CNum2 spec;
    CNum::Add(costs, vat, spec);
    Set(10135, spec);
    CNum2 total(0.0);
    for (int id : {10129, 10131, 10133, 10135})
        CNum::Add(total, N(id), total);
    Set(10136, total);
    PushToTaxComputation(true);
}

void CBlk063::PushToTaxComputation(bool recalc)
{
    CBlk065* tax = FirstTaxComputationWithSimulation(m_pCollection);
    if (!tax)
        return;
    tax->SetDeliveredAmount(12001, N(10136));
    CNum2 taxPart;
    // 10129 is part of 10136 and is also sent with the opposite sign, so it cancels out of the
    // taxable result. With 10129 = 300 and other costs of 200, 12001 gets 500 and 13000 gets -300,
    // a net increase of 200.
    CNum::Negate(N(10129), taxPart);
    tax->SetDeliveredAmount(13000, taxPart);
    if (recalc)
        tax->CalculateFields(10234);
}

void CBlk063::ClearAll()
{
    CTaxSchedule::ClearAll();
    for (int i = 0; i < kRows; ++i)
        Clear({11100 + i, 11200 + i, 11400 + i, 11500 + i, 11600 + i});
    Clear({11700, 11710, 10129, 10131, 10133, 10135, 10136});
    for (int id : {10128, 10130, 10132, 10134})
        S(id).Empty();
}

// ---- 062 ------------------------------------------------------------------------------------------

CBlk062::CBlk062()
{
    SetTypeIndex(TYPE_OLD_NON_TAXABLE_INCOME);
    for (int id : {10108, 10111, 10114, 10117, 10123})
        DeclareField({id, F_NUM0});
    DeclareField({10109, F_TEXT, 50, RO});
    DeclareField({10110, F_NUM2, 0, RO});
    for (int id : {10112, 10115, 10118, 10120})
        DeclareField({id, F_TEXT, 50});
    for (int id : {10113, 10116, 10119})
        DeclareField({id, F_NUM2});
    for (int id : {10121, 10122, 11300})
        DeclareField({id, F_NUM2, 0, RO});
    for (int i = 0; i < kRows; ++i) {
        DeclareField({11000 + i, F_TEXT, 50});
        DeclareField({11100 + i, F_NUM2});
        DeclareField({11200 + i, F_NUM2});
    }
}

int CBlk062::OnButton(int controlId)
{
    return Pressed(*this, controlId, 10108, 10111, [this] {
        Clear({10110});
        Set(10113, LedgerSum(656, true));
        Set(10116, LedgerSum(657, true));
        Set(10119, LedgerSum(604, true));
    });
}

void CBlk062::Calculate(int /*all*/, int /*changedId*/)
{
    // The first fixed row is emptied at each calculation, so an amount left in 10110 cannot enter
    // the total 10122.
    S(10109).Empty();
    Clear({10110});
    CNum2 spec(0.0);
    for (int i = 0; i < kRows; ++i)
        CNum::Add(spec, N(11200 + i), spec);
    Set(11300, spec);
    Set(10121, spec);
    CNum2 total(0.0);
    for (int id : {10110, 10113, 10116, 10119, 10121})
        CNum::Add(total, N(id), total);
    Set(10122, total);
    PushToTaxComputation(true);
}

void CBlk062::PushToTaxComputation(bool recalc)
{
    CBlk065* tax = FirstTaxComputationWithSimulation(m_pCollection);
    if (!tax)
        return;
    CNum2 income;
    // The tax computation adds what it is given, so income that is to lower the taxable result
    // goes over as a negative amount: 1000 in 10122 becomes -1000 in 12000.
    CNum::Negate(N(10122), income);
    tax->SetDeliveredAmount(12000, income);
    if (recalc)
        tax->CalculateFields(10234);
}

void CBlk062::ClearAll()
{
    CTaxSchedule::ClearAll();
    for (int i = 0; i < kRows; ++i)
        Clear({11100 + i, 11200 + i});
    Clear({11300, 10110, 10113, 10116, 10119, 10121, 10122});
    for (int id : {10109, 10112, 10115, 10118, 10120})
        S(id).Empty();
    // Sends the emptied total on, so the tax computation does not keep the deduction from before
    // the clearing.
    Calculate(0, 0);
}
