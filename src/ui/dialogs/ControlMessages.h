#pragma once

// The private window messages of the dialog and control framework, by number. A control asks
// its dialog before a change, reports the change and the end of an editing pass, and answers
// the dialog's questions for its colour class, validity and Enter target; (code, id) below
// means wParam = (code << 16) | id, the layout of WM_COMMAND, with the control's window in
// lParam.

#include "platform/gui/WinTypes.h"

inline constexpr UINT CPM_GRIDDBLCLK = 0x914;        // a grid body cell was double-clicked (posted)
inline constexpr UINT CPM_COLUMNSCHANGED = 0x917;    // a grid's columns were laid out again (posted)
inline constexpr UINT CPM_COMMAND = 0x91E;           // dialog to control: its own WM_COMMAND first
inline constexpr UINT CPM_QUERYCHANGE = 0x91F;       // control to parent: may the user change it?
inline constexpr UINT CPM_CHANGED = 0x920;           // control to parent: the user changed the value
inline constexpr UINT CPM_GETCOLOR = 0x921;          // dialog to control: colour class or colours
inline constexpr UINT CPM_ISVALID = 0x922;           // dialog to control: 2 valid, 3 invalid
inline constexpr UINT CPM_GOTFOCUS = 0x923;          // control to parent
inline constexpr UINT CPM_LOSTFOCUS = 0x924;         // control to parent
inline constexpr UINT CPM_REJECTEDKEY = 0x925;       // control to parent: a typed character was refused
inline constexpr UINT CPM_STEP = 0x926;              // step a control's value
inline constexpr UINT CPM_REFUSED = 0x927;           // control to parent: a change was refused
inline constexpr UINT CPM_EDITDONE = 0x929;          // control to parent: an editing pass is over
inline constexpr UINT CPM_GETENTERTARGET = 0x92B;    // dialog to edit: the control Enter moves to
inline constexpr UINT CPM_ISLOCKED = 0x92E;          // to a control: 1 when it may not be changed now
inline constexpr UINT CPM_EDITQUERY2F = 0x92F;       // answered 0 by the edit
inline constexpr UINT CPM_BUILDMENU = 0x935;         // sent up the parents while a context menu is built
inline constexpr UINT CPM_GETMARKS = 0x936;          // control to parent: validation marks to draw
inline constexpr UINT CPM_RESTORELISTLAYOUT = 0x937; // restore a list's column layout
inline constexpr UINT CPM_GETTOOLTIP = 0x938;        // to a control: write its tip into the buffer
inline constexpr UINT CPM_GETCTRLTOOLTIP = 0x939;    // control to its owner: the tip for a control id
inline constexpr UINT CPM_LINKCLICKED = 0x93A;       // link button to its dialog (posted)
inline constexpr UINT CPM_APPLYANCHORS = 0x93F;      // a dialog applies its anchored layout
inline constexpr UINT CPM_SETCURRENTCELL = 0x940;    // set a grid's current cell
inline constexpr UINT CPM_GETBKCOLOR = 0x942;        // control to dialog: background colour
inline constexpr UINT CPM_GETTEXTCOLOR = 0x943;      // control to dialog: text colour
inline constexpr UINT CPM_HOVERLEFT = 0x967;         // a control stops being hot
inline constexpr UINT CPM_URNCOMMAND = 0x968;        // posted by a dialog to itself after a link command
inline constexpr UINT CPM_OPENDOCUMENT = 0x96C;      // open a file or address (its text travels in the event)

// Answers of CPM_ISVALID.
inline constexpr LRESULT CPM_VALID = 2;
inline constexpr LRESULT CPM_INVALID = 3;
// The buffer size of CPM_GETTOOLTIP and CPM_GETCTRLTOOLTIP.
inline constexpr int kToolTipBufferSize = 1001;
