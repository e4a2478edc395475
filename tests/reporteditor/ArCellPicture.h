#pragma once

// One grid cell drawn by its cell control into a memory picture of 40 x 20 pixels on white, so
// that a test can look at what the control adds to the kit's drawing (the kit's own drawing
// needs the window's device and is left out).

#include "platform/gdi/DC.h"
#include "platform/gui/GridKit.h"

class CArCellPicture
{
public:
    static constexpr int kWidth = 40, kHeight = 20;

    CArCellPicture(CGridKitWnd& grid, CGridCellControl& control, ROWCOL row, ROWCOL col)
    {
        CGridDrawContext ctx;
        ctx.grid = &grid;
        ctx.row = row;
        ctx.col = col;
        ctx.rect = CRect(0, 0, kWidth, kHeight);
        ctx.style = &m_style;
        ctx.dc = std::make_unique<CDC>();
        ctx.dc->CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(kWidth, kHeight);
        CBitmap* old = ctx.dc->SelectObject(&m_bitmap);
        ctx.dc->FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        control.Draw(ctx);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                m_pixels[y][x] = ctx.dc->GetPixel(x, y);
        ctx.dc->SelectObject(old);
    }
    COLORREF Pixel(int x, int y) const { return m_pixels[y][x]; }
    bool HasCellMark() const { return Pixel(kWidth - 1, 0) == RGB(0, 0, 255); }
    bool HasRowMark() const { return Pixel(0, 0) == RGB(0, 0, 255); }

private:
    CGridCellStyle m_style;
    CBitmap m_bitmap;
    COLORREF m_pixels[kHeight][kWidth] = {};
};
