#pragma once

// The clipboard for text in the program's form: CF_TEXT is cp1252 with CR LF line ends; it
// crosses to the desktop clipboard as UTF-8 with LF.

#include "platform/gui/Wnd.h"

inline constexpr UINT CF_TEXT = 1;

// The open/close pair is kept for the code written against it; each call below works alone.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// CF_TEXT only; false for another format or when the clipboard cannot be reached.
BOOL SetClipboardData(UINT format, const CString& text);
BOOL GetClipboardData(UINT format, CString& text);
