#pragma once

// "075", deferred tax: three inventories of temporary differences between book and tax
// values (the closing's fiscal year and the two before it), the deferred tax of each at its
// rate, and a summary of the three years with the change from year to year. The second page
// repeats the page header in fields of its own.

#include "schedules/tax/TaxSchedule.h"

class CPDate;

class CBlk075 : public CTaxSchedule
{
public:
    CBlk075();

    bool SetFieldText(int id, const char* text, int notify) override;
    void InitNew() override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int option, int changedId) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void SetScheduleNumber(const char* text) override;
    void InitFromClosingData() override;
    bool UsesAccountField() override { return false; }
    void ShowStatusText() override;
    void ClearAll() override;

    // The rate of each inventory by the year in which its fiscal year begins.
    void SetTaxRates();
    void SetSectionTitles();
    void CopyHeaderToPage2();
    // The corporate tax rate of fiscal years beginning in the year.
    static CNum2 RateForYear(int year);
};
