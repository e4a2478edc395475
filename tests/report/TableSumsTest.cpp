// The shown values of table cells: sums, sub-totals, row sums, the rounding difference, the
// zero text, English texts and note references.

#include "ReportTestSupport.h"

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"

namespace {

class TableSumsTest : public ReportTest
{
protected:
    void SetUp() override
    {
        // The separators are set after the base set-up, and expectations such as "2 000" below
        // rely on the space between thousands.
        ReportTest::SetUp();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
    }
    void TearDown() override
    {
        ResetNumberSettings();
        ReportTest::TearDown();
    }
    // One row per text; cells separated by "|"; a row starting with "!" is excluded from sums,
    // with "^" it starts a new sum block; "*" after a cell text marks it for the rounding
    // difference.
    static std::unique_ptr<CRepTabell> Table(const std::vector<int>& types, const std::vector<std::string>& rows)
    {
        auto table = std::make_unique<CRepTabell>(1);
        for (int type : types)
            table->AppendColumn(std::make_unique<CRepTabellKol>(type, "", 10, ""));
        // Each text is taken by value because the markers are erased from it while the row is
        // built.
        for (std::string text : rows) {
            auto row = std::make_unique<CRepTabellRad>();
            // '!' is looked for before '^', so "!^5" sets both flags, while "^!5" would leave "!5"
            // as the cell text.
            if (!text.empty() && text[0] == '!') {
                row->m_excludedFromSum = 1;
                text.erase(0, 1);
            }
            if (!text.empty() && text[0] == '^') {
                row->m_newSumBlock = 1;
                text.erase(0, 1);
            }
            size_t start = 0;
            // An empty text still gives one empty cell, and a trailing bar gives an empty last
            // cell. Rows are not padded to the column count, which the rounding test uses to get a
            // missing cell.
            while (true) {
                const size_t bar = text.find('|', start);
                std::string cellText = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                auto cell = std::make_unique<CRepTabellCell>();
                if (!cellText.empty() && cellText.back() == '*') {
                    cellText.pop_back();
                    cell->m_roundingDifference = 1;
                }
                cell->m_swedishText = cellText.c_str();
                row->AppendCell(std::move(cell));
                if (bar == std::string::npos)
                    break;
                start = bar + 1;
            }
            table->AppendRowObject(std::move(row));
        }
        return table;
    }
    static std::string Column(CRepTabell& table, int column)
    {
        std::string out;
        for (int r = 0; r < table.GetRowCount(); ++r) {
            const CRepTabellCell* cell = table.GetCell(column, r);
            // A missing cell is shown as "?", but a cell with an empty value adds nothing, so it
            // can only be seen as an extra space in the joined text.
            out += (r ? " " : "") + std::string(cell ? cell->m_displayValue.GetString() : "?");
        }
        return out;
    }
    void Recalculate(CRepTabell& table, bool swedish = true)
    {
        // The context has no balance rows and no accounts, so the results come from the cell texts
        // and the global settings alone.
        CSaldoFromRadID rows;
        CKontoBuf accounts;
        CRepCellContext context{rows, accounts, nullptr};
        table.RecalculateSums(context, swedish);
    }
};

TEST_F(TableSumsTest, RoundingDifferenceOfAThousandsColumn)
{
    GetBokfData().m_BalanceSheetUnit = 1;
    struct Case
    {
        std::vector<std::string> rows;
        const char* shown;
    };
    // Amounts are shown in thousands: 3 x 1400 = 4200 is shown as 4, but the single rows as 1 + 1
    // + 1 = 3. The missing 1 goes to the row marked "*", or without a mark to the last row above
    // the sum. The empty third row of the last case is left empty.
    const Case cases[] = {
        {{"1400", "1400*", "1400", "#SUM#"}, "1 2 1 4"},
        {{"1400", "1400", "1400", "#SUM#"}, "1 1 2 4"},
        {{"1400", "1400", "", "1400", "#SUM#"}, "1 1  2 4"},
    };
    for (const Case& c : cases) {
        auto table = Table({REPCOL_BELOPP}, c.rows);
        Recalculate(*table);
        EXPECT_EQ(Column(*table, 0), c.shown);
    }
    // A missing cell above the sum: the sum cell takes the difference itself.
    auto table = Table({REPCOL_TEXT, REPCOL_BELOPP}, {"a|1400", "b|1400", "c|1400", "d", "e|#SUM#"});
    Recalculate(*table);
    EXPECT_EQ(Column(*table, 1), "1 1 1 ? 3");
}

TEST_F(TableSumsTest, SubTotalsAndSumBlocks)
{
    // A sub-total covers the rows since the previous one: 1+2+4 = 7 and 8+16 = 24. The final sum
    // is 7+24+32+64 = 127, so no row is counted twice. The code word is also found in lower case
    // with a space after it.
    auto table = Table({REPCOL_TAL}, {"1", "2", "4", "#DELSUM#", "8", "16", "#delsum# ", "32", "64", "#SUM#"});
    Recalculate(*table);
    EXPECT_EQ(Column(*table, 0), "1 2 4 7 8 16 24 32 64 127");

    // The sum starts at the row that opens the block: 16+32+64 = 112, without the 15 above it.
    auto blocks = Table({REPCOL_TAL}, {"1", "2", "4", "8", "^16", "32", "64", "#SUM#"});
    Recalculate(*blocks);
    EXPECT_EQ(Column(*blocks, 0), "1 2 4 8 16 32 64 112");
}

TEST_F(TableSumsTest, ExcludedRowsCountOnlyInTheirRowSum)
{
    // The excluded row still gets its own row sum, 10+20 = 30, but the column sum stays 1 rather
    // than 11. The row sum of the last row adds the sums beside it, 1+2 = 3.
    auto table = Table({REPCOL_TEXT, REPCOL_TAL, REPCOL_TAL, REPCOL_TAL},
                       {"a|1|2|#RADSUM#", "!b|10|20|#RADSUM#", "s|#SUM#|#SUM#|#RADSUM#"});
    Recalculate(*table);
    EXPECT_EQ(Column(*table, 1), "1 10 1");
    EXPECT_EQ(Column(*table, 3), "3 30 3");
}

TEST_F(TableSumsTest, FormulaAmountsAndZeroText)
{
    GetBokfData().m_BalanceSheetUnit = 1;
    auto table = Table({REPCOL_BELOPP, REPCOL_BELOPPSUMMA}, {"2000|1000+1000", "0|0", "#SUM#|#SUM#"});
    Recalculate(*table);
    // The first column shows the amount in thousands, while the formula column shows its 2000 in
    // full.
    EXPECT_EQ(Column(*table, 0), "2 - 2");
    EXPECT_EQ(Column(*table, 1), "2 000 - 2 000");

    // The same table is calculated again after the switch to K2, where a zero is shown as "0"
    // instead of "-".
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    Recalculate(*table);
    EXPECT_EQ(Column(*table, 0), "2 0 2");
}

TEST_F(TableSumsTest, EnglishTextCells)
{
    auto table = Table({REPCOL_TEXT}, {"Summa", "12", "Summa"});
    table->GetCell(0, 0)->m_englishText = "Total";
    Recalculate(*table, false);
    // In English a number is shown as it stands, but a Swedish text without an English one is left
    // empty, hence the space at the end.
    EXPECT_EQ(Column(*table, 0), "Total 12 ");
    Recalculate(*table, true);
    EXPECT_EQ(Column(*table, 0), "Summa 12 Summa");
}

TEST_F(TableSumsTest, AppropriationRowsLowerTheSumInK2)
{
    for (bool k2 : {false, true}) {
        SetClosing(k2 ? FRAMEWORK_K2 : FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
        auto table = Table({REPCOL_TAL}, {"500", "100", "#SUM#"});
        // The sign follows the XBRL name of the row, and only in K2: 500-100 = 400 there, 500+100
        // = 600 in K3.
        table->GetRow(1)->m_xbrlName = "ForslagDispositionIanspraktagandeAvReservfond";
        Recalculate(*table);
        EXPECT_EQ(table->GetCell(0, 2)->m_displayValue, CString(k2 ? "400" : "600"));
    }
}

TEST_F(TableSumsTest, NoteReferenceShowsTheNoteNumber)
{
    CReportCtrl ctrl;
    SetReportCtrl(&ctrl);
    ctrl.SetDataDocument(Build(Crlf("\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\n"
                                    "\\RUB1 \"N1\" \\NOTDEF \"1\" \\DOCID \"E1\" \\RUB1 \"N2\" \\NOTDEF \"2\" \\DOCID \"E2\"\n"
                                    "\\RUB1 \"N3\" \\NOTDEF \"3\" \\DOCID \"E7\"\n")));
    // The numbering has to run before the table is calculated. "E7" is the third note and shows 3;
    // the unknown "E9" and the empty reference show nothing.
    ctrl.RenumberNotes();
    auto table = Table({REPCOL_NOTREF}, {"E7", "E9", ""});
    Recalculate(*table);
    EXPECT_EQ(Column(*table, 0), "3  ");
    SetReportCtrl(nullptr);
}

// This test uses no fixture, so the separators set in TableSumsTest do not apply here.
TEST(ReportNumberText, ReadsWithEitherDecimalSeparator)
{
    EXPECT_TRUE(IsReportNumberText("12"));
    EXPECT_TRUE(IsReportNumberText("12,5"));
    EXPECT_TRUE(IsReportNumberText("12-5"));
    EXPECT_FALSE(IsReportNumberText("Summa"));
    EXPECT_FALSE(IsReportNumberText(""));
}

} // namespace
