/*
 * Gives printable documents their default print steps and builds headings, titles and column
 * tables from a few primitives that end in the bound line printer. HeadingAt, PrintColumnHeadings
 * and PrintPendingTitle work through the virtual SetFont, DrawCell, PrintTextAt and NewLine, so an
 * override of one of those reaches them too. Between calls a document keeps its pending title with
 * continuation, its column records and m_bBusy, which stops a page heading from starting a title
 * inside another. CHeader uses the same binding to install or clear the page header.
 */
#include "print/PrintData.h"

#include "print/LinePrint.h"
#include "values/StrUtil.h"

// The line printer is only borrowed: destroying a document does not delete it.
CPrintData::~CPrintData() = default;

bool CPrintData::BeginPrintWithSettings(CPrintInfoStruct*, CPrintDialog*) { return true; }
bool CPrintData::BeginPrint(int, CPrintDialog*) { return true; }
// Does not fall through to Print, so a class whose output must appear on both routes overrides
// both, as CHeader does.
int CPrintData::PrintWithSettings(CPrintInfoStruct*) { return 0; }
int CPrintData::Print(int) { return 0; }

// Goes through PrintTitleById so that a derived class can pick a title by its value; the base
// version drops the value and prints the pending title. While m_bBusy is set a title is already
// being drawn, and the heading is skipped but still reported as done.
bool CPrintData::PrintPageHeadingById(intptr_t value, int pageInSection)
{
    if (!m_bBusy)
        PrintTitleById(static_cast<int>(value), pageInSection);
    return true;
}

bool CPrintData::PrintPageHeading(int, int pageInSection)
{
    if (!m_bBusy)
        PrintPendingTitle(0, pageInSection);
    return true;
}

bool CPrintData::PrintPageFooterById(intptr_t, int) { return true; }
bool CPrintData::PrintPageFooter(int, int) { return true; }

CSize CPrintData::GetPrintingOffset(CSize& offset)
{
    // The result goes out both through the argument and as the return value, so an override has to
    // keep the two equal.
    offset = CSize(0, 0);
    return offset;
}

bool CPrintData::EndPrint() { return true; }
HGLOBAL CPrintData::GetDevNames() { return nullptr; }
HGLOBAL CPrintData::GetDevMode() { return nullptr; }

void CPrintData::AbortPrint()
{
    if (m_pLinePrint)
        m_pLinePrint->Abort();
}

bool CPrintData::MeasureObjectById(int, const CRect&, int, int, int* next)
{
    // The out pointer is optional. Where given it is set to 0, so the caller does not read an
    // unset value.
    if (next)
        *next = 0;
    return true;
}

bool CPrintData::MeasureObject(int, const CRect&, int, int, int* next)
{
    if (next)
        *next = 0;
    return true;
}

bool CPrintData::DrawObject(CDC*, int, int, const CRect&, int, int) { return true; }
void CPrintData::DrawBlockPage(CDC*, int, int) {}

// ---- Fonts and headings -------------------------------------------------------------------------

void CPrintData::SetFont(const char* face, BYTE pitchAndFamily, int points, bool bold, bool italic, bool underline,
                         bool strikeOut)
{
    if (m_pLinePrint)
        m_pLinePrint->SetFont(face, pitchAndFamily, points, bold, italic, underline, strikeOut);
}

void CPrintData::SetTextStyle(int style)
{
    // Unlisted styles fall back to 10 point regular. The whole font is replaced, so underline and
    // strikeout from an earlier SetFont are switched off as well.
    SetFont(kDefaultFace, kDefaultPitchAndFamily, style == 3 ? 14 : 10, style == 1 || style == 3, style == 2);
}

void CPrintData::PrintResourceHeading(UINT id)
{
    SetTextStyle(3);
    PrintTextAt(0, LoadResString(id), 1);
    SetTextStyle(0);
    NewLine(100);
}

// The empty text with x = -1 makes HeadingAt set the heading font and print nothing; the font then
// stays in force for the text that follows.
void CPrintData::SetHeading1Style() { PrintHeading1("", -1); }
void CPrintData::SetHeading2Style() { PrintHeading2("", -1); }
void CPrintData::SetHeading3Style() { PrintHeading3("", -1); }

void CPrintData::HeadingAt(int points, const char* text, int x)
{
    SetFont(kDefaultFace, kDefaultPitchAndFamily, points, true);
    // Style-only request: returning before SetTextStyle(0) is what keeps the heading font active.
    // PrintHeading2("", -1), for example, leaves 12 point bold set, while a heading with text
    // returns to 10 point regular after its line.
    if (x == -1 && (!text || !*text))
        return;
    PrintTextAt(x, text, 1);
    SetTextStyle(0);
}

void CPrintData::PrintHeading1(const char* text, int x) { HeadingAt(14, text, x); }
void CPrintData::PrintHeading1(UINT id, int x) { PrintHeading1(LoadResString(id), x); }
void CPrintData::PrintHeading2(const char* text, int x) { HeadingAt(12, text, x); }
void CPrintData::PrintHeading2(UINT id, int x) { PrintHeading2(LoadResString(id), x); }
void CPrintData::PrintHeading3(const char* text, int x) { HeadingAt(10, text, x); }
void CPrintData::PrintHeading3(UINT id, int x) { PrintHeading3(LoadResString(id), x); }
void CPrintData::PrintSizedHeading(int points, const char* text, int x) { HeadingAt(points, text, x); }

// ---- Page settings ------------------------------------------------------------------------------

void CPrintData::SetDuplex(int duplex)
{
    if (m_pLinePrint)
        m_pLinePrint->SetDuplex(duplex);
}

void CPrintData::SetOrientation(int orientation)
{
    if (m_pLinePrint)
        m_pLinePrint->SetOrientation(orientation);
}

void CPrintData::SetMargins(const RECT* millimetres)
{
    if (m_pLinePrint)
        m_pLinePrint->SetMargins(millimetres);
}

void CPrintData::SetScale(int horizontal, int vertical)
{
    if (m_pLinePrint)
        m_pLinePrint->SetScale(horizontal, vertical);
}

void CPrintData::SetPrinter(HGLOBAL devNames, HGLOBAL devMode)
{
    if (m_pLinePrint)
        m_pLinePrint->SetPrinter(devNames, devMode);
}

// ---- Lines, breaks and the cursor ----------------------------------------------------------------

void CPrintData::KeepLines(int lines)
{
    if (m_pLinePrint)
        m_pLinePrint->KeepLines(lines);
}

void CPrintData::NewLine(int percent)
{
    if (m_pLinePrint)
        m_pLinePrint->NewLine(percent);
}

void CPrintData::PageBreak()
{
    if (m_pLinePrint)
        m_pLinePrint->PageBreak();
}

void CPrintData::ConditionalPageBreak()
{
    if (m_pLinePrint)
        m_pLinePrint->ConditionalPageBreak();
}

void CPrintData::NewSection()
{
    if (m_pLinePrint)
        m_pLinePrint->NewSection();
}

void CPrintData::GetPosition(int* x, int* y, int* page)
{
    if (m_pLinePrint)
    {
        m_pLinePrint->GetPosition(x, y, page);
        return;
    }
    // Without a line printer -1 stands for "no position". Each pointer may be null on this path.
    if (x)
        *x = -1;
    if (y)
        *y = -1;
    if (page)
        *page = -1;
}

void CPrintData::MoveTo(int x, int y, int page)
{
    if (m_pLinePrint)
        m_pLinePrint->MoveTo(x, y, page);
}

// Keeps the furthest position reached, for instance across columns printed side by side. All three
// pointers must be valid and hold the maximum so far. A later page replaces it outright: with (50,
// 200) on page 1 stored and the cursor at (10, 30) on page 2, the result is (10, 30) on page 2. In
// an unbound document GetPosition reports page -1, so a stored page of 0 or more is left alone.
void CPrintData::UpdateMaxPosition(int* x, int* y, int* page)
{
    int cx = 0, cy = 0, cp = 0;
    GetPosition(&cx, &cy, &cp);
    if (cp > *page)
    {
        *x = cx;
        *y = cy;
        *page = cp;
    }
    else if (cp == *page)
    {
        if (cy > *y)
        {
            *y = cy;
            *x = cx;
        }
        else if (cx > *x)
            *x = cx;
    }
}

// ---- Output -------------------------------------------------------------------------------------

void CPrintData::HLine(int x1, int x2, int newLine, COLORREF colour)
{
    if (m_pLinePrint)
        m_pLinePrint->HLine(x1, x2, newLine, colour);
}

void CPrintData::MultiLineText(const char* text, const char* face, int points, int x1, int x2, bool bold, bool italic,
                               bool underline)
{
    if (m_pLinePrint)
        m_pLinePrint->MultiLineText(text, face, points, x1, x2, bold, italic, underline, 0);
}

void CPrintData::WrappedText(const char* text, int x1, int x2, UINT format)
{
    if (m_pLinePrint)
        m_pLinePrint->WrappedText(text, x1, x2, format, 0);
}

CString& CPrintData::FitText(CString& out, const char* text, int x1, int x2, int mode)
{
    if (m_pLinePrint)
        out = m_pLinePrint->FitText(text, x1, x2, mode);
    else
        out = text;
    return out;
}

CString& CPrintData::FitTextMm(CString& out, const char* text, int leftMm, int rightMm, int mode)
{
    if (m_pLinePrint)
        out = m_pLinePrint->FitTextMm(text, leftMm, rightMm, mode);
    else
        out = text;
    return out;
}

void CPrintData::PrintText(const char* text, int newLine)
{
    if (m_pLinePrint)
        m_pLinePrint->PrintText(text, newLine);
}

void CPrintData::PrintTitleById(int, int value2) { PrintPendingTitle(0, value2); }

bool CPrintData::PrintPendingTitle(int, int)
{
    // Drawing the cell may need a new page, and a page heading requested meanwhile would come back
    // here. The flag makes PrintPageHeading and PrintPageHeadingById skip the title until this one
    // is finished.
    m_bBusy = true;
    if (!m_title.IsEmpty())
    {
        SetFont(kDefaultFace, kDefaultPitchAndFamily, 14, true);
        DrawCell(0, 100, 0, 0, 0, 0, 0, m_title, RGB(0xC0, 0xC0, 0xC0), 1, true);
        NewLine(100);
        SetTextStyle(0);
        NewLine(100);
        // The suffix is added after drawing, so the first page shows the plain title, and it is
        // then emptied so that it is added only once. "Assets" with ", forts." prints as "Assets"
        // first and as "Assets, forts." on each later page.
        if (!m_continuation.IsEmpty())
        {
            m_title += m_continuation;
            m_continuation.Empty();
        }
    }
    m_bBusy = false;
    // The NewLine that started the page must not add another line under the title.
    if (m_pLinePrint)
        CLinePrint::SetTitlePrinted(true);
    return true;
}

void CPrintData::PrintColumnHeadings(int defaultRight, int lines)
{
    SetTextStyle(1);
    // Moves down for the extra lines before the cells are drawn; the NewLine(100) at the end
    // completes the height. With lines = 3 that is 200 percent here and 100 percent after, three
    // lines in all.
    if (lines > 1)
        NewLine(lines * 100 - 100);
    // The index is tested before the record is read, so a list that fills all the records ends
    // without reading past the array.
    for (int i = 0; i < kPrintColumnCount && m_columns[static_cast<size_t>(i)].left != -1; ++i)
    {
        CPrintColumn& c = m_columns[static_cast<size_t>(i)];
        // The resolved edge is stored, so PrintColumnCell later uses the same one, and a second
        // call with another default does not move it. Until the headings have been printed, the
        // last column still has -1 as its right edge.
        if (c.right == -1)
            c.right = defaultRight;
        PrintColumnCell(i, c.heading, kNoFill, lines);
    }
    SetTextStyle(0);
    NewLine(100);
}

void CPrintData::PrintColumnCell(int index, const char* text, COLORREF fill, int lines)
{
    if (index < 0 || index >= kPrintColumnCount)
        return;
    const CPrintColumn& c = m_columns[static_cast<size_t>(index)];
    DrawCell(c.left, c.right, 0, 0, 0, 0, c.format, text, fill, lines, true);
}

void CPrintData::ResetColumns()
{
    // Only the positions are cleared, which is enough to end the list; format and heading stay
    // until SetColumn overwrites them.
    for (auto& c : m_columns)
    {
        c.left = -1;
        c.right = -1;
    }
}

void CPrintData::DrawCell(int x1, int x2, int leftEdge, int topEdge, int rightEdge, int bottomEdge, UINT format,
                          const char* text, COLORREF fill, int lines, bool multiLine)
{
    if (!m_pLinePrint)
        return;
    // A page has to be open before the cell is drawn on it. This may start one and so run the page
    // heading first.
    m_pLinePrint->EnsurePage();
    m_pLinePrint->DrawCell(format, x1, x2, leftEdge, topEdge, rightEdge, bottomEdge, text, fill, lines, multiLine);
}

void CPrintData::PrintTextAt(int x, const char* text, int newLine)
{
    if (m_pLinePrint)
        m_pLinePrint->PrintTextAt(x, text, newLine);
}

void CPrintData::PrintFittedText(int x1, int x2, const char* text, int newLine)
{
    if (m_pLinePrint)
    {
        m_pLinePrint->PrintFittedText(x1, x2, text, newLine);
        return;
    }
    // The base PrintTextAt prints nothing when unbound, but both calls are virtual, so a derived
    // class that overrides them still receives the text.
    CString fitted;
    FitText(fitted, text, x1, x2, 0);
    PrintTextAt(x1, fitted, newLine);
}

void CPrintData::PrintTextAtMm(int mm, const char* text, int newLine)
{
    if (m_pLinePrint)
        m_pLinePrint->PrintTextAtMm(mm, text, newLine);
}

void CPrintData::PrintCentred(int x1, int x2, const char* text, int newLine)
{
    if (m_pLinePrint)
        m_pLinePrint->PrintCentred(x1, x2, text, newLine);
}

void CPrintData::PrintRight(int x, const char* text, int newLine)
{
    if (m_pLinePrint)
        m_pLinePrint->PrintRight(x, text, newLine);
}

// Null prints nothing, while an empty text prints one empty line. Only CR ends a line:
// "A\r\n\r\nB" gives "A", an empty line and "B", whereas an LF without a CR before it stays inside
// its line.
void CPrintData::PrintMultiLineText(const char* text, int x)
{
    if (!text)
        return;
    const char* p = text;
    for (;;) {
        const char* end = p;
        while (*end && *end != '\r')
            ++end;
        PrintTextAt(x, CString(p, static_cast<int>(end - p)), 1);
        if (!*end)
            break;
        p = end + 1;
        if (*p == '\n')
            ++p;
        // A line end that closes the text adds no empty line: "A\r\n" prints just "A".
        if (!*p)
            break;
    }
}

void CPrintData::AddDocumentPage(CPrintData* document, int value1, int value2)
{
    if (m_pLinePrint)
        m_pLinePrint->AddDocumentPage(document, value1, value2);
}

void CPrintData::AddFullPageCommand(CPrintCommandEx* command)
{
    if (m_pLinePrint)
        m_pLinePrint->AddFullPageCommand(command);
    else
        DeletePrintCommandEx(command);
}

// ---- Small helpers ------------------------------------------------------------------------------

void CPrintData::ResetPrintState()
{
    // A flag left over from an interrupted title would suppress the title on every following page.
    // Columns and the line printer binding are not touched.
    m_bBusy = false;
    m_title.Empty();
    m_continuation.Empty();
}

bool CPrintData::SetTitle(const char* text, const char* continuation)
{
    // Runs before the new title is stored, so a heading printed by this call still shows the
    // previous title.
    KeepLines(100);
    m_title = text;
    // Null selects the standard suffix from the resources; an empty string means no suffix, and
    // the title then repeats unchanged.
    m_continuation = continuation ? CString(continuation) : LoadResString(766);
    return true;
}

void CPrintData::SetColumn(int index, int left, UINT format, const char* heading)
{
    if (index < 0 || index >= kPrintColumnCount)
        return;
    // Setting column 0 again starts a new table, so all records are cleared; otherwise surplus
    // columns of a longer earlier table would remain in the list.
    if (index == 0 && m_columns[0].left != -1)
        for (auto& c : m_columns)
            c = CPrintColumn();
    CPrintColumn& c = m_columns[static_cast<size_t>(index)];
    c.left = left;
    c.format = format;
    c.heading = heading;
    // A column ends where the next begins: with lefts 0 and 40, column 0 gets right = 40 and
    // column 1 keeps -1 for the default. Columns are therefore set in ascending order.
    if (index > 0)
        m_columns[static_cast<size_t>(index - 1)].right = left;
}

void CPrintData::EndSection()
{
    if (m_pLinePrint)
        m_pLinePrint->EndSection();
}

void CPrintData::AddPageNumberField(int x, int pageNumber, bool xIsPercent, bool omitSingle)
{
    if (m_pLinePrint)
        m_pLinePrint->AddPageNumberField(x, pageNumber, xIsPercent, omitSingle);
}

void CPrintData::AddStringRefField(int x, const CString* text)
{
    if (m_pLinePrint)
        m_pLinePrint->AddStringRefField(x, text);
}

void CPrintData::AddPicture(const char* fileName, int alignment, bool advance)
{
    if (m_pLinePrint)
        m_pLinePrint->AddPicture(fileName, alignment, advance);
}

void CPrintData::AddPlaceHolder(CPlaceHolderPrintCommand* command, const char* text)
{
    if (m_pLinePrint)
        m_pLinePrint->AddPlaceHolder(command, text);
}

void CPrintData::AddObject(int value)
{
    if (m_pLinePrint)
        m_pLinePrint->AddObject(this, value, 0);
}

void CPrintData::AddObjectById(int id)
{
    if (m_pLinePrint)
        m_pLinePrint->AddObject(this, 0, id);
}

// Finds the start, in percent of the printable width, at which the text ends at x percent. If the
// width is 2000, the left margin 100, XFromPercent(x) 2100 and the text 500 wide, the result is
// (2100 - 500 - 100) * 100 / 2000 = 75. The division drops fractions, and text too wide for the
// space gives a negative start.
int CPrintData::StartForRightAlign(const char* text, int x)
{
    if (!m_pLinePrint)
        return x;
    int width = m_pLinePrint->PrintableWidth();
    // Protects the division below; x comes back unchanged, as it does when unbound.
    if (width <= 0)
        return x;
    int textWidth = m_pLinePrint->TextWidth(text);
    return (m_pLinePrint->XFromPercent(x) - textWidth - m_pLinePrint->LeftMargin()) * 100 / width;
}

bool CPrintData::IsAtPageTop()
{
    return m_pLinePrint && m_pLinePrint->IsAtTopLeft();
}

CSize CPrintData::GetPrintableSize()
{
    if (!m_pLinePrint)
        return CSize(0, 0);
    return CSize(m_pLinePrint->PrintableWidth(), m_pLinePrint->PrintableHeight());
}

// ---- CHeader ------------------------------------------------------------------------------------

CHeader::CHeader() = default;

CHeader::CHeader(const char* text1, const char* text2, const char* text3, bool pageNumber, bool footer,
                 CPrintData* headingDocument, intptr_t value1, intptr_t value2)
    : m_bEnabled(true), m_pHeadingDocument(headingDocument), m_value1(value1), m_value2(value2)
{
    // A null text1 means "heading document only": the other texts, pageNumber and footer are then
    // ignored. To get page numbers or a footer without a header text, pass an empty string
    // instead. The heading document is kept as a plain pointer and not deleted here.
    if (text1)
    {
        m_bHasTexts = true;
        m_text1 = text1;
        m_text2 = text2;
        m_text3 = text3;
        m_bPageNumber = pageNumber;
        m_bFooter = footer;
    }
}

int CHeader::Print(int)
{
    if (!m_pLinePrint)
        return 1;
    // Only the constructor with arguments sets m_bEnabled, so a default-built item takes the
    // clearing branch.
    if (m_bEnabled)
        m_pLinePrint->SetHeader(m_bHasTexts, m_text1, m_text2, m_text3, m_bPageNumber, m_bFooter, m_pHeadingDocument,
                                m_value1, m_value2);
    else
        m_pLinePrint->ClearHeader();
    return 1;
}

int CHeader::PrintWithSettings(CPrintInfoStruct*) { return Print(0); }
