/*
 * Builds and shows the program's one shared popup menu and delivers the chosen entry to the window
 * it belongs to. Prepare empties the menu, AddItem stores target and value in the slot matching
 * the entry's command id, and TrackMenu shows it with the hidden command window as owner. The
 * choice comes back through CRBMCommandWnd::OnCommand to RouteCommand, which looks the slot up, so
 * the slots must stay as they are until the next Prepare.
 */
#include "ui/dialogs/RButtonMenu.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

namespace {

// These two arrays run in step with each other and with the enabled array in AddEditCommands. Undo
// must stay last, since it is the entry that can be left out.
constexpr UINT kEditStrings[] = {816, 817, 818, 819, 820};
constexpr UINT kEditCommands[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_UNDO};

void FreeMenu(HMENU h)
{
    CMenu m;
    if (m.Attach(h))
        m.DestroyMenu();
}

} // namespace

// ---- Command window -----------------------------------------------------------------------------

BOOL CRBMCommandWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam tells a menu command from a control's notification. Ids 35280 to 35327 belong
    // to the menu.
    UINT id = LOWORD(wParam);
    if (lParam == 0 && id >= kRButtonFirstCommand && id < kRButtonFirstCommand + kRButtonMaxEntries)
        if (CRButtonMenu* m = PeekRButtonMenu())
            return m->RouteCommand(id) ? TRUE : FALSE;
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CRBMCommandWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Owner-drawn menu entries look like the main menu's: the main window draws them.
    if (message == WM_MEASUREITEM || message == WM_DRAWITEM)
    {
        // WM_MEASUREITEM carries another structure, but both begin with CtlType, the only field
        // read here.
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        CWnd* main = AfxGetMainWnd();
        if (item && item->CtlType == ODT_MENU && main)
            return main->SendMessage(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- The shared menu ----------------------------------------------------------------------------

CRButtonMenu::CRButtonMenu() = default;

CRButtonMenu::~CRButtonMenu()
{
    commandWnd.reset();
    menu.DestroyMenu();
    for (HMENU h : m_retired)
        FreeMenu(h);
}

void CRButtonMenu::Prepare(CWnd* window, int clientX, int clientY)
{
    if (!commandWnd)
    {
        commandWnd = std::make_unique<CRBMCommandWnd>();
        commandWnd->Attach(CreateHiddenMessageWindow());
    }
    defaultTarget = window;
    if (menu.GetSafeHmenu())
    {
        // A popup on the screen stays alive until its tracking is over.
        if (m_tracking)
            m_retired.push_back(menu.Detach());
        else
            menu.DestroyMenu();
    }
    if (!m_tracking)
    {
        for (HMENU h : m_retired)
            FreeMenu(h);
        m_retired.clear();
    }
    menu.CreatePopupMenu();
    shown = false;
    // TrackPopupMenu wants screen coordinates; without a window the point is taken as one already.
    POINT p{clientX, clientY};
    if (window)
        window->ClientToScreen(&p);
    x = p.x;
    y = p.y;
    count = 0;
}

void CRButtonMenu::AddItem(const char* text, int value, bool enabled, CWnd* target, UINT flags)
{
    // Before the first Prepare count is 35328, so this test also turns away entries for an
    // unprepared menu.
    if (count < 0 || count >= kRButtonMaxEntries || !menu.GetSafeHmenu())
        return;
    if (!enabled)
        flags |= MF_DISABLED | MF_GRAYED;
    // A failed append leaves count alone, so ids and slots keep matching. Separators take no slot
    // either.
    if (!AppendMenuText(&menu, kRButtonFirstCommand + static_cast<UINT>(count), text, flags))
        return;
    CWnd* t = target ? target : defaultTarget;
    // The handle is kept rather than the CWnd pointer, so RouteCommand can ask whether the window
    // still exists.
    targets[count] = t ? t->m_hWnd : nullptr;
    values[count] = value;
    ++count;
}

void CRButtonMenu::AddSeparator()
{
    if (HasItems())
        menu.AppendMenu(MF_SEPARATOR);
}

void CRButtonMenu::AddEditCommands(CWnd* target, bool editable, bool hasSelection, int undoState)
{
    if (!menu.GetSafeHmenu())
        return;
    AddSeparator();
    bool clipboardText = editable && IsClipboardFormatAvailable(CF_TEXT);
    // Copy needs only a selection, so it is offered in a read-only edit too. Undo is enabled for
    // state 1, greyed for other states and absent for -1.
    const bool enabled[] = {editable && hasSelection, hasSelection, clipboardText, editable && hasSelection,
                            editable && undoState == 1};
    int entries = undoState == -1 ? 4 : 5;
    for (int i = 0; i < entries; ++i)
        AddItem(LoadResString(kEditStrings[i]), static_cast<int>(kEditCommands[i]), enabled[i], target);
}

void CRButtonMenu::TrackMenu()
{
    if (!HasItems() || !commandWnd)
        return;
    shown = true;
    // TrackPopupMenu runs its own message loop, in which a handler may call Prepare; the flag
    // makes Prepare retire the popup on the screen instead of destroying it.
    m_tracking = true;
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, x, y, commandWnd.get());
    m_tracking = false;
}

bool CRButtonMenu::RouteCommand(UINT id)
{
    if (id < kRButtonFirstCommand)
        return false;
    // Id 35282 gives slot 2. A null or destroyed target fails IsWindow, and the command is
    // dropped.
    int i = static_cast<int>(id - kRButtonFirstCommand);
    if (i >= kRButtonMaxEntries || i >= count || !::IsWindow(targets[i]))
        return false;
    ::SendMessage(targets[i], WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(values[i])), 0);
    return true;
}

CRButtonMenu* GetRButtonMenu(CWnd* window, int x, int y)
{
    auto& slot = DialogLibrary().rbuttonMenu;
    if (!slot)
        slot = std::make_unique<CRButtonMenu>();
    slot->Prepare(window, x, y);
    return slot.get();
}

CRButtonMenu* PeekRButtonMenu()
{
    return DialogLibrary().rbuttonMenu.get();
}

void SendToAncestors(CWnd* window, WPARAM wParam, LPARAM lParam)
{
    for (CWnd* p = window ? window->GetParent() : nullptr; p; p = p->GetParent())
        if (p->SendMessage(CPM_BUILDMENU, wParam, lParam) != 0)
            return;
}

// "&Save && close" becomes "Save && close": the pair stays because the menu itself draws it as one
// ampersand.
CString StripMenuMnemonics(const char* text)
{
    CString out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p)
    {
        if (*p == '&' && p[1] == '&')
        {
            out += "&&";
            ++p;
        }
        else if (*p == '&' && p[1] != 0)
            continue;
        else
            out += *p;
    }
    return out;
}

BOOL AppendMenuText(CMenu* menu, UINT id, const char* text, UINT flags)
{
    if (!menu)
        return FALSE;
    if (id == static_cast<UINT>(-1))
        return menu->AppendMenu(MF_SEPARATOR);
    return menu->AppendMenu(MF_STRING | flags, id, StripMenuMnemonics(text));
}
