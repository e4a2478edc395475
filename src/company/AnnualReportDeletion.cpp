#include "company/AnnualReportDeletion.h"

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/MainFrameBackup.h"
#include "platform/os/FileSystem.h"
#include "report/ReportCtrl.h"

namespace {

class CAnnualReportDeletionImpl : public CAnnualReportDeletion
{
public:
    bool HasReportDocument() override { return HasAnnualReportDocument(); }
    int GetElectronicFilingSetting() override { return GetBokfData().GetElectronicFiling(); }
    void DeleteAnnualReportDocument(const CString& path) override { ::DeleteAnnualReportDocument(path); }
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
    if (CView* view = GetPageViewTable().GetView(kAnnualReportViewIndex))
        CloseParentMDIChild(view);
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
