#include "company/AnnualReportDeletion.h"

#include "app/DialogView.h"
#include "app/NavigateBar.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/MainFrameBackup.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/FileSystem.h"
#include "report/ReportCtrl.h"

#include <wx/app.h>

#include <algorithm>
#include <iterator>

namespace {

bool SamePath(const CIntPairRecord& a, const CIntPairRecord& b)
{
    return std::equal(std::begin(a.words), std::end(a.words), std::begin(b.words));
}

class CAnnualReportDeletionImpl : public CAnnualReportDeletion
{
public:
    bool HasReportDocument() override { return HasAnnualReportDocument(); }
    int GetElectronicFilingSetting() override { return GetBokfData().GetElectronicFiling(); }
    // The user's command: the report's two filing settings go with it, the page left in front
    // is built again from the closing as it now stands and the navigator marks it; with no page
    // left the annual report's first page is shown, where a new report can be made.
    void DeleteAnnualReportDocument(const CString& path) override
    {
        const bool hadDocument = HasAnnualReportDocument();
        ::DeleteAnnualReportDocument(path);
        if (hadDocument && !HasAnnualReportDocument()) {
            // The settings under which the report was made for electronic filing belong to the
            // report: the pages no longer hold the closing to them.
            CBokfData& data = GetBokfData();
            data.SetElectronicFiling(0);
            data.SetElectronicFilingK2(0);
        }
        auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        if (!frame)
            return;
        CMDIChildWnd* child = frame->MDIGetActive();
        if (!child) {
            ShowNavigatorPage(kAnnualReportStartPage);
            return;
        }
        auto* view = dynamic_cast<CDialogView*>(child->GetActiveView());
        if (!view)
            return;
        // The page was built while the report stood: what it offers and locks follows the
        // report's settings, which it read when it was made. The removal may be asked for by a
        // handler of that very page (its rule set changed as the user leaves it or presses
        // Enter): the page is built again once the handler has returned, and only when the view
        // still shows it; a page the user went on to is built from the closing as it now stands.
        const HWND viewWindow = view->m_hWnd;
        const CIntPairRecord shown = view->m_pagePath;
        auto rebuild = [viewWindow, shown] {
            if (!viewWindow || !::IsWindow(viewWindow))
                return;
            auto* view = dynamic_cast<CDialogView*>(CWnd::FromHandle(viewWindow));
            if (!view || !SamePath(view->m_pagePath, shown))
                return;
            if (view->m_pPage && view->ClosePageDialog())
                view->ShowPage(shown);
            int pageId = -1;
            for (int i = 0; i < kPageIdCount && view->m_pagePath.words[i] != -1; ++i)
                pageId = view->m_pagePath.words[i];
            if (pageId != -1)
                MarkNavigatorPage(pageId);
        };
        if (wxTheApp)
            wxTheApp->CallAfter(rebuild);
        else
            rebuild();
    }
};

} // namespace

void DropDataDocument(CReportCtrl& ctrl)
{
    CReportDoc* document = ctrl.GetDataDocument();
    if (ctrl.m_noteManager.GetDocument() == document)
        ctrl.m_noteManager.SetDocument(nullptr);
    ctrl.m_comparison.m_editorRows.clear();
    ctrl.m_comparison.Clear();
    ctrl.m_comparison.m_dataDocument = nullptr;
    ctrl.SetDataDocument(nullptr);
}

bool HasAnnualReportDocument()
{
    CReportCtrl* ctrl = GetReportCtrl();
    return ctrl && ctrl->GetDataDocument();
}

void DeleteAnnualReportDocument(const CString& /*folder*/)
{
    // The annual report's view shows the document in its editor and its pages: it goes first.
    // Its editor held the navigator hidden: the navigator comes back for the page that the
    // user is left on.
    if (CView* view = GetPageViewTable().GetView(kAnnualReportViewIndex)) {
        CloseParentMDIChild(view);
        if (CNavigateBar* bar = GetNavigatorBar()) {
            bar->HoldHidden(false);
            bar->UpdateBarVisibility();
        }
    }
    CReportCtrl* ctrl = GetReportCtrl();
    if (!ctrl || !ctrl->GetDataDocument())
        return;
    DropDataDocument(*ctrl);
    CBokfData& data = GetBokfData();
    // A missing file is no error: the document may never have been saved.
    DeleteFile(data.BuildBinFolderPath("ArDok.bin"));
    GetDataHost().ResetStatementTemplatesForReport();
    data.SetModified(true);
}

void RegisterAnnualReportDeletion()
{
    static CAnnualReportDeletionImpl deletion;
    GetStartupRegistry().ReplaceService<CAnnualReportDeletion>(&deletion);
}
