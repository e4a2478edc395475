/*
 * Checks report tables built in memory: how rows and columns are added and removed, what counts as
 * equal, what a copy carries over, and whether texts and tables refer to given accounts. Row
 * handling depends on the closing set beforehand, since tuple tables of K2 annual closings change
 * by whole groups of rows and others by single rows. Cells are addressed by column first and row
 * second. The account questions also go through the global report context, where a contact source
 * can ask a new question in the middle of the first.
 */
#include "ReportTestSupport.h"

#include "report/ReportCtrl.h"
#include "report/RepTabell.h"
#include "data/KontoHanterare.h"

namespace {

class ReportTableTest : public ReportTest
{
protected:
    // The column is added before the rows, so each row starts with one cell. An empty tuple name
    // gives an ordinary table without row groups.
    static std::unique_ptr<CRepTabell> Table(const std::vector<const char*>& names, const char* tuple = "se:T")
    {
        auto table = std::make_unique<CRepTabell>(1);
        table->m_xbrlTuple = tuple;
        table->InsertColumn(-1, "Text", REPCOL_TEXT, 50, "");
        for (const char* name : names) {
            table->AppendRow();
            table->GetRow(table->GetRowCount() - 1)->m_xbrlName = name;
        }
        return table;
    }
    // The names are joined without separators, so a row without a name leaves no trace; compare
    // the row count as well to see it.
    static std::string Names(const CRepTabell& table)
    {
        std::string s;
        for (int i = 0; i < table.GetRowCount(); ++i)
            s += table.GetRow(i)->m_xbrlName.str();
        return s;
    }
};

TEST_F(ReportTableTest, RowGroupsOfTupleTablesInK2AnnualClosings)
{
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    struct Case
    {
        // Whichever row of the group is named, the whole group "AB" goes, so each case leaves one
        // group of the two.
        int row;
        const char* left;
    } removals[] = {{3, "AB"}, {0, "AB"}, {1, "AB"}};
    for (const Case& c : removals) {
        auto table = Table({"A", "B", "A", "B"});
        EXPECT_EQ(table->RemoveRow(c.row), 1);
        EXPECT_EQ(Names(*table), c.left) << c.row;
    }
    auto table = Table({"A", "B", "A", "B"});
    // The template holds one and a half groups, yet each insertion adds just "AB".
    auto templ = Table({"A", "B", "A"});
    EXPECT_EQ(table->InsertRow(3, templ.get()), 1);
    EXPECT_EQ(Names(*table), "ABABAB");
    // A position equal to the row count (6) appends. Removal at the row count (8, below) is
    // refused with 0.
    EXPECT_EQ(table->InsertRow(6, templ.get()), 1);
    EXPECT_EQ(Names(*table), "ABABABAB");
    // Without a template there is no group to copy, so nothing is inserted and 0 is returned.
    EXPECT_EQ(table->InsertRow(0, nullptr), 0);
    EXPECT_EQ(Names(*table), "ABABABAB");
    EXPECT_EQ(table->RemoveRow(8), 0);

    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    table = Table({"A", "B", "A", "B"});
    EXPECT_EQ(table->RemoveRow(3), 1);
    EXPECT_EQ(Names(*table), "ABA");
    // In K3 a single row goes in without a template. It has no name, so the names still read "ABA"
    // although there are four rows.
    EXPECT_EQ(table->InsertRow(1, nullptr), 1);
    EXPECT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetRow(1)->GetCellCount(), 1);
    EXPECT_EQ(Names(*table), "ABA");
}

TEST_F(ReportTableTest, ColumnsKeepTheCellsInStep)
{
    auto table = Table({"", ""}, "");
    table->GetRow(1)->m_cells.clear(); // a short row
    EXPECT_EQ(table->GetCellText(0, 1), CString());
    // The type comes from the column when the cell or even the row does not exist; only a missing
    // column gives -1.
    EXPECT_EQ(table->GetCellType(0, 1), REPCOL_TEXT);
    EXPECT_EQ(table->GetCellType(0, -1), REPCOL_TEXT);
    EXPECT_EQ(table->GetCellType(3, 0), -1);
    table->SetCellText(0, 0, "a");
    // Position -1 appends, and the return value is the index of the new column. "^^" parts the
    // Swedish heading from the English one.
    EXPECT_EQ(table->InsertColumn(-1, "Belopp^^Amount", REPCOL_BELOPP, 30, "Aktuellt"), 1);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetColumnHeading(1, false), CString("Amount"));
    EXPECT_EQ(table->GetRow(0)->GetCellCount(), 2);
    // The short row gained one cell like the other row, so it is still one behind until PadRows
    // fills it up.
    EXPECT_EQ(table->GetRow(1)->GetCellCount(), 1);
    // "@NyRad" in a heading stands for a line break. The insertion at 0 moves "a" to column 1, and
    // the widths add up to 10+50+30 = 90.
    EXPECT_EQ(table->InsertColumn(0, "Först@NyRadrad", REPCOL_TAL, 10, ""), 1);
    EXPECT_EQ(table->GetColumnHeading(0, true), CString("Först\r\nrad"));
    EXPECT_EQ(table->GetCellText(1, 0), CString("a"));
    EXPECT_EQ(table->GetTotalWidth(), 90);
    table->PadRows();
    EXPECT_EQ(table->GetRow(1)->GetCellCount(), 3);
    EXPECT_EQ(table->RemoveColumn(0), 1);
    EXPECT_EQ(table->GetCellText(0, 0), CString("a"));
    EXPECT_EQ(table->RemoveColumn(5), 0);
    // A type set on the cell goes before the type of its column.
    table->GetCell(1, 0)->m_typeOverride = REPCOL_TAL2;
    EXPECT_EQ(table->GetCellType(1, 0), REPCOL_TAL2);
}

TEST_F(ReportTableTest, EqualityLooksAtTextsAndShape)
{
    auto a = Table({"x", "y"}, "");
    a->SetCellText(0, 0, "Intäkter");
    CRepTabell b(*a);
    EXPECT_TRUE(a->IsEqualTo(b));
    // Texts are compared with regard to case.
    b.GetCell(0, 0)->m_swedishText = "intäkter";
    EXPECT_FALSE(a->IsEqualTo(b));
    CRepTabell c(*a);
    // None of these changes counts: year key, bold, sum block, XBRL name, shown value and font.
    // The column width further down does.
    c.GetColumn(0)->m_yearKey = "Föregående";
    c.GetColumn(0)->m_bold = 1;
    c.GetRow(0)->m_newSumBlock = 1;
    c.GetRow(1)->m_xbrlName = "z";
    c.GetCell(0, 0)->m_displayValue = "100";
    c.GetCell(0, 0)->m_fontName = "Arial";
    EXPECT_TRUE(a->IsEqualTo(c));
    c.GetColumn(0)->m_width = 10;
    EXPECT_FALSE(a->IsEqualTo(c));
}

TEST_F(ReportTableTest, CopiesAndModification)
{
    auto table = Table({"A"}, "");
    table->SetCellText(0, 0, "x");
    table->GetCell(0, 0)->m_displayValue = "shown";
    CRepTabell copy(*table);
    // The shown value is not copied, so a copy has to be calculated before it shows anything.
    EXPECT_EQ(copy.GetCellValue(0, 0), CString());
    EXPECT_EQ(copy.GetCellText(0, 0), CString("x"));
    EXPECT_EQ(copy.IsModified(), 0);
    copy.Attach(nullptr);
    // A change made through the row leaves the table's own flag at 0; IsModified finds it by
    // asking further down.
    copy.GetRow(0)->SetCellText(0, "y");
    EXPECT_EQ(copy.m_modified, 0);
    EXPECT_EQ(copy.IsModified(), 1);
    // This search ignores case, and an empty text is found in a row whose only cell holds "y".
    EXPECT_TRUE(copy.GetRow(0)->HasCellText("Y"));
    EXPECT_TRUE(copy.GetRow(0)->HasCellText(""));
}

// A board whose first authorised auditor asks the table question again while it is asked.
class CNestedQuestion : public CReportContactSource
{
public:
    std::vector<CReportContact> GetContacts() override
    {
        std::vector<CString> texts{"K1930"};
        // The same question is answered with yes outside the call, so a 0 here can only come from
        // the guard against nested questions.
        nestedAnswer = TextUsesAccountText("#K1930#", &texts) ? 1 : 0;
        ++calls;
        return {CReportContact{5, 0, "Anna", "Revisor"}};
    }
    // Starts at -1 so that "never asked" differs from the answers 0 and 1.
    int nestedAnswer = -1;
    int calls = 0;
};

TEST_F(ReportTableTest, AccountQuestions)
{
    GetKontoHanterare().GetOrCreateAccount(1930)->m_BookBalance = CNum2(1000.0);
    std::vector<CString> texts{"k1930"};
    // Neither case nor the space after the code matters. Without a list of accounts the answer is
    // no.
    EXPECT_TRUE(TextUsesAccountText("#K1930# ", &texts));
    EXPECT_FALSE(TextUsesAccountText("#K1940#", &texts));
    EXPECT_FALSE(TextUsesAccountText("#K1930#", nullptr));
    EXPECT_TRUE(TextUsesAccount("#K1900..1999#", {1930}));
    EXPECT_FALSE(TextUsesAccount("#K1900..1999#", {2440}));
    auto table = Table({"A"}, "");
    // One matching account in the formula is enough; #K1940# is not in the list.
    table->SetCellText(0, 0, "#K1930#+#K1940#");
    EXPECT_TRUE(table->UsesAccountText(&texts));
    EXPECT_TRUE(table->UsesAccount({1930}));

    CNestedQuestion board;
    GetReportContext().contactSource = &board;
    CReportCtrl ctrl;
    SetReportCtrl(&ctrl);
    // The code refers to an auditor, so answering it fetches the contacts, and that is where the
    // nested question is put.
    EXPECT_FALSE(TextUsesAccountText("#Aukt. rev 1#", &texts));
    EXPECT_EQ(board.calls, 1);
    EXPECT_EQ(board.nestedAnswer, 0);
    // Outside the question the guard is down again.
    EXPECT_TRUE(TextUsesAccountText("#K1930#", &texts));
}

} // namespace
