#pragma once

// CPKalenderDialog: the drop-down of a date field. It opens under (or above) the field on
// template 904, shows the month calendar of the field's calendar model and writes the chosen
// date back into the field's edit at once. It keeps no state the main program alone has, so the
// exchange server can carry it too.

#include "ui/controls/PComboDialog.h"
#include "ui/controls/PDateControl.h"

class CPKalenderDialog : public CPBaseComboDialog, public IPDateControlHost
{
public:
    CPKalenderDialog(CWnd* parent, CPDateControlData* data);
    ~CPKalenderDialog() override;

    // ---- The drop-down contract ------------------------------------------------------------------
    bool Open(CWnd* parent, CPDialogComboEdit* edit, RECT anchor) override { return ShowCalendar(parent, edit, anchor); }
    bool Close(bool accept, int how) override { (void)how; return CloseCalendar(accept); }
    void Refill() override {}
    void SelectPrevious() override {}
    void SelectNext() override {}
    bool KeyDown(UINT key, UINT repeat, UINT flags) override { return ForwardKeyDown(key, repeat, flags); }
    bool Char(UINT ch, UINT repeat, UINT flags) override { return ForwardChar(ch, repeat, flags); }
    void TakeSelection() override { ApplyDate(); }
    void Abandon() override;

    bool ShowCalendar(CWnd* parent, CPDialogComboEdit* ownerEdit, RECT dropRect);
    bool CloseCalendar(bool ok);
    // Called after the calendar is placed and before it is shown.
    virtual void OnPlaced() {}
    bool ForwardKeyDown(UINT key, UINT repeat, UINT flags);
    bool ForwardChar(UINT ch, UINT repeat, UINT flags);
    void ApplyDate();

    // IPDateControlHost: what the month calendar asks of its drop-down.
    void ClearKeepOpen() override { active = false; }
    void CloseWithOk() override { CloseCalendar(true); }
    void CalendarLostFocus() override {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override;

    LRESULT OnActivateMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocusMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocusMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnoredMsg(WPARAM wParam, LPARAM lParam);

    // ---- Fields, in order (the active flag is the host's) ------------------------------------------
    CPDialogComboEdit* ownerEdit = nullptr;
    HWND ownerEditWindow = nullptr;
    RECT dropRect{};
    bool closing = false;
    CPDateControlData* calendarData = nullptr;
    bool notifying = false;

    DECLARE_MESSAGE_MAP()
};
