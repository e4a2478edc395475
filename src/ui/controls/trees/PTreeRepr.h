#pragma once

// The library's owner-drawn tree: CPTreeRepr holds a hierarchy of CPTreeNode objects under a
// hidden root, each with a text, an id and a CNodeProp record of drawing and behaviour
// properties, plus the current node, expansion and check states. It embeds its window
// (CPTreeWnd), which takes over the dialog item 1415, draws the rows and turns the user's input
// into the operations here; the dialog hears of every change through the notifications below.
// The navigator panels are built on it and select their entries by id paths.

#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/Wnd.h"
#include "ui/controls/PTitleTip.h"
#include "ui/controls/trees/ImageList.h"
#include "values/IntPairRecord.h"

#include <vector>

inline constexpr int kTreeCtrlId = 1415;
inline constexpr COLORREF kNoColour = 0x1000000;
inline constexpr int kMaxTreeDepth = 100;
inline constexpr const char* kTreeWndClassName = "OSTREL_PTREEWND";

// Notifications to the dialog (wParam: the tree's control id).
inline constexpr UINT kTreeNoticeSelected = 0x944;
inline constexpr UINT kTreeNoticeSelecting = 0x945;
inline constexpr UINT kTreeNoticeExpanded = 0x946;
inline constexpr UINT kTreeNoticeExpanding = 0x947;
inline constexpr UINT kTreeNoticeChecked = 0x96A;
inline constexpr UINT kCpmHoverLeft = 0x967;
// WM_COMMAND codes of the tree window.
inline constexpr UINT kTreeCodeSelected = 1;
inline constexpr UINT kTreeCodeDoubleClick = 2;
inline constexpr UINT kTreeCodeSetFocus = 4;
inline constexpr UINT kTreeCodeKillFocus = 5;
inline constexpr UINT kTreeCodeChecked = 0x28;
inline constexpr UINT kTreeCodeRightButton = 0x204;

class CPTreeRepr;
class CPTreeNodeBase;
class CPTreeNode;
class CPTreeWnd;

class CNodeProp
{
public:
    CNodeProp() = default;
    CNodeProp(const CNodeProp&) = default;
    CNodeProp& operator=(const CNodeProp&) = default;
    virtual ~CNodeProp() = default;

    BYTE bold = 0;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE treeLines = 1;
    BYTE showExpandBox = 1;
    BYTE clickExpands = 0;
    BYTE middleLine = 0;
    BYTE topLine = 0;
    BYTE bottomLine = 0;
    BYTE dockedAtBottom = 0;
    BYTE isStatic = 0;
    int rowHeight = -1;
    int rowHeightPoints = -1;
    int fontSize = 8;
    COLORREF rowColour = kNoColour;
    COLORREF selectedRowColour = kNoColour;
    COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF lineColour = kNoColour;
    CString fontFace = "MS Sans Serif";
    int image = -1;
    int trailingImage = -1;
    CImageList* imageList = nullptr;
    CImageList* inactiveImageList = nullptr;
    HICON icon = nullptr;
    BYTE ownsIcon = 1;
    int indentLevel = -1;
    BYTE mouseOnlySelection = 0;
    BYTE expandable = 1;
    BYTE selectable = 1;
    BYTE ellipsis = 0;
    int userValue = -1;
    BYTE overBackgroundPicture = 0;
    BYTE checkable = 0;
    int extraIndent = 0;
    int checkBoxGap = 0;
    BYTE link = 0;
    BYTE reselectable = 0;
};

// The record whose address goes with the notifications; valid during the message only.
struct CTreeNotice
{
    BYTE byMouse = 0;
    BYTE byKeyboard = 0;
    BYTE newState = 0;
    CIntPairRecord path;
};

// Path of ids from the top level down, ended by -1, in 11 entries.
struct CTreeIdPath
{
    int ids[11];
    CTreeIdPath() { for (int& id : ids) id = -1; }
};
bool IsSameIdPath(const int* a, const int* b);

class CPTreeNodeBase
{
public:
    CPTreeNodeBase() = default;
    CPTreeNodeBase(const CPTreeNodeBase&) = delete;
    CPTreeNodeBase& operator=(const CPTreeNodeBase&) = delete;
    virtual ~CPTreeNodeBase();

    virtual CPTreeNodeBase* GetFirstChild() const { return m_firstChild; }
    virtual CPTreeNodeBase* GetNextSibling() const { return m_nextSibling; }
    virtual CPTreeNodeBase* GetParent() const { return m_parent; }
    virtual CPTreeNodeBase* GetPrevSibling() const { return m_prevSibling; }

    // Drawing and measuring of one row.
    virtual void Draw(CDC* dc, int left, int top, int right, int bottom, CPTreeWnd* wnd, bool isCurrent, bool isHot,
                      bool currentBelow);
    virtual int GetLeadWidth(CDC* dc, const RECT& row, bool countImage, bool countTrailing, bool currentOrBelow);
    virtual int GetTextWidth(CDC* dc, bool focused, bool hot, bool measureEllipsis);
    virtual int GetTextHeight(CDC* dc, bool focused, bool hot, bool measureEllipsis);
    virtual int GetRowHeight();
    virtual CFont* SelectNodeFont(CDC* dc, bool selected, bool hot, CFont* font);
    virtual CString GetTipText() { return m_text; }
    virtual void DrawFocusFrame(CDC* dc, const RECT& rect);

    // Structure.
    void AppendChild(CPTreeNodeBase* node);
    void AppendSibling(CPTreeNodeBase* node);
    void InsertAfter(CPTreeNodeBase* node);
    void InsertFirstChild(CPTreeNodeBase* node);
    // Deletes this node, its following siblings and all their descendants.
    void DeleteSubtree();

    // Accessors.
    void SetExpanded(int state);
    bool IsExpanded() const { return m_expanded != 0; }
    void ToggleCheckState();
    int GetCheckState() const { return m_checkState; }
    void SetCheckState(int state) { m_checkState = state; }
    const CString& GetText() const { return m_text; }
    int GetId() const { return m_id; }
    int GetDepth() const { return m_depth; }
    bool HasChildren() const { return m_firstChild != nullptr; }
    // The id path; returns the depth (the empty path for a node deeper than 10 levels).
    int GetIdPath(int* path) const;

    CNodeProp m_prop;
    BYTE m_expanded = 1;
    CString m_text;
    int m_depth = 1;
    int m_id = -1;
    int m_checkState = 2;
    CPTreeNodeBase* m_parent = nullptr;
    CPTreeNodeBase* m_prevSibling = nullptr;
    CPTreeNodeBase* m_nextSibling = nullptr;
    CPTreeNodeBase* m_firstChild = nullptr;
};

class CPTreeNode : public CPTreeNodeBase
{
public:
    CPTreeNode() = default;
    ~CPTreeNode() override;
};

// The offer of keys to the main window's accelerators (filled by the main frame); true when an
// accelerator fired.
using TreeAcceleratorHook = bool (*)(MSG* msg);
TreeAcceleratorHook SetTreeAcceleratorHook(TreeAcceleratorHook hook);

// The tree's title tip: the tree window's font, and the tip node's font over it.
class CPTitleTipTree : public CPTitleTip
{
public:
    CPTitleTipTree() = default;
    BOOL CreateTip(CWnd* owner) override;
    void SelectOwnerFont(CDC* dc) override;
    void Forget() override;
    LRESULT OnMouseWheelMessage(WPARAM wParam, LPARAM lParam);

    CPTreeWnd* m_treeWnd = nullptr;
    CFont m_nodeFont;

    DECLARE_MESSAGE_MAP()
};

class CPTreeWnd : public CWnd
{
public:
    CPTreeWnd();
    ~CPTreeWnd() override;

    BOOL Attach(CWnd* dialog, CPTreeRepr* tree);
    void ShowTree(BOOL show);
    void DestroyWindows();
    void UpdateScrollBars();
    void EnsureVisible();
    void InvalidateNode(CPTreeNodeBase* node);
    void InvalidateNodeRow(CPTreeNodeBase* node);
    void NotifySelection(CTreeNotice* notice, bool after);
    void NotifyCheck(CPTreeNodeBase* node);
    void EndHover();
    BOOL PreTranslateMessage(MSG* msg) override;
    // WM_COMMAND to the dialog with the code.
    void SendCode(UINT code);

    BYTE m_byMouse = 0;
    BYTE m_byKeyboard = 0;
    CPTitleTipTree m_titleTip;
    CPTreeNodeBase* m_tipNode = nullptr;
    CPTreeRepr* m_tree = nullptr;
    CFont* m_font = nullptr;
    CWnd* m_dialog = nullptr;
    int m_ctrlId = kTreeCtrlId;

    LRESULT OnPaintMessage(WPARAM, LPARAM);
    LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
    LRESULT OnLButtonDownMessage(WPARAM, LPARAM);
    LRESULT OnLButtonUpMessage(WPARAM, LPARAM);
    LRESULT OnLButtonDblClkMessage(WPARAM, LPARAM);
    LRESULT OnRButtonDownMessage(WPARAM, LPARAM);
    LRESULT OnMouseMoveMessage(WPARAM, LPARAM);
    LRESULT OnMouseLeaveMessage(WPARAM, LPARAM);
    LRESULT OnMouseWheelMessage(WPARAM, LPARAM);
    LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM) { return 0x81; }
    LRESULT OnKeyMessage(WPARAM, LPARAM);
    LRESULT OnCharMessage(WPARAM, LPARAM);
    LRESULT OnVScrollMessage(WPARAM, LPARAM);
    LRESULT OnHScrollMessage(WPARAM, LPARAM);
    LRESULT OnSetFocusMessage(WPARAM, LPARAM);
    LRESULT OnKillFocusMessage(WPARAM, LPARAM);
    LRESULT OnSizeMessage(WPARAM, LPARAM);
    LRESULT OnGetFontMessage(WPARAM, LPARAM);
    LRESULT OnSetFontMessage(WPARAM, LPARAM) { return 0; }
    LRESULT OnSetCursorMessage(WPARAM, LPARAM);

    // The client rectangle moved by the scroll positions.
    CRect GetScrolledClient() const;
    bool m_handCursor = false;

private:
    void ScrollTo(int bar, int pos);
    void OnScroll(int bar, WPARAM wParam);
    void EvaluateHover(CPoint point);

    DECLARE_MESSAGE_MAP()
};

// Registers "OSTREL_PTREEWND" for dialog templates; the program calls it once at start-up.
void RegisterTreeWndClass();

class CPTreeRepr
{
public:
    CPTreeRepr();
    CPTreeRepr(const CPTreeRepr&) = delete;
    CPTreeRepr& operator=(const CPTreeRepr&) = delete;
    virtual ~CPTreeRepr();
    virtual void OnDoubleClick() {}

    // ---- Setup ---------------------------------------------------------------------------------
    BOOL Attach(CWnd* dialog);
    bool LoadImageList(const char* resource, int imageWidth, int grow, COLORREF mask);
    bool LoadInactiveImageList(const char* resource, int imageWidth, int grow, COLORREF mask);
    void InitNodeProp(CNodeProp& prop) const;
    CNodeProp MakeNodeProp(const CPTreeNodeBase* node) const;
    BYTE SetFrozen(BYTE frozen);

    // ---- Building --------------------------------------------------------------------------------
    CPTreeNode* AddNode(CPTreeNodeBase* parent, const CString& text, int id, const CNodeProp& prop, int userValue);
    void SetNodeProp(CPTreeNodeBase* node, const CNodeProp& prop);
    bool SetNodeText(CPTreeNodeBase* node, const CString& text);
    void RemoveNode(CPTreeNodeBase* node);
    void DeleteChildren(CPTreeNodeBase* node);

    // ---- Lookup and navigation ---------------------------------------------------------------
    CPTreeNodeBase* FindNodeByPath(const int* path) const;
    CPTreeNodeBase* FindNodeById(CPTreeNodeBase* start, int id) const;
    CPTreeNodeBase* FindChildById(CPTreeNodeBase* parent, int id) const;
    CTreeIdPath GetPathById(int id) const;
    CPTreeNodeBase* NextNode(CPTreeNodeBase* node, bool includeCollapsed) const;
    CPTreeNodeBase* PrevNode(CPTreeNodeBase* node) const;
    CPTreeNodeBase* LastVisibleDescendant(CPTreeNodeBase* node) const;
    CPTreeNodeBase* FindNextSelectable(CPTreeNodeBase* node) const;
    CPTreeNodeBase* FindPrevSelectable(CPTreeNodeBase* node) const;
    bool ContainsCurrent(CPTreeNodeBase* node) const;
    bool IsSelectionBelow(CPTreeNodeBase* node) const;
    void CollectChecked(std::vector<CPTreeNodeBase*>& nodes, CPTreeNodeBase* start) const;
    bool IsInTree(const CPTreeNodeBase* node) const;
    // Whether any node below has check state 1.
    bool HasCheckedBelow(const CPTreeNodeBase* node) const;

    // ---- Selection, expansion and checks ---------------------------------------------------
    bool SelectNode(CPTreeNodeBase* node);
    bool SelectNodeByPath(const int* path);
    bool SelectNextSelectable(CPTreeNodeBase* node);
    bool SelectPrevSelectable(CPTreeNodeBase* node);
    bool ExpandNode(CPTreeNodeBase* node, bool expand);
    bool ExpandAncestors();
    bool ToggleCheck();
    CPTreeNodeBase* GetCurrentNode() const { return m_current; }
    CPTreeNodeBase* GetFirstNode() const { return m_root->GetFirstChild(); }

    // ---- Layout, drawing and clicks ----------------------------------------------------------
    bool OnClick(CPTreeWnd* wnd, bool doubleClick, int x, int y, const RECT& client);
    CPTreeNodeBase* HitTest(CDC* dc, int* box, int x, int y, const RECT& client);
    CRect ExpandBoxRect(int x, int rowTop, int rowBottom, bool enlarged) const;
    bool GetNodeRect(CDC* dc, RECT* rect, CPTreeNodeBase* node);
    CSize GetContentExtent(CDC* dc);
    int IndentX(const CPTreeNodeBase* node) const;
    void EraseBackground(CDC* dc, const RECT& rect);
    void DrawTree(CDC* dc, CPTreeWnd* wnd, const RECT& rect);
    // The row rectangle of a visible node (null: none) in the given rectangle.
    bool GetRowRect(CPTreeNodeBase* node, const RECT& client, RECT* row) const;
    CPTreeWnd& GetWnd() { return m_wnd; }

    CPTreeNode* m_root = nullptr;
    CPTreeNodeBase* m_current = nullptr;
    CPTreeNodeBase* m_hot = nullptr;
    BYTE m_showExpandBoxes = 1;
    BYTE m_collapsible = 1;
    COLORREF m_backgroundColour;
    int m_indent = 20;
    int m_linePos[101] = {};
    CPTreeWnd m_wnd;
    CString m_backgroundPicture;
    CImageList* m_imageList = nullptr;
    CImageList* m_inactiveImageList = nullptr;
    CTreeNotice m_notice;
    BYTE m_frozen = 0;

    static bool IsDescendant(const CPTreeNodeBase* node, const CPTreeNodeBase* ancestor);

private:
    bool ContainsCurrentSubtree(const CPTreeNodeBase* node) const;
    void FillPath(const CPTreeNodeBase* node);
    // Visits the visible rows from the top with their rectangles; stops when fn answers false.
    template <typename Fn> void ForEachRow(const RECT& client, Fn fn) const;
};
