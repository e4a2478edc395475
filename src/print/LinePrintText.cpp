// The line printer's operations that put visible content on the page: texts at percent
// positions, shortened texts, rules, wrapped and marked-up blocks, framed cells and the fields
// that are filled when the page is played.

#include "platform/gdi/DC.h"
#include "print/LinePrint.h"
#include "print/MLDC.h"
#include "print/PlaceHolderPrintCommand.h"
#include "print/PrintCommand.h"
#include "print/PrintData.h"

#include <algorithm>
#include <utility>

namespace
{

// Converts whole millimetres to twips, with 1440 twips to 25.4 mm. Both sides are scaled by ten to
// stay in integers, and MulDiv rounds to the nearest: 10 mm gives 100 * 1440 / 254 = 566.9, so
// 567.
int MmToTwips(int mm) { return MulDiv(mm * 10, 1440, 254); }

}  // namespace

// Without a DC or a text the size is zero, so callers can go on and place an empty extent instead
// of testing for a DC themselves.
CSize CLinePrint::MeasureText(const char* text, int count) const
{
    if (!m_pDC || !text)
        return CSize(0, 0);
    return m_pDC->GetTextExtent(text, count);
}

int CLinePrint::TextWidth(const char* text) const
{
    CString t(text);
    return MeasureText(t, t.GetLength()).cx;
}

void CLinePrint::EndLineIfFlag(int newLine)
{
    // Only the low 16 bits count: 1 and 0x10001 end the line, while 0 and 2 leave the position
    // beside the printed text.
    if ((newLine & 0xFFFF) == 1)
        NewLine(100);
}

void CLinePrint::BreakBeforeText(int height)
{
    // A text whose bottom would land exactly on the limit already goes to the next page. Header
    // mode is exempt, so header content does not start a page from here.
    if (!m_bHeaderMode && m_y + height >= BottomLimit())
    {
        m_newPagePending = 1;
        // EnsurePage runs at once, not with the next output, because the caller works out its
        // rectangle from m_y right after this call.
        EnsurePage();
    }
}

void CLinePrint::AppendText(const CString& text, const RECT& rect, UINT format, int maxLines)
{
    // The command is handed over as a raw pointer and nothing here frees it afterwards.
    Append(new CPCDrawText(text, rect, format, maxLines));
}

// place: CSize -> SPlacedText.
template <class Place>
void CLinePrint::PrintSingleLine(CString&& text, int newLine, UINT format, const Place& place)
{
    EnsurePage();
    if (text.IsEmpty())
    {
        // An empty text adds no command and leaves m_x alone, but the line end the caller asked
        // for still happens.
        EndLineIfFlag(newLine);
        return;
    }
    // The order matters: the size decides whether a page break is needed, and place() may run only
    // after that break because it reads the current m_y. The text is moved away last, when nothing
    // here needs it any more.
    CSize size = MeasureText(text, text.GetLength());
    BreakBeforeText(size.cy);
    SPlacedText placed = place(size);
    // The command keeps the text itself.
    Append(new CPCDrawText(std::move(text), placed.rect, format));
    m_x = placed.nextX;
    EndLineIfFlag(newLine);
}

// The variants of a caller's text copy it once the page is begun, as it was to be printed.
void CLinePrint::PrintText(const char* text, int newLine)
{
    EnsurePage();
    PrintSingleLine(CString(text), newLine, kFormatSingleLeft, [this](CSize size) {
        // The rectangle is exactly as large as the measured text. The next text starts one unit to
        // the right of it.
        CRect r(m_x, m_y, m_x + size.cx, m_y + size.cy);
        return SPlacedText{r, r.right + 1};
    });
}

void CLinePrint::PrintTextAt(int x, const char* text, int newLine)
{
    // The page is begun before m_x is set, so whatever starting a page does to the position cannot
    // undo the requested column.
    EnsurePage();
    m_x = XFromPercent(x);
    PrintText(text, newLine);
}

void CLinePrint::PrintTextAt(int x, CString&& text, int newLine)
{
    // Same order as in the other variant. The text is moved through to the command, so the
    // caller's string must not be used afterwards.
    EnsurePage();
    m_x = XFromPercent(x);
    PrintSingleLine(std::move(text), newLine, kFormatSingleLeft, [this](CSize size) {
        CRect r(m_x, m_y, m_x + size.cx, m_y + size.cy);
        return SPlacedText{r, r.right + 1};
    });
}

void CLinePrint::PrintTextAtMm(int mm, const char* text, int newLine)
{
    EnsurePage();
    // The millimetre value becomes m_x directly, without the percent conversion or any margin
    // being added here.
    m_x = MmToTwips(mm);
    PrintText(text, newLine);
}

void CLinePrint::PrintCentred(int x1, int x2, const char* text, int newLine)
{
    EnsurePage();
    PrintSingleLine(CString(text), newLine, kFormatSingleCentred, [&](CSize size) {
        int left = XFromPercent(x1);
        int right = XFromPercent(x2);
        // The rectangle spans the whole column from x1 to x2 and the format does the centring
        // within it, so the text width does not enter into the rectangle.
        return SPlacedText{CRect(left, m_y, right, m_y + size.cy), (left + right) / 2 + size.cx + 1};
    });
}

void CLinePrint::PrintRight(int x, const char* text, int newLine)
{
    EnsurePage();
    PrintRight(x, CString(text), newLine);
}

void CLinePrint::PrintRight(int x, CString&& text, int newLine)
{
    PrintSingleLine(std::move(text), newLine, kFormatSingleRight, [&](CSize size) {
        // The right edge is fixed and the left edge follows from the measured width, so a longer
        // text grows to the left.
        int right = XFromPercent(x);
        return SPlacedText{CRect(right - size.cx, m_y, right, m_y + size.cy), right + 1};
    });
}

// Drops one character per round until the text is strictly narrower than width. Mode 2 cuts at the
// front, other modes at the end: "Hello" becomes "Hell...", then "Hel...", or in mode 2 "...ello",
// then "...llo".
CString CLinePrint::FitToWidth(const char* text, int width, int mode) const
{
    CString original(text);
    if (original.IsEmpty())
        return CString();
    CString s = original;
    while (MeasureText(s, s.GetLength()).cx >= width)
    {
        if (mode == 2)
        {
            // The dots of the previous round come off first, so that the next cut removes a
            // character of the text and not a dot.
            if (s.Left(3) == "...")
                s = s.Mid(3);
            // Nothing but the dots was left and even they were too wide. The full text is returned
            // then, so the result can be wider than the column.
            if (s.IsEmpty())
                return original;
            s = "..." + s.Mid(1);
        }
        else
        {
            if (s.Right(3) == "...")
                s = s.Left(s.GetLength() - 3);
            if (s.IsEmpty())
                return original;
            s = s.Left(s.GetLength() - 1) + "...";
        }
    }
    return s;
}

CString CLinePrint::FitText(const char* text, int x1, int x2, int mode)
{
    // Only the distance between the two percent positions matters, so the result fits any column
    // of the same width.
    return FitToWidth(text, XFromPercent(x2) - XFromPercent(x1), mode);
}

CString CLinePrint::FitTextMm(const char* text, int mm1, int mm2, int mode)
{
    return FitToWidth(text, MmToTwips(mm2) - MmToTwips(mm1), mode);
}

void CLinePrint::PrintFittedText(int x1, int x2, const char* text, int newLine)
{
    EnsurePage();
    // Mode 0 cuts at the end. The shortened string is a temporary, so the overload that takes it
    // over is chosen and no further copy is made here.
    PrintTextAt(x1, FitText(text, x1, x2, 0), newLine);
}

void CLinePrint::HLine(int x1, int x2, int newLine, COLORREF colour)
{
    EnsurePage();
    // Rounds m_y up to a multiple of 20 twips, which is one point: 101 becomes 120 and 120 stays.
    // The rounded value is kept, so later output on this line starts from it as well.
    m_y = (m_y + 19) / 20 * 20;
    int left = XFromPercent(x1);
    int right = XFromPercent(x2);
    Append(new CPCFillRect(CRect(left, m_y, right, m_y), colour));
    m_x = right + 1;
    EndLineIfFlag(newLine);
}

int CLinePrint::MeasureWrapped(const CString& text, int left, int right, UINT format) const
{
    if (!m_pDC)
        return 0;
    CRect r(left, m_y, right, BottomLimit());
    // DT_CALCRECT makes DrawText compute the height without drawing, and DT_NOPREFIX keeps "&" an
    // ordinary character. The rectangle that DrawText changes is a local one, so the print
    // position is untouched.
    return m_pDC->DrawText(text, text.GetLength(), &r, format | DT_CALCRECT | DT_NOPREFIX);
}

// Prints a wrapped block as a single command, which is not split over pages, and moves m_y below
// it. An empty text leaves the position as it was.
void CLinePrint::WrappedText(const char* text, int x1, int x2, UINT format, int inset)
{
    EnsurePage();
    CString t(text);
    if (t.IsEmpty())
        return;
    int left = XFromPercent(x1) + inset;
    int right = XFromPercent(x2) - inset;
    int height = MeasureWrapped(t, left, right, format | DT_WORDBREAK);
    // One "X" measured with the same format gives the height of a line. A block of 720 with lines
    // of 240 is stored with at most 3 lines; -1 is passed when no line height could be measured.
    int lineHeight = MeasureWrapped("X", left, right, format | DT_WORDBREAK);
    int maxLines = lineHeight > 0 ? height / lineHeight : -1;
    AppendText(t, CRect(left, m_y, right, m_y + height), format | DT_WORDBREAK | DT_NOPREFIX, maxLines);
    m_y += height;
    m_x = right + 1;
}

// Lays out the marked-up text from start without drawing and returns the height used down to
// bottom. *consumed is counted from start, not from the beginning of the text. Without a DC both
// are 0, which ends the callers' loops.
int CLinePrint::MarkupPieceHeight(const char* text, const char* face, int points, int left, int right, bool bold,
                                  bool italic, bool underline, int top, int bottom, int start, int* consumed)
{
    *consumed = 0;
    if (!m_pDC)
        return 0;
    CMLDC ml;
    ml.Attach(m_pDC->m_hDC);
    ml.SetAttribDC(m_pDC->m_hAttribDC ? m_pDC->m_hAttribDC : m_pDC->m_hDC);
    // The resolution is read from the attribute DC, so this has to follow SetAttribDC. It updates
    // values that all CMLDC objects share.
    ml.ReadResolution();
    ml.SetFaceName(face && *face ? face : CPrintData::kDefaultFace);
    // A point is 20 twips, so 10 points become -200. The negative sign asks GDI for the character
    // height without the internal leading.
    ml.SetFontHeight(-points * 20);
    ml.SetStyle(bold, italic, underline);
    CRect r(left, top, right, bottom);
    int height = ml.DrawMultiLine(2, text + start, -1, &r, 0, 0, kFormatNoPrefix, FALSE);
    *consumed = ml.GetStopPosition();
    // The DC belongs to the line printer, so it is detached before ml goes out of scope.
    ml.Detach();
    ml.ReleaseAttribDC();
    return height;
}

void CLinePrint::MultiLineText(const char* text, const char* face, int points, int x1, int x2, bool bold, bool italic,
                               bool underline, int inset)
{
    EnsurePage();
    CString t(text);
    if (t.IsEmpty() || !m_pDC)
        return;
    int left = XFromPercent(x1) + inset;
    int right = XFromPercent(x2) - inset;
    // Each piece's command gets the whole text, its piece number and this first top, not a
    // substring, so firstTop must keep its value when later pieces move to new pages.
    const int firstTop = m_y;
    int start = 0;
    int top = m_y;
    int height = 0;
    // A text that never ends a piece cannot hold the layout up: at most one piece per character.
    for (int piece = 0; piece <= t.GetLength(); ++piece)
    {
        int consumed = 0;
        height = MarkupPieceHeight(t, face, points, left, right, bold, italic, underline, top, BottomLimit(), start,
                                   &consumed);
        Append(new CPCMLDrawText(t, piece, firstTop, CRect(left, top, right, top + height), face && *face ? face : CPrintData::kDefaultFace,
                                 -points * 20, bold, italic, underline));
        // The layout reached the end or made no progress. With 300 characters, a first piece that
        // consumes 180 leads to a second from 180; when that consumes 120, the sum is 300 and the
        // loop ends.
        if (consumed <= 0 || start + consumed >= t.GetLength())
            break;
        start += consumed;
        m_newPagePending = 1;
        EnsurePage();
        // The new page has its own position and body start, so top and both side edges are worked
        // out again before the next piece is measured.
        top = std::max(m_y, m_bodyStart);
        left = XFromPercent(x1) + inset;
        right = XFromPercent(x2) - inset;
    }
    m_y = top + height;
    // The break is only noted here; the next output that calls EnsurePage carries it out. A block
    // that ends the document therefore does not start a page itself.
    if (m_y >= BottomLimit() && !m_bHeaderMode)
        m_newPagePending = 1;
}

// Adds up the heights MultiLineText would use, but begins no page and moves no position. Each
// piece is measured over a full page from the top margin, so the result does not depend on the
// current m_y.
int CLinePrint::TextHeight(const char* text, const char* face, int points, int x1, int x2, bool bold, bool italic,
                           bool underline, int inset)
{
    CString t(text);
    if (t.IsEmpty() || !m_pDC)
        return 0;
    int left = XFromPercent(x1) + inset;
    int right = XFromPercent(x2) - inset;
    int total = 0;
    int start = 0;
    for (int piece = 0; piece <= t.GetLength(); ++piece)
    {
        int consumed = 0;
        total += MarkupPieceHeight(t, face, points, left, right, bold, italic, underline, m_margins.top, BottomLimit(),
                                   start, &consumed);
        if (consumed <= 0 || start + consumed >= t.GetLength())
            break;
        start += consumed;
    }
    return total;
}

int CLinePrint::CountTextLines(const char* text, const char* face, int points, int x1, int x2, bool bold, bool italic,
                               bool underline, int inset)
{
    int height = TextHeight(text, face, points, x1, x2, bold, italic, underline, inset);
    int line = TextHeight("X", face, points, x1, x2, bold, italic, underline, inset);
    // A line height of 0 means that nothing could be measured, for instance without a DC. The
    // answer 1 avoids the division and makes DrawCell treat the text as a single line.
    if (line == 0)
        return 1;
    return height / line;
}

void CLinePrint::DrawCell(UINT format, int x1, int x2, int leftEdge, int topEdge, int rightEdge, int bottomEdge,
                          const char* text, COLORREF fill, int lines, bool multiLine)
{
    EnsurePage();
    CString t(text);
    const int left = XFromPercent(x1);
    const int right = XFromPercent(x2);
    int lineHeight = LineHeight();
    int frameTop = m_y;
    int frameBottom = m_y + lineHeight;
    if (CPCFont* font = CurrentList()->m_pCurrentFont)
    {
        // A caller's count of 2 or more is taken as it is; otherwise the text is laid out to count
        // its lines. The 25 is the same inset the text is printed with, so both wrap alike.
        int n = lines >= 2 ? lines
                           : CountTextLines(t, font->m_strFace, font->m_nPoints, x1, x2, font->m_bBold, font->m_bItalic,
                                            font->m_bUnderline, 25);
        if (fill != kNoFill)
            Append(new CPCFillRect(CRect(left, m_y, right, m_y + lineHeight), fill));
        if (n != 1 && multiLine)
        {
            int oldY = m_y;
            // Moves the start up by one font height for each line beyond the first. With m_y 1000,
            // a line height of 300, a font height of 240 and 3 lines, the text starts at 1000 +
            // 300 - 480 = 820.
            m_y = m_y + lineHeight - (n - 1) * FontHeightTwips();
            if (lines >= 2)
                frameTop = m_y;
            // MultiLineText takes no alignment, so centred and right-aligned cells go through
            // WrappedText, which does not interpret the markup codes.
            if (format & (DT_CENTER | DT_RIGHT))
                WrappedText(t, x1, x2, format | DT_WORDBREAK | DT_NOPREFIX, 25);
            else
                MultiLineText(t, font->m_strFace, font->m_nPoints, x1, x2, font->m_bBold, font->m_bItalic,
                              font->m_bUnderline, 25);
            // Printing the block moved m_y down. The smaller value brings it back to the row's
            // start, so the next cell of the row begins level with this one.
            m_y = std::min(oldY, m_y);
            frameBottom = oldY + lineHeight;
        }
        else if (!t.IsEmpty())
        {
            int y = m_y + lineHeight;
            if (y >= BottomLimit() && !m_bHeaderMode)
            {
                m_newPagePending = 1;
                EnsurePage();
                y = m_y + lineHeight;
                frameTop = m_y;
                frameBottom = m_y + lineHeight;
            }
            AppendText(t, CRect(left + 25, y, right - 25, y), format | kFormatSingleLeft);
            m_x = right - 25 + 1;
        }
    }
    // The frame is appended after the fill and the text, and with the final top and bottom that
    // the branches above have settled.
    Append(new CPCRect(CRect(left, frameTop, right, frameBottom), leftEdge, topEdge, rightEdge, bottomEdge));
}

void CLinePrint::AddPageNumberField(int x, int pageNumber, bool xIsPercent, bool omitSingle)
{
    EnsurePage();
    int right = xIsPercent ? XFromPercent(x) : MmToTwips(x);
    // The digits are not known yet, so the field is made as wide as this sample text and is placed
    // to the left of the right edge.
    CSize size = MeasureText("888(888)", 8);
    // The address of the section's total is passed, not its present value. Sections beyond the
    // table get a null pointer instead of an address outside it.
    const int* total = m_sectionCount < kMaxPrintSections ? SectionTotal(m_sectionCount) : nullptr;
    Append(new CPCPrintPageNum(pageNumber, CRect(right - size.cx, m_y, right, m_y + size.cy), omitSingle, total));
    m_x = right + 1;
}

void CLinePrint::AddStringRefField(int x, const CString* text)
{
    EnsurePage();
    int right = XFromPercent(x);
    // The width comes from the sample, not from the referenced string, which is not read here.
    // Only its pointer goes to the command.
    CSize size = MeasureText("###", 3);
    Append(new CPCStringRef(CRect(right - size.cx, m_y, right, m_y + size.cy), text));
    m_x = right + 1;
}

void CLinePrint::AddPicture(const char* fileName, int alignment, bool advance)
{
    const int width = 4564;
    const int height = 2381;
    int left = m_margins.left;
    if (alignment == 1)
        left = m_margins.left + (m_pageWidth - m_margins.right - m_margins.left) / 2 - 2279;
    else if (alignment == 2)
        left = m_pageWidth - m_margins.right - width;
    Append(new CPCPicture(fileName, alignment, CRect(left, m_y, left + width, m_y + height)));
    // Without advance the position stays at the picture's top, so the caller can print beside it.
    if (advance)
        m_y += height;
}

void CLinePrint::AddPlaceHolder(CPlaceHolderPrintCommand* command, const char* text)
{
    if (!command)
        return;
    EnsurePage();
    // Position and text are filled in after the page is begun and before the command joins the
    // list. A null command is ignored without starting a page.
    command->m_y = m_y;
    command->m_text = text;
    Append(command);
}
