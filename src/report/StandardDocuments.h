#pragma once

// The steps that create standard documents in the annual report, shared by the standard-document
// dialog and the creation of a new report without a dialog: the comparison rebuilt with its
// structure tree, the list of entries the user sees, which entries start ticked, the marking of
// the ticked entries in the tree, and the refresh that copies the marked documents into the
// data document.

#include "platform/text/String.h"

#include <vector>

class CArSTree;
class CReportCtrl;
class CReportRub;

// One listed entry: its indented text, the structure-tree row it stands for, and its tick.
struct CStandardDocumentEntry
{
    CString text;
    int row = -1;
    bool ticked = false;
};

// The controller's comparison given the template and the data document, cleared and compared;
// the tree built from it.
void RebuildStandardDocumentTree(CReportCtrl& ctrl, CArSTree& tree);

// The tree's rows as the list shows them: rows of level 5 and deeper and the two alternative
// income-statement headings are left out; a row of level n >= 2 is indented by a no-break space
// and n - 1 groups of six blanks. Ticked are the documents the report holds, or, for a new
// report (automatic), the template's default documents whose condition holds for the closing.
std::vector<CStandardDocumentEntry> ListStandardDocuments(const CArSTree& tree, bool automatic);

// Whether the template heading is one of the closing's default documents.
bool IsDefaultStandardDocument(const CReportRub& templateHeading);

// The ticked entries the report lacks marked for creation: a row deeper than level 3 with all
// its parts, any other with its chapters above it.
void MarkTickedStandardDocuments(CArSTree& tree, const std::vector<CStandardDocumentEntry>& entries);

// Copies the marked documents into the data document (creating it when there is none) and
// fills the report's field values. fromInsertCommand tells the merge that the editor's insert
// command runs. Answers the heading added last, null when none was; it stays valid as long as
// the data document holds it.
CReportRub* CreateMarkedStandardDocuments(CReportCtrl& ctrl, bool fromInsertCommand);

// A new report without a dialog: the tree rebuilt, the default ticks marked and created.
// True when the tree offered rows; the data document then exists.
bool CreateDefaultStandardDocuments(CReportCtrl& ctrl, CArSTree& tree);

// A new closing's report made from the program's template with its default documents and
// written to the file (the closing's "ArDok.bin"); 1 when written.
int CreateReportWithDefaultDocuments(const char* dataPath);
