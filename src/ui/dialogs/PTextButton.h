#pragma once

// CPTextButton: the clickable part of a link in a marked-up text. CPText creates one over each
// link run; the button draws the run's text itself in the run's font and colour, turns hot
// under the mouse, shows the hand cursor, is reached with Tab, activated with Enter or Space,
// and performs the run's action: a command posted to the dialog ('B'), a help topic ('H') or
// an address ('L'). Its window class "PTextButton" is a copy of "Button" (owner-drawn here).
//
// CPStaticDots: a static (item 2905) that shortens its text with " ..." to fit its width.

#include "platform/gui/Controls.h"
#include "print/PDrawText.h"
#include "ui/dialogs/PCtrl.h"

class CPText;
class CPArea;

inline constexpr const char* kTextButtonClass = "PTextButton";
// Registers the class once per process; true when it exists.
bool RegisterTextButtonClass();

// The hot colour of a link colour (the link-colour table), or the complement for a colour
// that is in no row.
COLORREF LinkHotColour(COLORREF normal, bool* found);

class CPTextButton : public CButton, public CPCtrl
{
public:
    CPTextButton() = default;
    ~CPTextButton() override;

    BOOL Create(CWnd* dialog, int textId, const CTextAction& action, const RECT& rect);
    void AlignWithBorder();
    void SetText(const CString& text);
    void Activate();
    // The colour the run is drawn in now.
    COLORREF GetLinkColour();

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void PostNcDestroy() override;

    LRESULT OnCtrlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return 1; }
    LRESULT OnSetCursorMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM, LPARAM) { return 4; }
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolTip(WPARAM wParam, LPARAM lParam);

    bool deleteSelf = false;
    CPText* ownerText = nullptr;
    int textId = 0;
    CString caption;
    bool paleBackground = false;
    CWnd* dialog = nullptr;
    CWnd* textControl = nullptr;
    CWnd* self = nullptr;
    CTextAction action;

private:
    CPArea* OwnerArea() const;

    DECLARE_MESSAGE_MAP()
};

class CPStaticDots : public CStatic
{
public:
    BOOL Attach(CWnd* dialog);
    using CWnd::Attach;
    void SetText(const CString& text);
    void OnSize(UINT type, int cx, int cy);

    CWnd* dialog = nullptr;
    int id = 2905;
    CString fullText;

    DECLARE_MESSAGE_MAP()
};
