#pragma once

// The account-analysis window, a service of the action lists' library above the main window:
// the main window's hosts ask it whether the window is open, which account it shows, to show
// another and to refill itself. Without one no window exists.

class CAccountAnalysisService
{
public:
    virtual ~CAccountAnalysisService() = default;
    virtual bool IsWindowOpen() = 0;
    // 0 when the window shows no account.
    virtual int GetShownAccount() = 0;
    // Shows the account in the open window; answers the one shown before.
    virtual int TrackAccount(int account) = 0;
    // The window refills itself when it shows the account.
    virtual void RefreshAccount(int account) = 0;
    // The window goes, when it is open: it shows the data of a closing that is going.
    virtual void CloseWindow() {}
};
