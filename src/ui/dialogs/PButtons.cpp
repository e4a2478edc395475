/*
 * Implements check boxes, radio groups and owner-drawn push buttons that sit on existing dialog
 * controls by subclassing them. For check boxes and radio buttons a click arrives as CPM_COMMAND:
 * the handler asks with CPM_QUERYCHANGE, changes the state itself, stores it in the connector,
 * then sends CPM_CHANGED and CPM_EDITDONE. Radio buttons form a linked list whose head holds the
 * selection. Push buttons take frame, picture, caption and tooltip from their window text and
 * paint them in DrawItem. The background brush, the click mode and the stack of buttons handling a
 * mouse release are shared through DialogLibrary().
 */
#include "ui/dialogs/PButtons.h"

#include "platform/gdi/DC.h"
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/WindowFunctions.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstring>

namespace {

// Transparent colour given to a picture whose caption prefix starts with a character from 'a'
// upwards.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Length limit for the bitmap list and for the caption of a prefixed text, each on its own; a
// plain caption is not cut.
constexpr int kMaxCaptionPart = 99;
// Releases nested deeper than this are not tracked, and OnLButtonUp then leaves the focus where it
// is.
constexpr size_t kReleaseStackDepth = 10;

CString WindowText(CWnd* w)
{
    CString t;
    if (w && w->m_hWnd)
        w->GetWindowText(t);
    return t;
}

// LineTo leaves out its end pixel, so the end passed here lies one past the last painted pixel:
// (L, T) to (L + 2, T) paints L and L + 1.
void Segment(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// The dotted rectangle around the caption of the focused button.
void DrawFocusMark(CDC* dc, const RECT& r)
{
    COLORREF c = GetSysColor(COLOR_BTNTEXT);
    for (int x = r.left; x < r.right; x += 2)
    {
        dc->SetPixel(x, r.top, c);
        dc->SetPixel(x, r.bottom - 1, c);
    }
    for (int y = r.top; y < r.bottom; y += 2)
    {
        dc->SetPixel(r.left, y, c);
        dc->SetPixel(r.right - 1, y, c);
    }
}

// The system push-button face: raised, or sunken while pressed.
void DrawPushButtonFace(CDC* dc, const RECT& r, bool pressed)
{
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW),
             dark = GetSysColor(COLOR_3DDKSHADOW);
    // The old pen goes back into the DC before the local pen is destroyed, because GDI cannot
    // delete a pen that is still selected.
    auto line = [dc](COLORREF c, int x1, int y1, int x2, int y2) {
        CPen pen(PS_SOLID, 0, c);
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
        dc->SelectObject(old);
    };
    // R and B are the last pixels inside the rectangle, since RECT's right and bottom are
    // exclusive.
    const int L = r.left, T = r.top, R = r.right - 1, B = r.bottom - 1;
    COLORREF outerTopLeft = pressed ? dark : light, outerBottomRight = pressed ? light : dark;
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF innerTopLeft = pressed ? shadow : face, innerBottomRight = pressed ? face : shadow;
    line(outerTopLeft, L, B, L, T);
    line(outerTopLeft, L, T, R, T);
    line(outerBottomRight, R, T, R, B);
    // Runs to L - 1 so that pixel L is painted too; being drawn after the left edge, it gives the
    // bottom-left corner the bottom-right colour.
    line(outerBottomRight, R, B, L - 1, B);
    line(innerTopLeft, L + 1, B - 1, L + 1, T + 1);
    line(innerTopLeft, L + 1, T + 1, R - 1, T + 1);
    line(innerBottomRight, R - 1, T + 1, R - 1, B - 1);
    line(innerBottomRight, R - 1, B - 1, L, B - 1);
}

// The disabled look of a bitmap without a picture of its own: every pixel but the transparent
// ones in the shadow grey, lighter where the picture is light.
CBitmapBits GreyedBits(const CBitmapBits& bits, COLORREF transparent)
{
    CBitmapBits out = bits;
    // Pixels are stored as 0xAARRGGBB while a COLORREF has red in the low byte, so the channels
    // are reordered. Alpha is forced to FF on both sides of the comparison and plays no part in
    // it.
    uint32_t key = 0xFF000000u | (static_cast<uint32_t>(GetRValue(transparent)) << 16) |
                   (static_cast<uint32_t>(GetGValue(transparent)) << 8) | GetBValue(transparent);
    for (uint32_t& p : out.pixels)
    {
        if (transparent != kColorNotSet && (p | 0xFF000000u) == key)
            continue;
        uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The weights add up to 100, so light stays within 0 to 255 and grey within 128 to 224.
        // Pure red gives 255 * 30 / 100 = 76, then 128 + 76 * 96 / 255 = 156.
        uint32_t light = (r * 30 + g * 59 + b * 11) / 100;
        uint32_t grey = 128 + light * 96 / 255;
        p = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
    }
    return out;
}

// Used for measuring: the mnemonic ampersand takes no room when DrawText paints the caption, but a
// text extent would count it. "S&ave" is measured as "Save"; a second ampersand stays in.
CString WithoutFirstAmpersand(const CString& text)
{
    int amp = text.Find('&');
    return amp < 0 ? text : text.Left(amp) + text.Mid(amp + 1);
}

} // namespace

// ---- Shared state -----------------------------------------------------------------------------

int GetPostBMClick()
{
    // A negative cached value means the setting has not been read yet. The first call reads the
    // profile, or takes 1 without an application object, and later calls return the cached number,
    // so a profile change made afterwards goes unnoticed.
    CDialogLibraryContext& lib = DialogLibrary();
    if (lib.postBMClick < 0)
    {
        CAppSupport* app = GetAppSupport();
        lib.postBMClick = app ? app->GetProfileInt(app->profileSection, "PostBMClick", 1) : 1;
    }
    return lib.postBMClick;
}

// Creates the shared brush on first use. The library context keeps ownership, and the pointer
// becomes invalid when RecreateButtonBrush runs, so callers should fetch it anew for each use.
CBrush* GetButtonBrush()
{
    CDialogLibraryContext& lib = DialogLibrary();
    if (!lib.buttonBrush)
    {
        lib.buttonBrush = std::make_unique<CBrush>(lib.defaultBackgroundColour);
        GetPostBMClick();
    }
    return lib.buttonBrush.get();
}

// A brush keeps the colour it was created with, so this has to run after defaultBackgroundColour
// changes.
void RecreateButtonBrush()
{
    DialogLibrary().buttonBrush.reset();
    GetButtonBrush();
}

// ---- CPCheckButton ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPCheckButton, CButton)
    ON_MESSAGE(CPM_COMMAND, OnControlCommand)
    ON_MESSAGE(CPM_ISVALID, OnIsValid)
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CPCheckButton::~CPCheckButton()
{
    ReleaseConnector();
}

// Formats the recorded state without asking the window; GetCheckState is the call that reads the
// window first.
CString CPCheckButton::GetValueText()
{
    CString t;
    t.Format("%d", checkState);
    return t;
}

namespace {

// Check boxes and radio buttons of a dialog that wants their captions readable while disabled.
void KeepCaptionReadable(CWnd* dialog, CWnd* button, int id)
{
    if (auto* d = dynamic_cast<CPDialog*>(dialog); d && button->m_hWnd && d->HasReadableDisabledText(id))
        SetCaptionReadableWhenDisabled(button->m_hWnd, true);
}

} // namespace

// An automatic check box toggles itself before it reports the click. OnControlCommand would then
// advance the state a second time, and a refused change would already be visible. Other button
// types are left alone.
void CPCheckButton::MakeManual()
{
    UINT type = GetStyle() & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX)
        ModifyStyle(BS_TYPEMASK, BS_CHECKBOX);
    else if (type == BS_AUTO3STATE)
        ModifyStyle(BS_TYPEMASK, BS_3STATE);
}

// A state set before the window existed is kept in checkState and pushed to the control here. A
// window that is already attached is not subclassed again.
int CPCheckButton::Attach(CWnd* dialog, int id)
{
    if (!m_hWnd && dialog)
        SubclassDlgItem(static_cast<UINT>(id), dialog);
    // Any other kind of parent window is not registered as the owner.
    if (dynamic_cast<CPDialog*>(dialog))
        SetOwner(dialog, id);
    CButton::SetCheck(checkState);
    MakeManual();
    KeepCaptionReadable(dialog, this, id);
    return 1;
}

// Same steps as the other overload, but the owner and the id are taken from the window itself.
int CPCheckButton::Attach(HWND window)
{
    if (!m_hWnd && window)
        SubclassWindow(window);
    CWnd* parent = GetParent();
    if (dynamic_cast<CPDialog*>(parent))
        SetOwner(parent, GetDlgCtrlID());
    CButton::SetCheck(checkState);
    MakeManual();
    KeepCaptionReadable(parent, this, GetDlgCtrlID());
    return 1;
}

// Setting the state from code clears bit 0 of modified and leaves the other bits as they were.
// Without a window the state is just remembered until Attach.
void CPCheckButton::SetCheck(int state)
{
    checkState = state;
    modified &= ~1;
    if (m_hWnd)
        CButton::SetCheck(state);
}

// Copies nothing but the check state; owner, connector and id stay those of the target. The source
// is not const because reading its state refreshes its cached copy.
CPCheckButton& CPCheckButton::operator=(CPCheckButton& other)
{
    SetCheck(other.GetCheckState());
    return *this;
}

// While a window exists its state wins over the cached one; afterwards the last recorded state is
// returned.
int CPCheckButton::GetCheckState()
{
    if (m_hWnd)
        checkState = CButton::GetCheck();
    return checkState;
}

// Works in the opposite direction to GetCheckState: the recorded state overwrites what the window
// shows.
void CPCheckButton::Refresh()
{
    if (m_hWnd)
        CButton::SetCheck(checkState);
}

// Tests both the automatic and the manual style, so the answer is the same before and after
// MakeManual.
bool CPCheckButton::Is3State() const
{
    UINT type = GetStyle() & BS_TYPEMASK;
    return type == BS_3STATE || type == BS_AUTO3STATE;
}

// Touches bit 1 alone, while a click sets bits 0 to 2 together. The return value is the flag
// before the change.
bool CPCheckButton::SetModified(bool on)
{
    bool was = IsModified();
    modified = on ? (modified | 2) : (modified & ~2);
    return was;
}

// Without a connector the state becomes -1, which is also the fallback handed to GetConnectorInt.
void CPCheckButton::LoadFromConnector()
{
    checkState = m_pConnector ? GetConnectorInt(-1) : -1;
    modified &= ~1;
    if (m_hWnd)
        CButton::SetCheck(checkState);
}

void CPCheckButton::StoreToConnector()
{
    if (m_hWnd)
        checkState = CButton::GetCheck();
    SetConnectorInt(checkState);
}

// Returns 1 for an accepted click and for notifications that are not clicks, and -1 when the click
// was turned down or the window disappeared during the query.
LRESULT CPCheckButton::OnControlCommand(WPARAM wParam, LPARAM lParam)
{
    UINT code = HIWORD(wParam);
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED)
        return 1;
    // A click counts when bit 0x400 is set and bit 0x800 is clear: 0x400 passes, while 0 and 0xC00
    // are turned down.
    if ((inputFlags & 0xC00) != 0x400)
        return -1;
    CWnd* parent = GetParent();
    // The handle is copied because the parent's handlers may destroy the window; after the query
    // it is tested with IsWindow before the control is used again.
    HWND self = m_hWnd;
    if (parent && !parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(self)))
    {
        if (::IsWindow(self) && GetParent())
            GetParent()->SendMessage(CPM_REFUSED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(self));
        return -1;
    }
    if (!::IsWindow(self))
        return -1;
    int state = CButton::GetCheck();
    // Three-state boxes cycle 0, 1, 2, 0; with two states any nonzero state goes to 0 and 0 goes
    // to 1.
    state = Is3State() ? (state + 1) % 3 : (state ? 0 : 1);
    CButton::SetCheck(state);
    checkState = state;
    modified = 7;
    // Stored before the notifications, so a handler of CPM_CHANGED that reads the connector
    // already finds the new value.
    StoreToConnector();
    if (CWnd* p = GetParent())
    {
        p->SendMessage(CPM_CHANGED, wParam, lParam);
        p->SendMessage(CPM_EDITDONE, wParam, lParam);
    }
    return 1;
}

void CPCheckButton::OnDestroy()
{
    // Last chance to read the window: once the handle is gone, GetCheckState and StoreToConnector
    // fall back on this copy.
    checkState = CButton::GetCheck();
    Default();
}

void CPCheckButton::OnNcDestroy()
{
    OnNcDestroyCtrl();
    Default();
}

void CPCheckButton::PostNcDestroy()
{
    // The object may be gone after this line, so nothing may follow it.
    if (autoDelete)
        delete this;
}

// ---- CPRadio ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPRadio, CButton)
    ON_MESSAGE(CPM_COMMAND, OnControlCommand)
    ON_MESSAGE(CPM_ISVALID, OnIsValid)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CPRadio::~CPRadio()
{
    ReleaseConnector();
}

CString CPRadio::GetValueText()
{
    CString t;
    t.Format("%d", GetValue());
    return t;
}

// Turns this object into the head of a list with one button for each id up to the terminating -1.
// The further buttons come from CreateGroupMember and delete themselves with their windows. values
// may be null; otherwise it runs parallel to ids.
int CPRadio::AttachGroup(CWnd* dialog, const int* ids, const int* values)
{
    if (!dialog || !ids)
        return 0;
    first = this;
    groupHead = 1;
    CPRadio* last = nullptr;
    bool isDialog = dynamic_cast<CPDialog*>(dialog) != nullptr;
    for (int i = 0; ids[i] != -1; ++i)
    {
        CPRadio* b = i == 0 ? this : CreateGroupMember();
        if (i > 0)
            b->autoDelete = 1;
        if (!b->m_hWnd)
            b->SubclassDlgItem(static_cast<UINT>(ids[i]), dialog);
        b->notifyWnd = dialog;
        b->controlId = ids[i];
        if (values)
            b->value = values[i];
        // Each member points to the head, which is where the selection of the group is kept.
        b->first = this;
        if (isDialog)
            b->SetOwner(dialog, ids[i]);
        // An automatic radio button would check itself before the dialog had a chance to refuse
        // the change, so the group sets the check marks itself.
        if (b->m_hWnd && (b->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            b->ModifyStyle(BS_TYPEMASK, BS_RADIOBUTTON);
        KeepCaptionReadable(dialog, b, ids[i]);
        if (last)
            last->next = b;
        last = b;
    }
    // The head's own value chooses the starting button. With ids {10, 11} and values {5, 6} the
    // head's value is 5, so button 10 starts checked; a head value of -1 starts with no selection.
    int id = value == -1 ? -1 : IdOfValue(value);
    selectedId = FindButton(id) ? id : -1;
    // Each button is set explicitly, which also removes check marks the controls had before they
    // were attached.
    for (CPRadio* b = this; b; b = b->next)
        if (b->m_hWnd)
            b->CButton::SetCheck(b->controlId == selectedId ? BST_CHECKED : BST_UNCHECKED);
    return 1;
}

// Splits a list of id, value, id, value into the two arrays AttachGroup wants. Either half being
// -1 ends the list, so -1 cannot serve as a button's value here: {10, 0, 11, 1, -1} gives ids {10,
// 11} and values {0, 1}.
int CPRadio::AttachGroupPairs(CWnd* dialog, const int* pairs)
{
    if (!pairs)
        return 0;
    int ids[20];
    int values[20];
    int n = 0;
    while (pairs[2 * n] != -1 && pairs[2 * n + 1] != -1)
    {
        // One of the 20 slots is needed for the terminator, so a list of more than 19 buttons is
        // rejected before anything is attached.
        if (n >= 19)
            return 0;
        ids[n] = pairs[2 * n];
        values[n] = pairs[2 * n + 1];
        ++n;
    }
    ids[n] = -1;
    values[n] = -1;
    return AttachGroup(dialog, ids, values);
}

// The list ends at the first -1, so a group of fewer than five passes -1 for the rest. No values
// are assigned.
int CPRadio::AttachGroupIds(CWnd* dialog, int id1, int id2, int id3, int id4, int id5)
{
    const int ids[] = {id1, id2, id3, id4, id5, -1};
    return AttachGroup(dialog, ids, nullptr);
}

int CPRadio::GetSelection() const
{
    return first ? first->selectedId : -1;
}

// Returns the value of the selected button, or -1 when nothing is selected.
int CPRadio::GetValue() const
{
    CPRadio* b = FindButton(GetSelection());
    return b ? b->value : -1;
}

// -1 stands for "no selection" and is turned away before the search, so it matches no button.
CPRadio* CPRadio::FindButton(int id) const
{
    if (id == -1 || !first)
        return nullptr;
    for (CPRadio* b = first; b; b = b->next)
        if (b->controlId == id)
            return b;
    return nullptr;
}

// Returns 0 when there is no group or the id is selected already; OnControlCommand relies on this
// to ignore a click on the current button. Passing -1 unchecks the old button and selects none.
int CPRadio::SetSelection(int id)
{
    if (!first)
        return 0;
    if (first->selectedId == id)
        return 0;
    // The old button has to be looked up before selectedId is overwritten.
    if (CPRadio* old = FindButton(first->selectedId); old && old->m_hWnd)
        old->CButton::SetCheck(BST_UNCHECKED);
    first->selectedId = id;
    modified &= ~1;
    if (CPRadio* b = FindButton(id); b && b->m_hWnd)
        b->CButton::SetCheck(BST_CHECKED);
    return 1;
}

// Unlike SetSelection(-1), this leaves the modified bits untouched.
void CPRadio::ClearSelection()
{
    if (!first)
        return;
    if (CPRadio* b = FindButton(first->selectedId); b && b->m_hWnd)
        b->CButton::SetCheck(BST_UNCHECKED);
    first->selectedId = -1;
}

// If several buttons share a value, the one earliest in the list is returned; -1 means there is
// none.
int CPRadio::IdOfValue(int v) const
{
    for (CPRadio* b = first; b; b = b->next)
        if (b->value == v)
            return b->controlId;
    return -1;
}

// Counts from 0 at the head; a position outside the group gives 0.
int CPRadio::GetIdAt(int n) const
{
    int i = 0;
    for (CPRadio* b = first; b; b = b->next, ++i)
        if (i == n)
            return b->controlId;
    return 0;
}

// The head has index 0, and an id that is not in the group gives 0 as well.
int CPRadio::IndexOfId(int id) const
{
    int i = 0;
    for (CPRadio* b = first; b; b = b->next, ++i)
        if (b->controlId == id)
            return i;
    return 0;
}

// An id that is not in the group, such as -1, addresses the whole group.
void CPRadio::ShowButton(int id, bool show)
{
    CPRadio* only = FindButton(id);
    for (CPRadio* b = first; b; b = b->next)
        if ((!only || b == only) && b->m_hWnd)
            b->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Follows the same rule as ShowButton: an unknown id enables or disables the whole group.
void CPRadio::EnableButton(int id, bool enable)
{
    CPRadio* only = FindButton(id);
    for (CPRadio* b = first; b; b = b->next)
        if ((!only || b == only) && b->m_hWnd)
            b->EnableWindow(enable);
}

bool CPRadio::SetModified(bool on)
{
    bool was = IsModified();
    modified = on ? (modified | 2) : (modified & ~2);
    return was;
}

// The connector holds a value, not an id. A missing connector, or a value none of the buttons has,
// ends in SetSelection(-1) and so in an empty selection.
void CPRadio::LoadFromConnector()
{
    int v = m_pConnector ? GetConnectorInt(-1) : -1;
    SetSelection(IdOfValue(v));
}

// Whichever member calls this, the value goes through the head's connector.
void CPRadio::StoreToConnector()
{
    if (first)
        first->SetConnectorInt(GetValue());
}

LRESULT CPRadio::OnControlCommand(WPARAM wParam, LPARAM lParam)
{
    UINT code = HIWORD(wParam);
    // suppressClick is set while OnSetFocus runs the default handling, so a click raised by merely
    // receiving the focus does not change the selection.
    if ((code != BN_CLICKED && code != BN_DOUBLECLICKED) || suppressClick)
        return 1;
    HWND self = m_hWnd;
    // Asked before anything changes, so a refusal leaves the old button checked and there is
    // nothing to undo.
    if (self && notifyWnd && !notifyWnd->SendMessage(CPM_QUERYCHANGE, wParam, lParam))
    {
        if (notifyWnd->m_hWnd)
            notifyWnd->SendMessage(CPM_REFUSED, wParam, lParam);
        return 1;
    }
    // A click on the button that is already selected ends here, without a store and without
    // notifications.
    if (!SetSelection(controlId))
        return 1;
    modified = 7;
    // The head is marked along with the clicked button, so the change can be seen from either of
    // them.
    if (first)
        first->modified = 7;
    StoreToConnector();
    if (notifyWnd && notifyWnd->m_hWnd)
    {
        notifyWnd->SendMessage(CPM_CHANGED, wParam, lParam);
        notifyWnd->SendMessage(CPM_EDITDONE, wParam, lParam);
    }
    return 1;
}

LRESULT CPRadio::OnIsValid(WPARAM, LPARAM)
{
    // Every member answers for the whole group, because selectionRequired and selectedId are read
    // from the head.
    CPRadio* head = first ? first : this;
    return head->selectionRequired && head->selectedId == -1 ? CPM_INVALID : CPM_VALID;
}

// Windows lets a radio button send BN_CLICKED when it receives the focus. That is wanted when an
// arrow key moves within the group, but arriving by Tab or from code must not change the choice.
void CPRadio::OnSetFocus(CWnd* old)
{
    bool arrows = GetKeyState(static_cast<int>(VK_UP)) < 0 || GetKeyState(static_cast<int>(VK_DOWN)) < 0 ||
                  GetKeyState(static_cast<int>(VK_LEFT)) < 0 || GetKeyState(static_cast<int>(VK_RIGHT)) < 0;
    bool fromGroup = false;
    // With no previous focus window the loop does not run, and the focus counts as coming from
    // outside.
    for (CPRadio* b = first; b && old; b = b->next)
        if (b->m_hWnd == old->m_hWnd)
            fromGroup = true;
    if (arrows && fromGroup)
        Default();
    else
    {
        // The click is sent from inside Default, so the flag needs to be set just for the duration
        // of that call.
        suppressClick = 1;
        Default();
        suppressClick = 0;
    }
    WPARAM w = MAKEWPARAM(static_cast<unsigned>(controlId), BN_SETFOCUS);
    if (notifyWnd && notifyWnd->m_hWnd)
        notifyWnd->SendMessage(CPM_GOTFOCUS, w, reinterpret_cast<LPARAM>(m_hWnd));
}

void CPRadio::OnKillFocus(CWnd*)
{
    Default();
    WPARAM w = MAKEWPARAM(static_cast<unsigned>(controlId), BN_KILLFOCUS);
    if (notifyWnd && notifyWnd->m_hWnd)
        notifyWnd->SendMessage(CPM_LOSTFOCUS, w, reinterpret_cast<LPARAM>(m_hWnd));
}

void CPRadio::OnNcDestroy()
{
    // The first button to go dissolves the whole list, since members may delete themselves and
    // links to them would dangle. The head keeps its pointer to itself and with it the selected
    // id. Buttons destroyed later find first empty and skip the loop.
    CPRadio* head = first;
    for (CPRadio* b = head; b;)
    {
        // Read before the link is cleared, or the walk would stop after one button.
        CPRadio* following = b->next;
        b->next = nullptr;
        if (b != head)
            b->first = nullptr;
        b = following;
    }
    groupHead = 0;
    OnNcDestroyCtrl();
    Default();
}

void CPRadio::PostNcDestroy()
{
    if (autoDelete)
        delete this;
}

// ---- Captions and frames ----------------------------------------------------------------------

PButtonCaption ParseButtonCaptionText(const CString& text)
{
    // The prefixed form is kind, '_', placement, alignment, '_', bitmap list, ':', caption, then
    // optionally a line break and the tooltip. "p_LC_save|saveoff:&Save\nSave file" gives a framed
    // button with magenta transparent, placement L, alignment C, bitmaps "save|saveoff", caption
    // "&Save" and tooltip "Save file".
    PButtonCaption c;
    int nl = text.Find('\n');
    CString line = nl < 0 ? text : text.Left(nl);
    if (nl >= 0)
        c.tooltip = text.Mid(nl + 1);
    // The length is tested first because the characters at positions 1 to 4 are read without
    // further checks.
    if (line.GetLength() >= 5 && line[1] == '_' && line[4] == '_')
    {
        char kind = line[0];
        c.framed = kind != 'S' && kind != 's';
        if (static_cast<unsigned char>(kind) >= 'a')
            c.transparent = kMagenta;
        c.placement = line[2];
        c.alignment = line[3];
        CString rest = line.Mid(5);
        int colon = rest.Find(':');
        // Without a colon everything after the prefix is the bitmap list and the caption stays
        // empty.
        c.bitmapList = (colon < 0 ? rest : rest.Left(colon)).Left(kMaxCaptionPart);
        if (colon >= 0)
            c.caption = rest.Mid(colon + 1).Left(kMaxCaptionPart);
        c.hasBitmap = !c.bitmapList.IsEmpty();
    }
    else
        c.caption = line;
    return c;
}

void ParseButtonCaption(CWnd* button, bool* framed, CString* placement, CString* bitmapList, CString* caption,
                        COLORREF* transparent)
{
    // Output pointers may be null and are then skipped. A missing button or window yields an empty
    // text and so the values of a plain caption.
    PButtonCaption c = ParseButtonCaptionText(WindowText(button));
    if (framed)
        *framed = c.framed;
    if (placement)
    {
        // The result is two characters, such as "LC", for a prefixed text and empty for a plain
        // one.
        placement->Empty();
        if (c.placement)
        {
            *placement += c.placement;
            *placement += c.alignment;
        }
    }
    if (bitmapList)
        *bitmapList = c.bitmapList;
    if (caption)
        *caption = c.caption;
    if (transparent)
        *transparent = c.transparent;
}

// Builds the frame from one-pixel strokes laid over each other, so the order of the steps matters:
// later strokes overwrite earlier ones where they meet. Here R and B are exclusive, unlike in
// DrawPushButtonFace.
void DrawFlatButtonFrame(CDC* dc, const RECT& r, bool isDefault, bool hot, bool pressed)
{
    if (!dc)
        return;
    CPen dark(PS_SOLID, 0, GetSysColor(COLOR_3DDKSHADOW));
    CPen shadow(PS_SOLID, 0, GetSysColor(COLOR_BTNSHADOW));
    CPen light(PS_SOLID, 0, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen face(PS_SOLID, 0, GetSysColor(COLOR_BTNFACE));
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    CPen* old = dc->SelectObject(&face);
    // The face-coloured strip lies one pixel further in for the default button, whose lower right
    // edge is thicker.
    if (isDefault)
    {
        Segment(dc, L + 2, B - 3, R - 2, B - 3);
        Segment(dc, R - 3, B - 3, R - 3, T + 1);
    }
    else
    {
        Segment(dc, L + 1, B - 2, R - 1, B - 2);
        Segment(dc, R - 2, B - 2, R - 2, T);
    }
    // Outer left and top edge.
    auto step2 = [&] {
        Segment(dc, L, B - 3, L, T + 1);
        Segment(dc, L + 1, T + 1, L + 2, T + 1);
        Segment(dc, L + 2, T, R - 2, T);
    };
    // Inner left and top edge, which carries the highlight while the button is up.
    auto step3 = [&] {
        Segment(dc, L + 1, B - 3, L + 1, T + 1);
        Segment(dc, L + 2, T + 1, R - 2, T + 1);
    };
    // Outer bottom and right edge, with single pixels that round its ends.
    auto step4 = [&] {
        Segment(dc, L + 1, B - 2, L + 2, B - 2);
        Segment(dc, L + 2, B - 1, R - 2, B - 1);
        Segment(dc, R - 2, B - 2, R - 1, B - 2);
        Segment(dc, R - 1, B - 3, R - 1, T + 1);
        Segment(dc, R - 2, T + 1, R - 1, T + 1);
    };
    // Inner bottom and right edge; a raised button gets it only when it is default or hot.
    auto step5 = [&] {
        Segment(dc, L + 2, B - 2, R - 2, B - 2);
        Segment(dc, R - 3, B - 3, R - 1, B - 3);
        Segment(dc, R - 2, B - 3, R - 2, T + 1);
    };
    if (!pressed)
    {
        dc->SelectObject(isDefault ? &dark : &shadow);
        step2();
        dc->SelectObject(&light);
        step3();
        dc->SelectObject(&dark);
        step4();
        if (isDefault || hot)
        {
            dc->SelectObject(&shadow);
            step5();
        }
    }
    else
    {
        dc->SelectObject(&shadow);
        step2();
        dc->SelectObject(&face);
        step3();
        dc->SelectObject(&shadow);
        step4();
        dc->SelectObject(&light);
        step5();
    }
    // The outermost corner pixels in the face colour round the frame.
    dc->SelectObject(&face);
    // Each corner gives up three pixels, for example (L, T), (L, T + 1) and (L + 1, T). Some ends
    // lie outside the rectangle because the end pixel is not painted.
    Segment(dc, L, T + 1, L, T - 1);
    Segment(dc, L, T, L + 2, T);
    Segment(dc, R - 2, T, R, T);
    Segment(dc, R - 1, T, R - 1, T + 2);
    Segment(dc, R - 1, B - 2, R - 1, B);
    Segment(dc, R - 2, B - 1, R, B - 1);
    Segment(dc, L, B - 1, L + 2, B - 1);
    Segment(dc, L, B - 2, L, B);
    // Takes the face pen out of the DC before the four local pens are destroyed.
    dc->SelectObject(old);
}

// ---- CPButton ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPButton, CButton)
    ON_MESSAGE(CPM_COMMAND, OnControlCommand)
    ON_MESSAGE(CPM_ISVALID, OnIsValid)
    ON_MESSAGE(CPM_GETTOOLTIP, OnGetToolTip)
    ON_MESSAGE(BM_CLICK, OnClick)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CPButton::CPButton() : look(DialogLibrary().defaultButtonLook) {}

CPButton::~CPButton()
{
    ReleaseConnector();
}

// With BS_OWNERDRAW Windows asks for the painting through DrawItem. It replaces the whole type
// field, including a default push-button style, which is why OnSetFocus handles the default button
// by message.
void CPButton::MakeOwnerDrawn()
{
    if (!m_hWnd)
        return;
    if (noTabStop)
        ModifyStyle(WS_TABSTOP, 0);
    if ((GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

// Any parent becomes the owner here, whereas check boxes register with a CPDialog alone.
int CPButton::Attach(HWND window)
{
    if (!m_hWnd && window)
        SubclassWindow(window);
    CWnd* parent = GetParent();
    if (parent)
        SetOwner(parent, GetDlgCtrlID());
    MakeOwnerDrawn();
    return 1;
}

int CPButton::Attach(CWnd* dialog, int id)
{
    if (!m_hWnd && dialog)
        SubclassDlgItem(static_cast<UINT>(id), dialog);
    if (dialog)
        SetOwner(dialog, id);
    MakeOwnerDrawn();
    return 1;
}

// Affects the painting alone: DrawItem shows the button pressed while down is set. Returns the
// previous setting.
BOOL CPButton::SetDown(BOOL on)
{
    BOOL was = down != 0;
    down = on ? 1 : 0;
    if (m_hWnd)
        Invalidate();
    return was;
}

// The tooltip is whatever follows the first line break of the window text; FALSE means there is
// none. A null buffer merely asks whether a tooltip exists.
LRESULT CPButton::OnGetToolTip(WPARAM, LPARAM lParam)
{
    CString t = WindowText(this);
    int nl = t.Find('\n');
    if (nl < 0)
        return FALSE;
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (buffer)
    {
        // One character is held back for the terminator, which the copy includes. The caller's
        // buffer must have room for kToolTipBufferSize characters.
        CString tip = t.Mid(nl + 1).Left(kToolTipBufferSize - 1);
        std::memcpy(buffer, tip.GetString(), static_cast<size_t>(tip.GetLength()) + 1);
    }
    return TRUE;
}

LRESULT CPButton::OnClick(WPARAM, LPARAM)
{
    if (GetPostBMClick() != 0)
    {
        // Posted messages are handled after BM_CLICK has returned, so the sender is not held up by
        // whatever the click starts.
        PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        PostMessage(WM_LBUTTONUP, MK_LBUTTON, 0);
    }
    else
    {
        // Handling the button-down may destroy the window, so the release goes through the saved
        // handle and after a test.
        HWND self = m_hWnd;
        SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        if (::IsWindow(self))
            ::SendMessage(self, WM_LBUTTONUP, MK_LBUTTON, 0);
    }
    return 1;
}

HBRUSH CPButton::CtlColor(CDC* dc, UINT)
{
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetColorTable().GetColor(18));
    // The brush stays the property of the library; whoever receives it must not delete it.
    return static_cast<HBRUSH>(*GetButtonBrush());
}

void CPButton::OnLButtonDown(UINT, CPoint)
{
    HWND focus = ::GetFocus();
    // When the focus is in a GXWND window or below one, the nearest GXWND itself is remembered
    // instead of the child that has the focus.
    for (CWnd* w = CWnd::FromHandle(focus); w; w = w->GetParent())
        if (IsWindowOfClass(w, "GXWND"))
        {
            focus = w->m_hWnd;
            break;
        }
    // Has to happen before Default, which moves the focus to this button.
    focusBeforeClick = focus;
    Default();
}

void CPButton::OnLButtonUp(UINT, CPoint point)
{
    // Copied and cleared before Default, because the object may no longer exist when Default
    // returns.
    HWND recorded = focusBeforeClick;
    focusBeforeClick = nullptr;
    HWND self = m_hWnd;
    HWND parentBefore = ::GetParent(self);
    std::vector<CPButton*>& stack = DialogLibrary().releaseStack;
    bool pushed = stack.size() < kReleaseStackDepth;
    if (pushed)
        stack.push_back(this);
    // One-based position of this call's entry: with two releases already running, slot is 3 and
    // the entry has index 2.
    size_t slot = stack.size();
    if (HitTest(point.x, point.y))
        OnMouseLeaveHover();
    Default();
    // The click may have closed the dialog and deleted this object: only the handle and the
    // stack slot are looked at until both show that it still lives.
    std::vector<CPButton*>& after = DialogLibrary().releaseStack;
    CPButton* top = nullptr;
    if (pushed && after.size() >= slot)
    {
        // OnNcDestroy replaces the entry of a destroyed button with null, so finding this here
        // shows that the object still lives. The resize removes this entry and anything above it.
        top = after[slot - 1];
        after.resize(slot - 1);
    }
    if (!::IsWindow(self) || !pushed || top != this)
        return;
    // A button without a tab stop gives the focus back to the window that had it before the click
    // or, if that is gone, to the parent. If the click moved the focus elsewhere, it stays there.
    if (noTabStop && ::GetFocus() == self)
    {
        if (recorded && ::IsWindow(recorded))
            ::SetFocus(recorded);
        else if (parentBefore && ::IsWindow(parentBefore))
            ::SetFocus(parentBefore);
    }
}

void CPButton::OnMouseMove(UINT flags, CPoint point)
{
    OnMouseMoveHover(flags, point.x, point.y);
    Default();
}

void CPButton::OnMouseLeave()
{
    // Windows ends leave tracking once it has reported the leave, so the flag is reset to let the
    // next mouse move request it again.
    m_hoverTracking = 0;
    RefreshHover();
}

LRESULT CPButton::OnExitMenuLoop(WPARAM, LPARAM)
{
    RefreshHover();
    return 0;
}

void CPButton::OnChar(UINT ch, UINT, UINT)
{
    UINT type = GetStyle() & BS_TYPEMASK;
    // Return acts as a click by sending the parent the command directly; the character does not
    // reach the default handling.
    if (ch == '\r' && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW))
    {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), BN_CLICKED),
                                reinterpret_cast<LPARAM>(m_hWnd));
        return;
    }
    Default();
}

void CPButton::OnSetFocus(CWnd*)
{
    Default();
    NotifyParentOfControlEx(CPM_GOTFOCUS, this, BN_SETFOCUS);
    // -1 means that no default button has to be given back.
    savedDefaultId = -1;
    CWnd* parent = GetParent();
    if (!parent || (GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW || !IsWindowEnabled() ||
        parent->GetWindowClassName().CompareNoCase(WC_DIALOG) != 0)
        return;
    // An owner-drawn button cannot carry the default style, so while it has the focus it is made
    // the dialog's default through DM_SETDEFID, and the former id is kept for OnKillFocus.
    // Non-dialog parents and disabled buttons are left out.
    LRESULT def = parent->SendMessage(DM_GETDEFID);
    // DM_GETDEFID returns DC_HASDEFID in the high word and the id in the low word; without that
    // mark the id counts as 0, meaning none.
    int id = HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<uintptr_t>(def)) : 0;
    if (id != 0 && id != GetDlgCtrlID() && parent->GetDlgItem(id))
    {
        parent->SendMessage(DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID()));
        savedDefaultId = id;
    }
}

void CPButton::OnKillFocus(CWnd*)
{
    Default();
    NotifyParentOfControlEx(CPM_LOSTFOCUS, this, BN_KILLFOCUS);
    CWnd* parent = GetParent();
    if (savedDefaultId != -1 && parent && parent->GetWindowClassName().CompareNoCase(WC_DIALOG) == 0 &&
        parent->GetDlgItem(savedDefaultId))
    {
        LRESULT def = parent->SendMessage(DM_GETDEFID);
        // The former default returns only if this button is still the default; a default set by
        // someone else in the meantime is kept.
        if (LOWORD(static_cast<uintptr_t>(def)) == GetDlgCtrlID())
            parent->SendMessage(DM_SETDEFID, static_cast<WPARAM>(savedDefaultId));
    }
    savedDefaultId = -1;
}

void CPButton::OnNcDestroy()
{
    // Entries are set to null, not erased, because OnLButtonUp calls still in progress find theirs
    // by position.
    for (CPButton*& b : DialogLibrary().releaseStack)
        if (b == this)
            b = nullptr;
    OnNcDestroyCtrl();
    Default();
}

void CPButton::PostNcDestroy()
{
    if (autoDelete)
        delete this;
}

void CPButton::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    CDC dc;
    // The DC belongs to the sender of the message. Each way out below has to call Detach, or the
    // wrapper's destructor would release a DC it does not own.
    dc.Attach(static_cast<HDC>(item->hDC));
    CRect r(item->rcItem);
    bool pressed = (item->itemState & ODS_SELECTED) != 0;
    CWnd* parent = GetParent();
    LRESULT def = parent ? parent->SendMessage(DM_GETDEFID) : 0;
    int oldMode = dc.GetBkMode();
    COLORREF oldText = dc.GetTextColor();
    bool multiLine = (GetStyle() & BS_MULTILINE) != 0;
    PButtonCaption cap = ParseButtonCaptionText(WindowText(this));

    bool defaultLook = false;
    int defId = HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<uintptr_t>(def)) : 0;
    if (cap.framed)
    {
        HWND focus = ::GetFocus();
        // The dialog's default button shows the default look while a sibling that is not a button
        // has the focus. When another button has it, the look belongs to that one.
        bool focusOnOtherControl = focus && focus != m_hWnd && parent && ::GetParent(focus) == parent->m_hWnd &&
                                   !IsWindowOfClass(focus, "Button");
        defaultLook = (item->itemState & ODS_FOCUS) || (defId == GetDlgCtrlID() && focusOnOtherControl);
    }
    // The default button's look depends on where the focus is, so it is repainted when the focus
    // of this button changes.
    if (item->itemAction == ODA_FOCUS && defId != 0 && defId != GetDlgCtrlID() && parent)
        if (CWnd* other = parent->GetDlgItem(defId))
            other->Invalidate();

    // A plain focus change skips background and caption, except with the default look, whose frame
    // has to be redrawn.
    bool body = item->itemAction == ODA_DRAWENTIRE || item->itemAction == ODA_SELECT || defaultLook;
    bool disabled = (item->itemState & ODS_DISABLED) != 0;
    // The caption is drawn in the button's own font (WM_SETFONT), as a system button would;
    // a button that was never given one uses its dialog's.
    CFont* font = GetFont();
    if (!font && parent)
        font = parent->GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    if (body && cap.framed)
    {
        // The parent may supply its own background brush; the shared button brush is used when it
        // returns none.
        HBRUSH answered = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                                                  reinterpret_cast<LPARAM>(m_hWnd)))
                                 : nullptr;
        CBrush* brush = answered ? static_cast<CBrush*>(CGdiObject::FromHandle(answered)) : GetButtonBrush();
        dc.FillRect(&r, brush);
        bool pressedLook = pressed || down;
        bool flat = (GetStyle() & BS_FLAT) != 0;
        bool hotLook = IsCursorInside() || (flat && (item->itemState & ODS_FOCUS));
        // Look 1 is the system face. Otherwise a button that is not hot shows a raised frame just
        // for look 0 without BS_FLAT, while a pressed one is framed in either case. A hot button
        // with look 2 gets a plain grey rectangle.
        if (look == 1)
            DrawPushButtonFace(&dc, r, pressedLook);
        else if (!hotLook)
        {
            if (pressedLook || GetKeyState(static_cast<int>(VK_SPACE)) < 0)
                DrawFlatButtonFrame(&dc, r, defaultLook, false, true);
            else if (look == 0 && !flat)
                DrawFlatButtonFrame(&dc, r, defaultLook, false, false);
        }
        else if (pressedLook)
            DrawFlatButtonFrame(&dc, r, defaultLook, true, true);
        else if (look == 2)
        {
            CPen grey(PS_SOLID, 0, RGB(0xC0, 0xC0, 0xC0));
            CPen* o = dc.SelectObject(&grey);
            dc.MoveTo(r.left, r.top);
            dc.LineTo(r.right - 1, r.top);
            dc.LineTo(r.right - 1, r.bottom - 1);
            dc.LineTo(r.left, r.bottom - 1);
            dc.LineTo(r.left, r.top);
            dc.SelectObject(o);
        }
        else if (!(flat && disabled))
            DrawFlatButtonFrame(&dc, r, defaultLook, true, false);
        // Moving the rectangle shifts picture, caption and focus mark together, which makes the
        // button seem to sink.
        if (pressedLook)
            r.OffsetRect(1, 1);
    }

    CString shown = WithoutFirstAmpersand(cap.caption);
    CSize text(0, 0);
    if (!cap.caption.IsEmpty())
    {
        if (multiLine)
        {
            CRect calc = r;
            dc.DrawText(shown, &calc, 0x510 | DT_CALCRECT);
            text = CSize(calc.Width(), calc.Height());
        }
        else
            text = dc.GetTextExtent(shown);
    }
    CRect captionRect = r;
    if (cap.hasBitmap)
    {
        CString normal = cap.bitmapList;
        CString disabledName;
        // "save|saveoff" names the normal picture and the one for the disabled state; without a
        // bar the normal one serves both.
        if (int bar = normal.Find('|'); bar >= 0)
        {
            disabledName = normal.Mid(bar + 1);
            normal = normal.Left(bar);
        }
        CString name = body && disabled && !disabledName.IsEmpty() ? disabledName : normal;
        CBitmap bitmap;
        HBITMAP loaded = LoadBitmap(nullptr, name);
        if (!loaded)
        {
            // If the picture cannot be loaded, the drawing ends without caption or focus mark, but
            // font and DC are still given back.
            if (oldFont)
                dc.SelectObject(oldFont);
            dc.Detach();
            return;
        }
        // The wrapper takes the loaded bitmap over (Attach counts a reference of its own).
        bitmap.Attach(loaded);
        GdiRelease(loaded);
        // Greying is for framed buttons that name no disabled picture.
        if (body && disabled && cap.framed && disabledName.IsEmpty() && bitmap.GetBits())
        {
            CBitmapBits greyed = GreyedBits(*bitmap.GetBits(), cap.transparent);
            bitmap.DeleteObject();
            bitmap.CreateFromBits(greyed);
        }
        const CBitmapBits* bits = bitmap.GetBits();
        int bw = bits ? bits->width : 0;
        int bh = bits ? bits->height : 0;
        int W = r.Width(), H = r.Height();
        int x = 0, y = 0;
        if (cap.placement == 'L' || cap.placement == 'l')
        {
            // The space between picture and caption is 2 pixels for 'l', two blanks' width for
            // 'L', and none without a caption.
            int gap = cap.caption.IsEmpty() ? 0 : (cap.placement == 'l' ? 2 : 2 * dc.GetTextExtent(" ", 1).cx);
            int group = bw + text.cx + gap;
            bool centred = cap.alignment == 'C' || cap.alignment == 'c';
            if (centred)
            {
                // Halves the gap when the group is tight. With W = 60, a picture of 16, text of 36
                // and gap 8, the group is 60 and 60 - 4 is less, so the gap becomes 4, the group
                // 56 and x starts 2 pixels in.
                if (W - gap / 2 < group)
                    gap /= 2;
                group = bw + text.cx + gap;
                // Placement 'l' keeps the picture 2 pixels from the left edge even when centring
                // is asked for.
                x = cap.placement == 'l' ? r.left + 2 : (W - group) / 2 + r.left;
            }
            else
                x = r.left + 3 * gap / 2;
            y = (H - bh) / 2 + r.top;
            captionRect = CRect(x + bw + gap, r.top + (H - text.cy) / 2, x + bw + gap + text.cx, r.top + (H - text.cy) / 2 + text.cy);
        }
        else
        {
            // Any other placement stacks the picture above the caption, 2 pixels apart. With H =
            // 40, a picture of 16 and text of 13 the group is 31 high, y is 4 and the caption
            // starts at 22.
            int groupHeight = bh + (cap.caption.IsEmpty() ? 0 : text.cy + 2);
            x = (W - bw) / 2 + r.left;
            y = (H - groupHeight) / 2 + r.top;
            int cx = r.left + (W - text.cx) / 2;
            captionRect = CRect(cx, y + bh + 2, cx + text.cx, y + bh + 2 + text.cy);
        }
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* oldBitmap = memory.SelectObject(&bitmap);
        if (cap.transparent != kColorNotSet)
            DrawTransparentBitmap(&dc, x, y, bw, bh, &memory, cap.transparent);
        else
            dc.BitBlt(x, y, bw, bh, &memory, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a DC, so it is taken out first.
        memory.SelectObject(oldBitmap);
        bitmap.DeleteObject();
    }
    else if (!cap.caption.IsEmpty())
    {
        int cx = r.left + (r.Width() - text.cx) / 2;
        int cy = r.top + (r.Height() - text.cy) / 2;
        captionRect = CRect(cx, cy, cx + text.cx, cy + text.cy);
    }

    if (body && !cap.caption.IsEmpty())
    {
        dc.SetBkMode(TRANSPARENT);
        // The caption keeps its ampersand here, so that DrawText underlines the mnemonic that was
        // left out for measuring.
        dc.SetTextColor(cap.framed && disabled ? RGB(0x80, 0x80, 0x80) : GetColorTable().GetColor(18));
        if (look == 2)
        {
            // Look 2 right-aligns the caption within the button and does not use the rectangle
            // computed above.
            CRect narrowed(r.left + 5, r.top, r.right - 5, r.bottom);
            dc.DrawText(cap.caption, &narrowed, DT_NOCLIP | DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
        else if (multiLine)
            dc.DrawText(cap.caption, &captionRect, DT_NOCLIP | DT_WORDBREAK | DT_CENTER);
        else
            dc.DrawText(cap.caption, &captionRect, DT_NOCLIP);
    }
    // Without a caption the focus mark follows the button's own edges, inset by 5 pixels at the
    // sides.
    if (cap.caption.IsEmpty())
        captionRect = CRect(r.left + 5, r.top + (look == 2 ? 0 : 3), r.right - 5, r.bottom - (look == 2 ? 0 : 3));

    // A focus action is also sent when the focus is lost; the state bit then is clear and no mark
    // is drawn.
    if (!noFocusRect && (item->itemAction == ODA_FOCUS || (item->itemState & ODS_FOCUS)) && (item->itemState & ODS_FOCUS))
    {
        CRect focusRect = captionRect;
        focusRect.InflateRect(2, 1);
        DrawFocusMark(&dc, focusRect);
    }
    // The sender's DC gets its background mode, text colour and font back before it is released
    // from the wrapper.
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.Detach();
}
