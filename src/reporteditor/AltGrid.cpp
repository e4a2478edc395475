/*
 * Draws the report table's grid in the report's own text styles and connects the grid to its data,
 * cell edit and note list. The base class must attach successfully before the controls are
 * registered; the note list is then handed to the data. While painting, a cell's base style comes
 * from CPGrid and the resolved report style is laid over it. With data of another class the grid
 * keeps CPGrid's look and gives no format marks.
 */
#include "reporteditor/AltGrid.h"

#include "report/RepTabell.h"
#include "report/ReportStyle.h"
#include "reporteditor/AltGridData.h"
#include "reporteditor/AltGridEdit.h"
#include "ui/controls/grids/PGridCombo.h"

CAltGrid::CAltGrid() = default;
CAltGrid::~CAltGrid() = default;

int CAltGrid::AttachData(CWnd* dialog, int controlId, CPGridData* data, CErrorWarningHandler* owner)
{
    if (!CPGrid::AttachData(dialog, controlId, data, owner))
        return 0;
    m_pAltData = dynamic_cast<CAltGridData*>(data);
    // Registering replaces any control of the id; the edit becomes the default control.
    m_pAltEdit = new CPArGridGXEditControl2(this);
    RegisterControl(kAltGridEditId, m_pAltEdit);
    m_pNoteList = RegisterGridCombo(this, kAltGridNoteListId, true, false);
    if (m_pAltData)
        m_pAltData->SetNoteList(m_pNoteList);
    return 1;
}

BOOL CAltGrid::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags)
{
    // The line break is the editor's accelerator command; the grid neither moves nor stores.
    if (message == WM_KEYDOWN && key == VK_RETURN && (GetKeyState(VK_CONTROL) & 0x8000) != 0)
        return TRUE;
    return CPGrid::ProcessKeys(sender, message, key, repeat, flags);
}

bool CAltGrid::GetFormatMarks(int row, int col, bool& cellMark, bool& rowMark)
{
    cellMark = rowMark = false;
    return m_pAltData && m_pAltData->GetFormatMarks(row, col, cellMark, rowMark);
}

BOOL CAltGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int valueType)
{
    BOOL result = CPGrid::GetStyleRowCol(row, col, style, mode, valueType);
    if (mode == 1 || !result || row < 1 || col < 1 || !m_pAltData)
        return result;
    CRepTabell* table = m_pAltData->GetTable();
    if (!table)
        return result;
    const int dataRow = static_cast<int>(row) - 1, dataCol = static_cast<int>(col) - 1;
    const int tableRow = dataRow - 1;  // -1: the heading row
    // The row below the table, used for a new row or for the equity differences, has no table row
    // to take a style from.
    if (tableRow >= table->GetRowCount())
        return result;
    int kind = STYLE_TABLE;
    if (tableRow < 0)
        kind = STYLE_TABLE_HEADING_ROW;
    else if (CRepTabellRad* r = table->GetRow(tableRow); r && r->HasCellText("#SUM#"))
        kind = STYLE_SUM_ROW;
    else if (r && r->HasCellText("#DELSUM#"))
        kind = STYLE_SUBTOTAL_ROW;
    CArResolvedStyle resolved;
    GetReportStyle().ResolveTableCell(resolved, table, tableRow, dataCol, kind, false);
    style.SetBold(resolved.bold == 1);
    style.SetItalic(resolved.italic == 1);
    style.SetUnderline(resolved.underline == 1);
    // An unset font name or size (empty or -1 after Reset) leaves the value the base style already
    // has.
    if (!resolved.fontName.IsEmpty())
        style.SetFaceName(resolved.fontName);
    if (resolved.fontSize > 0)
        style.SetPointSize(resolved.fontSize);
    ROWCOL currentRow = 0, currentCol = 0;
    // The current cell is left-aligned whatever its column type or placement; a number cell goes
    // back to the right, its default, once another cell is current.
    if (GetKitCurrentCell(currentRow, currentCol) && currentRow == row && currentCol == col) {
        style.SetHorizontalAlignment(0);
    } else {
        const int type = table->GetColumnType(dataCol);
        style.SetHorizontalAlignment(resolved.AlignmentCode(type == kColTypeText ? 0 : 2));
    }
    return result;
}
