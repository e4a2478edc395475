// The rows of the abridged statements: the gross row and the twelve group rows made from the
// closing's standard headings, the headings the gross row replaces, their sums and notes, and
// the gross row's texts.

#include "AmountsFixture.h"

#include "report/ReportBuilder.h"
#include "report/ReportCtrl.h"
#include "statements/StatementGroups.h"

#include <string>

namespace {

// The captions in list order, so that a comparison checks both which rows were found and their
// order.
std::vector<std::string> Names(const std::vector<CBrRrMallNodeInfo*>& rows)
{
    std::vector<std::string> names;
    for (const CBrRrMallNodeInfo* row : rows)
        names.push_back(row->m_text.str());
    return names;
}

} // namespace

class GroupRowsTest : public AmountsTest
{
protected:
    // The rows are built from the closing's standard headings, so the rebuild has to come after
    // the base class has set up the closing.
    void SetUp() override
    {
        AmountsTest::SetUp();
        RebuildStandardRows();
    }
    // Refers to the shared income statement template. Rows a test adds here are the ones
    // FindReplacedRows searches.
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
};

TEST_F(GroupRowsTest, TheRowsComeFromTheClosingsStandardHeadings)
{
    const CBrRrMallNodeInfo& gross = GetGrossRow();
    // One text holds both captions: the one for a profit before the tab and the one for a loss
    // after it.
    EXPECT_EQ(gross.m_text, "Bruttovinst\tBruttoförlust");
    EXPECT_EQ(gross.m_EnglishName, "Gross profit\tGross loss");
    EXPECT_TRUE(gross.m_Intervals.Left(10) == "3000-3799,") << "the ranges are kept with \"-\"";
    ASSERT_NE(GetGroupRow(7), nullptr);
    EXPECT_EQ(GetGroupRow(7)->m_text, "Kassa och bank");
    EXPECT_EQ(GetGroupRow(7)->m_EnglishName, "Cash and bank balances");
    // Account 1990 is left out between the two ranges.
    EXPECT_EQ(GetGroupRow(7)->m_Intervals, "1900-1989,1991-1999");
    EXPECT_NE(GetGroupRow(12), nullptr);
    // The group rows are numbered from 1 to 12; a number outside that gives a null pointer.
    EXPECT_EQ(GetGroupRow(0), nullptr);
    EXPECT_EQ(GetGroupRow(13), nullptr);

    // A closing that was read with its own gross row: the next rebuild takes it.
    GetBokfData().m_StandardHeadings[0].caption = "Vinst\tFörlust";
    GetBokfData().m_StandardHeadings[0].accountRanges = "3000-3999";
    RebuildStandardRows();
    EXPECT_EQ(GetGrossRow().m_text, "Vinst\tFörlust");
    EXPECT_EQ(GetGrossRow().m_Intervals, "3000-3999");
}

TEST_F(GroupRowsTest, AChangedGrossRowIsWrittenBackIntoTheClosing)
{
    // Cleared first, so that the flag seen further down can only come from the store itself.
    GetBokfData().SetModified(false);
    EXPECT_FALSE(StoreGrossRowInClosing()) << "nothing changed";
    EXPECT_FALSE(GetBokfData().IsModified());

    GetGrossRow().m_text = JoinGrossRowTexts("Brutto\tvinst", "Bruttoförlust");
    GetGrossRow().m_Intervals = "3000-3999";
    // Changed together with the other two fields to show that the English text is not carried over
    // to the closing.
    GetGrossRow().m_EnglishName = "Profit\tLoss";
    EXPECT_TRUE(StoreGrossRowInClosing());
    EXPECT_TRUE(GetBokfData().IsModified());
    const CStandardHeading& heading = GetBokfData().m_StandardHeadings[0];
    EXPECT_EQ(heading.caption, "Brutto vinst\tBruttoförlust") << "a tab typed into a text becomes a blank";
    EXPECT_EQ(heading.accountRanges, "3000-3999");
    EXPECT_EQ(heading.englishCaption, "Gross profit\tGross loss") << "only the caption and the ranges are kept";
}

TEST_F(GroupRowsTest, GrossRowTexts)
{
    CBrRrMallNodeInfo& gross = GetGrossRow();
    EXPECT_EQ(GetGrossRowText(gross, true, false), "Bruttovinst");
    EXPECT_EQ(GetGrossRowText(gross, false, false), "Bruttoförlust");
    EXPECT_EQ(GetGrossRowText(gross, true, true), "Gross profit");
    EXPECT_EQ(GetGrossRowText(gross, false, true), "Gross loss");
    // Without a tab the whole text is the profit caption.
    gross.m_text = "Bara vinst";
    EXPECT_EQ(GetGrossRowText(gross, false, false), "") << "no loss text without a tab";

    // Under this framework the Swedish caption is fixed and the same for profit and loss. The
    // English texts still come from the row.
    GetBokfData().m_Framework = FRAMEWORK_K2;
    EXPECT_EQ(GetGrossRowText(gross, true, false), "Bruttoresultat") << "whatever the stored texts are";
    EXPECT_EQ(GetGrossRowText(gross, false, false), "Bruttoresultat");
    EXPECT_EQ(GetGrossRowText(gross, true, true), "Gross profit");
    EXPECT_EQ(GetGrossRowText(gross, false, true), "Gross loss");

    EXPECT_EQ(JoinGrossRowTexts("a\tb", "c"), "a b\tc");
    // The tab is there even when both texts are empty, so the result can always be split.
    EXPECT_EQ(JoinGrossRowTexts("", ""), "\t");
}

TEST_F(GroupRowsTest, TheReplacedRowsAreTheHeadingsOfTheIntervalsAccounts)
{
    Account(3010, -100);
    Account(3041, -50);
    Account(3990, -10);
    Account(4010, 30);
    Account(2440, 0, 0, 2440, 3890); // placed by its credit base account
    Top(rr, "RESULTAT");
    // With no heading above it, this account can only be listed as a row of its own. A search for
    // headings alone leaves it out.
    AccountRow(rr, 1, 3990); // before any heading
    CBrRrMallNodeInfo* sales = Heading(rr, 1, "Nettoomsättning");
    AccountRow(rr, 2, 3010);
    AccountRow(rr, 2, 3041);
    CBrRrMallNodeInfo* goods = Heading(rr, 1, "Råvaror och förnödenheter");
    AccountRow(rr, 2, 4010);
    CBrRrMallNodeInfo* other = Heading(rr, 1, "Övriga rörelseintäkter");
    // The same account on two rows. The credit row counts as 3890 and falls in 3000-3999; the
    // debit row counts as 2440 and does not.
    AccountRow(rr, 2, 2440, BALANCE_CREDIT_ONLY);
    AccountRow(rr, 2, 2440, BALANCE_DEBIT_ONLY);
    End(rr);

    std::vector<CBrRrMallNodeInfo*> rows;
    // The result is the index of the last row found, not the number of rows: two rows give 1, six
    // give 5 and none gives -1.
    EXPECT_EQ(FindReplacedRows("3000-3999", rows, false, false), 1);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Nettoomsättning", "Övriga rörelseintäkter"}));
    // The third argument adds the account rows to their headings. Ranges written with ".." are
    // taken as well as those with "-".
    EXPECT_EQ(FindReplacedRows("3000..3999", rows, true, false), 5);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"3990 Konto", "Nettoomsättning", "3010 Konto", "3041 Konto",
                                                     "Övriga rörelseintäkter", "2440 Konto"}))
        << "the heading once per run of accounts; the account before any heading alone";
    EXPECT_EQ(FindReplacedRows("5000-5999", rows, true, false), -1);
    // The six rows of the search before are gone: the list is emptied even when nothing is found.
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(FindReplacedRows("", rows, true, false), -1);

    // BuildReplacedRows takes the ranges from the gross row itself. 3890 and 3990 lie outside
    // them, so "Övriga rörelseintäkter" drops out, while 4010 brings in "Råvaror och
    // förnödenheter".
    GetGrossRow().m_Intervals = "3000-3799,4000-4599";
    EXPECT_EQ(BuildReplacedRows(rows), 1);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Nettoomsättning", "Råvaror och förnödenheter"}));
    EXPECT_TRUE(IsRowInList(rows, sales));
    EXPECT_TRUE(IsRowInList(rows, goods));
    EXPECT_FALSE(IsRowInList(rows, other));
    CBrRrMallNodeInfo sameId(1, "Annan", BRRR_HEADING, sales->RowId());
    EXPECT_TRUE(IsRowInList(rows, &sameId)) << "rows are known by their id";
    EXPECT_FALSE(IsRowInList(rows, nullptr));
}

TEST_F(GroupRowsTest, TheReplacedRowsSumTheirAmountsAndTheirNotesOnce)
{
    Top(rr, "RESULTAT");
    CBrRrMallNodeInfo* a = Heading(rr, 1, "Nettoomsättning");
    CBrRrMallNodeInfo* b = Heading(rr, 1, "Övriga rörelseintäkter");
    CBrRrMallNodeInfo* c = Heading(rr, 1, "Råvaror");
    CBrRrMallNodeInfo* d = Heading(rr, 1, "Handelsvaror");
    End(rr);
    a->m_AmountCurrent = CNum2(100.0);
    a->m_AmountPrevious = CNum2(80.0);
    b->m_AmountCurrent = CNum2(20.0);
    // Empty amounts are mixed in on purpose; they must add nothing and must not empty the sum.
    b->m_AmountPrevious.SetEmpty();
    c->m_AmountCurrent.SetEmpty();
    c->m_AmountPrevious = CNum2(-30.0);
    d->m_AmountCurrent = CNum2(-5.0);
    d->m_AmountPrevious = CNum2(-5.0);

    // Notes: 1 names a and b, 2 names c, and 3 names d.
    const std::string report = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n"
                               "\\RUB1 \"Not A\" \\NOTDEF \"" + std::to_string(a->RowId()) + ", " +
                               std::to_string(b->RowId()) + "\" \\ALT* \"a\"\r\n"
                               "\\RUB1 \"Not C\" \\NOTDEF \"" + std::to_string(c->RowId()) + "\" \\ALT* \"a\"\r\n"
                               "\\RUB1 \"Not D\" \\NOTDEF \"" + std::to_string(d->RowId()) + "\" \\ALT* \"a\"\r\n";
    CReportBuilder builder;
    builder.Reset(0);
    ASSERT_EQ(ParseReportBytes(report, "ArDok.bin", builder), 1);
    CReportCtrl ctrl;
    ctrl.SetDataDocument(builder.TakeDocument());
    // The control is a local object, so the former one is kept and put back before this one goes
    // out of scope.
    CReportCtrl* previous = SetReportCtrl(&ctrl);

    CString notes;
    CNum2 current;
    CNum2 prev;
    SumReplacedRows({a, b, c, d}, notes, current, prev);
    // 100 + 20 - 5 = 115 for the current year, and 80 - 30 - 5 = 45 for the previous one.
    EXPECT_EQ(Value(current), 115);
    EXPECT_EQ(Value(prev), 45);
    EXPECT_EQ(notes, "1, 2, 3") << "two rows in a row with the same notes add them once";

    // An empty list must clear what the call before left in the three results, not add to it.
    SumReplacedRows({}, notes, current, prev);
    EXPECT_EQ(notes, "");
    EXPECT_EQ(Value(current), 0);
    SetReportCtrl(previous);

    SumReplacedRows({a, b}, notes, current, prev);
    EXPECT_EQ(notes, "") << "no report open: no notes";
    // The amounts do not depend on a report: 100 + 20 = 120.
    EXPECT_EQ(Value(current), 120);
}
