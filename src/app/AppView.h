#pragma once

// The base of every view of the program's work area: a scrolling view with the hooks that the
// page views and the schedule view fill in, and the reflection of control commands to the
// control first.

#include "platform/gui/View.h"

class CPList;

class CAppView : public CScrollView
{
    DECLARE_DYNAMIC(CAppView)
public:
    // Hooks for derived views, in the order the views know them; the base does what is shown.
    virtual int GetViewValue() { return 0; }
    virtual int GetViewValue2() { return 0; }
    virtual void ForwardToPage(int a, int b) { (void)a; (void)b; }
    virtual int GetViewValueFor(int a) { (void)a; return 0; }
    virtual void FillSearchList(int a, CPList* list, const char* text, int b)
    {
        (void)a; (void)list; (void)text; (void)b;
    }
    // The tab-separated column titles of the search list.
    virtual CString GetSearchListColumns(int a) { (void)a; return CString(); }
    virtual int GetViewValueFor2(int a) { (void)a; return 0; }
    // The text with every tab replaced by " - ".
    virtual CString FormatTipText(const char* text);
    virtual void OnViewNotify(int a) { (void)a; }
    virtual int GetViewValueFor3(int a) { (void)a; return 0; }
    // The view's name, which is also its document's title; the dialog views give it.
    virtual CString GetViewTitle() { return CString(); }
    // The view's creation (WM_CREATE); 1 lets it go on.
    virtual int OnCreateView(void* createStruct);

    // Commands of controls: an edit that has the focus validates first (the focus passes to
    // the button and back), then the control sees its command (0x91E) before the framework.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    LRESULT OnCreateMessage(WPARAM, LPARAM);
    LRESULT OnAfterInitialUpdate(WPARAM, LPARAM) { return 0; }
    LRESULT OnMayCloseView(WPARAM, LPARAM) { return 1; }
    void OnDraw(CDC*) override {}

protected:
    // The reflection of a control's command to the control; true when the command is done.
    BOOL ReflectCommand(WPARAM wParam, LPARAM lParam, BOOL* handled);

    DECLARE_MESSAGE_MAP()
};
