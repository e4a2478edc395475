#pragma once

// The notes a table cell or row can refer to, for the editor's note list: those of the closing's
// report, a separator, then those of the template.

#include "report/RepVisitor.h"

// A list that takes items of a display text and a text value; the editor's note list implements it.
class CRepNoteListTarget
{
public:
    virtual ~CRepNoteListTarget() = default;
    virtual void AddItem(const CString& text, const CString& value) = 0;
};

class CRepVisitorGetNotID : public CRepVisitorAllData
{
public:
    explicit CRepVisitorGetNotID(CRepNoteListTarget& list) : m_list(list) {}
    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitDoc(CReportDoc* doc) override;
    void VisitRub(CReportRub* heading) override;

private:
    CRepNoteListTarget& m_list;
};
