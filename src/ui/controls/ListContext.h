#pragma once

// The process-wide values of the lists, their headers and title tips in one place, so that a
// reset starts every test clean: the open title tip and the window that had the focus when it
// was shown, the window-class registrations, and the opener of the column search popup.

#include "platform/gui/Wnd.h"
#include "ui/controls/ListSearchBase.h"

class CPTitleTip;

struct CListControlsContext
{
    CPTitleTip* openTitleTip = nullptr;
    HWND titleTipFocus = nullptr;
    bool titleTipClassRegistered = false;
    bool headerClassRegistered = false;
    ColumnSearchOpener columnSearchOpener = nullptr;
};

CListControlsContext& ListControlsContext();
void ResetListControlsContext();
