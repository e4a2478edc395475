#pragma once

// Dialog 254 ("Koppla rad"): the heading or sum row an account row of the template editor moves
// to; the editor then moves the account's base account between the two rows' intervals.

#include "app/ArdenoBaseDialog.h"
#include "platform/gui/CheckListBox.h"
#include "statements/BrRrMall.h"

#include <cstdint>

inline constexpr UINT kKontoKopplaRadTemplate = 254;

// Controls of the template.
enum : int {
    IDC_KOPPLARAD_ROWS = 9714,
    IDC_KOPPLARAD_OK = 1000,
};

class CKontoKopplaRadDlg : public CArdenoBaseDialog
{
public:
    // baseAccount -1: none, the dialog ends at once with Cancel.
    CKontoKopplaRadDlg(CWnd* parent, int account, int baseAccount, bool balanceSheet);
    ~CKontoKopplaRadDlg() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Takes the checked row and ends with IDOK; nothing while no row is checked.
    void OnOK() override;

    CCheckListBox& Rows() { return m_rows; }

    int m_Account = 0;
    int m_BaseAccount = -1;
    // The chosen row after OK; -1 when none.
    int64_t m_ChosenRowId = -1;
    bool m_BalanceSheet = true;

private:
    // Keeps only the newly checked item checked and enables "&OK" while one is.
    void OnCheckChange();
    int FirstChecked() const;

    CCheckListBox m_rows;
    int m_checkedIndex = -1;
};

// The editor's move of a base account after the row-linking dialog: when the chosen row is not
// the account row's parent, the base account joins the chosen row's intervals (joined by ",",
// not when they already hold it) and leaves those of the old parent. True when an interval text
// changed; false for an unknown row, a missing account row or a row already in place.
bool MoveBaseAccountToRow(CBrRrTreeNodePtrList& rows, CBrRrMallNodeInfo* accountRow, int baseAccount,
                          uint32_t targetRowId);
