#pragma once

// "Förstasida" of the "Bokslut" group: the links to the schedules, the general actions, the
// closing transactions and the account summary, and whether the closing transactions were
// exported (when, by whom and where to).

#include "mainwindow/MainPageView.h"

inline constexpr UINT IDD_CLOSING_START_PAGE = 704;
inline constexpr int IDC_CLOSING_EXPORT_STATUS = 1138;
inline constexpr int IDC_CLOSING_SCHEDULES_LINK = 1764;
inline constexpr int IDC_CLOSING_ACTIONS_LINK = 8073;
inline constexpr int IDC_CLOSING_TRANSACTIONS_LINK = 8095;
inline constexpr int IDC_CLOSING_SUMMARY_LINK = 1691;

// The export status of the open closing's closing transactions: the direct export to the
// accounting program before the export to an SIE file, each only when it names its user.
CString ClosingExportStatusText();

class CArdenoStartSidaDlg : public CMainStartPage
{
public:
    CArdenoStartSidaDlg();

    void Refresh();

    BOOL OnInitDialog() override;
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnClosingChanged(WPARAM wParam, LPARAM lParam);
    void OnRefreshCommand() { Refresh(); }

    DECLARE_MESSAGE_MAP()
};
