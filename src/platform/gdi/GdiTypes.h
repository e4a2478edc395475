/*
 * Supplies inert value types and the numeric vocabulary that device contexts, drawing objects and
 * controls pass to each other. The structs hold data with default values; CPoint, CSize and CRect
 * derive from them and add constructors and arithmetic but no fields, so they can be passed
 * wherever a reference to the plain struct is wanted. Nothing here allocates or keeps state, so no
 * call depends on an earlier one. The constants fall into families whose values overlap, and only
 * the field or parameter a number is put in tells which family it belongs to.
 */
#pragma once

// The plain types and constants of the device-context layer: points, sizes, rectangles,
// colours, logical font and pen and brush records, text metrics, and the numeric values of the
// mapping modes, text-drawing flags, device capabilities and stock objects. The numbers are
// those that recorded metafiles and stored settings carry, so they must not change.

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using BOOL = int;
using COLORREF = uint32_t;

#ifndef TRUE
// GLib and libjpeg define these names too; the guard keeps a definition that came first instead of
// redefining it.
#define TRUE 1
#define FALSE 0
#endif

// Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF. Each component is cut to 8 bits,
// not clamped, so 256 becomes 0. The pixels that DecodeJpeg stores have red in bits 16 to 23
// instead, so the two layouts must not be mixed without swapping red and blue.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Points, sizes, rectangles and MulDiv; the window layer uses these same types.
struct POINT
{
    int x = 0;
    int y = 0;
};
struct SIZE
{
    int cx = 0;
    int cy = 0;
};
// Has no constructor, so it stays an aggregate and can be written as RECT{l, t, r, b}, as the list
// drawing code does. Constructors belong in CRect.
struct RECT
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CPoint : public POINT
{
public:
    CPoint() = default;
    // The coordinates are members of the base, which an initializer list cannot name, so they are
    // assigned in the body.
    CPoint(int x_, int y_) { x = x_; y = y_; }
    // Deliberately implicit: a plain POINT, such as an element of a polyline's array, can be
    // assigned straight to a CPoint.
    CPoint(const POINT& p) : POINT(p) {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    // Found only when at least one side is a CPoint; two plain POINTs have no comparison.
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CSize : public SIZE
{
public:
    CSize() = default;
    CSize(int cx_, int cy_) { cx = cx_; cy = cy_; }
    CSize(const SIZE& s) : SIZE(s) {}
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

class CRect : public RECT
{
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) : RECT(r) {}
    // The size is added to the corner: (10, 20) with size 30 by 40 gives right 40 and bottom 60.
    CRect(CPoint topLeft, CSize size) { left = topLeft.x; top = topLeft.y; right = left + size.cx; bottom = top + size.cy; }

    // Negative when the edges are swapped; nothing here normalizes a rectangle.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Division truncates toward zero: edges 10 and 15 give 12, edges -10 and -15 give -12.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty means no area, null means all four edges are zero: (5, 5, 5, 9) is empty but not null.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top are inside, right and bottom are not, so of two rectangles that share an edge
    // only one holds a point on it. (0, 0, 10, 10) holds (9, 9) but not (10, 10).
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    // Moves both opposite edges, so the width grows by twice dx.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    // May pass the middle: a width of 10 deflated by 6 becomes -2, which IsRectEmpty reports as
    // empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // True when the two overlap; the overlap is stored (empty when they do not).
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        // Each edge is computed from the same edge of a and b alone, so either argument may be
        // this very rectangle. (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10).
        left = a.left > b.left ? a.left : b.left;
        top = a.top > b.top ? a.top : b.top;
        right = a.right < b.right ? a.right : b.right;
        bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
        if (IsRectEmpty())
        {
            // Rectangles that merely touch, or lie apart, would leave zero or inverted extents
            // here; they are reset to zeros.
            SetRectEmpty();
            return false;
        }
        return true;
    }
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// a * b / c rounded half away from zero, in 64 bits; -1 for c = 0 as the system's MulDiv.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // One factor is widened before the multiplication; otherwise the product would overflow in 32
    // bits.
    int64_t p = static_cast<int64_t>(a) * b;
    bool negative = (p < 0) != (c < 0);
    // Rounding works on magnitudes because integer division truncates toward zero. For -7 * 1 / 2
    // the magnitudes give (7 + 1) / 2 = 4, and the sign makes it -4.
    int64_t ap = p < 0 ? -p : p;
    // Widened before the negation, since the lowest int has no positive counterpart in 32 bits.
    int64_t ac = c < 0 ? -static_cast<int64_t>(c) : c;
    int64_t q = (ap + ac / 2) / ac;
    return static_cast<int>(negative ? -q : q);
}

// Logical font, as the font records of a metafile carry it; the face is cp1252 inside the
// program and UTF-16 in a metafile.
constexpr int LF_FACESIZE = 32;
struct LOGFONT
{
    LONG lfHeight = 0;      // < 0 character height, > 0 cell height, 0 default
    LONG lfWidth = 0;
    LONG lfEscapement = 0;  // tenths of a degree
    LONG lfOrientation = 0;
    LONG lfWeight = 0;      // 0 default, 400 normal, 700 bold
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    // Zero is ANSI_CHARSET, not DEFAULT_CHARSET, so an untouched record asks for the ANSI set.
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    // Pitch in the low bits, family in the high four: VARIABLE_PITCH | FF_SWISS is 0x22.
    BYTE lfPitchAndFamily = 0;
    // Holds 31 characters and a terminating zero, which must be there because
    // CTestDCCall::ToString prints the name with %s.
    char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC
{
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    // Part of tmHeight, so tmHeight minus this is the character height that a negative lfHeight
    // asks for. A cell of 120 with 20 of internal leading matches both lfHeight 120 and -100.
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0x20;
    BYTE tmLastChar = 0xFF;
    BYTE tmDefaultChar = '?';
    BYTE tmBreakChar = ' ';
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

struct LOGPEN
{
    UINT lopnStyle = 0;
    POINT lopnWidth;  // only x is used
    COLORREF lopnColor = 0;
};

struct LOGBRUSH
{
    UINT lbStyle = 0;
    COLORREF lbColor = 0;
    LONG lbHatch = 0;
};

// The fields add up to the 40 bytes in biSize without padding; adding or widening one would break
// the record's layout.
struct BITMAPINFOHEADER
{
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // > 0 bottom-up rows, < 0 top-down
    WORD biPlanes = 1;
    WORD biBitCount = 32;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

// Mapping modes.
constexpr int MM_TEXT = 1;
// In GDI this mode and those up to MM_TWIPS use a fixed physical unit with y growing upward,
// unlike MM_TEXT.
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// Contains the bit of TA_RIGHT, as TA_BASELINE contains that of TA_BOTTOM. Mask first and compare
// the whole value; a test for TA_RIGHT alone is also true for centred text.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText flags.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
// Takes effect in GDI only together with DT_SINGLELINE.
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
constexpr UINT DT_PREFIXONLY = 0x00200000;

// Device capabilities.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
// From here to DT_METAFILE the values are answers to TECHNOLOGY, not DrawText flags, despite the
// shared prefix: DT_RASPRINTER and DT_RIGHT are both 2.
constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

// Pen styles.
constexpr UINT PS_SOLID = 0;
constexpr UINT PS_DASH = 1;
constexpr UINT PS_DOT = 2;
constexpr UINT PS_DASHDOT = 3;
constexpr UINT PS_DASHDOTDOT = 4;
constexpr UINT PS_NULL = 5;
constexpr UINT PS_INSIDEFRAME = 6;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = 1;
constexpr UINT BS_HATCHED = 2;

// Font weights, character sets, pitch and family.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr UINT DIB_RGB_COLORS = 0;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
// Brushes, pens and fonts share one number range, so a stock number alone identifies the object.
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

constexpr int ERROR_REGION = 0;
// An empty region is a valid result and differs from ERROR_REGION, so test for zero to detect
// failure.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
