#pragma once

// The owner-drawn tree list of the template editor page: the rows of the balance-sheet or the
// income-statement template of the open closing with both years' amounts, account rows below
// their headings; a shortcut menu, dragging of rows and accounts by the templates' rules, and
// two printouts of itself (its rows with their base-account intervals, and the list as drawn).

#include "platform/gui/SystemInfo.h"
#include "print/PrintData.h"
#include "statements/BrRrMall.h"
#include "ui/controls/trees/PTreeList.h"

#include <functional>

// Drop cursors of the drag.
inline constexpr UINT kDropAllowedCursor = 8047;
inline constexpr UINT kDropRefusedCursor = 8048;
// The list tells its owner page that it got the focus: CPM_GOTFOCUS with this code in the high
// word of wParam and the list's control id in the low word.
inline constexpr int kTreeListFocusCode = 6;
// Sent to the owner page after a drop changed the template: wParam the list's control id, lParam
// the list. The page answers by taking its change ending; DropIndex is the dragged row's list
// index meanwhile.
inline constexpr UINT kBrRrTreeListDropped = 0x0A40;
// The commands of the shortcut menu, sent to the owner window.
inline constexpr UINT ID_TEMPLATE_ROW_CHANGE = 64127;
inline constexpr UINT ID_TEMPLATE_LINK_ROW = 64135;
inline constexpr UINT ID_TEMPLATE_TRANSLATE = 45023;
// The timer that keeps scrolling while a drag holds the pointer above or below the list.
inline constexpr UINT_PTR kDragScrollTimer = 0x4B31;
inline constexpr UINT kDragScrollIntervalMs = 100;

class CBrRrTreeList : public CPTreeList, public CPrintData
{
public:
    CBrRrTreeList();
    ~CBrRrTreeList() override;

    // ---- The tree list's slots -------------------------------------------------------------------
    bool UsesSmallIcons() override { return true; }
    CTreeNodePtrList& GetNodeList() override { return GetList(); }
    void DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node, int state,
                         bool print) override;
    // The current drop target's cells keep the drop colour.
    void DrawCell(CDC* dc, const CString& text, RECT rect, UINT format, CNodeInfo* node, int headerId,
                  int state) override;
    // The row's text as the columns show it: name, current and previous amounts, balance side.
    static CString BuildRowText(const CBrRrMallNodeInfo& row);
    virtual bool CanFold() { return false; }
    // The balance-sheet template when IsBalanceSheet, else the income-statement template.
    virtual CBrRrTreeNodePtrList& GetList();
    virtual bool IsBalanceSheetList() const { return IsBalanceSheet != 0; }
    void PrepareContextMenu(CRButtonMenu* menu, int row, CPoint point) override;
    // Appends the row's items to the shared shortcut menu.
    virtual void AddContextMenuItems(CRButtonMenu* menu, CBrRrMallNodeInfo* row);
    // Computes the shown template's amounts.
    virtual void Recalculate();

    // ---- Dragging ----------------------------------------------------------------------------------
    bool CanDrag(const CBrRrMallNodeInfo* row) const;
    // The row that would receive the dragged row (DragIndex) at the point in client coordinates,
    // or null; sets DropInto.
    CBrRrMallNodeInfo* FindDropTarget(bool allowSame, int x, int y);
    CBrRrMallNodeInfo* GetRow(int index) { return dynamic_cast<CBrRrMallNodeInfo*>(GetNodeAt(index)); }
    CBrRrMallNodeInfo* GetSelectedRow() { return dynamic_cast<CBrRrMallNodeInfo*>(GetSelectedNode()); }

    // Rebuilds the rows and notes the show-all-rows setting they were built with.
    void RebuildRows() override;

    // ---- Printing ----------------------------------------------------------------------------------
    // The rows with their base-account intervals ("Rad", "Baskontointervall"): the rows the
    // show-all-rows setting of the last rebuild lists, whatever the setting is when the job prints;
    // the next printout starts on a new page.
    int Print(int value) override;
    // The closing's page header titled "Balansräkningsmall" or "Resultaträkningsmall".
    bool PrintPageHeading(int value, int pageInSection) override;
    // The list as drawn on the screen, whole rows per page.
    bool MeasureObject(int value, const CRect& area, int part, int start, int* next) override;
    bool DrawObject(CDC* dc, int valueA, int valueB, const CRect& rect, int part, int start) override;

    // The account the list last showed in the account tracking window (0: none).
    int TrackedAccount = 0;
    // The cursor in use during a drag (null outside one).
    HCURSOR DragCursor = nullptr;
    // The list item rectangle last highlighted.
    CRect DragRect;
    // The scrolling the drag asks for: -1 up, 1 down, 0 none.
    int DragScroll = 0;

    int IsBalanceSheet = 1;
    CWnd* OwnerPage = nullptr;
    // Asked once a drop would change the template, before it does: false leaves the template as it
    // was (a locked or write-protected closing). Unset, every drop is allowed.
    std::function<bool()> MayDrop;
    int DragIndex = -1;
    int DropIndex = -1;
    CBrRrMallNodeInfo* DropTarget = nullptr;
    bool DropInto = false;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnSetFocus(CWnd* oldWindow);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    // The list index under the point in client coordinates, -1 outside the items.
    int RowAtPoint(int x, int y);
    // The heading an account row or a row of any kind belongs to, walking back.
    CBrRrMallNodeInfo* HeadingAbove(CBrRrMallNodeInfo* row);
    CBrRrMallNodeInfo* TopAncestor(CBrRrMallNodeInfo* row);
    bool Drop(CBrRrMallNodeInfo* source, CBrRrMallNodeInfo* target);
    void ScrollOneLine(int direction);
    void StopDragScroll();
    // The level a moved line, empty row or page break takes at the drop target found last.
    int m_dropLevel = -1;
    // The columns of the on-screen printout under the page's header items, from the row's left
    // edge on paper (INT_MIN outside that printout).
    void PrintColumns(CDC* dc, RECT rect, const CString& text, CNodeInfo* node);
    int m_printOrigin = -2147483647 - 1;
    bool m_builtWithAllRows = false;
};
