#pragma once

// The first pension-cost form, "Särskild löneskatt på pensionskostnader" with the yield tax
// ("Avkastningsskatt"), for fiscal years that may straddle two calendar years of different
// rates: the fiscal year is split at the turn of the year into period 1 (the part in the year
// before the closing date's year) and period 2, and every rate row exists once per period.
// "021" books on four account fields of its own and takes its rates from the constants table;
// the old variant "021Gml" has one page, no account fields and the compiled rates table.

#include "platform/text/String.h"
#include "schedules/pensiontax/PensionTaxShared.h"
#include "values/Date.h"
#include "values/Int.h"

#include <functional>

class CFirstPensionCostForm : public CPensionTaxSchedule
{
public:
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    // Neither form exports amounts by tax-return field code.
    void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) override;

    // Splits the fiscal year (first day, closing date) into the two periods, writes the period
    // texts and presets the day counts of the yield-tax rows.
    void SplitFiscalYear(const CPDate& first, const CPDate& last);
    // The default period texts while a date is missing.
    void ClearPeriodTexts();
    virtual void SetupYearsAndRates() = 0;

    CLong m_Period1Days;
    CLong m_Period2Days;
    CPDate m_Period1Start;
    CPDate m_Period2Start;
    CPDate m_Period1End;
    CPDate m_Period2End;

protected:
    explicit CFirstPensionCostForm(bool old);

    // The years of the two periods: y1 the first day's year, or the year before y2 when the
    // fiscal year lies in one calendar year; spans when it does not.
    struct Years
    {
        int y1 = 0, y2 = 0;
        bool spans = false;
    };
    static Years PeriodYears();
    // The year texts of both periods.
    void SetYearTexts(const Years& years);
    // The day-scaled rates after a change of the day counts.
    virtual void UpdateDayCounts() = 0;
    // An edit of a day count or a day-scaled rate.
    virtual void DayFieldChanged(int fieldId) = 0;

    // Empties the schedule for the next year but the kept fields (and the framework's header):
    // the negative base carried into the deduction 1340.
    void ClearForNewYear(const std::function<bool(int)>& kept);
    // The calculation from the premiums on; the old form has no second TGL row, no
    // preliminary-tax lines and no yield-tax debt.
    void CalculateForm(int group, int changedId);

    bool m_old;

private:
    // A date of the period split (the old form keeps two-digit years).
    CPDate YearDate(int year, int month, int day) const;
    CString YearText(int year) const;
};

class CBlk021 : public CFirstPensionCostForm
{
public:
    CBlk021();

    void InitNew() override;
    void InitFromClosingData() override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return EmptyHeaderAccount(); }
    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    void ClearAll() override;
    void SyncHeaderCopies() override { SyncPage2Header(); }

    void SetupYearsAndRates() override;
    void UpdateDayFactors();
    void InitPeriods();
    // Switches the twelve period-1 fields on or off; off empties them.
    void EnablePeriod1Fields(bool on);
    void SyncPage2Header();

protected:
    void UpdateDayCounts() override { UpdateDayFactors(); }
    void DayFieldChanged(int /*fieldId*/) override { UpdateDayFactors(); }
};

class CBlk021Gml : public CFirstPensionCostForm
{
public:
    CBlk021Gml();

    void InitNew() override;
    void Calculate(int group, int changedId) override;
    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    void ClearAll() override;
    // The header account is the schedule's own: tracked as the framework does.
    void OnFieldFocused(int id) override { CBlkData2::OnFieldFocused(id); }

    void SetupYearsAndRates() override;
    // The day-scaled rates of the row whose day count (or rate) changed.
    void UpdateDayFactor(int fieldId);

protected:
    void UpdateDayCounts() override
    {
        UpdateDayFactor(1420);
        UpdateDayFactor(1440);
    }
    void DayFieldChanged(int fieldId) override { UpdateDayFactor(fieldId); }
};
