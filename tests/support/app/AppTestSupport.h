#pragma once

// Shared by the tests of the application framework and the libraries built on it: an MDI main
// frame that registers itself as the program's main window while it lives, and a framework
// host that records what the framework asks of it.

#include "app/FrameworkHost.h"
#include "platform/gui/Frame.h"

#include <string>
#include <vector>

class CTestMDIFrame
{
public:
    // Starts the GUI when needed; Frame() is null when there is no display. The frame made is
    // the given one (owned from here on, deleted with its window) or a plain MDI frame.
    CTestMDIFrame(int width = 900, int height = 640, CMDIFrameWnd* frame = nullptr);
    ~CTestMDIFrame();
    CTestMDIFrame(const CTestMDIFrame&) = delete;
    CTestMDIFrame& operator=(const CTestMDIFrame&) = delete;
    CMDIFrameWnd* Frame() const { return m_frame; }

private:
    CMDIFrameWnd* m_frame = nullptr;  // deleted with its window
    CWnd* m_previousMain = nullptr;
};

class CRecordingHost : public CFrameworkHost
{
public:
    CRecordingHost();
    ~CRecordingHost() override;
    CRecordingHost(const CRecordingHost&) = delete;
    CRecordingHost& operator=(const CRecordingHost&) = delete;

    // Every call that reaches the host, as "ResetNavigatorSelection", "ShowPanel 0 1 3" ...
    std::vector<std::string> calls;
    int Count(const std::string& call) const;

    int mainWindowWidth = 0;
    int infolineViewNumber = -1;
    BOOL appActivationChanging = FALSE;

    void ResetNavigatorSelection() override;
    int GetMainWindowWidth() override { return mainWindowWidth; }
    BOOL IsAppActivationChanging() override { return appActivationChanging; }
    BOOL ShowPanel(int navigatorNumber, BOOL show, int viewIndex) override;
    BOOL SelectPageInPanel(int navigatorNumber, const char* pagePath, BOOL open) override;
    void CancelNavigatorShowDelay() override;
    void ClearNavigationLock() override;
    void PostNavigatorVisibilityCheck() override;
    int GetInfolineViewNumber() override { return infolineViewNumber; }
    void Help(DWORD data, UINT command) override;

private:
    CFrameworkHost* m_previous = nullptr;
};

// A dialog test's clean start: the framework's runtime and the dialog library reset, the
// dialog colours that start-up gives, and the templates of a text (UTF-8) registered for the
// scope's lifetime.
class CDialogTestScope
{
public:
    explicit CDialogTestScope(const char8_t* templates);
    ~CDialogTestScope();
    CDialogTestScope(const CDialogTestScope&) = delete;
    CDialogTestScope& operator=(const CDialogTestScope&) = delete;
    bool ok = false;
    CString error;

private:
    std::vector<unsigned> m_ids;
};
