#pragma once

// Dialog 205: the companies of the data folder a backup copies. All of them chosen gives the
// empty selection, which the backup reads as every company.

#include "app/BaseDialog.h"
#include "platform/gui/Controls.h"

class CBackupDlg : public CBaseDialog
{
public:
    explicit CBackupDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnSelectAll();
    void OnSelectNone();
    void OnSelectCurrent();
    void UpdateOkButton();

    CListBox list;
    CString selection;   // the chosen company folders separated by tabs; empty: all
    CString companyList; // every company folder of the data folder, separated by tabs
    CString companyNames;
    bool backupMode = false;
    bool modeless = false;
    // The data folder whose companies are listed (empty: the running start's).
    CString dataFolder;
    // The company "Aktuellt företag" chooses (its folder name); empty: the last opened one.
    CString currentCompany;
};
