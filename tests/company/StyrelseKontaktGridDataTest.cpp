// The contact list of the annual report's company data page: its columns and cells, rows past
// the list, the proportional widths and the double click that runs the page's change command.

#include "company/StyrelseKontaktDlg.h"

#include <gtest/gtest.h>

namespace {

// Puts contacts in a CBoardList, wraps the list by pointer in a CStyrelseKontaktGridData and
// checks what the grid answers, with no dialog open. The second constructor argument is the
// callback behind the double click, and nullptr leaves it out. The list is declared before the
// grid data that points at it and so outlives it. Person fills in names and role, and a test sets
// further fields itself.
CStyrelseKontakt Person(const char* first, const char* last, int role)
{
    CStyrelseKontakt p;
    p.firstName = first;
    p.lastName = last;
    p.role = role;
    return p;
}

TEST(StyrelseKontaktGridData, CellsShowRoleNamesNumberAndEmail)
{
    CBoardList list{Person("Anna", "Berg", BOARDROLE_CHAIRMAN), Person("", "", BOARDROLE_NONE)};
    // The flags and the role share one cell, joined by commas with the flags before the role's
    // name.
    list[0].managingDirector = true;
    list[0].signatory = true;
    // Stored without a century, but the cell is expected with it: 121212-1212 shows as
    // 20121212-1212.
    list[0].personalNumber = "121212-1212";
    list[0].email = "anna@example.se";
    CStyrelseKontaktGridData data(&list, nullptr);
    ASSERT_EQ(data.GetRowCount(), 2);
    ASSERT_EQ(data.GetColCount(), 5);
    struct Cell
    {
        int row, col;
        const char* text;
    };
    const Cell cells[] = {
        {0, 0, "VD, Firmatecknare, Styrelseordförande"},
        {0, 1, "Anna"},
        {0, 2, "Berg"},
        {0, 3, "20121212-1212"},
        {0, 4, "anna@example.se"},
        {1, 0, "<Inget val>"},
        {1, 3, ""},
        {2, 0, ""},   // past the list
        {-1, 1, ""},
    };
    for (const Cell& c : cells) {
        // Starts as "x" so that an expected empty answer cannot come from an untouched buffer.
        CString text = "x";
        EXPECT_EQ(data.GetCellText(text, c.row, c.col), c.text) << c.row << "," << c.col;
    }
    const char* headings[] = {"Roll", "Förnamn", "Efternamn", "Personnummer", "E-postadress"};
    int total = 0;
    for (int col = 0; col < 5; ++col) {
        CString text;
        EXPECT_EQ(data.GetColumnHeading(text, col), headings[col]);
        EXPECT_TRUE(data.IsReadOnly(0, col));
        total += data.GetColumnPercent(col);
    }
    EXPECT_EQ(total, 100);
    EXPECT_EQ(data.GetColumnPercent(0), 33);
    EXPECT_EQ(data.GetColumnPercent(3), 17);

    // A null list counts as zero rows, and asking it for a cell gives an empty text.
    CStyrelseKontaktGridData none(nullptr, nullptr);
    EXPECT_EQ(none.GetRowCount(), 0);
    CString text = "x";
    EXPECT_EQ(none.GetCellText(text, 0, 0), "");
}

// Widening a column narrows the next one, which never goes below 3.
TEST(StyrelseKontaktGridData, WideningAColumnNarrowsTheNextNeverBelowThree)
{
    CBoardList list;
    CStyrelseKontaktGridData data(&list, nullptr);
    // Column 0 starts at 33, so 50 asks 17 of column 1, which ends at 3.
    data.SetColumnWidth(0, 50);
    const CColumnWidth* widths = data.GetRecordedWidths();
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0].width, 50);
    EXPECT_EQ(widths[1].width, 3) << "the next column gives way down to its floor";
}

TEST(StyrelseKontaktGridData, ADoubleClickRunsTheChangeCommand)
{
    CBoardList list{Person("Anna", "Berg", BOARDROLE_MEMBER)};
    int runs = 0;
    CStyrelseKontaktGridData data(&list, [&runs] { ++runs; });
    EXPECT_TRUE(data.OnCellDoubleClick(0, 2));
    EXPECT_EQ(runs, 1);
    CStyrelseKontaktGridData quiet(&list, nullptr);
    // With no callback the call still returns true and nothing is run.
    EXPECT_TRUE(quiet.OnCellDoubleClick(0, 0));
}

} // namespace
