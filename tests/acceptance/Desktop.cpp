/*
 * Runs a program under test on a virtual X display of its own and lets a test act on it and
 * observe it. CDesktop brings up Xvfb and openbox and sends keys and clicks through xdotool; its
 * Start has to succeed before CProgram::Start, which passes the display on in the environment.
 * Questions to the program are lines appended to a probe file, and each answer comes back as a new
 * file whose appearance is polled for. Message boxes and faults are read from the program's log
 * instead. CChild holds the process handling that the window manager and the program share.
 */
#include "Desktop.h"

#include <cctype>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace acceptance {

// A file that cannot be opened gives an empty text, the same as an empty file; callers that must
// tell them apart ask FileExists first.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// execve and execl do not search PATH, so the full path is worked out here. Empty PATH entries are
// skipped, and an empty result means not found.
std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return dir + "/" + name;
    return "";
}

namespace {

// The null-terminated array exec expects. The pointers lead into the given strings, which must
// stay alive and unchanged until the exec.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs a program to its end, its output thrown away; its exit status.
int RunQuietly(std::vector<std::string> argv, const std::vector<std::string>& env)
{
    std::vector<std::string> environment = env;
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
    {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> a = Pointers(argv), e = Pointers(environment);
        execve(a[0], a.data(), e.data());
        // Reached when the exec failed. _exit leaves out the exit handlers and the buffered output
        // that the child copied from the test process.
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    // -2 stands for a program ended by a signal, -1 above for a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// The environment of the test with the variables given replacing theirs.
std::vector<std::string> Environment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // The comparison includes the '=', so an override "HOME=/x" replaces "HOME=/root" but
        // leaves "HOMEPAGE=y" alone.
        const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const std::string& o) {
            return o.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

} // namespace

// ---- CChild ----------------------------------------------------------------------------------

CChild::~CChild()
{
    Kill();
}

// True tells that the fork worked, not that the program runs: a failed chdir shows later as exit
// status 126 from Wait, a failed exec as 127.
bool CChild::Start(const std::vector<std::string>& argvIn, const std::vector<std::string>& envIn, const std::string& cwd,
                   const std::string& logPath)
{
    std::vector<std::string> argv = argvIn, env = envIn;
    m_pid = fork();
    if (m_pid < 0)
    {
        // With 0 here Wait answers -2 and Kill does nothing.
        m_pid = 0;
        return false;
    }
    if (m_pid == 0)
    {
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        if (log >= 0)
        {
            dup2(log, 1);
            dup2(log, 2);
        }
        // Its own process group, so that what it starts ends with it.
        setpgid(0, 0);
        // The log is already open, so a relative logPath counts from the test's folder, while a
        // relative program path counts from cwd.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        std::vector<char*> a = Pointers(argv), e = Pointers(env);
        execve(a[0], a.data(), e.data());
        _exit(127);
    }
    m_ended = false;
    return true;
}

// A zero limit polls once without sleeping. If the child has just ended, this call also collects
// its status, which Wait keeps for later callers.
bool CChild::Running()
{
    return Wait(std::chrono::milliseconds(0)) == -1;
}

// Gives the exit status, -1 when the limit passes with the child still running, or -2 when it died
// by a signal or there is no child to wait for.
int CChild::Wait(std::chrono::milliseconds limit)
{
    // A child can be collected with waitpid just once, so later calls answer from the stored
    // status.
    if (m_ended)
        return m_status;
    if (m_pid <= 0)
        return -2;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        int status = 0;
        const pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid)
        {
            m_ended = true;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            return m_status;
        }
        if (r < 0 && errno != EINTR)
        {
            m_ended = true;
            m_status = -2;
            return m_status;
        }
        // Tested after waitpid, so that even a zero limit looks at the child once. An interrupted
        // waitpid also comes here and is tried again.
        if (std::chrono::steady_clock::now() >= until)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void CChild::Kill()
{
    // Once the child has been collected, its number may be given to another process, so no signal
    // is sent then.
    if (m_pid <= 0 || m_ended)
        return;
    // The negative number addresses the process group the child made for itself in Start. It has
    // five seconds to end in order before SIGKILL follows.
    kill(-m_pid, SIGTERM);
    if (Wait(std::chrono::seconds(5)) == -1)
    {
        kill(-m_pid, SIGKILL);
        Wait(std::chrono::seconds(5));
    }
}

// ---- CDesktop --------------------------------------------------------------------------------

bool CDesktop::Start(const std::string& workFolder, std::string& error)
{
    m_work = workFolder;
    const std::string server = FindProgram("Xvfb");
    const std::string manager = FindProgram("openbox");
    // Checked up front because Xdo drops the exit status, so a missing xdotool would otherwise
    // show merely as input without effect.
    if (server.empty() || manager.empty() || FindProgram("xdotool").empty())
    {
        error = "Xvfb, openbox and xdotool are needed (scripts/install-deps installs them)";
        return false;
    }
    // The server names its display on a pipe once it listens.
    int fds[2];
    if (pipe(fds) != 0)
    {
        error = "no pipe";
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        const int log = open((workFolder + "/xvfb.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(log, 1);
        dup2(log, 2);
        // Outside the test's process group, a Ctrl-C at the terminal does not reach the server
        // directly.
        setpgid(0, 0);
        const std::string fd = std::to_string(fds[1]);
        // With -displayfd the server picks a free display number and writes it to the inherited
        // pipe end, so parallel runs do not collide. -noreset keeps it from resetting when its
        // last client disconnects.
        execl(server.c_str(), server.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the test held this end open too, the read below would never see the end of the pipe if
    // the server died without writing.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
    {
        error = "the X server did not start: " + ReadFile(workFolder + "/xvfb.log");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return false;
    }
    m_display = ":" + number;
    // From here on a failing return leaves the server to the destructor, which goes by this
    // number.
    m_serverPid = pid;
    const std::string ready = workFolder + "/wm-ready";
    // The manager's home and caches in the work folder too: desktops started side by side share
    // no file.
    const std::string managerHome = workFolder + "/wm-home";
    mkdir(managerHome.c_str(), 0700);
    // openbox runs the startup command once it is up, so the file ready marks the moment from
    // which windows are managed.
    if (!m_manager.Start({manager, "--sm-disable", "--startup", "touch " + ready},
                         Environment({"DISPLAY=" + m_display, "HOME=" + managerHome, "XDG_CONFIG_HOME=" + managerHome + "/.config",
                                      "XDG_CACHE_HOME=" + managerHome + "/.cache", "XDG_DATA_HOME=" + managerHome + "/.local/share"}),
                         workFolder, workFolder + "/openbox.log"))
    {
        error = "the window manager did not start";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!FileExists(ready))
    {
        if (std::chrono::steady_clock::now() > until || !m_manager.Running())
        {
            error = "the window manager did not get ready: " + ReadFile(workFolder + "/openbox.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

CDesktop::~CDesktop()
{
    // The manager goes first, while the display it is connected to still exists.
    m_manager.Kill();
    if (m_serverPid > 0)
    {
        kill(m_serverPid, SIGTERM);
        waitpid(m_serverPid, nullptr, 0);
    }
}

void CDesktop::Xdo(const std::vector<std::string>& args)
{
    // The arguments reach xdotool without a shell in between, so blanks and quotes in them need no
    // escaping.
    std::vector<std::string> argv{FindProgram("xdotool")};
    argv.insert(argv.end(), args.begin(), args.end());
    RunQuietly(argv, Environment({"DISPLAY=" + m_display}));
    // A user's hand is not faster than the screen: the program gets the event before the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

bool CDesktop::WaitForWindowName(const std::string& name, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until)
    {
        // xdotool takes the name as a regular expression that may match a part of the title, and
        // exits with 0 when it finds a window. Special characters in name therefore need escaping.
        if (RunQuietly({FindProgram("xdotool"), "search", "--onlyvisible", "--name", name},
                       Environment({"DISPLAY=" + m_display})) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return false;
}

void CDesktop::Key(const std::string& keys)
{
    Xdo({"key", "--clearmodifiers", keys});
    // A hand moves on to the next key after a moment; the focus a key moves has moved by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

void CDesktop::Type(const std::string& utf8Text)
{
    // The 40 milliseconds lie between keystrokes, so a long text keeps this call busy accordingly:
    // 100 characters take about four seconds.
    Xdo({"type", "--delay", "40", "--clearmodifiers", utf8Text});
}

void CDesktop::Click(int x, int y, int button)
{
    // --sync returns after the pointer has moved, so the click that follows lands at the new
    // place.
    Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    Xdo({"click", std::to_string(button)});
}

void CDesktop::DoubleClick(int x, int y)
{
    Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    // One xdotool run sends both clicks 80 milliseconds apart; two calls of Click would put the
    // pauses of Xdo between them.
    Xdo({"click", "--repeat", "2", "--delay", "80", "1"});
}

// ---- CProgram --------------------------------------------------------------------------------

bool CProgram::Start(const std::string& program, const std::vector<std::string>& args, const std::string& logPath)
{
    m_log = logPath;
    // The process number and the counter, which also numbers the answers, give each start a probe
    // file of its own. It is created empty before the program is launched.
    m_probe = m_home + "/probe-" + std::to_string(getpid()) + "-" + std::to_string(++m_asked) + ".txt";
    std::ofstream(m_probe, std::ios::trunc).close();
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // Home and XDG folders point into the run's home, so the user's own settings are neither read
    // nor changed. The empty ARDENO_TEST_SCRIPT overrides a value inherited from the test's
    // environment.
    std::vector<std::string> env = Environment({
        "DISPLAY=" + m_desktop.Display(),
        "HOME=" + m_home,
        "XDG_DATA_HOME=" + m_home + "/.local/share",
        "XDG_CONFIG_HOME=" + m_home + "/.config",
        "XDG_CACHE_HOME=" + m_home + "/.cache",
        "ARDENO_TEST_PROBE=" + m_probe,
        "ARDENO_TEST_SCRIPT=",
        "ASAN_OPTIONS=detect_leaks=0",
        "UBSAN_OPTIONS=print_stacktrace=1",
        // A locale every machine has; the program's texts do not depend on it.
        "LANG=C.UTF-8",
        "GSETTINGS_BACKEND=memory",
    });
    // No runtime folder of the test's own: the program's instance lock stays in the home.
    env.erase(std::remove_if(env.begin(), env.end(),
                             [](const std::string& e) { return e.rfind("XDG_RUNTIME_DIR=", 0) == 0; }),
              env.end());
    return m_child.Start(argv, env, m_home, logPath);
}

// Appends a line "step path" to the probe and waits for the program to create the file at path. On
// false, answer is left as it was.
bool CProgram::Ask(const std::string& step, std::string& answer, std::chrono::milliseconds limit)
{
    // A new number for each question keeps a late answer to one that timed out from being taken
    // for this one.
    const std::string path = m_home + "/answer-" + std::to_string(++m_asked);
    {
        std::ofstream out(m_probe, std::ios::app | std::ios::binary);
        out << step << " " << path << "\n";
    }
    // The wait also ends when the program does, so the file is checked once more; an answer
    // written just before the end still counts.
    const bool answered = WaitUntil([&] { return FileExists(path) || !m_child.Running(); }, limit) && FileExists(path);
    if (!answered)
        return false;
    answer = ReadFile(path);
    std::remove(path.c_str());
    return true;
}

// No answer gives an empty list, the same as a program without windows.
std::vector<Window> CProgram::Windows()
{
    std::vector<Window> windows;
    std::string text;
    if (!Ask("windows", text))
        return windows;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::stringstream fields(line);
        std::string word;
        Window w;
        int modal = 0, input = 0;
        // "window 10 20 300 200 1 0 Save as" gives the rectangle, modal true and input false; the
        // rest of the line, less its leading blank, is the title "Save as".
        fields >> word >> w.rect.x >> w.rect.y >> w.rect.width >> w.rect.height >> modal >> input;
        if (word != "window")
            continue;
        w.modal = modal != 0;
        w.input = input != 0;
        std::getline(fields, w.title);
        if (!w.title.empty() && w.title[0] == ' ')
            w.title.erase(0, 1);
        windows.push_back(w);
    }
    return windows;
}

// Without an answer within 20 seconds, or when the program ends first, the result is a default
// Rect.
Rect CProgram::ControlRect(int id)
{
    Rect r;
    std::string text;
    // "rect" writes its answer to the path that follows the id.
    const std::string path = m_home + "/answer-" + std::to_string(++m_asked);
    {
        std::ofstream out(m_probe, std::ios::app | std::ios::binary);
        out << "rect " << id << " " << path << "\n";
    }
    if (!WaitUntil([&] { return FileExists(path) || !m_child.Running(); }, std::chrono::seconds(20)) || !FileExists(path))
        return r;
    int enabled = 0, checked = 0;
    // "10 20 80 24 1 0" is an enabled, unchecked control of 80 by 24 at 10, 20.
    std::stringstream(ReadFile(path)) >> r.x >> r.y >> r.width >> r.height >> enabled >> checked;
    r.enabled = enabled != 0;
    r.checked = checked != 0;
    std::remove(path.c_str());
    return r;
}

// An empty result can mean an empty text or no answer at all.
std::string CProgram::ControlText(int id)
{
    std::string text;
    Ask("writetext " + std::to_string(id), text);
    return text;
}

std::string CProgram::Dump()
{
    std::string text;
    Ask("dump", text);
    return text;
}

bool CProgram::Screenshot(const std::string& pngPath, bool inputWindow)
{
    // The picture's appearance is the answer here, so one left from before would end the wait at
    // once.
    std::remove(pngPath.c_str());
    std::string ignored;
    {
        std::ofstream out(m_probe, std::ios::app | std::ios::binary);
        out << (inputWindow ? "dialogshot " : "desktopshot ") << pngPath << "\n";
    }
    return WaitUntil([&] { return FileExists(pngPath) || !m_child.Running(); }, std::chrono::seconds(20)) &&
           FileExists(pngPath);
}

// The condition is tested before the time, so it runs at least once even with a zero limit. A test
// in progress is not cut short: with ControlRect in it, a limit of one second can grow to about
// twenty.
bool CProgram::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// The title must be equal as a whole, and the window must be one the program reports as taking
// input.
bool CProgram::WaitForInputWindow(const std::string& title, std::chrono::milliseconds limit)
{
    return WaitUntil(
        [&] {
            for (const Window& w : Windows())
                if (w.input && w.title == title)
                    return true;
            return false;
        },
        limit);
}

// Gives the rectangle of the last try, which is still empty when the limit passed. Whether the
// control is enabled is not looked at.
Rect CProgram::WaitForControl(int id, std::chrono::milliseconds limit)
{
    Rect r;
    WaitUntil(
        [&] {
            r = ControlRect(id);
            return !r.Empty();
        },
        limit);
    return r;
}

// Reads the whole log anew on each call, so the result holds all boxes logged so far, oldest
// first. "Save?" after the mark, then "Now", then "19:33:12: done" gives one box, "Save?" and
// "Now" joined by a line feed.
std::vector<std::string> CProgram::MessageBoxes() const
{
    std::vector<std::string> boxes;
    std::stringstream lines(ReadFile(m_log));
    const std::string mark = "ARDENO_TEST_SCRIPT messagebox: ";
    // A text of several lines goes on until the next line the program or the toolkit begins: the
    // probe's, a logged line with its time ("19:33:12: "), a toolkit message ("(ardeno:12): ").
    auto begunElsewhere = [](const std::string& line) {
        // The length test comes first and makes the indexes up to 8 valid.
        const bool timed = line.size() > 9 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                           std::isdigit(static_cast<unsigned char>(line[1])) && line[2] == ':' && line[5] == ':' &&
                           line[8] == ':';
        return timed || line.rfind("ARDENO_TEST_SCRIPT", 0) == 0 || line.rfind("(", 0) == 0 ||
               line.find("==") == 0;
    };
    bool inBox = false;
    for (std::string line; std::getline(lines, line);)
    {
        // Tested before begunElsewhere, which would take this line for a foreign one because the
        // mark has the same beginning.
        if (line.rfind(mark, 0) == 0)
        {
            boxes.push_back(line.substr(mark.size()));
            inBox = true;
        }
        else if (inBox && !begunElsewhere(line))
            boxes.back() += "\n" + line;
        else
            inBox = false;
    }
    // Blank lines inside a box stay, those at its end go; a box without text remains as an empty
    // string, so the count is kept.
    for (std::string& box : boxes)
        while (!box.empty() && (box.back() == '\n' || box.back() == '\r'))
            box.pop_back();
    return boxes;
}

// Finds toolkit, sanitizer and heap error messages, which reach the log because Start sends
// standard error there too.
std::vector<std::string> CProgram::FaultLines() const
{
    std::vector<std::string> faults;
    std::stringstream lines(ReadFile(m_log));
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-CRITICAL", "GLib-GObject-CRITICAL", "*** BUG ***",
                                 "AddressSanitizer", "runtime error:", "LeakSanitizer", "corrupted size", "double free"})
            if (line.find(mark) != std::string::npos)
            {
                faults.push_back(line);
                // A line with several of the marks is listed once.
                break;
            }
    return faults;
}

} // namespace acceptance
