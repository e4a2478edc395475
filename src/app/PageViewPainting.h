#pragma once

// The frame a page view paints around its page: the header band with its gradient and the
// caption box, the search label, and the settings of the header that start-up may change.

#include "platform/gdi/DC.h"

struct CPageViewSettings
{
    COLORREF gradientStart = 0xBDB0A2;
    COLORREF gradientMiddle = 0xE4DBD7;
    COLORREF gradientEnd = 0xE6E1DE;
    double gradientDivisor = 2.0;   // where the middle colour lies between start and end
    int buttonTop = 3;              // the button bar's top margin
};

CPageViewSettings& GetPageViewSettings();
void ResetPageViewSettings();

inline constexpr COLORREF kCaptionBoxColour = 0x472504;
inline constexpr COLORREF kCaptionStripColour = 0x30E2A9;
inline constexpr int kCaptionStripWidth = 23;
// The room on each side of a caption that fills its box, in pixels at 96 dpi.
inline constexpr int kCaptionTextMargin = 12;

// The header band's gradient in two sections up to 160 pixels before its right edge, the
// sections reaching as far left as the main window is wider than the band.
void DrawHeaderGradient(CDC* dc, const CRect& header, int mainWindowWidth);
// The caption in white in its box at the right end of the band (160 pixels, or the text's
// width with a margin on both sides when that is wider) with the strip left of it; answers the box.
CRect DrawCaptionBox(CDC* dc, const CRect& header, const char* caption, int dpiX);
// "Sök:" right-aligned 5 pixels left of the search control (view coordinates).
void DrawSearchLabel(CDC* dc, const CRect& control, int labelBottom);
