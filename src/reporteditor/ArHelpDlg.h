#pragma once

// The document help window: a small modeless window with the guidance text of the annual
// report's current document. There is at most one in the program. While none is open the
// editor's latest text is kept as the pending text, which the next window opened shows; closing
// the window destroys it and keeps that text.

#include "platform/gdi/GdiObject.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"

class CArCtrl;

inline constexpr UINT IDD_AR_HELP = 801;
inline constexpr int IDC_AR_HELP_TEXT = 9719;

// The light yellow the text stands on.
inline constexpr COLORREF kArHelpBackground = RGB(255, 255, 192);

// The read-only text field; it repaints itself completely after each vertical scroll and wheel
// turn, so that no half-scrolled line is left behind on the coloured background.
class CPARHelpEdit : public CPEdit
{
public:
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    LRESULT OnWheel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CARHelpDlg : public CPDialog2
{
public:
    CARHelpDlg();
    ~CARHelpDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    void SetText(const CString& text);
    CString GetText();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    CPARHelpEdit m_text;
    bool m_open = false;
    CBrush m_background;

    DECLARE_MESSAGE_MAP()
};

// Creates the window when none is open (showing the pending text); with focus set an open window
// gets the focus.
void ShowHelpWindow(bool focus);
// 1 when an open window shows the text, 0 when it is kept as the pending text.
int SetHelpText(const CString& text);
// Shows or hides the open window without taking the focus.
void ShowHelpWindowState(bool show);
void CloseHelpWindow();
// The open window, null when none.
CARHelpDlg* GetHelpWindow();
// The text the next window will show.
const CString& GetPendingHelpText();

// The document's and the alternative's help texts as one: a blank line between them when both
// are there.
CString JoinHelpTexts(const CString& documentText, const CString& alternativeText);
// The help text of the editor's current document followed by that of the shown alternative.
CString ComposeDocumentHelpText(const CArCtrl& ctrl);
