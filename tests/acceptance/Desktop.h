#pragma once

// The desktop of an acceptance test: an X server and a window manager of the test's own, the
// built program started on them as a user starts it, and the user's mouse and keyboard through
// xdotool. The program runs with a probe (ARDENO_TEST_PROBE) that only reads its state back:
// the screen rectangles of its controls, its windows, dumps and screenshots. Nothing a user
// does goes through the probe.

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace acceptance {

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false, checked = false;
    bool Empty() const { return width <= 0 || height <= 0; }
    int CenterX() const { return x + width / 2; }
    int CenterY() const { return y + height / 2; }
};

// One shown top-level window of the program, as the probe lists it.
struct Window
{
    Rect rect;
    bool modal = false;
    bool input = false;  // the window the user's input goes to
    std::string title;   // UTF-8
};

std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// The path of a program on PATH; empty when there is none.
std::string FindProgram(const std::string& name);

// A child process with its output streams in a file.
class CChild
{
public:
    CChild() = default;
    CChild(const CChild&) = delete;
    CChild& operator=(const CChild&) = delete;
    ~CChild();
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
               const std::string& logPath);
    bool Running();
    // The exit status once the child has ended within the time; -1 when it is still running
    // (-2: ended by a signal).
    int Wait(std::chrono::milliseconds limit);
    void Kill();
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
    int m_status = -1;
    bool m_ended = false;
};

class CDesktop
{
public:
    CDesktop() = default;
    CDesktop(const CDesktop&) = delete;
    CDesktop& operator=(const CDesktop&) = delete;
    ~CDesktop();
    // Starts the X server (1280x1024) and the window manager; the work folder holds the logs.
    bool Start(const std::string& workFolder, std::string& error);
    const std::string& Display() const { return m_display; }

    // The user's hands, through the display.
    void Key(const std::string& keys);        // "alt+a", "Tab", "Return", "ctrl+shift+p" ...
    void Type(const std::string& utf8Text);   // typed as on the keyboard
    void Click(int x, int y, int button = 1);  // a click of the mouse at a screen point
    void DoubleClick(int x, int y);
    void ClickRect(const Rect& r) { Click(r.CenterX(), r.CenterY()); }
    // Waits, bounded, until a window of the name (a regular expression) shows on the screen: a
    // dialog of the desktop's own (a file chooser) that the program's probe does not know.
    bool WaitForWindowName(const std::string& name, std::chrono::seconds limit);

private:
    void Xdo(const std::vector<std::string>& args);
    pid_t m_serverPid = 0;
    CChild m_manager;
    std::string m_display;
    std::string m_work;
};

class CProgram
{
public:
    CProgram(CDesktop& desktop, std::string home) : m_desktop(desktop), m_home(std::move(home)) {}
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& logPath);
    bool Running() { return m_child.Running(); }
    int Wait(std::chrono::milliseconds limit) { return m_child.Wait(limit); }
    void Kill() { m_child.Kill(); }
    const std::string& LogPath() const { return m_log; }

    // A step of the probe that writes to a file; the file's text, or nullopt-like false when the
    // program did not answer within the time.
    bool Ask(const std::string& step, std::string& answer, std::chrono::milliseconds limit = std::chrono::seconds(20));
    std::vector<Window> Windows();
    // The screen rectangle of the shown control of the id (0: the window input goes to).
    Rect ControlRect(int id);
    // The text of a control anywhere in the window input goes to (a page of the main frame too).
    std::string ControlText(int id);
    std::string Dump();
    // A picture of the whole screen, or of the window input goes to.
    bool Screenshot(const std::string& pngPath, bool inputWindow = false);

    // Waits, bounded, until the window input goes to has the title (UTF-8).
    bool WaitForInputWindow(const std::string& title, std::chrono::milliseconds limit = std::chrono::seconds(60));
    // Waits, bounded, until the condition holds, asking again every 200 ms.
    static bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
    // Waits until the control of the id shows in the window input goes to; its rectangle.
    Rect WaitForControl(int id, std::chrono::milliseconds limit = std::chrono::seconds(30));

    // The message boxes the program showed so far, in order (from its error stream).
    std::vector<std::string> MessageBoxes() const;
    // Lines of the program's output that tell of a fault: a toolkit critical or warning, a
    // sanitizer's report, a pixman bug line.
    std::vector<std::string> FaultLines() const;

private:
    CDesktop& m_desktop;
    std::string m_home;
    std::string m_probe;
    std::string m_log;
    int m_asked = 0;
    CChild m_child;
};

} // namespace acceptance
