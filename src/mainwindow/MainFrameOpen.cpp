#include "mainwindow/MainFrame.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/OpenClosing.h"

int CMainFrame::DoFileOpen(const CString& folder, bool interactive, bool, bool silent, CString&,
                           bool, const CString&, const CString& companyFolder, bool, int)
{
    COpenClosingRequest request;
    request.folder = folder;
    request.companyFolder = companyFolder;
    request.interactive = interactive;
    request.silent = silent;
    opening = true;
    const int result = OpenClosingFolder(request);
    opening = false;
    return result == 0 ? 1 : 0;
}

bool CMainFrame::SaveIfModified()
{
    if (GetBokfData().m_IsOpen && GetBokfData().IsModified())
        return SaveClosing() == 1;
    return true;
}

int CMainFrame::SaveClosing()
{
    if (!SaveClosingFile())
        return 0;
    GetBokfData().SetModified(false);
    return 1;
}

void CMainFrame::OpenClosingFromDialog(const CString& folder, const CString& companyFolder,
                                       const CString&, const CString& companyName)
{
    CString message;
    DoFileOpen(folder, true, false, false, message, false, companyName, companyFolder, true, 0);
}

void CMainFrame::SetLastOpenedClosing(const CString& company, const CString& closing)
{
    lastCompanyName = company;
    lastClosingName = closing;
}

void CMainFrame::RememberLastOpened(const CString&) {}

bool CMainFrame::OfferCrashCopy(const CString&)
{
    return false;
}

void CMainFrame::ManageCrashCopies(const CString&, bool) {}
