/*
 * Locks the open closing and its annual report, and starts the exports that follow. A click
 * reaches OnCommand and OnLockBox, which hand over to free functions that change the lock values
 * and stamps in the shared closing data. RefreshStatus then reads that data back into the boxes
 * and texts, so the dialog keeps no lock state of its own beyond the two values remembered for
 * leaving. The main window's pages, commands and state are reached through the current
 * CLockPageHost, which can be exchanged.
 */
#include "company/actions/LockDlg.h"

#include "app/AppMainFrame.h"
#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BureauStatusService.h"
#include "mainwindow/ClosingControlCount.h"
#include "mainwindow/ClosingExports.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/Messages.h"
#include "system/MessageBox.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_LOCK_QUESTION = 34240,
    IDS_LOCK_QUESTION_BUTTONS = 34241,
    IDS_LOCK_STATUS_QUESTION = 34242,
    IDS_LOCK_STATUS_BUTTONS = 34243,
    IDS_LOCK_LOCKED_BY = 34244,
    IDS_LOCK_EXPORTED_BY = 34245,
    IDS_LOCK_EXPORT_DONE = 34246,
    IDS_LOCK_BUREAU_PRODUCT = 34247,
    IDS_LOCK_STATUS_LINK = 34248,
};

constexpr int kClosingControlPage = 14002;
constexpr unsigned kRefreshPage = 33132;

// Answers whenever no other host is set, so GetLockPageHost has a host to return from the start.
CLockPageHost g_defaultHost;
CLockPageHost* g_host = nullptr;

CString Today() { return CPDate::CPDateToday().FormatDate(2, '-'); }

// Gives a reference into the open closing, so assigning to the result or emptying it changes the
// closing itself. The index has to be one of the STAMP_ constants, as it is used without a range
// check.
CString& Stamp(int index) { return GetBokfData().m_StatusStamps[static_cast<size_t>(index)]; }

bool ClosingLocked() { return GetBokfData().m_ClosingLocked.GetValue() != 0; }
bool ReportLocked() { return GetBokfData().m_ReportLocked.GetValue() != 0; }

// Looked up anew at each call and null while no export service is registered, so callers test the
// result before using it.
CClosingExports* Exports() { return GetStartupRegistry().GetService<CClosingExports>(); }

} // namespace

// ---- The host ------------------------------------------------------------------------------------

void CLockPageHost::ShowPage(int pageId) { ShowNavigatorPage(pageId); }

// SendMessage returns after the command's handler has run. OnCommand depends on this when it
// refreshes the status texts directly after a posting command.
void CLockPageHost::SendCommand(unsigned commandId)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, commandId, 0);
}

bool CLockPageHost::IsCommandEnabled(unsigned commandId)
{
    auto* frame = dynamic_cast<CAppMainFrame*>(AfxGetMainWnd());
    // The cast gives null both without a main window and with one of another class; the command
    // then counts as disabled.
    if (!frame)
        return false;
    bool enabled = false, checked = false;
    frame->QueryCommandState(commandId, enabled, checked);
    return enabled;
}

void CLockPageHost::RefreshAllSchedules() { RecalculateAllSchedules(); }

void CLockPageHost::UpdateMainWindowState()
{
    if (auto* frame = dynamic_cast<CAppMainFrame*>(AfxGetMainWnd())) {
        frame->OnUpdateFrameTitle(TRUE);
        frame->UpdateCommandUI();
    }
}

bool CLockPageHost::IsStandalone()
{
    CProgramSession* app = GetProgramSession();
    // Without a program session the start counts as stand-alone, which turns off the bureau status
    // question and the combined export.
    return !app || app->m_standalone;
}

bool CLockPageHost::CheckBeforeLock()
{
    CProgramSession* app = GetProgramSession();
    // Without a program session the check is on, so findings are still asked about before a lock.
    return !app || app->m_print.checkBeforeLockExport != 0;
}

// The same signature as the closing's transactions and schedules, so that a lock and an
// export of one session name the same user.
CString CLockPageHost::GetUserSignature() { return GetDataHost().GetUserSignature(); }

CLockPageHost& GetLockPageHost() { return g_host ? *g_host : g_defaultHost; }

// Only the pointer is kept, so the host must live until another one is set. The returned pointer
// can be null; passing it back later restores the earlier state in that case too.
CLockPageHost* SetLockPageHost(CLockPageHost* host)
{
    CLockPageHost* previous = g_host;
    g_host = host;
    return previous;
}

// ---- The rules -------------------------------------------------------------------------------------

bool ConfirmLockClosing()
{
    // The caller has already set the closing's lock value to 1. This function never sets it, it
    // only clears it again when the user declines.
    CLockPageHost& host = GetLockPageHost();
    CBokfData& data = GetBokfData();
    // 1. The closing control's findings.
    if (host.CheckBeforeLock()) {
        int errors = 0, warnings = 0;
        // A negative result from the count skips the question, and so does a count without
        // findings. With 0 errors and 2 warnings the sum is 2, so the user is asked.
        if (CountClosingControlFindings(errors, warnings) >= 0 && errors + warnings > 0) {
            const int answer = PMessageBoxQuestion(StrFormat(LoadResString(IDS_LOCK_QUESTION).GetString(), FindingCountsText(errors, warnings)),
                                                   LoadResString(IDS_LOCK_QUESTION_BUTTONS), 1, 2);
            // Answer 1 goes on to the next step. Every other answer clears the lock and returns
            // before the stamps are written: 3 opens the closing control and gives false, the rest
            // give true so that the caller redraws the box.
            if (answer != 1) {
                data.m_ClosingLocked.SetValue(0);
                if (answer == 3) {
                    host.ShowPage(kClosingControlPage);
                    return false;
                }
                return true;
            }
        }
    }
    // 2. The bureau product's status of a finished annual closing.
    if (!host.IsStandalone() && !host.ThroughFyrlink() && data.GetPeriodType() == PERIODTYPE_ANNUAL) {
        // No answer here stops the lock. Answer 1 reports the finished closing, 3 opens the
        // activity view, and any other does neither; all of them continue to the stamp.
        const int answer = PMessageBoxQuestion(
            StrFormat(LoadResString(IDS_LOCK_STATUS_QUESTION).GetString(), LoadResString(IDS_LOCK_BUREAU_PRODUCT)),
            LoadResString(IDS_LOCK_STATUS_BUTTONS), 1, 2);
        if (answer == 1) {
            // The status port lies above this page; without its link nothing is reported.
            if (CBureauStatusLink* link = GetStartupRegistry().GetService<CBureauStatusLink>())
                link->ReportClosingFinished(data.m_FiscalYearStart.FormatDate(2, '-'),
                                            data.m_PeriodEnd.FormatDate(2, '-'), host.GetUserSignature());
        } else if (answer == 3) {
            host.SendCommand(ID_LOCK_CMD_SHOW_ACTIVITY);
        }
    }
    // 3. The stamp.
    Stamp(STAMP_CLOSING_LOCKED_DATE) = Today();
    // Date and user belong together: LockStatusText shows nothing when one of them is empty.
    Stamp(STAMP_CLOSING_LOCKED_USER) = GetLockPageHost().GetUserSignature();
    data.SetModified(true);
    return true;
}

bool ChangeClosingLock(bool locked)
{
    CBokfData& data = GetBokfData();
    // Unlocking the closing also unlocks the annual report and empties the user and date of both,
    // because a locked report requires a locked closing.
    if (!locked) {
        data.m_ClosingLocked.SetValue(0);
        data.m_ReportLocked.SetValue(0);
        for (int stamp : {STAMP_CLOSING_LOCKED_USER, STAMP_CLOSING_LOCKED_DATE, STAMP_REPORT_LOCKED_USER,
                          STAMP_REPORT_LOCKED_DATE})
            Stamp(stamp).Empty();
        GetLockPageHost().RefreshAllSchedules();
        return true;
    }
    // The value must be set before the call, since ConfirmLockClosing can only keep it or clear
    // it. In the other order a confirmed lock would be stamped but not set by that call.
    data.m_ClosingLocked.SetValue(1);
    return ConfirmLockClosing();
}

void ChangeReportLock(bool locked)
{
    CBokfData& data = GetBokfData();
    data.m_ReportLocked.SetValue(locked ? 1 : 0);
    // Unlocking the report leaves the closing locked. The report's stamps also stay, but
    // LockStatusText hides them while the lock value is 0.
    if (!locked)
        return;
    // A closing that is already locked keeps its stamps and asks nothing again. Otherwise the
    // report's lock brings the closing's lock with it, through the same questions as a click on
    // the closing's own box.
    if (!ClosingLocked()) {
        data.m_ClosingLocked.SetValue(1);
        const bool accepted = ConfirmLockClosing();
        // Declined, or "Nej" left the closing unlocked: the annual report stays unlocked too.
        if (!accepted || !ClosingLocked()) {
            data.m_ReportLocked.SetValue(0);
            return;
        }
    }
    // Reached only with the closing locked, so a declined question leaves the report's stamps
    // untouched.
    Stamp(STAMP_REPORT_LOCKED_DATE) = Today();
    Stamp(STAMP_REPORT_LOCKED_USER) = GetLockPageHost().GetUserSignature();
    data.SetModified(true);
}

CString LockStatusText(bool locked, int userStamp, int dateStamp)
{
    const CString& user = Stamp(userStamp);
    const CString& date = Stamp(dateStamp);
    // The lock value is tested as well as the stamps, because unlocking only the report leaves its
    // stamps filled. A set lock with just a user or just a date also gives an empty text.
    if (!locked || user.IsEmpty() || date.IsEmpty())
        return CString();
    return StrFormat(LoadResString(IDS_LOCK_LOCKED_BY).GetString(), user, date);
}

CString ExportStatusText(int userStamp, int dateStamp)
{
    const CString& user = Stamp(userStamp);
    const CString& date = Stamp(dateStamp);
    // Exports have no lock value, so the two stamps alone decide whether there is anything to
    // show.
    if (user.IsEmpty() || date.IsEmpty())
        return CString();
    return StrFormat(LoadResString(IDS_LOCK_EXPORTED_BY).GetString(), user, date);
}

void LeaveLockPage(int closingLockedBefore, int reportLockedBefore)
{
    CBokfData& data = GetBokfData();
    // This catches changes that do not mark the closing themselves, such as unlocking: a lock
    // value of 1 on arrival and 0 on leaving marks it modified.
    if (data.m_ClosingLocked.GetValue() != closingLockedBefore || data.m_ReportLocked.GetValue() != reportLockedBefore)
        data.SetModified(true);
    // Restores the rule that a locked report has a locked closing: closing 0 with report 1 leaves
    // the page as 1 and 1. No question is asked and no stamp is written here.
    if (ReportLocked() && !ClosingLocked())
        data.m_ClosingLocked.SetValue(1);
    // Runs on every leave, also when neither lock value changed.
    GetLockPageHost().UpdateMainWindowState();
}

bool LockBoxesMayChange() { return !GetBokfData().IsWriteProtected(); }

bool RunCombinedExport()
{
    CClosingExports* exports = Exports();
    // Stand-alone mode or a missing export service gives false before anything is exported.
    if (GetLockPageHost().IsStandalone() || !exports)
        return false;
    // Both run; each failure has shown its own message.
    const bool audit = exports->ExportAuditTransferFile(CString(), false);
    // The results are stored first and combined afterwards. Joining the two calls directly with &&
    // would skip this export whenever the audit file failed.
    const bool other = exports->ExportToOtherPrograms(CString());
    if (audit && other)
        PMessageBoxInfo(LoadResString(IDS_LOCK_EXPORT_DONE), "OK");
    return audit && other;
}

// ---- The page --------------------------------------------------------------------------------------

CLockDlg::CLockDlg(CWnd* parent) : CArdenoBaseDialog(IDD_LOCK, parent) {}

BOOL CLockDlg::OnInitDialog()
{
    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    CBokfData& data = GetBokfData();
    // These are the values LeaveLockPage compares with, so they must be taken before the user can
    // click a box.
    closingLockedAtStart = data.m_ClosingLocked.GetValue();
    reportLockedAtStart = data.m_ReportLocked.GetValue();
    CLockPageHost& host = GetLockPageHost();
    // The bureau status belongs to a start by the bureau product; the layout areas never show.
    const bool bureau = !host.IsStandalone() && !host.ThroughFyrlink();
    ShowControl(IDC_LOCK_STATUS_AREA, bureau);
    if (bureau)
        SetDlgItemText(IDC_LOCK_STATUS_LINK, LoadResString(IDS_LOCK_STATUS_LINK));
    ShowControl(IDC_LOCK_STATUS_LINK, bureau);
    ShowControl(IDC_LOCK_AREA_LOCK, false);
    ShowControl(IDC_LOCK_AREA_FILING, false);
    RefreshStatus();
    return result;
}

bool CLockDlg::CanChangeControl(int id)
{
    // Write protection holds back just the two lock boxes; other controls are answered with true.
    if (id == IDC_LOCK_CLOSING || id == IDC_LOCK_REPORT)
        return LockBoxesMayChange();
    return true;
}

void CLockDlg::RefreshStatus()
{
    // Without a window there are no controls to fill, so the call does nothing.
    if (!GetSafeHwnd())
        return;
    // The ticks come from the closing and not from the boxes. That is how a refused or declined
    // click gets its old tick back.
    const bool closing = ClosingLocked();
    const bool report = ReportLocked();
    CheckDlgButton(IDC_LOCK_CLOSING, closing ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LOCK_REPORT, report ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_LOCK_CLOSING_STATUS, LockStatusText(closing, STAMP_CLOSING_LOCKED_USER, STAMP_CLOSING_LOCKED_DATE));
    SetDlgItemText(IDC_LOCK_REPORT_STATUS, LockStatusText(report, STAMP_REPORT_LOCKED_USER, STAMP_REPORT_LOCKED_DATE));
    SetDlgItemText(IDC_LOCK_EXPORT_STATUS, ExportStatusText(STAMP_EXPORT_USER, STAMP_EXPORT_DATE));
    SetDlgItemText(IDC_LOCK_SIE_STATUS, ExportStatusText(STAMP_SIE_POSTING_USER, STAMP_SIE_POSTING_DATE));
    SetDlgItemText(IDC_LOCK_PROGRAM_STATUS, ExportStatusText(STAMP_PROGRAM_POSTING_USER, STAMP_PROGRAM_POSTING_DATE));
    SetDlgItemText(IDC_LOCK_AUDIT_STATUS, ExportStatusText(STAMP_AUDIT_USER, STAMP_AUDIT_DATE));
    SetDlgItemText(IDC_LOCK_SEND_STATUS, "");
    UpdateButtons();
}

void CLockDlg::UpdateButtons()
{
    // The exports of a finished closing come with their own library; until it is there they
    // are offered nowhere.
    const bool exports = Exports() != nullptr;
    CLockPageHost& host = GetLockPageHost();
    // The combined export runs only for a start by the bureau product; in stand-alone mode the
    // button would do nothing, so it is not offered.
    EnableControl(IDC_LOCK_EXPORT_ALL, exports && !host.IsStandalone());
    EnableControl(IDC_LOCK_EXPORT_OTHER, exports);
    EnableControl(IDC_LOCK_AUDIT, exports);
    // These three follow the main window's own command state. With the default host they are
    // disabled when the main window is not a CAppMainFrame.
    EnableControl(IDC_LOCK_SIE_POSTING, host.IsCommandEnabled(ID_LOCK_CMD_SIE_POSTING));
    EnableControl(IDC_LOCK_PROGRAM_POSTING, host.IsCommandEnabled(ID_LOCK_CMD_PROGRAM_POSTING));
    EnableControl(IDC_LOCK_SEND, host.IsCommandEnabled(ID_LOCK_CMD_SEND));
}

void CLockDlg::OnLockBox(int id)
{
    // The box stands for the closing's value: a click turns that value over.
    const bool ticked = id == IDC_LOCK_CLOSING ? !ClosingLocked() : !ReportLocked();
    if (!CanChangeControl(id)) {
        // A read-only closing keeps both boxes as they were.
        RefreshStatus();
        return;
    }
    // ChangeClosingLock gives false only when the user chose to open the closing control, so the
    // status here is left as it is. A plain refusal gives true and the refresh below removes the
    // tick.
    if (id == IDC_LOCK_CLOSING) {
        if (!ChangeClosingLock(ticked))
            return;
    } else {
        ChangeReportLock(ticked);
    }
    RefreshStatus();
}

// Common end of the export and command buttons. With refresh set, the status texts are read again
// first, so that new export stamps appear; the lock page is then shown again in either case.
void CLockDlg::AfterExport(bool refresh)
{
    if (refresh)
        RefreshStatus();
    GetLockPageHost().ShowPage(kLockPageId);
}

BOOL CLockDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    CLockPageHost& host = GetLockPageHost();
    if (id == static_cast<int>(kRefreshPage) && code == 0) {
        RefreshStatus();
        return TRUE;
    }
    // BN_CLICKED is 0, the same code a menu command carries, so the switch below sees both. Other
    // notifications go to the base class.
    if (code != BN_CLICKED)
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_LOCK_CLOSING:
    case IDC_LOCK_REPORT:
        OnLockBox(id);
        return TRUE;
    case IDC_LOCK_EXPORT_ALL:
        // The conditions of the button are tested again here, because RunCombinedExport would just
        // return false and AfterExport would still run.
        if (!host.IsStandalone() && Exports()) {
            RunCombinedExport();
            AfterExport(false);
        }
        return TRUE;
    case IDC_LOCK_EXPORT_OTHER:
        // Without the export service the click counts as handled and nothing happens.
        if (CClosingExports* exports = Exports()) {
            exports->ExportToOtherPrograms(CString());
            AfterExport(true);
        }
        return TRUE;
    case IDC_LOCK_AUDIT:
        if (CClosingExports* exports = Exports()) {
            exports->ExportAuditTransferFile(CString(), true);
            AfterExport(false);
        }
        return TRUE;
    case IDC_LOCK_SIE_POSTING:
        host.SendCommand(ID_LOCK_CMD_SIE_POSTING);
        // The command has finished by now, so stamps it wrote are included in the refresh.
        AfterExport(true);
        return TRUE;
    case IDC_LOCK_PROGRAM_POSTING:
        host.SendCommand(ID_LOCK_CMD_PROGRAM_POSTING);
        AfterExport(true);
        return TRUE;
    case IDC_LOCK_SEND:
        host.SendCommand(ID_LOCK_CMD_SEND);
        AfterExport(false);
        return TRUE;
    case IDC_LOCK_STATUS_LINK:
        host.SendCommand(ID_LOCK_CMD_SHOW_ACTIVITY);
        AfterExport(false);
        return TRUE;
    case IDC_LOCK_FILING:
        // The electronic filing of this group has no function.
        return TRUE;
    default:
        break;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

int CLockDlg::AskLeave()
{
    // Compares against the values OnInitDialog stored, so the lock rules are applied as the page
    // is left.
    LeaveLockPage(closingLockedAtStart, reportLockedAtStart);
    return 0;
}

void RegisterLockPage()
{
    // The function creates a new dialog each time it is called; nothing is built at registration.
    GetStartupRegistry().RegisterPageDialog(kLockPageId, [] { return new CLockDlg; });
}
