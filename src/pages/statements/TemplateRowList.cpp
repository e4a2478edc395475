/*
 * Narrows a template to its headings and named sum rows, and asks each of them whether it shows
 * under a given show-all-rows setting. That setting is shared state in the statement context, so a
 * guard object changes it for one row's test and puts it back before the row reaches the box.
 */
#include "pages/statements/TemplateRowList.h"

#include "statements/StatementContext.h"
#include "ui/controls/trees/PTreeList.h"

namespace {

bool IsCandidate(const CBrRrMallNodeInfo& row)
{
    return row.IsHeading() || (row.m_kind == BRRR_SUM && !row.m_text.IsEmpty());
}

// Holds the show-all-rows setting at a value while it lives and puts the former value back
// however the scope is left.
class CShowAllRowsScope
{
public:
    explicit CShowAllRowsScope(bool showAll) : m_setting(GetStatementContext().m_ShowAllRows), m_former(m_setting)
    {
        m_setting = showAll;
    }
    ~CShowAllRowsScope() { m_setting = m_former; }
    CShowAllRowsScope(const CShowAllRowsScope&) = delete;
    CShowAllRowsScope& operator=(const CShowAllRowsScope&) = delete;

private:
    // Must stay declared before m_former: members are initialised in declaration order, and
    // m_former is copied through this reference.
    bool& m_setting;
    bool m_former;
};

bool IsShownWith(const CBrRrMallNodeInfo& row, const CBrRrTreeNodePtrList& rows, bool showAll)
{
    const CShowAllRowsScope scope(showAll);
    return row.IsShown(rows);
}

} // namespace

int AddTemplateRowsToList(CCheckListBox& list, const CBrRrTreeNodePtrList& rows, bool showAll, bool allowTopHeadings)
{
    int added = 0;
    const int count = rows.GetCount();
    for (int i = 0; i < count; ++i) {
        const CBrRrMallNodeInfo* row = rows.RowAt(i);
        if (!row || row->m_kind == BRRR_END)
            break;
        if (!IsCandidate(*row) || !IsShownWith(*row, rows, showAll))
            continue;
        const int index = list.AddString(JoinLines(row->m_text));
        // A negative index means the box did not take the row, so it gets no item data and is not
        // counted.
        if (index < 0)
            continue;
        list.SetItemData(index, row->RowId());
        if (!allowTopHeadings && row->m_kind == BRRR_TOP_HEADING)
            list.Enable(index, FALSE);
        ++added;
    }
    return added;
}
