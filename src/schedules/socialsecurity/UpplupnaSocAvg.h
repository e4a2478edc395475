#pragma once

// The accrued social-fee schedules "Upplupna avtalade soc avgifter (Fora)" of the 2011 rules:
// final premiums of the collectively agreed insurances and the contract pension from wage sums
// and the rates of the constants table, less the preliminary payments, as debt or receivable at
// the closing date, with the pension part as the declaration item that carries special payroll
// tax.
//
// "125" serves a broken fiscal year over three pages: the annual settlement of the calendar
// year in which the fiscal year starts, the part of the next calendar year up to the closing
// date, and the premiums on accrued wages with the totals and the declaration item. "124"
// serves a calendar year over two pages. The special-payroll-tax schedules and the closing
// control read fields of both by id, so the ids keep their meaning.

#include "schedules/socialsecurity/SocialFeeSchedule.h"

class CBlkUpplupnaSocAvg_2011b : public CBlkSocialFeeBase
{
public:
    CBlkUpplupnaSocAvg_2011b();

    bool SetFieldText(int id, const char* text, int notify) override;
    void Calculate(int target, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void ClearAll() override;

    void LoadYearRates() override;
    void UpdatePeriodCaptions() override;
    void UpdatePageHeaders() override;
    void CarryPriorDeclarationItem() override;
    void LockTableRates() override;
    void UpdateAnnualRowLabels() override;
    void UpdateAccruedRowLabels() override;

    // The table-fed rates of the three pages (51) and the own rates (15).
    static std::vector<int> TableRateIds();
    static std::vector<int> OwnRateIds();

private:
    void CopyAccountFields();
};

class CBlkUpplupnaSocAvg_2011 : public CBlkSocialFeeBase
{
public:
    CBlkUpplupnaSocAvg_2011();

    bool SetFieldText(int id, const char* text, int notify) override;
    void Calculate(int target, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void ClearAll() override;

    void LoadYearRates() override;
    void UpdatePeriodCaptions() override;
    void UpdatePageHeaders() override;
    void CarryPriorDeclarationItem() override;
    void LockTableRates() override;
    void UpdateAnnualRowLabels() override;
    void UpdateAccruedRowLabels() override;

    // The 36 fields that the constants table feeds (rates of both pages, PBB and IBB).
    static std::vector<int> LockedFieldIds();

private:
    void CopyAccountFields();
};

// The pages of the two schedules after page 1.
extern const PremiumPage kBrokenYearPage2;
extern const PremiumPage kBrokenYearPage3;
extern const PremiumPage kCalendarYearPage2;
