// The Pellor kit's tables as the ledger readers meet them: the bytes are decoded into the fake
// kit's customer and supplier invoices (with rows), their payments and the fiscal years; any
// field may be missing, any double any bit pattern, any count within the decoder's bounds. The
// customer and supplier readers, the SIE export, the open-amount rules and the import's sort
// orders and account texts run over them. Every loop ends, no invoice holds more rows than the
// reader's bound, the sorts are sorted, and a second run over the same tables reads the same
// invoices.

#include "FuzzSupport.h"

#include "../tests/support/integration/FakePellorKit.h"
#include "integration/ledgerimport/LedgerImport.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class CBytes
{
public:
    CBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return value;
    }
    // Any bit pattern, or (by the first byte) a small whole number, which is what keys are.
    double Double()
    {
        const uint8_t kind = Byte();
        if (kind < 0xC0)
            return static_cast<double>(kind % 16);
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<uint64_t>(Byte()) << (8 * i);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string Text()
    {
        const size_t length = Byte() % 24;
        std::string text;
        for (size_t i = 0; i < length && !Empty(); ++i)
            text.push_back(static_cast<char>(Byte()));
        return text;
    }
    int32_t Day()
    {
        const uint8_t kind = Byte();
        if (kind < 0x80)
            return FakePlkDayNumber(2012 + kind % 3, 1 + Byte() % 12, 1 + Byte() % 28);
        return static_cast<int32_t>(Word());
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

enum Kind { T, D, F, Y };

struct FieldSpec
{
    int32_t field;
    Kind kind;
};

// Each field is present when its bit of the record's mask is set.
void Fill(FakePlkRecord& record, CBytes& bytes, const FieldSpec* fields, size_t count)
{
    const uint32_t mask = bytes.Word();
    for (size_t i = 0; i < count; ++i) {
        if (!(mask & (1u << (i % 32))))
            continue;
        const FieldSpec& f = fields[i];
        switch (f.kind) {
        case T: record.Text(f.field, bytes.Text()); break;
        case D: record.Double(f.field, bytes.Double()); break;
        case F: record.Flag(f.field, bytes.Byte() & 1); break;
        case Y: record.Day(f.field, bytes.Day()); break;
        }
    }
}

const FieldSpec kCustomerFields[] = {{0, D},  {3, D},  {6, F},  {7, F},  {8, Y},  {13, T}, {14, T}, {15, T},
                                     {35, D}, {36, D}, {60, D}, {61, D}, {96, D}, {98, D}, {99, D}};
const FieldSpec kSupplierFields[] = {{0, D},  {1, T},  {2, T},  {6, T},  {8, Y},  {11, D}, {12, T},
                                     {13, D}, {19, F}, {20, F}, {23, D}, {27, D}, {37, D}};
const FieldSpec kRowFields[] = {{0, T}, {2, D}, {10, D}, {11, T}, {12, T}, {13, T}, {14, T}, {19, T}};
const FieldSpec kCustomerPaymentFields[] = {{1, D}, {2, Y}, {8, D}, {15, D}, {24, F}};
const FieldSpec kSupplierPaymentFields[] = {{3, T}, {4, T}, {5, D}, {6, Y}, {9, D}, {15, D}, {17, F}, {18, F}};
const FieldSpec kYearFields[] = {{0, T}, {1, Y}, {2, Y}};

void Decode(CFakePellorKit& kit, CBytes& bytes)
{
    const uint8_t settings = bytes.Byte();
    kit.variant = 1 + settings % 4;
    kit.findLandsOnGreater = (settings & 0x10) != 0;
    for (int count = bytes.Byte() % 24; count > 0; --count)
        Fill(kit.AddRecord(PLK_TABLE_CUSTOMER_INVOICES), bytes, kCustomerFields, std::size(kCustomerFields));
    for (int count = bytes.Byte() % 24; count > 0; --count) {
        FakePlkRecord& invoice = kit.AddRecord(PLK_TABLE_SUPPLIER_INVOICES);
        Fill(invoice, bytes, kSupplierFields, std::size(kSupplierFields));
        for (int rows = bytes.Byte() % 4; rows > 0; --rows)
            Fill(invoice.AddSub(), bytes, kRowFields, std::size(kRowFields));
    }
    for (int count = bytes.Byte() % 32; count > 0; --count)
        Fill(kit.AddRecord(PLK_TABLE_CUSTOMER_PAYMENTS), bytes, kCustomerPaymentFields,
             std::size(kCustomerPaymentFields));
    for (int count = bytes.Byte() % 32; count > 0; --count)
        Fill(kit.AddRecord(PLK_TABLE_SUPPLIER_PAYMENTS), bytes, kSupplierPaymentFields,
             std::size(kSupplierPaymentFields));
    for (int count = bytes.Byte() % 6; count > 0; --count)
        Fill(kit.AddRecord(PLK_TABLE_FISCAL_YEARS), bytes, kYearFields, std::size(kYearFields));
}

// What a reading gave, field by field, to compare two runs.
std::string Describe(const CNum& n) { return std::to_string(n.GetState()) + ":" + std::to_string(n.GetScaled()); }
std::string Describe(const CPDate& d) { return std::to_string(d.GetDayNumber()) + (d.IsBlank() ? "b" : ""); }

std::string Describe(const CCustomerInvoiceArray& invoices)
{
    std::string out;
    for (const CCustomerInvoice& i : invoices) {
        out += Describe(i.InvoiceNumber) + Describe(i.TotalAmount) + Describe(i.VatAmount) + Describe(i.CurrencyRate) +
               Describe(i.InvoiceDate) + i.CustomerKey.GetString() + i.InvoiceType + (i.Issued ? "I" : "-");
        for (const CPayment& p : i.Payments)
            out += "p" + Describe(p.Date) + Describe(p.Amount);
        out += "\n";
    }
    return out;
}

std::string Describe(const CSupplierInvoiceArray& invoices)
{
    std::string out;
    for (const CSupplierInvoice& i : invoices) {
        out += Describe(i.InvoiceNumber) + Describe(i.TotalAmount) + Describe(i.CurrencyRate) + Describe(i.InvoiceDate) +
               i.SupplierKey.GetString() + i.InvoiceType;
        for (const CSupplierInvoiceRow& r : i.Rows)
            out += "r" + Describe(r.Amount) + r.RowText.GetString() + r.RowType + Describe(r.KitNumber2);
        for (const CPayment& p : i.Payments)
            out += "p" + Describe(p.Date) + Describe(p.Amount);
        out += "\n";
    }
    return out;
}

// A source on accounts of its own: the import groups by account text. The closing has no
// statement rows, so every group ends in the missing-main-schedule warning.
class CGroupingSource : public CGetInvoicesFromAccounting
{
public:
    CGroupingSource() : CGetInvoicesFromAccounting(true, true) {}
    bool GetCustomerInvoices(CCustomerInvoiceArray&) override { return true; }
    bool GetSupplierInvoices(CSupplierInvoiceArray&) override { return true; }
    bool Open(CString&) override { return true; }
    bool UsesStandardLedgerAccounts() override { return false; }
    CString GetProgramName() override { return "Tovra Morvel"; }
};

struct Reading
{
    bool customersOk = false;
    bool suppliersOk = false;
    CCustomerInvoiceArray customers;
    CSupplierInvoiceArray suppliers;
};

Reading Read(const CString& company)
{
    Reading reading;
    CArdenoPellinAPI api(company, true);
    reading.customersOk = api.GetCustomerInvoices(reading.customers);
    reading.suppliersOk = api.GetSupplierInvoices(reading.suppliers);
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    CScriptedMessageBoxes boxes;
    ResetPellinApiContext();
    const CString kitFolder = Utf8ToAnsi(box.Work("gemensamt"));
    CFakePellorInstallation installation(kitFolder);
    CFakePellorKitLocation location;
    location.commonFiles = kitFolder;
    installation.kit().logEnabled = false;
    CBytes bytes(data, size);
    Decode(installation.kit(), bytes);
    const CString company = Utf8ToAnsi(box.Work("bolag"));

    Reading first = Read(company);
    for (const CSupplierInvoice& invoice : first.suppliers)
        FUZZ_REQUIRE(invoice.Rows.size() <= static_cast<size_t>(kPellinMaxInvoiceRows), "rows");
    FUZZ_REQUIRE(first.customersOk || first.customers.empty(), "a failed customer reading keeps nothing");
    Reading second = Read(company);
    FUZZ_REQUIRE(first.customersOk == second.customersOk && first.suppliersOk == second.suppliersOk, "results");
    FUZZ_REQUIRE(Describe(first.customers) == Describe(second.customers), "customer invoices differ");
    FUZZ_REQUIRE(Describe(first.suppliers) == Describe(second.suppliers), "supplier invoices differ");

    {
        CArdenoPellinAPI api(company, false);
        CPDate date;
        date.SetFromDayNumber(bytes.Day());
        api.ExportSie(Utf8ToAnsi(box.Work("sie/ut.se")), date, 4);
    }

    CPDate closing;
    closing.SetFromDayNumber(bytes.Day());
    ComputeOpenCustomerInvoices(first.customers, closing);
    ComputeOpenSupplierInvoices(first.suppliers, closing);
    for (const CCustomerInvoice& invoice : first.customers)
        FUZZ_REQUIRE(!invoice.IsOpen || !invoice.OpenAmount.IsError(), "an open invoice has an amount");
    // The import's sort orders are strict weak orders: std::sort stays within the array and the
    // result is sorted.
    std::sort(first.customers.begin(), first.customers.end(), CompareCustomerInvoices);
    std::sort(first.suppliers.begin(), first.suppliers.end(), CompareSupplierInvoices);
    FUZZ_REQUIRE(std::is_sorted(first.customers.begin(), first.customers.end(), CompareCustomerInvoices), "sorted");
    FUZZ_REQUIRE(std::is_sorted(first.suppliers.begin(), first.suppliers.end(), CompareSupplierInvoices), "sorted");
    // The keys stand in for account texts.
    size_t groups = 0;
    {
        std::vector<std::string> seen;
        for (CCustomerInvoice& invoice : first.customers) {
            invoice.AccountText = invoice.CustomerKey;
            const std::string text = invoice.AccountText.GetString();
            if (std::find(seen.begin(), seen.end(), text) == seen.end())
                seen.push_back(text);
            FUZZ_REQUIRE(LedgerAccountOfText(invoice.AccountText) >= 0, "account text");
        }
        groups = seen.size();
    }
    const size_t shownBefore = boxes.Shown().size();
    CGroupingSource source;
    source.ImportCustomerInvoices(first.customers);
    FUZZ_REQUIRE(boxes.Shown().size() - shownBefore == groups, "one warning per account group");
    box.RequireNothingOutside();
    return 0;
}
