#pragma once

// Text measurement behind the device contexts. A font engine answers for a logical font at a
// given character height (em size, in device units): its vertical metrics, the advance widths
// of a text and the face that is really used. Two engines exist: Pango with fontconfig for
// every real device, and a fixed-metric engine for the test device, so that layout tests do not
// depend on the fonts of the machine.
//
// Face mapping: Arial, Times New Roman and Courier New, and the old "MS Sans Serif", are drawn
// with the metric-compatible Liberation families; the requested name is still reported as the
// face in use, because code asks whether the face it wanted exists.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

#include <string>
#include <string_view>

struct CFontMetricsD
{
    double ascent = 0;
    double descent = 0;
    double externalLeading = 0;
    double aveCharWidth = 0;
    double maxCharWidth = 0;
};

class CFontEngine
{
public:
    virtual ~CFontEngine() = default;
    virtual void Metrics(const LOGFONT& font, double em, CFontMetricsD& metrics) = 0;
    // cumulative[i] = advance of the first i + 1 characters of the cp1252 text.
    virtual void Advances(const LOGFONT& font, double em, const char* text, int count, double* cumulative) = 0;
    virtual double Width(const LOGFONT& font, double em, const char* text, int count) = 0;
    // Both of the above at once, for a text placed by its width and then drawn with the
    // position of every character: fills cumulative as Advances and answers what Width does.
    virtual double AdvancesAndWidth(const LOGFONT& font, double em, const char* text, int count, double* cumulative)
    {
        Advances(font, em, text, count, cumulative);
        return Width(font, em, text, count);
    }
    virtual CString ActualFace(const LOGFONT& font) = 0;
    // The character height, in device pixels, that a request of a font with fixed sizes gets:
    // the old screen face "MS Sans Serif" exists only in its raster sizes, and a height between
    // two of them gets the smaller one (a cell height of 15 pixels is the 8-point face, 11 pixels
    // high). The height is a cell height when positive and a character height when negative, as
    // a logical font's height; 0 when the face scales freely or the height is beyond its sizes.
    virtual double RasterFaceEm(const LOGFONT& font, double deviceHeight)
    {
        (void)font;
        (void)deviceHeight;
        return 0;
    }
};

CFontEngine& GetPangoFontEngine();
CFontEngine& GetFixedFontEngine();

// The family that draws a face: the Liberation family for the faces above, else the face.
CString FamilyForFace(const char* face);

// The character that a byte of a text in this font shows. Text is cp1252, but the window-symbol
// face "Marlett" (used for the triangles of expandable areas and menus) does not exist here: its
// arrow and close symbols are drawn as the matching Unicode shapes of the Liberation face.
char32_t FontCharToUnicode(const LOGFONT& font, unsigned char c);
// A text of the font in UTF-8, as Pango draws it.
std::string FontTextToUtf8(const LOGFONT& font, std::string_view text);
