/*
 * Keeps one shared set of GDI brushes, pens and fonts, and paints owner-drawn buttons whose window
 * text encodes their style, bitmap and label. GetSharedDrawing makes the set at first use, and the
 * painting routines take colours and fonts from it. RefreshSystemColours rebuilds the colour
 * objects in place. DrawBitmapButton parses the caption, asks the parent which control is hot, and
 * then paints frame, bitmap, label and focus frame in that order, later parts lying over earlier
 * ones.
 */
#include "app/DrawingResources.h"

#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogHelpers.h"

#include <algorithm>
#include <memory>

namespace {

// These two match ODA_SELECT and ODA_FOCUS in DRAWITEMSTRUCT.itemAction.
constexpr UINT kActionSelect = 2;
constexpr UINT kActionFocus = 4;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Empty until GetSharedDrawing or ResetSharedDrawingForTesting fills it.
std::unique_ptr<CSharedDrawing>& Holder()
{
    static std::unique_ptr<CSharedDrawing> drawing;
    return drawing;
}

// The negative result asks CreateFont for a character height instead of a cell height. Adding 36,
// half of 72, rounds to the nearest pixel: 8 points at 96 dpi give (768 + 36) / 72 = 11, returned
// as -11.
int PointsToHeight(int points, int dpi)
{
    return -static_cast<int>((static_cast<int64_t>(points) * dpi + 36) / 72);
}

void MakeFont(CFont& font, int height, int weight, BYTE pitchAndFamily, const char* face)
{
    font.DeleteObject();
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, pitchAndFamily, face);
}

// Leaves the fonts alone, and the structure keeps its address, so references to it outlast a
// colour change.
void TakeSystemColours(CSharedDrawing& d)
{
    d.face = GetSysColor(COLOR_BTNFACE);
    d.shadow = GetSysColor(COLOR_BTNSHADOW);
    d.highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    d.text = GetSysColor(COLOR_BTNTEXT);
    d.frame = GetSysColor(COLOR_WINDOWFRAME);
    for (CGdiObject* o : std::initializer_list<CGdiObject*>{&d.faceBrush, &d.shadowBrush, &d.highlightBrush,
                                                            &d.shadowPen, &d.highlightPen, &d.textPen})
        o->DeleteObject();
    d.faceBrush.CreateSolidBrush(d.face);
    d.shadowBrush.CreateSolidBrush(d.shadow);
    d.highlightBrush.CreateSolidBrush(d.highlight);
    d.shadowPen.CreatePen(PS_SOLID, 0, d.shadow);
    d.highlightPen.CreatePen(PS_SOLID, 0, d.highlight);
    d.textPen.CreatePen(PS_SOLID, 0, d.text);
}

std::unique_ptr<CSharedDrawing> MakeDrawing()
{
    auto d = std::make_unique<CSharedDrawing>();
    TakeSystemColours(*d);
    MakeFont(d->arialThin8, PointsToHeight(8, ScreenDpiX), 100, FF_SWISS, "Arial");
    MakeFont(d->courier10, PointsToHeight(10, ScreenDpiY), 400, FIXED_PITCH | FF_MODERN, "Courier New");
    MakeFont(d->sansSerif8, PointsToHeight(8, ScreenDpiY), 400, 0, "MS Sans Serif");
    // Sized for a fixed 96 dpi, so its height is -11 whatever the screen's resolution.
    MakeFont(d->arialLight8At96, PointsToHeight(8, 96), 300, VARIABLE_PITCH, "Arial");
    return d;
}

// A two-pixel edge: light above and left, dark below and right when raised; the other way
// round when sunken.
void DrawEdge(CDC* dc, const CRect& r, bool sunken)
{
    CSharedDrawing& d = GetSharedDrawing();
    // Sunken is not a plain swap of the raised colours: black is the outer dark side when raised
    // but the inner light side when sunken.
    COLORREF outerLight = sunken ? d.shadow : d.highlight;
    COLORREF outerDark = sunken ? d.highlight : RGB(0, 0, 0);
    COLORREF innerLight = sunken ? RGB(0, 0, 0) : d.face;
    COLORREF innerDark = sunken ? d.face : d.shadow;
    // LineTo leaves out its end point. The light line therefore stops short of the top right
    // corner, where the dark one starts, and the last line runs to left - 1 so that the bottom
    // left pixel is painted too.
    auto frame = [dc](CRect rc, COLORREF light, COLORREF dark) {
        CPen lightPen(PS_SOLID, 1, light);
        CPen darkPen(PS_SOLID, 1, dark);
        CPen* old = dc->SelectObject(&lightPen);
        dc->MoveTo(rc.left, rc.bottom - 1);
        dc->LineTo(rc.left, rc.top);
        dc->LineTo(rc.right - 1, rc.top);
        dc->SelectObject(&darkPen);
        dc->LineTo(rc.right - 1, rc.bottom - 1);
        dc->LineTo(rc.left - 1, rc.bottom - 1);
        // Deselects the dark pen before both local pens are destroyed.
        dc->SelectObject(old);
    };
    frame(r, outerLight, outerDark);
    CRect inner = r;
    inner.DeflateRect(1, 1);
    frame(inner, innerLight, innerDark);
}

void DrawFocusFrame(CDC* dc, const CRect& r)
{
    CPen dotted(PS_DOT, 1, GetSharedDrawing().text);
    CPen* oldPen = dc->SelectObject(&dotted);
    // The null brush keeps Rectangle from filling over the label or bitmap inside.
    HGDIOBJ oldBrush = dc->SelectObject(GetStockObject(NULL_BRUSH));
    dc->Rectangle(&r);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// Invalidate leaves the painting to a later WM_PAINT, so no other button is drawn from within this
// one's drawing. A null parent or unknown id does nothing.
void RepaintControl(CWnd* parent, int id)
{
    if (CWnd* c = parent ? parent->GetDlgItem(id) : nullptr)
        c->Invalidate();
}

} // namespace

CSharedDrawing& GetSharedDrawing()
{
    if (!Holder())
        Holder() = MakeDrawing();
    return *Holder();
}

void RefreshSystemColours()
{
    TakeSystemColours(GetSharedDrawing());
}

// Replaces the whole object, so references obtained from GetSharedDrawing earlier are dangling
// afterwards.
void ResetSharedDrawingForTesting()
{
    Holder() = MakeDrawing();
}

// Characters 0, 2 and 3 are flags, 1 and 4 are ignored, and the rest is bitmap name, colon, label.
// "s-LC-disk:&Save" gives plain, transparent, side by side, small font, bitmap "disk" and label
// "&Save".
bool ParseBitmapButtonCaption(const char* caption, CBitmapButtonCaption& out)
{
    // Reset first, so a caption under five characters leaves the defaults; DrawBitmapButton
    // ignores the result and relies on that.
    out = CBitmapButtonCaption();
    CString text(caption ? caption : "");
    if (text.GetLength() > 100)
        text = text.Left(100);
    if (text.GetLength() < 5)
        return false;
    char style = text[0];
    out.plain = style == 'S' || style == 's';
    out.transparent = style >= 'a';
    out.sideBySide = text[2] == 'L';
    out.smallFont = text[3] == 'C' || text[3] == 'c';
    CString rest = text.Mid(5);
    // The first colon splits; later ones stay in the label.
    int colon = rest.Find(':');
    out.bitmap = colon < 0 ? rest : rest.Left(colon);
    out.label = colon < 0 ? CString() : rest.Mid(colon + 1);
    return true;
}

void DrawButtonFrame(CDC* dc, BOOL pressed, BOOL, const RECT& rect)
{
    if (!dc)
        return;
    CRect r(rect);
    dc->FillRect(&r, &GetSharedDrawing().faceBrush);
    DrawEdge(dc, r, pressed != FALSE);
}

void DrawBitmapButton(int controlId, DRAWITEMSTRUCT* item)
{
    CWnd* button = item ? CWnd::FromHandle(item->hwndItem) : nullptr;
    if (!button || !item->hDC)
        return;
    CString captionText;
    button->GetWindowText(captionText);
    CBitmapButtonCaption caption;
    ParseBitmapButtonCaption(captionText, caption);
    bool pressed = (item->itemState & ODS_SELECTED) != 0;
    UINT action = item->itemAction;
    bool entire = action == ODA_DRAWENTIRE || action == kActionSelect;

    // Hot state of framed buttons: the parent names its hot control in answer to WM_USER.
    bool hot = false;
    CWnd* parent = button->GetParent();
    if (!caption.plain && parent)
    {
        LRESULT answer = parent->SendMessage(WM_USER);
        // The high word marks a real answer, since another window may return anything for WM_USER.
        // 0x534B03E9 names control 1001.
        bool valid = HIWORD(static_cast<DWORD>(answer)) == 0x534B;
        int hotId = valid ? LOWORD(static_cast<DWORD>(answer)) : -1;
        CWnd* focus = CWnd::GetFocus();
        // The focused button counts as hot and, on gaining focus, has the parent's hot control
        // repainted. Without focus, the hot control yields to a sibling of class Button that has
        // it.
        if (focus == button)
        {
            hot = true;
            if (action == kActionFocus && valid && hotId != controlId)
                RepaintControl(parent, hotId);
        }
        else if (valid && hotId == controlId)
            hot = !(focus && focus->GetParent() == parent && focus->GetWindowClassName().CompareNoCase("Button") == 0);
        else if (valid && action == kActionFocus)
            RepaintControl(parent, hotId);
    }

    CDC dc;
    // The DC belongs to the sender of the draw request, so it must reach the Detach at the end; a
    // return in between would leave the wrapper owning it.
    dc.Attach(static_cast<HDC>(item->hDC));
    CSharedDrawing& shared = GetSharedDrawing();
    CRect r(item->rcItem);
    if (!caption.plain)
    {
        if (entire || hot)
            DrawButtonFrame(&dc, pressed, hot, r);
        if (pressed)
            r.OffsetRect(1, 1);
    }
    else
        dc.FillRect(&r, &shared.faceBrush);

    CBitmap bitmap;
    // The wrapper takes the loaded bitmap over (Attach counts a reference of its own).
    if (HBITMAP h = LoadBitmap(nullptr, caption.bitmap)) {
        bitmap.Attach(h);
        GdiRelease(h);
    }
    CSize bmp = bitmap.GetSafeHandle() ? bitmap.GetBitmapDimension() : CSize(0, 0);
    CString label = caption.label;
    // TextOut would draw the ampersand literally, so the first one is removed before measuring.
    if (int amp = label.Find('&'); amp >= 0)
        label.Delete(amp);
    // Selected before the measuring below, so the extents fit the font the label is drawn in.
    CFont* oldFont = caption.smallFont ? dc.SelectObject(&shared.arialThin8) : nullptr;
    CSize blanks = dc.GetTextExtent("  ", 2);
    CSize extent = label.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(label);
    int W = r.Width(), H = r.Height();
    int bx, by, tx, ty;
    if (caption.sideBySide)
    {
        // With a width of 100, two blanks of 8, a bitmap of 16 and a label of 40, the small font
        // halves the gap to 4 and centres the group: bitmap at 20, label at 40. Otherwise the
        // bitmap starts at 12 and the label at 36.
        int gap = label.IsEmpty() ? 0 : blanks.cx;
        if (caption.smallFont)
        {
            gap /= 2;
            bx = r.left + (W - (gap + extent.cx + bmp.cx)) / 2;
        }
        else
            bx = r.left + 3 * gap / 2;
        by = r.top + (H - bmp.cy) / 2;
        tx = bx + bmp.cx + gap;
        ty = r.top + (H - extent.cy) / 2;
    }
    else
    {
        // Bitmap above label, two pixels apart, centred as a block: height 40, bitmap 16 and text
        // 13 put the bitmap at 4 and the label at 22.
        bx = r.left + (W - bmp.cx) / 2;
        by = label.IsEmpty() ? r.top + (H - bmp.cy) / 2 : r.top + (H - bmp.cy - extent.cy - 2) / 2;
        tx = r.left + (W - extent.cx) / 2;
        ty = by + bmp.cy + 2;
    }

    CRect focusArea = label.IsEmpty() ? CRect(item->rcItem) : CRect(tx, ty, tx + extent.cx, ty + extent.cy);
    if (label.IsEmpty())
        focusArea.DeflateRect(5, 3);
    else
        focusArea.InflateRect(2, 2);
    if (entire || hot)
    {
        if (bitmap.GetSafeHandle())
        {
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap* oldBitmap = memory.SelectObject(&bitmap);
            if (caption.transparent)
                DrawTransparentBitmap(&dc, bx, by, bmp.cx, bmp.cy, &memory, kMagenta);
            else
                dc.BitBlt(bx, by, bmp.cx, bmp.cy, &memory, 0, 0, SRCCOPY);
            // The bitmap must leave the memory DC before either is destroyed.
            memory.SelectObject(oldBitmap);
        }
        if (!label.IsEmpty())
        {
            dc.SetBkMode(TRANSPARENT);
            // Framed buttons grey their label while disabled; plain ones keep the device's colour.
            if (!caption.plain)
                dc.SetTextColor(button->IsWindowEnabled() ? shared.text : GetSysColor(COLOR_GRAYTEXT));
            dc.TextOut(tx, ty, label, label.GetLength());
        }
    }
    if (action == kActionFocus || (item->itemState & ODS_FOCUS))
        DrawFocusFrame(&dc, focusArea);
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.Detach();
}
