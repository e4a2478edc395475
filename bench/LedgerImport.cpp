// The ledger fetch of a big company: 20,000 customer and 20,000 supplier invoices with two
// payments each in the fake Pellor kit, read through CArdenoPellinAPI::GetCustomerInvoices and
// GetSupplierInvoices, their open amounts computed and the arrays sorted as the import sorts
// them. The reference copies the same records straight out of the fake's tables into the two
// arrays in one loop. The counter "fetch_per_copy" is the ratio of the two.
//
//   bench_LedgerImport --benchmark_counters_tabular=true
//   bench_LedgerImport --benchmark_filter=LedgerImport/1000      (a small company, to try it out)

#include "BenchScratch.h"
#include "../tests/support/integration/FakePellorKit.h"
#include "integration/ledgerimport/LedgerImport.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

Scratch& Folder()
{
    static Scratch scratch("ledgerimport");
    return scratch;
}

// Adds one customer and one supplier invoice per turn, then two payments to each side. The
// reference copy relies on this order: invoice i sits at index i and its payments at 2i and 2i +
// 1.
void Fill(CFakePellorKit& kit, int invoices)
{
    const std::int32_t invoiceDay = FakePlkDayNumber(2013, 6, 1);
    const std::int32_t paymentDay = FakePlkDayNumber(2013, 7, 1);
    // Falls after the closing date of 2013-12-31, while paymentDay falls before it, so the open
    // amounts are computed over payments on both sides of the closing.
    const std::int32_t laterDay = FakePlkDayNumber(2014, 1, 10);
    for (int i = 0; i < invoices; ++i) {
        // Keys in an order of their own, so that the sort has work to do.
        const std::string key = "KUND" + std::to_string((i * 7919) % invoices);
        // 7919 shares no factor with 1000 or 20000, so the keys are distinct but out of order:
        // with 1000 invoices, i = 1 gives KUND919 and i = 2 gives KUND838. Fields 98 and 99, 100
        // and 25, add up to the 125 in field 61.
        kit.AddRecord(PLK_TABLE_CUSTOMER_INVOICES)
            .Double(0, i + 1)
            .Text(14, key)
            .Text(15, "Kund " + key)
            .Day(8, invoiceDay)
            .Flag(6, true)
            .Double(3, 1)
            .Flag(7, false)
            .Double(99, 25)
            .Double(98, 100)
            .Double(60, 0)
            .Double(96, 0)
            .Double(61, 125)
            .Text(13, "F")
            .Double(35, 1)
            .Double(36, 1);
        // The supplier key is scrambled in the same way with a larger factor. The product is an
        // int: at i = 19999 it reaches 2 094 475 271, just below the limit of 2 147 483 647, so a
        // count above 20 505 needs a wider type.
        kit.AddRecord(PLK_TABLE_SUPPLIER_INVOICES)
            .Double(0, i + 1)
            .Text(1, "LEV" + std::to_string((i * 104729) % invoices))
            .Text(2, "Leverantör")
            .Text(6, "")
            .Day(8, invoiceDay)
            .Flag(19, true)
            .Text(12, "F")
            .Double(23, 1)
            .Flag(20, false)
            .Double(13, 125)
            .Double(11, 1)
            .Double(27, 1)
            .Double(37, 0);
        // Both payments of 50 together leave 25 of the 125 unpaid, so the invoice remains open
        // whichever of them count; the IsOpen check after the fetch depends on that.
        for (std::int32_t day : {paymentDay, laterDay}) {
            // Field 1 repeats the invoice's number from field 0, i + 1, which ties the payment to
            // it; on the supplier side field 5 does the same.
            kit.AddRecord(PLK_TABLE_CUSTOMER_PAYMENTS).Double(1, i + 1).Day(2, day).Double(8, 50).Flag(24, false).Double(15, 1);
            kit.AddRecord(PLK_TABLE_SUPPLIER_PAYMENTS)
                .Double(5, i + 1)
                .Day(6, day)
                .Double(9, 50)
                .Flag(18, false)
                .Text(3, "U")
                .Text(4, "")
                .Flag(17, false)
                .Double(15, 1);
        }
    }
}

// A field absent from the record reads as 0; Day and Text follow the same pattern, Text with an
// empty string.
double Number(const FakePlkRecord& record, std::int32_t field)
{
    auto it = record.fields.find(field);
    return it == record.fields.end() ? 0 : it->second.number;
}

std::int32_t Day(const FakePlkRecord& record, std::int32_t field)
{
    auto it = record.fields.find(field);
    return it == record.fields.end() ? 0 : it->second.integer;
}

// The pointer leads into the record's own string, so it is good only while the record stays
// unchanged.
const char* Text(const FakePlkRecord& record, std::int32_t field)
{
    auto it = record.fields.find(field);
    return it == record.fields.end() ? "" : it->second.text.c_str();
}

void LedgerImport(benchmark::State& state)
{
    const int invoices = static_cast<int>(state.range(0));
    CScriptedMessageBoxes boxes;
    const CString kitFolder = (Folder().path + "/gemensamt").c_str();
    CFakePellorInstallation installation(kitFolder);
    CFakePellorKitLocation location;
    location.commonFiles = kitFolder;
    CFakePellorKit& kit = installation.kit();
    // Switched off before the tables are filled, so that logging adds nothing to the fill or to
    // the timed fetch.
    kit.logEnabled = false;
    // Filled once, ahead of the loop; the iterations read the same records.
    Fill(kit, invoices);
    const CPDate closing(2013, 12, 31);

    double fetchSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        // Fetch and copy are clocked separately here, since the benchmark's own time covers both
        // halves of an iteration and the checks between them.
        Clock::time_point start = Clock::now();
        CCustomerInvoiceArray customers;
        CSupplierInvoiceArray suppliers;
        {
            // The block ends the API object's life before the open amounts are computed, so its
            // teardown counts as part of the fetch.
            CArdenoPellinAPI api((Folder().path + "/bolag").c_str(), true);
            if (!api.GetCustomerInvoices(customers) || !api.GetSupplierInvoices(suppliers))
                state.SkipWithError("the kit did not read");
        }
        ComputeOpenCustomerInvoices(customers, closing);
        ComputeOpenSupplierInvoices(suppliers, closing);
        std::sort(customers.begin(), customers.end(), CompareCustomerInvoices);
        std::sort(suppliers.begin(), suppliers.end(), CompareSupplierInvoices);
        fetchSeconds += Seconds(start);
        // The sizes are compared first, so customers[0] is reached only when the array holds the
        // expected, non-zero number of invoices.
        if (customers.size() != static_cast<size_t>(invoices) || suppliers.size() != static_cast<size_t>(invoices) ||
            customers[0].Payments.size() != 2 || !customers[0].IsOpen)
            state.SkipWithError("the fetch read something else");

        start = Clock::now();
        CCustomerInvoiceArray copiedCustomers;
        CSupplierInvoiceArray copiedSuppliers;
        // References, so the reference time includes no copying of whole tables.
        const auto& customerRecords = kit.Records(PLK_TABLE_CUSTOMER_INVOICES);
        const auto& supplierRecords = kit.Records(PLK_TABLE_SUPPLIER_INVOICES);
        const auto& customerPayments = kit.Records(PLK_TABLE_CUSTOMER_PAYMENTS);
        const auto& supplierPayments = kit.Records(PLK_TABLE_SUPPLIER_PAYMENTS);
        for (size_t i = 0; i < customerRecords.size(); ++i) {
            const FakePlkRecord& c = customerRecords[i];
            // The reference is used only within this turn, because growing the array can move its
            // elements.
            CCustomerInvoice& customer = copiedCustomers.emplace_back();
            customer.InvoiceNumber.AssignDouble(Number(c, 0));
            customer.CustomerKey = Text(c, 14);
            customer.CustomerText = Text(c, 15);
            customer.InvoiceDate.SetFromDayNumber(Day(c, 8));
            customer.TotalAmount.AssignDouble(Number(c, 61));
            customer.VatAmount.AssignDouble(Number(c, 99));
            customer.NetAmount.AssignDouble(Number(c, 98));
            // Indexed by the customer loop's i, which holds because Fill adds equally many records
            // to both invoice tables.
            const FakePlkRecord& s = supplierRecords[i];
            CSupplierInvoice& supplier = copiedSuppliers.emplace_back();
            supplier.InvoiceNumber.AssignDouble(Number(s, 0));
            supplier.SupplierKey = Text(s, 1);
            supplier.SupplierText = Text(s, 2);
            supplier.InvoiceDate.SetFromDayNumber(Day(s, 8));
            supplier.TotalAmount.AssignDouble(Number(s, 13));
            // Invoice 3 takes payments 6 and 7. The bound checks the customer table alone; the
            // supplier table has the same length, as Fill adds to both together.
            for (size_t p = 2 * i; p < 2 * i + 2 && p < customerPayments.size(); ++p) {
                CPDateEx date;
                date.SetFromDayNumber(Day(customerPayments[p], 2));
                customer.AddPayment(date, CNum2(Number(customerPayments[p], 8)));
                date.SetFromDayNumber(Day(supplierPayments[p], 6));
                supplier.AddPayment(date, CNum2(Number(supplierPayments[p], 9)));
            }
        }
        copySeconds += Seconds(start);
        // Without a use of the results the compiler could drop parts of the copying and make the
        // reference look too cheap.
        benchmark::DoNotOptimize(copiedCustomers.data());
        benchmark::DoNotOptimize(copiedSuppliers.data());
    }
    const double runs = static_cast<double>(state.iterations());
    // Seconds are averaged per iteration, while the ratio comes from the totals: 0.6 s of fetching
    // against 0.2 s of copying gives 3. A copy time of zero yields 0 instead of a division by
    // zero.
    state.counters["fetch_s"] = fetchSeconds / runs;
    state.counters["copy_s"] = copySeconds / runs;
    state.counters["fetch_per_copy"] = copySeconds > 0 ? fetchSeconds / copySeconds : 0;
}

} // namespace

// The argument arrives as state.range(0), the invoices per side. The iteration count is fixed at
// 3, so the averages divide by three.
BENCHMARK(LedgerImport)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
