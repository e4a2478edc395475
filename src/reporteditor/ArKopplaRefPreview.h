#pragma once

// What the reference-linking dialog's preview needs of the libraries above the editor: the
// note-link XML of the export (the SIE export library) and the check dialog that shows such a
// text (the account-mapping library). Each library registers its part with the start-up
// registry; until both are registered the preview button stays disabled.

#include "platform/text/String.h"

class CRepTabell;
class CWnd;

class CKopplaRefExportService
{
public:
    virtual ~CKopplaRefExportService() = default;
    // The note-link element of the open annual report with `replaced` (a table of the report)
    // listed as `replacement` says, row by row when rowLevel is set.
    virtual CString WriteNoteLinksXml(const CRepTabell* replaced, const CRepTabell& replacement, bool rowLevel) = 0;
};

class CKopplaRefCheckService
{
public:
    virtual ~CKopplaRefCheckService() = default;
    // Shows the export text (an "<Export>" element) for checking; returns when the user closes it.
    virtual void ShowPreview(CWnd* parent, const CString& exportText) = 0;
};

// Both parts, or null when either is missing.
CKopplaRefExportService* GetKopplaRefExportService();
CKopplaRefCheckService* GetKopplaRefCheckService();
bool IsKopplaRefPreviewAvailable();
