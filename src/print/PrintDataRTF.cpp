/*
 * Routes print calls either to the base class or, in RTF mode, into m_items, the pieces of the
 * line being built. SetFont and the text calls fill or open items; NewLine, PageBreak, CloseRtf or
 * a newLine of 1 hands them to WritePendingLine, which writes a table row or a paragraph and
 * empties the items. OpenRtf has to succeed, or ShareRtfOutput borrow an open file, before
 * anything is written. StartRtfPages then runs the print step, and CloseRtf writes the last line
 * and the document end.
 */
#include "print/PrintDataRTF.h"

#include "values/StrUtil.h"

namespace {

bool g_rtfTable = true;

// A4 in twips and the margins of the RTF pages.
constexpr int kA4WidthTwips = 11906;   // round(2100 * 1440 / 254)
constexpr int kA4HeightTwips = 16838;  // round(2970 * 1440 / 254)
constexpr int kMarginTwips = 1440;
// Equals kA4WidthTwips less both margins (11906 - 2 * 1440), so 100 percent ends at the right
// margin; change the three together.
constexpr int kLineTwips = 9026;       // round(1592 * 1440 / 254), 159.2 mm

}  // namespace

bool GetRtfTableSetting() { return g_rtfTable; }
void SetRtfTableSetting(bool on) { g_rtfTable = on; }

int RtfTwipsFromPercent(int percent)
{
    // 64 bits hold the product for any int. Halves round away from zero on both signs: 33 gives
    // 297858, then 297908 / 100 = 2979, and -33 gives -2979.
    int64_t p = static_cast<int64_t>(percent) * kLineTwips;
    int64_t q = p >= 0 ? (p + 50) / 100 : -((-p + 50) / 100);
    return static_cast<int>(q);
}

CPrintDataRTF::CPrintDataRTF() { ResetLineItems(); }

CPrintDataRTF::~CPrintDataRTF() = default;

// ---- Line items ----------------------------------------------------------------------------------

void CPrintDataRTF::ResetLineItems()
{
    for (auto& item : m_items) {
        item = LineItem();
        item.fontNumber = m_defaultFont;
    }
    m_current = 0;
}

void CPrintDataRTF::SetDefaultFontNumber(int number)
{
    m_defaultFont = number < 0 ? 0 : number;
    // Items that hold no text yet are written in the default font.
    for (auto& item : m_items)
        if (!item.hasText)
            item.fontNumber = m_defaultFont;
}

// Moves on only when the current item already holds text, so SetFont followed by PrintTextAt fills
// one slot, and of two SetFont calls in a row just the second counts.
void CPrintDataRTF::NextLineItem()
{
    if (!Current().hasText)
        return;
    int x = Current().x;
    // The index stops at the last slot, 19, which keeps Current() inside the array.
    if (m_current < kLineItems - 1)
        ++m_current;
    Current().x = x;
}

CPrintDataRTF::LineItem& CPrintDataRTF::NextTextItem(int x, int alignment, const char* text)
{
    NextLineItem();
    LineItem& item = Current();
    item.x = x;
    item.alignment = alignment;
    item.text = text ? text : "";
    item.hasText = true;
    return item;
}

// Searches without regard to case. The index found is the number written to the file, so the
// collection must keep the order of the file's font table.
int CPrintDataRTF::FontNumber(const char* face) const
{
    if (!m_fonts || !face)
        return m_defaultFont;
    for (size_t i = 0; i < m_fonts->size(); ++i)
        if ((*m_fonts)[i].CompareNoCase(face) == 0)
            return static_cast<int>(i);
    return m_defaultFont;
}

// Does not ask whether any item holds text: outside a table an empty line still ends a paragraph,
// which is how NewLine makes a blank line. A row counter of -1 means that no table is open.
void CPrintDataRTF::WritePendingLine()
{
    if (!m_bRtfMode || !m_rtfFile)
        return;
    if (g_rtfTable && m_rowCounter != -1)
        WriteTableRow();
    else
        WriteParagraph();
}

void CPrintDataRTF::WriteTableRow()
{
    CPRTFFile& f = *m_rtfFile;
    // The row definition precedes the first row only; the rows after it keep it until the next
    // \trowd.
    if (m_rowCounter == 0)
    {
        CString start = "\\trowd ";
        // \cellx takes a cell's right edge, hence i + 1 to skip the table's left edge: edges 0,
        // 30, 100 give \cellx2708 and \cellx9026.
        for (int i = 0; i < m_columnCount; ++i)
            start.AppendFormat("\\cellx%d ", RtfTwipsFromPercent(m_columnEdges ? m_columnEdges[i + 1] : 100));
        start += "\\intbl\r\n";
        f.WriteRaw(start);
    }
    f.WriteRaw("{");
    int j = 0;
    for (int column = 0; column < m_columnCount; ++column)
    {
        // Items go to columns in the order they were collected, whatever their x. A SetFont after
        // a text opens a new item and so a new cell. Columns past the last item get an empty cell,
        // because a row needs as many \cell as \cellx.
        if (j <= m_current)
        {
            const LineItem& item = m_items[static_cast<size_t>(j)];
            if (j == 0 || item.fontChanged)
                f.SetRunFont(item.fontNumber, item.points, item.bold, item.italic, item.underline);
            if (item.hasText)
            {
                static const char* const kAlign[] = {"\\ql ", "\\qc ", "\\qr "};
                if (item.alignment >= 0 && item.alignment <= 2)
                    f.WriteRaw(kAlign[item.alignment]);
                f.WriteRun(item.text);
            }
            ++j;
        }
        f.WriteRaw("\\cell ");
    }
    f.WriteRaw("}{\\row}\r\n");
    ++m_rowCounter;
    // Unlike after a paragraph, no font is carried over: the next row starts with the default font
    // at 10 points unless SetFont is called.
    ResetLineItems();
}

void CPrintDataRTF::WriteParagraph()
{
    CPRTFFile& f = *m_rtfFile;
    std::array<bool, kLineItems> tabbed{};
    // Tab stops are paragraph properties and must stand before the text, hence two passes. An item
    // at x 0 that is not centred gets no stop and runs on behind the one before it.
    for (int i = 0; i <= m_current; ++i)
    {
        const LineItem& item = m_items[static_cast<size_t>(i)];
        bool centred = item.alignment == 1 && item.width != 0;
        if (item.x > 0 || centred)
        {
            // For a centred item width holds the right edge, not a length: 20 and 80 give 50
            // percent, a stop at 4513 twips.
            int position = centred ? (item.x + item.width) / 2 : item.x;
            f.AddTabStop(RtfTwipsFromPercent(position), item.alignment, i == m_current);
            tabbed[static_cast<size_t>(i)] = true;
        }
    }
    LineItem last;
    for (int i = 0; i <= m_current; ++i)
    {
        const LineItem& item = m_items[static_cast<size_t>(i)];
        if (tabbed[static_cast<size_t>(i)])
            f.WriteTab();
        if (i == 0 || item.fontChanged)
        {
            f.SetRunFont(item.fontNumber, item.points, item.bold, item.italic, item.underline);
            // A copy, because ResetLineItems wipes m_items before the font is carried over.
            last = item;
        }
        if (item.hasText)
            f.WriteRun(item.text);
    }
    f.EndParagraph();
    ResetLineItems();
    // The next line starts in the font this one ended with.
    LineItem& first = m_items[0];
    first.fontNumber = last.fontNumber;
    first.points = last.points;
    first.bold = last.bold;
    first.italic = last.italic;
    first.underline = last.underline;
    first.fontChanged = true;
}

void CPrintDataRTF::CloseTableState()
{
    m_rowCounter = -1;
    m_columnCount = 0;
    m_columnEdges = nullptr;
    m_secondEdges = nullptr;
}

// ---- Overrides -------------------------------------------------------------------------------------

void CPrintDataRTF::SetFont(const char* face, BYTE pitchAndFamily, int points, bool bold, bool italic, bool underline,
                            bool strikeOut)
{
    if (!m_bRtfMode)
    {
        CPrintData::SetFont(face, pitchAndFamily, points, bold, italic, underline, strikeOut);
        return;
    }
    NextLineItem();
    LineItem& item = Current();
    // With x 0 there is no tab, so text added by PrintText continues directly behind the previous
    // item in the new font.
    item.x = 0;
    item.fontNumber = FontNumber(face);
    item.points = points;
    item.bold = bold;
    item.italic = italic;
    item.underline = underline;
    item.fontChanged = true;
}

// The fixed text styles and the resource headings belong to other printouts; these documents
// choose their fonts themselves.
void CPrintDataRTF::SetTextStyle(int) {}
void CPrintDataRTF::PrintResourceHeading(UINT) {}

void CPrintDataRTF::KeepLines(int lines)
{
    if (!m_bRtfMode)
        CPrintData::KeepLines(lines);
}

void CPrintDataRTF::NewLine(int percent)
{
    if (!m_bRtfMode)
    {
        CPrintData::NewLine(percent);
        return;
    }
    WritePendingLine();
}

void CPrintDataRTF::PageBreak()
{
    if (!m_bRtfMode)
    {
        CPrintData::PageBreak();
        return;
    }
    // The collected line belongs to the page that is ending, so it goes out before the break.
    WritePendingLine();
    if (m_rtfFile)
        m_rtfFile->NewPage();
}

// The RTF file has no position to go back to; a printout on pages has its line printer's.
void CPrintDataRTF::GetPosition(int* x, int* y, int* page)
{
    // In RTF mode the outputs stay untouched, so callers must set them beforehand.
    if (!m_bRtfMode)
        CPrintData::GetPosition(x, y, page);
}

void CPrintDataRTF::MoveTo(int x, int y, int page)
{
    if (!m_bRtfMode)
        CPrintData::MoveTo(x, y, page);
}

void CPrintDataRTF::UpdateMaxPosition(int* x, int* y, int* page)
{
    if (!m_bRtfMode)
        CPrintData::UpdateMaxPosition(x, y, page);
}

void CPrintDataRTF::MultiLineText(const char* text, const char* face, int points, int x1, int x2, bool bold,
                                  bool italic, bool underline)
{
    if (!m_bRtfMode)
    {
        CPrintData::MultiLineText(text, face, points, x1, x2, bold, italic, underline);
        return;
    }
    NextLineItem();
    LineItem& item = Current();
    item.text = text ? text : "";
    item.hasText = true;
    item.fontNumber = FontNumber(face);
    item.points = points;
    item.x = x1;
    item.width = x2;
    item.bold = bold;
    item.italic = italic;
    item.underline = underline;
    item.fontChanged = true;
    WritePendingLine();
}

CString& CPrintDataRTF::FitText(CString& out, const char* text, int x1, int x2, int mode)
{
    if (!m_bRtfMode)
        return CPrintData::FitText(out, text, x1, x2, mode);
    // No width is measured for the file: the text comes back in full.
    out = text ? text : "";
    return out;
}

void CPrintDataRTF::PrintText(const char* text, int newLine)
{
    if (!m_bRtfMode)
    {
        CPrintData::PrintText(text, newLine);
        return;
    }
    // Appends, so "a" and then "b" become one run "ab" in the item's font.
    Current().text += text ? text : "";
    Current().hasText = true;
    if (newLine == 1)
        WritePendingLine();
}

void CPrintDataRTF::PrintTextAt(int x, const char* text, int newLine)
{
    if (!m_bRtfMode)
    {
        CPrintData::PrintTextAt(x, text, newLine);
        return;
    }
    NextTextItem(x, 0, text);
    if (newLine == 1)
        WritePendingLine();
}

void CPrintDataRTF::PrintTextAtMm(int mm, const char* text, int newLine)
{
    if (!m_bRtfMode)
        CPrintData::PrintTextAtMm(mm, text, newLine);
}

void CPrintDataRTF::PrintCentred(int x1, int x2, const char* text, int newLine)
{
    if (!m_bRtfMode)
    {
        CPrintData::PrintCentred(x1, x2, text, newLine);
        return;
    }
    NextTextItem(x1, 1, text).width = x2;
    if (newLine == 1)
        WritePendingLine();
}

void CPrintDataRTF::PrintRight(int x, const char* text, int newLine)
{
    if (!m_bRtfMode)
    {
        CPrintData::PrintRight(x, text, newLine);
        return;
    }
    NextTextItem(x, 2, text);
    if (newLine == 1)
        WritePendingLine();
}

void CPrintDataRTF::PrintRule(int x1, int x2, int newLine)
{
    if (!m_bRtfMode)
    {
        HLine(x1, x2, newLine, 0);
        return;
    }
    NextLineItem();
    LineItem& item = Current();
    item.x = x1;
    item.width = x2;
    item.rule = true;
    // Marks the slot as taken, so that the next item does not overwrite it.
    item.hasText = true;
    if (newLine == 1)
        WritePendingLine();
}

void CPrintDataRTF::PrintPageNumberField(int x, int value, bool xInPercent)
{
    if (!m_bRtfMode)
        AddPageNumberField(x, value, xInPercent, false);
}

void CPrintDataRTF::PrintStringRef(int x, const CString* reference)
{
    if (!m_bRtfMode)
        AddStringRefField(x, reference);
}

void CPrintDataRTF::PrintPicture(const char* picture, int placement, bool advance)
{
    if (!m_bRtfMode)
        AddPicture(picture, placement, advance);
}

// ---- The RTF file ------------------------------------------------------------------------------------

bool CPrintDataRTF::OpenRtf(const char* path)
{
    auto file = std::make_unique<CPRTFFile>();
    if (!file->OpenForWriting(path))
        return false;
    // Members change only after a successful open; a failure leaves the former file and mode in
    // place.
    m_ownedFile = std::move(file);
    m_rtfFile = m_ownedFile.get();
    m_rtfFile->WriteDocumentStart();
    m_bRtfMode = true;
    CloseTableState();
    return true;
}

void CPrintDataRTF::AddRtfFont(const char* face)
{
    if (m_rtfFile)
        m_rtfFile->AddFont(face);
}

void CPrintDataRTF::WriteRtfHeader(const char* first, const char* second)
{
    if (m_rtfFile)
        m_rtfFile->WriteHeader(first, second);
}

void CPrintDataRTF::SetRtfHeaderTexts(const char* first, const char* second)
{
    if (m_rtfFile)
        m_rtfFile->SetHeaderTexts(first, second);
}

void CPrintDataRTF::StartRtfPages()
{
    if (m_rtfFile)
    {
        RECT margins{kMarginTwips, kMarginTwips, kMarginTwips, kMarginTwips};
        m_rtfFile->WritePageSetup(kA4WidthTwips, kA4HeightTwips, margins);
    }
    ResetLineItems();
    Print(0);
}

void CPrintDataRTF::CloseRtf()
{
    // Needs the file and RTF mode still set, so it comes before the cleanup.
    WritePendingLine();
    if (m_rtfFile)
        m_rtfFile->WriteDocumentEnd();
    if (m_ownedFile)
    {
        m_ownedFile->Close();
        m_ownedFile.reset();
    }
    m_rtfFile = nullptr;
    m_bRtfMode = false;
}

// Does not write the line being collected. Finish it before opening or closing a table, or it is
// written in the new state, for instance as the first row.
void CPrintDataRTF::SetRtfTable(int columnCount, const int* edges, const int* second)
{
    if (!m_bRtfMode)
        return;
    if (columnCount <= 0 || !edges)
    {
        CloseTableState();
        // Ends the open group, uses \pard to take the following text out of the table, and opens a
        // new group for it.
        if (g_rtfTable && m_rtfFile)
            m_rtfFile->WriteRaw("}\\pard{\r\n");
        return;
    }
    m_rowCounter = 0;
    m_columnCount = columnCount;
    // Only the pointer is kept; the array must stay valid until the first row is written, where it
    // is read.
    m_columnEdges = edges;
    m_secondEdges = second;
}

void CPrintDataRTF::ShareRtfOutput(CPrintDataRTF* other, int)
{
    if (!other)
        return;
    SetLinePrint(other->GetLinePrint());
    m_bRtfMode = other->m_bRtfMode;
    m_ownedFile.reset();
    // Borrowed: the other document must keep the file open while this one writes.
    m_rtfFile = other->m_rtfFile;
    m_fonts = other->m_fonts;
    // Set before ResetLineItems, which stamps this number into each item.
    m_defaultFont = other->m_defaultFont;
    CloseTableState();
    ResetLineItems();
}
