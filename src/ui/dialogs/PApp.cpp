/*
 * Routes help requests and the wait-cursor count to the application object, with Deliver as the
 * common end of the help path: it records the call, then runs the hook if one is set.
 */
#include "ui/dialogs/PApp.h"

#include "ui/dialogs/DialogContext.h"

namespace {

void Deliver(DWORD data, UINT command)
{
    CDialogLibraryContext& c = DialogLibrary();
    // Recorded before the hook runs, so the hook already finds its own call in the list.
    c.helpCalls.emplace_back(data, command);
    if (c.helpHook)
        c.helpHook(data, command);
}

} // namespace

void CPApp::WinHelp(DWORD data, UINT command)
{
    Deliver(data, command);
}

namespace {

CPApp* CurrentPApp()
{
    return dynamic_cast<CPApp*>(AfxGetApp());
}

} // namespace

void ResetWaitCursorCount()
{
    SetWaitCursorCount(0);
}

int GetWaitCursorCount()
{
    CPApp* app = CurrentPApp();
    return app ? app->m_nWaitCursorCount : 0;
}

void SetWaitCursorCount(int count)
{
    if (CPApp* app = CurrentPApp())
        app->m_nWaitCursorCount = count;
}

void SetHelpHook(std::function<void(DWORD data, UINT command)> hook)
{
    DialogLibrary().helpHook = std::move(hook);
}

void CallAppWinHelp(DWORD data, UINT command)
{
    // WinHelp is virtual, so an application class can answer differently.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(data, command);
    else
        Deliver(data, command);
}

const std::vector<std::pair<DWORD, UINT>>& GetRecordedHelpCalls()
{
    return DialogLibrary().helpCalls;
}
