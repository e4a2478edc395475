// The tables and signature pages of the printed annual report.

#include "report/RepVisitorPrint.h"

#include "data/BokfData.h"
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
};

// The line cut at its blanks into pieces that each fit between x1 and x2 in the current font;
// a single word wider than that stays whole.
std::vector<CString> WrapToWidth(CPrintData& printData, const CString& line, int x1, int x2)
{
    return WrapAtBlanks(line, [&](const CString& text) {
        CString fitted;
        printData.FitText(fitted, text, x1, x2);
        return fitted == text;
    });
}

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

CString Field(const CString& line, int index)
{
    CStringArray parts;
    SplitString(line, parts, '\t', true);
    return index < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(index)] : CString();
}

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

bool HasPreviousYear()
{
    const CBokfData& d = GetBokfData();
    return d.m_PrevYearStart.HoldsValue() || d.m_PrevYearEnd.HoldsValue();
}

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
        if (i + 1 < lines.size())
            printData.NewLine(100);
    }
    printData.MoveTo(px, py, page);
    return static_cast<int>(lines.size());
}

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

void NormaliseColumnWidths(std::vector<int>& widths, const std::vector<int>& types)
{
    const size_t n = std::min(widths.size(), types.size());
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
    if (total != 100 || textBelowOne) {
        long long numeric = 0;
        int others = 0;
        for (size_t i = 0; i < n; ++i) {
            if (IsNumericKindType(types[i]))
                numeric += widths[i];
            else
                ++others;
        }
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
        PrintSplitTable(table, split);
    } else if (CompareNoCaseSv(doc, "S4308") == 0 || CompareNoCaseSv(doc, "S4307") == 0) {
        if (GetRepPrintState().currentRub) {
            PrintHeading(GetRepPrintState().currentRub);
            GetRepPrintState().currentRub = nullptr;
        }
        PrintSignatures(table, CompareNoCaseSv(doc, "S4308") == 0 ? 0 : 1);
    } else {
        PrintTable(table, true);
    }
}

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
        const int type = cell->m_typeOverride != -1 ? cell->m_typeOverride : table->GetColumnType(c);
        if (type == REPCOL_NOTREF)
            continue;
        CString raw = m_swedish || !cell->m_englishText.IsEmpty() ? (m_swedish ? cell->m_swedishText : cell->m_englishText)
                                                                   : cell->m_swedishText;
        if (!IsNumericKindType(type)) {
            if (IsLogoText(raw) && !LogoPath().IsEmpty())
                return true;
            continue;
        }
        anyNumeric = true;
        raw.TrimRight();
        if (raw.IsEmpty())
            continue;
        if (type == REPCOL_TALTEXT || (type == REPCOL_BELOPP && raw == "0") || IsMarkerText(raw, "#SUM#") ||
            IsMarkerText(raw, "#DELSUM#"))
            return true;
        const CString evaluated = EvaluateFormulaText(ExpandText(raw, false));
        CNum6 value;
        if (!value.ParseText(evaluated) || value.HasNoValue() || value.GetScaled() != 0)
            return true;
    }
    return !anyNumeric;
}

CString CRepVisitorPrint::LogoPath() const
{
    bool found = false;
    const CString path = m_fieldMan ? m_fieldMan->GetFieldValue("Företagslogotyp", found) : CString();
    std::error_code ec;
    if (!found || path.IsEmpty() || !std::filesystem::is_regular_file(std::string(path.GetString()), ec))
        return CString();
    return path;
}

void CRepVisitorPrint::PrintTable(CRepTabell* table, bool recalculate)
{
    const int columns = table->GetColumnCount();
    const int rows = table->GetRowCount();
    if (columns == 0 || rows == 0)
        return;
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
        static const char* const expected[] = {"#FFFgRäkår#", "#FFgRäkår#"};
        for (int k = 0; k < 2; ++k) {
            const int c = 4 - k;
            CString heading = table->GetColumnHeading(c, true);
            heading.Trim();
            if (CompareNoCaseSv(heading, expected[k]) != 0)
                continue;
            bool filled = false;
            for (int r = 0; r < rows && !filled; ++r) {
                CString t = table->GetCellText(c, r);
                t.Trim();
                filled = !t.IsEmpty();
            }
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
    KeepLines(keep);
    if (state.currentRub) {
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

    const bool contingent = CompareNoCaseSv(table->m_xbrlTuple, "OvrigaAnsvarsforbindelserTuple") == 0;
    auto noteFont = [&](int above) {
        const int size = settings.tableSize > above ? settings.tableSize - 1 : settings.tableSize;
        SetFont(settings.tableFont, 0, size, false, true);
    };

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
            if (!rtf && t == 0)
                continue;
            CString text = t >= u ? lines[static_cast<size_t>(t - u)] : CString();
            if (state.currentDocId.IsEmpty() == false && GetReportContext().appropriationUnitSwitch) {
                CString trimmed = text;
                trimmed.Trim();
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
            const CString raw = table->GetCellText(c, r);
            if (IsMarkerText(raw, "#SUM#") || IsMarkerText(raw, "#DELSUM#")) {
                PrintRule(xs[static_cast<size_t>(c)], xs[static_cast<size_t>(c)] + widths[static_cast<size_t>(c)] - 2);
                anyRule = true;
            }
        }
        if (anyRule)
            NewLine(20);
        bool endAfterRow = false;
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
        NewLine(spacing > 0 ? spacing : 100);
        if (endAfterRow)
            break;
    }

    // 10. End.
    NewLine(100);
    if (rtf)
        SetRtfTable(-1, nullptr);
}

// ---- signatures ---------------------------------------------------------------------------------

void CRepVisitorPrint::ReadSignatureRows(const CRepTabell& table, CString& place, CString& date, CString& auditText,
                                         CString& deviation, CString& firm, int& auditKind)
{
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

bool CRepVisitorPrint::PrintsAuditorsEndorsement() const
{
    CReportCtrl* ctrl = m_reportCtrl ? m_reportCtrl : GetReportCtrl();
    CReportDoc* doc = ctrl ? ctrl->GetDataDocument() : nullptr;
    if (!doc)
        return false;
    for (int i = 0; i < doc->GetHeadingCount(); ++i) {
        CReportRub* heading = doc->GetHeading(i);
        if (!heading || CompareNoCaseSv(heading->GetDocumentId(), "S4307") != 0)
            continue;
        bool left = false;
        if (m_selection)
            for (const SelectionEntry& e : *m_selection)
                left = left || (e.first == heading && e.second == 0);
        if (!left)
            return true;
    }
    return false;
}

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
            if (Field(people[i], 3) == "1" && people.size() >= 2)
                PrintTextAt(0, LanguageText(IDS_ARP_PRINCIPAL_AUDITOR, IDS_ARP_PRINCIPAL_AUDITOR_EN));
        }
        NewLine(100);
        NewLine(100);
    }
}

void CRepVisitorPrint::PrintSignatures(CRepTabell* table, int mode)
{
    const CArStyleSettings& s = GetReportStyle();
    SetFont(s.bodyFont, 0, s.bodySize, false);
    CString place, date, auditText, deviation, firm;
    int auditKind = 1;
    if (mode == 0)
        ReadSignatureRows(*table, place, date, auditText, deviation, firm, auditKind);
    else
        ReadEndorsementRows(*table, place, date, firm);
    CReportSignatureSource& source = GetReportSignatureSource();
    std::vector<CString> auditors = source.GetAuditors();
    std::stable_partition(auditors.begin(), auditors.end(), [](const CString& a) { return Field(a, 3) == "1"; });

    place.Trim();
    date.Trim();
    if (place.IsEmpty() && date.IsEmpty()) {
        // Nothing entered yet: the form's captions, each with a line to write on by hand.
        PrintTextAt(0, LanguageText(IDS_ARP_PLACE, IDS_ARP_PLACE_EN));
        PrintTextAt(45, LanguageText(IDS_ARP_DATE, IDS_ARP_DATE_EN));
        NewLine(100);
        HLine(6, 40);
        HLine(53, 88);
    } else {
        CString line;
        line.Format("%s %s", place.GetString(), date.GetString());
        line.Trim();
        PrintTextAt(0, line);
    }
    NewLine(100);
    if (mode == 0) {
        PrintPeople(source.GetSigners(), LanguageText(IDS_ARP_SIGNED_BY, IDS_ARP_SIGNED_BY_EN), false);
        for (int l = 0; l < 3; ++l)
            NewLine(100);
        // The sentence on the auditor's report belongs with an auditor's endorsement; a report
        // that does not print one has no audit report to speak of.
        auditText.Trim();
        if (!auditText.IsEmpty() && PrintsAuditorsEndorsement()) {
            SetFont(s.bodyFont, 0, s.bodySize, true);
            CString text;
            // A value that is itself the whole sentence (older report templates held one where
            // the form keeps the audit report's date) prints as it stands.
            if (ContainsNoCaseSv(auditText, "revisionsberättelse"))
                text = auditText;
            else
                text.Format(auditKind == 1 ? LanguageText(IDS_ARP_AUDIT_STANDARD, IDS_ARP_AUDIT_STANDARD_EN)
                                          : LanguageText(IDS_ARP_AUDIT_DEVIATING, IDS_ARP_AUDIT_DEVIATING_EN),
                            auditText.GetString());
            PrintTextAt(0, text);
            if (auditKind == 0) {
                NewLine(100);
                if (!deviation.IsEmpty()) {
                    MultiLineText(deviation, s.bodyFont, s.bodySize, 0, 100);
                    NewLine(100);
                }
            }
            SetFont(s.bodyFont, 0, s.bodySize, false);
        }
    }
    if (!firm.IsEmpty()) {
        CString text;
        text.Format(LanguageText(IDS_ARP_AUDIT_FIRM, IDS_ARP_AUDIT_FIRM_EN), firm.GetString());
        PrintTextAt(0, text);
    }
    for (int l = 0; l < 3; ++l)
        NewLine(100);
    PrintPeople(auditors, LanguageText(IDS_ARP_ENDORSED_BY, IDS_ARP_ENDORSED_BY_EN), true);
}
