#pragma once

// Observers of window life: the layer tells them of every dialog just before its WM_INITDIALOG
// is sent, of every child window created later inside a dialog (after its WM_CREATE), and of
// every window at its WM_NCDESTROY, and of focus and enable changes after the window saw them. An observer may also answer a colour push for a dialog's
// control before the dialog is asked (CtlColor.h). This is how code that follows all dialogs
// of the program (the flat look) attaches itself without changing the dialogs.

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/Wnd.h"

class CWindowObserver
{
public:
    virtual ~CWindowObserver() = default;
    virtual void OnDialogInit(HWND dialog) { (void)dialog; }
    virtual void OnChildCreated(HWND dialog, HWND child) { (void)dialog; (void)child; }
    virtual void OnWindowDestroyed(HWND window) { (void)window; }
    // After the window handled WM_SETFOCUS, WM_KILLFOCUS or WM_ENABLE (told, not intercepted).
    virtual void OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        (void)window; (void)message; (void)wParam; (void)lParam;
    }
    // True with *brush set when the observer answers the colours itself.
    virtual bool OnCtlColor(HWND parent, UINT message, HDC dc, HWND control, LRESULT* brush)
    {
        (void)parent; (void)message; (void)dc; (void)control; (void)brush;
        return false;
    }
};

// Observers are not owned; each is called in the order added.
void AddWindowObserver(CWindowObserver* observer);
void RemoveWindowObserver(CWindowObserver* observer);

// The layer's calls.
void NotifyDialogInit(HWND dialog);
void NotifyChildCreated(HWND child);
void NotifyWindowDestroyed(HWND window);
void NotifyWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool AskObserversCtlColor(HWND parent, UINT message, HDC dc, HWND control, LRESULT* brush);
