#pragma once

// Removing the open closing's annual-report document: the editor's window closed, the document
// dropped from the report controller, "ArDok.bin" deleted, the statement templates told and the
// closing marked changed. The main window's command "Ta bort &årsredovisning" reaches it through
// its CAnnualReportDeletion service, and so does the new-closing command.

#include "platform/text/String.h"

class CReportCtrl;

// True when the open closing's report controller holds a data document.
bool HasAnnualReportDocument();
// Removes the document. The folder names where a safety copy would be written; nothing is
// exported here, so an empty folder and a given one remove the same. Without a document nothing
// happens.
void DeleteAnnualReportDocument(const CString& folder);
// The controller forgets every pointer into its data document, and the document goes.
void DropDataDocument(CReportCtrl& ctrl);
// Registers the CAnnualReportDeletion service with the start-up registry.
void RegisterAnnualReportDeletion();
