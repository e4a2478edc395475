#include "ui/controls/grids/PGridHeader.h"


void CPGridHeader::Draw(CGridDrawContext& ctx)
{
    bool marked = ctx.row == 0 && ctx.col == sortColumn && sortDirection != 0;
    if (!marked)
    {
        DrawHeader(ctx, ctx.rect);
        return;
    }
    CRect text = ctx.rect;
    text.right -= 8 + 13;
    DrawHeader(ctx, text);
    ctx.DrawPicture(sortDirection == 1 ? "#900" : "#901", ctx.rect.right - 8 - 6, ctx.rect.top + (ctx.rect.Height() - 7) / 2);
}

CSize CPGridHeader::CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style)
{
    CSize s = CGridHeaderControl::CalcSize(row, col, style);
    if (row == 0 && col == sortColumn && sortDirection != 0)
        s.cx += 8 + 13;
    return s;
}
