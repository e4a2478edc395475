#pragma once

// Small drawing and window helpers that dialogs, controls and views share: a bitmap copy with a
// transparent colour, bitmap resources with their palettes, a scope that hides a window's
// redrawing, a static text that acts as a link, the shared hand cursor, and a unit conversion.

#include "platform/gdi/DC.h"
#include "platform/gui/Controls.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/SystemInfo.h"

#include <vector>

// Copies width x height (device units of the source) from (0, 0) of the source to (x, y) of the
// destination, leaving the destination as it was under source pixels of the transparent
// colour. Colour 0 copies everything: black cannot be transparent.
void DrawTransparentBitmap(CDC* destination, int x, int y, int width, int height, CDC* source, COLORREF transparent);

struct PALETTEENTRY
{
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

// The colour-table entries of a bitmap of 8 bits or fewer.
class CPalette
{
public:
    WORD version = 0x300;
    std::vector<PALETTEENTRY> entries;
    bool IsEmpty() const { return entries.empty(); }
    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    void DeleteObject() { entries.clear(); }
};

// The bitmap of a bitmap resource, and in palette the entries of its colour table (2 to the
// power of its depth) when it has 8 bits or fewer; a missing or undecodable resource gives a
// null bitmap and an empty palette. The caller owns the bitmap.
HBITMAP LoadBitmapResourceWithPalette(void* module, const char* nameOrId, CPalette* palette);

// Hides the redrawing of a window while it lives: the window is frozen and, at the end, thawed
// and updated at once. A screen rectangle alone freezes nothing (there is no cover window on
// this desktop), and neither form does while the setting "DisableNoRedraw" is non-zero.
class CNoRedraw : public CWnd
{
public:
    explicit CNoRedraw(CWnd* window);
    explicit CNoRedraw(const RECT& screenRect);
    ~CNoRedraw() override;
    void Cover(const RECT* rect, CWnd* window);

    CWnd* coveredWindow = nullptr;

private:
    bool m_frozen = false;
};

// A static text that opens its link (or its own text) with the desktop when clicked, and turns
// purple once it has been opened.
class CStaticLink : public CStatic
{
public:
    CStaticLink() = default;
    ~CStaticLink() override;

    HBRUSH CtlColor(CDC* dc, UINT kind);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnNcHitTest(CPoint point);
    void PostNcDestroy() override;

    CString link;
    COLORREF colour = RGB(0, 0, 255);
    CFont underlineFont;
    int autoDelete = 0;

    DECLARE_MESSAGE_MAP()
};

// The shared hand cursor of links (loaded on first use; null when there is none).
HCURSOR GetLinkCursor();

// Tenths of millimetres to twips, rounded to the nearest with halves away from zero.
int TenthMmToTwips(int value);
