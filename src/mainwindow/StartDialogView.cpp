#include "mainwindow/StartDialogView.h"

#include "data/BokfData.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/StartSidaDlg.h"
#include "platform/gui/Document.h"

namespace {

// The ids the view passes to the main window as commands: the work-flow help, the year's news
// and the support link.
constexpr int kCommandPages[] = {33055, 40775, 40779};

const MainPageDef kPages[] = {
    {kStartPageId, [] { return static_cast<CBaseDialog2*>(new CStartSidaDlg); }, "", ""},
    {-1, nullptr, nullptr, nullptr},
};

} // namespace

IMPLEMENT_DYNCREATE(CStartDialogView, CMainPageView)

CStartDialogView::CStartDialogView() : CMainPageView(kStartViewIndex, "Startsida", -1, 0) {}

const MainPageDef* CStartDialogView::GetPageTable() { return kPages; }

bool CStartDialogView::HandleSpecialPage(int pageId, bool& shown)
{
    for (int id : kCommandPages)
        if (id == pageId)
        {
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, static_cast<WPARAM>(pageId), 0);
            shown = false;
            // A link chosen before the view showed a page of its own leaves no empty tab: the
            // view shows its start page, and the navigator marks it.
            if (!m_pPage)
            {
                CIntPairRecord start;
                start.words[0] = kStartPageId;
                start.words[1] = -1;
                shown = ShowPage(start);
                if (m_pPage)
                    MarkNavigatorPage(kStartPageId);
            }
            return true;
        }
    return false;
}

bool CStartDialogView::ShowPage(const CIntPairRecord& path)
{
    if (!CMainPageView::ShowPage(path))
        return false;
    // The start page's title is the view's alone.
    if (m_pPage && LastPageId(path) == kStartPageId)
        if (CDocument* document = GetDocument())
            document->SetTitle(GetViewTitle());
    return true;
}

int CStartDialogView::OnCreateView(void* createStruct)
{
    // Neither a button bar nor page buttons.
    return CDialogView::OnCreateView(createStruct);
}

void CStartDialogView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CMainPageView::OnActivateView(activate, activateView, deactiveView);
    if (activate && !GetBokfData().m_IsOpen)
        MarkNavigatorPage(kStartPageId);
}
