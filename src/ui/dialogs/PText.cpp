/*
 * Takes over a static control of a dialog and paints its text through CPDrawText. Attaching strips
 * the leading markers, which choose the box style, and draws once straight away. That first Draw
 * lays the text out and creates a button for each action found in it. The same Draw serves
 * painting and measuring, and a measuring call neither paints nor touches needsLayout or the
 * buttons. The text shown is the member text, and WM_GETTEXT is answered from it.
 */
#include "ui/dialogs/PText.h"

#include "platform/gui/PaintDC.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PTextButton.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {

bool StartsWithNoCase(const CString& text, const char* prefix)
{
    int n = static_cast<int>(std::strlen(prefix));
    return text.GetLength() >= n && text.Left(n).CompareNoCase(prefix) == 0;
}

void FrameSolid(CDC& dc, const CRect& r, COLORREF colour)
{
    // Four fills one pixel thick, kept inside the rectangle: right and bottom are exclusive, hence
    // the - 1.
    dc.FillSolidRect(r.left, r.top, r.Width(), 1, colour);
    dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
    dc.FillSolidRect(r.left, r.top, 1, r.Height(), colour);
    dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

} // namespace

BEGIN_MESSAGE_MAP(CPText, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_ENABLE, OnEnable)
END_MESSAGE_MAP()

CPText::CPText() = default;

CPText::~CPText() = default;

// Gives null for a missing dialog or item, and also for an item that is not a CPText.
CPText* CPText::FromItem(CWnd* dialog, int id)
{
    return dialog ? dynamic_cast<CPText*>(dialog->GetDlgItem(id)) : nullptr;
}

BOOL CPText::Attach(CWnd* dialogWnd, int id)
{
    return AttachWindow(dialogWnd, dialogWnd ? dialogWnd->GetDlgItem(id) : nullptr);
}

BOOL CPText::AttachWindow(CWnd* dialogWnd, CWnd* item)
{
    // An attached object belongs to the caller, so PostNcDestroy must not delete it.
    autoDelete = false;
    dialog = dialogWnd;
    if (!item || m_hWnd)
        return FALSE;
    // The id and text are read from the item before ReplaceWithPaintedWindow gets its window; from
    // then on the handle it returns is the one used.
    int id = item->GetDlgCtrlID();
    CString t;
    item->GetWindowText(t);
    HWND painted = ReplaceWithPaintedWindow(item->m_hWnd);
    if (!painted || !CWnd::Attach(painted))
        return FALSE;
    bool frameless = false;
    // The order of the three tests matters: #SUBINFO may stand before another marker, and #NCINFO
    // is rewritten as #INFO so that the next test handles it too, with the frame left out.
    if (StartsWithNoCase(t, "#SUBINFO"))
    {
        t = ReplaceText(t, "#SUBINFO", "", false);
        subInfo = 1;
    }
    if (StartsWithNoCase(t, "#NCINFO"))
    {
        t = ReplaceText(t, "#NCINFO", "#INFO", false);
        frameless = true;
    }
    if (StartsWithNoCase(t, "#INFO"))
    {
        t = ReplaceText(t, "#INFO", "", false);
        infoFrame = frameless ? 0 : 1;
        PlaceBehindContent(id);
    }
    // A frameless information box is still an information box: pale, without frame.
    if (frameless)
        subInfo = 1;
    SetWindowText("");
    text = t;
    needsLayout = 1;
    CClientDC dc(dialogWnd);
    // Needs dialog, text and needsLayout set first. Drawing now makes the link buttons exist
    // before the first WM_PAINT.
    Draw(&dc, nullptr);
    return TRUE;
}

void CPText::SetText(const CString& newText)
{
    if (IsWindowVisible())
    {
        SendMessage(WM_SETREDRAW, 0, 0);
        text = newText;
        SendMessage(WM_SETREDRAW, 1, 0);
        Invalidate();
    }
    else
        text = newText;
}

CSize CPText::GetTextSize()
{
    CClientDC dc(dialog ? dialog : this);
    // The large rectangle is only a starting limit; Draw reduces it to the space the text takes.
    CRect r(0, 0, 1024, 1024);
    Draw(&dc, &r);
    return CSize(r.Width(), r.Height());
}

CString CPText::WorkingText() const
{
    CString t = text;
    // Must come before the shorter marker: "#AREAX" also starts with "#AREA" and would otherwise
    // be shown as "X".
    if (t.CompareNoCase("#AREAX") == 0)
        return CString();
    if (StartsWithNoCase(t, "#AREA"))
        t = t.Mid(5);
    return t;
}

CRect CPText::DrawingRect()
{
    CRect r;
    GetClientRect(&r);
    if (infoFrame)
        r.DeflateRect(3, 3);
    if (IsArea() && HasDecoration())
        if (auto* d2 = dynamic_cast<CPDialog2*>(dialog))
        {
            // Called without a device context, just for the offset it returns, which moves the
            // text in from the left and top.
            int d = d2->AreaFrameHook(GetDlgCtrlID(), nullptr, CRect());
            r.left += d;
            r.top += d;
        }
    return r;
}

UINT CPText::LayoutFormat() const
{
    DWORD style = GetStyle();
    DWORD type = style & SS_TYPEMASK;
    UINT format = 0;
    if (type == SS_CENTER)
        format |= DT_CENTER;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT;
    if (style & SS_CENTERIMAGE)
        format |= DT_VCENTER | DT_SINGLELINE;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if (type != SS_LEFTNOWORDWRAP)
        format |= DT_WORDBREAK;
    // The ellipsis style is a two-bit value, not a flag: SS_WORDELLIPSIS contains the bit of
    // SS_ENDELLIPSIS, so both bits are compared.
    if ((style & 0xC000) == SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    return format;
}

// With measureRect the text is only measured and the result goes there; without it the control is
// painted. The context belongs to the caller, so its colours and font are put back at the end.
void CPText::Draw(CDC* dc, RECT* measureRect)
{
    if (!dc || !m_hWnd)
        return;
    COLORREF oldBack = dc->GetBkColor();
    COLORREF oldText = dc->GetTextColor();
    CString work = WorkingText();
    CRect rect = DrawingRect();
    CWnd* parent = GetParent();
    // The parent may change the context's colours while answering. The old ones are therefore
    // saved before this, and the black of an information box is set after it.
    HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(
                                WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd)))
                          : nullptr;
    bool info = subInfo || infoFrame;
    if (info)
        dc->SetTextColor(RGB(0, 0, 0));
    UINT format = LayoutFormat();
    CFont* oldFont = nullptr;
    if (CFont* font = GetFont())
        oldFont = dc->SelectObject(font);
    CTextActionArray actions;
    if (measureRect)
    {
        CPDrawText engine;
        int height = engine.DrawFormatted(this, dc, work, 0, measureRect, format | DT_CALCRECT, &actions);
        measureRect->bottom = measureRect->top + height;
    }
    else
    {
        CRect client;
        GetClientRect(&client);
        if (info)
        {
            dc->FillSolidRect(&client, kInfoBoxColour);
            if (infoFrame)
                FrameSolid(*dc, client, RGB(0, 0, 0));
        }
        else if (!IsArea() && brush)
            dc->FillRect(&rect, CBrush::FromHandle(brush));
        CRect layout = rect;
        CPDrawText engine;
        engine.DrawFormatted(this, dc, work, 0, &layout, format | (needsLayout ? DT_CALCRECT : 0), &actions);
        // buttonsCreated stays 0 while the text has no actions, so a later text that has some
        // still gets its buttons.
        if ((needsLayout || !buttonsCreated) && !actions.empty())
        {
            CreateLinkButtons(actions);
            buttonsCreated = 1;
        }
        needsLayout = 0;
    }
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
    if (oldFont)
        dc->SelectObject(oldFont);
    // The text was painted over the area where the buttons lie, so they must draw again. An id
    // whose button is gone is skipped.
    if (!measureRect && dialog)
        for (int id : buttonIds)
            if (CWnd* b = dialog->GetDlgItem(id))
                b->Invalidate();
}

void CPText::Paint()
{
    CPaintDC dc(this);
    Draw(&dc, nullptr);
}

void CPText::CreateLinkButtons(const CTextActionArray& actions)
{
    if (!dialog)
        return;
    CRect me;
    GetWindowRect(&me);
    dialog->ScreenToClient(&me);
    int myId = GetDlgCtrlID();
    for (const CTextAction& a : actions)
    {
        CRect r = a.m_rect;
        // Action rectangles are relative to this control, the buttons to the dialog: (5, 2) in a
        // control at (100, 40) becomes (105, 42).
        r.OffsetRect(me.left, me.top);
        auto* button = new CPTextButton;
        if (!button->Create(dialog, myId, a, r))
        {
            delete button;
            continue;
        }
        // Until Create succeeds the button is deleted here; from now on it deletes itself, which
        // is why ids and not pointers are kept.
        button->deleteSelf = true;
        button->paleBackground = subInfo || infoFrame;
        buttonIds.push_back(button->GetDlgCtrlID());
        if (IsArea())
            button->ownerText = this;
        else
        {
            button->AlignWithBorder();
            if (auto* d2 = dynamic_cast<CPDialog2*>(dialog))
                d2->AreAreasConsistent(button->GetDlgCtrlID(), myId);
        }
    }
}

void CPText::PlaceBehindContent(int)
{
    if (!dialog)
        return;
    CRect me;
    GetWindowRect(&me);
    // Looks for the first sibling that lies within this control's height and has its left or right
    // edge within its width, then takes the place just before it in the sibling order. With this
    // control from 10 to 200, one from 150 to 250 counts, but one from 0 to 300 does not. OK and
    // Cancel are passed over.
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        int cid = c->GetDlgCtrlID();
        if (c == this || cid == IDOK || cid == IDCANCEL)
            continue;
        CRect r;
        c->GetWindowRect(&r);
        bool vertical = r.top >= me.top && r.bottom < me.bottom;
        bool horizontal = (r.left >= me.left && r.left <= me.right) || (r.right >= me.left && r.right <= me.right);
        if (vertical && horizontal)
        {
            SetWindowPos(c->GetWindow(GW_HWNDPREV), 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
            return;
        }
    }
}

void CPText::PostNcDestroy()
{
    if (autoDelete)
        delete this;
}

LRESULT CPText::OnGetText(WPARAM wParam, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<char*>(lParam);
    int n = static_cast<int>(wParam);
    if (n <= 0 || !buffer)
        return 0;
    // Leaves room for the terminator: "Hello" into a buffer of 4 gives "Hel" and the zero.
    int count = text.GetLength() < n - 1 ? text.GetLength() : n - 1;
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(count));
    buffer[count] = 0;
    return count + 1;
}

LRESULT CPText::OnEnable(WPARAM, LPARAM)
{
    Default();
    Invalidate();
    return 0;
}
