#pragma once

// Dialog 204: the folder a backup of a transfer is written to or read from, typed or chosen.

#include "app/BaseDialog.h"

class CBackupPathDlg : public CBaseDialog
{
public:
    explicit CBackupPathDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnBrowse();
    void UpdateOkButton();

    CString path; // the edit's text, taken at OK
    bool backupMode = false;
    bool receiveMode = false;
    int diskNumber = -1; // -1: the last disk
};
