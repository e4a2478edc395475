#pragma once

// CPTreeList: an owner-drawn list box (LBS_OWNERDRAWFIXED with LBS_WANTKEYBOARDINPUT) that
// shows a flat node list as an indented tree. Each row is one node (its item data is the node
// pointer, its shown flag says it has a row); expanding a node inserts the rows of its visible
// descendants below it and collapsing deletes them, so only the affected rows change. It draws
// tree lines, plus/minus boxes, icons and tab-separated text columns under header items of the
// parent dialog, and edits the node list (insert, move, remove). The schedule tree, the
// statement template editor and the annual-report editor derive their trees from it with their
// own node classes, lists, column drawing and icon size.

#include "platform/gui/Controls.h"
#include "ui/controls/trees/TreeNodeList.h"

class CRButtonMenu;

// Posted to the parent when a document row is opened: wParam the tree list, lParam the row.
inline constexpr UINT kTreeListOpenDocument = 0x90D;
inline constexpr int kTreeListMaxColumns = 20;
inline constexpr int kTreeListIndent = 19;

class CPTreeList : public CListBox
{
public:
    CPTreeList() = default;
    ~CPTreeList() override = default;

    // ---- The tree list's slots ---------------------------------------------------------------------
    virtual void RebuildRows();
    // g_EndNode for row -1, a row past the node count or one the box does not have.
    virtual CNodeInfo* GetNodeAt(int row);
    virtual CNodeInfo* GetFirstNode();
    virtual CNodeInfo* GetPrevNode(CNodeInfo* node);
    // An end marker is its own successor.
    virtual CNodeInfo* GetNextNode(CNodeInfo* node);
    // Null when a node of lower level comes first or the list ends.
    virtual CNodeInfo* GetNextSibling(CNodeInfo* node);
    // From the next node on, the first with a row, or an end marker.
    virtual CNodeInfo* GetNextShownNode(CNodeInfo* node);
    virtual int GetNodeCount() { return m_nodeCount; }
    virtual bool DrawsTreeLines(const CNodeInfo* node);
    virtual bool CanHaveChildren(const CNodeInfo* node);
    virtual void DrawCell(CDC* dc, const CString& text, RECT rect, UINT format, CNodeInfo* node, int headerId,
                          int state);
    virtual void DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node,
                                 int state, bool print);
    virtual HICON GetNodeIcon(CNodeInfo* node, bool print);
    virtual HICON GetNodeStatusIcon(CNodeInfo* node, bool print);
    virtual bool UsesSmallIcons() = 0;
    // The double-click action of every row but a document's; always 0.
    virtual int ToggleNode(CNodeInfo* node, int row);
    virtual CTreeNodePtrList& GetNodeList() { return m_nodeList; }
    virtual bool CanCollapseRoot(int row) { (void)row; return true; }
    // Fills the shared right-button menu for a press at the point (client coordinates) on the
    // row (-1 for none); the base adds nothing, so no menu shows.
    virtual void PrepareContextMenu(CRButtonMenu* menu, int row, CPoint point)
    {
        (void)menu;
        (void)row;
        (void)point;
    }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    int VKeyToItem(UINT key, UINT caretIndex) override;
    int CharToItem(UINT character, UINT caretIndex) override;

    // ---- Navigation ---------------------------------------------------------------------------------
    bool HasChildren(CNodeInfo* node);
    bool HasShownDescendant(CNodeInfo* node);
    bool HasFolderDescendant(CNodeInfo* node);
    // The first kind-3 node exactly one level deeper within the subtree; null when none.
    CNodeInfo* FindSumChild(CNodeInfo* node);
    bool HasSumChild(CNodeInfo* node) { return FindSumChild(node) != nullptr; }
    bool IsDescendantOf(CNodeInfo* node, CNodeInfo* ancestor);
    // The nearest earlier node of lower level; the node itself when the start is reached.
    CNodeInfo* GetParentNode(CNodeInfo* node);
    CNodeInfo* GetPrevSiblingOrParent(CNodeInfo* node);
    int GetSubtreeSize(CNodeInfo* node);
    CNodeInfo* GetLastDescendant(CNodeInfo* node);
    // Walking back, the first node with a row before an end marker; else the node itself.
    CNodeInfo* FindShownPredecessor(CNodeInfo* node);

    // ---- Rows and selection -------------------------------------------------------------------------
    CNodeInfo* GetSelectedNode();
    // The row of the node, -1 when it has none.
    int FindNodeRow(const CNodeInfo* node);
    int InsertRow(int row, CNodeInfo* node);
    bool SelectNodeRow(const CNodeInfo* node);
    bool SelectNodeByText(const char* text);
    // Expands collapsed ancestor rows until the node has a row.
    bool SelectNode(CNodeInfo* node);
    // how: 0 first, 1 next, 2 previous, 3 last; the row selected or -1.
    int MoveSelection(int how);
    // Selects the parent's row (counted back from the row); the parent, or the node when there
    // is none to select.
    CNodeInfo* SelectParentRow(CNodeInfo* node, int row);

    // ---- Expanding and collapsing -------------------------------------------------------------------
    // The number of rows inserted.
    int ExpandNode(CNodeInfo* node, int row);
    void CollapseNode(CNodeInfo* node, int row);
    void ExpandRow(int row);
    void CollapseRow(int row);
    void ExpandSubtree(CNodeInfo* node);
    void ExpandSubtreeAtRow(int row);
    void CollapseSubtree(CNodeInfo* node);
    void CollapseSubtreeAtRow(int row);
    void ExpandAll();
    void CollapseAll();
    void ShowTopLevel();
    void ShowFolders();
    void RefreshRows();
    void ClearRows();

    // ---- Editing ------------------------------------------------------------------------------------
    bool InsertNodeAfter(std::unique_ptr<CNodeInfo> node, CNodeInfo* after);
    bool InsertNodeAfterSubtree(std::unique_ptr<CNodeInfo> node, CNodeInfo* owner);
    // 1 removed, 0 not in the list, -1 for the end node. A removed node loses its row first.
    int RemoveNode(CNodeInfo* node, bool deleteNode);
    int DeleteSubtree(CNodeInfo* node);
    void DeleteAllNodes();
    // 1 moved, -1 a node missing, -2 the target inside the node's subtree, -3 the same node.
    int MoveSubtreeAfter(CNodeInfo* node, CNodeInfo* target, bool keepLevels);
    int MoveFolderAfter(CNodeInfo* node, CNodeInfo* target);
    bool MoveNodeDown(CNodeInfo* node, bool allowAfterSum);
    bool MoveNodeUp(CNodeInfo* node, bool allowAfterSum);
    void AssignNewId(CNodeInfo* node);
    bool ClearMarks();

    // ---- Files --------------------------------------------------------------------------------------
    bool LoadFromFile(const char* path, const CTreeNodePtrList::NodeFactory& nodeClass);
    bool SaveToFile(const char* path, int stamp) { return GetNodeList().SaveToFile(path, stamp); }
    static bool FileExists(const char* path) { return CTreeNodePtrList::FileExists(path); }
    bool LoadTemplateText(const char* path, const CTreeNodePtrList::NodeFactory& nodeClass);

    // ---- Columns ------------------------------------------------------------------------------------
    // A -1-terminated array of header item ids of the parent (negative: right-aligned); set
    // once, at most 20 entries.
    bool SetColumnIds(const int* ids);
    const int* GetColumnIds() const { return m_columnIds; }
    int GetColumnCount() const { return m_columnCount; }

    // ---- Opening and drawing ------------------------------------------------------------------------
    // A document row posts kTreeListOpenDocument to the parent; any other row toggles.
    void OpenSelected();
    // Draws one row; with print set every distance is scaled for the printer and lines are
    // black.
    void DrawNodeRow(int row, RECT rect, CDC* dc, UINT itemState, bool print);

    int m_redrawNesting = 0;
    int m_nodeCount = 0;
    int m_modified = 0;
    int m_boxes = 1;
    int m_indent = kTreeListIndent;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnNcDestroy();
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Sets or clears the expanded flag of the node and of its descendants but its sums.
    void SetSubtreeExpanded(CNodeInfo* node, bool expanded);
    // Moves the selection out of the node's subtree onto its ancestors' rows.
    void SelectOutOfSubtree(CNodeInfo* node);
    void RepaintNow();
    CRect HeaderRect(int entry);
    int MoveAfter(CNodeInfo* node, CNodeInfo* target, bool keepLevels, bool folderLevels);
    // Walking from the node, the first node with a row and a level not below the node's; null
    // when an end marker comes first.
    CNodeInfo* FindRowAtOrAbove(CNodeInfo* node, bool forward);

    CTreeNodePtrList m_nodeList;
    const int* m_columnIds = nullptr;
    int m_columnCount = 0;
};

// Drawing helpers of the tree list.
// Draws the icon with its top left at (x, y): 17 x 17 when small, else at its own size, every
// picture pixel unit x unit device units.
void DrawTreeIcon(CDC* dc, int x, int y, HICON icon, bool small, int unit = 1);
// The four sides of the rectangle (right and bottom edges inside it) in the current pen.
void DrawFrameLines(CDC* dc, const RECT& rect);
// The width of the text in the device's current font, -1 when it cannot be measured.
int GetTextWidth(CDC* dc, const CString& text);
// CR becomes a blank, LF is dropped.
CString JoinLines(const CString& text);
