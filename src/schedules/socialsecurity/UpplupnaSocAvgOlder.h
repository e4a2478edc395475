#pragma once

// The older forms of the accrued social-fee schedule, kept so that closings holding them open,
// compute, check and print; the creation dialog offers only the 2011 forms.
//
// "118" (broken fiscal year, three pages) and "116" (calendar year, two pages) follow the 2010
// rules: the annual settlement of the calendar year in which the fiscal year starts, for "118"
// also the part of the next calendar year up to the closing date, and a standard computation of
// the debt on accrued wages. The 2011 schedules take last year's declaration item from them
// (field 9000, else 2210), the special-payroll-tax schedules and the closing control read their
// wage sums and debts by id, so the ids keep their meaning.
//
// "109" and "109_2" are the one-page first forms: premiums and fees of the year less the
// preliminary payments, and the AFA fees accrued on wages, with one total debt or receivable.

#include "schedules/socialsecurity/SocialFeeSchedule.h"

constexpr int kRows2010 = 16;
extern const PremiumRowKind kRowKinds2010[kRows2010];
// Page 1 of both 2010 schedules; the second settlement of 118 has every id raised by 2000.
extern const PremiumRowIds kSettlement2010[kRows2010];
extern const PremiumRowIds kSecondSettlement2010[kRows2010];

class CBlkSocialFee2010Base : public CBlkSocialFeeBase
{
public:
    bool SetFieldText(int id, const char* text, int notify) override;
    void Calculate(int target, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void ClearAll() override;
    void AddClosingChecks(CCheckList* checks) override;

    void LoadYearRates() override;
    void UpdatePeriodCaptions() override;
    void UpdatePageHeaders() override;
    void CarryPriorDeclarationItem() override {}
    void LockTableRates() override;
    void UpdateAnnualRowLabels() override {}
    void UpdateAccruedRowLabels() override {}

    // The rates that the constants table feeds while 1640 is 'J'.
    std::vector<int> TableRateIds() const;

protected:
    // secondYear: the schedule settles the next calendar year up to the closing date too.
    explicit CBlkSocialFee2010Base(bool secondYear);

private:
    // Premiums, sums and the debt and receivable rows of one settlement; answers the change of
    // the pension debt that joins the declaration item.
    CNum0 Settle(PremiumRows page, int offset);
    void CalculateStandard();
    void CopyAccountFields();

    bool m_secondYear;
};

class CBlkUpplupnaSocAvg_2010b : public CBlkSocialFee2010Base
{
public:
    CBlkUpplupnaSocAvg_2010b() : CBlkSocialFee2010Base(true) {}
};

class CBlkUpplupnaSocAvg_2010 : public CBlkSocialFee2010Base
{
public:
    CBlkUpplupnaSocAvg_2010() : CBlkSocialFee2010Base(false) {}
};

// 109, and without the SAF-LO row above 7.5 income base amounts 109_2.
class CBlkUpplupnaSocAvgFirstBase : public CBlkSocialFeeBase
{
public:
    void Calculate(int target, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void ClearAll() override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    void OnFieldFocused(int /*id*/) override {}
    void InitNew() override;

    void LoadYearRates() override;
    void UpdatePeriodCaptions() override;
    void UpdatePageHeaders() override {}
    void CarryPriorDeclarationItem() override {}
    void LockTableRates() override;
    void UpdateAnnualRowLabels() override {}
    void UpdateAccruedRowLabels() override {}

    // The rates locked while 1940 is yes (16, 15 without the row above 7.5 income base amounts).
    std::vector<int> LockedRateIds() const;

protected:
    // upperPensionRow: the row 1960, 1970, 1980 exists; pensionConstant: the constant of 1103.
    CBlkUpplupnaSocAvgFirstBase(int typeIndex, bool upperPensionRow, int pensionConstant);

private:
    bool m_upperPensionRow;
    int m_pensionConstant;
};

class CBlkUpplupnaSocAvg : public CBlkUpplupnaSocAvgFirstBase
{
public:
    CBlkUpplupnaSocAvg() : CBlkUpplupnaSocAvgFirstBase(100, true, 17) {}
};

class CBlkUpplupnaSocAvg_2 : public CBlkUpplupnaSocAvgFirstBase
{
public:
    CBlkUpplupnaSocAvg_2() : CBlkUpplupnaSocAvgFirstBase(111, false, 14) {}
};
