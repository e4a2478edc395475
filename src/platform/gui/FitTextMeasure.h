#pragma once

// Measuring texts for fitting columns to their contents: one device context for a whole fit,
// each font's metrics kept for the rest of it, and a cheap width of a text from those metrics,
// so that of the many texts of a long column only the few that can be widest are measured.
//
// The cheap width of a line is the sum of the advances of its characters plus, for every two
// neighbours, what the pair measures more or less than the two alone (kerning, ligatures), each
// advance and pair measured once per font on the device itself. Where the toolkit lays text
// out glyph by glyph with pair adjustments (as it does for the program's fonts) the cheap width
// is the measured width; a fit measures the candidates within a margin of the widest anyway.

#include "platform/text/String.h"

#include <memory>
#include <string_view>
#include <vector>

class wxFont;
class wxString;
class wxWindow;

class CFitTextMeasure
{
public:
    explicit CFitTextMeasure(wxWindow* window);
    ~CFitTextMeasure();
    CFitTextMeasure(const CFitTextMeasure&) = delete;
    CFitTextMeasure& operator=(const CFitTextMeasure&) = delete;

    // The font's handle: the same font (by its description) keeps one handle and its metrics.
    int FontHandle(const wxFont& font);
    // Makes the font of the handle the device's.
    void UseFont(int handle);
    // The measured width of a text in the current font (the toolkit's own extent).
    int Extent(const wxString& text);
    int Extent(std::string_view cp1252Text);
    // The height of a line of the current font.
    int CharHeight();
    // The cheap width of one line of cp1252 text in the current font; -1 for a line that only
    // the device can measure (control characters, whose layout is not the sum of its parts).
    int Estimate(std::string_view line);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
