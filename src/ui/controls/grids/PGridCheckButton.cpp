/*
 * Draws a 12 by 12 check box in a grid cell and changes the cell's value on a click or a space.
 * Button-down records the box and its cell, MouseMove follows the pointer, and LButtonUp completes
 * the click only over the box. Mouse and keyboard both end in Toggle, which asks by message, reads
 * the cell's style and stores the next value at once. Drawing and toggling compare values with the
 * same process-wide texts in GridLibrary().
 */
#include "ui/controls/grids/PGridCheckButton.h"

#include "ui/controls/grids/PGridBase.h"
#include "ui/controls/grids/PGridData.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"

#include <algorithm>

namespace {

// The process-wide checked and unchecked texts, read from the first style that carries them.
void ReadCheckTexts(const CGridCellStyle& s)
{
    CGridLibraryContext& lib = GridLibrary();
    if (lib.checkTextsRead)
        return;
    CString on, off;
    bool a = s.GetUserAttribute(kGridUserAttrChecked, on);
    bool b = s.GetUserAttribute(kGridUserAttrUnchecked, off);
    lib.checkedText = a ? on : CString("1");
    lib.uncheckedText = b ? off : CString("0");
    // The texts are fixed only once a single style supplies both. Until then each call sets them
    // again, with "1" or "0" for a missing one.
    if (a && b)
        lib.checkTextsRead = true;
}

} // namespace

CRect CPGridCheckButton::BoxRect(ROWCOL row, ROWCOL col)
{
    CRect cell = m_grid->CalcRectFromRowCol(row, col);
    CGridCellStyle s;
    m_grid->GetStyleRowCol(row, col, s, 0, 0);
    // The box keeps 3 pixels from the left edge, or from the right one: 15 less its width of 12.
    // Centred in a cell from 100 to 140 it starts at 100 + 28 / 2 = 114.
    int x = cell.left + 3;
    if (s.hAlign == 1)
        x = cell.left + (cell.Width() - 12) / 2;
    else if (s.hAlign == 2)
        x = cell.right - 15;
    int y = cell.top + (cell.Height() - 12) / 2;
    return CRect(x, y, x + 12, y + 12);
}

void CPGridCheckButton::Draw(CGridDrawContext& ctx)
{
    if (!ctx.style)
        return;
    CGridCellStyle s = *ctx.style;
    ReadCheckTexts(s);
    if (ctx.current && m_grid->IsFocusInGridKit())
        s.SetInterior(NearestDisplayColor(GetColorTable().GetColor(kColorFocusBackground)));
    // The value is saved first because the label takes its place in the copied style; the tick is
    // decided from it further down.
    CString value = s.value;
    s.SetValue(s.hasChoices ? s.choices : CString());
    int x = ctx.rect.left + 3;
    if (s.hAlign == 1 && !s.hasChoices)
        x = ctx.rect.left + (ctx.rect.Width() - 12) / 2;
    else if (s.hAlign == 2)
        x = ctx.rect.right - 15;
    // The cell's own text is its value: only the label (the choice-list text) is shown.
    const CGridCellStyle* cellStyle = ctx.style;
    CRect labelRect = ctx.rect;
    if (s.hasChoices)
        labelRect.left = x + 16;
    // The full cell is painted with an empty value, then the label on its own to the right of the
    // box. ctx.style points at local copies meanwhile, so it must be set back before this method
    // returns.
    CGridCellStyle background = s;
    background.SetValue(CString());
    ctx.style = &background;
    DrawStatic(ctx, ctx.rect);
    ctx.style = &s;
    if (s.hasChoices)
        DrawStatic(ctx, labelRect);
    ctx.style = cellStyle;
    CDC* dc = ctx.DC();
    if (!dc)
        return;
    int y = ctx.rect.top + (ctx.rect.Height() - 12) / 2;
    CRect box(x, y, x + 12, y + 12);
    // Held down over its box, the box looks pushed in.
    const bool pushed = pressed && ctx.row == pressRow && ctx.col == pressCol;
    CBrush face(pushed ? RGB(192, 192, 192) : RGB(255, 255, 255));
    dc->FillRect(&box, &face);
    CPen frame(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* old = dc->SelectObject(&frame);
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.right - 1, box.top);
    dc->LineTo(box.right - 1, box.bottom - 1);
    dc->LineTo(box.left, box.bottom - 1);
    dc->LineTo(box.left, box.top);
    if (value == GridLibrary().checkedText)
    {
        CPen check(PS_SOLID, 1, GetCheckColor());
        dc->SelectObject(&check);
        // Three lines, each one pixel lower than the last, make a thick tick.
        for (int i = 0; i < 3; ++i)
        {
            POINT p[3] = {{box.left + 3, box.top + 5 + i}, {box.left + 5, box.top + 7 + i}, {box.left + 9, box.top + 3 + i}};
            dc->Polyline(p, 3);
        }
        // The first pen goes back before the tick pen is destroyed at the end of this block, as
        // GDI cannot delete a selected pen.
        dc->SelectObject(old);
    }
    else if (s.threeState && value != GridLibrary().uncheckedText)
    {
        // Only a three-state cell shows the grey square; in a two-state cell an unknown text looks
        // unchecked.
        CBrush grey(RGB(192, 192, 192));
        CRect in(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
        dc->FillRect(&in, &grey);
    }
    dc->SelectObject(old);
}

CSize CPGridCheckButton::CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style)
{
    // Without a label the size is the box and a margin of 6. A label of 50 by 10 gives 50 + 18 + 6
    // = 74 by 12 + 6 = 18.
    if (!style.hasChoices || style.choices.IsEmpty())
        return CSize(12 + 6, 12 + 6);
    CGridCellStyle label = style;
    label.SetValue(style.choices);
    CSize s = CGridCellControl::CalcSize(row, col, label);
    return CSize(s.cx + 18 + 6, std::max<int>(s.cy, 12) + 6);
}

bool CPGridCheckButton::LButtonDown(ROWCOL row, ROWCOL col, CPoint point)
{
    pressBox = BoxRect(row, col);
    // Seven more pixels on each side make the 12-pixel box a target 26 pixels wide; the height
    // stays the same.
    pressBox.InflateRect(7, 0);
    pressRow = row;
    pressCol = col;
    pressed = pressBox.PtInRect(point) != 0;
    if (pressed)
        m_grid->RedrawRowCol(row, col);
    return false;
}

void CPGridCheckButton::MouseMove(ROWCOL row, ROWCOL col, CPoint point)
{
    if (row != pressRow || col != pressCol)
        return;
    const bool over = pressBox.PtInRect(point) != 0;
    if (over == pressed)
        return;
    pressed = over;
    m_grid->RedrawRowCol(row, col);
}

bool CPGridCheckButton::LButtonUp(ROWCOL row, ROWCOL col, CPoint point)
{
    CRect box = BoxRect(row, col);
    box.InflateRect(7, 0);
    bool was = pressed;
    // Cleared before the redraw, or the box would be painted as still pushed in.
    pressed = false;
    if (was)
        m_grid->RedrawRowCol(row, col);
    if (was && box.PtInRect(point))
    {
        Toggle(row, col);
        return true;
    }
    return false;
}

bool CPGridCheckButton::LButtonDblClk(ROWCOL row, ROWCOL col, CPoint point)
{
    // The second click of a double click counts as a full press, so it toggles here. LButtonUp
    // clears the flag, and the button-up that follows does not toggle again.
    pressed = true;
    return LButtonUp(row, col, point);
}

bool CPGridCheckButton::KeyPressed(UINT message, UINT key)
{
    if (message == WM_CHAR && key == ' ')
    {
        ROWCOL r = 0, c = 0;
        if (m_grid->GetKitCurrentCell(r, c))
            return Toggle(r, c);
    }
    return false;
}

// A three-state cell goes from checked to unchecked to empty and back to checked. A two-state cell
// becomes checked from every value but the checked text.
bool CPGridCheckButton::Toggle(ROWCOL row, ROWCOL col)
{
    auto* grid = static_cast<CPGridBase*>(m_grid);
    // Cut to 16 bits, so an unset id of -1 is sent as 65535.
    WPARAM id = static_cast<WORD>(grid->m_nControlId);
    if (!grid->SendMessage(CPM_QUERYCHANGE, id, reinterpret_cast<LPARAM>(grid->m_hWnd)))
        return false;
    CGridCellStyle s;
    grid->GetStyleRowCol(row, col, s, 0, 0);
    if (s.IsReadOnly() || !s.IsEnabled())
        return false;
    ReadCheckTexts(s);
    const CGridLibraryContext& lib = GridLibrary();
    CString next;
    if (s.value == lib.checkedText)
        next = lib.uncheckedText;
    else if (s.threeState && s.value == lib.uncheckedText)
        next = CString();
    else
        next = lib.checkedText;
    CGridCellStyle v;
    v.SetValue(next);
    grid->StoreStyleRowCol(row, col, &v, 0, 0);
    grid->RedrawRowCol(row, col);
    m_modified = false;
    return true;
}
