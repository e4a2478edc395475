#pragma once

// Dialog 255 ("Avrundningsdifferenser"): per side and year the row that receives the rounding
// difference, with the differences themselves.

#include "app/ArdenoBaseDialog.h"

inline constexpr UINT kAvrDiffMallTemplate = 255;

class CAvrDiffMallDlg : public CArdenoBaseDialog
{
public:
    explicit CAvrDiffMallDlg(CWnd* parent = nullptr);
    ~CAvrDiffMallDlg() override;
};
