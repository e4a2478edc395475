#include "ui/dialogs/DialogHelpers.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gui/Resources.h"
#include "platform/os/ShellLaunch.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// The colour table of a BMP image of 8 bits or fewer; false for anything else.
bool ReadColourTable(const uint8_t* data, size_t size, std::vector<PALETTEENTRY>& out)
{
    if (size < 54 || data[0] != 'B' || data[1] != 'M')
        return false;
    uint32_t bitsOffset = Le32(data + 10);
    uint32_t headerSize = Le32(data + 14);
    unsigned bpp = static_cast<unsigned>(data[28]) | (static_cast<unsigned>(data[29]) << 8);
    if (bpp == 0 || bpp > 8 || headerSize < 40 || headerSize > size - 14)
        return false;
    size_t first = 14 + static_cast<size_t>(headerSize);
    size_t entries = size_t{1} << bpp;
    out.assign(entries, PALETTEENTRY{});
    for (size_t i = 0; i < entries; ++i)
    {
        size_t at = first + i * 4;
        if (at + 4 > size || at + 4 > bitsOffset)
            break;  // a short table: the rest stays black
        out[i] = PALETTEENTRY{data[at + 2], data[at + 1], data[at], 0};
    }
    return true;
}

bool NoRedrawDisabled()
{
    int& setting = DialogLibrary().disableNoRedraw;
    if (setting < 0)
    {
        CAppSupport* app = GetAppSupport();
        setting = app ? app->GetProfileInt(LoadResString(6), "DisableNoRedraw", 0) : 0;
    }
    return setting != 0;
}

} // namespace

void DrawTransparentBitmap(CDC* destination, int x, int y, int width, int height, CDC* source, COLORREF transparent)
{
    if (!destination || !source || !destination->GetSafeHdc() || !source->GetSafeHdc())
        return;
    POINT size{width, height};
    source->DPtoLP(&size, 1);
    if (transparent == 0)
    {
        destination->BitBlt(x, y, size.x, size.y, source, 0, 0, SRCCOPY);
        return;
    }
    // A row's pixels are set a run of one colour at a time: on the screen a run is one
    // rectangle, where a pixel each would be drawn as one of its own (an icon of a tree's rows is
    // some hundred of them).
    auto* raster = dynamic_cast<CCairoDeviceContext*>(destination->GetSafeHdc());
    const auto setRun = [&](int left, int top, int count, COLORREF colour) {
        if (raster && raster->SetPixelRun(left, top, count, colour))
            return;
        for (int i = 0; i < count; ++i)
            destination->SetPixel(left + i, top, colour);
    };
    for (int row = 0; row < size.y; ++row)
    {
        int runStart = 0, runLength = 0;
        COLORREF runColour = 0;
        for (int col = 0; col <= size.x; ++col)
        {
            const COLORREF pixel = col < size.x ? source->GetPixel(col, row) : 0xFFFFFFFF;
            const bool shown = pixel != 0xFFFFFFFF && (pixel & 0xFFFFFF) != (transparent & 0xFFFFFF);
            if (runLength > 0 && (!shown || (pixel & 0xFFFFFF) != runColour))
            {
                setRun(x + runStart, y + row, runLength, runColour);
                runLength = 0;
            }
            if (!shown)
                continue;
            if (runLength == 0)
            {
                runStart = col;
                runColour = pixel & 0xFFFFFF;
            }
            ++runLength;
        }
    }
}

HBITMAP LoadBitmapResourceWithPalette(void*, const char* nameOrId, CPalette* palette)
{
    if (palette)
        palette->DeleteObject();
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!FindBitmapResource(nameOrId, &data, &size))
        return nullptr;
    HBITMAP bitmap = LoadBitmap(nullptr, nameOrId);
    if (!bitmap)
        return nullptr;
    std::vector<PALETTEENTRY> entries;
    if (palette && ReadColourTable(data, size, entries))
        palette->entries = std::move(entries);
    return bitmap;
}

// ---- CNoRedraw ----------------------------------------------------------------------------------

CNoRedraw::CNoRedraw(CWnd* window)
{
    Cover(nullptr, window);
}

CNoRedraw::CNoRedraw(const RECT& screenRect)
{
    Cover(&screenRect, nullptr);
}

CNoRedraw::~CNoRedraw()
{
    // The window is painted anew in the toolkit's next frame, after its layout. A paint at once
    // would paint the whole top-level window before the toolkit had given what the frozen
    // stretch made (a page opened from the navigator in a new tab) its size: the notebook drew
    // the new tab with none and the toolkit warned of a gadget of negative dimensions.
    if (m_frozen && coveredWindow && coveredWindow->IsWindow())
        ThawWindowDrawing(coveredWindow->m_hWnd);
}

void CNoRedraw::Cover(const RECT* rect, CWnd* window)
{
    if (NoRedrawDisabled())
        return;
    coveredWindow = window;
    if (!window || !window->IsWindow())
        return;
    (void)rect;
    FreezeWindowDrawing(window->m_hWnd);
    m_frozen = true;
}

// ---- CStaticLink --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStaticLink, CStatic)
    ON_WM_NCHITTEST()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CStaticLink::~CStaticLink()
{
    underlineFont.DeleteObject();
}

LRESULT CStaticLink::OnNcHitTest(CPoint)
{
    return HTCLIENT;
}

HBRUSH CStaticLink::CtlColor(CDC* dc, UINT)
{
    if ((GetStyle() & 0xFF) > SS_RIGHT)
        return nullptr;
    if (!underlineFont.GetSafeHandle())
    {
        LOGFONT font;
        if (CFont* current = dc->GetCurrentFont())
            current->GetLogFont(&font);
        font.lfUnderline = 1;
        underlineFont.CreateFontIndirect(&font);
    }
    dc->SelectObject(&underlineFont);
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    // GTK draws the text itself: it gets the link's look directly.
    SetControlTextLook(m_hWnd, colour, true);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CStaticLink::OnLButtonDown(UINT, CPoint)
{
    if (link.IsEmpty())
        GetWindowText(link);
    if (link.IsEmpty())
        return;
    if (ShellOpenTarget(link) <= 32)
    {
        MessageBeep(0);
        return;
    }
    colour = RGB(128, 0, 128);
    Invalidate(TRUE);
}

BOOL CStaticLink::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (HCURSOR hand = GetLinkCursor())
    {
        ::SetCursor(hand);
        return TRUE;
    }
    return CStatic::OnSetCursor(window, hitTest, message);
}

void CStaticLink::PostNcDestroy()
{
    if (autoDelete)
        delete this;
}

HCURSOR GetLinkCursor()
{
    CDialogLibraryContext& c = DialogLibrary();
    if (!c.linkCursorTried)
    {
        c.linkCursorTried = true;
        c.linkCursor = LoadCursor(nullptr, IDC_HAND);
    }
    return c.linkCursor;
}

int TenthMmToTwips(int value)
{
    int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    int64_t twips = (magnitude * 1440 + 127) / 254;
    if (value < 0)
        twips = -twips;
    if (twips > INT_MAX)
        return INT_MAX;
    if (twips < INT_MIN)
        return INT_MIN;
    return static_cast<int>(twips);
}
