/*
 * Reads and rewrites the account formula of a table cell as plain text, evaluates it and formats
 * the trace report. The text is read in two ways: FindSelectors locates the selector of each
 * account placeholder for the option rewrites, while ListTraceIntervals yields the intervals and
 * positions that cutting, replacing and overlap checks work with. The functions keep no state
 * between calls, so an interval's positions hold only for the text it was listed from; after a
 * change the list must be read again. EvaluateTraceFormula fills the parts that BuildTraceReport
 * then turns into text.
 */
#include "reporteditor/ArSparaKonto.h"

#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/SaldoFromRadID.h"
#include "values/StrFormat.h"

namespace {

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// The evaluator takes the selector letters in either case.
bool IsSetLetter(char c)
{
    return c == 'K' || c == 'k' || c == 'B' || c == 'b';
}

bool IsPreviousYearLetter(char c)
{
    return c == 'F' || c == 'f';
}

// An account placeholder's selector inside a placeholder key: where it starts and ends (the
// index of the first digit) within the formula.
struct CSelector
{
    int start = 0; // the K or B
    int end = 0;   // the first digit
};

// The selectors of every account placeholder, in order. Placeholders pair their "#" from the
// left as the expansion reads them; "##" is a literal "#", and a comment ("//") ends the text.
std::vector<CSelector> FindSelectors(const CString& formula)
{
    std::vector<CSelector> selectors;
    int limit = formula.Find("//");
    if (limit < 0)
        limit = formula.GetLength();
    int pos = 0;
    // Each round consumes one pair of "#". In "#KF-1930#" the pair is at 0 and 8, p moves over K,
    // F and "-" to 4, and the selector becomes {1, 4}. A "##" gives an empty pair that fails the
    // letter test and is skipped.
    while (pos < limit) {
        const int open = formula.Find('#', pos);
        if (open < 0 || open >= limit)
            break;
        const int close = formula.Find('#', open + 1);
        if (close < 0 || close >= limit)
            break;
        int p = open + 1;
        // Reading formula[p] cannot run past the pair: the "#" at close matches none of the
        // characters that move p on.
        if (IsSetLetter(formula[p])) {
            ++p;
            if (IsPreviousYearLetter(formula[p]))
                ++p;
            // One sign at most is taken. Whatever follows must be a digit, so a field such as
            // "#Kundnr#" is passed over although it starts with K.
            if (formula[p] == '!' || formula[p] == '-')
                ++p;
            if (p < close && IsDigitChar(formula[p]))
                selectors.push_back({open + 1, p});
        }
        // The search goes on behind the closing "#", so that it is not taken for the opening one
        // of the next pair.
        pos = close + 1;
    }
    return selectors;
}

// Applies change to the selector text of every account placeholder, from the last to the first
// so that the earlier positions stay valid.
template <class F>
CString RewriteSelectors(const CString& formula, F change)
{
    // A formula without account placeholders has no selectors and comes back unchanged.
    CString result = formula;
    const std::vector<CSelector> selectors = FindSelectors(formula);
    for (auto it = selectors.rbegin(); it != selectors.rend(); ++it) {
        const CString before = result.Mid(it->start, it->end - it->start);
        // The loop runs backwards, so its last step is the formula's first placeholder. With three
        // selectors, change gets false, false and then true.
        const CString after = change(before, static_cast<int>(it - selectors.rbegin()) ==
                                                 static_cast<int>(selectors.size()) - 1);
        if (after != before)
            result = result.Left(it->start) + after + result.Mid(it->end);
    }
    return result;
}

CString RemoveChar(CString text, char c)
{
    text.Remove(c);
    return text;
}

// The selector with the sign put behind its letter and F.
CString WithSign(const CString& selector, char sign)
{
    // Both signs go first, so the result carries exactly one: "KF!" with '-' becomes "KF" and then
    // "KF-", and "K" becomes "K-".
    CString s = RemoveChar(RemoveChar(selector, '!'), '-');
    const int at = (s.GetLength() > 1 && IsPreviousYearLetter(s[1])) ? 2 : 1;
    s.Insert(at, sign);
    return s;
}

const char* const kNoParts = "@fEj godkänd formel@n";

} // namespace

std::vector<CTraceInterval> ListTraceIntervals(const CString& formula)
{
    // Positions are given in the whole formula, not in the stripped text. "#K1930..1939,1940#" has
    // first 2 and last 16 and yields {1930, 1939, 2, 12} and {1940, 1940, 13, 17}. In
    // "#K1930#+#K1940#" the "#" behind 1930 ends the list, so only the first placeholder's
    // intervals are returned.
    std::vector<CTraceInterval> intervals;
    int first = -1;
    int last = -1;
    for (int i = 0; i < formula.GetLength(); ++i)
        if (IsDigitChar(formula[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return intervals;
    const CString stripped = formula.Mid(first, last - first + 1);
    const char* const base = stripped.GetString();
    const char* cursor = base;
    for (;;) {
        while (*cursor == ' ')
            ++cursor;
        const char* start = cursor;
        int low = 0;
        int high = 0;
        if (!CKontoHanterare::ParseAccountRange(cursor, low, high))
            break;
        // Blanks between the range and the comma are left out of the interval, so that cutting or
        // replacing it touches only the range itself.
        const char* end = cursor;
        while (end > start && end[-1] == ' ')
            --end;
        intervals.push_back({low, high, first + static_cast<int>(start - base), first + static_cast<int>(end - base)});
        if (*cursor != ',')
            break;
        ++cursor;
    }
    return intervals;
}

CString TraceIntervalText(const CTraceInterval& interval)
{
    if (interval.low == interval.high)
        return StrFormat("%d", interval.low);
    return StrFormat("%d..%d", interval.low, interval.high);
}

CString CutTraceInterval(const CString& formula, const CTraceInterval& interval)
{
    int start = interval.start;
    int end = interval.end;
    // Positions that do not fit this text, or that enclose nothing, leave the formula as it is.
    if (start < 0 || end > formula.GetLength() || start >= end)
        return formula;
    // Just one comma may go, or the neighbours would run together. From "#K1930..1939,1940#",
    // cutting the first interval takes the comma at 12 and leaves "#K1940#"; cutting the second
    // takes the same comma from the other side and leaves "#K1930..1939#".
    if (formula[end] == ',')
        ++end; // the comma behind it goes with it
    else if (start > 0 && formula[start - 1] == ',')
        --start; // the last of several: the comma in front
    CString result = formula.Left(start) + formula.Mid(end);
    // A placeholder left with a selector and no interval is no formula any more.
    if (start > 0 && result[start] == '#') {
        // After the cut, start is the index of the closing "#". The walk to the left finds the
        // opening one: cutting 1930 from "#K1930#" leaves "#K#" with start 2 and open 0, and the
        // whole placeholder goes.
        int open = start - 1;
        while (open >= 0 && result[open] != '#')
            --open;
        if (open >= 0) {
            const CString selector = result.Mid(open + 1, start - open - 1);
            // Other intervals contain digits, and a field name contains other letters. Either
            // makes the span shorter than the selector and keeps the placeholder.
            const bool onlySelector = !selector.IsEmpty() && IsSetLetter(selector[0]) &&
                                      selector.SpanIncluding("KkBbFf!-").GetLength() == selector.GetLength();
            if (onlySelector)
                result = result.Left(open) + result.Mid(start + 1);
        }
    }
    return result;
}

bool TraceIntervalOverlaps(const CString& formula, int low, int high, int skip)
{
    const std::vector<CTraceInterval> intervals = ListTraceIntervals(formula);
    // Both ends belong to an interval, so 1930..1939 and 1939..1945 overlap on 1939, while
    // 1930..1939 and 1940..1945 do not. The index i counts as in ListTraceIntervals, which is what
    // skip refers to.
    for (int i = 0; i < static_cast<int>(intervals.size()); ++i)
        if (i != skip && low <= intervals[i].high && intervals[i].low <= high)
            return true;
    return false;
}

CString NewTraceIntervalText(int from, int to)
{
    if (from == to)
        return StrFormat("%d", from);
    return StrFormat("%d..%d", from, to);
}

CString AddTraceInterval(const CString& formula, const CString& interval, const CTraceOptions& options)
{
    // The last digit of the whole text decides the place. Adding "1940..1949" to "#K1930#" finds
    // it at 5 and inserts at 6, giving "#K1930,1940..1949#". The options are not used here, since
    // the existing selector applies to the new interval too.
    int last = -1;
    for (int i = 0; i < formula.GetLength(); ++i)
        if (IsDigitChar(formula[i]))
            last = i;
    if (last >= 0) {
        CString result = formula;
        result.Insert(last + 1, "," + interval);
        return result;
    }
    // The pieces follow the order in which FindSelectors reads them: letter, F, sign, digits. Base
    // accounts of the previous year with "1930" give "#BF1930#".
    CString placeholder = "#";
    placeholder += options.baseAccounts ? "B" : "K";
    if (!options.currentYear)
        placeholder += "F";
    if (options.signReversal)
        placeholder += "-";
    if (options.keepSign)
        placeholder += "!";
    placeholder += interval + "#";
    CString rest = formula;
    rest.TrimRight();
    return rest + placeholder;
}

CString ReplaceTraceInterval(const CString& formula, const CTraceInterval& interval, const CString& replacement)
{
    // The same check as in CutTraceInterval. The replacement may be longer or shorter, so
    // positions of later intervals no longer hold afterwards.
    if (interval.start < 0 || interval.end > formula.GetLength() || interval.start >= interval.end)
        return formula;
    return formula.Left(interval.start) + replacement + formula.Mid(interval.end);
}

CString SetTraceAccountKind(const CString& formula, bool baseAccounts)
{
    // Every placeholder is changed, not just the first. The letter is at index 0 by the way
    // FindSelectors sets start.
    return RewriteSelectors(formula, [baseAccounts](CString s, bool) {
        s.SetAt(0, baseAccounts ? 'B' : 'K');
        return s;
    });
}

CString SetTracePreviousYear(const CString& formula, bool previousYear)
{
    return RewriteSelectors(formula, [previousYear](CString s, bool) {
        const bool has = s.GetLength() > 1 && IsPreviousYearLetter(s[1]);
        // F goes straight behind the letter and in front of a sign, so "K-" becomes "KF-". A
        // selector that already has F is not given a second one.
        if (previousYear && !has)
            s.Insert(1, 'F');
        else if (!previousYear && has)
            s.Delete(1);
        return s;
    });
}

CString SetTraceSignReversal(const CString& formula, bool on)
{
    return RewriteSelectors(formula, [on](const CString& s, bool first) {
        if (!on)
            return RemoveChar(s, '-');
        // The later placeholders only lose "!"; a "-" they already have is kept.
        return first ? WithSign(s, '-') : RemoveChar(s, '!');
    });
}

CString SetTraceKeepSign(const CString& formula, bool on)
{
    return RewriteSelectors(formula, [on](const CString& s, bool first) {
        if (!on)
            return RemoveChar(s, '!');
        // Mirrors SetTraceSignReversal: a later placeholder keeps its own "!" and loses just "-".
        return first ? WithSign(s, '!') : RemoveChar(s, '-');
    });
}

bool EvaluateTraceFormula(const CString& formula, std::vector<CARSparaInfo>& parts, CNum2& total)
{
    parts.clear();
    CSaldoFromRadID rows;
    CKontoBuf accounts;
    CString text = formula;
    CString twoDecimals;
    ExpandPlaceholdersEx(rows, accounts, nullptr, text, twoDecimals, false, &parts);
    const CNum6 value = EvaluateFormula(twoDecimals);
    // An expanded text that is empty or in error counts as 0. The total is set before the parts
    // are checked, so the caller gets one even when the result is false.
    total = value.IsError() || value.IsEmpty() ? CNum2(0.0) : CNum2(value);
    if (parts.empty())
        return false;
    for (const CARSparaInfo& part : parts)
        if (!part.m_found)
            return false;
    return true;
}

CString BuildTraceReport(std::vector<CARSparaInfo>& parts, const CNum2& total, bool onlyUsedAccounts,
                         CKontoHanterare& chart, const CMappingStore* mapping, CTraceOptions* options)
{
    // options is left untouched here, so the caller's preset values survive a formula without
    // parts.
    if (parts.empty())
        return kNoParts;
    CString report;
    bool optionsTaken = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        CARSparaInfo& part = parts[i];
        // A part that was not found gets its placeholder and a message, and takes no part in
        // setting options. The loop continues, so the other parts are still reported.
        if (!part.m_found) {
            report += part.m_placeholder + "@R";
            report += "@fEj godkänd formeldel@n@R@R";
            continue;
        }
        if (i > 0)
            report += part.m_operator + "@R";
        report += "@fBeräkningsrad:@n " + part.m_placeholder + "@R";
        report += "@fEgenskaper för kontointervall:@n@R";
        const CKontoBufTrace& trace = part.m_trace;
        report += trace.m_BSet ? "@v10Baskontointervall används (B)@R" : "@v10Kontointervall används (K)@R";
        report += trace.m_PreviousYear ? "@v10Föregående års saldo (F)@R" : "@v10Innevarande års saldo@R";
        if (trace.m_Minus)
            report += "@v10Teckenvändning (-)@R";
        if (trace.m_Exclamation)
            report += "@v10Behålla det tecken som saldot är bokat i (!)@R";
        if (options && !optionsTaken) {
            optionsTaken = true;
            options->baseAccounts = trace.m_BSet;
            options->currentYear = !trace.m_PreviousYear;
            options->signReversal = trace.m_Minus;
            options->keepSign = trace.m_Exclamation;
        }
        if (!trace.m_Records || trace.m_Records->empty()) {
            report += "Inga konto finns i detta intervall@R";
        } else {
            report += "@fKontonummer:@hSaldo till kontonummer:@53@v55Baskontonummer:@n@R";
            bool anyShown = false;
            for (CARSparaKontoInfo& account : *trace.m_Records) {
                // An empty amount and an amount of 0 both count as unused.
                const bool used = !account.m_Amount.IsEmpty() && account.m_Amount != CNum2(0.0);
                if (onlyUsedAccounts && !used)
                    continue;
                anyShown = true;
                // Names are looked up just for the rows that are shown. They stay in the record,
                // so building the report again from the same parts needs no new lookup.
                if (account.m_Text.IsEmpty())
                    account.m_Text = chart.GetAccountName(account.m_Account);
                if (account.m_Text2.IsEmpty() && mapping) {
                    CBaseChartEntry entry;
                    if (mapping->FindBaseAccount(account.m_BaseAccount, entry))
                        account.m_Text2 = entry.name;
                }
                report += StrFormat("%d %s", account.m_Account, account.m_Text);
                // An empty amount is shown as "-", which keeps it apart from a balance of 0.
                if (account.m_Amount.IsEmpty())
                    report += "@h-@53";
                else
                    report += StrFormat("@h%E@53", CNum2(account.m_Amount));
                report += StrFormat("@v55%d %s@R", account.m_BaseAccount, account.m_Text2);
            }
            // Tells an interval whose accounts are all hidden by the filter from one that has no
            // accounts at all.
            if (!anyShown)
                report += "Inga använda konto finns i detta intervall@R";
        }
        report += "@R";
    }
    report += StrFormat("@fSumma: @h%E@53@n", total);
    return report;
}
