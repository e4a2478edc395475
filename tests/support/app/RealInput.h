#pragma once

// Real input for window tests: a window manager on the test's display and key presses and mouse
// clicks that go through the display server (XTest), so that they reach the windows as a
// user's do: focused by the manager, through the toolkit's own key and pointer handling.
// Nothing here posts a message or calls a handler.

#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Wnd.h"

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <csignal>
#include <dlfcn.h>
#include <cstdlib>
#include <functional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// A window manager (openbox) on the test's display for the life of the object. Started is false
// when none is installed or when the display already has one (the new one then ends at once):
// either way the windows are managed as far as the display allows.
class CTestWindowManager
{
public:
    CTestWindowManager()
    {
        const std::string program = FindProgram("openbox");
        if (program.empty())
            return;
        const std::string ready = TempReadyFile();
        const std::string startup = "touch '" + ready + "'";
        const char* argv[] = {program.c_str(), "--sm-disable", "--startup", startup.c_str(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_pid = 0;
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        struct stat info {};
        while (std::chrono::steady_clock::now() < until) {
            if (::stat(ready.c_str(), &info) == 0) {
                m_started = true;
                break;
            }
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::unlink(ready.c_str());
    }
    ~CTestWindowManager()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            // The display's keyboard focus as it was before a manager held it: it follows the
            // pointer, so that the tests after this one find their windows focused as before.
            ResetDisplayFocus();
        }
    }
    CTestWindowManager(const CTestWindowManager&) = delete;
    CTestWindowManager& operator=(const CTestWindowManager&) = delete;
    bool Started() const { return m_started; }

private:
    // XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime) through the
    // toolkit's own connection, looked up in the libraries the toolkit loaded.
    static void ResetDisplayFocus()
    {
        using DefaultDisplay = void* (*)();
        using XDisplayOf = void* (*)(void*);
        using SetInputFocus = int (*)(void*, unsigned long, int, unsigned long);
        using Flush = int (*)(void*);
        auto defaultDisplay = reinterpret_cast<DefaultDisplay>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
        auto xdisplayOf = reinterpret_cast<XDisplayOf>(dlsym(RTLD_DEFAULT, "gdk_x11_display_get_xdisplay"));
        auto setInputFocus = reinterpret_cast<SetInputFocus>(dlsym(RTLD_DEFAULT, "XSetInputFocus"));
        auto flush = reinterpret_cast<Flush>(dlsym(RTLD_DEFAULT, "XFlush"));
        void* gdkDisplay = defaultDisplay ? defaultDisplay() : nullptr;
        void* display = gdkDisplay && xdisplayOf ? xdisplayOf(gdkDisplay) : nullptr;
        if (!display || !setInputFocus)
            return;
        constexpr unsigned long kPointerRoot = 1;
        constexpr int kRevertToPointerRoot = 1;
        setInputFocus(display, kPointerRoot, kRevertToPointerRoot, 0);
        if (flush)
            flush(display);
        PumpGuiEvents();
    }
    static std::string FindProgram(const std::string& name)
    {
        const char* path = std::getenv("PATH");
        std::stringstream dirs(path ? path : "");
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
                return dir + "/" + name;
        return "";
    }
    static std::string TempReadyFile()
    {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/wm-ready-" + std::to_string(::getpid());
    }
    pid_t m_pid = 0;
    bool m_started = false;
};

// Waits, pumping the toolkit, until the condition holds; false after the time.
inline bool WaitRealInput(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        PumpGuiEvents();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        wxMilliSleep(10);
    }
}

// Waits until the window's place and size on the screen read the same over several turns of
// the toolkit in a row: what the window manager does to a new window (its frame, its place, the
// toolkit's answer to the frame's size) has then arrived. False when it still moves at the end.
inline bool WaitRealPlacement(CWnd& window, int timeoutMs = 5000)
{
    RECT last{}, lastClient{};
    int unchanged = -1;
    return WaitRealInput(
        [&] {
            RECT r{}, client{};
            window.GetWindowRect(&r);
            window.GetClientRect(&client);
            const bool same = r.left == last.left && r.top == last.top && r.right == last.right &&
                              r.bottom == last.bottom && client.right == lastClient.right &&
                              client.bottom == lastClient.bottom;
            unchanged = same ? unchanged + 1 : 0;
            last = r;
            lastClient = client;
            return unchanged >= 5;
        },
        timeoutMs);
}

// The id of the dialog control that holds the keyboard focus (the control a focused inner
// widget belongs to); 0 when the focus is elsewhere.
inline int FocusedControlId(CWnd& dialog)
{
    for (CWnd* w = CWnd::GetFocus(); w; w = w->GetParent()) {
        if (w->GetParent() && w->GetParent()->m_hWnd == dialog.m_hWnd)
            return w->GetDlgCtrlID();
        if (w->m_hWnd == dialog.m_hWnd)
            return 0;
    }
    return 0;
}

// One key through the display: a key code of wx (WXK_TAB, 'A' ...) with its modifiers.
inline void PressRealKey(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator sim;
    sim.KeyDown(key, modifiers);
    sim.KeyUp(key, modifiers);
    PumpGuiEvents();
}

// Text typed through the display, key by key (ASCII).
inline void TypeReal(const char* text)
{
    wxUIActionSimulator sim;
    sim.Text(text);
    PumpGuiEvents();
}

// A left click through the display at a screen point.
inline void ClickRealMouse(int x, int y)
{
    wxUIActionSimulator sim;
    sim.MouseMove(x, y);
    PumpGuiEvents();
    wxMilliSleep(30);
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    PumpGuiEvents();
}

// Waits until the top-level window holds the keyboard focus, as the window manager gives it.
inline bool WaitForRealFocusIn(CWnd& window, int timeoutMs = 5000)
{
    return WaitRealInput(
        [&] {
            for (CWnd* w = CWnd::GetFocus(); w; w = w->GetParent())
                if (w->m_hWnd == window.m_hWnd)
                    return true;
            return false;
        },
        timeoutMs);
}
