#pragma once

// What the start pages ask of the closing control, which another library supplies: the count of
// errors and warnings of a silent run of the whole closing control, the findings of the checks
// on the chart of accounts and on the statement templates, and whether the current row of the
// closing-control page holds a finding. Until that library registers its services, nothing is
// counted: the start pages show no result rather than the result of a check that never ran.

#include "platform/text/String.h"

#include <vector>

// One finding of a check: its two texts (the check's heading and what it found) and whether
// it is an error (one that must be corrected) rather than a warning.
struct CClosingFinding
{
    CString first;
    CString second;
    bool error = false;
};

// Registered in the start-up registry by the library of the closing control.
class CClosingControlService
{
public:
    virtual ~CClosingControlService() = default;
    // Runs the closing control off screen with the stored done marks; false when it cannot run.
    virtual bool CountFindings(int& errors, int& warnings) = 0;
    // The findings of the chart-of-accounts checks and of the statement-template checks, in
    // the list's order; false when the checks cannot run.
    virtual bool ChartFindings(std::vector<CClosingFinding>& findings) = 0;
    virtual bool TemplateFindings(std::vector<CClosingFinding>& findings) = 0;
    // The errors and warnings of the closing control's check of the closing transactions, run
    // into a list of its own; false when the check cannot run.
    virtual bool CountUnbalancedTransactions(int& findings)
    {
        findings = 0;
        return false;
    }
};

// The closing-control page (14002) answers whether its current row holds a finding.
class CClosingControlPage
{
public:
    virtual ~CClosingControlPage() = default;
    virtual bool CurrentRowHoldsFinding() = 0;
};

// The errors and warnings of the closing control; 1 with the counts, -1 (both counts 0) while
// no closing control is registered or it could not run.
int CountClosingControlFindings(int& errors, int& warnings);

// The counts as the closing control's results name them: "0 fel och 2 varningar", with the
// singular "1 varning" (the word "fel" is the same in both numbers).
CString FindingCountsText(int errors, int warnings);

// The two summary lines of a list of findings and whether more follow ("m fl"): each line the
// finding's two texts joined by a blank, without tabs; no findings: "Inga varningar eller fel."
// and an empty second line.
struct CFindingSummary
{
    CString firstLine;
    CString secondLine;
    bool more = false;
};
CFindingSummary SummariseFindings(const std::vector<CClosingFinding>& findings);

// The picture caption beside a summary of findings: the error picture while an error remains,
// the warning picture while only warnings remain, the green check when nothing remains.
CString FindingsPictureCaption(int errors, int warnings);
CString FindingsPictureCaption(const std::vector<CClosingFinding>& findings);
