/*
 * Fills a check list with the template rows a user may pick, in one pass that filters by kind and
 * by visibility.
 */
#include "statements/ui/TemplateRowList.h"

#include "statements/StatementContext.h"
#include "ui/controls/trees/PTreeList.h"

namespace {

// A sum without text is left out, since its line in the list would be blank.
bool IsCandidate(const CBrRrMallNodeInfo& row)
{
    return row.IsHeading() || (row.m_kind == BRRR_SUM && !row.m_text.IsEmpty());
}

// Sets the show-all-rows setting for one question and puts the former value back.
bool IsShownWith(const CBrRrMallNodeInfo& row, const CBrRrTreeNodePtrList& rows, bool showAll)
{
    // A reference into the shared context, so the assignments below change the setting itself
    // until it is put back.
    bool& setting = GetStatementContext().m_ShowAllRows;
    const bool former = setting;
    setting = showAll;
    const bool shown = row.IsShown(rows);
    setting = former;
    return shown;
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
        // A negative index is the list box's error result; that row is skipped and not counted.
        if (index < 0)
            continue;
        // List positions differ from template indexes once rows are skipped, so the row id
        // identifies the choice.
        list.SetItemData(index, row->RowId());
        if (!allowTopHeadings && row->m_kind == BRRR_TOP_HEADING)
            list.Enable(index, FALSE);
        // Disabled top headings count too.
        ++added;
    }
    return added;
}
