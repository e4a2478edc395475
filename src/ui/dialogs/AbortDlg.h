#pragma once

// CAbortDlg: the wait dialog of a long task that runs on the GUI thread. It shows a status text
// and a Cancel button over the active window, which it disables while it lives. The task writes
// its progress with SetStatusText and calls PumpAbortMessages between its steps; that lets the
// program handle its waiting events and tells the task whether the user has cancelled. Wait
// dialogs nest: the one initialised last is the current one. In automation mode nothing is shown.

#include "ui/dialogs/PDialog2.h"

inline constexpr UINT kAbortDialogTemplate = 107;
inline constexpr int kAbortStatusId = 1487;

class CAbortDlg : public CPDialog2
{
public:
    CAbortDlg();
    ~CAbortDlg() override;

    // Creates the dialog from the template over the active window and disables that window.
    void Start(UINT templateId = kAbortDialogTemplate);
    // Pumps the waiting events, then shows the text in the control, growing the control and the
    // dialog downwards when the text needs more lines. Answers what PumpAbortMessages answered
    // when the control is missing, else whether the text was set.
    int SetStatusText(int controlId, const CString& text);
    // Hides the Cancel button for a step that must not be interrupted; the dialog becomes
    // shorter by the button's height.
    void HideCancel();
    // Enables the window disabled at the start again and destroys the dialog.
    int Finish();
    BOOL DestroyWindow() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    int cancelled = 0;
    int confirmTextId = 0;
    HWND window = nullptr;
    int positionDivisor = 0;
    // The window disabled while the progress runs, by its handle: it may go first.
    HWND disabledWindow = nullptr;
    CPDialog2* previous = nullptr;

protected:
    LRESULT OnDestroyDialog(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

// The progress dialog open now, a wait dialog or the bar-showing one (null when none).
CPDialog2* GetCurrentProgressDlg();
void SetCurrentProgressDlg(CPDialog2* dialog);
// The current progress dialog when it is a wait dialog (null otherwise).
CAbortDlg* GetCurrentAbortDlg();
// Handles the events waiting in the program, without waiting for new ones, until none is left or
// the current wait dialog was cancelled. 1 to go on, 0 when cancelled; 1 without a wait dialog.
int PumpAbortMessages();
// Centres the dialog horizontally over the main window's visible client area and puts it
// (free height / divisor) down; divisor -1 puts it just below the screen. Nothing happens
// without main window, with divisor 0, or when the client area is smaller than the dialog.
void PositionDialogOverMainWindow(CWnd* dialog, int divisor);
// Forgets the current wait dialog; for tests.
void ResetAbortDlgContext();
