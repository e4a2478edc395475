// The due ledgers of a big Morvel company: 50,000 customer and 50,000 supplier records (half in
// a foreign currency) in the fake Morvel library, read through CMorvelAPI::ReadCustomerLedger
// and ReadSupplierLedger, their open amounts computed. The reference decodes the same records
// in a plain loop (fields copied out of the 116-byte buffers) into the two vectors. The counter
// "read_per_copy" is the ratio of the two.
//
//   bench_MorvelLedgers --benchmark_counters_tabular=true
//   bench_MorvelLedgers --benchmark_filter=MorvelLedgers/1000      (a small company, to try it out)

#include "BenchScratch.h"
#include "../tests/support/integration/FakeMorvel.h"
#include "app/AppSettings.h"
#include "app/ProductLocator.h"
#include "integration/morvel/MorvelAPI.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "system/Path.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

// Times the reading of both ledgers through CMorvelAPI, open amounts included, against a plain
// decoding of the same records. UseOwnHome first turns the environment to the scratch folder, then
// Fill puts the records into the fake library that both sides read. Each iteration runs the two
// sides one after the other and adds their seconds to separate sums, from which the counters are
// made at the end. The scratch folder is a function static, so runs of both sizes share it.
Scratch& Folder()
{
    static Scratch scratch("morvelledgers");
    return scratch;
}

// The benchmark's own HOME, so that its locator file names the fake's folder and nothing
// reaches the user's settings.
void UseOwnHome()
{
    const std::string home = Folder().path;
    // The variables must be set before the settings folder and the locator path are asked for
    // below; the last argument, 1, replaces values already there.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    std::filesystem::create_directories(home + "/morvel");
    CreateFolderPath(GetUserSettingsFolder());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything reads it. Binary mode keeps the line ends as written.
    std::ofstream(AnsiToUtf8(GetProductLocatorPath().view()), std::ios::binary) << "[Morvel]\r\nPath=" << home
                                                                                 << "/morvel\r\n";
}

void Fill(CFakeMorvelLibrary& lib, int records)
{
    for (int i = 0; i < records; ++i) {
        // Odd records carry a currency code and even ones an empty one, though the same rate is
        // passed for both.
        const bool foreign = i % 2 == 1;
        lib.customers.push_back(BuildMorvelRecord("Kund " + std::to_string(i), i + 1, FakeMorvelDate(2013, 6, 1), 0,
                                                  1250.0, 1000.0, 250.0, 0.0, foreign ? "EUR" : "", 8.75, "1510"));
        // Records 0, 3, 6 and so on get a second date of 10 January 2014, after the closing day of
        // 31 December 2013; the others pass 0.
        lib.suppliers.push_back(BuildMorvelRecord("Leverantör " + std::to_string(i), i + 1, FakeMorvelDate(2013, 6, 1),
                                                  i % 3 == 0 ? FakeMorvelDate(2014, 1, 10) : 0, 500.0, 400.0, 100.0, 0.0,
                                                  foreign ? "USD" : "", 6.5, "2440"));
    }
}

// Copies the bytes because an offset such as 92 is not a multiple of eight, and a cast pointer
// could be misaligned. The caller must leave eight bytes within the record.
double DoubleAt(const MorvelRecord& r, size_t offset)
{
    double value;
    std::memcpy(&value, r.data() + offset, sizeof value);
    return value;
}

// A text that fills its field has no closing zero, so the scan stops at size as well: the account
// field at 100 with 16 bytes ends exactly at the record's 116.
CString TextAt(const MorvelRecord& r, size_t offset, size_t size)
{
    size_t n = 0;
    while (n < size && r[offset + n])
        ++n;
    return CString(reinterpret_cast<const char*>(r.data() + offset), static_cast<int>(n));
}

void MorvelLedgers(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    CScriptedMessageBoxes boxes;
    UseOwnHome();
    CMorvelStartData start;
    start.closingLastDay = CPDate(2013, 12, 31);
    // Hands over the address of a local; the call with nullptr after the loop withdraws it before
    // start goes out of scope.
    SetMorvelStartDataForTesting(&start);
    CFakeMorvelLoader loader;
    // Filled once, outside the loop, so that making the records is in neither sum.
    Fill(*loader.library, records);
    const CPDate closing(2013, 12, 31);

    double readSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        Clock::time_point begin = Clock::now();
        CCustomerInvoiceArray customers;
        CSupplierInvoiceArray suppliers;
        {
            // The inner block ends the API object before the open amounts are computed, and its
            // construction and destruction both count as reading time.
            CMorvelAPI api;
            api.CompanyKey = "FTG1";
            if (!api.ReadCustomerLedger(customers) || !api.ReadSupplierLedger(suppliers))
                state.SkipWithError("the library did not read");
        }
        ComputeOpenCustomerInvoices(customers, closing);
        ComputeOpenSupplierInvoices(suppliers, closing);
        readSeconds += Seconds(begin);
        // Checked after the clock is read, so the test costs neither side anything; with other row
        // counts the ratio would compare unequal work.
        if (customers.size() != static_cast<size_t>(records) || suppliers.size() != static_cast<size_t>(records))
            state.SkipWithError("the read gave something else");

        begin = Clock::now();
        CCustomerInvoiceArray copiedCustomers;
        CSupplierInvoiceArray copiedSuppliers;
        for (const MorvelRecord& r : loader.library->customers) {
            CCustomerInvoice& c = copiedCustomers.emplace_back();
            int32_t number;
            std::memcpy(&number, r.data() + 48, 4);
            c.CustomerText = TextAt(r, 0, 48);
            c.InvoiceNumber = CNum0(number);
            c.TotalAmount.AssignDouble(DoubleAt(r, 56));
            c.NetAmount.AssignDouble(DoubleAt(r, 64));
            c.VatAmount.AssignDouble(DoubleAt(r, 72));
            c.RoundingAmount.AssignDouble(DoubleAt(r, 80));
            // A zero first byte at 88 means no currency code, and the rate is then 1.0 whatever is
            // stored at 92. Customer 0 gets 1.0, customer 1 with "EUR" gets 8.75.
            c.CurrencyRate.AssignDouble(r[88] ? DoubleAt(r, 92) : 1.0);
            c.AccountText = TextAt(r, 100, 16);
        }
        for (const MorvelRecord& r : loader.library->suppliers) {
            CSupplierInvoice& s = copiedSuppliers.emplace_back();
            int32_t number;
            std::memcpy(&number, r.data() + 48, 4);
            s.SupplierText = TextAt(r, 0, 48);
            s.InvoiceNumber = CNum0(number);
            s.TotalAmount.AssignDouble(DoubleAt(r, 56));
            s.CurrencyRate.AssignDouble(r[88] ? DoubleAt(r, 92) : 1.0);
            s.AccountText = TextAt(r, 100, 16);
        }
        // Includes the growth of both vectors, as nothing is reserved for them.
        copySeconds += Seconds(begin);
        benchmark::DoNotOptimize(copiedCustomers.data());
        benchmark::DoNotOptimize(copiedSuppliers.data());
    }
    SetMorvelStartDataForTesting(nullptr);
    const double runs = static_cast<double>(state.iterations());
    state.counters["read_s"] = readSeconds / runs;
    state.counters["copy_s"] = copySeconds / runs;
    state.counters["read_per_copy"] = copySeconds > 0 ? readSeconds / copySeconds : 0;
}

} // namespace

// With the iterations fixed at 3, the library does not search for a count, and the averages are
// over three reads of each size.
BENCHMARK(MorvelLedgers)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
