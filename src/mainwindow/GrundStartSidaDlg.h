#pragma once

// "Förstasida" of the "Start" group: the links to the closing's basic data, the annual
// report's basic data, the chart of accounts and the statement templates, and a summary of what
// the closing control's checks on the chart and on the templates find.

#include "mainwindow/MainPageView.h"

inline constexpr UINT IDD_BASIC_START_PAGE = 280;
inline constexpr int IDC_BASIC_DATA_LINK = 8023;
inline constexpr int IDC_BASIC_REPORT_LINK = 1008;
inline constexpr int IDC_BASIC_CHART_LINK = 1691;
inline constexpr int IDC_BASIC_TEMPLATE_LINK = 2847;
inline constexpr int IDC_BASIC_CHART_CHECK = 2740;
inline constexpr int IDC_BASIC_TEMPLATE_CHECK = 2741;
inline constexpr int IDC_BASIC_CHART_FIRST = 8082;
inline constexpr int IDC_BASIC_CHART_SECOND = 8083;
inline constexpr int IDC_BASIC_CHART_MORE = 8084;
inline constexpr int IDC_BASIC_TEMPLATE_FIRST = 8085;
inline constexpr int IDC_BASIC_TEMPLATE_SECOND = 8086;
inline constexpr int IDC_BASIC_TEMPLATE_MORE = 8087;

class CGrundStartSidaDlg : public CMainStartPage
{
public:
    CGrundStartSidaDlg();

    void Refresh();

    BOOL OnInitDialog() override;
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    void OnRefreshCommand() { Refresh(); }
    void OnCheckPicture();

    DECLARE_MESSAGE_MAP()

private:
    // The summary of one list of findings in its three statics; all empty when the checks
    // could not run.
    void ShowSummary(bool ran, const std::vector<struct CClosingFinding>& findings, int first, int second, int more,
                     int picture);
};
