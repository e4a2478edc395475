/*
 * Turns a report document into a sequence of saver calls: document settings first, then each
 * heading with its alternatives, their tables and texts, then its sub-headings, and the document's
 * fields last. The order of the calls carries the structure, because most of them name no parent.
 * Cell texts pass through the virtual CellText, which is where the export writer drops numbers.
 * WriteReportData runs the walk into a string; with a null saver the visit methods do nothing.
 */
#include "report/RepVisitorData.h"

#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportSaver.h"
#include "values/Num.h"

namespace {
// "A\r\nB" becomes "A@NyRadB", so no CR LF pair reaches the saver from a table. A lone "\r" or
// "\n" is left as it is.
CString WithLineMarks(const CString& text)
{
    if (text.Find("\r\n") < 0)
        return text;
    CString s = text;
    s.Replace("\r\n", "@NyRad");
    return s;
}
} // namespace

void CRepVisitorData::VisitCtrl(CReportCtrl* ctrl)
{
    if (m_saver && ctrl && ctrl->GetDataDocument())
        VisitDoc(ctrl->GetDataDocument());
}

void CRepVisitorData::VisitDoc(CReportDoc* doc)
{
    if (!m_saver)
        return;
    m_saver->BeginDocument(doc->GetName());
    m_saver->SetFormatVersion(doc->GetFormatVersion());
    // Only a data document carries its customer number and closing name; a template is written
    // with both empty.
    if (doc->m_data)
        m_saver->SetFileType(REPFILE_DATA, doc->m_customerNumber, doc->m_closingName);
    else
        m_saver->SetFileType(REPFILE_TEMPLATE, "", "");
    // The rule framework is asked of the program, not of the document being written. A value other
    // than 1, 2 or 3 writes no closing mark.
    switch (ReportRuleFramework()) {
    case 1:
        m_saver->SetK1Closing();
        break;
    case 2:
        m_saver->SetK2Closing();
        break;
    case 3:
        m_saver->SetK3Closing();
        break;
    default:
        break;
    }
    m_saver->SetPageFooter(doc->GetPageFooter());
    m_saver->SetPageHeader(doc->GetPageHeader());
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        VisitRub(doc->GetHeading(i));
    const CRepFieldTab& fields = doc->m_fieldTab;
    for (int i = 0; i < fields.GetCount(); ++i)
        m_saver->AddField(fields.GetName(i), fields.GetValueAt(i));
}

void CRepVisitorData::VisitRub(CReportRub* h)
{
    if (!m_saver)
        return;
    CRepNotDef& definition = h->GetNoteDefinition();
    // The form is fixed by the writer's class: row ids for the data writer, row names for the
    // export writer, whose constructor sets m_noteDataForm to 0.
    const CString& note = m_noteDataForm ? definition.GetRowIdsText() : definition.GetRowNamesText();
    m_saver->AddHeading(h->GetName(), h->GetBilingualText(), h->m_level, h->m_numberedNote, note, h->m_pageBreak,
                        h->m_condition, h->m_hasCondition, h->m_fontName, h->m_fontSize, h->m_bold, h->m_italic,
                        h->m_underline, h->m_textPlacement, h->m_showPageHeader, h->m_showPageNumber,
                        h->m_restartPageNumbers, h->m_documentId, h->m_linkAlternativeIndex, h->m_linkRowLevel,
                        h->m_status, h->m_k2Default, h->m_k2Obligatory, h->m_k2Locked, h->m_k2HeadingName,
                        h->m_k2HeadingText, h->m_lineNumber);
    // SetHelpText names no owner and is used for alternatives too, so it must follow AddHeading
    // before the first AddAlternative.
    if (!h->m_helpText.IsEmpty())
        m_saver->SetHelpText(h->m_helpText);
    if (CReportAlt* chosen = h->GetChosenAlternative())
        VisitAlt(chosen);
    // The previous alternative is written after the chosen one and told apart by its inactive
    // mark. The mark is set on the live object just for this call, as VisitAlt reads it from
    // there, and is put back to 0 so that the document does not keep it.
    if (CReportAlt* previous = h->GetPreviousAlternative()) {
        previous->m_inactiveMark = 1;
        VisitAlt(previous);
        previous->m_inactiveMark = 0;
    }
    for (int i = 0; i < h->GetSubHeadingCount(); ++i)
        VisitRub(h->GetSubHeading(i));
}

void CRepVisitorData::VisitAlt(CReportAlt* a)
{
    if (!m_saver)
        return;
    m_saver->AddAlternative(a->GetName(), a->IsModified(), a->m_condition, a->m_hasCondition, a->m_inactiveMark,
                            a->m_xbrlAlternative, a->m_version, a->m_noXbrlExport, a->m_kLevel, a->m_k2NoDefault,
                            a->m_k2Only);
    if (!a->m_helpText.IsEmpty())
        m_saver->SetHelpText(a->m_helpText);
    for (int i = 0; i < a->GetItemCount(); ++i) {
        CRepAltItem* item = a->GetItem(i);
        if (item->GetKind() == REPITEM_TABLE)
            VisitTable(static_cast<CRepTabell*>(item));
        else
            VisitText(static_cast<CRepText*>(item));
    }
}

void CRepVisitorData::VisitText(CRepText* t)
{
    if (!m_saver)
        return;
    m_saver->AddText(t->GetBilingualText(), t->m_fontName, t->m_fontSize, t->m_bold, t->m_italic, t->m_underline,
                     t->m_textPlacement, t->m_xbrlName, t->m_xbrlInstant);
}

// Columns go first, then each row followed by exactly as many cells as there are columns. With
// three columns and a row that has only its first cell, one real cell and two placeholders are
// written, so later cells keep their column.
void CRepVisitorData::VisitTable(CRepTabell* table)
{
    if (!m_saver)
        return;
    m_saver->AddTable(table->m_showLines, table->m_xbrlTuple, table->m_xbrlPeriod);
    for (const auto& c : table->m_columns)
        m_saver->AddColumn(c->m_type, JoinBilingualText(WithLineMarks(c->m_swedishHeading), WithLineMarks(c->m_englishHeading)),
                           c->m_width, c->m_yearKey, c->m_fontName, c->m_fontSize, c->m_bold, c->m_italic,
                           c->m_underline, c->m_textPlacement, c->m_xbrlName, c->m_xbrlInstant, c->m_xbrlCredit,
                           c->m_xbrlColumnElementName, c->m_xbrlShares, c->m_xbrlPercent);
    const int columns = table->GetColumnCount();
    for (const auto& r : table->m_rows) {
        m_saver->AddRow(r->m_fontName, r->m_fontSize, r->m_bold, r->m_italic, r->m_textPlacement, r->m_lineSpacing,
                        r->m_excludedFromSum, r->m_subHeading, r->m_newSumBlock, r->m_linkReference, r->m_xbrlName,
                        r->m_xbrlInstant, r->m_xbrlCredit, r->m_xbrlText, r->m_xbrlPercent, r->m_xbrlShares,
                        r->m_xbrlSignReversed, r->m_xbrlOpening, r->m_k2RowsLocked);
        for (int column = 0; column < columns; ++column) {
            const CRepTabellCell* cell = r->GetCell(column);
            if (!cell) {
                m_saver->AddCell("", "", -1, -1, -1, -1, "", -1, -1, -1, "", -1);
                continue;
            }
            // Each language goes through CellText on its own before the two are joined; the export
            // writer can thus empty one and keep the other.
            CString text = JoinBilingualText(WithLineMarks(CellText(cell->m_swedishText)),
                                             WithLineMarks(CellText(cell->m_englishText)));
            m_saver->AddCell(text, cell->m_fontName, cell->m_fontSize, cell->m_bold, cell->m_italic,
                             cell->m_underline, cell->m_textPlacement, cell->m_reconcileWithNote,
                             cell->m_reconcilePreviousWithNote, cell->m_roundingDifference, cell->m_linkRowReference,
                             cell->m_typeOverride);
        }
    }
}

CString CRepVisitorData::CellText(const CString& text)
{
    return text;
}

// The number parser decides: "125" is dropped as an amount, while a text it reports as an error is
// kept unchanged. An empty text returns before the parser is asked.
CString CRepVisitorExportDataDoc::CellText(const CString& text)
{
    if (text.IsEmpty())
        return text;
    CNum2 number;
    number.ParseText(text);
    return number.IsError() ? text : CString();
}

std::string WriteReportData(CReportDoc& doc)
{
    // The output is declared before the saver that holds its address, so it also outlives it.
    // Finish must come before the bytes are taken.
    CRepStringOutput output;
    CReportSaver saver(&output);
    CRepVisitorData writer(&saver);
    writer.VisitDoc(&doc);
    saver.Finish();
    return output.m_data;
}
