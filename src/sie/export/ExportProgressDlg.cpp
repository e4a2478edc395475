/*
 * Keeps one device context of the default printer for the export and starts the writers of the
 * export's files. PrepareExportPrinter has to succeed before WriteAuditFileSet, which needs that
 * context; the other writers here do not ask for it. The context is shared by the whole program,
 * not owned by the dialog, and lasts until DeleteExportPrinter or the next preparation.
 */
#include "sie/export/ExportProgressDlg.h"

#include "print/PrinterSystem.h"
#include "sie/export/ActionsXml.h"
#include "sie/export/AuditFileSet.h"
#include "sie/export/OtherProgramsExport.h"
#include "sie/export/ExportFolders.h"
#include "sie/export/TaxTransferFile.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <memory>

namespace {

enum : unsigned {
    IDS_EXPORT_PREPARING = 34150,
    IDS_EXPORT_NO_PRINTER = 34151,
    IDS_EXPORT_FAILED = 34152,
};

// Empty until a preparation succeeds. Callers get the bare pointer from GetExportReferenceDC and
// must not keep it past DeleteExportPrinter.
std::unique_ptr<CDC>& ReferenceDC()
{
    static std::unique_ptr<CDC> dc;
    return dc;
}

void Warn(unsigned id)
{
    if (!IsSilentMode())
        WarningBoxId(id);
}

} // namespace

bool CExportProgressDlg::PrepareExportPrinter()
{
    // Dropped first, so that a failure below leaves no context from an earlier run.
    DeleteExportPrinter();
    if (!IsWindow())
        Start(kAbortDialogTemplate);
    HideCancel();
    SetStatusText(kAbortStatusId, LoadResString(IDS_EXPORT_PREPARING));

    CPrinterSystem& printers = GetPrinterSystem();
    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
    if (!printers.GetDefaultPrinter(&mode, &names)) {
        Warn(IDS_EXPORT_NO_PRINTER);
        return false;
    }
    std::unique_ptr<CDC> dc = printers.CreatePrinterDC(mode, names);
    if (!dc) {
        Warn(IDS_EXPORT_FAILED);
        return false;
    }
    ReferenceDC() = std::move(dc);
    return true;
}

bool CExportProgressDlg::WriteAuditFileSet()
{
    // Without a prepared printer this returns false and shows no message of its own.
    CDC* reference = GetExportReferenceDC();
    return reference && WriteAuditFileSetTo(GetExportWorkFolder(), reference);
}

bool CExportProgressDlg::WriteTaxTransferFile(bool withFile, std::vector<CSRUHuvudInfo>* collect, bool exportRun)
{
    // Without a file the folder is passed empty and the work folder is not asked for.
    return WriteTaxTransferFileTo(withFile ? GetExportWorkFolder() : CString(), withFile, collect, exportRun);
}

void CExportProgressDlg::WriteGroupTransferFiles()
{
    WriteGroupTransferFilesTo(GetExportWorkFolder());
}

bool CExportProgressDlg::WriteScheduleActionsXmlFile()
{
    return WriteScheduleActionsXmlFileTo(GetExportWorkFolder());
}

bool CExportProgressDlg::WriteGeneralActionsXmlFile()
{
    return WriteGeneralActionsXmlFileTo(GetExportWorkFolder());
}

CDC* GetExportReferenceDC()
{
    return ReferenceDC().get();
}

void DeleteExportPrinter()
{
    ReferenceDC().reset();
}
