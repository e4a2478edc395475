/*
 * Shows the "Min sida" page inside the view and supplies the data it needs. ShowPage discards the
 * previous dialog, collects the e-mail and the company identifier, hands them to a new dialog, and
 * only then attaches it. CompanyIdentifier prefers the stored identifier and asks the lookup
 * service only when none is stored, so showing the page can also write a setting.
 */
#include "mainwindow/InfolineDialogView.h"

#include "app/AppSettings.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/InfoLineDlg.h"
#include "mainwindow/StartSidaDlg.h"
#include "platform/gui/Document.h"
#include "system/AppSupport.h"
#include "values/Date.h"

namespace {

// The company's identifier on the user's page, fetched once when the program runs standalone,
// the user has given an e-mail and none is stored yet.
CString CompanyIdentifier(const CString& email)
{
    CString identifier = GetMyPageCompanyGuid();
    if (!IsStandaloneStart() || email.IsEmpty() || !identifier.IsEmpty())
        return identifier;
    CMyPageLookup* lookup = GetStartupRegistry().GetService<CMyPageLookup>();
    const CBokfData& data = GetBokfData();
    if (!lookup || !data.m_IsOpen)
        return identifier;
    // The organisation number comes from the open closing, so no lookup happens without one. An
    // empty answer is not stored, and the next showing asks again.
    const CString answer = lookup->GetRelatedCustomerId(data.GetOrgNumberText(), email);
    if (!answer.IsEmpty())
    {
        SetMyPageCompanyGuid(answer);
        identifier = answer;
    }
    return identifier;
}

} // namespace

IMPLEMENT_DYNCREATE(CInfolineDialogView, CMainPageView)

CInfolineDialogView::CInfolineDialogView() : CMainPageView(kInfolineViewIndex, "Min sida", -1, 0) {}

int CInfolineDialogView::OnCreateView(void* createStruct)
{
    // Neither a button bar nor page buttons.
    return CDialogView::OnCreateView(createStruct);
}

bool CInfolineDialogView::ShowPage(const CIntPairRecord& path)
{
    // Every showing builds the page again.
    if (!ClosePageDialog())
        return false;
    // The old page is already closed here, so a path ending in another page leaves the view empty
    // and still counts as success.
    if (LastPageId(path) != kInfolinePage)
        return true;
    auto* page = new CInfoLineDlg;
    const CString email = GetInfolineEmail();
    const CString identifier = CompanyIdentifier(email);
    page->SetMyPageParameters("ARDO", identifier, email, GetProgramVersion(), !IsStandaloneStart(), false, GetAppSupport());
    m_pPage = page;
    if (CAppSupport* app = GetAppSupport(); app && !app->profileSection.IsEmpty())
        app->WriteProfileString(app->profileSection, GetInfoLineDateKey(), CPDate::CPDateToday().FormatDate(2, '-'));
    if (CDocument* document = GetDocument())
        document->SetTitle(GetViewTitle());
    if (!AttachPageDialog(path))
    {
        // A failed attach leaves the dialog owned here. The pointer is cleared so that the next
        // ClosePageDialog doesn't meet a deleted page.
        delete m_pPage;
        m_pPage = nullptr;
        return true;
    }
    m_nCurrentPageId = kInfolinePage;
    Invalidate();
    return true;
}

void CInfolineDialogView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CMainPageView::OnActivateView(activate, activateView, deactiveView);
    if (activate && !GetBokfData().m_IsOpen)
        MarkNavigatorPage(kInfolinePage);
}
