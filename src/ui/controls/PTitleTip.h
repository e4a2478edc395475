#pragma once

// CPTitleTip: the small popup that shows the whole text of a cell, row or node whose text does
// not fit its place. It covers exactly the cut place, never takes the focus and hands every
// click and key back to the window underneath, so that the user goes on as if it were not
// there. At most one tip is open in the process.

#include "platform/gdi/DC.h"
#include "platform/gui/Wnd.h"

#include <cstdint>

inline constexpr const char* kTitleTipClassName = "OstrelTitleTip";

class CPTitleTip : public CWnd
{
public:
    CPTitleTip();
    ~CPTitleTip() override;

    // Remembers the owner and creates the hidden popup (WS_POPUP | WS_BORDER, tool window,
    // top-most, no parent).
    virtual BOOL CreateTip(CWnd* owner);
    virtual void RestoreFont(CDC* dc);
    virtual void SelectOwnerFont(CDC* dc);
    // Forgets itself as the open tip and hides.
    virtual void HideTip();
    // Forgets itself as the open tip.
    virtual void Forget();

    // Shows text over the cell (owner client coordinates) when it does not fit, or always with
    // force. indent > 0: the text's distance from the left edge; < 0: right-aligned at that
    // distance from the right edge. "\r\n" shows as one blank.
    void ShowTip(const CString& text, int indent, bool force, const RECT& cellRect);

    BOOL PreTranslateMessage(MSG* msg) override;

    CWnd* GetTipOwner() const { return m_owner; }
    const RECT& GetHoverRect() const { return m_hoverRect; }
    // The text shown last (with the line breaks replaced).
    const CString& GetShownText() const { return m_shownText; }

    void OnMouseMove(UINT flags, CPoint point);
    // The pointer left the tip, or its owner went out of reach: the tip goes.
    void OnMouseLeave();
    LRESULT OnCancelModeMessage(WPARAM, LPARAM);
    void OnPaint();

protected:
    CWnd* m_owner = nullptr;
    HWND m_watchedOwner = nullptr;  // the owner's window whose going out of reach hides the tip
    RECT m_hoverRect{0, 0, 0, 0};
    uint32_t m_lastClickTime = 0;
    CFont* m_previousFont = nullptr;
    CString m_shownText;
    int m_textX = 0;

    DECLARE_MESSAGE_MAP()
};

// Hides the open title tip, if any, and forgets it.
void HideOpenTitleTip();
CPTitleTip* GetOpenTitleTip();
// The window that had the focus when the open tip was shown.
HWND GetTitleTipFocusWindow();
