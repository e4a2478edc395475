#pragma once

// The program's user-interface colours: the colour record of the dialogs, views and page
// headers (defaults, or a colour scheme of the settings file), the program's colour provider
// CArdenoColor, and the colours kept as "r,g,b" texts in the settings.

#include "platform/gdi/GdiTypes.h"
#include "ui/dialogs/PColor.h"

// The program's own colour numbers beside those of the colour table.
inline constexpr int kColorStartHeaderBackground = 10009;
inline constexpr int kColorStartHeaderText = 10010;
inline constexpr int kColorClosingHeaderBackground = 10011;
inline constexpr int kColorClosingHeaderText = 10012;

struct CColorRecord
{
    COLORREF dialogBackground = 0;
    COLORREF dialogText = 0;
    COLORREF viewBackground = 0;
    COLORREF viewText = 0;
    COLORREF startHeaderBackground = 0;
    COLORREF startHeaderText = 0;
    COLORREF closingHeaderBackground = 0;
    COLORREF closingHeaderText = 0;
};

// The record in use.
CColorRecord& GetColorRecord();
// Back to the defaults for the display's colour depth.
void ResetColorRecord();
// Section "ColorScheme n": each of its eight "r,g,b" keys that reads as three numbers replaces
// its colour; every colour is then mapped to what the display can show.
void LoadColorScheme(int scheme);

// The colour nearest to c that the display shows (c itself above 8 bits per pixel).
COLORREF GetNearestDisplayColor(COLORREF c);
// A profile colour "r,g,b"; anything else gives the default. Mapped to the display.
COLORREF GetProfileColor(const char* section, const char* key, COLORREF defaultColor);
void WriteProfileColor(const char* section, const char* key, COLORREF c);
// The classic button-face grey becomes a lighter grey while "UseWin2KGray" (default 1) is on.
COLORREF MapButtonFaceGray(COLORREF c);

// The program's colour provider: the record, or the system colours when the colour usage of
// the application is 1.
class CArdenoColor : public CPColor
{
public:
    COLORREF GetColor(int number) const override;
};
CArdenoColor& GetArdenoColor();
