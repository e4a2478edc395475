#pragma once

// CPBmpMenu: the main window's menus with a small picture per command. The desktop draws its
// menus itself and never asks a program to measure or draw an item, so what stays here is what
// native menus can use: an item text "caption\taccelerator|picture" split into its parts, the
// picture loaded with magenta transparent (none for a disabled item), and the menu-character
// rule that picks the item of a typed mnemonic. The flat and classic looks are the desktop
// theme's.

#include "platform/gdi/GdiObject.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WinTypes.h"

#include <vector>

// WM_MENUCHAR answers (the action in the high word).
inline constexpr UINT MNC_IGNORE = 0;
inline constexpr UINT MNC_CLOSE = 1;
inline constexpr UINT MNC_EXECUTE = 2;
inline constexpr UINT MNC_SELECT = 3;
inline constexpr UINT kMenuStateHilite = 0x0080;
constexpr LRESULT MAKELRESULT(unsigned lo, unsigned hi) { return MAKELPARAM(lo, hi); }

struct CBmpMenuText
{
    CString caption;      // with its "&" mnemonic mark
    CString accelerator;  // the text after the tab
    CString picture;      // the bitmap resource after "|"; empty for none
};
CBmpMenuText SplitBmpMenuText(const CString& itemText);
// The character after the "&" of a caption (an "&&" is a literal "&"), 0 for none.
char MenuMnemonic(const CString& caption);

// One item as the menu-character rule sees it.
struct CBmpMenuItem
{
    UINT id = 0;
    char mnemonic = 0;
    bool highlighted = false;
    bool opensSubmenu = false;
};
// The WM_MENUCHAR answer for the items and the typed character: MAKELRESULT(position,
// MNC_SELECT) or MAKELRESULT(0, MNC_CLOSE) after the single match's command went to the main
// window, 0 when no mnemonic matches. commandSent gets the id sent (0 for none).
LRESULT MenuCharAnswer(const std::vector<CBmpMenuItem>& items, UINT character, UINT* commandSent);

class CPBmpMenu : public CMenu
{
public:
    CPBmpMenu() = default;
    ~CPBmpMenu() { Detach(); }

    // The picture of an item text, null when none is named, the item is disabled or the
    // resource is missing; the caller owns the bitmap. Magenta pixels are transparent.
    static HBITMAP LoadItemPicture(const CString& itemText, bool disabled);
    LRESULT OnMenuChar(UINT character);
};
