/*
 * Plays recorded print commands onto a device context. A page list takes ownership of commands as
 * they are added, and playing it calls Draw on them in list order. Order matters because a font
 * command leaves its font selected for the text commands after it, and the list ends that font
 * sequence once the last command has drawn. The fonts in play are remembered per thread, not in
 * the commands. Headers, page totals, referenced strings and document-drawn pages are read through
 * pointers during playback, so what they point to must outlive the list.
 */
#include "print/PrintCommand.h"

#include "platform/os/Clock.h"
#include "platform/text/StringTable.h"
#include "print/LinePrint.h"
#include "print/MLDC.h"
#include "print/PrintData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr unsigned kPageLabelId = 762;  // "Sida %d"

// A solid line of width 0 that leaves the current position where it was.
void Line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    CPen pen(PS_SOLID, 0, colour);
    CPen* old = dc->SelectObject(&pen);
    CPoint pos = dc->GetCurrentPosition();
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->MoveTo(pos);
    // The pen is a local object, so the old pen goes back before this one is destroyed.
    dc->SelectObject(old);
}

void Rule(CDC* dc, int x1, int x2, int y, COLORREF colour)
{
    Line(dc, x1, y, x2, y, colour);
}

void Text(CDC* dc, const CString& text, int left, int top, int right, int bottom, UINT format)
{
    if (text.IsEmpty())
        return;
    CRect r(left, top, right, bottom);
    dc->DrawText(text, &r, format);
}

}  // namespace

// ---- header --------------------------------------------------------------------------------

CPCHeader::CPCHeader(const CLinePrintHeader& h)
    : m_bHasTexts(h.hasTexts), m_strLeftHeader(h.text1), m_strLeftFooter(h.text2), m_strCentredFooter(h.text3),
      m_bPageNumber(h.pageNumber), m_bFooter(h.footer), m_pOwner(h.owner), m_nPageInSection(h.pageInSection),
      m_pHeadingDocument(h.headingDocument), m_nValue1(h.value1), m_nValue2(h.value2)
{
}

void CPCHeader::Draw(CDC* dc, int)
{
    if (!dc || !m_pOwner)
        return;
    const RECT& m = m_pOwner->MarginsTwips();
    const int pageWidth = m_pOwner->PageWidth();
    const int pageHeight = m_pOwner->PageHeight();
    // 160 twips: 8 points at 1440 twips and 72 points to the inch. The vertical spacing below is
    // built from it.
    const int fh = 8 * 1440 / 72;  // the 8-point header font

    CFont font;
    // A negative height asks for the character height rather than the cell height.
    font.CreateFont(-fh, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, CPrintData::kDefaultPitchAndFamily,
                    CPrintData::kDefaultFace);
    CFont* old = dc->SelectObject(&font);

    // The band reaches outside the text margins by the same amount on both sides, taken from the
    // smaller margin. A margin of 600 gives no overhang, 1134 gives 414 (the band starts at 720,
    // half an inch), and 2000 gives 1000.
    int g = std::min(m.left, m.right);
    if (g <= 719)
        g = 0;
    else if (g > 1439)
        g /= 2;
    else
        g -= 720;
    const int left = m.left - g;
    const int right = pageWidth - m.right + g;
    // With a top margin of 1440 the header starts at 1120 on a landscape sheet and at 360 on a
    // portrait one. The next line keeps it at least 80 twips from the sheet edge.
    int top = m_pOwner->IsLandscape() ? m.top - 2 * fh : m.top / 4;
    top = std::max(top, fh / 2);
    Text(dc, m_strLeftHeader, left, top, right, top + fh, kFormatLeft);
    if (m_bPageNumber)
    {
        const char* label = LookupStringTable(kPageLabelId);
        CString s;
        // 762 comes with the print texts; the same words until it is there.
        s.Format(label ? label : "Sida %d", m_nPageInSection);
        Text(dc, s, left, top, right, top + fh, kFormatRight);
    }
    Rule(dc, left, right, top + fh + fh / 4, 0);

    if (m_bFooter)
    {
        // The footer starts 240 twips below the body's lower edge unless the owner's limit is
        // higher up. From there it takes 400 twips: centred line, rule, then the line with the
        // left text and the time stamp.
        int y = pageHeight - m.bottom + fh / 4 + fh + fh / 4;
        y = std::min(y, m_pOwner->FooterLimit());
        Text(dc, m_strCentredFooter, left, y, right, y + fh, kFormatCentred);
        y += fh + fh / 4;
        Rule(dc, left, right, y, 0);
        y += fh / 4;
        Text(dc, m_strLeftFooter, left, y, right, y + fh, kFormatLeft);
        LocalTime now = GetLocalTimeNow();
        // The time rounded to the minute, hour without a leading zero, "." between.
        int minute = now.minute + (now.second >= 30 ? 1 : 0);
        // A minute rounded up to 60 carries into the hour: 9:59:30 prints as 9.59 plus one, that
        // is 10.00.
        int hour = now.hour + minute / 60;
        minute %= 60;
        hour %= 24;
        CString stamp;
        stamp.Format("%04d-%02d-%02d %d.%02d", now.year, now.month, now.day, hour, minute);
        Text(dc, stamp, left, y, right, y + fh, kFormatRight);
    }
    dc->SelectObject(old);
}

// ---- fonts ---------------------------------------------------------------------------------

namespace {

// The page's font sequence on the context being played: the font the first font command
// replaced, and the last font made. Each thread plays its own pages.
struct CPageFonts
{
    // A handle with its own reference, so it stays valid until the page ends.
    HGDIOBJ kept = nullptr;
    // Kept apart from the handle because the replaced font may be null, and a null must still
    // count as noted.
    bool hasKept = false;
    // Owned here: deleted when a later font command replaces it or when the page ends.
    CFont* last = nullptr;
    CDC* dc = nullptr;
};

// Draw and EndPagePlayback meet only through this record, so a page must be played and ended on
// the same thread.
CPageFonts& PageFonts()
{
    thread_local CPageFonts fonts;
    return fonts;
}

}  // namespace

CPCFont::CPCFont(CDC* dc, const char* face, BYTE pitchAndFamily, int points, bool bold, bool italic, bool underline,
                 bool strikeOut)
    : m_pDC(dc), m_strFace(face ? face : ""), m_nPitchAndFamily(pitchAndFamily), m_nPoints(points), m_bBold(bold),
      m_bItalic(italic), m_bUnderline(underline), m_nStrikeOut(strikeOut ? 1 : 0)
{
}

LOGFONT CPCFont::MakeLogFont() const
{
    LOGFONT lf;
    // In twips: 10 points become -200.
    lf.lfHeight = -(m_nPoints * 1440 / 72);
    lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfUnderline = m_bUnderline ? 1 : 0;
    lf.lfStrikeOut = m_nStrikeOut;
    lf.lfCharSet = 0;
    lf.lfPitchAndFamily = m_nPitchAndFamily;
    std::strncpy(lf.lfFaceName, m_strFace, LF_FACESIZE - 1);
    return lf;
}

void CPCFont::Draw(CDC* dc, int)
{
    if (!dc)
        return;
    m_pDC = dc;
    CPageFonts& pf = PageFonts();
    if (pf.dc != dc)
    {
        // A new context: whatever an earlier playback left is not this page's.
        pf = CPageFonts();
        pf.dc = dc;
    }
    // On the heap because the font must stay selected after Draw returns, for the text commands
    // that follow.
    auto* font = new CFont;
    LOGFONT lf = MakeLogFont();
    font->CreateFontIndirect(&lf);
    // The new font is selected before the previous one is deleted below, so the font being deleted
    // is no longer the context's current one.
    CFont* replaced = dc->SelectObject(font);
    if (!pf.hasKept)
    {
        pf.kept = replaced ? replaced->m_hObject : nullptr;
        GdiAddRef(pf.kept);
        pf.hasKept = true;
    }
    else if (pf.last)
        delete pf.last;
    pf.last = font;
}

void CPCFont::EndPagePlayback(CDC* dc)
{
    CPageFonts& pf = PageFonts();
    // For another context than the one the fonts were made on, nothing is selected or deleted; the
    // record is only cleared.
    if (pf.dc == dc && dc)
    {
        // Selecting the kept font first frees the last page font for deletion; our reference is
        // dropped only after that.
        if (pf.hasKept && pf.kept)
            dc->SelectObject(pf.kept);
        GdiRelease(pf.kept);
        delete pf.last;
    }
    // Without this reset the next page on the same context would take the old entries for its own
    // and never note its first font.
    pf = CPageFonts();
}

// ---- text ----------------------------------------------------------------------------------

void CPCDrawText::Draw(CDC* dc, int)
{
    if (!dc)
        return;
    int oldMode = dc->SetBkMode(TRANSPARENT);
    if (m_nMaxLines != -1)
    {
        // DT_CALCRECT only measures: it returns the height and rewrites the rectangle, which is
        // why each call gets a fresh copy.
        const UINT measure = m_nFormat | DT_CALCRECT | DT_NOCLIP;
        CRect rx = m_rect;
        int xHeight = dc->DrawText("X", 1, &rx, measure);
        CRect r = m_rect;
        int h = dc->DrawText(m_strText, &r, measure);
        int widened = 0;
        // The height of one "X" stands for a line. With 240 for the X, 480 for the text and a
        // limit of 1, 480 / 240 = 2 is too many, so the left edge moves out one twip at a time, at
        // most ten, until the text fits. A zero X height skips the loop and the division.
        while (xHeight > 0 && h / xHeight > m_nMaxLines && widened < 10)
        {
            ++widened;
            r = m_rect;
            r.left -= widened;
            h = dc->DrawText(m_strText, &r, measure);
        }
        if (widened)
            m_rect.left -= widened;
    }
    CRect r = m_rect;
    dc->DrawText(m_strText, &r, m_nFormat | DT_NOCLIP);
    // Zero means SetBkMode failed, so there is no earlier mode to put back.
    if (oldMode)
        dc->SetBkMode(oldMode);
}

void CPCMLDrawText::Draw(CDC* dc, int)
{
    if (!dc || !dc->m_hDC)
        return;
    CMLDC ml;
    ml.Attach(dc->m_hDC);
    // Measuring falls back to the output context when there is no separate attribute context.
    ml.SetAttribDC(dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC);
    ml.ReadResolution();
    ml.SetFaceName(m_strFace);
    ml.SetFontHeight(m_nHeight);
    ml.SetStyle(m_bBold, m_bItalic, m_bUnderline);
    const int length = m_strText.GetLength();
    int start = 0;
    // Earlier pieces are laid out again only to learn where this one begins. If pieces 0 and 1 use
    // 100 and 80 characters, piece 2 starts at character 180. Face, height, style and rectangle
    // must therefore match the original layout, or the breaks move.
    for (int piece = 0; piece <= m_nPiece && start < length; ++piece)
    {
        CRect r = m_rect;
        if (piece == 0)
            r.top = m_nFirstTop;
        ml.DrawMultiLine(2, m_strText.GetString() + start, -1, &r, 0, 0, m_nFormat, piece == m_nPiece);
        int used = ml.GetStopPosition();
        // A piece that takes no text ends the walk, as the start could not advance any more.
        if (used <= 0)
            break;
        start += used;
    }
}

// The total is read at the time of the call. Page 3 of 12 gives "3(12)", page 3 without a total
// slot gives "3", and a section of one page gives an empty string when single pages are omitted.
CString CPCPrintPageNum::Text() const
{
    CString s;
    if (!m_pTotal)
        s.Format("%d", m_nPage);
    else if (!(m_bOmitSingle && *m_pTotal == 1))
        s.Format("%d(%d)", m_nPage, *m_pTotal);
    return s;
}

void CPCPrintPageNum::Draw(CDC* dc, int)
{
    CString s = Text();
    if (!dc || s.IsEmpty())
        return;
    CRect r = m_rect;
    dc->DrawText(s, &r, m_nFormat);
}

void CPCStringRef::Draw(CDC* dc, int)
{
    if (!dc || !m_pText)
        return;
    CRect r = m_rect;
    dc->DrawText(*m_pText, &r, m_nFormat);
}

// ---- pictures, offsets, frames, fills --------------------------------------------------------

CRect CPCPicture::PlaceIn(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return CRect();
    // The 1.0 prevents enlarging. A 4000 x 4000 picture in a 2000 x 1000 rectangle gets scale 0.25
    // and becomes 1000 x 1000; centring then moves it 500 to the right, right alignment 1000.
    double scale = std::min({1.0, double(m_rect.Width()) / width, double(m_rect.Height()) / height});
    int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
    int left = m_rect.left;
    if (m_nAlignment == 1)
        left = m_rect.left + (m_rect.Width() - w) / 2;
    else if (m_nAlignment == 2)
        left = m_rect.right - w;
    return CRect(left, m_rect.top, left + w, m_rect.top + h);
}

void CPCPicture::Draw(CDC* dc, int)
{
    if (!dc || !dc->m_hDC)
        return;
    if (!m_bLoaded)
    {
        // Set before the attempt, so an unreadable file is tried once and not at each playback.
        m_bLoaded = true;
        auto bitmap = std::make_shared<CBitmap>();
        if (bitmap->LoadFromFile(m_strFileName))
            m_pBitmap = bitmap;
    }
    if (!m_pBitmap)
        return;  // a picture that cannot be read draws nothing
    // A picture's natural size is its pixels at screen resolution (15 twips a pixel).
    CSize px = m_pBitmap->GetBitmapDimension();
    CRect dest = PlaceIn(px.cx * 15, px.cy * 15);
    if (!dest.IsRectEmpty())
        dc->m_hDC->DrawBitmap(dest, *m_pBitmap->GetBits());
}

void CSetPrintingOffSet::Draw(CDC* dc, int)
{
    if (!dc || !dc->m_hDC)
        return;
    int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    // Millimetres to device pixels, less the unprintable edge, since device coordinates start at
    // the printable area. 5 mm at 600 dpi is 118 pixels; with a physical offset of 100 the origin
    // lands at 18.
    int x = static_cast<int>(std::lround(m_nX * 10.0 * dpiX / 254)) - dc->GetDeviceCaps(PHYSICALOFFSETX);
    int y = static_cast<int>(std::lround(m_nY * 10.0 * dpiY / 254)) - dc->GetDeviceCaps(PHYSICALOFFSETY);
    dc->SetViewportOrg(x, y);
}

namespace {

// A dotted edge: on devices under 512 dpi every k-th pixel, else a k-pixel dash every 1.5k + 1
// pixels, where k is the resolution along the edge divided by 32.
void DottedEdge(CDC* dc, int x1, int y1, int x2, int y2)
{
    bool horizontal = y1 == y2;
    int ppi = dc->GetDeviceCaps(horizontal ? LOGPIXELSX : LOGPIXELSY);
    // 96 dpi gives 3 and 600 dpi gives 18. The lower bound of 1 keeps the steps below positive, so
    // the loops end.
    int k = std::max(1, ppi / 32);
    double unitsPerPixel = 1440.0 / std::max(1, ppi);  // the page is in twips
    double length = horizontal ? x2 - x1 : y2 - y1;
    if (length < 0)
        length = -length;
    // One of the two signs is zero, so the offset moves along the edge only, in whichever
    // direction it runs.
    int sx = horizontal ? (x2 >= x1 ? 1 : -1) : 0;
    int sy = horizontal ? 0 : (y2 >= y1 ? 1 : -1);
    if (k < 16)
    {
        // At 96 dpi a pixel is 15 twips, so the dots stand 45 twips apart. The distance stays a
        // double and is cut to whole units per dot, so rounding does not add up.
        for (double d = 0; d <= length; d += k * unitsPerPixel)
        {
            int off = static_cast<int>(d);
            dc->SetPixel(x1 + sx * off, y1 + sy * off, 0);
        }
        return;
    }
    CPen pen(PS_SOLID, 0, 0);
    CPen* old = dc->SelectObject(&pen);
    CPoint pos = dc->GetCurrentPosition();
    // At 600 dpi a pixel is 2.4 twips: a dash of 43.2 twips starts every 67.2. The last dash is
    // cut off at the end of the edge.
    double step = (1.5 * k + 1) * unitsPerPixel, dash = k * unitsPerPixel;
    for (double d = 0; d <= length; d += step)
    {
        int a = static_cast<int>(d), b = static_cast<int>(std::min(length, d + dash));
        dc->MoveTo(x1 + sx * a, y1 + sy * a);
        dc->LineTo(x1 + sx * b, y1 + sy * b);
    }
    dc->MoveTo(pos);
    dc->SelectObject(old);
}

}  // namespace

void CPCRect::Draw(CDC* dc, int)
{
    if (!dc)
        return;
    const CRect& r = m_rect;
    struct Edge
    {
        int style, x1, y1, x2, y2;
    } edges[] = {
        {m_nLeft, r.left, r.top, r.left, r.bottom},
        {m_nTop, r.left, r.top, r.right, r.top},
        {m_nRight, r.right, r.top, r.right, r.bottom},
        {m_nBottom, r.left, r.bottom, r.right, r.bottom},
    };
    for (const Edge& e : edges)
    {
        if (e.style == 5)
            continue;
        if (e.style == 0)
        {
            Line(dc, e.x1, e.y1, e.x2, e.y2, m_colour);
            continue;
        }
        DottedEdge(dc, e.x1, e.y1, e.x2, e.y2);
    }
}

void CPCFillRect::Draw(CDC* dc, int)
{
    if (!dc)
        return;
    // Filling a rectangle without height would paint nothing, so it is drawn as a line.
    if (m_rect.top == m_rect.bottom)
    {
        Rule(dc, m_rect.left, m_rect.right, m_rect.top, m_colour);
        return;
    }
    CBrush brush(m_colour);
    dc->FillRect(&m_rect, &brush);
}

// ---- documents -----------------------------------------------------------------------------

void CPCBlkPage::Draw(CDC* dc, int)
{
    if (m_pDocument)
        m_pDocument->DrawBlockPage(dc, m_nValue1, m_nValue2);
}

void CPCObject::Draw(CDC* dc, int)
{
    // The part and start values go to the document unchanged; it decides what they select.
    if (m_pDocument)
        m_pDocument->DrawObject(dc, m_nValueA, m_nValueB, m_rect, m_nPart, m_nStart);
}

// ---- the page list -------------------------------------------------------------------------

int CPrintCommandList::Add(CPrintCommand* command)
{
    if (!command)
        return -1;
    int index = GetSize();
    // Only markers learn their position; it is the index the command gets by the append below.
    if (CPCControlObject* control = command->AsControl())
        control->m_nIndex = index;
    m_playsAlone = m_playsAlone && command->PlaysAlone();
    m_commands.push_back(command);
    return index;
}

void CPrintCommandList::Play(CDC* dc, int context)
{
    for (CPrintCommand* command : m_commands)
        command->Draw(dc, context);
    // Must follow the last command, on the same context, because the page's last font is still
    // selected until then.
    CPCFont::EndPagePlayback(dc);
}

void CPrintCommandList::RemoveAt(int index, int count)
{
    if (index < 0 || count <= 0 || index >= GetSize())
        return;
    // A count past the end is cut: index 8 and count 5 in a list of 10 take out two commands.
    int end = std::min(GetSize(), index + count);
    m_commands.erase(m_commands.begin() + index, m_commands.begin() + end);
}

void CPrintCommandList::DeleteAll()
{
    // Deletion goes through the virtual destructor, so operator delete receives the real object
    // size and returns the block to the pool or heap it came from.
    for (CPrintCommand* command : m_commands)
        delete command;
    m_commands.clear();
    m_playsAlone = true;
    // The current font pointed to a command of this list, which is now gone. The page settings are
    // left as they were.
    m_pCurrentFont = nullptr;
}
