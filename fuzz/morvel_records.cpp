// Morvel's company buffers and due-ledger records as the Morvel client meets them: the first
// byte gives the number of 64-byte company buffers, the rest is cut into 116-byte due-ledger
// records (any bytes, so any double bit pattern and any text without its zero), all handed out
// by the fake library. The company list and both ledger readers run over them. Every text ends
// within its field, a non-finite double gives an amount in the error state, and each reader
// gives one invoice per record.

#include "FuzzSupport.h"

#include "../tests/support/integration/FakeMorvel.h"
#include "app/AppSettings.h"
#include "app/ProductLocator.h"
#include "integration/morvel/MorvelAPI.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "system/Path.h"

#include <cmath>
#include <cstring>

namespace {

double DoubleAt(const MorvelRecord& r, size_t offset)
{
    double value;
    std::memcpy(&value, r.data() + offset, sizeof value);
    return value;
}

void RequireAmount(const CNum2& amount, double value)
{
    if (!std::isfinite(value))
        FUZZ_REQUIRE(amount.IsError(), "a non-finite double is an error");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScriptedMessageBoxes boxes;
    const std::string home = fuzz::CProcessHome::Path();
    fuzz::WriteFile(home + "/morvel/.keep", "");
    CreateFolderPath(GetUserSettingsFolder());
    fuzz::WriteFile(AnsiToUtf8(GetProductLocatorPath().view()), "[Morvel]\r\nPath=" + home + "/morvel\r\n");

    CFakeMorvelLoader loader;
    CFakeMorvelLibrary& lib = *loader.library;
    size_t at = 0;
    const size_t companies = size > 0 ? data[at++] % 8 : 0;
    for (size_t i = 0; i < companies && at + kMorvelCompanyBuffer <= size; ++i, at += kMorvelCompanyBuffer) {
        std::array<uint8_t, kMorvelCompanyBuffer> buffer{};
        std::memcpy(buffer.data(), data + at, kMorvelCompanyBuffer);
        lib.rawCompanies.push_back(buffer);
    }
    for (; at + kMorvelLedgerRecord <= size; at += kMorvelLedgerRecord) {
        MorvelRecord record{};
        std::memcpy(record.data(), data + at, kMorvelLedgerRecord);
        lib.customers.push_back(record);
        lib.suppliers.push_back(record);
    }

    CMorvelAPI api;
    CCompanyInfoList list;
    api.GetMorvelCompanies(list);
    FUZZ_REQUIRE(list.size() == lib.rawCompanies.size(), "one entry per buffer");
    for (const CCompanyInfoPellin& c : list) {
        FUZZ_REQUIRE(c.key.GetLength() <= 16 && c.name.GetLength() <= 48, "texts end within their fields");
        FUZZ_REQUIRE(c.kind == kCompanyKindMorvel && c.folder == c.key, "a Morvel entry");
    }

    api.CompanyKey = "F";
    CCustomerInvoiceArray customers;
    FUZZ_REQUIRE(api.ReadCustomerLedger(customers), "the ledger reads");
    FUZZ_REQUIRE(customers.size() == lib.customers.size(), "one invoice per record");
    for (size_t i = 0; i < customers.size(); ++i) {
        const MorvelRecord& r = lib.customers[i];
        FUZZ_REQUIRE(customers[i].CustomerText.GetLength() < 48 + 1 && customers[i].AccountText.GetLength() <= 16,
                     "texts end within their fields");
        RequireAmount(customers[i].TotalAmount, DoubleAt(r, 56));
        RequireAmount(customers[i].NetAmount, DoubleAt(r, 64));
        RequireAmount(customers[i].VatAmount, DoubleAt(r, 72));
        RequireAmount(customers[i].RoundingAmount, DoubleAt(r, 80));
    }
    CSupplierInvoiceArray suppliers;
    FUZZ_REQUIRE(api.ReadSupplierLedger(suppliers), "the ledger reads");
    FUZZ_REQUIRE(suppliers.size() == lib.suppliers.size(), "one invoice per record");
    for (size_t i = 0; i < suppliers.size(); ++i) {
        FUZZ_REQUIRE(suppliers[i].Rows.size() == 2 && suppliers[i].Rows[1].RowType == 'M', "two rows");
        RequireAmount(suppliers[i].Rows[1].Amount, DoubleAt(lib.suppliers[i], 72));
    }
    return 0;
}
