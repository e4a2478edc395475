/*
 * Answers questions about windows and controls and acts on them, largely through window messages.
 * Two pieces of state outlive a call: the poster installed by SetOpenDocumentWindow, whose posted
 * requests come back to OnOpenDocumentMessage, and the registered status pane host, through which
 * the pane functions work. Neither the main window nor the host is owned here.
 */
#include "ui/dialogs/WindowFunctions.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Resources.h"
#include "ui/dialogs/PApp.h"
#include "values/Int.h"

#include <algorithm>
#include "system/OpenFolder.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

bool IsWindowOfClass(HWND window, const char* className)
{
    if (!window || !IsWindow(window) || !className)
        return false;
    char name[32];
    GetClassName(window, name, sizeof name);
    return CompareNoCaseSv(name, className) == 0;
}

bool IsWindowOfClass(CWnd* window, const char* className)
{
    return window && IsWindowOfClass(window->m_hWnd, className);
}

bool IsDescendantOf(CWnd* ancestor, CWnd* window)
{
    if (!window || !ancestor)
        return false;
    // The Win32 GetParent gives the owner for an owned popup, so a dialog counts as a descendant
    // of the window that owns it.
    for (HWND h = GetParent(window->m_hWnd); h; h = GetParent(h))
        if (h == ancestor->m_hWnd)
            return true;
    return false;
}

void SetWindowTextId(CWnd* window, unsigned stringId)
{
    if (window)
        window->SetWindowText(LoadResString(stringId));
}

int GetFocusControlId()
{
    HWND focus = GetFocus();
    if (!focus)
        return 0;
    // When the focus lies on a child window of an HComb, the HComb's id is given in place of the
    // child's.
    HWND parent = GetParent(focus);
    char name[20];
    if (parent && GetClassName(parent, name, sizeof name) && CompareNoCaseSv(name, "HComb") == 0)
        return GetDlgCtrlID(parent);
    return GetDlgCtrlID(focus);
}

int SelectListItemByText(CWnd* dialog, int controlId, const char* text, bool listBox)
{
    if (!dialog || !text)
        return -1;
    int count = static_cast<int>(dialog->SendDlgItemMessage(controlId, listBox ? LB_GETCOUNT : CB_GETCOUNT));
    for (int i = 0; i < count; ++i)
    {
        // Each item is read at its own length, so no item can overrun the buffer.
        int length = static_cast<int>(dialog->SendDlgItemMessage(controlId, listBox ? LB_GETTEXTLEN : CB_GETLBTEXTLEN,
                                                                 static_cast<WPARAM>(i)));
        if (length < 0)
            continue;
        CString item;
        char* buffer = item.GetBuffer(length + 1);
        int got = static_cast<int>(dialog->SendDlgItemMessage(controlId, listBox ? LB_GETTEXT : CB_GETLBTEXT,
                                                              static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer)));
        item.ReleaseBuffer(got < 0 ? 0 : got);
        if (CompareNoCaseSv(item, text) == 0)
        {
            // Selecting by message sends the dialog no selection-change notification; a caller
            // that depends on one must act itself.
            dialog->SendDlgItemMessage(controlId, listBox ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(i));
            return i;
        }
    }
    return -1;
}

int SelectComboItemByText(CWnd* dialog, int controlId, const char* text)
{
    return SelectListItemByText(dialog, controlId, text, false);
}

int SelectListBoxItemByText(CWnd* dialog, int controlId, const char* text)
{
    return SelectListItemByText(dialog, controlId, text, true);
}

void SetOpenDocumentWindow(HWND mainWindow)
{
    if (!mainWindow) {
        SetOpenFolderPoster(nullptr);
        return;
    }
    // A queued pointer would outlive the text it points at.
    RegisterTextMessage(CPM_OPENDOCUMENT);
    // The window handle is captured by value because the poster is called after this function has
    // returned. The final false makes the fallback open directly rather than try to post again.
    SetOpenFolderPoster([mainWindow](const char* path, bool reportFailure) {
        const CString text(path ? path : "");
        if (!PostTextMessage(mainWindow, CPM_OPENDOCUMENT, text, reportFailure ? 1 : 0))
            OpenFolderWindow(text, reportFailure, false);
    });
}

LRESULT OnOpenDocumentMessage(WPARAM wParam, LPARAM lParam)
{
    const char* path = reinterpret_cast<const char*>(wParam);
    return OpenFolderWindow(path ? path : "", lParam != 0, false) ? 1 : 0;
}

// ---- Status panes, scrolling, pictures and help -----------------------------------------------

namespace {

// Returned by reference so that SetStatusPaneHost can replace the pointer. The host is not owned
// and must be unregistered with null before it is destroyed.
CStatusPaneHost*& PaneHost()
{
    static CStatusPaneHost* host = nullptr;
    return host;
}

// The wheel moves three lines a notch, the desktop's usual setting.
constexpr int kWheelLines = 3;

} // namespace

void SetStatusPaneHost(CStatusPaneHost* host)
{
    PaneHost() = host;
}

void SetStatusPaneText(const char* text, int pane)
{
    CStatusPaneHost* host = PaneHost();
    if (!host || !host->HasPane(pane))
        return;
    bool hasText = text && *text;
    // With no text the present width is handed back unchanged; a text measuring 40 gives 42.
    int width = host->GetPaneWidth(pane);
    if (hasText)
    {
        int measured = host->MeasureText(text);
        width = measured == 0 ? 0 : measured + 2;
    }
    host->SetPane(pane, width, false, hasText ? text : "");
}

void HideStatusPane(int pane)
{
    CStatusPaneHost* host = PaneHost();
    if (host && host->HasPane(pane))
        host->SetPane(pane, 0, true, nullptr);
}

int ScrollByWheel(CWnd* window, int wheelDelta, int lineHeight, int insetX, int insetY)
{
    if (!window || lineHeight == 0)
        return 0;
    CRect area;
    window->GetClientRect(&area);
    area.DeflateRect(insetX, insetY);
    int page = area.Height();
    // A notch towards the user has delta -120 and gives 3 lines down, 48 pixels at a line height
    // of 16. MulDiv rounds to the nearest whole number, so a delta of -30 still gives 1 line.
    long long steps = MulDiv(-wheelDelta, kWheelLines, 120);
    long long distance = std::min<long long>(static_cast<long long>(lineHeight) * steps, page);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    window->GetScrollInfo(SB_VERT, &info);
    long long pos = window->GetScrollPos(SB_VERT);
    // At position 30 a move of -48 is cut to -30. The lower bound takes the range to start at 0.
    distance = std::clamp<long long>(distance, -pos, static_cast<long long>(info.nMax) - pos);
    int d = static_cast<int>(distance);
    window->SetScrollPos(SB_VERT, static_cast<int>(pos) + d, TRUE);
    window->UpdateWindow();
    // The contents move against the scroll position. Only the area inside the insets is shifted
    // and clipped, so the margins stay still.
    window->ScrollWindow(0, -d, &area, &area);
    return d;
}

int GetBitmapWidth(const char* resourceName)
{
    HBITMAP bitmap = LoadBitmap(nullptr, resourceName);
    if (!bitmap)
        return 0;
    // The wrapper takes the bitmap over and releases it.
    CBitmap picture;
    picture.Attach(bitmap);
    return picture.GetBitmapDimension().cx;
}

int GetBitmapWidthId(UINT resourceId)
{
    // The id travels as a pointer value, so the name must not be read as text on the way.
    return GetBitmapWidth(MAKEINTRESOURCE(resourceId));
}

bool ShowHelpForContextText(const char*, const char* contextText)
{
    CInt value;
    if (!contextText || !value.SetFromText(contextText) || value.IsEmpty())
        return false;
    // The text "12" asks for context 131084. The result true says that help was called, not that a
    // topic was found.
    CallAppWinHelp(static_cast<DWORD>(value.GetValue()) + 0x20000u, HELP_CONTEXT);
    return true;
}

