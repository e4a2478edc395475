#pragma once

// CTextWnd: a scrolling child window that shows a long text written in the "@" print markup,
// word-wrapped to its width and drawn through the multi-line drawing context. It scrolls by
// whole lines with its vertical bar and with the keys Page Up, Page Down, Home, End, Up and
// Down; the text dialogs and log views create it in place of a placeholder control.

#include "platform/gui/Wnd.h"

inline constexpr int IDC_TEXT_WINDOW = 9002;

// Font style flags of the text window.
inline constexpr int kTextWndBold = 1;
inline constexpr int kTextWndItalic = 2;
inline constexpr int kTextWndUnderline = 4;

// The scroll code of the text window's keys (Page Up, Page Down, End, Home, Up, Down), or
// kNoTextScrollKey for any other key.
inline constexpr UINT kNoTextScrollKey = 0xFFFF;
UINT TextScrollCodeOfKey(WPARAM key);

class CTextWnd : public CWnd
{
public:
    CTextWnd() = default;

    // Creates the window in the dialog at the place of its placeholder 9002 (which goes), or at
    // the dialog's top left corner without one.
    BOOL CreateInPlace(CWnd* dialog);
    // Shows the text (not copied: it must live as long as the window shows it).
    void SetText(const char* text);
    // Measures the text and sets the scroll range; the position goes back to the top.
    void RecalcTextLayout();
    // The face (at most 31 characters; empty: "Arial"), size in points (0: 8) and style flags.
    void SetTextFont(const char* face, int size, int style);

    // ---- Fields, in declaration order --------------------------------------------------------
    const char* m_pText = nullptr;
    COLORREF m_crBackground = RGB(255, 255, 255);
    int m_nLeftMargin = 2;
    int m_nTopMargin = 2;
    int m_nScrollOffset = 0;
    int m_nVisibleHeight = 0;
    int m_nLineHeight = -1;
    int m_bAlwaysScroll = 0;
    char m_szFaceName[32] = "";
    int m_nFontSize = 0;
    int m_nFontStyle = 0;

    LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return 1; }
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM, LPARAM) { return 1; }

private:
    bool HasText() const { return m_pText && *m_pText; }
    // Face, height and style of the text on a drawing context of the window.
    void ApplyFont(class CMLDC& dc) const;

    DECLARE_MESSAGE_MAP()
};
