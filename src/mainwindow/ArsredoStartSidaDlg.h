#pragma once

// "Förstasida" of the annual-report group: the headings that lead to the annual report, its
// actions and the two accountancy organisations' pages with the closing-report template.

#include "mainwindow/MainPageView.h"

inline constexpr UINT IDD_ANNUAL_REPORT_START = 705;
inline constexpr int IDC_LINK_ANNUAL_REPORT = 8132;
inline constexpr int IDC_LINK_REPORT_ACTIONS = 8133;
inline constexpr int IDC_LINK_FAR = 8134;
inline constexpr int IDC_LINK_SRF = 8136;

class CArsredoStartSidaDlg : public CMainStartPage
{
public:
    CArsredoStartSidaDlg() : CMainStartPage(IDD_ANNUAL_REPORT_START) {}
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Refresh() { return 0; }
    LRESULT OnLink(int id);
};

// Opens the page of the organisation (13004 FAR, 13005 SRF) with the desktop's browser.
bool OpenOrganisationPage(int pageId);
// "Det finns inget bokslut inläst ..." when no closing is open; true when one is.
bool RequireOpenClosing();
