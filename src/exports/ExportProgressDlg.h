#pragma once

// The progress dialog of the exports to the audit, tax, group and analysis products. Before any
// file is written it prepares the reference printer: the default printer's context, against
// which the pages of the audit file set are recorded, so that their size and resolution are the
// printer's; without a printer the default A4 page is the reference. The context is the one
// reference of the process; it lives until DeleteExportPrinter, which the caller calls when its
// page work is done.

#include "ui/dialogs/AbortDlg.h"

#include <vector>

class CDC;
class CSRUHuvudInfo;

class CExportProgressDlg : public CAbortDlg
{
public:
    // Opens the dialog (template 107, without Cancel) with "Förbereder export ...", asks the
    // printer seam for the default printer and makes its context the reference. Without a
    // printer the A4 page device is the reference and stands in as the printer system until
    // DeleteExportPrinter. When no page context can be made the export is refused with a
    // warning (none in silent mode) and false comes back; an earlier reference stays deleted.
    bool PrepareExportPrinter();
    // The audit file set in the export work folder against the prepared reference; false
    // without a reference or when the set could not be made (nothing of it is left then).
    bool WriteAuditFileSet();
    // The tax-return product's transfer file in the export work folder (withFile), the amounts
    // into collect (when given); exportRun for the export to other programs.
    bool WriteTaxTransferFile(bool withFile, std::vector<CSRUHuvudInfo>* collect, bool exportRun);
    // The group-consolidation product's file set in the export work folder.
    void WriteGroupTransferFiles();
    // "ARD_ATG.xml" and "ARD_Atgarder.xml" in the export work folder.
    bool WriteScheduleActionsXmlFile();
    bool WriteGeneralActionsXmlFile();
};

// The reference printer context, null when none is prepared.
CDC* GetExportReferenceDC();
// Deletes the reference context; nothing happens when there is none.
void DeleteExportPrinter();
