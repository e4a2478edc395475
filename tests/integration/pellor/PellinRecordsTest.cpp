// The kit client's record access: the lists, selecting a table, the typed reads and the finds.

#include "PellinFixture.h"

#include <algorithm>

namespace {

class PellinRecordsTest : public PellinTest
{
protected:
    // The base fixture runs first and the client is made last, after Install(), so each test
    // starts with a client of its own that has not yet selected a table.
    void SetUp() override
    {
        PellinTest::SetUp();
        Install();
        api = MakeClient();
    }
    std::unique_ptr<CPellinAPI> api;
};

TEST_F(PellinRecordsTest, FirstOnAnEmptyTableAnswersFalseSilently)
{
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    EXPECT_FALSE(api->First());
    EXPECT_FALSE(api->ReadNext());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinRecordsTest, FindNumberCountsOnlyTheEqualKey)
{
    // With findLandsOnGreater the fake stops on the next larger key when the wanted one is absent.
    // The table holds only key 2, so a find for 1 lands on 2, and the client has to compare the
    // key it reached before it answers.
    Kit().findLandsOnGreater = true;
    Kit().AddRecord(PLK_TABLE_CUSTOMER_INVOICES).Double(0, 2);
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    api->SetSortOrder(12);
    EXPECT_FALSE(api->FindNumber(0, CNum0(1.0)));
    // The kit stands on 2 all the same.
    CNum0 current;
    ASSERT_TRUE(api->GetNumber(0, current));
    EXPECT_EQ(current.ToInt(), 2);
    // The same search setting answers true for an equal key, so the false above comes from
    // comparing the keys and not from a failing search.
    EXPECT_TRUE(api->FindNumber(0, CNum0(2.0)));
    // A kit that answers 115 is not found either, without a message.
    Kit().findLandsOnGreater = false;
    EXPECT_FALSE(api->FindNumber(0, CNum0(1.0)));
    EXPECT_FALSE(api->FindDouble(3));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinRecordsTest, TextReadsKeepTheTargetOnEmptyAndCutAtTheBufferSize)
{
    // Each field covers one rule: 14 is empty, 15 holds 200 characters and 13 holds two characters
    // for a one-character read.
    Kit().AddRecord(PLK_TABLE_CUSTOMER_INVOICES).Text(14, "").Text(15, std::string(200, 'x')).Text(13, "kF");
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    ASSERT_TRUE(api->First());
    // An empty field is a successful read that leaves the target alone. A caller that reuses one
    // variable over several records must empty it first, or the earlier record's text stays in it.
    CString key = "tidigare";
    EXPECT_TRUE(api->GetString(14, key));
    EXPECT_EQ(key, "tidigare");
    CString text;
    EXPECT_TRUE(api->GetString(15, text));
    // The 200 characters come back cut to kPlkStringSize, so this check needs that constant to be
    // no larger than 200.
    EXPECT_EQ(text.GetLength(), kPlkStringSize);
    char type = 'F';
    EXPECT_TRUE(api->GetChar(13, type));
    EXPECT_EQ(type, 'k');
    // A field the record lacks: shown, false, target unchanged.
    CString missing = "kvar";
    EXPECT_FALSE(api->GetString(0, missing));
    EXPECT_EQ(missing, "kvar");
    // The count covers the whole test: exactly one box means that the empty, cut and one-character
    // reads above were silent.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(PellinRecordsTest, DateReadResetsFirstAndSetsFromTheDayNumber)
{
    Kit().AddRecord(PLK_TABLE_CUSTOMER_INVOICES).Date(8, 2023, 12, 31).Double(3, 1.5).Double(61, 10.005);
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    ASSERT_TRUE(api->First());
    CPDate date(2020, 1, 1);
    EXPECT_TRUE(api->GetDate(8, date));
    EXPECT_EQ(date, CPDate(2023, 12, 31));
    // Turned off ahead of the read of field 7, which the record lacks; the text test above shows
    // that a missing field otherwise gives a message box.
    api->ReportErrors = false;
    EXPECT_FALSE(api->GetDate(7, date));
    // Unlike a text read, a failed date read does not keep the old value: the date held 2023-12-31
    // and is now invalid. Invalid and blank are separate states, so a caller that tests only
    // IsBlank() would miss this one.
    EXPECT_FALSE(date.IsValid());
    EXPECT_FALSE(date.IsBlank());
    CNum number;
    EXPECT_TRUE(api->GetNumber(3, number));
    // The scaled value counts millionths, so 1.5 becomes 1500000.
    EXPECT_EQ(number.GetScaled(), 1500000);
    CNum2 amount;
    EXPECT_TRUE(api->GetNumber2(61, amount));
    // CNum2 keeps the same scale but rounds to two decimals, with a half going up: 10.005 becomes
    // 10.01, which is 10010000 in millionths.
    EXPECT_EQ(amount.GetScaled(), 10010000);
}

TEST_F(PellinRecordsTest, SelectingATableReleasesTheFirstBufferBeforeTheSecond)
{
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    api->Connect(PELLIN_TABLE_SUPPLIER_INVOICES, true);
    std::vector<std::string> buffers;
    // Only the create and delete lines are kept from the log, so the comparison pins their order:
    // buffer #1 is gone before #2 is made, and the two never exist together.
    for (const std::string& line : Kit().log)
        if (line.rfind("PlkCreateData", 0) == 0 || line.rfind("PlkDeleteStruct", 0) == 0)
            buffers.push_back(line);
    EXPECT_EQ(buffers, (std::vector<std::string>{"PlkCreateData 6 #1", "PlkDeleteStruct #1", "PlkCreateData 8 #2"}));
    // The company was opened once.
    EXPECT_EQ(Kit().Count("PlkOpenEx"), 1);
}

TEST_F(PellinRecordsTest, ListsMapIndicesAndRefuseIndicesOutsideThem)
{
    EXPECT_EQ(api->GetTableId(13), PLK_TABLE_FISCAL_YEARS);
    EXPECT_EQ(api->GetTableId(9), PLK_TABLE_SUPPLIER_INVOICES);
    // Index 13 is accepted above and 14 is the first one refused, so a table added to the list
    // moves this limit.
    EXPECT_THROW(api->GetTableId(14), CPellinInvalidArgument);
    struct Case
    {
        void (CPellinAPI::*load)();
        std::size_t length;
        int index;
        std::uint32_t field;
    };
    // An index often equals its field number but need not: in the supplier payment list, index 5
    // gives field 5, index 8 gives field 9 and index 7 gives 0. Callers therefore go through
    // GetFieldId().
    const Case cases[] = {
        {&CPellinAPI::LoadSupplierPaymentFields, 42, 8, 9},
        {&CPellinAPI::LoadSupplierPaymentFields, 42, 5, 5},
        {&CPellinAPI::LoadSupplierPaymentFields, 42, 7, 0},
        {&CPellinAPI::LoadCustomerInvoiceFields, 105, 99, 99},
        {&CPellinAPI::LoadCustomerInvoiceFields, 105, 37, 0},
        {&CPellinAPI::LoadCustomerPaymentFields, 25, 24, 24},
        {&CPellinAPI::LoadSupplierInvoiceFields, 41, 40, 40},
        {&CPellinAPI::LoadFiscalYearFields, 3, 2, 2},
    };
    // One client serves all the cases, so a loader has to replace the list and not add to it; the
    // length goes from 105 down to 25 between two of them.
    for (const Case& c : cases) {
        (api.get()->*c.load)();
        EXPECT_EQ(api->FieldIds.size(), c.length);
        EXPECT_EQ(static_cast<std::uint32_t>(api->GetFieldId(c.index)), c.field) << c.index;
        // The length itself is the first index past the end, for example 42 in a list of 42
        // fields.
        EXPECT_THROW(api->GetFieldId(static_cast<int>(c.length)), CPellinInvalidArgument);
        EXPECT_THROW(api->GetFieldId(-1), CPellinInvalidArgument);
    }
}

TEST_F(PellinRecordsTest, SubRecordsAreReadThroughTheirOwnHandle)
{
    FakePlkRecord& invoice = Kit().AddRecord(PLK_TABLE_SUPPLIER_INVOICES).Double(0, 1);
    // Field 14 is set on the row and not on the invoice, so the text read below can only come from
    // the row's handle.
    invoice.AddSub().Text(14, "Rad ett");
    api->Connect(PELLIN_TABLE_SUPPLIER_INVOICES, true);
    ASSERT_TRUE(api->First());
    PlkHandle row = api->GetSubRecord(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(api->GetSubRecord(1), nullptr);
    // Typed reads work on whatever handle Data holds. The parent's handle is saved and put back
    // after the read, since later reads would otherwise still go to the row.
    PlkHandle parent = api->Data;
    api->Data = row;
    CString text;
    EXPECT_TRUE(api->GetString(14, text));
    api->Data = parent;
    EXPECT_EQ(text, "Rad ett");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
