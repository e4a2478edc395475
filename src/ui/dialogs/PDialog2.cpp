/*
 * Turns the plain controls of a dialog template into library controls and keeps the dialog usable
 * when its content is larger than the monitor's work area. At initialisation the client area is
 * measured, the window is fitted, and buttons and marked-up texts get their library objects;
 * LayoutControls later builds the collapsible areas and measures the content again. Fitting ends
 * in UpdateScrollBars, which compares contentRect with the work area, so contentRect must be right
 * before FitToWorkArea runs. Scroll, wheel and focus events all end in ScrollBy. The open
 * drop-down, the nesting counters and the command flag live in the context returned by
 * DialogLibrary() and are shared by all dialogs.
 */
#include "ui/dialogs/PDialog2.h"

#include "platform/gui/PaintDC.h"
#include "print/ClipboardText.h"
#include "print/TextMarkup.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PArea.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PMScroll.h"
#include "ui/dialogs/PText.h"
#include "ui/dialogs/PTextButton.h"
#include "values/StrUtil.h"
#include "values/Wildcard.h"

#include <algorithm>
#include <cstring>

namespace {

inline constexpr UINT kNcLButtonDown = 0x00A1;

bool StartsWith(const CString& text, const char* prefix, bool noCase)
{
    int n = static_cast<int>(std::strlen(prefix));
    if (text.GetLength() < n)
        return false;
    return noCase ? text.Left(n).CompareNoCase(prefix) == 0 : text.Left(n) == prefix;
}

// An id of -1 can read back as -1 or as its low word 0xFFFF, so both count as having no id.
bool HasNoId(CWnd* w)
{
    int id = w->GetDlgCtrlID();
    return id == -1 || id == 0xFFFF;
}

// The children are copied into a list first, because callers create windows and change the z-order
// inside their loops, which would disturb a walk along GW_HWNDNEXT.
std::vector<CWnd*> Children(CWnd* dialog)
{
    std::vector<CWnd*> out;
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// The result is where the child stands now, so it shifts with the scroll position; code that needs
// content coordinates must add GetScrollPos back, as UpdateScrollRange does.
CRect ClientRectOf(CWnd* dialog, CWnd* child)
{
    CRect r;
    child->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
    return r;
}

bool IsToolBar(CWnd* w)
{
    return IsWindowOfClass(w, "ToolbarWindow32");
}

// Moves a window to a rectangle in screen coordinates.
void MoveToScreenRect(CWnd* w, CRect r)
{
    // MoveWindow takes parent client coordinates for a child window but screen coordinates for a
    // popup. GetParent also returns the owner of a popup, so the WS_CHILD style has to be tested
    // as well.
    if (CWnd* parent = w->GetParent(); parent && (w->GetStyle() & WS_CHILD))
        parent->ScreenToClient(&r);
    w->MoveWindow(r.left, r.top, r.Width(), r.Height());
}

// Sizes a window, keeping its top-left, so that its client area is width x height.
void SetClientSizeKeepingTopLeft(CWnd* w, int width, int height)
{
    CRect wr;
    CRect cr;
    w->GetWindowRect(&wr);
    w->GetClientRect(&cr);
    // Window size minus client size is what the frame and the bars take. A window 320 wide with a
    // client width of 304 that is asked for 400 becomes 400 + 16 = 416 wide.
    MoveToScreenRect(w, CRect(wr.left, wr.top, wr.left + width + wr.Width() - cr.Width(),
                              wr.top + height + wr.Height() - cr.Height()));
}

// The light frame lies one pixel right of and below the shadow frame. Shadow is drawn last because
// the two cross at two corners, and there the shadow has to stay on top.
void DrawEtchedFrame(CDC& dc, const RECT& rect)
{
    CRect r = rect;
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    auto frame = [&dc](const CRect& f, COLORREF c) {
        dc.FillSolidRect(f.left, f.top, f.Width(), 1, c);
        dc.FillSolidRect(f.left, f.bottom - 1, f.Width(), 1, c);
        dc.FillSolidRect(f.left, f.top, 1, f.Height(), c);
        dc.FillSolidRect(f.right - 1, f.top, 1, f.Height(), c);
    };
    frame(CRect(r.left + 1, r.top + 1, r.right, r.bottom), light);
    frame(CRect(r.left, r.top, r.right - 1, r.bottom - 1), shadow);
}

} // namespace

CPDropDownHost* GetOpenDropDown()
{
    return DialogLibrary().openDropDown;
}

void SetOpenDropDown(CPDropDownHost* dropDown)
{
    DialogLibrary().openDropDown = dropDown;
}

// A null focus, when no window of this thread has it, leaves the drop-down open; it closes only
// when the focus is known to be in a window it does not hold.
void CloseDropDownLeftByFocus()
{
    CPDropDownHost* open = GetOpenDropDown();
    HWND focus = ::GetFocus();
    if (open && focus && !open->HoldsFocus(focus))
        open->Close(true, 0);
}

// A press on a child control goes to that control, so the two button-down entries see presses on
// the dialog's own surface and on its frame.
BEGIN_MESSAGE_MAP(CPDialog2, CPDialog)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, OnButtonDownMessage)
    ON_MESSAGE(kNcLButtonDown, OnButtonDownMessage)
    ON_MESSAGE(0x946, OnTreeExpandNotice)
    ON_MESSAGE(0x947, OnTreeExpandNotice)
END_MESSAGE_MAP()

CPDialog2::CPDialog2() = default;

CPDialog2::CPDialog2(UINT templateId, CWnd* parent) : CPDialog(templateId, parent) {}

CPDialog2::CPDialog2(const char* templateName, CWnd* parent) : CPDialog(templateName, parent) {}

CPDialog2::~CPDialog2()
{
    if (toolTip.IsWindow())
        toolTip.DestroyWindow();
}

// ---- Initialisation -------------------------------------------------------------------------------

BOOL CPDialog2::OnInitDialog()
{
    CPDialog::OnInitDialog();
    toolTip.Create(this);
    // Both rectangles start as the client area before any bar or fitting. contentRect is replaced
    // when the range is measured again, while clientRectAtInit stays the reference that
    // SetContentRect compares with. FitToWorkArea below already reads contentRect, so this must
    // come first.
    GetClientRect(&contentRect);
    clientRectAtInit = contentRect;
    widenedForVScroll = false;
    heightenedForHScroll = false;
    ComputeMargins();
    FitToWorkArea();
    RecreateButtons();
    SubclassPushButtons();
    ConvertMarkupControls();
    AddToolTips();
    initialised = true;
    return TRUE;
}

void CPDialog2::RecreateButtons()
{
    // The buttons get BS_NOTIFY, so that they report gaining and losing the focus. The window
    // layer reads the style bit at every focus change, so the windows stay as they are instead
    // of being made again. No running system counts as the one whose buttons keep their own
    // look: every button is registered with the flat-look manager.
    CCoolControlsManager* manager = DialogLibrary().coolManager.get();
    for (CWnd* c : Children(this))
    {
        if (!IsWindowOfClass(c, "BUTTON") && !IsWindowOfClass(c, kTextButtonClass))
            continue;
        // Masking to 16 bits makes -1 and 0xFFFF equal, so one test finds both forms of a missing
        // id. Such buttons get neither the notify style nor the registration.
        if ((static_cast<unsigned>(c->GetDlgCtrlID()) & 0xFFFF) == 0xFFFF)
            continue;
        c->ModifyStyle(0, BS_NOTIFY);
        if (manager)
            manager->AddControl(c->m_hWnd);
    }
}

// Works in two passes: the handles are collected first, then a CPButton is attached to each.
// Windows that already have a library control object are left out, so a control is not given a
// second one.
void CPDialog2::SubclassPushButtons()
{
    std::vector<HWND> buttons;
    for (CWnd* c : Children(this))
    {
        // The low four bits of a button's style hold its type, so they are compared as a number
        // and not tested as single flags.
        DWORD type = c->GetStyle() & 0xF;
        if (IsWindowOfClass(c, "Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) &&
            !dynamic_cast<CPCtrl*>(c))
            buttons.push_back(c->m_hWnd);
    }
    for (HWND h : buttons)
    {
        // Attaching to an earlier button may have had side effects, so the handle is checked again
        // before use.
        if (!::IsWindow(h))
            continue;
        auto* button = new CPButton;
        button->autoDelete = 1;
        // No pointer to an attached button is kept here; it goes on with autoDelete set. When
        // attaching fails no window holds it, so it is deleted at once.
        if (!button->Attach(h))
            delete button;
    }
}

// Handles two cases: a static text with format codes or an info prefix becomes a CPText, and a
// group box whose text starts with "#GRP" gets a separate CPText as its caption, since the box
// itself cannot draw formatted text.
void CPDialog2::ConvertMarkupControls()
{
    for (CWnd* c : Children(this))
    {
        if (!c->IsWindow())
            continue;
        CString text;
        c->GetWindowText(text);
        if (IsWindowOfClass(c, "STATIC") && !dynamic_cast<CPText*>(c))
        {
            // Quick-help and "#AREA" texts are skipped although they may contain format codes:
            // LayoutControls makes CPArea objects of them later and needs to find them as plain
            // statics.
            if (StartsWith(text, "{qh:", false) || StartsWith(text, "#AREA", true))
                continue;
            if (!HasFormatCodes(text) && !StartsWith(text, "#SUBINFO", true) && !StartsWith(text, "#INFO", true) &&
                !StartsWith(text, "#NCINFO", true))
                continue;
            // The text object is attached by id, so a static without one must get a free id first.
            if (HasNoId(c))
                c->SetDlgCtrlID(FindFreeControlId(this));
            auto* t = new CPText;
            if (t->Attach(this, c->GetDlgCtrlID()))
                t->autoDelete = true;
            else
                delete t;
        }
        else if (IsWindowOfClass(c, "BUTTON") && (c->GetStyle() & 7) == 7 && StartsWith(text, "#GRP", false))
        {
            // Removes the four characters of "#GRP" and puts a space in front to keep the caption
            // off the frame line: "#GRPColours" becomes " Colours".
            CString caption = text.Mid(4);
            if (!caption.IsEmpty())
                caption = " " + caption;
            // With its own text emptied the group box draws just its frame, and the caption is not
            // drawn twice.
            c->SetWindowText("");
            int id = FindFreeControlId(this);
            CRect box = ClientRectOf(this, c);
            // The height of 13 is provisional. The real size is known only after the text object
            // is attached and can measure itself, and the window is moved again below.
            HWND h = CreateWindowEx(0, WC_STATIC, caption, WS_CHILD | WS_VISIBLE | WS_GROUP, box.left + 9, box.top,
                                    box.right - (box.left + 9), 13, m_hWnd, id);
            CWnd* item = CWnd::FromHandle(h);
            if (!item)
                continue;
            auto* t = new CPText;
            if (!t->AttachWindow(this, item))
            {
                delete t;
                continue;
            }
            t->autoDelete = true;
            // With these flags only the z-order changes: the caption goes behind its siblings and
            // keeps its place and size.
            t->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // Ties the caption to its group box; AnchorGroupCaption later finds the caption
            // through this id.
            t->ownerId = c->GetDlgCtrlID();
            CSize s = t->GetTextSize();
            // Centres the measured text on the provisional strip of 13 pixels. A text 19 high
            // moves up by (19 - 13) / 2 = 3, so its middle stays where it was.
            t->MoveWindow(box.left + 9, box.top - (s.cy - 13) / 2, s.cx + 2, s.cy);
        }
    }
}

void CPDialog2::AddToolTips()
{
    if (!toolTip.IsWindow())
        return;
    // The texts are not stored in the tooltip: LPSTR_TEXTCALLBACK makes it send TTN_NEEDTEXT when
    // a tip is about to show, and OnNotify answers that.
    for (CWnd* c : Children(this))
        if (IsWindowOfClass(c, "Button") || IsWindowOfClass(c, kTextButtonClass))
            toolTip.AddTool(c, LPSTR_TEXTCALLBACK, nullptr, 0);
    toolTip.Activate(TRUE);
}

// ---- Messages -------------------------------------------------------------------------------------

BOOL CPDialog2::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW))
    {
        // Only the dialog's own tooltip is answered, not a question passed on from elsewhere.
        if (!toolTip.IsWindow() || hdr->hwndFrom != toolTip.m_hWnd)
            return FALSE;
        // Setting a maximum width also lets a tooltip break its text into several lines; without
        // one it stays on a single line.
        toolTip.SetMaxTipWidth(800);
        return HandleToolTipNeedText(this, hdr, result) ? TRUE : FALSE;
    }
    return CPDialog::OnNotify(wParam, lParam, result);
}

BOOL CPDialog2::PreTranslateMessage(MSG* msg)
{
    if (toolTip.IsWindow())
    {
        // The tooltip gets the message before the base class, which may consume it; otherwise the
        // tooltip could miss mouse movements over a control.
        toolTip.Activate(TRUE);
        toolTip.RelayEvent(msg);
    }
    return CPDialog::PreTranslateMessage(msg);
}

// Scrolls a control into view when it gets the focus, then lets the base handle the command. The
// library's command flag is lowered during that work, so a command that arrives in the meantime
// takes the direct way to the base and does not scroll again. Each path below has to raise the
// flag again before it returns.
BOOL CPDialog2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CDialogLibraryContext& lib = DialogLibrary();
    if (!lib.commandFlagRaised)
        return CPDialog::OnCommand(wParam, lParam);
    lib.commandFlagRaised = false;
    // A command from a menu or an accelerator has no control window and lParam 0; it goes on to
    // the base without scrolling.
    CWnd* control = lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
    UINT code = HIWORD(wParam);
    if (control)
    {
        bool button = IsWindowOfClass(control, "BUTTON") || IsWindowOfClass(control, kTextButtonClass);
        // Codes mean different things per window class, so class and code are tested together: 4
        // is LBN_SETFOCUS for a list box but CBN_KILLFOCUS for a combo box. The buttons send their
        // focus codes because RecreateButtons gave them BS_NOTIFY.
        bool focusing = (IsWindowOfClass(control, "EDIT") && code == EN_SETFOCUS) ||
                        (IsWindowOfClass(control, "COMBOBOX") && code == CBN_SETFOCUS) ||
                        (IsWindowOfClass(control, "LISTBOX") && code == LBN_SETFOCUS) ||
                        (button && (code == BN_SETFOCUS || code == BN_CLICKED));
        if (focusing)
        {
            CRect r = ClientRectOf(this, control);
            ScrollIntoView(r.left, r.top, r.right, r.bottom);
        }
        else if (button && code == BN_KILLFOCUS)
        {
            // A button losing the focus gets the command reflected to it directly, and
            // CPDialog::OnCommand is bypassed in favour of the CWnd version.
            control->SendMessage(CPM_COMMAND, wParam, lParam);
            lib.commandFlagRaised = true;
            return CWnd::OnCommand(wParam, lParam);
        }
    }
    lib.commandFlagRaised = true;
    return CPDialog::OnCommand(wParam, lParam);
}

LRESULT CPDialog2::HandleSize(WPARAM wParam, LPARAM lParam)
{
    return CPDialog::HandleSize(wParam, lParam);
}

// A press in a dialog closes the open drop-down, unless this dialog is itself the drop-down, where
// a press has to work normally. The active mark is cleared before Close, and the press then gets
// its default handling.
LRESULT CPDialog2::OnButtonDownMessage(WPARAM, LPARAM)
{
    if (CPDropDownHost* dropDown = GetOpenDropDown(); dropDown && !IsDropDownDialog())
    {
        dropDown->active = false;
        dropDown->Close(false, 1);
    }
    return Default();
}

LRESULT CPDialog2::OnTreeExpandNotice(WPARAM, LPARAM)
{
    return 1;
}

// ---- Slots ----------------------------------------------------------------------------------------

bool CPDialog2::GetAreaState(int areaId, CPCtrlConnector** state)
{
    // No connector is handed out here, so the caller gets null there and has to use the returned
    // state.
    if (state)
        *state = nullptr;
    return IsAreaInitiallyExpanded(areaId);
}

// Returns 3 for an area with a caption after "#AREA" and 0 for one without a frame. "#AREA" and
// "#AREAX" alone give 0, "#AREA{B:x}" gives 3. With a null dc nothing is drawn and just the answer
// counts; UpdateScrollRange calls it that way.
int CPDialog2::AreaFrameHook(int id, CDC* dc, const RECT& rect)
{
    auto* area = dynamic_cast<CPArea*>(GetDlgItem(id));
    CString text = area ? area->text : CString();
    if (text == "#AREA" || text == "#AREAX" || !StartsWith(text, "#AREA", false))
        return 0;
    if (dc)
        DrawEtchedFrame(*dc, rect);
    return 3;
}

void CPDialog2::GetWorkArea(RECT& rect)
{
    // An all-zero rectangle stands for an unknown work area, and FitToWorkArea gives up when it
    // sees one.
    rect = RECT{};
    if (!m_hWnd)
        return;
    CWnd* parent = GetParent();
    // The monitor is that of the parent when there is one, so a dialog is fitted to the screen its
    // parent is on.
    HMONITOR monitor = MonitorFromWindow(parent ? parent->m_hWnd : m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info;
    if (GetMonitorInfo(monitor, &info))
        rect = info.rcWork;
}

CString CPDialog2::FormatComboRow(int, const CString& row)
{
    return ReplaceText(row, "\t", " - ", true);
}

// ---- Enabling, showing and texts ------------------------------------------------------------------

bool CPDialog2::ConnectControl(CPCtrlConnector* connector, int id, WORD editFlags, int maxLength, CPCtrl* existing)
{
    CWnd* item = GetDlgItem(id);
    if (!item || !connector)
        return false;
    if (IsWindowOfClass(item, "Edit"))
    {
        // An existing control of another kind fails the cast and counts as none, so a new edit is
        // made for it.
        auto* edit = dynamic_cast<CPEdit*>(existing);
        bool made = !edit;
        if (made)
        {
            edit = new CPEdit;
            edit->autoDelete = 1;
        }
        if (!edit->Attach(this, id, editFlags))
        {
            // Only an object made in this call is deleted; one passed in still belongs to the
            // caller.
            if (made)
                delete edit;
            return false;
        }
        // A maxLength of -1 asks the connector for the limit. When the outcome is 0 or -1 no limit
        // is sent and the edit keeps the one it has.
        int limit = maxLength == -1 ? connector->GetMaxLength() : maxLength;
        if (limit != 0 && limit != -1)
            edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        connector->Attach(edit);
        return true;
    }
    if (IsWindowOfClass(item, "Button"))
    {
        auto* check = dynamic_cast<CPCheckButton*>(existing);
        bool made = !check;
        if (made)
        {
            check = new CPCheckButton;
            check->autoDelete = 1;
        }
        if (!check->Attach(this, id))
        {
            if (made)
                delete check;
            return false;
        }
        connector->Attach(check);
        return true;
    }
    return false;
}

bool CPDialog2::ConnectRadioGroup(CPCtrlConnector* connector, const int* pairs)
{
    if (!connector || !pairs)
        return false;
    auto* radio = new CPRadio;
    radio->autoDelete = 1;
    if (!radio->AttachGroupPairs(this, pairs))
    {
        delete radio;
        return false;
    }
    connector->Attach(radio);
    // Without a value no button is checked: the first one is reached with Tab.
    if (connector->GetInt(-1) == -1)
        if (CWnd* first = GetDlgItem(pairs[0]))
            first->ModifyStyle(0, WS_TABSTOP);
    return true;
}

namespace {
DateFieldConnector g_dateFieldConnector = nullptr;
}

// Date fields are made by a function registered here, which keeps this code independent of the
// date control. There is one for the whole program, and until it is set ConnectDateField returns
// false.
void SetDateFieldConnector(DateFieldConnector connector)
{
    g_dateFieldConnector = connector;
}

bool CPDialog2::ConnectDateField(CDDate& value, int id, const CPDate& defaultDate)
{
    return g_dateFieldConnector ? g_dateFieldConnector(*this, value, id, defaultDate) : false;
}

CPCtrl* CPDialog2::GetCtrlOfWindow(CWnd* window)
{
    if (auto* edit = dynamic_cast<CPEdit*>(window))
        return edit;
    if (auto* radio = dynamic_cast<CPRadio*>(window))
        return radio;
    if (auto* check = dynamic_cast<CPCheckButton*>(window))
        return check;
    if (auto* combo = dynamic_cast<CPCombo*>(window))
        return combo;
    // The controls of the libraries above (lists and the like) carry the same part.
    return dynamic_cast<CPCtrl*>(window);
}

void CPDialog2::EnableControl(int id, bool enable)
{
    CWnd* item = GetDlgItem(id);
    if (!item)
        return;
    // The focus is moved on before the control is disabled, because a disabled window that keeps
    // the focus leaves the dialog without keyboard input.
    if (!enable && CWnd::GetFocus() == item)
        SendMessage(WM_NEXTDLGCTL, 0, 0);
    item->EnableWindow(enable);
    if ((dynamic_cast<CPCheckButton*>(item) || dynamic_cast<CPRadio*>(item)) && HasReadableDisabledText(id))
        item->Invalidate(TRUE);
    // An edit may have a companion window beside it, which has to follow the enabled state and be
    // repainted with it.
    if (auto* edit = dynamic_cast<CPEdit*>(item); edit && edit->companion && edit->companion->IsWindow())
    {
        edit->companion->EnableWindow(enable);
        edit->companion->Invalidate(TRUE);
    }
}

void CPDialog2::DisableControls(const int* ids)
{
    for (; ids && *ids != -1; ++ids)
        EnableControl(*ids, false);
}

// Showing also enables and hiding also disables. A control that should be visible but disabled
// must therefore be disabled after this call, not before it.
void CPDialog2::ShowControl(int id, bool show)
{
    CWnd* item = GetDlgItem(id);
    if (!item)
        return;
    if (!show && CWnd::GetFocus() == item)
        SendMessage(WM_NEXTDLGCTL, 0, 0);
    item->ShowWindow(show ? SW_SHOW : SW_HIDE);
    item->EnableWindow(show);
}

void CPDialog2::ShowControls(const int* ids, bool show)
{
    // A null list does nothing; otherwise the list must end with -1.
    for (; ids && *ids != -1; ++ids)
        ShowControl(*ids, show);
}

void CPDialog2::ShowAreaControls(const int* ids, bool show)
{
    for (; ids && *ids != -1; ++ids)
    {
        CWnd* item = GetDlgItem(*ids);
        if (!item)
            continue;
        // A control inside an area is shown through that area, not directly, so the area takes
        // part in the change.
        if (CPArea* area = FindAreaOf(item))
            area->ShowControl(*ids, show);
        else
            ShowControl(*ids, show);
    }
}

void CPDialog2::SetItemText(int id, const CString& text)
{
    if (CPText* t = CPText::FromItem(this, id))
        t->SetText(text);
    else
        SetDlgItemText(id, text);
}

// The two failures differ: -1 means the window is no CPText, 0 means the text has no button at
// that index.
int CPDialog2::GetTextLinkId(int index, CWnd* textControl)
{
    auto* t = dynamic_cast<CPText*>(textControl);
    if (!t)
        return -1;
    if (index < 0 || index >= static_cast<int>(t->buttonIds.size()))
        return 0;
    return t->buttonIds[static_cast<size_t>(index)];
}

// Fills the free slots of the caller's array in place. A 0 is a free slot and -1 ends the array;
// entries already there are kept. With buttons 501, 502 and 503 in the group, {400, 0, 0, -1}
// becomes {400, 501, 502, -1} and 503 is dropped. The array must have its -1, since nothing else
// stops the writing.
void CPDialog2::CollectTextButtons(int* ids, int group)
{
    if (!ids)
        return;
    int i = 0;
    while (ids[i] != 0 && ids[i] != -1)
        ++i;
    for (CWnd* c : Children(this))
    {
        if (ids[i] != 0)
            return;
        auto* b = dynamic_cast<CPTextButton*>(c);
        if (b && IsWindowOfClass(c, kTextButtonClass) && b->textId == group)
            ids[i++] = c->GetDlgCtrlID();
    }
}

void CPDialog2::GetControlRect(int id, RECT& rect)
{
    rect = RECT{};
    if (CWnd* item = GetDlgItem(id))
        rect = ClientRectOf(this, item);
}

// Searches upwards for the first width in dialog units that is wider than the given pixels, so the
// result has room to spare. At 2 pixels per unit, 10 pixels give 6: 5 units are exactly 10 and do
// not exceed it.
int CPDialog2::PixelsToDialogUnitsX(int pixels)
{
    for (int units = 1; units < 1000000; ++units)
        if (DialogUnitsToPixels(0, 0, units, 0).Width() > pixels)
            return units;
    return 1000000;
}

// Gives the caption made for group box 8075 an anchor record of its own, so that it moves with the
// box. The table must list 8075 and have a spare record with id 0 just before the end mark;
// otherwise nothing happens.
void CPDialog2::AnchorGroupCaption(CPDialog2& dialog)
{
    // The record is written into the table itself, so a table with a spare record must lie in
    // writable memory.
    auto* table = const_cast<PDialogAnchor*>(dialog.anchorTable);
    if (!table)
        return;
    int end = 0;
    while (table[end].id != -1)
        ++end;
    int group = -1;
    for (int i = 0; i < end; ++i)
        if (table[i].id == 8075)
            group = i;
    if (group < 0 || end == 0 || table[end - 1].id != 0)
        return;
    for (CWnd* c : Children(&dialog))
        if (auto* t = dynamic_cast<CPText*>(c); t && t->ownerId == 8075)
        {
            table[end - 1].id = t->GetDlgCtrlID();
            // Only a rule of -1 is taken over. A box that stretches keeps its left or top edge in
            // place, so its caption gets 0 and stays put.
            table[end - 1].horizontal = table[group].horizontal == -1 ? -1 : 0;
            table[end - 1].vertical = table[group].vertical == -1 ? -1 : 0;
            return;
        }
}

// ---- Layout -----------------------------------------------------------------------------------------

void CPDialog2::ComputeMargins()
{
    if (marginsComputed)
        return;
    // The margins are measured once, at the first call, and later calls from fitting and range
    // updates reuse them. Measuring again after controls have moved would let the margins drift.
    marginsComputed = true;
    if ((placement & kPlacementInViewOrBar) && !(placement & kPlacementInContainer))
    {
        leftMargin = 0;
        topMargin = 0;
        rightMargin = 6;
        bottomMargin = 6;
        return;
    }
    CRect client;
    GetClientRect(&client);
    // The minima start at the far edges and the maxima at 0, so the first visible control replaces
    // them.
    int top = client.Height(), left = client.Width(), right = 0, bottom = 0;
    bool any = false;
    for (CWnd* c : Children(this))
    {
        if (!(c->GetStyle() & WS_VISIBLE) || IsToolBar(c))
            continue;
        CRect r = ClientRectOf(this, c);
        top = std::min(top, static_cast<int>(r.top));
        left = std::min(left, static_cast<int>(r.left));
        right = std::max(right, static_cast<int>(r.right));
        bottom = std::max(bottom, static_cast<int>(r.bottom));
        any = true;
    }
    topMargin = any ? top : 0;
    leftMargin = any ? left : 0;
    // The right and bottom margins are at least 6 pixels. With a client width of 300, a rightmost
    // edge at 280 gives 20 and one at 297 gives 6.
    rightMargin = std::max(6, client.Width() - right);
    bottomMargin = std::max(6, client.Height() - bottom);
}

namespace {

// Keeps a window inside the work area; true when it had to take the area's full height or width.
void FitWindowInto(CWnd* w, const CRect& a, bool& clampedHeight, bool& clampedWidth)
{
    CRect r;
    w->GetWindowRect(&r);
    if (r.top < 0)
        r.OffsetRect(0, -r.top);
    if (r.left < 0)
        r.OffsetRect(-r.left, 0);
    if (r.bottom > a.bottom)
    {
        // The window is shifted when it fits and cut when it does not. In an area from 0 to 1000,
        // a window from 300 to 1100 moves to 200 to 1000; one from 50 to 1100 would start at -50,
        // so it takes 0 to 1000 and is reported as clamped.
        int excess = r.bottom - a.bottom;
        if (r.top - excess > a.top)
            r.OffsetRect(0, -excess);
        else
        {
            r.top = a.top;
            r.bottom = a.bottom;
            clampedHeight = true;
        }
    }
    if (r.right > a.right)
    {
        int excess = r.right - a.right;
        if (r.left - excess > a.left)
            r.OffsetRect(-excess, 0);
        else
        {
            r.left = a.left;
            r.right = a.right;
            clampedWidth = true;
        }
    }
    CRect now;
    w->GetWindowRect(&now);
    // The window is moved only when its rectangle changed, which spares a fitting window needless
    // size messages.
    if (now != r)
        MoveToScreenRect(w, r);
}

} // namespace

void CPDialog2::FitToWorkArea()
{
    ComputeMargins();
    CRect a;
    GetWorkArea(a);
    if (a.left == 0 && a.top == 0 && a.right == 0 && a.bottom == 0)
        return;
    CDialogLibraryContext& lib = DialogLibrary();
    // Moving windows and fitting the container can lead back here, so the depth is limited. The
    // counter is shared by all dialogs, and any new return after the increment has to lower it
    // again.
    if (lib.fitNesting >= 4)
        return;
    ++lib.fitNesting;
    unsigned p = placement & 0xF;
    bool clampedHeight = false;
    bool clampedWidth = false;
    // A dialog embedded or placed in a view or bar takes the whole work area, and a top-level one
    // or one that holds pages is kept inside it. For a page the container window is fitted instead
    // of the page.
    if ((p & kPlacementEmbedded) || ((p & kPlacementInViewOrBar) && !(p & kPlacementInContainer)))
        MoveToScreenRect(this, a);
    else if (p == 0 || ((p & kPlacementHoldsPages) && !(p & kPlacementInViewOrBar)))
        FitWindowInto(this, a, clampedHeight, clampedWidth);
    else if ((p & kPlacementInContainer) && !(p & (kPlacementInViewOrBar | kPlacementEmbedded)))
    {
        if (CWnd* container = GetParent())
        {
            FitWindowInto(container, a, clampedHeight, clampedWidth);
            if (auto* c2 = dynamic_cast<CPDialog2*>(container))
                c2->FitToWorkArea();
        }
    }
    // A clamped window has exactly the area's height, so the extra room once added for a bar is
    // gone. Clearing the mark keeps MakeRoomForBar from taking that room off a second time; the
    // width below works alike.
    if (clampedHeight)
        heightenedForHScroll = false;
    if (clampedWidth)
        widenedForVScroll = false;
    // The bars of a page belong to its container, so none are set up on the page itself.
    bool containerPage = (p & kPlacementInContainer) && !(p & kPlacementEmbedded);
    bool otherBitsOnly = placement != 0 && p == 0;
    if (!containerPage && !otherBitsOnly)
        UpdateScrollBars();
    --lib.fitNesting;
}

// Decides which bars are needed, makes room for them, sets their ranges and puts the old scroll
// position back as far as the new range allows. Resizing the window can lead back here, so the
// nesting is limited and the counter has to be lowered at the end.
void CPDialog2::UpdateScrollBars()
{
    CDialogLibraryContext& lib = DialogLibrary();
    if (lib.scrollBarNesting >= 3)
        return;
    ++lib.scrollBarNesting;
    int hx = GetScrollPos(SB_HORZ);
    int hy = GetScrollPos(SB_VERT);
    // The anchors are held while window and bars change, and applied once at the end, after the
    // hold is lifted.
    SetAnchorHold(true);
    unsigned p = placement & 0xF;
    CRect w;
    GetWindowRect(&w);
    CRect f;
    if (((p & kPlacementInViewOrBar) && !(p & kPlacementInContainer)) || (p & kPlacementEmbedded))
        f = w;
    else
        GetClientRect(&f);
    CRect a;
    GetWorkArea(a);
    CRect content = contentRect;
    // The pixels by which a window showing all its content would exceed the work area. With
    // content 900, window 640, client 600 and area 800 high this is 900 + 40 - 800 = 140, so a
    // vertical bar is needed.
    int vOver = content.Height() + w.Height() - f.Height() - a.Height();
    int hOver = content.Width() + w.Width() - f.Width() - a.Width();
    int m = GetSystemMetrics(SM_CXHSCROLL);
    bool v = false;
    bool h = false;
    if (vOver > 0 && hOver > 0)
        v = h = true;
    else if (vOver > 0)
    {
        v = true;
        // The vertical bar takes width from the content, so it can make the other bar necessary:
        // with hOver -10 and m 17, the result 7 is above 0. The next case is the same the other
        // way round.
        h = hOver + m > 0;
    }
    else if (hOver > 0)
    {
        h = true;
        v = vOver + m > 0;
    }
    // A range of 0 means no bar. Otherwise the content size is enlarged by the other bar, which
    // covers part of the view.
    int hRange = h ? content.Width() + (v ? GetSystemMetrics(SM_CYVSCROLL) : 0) : 0;
    int vRange = v ? content.Height() + (h ? GetSystemMetrics(SM_CXHSCROLL) : 0) : 0;
    MakeRoomForHScroll(hRange);
    MakeRoomForVScroll(vRange);

    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = hRange;
    info.nPage = static_cast<UINT>(std::max(0, f.Width()));
    // Setting the range puts the position back to 0; the saved position is then restored, cut to
    // the new limit.
    info.nPos = 0;
    SetScrollInfo(SB_HORZ, &info, FALSE);
    if (int limit = GetScrollLimit(SB_HORZ); limit > 0)
        SetScrollPos(SB_HORZ, std::min(hx, limit), TRUE);
    info.nMax = vRange;
    info.nPage = static_cast<UINT>(std::max(0, f.Height()));
    SetScrollInfo(SB_VERT, &info, FALSE);
    if (int limit = GetScrollLimit(SB_VERT); limit > 0)
        SetScrollPos(SB_VERT, std::min(hy, limit), TRUE);

    UpdateWindow();
    // Shifts the controls by the difference between old and new position. If the position went
    // from 50 to 20, they move 30 pixels down.
    ScrollWindow(hx - GetScrollPos(SB_HORZ), hy - GetScrollPos(SB_VERT));
    SetAnchorHold(false);
    ApplyAnchors();
    OnScrollBarsUpdated();
    --lib.scrollBarNesting;
}

// Picks the window that grows to make space for a bar: the dialog itself when it is top-level or
// holds pages, the container for a page, and null when no window may grow. An embedded dialog
// grows itself only under a CPDialog2 parent that is not in a view or bar.
CWnd* CPDialog2::ScrollRoomTarget()
{
    unsigned p = placement & 0xF;
    if (p & kPlacementEmbedded)
    {
        auto* parent = dynamic_cast<CPDialog2*>(GetParent());
        if (parent && !(parent->placement & kPlacementInViewOrBar))
            return this;
    }
    if (p == 0 || ((p & kPlacementHoldsPages) && !(p & (kPlacementInViewOrBar | kPlacementInContainer))))
        return this;
    if ((p & kPlacementInContainer) && !(p & kPlacementInViewOrBar))
        return GetParent();
    return nullptr;
}

void CPDialog2::MakeRoomForVScroll(int range)
{
    MakeRoomForBar(range, true);
}

void CPDialog2::MakeRoomForHScroll(int range)
{
    MakeRoomForBar(range, false);
}

void CPDialog2::MakeRoomForBar(int range, bool vertical)
{
    CWnd* target = ScrollRoomTarget();
    if (!target)
        return;
    int d = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    // Remembers whether the room was already added, so repeated updates neither add it twice nor
    // remove it when it was never added.
    bool& grown = vertical ? widenedForVScroll : heightenedForHScroll;
    CRect w;
    target->GetWindowRect(&w);
    CRect a;
    GetWorkArea(a);
    // The edges of the bar's direction: right and left for a vertical bar, bottom and top else.
    LONG& farEdge = vertical ? w.right : w.bottom;
    LONG& nearEdge = vertical ? w.left : w.top;
    LONG areaFar = vertical ? a.right : a.bottom;
    bool ownEmbedded = target == this && (placement & kPlacementEmbedded);
    if (range > 0 && !grown)
    {
        // With d = 17 and the area ending at 1280: a window from 100 to 1200 grows to 1217; one
        // from 100 to 1270 has no space there and starts at 83 instead; one from 10 to 1270 has
        // none on either side and becomes 0 to 1277. An embedded dialog simply takes the work
        // area.
        if (ownEmbedded)
            w = a;
        else if (farEdge + d <= areaFar)
            farEdge += d;
        else if (nearEdge - d >= 0)
            nearEdge -= d;
        else
        {
            farEdge = farEdge - nearEdge + d;
            nearEdge = 0;
        }
        MoveToScreenRect(target, w);
        grown = true;
    }
    else if (range <= 0 && grown)
    {
        if (ownEmbedded)
            w = a;
        else
            farEdge -= d;
        MoveToScreenRect(target, w);
        grown = false;
    }
}

// Measures the extent of the visible controls and makes it the new content, resizing the dialog or
// its container to match where the placement calls for it. It has to run after controls were
// moved, shown or hidden, before the bars are updated.
void CPDialog2::UpdateScrollRange()
{
    ComputeMargins();
    int hx = GetScrollPos(SB_HORZ);
    int hy = GetScrollPos(SB_VERT);
    int right = 0;
    int bottom = 0;
    for (CWnd* c : Children(this))
    {
        if (!(c->GetStyle() & WS_VISIBLE) || IsToolBar(c))
            continue;
        CRect r = ClientRectOf(this, c);
        if (auto* b = dynamic_cast<CPTextButton*>(c); b && dynamic_cast<CPArea*>(b->ownerText) && b->action.m_name == "0")
            continue;
        // An area without a frame shows nothing at its own edge, so it does not add to the extent;
        // the null dc just asks.
        if (dynamic_cast<CPArea*>(c) && AreaFrameHook(c->GetDlgCtrlID(), nullptr, r) == 0)
            continue;
        int cr = r.right;
        int cb = r.bottom;
        // An anchored control moves with the window, so its current edge says more about the
        // window size than about the content. Its recorded layout is used instead, else the
        // content would grow along with the window.
        if (anchorTable)
            for (size_t i = 0; anchorTable[i].id != -1 && i < anchorLayout.size(); ++i)
            {
                if (anchorTable[i].id != c->GetDlgCtrlID())
                    continue;
                const PDialogAnchorLayout& rec = anchorLayout[i];
                if (anchorTable[i].horizontal < 0)
                    cr = rec.right - hx;
                else if (anchorTable[i].horizontal > 0)
                    cr = r.left + (rec.right - rec.left) - hx;
                if (anchorTable[i].vertical < 0)
                    cb = rec.bottom - hy;
                else if (anchorTable[i].vertical > 0)
                    cb = r.top + (rec.bottom - rec.top) - hy;
                break;
            }
        right = std::max(right, cr);
        bottom = std::max(bottom, cb);
    }
    // Control edges are in scrolled client coordinates, so the scroll position is added back. A
    // rightmost edge at 480 with margin 20 and position 40 gives a content width of 540.
    CRect extent(0, 0, right + rightMargin + hx, bottom + bottomMargin + hy);
    AdjustContentRect(extent);
    unsigned p = placement & 0xF;
    if ((p & kPlacementInViewOrBar) || (p & kPlacementEmbedded))
        SetContentRect(extent);
    else if (p & kPlacementInContainer)
    {
        auto* container = dynamic_cast<CPDialog2*>(GetParent());
        if (container)
        {
            container->SetContentRect(extent);
            SetClientSizeKeepingTopLeft(container, right + rightMargin, bottom + bottomMargin);
        }
        SetContentRect(extent);
        int cx = container ? container->GetScrollPos(SB_HORZ) : 0;
        int cy = container ? container->GetScrollPos(SB_VERT) : 0;
        // The page is as large as its whole content and is moved by the container's scroll
        // position, so the container's client area works as a window onto it.
        MoveWindow(-cx, -cy, extent.Width(), extent.Height());
    }
    else if (p == 0 || (p & kPlacementHoldsPages))
    {
        SetClientSizeKeepingTopLeft(this, extent.Width(), extent.Height());
        SetContentRect(extent);
    }
}

// When some control is anchored in a direction, the content is held to the initial size in that
// direction, since the anchors fit the controls to the window. With an initial width of 400, a
// rectangle of 460 is stored as 400 if there is a horizontal rule and as 460 if there is none.
void CPDialog2::SetContentRect(const RECT& rect)
{
    contentRect = rect;
    bool horizontalRule = false;
    bool verticalRule = false;
    for (const PDialogAnchor* a = anchorTable; a && a->id != -1; ++a)
    {
        horizontalRule = horizontalRule || a->horizontal != 0;
        verticalRule = verticalRule || a->vertical != 0;
    }
    CRect init = clientRectAtInit;
    CRect r = rect;
    if (horizontalRule && init.Width() < r.Width())
    {
        contentRect.left = init.left;
        contentRect.right = init.right;
    }
    if (verticalRule && init.Height() < r.Height())
    {
        contentRect.top = init.top;
        contentRect.bottom = init.bottom;
    }
}

// The step must already be limited to the scroll range. ScrollWindow moves the controls by the
// full step while SetScrollPos stops at the limit, so too large a step would put the controls and
// the bar out of agreement.
void CPDialog2::ScrollBy(int bar, int step)
{
    if (step == 0)
        return;
    UpdateWindow();
    ScrollWindow(bar == SB_HORZ ? -step : 0, bar == SB_VERT ? -step : 0);
    SetScrollPos(bar, GetScrollPos(bar) + step, TRUE);
}

void CPDialog2::ScrollIntoView(int left, int top, int right, int bottom)
{
    unsigned p = placement & 0xF;
    if ((p & kPlacementInContainer) && !(p & (kPlacementInViewOrBar | kPlacementEmbedded)))
    {
        if (auto* container = dynamic_cast<CPDialog2*>(GetParent()))
        {
            // A page does not scroll itself. It lies at minus the container's scroll position, so
            // subtracting that turns its coordinates into those of the container.
            int cx = container->GetScrollPos(SB_HORZ);
            int cy = container->GetScrollPos(SB_VERT);
            container->ScrollIntoView(left - cx, top - cy, right - cx, bottom - cy);
        }
        return;
    }
    CRect c;
    GetClientRect(&c);
    if (c.IsRectEmpty())
        return;
    CRect inner = c;
    inner.DeflateRect(15, 15);
    // Only the top-left corner is tested: if it lies inside the view, clear of a 15 pixel border,
    // nothing scrolls, even when the control reaches past the far edge.
    if (inner.PtInRect(CPoint(left, top)))
        return;
    bool scrolled = false;
    if (bottom > c.bottom)
    {
        int d = bottom - c.bottom;
        // The extra distance brings the top of a small control to the middle of the view, not just
        // inside its edge. With a view 400 high and a control from 410 to 430, d is 30 + 180 = 210
        // and the top lands at 200. A control taller than half the view is just brought in as far
        // as its bottom.
        int extra = c.Height() / 2 - (bottom - top);
        if (extra > 0)
            d += extra;
        d = std::min(d, GetScrollLimit(SB_VERT) - GetScrollPos(SB_VERT));
        if (d > 0)
        {
            ScrollBy(SB_VERT, d);
            // The control has moved with the scrolling, so its coordinates are corrected; the
            // tests for the left and top edges below rely on the new place.
            top -= d;
            bottom -= d;
            scrolled = true;
        }
    }
    if (right > c.right)
    {
        int d = right - c.right;
        int extra = c.Width() / 2 - (right - left);
        if (extra > 0)
            d += extra;
        d = std::min(d, GetScrollLimit(SB_HORZ) - GetScrollPos(SB_HORZ));
        if (d > 0)
        {
            ScrollBy(SB_HORZ, d);
            left -= d;
            right -= d;
            scrolled = true;
        }
    }
    if (left < c.left)
    {
        int d = c.left + c.Width() / 2 - left;
        d = std::min(d, GetScrollPos(SB_HORZ));
        if (d > 0)
        {
            ScrollBy(SB_HORZ, -d);
            scrolled = true;
        }
    }
    if (top < c.top)
    {
        // The top is again aimed at the middle: at -50 in a view 400 high, d is 250, cut to what
        // can still be scrolled back.
        int d = c.top + c.Height() / 2 - top;
        d = std::min(d, GetScrollPos(SB_VERT));
        if (d > 0)
        {
            ScrollBy(SB_VERT, -d);
            scrolled = true;
        }
    }
    if (scrolled)
        UpdateWindow();
}

LRESULT CPDialog2::HandleScrollMessage(int bar, WPARAM wParam, LPARAM lParam)
{
    UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    UINT code = LOWORD(wParam);
    // While a drop-down is open it gets the scrolling in place of the dialog behind it. Only the
    // scroll code is passed on, without the thumb position.
    if (CPDropDownHost* dropDown = GetOpenDropDown(); dropDown && !IsDropDownDialog())
        return dropDown->ForwardMessage(message, MAKEWPARAM(code, 0), 0);
    (void)lParam;
    SCROLLINFO info;
    if (!GetScrollInfo(bar, &info, SIF_ALL))
        return 0;
    int line = GetSystemMetrics(bar == SB_VERT ? SM_CXHSCROLL : SM_CYVSCROLL);
    int page = static_cast<int>(info.nPage);
    int p = info.nPos;
    int step = 0;
    switch (code)
    {
    case SB_LINEUP: step = -line; break;
    case SB_LINEDOWN: step = line; break;
    // A page step leaves one line of the old view visible: 300 - 17 = 283 pixels. A page no larger
    // than a line moves by a single pixel, so that it still moves.
    case SB_PAGEUP: step = page > line ? -(page - line) : -1; break;
    case SB_PAGEDOWN: step = page > line ? page - line : 1; break;
    case SB_TOP: step = -p; break;
    case SB_BOTTOM: step = info.nMax - p; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: step = static_cast<int>(HIWORD(wParam)) - p; break;
    default: step = 0; break;
    }
    // All codes are limited here, which is why SB_BOTTOM may ask for too much. With nMax 900, page
    // 600 and position 250, a step of 100 is cut to 900 - 600 - 250 = 50.
    if (p + step < 0)
        step = -p;
    else if (p + step + page > info.nMax)
        step = info.nMax - page - p;
    if (step != 0)
        ScrollBy(bar, step);
    return Default();
}

LRESULT CPDialog2::OnVScrollMessage(WPARAM wParam, LPARAM lParam)
{
    return HandleScrollMessage(SB_VERT, wParam, lParam);
}

LRESULT CPDialog2::OnHScrollMessage(WPARAM wParam, LPARAM lParam)
{
    return HandleScrollMessage(SB_HORZ, wParam, lParam);
}

LRESULT CPDialog2::OnMouseWheelMessage(WPARAM wParam, LPARAM lParam)
{
    if (CPDropDownHost* dropDown = GetOpenDropDown(); dropDown && !IsDropDownDialog())
    {
        dropDown->ForwardMessage(WM_MOUSEWHEEL, wParam, lParam);
        return 1;
    }
    int delta = static_cast<short>(HIWORD(wParam));
    if (delta <= -5 || delta >= 5)
    {
        // Turning the wheel forward gives a positive delta and scrolls up, hence the sign. One
        // notch of 120 moves 24 pixels; deltas below 5 would divide to 0 and are left out above.
        int s = -(delta / 5);
        int pos = GetScrollPos(SB_VERT);
        if (delta < 0)
            s = std::min(s, GetScrollLimit(SB_VERT) - pos);
        else
            s = std::max(s, -pos);
        if (s != 0)
            ScrollBy(SB_VERT, s);
    }
    return Default();
}

// Builds the areas and sizes the dialog around them, in fixed steps: prepare the texts and ids,
// attach the areas, set their states, apply the quick-help setting, then measure the content and
// fit the window. Later steps depend on the positions and visibility the earlier ones leave.
void CPDialog2::LayoutControls()
{
    std::vector<int> listed;
    for (CWnd* c : Children(this))
    {
        if (!IsWindowOfClass(c, "STATIC"))
            continue;
        CString text;
        c->GetWindowText(text);
        bool quickHelp = StartsWith(text, "{qh:", false);
        bool area = StartsWith(text, "#AREA", false);
        if (!quickHelp && !area)
            continue;
        if (HasNoId(c))
            c->SetDlgCtrlID(FindFreeControlId(this));
        if (area)
        {
            // A font code is put into the caption: "#AREA{B:Title}" becomes
            // "#AREA{B:{fm11:6}Title}", and "#AREATitle" becomes "#AREA{B:{fm11:6} }Title". A bare
            // "#AREA" or "#AREAX" has no caption and stays as it is.
            if (text.GetLength() > 5 && text[5] == '{')
            {
                int colon = text.Find(':');
                if (colon >= 0)
                    text.Insert(colon + 1, "{fm11:6}");
            }
            else if (text != "#AREA" && text != "#AREAX")
                text = ReplaceText(text, "#AREA", "#AREA{B:{fm11:6} }", true);
            c->SetWindowText(text);
        }
        listed.push_back(c->GetDlgCtrlID());
    }
    // As soon as there is an area, all children need an id: showing and hiding go by id, and
    // FitAreaHeight passes over controls without one.
    if (!listed.empty())
        for (CWnd* c : Children(this))
            if (HasNoId(c))
                c->SetDlgCtrlID(FindFreeControlId(this));
    std::vector<CPArea*> areas;
    while (!listed.empty())
    {
        // Picks the lowest remaining area, so the areas are attached from the bottom of the dialog
        // upwards.
        size_t pick = 0;
        int pickTop = 0;
        for (size_t i = 0; i < listed.size(); ++i)
        {
            CRect r;
            GetControlRect(listed[i], r);
            if (i == 0 || r.top > pickTop)
            {
                pick = i;
                pickTop = r.top;
            }
        }
        int id = listed[pick];
        listed.erase(listed.begin() + static_cast<long>(pick));
        CWnd* item = GetDlgItem(id);
        if (!item)
            continue;
        CString text;
        item->GetWindowText(text);
        // Quick-help areas and bare "#AREA" controls take their height from the controls around
        // them. This must happen before attaching, which should see the final rectangle.
        if (StartsWith(text, "{qh:", false) || text == "#AREA")
            FitAreaHeight(id);
        auto* area = new CPArea;
        if (!area->AttachToControl(this, id))
        {
            delete area;
            continue;
        }
        area->autoDelete = true;
        areas.push_back(area);
    }
    // The states are set in a second pass, when all the areas exist.
    for (CPArea* area : areas)
        area->InitState();
    // Done again after OnInitDialog, since buttons may have been added with the areas.
    AddToolTips();
    ApplyQuickHelpAreas(nullptr);
    // This sets contentRect, which the fitting below uses to decide on the bars, so the two must
    // stay in this order.
    UpdateScrollRange();
    FitToWorkArea();
}

// Moves the bottom edge to the nearest limit set by controls that share horizontal space with the
// area, and leaves the height alone when there is none.
void CPDialog2::FitAreaHeight(int id)
{
    CWnd* self = GetDlgItem(id);
    if (!self)
        return;
    CRect s = ClientRectOf(this, self);
    bool found = false;
    int best = 0;
    auto candidate = [&](int b) {
        if (!found || b < best)
            best = b;
        found = true;
    };
    for (CWnd* c : Children(this))
    {
        if (c == self || HasNoId(c))
            continue;
        CRect r = ClientRectOf(this, c);
        bool overlaps = (r.left >= s.left && r.left <= s.right) || (r.right >= s.left && r.right <= s.right) ||
                        (r.left <= s.left && r.right >= s.right);
        if (!overlaps)
            continue;
        // A control that begins inside and ends below is enclosed, a box around the area keeps it
        // inside, and a control below stops it. For an area from 100 to 120, an edit from 110 to
        // 140, a box from 50 to 300 and a control starting at 200 give 141, 298 and 200; the
        // smallest, 141, becomes the bottom.
        if (r.top > s.top && r.top < s.bottom && r.bottom > s.bottom)
            candidate(r.bottom + 1);
        else if (r.top < s.top && r.bottom > s.bottom)
            candidate(r.bottom - 2);
        else if (r.top > s.bottom)
            candidate(r.top);
    }
    if (found)
        self->MoveWindow(s.left, s.top, s.Width(), best - s.top);
}

void CPDialog2::ApplyQuickHelpArea(int id)
{
    auto* area = dynamic_cast<CPArea*>(GetDlgItem(id));
    // An area inside a collapsed one is left alone, since showing it here would make it appear
    // within a closed area.
    if (!area || area->IsInsideCollapsed())
        return;
    bool q = ShowQuickHelp();
    // The order of the two steps depends on the present state: an open area changes its expansion
    // before its visibility, a closed one the other way round.
    if (area->IsExpanded())
    {
        CPArea::SetExpanded(area, q ? 1 : 0);
        ShowControl(id, q);
    }
    else
    {
        ShowControl(id, q);
        CPArea::SetExpanded(area, q ? 1 : 0);
    }
}

void CPDialog2::ApplyQuickHelpAreas(const int* ids)
{
    std::vector<int> list;
    // A given list must end with -1; null stands for all the areas of the dialog. Ids that are not
    // quick-help areas are passed over below.
    if (ids)
        for (; *ids != -1; ++ids)
            list.push_back(*ids);
    else
        for (CWnd* c : Children(this))
            if (dynamic_cast<CPArea*>(c))
                list.push_back(c->GetDlgCtrlID());
    for (int id : list)
        if (auto* area = dynamic_cast<CPArea*>(GetDlgItem(id)); area && area->IsQuickHelp())
            ApplyQuickHelpArea(id);
}

CPArea* CPDialog2::FindAreaOf(CWnd* control)
{
    for (CWnd* c : Children(this))
        if (auto* area = dynamic_cast<CPArea*>(c); area && area->ContainsControl(control))
            return area;
    return nullptr;
}

bool CPDialog2::AreAreasConsistent(int, int)
{
    // The areas keep their lists themselves; none of them reports an inconsistency.
    return true;
}

void CPDialog2::GrowAnchorRecord(int id, int d)
{
    if (!anchorTable)
        return;
    for (size_t i = 0; anchorTable[i].id != -1; ++i)
        if (anchorTable[i].id == id)
        {
            // Layout records share their index with the table but may not be computed yet, hence
            // the bound. The bottom edge alone moves, so UpdateScrollRange sees the control's new
            // height.
            if (i < anchorLayout.size())
                anchorLayout[i].bottom += d;
            return;
        }
}

void CPDialog2::ResizeAndCenter(int width, int height)
{
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    int maxW = std::min(GetSystemMetrics(SM_CXMAXIMIZED), static_cast<int>(work.Width()));
    int maxH = std::min(GetSystemMetrics(SM_CYMAXIMIZED), static_cast<int>(work.Height()));
    CRect w;
    GetWindowRect(&w);
    // A negative size keeps the current one. Others are cut to the smaller of the maximised size
    // and the work area, and the window is centred afterwards, since centring depends on the final
    // size.
    int cx = width < 0 ? w.Width() : std::min(width, maxW);
    int cy = height < 0 ? w.Height() : std::min(height, maxH);
    MoveToScreenRect(this, CRect(w.left, w.top, w.left + cx, w.top + cy));
    CenterWindow();
}
