#include "schedules/pensiontax/ConstantHandlerGammal.h"

#include <memory>

namespace {

// Fractions; the forms show them times 100, in percent.
constexpr CConstantHandlerGAMMAL::Record kRecords[] = {
    // AMF premiums, and on wages above 7.5 base amounts.
    {0, 1996, 0.039}, {0, 1997, 0.0388}, {0, 1998, 0.039}, {0, 1999, 0.039},
    {1, 1996, 0.0}, {1, 1997, 0.024}, {1, 1998, 0.024}, {1, 1999, 0.024},
    // The collective risk premium on the payroll and on wages above 7.5 base amounts.
    {2, 1996, 0.0021}, {2, 1997, 0.0027}, {2, 1998, 0.0027}, {2, 1999, 0.0018},
    {3, 1996, 0.0033}, {3, 1997, 0.0041}, {3, 1998, 0.0041}, {3, 1999, 0.0026},
    // The interest rate of the adjustment for the year's length and its share.
    {4, 1996, 0.1016}, {4, 1997, 0.079}, {4, 1998, 0.0647}, {4, 1999, 0.0498},
    {5, 1996, 0.0}, {5, 1997, 0.85}, {5, 1998, 0.85}, {5, 1999, 0.85},
    // The interest rate of the yield-tax base and the yield-tax rate.
    {6, 1996, 0.1016}, {6, 1997, 0.079}, {6, 1998, 0.0647}, {6, 1999, 0.0498},
    {7, 1996, 0.0}, {7, 1997, 0.15}, {7, 1998, 0.15}, {7, 1999, 0.15},
    // The special payroll tax.
    {8, 1996, 0.2139}, {8, 1997, 0.2242}, {8, 1998, 0.2426}, {8, 1999, 0.2426},
};

std::unique_ptr<CPensionTaxContext>& Context()
{
    static std::unique_ptr<CPensionTaxContext> context = std::make_unique<CPensionTaxContext>();
    return context;
}

} // namespace

void CConstantHandlerGAMMAL::Load()
{
    if (m_loaded)
        return;
    for (const Record& record : kRecords)
        m_records.push_back(&record);
    m_loaded = true;
}

double CConstantHandlerGAMMAL::GetRate(int group, int year) const
{
    for (const Record* record : m_records)
        if (record->group == group && record->year == year)
            return record->value;
    return 0.0;
}

CPensionTaxContext& GetPensionTaxContext()
{
    return *Context();
}

void ResetPensionTaxContext()
{
    Context() = std::make_unique<CPensionTaxContext>();
}

CConstantHandlerGAMMAL& GetOldRatesTable()
{
    CConstantHandlerGAMMAL& table = GetPensionTaxContext().oldRates;
    table.Load();
    return table;
}
