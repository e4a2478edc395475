#pragma once

// "Skriv ut" of the mapping table (template 88): the four mapping printouts to tick, printed
// or previewed through PrintMappingReports. Both print buttons wait for a tick.

#include "app/BaseDialog.h"
#include "ui/dialogs/PButtons.h"

inline constexpr UINT IDD_KOPPLING_PRINT = 88;
inline constexpr int IDC_KOPPLING_PRINT_BY_ACCOUNT = 2612;
inline constexpr int IDC_KOPPLING_PRINT_BY_BASE = 2613;
inline constexpr int IDC_KOPPLING_PRINT_CODE1 = 2746;
inline constexpr int IDC_KOPPLING_PRINT_CODE2 = 2745;
inline constexpr int IDC_KOPPLING_PRINT_PRINT = 1000;
inline constexpr int IDC_KOPPLING_PRINT_PREVIEW = 9840;
inline constexpr int IDC_KOPPLING_PRINT_SETUP = 1024;

class CKopplingPrintDlg : public CBaseDialog
{
public:
    CKopplingPrintDlg();

    CPCheckButton m_ByAccount;
    CPCheckButton m_ByBaseAccount;
    CPCheckButton m_FieldCode1;
    CPCheckButton m_FieldCode2;

    // Whether any printout is ticked: the print buttons' enable rule.
    bool AnyChosen();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateButtons();
    void Print(bool preview);
};
