#include "platform/gui/Menu.h"

#include "platform/gui/Resources.h"
#include "platform/gui/WndImpl.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <map>
#include <memory>

namespace {

std::function<UINT(CMenu&, CWnd*)>& PopupHook()
{
    static std::function<UINT(CMenu&, CWnd*)> hook;
    return hook;
}

// Objects made by FromHandle live as long as their menu.
std::map<wxMenu*, std::unique_ptr<CMenu>>& TemporaryMenus()
{
    static std::map<wxMenu*, std::unique_ptr<CMenu>> m;
    return m;
}

// wx takes menu ids below 0x7FFF and its own negative range; the program's command ids go up
// to 0xEFFF, so the upper ones are folded into that range. wx gives the items and windows made
// without an id numbers of that range itself, counting down from its top; the commands take its
// bottom, which a program's windows never reach, so that no sub-menu's item or window takes a
// command's number.
constexpr UINT kFoldFrom = 0x7FFF;
constexpr int kFoldBottom = wxID_AUTO_LOWEST;
constexpr int kFoldTop = kFoldBottom + static_cast<int>(0xEFFF - kFoldFrom);
static_assert(kFoldTop <= wxID_AUTO_HIGHEST - 100000, "the commands need the bottom of wx's own range");

int ToWxMenuId(UINT command)
{
    if (command < kFoldFrom)
        return static_cast<int>(command);
    long long folded = kFoldTop - static_cast<long long>(command - kFoldFrom);
    return folded >= kFoldBottom ? static_cast<int>(folded) : wxID_NONE;
}

UINT FromWxMenuId(int id)
{
    if (id >= 0)
        return static_cast<UINT>(id);
    if (id <= kFoldTop && id >= kFoldBottom)
        return static_cast<UINT>(kFoldTop - id) + kFoldFrom;
    return 0;
}

wxMenuItem* ItemAt(wxMenu* menu, UINT item, UINT flags, size_t* position = nullptr)
{
    if (!menu)
        return nullptr;
    if (flags & MF_BYPOSITION)
    {
        if (item >= menu->GetMenuItemCount())
            return nullptr;
        if (position)
            *position = item;
        return menu->FindItemByPosition(item);
    }
    size_t i = 0;
    for (wxMenuItem* it : menu->GetMenuItems())
    {
        if (!it->IsSeparator() && !it->IsSubMenu() && FromWxMenuId(it->GetId()) == item)
        {
            if (position)
                *position = i;
            return it;
        }
        ++i;
    }
    return nullptr;
}

// A shortcut text after a tab is shown as it is written ("Ctrl+Skift+P", "Ctrl+Ä"): wx would
// read it as a key of its own (and GTK would then act on it), so the tab becomes a wide gap
// that wx leaves alone; the keys themselves act through the frame's accelerator table.
const wxString& ShortcutGap()
{
    static const wxString gap = wxString::FromUTF8("\xE2\x80\x83\xE2\x80\x83\xE2\x80\x83");
    return gap;
}

wxString MenuTextToWx(const char* text)
{
    CString t = text ? text : "";
    int tab = t.Find('\t');
    if (tab < 0)
        return ToWx(t);
    return ToWx(t.Left(tab)) + ShortcutGap() + ToWx(t.Mid(tab + 1));
}

CString MenuTextFromWx(const wxString& text)
{
    int gap = text.Find(ShortcutGap());
    if (gap == wxNOT_FOUND)
        return FromWx(text);
    return FromWx(text.Left(static_cast<size_t>(gap))) + "\t" + FromWx(text.Mid(static_cast<size_t>(gap) + ShortcutGap().length()));
}

// The help string that marks an owner-drawn entry (GTK draws every entry itself).
const char kOwnerDrawMark[] = "\x01";

wxMenuItem* MakeItem(wxMenu* parent, UINT flags, UINT_PTR idOrSubmenu, const char* text)
{
    if (flags & MF_SEPARATOR)
        return new wxMenuItem(parent, wxID_SEPARATOR);
    if (flags & MF_OWNERDRAW)
        return new wxMenuItem(parent, ToWxMenuId(static_cast<UINT>(idOrSubmenu)), MenuTextToWx(text), wxString(kOwnerDrawMark),
                              wxITEM_NORMAL, (flags & MF_POPUP) ? reinterpret_cast<wxMenu*>(idOrSubmenu) : nullptr);
    if (flags & MF_POPUP)
        return new wxMenuItem(parent, wxID_ANY, MenuTextToWx(text), wxString(), wxITEM_NORMAL,
                              reinterpret_cast<wxMenu*>(idOrSubmenu));
    return new wxMenuItem(parent, ToWxMenuId(static_cast<UINT>(idOrSubmenu)), MenuTextToWx(text), wxString(),
                          (flags & MF_CHECKED) ? wxITEM_CHECK : wxITEM_NORMAL);
}

void ApplyState(wxMenuItem* item, UINT flags)
{
    if (flags & (MF_GRAYED | MF_DISABLED))
        item->Enable(false);
    if ((flags & MF_CHECKED) && item->IsCheckable())
        item->Check(true);
}

} // namespace

int CommandToWxMenuId(UINT command)
{
    return ToWxMenuId(command);
}

UINT CommandFromWxMenuId(int id)
{
    return FromWxMenuId(id);
}

void SetPopupMenuHook(std::function<UINT(CMenu&, CWnd*)> hook)
{
    PopupHook() = std::move(hook);
}

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    if (!m_temporary)
        DestroyMenu();
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_menu)
        return FALSE;
    m_menu = new wxMenu;
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_menu)
        return FALSE;
    // A submenu belongs to its parent menu, which deletes it.
    if (!m_menu->GetParent() && !m_menu->GetMenuBar())
    {
        TemporaryMenus().erase(m_menu);
        delete m_menu;
    }
    m_menu = nullptr;
    return TRUE;
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_menu || !menu)
        return FALSE;
    m_menu = reinterpret_cast<wxMenu*>(menu);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = GetSafeHmenu();
    m_menu = nullptr;
    return h;
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    auto* w = reinterpret_cast<wxMenu*>(menu);
    auto& m = TemporaryMenus();
    auto it = m.find(w);
    if (it == m.end())
    {
        auto object = std::make_unique<CMenu>();
        object->m_menu = w;
        object->m_temporary = true;
        it = m.emplace(w, std::move(object)).first;
    }
    return it->second.get();
}

namespace {

bool UsableItem(UINT flags, UINT_PTR idOrSubmenu)
{
    if (flags & MF_SEPARATOR)
        return true;
    if (flags & MF_POPUP)
        return idOrSubmenu != 0;
    return idOrSubmenu <= 0xFFFF && ToWxMenuId(static_cast<UINT>(idOrSubmenu)) != wxID_NONE;
}

} // namespace

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubmenu, const char* text)
{
    if (!m_menu || !UsableItem(flags, idOrSubmenu))
        return FALSE;
    wxMenuItem* item = m_menu->Append(MakeItem(m_menu, flags, idOrSubmenu, text));
    ApplyState(item, flags);
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu, const char* text)
{
    if (!m_menu || !UsableItem(flags, idOrSubmenu))
        return FALSE;
    size_t at = m_menu->GetMenuItemCount();
    if (flags & MF_BYPOSITION)
    {
        if (position < at)
            at = position;
    }
    else if (!ItemAt(m_menu, position, MF_BYCOMMAND, &at))
        return FALSE;
    wxMenuItem* item = m_menu->Insert(at, MakeItem(m_menu, flags & ~MF_BYPOSITION, idOrSubmenu, text));
    ApplyState(item, flags);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    wxMenuItem* item = ItemAt(m_menu, position, flags);
    if (!item)
        return FALSE;
    m_menu->Destroy(item);
    return TRUE;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    wxMenuItem* it = ItemAt(m_menu, item, flags);
    if (!it)
        return kMenuItemNotFound;
    UINT s = 0;
    if (!it->IsEnabled())
        s |= MF_GRAYED;
    if (it->IsCheckable() && it->IsChecked())
        s |= MF_CHECKED;
    if (it->IsSeparator())
        s |= MF_SEPARATOR;
    if (it->IsSubMenu())
        s |= MF_POPUP;
    if (it->GetHelp() == kOwnerDrawMark)
        s |= MF_OWNERDRAW;
    return s;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    wxMenuItem* it = ItemAt(m_menu, item, enable);
    if (!it)
        return kMenuItemNotFound;
    UINT old = it->IsEnabled() ? MF_ENABLED : MF_GRAYED;
    it->Enable(!(enable & (MF_GRAYED | MF_DISABLED)));
    return old;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    wxMenuItem* it = ItemAt(m_menu, item, check);
    if (!it)
        return kMenuItemNotFound;
    UINT old = it->IsCheckable() && it->IsChecked() ? MF_CHECKED : MF_UNCHECKED;
    // GTK cannot turn a plain entry into a check entry once made; entries that are to carry
    // a check mark are made with MF_CHECKED.
    if (it->IsCheckable())
        it->Check((check & MF_CHECKED) != 0);
    return old;
}

int CMenu::GetMenuItemCount() const
{
    return m_menu ? static_cast<int>(m_menu->GetMenuItemCount()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (!m_menu || position < 0 || static_cast<size_t>(position) >= m_menu->GetMenuItemCount())
        return static_cast<UINT>(-1);
    wxMenuItem* it = m_menu->FindItemByPosition(static_cast<size_t>(position));
    if (it->IsSeparator())
        return 0;
    if (it->IsSubMenu())
        return static_cast<UINT>(-1);
    return FromWxMenuId(it->GetId());
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    wxMenuItem* it = ItemAt(m_menu, item, flags);
    text = it ? MenuTextFromWx(it->GetItemLabel()) : CString();
    return text.GetLength();
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (!m_menu || position < 0 || static_cast<size_t>(position) >= m_menu->GetMenuItemCount())
        return nullptr;
    wxMenuItem* it = m_menu->FindItemByPosition(static_cast<size_t>(position));
    return it->IsSubMenu() ? FromHandle(reinterpret_cast<HMENU>(it->GetSubMenu())) : nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT*)
{
    if (!m_menu || !wnd || !wnd->GetWx())
        return FALSE;
    UINT chosen = 0;
    if (PopupHook())
        chosen = PopupHook()(*this, wnd);
    else
    {
        // The menu shows over a visible window: the receiver, else the active window.
        wxWindow* w = wnd->GetWx();
        if (!w->IsShown())
            if (WndData* active = FindWndData(GetActiveWindow()))
                w = active->wx;
        if (!w->IsShown())
            return FALSE;
        int id = w->GetPopupMenuSelectionFromUser(*m_menu, w->ScreenToClient(wxPoint(x, y)));
        chosen = id == wxID_NONE ? 0 : FromWxMenuId(id);
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY))
        wnd->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

BOOL CMenu::SetMenuText(UINT item, UINT flags, const char* text)
{
    wxMenuItem* it = ItemAt(m_menu, item, flags);
    if (!it || it->IsSeparator())
        return FALSE;
    it->SetItemLabel(MenuTextToWx(text));
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    const MenuTemplate* t = FindMenuTemplate(resourceId);
    if (!t || m_menu)
        return FALSE;
    CreatePopupMenu();
    return FillMenuFromTemplate(*this, *t);
}
