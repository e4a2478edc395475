/*
 * Reads the codes of inline markup groups into a run style and prepares outside values and web
 * addresses for use with such texts. ParseCodes walks the codes of one group and changes the
 * caller's style as it goes; the two Apply methods handle what follows an f, using the reader's
 * environment. A link code puts a name into the style, LinkAddressFromName turns such a name into
 * an address, and OpenableLinkAddress decides whether that address is handed back for opening.
 * Nothing is kept between calls.
 */
#include "print/TextMarkup.h"

#include "platform/os/ShellLaunch.h"
#include "values/StrUtil.h"

#include <cstring>

namespace
{

struct MarkupColourEntry
{
    char letter;
    COLORREF colour;
};

constexpr MarkupColourEntry kColours[] = {
    {'A', 0xC00000}, {'B', 0xFF0000}, {'C', 0xFFFF00}, {'D', 0x404040}, {'E', 0x008000}, {'G', 0x00FF00},
    {'K', 0x000000}, {'M', 0xFF00FF}, {'R', 0x0000FF}, {'W', 0xFFFFFF}, {'Y', 0x80FFFF},
};

struct MarkupFaceEntry
{
    const char* letters;
    const char* face;
    BYTE pitchAndFamily;
    BYTE charSet;
};

constexpr MarkupFaceEntry kFaces[] = {
    {"s", "Times", 0x10, 0}, {"ss", "Arial", 0x20, 0}, {"vd", "Verdana", 0x20, 0},
    {"c", "Courier", 0x30, 0}, {"m", "Marlett", 0x00, 1},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Position of the first ":" from start up to last, or -1.
int FindColon(const CString& text, int start, int last)
{
    for (int i = start; i <= last; ++i)
        if (text[i] == ':')
            return i;
    return -1;
}

void ClearLink(CTextRunStyle& style)
{
    style.m_linkKind = '0';
    style.m_linkName.Empty();
}

}  // namespace

bool MarkupColour(char letter, COLORREF& colour)
{
    for (const auto& e : kColours)
        if (e.letter == letter)
        {
            colour = e.colour;
            return true;
        }
    return false;
}

// The negative height asks for character height rather than cell height: 8 points at 96 dots per
// inch give -11. Weight, italic and underline are not touched, so a bold set earlier in the group
// survives a change of face.
void SetMarkupFace(LOGFONT& font, const char* face, BYTE pitchAndFamily, BYTE charSet, int points, int dpiY)
{
    font.lfHeight = -MulDiv(points, dpiY, 72);
    font.lfWidth = 0;
    font.lfEscapement = 0;
    font.lfOrientation = 0;
    font.lfStrikeOut = 0;
    font.lfCharSet = charSet;
    font.lfOutPrecision = 2;
    font.lfClipPrecision = 1;
    font.lfQuality = 0;
    font.lfPitchAndFamily = pitchAndFamily;
    // strncpy writes no terminator when the name fills the limit; the cleared array and the limit
    // of LF_FACESIZE - 1 keep the last character zero.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
}

void CTextMarkupReader::ApplyHeadingStyle(CTextRunStyle& style, char which) const
{
    if (which == 'H')
    {
        SetMarkupFace(style.m_font, "Arial", 0x20, 0, 20, m_env.dpiY);
        style.m_colour = m_env.defaultTextColour;
    }
    else
    {
        SetMarkupFace(style.m_font, "Courier", 0x30, 0, 5, m_env.dpiY);
        style.m_colour = 0xFF0000;
    }
    // These resets undo codes to the left: a b before fH is lost, a b after it holds.
    style.m_font.lfWeight = 400;
    style.m_font.lfItalic = 0;
    style.m_font.lfUnderline = 0;
    ClearLink(style);
}

// The letters run to the first digit or colon and must match a table entry as a whole: fss12b
// gives Arial at 12 points and stops at the b, while fssb names no face. A missing or zero size
// becomes 8.
int CTextMarkupReader::ApplyFaceCode(const CString& text, int f, int last, CTextRunStyle& style) const
{
    int i = f + 1;
    int lettersStart = i;
    while (i <= last && !IsDigit(text[i]) && text[i] != ':')
        ++i;
    CString letters = text.Mid(lettersStart, i - lettersStart);
    int points = 0;
    while (i <= last && IsDigit(text[i]))
    {
        // A size beyond any font is kept from growing without bound; the device clamps it.
        if (points < 100000)
            points = points * 10 + (text[i] - '0');
        ++i;
    }
    if (points == 0)
        points = 8;
    for (const auto& e : kFaces)
    {
        if (!EqualNoCaseSv(letters, e.letters))
            continue;
        SetMarkupFace(style.m_font, e.face, e.pitchAndFamily, e.charSet, points, m_env.dpiY);
        bool marlett = std::strcmp(e.face, "Marlett") == 0;
        if (marlett)
            style.m_font.lfUnderline = 0;
        style.m_colour = marlett && m_env.redSymbols ? 0x0000FF : m_env.defaultTextColour;
        ClearLink(style);
        return i;
    }
    return -1;
}

// Font and colour build on what the caller passes in, but the link fields start afresh, so a link
// already in the style does not carry over. For {bcR:text} with open at 0 the style turns bold and
// red and the answer is 5, the position of the first t.
int CTextMarkupReader::ParseCodes(const CString& text, int open, int last, CTextRunStyle& style) const
{
    if (last >= text.GetLength())
        last = text.GetLength() - 1;
    style.m_linkKind = '0';
    style.m_linkName.Empty();
    style.m_linkTarget.Empty();
    style.m_hoverUnderline = 0;

    int i = open + 1;
    while (i <= last && text[i] != ':')
    {
        char c = text[i];
        switch (c)
        {
        case 'b':
            style.m_font.lfWeight = 700;
            ++i;
            break;
        case 'i':
            style.m_font.lfItalic = 1;
            ++i;
            break;
        case 'u':
            style.m_font.lfUnderline = 1;
            ++i;
            break;
        case 'U':
            style.m_hoverUnderline = 1;
            ++i;
            break;
        case 'c':
        {
            COLORREF colour;
            if (i + 1 <= last && MarkupColour(text[i + 1], colour))
            {
                style.m_colour = colour;
                i += 2;
            }
            else
                ++i;  // the letter after c is read again as a code of its own
            break;
        }
        case 'f':
            if (i + 1 <= last && (text[i + 1] == 'H' || text[i + 1] == 'h'))
            {
                ApplyHeadingStyle(style, text[i + 1]);
                i += 2;
            }
            else
            {
                int next = ApplyFaceCode(text, i, last, style);
                // After an unknown face only the f is skipped, so its letters are read as codes:
                // fb: sets bold.
                i = next > 0 ? next : i + 1;
            }
            break;
        case 'A':
        case 'B':
        case 'L':
        {
            // The name takes everything up to the colon, so a link code has to be the last of its
            // group. A and B both give kind B, and for them an empty name becomes 0.
            int colon = FindColon(text, i + 1, last);
            int end = colon < 0 ? last + 1 : colon;
            style.m_linkKind = c == 'L' ? 'L' : 'B';
            style.m_linkName = text.Mid(i + 1, end - i - 1);
            if (c != 'L' && style.m_linkName.IsEmpty())
                style.m_linkName = "0";
            i = end;
            break;
        }
        case 'H':
        {
            // The colon is searched for after the closing parenthesis, so the target may contain
            // colons. Without that parenthesis the target runs to last and the name is empty.
            int j = i + 1;
            if (j <= last && text[j] == '(')
            {
                int close = j + 1;
                while (close <= last && text[close] != ')')
                    ++close;
                style.m_linkTarget = text.Mid(j + 1, close - j - 1);
                j = close <= last ? close + 1 : close;
            }
            int colon = FindColon(text, j, last);
            int end = colon < 0 ? last + 1 : colon;
            style.m_linkKind = 'H';
            style.m_linkName = text.Mid(j, end - j);
            i = end;
            break;
        }
        case 'P':
            // P only sets the look; leaving i on the next letter lets that letter set the link, so
            // PL gives a blue underlined web link.
            if (i + 1 <= last)
            {
                char n = text[i + 1];
                if (n == 'H')
                    style.m_colour = 0x00A400;
                else if (n == 'L')
                {
                    style.m_colour = 0xFF0000;
                    style.m_font.lfUnderline = 1;
                }
                else if (n == 'A' || n == 'B')
                {
                    style.m_colour = 0xC00000;
                    style.m_font.lfUnderline = 1;
                }
            }
            ++i;  // the letter after P is read as a code too
            break;
        case 'q':
            if (i + 1 <= last && text[i + 1] == 'h')
            {
                style.m_colour = 0x404040;
                i += 2;
            }
            else if (i + 1 <= last && text[i + 1] != ':')
                i += 2;
            else
                ++i;
            break;
        default:
            ++i;
            break;
        }
    }
    if (i > last)
        return last - open + 1;
    return i - open + 1;
}

CString EscapeMarkupValue(const char* value)
{
    CString out;
    if (!value)
        return out;
    for (const char* p = value; *p; ++p)
    {
        if (*p == '{')
            out += kMarkupOpenBrace;
        else if (*p == '}')
            out += kMarkupCloseBrace;
        else if (*p == '&')
            out += "&&";
        else
            out += *p;
    }
    return out;
}

void UnescapeMarkupBracesInPlace(char* text, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (text[i] == kMarkupOpenBrace)
            text[i] = '{';
        else if (text[i] == kMarkupCloseBrace)
            text[i] = '}';
    }
}

CString UnescapeMarkupBraces(const CString& text)
{
    if (text.Find(kMarkupOpenBrace) < 0 && text.Find(kMarkupCloseBrace) < 0)
        return text;
    CString out(text);
    UnescapeMarkupBracesInPlace(out.GetBuffer(out.GetLength()), out.GetLength());
    out.ReleaseBuffer(text.GetLength());
    return out;
}

// ParseCodes ends a link name at the first colon, hence the byte that stands for one. An empty
// pair of brackets at the start is left as written, since close is then 1.
CString LinkAddressFromName(const CString& name)
{
    CString address(name);
    address.Replace('\x01', ':');
    if (address.GetAt(0) == '<')
    {
        int close = address.Find('>');
        if (close > 1)
            address = address.Mid(1, close - 1) + "://" + address.Mid(close + 1);
    }
    return address;
}

// The check takes a C string and would see only the part before an embedded zero byte, so an
// address whose two lengths differ is refused.
bool IsOpenableLinkAddress(const CString& address)
{
    // The address exactly as it is handed on: blanks before the scheme would make the opener
    // take it for a local path, control characters could smuggle options into it.
    return address.GetLength() == static_cast<int>(std::strlen(address.GetString())) &&
           IsApprovedLinkAddress(address.GetString());
}

// Callers have to test for an empty result, which means the address was refused.
CString OpenableLinkAddress(const CString& address)
{
    // Only blanks are trimmed: a control character anywhere refuses the address, as it would
    // stand in the text handed on.
    CString trimmed(address);
    trimmed.Trim(' ');
    return IsOpenableLinkAddress(trimmed) ? trimmed : CString();
}
