#pragma once

// "Skriv ut utvalda bilagor": the user picks which schedules of the closing go into a printout,
// from the print list's schedule list, with quick choices (all, none, the ones in use, the main
// schedules, those that feed the balance sheet or the income statement, a schedule with its
// branch). "Avbryt" leaves the list's marks as they were.

#include "app/BaseDialog.h"
#include "ui/controls/PList.h"

class CBlkSel;

// The rows "number<Tab>indented name": the number in a column of its own, the name after it.
class CScheduleRowList : public CPList
{
public:
    void DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect) override;
};

class CPrDeklSel : public CBaseDialog
{
public:
    explicit CPrDeklSel(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelChange();
    void OnSelectAll();
    void OnSelectNone();
    void OnUsed();
    void OnMainSchedules();
    void OnBalanceSheetSchedules();
    void OnIncomeStatementSchedules();
    void OnBranch();
    void UpdateCounters();

    CBlkSel* m_pBlkSel = nullptr;
    CScheduleRowList m_list;

private:
    void SelectStatementSchedules(bool incomeStatement);
    DECLARE_MESSAGE_MAP()
};
