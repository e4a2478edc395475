#pragma once

// The cell edit of the annual-report table grid: the grid layer's edit, whose drawing adds the
// format marks, small blue corner triangles on cells and rows that carry font attributes of
// their own. The mark drawing is shared with the editor's other grids.

#include "ui/controls/grids/PGridEdit.h"

class CAltGrid;
class CDC;
class CRect;

// Draws the marks inside the cell rectangle with a solid one-pixel blue pen: the cell mark in
// the top-right corner, the row mark in the top-left corner.
void DrawCellFormatMarks(CDC& dc, const CRect& rect, bool cellMark, bool rowMark);

class CPArGridGXEditControl2 : public CPGridEdit
{
public:
    explicit CPArGridGXEditControl2(CAltGrid* grid);

    void Draw(CGridDrawContext& ctx) override;

    CAltGrid* m_pAltGrid;
};
