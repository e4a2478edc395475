#pragma once

// The texts of a dialog's list box, row by row, as the user sees them.

#include "platform/gui/Dialog.h"
#include "platform/gui/Messages.h"

#include <vector>

inline std::vector<CString> ListBoxRows(CDialog& dialog, int id)
{
    std::vector<CString> rows;
    const HWND list = dialog.GetDlgItem(id)->GetSafeHwnd();
    const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        if (::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}
