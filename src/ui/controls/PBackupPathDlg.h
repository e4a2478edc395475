#pragma once

// Dialog 909: where a backup goes. The user names the container and chooses a CD or DVD (never
// available here: the desktop has no burner), a folder, or e-mail. The choice is kept in the
// profile value "BackupTo" between runs.

#include "ui/dialogs/PDialog2.h"

class CPBackupPathDlg : public CPDialog2
{
public:
    explicit CPBackupPathDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    bool IsAreaInitiallyExpanded(int areaId) override { return areaId == 1009; }
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Fills the two edits, runs the dialog and answers its result (IDOK 1).
    INT_PTR DoModalWith(const CString& name, const CString& folder);
    void OnBrowse();
    void OnHelpButton();
    // OK is enabled when the folder edit is not empty or the choice is not 2; the folder edit
    // only for choice 2.
    void UpdateControls();
    int ReadChoice() const;

    CString nameText;   // edit 9032
    CString folderText; // edit 9029
    int choice = 1;     // 1 CD or DVD, 2 folder, 3 e-mail
    int backupForm = 1;
    int hasRecorder = 0;
    int titleId = -1;
    int helpId = 909;

    DECLARE_MESSAGE_MAP()
};

// Makes dialog 909 the one the backup flow shows.
void RegisterBackupPathDialog();
