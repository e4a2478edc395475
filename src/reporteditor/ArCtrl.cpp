#include "reporteditor/ArCtrl.h"

#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArEditorView.h"
#include "reporteditor/ArTreeItemList.h"

#include <cstring>

const char* const kArK2MovableDocumentIds[9] = {"S0010", "S0040", "S1880", "S1890", "S1900",
                                                "S1990", "S2012", "S1930", "S2611"};

bool IsArK2MovableDocumentId(const char* documentId)
{
    if (!documentId || !*documentId)
        return false;
    for (const char* id : kArK2MovableDocumentIds)
        if (std::strcmp(id, documentId) == 0)
            return true;
    return false;
}

CArCtrl::CArCtrl() = default;

CArCtrl::~CArCtrl() = default;

void CArCtrl::SetDocumentList(CArTreeItemList* list)
{
    m_list = list;
    m_rubMan.SetTree(list);
    m_current = nullptr;
    m_currentAlternative = nullptr;
}

void CArCtrl::SetReportCtrl(CReportCtrl* ctrl)
{
    m_reportCtrl = ctrl;
    m_rubMan.SetController(ctrl);
}

CReportRub* CArCtrl::GetCurrentHeading() const
{
    return m_current && m_current->isHeading ? m_current->heading : nullptr;
}

void CArCtrl::ReloadDocumentList()
{
    if (!m_list)
        return;
    m_list->Reload(m_reportCtrl);
    if (m_view)
        m_view->OnDocumentListReloaded();
}

CReportRub* CArCtrl::GetTopLevelHeading() const
{
    if (!m_list || !GetCurrentHeading())
        return nullptr;
    CArTreeItem* row = m_current;
    while (row && row->m_level > 1)
        row = m_list->GetParentRow(row);
    return row && row->isHeading ? row->heading : nullptr;
}

// ---- Still to be built: neutral answers -------------------------------------------------------

void CArCtrl::SelectItem(CArTreeItem* row, int force)
{
    if (row == m_current && !force)
        return;
    m_current = row;
    m_currentAlternative = nullptr;
}
void CArCtrl::ShowAlternative(int, int) {}
void CArCtrl::AdoptShownAlternative() {}
int CArCtrl::GetAlternativeCount() const { return 0; }
CString CArCtrl::GetAlternativeName(int) const { return CString(); }
bool CArCtrl::IsXbrlAlternative(int) const { return false; }
bool CArCtrl::IsXbrlNoExportAlternative(int) const { return false; }
bool CArCtrl::IsK2Alternative(int) const { return false; }
bool CArCtrl::IsK2OnlyAlternative(int) const { return false; }
bool CArCtrl::HasChosenAlternative() const { return false; }
bool CArCtrl::IsChosenAlternativeModified() const { return false; }
void CArCtrl::MarkChosenAlternativeModified() {}
bool CArCtrl::HasChangedAlternative() const { return false; }
bool CArCtrl::IsK2LockedException() const { return false; }
CReportRub* CArCtrl::StoreDocument() { return nullptr; }
CArDocumentLayout& CArCtrl::LoadDocumentLayout(CWnd*, int)
{
    m_layout.Reset();
    return m_layout;
}
void CArCtrl::ApplyDocumentLayout() {}
CArTreeItem* CArCtrl::DeleteCurrentDocument() { return m_current; }
CArTreeItem* CArCtrl::MoveDocumentDown(CArTreeItem*) { return m_current; }
CArTreeItem* CArCtrl::MoveDocumentUp(CArTreeItem*) { return m_current; }
bool CArCtrl::FindMovePivot(bool, CArTreeItem*& pivot) const
{
    pivot = nullptr;
    return false;
}
void CArCtrl::UpdateEmptyTableFlag() {}
CString CArCtrl::GetHelpText() const { return CString(); }
CString CArCtrl::GetItemText(int, int) const { return CString(); }
void CArCtrl::SetItemText(int, const char*, int) {}
CRepTabell* CArCtrl::TableAt(int) const { return nullptr; }
bool CArCtrl::IsTableItem(int) const { return false; }
int CArCtrl::GetColumnCount(int) const { return 0; }
int CArCtrl::GetRowCount(int) const { return 0; }
CString CArCtrl::GetColumnHeading(int, int, int) const { return CString(); }
int CArCtrl::SetColumnHeading(int, int, const char*, int) { return 0; }
CString CArCtrl::GetColumnYear(int, int) const { return CString(); }
int CArCtrl::GetColumnType(int, int) const { return -1; }
int CArCtrl::GetColumnWidth(int, int) const { return 0; }
int CArCtrl::GetCellType(int, int, int) const { return -1; }
CString CArCtrl::GetCellText(int, int, int, int) const { return CString(); }
int CArCtrl::SetCellText(int, int, int, const char*, int) { return 0; }
int CArCtrl::AddRow(int) { return 0; }
int CArCtrl::DeleteRow(int, int) { return 0; }
int CArCtrl::InsertRow(int, int) { return 0; }
