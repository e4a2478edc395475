/*
 * Runs the two transfer commands around the exchange server's object. Both close the other
 * windows, offer the open closing for saving, create the server object and only then reset the
 * closing model, so a refused save or a server that cannot be created leaves the model alone. The
 * session's folders then go back to those of the start before paths are built from them. Sending
 * ends by reopening the earlier closing where that applies; receiving in client-manager mode makes
 * or updates the company file and opens the received closing.
 */
#include "exchange/TransferCommands.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "exchange/Backup.h"
#include "exchange/SkickaArdenoDlg.h"
#include "exchange/VykExchangeDispatch.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/MainFrameServices.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <string>

namespace {

enum : unsigned
{
    IDS_SEND_NO_ORGNO = 34800,
    IDS_RECEIVE_CANNOT_CREATE = 34801,
    IDS_RECEIVE_ASK_COMPANY_FORM = 34802,
    IDS_RECEIVE_COMPANY_FORM_BUTTONS = 34803,
    IDS_EXCHANGE_HEADER = 34804,
};

// False means the command must stop: either a window stayed open or the save did not go through.
// The infoline's document is exempt from the closing, and without an infoline page nothing is.
bool CloseOthersAndSave(CMainFrame& frame)
{
    CView* infoline = GetInfolinePageView();
    if (!frame.CloseOtherMDIChildren(infoline ? infoline->GetDocument() : nullptr))
        return false;
    return frame.SaveIfModified();
}

// The data root and base data folder as the start delivered them.
void ResetToStartFolders(CProgramSession& app)
{
    if (!app.m_launcherData.dataFolder.IsEmpty())
        app.m_activeData.dataFolder = app.m_launcherData.dataFolder;
    if (!app.m_launcherData.baseFolder.IsEmpty())
        app.m_activeData.baseFolder = app.m_launcherData.baseFolder;
}

// Opens a closing by its folder names and does nothing when either is empty. The names are
// appended straight to the closing data folder, which must therefore end in a slash: company "A"
// and closing "B" give "A/B/" below it.
void ReopenClosing(CMainFrame& frame, const CString& company, const CString& closing)
{
    if (company.IsEmpty() || closing.IsEmpty())
        return;
    const CString companyFolder = GetClosingDataFolder() + company + "/";
    CString signature;
    if (CProgramSession* app = GetProgramSession())
        signature = app->m_activeData.signature;
    frame.OpenClosingFromDialog(companyFolder + closing + "/", companyFolder, signature, CString());
}

// The form code as text, or empty when the code is 0 or negative, so that a missing form is not
// sent as "0".
CString CompanyTypeText()
{
    const int code = GetDataHost().GetCompanyFormCode();
    return code > 0 ? StrFormat("%d", code) : CString();
}

// BOLAG.BIN made only where none is: written beside it and renamed into place, a rename that
// never replaces a file another program made meanwhile.
bool CreateCompanyFile(const CString& companyFolder, const CString& name, const CString& companyType)
{
    CreateFolderPath(companyFolder);
    const CString path = CompanyFilePath(companyFolder, CString());
    const CString temp = path + ".ny";
    const CString text = FormatCompanyFile(name, std::atoi(companyType));
    std::string native;
    if (!ToNativePath(temp, native) || !WriteFileAtomically(temp, std::string_view(text.GetString(), text.GetLength())))
        return false;
    // When the rename fails, for instance because the file has appeared meanwhile, the temporary
    // file is removed and the caller gets false.
    if (!MoveFile(temp, path)) {
        DeleteFile(temp);
        return false;
    }
    return true;
}

// Every "COMPANYTYPE <current>" of the file becomes "COMPANYTYPE <received>"; the file is
// replaced whole.
bool ChangeCompanyType(const CString& companyFolder, const CString& current, const CString& received)
{
    const CString path = CompanyFilePath(companyFolder, CString());
    std::string data;
    if (!ReadWholeFile(path, data, 1u << 20))
        return false;
    CString text(data);
    // With current "1" and received "2", "COMPANYTYPE 1" becomes "COMPANYTYPE 2". The text must
    // match exactly, with one space between the word and the code; otherwise the file is written
    // back with its old content.
    text.Replace(StrFormat("COMPANYTYPE %s", current), StrFormat("COMPANYTYPE %s", received));
    return WriteFileAtomically(path, std::string_view(text.GetString(), text.GetLength()));
}

} // namespace

void OnSendClosing()
{
    CMainFrame* frame = GetMainFrame();
    CProgramSession* app = GetProgramSession();
    if (!frame || !app)
        return;
    const bool clientManager = IsStandaloneLayout();
    // Taken while the closing is still loaded, since the model is reset further down. It is what a
    // launcher start sends; client-manager mode replaces it with the chosen company's form.
    const CString companyType = CompanyTypeText();
    const CString lastDiskPath = CBackup::GetLastDiskPath();
    CSkickaArdenoDlg dialog(clientManager, frame);
    if (!CloseOthersAndSave(*frame))
        return;
    CVykExchangeDispatch exchange;
    if (FAILED(exchange.Create())) {
        TraceLog(CString("Skicka bokslut: ") + exchange.LastErrorText());
        return;
    }
    // Noted before ResetClosingModel, because it decides at the end whether there was a closing to
    // reopen.
    const bool wasOpen = GetBokfData().m_IsOpen;
    // The dialog's preselection and the reopening both use these names, so when either is missing
    // the pair is fetched from the stored last closing.
    if (frame->lastCompanyName.IsEmpty() || frame->lastClosingName.IsEmpty())
        GetLastOpenedClosing(frame->lastCompanyName, frame->lastClosingName);
    ResetClosingModel();
    RebuildNavigator();

    // Must precede the calls of GetClosingDataFolder and the reads of baseFolder below, so that
    // they work from the start's folders and not from those of the closing just left.
    ResetToStartFolders(*app);
    dialog.folder = GetClosingDataFolder();
    dialog.lastCompany = frame->lastCompanyName;
    dialog.lastClosing = frame->lastClosingName;
    // Stays true when the user cancels, so the closing that was put away for the dialog comes
    // back.
    bool reopen = true;
    if (dialog.DoModal() == IDOK) {
        CString kundNr, orgNr, name, dataDir;
        CString sentType = companyType;
        if (clientManager) {
            orgNr = dialog.orgNr;
            name = dialog.companyName;
            dataDir = GetClosingDataFolder() + orgNr + "/";
            // The company chosen in the dialog, whatever closing was open before: its form is
            // the one its company file keeps.
            sentType = ReadBolagBinCompanyType(dataDir, CString());
            sentType.Trim();
        } else {
            kundNr = app->m_activeData.customerNumber;
            orgNr = app->m_activeData.orgNumber;
            name = app->m_activeData.companyName;
            dataDir = app->m_activeData.baseFolder;
        }
        // In client-manager mode this is also where OK without a chosen company ends, since the
        // dialog then leaves orgNr empty. Nothing is sent, and the earlier closing is not
        // reopened.
        if (orgNr.IsEmpty()) {
            PMessageBoxWarning(LoadResString(IDS_SEND_NO_ORGNO), "OK", 1, -1);
            reopen = false;
        } else {
            exchange.SetHeaderText(LoadResString(IDS_EXCHANGE_HEADER));
            CString savePathOut;
            // The last disk path goes in as the suggestion; the path the server used comes back in
            // savePathOut and is remembered only after a successful send to file, not after one by
            // mail.
            const HRESULT hr = exchange.SendArdeno(dataDir, kundNr, name, orgNr, sentType, dialog.closingName,
                                                   dialog.email, lastDiskPath, savePathOut, clientManager);
            // A failed send has told the user why; its code goes to the trace log only.
            if (FAILED(hr))
                TraceLog(CString("Skicka bokslut: ") + exchange.LastErrorText());
            else if (!dialog.email)
                CBackup::SetLastDiskPath(savePathOut);
        }
    }
    // The server object is let go before the closing is opened again.
    exchange.ReleaseDispatch();
    // Only client-manager mode reopens by company and closing name. A launcher start, or a start
    // of the command with nothing open, just gets its title refreshed.
    if (reopen && clientManager && wasOpen)
        ReopenClosing(*frame, frame->lastCompanyName, frame->lastClosingName);
    else
        UpdateMainFrameTitle();
    RebuildNavigator();
}

void OnReceiveClosing()
{
    CMainFrame* frame = GetMainFrame();
    CProgramSession* app = GetProgramSession();
    if (!frame || !app)
        return;
    const CString lastDiskPath = CBackup::GetLastDiskPath();
    CVykExchangeDispatch exchange;
    // Created before any window is closed, so a failure here leaves the user's work as it was.
    if (FAILED(exchange.Create())) {
        TraceLog(CString("Ta emot bokslut: ") + exchange.LastErrorText());
        return;
    }
    if (!CloseOthersAndSave(*frame))
        return;
    ResetClosingModel();
    RebuildNavigator();
    ResetToStartFolders(*app);

    const bool clientManager = IsStandaloneLayout();
    const CString orgNrIn = app->m_activeData.orgNumber;
    // In client-manager mode the server gets the root above the companies, as the file itself
    // tells which company it belongs to; a launcher start passes its own base folder and customer
    // number.
    const CString dataDir = clientManager ? GetClosingDataFolder() : app->m_activeData.baseFolder;
    const CString kundNr = clientManager ? CString() : app->m_activeData.customerNumber;
    exchange.SetHeaderText(LoadResString(IDS_EXCHANGE_HEADER));
    CVykExchangeDispatch::ReceiveResult received;
    const HRESULT hr = exchange.ReceiveArdeno(dataDir, received, lastDiskPath, orgNrIn, kundNr, clientManager);
    if (FAILED(hr)) {
        PMessageBoxWarning(ComErrorText(hr), "OK", 1, -1);
        RebuildNavigator();
        return;
    }
    // A launcher start has no company to register, and without a received organisation number
    // there is no company folder to build a path from.
    if (!clientManager || received.orgNr.IsEmpty())
        return;

    const CString companyFolder = GetClosingDataFolder() + received.orgNr + "/";
    // An existing company file is never made anew; at most its company form is changed, and then
    // only after asking.
    if (!FileExists(CompanyFilePath(companyFolder, CString()))) {
        if (!CreateCompanyFile(companyFolder, received.namn, received.companyType)) {
            PMessageBoxWarning(StrFormat(LoadResString(IDS_RECEIVE_CANNOT_CREATE), CompanyFilePath(companyFolder, CString())),
                               "OK", 1, -1);
            return;
        }
    } else {
        const CString current = ReadBolagBinCompanyType(companyFolder, CString());
        if (current != received.companyType) {
            const CString currentName = GetCompanyFormName(std::atoi(current));
            const CString receivedName = GetCompanyFormName(std::atoi(received.companyType));
            const int answer = PMessageBoxQuestion(
                StrFormat(LoadResString(IDS_RECEIVE_ASK_COMPANY_FORM), currentName, received.namn, receivedName, receivedName),
                LoadResString(IDS_RECEIVE_COMPANY_FORM_BUTTONS), 1, 2);
            // Answer 2 keeps the form on file; any other answer writes the received one. The
            // closing is opened in both cases.
            if (answer != 2)
                ChangeCompanyType(companyFolder, current, received.companyType);
        }
    }
    const CString closingFolder = companyFolder + received.ardeno + "/";
    OpenRestoredClosing(closingFolder, clientManager);
    ReopenClosing(*frame, received.orgNr, received.ardeno);
    // ReopenClosing reports no result, so the model is asked whether a closing is open before the
    // received one is recorded as the last opened.
    if (GetBokfData().m_IsOpen) {
        frame->SetLastOpenedClosing(received.orgNr, received.ardeno);
        SetLastOpenedClosing(received.orgNr, received.ardeno);
    }
}

void RegisterTransferCommands()
{
    CStartupRegistry& registry = GetStartupRegistry();
    // Both commands stay enabled in every state; the handlers themselves return at once when there
    // is no main frame or session.
    auto always = [](CCmdUI* ui) { ui->Enable(TRUE); };
    registry.ReplaceCommand(33084, OnSendClosing, always);
    registry.ReplaceCommand(33085, OnReceiveClosing, always);
}
