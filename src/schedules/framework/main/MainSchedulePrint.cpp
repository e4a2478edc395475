// The main schedule printed as a flowing list (accounts with their details and totals,
// then its actions and comment), and its actions in the XML export of the schedules' actions.

#include "schedules/framework/main/MainSchedule.h"

#include "data/BokfData.h"
#include "print/LinePrint.h"
#include "print/PageHeader.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "statements/StatementContext.h"
#include "schedules/framework/XmlExportWriter.h"
#include "schedules/framework/main/MainScheduleStrings.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr const char* kBoxFace = "Arial";
constexpr int kBoxPoints = 10;

CString IsoDate(const CPDate& date)
{
    return date.FormatDate(2, '-');
}

// A valid start or end date is enough to give the list a second amount column. The rows and the
// column headings both ask here, so their positions agree.
bool HasPreviousYear()
{
    const CBokfData& data = GetBokfData();
    return data.m_PrevYearStart.IsValid() || data.m_PrevYearEnd.IsValid();
}

} // namespace

void CBlk000::SetTableFont(int percent, bool bold, bool italic)
{
    SetFont(GetPrintoutFonts().tableFace, 32, PrintoutFontSize(percent), bold, italic);
}

bool CBlk000::BeginPrint(int /*value*/, CPrintDialog* /*dialog*/)
{
    // The list needs no printer layout.
    return true;
}

bool CBlk000::EndPrint()
{
    return true;
}

// The hundreds digit of the value picks the print mode: 1300 % 1000 is 300, and 300 / 100 gives
// mode 3. The other digits have no effect here.
int CBlk000::Print(int value)
{
    PrintBody((value % 1000) / 100);
    return 1;
}

bool CBlk000::PrintPageHeading(int /*value*/, int pageInSection)
{
    PrintPageHeader(pageInSection);
    return true;
}

bool CBlk000::PrintPageFooter(int /*value*/, int /*pageInSection*/)
{
    PrintFooterLines();
    return true;
}

// Modes 2 and 3 show the status in the page header, and modes 1 and 3 add the actions and the
// comment after the accounts. m_printPhase tells PrintColumnHeadings which table is being printed,
// so it has to change before the first output of the next part; otherwise a page header printed
// there would carry the headings of the part before.
void CBlk000::PrintBody(int mode)
{
    m_printStatus = (mode == 2 || mode == 3) ? 1 : 0;
    const bool actions = mode == 1 || mode == 3;
    // Cleared for every run, since PrintColumnHeadings sets these flags and a value left from an
    // earlier print would suppress the headings.
    m_actionsHeading = 0;
    m_commentHeading = 0;
    m_printPhase = 0;
    KeepLines(100);
    EndSection();
    if (!PrintAccountRows())
        PrintTextAt(0, "");
    if (actions) {
        m_printPhase = 1;
        NewLine(100);
        PrintActions();
        HLine(0, 100);
        m_printPhase = 2;
        NewLine(20);
        KeepLines(3);
        SetTableFont(80);
        PrintTextAt(0, " ");
        // If a page header printed in this phase has already written the comment heading, the flag
        // is set and the heading is not repeated.
        if (!m_commentHeading)
            PrintColumnHeadings();
        MultiLineText(GetComment(), kBoxFace, kBoxPoints, 0, 100);
    }
    EndSection();
    PageBreak();
}

// Asks for less than the full height when a block is long: 8 lines ask for 8, 12 lines ask for 7,
// and 20 lines ask for 10. Zero or fewer ask for nothing.
void CBlk000::KeepLinesFor(int n)
{
    if (n < 1)
        return;
    if (n <= 10)
        KeepLines(n);
    else if (n <= 14)
        KeepLines(n - 5);
    else
        KeepLines(10);
}

namespace {

// Counts the details plus one for each of difference, subtotal, grand total and heading that the
// row has. The account's own line is not in the number: three details and a subtotal give 4.
int PrintLinesOf(const CBlk000RadKonto& row)
{
    return static_cast<int>(row.m_lines.size()) + (row.m_diff ? 1 : 0) + (row.m_subTotal ? 1 : 0) +
           (row.m_grandTotal ? 1 : 0) + (row.m_heading ? 1 : 0);
}

} // namespace

// Adds up rows from start through the first one that carries a subtotal, or to the last row if
// none does. A negative start counts from the first row.
int CBlk000::CountGroupPrintLines(int start) const
{
    int n = 0;
    for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < m_rows.size(); ++i) {
        n += PrintLinesOf(*m_rows[i]);
        if (m_rows[i]->m_subTotal)
            break;
    }
    return n;
}

bool CBlk000::PrintAccountRows()
{
    SetTableFont(100);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // A row flagged as a heading opens a group, so room is asked for the lines up to its
        // subtotal and not just for the row itself.
        if (m_rows[i]->m_headingFlag)
            KeepLinesFor(CountGroupPrintLines(static_cast<int>(i)));
        PrintAccountRow(*m_rows[i]);
    }
    // False tells PrintBody that nothing was printed, and it then prints an empty text instead.
    return !m_rows.empty();
}

// The rules end at 81 and 99, the same positions where PrintAccountRow right-aligns the two
// balances, so a change of column position has to be made in both methods.
void CBlk000::PrintSumRules(bool twoColumns)
{
    if (twoColumns) {
        HLine(65, 81);
        HLine(86, 99);
    } else {
        HLine(83, 99);
    }
}

void CBlk000::PrintAccountRow(const CBlk000RadKonto& row)
{
    const bool two = HasPreviousYear();
    // With a previous year the balances end at 81 and 99 and the detail amounts at 65; without one
    // they end at 99 and 83. Either way the details stand 16 to the left of this year's balance.
    const int balanceX = two ? 81 : 99;
    const int amountX = two ? 65 : 83;
    KeepLinesFor(PrintLinesOf(row));
    // A row with no details, heading or totals counts zero, and KeepLinesFor then asks for
    // nothing, so this line still asks for two.
    KeepLines(2);
    if (row.m_heading) {
        SetTableFont(100, true);
        NewLine(20);
        PrintTextAt(0, row.m_heading->m_text);
        SetTableFont(100);
        NewLine(100);
    }
    PrintTextAt(0, StrFormat("%d", row.m_account));
    PrintTextAt(8, row.m_name);
    PrintRight(balanceX, row.m_thisYearText);
    if (two)
        PrintRight(99, row.m_prevYearText);
    NewLine(100);
    const int count = static_cast<int>(row.m_lines.size());
    for (int k = 0; k < count; ++k) {
        const CBlk000RadText& line = *row.m_lines[static_cast<size_t>(k)];
        // The last two details do not ask for room themselves. With five details, the third asks
        // for three lines and so covers the fourth and fifth.
        if (k < count - 2)
            KeepLines(3);
        const CString amount = line.m_amount.FormatText(NUMFMT_GROUPED);
        // A detail with neither text nor amount takes up no line in the list.
        if (line.m_text.IsEmpty() && amount.IsEmpty())
            continue;
        CString fitted;
        PrintTextAt(8, FitText(fitted, line.m_text, 8, 47));
        const bool diff = line.m_kind == MAINLINE_DIFF;
        if (diff)
            SetTableFont(100, false, true);
        PrintRight(amountX, amount, 1);
        if (diff) {
            SetTableFont(100);
            NewLine(100);
        }
    }
    if (row.m_subTotal) {
        SetTableFont(100, true);
        PrintSumRules(two);
        NewLine(20);
        // The subtotal's amounts are printed in the normal font, while the grand total below stays
        // bold until its amounts are out.
        SetTableFont(100);
        PrintRight(balanceX, FormatAmountText(row.m_subTotal->m_thisYear));
        if (two)
            PrintRight(99, FormatAmountText(row.m_subTotal->m_prevYear));
        NewLine(100);
        NewLine(100);
    }
    if (row.m_grandTotal) {
        SetTableFont(100, true);
        PrintSumRules(two);
        NewLine(20);
        PrintTextAt(0, row.m_grandTotal->m_text);
        PrintRight(balanceX, FormatAmountText(row.m_grandTotal->m_thisYear));
        if (two)
            PrintRight(99, FormatAmountText(row.m_grandTotal->m_prevYear));
        SetTableFont(100);
        NewLine(100);
        NewLine(100);
    }
}

CString CBlk000::FormatAmountText(const CNum2& amount)
{
    return amount.FormatText(NUMFMT_GROUPED);
}

// Prints each action as up to four text boxes side by side: the check, the done mark, the comment
// and the reference. All start at the same height, and the next action starts below the one that
// reaches furthest down.
void CBlk000::PrintActions()
{
    KeepLines(3);
    SetTableFont(80);
    PrintTextAt(0, " ");
    if (!m_actionsHeading)
        PrintColumnHeadings();
    CScheduleHost& host = GetScheduleHost();
    for (int i = 0; i < host.CountScheduleActions(m_nUniqueId); ++i) {
        CScheduleAction action;
        if (!host.GetScheduleAction(m_nUniqueId, i, action))
            continue;
        SetTableFont(100, false, true);
        KeepLines(1);
        SetTableFont(100);
        NewLine(10);
        int x = 0, y = 0, page = 0;
        // The common starting point of the action's boxes; the box lambda moves back to it before
        // printing.
        GetPosition(&x, &y, &page);
        int lowX = x, lowY = y, lowPage = page;
        auto box = [&](const CString& text, int x1, int x2) {
            MoveTo(x, y, page);
            MultiLineText(text, kBoxFace, kBoxPoints, x1, x2);
            int bx = 0, by = 0, bp = 0;
            GetPosition(&bx, &by, &bp);
            // The page is compared before the height, because a long text can run over a page
            // break: an end near the top of page 3 is lower than one near the bottom of page 2.
            if (bp > lowPage || (bp == lowPage && by > lowY)) {
                lowX = bx;
                lowY = by;
                lowPage = bp;
            }
        };
        box(action.check, 0, 39);
        if (action.done)
            box("Klar " + action.signature + " " + IsoDate(action.date), 40, 59);
        if (!action.comment.IsEmpty())
            box(action.comment, 60, 79);
        if (!action.reference.IsEmpty())
            box("@k" + action.reference + "@n", 80, 100);
        // After the last box the position is that box's end, which may be higher than a longer
        // neighbour's. Without this move the rule and the next action would be printed across the
        // longer text.
        MoveTo(0, lowY, lowPage);
        (void)lowX;
        NewLine(50);
        HLine(0, 100);
    }
}

// Called both from the page header and from the body. Phases 1 and 2 set a flag here, by which the
// body knows that the heading already stands on the page.
void CBlk000::PrintColumnHeadings()
{
    SetTableFont(80);
    switch (m_printPhase) {
    case 0: {
        const bool two = HasPreviousYear();
        PrintTextAt(0, "Konto");
        PrintTextAt(8, "Benämning");
        const CBokfData& data = GetBokfData();
        CString first = data.m_PeriodEnd.IsValid() ? IsoDate(data.m_PeriodEnd) : CString();
        CString second = data.m_PrevYearEnd.IsValid() ? IsoDate(data.m_PrevYearEnd) : CString();
        // Both headings fall back to words together, so a date never stands beside a word. With
        // only the previous year's start date valid, two is true but second is empty, and the
        // columns read "Saldo" and "Saldo fg år".
        if (first.IsEmpty() || (second.IsEmpty() && two)) {
            first = "Saldo";
            second = "Saldo fg år";
        }
        PrintRight(two ? 81 : 99, first);
        if (two)
            PrintRight(99, second);
        break;
    }
    case 1:
        PrintTextAt(0, "Kontroller/avstämningar i bokslutsarbetet");
        PrintTextAt(40, "Status");
        PrintTextAt(60, "Kommentar");
        PrintTextAt(80, "Hänvisning");
        m_actionsHeading = 1;
        break;
    default:
        PrintTextAt(0, "Kommentar hela balans- och resultatposten");
        m_commentHeading = 1;
        break;
    }
    NewLine(100);
    HLine(0, 100);
    NewLine(50);
    SetTableFont(100);
}

void CBlk000::PrintPageHeader(int pageIndex)
{
    NewLine(100);
    NewLine(100);
    if (CLinePrint* engine = GetLinePrint())
        engine->EnsurePage();
    int x = 0, y = 0, page = 0;
    // The position is saved before the right-aligned header text and restored after it, so the
    // company name starts at the same height.
    GetPosition(&x, &y, &page);
    SetTableFont(100, true);
    PrintRight(100, LoadResString(IDS_MAIN_PRINT_HEADER) + m_scheduleNumber);
    MoveTo(x, y, page);
    SetTableFont(140, true);
    PrintMultiLineText(GetBokfData().GetCompanyNameText(), 0);
    SetTableFont(100);
    PrintTextAt(0, GetBokfData().GetOrgNumberText());
    // pageIndex counts from zero, so the first page shows 1.
    AddPageNumberField(100, pageIndex + 1);
    NewLine(100);
    NewLine(100);
    PrintTextAt(0, "Bokslutsdatum: " + IsoDate(GetBokfData().m_PeriodEnd));
    if (m_printStatus)
        PrintTextAt(84, StrFormat("Status: %s", FormatDoneChangedStatus(GetStatus())));
    else
        NewLine(100);
    NewLine(100);
    NewLine(100);
    SetTableFont(100, true);
    PrintTextAt(0, m_strName);
    NewLine(100);
    // The headings follow the current phase, so a page begun among the actions gets the action
    // headings and not the account columns.
    PrintColumnHeadings();
}

// With neither a name nor a date the footer stays blank. If one of them is known, both labels are
// printed and the other value is left empty.
void CBlk000::PrintFooterLines()
{
    const CString date = m_preparedDate.IsValid() ? IsoDate(m_preparedDate) : CString();
    if (m_preparedBy.IsEmpty() && date.IsEmpty())
        return;
    SetTableFont(100);
    PrintTextAt(50, "Upprättad av " + m_preparedBy);
    PrintRight(100, "Datum " + date);
}

// ---- the actions export ------------------------------------------------------------------------------

void CBlk000::ExportXml(CXmlExportWriter& writer)
{
    CScheduleHost& host = GetScheduleHost();
    const int count = host.CountScheduleActions(m_nUniqueId);
    // A schedule without actions writes no "Bilaga" element, even if it has accounts or a comment.
    if (count < 1)
        return;
    writer.OpenTag("Bilaga");
    writer.EndStartTag();
    writer.WriteElement("Namn", m_strName, false);
    for (const auto& row : m_rows)
        writer.WriteElement("Konto", StrFormat("%d", row->m_account), false);
    if (CBilageNodeInfo* node = FindOwnTreeNode()) {
        // Packed before the loop reads the slots; an entry of -1 stands for no row and is passed
        // over.
        node->PackLinkSlots();
        for (int rowId : node->m_linkSlots) {
            if (rowId == -1)
                continue;
            // The lookup needs this out parameter, but the export does not use its value.
            bool incomeOnly = false;
            if (const CBrRrMallNodeInfo* row = LookupStatementRow(rowId, incomeOnly))
                writer.WriteElement("BasKontoIntervall", row->m_Intervals, false);
        }
    }
    for (int i = 0; i < count; ++i) {
        CScheduleAction action;
        if (!host.GetScheduleAction(m_nUniqueId, i, action))
            continue;
        writer.OpenTag("Atgard");
        writer.EndStartTag();
        writer.WriteElement("Kontroll", action.check, false);
        writer.WriteElement("Klar", action.done ? "Ja" : "Nej", false);
        // An action without a valid date still gets its "Datum" element, with empty content.
        writer.WriteElement("Datum", action.date.IsValid() ? IsoDate(action.date) : CString(), false);
        writer.WriteElement("Sign", action.signature, false);
        writer.WriteElement("Hanvisning", action.reference, false);
        writer.WriteElement("Anmarkning", action.comment, false);
        writer.WriteElement("HanvisningFgAr", action.prevReference, false);
        writer.WriteElement("AnmarkningFgAr", action.prevComment, false);
        writer.CloseElement("Atgard");
    }
    writer.WriteElement("Kommentar", GetComment(), false);
    writer.CloseElement("Bilaga");
}
