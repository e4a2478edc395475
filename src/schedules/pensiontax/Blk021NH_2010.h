#pragma once

// "Underlag för löneskatt på pensionskostnader Fora" for a calendar fiscal year by the rules
// of 2010 (code "117"): page 1 the tax base split into the income-tax part and the
// declaration item, page 2 the ITP premiums and the yield tax.

#include "schedules/pensiontax/PensionTaxShared.h"

class CBlk021NH_2010 : public CPensionTaxSchedule
{
public:
    CBlk021NH_2010();

    void InitNew() override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void InitFromClosingData() override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return EmptyHeaderAccount(); }
    void ClearAll() override;
    void PassYieldTaxToTaxComputation(bool recalc) override;
    void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) override;

    void SetupPeriods();
    void ClearPeriodFields();
    void UpdateYearFactor();
    void ClearYearFactors();
    void ApplyCalendarYear();
    void SyncPage2Header();
    void SyncHeaderCopies() override { SyncPage2Header(); }

    double GetYieldYearFactor() const { return m_yieldYearFactor; }

private:
    // The year length and the factor from the dates and 2140; false when the dates are
    // missing, inverted (stop = clear) or in two years (stop = keep).
    FactorDates ComputeYieldYearFactor(int& yearDays);

    double m_yieldYearFactor = 1.0;
};
