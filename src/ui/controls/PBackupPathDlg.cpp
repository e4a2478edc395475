/*
 * Asks where a backup goes and hands the answer back through a callback registered with the backup
 * flow. The texts wait in members until the edits exist, and return to the members on OK. The
 * radio buttons decide the choice: UpdateControls reads them again after a click and before
 * saving, and enables the other controls to match. OK stores the choice in the profile for the
 * next run, while cancelling stores nothing and leaves the request as it was.
 */
#include "ui/controls/PBackupPathDlg.h"

#include "platform/gui/FileChooser.h"
#include "system/AppSupport.h"
#include "system/BackupEx.h"
#include "system/BackupStrings.h"
#include "system/Path.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/PArea.h"
#include "values/StrUtil.h"

namespace {

constexpr int kNameEdit = 9032;
constexpr int kFolderEdit = 9029;
constexpr int kBrowse = 9031;
constexpr int kCdRadio = 9062;
constexpr int kCdNote = 9066;
constexpr int kFolderRadio = 9063;
constexpr int kMailRadio = 9064;
constexpr int kOk = 9012;
constexpr int kHelp = 57670;
constexpr int kCdArea = 1008;
constexpr unsigned kDefaultTitle = 693;
constexpr UINT kHelpForceFile = 9;


} // namespace

BEGIN_MESSAGE_MAP(CPBackupPathDlg, CPDialog2)
    ON_BN_CLICKED(9031, OnBrowse)
    ON_BN_CLICKED(57670, OnHelpButton)
END_MESSAGE_MAP()

CPBackupPathDlg::CPBackupPathDlg(CWnd* parent) : CPDialog2(909, parent)
{
    m_nIDHelp = 909;
}

INT_PTR CPBackupPathDlg::DoModalWith(const CString& name, const CString& folder)
{
    // The edits do not exist until the dialog is built, so the texts are kept here for
    // OnInitDialog to show.
    nameText = name;
    folderText = folder;
    return DoModal();
}

BOOL CPBackupPathDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    // This desktop has no CD or DVD burner: the row stays, its radio disabled, with the note.
    hasRecorder = CDBurnHelper().HasRecordableDrive() ? 1 : 0;
    LayoutControls();
    CPArea::SetExpanded(GetDlgItem(kCdArea), 1);
    EnableControl(kCdRadio, hasRecorder != 0);
    ShowControl(kCdNote, hasRecorder == 0);
    SetWindowText(LoadResString(titleId == -1 ? kDefaultTitle : static_cast<unsigned>(titleId)));
    SetDlgItemText(kNameEdit, nameText);
    SetDlgItemText(kFolderEdit, folderText);
    if (CAppSupport* app = GetAppSupport())
        choice = app->GetProfileInt(GetBackupProfileSection(), "BackupTo", choice);
    // A stored value outside 1 to 3, or 1 without a recorder, falls back to the folder: a profile
    // value of 7 becomes 2.
    if (choice < 1 || choice > 3 || (choice == 1 && !hasRecorder))
        choice = 2;
    // This clears the whole id range 9062 to 9064 and checks one of them, so the three ids must
    // stay consecutive.
    CheckRadioButton(kCdRadio, kMailRadio, choice == 1 ? kCdRadio : choice == 2 ? kFolderRadio : kMailRadio);
    UpdateControls();
    return TRUE;
}

int CPBackupPathDlg::ReadChoice() const
{
    if (IsDlgButtonChecked(kCdRadio))
        return 1;
    if (IsDlgButtonChecked(kMailRadio))
        return 3;
    // With no radio button checked the folder counts as chosen.
    return 2;
}

void CPBackupPathDlg::UpdateControls()
{
    choice = ReadChoice();
    CString folder;
    GetDlgItemText(kFolderEdit, folder);
    EnableControl(kOk, !folder.IsEmpty() || choice != 2);
    EnableControl(kFolderEdit, choice == 2);
    EnableControl(kBrowse, choice == 2);
}

BOOL CPBackupPathDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kOk && code == BN_CLICKED) {
        // The button's id is 9012 and not IDOK, so the framework's own route from IDOK to OnOK
        // does not cover it.
        OnOK();
        return TRUE;
    }
    const BOOL handled = CPDialog2::OnCommand(wParam, lParam);
    if (initialised && ((id == kFolderEdit && code == EN_CHANGE) ||
                        ((id == kCdRadio || id == kFolderRadio || id == kMailRadio) && code == BN_CLICKED)))
        UpdateControls();
    return handled;
}

void CPBackupPathDlg::OnBrowse()
{
    CString start;
    GetDlgItemText(kFolderEdit, start);
    CString chosen;
    if (!ChooseFolder(this, LoadResString(IDS_CB_CHOOSE_FOLDER_TITLE), start, chosen))
        return;
    AddBackslash(chosen);
    SetDlgItemText(kFolderEdit, chosen);
    UpdateControls();
}

void CPBackupPathDlg::OnHelpButton()
{
    // The force-file command makes WinHelp switch to the right help file first, so that the
    // context id is looked up there.
    CallAppWinHelp(0, kHelpForceFile);
    CallAppWinHelp(static_cast<DWORD>(GetHelpId()), HELP_CONTEXT);
}

void CPBackupPathDlg::OnOK()
{
    UpdateControls();
    GetDlgItemText(kNameEdit, nameText);
    GetDlgItemText(kFolderEdit, folderText);
    if (CAppSupport* app = GetAppSupport())
        app->WriteProfileInt(GetBackupProfileSection(), "BackupTo", choice);
    EndDialog(IDOK);
}

void CPBackupPathDlg::OnCancel()
{
    // The folder is emptied too, so a caller that reads folderText without checking the result
    // finds no destination.
    SetDlgItemText(kFolderEdit, "");
    folderText.Empty();
    EndDialog(IDCANCEL);
}

void RegisterBackupPathDialog()
{
    SetBackupPathDialog([](CBackupPathRequest& request) {
        CPBackupPathDlg dialog(AfxGetMainWnd());
        dialog.titleId = request.titleId;
        const int result = static_cast<int>(dialog.DoModalWith(request.name, request.folder));
        if (result == IDOK) {
            request.name = dialog.nameText;
            request.folder = dialog.folderText;
            request.choice = dialog.choice;
        }
        return result;
    });
}
