/*
 * Lets the user mark a heading as a numbered note and choose the statement rows it belongs to.
 * EditNoteRowLinks asks for leave to modify and runs the dialog; the list is filled from the
 * balance sheet and the closing's form of income statement, with the row's key as item data.
 * MarkLinkedRows turns the heading's stored links into checks, and OnOK turns the checks back into
 * links through the manager. Checks live in the list alone until then, so refilling it discards
 * them.
 */
#include "reporteditor/KopplaNot2BrRr.h"

#include "data/BokfData.h"
#include "report/ReportDoc.h"
#include "pages/report/ArRubMan.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "pages/statements/TemplateRowList.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cstdint>

namespace {

constexpr unsigned IDS_KOPPLANOT_NOTHING_CHECKED = 32490;
constexpr unsigned IDS_KOPPLANOT_OK_CANCEL = 32491;

// The closing's income-statement forms.
constexpr int kIncomeByNature = 0;
constexpr int kIncomeByFunction = 1;
constexpr int kIncomeAbridged = 2;

} // namespace

void FillNoteRowList(CCheckListBox* list, bool showAll)
{
    if (!list || !list->m_hWnd)
        return;
    list->ResetContent();
    AddTemplateRowsToList(*list, GetBalanceSheetTemplate(), showAll, true);
    // The form decides what follows the balance sheet rows; an unknown form adds nothing more.
    const int form = GetBokfData().m_IncomeStatementForm.GetValue();
    if (form == kIncomeByNature || form == kIncomeAbridged) {
        AddTemplateRowsToList(*list, GetIncomeStatementTemplate(), showAll, false);
        return;
    }
    if (form != kIncomeByFunction)
        return;
    const int caption = list->AddString(kFunctionStatementCaption);
    if (caption >= 0) {
        // MarkLinkedRows and StoreLinks read the item data of this row too, so it gets the
        // definite value 0. Disabling keeps the user from checking it.
        list->SetItemData(caption, 0);
        list->Enable(caption, FALSE);
    }
    // The function statement has no rows to hide: it is listed whole whatever the selection.
    const CRRFunkData statement;
    for (int row = 0; row < statement.GetRowCount(); ++row) {
        const CCellContent* content = statement.GetRow(row);
        if (!content || !content->HasText())
            continue;
        // Rows without text are skipped, so list positions and statement rows drift apart; the key
        // in the item data is what ties an item to its row.
        const int index = list->AddString(statement.GetRowName(row, 0, false));
        if (index >= 0)
            list->SetItemData(index, static_cast<uintptr_t>(statement.GetRowKey(row)));
    }
}

// The manager is kept as a reference and must outlive the dialog.
CKopplaNot2BrRr::CKopplaNot2BrRr(CArRubMan& manager, bool ownNote, CWnd* parent)
    : CBaseDialog(IDD_KOPPLA_NOT, parent), m_manager(manager), m_ownNote(ownNote)
{
}

BOOL CKopplaNot2BrRr::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Must come before the list is filled or marked, since both do nothing while the list has no
    // window.
    m_rows.SubclassDlgItem(IDC_KOPPLANOT_ROWS, this);
    // The arrays pair by position and end with -1: the button for all rows has value 1, the one
    // for used rows 0.
    static const int ids[] = {IDC_KOPPLANOT_ALL, IDC_KOPPLANOT_USED, -1};
    static const int values[] = {1, 0, -1};
    m_selectionGroup.AttachGroup(this, ids, values);
    m_selectionGroup.SetSelection(m_selectionGroup.IdOfValue(m_selection));
    m_numbered.Attach(this, IDC_KOPPLANOT_NUMBERED);
    SetDefID(IDC_KOPPLANOT_OK);

    // A heading that belongs nowhere yet has no statement to be a note of.
    if (!m_manager.GetStartParent() && !m_manager.IsNewDocument()) {
        m_numbered.SetCheck(0);
        m_rows.EnableWindow(FALSE);
        return TRUE;
    }
    FillNoteRowList(&m_rows, m_selection == 1);
    if (m_manager.Scratch().m_numberedNote) {
        m_numbered.SetCheck(1);
        MarkLinkedRows();
    } else {
        m_numbered.SetCheck(0);
    }
    // The caller can ask for a note even if the heading is not marked as one; its stored links are
    // then shown as well.
    if (m_ownNote) {
        m_numbered.SetCheck(1);
        MarkLinkedRows();
    }
    // Comes last so that the list follows the final state of the check box.
    UpdateListEnabled();
    return TRUE;
}

void CKopplaNot2BrRr::MarkLinkedRows()
{
    if (!m_rows.m_hWnd)
        return;
    const CRepNotDef& links = m_manager.Scratch().m_noteDefinition;
    int firstChecked = -1;
    for (int i = 0; i < m_rows.GetCount(); ++i) {
        const int row = static_cast<int>(m_rows.GetItemData(i));
        const bool linked = links.HasRowId(row);
        // Sets and clears alike, so running it again leaves no old check behind.
        m_rows.SetCheck(i, linked ? 1 : 0);
        if (linked && firstChecked < 0)
            firstChecked = i;
    }
    // One row of context above the first linked row.
    m_rows.SetTopIndex(firstChecked > 0 ? firstChecked - 1 : 0);
    m_rows.Invalidate();
}

void CKopplaNot2BrRr::UpdateListEnabled()
{
    if (m_rows.m_hWnd)
        m_rows.EnableWindow(m_numbered.IsChecked());
}

void CKopplaNot2BrRr::OnSelectionChanged(int selection)
{
    // A notice without a real change must not refill the list, as that would lose the user's
    // unstored checks.
    if (selection < 0 || selection == m_selection)
        return;
    m_selection = selection;
    FillNoteRowList(&m_rows, m_selection == 1);
    // Checks not yet stored are not carried over: the list shows what the heading holds.
    if (m_manager.Scratch().m_numberedNote)
        MarkLinkedRows();
}

LRESULT CKopplaNot2BrRr::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBaseDialog::OnControlChanged(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_KOPPLANOT_NUMBERED: UpdateListEnabled(); break;
    case IDC_KOPPLANOT_ALL:
    case IDC_KOPPLANOT_USED: OnSelectionChanged(m_selectionGroup.GetValue()); break;
    default: break;
    }
    return result;
}

BOOL CKopplaNot2BrRr::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The OK button has its own id, so its click is led to OnOK here.
    if (LOWORD(wParam) == IDC_KOPPLANOT_OK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

bool CKopplaNot2BrRr::AnyChecked() const
{
    for (int i = 0; i < m_rows.GetCount(); ++i)
        if (m_rows.GetCheck(i))
            return true;
    return false;
}

void CKopplaNot2BrRr::StoreLinks()
{
    // Disabled items too: a caption row that was linked before loses its link like any other.
    for (int i = 0; i < m_rows.GetCount(); ++i) {
        // The listed rows are the ones visited: with the used-rows selection, a link to a row not
        // listed is left as it is.
        const int row = static_cast<int>(m_rows.GetItemData(i));
        if (m_rows.GetCheck(i))
            m_manager.AddNoteRow(row);
        else
            m_manager.RemoveNoteRow(row);
    }
}

void CKopplaNot2BrRr::OnOK()
{
    const bool numbered = m_numbered.IsChecked();
    m_manager.SetNumberedNote(numbered ? 1 : 0);
    // Without numbering the dialog ends here, and the row links are neither asked about nor
    // changed.
    if (!numbered) {
        EndDialog(IDOK);
        return;
    }
    // Asked when numbering is on but no row is checked. An answer other than 1 keeps the dialog
    // open; 1 goes on and removes the link of every listed row.
    if (!AnyChecked() &&
        PMessageBoxQuestion(LoadResString(IDS_KOPPLANOT_NOTHING_CHECKED), LoadResString(IDS_KOPPLANOT_OK_CANCEL), 2,
                            2) != 1)
        return;
    StoreLinks();
    EndDialog(IDOK);
}

bool EditNoteRowLinks(CArRubMan& manager, bool ownNote)
{
    // Asked before the dialog is created; a refusal gives false, the same as Cancel.
    if (!GetBokfData().ConfirmStartModify(true))
        return false;
    CKopplaNot2BrRr dialog(manager, ownNote);
    return dialog.DoModal() == IDOK;
}
