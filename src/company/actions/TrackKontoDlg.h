#pragma once

// "Kontoanalys" (dialog 156): the modeless window that follows the account the user works on.
// It shows the account's closing balance and last year's, the schedules that use the account,
// the vouchers with rows on it and the rows of the chosen voucher; from it the user goes to a
// schedule or a voucher. At most one window exists; while none does, the account most recently
// asked for is kept as the pending one (the schedules' context keeps it) and shown when the
// window opens.

#include "data/KontoHanterare.h"
#include "ui/controls/TransList.h"
#include "ui/dialogs/PDialog2.h"

#include <vector>

inline constexpr UINT IDD_TRACK_KONTO = 156;
inline constexpr UINT ID_SHOW_ACCOUNT_ANALYSIS = 33018;

enum : int {
    IDC_TRACK_ACCOUNT = 1691,
    IDC_TRACK_BALANCE = 1831,
    IDC_TRACK_BALANCE_PREVIOUS = 1302,
    IDC_TRACK_SCHEDULES = 8093,
    IDC_TRACK_VOUCHERS = 8095,
    IDC_TRACK_ROWS = 8096,
    IDC_TRACK_VOUCHER_CAPTION = 8148,
    IDC_TRACK_VOUCHER_HEADER = 2096,
    IDC_TRACK_SCHEDULE_HEADER = 2097,
    IDC_TRACK_ROW_HEADER = 2098,
    IDC_TRACK_GOTO = 1844,
    IDC_TRACK_CLOSE = 1000,
};

// The vouchers of an account as the window lists them: built once and ordered by the column
// (stable; descending reverses the order of unequal lines).
std::vector<CAccountTransactionLine> BuildSortedVoucherLines(int account, int col, bool descending);

class CVoucherRowList : public CTransListCard
{
public:
    int GetRowKind(int row) override;
};

class CTrackKontoDlg : public CPDialog2
{
public:
    CTrackKontoDlg();
    ~CTrackKontoDlg() override;

    // The one window, or null.
    static CTrackKontoDlg* GetOpen();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void PostNcDestroy() override;

    // Shows the account (see SetTrackedAccount); answers the account shown before.
    int Track(int account);
    // The lists and balances of the shown account anew.
    void Refresh();
    // The combo's choice became the account.
    void OnAccountChosen();
    // The chosen voucher's rows and the caption.
    void ShowVoucherRows();
    void OnGoTo();
    bool CanGoTo();

    int ShownAccount() const { return m_account; }
    bool IsBusy() const { return m_busy; }
    CComboBox* AccountCombo();
    CPList& Schedules() { return m_schedules; }
    CPTransList& Vouchers() { return m_vouchers; }
    CVoucherRowList& Rows() { return m_rows; }
    int SortColumn() const { return m_vouchers.sortColumn; }
    bool SortDescending() const { return m_vouchers.sortDescending; }

private:
    void Clear();
    void UpdateGoTo();
    CTrans* SelectedVoucher();

    int m_account = 0;
    int m_lastList = IDC_TRACK_SCHEDULES;
    bool m_busy = false;
    bool m_created = false;
    CPList m_schedules;
    CPTransList m_vouchers;
    CVoucherRowList m_rows;
};

// Opens the window when there is none, on the pending account or else the chart's first (none
// for an empty chart); with focus an open window takes the focus.
void ShowAccountAnalysisWindow(bool focus);
// Shows the account in the open window and answers the account shown before; without a window
// the account becomes the pending one and 0 is answered.
int SetTrackedAccount(int account);
// The window's command (33018) and the seams of the schedules, the data layer and the account
// summary.
void RegisterAccountAnalysisWindow();
