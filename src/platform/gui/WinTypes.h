#pragma once

// The basic types of the window layer: handles, message parameters, points and rectangles.
// Window handles are opaque numbers that are never reused, so a handle kept after its window
// is gone is recognised as dead instead of reaching another window.

#include <cstdint>

struct HWND__;
using HWND = HWND__*;

using UINT = unsigned int;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using BOOL = int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return static_cast<WPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)); }
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) { return static_cast<LPARAM>(static_cast<int32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16))); }
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(lp & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }

#ifndef ARDENO_GEOMETRY_TYPES
#define ARDENO_GEOMETRY_TYPES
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
struct RECT
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
#endif

class CPoint : public POINT
{
public:
    CPoint() = default;
    CPoint(int x_, int y_) { x = x_; y = y_; }
    CPoint(const POINT& p) : POINT(p) {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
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
    CRect(CPoint topLeft, CSize size) { left = topLeft.x; top = topLeft.y; right = left + size.cx; bottom = top + size.cy; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // True when the two overlap; the overlap is stored (empty when they do not).
    bool IntersectRect(const RECT& a, const RECT& b);
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

inline bool CRect::IntersectRect(const RECT& a, const RECT& b)
{
    left = a.left > b.left ? a.left : b.left;
    top = a.top > b.top ? a.top : b.top;
    right = a.right < b.right ? a.right : b.right;
    bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    if (IsRectEmpty())
    {
        SetRectEmpty();
        return false;
    }
    return true;
}

// a * b / c rounded half away from zero, in 64 bits; -1 for c = 0 as the system's MulDiv.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t p = static_cast<int64_t>(a) * b;
    int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
    bool negative = (p < 0) != (c < 0);
    int64_t ap = p < 0 ? -p : p;
    int64_t ac = c < 0 ? -static_cast<int64_t>(c) : c;
    int64_t q = (ap + half) / ac;
    return static_cast<int>(negative ? -q : q);
}
