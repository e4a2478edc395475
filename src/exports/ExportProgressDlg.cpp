#include "exports/ExportProgressDlg.h"

#include "print/PrinterSystem.h"
#include "exports/ActionsXml.h"
#include "exports/AuditFileSet.h"
#include "exports/OtherProgramsExport.h"
#include "exports/ExportFolders.h"
#include "exports/TaxTransferFile.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <memory>

namespace {

enum : unsigned {
    IDS_EXPORT_PREPARING = 34150,
    IDS_EXPORT_NO_PRINTER = 34151,
    IDS_EXPORT_FAILED = 34152,
};

std::unique_ptr<CDC>& ReferenceDC()
{
    static std::unique_ptr<CDC> dc;
    return dc;
}

// Without a printer the A4 page device stands in as the printer system for as long as the
// reference lives, so that every page the export lays out, also those that ask the printer
// system themselves, measures on the same sheet. The system it replaced comes back with the
// reference's deletion.
struct PageDeviceStandIn
{
    bool active = false;
    CPrinterSystem* previous = nullptr;
};

PageDeviceStandIn& StandIn()
{
    static PageDeviceStandIn standIn;
    return standIn;
}

void EndPageDeviceStandIn()
{
    PageDeviceStandIn& standIn = StandIn();
    if (!standIn.active)
        return;
    SetPrinterSystem(standIn.previous);
    standIn = PageDeviceStandIn();
}

void Warn(unsigned id)
{
    if (!IsSilentMode())
        WarningBoxId(id);
}

} // namespace

bool CExportProgressDlg::PrepareExportPrinter()
{
    DeleteExportPrinter();
    if (!IsWindow())
        Start(kAbortDialogTemplate);
    HideCancel();
    SetStatusText(kAbortStatusId, LoadResString(IDS_EXPORT_PREPARING));

    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
    if (!GetPrinterSystem().GetDefaultPrinter(&mode, &names)) {
        // A desktop without a print queue still has the default page: A4, laid out with the
        // print settings' margins as every page of the program is.
        StandIn().previous = SetPrinterSystem(&GetA4PageDevice());
        StandIn().active = true;
        if (!GetPrinterSystem().GetDefaultPrinter(&mode, &names)) {
            EndPageDeviceStandIn();
            Warn(IDS_EXPORT_NO_PRINTER);
            return false;
        }
    }
    std::unique_ptr<CDC> dc = GetPrinterSystem().CreatePrinterDC(mode, names);
    if (!dc) {
        EndPageDeviceStandIn();
        Warn(IDS_EXPORT_FAILED);
        return false;
    }
    ReferenceDC() = std::move(dc);
    return true;
}

bool CExportProgressDlg::WriteAuditFileSet()
{
    CDC* reference = GetExportReferenceDC();
    return reference && WriteAuditFileSetTo(GetExportWorkFolder(), reference);
}

bool CExportProgressDlg::WriteTaxTransferFile(bool withFile, std::vector<CSRUHuvudInfo>* collect, bool exportRun)
{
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
    EndPageDeviceStandIn();
}
