#pragma once

// Carrying the balance-sheet and income-statement templates between closings: the export
// writes one or both into a combined template file, the import reads one or both of such a
// file (or the program's standard combined template) into the open closing.

class CBrRrTreeNodePtrList;
class CStatementTemplatePage;
class CWnd;

// The export of the open closing's templates, over the window; true when a file was written.
bool ExportTemplatesToFile(CWnd* window);
// The import on the template editor page; true when templates were imported.
bool ImportTemplatesFromFile(CStatementTemplatePage& page);

// The combined files of the program's template folder: the standard one, for K2 closings the
// second.
inline constexpr const char* kStandardCombinedTemplate = "br_rr_ori.mal";
inline constexpr const char* kStandardCombinedTemplateK2 = "k2br_rr_ori.mal";

// The rounding registry's entries of one statement from its rows' rounding flags, the last
// flagged row of each kind winning; an entry that no row's flag names becomes -1.
void SetRoundingRowsFromFlags(const CBrRrTreeNodePtrList& list, bool balanceSheet);
