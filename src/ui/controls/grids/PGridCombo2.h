#pragma once

// CPGridCombo2: a combo-box cell registered with one grid under an id in one call, asking the
// grid before a delete or paste, handing Enter to the grid and completing typed text from its
// items.

#include "platform/gui/GridKit.h"

class CPGridCombo2 : public CGridComboControl
{
public:
    explicit CPGridCombo2(CGridKitWnd* grid);

    bool CreateAndRegister(int id, bool listOnly, bool fillFromChoices);
    LRESULT OnComboKey(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int typedLength = 0;
    int controlId = -1;

    DECLARE_MESSAGE_MAP()
};
