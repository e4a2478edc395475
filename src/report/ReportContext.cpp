/*
 * Keeps the report library's shared state in g_context and answers questions about the open
 * closing by reading its data afresh on each call. When no row or contact source has been lent,
 * the getters fall back on empty default objects, so callers need no null check.
 */
#include "report/ReportContext.h"
#include "report/RepVisitorPrint.h"

#include "data/BokfData.h"
#include "data/ReportVariables.h"
#include "report/ReportClosing.h"
#include "report/ReportCtrl.h"
#include "report/ReportStyle.h"
#include "report/RepTabell.h"

namespace {
CReportContext g_context;
CReportRowSource g_noRows;
CReportContactSource g_noContacts;
} // namespace

CReportContext& GetReportContext()
{
    return g_context;
}

void ResetReportContext()
{
    // The element view goes first because it refers into the controller's document; the context is
    // replaced last, since DestroyOpenReportCtrl still reads the registered controller from it.
    ResetReportElementView();
    DestroyOpenReportCtrl();
    ResetReportStyleSets();
    SetReportZeroTextFunction(nullptr);
    ResetRepPrintState();
    g_context = CReportContext();
}

CReportRowSource& GetReportRowSource()
{
    return g_context.rowSource ? *g_context.rowSource : g_noRows;
}

CReportContactSource& GetReportContactSource()
{
    return g_context.contactSource ? *g_context.contactSource : g_noContacts;
}

int ReportRuleFramework()
{
    return GetBokfData().m_Framework;
}

int ReportClosingKind()
{
    return GetBokfData().m_ClosingKind;
}

bool IsK2AnnualClosing()
{
    return GetBokfData().IsK2AnnualClosing();
}

int ReportElectronicSetting1()
{
    return GetBokfData().m_ElectronicReport.GetValue() != 0 ? 1 : 0;
}

int ReportElectronicSetting2()
{
    return GetBokfData().m_ReportFlagB.GetValue() != 0 ? 1 : 0;
}

bool TestReportCondition(const char* condition)
{
    // A null condition holds just as an empty one does, and neither reaches the evaluator.
    if (!condition || !*condition)
        return true;
    return EvaluateConditionText(GetBokfData(), nullptr, nullptr, condition);
}
