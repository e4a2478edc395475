#include "ui/controls/PDateControl.h"

#include "platform/gui/Messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays the drop-down around the calendar. It closes nothing, so the control can still be used
// after CloseWithOk.
class StandInHost : public IPDateControlHost
{
public:
    int keepOpenCleared = 0;
    int closes = 0;
    int focusLost = 0;
    void ClearKeepOpen() override { ++keepOpenCleared; }
    void CloseWithOk() override { ++closes; }
    void CalendarLostFocus() override { ++focusLost; }
};

CString Text(const CPDate& date) { return date.FormatForDisplay(); }

// The model with its calendar attached (the model owns and deletes it), showing a month.
class DateControlTest : public ::testing::Test
{
protected:
    DateControlTest()
    {
        control = new CPDateControl();
        data.AttachCalendar(control);
    }

    void Show(int year, int month, IPDateControlHost* host = nullptr)
    {
        // Binds anew each time, so a Show without a host also takes away an earlier one.
        control->Bind(nullptr, &data, host);
        data.ShowDate(CPDate(year, month, 1));  // the focus goes to the first of the month
    }

    CPDateControlData data{CPDateEx()};
    CPDateControl* control = nullptr;
};

struct GridCase
{
    int year, month;
    const char* first;
    const char* last;
    int cells;
    std::vector<int> weeks;  // the week number of every row
};

// February 2010 begins on a Monday and has 28 days, so four rows are enough. March 2015 begins on
// a Sunday, so its first row starts on 23 February and six rows are needed.
TEST_F(DateControlTest, GridShowsWholeWeeksWithTheirIsoWeekNumbers)
{
    const std::vector<GridCase> cases = {
        {2010, 2, "2010-02-01", "2010-02-28", 28, {5, 6, 7, 8}},
        {2014, 1, "2013-12-30", "2014-02-02", 35, {1, 2, 3, 4, 5}},
        {2014, 12, "2014-12-01", "2015-01-04", 35, {49, 50, 51, 52, 1}},
        {2015, 3, "2015-02-23", "2015-04-05", 42, {9, 10, 11, 12, 13, 14}},
    };
    for (const GridCase& c : cases)
    {
        Show(c.year, c.month);
        EXPECT_EQ(Text(control->GetFirstShownDate()), c.first) << c.year << "-" << c.month;
        EXPECT_EQ(Text(control->GetLastShownDate()), c.last) << c.year << "-" << c.month;
        // The index counts from 0, so the last index plus one is the number of cells. The first
        // day has index 0 as well, the same answer as for a date outside the grid.
        const int cells = control->IndexOfDate(control->GetLastShownDate()) + 1;
        EXPECT_EQ(cells, c.cells) << c.year << "-" << c.month;
        std::vector<int> weeks;
        for (int row = 0; row * 7 < cells; ++row)
            weeks.push_back((control->GetFirstShownDate() + row * 7).WeekNumber());
        EXPECT_EQ(weeks, c.weeks) << c.year << "-" << c.month;
        // Dates outside the grid have index 0.
        EXPECT_EQ(control->IndexOfDate(control->GetLastShownDate() + 1), 0);
        EXPECT_EQ(control->IndexOfDate(control->GetFirstShownDate() - 1), 0);
    }
}

TEST_F(DateControlTest, ColumnsAndWeekdays)
{
    Show(2014, 1);
    struct Case { bool sundayFirst; int column; int weekday; };
    // Weekday 0 is Monday and 6 is Sunday. With Sunday first, column 0 is weekday 6 and every
    // other column is one ahead of its weekday.
    const Case cases[] = {{false, 0, 0}, {false, 6, 6}, {true, 0, 6}, {true, 1, 0}, {true, 6, 5}};
    for (const Case& c : cases)
    {
        control->SetSundayFirst(c.sundayFirst);
        EXPECT_EQ(control->ColumnToWeekday(c.column), c.weekday);
        EXPECT_EQ(control->WeekdayToColumn(c.weekday), c.column);
    }
}

TEST_F(DateControlTest, DefaultCellsAndWeekColumnLayOut)
{
    Show(2014, 1);
    // Cell 8 is 1 * 7 + 1. Its left edge is the week column's 20 plus one cell of 25. Its top has
    // two cell heights below the header, not one, because row 0 begins a cell height under the
    // header, at 45.
    RECT cell = control->GetCellRect(8);  // row 1, column 1
    EXPECT_EQ(cell.left, 20 + 25);
    EXPECT_EQ(cell.right, 20 + 50);
    EXPECT_EQ(cell.top, 30 + 15 * 2);
    EXPECT_EQ(cell.bottom, 30 + 15 * 3);
    RECT week = control->GetWeekCellRect(0);
    // The week number's cell ends 3 pixels before the week column's width of 20.
    EXPECT_EQ(week.right, 17);
    EXPECT_EQ(week.top, 45);
}

struct KeyCase
{
    int year, month;
    const char* focus;
    UINT key;
    int expectedYear, expectedMonth;
    const char* expectedFocus;
};

// Arrows move the focus by a day or a week, and the shown month follows when the focus falls in
// another one: 31 January plus 7 days shows February. Page Up and Page Down change the month and
// pull the focus to its nearest day.
TEST_F(DateControlTest, KeysMoveTheFocusAndShowTheNeighbouringMonth)
{
    const std::vector<KeyCase> cases = {
        {2014, 1, "2013-12-30", VK_LEFT, 2013, 12, "2013-12-29"},
        {2014, 1, "2014-01-15", VK_RIGHT, 2014, 1, "2014-01-16"},
        {2014, 1, "2014-01-15", VK_UP, 2014, 1, "2014-01-08"},
        {2014, 1, "2014-01-31", VK_DOWN, 2014, 2, "2014-02-07"},
        {2014, 1, "2014-01-20", VK_PRIOR, 2013, 12, "2013-12-31"},
        {2013, 12, "2013-12-15", VK_NEXT, 2014, 1, "2014-01-01"},
        {2014, 1, "2014-01-30", VK_NEXT, 2014, 2, "2014-02-01"},  // earlier than the new month
    };
    for (const KeyCase& c : cases)
    {
        Show(c.year, c.month);
        CPDate focus;
        focus.SetFromString(c.focus);
        // Show has put the focus on the first of the month, so the case's own focus date must be
        // set after it.
        control->SetFocusDate(focus);
        EXPECT_TRUE(control->HandleKey(c.key, 0, 0)) << c.focus << " " << c.key;
        EXPECT_EQ(data.GetShownYear(), c.expectedYear) << c.focus << " " << c.key;
        EXPECT_EQ(data.GetShownMonth(), c.expectedMonth) << c.focus << " " << c.key;
        EXPECT_EQ(Text(control->GetFocusDate()), c.expectedFocus) << c.focus << " " << c.key;
    }
}

TEST_F(DateControlTest, EscapeIsHandledTabIsNotAndOtherKeysCloseTheDropDown)
{
    StandInHost host;
    Show(2014, 1, &host);
    EXPECT_TRUE(control->HandleKey(VK_ESCAPE, 0, 0));
    EXPECT_FALSE(control->HandleKey(VK_TAB, 0, 0));
    EXPECT_EQ(host.closes, 0);
    // A key the calendar does not know closes the drop-down and is still reported as not handled,
    // while Tab is left alone without closing.
    EXPECT_FALSE(control->HandleKey(0x24 /* Home */, 0, 0));
    EXPECT_EQ(host.keepOpenCleared, 1);
    EXPECT_EQ(host.closes, 1);
}

TEST_F(DateControlTest, ClicksSelectTogglesAndRanges)
{
    Show(2014, 1);
    ASSERT_TRUE(data.IsMultiSelect());
    // The answer is false here, with several dates allowed and no host. The single-date click
    // inside a host in the next test gives true.
    EXPECT_FALSE(control->ClickDate(false, false, CPDate(2014, 1, 10)));
    EXPECT_EQ(Text(control->GetAnchor()), "2014-01-10");
    control->ClickDate(false, true, CPDate(2014, 1, 7));  // Shift: from the anchor backwards
    std::vector<CString> selected;
    int pos = -1;
    selected.push_back(Text(data.GetFirstSelected(pos)));
    while (pos != -1)
        selected.push_back(Text(data.GetNextSelected(pos)));
    EXPECT_EQ(selected, (std::vector<CString>{"2014-01-07", "2014-01-08", "2014-01-09", "2014-01-10"}));
    EXPECT_EQ(Text(control->GetAnchor()), "2014-01-10");  // the anchor stays

    control->ClickDate(true, false, CPDate(2014, 1, 8));  // Ctrl: toggled off
    EXPECT_FALSE(data.IsSelected(CPDate(2014, 1, 8)));
    EXPECT_EQ(data.GetSelectionCount(), 3);
    control->ClickDate(true, false, CPDate(2014, 1, 20));  // Ctrl: toggled on
    EXPECT_TRUE(data.IsSelected(CPDate(2014, 1, 20)));
    EXPECT_EQ(data.GetSelectionCount(), 4);

    control->ClickDate(false, false, CPDate(2014, 1, 3));  // plain: only this one
    EXPECT_EQ(data.GetSelectionCount(), 1);
    // The grid of January 2014 begins on Monday 30 December, so 3 January is four cells further
    // on.
    EXPECT_EQ(control->GetFocusIndex(), 4);
}

TEST_F(DateControlTest, SelectionInsideTheDropDownClosesItWithOk)
{
    StandInHost host;
    Show(2014, 1, &host);
    data.SetMultiSelect(false);
    EXPECT_TRUE(control->ClickDate(false, false, CPDate(2014, 1, 20)));
    EXPECT_EQ(host.keepOpenCleared, 1);
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(data.IsSelected(CPDate(2014, 1, 20)));
}

// The flag is shared by all calendars: destroying one sets it, and constructing another clears it.
TEST_F(DateControlTest, DestroyedFlagFollowsTheLastCalendar)
{
    EXPECT_FALSE(CPDateControl::DestroyedFlag());
    // Deletes the fixture's calendar, so control must not be used after this.
    data.DestroyControl();
    EXPECT_TRUE(CPDateControl::DestroyedFlag());
    // Not attached to a model, which shows that the constructor alone clears the flag.
    CPDateControl another;
    EXPECT_FALSE(CPDateControl::DestroyedFlag());
}

}  // namespace
