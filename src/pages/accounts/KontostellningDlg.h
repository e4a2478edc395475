#pragma once

// "Visa resultat": a small modeless window that shows where the closing stands (the result not
// yet booked, the result booked on the result accounts, account class 9 and the previous year's
// booked result) and books the year's result. At most one exists; every change of accounts,
// balances or transactions refreshes it through RefreshChartTotalsPane.

#include "app/BaseDialog.h"
#include "ui/dialogs/PEdit.h"

inline constexpr UINT IDD_KONTOSTELLNING = 135;
inline constexpr int IDC_POS_UNBOOKED = 2056;
inline constexpr int IDC_POS_BOOKED = 2058;
inline constexpr int IDC_POS_CLASS9 = 2062;
inline constexpr int IDC_POS_PREVIOUS = 2064;
inline constexpr int IDC_POS_BOOK_RESULT = 2738;
inline constexpr UINT IDS_BOOKING_IN_PROGRESS = 61081;

class CKontostellningDlg : public CBaseDialog
{
public:
    CKontostellningDlg();
    ~CKontostellningDlg() override;

    CPEdit m_unbooked;
    CPEdit m_booked;
    CPEdit m_class9;
    CPEdit m_previous;
    bool m_bCreated = false;

    // Command 32867 "V&isa resultat": activates the open window or opens it.
    static CKontostellningDlg* Show(CWnd* parent);
    // The open window, or null.
    static CKontostellningDlg* GetOpen();
    // Puts the chart's totals into the open window's fields; nothing while it is closed.
    static void RefreshChartTotalsPane();
    // Closes the open window (the chart's store going away).
    static void CloseOpen();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void BookResult();

private:
    void Refresh();
};

// The handler of command 32867 "Visa resultat" while a closing is open: focuses the open
// window or opens it over the account pages' dialog parent.
void ShowResultWindow();
// Shows the chart's four totals again in the open window; nothing, and no window, while none
// is open.
void RefreshChartTotalsPane();
