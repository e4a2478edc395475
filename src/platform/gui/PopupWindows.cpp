#include "platform/gui/WndImpl.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

// A drop-down of a field is a popup the window manager never focuses: the field's edit keeps
// the keyboard while the user types, steps through the list or drops it down again. The state a
// drop-down reads from WM_ACTIVATE is made of the user's presses instead: the first press inside
// the popup makes it active, a press elsewhere in the program or the program losing the focus
// makes it inactive.

namespace {

std::vector<HWND>& Popups()
{
    static std::vector<HWND> popups;
    return popups;
}

// The popups alive, oldest first; the dead ones are forgotten on the way.
std::vector<HWND> LivePopups()
{
    auto& popups = Popups();
    popups.erase(std::remove_if(popups.begin(), popups.end(), [](HWND h) { return !IsWindow(h); }), popups.end());
    return popups;
}

void SetPopupActive(HWND popup, bool active)
{
    WndData* d = FindWndData(popup);
    if (!d || d->destroying || d->popupActive == active)
        return;
    d->popupActive = active;
    ::SendMessage(popup, WM_ACTIVATE, active ? WA_CLICKACTIVE : WA_INACTIVE, 0);
}

void DeactivateAllPopups()
{
    for (HWND popup : LivePopups())
        SetPopupActive(popup, false);
}

// The handle of the top-level window a window lies in.
HWND TopLevelOf(HWND window)
{
    WndData* d = FindWndData(window);
    if (!d)
        return nullptr;
    wxWindow* top = d->wx->IsTopLevel() ? d->wx : wxGetTopLevelParent(d->wx);
    WndData* td = top ? FindWndDataWx(top) : nullptr;
    return td ? td->hwnd : nullptr;
}

} // namespace

bool IsPopupTemplateStyle(DWORD style)
{
    return (style & WS_CHILD) == 0 && (style & WS_POPUP) != 0 && (style & WS_CAPTION) == WS_BORDER;
}

void NotePopupWindowCreated(WndData& data)
{
    data.noFocusPopup = true;
    data.popupActive = false;
    Popups().push_back(data.hwnd);
    static bool bound = false;
    if (!bound && wxTheApp)
    {
        bound = true;
        wxTheApp->Bind(wxEVT_ACTIVATE_APP, [](wxActivateEvent& e) {
            e.Skip();
            if (!e.GetActive())
                DeactivateAllPopups();
        });
    }
}

void NotePressForPopups(HWND window)
{
    std::vector<HWND> popups = LivePopups();
    if (popups.empty())
        return;
    HWND top = TopLevelOf(window);
    // Outside first, so that a popup inside which the press lands hears of it last.
    for (HWND popup : popups)
        if (popup != top)
            SetPopupActive(popup, false);
    for (HWND popup : popups)
        if (popup == top)
            SetPopupActive(popup, true);
}

bool IsInNoFocusPopup(HWND window)
{
    WndData* td = FindWndData(TopLevelOf(window));
    return td && td->noFocusPopup;
}
