#pragma once

// The view of the "Bokslut" group: its first page, the general action list and the account
// summary, with the button bar whose buttons and account search follow the page shown.

#include "mainwindow/MainPageView.h"

class CKontoSammandlg;

inline constexpr int kClosingViewIndex = 3;
inline constexpr int kClosingStartPageId = 12001;
inline constexpr int kGeneralActionsPageId = 12004;
inline constexpr int kSummaryPageId = 12006;

// Marks the open closing changed.
void MarkClosingModified();
// The number at the start of a search text (0 when it begins with no digit).
int LeadingNumber(const CString& text);

class CArdenoDialogView : public CMainPageView
{
    DECLARE_DYNCREATE(CArdenoDialogView)
public:
    CArdenoDialogView();

    const MainPageDef* GetPageTable() override;
    const ViewButtonDef* GetButtonTable() override;
    void UpdateViewButtons() override;
    void FillSearchList(int id, CPList* list, const char* text, int whole) override;
    CString GetSearchListColumns(int id) override;

    // The page shown when it is the account summary, else null.
    CKontoSammandlg* GetSummary();
    bool IsActionList();

    LRESULT OnSearchDone(WPARAM wParam, LPARAM lParam);
    void OnPageCommand(UINT id);
    void OnUpdateNew(CCmdUI* ui);
    void OnUpdateChange(CCmdUI* ui);
    void OnUpdateDelete(CCmdUI* ui);
    void OnUpdateFirstPrevious(CCmdUI* ui);
    void OnUpdateNextLast(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    // The summary's row count and current row (-1 without one).
    bool SummaryRows(int& count, int& current);
};
