/*
 * Edits one annual report document: its name, place in the tree, page settings, text parts and
 * table columns. The constructor loads the layout into m_layout and borrows the row manager of
 * CArCtrl, whose scratch heading supplies the page settings and note links shown. OnInitDialog
 * fills the controls with m_filling raised, and CArDefAltGrid then edits the column definitions. A
 * new parent or note link goes to the row manager at once, whereas name, page settings and layout
 * wait for OnOK. There the checks come first, then the writing, and the outcome is left in the row
 * manager and m_layout.
 */
#include "reporteditor/ArModifyDocDlg.h"

#include "data/BokfData.h"
#include "platform/gui/Controls.h"
#include "report/ArFieldMan.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "pages/report/ArRubMan.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArDefAltGrid.h"
#include "reporteditor/KopplaNot2BrRr.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// Under K2 a level-1 document with one of these ids may change parent; OnInitDialog disables the
// parent choice for other level-1 documents.
const char* const kArModifyMovableIds[9] = {"S0010", "S0040", "S1880", "S1890", "S1900",
                                           "S1990", "S2012", "S1930", "S2611"};
// Under K2 these are matched against the level-1 document a row lies in, not the row itself, so a
// nested document can be offered as parent without having its own id here.
const char* const kArModifyParentIds[13] = {"S0010", "S0040", "S0720", "S0740", "S1000", "S2010", "S1880",
                                           "S1890", "S1990", "S1900", "S2611", "2012",  "S1930"};

namespace {

constexpr unsigned IDS_ANNUAL_REPORT = 63037;
constexpr unsigned IDS_ARMOD_CREATE_TITLE = 32380;
constexpr unsigned IDS_ARMOD_NO_PARENT = 32381;
constexpr unsigned IDS_ARMOD_PARENT_IS_SELF = 32382;
constexpr unsigned IDS_ARMOD_NAME_NOT_UNIQUE = 32383;
constexpr unsigned IDS_ARMOD_WIDTHS_TOO_LARGE = 32384;
constexpr unsigned IDS_ARMOD_PRESET_CAPTION = 32385;

// Upper bound for a typed column count; OnCountChanged corrects larger numbers to it.
constexpr int kMaxColumns = 10;

// The base and company fields the grid offers as column headings, in the order offered.
constexpr const char* kPresetHeadingNames[23] = {
    "AktÅrBR",     "FgÅrBR",       "FFgÅrBR",           "FFFgÅrBR",           "FFFFgÅrBR", "AktÅrRR",
    "FgÅrRR",      "FFgÅrRR",      "FFFgÅrRR",          "FFFFgÅrRR",          "MAktÅRRR",  "MFgÅrRR",
    "Räkår",       "FgRäkår",      "FFgRäkår",          "FFFgRäkår",          "FFFFgRäkår", "RäkårLångt",
    "FgRäkårLångt", "Räkenskapsår start", "Räkenskapsår slut", "EnhetKr", "FgRäkÅr",
};

// The comparison is exact, including case. The empty id of a row that is no document matches
// nothing, as neither list has an empty entry.
bool IsIn(const char* const* ids, size_t count, const CString& id)
{
    for (size_t i = 0; i < count; ++i)
        if (id == ids[i])
            return true;
    return false;
}

bool IsMovableId(const CString& id) { return IsIn(kArModifyMovableIds, std::size(kArModifyMovableIds), id); }
bool IsPossibleParentId(const CString& id) { return IsIn(kArModifyParentIds, std::size(kArModifyParentIds), id); }

bool IsK2() { return ReportRuleFramework() == FRAMEWORK_K2; }

// Accepts null. A true result also guarantees that row->heading is set, which DocumentIdOf and
// FillParentCombo rely on when they use it unchecked.
bool IsDocumentRow(const CArTreeItem* row) { return row && row->m_kind == 2 && row->isHeading && row->heading; }

// Gives an empty id for null and for rows that are no document, so callers can compare the result
// without a test of their own.
CString DocumentIdOf(const CArTreeItem* row)
{
    return IsDocumentRow(row) ? row->heading->GetDocumentId() : CString();
}

// The level-1 document a row lies in (the row itself at level 1); null for the root row.
CArTreeItem* TopLevelRow(CArTreeItems& tree, CArTreeItem* row)
{
    // A row at level 3 with parents at levels 2 and 1 climbs two steps and stops. The root is no
    // document row, so it comes out as null.
    while (row && row->m_level > 1)
        row = tree.GetParent(row);
    return IsDocumentRow(row) ? row : nullptr;
}

// The row itself or its nearest ancestor with the document id; null when none has it.
CArTreeItem* EnclosingDocument(CArTreeItems& tree, CArTreeItem* row, const char* id)
{
    // The walk stops at the root, kind 0, without looking at it.
    for (; row && row->m_kind != 0; row = tree.GetParent(row))
        if (DocumentIdOf(row) == id)
            return row;
    return nullptr;
}

// Breaks are removed, not replaced by a space: "Kort\r\nfristig" becomes "Kortfristig".
CString WithoutLineBreaks(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != '\r' && text[i] != '\n')
            result += text[i];
    return result;
}

// "Netto\t2023" gives "Netto"; a text without a tab is returned whole.
CString FirstTabField(const CString& text)
{
    const int tab = text.Find('\t');
    return tab < 0 ? text : text.Left(tab);
}

// The text of the function-classified income statement's row with the key; false for none.
bool FunctionStatementRowText(int key, CString& text)
{
    // Built for this one lookup and searched from the top, so the first row with the key wins.
    CRRFunkData statement;
    for (int r = 0; r < statement.GetRowCount(); ++r)
        if (statement.GetRowKey(r) == key) {
            text = FirstTabField(statement.GetRowName(r, 0, false));
            return true;
        }
    return false;
}

// A reference is either a name starting with "@" or a row number. The name is looked up with its
// "@" kept, and the number is read with atoi, which gives 0 for text that does not start as a
// number.
bool FindTemplateRowText(const CString& reference, int presentation, CString& text)
{
    const bool byName = reference.GetLength() > 0 && reference[0] == '@';
    const int id = byName ? 0 : std::atoi(reference.GetString());
    // For a key of the function-classified statement this answer is final: if no row has the key,
    // the templates below are not tried.
    if (presentation == 1 && !byName && IsRRFunkRowKey(id))
        return FunctionStatementRowText(id, text);
    // The balance sheet comes first and wins if both templates hold the reference. The income
    // statement template takes part only when the presentation is not 1.
    std::vector<const CBrRrTreeNodePtrList*> templates = {&GetBalanceSheetTemplate()};
    if (presentation != 1)
        templates.push_back(&GetIncomeStatementTemplate());
    for (const CBrRrTreeNodePtrList* list : templates) {
        const CBrRrMallNodeInfo* row =
            byName ? list->FindRowByName(reference) : list->FindRow(static_cast<uint32_t>(id));
        if (row) {
            text = row->m_text;
            return true;
        }
    }
    return false;
}

} // namespace

// Turns a comma-separated list of references into the row texts, joined by ", ". Empty parts and
// references that no template knows are left out, so "12, ,99" gives only the text of row 12 when
// 99 is unknown.
CString DescribeLinkedRows(const CString& references)
{
    const int presentation = GetBokfData().m_IncomeStatementForm.GetValue();
    CString result;
    int start = 0;
    // Equality is allowed so that the part after the last comma is handled too. For "12,7" the
    // length is 4: the first round takes "12" and moves start to 3, the second takes "7" and moves
    // it to 5, which ends the loop. An empty text makes one round with an empty part.
    while (start <= references.GetLength()) {
        int comma = references.Find(',', start);
        if (comma < 0)
            comma = references.GetLength();
        CString part = references.Mid(start, comma - start);
        part.Trim();
        // Moved on before the checks, so that the continue below cannot meet the same part again.
        start = comma + 1;
        CString text;
        if (part.IsEmpty() || !FindTemplateRowText(part, presentation, text))
            continue;
        if (!result.IsEmpty())
            result += ", ";
        result += text;
    }
    return WithoutLineBreaks(result);
}

// ---- The dialog --------------------------------------------------------------------------------

CModifyDocDlg::CModifyDocDlg(CWnd* owner, CArCtrl& ctrl, int newDocument, int ownNote, int restricted)
    : CArdenoBaseDialog(IDD_AR_MODIFY_DOCUMENT, owner), m_owner(owner),
      m_layout(ctrl.LoadDocumentLayout(owner, newDocument)), m_ctrl(ctrl), m_rubMan(ctrl.GetRubMan()),
      m_newDocument(newDocument ? 1 : 0), m_ownNote(ownNote ? 1 : 0), m_restricted(restricted ? 1 : 0),
      m_currentRow(ctrl.GetCurrentRow())
{
    m_bAnnualReport = true;
}

CModifyDocDlg::~CModifyDocDlg() = default;

// Null when the control is missing or is no combo box; the callers test for it.
CComboBox* CModifyDocDlg::ParentCombo()
{
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_ARMOD_PARENT));
}

// The item data is the tree row's pointer, stored by FillParentCombo, so it holds only as long as
// the tree keeps that row. No selection gives null, which OnOK turns into a refusal.
CArTreeItem* CModifyDocDlg::SelectedParent()
{
    CComboBox* combo = ParentCombo();
    if (!combo)
        return nullptr;
    const int index = combo->GetCurSel();
    return index < 0 ? nullptr : reinterpret_cast<CArTreeItem*>(combo->GetItemData(index));
}

void CModifyDocDlg::Enable(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

// Writing to an edit field sends EN_CHANGE, which would lead back into OnCountChanged; the raised
// flag stops that. The old value is restored instead of false, because OnInitDialog calls this in
// the middle of its own fill.
void CModifyDocDlg::SetCountText(int count)
{
    const bool filling = m_filling;
    m_filling = true;
    CString text;
    text.Format("%d", count);
    SetDlgItemText(IDC_ARMOD_COUNT, text);
    m_filling = filling;
}

BOOL CModifyDocDlg::OnInitDialog()
{
    m_filling = true;
    CArdenoBaseDialog::OnInitDialog();
    if (m_newDocument)
        SetWindowText(LoadResString(IDS_ARMOD_CREATE_TITLE));

    CheckDlgButton(IDC_ARMOD_TEXT_BEFORE, m_layout.hadTextBefore ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ARMOD_TABLE, m_layout.hadTable ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ARMOD_TEXT_AFTER, m_layout.hadTextAfter ? BST_CHECKED : BST_UNCHECKED);
    // The heading line belongs to the table, so without a table the box starts unticked whatever
    // the layout says. OnOK uses the same rule when it looks for changes.
    CheckDlgButton(IDC_ARMOD_HEADING_LINE,
                   m_layout.hadTable && m_layout.newTableHeadingLine ? BST_CHECKED : BST_UNCHECKED);
    // The wanted parts start out equal to the present ones, and this is done before the grid is
    // built on the same layout.
    m_layout.wantTextBefore = m_layout.hadTextBefore;
    m_layout.wantTable = m_layout.hadTable;
    m_layout.wantTextAfter = m_layout.hadTextAfter;
    m_grid = std::make_unique<CArDefAltGrid>(m_layout);
    m_grid->Initialise(this, IDC_ARMOD_GRID);
    SetCountText(m_layout.hadTable ? m_grid->GetColumnCount() : 0);

    // An existing document without a start parent cannot be named or placed here, so those fields
    // are disabled below. OnOK tests the same condition; if the two differed, it could demand a
    // parent from a combo that was never filled.
    const bool placed = m_rubMan.GetStartParent() || m_newDocument;
    if (placed) {
        SetDlgItemText(IDC_ARMOD_NAME, m_rubMan.GetName());
        FillParentCombo();
        CheckDlgButton(IDC_ARMOD_PAGE_BREAK, m_rubMan.Scratch().m_pageBreak == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    CArTreeItem* edited = m_newDocument ? nullptr : m_ctrl.GetCurrentRow();
    // Under K2 a level-1 document outside the movable ids stays where it is. FillParentCombo still
    // lists the root for it, so OnOK can find a selected parent in the disabled combo.
    if (IsK2() && !m_newDocument && edited && edited->m_level == 1 && !IsMovableId(DocumentIdOf(edited))) {
        Enable(IDC_ARMOD_PARENT_LABEL, false);
        Enable(IDC_ARMOD_PARENT, false);
    }
    const CArTreeItem* startParent = m_rubMan.GetStartParent();
    // Page header, page number and restart can be set only for an existing document directly below
    // the root; for others the boxes are disabled.
    if (!m_newDocument && startParent && startParent->m_kind == 0) {
        const CReportRub& work = m_rubMan.Scratch();
        CheckDlgButton(IDC_ARMOD_PAGE_HEADER, work.m_showPageHeader == 1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_ARMOD_PAGE_NUMBER, work.m_showPageNumber == 1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_ARMOD_RESTART_NUMBERS, work.m_restartPageNumbers == 1 ? BST_CHECKED : BST_UNCHECKED);
    } else {
        for (int id : {IDC_ARMOD_PAGE_HEADER, IDC_ARMOD_PAGE_NUMBER, IDC_ARMOD_RESTART_NUMBERS})
            Enable(id, false);
    }
    if (!placed)
        for (int id : {IDC_ARMOD_NAME, IDC_ARMOD_PARENT, IDC_ARMOD_PAGE_BREAK})
            Enable(id, false);

    RefreshLinkedRows();

    if (m_restricted) {
        // The page break box is not in this list, so a restricted dialog can still change it for a
        // placed document.
        for (int id : {IDC_ARMOD_NOTE_GROUP, IDC_ARMOD_LINK_NOTE, IDC_ARMOD_LINKED_ROWS, IDC_ARMOD_TREE_GROUP,
                       IDC_ARMOD_NAME_LABEL, IDC_ARMOD_NAME, IDC_ARMOD_PARENT_LABEL, IDC_ARMOD_PARENT,
                       IDC_ARMOD_PARTS_GROUP, IDC_ARMOD_TEXT_BEFORE, IDC_ARMOD_TABLE, IDC_ARMOD_COUNT_LABEL,
                       IDC_ARMOD_COUNT, IDC_ARMOD_HEADING_LINE, IDC_ARMOD_GRID, IDC_ARMOD_TEXT_AFTER,
                       IDC_ARMOD_PAGE_HEADER, IDC_ARMOD_PAGE_NUMBER, IDC_ARMOD_RESTART_NUMBERS})
            Enable(id, false);
        // The grid's own window is disabled as well, separately from the control with the grid's
        // id.
        if (CWnd* grid = m_grid->GetWindow())
            grid->EnableWindow(FALSE);
    }
    m_filling = false;
    return TRUE;
}

// Lists the rows the edited document may lie under, each with its tree row as item data, and
// selects one. A note's usual place goes before the current parent, or before the current row when
// the document is new.
void CModifyDocDlg::FillParentCombo()
{
    CComboBox* combo = ParentCombo();
    CArTreeItems* tree = m_rubMan.GetTree();
    if (!combo)
        return;
    combo->ResetContent();
    if (!tree)
        return;
    const bool k2 = IsK2();
    CArTreeItem* edited = m_newDocument ? nullptr : m_ctrl.GetCurrentRow();
    CArTreeItem* current = m_newDocument ? m_currentRow : m_rubMan.GetNewParent();
    // The notes' usual place: the notes document, or under K2 the document the current row
    // lies in when that is S2010.
    CArTreeItem* preferred = nullptr;
    if (m_ownNote) {
        if (k2)
            preferred = EnclosingDocument(*tree, m_currentRow, "S2010");
        // Also reached under K2 when the current row does not lie in S2010; the first S1000 in the
        // tree is then taken.
        if (!preferred)
            for (CArTreeItem* row = tree->GetFirst(); row && row->m_kind != 6; row = tree->GetNext(row))
                if (DocumentIdOf(row) == "S1000") {
                    preferred = row;
                    break;
                }
    }
    int preferredIndex = -1;
    int currentIndex = -1;
    for (CArTreeItem* row = tree->GetFirst(); row && row->m_kind != 6; row = tree->GetNext(row)) {
        int index = -1;
        if (row->m_kind == 0) {
            // Outside K2 the root is offered to all. Under K2 it needs an edited document that is
            // movable or already at level 1, so a new document cannot be put directly below the
            // root.
            const bool listed =
                !k2 || (edited && (IsMovableId(DocumentIdOf(edited)) || edited->m_level == 1));
            if (listed)
                index = combo->AddString(LoadResString(IDS_ANNUAL_REPORT));
        } else if (IsDocumentRow(row) && m_rubMan.CanMoveTo(row)) {
            // Under K2 a document at level 3 below S1000 is listed because S1000 is among the
            // parent ids, provided the row manager allows the move.
            CArTreeItem* top = TopLevelRow(*tree, row);
            if (!k2 || (top && IsPossibleParentId(DocumentIdOf(top))))
                index = combo->AddString(row->heading->GetName());
        }
        if (index < 0)
            continue;
        combo->SetItemData(index, reinterpret_cast<uintptr_t>(row));
        if (row == preferred)
            preferredIndex = index;
        if (row == current)
            currentIndex = index;
    }
    const int selected = preferredIndex >= 0 ? preferredIndex : currentIndex;
    if (selected >= 0) {
        combo->SetCurSel(selected);
        // Selecting by code sends no CBN_SELCHANGE, so OnParentChanged does not run and the row
        // manager has to be told here. If neither row was listed, nothing is selected and its
        // parent is left as it was.
        m_rubMan.SetNewParent(reinterpret_cast<CArTreeItem*>(combo->GetItemData(selected)));
    }
}

void CModifyDocDlg::RefreshLinkedRows()
{
    const CReportRub& work = m_rubMan.Scratch();
    // A document that is no numbered note gets an empty text, which also clears what an earlier
    // call wrote.
    SetDlgItemText(IDC_ARMOD_LINKED_ROWS,
                   work.m_numberedNote ? DescribeLinkedRows(work.m_noteDefinition.GetRowNamesText()) : CString());
}

void CModifyDocDlg::FillPresetColumnHeadings(std::vector<CString>& entries)
{
    CReportCtrl* report = m_ctrl.GetReportCtrl();
    if (!report)
        return;
    // The field values are refreshed once, before the loop reads them, so the list shows the
    // report's present values.
    CArFieldMan& fields = report->RefreshFieldValues();
    for (const char* name : kPresetHeadingNames) {
        if (!fields.HasField(name))
            continue;
        CString value;
        // The value is found by position: name i belongs to value i. A known field that is not
        // among the base names, or has no value at its position, is still offered, with an empty
        // value.
        for (size_t i = 0; i < fields.m_baseNames.size(); ++i)
            if (fields.m_baseNames[i] == name) {
                value = i < fields.m_baseValues.size() ? fields.m_baseValues[i] : CString();
                break;
            }
        value.Replace("\r\n", " ");
        CString entry;
        // A field AktÅrBR with the value 2023-12-31 becomes "#AktÅrBR#", a tab and "2023-12-31".
        // Line breaks were turned into spaces above, so each entry stays on one row.
        entry.Format("#%s#\t%s", name, value.GetString());
        entries.push_back(entry);
    }
}

CString CModifyDocDlg::GetPresetColumnCaption()
{
    return LoadResString(IDS_ARMOD_PRESET_CAPTION);
}

// Handles the grid's drop-down itself and leaves other controls to the base class. The first entry
// that begins with the typed text, ignoring case, is selected, otherwise the first in the list. As
// entries begin with "#", "#akt" can find AktÅrBR but "akt" cannot.
void CModifyDocDlg::FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText)
{
    if (ctrlId != IDC_ARMOD_GRID || !list) {
        CArdenoBaseDialog::FillComboList(ctrlId, list, text, wholeText);
        return;
    }
    list->ResetContent();
    std::vector<CString> entries;
    FillPresetColumnHeadings(entries);
    int typed = -1;
    for (const CString& entry : entries) {
        const int at = list->AddString(entry);
        if (typed == -1 && !text.IsEmpty() && entry.Left(text.GetLength()).CompareNoCase(text) == 0)
            typed = at;
    }
    if (list->GetCount() > 0)
        list->SetCurSel(typed == -1 ? 0 : typed);
}

CString CModifyDocDlg::GetComboHeaderText(int ctrlId)
{
    // Must test the same id as FillComboList, so that the caption goes with the preset list.
    if (ctrlId != IDC_ARMOD_GRID)
        return CArdenoBaseDialog::GetComboHeaderText(ctrlId);
    return GetPresetColumnCaption();
}

// ---- Changes -----------------------------------------------------------------------------------

void CModifyDocDlg::OnCountChanged()
{
    // Changes written by code, and those arriving before the grid exists, are not the user's and
    // are ignored.
    if (m_filling || !m_grid)
        return;
    CString text;
    GetDlgItemText(IDC_ARMOD_COUNT, text);
    text.Trim();
    // A field emptied while typing waits for the next digit.
    if (text.IsEmpty())
        return;
    int count = std::atoi(text.GetString());
    // "12" becomes 10, while "0" and text without a number become 1. "03" is within bounds but
    // differs from "3", so the field is rewritten in that case too.
    const int bounded = std::clamp(count, 1, kMaxColumns);
    if (bounded != count || text != CString(std::to_string(count).c_str()))
        SetCountText(bounded);
    count = bounded;
    m_grid->SetColumnCount(count);
    // Giving a number of columns implies wanting a table, so its box is ticked as well.
    CheckDlgButton(IDC_ARMOD_TABLE, BST_CHECKED);
}

void CModifyDocDlg::OnParentChanged()
{
    CArTreeItem* parent = SelectedParent();
    // A row the manager does not accept leaves its parent unchanged; OnOK tries the selected
    // parent again and refuses if it is not taken.
    if (parent && m_rubMan.CanMoveTo(parent))
        m_rubMan.SetNewParent(parent);
}

void CModifyDocDlg::OnLinkNote()
{
    // Permission to modify is asked before the link editor opens, because its changes go to the
    // row manager and do not wait for OK.
    if (!GetBokfData().ConfirmStartModify(true))
        return;
    if (EditNoteRowLinks(m_rubMan, m_ownNote != 0))
        RefreshLinkedRows();
}

BOOL CModifyDocDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_ARMOD_COUNT:
        if (code == EN_CHANGE)
            OnCountChanged();
        break;
    case IDC_ARMOD_PARENT:
        if (code == CBN_SELCHANGE)
            OnParentChanged();
        break;
    case IDC_ARMOD_LINK_NOTE:
        if (code == BN_CLICKED) {
            OnLinkNote();
            return TRUE;
        }
        break;
    case IDC_ARMOD_OK:
    case IDOK:
        if (code == BN_CLICKED) {
            OnOK();
            return TRUE;
        }
        break;
    case 505:
    case 506:
        // Each definition row in the grid stands for one table column: 505 deletes one and 506
        // inserts one. The count field is then set from the grid through SetCountText, so
        // OnCountChanged does not set the columns a second time.
        if (m_grid) {
            if (id == 505)
                m_grid->DeleteDefinitionRow();
            else
                m_grid->InsertDefinitionRow();
            SetCountText(m_grid->GetColumnCount());
        }
        return TRUE;
    default: break;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CModifyDocDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A click beside the grid ends its cell edit and closes its drop-down.
    if ((message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN) && m_grid) {
        m_grid->EndCellEdit();
        m_grid->CloseDropDown();
    }
    // The grid's open cell control is closed while the windows it lies in still exist; the
    // grid object itself outlives the dialog's window.
    if (message == WM_DESTROY && m_grid && m_grid->GetWindow()) {
        m_grid->CloseDropDown();
        m_grid->CloseEditor();
    }
    // The message is passed on in every case; the grid work above comes in addition and is done
    // first.
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

void CModifyDocDlg::OnCancel()
{
    // While a cell is being edited, the first cancel only ends that edit; the next one closes the
    // dialog.
    if (m_grid && m_grid->IsEditingCell()) {
        m_grid->EndCellEdit();
        return;
    }
    EndDialog(IDCANCEL);
}

// ---- OK ----------------------------------------------------------------------------------------

void CModifyDocDlg::Refuse(const CString& text, int focusId)
{
    // Only warns and moves the focus; the caller must return afterwards to keep the dialog open.
    WarningBox(text);
    if (CWnd* control = GetDlgItem(focusId))
        control->SetFocus();
}

// Keeps a document from being placed inside itself. The row itself counts: with B below A and A
// being edited, both A and B give true. A new document has nothing below it yet, so the answer is
// false.
bool CModifyDocDlg::LiesBelowEdited(CArTreeItem* row) const
{
    CArTreeItem* edited = m_newDocument ? nullptr : m_ctrl.GetCurrentRow();
    CArTreeItems* tree = m_rubMan.GetTree();
    if (!edited || !row || !tree)
        return false;
    for (CArTreeItem* r = row; r && r->m_kind != 0; r = tree->GetParent(r))
        if (r == edited)
            return true;
    return false;
}

// Compares the grid with the columns as loaded, so it must run before OnOK clears those vectors.
// With loaded widths 40 and 60 and grid widths 50 and 50, the first column already decides.
bool CModifyDocDlg::ColumnsDiffer() const
{
    const int count = m_grid->GetColumnCount();
    // Leaving here on unequal counts also keeps columnHeadings[i] within range below. The other
    // three vectors may be shorter; a missing year reads as empty, a missing type or width as -1.
    if (static_cast<size_t>(count) != m_layout.columnHeadings.size())
        return true;
    for (int c = 0; c < count; ++c) {
        const CArDefAltRad& d = m_grid->GetDefinition(c);
        const auto i = static_cast<size_t>(c);
        const CString year = i < m_layout.columnYears.size() ? m_layout.columnYears[i] : CString();
        const int type = i < m_layout.columnTypes.size() ? static_cast<int>(m_layout.columnTypes[i]) : -1;
        const int width = i < m_layout.columnWidths.size() ? static_cast<int>(m_layout.columnWidths[i]) : -1;
        if (d.heading != m_layout.columnHeadings[i] || d.year != year || d.type != type || d.width != width)
            return true;
    }
    return false;
}

void CModifyDocDlg::OnOK()
{
    // The open cell edit is ended first, so that the widths and definitions read below are not
    // taken in the middle of it.
    if (m_grid)
        m_grid->EndCellEdit();
    // If permission to modify is not given, the dialog closes as cancelled and nothing below is
    // written.
    if (!GetBokfData().ConfirmStartModify(m_fullEdit == 0)) {
        EndDialog(IDCANCEL);
        return;
    }
    const bool placed = m_rubMan.GetStartParent() || m_newDocument;
    CString name;
    GetDlgItemText(IDC_ARMOD_NAME, name);
    name.Trim();
    CArTreeItem* parent = SelectedParent();
    if (placed) {
        if (!parent) {
            Refuse(LoadResString(IDS_ARMOD_NO_PARENT), IDC_ARMOD_PARENT);
            return;
        }
        if (LiesBelowEdited(parent)) {
            Refuse(LoadResString(IDS_ARMOD_PARENT_IS_SELF), IDC_ARMOD_PARENT);
            return;
        }
        // Uniqueness is judged under the parent chosen now.
        if (parent != m_rubMan.GetNewParent())
            m_rubMan.SetNewParent(parent);
        // A parent still different after SetNewParent means the manager did not take it. This
        // shares its message with an empty name and a name not allowed under that parent.
        if (name.IsEmpty() || parent != m_rubMan.GetNewParent() || !m_rubMan.IsNameAllowed(name)) {
            Refuse(LoadResString(IDS_ARMOD_NAME_NOT_UNIQUE), IDC_ARMOD_NAME);
            return;
        }
    }
    int widths = 0;
    // Widths are percentages of at most 100 together, and negative ones count as 0. Columns of 40,
    // 35 and 30 give 105 and are refused, with the sum shown in the message; exactly 100 passes.
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
        widths += std::max(0, m_grid->GetDefinition(c).width);
    if (widths > 100) {
        CString text;
        text.Format(LoadResString(IDS_ARMOD_WIDTHS_TOO_LARGE).GetString(), widths);
        Refuse(text, IDC_ARMOD_GRID);
        return;
    }

    // Reached only when all checks have passed, so a refusal leaves the name and page settings as
    // they were.
    if (placed) {
        m_rubMan.SetNewParent(parent);
        m_rubMan.Rename(name);
        // A new document takes its name as heading text too; an existing one keeps the heading
        // text it has.
        if (m_newDocument)
            m_rubMan.SetHeadingText(name);
        m_rubMan.SetPageBreak(Checked(IDC_ARMOD_PAGE_BREAK) ? 1 : 0);
        m_rubMan.SetShowPageHeader(Checked(IDC_ARMOD_PAGE_HEADER) ? 1 : 0);
        m_rubMan.SetShowPageNumber(Checked(IDC_ARMOD_PAGE_NUMBER) ? 1 : 0);
        m_rubMan.SetRestartPageNumbers(Checked(IDC_ARMOD_RESTART_NUMBERS) ? 1 : 0);
    }
    CArDocumentLayout& r = m_layout;
    // Saved before newTableHeadingLine is overwritten below. Without a loaded table it counts as
    // 0, matching the box that started unticked, so an untouched dialog reports no change here.
    const int loadedLine = r.hadTable ? r.newTableHeadingLine : 0;
    r.wantTextBefore = Checked(IDC_ARMOD_TEXT_BEFORE) ? 1 : 0;
    r.wantTable = Checked(IDC_ARMOD_TABLE) ? 1 : 0;
    r.wantTextAfter = Checked(IDC_ARMOD_TEXT_AFTER) ? 1 : 0;
    r.headingLine = Checked(IDC_ARMOD_HEADING_LINE) ? 1 : 0;
    r.newTableHeadingLine = r.headingLine;
    // Has to be worked out before the vectors are cleared, because ColumnsDiffer reads the loaded
    // columns from them.
    r.changed = r.wantTextBefore != r.hadTextBefore || r.wantTable != r.hadTable ||
                r.wantTextAfter != r.hadTextAfter || r.headingLine != loadedLine || ColumnsDiffer();
    r.columnHeadings.clear();
    r.columnYears.clear();
    r.columnTypes.clear();
    r.columnWidths.clear();
    // The columns are written back only for a changed layout. Otherwise the vectors stay empty,
    // which does not mean a table without columns, so changed must be read first.
    if (r.changed)
        for (int c = 0; c < m_grid->GetColumnCount(); ++c) {
            const CArDefAltRad& d = m_grid->GetDefinition(c);
            r.columnHeadings.push_back(d.heading);
            r.columnYears.push_back(d.year);
            r.columnTypes.push_back(static_cast<unsigned>(d.type));
            // Negative widths are raised to 0 before the cast, since -1 as an unsigned number
            // would become a huge width.
            r.columnWidths.push_back(static_cast<unsigned>(std::max(0, d.width)));
        }
    EndDialog(IDOK);
}
