#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameOpen.h"
#include "mainwindow/ScheduleTree.h"

#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/SimulationCompany.h"

#include "app/AppRuntime.h"
#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "system/AppSupport.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "app/StartupServices.h"
#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "report/ReportCtrl.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "pages/schedules/management/OleAttachments.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/FileSystem.h"
#include "system/CompanyFile.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SafeCopy.h"
#include "values/Date.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"
#include "values/Time.h"

#include <wx/mdi.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr UINT kCannotUseCrashCopy = 47102;
constexpr UINT kCrashCopyOffer = 47103;
constexpr UINT kCrashCopyButtons = 47104;
constexpr UINT kCannotSaveAtExit = 47105;
constexpr UINT kStartLauncherQuestion = 47106;

std::function<void()>& AttachmentTimerHandler()
{
    static std::function<void()> handler;
    return handler;
}

CString Sub(const CString& folder, const char* name)
{
    return CombinePath(folder, name);
}

CString BinFolder(const CString& folder)
{
    return Sub(folder, "bin");
}

// Whether the file of the earlier copy holds the bytes of the closing's file as they are: a copy
// takes over its file's time of last change (to the file time's tenth of a microsecond), size
// and read-only state, and any write to either file since, the program's saves (a new file
// under the old name) and another program's changes in place alike, sets a new time. The copy's
// file is its own, never another name of the closing's file.
bool CopyIsCurrent(const CString& file, const CString& copy)
{
    std::string nativeFile, nativeCopy;
    struct stat a, b;
    if (!ToNativePath(file, nativeFile) || !ToNativePath(copy, nativeCopy) || lstat(nativeFile.c_str(), &a) != 0 ||
        lstat(nativeCopy.c_str(), &b) != 0)
        return false;
    return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && (a.st_dev != b.st_dev || a.st_ino != b.st_ino) &&
           a.st_size == b.st_size && (a.st_mode & 07777) == (b.st_mode & 07777) &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec / 100 == b.st_mtim.tv_nsec / 100;
}

// Removes the names of the folder's files that have other names too: such a file lives on in
// the newer copy, whose read-only state must stay as it is.
void RemoveSharedNames(const CString& folder)
{
    std::vector<FindData> found;
    if (!FindFiles(Sub(folder, "*"), found))
        return;
    for (const FindData& entry : found) {
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::string native;
        struct stat st;
        if (ToNativePath(Sub(folder, entry.name), native) && lstat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_nlink > 1)
            unlink(native.c_str());
    }
}

// A copy folder removed. The system gives a file's blocks back when its last name and descriptor
// go, which for a large closing takes a good part of the open: each file is held open over its
// removal and the descriptors are closed apart, so that the user does not wait for it. So are
// the folder and the folders in it: a removed folder's blocks are given back the same way, and
// on a disk that is told of every freed block the removal would wait for the disk.
bool DeleteCopyFolder(const CString& folder)
{
    RemoveSharedNames(folder);
    std::vector<int> held;
    const auto hold = [&held](const CString& path, int flags) {
        std::string native;
        if (ToNativePath(path, native))
            if (const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags); fd >= 0)
                held.push_back(fd);
    };
    std::vector<FindData> found;
    if (FindFiles(Sub(folder, "*"), found))
        for (const FindData& entry : found)
            if (entry.name != "." && entry.name != "..")
                hold(Sub(folder, entry.name), entry.attributes & FILE_ATTRIBUTE_DIRECTORY ? O_DIRECTORY : 0);
    if (FolderExists(folder))
        hold(folder, O_DIRECTORY);
    const bool removed = DeleteFolderTree(folder);
    if (!held.empty()) {
        auto closeAll = [held] {
            for (const int fd : held)
                close(fd);
        };
        try {
            std::thread(closeAll).detach();
        } catch (const std::system_error&) {
            closeAll();
        }
    }
    return removed;
}

// The copy of a closing's bin folder into an empty folder: a file the earlier copy holds as it
// is (CopyIsCurrent) gets a second name of the earlier copy's file, every other file is copied
// and checked. False when any file could not be taken (a folder inside, a file system without
// second names): the caller copies the whole folder.
bool CopyFolderKeepingCurrentFiles(const CString& source, const CString& earlier, const CString& target)
{
    std::vector<FindData> found;
    if (!FindFiles(Sub(source, "*"), found))
        return false;
    for (const FindData& entry : found) {
        if (entry.name == "." || entry.name == "..")
            continue;
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
            return false;
        const CString from = Sub(source, entry.name);
        const CString to = Sub(target, entry.name);
        const CString kept = Sub(earlier, entry.name);
        std::string nativeKept, nativeTo;
        if (CopyIsCurrent(from, kept) && ToNativePath(kept, nativeKept) && ToNativePath(to, nativeTo) &&
            link(nativeKept.c_str(), nativeTo.c_str()) == 0)
            continue;
        if (SafeCopyFile(from, to, true) != 0)
            return false;
    }
    return true;
}

// A folder is replaced only by a complete copy: the copy is made under a name of its own and
// takes the place of the old folder by renames, so that at every moment the place holds either
// the old or the new folder (or, between the two renames, the old one under its second name).
bool CopyFolderIntoPlace(const CString& source, const CString& target, const CString& staging,
                         const CString& previous)
{
    DeleteCopyFolder(staging);
    bool copied = CreateFolder(staging) && CopyFolderKeepingCurrentFiles(source, target, staging);
    if (!copied)
    {
        DeleteCopyFolder(staging);
        copied = CreateFolder(staging) && SafeCopyFolderTree(source, staging) == 0;
    }
    if (!copied)
    {
        DeleteCopyFolder(staging);
        return false;
    }
    DeleteCopyFolder(previous);
    const bool hadTarget = FolderExists(target);
    if (hadTarget && !MoveFile(target, previous))
    {
        DeleteCopyFolder(staging);
        return false;
    }
    if (!MoveFile(staging, target))
    {
        if (hadTarget)
            MoveFile(previous, target);
        DeleteCopyFolder(staging);
        return false;
    }
    DeleteCopyFolder(previous);
    return true;
}

class CClosingFolderOpenerImpl : public CClosingFolderOpener
{
public:
    bool OpenClosingFolder(const CString& folder) override
    {
        CMainFrame* frame = GetMainFrame();
        if (!frame)
            return false;
        CString message;
        CString path = folder;
        AddBackslash(path);
        return frame->DoFileOpen(path, true, false, false, message, false, CString(), CString(),
                                 true, 0) == 1;
    }
};

class CSimulationCompanyMakerImpl : public CSimulationCompanyMaker
{
public:
    void MakeSimulationCompany(const CString& dataFolder) override { WriteSimulationCompanyIfMissing(dataFolder); }
};

} // namespace

// ---- small helpers -------------------------------------------------------------------------

CString ClosingNameOfFolder(const CString& folder)
{
    CString name = folder;
    while (!name.IsEmpty() && (name[name.GetLength() - 1] == '/' || name[name.GetLength() - 1] == '\\'))
        name = name.Left(name.GetLength() - 1);
    int cut = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    return cut >= 0 ? name.Mid(cut + 1) : name;
}

CString CompanyFolderOfClosing(const CString& folder)
{
    CString company = GetParentFolder(folder);
    if (!company.IsEmpty())
        AddBackslash(company);
    return company;
}

CString MakeCrashFolderName()
{
    CPDate today = CPDate::CPDateToday();
    CPTime now = CPTime::CPTimeNow();
    CString time = StrFormat("%T", now);
    time.Replace(':', '.');
    return StrFormat("%D", today) + "-" + time;
}

CString NewestFileTimeText(const CString& folder)
{
    std::vector<FindData> found;
    CString newest;
    if (!FindFiles(Sub(folder, "*"), found))
        return newest;
    for (const FindData& entry : found)
    {
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        if (!FileTimeToLocalFields(entry.lastWriteTime, year, month, day, hour, minute, second))
            continue;
        CPTime time;
        time.SetTime(hour, minute, second);
        CString text = StrFormat("%D kl. %hT", CPDate(year, month, day), time);
        if (text > newest)
            newest = text;
    }
    return newest;
}

void SetAttachmentTimerHandler(std::function<void()> handler)
{
    AttachmentTimerHandler() = std::move(handler);
}

void RegisterClosingOpenServices()
{
    static CClosingFolderOpenerImpl opener;
    static CSimulationCompanyMakerImpl simulation;
    GetStartupRegistry().RegisterService<CClosingFolderOpener>(&opener);
    GetStartupRegistry().RegisterService<CSimulationCompanyMaker>(&simulation);
    // The program's hosts of the closing data, unless the start registered its own.
    static CProgramDataHost dataHost;
    static CProgramOpenClosingHost openHost;
    CDataHost* registeredData = SetDataHost(nullptr);
    SetDataHost(registeredData ? registeredData : &dataHost);
    COpenClosingHost* registeredOpen = SetOpenClosingHost(nullptr);
    SetOpenClosingHost(registeredOpen ? registeredOpen : &openHost);
    // The open empties the closing model first: its templates and annual report go with it.
    static CProgramNewClosingHost newClosingHost;
    CNewClosingHost* registeredNew = SetNewClosingHost(nullptr);
    SetNewClosingHost(registeredNew ? registeredNew : &newClosingHost);
    // Every section of the closing file has its store before the first open or save, so that a
    // new closing is written whole.
    RegisterActionListSections();
    GetScheduleTree();
    GetScheduleCollection();
}

// ---- opening -------------------------------------------------------------------------------

int CMainFrame::DoFileOpen(const CString& folder, bool interactive, bool readerFlag, bool silent, CString& message,
                           bool checkOnly, const CString& companyName, const CString& companyFolder,
                           bool offerCrashCopy, int reserved)
{
    (void)readerFlag;
    (void)reserved;
    CWaitCursor wait;
    CFlagSaver openingFlag(opening, true);

    // Only the info line's page stays; then the open closing is saved.
    CDocument* keep = nullptr;
    if (CView* infoline = GetInfolinePageView())
        keep = infoline->GetDocument();
    if (!CloseOtherMDIChildren(keep))
        return 0;
    if (!SaveIfModified())
        return 0;

    // A closing that comes without its company folder (from the command line, the guide's
    // copy of an earlier closing) lies in it: the read takes the company's form from there.
    const CString company = companyFolder.IsEmpty() ? CompanyFolderOfClosing(folder) : companyFolder;
    COpenClosingRequest request;
    request.folder = folder;
    request.closingName = ClosingNameOfFolder(folder);
    request.companyFolder = company;
    request.allowConvert = interactive;
    request.interactive = interactive;
    request.silent = silent;
    request.checkOnly = checkOnly;
    request.messageOut = &message;
    if (CProgramSession* app = GetProgramSession())
        request.safetyCopyLabel = app->m_standalone ? companyName : app->m_activeData.customerNumber;
    COpenClosingStage stage = COpenClosingStage::Read;
    request.stageOut = &stage;
    const int result = OpenClosingFolder(request);
    if (CProgramSession* app = GetProgramSession())
        app->ShowVersionLine();
    // The lock message has been shown; nothing more is offered. The previous closing is gone,
    // so the navigator no longer lists its pages.
    if (stage == COpenClosingStage::Lock)
    {
        if (interactive && !checkOnly)
            RebuildNavigator();
        return 0;
    }
    if (stage != COpenClosingStage::OpenFile)
    {
        autosaveTicks = 0;
        GetBokfData().SetClosingName(request.closingName);
    }

    if (result == CLOSINGREAD_OK)
    {
        if (!checkOnly)
            CompleteOpenedClosing(folder, company);
        const bool shown = interactive && !checkOnly;
        if (shown)
        {
            RememberLastOpened(folder);
            // The navigator's pane and the frame's title and status line come with the closing:
            // the pane's layout and the status line would each repaint the whole frame at once,
            // and the frame is painted again when the program is idle with the closing shown.
            // Drawn once, then.
            FreezeWindowDrawing(m_hWnd);
            RebuildNavigator();
            ShowNavigationPane(true);
        }
        if (!checkOnly)
            OnUpdateFrameTitle(TRUE);
        if (shown)
            ThawWindowDrawing(m_hWnd);
        return 1;
    }

    ResetClosingModel();
    if (!interactive || checkOnly)
        return 0;
    if (result < 0 && result != CLOSINGREAD_NEWER && offerCrashCopy && OfferCrashCopy(folder))
    {
        message.Empty();
        const int retry = DoFileOpen(folder, interactive, readerFlag, silent, message, false, companyName,
                                     companyFolder, false, 0);
        ManageCrashCopies(folder, retry == 1);
        if (retry != 1)
            PMessageBoxWarning(LoadResString(kCannotUseCrashCopy), "OK", 1, -1);
        return retry;
    }
    RebuildNavigator();
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void CMainFrame::OpenClosingFromDialog(const CString& folder, const CString& companyFolder, const CString& signature,
                                       const CString& companyName)
{
    CString message;
    DoFileOpen(folder, true, false, false, message, false, companyName, companyFolder, true, 0);
    CProgramSession* app = GetProgramSession();
    if (!app)
        return;
    if (CAppSupport* support = GetAppSupport())
        support->dataFolder = companyFolder;
    app->m_activeData.signature = signature;
    if (app->m_standalone)
        app->m_launcherData.signature = signature;
}

void CMainFrame::CompleteOpenedClosing(const CString& closingFolder, const CString& companyFolder)
{
    if (!GetBokfData().m_IsOpen)
        return;
    // A standalone start keeps the company form in the company file, which holds over the form
    // the read found.
    CProgramSession* app = GetProgramSession();
    if (app && app->m_standalone)
    {
        const CString company = companyFolder.IsEmpty() ? CompanyFolderOfClosing(closingFolder) : companyFolder;
        CString form = ReadBolagBinCompanyType(company, CString());
        form.Trim();
        if (!form.IsEmpty())
            GetOpenClosingHost().SetCompanyForm(std::atoi(form));
        // A closing whose file carries no company data (written by a tool, or taken from
        // elsewhere) still belongs to the company whose folder holds it, and that folder is named
        // by the company's organisation number: every export and transfer of the closing names
        // the company by it. A folder whose name is no organisation number gives none.
        if (app->m_activeData.orgNumber.IsEmpty())
        {
            CPOrgNo number;
            if (number.ParseText(ClosingNameOfFolder(company), false) && number.HasNumber())
                app->m_activeData.orgNumber = number.FormatText(0);
        }
    }
    EnsureScheduleTree();
    RenumberSchedules(true);
}

void CMainFrame::SetLastOpenedClosing(const CString& company, const CString& closing)
{
    lastCompanyName = company;
    lastClosingName = closing;
}

// ---- the crash copy ------------------------------------------------------------------------

void CMainFrame::RememberLastOpened(const CString& folder)
{
    // A closing opened read-only (a damaged file, a folder nobody may write) keeps the copy it had:
    // it may hold what the damaged file lost, and nothing is written to the folder.
    if (folder.IsEmpty() || GetBokfData().IsWriteProtected())
        return;
    CopyFolderIntoPlace(BinFolder(folder), Sub(folder, kLastFileOpened), Sub(folder, kLastFileOpenedNew),
                        Sub(folder, kLastFileOpenedOld));
}

bool CMainFrame::OfferCrashCopy(const CString& folder)
{
    if (folder.IsEmpty())
        return false;
    const CString copy = Sub(folder, kLastFileOpened);
    // A program stopped between the two renames of the copy left it under its second name.
    if (!FolderExists(copy) && FolderExists(Sub(folder, kLastFileOpenedOld)))
        MoveFile(Sub(folder, kLastFileOpenedOld), copy);
    if (!FolderExists(copy) || IsFolderEmpty(copy))
        return false;
    const CString when = NewestFileTimeText(copy);
    CString text;
    text.Format(LoadResString(kCrashCopyOffer).GetString(), when.GetString(), when.GetString());
    if (PMessageBoxWarning(text, LoadResString(kCrashCopyButtons), 1, 2) != 1)
        return false;
    const CString temp = Sub(folder, kCrashTemp);
    if (!DeleteFolderTree(temp))
        return false;
    if (!MoveFile(BinFolder(folder), temp))
        return false;
    if (!CreateFolder(BinFolder(folder)) || SafeCopyFolderTree(copy, BinFolder(folder)) != 0)
    {
        ManageCrashCopies(folder, false);
        return false;
    }
    return true;
}

void CMainFrame::ManageCrashCopies(const CString& folder, bool succeeded)
{
    const CString temp = Sub(folder, kCrashTemp);
    if (succeeded)
    {
        const CString crashed = Sub(folder, kCrashed);
        CreateFolder(crashed);
        if (MoveFile(temp, Sub(crashed, MakeCrashFolderName())))
            DeleteFolderTree(temp);
        return;
    }
    // The damaged files go back to where they were.
    if (!DeleteFolderTree(BinFolder(folder)))
        return;
    if (MoveFile(temp, BinFolder(folder)))
        DeleteFolderTree(temp);
}

// ---- saving --------------------------------------------------------------------------------

namespace {

// The open closing's annual report written when it has changes; true when nothing had to be
// written or it was.
bool SaveOpenReport()
{
    // A closing the user may not write is never written, its report no more than the rest.
    if (!GetBokfData().m_IsOpen || GetBokfData().IsWriteProtected())
        return true;
    CReportCtrl* report = GetReportCtrl();
    return !report || report->SaveIfModified() == 1;
}

} // namespace

bool CMainFrame::SaveIfModified()
{
    CommitActiveScheduleEdit();
    CBokfData& data = GetBokfData();
    // A closing opened read-only is never written: the user was told why at the open, and what
    // is on the disk stays as it is.
    if (data.m_IsOpen && data.IsWriteProtected())
        return true;
    if (data.m_IsOpen && data.IsModified() && SaveClosing() != 1)
        return false;
    // The closing first, then its annual report: a report that cannot be written (the old
    // file stays as it was) makes the whole save fail, so that the exit still asks.
    return SaveOpenReport();
}

int CMainFrame::SaveClosing()
{
    CommitActiveScheduleEdit();
    if (!SaveClosingFile())
        return 0;
    GetBokfData().SetModified(false);
    autosaveTicks = 0;
    return 1;
}

void CMainFrame::SetupAutoSave(bool reread)
{
    CAppSupport* app = GetAppSupport();
    if (reread && app)
        autosaveMinutes = app->GetProfileInt(app->profileSection, "AutoSave", 5);
    if (autosaveTimerId)
    {
        KillTimer(autosaveTimerId);
        autosaveTimerId = 0;
    }
    if (autosaveMinutes <= 0)
        return;
    const long long ms = static_cast<long long>(autosaveMinutes) * 60000;
    autosaveTimerId = SetTimer(kAutoSaveTimerId, static_cast<UINT>(std::min<long long>(ms, 0x7FFFFFFF)));
    if (!autosaveTimerId)
        PMessageBoxWarning(LoadResString(7), "OK");
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    if (opening)
        return;
    if (id == kAttachmentTimerId)
    {
        if (AttachmentTimerHandler())
            AttachmentTimerHandler()();
        return;
    }
    if (id != kAutoSaveTimerId)
        return;
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
        return;
    ++autosaveTicks;
    if (autosaveTicks < 1 || data.IsWriteProtected())
        return;
    if (!data.IsLocked(false) && data.IsModified() && !autosaving)
    {
        // A failed save keeps the changed state (the data model has said why), so that the
        // next tick, the save question and the exit still know about the changes.
        CFlagSaver guard(autosaving, true);
        const bool saved = SaveClosing() == 1;
        autosaveTicks = 0;
        // The failure has been told, with what was not saved and why; the report waits for the
        // next tick rather than telling the same full disk again.
        if (!saved)
            return;
    }
    // The report saves itself while it may be changed; a failure has been told and keeps it
    // modified for the next tick and the exit.
    if (!data.IsLocked(true))
        SaveOpenReport();
}

// ---- closing the main window ---------------------------------------------------------------

void CMainFrame::CloseFrame(bool noLauncherQuestion)
{
    // 1 to 3: the windows, the closing, the windows once more.
    if (!CloseOtherMDIChildren(nullptr))
        return;
    const bool saved = SaveIfModified();
    if (GetBokfData().m_IsOpen && !saved &&
        PMessageBoxQuestion(LoadResString(kCannotSaveAtExit), "OK;Avbryt", 2, 2) != 1)
        return;
    if (!CloseOtherMDIChildren(nullptr))
        return;
    CAppSupport* support = GetAppSupport();
    if (support)
        if (auto* frame = dynamic_cast<wxMDIParentFrame*>(GetWx()))
            support->WriteProfileInt(support->profileSection, LoadResString(59420), frame->IsMaximized() ? 1 : 0);
    // 5. The launcher, when it was the one that started the program and is not running.
    CProgramSession* app = GetProgramSession();
    if (!noLauncherQuestion && app && app->m_startMode == StartMode::Launcher &&
        !app->m_activeData.launcherProgram.IsEmpty() && !IsProgramWindowOpen(app->m_activeData.productName))
    {
        CString text;
        text.Format(LoadResString(kStartLauncherQuestion).GetString(), app->m_activeData.productName.GetString());
        if (PMessageBoxQuestion(text, "&Ja;&Nej", 1, 2) == 1)
            SendMessage(WM_COMMAND, MAKEWPARAM(33023, 0), 0);
    }
    DestroySharedIcons();
    // 7. The attachments' document (saved with the closing above).
    GetOleHandler().CloseDocument();
    if (support)
    {
        CString minutes;
        minutes.Format("%d", autosaveMinutes);
        support->WriteProfileString(support->profileSection, "AutoSave", minutes);
    }
    if (app && app->m_standalone && !app->m_automation)
    {
        SetSignature(app->m_activeData.signature);
        ::SetLastOpenedClosing(lastCompanyName, lastClosingName);
    }
    // The remembered transfer folder is not written here: it went to the settings when the run
    // chose it, and a run that chose none leaves the settings' folder as it was.
    if (autosaveTimerId)
    {
        KillTimer(autosaveTimerId);
        autosaveTimerId = 0;
    }
    DestroyWindow();
}

// ---- the title -----------------------------------------------------------------------------

void CMainFrame::OnUpdateFrameTitle(BOOL)
{
    if (GetStyle() & 0x8000)
    {
        // Without an open closing (also while a backup or restore has closed it) the title
        // names the program, never the closing that was open.
        CString title = GetBokfData().m_IsOpen ? BuildClosingTitle() : CString();
        if (title.IsEmpty())
            title = GetApplicationTitle();
        SetWindowText(title);
    }
    if (CProgramSession* app = GetProgramSession())
        app->ShowVersionLine();
    CBokfData& data = GetBokfData();
    CString text;
    if (data.m_IsOpen)
    {
        text.Format(LoadResString(47110).GetString(), data.GetClosingName().GetString());
        // A closing opened read-only says so beside its name for as long as it is open.
        if (data.IsWriteProtected())
            text += " - " + data.GetWriteStatusText();
    }
    SetStatusPaneText(3, text);
}

LRESULT CMainFrame::OnClosingDataChanged(WPARAM, LPARAM)
{
    OnUpdateFrameTitle(TRUE);
    return 0;
}
