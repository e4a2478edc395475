#pragma once

// The column header strip of a list (CPListHeader): a child of the list's dialog directly above
// the list. It holds the columns, lays them out over its width, draws their titles with a sort
// mark, lets the user drag column borders and offers a context menu for sorting, searching and
// resetting the widths. It never sorts the list itself: a click asks the dialog (WM_NOTIFY code
// 1, a CPListSortNotify), and the list's sort moves the mark. Its layout can be written to a
// short text and read back.
//
// CPListFooter is the optional strip under the list with one text per column (totals), drawn
// by the list.

#include "platform/gdi/DC.h"
#include "platform/gui/Wnd.h"

#include <memory>
#include <vector>

class CPBaseList;

inline constexpr const char* kListHeaderClassName = "PListHeader";

// The list flags the header reads (a copy of the list's).
inline constexpr DWORD kListNoSearch = 0x0200;
inline constexpr DWORD kListGridLines = 0x0400;
inline constexpr DWORD kListNoEllipsis = 0x0800;
inline constexpr DWORD kListSmallSortFont = 0x2000;
inline constexpr DWORD kListFlatHeader = 0x4000;

// The header's context-menu commands and their string-table texts.
inline constexpr UINT kHeaderSortAscending = 501;
inline constexpr UINT kHeaderSortDescending = 502;
inline constexpr UINT kHeaderSearch = 503;
inline constexpr UINT kHeaderResetWidths = 504;

// The sort request's notification code and the sort marks' pictures.
inline constexpr UINT kListSortRequest = 1;
inline constexpr UINT kSortMarkAscending = 900;
inline constexpr UINT kSortMarkDescending = 901;

// Hit-test kinds.
inline constexpr int kHitColumn = 1;
inline constexpr int kHitLeftEdge = 10;
inline constexpr int kHitRightEdge = 11;

// A layout text as GetLayoutText makes it: count;sort column;direction[;width per column].
struct CListLayoutText
{
    int count = 0;
    int sortColumn = 0;
    int direction = 0;
    bool autoWidths = true;     // exactly three fields
    std::vector<int> widths;    // one per column when the text has more fields, each 0 to 32767
};
// Reads a layout text for a header of columnCount columns; false (nothing to apply) for an empty
// text, a count of 0 or one that differs from columnCount. Missing widths read as 0.
bool ParseListLayoutText(const char* text, int columnCount, CListLayoutText& out);

// A column definition as the program declares it in a static table; alignment -1 ends it.
struct CPColumnDef
{
    int alignment;   // 0 left, 1 centred, 2 right
    int percent;
    int stretch;
    int sortable;
    int reserved;
    const char* title;
    const char* text2;
    short valueType;
};

class CPColumn
{
public:
    CPColumn() = default;
    explicit CPColumn(const char* title);

    int sortable = 1;
    CString text2;
    CString title;
    short valueType = 1;
    RECT rect{0, 0, 0, 0};
    int percent = 0;
    int stretch = 1;
    int sortDirection = 0;  // 0 none, 1 ascending, -1 descending
    int alignment = 0;
    int storedWidth = -1;

    // Every field but the texts back to its initial value; answers 1.
    int Reset();
    int PlaceByPercent(const RECT& area, int left);
    int MoveTo(int left, int grow);
    int Place(int left, int width);
    CString GetTitle() const { return title; }
    void SetSortDirection(int direction) { sortDirection = direction; }
    int Width() const { return rect.right - rect.left; }
    // kHitLeftEdge, kHitRightEdge, kHitColumn or 0.
    int HitTest(int x, int y) const;
    // Draws the column in the header; answers its right edge. parent gives the colours.
    int Draw(CDC* dc, int index, CFont* font, bool withSortMark, bool flat, bool noEllipsis, CWnd* parent);
};

// The record of a sort request.
struct CPListSortNotify
{
    NMHDR hdr;
    int column = 0;
    int descending = 0;
    CPColumn* pColumn = nullptr;
};

class CPListHeader : public CWnd
{
public:
    explicit CPListHeader(const CPColumnDef* defs);
    ~CPListHeader() override;

    // ---- Slots 88 to 92 -------------------------------------------------------------------------
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void SetTitles(const char* titles);
    virtual int GetColumnsRight() { return columnsRight; }
    virtual int GetHeaderHeight();
    virtual int GetMinColumnWidth() { return 5; }

    bool AddColumnsFromDefinition(const CPColumnDef* defs);
    BOOL ReplaceDialogItem(int id, CWnd* parent);
    int AddColumn(const char* title, int alignment, int stretch, int sortable, int percent, const RECT* rect);
    int AddColumn(const char* title);
    bool RemoveColumn(int col);
    void RemoveAllColumns();
    CPColumn* GetColumn(int col) const;
    RECT GetColumnRect(int col) const;
    int GetColumnCount() const { return static_cast<int>(columns.size()); }
    void BeginColumns() { columnCursor = 0; }
    bool NextColumn(CPColumn*& column);
    bool AtEndOfColumns() const { return columnCursor >= columns.size(); }

    void RecalcLayout(int width);
    void NormalizeColumns(const RECT& area);
    CString GetLayoutText() const;
    void SetLayoutText(const CString& text);
    void SetSortColumn(int col, bool descending);
    int GetSortColumn() const { return sortColumn; }
    int RequestSort(int col, int direction);
    void RequestSortAgain(int col);
    bool StartSearch(int col, char initial);
    void InvalidateColumn(int col, bool erase);
    void SetFonts(const CFont* titleFont, const CFont* sortColumnFont);
    LRESULT HitTest(int x, int y) const;
    void DrawTrackLine(bool show, int x);

    // ---- Message handlers -------------------------------------------------------------------------
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnSetFocus(CWnd* previous);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- Fields, in order -----------------------------------------------------------------------
    int reservedRight;
    size_t columnCursor = 0;
    DWORD flags = 0;
    CPBaseList* owner = nullptr;
    unsigned char noMenu = 0;
    unsigned char bold = 0;
    std::vector<std::unique_ptr<CPColumn>> columns;
    const CPColumnDef* definition = nullptr;
    int sortColumn = 0;
    CFont font;
    CFont sortFont;
    int columnsRight = 0;
    int tracking = 0;
    int trackColumn = -1;
    int trackKind = -1;
    int trackX = -1;
    int minX = 0;
    int maxX = 0;
    int menuColumn = -1;
    int autoWidths = 1;
    int lastWidth = 0;
    int stretchCount = 0;

protected:
    // The usable area of the layout with the right edge at client right - reservedRight - cut.
    RECT LayoutArea(int cut) const;
    // The border under the point can be dragged.
    bool IsDraggableBorder(LRESULT hit) const;
    void InvalidateListAndFooter();

    DECLARE_MESSAGE_MAP()
};

class CPListFooter : public CWnd
{
public:
    CPListFooter() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    CPBaseList* owner = nullptr;

    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
