#include "report/ArSTree.h"

#include "report/RepDiff.h"
#include "report/ReportClosing.h"

#include <cassert>

void CArSTree::Clear()
{
    m_items.clear();
    m_marked = 0;
    m_hasRows = 0;
    m_depth = 0;
}

void CArSTree::Build(CRepDiffDoc& comparison)
{
    Clear();
    for (int i = 0; i < comparison.GetTopRowCount(); ++i) {
        CRepDiffRub* row = comparison.GetTopRow(i);
        if (!row || !OffersStandardDocument(*row))
            continue;
        Add(*row);
        m_hasRows = 1;
    }
}

void CArSTree::Add(CRepDiffRub& row)
{
    ++m_depth;
    m_items.push_back(std::make_unique<CArSItem>(&row, m_depth));
    for (auto& sub : row.m_subRows)
        if (sub && OffersStandardDocument(*sub))
            Add(*sub);
    --m_depth;
}

const CArSItem* CArSTree::At(int index) const
{
    // The dialog passes only indices it stored; anything else is a caller's fault, answered
    // with nothing rather than a read outside the list.
    assert(index >= 0 && index < GetCount());
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

int CArSTree::GetLevel(int index) const
{
    const CArSItem* item = At(index);
    return item ? item->m_level : 0;
}

bool CArSTree::IsTemplateOnly(int index) const
{
    const CArSItem* item = At(index);
    return item && item->m_row->m_templateOnly;
}

CString CArSTree::GetName(int index) const
{
    const CArSItem* item = At(index);
    return item && item->m_row->m_templateHeading ? item->m_row->m_templateHeading->GetName() : CString();
}

CString CArSTree::GetDocumentId(int index) const
{
    const CArSItem* item = At(index);
    return item && item->m_row->m_templateHeading ? item->m_row->m_templateHeading->GetDocumentId() : CString();
}

CRepDiffRub* CArSTree::GetRow(int index) const
{
    const CArSItem* item = At(index);
    return item ? item->m_row : nullptr;
}

void CArSTree::MarkWithAncestors(int index)
{
    const CArSItem* item = At(index);
    if (!item)
        return;
    for (CRepDiffRub* row = item->m_row; row; row = row->m_parent)
        row->m_selected = true;
    m_marked = 1;
}

namespace {
// Sub-rows the framework does not offer stay unselected: a chapter ticked in a K3 report must
// not bring its K2-only or XBRL-only parts with it. Rows deeper than the list shows are offered
// rows all the same and come with their parent.
void SelectOfferedSubtree(CRepDiffRub& row)
{
    row.m_selected = true;
    for (auto& sub : row.m_subRows)
        if (sub && OffersStandardDocument(*sub))
            SelectOfferedSubtree(*sub);
}
} // namespace

void CArSTree::MarkWithDescendants(int index)
{
    const CArSItem* item = At(index);
    if (!item)
        return;
    SelectOfferedSubtree(*item->m_row);
    m_marked = 1;
}
