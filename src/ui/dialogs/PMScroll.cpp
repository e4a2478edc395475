/*
 * Runs a two-button spinner beside an edit window and never changes the value itself. Each step
 * goes to the edit's parent as two messages: CPM_QUERYCHANGE asks whether a change is allowed,
 * then CPM_STEP carries the step and answers zero when it was taken. Holding the mouse capture
 * means that a press is in progress, and a timer then replays the press at lastY. A dragAnchor of
 * zero or more means that the middle line is being dragged instead. The message handlers may
 * destroy this window, so its handle is kept and tested before members are used again.
 */
#include "ui/dialogs/PMScroll.h"

#include "platform/gdi/DC.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PEdit.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr int kFirstInterval = 700;
constexpr int kIntervalDrop = 350;
constexpr int kFastestInterval = 50;

void Segment(CDC* dc, COLORREF colour, int x1, int y1, int x2, int y2)
{
    // LineTo leaves out its end pixel, so callers give an end one past the last pixel drawn. The
    // old pen must go back before the local pen is destroyed.
    CPen pen(PS_SOLID, 0, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

} // namespace

BEGIN_MESSAGE_MAP(CPMScroll, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_KILLFOCUS()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CPMScroll::CPMScroll(CWnd* target, bool shrink) : edit(target), shrinkEdit(shrink ? 1 : 0)
{
    CWnd* parent = edit ? edit->GetParent() : nullptr;
    if (!parent)
        return;
    CRect r;
    edit->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    // An edit 21 pixels high gives a width of 14. The edit is narrowed only when it is wider than
    // twice that, so a tiny edit keeps its size.
    m_width = r.Height() * 2 / 3;
    if (shrinkEdit && r.Width() > 2 * m_width)
        edit->SetWindowPos(nullptr, 0, 0, r.Width() - m_width, r.Height(), SWP_NOZORDER | SWP_NOMOVE);
    // Takes the first id from 20001 up that no child of the parent uses, so that GetDlgItem finds
    // the right window.
    UINT id = 20001;
    while (id < 65535 && parent->GetDlgItem(static_cast<int>(id)))
        ++id;
    Create(nullptr, "", WS_CHILD | WS_VISIBLE, BesideEdit(), parent, id);
    if (auto* e = dynamic_cast<CPEdit*>(edit))
        e->companion = this;
}

CRect CPMScroll::BesideEdit() const
{
    CRect r;
    edit->GetWindowRect(&r);
    if (CWnd* parent = edit->GetParent())
        parent->ScreenToClient(&r);
    // Starts one pixel inside the edit so that the borders overlap; the window is therefore
    // m_width + 1 wide.
    return CRect(r.right - 1, r.top, r.right + m_width, r.bottom);
}

void CPMScroll::Reposition()
{
    if (!m_hWnd || !edit || !edit->m_hWnd)
        return;
    CRect r = BesideEdit();
    MoveWindow(r.left, r.top, r.Width(), r.Height());
}

// Judges a press at height y and sends its step. The result is true only if the press was taken
// and the window still exists, and OnTimer relies on that.
bool CPMScroll::Press(int y)
{
    CWnd* parent = edit ? edit->GetParent() : nullptr;
    if (!parent)
        return false;
    int editId = edit->GetDlgCtrlID();
    LPARAM editWnd = reinterpret_cast<LPARAM>(edit->m_hWnd);
    if (!parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(editId), editWnd))
        return false;
    CRect client;
    GetClientRect(&client);
    int mid = client.Height() / 2;
    int step = 0;
    // With a client height of 20, mid is 10: y up to 8 steps up, 12 and more steps down, and 9 to
    // 11 starts a drag without a step.
    if (y < mid - 1)
        step = 1;
    else if (y > mid + 1)
        step = -1;
    else
        dragAnchor = y;
    HWND self = m_hWnd;
    if (dragAnchor < 0)
    {
        // The low word holds the edit's id and the high word the step, so -1 travels as 0xFFFF.
        WPARAM wParam = MAKEWPARAM(static_cast<unsigned>(editId), static_cast<unsigned>(static_cast<uint16_t>(step)));
        if (parent->SendMessage(CPM_STEP, wParam, editWnd) != 0)
        {
            if (::IsWindow(self))
                StopRepeat();
            return false;
        }
        if (!::IsWindow(self))
            return false;
    }
    lastY = y;
    // The button may have been released while the parent handled the messages, so its state is
    // read again. The capture test keeps a press replayed by the timer from setting the interval
    // back to its first value.
    if (GetKeyState(1) < 0 && GetCapture() != this)
    {
        SetCapture();
        repeatInterval = kFirstInterval;
        SetTimer(kRepeatTimer, static_cast<UINT>(repeatInterval));
        Invalidate();
    }
    return true;
}

void CPMScroll::StopRepeat()
{
    if (GetCapture() == this)
        ReleaseCapture();
    dragAnchor = -1;
    KillTimer(kRepeatTimer);
    Invalidate();
}

void CPMScroll::OnLButtonDown(UINT, CPoint point)
{
    Press(point.y);
}

void CPMScroll::OnLButtonDblClk(UINT, CPoint point)
{
    Press(point.y);
}

void CPMScroll::OnTimer(UINT_PTR id)
{
    if (id != kRepeatTimer)
        return;
    HWND self = m_hWnd;
    // A drag sends its steps from OnMouseMove, so the timer replays no press while one is going
    // on.
    if (dragAnchor < 0 && !Press(lastY))
        return;
    if (!::IsWindow(self))
        return;
    if (repeatInterval > kFastestInterval)
    {
        // 700 becomes 350, then 350 - 350 = 0 is raised to 50. Setting the same timer id again
        // replaces the running interval.
        repeatInterval -= kIntervalDrop;
        if (repeatInterval < kFastestInterval)
            repeatInterval = kFastestInterval;
        SetTimer(kRepeatTimer, static_cast<UINT>(repeatInterval));
    }
}

void CPMScroll::OnMouseMove(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    int mid = client.Height() / 2;
    if (dragAnchor >= 0 || (point.y >= mid - 1 && point.y <= mid + 1))
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    if (dragAnchor < 0)
        return;
    // Moving up gives a positive step. From lastY 10 to y 5 the step is 5 / 2 = 2 and lastY
    // becomes 6, so the odd pixel counts towards the next move.
    int step = (lastY - point.y) / 2;
    if (step == 0)
        return;
    CWnd* parent = edit ? edit->GetParent() : nullptr;
    if (!parent)
        return;
    int editId = edit->GetDlgCtrlID();
    LPARAM editWnd = reinterpret_cast<LPARAM>(edit->m_hWnd);
    HWND self = m_hWnd;
    bool ok = parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(editId), editWnd) != 0 &&
              parent->SendMessage(CPM_STEP,
                                  MAKEWPARAM(static_cast<unsigned>(editId), static_cast<unsigned>(static_cast<uint16_t>(step))),
                                  editWnd) == 0;
    if (!::IsWindow(self))
        return;
    if (ok)
    {
        lastY -= 2 * step;
        repeatInterval = kFirstInterval;
        SetTimer(kRepeatTimer, static_cast<UINT>(repeatInterval));
    }
    else
        StopRepeat();
}

void CPMScroll::OnLButtonUp(UINT, CPoint)
{
    if (GetCapture() != this)
        return;
    StopRepeat();
    CWnd* parent = edit ? edit->GetParent() : nullptr;
    if (!parent)
        return;
    HWND self = m_hWnd;
    parent->SendMessage(CPM_LOSTFOCUS, 0, 0);
    // WM_NEXTDLGCTL, unlike a bare SetFocus, lets the dialog keep its default button in step with
    // the focus.
    if (edit && edit->m_hWnd)
        parent->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit->m_hWnd), TRUE);
    if (::IsWindow(self))
        Invalidate();
}

void CPMScroll::OnKillFocus(CWnd*)
{
    if (GetCapture() == this)
        StopRepeat();
    Default();
}

void CPMScroll::OnNcDestroy()
{
    Default();
    KillTimer(kRepeatTimer);
    // Clears the back pointer only if it still points here; an edit that has been given another
    // scroller keeps that one.
    if (auto* e = dynamic_cast<CPEdit*>(edit); e && e->companion == this)
        e->companion = nullptr;
}

void CPMScroll::PostNcDestroy()
{
    // autoDelete starts as 1, so the object must come from new unless the owner clears it.
    if (autoDelete)
        delete this;
}

void CPMScroll::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    int mid = client.Height() / 2;
    bool capturing = GetCapture() == this;
    CRect upper(0, 0, client.right, mid);
    CRect lower(0, mid, client.right, client.bottom);
    // A drag shows both halves pressed; otherwise only the half holding lastY is.
    DrawScrollButton(this, &dc, upper, capturing && (dragAnchor >= 0 || lastY < mid), 1);
    DrawScrollButton(this, &dc, lower, capturing && (dragAnchor >= 0 || lastY >= mid), 2);
}

void DrawScrollButton(CWnd* window, CDC* dc, const RECT& r, bool pressed, int arrow)
{
    int L = r.left, T = r.top, R = r.right, B = r.bottom;
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    Segment(dc, shadow, L, T, R - 1, T);
    Segment(dc, shadow, R - 1, T, R - 1, B - 1);
    Segment(dc, shadow, R - 1, B - 1, L, B - 1);
    Segment(dc, shadow, L, B - 1, L, T);
    if (!pressed)
    {
        COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT);
        Segment(dc, hi, L + 1, B - 3, L + 1, T + 1);
        Segment(dc, hi, L + 1, T + 1, R - 2, T + 1);
    }
    COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    if (pressed)
    {
        Segment(dc, dark, L + 1, B - 2, L + 1, T + 1);
        Segment(dc, dark, L + 1, T + 1, R - 1, T + 1);
    }
    else
    {
        Segment(dc, dark, L + 1, B - 2, R - 2, B - 2);
        Segment(dc, dark, R - 2, B - 2, R - 2, T);
    }
    CRect face = pressed ? CRect(L + 2, T + 2, R - 1, B - 1) : CRect(L + 2, T + 2, R - 2, B - 2);
    dc->FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
    int free = face.Height() - 4;
    // Centres the four arrow rows: a face 9 pixels high leaves 5 free, and (5 + 1) / 2 = 3 of them
    // go above the arrow.
    int y = face.top + (free + 1) / 2;
    DrawScrollArrow(dc, face.left + 1, y, arrow, !window || window->IsWindowEnabled());
}

void DrawScrollArrow(CDC* dc, int x, int y, int arrow, bool enabled)
{
    COLORREF colour = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < 4; ++i)
    {
        int width = 7 - 2 * i;
        // For arrow 1 the widest row is the bottom one, at y + 3; for other values it is at y and
        // the arrow points down.
        int row = arrow == 1 ? y + 3 - i : y + i;
        Segment(dc, colour, x + i, row, x + i + width, row);
    }
}
