#include "program/TestScriptRunner.h"

#include "system/BinaryFile.h"

#include "ui/dialogs/PText.h"

#include "pages/schedules/window/BlkView.h"
#include "ui/controls/trees/PTreeList.h"
#include "schedules/framework/BlkData.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"

#include "program/ArdenoApp.h"
#include "program/RunningInstance.h"
#include "app/NavigateBar.h"
#include "app/NavigateDlg.h"
#include "app/StartupRegistry.h"
#include "app/StartupServices.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WndImpl.h"
#include "platform/gui/WxText.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/controls/PRichEditCtrl.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/menu.h>
#include <wx/mdi.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/timer.h>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

// Room for a long generated script (a random run of a few thousand events).
constexpr size_t kMaxScriptBytes = 256 * 1024;
constexpr size_t kMaxSteps = 10000;
constexpr size_t kMaxLine = 1000;

const std::map<std::string, size_t>& KnownVerbs()
{
    // The verb and its least number of arguments.
    static const std::map<std::string, size_t> verbs = {
        {"command", 1}, {"send", 1}, {"settext", 1}, {"click", 1}, {"key", 1}, {"answer", 1}, {"escape", 0},
        {"screenshot", 1}, {"dialogshot", 1}, {"dump", 1}, {"quit", 0}, {"kill", 0}, {"diskroom", 1},
        {"touch", 1}, {"stamp", 1}, {"waitfile", 1}, {"waitcontrol", 1}, {"waittitle", 1}, {"choose", 2}, {"select", 2}, {"page", 1}, {"type", 1}, {"writetext", 2},
        {"clickat", 2}, {"dclickat", 2}, {"moveat", 2}, {"presskey", 1}, {"anycommand", 1}, {"userpage", 1},
        {"rect", 2}, {"windows", 1}, {"popups", 1}, {"accounts", 1}, {"desktopshot", 1}, {"rows", 2}, {"focus", 1},
        {"fieldtext", 2}, {"waitpopups", 1}};
    return verbs;
}

// The system's steady clock in nanoseconds, written into the file the moment the step runs: a
// run timed between two stamps counts neither a file's flush to the disk nor the coarse tick
// of a file's modification time. A measurement of a test, so never flushed itself.
void WriteClockStamp(const CString& path)
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::string native;
    if (!ToNativePath(path, native))
        return;
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const bool written = ::write(fd, text, static_cast<size_t>(length)) == length;
    ::close(fd);
    if (!written)
        ::unlink(native.c_str());
}

unsigned long Number(const CString& text)
{
    return std::strtoul(text, nullptr, 0);
}

// A window that never takes the keyboard: a popup without a caption (a drop-down, a flyout).
bool IsPopupOnly(const wxWindow* top)
{
    return top->HasFlag(wxPOPUP_WINDOW) || !top->HasFlag(wxCAPTION);
}

// Whether a dialog has ended but its modal loop has not yet returned.
bool ModalLoopEnding();
class CScriptRunner;
CScriptRunner& Runner();
CWnd* ActiveWindow();
class CDialog* InnermostModalDialog();

class CScriptRunner : public CMessageBoxDisplay
{
public:
    std::vector<TestScriptStep> steps;
    size_t next = 0;
    std::deque<int> answers;
    std::vector<CString> shown;
    bool running = false;
    bool busy = false;
    bool inPage = false;       // the page step shows its page
    HWND pageModal = nullptr;  // the dialog that ran modally when it began
    bool quitting = false;  // the quit (or kill) step has asked the program to end
    // The quit step has cancelled a dialog: the question its cancel asks ("Vill du avbryta
    // ...?") is answered once with the program's proposed answer, as a user who asked to end
    // the program confirms it, instead of Escape, which would keep the dialog open again.
    bool confirmCancel = false;
    bool exitHandled = false;      // the quit's Avsluta and the frame's close have been handled
    bool exitRefusalTold = false;  // the program's refusal to end has been written
    HWND exitWindow = nullptr;     // the main window the quit asked to close
    bool trace = false;  // each step on the error stream as it starts
    size_t traced = 0;   // the number of the step written last
    std::vector<HWND> modals;  // the dialogs whose modal loops started, innermost last
    // Probe mode: the steps come from a file that the test appends to while the program runs,
    // only steps that read state back are taken, and message boxes are the real ones.
    bool probe = false;
    CMessageBoxDisplay* realBoxes = nullptr;

    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        shown.push_back(request.text);
        // Also on the error stream, so that a start that ends before any dump still tells.
        std::fprintf(stderr, "ARDENO_TEST_SCRIPT messagebox: %s\n", AnsiToUtf8(request.text.view()).c_str());
        if (probe && realBoxes)
            return realBoxes->ShowMessageBox(request);
        if (!answers.empty())
        {
            int a = answers.front();
            answers.pop_front();
            if (a != kEscape)
                return a;
        }
        else if (confirmCancel && request.defaultButton > 0)
        {
            confirmCancel = false;
            return request.defaultButton;
        }
        return request.escapeAnswer > 0 ? request.escapeAnswer : request.defaultButton;
    }

    void OnIdle(wxIdleEvent& e)
    {
        // A step that pumps events itself (a screenshot waits for the display) must end before
        // the next one starts.
        if (next >= steps.size())
            return;
        // Inside a step only the loop of a dialog that the page step's page opened runs the
        // next steps (they answer it); a waiting pump of the program (a page that waits for its
        // content while it is made) runs none, or a step would take away what is being made.
        if (busy && (!inPage || !InnermostModalDialog() || InnermostModalDialog()->m_hWnd == pageModal))
            return;
        const bool outerBusy = busy, outerInPage = inPage;
        const HWND outerPageModal = pageModal;
        // Only an event loop that runs (the main loop, a modal dialog's) waits for the user: a
        // page's waiting pump during the start, before the main loop runs, does not, and a step
        // there would act on a program that is still being built.
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (!loop || !loop->IsRunning())
            return;
        busy = true;
        TestScriptStep step = steps[next++];
        // A step that waits (quit while a dialog closes, waitfile) is written once.
        if (trace && next != traced)
        {
            traced = next;
            CString line = step.verb;
            for (const CString& a : step.args)
                line += " " + a;
            std::fprintf(stderr, "ARDENO_TEST_SCRIPT step %zu: %s\n", next, AnsiToUtf8(line.view()).c_str());
        }
        const size_t index = next - 1;
        RunStep(step);
        busy = outerBusy;
        inPage = outerInPage;
        pageModal = outerPageModal;
        // A step that stays (it waits for a window or a file, or for the program to end) is
        // tried again a moment later, not in the next idle pass: idle time asked for without
        // end keeps the toolkit's queue from ever running empty, so a loop that is ending (a
        // dialog a step ended, the program's exit) would never return and a waiting pump of
        // the program (a progress window's while it reads files) would never stop pumping.
        if (next == index || ModalLoopEnding())
            RetryLater();
        else
            e.RequestMore();
    }

    void Beep(unsigned type) override
    {
        if (probe && realBoxes)
            realBoxes->Beep(type);
    }
    bool IsLeftButtonDown() const override { return probe && realBoxes && realBoxes->IsLeftButtonDown(); }

    void RunStep(const TestScriptStep& s);
    void WriteDump(const char* path);
    // The steps quit and kill: false while a dialog is still being ended (the step stays).
    bool EndDialogs();
    void Quit(CWnd* main);
    void Kill(CWnd* main);

    static constexpr int kEscape = -0x7fff;
    static constexpr unsigned kRetryMs = 10;

private:
    // Brings the next idle pass after a pause (a source of the toolkit's main context, which
    // every loop and pump of the program runs).
    void RetryLater()
    {
        if (retryPending)
            return;
        retryPending = true;
        g_timeout_add(kRetryMs, [](gpointer) -> gboolean {
            Runner().retryPending = false;
            wxWakeUpIdle();
            return G_SOURCE_REMOVE;
        }, nullptr);
    }
    bool retryPending = false;
};

CScriptRunner& Runner()
{
    static CScriptRunner runner;
    return runner;
}

// The dialog that runs modally, the innermost of nested ones; null when none runs.
CDialog* InnermostModalDialog()
{
    const std::vector<HWND>& modals = Runner().modals;
    for (auto it = modals.rbegin(); it != modals.rend(); ++it)
        if (::IsWindow(*it))
            if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(*it)); dialog && dialog->IsRunningModal())
                return dialog;
    // A loop that started before the runner heard of it.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(HandleOfWxWindow(*it))); dialog && dialog->IsRunningModal())
            return dialog;
    return nullptr;
}

// The window the user works in: while a dialog runs modally it is that dialog or a window shown
// over it later (the rest of the program is out of reach whichever window the keyboard focus
// last went to), else the window that has the focus, else the main frame.
CWnd* ActiveWindow()
{
    if (CDialog* modal = InnermostModalDialog())
    {
        // A window shown after it (a dialog it opened whose own loop has not begun, while it
        // still fills its lists) lies over it and takes the input.
        CWnd* over = modal;
        bool after = false;
        for (wxWindow* top : wxTopLevelWindows)
        {
            const HWND h = HandleOfWxWindow(top);
            if (h == modal->m_hWnd)
                after = true;
            else if (after && top->IsShown())
                // Only a dialog: a popup shown later (the navigator's flyout, a tip) takes no
                // input from the dialog.
                if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(h)); dialog && !IsPopupOnly(top))
                    over = dialog;
        }
        return over;
    }
    if (CWnd* w = CWnd::FromHandle(GetActiveWindow()))
        return w;
    return AfxGetMainWnd();
}

// The control of the id among the window's descendants, a visible one first: the pages of the
// main frame lie several windows deep.
CWnd* FindControl(CWnd& root, int id, bool visibleOnly)
{
    for (CWnd* c = root.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        if (c->GetDlgCtrlID() == id && (!visibleOnly || c->IsWindowVisible()))
            return c;
        if (CWnd* found = FindControl(*c, id, visibleOnly))
            return found;
    }
    return nullptr;
}

// The control of the id in the first of the windows that holds one, a shown one before a
// hidden one.
CWnd* FindControlInRoots(const std::vector<CWnd*>& roots, int id)
{
    for (bool visibleOnly : {true, false})
        for (CWnd* root : roots)
            if (CWnd* found = FindControl(*root, id, visibleOnly))
                return found;
    return nullptr;
}

// In the active window first, then in the main frame's windows (the pages lie in its MDI
// children, which are no child windows of the frame itself).
CWnd* FindControl(int id)
{
    std::vector<CWnd*> roots;
    if (CWnd* active = ActiveWindow())
        roots.push_back(active);
    if (CAppMainFrame* frame = GetAppMainFrame())
    {
        roots.push_back(frame);
        for (CMDIChildWnd* child : frame->GetChildren())
            roots.push_back(child);
    }
    // An open drop-down of a combo field (its list): a window of its own over its field's.
    if (CPBaseComboDialog* dropDown = GetOpenComboDropDown())
        roots.push_back(dropDown);
    return FindControlInRoots(roots, id);
}

// The control of the id in the active window, however deep it lies; with the main frame active
// also in its pages (its MDI children). A shown one first.
CWnd* FindActiveControl(int id)
{
    CWnd* active = ActiveWindow();
    if (!active)
        return nullptr;
    std::vector<CWnd*> roots{active};
    if (CAppMainFrame* frame = GetAppMainFrame(); frame && active == frame)
        for (CMDIChildWnd* child : frame->GetChildren())
            roots.push_back(child);
    return FindControlInRoots(roots, id);
}

std::vector<GtkWidget*> DesktopDialogs();

// The window a user's input goes to: the dialog running modally last, else the top-level window
// shown last (a dialog over the main frame), else the main frame.
wxWindow* InputTopLevel()
{
    wxWindow* modal = nullptr;
    wxWindow* shown = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
    {
        if (!top->IsShown())
            continue;
        shown = top;
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(HandleOfWxWindow(top)));
        if (dialog && dialog->IsRunningModal())
            modal = top;
    }
    if (modal)
        return modal;
    return shown;
}

// The desktop's own dialog that takes the input (a file chooser shown over the program, which
// runs its own loop and which the toolkit's windows do not know); null when none is shown.
GtkWidget* InputDesktopDialog()
{
    const std::vector<GtkWidget*> dialogs = DesktopDialogs();
    return dialogs.empty() ? nullptr : dialogs.back();
}

// The screen rectangle of a desktop dialog, its frame included.
wxRect DesktopDialogRect(GtkWidget* dialog)
{
    GdkWindow* window = gtk_widget_get_window(dialog);
    if (!window)
        return wxRect();
    GdkRectangle frame{};
    gdk_window_get_frame_extents(window, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

// The screen rectangle of the window input goes to: a desktop dialog over the program first.
bool InputRect(wxRect& r)
{
    if (GtkWidget* desktop = InputDesktopDialog())
    {
        r = DesktopDialogRect(desktop);
        return !r.IsEmpty();
    }
    wxWindow* top = InputTopLevel();
    if (!top)
        return false;
    r = top->GetScreenRect();
    return true;
}

// The display the program draws on, for input sent as the user's; null off X11.
Display* InputDisplay()
{
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_xdisplay(display) : nullptr;
}

// Input sent through the display reaches the program as the user's does: the step only hands
// it to the X server and waits until the server has it. What the input starts (a command, a
// dialog with its own loop, a desktop's file chooser) runs after the step, from the loop that
// runs the steps, so that no step waits inside it.
void SyncInput(Display* display)
{
    XSync(display, False);
}

// A click of the left button, the given times (none: the pointer only moves there), at a point
// given in thousandths of the input window's width and height, sent through the display as the
// user's mouse.
void ClickAt(const CString& across, const CString& down, int clicks)
{
    wxRect r;
    Display* display = InputDisplay();
    if (!display || !InputRect(r))
        return;
    const long x = std::clamp<long>(static_cast<long>(Number(across)), 0, 999);
    const long y = std::clamp<long>(static_cast<long>(Number(down)), 0, 999);
    XTestFakeMotionEvent(display, -1, static_cast<int>(r.x + r.width * x / 1000), static_cast<int>(r.y + r.height * y / 1000),
                         CurrentTime);
    for (int i = 0; i < clicks; ++i)
    {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    SyncInput(display);
}

// The key code that gives the symbol (its capital with Shift). A symbol the display's keyboard
// has no key for (the display of a test has an English layout, without Å, Ä and Ö) is given a
// key of its own among those that give nothing, as a Swedish keyboard has one; it stays so.
KeyCode KeyCodeFor(Display* display, KeySym symbol)
{
    if (const KeyCode code = XKeysymToKeycode(display, symbol))
        return code;
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(display, &low, &high);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    if (!map)
        return 0;
    KeyCode spare = 0;
    for (int code = high; code >= low && !spare; --code)
    {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        if (empty)
            spare = static_cast<KeyCode>(code);
    }
    XFree(map);
    if (!spare)
        return 0;
    KeySym lower = symbol, upper = symbol;
    XConvertCase(symbol, &lower, &upper);
    KeySym symbols[2] = {lower, upper};
    XChangeKeyboardMapping(display, spare, 2, symbols, 1);
    XSync(display, False);
    return spare;
}

// A key as the user presses it on the keyboard: tab, enter, escape, space, delete, up, down,
// left, right, f1 to f12, or one letter or digit (a capital with Shift; å, ä and ö too), after
// the modifiers ctrl+, shift+ and alt+ held in any order ("ctrl+shift+p"). Nothing for a name
// it does not know.
void PressRealKey(const CString& name)
{
    std::string rest = name.GetString();
    std::vector<KeySym> held;
    for (size_t plus; rest.size() > 1 && (plus = rest.find('+')) != std::string::npos;)
    {
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "ctrl")
            held.push_back(XK_Control_L);
        else if (modifier == "shift")
            held.push_back(XK_Shift_L);
        else if (modifier == "alt")
            held.push_back(XK_Alt_L);
        else
            return;
        rest = rest.substr(plus + 1);
    }
    static const std::pair<const char*, KeySym> kNamed[] = {
        {"tab", XK_Tab}, {"enter", XK_Return}, {"escape", XK_Escape}, {"space", XK_space}, {"delete", XK_Delete},
        {"up", XK_Up},   {"down", XK_Down},    {"left", XK_Left},     {"right", XK_Right}};
    KeySym symbol = NoSymbol;
    for (const auto& [key, sym] : kNamed)
        if (rest == key)
            symbol = sym;
    if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'f' && std::isdigit(static_cast<unsigned char>(rest[1])))
    {
        const int n = std::atoi(rest.c_str() + 1);
        if (n >= 1 && n <= 12)
            symbol = static_cast<KeySym>(XK_F1 + n - 1);
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
    {
        const unsigned char c = static_cast<unsigned char>(rest[0]);
        if (std::isupper(c))
            held.push_back(XK_Shift_L);
        symbol = static_cast<KeySym>(std::tolower(c));
    }
    // The Swedish letters, in the program's code page as the script's text is read: their
    // symbols have the same numbers.
    static const std::pair<unsigned char, unsigned char> kSwedish[] = {{0xE5, 0xC5}, {0xE4, 0xC4}, {0xF6, 0xD6}};
    for (const auto& [small, capital] : kSwedish)
        if (rest.size() == 1 && (static_cast<unsigned char>(rest[0]) == small || static_cast<unsigned char>(rest[0]) == capital))
        {
            if (static_cast<unsigned char>(rest[0]) == capital)
                held.push_back(XK_Shift_L);
            symbol = static_cast<KeySym>(small);
        }
    Display* display = InputDisplay();
    const KeyCode code = display && symbol != NoSymbol ? KeyCodeFor(display, symbol) : 0;
    if (!code)
        return;
    std::vector<KeyCode> modifiers;
    for (KeySym m : held)
        if (const KeyCode c = XKeysymToKeycode(display, m))
            modifiers.push_back(c);
    for (KeyCode m : modifiers)
        XTestFakeKeyEvent(display, m, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    SyncInput(display);
}

// The step "rect": the screen rectangle "x y width height enabled checked" of the shown control
// of the id (0: the window input goes to), empty when there is none; a test clicks it through the
// display as a user's mouse does.
void WriteRect(int id, const CString& path)
{
    CString line;
    if (id == 0)
    {
        if (wxRect r; InputRect(r))
            line.Format("%d %d %d %d 1 0\n", r.x, r.y, r.width, r.height);
    }
    else if (CWnd* control = FindControl(id); control && control->IsWindowVisible())
    {
        CRect r;
        control->GetWindowRect(&r);
        // A check box's or radio button's state; 0 for other controls.
        const LRESULT checked = ::SendMessage(control->m_hWnd, BM_GETCHECK, 0, 0);
        line.Format("%d %d %d %d %d %d\n", static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.Width()),
                    static_cast<int>(r.Height()), control->IsWindowEnabled() ? 1 : 0, checked == BST_CHECKED ? 1 : 0);
    }
    WriteFileAtomically(path, line.view());
}

// The step "windows": one line a shown top-level window, the one input goes to marked:
// "window <x> <y> <width> <height> <modal 0|1> <input 0|1> <title>".
void WriteWindows(const CString& path)
{
    CString out;
    GtkWidget* desktop = InputDesktopDialog();
    wxWindow* input = desktop ? nullptr : InputTopLevel();
    for (wxWindow* top : wxTopLevelWindows)
    {
        if (!top->IsShown())
            continue;
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(HandleOfWxWindow(top)));
        auto* wxdialog = dynamic_cast<wxDialog*>(top);
        const bool modal = (dialog && dialog->IsRunningModal()) || (wxdialog && wxdialog->IsModal());
        const wxRect r = top->GetScreenRect();
        CString line;
        line.Format("window %d %d %d %d %d %d ", r.x, r.y, r.width, r.height, modal ? 1 : 0, top == input ? 1 : 0);
        out += line + FromWx(top->GetLabel()) + "\n";
    }
    std::string text = AnsiToUtf8(out.view());
    // The desktop's dialogs over the program, modal, the last one taking the input.
    for (GtkWidget* dialog : DesktopDialogs())
    {
        const wxRect r = DesktopDialogRect(dialog);
        const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
        CString line;
        line.Format("window %d %d %d %d 1 %d ", r.x, r.y, r.width, r.height, dialog == desktop ? 1 : 0);
        text += std::string(line.GetString()) + (title ? title : "") + "\n";
    }
    WriteFileAtomically(path, text);
}

// The step "popups": one line a shown popup window of the program's (a tip, a drop-down, a
// menu): "popup X Y W H".
std::vector<GtkWindow*> ShownPopups()
{
    std::vector<GtkWindow*> shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
    {
        GtkWindow* window = GTK_WINDOW(w->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP && gtk_widget_get_mapped(GTK_WIDGET(window)))
            shown.push_back(window);
    }
    g_list_free(windows);
    return shown;
}

void WritePopups(const CString& path)
{
    std::string text;
    for (GtkWindow* window : ShownPopups())
    {
        int x = 0, y = 0;
        if (GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(window)))
            gdk_window_get_origin(g, &x, &y);
        GtkAllocation a{};
        gtk_widget_get_allocation(GTK_WIDGET(window), &a);
        text += "popup " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(a.width) + " " +
                std::to_string(a.height) + "\n";
    }
    WriteFileAtomically(path, text);
}

// The step "rows": the rows of the shown list box of the id, one a line: "INDEX X Y W H
// SELECTED TEXT", the rectangle on the screen (empty for a row scrolled out of the list's
// client area, which a user cannot click).
// Whether a shown window made after the control, so drawn over it, holds the screen point.
bool IsCoveredBySibling(CWnd& control, CPoint point)
{
    for (CWnd* later = control.GetWindow(GW_HWNDNEXT); later; later = later->GetWindow(GW_HWNDNEXT))
    {
        if (!later->IsWindowVisible())
            continue;
        CRect r;
        later->GetWindowRect(&r);
        if (r.PtInRect(point))
            return true;
    }
    return false;
}

// The shown tree window of the control, or the navigator's where the id is a tree's and the
// control found is none (the navigator's pane is no child of the window searched first).
CPTreeWnd* ShownTreeWnd(CWnd* control, int id)
{
    CPTreeWnd* tree = dynamic_cast<CPTreeWnd*>(control);
    if (!tree && id == kTreeCtrlId)
        if (CNavigateBar* bar = GetNavigatorBar())
            if (CNavigateDlg* panel = bar->GetContainer().GetPanel(0))
                tree = &panel->GetTree().GetWnd();
    return tree && tree->m_hWnd && tree->IsWindowVisible() && tree->m_tree ? tree : nullptr;
}

void WriteRows(int id, const CString& path)
{
    CString out;
    CWnd* control = FindControl(id);
    WndData* d = control && control->IsWindowVisible() ? FindWndData(control->m_hWnd) : nullptr;
    if (CPTreeWnd* tree = ShownTreeWnd(control, id))
    {
        // A tree window (the navigator's) keeps no list: its shown nodes from the top, each with
        // the rectangle a click in it hits, the marked one selected.
        CRect client;
        tree->GetClientRect(&client);
        const CPoint scrolled(tree->GetScrollPos(SB_HORZ), tree->GetScrollPos(SB_VERT));
        int i = 0;
        for (CPTreeNodeBase* node = tree->m_tree->GetFirstNode(); node && i < 10000;
             node = tree->m_tree->NextNode(node, false), ++i)
        {
            RECT r{};
            CRect shown;
            if (tree->m_tree->GetRowRect(node, client, &r))
            {
                CRect row(r);
                row.OffsetRect(-scrolled.x, -scrolled.y);
                shown.IntersectRect(row, client);
            }
            tree->ClientToScreen(&shown);
            CString line;
            line.Format("%d %d %d %d %d %d %s\n", i, static_cast<int>(shown.left), static_cast<int>(shown.top),
                        static_cast<int>(shown.Width()), static_cast<int>(shown.Height()),
                        node == tree->m_tree->GetCurrentNode() ? 1 : 0, static_cast<const char*>(node->m_text));
            out += line;
        }
    }
    else if (d && (d->kind == WndKind::ListBox || d->kind == WndKind::OwnerDrawList))
    {
        CRect client;
        control->GetClientRect(&client);
        const LRESULT count = ::SendMessage(d->hwnd, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count && i < 10000; ++i)
        {
            char text[1024] = {};
            if (::SendMessage(d->hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof text))
                ::SendMessage(d->hwnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            RECT r{};
            CRect shown;
            if (::SendMessage(d->hwnd, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
                shown.IntersectRect(CRect(r), client);
            control->ClientToScreen(&shown);
            // A row under a window laid over the list (its header) cannot be seen or clicked.
            if (!shown.IsRectEmpty() && IsCoveredBySibling(*control, shown.CenterPoint()))
                shown.SetRectEmpty();
            // A tree list draws its rows from its nodes and keeps no strings: the node's text.
            if (auto* tree = dynamic_cast<CPTreeList*>(control); tree && !text[0])
                if (CNodeInfo* node = tree->GetNodeAt(static_cast<int>(i)))
                    std::snprintf(text, sizeof text, "%s", static_cast<const char*>(node->m_text));
            const bool selected = ::SendMessage(d->hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
            CString line;
            line.Format("%d %d %d %d %d %d %s\n", static_cast<int>(i), static_cast<int>(shown.left),
                        static_cast<int>(shown.top), static_cast<int>(shown.Width()), static_cast<int>(shown.Height()),
                        selected ? 1 : 0, text);
            out += line;
        }
    }
    WriteFileAtomically(path, AnsiToUtf8(out.view()));
}

// The step "desktopshot": a PNG of the whole screen as it is now, menus and the desktop's own
// dialogs too; nothing is drawn again for it. A window the program has just shown (a tip) is
// mapped by the X server some time later and drawn on its first expose: the events the server
// has sent by then are handled and what they ask to draw is sized and drawn before the picture
// is taken.
void SaveDesktopShot(const CString& path)
{
    // Twice: what the first round draws (a window mapped, then exposed) may ask the server for
    // more that comes back only after it.
    GdkDisplay* display = gdk_display_get_default();
    for (int round = 0; display && round < 2; ++round)
    {
        gdk_display_sync(display);
        for (int i = 0; i < 200 && gtk_events_pending(); ++i)
            gtk_main_iteration_do(FALSE);
        // What is drawn at once is sized first: a page just opened in a new tab would otherwise be
        // drawn before the toolkit's next frame gives it a size.
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GtkWidget* top = GTK_WIDGET(w->data); gtk_widget_get_realized(top) && gtk_widget_get_visible(top))
                gtk_container_check_resize(GTK_CONTAINER(top));
        g_list_free(windows);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gdk_window_process_all_updates();
        G_GNUC_END_IGNORE_DEPRECATIONS
        gdk_display_sync(display);
    }
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* picture =
        root ? gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root)) : nullptr;
    if (!picture)
        return;
    const std::string temporary = AnsiToUtf8(path.view()) + ".part";
    if (gdk_pixbuf_save(picture, temporary.c_str(), "png", nullptr, nullptr))
        std::rename(temporary.c_str(), AnsiToUtf8(path.view()).c_str());
    g_object_unref(picture);
}

// The step "accounts": one line an account of the open closing, "number<TAB>book balance<TAB>
// previous year's balance", the amounts with a point and two decimals.
void WriteAccounts(const CString& path)
{
    CString out;
    CKontoHanterare& accounts = GetKontoHanterare();
    for (int i = 0; i < accounts.GetAccountCount(); ++i)
    {
        const CKonto* account = accounts.GetAccountAt(i);
        if (!account)
            continue;
        CString line;
        line.Format("%d\t%s\t%s\n", account->m_Number,
                    static_cast<const char*>(account->m_BookBalance.FormatText(NUMFMT_PLAIN, '.')),
                    static_cast<const char*>(account->m_PrevYearBalance.FormatText(NUMFMT_PLAIN, '.')));
        out += line;
    }
    WriteFileAtomically(path, AnsiToUtf8(out.view()));
}

bool DesktopDialogShown();

// Whether a dialog runs modally: the main frame's menus and navigator are then out of the
// user's reach.
bool ModalDialogRunning()
{
    for (wxWindow* top : wxTopLevelWindows)
    {
        if (!top->IsShown())
            continue;
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(HandleOfWxWindow(top))); dialog && dialog->IsRunningModal())
            return true;
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal())
            return true;
    }
    return DesktopDialogShown();
}

void CollectEnabledCommands(CAppMainFrame& frame, wxMenu* menu, std::vector<UINT>& ids)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            CollectEnabledCommands(frame, item->GetSubMenu(), ids);
            continue;
        }
        UINT id = CommandFromWxMenuId(item->GetId());
        bool enabled = true, checked = false;
        frame.QueryCommandState(id, enabled, checked);
        if (enabled)
            ids.push_back(id);
    }
}

// Posts the N-th (modulo their number) of the menu bar's enabled commands, the listed ids left
// out; the chosen one on the error stream.
void PostAnyCommand(const TestScriptStep& s)
{
    if (ModalDialogRunning())
        return;
    CAppMainFrame* frame = GetAppMainFrame();
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return;
    std::vector<UINT> ids;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectEnabledCommands(*frame, bar->GetMenu(i), ids);
    std::erase_if(ids, [&](UINT id) {
        return std::any_of(s.args.begin() + 1, s.args.end(), [&](const CString& skip) { return Number(skip) == id; });
    });
    if (ids.empty())
        return;
    const UINT id = ids[Number(s.args[0]) % ids.size()];
    std::fprintf(stderr, "ARDENO_TEST_SCRIPT command %u\n", id);
    frame->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Cancels a shown dialog of the desktop's own that the toolkit's windows do not know (a file
// chooser runs its own loop); false when there is none.
// The shown modal dialogs of the desktop's own, which the toolkit's windows do not know.
std::vector<GtkWidget*> DesktopDialogs()
{
    std::vector<GtkWidget*> found;
    GList* tops = gtk_window_list_toplevels();
    for (GList* at = tops; at; at = at->next)
    {
        GtkWidget* widget = GTK_WIDGET(at->data);
        if (!GTK_IS_DIALOG(widget) || !gtk_widget_get_visible(widget) || !gtk_window_get_modal(GTK_WINDOW(widget)))
            continue;
        bool known = false;
        for (wxWindow* top : wxTopLevelWindows)
            known = known || top->GetHandle() == widget;
        if (!known)
            found.push_back(widget);
    }
    g_list_free(tops);
    return found;
}

bool DesktopDialogShown()
{
    return !DesktopDialogs().empty();
}

bool CancelDesktopDialog()
{
    const std::vector<GtkWidget*> dialogs = DesktopDialogs();
    for (GtkWidget* widget : dialogs)
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    return !dialogs.empty();
}

} // namespace

bool SelectControlRow(CWnd& window, int id, int row)
{
    CWnd* item = FindControl(window, id, true);
    WndData* d = item ? FindWndData(item->m_hWnd) : nullptr;
    if (!d || !item->GetParent())
        return false;
    UINT countMessage = 0;
    switch (d->kind)
    {
    case WndKind::ListBox:
    case WndKind::OwnerDrawList:
        countMessage = LB_GETCOUNT;
        break;
    case WndKind::Combo:
    case WndKind::ComboList:
        countMessage = CB_GETCOUNT;
        break;
    default:
        return false;
    }
    const LRESULT count = ::SendMessage(d->hwnd, countMessage, 0, 0);
    if (row < 0 || row >= count)
        return false;
    // A click gives the control the focus before its row is selected.
    item->SetFocus();
    PumpGuiEvents();
    if (d->kind == WndKind::ListBox)
    {
        // A plain list's toolkit reports a selection it is given as the user's own change: that
        // is the one notice a click sends (the driver's choice would add a second).
        ::SendMessage(d->hwnd, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        PumpGuiEvents();
    }
    else
    {
        CDialogDriver(*item->GetParent()).Choose(id, row);
    }
    return true;
}

namespace {

void CScriptRunner::RunStep(const TestScriptStep& s)
{
    CWnd* main = AfxGetMainWnd();
    const CString& a0 = s.args.empty() ? CString() : s.args[0];
    if (s.verb == "command" && main)
        main->PostMessage(WM_COMMAND, MAKEWPARAM(Number(a0), 0), 0);
    else if (s.verb == "send" && main)
        main->SendMessage(static_cast<UINT>(Number(a0)), s.args.size() > 1 ? Number(s.args[1]) : 0,
                          s.args.size() > 2 ? static_cast<LPARAM>(Number(s.args[2])) : 0);
    else if (s.verb == "settext")
    {
        if (CWnd* w = ActiveWindow())
            CDialogDriver(*w).SetText(static_cast<int>(Number(a0)), s.args.size() > 1 ? s.args[1] : CString());
    }
    else if (s.verb == "click")
    {
        // Queued as the user's click is: a button that opens a dialog runs its modal loop
        // from the event loop, where the next steps reach it, not from inside this step.
        if (CWnd* control = FindActiveControl(static_cast<int>(Number(a0))))
            if (wxTheApp)
                wxTheApp->CallAfter([h = control->m_hWnd] {
                    if (::IsWindow(h))
                        ::SendMessage(h, BM_CLICK, 0, 0);
                });
    }
    else if (s.verb == "choose")
    {
        if (CWnd* w = ActiveWindow())
            CDialogDriver(*w).Choose(static_cast<int>(Number(a0)), static_cast<int>(Number(s.args[1])));
    }
    else if (s.verb == "select")
    {
        if (CWnd* w = ActiveWindow())
            SelectControlRow(*w, static_cast<int>(Number(a0)), static_cast<int>(Number(s.args[1])));
    }
    else if (s.verb == "key")
    {
        if (CWnd* w = ActiveWindow())
            CDialogDriver(*w).PressKey(static_cast<UINT>(Number(a0)));
    }
    else if (s.verb == "page" || s.verb == "userpage")
    {
        // The navigator is in the user's reach only while no dialog runs modally (userpage).
        // A page that asks a question in a dialog of its own runs that dialog's loop inside
        // this step: the next steps run there, so that they answer it.
        if (s.verb == "userpage" && ModalDialogRunning())
            return;
        if (CNavigatorStarter* navigator = GetStartupRegistry().GetService<CNavigatorStarter>())
        {
            inPage = true;
            CDialog* modal = InnermostModalDialog();
            pageModal = modal ? modal->m_hWnd : nullptr;
            navigator->ShowPage(static_cast<int>(Number(a0)));
            inPage = false;
        }
    }
    else if (s.verb == "type")
    {
        // Emptied first without a change notice, then typed: the window sees the user's keys.
        const int id = static_cast<int>(Number(a0));
        const CString text = s.args.size() > 1 ? s.args[1] : CString();
        CWnd* control = FindControl(id);
        CWnd* parent = control ? control->GetParent() : nullptr;
        if (!parent)
            return;
        if (auto* rich = dynamic_cast<CRichEditCtrl*>(control))
        {
            // A formatted text: its whole text selected and typed over, as a user does. Its
            // window takes the text when the user leaves it (the first key only marks it
            // changed), so the step leaves it as the next key of the user would: the focus
            // goes on to the next control.
            const HWND h = rich->m_hWnd;
            // The text inside the window takes the keyboard, as under the user's click.
            if (wxRichTextCtrl* inner = rich->GetRichText())
                inner->SetFocus();
            else
                rich->SetFocus();
            PumpGuiEvents();
            if (!::IsWindow(h))
                return;
            rich->SetSel(0, -1);
            CDialogDriver(*parent).TypeOn(id, text);
            if (::IsWindow(h) && ::IsWindow(parent->m_hWnd))
            {
                parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
                PumpGuiEvents();
            }
        }
        else
        {
            control->SetWindowText("");
            CDialogDriver(*parent).Type(id, text);
        }
    }
    else if (s.verb == "writetext")
    {
        CString text;
        if (CWnd* control = FindControl(static_cast<int>(Number(a0))))
        {
            // A formatted text has no window text of its own: the text it shows.
            if (auto* rich = dynamic_cast<CRichEditCtrl*>(control))
                text = rich->GetPlainText();
            else if (auto* marked = dynamic_cast<CPText*>(control))
                text = marked->text;
            else
                control->GetWindowText(text);
            // A combo field whose window holds no text of its own shows its edit's.
            if (auto* combo = dynamic_cast<CPDialogCombo*>(control); combo && text.IsEmpty())
                text = combo->GetText();
        }
        WriteFileAtomically(s.args[1], AnsiToUtf8(text.view()));
    }
    else if (s.verb == "fieldtext")
    {
        // A field of the schedule in the active schedule window, as the window draws it.
        CString text;
        CAppMainFrame* frame = GetAppMainFrame();
        CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
        auto* view = child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
        if (CBlkData* schedule = view ? view->GetSchedule() : nullptr)
        {
            std::vector<char> buffer(5001);
            int kind = 0, width = 0;
            if (schedule->GetFieldValue(static_cast<int>(Number(a0)), kind, width, buffer.data(),
                                        static_cast<int>(buffer.size())))
                text = buffer.data();
        }
        WriteFileAtomically(s.args[1], AnsiToUtf8(text.view()));
    }
    else if (s.verb == "clickat" || s.verb == "dclickat" || s.verb == "moveat")
        ClickAt(a0, s.args[1], s.verb == "moveat" ? 0 : s.verb == "dclickat" ? 2 : 1);
    else if (s.verb == "presskey")
        PressRealKey(a0);
    else if (s.verb == "anycommand")
        PostAnyCommand(s);
    else if (s.verb == "answer")
        answers.push_back(static_cast<int>(Number(a0)));
    else if (s.verb == "escape")
        answers.push_back(kEscape);
    else if (s.verb == "screenshot" && main)
        CDialogDriver(*main).SaveScreenshot(a0);
    else if (s.verb == "dialogshot")
    {
        if (CWnd* w = ActiveWindow())
            CDialogDriver(*w).SaveScreenshot(a0);
    }
    else if (s.verb == "dump")
        WriteDump(a0);
    else if (s.verb == "rect")
        WriteRect(static_cast<int>(Number(a0)), s.args[1]);
    else if (s.verb == "windows")
        WriteWindows(a0);
    else if (s.verb == "popups")
        WritePopups(a0);
    else if (s.verb == "accounts")
        WriteAccounts(a0);
    else if (s.verb == "desktopshot")
        SaveDesktopShot(a0);
    else if (s.verb == "rows")
        WriteRows(static_cast<int>(Number(a0)), s.args[1]);
    else if (s.verb == "focus")
    {
        // The id of the control with the keyboard focus; empty when no window of the program has it.
        CString line;
        if (CWnd* focus = CWnd::FromHandle(::GetFocus()))
            line.Format("%d\n", focus->GetDlgCtrlID());
        WriteFileAtomically(a0, line.view());
    }
    else if (s.verb == "touch")
        WriteFileAtomically(a0, "");
    else if (s.verb == "stamp")
        WriteClockStamp(a0);
    else if (s.verb == "diskroom")
        SetDiskRoomForTesting(static_cast<int64_t>(std::strtoll(a0, nullptr, 10)));
    else if (s.verb == "waitfile")
    {
        // Stays on this step until the file is there (the test makes it).
        if (GetFileAttributes(a0) == INVALID_FILE_ATTRIBUTES)
            --next;
    }
    else if (s.verb == "waitcontrol")
    {
        // Stays on this step until the active window shows a control of the id (a dialog that
        // an earlier step opens comes up only after the loop of the one before has returned).
        CWnd* control = FindActiveControl(static_cast<int>(Number(a0)));
        if (!control || !control->IsWindowVisible())
            --next;
    }
    else if (s.verb == "waitpopups")
    {
        // Until the program shows the number of popups: a tip follows the pointer's motion,
        // which reaches the program some time after the step that moved it.
        if (ShownPopups().size() != Number(a0))
            --next;
    }
    else if (s.verb == "waittitle")
    {
        // As waitcontrol, for windows that share their controls' ids: until the active window
        // has the title.
        // A dialog of the desktop's own over the program (a file chooser) is the one input
        // goes to: its title counts.
        CWnd* w = ActiveWindow();
        CString title;
        if (GtkWidget* desktop = InputDesktopDialog())
        {
            const char* text = gtk_window_get_title(GTK_WINDOW(desktop));
            title = Utf8ToAnsi(text ? text : "");
        }
        else if (w)
            w->GetWindowText(title);
        if ((!w && !InputDesktopDialog()) || title != a0)
            --next;
    }
    else if (s.verb == "quit")
        Quit(main);
    else if (s.verb == "kill")
        Kill(main);
}

bool ModalLoopEnding()
{
    for (wxWindow* top : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(HandleOfWxWindow(top)));
        if (dialog && dialog->IsInModalLoop() && !dialog->IsRunningModal())
            return true;
    }
    return false;
}

bool CScriptRunner::EndDialogs()
{
    // A dialog that runs modally (the welcome dialog of a start) is cancelled first, the
    // innermost (the one made last) of nested ones first: a loop ends only when every loop
    // started inside it has. The program ends once the last modal loop has returned.
    // A dialog of the desktop's own (a file chooser) runs inside the dialog that opened it.
    if (CancelDesktopDialog())
        return false;
    // A dialog that has ended but whose loop has not yet returned (an earlier step closed it)
    // is waited for first: the toolkit ends the innermost loop on a request, so ending an
    // outer dialog now would leave that one running for good.
    if (ModalLoopEnding())
        return false;
    if (CDialog* dialog = InnermostModalDialog())
    {
        // What its cancel asks is confirmed once (see confirmCancel).
        confirmCancel = true;
        dialog->EndDialog(IDCANCEL);
        return false;
    }
    confirmCancel = false;
    return true;
}

void CScriptRunner::Quit(CWnd* main)
{
    // The step stays until the program has ended: a command posted before it may still open a
    // dialog while the program ends, and no later step would be left to cancel it.
    --next;
    if (!EndDialogs())
        return;
    if (quitting)
    {
        // The exit has run and the main window is still there: the program refused to end
        // (a window would not close, a question was answered "Avbryt"). Said once; the step
        // stays, as a user's program stays open.
        if (exitHandled && !exitRefusalTold && ::IsWindow(exitWindow))
        {
            exitRefusalTold = true;
            std::fprintf(stderr, "ARDENO_TEST_SCRIPT quit: the program did not end\n");
        }
        return;
    }
    quitting = true;
    // Arkiv › Avsluta: the main frame's own exit steps (the windows closed, the closing saved,
    // the settings written), which destroy the main window and so end the main loop. Without a
    // main window (a start that ended before it made one) only the loop is left to end.
    if (main && ::IsWindow(main->m_hWnd) && wxTheApp)
    {
        // Its handle, not the object, is looked at later: the object goes with the window.
        exitWindow = main->m_hWnd;
        main->PostMessage(WM_COMMAND, MAKEWPARAM(57665, 0), 0);
        // The command posts the frame's close in turn: noted as handled after both.
        wxTheApp->CallAfter([] { wxTheApp->CallAfter([] { Runner().exitHandled = true; }); });
    }
    else if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

void CScriptRunner::Kill(CWnd* main)
{
    // The hard end: the main window destroyed without its exit steps (nothing saved, no
    // settings written), for tests of what a program that vanishes leaves behind.
    --next;
    if (!EndDialogs() || quitting)
        return;
    quitting = true;
    if (main)
        main->DestroyWindow();
    if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

const char* ModeName(StartMode mode)
{
    switch (mode)
    {
    case StartMode::Standalone: return "standalone";
    case StartMode::Launcher: return "launcher";
    case StartMode::Simulation: return "simulation";
    case StartMode::Automation: return "automation";
    }
    return "?";
}

void DumpMenu(CString& out, CAppMainFrame* frame, wxMenu* menu, const CString& path)
{
    int position = -1;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        ++position;
        if (item->IsSeparator())
            continue;
        // The text as the program wrote it, without its mnemonic marks.
        CString text, label;
        CMenu::FromHandle(reinterpret_cast<HMENU>(menu))->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        for (int i = 0; i < text.GetLength(); ++i)
        {
            if (text[i] == '&' && i + 1 < text.GetLength())
                ++i;
            label += text[i];
        }
        if (item->IsSubMenu())
        {
            DumpMenu(out, frame, item->GetSubMenu(), path + label + " > ");
            continue;
        }
        UINT id = CommandFromWxMenuId(item->GetId());
        bool enabled = true, checked = false;
        frame->QueryCommandState(id, enabled, checked);
        CString line;
        line.Format("command %u %s%s %s%s\n", id, enabled ? "enabled" : "disabled", checked ? " checked" : "",
                    static_cast<const char*>(path), static_cast<const char*>(label));
        out += line;
    }
}

void CScriptRunner::WriteDump(const char* path)
{
    CString out;
    CArdenoApp* app = GetArdenoApp();
    out += CString("mode ") + (app ? ModeName(app->m_startMode) : "none") + "\n";
    out += CString("datafolder ") + (app ? app->dataFolder : CString()) + "\n";
    // The window the steps act in, by its title.
    if (CWnd* active = ActiveWindow())
    {
        CString title;
        active->GetWindowText(title);
        out += "active " + title + "\n";
    }
    CAppMainFrame* frame = GetAppMainFrame();
    if (frame)
    {
        CString title;
        frame->GetWindowText(title);
        out += "title " + title + "\n";
        for (int i = 0; i < frame->GetStatusPaneCount(); ++i)
        {
            CString line;
            line.Format("pane %d %s\n", i, static_cast<const char*>(frame->GetStatusPaneText(i)));
            out += line;
        }
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(frame->GetWx()))
        {
            const wxRect r = top->GetRect();
            CString window;
            window.Format("window %d,%d,%d,%d%s\n", r.x, r.y, r.x + r.width, r.y + r.height,
                          top->IsMaximized() ? " max" : "");
            out += window;
        }
        CString count;
        count.Format("mdichildren %d\n", static_cast<int>(frame->GetChildren().size()));
        out += count;
        for (CMDIChildWnd* c : frame->GetChildren())
        {
            CString t;
            c->GetWindowText(t);
            out += "child " + t + "\n";
        }
        if (CMDIChildWnd* active = frame->MDIGetActive())
        {
            CString t;
            active->GetWindowText(t);
            out += "activechild " + t + "\n";
        }
        // The navigator: shown or not, and the node it marks.
        if (CNavigateBar* bar = GetNavigatorBar())
        {
            out += CString("navigatorbar ") + (bar->IsBarVisible() ? "shown" : "hidden") + "\n";
            CNavigateDlg* panel = bar->GetContainer().GetPanel(0);
            if (CPTreeNodeBase* node = panel ? panel->GetTree().GetCurrentNode() : nullptr)
                out += "navigator " + node->GetText() + "\n";
        }
        if (wxMenuBar* bar = frame->GetMenuBar())
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            {
                CString top = FromWx(bar->GetMenuLabelText(i));
                out += "menu " + top + "\n";
                DumpMenu(out, frame, bar->GetMenu(i), top + " > ");
            }
        CString buttons;
        buttons.Format("toolbarentries %d\nactivations %d\n", static_cast<int>(frame->GetToolBarButtons().size()),
                       GetActivationRequestCount());
        out += buttons;
    }
    for (const CString& text : shown)
    {
        CString one = text;
        one.Replace("\r", "\\r");
        one.Replace("\n", "\\n");
        out += "messagebox " + one + "\n";
    }
    WriteFileAtomically(path, AnsiToUtf8(out.view()));
}

} // namespace

bool ParseTestScript(std::string_view text, std::vector<TestScriptStep>& steps, CString& error)
{
    std::vector<TestScriptStep> result;
    if (text.size() > kMaxScriptBytes)
    {
        error = "script too long";
        return false;
    }
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > kMaxLine)
        {
            error.Format("line %d: too long", lineNo);
            return false;
        }
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line = line.substr(first);
        size_t blank = line.find(' ');
        TestScriptStep step;
        step.verb = Utf8ToAnsi(line.substr(0, blank));
        auto known = KnownVerbs().find(std::string(step.verb));
        if (known == KnownVerbs().end())
        {
            error.Format("line %d: unknown step", lineNo);
            return false;
        }
        std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        // settext and type keep the blanks of their text, writetext of its path; the other
        // steps take blank-separated words.
        if (step.verb == "settext" || step.verb == "type" || step.verb == "writetext")
        {
            size_t b = rest.find(' ');
            step.args.push_back(Utf8ToAnsi(rest.substr(0, b)));
            if (b != std::string_view::npos)
                step.args.push_back(Utf8ToAnsi(rest.substr(b + 1)));
        }
        else if (step.verb == "screenshot" || step.verb == "dialogshot" || step.verb == "dump" ||
                 step.verb == "touch" || step.verb == "stamp" || step.verb == "waitfile" || step.verb == "waittitle")
        {
            if (!rest.empty())
                step.args.push_back(Utf8ToAnsi(rest));
        }
        else
        {
            while (!rest.empty())
            {
                size_t b = rest.find(' ');
                if (b != 0)
                    step.args.push_back(Utf8ToAnsi(rest.substr(0, b)));
                rest = b == std::string_view::npos ? std::string_view() : rest.substr(b + 1);
            }
        }
        if (step.args.size() < known->second)
        {
            error.Format("line %d: missing argument", lineNo);
            return false;
        }
        if (result.size() >= kMaxSteps)
        {
            error = "too many steps";
            return false;
        }
        result.push_back(std::move(step));
    }
    steps = std::move(result);
    return true;
}

namespace {

// The steps a probe takes: they read the program's state back and change nothing a user sees.
bool IsProbeStep(const CString& verb)
{
    static const char* const kReading[] = {"dump",  "screenshot", "dialogshot", "writetext",
                                           "rect",  "windows",    "popups",     "accounts",   "desktopshot", "rows", "focus", "touch",
                                           "stamp",  "fieldtext"};
    return std::any_of(std::begin(kReading), std::end(kReading), [&](const char* v) { return verb == v; });
}

// Reads the lines the test has appended to the probe file since the last look; a line counts
// once it has its end of line.
class CProbeFeed : public wxTimer
{
public:
    explicit CProbeFeed(CString path) : m_path(std::move(path)) {}

    void Notify() override
    {
        std::string text;
        if (!ReadWholeFile(m_path, text, kMaxProbeBytes) || text.size() <= m_offset)
            return;
        const size_t end = text.rfind('\n');
        if (end == std::string::npos || end + 1 <= m_offset)
            return;
        std::string_view fresh(text.data() + m_offset, end + 1 - m_offset);
        m_offset = end + 1;
        std::vector<TestScriptStep> steps;
        CString error;
        if (!ParseTestScript(fresh, steps, error))
        {
            std::fprintf(stderr, "ARDENO_TEST_PROBE: %s\n", static_cast<const char*>(error));
            return;
        }
        for (TestScriptStep& step : steps)
        {
            if (IsProbeStep(step.verb))
                Runner().steps.push_back(std::move(step));
            else
                std::fprintf(stderr, "ARDENO_TEST_PROBE: refused step: %s\n", static_cast<const char*>(step.verb));
        }
        wxWakeUpIdle();
    }

private:
    static constexpr uint64_t kMaxProbeBytes = 16 * 1024 * 1024;
    CString m_path;
    size_t m_offset = 0;
};

void InstallIdleStepping()
{
    if (wxTheApp)
        wxTheApp->Bind(wxEVT_IDLE, [](wxIdleEvent& e) {
            e.Skip();
            Runner().OnIdle(e);
        });
}

// The probe of an acceptance test, which drives the program through the display as a user
// does: ARDENO_TEST_PROBE names a file the test appends steps to; only steps that read state
// back run, and the message boxes stay the real ones (each is also written to the error stream).
void InstallTestProbe(const char* path)
{
    CScriptRunner& runner = Runner();
    runner.running = true;
    runner.probe = true;
    runner.trace = std::getenv("ARDENO_TEST_SCRIPT_TRACE") != nullptr;
    runner.realBoxes = GetMessageBoxDisplay();
    SetMessageBoxDisplay(&runner);
    // Lives as long as the process: it may fire in any loop up to the last.
    auto* feed = new CProbeFeed(Utf8ToAnsi(path));
    feed->Start(50);
    InstallIdleStepping();
}

} // namespace

void InstallTestScriptRunner()
{
    const char* path = std::getenv("ARDENO_TEST_SCRIPT");
    CScriptRunner& runner = Runner();
    if (runner.running)
        return;
    if (const char* probe = std::getenv("ARDENO_TEST_PROBE"); probe && *probe && (!path || !*path))
    {
        InstallTestProbe(probe);
        return;
    }
    if (!path || !*path)
        return;
    std::string text;
    CString error;
    if (!ReadWholeFile(Utf8ToAnsi(path), text, kMaxScriptBytes) || !ParseTestScript(text, runner.steps, error))
    {
        std::fprintf(stderr, "ARDENO_TEST_SCRIPT: %s\n", error.IsEmpty() ? "cannot be read" : static_cast<const char*>(error));
        return;
    }
    runner.running = true;
    runner.trace = std::getenv("ARDENO_TEST_SCRIPT_TRACE") != nullptr;
    // The answers at the head of the script are queued at once: the start shows its boxes
    // before the event loop runs the first step.
    while (runner.next < runner.steps.size() &&
           (runner.steps[runner.next].verb == "answer" || runner.steps[runner.next].verb == "escape"))
        runner.RunStep(runner.steps[runner.next++]);
    SetMessageBoxDisplay(&runner);
    // The order the modal loops start in is their nesting: the script's quit ends them from
    // the innermost out.
    SetModalDialogHook([](CDialog& dialog) {
        std::vector<HWND>& modals = Runner().modals;
        std::erase_if(modals, [](HWND h) { return !::IsWindow(h); });
        modals.push_back(dialog.m_hWnd);
    });
    InstallIdleStepping();
}

bool IsTestScriptRunning()
{
    return Runner().running;
}
