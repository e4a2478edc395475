#pragma once

// Horizontal colour gradients on a device context of the drawing layer. The drawing layer
// always has the gradient fill, so the helper is always available; the load and look-up steps
// keep their answers for the callers that ask.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include "platform/text/String.h"

using COLOR16 = unsigned short;

// A corner of the gradient: position and colour, each channel 0 to 0xFF00.
struct TRIVERTEX
{
    LONG x = 0;
    LONG y = 0;
    COLOR16 Red = 0;
    COLOR16 Green = 0;
    COLOR16 Blue = 0;
    COLOR16 Alpha = 0;
};

// The two corners of a rectangle by their index in the vertex array.
struct GRADIENT_RECT
{
    uint32_t UpperLeft = 0;
    uint32_t LowerRight = 1;
};

inline constexpr uint32_t GRADIENT_FILL_RECT_H = 0;

// Fills the rectangle of the two vertices from the first vertex's colour at its left edge to
// the second's at its right edge; false for a null device or bad indices.
BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, uint32_t vertexCount, const GRADIENT_RECT* rect, uint32_t rectCount,
                  uint32_t mode);

class GradientFillHelper
{
public:
    GradientFillHelper();
    ~GradientFillHelper();
    GradientFillHelper(const GradientFillHelper&) = delete;
    GradientFillHelper& operator=(const GradientFillHelper&) = delete;

    // Keeps the name when none is kept yet; the drawing layer is always loaded.
    bool Load(const char* name, bool load);
    // state 2: the gradient fill is there.
    void* GetGradientFill(int& state);
    bool IsAvailable();
    int FillRectGradient(HDC dc, TRIVERTEX* vertices, GRADIENT_RECT* rect);
    void Unload();

    DWORD m_lastError = 0;
    CString m_libraryName;

private:
    int m_state = 0;
};
