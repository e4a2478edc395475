#pragma once

// The exports that follow a finished closing, which the export library supplies: the audit
// basis for the audit product and the export document for the tax, group and analysis
// products. The lock-and-export page and the automation server sit below that library and
// reach the exports only through this service of the start-up registry; while none is
// registered, they offer no export.

#include "platform/text/String.h"

class CClosingExports
{
public:
    virtual ~CClosingExports() = default;
    // Writes the audit transfer file; with `interactive` the user may choose the file and sees
    // the messages. True when the file was made and handed over.
    virtual bool ExportAuditTransferFile(const CString& path, bool interactive) = 0;
    // Writes the export document to `path` without asking anything; true when it was written.
    virtual bool ExportToOtherPrograms(const CString& path) = 0;
    // The menu command's run: saves, asks about unbalanced transactions, tells when done.
    virtual bool OnExportToOtherPrograms(const CString& path) = 0;
};
