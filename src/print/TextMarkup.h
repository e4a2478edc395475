#pragma once

// The inline markup of dialog texts: groups "{codes:text}" that change font, size, colour and
// weight or make a piece of text a link, mnemonic ampersands and line breaks. This header holds
// the run style, the reading of a group's codes, the colour and face tables, and the helpers
// that keep outside values from adding markup and decide which web links may be opened.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

// The style of a run of text; a group's codes change it and the end of the group restores it.
class CTextRunStyle
{
public:
    LOGFONT m_font;
    COLORREF m_colour = 0;
    CString m_linkName;
    CString m_linkTarget;
    char m_linkKind = '0';  // '0' plain, 'B' button link, 'H' help link, 'L' web link
    BYTE m_hoverUnderline = 0;
};

// What code reading needs of the device and the interface: the vertical dots per inch of the
// device the text is laid out on, the window-text colour, and whether Marlett symbols are red.
struct CMarkupEnvironment
{
    int dpiY = 96;
    COLORREF defaultTextColour = 0;
    bool redSymbols = false;
};

// Reads the codes of the group whose "{" is at position open (last: the last position that
// belongs to the range) into the style and answers the number of characters from the "{"
// through the ":" (through last when no ":" comes first). The codes are applied left to right.
class CTextMarkupReader
{
public:
    explicit CTextMarkupReader(const CMarkupEnvironment& env) : m_env(env) {}
    virtual ~CTextMarkupReader() = default;

    int ParseCodes(const CString& text, int open, int last, CTextRunStyle& style) const;
    // fH (heading) or fh (small) style.
    virtual void ApplyHeadingStyle(CTextRunStyle& style, char which) const;
    // The face and size after an "f" at position f; answers the position after the size, or -1
    // when the letters name no face (the style is then unchanged).
    virtual int ApplyFaceCode(const CString& text, int f, int last, CTextRunStyle& style) const;

    const CMarkupEnvironment& Environment() const { return m_env; }

private:
    CMarkupEnvironment m_env;
};

// The colour of a colour letter after "c"; false for a letter that is not in the table.
bool MarkupColour(char letter, COLORREF& colour);

// Fills a logical font for one of the markup's faces at a size in points.
void SetMarkupFace(LOGFONT& font, const char* face, BYTE pitchAndFamily, BYTE charSet, int points, int dpiY);

// ---- Values inside marked-up texts -------------------------------------------------------------

// Characters that stand for a literal brace in a value inserted into a marked-up text: the
// layout draws them as "{" and "}" but never reads them as markup.
inline constexpr char kMarkupOpenBrace = '\x02';
inline constexpr char kMarkupCloseBrace = '\x03';

// A text from outside (an imported file, a company or file name) made safe to insert into a
// marked-up text: braces become the literal-brace characters and "&" becomes "&&", so the value
// shows as written and can add neither groups nor links nor a mnemonic.
CString EscapeMarkupValue(const char* value);
// The literal-brace characters back as braces, for drawing, measuring and tooltips.
CString UnescapeMarkupBraces(const CString& text);
void UnescapeMarkupBracesInPlace(char* text, int count);

// ---- Web links ---------------------------------------------------------------------------------

// The address of an "L" link from its name: a byte 0x01 stands for ":", and a scheme written in
// angle brackets at the start ("<https>www.example.se") becomes the scheme followed by "://".
CString LinkAddressFromName(const CString& name);
// Whether a web link may be handed to the shell as it stands: only http, https and mailto
// addresses are, beginning with their scheme and without control characters, so a text can
// never start a program or open a local file.
bool IsOpenableLinkAddress(const CString& address);
// The address to open for a link: the address trimmed of blanks once, when that is openable;
// empty otherwise. What is checked is what is opened.
CString OpenableLinkAddress(const CString& address);
