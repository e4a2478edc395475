#pragma once

// "060", the tax allocation reserves: this year's reversal, this year's provision with its
// maximum, and the reserves of seven provision years with the reversals made in each later
// year. A reversal that the user enters is spread over the reserves oldest first, and the
// missing closing transactions of the reversal and the provision are proposed.

#include "schedules/tax/TaxSchedule.h"

class CBlk060 : public CTaxSchedule
{
public:
    CBlk060();

    void AttachToClosing(CBlkCollection* collection, int instance) override;
    void InitNew() override;
    int OnButton(int controlId) override;
    void OnFieldFocused(int id) override;
    bool SkipStoredField(int id) override;
    void Calculate(int all, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void OnLinkedToParent() override { Calculate(0, 0); }
    void OnScheduleRemoved(int type, int instance) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void AfterRead(int flag) override;
    void OnLoaded() override;
    void ClearAll() override;

    // The year of the closing date, one lower for fiscal years ending from 31 January 2013.
    static int ReserveBaseYear();
    // The base account of the reserve of a provision year.
    static int ReserveAccountForYear(int year);
    void SetUpYearsAndCells();
    void SetRowLabels();
    void ApplyBalanceSource();
    void UpdateProvisionsFromAccounts();
    void FetchResultAndAdjustments();

    // Column c (1 oldest ... 7 this year's), row r (0 the provision, 1 ... 6 the reversals).
    static int Cell(int column, int row);
    bool IsCurrentLayout() const { return m_currentLayout; }
    bool RollsOldLayout() const { return m_oldRoll; }

private:
    void SetLocked(int id, bool locked);
    CNum0 RemainingBeforeThisYear(int column);

    bool m_attached = false;
    bool m_currentLayout = true;
    bool m_oldRoll = false;
};
