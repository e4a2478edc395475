/*
 * Keeps the program's one colour record and answers colour questions from it. The first use fills
 * the record with the defaults for the display's depth; loading a scheme then changes entries in
 * place, and the colour provider reads the record at each call, so a change counts from the next
 * question on. Colours read from the settings pass through the display mapping, so a palette
 * display gets colours of its fixed table.
 */
#include "app/AppColors.h"

#include "app/ProgramSession.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"

#include <cstdio>
#include <limits>

namespace {

CColorRecord& Record()
{
    static CColorRecord record;
    static bool made = false;
    if (!made)
    {
        // Set before the reset, because ResetColorRecord calls Record again; the nested call must
        // find the flag set and return the record instead of starting over without end.
        made = true;
        ResetColorRecord();
    }
    return record;
}

int ColorUsage()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_colorUsage : 0;
}

bool ReadRgb(const CString& text, COLORREF& c)
{
    int r = 0, g = 0, b = 0;
    char tail = 0;
    // The %c behind the numbers catches leftover text: "10,20,30" reads 3 items and passes,
    // "10,20,30x" reads 4 and is refused. The caller's colour changes only on success.
    if (std::sscanf(text, "%d,%d,%d%c", &r, &g, &b, &tail) != 3)
        return false;
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        return false;
    c = RGB(r, g, b);
    return true;
}

} // namespace

CColorRecord& GetColorRecord()
{
    return Record();
}

COLORREF GetNearestDisplayColor(COLORREF c)
{
    if (GetDisplayMetrics().bitsPerPixel > 8)
        return c;
    // A palette display: the nearest of its fixed colours.
    static const COLORREF kPalette[] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),
        RGB(128, 0, 128),   RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),
        RGB(0, 255, 0),     RGB(255, 255, 0), RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255),
        RGB(255, 255, 255),
    };
    COLORREF best = c;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (COLORREF p : kPalette)
    {
        long long dr = GetRValue(p) - GetRValue(c), dg = GetGValue(p) - GetGValue(c), db = GetBValue(p) - GetBValue(c);
        long long d = dr * dr + dg * dg + db * db;
        // Squared distances are compared, and on a tie the earlier entry stays. RGB(210, 210, 210)
        // is 3 * 18 * 18 = 972 away from RGB(192, 192, 192) and 6075 from white, so the light grey
        // wins.
        if (d < bestDistance)
        {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

void ResetColorRecord()
{
    CColorRecord& r = Record();
    const COLORREF black = RGB(0, 0, 0);
    if (GetDisplayMetrics().bitsPerPixel > 8)
        r = {RGB(217, 223, 228), black, RGB(248, 249, 250), black, RGB(239, 239, 242), black, RGB(217, 223, 228), black};
    else
        r = {GetSysColor(COLOR_BTNFACE),
             black,
             GetNearestDisplayColor(RGB(192, 192, 192)),
             black,
             GetNearestDisplayColor(RGB(255, 255, 255)),
             black,
             GetNearestDisplayColor(RGB(255, 255, 255)),
             black};
}

void LoadColorScheme(int scheme)
{
    CAppSupport* app = GetAppSupport();
    CColorRecord& r = Record();
    CString section;
    section.Format("ColorScheme %d", scheme);
    const struct
    {
        const char* key;
        COLORREF* colour;
    } keys[] = {{"DlgBkColor", &r.dialogBackground},
                {"DlgTextColor", &r.dialogText},
                {"ViewBkColor", &r.viewBackground},
                {"ViewTextColor", &r.viewText},
                {"StartHeaderBkColor", &r.startHeaderBackground},
                {"StartHeaderTextColor", &r.startHeaderText},
                {"BokslutHeaderBkColor", &r.closingHeaderBackground},
                {"BokslutHeaderTextColor", &r.closingHeaderText}};
    // A missing or unreadable key keeps the colour the record has at this moment, which may come
    // from a scheme loaded earlier; only ResetColorRecord brings the defaults back.
    for (const auto& k : keys)
    {
        COLORREF c = 0;
        if (app && ReadRgb(app->GetProfileString(section, k.key, ""), c))
            *k.colour = c;
        *k.colour = GetNearestDisplayColor(*k.colour);
    }
}

COLORREF GetProfileColor(const char* section, const char* key, COLORREF defaultColor)
{
    CAppSupport* app = GetAppSupport();
    COLORREF c = defaultColor;
    if (!app || !ReadRgb(app->GetProfileString(section, key, ""), c))
        c = defaultColor;
    return GetNearestDisplayColor(c);
}

void WriteProfileColor(const char* section, const char* key, COLORREF c)
{
    CAppSupport* app = GetAppSupport();
    if (!app)
        return;
    CString text;
    text.Format("%d,%d,%d", GetRValue(c), GetGValue(c), GetBValue(c));
    app->WriteProfileString(section, key, text);
}

COLORREF MapButtonFaceGray(COLORREF c)
{
    CAppSupport* app = GetAppSupport();
    int on = app ? app->GetProfileInt(app->profileSection, "UseWin2KGray", 1) : 1;
    // On a palette display the lighter grey maps back to RGB(192, 192, 192), so the change is seen
    // only above 8 bits per pixel. Without settings it is on.
    if (on != 0 && c == RGB(192, 192, 192))
        return GetNearestDisplayColor(RGB(210, 210, 210));
    return c;
}

COLORREF CArdenoColor::GetColor(int number) const
{
    if (ColorUsage() == 1)
    {
        switch (number)
        {
        case kColorStartHeaderBackground:
        case kColorClosingHeaderBackground: return GetSysColor(COLOR_WINDOW);
        case kColorStartHeaderText:
        case kColorClosingHeaderText: return GetSysColor(COLOR_WINDOWTEXT);
        // With colour usage 1 the other numbers go to the base class, and the record plays no
        // part.
        default: return CPColor::GetColor(number);
        }
    }
    const CColorRecord& r = Record();
    switch (number)
    {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE:
    case COLOR_BTNSHADOW:
    case COLOR_BTNTEXT:
    case 20:
    case 21:
    case 22: return CPColor::GetColor(number);
    case kColorDialogBackground: return MapButtonFaceGray(r.dialogBackground);
    case kColorDialogText: return r.dialogText;
    case kColorWindow: return r.viewBackground;
    case kColorWindowText: return r.viewText;
    case kColorStartHeaderBackground: return r.startHeaderBackground;
    case kColorStartHeaderText: return r.startHeaderText;
    case kColorClosingHeaderBackground: return r.closingHeaderBackground;
    case kColorClosingHeaderText: return r.closingHeaderText;
    // An unlisted number gives this pale yellow, not the base class's colour, so a new number
    // needs its own case above.
    default: return RGB(255, 255, 224);
    }
}

CArdenoColor& GetArdenoColor()
{
    static CArdenoColor colours;
    return colours;
}
