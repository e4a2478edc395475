#pragma once

// "Lås & Exportera" (page 14003, dialog 193): the user locks the finished closing and its annual
// report, with the closing control's counts asked first, sees who locked them and when and who
// exported what, and starts the exports that follow a finished closing. The lock values and
// their stamps are the closing's own; every change anywhere else already asks to unlock a locked
// closing, so the page only sets them and refuses nothing itself.
//
// The rules of the page are functions over the open closing, so that they run without a window;
// the page dialog calls them. What lies above the page (the main window's pages and commands,
// the schedules' refresh, the exports) it reaches through CLockPageHost.

#include "app/ArdenoBaseDialog.h"
#include "platform/text/String.h"

inline constexpr UINT IDD_LOCK = 193;
inline constexpr int kLockPageId = 14003;

enum : int {
    IDC_LOCK_CLOSING = 9573,
    IDC_LOCK_REPORT = 9574,
    IDC_LOCK_CLOSING_STATUS = 9575,
    IDC_LOCK_REPORT_STATUS = 9576,
    IDC_LOCK_EXPORT_STATUS = 9577,
    IDC_LOCK_SIE_STATUS = 9578,
    IDC_LOCK_PROGRAM_STATUS = 9579,
    IDC_LOCK_AUDIT_STATUS = 9580,
    IDC_LOCK_SEND_STATUS = 9581,
    IDC_LOCK_EXPORT_ALL = 1005,
    IDC_LOCK_SIE_POSTING = 8084,
    IDC_LOCK_PROGRAM_POSTING = 8085,
    IDC_LOCK_EXPORT_OTHER = 2738,
    IDC_LOCK_AUDIT = 1909,
    IDC_LOCK_SEND = 8086,
    IDC_LOCK_STATUS_AREA = 8088,
    IDC_LOCK_STATUS_LINK = 8089,
    IDC_LOCK_FILING = 8113,
    IDC_LOCK_FILING_STATUS = 1140,
    IDC_LOCK_AREA_LOCK = 8083,
    IDC_LOCK_AREA_FILING = 8019,
};

// The main window's commands the page sends.
enum : unsigned {
    ID_LOCK_CMD_PROGRAM_POSTING = 33041,
    ID_LOCK_CMD_SIE_POSTING = 33042,
    ID_LOCK_CMD_SEND = 33084,
    ID_LOCK_CMD_SHOW_ACTIVITY = 33088,
};

class CLockPageHost
{
public:
    virtual ~CLockPageHost() = default;
    virtual void ShowPage(int pageId);
    virtual void SendCommand(unsigned commandId);
    // Whether the main window's command is enabled now.
    virtual bool IsCommandEnabled(unsigned commandId);
    // Every schedule takes its amounts again.
    virtual void RefreshAllSchedules();
    // The main window shows the new lock state.
    virtual void UpdateMainWindowState();
    // Started without the bureau product (the program's only mode).
    virtual bool IsStandalone();
    // Started through the Fyrlink service.
    virtual bool ThroughFyrlink() { return false; }
    // The setting that runs the closing control before locking.
    virtual bool CheckBeforeLock();
    // The current user's signature, stored with a lock.
    virtual CString GetUserSignature();
};
CLockPageHost& GetLockPageHost();
// Registers a host (null: the program's); returns the one before. Not owned.
CLockPageHost* SetLockPageHost(CLockPageHost* host);

// ---- The rules -------------------------------------------------------------------------------------
// The closing's lock value has just been set: asks the closing control's counts first, then the
// bureau status, and stamps the lock. False when the user went to the closing control (the
// closing is then unlocked again); true otherwise, also after "Nej", which unlocks it again.
bool ConfirmLockClosing();
// "Lås &Bokslut" ticked or unticked; false when the status texts are not to be refreshed.
bool ChangeClosingLock(bool locked);
// "Lås &Årsredovisningen" ticked or unticked.
void ChangeReportLock(bool locked);
// "Låst av: %s %s" when the lock is set and both its stamps are; else empty.
CString LockStatusText(bool locked, int userStamp, int dateStamp);
// "Exporterad av: %s %s" when both stamps are set; else empty.
CString ExportStatusText(int userStamp, int dateStamp);
// Leaving the page: the closing changed when a lock changed, locked when only the annual
// report is, and the main window told.
void LeaveLockPage(int closingLockedBefore, int reportLockedBefore);
// The lock boxes change only while the closing may be written (not opened read-only).
bool LockBoxesMayChange();
// "&Exp.till ...": the audit export and the export to the other products; "Exporten är klar."
// only when both succeed. False when an export was not made (or there is none).
bool RunCombinedExport();

class CLockDlg : public CArdenoBaseDialog
{
public:
    explicit CLockDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int AskLeave() override;

    // The lock boxes change only while the closing may be written.
    bool CanChangeControl(int id);
    void RefreshStatus();
    void UpdateButtons();

    // The lock states when the page was shown.
    int closingLockedAtStart = 0;
    int reportLockedAtStart = 0;

private:
    void OnLockBox(int id);
    void AfterExport(bool refresh);
};

// Page 14003's dialog at start-up.
void RegisterLockPage();
