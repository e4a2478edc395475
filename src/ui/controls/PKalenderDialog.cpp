/*
 * Runs the month calendar drop-down of a date field, from placing it by the field to writing the
 * picked date back and freeing itself. ShowCalendar creates the window, and OnInitDialog loads the
 * field's date into the shared calendar model. Calendar changes go through ApplyDate, which
 * updates the edit and notifies the field's parent. Closing ends in PostNcDestroy, where the
 * object deletes itself, so code running after a possible close relies on the process-wide context
 * flags instead of members.
 */
#include "ui/controls/PKalenderDialog.h"

BEGIN_MESSAGE_MAP(CPKalenderDialog, CPBaseComboDialog)
    ON_MESSAGE(WM_ACTIVATE, OnActivateMsg)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMsg)
    ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMsg)
    ON_MESSAGE(WM_DESTROY, OnDestroyMsg)
    ON_MESSAGE(WM_LBUTTONDOWN, OnIgnoredMsg)
END_MESSAGE_MAP()

CPKalenderDialog::CPKalenderDialog(CWnd* parent, CPDateControlData* data)
    : CPBaseComboDialog(kCalendarDropDownTemplate, parent), calendarData(data)
{
    ComboDialogContext().calendarClosed = false;
}

CPKalenderDialog::~CPKalenderDialog()
{
    // The month calendar belongs to this window; the calendar model stays with its field.
    if (calendarData)
        calendarData->DestroyControl();
}

bool CPKalenderDialog::ShowCalendar(CWnd* parent, CPDialogComboEdit* fieldEdit, RECT rect)
{
    // Both the fields read here and those of the base are filled before Create, because
    // OnInitDialog runs inside Create and already needs ownerEdit and dropRect.
    ownerEdit = fieldEdit;
    edit = fieldEdit;
    ownerEditWindow = editWindow = fieldEdit ? fieldEdit->m_hWnd : nullptr;
    dropRect = anchorRect = rect;
    return Create(kCalendarDropDownTemplate, parent) != FALSE;
}

BOOL CPKalenderDialog::OnInitDialog()
{
    CPBaseComboDialog::OnInitDialog();
    if (!calendarData)
        return FALSE;
    // 1. The month calendar of the model in this window, set up for a drop-down.
    auto* calendar = new CPDateControl();
    calendarData->AttachCalendar(calendar);
    if (!calendar->Create(this, 0, calendarData, this))
    {
        calendarData->DestroyControl();
        return FALSE;
    }
    if (CPDialogCombo* field = GetField())
        calendarData->SetOwner(field);
    calendarData->SetTakeFocusOnClick(false);
    calendarData->SetMultiSelect(false);
    RECT calendarRect{};
    calendarData->GetCalendarRect(&calendarRect);
    calendarData->SetShowFocusAlways(true);
    // 2.-3. The field's date becomes the only selection.
    CString text;
    if (ownerEdit && ::IsWindow(ownerEditWindow))
        ownerEdit->GetWindowText(text);
    CPDateEx date;
    date.SetFromString(text);
    int pos = -1;
    CPDateEx first = calendarData->GetFirstSelected(pos);
    if (date != first || calendarData->GetSelectionCount() > 1)
    {
        calendarData->ClearSelection();
        calendarData->SelectDate(date, false);
    }
    if (!m_hWnd)
        return FALSE;
    // 4.-5. The month to show.
    CPDate shown = date;
    if (!date.IsSet())
        shown = calendarData->GetDefaultDate();
    calendarData->ShowDate(shown);
    // 6. Under the field, or above it when the work area ends first.
    CRect window;
    GetWindowRect(&window);
    const int width = window.Width();
    const int height = window.Height();
    RECT work{};
    GetWorkArea(work);
    // A drop-down that would pass the right edge is moved left: with left 1850, width 200 and a
    // work area ending at 1920, x becomes 1720.
    int x = dropRect.left;
    if (x + width > work.right)
        x = work.right - width;
    if (x < 0)
        x = 0;
    // With dropRect from 880 to 900, height 180 and a work area ending at 1040, only 140 pixels
    // remain below, so y becomes 880 - 180 = 700.
    int y = dropRect.bottom;
    if (work.bottom - dropRect.bottom < height)
        y = dropRect.top - height;
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    OnPlaced();
    ShowWindow(SW_SHOW);
    // 7. No control takes the focus.
    return FALSE;
}

void CPKalenderDialog::ApplyDate()
{
    CComboDialogContext& context = ComboDialogContext();
    // The applyingDate test ends a nested call at once, since the text change and the notices
    // below can lead back here.
    if (context.applyingDate || !calendarData || !ownerEdit || !::IsWindow(ownerEditWindow))
        return;
    // The guard refers to the context, not to this object, so it can still clear the flag on
    // return after the drop-down has been deleted.
    struct Guard
    {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(context.applyingDate);
    // 1.-2.
    CString text;
    ownerEdit->GetWindowText(text);
    CPDateEx edited;
    edited.SetFromString(text);
    int pos = -1;
    CPDateEx current = calendarData->GetFirstSelected(pos);
    // Two unset dates count as equal, so an empty field with nothing selected sends no notice.
    const bool same = (!edited.IsSet() && !current.IsSet()) || (edited.IsSet() && current.IsSet() && edited == current);
    if (same)
        return;
    // 3. The edit shows the calendar's date, its selection kept.
    if (!calendarData->IsSelectionEmpty())
    {
        int start = 0, end = 0;
        ownerEdit->GetSel(start, end);
        // For an empty edit the old selection is 0 to 0, which would leave the caret in front of
        // the new date.
        if (ownerEdit->GetText().IsEmpty())
            start = end = 10;
        ownerEdit->SetTextGuarded(current.FormatDate(2, '-'));
        ownerEdit->SetSel(start, end);
    }
    // 4. The field's dialog hears of the change.
    CPDialogCombo* field = ownerEdit->GetCombo();
    if (!field || !field->parent || !::IsWindow(field->parent->m_hWnd))
        return;
    field->SetModified(true);
    // While this is set CloseCalendar refuses, so a focus change caused by the parent's handler
    // does not close the drop-down in the middle of a notice.
    notifying = true;
    context.calendarClosed = false;
    // Packed like a WM_COMMAND parameter, notice code high and control id low: ctrlId 0x03E9 gives
    // 0x030003E9.
    const WPARAM wParam = static_cast<WPARAM>((0x0300u << 16) | (field->ctrlId & 0xFFFFu));
    const LPARAM lParam = reinterpret_cast<LPARAM>(field->m_hWnd);
    field->parent->SendMessage(CPM_CHANGED, wParam, lParam);
    // The parent's handler may have destroyed the drop-down. PostNcDestroy then set this flag and
    // deleted the object, so no member may be touched any more.
    if (context.calendarClosed)
        return;
    field->parent->SendMessage(CPM_EDITDONE, wParam, lParam);
    notifying = false;
}

bool CPKalenderDialog::CloseCalendar(bool ok)
{
    CComboDialogContext& context = ComboDialogContext();
    if (active || notifying || context.calendarClosing)
        return false;
    // Destroying the window can bring WM_KILLFOCUS and with it a second CloseCalendar, which this
    // flag turns away.
    context.calendarClosing = true;
    if (ok)
        OnOK();
    else
        OnCancel();
    // OnOK or OnCancel may have deleted this object, so just the context is used from here on.
    context.calendarClosing = false;
    return true;
}

bool CPKalenderDialog::ForwardKeyDown(UINT key, UINT, UINT)
{
    return calendarData ? calendarData->HandleKey(key) : false;
}

bool CPKalenderDialog::ForwardChar(UINT, UINT, UINT)
{
    // The month calendar takes its keys as key presses; characters stay with the field.
    return false;
}

void CPKalenderDialog::OnOK()
{
    ApplyDate();
    // The context flag is tested first: if ApplyDate led to destruction, reading m_hWnd would
    // touch freed memory.
    if (ComboDialogContext().calendarClosed || !m_hWnd)
        return;
    closing = true;
    DestroyWindow();
}

void CPKalenderDialog::OnCancel()
{
    if (!m_hWnd)
        return;
    closing = true;
    DestroyWindow();
}

void CPKalenderDialog::PostNcDestroy()
{
    CComboDialogContext& context = ComboDialogContext();
    context.calendarClosed = true;
    context.dropDownDestroyed = true;
    // Another drop-down may be registered by now, and its entry must stay.
    if (ownerEdit && GetOpenDropDown() == this)
        SetOpenDropDown(nullptr);
    // The saved handle tells whether the edit still exists without touching the edit object
    // itself.
    const bool editAlive = ::IsWindow(ownerEditWindow);
    if (ownerEdit && editAlive)
        ownerEdit->anchorRect = RECT{};
    if (active && editAlive && ::IsWindowEnabled(ownerEditWindow))
        ::SetFocus(ownerEditWindow);
    delete this;
}

LRESULT CPKalenderDialog::OnControlChanged(WPARAM, LPARAM)
{
    ApplyDate();
    return 0;
}

LRESULT CPKalenderDialog::OnEditDone(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CPKalenderDialog::OnActivateMsg(WPARAM wParam, LPARAM)
{
    if (ownerEdit && ::IsWindow(ownerEditWindow) && ownerEdit->focusingAfterOpen)
        return 0;
    // Once closing is set, the deactivation that comes with destruction keeps active true, and
    // PostNcDestroy then returns the focus to the field.
    active = LOWORD(wParam) != WA_INACTIVE || closing;
    return 0;
}

LRESULT CPKalenderDialog::OnSetFocusMsg(WPARAM, LPARAM)
{
    return Default();
}

LRESULT CPKalenderDialog::OnKillFocusMsg(WPARAM, LPARAM)
{
    // Default processing comes first, because CloseCalendar can delete this object; the result is
    // kept in a local for the same reason.
    LRESULT result = Default();
    CloseCalendar(false);
    return result;
}

void CPKalenderDialog::Abandon()
{
    // Clearing the members first keeps the destructor from calling DestroyControl again and
    // PostNcDestroy from reaching for the edit or its focus.
    CPDateControlData* data = calendarData;
    calendarData = nullptr;
    ownerEdit = nullptr;
    ownerEditWindow = nullptr;
    CPBaseComboDialog::Abandon();
    // The month calendar went with the window; its object is the field's data's to let go of.
    if (data)
        data->DestroyControl();
}

LRESULT CPKalenderDialog::OnDestroyMsg(WPARAM wParam, LPARAM lParam)
{
    closing = true;
    return OnDestroyDialog(wParam, lParam);
}

LRESULT CPKalenderDialog::OnIgnoredMsg(WPARAM, LPARAM)
{
    return 0;
}
