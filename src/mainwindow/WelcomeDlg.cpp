#include "mainwindow/WelcomeDlg.h"

#include "mainwindow/InfoLineDlg.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/OpenDlg.h"

#include "app/PageViewTable.h"
#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "platform/gui/PaintDC.h"
#include "system/AppSupport.h"
#include "system/CompanyFile.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

namespace {

constexpr UINT IDS_LAST_CLOSING = 20646;
constexpr UINT IDS_LAST_CLOSING_LINK = 20647;
constexpr UINT IDS_NO_LAST_CLOSING = 20648;
// The link text may reach this far beyond its control.
constexpr int kLinkExtraWidth = 50;

bool IsStandalone()
{
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

// The markup characters of a name would end the link's run early.
CString WithoutMarkup(CString text)
{
    text.Remove('{');
    text.Remove('}');
    return text;
}

// The last company is remembered by its folder, which is named after the organisation number:
// the link names the company as its company file does, and the folder only when the file gives
// no name.
CString LastCompanyShownName(const CString& companyFolder)
{
    CString name = ReadBolagBinCompanyName(GetOpenDialogRoot() + companyFolder + "/", CString());
    name.Trim();
    return name.IsEmpty() ? companyFolder : name;
}

} // namespace

CString FitLastClosingText(CWnd& window, const CString& text, int width)
{
    CClientDC dc(&window);
    CFont font;
    const int dpi = ScreenDpiY > 0 ? ScreenDpiY : 96;
    font.CreateFont(-10 * dpi / 72, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    CFont* old = dc.SelectObject(&font);
    CString fitted = FitTextWithEllipsis(dc, text, width);
    dc.SelectObject(old);
    return fitted;
}

// ---- CWelcomeDlg ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWelcomeDlg, CBaseDialog)
    ON_COMMAND_RANGE(IDC_WELCOME_OPEN, IDC_WELCOME_NEW, OnChoice)
    ON_COMMAND_RANGE(IDC_WELCOME_RESTORE, IDC_WELCOME_RESTORE, OnChoice)
    ON_COMMAND_RANGE(IDC_WELCOME_RECEIVE, IDC_WELCOME_RECEIVE, OnChoice)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CWelcomeDlg::CWelcomeDlg(CWnd* parent) : CBaseDialog(IDD_WELCOME, parent) {}

CWelcomeDlg::~CWelcomeDlg() = default;

BOOL CWelcomeDlg::OnInitDialog()
{
    // 1. The link to the last closing, standalone only, cut to one line.
    CWnd* link = GetDlgItem(IDC_WELCOME_LAST);
    CString company, closing;
    if (IsStandalone())
        GetLastClosingOfFrame(company, closing);
    lastClosingText.Empty();
    CString markup = LoadResString(IDS_NO_LAST_CLOSING);
    if (!company.IsEmpty() && !closing.IsEmpty() && link)
    {
        CString text;
        text.Format(LoadResString(IDS_LAST_CLOSING), WithoutMarkup(LastCompanyShownName(company)).GetString(),
                    WithoutMarkup(closing).GetString());
        CRect r;
        link->GetWindowRect(&r);
        ScreenToClient(&r);
        const int width = r.Width() + kLinkExtraWidth;
        lastClosingText = FitLastClosingText(*this, text, width);
        markup.Format(LoadResString(IDS_LAST_CLOSING_LINK), lastClosingText.GetString());
        // The control takes the width the text may have, so the link never wraps.
        link->MoveWindow(r.left, r.top, width, r.Height(), FALSE);
    }
    if (link)
        link->SetWindowText(markup);
    // 2. Base initialisation; the signature edit shows the shared signature.
    CBaseDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(IDC_OPEN_SIGNATURE))
    {
        edit->SendMessage(EM_LIMITTEXT, kMaxSignatureLength, 0);
        edit->SetWindowText(GetSharedSignature());
    }
    // 3. The program information.
    FillProgramInfoFrame(*this);
    // 4. The signature and the link belong to a standalone start.
    const bool standalone = IsStandalone();
    for (int id : {IDC_OPEN_SIGNATURE_LABEL, IDC_OPEN_SIGNATURE, IDC_WELCOME_LAST_AREA, IDC_WELCOME_LAST})
        ShowControl(id, standalone);
    return TRUE;
}

void CWelcomeDlg::OnChoice(UINT id)
{
    // The edit is bound to the shared signature: what it holds is the signature checked.
    CString signature = GetSharedSignature();
    if (CWnd* edit = GetDlgItem(IDC_OPEN_SIGNATURE))
        edit->GetWindowText(signature);
    SetSharedSignature(signature, false);
    if (!CheckSignature(*this, IDC_OPEN_SIGNATURE, signature))
        return;
    SetSharedSignature(signature, false);
    EndDialog(static_cast<int>(id));
}

LRESULT CWelcomeDlg::OnLinkClicked(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_WELCOME_LAST)
        OnChoice(IDC_WELCOME_LAST);
    return 0;
}

void CWelcomeDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (!DrawDialogPicture(id, item))
        Default();
}

// ---- The main frame's commands -------------------------------------------------------------------------

namespace {

// The document of "Min sida", which stays open while another closing is chosen and opened: it
// is the page the program shows until the user goes elsewhere.
CDocument* InfolinePageDocument()
{
    CView* view = GetInfolinePageView();
    return view ? view->GetDocument() : nullptr;
}

} // namespace

void CMainFrame::OnShowWelcome()
{
    CWelcomeDlg dialog(this);
    const INT_PTR choice = dialog.DoModal();
    switch (choice)
    {
    case IDC_WELCOME_OPEN:
        OnFileOpenClosing();
        break;
    case IDC_WELCOME_NEW:
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_NEW_CLOSING, 0), 0);
        break;
    case IDC_WELCOME_RECEIVE:
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_RECEIVE_CLOSING, 0), 0);
        break;
    case IDC_WELCOME_RESTORE:
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_RESTORE_BACKUP, 0), 0);
        break;
    case IDC_WELCOME_LAST: {
        COpenDialogContext& context = OpenDialogContext();
        context.dataFilesRoot = GetOpenDialogRoot();
        CString company, closing;
        GetLastClosingOfFrame(company, closing);
        const CString companyPath = context.dataFilesRoot + company + "/";
        const CString closingPath = companyPath + closing + "/";
        OpenClosingFromDialog(closingPath, companyPath, GetSharedSignature(), company);
        break;
    }
    default:
        // Cancel: the program stays without a closing.
        break;
    }
}

void CMainFrame::OnFileOpenClosing()
{
    COpenDialogContext& context = OpenDialogContext();
    // 1. A pending choice of the new-closing command is void now.
    context.pendingNewClosing.Empty();
    CProgramSession* app = GetProgramSession();
    CAppSupport* support = GetAppSupport();
    const CString launcherCompany = app ? app->m_launcherData.companyName : CString();
    if (IsStandalone())
    {
        // 2. Standalone: a company and closing under the data-files root.
        CFOpenDlg dialog(this);
        if (!CloseOtherMDIChildren(InfolinePageDocument()) || !SaveIfModified())
            return;
        const CString previousFolder = support ? support->dataFolder : CString();
        if (context.dataFilesRoot.IsEmpty())
            context.dataFilesRoot = GetOpenDialogRoot();
        if (support)
            support->dataFolder = context.dataFilesRoot;
        dialog.signature = GetSharedSignature();
        dialog.dataRoot = context.dataFilesRoot;
        dialog.launcherCompanyName = launcherCompany;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK)
        {
            context.dataFilesRoot = GetOpenDialogRoot();
            OpenClosingFromDialog(dialog.dataRoot, dialog.chosenCompanyFolder, dialog.signature,
                                  dialog.chosenCompanyName);
            // The last company is remembered by its folder, which is how the dialogs find it
            // again.
            CString companyFolder = dialog.chosenCompanyFolder.Left(dialog.chosenCompanyFolder.GetLength() - 1);
            companyFolder = companyFolder.Mid(companyFolder.ReverseFind('/') + 1);
            CString closing = dialog.dataRoot.Left(dialog.dataRoot.GetLength() - 1);
            closing = closing.Mid(closing.ReverseFind('/') + 1);
            SetLastOpenedClosing(companyFolder, closing);
            UpdateMainFrameTitle();
        }
        else if (result == IDC_OPEN_NEW)
        {
            SetSharedSignature(dialog.signature, true);
            context.pendingNewClosing = dialog.chosenCompanyFolder + "\t" + dialog.chosenCompanyName;
            context.dataFilesRoot = GetOpenDialogRoot();
            PostMessage(WM_COMMAND, MAKEWPARAM(ID_NEW_CLOSING, 0), 0);
        }
        else if (support)
            support->dataFolder = previousFolder;
        return;
    }
    // 3. Launcher start: the closings of the client's company folder.
    COpenDlg dialog(this);
    if (!CloseOtherMDIChildren(InfolinePageDocument()) || !SaveIfModified())
        return;
    const CString dataFolder = support ? support->dataFolder : CString();
    dialog.companyFolder = dataFolder;
    dialog.companyName = launcherCompany;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
    {
        CString message;
        DoFileOpen(dialog.companyFolder, true, false, false, message, false, CString(), dataFolder, true, 0);
        UpdateMainFrameTitle();
    }
    else if (result == IDC_OPEN_NEW)
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_NEW_CLOSING, 0), 0);
    else if (!GetBokfData().m_IsOpen)
    {
        // "Min sida" stands in for the closing the user did not open.
        SetMyPageShownAsFallback(true);
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_MY_PAGE, 0), 0);
        SetMyPageShownAsFallback(false);
    }
}
