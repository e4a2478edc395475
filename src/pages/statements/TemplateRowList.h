#pragma once

// The rows of a statement template as a check-list box lists them: the headings and the named
// sum rows, each carrying its row id. The row-linking dialog of the template editor and the
// dialog that ties a note to statement rows list them the same way.

#include "platform/gui/CheckListBox.h"
#include "statements/BrRrMall.h"

// Appends, in template order, every heading (kinds 0 and 1) and every sum row with a name that
// the tree list shows with the show-all-rows setting at showAll (the setting is restored). The
// text is the name with its line breaks joined, the item data the row id. Without
// allowTopHeadings the top-level headings are listed disabled. Returns the number appended.
int AddTemplateRowsToList(CCheckListBox& list, const CBrRrTreeNodePtrList& rows, bool showAll, bool allowTopHeadings);
