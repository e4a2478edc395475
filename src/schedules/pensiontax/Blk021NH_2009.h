#pragma once

// "Underlag för löneskatt på pensionskostnader" for a calendar fiscal year by the rules of 2009
// (code "021NH_2009"): one single tax base on page 1 with the yield taxes, the Fora and the
// ITP specifications on page 2. An edit recalculates from the section of its group on.

#include "schedules/pensiontax/OldPensionTaxForm.h"

class CBlk021NH_2009 : public COldPensionTaxForm
{
public:
    // The calculation groups of the field options.
    enum : int { GROUP_FORA = 1058, GROUP_ITP = 1072 };

    CBlk021NH_2009();

    void InitNew() override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    void InitFromClosingData() override;
    void ClearAll() override;

    void SetupPeriods();
    void ClearPeriodFields();
    void UpdateYearFactor();
    void ClearYearFactors();
    void ApplyCalendarYear();
    void SyncPage2Header();
    void SyncHeaderCopies() override { SyncPage2Header(); }

protected:
    void UpdateYearFactors() override { UpdateYearFactor(); }

private:
    // The yield-tax factor from the dates and 1029; the dates' verdict.
    FactorDates ComputeYieldYearFactor(int& yearDays);
};
