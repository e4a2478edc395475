#pragma once

// CPGridCheckButton: the check-box cell. Its value is the checked text ("1") or the unchecked
// text ("0"), or any other text in the third state; a toggle asks the dialog first and writes
// the new value straight into the cell, so the control never holds a pending change.

#include "platform/gui/GridKit.h"

class CPGridCheckButton : public CGridCellControl
{
public:
    using CGridCellControl::CGridCellControl;

    void Draw(CGridDrawContext& ctx) override;
    CSize CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style) override;
    void SetModify(bool on) override { (void)on; m_modified = false; }
    bool GetModify() const override { return false; }
    bool LButtonDown(ROWCOL row, ROWCOL col, CPoint point) override;
    bool LButtonUp(ROWCOL row, ROWCOL col, CPoint point) override;
    bool LButtonDblClk(ROWCOL row, ROWCOL col, CPoint point) override;
    bool TracksPress() const override { return true; }
    // Keeps pressed in step with the pointer over the box of the press.
    void MouseMove(ROWCOL row, ROWCOL col, CPoint point) override;
    bool KeyPressed(UINT message, UINT key) override;
    // Toggles the cell; false when the dialog refused or the cell is not editable.
    bool Toggle(ROWCOL row, ROWCOL col);
    static COLORREF GetCheckColor() { return 0x008000; }
    // The box of a cell (client coordinates of the grid).
    CRect BoxRect(ROWCOL row, ROWCOL col);

    bool pressed = false;
    // The box of the last press, widened to the left and the right, and its cell.
    CRect pressBox;
    ROWCOL pressRow = 0, pressCol = 0;
};
