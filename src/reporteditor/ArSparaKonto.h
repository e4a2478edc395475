#pragma once

// The formula text of a table cell as the account-tracing dialog reads and changes it, and the
// trace report it shows. An account formula is a placeholder "#" + selector + intervals + "#":
// the selector is K (own accounts) or B (base accounts), an optional F (previous year) and an
// optional sign "!" (keep the balance's sign) or "-" (sign reversal); the intervals are
// "1930..1939" or "1940" separated by ",". Everything here works on the text alone and never
// fails: a text it cannot read is left as it is.

#include "platform/text/String.h"
#include "report/RepFormula.h"
#include "values/Num.h"

#include <vector>

class CKontoHanterare;
class CMappingStore;

// One interval of the formula's list, with where its text lies in the formula.
struct CTraceInterval
{
    int low = 0;
    int high = 0;
    int start = 0; // index of its first digit
    int end = 0;   // index behind its last digit
};

// The selector options of a new account placeholder and of the dialog's option controls.
struct CTraceOptions
{
    bool baseAccounts = true;
    bool currentYear = true;
    bool signReversal = false;
    bool keepSign = false;
};

// The formula without what lies before its first digit and after its last, read range by
// range; the list stops at the first item that is not a range or is not followed by ",".
std::vector<CTraceInterval> ListTraceIntervals(const CString& formula);
// "%d..%d", or "%d" for a single account.
CString TraceIntervalText(const CTraceInterval& interval);
// The formula with the interval cut out, together with one comma that separated it from its
// neighbours; an account placeholder left without any interval is removed.
CString CutTraceInterval(const CString& formula, const CTraceInterval& interval);
// Whether an interval of the formula other than the one at skip (-1: none) shares an account
// with low..high.
bool TraceIntervalOverlaps(const CString& formula, int low, int high, int skip = -1);
// The new interval as the formula's text: "1930" when from and to are the same, else
// "1930..1939".
CString NewTraceIntervalText(int from, int to);
// Adds the interval: into the formula after its last digit behind a ","; a formula without
// digits gets a new placeholder with the options' selector at its end.
CString AddTraceInterval(const CString& formula, const CString& interval, const CTraceOptions& options);
// The interval's text replaced by the new one.
CString ReplaceTraceInterval(const CString& formula, const CTraceInterval& interval, const CString& replacement);

// The option rewrites. They act only on the selectors of account placeholders, so that field
// placeholders ("#Kundnr#"), the operators between placeholders and an F already there stay.
CString SetTraceAccountKind(const CString& formula, bool baseAccounts);
CString SetTracePreviousYear(const CString& formula, bool previousYear);
// On: every "!" removed and "-" put into the first account placeholder; off: every "-" removed.
CString SetTraceSignReversal(const CString& formula, bool on);
// On: every "-" removed and "!" put into the first account placeholder; off: every "!" removed.
CString SetTraceKeepSign(const CString& formula, bool on);

// The evaluation of a formula: its placeholders traced over the open closing's chart, the
// total with two decimals (0 when the expanded text does not evaluate). True when the formula
// is traceable: at least one part, and every part found.
bool EvaluateTraceFormula(const CString& formula, std::vector<CARSparaInfo>& parts, CNum2& total);

// The report in the text-layout codes. Names missing from an account record are taken from the
// chart and the mapping store and kept in the record. options (may be null) receives the
// selector of the first found part, the one a sign option is put into, so that the option
// controls show what their next click changes.
CString BuildTraceReport(std::vector<CARSparaInfo>& parts, const CNum2& total, bool onlyUsedAccounts,
                         CKontoHanterare& chart, const CMappingStore* mapping, CTraceOptions* options = nullptr);
