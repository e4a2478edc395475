/*
 * Lists the sub-folders that hold a closing or a company, and deletes the one picked after a
 * question. OnInitDialog fills the list, whose item keys are folder names; OnDelete joins the
 * dialog's folder, the key and a separator into the path that DeleteClosingOrCompany works on. The
 * rename loop for a new closing folder stands beside the dialog and does not use it. Waiting and
 * removing go through one shared context, so tests can replace both.
 */
#include "mainwindow/DeleteDlg.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/MainFrameServices.h"
#include "platform/os/FileSystem.h"
#include "system/FileFind.h"
#include "system/BackupStrings.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/controls/PListHeader.h"
#include "ui/dialogs/PArea.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <chrono>
#include <thread>

namespace {

constexpr int kLabel = 2651;
constexpr int kHeader = 2096;
constexpr int kList = 9714;
constexpr int kDelete = 1000;
constexpr int kArea = 8109;

// An empty wait and a null deletion mean normal running, with real sleeps and real removal. The
// deletion pointer is borrowed: the object behind it must live for as long as it is set here.
struct CDeleteContext
{
    std::function<void(int)> wait;
    const CClosingDeletion* deletion = nullptr;
};

CDeleteContext& Context()
{
    static CDeleteContext context;
    return context;
}

void Wait(int milliseconds)
{
    if (Context().wait)
        Context().wait(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool Exists(const CString& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// A folder the closing never had (no SIE export made "SIE-Lager", no open made
// "LastFileOpened") is nothing to remove, not a failure halfway through the deletion.
bool RemoveFolderFiles(const CString& folder)
{
    // The replacement is chosen per function: a CClosingDeletion that sets only one of its two
    // functions leaves the other kind of removal to the real code.
    const CClosingDeletion* deletion = Context().deletion;
    if (deletion && deletion->deleteFolderFiles)
        return deletion->deleteFolderFiles(folder);
    return !Exists(folder) || DeleteFolderFiles(folder);
}

bool RemoveSubfolder(const CString& folder)
{
    const CClosingDeletion* deletion = Context().deletion;
    if (deletion && deletion->deleteSubfolder)
        return deletion->deleteSubfolder(folder);
    return !Exists(folder) || DeleteClosingSubfolder(folder);
}

CDocument* InfolineDocument()
{
    CView* view = GetInfolinePageView();
    return view ? view->GetDocument() : nullptr;
}

// The two columns of the company variant: the name and the folder (the organisation number).
const CPColumnDef kCompanyColumns[] = {
    {0, 70, 1, 1, 0, nullptr, nullptr, 0},
    {0, 30, 1, 1, 0, nullptr, nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

} // namespace

void SetClosingWaitForTesting(std::function<void(int milliseconds)> wait) { Context().wait = std::move(wait); }

void SetClosingDeletionForTesting(const CClosingDeletion* deletion) { Context().deletion = deletion; }

CDeleteDlg::CDeleteDlg(CWnd* parent) : CBaseDialog(194, parent) {}

BOOL CDeleteDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    list.AttachToDialog(this, kList, 0);
    if (!closingMode)
        list.AttachHeaderAt(kHeader, kCompanyColumns);
    else
        ShowControl(kHeader, false);
    if (closingMode) {
        CString pattern;
        // The label's own text is the format pattern, so it has to be read before the finished
        // text overwrites it.
        GetDlgItemText(kLabel, pattern);
        const CString name = companyName.IsEmpty() ? ReadCompanyFileName(folder) : companyName;
        SetDlgItemText(kLabel, StrFormat(pattern, name));
    } else {
        SetDlgItemText(kLabel, LoadResString(IDS_CB_COMPANY_LABEL));
    }
    FillList();
    EnableControl(kDelete, false);
    LayoutControls();
    CPArea::SetExpanded(GetDlgItem(kArea), closingMode ? 0 : 1);
    return TRUE;
}

void CDeleteDlg::FillList()
{
    list.FreeItemKeys();
    list.ResetContent();
    CPFileFind find;
    if (!find.FindFile(folder + "*.*"))
        return;
    while (find.FindNextFile()) {
        if (find.IsDots() || !find.IsDirectory())
            continue;
        const CString name = find.GetFileName();
        const CString sub = folder + name + "/";
        if (closingMode) {
            // A sub-folder counts as a closing only when it holds BIN/BlkData.bin, and in the
            // company variant as a company only when it holds BOLAG.BIN; other folders are left
            // out.
            if (Exists(sub + "BIN/BlkData.bin")) {
                CString title;
                SplitPath(name, nullptr, &title, nullptr);
                list.AddItemWithKey(title, title);
            }
        } else if (Exists(sub + "BOLAG.BIN")) {
            // The tab splits the row over the two header columns, while the key stays the bare
            // folder name that OnDelete needs for the path.
            list.AddItemWithKey(ReadCompanyFileName(sub) + "\t" + name, name);
        }
    }
}

BOOL CDeleteDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kDelete && code == BN_CLICKED) {
        OnDelete();
        return TRUE;
    }
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if (id == kList && code == LBN_SELCHANGE)
        EnableControl(kDelete, list.GetCurSel() >= 0);
    return handled;
}

void CDeleteDlg::OnDelete()
{
    CProgramSession* app = GetProgramSession();
    // Write permission is tested only outside standalone mode.
    if (app && !app->m_standalone && !app->m_activeData.writePermission)
        return;
    if (!GetBokfData().ConfirmStartModify(false))
        return;
    const int row = list.GetCurSel();
    if (row < 0)
        return;
    DeleteClosingOrCompany(folder + list.GetItemKey(row) + "/", closingMode);
    // The folder is read again whether or not the deletion went through, so the list shows what is
    // left on disk. Refilling drops the selection, hence the disabled button.
    FillList();
    EnableControl(kDelete, false);
}

bool DeleteClosingOrCompany(const CString& folder, bool closing)
{
    if (CMainFrame* frame = GetMainFrame(); frame && frame->CloseOtherMDIChildren(InfolineDocument())) {
        ResetClosingModel();
        RebuildNavigator();
    }
    // The name in the question comes from the path without its trailing separators:
    // "data/Firma/2023/" gives "2023". A path of separators alone ends up empty and is refused
    // before anything is asked.
    CString trimmed = folder;
    while (!trimmed.IsEmpty() && (trimmed.Right(1) == "/" || trimmed.Right(1) == "\\"))
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    const CString name = GetFileNameOfPath(trimmed);
    if (trimmed.IsEmpty() || name.IsEmpty())
        return false;
    const CString question = closing ? StrFormat(LoadResString(IDS_CB_ASK_DELETE_CLOSING), name) : StrFormat(LoadResString(IDS_CB_ASK_DELETE_COMPANY), name);
    if (PMessageBoxQuestion(question, "Ja;Avbryt", 2, 2) != 1)
        return false;
    // Each step stops at a file it cannot remove; what is deleted stays deleted and the user
    // learns where it stopped.
    CString failed;
    // The chain stops at the first step that fails, and failed then holds the path to report. BIN
    // goes first and the closing's own folder last, after its sub-folders.
    if (closing) {
        if (!RemoveFolderFiles(folder + "BIN"))
            failed = folder + "BIN";
        else if (!RemoveSubfolder(folder + "LastFileOpened"))
            failed = folder + "LastFileOpened";
        else if (!RemoveFolderFiles(folder + "SIE-Lager"))
            failed = folder + "SIE-Lager";
        else if (!RemoveFolderFiles(folder))
            failed = trimmed;
    } else if (!RemoveSubfolder(folder)) {
        failed = trimmed;
    }
    if (!failed.IsEmpty()) {
        PMessageBoxWarning(StrFormat(LoadResString(IDS_CB_CANNOT_DELETE_FILE), failed), "OK", 1, -1);
        return false;
    }
    PMessageBoxInfo(closing ? LoadResString(IDS_CB_CLOSING_DELETED) : LoadResString(IDS_CB_COMPANY_DELETED), "OK");
    return true;
}

bool RenameClosingFolder(CString from, const CString& to)
{
    bool first = true;
    // Two attempts come before the user gets a choice. The first follows a wait of 1 second; if it
    // fails, a notice appears and 10 seconds pass, plus the 1 second at the top of the loop. From
    // the second failure on, each further attempt needs answer 1.
    for (;;) {
        Wait(1000);
        while (!from.IsEmpty() && (from.Right(1) == "/" || from.Right(1) == "\\"))
            from = from.Left(from.GetLength() - 1);
        if (MoveFile(from, to))
            return true;
        // Read straight after MoveFile, since later calls such as the message box may overwrite
        // the thread's last error.
        const unsigned long error = GetLastError();
        if (first) {
            first = false;
            PMessageBoxInfo(StrFormat(LoadResString(IDS_CB_CREATING_CLOSING_IN), to), "OK");
            Wait(10000);
            continue;
        }
        CString text;
        text.Format(LoadResString(IDS_CB_ASK_RENAME_AGAIN),
                    error);
        if (PMessageBoxQuestion(text, LoadResString(IDS_CB_RENAME_BUTTONS), 1, 2) != 1)
            return false;
    }
}

CString AppendEditText(const CString& base, CWnd* edit)
{
    CString text;
    // Without a live window the text stays empty and the base comes back unchanged.
    if (edit && edit->GetSafeHwnd())
        edit->GetWindowText(text);
    return base + text;
}
