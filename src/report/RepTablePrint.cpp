// The tables and signature pages of the printed annual report.

#include "report/RepVisitorPrint.h"

#include "data/BokfData.h"
#include "data/ReportVariables.h"
#include "print/LinePrint.h"
#include "report/ArFieldMan.h"
#include "report/RepFormula.h"
#include "report/RepNotMan.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "report/ReportStyle.h"
#include "report/ReportUnit.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <filesystem>

namespace {

// String resource ids. Most come as a Swedish id and an _EN id that are handed together to
// LanguageText; the note heading's pair is chosen by hand and loaded with LoadResString. The two
// kinds of association have their own Swedish adoption and appropriation sentences but share the
// English ones, so a change to an English association text shows on both certificates.
enum : unsigned {
    IDS_ARP_SIGNED_BY = 63606,
    IDS_ARP_ENDORSED_BY = 63607,
    IDS_ARP_PRINCIPAL_AUDITOR = 63608,
    IDS_ARP_AUDIT_STANDARD = 63609,
    IDS_ARP_AUDIT_DEVIATING = 63610,
    IDS_ARP_AUDIT_FIRM = 63611,
    IDS_ARP_NONE = 63612,
    IDS_ARP_NOTE = 63613,
    IDS_ARP_NOTE_EN = 63614,
    IDS_ARP_PLACE = 63616,
    IDS_ARP_DATE = 63617,
    IDS_ARP_PLACE_EN = 63620,
    IDS_ARP_DATE_EN = 63621,
    IDS_ARP_SIGNED_BY_EN = 63622,
    IDS_ARP_ENDORSED_BY_EN = 63623,
    IDS_ARP_PRINCIPAL_AUDITOR_EN = 63624,
    IDS_ARP_AUDIT_STANDARD_EN = 63625,
    IDS_ARP_AUDIT_DEVIATING_EN = 63626,
    IDS_ARP_AUDIT_FIRM_EN = 63627,
    IDS_ARP_NONE_EN = 63628,
    IDS_ARP_PLACE_DATE = 63631,
    IDS_ARP_PLACE_DATE_EN = 63632,
    IDS_ARP_MY_AUDIT_REPORT = 63633,
    IDS_ARP_OUR_AUDIT_REPORT = 63634,
    IDS_ARP_MY_AUDIT_REPORT_EN = 63635,
    IDS_ARP_OUR_AUDIT_REPORT_EN = 63636,
    // The certificate of adoption: for an aktiebolag, an economic and a non-profit association,
    // the adoption's sentence and the appropriation's, then the copy's.
    IDS_ARP_ADOPTED_COMPANY = 63637,
    IDS_ARP_APPROPRIATION_COMPANY = 63638,
    IDS_ARP_ADOPTED_ECONOMIC = 63639,
    IDS_ARP_APPROPRIATION_ECONOMIC = 63640,
    IDS_ARP_ADOPTED_NONPROFIT = 63641,
    IDS_ARP_APPROPRIATION_NONPROFIT = 63642,
    IDS_ARP_ORIGINAL = 63643,
    IDS_ARP_ADOPTED_COMPANY_EN = 63644,
    IDS_ARP_APPROPRIATION_COMPANY_EN = 63645,
    IDS_ARP_ADOPTED_ASSOCIATION_EN = 63646,
    IDS_ARP_APPROPRIATION_ASSOCIATION_EN = 63647,
    IDS_ARP_ORIGINAL_EN = 63648,
};

// The rows of the certificate of adoption's table.
constexpr const char* kCertificateMeetingDate = "FaststallelseintygStammodatum";
constexpr const char* kCertificatePlace = "FaststallelseintygOrt";
constexpr const char* kCertificateDate = "FaststallelseintygDatum";
// A date not yet given prints as a line to write it on by hand.
constexpr const char* kBlankDate = "__________";

// The line cut at its blanks into pieces that each fit between x1 and x2 in the current font;
// a single word wider than that stays whole.
std::vector<CString> WrapToWidth(CPrintData& printData, const CString& line, int x1, int x2)
{
    // A candidate counts as fitting when FitText hands it back unchanged. The measure is the font
    // current at the call, so a caller has to set the font the text will print in first;
    // PrintTable does so before both of its calls.
    return WrapAtBlanks(line, [&](const CString& text) {
        CString fitted;
        printData.FitText(fitted, text, x1, x2);
        return fitted == text;
    });
}

// Cuts at CR and then drops a leading LF from each part, so a CR LF and a bare CR both end a line:
// "a\r\nb" first gives "a" and "\nb", then "a" and "b". An LF without a CR before it ends no line.
// Empty text gives an empty array.
CStringArray SplitLines(const CString& text)
{
    CStringArray parts;
    if (!text.IsEmpty())
        SplitString(text, parts, '\r', true);
    for (CString& part : parts)
        if (!part.IsEmpty() && part[0] == '\n')
            part = part.Mid(1);
    return parts;
}

// A person is one tab-separated line: fields 0 and 1 make the name and field 2 is the Swedish
// title or roles. Field 3 depends on the list: "1" marks the principal auditor on an auditor's
// line, while a signer's line holds the English roles there. A field beyond the end of the line
// reads as empty.
CString Field(const CString& line, int index)
{
    CStringArray parts;
    SplitString(line, parts, '\t', true);
    return index < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(index)] : CString();
}

// The trimmed cell text has to be the marker and nothing else, in upper or lower case; a marker
// inside a longer text gives false.
bool IsMarkerText(const CString& raw, const char* marker)
{
    CString t = raw;
    t.Trim();
    return CompareNoCaseSv(t, marker) == 0;
}

bool IsLogoText(const CString& raw)
{
    return IsMarkerText(raw, "#Företagslogotyp#") || IsMarkerText(raw, "#Företagslogotyp bakgrund#");
}

// One of the two dates is enough. The answer is false when neither holds a value, which PrintTable
// takes as a first fiscal year.
bool HasPreviousYear()
{
    const CBokfData& d = GetBokfData();
    return d.m_PrevYearStart.HoldsValue() || d.m_PrevYearEnd.HoldsValue();
}

// In the signature, endorsement and certificate tables column 0 names the row and column 1, read
// by CellValue, holds what was entered. Both take the Swedish text whatever the report's language,
// since the names are keys and are not printed. A missing cell reads as empty.
CString CellName(const CRepTabellRad& row)
{
    const CRepTabellCell* c = row.GetCell(0);
    return c ? c->m_swedishText : CString();
}

CString CellValue(const CRepTabellRad& row)
{
    const CRepTabellCell* c = row.GetCell(1);
    return c ? c->m_swedishText : CString();
}

} // namespace

// ---- helpers ------------------------------------------------------------------------------------

CString FormatNoteNumbers(const std::vector<uint32_t>& numbers, bool bare)
{
    // The numbers {3, 5} give "3,5" when bare and " (not 3,5)" otherwise, with the leading blank
    // so that it can follow a caption directly. An empty list gives an empty text in both forms,
    // which lets a caller test for "no notes" on the result.
    if (numbers.empty())
        return CString();
    CString list;
    for (size_t i = 0; i < numbers.size(); ++i) {
        CString one;
        one.Format("%u", numbers[i]);
        if (i)
            list += ",";
        list += one;
    }
    return bare ? list : " (not " + list + ")";
}

// Prints the lines downwards from the current position and then goes back to where it started,
// page included, so the caller can print something else beside the block. The returned line count
// tells the caller how far to step down afterwards; a null or empty text gives 0.
int PrintTextLinesAt(const char* text, CPrintData& printData, int x, bool xInMm)
{
    const CStringArray lines = SplitLines(CString(text ? text : ""));
    int px = 0, py = 0, page = 0;
    printData.GetPosition(&px, &py, &page);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (xInMm)
            printData.PrintTextAtMm(x, lines[i]);
        else
            printData.PrintTextAt(x, lines[i]);
        // There is a step between lines but none after the last, so three lines take two steps.
        if (i + 1 < lines.size())
            printData.NewLine(100);
    }
    printData.MoveTo(px, py, page);
    return static_cast<int>(lines.size());
}

// The column kinds that hold amounts or numbers. NormaliseColumnWidths gives them a fixed default
// width, and RowHasContent judges a row by them. Text and note reference columns are not among
// them, while REPCOL_TALTEXT is.
bool IsNumericKindType(int type)
{
    switch (type) {
    case REPCOL_TAL:
    case REPCOL_TALSUMMA:
    case REPCOL_BELOPP:
    case REPCOL_BELOPPSUMMA:
    case REPCOL_TAL0:
    case REPCOL_TAL1:
    case REPCOL_TAL2:
    case REPCOL_TALTEXT:
        return true;
    default:
        return false;
    }
}

// Works on widths in per cent of the line, changes them in place, and acts only if at least one is
// below 1. For a text and two amount columns of width 0, the amounts get 17 each, the text gets
// (100 - 34) / 1 = 66, and the total is 100.
void NormaliseColumnWidths(std::vector<int>& widths, const std::vector<int>& types)
{
    const size_t n = std::min(widths.size(), types.size());
    // Where every width is set the table keeps its own layout, even if the sum is not 100.
    if (std::none_of(widths.begin(), widths.begin() + static_cast<long>(n), [](int w) { return w < 1; }))
        return;
    for (size_t i = 0; i < n; ++i)
        if (IsNumericKindType(types[i]) && widths[i] < 1)
            widths[i] = 17;
    long long total = 0;
    bool textBelowOne = false;
    for (size_t i = 0; i < n; ++i) {
        total += widths[i];
        if (!IsNumericKindType(types[i]) && widths[i] < 1)
            textBelowOne = true;
    }
    // With widths 66, 17 and 0 the last amount has just become 17, the total is 100 and no text
    // column lacks a width, so nothing is shared out and the 66 stays.
    if (total != 100 || textBelowOne) {
        long long numeric = 0;
        int others = 0;
        for (size_t i = 0; i < n; ++i) {
            if (IsNumericKindType(types[i]))
                numeric += widths[i];
            else
                ++others;
        }
        // The test also keeps the division from having a zero divisor in a table of nothing but
        // numeric columns. Each non-numeric column gets the same share, including those that had a
        // width of their own, and at least 10 however much the numbers take.
        if (others > 0) {
            const int share = static_cast<int>(std::max<long long>((100 - numeric) / others, 10));
            for (size_t i = 0; i < n; ++i)
                if (!IsNumericKindType(types[i]))
                    widths[i] = share;
        }
    }
    total = 0;
    for (size_t i = 0; i < n; ++i)
        total += widths[i];
    // The minimum share of 10 can push the total past 100. Two text columns and five amounts of 17
    // give 20 + 85 = 105; the excess of 5 is then taken from the first column wider than 5, here a
    // text column, which goes from 10 to 5.
    if (total > 100) {
        const long long excess = total - 100;
        for (size_t i = 0; i < n; ++i)
            if (widths[i] > excess) {
                widths[i] -= static_cast<int>(excess);
                break;
            }
    }
}

// ---- tables -------------------------------------------------------------------------------------

void CRepVisitorPrint::VisitTable(CRepTabell* table)
{
    // The order of the tests decides how a table prints: first the wide tables that are split in
    // two, then the two signature documents, then a certificate, which is known by its row names
    // and not by a document id, and last the ordinary table.
    const CString& doc = GetRepPrintState().currentDocId;
    const int columns = table->GetColumnCount();
    int split = 0;
    if ((CompareNoCaseSv(doc, "S6022") == 0 || CompareNoCaseSv(doc, "S4114") == 0) && columns == 9)
        split = 6;
    else if ((CompareNoCaseSv(table->m_xbrlTuple, "InnehavAndelarIntresseforetagTuple") == 0 ||
              CompareNoCaseSv(table->m_xbrlTuple, "InnehavAndelarKoncernforetagTuple") == 0) &&
             columns == 7)
        split = 5;
    if (split) {
        // The waiting title is left for PrintTable here, which needs it to work out how many lines
        // to keep together. The signature and certificate branches print it themselves and clear
        // it, so that it does not print again over a later item.
        PrintSplitTable(table, split);
    } else if (CompareNoCaseSv(doc, "S4308") == 0 || CompareNoCaseSv(doc, "S4307") == 0) {
        if (GetRepPrintState().currentRub) {
            PrintHeading(GetRepPrintState().currentRub);
            GetRepPrintState().currentRub = nullptr;
        }
        PrintSignatures(table, CompareNoCaseSv(doc, "S4308") == 0 ? 0 : 1);
    } else if (CString unused; ReadCertificateRows(*table, unused, unused, unused)) {
        // The certificate stands whole on one page, its title with it.
        KeepLines(20);
        if (GetRepPrintState().currentRub) {
            PrintHeading(GetRepPrintState().currentRub);
            GetRepPrintState().currentRub = nullptr;
        }
        PrintCertificate(table);
    } else {
        PrintTable(table, true);
    }
}

// Prints the table twice, each time from a fresh copy with some columns removed, so the report's
// own table keeps all of them. Column 0 is in both parts because it holds the row captions: nine
// columns split at 6 print as 0 to 5 and then as 0, 6, 7 and 8. The first part takes the waiting
// title, and the second has none.
void CRepVisitorPrint::PrintSplitTable(CRepTabell* table, int splitColumn)
{
    for (int part = 0; part < 2; ++part) {
        CRepTabell copy(*table);
        // Columns are removed from the right so the indices of the rest stay.
        for (int c = copy.GetColumnCount() - 1; c >= 0; --c) {
            const bool keep = part == 0 ? c < splitColumn : (c == 0 || c >= splitColumn);
            if (!keep)
                copy.RemoveColumn(c);
        }
        PrintTable(&copy, true);
    }
}

// A period of "0" is the reported fiscal year and any other value the previous one. The caption is
// the end date, except for the tuples listed below, which show the whole period as start and end
// date.
CString CRepVisitorPrint::FormatPeriodCaption(const CString& period, bool withStart, const CString& tuple) const
{
    (void)withStart;
    const CBokfData& d = GetBokfData();
    CString trimmed = period;
    const bool current = trimmed.Trim() == "0";
    const CPDate& start = current ? d.m_FiscalYearStart : d.m_PrevYearStart;
    const CPDate& end = current ? d.ReportedPeriodEnd() : d.ReportedPrevPeriodEnd();
    static const char* const withStartTuples[] = {
        "RedovisningsprinciperImmateriellaAnlaggningstillgangarTuple",
        "RedovisningsprinciperMateriellaAnlaggningstillgangarTuple", "ForandringEgetKapitalBFNTuple",
        "ForandringIngaendeEgetKapitalKorrigeringOvergangK2Abstract", "UpplysningAktiekapitalTuple"};
    bool both = false;
    for (const char* t : withStartTuples)
        both = both || CompareNoCaseSv(tuple, t) == 0;
    if (!both)
        return end.FormatDate(2, '-');
    CString caption;
    caption.Format("%s - %s", start.FormatDate(2, '-').GetString(), end.FormatDate(2, '-').GetString());
    return caption;
}

// Decides whether a row prints. A subheading does; otherwise one numeric cell with something to
// show is enough, and a row whose numeric cells are all empty or computed to zero is left out.
// Hidden columns are passed over, so in a first fiscal year a row with nothing but previous-year
// amounts disappears.
bool CRepVisitorPrint::RowHasContent(CRepTabell* table, CRepTabellRad* row, const std::vector<bool>& visible)
{
    if (!row)
        return false;
    if (row->m_subHeading == 1)
        return true;
    bool anyNumeric = false;
    for (int c = 0; c < table->GetColumnCount(); ++c) {
        if (c < static_cast<int>(visible.size()) && !visible[static_cast<size_t>(c)])
            continue;
        CRepTabellCell* cell = row->GetCell(c);
        if (!cell)
            return false;
        // The cell's own type wins over the column's, so a text cell in an amount column does not
        // make the row numeric.
        const int type = cell->m_typeOverride != -1 ? cell->m_typeOverride : table->GetColumnType(c);
        // A note reference alone does not keep a row that has no amounts.
        if (type == REPCOL_NOTREF)
            continue;
        // An English report falls back on the Swedish text where the English one is empty, so a
        // formula entered in Swedish alone still counts.
        CString raw = m_swedish || !cell->m_englishText.IsEmpty() ? (m_swedish ? cell->m_swedishText : cell->m_englishText)
                                                                   : cell->m_swedishText;
        if (!IsNumericKindType(type)) {
            // Ordinary text neither keeps nor drops the row; a logo marker keeps it, provided the
            // logo file can be found.
            if (IsLogoText(raw) && !LogoPath().IsEmpty())
                return true;
            continue;
        }
        anyNumeric = true;
        raw.TrimRight();
        if (raw.IsEmpty())
            continue;
        // These count without being evaluated. A typed "0" in an amount column keeps its row,
        // while a formula that comes to 0 does not, and a sum row stays even when its sum is zero.
        if (type == REPCOL_TALTEXT || (type == REPCOL_BELOPP && raw == "0") || IsMarkerText(raw, "#SUM#") ||
            IsMarkerText(raw, "#DELSUM#"))
            return true;
        // Placeholders have to be expanded before the formula is evaluated, because they may stand
        // inside it.
        CString expanded = ExpandText(raw, false);
        // A placeholder that gives nothing (a movement that leaves the column as it was) is no
        // amount of the row.
        if (expanded.Trim().IsEmpty())
            continue;
        const CString evaluated = EvaluateFormulaText(expanded);
        CNum6 value;
        // Anything that does not read as a plain zero keeps the row, including a result that is
        // not a number at all.
        if (!value.ParseText(evaluated) || value.HasNoValue() || value.GetScaled() != 0)
            return true;
    }
    // Reached when no cell gave a reason to print. A row without numeric cells is text and prints,
    // even if blank; a row with them had nothing but empty or zero amounts and is dropped.
    return !anyNumeric;
}

// Gives a path only if the field exists, is filled and names a regular file, so callers need no
// more than IsEmpty to know whether there is a picture to print. The error_code form makes a
// failed lookup count as "no file" instead of throwing.
CString CRepVisitorPrint::LogoPath() const
{
    bool found = false;
    const CString path = m_fieldMan ? m_fieldMan->GetFieldValue("Företagslogotyp", found) : CString();
    std::error_code ec;
    if (!found || path.IsEmpty() || !std::filesystem::is_regular_file(std::string(path.GetString()), ec))
        return CString();
    return path;
}

// Lays out and prints one table in the numbered steps below. Positions are in per cent of the
// line. When the table has no columns or rows, or no visible column, it returns before touching
// the waiting title, which then stays in the print state for the next item.
void CRepVisitorPrint::PrintTable(CRepTabell* table, bool recalculate)
{
    const int columns = table->GetColumnCount();
    const int rows = table->GetRowCount();
    if (columns == 0 || rows == 0)
        return;
    // Has to come before the cells are read: the printed texts come from GetCellValue, which this
    // call fills in for the report's language. With recalculate false the values already in the
    // table print.
    if (recalculate) {
        CRepCellContext context{m_rowBalances, m_balanceBuffer, m_fieldMan};
        table->RecalculateSums(context, m_swedish);
    }
    const bool rtf = IsRtfMode();
    const CArStyleSettings& settings = GetReportStyle();

    // 1. Visible columns.
    std::vector<bool> visible(static_cast<size_t>(columns), true);
    const bool previousYear = HasPreviousYear();
    if (!previousYear) {
        // A first fiscal year has no earlier year at all: the multi-year overview's columns of
        // the years before the previous one go with it.
        static const char* const earlierYears[] = {"Föregående", "FFöregående", "FFFöregående", "FFFFöregående"};
        for (int c = 0; c < columns; ++c) {
            CString year = table->GetColumnYearKey(c);
            year.Trim();
            for (const char* earlier : earlierYears)
                if (CompareNoCaseSv(year, earlier) == 0)
                    visible[static_cast<size_t>(c)] = false;
        }
    } else if (IsK2AnnualClosing() && columns == 5) {
        // The two oldest years of a five-column overview are hidden when empty, from the right:
        // column 4 first, then column 3. Each has to carry the expected heading placeholder, so
        // another five-column table keeps its columns.
        static const char* const expected[] = {"#FFFgRäkår#", "#FFgRäkår#"};
        for (int k = 0; k < 2; ++k) {
            const int c = 4 - k;
            CString heading = table->GetColumnHeading(c, true);
            heading.Trim();
            if (CompareNoCaseSv(heading, expected[k]) != 0)
                continue;
            // The raw cell text is tested, not its value, so a formula counts as filled even if it
            // comes to zero.
            bool filled = false;
            for (int r = 0; r < rows && !filled; ++r) {
                CString t = table->GetCellText(c, r);
                t.Trim();
                filled = !t.IsEmpty();
            }
            // Once the oldest year has content the loop ends and column 3 stays even if it is
            // empty, so no year is missing in the middle of the row of years.
            if (filled)
                break;
            visible[static_cast<size_t>(c)] = false;
        }
    }
    if (std::none_of(visible.begin(), visible.end(), [](bool v) { return v; }))
        return;

    // 2. Widths and positions.
    std::vector<int> widths(static_cast<size_t>(columns)), types(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        widths[static_cast<size_t>(c)] = table->GetColumn(c)->m_width;
        types[static_cast<size_t>(c)] = table->GetColumnType(c);
    }
    NormaliseColumnWidths(widths, types);
    // In a first year the room of the hidden columns goes to the first visible text column: 66, 17
    // and 17 with the last hidden become 83 and 17. When the K2 overview hides a column its width
    // is not given away, and the table ends further to the left.
    if (!previousYear) {
        int hidden = 0;
        for (int c = 0; c < columns; ++c)
            if (!visible[static_cast<size_t>(c)])
                hidden += widths[static_cast<size_t>(c)];
        for (int c = 0; c < columns; ++c)
            if (visible[static_cast<size_t>(c)] && !IsNumericKindType(types[static_cast<size_t>(c)]) &&
                types[static_cast<size_t>(c)] != REPCOL_NOTREF) {
                widths[static_cast<size_t>(c)] += hidden;
                break;
            }
    }
    // A caption with the year's and the previous year's amounts (a note's table, most of all)
    // puts its amounts where the statements put theirs, ending at 81 and 98 per cent of the line;
    // a first year's single amount ends at 98 as the statement's does.
    if (!rtf) {
        std::vector<size_t> shown;
        for (size_t c = 0; c < static_cast<size_t>(columns); ++c)
            if (visible[c])
                shown.push_back(c);
        const bool yearPair = shown.size() == 3 && columns == 3;
        const bool firstYear = shown.size() == 2 && columns == 3 && !previousYear;
        if ((yearPair || firstYear) && types[shown[0]] == REPCOL_TEXT &&
            std::all_of(shown.begin() + 1, shown.end(), [&](size_t c) { return types[c] == REPCOL_BELOPP; })) {
            // A cell ends 2 before its column does. Widths of 66, 17 and 17 put the amounts' right
            // edges at 66 + 17 - 2 = 81 and 100 - 2 = 98; in a first year 83 and 17 put the single
            // amount's at 98.
            widths[shown[0]] = yearPair ? 66 : 83;
            for (size_t k = 1; k < shown.size(); ++k)
                widths[shown[k]] = 17;
        }
    }
    // Only visible columns move x on, so the columns after a hidden one close up. The edges begin
    // with 0 and gain one entry for each visible column, hence the size less one as the column
    // count for RTF. Text columns default to left alignment (0) and every other type, note
    // references included, to right (2).
    std::vector<int> xs(static_cast<size_t>(columns)), align(static_cast<size_t>(columns));
    std::vector<int> edges{0};
    int x = 0;
    for (int c = 0; c < columns; ++c) {
        xs[static_cast<size_t>(c)] = x;
        align[static_cast<size_t>(c)] = types[static_cast<size_t>(c)] == REPCOL_TEXT ? 0 : 2;
        if (visible[static_cast<size_t>(c)]) {
            x += widths[static_cast<size_t>(c)];
            edges.push_back(x);
        }
    }
    if (rtf)
        SetRtfTable(static_cast<int>(edges.size()) - 1, edges.data());

    // 3. Header height.
    std::vector<CStringArray> headers(static_cast<size_t>(columns));
    int headerLines = 1;
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)])
            continue;
        CString h = ExpandText(table->GetColumnHeading(c, m_swedish), true);
        CStringArray lines;
        if (!h.IsEmpty()) {
            // Cuts the expanded heading at each CR LF and keeps empty lines, so "A\r\n\r\nB" takes
            // three lines, the middle one blank.
            int start = 0;
            while (true) {
                const int at = h.Find("\r\n", start);
                lines.push_back(at < 0 ? h.Mid(start) : h.Mid(start, at - start));
                if (at < 0)
                    break;
                start = at + 2;
            }
        }
        // A heading wider than its column wraps within it, in the font it prints in, so that
        // neighbouring headings never run into each other.
        if (!rtf && !lines.empty()) {
            // Row -1 asks for the heading's style. The font must be set before WrapToWidth, which
            // measures in the current font, and the width is the same column width less 2 that the
            // heading is printed in below.
            CArResolvedStyle style;
            settings.ResolveTableCell(style, table, -1, c, STYLE_TABLE_HEADING_ROW, false);
            SetFont(style.fontName, 0, style.fontSize, style.bold != 0, style.italic != 0, style.underline != 0);
            CStringArray wrapped;
            for (const CString& line : lines)
                for (const CString& piece : WrapToWidth(*this, line, xs[static_cast<size_t>(c)],
                                                        xs[static_cast<size_t>(c)] + widths[static_cast<size_t>(c)] - 2))
                    wrapped.push_back(piece);
            lines = wrapped;
        }
        headerLines = std::max(headerLines, static_cast<int>(lines.size()));
        headers[static_cast<size_t>(c)] = lines;
    }

    // 4. Rows to print.
    std::vector<int> printed;
    // The rows are chosen before anything is printed, because their number goes into the lines
    // kept together with the title.
    for (int r = 0; r < rows; ++r)
        if (RowHasContent(table, table->GetRow(r), visible))
            printed.push_back(r);

    // 5. Keeping together with the waiting title.
    int keep = std::min(headerLines + static_cast<int>(printed.size()) + (table->m_xbrlPeriod.IsEmpty() ? 0 : 1),
                        headerLines + 6);
    CRepPrintState& state = GetRepPrintState();
    if (state.currentRub) {
        CString t = m_swedish ? state.currentRub->GetSwedishText() : state.currentRub->GetEnglishText();
        t.Trim();
        if (!t.IsEmpty())
            keep += 2;
    }
    // The header and at most six further lines are kept together, plus two for a title with text.
    // Two header lines and twenty rows ask for 8 lines, or 10 with a title; one header line and
    // three rows ask for 4. A long table can therefore still run on to the next page.
    KeepLines(keep);
    if (state.currentRub) {
        // PrintHeading gets the table's own line count through the print state. The hint goes back
        // to 10 straight after so that it does not affect later headings, and clearing currentRub
        // makes the title print once.
        state.keepLinesHint = keep;
        PrintHeading(state.currentRub);
        state.keepLinesHint = 10;
        state.currentRub = nullptr;
    }

    // 6. Period caption.
    if (!table->m_xbrlPeriod.IsEmpty()) {
        SetFont(settings.headingFont, 0, 10, false, true);
        PrintTextAt(0, FormatPeriodCaption(table->m_xbrlPeriod, true, table->m_xbrlTuple));
        NewLine(100);
        NewLine(100);
    }

    // This table shows a note reference ending at position 60 that belongs to none of its columns.
    // Its heading and its numbers are printed separately, with the header and with the first
    // printed row.
    const bool contingent = CompareNoCaseSv(table->m_xbrlTuple, "OvrigaAnsvarsforbindelserTuple") == 0;
    // A note reference in the size and face of the row it stands on.
    auto noteFont = [&](int) { SetFont(settings.tableFont, 0, settings.tableSize, false, false); };

    // 7. Header lines, bottom-aligned.
    for (int u = headerLines; u >= 1; --u) {
        int largest = 0;
        CString largestFace;
        int spacing = settings.tableLineSpacing;
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)])
                continue;
            if (contingent && c == 1) {
                noteFont(7);
                PrintRight(60, LoadResString(m_swedish ? IDS_ARP_NOTE : IDS_ARP_NOTE_EN));
            }
            const CStringArray& lines = headers[static_cast<size_t>(c)];
            const int t = static_cast<int>(lines.size());
            // On paper a column without a heading is skipped, while in RTF it still gets a blank
            // text, so that each visible column of the grid receives one.
            if (!rtf && t == 0)
                continue;
            CString text = t >= u ? lines[static_cast<size_t>(t - u)] : CString();
            if (state.currentDocId.IsEmpty() == false && GetReportContext().appropriationUnitSwitch) {
                CString trimmed = text;
                trimmed.Trim();
                // A heading that is just "Belopp", or "Amounts" in English, gets the unit added.
                // Unit 1 gives "Belopp i kkr" and "Amounts in KSEK", 2 gives "Belopp i Mkr" and
                // "Amounts in MSEK", 3 gives "Belopp i SEK" and "Amounts in SEK", and any other
                // value "Belopp i kr" and "Amounts in SEK". Other headings stay as they are.
                if (CompareNoCaseSv(trimmed, m_swedish ? "Belopp" : "Amounts") == 0) {
                    const CString unit = m_swedish ? "kr" : "SEK";
                    const char* in = m_swedish ? "i" : "in";
                    const CBokfData& data = GetBokfData();
                    switch (GetReportContext().appropriationUnitSwitch ? data.m_IncomeStatementUnit : data.m_BalanceSheetUnit) {
                    case 1:
                        text.Format(m_swedish ? "%s %s k%s" : "%s %s K%s", trimmed.GetString(), in, unit.GetString());
                        break;
                    case 2:
                        text.Format("%s %s M%s", trimmed.GetString(), in, unit.GetString());
                        break;
                    case 3:
                        text.Format("%s %s SEK", trimmed.GetString(), in);
                        break;
                    default:
                        text.Format("%s %s %s", trimmed.GetString(), in, unit.GetString());
                        break;
                    }
                }
            }
            CArResolvedStyle style;
            settings.ResolveTableCell(style, table, -1, c, STYLE_TABLE_HEADING_ROW, false);
            if (style.fontSize > largest) {
                largest = style.fontSize;
                largestFace = style.fontName;
            }
            if (style.lineSpacing > 0)
                spacing = style.lineSpacing;
            if (text.IsEmpty())
                text = " ";
            style.PrintStyledText(*this, text, xs[static_cast<size_t>(c)],
                                  xs[static_cast<size_t>(c)] + widths[static_cast<size_t>(c)] - 2,
                                  align[static_cast<size_t>(c)], false);
        }
        // The largest font of the line is made current before the step, so that the step does not
        // depend on which cell happened to print last.
        if (largest > 0)
            SetFont(largestFace, 0, largest);
        NewLine(spacing > 0 ? spacing : 100);
    }

    // 8. The rule under the header.
    if (table->m_showLines)
        PrintRule(0, 100);
    if (rtf)
        NewLine(50);

    // 9. Rows.
    for (size_t p = 0; p < printed.size(); ++p) {
        const int r = printed[p];
        CRepTabellRad* row = table->GetRow(r);
        bool anyRule = false;
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)])
                continue;
            // The raw text is read because the marker is no longer there in the shown value, which
            // holds the amount. The rule is as wide as the cell, so neighbouring rules do not
            // touch.
            const CString raw = table->GetCellText(c, r);
            // A row sum on a row of column sums is a sum too: the total column gets its rule.
            if (IsMarkerText(raw, "#SUM#") || IsMarkerText(raw, "#DELSUM#") ||
                (IsMarkerText(raw, "#RADSUM#") && row->HasCellText("#SUM#"))) {
                PrintRule(xs[static_cast<size_t>(c)], xs[static_cast<size_t>(c)] + widths[static_cast<size_t>(c)] - 2);
                anyRule = true;
            }
        }
        if (anyRule)
            NewLine(20);
        bool endAfterRow = false;
        // If the first printed row says "none" in both amount columns, the table ends after it.
        // The shown value is compared where there is one, otherwise the text as entered.
        if (p == 0 && CompareNoCaseSv(row->m_xbrlName, "StalldaSakerheter") == 0) {
            CString a = table->GetCellValue(1, r), b = table->GetCellValue(2, r);
            if (a.IsEmpty())
                a = table->GetCellText(1, r);
            if (b.IsEmpty())
                b = table->GetCellText(2, r);
            const CString none = LanguageText(IDS_ARP_NONE, IDS_ARP_NONE_EN);
            endAfterRow = CompareNoCaseSv(a.Trim(), none) == 0 && CompareNoCaseSv(b.Trim(), none) == 0;
        }
        if (p == 0 && contingent) {
            const CString notes = m_notMan ? FormatNoteNumbers(m_notMan->GetNoteNumbers(1000), true) : CString();
            if (!notes.IsEmpty()) {
                noteFont(7);
                PrintRight(60, notes);
            }
            bool second = false, third = false;
            // Rows from 2 on that have a caption are searched for amounts, whether they print or
            // not. A column without any gets the word for "none" on this first row, and if both
            // lack amounts the remaining rows are left out.
            for (int q = 2; q < rows; ++q) {
                if (table->GetCellValue(0, q).IsEmpty())
                    continue;
                second = second || !table->GetCellValue(1, q).IsEmpty();
                third = third || !table->GetCellValue(2, q).IsEmpty();
            }
            SetFont(settings.tableFont, 0, settings.tableSize);
            if (!second && columns > 1)
                PrintRight(xs[1] + widths[1] - 2, LanguageText(IDS_ARP_NONE, IDS_ARP_NONE_EN));
            if (!third && columns > 2)
                PrintRight(xs[2] + widths[2] - 2, LanguageText(IDS_ARP_NONE, IDS_ARP_NONE_EN));
            endAfterRow = endAfterRow || (!second && !third);
        }
        // A row with a #SUM# cell is styled as a sum row even if it holds a #DELSUM# too. The kind
        // is used for each cell of the row, so the caption takes the sum's style as well.
        const int kind = row->HasCellText("#SUM#") ? STYLE_SUM_ROW
                         : row->HasCellText("#DELSUM#") ? STYLE_SUBTOTAL_ROW
                                                        : STYLE_TABLE;
        int largest = 0;
        CString largestFace;
        int spacing = -1;
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)])
                continue;
            CArResolvedStyle style;
            settings.ResolveTableCell(style, table, r, c, kind, false);
            if (style.fontSize > largest) {
                largest = style.fontSize;
                largestFace = style.fontName;
            }
            if (style.lineSpacing > 0)
                spacing = style.lineSpacing;
            CString text = table->GetCellValue(c, r);
            const CString raw = table->GetCellText(c, r);
            // The picture replaces the marker, and a blank is printed in its place even when there
            // is no logo file, so the marker text never shows. Alignment codes other than 0 and 2
            // are treated as 1, and the last argument is true for the plain logo marker and false
            // for the background one.
            if (IsLogoText(raw)) {
                const CString logo = LogoPath();
                if (!logo.IsEmpty()) {
                    const int placement = style.AlignmentCode(1);
                    PrintPicture(logo, placement == 0 || placement == 2 ? placement : 1,
                                 IsMarkerText(raw, "#Företagslogotyp#"));
                }
                text = " ";
            }
            if (rtf && text.IsEmpty())
                text = " ";
            if (text.IsEmpty())
                continue;
            const int left = xs[static_cast<size_t>(c)];
            const int right = left + widths[static_cast<size_t>(c)] - 2;
            bool multiLine = text.Find('\r') >= 0;
            // A caption wraps, in the font it prints in, where it would run into what the row
            // prints beside it: it may take the empty room of the cells that follow (an empty
            // cell, the left part of a right-aligned amount's column), never an amount's place.
            // The row's amounts then stand on its last line.
            if (!rtf && !multiLine && style.AlignmentCode(align[static_cast<size_t>(c)]) == 0) {
                SetFont(style.fontName, 0, style.fontSize, style.bold != 0, style.italic != 0, style.underline != 0);
                // Take columns starting at 0, 66 and 83, an empty middle cell and an amount that
                // uses 10. The caption's own room ends at 64, the empty cell extends it to 81, and
                // the amount lets it reach 98 - 10 - 1 = 87. The search stops at the first cell
                // with content, and without a print engine the caption keeps to its own column.
                int room = right;
                const CLinePrint* engine = GetLinePrint();
                for (int next = c + 1; next < columns && engine; ++next) {
                    if (!visible[static_cast<size_t>(next)])
                        continue;
                    const int nextLeft = xs[static_cast<size_t>(next)];
                    const int nextRight = nextLeft + widths[static_cast<size_t>(next)] - 2;
                    CString beside = table->GetCellValue(next, r);
                    beside.Trim();
                    if (beside.IsEmpty()) {
                        room = nextRight;
                        continue;
                    }
                    if (align[static_cast<size_t>(next)] == 2 && engine->PrintableWidth() > 0) {
                        // The amount's own width, and a blank's worth of space before it.
                        const int used = (engine->TextWidth(beside) + engine->TextWidth("  ")) * 100 /
                                         engine->PrintableWidth();
                        room = std::max(room, nextRight - used - 1);
                    }
                    break;
                }
                const std::vector<CString> pieces = WrapToWidth(*this, text, left, room);
                // The pieces are joined with CR and passed on as a multi-line text. A caption that
                // fits in one piece goes through unchanged.
                if (pieces.size() > 1) {
                    text = pieces[0];
                    for (size_t i = 1; i < pieces.size(); ++i)
                        text += "\r" + pieces[i];
                    multiLine = true;
                }
            }
            style.PrintStyledText(*this, text, left, right, align[static_cast<size_t>(c)], multiLine);
        }
        if (largest > 0)
            SetFont(largestFace, 0, largest);
        // The last visible cell with a spacing of its own decides the step; 100 is used when none
        // has one.
        NewLine(spacing > 0 ? spacing : 100);
        if (endAfterRow)
            break;
    }

    // 10. End.
    NewLine(100);
    // Ends the RTF grid set up before the header, so that the text after the table is not placed
    // in its columns.
    if (rtf)
        SetRtfTable(-1, nullptr);
}

// ---- signatures ---------------------------------------------------------------------------------

void CRepVisitorPrint::ReadSignatureRows(const CRepTabell& table, CString& place, CString& date, CString& auditText,
                                         CString& deviation, CString& firm, int& auditKind)
{
    // Rows are found by name, so their order in the table does not matter. An output whose row is
    // missing keeps the value the caller gave it. auditKind becomes 1 for a report in standard
    // form and 0 for a deviating one, but only from a row that is filled in; if both are, the
    // later row decides.
    for (int r = 0; r < table.GetRowCount(); ++r) {
        const CRepTabellRad* row = table.GetRow(r);
        if (!row)
            continue;
        const CString name = CellName(*row), value = CellValue(*row);
        if (CompareNoCaseSv(name, "UndertecknandeAvArsredovisningOrt") == 0)
            place = value;
        else if (CompareNoCaseSv(name, "UndertecknandeAvArsredovisningDatum") == 0)
            date = value;
        else if (CompareNoCaseSv(name, "RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning") == 0) {
            if (!value.IsEmpty()) {
                auditText = value;
                auditKind = 1;
            }
        } else if (CompareNoCaseSv(name, "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning") ==
                   0) {
            if (!value.IsEmpty()) {
                auditText = value;
                auditKind = 0;
            }
        } else if (CompareNoCaseSv(name,
                                   "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning") ==
                   0)
            deviation = value;
        else if (CompareNoCaseSv(name, "ValtRevisionsbolagsnamn") == 0)
            firm = value;
    }
}

// The counterpart of ReadSignatureRows for the auditor's endorsement, with its own names for place
// and date. The audit firm's row has the same name in both tables.
void CRepVisitorPrint::ReadEndorsementRows(const CRepTabell& table, CString& place, CString& date, CString& firm)
{
    for (int r = 0; r < table.GetRowCount(); ++r) {
        const CRepTabellRad* row = table.GetRow(r);
        if (!row)
            continue;
        const CString name = CellName(*row), value = CellValue(*row);
        if (CompareNoCaseSv(name, "RevisionensAvslutandeOrt") == 0)
            place = value;
        else if (CompareNoCaseSv(name, "RevisionensAvslutandeDatum") == 0)
            date = value;
        else if (CompareNoCaseSv(name, "ValtRevisionsbolagsnamn") == 0)
            firm = value;
    }
}

// Reads the certificate's rows and also tells whether the table is a certificate at all: one known
// row name is enough, even if its value is empty. VisitTable wants only that answer, so it passes
// one string for all three outputs.
bool CRepVisitorPrint::ReadCertificateRows(const CRepTabell& table, CString& meetingDate, CString& place, CString& date)
{
    bool certificate = false;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        const CRepTabellRad* row = table.GetRow(r);
        if (!row)
            continue;
        const CString name = CellName(*row), value = CellValue(*row);
        CString* target = CompareNoCaseSv(name, kCertificateMeetingDate) == 0 ? &meetingDate
                          : CompareNoCaseSv(name, kCertificatePlace) == 0     ? &place
                          : CompareNoCaseSv(name, kCertificateDate) == 0      ? &date
                                                                               : nullptr;
        if (target) {
            *target = value;
            certificate = true;
        }
    }
    return certificate;
}

// Takes the texts by value because it trims them; a value of nothing but blanks counts as not
// entered. If just one of the two is given it prints alone, without the sentence that joins them.
void CRepVisitorPrint::PrintPlaceAndDate(CString place, CString date)
{
    place.Trim();
    date.Trim();
    if (place.IsEmpty() && date.IsEmpty()) {
        // Nothing entered yet: the form's captions, each with a line to write on by hand.
        PrintTextAt(0, LanguageText(IDS_ARP_PLACE, IDS_ARP_PLACE_EN));
        PrintTextAt(45, LanguageText(IDS_ARP_DATE, IDS_ARP_DATE_EN));
        NewLine(100);
        // The lines start at 6 and 53, to the right of the captions at 0 and 45.
        HLine(6, 40);
        HLine(53, 88);
    } else if (place.IsEmpty() || date.IsEmpty()) {
        PrintTextAt(0, place.IsEmpty() ? date : place);
    } else {
        CString line;
        // The format text takes the place first and then the date, and the Swedish and the English
        // one both have to keep that order.
        line.Format(LanguageText(IDS_ARP_PLACE_DATE, IDS_ARP_PLACE_DATE_EN), place.GetString(), date.GetString());
        PrintTextAt(0, line);
    }
    NewLine(100);
}

// The English roles stored with the signer come first; only if there are none is the Swedish text
// looked up through GetEnglishTitle. An auditor's line must not be passed here, because its field
// 3 is the principal mark.
CString CRepVisitorPrint::SignerRoles(const CString& line) const
{
    const CString swedish = Field(line, 2);
    if (m_swedish)
        return swedish;
    const CString english = Field(line, 3);
    return english.IsEmpty() ? GetReportSignatureSource().GetEnglishTitle(swedish) : english;
}

// Each inner list is what stands under one person's line, normally the name first. People print
// two abreast, on lines from 0 to 40 and from 50 to 90; three people give one full pair and then
// one alone on the left.
void CRepVisitorPrint::PrintSigningLines(const std::vector<std::vector<CString>>& people)
{
    constexpr int kColumn[] = {0, 50};
    constexpr int kLineWidth = 40;
    for (size_t i = 0; i < people.size(); i += 2) {
        const size_t count = std::min<size_t>(2, people.size() - i);
        // Room for the handwriting, then the line it stands on.
        KeepLines(6);
        for (int l = 0; l < 3; ++l)
            NewLine(100);
        for (size_t k = 0; k < count; ++k)
            HLine(kColumn[k], kColumn[k] + kLineWidth);
        NewLine(30);
        // Both columns step down together through the longer of the two lists. An empty entry
        // prints nothing but still takes its line, so what follows it keeps its place.
        size_t lines = 0;
        for (size_t k = 0; k < count; ++k)
            lines = std::max(lines, people[i + k].size());
        for (size_t l = 0; l < lines; ++l) {
            for (size_t k = 0; k < count; ++k)
                if (l < people[i + k].size() && !people[i + k][l].IsEmpty())
                    PrintTextAt(kColumn[k], people[i + k][l]);
            NewLine(100);
        }
    }
}

// The endorsement's layout, two people abreast: the bold caption over each, four steps of room for
// the signature, then the name and title.
void CRepVisitorPrint::PrintPeople(const std::vector<CString>& people, const CString& caption, bool auditors)
{
    const CArStyleSettings& s = GetReportStyle();
    for (size_t i = 0; i < people.size(); i += 2) {
        const size_t count = std::min<size_t>(2, people.size() - i);
        NewLine(100);
        SetFont(s.bodyFont, 0, s.bodySize, true);
        for (size_t k = 0; k < count; ++k)
            PrintTextAt(k == 0 ? 0 : 45, caption);
        SetFont(s.bodyFont, 0, s.bodySize, false);
        for (int l = 0; l < 4; ++l)
            NewLine(100);
        for (size_t k = 0; k < count; ++k) {
            CString name;
            name.Format("%s %s", Field(people[i + k], 0).GetString(), Field(people[i + k], 1).GetString());
            PrintTextAt(k == 0 ? 0 : 45, name);
        }
        // Under each name the person's title: the auditor's, or the signer's board role.
        bool titled = auditors;
        // For signers the title line is left out when neither of the two has a title; for auditors
        // it is always stepped.
        for (size_t k = 0; k < count; ++k)
            titled = titled || !Field(people[i + k], 2).IsEmpty();
        if (titled) {
            NewLine(100);
            for (size_t k = 0; k < count; ++k) {
                const CString title = Field(people[i + k], 2);
                PrintTextAt(k == 0 ? 0 : 45, m_swedish ? title : GetReportSignatureSource().GetEnglishTitle(title));
            }
        }
        if (auditors) {
            NewLine(100);
            // Looks at the left person of the pair, which works because PrintSignatures has moved
            // the principal auditors to the front of the list. An auditor who signs alone is not
            // marked.
            if (Field(people[i], 3) == "1" && people.size() >= 2)
                PrintTextAt(0, LanguageText(IDS_ARP_PRINCIPAL_AUDITOR, IDS_ARP_PRINCIPAL_AUDITOR_EN));
        }
        NewLine(100);
        NewLine(100);
    }
}

// Mode 0 prints the board's signatures and, where there is an auditor or a firm, the note on the
// audit report. Mode 1 prints the auditors' endorsement and nothing after it.
void CRepVisitorPrint::PrintSignatures(CRepTabell* table, int mode)
{
    const CArStyleSettings& s = GetReportStyle();
    SetFont(s.bodyFont, 0, s.bodySize, false);
    CString place, date, auditText, deviation, firm;
    // Standard form is assumed, and remains if neither of the audit report rows is filled in.
    int auditKind = 1;
    if (mode == 0)
        ReadSignatureRows(*table, place, date, auditText, deviation, firm, auditKind);
    else
        ReadEndorsementRows(*table, place, date, firm);
    CReportSignatureSource& source = GetReportSignatureSource();
    std::vector<CString> auditors = source.GetAuditors();
    // The principal auditors go first and the others keep their order. This also settles who
    // stands to the left in the pairs that PrintPeople and PrintSigningLines form.
    std::stable_partition(auditors.begin(), auditors.end(), [](const CString& a) { return Field(a, 3) == "1"; });
    firm.Trim();

    PrintPlaceAndDate(place, date);
    if (mode == 1) {
        // The auditor's endorsement of a report: the firm and the auditors who endorse it.
        if (!firm.IsEmpty()) {
            CString text;
            text.Format(LanguageText(IDS_ARP_AUDIT_FIRM, IDS_ARP_AUDIT_FIRM_EN), firm.GetString());
            PrintTextAt(0, text);
        }
        for (int l = 0; l < 3; ++l)
            NewLine(100);
        PrintPeople(auditors, LanguageText(IDS_ARP_ENDORSED_BY, IDS_ARP_ENDORSED_BY_EN), true);
        return;
    }

    // The board's signatures: a line for each signer, the name and every role under it.
    std::vector<std::vector<CString>> signers;
    for (const CString& line : source.GetSigners()) {
        CString name;
        name.Format("%s %s", Field(line, 0).GetString(), Field(line, 1).GetString());
        signers.push_back({name, SignerRoles(line)});
    }
    PrintSigningLines(signers);

    // The auditor's note, where the company has an auditor: the date the audit report was
    // submitted, "my" report when one auditor signs alone, "our" when several sign or a firm
    // is named; then the auditors' lines, each with the title and the firm.
    if (auditors.empty() && firm.IsEmpty())
        return;
    auditText.Trim();
    CString auditDate = auditText;
    // A value that is itself a sentence (older report templates held one where the form keeps
    // the audit report's date) gives the date that follows its verb, if any.
    if (ContainsNoCaseSv(auditText, "revisionsberättelse")) {
        // A sentence without the verb leaves the date empty, and the blank to fill in by hand
        // prints instead.
        const int verb = auditText.Find("lämnats");
        auditDate = verb < 0 ? CString() : auditText.Mid(verb + 7);
        auditDate.Trim();
        // "den 12 maj 2024" becomes "12 maj 2024".
        if (auditDate.Left(4) == "den ")
            auditDate = auditDate.Mid(4);
        auditDate.Trim();
    }
    const bool ours = auditors.size() > 1 || !firm.IsEmpty();
    NewLine(100);
    NewLine(100);
    // Keeps the sentence on the same page as the start of the signature lines below it.
    KeepLines(8);
    CString sentence;
    // Each of the three sentences has one place for a text, the date. The deviating one is used
    // for one auditor and for several alike.
    if (auditKind == 0)
        sentence.Format(LanguageText(IDS_ARP_AUDIT_DEVIATING, IDS_ARP_AUDIT_DEVIATING_EN),
                        auditDate.IsEmpty() ? kBlankDate : auditDate.GetString());
    else
        sentence.Format(ours ? LanguageText(IDS_ARP_OUR_AUDIT_REPORT, IDS_ARP_OUR_AUDIT_REPORT_EN)
                             : LanguageText(IDS_ARP_MY_AUDIT_REPORT, IDS_ARP_MY_AUDIT_REPORT_EN),
                        auditDate.IsEmpty() ? kBlankDate : auditDate.GetString());
    PrintTextAt(0, sentence);
    NewLine(100);
    deviation.Trim();
    // The explanation belongs to a deviating report, so with a report in standard form it does not
    // print even if the row is filled in.
    if (auditKind == 0 && !deviation.IsEmpty()) {
        MultiLineText(deviation, s.bodyFont, s.bodySize, 0, 100);
        NewLine(100);
    }
    std::vector<std::vector<CString>> signing;
    // Each auditor gets the name, the title in the report's language and the firm. Without a firm
    // the last entry is empty and just takes a line.
    for (const CString& line : auditors) {
        CString name;
        name.Format("%s %s", Field(line, 0).GetString(), Field(line, 1).GetString());
        const CString title = Field(line, 2);
        signing.push_back({name, m_swedish ? title : source.GetEnglishTitle(title), firm});
    }
    // No auditors here means that a firm is named, since the method has returned above when both
    // are missing. The firm then gets one signature line in its own name.
    if (signing.empty())
        signing.push_back({firm});
    PrintSigningLines(signing);
}

// Prints three sentences (the adoption, the appropriation and the copy's), then place and date and
// one signature line. Missing values leave blanks to fill in by hand, so an empty certificate
// prints as a usable form.
void CRepVisitorPrint::PrintCertificate(CRepTabell* table)
{
    const CArStyleSettings& s = GetReportStyle();
    SetFont(s.bodyFont, 0, s.bodySize, false);
    CString meetingDate, place, date;
    ReadCertificateRows(*table, meetingDate, place, date);
    meetingDate.Trim();
    // The meeting that adopts the accounts: an aktiebolag's annual general meeting, an economic
    // association's general meeting, a non-profit association's annual meeting.
    const CBokfData& data = GetBokfData();
    // The company's sentences are the default and print for any company that is neither kind of
    // association tested below.
    unsigned adopted = IDS_ARP_ADOPTED_COMPANY, appropriation = IDS_ARP_APPROPRIATION_COMPANY;
    unsigned adoptedEn = IDS_ARP_ADOPTED_COMPANY_EN, appropriationEn = IDS_ARP_APPROPRIATION_COMPANY_EN;
    if (EvaluateConditionText(data, nullptr, nullptr, "EKFÖRENING")) {
        adopted = IDS_ARP_ADOPTED_ECONOMIC;
        appropriation = IDS_ARP_APPROPRIATION_ECONOMIC;
        adoptedEn = IDS_ARP_ADOPTED_ASSOCIATION_EN;
        appropriationEn = IDS_ARP_APPROPRIATION_ASSOCIATION_EN;
    } else if (EvaluateConditionText(data, nullptr, nullptr, "IDEELL")) {
        adopted = IDS_ARP_ADOPTED_NONPROFIT;
        appropriation = IDS_ARP_APPROPRIATION_NONPROFIT;
        adoptedEn = IDS_ARP_ADOPTED_ASSOCIATION_EN;
        appropriationEn = IDS_ARP_APPROPRIATION_ASSOCIATION_EN;
    }
    CString first;
    // The adoption sentence is the one that takes a value, the date of the meeting; the other two
    // print as they are stored.
    first.Format(LanguageText(adopted, adoptedEn), meetingDate.IsEmpty() ? kBlankDate : meetingDate.GetString());
    for (const CString& sentence : {first, LanguageText(appropriation, appropriationEn),
                                    LanguageText(IDS_ARP_ORIGINAL, IDS_ARP_ORIGINAL_EN)}) {
        MultiLineText(sentence, s.bodyFont, s.bodySize, 0, 100);
        NewLine(100);
    }
    NewLine(100);
    PrintPlaceAndDate(place, date);
    const CString signer = GetReportSignatureSource().GetCertificateSigner();
    CString name;
    if (!signer.IsEmpty())
        name.Format("%s %s", Field(signer, 0).GetString(), Field(signer, 1).GetString());
    // Without a signer the name and roles are empty, but the line to sign on is still drawn.
    PrintSigningLines({{name, signer.IsEmpty() ? CString() : SignerRoles(signer)}});
}
