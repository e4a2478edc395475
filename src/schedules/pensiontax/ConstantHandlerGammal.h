#pragma once

// The rates of the first pension-cost form, compiled into the program: the rule years 1996 to
// 1999 by group (AMF premiums, risk premiums, interest and tax rates). The old form takes all
// its rates from here; the newer one its AMF rates, which the shared constants table never
// held.

#include <cstdint>
#include <vector>

class CConstantHandlerGAMMAL
{
public:
    virtual ~CConstantHandlerGAMMAL() = default;

    // Appends the compiled records once.
    void Load();
    bool IsLoaded() const { return m_loaded; }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // The fraction of the first record of the group and year; 0 when there is none.
    double GetRate(int group, int year) const;

    struct Record
    {
        int32_t group;
        int32_t year;
        double value;
    };

private:
    std::vector<const Record*> m_records;
    bool m_loaded = false;
};

// The program's table, loaded on first use.
CConstantHandlerGAMMAL& GetOldRatesTable();

// What the pension-tax schedules keep for the whole run; reset gives a table not yet loaded.
struct CPensionTaxContext
{
    CConstantHandlerGAMMAL oldRates;
};
CPensionTaxContext& GetPensionTaxContext();
void ResetPensionTaxContext();
