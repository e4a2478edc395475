/*
 * Keeps the rows of the document tree in step with the headings of the data document. Reload sends
 * the visitor through the document depth first; it overwrites the existing rows one by one from
 * the root on, appends rows when they run out and deletes those left over. m_lastPlaced is the
 * visitor's cursor in the list and m_level its depth. The owning tree box is told to rebuild when
 * the rows are final.
 */
#include "reporteditor/ArTreeItemList.h"

#include "values/StrUtil.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "ui/controls/trees/PTreeList.h"

namespace {

constexpr unsigned IDS_ANNUAL_REPORT = 63037;

// Gives null for a null node and for a node of another type, so callers need just a null test.
CArTreeItem* AsRow(CNodeInfo* node) { return dynamic_cast<CArTreeItem*>(node); }

} // namespace

void CArTreeVisitor::VisitCtrl(CReportCtrl* ctrl)
{
    if (!ctrl || !ctrl->GetTemplateDocument() || !ctrl->GetDataDocument()) {
        m_valid = 0;
        return;
    }
    m_valid = 1;
    VisitDoc(ctrl->GetDataDocument());
}

void CArTreeVisitor::VisitDoc(CReportDoc* doc)
{
    // The root must exist before the cursor is set: the first heading goes into the row after it.
    m_list.CreateRootRow();
    m_lastPlaced = m_list.GetFirstRow();
    m_level = 0;
    if (doc)
        for (int i = 0; i < doc->GetHeadingCount(); ++i)
            VisitRub(doc->GetHeading(i));
    // With six rows and three headings the cursor ends on index 3, and the rows at 4 and 5 are
    // deleted. A null document leaves the root alone.
    if (CArTreeItem* next = m_list.GetNextRow(m_lastPlaced))
        m_list.DeleteToEnd(next);
    if (CPTreeList* owner = m_list.GetOwner())
        owner->RebuildRows();
}

void CArTreeVisitor::VisitRub(CReportRub* heading)
{
    if (!heading)
        return;
    ++m_level;
    const CString text = heading->GetHeadingText(1);
    CArTreeItem* row = m_list.GetNextRow(m_lastPlaced);
    if (row) {
        // Reuse goes by position, not by heading: after an insertion in the middle, the later rows
        // take over other headings while keeping their row objects.
        row->m_level = m_level;
        row->heading = heading;
        row->isHeading = true;
        row->m_text = text;
        row->m_kind = TREEKIND_DOCUMENT;
    } else {
        auto created = std::make_unique<CArTreeItem>(TREEKIND_DOCUMENT, m_level, true, heading, text);
        row = created.get();
        // Reached when no row follows the cursor, so this appends. The raw pointer was taken
        // before the move empties the unique_ptr.
        m_list.InsertAfter(std::move(created), m_lastPlaced);
    }
    // Moved before the recursion, so that the subheadings land directly after their parent.
    m_lastPlaced = row;
    for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
        VisitRub(heading->GetSubHeading(i));
    --m_level;
}

CArTreeItemList::CArTreeItemList() : m_visitor(*this) {}

void CArTreeItemList::CreateRootRow()
{
    if (GetCount() == 0)
        Append(std::make_unique<CArTreeItem>(TREEKIND_ROOT, 0, false, nullptr, LoadResString(IDS_ANNUAL_REPORT)));
}

bool CArTreeItemList::Reload(CReportCtrl* ctrl)
{
    m_visitor.VisitCtrl(ctrl);
    return m_visitor.IsValid();
}

CArTreeItem* CArTreeItemList::GetRow(int index) const { return AsRow(GetAt(index)); }

CArTreeItem* CArTreeItemList::GetLastRow() const { return GetRow(GetCount() - 1); }

CArTreeItem* CArTreeItemList::GetNextRow(const CArTreeItem* row) const { return AsRow(GetNextNode(row)); }

CArTreeItem* CArTreeItemList::GetPrevRow(const CArTreeItem* row) const { return AsRow(GetPrevNode(row)); }

CArTreeItem* CArTreeItemList::GetParentRow(const CArTreeItem* row) const { return AsRow(GetParentNode(row)); }

CArTreeItem* CArTreeItemList::FindRow(const CReportRub* heading) const
{
    // The root row has a null heading and would otherwise be found for a null argument.
    if (!heading)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (CArTreeItem* row = GetRow(i); row && row->heading == heading)
            return row;
    return nullptr;
}

int CArTreeItemList::DeleteToEnd(const CArTreeItem* row)
{
    // A row that is not in the list deletes nothing. Index 4 of six rows deletes two.
    const int from = IndexOf(row);
    if (from < 0)
        return 0;
    int deleted = 0;
    while (GetCount() > from) {
        m_nodes.pop_back();
        ++deleted;
    }
    return deleted;
}
