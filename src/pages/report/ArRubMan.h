#pragma once

// The heading manager of the annual-report editor: the properties of a heading being edited are
// kept in a scratch heading that belongs to no document, checked against the document tree and
// copied onto the real heading when the user accepts.
//
// The tree is the editor's document tree, seen through CArTreeItems; its items are the root (the
// whole report), one per heading in display order and an end item.

#include "platform/text/String.h"
#include "ui/controls/trees/TreeNodeList.h"

#include <memory>

class CPCombo;
class CReportCtrl;
class CReportRub;

// One row of the editor's document list: the root row (node kind 0, level 0, no heading) or a
// document row (node kind 2, level 1 to 5, its heading). The list's end node (kind 6) may follow.
class CArTreeItem : public CNodeInfo
{
public:
    CArTreeItem() = default;
    CArTreeItem(int kind, int level, bool heading, CReportRub* rub, const CString& text = CString())
        : CNodeInfo(level, text, kind, 1, 0), isHeading(heading), heading(rub)
    {
    }

    // The root row shows the plain node's icon; a document row its heading's done-mark at
    // its level.
    HICON GetIcon(bool print) const override;
    // The icon resource of a document row (0 for the root row).
    UINT GetDocumentIconId() const;

    bool isHeading = false;
    CReportRub* heading = nullptr;
};

class CArTreeItems
{
public:
    virtual ~CArTreeItems() = default;
    virtual CArTreeItem* GetFirst() = 0;
    virtual CArTreeItem* GetNext(CArTreeItem* item) = 0;
    virtual CArTreeItem* GetParent(CArTreeItem* item) = 0;
};

class CArRubMan
{
public:
    CArRubMan();
    virtual ~CArRubMan();
    CArRubMan(const CArRubMan&) = delete;
    CArRubMan& operator=(const CArRubMan&) = delete;

    void Reset();
    void SetController(CReportCtrl* controller) { m_controller = controller; }
    void SetTree(CArTreeItems* tree) { m_tree = tree; }
    void SetEditedItem(CArTreeItem* item) { m_editedItem = item; }
    void SetNewDocument(int newDocument) { m_newDocument = newDocument; }
    int IsNewDocument() const { return m_newDocument; }
    void Load();

    CString GetName() const;
    int SetHeadingText(const char* text);
    int Rename(const char* text);
    bool IsNameAllowed(const char* text) const;
    int SetDocumentId(const char* text);
    void SetNumberedNote(int value);
    void SetPageBreak(int value);
    void SetRestartPageNumbers(int value);
    void SetShowPageNumber(int value);
    void SetShowPageHeader(int value);
    CString GetDocumentId() const;
    bool HasDocumentId() const { return !GetDocumentId().IsEmpty(); }
    int AddNoteRow(int rowId);
    int RemoveNoteRow(int rowId);
    // Refused also when the heading's deepest sub-heading would end up below level 5.
    bool CanMoveTo(CArTreeItem* item) const;
    int SetNewParent(CArTreeItem* item);
    CArTreeItem* GetNewParent() const { return m_newParent; }
    CArTreeItem* GetStartParent() const { return m_startParent; }
    CArTreeItems* GetTree() const { return m_tree; }
    int FillParentCombo(CPCombo& combo, CArTreeItem* current);
    // Copies the scratch properties onto the heading; its sub-headings follow its new level.
    void Apply(CReportRub* heading);

    int IsModified() const { return m_modified; }
    const CReportRub& Scratch() const { return *m_scratch; }

private:
    bool IsDescendantOfEdited(CArTreeItem* item) const;
    CArTreeItems* m_tree = nullptr;
    CArTreeItem* m_editedItem = nullptr;
    CArTreeItem* m_newParent = nullptr;
    CArTreeItem* m_startParent = nullptr;
    CReportCtrl* m_controller = nullptr;
    int m_newDocument = 0;
    int m_modified = 0;
    std::unique_ptr<CReportRub> m_scratch;
};

// How many levels the heading's sub-headings reach below it (0 without sub-headings).
int SubHeadingDepth(const CReportRub& heading);
