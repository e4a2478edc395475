#pragma once

// CArGrid: the small self-contained grid of the annual-report editor's dialogs. It takes the
// place of a dialog control and asks every count, value and style of its own overridable
// queries, so a subclass only says what its rows hold. Storing a cell tells the owner first
// (CPM_EDITDONE), moving the current cell tells it after (CPM_CHANGED); the cells are read-only
// while the closing cannot be written or the annual report is locked.
//
// Coordinates of the queries are data rows and columns from 0; the grid window's own heading
// row and column come before them.

#include "ui/controls/grids/BaseGrid.h"

class CPArGridGXEditControl;

// The id of the grid's cell edit (string "ArGridEdit").
inline constexpr int kArGridEditId = 64160;
inline constexpr int kArGridHeaderId = 730;

class CArGrid : public CBaseGrid
{
public:
    explicit CArGrid(CWnd* owner = nullptr);
    ~CArGrid() override;

    // Takes the place of the parent's control, makes its edit the default control and lays
    // itself out; false when the control is missing.
    virtual BOOL Initialise(CWnd* parent, UINT controlId = 1164);

    // ---- The queries, in their order --------------------------------------------------------
    // Column widths; the default gives the first column what the others leave of the client
    // width, never narrower than it is.
    virtual void LayoutGrid();
    virtual int GetRowCount() = 0;
    virtual int GetColCount() = 0;
    virtual CString GetCellValue(int row, int col) = 0;
    virtual void SetCellValue(int row, int col, const CString& text) = 0;
    virtual CString GetColumnHeading(int col) { (void)col; return CString(); }
    virtual bool ShowsColumnHeaderRow() { return false; }
    virtual bool ShowsRowHeaderCol() { return false; }
    // 0 left, 1 centre, 2 right.
    virtual int GetAlignment(int row, int col) { (void)row, (void)col; return 0; }
    virtual bool IsCellReadOnly(int row, int col) { (void)row, (void)col; return false; }
    virtual bool IsCellBold(int row, int col) { (void)row, (void)col; return false; }
    // One empty row after the last, for a new entry.
    virtual bool HasExtraEmptyRow() { return true; }
    virtual int GetCellControlId(int row, int col) { (void)row, (void)col; return kArGridEditId; }
    // Read-only cells are also disabled (cannot be entered).
    virtual bool DisablesReadOnlyCells() { return false; }
    virtual COLORREF GetReadOnlyBackground() { return RGB(192, 192, 192); }
    // The current cell's highlight while the focus is in the grid, else the window colour.
    virtual COLORREF GetCellBackground(int row, int col);
    virtual COLORREF GetFrameColor() { return RGB(192, 192, 192); }
    // Whether the user may drag the column borders.
    virtual int GetKitLayoutFlag() { return 1; }
    // Corner marks of a cell with formatting of its own; none here.
    virtual bool GetFormatMarks(int row, int col, bool& cellMark, bool& rowMark);
    virtual bool IsEditControlId(int id) { return id == kArGridEditId; }
    // The window's counts taken anew from the queries.
    virtual void RefreshRowCount();

    // ---- The kit's pull model ----------------------------------------------------------------
    ROWCOL GetGridRowCount() override;
    ROWCOL GetGridColCount() override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int valueType) override;
    BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGridCellStyle* style, int mode, int valueType) override;
    void OnCurrentCellChanged(ROWCOL oldRow, ROWCOL oldCol, ROWCOL row, ROWCOL col) override;
    BOOL OnRButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point, bool released) override;
    bool CanEditCell(ROWCOL row, ROWCOL col) override;

    // Every cell read-only: the closing cannot be written or the annual report is locked.
    bool IsLockedForEditing();
    // The current cell as data row and column; false without one.
    bool GetCurrentDataCell(int& row, int& col);
    CPArGridGXEditControl* GetEdit() const { return m_pEdit; }
    CWnd* GetOwnerWnd() const { return m_pOwner; }

    LRESULT OnSizeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefusedMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    // Tells the owner a grid notice with the grid's id and window.
    void NotifyOwner(UINT message);

    CPArGridGXEditControl* m_pEdit = nullptr;  // owned by the kit's registry
    bool m_storing = false;
    ROWCOL m_shownRows = -1;  // the row count the window was last given
};
