/*
 * Lays out and draws text that carries "@" codes for style, columns, rules and page ends.
 * DrawMultiLine walks the text line by line: it handles the codes, lets BreakLine find how much
 * fits, and moves on by the measured width. Style codes go through SelectStyleFont, so later
 * measurements use the new font. The same walk serves measuring and drawing, and the stop position
 * it leaves tells a printing caller where the next page starts. Resolution and base height are
 * shared by all objects, so ReadResolution should run for the current DC before layout.
 */
#include "print/MLDC.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gui/PaintDC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

int CMLDC::s_nDpiX = 96;
int CMLDC::s_nDpiY = 96;
// Ten points at 96 units per inch, rounded to -13. This holds until the first successful
// ReadResolution.
int CMLDC::s_nBaseHeight = -MulDiv(10, 96, 72);

namespace {

// Only one layout runs at a time: the line printer calls back into documents that may draw.
bool g_running = false;

constexpr COLORREF kWindowText = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Reads exactly n digits at pos and fails if the text is too short or another character is met. On
// failure value may hold the digits read so far: "4x" with n = 2 leaves 4.
bool Digits(const std::string& t, size_t pos, int n, int& value)
{
    if (pos + n > t.size())
        return false;
    value = 0;
    for (int i = 0; i < n; ++i)
    {
        char c = t[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

CMLDC::CMLDC()
{
    // Uses the shared resolution at the time of construction. A later ReadResolution does not
    // change this object's height, so callers set it themselves.
    m_nFontHeight = -MulDiv(10, s_nDpiY, 72);
}

CMLDC::CMLDC(CWnd* window, BOOL painting) : m_pWindow(window), m_nOwnership(1), m_bPainting(painting)
{
    // Painting draws on the window's surface of the paint in progress; measuring, and a paint
    // outside WM_PAINT, work like the screen the window is on.
    std::unique_ptr<CDeviceContext> device;
    if (painting && window && window->m_hWnd)
    {
        CRect client;
        window->GetClientRect(&client);
        device = MakeDeviceForWxDC(GetCurrentWxPaintDC(), client.Width(), client.Height());
    }
    // Also reached when no device could be made for the paint in progress, so the object gets a
    // device to measure with in either case.
    if (!device)
        device = CreateScreenInfoDevice();
    AttachOwned(std::move(device));
    ReadResolution();
    // Must follow ReadResolution, which has just worked out the base height for this device.
    m_nFontHeight = s_nBaseHeight;
}

CMLDC::~CMLDC()
{
    // A font must not be destroyed while it is selected, so a stock font takes its place before
    // the made one is freed.
    if (m_pMadeFont && m_hAttribDC && m_hAttribDC->GetCurrentFont() == m_pMadeFont->m_hObject)
        SelectStockObject(SYSTEM_FONT);
    m_pMadeFont.reset();
    if (m_nOwnership == 2)
        Detach();
}

void CMLDC::ReadResolution()
{
    if (!m_hAttribDC)
        return;
    // Units per inch of the logical coordinates: device pixels on the screen, twips when the
    // page is mapped one twip per unit.
    double sx = std::fabs(m_hAttribDC->ScaleX()), sy = std::fabs(m_hAttribDC->ScaleY());
    // A scale of zero cannot be divided by; the values read earlier stay in force.
    if (sx <= 0 || sy <= 0)
        return;
    s_nDpiX = static_cast<int>(std::lround(m_hAttribDC->GetDeviceCaps(LOGPIXELSX) / sx));
    // A 600 dpi printer mapped to twips has a scale of 600 / 1440, and 600 divided by that gives
    // 1440 units per inch. The base height below then becomes -200.
    s_nDpiY = static_cast<int>(std::lround(m_hAttribDC->GetDeviceCaps(LOGPIXELSY) / sy));
    if (s_nDpiY <= 0)
        s_nDpiY = 96;
    s_nBaseHeight = -MulDiv(10, s_nDpiY, 72);
}

void CMLDC::SetFaceName(const char* face)
{
    // Clearing the whole buffer and copying at most one byte less than its size keeps the name
    // terminated, however long it is. A null face leaves it empty.
    std::memset(m_szFaceName, 0, sizeof m_szFaceName);
    if (face)
        std::strncpy(m_szFaceName, face, sizeof m_szFaceName - 1);
}

// Makes and selects a font for the current style. It returns the font selected before only if that
// came from outside, so the caller can restore it; a font made here earlier is freed and gives
// null.
CFont* CMLDC::SelectStyleFont(BOOL symbol, int sizePercent, BOOL bold, BOOL italic, BOOL underline)
{
    if (!m_hDC)
        return nullptr;
    const char* face = symbol ? "Symbol" : m_szFaceName;
    // The first round asks for the wanted face. If the device reports another one, the second
    // round asks for the fallback face and accepts whatever comes.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        LOGFONT lf;
        lf.lfHeight = m_nFontHeight;
        // The percentage applies to the object's own height: -200 at 60 percent gives -120.
        if (sizePercent != 100)
            lf.lfHeight = static_cast<int>(std::lround(m_nFontHeight * sizePercent / 100.0));
        lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = italic == 1 ? 1 : 0;
        lf.lfUnderline = underline == 1 ? 1 : 0;
        lf.lfPitchAndFamily = symbol ? 0 : FF_SWISS;
        std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
        auto font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(&lf))
            return nullptr;  // the previous font stays selected
        CFont* previous = SelectObject(font.get());
        CString actual;
        GetTextFace(actual);
        if (actual.CompareNoCase(face) != 0 && CompareNoCase1252(face, "MS Sans Serif") != 0 && attempt == 0)
        {
            // The trial font is freed at the end of this round, so the previous one has to be
            // selected again first.
            SelectObject(previous);
            face = "MS Sans Serif";
            continue;
        }
        // This has to be known before the next line, because that assignment destroys the earlier
        // made font. By then the new font is selected, so the old one is no longer in use.
        bool previousWasOurs = m_pMadeFont && previous == m_pMadeFont.get();
        m_pMadeFont = std::move(font);
        return previousWasOurs ? nullptr : previous;
    }
    return nullptr;
}

int CMLDC::GetTextWidth(const char* text, int count) const
{
    return GetTextExtent(text, count).cx;
}

int CMLDC::GetTextHeight() const
{
    TEXTMETRIC tm;
    return GetTextMetrics(&tm) ? tm.tmHeight : 0;
}

int CMLDC::GetAveCharWidth() const
{
    TEXTMETRIC tm;
    return GetTextMetrics(&tm) ? tm.tmAveCharWidth : 0;
}

CString CMLDC::GetSelectedFaceName() const
{
    CString face;
    GetTextFace(face);
    return face;
}

// Returns the text unchanged if it fits in width, otherwise its longest usable start with an
// ellipsis. A negative count means up to the terminator; the result is empty if not even the
// ellipsis fits.
CString CMLDC::FitWithEllipsis(const char* text, int count, int width)
{
    if (!text)
        return CString();
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    int n = count;
    while (n > 0 && GetTextWidth(text, n) > width)
        --n;
    if (n == count)
        return CString(text, count);
    std::string s(text, static_cast<size_t>(n));
    while (!s.empty())
    {
        // The ellipsis, one character in Windows-1252, replaces the last character instead of
        // being added. If "Amou" fits, "Amo" plus the ellipsis is tried, then "Am" plus the
        // ellipsis.
        s.back() = '\x85';
        if (GetTextWidth(s.data(), static_cast<int>(s.size())) <= width)
            break;
        s.pop_back();
    }
    return CString(s);
}

// Finds how many characters from start fit in width, puts that in *count and returns where the
// following text begins. Words are added one at a time up to a line break, an "@" or the end of
// the text.
int CMLDC::BreakLine(const char* t, int width, int start, int* count, BOOL allowCharacterBreak)
{
    auto isStop = [](char c) { return c == 0 || c == '\r' || c == '\n' || c == '@'; };
    auto afterStop = [&](int k) {
        char c = t[k];
        if (c == 0)
            return k;
        if (c == '\r' || c == '\n')
        {
            char d = t[k + 1];
            // A CR LF or LF CR pair is a single break, whereas two equal characters are two breaks
            // and so leave an empty line.
            return ((d == '\r' || d == '\n') && d != c) ? k + 2 : k + 1;
        }
        return k + 1;
    };
    *count = 0;
    if (isStop(t[start]))
        return afterStop(start);
    int lastSpace = -1;
    int e = start;
    for (;;)
    {
        int k = e;
        // One space is taken together with the word after it, so each round moves on by at least
        // one character even through a run of spaces.
        if (t[k] == ' ')
            ++k;
        while (!isStop(t[k]) && t[k] != ' ')
            ++k;
        bool fits = GetTextWidth(t + start, k - start) <= width;
        if (fits)
        {
            if (isStop(t[k]))
            {
                *count = k - start;
                return afterStop(k);
            }
            lastSpace = k;
            e = k;
            continue;
        }
        if (lastSpace >= 0)
        {
            *count = lastSpace - start;
            // The space at the break belongs to neither line. In "one two three" with room for
            // "one two", the count is 7 and the next line starts at 8.
            return lastSpace + 1;
        }
        if (!allowCharacterBreak)
            return start;
        // The longest start of the word that fits, at least one character.
        int lo = 1, hi = k - start;
        while (lo < hi)
        {
            // Rounding up is needed for the search to end: with lo 1 and hi 2, rounding down would
            // give 1 again and again.
            int mid = (lo + hi + 1) / 2;
            if (GetTextWidth(t + start, mid) <= width)
                lo = mid;
            else
                hi = mid - 1;
        }
        *count = lo;
        return start + lo;
    }
}

// Returns the height used and leaves the position where it stopped in m_nStopPos. With draw false
// it only measures. Style codes change the object's own flags, so set the style again before a
// second run over the same text.
int CMLDC::DrawMultiLine(int mode, const char* text, int length, const RECT* rect, int, int, UINT format, BOOL draw)
{
    // A nested call returns 0 at once and leaves m_nStopPos as it was.
    if (g_running || !text || !rect || !m_hDC)
        return 0;
    g_running = true;
    // The text ends at the given length for this call; a copy keeps the caller's text as it is.
    std::string t = length < 0 ? std::string(text) : std::string(text, std::strlen(text) < size_t(length) ? std::strlen(text) : size_t(length));
    const int n = static_cast<int>(t.size());
    const bool screen = mode == 1;
    // BreakLine does the wrapping, so DrawText gets each piece as a single line and must not wrap
    // it again.
    const UINT pieceFormat = (format & ~DT_WORDBREAK) | DT_SINGLELINE;

    int percent = 100;
    BOOL symbol = FALSE;
    int shift = 0;
    // Minus one means no indent. Percentage, symbol font, shift and indent outlive the line they
    // were set in, until a code or a line break resets them.
    int indent = -1;
    int savedHeight = 0;
    auto reselect = [&] { SelectStyleFont(symbol, percent, m_bBold, m_bItalic, m_bUnderline); };

    CFont* kept = SelectStyleFont(FALSE, 100, m_bBold, m_bItalic, m_bUnderline);
    HGDIOBJ keptHandle = kept ? kept->m_hObject : nullptr;
    // The extra reference keeps the caller's font alive while other fonts are selected; it is
    // given back at the end.
    GdiAddRef(keptHandle);
    // Measured once, in the starting style at 100 percent. Lines are spaced by this value even
    // when a code makes the text larger or smaller.
    const int lineHeight = GetTextHeight();
    const int left = rect->left, right = rect->right, width = rect->right - rect->left;
    // Percentages refer to the given rectangle, not the page: with left 1000 and width 8000, 25
    // percent is 3000.
    auto percentX = [&](int p) { return left + static_cast<int>(std::lround(width * p / 100.0)); };

    int y = rect->top;
    int pos = 0;
    int stop = n;
    bool firstLine = true;
    bool finished = n == 0;
    if (n == 0)
        stop = 0;
    while (!finished && pos < n)
    {
        int lineTop = y;
        int lineBottom = y + lineHeight;
        // The first line is laid out even if it is too tall for the rectangle, so a caller that
        // continues from the stop position gets ahead. Later lines may touch the bottom but not
        // pass it, unless DT_NOCLIP is given.
        if (!firstLine && !(format & DT_NOCLIP) && lineBottom > rect->bottom)
        {
            // The line that did not fit is left whole for the next call.
            stop = pos;
            break;
        }
        firstLine = false;
        const int lineStart = pos;
        int x = indent >= 0 ? indent : left;
        bool firstPiece = true;
        bool rightAlign = false;
        bool cell = false;
        bool lineEnded = false;
        while (!lineEnded && !finished)
        {
            // Codes.
            while (pos < n && t[pos] == '@' && !lineEnded && !finished)
            {
                if (pos + 1 >= n)
                {
                    pos = n;  // "@" at the end
                    break;
                }
                char c = t[pos + 1];
                int v = 0;
                switch (c)
                {
                case '@':
                {
                    if (draw)
                    {
                        CRect r(x, y + shift, right, y + shift + lineHeight);
                        DrawText("@", 1, &r, pieceFormat);
                    }
                    // The width is added whether or not anything is drawn, so that measuring and
                    // drawing break the lines at the same places.
                    x += GetTextWidth("@", 1);
                    pos += 2;
                    break;
                }
                case 'f': m_bBold = TRUE; symbol = FALSE; reselect(); pos += 2; break;
                case 'k': m_bItalic = TRUE; symbol = FALSE; reselect(); pos += 2; break;
                case 'U': m_bUnderline = TRUE; symbol = FALSE; reselect(); pos += 2; break;
                case 'n':
                    m_bBold = m_bItalic = m_bUnderline = FALSE;
                    percent = 100;
                    symbol = FALSE;
                    shift = 0;
                    indent = -1;
                    // A heading code changed the object's height; the kept value brings the normal
                    // size back before the font is selected again.
                    if (savedHeight)
                    {
                        m_nFontHeight = savedHeight;
                        savedHeight = 0;
                    }
                    if (screen)
                        SetTextColor(kWindowText);
                    reselect();
                    pos += 2;
                    break;
                case 'u':
                case 'd':
                    percent = 60;
                    symbol = FALSE;
                    // The base height is negative, so "@u" gives a negative shift, which is
                    // upwards: -200 / 7 = -28. "@d" gives +28 and moves the text down.
                    shift = (c == 'u' ? 1 : -1) * (s_nBaseHeight / 7);
                    reselect();
                    pos += 2;
                    break;
                case 'S': symbol = TRUE; reselect(); pos += 2; break;
                case 'F':
                    // "@F150" sets 150 percent and takes five characters. Without three digits
                    // only the code itself is skipped and the text after it is printed.
                    if (Digits(t, pos + 2, 3, v))
                    {
                        percent = v;
                        symbol = FALSE;
                        reselect();
                        pos += 5;
                    }
                    else
                        pos += 2;
                    break;
                case 'A':
                    if (screen)
                        SetTextColor(kRed);
                    pos += 2;
                    break;
                case 'v':
                case 'j':
                    if (Digits(t, pos + 2, 2, v))
                    {
                        // The column also becomes the indent, so wrapped lines go on below it.
                        // "@j" opens a cell as well, which ends at a closing "@" with two digits.
                        x = indent = percentX(v);
                        cell = c == 'j';
                        pos += 4;
                    }
                    else
                        pos += 2;
                    break;
                case 'h': rightAlign = true; pos += 2; break;
                case 'l':
                {
                    int a = 0, b = 0;
                    // The form is nine characters long, with any one character between the
                    // numbers: "@l000-100" draws a rule across the whole width at half the line's
                    // height.
                    if (Digits(t, pos + 2, 3, a) && pos + 5 < n && Digits(t, pos + 6, 3, b))
                    {
                        if (draw)
                        {
                            int ym = lineTop + lineHeight / 2;
                            MoveTo(percentX(a), ym);
                            LineTo(percentX(b), ym);
                        }
                        pos += 9;
                    }
                    else
                        pos += 2;
                    break;
                }
                case 'H':
                    if (screen && draw)
                    {
                        savedHeight = m_nFontHeight;
                        m_nFontHeight = -MulDiv(13, s_nDpiY, 72);
                        m_bBold = TRUE;
                        reselect();
                        int newHeight = GetTextHeight();
                        CBrush grey(RGB(192, 192, 192));
                        CPen black(PS_SOLID, 0, 0);
                        CBrush* oldBrush = SelectObject(&grey);
                        CPen* oldPen = SelectObject(&black);
                        Rectangle(left + 3, lineTop + 3, right - 3, lineTop + newHeight + 13);
                        // The old pen and brush go back before the local ones are destroyed, since
                        // a selected object must not be deleted.
                        SelectObject(oldPen);
                        SelectObject(oldBrush);
                        y += 6;
                        lineBottom += 10;
                        x = left + 8;
                    }
                    pos += 2;
                    break;
                case 'R':
                case 'r':
                {
                    int advance = lineHeight;
                    pos += 2;
                    // "@r50" moves down half a line, so 120 for a line height of 240. "@R", or
                    // "@r" without two digits, moves down a full one.
                    if (c == 'r' && Digits(t, pos, 2, v))
                    {
                        advance = lineHeight * v / 100;
                        pos += 2;
                    }
                    y += advance;
                    indent = -1;
                    lineEnded = true;
                    break;
                }
                case 'p':
                    // A page end matters only off the screen, where the caller continues from the
                    // stop position on a new page. On the screen the code is skipped.
                    if (!screen)
                    {
                        // Continue past the code; one more character when text preceded it.
                        stop = std::min(n, pos + (pos == lineStart ? 2 : 3));
                        finished = true;
                        break;
                    }
                    pos += 2;
                    break;
                default:
                    pos += 2;  // unknown codes are dropped
                    break;
                }
            }
            if (lineEnded || finished)
                break;
            if (pos >= n)
            {
                // The text ends inside this line.
                if (pos > lineStart)
                    y += lineHeight;
                // pos has reached the end here, so the outer loop ends too. The height was added
                // above because the usual end of a line is not reached on this path.
                break;
            }
            // A piece.
            if (t[pos] == '\r' || t[pos] == '\n')
                indent = -1;
            int count = 0;
            // A cell's text must not wrap, so it gets practically unlimited room and is shortened
            // to the cell further down.
            int available = cell ? 1 << 29 : right - x;
            // Only the first piece of a line may be broken inside a word. A later one that does
            // not fit goes to the next line, where it is first and can be broken, so the layout
            // cannot get stuck.
            int next = BreakLine(t.c_str(), available, pos, &count, firstPiece);
            CString piece(t.data() + pos, count);
            int closing = -1;
            if (!((rightAlign || cell) && pos + count < n && t[pos + count] == '@' &&
                  Digits(t, pos + count + 1, 2, closing)))
                closing = -1;
            int w = GetTextWidth(piece, count);
            int px = x;
            int after = x + w;
            if (rightAlign)
            {
                // The closing code names the right edge, so with "@80" the text ends at 80 percent
                // and starts its own width before that.
                if (closing >= 0)
                    px = percentX(closing) - w;
                else
                    px = left;
                after = px + w;
            }
            else if (cell && closing >= 0)
            {
                int cellEnd = percentX(closing);
                piece = FitWithEllipsis(piece, count, cellEnd - x);
                // The next text starts at the cell's end, however short the cell's text was. In
                // "@j10Name@40" it goes on at 40 percent.
                after = cellEnd;
            }
            if (draw && !piece.IsEmpty())
            {
                CRect r(px, y + shift, right, y + shift + lineHeight);
                DrawText(piece, &r, pieceFormat);
            }
            x = after;
            firstPiece = false;
            if (rightAlign || cell)
            {
                // The closing code follows the text of a cell or right-aligned piece.
                pos = std::min(n, pos + count + 3);
                rightAlign = cell = false;
                if (pos < n)
                    continue;  // the next text starts where the cell ended
            }
            else if (pos + count < n && t[pos + count] == '@')
            {
                // pos stops on the "@" itself, because the position BreakLine returned lies behind
                // it and the code would be lost.
                pos += count;
                continue;
            }
            else
            {
                // A line break in the text ends the line and the indent with it.
                if (pos + count < n && (t[pos + count] == '\r' || t[pos + count] == '\n'))
                    indent = -1;
                // This skips the space or line break that ended the line. When not even one word
                // fitted, next equals pos and the same word is tried on the following line.
                pos = next;
            }
            // The line ends here.
            y += lineHeight;
            lineEnded = true;
        }
    }
    // The caller's font is selected again first; only then may the reference be dropped and the
    // font made here be freed.
    if (keptHandle)
        SelectObject(keptHandle);
    GdiRelease(keptHandle);
    m_pMadeFont.reset();
    // Counted from the text pointer passed in, and equal to the length when the whole text was
    // laid out.
    m_nStopPos = stop;
    g_running = false;
    return y - rect->top;
}
