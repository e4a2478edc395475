/*
 * Declares the interface between a grid window and the data it shows, with defaults that a derived
 * class replaces one by one. The window registers itself through SetGridWindowPointer, and the
 * functions that need a live grid depend on that pointer. Several inline defaults are computed
 * from GetFitMode, so overriding that one function changes column sizing, tracking and stretching
 * together. Each object keeps its recorded column widths, their reference width and key, and its
 * sort column and direction. State that spans grids sits in CGridLibraryContext and is reached
 * through GridLibrary().
 */
#pragma once

// CPGridData: the data object behind every grid of the program. The grid window owns no data:
// it asks this object for its counts, every cell's text, type, alignment, font, colours and
// control, for column widths and editing permissions, and reports edits, resizes, keys and
// moves back. A derived class that answers only GetRowCount, GetColCount and GetCellText shows
// a working read-only grid. It is also a printable document (a grid prints as a table).

#include "platform/gui/GridKit.h"
#include "print/PrintData.h"
#include "ui/controls/PDateControlData.h"

#include <memory>

// These classes appear here only as pointers and references, so a declaration is enough and the
// header does not pull in the window headers. CPDateControlData is held by value below, which is
// why its header is included.
class CPGrid;
class CPExport;
struct CPExportSettings;
class CErrorWarningHandler;
class CDialog;
class CPDialog;
class CView;
class CImageList;
class CPComboDialogList;

// Saved width of one column.
class CColumnWidth
{
public:
    // CPGridData owns these through a unique_ptr to an array. Even with a virtual destructor, an
    // array of a derived type must not be put there: deleting it through a base pointer is
    // undefined.
    virtual ~CColumnWidth() = default;
    int width = 0;
    bool setByUser = false;
};

// What a caller passes to a grid export.
struct CPExportSettings
{
    CString fileName;
    int kind = 0;             // 0 text file, 1 clipboard, 2 spreadsheet file, 3 nothing written
    bool alwaysAsk = false;
    CString title;
    bool askAfterwards = false;
};

// Process-wide state of the grid layer, in one place so that every test starts clean.
struct CGridLibraryContext
{
    bool shadeAlternateRows = false;  // copied by every CPGridData when it is built
    bool centerCheckBoxes = true;
    bool colourReentry = false;
    // While this is set, a cell editor that receives the focus leaves its selection as it is; see
    // CPGridEdit::OnCellSetFocus.
    bool quietMove = false;
    bool suppressWidthAdjust = false;
    bool buttonCellPressed = false;
    bool settingCurrentCell = false;
    // Raised while a grid redraws itself after a scroll step.
    bool redrawingAfterScroll = false;
    CPGrid* storeInProgress = nullptr;
    CString checkedText;              // the check-box texts, filled by the first style that has them
    CString uncheckedText;
    bool checkTextsRead = false;
    CString openFolderText;
};
// Hands out a reference, so a write through it changes the state for the whole process. Code that
// raises one of the flags for a while has to put it back on every way out.
CGridLibraryContext& GridLibrary();
void ResetGridLibrary();

class CPGridData : public CPrintData
{
public:
    CPGridData();
    ~CPGridData() override;

    // The print step lays the whole grid out as a table.
    int Print(int value) override;
    using CPrintData::PrintColumnHeadings;

    // ---- Virtual operations, in slot order --------------------------------------------------
    virtual int GetRowCount() = 0;
    virtual int GetColCount() = 0;
    // The caller supplies the string and gets a reference back, as with the other CString&
    // functions here. An override must return something that outlives the call, normally the
    // parameter itself; a reference to a local string would dangle.
    virtual CString& GetCellText(CString& text, int row, int col) = 0;
    virtual bool StoreCellText(int row, int col, const CString& text);
    virtual int Export(CWnd* parent, CPExportSettings& settings, CPExport& exporter, int count, int index,
                       const char* name);
    virtual int ExportDefault(CWnd* parent, CPExportSettings& settings);
    virtual bool ShowColumnHeaders() { return false; }
    virtual CString& GetColumnHeading(CString& text, int col);
    virtual bool IsReadOnly(int row, int col);
    virtual int GetCellType(int row, int col);
    virtual int GetMaxTextLength(int row, int col);
    virtual bool HasVerticalScrollBar() { return true; }
    virtual bool HasHorizontalScrollBar() { return true; }
    virtual bool GetCellAlignment(int row, int col, int& alignment);
    virtual bool GetCellVerticalAlignment(int row, int col, int& alignment);
    virtual int GetColumnHeaderAlignment(int col);
    virtual bool HeadersBold() { return false; }
    virtual bool CurrentHeaderBold() { return false; }
    virtual bool ColumnHeadersWrap() { return true; }
    virtual void OnColumnHeaderDoubleClick(int col) { (void)col; }
    virtual bool ShowRowHeaders() { return false; }
    virtual CString& GetRowHeading(CString& text, int row);
    virtual int GetRowHeaderWidth() { return 5; }
    virtual int GetRowHeaderAlignment(int row);
    virtual bool IsCellBold(int row, int col);
    virtual bool IsCellItalic(int row, int col);
    virtual bool IsCellWrapped(int row, int col);
    // When the cell editor builds its context menu it calls the window's function of this name
    // after adding its own edit commands, and before it checks whether the menu has items at all.
    virtual void AddCellMenuItems(int row, int col);
    virtual bool CanResetColumnWidths();
    virtual void AddResetWidthsItem(int col);
    virtual void ResetColumnWidths();
    virtual bool OnButtonCell(int row, int col, int character);
    virtual bool ShowsTitleTip(int row, int col);
    virtual CString& GetTipText(CString& text, int row, int col, bool& flag, bool* force);
    // The inline defaults below test this value for 0, 1 and 3. Mode 0 means unfitted: the stretch
    // column is 0 and tracking may go beyond the window. Other modes give stretch column -1 and no
    // such tracking. Mode 1 alone makes IsNotMode1 false, and mode 3 alone makes
    // KeepsPercentWidths false. An override returning 3 therefore gets IsFittedAny true, stretch
    // column -1 and no percent widths.
    virtual int GetFitMode() { return 0; }
    virtual int GetColumnPixelWidth(int col);
    virtual bool IsNotMode1() { return GetFitMode() != 1; }
    virtual int GetColumnPercent(int col);
    virtual int GetMinColumnWidth(int col);
    virtual int GetMaxColumnWidth(int col);
    virtual int GetMinRecordedWidth(int col);
    virtual int GetMaxRecordedWidth(int col);
    virtual int GetColumnTwips(int col);
    // This and IsFittedAny are exact opposites only because both read GetFitMode. Each can be
    // overridden alone, so a class that replaces one has to replace the other to keep them
    // consistent.
    virtual bool IsUnfitted() { return GetFitMode() == 0; }
    virtual bool IsFittedAny() { return GetFitMode() != 0; }
    virtual int GetStretchColumn() { return GetFitMode() == 0 ? 0 : -1; }
    virtual bool AllowTrackingBeyondWindow() { return GetFitMode() == 0; }
    // Passes the new width on unchanged through the virtual SetColumnWidth, so an override there
    // is reached too. A class that overrides this function to react to a resize must still call
    // SetColumnWidth, or the width goes no further.
    virtual void OnColumnResized(int col, int width) { SetColumnWidth(col, width); }
    virtual bool CanResizeColumn(int col, int value);
    virtual void AfterColumnResize();
    virtual void AfterColumnResizeTo(int windowCol, int width);
    virtual bool KeepsPercentWidths() { return GetFitMode() != 3; }
    virtual void SetColumnWidth(int col, int width);
    virtual bool CanSaveColumnWidths();
    virtual CString& GetColumnWidthsText(CString& text);
    virtual void SetColumnWidthsText(const CString& text);
    virtual int GetPrintColumnPercent(int col);
    virtual bool SaveColumnWidths();
    virtual bool LoadColumnWidths();
    virtual bool AutoFitRowHeights() { return false; }
    virtual int GetAutoFitBlock() { return 0; }
    // Not derived from HasVerticalScrollBar: the two are separate answers, and overriding one
    // leaves the other at its default. The horizontal pair works the same way.
    virtual bool VerticalScrollBarOff() { return false; }
    virtual bool HorizontalScrollBarOff() { return false; }
    virtual int GetFrozenCols() { return 0; }
    virtual int GetFrozenRows() { return 0; }
    virtual bool BlockVerticalScrolling() { return false; }
    virtual int ShowVerticalLines() { return 1; }
    virtual int ShowHorizontalLines() { return 1; }
    virtual COLORREF GetCellTextColor(int row, int col);
    virtual COLORREF GetColumnHeaderTextColor(int col);
    virtual COLORREF GetEditableCellColor(int row, int col);
    virtual COLORREF GetReadOnlyCellColor(int row, int col);
    // A COLORREF holds blue, green and red from the high byte down, the reverse of the usual web
    // order. Equal bytes hide that here, since 192 in each gives the same grey, but an override
    // that uses a literal must mind it.
    virtual COLORREF GetGridLineColor() { return 0xC0C0C0; }
    // The grid's background beside and below the cells; kGridColorUnset keeps the grid
    // layer's own.
    virtual COLORREF GetGridBackgroundColor() { return kGridColorUnset; }
    // The background of the dialog the grid sits in, or the program's default dialog colour
    // when it has none: the background most grids of the program ask for.
    COLORREF GetOwnerDialogBackground();
    virtual COLORREF GetHeaderColor() { return 0xC0C0C0; }
    virtual COLORREF GetColumnHeaderColor(int col);
    virtual COLORREF GetRowHeaderColor(int row);
    virtual bool Draw3dHeaders() { return true; }
    virtual bool WantsRowChangeMessages() { return false; }
    virtual bool GetCurrentRowColors(COLORREF& textFocused, COLORREF& backFocusedEditable,
                                     COLORREF& backFocusedReadOnly, COLORREF& textUnfocused,
                                     COLORREF& backUnfocused);
    virtual bool IsCurrentRow(int row);
    virtual void RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol);
    virtual CImageList* GetCellButtonImages(int row, int col);
    virtual bool SkipReadOnlyCells() { return true; }
    virtual bool CanMoveCurrentCell(int key, int oldRow, int oldCol, int newRow, int newCol);
    // The grid window has a function with the same name and parameters, which CPGridEdit asks
    // before it gives up an arrow key. There, false leaves the key to the text caret and true
    // moves the current cell. The left and right keys follow the same rule.
    virtual bool MovesOnUpDownKeys(void* control, UINT key, UINT repeat, UINT flags);
    virtual bool MovesOnLeftRightKeys(void* control, UINT key, UINT repeat, UINT flags);
    virtual bool OnGridKey(CWnd* window, UINT message, UINT key, UINT repeat, UINT flags);
    virtual bool AllowMoveToTopLeft() { return false; }
    virtual int GetRowHeight(int row);
    virtual int GetDefaultRowPercent() { return 100; }
    virtual int GetAutoFitFirstColumn() { return 0; }
    // The default range runs from 0 to the column count itself: with 5 columns it is 0 to 5. It is
    // computed at each call, so it follows a change in GetColCount.
    virtual int GetAutoFitLastColumn() { return GetColCount(); }
    virtual bool ReadOnlyCellsDisabled() { return false; }
    virtual bool IsReadOnlyCellDisabled(int row, int col);
    virtual void OnEnterOnReadOnlyCell(int row, int col);
    virtual int GetActivationMode(int row, int col);
    virtual int GetDefaultActivationMode() { return 4; }
    virtual int GetCellControl(int row, int col);
    virtual int GetHeaderControl(int row, int col);
    virtual CString& GetChoiceList(CString& text, int row, int col);
    virtual int GetComboDropWidth(int row, int col);
    virtual bool CenterCheckBoxes(int row, int col);
    virtual CPDateControlData* GetDateCellData(int row, int col);
    virtual void AdjustDropDownRect(int row, int col, CRect& rect);
    virtual bool FillComboList(int gridId, int row, int col, CPComboDialogList* list, char* typed,
                               const CString& whole);
    virtual bool GetComboValueColumn(int gridId, int row, int col, int& column);
    virtual bool GetComboRowText(int gridId, int row, int col, const CString& rowText, CString& text);
    virtual bool GetComboListHeader(int gridId, int row, int col, CString& text);
    virtual bool GetComboListColumns(int gridId, int row, int col, void* columns);
    virtual bool OnComboNewPressed(int gridId, int row, int col);
    virtual bool ShowComboNewButton(int gridId, int row, int col);
    virtual CString& GetComboNewCaption(CString& text, int gridId, int row, int col);
    virtual bool HasComboAutoDropSetting(int gridId, int row, int col);
    // Returns the address of the setting rather than its value, so it can be written through. An
    // override must point at storage that outlives the call, such as a member or a static.
    virtual bool* GetComboAutoDropSetting(int gridId, int row, int col);
    virtual void* GetDialogComboControl(int row, int col);
    virtual void OnComboClosed(int how) { (void)how; }
    virtual CString& GetDialogComboText(CString& text, int row, int col);
    virtual void* GetListComboData() { return nullptr; }
    virtual bool IsCellMarked(int row, int col);
    // Only the pointer is stored, without ownership. The handler has to outlive this object or be
    // replaced with null before it goes away.
    virtual void SetValidationOwner(CErrorWarningHandler* handler) { m_pValidationOwner = handler; }
    virtual CPGrid* GetGridWindow() { return m_pGrid; }
    // Declaring this name here would hide the base class's functions of the same name, which is
    // what the using declaration near the top of the class prevents. Removing that line could
    // break calls to the base overloads.
    virtual bool PrintColumnHeadings() { return false; }
    virtual CString& GetCornerText(CString& text);
    virtual int GetCornerAlignment() { return 0; }
    virtual bool OnGridActivate(bool active);
    // Makes the cell (window coordinates), brought within the counts, current again and opens
    // its control; false when the grid has no focus, is printing, already has its cell open or
    // has no cells.
    bool ReopenCurrentCell(ROWCOL row, ROWCOL col, bool wasInside);
    virtual int CanChangeCurrentCell(bool entering, int row, int col, int otherRow, int otherCol);
    virtual CString& GetCellTextCopy(CString& text, int row, int col);
    virtual bool ClearModified();
    virtual int SpareHook3(int a, int b);
    // CPGridEdit::Draw asks the window's function of this name and paints the mark only when the
    // answer is true and the text is not empty, so true with an empty text shows nothing.
    virtual bool GetNoteMark(int row, int col, bool& flag, CString& text);
    // Takes window coordinates, where row 0 and column 0 are the headers. The cell editor
    // subtracts 1 to get data coordinates, so window cell (3, 1) is data cell (2, 0).
    virtual bool CanStartEditing(int windowRow, int windowCol);
    virtual bool SortByColumn(int col, int& currentRow);
    virtual CString& GetSortMark(CString& text, int col);
    virtual bool GetCoveredRange(int windowRow, int windowCol, CGridRange& range);
    virtual int ForwardToKit(void* object);
    virtual void CompleteCellStyle(CGridCellStyle& style, int row, int col);
    virtual bool OnLeftButtonHit(int row, int col, int x, int y);
    virtual bool OnCellDoubleClick(int row, int col);
    virtual bool OnRightButtonHit(int row, int col, int x, int y);
    virtual bool OnCellRightDoubleClick(int row, int col);
    virtual bool CanEndEditing(int row, int col, int row2, int col2);
    virtual bool OnCellModified(int row, int col);
    virtual void OnHeaderClick(UINT flags, CPoint point);
    virtual bool SortOnHeaderClick() { return true; }
    // Does nothing by default, like InsertRow. A class that really removes or adds rows must also
    // let GetRowCount answer with the new number, because the grid keeps no count of its own data.
    virtual void DeleteRow(int row) { (void)row; }
    virtual void InsertRow(int row, bool after) { (void)row, (void)after; }
    virtual bool SearchOnTyping(int row, int col);
    virtual CString& FindRowByPrefix(CString& text, const CString& prefix, int col);
    virtual bool SpareHook4(int a, int b);
    virtual double GetRowHeightFactor() { return 1.5; }
    // Forwards to the virtual GetPrintFontName, so overriding that one function changes both
    // answers; the font size pair is built the same way. Override the copy only where the two
    // should differ.
    virtual CString& GetPrintFontNameCopy(CString& text) { return GetPrintFontName(text); }
    virtual int GetPrintFontSizeCopy() { return GetPrintFontSize(); }
    virtual CString& GetPrintFontName(CString& text);
    virtual int GetPrintFontSize() { return 7; }

    // ---- Non-virtual operations ------------------------------------------------------------------
    bool GetCurrentCell(int& row, int& col);
    bool IsCurrentCell(int row, int col);
    bool IsCurrentCellRow(int row);
    bool IsCurrentCellCol(int col);
    bool MoveCurrentCell(int row, int col);
    bool MoveCurrentCellQuiet(int row, int col);
    bool CanGoFirst();
    bool CanGoLast();
    bool CanGoNext();
    bool CanGoPrevious();
    bool GoFirst();
    bool GoLast();
    bool GoNext();
    bool GoPrevious();
    bool RestoreCurrentCell();
    bool HasFocus();
    void Invalidate();
    CWnd* GetParentWindow();
    CDialog* GetParentDialog();
    CPDialog* GetParentPDialog();
    CView* GetParentView();
    CWnd* GetParentAppView();
    void InitColumnWidths();
    int GetUsableWidth();
    int PixelsToPercent(int pixels);
    void RefreshCurrentCellControl();
    void RefreshActiveCellControl();
    int PrintColumnHeadingRow();

    // The window attaches and detaches itself.
    void SetGridWindowPointer(CPGrid* grid) { m_pGrid = grid; }
    // Both parts are needed: an array with a zero reference width counts as nothing recorded, and
    // so does a reference width without an array. Check this before using GetRecordedWidths, which
    // can return null.
    bool HasRecordedWidths() const { return m_referenceWidth != 0 && m_pColumnWidths != nullptr; }
    int GetRecordedWidthCount() const { return m_nColumnWidths; }
    // The array stays owned by this object, so the pointer is good only until the widths are
    // replaced or discarded. Valid indexes run from 0 to GetRecordedWidthCount() - 1.
    const CColumnWidth* GetRecordedWidths() const { return m_pColumnWidths.get(); }
    const CString& GetColumnWidthKey() const { return m_columnWidthKey; }
    void SetColumnWidthKey(const CString& key) { m_columnWidthKey = key; }
    int GetReferenceWidth() const { return m_referenceWidth; }
    // Only records the column and direction; it does not reorder rows or redraw anything. Whoever
    // calls it has to see that the data really is in that order.
    void SetSortState(int col, bool ascending) { m_sortColumn = col, m_sortAscending = ascending; }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending != 0; }

    // ---- Members, in order --------------------------------------------------------------------------
    bool m_shadeAlternateRows;

protected:
    // The column edges of a printout in percent.
    void PrintColumnEdges(std::vector<int>& left, std::vector<int>& right);
    void DiscardColumnWidths();

    // The pointer carries no length, so m_nColumnWidths must change in the same step as the array.
    // A count left over from a longer array would send readers past its end.
    std::unique_ptr<CColumnWidth[]> m_pColumnWidths;
    int m_nColumnWidths = 0;
    int m_referenceWidth = 0;
    CString m_columnWidthKey;
    // One object serves the whole grid rather than one for each cell, so settings made for one
    // date cell remain until they are overwritten for the next.
    CPDateControlData m_dateCellData;
    CErrorWarningHandler* m_pValidationOwner = nullptr;
    // Not owned, and null until a window attaches itself. The data object can exist without a
    // window, so code that uses this pointer has to allow for null.
    CPGrid* m_pGrid = nullptr;
    int m_sortAscending = 1;
    // Lies below every valid column index, so no column matches until SetSortState names one. The
    // direction already starts as ascending and means nothing while this is -1.
    int m_sortColumn = -1;
    bool m_modified = false;
    // Raised while the activation sets the current cell again, which may bring the focus back.
    bool m_activating = false;
};
