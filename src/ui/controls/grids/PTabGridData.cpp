#include "ui/controls/grids/PTabGridData.h"

#include "ui/dialogs/PDialog.h"
#include "values/StrUtil.h"

#include <cstdlib>

CPTabGridData::CPTabGridData() = default;

CPTabGridData::~CPTabGridData()
{
    if (m_grid.GetGridData() == this)
        m_grid.m_pData = nullptr;
    m_pGrid = nullptr;
}

const CPTabColumn* CPTabGridData::Shown(int col)
{
    if (col < 0 || col >= GetColCount() || !m_pColumns)
        return nullptr;
    int d = MapColumn(col);
    return d >= 0 && d < m_nColumns ? &m_pColumns[d] : nullptr;
}

int CPTabGridData::GetColCount()
{
    return m_bSubsetActive ? static_cast<int>(m_subset.size()) : m_nColumns;
}

CString& CPTabGridData::GetColumnHeading(CString& text, int col)
{
    const CPTabColumn* c = Shown(col);
    text = c ? (m_bOwnsHeadings ? m_ownedHeadings[static_cast<size_t>(MapColumn(col))]
                                : CString(reinterpret_cast<const char*>(c->heading)))
             : CString("?");
    return text;
}

int CPTabGridData::GetColumnHeaderAlignment(int col)
{
    const CPTabColumn* c = Shown(col);
    return c ? c->headingAlignment : 0;
}

int CPTabGridData::GetColumnPercent(int col)
{
    const CPTabColumn* c = Shown(col);
    return c ? c->width : 1;
}

bool CPTabGridData::IsReadOnly(int, int col)
{
    const CPTabColumn* c = Shown(col);
    return c ? c->readOnly != 0 : true;
}

int CPTabGridData::GetCellType(int, int col)
{
    const CPTabColumn* c = Shown(col);
    return c ? c->type : 1;
}

int CPTabGridData::GetMaxTextLength(int row, int col)
{
    const CPTabColumn* c = Shown(col);
    if (!c)
        return 0;
    return c->maxLength ? c->maxLength : CPGridData::GetMaxTextLength(row, col);
}

int CPTabGridData::GetCellControl(int, int col)
{
    const CPTabColumn* c = Shown(col);
    if (!c)
        return 0;
    int id = c->control;
    return (id >= 608 && id <= 612) || id == 634 ? id : 608;
}

int CPTabGridData::GetStretchColumn()
{
    if (!m_pColumns || m_nColumns == 0)
        return 0;
    for (int i = 0; i < m_nColumns; ++i)
        if (m_pColumns[i].width == 0)
            return ShownPosition(i);
    return GetFitMode() == 0 ? 0 : -1;
}

CString& CPTabGridData::GetRowHeading(CString& text, int row)
{
    text.Format("%d", row + 1);
    return text;
}

bool CPTabGridData::GetCurrentRowColors(COLORREF& tf, COLORREF& bfe, COLORREF& bfr, COLORREF& tu, COLORREF& bu)
{
    if (!WantsRowChangeMessages())
        return false;
    tf = 0xFFFFFF;
    bfe = bfr = 0x800000;
    tu = 0;
    bu = 0xC0C0C0;
    return true;
}

COLORREF CPTabGridData::GetHeaderColor()
{
    if (CPDialog* d = GetParentPDialog())
        return d->GetPanelColor();
    return 0xC0C0C0;
}

bool CPTabGridData::MovesOnUpDownKeys(void*, UINT, UINT, UINT)
{
    return WantsRowChangeMessages();
}

int CPTabGridData::GetActivationMode(int row, int col)
{
    if (!WantsRowChangeMessages())
        return GetDefaultActivationMode();
    if (row < 0 || row >= GetRowCount() || IsReadOnly(row, col))
        return 8;
    return 4;
}

bool CPTabGridData::CanMoveCurrentCell(int key, int, int, int newRow, int newCol)
{
    if (WantsRowChangeMessages() && (key == VK_TAB || key == VK_RETURN))
        return !IsReadOnly(newRow, newCol);
    return true;
}

bool CPTabGridData::GetComboValueColumn(int, int, int, int& column)
{
    column = -1;
    return true;
}

bool CPTabGridData::OnCellDoubleClick(int row, int)
{
    if (!WantsRowChangeMessages() || row < 0 || row >= GetRowCount())
        return false;
    m_grid.RestoreCurrentCell();
    if (CWnd* parent = m_grid.GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(m_grid.m_nControlId), 2),
                            reinterpret_cast<LPARAM>(m_grid.m_hWnd));
    return true;
}

void CPTabGridData::ClearColumnSubset()
{
    m_bSubsetActive = false;
    m_subset.clear();
}

int CPTabGridData::AddShownColumn(int definition)
{
    m_subset.push_back(static_cast<unsigned>(definition));
    m_bSubsetActive = true;
    return static_cast<int>(m_subset.size()) - 1;
}

int CPTabGridData::MapColumn(int shown)
{
    if (!m_bSubsetActive)
        return shown;
    if (shown < 0 || shown >= static_cast<int>(m_subset.size()))
        return 0;
    return static_cast<int>(m_subset[static_cast<size_t>(shown)]);
}

int CPTabGridData::ShownPosition(int definition)
{
    if (!m_bSubsetActive)
        return definition;
    for (size_t i = 0; i < m_subset.size(); ++i)
        if (static_cast<int>(m_subset[i]) == definition)
            return static_cast<int>(i);
    return -1;
}

bool CPTabGridData::TabHookC(int, int, int, int, int, char* text)
{
    std::free(text);
    return false;
}

int CPTabGridData::SetColumns(int count, const CPTabColumn* definitions)
{
    m_nColumns = count;
    m_pColumns = definitions;
    m_defaultRowPercent = 100;
    for (int i = 0; i < GetColCount(); ++i)
    {
        int c = GetCellControl(0, i);
        if (c == 609 || c == 610 || c == 611 || c == 612 || c == 634)
            m_defaultRowPercent = 125;
    }
    return 1;
}

int CPTabGridData::SetColumnsAndAttach(CWnd* parent, int controlId, int count, const CPTabColumn* definitions,
                                       CErrorWarningHandler* owner)
{
    SetColumns(count, definitions);
    return m_grid.AttachData(parent, controlId, this, owner);
}

int CPTabGridData::SetColumnsFromResources(CWnd* parent, int controlId, int count, const CPTabColumn* table,
                                           CErrorWarningHandler* owner)
{
    m_owned.assign(table, table + count);
    m_ownedHeadings.clear();
    for (int i = 0; i < count; ++i)
        m_ownedHeadings.push_back(LoadResString(static_cast<unsigned>(table[i].heading)));
    m_bOwnsHeadings = true;
    return SetColumnsAndAttach(parent, controlId, count, m_owned.data(), owner);
}

const CPTabColumn* CPTabGridData::GetColumnDefinition(int col)
{
    return col >= 0 && col < m_nColumns && m_pColumns ? &m_pColumns[col] : nullptr;
}

int CPTabGridData::MoveCurrentRow(int row)
{
    if (row < 0)
        return 0;
    if (row >= GetRowCount())
        return GetRowCount();
    int r = -1, c = -1;
    m_grid.GetCurrentCell(r, c);
    m_grid.MoveToCell(row, c < 0 ? 0 : c);
    return row;
}

int CPTabGridData::GetCurrentRow()
{
    int r = -1, c = -1;
    if (!m_pGrid || !m_grid.GetCurrentCell(r, c))
        return -1;
    return r;
}

CWnd* CPTabGridData::GetDlgItemControl(CWnd* dialog, int id)
{
    return dialog ? dialog->GetDlgItem(id) : nullptr;
}
