#pragma once

// CPList: the list control of the library, an owner-drawn list box with rows of one height
// whose rows are tab-separated texts shown in columns under a header strip (CPListHeader). It
// keeps a key with each row, draws striped rows, grid lines and an ellipsis for texts that do
// not fit, lets the dialog draw any cell itself, sorts by a column (stable, keeping the current
// row and its place in the view), searches a column by typing through the search popup, shows
// title tips for cut cells, speaks the control messages of the dialogs and keeps the selection
// and its text after the window is gone.
//
// CPBaseList holds what every list has beside its window: header, footer and title tip, the
// saved search position, the footer texts, the list flags, and the search and sort entries. It
// reaches the window only through its own virtual operations.

#include "platform/gui/Controls.h"
#include "ui/controls/ListSearchBase.h"
#include "ui/controls/PListHeader.h"
#include "ui/controls/PTitleTip.h"
#include "ui/dialogs/PCtrl.h"

class CPDialog;

// The low five flag bits: a mode number the list only keeps.
inline constexpr WORD kListModeMask = 0x001F;

class CPBaseList : public CListSearchBase
{
public:
    CPBaseList() = default;
    ~CPBaseList() override;

    // ---- Slots 0 to 26 ----------------------------------------------------------------------------
    void SaveSearchPosition() override;
    void RestoreSearchPosition() override;
    void SearchColumn(int col, const char* text) override = 0;
    virtual void SortByColumn(int col, bool descending) = 0;
    virtual CWnd* GetListWnd() = 0;
    virtual CDC* GetListDC() = 0;
    virtual void ReleaseListDC(CDC* dc) = 0;
    virtual void InvalidateList(bool erase) = 0;
    virtual void GetListClientRect(RECT* rect) = 0;
    virtual void SetListFocus() = 0;
    virtual int GetCurSel() = 0;
    virtual int GetCaretIndex() = 0;
    virtual int GetTopIndex() = 0;
    virtual void SetTopIndex(int row) = 0;
    virtual int GetVisibleRowCount();
    virtual int GetItemRect(int row, RECT* rect) = 0;
    virtual void SetSel(int row, bool select) = 0;
    virtual void SetCurSel(int row) = 0;
    virtual void SetCaretIndex(int row, bool scroll) = 0;
    virtual bool HasHeaderMenu() { return true; }
    virtual CString GetItemText(int row, int col) = 0;
    virtual CString GetFooterText(int col);
    virtual void DrawFooterColumn(CDC* dc, int col, RECT rect);
    virtual void DrawFooter(CDC* dc);
    virtual void PrepareForHeader();
    virtual void OnListEvent(int event) { (void)event; }

    // ---- Header and footer --------------------------------------------------------------------
    bool AttachHeader(const CPColumnDef* defs);
    bool AttachHeaderAt(int placeholderId, const CPColumnDef* defs);
    bool AttachHeaderAbove(const CString& titles, const CPColumnDef* defs);
    bool SetColumns(const CPColumnDef* defs);
    bool SetColumnsAndTitles(const CString& titles, const CPColumnDef* defs);
    int AddColumn(const char* title, int alignment, int stretch, int sortable, int percent, const RECT* rect);
    bool RemoveColumn(int col);
    void SetHeaderTitles(const CString& titles);
    void RecalcHeader();
    CString GetLayoutText();
    void SetLayoutText(const CString& text);
    int GetSortColumn();
    void GetSortState(int& col, bool* descending);
    void ResetSortMark();
    void Resort();
    void ToggleSort(int col);
    void SetSortMark(int col, bool descending);
    void SetFooterText(const char* text);
    void SetFooterColumnText(int col, const char* text);
    void InvalidateFooter();
    // Takes over a footer made by the caller (created, owner set); deleted with the list.
    void AttachFooter(CPListFooter* newFooter);
    CPListHeader* GetHeader() const { return header; }
    CPListFooter* GetFooter() const { return footer; }
    CPTitleTip& GetTitleTip() { return titleTip; }
    bool IsSingleSelection() const { return singleSelection != 0; }
    // The text rectangle of a column in a row or footer rectangle: the column's left (+1 when
    // left-aligned) to its right - 2 (- 3 more when right-aligned).
    RECT ColumnTextRect(int col, const RECT& band) const;

    // ---- Fields, in order -------------------------------------------------------------------------
    int searchRow = -1;
    int searchTop = 0;
    CString footerText;
    int singleSelection = 1;
    unsigned char boldHeader = 0;
    unsigned char stripes = 1;
    CPListHeader* header = nullptr;
    CPListFooter* footer = nullptr;
    WORD listFlags = 0;
    CPTitleTip titleTip;

protected:
    // Creates a header of the definitions with the list's flags, owner and bold byte.
    CPListHeader* MakeHeader(const CPColumnDef* defs, bool copyBold);
    // The first steps of the attach operations: the new header (null when defs is empty or the
    // list has no parent), the parent and the list's rectangle in it.
    CPListHeader* BeginHeader(const CPColumnDef* defs, bool copyBold, CWnd*& parent, RECT& listRect);
    void DeleteHeader();
    // The mode rule of the flag word.
    WORD ApplyModeRule(WORD flags) const;
};

class CPList : public CListBox, public CPBaseList, public CPCtrl
{
public:
    CPList();
    // Wraps an existing list-box window; the object deletes itself after its window is gone.
    explicit CPList(CWnd* item);
    ~CPList() override;

    // ---- Fields, in order -------------------------------------------------------------------------
    int savedSelection = -1;
    int requireSelection = 0;
    int autoDelete = 0;
    unsigned char ownsKeys = 0;
    int rowHeight = -1;
    CString savedText;
    CString selectedTextBuffer;

    // ---- CListBox overrides -------------------------------------------------------------------
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

    // ---- Slots 95 to 100 --------------------------------------------------------------------------
    virtual bool MatchesSearchText(int col, const CString& typed, const CString& rowPrefix);
    virtual int CompareColumnText(int col, const CString& a, const CString& b);
    virtual bool AlwaysShowActiveSelection() { return false; }
    virtual void ForwardRightClick(UINT flags, CPoint point);
    virtual void DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect);
    virtual CString GetRowText(int row);

    // ---- CPBaseList operations --------------------------------------------------------------------
    void SearchColumn(int col, const char* text) override;
    void RestoreSearchPosition() override;
    void SortByColumn(int col, bool descending) override;
    CWnd* GetListWnd() override { return this; }
    CDC* GetListDC() override;
    void ReleaseListDC(CDC* dc) override;
    void InvalidateList(bool erase) override;
    void GetListClientRect(RECT* rect) override { GetClientRect(rect); }
    void SetListFocus() override { SetFocus(); }
    int GetCurSel() override { return CListBox::GetCurSel(); }
    int GetCaretIndex() override { return CListBox::GetCaretIndex(); }
    int GetTopIndex() override { return CListBox::GetTopIndex(); }
    void SetTopIndex(int row) override { CListBox::SetTopIndex(row); }
    int GetItemRect(int row, RECT* rect) override;
    void SetSel(int row, bool select) override { CListBox::SetSel(row, select); }
    void SetCurSel(int row) override { CListBox::SetCurSel(row); }
    void SetCaretIndex(int row, bool scroll) override { CListBox::SetCaretIndex(row, scroll); }
    CString GetItemText(int row, int col) override;

    // ---- Attachment and flags ---------------------------------------------------------------------
    int AttachToDialog(CWnd* dialog, int id, WORD flags);
    WORD SetListFlags(WORD flags);
    WORD GetListFlags() const { return listFlags; }

    // ---- Filling ----------------------------------------------------------------------------------
    void AddItems(const CString& text, bool add);
    void AddItemsFromResource(UINT stringId, bool add);
    void AddItemsWithKeys(const CString& text);
    void AddItemsWithKeysFromResource(UINT stringId);
    int AddItemWithKey(const char* text, const CString& key);
    int InsertItemWithKey(int index, const char* text, const CString& key);
    int AddItemWithId(const char* text, int id);
    int InsertItemWithId(const char* text, int id);
    void ResetContent();
    void FreeItemKeys();
    void FreeItemKey(int row);

    // ---- Keys and selection -----------------------------------------------------------------------
    CString GetItemKey(int row);
    int GetSelectedKey(CString& key);
    int GetSelectedId(UINT& id);
    int SelectByKey(const CString& key);
    int SelectById(int id);
    void SetSelection(int row);
    int GetSelection();
    const char* GetSelectedText();
    COLORREF GetSelectionColor();
    COLORREF GetSelectionTextColor();

    // ---- Sorting ----------------------------------------------------------------------------------
    void SortRows(int col, bool descending, bool silent);
    UINT GetColumnDrawFlags(int col);

    // ---- Message handlers -------------------------------------------------------------------------
    LRESULT OnCreateList(WPARAM wParam, LPARAM lParam);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorMessage(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void OnNcDestroy();
    LRESULT OnControlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryChangeMessage(WPARAM wParam, LPARAM lParam) { return PassToParent(CPM_QUERYCHANGE, wParam, lParam); }
    LRESULT OnChangedMessage(WPARAM wParam, LPARAM lParam) { return PassToParent(CPM_CHANGED, wParam, lParam); }
    LRESULT OnRejectedKeyMessage(WPARAM wParam, LPARAM lParam) { return PassToParent(CPM_REJECTEDKEY, wParam, lParam); }
    LRESULT PassToParent(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsValid(WPARAM wParam, LPARAM lParam);
    LRESULT OnRestoreListLayout(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

protected:
    // Asks the parent whether the user may change the selection; a refusal is reported back.
    bool MayChange();
    void NotifySelChange();
    CPDialog* ParentDialog() const;
    // The cell under a point in client coordinates: row and column, false when none.
    bool CellAt(CPoint point, int& row, int& col, RECT& cell);
    void DrawGridLines(CDC* dc, int top, int bottom);
    std::vector<std::unique_ptr<CDC>> m_listDCs;
    // The row a search moved the caret of a multi-selection list to: it shows its focus
    // rectangle while the search popup has the focus.
    int m_searchCaret = -1;

    DECLARE_MESSAGE_MAP()
};
