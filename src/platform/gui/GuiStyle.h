#pragma once

#include "platform/gui/WinTypes.h"

// The compact look: a style sheet of our own for the GTK theme that sets the dialog font and
// takes away the minimum heights and paddings of buttons, edits, combo boxes, check boxes and
// radio buttons, so that controls keep the sizes their templates give them (a 50 x 14 unit
// button, a 12 unit edit, a 10 unit check box). Installed once for the screen; later calls do
// nothing. False when there is no display.
bool InstallCompactStyle();

// The style sheet text.
const char* GetCompactStyleSheet();

// Style classes of a window's widget, which the style sheet may draw differently ("flat" and
// "flat-hot" give edits, combo boxes and list boxes a one-pixel border).
void SetWidgetStyleClass(HWND window, const char* styleClass, bool on);
bool HasWidgetStyleClass(HWND window, const char* styleClass);
