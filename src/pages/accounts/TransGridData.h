#pragma once

// The rows of a closing transaction in the edit dialog's grid: one grid row per transaction row
// and an entry row after them, which offers the amount that balances the transaction. The
// columns for result units, projects, employees and sub-accounts are there only when the
// closing uses them. A typed account that the chart lacks is taken only through the
// create-account dialog.

#include "ui/controls/grids/PGridData.h"

#include <cstdint>
#include <functional>
#include <vector>

class CTrans;

inline constexpr UINT ID_TRANS_DELETE_ROW = 33097;

// The logical columns of the row grid.
enum ETransColumn : int {
    TRANSCOL_ACCOUNT = 0,
    TRANSCOL_NAME,
    TRANSCOL_RESULT_UNIT,
    TRANSCOL_PROJECT,
    TRANSCOL_EMPLOYEE,
    TRANSCOL_SUB_ACCOUNT,
    TRANSCOL_BALANCE_BEFORE,
    TRANSCOL_DEBIT,
    TRANSCOL_CREDIT,
    TRANSCOL_BALANCE,
    TRANSCOL_ROW_TEXT,
    TRANSCOL_COUNT
};

// A typed or chosen account's drop-down: the lines "%d\t%s" and the line to select (-1 none).
struct CAccountDropDown
{
    std::vector<CString> lines;
    std::vector<int> numbers;
    int selected = -1;
};

class CTransGridData : public CPGridData
{
public:
    CTransGridData();

    CTrans* m_pTrans = nullptr;  // the edit dialog's copy; not owned
    // The moment the user declined to create a typed account (tick count), and the cell.
    bool m_bDeclined = false;
    uint32_t m_declinedTick = 0;
    int m_declinedRow = -1;
    int m_declinedCol = -1;
    // After every change of the rows (the edit dialog marks itself changed and sums again).
    std::function<void()> onRowsChanged;

    // The visible columns from the closing's features.
    void SetupColumns();
    int LogicalColumn(int col) const;
    int VisibleColumn(int logical) const;
    int EntryRow() const;

    void AccountDropDown(const CString& typed, CAccountDropDown& out);
    // The cell text of a chosen drop-down line.
    static CString ChosenAccountText(int number);
    // "Ska raden tas bort?"; on "&Ja" the current row goes.
    void DeleteCurrentRow();

    int GetRowCount() override;
    int GetColCount() override { return static_cast<int>(m_columns.size()); }
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    int GetMaxTextLength(int row, int col) override;
    bool GetCellAlignment(int row, int col, int& alignment) override;
    int GetColumnPercent(int col) override;
    // A dimension column keeps room for its whole heading, however little its share leaves.
    int GetMinColumnWidth(int col) override;
    int GetStretchColumn() override { return VisibleColumn(TRANSCOL_NAME); }
    bool IsUnfitted() override { return false; }
    bool SortOnHeaderClick() override { return false; }
    void AddCellMenuItems(int row, int col) override;
    void RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol) override;

private:
    void Changed();
    std::vector<int> m_columns;
};
