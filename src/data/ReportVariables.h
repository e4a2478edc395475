#pragma once

// What the closing offers the annual report, the statement templates and the printouts:
// named company variables (contact, share and employee data and the user's own variables),
// the base report fields (company, fiscal years, column headings, units) and the condition
// texts that decide whether an alternative of the annual report applies to this closing.
// None of them changes the closing.

#include "platform/text/String.h"
#include "values/Date.h"

#include <utility>
#include <vector>

class CBokfData;
class CKontoBuf;
class CSaldoFromRadID;

// The company fields of the launcher's company data that the variables read, as texts.
struct CCompanyVariables
{
    CString address;
    CString town;
    CString postcode;
    CString telephone;
    CString fax;
    CString email;
    CString visitingAddress;
    CString contactPerson;
    CString aShares;
    CString bShares;
    CString nominalValueA;
    CString nominalValueB;
    CString votesA;
    CString votesB;
    CString women;
    CString womenPrevYear;
    CString men;
    CString menPrevYear;
    CString boardSeat;
    // The user-defined variables: name and value.
    std::vector<std::pair<CString, CString>> userVariables;
};

// What the variables and fields need of the layers above: the company data in its two copies
// (the working copy the company page edits, and the second copy), the unit texts and the
// option for short column headings of the statements.
class CReportVariableHost
{
public:
    virtual ~CReportVariableHost() = default;
    // Default: two program-wide copies.
    virtual CCompanyVariables& GetCompanyVariables(bool secondCopy);
    // A value of the copy was changed through the variables (SetCompanyVariable, the new
    // closing's year roll): a host that keeps the company data elsewhere takes it over.
    virtual void CompanyVariablesChanged(bool /*secondCopy*/) {}
    virtual CString GetUnitText(bool /*english*/) { return CString(); }
    virtual bool UseShortColumnHeadings() { return false; }
};

CReportVariableHost& GetReportVariableHost();
// Registers a host (null: back to the default); returns the previous one. Not owned.
CReportVariableHost* SetReportVariableHost(CReportVariableHost* host);

// Indexes of the company variables.
enum : int {
    VAR_EMPLOYEES = 14,
    VAR_EMPLOYEES_PREV_YEAR = 15,
    VAR_LOGO = 21,
    VAR_LOGO_BACKGROUND = 22,
    VAR_FIRST_USER_VARIABLE = 23,
};

// Variable `index`: its name and value from the working copy, or with `secondCopy` from the
// second copy. 1, or 0 with empty texts past the last user-defined variable.
int GetCompanyVariable(int index, CString& name, CString& value, bool secondCopy);
// The index of a variable by name (the computed employee sums cannot be found), or -1.
int FindCompanyVariable(const char* name);
// Stores a value into the working copy; the computed sums and the logos take none.
void SetCompanyVariable(int index, const char* value);

// Base report field `index`: 1, -1 for the unused indexes 18 and 19, 0 above 26 (empty texts).
int GetBaseField(const CBokfData& data, int index, CString& name, CString& value);

// The year text of a period: "start - end", or with `shorten` the year alone for one
// calendar year and the two years joined by "/" otherwise. "" without dates.
CString YearText(const CPDate& start, const CPDate& end, bool shorten);

// Whether a condition text of an annual-report alternative applies to the closing. The row
// evaluator and the account buffer may be null.
bool EvaluateConditionText(const CBokfData& data, const CSaldoFromRadID* rowEvaluator, CKontoBuf* accountBuffer,
                           const char* text);
