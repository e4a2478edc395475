/*
 * Passes rate lookups to one process-wide reader function and turns the fractions it returns into
 * percent, so that 0.25 becomes 25; while no reader is installed, the percent is 0.
 */
#include "data/ConstantRates.h"

#include "data/BaseBokfData.h"

namespace {

ConstantRateSource& Source()
{
    static ConstantRateSource source = nullptr;
    return source;
}

} // namespace

ConstantRateSource SetConstantRateSource(ConstantRateSource source)
{
    ConstantRateSource previous = Source();
    Source() = source;
    return previous;
}

double ReadConstantRate(int id, int year)
{
    ConstantRateSource source = Source();
    return source ? source(id, year) : 0.0;
}

CNum2 CBaseBokfData::PercentConstant(int id, int year) const
{
    return CNum2(ReadConstantRate(id, year) * 100.0);
}

CNum3 CBaseBokfData::PercentConstant3(int id, int year) const
{
    return CNum3(ReadConstantRate(id, year) * 100.0);
}
