// The kit client's readers: the supplier ledger, the customer ledger and the SIE export of a
// fiscal year, on the fake kit's tables.

#include "PellinFixture.h"

#include "system/Path.h"

#include <fstream>

namespace {

// ---- Table builders -------------------------------------------------------------------------

FakePlkRecord& AddSupplierInvoice(CFakePellorKit& kit, double number, double total, const char* type = "F")
{
    // The cast drops the decimals, so number 1 gives "LEV1" rather than "LEV1.000000".
    const std::string n = std::to_string(static_cast<long>(number));
    // Fields are addressed by number. The defaults give an invoice with rate 1 (fields 11 and 27)
    // and no rows (field 37). The record is returned by reference so that a test can override or
    // remove single fields.
    return kit.AddRecord(PLK_TABLE_SUPPLIER_INVOICES)
        .Double(0, number)
        .Text(1, "LEV" + n)
        .Text(2, "Leverantör " + n)
        .Text(6, "extra")
        .Date(8, 2023, 6, 1)
        .Flag(19, true)
        .Text(12, type)
        .Double(23, 1)
        .Flag(20, false)
        .Double(13, total)
        .Double(11, 1)
        .Double(27, 1)
        .Double(37, 0);
}

FakePlkRecord& AddSupplierPayment(CFakePellorKit& kit, double invoice, double amount, const char* kind = "U",
                                  bool byState = false, const char* state = "")
{
    // Field 5 ties the payment to its invoice. With the defaults the payment counts: not cancelled
    // (18), kind "U" (3), not judged by state (17) and a check amount other than zero (15).
    return kit.AddRecord(PLK_TABLE_SUPPLIER_PAYMENTS)
        .Double(5, invoice)
        .Date(6, 2023, 7, 1)
        .Double(9, amount)
        .Flag(18, false)
        .Text(3, kind)
        .Text(4, state)
        .Flag(17, byState)
        .Double(15, 1);
}

FakePlkRecord& AddCustomerInvoice(CFakePellorKit& kit, double number, double total, const char* type = "F")
{
    const std::string n = std::to_string(static_cast<long>(number));
    // Field 61 holds the total, split into 80 percent net (98) and 20 percent VAT (99). A total of
    // 100 gives 80 and 20. Fields 35 and 36 of 1 mean no conversion.
    return kit.AddRecord(PLK_TABLE_CUSTOMER_INVOICES)
        .Double(0, number)
        .Text(14, "KUND" + n)
        .Text(15, "Kund " + n)
        .Date(8, 2023, 6, 1)
        .Flag(6, true)
        .Double(3, 1)
        .Flag(7, false)
        .Double(99, total * 0.2)
        .Double(98, total * 0.8)
        .Double(60, 0)
        .Double(96, 0)
        .Double(61, total)
        .Text(13, type)
        .Double(35, 1)
        .Double(36, 1);
}

FakePlkRecord& AddCustomerPayment(CFakePellorKit& kit, double invoice, double amount)
{
    // Flag 24 off and a check amount in field 15 other than zero make this a payment that counts;
    // tests change one of them to have it left out.
    return kit.AddRecord(PLK_TABLE_CUSTOMER_PAYMENTS)
        .Double(1, invoice)
        .Date(2, 2023, 7, 1)
        .Double(8, amount)
        .Flag(24, false)
        .Double(15, 1);
}

class PellinReadersTest : public PellinTest
{
protected:
    void SetUp() override
    {
        // The base creates the folders that the kit is then installed into, so it has to run
        // first.
        PellinTest::SetUp();
        Install();
    }
    // The closing program's client, with the kit folder as Pellor's shared-files folder.
    std::unique_ptr<CArdenoPellinAPI> MakeArdenoClient()
    {
        // This client is not given a kit folder, so the faked location has to lead it to the
        // installed kit.
        location.commonFiles = KitFolder() + "/";
        return std::make_unique<CArdenoPellinAPI>(CompanyFolder(), true);
    }
    // Without the kit's files no kit is found.
    void Uninstall()
    {
        // Kit() must not be called after this, as it goes through the pointer that is reset here.
        // The library file is removed afterwards to leave nothing to find.
        m_installation.reset();
        RemoveTree(Path("pellor/gemensamt/plk.dll"));
    }
    CFakePellorKitLocation location;
    CSupplierInvoiceArray ReadSuppliers(std::int32_t low = 0, std::int32_t high = 2147483647, bool* result = nullptr)
    {
        // A client of its own for each reading: the kit's variant is asked again, and whatever the
        // client holds is released before the caller checks for live handles.
        auto api = MakeClient();
        CSupplierInvoiceArray invoices;
        const bool ok = api->ReadSupplierInvoices(low, high, invoices);
        if (result)
            *result = ok;
        return invoices;
    }
    static std::vector<int> Numbers(const CSupplierInvoiceArray& invoices)
    {
        std::vector<int> numbers;
        for (const CSupplierInvoice& invoice : invoices)
            numbers.push_back(invoice.InvoiceNumber.ToInt());
        return numbers;
    }
};

// ---- Supplier invoices ----------------------------------------------------------------------

struct StartCase
{
    const char* name;
    std::vector<int> numbers;
    std::int32_t low;
    std::int32_t high;
    // Tells whether a starting point was found, not whether any invoices were read: an empty table
    // gives true.
    bool result;
    std::vector<int> read;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Low itself is skipped when it exists: 2 in {1, 2, 3} leaves {3}. Otherwise reading starts at the
// next number if it is at most 50 away: from 5, 55 is accepted and 60 gives false. The upper bound
// is tested after an invoice is added, so with a high of 2 number 3 is still kept and ends the
// reading before 4.
const StartCase kStartCases[] = {
    {"EmptyTable", {}, 0, 2147483647, true, {}},
    {"LowZeroWithoutInvoiceZero", {1, 2, 3}, 0, 2147483647, true, {1, 2, 3}},
    {"LowZeroWithInvoiceZero", {0, 1, 2}, 0, 2147483647, true, {1, 2}},
    {"LowFoundIsSkipped", {1, 2, 3}, 2, 2147483647, true, {3}},
    {"LowFoundIsTheLast", {1, 2, 3}, 3, 2147483647, true, {}},
    {"GapOfMoreThanFifty", {1, 2, 3, 60, 61}, 5, 2147483647, false, {}},
    {"GapWithinFifty", {1, 2, 3, 55, 61}, 5, 2147483647, true, {55, 61}},
    {"InvoiceAboveHighStaysAndEnds", {1, 2, 3, 4}, 0, 2, true, {1, 2, 3}},
};

class SupplierStartTable : public PellinReadersTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(SupplierStartTable, ReadingStartsAfterTheLowestNumber)
{
    const StartCase& c = GetParam();
    for (int number : c.numbers)
        AddSupplierInvoice(Kit(), number, 100);
    // Starts as the opposite of the expected answer, so a result that is not written makes the
    // test fail.
    bool result = !c.result;
    const CSupplierInvoiceArray invoices = ReadSuppliers(c.low, c.high, &result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Numbers(invoices), c.read);
    EXPECT_TRUE(boxes.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Start, SupplierStartTable, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PellinReadersTest, SupplierCreditInvoiceNegatesTotalAndRowsOnlyForUpperCaseK)
{
    for (const char* type : {"K", "k"}) {
        // Field 37 announces two rows, matching the two sub-records added below.
        FakePlkRecord& invoice = AddSupplierInvoice(Kit(), type[0] == 'K' ? 1 : 2, 125, type).Double(37, 2);
        invoice.AddSub().Double(10, 100).Text(19, "K").Text(14, "Varor");
        invoice.AddSub().Double(10, 25).Text(19, "M").Text(14, "Moms");
    }
    const CSupplierInvoiceArray invoices = ReadSuppliers();
    ASSERT_EQ(invoices.size(), 2u);
    // Amounts are scaled by 1,000,000, so -125 reads as -125000000.
    EXPECT_EQ(invoices[0].TotalAmount.GetScaled(), -125000000);
    ASSERT_EQ(invoices[0].Rows.size(), 2u);
    EXPECT_EQ(invoices[0].Rows[0].Amount.GetScaled(), -100000000);
    EXPECT_EQ(invoices[0].Rows[1].Amount.GetScaled(), -25000000);
    EXPECT_EQ(invoices[0].Rows[1].RowType, 'M');
    EXPECT_EQ(invoices[0].Rows[1].RowText, "Moms");
    // The lower-case letter is kept as the invoice type but does not turn the amounts negative.
    EXPECT_EQ(invoices[1].InvoiceType, 'k');
    EXPECT_EQ(invoices[1].TotalAmount.GetScaled(), 125000000);
    EXPECT_EQ(invoices[1].Rows[0].Amount.GetScaled(), 100000000);
}

TEST_F(PellinReadersTest, SupplierRateConvertsTheTotalButNeverTheRows)
{
    struct Case
    {
        double rate, unit;
        std::int64_t total;
    };
    // The effective rate is rate divided by unit: 21 / 2 = 10.5, which turns 100 into 1050. A rate
    // of 0 counts as 1, leaving 100, and a unit of 0 also counts as 1, giving 2100.
    const Case cases[] = {{1, 1, 100}, {0, 1, 100}, {10.5, 1, 1050}, {21, 2, 1050}, {21, 0, 2100}};
    int number = 1;
    for (const Case& c : cases) {
        FakePlkRecord& invoice = AddSupplierInvoice(Kit(), number++, 100).Double(11, c.rate).Double(27, c.unit);
        invoice.Double(37, 1).AddSub().Double(10, 100);
    }
    const CSupplierInvoiceArray invoices = ReadSuppliers();
    ASSERT_EQ(invoices.size(), std::size(cases));
    for (std::size_t i = 0; i < invoices.size(); ++i) {
        EXPECT_EQ(invoices[i].TotalAmount.GetScaled(), cases[i].total * 1000000) << i;
        // Rows stay at 100 whatever the rate, so in a foreign currency they do not add up to the
        // converted total.
        EXPECT_EQ(invoices[i].Rows[0].Amount.GetScaled(), 100000000) << i;
    }
    EXPECT_EQ(invoices[2].CurrencyRate.GetScaled(), 10500000);
}

TEST_F(PellinReadersTest, FailedRateFieldGivesRateOneWithoutFurtherReads)
{
    // Only the first invoice lacks the rate field; the next two have a rate of 10 that would give
    // 1000 if it were read.
    AddSupplierInvoice(Kit(), 1, 100).Remove(11);
    AddSupplierInvoice(Kit(), 2, 100).Double(11, 10);
    AddSupplierInvoice(Kit(), 3, 100).Double(11, 10);
    const CSupplierInvoiceArray invoices = ReadSuppliers();
    ASSERT_EQ(invoices.size(), 3u);
    // One failed read settles the matter for the whole reading: the later invoices also get rate 1
    // and keep their total of 100.
    for (const CSupplierInvoice& invoice : invoices) {
        EXPECT_EQ(invoice.CurrencyRate.GetScaled(), 1000000);
        EXPECT_EQ(invoice.TotalAmount.GetScaled(), 100000000);
    }
    int rateReads = 0;
    // Picks the reads of field 11 by how the log line starts and ends. The blank before 11 keeps
    // out longer field numbers that merely end in the same digits.
    for (const std::string& line : Kit().log)
        if (line.rfind("PlkGetDouble", 0) == 0 && line.size() > 3 && line.compare(line.size() - 3, 3, " 11") == 0)
            ++rateReads;
    EXPECT_EQ(rateReads, 1);
    // Read with messages off.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinReadersTest, VariantThreeEmptiesTheRowsKitFields)
{
    for (std::int32_t variant : {2, 3}) {
        Kit().variant = variant;
        // The kit lives through both rounds, so the invoice from variant 2 has to go before the
        // one for variant 3 is added.
        Kit().Records(PLK_TABLE_SUPPLIER_INVOICES).clear();
        FakePlkRecord& invoice = AddSupplierInvoice(Kit(), 1, 100).Double(37, 1);
        invoice.AddSub().Double(10, 100).Text(0, "T0").Text(13, "T13").Double(2, 7).Text(12, "T12").Text(11, "4010");
        const CSupplierInvoiceArray invoices = ReadSuppliers();
        ASSERT_EQ(invoices.size(), 1u);
        const CSupplierInvoiceRow& row = invoices[0].Rows[0];
        // Variant 3 blanks the values from fields 0, 13 and 2, while fields 12 and 11 of the same
        // row are still read.
        EXPECT_EQ(row.KitText0, variant == 3 ? "" : "T0");
        EXPECT_EQ(row.KitText13, variant == 3 ? "" : "T13");
        EXPECT_EQ(row.KitNumber2.IsEmpty(), variant == 3);
        EXPECT_EQ(row.KitText12, "T12");
        EXPECT_EQ(row.RowAccount, "4010");
    }
}

TEST_F(PellinReadersTest, RowCountsAreBoundedAndRowsWithoutSubRecordStayEmpty)
{
    // The count of 2.9 is cut to 2 although only one sub-record exists, so the second row is
    // created and keeps its empty values.
    AddSupplierInvoice(Kit(), 1, 100).Double(37, 2.9).AddSub().Double(10, 5);
    // Far above what a 32-bit integer holds, so the count has to be limited before it is
    // converted. NaN and negative counts give no rows.
    AddSupplierInvoice(Kit(), 2, 100).Double(37, 1e12);
    AddSupplierInvoice(Kit(), 3, 100).Double(37, std::numeric_limits<double>::quiet_NaN());
    AddSupplierInvoice(Kit(), 4, 100).Double(37, -3);
    const CSupplierInvoiceArray invoices = ReadSuppliers();
    ASSERT_EQ(invoices.size(), 4u);
    ASSERT_EQ(invoices[0].Rows.size(), 2u);
    EXPECT_EQ(invoices[0].Rows[0].Amount.GetScaled(), 5000000);
    EXPECT_EQ(invoices[0].Rows[1].RowType, 0);
    // The bound is an exact row count here: the excess is cut off, and the invoice itself is still
    // read.
    EXPECT_EQ(invoices[1].Rows.size(), static_cast<std::size_t>(kPellinMaxInvoiceRows));
    EXPECT_TRUE(invoices[2].Rows.empty());
    EXPECT_TRUE(invoices[3].Rows.empty());
}

TEST_F(PellinReadersTest, SupplierPaymentsCountByTheirKindAndState)
{
    struct Case
    {
        const char* kind;
        bool byState;
        const char* state;
        bool cancelled;
        double check;
        bool counts;
    };
    // Without byState the kind decides: empty, p, pl, B and m are left out, while "PLX" counts, so
    // the whole text is compared and not its beginning. With byState the kind is ignored and the
    // state decides: "a" is left out, while "B" and an empty state count. Cancelled payments and
    // those with a check amount of 0 are left out as well.
    const Case cases[] = {
        {"U", false, "", false, 1, true},   {"p", false, "", false, 1, false},  {"", false, "", false, 1, false},
        {"pl", false, "", false, 1, false}, {"B", false, "", false, 1, false},  {"m", false, "", false, 1, false},
        {"PLX", false, "", false, 1, true}, {"", true, "", false, 1, true},     {"P", true, "B", false, 1, true},
        {"U", true, "a", false, 1, false},  {"U", false, "", true, 1, false},   {"U", false, "", false, 0, false},
    };
    int number = 1;
    for (const Case& c : cases) {
        // Each case gets its own invoice number, so the invoice at index i belongs to case i.
        AddSupplierInvoice(Kit(), number, 100);
        AddSupplierPayment(Kit(), number, 40, c.kind, c.byState, c.state).Flag(18, c.cancelled).Double(15, c.check);
        ++number;
    }
    const CSupplierInvoiceArray invoices = ReadSuppliers();
    ASSERT_EQ(invoices.size(), std::size(cases));
    for (std::size_t i = 0; i < invoices.size(); ++i) {
        EXPECT_EQ(invoices[i].Payments.size(), cases[i].counts ? 1u : 0u) << i << " " << cases[i].kind;
        if (!invoices[i].Payments.empty()) {
            EXPECT_EQ(invoices[i].Payments[0].Amount.GetScaled(), 40000000);
            EXPECT_EQ(invoices[i].Payments[0].Date, CPDate(2023, 7, 1));
        }
    }
}

TEST_F(PellinReadersTest, PaymentsOfTheNextInvoiceEndThePaymentLoop)
{
    AddSupplierInvoice(Kit(), 1, 100);
    AddSupplierInvoice(Kit(), 2, 100);
    // Entered ahead of the payments for invoice 1, so the grouping may not rest on the order in
    // which payments were added.
    AddSupplierPayment(Kit(), 2, 30);
    AddSupplierPayment(Kit(), 1, 10);
    AddSupplierPayment(Kit(), 1, 20);
    const CSupplierInvoiceArray invoices = ReadSuppliers();
    ASSERT_EQ(invoices.size(), 2u);
    ASSERT_EQ(invoices[0].Payments.size(), 2u);
    EXPECT_EQ(invoices[0].Payments[1].Amount.GetScaled(), 20000000);
    ASSERT_EQ(invoices[1].Payments.size(), 1u);
    // One payment buffer per invoice, each released; the client released the invoice buffer.
    EXPECT_EQ(Kit().Count("PlkCreateData"), 3);
    EXPECT_EQ(Kit().liveHandles(), 0);
}

TEST_F(PellinReadersTest, SupplierReaderWithoutKitAnswersFalse)
{
    Uninstall();
    // Starts as true so that the false below must have been written by the reader.
    bool result = true;
    EXPECT_TRUE(ReadSuppliers(0, 2147483647, &result).empty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- Customer invoices ----------------------------------------------------------------------

TEST_F(PellinReadersTest, CustomerCreditInvoiceInForeignCurrencyIsConvertedThenNegated)
{
    // Converted first, 100 * 10 / 1 = 1000, and then negated for type K. Net and VAT follow the
    // same path: 80 becomes -800 and 20 becomes -200.
    AddCustomerInvoice(Kit(), 1, 100, "K").Double(35, 10).Double(36, 1);
    // Lower-case k turns the amounts negative here, unlike in the supplier reader, where only the
    // capital letter does.
    AddCustomerInvoice(Kit(), 2, 100, "k").Double(35, 21).Double(36, 0);
    // A rate of 0 is treated as 1, so the total stays at 100.
    AddCustomerInvoice(Kit(), 3, 100).Double(35, 0);
    auto api = MakeArdenoClient();
    CCustomerInvoiceArray invoices;
    ASSERT_TRUE(api->GetCustomerInvoices(invoices));
    ASSERT_EQ(invoices.size(), 3u);
    EXPECT_EQ(invoices[0].TotalAmount.GetScaled(), -1000000000);
    EXPECT_EQ(invoices[0].NetAmount.GetScaled(), -800000000);
    EXPECT_EQ(invoices[0].VatAmount.GetScaled(), -200000000);
    // Field 36 zero: the rate is field 35.
    EXPECT_EQ(invoices[1].TotalAmount.GetScaled(), -2100000000);
    EXPECT_EQ(invoices[2].TotalAmount.GetScaled(), 100000000);
    EXPECT_EQ(invoices[0].CustomerKey, "KUND1");
    EXPECT_EQ(invoices[0].CustomerText, "Kund 1");
    EXPECT_EQ(invoices[0].InvoiceDate, CPDate(2023, 6, 1));
    EXPECT_TRUE(invoices[0].Issued);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinReadersTest, CustomerPaymentsWithFlagOrWithoutCheckAmountAreLeftOut)
{
    AddCustomerInvoice(Kit(), 1, 100);
    AddCustomerInvoice(Kit(), 2, 100);
    AddCustomerPayment(Kit(), 1, 10);
    AddCustomerPayment(Kit(), 1, 20).Flag(24, true);
    AddCustomerPayment(Kit(), 1, 30).Double(15, 0);
    // A check field that cannot be read has the same effect as one holding 0: the payment is left
    // out and no error ends the reading.
    AddCustomerPayment(Kit(), 1, 40).Remove(15);
    AddCustomerPayment(Kit(), 2, 50);
    auto api = MakeArdenoClient();
    CCustomerInvoiceArray invoices;
    ASSERT_TRUE(api->GetCustomerInvoices(invoices));
    ASSERT_EQ(invoices.size(), 2u);
    ASSERT_EQ(invoices[0].Payments.size(), 1u);
    EXPECT_EQ(invoices[0].Payments[0].Amount.GetScaled(), 10000000);
    // The payments left out of the first invoice neither stop the reading nor end up on the
    // second.
    ASSERT_EQ(invoices[1].Payments.size(), 1u);
    EXPECT_EQ(invoices[1].Payments[0].Amount.GetScaled(), 50000000);
}

TEST_F(PellinReadersTest, MissingCustomerRateFieldShowsNothing)
{
    // Without both fields no rate can be had for the first invoice.
    AddCustomerInvoice(Kit(), 1, 100).Remove(35).Remove(36);
    AddCustomerInvoice(Kit(), 2, 100).Double(35, 5);
    auto api = MakeArdenoClient();
    CCustomerInvoiceArray invoices;
    ASSERT_TRUE(api->GetCustomerInvoices(invoices));
    ASSERT_EQ(invoices.size(), 2u);
    // The second invoice has a rate of 5 but keeps its 100: after one failure the rest of the
    // reading goes on without conversion.
    EXPECT_EQ(invoices[1].TotalAmount.GetScaled(), 100000000);
    EXPECT_TRUE(boxes.Shown().empty());
    // Messages are silenced only while the rate is read; the setting must be back on afterwards
    // for other errors to be shown.
    EXPECT_TRUE(api->ReportErrors);
}

TEST_F(PellinReadersTest, KitErrorWhileSteppingEndsTheCustomerReadingWithWhatWasRead)
{
    for (int n = 1; n <= 4; ++n)
        AddCustomerInvoice(Kit(), n, 100);
    // The first step moves from invoice 1 to 2 and the second fails, so invoices 3 and 4 are not
    // reached.
    Kit().ScriptStatus("_PlkNext@4", 2, 17, "Tabellen är skadad");
    auto api = MakeArdenoClient();
    CCustomerInvoiceArray invoices;
    // True despite the error: the answer alone does not tell a complete list from one that was cut
    // short.
    EXPECT_TRUE(api->GetCustomerInvoices(invoices));
    // No payments are found, so every step is one of the invoices: the second fails.
    EXPECT_EQ(invoices.size(), 2u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.Find("Tabellen är skadad"), -1);
}

TEST_F(PellinReadersTest, CustomerReaderWithFailedOpenAnswersFalseAndEmpty)
{
    AddCustomerInvoice(Kit(), 1, 100);
    Kit().ScriptStatus("_PlkOpenEx@12", 0, 17, "Låst");
    auto api = MakeArdenoClient();
    // Filled with three entries beforehand to show that a failed open also clears what the caller
    // passed in.
    CCustomerInvoiceArray invoices(3);
    EXPECT_FALSE(api->GetCustomerInvoices(invoices));
    EXPECT_TRUE(invoices.empty());
    // The open error is not shown by this reader; the caller learns of it only through the false
    // answer.
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- The SIE export -------------------------------------------------------------------------

class PellinSieTest : public PellinReadersTest
{
protected:
    void AddYear(const char* id, int firstYear, int firstMonth, int firstDay, int lastYear, int lastMonth, int lastDay)
    {
        // Field 0 is the year's id, field 1 its first day and field 2 its last.
        Kit().AddRecord(PLK_TABLE_FISCAL_YEARS)
            .Text(0, id)
            .Date(1, firstYear, firstMonth, firstDay)
            .Date(2, lastYear, lastMonth, lastDay);
    }
    bool Export(const CPDate& date)
    {
        // A new client for each export, so no open company or table position carries over between
        // dates.
        auto api = MakeClient();
        return api->ExportSieForDate(4, date, "ut.se", AnsiPath("sie") + "/");
    }
    std::string Written() const { return ReadFile("sie/ut.se"); }
};

TEST_F(PellinSieTest, DateOnTheFirstOrLastDaySelectsTheYear)
{
    AddYear("A", 2022, 1, 1, 2022, 12, 31);
    AddYear("B", 2023, 1, 1, 2023, 12, 31);
    for (const CPDate& date : {CPDate(2023, 1, 1), CPDate(2023, 12, 31)}) {
        EXPECT_TRUE(Export(date));
        // The #RAR line names the year the export was made for, which proves that B was chosen and
        // not A.
        EXPECT_NE(Written().find("#RAR B"), std::string::npos);
        EXPECT_NE(Written().find("#SIETYP 4"), std::string::npos);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinSieTest, YearIsLookedForInTheKitsOrder)
{
    struct Case
    {
        const char* name;
        CPDate date;
        const char* year; // null: the warning
    };
    // A and B overlap from January to June 2023. March 2023 lies in both and must give A, the
    // first in the table; August lies only in B.
    AddYear("A", 2022, 7, 1, 2023, 6, 30);
    AddYear("B", 2023, 1, 1, 2023, 12, 31);
    // A first day of zeros is no valid date. June 2024 lies before the last day, but a year
    // without a valid start must not match.
    AddYear("C", 0, 0, 0, 2024, 12, 31);
    const Case cases[] = {
        {"Overlapping", CPDate(2023, 3, 1), "A"},
        {"SecondOnly", CPDate(2023, 8, 1), "B"},
        {"InvalidFirstDayNeverMatches", CPDate(2024, 6, 1), nullptr},
        {"Outside", CPDate(2030, 1, 1), nullptr},
    };
    for (const Case& c : cases) {
        // Removes the file of the round before, which would otherwise satisfy the check for the
        // text or break the one for absence.
        RemoveTree(Path("sie"));
        const std::size_t before = boxes.Shown().size();
        EXPECT_EQ(Export(c.date), c.year != nullptr) << c.name;
        if (c.year) {
            EXPECT_NE(Written().find(std::string("#RAR ") + c.year), std::string::npos) << c.name;
            EXPECT_EQ(boxes.Shown().size(), before) << c.name;
        } else {
            EXPECT_FALSE(Exists("sie/ut.se")) << c.name;
            ASSERT_EQ(boxes.Shown().size(), before + 1) << c.name;
            EXPECT_EQ(boxes.Shown().back().text,
                      "Räkenskapsåret är inte upplagt i Tovra Pellor.\r\nHämtningen misslyckades.")
                << c.name;
        }
    }
}

TEST_F(PellinSieTest, KitErrorOnTheYearsIsShownAndThenTheWarning)
{
    AddYear("A", 2023, 1, 1, 2023, 12, 31);
    Kit().ScriptStatus("_PlkFirst@4", 0, 17, "Tabellen är skadad");
    EXPECT_FALSE(Export(CPDate(2023, 5, 1)));
    // The kit's error comes first. As no year was found either, the general warning follows, so
    // the user sees two boxes.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[0].text.Find("Tabellen är skadad"), -1);
    EXPECT_EQ(boxes.Shown()[1].text, "Räkenskapsåret är inte upplagt i Tovra Pellor.\r\nHämtningen misslyckades.");
}

TEST_F(PellinSieTest, EmptyYearTableWarns)
{
    EXPECT_FALSE(Export(CPDate(2023, 1, 1)));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Räkenskapsåret är inte upplagt i Tovra Pellor.\r\nHämtningen misslyckades.");
    // Without a matching year the kit is not asked for an export at all.
    EXPECT_EQ(Kit().Count("PlkGetSie"), 0);
}

TEST_F(PellinSieTest, ExportSieSplitsThePathAndRefusesAnEmptyOne)
{
    AddYear("A", 2023, 1, 1, 2023, 12, 31);
    auto api = MakeArdenoClient();
    EXPECT_FALSE(api->ExportSie("", CPDate(2023, 5, 5), 4));
    // The empty path is refused before the company is opened, so nothing needs to be closed again.
    EXPECT_EQ(Kit().Count("PlkOpenEx"), 0);
    const CString path = AnsiPath("sie") + "/bokslut.se";
    EXPECT_TRUE(api->ExportSie(path, CPDate(2023, 5, 5), 2));
    ASSERT_EQ(Kit().Count("PlkGetSie"), 1);
    // The path is split after its last separator, and the folder keeps its trailing slash. The
    // logged call carries the SIE type 2, then 65, the character code of the year's id "A", then
    // file name and folder.
    const std::string expected = "PlkGetSie 2 65 bokslut.se " + std::string((AnsiPath("sie") + "/").GetString());
    // Compares whole log lines, so a wrong order or an extra character in any argument makes it
    // fail.
    EXPECT_NE(std::find(Kit().log.begin(), Kit().log.end(), expected), Kit().log.end());
    EXPECT_TRUE(Exists("sie/bokslut.se"));
}

TEST_F(PellinSieTest, ExportWithoutAKitIsAFailure)
{
    Uninstall();
    // A missing kit is reported by the return value alone, without the warning about the fiscal
    // year.
    EXPECT_FALSE(Export(CPDate(2023, 1, 1)));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinSieTest, ExportWhoseCompanyCannotBeOpenedShowsTheOpenError)
{
    AddYear("A", 2023, 1, 1, 2023, 12, 31);
    Kit().ScriptStatus("_PlkOpenEx@12", 0, 17, "Låst");
    EXPECT_FALSE(Export(CPDate(2023, 1, 1)));
    // Shown by the handler and once more by the final check.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[0].text.Find("Låst"), -1);
    // Reading stops at the failed open, although a matching year is in the table.
    EXPECT_EQ(Kit().Count("PlkGetSie"), 0);
}

} // namespace
