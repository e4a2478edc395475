/*
 * Lets the user distribute a total over the rows of a statement and shows how much of it is left.
 * The grid data passes the grid's questions and typed texts on to its CRRFunkData, and each
 * accepted text calls back to the dialog, which recomputes the statement, the remainders and the
 * grid. The totals are read once when the dialog opens, so only the adjustments move the
 * remainders. Previews build a statement of their own instead of using the grid's.
 */
#include "pages/statements/RRFunkDlg.h"

#include "app/ModalContainerDlg.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "print/PrintHandler.h"
#include "pages/report/TranslateDlg.h"
#include "statements/StatementContext.h"
#include "statements/StatementTranslateItem.h"

#include <memory>

namespace {

constexpr int kTypeText = 1;
constexpr int kTypeAmount = 10;
// Read-only amount fields.
constexpr WORD kReadOnlyAmount = kEditReadOnly | 10;
constexpr int kPreviewFlagsEnglish = 64;

bool ClosingIsClosed()
{
    const CBokfData& data = GetBokfData();
    return data.IsWriteProtected() || data.IsLocked(false);
}

CString AmountText(const CNum2& amount)
{
    return amount.FormatText(NUMFMT_GROUPED);
}

} // namespace

// ---- CRRFunkGridData -----------------------------------------------------------------------------

CRRFunkGridData::CRRFunkGridData(CRRFunkDlg* owner) : m_owner(owner)
{
    m_statement.Prepare(0, false);
}

int CRRFunkGridData::GetRowCount() { return m_statement.GetRowCount(); }

CString& CRRFunkGridData::GetCellText(CString& text, int row, int col)
{
    text = m_statement.GetRowName(row, col, false);
    return text;
}

bool CRRFunkGridData::StoreCellText(int row, int col, const CString& text)
{
    // The read-only test comes first, so a write-protected or locked closing is never handed a
    // text. A refused text also skips the recomputation below.
    if (IsReadOnly(row, col) || !m_statement.SetCellText(row, col, text))
        return false;
    if (m_owner)
        m_owner->OnCellStored();
    return true;
}

CString& CRRFunkGridData::GetColumnHeading(CString& text, int col)
{
    text = CRRFunkData::GetColumnHeader(col);
    return text;
}

bool CRRFunkGridData::IsReadOnly(int row, int col)
{
    // A row outside the statement is answered here, so its index never reaches the statement's own
    // check.
    if (row < 0 || row >= m_statement.GetRowCount())
        return false;
    return ClosingIsClosed() || m_statement.IsCellReadOnly(row, col);
}

int CRRFunkGridData::GetCellType(int, int col) { return col == 0 ? kTypeText : kTypeAmount; }

bool CRRFunkGridData::IsCellBold(int row, int) { return m_statement.IsSumRow(row); }

// The five columns take 39 + 4 × 15 = 99 percent of the width.
int CRRFunkGridData::GetColumnPercent(int col) { return col == 0 ? 39 : 15; }

COLORREF CRRFunkGridData::GetEditableCellColor(int, int) { return RGB(255, 255, 192); }

COLORREF CRRFunkGridData::GetReadOnlyCellColor(int, int) { return RGB(255, 255, 255); }

// ---- CRRFunkDlg ------------------------------------------------------------------------------------

CRRFunkDlg::CRRFunkDlg(CWnd* parent) : CArdenoBaseDialog(IDD_RRFUNK, parent), m_gridData(this) {}

CRRFunkDlg::~CRRFunkDlg()
{
    // Runs however the dialog was closed, so cells stored before a Cancel still mark the closing
    // as modified.
    if (m_gridChanged)
        GetBokfData().SetModified(true);
}

BOOL CRRFunkDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    m_totalEdit.Attach(this, IDC_RRFUNK_TOTAL, kReadOnlyAmount);
    m_totalPreviousEdit.Attach(this, IDC_RRFUNK_TOTAL_PREVIOUS, kReadOnlyAmount);
    m_remainderEdit.Attach(this, IDC_RRFUNK_REMAINDER, kReadOnlyAmount);
    m_remainderPreviousEdit.Attach(this, IDC_RRFUNK_REMAINDER_PREVIOUS, kReadOnlyAmount);
    m_grid.AttachData(this, IDC_RRFUNK_GRID, &m_gridData, nullptr);

    if (CRRFunkData::SumPersonnelAndDepreciation(m_total, m_totalPrevious)) {
        // The totals are turned here, before UpdateRemainders subtracts the adjustments from the
        // members as they stand. Turning them later would mix two signs in the first remainder.
        if (IsResultSignReversed()) {
            m_total = CNum2::Negated(m_total);
            m_totalPrevious = CNum2::Negated(m_totalPrevious);
        }
        SetDlgItemText(IDC_RRFUNK_TOTAL, AmountText(m_total));
        SetDlgItemText(IDC_RRFUNK_TOTAL_PREVIOUS, AmountText(m_totalPrevious));
    }
    UpdateRemainders();
    return TRUE;
}

void CRRFunkDlg::UpdateRemainders()
{
    CNum2 adjusted, adjustedPrevious;
    m_gridData.Statement().SumAdjustments(adjusted, adjustedPrevious);
    // With 1000 to distribute and adjustments of 600 the remainder is 400; with adjustments of
    // 1100 it is -100, which shows that too much has been distributed.
    SetDlgItemText(IDC_RRFUNK_REMAINDER, AmountText(CNum2::Minus(m_total, adjusted)));
    SetDlgItemText(IDC_RRFUNK_REMAINDER_PREVIOUS, AmountText(CNum2::Minus(m_totalPrevious, adjustedPrevious)));
    // A new text drops the selection that the focus gave the edit; it is selected again.
    for (CPEdit* edit : {&m_remainderEdit, &m_remainderPreviousEdit})
        if (edit->m_hWnd && GetFocus() == edit && edit->SelectAllOnFocus())
            SelectEditTextOnFocus(edit);
}

void CRRFunkDlg::OnCellStored()
{
    CRRFunkData& statement = m_gridData.Statement();
    // The balances are distributed before the summing, so that the sums rest on the newly typed
    // adjustments.
    statement.DistributeAccountBalances();
    // Twice: a sum row takes the totals of the rows above it, which the first pass settles.
    statement.SumRowAmounts(false, false);
    statement.SumRowAmounts(false, false);
    m_gridChanged = true;
    UpdateRemainders();
    if (m_grid.m_hWnd)
        m_grid.Invalidate();
}

void CRRFunkDlg::Preview(bool english)
{
    CPrintOutputs* outputs = GetPrintOutputs();
    if (!outputs)
        return;
    const int flags = english ? kPreviewFlagsEnglish : 0;
    // Has to stay a named local: its lifetime spans both the printing and the modal preview, and
    // it ends when the function returns.
    CReverseResultSignScope reversed;
    auto job = std::make_unique<CPrintDocument>(2, 0);
    job->m_bModalPreview = 1;
    auto* statement = new CRRFunkData;
    // The language argument is 0 for English and 1 for Swedish, and it is set before the statement
    // is added to the job.
    statement->SetLanguage(english ? 0 : 1);
    job->AddWithHeader(statement, flags);
    job->AddPrintData(statement, flags);
    // If printing reports false, the unique_ptr deletes the job. Otherwise release hands the job
    // over to the preview, and it must not be used here afterwards.
    if (job->PrintWithDialog(1, 10000))
        outputs->ShowModalPreview(job.release());
}

void CRRFunkDlg::TranslateCurrentRow()
{
    if (ClosingIsClosed() || GetBokfData().GetEnglishSwitch() != 1)
        return;
    int row = -1, col = -1;
    // The row is checked against the current row count as well, since the grid may have no current
    // cell or one outside the statement.
    if (!m_gridData.GetCurrentCell(row, col) || row < 0 || row >= m_gridData.GetRowCount())
        return;
    CString swedish, english;
    if (!m_gridData.Statement().GetRowNameParts(row, swedish, english))
        return;
    CTranslateItem item(swedish, english);
    if (!ShowTranslateDialog(&item, this))
        return;
    // An accepted new name takes the same path as a typed cell, so the grid is redrawn and the
    // change is noted for the destructor.
    if (m_gridData.Statement().SetRowName(row, item.Swedish(), item.English()))
        OnCellStored();
}

BOOL CRRFunkDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The notification code is not examined, so a menu command or an accelerator with one of these
    // ids works like the button.
    switch (LOWORD(wParam)) {
    case ID_RRFUNK_TRANSLATE: TranslateCurrentRow(); return TRUE;
    case IDC_RRFUNK_PREVIEW: Preview(false); return TRUE;
    case IDC_RRFUNK_PREVIEW_ENGLISH: Preview(true); return TRUE;
    default: return CArdenoBaseDialog::OnCommand(wParam, lParam);
    }
}

int RunFunctionStatementDialog(CWnd* parent)
{
    // Declared before the page because the page prepares its statement in its constructor. Locals
    // are destroyed in reverse order, so the setting also outlasts the page.
    CReverseResultSignScope ledgerSign(false);
    if (!GetBokfData().m_IsOpen)
        return IDCANCEL;
    // The container is given the page's address, so the page is declared first and destroyed after
    // it.
    CRRFunkDlg page;
    CModalContainerDlg container(&page, parent);
    const int result = static_cast<int>(container.DoModal());
    if (result == IDOK)
        GetBokfData().SetModified(true);
    return result;
}

void RegisterFunctionStatementPage()
{
    // Every call of the factory creates a new dialog with new, and whoever asked for it receives
    // the pointer.
    GetStartupRegistry().ReplacePageDialog(kFunctionStatementPageId, []() -> CDialog* { return new CRRFunkDlg(); });
}
