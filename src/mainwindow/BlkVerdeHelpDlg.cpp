/*
 * Resolves a typed field id against the schedule in the active MDI child window, shows that
 * field's value and moves the focus there on OK. Each edit of the id runs Refresh, which looks the
 * schedule up anew, so the value follows a change of active window only at the next edit.
 */
#include "mainwindow/BlkVerdeHelpDlg.h"

#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData2.h"
#include "pages/schedules/window/BlkView.h"

#include <cstdlib>

CBlkData2* GetActiveWindowSchedule()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // Each step hands a null on, so a missing frame, child or view, or a schedule of another
    // class, ends in null.
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
    return view ? dynamic_cast<CBlkData2*>(view->GetSchedule()) : nullptr;
}

BOOL CBlkVerdeHelpDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    m_id.Attach(this, IDC_VALUE_HELP_ID, 4);
    m_value.Attach(this, IDC_VALUE_HELP_VALUE, 2049);
    Refresh();
    return result;
}

void CBlkVerdeHelpDlg::Refresh()
{
    CString text;
    GetDlgItemText(IDC_VALUE_HELP_ID, text);
    EnableControl(IDC_VALUE_HELP_JUMP, !text.IsEmpty());
    // Text without leading digits gives 0, which counts as no id; "12ab" gives 12.
    const long id = std::strtol(text, nullptr, 10);
    CString value;
    if (CBlkData2* schedule = id != 0 ? GetActiveWindowSchedule() : nullptr) {
        // One byte more than the 200 passed below, leaving room for the terminator.
        char buffer[201] = "";
        int kind = 0, width = 0;
        if (schedule->GetFieldValue(static_cast<int>(id), kind, width, buffer, 200))
            value = buffer;
    }
    SetDlgItemText(IDC_VALUE_HELP_VALUE, value);
}

BOOL CBlkVerdeHelpDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_VALUE_HELP_ID && HIWORD(wParam) == EN_CHANGE) {
        Refresh();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CBlkVerdeHelpDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_VALUE_HELP_ID, text);
    const long id = std::strtol(text, nullptr, 10);
    // A modeless dialog stays open, so several jumps can follow one another.
    if (!modeless)
        EndDialog(IDOK);
    if (CBlkData2* schedule = GetActiveWindowSchedule(); schedule && id != 0)
        schedule->FocusFieldById(static_cast<int>(id));
}
