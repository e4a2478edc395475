#pragma once

// What the tax computation schedule (type 93) takes from the schedules that compute a tax for
// it: the special payroll tax of the pension-cost schedules and the amounts delivered into its
// fields. The tax computation schedule implements the interface; the schedules that deliver
// find it as the first schedule of type 93 and do nothing while the closing has none.

class CBlkCollection;
class CNum;

constexpr int kTaxComputationType = 93;

class CTaxComputationDelivery
{
public:
    virtual ~CTaxComputationDelivery() = default;
    // The special payroll tax of the schedule of the type index, stored rounded to whole
    // kronor when that schedule is the one in force; with recalc the fields are then
    // calculated again.
    virtual void SetPensionTaxAmount(int typeIndex, const CNum& amount, bool recalc) = 0;
    // An amount for one of the delivered fields (5022, 5042, 5052), stored rounded half away
    // from zero to whole kronor; other ids are ignored.
    virtual void SetDeliveredAmount(int fieldId, const CNum& amount) = 0;
    // Calculates the field again; -1 for all of them.
    virtual void CalculateFields(int fieldId) = 0;
};

// The first schedule of type 93 of the collection when it takes deliveries, else null.
CTaxComputationDelivery* FindTaxComputationDelivery(const CBlkCollection* collection);
