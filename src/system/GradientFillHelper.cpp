/*
 * Paints horizontal colour gradients as solid vertical strips. GradientFill does the drawing and
 * asks Channel for the colour of each column; GradientFillHelper puts load and look-up steps in
 * front of it, with IsAvailable doing the look-up on first use.
 */
#include "system/GradientFillHelper.h"

#include "platform/gdi/DC.h"

#include <algorithm>

namespace {

// One channel at column i of n (0 .. n-1), interpolated and reduced to 8 bits.
int Channel(COLOR16 from, COLOR16 to, int64_t i, int64_t n)
{
    int64_t a = from >> 8;
    int64_t b = to >> 8;
    // A single column would divide by n - 1 = 0, so it takes the first colour. For 0 to 0xFF00
    // over five columns the formula gives 0, 63, 127, 191 and 255.
    if (n <= 1)
        return static_cast<int>(a);
    return static_cast<int>(a + (b - a) * i / (n - 1));
}

} // namespace

BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, uint32_t vertexCount, const GRADIENT_RECT* rect,
                  uint32_t rectCount, uint32_t mode)
{
    if (!dc || !vertices || !rect || mode != GRADIENT_FILL_RECT_H)
        return FALSE;
    CDC cdc;
    // The device context is the caller's and only lent to cdc, so both ways out below detach it.
    cdc.Attach(dc);
    for (uint32_t r = 0; r < rectCount; ++r)
    {
        if (rect[r].UpperLeft >= vertexCount || rect[r].LowerRight >= vertexCount)
        {
            cdc.Detach();
            return FALSE;
        }
        const TRIVERTEX& a = vertices[rect[r].UpperLeft];
        const TRIVERTEX& b = vertices[rect[r].LowerRight];
        int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        // The left vertex supplies the starting colour, whichever order the two corners come in.
        const TRIVERTEX& first = a.x <= b.x ? a : b;
        const TRIVERTEX& last = a.x <= b.x ? b : a;
        int64_t n = static_cast<int64_t>(right) - left;
        // Columns of the same colour are filled together.
        int64_t runStart = 0;
        COLORREF runColour = 0;
        // The extra pass at i == n closes the last run. Colours A, A, B give a strip two wide at i
        // = 2 and one of width 1 at i = 3; a rectangle of zero width paints nothing.
        for (int64_t i = 0; i <= n; ++i)
        {
            COLORREF c = 0;
            if (i < n)
                c = RGB(Channel(first.Red, last.Red, i, n), Channel(first.Green, last.Green, i, n),
                        Channel(first.Blue, last.Blue, i, n));
            if (i == 0)
                runColour = c;
            if (i == n || c != runColour)
            {
                if (i > runStart)
                    cdc.FillSolidRect(static_cast<int>(left + runStart), top, static_cast<int>(i - runStart), bottom - top,
                                      runColour);
                runStart = i;
                runColour = c;
            }
        }
    }
    cdc.Detach();
    return TRUE;
}

GradientFillHelper::GradientFillHelper() : m_libraryName("msimg32") {}

GradientFillHelper::~GradientFillHelper()
{
    Unload();
}

bool GradientFillHelper::Load(const char* name, bool)
{
    // The constructor already sets a name, so a new one is taken only after Unload has emptied it.
    if (m_libraryName.IsEmpty() && name && *name)
        m_libraryName = name;
    return true;
}

void* GradientFillHelper::GetGradientFill(int& state)
{
    m_state = 2;
    state = m_state;
    return reinterpret_cast<void*>(&GradientFill);
}

bool GradientFillHelper::IsAvailable()
{
    if (m_state == 0)
        GetGradientFill(m_state);
    return m_state == 2;
}

int GradientFillHelper::FillRectGradient(HDC dc, TRIVERTEX* vertices, GRADIENT_RECT* rect)
{
    if (!IsAvailable())
        return 0;
    return GradientFill(dc, vertices, 2, rect, 1, GRADIENT_FILL_RECT_H);
}

void GradientFillHelper::Unload()
{
    // m_state stays as it is, so the gradient fill remains available after this.
    m_libraryName.Empty();
}
