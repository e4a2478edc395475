#pragma once

// The field-code listing ("Fältkod 1" or "Fältkod 2"): the accounts of the chart summed per
// tax-return field code, for field code 2 preceded by the values the schedules report for the
// tax return, and for field code 1 followed by the accounts that have no code.

#include "print/KontoPr.h"

#include <vector>

// One field value a schedule reports for the tax return.
struct CSRUHuvudInfo
{
    const void* schedule = nullptr;  // the schedule's identity
    CString nodeText;                // its text in the schedule tree
    CString printTitle;              // its print title
    CString fieldCodeText;
    CNum2 amount;
};

// Collects the field values of the schedules (the tax-return export in collect-only mode). The
// schedules register a collector; without one nothing is collected.
class CTaxReturnCollector
{
public:
    virtual ~CTaxReturnCollector() = default;
    virtual void Collect(std::vector<CSRUHuvudInfo>& entries) = 0;
};
// Registers the collector (null: none); answers the previous one. Not owned.
CTaxReturnCollector* SetTaxReturnCollector(CTaxReturnCollector* collector);

class CSRUPr : public CAccountPrintout
{
public:
    // value: 1 field code 1, any other value field code 2.
    bool PrintPageHeading(int value, int pageInSection) override;
    int Print(int value) override;

    // The code an account contributes to: the credit variant for a negative balance when the
    // account has a base account for credit balances; a double field code 2 by the balance's sign.
    static int EffectiveCode(const class CKonto& account, bool fieldCode1);
    // The order of the codes: by their texts, each dot-separated part padded to four digits.
    static bool CodeTextBefore(const CString& a, const CString& b);

private:
    void CloseGroup(bool fieldCode1, int code, const std::vector<CSRUHuvudInfo>& entries);

    CNum2 m_sum;
};
