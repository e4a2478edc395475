#pragma once

// "072", income types: the booked income that is not taxable, listed by the accounts that the
// chart maps to the tax-return codes for composition gains, dividends and other booked income,
// and a small table of other income with its non-taxable part. The listing is rebuilt from the
// ledger at every calculation; its total goes to the tax computation, the tax cost and the tax
// allocation reserves, and the tax-return export asks it for the amounts by code.

#include "schedules/tax/TaxSchedule.h"

#include <vector>

class CBlk072 : public CTaxSchedule, public CTaxAdjustmentSupplier
{
public:
    static constexpr int kRows = 28;

    CBlk072();

    void AttachToClosing(CBlkCollection* collection, int instance) override;
    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    bool ReadData(CPCacheFile& file) override;
    void RecalculateAll() override;
    void Calculate(int all, int changedId) override;
    void OnCreatedInTree() override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    // ---- the total in the schedules that use it ----
    void PushToTaxComputation(bool recalc);
    void PushToTaxCost(CBlkData2& taxCost, bool recalc);
    void PushToAllTaxCost(bool recalc);
    void PushToAllTaxAllocation(bool recalc);
    void DeliverToTaxComputation(bool recalc) override { PushToTaxComputation(recalc); }
    void DeliverToTaxCost(CBlkData2& taxCost, bool recalc) override { PushToTaxCost(taxCost, recalc); }
    CNum2 GetScheduleTotal() override;
    // The amounts of the active codes as income (positive for a credit balance), for the
    // tax-return export; answers their number.
    int GetSruAmounts(std::vector<CString>& codes, std::vector<CNum2>& amounts);
    // The same pairs for the export's one operation (at most 20).
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;

    // ---- the listing ----
    void RefreshListing();
    bool FillFromLedger(bool listAccounts);
    bool FillCodeSection(int code, const CString& text, int& row, bool listAccounts);
    void ComputeListTotal();
    void RegisterCodes();
    void RegisterCodeUse();

    // The codes listed for the closing's company form, in listing order.
    static std::vector<int> ActiveCodes();

private:
    void SetHeadings();
    void ClearListRows();
};
