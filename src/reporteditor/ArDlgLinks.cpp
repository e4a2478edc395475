// The editor's link commands: references of a table and the tracing of a cell's accounts.

#include "reporteditor/ArDlg.h"

#include "platform/gui/CmdUI.h"
#include "report/ReportDoc.h"
#include "report/RepTabell.h"
#include "reporteditor/ArKopplaRefDlg.h"
#include "reporteditor/ArSparaKontoDlg.h"

namespace {
constexpr UINT kLinkReferencesCommand = 45008;
constexpr UINT kTraceAccountsCommand = 45009;

bool IsLinkCommand(UINT id)
{
    return id == kLinkReferencesCommand || id == kTraceAccountsCommand;
}
} // namespace

bool CArDlg::OnLinkCommand(UINT id)
{
    if (!IsLinkCommand(id))
        return false;
    if (id == kTraceAccountsCommand) {
        TraceCurrentCell();
        return true;
    }
    CRepTabell* table = m_tableData.GetTable();
    CReportRub* heading = m_ctrl.GetTopLevelHeading();
    if (!table || !heading || !m_grid.m_hWnd)
        return true;
    // The open cell is stored before the table is copied for the dialog.
    int row = 0, col = 0;
    const bool hadCell = m_grid.GetCurrentCell(row, col);
    m_grid.MoveToCellQuiet(0, 0);
    if (hadCell)
        m_grid.MoveToCellQuiet(row, col);
    LinkReferences(this, heading, table);
    m_grid.Invalidate();
    return true;
}

// The current cell's text goes through the tracing dialog; what it gives back is stored as typed.
void CArDlg::TraceCurrentCell()
{
    int row = 0, col = 0;
    if (!m_grid.m_hWnd || !m_tableData.GetTable() || !m_grid.GetCurrentCell(row, col))
        return;
    // A cell that takes no typing takes no traced formula either.
    if (m_tableData.IsReadOnly(row, col) || !CanModifyControl(IDC_AR_TABLE) || !MayChangeReport())
        return;
    CString text = m_tableData.GetCellTextEx(row, col, 1);
    if (!TraceCellAccounts(this, text))
        return;
    m_tableData.SetCellTextEx(row, col, text, 1);
    m_grid.RestoreCurrentCell();
    m_grid.Invalidate();
}

bool CArDlg::UpdateLinkCommand(UINT id, CCmdUI* cmd)
{
    if (!IsLinkCommand(id))
        return false;
    if (id == kTraceAccountsCommand) {
        int row = 0, col = 0;
        cmd->Enable(m_grid.m_hWnd && m_grid.IsWindowVisible() && m_tableData.GetTable() != nullptr &&
                    m_grid.GetCurrentCell(row, col) && row > 0);
        return true;
    }
    const int focused = FocusedControl();
    cmd->Enable(id == kLinkReferencesCommand && m_tableData.GetTable() != nullptr &&
                (focused == IDC_AR_TABLE || focused == IDC_AR_TREE));
    return true;
}
