/*
 * Walks the report tree depth first, from document to heading, chosen alternative and items, then
 * on to the sub-headings. A visitor overrides one step and calls the base version to go deeper;
 * leaving out that call cuts off the branch. The searches for the highest "E" number and for a
 * note number, and the collecting of contents entries, are built this way. Page texts are filled
 * in by a separate call once the entries exist. The remaining functions gather placeholder marks
 * from recorded pages and hand out document ids.
 */
#include "report/RepVisitor.h"

#include "print/MetaHandleStorage.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "values/StrUtil.h"

void CRepVisitorAllData::VisitCtrl(CReportCtrl* ctrl)
{
    if (ctrl && ctrl->GetDataDocument())
        VisitDoc(ctrl->GetDataDocument());
}

void CRepVisitorAllData::VisitDoc(CReportDoc* doc)
{
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        VisitRub(doc->GetHeading(i));
}

void CRepVisitorAllData::VisitRub(CReportRub* heading)
{
    if (CReportAlt* alternative = heading->GetChosenAlternative())
        VisitAlt(alternative);
    // The call is virtual, so an overriding visitor gets each sub-heading at every depth.
    for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
        VisitRub(heading->GetSubHeading(i));
}

void CRepVisitorAllData::VisitAlt(CReportAlt* alternative)
{
    for (int i = 0; i < alternative->GetItemCount(); ++i) {
        CRepAltItem* item = alternative->GetItem(i);
        // Whatever is not a table is cast to a text, so a further item kind needs its own branch
        // here.
        if (item->GetKind() == REPITEM_TABLE)
            VisitTable(static_cast<CRepTabell*>(item));
        else
            VisitText(static_cast<CRepText*>(item));
    }
}

void CRepVisitorGetMaxID::VisitRub(CReportRub* heading)
{
    const CString& id = heading->GetDocumentId();
    // Reads the digits after a capital E and stops at the first other character: "E12a" counts as
    // 12, "E" alone as 0.
    if (!id.IsEmpty() && id[0] == 'E') {
        long long n = 0;
        for (int i = 1; i < id.GetLength() && id[i] >= '0' && id[i] <= '9'; ++i)
            if (n < 0x7fffffff)
                n = n * 10 + (id[i] - '0');
        int number = n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
        if (number > m_highest)
            m_highest = number;
    }
    CRepVisitorAllData::VisitRub(heading);
}

void CRepVisitorGetNotSiffra::VisitRub(CReportRub* heading)
{
    // An empty id is ruled out first, so an empty wanted id matches no heading.
    if (!heading->GetDocumentId().IsEmpty() && heading->m_numberedNote &&
        CompareNoCaseSv(heading->GetDocumentId(), m_wantedDocumentId) == 0) {
        m_result.Format("%d", static_cast<int>(heading->m_noteNumber));
        // Ends this branch only. The walk goes on with the siblings, and a later match would
        // replace the result.
        return;
    }
    CRepVisitorAllData::VisitRub(heading);
}

// ---- table of contents ------------------------------------------------------------------------

bool CRepTableOfContents::ListsInTableOfContents(const CReportRub& heading)
{
    return heading.m_showPageNumber == 1 && CompareNoCaseSv(heading.GetDocumentId(), "s1900") != 0;
}

void CRepTableOfContents::AddEntry(CReportRub* heading)
{
    if (heading->GetLevel() != 1 || !ListsInTableOfContents(*heading))
        return;
    // The two vectors run in parallel and must grow together, since an index into one is used for
    // the other.
    m_headings.push_back(heading);
    m_pageTexts.emplace_back();
}

bool CRepTableOfContents::SetPageRange(CReportRub* heading, int first, int last)
{
    if (heading->GetLevel() != 1 || !ListsInTableOfContents(*heading))
        return false;
    CString text;
    // Pages 4 to 4 give "4", pages 4 to 7 give "4-7".
    if (first == last)
        text.Format("%d", first);
    else
        text.Format("%d-%d", first, last);
    for (size_t i = 0; i < m_headings.size(); ++i)
        if (m_headings[i] == heading)
            m_pageTexts[i] = text;
    // True says that the heading is of a listed kind, even if it was never added and no text was
    // stored.
    return true;
}

void CRepVisitorCollectTableOfContents::VisitRub(CReportRub* heading)
{
    // Adding before going deeper keeps the entries in document order.
    m_list.AddEntry(heading);
    CRepVisitorAllData::VisitRub(heading);
}

void CollectReportTableOfContents(CRepTableOfContents& list)
{
    CReportCtrl* ctrl = GetReportCtrl();
    if (!ctrl || !ctrl->GetDataDocument())
        return;
    CRepVisitorCollectTableOfContents collector(list);
    collector.VisitDoc(ctrl->GetDataDocument());
}

// ---- placeholders -----------------------------------------------------------------------------

int TwipsToScreen(int twips, int resolution)
{
    // The product is taken in 64 bits so that it cannot overflow an int.
    long long product = static_cast<long long>(twips) * resolution;
    // Division cuts toward zero, so negative values are rounded by their size: at resolution 96,
    // 100 twips give 7 and -100 give -7.
    long long result = product >= 0 ? (product + 720) / 1440 : -((720 - product) / 1440);
    return static_cast<int>(result);
}

void CollectPlaceholders(CMetaHandleStorage& pageStorage, int pageCount, std::vector<CRepPlaceHolderPageEntry>& entries)
{
    int resolution = GetReportContext().screenResolution;
    for (int page = 0; page < pageCount; ++page) {
        CPrintCommandList* list = pageStorage.m_linePrint.GetPage(page);
        if (!list)
            continue;
        for (int i = 0; i < list->GetSize(); ++i) {
            CPrintCommand* command = list->GetAt(i);
            if (!command || !command->IsPlaceHolder())
                continue;
            auto* mark = static_cast<CPlaceHolderPrintCommand*>(command);
            CRepPlaceHolderPageEntry entry;
            entry.page = page;
            entry.position = TwipsToScreen(mark->m_y, resolution);
            entry.text = mark->m_text;
            // A plain placeholder mark is listed too, with its heading left null.
            if (auto* own = dynamic_cast<CRepPrintPlaceHolderPrintCommand*>(command))
                entry.heading = own->m_heading;
            entries.push_back(entry);
        }
    }
}

void AssignOwnDocumentId(CReportCtrl* ctrl, CReportRub* heading)
{
    // An id once given is kept; only an empty one is filled in.
    if (!ctrl || !heading || !heading->GetDocumentId().IsEmpty())
        return;
    CString id;
    // If the controller reports 12 as the highest number, the new id is "E13".
    id.Format("E%d", ctrl->GetHighestOwnDocumentNumber() + 1);
    heading->SetDocumentId(id);
}
