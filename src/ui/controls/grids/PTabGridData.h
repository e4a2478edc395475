#pragma once

// CPTabGridData: grid data for a table described by a static list of column definitions, with
// its own grid window. The derived class answers the rows (GetRowCount and GetCellText).

#include "ui/controls/grids/PGrid.h"

#include <vector>

class CPDialog2;

// One column: seven ints as a caller's table holds them.
struct CPTabColumn
{
    intptr_t heading;   // the string-table id in a caller's table; the text (const char*) in a stored copy
    int type;
    int width;          // percent; 0: the column that takes the rest
    int readOnly;
    int maxLength;      // 0: the length of the type
    int control;        // 608 to 612 or 634; any other reads as 608
    int headingAlignment;
};

class CPTabGridData : public CPGridData
{
public:
    CPTabGridData();
    ~CPTabGridData() override;

    int GetColCount() override;
    CString& GetColumnHeading(CString& text, int col) override;
    int GetColumnHeaderAlignment(int col) override;
    int GetColumnPercent(int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    int GetMaxTextLength(int row, int col) override;
    int GetCellControl(int row, int col) override;
    int GetStretchColumn() override;
    bool ShowColumnHeaders() override { return true; }
    bool ColumnHeadersWrap() override { return false; }
    bool ShowRowHeaders() override { return false; }
    int GetRowHeaderWidth() override { return 20; }
    CString& GetRowHeading(CString& text, int row) override;
    bool HasVerticalScrollBar() override { return false; }
    bool HasHorizontalScrollBar() override { return false; }
    int GetFitMode() override { return 4; }
    bool IsCellWrapped(int row, int col) override { (void)row, (void)col; return false; }
    int GetRowHeight(int row) override { (void)row; return -1; }
    int GetDefaultRowPercent() override { return m_defaultRowPercent; }
    bool WantsRowChangeMessages() override { return false; }
    bool GetCurrentRowColors(COLORREF& textFocused, COLORREF& backFocusedEditable, COLORREF& backFocusedReadOnly,
                             COLORREF& textUnfocused, COLORREF& backUnfocused) override;
    COLORREF GetHeaderColor() override;
    bool ReadOnlyCellsDisabled() override { return !WantsRowChangeMessages(); }
    bool SkipReadOnlyCells() override { return !WantsRowChangeMessages(); }
    bool MovesOnUpDownKeys(void* control, UINT key, UINT repeat, UINT flags) override;
    int GetDefaultActivationMode() override { return WantsRowChangeMessages() ? 8 : 4; }
    int GetActivationMode(int row, int col) override;
    bool CanMoveCurrentCell(int key, int oldRow, int oldCol, int newRow, int newCol) override;
    bool GetComboValueColumn(int gridId, int row, int col, int& column) override;
    bool OnCellDoubleClick(int row, int col) override;

    virtual void ClearColumnSubset();
    virtual int AddShownColumn(int definition);
    virtual int MapColumn(int shown);
    virtual int ShownPosition(int definition);
    virtual void TabHookA(int value) { (void)value; }
    virtual int TabHookB() { return -1; }
    virtual bool TabHookC(int a, int b, int c, int d, int e, char* text);
    virtual bool TabHookD(int a, int b, int c, int d) { (void)a, (void)b, (void)c, (void)d; return false; }

    int SetColumns(int count, const CPTabColumn* definitions);
    int SetColumnsAndAttach(CWnd* parent, int controlId, int count, const CPTabColumn* definitions,
                            CErrorWarningHandler* owner);
    int SetColumnsFromResources(CWnd* parent, int controlId, int count, const CPTabColumn* table,
                                CErrorWarningHandler* owner);
    const CPTabColumn* GetColumnDefinition(int col);
    int MoveCurrentRow(int row);
    int GetCurrentRow();
    CWnd* GetDlgItemControl(CWnd* dialog, int id);
    CPGrid& Grid() { return m_grid; }

    bool m_bOwnsHeadings = false;
    CPGrid m_grid;
    int m_nColumns = 0;
    const CPTabColumn* m_pColumns = nullptr;
    bool m_bSubsetActive = false;
    std::vector<unsigned> m_subset;
    int m_defaultRowPercent = 100;

private:
    const CPTabColumn* Shown(int col);
    std::vector<CPTabColumn> m_owned;
    std::vector<CString> m_ownedHeadings;
};
