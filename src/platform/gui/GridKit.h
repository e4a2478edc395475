#pragma once

// The grid kit: a grid window with its engine over wxGrid, and the cell controls that draw and
// edit its cells. Nothing above this layer sees wxGrid.
//
// Coordinates are the kit's: window row 0 is the heading row and column 0 the heading column,
// body cells count from 1. The window owns no cell contents (unless switched to stored values):
// the counts and every cell's style are asked of the overridable operations whenever they are
// needed, on every paint, and every committed value is handed to the store request.
//
// A dialog item of the class "GXWND" becomes a grid window of the kit (RegisterGridKitClass).

#include "platform/gui/Controls.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDC;
class CGridKitWnd;
struct GridKitImpl;

using ROWCOL = int;

// Unset colour of a style.
inline constexpr COLORREF kGridColorUnset = 0x01000000;
// User attributes of a check-box cell: its checked and unchecked texts.
inline constexpr int kGridUserAttrChecked = 51019;
inline constexpr int kGridUserAttrUnchecked = 51020;

// Pen styles of printed borders: 0 solid, 5 none.
inline constexpr int kGridBorderNone = 5;

class CGridCellStyle
{
public:
    void Clear() { *this = CGridCellStyle(); }

    CGridCellStyle& SetValue(const CString& v) { value = v; hasValue = true; return *this; }
    CGridCellStyle& SetHorizontalAlignment(int a) { hAlign = a; return *this; }
    CGridCellStyle& SetVerticalAlignment(int a) { vAlign = a; return *this; }
    CGridCellStyle& SetBold(bool on) { weight = on ? 700 : 400; return *this; }
    CGridCellStyle& SetItalic(bool on) { italic = on ? 1 : 0; return *this; }
    CGridCellStyle& SetUnderline(bool on) { underline = on ? 1 : 0; return *this; }
    // The font's face and size in points; empty and 0 leave the grid's own.
    CGridCellStyle& SetFaceName(const CString& face) { faceName = face; return *this; }
    CGridCellStyle& SetPointSize(int points) { pointSize = points; return *this; }
    CGridCellStyle& SetControl(int id) { controlId = id; return *this; }
    CGridCellStyle& SetChoiceList(const CString& c) { choices = c; hasChoices = true; return *this; }
    CGridCellStyle& SetReadOnly(bool on) { readOnly = on ? 1 : 0; return *this; }
    CGridCellStyle& SetEnabled(bool on) { enabled = on ? 1 : 0; return *this; }
    CGridCellStyle& SetInterior(COLORREF c) { interior = c; return *this; }
    CGridCellStyle& SetTextColor(COLORREF c) { textColor = c; return *this; }
    CGridCellStyle& SetWrapText(bool on) { wrap = on ? 1 : 0; return *this; }
    CGridCellStyle& SetMaxLength(int n) { maxLength = n; return *this; }
    CGridCellStyle& SetUserAttribute(int id, const CString& v) { user[id] = v; return *this; }
    CGridCellStyle& SetBorders(int left, int right, int top, int bottom)
    {
        borders[0] = left, borders[1] = right, borders[2] = top, borders[3] = bottom;
        return *this;
    }
    bool GetUserAttribute(int id, CString& v) const
    {
        auto it = user.find(id);
        if (it == user.end())
            return false;
        v = it->second;
        return true;
    }
    bool HasBorders() const { return borders[0] >= 0 || borders[1] >= 0 || borders[2] >= 0 || borders[3] >= 0; }
    bool IsReadOnly() const { return readOnly == 1; }
    bool IsEnabled() const { return enabled != 0; }
    bool IsBold() const { return weight >= 700; }
    // The attributes the other style sets replace this one's.
    void ChangeStyle(const CGridCellStyle& other);

    CString value;
    bool hasValue = false;
    int hAlign = -1;      // 0 left, 1 centre, 2 right; -1 unset
    int vAlign = -1;      // 0 top, 1 middle, 2 bottom; -1 unset
    int weight = 0;       // 0 unset, 400, 700
    int italic = -1;
    int underline = -1;
    CString faceName;     // empty: the grid's font
    int pointSize = 0;    // 0: the grid's size
    int controlId = 0;    // 0: the default control
    CString choices;
    bool hasChoices = false;
    int readOnly = -1;
    int enabled = -1;
    COLORREF interior = kGridColorUnset;
    COLORREF textColor = kGridColorUnset;
    int wrap = -1;
    int maxLength = -1;   // -1: no limit
    int threeState = 0;   // a check box with the undetermined state
    std::map<int, CString> user;
    int borders[4] = {-1, -1, -1, -1};  // left, right, top, bottom pen styles; -1 unset
};

struct CGridRange
{
    ROWCOL top = 0, left = 0, bottom = 0, right = 0;
    bool IsCellInRange(ROWCOL r, ROWCOL c) const { return r >= top && r <= bottom && c >= left && c <= right; }
};

// Where the kit draws one cell.
struct CGridDrawContext
{
    CGridKitWnd* grid = nullptr;
    ROWCOL row = 0, col = 0;
    CRect rect;
    const CGridCellStyle* style = nullptr;
    bool current = false;
    // The drawing layer's device on the cell's surface (made on first use).
    CDC* DC();
    // Draws a picture resource with magenta transparent; false when there is none.
    bool DrawPicture(const char* nameOrId, int x, int y);
    void* wxdc = nullptr;  // the kit's own device
    std::unique_ptr<CDC> dc;
    ~CGridDrawContext();
};

// A cell control: draws the cells whose style names its id, and edits the current one when it
// has an editing window. One instance per id moves from cell to cell.
class CGridCellControl
{
public:
    explicit CGridCellControl(CGridKitWnd* grid) : m_grid(grid) {}
    virtual ~CGridCellControl();
    CGridCellControl(const CGridCellControl&) = delete;
    CGridCellControl& operator=(const CGridCellControl&) = delete;

    CGridKitWnd* Grid() const { return m_grid; }
    int GetControlId() const { return m_id; }

    // Drawing: the default draws the background and the value as the style says.
    virtual void Draw(CGridDrawContext& ctx);
    // The size the cell's contents need.
    virtual CSize CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style);
    // The editing window (null: a cell that is never edited in place).
    virtual CWnd* GetEditWindow() { return nullptr; }
    virtual bool CreateEditWindow(CWnd* parent) { (void)parent; return false; }
    // Per-cell initialisation: the control takes the cell's value.
    virtual void Init(ROWCOL row, ROWCOL col);
    // The editing window's text and its changed state.
    virtual CString GetEditText() const { return CString(); }
    virtual void SetEditText(const CString& text) { (void)text; }
    virtual bool GetModify() const { return m_modified; }
    virtual void SetModify(bool on) { m_modified = on; }
    virtual bool IsActive() const { return m_active; }
    virtual void SetActive(bool on) { m_active = on; }
    // Mouse on a cell of this control (window coordinates); true: handled.
    virtual bool LButtonDown(ROWCOL row, ROWCOL col, CPoint point) { (void)row, (void)col, (void)point; return false; }
    virtual bool LButtonUp(ROWCOL row, ROWCOL col, CPoint point) { (void)row, (void)col, (void)point; return false; }
    virtual bool LButtonDblClk(ROWCOL row, ROWCOL col, CPoint point) { (void)row, (void)col, (void)point; return false; }
    // A control that follows a press until the button is released: the pointer's moves while
    // the button is held and the release come to it for the cell of the press.
    virtual bool TracksPress() const { return false; }
    virtual void MouseMove(ROWCOL row, ROWCOL col, CPoint point) { (void)row, (void)col, (void)point; }
    // A key or character on the grid while this control is the current cell's and not open.
    virtual bool KeyPressed(UINT message, UINT key) { (void)message, (void)key; return false; }
    // Makes the control reload the stored value of its cell.
    virtual void Refresh();
    // Stores the edited value through the grid's store request; false when refused.
    virtual bool Store();
    // The draw default over a part of the cell.
    void DrawStatic(CGridDrawContext& ctx, const CRect& rect);
    ROWCOL Row() const { return m_row; }
    ROWCOL Col() const { return m_col; }

protected:
    friend class CGridKitWnd;
    CGridKitWnd* m_grid;
    int m_id = -1;
    bool m_modified = false;
    bool m_active = false;
    ROWCOL m_row = 0, m_col = 0;
};

// A static cell: drawn, never edited.
class CGridStaticControl : public CGridCellControl
{
public:
    using CGridCellControl::CGridCellControl;
};

// A heading cell, raised or flat.
class CGridHeaderControl : public CGridCellControl
{
public:
    using CGridCellControl::CGridCellControl;
    void Draw(CGridDrawContext& ctx) override;
    // The heading drawing with the text kept inside rect.
    void DrawHeader(CGridDrawContext& ctx, const CRect& textRect);
};

// A text cell edited in a window of the class "GXEDIT" whose parent is the grid window.
class CGridEditControl : public CEdit, public CGridCellControl
{
public:
    explicit CGridEditControl(CGridKitWnd* grid) : CGridCellControl(grid) {}
    ~CGridEditControl() override;
    CWnd* GetEditWindow() override { return this; }
    bool CreateEditWindow(CWnd* parent) override;
    void Init(ROWCOL row, ROWCOL col) override;
    CString GetEditText() const override;
    void SetEditText(const CString& text) override;
    bool GetModify() const override;
    void SetModify(bool on) override;
    void Refresh() override;

    // The window style a cell needs: multi-line (growing downwards) when its style wraps.
    virtual DWORD GetNeededWindowStyle(const CGridCellStyle& style) const;
    // Makes the editing window anew when the cell needs another style than the window was made
    // with, keeping its place, text, selection, changed state and font; true when it did.
    bool UpdateWindowStyle(const CGridCellStyle& style);
    DWORD GetCreatedStyle() const { return m_createdStyle; }

    LRESULT OnKitKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitGetDlgCode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    bool MakeEditWindow(DWORD style, const CRect& rect);
    DWORD m_createdStyle = 0;
    bool m_recreating = false;
};

// A combo-box cell: a list with an edit part (CBS_DROPDOWN) or a list only (CBS_DROPDOWNLIST).
class CGridComboControl : public CComboBox, public CGridCellControl
{
public:
    CGridComboControl(CGridKitWnd* grid, DWORD comboStyle) : CGridCellControl(grid), m_comboStyle(comboStyle) {}
    ~CGridComboControl() override;
    CWnd* GetEditWindow() override { return this; }
    bool CreateEditWindow(CWnd* parent) override;
    void Init(ROWCOL row, ROWCOL col) override;
    CString GetEditText() const override;
    void SetEditText(const CString& text) override;
    void Draw(CGridDrawContext& ctx) override;
    bool IsListOnly() const { return (m_comboStyle & 3) == CBS_DROPDOWNLIST; }
    // Fill the list from the cell style's choice list (one item a line).
    bool m_fillFromChoices = true;
    // Arrow keys stay with the combo.
    bool m_arrowKeys = false;
    // The rows the dropped list shows (0: the kit's own height).
    int m_dropRows = 0;
    int GetDroppedRows() const;

    LRESULT OnKitKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitGetDlgCode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    DWORD m_comboStyle;
};

// Options of SetCurrentCell.
inline constexpr UINT GX_ACTIVE = 0x02;
inline constexpr UINT GX_SMART = 0x04;
inline constexpr UINT GX_SCROLLINVIEW = 0x08;
inline constexpr UINT GX_UPDATENOW = 0x02;  // with GX_SCROLLINVIEW: 10
inline constexpr UINT GX_NOTIFY_OFF = 0x20;

// Directions of the one-step moves.
enum GridDirection
{
    GX_UP = 1, GX_LEFT = 2, GX_DOWN = 3, GX_RIGHT = 4,
    GX_MOSTBOTTOM_PAGE = 5, GX_MOSTTOP_PAGE = 6, GX_TOP = 7, GX_BOTTOM = 8,
    GX_MOSTLEFT = 9, GX_MOSTRIGHT = 10, GX_TOPLEFT = 11, GX_BOTTOMRIGHT = 12,
};

// Activation modes: when the current cell's control opens for typing.
inline constexpr int GX_CAFOCUS_CLICKINTEXT = 1;
inline constexpr int GX_CAFOCUS_CLICKONCELL = 2;
inline constexpr int GX_CAFOCUS_SETCURRENT = 4;
inline constexpr int GX_CAFOCUS_DBLCLICKONCELL = 8;

// Scroll-bar modes.
inline constexpr int GX_SB_NONE = 0;
inline constexpr int GX_SB_ALWAYS = 9;
inline constexpr int GX_SB_AUTO = 10;

// Hit kinds of HitTest.
inline constexpr int GX_HIT_NONE = 0;
inline constexpr int GX_HIT_CELL = 1;
inline constexpr int GX_HIT_HEADER = 2;

class CGridKitWnd : public CWnd
{
    DECLARE_DYNAMIC(CGridKitWnd)
public:
    CGridKitWnd();
    ~CGridKitWnd() override;

    // Attaches to a dialog item and builds the engine in its place.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Builds the engine in the window this object is attached to (kept when it is there).
    void InitGridKit();
    bool IsKitReady() const;

    // ---- The pull model (overridden by the windows above) ------------------------------------
    virtual ROWCOL GetGridRowCount();
    virtual ROWCOL GetGridColCount();
    // mode 0 composes the style for drawing and editing; mode 1 asks only whether the window
    // keeps styles itself; mode 2 (the column fit, for every cell of a column) needs only what
    // a cell's size depends on: its value, font, control and choice list, and may be answered
    // as mode 0. valueType -1 means no value.
    virtual BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int valueType);
    // mode 4 is a removal.
    virtual BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGridCellStyle* style, int mode, int valueType);
    virtual BOOL IsGridReadOnly() { return FALSE; }
    virtual BOOL GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGridRange& range);
    virtual ROWCOL GetFrozenRows() { return 0; }
    virtual ROWCOL GetFrozenCols() { return 0; }
    // The height of a window row; -1 the default.
    virtual int GetRowHeightHint(ROWCOL row) { (void)row; return -1; }

    // ---- Events handed to the window ---------------------------------------------------------
    virtual BOOL CanStartEditing(ROWCOL row, ROWCOL col) { (void)row, (void)col; return TRUE; }
    virtual BOOL CanEndEditing(ROWCOL row, ROWCOL col) { (void)row, (void)col; return TRUE; }
    virtual void OnModifyCell(ROWCOL row, ROWCOL col) { (void)row, (void)col; }
    // 1 allows, 2 refuses, any other lets the kit decide.
    virtual int CanSelectCurrentCell(BOOL entering, ROWCOL row, ROWCOL col, ROWCOL otherRow, ROWCOL otherCol)
    {
        (void)entering, (void)row, (void)col, (void)otherRow, (void)otherCol;
        return 0;
    }
    // Keys before the kit: from the grid window or one of its controls; TRUE: handled.
    virtual BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags);
    // The kit's key handling (moves, Escape, F2); TRUE when it used the key.
    BOOL KitProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags);
    virtual BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point, bool released)
    {
        (void)row, (void)col, (void)flags, (void)point, (void)released;
        return FALSE;
    }
    virtual BOOL OnRButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point, bool released)
    {
        (void)row, (void)col, (void)flags, (void)point, (void)released;
        return FALSE;
    }
    // A press that no cell took: heading row, heading column or outside (row or col -1).
    virtual BOOL OnLButtonDownHit(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
    {
        (void)row, (void)col, (void)flags, (void)point;
        return FALSE;
    }
    virtual BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point);
    virtual BOOL OnRButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
    {
        (void)row, (void)col, (void)flags, (void)point;
        return FALSE;
    }
    // The kit's double-click handling: a body cell becomes current and the cell hook runs.
    BOOL KitLButtonDblClk(ROWCOL row, ROWCOL col, UINT flags, CPoint point);
    virtual BOOL OnCellDblClkHook(ROWCOL row, ROWCOL col) { (void)row, (void)col; return FALSE; }
    // The border drag: asked when it starts, told when it ends (width in pixels).
    virtual BOOL OnTrackColWidth(ROWCOL col) { (void)col; return TRUE; }
    virtual void OnTrackColWidthEnd(ROWCOL col, int width) { (void)col, (void)width; }
    // Asked before the first scrolling row shown changes.
    virtual BOOL OnTopRowChange(ROWCOL newTop) { (void)newTop; return TRUE; }
    // Around every scroll step of a bar (SB_VERT or SB_HORZ): before it and, once the engine
    // has scrolled, after it.
    virtual void OnBeforeScroll(int bar) { (void)bar; }
    virtual void OnAfterScroll(int bar) { (void)bar; }
    virtual void OnGridActivate(BOOL active) { (void)active; }
    // A left-button press anywhere in the grid, before the kit handles it.
    virtual void OnKitLButtonDown() {}
    // The mouse moved over the grid (MK_ flags, grid client coordinates).
    virtual void OnKitMouseMove(UINT flags, CPoint point) { (void)flags, (void)point; }
    // While a button is held in the grid, the point the kit follows (grid client coordinates)
    // may be held back; the kit tracks the answer (cell and border drags alike).
    virtual CPoint ClampTrackedPoint(CPoint point) { return point; }
    // The current cell changed (window coordinates of the old and new cell).
    virtual void OnCurrentCellChanged(ROWCOL oldRow, ROWCOL oldCol, ROWCOL row, ROWCOL col)
    {
        (void)oldRow, (void)oldCol, (void)row, (void)col;
    }

    // ---- Current cell ------------------------------------------------------------------------
    BOOL GetKitCurrentCell(ROWCOL& row, ROWCOL& col) const;
    bool HasKitCurrentCell() const;
    void ClearKitCurrentCell();
    virtual BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW);
    BOOL KitSetCurrentCell(ROWCOL row, ROWCOL col, UINT flags);
    // The one-step move by direction.
    virtual BOOL MoveCurrentCell(int direction, UINT count = 1, BOOL process = TRUE);
    BOOL KitMoveCurrentCell(int direction, UINT count = 1);
    // From (row, col) inclusive in the direction: the first enterable cell (not hidden, not
    // covered by another, enabled); false when the grid ends first.
    BOOL FindNextCell(int direction, ROWCOL& row, ROWCOL& col);
    bool IsCellEnterable(ROWCOL row, ROWCOL col);
    // Stores the current cell's edited value; false when the store failed.
    BOOL TransferCurrentCell(BOOL store = TRUE);
    // Discards the unsaved edit of the current cell.
    void CancelCurrentEdit();
    // Opens the current cell's control for typing when its cell allows it.
    bool ActivateCurrentCellControl();
    CGridCellControl* GetCurrentCellControl();
    bool IsEditorOpen() const;
    // Closes the open control without storing (the focus stays with the grid).
    void CloseEditor();
    // The focus is in the grid or one of its cell windows.
    bool IsFocusInGridKit() const;
    // Runs the call from the event loop, once the events queued now are handled, while the
    // window still exists.
    void CallLater(std::function<void()> call);

    // ---- Settings -----------------------------------------------------------------------------
    int GetActivationMode() const;
    void SetActivationMode(int mode);
    void SetHeadingRowHidden(bool hidden);
    void SetHeadingColHidden(bool hidden);
    bool IsHeadingRowHidden() const;
    bool IsHeadingColHidden() const;
    void Set3dHeader(bool on);
    bool Is3dHeader() const;
    void SetGridLines(bool vertical, bool horizontal);
    void SetGridLineColor(COLORREF colour);
    // The colour of the window's area beside and below the cells (kGridColorUnset: the
    // toolkit's own).
    void SetGridBackgroundColor(COLORREF colour);
    COLORREF GetGridBackgroundColor() const;
    void SetScrollBarModes(int vertical, int horizontal);
    void GetScrollBarModes(int& vertical, int& horizontal) const;
    void SetColResizeAllowed(bool on);
    void SetMinTrackWidth(int pixels);
    void SetDefaultFont(const char* face, int points, bool bold);
    // The default row height as the base height times a percentage.
    void SetDefaultRowPercent(int percent);
    int GetBaseRowHeight() const;
    // The height of a line of the default font.
    int GetTextHeight() const;
    void SetDefaultRowHeight(int pixels);
    int GetDefaultRowHeight() const;
    // Updates locked (wxGrid's batch); answers the previous state.
    bool LockUpdate(bool lock);
    bool IsUpdateLocked() const;
    bool LockFocus(bool lock);
    bool IsFocusLocked() const;
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool on);
    // Rebuilds the engine's idea of the counts (after the data changed its rows).
    void Refresh();

    // ---- Sizes --------------------------------------------------------------------------------
    int GetColWidth(ROWCOL col) const;
    void SetColWidth(ROWCOL col, int width);
    int GetRowHeight(ROWCOL row) const;
    void SetRowHeight(ROWCOL row, int height);
    // Widths of the columns fitted to the contents over all rows, the heading row included.
    void FitColumnsToContents(ROWCOL firstCol, ROWCOL lastCol);
    // Heights of the rows fitted to the contents of the columns.
    void FitRowsToContents(ROWCOL firstRow, ROWCOL lastRow, ROWCOL firstCol, ROWCOL lastCol);
    // The size a cell's contents need (through its control).
    CSize CalcCellSize(ROWCOL row, ROWCOL col);
    ROWCOL GetTopRow() const;
    ROWCOL GetLeftCol() const;
    void ScrollToTopRow(ROWCOL row);
    // Client rectangle of a cell (of its covered range) in the grid window; empty when hidden.
    CRect CalcRectFromRowCol(ROWCOL row, ROWCOL col);
    int HitTest(CPoint point, ROWCOL& row, ROWCOL& col);

    // ---- Drawing -----------------------------------------------------------------------------
    void Redraw();
    void RedrawRowCol(ROWCOL row, ROWCOL col);
    void RedrawRange(const CGridRange& range);
    // Renders the visible part into a picture (for tests and benchmarks).
    bool RenderToPng(const char* path);
    // Renders rows firstRow.. (window rows) into a memory picture of the size, for benchmarks.
    void RenderRows(ROWCOL firstRow, int rowCount, int width, int height);
    // Draws the heading row's empty part right of the last column; the windows above override.
    virtual void OnDrawHeadingRest(CDC& dc, const CRect& rect) { (void)dc, (void)rect; }

    // ---- Cell controls ------------------------------------------------------------------------
    // Registers a control under an id (owned); an older control of the id is deleted; the first
    // registered is the default.
    void RegisterControl(int id, CGridCellControl* control);
    CGridCellControl* GetRegisteredControl(int id) const;
    CGridCellControl* GetControl(ROWCOL row, ROWCOL col);
    void ClearControls();

    // ---- Stored-value mode ---------------------------------------------------------------------
    // The kit itself holds values and styles (wxGrid's own table); sizes rows x cols.
    void UseStoredValues(ROWCOL rows, ROWCOL cols);
    bool IsStoredValueMode() const { return m_stored; }
    void SetRowCount(ROWCOL rows);
    void SetColCount(ROWCOL cols);
    // mode 0 override (replace the set attributes), 1 copy (replace all).
    BOOL SetStyleRange(const CGridRange& range, const CGridCellStyle& style, int mode = 0);
    // The stored value alone.
    CString GetValueRowCol(ROWCOL row, ROWCOL col);
    BOOL SetValueRange(const CGridRange& range, const CString& value);
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modifiedFlag = modified != 0; }
    bool GetModifiedFlag() const { return m_modifiedFlag; }
    // Moves the rows first..last so that they start at dest (rows counted after the move).
    virtual BOOL MoveRows(ROWCOL first, ROWCOL last, ROWCOL dest);
    // Sets the widths of columns first..last; true when one changed.
    virtual BOOL SetColWidthRange(ROWCOL first, ROWCOL last, int width);

    // The wx window of the grid's cells (for tests that deliver X input).
    void* GetCellWindowForTests() const;

    // Commands of the cell controls' windows go to their controls.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKitChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitSysKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitDestroy(WPARAM wParam, LPARAM lParam);
    // WM_VSCROLL and WM_HSCROLL: the step as the window's own bar would take it.
    LRESULT OnKitVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnKitHScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // The engine's own parts (used inside the kit only).
    std::unique_ptr<GridKitImpl> m_kit;
    int m_defaultControl = 0;

protected:
    friend struct GridKitImpl;
    friend class CGridCellControl;
    std::map<int, std::unique_ptr<CGridCellControl>> m_controls;
    bool m_printing = false;
    bool m_stored = false;
    bool m_modifiedFlag = false;
    // Raised while the kit moves the focus itself.
    bool m_focusChanging = false;
};

// The size of a picture resource (0, 0 when there is none).
CSize GetGridPictureSize(const char* nameOrId);

// A dialog item of the class "GXWND" becomes a grid window of the kit.
void RegisterGridKitClass();
