#pragma once

// CPApp: the application class of the dialog framework, as far as the dialogs use it: the
// wait-cursor count (CWinApp) and the help entry. Help goes through a hook that the help
// subsystem fills; until then every call is only recorded.

#include "platform/gui/SystemInfo.h"

#include <functional>
#include <utility>
#include <vector>

inline constexpr UINT HELP_CONTEXT = 1;
inline constexpr UINT HELP_HELPONHELP_ASKED = 9;  // the first call of a help request

class CPApp : public CWinApp
{
public:
    void WinHelp(DWORD data, UINT command) override;
};

// The wait-cursor nesting count of the application object, when it is a CPApp (0 and
// nothing done otherwise). Setting it does not change the cursor until the next DoWaitCursor.
void ResetWaitCursorCount();
int GetWaitCursorCount();
void SetWaitCursorCount(int count);

// The help subsystem's entry; null leaves the calls recorded only.
void SetHelpHook(std::function<void(DWORD data, UINT command)> hook);
// The application's WinHelp (or the hook, without an application object).
void CallAppWinHelp(DWORD data, UINT command);
// The calls made since the last reset of the dialog library.
const std::vector<std::pair<DWORD, UINT>>& GetRecordedHelpCalls();
