#pragma once

// Dialog 64 ("Resultaträkningsmall"): the income statement by function in a grid, in which the
// user distributes personnel costs and depreciation (base accounts 7000-7899) over the functions
// as adjustments per row and year and renames the rows; above the grid the totals to distribute
// and what remains of them, below it the Swedish and the English preview. What is typed is in
// the closing at once; Cancel does not undo it.

#include "app/ArdenoBaseDialog.h"
#include "statements/RRFunk.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridData.h"
#include "ui/dialogs/PEdit.h"
#include "values/Num.h"

inline constexpr UINT IDD_RRFUNK = 64;
// The page of the templates view that shows the dialog when the income statement is by function.
inline constexpr int kFunctionStatementPageId = 11007;

enum : int {
    IDC_RRFUNK_GRID = 1164,
    IDC_RRFUNK_TOTAL = 2052,
    IDC_RRFUNK_TOTAL_PREVIOUS = 1301,
    IDC_RRFUNK_REMAINDER = 1266,
    IDC_RRFUNK_REMAINDER_PREVIOUS = 1767,
    IDC_RRFUNK_PREVIEW = 8110,
    IDC_RRFUNK_PREVIEW_ENGLISH = 8111,
    // Translate the current row's name.
    ID_RRFUNK_TRANSLATE = 45023,
};

class CRRFunkDlg;

// The statement as the grid shows it: name, balance and adjustment of each year, in Swedish.
class CRRFunkGridData : public CPGridData
{
public:
    explicit CRRFunkGridData(CRRFunkDlg* owner);

    int GetRowCount() override;
    int GetColCount() override { return 5; }
    CString& GetCellText(CString& text, int row, int col) override;
    // The row's answer; an accepted text recomputes the statement through the owner.
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    // Every cell while the closing is write-protected or locked, else the cells the row does not
    // take.
    bool IsReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override;
    bool HorizontalScrollBarOff() override { return true; }
    COLORREF GetEditableCellColor(int row, int col) override;
    // The grid stands on the dialog's own background.
    COLORREF GetGridBackgroundColor() override { return GetOwnerDialogBackground(); }
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    bool ReadOnlyCellsDisabled() override { return true; }

    CRRFunkData& Statement() { return m_statement; }

private:
    CRRFunkData m_statement;
    CRRFunkDlg* m_owner;
};

class CRRFunkDlg : public CArdenoBaseDialog
{
public:
    explicit CRRFunkDlg(CWnd* parent = nullptr);
    // The closing is marked modified when the grid changed.
    ~CRRFunkDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // After the grid stored a text: the statement recomputed, the remainders and the grid anew.
    void OnCellStored();
    // The preview of the plain printout in Swedish or English, income positive meanwhile.
    void Preview(bool english);
    // The current row's name through the translation dialog, while the closing is writable and
    // unlocked and its annual report is translated into English.
    void TranslateCurrentRow();

    CRRFunkGridData& GridData() { return m_gridData; }
    CPGrid& Grid() { return m_grid; }
    bool GridChanged() const { return m_gridChanged; }

    CPEdit m_totalEdit;
    CPEdit m_totalPreviousEdit;
    CPEdit m_remainderEdit;
    CPEdit m_remainderPreviousEdit;

private:
    void UpdateRemainders();

    CRRFunkGridData m_gridData;
    CPGrid m_grid;
    CNum2 m_total;
    CNum2 m_totalPrevious;
    bool m_gridChanged = false;
};

// Runs the dialog inside the modal container, which takes its caption from the dialog's title,
// while a closing is open; the sign of the results stays as the ledger has it meanwhile. OK
// marks the closing modified. The container's result (IDCANCEL without an open closing).
int RunFunctionStatementDialog(CWnd* parent = nullptr);
// The dialog as the function statement's page of the templates view.
void RegisterFunctionStatementPage();
