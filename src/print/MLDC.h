#pragma once

// CMLDC: a device context that lays out and draws longer texts written in the "@" print markup
// ("@f" bold, "@k" italic, "@U" underline, "@n" normal, "@u"/"@d" super- and subscript, "@S"
// the symbol face, "@FNNN" size in percent, "@A" red, "@vNN" indent, "@jNN" column cell,
// "@h" right-aligned piece, "@lNNN?MMM" rule, "@H" heading box, "@R" and "@rNN" line breaks,
// "@p" page break, "@@" a literal "@"). The printed multi-line commands and the line printer
// draw through it page by page: each call continues at the stop position of the previous one.
//
// Face, height and the bold, italic and underline flags are members and persist from one call
// to the next, so a text that turns bold on and never off leaves the next call bold.

#include "platform/gdi/DC.h"

#include <memory>

class CWnd;

class CMLDC : public CDC
{
public:
    // An unattached context: the caller attaches the handles of a printer or metafile context
    // and sets face, height and style itself.
    CMLDC();
    // A context of its own that measures like the screen for the window.
    CMLDC(CWnd* window, BOOL painting);
    ~CMLDC() override;

    // Lays the text out from the rectangle's top-left corner and answers the height used.
    // mode 1 is the screen, 2 printing; length -1 takes the text up to its zero. Without the
    // draw flag nothing is drawn but every position, font and line break is worked out.
    int DrawMultiLine(int mode, const char* text, int length, const RECT* rect, int unused1, int unused2,
                      UINT format, BOOL draw);
    // Where the next piece or line starts; *count is the number of characters of this piece.
    int BreakLine(const char* text, int width, int start, int* count, BOOL allowCharacterBreak);
    // Creates and selects the font of the members in a style; answers the font it replaced, or
    // null when that was one this context made (it is deleted).
    CFont* SelectStyleFont(BOOL symbol, int sizePercent, BOOL bold, BOOL italic, BOOL underline);
    // The longest start of the text that fits the width; when characters were dropped, the last
    // kept one becomes the ellipsis character and more are dropped until it fits.
    CString FitWithEllipsis(const char* text, int count, int width);

    int GetTextWidth(const char* text, int count) const;
    int GetTextHeight() const;
    int GetAveCharWidth() const;
    CString GetSelectedFaceName() const;
    int GetStopPosition() const { return m_nStopPos; }
    // Takes the resolution of the attached device (its logical units per inch) as the shared one.
    void ReadResolution();

    void SetFaceName(const char* face);
    const char* GetFaceName() const { return m_szFaceName; }
    void SetFontHeight(int height) { m_nFontHeight = height; }
    int GetFontHeight() const { return m_nFontHeight; }
    void SetStyle(BOOL bold, BOOL italic, BOOL underline)
    {
        m_bBold = bold;
        m_bItalic = italic;
        m_bUnderline = underline;
    }
    BOOL IsBold() const { return m_bBold; }
    BOOL IsItalic() const { return m_bItalic; }
    BOOL IsUnderline() const { return m_bUnderline; }

    // Shared by all instances: resolution and the base height (minus 10 points).
    static int s_nDpiX;
    static int s_nDpiY;
    static int s_nBaseHeight;

private:
    CWnd* m_pWindow = nullptr;
    int m_nOwnership = 2;
    BOOL m_bPainting = FALSE;
    char m_szFaceName[32] = "Arial";
    int m_nFontHeight;
    BOOL m_bBold = FALSE;
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = FALSE;
    int m_nStopPos = 0;
    std::unique_ptr<CFont> m_pMadeFont;  // the last font SelectStyleFont created
};
