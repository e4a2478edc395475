#include "reporteditor/ArDefAltGrid.h"

#include <algorithm>

#include "reporteditor/ArCtrl.h"

CArDefAltGrid::CArDefAltGrid(const CArDocumentLayout& columns)
{
    const size_t n = columns.columnHeadings.size();
    for (size_t i = 0; i < n; ++i)
    {
        CArDefAltRad d;
        d.heading = columns.columnHeadings[i];
        d.year = i < columns.columnYears.size() ? columns.columnYears[i] : CString();
        d.type = i < columns.columnTypes.size() ? static_cast<int>(columns.columnTypes[i]) : 63040;
        d.width = i < columns.columnWidths.size() ? static_cast<int>(columns.columnWidths[i]) : 0;
        m_definitions.push_back(d);
    }
    m_count = static_cast<int>(n);
}

CArDefAltGrid::~CArDefAltGrid() = default;

BOOL CArDefAltGrid::Initialise(CWnd*, UINT)
{
    return TRUE;
}

void CArDefAltGrid::SetColumnCount(int count)
{
    count = std::max(0, count);
    while (static_cast<int>(m_definitions.size()) < count)
    {
        CArDefAltRad d;
        d.type = m_definitions.empty() ? 63040 : m_definitions.back().type;
        d.width = 0;
        m_definitions.push_back(d);
    }
    m_count = count;
}

void CArDefAltGrid::InsertDefinitionRow()
{
    SetColumnCount(m_count + 1);
}

void CArDefAltGrid::DeleteDefinitionRow()
{
    if (m_count > 1)
        SetColumnCount(m_count - 1);
}

bool CArDefAltGrid::IsEditingCell() const
{
    return false;
}

void CArDefAltGrid::EndCellEdit()
{
}

void CArDefAltGrid::CloseDropDown()
{
}
