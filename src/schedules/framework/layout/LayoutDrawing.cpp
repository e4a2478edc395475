// Drawing a loaded layout: a page's frames, the highlight of its input fields, its labels and
// field values, on the screen (layout units are pixels at 100 %) or on a printer (twips); and
// the child controls a view gets for the check boxes and push buttons of the screen layout.

#include "schedules/framework/layout/BlkDescr.h"

#include "platform/gdi/DC.h"
#include "platform/gui/Wnd.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstring>

namespace {

constexpr COLORREF kLightYellow = RGB(255, 255, 192);
constexpr COLORREF kLightGreen = RGB(192, 255, 192);
constexpr int kTextBuffer = 5001;
// Compared as unsigned char, because a plain char holding 0xA3 may be negative and would then
// never match.
constexpr unsigned char kPound = 0xA3;

// With a control id, these types take their text from the schedule's value hook; without one they
// fall back to the text stored in the layout.
bool IsValueCellType(int type)
{
    return type == CELLTYPE_INPUT || type == CELLTYPE_INPUT2 || type == CELLTYPE_OUTPUT || type == CELLTYPE_BUTTON;
}

// Answers -1 without a schedule or control id. The drawing passes treat -1 as visible and open for
// input, so a layout drawn without a schedule still shows its cells.
int FieldState(CLayoutSchedule* schedule, int id)
{
    return schedule && id != 0 ? schedule->GetFieldState(id) : -1;
}

// Releases the drawing guard on every way out.
class CDrawingGuard
{
public:
    // The member is initialised before the body sets the flag, so it records whether the flag was
    // free. A nested guard gets false and leaves the flag set when it goes, which keeps the outer
    // drawing protected.
    CDrawingGuard() : m_owner(!GetLayoutContext().drawing) { GetLayoutContext().drawing = true; }
    ~CDrawingGuard()
    {
        if (m_owner)
            GetLayoutContext().drawing = false;
    }
    bool Owner() const { return m_owner; }

private:
    bool m_owner;
};

// Measures the font selected at the moment, so the cell's font has to be in the DC first. A tenth
// is added in whole numbers: height 16 gives 176 / 10 = 17.
int LineHeight(CDC* dc)
{
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    return static_cast<int>(tm.tmHeight) * 11 / 10;
}

// The pens and the marks of one drawing.
struct Sides
{
    CDC* dc;
    CPen solid;
    CPen dotted;
    int dotStep;

    Sides(CDC* d) : dc(d)
    {
        // The resolution decides the look of the marks: 96 dpi gives pen width 0 (the thinnest
        // line) and a dot step of 3, 600 dpi gives width 8 and step 18. The lower bounds of 1 keep
        // the step from becoming 0, which would make the loop in Dotted endless.
        const int dpi = std::max(1, d->GetDeviceCaps(LOGPIXELSX));
        solid.CreatePen(PS_SOLID, dpi < 600 ? 0 : dpi / 72, RGB(0, 0, 0));
        dotted.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        dotStep = std::max(1, dpi / 32);
    }

    void Solid(int x1, int y1, int x2, int y2)
    {
        CPen* old = dc->SelectObject(&solid);
        dc->MoveTo(x1, y1);
        // One unit past the end, so that the corner pixel is drawn.
        dc->LineTo(x2 + (x2 > x1 ? 1 : 0), y2 + (y2 > y1 ? 1 : 0));
        dc->SelectObject(old);
    }

    // A mark at the first point and then at every step; single pixels on the screen, short
    // diagonal strokes on a printer.
    void Dotted(int x1, int y1, int x2, int y2)
    {
        // The points must run left to right or top to bottom: a negative length draws nothing.
        // With length 10 and step 3 the marks stand at 0, 3, 6 and 9. A step below 16, that is
        // less than 512 dpi, selects single pixels.
        const bool horizontal = y1 == y2;
        const int length = horizontal ? x2 - x1 : y2 - y1;
        CPen* old = dc->SelectObject(&solid);
        for (int i = 0; i <= length; i += dotStep) {
            const int x = horizontal ? x1 + i : x1;
            const int y = horizontal ? y1 : y1 + i;
            if (dotStep < 16) {
                dc->SetPixel(x, y, RGB(0, 0, 0));
            } else {
                dc->MoveTo(x, y);
                dc->LineTo(x + 2, y + 2);
            }
        }
        dc->SelectObject(old);
    }
};

// A rectangle with rounded corners (corner: the width of the corner's ellipse), as a polygon
// that follows each quarter circle in a few steps.
void RoundedRectangle(CDC* dc, int left, int top, int right, int bottom, int corner)
{
    // The radius is held to half of the shorter side so that opposite corners cannot overlap:
    // corner 20 in a rectangle of 100 by 12 gives min(10, 50, 6) = 6. A radius of 0 leaves square
    // corners.
    const int r = std::min({corner / 2, (right - left) / 2, (bottom - top) / 2});
    if (r <= 0) {
        dc->Rectangle(left, top, right, bottom);
        return;
    }
    constexpr int kSteps = 4;
    const double quarter = 1.5707963267948966 / kSteps;
    std::vector<POINT> points;
    // The centres lie a radius inside the last drawn column and row (right - 1, bottom - 1), as
    // right and bottom are exclusive like those of Rectangle. With y pointing down, growing angles
    // run clockwise from the top right corner, so the points join in outline order and Polygon
    // closes the last side.
    const struct
    {
        int cx, cy;
        double start;
    } corners[4] = {{right - 1 - r, top + r, -1.5707963267948966},
                    {right - 1 - r, bottom - 1 - r, 0.0},
                    {left + r, bottom - 1 - r, 1.5707963267948966},
                    {left + r, top + r, 3.141592653589793}};
    // Both ends of each quarter are included, giving 5 points per corner and 20 in total; the
    // straight sides arise between the end of one quarter and the start of the next.
    for (const auto& k : corners)
        for (int i = 0; i <= kSteps; ++i) {
            const double a = k.start + i * quarter;
            points.push_back({k.cx + static_cast<int>(std::lround(r * std::cos(a))),
                              k.cy + static_cast<int>(std::lround(r * std::sin(a)))});
        }
    dc->Polygon(points.data(), static_cast<int>(points.size()));
}

// Whether the cell (grown by 1) meets the logical clip rectangle.
bool Intersects(const LayoutCell& c, const CRect& clip, bool hasClip)
{
    // The extra unit is needed because a cell's lines lie on its right and bottom coordinates
    // themselves. A cell ending at 100 still counts for a clip that starts at 100, but not for one
    // that starts at 101.
    if (!hasClip)
        return true;
    return c.left - 1 < clip.right && c.right + 1 > clip.left && c.top - 1 < clip.bottom && c.bottom + 1 > clip.top;
}

// Top wins over centre, and bottom is the default. DrawText honours centre and bottom only
// together with DT_SINGLELINE, which the callers have to add.
UINT VerticalFormat(unsigned lineFlags)
{
    if (lineFlags & CELLLINE_VTOP)
        return DT_TOP;
    if (lineFlags & CELLLINE_VCENTER)
        return DT_VCENTER;
    return DT_BOTTOM;
}

CString WithoutSpaces(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != ' ')
            out += text[i];
    return out;
}

// A stored text marks where a wrapping cell breaks its line with the two characters "\n"
// (row labels of the string table carry them into their fields): a line break in a cell that
// wraps, a blank in a single-line one. No backslash escape is ever drawn as it stands.
CString WithLineBreaks(const CString& text, bool wrap)
{
    if (text.Find("\\n") < 0)
        return text;
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // The mark takes up two characters, hence the extra step of i. "Total \nsum" becomes
        // "Total", a line break and "sum" when wrapping; in a single line the blank before the
        // mark stays, so two blanks separate the words.
        if (text[i] == '\\' && i + 1 < text.GetLength() && text[i + 1] == 'n') {
            // The blank before the mark belongs to neither line.
            while (wrap && !out.IsEmpty() && out[out.GetLength() - 1] == ' ')
                out = out.Left(out.GetLength() - 1);
            out += wrap ? '\n' : ' ';
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

void ScheduleBeep()
{
    if (CMessageBoxDisplay* display = GetMessageBoxDisplay())
        display->Beep(0);
    else
        ::MessageBeep(0);
}

int CBlkDescr::Draw(CDC* dc, CLayoutSchedule* schedule, int page, int mode)
{
    // Taken before the DC and the page are looked at, so a call made during a drawing, for
    // instance from a schedule hook, gets -1 whatever its arguments are.
    CDrawingGuard guard;
    if (!guard.Owner()) {
        ScheduleBeep();
        return -1;
    }
    if (!dc || !dc->GetSafeHdc())
        return 0;
    const int index = page == -1 ? 0 : page - 1;
    const LayoutPage* layoutPage = GetPage(index);
    if (!layoutPage)
        return 0;
    DrawPage(dc, schedule, *layoutPage, mode);
    return 0;
}

void CBlkDescr::DrawPage(CDC* dc, CLayoutSchedule* schedule, const LayoutPage& page, int mode)
{
    const bool printer = m_mode == 1;
    // Covers the colours, the background mode and the stock brushes selected below, which are not
    // put back one by one. RestoreDC at the end undoes them and must be reached on every way out.
    const int saved = dc->SaveDC();
    if (printer)
        dc->SelectStockObject(WHITE_BRUSH);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    Sides sides(dc);
    const COLORREF background = schedule ? schedule->GetBackgroundColour() : RGB(255, 255, 255);

    CDeviceContext* device = dc->GetSafeHdc();
    const bool hasClip = device->HasClip();
    CRect clip;
    if (hasClip) {
        double l = 0, t = 0, r = 0, b = 0;
        device->GetDeviceClip(l, t, r, b);
        // The casts drop fractions, so the corners are moved outwards by one device unit: a clip
        // from 10.4 to 99.6 becomes 9 to 100. Sorting the converted corners afterwards keeps the
        // rectangle valid when the mapping mode flips an axis.
        POINT corners[2] = {{static_cast<int>(l) - 1, static_cast<int>(t) - 1}, {static_cast<int>(r) + 1, static_cast<int>(b) + 1}};
        dc->DPtoLP(corners, 2);
        clip.SetRect(std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                     std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y));
    }
    // Shared by the three passes, so a field in state 3 loses its frame, its highlight and its
    // value together. Cells without a control id are never hidden by state.
    auto visible = [&](const LayoutCell& c) {
        return Intersects(c, clip, hasClip) && FieldState(schedule, c.controlId) != 3;
    };

    // 1. Frames.
    if (mode == 0) {
        for (const LayoutCell& c : page.cells) {
            if (!visible(c))
                continue;
            if (c.kind == CELLKIND_BUTTON && printer) {
                // A printed button appears only when its text starts with the pound byte and 'a'
                // or 'b'; the caption is what follows these two characters. 'b' fills the whole
                // cell, 'a' draws a circle of 225 twips (about 4 mm) in the lower left corner:
                // left 1000 and bottom 2000 give 1000, 1775, 1225, 2000.
                const char* text = page.Text(c.text1);
                if (static_cast<unsigned char>(text[0]) != kPound || (text[1] != 'a' && text[1] != 'b'))
                    continue;
                const bool big = text[1] == 'b';
                CRect r = big ? CRect(c.left, c.top, c.right, c.bottom) : CRect(c.left, c.bottom - 225, c.left + 225, c.bottom);
                CPen* oldPen = dc->SelectObject(&sides.solid);
                dc->Ellipse(r.left, r.top, r.right, r.bottom);
                dc->SelectObject(oldPen);
                CFont* oldFont = dc->SelectObject(GetFont(big ? 6 : 4));
                dc->DrawText(text + 2, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                dc->SelectObject(oldFont);
                continue;
            }
            if (c.kind != CELLKIND_FRAME || (printer && c.cellType == CELLTYPE_PAGELINE))
                continue;
            // White without the filled flag is the default. The flag counts for frames drawn as
            // one shape, where an unfilled screen frame lets the ground show through; a frame
            // drawn side by side paints its interior on the screen in either case.
            COLORREF fill = RGB(255, 255, 255);
            bool filled = false;
            if (!printer && (c.fillCode == 1 || c.fillCode == 3)) {
                fill = background;
                filled = true;
            } else if (!printer && c.fillCode == 2) {
                fill = kLightGreen;
                filled = true;
            }
            const unsigned f = c.lineFlags;
            const bool allSolid = (f & CELLLINE_LEFT_SOLID) && (f & CELLLINE_TOP_SOLID) && (f & CELLLINE_RIGHT_SOLID) &&
                                  (f & CELLLINE_BOTTOM_SOLID);
            const bool allDotted = (f & CELLLINE_LEFT_DOTTED) && (f & CELLLINE_TOP_DOTTED) &&
                                   (f & CELLLINE_RIGHT_DOTTED) && (f & CELLLINE_BOTTOM_DOTTED);
            // Four sides of one style are drawn as a single shape, the one case in which rounded
            // corners apply. Rectangle leaves out its right and bottom edge, so 1 is added to put
            // the lines on c.right and c.bottom, where the single sides are drawn too.
            if (allSolid || allDotted) {
                CBrush brush(fill);
                CBrush* oldBrush = filled ? dc->SelectObject(&brush) : nullptr;
                CGdiObject* hollow = filled ? nullptr : dc->SelectStockObject(printer ? WHITE_BRUSH : NULL_BRUSH);
                CPen* oldPen = dc->SelectObject(allSolid ? &sides.solid : &sides.dotted);
                if (f & CELLLINE_ROUNDED)
                    RoundedRectangle(dc, c.left, c.top, c.right + 1, c.bottom + 1, printer ? 300 : 20);
                else
                    dc->Rectangle(c.left, c.top, c.right + 1, c.bottom + 1);
                dc->SelectObject(oldPen);
                // The brush is a local object and must be out of the DC before this block destroys
                // it.
                if (oldBrush)
                    dc->SelectObject(oldBrush);
                (void)hollow;
                continue;
            }
            if (!printer) {
                // The interior leaves out the left and top line pixels, so that it never covers
                // the side a neighbouring cell drew there.
                CRect inner(c.left + 1, c.top + 1, c.right, c.bottom);
                if (!inner.IsRectEmpty())
                    dc->FillSolidRect(&inner, fill);
            }
            // Solid wins when both bits are set, and a side with neither bit is left open. The
            // calls below pass their points in ascending order, as Dotted requires, and come after
            // the interior so that the fill cannot cover the lines.
            auto side = [&](unsigned solidBit, unsigned dottedBit, int x1, int y1, int x2, int y2) {
                if (f & solidBit)
                    sides.Solid(x1, y1, x2, y2);
                else if (f & dottedBit)
                    sides.Dotted(x1, y1, x2, y2);
            };
            side(CELLLINE_LEFT_SOLID, CELLLINE_LEFT_DOTTED, c.left, c.top, c.left, c.bottom);
            side(CELLLINE_TOP_SOLID, CELLLINE_TOP_DOTTED, c.left, c.top, c.right, c.top);
            side(CELLLINE_RIGHT_SOLID, CELLLINE_RIGHT_DOTTED, c.right, c.top, c.right, c.bottom);
            side(CELLLINE_BOTTOM_SOLID, CELLLINE_BOTTOM_DOTTED, c.left, c.bottom, c.right, c.bottom);
        }
    }

    // 2. The input fields in light yellow.
    if (mode == 0 && !printer) {
        // Runs as a pass of its own after the frames, since the fill of a later frame could
        // otherwise cover the yellow, and before the texts, which have to lie on top of it.
        for (const LayoutCell& c : page.cells) {
            if (!visible(c) || c.kind != CELLKIND_CONTENT || c.IsCheckBox() ||
                (c.cellType != CELLTYPE_INPUT && c.cellType != CELLTYPE_INPUT2))
                continue;
            const int state = FieldState(schedule, c.controlId);
            // Fields in a state other than 0 or -1 get no highlight. Without a schedule the state
            // is -1 and the next test is passed over, so each visible input field turns yellow.
            if (state != 0 && state != -1)
                continue;
            if (schedule && !schedule->HighlightsEveryInputField() && !schedule->IsFieldHighlighted(c.controlId))
                continue;
            CRect r(c.left + 1, c.top + 1, c.right - 1, c.bottom - 1);
            // A field that does not wrap is coloured for one line of text, where the value will
            // stand. For a cell from 10 to 60 and a line of 17, the band is 42 to 59 with bottom
            // alignment and 11 to 28 otherwise; max and min keep a taller font inside the cell.
            if (!(c.lineFlags & CELLLINE_WRAP)) {
                CFont* old = dc->SelectObject(GetFont(c.fontIndex));
                const int line = LineHeight(dc);
                dc->SelectObject(old);
                if (c.lineFlags & CELLLINE_VBOTTOM)
                    r.top = std::max(r.top, r.bottom - line);
                else
                    r.bottom = std::min(r.bottom, r.top + line);
            }
            if (!r.IsRectEmpty())
                dc->FillSolidRect(&r, kLightYellow);
        }
    }

    // 3. Texts and values.
    std::vector<char> buffer(kTextBuffer);
    const int inset = GetLayoutContext().printInset;
    for (const LayoutCell& c : page.cells) {
        if (!visible(c))
            continue;
        // Page-break cells show their text on the screen but are left out in print.
        if (c.kind != CELLKIND_CONTENT && !(c.kind == CELLKIND_PAGEBREAK && !printer))
            continue;
        CRect r(c.left, c.top, c.right, c.bottom);
        CFont* oldFont = dc->SelectObject(GetFont(c.fontIndex));
        const bool valueCell = c.kind == CELLKIND_CONTENT && IsValueCellType(c.cellType) && c.controlId != 0;
        if (valueCell && !c.IsCheckBox()) {
            int kind = 0, width = 0;
            CString text;
            // Dashes stand for a value the schedule could not supply, or for a missing schedule;
            // an empty value is a valid answer and draws nothing.
            if (schedule && schedule->GetFieldValue(c.controlId, kind, width, buffer.data(), kTextBuffer))
                text = buffer.data();
            else
                text = "---";
            if (!text.IsEmpty() && !(mode == 1 && c.cellType == CELLTYPE_INPUT)) {
                if (!printer)
                    r.DeflateRect(4, 1);
                bool left = (c.lineFlags & CELLLINE_LEFT) != 0;
                int textWidth = dc->GetTextExtent(text).cx;
                // A value that is too wide first loses its blanks ("1 234 567" becomes "1234567")
                // and, if still too wide, is set to the left so that its end is cut off and not
                // its beginning. Kinds whose low five bits are 1 are exempt; higher bits do not
                // matter, so 0x21 counts as 1.
                if ((kind & 0x1F) != 1 && textWidth > r.Width()) {
                    text = WithoutSpaces(text);
                    textWidth = dc->GetTextExtent(text).cx;
                    if (textWidth > r.Width())
                        left = true;
                }
                // The inset acts as a switch; the distance is half of the free width, at most 144
                // twips (a tenth of an inch). 200 free units move the value by 100, 1000 by 144,
                // and a text wider than the cell is not moved.
                if (printer && inset != 0) {
                    // Every value stands off the side it is drawn from, also in a centred cell
                    // (values are drawn from the right there), so that no cell line crosses it.
                    const int move = std::min(std::max(0, r.Width() - textWidth) / 2, 1440 / 10);
                    if (left)
                        r.left += move;
                    else
                        r.right -= move;
                }
                const bool wrap = (c.lineFlags & CELLLINE_WRAP) != 0;
                text = WithLineBreaks(text, wrap);
                // The format below aligns to the top, so a single line is brought to the bottom by
                // moving the rectangle's top edge down.
                if ((c.lineFlags & CELLLINE_VBOTTOM) && !wrap)
                    r.top = r.bottom - LineHeight(dc);
                UINT format = (left ? DT_LEFT : DT_RIGHT) | DT_TOP | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE);
                dc->DrawText(text, &r, format);
            }
        } else if (valueCell && printer) {
            // A printed check box: its square and, for a yes, the cross.
            if (mode == 0) {
                CPen* old = dc->SelectObject(&sides.solid);
                dc->SelectStockObject(NULL_BRUSH);
                // The square of 284 twips (about 5 mm) sits in the cell's lower left corner. It
                // belongs to the form and is drawn in mode 0 alone, while the cross is the value
                // and appears in the other modes too.
                dc->Rectangle(c.left, c.bottom - 284, c.left + 284, c.bottom);
                dc->SelectObject(old);
            }
            int kind = 0, width = 0;
            if (schedule && schedule->GetFieldValue(c.controlId, kind, width, buffer.data(), kTextBuffer) &&
                std::strcmp(buffer.data(), "J") == 0) {
                // Reached only for the exact value "J". The two strokes run between 80 and about
                // 204 units from the square's left and bottom sides, leaving a margin all round.
                CPen cross(PS_SOLID, 20, RGB(0, 0, 0));
                CPen* old = dc->SelectObject(&cross);
                dc->MoveTo(c.left + 80, c.bottom - 203);
                dc->LineTo(c.left + 204, c.bottom - 79);
                dc->MoveTo(c.left + 80, c.bottom - 80);
                dc->LineTo(c.left + 204, c.bottom - 204);
                dc->SelectObject(old);
            }
        } else if (mode == 0 && !valueCell) {
            const UINT vertical = VerticalFormat(c.lineFlags);
            // A label with a control id takes its text from the schedule. When the hook gives none
            // the label stays blank, without the dashes of a value cell.
            if (c.cellType == CELLTYPE_LABEL && c.controlId != 0) {
                int kind = 0, width = 0;
                CString text;
                if (schedule && schedule->GetFieldValue(c.controlId, kind, width, buffer.data(), kTextBuffer))
                    text = WithLineBreaks(buffer.data(), false);
                // These labels are centred unless a flag says otherwise, whereas the stored texts
                // below default to the left.
                const UINT horizontal = (c.lineFlags & CELLLINE_LEFT) ? DT_LEFT : (c.lineFlags & CELLLINE_RIGHT) ? DT_RIGHT : DT_CENTER;
                if (!text.IsEmpty())
                    dc->DrawText(text, &r, horizontal | vertical | DT_SINGLELINE | DT_NOPREFIX);
            } else if (*page.Text(c.text1)) {
                const UINT horizontal = (c.lineFlags & CELLLINE_CENTER) ? DT_CENTER : (c.lineFlags & CELLLINE_RIGHT) ? DT_RIGHT : DT_LEFT;
                r.left += printer ? 25 : 1;
                // A heading set to the right stands off the next cell's line as well: the left
                // move leaves room for the glyphs' own side bearing, the right one makes it.
                if (horizontal == DT_RIGHT)
                    r.right -= printer ? 25 : 3;
                const CString text = ResolvePlaceholders(schedule, page.Text(c.text1));
                dc->DrawText(text, &r, horizontal | vertical | DT_SINGLELINE | DT_NOPREFIX);
            } else if (*page.Text(c.text2)) {
                // The second text is a fallback for cells whose first one is empty. It uses font 0
                // in place of the cell's font and stands at the top left; oldFont still holds the
                // font from before the cell, so the restore below stays right.
                dc->SelectObject(GetFont(0));
                dc->DrawText(page.Text(c.text2), -1, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            }
        }
        dc->SelectObject(oldFont);
    }
    dc->RestoreDC(saved);
}

int CBlkDescr::EraseBackground(CDC* dc, CLayoutSchedule* schedule, const RECT& client, POINT /*scroll*/)
{
    // A solid brush has no pattern, so its origin does not need to follow the scroll position.
    if (dc)
        dc->FillSolidRect(&client, schedule ? schedule->GetBackgroundColour() : RGB(255, 255, 255));
    // Nonzero is the Windows answer for a background that has been erased; it is given without a
    // DC as well.
    return 1;
}

int CBlkDescr::ButtonFontIndex(int fontIndex, int zoom, int screenWidth)
{
    // The narrow-screen rule comes first and ignores the zoom: font 13 at width 640 gives 6 at
    // every zoom. On wider screens 13 becomes 4 below 100 percent and 19 above it, while 4 can
    // only grow and fonts not listed stay as they are.
    if (screenWidth < 800 && (fontIndex == 13 || fontIndex == 19))
        return 6;
    const bool smaller = zoom < 100;
    const bool larger = zoom > 100;
    switch (fontIndex) {
    case 13: return smaller ? 4 : larger ? 19 : 13;
    case 18: return smaller ? 6 : larger ? 22 : 18;
    case 19: return smaller ? 0 : larger ? 3 : 19;
    case 4: return larger ? 5 : 4;
    default: return fontIndex;
    }
}

void CBlkDescr::CreateControls(CLayoutControlFactory* view, CLayoutSchedule* schedule)
{
    if (!view || m_pages.empty())
        return;
    const LayoutPage& page = *m_pages.front();
    // Box sizes of 3.8 by 3.9 mm turned into pixels: 254 tenths of a millimetre make an inch, and
    // adding 127 rounds to the nearest. At 96 dpi this gives 3775 / 254 = 14 and 3871 / 254 = 15.
    const int w = (ScreenDpiX * 38 + 127) / 254;
    const int h = (ScreenDpiY * 39 + 127) / 254;
    char value[20] = "";
    for (const LayoutCell& c : page.cells) {
        if (c.kind == CELLKIND_CONTENT && c.IsCheckBox()) {
            int kind = 0, width = 0;
            // The buffer serves all cells, so it is emptied first and no answer of an earlier cell
            // can remain in it.
            value[0] = '\0';
            const bool yes = schedule && schedule->GetFieldValue(c.controlId, kind, width, value, sizeof value) &&
                             (value[0] == 'J' || value[0] == 'j');
            // Left, top, right, bottom, in the lower left corner of the cell: left 10, bottom 100,
            // w 14 and h 15 give 11, 86, 24, 99, clear of the frame lines.
            const int rect[4] = {c.left + 1, c.bottom - h + 1, c.left + w, c.bottom - 1};
            view->CreateButton(c.controlId, " ", c.fontIndex, true, yes, rect);
        } else if (c.kind == CELLKIND_BUTTON) {
            const int rect[4] = {c.left, c.top, c.right, c.bottom};
            // The zoom affects the font alone here; the rectangle is passed in unscaled layout
            // units.
            const int font = ButtonFontIndex(c.fontIndex, view->GetZoomPercent(), view->GetScreenWidth());
            bool yes = false;
            // A button cell can be a check box as well and then starts with the field's state; a
            // plain push button passes false.
            if (c.IsCheckBox()) {
                int kind = 0, width = 0;
                value[0] = '\0';
                yes = schedule && schedule->GetFieldValue(c.controlId, kind, width, value, sizeof value) &&
                      (value[0] == 'J' || value[0] == 'j');
            }
            view->CreateButton(c.controlId, page.Text(c.text1), font, c.IsCheckBox(), yes, rect);
        }
    }
}
