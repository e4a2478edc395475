/*
 * Lets a test run real dialogs without a person at the screen. StartGuiForTests must succeed
 * first: it brings wx up and hooks RunModalScript into modal dialogs, so a dialog that starts
 * running modally consumes the oldest entry of the shared script queue. Such a script usually
 * wraps the dialog in a CDialogDriver, whose methods look controls up by id, send them messages or
 * wx events, and then call PumpGuiEvents so that the consequences have run before the test looks.
 * WaitForGui repeats that pumping for results that depend on the X server, and the screenshot
 * methods build on both.
 */
#include "platform/gui/DialogTestDriver.h"

#include "platform/gui/Controls.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/WndImpl.h"
#include "platform/text/CodePage.h"

#include <fstream>
#include <sstream>
#include <vector>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/window.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <deque>

namespace {

// First in, first out: scripts must be queued in the order in which their dialogs will open,
// nested ones included.
std::deque<std::function<void(CDialog&)>>& Scripts()
{
    static std::deque<std::function<void(CDialog&)>> s;
    return s;
}

int g_unscripted = 0;

// wx would answer a failed assertion with a message box that nobody closes under the virtual
// display; the test prints it instead and goes on.
void PrintAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    // The utf8_str() buffers are temporaries that live until the end of the full expression, so
    // their data() pointers may be used inside this call but not stored beforehand.
    fprintf(stderr, "wx assertion %s:%d %s: %s %s\n", file.utf8_str().data(), line, func.utf8_str().data(),
            cond.utf8_str().data(), msg.utf8_str().data());
}

void RunModalScript(CDialog& dialog)
{
    // Kept apart from the dialog, because the script may destroy the window and m_hWnd could then
    // no longer tell which one it was.
    HWND h = dialog.m_hWnd;
    if (Scripts().empty())
    {
        ++g_unscripted;
        // Named on the test's output, so that a stray dialog can be found.
        CString title;
        dialog.GetWindowText(title);
        fprintf(stderr, "unscripted modal dialog \"%s\"\n", title.GetString());
        dialog.EndDialog(IDCANCEL);
        return;
    }
    // The script leaves the queue before it runs, since it may itself open a modal dialog. With
    // scripts A and B queued, A runs for the first dialog, and a dialog opened by A finds B at the
    // front.
    auto script = std::move(Scripts().front());
    Scripts().pop_front();
    script(dialog);
    // Lets a close that the script has set off by an event take effect before the dialog is judged
    // to be still running.
    PumpGuiEvents();
    if (IsWindow(h) && dialog.IsRunningModal() && CWnd::FromHandle(h) == &dialog)
    {
        ++g_unscripted;
        dialog.EndDialog(IDCANCEL);
    }
}

} // namespace

bool StartGuiForTests()
{
    // A failed start is remembered too: state 2 makes later calls return false without a second
    // attempt at initialising wx.
    static int state = 0;  // 0 not tried, 1 running, 2 no display
    if (state)
        return state == 1;
    static char name[] = "ardeno_test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    // Installed ahead of the wxApp and wxEntryStart, so that assertions raised during the start
    // are printed as well.
    wxSetAssertHandler(PrintAssertion);
    wxApp::SetInstance(new wxApp);
    // Initialises wx and runs the application's OnInit, but enters no main loop; events are
    // handled when PumpGuiEvents or a modal loop runs them.
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        state = 2;
        return false;
    }
    InstallCompactStyle();
    SetModalDialogHook(RunModalScript);
    state = 1;
    return true;
}

bool RegisterDialogTemplateFile(const char* path, CString& error)
{
    // A null path becomes an empty name, which cannot be opened, so it ends in the same error
    // return as an unreadable file.
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
    {
        error = CString("cannot read ") + (path ? path : "");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<DialogTemplate> templates;
    // The whole text is parsed before the first template is registered, so a file with a syntax
    // error registers nothing.
    if (!ParseDialogTemplates(text.str(), templates, error))
        return false;
    for (const DialogTemplate& t : templates)
        RegisterDialogTemplate(t);
    return true;
}

void PumpGuiEvents()
{
    if (!wxTheApp)
        return;
    // One round can create work for the next, for instance an event handler that posts a message.
    // The limit of 20 rounds keeps an idle handler that asks for more time on each call from
    // holding the test here.
    for (int i = 0; i < 20; ++i)
    {
        // The argument true makes a nested Yield return quietly instead of asserting, which
        // matters because scripts pump events from inside other event handling.
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        bool more = wxTheApp->ProcessIdle();
        while (gtk_events_pending())
        {
            // FALSE means do not block: the iteration returns even if the pending event has gone
            // meanwhile. Having handled one forces another round, as it may have queued work for
            // wx.
            gtk_main_iteration_do(FALSE);
            more = true;
        }
        if (!more && !wxTheApp->HasPendingEvents())
            break;
    }
}

bool WaitForGui(const std::function<bool()>& done, int timeoutMs)
{
    // The clock counts microseconds, so 15000 ms becomes 15,000,000. The cast comes before the
    // multiplication, which would overflow a 32-bit int from about 2.1 million ms on.
    const gint64 end = g_get_monotonic_time() + static_cast<gint64>(timeoutMs) * 1000;
    for (;;)
    {
        if (GdkDisplay* display = gdk_display_get_default())
            gdk_display_sync(display);
        PumpGuiEvents();
        if (done())
            return true;
        // The state is looked at once more after the deadline, so done() can run twice in the last
        // round and must tolerate that.
        if (g_get_monotonic_time() >= end)
            return done();
        // The X server and the toolkit's frame clock get their turn before the next look.
        g_usleep(5000);
    }
}

void QueueModalScript(std::function<void(CDialog&)> script)
{
    Scripts().push_back(std::move(script));
}

void ClearModalScripts()
{
    Scripts().clear();
}

// Reading resets the count, so a test can call this at its start to drop what earlier tests left
// behind.
int TakeUnscriptedModalCount()
{
    int n = g_unscripted;
    g_unscripted = 0;
    return n;
}

CString GetTestProgramFolder()
{
    char buf[4096];
    // readlink writes no terminating zero; one byte of the buffer is held back for the one set
    // below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    buf[n] = 0;
    CString path = Utf8ToAnsi(buf);
    // For "/build/run" the last slash is at index 6, and Left(6) gives "/build", without a
    // trailing slash.
    int slash = path.ReverseFind('/');
    return slash > 0 ? path.Left(slash) : CString(".");
}

void CDialogDriver::SetText(int id, const char* text)
{
    if (CWnd* w = Item(id))
        w->SetWindowText(text);
}

CString CDialogDriver::Text(int id) const
{
    CString t;
    if (CWnd* w = Item(id))
        w->GetWindowText(t);
    return t;
}

void CDialogDriver::Type(int id, const char* text)
{
    CWnd* w = Item(id);
    if (!w || !text)
        return;
    HWND h = w->m_hWnd;
    w->SetFocus();
    PumpGuiEvents();
    // GTK selects an edit's whole text when it takes the focus; typing goes on at the end.
    if (WndData* d = FindWndData(h); d && (d->kind == WndKind::Edit || d->kind == WndKind::Combo))
    {
        // Start and end are both the text length, which gives an empty selection behind the last
        // character: for "abc" the edit gets 3 and 3. A combo box takes the same pair packed into
        // one LPARAM.
        int n = w->GetWindowTextLength();
        if (d->kind == WndKind::Edit)
            w->SendMessage(EM_SETSEL, static_cast<WPARAM>(n), n);
        else
            w->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<unsigned>(n), static_cast<unsigned>(n)));
    }
    TypeOn(id, text);
}

void CDialogDriver::TypeOn(int id, const char* text)
{
    CWnd* w = Item(id);
    if (!w || !text)
        return;
    HWND h = w->m_hWnd;
    // A character may make the program close the dialog, so the handle is tested before each one
    // and the rest of the text is dropped once the window has gone.
    for (const char* p = text; *p && IsWindow(h); ++p)
    {
        // Without the cast, a cp1252 character above 127 would be negative where char is signed:
        // 0xE9 would arrive as a huge number instead of 233.
        UINT code = static_cast<unsigned char>(*p);
        MSG m{h, WM_CHAR, code, 1};
        bool stopped = false;
        // The control is asked first, then its parents up to the driven dialog. The first to
        // return nonzero consumes the character, and WM_CHAR is not sent for it.
        for (CWnd* c = CWnd::FromHandle(h); c && !stopped; c = c->GetParent())
        {
            stopped = c->PreTranslateMessage(&m) != 0;
            if (c->m_hWnd == m_dialog.m_hWnd)
                break;
        }
        if (!stopped)
            ::SendMessage(h, WM_CHAR, code, 1);
    }
    PumpGuiEvents();
}

void CDialogDriver::Click(int id)
{
    if (CWnd* w = Item(id))
        w->SendMessage(BM_CLICK, 0, 0);
    PumpGuiEvents();
}

void CDialogDriver::Choose(int id, int index)
{
    CWnd* w = Item(id);
    WndData* d = w ? FindWndData(w->m_hWnd) : nullptr;
    if (!d)
        return;
    if (d->kind == WndKind::ComboList || d->kind == WndKind::Combo)
    {
        auto* c = static_cast<wxChoice*>(d->wx);
        c->SetSelection(index);
        if (d->kind == WndKind::Combo)
            static_cast<wxComboBox*>(d->wx)->ChangeValue(c->GetString(static_cast<unsigned>(index)));
        // Setting a selection from code raises no wx event, so the one a user's choice would cause
        // is built by hand and given to the control's handlers.
        wxCommandEvent e(d->kind == WndKind::Combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, d->wx->GetId());
        e.SetEventObject(d->wx);
        e.SetInt(index);
        d->wx->GetEventHandler()->ProcessEvent(e);
    }
    else if (d->kind == WndKind::OwnerDrawList)
    {
        ::SendMessage(d->hwnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // LB_SETCURSEL sends no notification of its own either; the parent is told directly, since
        // this list has no wx event to pass on.
        NotifyParentCommand(*d, LBN_SELCHANGE);
    }
    else if (d->kind == WndKind::ListBox)
    {
        auto* l = static_cast<wxListBox*>(d->wx);
        l->SetSelection(index);
        wxCommandEvent e(wxEVT_LISTBOX, d->wx->GetId());
        e.SetEventObject(d->wx);
        e.SetInt(index);
        d->wx->GetEventHandler()->ProcessEvent(e);
    }
    PumpGuiEvents();
}

void CDialogDriver::PressKey(UINT vk)
{
    HWND h = m_dialog.m_hWnd;
    // The dialog's keyboard handling comes first. The focused window receives the key only if the
    // dialog did not use it and still exists, as Escape may just have closed it.
    if (!DialogKeyDown(h, vk) && IsWindow(h))
    {
        if (HWND focus = GetFocus())
            ::SendMessage(focus, WM_KEYDOWN, vk, 1);
    }
    PumpGuiEvents();
}

void CDialogDriver::Close()
{
    m_dialog.SendMessage(WM_CLOSE, 0, 0);
    PumpGuiEvents();
}

namespace {

// Saves the picture as a PNG file and frees it; false for no picture or a failed save.
bool SavePicture(GdkPixbuf* pixbuf, const char* pngPath)
{
    if (!pixbuf)
        return false;
    GError* error = nullptr;
    bool ok = gdk_pixbuf_save(pixbuf, AnsiToUtf8(pngPath).c_str(), "png", &error, nullptr);
    if (error)
        g_error_free(error);
    // The caller hands over its reference, which is released whether or not the save succeeded.
    g_object_unref(pixbuf);
    return ok;
}

} // namespace

bool CDialogDriver::SaveScreenshot(const char* pngPath) const
{
    wxWindow* w = m_dialog.GetWx();
    if (!w || !pngPath)
        return false;
    // Resizes and moves reach the X server asynchronously: wait until it has done them.
    gdk_display_sync(gdk_display_get_default());
    PumpGuiEvents();
    w->Refresh();
    UpdateAfterPendingLayout(w);
    PumpGuiEvents();
    gdk_display_sync(gdk_display_get_default());
    PumpGuiEvents();
    GtkWidget* widget = w->GetHandle();
    GdkWindow* gw = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gw)
        return false;
    // A window shown a moment ago may not be on the screen yet (the X server maps it
    // asynchronously); its picture can be taken only once it is.
    GdkPixbuf* picture = nullptr;
    // The lambda stores the picture as it reports success, and WaitForGui returns at the first
    // success, so at most one picture is made. After five seconds without one, picture is still
    // null and SavePicture answers false.
    WaitForGui([&] {
        if (!gdk_window_is_viewable(gw))
            return false;
        picture = gdk_pixbuf_get_from_window(gw, 0, 0, gdk_window_get_width(gw), gdk_window_get_height(gw));
        return picture != nullptr;
    }, 5000);
    return SavePicture(picture, pngPath);
}

bool CDialogDriver::SaveScreenAreaShot(const char* pngPath) const
{
    wxWindow* w = m_dialog.GetWx();
    if (!w || !pngPath)
        return false;
    // The screen shows a change only after the toolkit's next frames have been drawn.
    for (int frame = 0; frame < 10; ++frame)
    {
        gdk_display_sync(gdk_display_get_default());
        PumpGuiEvents();
        g_usleep(20000);
    }
    // Taken from the root window in screen coordinates, so popups show where they overlap the
    // dialog's rectangle; what reaches beyond it is cut off.
    wxRect r = w->GetScreenRect();
    GdkWindow* root = gdk_get_default_root_window();
    return SavePicture(root ? gdk_pixbuf_get_from_window(root, r.x, r.y, r.width, r.height) : nullptr, pngPath);
}

void DeliverInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Relies on the mouse messages having consecutive numbers from WM_MOUSEMOVE to WM_MOUSEWHEEL.
    if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL)
        DeliverMouseInput(window, message, wParam, lParam);
    else if (DispatchInput(window, message, wParam, lParam) && IsWindow(window))
    {
        if ((message == WM_KEYDOWN || message == WM_CHAR) && OwnerDrawListInputDefault(window, message, wParam, lParam))
            return;
        // What the user's character does when the window leaves it to the default: the window
        // class's own behaviour, not the window's handler a second time.
        if (message == WM_CHAR)
            if (CWnd* wnd = CWnd::FromHandle(window))
                wnd->DefWindowProc(message, wParam, lParam);
    }
}
