#pragma once

// The program-wide values of the page views and dialog bases, in one record with a reset so
// that every test starts clean.

#include "platform/gui/Wnd.h"

class CView;
class CDialog;

struct CAppRuntime
{
    CView* currentDialogView = nullptr;    // the page view the user works in
    CView* lastViewTold = nullptr;         // the last view told that it became current
    CDialog* lastActivatedPage = nullptr;  // the page dialog of the last activation
    bool suppressLeaveQuestions = false;
    // Re-entry guards.
    bool inActivateView = false;
    bool inReactivation = false;
    bool inCanLeavePage = false;
    bool inForwardedCommand = false;
    bool inForwardedMessage = false;
    bool viewBroughtForward = false;       // set while OpenPageView brings a view forward
    bool commandConsumed = false;          // set by a control that used a command itself
    HWND activeDialogWindow = nullptr;     // the dialog the application's message filter addresses
    int pageViewOpening = -1;              // the view index OpenPageView is opening, -1 when idle
};

CAppRuntime& GetAppRuntime();
void ResetAppRuntime();

// Sets a flag for its lifetime and gives back the value it had.
class CFlagSaver
{
public:
    CFlagSaver(bool& flag, bool value) : m_flag(flag), m_saved(flag) { m_flag = value; }
    ~CFlagSaver() { m_flag = m_saved; }
    CFlagSaver(const CFlagSaver&) = delete;
    CFlagSaver& operator=(const CFlagSaver&) = delete;
    bool Saved() const { return m_saved; }

private:
    bool& m_flag;
    bool m_saved;
};

// The suppress-leave-questions flag set for the lifetime of the object.
class CSuppressLeaveQuestions : public CFlagSaver
{
public:
    CSuppressLeaveQuestions() : CFlagSaver(GetAppRuntime().suppressLeaveQuestions, true) {}
};
