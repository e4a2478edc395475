/*
 * Turns the closing control's findings into what a page can show: counts, two summary lines and a
 * picture caption. The counts come from a service looked up in the start-up registry at each call,
 * while the other functions work on their arguments and the string resources alone.
 */
#include "mainwindow/ClosingControlCount.h"

#include "app/StartupRegistry.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr UINT IDS_NO_FINDINGS = 62770;
constexpr UINT IDS_FINDING_COUNTS = 62772;
constexpr UINT IDS_FINDING_COUNTS_ONE_WARNING = 62773;

CString FindingLine(const CClosingFinding& finding)
{
    CString line = StrFormat("%s %s", finding.first, finding.second);
    // Removed after the joining, so tabs from both texts go; "a\tb" becomes "ab".
    line.Remove('\t');
    return line;
}

} // namespace

int CountClosingControlFindings(int& errors, int& warnings)
{
    errors = 0;
    warnings = 0;
    CClosingControlService* service = GetStartupRegistry().GetService<CClosingControlService>();
    if (!service || !service->CountFindings(errors, warnings))
    {
        // The service may have written partial counts before it failed, so they are cleared again.
        errors = 0;
        warnings = 0;
        return -1;
    }
    return 1;
}

CString FindingCountsText(int errors, int warnings)
{
    // Only exactly 1 takes the singular text; 0 warnings uses the plural one.
    return StrFormat(LoadResString(warnings == 1 ? IDS_FINDING_COUNTS_ONE_WARNING : IDS_FINDING_COUNTS), errors,
                     warnings);
}

CFindingSummary SummariseFindings(const std::vector<CClosingFinding>& findings)
{
    CFindingSummary summary;
    if (findings.empty())
    {
        summary.firstLine = LoadResString(IDS_NO_FINDINGS);
        return summary;
    }
    summary.firstLine = FindingLine(findings[0]);
    if (findings.size() > 1)
        summary.secondLine = FindingLine(findings[1]);
    // Three findings fill both lines and set this; two fill both lines and leave it false.
    summary.more = findings.size() > 2;
    return summary;
}

CString FindingsPictureCaption(int errors, int warnings)
{
    if (errors > 0)
        return "s_CC_DEKLFEL:";
    if (warnings > 0)
        return "s_CC_DEKLWAR:";
    return "s_CC_KONTROLL:";
}

CString FindingsPictureCaption(const std::vector<CClosingFinding>& findings)
{
    int errors = 0;
    for (const CClosingFinding& finding : findings)
        errors += finding.error ? 1 : 0;
    // What is not an error counts as a warning: three findings with one error give 1 and 2, hence
    // the error caption. An empty list gives 0 and 0.
    return FindingsPictureCaption(errors, static_cast<int>(findings.size()) - errors);
}
