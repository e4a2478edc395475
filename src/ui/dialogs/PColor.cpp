/*
 * Answers colour numbers from system colours, fixed rules and the two stored dialog colours,
 * through whichever table is installed at the time of the call.
 */
#include "ui/dialogs/PColor.h"

#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/DialogContext.h"

COLORREF CPColor::GetColor(int number) const
{
    if (number >= 0 && number < 1000)
        return GetSysColor(number);
    switch (number)
    {
    case kColorFocusBackground: {
        COLORREF window = GetSysColor(COLOR_WINDOW);
        return window == RGB(255, 255, 255) ? RGB(255, 255, 224) : window;
    }
    case kColorDialogBackground: return m_haveDialogColors ? m_dialogBackground : GetSysColor(COLOR_BTNFACE);
    case kColorDialogText: return m_haveDialogColors ? m_dialogText : GetSysColor(COLOR_BTNTEXT);
    case kColorWindow: return GetSysColor(COLOR_WINDOW);
    case kColorWindowText: return GetSysColor(COLOR_WINDOWTEXT);
    default: return 0;
    }
}

void CPColor::SetDialogColors(COLORREF background, COLORREF text)
{
    // The flag marks the pair as set, because no colour value could: 0 is itself a valid colour,
    // black.
    m_haveDialogColors = true;
    m_dialogBackground = background;
    m_dialogText = text;
}

CPColor& GetColorTable()
{
    // Built on the first call and kept for the whole run, so references to it stay good.
    static CPColor defaults;
    CPColor* installed = DialogLibrary().colorTable;
    return installed ? *installed : defaults;
}

void SetColorTable(CPColor* table)
{
    DialogLibrary().colorTable = table;
}
