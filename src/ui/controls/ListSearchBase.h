#pragma once

// CListSearchBase: what a searchable list or grid offers the column search popup. The popup
// saves the control's position when it opens, asks it to find a row for every change of the
// typed text and, when the user cancels, has it go back to where it was.

#include "platform/gui/Wnd.h"

class CListSearchBase
{
public:
    virtual ~CListSearchBase() = default;
    // Slot 0: called when the search popup opens.
    virtual void SaveSearchPosition() = 0;
    // Slot 1: called when the popup is cancelled; the control returns to the saved position.
    virtual void RestoreSearchPosition() = 0;
    // Slot 2: moves the control to the first row whose column col begins with text; called
    // for every change of the typed text while it is not empty.
    virtual void SearchColumn(int col, const char* text) = 0;
};

// The popup lives in a library above the lists; it makes itself known here, so that a list
// header can open it. The opener answers whether the popup opened.
using ColumnSearchOpener = bool (*)(CWnd* parent, CListSearchBase* searcher, int column, POINT anchor,
                                    const CString& heading, UINT firstChar);
void SetColumnSearchOpener(ColumnSearchOpener opener);
ColumnSearchOpener GetColumnSearchOpener();
