#pragma once

// The link references ("kopplingsreferenser") of the annual report's table rows as one XML
// element: every note's rows with their current and previous-year amounts, and the linked rows
// and cells of the other tables. The XML export carries the element; the editor's check of the
// note links shows it for a table being edited.

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "platform/text/String.h"
#include "report/RepVisitor.h"

class CRepTabell;

// The text being built, the note open in it and the row counter within that note.
struct NoteLinkXmlWriter
{
    CString text;
    CString currentNote;
    CString writtenNote;
    int rowCounter = 0;
    bool noteOpen = false;
    bool anyNoteWritten = false;

    // One NotRad element, opening the current note first (and closing another one).
    void WriteRow(const CString& rowName, const CString& linkReference, const CString& amount,
                  const CString& previousAmount, bool isSum, bool isSubtotal);
    void CloseNote();
};

class CRepVisitorXMLKopplingRef : public CRepVisitorAllData
{
public:
    // replaced (may be null) is listed as replacement says, with its own note flag.
    CRepVisitorXMLKopplingRef(const CRepTabell* replaced, CRepTabell* replacement, bool replacementIsNote);
    ~CRepVisitorXMLKopplingRef() override;

    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;

    NoteLinkXmlWriter m_writer;

private:
    CKontoBuf m_balances;
    CSaldoFromRadID m_rowBalances;
    bool m_inNote = false;
    const CRepTabell* m_replaced;
    CRepTabell* m_replacement;
    bool m_replacementIsNote;
};

// The element ArsRedovisningKopplingsRefNot over the open annual report (nothing between the
// tags without one); replaced as for the visitor.
CString WriteNoteLinksXml(const CRepTabell* replaced, CRepTabell* replacement, bool replacementIsNote);
