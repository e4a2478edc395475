#pragma once

// Shared by the Pango font engine and the cairo device: the one Pango context (no hinting, no
// kerning or ligatures, so that widths scale linearly with the size and add up character by
// character as the program's layout expects) and the font description of a logical font.

#include "platform/gdi/GdiTypes.h"

#include <pango/pangocairo.h>

#include <string>

PangoContext* GetMeasuringPangoContext();
// A description at the character height em (in the units the caller draws in).
PangoFontDescription* CreatePangoFontDescription(const LOGFONT& font, double em);
// A layout of the UTF-8 text in that font with the program's fixed shaping options.
PangoLayout* CreateTextLayout(const LOGFONT& font, double em, const std::string& utf8, bool decorations);
