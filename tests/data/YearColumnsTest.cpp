// The year-column conversion of annual reports from format versions up to 35.

#include "data/ClosingFileValues.h"
#include "data/YearColumns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A plain element that owns its children. It serves both as the document and as a section, and the
// visitor reaches what lies below through GetChildCount and GetChild.
class CNode : public CRepElement
{
public:
    int GetChildCount() const override { return static_cast<int>(children.size()); }
    CRepElement* GetChild(int index) const override { return children[static_cast<size_t>(index)].get(); }
    template <class T> T* Add(std::unique_ptr<T> child)
    {
        // The typed pointer is taken before the move, which leaves child empty. It stays valid as
        // long as this node lives, since growing the vector moves the owners and not the elements.
        T* raw = child.get();
        children.push_back(std::move(child));
        return raw;
    }
    std::vector<std::unique_ptr<CRepElement>> children;
};

class CHeading : public CRepHeading
{
public:
    explicit CHeading(const char* links) : links(links) {}
    bool HasRowLinks() const override { return !links.empty(); }
    CString GetRowLinkText() const override { return links.c_str(); }
    std::string links;
};

// A table in memory that records what the visitor does to it: new headings replace the old ones in
// place, while sum marks, changed columns and change notices are kept for the tests to read.
class CTable : public CRepTable
{
public:
    CTable(std::vector<std::string> headings, std::vector<std::vector<std::string>> rows)
        : headings(std::move(headings)), cells(std::move(rows))
    {
        // The parameter headings has been moved from here, so the width must come from the member,
        // hence this->. The marks get one slot per heading even where a row has fewer cells.
        marks.assign(cells.size(), std::vector<int>(this->headings.size(), 0));
    }
    int GetColumnCount() const override { return static_cast<int>(headings.size()); }
    CString GetColumnHeading(int c) const override { return headings[static_cast<size_t>(c)].c_str(); }
    void SetColumnHeading(int c, const char* h) override { headings[static_cast<size_t>(c)] = h; }
    int GetRowCount() const override { return static_cast<int>(cells.size()); }
    int GetCellCount(int r) const override { return static_cast<int>(cells[static_cast<size_t>(r)].size()); }
    CString GetCellText(int r, int c) const override { return cells[static_cast<size_t>(r)][static_cast<size_t>(c)].c_str(); }
    void SetSumMark(int r, int c, int mark) override { marks[static_cast<size_t>(r)][static_cast<size_t>(c)] = mark; }
    void OnColumnChanged(int c) override { changedColumns.push_back(c); }
    void OnChanged() override { ++changes; }

    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<int>> marks;
    std::vector<int> changedColumns;
    int changes = 0;
};

// Fixed template rows in place of the real ones. The balance-sheet call counts itself, which shows
// how often the maps are built.
class CSource : public CYearColumnSource
{
public:
    std::vector<CStatementRowText> GetBalanceSheetRows() override
    {
        ++builds;
        // Only 1210 ends up in the balance-sheet map: 1300 is of kind 2 and the last row has no
        // valid id.
        return {{1210, 0, {"Maskiner"}}, {1300, 2, {"Rubrik"}}, {-1, 0, {"Utan id"}}};
    }
    std::vector<CStatementRowText> GetIncomeStatementRows() override { return {{3010, 0, {"Nettoomsättning"}}}; }
    std::vector<CStatementRowText> GetFunctionStatementRows() override
    {
        // The third of the four texts is left out of the map, which joins the others with tabs.
        return {{8010, 0, {"Bruttoresultat", "Gross", "x", "B"}}};
    }
    int builds = 0;
};

class YearColumns : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = SetYearColumnSource(&source); }
    void TearDown() override
    {
        // The source is a member of this fixture, so the earlier one is put back before it is
        // destroyed. The read level is shared state too and would otherwise reach the next test.
        SetYearColumnSource(m_previous);
        SetCurrentReadLevel(-1);
    }

    // A document of a heading with the links and one table under it.
    CTable* Document(const char* links, std::vector<std::string> headings, std::vector<std::vector<std::string>> rows = {})
    {
        // The former document is destroyed here together with its tables, so a pointer returned by
        // an earlier call must not be used after this one.
        document = std::make_unique<CNode>();
        CHeading* heading = document->Add(std::make_unique<CHeading>(links));
        (void)heading;
        // The table lies one level below the heading's sibling section, so the heading's links
        // have to carry over into a nested element.
        auto section = std::make_unique<CNode>();
        CTable* table = section->Add(std::make_unique<CTable>(std::move(headings), std::move(rows)));
        document->Add(std::move(section));
        return table;
    }

    void Convert(int level)
    {
        // The level reaches the visitor as shared state and not as an argument. Each call makes a
        // new visitor, so no links or maps are carried over from an earlier case.
        SetCurrentReadLevel(level);
        CRepVisitorUpdateVersion visitor;
        visitor.VisitDocument(*document);
    }

    CSource source;
    std::unique_ptr<CNode> document;

private:
    CYearColumnSource* m_previous = nullptr;
};

// The rows linked from the heading choose the suffix: BR for the balance sheet, RR for the income
// statement. Headings are matched without regard to case or outer spaces, and one that isn't
// converted keeps its spelling exactly.
TEST_F(YearColumns, ColumnsTakeTheStatementOfTheLinkedRows)
{
    struct Case
    {
        const char* links;
        const char* current;
        const char* previous;
        int changes;
    } const cases[] = {
        {"1210", "#AKTÅRBR#", "#FGÅRBR#", 1},
        {" 3010 ", "#AKTÅRRR#", "#FGÅRRR#", 1},
        {"3010,1210", "#AKTÅRBR#", "#FGÅRBR#", 1},      // a balance-sheet row decides
        {"8010", "#AKTÅRRR#", "#FGÅRRR#", 1},           // the function-classified statement's rows count too
        {"1300", " #aktår# ", "#FGÅR#", 0},             // a heading row of kind 2 is no statement row
        {"4000,,1210", " #aktår# ", "#FGÅR#", 0},       // an empty id ends the list
        {"", " #aktår# ", "#FGÅR#", 0},                 // no links
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        CTable* table = Document(c.links, {"Text", " #aktår# ", "#FGÅR#"});
        Convert(30);
        EXPECT_EQ(table->headings[0], "Text");
        EXPECT_EQ(table->headings[1], c.current);
        EXPECT_EQ(table->headings[2], c.previous);
        // The table is told once that it changed, however many columns were converted, while each
        // converted column is reported on its own: one change and two columns here.
        EXPECT_EQ(table->changes, c.changes);
        EXPECT_EQ(table->changedColumns.size(), c.changes ? 2u : 0u);
    }
}

TEST_F(YearColumns, MapsAreBuiltOnceFromTheTemplates)
{
    Document("1210", {"#AKTÅR#"});
    // A second table with a year column, under the same heading, gives the visitor a second
    // occasion to build the maps. The count of one below shows that it reuses them.
    document->Add(std::make_unique<CTable>(std::vector<std::string>{"#FGÅR#"}, std::vector<std::vector<std::string>>{}));
    SetCurrentReadLevel(30);
    CRepVisitorUpdateVersion visitor;
    visitor.VisitDocument(*document);
    EXPECT_EQ(source.builds, 1);
    EXPECT_EQ(visitor.GetBalanceSheetMap().size(), 1u);
    // The function-classified rows share the map of the income statement, which is why 8010 is
    // found there.
    EXPECT_EQ(visitor.GetIncomeStatementMap().at("8010"), "Bruttoresultat\tGross\tB");
}

// Level 22 gets both new headings and sum marks, 30 and 35 only the headings, and 36 neither. 35
// and 36 are thus the two sides of the conversion's limit.
TEST_F(YearColumns, VersionDecidesConversionAndSumMarks)
{
    struct Case
    {
        int level;
        const char* current;
        int currentMark;
        int previousMark;
    } const cases[] = {
        {22, "#AKTÅRBR#", REPSUM_CURRENT_YEAR, REPSUM_PREVIOUS_YEAR},
        {30, "#AKTÅRBR#", 0, 0},
        {35, "#AKTÅRBR#", 0, 0},
        {36, "#AKTÅR#", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CTable* table = Document("1210", {"Text", "#AKTÅR#", "#FGÅR#"},
                                 {{"A", "1", "2"}, {"#SUM#", "", ""}, {"B", "3", "4"}});
        Convert(c.level);
        EXPECT_EQ(table->headings[1], c.current);
        EXPECT_EQ(table->marks[1][1], c.currentMark);
        EXPECT_EQ(table->marks[1][2], c.previousMark);
        // The rows around #SUM# must stay unmarked, so a mark on the wrong row fails even when the
        // sum row is right.
        EXPECT_EQ(table->marks[0][1] + table->marks[2][1], 0);
    }
}

// With two current-year columns, or no previous-year one, nothing is marked at all. Names that
// already carry a suffix count as year columns, even when one has RR and the other BR.
TEST_F(YearColumns, SumMarksNeedExactlyOneColumnOfEachYear)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> headings;
        bool marked;
    } const cases[] = {
        {"one of each, converted names", {"#AKTÅRRR#", "#FGÅRBR#"}, true},
        {"two current-year columns", {"#AKTÅR#", "#AKTÅR#", "#FGÅR#"}, false},
        {"no previous-year column", {"#AKTÅR#", "Text"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rows match, the second in spite of its spaces, so the test can tell which of them
        // is chosen.
        std::vector<std::vector<std::string>> rows = {{"#SUM#", "", ""}, {" #SUM# ", "", ""}};
        for (auto& row : rows)
            row.resize(c.headings.size());
        // Without links no heading is converted, so the marks are seen to depend on the columns
        // alone.
        CTable* table = Document("", c.headings, rows);
        Convert(20);
        int marks = 0;
        for (const auto& row : table->marks)
            for (int m : row)
                marks += m != 0;
        // Two marks over the whole table mean one for each year on a single row, so the first
        // #SUM# row has none.
        EXPECT_EQ(marks, c.marked ? 2 : 0);
        if (c.marked) {
            EXPECT_EQ(table->marks[1][0], REPSUM_CURRENT_YEAR) << "the last row with #SUM# is the sum row";
        }
    }
}

} // namespace
