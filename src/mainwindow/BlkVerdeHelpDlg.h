#pragma once

// "Bilagevärdeshjälp": the value of a field of the active schedule by its id, and a jump to that
// field.

#include "app/BaseDialog.h"
#include "ui/dialogs/PEdit.h"

inline constexpr UINT IDD_SCHEDULE_VALUE_HELP = 180;
inline constexpr int IDC_VALUE_HELP_ID = 8001;
inline constexpr int IDC_VALUE_HELP_VALUE = 8002;
inline constexpr int IDC_VALUE_HELP_JUMP = 1000;

class CBlkData2;

class CBlkVerdeHelpDlg : public CBaseDialog
{
public:
    explicit CBlkVerdeHelpDlg(CWnd* parent = nullptr) : CBaseDialog(IDD_SCHEDULE_VALUE_HELP, parent) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // The value field again from the Id, and "&Hoppa" by whether an Id is given.
    void Refresh();
    bool modeless = false;

private:
    CPEdit m_id;
    CPEdit m_value;
};

// The schedule of the active schedule window; null when none.
CBlkData2* GetActiveWindowSchedule();
