#pragma once

// The view of the "Start" group's first four pages: its start page, the closing's and the
// annual report's basic data and the chart of accounts with balances, whose buttons and
// account search show only while the chart is on screen.

#include "mainwindow/MainPageView.h"

class CKontoDlg;

inline constexpr int kBasicViewIndex = 2;

class CGrundDialogView : public CMainPageView
{
    DECLARE_DYNCREATE(CGrundDialogView)
public:
    CGrundDialogView();

    const MainPageDef* GetPageTable() override;
    const ViewButtonDef* GetButtonTable() override;
    void UpdateViewButtons() override;
    void FillSearchList(int id, CPList* list, const char* text, int whole) override;
    CString GetSearchListColumns(int id) override;

    // The page shown when it is the chart of accounts, else null.
    CKontoDlg* GetChart();

    LRESULT OnSearchDone(WPARAM wParam, LPARAM lParam);
    void OnPageCommand(UINT id);
    void OnUpdateChartCommand(CCmdUI* ui);
    void OnUpdateFirstPrevious(CCmdUI* ui);
    void OnUpdateNextLast(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    bool ChartRows(int& count, int& current);
    bool m_bSearching = false;
};
