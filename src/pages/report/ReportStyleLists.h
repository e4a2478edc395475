#pragma once

// The lists of the annual report's style dialogs: fonts, placements, cell types, yes/no, font
// sizes, column widths and line spacings, each appended to a framework combo box. An extra
// entry is how a dialog shows an inherited value together with where it came from (see
// DescribeValueInCombo). A null or empty extra adds nothing.

#include "platform/text/String.h"
// ListScreenFontFamilies lives with the font collection of the print layer.
#include "print/FontNameCollection.h"

#include <vector>

class CPCombo;

// Empties the combo (keeping its stored text selected when it comes back), then the installed
// font families, then extra.
void FillFontCombo(CPCombo& combo, const char* extra = nullptr);
// "Vänster", "Centrerad", "Höger", extra, then "Enligt kolumntyp" unless an entry already
// begins with it (case ignored).
void FillAlignmentCombo(CPCombo& combo, const char* extra = nullptr);
// "Standard (Enligt kolumn)" and the eight cell types.
void FillCellTypeCombo(CPCombo& combo);
void FillYesNoCombo(CPCombo& combo, const char* extra = nullptr);
void FillFontSizeCombo(CPCombo& combo, const char* extra = nullptr);
void FillColumnWidthCombo(CPCombo& combo, const char* extra = nullptr);
void FillLineSpacingCombo(CPCombo& combo, const char* extra = nullptr);

// first + " (" + second + ")" when first differs from compareWith and both are non-empty; that
// text is also added to combo (when given) unless an entry is exactly equal to it. Otherwise
// second.
CString DescribeValueInCombo(const char* first, const char* second, const char* compareWith, CPCombo* combo);
