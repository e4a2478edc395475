/*
 * Shows the exchange server's messages, progress, file choices and mail through the program's own
 * dialogs, or answers them with no window at all. The server asks the site for IVykExchangeUi, and
 * the site looks at the mode of the run at that moment and hands out one of its two member
 * objects. Those objects live as long as the static site and have constant reference counts, so a
 * Release destroys nothing. A transfer calls BeginProgress, then SetProgressText and PumpProgress
 * as it goes on, then EndProgress; all four work on the one dialog pointer.
 */
#include "exchange/ExchangeUi.h"

#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "system/FileDialog.h"
#include "system/Mail.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrUtil.h"

#include <memory>

// The wait dialog of a transfer: captioned with the server's header text; Cancel asks the
// server's question first.
class CTransferProgressDlg : public CAbortDlg
{
public:
    CString question;
    void OnCancel() override
    {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // Escape reaches OnCancel too, so a missing or hidden button must stop it here, or a
        // transfer without Cancel could still be cancelled.
        if (!cancel || !cancel->IsWindowVisible())
            return;
        NoteBoxDuringClick();
        // An empty question cancels at once. Cancelling only sets the flag: the window stays until
        // EndProgress, and the server learns of it when PumpProgress returns false.
        if (question.IsEmpty() || AfxMessageBox(question, MB_ICONQUESTION | MB_YESNO) == IDYES)
            cancelled = 1;
    }
};

namespace {

// Splits "Ja;Nej" into "Ja" and "Nej". Null or empty text gives the one label "OK", so a box has
// at least one button.
std::vector<CString> SplitLabels(const char* labels)
{
    std::vector<CString> out;
    CString all(labels ? labels : "");
    int start = 0;
    // The bound includes the length itself: for "Ja;" start becomes 3, equal to the length, and
    // one more round adds an empty second label.
    while (start <= all.GetLength() && !all.IsEmpty()) {
        const int cut = all.Find(';', start);
        out.push_back(cut < 0 ? all.Mid(start) : all.Mid(start, cut - start));
        if (cut < 0)
            break;
        start = cut + 1;
    }
    if (out.empty())
        out.push_back("OK");
    return out;
}

bool RunsWithoutWindows()
{
    CAppSupport* app = GetAppSupport();
    return IsSilentMode() || (app && app->IsAutomationMode());
}

} // namespace

// ---- the program's windows ----

CProgramExchangeUi::CProgramExchangeUi() = default;

CProgramExchangeUi::~CProgramExchangeUi()
{
    EndProgress();
}

HRESULT CProgramExchangeUi::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IVykExchangeUi) {
        *object = static_cast<IVykExchangeUi*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

int CProgramExchangeUi::ShowMessage(const char* text, const char* caption, const char* labels, int defaultButton,
                                    int escapeAnswer, unsigned icon)
{
    MessageBoxRequest request;
    request.text = text ? text : "";
    request.caption = caption ? caption : "";
    request.labels = SplitLabels(labels);
    request.defaultButton = defaultButton;
    request.escapeAnswer = escapeAnswer;
    request.iconType = icon;
    CMessageBoxDisplay* display = GetMessageBoxDisplay();
    // With no display to show the box, the default button counts as the answer.
    if (!display)
        return defaultButton;
    NoteBoxDuringClick();
    return display->ShowMessageBox(request);
}

void CProgramExchangeUi::BeginProgress(const char* caption, const char* cancelQuestion)
{
    // A dialog still open from an earlier call is closed first; otherwise its pointer would be
    // overwritten and the window left behind.
    EndProgress();
    // Without a main window no dialog is made. The other progress methods accept the null pointer,
    // and PumpProgress then lets the transfer go on.
    if (!AfxGetMainWnd())
        return;
    m_progress = new CTransferProgressDlg;
    m_progress->question = cancelQuestion ? cancelQuestion : "";
    m_progress->Start(kAbortDialogTemplate);
    m_progress->SetWindowText(caption ? caption : "");
    // Null and empty questions differ: null hides Cancel, an empty one leaves it visible and
    // cancels without asking.
    if (!cancelQuestion)
        m_progress->HideCancel();
}

void CProgramExchangeUi::SetProgressText(const char* text)
{
    if (m_progress)
        m_progress->SetStatusText(kAbortStatusId, text ? text : "");
}

bool CProgramExchangeUi::PumpProgress()
{
    if (!m_progress)
        return true;
    // Messages are handled before the flag is read, so a click handled here counts in this same
    // call.
    PumpAbortMessages();
    return !m_progress->cancelled;
}

void CProgramExchangeUi::EndProgress()
{
    if (!m_progress)
        return;
    std::unique_ptr<CTransferProgressDlg> dialog(m_progress);
    // The member is cleared before Finish, so a progress call arriving while the window closes
    // finds no dialog. The local pointer deletes it afterwards.
    m_progress = nullptr;
    dialog->Finish();
}

// Returns S_FALSE with a null path when the user cancels. With S_OK the string is the caller's to
// free, by the COM rule for out parameters.
HRESULT CProgramExchangeUi::ChooseFile(int mode, const char* title, const char* filter, const char* proposedName,
                                       const char* startFolder, BSTR* path)
{
    if (!path)
        return E_POINTER;
    *path = nullptr;
    CString chosen;
    if (mode == VYKUI_CHOOSE_FOLDER) {
        CSelectFolderDialog dialog(0, filter, AfxGetMainWnd(), startFolder);
        dialog.SetTitle(title ? title : "");
        if (dialog.DoModal() != IDOK)
            return S_FALSE;
        chosen = dialog.GetFolderPath();
    } else {
        const bool open = mode == VYKUI_OPEN_FILE;
        CString extension;
        const CString filters(filter ? filter : "");
        // The default extension is the filter's first pattern, cut at the next bar or semicolon:
        // "Filer|*.abc;*.def|" gives "*.abc".
        const int star = filters.Find("*.");
        if (star >= 0)
            extension = filters.Mid(star).SpanExcluding("|;");
        CPFileDialog dialog(open, extension, proposedName, kHideReadOnly | (open ? kFileMustExist : kOverwritePrompt),
                            filter, AfxGetMainWnd(), startFolder);
        dialog.SetTitle(title ? title : "");
        if (dialog.DoModal() != IDOK)
            return S_FALSE;
        chosen = dialog.GetPathName();
    }
    *path = AnsiToBstr(chosen);
    return S_OK;
}

int CProgramExchangeUi::SendMailAttachment(const char* path)
{
    CMapiMessage message;
    if (path && *path)
        message.files.push_back(path);
    // Every mail error becomes 2, the same answer the silent interface gives.
    return CallMapiSendMail(message) == 0 ? 0 : 2;
}

// ---- no windows ----

HRESULT CSilentExchangeUi::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IVykExchangeUi) {
        *object = static_cast<IVykExchangeUi*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

int CSilentExchangeUi::ShowMessage(const char* text, const char*, const char*, int defaultButton, int, unsigned)
{
    CollectSilentMessage(text ? text : "");
    return defaultButton;
}

HRESULT CSilentExchangeUi::ChooseFile(int, const char*, const char*, const char*, const char*, BSTR* path)
{
    if (path)
        *path = nullptr;
    return S_FALSE;
}

// ---- the site ----

HRESULT CExchangeSite::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        return S_OK;
    }
    if (iid == IID_IVykExchangeUi) {
        // The mode is tested at each query and not stored, so an interface fetched earlier stays
        // the one it was even if the mode changes.
        IVykExchangeUi* ui = RunsWithoutWindows() ? static_cast<IVykExchangeUi*>(&silent) : &program;
        *object = ui;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

CExchangeSite& GetExchangeSite()
{
    static CExchangeSite site;
    return site;
}

void RegisterExchangeSite()
{
    SetObjectSite(&GetExchangeSite());
}
