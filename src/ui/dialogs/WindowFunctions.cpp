#include "ui/dialogs/WindowFunctions.h"

#include "platform/gui/Controls.h"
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
