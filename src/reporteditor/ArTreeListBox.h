#pragma once

// The editor's document tree: the root row "Årsredovisning" and one indented row per document
// of the annual report, each with the icon of its status. It owns the rows and the visitor that
// fills them, draws the selected row in its own colours, shows the whole text of a row that is
// cut off, tells its parent of every click (also on the row already selected) and offers the
// document commands in its shortcut menu.

#include "reporteditor/ArTreeItemList.h"
#include "ui/controls/PTitleTip.h"
#include "ui/controls/trees/PTreeList.h"

// The commands of the shortcut menu, sent to the parent window.
inline constexpr UINT ID_AR_CHANGE_DOCUMENT = 45000;
inline constexpr UINT ID_AR_LINK_REFERENCES = 45008;
inline constexpr UINT ID_AR_EXPORT_DOCUMENT = 45021;
inline constexpr UINT ID_AR_IMPORT_DOCUMENT = 45022;
// The notification code sent with WM_COMMAND after a click: the list box's selection change.
inline constexpr UINT kArTreeListClickCode = 1;
// The icon column of the wide icons.
inline constexpr int kArTreeListIconWidth = 30;

// What the list box asks of the editor dialog for its shortcut menu. Only a parent that
// implements it gets the document entries; any other parent gets export and import alone.
class CArTreeListParent
{
public:
    virtual ~CArTreeListParent() = default;
    // The dialog's current item (the part of the document being edited) is a table.
    virtual bool IsCurrentItemTable() = 0;
    // The alternative the dialog shows is marked not to be exported.
    virtual bool IsShownAlternativeNoExport() = 0;
};

class CArTreeListBox : public CPTreeList
{
public:
    CArTreeListBox();
    ~CArTreeListBox() override;
    CArTreeListBox(const CArTreeListBox&) = delete;
    CArTreeListBox& operator=(const CArTreeListBox&) = delete;

    // ---- The tree list's slots ---------------------------------------------------------------
    // The selected row's background first, then the row drawn as highlighted text.
    void DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node, int state,
                         bool print) override;
    bool UsesSmallIcons() override { return false; }
    CTreeNodePtrList& GetNodeList() override { return m_rows; }
    // The whole report stays open.
    bool CanCollapseRoot(int row) override
    {
        (void)row;
        return false;
    }
    void PrepareContextMenu(CRButtonMenu* menu, int row, CPoint point) override;

    CArTreeItemList& GetRows() { return m_rows; }
    CArTreeItem* GetSelectedRow() { return dynamic_cast<CArTreeItem*>(GetSelectedNode()); }
    CPTitleTip& GetTitleTip() { return m_titleTip; }

    // Where the text of the row starts, in client coordinates: after the indentation of its
    // level, the fold box when it has one and the icon.
    int TextStart(int row);
    // Asks the title tip to show the text from indent on over the row's rectangle; the tip
    // shows it only when it does not fit.
    virtual void ShowTitleTip(const CString& text, int indent, const RECT& rowRect);

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CPTitleTip m_titleTip;
    CString m_tipText;
    CArTreeItemList m_rows;
    CArTreeListBox* m_owner = nullptr;
};
