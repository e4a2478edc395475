#pragma once

// CPGridBase: the in-house grid window. It stores no cell contents: the kit asks its virtual
// data interface (data coordinates, 0-based, -1 for a heading) for every cell's look and value,
// and every committed value goes back through the same interface. It adds the grid-wide look,
// the program's cell controls by id, the key rules, the notifications to the owner and the
// right-button menu. CPGrid binds the interface to a CPGridData.

#include "platform/gui/GridKit.h"
#include "ui/dialogs/PDialog.h"

class CPGridEdit;
class CPGridCombo;
class CPGridCheckButton;
class CPGridHeader;
class CPGridBtnStatic;

// Cell control ids.
inline constexpr int kGridEditId = 608;
inline constexpr int kGridComboId = 609;
inline constexpr int kGridComboListId = 610;
inline constexpr int kGridCheckId = 611;
inline constexpr int kGridDialogComboId = 612;
inline constexpr int kGridDateComboId = 634;
inline constexpr int kGridHeaderId = 730;
inline constexpr int kGridButtonStaticId = 745;
inline constexpr int kGridPlainStaticId = 749;
inline constexpr int kGridListComboId = 877;
inline constexpr int kGridArrowStaticId = 878;
inline constexpr int kGridHiddenArrowStaticId = 879;

// The high word of the grid's change notifications.
inline constexpr UINT kGridChangeCode = 0x300;

class CPGridBase : public CGridKitWnd, public CPGridCellStore
{
    DECLARE_DYNAMIC(CPGridBase)
public:
    CPGridBase();
    ~CPGridBase() override;

    // ---- Virtual operations, in slot order --------------------------------------------------
    virtual bool IsFocusInGrid();
    virtual bool MovesOnUpDownKeys(void* control, UINT key, UINT repeat, UINT flags);
    virtual bool MovesOnLeftRightKeys(void* control, UINT key, UINT repeat, UINT flags);
    virtual void SetupFonts();
    virtual int GridOption(int a, int b) { (void)a, (void)b; return 0; }
    virtual void AdjustDefaultFont(LOGFONT& font) { (void)font; }
    virtual void FitColumnWidths();
    virtual int AddMenuItemsForCurrentCell(int row, int col);
    virtual int GetRowCount() = 0;
    virtual int GetColCount() = 0;
    virtual CString GetCellText(int row, int col) = 0;
    virtual bool StoreCellText(int row, int col, const CString& text) = 0;
    virtual CString GetColumnHeading(int col) { (void)col; return CString(); }
    virtual CString GetRowHeading(int row) { (void)row; return CString(); }
    virtual CString GetCornerText() { return CString(); }
    virtual bool ShowColumnHeaders() { return false; }
    virtual bool ShowRowHeaders() { return false; }
    virtual bool Draw3dHeaders() { return true; }
    virtual void OnColumnHeaderDoubleClick(int col) { (void)col; }
    virtual bool CenterCheckBoxes(int row, int col) { (void)row, (void)col; return false; }
    virtual int GetCellAlignment(int row, int col);
    virtual int GetCellVerticalAlignment(int row, int col) { (void)row, (void)col; return 0; }
    virtual bool DisableFirstTwoRows() { return false; }
    virtual bool IsReadOnly(int row, int col) { (void)row, (void)col; return false; }
    virtual int GetCellType(int row, int col) { (void)row, (void)col; return 1; }
    virtual bool IsCellBold(int row, int col) { (void)row, (void)col; return false; }
    virtual bool HeadersBold() { return false; }
    virtual bool CurrentHeaderBold() { return false; }
    virtual bool IsCellItalic(int row, int col) { (void)row, (void)col; return false; }
    virtual bool ColumnHeadersWrap() { return true; }
    virtual int GetColumnHeaderAlignment(int col) { (void)col; return 0; }
    virtual int GetRowHeaderAlignment(int row) { (void)row; return 0; }
    virtual int GetCornerAlignment() { return 0; }
    virtual bool HasExtraRow() { return false; }
    virtual int GetCellControl(int row, int col) { (void)row, (void)col; return kGridEditId; }
    virtual int GetHeaderControl(int row, int col) { (void)row, (void)col; return kGridHeaderId; }
    virtual bool ReadOnlyCellsDisabled() { return false; }
    virtual bool IsReadOnlyCellDisabled(int row, int col) { (void)row, (void)col; return ReadOnlyCellsDisabled(); }
    virtual bool ShowVerticalLines() { return true; }
    virtual bool ShowHorizontalLines() { return true; }
    virtual COLORREF GetReadOnlyCellColor(int row, int col) { (void)row, (void)col; return 0xC0C0C0; }
    virtual COLORREF GetEditableCellColor(int row, int col) { (void)row, (void)col; return 0xFFFFFF; }
    virtual COLORREF GetGridLineColor() { return 0xC0C0C0; }
    // The colour beside and below the cells; kGridColorUnset keeps the toolkit's.
    virtual COLORREF GetGridBackgroundColor() { return kGridColorUnset; }
    virtual COLORREF GetHeaderColor() { return 0xC0C0C0; }
    virtual COLORREF GetColumnHeaderColor(int col) { (void)col; return GetHeaderColor(); }
    virtual COLORREF GetRowHeaderColor(int row) { (void)row; return GetHeaderColor(); }
    virtual COLORREF GetCellTextColor(int row, int col) { (void)row, (void)col; return 0; }
    virtual COLORREF GetColumnHeaderTextColor(int col) { (void)col; return 0; }
    virtual bool HasVerticalScrollBar() { return true; }
    virtual bool HasHorizontalScrollBar() { return true; }
    virtual bool VerticalScrollBarOff() { return false; }
    virtual bool HorizontalScrollBarOff() { return false; }
    virtual bool GetCellCornerMarks(int row, int col, int& first, int& second)
    {
        (void)row, (void)col, (void)first, (void)second;
        return false;
    }
    virtual bool GetNoteMark(int row, int col, bool& flag, CString& text)
    {
        (void)row, (void)col, (void)flag, (void)text;
        return false;
    }
    virtual bool IsOwnEditControlId(int id);
    virtual void ApplySettings();
    virtual int GetCellInputFlags(int row, int col);
    virtual int GetComboDropWidth(int row, int col) { (void)row, (void)col; return -1; }
    virtual CString GetChoiceList(int row, int col) { (void)row, (void)col; return CString(); }
    virtual bool AutoFitRowHeights() { return false; }
    virtual int GetAutoFitBlock() { return 0; }
    virtual void CompleteCellStyle(CGridCellStyle& style, int row, int col) { (void)style, (void)row, (void)col; }
    virtual int GetDefaultActivationMode() { return 4; }
    virtual void AddCellMenuItems(int row, int col) { (void)row, (void)col; }
    virtual int ShowContextMenu(int row, int col, int x, int y);
    virtual bool OnCellChar(int windowRow, int windowCol, const CRect& rect, UINT character)
    {
        (void)windowRow, (void)windowCol, (void)rect, (void)character;
        return false;
    }
    virtual bool OnButtonCell(int row, int col, int character) { (void)row, (void)col, (void)character; return false; }
    virtual void OnCellStored(int windowRow, int windowCol);
    virtual int FitRowHeights();
    virtual int GetAutoFitFirstColumn() { return 0; }
    virtual int GetAutoFitLastColumn() { return GetColCount(); }

    // ---- Kit operations -----------------------------------------------------------------------
    ROWCOL GetGridRowCount() override;
    ROWCOL GetGridColCount() override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int valueType) override;
    BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGridCellStyle* style, int mode, int valueType) override;
    BOOL IsGridReadOnly() override { return FALSE; }
    BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;
    BOOL OnRButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point, bool released) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCellDblClkHook(ROWCOL row, ROWCOL col) override;

    // The dialog stores the current cell before it reads its values.
    void StoreCurrentCell() override { TransferCurrentCell(TRUE); }

    // Attaches the cell controls (after the owner and the id are set).
    void AttachControls();
    // Undo: the open cell reloads its stored value.
    bool Undo();
    // Paste goes only into the current cell's open control.
    bool PasteText(const CString& text);
    // A valid current cell (within the counts); an invalid one is marked unset.
    bool HasValidCurrentCell();
    // Sends a notification to the owner: (code << 16) | id, the grid's handle.
    void NotifyOwner(UINT message, UINT code);

    LRESULT OnGridSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryChangeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefusedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsLockedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnBuildMenuMsg(WPARAM wParam, LPARAM lParam);

    // ---- Members, in order ------------------------------------------------------------------------
    CWnd* m_pOwner = nullptr;
    int m_nControlId = -1;
    bool m_bFitAllowed = true;
    bool m_bAttached = false;
    bool m_bUpdatingCurrentCell = false;
    CPGridEdit* m_pEdit = nullptr;
    CPGridCombo* m_pCombo = nullptr;
    CPGridCombo* m_pComboList = nullptr;
    CPGridCheckButton* m_pCheck = nullptr;
    CPGridHeader* m_pHeader = nullptr;
    CPGridBtnStatic* m_pButtonStatics[4] = {nullptr, nullptr, nullptr, nullptr};
    LOGPEN m_gridLinePen{PS_SOLID, {0, 0}, 0xB8B8B8};

    DECLARE_MESSAGE_MAP()
};
