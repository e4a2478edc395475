#pragma once

// The annual-report editor's controller between the document tree and the report's element
// model: the current document row and the wording alternative shown for it, the document list
// built from the data document, and every document operation of the editor (choosing a
// document and an alternative, taking an alternative over, creating an own document, changing
// its parts, placing it under another, deleting and moving). It also answers the item, text
// and table accessors through which the editor's text fields and table grid read and write
// the shown alternative. The controller shows no messages: what cannot be done answers null or
// 0 and leaves the model as it was; the editor dialog asks and refuses.

#include "platform/text/String.h"
#include "pages/report/ArRubMan.h"
#include "report/ArSTree.h"

#include <vector>

class CArEditorView;
class CArTreeItemList;
class CReportAlt;
class CReportCtrl;
class CReportRub;
class CRepTabell;
class CRepText;
class CWnd;

// The values exchanged with the document properties dialog.
struct CArDocumentLayout
{
    int wantTextBefore = 0;
    int wantTable = 0;
    int wantTextAfter = 0;
    int headingLine = 0;
    int hadTextBefore = 0;
    int hadTable = 0;
    int hadTextAfter = 0;
    std::vector<CString> columnHeadings;
    std::vector<CString> columnYears;
    std::vector<unsigned> columnTypes;
    std::vector<unsigned> columnWidths;
    int changed = 0;
    int newTableHeadingLine = 0;
    CWnd* owner = nullptr;

    void Reset() { *this = CArDocumentLayout(); }
};

// The level-1 documents that move under K2, each relative to the next movable one.
extern const char* const kArK2MovableDocumentIds[9];
bool IsArK2MovableDocumentId(const char* documentId);

class CArCtrl
{
public:
    CArCtrl();
    virtual ~CArCtrl();
    CArCtrl(const CArCtrl&) = delete;
    CArCtrl& operator=(const CArCtrl&) = delete;

    void SetView(CArEditorView* view) { m_view = view; }
    void SetDocumentList(CArTreeItemList* list);
    void SetReportCtrl(CReportCtrl* ctrl);
    // Lets go of the current row and alternative, so that nothing reads the report's document
    // through them any more (the editor's windows are gone and the document may go first).
    void ForgetDocument();
    CArEditorView* GetView() const { return m_view; }
    CArTreeItemList* GetDocumentList() const { return m_list; }
    CReportCtrl* GetReportCtrl() const { return m_reportCtrl; }
    CArRubMan& GetRubMan() { return m_rubMan; }
    CArSTree& GetSTree() { return m_sTree; }
    CArDocumentLayout& GetLayout() { return m_layout; }
    CArTreeItem* GetCurrentRow() const { return m_current; }
    CReportAlt* GetCurrentAlternative() const { return m_currentAlternative; }
    // The current row's heading; null for the root row or none.
    CReportRub* GetCurrentHeading() const;

    // Rebuilds the document list from the report, then tells the view.
    void ReloadDocumentList();

    // ---- Documents and alternatives ----------------------------------------------------------
    void SelectItem(CArTreeItem* row, int force);
    void ShowAlternative(int index, int takeChanged);
    void AdoptShownAlternative();
    int GetAlternativeCount() const;
    CString GetAlternativeName(int index) const;
    bool IsXbrlAlternative(int index) const;
    bool IsXbrlNoExportAlternative(int index) const;
    bool IsK2Alternative(int index) const;
    bool IsK2OnlyAlternative(int index) const;
    bool HasChosenAlternative() const;
    bool IsChosenAlternativeModified() const;
    void MarkChosenAlternativeModified();
    bool HasChangedAlternative() const;
    bool IsK2LockedException() const;

    CReportRub* StoreDocument();
    CArDocumentLayout& LoadDocumentLayout(CWnd* owner, int resetOnly);
    void ApplyDocumentLayout();
    CArTreeItem* DeleteCurrentDocument();
    // With a pivot (under K2) the document lands next to it; see the K2 rules.
    CArTreeItem* MoveDocumentDown(CArTreeItem* pivot);
    CArTreeItem* MoveDocumentUp(CArTreeItem* pivot);
    // The pivot a move of the current row needs under K2, and whether it may move at all:
    // false when the rules forbid the move; pivot null for a plain one-place move.
    bool FindMovePivot(bool down, CArTreeItem*& pivot) const;
    // What the dialog asks before it offers a delete or a change of the current document; it
    // shows the refusals itself.
    bool CanDeleteCurrentDocument() const;
    bool CanChangeCurrentDocument() const;
    void UpdateEmptyTableFlag();
    CString GetHelpText() const;
    CReportRub* GetTopLevelHeading() const;

    // ---- Items of the shown alternative ------------------------------------------------------
    CString GetItemText(int item, int swedish) const;
    void SetItemText(int item, const char* text, int swedish);

    // ---- Tables of the shown alternative -----------------------------------------------------
    bool IsTableItem(int item) const;
    int GetColumnCount(int item) const;
    int GetRowCount(int item) const;
    CString GetColumnHeading(int item, int column, int swedish) const;
    int SetColumnHeading(int item, int column, const char* text, int swedish);
    CString GetColumnYear(int item, int column) const;
    int GetColumnType(int item, int column) const;
    int GetColumnWidth(int item, int column) const;
    int GetCellType(int item, int column, int row) const;
    CString GetCellText(int item, int column, int row, int swedish) const;
    int SetCellText(int item, int column, int row, const char* text, int swedish);
    int AddRow(int item);
    int DeleteRow(int item, int row);
    int InsertRow(int item, int row);

private:
    CRepTabell* TableAt(int item) const;
    // Entry #index of the alternative list; the changed-alternative entry reads the chosen one.
    CReportAlt* EntryAt(int index) const;
    CRepText* TextAt(int item) const;
    void RefreshAlternativeView();
    // The parent row's heading, null under the root row.
    CReportRub* ParentHeading(const CArTreeItem* row) const;
    CArTreeItem* MoveDocument(CArTreeItem* pivot, bool down);

    CArRubMan m_rubMan;
    CArEditorView* m_view = nullptr;
    CArTreeItemList* m_list = nullptr;
    CArSTree m_sTree;
    CArDocumentLayout m_layout;
    CReportCtrl* m_reportCtrl = nullptr;
    CArTreeItem* m_current = nullptr;
    CReportAlt* m_currentAlternative = nullptr;
};
