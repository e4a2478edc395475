#pragma once

// The annual report's part of opening a closing, resetting the closing model and making a new
// closing from the open one. The application's hosts of the open and the new closing call
// these; the year-column conversion of the open walks the data document through the element
// view handed back by ReportLoadDocuments.

#include "data/YearColumns.h"

#include <memory>

class CReportCtrl;
class CReportDoc;
class CRepDiffRub;

// The open's view of a data document: headings with their note rows, and tables.
std::unique_ptr<CRepElement> MakeReportElementView(CReportDoc& doc);

// LoadDocuments of the open closing's controller: the view of the data document, null when
// there is none; failed is true when "ArDok.bin" exists and no byte of it could be read. A
// report set aside as damaged leaves the closing without one, or, when the user asked for a
// new one, with a new report of the template's default documents (and no view: it needs no
// conversion).
CRepElement* ReportLoadDocuments(bool& failed);
// One conversion step of the open (ReportConversion).
void ReportConvertDocument(int conversion);
// The field values after the field manager has been reloaded from the document.
void ReportFillFieldValues();
// Forgets the element view of the last load (part of the library's reset).
void ResetReportElementView();
// The controller of the open closing made anew.
void ReportOnModelReset();
// The year roll over the data document, and the note numbers after it.
void ReportRollDocument();
void ReportRollNotes();

// The report services of the main window's commands. Export of an own template: the report is
// saved when modified, then exported; 1 when written. Import of one: the file replaces the
// report only when it was read and fits the closing, then the template is compared and merged
// and "Import av datafil är klar." is said; 1 when installed. Removal of the closing's own
// report: the data document goes and "ArDok.bin" is deleted; true when no file is left.
int ReportExportOwnTemplate(const char* path);
int ReportImportOwnTemplate(const char* path);
bool ReportRemoveOwnReport();

// Whether the list of standard documents offers a template row for the closing's framework: in
// a K2 annual closing the rows with an XBRL alternative, in a K2 interim closing those with a
// K2 alternative, under the other frameworks those that are neither XBRL-only nor K2-only.
bool OffersStandardDocument(const CRepDiffRub& row);
