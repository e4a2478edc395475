// The editor's signature pages: in a K2 annual closing the signing of the annual report, the
// auditor's endorsement and the certificate of adoption are filled in on forms instead of as
// tables.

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
    if (m_signatureTab || m_endorsementTab || m_certificateTab)
        return;
    m_signatureTab = new CArSubUnderskrifterARTab;
    m_endorsementTab = new CArSubUnderskrifterRBTab;
    m_certificateTab = new CArSubFaststallelseTab;
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab, m_certificateTab}) {
        page->SetController(&m_ctrl);
        page->SetOwnerDialog(this, IDC_AR_ITEM_AREA);
        const UINT dialog = page == m_signatureTab     ? IDD_AR_SIGNATURES
                            : page == m_endorsementTab ? IDD_AR_ENDORSEMENT
                                                       : IDD_AR_CERTIFICATE;
        if (page->Create(dialog, this))
            page->ShowWindow(SW_HIDE);
    }
}

bool CArDlg::ShowSignaturePage()
{
    CARSubTab* shown = nullptr;
    if (m_review == 0 && GetBokfData().IsK2AnnualClosing())
        if (CReportRub* heading = m_ctrl.GetCurrentHeading())
            for (CARSubTab* page : {m_signatureTab, m_endorsementTab, m_certificateTab})
                if (page && CompareNoCaseSv(heading->GetDocumentId(), page->GetDocumentId()) == 0 &&
                    (page != m_certificateTab || CArSubFaststallelseTab::HoldsCertificateTable(heading)))
                    shown = page;
    // What is typed but not yet written goes into the document it was typed for first.
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab, m_certificateTab})
        if (page && page->m_hWnd && (page->GetStyle() & WS_VISIBLE))
            page->SavePending();
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab, m_certificateTab})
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
    for (CARSubTab* page : {m_signatureTab, m_endorsementTab, m_certificateTab})
        if (page && page->m_hWnd && (page->GetStyle() & WS_VISIBLE)) {
            page->Refresh();
            PlacePage(*page);
        }
}

void CArDlg::DestroySignatureTabs()
{
    for (CARSubTab** page : {&m_signatureTab, &m_endorsementTab, &m_certificateTab}) {
        if (*page && (*page)->m_hWnd)
            (*page)->DestroyWindow();
        delete *page;
        *page = nullptr;
    }
}
