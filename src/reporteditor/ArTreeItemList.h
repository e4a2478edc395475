#pragma once

// The annual-report editor's document list: the rows of the document tree in display order,
// the root row "Årsredovisning" first and then one row per heading of the data document, depth
// first. The visitor fills it from the report; rows are reused by position, so that a row's
// expanded state survives a reload.

#include "report/RepVisitor.h"
#include "pages/report/ArRubMan.h"
#include "ui/controls/trees/TreeNodeList.h"

class CPTreeList;
class CArTreeItemList;

class CArTreeVisitor : public CRepVisitorBase
{
public:
    explicit CArTreeVisitor(CArTreeItemList& list) : m_list(list) {}

    // Walks the data document when the controller has both documents; otherwise the rows stay
    // as they are and the valid flag is cleared (each run answers for itself).
    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitDoc(CReportDoc* doc) override;
    void VisitRub(CReportRub* heading) override;

    bool IsValid() const { return m_valid != 0; }

private:
    CArTreeItemList& m_list;
    CArTreeItem* m_lastPlaced = nullptr;
    int m_level = 0;
    int m_valid = 1;
};

class CArTreeItemList : public CTreeNodePtrList, public CArTreeItems
{
public:
    CArTreeItemList();

    // The root row (node kind 0, level 0, "Årsredovisning"), when the list is empty.
    void CreateRootRow();
    // Runs the visitor over the report controller: the rows follow its data document.
    bool Reload(CReportCtrl* ctrl);
    CArTreeVisitor& GetVisitor() { return m_visitor; }

    // The tree list box whose rows are rebuilt after each reload (not owned; may be null).
    void SetOwner(CPTreeList* owner) { m_owner = owner; }
    CPTreeList* GetOwner() const { return m_owner; }

    CArTreeItem* GetRow(int index) const;
    CArTreeItem* GetFirstRow() const { return GetRow(0); }
    // The row after which no row follows; null for an empty list.
    CArTreeItem* GetLastRow() const;
    CArTreeItem* GetNextRow(const CArTreeItem* row) const;
    CArTreeItem* GetPrevRow(const CArTreeItem* row) const;
    CArTreeItem* GetParentRow(const CArTreeItem* row) const;
    // The row showing the heading; null when none does.
    CArTreeItem* FindRow(const CReportRub* heading) const;
    // Deletes the row and every row after it, from the end backwards; the number deleted.
    int DeleteToEnd(const CArTreeItem* row);

    // The heading manager's view of the list.
    CArTreeItem* GetFirst() override { return GetFirstRow(); }
    CArTreeItem* GetNext(CArTreeItem* item) override { return GetNextRow(item); }
    CArTreeItem* GetParent(CArTreeItem* item) override { return GetParentRow(item); }

private:
    CArTreeVisitor m_visitor;
    CPTreeList* m_owner = nullptr;
};
