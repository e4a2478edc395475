#pragma once

// Plain text on the clipboard for the paste handlers of the edit controls, with the clipboard
// opened and closed as it should be, and the answer to a tooltip's request for its text.

#include "platform/gui/Clipboard.h"
#include "platform/gui/ToolTipNotify.h"
#include "platform/gui/Wnd.h"

class CClipboardText
{
public:
    CClipboardText() = default;
    explicit CClipboardText(CWnd* owner) : m_owner(owner) {}
    ~CClipboardText();
    CClipboardText(const CClipboardText&) = delete;
    CClipboardText& operator=(const CClipboardText&) = delete;

    CWnd* m_owner = nullptr;      // the application's main window when none is set
    bool m_open = false;          // the clipboard is open through this object
    bool m_emptyOnClose = false;  // the destructor empties the clipboard

    bool Open();
    bool Close();
    bool Empty();
    // Empties the clipboard and puts the text with its terminating zero on it as CF_TEXT.
    bool SetText(const CString& text);
    // CF_TEXT, or empty when there is none.
    CString GetText();
    // size bytes of the format's data (the text with its zero for CF_TEXT) into the buffer.
    bool GetData(UINT format, void* buffer, int size);
    // The clipboard text, the separator (when both are not empty) and the text.
    bool AppendText(const CString& text, const CString& separator, bool emptyFirst);
};

// The same services under the names the dialog code uses.
using CClipboardSession = CClipboardText;
// Empties the clipboard and puts count - 1 bytes (count includes the terminating zero) on it.
bool CopyTextToClipboard(CClipboardSession& session, const char* bytes, int count);

// Answers a tooltip's TTN_NEEDTEXTA or TTN_NEEDTEXTW. With an empty text the control the
// notification names is asked with CPM_GETTOOLTIP into a buffer of 1001 characters. Texts
// shorter than 80 characters go into the record's buffer, longer ones into a shared buffer the
// record points at (valid until the next request). The result becomes 0; true.
bool FillTooltipText(CWnd* window, NMHDR* notification, LRESULT* result, const CString& text);
// FillTooltipText for the control under the mouse of a dialog, with no text of its own.
bool HandleToolTipNeedText(CWnd* dialog, NMHDR* notification, LRESULT* result);
