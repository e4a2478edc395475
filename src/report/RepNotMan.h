#pragma once

// Note numbers and the list of a report's documents. Notes are the headings with a note
// definition; their numbers follow from their place in the document (depth first, a heading
// before its sub-headings) and are worked out again before every use.

#include "report/RepVisitor.h"

#include <cstdint>
#include <vector>

class CRepNotMan : public CRepVisitorBase
{
public:
    void SetDocument(CReportDoc* doc) { m_document = doc; }
    CReportDoc* GetDocument() const { return m_document; }
    // Empties the note list and numbers the remembered document.
    void Renumber();
    void VisitDoc(CReportDoc* doc) override;
    void VisitRub(CReportRub* heading) override;
    // The numbers of the notes whose definition names the row, in note order; valid until the
    // next call.
    const std::vector<uint32_t>& GetNoteNumbers(int rowKey);
    const std::vector<CReportRub*>& GetNotes() const { return m_notes; }

private:
    void Number(CReportRub* heading);

    std::vector<CReportRub*> m_notes;
    std::vector<uint32_t> m_result;
    int m_counter = 0;
    CReportDoc* m_document = nullptr;
};

// The top-level headings of the open closing's data document with a selected flag each.
class CARSel
{
public:
    struct Entry
    {
        CReportRub* heading = nullptr;
        int selected = 0;
    };
    virtual ~CARSel() = default;
    // 1 (also for a report without documents).
    int CollectDocuments();
    int CountDocuments();

    std::vector<Entry> m_entries;
    int m_count = 0;
};

class CRepVisitorSelArDoc : public CRepVisitorAllData
{
public:
    explicit CRepVisitorSelArDoc(CARSel& selection) : m_selection(selection) {}
    void VisitRub(CReportRub* heading) override;

private:
    CARSel& m_selection;
};
