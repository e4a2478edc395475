/*
 * Puts text on the clipboard, reads it back, and answers the requests of tooltip controls for
 * their text. The clipboard methods share m_open, which pairs opening with closing; SetText and
 * GetText run a whole session themselves, and AppendText joins the two. For a tooltip, the given
 * text or else the control's own answer is cut to size and placed in the notification record, or
 * in a shared buffer when it is too long for that.
 */
#include "print/ClipboardText.h"

#include "platform/gui/SystemInfo.h"
#include "platform/text/CodePage.h"

#include <cstring>

namespace {

constexpr UINT kGetToolTip = 0x938;  // the control writes its tip into the buffer
constexpr int kToolTipBuffer = 1001;

// The buffers of texts too long for the record, shared by all windows.
char g_longTextA[kToolTipBuffer];
WCHAR16 g_longTextW[kToolTipBuffer];

// capacity counts the final zero, so at most capacity - 1 characters are written. The cast to
// unsigned matters from 0x80 up: € is byte 0x80 and becomes 0x20AC.
void ToWide(const CString& text, WCHAR16* out, int capacity)
{
    int n = 0;
    for (int i = 0; i < text.GetLength() && n < capacity - 1; ++i)
    {
        char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(text[i]));
        out[n++] = c > 0xFFFF ? u'?' : static_cast<WCHAR16>(c);
    }
    out[n] = 0;
}

} // namespace

CClipboardText::~CClipboardText()
{
    // Empty opens and closes a session of its own if none is open, and Close then has nothing to
    // do.
    if (m_emptyOnClose)
        Empty();
    Close();
}

bool CClipboardText::Open()
{
    // A session still open is ended first, so calling Open twice needs no second Close.
    if (m_open)
        Close();
    if (!m_owner)
        m_owner = AfxGetMainWnd();
    m_open = OpenClipboard(m_owner ? m_owner->GetSafeHwnd() : nullptr) != FALSE;
    return m_open;
}

bool CClipboardText::Close()
{
    if (!m_open)
        return true;
    // Cleared before the call, so the object counts as closed even when CloseClipboard fails.
    m_open = false;
    return CloseClipboard() != FALSE;
}

bool CClipboardText::Empty()
{
    // Remembers the state so that a session opened by the caller stays open afterwards.
    bool wasOpen = m_open;
    if (!wasOpen && !Open())
        return false;
    bool ok = EmptyClipboard() != FALSE;
    if (!wasOpen)
        Close();
    return ok;
}

bool CClipboardText::SetText(const CString& text)
{
    if (!Open())
        return false;
    bool ok = EmptyClipboard() != FALSE && SetClipboardData(CF_TEXT, text) != FALSE;
    Close();
    return ok;
}

// Uses an open session or starts one, and leaves it closed either way; a caller with more to do
// must open again.
CString CClipboardText::GetText()
{
    CString text;
    bool wasOpen = m_open;
    if (wasOpen || Open())
    {
        if (!GetClipboardData(CF_TEXT, text))
            text.Empty();
        Close();
    }
    return text;
}

// Does not open the clipboard, so the caller calls Open first.
bool CClipboardText::GetData(UINT format, void* buffer, int size)
{
    if (!buffer || size < 0 || format != CF_TEXT)
        return false;
    CString text;
    if (!GetClipboardData(format, text))
        return false;
    // Counts the final zero. "hello" needs 6 bytes; with a size of 3 the buffer gets "hel" and no
    // zero.
    int n = text.GetLength() + 1;
    if (size < n)
        n = size;
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
    return true;
}

bool CClipboardText::AppendText(const CString& text, const CString& separator, bool emptyFirst)
{
    if (emptyFirst)
        return SetText(text);
    // GetText answers an empty text when reading fails, and the new text then stands alone without
    // a separator.
    CString all = GetText();
    if (!all.IsEmpty() && !separator.IsEmpty())
        all += separator;
    all += text;
    return SetText(all);
}

bool CopyTextToClipboard(CClipboardSession& session, const char* bytes, int count)
{
    if (!bytes || count <= 0)
        return false;
    int n = 0;
    // count includes a place for the final zero, so the last byte is not copied: "abcd" with count
    // 5 gives four characters, with count 4 it gives "abc".
    while (n < count - 1 && bytes[n])
        ++n;
    return session.SetText(CString(bytes, n));
}

bool FillTooltipText(CWnd* window, NMHDR* notification, LRESULT* result, const CString& given)
{
    if (!notification)
        return false;
    bool wide = notification->code == TTN_NEEDTEXTW;
    // Two views of the same record; the notification code decides which one is valid to use.
    auto* a = reinterpret_cast<NMTTDISPINFOA*>(notification);
    auto* w = reinterpret_cast<NMTTDISPINFOW*>(notification);
    UINT flags = wide ? w->uFlags : a->uFlags;
    HWND control = nullptr;
    // With this flag idFrom is the window handle itself, otherwise the control's id within window.
    if (flags & TTF_IDISHWND)
        control = reinterpret_cast<HWND>(notification->idFrom);
    else if (window)
        control = GetDlgItem(window->GetSafeHwnd(), static_cast<int>(notification->idFrom));
    CString text = given;
    if (text.IsEmpty() && control && IsWindow(control))
    {
        // Zero-filled, so a control that does not answer the message leaves an empty tip.
        char buffer[kToolTipBuffer] = {};
        ::SendMessage(control, kGetToolTip, 0, reinterpret_cast<LPARAM>(buffer));
        buffer[kToolTipBuffer - 1] = 0;
        text = buffer;
    }
    if (text.GetLength() >= kToolTipBuffer)
        text = text.Left(kToolTipBuffer - 1);
    // Strictly less, to leave a place for the final zero in the record.
    if (text.GetLength() < kToolTipRecordChars)
    {
        if (wide)
        {
            ToWide(text, w->szText, kToolTipRecordChars);
            w->lpszText = w->szText;
        }
        else
        {
            std::memcpy(a->szText, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
            a->lpszText = a->szText;
        }
    }
    else if (wide)
    {
        ToWide(text, g_longTextW, kToolTipBuffer);
        // The record keeps a pointer into the shared buffer, so this tip holds until the next long
        // wide text overwrites it.
        w->lpszText = g_longTextW;
    }
    else
    {
        std::memcpy(g_longTextA, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
        a->lpszText = g_longTextA;
    }
    if (result)
        *result = 0;
    // A null window to insert after means the top, and the flags exclude moving, sizing and
    // activating, so the call raises the tip above other windows.
    if (notification->hwndFrom && IsWindow(notification->hwndFrom))
        if (CWnd* tip = CWnd::FromHandle(notification->hwndFrom))
            tip->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

// The empty text makes FillTooltipText ask the control for its tip.
bool HandleToolTipNeedText(CWnd* dialog, NMHDR* notification, LRESULT* result)
{
    return FillTooltipText(dialog, notification, result, CString());
}
