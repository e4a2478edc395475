#pragma once

// Dialog 214: which of the two statement templates take part in an export or an import. The
// question names the mode; "&OK" is enabled while at least one box is checked.

#include "app/ArdenoBaseDialog.h"

inline constexpr UINT kBrRrValTemplate = 214;

// Controls of the template.
enum : int {
    IDC_BRRRVAL_QUESTION = 2913,
    IDC_BRRRVAL_BALANCE_SHEET = 1752,
    IDC_BRRRVAL_INCOME_STATEMENT = 1735,
    IDC_BRRRVAL_OK = 1000,
};

class CBrRrValDlg : public CArdenoBaseDialog
{
public:
    // exportMode true: "Välj vad som ska exporteras"; false: "... importeras".
    explicit CBrRrValDlg(bool exportMode, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Takes the boxes and ends with IDOK.
    void OnOK() override;

    // The boxes: set by the caller before the dialog runs, the choice after OK.
    bool m_BalanceSheet = true;
    bool m_IncomeStatement = true;
    bool m_ExportMode = true;

private:
    void UpdateOk();
};
