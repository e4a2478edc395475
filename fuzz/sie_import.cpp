// SIE files through the import reader (silent mode, no chart question): the accounts are
// numbered 0 to 999999 in strictly ascending order, and reading the same bytes into a new
// importer gives the same accounts and the same number of vouchers.

#include "FuzzSupport.h"

#include "sie/ImportSieKonto.h"
#include "system/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool SameAmount(const CNum& a, const CNum& b) { return a.GetScaled() == b.GetScaled() && a.GetState() == b.GetState(); }

bool SameAccount(const CImpKonto& a, const CImpKonto& b)
{
    return a.m_Number == b.m_Number && a.m_Name == b.m_Name && a.m_FieldCode1 == b.m_FieldCode1 &&
           a.m_FieldCode2 == b.m_FieldCode2 && SameAmount(a.m_ClosingBalance, b.m_ClosingBalance) &&
           SameAmount(a.m_Budget, b.m_Budget) && a.m_HasPrevYearBalance == b.m_HasPrevYearBalance &&
           SameAmount(a.m_PrevYearBalance, b.m_PrevYearBalance) && a.m_BaseAccount == b.m_BaseAccount &&
           SameAmount(a.m_PeriodBalance, b.m_PeriodBalance) && SameAmount(a.m_PrevPeriodBalance, b.m_PrevPeriodBalance);
}

bool ReadInto(CImportSIEKonto& importer, const std::string& path)
{
    return importer.ReadSieFile(path.c_str(), nullptr, "20120101", "20121231", "20110101", "20111231", "", nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string path = box.Work("import.se");
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    // The boxes that are shown also in silent mode (the final warning) are answered here.
    CScriptedMessageBoxes boxes;
    BeginSilentMessages();
    CImportSIEKonto first;
    const bool firstResult = ReadInto(first, path);
    CImportSIEKonto second;
    const bool secondResult = ReadInto(second, path);
    EndSilentMessages();

    FUZZ_REQUIRE(firstResult == secondResult, "the same bytes read with the same result");
    int previous = -1;
    for (int i = 0; i < first.GetAccountCount(); ++i) {
        const int number = first.GetAccount(i)->m_Number;
        FUZZ_REQUIRE(number >= 0 && number <= 999999, "an account number within 0 to 999999");
        FUZZ_REQUIRE(number > previous, "account numbers strictly ascending");
        previous = number;
    }
    FUZZ_REQUIRE(first.GetAccountCount() == second.GetAccountCount(), "a second reading gives as many accounts");
    for (int i = 0; i < first.GetAccountCount(); ++i)
        FUZZ_REQUIRE(SameAccount(*first.GetAccount(i), *second.GetAccount(i)), "a second reading gives the same accounts");
    FUZZ_REQUIRE(first.GetVouchers().GetCount() == second.GetVouchers().GetCount(),
                 "a second reading gives as many vouchers");
    box.RequireNothingOutside();
    return 0;
}
