#include "exchange/AnnualReportRemoval.h"

#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/ImportExportCommands.h"
#include "report/ReportCtrl.h"

bool CAnnualReportRemoval::HasReportDocument()
{
    CReportCtrl* ctrl = GetReportCtrl();
    return ctrl && ctrl->GetDataDocument();
}

int CAnnualReportRemoval::GetElectronicFilingSetting() { return GetBokfData().GetElectronicFiling(); }

void CAnnualReportRemoval::DeleteAnnualReportDocument(const CString& path)
{
    CReportCtrl* ctrl = GetReportCtrl();
    CBokfData& data = GetBokfData();
    if (ctrl && ctrl->GetDataDocument() && !path.IsEmpty()) {
        // One copy per flag, as the flags were set, into the same path: the caller's question has
        // already named the file, so no completion message follows.
        for (CInt* flag : {&data.m_ElectronicReport, &data.m_ReportFlagB})
            if (flag->GetValue() == 1)
                WriteRtfCopy(path);
    }
    // The removal below knows every pointer into the document; without one the document stays.
    if (!m_inner)
        return;
    m_inner->DeleteAnnualReportDocument(CString());
    if (!ctrl)
        return;
    data.m_ElectronicReport.SetValue(0);
    data.m_ReportFlagB.SetValue(0);
    data.SetModified(true);
}

void CAnnualReportRemoval::WriteRtfCopy(const CString& path)
{
    CString errorText;
    ExportAnnualReportRtf(path, errorText, false, true);
}

void RegisterAnnualReportRemoval()
{
    static CAnnualReportRemoval removal(nullptr);
    CStartupRegistry& registry = GetStartupRegistry();
    CAnnualReportDeletion* current = registry.GetService<CAnnualReportDeletion>();
    // Registered again (a test's second start), it keeps wrapping the removal below it.
    if (current != &removal)
        removal.SetInner(current);
    registry.ReplaceService<CAnnualReportDeletion>(&removal);
}

void RegisterAutomationParts() { RegisterAnnualReportRemoval(); }
