/*
 * Runs a preview dialog around one recorded print job. The buttons are attached before the dialog
 * base initialises and the boxes and page view after it; from then on box messages are filtered
 * and passed through OnControlChanged to the page view. The button handlers lead to printing or
 * PDF export, and a true result from those operations is what calls ClosePreview. The page view
 * reads its pages straight from the job's storage, so the job has to outlive the view's window.
 */
#include "ui/controls/PreviewDlgBase.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Messages.h"
#include "print/PdfExport.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"
#include "ui/controls/PreviewSelBaseDlg.h"
#include "ui/controls/PrintSelectionDlg.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PMScroll.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr unsigned kOleBlocksPdfId = 614;
constexpr unsigned kWholePageTextId = 767;
constexpr unsigned kFullWidthTextId = 768;
constexpr unsigned kNoPrinterId = 771;
constexpr unsigned kPreviewOrCloseId = 778;
constexpr unsigned kOlePrintQuestionId = 789;
constexpr unsigned kOnePageSentId = 790;
constexpr unsigned kPrintFailedId = 791;
constexpr unsigned kPagesSentId = 792;
constexpr unsigned kPrintEntryId = 794;
constexpr unsigned kPageCountId = 795;
constexpr int kMaxPagesWithoutQuestion = 100;
constexpr WORD kNumberEdit = 0x402;

// The buttons the keys of the page view reach, in the order of the base's button fields.
constexpr int kButtonIds[5] = {IDC_PREVIEW_PRINT, IDC_PREVIEW_SELECTION, IDCANCEL, IDC_PREVIEW_PDF,
                               IDC_PREVIEW_MAIL};

// The print scale of the library is the preview's while it prints, and 100 again afterwards.
class CPrintScaleScope
{
public:
    // The scale sits in the shared print context, so the destructor puts it back on each way out
    // of the printing function, early returns included.
    explicit CPrintScaleScope(int scale) { GetPrintContext().printScale = scale; }
    ~CPrintScaleScope() { GetPrintContext().printScale = 100; }
    CPrintScaleScope(const CPrintScaleScope&) = delete;
    CPrintScaleScope& operator=(const CPrintScaleScope&) = delete;
};

bool HasPrinter()
{
    HGLOBAL mode = nullptr, names = nullptr;
    return GetPrinterSystem().GetDefaultPrinter(&mode, &names);
}

} // namespace

// ---- CPreviewDlgButton --------------------------------------------------------------------------

bool CPreviewDlgButton::AttachButton(CWnd* dialog, int id, int target)
{
    if (!dialog || !dialog->GetDlgItem(id))
        return false;
    // Set only when the dialog has the button; otherwise the target keeps its -1 and no keys are
    // forwarded.
    m_nTarget = target;
    return Attach(dialog, id) != 0;
}

// Claiming all keys stops the dialog manager from acting on Tab, Esc and the arrows itself.
// OnKeyDownMessage therefore has to do the Tab and Esc work, or the keyboard user would be stuck
// on the button.
LRESULT CPreviewDlgButton::OnGetDlgCode(WPARAM, LPARAM)
{
    return DLGC_WANTALLKEYS | DLGC_BUTTON;
}

LRESULT CPreviewDlgButton::OnKeyDownMessage(WPARAM wParam, LPARAM)
{
    CWnd* dialog = GetParent();
    if (!dialog)
        return Default();
    switch (wParam)
    {
    case VK_TAB:
        // With lParam 0 the wParam is a direction: 0 moves to the next control, 1 to the previous
        // one. The high bit of GetKeyState tells that Shift is down.
        dialog->SendMessage(WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return 0;
    case VK_ESCAPE:
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        // The page view scrolls with these keys (and moves by pages with Ctrl).
        if (CWnd* target = m_nTarget != -1 ? dialog->GetDlgItem(m_nTarget) : nullptr)
        {
            // The key is sent straight to the view and the focus stays on the button, so Space and
            // Enter still belong to the button after scrolling.
            target->SendMessage(WM_KEYDOWN, wParam, 0);
            return 0;
        }
        return Default();
    default: return Default();
    }
}

BEGIN_MESSAGE_MAP(CPreviewDlgButton, CPButton)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
END_MESSAGE_MAP()

// ---- CPreviewDlgBase ------------------------------------------------------------------------------

CPreviewDlgBase::CPreviewDlgBase(CPrintHandler* job, int firstPage, int lastPage, int copies)
    : m_pJob(job), m_nFirstPage(firstPage), m_nLastPage(lastPage), m_nCopies(copies)
{
    // A borrowed pointer into the job's storage; the destructor has to let go of it before the job
    // is deleted.
    m_preview.m_pPages = job ? &job->Storage() : nullptr;
}

CPreviewDlgBase::~CPreviewDlgBase()
{
    // The order matters: the window goes first so that no paint can reach the pages, then the
    // view's pointer is cleared, and last the job that holds the storage is deleted.
    if (m_preview.m_hWnd)
        m_preview.DestroyWindow();
    m_preview.m_pPages = nullptr;
    delete m_pJob;
    m_pJob = nullptr;
}

int CPreviewDlgBase::GetRecordedPageCount() const
{
    return m_pJob ? static_cast<int>(m_pJob->Storage().m_pages.size()) : 0;
}

void CPreviewDlgBase::AddContextMenuItems(CWnd* window, CDialog*)
{
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu)
        return;
    if (menu->HasItems())
        menu->AddSeparator();
    if (menu->count < kRButtonMaxEntries)
        menu->AddItem(LoadResString(kPrintEntryId), IDC_PREVIEW_PRINT, true, window);
}

void CPreviewDlgBase::AttachButtons(CPDialog2* dialog)
{
    // Buttons a dialog doesn't have are skipped, as AttachButton returns false for them.
    for (int i = 0; i < 5; ++i)
        m_buttons[i].AttachButton(dialog, kButtonIds[i], IDC_PREVIEW_VIEW);
}

void CPreviewDlgBase::InitPreviewControls(CPDialog2* dialog)
{
    if (!dialog)
        return;
    if (dialog->GetDlgItem(IDC_PREVIEW_PAGE_BOX) && m_pageBox.Attach(dialog, IDC_PREVIEW_PAGE_BOX, kNumberEdit))
        new CPMScroll(&m_pageBox, true);
    if (dialog->GetDlgItem(IDC_PREVIEW_ZOOM_BOX))
        m_zoomBox.Attach(dialog, IDC_PREVIEW_ZOOM_BOX);
    m_preview.ReplacePlaceholder(dialog, IDC_PREVIEW_VIEW);
    // The view gets null for a box the dialog lacks. Both pointers must be set before FillZoomBox,
    // which works on the zoom box.
    m_preview.m_pPageBox = m_pageBox.m_hWnd ? &m_pageBox : nullptr;
    m_preview.m_pZoomBox = m_zoomBox.m_hWnd ? &m_zoomBox : nullptr;
    m_preview.m_nPrintScale = m_nPrintScale;
    m_preview.FillZoomBox();
    const CString zoom = LoadZoomText();
    if (!zoom.IsEmpty() && m_zoomBox.m_hWnd)
    {
        // Replaces the "100%" that FillZoomBox selected, and the view then takes its zoom from the
        // box text.
        m_zoomBox.SelectText(zoom);
        m_preview.ApplyZoomText();
    }
    m_preview.UpdatePageText();
    CString count;
    count.Format(LoadResString(kPageCountId), GetRecordedPageCount());
    dialog->SetDlgItemText(IDC_PREVIEW_PAGE_COUNT, count);
    dialog->Invalidate();
    // Close is among the attached buttons, so the page keys scroll the view from the start.
    if (CWnd* close = dialog->GetDlgItem(IDCANCEL))
        close->SetFocus();
}

void CPreviewDlgBase::OnControlChanged(int id, int notification, CWnd*)
{
    // An id and notification of 0 are treated as a zoom change as well.
    if (id == IDC_PREVIEW_ZOOM_BOX || (id == 0 && notification == 0))
    {
        if (!m_zoomBox.m_hWnd)
            return;
        m_preview.ApplyZoomText();
        if (m_preview.m_hWnd)
            m_preview.PostMessage(WM_SIZE, 0, 0);
        // The text is read back after the zoom is applied, because a fit mode shows its computed
        // percentage, as in "F99%" or "H57%". The mode's plain name is stored instead, so that the
        // next preview fits its own window rather than reusing that number. A text such as "75%"
        // is stored as it stands.
        m_zoomBox.ReadSelection();
        const CString text = m_zoomBox.GetText();
        if (!text.IsEmpty() && text[0] == 'F')
            StoreZoomText(LoadResString(kFullWidthTextId));
        else if (!text.IsEmpty() && text[0] == 'H')
            StoreZoomText(LoadResString(kWholePageTextId));
        else
            StoreZoomText(text);
        return;
    }
    // The page box reports only what the user typed: the page view writes it with the
    // reports switched off.
    if (id == IDC_PREVIEW_PAGE_BOX && m_pageBox.m_hWnd)
    {
        // The box counts from 1 and the view from 0: "3" gives page 2. Empty or non-numeric text
        // reads as 0 and passes -1.
        m_preview.SetCurrentPage(std::atoi(m_pageBox.GetText().GetString()) - 1);
        m_pageBox.changeState = 0;
    }
}

// 100 pages go ahead unasked, 101 bring up the question, and only the answer 1 continues.
bool CPreviewDlgBase::ConfirmPageCount(int pages)
{
    if (pages <= kMaxPagesWithoutQuestion)
        return true;
    CString text;
    text.Format("Utskriften innehåller %d sidor. Vill du fortsätta?", pages);
    return PMessageBoxQuestion(text, "OK;Avbryt", 2, 2) == 1;
}

bool CPreviewDlgBase::PrintRecordedPages(const PageSelection* selection)
{
    CPrintScaleScope scale(m_nPrintScale);
    if (!m_pJob)
        return false;
    // Paper needs a printer, whatever device the pages were laid out on.
    if (!HasPrinter())
    {
        WarningBoxId(kNoPrinterId);
        return false;
    }
    if (m_pJob->m_bAttachments)
    {
        if (QuestionBox(MB_YESNO, LoadResString(kOlePrintQuestionId)) != IDYES)
            return true;
        // A job with attachments is printed anew: the recording is ended and preview mode switched
        // off before PrintWithDialog runs. The pages are sent only if that succeeds, and the
        // failure flag is read last because it is checked after PrintPages has run.
        m_pJob->EndPrinting(true);
        m_pJob->m_bPreview = 0;
        // A failure is said, and the preview stays, as for a job without attachments.
        const bool printed = m_pJob->PrintWithDialog(m_nFirstPage, m_nLastPage) &&
                             m_pJob->Storage().PrintPages(false, selection) > 0 && !m_pJob->Storage().m_bPrintFailed;
        if (!printed)
        {
            WarningBoxId(kPrintFailedId);
            return false;
        }
        return true;
    }
    // The result is the number of pages sent; 0 or less counts as failure and keeps the preview
    // open.
    const int sent = m_pJob->Storage().PrintPages(false, selection);
    if (sent <= 0)
    {
        WarningBoxId(kPrintFailedId);
        return false;
    }
    CString text;
    if (sent == 1)
        text = LoadResString(kOnePageSentId);
    else
        text.Format(LoadResString(kPagesSentId), sent);
    // The second choice closes the preview, the first keeps it.
    return PMessageBoxQuestion(text, LoadResString(kPreviewOrCloseId), 2, 1) == 2;
}

bool CPreviewDlgBase::RunSelection(CPreviewSelBaseDlg& dialog)
{
    PageSelection selection;
    dialog.m_nCurrentPage = m_pageBox.m_hWnd ? std::atoi(m_pageBox.GetText().GetString()) : 0;
    dialog.m_strCopies.Format("%d", m_nCopies);
    const INT_PTR result = dialog.DoModal();
    // Three results go on: OK prints, and the dialog's own PDF and mail ids export. Others leave
    // the preview as it was.
    if (result != IDOK && result != dialog.m_nPdfId && result != dialog.m_nMailId)
        return false;
    dialog.ReadSelection(selection);
    // Both ends are included, so first 2 and last 4 make 3 pages. A last page above 10000 stands
    // for no upper limit, and the recorded page count is used instead. The 64-bit arithmetic and
    // the cap keep the value within an int.
    const long long pages = selection.last <= 10000 ? static_cast<long long>(selection.last) - selection.first + 1
                                                     : GetRecordedPageCount();
    if (!ConfirmPageCount(static_cast<int>(std::min<long long>(pages, 0x7FFFFFFF))))
        return false;
    if (result == IDOK)
        return PrintRecordedPages(&selection);
    if (m_pJob && m_pJob->m_bAttachments)
    {
        WarningBoxId(kOleBlocksPdfId);
        return false;
    }
    if (!m_pJob)
        return false;
    CString folder;
    return ExportPagesToPdf(*m_pJob, result == dialog.m_nMailId, true, &folder, &selection, false);
}

bool CPreviewDlgBase::ExportJob(bool mail)
{
    if (!m_pJob)
        return false;
    CString folder;
    return ExportPagesToPdf(*m_pJob, mail, true, &folder, nullptr, false);
}

bool CPreviewDlgBase::PreTranslateKey(MSG* msg)
{
    if (!msg || msg->message != WM_KEYDOWN || !m_preview.m_hWnd)
        return false;
    // The view checks for Ctrl and the key; false lets the message go on to normal dialog
    // handling.
    return m_preview.MoveByPageKey(msg->wParam);
}

bool CPreviewDlgBase::OnDialogWheel(WPARAM wParam, LPARAM lParam)
{
    // The wheel with Shift or Ctrl held is reported as unused and left to the caller.
    if (LOWORD(wParam) & (MK_SHIFT | MK_CONTROL))
        return false;
    if (!m_preview.m_hWnd)
        return false;
    m_preview.SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return true;
}

void CPreviewDlgBase::OnPrintButton(int firstPage, int lastPage, int copies)
{
    if (!ConfirmPageCount(GetRecordedPageCount()))
        return;
    PageSelection selection;
    // Turns the 1-based range into a 0-based one: 3 to 5 becomes 2 to 4. A first page of 0 or 1
    // starts at 0, and a last page of 0 or at least 10000 becomes INT_MAX, the open end.
    selection.first = firstPage > 1 ? firstPage - 1 : 0;
    selection.last = lastPage <= 0 || lastPage >= 10000 ? INT_MAX : lastPage - 1;
    selection.copies = copies;
    if (PrintRecordedPages(&selection))
        ClosePreview();
}

void CPreviewDlgBase::OnSelectionButton(CWnd* parent)
{
    CPrintSelectionDlg dialog(parent);
    if (RunSelection(dialog))
        ClosePreview();
}

void CPreviewDlgBase::OnExportButton(bool mail)
{
    if (ExportJob(mail))
        ClosePreview();
}

void CPreviewDlgBase::OnPreviewControlChanged(WPARAM wParam, LPARAM lParam)
{
    // Change messages from the zoom box are dropped here, so a half-typed zoom isn't applied;
    // OnPreviewEditDone passes it on when editing is done.
    if (LOWORD(wParam) == IDC_PREVIEW_PAGE_BOX)
        OnControlChanged(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

void CPreviewDlgBase::OnPreviewEditDone(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PREVIEW_ZOOM_BOX)
        OnControlChanged(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

void CPreviewDlgBase::OnPreviewSized(WPARAM sizeType)
{
    constexpr WPARAM kMinimized = 1;
    // Repaints without erasing, since the view answers the erase message itself; a minimised
    // dialog has nothing to show.
    if (sizeType != kMinimized && m_preview.m_hWnd)
        m_preview.Invalidate(FALSE);
}
