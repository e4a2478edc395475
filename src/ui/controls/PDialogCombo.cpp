/*
 * A drop-down field control: a window that paints its own button and holds an embedded edit. The
 * data object given to Attach decides whether the drop-down is a calendar, one the data creates
 * itself, or a plain list served by the parent dialog. Keys and characters reach the edit first,
 * which offers them to the open drop-down and then handles them or hands them to the field. Text
 * changes come back to the field as EN_CHANGE and refill or open the list. One drop-down is open
 * at a time, reached through a shared context. Many calls run foreign handlers, so window handles
 * are checked again after them.
 */
#include "ui/controls/PDialogCombo.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PKalenderDialog.h"
#include "ui/dialogs/ControlFunctions.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/PDialog2.h"
#include "values/DDate.h"
#include "values/StrUtil.h"

#include <map>

namespace {

CComboDialogContext& Context()
{
    // A function-local static is built on first use, so the context is ready whatever the start-up
    // order of other static objects.
    static CComboDialogContext context;
    return context;
}

CWnd* MakeDialogCombo()
{
    return new CPDialogCombo;
}

// The bound date field of the extended dialog base: a field with its own calendar model.
bool ConnectDateFieldOfDialog(CPDialog2& dialog, CDDate& value, int id, const CPDate& defaultDate)
{
    // The model starts with an empty CPDateEx as its lower limit, and single selection suits a
    // field that shows one date.
    auto* data = new CPDateControlData(CPDateEx());
    data->SetMultiSelect(false);
    data->SetDefaultDate(defaultDate);
    auto* field = new CPDialogCombo;
    // The field deletes itself when its window goes, and its destructor then deletes the model.
    // The dialog therefore has to free neither.
    field->deleteOnNcDestroy = true;
    field->ownsData = true;
    field->Attach(&dialog, static_cast<UINT>(id), data);
    // Attach reports nothing itself; a null handle means the placeholder was not there or the
    // window could not be created. Deleting the field here frees the model as well, because
    // ownsData is already set.
    if (!field->m_hWnd)
    {
        delete field;
        return false;
    }
    data->SetOwner(field);
    value.Attach(field);
    return true;
}

// The key state of the user's input.
bool KeyHeld(int vk)
{
    // The high bit of GetKeyState says the key is down; the low bit is only the toggle state and
    // is masked out.
    return (GetKeyState(vk) & 0x8000) != 0;
}

// An unset date gives the empty string, so a field without a date is blank.
CString FormatDateText(const CPDate& date)
{
    return date.IsSet() ? date.FormatDate(2, '-') : CString();
}

} // namespace

CComboDialogContext& ComboDialogContext()
{
    return Context();
}

void ResetComboDialogContext()
{
    // The context object is assigned over, not replaced, so references already taken from
    // ComboDialogContext stay valid and see the fresh values.
    Context() = CComboDialogContext();
}

// The cast gives null for an open drop-down of another kind as well as for none, so null does not
// prove that nothing is open. OpenDropDown asks GetOpenDropDown itself for that reason.
CPBaseComboDialog* GetOpenComboDropDown()
{
    return dynamic_cast<CPBaseComboDialog*>(GetOpenDropDown());
}

void DrawComboButtonImage(CDC& dc, const CString& bitmapName, int index, int x, int y)
{
    // The strips are few and small: each is decoded once and kept for the program's run.
    static std::map<CString, CBitmapBits> strips;
    auto it = strips.find(bitmapName);
    // A bitmap that cannot be loaded is stored too, with default bits, so later paints do not try
    // the load again.
    if (it == strips.end())
    {
        CBitmapBits bits;
        if (HBITMAP handle = LoadBitmap(nullptr, bitmapName))
        {
            CBitmap bitmap;
            bitmap.Attach(handle);
            GdiRelease(handle);
            if (const CBitmapBits* b = bitmap.GetBits())
                bits = *b;
        }
        it = strips.emplace(bitmapName, std::move(bits)).first;
    }
    const CBitmapBits& bits = it->second;
    // The images lie side by side in the strip, 12 pixels wide each: index 2 starts at column 24
    // and ends at column 35. The inner loop also stops at the strip's right edge, so a short strip
    // is not read beyond its row.
    const int left = index * 12;
    for (int row = 0; row < bits.height; ++row)
        for (int col = 0; col < 12 && left + col < bits.width; ++col)
        {
            uint32_t p = bits.pixels[static_cast<size_t>(row) * static_cast<size_t>(bits.width) + static_cast<size_t>(left + col)];
            uint32_t rgb = p & 0xFFFFFF;
            // Pixels of this one colour are left out, so whatever was painted beneath shows
            // through.
            if (rgb == 0xFF00FF)
                continue;
            // The stored pixel has red in its third byte while a COLORREF has it in the lowest, so
            // the channels are taken apart and put together again: 0x112233 becomes RGB(0x11,
            // 0x22, 0x33).
            dc.SetPixel(x + col, y + row, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
}

// ---- CRegisterDialogCombo -------------------------------------------------------------------------

CRegisterDialogCombo::CRegisterDialogCombo()
    : m_registered(RegisterWindowClass(kDialogComboClass, &MakeDialogCombo) != FALSE)
{
    // The connector creates fields of the window class, so it is installed only once that class is
    // registered.
    if (m_registered)
        SetDateFieldConnector(&ConnectDateFieldOfDialog);
}

CRegisterDialogCombo::~CRegisterDialogCombo()
{
    // An object whose registration failed owns neither the class nor the connector and leaves both
    // alone.
    if (!m_registered)
        return;
    UnregisterWindowClass(kDialogComboClass);
    SetDateFieldConnector(nullptr);
}

// ---- CPDialogCombo ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPDialogCombo, CWnd)

BEGIN_MESSAGE_MAP(CPDialogCombo, CWnd)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_NCDESTROY()
    ON_MESSAGE(CPM_QUERYCHANGE, OnPassQueryChange)
    ON_MESSAGE(CPM_CHANGED, OnPassChanged)
    ON_MESSAGE(CPM_GOTFOCUS, OnPassGotFocus)
    ON_MESSAGE(CPM_REFUSED, OnPassRefused)
    ON_MESSAGE(CPM_REJECTEDKEY, OnPassRejectedKey)
    ON_MESSAGE(CPM_GETCOLOR, OnGetColorMsg)
    ON_MESSAGE(CPM_ISVALID, OnIsValidMsg)
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    ON_MESSAGE(WM_ENABLE, OnEnableMsg)
    ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorEditMsg)
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMsg)
END_MESSAGE_MAP()

CPDialogCombo::CPDialogCombo()
{
    newButtonWidth.SetEmpty();
}

CPDialogCombo::~CPDialogCombo()
{
    // A drop-down still open for this field must not outlive what it points into.
    if (CPBaseComboDialog* open = GetOpenComboDropDown(); open && edit && open->edit == edit)
        open->Abandon();
    if (m_pConnector)
        m_pConnector->Detach();
    // The edit goes before the data object, because it holds the same data pointer.
    delete edit;
    edit = nullptr;
    if (ownsData)
        delete dataObject;
    dataObject = nullptr;
}

// One dataObject pointer serves both kinds of data; this getter and GetDateData test its real type
// at each call. Both give null for a field without data, and callers then turn to the parent
// dialog.
CPComboDialogData* CPDialogCombo::GetComboData() const
{
    return dynamic_cast<CPComboDialogData*>(dataObject);
}

CPDateControlData* CPDialogCombo::GetDateData() const
{
    return dynamic_cast<CPDateControlData*>(dataObject);
}

CPEdit* CPDialogCombo::GetEmbeddedEdit()
{
    return edit;
}

CPDialog2* CPDialogCombo::ParentDialog2() const
{
    return dynamic_cast<CPDialog2*>(parent);
}

// Swaps the dialog's placeholder control for this field, with the same id, rectangle and tab
// position. Parent, id and data are stored even when nothing is created: without a parent, with an
// edit already there, or when the parent has no child of that id.
void CPDialogCombo::Attach(CWnd* newParent, UINT id, CObject* data)
{
    parent = newParent;
    ctrlId = id;
    dataObject = data;
    if (!parent || edit || !parent->GetDlgItem(static_cast<int>(id)))
        return;
    editId = FindFreeControlId(parent);
    CWnd* placeholder = parent->GetDlgItem(static_cast<int>(id));
    CRect rect;
    // Rectangle and predecessor have to be read while the placeholder still exists. It must be
    // gone before the new window is created, as both use the same id.
    placeholder->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    CWnd* previous = placeholder->GetWindow(GW_HWNDPREV);
    HWND previousHandle = previous ? previous->m_hWnd : nullptr;
    placeholder->DestroyWindow();
    if (!CreateControl(kDialogComboClass, "", 0x50810000, rect, parent, id))
        return;
    // The field takes the placeholder's place in the tab order.
    SetWindowPos(previousHandle ? CWnd::FromHandle(previousHandle) : nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // The edit leaves room for the button and the border. In a field 100 wide and 22 high with a
    // buttonWidth of 17, it spans 1 to 82 across and 1 to 19 down.
    CreateEditFor(CRect(1, 1, rect.Width() - buttonWidth - 1, rect.Height() - 3));
    if (dynamic_cast<CPDialog*>(parent))
        SetOwner(parent, static_cast<int>(id));
}

bool CPDialogCombo::CreateEditFor(const CRect& client)
{
    edit = new CPDialogComboEdit;
    if (!edit->Create(this, editId, client, dataObject))
    {
        // The pointer goes back to null, so the tests for edit throughout the field hold after a
        // failed creation.
        delete edit;
        edit = nullptr;
        return false;
    }
    return true;
}

// Passes a message up under the field's identity: the sender's parameters are dropped and replaced
// by the field's control id and window handle. The parent thus deals with the id it knows and
// never sees that of the inner edit.
LRESULT CPDialogCombo::PassToParent(UINT message, WPARAM, LPARAM)
{
    if (!parent || !::IsWindow(parent->m_hWnd))
        return 0;
    return parent->SendMessage(message, ctrlId, reinterpret_cast<LPARAM>(m_hWnd));
}

int CPDialogCombo::GetFieldColumn(UINT id)
{
    if (CPDialog2* dialog = ParentDialog2())
        return dialog->GetComboFieldColumn(static_cast<int>(id));
    return 0;
}

// Turns a tab-separated row into the text for the edit. The data object's answer is final, then
// the dialog is asked; with neither, tabs become dashes, so a row of 12, tab, Berlin reads "12 -
// Berlin".
CString CPDialogCombo::FormatRowText(UINT id, const CString& row)
{
    if (CPComboDialogData* data = GetComboData())
        return data->FormatRow(row);
    if (CPDialog2* dialog = ParentDialog2())
        return dialog->FormatComboRow(static_cast<int>(id), row);
    return ReplaceText(row, "\t", " - ", true);
}

void CPDialogCombo::FillDropDownList(UINT id, CPComboDialogList* list, const CString& text, bool whole)
{
    // A data object may decline by returning false, and the dialog then fills the list instead.
    // This differs from the header and row texts, where data that exists has the last word.
    if (CPComboDialogData* data = GetComboData(); data && data->FillList(id, list, text, whole))
        return;
    if (CPDialog2* dialog = ParentDialog2())
        dialog->FillComboList(static_cast<int>(id), list, text, whole);
}

CString CPDialogCombo::GetListHeaderText()
{
    if (CPComboDialogData* data = GetComboData())
        return data->GetHeaderText();
    if (CPDialog2* dialog = ParentDialog2())
        return dialog->GetComboHeaderText(static_cast<int>(ctrlId));
    return CString();
}

const CPColumnDef* CPDialogCombo::GetListColumns()
{
    // Static storage keeps the table valid after the return, as callers receive only a pointer.
    static const CPColumnDef builtIn[] = {
        {0, 50, 1, 1, 0, nullptr, nullptr, 0},
        {0, 50, 1, 1, 0, nullptr, nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    const CPColumnDef* defs = nullptr;
    if (CPComboDialogData* data = GetComboData())
        defs = data->GetColumns();
    else if (CPDialog2* dialog = ParentDialog2())
        defs = static_cast<const CPColumnDef*>(dialog->GetComboColumns(static_cast<int>(ctrlId)));
    // Data that supplies no columns leads straight to the built-in ones; the dialog is asked only
    // when there is no combo data.
    return defs ? defs : builtIn;
}

void CPDialogCombo::CloseDropDown()
{
    if (edit)
        edit->CancelDropDown();
}

bool CPDialogCombo::CancelDropDown()
{
    return edit ? edit->CancelDropDown() : false;
}

// Reads the edit's window, so text still being typed is included.
CString CPDialogCombo::GetText()
{
    if (!edit || !edit->m_hWnd)
        return CString();
    CString text;
    edit->GetWindowText(text);
    return text;
}

CString CPDialogCombo::GetSelectedText()
{
    return edit ? edit->selectedKey : CString();
}

void CPDialogCombo::SetText(const CString& text)
{
    if (edit)
        edit->SetTextGuarded(text);
}

// The key is kept as decimal text: id 42 is stored as "42".
void CPDialogCombo::SetSelectedId(int id)
{
    CString key;
    key.Format("%d", id);
    SetSelectedText(key);
}

// Changes only the stored key. The visible text stays as it is, so a caller that wants both to
// match sets the text as well.
void CPDialogCombo::SetSelectedText(const CString& key)
{
    if (!edit)
        return;
    edit->settingText = 1;
    edit->selectedKey = key;
    edit->settingText = 0;
}

void CPDialogCombo::RefreshDate()
{
    if (edit)
        edit->RefreshDate();
}

CFont* CPDialogCombo::GetParentFont()
{
    if (!parent || !parent->m_hWnd)
        return nullptr;
    return parent->GetFont();
}

// Enter moves on exactly like Tab, and Shift reverses the direction. The messages are posted, so
// the key handler finishes before the focus moves or the dialog closes. The result false tells
// OnKeyDown that the edit must not process Tab, Enter or Escape, and lets arrows go their usual
// way.
bool CPDialogCombo::HandleNavigationKey(UINT key, UINT, UINT)
{
    if (!parent)
        return false;
    if (key == VK_TAB || key == VK_RETURN)
        parent->PostMessage(WM_NEXTDLGCTL, KeyHeld(VK_SHIFT) ? 1 : 0, 0);
    else if (key == VK_ESCAPE)
        parent->PostMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(m_hWnd));
    return false;
}

bool CPDialogCombo::GetInitialSort(int& column, int& descending)
{
    // Without an extended dialog the result is false and both output values keep what the caller
    // put in them.
    CPDialog2* dialog = ParentDialog2();
    return dialog && dialog->GetComboSort(static_cast<int>(ctrlId), column, descending);
}

void CPDialogCombo::OnListSorted(int column, bool descending)
{
    if (CPDialog2* dialog = ParentDialog2())
        dialog->OnComboSorted(static_cast<int>(ctrlId), column, descending ? 1 : 0);
}

void CPDialogCombo::OnNewButton()
{
    if (CPDialog2* dialog = ParentDialog2())
        dialog->OnComboNewButton(static_cast<int>(ctrlId));
}

CString CPDialogCombo::GetButtonImages(UINT id)
{
    // A name supplied by the dialog wins over the field's own buttonImages, and null from the
    // dialog means it has no wish.
    if (CPDialog2* dialog = ParentDialog2())
        if (auto* name = static_cast<const char*>(dialog->GetComboImages(static_cast<int>(id))))
            return CString(name);
    return buttonImages;
}

// Chooses where the automatic opening is switched. A profile value other than 99 overrides the
// application: 0 turns it off, any other number on. The field then points to its own copy, so
// SetAutoDrop no longer reaches the application's setting.
void CPDialogCombo::InitAutoDropDown(bool* appSetting)
{
    CAppSupport* app = GetAppSupport();
    int forced = app ? app->GetProfileInt(app->profileSection, "ForceAutoDropDownSetting", 99) : 99;
    if (forced == 99)
    {
        // Only the pointer is kept, so the setting must live as long as the field uses it. Null is
        // allowed and counts as switched on.
        autoDropSetting = appSetting;
        return;
    }
    autoDropCopy = forced != 0;
    autoDropSetting = &autoDropCopy;
}

bool CPDialogCombo::ShouldAutoDrop() const
{
    return !autoDropSetting || *autoDropSetting;
}

bool CPDialogCombo::GetAutoDrop() const
{
    return autoDropSetting ? *autoDropSetting : true;
}

void CPDialogCombo::SetAutoDrop(bool on)
{
    // Without a setting there is nowhere to keep the choice, and the call has no effect.
    if (autoDropSetting)
        *autoDropSetting = on;
}

void CPDialogCombo::CloseOpenDropDown()
{
    if (CPBaseComboDialog* open = GetOpenComboDropDown())
    {
        // Cleared before closing, since OnKillFocus holds back the field's WM_KILLFOCUS while an
        // open drop-down is marked active.
        open->active = false;
        open->Close(false, 0);
    }
}

// A negative width or height keeps the current one. The result is kept inside the work area of the
// drop-down.
void CPDialogCombo::ResizeOpenDropDown(int width, int height)
{
    CPBaseComboDialog* open = GetOpenComboDropDown();
    if (!open || !open->m_hWnd)
        return;
    CRect r;
    open->GetWindowRect(&r);
    RECT work{};
    open->GetWorkArea(work);
    int w = width < 0 ? r.Width() : width;
    int h = height < 0 ? r.Height() : height;
    int x = r.left;
    // The right edge is pulled in first: at left 900 with width 300 and a work area ending at
    // 1024, x becomes 724. The left edge is tested afterwards, so a drop-down wider than the work
    // area still begins at its left edge.
    if (x + w > work.right)
        x = work.right - w;
    if (x < work.left)
        x = work.left;
    // The reference line: the top edge, or the bottom edge while the drop-down lies above.
    bool above = r.bottom <= open->anchorRect.top;
    // A drop-down above its field keeps its bottom edge: with the bottom at 400 and a new height
    // of 150 the top moves to 250. One below keeps its top edge.
    int y = above ? r.bottom - h : r.top;
    if (!above && y + h > work.bottom)
        y = r.top - h;
    open->SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// True means only that a drop-down was there to receive the message; what it did with it is not
// reported. The two scroll functions below follow the same rule.
bool CPDialogCombo::ForwardWheelToDropDown(WPARAM wParam, LPARAM lParam)
{
    CPBaseComboDialog* open = GetOpenComboDropDown();
    if (!open)
        return false;
    open->ForwardMessage(WM_MOUSEWHEEL, wParam, lParam);
    return true;
}

bool CPDialogCombo::ForwardVScrollToDropDown(WPARAM wParam, LPARAM lParam)
{
    CPBaseComboDialog* open = GetOpenComboDropDown();
    if (!open)
        return false;
    open->ForwardMessage(WM_VSCROLL, wParam, lParam);
    return true;
}

bool CPDialogCombo::ForwardHScrollToDropDown(WPARAM wParam, LPARAM lParam)
{
    CPBaseComboDialog* open = GetOpenComboDropDown();
    if (!open)
        return false;
    open->ForwardMessage(WM_HSCROLL, wParam, lParam);
    return true;
}

CRect CPDialogCombo::GetButtonRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - buttonWidth, client.top, client.right, client.bottom);
}

// The strip holds enabled and disabled images in pairs, the date pair second: a list field uses 0
// and 1, a date field 2 and 3.
int CPDialogCombo::GetButtonImageIndex() const
{
    return (edit && edit->dateMode ? 2 : 0) + (IsWindowEnabled() ? 0 : 1);
}

// ---- IPDateOwner ----------------------------------------------------------------------------------

CString CPDialogCombo::GetOwnerConnectorText()
{
    return GetConnectorText(2);
}

void CPDialogCombo::SetOwnerConnectorText(const CString& text)
{
    SetConnectorText(text);
}

void CPDialogCombo::FocusOwnerControl(int)
{
    // The field does not keep the focus; OnSetFocus hands it to the edit.
    if (m_hWnd)
        SetFocus();
}

bool CPDialogCombo::GetOwnerEditText(CString& text)
{
    if (!edit || !edit->m_hWnd)
        return false;
    edit->GetWindowText(text);
    return true;
}

CWnd* CPDialogCombo::FindOwnerWindow()
{
    return parent ? parent->GetDlgItem(static_cast<int>(ctrlId)) : nullptr;
}

void CPDialogCombo::LoadFromConnector()
{
    if (CPDateControlData* data = GetDateData())
        data->LoadFromOwner();
}

// ---- Painting, cursor, mouse, focus ----------------------------------------------------------------

void CPDialogCombo::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    const bool grid = IsGridCell();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    CWnd* focus = CWnd::GetFocus();
    // The edit normally holds the focus, so the button also counts as focused when the edit has
    // it.
    const bool focused = focus && (focus == this || (edit && focus == edit));
    const int left = r.right - buttonWidth + 2 + (grid ? 4 : 0);
    if (!grid)
    {
        if (IsWindowEnabled())
        {
            // Both helpers draw one-pixel lines as filled rectangles, and their end coordinate is
            // exclusive.
            auto hline = [&dc](int x0, int x1, int y, COLORREF c) { dc.FillSolidRect(x0, y, x1 - x0, 1, c); };
            auto vline = [&dc](int x, int y0, int y1, COLORREF c) { dc.FillSolidRect(x, y0, 1, y1 - y0, c); };
            // Two nested frames make the raised button, lit from the top left and shaded at the
            // bottom right; focus changes the colours of both. The order counts at the corners,
            // where a later line covers an earlier one.
            hline(left, r.right, r.top, focused ? RGB(212, 208, 200) : light);
            vline(left, r.top, r.bottom, focused ? RGB(212, 208, 200) : light);
            hline(left + 1, r.right - 1, r.top + 1, focused ? light : face);
            vline(left + 1, r.top + 1, r.bottom - 1, focused ? light : face);
            hline(left + 1, r.right - 1, r.bottom - 2, focused ? shadow : face);
            vline(r.right - 2, r.top + 1, r.bottom - 1, focused ? shadow : face);
            hline(left, r.right, r.bottom - 1, focused ? dark : shadow);
            vline(r.right - 1, r.top, r.bottom, focused ? dark : shadow);
        }
        else
            dc.FillSolidRect(left, r.top, r.right - left, r.Height(), face);
        // The face is filled under the image before it is drawn, as the image skips pixels and
        // would otherwise show old content there.
        dc.FillSolidRect(r.right - buttonWidth + 4, r.top + 2, buttonWidth - 6, r.Height() - 4, face);
    }
    DrawComboButtonImage(dc, GetButtonImages(ctrlId), GetButtonImageIndex(), r.right - buttonWidth + 4, grid ? 0 : 2);
}

BOOL CPDialogCombo::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The message carries no coordinates, so the pointer's present position is read and converted
    // to the field's client area.
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(&p);
    CRect client;
    GetClientRect(&client);
    int area = IsGridCell() ? buttonWidth - 5 : buttonWidth;
    if (p.x >= client.right - area && p.x < client.right && p.y >= client.top && p.y < client.bottom)
    {
        // Without a link cursor the default handling below chooses the cursor.
        if (HCURSOR hand = GetLinkCursor())
        {
            ::SetCursor(hand);
            return TRUE;
        }
    }
    (void)wnd, (void)hitTest, (void)message;
    return static_cast<BOOL>(Default());
}

void CPDialogCombo::ButtonClick(CPoint point)
{
    if (!GetButtonRect().PtInRect(point))
        return;
    // The handle is kept in a local because the query runs the parent's code, which may destroy
    // this field. After it, the handle is tested before any member is touched.
    HWND self = m_hWnd;
    LRESULT allowed = OnPassQueryChange(ctrlId, reinterpret_cast<LPARAM>(self));
    if (!::IsWindow(self))
        return;
    if (!allowed)
    {
        PassToParent(CPM_REFUSED, 0, 0);
        return;
    }
    // An open drop-down is closed and none is opened, so a second press of the button folds the
    // list away. This holds for a drop-down of another field too.
    if (CPBaseComboDialog* open = GetOpenComboDropDown())
    {
        open->active = false;
        open->Close(false, 1);
        return;
    }
    if (edit)
    {
        CRect window;
        GetWindowRect(&window);
        edit->OpenDropDown(window);
    }
}

void CPDialogCombo::OnLButtonDown(UINT flags, CPoint point)
{
    HWND self = m_hWnd;
    // Moving the focus runs the handlers of the window that loses it, hence the handle test that
    // follows.
    if (edit && CWnd::GetFocus() != edit)
        SetFocus();
    if (!::IsWindow(self))
        return;
    if (GetButtonRect().PtInRect(point))
        ButtonClick(point);
    else if (edit && DialogLibrary().editSelectAllSingle == 0)
        edit->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y)));
}

void CPDialogCombo::OnLButtonDblClk(UINT, CPoint point)
{
    // Windows reports the second press of a quick pair as a double click. Treating it like a
    // single one keeps every press on the button effective.
    ButtonClick(point);
}

void CPDialogCombo::OnSetFocus(CWnd* old)
{
    // The edit hands its focus on to the field's window: nothing to do then.
    if (edit && (old == edit || CWnd::GetFocus() == edit))
        return;
    // The parent hears of the focus before it moves on into the edit.
    if (parent)
        parent->SendMessage(CPM_GOTFOCUS, MAKEWPARAM(ctrlId, CPM_GOTFOCUS), reinterpret_cast<LPARAM>(m_hWnd));
    Default();
    // The edit answers its new focus by sending WM_SETFOCUS back to this field. The test at the
    // top ends that round trip, because the edit then holds the focus.
    if (edit && edit->m_hWnd)
        edit->SetFocus();
}

void CPDialogCombo::OnNcDestroy()
{
    // The connector is released with the window, even if the field object lives on after it.
    if (m_pConnector)
        m_pConnector->Detach();
    if (IsHoverTracking())
        SetHotWindow(nullptr);
    Default();
}

void CPDialogCombo::PostNcDestroy()
{
    // The object is gone after this, so nothing may follow. Fields without the flag belong to
    // whoever created them.
    if (deleteOnNcDestroy)
        delete this;
}

BOOL CPDialogCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND child = reinterpret_cast<HWND>(lParam);
    if (edit && child && child == edit->m_hWnd && HIWORD(wParam) == EN_CHANGE)
    {
        // The text was set by the program, not typed, so no list opens or refills.
        if (edit->settingText)
            return TRUE;
        if (!edit->IsMultiLine())
        {
            CPBaseComboDialog* open = GetOpenComboDropDown();
            // Only this edit's own drop-down is refilled. While one of another field is open,
            // nothing is opened here either, and date fields never open by typing.
            if (open && open->edit == edit)
                open->Refill();
            else if (!open && !edit->dateMode)
            {
                CComboDialogContext& context = Context();
                // The flag covers just the GetText call: a drop-down opened meanwhile is closed
                // again at the end of OpenDropDown.
                context.refreshingText = true;
                edit->GetText();
                context.refreshingText = false;
                // The empty rectangle tells OpenDropDown to use the anchor rectangle, which OnChar
                // has just brought up to date for typed input.
                if (ShouldAutoDrop())
                    edit->OpenDropDown(RECT{});
            }
        }
        if (!::IsWindow(child))
            return TRUE;
    }
    // Notifications are sent back to the child that raised them. TRUE is returned in all cases, so
    // none travels further up from here.
    if (child && ::IsWindow(child))
        ::SendMessage(child, CPM_COMMAND, wParam, lParam);
    return TRUE;
}

LRESULT CPDialogCombo::OnPassQueryChange(WPARAM wParam, LPARAM lParam)
{
    // A parent that takes no part in the control messages (a frame's button row) refuses nothing.
    if (!parent || !WindowHandlesMessage(parent->m_hWnd, CPM_QUERYCHANGE))
        return 1;
    return PassToParent(CPM_QUERYCHANGE, wParam, lParam);
}

LRESULT CPDialogCombo::OnPassChanged(WPARAM wParam, LPARAM lParam)
{
    return PassToParent(CPM_CHANGED, wParam, lParam);
}

LRESULT CPDialogCombo::OnPassGotFocus(WPARAM wParam, LPARAM lParam)
{
    return PassToParent(CPM_GOTFOCUS, wParam, lParam);
}

LRESULT CPDialogCombo::OnPassRefused(WPARAM wParam, LPARAM lParam)
{
    return PassToParent(CPM_REFUSED, wParam, lParam);
}

LRESULT CPDialogCombo::OnPassRejectedKey(WPARAM wParam, LPARAM lParam)
{
    // Unlike the messages above, this one keeps its parameters, as the parent needs what the
    // sender put into them.
    return parent ? parent->SendMessage(CPM_REJECTEDKEY, wParam, lParam) : 0;
}

LRESULT CPDialogCombo::OnGetColorMsg(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CPDialogCombo::OnIsValidMsg(WPARAM, LPARAM)
{
    if (!edit || !edit->m_hWnd)
        return 2;
    // Translates the edit's answer: 0 becomes 3, anything else 2. A field without an edit window
    // also answers 2.
    return edit->SendMessage(CPM_ISVALID) == 0 ? 3 : 2;
}

LRESULT CPDialogCombo::OnSetFontMsg(WPARAM wParam, LPARAM)
{
    // The field paints no text of its own, so the font matters only to the edit, which is told to
    // redraw at once.
    if (edit && edit->m_hWnd)
        edit->SendMessage(WM_SETFONT, wParam, TRUE);
    return 0;
}

LRESULT CPDialogCombo::OnEnableMsg(WPARAM wParam, LPARAM)
{
    // The two state bits exclude each other, so both are cleared before one is set: flags 0x406
    // become 0x806 on disabling and 0x406 again on enabling. The repaint is needed because the
    // button's look depends on the same state.
    if (edit && edit->m_hWnd)
        edit->SetEditFlags(static_cast<WORD>((edit->editFlags & ~0xC00) | (wParam ? 0x400 : 0x800)));
    Invalidate();
    return 0;
}

LRESULT CPDialogCombo::OnCtlColorEditMsg(WPARAM wParam, LPARAM lParam)
{
    // The edit is a child of the field, so its colour request arrives here; passing it on lets the
    // dialog colour it like its direct children.
    return parent ? parent->SendMessage(WM_CTLCOLOREDIT, wParam, lParam) : 0;
}

LRESULT CPDialogCombo::OnMouseWheelMsg(WPARAM wParam, LPARAM lParam)
{
    return parent ? parent->SendMessage(WM_MOUSEWHEEL, wParam, lParam) : 0;
}

// ---- CPDialogComboEdit ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPDialogComboEdit, CWnd)

BEGIN_MESSAGE_MAP(CPDialogComboEdit, CPEdit)
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDownMsg)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMsg)
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMsg)
END_MESSAGE_MAP()

CPDialogComboEdit::CPDialogComboEdit() = default;

CPDialogComboEdit::~CPDialogComboEdit() = default;

// Creates the edit window in its field. State left from an earlier creation is reset first. A date
// field starts with the model's first selected date, except in a grid cell, where it starts empty.
BOOL CPDialogComboEdit::Create(CPDialogCombo* field, int id, const RECT& rect, CObject* data)
{
    focusingAfterOpen = openingDropDown = dateMode = false;
    wholeText = true;
    anchorRect = RECT{};
    combo = field;
    editId = id;
    dataObject = data;
    if (!field || !field->m_hWnd)
        return FALSE;
    DWORD style = field->KeepsArrowKeys() ? 0x50011044u : (IsEnterMovesOn() ? 0x50010084u : 0x50010080u);
    CPDateControlData* date = dynamic_cast<CPDateControlData*>(data);
    dateMode = date != nullptr;
    CString initial;
    if (date && !field->IsGridCell())
    {
        int pos = -1;
        initial = FormatDateText(date->GetFirstSelected(pos));
    }
    if (!CreateControl("Edit", initial, style, rect, field, static_cast<UINT>(id)))
        return FALSE;
    AttachWindow(m_hWnd, dateMode ? 0x406 : 0x401);
    // The pointer is already stored, but this call also makes the field the owner of a date model.
    SetDataObject(data);
    if (CFont* font = field->GetParentFont())
        SetFont(font);
    return TRUE;
}

void CPDialogComboEdit::SetDataObject(CObject* data)
{
    dataObject = data;
    if (auto* date = dynamic_cast<CPDateControlData*>(data))
    {
        dateMode = true;
        if (combo)
            date->SetOwner(combo);
    }
}

bool CPDialogComboEdit::IsDropDownOpenHere() const
{
    CPBaseComboDialog* open = GetOpenComboDropDown();
    // An open drop-down may belong to another field, so its edit is compared as well.
    return open && open->edit == this;
}

// Returns true only when this edit had a drop-down to close; one of another field stays open.
bool CPDialogComboEdit::CancelDropDown()
{
    CPBaseComboDialog* open = GetOpenComboDropDown();
    if (!open || open->edit != this)
        return false;
    open->active = false;
    open->Close(false, 0);
    return true;
}

void CPDialogComboEdit::SetTextGuarded(const CString& newText)
{
    if (!m_hWnd)
        return;
    // Setting the text raises EN_CHANGE before SetWindowText returns, and the field's OnCommand
    // ignores it while this flag is set. Without it the list would open or refill as if the user
    // had typed.
    settingText = 1;
    SetWindowText(newText);
    text = newText;
    settingText = 0;
}

void CPDialogComboEdit::RefreshDate()
{
    auto* date = dynamic_cast<CPDateControlData*>(dataObject);
    if (!dateMode || !date)
        return;
    int pos = -1;
    SetTextGuarded(FormatDateText(date->GetFirstSelected(pos)));
}

// Brings text and date model together when the focus leaves: the typed text is parsed into the
// model, then the model's first date is written back in its standard format.
void CPDialogComboEdit::CommitDate()
{
    auto* date = dynamic_cast<CPDateControlData*>(dataObject);
    if (!date)
        return;
    if (dateMode)
    {
        CString now;
        GetWindowText(now);
        CPDateEx parsed;
        parsed.SetFromString(now);
        int pos = -1;
        CPDateEx first = date->GetFirstSelected(pos);
        // An unchanged single date is left alone, so the owner is not told of a change that did
        // not happen. Several selected dates are reduced to the typed one even if it equals the
        // first.
        if (parsed != first || date->GetSelectionCount() > 1)
        {
            date->ClearSelection();
            date->SelectDate(parsed, false);
        }
    }
    int pos = -1;
    CPDateEx first = date->GetFirstSelected(pos);
    // With no date selected the text stays as typed and is not blanked.
    if (first.IsSet())
    {
        CString now, formatted = FormatDateText(first);
        GetWindowText(now);
        if (now != formatted)
            SetTextGuarded(formatted);
    }
}

// ES_MULTILINE alone does not decide. The edit counts as multi-line with vertical scrolling and
// wanted returns together, or, when Enter does not move on, without horizontal scrolling.
// ES_MULTILINE with ES_AUTOHSCROLL alone is therefore treated as a single line.
bool CPDialogComboEdit::IsMultiLine() const
{
    DWORD style = GetStyle();
    const DWORD enterMode = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    return (style & enterMode) == enterMode || (!IsEnterMovesOn() && (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL));
}

// While a drop-down is open the focus can return in the middle of typing; selecting everything
// then would let the next character overwrite the text.
bool CPDialogComboEdit::SelectAllOnFocus() const
{
    return GetOpenComboDropDown() == nullptr;
}

BOOL CPDialogComboEdit::PreTranslateMessage(MSG* msg)
{
    // Calls CWnd directly and so passes over the edit base class's own handling.
    return CWnd::PreTranslateMessage(msg);
}

// Does not test combo, so callers must have made sure that the edit has a field.
void CPDialogComboEdit::OpenUnderField()
{
    CRect window;
    combo->GetWindowRect(&window);
    OpenDropDown(window);
}

// Opens the drop-down that fits the data and gives the focus back to the edit. An empty rectangle
// means the anchor rectangle. The call may end with the drop-down closed again, or even with this
// edit destroyed, so callers must not rely on either.
void CPDialogComboEdit::OpenDropDown(RECT rect)
{
    if (!combo)
        return;
    CWnd* fieldParent = combo->parent;
    // 1. A grid cell may place the drop-down for its cell.
    combo->AdjustDropDownRect(rect);
    // 2.-3.
    // A row being written into the field is no new opening: what it held before is kept.
    if (!ComboDialogContext().takingSelection)
    {
        GetWindowText(textAtOpen);
        keyAtOpen = selectedKey;
        steppedSinceOpen = false;
    }
    // Any open drop-down, of whatever kind, blocks a new one; the text and key at opening have
    // been recorded by then.
    if (GetOpenDropDown())
        return;
    // 4. The drop-down for the data.
    CPBaseComboDialog* dialog = nullptr;
    if (CPComboDialogData* data = combo->GetComboData())
    {
        dialog = data->CreateDropDown();
        if (dialog)
            dialog->dataObject = data;
    }
    else if (CPDateControlData* date = combo->GetDateData())
        dialog = new CPKalenderDialog(fieldParent, date);
    else
        dialog = new CPComboDialog(fieldParent);
    if (!dialog)
        return;
    // Registered before it opens, so code that runs during Open already finds it through
    // GetOpenComboDropDown.
    SetOpenDropDown(dialog);
    // 5.-6.
    int selStart = 0, selEnd = 0;
    GetSel(selStart, selEnd);
    // Tells OnKillFocus that a focus loss from here on belongs to the opening and is not the end
    // of editing.
    openingDropDown = true;
    dialog->opening = true;
    // A rectangle without width or height counts as not yet set, and the field's own window
    // rectangle takes its place.
    if (anchorRect.left == anchorRect.right || anchorRect.top == anchorRect.bottom)
        combo->GetWindowRect(&anchorRect);
    if (rect.left == rect.right || rect.top == rect.bottom)
        rect = anchorRect;
    // 7.
    CComboDialogContext& context = Context();
    // Reset before Open, so that after a failure it tells whether the drop-down has already been
    // destroyed and its pointer must not be used.
    context.dropDownDestroyed = false;
    HWND self = m_hWnd;
    if (!dialog->Open(fieldParent, this, rect))
    {
        openingDropDown = false;
        // The pointer is only compared, not followed, which is allowed even if the object is gone.
        if (GetOpenDropDown() == dialog)
            SetOpenDropDown(nullptr);
        if (!context.dropDownDestroyed)
        {
            // A drop-down that got a window is removed through it; one that never had a window is
            // deleted directly.
            if (dialog->m_hWnd)
                dialog->DestroyWindow();
            else
                delete dialog;
        }
        return;
    }
    if (!::IsWindow(self))
        return;
    // 8. The field keeps the focus (a drop-down popup never takes it).
    focusingAfterOpen = true;
    // Setting the focus must not alter whether the field counts as modified, so the flag is saved,
    // cleared and then restored.
    int saved = combo->GetModified();
    combo->SetModified(false);
    if (CWnd::GetFocus() != this)
        SetFocus();
    combo->SetModified(saved == 1);
    // 9.
    bool alive = GetOpenComboDropDown() == dialog;
    // The focus change may have closed the drop-down. The comparison above finds this out, and its
    // members are touched only while it is still the registered one.
    if (alive)
        dialog->opening = false;
    openingDropDown = false;
    // Puts back the selection or caret from before the opening, so typing continues at the same
    // place.
    SetSel(selStart, selEnd);
    // 10.
    if (alive)
    {
        // A close asked for during the opening was only noted and is carried out here, when the
        // opening is complete.
        if (dialog->closePending || context.refreshingText)
            dialog->Close(false, 0);
        else
            dialog->active = false;
    }
    // 11.
    focusingAfterOpen = false;
}

// Offers Left and Right to the field once the caret can go no further. With three characters, Left
// is offered at position 0 and Right at position 3; either is offered when all three are selected.
// In an empty edit both ends coincide, so both keys are offered.
bool CPDialogComboEdit::OfferEdgeKey(UINT vk, UINT repeat, UINT flags)
{
    if (GetOpenComboDropDown())
        return false;
    int start = 0, end = 0;
    GetSel(start, end);
    const int length = GetWindowTextLength();
    const bool whole = start == 0 && end == length && length > 0;
    const bool atEdge = vk == VK_LEFT ? (start == 0 && end == 0) : (start == length && end == length);
    if (!atEdge && !whole)
        return false;
    // The field answers true when it has used the key (a grid moved to the neighbouring cell).
    return combo->HandleNavigationKey(vk, repeat, flags);
}

void CPDialogComboEdit::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    // Key combinations with Ctrl belong to the edit, even while a drop-down is open.
    if (!combo || KeyHeld(VK_CONTROL))
    {
        CPEdit::OnKeyDown(vk, repeat, flags);
        return;
    }
    HWND self = m_hWnd;
    // The drop-down has the first say, and a key it uses goes no further.
    if (CPBaseComboDialog* open = GetOpenComboDropDown(); open && open->KeyDown(vk, repeat, flags))
        return;
    if (!::IsWindow(self))
        return;
    // Looked up afresh, since the drop-down may have closed itself while handling the key.
    CPBaseComboDialog* open = GetOpenComboDropDown();
    switch (vk)
    {
    case VK_TAB:
    case VK_RETURN:
        // Closed before moving on, and with true where Escape passes false. Closing can run
        // foreign code, so the handle is tested before combo is used.
        if (open)
            open->Close(true, 0);
        if (!::IsWindow(self))
            return;
        if (combo->HandleNavigationKey(vk, repeat, flags))
            CPEdit::OnKeyDown(vk, repeat, flags);
        return;
    case VK_ESCAPE:
        // Escape works in two stages: the first press only closes the drop-down, and a press
        // without one goes to the field, which posts Cancel to the parent.
        if (open)
        {
            open->active = false;
            open->Close(false, 0);
            combo->SetModified(true);
        }
        else
            combo->HandleNavigationKey(VK_ESCAPE, repeat, flags);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if (OfferEdgeKey(vk, repeat, flags))
            return;
        if (::IsWindow(self))
            CPEdit::OnKeyDown(vk, repeat, flags);
        return;
    case VK_UP:
        if (IsReadOnly())
        {
            NotifyParentOfControl(this, CPM_REFUSED);
            return;
        }
        // Such a field never opens its drop-down with the plain arrows: they step through an open
        // list or move the caret.
        if (combo->KeepsArrowKeys())
        {
            if (open)
                open->SelectPrevious();
            else
                CPEdit::OnKeyDown(vk, repeat, flags);
            return;
        }
        if (open)
        {
            steppedSinceOpen = true;
            open->SelectPrevious();
            return;
        }
        // Up is offered to the field before it opens anything; a field that answers false gets the
        // drop-down. Down has no such offer and opens directly.
        if (combo->HandleNavigationKey(vk, repeat, flags))
        {
            if (::IsWindow(self))
                CPEdit::OnKeyDown(vk, repeat, flags);
            return;
        }
        if (!::IsWindow(self))
            return;
        if (QueryChange(0))
            OpenUnderField();
        else
            NotifyParentOfControl(this, CPM_REFUSED);
        return;
    case VK_DOWN:
        if (combo->KeepsArrowKeys())
        {
            if (open)
                open->SelectNext();
            else
                CPEdit::OnKeyDown(vk, repeat, flags);
            return;
        }
        if (open)
        {
            steppedSinceOpen = true;
            open->SelectNext();
            return;
        }
        if (IsReadOnly() || !QueryChange(0))
        {
            // The query runs the parent's code, so the refusal is reported only if this edit still
            // exists.
            if (::IsWindow(self))
                NotifyParentOfControl(this, CPM_REFUSED);
            return;
        }
        OpenUnderField();
        return;
    case VK_DELETE:
        if (!dateMode)
        {
            if (IsReadOnly() || !QueryChange(0))
            {
                if (::IsWindow(self))
                    NotifyParentOfControl(this, CPM_REFUSED);
                return;
            }
            // Deleting counts as typing: the list follows what is left. The character goes
            // here, so that the change it makes is seen while the typing state holds.
            wholeText = false;
            combo->inTyping = true;
            int start = 0, end = 0;
            GetSel(start, end);
            // With no selection the character right of the caret is selected first: at position 2
            // in "abcd" the "c" goes.
            if (start == end)
                SetSel(start, start + 1);
            ReplaceSel("", TRUE);
            // The change may have led to the field's destruction, and then neither object may be
            // written to.
            if (::IsWindow(self))
            {
                combo->inTyping = false;
                wholeText = true;
            }
            return;
        }
        // A date field has no list to follow the text, so Delete is left to the edit.
        CPEdit::OnKeyDown(vk, repeat, flags);
        return;
    default:
        CPEdit::OnKeyDown(vk, repeat, flags);
        return;
    }
}

LRESULT CPDialogComboEdit::OnSysKeyDownMsg(WPARAM wParam, LPARAM lParam)
{
    // Only Alt+Up and Alt+Down are handled here. Both act as a switch, closing an open drop-down
    // with true or opening one.
    if (!combo || (wParam != VK_DOWN && wParam != VK_UP))
        return CPEdit::OnSysKeyDown(wParam, lParam);
    HWND self = m_hWnd;
    if (IsReadOnly() || !QueryChange(0))
    {
        if (::IsWindow(self))
            NotifyParentOfControl(this, CPM_REFUSED);
        return 0;
    }
    if (CPBaseComboDialog* open = GetOpenComboDropDown())
        open->Close(true, 0);
    else
        OpenUnderField();
    return 0;
}

// Offers the character to the drop-down, then lets the edit insert it while wholeText and inTyping
// describe the typing. Printable characters and backspace clear wholeText: "a" (97) does, Enter
// (13) does not. It is true again at the end.
void CPDialogComboEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (!combo)
    {
        CPEdit::OnChar(ch, repeat, flags);
        return;
    }
    HWND self = m_hWnd;
    // 1.
    if (CPBaseComboDialog* open = GetOpenComboDropDown(); open && open->Char(ch, repeat, flags))
        return;
    if (!::IsWindow(self))
        return;
    // 2.
    wholeText = !(ch > 31 || ch == 8);
    // 3. Ctrl+Enter breaks the line of a multi-line edit.
    if (ch == 10 && (GetStyle() & ES_MULTILINE) && IsMultiLine())
    {
        int start = 0, end = 0;
        GetSel(start, end);
        CString now;
        GetWindowText(now);
        // The break replaces any selection: with the caret at 2, "abcd" becomes "ab", a break and
        // "cd", and the caret moves to 4, past the two break characters.
        now = now.Left(start) + "\r\n" + now.Mid(end);
        SetTextGuarded(now);
        SetSel(start + 2, start + 2);
        // Setting a window's text clears the edit's modified mark, so it is set again by hand.
        SendMessage(EM_SETMODIFY, TRUE);
        wholeText = true;
        return;
    }
    // 4.
    const bool swallowed = (dateMode && KeyHeld(VK_SPACE)) || (KeyHeld(VK_RETURN) && !IsMultiLine());
    // Space in a date field and Enter in a single-line edit produce no character; the key tests
    // above filter them out.
    if (!swallowed)
    {
        // The anchor follows the field as long as nothing is open, and stays fixed under an open
        // drop-down.
        if (!GetOpenComboDropDown())
            combo->GetWindowRect(&anchorRect);
        CPDialogCombo* field = combo;
        field->inTyping = true;
        // The typed character changes the text before the handler returns, so that the list
        // the change opens or refills sees the typing state.
        RunInputDefaultImmediately(self);
        CPEdit::OnChar(ch, repeat, flags);
        if (!::IsWindow(self))
            return;
        field->inTyping = false;
    }
    // 5.
    wholeText = true;
}

void CPDialogComboEdit::OnSetFocus(CWnd* old)
{
    HWND self = m_hWnd;
    CPEdit::OnSetFocus(old);
    // The field's window receives the same focus message with the same previous window, as it is
    // the field the outside deals with.
    if (::IsWindow(self) && combo && combo->m_hWnd)
        combo->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old ? old->m_hWnd : nullptr));
}

void CPDialogComboEdit::OnKillFocus(CWnd* next)
{
    HWND self = m_hWnd;
    // 1.
    Invalidate();
    // The typed date must be in the model before the parent learns below that editing is done, or
    // it would read the old one.
    CommitDate();
    // 2.
    CPEdit::OnKillFocus(next);
    if (!::IsWindow(self) || !combo)
        return;
    // 3. The focus going into a drop-down is no end of editing.
    CPBaseComboDialog* open = GetOpenComboDropDown();
    bool intoDropDown = false;
    if (next && open && open->m_hWnd)
        intoDropDown = next == open || open->IsChild(next);
    // The parent hears of the end of editing only when the focus really leaves, not when it goes
    // into the drop-down or moves during an opening.
    if (!intoDropDown && !openingDropDown && combo->parent)
        combo->parent->SendMessage(CPM_EDITDONE, MAKEWPARAM(combo->ctrlId, EN_KILLFOCUS),
                                   reinterpret_cast<LPARAM>(combo->m_hWnd));
    if (!::IsWindow(self))
        return;
    // 4.
    if (combo->parent && combo->parent->m_hWnd)
    {
        CRect r;
        combo->GetWindowRect(&r);
        combo->parent->ScreenToClient(&r);
        // The repaint reaches five pixels beyond the field on each side, so anything the parent
        // draws around it is refreshed too.
        r.InflateRect(5, 5);
        combo->parent->InvalidateRect(&r);
    }
    // 5.
    open = GetOpenComboDropDown();
    // The drop-down was looked up again because the parent's handler may have closed it. Focus
    // that stays within the field is not passed on as a loss.
    bool toField = next && (next == combo || combo->IsChild(next));
    if (!openingDropDown && !(open && open->active) && !toField)
        combo->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next ? next->m_hWnd : nullptr));
}

void CPDialogComboEdit::OnLButtonDown(UINT flags, CPoint point)
{
    HWND self = m_hWnd;
    // The edit places the caret first; the opening then saves and restores that position.
    CPEdit::OnLButtonDown(flags, point);
    if (::IsWindow(self) && combo && combo->dropOnClick)
        OpenDropDown(anchorRect);
}

void CPDialogComboEdit::OnLButtonUp(UINT, CPoint)
{
    Default();
}

LRESULT CPDialogComboEdit::OnGetDlgCodeMsg(WPARAM, LPARAM)
{
    // A dialog would otherwise take Tab, Enter, Escape and the arrows for itself. Claiming all
    // keys brings them to OnKeyDown, which moves the focus through the field instead.
    return DLGC_WANTALLKEYS;
}

LRESULT CPDialogComboEdit::OnMouseWheelMsg(WPARAM wParam, LPARAM lParam)
{
    // An open drop-down scrolls even though the edit has the focus. Without one the wheel goes to
    // the field, which passes it to its parent.
    if (CPBaseComboDialog* open = GetOpenComboDropDown())
        return open->ForwardMessage(WM_MOUSEWHEEL, wParam, lParam);
    return combo && combo->m_hWnd ? combo->SendMessage(WM_MOUSEWHEEL, wParam, lParam) : 0;
}
