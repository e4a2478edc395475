#pragma once

// CPGridBtnStatic: a static cell with a small button picture at its right; a press or a typed
// character calls the grid's button-cell operation.

#include "platform/gui/GridKit.h"

class CPGridBase;

class CPGridBtnStatic : public CGridStaticControl
{
public:
    CPGridBtnStatic(CPGridBase* grid, bool hideImage);

    void Draw(CGridDrawContext& ctx) override;
    bool LButtonDown(ROWCOL row, ROWCOL col, CPoint point) override;
    bool KeyPressed(UINT message, UINT key) override;
    // Registers the control under the id and picks its picture.
    void Register(int id);
    bool Press(ROWCOL row, ROWCOL col, int character);

    CPGridBase* m_pGridWnd;
    bool hideImage;
    CString imageName;
    int imageWidth = 0;
};
