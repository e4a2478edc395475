#pragma once

// CPDrawText lays out a text in the dialog markup inside a rectangle of a device context and
// draws it, or only measures it. Plain runs are drawn directly; link runs are not drawn but
// returned as CTextAction records with each link piece's rectangle and style, from which the
// caller creates clickable link controls. One object serves one call; callers build one on the
// stack per layout.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"
#include "print/TextMarkup.h"

#include <memory>
#include <vector>

class CDC;
class CFont;
class CWnd;

// One recorded link piece.
class CTextAction
{
public:
    CRect m_rect;  // hit rectangle in the layout's device units
    char m_kind = 'B';
    CString m_name;
    CString m_target;
    LOGFONT m_font;
    COLORREF m_colour = 0;
    // The piece's shown characters as written (mnemonic ampersands kept), followed by the
    // link's tooltip (from its first line break on) when it has one.
    CString m_text;
    BYTE m_hoverUnderline = 0;
};

using CTextActionArray = std::vector<CTextAction>;

class CPDrawText
{
public:
    CPDrawText();
    CPDrawText(const CPDrawText&) = delete;
    CPDrawText& operator=(const CPDrawText&) = delete;
    virtual ~CPDrawText();

    virtual void ApplyHeadingStyle(CTextRunStyle& style, char which);
    virtual int ApplyFaceCode(int f, int last, CTextRunStyle& style);

    // Lays the text out in rect and returns the height used. DT_WORDBREAK wraps at the right
    // edge; DT_CALCRECT measures without drawing (and wraps); with DT_CALCRECT and everything on
    // the first line the rectangle's right edge becomes the end of the text. Other flags go on to
    // each run's drawing call. The fourth argument is not used.
    int DrawFormatted(CWnd* window, CDC* dc, const CString& text, int unused, RECT* rect, UINT format,
                      CTextActionArray* actions, bool redSymbols = false);

    int LayoutRange(int first, int last);
    int GroupLength(int position, int last) const;
    int ParseCodes(int open, int last, CTextRunStyle& style);
    int FitRun(int first, int last, int width, int* next);
    int CountMnemonics(int position, int visible) const;
    void InitStyleFromDC(CTextRunStyle& style, CWnd* window);

private:
    void PlainLoop(int first, int start, int segLast);
    void LinkLoop(int start, int segLast);
    void NewTextLine();
    int SkipSpaces(int position, int last) const;
    int WorkingWidth(int first, int count) const;
    // The caller's text as written for the working characters [first, first + count).
    CString OriginalSlice(int first, int count) const;
    void DrawRun(int first, int count);
    void SelectRunFont();
    CMarkupEnvironment Environment() const;

    CDC* m_pDC = nullptr;
    CString m_text;      // working text: mnemonic ampersands removed
    CString m_original;  // as the caller wrote it
    int m_removed = 0;
    int m_length = 0;
    CRect m_rect;
    UINT m_format = 0;
    CTextActionArray* m_actions = nullptr;
    int m_lineHeight = 0;
    bool m_redSymbols = false;
    int m_y = 0;
    int m_x = 0;
    CTextRunStyle m_style;
    void* m_deviceFont = nullptr;  // the font the device held before the first run
    bool m_windowEnabled = true;

    // Where each working character starts in the caller's text (its '&' when it has one).
    std::vector<int> m_originalStart;
    std::unique_ptr<CFont> m_runFont;
    RECT* m_callerRect = nullptr;
    int m_dpiY = 96;
};

// A marked-up text as plain text, for places that cannot show markup: when it holds a group
// whose first code letter is one of B F H L P U b c f i q u, every "{" with its codes up to ":"
// and then every "}" is removed; otherwise the text is returned unchanged.
CString StripMarkup(const CString& text);
