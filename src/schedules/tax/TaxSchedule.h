#pragma once

// What the tax schedules share: fields declared by id and kind and reached by id, the tax
// computation's way of asking a schedule of this family for its delivery, and the type
// indexes of the family and of the schedules it reads.

#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlkFields.h"
#include "values/Num.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class CBlkCollection;
class CTaxSchedule;

enum : int {
    TYPE_TAX_COST = 28,
    TYPE_TAX_ALLOCATION_RESERVES = 71,
    TYPE_OLD_NON_TAXABLE_INCOME = 73,
    TYPE_OLD_NON_DEDUCTIBLE_COSTS = 74,
    TYPE_INK2S = 75,
    TYPE_TAX_COMPUTATION_SIMULATION = 76,
    TYPE_TAX_COST_OLD = 84,
    TYPE_INCOME_TYPES = 91,
    TYPE_COST_TYPES = 92,
    TYPE_TAX_COMPUTATION = 93,
    TYPE_DEFERRED_TAX = 96,
    TYPE_STANDARD_INCOME = 101,
    TYPE_INK4S = 110,
    TYPE_PAYROLL_TAX_NH_2010 = 117,
    TYPE_PAYROLL_TAX_NB_2010 = 119,
    TYPE_YIELD_TAX = 121,
    TYPE_PAYROLL_TAX_NH_2011 = 122,
    TYPE_PAYROLL_TAX_NB_2011 = 123,
    TYPE_REAL_ESTATE = 126,
    TYPE_ANNUAL_VAT = 128,
    TYPE_INK3 = 133,
};

// The closing's schedules of a type (the closing's collection when null), and its first one
// when it has one.
int CountTaxSchedules(int type, const CBlkCollection* collection = nullptr);
CBlkData2* FirstSchedule(int type, const CBlkCollection* collection = nullptr);
// The closing has a schedule of the type and the first one feeds a schedule.
bool FirstScheduleIsLinked(int type, const CBlkCollection* collection = nullptr);

// The process-wide state of the tax schedules.
struct CTaxContext
{
    // A fill of the cost types listing runs: a fill started meanwhile does nothing.
    bool costTypesFilling = false;
};
CTaxContext& GetTaxContext();
void ResetTaxContext();

// The closing's schedules of a type in the order of its table, up to the first empty slot.
std::vector<CTaxSchedule*> TaxSchedulesOf(int type, const CBlkCollection* collection);

// The accounts of a tab-separated list of account numbers.
std::vector<int> AccountsOfList(const CString& accounts);

// A feeder's total, rounded half away from zero to whole kronor, into the field of the first
// tax computation (then, with recalc, its tax again), of a tax cost schedule, or of every tax
// allocation reserves schedule (each, with recalc, calculated from that field).
void PushAdjustmentToTaxComputation(const CBlkCollection* collection, int fieldId, const CNum& total, bool recalc);
void PushAdjustmentToTaxCost(CBlkData2& taxCost, int fieldId, const CNum& total, bool recalc);
void PushAdjustmentToTaxCosts(const CBlkCollection* collection, int fieldId, const CNum& total, bool recalc);
void PushAdjustmentToReserves(const CBlkCollection* collection, int fieldId, const CNum& total, bool recalc);

// The types that deliver an adjustment of the booked result (income and cost types, the three
// tax-return adjustment schedules).
bool IsAdjustmentSupplierType(int type);

// A schedule of the family that delivers an adjustment to the tax computation (income types,
// cost types, the tax-return adjustment schedules): it writes its amount and, with recalc,
// lets the tax computation calculate again.
class CTaxAdjustmentSupplier
{
public:
    virtual ~CTaxAdjustmentSupplier() = default;
    virtual void DeliverToTaxComputation(bool recalc) = 0;
    // The same for a tax cost schedule (the income and cost types schedules).
    virtual void DeliverToTaxCost(CBlkData2& /*taxCost*/, bool /*recalc*/) {}
    // The total the tax allocation reserves schedule reads (the last page's).
    virtual CNum2 GetScheduleTotal() = 0;
};

// The SRU amounts of a tax-return adjustment schedule for the tax transfer file: at most 20
// codes, each schedule amount added to the transfer's amount of its place.
void AddSruAmountsForTransfer(const std::vector<CNum2>& values, int& count, std::vector<CString>& codes, CNum6* amounts);

class CTaxSchedule : public CBlkData2
{
public:
    enum FieldKind : char {
        F_NUM0 = '0',
        F_NUM2 = '2',
        F_TEXT = 'T',
        F_ACCOUNT = 'L',
        F_YEAR = 'Y',
        F_YESNO = 'B',
        F_DATE = 'D',
    };
    struct FieldSpec
    {
        int id;
        char kind;
        // The bound of an amount, a year or an account, the length of a text.
        int limit = 0;
        int flags = 0;
    };

    void DeclareFields(std::initializer_list<FieldSpec> table);
    void DeclareField(const FieldSpec& spec);

    // The fields by id; a spare empty field for an id the schedule does not have.
    CNum& N(int id);
    CBlkString& S(int id);
    CBlkLong& L(int id);
    CBlkIntE& Y(int id);
    CBlkBoolF& B(int id);
    CBlkDate& Dt(int id);
    // Value and state of the amount, redrawn.
    void Set(int id, const CNum& value);
    void Clear(std::initializer_list<int> ids);
    // The amount rounded half away from zero to whole kronor; an empty amount stays empty.
    void SetRounded(int id, const CNum& value);
    // The account of an account field, 0 when it holds none.
    int Account(int id);
    bool HasField(int id) const { return m_fields.count(id) != 0; }
    // Every amount empty and every text "" (the account and year fields keep their values).
    void ClearAmountsAndTexts();

protected:
    std::map<int, CPTypeInfo*> m_fields;
    std::vector<std::unique_ptr<CPTypeInfo>> m_owned;
};

// The sum of the amounts with the value type's addition: an empty amount counts as 0, an
// error spreads. A negative id subtracts that field.
CNum0 SumFields(CTaxSchedule& schedule, std::initializer_list<int> ids);
// Cut toward zero to whole kronor and then to a multiple of 10; empty and error stay.
CNum0 TaxableResult(const CNum& amount);
// The tax of a positive taxable result at the rate in percent: minus the product with the
// rate's fraction (rounded to four decimals), cut toward zero to whole kronor; empty when the
// result is not above 0 or the rate is 0.
CNum0 TaxOfResult(const CNum& taxable, const CNum& ratePercent);
