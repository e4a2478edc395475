/*
 * Splits menu item texts into caption, accelerator and picture name, and answers a character typed
 * in an open menu. OnMenuChar copies the state of the items and leaves the decision to
 * MenuCharAnswer, which works on that plain data. A single match sends its command to the main
 * window, unless it opens a submenu; several matches only move the highlight.
 */
#include "ui/controls/PBmpMenu.h"

#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/Wnd.h"

// The picture is cut off before the tab is looked for, so a tab after the bar stays in the picture
// name.
CBmpMenuText SplitBmpMenuText(const CString& itemText)
{
    CBmpMenuText parts;
    CString rest = itemText;
    const int bar = rest.Find('|');
    if (bar >= 0)
    {
        parts.picture = rest.Mid(bar + 1);
        rest = rest.Left(bar);
    }
    const int tab = rest.Find('\t');
    if (tab >= 0)
    {
        parts.accelerator = rest.Mid(tab + 1);
        rest = rest.Left(tab);
    }
    parts.caption = rest;
    return parts;
}

char MenuMnemonic(const CString& caption)
{
    // "A && &B" skips the doubled mark and gives "B". An "&" at the very end has no character
    // after it and gives 0.
    for (int i = 0; i + 1 < caption.GetLength(); ++i)
    {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&')
        {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

HBITMAP CPBmpMenu::LoadItemPicture(const CString& itemText, bool disabled)
{
    const CBmpMenuText parts = SplitBmpMenuText(itemText);
    if (disabled || parts.picture.IsEmpty())
        return nullptr;
    return LoadBitmap(nullptr, parts.picture.GetString());
}

LRESULT MenuCharAnswer(const std::vector<CBmpMenuItem>& items, UINT character, UINT* commandSent)
{
    if (commandSent)
        *commandSent = 0;
    // Clearing bit 0x20 folds the case of letters: "a" (0x61) and "A" (0x41) both become 0x41. The
    // mnemonics are folded the same way below.
    const UINT wanted = character & ~0x20u & 0xFFu;
    int highlighted = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<size_t>(i)].highlighted)
            highlighted = i;
    int matches = 0, first = -1, afterHighlight = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
    {
        const UINT m = static_cast<unsigned char>(items[static_cast<size_t>(i)].mnemonic) & ~0x20u;
        if (!items[static_cast<size_t>(i)].mnemonic || m != wanted)
            continue;
        ++matches;
        if (first < 0)
            first = i;
        else if (highlighted < 0 && afterHighlight < 0)
            afterHighlight = i;
        if (highlighted >= 0 && i > highlighted && afterHighlight < 0)
            afterHighlight = i;
    }
    if (matches == 0)
        return 0;
    if (matches > 1)
    {
        // Typing the same character again steps through the matches. With matches at 1, 4 and 6, a
        // highlight at 4 picks 6, and a highlight at 6 has no match after it and goes back to 1.
        const int pick = highlighted >= 0 && afterHighlight >= 0 ? afterHighlight : first;
        return MAKELRESULT(static_cast<unsigned>(pick), MNC_SELECT);
    }
    const CBmpMenuItem& item = items[static_cast<size_t>(first)];
    if (item.opensSubmenu)
        return MAKELRESULT(static_cast<unsigned>(first), MNC_SELECT);
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, item.id, 0);
    if (commandSent)
        *commandSent = item.id;
    return MAKELRESULT(0, MNC_CLOSE);
}

LRESULT CPBmpMenu::OnMenuChar(UINT character)
{
    std::vector<CBmpMenuItem> items;
    for (int i = 0; i < GetMenuItemCount(); ++i)
    {
        CString text;
        GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        CBmpMenuItem item;
        item.id = GetMenuItemID(i);
        item.mnemonic = MenuMnemonic(SplitBmpMenuText(text).caption);
        const UINT state = GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        item.highlighted = (state & kMenuStateHilite) != 0;
        item.opensSubmenu = GetSubMenu(i) != nullptr;
        items.push_back(item);
    }
    return MenuCharAnswer(items, character, nullptr);
}
