#pragma once

// "074", the tax computation: from the booked result to the taxable result and the year's
// tax in the booked column and two simulations, then the final tax with the other taxes of
// the year, the preliminary tax paid and the payments that avoid interest. It is the hub of
// the tax schedules: the schedules that compute a tax or an adjustment deliver into it.

#include "data/KontoBuf.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "schedules/tax/TaxSchedule.h"

class CBlk074 : public CTaxSchedule, public CTaxComputationDelivery
{
public:
    CBlk074();
    ~CBlk074() override;

    void AttachToClosing(CBlkCollection* collection, int instance) override;
    void OnRemove() override;
    void InitNew() override;
    int OnButton(int controlId) override;
    // No field of the schedule belongs to an account.
    void OnFieldFocused(int /*id*/) override {}
    void RefreshFromLinked(int type, int instance, int flag) override;
    bool ReadData(CPCacheFile& file) override;
    void OnLoaded() override;
    void Calculate(int all, int changedId) override;
    void OnAccountBalanceUpdated(int account, const CNum2& balance) override;
    // The whole batch once: the snapshot of the chart takes every changed account, each
    // formula that one of them feeds is computed once, then the rest of the schedule.
    void OnAccountBalancesUpdated(const std::vector<std::pair<int, CNum2>>& changes) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void InitFromClosingData() override;
    void OnScheduleRemoved(int type, int instance) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    // ---- what the delivering schedules call ----
    void SetPensionTaxAmount(int typeIndex, const CNum& amount, bool recalc) override;
    void SetDeliveredAmount(int fieldId, const CNum& amount) override;
    void CalculateFields(int fieldId) override;
    // An adjustment of the booked column (12000, 12001, 12002) from the family's own
    // schedules, rounded to whole kronor; other ids are ignored.
    void SetAdjustmentAmount(int fieldId, const CNum& amount);

    // column 1 "Simulering 1", 2 "Simulering 2".
    void CalculateSimulationColumn(int column);
    void CalculateFinalTaxSummary();
    // The payments of a tax to pay: the second up to the threshold, the first what exceeds
    // it, nothing left for the due date; all 0 when nothing is to pay.
    static void SplitTaxPayment(const CNum& toPay, const CNum& threshold, CNum& first, CNum& second, CNum& rest);
    void FetchLinkedAmounts(bool recalc);
    // -1: every formula field.
    void RecalcForAccount(int account);

    const CNum0& GetWorkingAmount() const { return m_working; }
    bool RecomputesEverything() const { return m_recomputeAll; }

private:
    void ComputeFormula(int index);
    // The formula fields whose ranges hold the account (-1 all), on the snapshot as it is.
    void RecalcFormulasFor(int account);
    void SetDueDateTexts();
    // A delivered tax whose schedules are all gone.
    void EmptyLeftBehind(int fieldId, bool recalc);
    void OpenFirst(int type);

    CKontoBuf m_accounts;
    bool m_recomputeAll = true;
    bool m_attached = false;
    bool m_chartLinked = false;
    CNum0 m_working;
};
