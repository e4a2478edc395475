/*
 * Numbers a report's notes and gathers its top-level headings. Renumber walks the document and
 * leaves the notes in order; GetNoteNumbers searches that list, so after a change in the document
 * Renumber has to run first. The selection half sizes its entries by the heading count and lets a
 * visitor fill them.
 */
#include "report/RepNotMan.h"

#include "report/ReportCtrl.h"

void CRepNotMan::Renumber()
{
    m_notes.clear();
    if (m_document)
        VisitDoc(m_document);
}

void CRepNotMan::Number(CReportRub* heading)
{
    if (heading->m_numberedNote) {
        m_notes.push_back(heading);
        heading->SetNoteNumber(static_cast<unsigned>(m_counter));
        ++m_counter;
    }
    VisitRub(heading);
}

// Starts the numbers again at 1 but leaves the note list alone; Renumber empties it first,
// otherwise the notes would be listed twice.
void CRepNotMan::VisitDoc(CReportDoc* doc)
{
    m_counter = 1;
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        Number(doc->GetHeading(i));
}

void CRepNotMan::VisitRub(CReportRub* heading)
{
    for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
        Number(heading->GetSubHeading(i));
}

const std::vector<uint32_t>& CRepNotMan::GetNoteNumbers(int rowKey)
{
    m_result.clear();
    for (CReportRub* note : m_notes) {
        note->GetNoteDefinition().m_owner = note;
        if (note->GetNoteDefinition().HasRowId(rowKey))
            m_result.push_back(note->m_noteNumber);
    }
    return m_result;
}

void CRepVisitorSelArDoc::VisitRub(CReportRub* heading)
{
    // CountDocuments runs this visitor without sizing the entries, so a heading beyond them is
    // counted and not stored.
    const size_t at = static_cast<size_t>(m_selection.m_count);
    if (at < m_selection.m_entries.size())
        m_selection.m_entries[at].heading = heading;
    ++m_selection.m_count;
}

namespace {
CReportDoc* OpenDataDocument()
{
    CReportCtrl* ctrl = GetReportCtrl();
    return ctrl ? ctrl->GetDataDocument() : nullptr;
}
} // namespace

int CARSel::CollectDocuments()
{
    m_entries.clear();
    m_count = 0;
    CReportDoc* doc = OpenDataDocument();
    if (!doc)
        return 1;
    m_entries.resize(static_cast<size_t>(doc->GetHeadingCount()));
    CRepVisitorSelArDoc visitor(*this);
    visitor.VisitDoc(doc);
    return 1;
}

int CARSel::CountDocuments()
{
    m_count = 0;
    if (CReportDoc* doc = OpenDataDocument()) {
        CRepVisitorSelArDoc visitor(*this);
        visitor.VisitDoc(doc);
    }
    return m_count;
}
