/*
 * Edits menus by command id instead of by fixed position. The two recursive searches, FindMenuItem
 * and FindPopupByFirstItem, walk the menu tree and return a position together with the menu that
 * holds it; the edit functions then act on that pair, because the position means nothing in
 * another menu. A popup has no command id of its own, so it is named by the id of its first entry.
 * Calls that need the main frame get it through a cast of the main window and manage without it
 * when the cast gives null. CPMenu sends its work to a delegate menu when it has one, and the hot
 * window is kept in the shared dialog library context.
 */
#include "ui/dialogs/MenuHelpers.h"

#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "print/PrinterSelection.h"
#include "ui/dialogs/DialogContext.h"

namespace {

CPMainFrameMenus* MainFrame()
{
    return dynamic_cast<CPMainFrameMenus*>(AfxGetMainWnd());
}

bool IsSeparatorAt(CMenu* menu, int position)
{
    return (menu->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

// Answers 0 for a missing or empty popup, so callers test the item count first; otherwise a search
// for id 0 would match an empty popup.
UINT FirstItemOf(CMenu* popup)
{
    return popup && popup->GetMenuItemCount() > 0 ? popup->GetMenuItemID(0) : 0;
}

} // namespace

// Depth-first search; the position returned counts within *holder, not within the menu passed in.
// If id 7 is the third entry of the popup at position 0, the result is 2 and *holder is that
// popup. An entry that opens a popup is only descended into, never matched itself. *holder stays
// untouched when nothing is found.
int FindMenuItem(CMenu* menu, UINT id, CMenu** holder)
{
    if (!menu)
        return -1;
    int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            int found = FindMenuItem(sub, id, holder);
            if (found >= 0)
                return found;
        }
        else if (menu->GetMenuItemID(i) == id && !IsSeparatorAt(menu, i))
        {
            if (holder)
                *holder = menu;
            return i;
        }
    }
    return -1;
}

// Returns the popup's own position in *parent, not a position inside the popup. Each popup is
// tested before its contents, so an outer match wins over a nested one.
int FindPopupByFirstItem(CMenu* menu, UINT id, CMenu** parent)
{
    if (!menu)
        return -1;
    int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            // A popup whose first entry is itself a popup has no command id there to compare, so
            // it cannot match, but its contents are still searched.
            if (sub->GetMenuItemCount() > 0 && !sub->GetSubMenu(0) && FirstItemOf(sub) == id)
            {
                if (parent)
                    *parent = menu;
                return i;
            }
            int found = FindPopupByFirstItem(sub, id, parent);
            if (found >= 0)
                return found;
        }
    return -1;
}

// Looks at this level only, in two passes: a plain item with the id wins over a popup that starts
// with it, even when the popup comes first. With such a popup at 0 and the item at 3, the answer
// is 3.
int FindMenuPosition(CMenu* menu, UINT id)
{
    if (!menu)
        return -1;
    int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
        if (!menu->GetSubMenu(i) && !IsSeparatorAt(menu, i) && menu->GetMenuItemID(i) == id)
            return i;
    for (int i = 0; i < count; ++i)
        if (CMenu* sub = menu->GetSubMenu(i); sub && sub->GetMenuItemCount() > 0 && FirstItemOf(sub) == id)
            return i;
    return -1;
}

HMENU GetMenuContaining(CMenu* menu, UINT id)
{
    CMenu* holder = nullptr;
    return FindMenuItem(menu, id, &holder) >= 0 && holder ? holder->GetSafeHmenu() : nullptr;
}

bool IsPopupOf(CMenu* menu, CMenu* popup)
{
    if (!menu || !popup)
        return false;
    // Handles are compared, not CMenu pointers, since two CMenu objects can stand for the same
    // menu.
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        if (CMenu* sub = menu->GetSubMenu(i); sub && sub->GetSafeHmenu() == popup->GetSafeHmenu())
            return true;
    return false;
}

BOOL InsertMenuEntry(CMenu* menu, int position, UINT id, const char* text, bool fromResource)
{
    if (!menu || position < 0)
        return FALSE;
    UINT at = static_cast<UINT>(position);
    // The separator case comes first, so with id -1 both text and fromResource are ignored.
    if (id == static_cast<UINT>(-1))
        return menu->InsertMenu(at, MF_BYPOSITION | MF_SEPARATOR);
    if (fromResource)
    {
        CMenu popup;
        if (!popup.LoadMenu(id))
            return FALSE;
        // Detach hands the popup's handle to the menu; without it the local CMenu would destroy
        // the inserted popup when it goes out of scope.
        return menu->InsertMenu(at, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), text);
    }
    return menu->InsertMenu(at, MF_BYPOSITION | MF_STRING, id, text);
}

BOOL ReplaceMenuEntry(CMenu* menu, int position, UINT id, const char* text, bool fromResource)
{
    if (!menu || position < 0 || position >= menu->GetMenuItemCount())
        return FALSE;
    // The old text must be read before the entry is deleted, as it goes with the entry.
    CString keep;
    if (!text || !*text)
        menu->GetMenuString(static_cast<UINT>(position), keep, MF_BYPOSITION);  // an owner-drawn entry's data string
    else
        keep = text;
    if (!menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION))
        return FALSE;
    return InsertMenuEntry(menu, position, id, keep, fromResource);
}

// The new entry takes the popup's position in its parent, and the popup moves down by one.
BOOL InsertBeforePopup(CMenu* menu, UINT firstItemId, UINT id, const char* text, bool fromResource)
{
    CMenu* parent = nullptr;
    int at = FindPopupByFirstItem(menu, firstItemId, &parent);
    return at >= 0 ? InsertMenuEntry(parent, at, id, text, fromResource) : FALSE;
}

BOOL ReplacePopup(CMenu* menu, UINT firstItemId, UINT id, const char* text, bool fromResource)
{
    CMenu* parent = nullptr;
    int at = FindPopupByFirstItem(menu, firstItemId, &parent);
    return at >= 0 ? ReplaceMenuEntry(parent, at, id, text, fromResource) : FALSE;
}

// Changes the title of the popup that starts with firstItemId, not the text of that first item.
BOOL SetEntryText(CMenu* menu, UINT firstItemId, const char* text)
{
    CMenu* parent = nullptr;
    int at = FindPopupByFirstItem(menu, firstItemId, &parent);
    return at >= 0 ? parent->SetMenuText(static_cast<UINT>(at), MF_BYPOSITION, text) : FALSE;
}

BOOL DeleteMenuItem(CMenu* menu, UINT id)
{
    CMenu* holder = nullptr;
    int at = FindMenuItem(menu, id, &holder);
    return at >= 0 ? holder->DeleteMenu(static_cast<UINT>(at), MF_BYPOSITION) : FALSE;
}

BOOL DeletePopupByFirstItem(CMenu* menu, UINT firstItemId)
{
    CMenu* parent = nullptr;
    int at = FindPopupByFirstItem(menu, firstItemId, &parent);
    return at >= 0 ? parent->DeleteMenu(static_cast<UINT>(at), MF_BYPOSITION) : FALSE;
}

// Deletes from the front until the menu is empty. The break on a failed delete keeps the loop from
// running forever, since the count would no longer fall.
void DeleteAllEntries(CMenu* menu)
{
    while (menu && menu->GetMenuItemCount() > 0)
        if (!menu->DeleteMenu(0, MF_BYPOSITION))
            break;
}

// The result says whether the item was found, not what state it had before.
BOOL EnableMenuItemById(CMenu* menu, UINT id, bool enable)
{
    CMenu* holder = nullptr;
    int at = FindMenuItem(menu, id, &holder);
    if (at < 0)
        return FALSE;
    holder->EnableMenuItem(static_cast<UINT>(at), MF_BYPOSITION | (enable ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    return TRUE;
}

BOOL EnablePopupByFirstItem(CMenu* menu, UINT firstItemId, bool enable)
{
    CMenu* parent = nullptr;
    int at = FindPopupByFirstItem(menu, firstItemId, &parent);
    if (at < 0)
        return FALSE;
    parent->EnableMenuItem(static_cast<UINT>(at), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    return TRUE;
}

// Only text and id are taken over; grey and check states in the resource are not. The source menu
// is destroyed on return, so nothing in the target may refer to it.
BOOL AppendMenuResource(CMenu* menu, UINT resourceId)
{
    CMenu source;
    if (!menu || !source.LoadMenu(resourceId))
        return FALSE;
    int count = source.GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        if (source.GetSubMenu(i) || IsSeparatorAt(&source, i))
        {
            menu->AppendMenu(MF_SEPARATOR);
            continue;
        }
        CString text;
        source.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        menu->AppendMenu(MF_STRING, source.GetMenuItemID(i), text);
    }
    return TRUE;
}

namespace {

// Appends to whatever the target already holds. Items keep their grey, check and owner-draw flags,
// popups only grey and owner-draw.
void CopyEntries(CMenu* source, CMenu* target)
{
    int count = source->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        UINT state = source->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        CString text;
        source->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (state & MF_SEPARATOR)
            target->AppendMenu(MF_SEPARATOR);
        else if (CMenu* sub = source->GetSubMenu(i))
        {
            CMenu copy;
            copy.CreatePopupMenu();
            CopyEntries(sub, &copy);
            // The copy is filled before it is attached, and Detach keeps its handle alive after
            // the local object ends.
            target->AppendMenu(MF_POPUP | (state & (MF_GRAYED | MF_OWNERDRAW)), reinterpret_cast<UINT_PTR>(copy.Detach()), text);
        }
        else
            target->AppendMenu(MF_STRING | (state & (MF_GRAYED | MF_CHECKED | MF_OWNERDRAW)), source->GetMenuItemID(i), text);
    }
}

} // namespace

BOOL CopyMenu(CMenu* source, CMenu* target)
{
    if (!source || !target || !source->GetSafeHmenu() || !target->GetSafeHmenu())
        return FALSE;
    CopyEntries(source, target);
    if (CPMainFrameMenus* frame = MainFrame())
        frame->UpdateMenuCommandStates(target);
    return TRUE;
}

bool IsOwnerDrawEntry(CMenu* menu, int position)
{
    if (!menu || position < 0)
        return false;
    // The not-found answer is no set of flags, so it is ruled out before the owner-draw bit is
    // read.
    UINT state = menu->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
    return state != kMenuItemNotFound && (state & MF_OWNERDRAW);
}

void RemoveRedundantSeparators(CMenu* menu)
{
    if (!menu)
        return;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        if (CMenu* sub = menu->GetSubMenu(i))
            RemoveRedundantSeparators(sub);
    // After a delete the next entry slides into position i, so i advances only when an entry is
    // kept. For separator, A, separator, separator: the first goes as leading, the last as a
    // repeat, then i steps back to 1 and that separator goes as trailing, leaving A.
    int i = 0;
    while (i < menu->GetMenuItemCount())
    {
        bool separator = IsSeparatorAt(menu, i);
        bool redundant = separator && (i == 0 || IsSeparatorAt(menu, i - 1) || i == menu->GetMenuItemCount() - 1);
        if (redundant)
        {
            menu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
            if (i > 0 && i == menu->GetMenuItemCount())
                --i;  // the one before may now be the last
            continue;
        }
        ++i;
    }
}

bool IsActiveChildMaximized()
{
    CPMainFrameMenus* frame = MainFrame();
    return frame && frame->IsActiveChildMaximized();
}

void TrackFromToolbarButton(CMenu* menu, CWnd* toolbar, CWnd* window)
{
    if (!menu || !window)
        return;
    POINT at;
    GetCursorPos(&at);
    RECT button{};
    // Cursor and rectangle are both in screen coordinates. Right and bottom are exclusive: a
    // button from 100 to 124 contains 123 but not 124, and its centre is 112. Without a frame,
    // toolbar or button rectangle the menu stays at the cursor.
    if (CPMainFrameMenus* frame = MainFrame(); frame && toolbar && frame->GetToolbarButtonRect(toolbar, 32810, &button))
    {
        bool onButton = at.x >= button.left && at.x < button.right && at.y >= button.top && at.y < button.bottom;
        if (!onButton)
            at = POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    }
    menu->TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, window);
}

BOOL InsertEnglishReportItem(CMenu* menu)
{
    CMenu* holder = nullptr;
    int at = FindMenuItem(menu, 33035, &holder);
    if (at < 0)
        return FALSE;
    // Item 33035 may sit in a nested popup, so the insertion goes to its holder; the new entry
    // takes its position and 33035 follows directly after it.
    return holder->InsertMenu(static_cast<UINT>(at), MF_BYPOSITION | MF_STRING, 33049,
                              "E&ngelsk årsredovisning till textfil...");
}

BOOL SetReportItemText(CMenu* menu, const char* text)
{
    CMenu* holder = nullptr;
    int at = FindMenuItem(menu, 33155, &holder);
    return at >= 0 ? holder->SetMenuText(static_cast<UINT>(at), MF_BYPOSITION, text) : FALSE;
}

// ---- CPMenu -------------------------------------------------------------------------------------

CPMenu::CPMenu()
{
    CreatePopupMenu();
}

CPMenu::CPMenu(UINT resourceId)
{
    CreatePopupMenu();
    // An unknown resource id leaves an empty popup that can still be filled.
    if (const MenuTemplate* t = FindMenuTemplate(resourceId))
        FillMenuFromTemplate(*this, *t);
}

// No popup is created here, so the object has no menu handle of its own. Use the methods below,
// which check for the delegate; calls inherited from CMenu would act on this object instead. The
// delegate is not owned and must outlive it.
CPMenu::CPMenu(CMenu* delegateMenu) : delegate(delegateMenu) {}

int CPMenu::GetItemCount() const
{
    return delegate ? delegate->GetMenuItemCount() : GetMenuItemCount();
}

BOOL CPMenu::Append(UINT flags, UINT_PTR id, const char* text)
{
    return delegate ? delegate->AppendMenu(flags, id, text) : AppendMenu(flags, id, text);
}

BOOL CPMenu::AppendResource(UINT resourceId)
{
    return AppendMenuResource(delegate ? delegate : this, resourceId);
}

BOOL CPMenu::Track(UINT flags, int x, int y, CWnd* window)
{
    return delegate ? delegate->TrackPopupMenu(flags, x, y, window) : TrackPopupMenu(flags, x, y, window);
}

// ---- CFrameHook ---------------------------------------------------------------------------------

void CFrameHook::SetHotWindow(CWnd* window)
{
    // Keeps the window handle rather than the CWnd pointer, so the record does not depend on the
    // lifetime of the CWnd object.
    DialogLibrary().hotWindow = window ? window->m_hWnd : nullptr;
}

CWnd* CFrameHook::GetHotWindow() const
{
    return CWnd::FromHandle(DialogLibrary().hotWindow);
}

// The object holds no state; the hot window lives in the dialog library context, so every
// CFrameHook sees the same record.
CFrameHook& GetFrameHook()
{
    static CFrameHook hook;
    return hook;
}

void GetPrinterNames(CString* driver, CString* device, CString* port)
{
    ReadDevNames(GetEffectivePrinterNames(), driver, device, port);
}
