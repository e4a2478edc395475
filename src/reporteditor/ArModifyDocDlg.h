#pragma once

// Dialog 821 "Ändra dokument" ("Skapa dokument" for a new one): the properties of one document
// of the annual report. It reads the controller's heading manager and document layout record
// when it opens and writes them back on OK; the caller then stores the document and rebuilds
// its parts. Its heading ("Ledtext"), its place in the document tree ("Placera inom"), the parts
// it has (text before, table, text after), the table's columns in the column-definition grid,
// the line under the column headings, the print options and, for a note, the statement rows it
// is linked to.

#include "app/ArdenoBaseDialog.h"
#include "platform/text/String.h"

#include <memory>
#include <vector>

class CArCtrl;
class CArDefAltGrid;
class CArRubMan;
class CArTreeItem;
class CComboBox;
struct CArDocumentLayout;

inline constexpr UINT IDD_AR_MODIFY_DOCUMENT = 821;
enum : int {
    IDC_ARMOD_NOTE_GROUP = 1015,
    IDC_ARMOD_LINK_NOTE = 1005,
    IDC_ARMOD_LINKED_ROWS = 1006,
    IDC_ARMOD_TREE_GROUP = 1017,
    IDC_ARMOD_NAME_LABEL = 1016,
    IDC_ARMOD_NAME = 1261,
    IDC_ARMOD_PARENT_LABEL = 1014,
    IDC_ARMOD_PARENT = 9712,
    IDC_ARMOD_PARTS_GROUP = 1018,
    IDC_ARMOD_TEXT_BEFORE = 1265,
    IDC_ARMOD_TABLE = 9600,
    IDC_ARMOD_COUNT_LABEL = 1019,
    IDC_ARMOD_COUNT = 9601,
    IDC_ARMOD_HEADING_LINE = 9605,
    IDC_ARMOD_GRID = 1164,
    IDC_ARMOD_TEXT_AFTER = 9603,
    IDC_ARMOD_PAGE_HEADER = 9715,
    IDC_ARMOD_PAGE_BREAK = 9716,
    IDC_ARMOD_PAGE_NUMBER = 9717,
    IDC_ARMOD_RESTART_NUMBERS = 9517,
    IDC_ARMOD_OK = 1000,
    IDC_ARMOD_HELP = 57670,
};

// The level-1 documents that may be placed elsewhere under K2, and the level-1 documents under
// which a document may be placed under K2 (the bare "2012" is the list's own entry).
extern const char* const kArModifyMovableIds[9];
extern const char* const kArModifyParentIds[13];

// The statement rows a note refers to, as the dialog shows them: each reference of the list
// (split at ",") looked up among the statement template rows, the texts joined with ", ",
// without line breaks.
CString DescribeLinkedRows(const CString& references);

class CModifyDocDlg : public CArdenoBaseDialog
{
public:
    CModifyDocDlg(CWnd* owner, CArCtrl& ctrl, int newDocument, int ownNote, int restricted);
    ~CModifyDocDlg() override;
    CModifyDocDlg(const CModifyDocDlg&) = delete;
    CModifyDocDlg& operator=(const CModifyDocDlg&) = delete;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The entries "#name#\tvalue" the column grid offers for a heading cell, and the caption of
    // that list ("Förinställda kolumnrubriker\tGranskningstext").
    void FillPresetColumnHeadings(std::vector<CString>& entries);
    static CString GetPresetColumnCaption();
    // The column grid's heading drop-down asks the dialog for that list and its caption.
    void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText) override;
    CString GetComboHeaderText(int ctrlId) override;

    CArDefAltGrid* GetGrid() { return m_grid.get(); }
    // The linked-rows text built again from the work heading.
    void RefreshLinkedRows();

private:
    void FillParentCombo();
    CComboBox* ParentCombo();
    CArTreeItem* SelectedParent();
    void OnCountChanged();
    void OnParentChanged();
    void OnLinkNote();
    void SetCountText(int count);
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Enable(int id, bool enable);
    void Refuse(const CString& text, int focusId);
    bool LiesBelowEdited(CArTreeItem* row) const;
    bool ColumnsDiffer() const;

    unsigned char m_fullEdit = 0;
    CWnd* m_owner = nullptr;
    std::unique_ptr<CArDefAltGrid> m_grid;
    CArDocumentLayout& m_layout;
    CArCtrl& m_ctrl;
    CArRubMan& m_rubMan;
    unsigned char m_newDocument = 0;
    unsigned char m_ownNote = 0;
    unsigned char m_restricted = 0;
    // The row current in the tree when the dialog opened (the default parent of a new document).
    CArTreeItem* m_currentRow = nullptr;
    bool m_filling = false;
};
