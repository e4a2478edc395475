#pragma once

// "Underlag för fastighetsavgift/fastighetsskatt" (type 126, one per closing): the bases of the
// property fee and tax per property type, from the property schedules of the type or typed,
// the year's fee and tax, the closing balance of the liability account with its closing
// transaction, and the delivery of the year's amount to the tax computation.

#include "schedules/vat/VatSchedule.h"

class CBlkFastighetSamling : public CVatSchedule
{
public:
    CBlkFastighetSamling();

    void InitNew() override;
    void OnFieldFocused(int id) override;
    void RefreshFromLinked(int type, int instance, int flag) override;
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void InitFromClosingData() override;
    void OnScheduleRemoved(int type, int instance) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;
    void PushTaxToTaxComputation(bool recalc) override;

    // The rate of the constant for the closing year in per cent: on the screen "0,75 %" and
    // "1,0 %", for export "0.75" and "1.0".
    static CString FormatRateText(int constantId, bool forExport);
    void RenewRateTexts();
    // The property tax or fee of one of the ten property kinds (0 to 9, in the order of the
    // basis rows): its basis times its rate for the closing year; empty for an empty basis.
    CNum2 GetPropertyTaxOfKind(int kind);

private:
    // The liability account's closing balance against the negated closing balance of the
    // schedule; a finding on a difference.
    void AddLiabilityAccountCheck(CCheckList* checks);
};
