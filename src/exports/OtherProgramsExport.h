#pragma once

// The export to the tax, group and analysis products: the tax transfer file and the group file
// set are written into the export work folder as inputs of the XML export document, which then
// goes to the chosen place; the inputs are deleted again.

#include "platform/text/String.h"

// The group file set: copies of the two statement templates, the income statement by function
// and "Ard2Lmr.xse" naming them with their flags. A side file that fails gets its warning (none
// in silent mode) and flag 0.
void WriteGroupTransferFilesTo(const CString& folder);
// Deletes the tax transfer files ("Bokslut inför Tax <year>.*") and the group files from the
// export work folder; errors are ignored.
void DeleteGroupWorkFiles();
// The export proper (path empty: the XML export's own place). True when the XML file was
// written; then the closing carries the export's stamp. The work files go also when the tax
// transfer file fails.
bool ExportToOtherPrograms(const CString& path);
// The menu command's run: other windows closed, the closing saved when changed, the question
// about unbalanced closing transactions, "Exporten är klar" afterwards (not in silent mode).
bool OnExportToOtherPrograms(const CString& path);
