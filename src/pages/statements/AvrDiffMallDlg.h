#pragma once

// Dialog 255 ("Avrundningsdifferenser"): per side and year the row that receives the rounding
// difference, with the differences themselves.

#include "app/ArdenoBaseDialog.h"
#include "statements/BrRrMall.h"
#include "values/DNum.h"

#include <array>

inline constexpr UINT kAvrDiffMallTemplate = 255;

// Controls of the template: the difference fields and the row lists.
enum : int {
    IDC_AVRDIFF_BR_CURRENT_ASSETS = 2852,
    IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW = 2502,
    IDC_AVRDIFF_BR_CURRENT_OTHER = 8032,
    IDC_AVRDIFF_BR_CURRENT_OTHER_ROW = 8033,
    IDC_AVRDIFF_RR_CURRENT = 8038,
    IDC_AVRDIFF_RR_CURRENT_ROW = 8039,
    IDC_AVRDIFF_BR_PREVIOUS_ASSETS = 2853,
    IDC_AVRDIFF_BR_PREVIOUS_ASSETS_ROW = 2503,
    IDC_AVRDIFF_BR_PREVIOUS_OTHER = 8034,
    IDC_AVRDIFF_BR_PREVIOUS_OTHER_ROW = 8035,
    IDC_AVRDIFF_RR_PREVIOUS = 8040,
    IDC_AVRDIFF_RR_PREVIOUS_ROW = 8041,
    IDC_AVRDIFF_OK = 1000,
};

class CAvrDiffMallDlg : public CArdenoBaseDialog
{
public:
    explicit CAvrDiffMallDlg(CWnd* parent = nullptr);
    ~CAvrDiffMallDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Moves the rounding rows list by list; a refused previous-year question keeps the dialog
    // open with the lists before it handled.
    void OnOK() override;

    // The differences shown, in the order of the lists (see the table in the source).
    std::array<CDNum2, 6> m_Differences;
    // Set when a list moved a rounding row.
    bool m_Changed = false;

private:
    void FillRowList(int listIndex);
};
