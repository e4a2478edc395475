// The ledger records: their copy rule and the open-amount rules of customer and supplier
// invoices, side by side over one table of cases.

#include "integration/ledgers/LedgerInvoices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

CNum2 Amount(double value)
{
    CNum2 amount;
    amount.AssignDouble(value);
    return amount;
}

// A payment: its date (year 0: undated) and amount.
struct PaymentSpec
{
    int year, month, day;
    double amount;
};

// Year 0 leaves the date as constructed, which is how a table row states an undated payment.
CPDateEx DateOf(int year, int month, int day)
{
    CPDateEx date;
    if (year)
        date = CPDate(year, month, day);
    return date;
}

// One row drives a customer and a supplier invoice with the same input. The expected amounts are
// separate because the two rules differ for some types; an empty optional means that the invoice
// must not be open.
struct OpenCase
{
    const char* name;
    double total;
    std::vector<PaymentSpec> payments;
    CPDate invoiceDate;
    double ledger;
    char type;
    bool issued;
    bool cancelled;
    // Expected: open amount (none: not open), settled date (year 0: blank).
    std::optional<double> customerOpen;
    std::optional<double> supplierOpen;
    PaymentSpec settled; // the amount is not used
};

// Found by the test framework through argument lookup, so a failing case prints its name and not
// its raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

const CPDate kInvoiceDate(2023, 6, 1);

// With the closing on 2023-12-31, PartlyPaidBeforeAndAfter deducts the 30 paid on December 1 but
// not the 50 paid in January: 70 is open, and no settled date is set because 80 of 100 is paid in
// all. SettledByTheLastInListOrder expects January 10 although the other payment is dated later,
// as list order decides. Ledger 0 closes type 'F' for both kinds, while 'f' stays open for
// customers; 'N' is open for suppliers alone.
const OpenCase kOpenCases[] = {
    {"Unpaid", 100, {}, kInvoiceDate, 1, 'F', true, false, 100, 100, {0, 0, 0, 0}},
    {"FullyPaid", 100, {{2023, 11, 1, 100}}, kInvoiceDate, 1, 'F', true, false, {}, {}, {0, 0, 0, 0}},
    {"DatedAfterTheClosing", 100, {}, CPDate(2024, 1, 5), 1, 'F', true, false, {}, {}, {0, 0, 0, 0}},
    {"PaidAfterTheClosing", 100, {{2024, 1, 10, 100}}, kInvoiceDate, 1, 'F', true, false, 100, 100, {2024, 1, 10, 0}},
    {"PartlyPaidBeforeAndAfter", 100, {{2023, 12, 1, 30}, {2024, 1, 10, 50}}, kInvoiceDate, 1, 'F', true, false, 70, 70,
     {0, 0, 0, 0}},
    {"SettledByTheLastInListOrder", 100, {{2024, 2, 1, 50}, {2024, 1, 10, 50}}, kInvoiceDate, 1, 'F', true, false, 100,
     100, {2024, 1, 10, 0}},
    {"UndatedPaymentCountsAsPaid", 100, {{0, 0, 0, 100}}, kInvoiceDate, 1, 'F', true, false, {}, {}, {0, 0, 0, 0}},
    {"CreditRefundedAfterTheClosing", -100, {{2024, 1, 15, -100}}, kInvoiceDate, 1, 'K', true, false, -100, -100,
     {2024, 1, 15, 0}},
    {"LedgerZeroTypeF", 100, {}, kInvoiceDate, 0, 'F', true, false, {}, {}, {0, 0, 0, 0}},
    {"LedgerZeroLowerCaseF", 100, {}, kInvoiceDate, 0, 'f', true, false, 100, {}, {0, 0, 0, 0}},
    {"NotIssuedLowerCaseK", -50, {}, kInvoiceDate, 1, 'k', false, false, -50, {}, {0, 0, 0, 0}},
    {"NotIssued", 100, {}, kInvoiceDate, 1, 'F', false, false, {}, {}, {0, 0, 0, 0}},
    {"Cancelled", 100, {}, kInvoiceDate, 1, 'f', true, true, {}, {}, {0, 0, 0, 0}},
    {"TypeN", 100, {}, kInvoiceDate, 1, 'N', true, false, {}, 100, {0, 0, 0, 0}},
};

class OpenAmountTable : public ::testing::TestWithParam<OpenCase>
{
protected:
    const CPDate closing{2023, 12, 31};
    // Differs from every expected open amount in the table, so a value left alone can be told from
    // one that was computed.
    static constexpr double kPrevious = 7;

    // Works for both invoice types because they share these member names. Payments are added in
    // the order of the table row, which the settled date depends on.
    template <class Invoice>
    Invoice Make(const OpenCase& c)
    {
        Invoice invoice;
        invoice.TotalAmount = Amount(c.total);
        invoice.InvoiceDate = c.invoiceDate;
        invoice.LedgerNumber = CNum0(c.ledger);
        invoice.InvoiceType = c.type;
        invoice.Issued = c.issued;
        invoice.Cancelled = c.cancelled;
        invoice.OpenAmount = Amount(kPrevious);
        for (const PaymentSpec& p : c.payments)
            invoice.AddPayment(DateOf(p.year, p.month, p.day), Amount(p.amount));
        return invoice;
    }

    template <class Invoice>
    void Check(Invoice& invoice, const std::optional<double>& open, const PaymentSpec& settled, const char* rule)
    {
        // Has to come first: this call sets the flag, the amount and the settled date that the
        // lines below read.
        EXPECT_EQ(invoice.ComputeOpenAmount(closing), open.has_value()) << rule;
        EXPECT_EQ(invoice.IsOpen, open.has_value()) << rule;
        // A closed invoice keeps the open amount it had.
        EXPECT_EQ(invoice.OpenAmount, Amount(open.value_or(kPrevious))) << rule;
        // A settled date is expected just for an invoice that is open at the closing and paid in
        // full later. FullyPaid was settled before the closing, is not open and keeps a blank
        // date.
        if (open && settled.year)
            EXPECT_EQ(invoice.SettledDate, CPDate(settled.year, settled.month, settled.day)) << rule;
        else
            EXPECT_TRUE(invoice.SettledDate.IsBlank()) << rule;
    }
};

// Each kind gets its own fresh invoice, so nothing computed for the customer can colour the
// supplier's result.
TEST_P(OpenAmountTable, BothRulesDecideTheOpenAmount)
{
    const OpenCase& c = GetParam();
    CCustomerInvoice customer = Make<CCustomerInvoice>(c);
    Check(customer, c.customerOpen, c.settled, "customer");
    CSupplierInvoice supplier = Make<CSupplierInvoice>(c);
    Check(supplier, c.supplierOpen, c.settled, "supplier");
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenAmountTable, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LedgerArrays, AnyOpenInvoiceMakesTheArrayOpen)
{
    const CPDate closing(2023, 12, 31);
    CCustomerInvoiceArray customers;
    CSupplierInvoiceArray suppliers;
    // An empty array has nothing open and answers false.
    EXPECT_FALSE(ComputeOpenCustomerInvoices(customers, closing));
    EXPECT_FALSE(ComputeOpenSupplierInvoices(suppliers, closing));
    customers.resize(3);
    suppliers.resize(3);
    // Issued and the ledger number are set so that the zero total is the one thing left that keeps
    // these invoices closed.
    for (CCustomerInvoice& invoice : customers) {
        invoice.Issued = true;
        invoice.LedgerNumber = CNum0(1.0);
    }
    for (CSupplierInvoice& invoice : suppliers) {
        invoice.Issued = true;
        invoice.LedgerNumber = CNum0(1.0);
    }
    // Zero totals are never open.
    EXPECT_FALSE(ComputeOpenCustomerInvoices(customers, closing));
    EXPECT_FALSE(ComputeOpenSupplierInvoices(suppliers, closing));
    // The last element is the one made open, so the answer has to survive two closed invoices
    // before it.
    customers[2].TotalAmount = Amount(5);
    suppliers[2].TotalAmount = Amount(5);
    EXPECT_TRUE(ComputeOpenCustomerInvoices(customers, closing));
    EXPECT_TRUE(ComputeOpenSupplierInvoices(suppliers, closing));
    EXPECT_FALSE(customers[0].IsOpen);
    EXPECT_TRUE(customers[2].IsOpen);
}

TEST(LedgerCopies, AssignmentKeepsTheTargetsPaymentsAndAppendsRows)
{
    CCustomerInvoice source;
    source.InvoiceNumber = CNum0(12.0);
    source.CustomerText = "Kund";
    source.AddPayment(DateOf(2023, 1, 1), Amount(10));
    CCustomerInvoice target;
    target.AddPayment(DateOf(2023, 2, 2), Amount(20));
    target.AddPayment(DateOf(2023, 3, 3), Amount(30));
    // Fields are taken over but payments are not: the target keeps its own 20 and 30, and the
    // source's 10 is not added.
    target = source;
    EXPECT_EQ(target.InvoiceNumber.ToInt(), 12);
    EXPECT_EQ(target.CustomerText, "Kund");
    ASSERT_EQ(target.Payments.size(), 2u);
    EXPECT_EQ(target.Payments[0].Amount, Amount(20));
    // Copy construction follows the same rule, and since a new object has no payments of its own
    // the list is empty.
    EXPECT_TRUE(CCustomerInvoice(source).Payments.empty());

    CSupplierInvoice supplier;
    supplier.SupplierKey = "LEV";
    supplier.Rows.resize(2);
    supplier.Rows[1].RowType = 'M';
    supplier.AddPayment(DateOf(2023, 1, 1), Amount(10));
    // A new copy starts without rows, so appending the source's two gives exactly two.
    CSupplierInvoice copy(supplier);
    EXPECT_EQ(copy.Rows.size(), 2u);
    EXPECT_TRUE(copy.Payments.empty());
    // The copy already has two rows and gets two more. Index 3 is therefore the source's row 1,
    // the one marked 'M'.
    copy = supplier;
    ASSERT_EQ(copy.Rows.size(), 4u);
    EXPECT_EQ(copy.Rows[3].RowType, 'M');
    EXPECT_EQ(copy.SupplierKey, "LEV");
    // Growing an array keeps every payment: elements move.
    CSupplierInvoiceArray invoices;
    for (int i = 0; i < 100; ++i)
        invoices.push_back(CSupplierInvoice(supplier));
    // Added after the array is filled, because invoices pushed as copies arrive without payments.
    invoices[0].AddPayment(DateOf(2023, 1, 1), Amount(1));
    for (int i = 0; i < 100; ++i)
        invoices.emplace_back();
    // When a vector grows it moves its elements if the move constructor cannot throw, and
    // otherwise copies them if it can. A copy would drop the payment, so this check guards the
    // move constructor's noexcept.
    EXPECT_EQ(invoices[0].Payments.size(), 1u);
}

TEST(LedgerDefaults, NewRecordsStartAtTheirDefaults)
{
    CCustomerInvoice customer;
    EXPECT_EQ(customer.InvoiceType, 'F');
    // A new amount holds a value and is not in the state of having none, so sums can start from it
    // directly.
    EXPECT_FALSE(customer.TotalAmount.HasNoValue());
    EXPECT_TRUE(customer.InvoiceDate.IsBlank());
    EXPECT_TRUE(customer.SettledDate.IsBlank());
    CSupplierInvoice supplier;
    EXPECT_EQ(supplier.InvoiceType, 'F');
    EXPECT_FALSE(supplier.Issued);
    CSupplierInvoiceRow row;
    // A row's type starts at 0, unlike the invoice's 'F', so code that makes rows has to set it.
    EXPECT_EQ(row.RowType, 0);
    EXPECT_FALSE(row.Amount.HasNoValue());
    EXPECT_FALSE(row.KitNumber2.HasNoValue());
}

} // namespace
