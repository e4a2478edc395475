#pragma once

// Carrying an own document of the annual report from one closing to another: the editor
// exports the current document into a ".USD" file of its own (a data document with that one
// top-level document) and imports such a file into the open report, where the template would
// place it, asking before it replaces a document of the same name.
//
// Both commands work over the editor's controller and show their own messages; the export
// changes nothing in the open report, the import changes only the lists that receive the
// copy (and, when the user replaces a document, lose the old one).

#include "platform/text/String.h"

class CArCtrl;
class CReportDoc;
class CReportRub;
class CWnd;

// The notes documents ("S1000", "S2010"); their sub-headings are the notes.
bool IsNotesDocument(const CReportRub* heading);
// The balance sheet and the two income statements, by their plain names.
bool IsStatementHeading(const CReportRub* heading);
// The first top-level heading of the document with this id (without regard to case).
CReportRub* FindHeadingById(const CReportDoc* doc, const char* documentId);
// The first heading named as the given one (without regard to case): among the notes
// heading's sub-headings when inNotes is set, else among the document's top-level headings.
CReportRub* FindHeadingByName(const CReportDoc* doc, const CReportRub& heading, bool inNotes,
                              const CReportRub* notesHeading);
// "<name> Kopia", or "<name> Kopia <n>" with the first n from 2 that is free. A name is taken
// when a top-level heading of the document or, with a list given, a heading of that list
// (the one the copy goes into) carries it.
CString MakeCopyName(const CReportDoc* doc, const CReportRub* targetList, const char* name);
// The file dialogs' filter of own documents.
CString GetOwnDocumentFileFilter();

// Exports the current document; 1 when a file was written.
int ExportArDocument(CArCtrl& ctrl, CWnd* owner);
// Imports a document file into the open report; the imported copy (its row then current in
// the reloaded document list), or null when nothing was imported.
CReportRub* ImportArDocument(CArCtrl& ctrl, CWnd* owner);
