#pragma once

// "Bokslutstransaktioner": the list view of the transactions page, one line per closing
// transaction with its number, date, text, signature, saved date and where it stands towards
// the bookkeeping ("Intern" for one that is never booked).

#include "app/ArdenoBaseDialog.h"
#include "pages/accounts/TransDlg.h"
#include "ui/controls/PList.h"

inline constexpr UINT IDD_TRANS_LIST = 109;
inline constexpr int IDC_TRANS_LIST = 9714;

// The list line of a transaction: id, date, text, signature, saved date and export date or
// "Intern", joined by tabs.
CString BuildTransactionListLine(const CTrans& trans);

class CTransListDlg : public CArdenoBaseDialog
{
public:
    explicit CTransListDlg(CTransPageSite* page);

    CPList m_list;
    CTransPageSite* m_pPage;

    void Refill();
    // Refill, and the page only views.
    void Reload();
    void ShowByDisplayNumber(int number);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    // A transaction added, changed or removed elsewhere (the year's result booked, a schedule's
    // proposal saved) shows at once.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Selected();
};
