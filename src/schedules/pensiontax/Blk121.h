#pragma once

// "Underlag för avkastningsskatt på pensionskostnader" (code "121"): the yield tax on the
// pension provisions, on foreign capital insurances and on foreign pension insurances, for a
// calendar or a broken fiscal year.

#include "schedules/pensiontax/PensionTaxShared.h"

class CBlk121 : public CPensionTaxSchedule
{
public:
    CBlk121();

    void InitNew() override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void InitFromClosingData() override;
    void AddClosingChecks(CCheckList* checks) override;
    void OnLoaded() override;
    void ClearAll() override;
    void PassYieldTaxToTaxComputation(bool recalc) override;
    void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) override;

    void SetupPeriods();
    void SetClosingYearRates();
    void ClearPeriodFields();
    void UpdateYearFactor();

    double GetYieldYearFactor() const { return m_yieldYearFactor; }

private:
    bool ComputeYieldYearFactor();

    double m_yieldYearFactor = 1.0;
};
