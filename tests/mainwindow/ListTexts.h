#pragma once

// The rows of a dialog's list box as the user reads them.

#include "platform/gui/Controls.h"

#include <string>
#include <vector>

inline std::vector<std::string> ListTexts(CWnd& dialog, int id)
{
    std::vector<std::string> texts;
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i)
    {
        CString text;
        list->GetText(i, text);
        texts.emplace_back(text.GetString());
    }
    return texts;
}
