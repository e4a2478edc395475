/*
 * Draws a static cell with a picture at its right edge and turns a click or a typed character into
 * a call of the grid's OnButtonCell. Register picks the picture and measures its width once, so it
 * has to run before Draw can show one. Both input paths meet in Press.
 */
#include "ui/controls/grids/PGridBtnStatic.h"

#include "ui/controls/grids/PGridBase.h"
#include "ui/controls/grids/PGridData.h"

CPGridBtnStatic::CPGridBtnStatic(CPGridBase* grid, bool hide) : CGridStaticControl(grid), m_pGridWnd(grid), hideImage(hide)
{
}

void CPGridBtnStatic::Register(int id)
{
    // With hideImage set, only 879 gets a picture; another id leaves the name empty and Draw shows
    // plain text.
    if (!hideImage)
        imageName = id == 745 ? "IDB_GRIDBTNSTATIC" : "IDB_GRIDBTNSTATIC2";
    else
        imageName = id == 879 ? "IDB_GRIDBTNSTATIC2HIDE" : "";
    imageWidth = 0;
    if (!imageName.IsEmpty())
        imageWidth = GetGridPictureSize(imageName).cx;
    m_pGridWnd->RegisterControl(id, this);
}

void CPGridBtnStatic::Draw(CGridDrawContext& ctx)
{
    if (imageName.IsEmpty())
    {
        DrawStatic(ctx, ctx.rect);
        return;
    }
    CRect text = ctx.rect;
    text.right -= imageWidth + 3;
    DrawStatic(ctx, ctx.rect);
    DrawStatic(ctx, text);
    ctx.DrawPicture(imageName, ctx.rect.right - imageWidth - 1, ctx.rect.top);
}

bool CPGridBtnStatic::Press(ROWCOL row, ROWCOL col, int character)
{
    CGridLibraryContext& lib = GridLibrary();
    // The former value is put back, not false, so a nested press leaves the outer one marked.
    bool old = lib.buttonCellPressed;
    lib.buttonCellPressed = true;
    // Kit cell (1, 1) is data cell (0, 0), and a heading's 0 becomes -1.
    bool handled = m_pGridWnd->OnButtonCell(row - 1, col - 1, character);
    lib.buttonCellPressed = old;
    return handled;
}

bool CPGridBtnStatic::LButtonDown(ROWCOL row, ROWCOL col, CPoint point)
{
    CRect cell = m_grid->CalcRectFromRowCol(row, col);
    cell.DeflateRect(1, 1);
    if (!cell.PtInRect(point))
        return false;
    m_grid->SetCurrentCell(row, col, GX_SCROLLINVIEW | GX_UPDATENOW);
    Press(row, col, -1);
    m_grid->RedrawRowCol(row, col);
    return true;
}

bool CPGridBtnStatic::KeyPressed(UINT message, UINT key)
{
    if (message != WM_CHAR || key < 32 || key > 255)
        return false;
    ROWCOL r = 0, c = 0;
    if (!m_grid->GetKitCurrentCell(r, c))
        return false;
    Press(r, c, static_cast<int>(key));
    return true;
}
