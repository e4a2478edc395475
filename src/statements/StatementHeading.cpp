/*
 * Prints the title, amount unit and period columns at the top of a statement, to a line printer or
 * as RTF. PrintStatementHeading settles the date texts first, then prints either bare years or
 * start dates followed by end dates. The end dates may carry further lines and go through
 * PrintTwoColumnTexts, which relies on PrintTextLines and SplitTextLines for the line counts. The
 * two outputs differ in how columns share a line: the line printer is moved back up, while RTF
 * leaves the last line of the first column open.
 */
#include "statements/StatementHeading.h"

#include "data/BokfData.h"
#include "data/ReportVariables.h"
#include "print/LinePrint.h"
#include "print/PrintDataRTF.h"
#include "report/ReportStyle.h"
#include "report/ReportUnit.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

constexpr unsigned IDS_HEADING_AMOUNTS = 30812;
constexpr unsigned IDS_HEADING_AMOUNTS_EN = 30813;
constexpr unsigned IDS_HEADING_NOTE = 30814;
constexpr unsigned IDS_HEADING_NOTE_EN = 30815;
constexpr unsigned IDS_HEADING_KR = 30816;
constexpr unsigned IDS_HEADING_SEK = 30817;

} // namespace

std::vector<CString> SplitTextLines(const char* text)
{
    std::vector<CString> lines;
    if (!text) {
        lines.emplace_back();
        return lines;
    }
    const CString all(text);
    int start = 0;
    // "2024-12-31\r\nPlan" gives "2024-12-31" and, once the LF is dropped, "Plan". A text ending
    // in CR gets no extra line, but one ending in CR LF gets an empty last line. An LF without a
    // CR before it does not split.
    while (start < all.GetLength()) {
        int end = all.Find('\r', start);
        if (end < 0)
            end = all.GetLength();
        CString line = all.Mid(start, end - start);
        if (!line.IsEmpty() && line[0] == '\n')
            line = line.Mid(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

namespace {

bool WritesRtf(const CPrintData& item)
{
    const auto* rtf = dynamic_cast<const CPrintDataRTF*>(&item);
    // An RTF print item that is not in RTF mode counts as ordinary output here.
    return rtf && rtf->IsRtfMode();
}

void Rule(CPrintData& item, int x1, int x2)
{
    // The choice depends on the item's type alone, not on whether it is in RTF mode.
    if (auto* rtf = dynamic_cast<CPrintDataRTF*>(&item))
        rtf->PrintRule(x1, x2);
    else
        item.HLine(x1, x2);
}

// The result may point into the given string, so that string must outlive its use.
const char* FaceOr(const CString& face)
{
    return face.IsEmpty() ? CPrintData::kDefaultFace : static_cast<const char*>(face);
}

CString DateText(const CPDate& date)
{
    return date.IsValid() ? date.FormatDate(2, '-') : CString();
}

// A period of whole calendar year: January 1 to December 31 of the same year.
bool IsCalendarYear(const CString& start, const CString& end)
{
    // Expects dates written like "2024-01-01". Left(5) compares the year with its hyphen, and the
    // length test turns away the empty text of an invalid date. 2023-07-01 to 2024-06-30 fails on
    // the month and day.
    return start.GetLength() >= 10 && end.GetLength() >= 10 && start.Right(6) == "-01-01" &&
           end.Right(6) == "-12-31" && start.Left(5) == end.Left(5);
}

} // namespace

int PrintTextLines(CPrintData& item, int x, const char* text, bool left, int width)
{
    const std::vector<CString> lines = SplitTextLines(text);
    const bool rtf = WritesRtf(item);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // A width takes precedence over the left flag.
        if (width != -1) {
            item.PrintCentred(x, x + width, lines[i]);
        } else if (left) {
            item.PrintTextAt(x, lines[i]);
        } else {
            item.PrintRight(x, lines[i]);
            // The line stays open so that a second column can be printed on it. The count returned
            // still includes this line.
            if (last && rtf)
                break;
        }
        item.NewLine(100);
    }
    return static_cast<int>(lines.size());
}

void PrintTwoColumnTexts(const char* first, const char* second, int secondX, CPrintData& item, int firstX)
{
    // The line printer's own position: the RTF print data keeps none of its own.
    int x = 0, y = 0, page = 0;
    CLinePrint* linePrint = WritesRtf(item) ? nullptr : item.GetLinePrint();
    if (linePrint)
        linePrint->GetPosition(&x, &y, &page);
    const int firstLines = PrintTextLines(item, firstX, first, false);
    // Back to the line where the first column began, so the second is printed beside it and not
    // below.
    if (linePrint)
        linePrint->MoveTo(x, y, page);
    const int secondLines = PrintTextLines(item, secondX, second, false);
    // In RTF both calls left their single line open, so one feed ends the line they share.
    if (WritesRtf(item) && firstLines == 1 && secondLines == 1) {
        item.NewLine(100);
        return;
    }
    // Feeds for the lines by which the first column is longer: with three lines against one, two
    // feeds bring the position below the third. An empty second text has no lines, so a one-line
    // first column gets one feed.
    for (int i = secondLines; i < firstLines; ++i)
        item.NewLine(100);
}

int PrintStatementHeading(CPrintData& item, int flags, const char* title, bool endDatesOnly)
{
    const CBokfData& data = GetBokfData();
    // One valid date of the previous year is enough to keep both columns.
    const bool singleYear = !data.m_PrevYearStart.IsValid() && !data.m_PrevYearEnd.IsValid();
    const bool english = (flags & STATEMENT_HEADING_ENGLISH) != 0;
    const bool reportForm = (flags & STATEMENT_HEADING_REPORT_FORM) != 0;
    const CArStyleSettings& style = GetReportStyle();

    item.SetFont(FaceOr(style.headingFont), CPrintData::kDefaultPitchAndFamily, style.heading1Size,
                 style.heading1Bold != 0, style.heading1Italic != 0);
    item.PrintTextAt(0, title ? title : "");
    item.NewLine(100);
    Rule(item, 0, 100);
    item.NewLine(10);

    // The unit and period texts are italic whatever the style says, and this font is still set on
    // return.
    item.SetFont(FaceOr(style.bodyFont), CPrintData::kDefaultPitchAndFamily, style.bodySize, false, true);
    const CString unit = reportForm ? GetReportAmountUnit(english) : LoadResString(english ? IDS_HEADING_SEK : IDS_HEADING_KR);
    CString unitText;
    unitText.Format(LoadResString(english ? IDS_HEADING_AMOUNTS_EN : IDS_HEADING_AMOUNTS), static_cast<const char*>(unit));
    item.PrintTextAt(0, unitText);

    const CString currentStart = DateText(data.m_FiscalYearStart);
    const CString previousStart = singleYear ? CString() : DateText(data.m_PrevYearStart);
    // An interim report's columns are its periods, which end before the years do.
    CString currentEnd = DateText(data.ReportedPeriodEnd());
    CString previousEnd = singleYear ? CString() : DateText(data.ReportedPrevPeriodEnd());
    // Must be decided before the additions below are appended, because IsCalendarYear looks at the
    // last characters of the end dates. Every column shown has to be a full calendar year; an
    // interim period ending 2024-06-30 therefore prints its dates in full.
    const bool yearOnly = !endDatesOnly && GetReportVariableHost().UseShortColumnHeadings() &&
                          IsCalendarYear(currentStart, currentEnd) &&
                          (singleYear || IsCalendarYear(previousStart, previousEnd));
    if (!endDatesOnly) {
        // The CR LF puts the addition on a line of its own under the end date.
        if (!data.m_IncomeHeadingCurrent.IsEmpty())
            currentEnd += "\r\n" + data.m_IncomeHeadingCurrent;
        if (!singleYear && !data.m_IncomeHeadingPrevious.IsEmpty())
            previousEnd += "\r\n" + data.m_IncomeHeadingPrevious;
    }

    // No feed follows, so the note caption shares its line with the amount unit and the first line
    // of the periods.
    if (reportForm)
        item.PrintRight(60, LoadResString(english ? IDS_HEADING_NOTE_EN : IDS_HEADING_NOTE));

    // A single year moves to the right-hand column, which would otherwise hold the previous year.
    const int currentX = singleYear ? 98 : 81;
    if (yearOnly) {
        item.PrintRight(currentX, currentStart.Left(4));
        if (!singleYear)
            item.PrintRight(98, previousStart.Left(4));
        item.NewLine(100);
    } else {
        if (!endDatesOnly) {
            if (!singleYear) {
                if (!currentStart.IsEmpty())
                    item.PrintRight(81, currentStart + "-");
                // The line is fed once if either start date was printed and not at all if both are
                // missing, which avoids a blank line above the end dates.
                if (!previousStart.IsEmpty()) {
                    item.PrintRight(98, previousStart + "-");
                    item.NewLine(100);
                } else if (!currentStart.IsEmpty()) {
                    item.NewLine(100);
                }
            } else if (!currentStart.IsEmpty()) {
                item.PrintRight(98, currentStart + "-");
                item.NewLine(100);
            }
        }
        PrintTwoColumnTexts(currentEnd, singleYear ? "" : static_cast<const char*>(previousEnd), 98, item,
                            currentX);
    }
    Rule(item, 0, 100);
    return 1;
}
