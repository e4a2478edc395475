/*
 * Asks for the folder of a backup, with texts picked by the mode flags and the disk number, which
 * must be set before the dialog opens. The edit control holds the working text: typing and
 * browsing both change it, and OK is enabled only while it has content. OK copies it to path,
 * while Cancel empties path, so the folder passed in does not survive a cancelled dialog.
 */
#include "mainwindow/BackupPathDlg.h"

#include "platform/os/FileSystem.h"
#include "system/FileDialog.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr int kText = 2706;
constexpr int kEdit = 8005;
constexpr int kBrowse = 1843;

// A start folder the old diskette default names is no start folder.
CString StartFolder(const CString& text) { return CompareNoCaseSv(text, "A:\\") == 0 ? CString() : text; }

} // namespace

CBackupPathDlg::CBackupPathDlg(CWnd* parent) : CBaseDialog(204, parent) {}

BOOL CBackupPathDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // receiveMode goes before backupMode for the title, but the prompt below depends on backupMode
    // and diskNumber alone.
    SetWindowText(LoadResString(receiveMode ? 59756 : backupMode ? 59754 : 59755));
    CString text;
    if (backupMode)
        text = StrFormat(LoadResString(59757), diskNumber);
    else if (diskNumber == -1)
        text = LoadResString(59758);
    else
        text = StrFormat(LoadResString(59759), diskNumber);
    SetDlgItemText(kText, text);
    if (CWnd* edit = GetDlgItem(kEdit))
        edit->SendMessage(EM_LIMITTEXT, 1025, 0);
    SetDlgItemText(kEdit, path);
    UpdateOkButton();
    return TRUE;
}

void CBackupPathDlg::UpdateOkButton()
{
    CString text;
    GetDlgItemText(kEdit, text);
    EnableControl(IDOK, !text.IsEmpty());
}

BOOL CBackupPathDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kBrowse && code == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if (id == kEdit && code == EN_CHANGE)
        UpdateOkButton();
    return handled;
}

void CBackupPathDlg::OnBrowse()
{
    CString current;
    GetDlgItemText(kEdit, current);
    const CString start = StartFolder(current);
    if (backupMode) {
        // The current directory belongs to the whole process, so it is saved and put back whether
        // or not a folder is chosen.
        const CString cwd = GetCurrentDirectory();
        CSelectFolderDialog chooser(0, "Mappar|*.~~KH~~||||", this, start);
        const bool ok = chooser.DoModal() == IDOK;
        SetCurrentDirectory(cwd);
        if (ok)
            SetDlgItemText(kEdit, chooser.GetFolderPath());
    } else {
        // Outside backup mode the user points at a dn1.pbu file, and its folder goes into the
        // edit, so path is a folder in both modes.
        CPFileDialog dialog(TRUE, "dn1.pbu", "Dn1.pbu", 0x0002 | 0x0004, "dn1.pbu-filer (dn1.pbu)|dn1.pbu||", this,
                            start.IsEmpty() ? CString() : GetFolderOfPath(start));
        if (dialog.DoModal() == IDOK)
            SetDlgItemText(kEdit, GetFolderOfPath(dialog.GetPathName()));
    }
    UpdateOkButton();
}

void CBackupPathDlg::OnOK()
{
    GetDlgItemText(kEdit, path);
    EndDialog(IDOK);
}

void CBackupPathDlg::OnCancel()
{
    SetDlgItemText(kEdit, "");
    path.Empty();
    EndDialog(IDCANCEL);
}
