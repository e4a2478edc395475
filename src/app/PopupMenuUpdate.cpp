#include "app/PopupMenuUpdate.h"

#include "app/AppMainFrame.h"
#include "app/DialogView.h"
#include "platform/gui/Menu.h"

#include <wx/menu.h>

namespace {

// What the update rule of one command says.
class CMenuStateCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override
    {
        checked = check != 0;
        checkSet = true;
    }
    void SetText(const char*) override {}
    bool enabled = true;
    bool checked = false;
    bool checkSet = false;
};

// Whether the target handles the command at all (its route has a handler for it).
bool Handles(CWnd* target, UINT id)
{
    AFX_CMDHANDLERINFO info{};
    return target && target->OnCmdMsg(id, 0, nullptr, &info);
}

// The state of one command: the frame's route first, then the active dialog view's page;
// without a rule a command below the system range is enabled only where it is handled.
void CommandState(CAppMainFrame* frame, UINT id, CMenuStateCmdUI& ui)
{
    ui.m_nID = id;
    if (ui.DoUpdate(frame, FALSE) && ui.m_bEnableChanged)
        return;
    CDialogView* view = GetActiveDialogView();
    CWnd* page = view && view->m_pPage && view->m_pPage->m_hWnd ? view->m_pPage : nullptr;
    if (page && ui.DoUpdate(page, FALSE) && ui.m_bEnableChanged)
        return;
    if (id < 0xF000)
        ui.enabled = Handles(frame, id) || Handles(page, id);
}

// Whether a sub-menu offers anything: one of its commands, at any depth, is enabled. A
// sub-menu whose first command waits for a product that is not there (the accounting link
// heads both "Import" and "Export") must still open on the commands that work.
bool OffersAnyCommand(CAppMainFrame* frame, wxMenu* menu, int depth = 0)
{
    if (!menu || depth > 8)
        return false;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            if (OffersAnyCommand(frame, item->GetSubMenu(), depth + 1))
                return true;
            continue;
        }
        const UINT id = CommandFromWxMenuId(item->GetId());
        if (id == 0 || (id >= kRightButtonMenuFirst && id <= kRightButtonMenuLast))
            continue;
        CMenuStateCmdUI ui;
        CommandState(frame, id, ui);
        if (ui.enabled)
            return true;
    }
    return false;
}

} // namespace

void UpdatePopupMenu(CAppMainFrame* frame, wxMenu* menu)
{
    if (!frame || !menu)
        return;
    size_t position = 0;
    while (position < menu->GetMenuItemCount())
    {
        wxMenuItem* item = menu->FindItemByPosition(position);
        const size_t count = menu->GetMenuItemCount();
        wxMenuItem* following = position + 1 < count ? menu->FindItemByPosition(position + 1) : nullptr;
        ++position;
        if (!item || item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            item->Enable(OffersAnyCommand(frame, item->GetSubMenu()));
            continue;
        }
        const UINT id = CommandFromWxMenuId(item->GetId());
        if (id == 0 || (id >= kRightButtonMenuFirst && id <= kRightButtonMenuLast))
            continue;
        CMenuStateCmdUI ui;
        CommandState(frame, id, ui);
        item->Enable(ui.enabled);
        if (item->IsCheckable() && ui.checkSet)
            item->Check(ui.checked);
        // A rule that added or removed items: go on at the item that followed.
        if (menu->GetMenuItemCount() != count)
        {
            position = menu->GetMenuItemCount();
            for (size_t i = 0; following && i < menu->GetMenuItemCount(); ++i)
                if (menu->FindItemByPosition(i) == following)
                    position = i;
        }
    }
}
