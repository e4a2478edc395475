#pragma once

// CPGridHeader: the heading cell; the sort column shows the sort mark (picture 900 ascending,
// 901 descending) right of its text.

#include "platform/gui/GridKit.h"

class CPGridHeader : public CGridHeaderControl
{
public:
    using CGridHeaderControl::CGridHeaderControl;

    void Draw(CGridDrawContext& ctx) override;
    CSize CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style) override;

    int sortColumn = -1;     // window column
    int sortDirection = 0;   // 0 none, 1 ascending, -1 descending
    bool noEllipsis = true;
};
