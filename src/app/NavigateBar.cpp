/*
 * Runs a side bar that shows and hides itself around a container of navigator panels, and lets
 * other code reach that bar through free functions. Mouse messages start a timer in
 * OnMouseActivity, the timers come back through WindowProc, and their handlers call
 * UpdateBarVisibility, which decides from m_flags, m_visible and the active child and acts through
 * ShowBar. LayoutCaption computes the button positions that hit testing and painting share, so it
 * has to run after a size change. The free functions work on the bar registered with
 * SetNavigatorBar; until one is registered they do nothing or answer with false, null or -1.
 */
#include "app/NavigateBar.h"

#include "app/AppMessages.h"
#include "app/AppView.h"
#include "app/DialogView.h"
#include "app/NavigateDlg.h"
#include "app/AppMainFrame.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gui/Frame.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"

#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLeftButtonKey = 0x01;
constexpr int kHitClose = 20;
constexpr int kHitPin = 5;

CPoint SystemPointer()
{
    POINT p{};
    GetCursorPos(&p);
    return CPoint(p.x, p.y);
}

// Holds the state that the free functions share: the source of the pointer position and the
// registered bar, which is not owned.
struct BarContext
{
    PointerPositionFn pointer = &SystemPointer;
    CNavigateBar* bar = nullptr;
};

BarContext& Context()
{
    // A local static is built at the first call, so code that runs during static initialisation
    // can use it too.
    static BarContext context;
    return context;
}

CString StateSection(const char* section, UINT id)
{
    // Section "Main" with id 5 gives "Main-PSCBar-5", and a null section gives "-PSCBar-5".
    // snprintf cuts a longer name at 159 characters.
    char text[160];
    std::snprintf(text, sizeof text, "%s-PSCBar-%u", section ? section : "", id);
    return CString(text);
}

} // namespace

PointerPositionFn SetPointerPositionSource(PointerPositionFn source)
{
    // The old source is returned so that a caller can put it back afterwards; null selects the
    // system pointer again.
    PointerPositionFn old = Context().pointer;
    Context().pointer = source ? source : &SystemPointer;
    return old;
}

CPoint GetPointerPosition()
{
    return Context().pointer();
}

CNavigateBar* GetNavigatorBar()
{
    return Context().bar;
}

void SetNavigatorBar(CNavigateBar* bar)
{
    Context().bar = bar;
}

BEGIN_MESSAGE_MAP(CNavigateBar, CWnd)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
END_MESSAGE_MAP()

CNavigateBar::CNavigateBar()
{
    m_pin.upBitmap = "PIN_UP";
    m_pin.downBitmap = "PIN_DOWN";
    m_pin.pinPicture = true;
    m_pin.box = CSize(14, 13);
    m_close.box = CSize(11, 11);
}

CNavigateBar::~CNavigateBar()
{
    // Only the registered bar clears the registration, so destroying another bar leaves it alone
    // and the free functions never keep a pointer to a destroyed one.
    if (Context().bar == this)
        Context().bar = nullptr;
}

BOOL CNavigateBar::Create(CWnd* parent, CFrameWnd* frame, UINT id)
{
    // Stored even if the window cannot be made; the pointer tests and ShowBar rely on it.
    m_frame = frame;
    CRect rect(0, 0, m_sizeVert.cx, m_sizeVert.cy);
    if (!CWnd::Create(nullptr, "Navigering", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    // The container is a child of the bar, so the bar's own window has to exist first.
    if (!m_container.Create(kNavigateContainerTemplate, this))
        return FALSE;
    m_container.ShowWindow(SW_SHOW);
    m_visible = true;
    LayoutCaption();
    return TRUE;
}

// ---- Timers and flags ------------------------------------------------------------------------

void CNavigateBar::StartTimer(UINT_PTR id, DWORD flag)
{
    // The flag is set even without a window. A flag of 0 starts the timer without announcing a
    // delay, which OnMouseActivity uses to have the pointer checked again before anything is
    // shown.
    m_flags |= flag;
    if (GetSafeHwnd())
        SetTimer(id, kBarDelayMs);
}

void CNavigateBar::StopTimer(UINT_PTR id, DWORD flag)
{
    m_flags &= ~flag;
    if (GetSafeHwnd())
        KillTimer(id);
}

bool CNavigateBar::IsLeftButtonDown() const
{
    // GetKeyState reports a key that is down in the top bit of a signed short, so the value is
    // negative.
    return GetKeyState(kLeftButtonKey) < 0;
}

bool CNavigateBar::FocusIsInBar() const
{
    // Walks from the focus window up through its parents, so focus in the tree, the container or
    // the bar itself counts; no focus window gives false.
    for (CWnd* w = CWnd::GetFocus(); w; w = w->GetParent())
        if (w == this)
            return true;
    return false;
}

void CNavigateBar::ShowBar(bool show)
{
    // Recorded before the window call because IsPointerAtEdge and UpdateBarVisibility go by this
    // field. A bar in a docking pane is switched through the frame; otherwise its own window is
    // shown or hidden.
    m_visible = show;
    if (auto* frame = dynamic_cast<CAppMainFrame*>(m_frame); frame && frame->GetNavigationPane())
        frame->ShowNavigationPane(show);
    else if (GetSafeHwnd())
        ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Decides in three steps: a newly active child that is no page view, then the flags when no show
// delay runs, then the pointer while one does.
void CNavigateBar::UpdateBarVisibility()
{
    // A window that is no page view just became the active child: an unpinned bar gets out of
    // its way after the hide delay. Only the change counts; the delay's own re-evaluation must
    // not start it again.
    CMDIFrameWnd* mdi = dynamic_cast<CMDIFrameWnd*>(m_frame);
    CMDIChildWnd* child = mdi ? mdi->MDIGetActive() : nullptr;
    const HWND childHandle = child ? child->GetSafeHwnd() : nullptr;
    const bool childChanged = childHandle != m_lastChild;
    // Updated before any return, so the next call for the same child goes on to the flags.
    // Otherwise each hide tick would restart its own delay and the bar would never hide.
    m_lastChild = childHandle;
    CView* view = child ? child->GetActiveView() : nullptr;
    if (child && childChanged && !(view && view->IsKindOf(RUNTIME_CLASS(CAppView))))
    {
        if (!(m_flags & kPinned))
        {
            StopTimer(kBarShowTimer, kShowDelay);
            StartTimer(kBarHideTimer, kHideDelay);
        }
        // The bar stays up for now; for an unpinned one the hide timer just started makes the
        // later decision.
        ShowBar(true);
        return;
    }
    if (!(m_flags & kShowDelay))
    {
        // Traced by flags: 4 (pinned) shows, 0 hides, 2 (hide delay running) shows, and 12 (pinned
        // but held hidden) hides. A running hide delay wins over the hold.
        const bool hide = !(m_flags & kHideDelay) && (!(m_flags & kPinned) || (m_flags & kHeldHidden));
        ShowBar(!hide);
        return;
    }
    // During a show delay the bar goes only when the pointer has left it and the left button is
    // up, so a drag that started in the bar does not make it vanish.
    if (!IsPointerAtEdge() && m_visible && !IsLeftButtonDown())
    {
        StopTimer(kBarShowTimer, kShowDelay);
        ShowBar(false);
    }
    else
    {
        ShowBar(true);
    }
}

// The answer depends on m_visible. A hidden bar reacts only to the edge it is docked at, a visible
// one to both frame edges and to its whole window.
bool CNavigateBar::IsPointerAtEdge()
{
    if (!m_frame || !m_frame->GetSafeHwnd())
        return false;
    CPoint pointer = GetPointerPosition();
    CPoint client = pointer;
    m_frame->ScreenToClient(&client);
    CRect area;
    m_frame->GetClientRect(&area);
    const bool inRows = client.y >= area.top && client.y < area.bottom;
    // With a client area from x 0 to 1000, the left zone is -6 to 6 and the right zone 994 to
    // 1006, so the pointer may also be slightly outside the frame's client area.
    const bool nearLeft = inRows && client.x >= area.left - kBarEdgeDistance && client.x <= area.left + kBarEdgeDistance;
    const bool nearRight =
        inRows && client.x >= area.right - kBarEdgeDistance && client.x <= area.right + kBarEdgeDistance;
    if (m_visible)
    {
        if (nearLeft || nearRight)
            return true;
        CRect own;
        if (GetSafeHwnd())
        {
            GetWindowRect(&own);
            if (own.PtInRect(pointer))
                return true;
        }
        return false;
    }
    // A floating bar has dock bar 0, which matches neither side, so while hidden it gives false.
    return (nearLeft && m_dockBar == kDockBarLeft) || (nearRight && m_dockBar == kDockBarRight);
}

void CNavigateBar::OnMouseActivity(const MSG& msg)
{
    bool nonClient = msg.message == WM_NCMOUSEMOVE;
    // The caption is a strip of the bar's own window: movement over it counts as movement over
    // the bar's frame.
    if (msg.message == WM_MOUSEMOVE && GetSafeHwnd() && msg.hwnd == GetSafeHwnd() &&
        static_cast<short>(HIWORD(msg.lParam)) < kBarCaptionHeight)
        nonClient = true;
    // Non-client movement always counts; ordinary movement counts only over the bar's caption or
    // while the mouse watch is on.
    if (!nonClient && !(msg.message == WM_MOUSEMOVE && m_mouseWatch))
        return;
    if (!IsPointerAtEdge() || m_visible)
        return;
    if (IsDocked())
    {
        // Flag 0 shows nothing yet: OnShowTimer checks after the delay whether the pointer is
        // still at the edge, so a pointer just passing by does not open the bar.
        StartTimer(kBarShowTimer, 0);
    }
    else
    {
        SetFocus();
        StartTimer(kBarHideTimer, 0);
    }
}

void CNavigateBar::OnShowTimer()
{
    if (IsPointerAtEdge())
    {
        // kShowDelay is set before the update, since UpdateBarVisibility would otherwise judge an
        // unpinned bar by its flags and hide it. The timer runs on and watches for the pointer to
        // leave.
        if (!m_visible)
            StartTimer(kBarShowTimer, kShowDelay);
        UpdateBarVisibility();
        // A floating bar changes over to the hide timer, which keeps it open for as long as it has
        // the focus.
        if (IsFloating())
        {
            SetFocus();
            StopTimer(kBarShowTimer, kShowDelay);
            StartTimer(kBarHideTimer, kHideDelay);
        }
        return;
    }
    // The pointer has left. While the left button is down nothing changes and a later tick asks
    // again. The update comes before the stop because it needs kShowDelay to choose the pointer
    // branch.
    if (!IsLeftButtonDown())
    {
        UpdateBarVisibility();
        StopTimer(kBarShowTimer, kShowDelay);
    }
}

void CNavigateBar::OnHideTimer()
{
    StopTimer(kBarShowTimer, kShowDelay);
    // The delay is renewed first and dropped only if the focus is outside the bar. For an unpinned
    // bar, focus inside leaves flags 2 and the bar stays; focus elsewhere leaves 0 and the update
    // hides it, unless the active child has just changed.
    StartTimer(kBarHideTimer, kHideDelay);
    if (!FocusIsInBar())
        StopTimer(kBarHideTimer, kHideDelay);
    UpdateBarVisibility();
}

// ---- Caption -----------------------------------------------------------------------------------

void CNavigateBar::Pin()
{
    // Both delays end here, so no later tick hides or shows a bar that has just been pinned.
    StopTimer(kBarHideTimer, kHideDelay);
    StopTimer(kBarShowTimer, kShowDelay);
    m_flags &= ~kHeldHidden;
    m_flags |= kPinned;
    m_pin.pinPicture = true;
}

void CNavigateBar::OnCloseButton()
{
    auto* frame = dynamic_cast<CAppMainFrame*>(m_frame);
    // The focus goes to the frame before the bar is hidden, so that the keyboard is not left in a
    // hidden window.
    if (m_frame)
        m_frame->SetFocus();
    if (frame)
        frame->ShowNavigatorBar(false);
    // A show delay still running could bring the closed bar back at its next tick.
    StopTimer(kBarShowTimer, kShowDelay);
}

// Setting the focus on the bar leads back here through WM_SETFOCUS, so the fallback asks for it
// only when the bar does not have it already.
void CNavigateBar::TakeFocus()
{
    // Straight to the tree: the bar's and the container's windows hold no control that takes
    // keys, and the toolkit leaves the keyboard with a window that is told to pass it on while
    // it is being given it.
    if (CNavigateDlg* panel = m_container.GetSafeHwnd() ? m_container.GetPanel(-1) : nullptr; panel && panel->GetSafeHwnd())
        panel->FocusTree();
    else if (GetSafeHwnd() && CWnd::GetFocus() != this)
        SetFocus();
}

void CNavigateBar::OnPinButton()
{
    auto* frame = dynamic_cast<CAppMainFrame*>(m_frame);
    // The value tells the frame which flag the click concerned: 4 for kPinned, 8 for kHeldHidden.
    int change = 4;
    // Tested before kPinned because a held bar is normally pinned as well. Flags 12 become 4 with
    // change 8; in the other order the click would unpin the bar instead of releasing it.
    if (m_flags & kHeldHidden)
    {
        Pin();
        change = 8;
    }
    else if (m_flags & kPinned)
    {
        m_flags &= ~kPinned;
        // The pointer is still over the bar after the click. The show delay keeps the bar open
        // until the pointer leaves; with flags 0 the next update would hide it at once.
        StartTimer(kBarShowTimer, kShowDelay);
        m_pin.pinPicture = false;
    }
    else
    {
        Pin();
    }
    if (frame)
        frame->OnNavigatorPinChanged(change);
    if (GetSafeHwnd())
        Invalidate();
}

void CNavigateBar::LayoutCaption()
{
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    // In a bar 220 wide the close button starts at x 220 - 7 - 11 = 202, y 4, and the pin at 6, 3.
    // The close button follows the right edge, the pin stays at the left.
    m_close.offset = CPoint(client.right - 7 - m_close.box.cx, client.top + 4);
    m_pin.offset = CPoint(client.left + 6, client.top + 3);
}

int CNavigateBar::HitTestCaption(CPoint point) const
{
    // PtInRect leaves out the right and bottom edges: at width 220 the close button takes x 202 to
    // 212 and y 4 to 14.
    if (CRect(m_close.offset, m_close.box).PtInRect(point))
        return kHitClose;
    if (CRect(m_pin.offset, m_pin.box).PtInRect(point))
        return kHitPin;
    return 0;
}

void CNavigateBar::PaintCaption()
{
    // WM_PAINT needs a paint DC, whose begin and end mark the area as painted; without it the
    // message would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(0, 0, client.Width(), kBarCaptionHeight, GetSysColor(COLOR_BTNFACE));
    // The etched line between the buttons.
    const int lineLeft = m_pin.offset.x + m_pin.box.cx + 4;
    const int lineRight = m_close.offset.x - 4;
    // At width 220 the line runs from x 24 to 198. At 46 or less there is no room between the
    // buttons and it is left out.
    if (lineRight > lineLeft)
    {
        const int y = kBarCaptionHeight / 2 - 1;
        dc.FillSolidRect(lineLeft, y, lineRight - lineLeft, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(lineLeft, y + 1, lineRight - lineLeft, 1, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(lineLeft, y + 2, lineRight - lineLeft, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    // An idle button gets no border. Hot looks raised and pressed looks sunken, but a pin that
    // shows its pinned picture is not drawn sunken.
    auto frameButton = [&](const CaptionButton& b) {
        if (!(b.pressed && !b.pinPicture) && !b.hot)
            return;
        const bool sunken = b.pressed && !b.pinPicture;
        const COLORREF topLeft = GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
        const COLORREF bottomRight = GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
        dc.FillSolidRect(b.offset.x, b.offset.y, b.box.cx, 1, topLeft);
        dc.FillSolidRect(b.offset.x, b.offset.y, 1, b.box.cy, topLeft);
        dc.FillSolidRect(b.offset.x, b.offset.y + b.box.cy - 1, b.box.cx, 1, bottomRight);
        dc.FillSolidRect(b.offset.x + b.box.cx - 1, b.offset.y, 1, b.box.cy, bottomRight);
    };
    frameButton(m_pin);
    frameButton(m_close);
    // The pin: a head with its needle, upright when pinned, lying when not.
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const int px = m_pin.offset.x + 1;
    const int py = m_pin.offset.y + 1;
    // A pressed pin is drawn upright even when it is not pinned, as a preview of the click.
    if (m_pin.pinPicture || m_pin.pressed)
    {
        dc.FillSolidRect(px + 3, py + 1, 6, 6, ink);
        dc.FillSolidRect(px + 2, py + 7, 8, 1, ink);
        dc.FillSolidRect(px + 5, py + 8, 2, 3, ink);
    }
    else
    {
        dc.FillSolidRect(px + 5, py + 3, 6, 6, ink);
        dc.FillSolidRect(px + 4, py + 2, 1, 8, ink);
        dc.FillSolidRect(px + 1, py + 5, 3, 2, ink);
    }
    // The close button: an X of two lines.
    CPen pen(PS_SOLID, 1, ink);
    CPen* old = dc.SelectObject(&pen);
    const int cx = m_close.offset.x + 2;
    const int cy = m_close.offset.y + 2;
    // LineTo leaves out its end point. With a box of 11, n is 7 and each stroke has 7 pixels: the
    // first ends at cx + 6, the second runs from cx + 6 back to cx.
    const int n = m_close.box.cx - 4;
    dc.MoveTo(cx, cy);
    dc.LineTo(cx + n, cy + n);
    dc.MoveTo(cx + n - 1, cy);
    dc.LineTo(cx - 1, cy + n);
    // The old pen goes back before pen is destroyed at the end of the scope; a pen must not be
    // deleted while a DC has it selected.
    dc.SelectObject(old);
}

// ---- Docking and sizes -----------------------------------------------------------------------

void CNavigateBar::OnBarStyleChange(UINT dockBar)
{
    // Read before m_dockBar changes. A move from the left to the right dock only stores the new
    // side; the rest is for a change between docked and floating.
    const bool wasFloating = IsFloating();
    m_dockBar = dockBar;
    if (wasFloating == IsFloating())
        return;
    m_styleChangePending = true;
    // Posted, not called, so visibility is judged again once the current message is finished.
    if (GetSafeHwnd())
        PostMessage(WM_NAVBAR_CHECKVISIBLE);
    if (IsFloating())
    {
        auto* frame = dynamic_cast<CAppMainFrame*>(m_frame);
        if ((!frame || frame->AllowFloatingNavigator()) && !(m_flags & kPinned))
        {
            // An unpinned floating bar stays open only while it has the focus, so it takes the
            // focus before the hide delay starts. A frame of another class counts as allowing
            // this.
            SetFocus();
            StartTimer(kBarHideTimer, kHideDelay);
        }
        return;
    }
    if (m_flags & kHideDelay)
    {
        StopTimer(kBarHideTimer, kHideDelay);
        StartTimer(kBarShowTimer, kShowDelay);
        UpdateBarVisibility();
    }
    // Docking after floating ends pinned: Pin clears both delays and the hold and leaves flags 4,
    // so the update that follows shows the bar.
    Pin();
    UpdateBarVisibility();
}

void CNavigateBar::SetSizes(CSize horizontal, CSize vertical, CSize floating)
{
    // Each component is taken separately: (-1, 300) applied to 220 x 400 gives 220 x 300.
    auto apply = [](CSize& size, CSize value) {
        if (value.cx != -1)
            size.cx = value.cx;
        if (value.cy != -1)
            size.cy = value.cy;
    };
    apply(m_sizeHorz, horizontal);
    apply(m_sizeVert, vertical);
    apply(m_sizeFloat, floating);
}

void CNavigateBar::LoadState(const char* section, CAppSupport* profile)
{
    if (!profile)
        profile = GetAppSupport();
    if (!profile)
        return;
    // The id is part of the section name and is 0 without a window, so loading before Create and
    // saving after it use different sections unless the id is 0.
    const CString name = StateSection(section, GetSafeHwnd() ? static_cast<UINT>(GetDlgCtrlID()) : 0u);
    auto read = [&](const char* key, LONG& value) {
        // A missing key reads as -1, which is below kMinSize, so missing and too small values both
        // keep the current size.
        const int stored = profile->GetProfileInt(name, key, -1);
        if (stored >= kMinSize)
            value = stored;
    };
    read("sizeHorzCX", m_sizeHorz.cx);
    read("sizeHorzCY", m_sizeHorz.cy);
    read("sizeVertCX", m_sizeVert.cx);
    read("sizeVertCY", m_sizeVert.cy);
    read("sizeFloatCX", m_sizeFloat.cx);
    read("sizeFloatCY", m_sizeFloat.cy);
}

void CNavigateBar::SaveState(const char* section, CAppSupport* profile)
{
    if (!profile)
        profile = GetAppSupport();
    if (!profile)
        return;
    // Section and key names must match those in LoadState, or the saved sizes are not found again.
    const CString name = StateSection(section, GetSafeHwnd() ? static_cast<UINT>(GetDlgCtrlID()) : 0u);
    profile->WriteProfileInt(name, "sizeHorzCX", static_cast<int>(m_sizeHorz.cx));
    profile->WriteProfileInt(name, "sizeHorzCY", static_cast<int>(m_sizeHorz.cy));
    profile->WriteProfileInt(name, "sizeVertCX", static_cast<int>(m_sizeVert.cx));
    profile->WriteProfileInt(name, "sizeVertCY", static_cast<int>(m_sizeVert.cy));
    profile->WriteProfileInt(name, "sizeFloatCX", static_cast<int>(m_sizeFloat.cx));
    profile->WriteProfileInt(name, "sizeFloatCY", static_cast<int>(m_sizeFloat.cy));
}

// ---- Messages ----------------------------------------------------------------------------------

LRESULT CNavigateBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_TIMER:
        if (wParam == kBarShowTimer)
            OnShowTimer();
        else if (wParam == kBarHideTimer)
            OnHideTimer();
        return 0;
    case WM_NAVBAR_CHECKVISIBLE:
        m_styleChangePending = false;
        UpdateBarVisibility();
        return 0;
    case WM_LBUTTONUP:
    {
        // The casts keep the sign: a low word of 0xFFFE is -2, not 65534, so a point left of or
        // above the bar misses the buttons.
        const CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const int hit = HitTestCaption(at);
        if (hit == kHitClose)
            OnCloseButton();
        else if (hit == kHitPin)
            OnPinButton();
        return 0;
    }
    case WM_MOUSEMOVE:
    {
        const CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const int hit = HitTestCaption(at);
        const bool down = (wParam & MK_LBUTTON) != 0;
        const bool pinHot = hit == kHitPin, closeHot = hit == kHitClose;
        // Movement without the button that stays on the same target changes nothing and causes no
        // repaint. Hot and pressed exclude each other: holding the button down turns hot into
        // pressed.
        if (pinHot != m_pin.hot || closeHot != m_close.hot || (pinHot && down) != m_pin.pressed ||
            (closeHot && down) != m_close.pressed)
        {
            m_pin.hot = pinHot && !down;
            m_pin.pressed = pinHot && down;
            m_close.hot = closeHot && !down;
            m_close.pressed = closeHot && down;
            Invalidate();
        }
        return 0;
    }
    case WM_SIZE:
    {
        LayoutCaption();
        CRect client;
        GetClientRect(&client);
        // WM_SIZE can arrive before Create has made the container. In a client area 400 high the
        // container gets y 26 and height 374; below 26 the height stays at 0.
        if (m_container.GetSafeHwnd())
            m_container.MoveWindow(0, kBarCaptionHeight, client.Width(),
                                   std::max(0, static_cast<int>(client.Height()) - kBarCaptionHeight));
        Invalidate();
        return 0;
    }
    case WM_SETFOCUS:
        TakeFocus();
        return 0;
    // WM_PAINT has no case here and reaches PaintCaption through the message map, so the base
    // class must still get the remaining messages.
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- What the framework host answers for the navigator ------------------------------------------

namespace {

// The navigator base seen through the framework's narrow panel interface.
class CPanelAdapter : public CNavigatorPanel
{
public:
    // Not owned. With null, the selecting calls fail and both end-of-list questions answer TRUE,
    // so a caller finds nowhere to move.
    CNavigateDlg* dialog = nullptr;
    BOOL SelectPage(const char* pagePath) override
    {
        return dialog && dialog->SelectPage(ParsePagePath(pagePath), true);
    }
    BOOL SelectNextVisible() override { return dialog && dialog->SelectNextVisible(); }
    BOOL SelectPreviousSelectable() override { return dialog && dialog->SelectPreviousSelectable(); }
    BOOL IsAtFirstPage() override { return !dialog || dialog->IsAtFirstPage(); }
    BOOL IsAtLastPage() override { return !dialog || dialog->IsAtLastPage(); }
};

} // namespace

// "20,22" gives 20, 22 and then -1 in the remaining words. A comma at the end is accepted, while
// "20,,22" and "20;22" give the empty record, never a partly filled one.
CIntPairRecord ParsePagePath(const char* path)
{
    CIntPairRecord reference;
    if (!path)
        return reference;
    int count = 0;
    const char* p = path;
    while (*p)
    {
        char* end = nullptr;
        const long id = std::strtol(p, &end, 10);
        // Rejects a piece without digits, a number outside 32 bits and one number too many. The
        // last word is kept free, so a filled record always ends in -1.
        if (end == p || count >= kPageIdCount - 1 || id < INT32_MIN || id > INT32_MAX)
            return CIntPairRecord();
        reference.words[count++] = static_cast<int32_t>(id);
        p = end;
        if (*p == ',')
            ++p;
        else if (*p)
            return CIntPairRecord();
    }
    for (int i = count; i < kPageIdCount; ++i)
        reference.words[i] = -1;
    return reference;
}

BOOL NavigatorShowPanel(int panelId, BOOL activate, int viewNumber)
{
    CNavigateBar* bar = GetNavigatorBar();
    return bar && bar->GetContainer().ShowPanel(panelId, activate != FALSE, viewNumber);
}

BOOL NavigatorSelectPageInPanel(int panelId, const char* pagePath, BOOL byUser)
{
    CNavigateBar* bar = GetNavigatorBar();
    return bar && bar->GetContainer().SelectPageInPanel(panelId, ParsePagePath(pagePath), byUser != FALSE);
}

CNavigatorPanel* NavigatorGetPanel(int panelId)
{
    // One adapter serves all callers and each call points it at another panel. Use the result at
    // once: a pointer kept from an earlier call answers for the panel asked for last.
    static CPanelAdapter adapter;
    CNavigateBar* bar = GetNavigatorBar();
    adapter.dialog = bar ? bar->GetContainer().GetPanel(panelId) : nullptr;
    return adapter.dialog ? &adapter : nullptr;
}

BOOL NavigatorBarIsVisible()
{
    CNavigateBar* bar = GetNavigatorBar();
    return bar && bar->IsBarVisible();
}

BOOL NavigatorBarHasFocusNow()
{
    CNavigateBar* bar = GetNavigatorBar();
    if (!bar)
        return FALSE;
    // The same parent walk as FocusIsInBar, which is private to the bar.
    for (CWnd* w = CWnd::GetFocus(); w; w = w->GetParent())
        if (w == bar)
            return TRUE;
    return FALSE;
}

void NavigatorBarTakeFocus()
{
    if (CNavigateBar* bar = GetNavigatorBar(); bar && bar->GetSafeHwnd())
        bar->TakeFocus();
}

void NavigatorCancelShowDelay()
{
    if (CNavigateBar* bar = GetNavigatorBar())
        bar->CancelShowDelay();
}

void NavigatorPostVisibilityCheck()
{
    // Posting needs a window handle, so a bar that has not been created yet is left out.
    if (CNavigateBar* bar = GetNavigatorBar(); bar && bar->GetSafeHwnd())
        bar->PostMessage(WM_NAVBAR_CHECKVISIBLE);
}

int NavigatorInfolineViewNumber()
{
    CNavigateBar* bar = GetNavigatorBar();
    CNavigateDlg* panel = bar ? bar->GetContainer().GetPanel(0) : nullptr;
    if (!panel)
        return -1;
    // Without a node for this id in panel 0 the answer is -1, the same as without a panel.
    CPTreeNodeBase* node = panel->FindNode(panel->BuildPathForId(kInfolinePageId));
    return node ? node->m_prop.userValue : -1;
}

// ---- The bar in the main frame's docking pane ----------------------------------------------------

bool CreateNavigatorBarInPane(CAppMainFrame& frame, CNavigateBar& bar, UINT id)
{
    wxWindow* pane = frame.GetNavigationPane();
    // The pane is tested first, so that no bar window is made when there is nowhere to put it.
    if (!pane || !bar.Create(&frame, &frame, id))
        return false;
    // The bar's window moves into the docking pane and fills it; the pane's own caption is off,
    // the bar draws its caption itself.
    if (wxWindow* own = bar.GetWx())
    {
        own->Reparent(pane);
        // SetSizer gives the sizer to the pane, which deletes it. Proportion 1 with wxEXPAND makes
        // the bar fill the pane in both directions.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(own, 1, wxEXPAND);
        pane->SetSizer(sizer);
        pane->Layout();
    }
    // Registered only after creation has succeeded, so a failure leaves the earlier registration
    // in place. The caller keeps ownership, and the bar's destructor removes the registration.
    SetNavigatorBar(&bar);
    return true;
}
