/*
 * Fills a note list from the data document and then the template, taking the numbered headings
 * that have a document id, since the id is the value stored with the item.
 */
#include "report/RepNoteList.h"

#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"

void CRepVisitorGetNotID::VisitCtrl(CReportCtrl* ctrl)
{
    if (!ctrl)
        return;
    if (CReportDoc* data = ctrl->GetDataDocument())
        VisitDoc(data);
    // Added even when there is no data document.
    m_list.AddItem("-----------------", "");
    if (CReportDoc* templ = ctrl->GetTemplateDocument())
        VisitDoc(templ);
}

void CRepVisitorGetNotID::VisitDoc(CReportDoc* doc)
{
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        VisitRub(doc->GetHeading(i));
}

void CRepVisitorGetNotID::VisitRub(CReportRub* heading)
{
    if (!heading->GetDocumentId().IsEmpty() && heading->m_numberedNote)
        m_list.AddItem(heading->GetHeadingText(1), heading->GetDocumentId());
    CRepVisitorAllData::VisitRub(heading);
}
