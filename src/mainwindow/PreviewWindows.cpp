/*
 * Shows a print job on screen, either in a modal dialog or in an MDI child frame, and passes the
 * user's choices on to printing, selection and export. CModalPreviewDlg and CPreviewDlg share
 * CPreviewDlgBase for the preview work and hand control, edit and size messages first to their
 * dialog base and then to it. In the MDI form CPreviewMDI creates a CPreviewDlg, while CBaseMDI
 * keeps the dialog sized to the frame and deletes it. Closing goes from the dialog to the frame as
 * a posted WM_CLOSE.
 */
#include "mainwindow/PreviewWindows.h"

#include "app/AppMainFrame.h"
#include "app/FrameworkHost.h"
#include "app/NavigateBar.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "print/MetaHandleStorage.h"
#include "print/PrintHandler.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"


namespace {

constexpr UINT kSizeMinimized = 1;
constexpr UINT kSysCommandMinimize = 0xF020;
constexpr unsigned kPreviewTitleId = 700;

// The page view grows with the window; the buttons keep to the lower right corner, the page
// and zoom boxes to the lower left one.
const PDialogAnchor kPreviewAnchors[] = {{IDC_PREVIEW_VIEW, 1, 1},
                                         {IDC_PREVIEW_PRINT, -1, -1},
                                         {IDC_PREVIEW_SELECTION, -1, -1},
                                         {IDC_PREVIEW_PDF, -1, -1},
                                         {IDC_PREVIEW_MAIL, -1, -1},
                                         {IDC_PREVIEW_HELP, -1, -1},
                                         {IDCANCEL, -1, -1},
                                         {IDC_PREVIEW_ZOOM_BOX, 0, -1},
                                         {IDC_PREVIEW_PAGE_LABEL, 0, -1},
                                         {IDC_PREVIEW_PAGE_BOX, 0, -1},
                                         {IDC_PREVIEW_PAGE_COUNT, 0, -1},
                                         {IDC_PREVIEW_SAVE_EMF, 0, -1},
                                         {-1, 0, 0}};

} // namespace

// ---- CModalPreviewDlg ---------------------------------------------------------------------------

CModalPreviewDlg::CModalPreviewDlg(CPrintHandler* job, CWnd*, int firstPage, int lastPage, int copies,
                                   bool allPages)
    : CBaseDialog(IDD_MODAL_PREVIEW), CPreviewDlgBase(job, firstPage, lastPage, copies), m_bAllPages(allPages)
{
    // The table is shared by both preview dialogs and ends with the row whose id is -1. It has to
    // be in place before OnInitDialog computes the layout.
    anchorTable = kPreviewAnchors;
}

CModalPreviewDlg::~CModalPreviewDlg()
{
    // The preview part goes first: it deletes the job the page view shows.
    if (m_preview.m_hWnd)
        m_preview.DestroyWindow();
}

// Gives the dialog width for a screen width, with the limits included in the lower step: 1024
// gives 800, 1152 gives 900 and 1153 or more gives 1200.
int CModalPreviewDlg::RequestedWidth(int screenWidth)
{
    if (screenWidth <= 1024)
        return 800;
    if (screenWidth <= 1152)
        return 900;
    return 1200;
}

BOOL CModalPreviewDlg::OnInitDialog()
{
    AttachButtons(this);
    CBaseDialog::OnInitDialog();
    InitPreviewControls(this);
    ComputeAnchorLayout(true, -1, -1);
    ResizeAndCenter(RequestedWidth(GetSystemMetrics(SM_CXSCREEN)), 1500);
    // FALSE tells the dialog manager not to move the focus to the first control, so it stays where
    // the initialisation left it.
    return FALSE;
}

// The preview keys are tried before the dialog's own handling, which would otherwise take keys
// such as the arrows and Tab for moving between controls.
BOOL CModalPreviewDlg::PreTranslateMessage(MSG* msg)
{
    if (PreTranslateKey(msg))
        return TRUE;
    return CBaseDialog::PreTranslateMessage(msg);
}

LRESULT CModalPreviewDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CBaseDialog::OnControlChanged(wParam, lParam);
    OnPreviewControlChanged(wParam, lParam);
    return 0;
}

LRESULT CModalPreviewDlg::OnEditDone(WPARAM wParam, LPARAM lParam)
{
    CBaseDialog::OnEditDone(wParam, lParam);
    OnPreviewEditDone(wParam, lParam);
    return 0;
}

// The dialog base handles the new size first, so the preview part is told only after that has been
// done; the result returned is the base's.
LRESULT CModalPreviewDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CBaseDialog::HandleSize(wParam, lParam);
    OnPreviewSized(wParam);
    return result;
}

void CModalPreviewDlg::OnContextMenuBuild()
{
    CBaseDialog::OnContextMenuBuild();
    AddContextMenuItems(this, this);
}

// All pages is the job's whole range, 1 to 10000.
void CModalPreviewDlg::OnPrint()
{
    OnPrintButton(m_bAllPages ? 1 : m_nFirstPage, m_bAllPages ? 10000 : m_nLastPage, m_nCopies);
}
void CModalPreviewDlg::OnSelection() { OnSelectionButton(this); }
void CModalPreviewDlg::OnPdf() { OnExportButton(false); }
void CModalPreviewDlg::OnMail() { OnExportButton(true); }

void CModalPreviewDlg::ClosePreview() { EndDialog(IDOK); }

// A wheel message the preview does not use goes on to the default handling instead of being
// swallowed.
LRESULT CModalPreviewDlg::OnWheel(WPARAM wParam, LPARAM lParam)
{
    if (OnDialogWheel(wParam, lParam))
        return 0;
    return Default();
}

// The system uses the low four bits of the command itself, so they are masked off before the
// comparison: 0xF022 becomes 0xF020 and is caught as well. Other system commands pass through.
LRESULT CModalPreviewDlg::OnSysCommandMessage(WPARAM wParam, LPARAM)
{
    // A modal preview is never minimised: the program behind it could not be reached.
    if ((wParam & 0xFFF0) == kSysCommandMinimize)
        return 0;
    return Default();
}

BEGIN_MESSAGE_MAP(CModalPreviewDlg, CBaseDialog)
    ON_COMMAND(IDC_PREVIEW_PRINT, OnPrint)
    ON_COMMAND(IDC_PREVIEW_SELECTION, OnSelection)
    ON_COMMAND(IDC_PREVIEW_PDF, OnPdf)
    ON_COMMAND(IDC_PREVIEW_MAIL, OnMail)
    ON_MESSAGE(WM_MOUSEWHEEL, OnWheel)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMessage)
END_MESSAGE_MAP()

// ---- CBaseMDI ---------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBaseMDI, CMDIChildWnd)

CBaseMDI::~CBaseMDI()
{
    delete m_pDialog;
    m_pDialog = nullptr;
}

// The dialog's window is destroyed while its object is still whole, so that messages sent during
// the destruction reach the derived class. Only then is the object deleted, and the frame's own
// window goes last. The pointer is cleared before MDIDestroy because that call can send the frame
// further messages, whose handlers test it.
void CBaseMDI::CloseFrame()
{
    if (m_pDialog)
    {
        if (m_pDialog->m_hWnd)
            m_pDialog->DestroyWindow();
        delete m_pDialog;
        m_pDialog = nullptr;
    }
    MDIDestroy();
}

void CBaseMDI::OnClose()
{
    // The answer 2 from the dialog refuses the close; any other answer lets it go on.
    if (m_pDialog && m_pDialog->CanCloseFrame() == 2)
        return;
    CloseFrame();
}

void CBaseMDI::OnSize(UINT type, int cx, int cy)
{
    Default();
    // A minimised frame would squeeze the dialog to almost nothing, so the dialog keeps its size
    // then. The window test matters too: sizes can arrive while the frame is being created, before
    // the dialog has a window.
    if (type != kSizeMinimized && m_pDialog && m_pDialog->m_hWnd)
        m_pDialog->MoveWindow(0, 0, cx, cy);
}

void CBaseMDI::OnSetFocus(CWnd*)
{
    Default();
    if (!m_pDialog || !m_pDialog->m_hWnd)
        return;
    // A hidden dialog is given the focus only while m_bFirstFocus is set. The early return above
    // leaves the flag alone, so a focus that comes before the dialog has a window does not use it
    // up.
    if (m_pDialog->IsWindowVisible() || m_bFirstFocus)
        m_pDialog->SetFocus();
    m_bFirstFocus = 0;
}

// The frame has no text of its own to edit, so the command is sent on to the window that has the
// focus; without one it is dropped.
void CBaseMDI::OnEditCommand(UINT id)
{
    if (CWnd* focus = CWnd::GetFocus())
        focus->SendMessage(WM_COMMAND, id, 0);
}

LRESULT CBaseMDI::OnCommandHelp(WPARAM, LPARAM lParam)
{
    DWORD context = static_cast<DWORD>(lParam);
    // Without a context in the message one is built here: a help id from 0xE002 up gets 0x10000
    // added, so 0xE002 becomes 0x1E002. Otherwise the frame's resource id gets 0x20000, so 300
    // (0x12C) becomes 0x2012C.
    if (context == 0)
        context = GetHelpId() >= 0xE002 ? GetHelpId() + 0x10000 : m_nHelpResource + 0x20000;
    GetFrameworkHost().Help(context, 1);
    return 1;
}

BEGIN_MESSAGE_MAP(CBaseMDI, CMDIChildWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND_RANGE(57634, 57635, OnEditCommand)
    ON_COMMAND_RANGE(57637, 57637, OnEditCommand)
    ON_COMMAND_RANGE(57643, 57643, OnEditCommand)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

// ---- CMDIDialog -------------------------------------------------------------------------------------

CMDIDialog::CMDIDialog(UINT templateId, CBaseMDI* frame) : CBaseDialog2(templateId, frame), m_pFrame(frame) {}

// The parameter is not used; the template was given to the constructor. An empty client area
// leaves the dialog's size alone, and the frame's OnSize sets it when the frame gets a real size.
bool CMDIDialog::CreateInFrame(UINT)
{
    if (!m_pFrame || !CreateAsChild(m_pFrame))
        return false;
    CRect client(0, 0, 0, 0);
    m_pFrame->GetClientRect(&client);
    if (client.Width() > 0 && client.Height() > 0)
        MoveWindow(0, 0, client.Width(), client.Height());
    ShowWindow(SW_SHOW);
    return true;
}

// The close is posted, not sent: CloseFrame deletes this dialog, and the handler that called here
// must have returned by then. OnClose asks CanCloseFrame once more when the message arrives, so
// the question must bear being asked twice.
void CMDIDialog::RequestClose()
{
    if (CanCloseFrame() != 2 && m_pFrame)
        m_pFrame->PostMessage(WM_CLOSE);
}

// Goes back to the control in m_nFocusId, where -1 means none. A control that is missing, disabled
// or hidden cannot take the focus, so the base class chooses then. Its handler is called by its
// qualified name, since the override would come straight back here and never end.
void CMDIDialog::RestoreFocus()
{
    CWnd* control = m_nFocusId != -1 ? GetDlgItem(m_nFocusId) : nullptr;
    if (control && control->IsWindowEnabled() && control->IsWindowVisible())
        control->SetFocus();
    else
        CBaseDialog2::OnSetFocusMessage(0, 0);
}

LRESULT CMDIDialog::OnSetFocusMessage(WPARAM, LPARAM)
{
    RestoreFocus();
    return 0;
}

BEGIN_MESSAGE_MAP(CMDIDialog, CBaseDialog2)
    ON_COMMAND(ID_MDIDIALOG_CLOSE, OnCloseCommand)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
END_MESSAGE_MAP()

// ---- CPreviewDlg ------------------------------------------------------------------------------------

CPreviewDlg::CPreviewDlg(CBaseMDI* frame, CPrintHandler* job, int firstPage, int lastPage, int copies, bool)
    : CMDIDialog(IDD_PREVIEW_WINDOW, frame), CPreviewDlgBase(job, firstPage, lastPage, copies)
{
    anchorTable = kPreviewAnchors;
}

// The page view's window goes while the preview base, and with it the job, still exists.
CPreviewDlg::~CPreviewDlg()
{
    if (m_preview.m_hWnd)
        m_preview.DestroyWindow();
}

// No size is set here as in the modal dialog: CreateInFrame and the frame's OnSize fit this one to
// the frame.
BOOL CPreviewDlg::OnInitDialog()
{
    AttachButtons(this);
    CMDIDialog::OnInitDialog();
    m_pFrameWnd = m_pFrame;
    InitPreviewControls(this);
    ComputeAnchorLayout(true, -1, -1);
    return FALSE;
}

BOOL CPreviewDlg::PreTranslateMessage(MSG* msg)
{
    if (PreTranslateKey(msg))
        return TRUE;
    return CMDIDialog::PreTranslateMessage(msg);
}

LRESULT CPreviewDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CMDIDialog::OnControlChanged(wParam, lParam);
    OnPreviewControlChanged(wParam, lParam);
    return 0;
}

LRESULT CPreviewDlg::OnEditDone(WPARAM wParam, LPARAM lParam)
{
    CMDIDialog::OnEditDone(wParam, lParam);
    OnPreviewEditDone(wParam, lParam);
    return 0;
}

LRESULT CPreviewDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CMDIDialog::HandleSize(wParam, lParam);
    OnPreviewSized(wParam);
    return result;
}

void CPreviewDlg::OnContextMenuBuild()
{
    CMDIDialog::OnContextMenuBuild();
    AddContextMenuItems(this, this);
}

// The whole job, with the copies of the job's settings.
void CPreviewDlg::OnPrint() { OnPrintButton(1, 10000, 1); }
void CPreviewDlg::OnSelection() { OnSelectionButton(this); }
void CPreviewDlg::OnPdf() { OnExportButton(false); }
void CPreviewDlg::OnMail() { OnExportButton(true); }

// Ends through the frame, because this dialog is modeless and has no modal loop for EndDialog to
// leave.
void CPreviewDlg::ClosePreview() { RequestClose(); }

LRESULT CPreviewDlg::OnWheel(WPARAM wParam, LPARAM lParam)
{
    if (OnDialogWheel(wParam, lParam))
        return 0;
    return Default();
}

BEGIN_MESSAGE_MAP(CPreviewDlg, CMDIDialog)
    ON_COMMAND(IDC_PREVIEW_PRINT, OnPrint)
    ON_COMMAND(IDC_PREVIEW_SELECTION, OnSelection)
    ON_COMMAND(IDC_PREVIEW_PDF, OnPdf)
    ON_COMMAND(IDC_PREVIEW_MAIL, OnMail)
    ON_COMMAND(IDCANCEL, OnCloseButton)
    ON_MESSAGE(WM_MOUSEWHEEL, OnWheel)
END_MESSAGE_MAP()

// ---- CPreviewMDI ------------------------------------------------------------------------------------

namespace {

// Counts frame objects, not windows: the constructor raises it before the window is created and
// the destructor lowers it, so a frame whose creation failed counts until it is deleted.
int g_livingPreviews = 0;
HICON g_previewIcon = nullptr;

} // namespace

IMPLEMENT_DYNAMIC(CPreviewMDI, CBaseMDI)

int CPreviewMDI::GetLivingCount() { return g_livingPreviews; }
HICON CPreviewMDI::GetSharedIcon() { return g_previewIcon; }

CPreviewMDI::CPreviewMDI(CPrintHandler* job, bool maximized) : m_pJob(job)
{
    if (g_livingPreviews++ == 0)
        g_previewIcon = LoadIcon(nullptr, MAKEINTRESOURCE(IDR_PREVIEW_FRAME));
    m_nHelpResource = IDR_PREVIEW_FRAME;
    m_nIDHelp = IDR_PREVIEW_FRAME;
    // The dialog owns the job from here on, whether or not the window can be made.
    m_pPreview = new CPreviewDlg(this, job, 0, 10000, 1, true);
    // Set before Create, since messages sent during the creation already reach the handlers of
    // CBaseMDI, which test both this pointer and the dialog's window.
    m_pDialog = m_pPreview;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if (maximized)
        style |= WS_MAXIMIZE;
    CWnd* main = AfxGetMainWnd();
    // A failure here or in the next step only ends the constructor; the caller still gets an
    // object and can tell the failure by the missing window.
    if (!Create(nullptr, LoadResString(kPreviewTitleId), style, CRect(0, 0, 0, 0), main))
        return;
    if (!m_pPreview->CreateInFrame(IDD_PREVIEW_WINDOW))
        return;
    ActivateFrame();
}

CPreviewMDI::~CPreviewMDI()
{
    if (--g_livingPreviews == 0 && g_previewIcon)
    {
        DestroyIcon(g_previewIcon);
        g_previewIcon = nullptr;
    }
}

// Pages count from 0, so the last of five is page 4. The steps to the neighbouring pages are not
// limited here; OnUpdatePageCommand turns those commands off at the ends.
void CPreviewMDI::OnPageCommand(UINT id)
{
    if (!m_pPreview || !m_pPreview->m_preview.m_hWnd)
        return;
    CPreviewCtrlMeta& view = m_pPreview->m_preview;
    switch (id)
    {
    case ID_PREVIEW_FIRST_PAGE: view.SetCurrentPage(0); break;
    case ID_PREVIEW_PREVIOUS_PAGE: view.SetCurrentPage(view.m_nCurrentPage - 1); break;
    case ID_PREVIEW_NEXT_PAGE: view.SetCurrentPage(view.m_nCurrentPage + 1); break;
    case ID_PREVIEW_LAST_PAGE: view.SetCurrentPage(view.GetPageCount() - 1); break;
    default: break;
    }
}

void CPreviewMDI::OnUpdatePageCommand(CCmdUI* ui)
{
    if (!ui)
        return;
    // With five pages, page 0 allows only forward commands and page 4 only backward ones. With no
    // pages the test is 0 < -1, so everything is off.
    const int count = m_pPreview ? m_pPreview->GetRecordedPageCount() : 0;
    const int current = m_pPreview ? m_pPreview->m_preview.m_nCurrentPage : 0;
    bool enable = false;
    switch (ui->m_nID)
    {
    case ID_PREVIEW_FIRST_PAGE:
    case ID_PREVIEW_PREVIOUS_PAGE: enable = current > 0; break;
    case ID_PREVIEW_NEXT_PAGE:
    case ID_PREVIEW_LAST_PAGE: enable = current < count - 1; break;
    default: break;
    }
    ui->Enable(enable);
    ui->SetCheck(0);
}

void CPreviewMDI::OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd)
{
    // When two MDI windows change places the one losing the activation is told first, so the text
    // emptied here does not wipe out what the next window sets. The message to the bar is posted
    // and therefore handled after the change is over.
    CBaseMDI::OnMDIActivate(activate, activateWnd, deactivateWnd);
    if (CNavigateBar* bar = GetNavigatorBar())
    {
        if (activate)
            bar->UpdateBarVisibility();
        else if (bar->m_hWnd)
            bar->PostMessage(WM_NAVIGATOR_PREVIEW_LEFT);
    }
    // The tool bar's text field says what the active window shows.
    if (CAppMainFrame* frame = GetAppMainFrame())
        frame->SetToolBarText(activate ? LoadResString(kPreviewTitleId).GetString() : "");
}

void CPreviewMDI::OnDestroy()
{
    CAppMainFrame* frame = GetAppMainFrame();
    // Only the active preview clears the text; one closed in the background would otherwise wipe
    // out the text of the window in front.
    if (frame && frame->MDIGetActive() == this)
        frame->SetToolBarText("");
    // A preview that goes is never told it lost the activation: the page after it must still
    // have the bar look again, or the bar stays shown as the preview left it (over a page that
    // holds it hidden, the page then laid out as if it had the whole width).
    if (CNavigateBar* bar = GetNavigatorBar(); bar && bar->m_hWnd)
        bar->PostMessage(WM_NAVIGATOR_PREVIEW_LEFT);
    // The dialog's windows go with the frame's; its object (and the job) goes with the frame
    // object, once every window of the tree is gone.
    OnDestroyChild();
}

// The ranges need the page command ids to be consecutive, from the first page to the last page
// command.
BEGIN_MESSAGE_MAP(CPreviewMDI, CBaseMDI)
    ON_COMMAND_RANGE(ID_PREVIEW_FIRST_PAGE, ID_PREVIEW_LAST_PAGE, OnPageCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PREVIEW_FIRST_PAGE, ID_PREVIEW_LAST_PAGE, OnUpdatePageCommand)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP_IS_PREVIEW, OnIsPreview)
END_MESSAGE_MAP()

// ---- The print library's outputs --------------------------------------------------------------------

CPrintDocument* CreatePrintDocument(int outputKind, int printerDialog)
{
    // A printerDialog of -1 stands for no choice and becomes 0. With kind 2 and -1 the job gets 0
    // and m_bPreview 1; other kinds get m_bPreview 0. The object comes from new and no pointer to
    // it is kept here.
    auto* job = new CPrintDocument(outputKind, printerDialog == -1 ? 0 : printerDialog);
    job->m_bModalPreview = 1;
    job->m_bPreview = outputKind == 2 ? 1 : 0;
    return job;
}
