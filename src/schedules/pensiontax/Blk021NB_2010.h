#pragma once

// "Underlag för särskild löneskatt på pensionskostnader Fora" for a broken fiscal year by the
// rules of 2010 (code "119"): page 1 the tax base split into the income-tax part and the
// declaration item, page 2 the Fora and ITP premiums of each calendar-year part of the
// period, page 3 the yield tax.

#include "schedules/pensiontax/PensionTaxShared.h"

class CBlk021NB_2010 : public CPensionTaxSchedule
{
public:
    CBlk021NB_2010();

    void InitNew() override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void InitFromClosingData() override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return EmptyHeaderAccount(); }
    void OnLoaded() override;
    void ClearAll() override;
    void PassTaxToTaxComputation(bool recalc) override;
    void PassYieldTaxToTaxComputation(bool recalc) override;
    void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) override;

    void SetupPeriods();
    void ClearPeriodFields();
    void UpdateYearFactors();
    void ClearYearFactors();
    void SyncPageHeaders();
    void SyncHeaderCopies() override { SyncPageHeaders(); }

    double GetYieldYearFactor() const { return m_yieldYearFactor; }

private:
    // The year length and the yield-year factor from the dates and 2140; false when the
    // dates are missing or inverted (nothing computed).
    bool ComputeYieldYearFactor(int& yearDays);

    // The part of a year of the yield-tax base; 1 until the dates give one.
    double m_yieldYearFactor = 1.0;
};
