#pragma once

// "015", the tax cost: the year's income tax from the booked result before tax and the tax
// adjustments, less the preliminary tax paid, plus the unsettled tax of an earlier year; its
// total is the tax debt (+) or claim (-) at the end of the year. It also keeps the closing's
// loss carried forward from earlier years equal in every schedule that holds it.

#include "schedules/tax/TaxSchedule.h"

class CBlk015 : public CTaxSchedule
{
public:
    CBlk015();

    void AttachToClosing(CBlkCollection* collection, int instance) override;
    void InitNew() override;
    int OnButton(int controlId) override;
    void OnFieldFocused(int id) override;
    void RefreshFromLinked(int type, int instance, int flag) override;
    void OnLoaded() override;
    void Calculate(int caller, int changedId) override;
    void OnScheduleRemoved(int type, int instance) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void InitFromClosingData() override;
    void AddClosingChecks(CCheckList* checks) override;
    void ClearAll() override;

    void ComputeBookedResult();
    void UpdateLinkedAmounts(bool recalculate);
    // A copy of 2141.
    CNum0 GetUnusedDeficit();

    // ---- the loss carried forward from earlier years ----
    // The holders are the tax cost schedules (2141), the tax allocation reserves schedules
    // (3510) and the tax computation schedules (3510, with the opposite sign).
    // The first non-zero deficit not in error: of a tax cost schedule, else of a tax
    // allocation reserves schedule, else the negation of a tax computation schedule's; empty
    // when there is none.
    static CNum0 FindUnusedDeficit(const CBlkCollection* collection = nullptr);
    // Writes the deficit into every copy (the tax computation gets its negation) and
    // calculates each holder with -99, so that none distributes again.
    static void DistributeUnusedDeficit(const CNum& value, const CBlkCollection* collection = nullptr);
    // Called by the holders after their schedules were read from a closing file: for a file
    // of format level below 107 the deficit found is distributed once (nothing when every
    // copy already holds it, at level 107 or above, outside a read or when none is found).
    static void DistributeDeficitOfOldFile(const CBlkCollection* collection = nullptr);

private:
    void FillAccountLine(int accountId, int textId, int amountId, bool negate);
};
