#pragma once

// CPGrid: the grid window the program's dialogs place on a dialog item, bound to one
// CPGridData. Nearly every question of the base's data interface goes to the data object; on
// top it fits the columns in the data's fit mode, moves the current cell so that read-only cells
// are skipped, rows wrap and the grid is left at its ends, sorts on a heading click, shows title
// tips, opens the column search on typing and saves the column widths per dialog and control.

#include "ui/controls/ListSearchBase.h"
#include "ui/controls/PTitleTip.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/controls/grids/PGridData.h"

class CImageList;

class CPGrid : public CPGridBase, public CListSearchBase
{
    DECLARE_DYNAMIC(CPGrid)
public:
    CPGrid();
    ~CPGrid() override;

    // ---- The base's slots ---------------------------------------------------------------------
    bool MovesOnUpDownKeys(void* control, UINT key, UINT repeat, UINT flags) override;
    bool MovesOnLeftRightKeys(void* control, UINT key, UINT repeat, UINT flags) override;
    void FitColumnWidths() override;
    int GetRowCount() override;
    int GetColCount() override;
    CString GetCellText(int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    CString GetColumnHeading(int col) override;
    CString GetRowHeading(int row) override;
    CString GetCornerText() override;
    bool ShowColumnHeaders() override;
    bool ShowRowHeaders() override;
    bool Draw3dHeaders() override;
    void OnColumnHeaderDoubleClick(int col) override;
    bool CenterCheckBoxes(int row, int col) override;
    int GetCellAlignment(int row, int col) override;
    int GetCellVerticalAlignment(int row, int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    bool HeadersBold() override;
    bool CurrentHeaderBold() override;
    bool IsCellItalic(int row, int col) override;
    bool ColumnHeadersWrap() override;
    int GetColumnHeaderAlignment(int col) override;
    int GetRowHeaderAlignment(int row) override;
    int GetCornerAlignment() override;
    int GetCellControl(int row, int col) override;
    int GetHeaderControl(int row, int col) override;
    bool ReadOnlyCellsDisabled() override;
    bool IsReadOnlyCellDisabled(int row, int col) override;
    bool ShowVerticalLines() override;
    bool ShowHorizontalLines() override;
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    COLORREF GetEditableCellColor(int row, int col) override;
    COLORREF GetGridLineColor() override;
    COLORREF GetGridBackgroundColor() override;
    COLORREF GetHeaderColor() override;
    COLORREF GetColumnHeaderColor(int col) override;
    COLORREF GetRowHeaderColor(int row) override;
    COLORREF GetCellTextColor(int row, int col) override;
    COLORREF GetColumnHeaderTextColor(int col) override;
    bool HasVerticalScrollBar() override;
    bool HasHorizontalScrollBar() override;
    bool VerticalScrollBarOff() override;
    bool HorizontalScrollBarOff() override;
    bool GetNoteMark(int row, int col, bool& flag, CString& text) override;
    int GetComboDropWidth(int row, int col) override;
    CString GetChoiceList(int row, int col) override;
    bool AutoFitRowHeights() override;
    int GetAutoFitBlock() override;
    void CompleteCellStyle(CGridCellStyle& style, int row, int col) override;
    int GetDefaultActivationMode() override;
    void AddCellMenuItems(int row, int col) override;
    bool OnCellChar(int windowRow, int windowCol, const CRect& rect, UINT character) override;
    bool OnButtonCell(int row, int col, int character) override;
    int GetAutoFitFirstColumn() override;
    int GetAutoFitLastColumn() override;

    // ---- Operations appended -------------------------------------------------------------------
    virtual int AttachData(CWnd* dialog, int controlId, CPGridData* data, CErrorWarningHandler* owner);
    virtual CImageList* GetCellButtonImages(int windowRow, int windowCol);
    virtual void OnEnterOnReadOnlyCell(int row, int col);
    virtual int GetRowsHeight(int firstRow, int lastRow);
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    virtual bool SkipReadOnlyCells();
    virtual int GetActivationModeOf(int windowRow, int windowCol);
    virtual int GetTotalHeight();
    virtual bool TrackMouseMove(UINT flags, int x, int y);
    virtual bool CanMoveCurrentCell(int key, int row, int col, int newRow, int newCol);
    virtual CString GetTipText(int row, int col, bool& suppress, bool& force);
    virtual CPDateControlData* GetDateCellData(int windowRow, int windowCol);
    virtual void AdjustDropDownRect(int row, int col, CRect& rect);
    virtual void DeleteCurrentRow();
    virtual void InsertRowAtCurrent();
    virtual void InsertRowAfterCurrent();
    virtual void ResetColumnWidths();

    // ---- Kit operations answered from the data ---------------------------------------------------
    BOOL MoveCurrentCell(int direction, UINT count = 1, BOOL process = TRUE) override;
    BOOL GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGridRange& range) override;
    ROWCOL GetFrozenRows() override;
    ROWCOL GetFrozenCols() override;
    int GetRowHeightHint(ROWCOL row) override;
    BOOL CanStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL CanEndEditing(ROWCOL row, ROWCOL col) override;
    void OnModifyCell(ROWCOL row, ROWCOL col) override;
    int CanSelectCurrentCell(BOOL entering, ROWCOL row, ROWCOL col, ROWCOL otherRow, ROWCOL otherCol) override;
    BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point, bool released) override;
    BOOL OnRButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point, bool released) override;
    BOOL OnLButtonDownHit(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCellDblClkHook(ROWCOL row, ROWCOL col) override;
    BOOL OnRButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnTrackColWidth(ROWCOL col) override;
    void OnTrackColWidthEnd(ROWCOL col, int width) override;
    BOOL OnTopRowChange(ROWCOL newTop) override;
    // A step of a bar: a grid without the focus (unless it is setting its current cell) or
    // without a valid current cell first takes the focus and makes the top-left cell current;
    // with frozen columns the whole grid is redrawn after the step.
    void OnBeforeScroll(int bar) override;
    void OnAfterScroll(int bar) override;
    void OnGridActivate(BOOL active) override;
    void OnKitLButtonDown() override;
    void OnKitMouseMove(UINT flags, CPoint point) override;
    // A held button's point stays within the client area less a sizing frame: always
    // vertically, horizontally unless the data allows tracking beyond the window.
    CPoint ClampTrackedPoint(CPoint point) override;
    // The heading row right of the last column: the heading colour, so that the row looks
    // continuous across the whole width (not in fit mode 0 and not while printing).
    void OnDrawHeadingRest(CDC& dc, const CRect& rect) override;

    // ---- CListSearchBase --------------------------------------------------------------------------
    void SaveSearchPosition() override {}
    void RestoreSearchPosition() override {}
    void SearchColumn(int col, const char* text) override;

    // ---- Non-virtual operations -------------------------------------------------------------------
    bool GetCurrentCell(int& row, int& col);
    bool RestoreCurrentCell();
    bool MoveToCell(int row, int col);
    bool MoveToCellQuiet(int row, int col);
    void SetGridData(CPGridData* data);
    void InvalidateRow(int row);
    void InvalidateColumn(int col);
    void InvalidateCell(int row, int col);
    int GetColumnWidthPercent(int col);
    CPGridData* GetGridData() const { return m_pData; }
    // Sorts by a data column as a heading click does.
    void SortByColumn(int col);

    LRESULT OnGridSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnGridMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGridContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnGridGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnPGridSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnGridDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnPGridQueryChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurrentCellMsg(WPARAM wParam, LPARAM lParam);
    // The colours of the cell windows: the dialog's, except for statics.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- Members, in order ----------------------------------------------------------------------------
    CPTitleTip m_titleTip;
    std::unique_ptr<CFont> m_pTipFont;
    CPGridData* m_pData = nullptr;
    int m_nKeyCode = 0;
    struct LastClick
    {
        CPGrid* grid = nullptr;
        int row = -2;
        int col = 2;
        uint32_t tick = static_cast<uint32_t>(-1);
    } m_lastClick;
    bool m_bMoveInProgress = false;
    int m_nMoveDirection = -1;
    void* m_pDialogCombos[3] = {nullptr, nullptr, nullptr};

    DECLARE_MESSAGE_MAP()

private:
    void MakeCellVisibleInDialog(ROWCOL row, ROWCOL col);
    void RowCommand(int command);
    void NotifyOwnerParent(UINT message);
    void LeaveGrid(WPARAM previous);
};
