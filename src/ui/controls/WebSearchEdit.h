#pragma once

// CWebSearchEdit: the help search field of the main window's tool bar. An edit box with a
// search button beside it; while it is empty and unfocused it shows a cue text in grey italic,
// and it starts the application's help search for the typed text when the button is pressed or
// Enter is typed.

#include "platform/gui/Controls.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/Resources.h"

inline constexpr int kSearchBoxId = 1503;
inline constexpr int kSearchBoxIcon = 935;
inline constexpr COLORREF kSearchCueColour = RGB(192, 192, 192);

// The application's help search (filled by the application framework); until then the texts
// searched are recorded (for tests).
using HelpSearchHook = void (*)(const CString& text);
HelpSearchHook SetHelpSearchHook(HelpSearchHook hook);
// The last text the recording search was given, and how many searches it saw.
const CString& GetRecordedHelpSearch();
int GetRecordedHelpSearchCount();
void ResetRecordedHelpSearches();

class CWebSearchEdit;

// The search button: draws the magnifier and runs the search when clicked.
class CSearchBoxButton : public CWnd
{
public:
    CWebSearchEdit* m_edit = nullptr;
    LRESULT OnPaintMessage(WPARAM, LPARAM);
    LRESULT OnLButtonUpMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// "MS Sans Serif", 8 points at the screen's resolution, normal weight, upright or italic.
CFont* MakeSearchBoxFont(bool italic);

class CWebSearchEdit : public CEdit
{
public:
    CWebSearchEdit() = default;
    ~CWebSearchEdit() override;

    bool CreateSearchBox(const RECT& rect, CWnd* parent, const char* cueText);
    virtual void OnBrowse();
    BOOL PreTranslateMessage(MSG* msg) override;

    HBRUSH CtlColor(CDC* dc, UINT kind);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    bool ShowsCue() const;

    int m_flag = 1;
    CFont* m_normalFont = nullptr;
    CFont* m_italicFont = nullptr;
    HICON m_icon = nullptr;
    CString m_cueText;
    CSearchBoxButton m_button;

    DECLARE_MESSAGE_MAP()
};
