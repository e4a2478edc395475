#include "ui/dialogs/CoolControls.h"

#include "platform/gui/CtlColor.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Manager = CCoolControlsManager;

constexpr UINT_PTR kHoverTimer = 0x4C4F;
constexpr WORD kHot = 0x1;
constexpr WORD kSmall = 0x2;
constexpr WORD kFocused = 0x4;
constexpr WORD kReadOnly = 0x8;

DWORD CurrentThreadId()
{
    return static_cast<DWORD>(std::hash<std::thread::id>()(std::this_thread::get_id()));
}

bool Is(const char* a, const char* b)
{
    return a && b && CompareNoCaseSv(a, b) == 0;
}

CString ClassOf(HWND h)
{
    char name[65];
    int n = GetClassName(h, name, sizeof name);
    return n > 0 ? CString(name) : CString();
}

DWORD StyleOf(HWND h)
{
    CWnd* w = CWnd::FromHandle(h);
    return w ? w->GetStyle() : 0;
}

// Receives the hover timer.
class CHoverTimerWnd : public CWnd
{
public:
    explicit CHoverTimerWnd(Manager& manager) : m_manager(manager) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kHoverTimer)
        {
            POINT p;
            GetCursorPos(&p);
            m_manager.HoverTick(p);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    Manager& m_manager;
};

std::unique_ptr<Manager::CCMControl> MakeHandler(const char* name)
{
    static const std::pair<const char*, std::function<std::unique_ptr<Manager::CCMControl>()>> kinds[] = {
        {"CCMControl", [] { return std::make_unique<Manager::CCMControl>(); }},
        {"CCMEdit", [] { return std::make_unique<Manager::CCMEdit>(); }},
        {"CCMEditCombo", [] { return std::make_unique<Manager::CCMEditCombo>(); }},
        {"CCMComboBox", [] { return std::make_unique<Manager::CCMComboBox>(); }},
        {"CCMDateTime", [] { return std::make_unique<Manager::CCMDateTime>(); }},
        {"CCMPushButton", [] { return std::make_unique<Manager::CCMPushButton>(); }},
        {"CCMCheckBox", [] { return std::make_unique<Manager::CCMCheckBox>(); }},
        {"CCMRadioButton", [] { return std::make_unique<Manager::CCMRadioButton>(); }},
        {"CCMUpDown", [] { return std::make_unique<Manager::CCMUpDown>(); }},
        {"CCMScrollBar", [] { return std::make_unique<Manager::CCMScrollBar>(); }},
        {"CCMHeaderCtrl", [] { return std::make_unique<Manager::CCMHeaderCtrl>(); }},
        {"CCMTrackbar", [] { return std::make_unique<Manager::CCMTrackbar>(); }},
        {"CCMToolbar", [] { return std::make_unique<Manager::CCMToolbar>(); }},
        {"CCMIPAddress", [] { return std::make_unique<Manager::CCMIPAddress>(); }},
        {"CCMTabControl", [] { return std::make_unique<Manager::CCMTabControl>(); }},
        {"CCMGXGrid", [] { return std::make_unique<Manager::CCMGXGrid>(); }},
    };
    for (auto& [n, make] : kinds)
        if (std::strcmp(n, name) == 0)
            return make();
    return nullptr;
}

} // namespace

const char* CoolHandlerForClass(const char* className, DWORD s, DWORD exStyle, const char* parentClass,
                                DWORD parentStyle, CoolChildren* children)
{
    CoolChildren dummy = CoolChildren::None;
    CoolChildren& kids = children ? *children : dummy;
    kids = CoolChildren::None;
    bool edge = (exStyle & WS_EX_CLIENTEDGE) != 0;
    auto withEdge = [edge](const char* handler) { return edge ? handler : nullptr; };
    if (Is(className, "Button"))
    {
        if ((s & 7) == 7 || (s & BS_FLAT))
            return nullptr;
        if ((s & 0xB) == 0xB)
            return "CCMPushButton";
        if ((s & 3) == 3 || (s & 2) || (s & 5) == 5)
            return "CCMCheckBox";
        if ((s & 9) == 9 || (s & 4))
            return "CCMRadioButton";
        return "CCMPushButton";
    }
    if (Is(className, "ComboBox") || Is(className, "OSTREL_DIALOGCOMBO"))
    {
        if ((s & 3) == 1)
        {
            kids = CoolChildren::All;
            return nullptr;
        }
        return "CCMComboBox";
    }
    if (Is(className, "Edit") || Is(className, "OSTREL_CALENDARDEVIATION"))
    {
        if (Is(parentClass, "ComboBox") && (parentStyle & 3) == 1)
            return "CCMEditCombo";
        return withEdge("CCMEdit");
    }
    if (Is(className, "ListBox") || Is(className, "OSTREL_PDATECONTROL"))
        return withEdge("CCMControl");
    if (Is(className, "SysListView32"))
    {
        if (!edge)
            return nullptr;
        kids = CoolChildren::First;
        return "CCMControl";
    }
    if (Is(className, "SHELLDLL_DefView") || Is(className, "ComboBoxEx32"))
    {
        kids = CoolChildren::First;
        return nullptr;
    }
    if (Is(className, "SysTreeView32") || Is(className, "ComboLBox") || Is(className, "msctls_hotkey32") ||
        Is(className, "RichEdit") || Is(className, "RichEdit20W") || Is(className, "GXEDIT") ||
        Is(className, "OSTREL_BIGLISTRS") || Is(className, "OSTREL_PTREEWND"))
        return withEdge("CCMControl");
    if (Is(className, "SysDateTimePick32"))
    {
        if (!edge)
            return nullptr;
        if (s & 1)
            kids = CoolChildren::First;
        return "CCMDateTime";
    }
    if (Is(className, "SysMonthCal32"))
        return "CCMControl";
    if (Is(className, "msctls_updown32"))
        return "CCMUpDown";
    if (Is(className, "ScrollBar"))
        return (s & 0x18) ? nullptr : "CCMScrollBar";
    if (Is(className, "SysIPAddress32"))
        return withEdge("CCMIPAddress");
    if (Is(className, "msctls_trackbar32"))
        return "CCMTrackbar";
    if (Is(className, "SysHeader32"))
        return (s & 2) ? "CCMHeaderCtrl" : nullptr;
    if (Is(className, "ToolbarWindow32"))
    {
        if (s & 0x800)
            return nullptr;
        kids = CoolChildren::All;
        return "CCMToolbar";
    }
    if (Is(className, "SysTabControl32"))
    {
        kids = CoolChildren::First;
        return "CCMTabControl";
    }
    if (Is(className, "GXWND"))
        return withEdge("CCMGXGrid");
    return nullptr;
}

// ---- Handlers -----------------------------------------------------------------------------------

LRESULT Manager::CCMControl::WindowProc(UINT message, WPARAM, LPARAM)
{
    // The control has already handled the message itself; only its state is drawn again.
    switch (message)
    {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_PAINT:
    case WM_NCPAINT: DrawControl(); return 0;
    case WM_NCDESTROY:
        if (m_manager)
            m_manager->RemoveControl(m_hWnd);  // deletes this handler
        return 0;
    default: return 0;
    }
}

bool Manager::CCMControl::NeedsHoverUpdate(POINT)
{
    return !m_manager || m_hWnd != m_manager->GetHotWindow();
}

void Manager::CCMControl::GetDrawContext(HDC* dc, RECT* rect)
{
    // GTK draws the control: there is no device to draw a border on, only its rectangle.
    if (dc)
        *dc = nullptr;
    if (rect)
    {
        RECT r{};
        GetWindowRect(m_hWnd, &r);
        *rect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    }
}

void Manager::CCMControl::DrawBorder(HDC, const RECT&)
{
    SetWidgetStyleClass(m_hWnd, "flat-hot", (state & (kHot | kFocused)) != 0);
}

int Manager::CCMControl::IsFocused()
{
    return GetFocus() == m_hWnd ? 1 : 0;
}

void Manager::CCMControl::SetState(WORD remove, WORD add)
{
    state = static_cast<WORD>(add | (state & ~remove));
    DrawControl();
}

void Manager::CCMControl::DrawControl()
{
    if (!IsWindow(m_hWnd))
        return;
    HDC dc = nullptr;
    RECT rect{};
    GetDrawContext(&dc, &rect);
    if (IsFocused() == 1)
        state |= kFocused;
    else
        state &= static_cast<WORD>(~kFocused);
    if (rect.bottom - rect.top < 30)
        state |= kSmall;
    else
        state &= static_cast<WORD>(~kSmall);
    bool hotBoth = (previousState & kHot) && (state & kHot);
    bool focusBoth = (previousState & kFocused) && (state & kFocused);
    if (!(hotBoth || focusBoth) || AlwaysRedraw())
        DrawBorder(dc, rect);
    previousState = state;
}

void Manager::CCMEdit::DrawBorder(HDC dc, const RECT& rect)
{
    if (StyleOf(m_hWnd) & ES_READONLY)
        state |= kReadOnly;
    else
        state &= static_cast<WORD>(~kReadOnly);
    CCMControl::DrawBorder(dc, rect);
}

void Manager::CCMEditCombo::GetDrawContext(HDC* dc, RECT* rect)
{
    CCMEdit::GetDrawContext(dc, rect);
    if (rect)
        *rect = RECT{rect->left - 3, rect->top - 3, rect->right + 3, rect->bottom + 3};
}

int Manager::CCMComboBox::IsFocused()
{
    HWND focus = GetFocus();
    if ((StyleOf(m_hWnd) & 3) == CBS_DROPDOWN)
    {
        CWnd* w = CWnd::FromHandle(m_hWnd);
        CWnd* edit = w ? w->GetWindow(GW_CHILD) : nullptr;
        if (edit)
            return edit->m_hWnd == focus ? 1 : 0;
    }
    return focus == m_hWnd ? 1 : 0;
}

namespace {

bool FocusInside(HWND window)
{
    for (HWND h = GetFocus(); h; h = GetParent(h))
        if (h == window)
            return true;
    return false;
}

} // namespace

int Manager::CCMIPAddress::IsFocused()
{
    return FocusInside(m_hWnd) && GetFocus() != m_hWnd ? 1 : 0;
}

int Manager::CCMGXGrid::IsFocused()
{
    return FocusInside(m_hWnd) ? 1 : 0;
}

LRESULT Manager::CCMDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE && m_manager)
        m_manager->AddControl(reinterpret_cast<HWND>(lParam));
    return 0;
}

// ---- The manager --------------------------------------------------------------------------------

Manager::CCoolControlsManager() = default;

Manager::~CCoolControlsManager()
{
    RemoveWindowObserver(this);
    StopTimer();
    for (auto& [h, handler] : m_controls)
        if (IsWindow(h))
        {
            SetWidgetStyleClass(h, "flat", false);
            SetWidgetStyleClass(h, "flat-hot", false);
        }
    m_controls.clear();
    m_dialogs.clear();
    m_timerWnd.reset();
}

void Manager::InstallHook(DWORD, BOOL)
{
    dialogOnly = 1;
    DWORD thread = CurrentThreadId();
    if (!m_hooks.count(thread))
        m_hooks[thread] = 1;
    AddWindowObserver(this);
}

void Manager::UninstallHook(DWORD threadId)
{
    DWORD thread = threadId == static_cast<DWORD>(-1) ? CurrentThreadId() : threadId;
    m_hooks.erase(thread);
    if (m_hooks.empty())
        StopTimer();
}

Manager::CCMControl* Manager::FindControl(HWND window) const
{
    auto it = m_controls.find(window);
    return it == m_controls.end() ? nullptr : it->second.get();
}

bool Manager::AddControl(HWND window)
{
    if (!window || !IsWindow(window) || m_controls.count(window))
        return false;
    CWnd* w = CWnd::FromHandle(window);
    CWnd* parent = w->GetParent();
    CoolChildren kids = CoolChildren::None;
    CString parentClass = parent ? ClassOf(parent->m_hWnd) : CString();
    const char* handlerName = CoolHandlerForClass(ClassOf(window), w->GetStyle(), w->GetExStyle(), parentClass,
                                                  parent ? parent->GetStyle() : 0, &kids);
    if (kids != CoolChildren::None)
    {
        std::vector<HWND> children;
        for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        {
            children.push_back(c->m_hWnd);
            if (kids == CoolChildren::First)
                break;
        }
        for (HWND c : children)
            AddControl(c);
    }
    if (!handlerName)
        return false;
    std::unique_ptr<CCMControl> handler = MakeHandler(handlerName);
    handler->m_hWnd = window;
    handler->m_manager = this;
    handler->clientEdge = (w->GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    m_controls[window] = std::move(handler);
    SetWidgetStyleClass(window, "flat", true);
    if (timerId == 0)
        StartTimer();
    return true;
}

bool Manager::RemoveControl(HWND window)
{
    auto it = m_controls.find(window);
    if (it == m_controls.end())
        return false;
    if (IsWindow(window))
    {
        SetWidgetStyleClass(window, "flat", false);
        SetWidgetStyleClass(window, "flat-hot", false);
    }
    if (m_hotWindow == window)
        m_hotWindow = nullptr;
    m_controls.erase(it);
    if (m_controls.empty())
        StopTimer();
    return true;
}

void Manager::InstallDialog(HWND dialog)
{
    if (!IsWindow(dialog) || m_dialogs.count(dialog))
        return;
    CWnd* d = CWnd::FromHandle(dialog);
    std::vector<HWND> children;
    for (CWnd* c = d->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        children.push_back(c->m_hWnd);
    for (HWND c : children)
        if ((StyleOf(c) & WS_CHILD) && ClassOf(c) != WC_DIALOG)
            AddControl(c);
    AddDialog(dialog);
    for (HWND c : children)
        if (CCMControl* handler = FindControl(c))
            handler->DrawControl();
}

void Manager::AddDialog(HWND dialog)
{
    if (!IsWindow(dialog) || m_dialogs.count(dialog))
        return;
    auto handler = std::make_unique<CCMDialog>();
    handler->m_hWnd = dialog;
    handler->m_manager = this;
    m_dialogs[dialog] = std::move(handler);
}

void Manager::StartTimer()
{
    if (!m_timerWnd)
    {
        m_timerWnd = std::make_unique<CHoverTimerWnd>(*this);
        m_timerWnd->Attach(CreateHiddenMessageWindow());
    }
    if (m_timerWnd->m_hWnd && m_timerWnd->SetTimer(kHoverTimer, 100))
        timerId = kHoverTimer;
}

void Manager::StopTimer()
{
    if (timerId && m_timerWnd && m_timerWnd->m_hWnd)
        m_timerWnd->KillTimer(kHoverTimer);
    timerId = 0;
}

void Manager::HoverTick(POINT cursor)
{
    if (m_controls.empty() || GetCapture())
        return;
    HWND under = WindowFromPoint(cursor);
    CCMControl* found = FindControl(under);
    if (!found && under)
        found = FindControl(GetParent(under));
    auto leave = [this] {
        HWND old = m_hotWindow;
        m_hotWindow = nullptr;
        if (CCMControl* was = FindControl(old))
        {
            was->SetState(kHot, 0);
            if (IsWindow(old))
                ::SendMessage(old, CPM_HOVERLEFT, 0, 0);
        }
    };
    if (found)
    {
        if (!found->NeedsHoverUpdate(cursor))
            return;
        HWND now = found->m_hWnd;
        leave();
        if (CCMControl* still = FindControl(now))
        {
            still->SetState(0, kHot);
            m_hotWindow = now;
        }
        return;
    }
    leave();
}

void Manager::OnDialogInit(HWND dialog)
{
    if (m_hooks.count(CurrentThreadId()) && IsFlatLookEnabled() && dialogOnly == 1)
        InstallDialog(dialog);
}

void Manager::OnChildCreated(HWND dialog, HWND child)
{
    auto it = m_dialogs.find(dialog);
    if (it != m_dialogs.end())
        it->second->WindowProc(WM_PARENTNOTIFY, WM_CREATE, reinterpret_cast<LPARAM>(child));
}

void Manager::OnWindowDestroyed(HWND window)
{
    if (CCMControl* handler = FindControl(window))
        handler->WindowProc(WM_NCDESTROY, 0, 0);
    m_dialogs.erase(window);
}

void Manager::OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CCMControl* handler = FindControl(window))
        handler->WindowProc(message, wParam, lParam);
}

bool Manager::OnCtlColor(HWND parent, UINT message, HDC dc, HWND control, LRESULT* brush)
{
    // Disabled combo boxes keep the window colours instead of a disabled static's grey.
    if (message != WM_CTLCOLORSTATIC || !m_dialogs.count(parent) || !(StyleOf(control) & WS_DISABLED) ||
        !Is(ClassOf(control), "ComboBox") || !dc)
        return false;
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    *brush = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    return true;
}

// ---- Switch -------------------------------------------------------------------------------------

CCoolControlsManager& GetCtrlManager()
{
    auto& slot = DialogLibrary().coolManager;
    if (!slot)
        slot = std::make_unique<CCoolControlsManager>();
    return *slot;
}

int IsFlatLookEnabled()
{
    return DialogLibrary().flatLookEnabled;
}

void SetFlatLookState(int state)
{
    DialogLibrary().flatLookEnabled = state;
}

CoolControlsSuspend::CoolControlsSuspend() : m_saved(IsFlatLookEnabled())
{
    SetFlatLookState(0);
}

CoolControlsSuspend::~CoolControlsSuspend()
{
    SetFlatLookState(m_saved);
}
