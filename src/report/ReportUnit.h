#pragma once

// The unit in which the annual report shows its amounts (kronor, thousands, millions), its
// text and the division of an amount into it. The appropriation document has a unit setting of
// its own; the printing switches to it while it prints that document.
//
// The annual report's setting is the closing's balance-sheet unit (which also knows "SEK"),
// the appropriation document's the income-statement unit.

#include "platform/text/String.h"
#include "values/Num.h"

int GetReportUnitDivisor();
bool IsReportUnitKronor();
bool IsReportUnitThousands();
bool IsReportUnitMillions();
// "kr", "kkr", "Mkr", or "SEK", "KSEK", "MSEK" in English and, for kronor and thousands, in a
// K2 annual closing.
CString GetReportAmountUnit(bool english);
CNum2 ScaleAmountToReportUnit(const CNum2& amount);
CNum0 ScaleAmountToReportUnit(const CNum0& amount);
CNum6 ScaleAmountToReportUnit(const CNum6& amount);
// The amount in the report's unit to six decimals, cut toward zero. Rounded to whole units it
// gives what the exact quotient rounded gives, which a quotient rounded on the way does not
// always: 82 499 kr is 82,499 thousands (82), not 82,50 (83). Unchanged in kronor.
CNum2 AmountInReportUnit(const CNum2& amount);
// The exact amount in whole units of the report's unit, rounded once, half away from zero.
CNum2 RoundToReportUnit(const CNum2& amount);

// Uses the appropriation document's unit while it lives; the switch is 0 again afterwards.
class CAppropriationUnitScope
{
public:
    explicit CAppropriationUnitScope(bool on = true);
    ~CAppropriationUnitScope();
    CAppropriationUnitScope(const CAppropriationUnitScope&) = delete;
    CAppropriationUnitScope& operator=(const CAppropriationUnitScope&) = delete;
};

// Takes every amount in kronor while it lives, whatever unit the report prints in: a check
// that compares a table with the statements counts what differs, not what a coarse unit shows.
class CKronorUnitScope
{
public:
    CKronorUnitScope();
    ~CKronorUnitScope();
    CKronorUnitScope(const CKronorUnitScope&) = delete;
    CKronorUnitScope& operator=(const CKronorUnitScope&) = delete;
};
