// The editor's signature pages: in a K2 annual closing the signing of the annual report and the
// auditor's endorsement are filled in on forms instead of as tables.

#include "reporteditor/ArDlg.h"

#include "data/BokfData.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArSignatureTabs.h"
#include "values/StrUtil.h"

namespace {

// The page over the item area, where the item editors otherwise lie.
void PlacePage(CARSubTab& page)
{
    RECT area{};
    page.GetWorkArea(area);
    page.MoveWindow(&area);
    // The bars over what the page holds now (the signer grid may have grown it).
    page.UpdateScrollBars();
}

}  // namespace

void CArDlg::CreateSignatureTabs()
{
    if (m_signatureTab || m_endorsementTab)
        return;
    m_signatureTab = new CArSubUnderskrifterARTab;
    m_endorsementTab = new CArSubUnderskrifterRBTab;
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab}) {
        page->SetController(&m_ctrl);
        page->SetOwnerDialog(this, IDC_AR_ITEM_AREA);
        if (page->Create(page == m_signatureTab ? IDD_AR_SIGNATURES : IDD_AR_ENDORSEMENT, this))
            page->ShowWindow(SW_HIDE);
    }
}

bool CArDlg::ShowSignaturePage()
{
    CARSubTab* shown = nullptr;
    if (m_review == 0 && GetBokfData().IsK2AnnualClosing())
        if (CReportRub* heading = m_ctrl.GetCurrentHeading())
            for (CARSubTab* page : {m_signatureTab, m_endorsementTab})
                if (page && CompareNoCaseSv(heading->GetDocumentId(), page->GetDocumentId()) == 0)
                    shown = page;
    // What is typed but not yet written goes into the document it was typed for first.
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab})
        if (page && page->m_hWnd && (page->GetStyle() & WS_VISIBLE))
            page->SavePending();
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab})
        if (page && page != shown && page->m_hWnd)
            page->ShowWindow(SW_HIDE);
    if (!shown || !shown->m_hWnd)
        return false;
    shown->LoadFromTable();
    shown->UpdateState();
    // Placed after loading: a page whose content grew scrolls inside the item area.
    PlacePage(*shown);
    shown->ShowWindow(SW_SHOW);
    return true;
}

void CArDlg::RefreshSignatureTabs()
{
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab})
        if (page && page->m_hWnd && (page->GetStyle() & WS_VISIBLE)) {
            page->Refresh();
            PlacePage(*page);
        }
}

void CArDlg::DestroySignatureTabs()
{
    for (CARSubTab** page : {&m_signatureTab, &m_endorsementTab}) {
        if (*page && (*page)->m_hWnd)
            (*page)->DestroyWindow();
        delete *page;
        *page = nullptr;
    }
}
