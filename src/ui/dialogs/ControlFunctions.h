#pragma once

// Functions on dialog controls that the dialog base and the controls share.

#include "platform/gui/Wnd.h"

// The window exists, is of class "Button" and is a push, default push or owner-drawn button.
bool IsPushButton(CWnd* window);
// The first id from 20001 up to 65534 that no child of the dialog has; -1 when all are taken.
int FindFreeControlId(CWnd* dialog);
// The nearest parent of the window (not the window itself) whose object is a T; out is cleared
// first and set to it.
template <class T>
bool FindAncestorOfClass(CWnd* window, T** out)
{
    if (out)
        *out = nullptr;
    for (CWnd* p = window ? window->GetParent() : nullptr; p; p = p->GetParent())
        if (T* found = dynamic_cast<T*>(p))
        {
            if (out)
                *out = found;
            return true;
        }
    return false;
}
// Destroys the control and creates a window of the same class, text, extended style,
// rectangle, id and font with the old style plus ES_MULTILINE | ES_AUTOVSCROLL, at the same
// place among its siblings, registered for the flat look. Answers the new window, the control
// itself when it has no parent, null when the new window cannot be made.
CWnd* RecreateEditMultiline(CWnd* control);
