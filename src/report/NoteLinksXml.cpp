/*
 * Walks the open annual report and writes its table rows as NotRad elements grouped into Not
 * elements, inside one outer element that states the amount unit. VisitRub sets the note name and
 * whether its tables count as note tables, VisitTable turns rows into WriteRow calls, and the
 * writer collects the text that WriteNoteLinksXml wraps. A Not tag is opened by the first row
 * written, not by the heading, so a heading without rows leaves no element.
 */
#include "report/NoteLinksXml.h"

#include "data/BokfData.h"
#include "report/RepTabell.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "system/XMLWriter.h"
#include "values/Num.h"

namespace {

constexpr const char* kElement = "ArsRedovisningKopplingsRefNot";

CString UnitText()
{
    switch (GetBokfData().m_BalanceSheetUnit) {
    case 1: return "kkr";
    case 2: return "Mkr";
    case 3: return "SEK";
    default: return "kr";
    }
}

// The cell's shown amount without grouping, with all its decimals and the settings' separator;
// empty when the cell shows no number.
CString AmountOf(const CRepTabell& table, int column, int row)
{
    // The caller passes -1 when the table has no column for that year.
    if (column < 0)
        return CString();
    const CRepTabellCell* cell = table.GetCell(column, row);
    if (!cell)
        return CString();
    CString shown = cell->m_displayValue;
    shown.Trim();
    if (shown.IsEmpty() || !IsReportNumberText(shown))
        return CString();
    CNum6 amount;
    if (!amount.ParseText(shown) || amount.IsEmpty())
        return CString();
    return amount.FormatText(NUMFMT_TRIMMED);
}

} // namespace

void NoteLinkXmlWriter::WriteRow(const CString& rowName, const CString& linkReference, const CString& amount,
                                 const CString& previousAmount, bool isSum, bool isSubtotal)
{
    // Not elements do not nest: a row under another note name ends the open element first.
    // CloseNote also resets the counter, so UnikID starts at 0 again and is unique only within its
    // element.
    if (anyNoteWritten && writtenNote != currentNote)
        CloseNote();
    CPXMLWriter xml;
    if (!noteOpen) {
        xml.AppendRaw("<Not");
        xml.WriteAttr("Namn", currentNote);
        xml.AppendRaw(">");
        writtenNote = currentNote;
        anyNoteWritten = true;
        noteOpen = true;
    }
    xml.AppendRaw("<NotRad");
    xml.WriteIntAttr("UnikID", rowCounter);
    xml.WriteAttr("RadNamn", rowName);
    xml.WriteAttr("KopplingsRef", linkReference);
    // An empty amount leaves the attribute out, which keeps "no number shown" apart from a shown
    // zero.
    if (!amount.IsEmpty())
        xml.WriteAttr("Saldo", amount);
    if (!previousAmount.IsEmpty())
        xml.WriteAttr("SaldoFG", previousAmount);
    xml.WriteAttr("IsSumma", isSum ? "1" : "0");
    xml.WriteAttr("IsDelSumma", isSubtotal ? "1" : "0");
    xml.AppendRaw("/>");
    text += xml.text;
    ++rowCounter;
}

void NoteLinkXmlWriter::CloseNote()
{
    if (noteOpen)
        text += "</Not>";
    noteOpen = false;
    rowCounter = 0;
}

CRepVisitorXMLKopplingRef::CRepVisitorXMLKopplingRef(const CRepTabell* replaced, CRepTabell* replacement,
                                                     bool replacementIsNote)
    : m_replaced(replaced), m_replacement(replacement), m_replacementIsNote(replacementIsNote)
{
}

CRepVisitorXMLKopplingRef::~CRepVisitorXMLKopplingRef() = default;

void CRepVisitorXMLKopplingRef::VisitRub(CReportRub* heading)
{
    if (!heading)
        return;
    m_writer.currentNote = heading->GetDisplayName(false);
    // The flag is the heading's own, not inherited: tables under an unnumbered heading inside a
    // note are listed as ordinary tables.
    const bool outer = m_inNote;
    m_inNote = heading->m_numberedNote != 0;
    CRepVisitorAllData::VisitRub(heading);
    m_inNote = outer;
    m_writer.CloseNote();
}

void CRepVisitorXMLKopplingRef::VisitTable(CRepTabell* table)
{
    if (!table)
        return;
    bool note = m_inNote;
    if (m_replacement && table == m_replaced) {
        table = m_replacement;
        note = m_replacementIsNote;
    }
    CReportCtrl* ctrl = GetReportCtrl();
    CRepCellContext context{m_rowBalances, m_balances, ctrl ? &ctrl->RefreshFieldValues() : nullptr};
    // The amounts are taken from the cells' shown values, so the recalculation comes before any
    // row is read.
    table->RecalculateSums(context, true);

    int current = -1;
    int previous = -1;
    int currentCount = 0;
    int previousCount = 0;
    // Kind 1 is a current-year column, 2 a previous-year one, 0 anything else. With the headings
    // "", Aktuellt, Föregående, Aktuellt, Föregående both counts become 2, and current and
    // previous end at the last match, 3 and 4.
    std::vector<int> columnKinds(static_cast<size_t>(table->GetColumnCount()), 0);
    for (int c = 0; c < table->GetColumnCount(); ++c) {
        CString heading = table->GetColumnHeading(c, true);
        heading.Trim();
        if (heading == "Aktuellt") {
            current = c;
            ++currentCount;
            columnKinds[static_cast<size_t>(c)] = 1;
        } else if (heading == "Föregående") {
            previous = c;
            ++previousCount;
            columnKinds[static_cast<size_t>(c)] = 2;
        }
    }

    for (int r = 0; r < table->GetRowCount(); ++r) {
        const CRepTabellRad* row = table->GetRow(r);
        if (!row)
            continue;
        const CString name = table->GetCellText(0, r);
        const bool sum = table->RowHasSum(r);
        const bool subtotal = table->RowHasSubtotal(r);
        // A note row gives at most one element, with the row's own link reference and the amounts
        // of the last column of each year; links on its cells are not looked at.
        if (note) {
            const CString amount = AmountOf(*table, current, r);
            const CString previousAmount = AmountOf(*table, previous, r);
            if (name.IsEmpty() && row->m_linkReference.IsEmpty() && amount.IsEmpty() && previousAmount.IsEmpty())
                continue;
            m_writer.WriteRow(name, row->m_linkReference, amount, previousAmount, sum, subtotal);
            continue;
        }
        // In other tables each linked cell gives an element of its own under the same row name,
        // its amount placed by the column's kind and omitted for kind 0. The row is then not
        // written a second time without a link.
        bool anyLinked = false;
        for (int c = 0; c < row->GetCellCount() && c < table->GetColumnCount(); ++c) {
            const CRepTabellCell* cell = row->GetCell(c);
            if (!cell || cell->m_linkRowReference.IsEmpty())
                continue;
            anyLinked = true;
            const int kind = columnKinds[static_cast<size_t>(c)];
            m_writer.WriteRow(name, cell->m_linkRowReference, kind == 1 ? AmountOf(*table, c, r) : CString(),
                              kind == 2 ? AmountOf(*table, c, r) : CString(), sum, subtotal);
        }
        if (anyLinked)
            continue;
        // With two or more columns for a year no single amount stands for the row, so it is left
        // out.
        const CString amount = currentCount == 1 ? AmountOf(*table, current, r) : CString();
        const CString previousAmount = previousCount == 1 ? AmountOf(*table, previous, r) : CString();
        if (name.IsEmpty() && amount.IsEmpty() && previousAmount.IsEmpty())
            continue;
        // Such a sum row would carry no amount for either year, so it is dropped; a named plain
        // row is still written.
        if ((sum || subtotal) && currentCount >= 2 && previousCount >= 2)
            continue;
        m_writer.WriteRow(name, CString(), amount, previousAmount, sum, subtotal);
    }
}

CString WriteNoteLinksXml(const CRepTabell* replaced, CRepTabell* replacement, bool replacementIsNote)
{
    CString text;
    text.Format("<%s Enhet=\"%s\" XBRL=\"%s\">", kElement, UnitText().GetString(),
                IsK2AnnualClosing() ? "Ja" : "Nej");
    CRepVisitorXMLKopplingRef visitor(replaced, replacement, replacementIsNote);
    if (CReportCtrl* ctrl = GetReportCtrl())
        visitor.VisitCtrl(ctrl);
    visitor.m_writer.CloseNote();
    text += visitor.m_writer.text;
    CString end;
    end.Format("</%s>", kElement);
    return text + end;
}
