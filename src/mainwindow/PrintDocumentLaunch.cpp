/*
 * Connects the print library to the program's windows. RegisterPreviewWindows installs the outputs
 * object, the PDF save dialog and the conversion message viewer, and has to run before the library
 * can reach them. From then on a finished job goes to a PDF export, a modal preview or an MDI
 * preview window.
 */
#include "mainwindow/PrintDocumentLaunch.h"

#include "app/ProgramSession.h"
#include "data/ConvertClosing.h"
#include "mainwindow/PreviewWindows.h"
#include "platform/gui/Frame.h"
#include "print/PdfExport.h"
#include "print/PrintHandler.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "ui/controls/KonvertDlg.h"

#include <memory>

namespace {

constexpr unsigned kOleBlocksPdfId = 614;

// The previews as the print library's outputs.
class CPreviewOutputs : public CPrintOutputs
{
public:
    void ShowModalPreview(CPrintDocument* job) override
    {
        CModalPreviewDlg dialog(job, nullptr, 0, 10000, 1, true);
        dialog.DoModal();
    }

    // The leading :: picks the free function; without it the member would call itself endlessly.
    void OpenPreviewWindow(CPrintDocument* job) override { ::OpenPreviewWindow(job); }

    bool Output(CPrintDocument* job) override
    {
        // Takes over the job, so the early returns and the PDF path delete it on leaving.
        std::unique_ptr<CPrintDocument> owned(job);
        if (!job)
            return false;
        // Kinds 3 and 4 both export to PDF and differ only in the flag passed on: 4 gives true, 3
        // gives false.
        if (job->m_outputKind == 3 || job->m_outputKind == 4)
        {
            if (job->m_bAttachments)
            {
                WarningBoxId(kOleBlocksPdfId);
                return false;
            }
            CString folder;
            if (CProgramSession* app = GetProgramSession())
                folder = app->m_print.pdfFolder;
            return ExportPagesToPdf(*job, job->m_outputKind == 4, true, &folder, nullptr, false);
        }
        // A job that asks the user goes to the modal preview, where printing, PDF and e-mail
        // are all at hand.
        ShowModalPreview(owned.release());
        // Means that the preview was shown, not that the user printed.
        return true;
    }
};

// The Save dialog of the PDF export on the program's file dialog.
bool RunPdfSaveDialog(const CPdfSaveDialogRequest& request, CString& chosen)
{
    CPFileDialog dialog(FALSE, request.defaultExtension, request.fileName.IsEmpty() ? nullptr : request.fileName.GetString(),
                        request.flags, request.filter, nullptr, request.initialFolder);
    dialog.SetTitle(request.title);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.GetPathName();
    return !chosen.IsEmpty();
}

} // namespace

CPrintHandler* CreatePrintHandler(int outputKind)
{
    return new CPrintDocument(outputKind, 1);
}

CPreviewMDI* OpenPreviewWindow(CPrintHandler* job)
{
    // MDIGetActive overwrites this with the active child's state, so the new preview matches it;
    // with no active child it opens maximized.
    BOOL maximized = TRUE;
    CWnd* main = AfxGetMainWnd();
    auto* frame = dynamic_cast<CMDIFrameWnd*>(main);
    if (!frame)
    {
        delete job;
        return nullptr;
    }
    CMDIChildWnd* active = frame->MDIGetActive(&maximized);
    auto* preview = new CPreviewMDI(job, !active || maximized);
    if (!preview->IsCreated())
    {
        delete preview;
        return nullptr;
    }
    return preview;
}

void RegisterPreviewWindows()
{
    // Static because the library is given its address and uses it after this function has
    // returned.
    static CPreviewOutputs outputs;
    SetPrintOutputs(&outputs);
    SetPdfSaveDialog(RunPdfSaveDialog);
    SetConversionMessageViewer(ShowConversionMessageList);
}
