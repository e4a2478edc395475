#include "exchange/AutomationExports.h"

#include "app/AppSettings.h"
#include "app/StartupRegistry.h"
#include "mainwindow/ClosingExports.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/SieExport.h"
#include "report/ReportCtrl.h"
#include "statements/StatementContext.h"
#include "system/Path.h"
#include "system/TempFolder.h"
#include "system/XMLWriter.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_NO_TEMP_FOLDER = 35203;
constexpr unsigned IDS_FILE_NOT_MADE = 35204;
constexpr unsigned IDS_EXPORT_CANCELLED = 35205;
constexpr unsigned IDS_DATA_FILE_FAILED = 35206;
constexpr unsigned IDS_TEMPLATES_NOT_MADE = 30406;
constexpr unsigned IDS_NO_REPORT_DOCUMENT = 24300;

void WriteResult(CPXMLWriter& reply, const CString& path, const CString& errorText)
{
    reply.WriteAttr("Path", path);
    reply.WriteAttrText("Status", errorText.IsEmpty() ? "OK" : "FEL");
    reply.WriteAttr("ErrorText", errorText);
}

// The file of the kind in a fresh folder; false, with the reply written, when no folder can be had.
bool TargetFile(CPXMLWriter& reply, const char* fileName, CString& path)
{
    const CString folder = CreateComTempFolder();
    if (folder.IsEmpty()) {
        WriteResult(reply, CString(), LoadResString(IDS_NO_TEMP_FOLDER));
        return false;
    }
    path = folder + fileName;
    return true;
}

CClosingExports* ClosingExports() { return GetStartupRegistry().GetService<CClosingExports>(); }

void ExportXml(CPXMLWriter& reply)
{
    CString path;
    if (!TargetFile(reply, "ARDCOMXMLExport.xml", path))
        return;
    // The export without the menu command's save and questions: a closing opened here is never
    // written, and nobody is there to answer.
    CClosingExports* exports = ClosingExports();
    if (!exports || !exports->ExportToOtherPrograms(path) || !FileExists(path)) {
        WriteResult(reply, CString(), LoadResString(IDS_FILE_NOT_MADE));
        return;
    }
    WriteResult(reply, path, CString());
}

void ExportSie(CPXMLWriter& reply, int kind)
{
    CString path;
    if (!TargetFile(reply, "ARDCOMSieExport.se", path))
        return;
    CSieWriterService* writer = GetStartupRegistry().GetService<CSieWriterService>();
    if (!writer || !writer->Export(path, kind, false)) {
        WriteResult(reply, CString(), LoadResString(IDS_EXPORT_CANCELLED));
        return;
    }
    WriteResult(reply, path, CString());
}

void ExportSieBalances(CPXMLWriter& reply) { ExportSie(reply, 0); }
void ExportSieOrders(CPXMLWriter& reply) { ExportSie(reply, 2); }

void ExportAuditTransfer(CPXMLWriter& reply)
{
    CString path;
    if (!TargetFile(reply, "ARDCOMSRNExport_1.ktr", path))
        return;
    if (GetSignature().IsEmpty())
        SetSignature("COM");
    // The reply names this file, so it must be there: the export's own result is not enough,
    // the file is looked for afterwards.
    CClosingExports* exports = ClosingExports();
    if (!exports || !exports->ExportAuditTransferFile(path, false) || !FileExists(path)) {
        WriteResult(reply, CString(), LoadResString(IDS_FILE_NOT_MADE));
        return;
    }
    WriteResult(reply, path, CString());
}

void ExportTemplates(CPXMLWriter& reply)
{
    CString path;
    if (!TargetFile(reply, "ARDCOMBrRrMallExport.mal", path))
        return;
    if (!ExportBrRrTemplates(&GetBalanceSheetTemplate(), &GetIncomeStatementTemplate(), path)) {
        WriteResult(reply, CString(), LoadResString(IDS_TEMPLATES_NOT_MADE));
        return;
    }
    WriteResult(reply, path, CString());
}

void ExportReportText(CPXMLWriter& reply)
{
    CString path;
    if (!TargetFile(reply, "ARDCOMArsRedoTextExport.rtf", path))
        return;
    CString errorText;
    // Outside an automation start of the framework the export shows its failure instead of
    // answering it; the reply must still say that no file came.
    if (!ExportAnnualReportRtf(path, errorText, false, true) && errorText.IsEmpty())
        errorText = LoadResString(IDS_FILE_NOT_MADE);
    WriteResult(reply, path, errorText);
}

void ExportReportData(CPXMLWriter& reply)
{
    CString path;
    if (!TargetFile(reply, "ARDCOMArsRedoDataExport.usr", path))
        return;
    CReportCtrl* ctrl = GetReportCtrl();
    if (!ctrl || !ctrl->GetDataDocument()) {
        WriteResult(reply, CString(), LoadResString(IDS_NO_REPORT_DOCUMENT));
        return;
    }
    if (ctrl->ExportDocument(path) <= 0) {
        WriteResult(reply, CString(), LoadResString(IDS_DATA_FILE_FAILED));
        return;
    }
    WriteResult(reply, path, CString());
}

const CAutomationExportKind kKinds[] = {
    {"XML", ExportXml},
    {"SIE", ExportSieBalances},
    {"TransSIE", ExportSieOrders},
    {"KTR", ExportAuditTransfer},
    {"BrRrMall", ExportTemplates},
    {"ArsRedoText", ExportReportText},
    {"ArsRedoData", ExportReportData},
};

} // namespace

const CAutomationExportKind* FindAutomationExportKind(const CString& name)
{
    for (const CAutomationExportKind& kind : kKinds)
        if (CompareNoCaseSv(name, kind.name) == 0)
            return &kind;
    return nullptr;
}
