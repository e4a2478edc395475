#pragma once

// CNavigateDlg: the base of the navigator panels. It owns a page tree (model and window), turns
// a click or a request of the program into a page switch, puts the old node back when the page
// on screen refuses to be left, and keeps all of it free of re-entry: page views answer a
// switch with messages that reach the navigator again.

#include "ui/controls/trees/PTreeRepr.h"
#include "ui/dialogs/PDialog2.h"
#include "values/IntPairRecord.h"

#include <vector>

class CView;

inline constexpr UINT kNavigateTemplate = 236;

// What the page items of a folder are: GetItem answers them one by one until it answers false.
class CNavigatorItemSource
{
public:
    virtual ~CNavigatorItemSource() = default;
    virtual bool GetItem(int index, CString& text, int& id) = 0;
};

// The navigation state of the program (one for all panels).
struct CNavigationState
{
    static constexpr int kMaxRefreshDepth = 10;

    bool locked = false;             // SelectPage answers true at once
    bool programSelecting = false;   // the program moves the tree's current node
    bool clickGuard = false;         // a click is being handled
    CIntPairRecord previous;         // the node current before the last change; -1 first: none
    std::vector<CIntPairRecord> refreshStack;

    void Reset();
};
CNavigationState& GetNavigationState();

class CNavigateDlg : public CPDialog2
{
public:
    CNavigateDlg();
    explicit CNavigateDlg(UINT templateId, CWnd* parent = nullptr);
    ~CNavigateDlg() override;

    // ---- Operations of a navigator, in slot order ---------------------------------------------
    virtual bool SelectNextVisible();
    virtual bool SelectPreviousSelectable();
    virtual int GetCurrentViewIndex();
    virtual int GetDefaultViewIndex() = 0;
    virtual int GetNavigatorId() { return -1; }
    virtual void BuildTree() {}
    virtual void SyncExpansion() {}
    virtual void RefreshChildren(const CIntPairRecord& reference, CNavigatorItemSource& source);
    virtual void OnPageChanged() {}
    virtual bool IsAtFirstPage();
    virtual bool IsAtLastPage();
    virtual bool FillChildren(CPTreeNodeBase* node, CNavigatorItemSource& source);
    virtual bool ActivatePage(CPTreeNodeBase* node, const CIntPairRecord& parameters)
    {
        (void)node; (void)parameters;
        return false;
    }
    virtual bool CanExpand(CPTreeNodeBase* node) { (void)node; return true; }
    virtual bool CanCollapse(CPTreeNodeBase* node) { (void)node; return true; }
    virtual void FocusPage();
    virtual bool HasPage(const CIntPairRecord& reference);

    // ---- Page selection ------------------------------------------------------------------------
    bool SelectPage(const CIntPairRecord& reference, bool byUser);
    CIntPairRecord BuildPathForId(int id) const;
    CView* GetViewForPath(const CIntPairRecord& reference) const;
    bool GetCurrentReference(CIntPairRecord& reference) const;
    static void SetNavigationLock();
    static void ClearNavigationLock();
    // The reference of a node (an empty one for null).
    static CIntPairRecord ReferenceOf(const CPTreeNodeBase* node);
    CPTreeNodeBase* FindNode(const CIntPairRecord& reference) const;

    CPTreeRepr& GetTree() { return m_tree; }

    // ---- Overrides -----------------------------------------------------------------------------
    BOOL OnInitDialog() override;
    // Return in the tree: the node the arrow keys marked is opened; a page already shown takes
    // the focus.
    void OnOK() override;
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Gives the keyboard to the tree window.
    void FocusTree();
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;

protected:
    // 0x944: the user (or an activation in progress) moved the tree's current node.
    LRESULT OnTreeSelected();
    // Makes the node current with the programmatic-selection flag set (a folder that cannot be
    // chosen gives way to its first child); whether it became current.
    bool MarkNode(CPTreeNodeBase* node);
    void LayoutTree();

    CPTreeRepr m_tree;
    // The node shown when the arrow keys began to move the mark (empty while they have not):
    // the keys only mark, as in a tree of the desktop; Return opens the marked node.
    bool m_keyWalk = false;
    CIntPairRecord m_keyWalkFrom;
};
