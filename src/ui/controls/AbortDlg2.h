#pragma once

// CAbortDlg2: the progress dialog with a bar. It shows the progress of a long loop on the GUI
// thread as a bar (and, when asked, a percentage) with a Cancel button, over the active window,
// which it disables while it is open. It is the sibling of the wait dialog CAbortDlg: both take
// the one place of the open progress dialog in turn, and the wait dialog's message pump stays
// idle while this one is the open one.

#include "platform/gui/Controls.h"
#include "ui/dialogs/PDialog2.h"

inline constexpr UINT kAbortDlg2Template = 256;
inline constexpr int kAbortDlg2TextId = 1487;
inline constexpr int kAbortDlg2BarId = 8044;
inline constexpr int kAbortDlg2PercentId = 9033;

class CAbortDlg2 : public CPDialog2
{
public:
    CAbortDlg2();
    ~CAbortDlg2() override;

    // Creates the dialog modeless over the active window and disables that window.
    bool Start();
    void SetRange(int minimum, int maximum, int step);
    // Shows position as a percentage of the range when it differs from the one shown.
    void UpdatePercentText(int position);
    // Hides the Cancel button for a step that may not be interrupted.
    void HideCancel();
    // Lets the program handle its waiting events; Escape counts as Cancel when allowed and the
    // Cancel button is enabled. Answers the cancelled flag.
    bool PumpMessages(bool escapeAllowed);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // 0: a third of the free height above the dialog.
    int placementDivisor = 0;
    // Asked (Ja/Nej) before a Cancel is taken; empty: cancel at once.
    CString cancelQuestion;
    bool cancelled = false;
    int position = 0;
    int rangeMin = 0;
    int rangeMax = 100;
    int step = 1;
    int lastPercent = -1;
    bool showPercent = false;
    CPDialog2* previous = nullptr;
    // The window disabled while the progress runs, by its handle: it may go before the progress
    // does (a search box that closes when it loses the keyboard).
    HWND disabledWindow = nullptr;
    UINT templateId = kAbortDlg2Template;
    int barId = kAbortDlg2BarId;
    CProgressCtrl bar;

protected:
    LRESULT OnDestroyDialog(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    bool m_pumping = false;
    bool m_escapeAllowed = false;
};
