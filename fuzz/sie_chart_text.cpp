// The chart and period texts of the data component: any bytes read as a chart text and then as
// period balances over the chart just read. Holds: the accounts lie within 0 to 999999 in
// strictly ascending order, the period text adds no account, and a second reading of the same
// chart text gives the same accounts.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "sie/ImportSieKonto.h"
#include "system/MessageBox.h"

#include <string>
#include <vector>

namespace {

std::vector<int> Numbers(const CImportSIEKonto& importer)
{
    std::vector<int> numbers;
    for (int i = 0; i < importer.GetAccountCount(); ++i)
        numbers.push_back(importer.GetAccount(i)->m_Number);
    return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The closing has no mapping store: nothing makes one, nothing is asked.
    GetBokfData().Reset();
    BeginSilentMessages();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CImportSIEKonto importer;
    bool known = false;
    importer.ReadChartText(text.c_str(), known);
    const std::vector<int> read = Numbers(importer);
    for (size_t i = 0; i < read.size(); ++i) {
        FUZZ_REQUIRE(read[i] >= 0 && read[i] <= 999999, "an account number outside 0 to 999999");
        FUZZ_REQUIRE(i == 0 || read[i - 1] < read[i], "accounts not strictly ascending");
    }
    FUZZ_REQUIRE(!known, "base accounts known without a base chart");
    importer.AddPeriodBalancesText(text.c_str(), false);
    importer.AddPeriodBalancesText(text.c_str(), true);
    FUZZ_REQUIRE(Numbers(importer) == read, "the period balances changed the list of accounts");
    CImportSIEKonto again;
    again.ReadChartText(text.c_str(), known);
    FUZZ_REQUIRE(Numbers(again) == read, "the same text read twice gives other accounts");
    EndSilentMessages();
    return 0;
}
