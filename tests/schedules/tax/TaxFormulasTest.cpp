// The account formulas that the ledger-reading tax computations share.

#include "schedules/tax/TaxFormulas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TaxFormula kTable[] = {
    {1, "B!3000..8799", 0},
    {2, "B!8800,8870..8892", 1},
    {3, "B!8800,8870..8892", -1},
    {4, "B!8910", 0},
};

TEST(TaxFormulasTest, AnAccountRecomputesExactlyTheFormulasWhoseRangesHoldItInTableOrder)
{
    struct Case
    {
        int account;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {-1, {1, 2, 3, 4}}, {3010, {1}}, {8800, {2, 3}}, {8880, {2, 3}}, {8910, {4}}, {8893, {}}, {2440, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        ForTaxFormulasOfAccount(kTable, c.account, [&](int id) { ids.push_back(id); });
        EXPECT_EQ(ids, c.ids) << c.account;
    }
}

} // namespace
