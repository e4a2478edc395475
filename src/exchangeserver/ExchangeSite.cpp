/*
 * Routes the message boxes, file and folder choices, mail and progress of the transfer code to the
 * user interface object of the calling site. InstallExchangeSeams puts the adapters in place, and
 * each adapter looks up the current interface in the shared context when it is called.
 * CExchangeUiScope sets that interface for its own lifetime. With no interface set, the adapters
 * answer without showing anything.
 */
#include "exchangeserver/ExchangeSite.h"

#include "exchangeserver/ExchangeStrings.h"
#include "platform/gui/FileChooser.h"
#include "platform/os/TraceLog.h"
#include "system/Backup.h"
#include "system/BackupEx.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

CExchangeServerContext& GetExchangeContext()
{
    static CExchangeServerContext context;
    return context;
}

void ResetExchangeContext()
{
    GetExchangeContext() = CExchangeServerContext();
}

CString GetExchangeAppName()
{
    const CExchangeServerContext& context = GetExchangeContext();
    // A separate flag tells a name that was set to empty from one that was never set; only the
    // latter gives the resource title.
    return context.appNameSet ? context.appName : LoadResString(IDS_VYK_APP_TITLE);
}

void SetExchangeAppName(const CString& name)
{
    CExchangeServerContext& context = GetExchangeContext();
    context.appName = name;
    context.appNameSet = true;
}

// The previous interface is saved by the initialiser before the body replaces it. Scopes may nest,
// but must end in reverse order for the right one to come back.
CExchangeUiScope::CExchangeUiScope(IVykExchangeUi* ui) : m_previous(GetExchangeContext().ui)
{
    GetExchangeContext().ui = ui;
}

CExchangeUiScope::~CExchangeUiScope()
{
    GetExchangeContext().ui = m_previous;
}

namespace {

IVykExchangeUi* Ui()
{
    return GetExchangeContext().ui;
}

class CSiteMessageBoxes final : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        CString labels;
        // Labels "A" and "B" are sent as "A;B", with no separator at the end.
        for (size_t i = 0; i < request.labels.size(); ++i) {
            if (i)
                labels += ";";
            labels += request.labels[i];
        }
        IVykExchangeUi* ui = Ui();
        // With nobody to ask, the text goes to the trace log and the box answers itself: with the
        // escape answer when that is positive, otherwise with the default button.
        if (!ui) {
            TraceLog(CString("VykExchange: ") + request.text);
            return request.escapeAnswer > 0 ? request.escapeAnswer : request.defaultButton;
        }
        return ui->ShowMessage(request.text, GetExchangeAppName(), labels, request.defaultButton, request.escapeAnswer,
                               request.iconType);
    }
};

bool ChooseThroughSite(int mode, const CString& title, const CString& filter, const CString& name,
                       const CString& folder, CString& chosen)
{
    IVykExchangeUi* ui = Ui();
    if (!ui)
        return false;
    BSTR path = nullptr;
    HRESULT hr = ui->ChooseFile(mode, title, filter, name, folder, &path);
    chosen = BstrToAnsi(path);
    SysFreeString(path);
    // Only S_OK together with a path counts as a choice; another success code such as S_FALSE is
    // taken as a cancel.
    return hr == S_OK && !chosen.IsEmpty();
}

CString JoinFilter(const std::vector<std::pair<CString, CString>>& filters)
{
    CString out;
    // One filter "Text" with "*.txt" becomes "Text|*.txt||", the doubled bar ending the list. No
    // filters give an empty string.
    for (const auto& [text, patterns] : filters)
        out += text + "|" + patterns + "|";
    if (!out.IsEmpty())
        out += "|";
    return out;
}

bool SiteFileChooser(CFileChooserRequest& request)
{
    // A folder request wins over the open flag, which only decides between opening and saving.
    const int mode = request.chooseFolder ? VYKUI_CHOOSE_FOLDER : request.open ? VYKUI_OPEN_FILE : VYKUI_SAVE_FILE;
    CString chosen;
    if (!ChooseThroughSite(mode, request.title, JoinFilter(request.filters), request.fileName, request.initialFolder,
                           chosen))
        return false;
    request.path = chosen;
    // The site returns a path but no filter, so the filter asked for is reported as the chosen
    // one. A cancel leaves the request unchanged.
    request.chosenFilter = request.filterIndex;
    return true;
}

bool SiteFolderChooser(CWnd*, const CString& title, const CString& initialFolder, CString& chosen)
{
    return ChooseThroughSite(VYKUI_CHOOSE_FOLDER, title, CString(), CString(), initialFolder, chosen);
}

// The engine's mail request: six fields separated by 0x01, the attachment last.
int SiteMailSender(const CString& request)
{
    IVykExchangeUi* ui = Ui();
    if (!ui)
        return 2;
    // The last separator is the one before the attachment; a request without separators is taken
    // as the attachment itself.
    const int cut = request.ReverseFind('\x01');
    const CString attachment = cut >= 0 ? request.Mid(cut + 1) : request;
    return ui->SendMailAttachment(attachment) == 0 ? 0 : 2;
}

// Dialog 909 is the host's and a transfer never shows it: its folder is the site's choice.
int SitePathDialog(CBackupPathRequest& request)
{
    CString chosen;
    if (!ChooseThroughSite(VYKUI_CHOOSE_FOLDER, CString(), CString(), request.name, request.folder, chosen))
        return IDCANCEL;
    request.folder = chosen;
    request.choice = 2;
    return IDOK;
}

CSiteMessageBoxes& SiteBoxes()
{
    // The display is installed by address, so the object is static and lives on after the
    // installing call.
    static CSiteMessageBoxes boxes;
    return boxes;
}

} // namespace

void InstallExchangeSeams()
{
    SetMessageBoxDisplay(&SiteBoxes());
    SetFileChooser(SiteFileChooser);
    SetFolderChooser(SiteFolderChooser);
    SetBackupMailSender(SiteMailSender);
    SetBackupPathDialog(SitePathDialog);
}

void CExchangeProgress::Begin(const char* cancelQuestion)
{
    // Ends a progress still showing, so that each BeginProgress is matched by an EndProgress
    // before the next.
    End();
    if (IVykExchangeUi* ui = Ui()) {
        ui->BeginProgress(GetExchangeAppName(), cancelQuestion);
        m_shown = true;
    }
}

void CExchangeProgress::SetText(const CString& text)
{
    if (m_shown)
        if (IVykExchangeUi* ui = Ui())
            ui->SetProgressText(text);
}

bool CExchangeProgress::Pump()
{
    // With no progress shown, or no interface any more, the answer is true, so a transfer without
    // a user interface runs on.
    if (!m_shown)
        return true;
    IVykExchangeUi* ui = Ui();
    return !ui || ui->PumpProgress();
}

void CExchangeProgress::End()
{
    if (!m_shown)
        return;
    // Cleared before the call, so a repeated End, even one made while EndProgress runs, does
    // nothing.
    m_shown = false;
    if (IVykExchangeUi* ui = Ui())
        ui->EndProgress();
}
