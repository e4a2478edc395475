#pragma once

// CPWebBrowser: a web view in the place of a dialog item, on the toolkit's web engine. Its
// events go to the dialog's hooks: a navigation about to start to OnBrowserBeforeNavigate (a set
// cancel flag stops it), a new window to OnBrowserNewWindow; the owner hears the end of a load,
// the engine's progress (of 100) and a failed navigation. The engine's own pages (its error
// pages, in its own language) are never shown: a failure is the owner's to answer. The engine's
// context menu appears only where the dialog allows it.

#include "platform/gui/Wnd.h"

#include <memory>

class CPDialog;
class wxWebView;

class CPWebBrowserOwner
{
public:
    virtual ~CPWebBrowserOwner() = default;
    virtual void OnBrowserDownloadComplete() = 0;
    virtual void OnBrowserProgressChange(long progress, long maximum) = 0;
    virtual void OnBrowserNavigateError(const CString& url) = 0;
};

inline constexpr const char* kWebBrowserClassName = "ArdenoWebBrowser";

class CPWebBrowser : public CWnd
{
public:
    CPWebBrowser();
    ~CPWebBrowser() override;

    // Takes the place (and id) of the dialog's item; false when the item or the engine is missing.
    bool CreateInPlaceOf(CPDialog* dialog, UINT itemId, CPWebBrowserOwner* owner);
    BOOL DestroyWindow() override;

    void Navigate(const CString& url);
    void Stop();
    void Refresh();
    bool Busy() const;
    CString GetLocationURL() const;
    // Forgets the cookies of every site the engine visited (the end of a browser session).
    void ClearCookies();
    wxWebView* GetView() const { return m_view; }

private:
    void Hook();

    wxWebView* m_view = nullptr;
    CPDialog* m_dialog = nullptr;
    CPWebBrowserOwner* m_owner = nullptr;
    unsigned long m_progressHandler = 0;
    // What the view's handlers reach this object through; emptied when it goes.
    std::shared_ptr<CPWebBrowser*> m_self;
};
