#pragma once

// "Förstasida" of the "Färdigställ" group: how many errors and warnings the closing control
// finds, and the links to the closing control and to locking and exporting.

#include "mainwindow/MainPageView.h"

inline constexpr UINT IDD_FINISH_START_PAGE = 706;
inline constexpr int IDC_FINISH_CHECK_LINK = 1842;
inline constexpr int IDC_FINISH_CHECK_PICTURE = 2740;
inline constexpr int IDC_FINISH_CHECK_STATUS = 1139;
inline constexpr int IDC_FINISH_LOCK_LINK = 8096;

class CAvslutaStartSidaDlg : public CMainStartPage
{
public:
    CAvslutaStartSidaDlg();

    void Refresh();

    BOOL OnInitDialog() override;
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnClosingChanged(WPARAM wParam, LPARAM lParam);
    void OnRefreshCommand() { Refresh(); }
    void OnCheckPicture();

    DECLARE_MESSAGE_MAP()
};
