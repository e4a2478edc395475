#pragma once

// The first page that the special payroll tax schedules of 2009 and older share: one single
// tax base, the yield tax on the pension provision and the one on foreign capital insurance,
// booked on the accounts 1002/1003 and 1000/1001.

#include "schedules/pensiontax/PensionTaxShared.h"

class COldPensionTaxForm : public CPensionTaxSchedule
{
public:
    int CompareWithLedger(LedgerDifferences& out) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return EmptyHeaderAccount(); }
    // Page 1 (196) hides the cells of code 101.
    const unsigned char* GetLayoutSkipCodes(bool printer) override
    {
        static const unsigned char skips[] = {255, 101, 255, 255, 255, 0};
        return SkipCodesOr(printer, skips);
    }
    void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) override;

    double GetYieldYearFactor() const { return m_yieldYearFactor; }

protected:
    COldPensionTaxForm();

    // The factors of the year from the dissolution dates 1013 and 1029.
    virtual void UpdateYearFactors() = 0;

    // The rates, dates and the fixed rate of page 1 for the start year.
    void SetPage1Rates(int year);
    void ClearPage1Rates();
    // Checks the accounts and mirrors the dissolution date (then the year factors).
    void CheckAccountsAndDates(int group, int changedId);
    // The yield tax on foreign capital insurance.
    void CalculateInsurance(int changedId);
    // The payroll tax from 1004 and 1005 on, then the yield tax on the provision.
    void CalculatePayrollAndYieldTax(int changedId)
    {
        CalculatePayroll(changedId);
        CalculateProvisionYield();
    }
    void CalculatePayroll(int changedId);
    void CalculateProvisionYield();
    // The yield-tax debt, after every stage.
    void CalculateYieldDebt();
    // Empties every field of the schedule but kept, after carrying a negative base into 1020.
    void ClearAllBut(std::initializer_list<int> kept);

    // Until the dates first give it, the whole year.
    double m_yieldYearFactor = 1.0;
};
