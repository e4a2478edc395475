/*
 * Paints a table cell as the base edit does, then asks the grid whether the cell or its row has
 * formatting of its own and lays the corner triangles on top.
 */
#include "reporteditor/AltGridEdit.h"

#include "platform/gdi/DC.h"
#include "reporteditor/AltGrid.h"
#include "reporteditor/AltGridData.h"

void DrawCellFormatMarks(CDC& dc, const CRect& rect, bool cellMark, bool rowMark)
{
    if (!cellMark && !rowMark)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* old = dc.SelectObject(&pen);
    // Four lines of 4, 3, 2 and 1 pixels build the triangle, as LineTo leaves out its end point.
    if (cellMark)
        for (int i = 0; i <= 3; ++i) {
            dc.MoveTo(rect.right - 4 + i, rect.top + i);
            dc.LineTo(rect.right, rect.top + i);
        }
    if (rowMark)
        for (int k = 0; k <= 3; ++k) {
            dc.MoveTo(rect.left + 4 - k, rect.top + k);
            dc.LineTo(rect.left, rect.top + k);
        }
    // The pen must leave the DC before its destructor deletes it.
    dc.SelectObject(old);
}

CPArGridGXEditControl2::CPArGridGXEditControl2(CAltGrid* grid) : CPGridEdit(grid, kAltGridEditId), m_pAltGrid(grid) {}

void CPArGridGXEditControl2::Draw(CGridDrawContext& ctx)
{
    CPGridEdit::Draw(ctx);
    // Window row 0 is the grid's own header row; window column 0 its header column.
    if (!m_pAltGrid || ctx.row < 1 || ctx.col < 1)
        return;
    bool cellMark = false, rowMark = false;
    // Window row 1 is grid row 0, the headings, hence the offsets.
    if (!m_pAltGrid->GetFormatMarks(ctx.row - 1, ctx.col - 1, cellMark, rowMark))
        return;
    if (CDC* dc = ctx.DC())
        DrawCellFormatMarks(*dc, ctx.rect, cellMark, rowMark && ctx.col == 1);
}
