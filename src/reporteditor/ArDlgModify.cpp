// The editor's document-properties commands: "Ändra dokument" and the new own document or note.

#include "reporteditor/ArDlg.h"

#include "data/BokfData.h"
#include "platform/gui/CmdUI.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArModifyDocDlg.h"

namespace {
constexpr UINT kModifyCommands[] = {9827, 45000, 40801, 1666, 1007, 9519};

bool IsModifyCommand(UINT id)
{
    for (UINT c : kModifyCommands)
        if (c == id)
            return true;
    return false;
}

// Sets the byte for the scope and puts its earlier value back.
class CBusyScope
{
public:
    explicit CBusyScope(unsigned char& busy) : m_busy(busy), m_previous(busy) { m_busy = 1; }
    ~CBusyScope() { m_busy = m_previous; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    unsigned char& m_busy;
    unsigned char m_previous;
};
} // namespace

void CArDlg::ModifyDocument(int newDocument, int ownNote, int restricted)
{
    CBusyScope busy(m_busy);
    CArTreeItem* row = m_ctrl.GetCurrentRow();
    if (!row)
        return;
    if (!newDocument && !(row->m_kind == 2 && row->isHeading && row->heading))
        return;
    if (!CanModifyControl(IDC_AR_FIELD))
        return;
    // What was typed belongs to the parts as they are now.
    if (m_textsModified)
        SaveItemTexts();

    CArRubMan& manager = m_ctrl.GetRubMan();
    manager.Reset();
    manager.SetController(m_ctrl.GetReportCtrl());
    manager.SetTree(m_ctrl.GetDocumentList());
    // A new document has no row of its own yet: no sibling's name is its own.
    manager.SetEditedItem(newDocument ? nullptr : row);
    manager.SetNewDocument(newDocument);
    manager.Load();

    CModifyDocDlg dialog(&m_tree, m_ctrl, newDocument, ownNote, restricted);
    if (dialog.DoModal() != IDOK)
        return;

    SelectDocumentRow(m_ctrl.StoreDocument());
    int cellRow = 0, cellColumn = 0;
    const bool cellValid = m_grid.m_hWnd && m_grid.GetCurrentCell(cellRow, cellColumn);
    if (cellValid)
        m_grid.MoveToCellQuiet(0, 0);
    m_ctrl.ApplyDocumentLayout();
    m_textsModified = 1;
    SaveItemTexts();
    if (cellValid)
        m_grid.MoveToCellQuiet(cellRow, cellColumn);
    RefreshAlternativeList();
}

bool CArDlg::OnModifyCommand(UINT id)
{
    if (!IsModifyCommand(id))
        return false;
    switch (id) {
    case 1666:
        if (MayChangeReport())
            ModifyDocument(0, 0, 0);
        break;
    case 1007: ModifyDocument(1, 1, 0); break;
    case 9519: ModifyDocument(1, 0, 0); break;
    default: {
        // In a K2 annual closing only a free alternative is changed; under the K2 rules a
        // locked heading (or a row without one) only where the exception allows, and then
        // only its page break.
        if (GetBokfData().IsK2AnnualClosing() && !IsFreeAlternative())
            break;
        int restricted = 0;
        if (ReportRuleFramework() == FRAMEWORK_K2) {
            CArTreeItem* row = m_ctrl.GetCurrentRow();
            const bool document = row && row->m_kind == 2 && row->isHeading && row->heading;
            if (!document || row->heading->m_k2Locked) {
                if (!m_ctrl.IsK2LockedException())
                    break;
                restricted = 1;
            }
        }
        ModifyDocument(0, 0, restricted);
        break;
    }
    }
    return true;
}

bool CArDlg::UpdateModifyCommand(UINT id, CCmdUI* cmd)
{
    if (!IsModifyCommand(id))
        return false;
    // The commands refuse themselves when they run; the menus always offer them.
    cmd->Enable(TRUE);
    return true;
}
