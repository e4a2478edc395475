#pragma once

// Draws a page of a schedule's print layout with its field values, as a picture to look at:
// frames, labels and values must sit in their columns without overlapping.

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/layout/BlkDescr.h"

#include <gtest/gtest.h>

#include <map>

// The number of value cells (input and output) per field id in the schedule's screen layout;
// empty when the layout does not load.
inline std::map<int, int> ValueCellCounts(CBlkData& s)
{
    std::map<int, int> cells;
    CBlkDescr layout(0);
    if (layout.Load(s.GetLayoutResourceIds(false), nullptr, 100, nullptr, nullptr, &s, false) < 0)
        return cells;
    for (int p = 0; p < layout.GetLoadedPageCount(); ++p)
        for (const LayoutCell& c : layout.GetPage(p)->cells)
            if (c.kind == CELLKIND_CONTENT && c.controlId != 0 &&
                (c.cellType == CELLTYPE_INPUT || c.cellType == CELLTYPE_INPUT2 || c.cellType == CELLTYPE_OUTPUT))
                ++cells[c.controlId];
    layout.Release();
    return cells;
}

inline void DrawLayoutPage(CBlkData& s, int pageIndex, const char* file)
{
    auto image = CreateImageDevice(1240, 1754, 150);
    CBlkDescr layout(1);
    ASSERT_GE(layout.Load(s.GetLayoutResourceIds(true), nullptr, 100, nullptr, image.get(), &s, true), 0);
    ASSERT_LT(pageIndex, layout.GetLoadedPageCount());
    CDC dc;
    dc.Attach(image.get());
    CBrush white(RGB(255, 255, 255));
    CRect all(0, 0, 1240, 1754);
    dc.FillRect(&all, &white);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(150, 150);
    dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_SOLID, 0, 0);
    dc.SelectObject(&pen);
    const LayoutPage& page = *layout.GetPage(pageIndex);
    for (const LayoutCell& c : page.cells) {
        CRect r(c.left, c.top, c.right, c.bottom);
        if (c.lineFlags & (CELLLINE_BOTTOM_SOLID | CELLLINE_BOTTOM_DOTTED)) {
            dc.MoveTo(c.left, c.bottom);
            dc.LineTo(c.right, c.bottom);
        }
        if (c.lineFlags & (CELLLINE_LEFT_SOLID | CELLLINE_LEFT_DOTTED)) {
            dc.MoveTo(c.left, c.top);
            dc.LineTo(c.left, c.bottom);
        }
        if (c.lineFlags & (CELLLINE_TOP_SOLID | CELLLINE_TOP_DOTTED)) {
            dc.MoveTo(c.left, c.top);
            dc.LineTo(c.right, c.top);
        }
        if (c.lineFlags & (CELLLINE_RIGHT_SOLID | CELLLINE_RIGHT_DOTTED)) {
            dc.MoveTo(c.right, c.top);
            dc.LineTo(c.right, c.bottom);
        }
        dc.SelectObject(layout.GetFont(c.fontIndex));
        const UINT align = (c.lineFlags & CELLLINE_RIGHT) ? DT_RIGHT : (c.lineFlags & CELLLINE_CENTER) ? DT_CENTER : DT_LEFT;
        // Caption placeholders such as "#Taxeringsår#" are replaced as the program's own drawing does.
        CString text = CBlkDescr::ResolvePlaceholders(&s, page.Text(c.text1));
        if (c.kind == CELLKIND_CONTENT && c.controlId != 0 && c.cellType != CELLTYPE_LABEL) {
            int kind = 0, width = 0;
            char buffer[256] = {};
            if (s.GetFieldValue(c.controlId, kind, width, buffer, sizeof buffer))
                text = buffer;
        }
        // The loader puts each line of a broken text in a cell of its own, aligned at its top.
        const UINT vertical = (c.lineFlags & CELLLINE_VTOP) ? DT_TOP : DT_BOTTOM;
        if (!text.IsEmpty())
            dc.DrawText(text, -1, &r, align | vertical | DT_NOPREFIX | DT_SINGLELINE);
    }
    dc.Detach();
    image->WritePng(file);
    layout.Release();
}

inline void DrawFirstPage(CBlkData& s, const char* file)
{
    DrawLayoutPage(s, 0, file);
}
