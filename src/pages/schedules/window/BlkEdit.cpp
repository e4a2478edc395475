/*
 * Passes keys, focus changes, right clicks, wheel turns and check-box clicks from the child
 * controls to the schedule view that owns them. A key normally goes to the view first and reaches
 * the control's own handling only if the view did not use it; buttons keep Enter and space back in
 * some cases. When the edit cell loses the focus, its text is committed through the view's
 * document. Messages are sent synchronously, so the view's work is finished, and the control may
 * even be gone, when the call returns.
 */
#include "pages/schedules/window/BlkEdit.h"

#include "platform/gui/PaintDC.h"
#include "schedules/framework/BlkData.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/BlkView.h"
#include "pages/schedules/window/ScheduleWindowContext.h"
#include "ui/dialogs/ControlMessages.h"

namespace {

// Gives null when the parent is missing or is not a schedule view, so callers test the result
// before using it.
CBlkView* ScheduleViewOf(const CWnd* child)
{
    return dynamic_cast<CBlkView*>(child->GetParent());
}

// Offers a key or character to the view (in the high word, the child's id in the low word);
// true when the view used it.
bool OfferToView(CWnd* child, UINT message, UINT code)
{
    // Both halves are cut to 16 bits. Tab (9) from a control with id 1000 (0x3E8) is sent as
    // 0x000903E8.
    CWnd* parent = child->GetParent();
    return parent && parent->SendMessage(message, MAKEWPARAM(static_cast<unsigned>(child->GetDlgCtrlID()), code),
                                         reinterpret_cast<LPARAM>(child->m_hWnd)) != 0;
}

bool IsPressButtonStyle(DWORD style)
{
    // Button types are numbers within the mask, not separate flags, so the masked value must be
    // compared whole: a default push button is 1 and an automatic check box is 3, which share a
    // bit.
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

} // namespace

// ---- the edit cell ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPBlkEdit, CPEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_MOUSEWHEEL, OnWheel)
END_MESSAGE_MAP()

CPBlkEdit::CPBlkEdit()
{
    Park();
}

CPBlkEdit::~CPBlkEdit() = default;

bool CPBlkEdit::SetZoom(int percent)
{
    if (!m_logFont || !m_hWnd)
        return false;
    // Scaling starts from the unzoomed font each time, so repeated zooming adds up no rounding
    // errors: a height of -16 at 150 percent becomes -24.
    LOGFONT font = *m_logFont;
    font.lfHeight = MulDiv(font.lfHeight, percent, 100);
    auto created = std::make_unique<CFont>();
    if (!created->CreateFontIndirect(&font))
        return false;
    SetFont(created.get(), TRUE);
    // The old font is destroyed here, after the control has switched to the new one; the other
    // order would leave the control drawing with a deleted font.
    m_zoomFont = std::move(created);
    return true;
}

// Measures the zoomed font, so SetZoom must have succeeded first with the same percentage. A text
// height of 20 pixels gives a line of 22; at 200 percent that is 11 layout units, so a cell with
// its bottom at 100 gets its top at 89.
void CPBlkEdit::AlignToBottom(int percent)
{
    if (!m_bottomAligned || !m_zoomFont || !m_hWnd || percent <= 0)
        return;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_zoomFont.get());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    const int line = static_cast<int>(tm.tmHeight) * 11 / 10;
    m_cellRect.top = m_cellRect.bottom - MulDiv(line, 100, percent);
}

void CPBlkEdit::ForwardRightClick(UINT keys, int x, int y)
{
    CBlkView* view = ScheduleViewOf(this);
    if (!view)
        return;
    // The click is relative to the cell, while the view expects its own device coordinates, so the
    // cell's converted corner is added.
    const CRect cell = view->LayoutToDevice(m_cellRect);
    view->SendMessage(WM_RBUTTONDOWN, keys, MAKELPARAM(static_cast<unsigned>(cell.left + x), static_cast<unsigned>(cell.top + y)));
}

void CPBlkEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // The handle is copied first because m_hWnd can no longer be relied on if the view destroys
    // the cell while handling the character.
    HWND self = m_hWnd;
    if (!OfferToView(this, WM_BLK_CHAR, ch) && ::IsWindow(self))
        CPEdit::OnChar(ch, repeat, flags);
}

void CPBlkEdit::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    HWND self = m_hWnd;
    if (!OfferToView(this, WM_BLK_KEYDOWN, vk) && ::IsWindow(self))
        CPEdit::OnKeyDown(vk, repeat, flags);
}

void CPBlkEdit::OnSetFocus(CWnd* old)
{
    HWND self = m_hWnd;
    CPEdit::OnSetFocus(old);
    // While a message about the field is up, the field's own storing decides where it goes on.
    if (!::IsWindow(self) || m_fieldId != -1 || GetScheduleWindowContext().messageNesting != 0)
        return;
    CBlkView* view = ScheduleViewOf(this);
    if (!view || view->GetCurrentField() == -1)
        return;
    if (CBlkDocument* document = view->GetBlkDocument())
        document->FocusField(view, view->GetCurrentField(), false);
}

void CPBlkEdit::OnKillFocus(CWnd* next)
{
    CScheduleWindowContext& ctx = GetScheduleWindowContext();
    const bool saved = ctx.suppressEdit;
    // Raised only around the base class call. The earlier value is put back, not false, so an
    // outer caller that had set the flag keeps it.
    ctx.suppressEdit = true;
    CPEdit::OnKillFocus(next);
    ctx.suppressEdit = saved;
    if (CBlkView* view = ScheduleViewOf(this))
        if (CBlkDocument* document = view->GetBlkDocument())
            document->CommitEdit(view, false);
}

void CPBlkEdit::OnRButtonDown(UINT flags, CPoint point)
{
    ForwardRightClick(flags, point.x, point.y);
}

void CPBlkEdit::OnContextMenu(CWnd*, CPoint point)
{
    // The context-menu key: a click at the cell's top-left corner.
    if (point.x == -1 && point.y == -1)
        ForwardRightClick(0, 1, 1);
}

LRESULT CPBlkEdit::OnWheel(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_MOUSEWHEEL, wParam, lParam) : 0;
}

// ---- the buttons and check boxes ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBlkButton, CButton)
    ON_WM_SETFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(CPM_COMMAND, OnReflectedClick)
END_MESSAGE_MAP()

void CBlkButton::OnSetFocus(CWnd*)
{
    HWND self = m_hWnd;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_BLK_FOCUSED, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), WM_BLK_FOCUSED),
                            reinterpret_cast<LPARAM>(self));
    if (::IsWindow(self))
        Default();
}

void CBlkButton::OnChar(UINT ch, UINT, UINT)
{
    CWnd* parent = GetParent();
    HWND self = m_hWnd;
    if (ch == '\r' && IsPressButtonStyle(GetStyle())) {
        if (parent)
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), BN_CLICKED),
                                reinterpret_cast<LPARAM>(self));
        return;
    }
    // Space is withheld from the view so that the button's own handling can press or toggle it.
    // Enter on a check box gets this far and is offered like other characters.
    if (ch != ' ' && OfferToView(this, WM_BLK_CHAR, ch))
        return;
    if (::IsWindow(self))
        Default();
}

void CBlkButton::OnKeyDown(UINT vk, UINT, UINT)
{
    HWND self = m_hWnd;
    if (!OfferToView(this, WM_BLK_KEYDOWN, vk) && ::IsWindow(self))
        Default();
}

LRESULT CBlkButton::OnReflectedClick(WPARAM wParam, LPARAM)
{
    const DWORD type = GetStyle() & BS_TYPEMASK;
    const UINT code = HIWORD(wParam);
    // A double-click counts as a further click, so quick clicking still toggles the box each time.
    // Other button types and notifications return 0 untouched.
    if ((type != BS_CHECKBOX && type != BS_AUTOCHECKBOX) || (code != BN_CLICKED && code != BN_DOUBLECLICKED))
        return 0;
    CBlkView* view = ScheduleViewOf(this);
    if (!view)
        return 0;
    const int id = GetDlgCtrlID();
    const LPARAM self = reinterpret_cast<LPARAM>(m_hWnd);
    // The view is asked before anything changes; on a zero answer the mark and the schedule stay
    // as they were.
    if (view->SendMessage(WM_BLK_QUERYCHANGE, MAKEWPARAM(static_cast<unsigned>(id), code), self) == 0) {
        view->SendMessage(WM_BLK_REFUSED, static_cast<WPARAM>(id), self);
        return -1;
    }
    const bool checked = GetCheck() == 0;
    SetCheck(checked ? 1 : 0);
    // The schedule is updated before the two notices go out, so a handler that reads the field
    // finds the new value.
    if (CBlkData* schedule = view->GetSchedule())
        schedule->SetYesNoField(id, checked);
    view->SendMessage(WM_BLK_CHANGED, static_cast<WPARAM>(id), self);
    view->SendMessage(WM_BLK_FIELDCHANGED, static_cast<WPARAM>(id), self);
    return -1;
}
