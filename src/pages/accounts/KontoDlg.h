#pragma once

// The chart of accounts with its balances in a grid: the page "Kontoplan och saldon" of the
// basic-data view (template 133) and the modal new-chart step "Nytt Bokslut - Kontoplan"
// (template 161), where a new chart is typed into the grid's entry row. Around the grid it
// keeps the column sums, checks that account classes 1-2 balance classes 3-8, and takes a copy
// of the whole chart when it is made, so that Cancel can bring the chart back.

#include "app/ArdenoBaseDialog.h"
#include "data/KontoHanterare.h"
#include "pages/accounts/KontoGridData.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PEdit.h"

#include <memory>
#include <vector>

inline constexpr UINT IDD_KONTO_PAGE = 133;
inline constexpr UINT IDD_KONTO_NEW_CHART = 161;
inline constexpr int IDC_KONTO_GRID = 1164;
inline constexpr int IDC_KONTO_SUM_BOOK = 1831;
inline constexpr int IDC_KONTO_SUM_BUDGET = 1303;
inline constexpr int IDC_KONTO_SUM_PREVIOUS = 1776;
inline constexpr int IDC_KONTO_SKIP_NAME = 1951;
inline constexpr int IDC_KONTO_SKIP_BUDGET = 1733;
inline constexpr int IDC_KONTO_SKIP_PREVIOUS = 1741;
inline constexpr int IDC_KONTO_PROPOSE_NAMES = 1756;
inline constexpr int IDC_KONTO_ALL = 2002;
inline constexpr int IDC_KONTO_USED_ONLY = 1689;
inline constexpr int IDC_KONTO_DIFF_LABEL = 2051;
inline constexpr int IDC_KONTO_NEW = 1618;
inline constexpr int IDC_KONTO_CHANGE_BUTTON = 1666;
inline constexpr int IDC_KONTO_DELETE_BUTTON = 1667;
inline constexpr int IDC_KONTO_NEXT = 1000;
inline constexpr int IDC_KONTO_MAPPING_LINK = 8038;
inline constexpr int IDC_KONTO_UPDATE_LINK = 8039;
inline constexpr UINT ID_KONTO_CREATE = 40800;
inline constexpr UINT ID_KONTO_DELETE = 40803;
inline constexpr UINT ID_KONTO_MAPPING_TABLE = 2738;
inline constexpr UINT ID_MAIN_MAPPING_TABLE = 32853;
inline constexpr UINT ID_MAIN_UPDATE_FROM_PROGRAM = 33039;
inline constexpr UINT ID_MAIN_UPDATE_FROM_SIE = 33040;
inline constexpr UINT WM_DATA_CHANGED = 2376;
inline constexpr UINT WM_COLUMN_WIDTHS_CHANGED = 2327;
inline constexpr UINT IDS_DELETE_ACCOUNT = 59421;
inline constexpr UINT IDS_SAVE_CHANGES = 59422;
inline constexpr UINT IDS_DELETE_CURRENT_ROW = 59424;

// The book-balance sums of classes 1-2 and 3-8 (by base account) and whether they balance.
struct CKontoClassSums
{
    CNum2 s12;
    CNum2 s38;
    bool Balanced() const;
};
CKontoClassSums ComputeClassSums();

// One candidate line "%d\t%s" per account of the chart for the search box of the pages; with
// usedOnly an account whose amounts are all zero is left out (isUsed says which are used).
std::vector<CString> BuildAccountSearchList(const CString& typed, bool listEverything, bool usedOnly,
                                            bool (*isUsed)(const CKonto&));

class CKontoDlg : public CArdenoBaseDialog, public CKontoGridOwner
{
public:
    CKontoDlg(UINT templateId, CWnd* parent, bool newChart);
    ~CKontoDlg() override;

    CPEdit m_sumBook;
    CPEdit m_sumBudget;
    CPEdit m_sumPrevious;
    CPCheckButton m_skipName;
    CPCheckButton m_skipBudget;
    CPCheckButton m_skipPrevious;
    CPCheckButton m_proposeNames;
    CKontoGridData m_data;
    CPGrid m_grid;
    CKontoArray m_snapshot;
    UINT m_nTemplate;
    bool m_bNewChart;
    // Set by the start guide: the new-chart step starts with "&Endast använda".
    bool m_bUsedOnlyStart = false;

    bool ShowAll();
    void SetShowAll(bool all);
    void SumColumn();
    void Refresh(int id);
    void Create();
    void Change();
    void Delete();
    // The page's changes are taken over.
    void Apply();
    void OnOK() override;
    void OnCancel() override;
    void SearchList(std::vector<CString>& candidates, const CString& typed, bool listEverything);
    void GoToAccount(int number);
    // Whether an edit of the control (the grid's column when it is the grid) may begin.
    bool MayStartChange(int controlId, int gridColumn);
    void PlaceSumFields();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CKontoGridOwner
    bool ProposeAccountNames() override;
    bool SkipNameColumn() override;
    bool SkipBudgetColumn() override;
    bool SkipPrevYearColumn() override;
    void ChangeAccount() override { Change(); }
    void NotifyAllViews() override;
    void RedrawScheduleTree() override;
    int AskLeave() override;

private:
    bool IsChartPage() const { return !m_bNewChart; }
    void MoveToRow(int row, int col);
    bool m_bInSum = false;
};
