/*
 * Shows and edits the action lists of the closing, one page class serving both the general list
 * and the annual report's. The grid data classes translate rows and columns into posts in the
 * list, while the page guards changes, keeps the note and marks the closing modified. New rows
 * come either from typing in the row after the last post or from a second dialog, where templates
 * are ticked and added to the same list on OK. The flag given to the constructors selects list,
 * note and titles together.
 */
#include "company/actions/ResAtgardsDlg.h"

#include "app/AppMessages.h"
#include "app/AppRuntime.h"
#include "app/StartupRegistry.h"
#include "company/actions/ActionLists.h"
#include "company/actions/ActionPagesStrings.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr WORD kNoteText = 0x0401;
constexpr int kKontrollMaxLength = 1000;

// Percentages in the order of the ATGCOL_ values, which index the array. They add up to 100 (15 +
// 4 + 11 + 10 + 4 × 15), so widening one column means narrowing another.
const int kColumnWidths[ATGCOL_COUNT] = {15, 4, 11, 10, 15, 15, 15, 15};

bool IsGreyColumn(int col) { return col == ATGCOL_KOMMENTAR || col == ATGCOL_HANVISNING; }

} // namespace

// ---- CResAtgardsGridData -------------------------------------------------------------------------

CString& CResAtgardsGridData::GetCellText(CString& text, int row, int col)
{
    // A row without a post, such as the empty one after the last, reads as empty text.
    const CAtgardPost* post = m_list.GetPost(row);
    text = post ? ActionCellText(*post, col) : CString();
    return text;
}

bool CResAtgardsGridData::StoreCellText(int row, int col, const CString& text)
{
    if (row < 0 || col < 0 || col >= ATGCOL_COUNT || IsReadOnly(row, col))
        return false;
    // The row just after the last post creates a new one: with 3 posts in rows 0 to 2, text stored
    // in row 3 adds the fourth.
    if (row == m_list.GetCount()) {
        auto post = std::make_unique<CAtgardPost>();
        // Number and sort order are taken before the post is added, so the list works them out
        // from the posts it already has.
        post->Nr.SetValue(m_list.NextUserNumber());
        post->SortOrder.SetValue(m_list.NextUserSortOrder());
        m_list.AddPost(std::move(post));
    }
    // Fetched from the list also for a new post, since ownership has moved there and the local
    // pointer is empty. A row that still has no post is refused.
    CAtgardPost* post = m_list.GetPost(row);
    if (!post)
        return false;
    StoreActionCell(*post, col, text);
    GetBokfData().SetModified(true);
    // The owner is optional; when there is one, it redraws the grid.
    if (m_owner)
        m_owner->OnCellStored();
    return true;
}

CString& CResAtgardsGridData::GetColumnHeading(CString& text, int col)
{
    // The heading is found by adding the column to the first id, so column 2 loads
    // IDS_ATGCOL_FIRST + 2. The string ids must therefore stay consecutive and in column order.
    text = col >= 0 && col < ATGCOL_COUNT ? LoadResString(IDS_ATGCOL_FIRST + static_cast<unsigned>(col)) : CString();
    return text;
}

bool CResAtgardsGridData::IsReadOnly(int, int col)
{
    return col == ATGCOL_KOMMENTAR_FG || col == ATGCOL_HANVISNING_FG;
}

int CResAtgardsGridData::GetCellControl(int row, int col)
{
    return col == ATGCOL_KLAR ? kGridCheckId : CPGridData::GetCellControl(row, col);
}

int CResAtgardsGridData::GetMaxTextLength(int row, int col)
{
    // The limit applies to this one column; the others keep the base class's length.
    return col == ATGCOL_KONTROLL ? kKontrollMaxLength : CPGridData::GetMaxTextLength(row, col);
}

bool CResAtgardsGridData::ShowsTitleTip(int row, int col)
{
    if (col == ATGCOL_KONTROLL || IsGreyColumn(col))
        return false;
    return CPGridData::ShowsTitleTip(row, col);
}

int CResAtgardsGridData::GetColumnPercent(int col)
{
    return col >= 0 && col < ATGCOL_COUNT ? kColumnWidths[col] : 0;
}

bool CResAtgardsGridData::IsGrey(int row, int col) const
{
    const CAtgardPost* post = m_list.GetPost(row);
    // Grey needs all three: an existing post, one of the two grey columns, and a post marked as
    // coming from the previous year. The empty last row is thus not grey.
    return post && IsGreyColumn(col) && post->FromPrevYear.GetValue() != 0;
}

COLORREF CResAtgardsGridData::GetEditableCellColor(int row, int col)
{
    // The same test is made for editable and read-only cells, so a grey cell looks alike in both
    // states.
    return IsGrey(row, col) ? kActionGrey : CPGridData::GetEditableCellColor(row, col);
}

COLORREF CResAtgardsGridData::GetReadOnlyCellColor(int row, int col)
{
    return IsGrey(row, col) ? kActionGrey : CPGridData::GetReadOnlyCellColor(row, col);
}

// ---- CResAtgardsDlg ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CResAtgardsDlg, CArdenoBaseDialog)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnRefreshAll)
END_MESSAGE_MAP()

CResAtgardsDlg::CResAtgardsDlg(bool general, CWnd* parent)
    : CArdenoBaseDialog(IDD_RES_ATGARDER, parent), m_general(general),
      m_gridData(general ? GetGeneralActions() : GetAnnualReportActions(), this)
{
}

CString& CResAtgardsDlg::Note()
{
    CBokfData& data = GetBokfData();
    // The result is a reference into the closing, so assigning to it stores the note there. Each
    // of the two pages has its own field.
    return m_general ? data.m_ClosingNote1 : data.m_ClosingNote2;
}

BOOL CResAtgardsDlg::OnInitDialog()
{
    // The template is the general page's; the annual report's page names its own list, before
    // the page base takes its title.
    if (!m_general) {
        SetDlgItemText(IDC_PAGE_TITLE, LoadResString(IDS_ACTIONS_ANNUAL_TITLE));
        SetDlgItemText(IDC_ATGARD_NOTE_LABEL, LoadResString(IDS_ACTIONS_ANNUAL_NOTE_LABEL));
    }
    CArdenoBaseDialog::OnInitDialog();
    static const PDialogAnchor kAnchors[] = {
        {IDC_ATGARD_GRID, 1, 1},
        {IDC_ATGARD_NOTE_LABEL, 0, -1},
        {IDC_ATGARD_NOTE, 1, -1},
        {-1, 0, 0},
    };
    // Only the pointer is stored, so the table is static and outlives this method. The entry with
    // -1 ends it.
    anchorTable = kAnchors;
    m_grid.AttachData(this, IDC_ATGARD_GRID, &m_gridData, nullptr);
    {
        // While the flag is set, OnControlChanged does not write the note back, so filling the
        // control does not count as an edit. The block ends the flag's scope once the control is
        // connected.
        CFlagSaver loading(m_loadingNote, true);
        m_note = Note();
        ConnectControl(&m_note, IDC_ATGARD_NOTE, kNoteText, -1, nullptr);
    }
    return TRUE;
}

bool CResAtgardsDlg::CanChangeControl()
{
    // Asked first, so that the protection and lock state below are read as they stand after it.
    if (!ConfirmStartModify())
        return false;
    const CBokfData& data = GetBokfData();
    return !data.IsWriteProtected() && !data.IsLocked(false);
}

LRESULT CResAtgardsDlg::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    // Returning 0 refuses the change before the control takes it.
    if (!CanChangeControl())
        return 0;
    // The view learns that the page is being edited.
    return CBaseDialog2::OnQueryChange(wParam, lParam);
}

LRESULT CResAtgardsDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    // The control's id is accepted from either half of wParam. Comparing with the stored note
    // keeps an unchanged text from marking the closing modified.
    if (LOWORD(wParam) == IDC_ATGARD_NOTE || HIWORD(wParam) == IDC_ATGARD_NOTE)
        if (!m_loadingNote && Note() != CString(m_note)) {
            Note() = m_note;
            GetBokfData().SetModified(true);
        }
    return 0;
}

BOOL CResAtgardsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_ATGARD_CREATE: OnCreate(); return TRUE;
    case ID_ATGARD_REMOVE: OnRemove(); return TRUE;
    default: return CArdenoBaseDialog::OnCommand(wParam, lParam);
    }
}

void CResAtgardsDlg::OnCreate()
{
    if (!CanChangeControl())
        return;
    // The dialog works directly on this page's list, and its OnOK adds the ticked templates there;
    // the grid is redrawn afterwards to show them.
    CResStandardAtgardsDlg choose(List(), m_general, this);
    choose.DoModal();
    RefreshGrid();
    GetBokfData().SetModified(true);
}

void CResAtgardsDlg::OnRemove()
{
    if (!CanChangeControl())
        return;
    // Only answer 1 removes; any other leaves the list as it was.
    if (PMessageBoxQuestion(LoadResString(IDS_ACTIONS_REMOVE_QUESTION), LoadResString(IDS_ACTIONS_OK_CANCEL), 2, 2) != 1)
        return;
    int row = -1, col = -1;
    // The row is used only when the grid has a current cell, and the closing is marked modified
    // only when a post was really removed.
    if (m_gridData.GetCurrentCell(row, col) && List().RemovePost(row))
        GetBokfData().SetModified(true);
    RefreshGrid();
}

void CResAtgardsDlg::OnCellStored()
{
    // Called from StoreCellText, which may also run while the grid has no window.
    if (m_grid.m_hWnd)
        m_grid.Invalidate();
}

void CResAtgardsDlg::RefreshGrid()
{
    if (m_grid.m_hWnd)
        m_grid.Redraw();
    // The note is copied again only when the closing holds another text, and under the loading
    // flag so that the copy is not taken for the user's own edit.
    if (m_hWnd && GetDlgItem(IDC_ATGARD_NOTE) && CString(m_note) != Note()) {
        CFlagSaver loading(m_loadingNote, true);
        m_note = Note();
    }
}

LRESULT CResAtgardsDlg::OnRefreshAll(WPARAM, LPARAM)
{
    RefreshGrid();
    Invalidate();
    return 0;
}

// ---- CResStandardAtgardsGridData -----------------------------------------------------------------

CString& CResStandardAtgardsGridData::GetCellText(CString& text, int row, int col)
{
    // Val decides the tick: 1 is ticked and can be cleared, 2 is ticked but fixed and grey, and
    // any other value shows an empty box.
    const CAllaStandardAtgardPost* item = m_list.GetTemplate(row);
    if (!item)
        text.Empty();
    else if (col == 0)
        text = item->Val.GetValue() == 1 || item->Val.GetValue() == 2 ? "1" : "0";
    else
        text = item->Kontroll;
    return text;
}

bool CResStandardAtgardsGridData::StoreCellText(int row, int col, const CString& text)
{
    CAllaStandardAtgardPost* item = m_list.GetTemplate(row);
    // Just the tick column can be stored, and a template with value 2 refuses it, in line with
    // IsReadOnly.
    if (!item || col != 0 || item->Val.GetValue() == 2)
        return false;
    // Exactly "1" sets the tick; any other text, the empty one included, clears it.
    item->Val.SetValue(text.CompareNoCase("1") == 0 ? 1 : 0);
    return true;
}

CString& CResStandardAtgardsGridData::GetColumnHeading(CString& text, int col)
{
    text = LoadResString(col == 0 ? IDS_ATGCOL_INGAR : IDS_ATGCOL_FIRST);
    return text;
}

bool CResStandardAtgardsGridData::IsReadOnly(int row, int col)
{
    const CAllaStandardAtgardPost* item = m_list.GetTemplate(row);
    // A row without a template is read-only too, so this grid gets no new rows by typing.
    return col != 0 || !item || item->Val.GetValue() == 2;
}

int CResStandardAtgardsGridData::GetCellControl(int row, int col)
{
    return col == 0 ? kGridCheckId : CPGridData::GetCellControl(row, col);
}

COLORREF CResStandardAtgardsGridData::GetEditableCellColor(int row, int col)
{
    const CAllaStandardAtgardPost* item = m_list.GetTemplate(row);
    return item && item->Val.GetValue() == 2 ? kActionGrey : CPGridData::GetEditableCellColor(row, col);
}

COLORREF CResStandardAtgardsGridData::GetReadOnlyCellColor(int row, int col)
{
    const CAllaStandardAtgardPost* item = m_list.GetTemplate(row);
    return item && item->Val.GetValue() == 2 ? kActionGrey : CPGridData::GetReadOnlyCellColor(row, col);
}

// ---- CResStandardAtgardsDlg ----------------------------------------------------------------------

CResStandardAtgardsDlg::CResStandardAtgardsDlg(CStandardAtgardHanterare& list, bool general, CWnd* parent)
    : CArdenoBaseDialog(IDD_RES_STANDARD_ATGARDER, parent), m_list(list), m_general(general), m_gridData(list)
{
    // The templates are loaded once and then stay in the list, so later openings reuse them.
    if (m_list.GetTemplateCount() == 0)
        m_list.LoadTemplate();
    // Marking comes after loading, as it needs the templates to be there, and is repeated at each
    // opening because the list may have changed in between.
    m_list.MarkTemplateChoices();
}

BOOL CResStandardAtgardsDlg::OnInitDialog()
{
    if (!m_general) {
        SetDlgItemText(IDC_PAGE_TITLE, LoadResString(IDS_ACTIONS_ANNUAL_TITLE));
        SetDlgItemText(IDC_ATGARD_STANDARD_TEXT, LoadResString(IDS_ACTIONS_ANNUAL_CHOOSE));
    }
    CArdenoBaseDialog::OnInitDialog();
    if (!m_general)
        SetWindowText(LoadResString(IDS_ACTIONS_ANNUAL_TITLE));
    m_grid.AttachData(this, IDC_ATGARD_GRID, &m_gridData, nullptr);
    return TRUE;
}

void CResStandardAtgardsDlg::OnOK()
{
    // Ticks change only the templates' Val until this call turns the chosen ones into posts, which
    // must happen before the dialog closes.
    m_list.AddChosenTemplates();
    CloseDialog(IDOK);
}

void RegisterActionPages()
{
    CStartupRegistry& registry = GetStartupRegistry();
    // Both pages use the same class: true gives the general list and false the annual report's.
    // The casts give the functions the CDialog pointer as their result type.
    registry.ReplacePageDialog(kGeneralActionsPage, [] { return static_cast<CDialog*>(new CResAtgardsDlg(true)); });
    registry.ReplacePageDialog(kAnnualReportActionsPageId,
                               [] { return static_cast<CDialog*>(new CResAtgardsDlg(false)); });
}
