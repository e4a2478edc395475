/*
 * Keeps the process-wide printout fonts in one static object and prints the page header with them.
 * BuildPageHeader works in two passes from the same starting position: first the title, page
 * number and date, then, after moving back, the company and period lines at the left edge. The
 * sizes all derive from one base size.
 */
#include "print/PageHeader.h"

#include "data/BaseBokfData.h"
#include "platform/gdi/GdiTypes.h"
#include "print/LinePrint.h"
#include "print/PrintData.h"
#include "values/Date.h"

namespace {

CPrintoutFonts& Fonts()
{
    static CPrintoutFonts fonts;
    return fonts;
}

constexpr BYTE kSwiss = FF_SWISS;

}  // namespace

CPrintoutFonts& GetPrintoutFonts() { return Fonts(); }
// Assigns defaults to the same object, so references handed out earlier by GetPrintoutFonts stay
// valid.
void ResetPrintoutFonts() { Fonts() = CPrintoutFonts(); }

int PrintoutFontSize(int percent)
{
    int size = Fonts().bodySize;
    // A size outside 6 to 32 counts as 10, so a setting of 40 at 120 percent gives 12.
    if (size < 6 || size > 32)
        size = 10;
    return MulDiv(size, percent, 100);
}

void BuildPageHeader(const CBaseBokfData& data, bool english, bool useReportStyle, CPrintData* document,
                     const char* title, int pageIndex)
{
    if (!document)
        return;
    const CPrintoutFonts& fonts = Fonts();
    CString face = fonts.tableFace.IsEmpty() ? CString("Arial") : fonts.tableFace;
    int size = PrintoutFontSize(100);
    if (useReportStyle && !fonts.reportFace.IsEmpty() && fonts.reportSize > 0)
    {
        face = fonts.reportFace;
        size = MulDiv(fonts.reportSize, 10, 14);
    }

    int x = 0, y = 0, page = 0;
    CLinePrint* linePrint = document->GetLinePrint();
    if (linePrint)
    {
        // The page has to exist before its position is read; MoveTo below returns to this
        // position.
        linePrint->EnsurePage();
        document->GetPosition(&x, &y, &page);
    }

    document->SetFont(face, kSwiss, MulDiv(size, 120, 100), true);
    document->PrintCentred(0, 100, title ? title : "");
    document->SetFont(face, kSwiss, MulDiv(size, 80, 100), false);

    CString pageText;
    pageText.Format("%s%d", english ? "Page: " : "Sida: ", pageIndex + 1);
    document->PrintRight(100, pageText, 1);
    CString printed = english ? "Printed: " : "Utskrivet: ";
    printed += CPDate::CPDateToday().FormatDate(2, '-');
    document->PrintRight(100, printed, 1);

    if (linePrint)
        document->MoveTo(x, y, page);
    // The company name may have several lines; each starts at the left edge.
    CString name = data.GetCompanyNameText();
    name.Replace("\r\n", "\n");
    int start = 0;
    // With <= an empty name still prints one empty line, and so does a line break at the end of
    // the name.
    while (start <= name.GetLength())
    {
        int end = name.Find('\n', start);
        if (end < 0)
            end = name.GetLength();
        document->PrintTextAt(0, name.Mid(start, end - start), 1);
        start = end + 1;
    }
    document->PrintTextAt(0, data.GetOrgNumberText(), 1);
    document->NewLine(50);
    CString period = "Period:";
    period += data.m_FiscalYearStart.FormatDate(2, '-');
    period += " - ";
    period += data.m_PeriodEnd.FormatDate(2, '-');
    document->PrintTextAt(0, period);
    document->NewLine(100);
}
