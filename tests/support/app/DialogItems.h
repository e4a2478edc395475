#pragma once

// What a window test reads of a shown dialog's controls: an item's text (a static text of our
// own, else the window text) and its place in the dialog's client coordinates.

#include "platform/gui/Dialog.h"
#include "ui/dialogs/PText.h"

inline CString ItemText(CDialog& d, int id)
{
    if (CPText* text = CPText::FromItem(&d, id))
        return text->GetText();
    CString text;
    d.GetDlgItemText(id, text);
    return text;
}

inline CRect ItemRect(CDialog& d, int id)
{
    CRect r;
    if (CWnd* item = d.GetDlgItem(id)) {
        item->GetWindowRect(&r);
        d.ScreenToClient(&r);
    }
    return r;
}

// Whether two rectangles share any point (touching edges do not count).
inline bool Overlap(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
