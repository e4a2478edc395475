#pragma once

// "Ny bilaga/sida": what a schedule creates next (a new page carrying the total, a schedule for
// the same or another account, another schedule); the caller reads the chosen radio button.

#include "app/BaseDialog.h"

inline constexpr UINT IDD_NEW_PAGE_CHOICE = 155;
inline constexpr int IDC_NEW_PAGE_CARRY = 1679;
inline constexpr int IDC_NEW_SCHEDULE_SAME_ACCOUNT = 1683;
inline constexpr int IDC_NEW_SCHEDULE_OTHER_ACCOUNT = 1689;
inline constexpr int IDC_NEW_OTHER_SCHEDULE = 1688;

class CBlkData2;

class CValjNySidaDlg : public CBaseDialog
{
public:
    explicit CValjNySidaDlg(CWnd* parent = nullptr) : CBaseDialog(IDD_NEW_PAGE_CHOICE, parent) {}
    // An edit begins only while the dialog's state has the bit 0x01 or 0x10.
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    // The first choice is offered only to a schedule that takes another page; it is the
    // preset then, else the schedule for the same account.
    BOOL OnInitDialog() override;
    // "&OK" (1000) takes the chosen radio button into m_choice and ends the dialog with IDOK.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool m_canAddPage = true;
    // The id of the chosen radio button; 0 until OK.
    int m_choice = 0;
};

// Button 11 of a schedule: asks what comes next. A new page carries the schedule's totals
// forward; a new schedule, for any account, opens "Skapa ny bilaga" on the closing page.
void ShowNewPageDialog(CBlkData2* schedule);
