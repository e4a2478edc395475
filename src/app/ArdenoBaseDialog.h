#pragma once

// CArdenoBaseDialog: a page dialog that changes the open closing. Before the first change of
// one of its controls it asks the closing whether editing may begin, which unlocks a locked
// closing or annual report when the user agrees.

#include "app/BaseDialog2.h"

class CArdenoBaseDialog : public CBaseDialog2
{
    DECLARE_DYNAMIC(CArdenoBaseDialog)
public:
    explicit CArdenoBaseDialog(UINT templateId, CWnd* parent = nullptr) : CBaseDialog2(templateId, parent) {}

    virtual void Notify27() {}
    virtual int GetValue28() { return 100; }

    // 1 lets the control begin the edit, 0 keeps it unedited.
    LRESULT ConfirmStartModify();
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;

    // Which lock the dialog's changes concern: false the closing, true the annual report.
    bool m_bAnnualReport = false;
};
