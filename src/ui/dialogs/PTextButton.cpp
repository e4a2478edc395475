/*
 * Draws link runs as owner-drawn buttons, carries out their actions, and also shortens a static's
 * text to its width. Create stores the link and puts the button next to its text control in the
 * window order; later painting and input take their enabled and visible state from that control.
 * Mouse clicks arrive through OnCtrlCommand and keys through OnKeyDownMessage, and both end in
 * Activate, which chooses by the action's kind letter. Hover state feeds GetLinkColour and the
 * underline in DrawItem. A newline in the caption parts the drawn text from the tooltip, so
 * DrawItem and OnGetToolTip must split it alike.
 */
#include "ui/dialogs/PTextButton.h"

#include "platform/gui/PaintDC.h"
#include "print/TextMarkup.h"
#include "system/MessageBox.h"
#include "system/Shell.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/PArea.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PText.h"
#include "values/StrFormat.h"

#include <cstdlib>
#include <cstring>

namespace {

// Values are COLORREFs, 0x00BBGGRR, so 0xC00000 is a dark blue and 0x0000FF a pure red.
// LinkHotColour takes the first row that matches.
struct LinkColourPair
{
    COLORREF normal;
    COLORREF hot;
};

// The twelfth row repeats the first row's normal colour and is never chosen.
constexpr LinkColourPair kLinkColours[] = {
    {0xC00000, 0xC00080}, {0x00A400, 0x00E100}, {0xFFFFFF, 0x808080}, {0x80FFFF, 0xC0FFFF},
    {0x0000FF, 0xC0C0FF}, {0x00FF00, 0x80FF80}, {0xFF0000, 0xC00080}, {0xFF00FF, 0xFF80FF},
    {0xFFFF00, 0xC0C0FF}, {0x000000, 0xC0C0C0}, {0x404040, 0xC0C0C0}, {0xC00000, 0xFF8080},
    {0x005000, 0x80FF80}, {0x600060, 0xFF00FF},
};

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white.
int ColourDistance(COLORREF a, COLORREF b)
{
    return std::abs(static_cast<int>(GetRValue(a)) - static_cast<int>(GetRValue(b))) +
           std::abs(static_cast<int>(GetGValue(a)) - static_cast<int>(GetGValue(b))) +
           std::abs(static_cast<int>(GetBValue(a)) - static_cast<int>(GetBValue(b)));
}

COLORREF InvertParts(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

void ShowHelpTopic(const CString& topic)
{
    if (topic.IsEmpty())
        return;
    // The whole text must be a decimal number: "12a" leaves end at the "a" and is dropped without
    // a message. The limit of 0xFFFF keeps the topic in the low 16 bits, so adding 0x20000 cannot
    // disturb it: topic 5 becomes 0x20005.
    char* end = nullptr;
    long n = std::strtol(topic.GetString(), &end, 10);
    if (!end || *end || n < 0 || n > 0xFFFF)
        return;
    CallAppWinHelp(static_cast<DWORD>(n) + 0x20000, HELP_CONTEXT);
}

} // namespace

bool RegisterTextButtonClass()
{
    CString base = kTextButtonClass;
    // A name that resolves to something other than itself counts as already registered, which
    // makes repeated calls from Create harmless.
    if (ResolveWindowClassCopy(kTextButtonClass).CompareNoCase(base) != 0)
        return true;
    return RegisterWindowClassCopy(kTextButtonClass, WC_BUTTON) != 0;
}

COLORREF LinkHotColour(COLORREF normal, bool* found)
{
    for (const LinkColourPair& p : kLinkColours)
        if (p.normal == normal)
        {
            if (found)
                *found = true;
            return p.hot;
        }
    // The mask clears the top byte that ~ would set, leaving a plain RGB value: 0x123456 gives
    // 0xEDCBA9.
    if (found)
        *found = false;
    return ~normal & 0xFFFFFF;
}

// ---- CPTextButton -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPTextButton, CButton)
    ON_MESSAGE(CPM_COMMAND, OnCtrlCommand)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMessage)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
    ON_MESSAGE(WM_NCDESTROY, OnNcDestroyMessage)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDown)
    ON_MESSAGE(CPM_GETTOOLTIP, OnGetToolTip)
END_MESSAGE_MAP()

CPTextButton::~CPTextButton() = default;

// The link is copied into the button, so the caller's action need not outlive the call. The fields
// are set even when FALSE is returned.
BOOL CPTextButton::Create(CWnd* dialogWnd, int text, const CTextAction& link, const RECT& rect)
{
    deleteSelf = false;
    dialog = dialogWnd;
    textId = text;
    action = link;
    caption = link.m_text;
    if (!dialogWnd)
        return FALSE;
    int id = FindFreeControlId(dialogWnd);
    RegisterTextButtonClass();
    RECT r = rect;
    r.right += 1;
    // DrawItem is reached only while the style keeps the owner-draw button type.
    if (!CreateControl(kTextButtonClass, "", 0x5001000B, r, dialogWnd, static_cast<UINT>(id)))
        return FALSE;
    // With no such text control the button stands in for it, so the later state checks read the
    // button's own window and stay valid.
    textControl = dialogWnd->GetDlgItem(text);
    if (!textControl)
        textControl = this;
    self = dialogWnd->GetDlgItem(id);
    // Inserting after the window that precedes the text puts the button directly before the text.
    // That keeps it above the text it covers and gives it the matching place in the Tab order,
    // which follows the window order.
    if (textControl != this)
        SetWindowPos(textControl->GetWindow(GW_HWNDPREV), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(dialogWnd, id);
    return TRUE;
}

// Shifts the button by the text control's border, since runs are measured from inside that border.
// A client edge gives 2, a static edge alone 1, a client edge with a modal frame 2 + 2 + 1 = 5.
// The shift starts from the current position, so a second call moves the button again.
void CPTextButton::AlignWithBorder()
{
    if (!textControl || !dialog)
        return;
    DWORD ex = textControl->GetExStyle();
    int d = (ex & WS_EX_CLIENTEDGE) ? 2 : 0;
    if (ex & (WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE))
        d = ((ex & WS_EX_CLIENTEDGE) ? 2 : 0) + ((ex & WS_EX_DLGMODALFRAME) ? 2 : 0) + 1;
    if (d == 0)
        return;
    CRect r;
    GetWindowRect(&r);
    dialog->ScreenToClient(&r);
    MoveWindow(r.left + d, r.top + d, r.Width(), r.Height());
}

void CPTextButton::SetText(const CString& text)
{
    // Only a visible button gets the redraw switch: sending WM_SETREDRAW with 1 to a hidden window
    // would make it visible. The new text goes to caption alone; the window text and the stored
    // action stay as they are.
    if (IsWindowVisible())
    {
        SendMessage(WM_SETREDRAW, 0, 0);
        caption = text;
        SendMessage(WM_SETREDRAW, 1, 0);
        Invalidate();
    }
    else
        caption = text;
}

CPArea* CPTextButton::OwnerArea() const
{
    return dynamic_cast<CPArea*>(ownerText);
}

COLORREF CPTextButton::GetLinkColour()
{
    bool found = false;
    COLORREF hot = LinkHotColour(action.m_colour, &found);
    if (!found)
        return hot;
    COLORREF colour = IsCursorInside() ? hot : action.m_colour;
    // Outside an information box a colour too near the dialog's background is inverted. White on
    // RGB(240, 240, 240) has a distance of 45 and turns black; 0xC00000 on white has 255 + 255 +
    // 63 = 573 and stays.
    if (!paleBackground && dialog)
    {
        auto background = static_cast<COLORREF>(dialog->SendMessage(CPM_GETBKCOLOR, 0, 0));
        if (ColourDistance(colour, background) < 200)
            colour = InvertParts(colour);
    }
    return colour;
}

void CPTextButton::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !textControl)
        return;
    // This can only switch the button off to follow its text. Switching it on again happens in
    // OnCtrlCommand.
    if (IsWindowEnabled() && textControl->IsWindowVisible())
        EnableWindow(textControl->IsWindowEnabled());
    if (!(GetStyle() & WS_VISIBLE) || !(textControl->GetStyle() & WS_VISIBLE))
        return;
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    CRect rc = item->rcItem;
    if (paleBackground)
        dc.FillSolidRect(&rc, kInfoBoxColour);
    else if (dialog)
    {
        // The dialog supplies the brush as it would for an ordinary button, so the run blends into
        // the background. With a null brush nothing is filled.
        auto brush = reinterpret_cast<HBRUSH>(dialog->SendMessage(
            WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd)));
        if (brush)
            dc.FillRect(&rc, CBrush::FromHandle(brush));
    }
    // A copy is changed, so the underline that comes and goes with the mouse never alters the
    // stored font.
    LOGFONT lf = action.m_font;
    if (action.m_hoverUnderline)
        lf.lfUnderline = IsCursorInside() ? 1 : 0;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&font);
    COLORREF oldText = dc.SetTextColor(GetLinkColour());
    int oldMode = dc.SetBkMode(TRANSPARENT);
    // For "Help\nOpens the manual" only "Help" is drawn; the rest is the tooltip.
    int lf_at = caption.Find('\n');
    CString shown = lf_at >= 0 ? caption.Left(lf_at) : caption;
    CTextActionArray none;
    CPDrawText engine;
    CRect layout = rc;
    engine.DrawFormatted(this, &dc, shown, OwnerArea() ? OwnerArea()->IsExpanded() : 0, &layout, DT_SINGLELINE, &none);
    // The font must leave the DC before the local CFont is destroyed at the end of the method.
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
    // Right and bottom lie just outside the rectangle, hence the - 1; the step of 2 makes the
    // dots.
    if (item->itemState & ODS_FOCUS)
    {
        // A dotted focus frame round the client rectangle.
        for (int x = rc.left; x < rc.right; x += 2)
        {
            dc.SetPixel(x, rc.top, RGB(0, 0, 0));
            dc.SetPixel(x, rc.bottom - 1, RGB(0, 0, 0));
        }
        for (int y = rc.top; y < rc.bottom; y += 2)
        {
            dc.SetPixel(rc.left, y, RGB(0, 0, 0));
            dc.SetPixel(rc.right - 1, y, RGB(0, 0, 0));
        }
    }
    // The DC belongs to the sender of the draw message; without Detach the local CDC would release
    // it.
    dc.Detach();
}

// Performs the action without looking at the enabled state; OnCtrlCommand checks that before it
// calls. Kinds other than the three below do nothing.
void CPTextButton::Activate()
{
    switch (action.m_kind)
    {
    case 'B': {
        CPArea* area = OwnerArea();
        // The name "0" inside an area works the area itself. Other names are command numbers and
        // are posted, not sent, so the dialog handles them after the current click or key has
        // returned. A name that is no number posts 0.
        if (!area || action.m_name != "0")
        {
            if (dialog)
                dialog->PostMessage(CPM_LINKCLICKED, static_cast<WPARAM>(textId),
                                    static_cast<LPARAM>(std::atoi(action.m_name.GetString())));
            return;
        }
        // State first, then scrolling, then the buttons: the rectangle is read after the change,
        // and the link buttons are placed last so that they lie over the text where it ends up.
        CPArea::SetExpanded(area, -1);
        if (area->HasDecoration())
            if (auto* d2 = dynamic_cast<CPDialog2*>(dialog); d2 && textControl)
            {
                CRect r;
                textControl->GetWindowRect(&r);
                d2->ScreenToClient(&r);
                d2->ScrollIntoView(r.left, r.top, r.right, r.bottom);
                area->PlaceLinkButtons();
            }
        return;
    }
    case 'H':
        ShowHelpTopic(action.m_name);
        return;
    case 'L': {
        // The name holds \x01 in place of a colon. This readable form serves the warning only; the
        // address opened is built from the unchanged name.
        CString target = action.m_name;
        target.Replace("\x01", ":");
        // Trimmed once and checked: exactly the address checked is the one handed on.
        const CString address = OpenableLinkAddress(LinkAddressFromName(action.m_name));
        // An empty address never reaches the shell and goes straight to the warning. ShellExecute
        // reports success with a value above 32.
        bool opened = !address.IsEmpty() &&
                      ShellExecuteOpen(nullptr, address.GetString(), nullptr, nullptr, SW_SHOWNORMAL) > 32;
        if (!opened)
            WarningBox(StrFormatRes(821, target));
        return;
    }
    default:
        return;
    }
}

LRESULT CPTextButton::OnCtrlCommand(WPARAM wParam, LPARAM lParam)
{
    if (textControl && !textControl->IsWindowVisible())
        return 1;
    // The button takes over the text's state in both directions before its own state is tested, so
    // a text enabled since the last paint makes the link work at once.
    if (textControl && textControl != this)
        EnableWindow(textControl->IsWindowEnabled());
    if (!IsWindowEnabled())
        return 1;
    UINT code = HIWORD(wParam);
    if (code == BN_CLICKED)
    {
        Activate();
        SetCommandHandled(true);
    }
    else if (code == BN_SETFOCUS)
    {
        if (CWnd* parent = GetParent())
            parent->SendMessage(CPM_GOTFOCUS, wParam, lParam);
    }
    return 1;
}

LRESULT CPTextButton::OnSetCursorMessage(WPARAM, LPARAM)
{
    // The text's state decides, not the button's. Answering 1 stops further processing, which
    // would set the arrow again.
    if (textControl && textControl->IsWindowEnabled() && textControl->IsWindowVisible())
    {
        if (HCURSOR hand = GetLinkCursor())
            ::SetCursor(hand);
        return 1;
    }
    return 0;
}

LRESULT CPTextButton::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam)
{
    OnMouseMoveHover(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return Default();
}

LRESULT CPTextButton::OnLButtonUpMessage(WPARAM, LPARAM lParam)
{
    // The hot state is dropped before Default, because the button's own handling of the release
    // sends the click and so runs the action.
    if (HitTest(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) && GetHotWindow() == this)
        SetHotWindow(nullptr);
    return Default();
}

LRESULT CPTextButton::OnExitMenuLoop(WPARAM, LPARAM)
{
    RefreshHover();
    return 0;
}

LRESULT CPTextButton::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    OnMouseLeaveHover();
    return 0;
}

LRESULT CPTextButton::OnNcDestroyMessage(WPARAM, LPARAM)
{
    OnNcDestroyCtrl();
    return Default();
}

LRESULT CPTextButton::OnKeyDownMessage(WPARAM wParam, LPARAM)
{
    // The class answers WM_GETDLGCODE itself, so keys the dialog manager would otherwise serve
    // arrive here and the focus must be moved by hand. In WM_NEXTDLGCTL 1 means the previous
    // control and 0 the next.
    CWnd* parent = GetParent();
    switch (wParam)
    {
    case VK_TAB:
        if (parent)
            parent->SendMessage(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return 0;
    case VK_RETURN:
    case VK_SPACE:
        Activate();
        return 0;
    case VK_ESCAPE:
        if (auto* d2 = dynamic_cast<CPDialog2*>(parent))
            d2->OnCancel();
        return 0;
    case VK_UP:
    case VK_DOWN:
        if (parent)
            parent->SendMessage(WM_NEXTDLGCTL, wParam == VK_UP ? 1 : 0, 0);
        return 0;
    default:
        return Default();
    }
}

LRESULT CPTextButton::OnSysKeyDown(WPARAM wParam, LPARAM)
{
    // Alt+Up and Alt+Down set the state of an owning area to 0 or 1; a link in a plain text gets
    // the default handling alone.
    LRESULT r = Default();
    if (CPArea* area = OwnerArea())
    {
        if (wParam == VK_UP)
            CPArea::SetExpanded(area, 0);
        else if (wParam == VK_DOWN)
        {
            CPArea::SetExpanded(area, 1);
            if (area->HasDecoration())
                area->PlaceLinkButtons();
        }
    }
    return r;
}

LRESULT CPTextButton::OnGetToolTip(WPARAM, LPARAM lParam)
{
    int at = caption.Find('\n');
    auto* buffer = reinterpret_cast<char*>(lParam);
    // No newline means no tooltip, answered with 0.
    if (at < 0 || !buffer)
        return 0;
    CString tip = caption.Mid(at + 1);
    // The caller's buffer must hold kToolTipBufferSize characters. A longer tip is cut to one
    // less, leaving room for the closing zero.
    int n = tip.GetLength() < kToolTipBufferSize - 1 ? tip.GetLength() : kToolTipBufferSize - 1;
    std::memcpy(buffer, tip.GetString(), static_cast<size_t>(n));
    buffer[n] = 0;
    return 1;
}

void CPTextButton::PostNcDestroy()
{
    // This is the window's last message, so deleting here is possible. Create clears the flag, so
    // an owner that wants self-deletion sets it after Create; otherwise it deletes the button
    // itself.
    if (deleteSelf)
        delete this;
}

// ---- CPStaticDots -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPStaticDots, CStatic)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CPStaticDots::Attach(CWnd* dialogWnd)
{
    // The id must be set before this call. The item's present text becomes the full text,
    // replacing one given earlier.
    if (!dialogWnd || !SubclassDlgItem(static_cast<UINT>(id), dialogWnd))
        return FALSE;
    dialog = dialogWnd;
    CString t;
    GetWindowText(t);
    SetText(t);
    return TRUE;
}

void CPStaticDots::SetText(const CString& text)
{
    // The full text is kept apart from the shortened one, so widening the control can bring back
    // characters that were cut.
    fullText = text;
    if (!dialog)
        return;
    CRect r;
    GetClientRect(&r);
    int w = r.Width();
    CClientDC dc(dialog);
    CFont* old = nullptr;
    if (CFont* font = dialog->GetFont())
        old = dc.SelectObject(font);
    CString shown = text;
    // Characters are dropped until text and dots fit together: with a width of 100 and dots of 12
    // the text must come down to 88. If nothing fits, " ..." alone remains. Measuring uses the
    // dialog's font, which has to match the one the static draws with.
    if (dc.GetTextExtent(text).cx > w)
    {
        int dots = dc.GetTextExtent(" ...").cx;
        while (!shown.IsEmpty() && dc.GetTextExtent(shown).cx + dots > w)
            shown = shown.Left(shown.GetLength() - 1);
        shown += " ...";
    }
    if (old)
        dc.SelectObject(old);
    SetWindowText(shown);
}

void CPStaticDots::OnSize(UINT, int, int)
{
    Default();
    SetText(fullText);
}
