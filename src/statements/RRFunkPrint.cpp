// The printout of the income statement by function: the plain statement report that numbers its
// own pages, and the rounded form of the annual report with its note column, in Swedish or
// English, under the common statement column heading.

#include "statements/RRFunk.h"

#include "data/BokfData.h"
#include "print/LinePrint.h"
#include "print/PageHeader.h"
#include "report/RepNotMan.h"
#include "report/RepTabell.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportCtrl.h"
#include "report/ReportStyle.h"
#include "statements/StatementHeading.h"
#include "values/Num.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_PRINT_INCOME_REPORT = 30802;
constexpr unsigned IDS_PRINT_INCOME_STATEMENT = 30803;
constexpr unsigned IDS_PRINT_INCOME_EN = 30805;

constexpr int kTitleReportBit = 1;
constexpr int kReportFormBit = 4;

// The name column of a wrapped name, and the longest name an RTF line takes unbroken.
constexpr int kNameRight = 59;
constexpr int kRtfNameLength = 50;
constexpr int kNoteRight = 60;
constexpr int kPreviousRight = 98;

const char* FaceOr(const CString& face)
{
    return face.IsEmpty() ? CPrintData::kDefaultFace : static_cast<const char*>(face);
}

bool HasPreviousYear()
{
    const CBokfData& data = GetBokfData();
    return data.m_PrevYearStart.IsValid() || data.m_PrevYearEnd.IsValid();
}

bool IsNonZero(const CNum2& amount)
{
    return !amount.IsError() && !amount.IsEmpty() && !(amount == CNum2());
}

} // namespace

int CRRFunkData::Print(int printFlags)
{
    Prepare(printFlags, true);
    PrintRows(printFlags);
    return 1;
}

bool CRRFunkData::PrintPageHeading(int printFlags, int pageInSection)
{
    const bool english = m_Language == 0;
    CString title;
    if (english)
        title = LoadResString(IDS_PRINT_INCOME_EN);
    else
        title = LoadResString((printFlags & kTitleReportBit) ? IDS_PRINT_INCOME_REPORT : IDS_PRINT_INCOME_STATEMENT);
    BuildPageHeader(GetBokfData(), english, false, this, title, pageInSection);
    PrintColumnHeading(printFlags);
    return true;
}

void CRRFunkData::PrintColumnHeading(int printFlags)
{
    PrintStatementHeading(*this, printFlags, "", false);
}

void CRRFunkData::SetBodyFont(bool bold, bool italic)
{
    const CArStyleSettings& style = GetReportStyle();
    SetFont(FaceOr(style.bodyFont), kDefaultPitchAndFamily, style.bodySize, bold, italic);
}

void CRRFunkData::PrintRowName(const CString& name, bool bold)
{
    if (!IsRtfMode() && GetLinePrint()) {
        const CArStyleSettings& style = GetReportStyle();
        const char* face = FaceOr(style.bodyFont);
        const int lines =
            GetLinePrint()->CountTextLines(name, face, style.bodySize, 0, kNameRight, bold, false, false, 0);
        if (lines > 1) {
            int x = 0, y = 0, page = 0;
            GetPosition(&x, &y, &page);
            MultiLineText(name, face, style.bodySize, 0, kNameRight, bold);
            // The amounts stand beside the last line of the name.
            MoveTo(x, y, page);
            for (int i = 1; i < lines; ++i)
                NewLine(100);
            NewLine(50);
        } else {
            PrintTextAt(0, name);
        }
        return;
    }
    // An RTF line has no measure of its own: a long name of one line breaks at a word.
    if (name.GetLength() > kRtfNameLength && name.FindOneOf("\r\n") < 0) {
        int blank = -1;
        for (int i = kRtfNameLength; i >= 0; --i)
            if (name[i] == ' ') {
                blank = i;
                break;
            }
        if (blank > 0) {
            PrintTextAt(0, name.Left(blank), 1);
            PrintTextAt(0, name.Mid(blank + 1));
            return;
        }
    }
    PrintTextAt(0, name);
}

CString CRRFunkData::PrintAmountText(const CString& text, bool reportForm) const
{
    CNum2 amount;
    amount.ParseText(text);
    if (!reportForm)
        return amount.FormatText(NUMFMT_GROUPED);
    if (text == CNum2().FormatText(NUMFMT_GROUPED))
        return GetReportZeroText();
    return amount.FormatText(NUMFMT_GROUPED_TRIMMED);
}

void CRRFunkData::PrintRows(int printFlags)
{
    const bool reportForm = (printFlags & kReportFormBit) != 0;
    const bool twoYears = HasPreviousYear();
    const int currentRight = twoYears ? 81 : kPreviousRight;
    // The plain report numbers its own pages. A printout before it that left its last page open
    // would otherwise carry the rows under its own page header: then a fresh page begins first.
    if (!reportForm) {
        CLinePrint* printer = GetLinePrint();
        if (printer && !IsAtPageTop() && !printer->IsNewPagePending())
            PageBreak();
        EndSection();
    }
    CReportCtrl* report = GetReportCtrl();
    CRepNotMan* notes = report ? &report->RenumberNotes() : nullptr;
    SetBodyFont(false, false);

    for (int index = 0; index < GetRowCount(); ++index) {
        const CCellContent* row = GetRow(index);
        const bool sum = row->IsSum();
        const CString currentText = row->GetReportAmountText(false);
        const CString previousText = row->GetReportAmountText(true);
        CNum2 current, previous;
        const bool currentValid = current.ParseText(currentText) && !current.IsError();
        previous.ParseText(previousText);

        if (sum) {
            SetBodyFont(true, false);
            if (twoYears) {
                PrintRule(68, 81);
                PrintRule(85, 98);
            } else {
                PrintRule(86, 98);
            }
            NewLine(50);
        }
        const bool printed = sum || IsEmptyRow(index) || (currentValid && IsNonZero(current)) || IsNonZero(previous);
        if (!printed)
            continue;

        SetBodyFont(sum, false);
        PrintRowName(GetRowName(index, 0, false), sum);
        if (reportForm && notes) {
            const CString noteText = FormatNoteNumbers(notes->GetNoteNumbers(row->m_RowKey), true);
            if (!noteText.IsEmpty()) {
                SetBodyFont(sum, true);
                PrintRight(kNoteRight, noteText);
                SetBodyFont(sum, false);
            }
        }
        if (sum)
            SetBodyFont(false, false);
        // An empty row has no amounts to print.
        if (!currentText.IsEmpty())
            PrintRight(currentRight, PrintAmountText(currentText, reportForm));
        if (twoYears && !previousText.IsEmpty())
            PrintRight(kPreviousRight, PrintAmountText(previousText, reportForm));
        NewLine(100);
    }
    if (!reportForm)
        PageBreak();
}
