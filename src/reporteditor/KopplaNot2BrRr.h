#pragma once

// The note-to-row link dialog (297 "Koppla notreferens"): which balance-sheet and
// income-statement rows a note belongs to. It works on the heading manager's scratch heading:
// the numbered flag and the row links of its note definition.

#include "app/BaseDialog.h"
#include "platform/gui/CheckListBox.h"
#include "ui/dialogs/PButtons.h"

class CArRubMan;

inline constexpr UINT IDD_KOPPLA_NOT = 297;
enum : int {
    IDC_KOPPLANOT_NUMBERED = 9713,
    IDC_KOPPLANOT_ROWS = 9714,
    IDC_KOPPLANOT_SELECTION_LABEL = 2699,
    IDC_KOPPLANOT_ALL = 2002,
    IDC_KOPPLANOT_USED = 2003,
    IDC_KOPPLANOT_OK = 1000,
    IDC_KOPPLANOT_HELP = 57670,
};
// The item of the function-classified income statement's caption; it carries no row.
inline constexpr const char* kFunctionStatementCaption = "FUNKTIONSINDELAD RESULTATRAPPORT";

// Empties the list and lists the rows a note can be linked to: the balance sheet's headings and
// named sums, then by the closing's income-statement form the income statement's (its top-level
// headings disabled) or the rows of the function-classified statement under a disabled caption.
// Every item carries the row id (or the function statement's row key) it stands for.
void FillNoteRowList(CCheckListBox* list, bool showAll);

class CKopplaNot2BrRr : public CBaseDialog
{
public:
    CKopplaNot2BrRr(CArRubMan& manager, bool ownNote, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // Checks the items whose rows the scratch heading's note links and scrolls so that the item
    // before the first checked one is at the top.
    void MarkLinkedRows();

    CCheckListBox& Rows() { return m_rows; }
    // 1 "A&lla", 0 "&Endast använda".
    int GetSelection() const { return m_selection; }

private:
    void OnSelectionChanged(int selection);
    void UpdateListEnabled();
    bool AnyChecked() const;
    void StoreLinks();

    CArRubMan& m_manager;
    CPCheckButton m_numbered;
    CCheckListBox m_rows;
    CPRadio m_selectionGroup;
    int m_selection = 0;
    bool m_ownNote = false;
};

// Opens the dialog for the heading manager's scratch heading after the closing's permission to
// change the annual report; true when it closed with OK.
bool EditNoteRowLinks(CArRubMan& manager, bool ownNote);
