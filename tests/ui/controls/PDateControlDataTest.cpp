#include "ui/controls/PDateControlData.h"

#include "FixedClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The date field as the model sees it: a connector text and an edit that shows the first
// selected date whenever the model asks it to.
class StandInOwner : public IPDateOwner
{
public:
    // Must be set before the model can ask for a refresh, because RefreshDate reads the selection
    // back through this pointer.
    CPDateControlData* data = nullptr;
    CString connectorText;
    // Returned apart from the text, so that a test can play a field that has no edit although
    // editText is filled.
    bool hasEdit = true;
    CString editText;
    int refreshes = 0;
    // The start value differs from the 3 that the focus test passes, so a call that never came
    // would show.
    int focusFlag = -99;

    int GetOwnerCtrlId() const override { return 4711; }
    CString GetOwnerConnectorText() override { return connectorText; }
    void SetOwnerConnectorText(const CString& text) override { connectorText = text; }
    void FocusOwnerControl(int flag) override { focusFlag = flag; }
    void RefreshDate() override
    {
        ++refreshes;
        int pos = -1;
        // The model calls this in the middle of its own changes. With an empty selection the
        // answer can depend on editText, which still holds the old text here because it is
        // assigned afterwards.
        CPDateEx first = data->GetFirstSelected(pos);
        editText = first.IsSet() ? first.FormatDate(2, '-') : CString();
    }
    bool GetOwnerEditText(CString& text) override
    {
        text = editText;
        return hasEdit;
    }
    CWnd* FindOwnerWindow() override { return nullptr; }
};

// The calendar window as the model sees it: a focus date and a count of parent notices.
class StandInCalendar : public IPDateCalendar
{
public:
    explicit StandInCalendar(int* deletions) : m_deletions(deletions) {}
    // Counts through a pointer because the count must be readable after the calendar itself is
    // gone.
    ~StandInCalendar() override { ++*m_deletions; }

    CPDate focus;
    int notices = 0;
    int repaints = 0;

    CPDate GetFocusDate() const override { return focus; }
    void SetFocusDate(const CPDate& date) override { focus = date; }
    void NotifyParent() override { ++notices; }
    // Takes the left arrow (37) alone, so a true from the model's HandleKey shows that the key was
    // passed on to the calendar.
    bool HandleKey(UINT key, UINT, UINT) override { return key == 37; }
    void GetCalendarClientRect(RECT* rect) override { *rect = RECT{0, 0, 198, 140}; }
    void SetTakeFocusOnClick(bool) override {}
    void RepaintAll() override { ++repaints; }

private:
    int* m_deletions;
};

CString Text(const CPDate& date) { return date.FormatForDisplay(); }

class DateDataTest : public ::testing::Test
{
protected:
    // Links the owner to the model but not the model to the owner: a test that wants the field to
    // be told calls SetOwner itself.
    void SetUp() override { owner.data = &data; }

    // The returned pointer is only for looking at the calendar. It is valid until the model
    // replaces or destroys it, and the test must not delete it.
    StandInCalendar* Attach()
    {
        auto* calendar = new StandInCalendar(&deletions);
        data.AttachCalendar(calendar);
        return calendar;
    }

    // Comes first so that the fixed time is already in force when data is constructed and picks
    // the month to show.
    ClockAt20140115 clock;
    // Declared before data and therefore destroyed after it: the model's destructor deletes a
    // calendar that is still attached, and that calendar counts up here.
    int deletions = 0;
    CPDateControlData data{CPDateEx()};
    StandInOwner owner;
};

TEST_F(DateDataTest, StartsWithTheLayoutColoursAndTheMonthOfToday)
{
    EXPECT_EQ(data.GetCellWidth(), 25);
    EXPECT_EQ(data.GetCellHeight(), 15);
    EXPECT_EQ(data.GetWeekColumnWidth(), 20);
    EXPECT_EQ(data.GetHeaderHeight(), 30);
    EXPECT_EQ(data.GetFontSize(), 6);
    EXPECT_EQ(data.GetBackColor(), RGB(255, 255, 255));
    EXPECT_EQ(data.GetCaptionColor(), RGB(0, 0, 128));
    EXPECT_TRUE(data.IsMultiSelect());
    EXPECT_FALSE(data.GetShowFocusAlways());
    EXPECT_EQ(data.GetShownYear(), 2014);
    EXPECT_EQ(data.GetShownMonth(), 1);
    EXPECT_EQ(Text(data.GetDefaultDate()), "2014-01-15");  // no default date: today
    // With neither owner nor calendar the model answers for itself: -1 as the id, false for a key
    // and a rectangle of zeros.
    EXPECT_EQ(data.GetOwnerId(), -1);
    EXPECT_FALSE(data.HandleKey(37));
    // Filled with other numbers, so that the zeros below prove the rectangle was written.
    RECT rect{1, 2, 3, 4};
    data.GetCalendarRect(&rect);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(rect.bottom, 0);
}

struct ColourCase
{
    CPDate shown;
    CPDate day;
    bool selected;
    COLORREF expected;
};

// The table fixes which rule wins. A day outside the shown month is grey even on a Sunday, then a
// Sunday or holiday is red even when selected, then a selected day is white, and the rest are
// black.
TEST_F(DateDataTest, DayTextColours)
{
    const COLORREF grey = RGB(128, 128, 128), red = RGB(255, 0, 0), white = RGB(255, 255, 255), black = 0;
    const std::vector<ColourCase> cases = {
        {CPDate(2014, 1, 1), CPDate(2013, 12, 30), false, grey},  // neighbouring month
        {CPDate(2014, 1, 1), CPDate(2014, 2, 2), false, grey},    // a Sunday of the next month
        {CPDate(2014, 6, 1), CPDate(2014, 6, 6), false, red},     // national day
        {CPDate(2004, 5, 1), CPDate(2004, 5, 31), false, red},    // Whit Monday, a holiday up to 2004
        {CPDate(2005, 5, 1), CPDate(2005, 5, 16), false, black},  // Whit Monday no longer one
        {CPDate(2014, 1, 1), CPDate(2014, 1, 19), false, red},    // Sunday
        {CPDate(2014, 1, 1), CPDate(2014, 1, 14), true, white},   // selected working day
        {CPDate(2014, 1, 1), CPDate(2014, 1, 6), true, red},      // selected holiday stays red
    };
    for (const ColourCase& c : cases)
    {
        // The selection of the row before must go first, and the month must be shown before the
        // colour is asked for, since the colour depends on both.
        data.ClearSelection();
        data.ShowDate(c.shown);
        if (c.selected)
            data.SelectDate(c.day, false);
        EXPECT_EQ(data.GetDayTextColor(c.day), c.expected) << Text(c.day);
        EXPECT_EQ(data.GetDayBackColor(c.day), white);
    }
}

enum class Change { Next, Prev, Month, Year };

// For Month and Year the argument is the new month or year. Next and Prev take none and have 0
// there.
struct MonthCase
{
    CPDate shown;
    CPDate focus;
    Change change;
    int argument;
    int expectedYear;
    int expectedMonth;
    CPDate expectedFocus;
};

// The day number is not carried over. A focus date later than the new month goes to its last day
// and an earlier one to its first: from 20 January back to December gives 31 December, and from 20
// January to March gives 1 March.
TEST_F(DateDataTest, MonthChangesClampTheFocusDateIntoTheNewMonth)
{
    const std::vector<MonthCase> cases = {
        {CPDate(2014, 1, 1), CPDate(2014, 1, 20), Change::Prev, 0, 2013, 12, CPDate(2013, 12, 31)},
        {CPDate(2013, 12, 1), CPDate(2013, 12, 15), Change::Next, 0, 2014, 1, CPDate(2014, 1, 1)},
        {CPDate(2014, 3, 1), CPDate(2014, 3, 10), Change::Year, 2013, 2013, 3, CPDate(2013, 3, 31)},
        {CPDate(2014, 1, 1), CPDate(2014, 1, 20), Change::Month, 3, 2014, 3, CPDate(2014, 3, 1)},
        {CPDate(2014, 3, 1), CPDate(2014, 3, 31), Change::Month, 2, 2014, 2, CPDate(2014, 2, 28)},
        // Outside 1..12 nothing changes.
        {CPDate(2014, 1, 1), CPDate(2014, 1, 20), Change::Month, 13, 2014, 1, CPDate(2014, 1, 20)},
        {CPDate(2014, 1, 1), CPDate(2014, 1, 20), Change::Month, 0, 2014, 1, CPDate(2014, 1, 20)},
        // A year whose first day is no date is undone.
        {CPDate(9999, 12, 1), CPDate(9999, 12, 5), Change::Next, 0, 9999, 12, CPDate(9999, 12, 5)},
    };
    // Needed because a change of month is undone when no calendar is attached.
    StandInCalendar* calendar = Attach();
    for (const MonthCase& c : cases)
    {
        // ShowDate moves the calendar's focus as well, so the focus date of the case has to be set
        // after it.
        data.ShowDate(c.shown);
        calendar->focus = c.focus;
        switch (c.change)
        {
        case Change::Next: data.NextMonth(); break;
        case Change::Prev: data.PrevMonth(); break;
        case Change::Month: data.SetShownMonth(c.argument); break;
        case Change::Year: data.SetShownYear(c.argument); break;
        }
        EXPECT_EQ(data.GetShownYear(), c.expectedYear) << Text(c.focus) << " " << c.argument;
        EXPECT_EQ(data.GetShownMonth(), c.expectedMonth) << Text(c.focus) << " " << c.argument;
        EXPECT_EQ(Text(calendar->focus), Text(c.expectedFocus)) << Text(c.focus) << " " << c.argument;
    }
}

TEST_F(DateDataTest, MonthChangeWithoutCalendarIsUndoneButShowDateMoves)
{
    // None of the five changes below may last: without a calendar there is no focus date to bring
    // along, and SyncFocusToShownMonth answers false.
    data.NextMonth();
    data.PrevMonth();
    data.PrevMonth();
    data.SetShownMonth(6);
    data.SetShownYear(2020);
    EXPECT_EQ(data.GetShownYear(), 2014);
    EXPECT_EQ(data.GetShownMonth(), 1);
    EXPECT_FALSE(data.SyncFocusToShownMonth());
    // Unlike the month changes, ShowDate sets year and month even when there is no calendar to
    // tell.
    data.ShowDate(CPDate(2010, 2, 14));
    EXPECT_EQ(data.GetShownYear(), 2010);
    EXPECT_EQ(data.GetShownMonth(), 2);
    data.ShowDate(CPDate());  // no date: stays
    EXPECT_EQ(data.GetShownMonth(), 2);
}

TEST_F(DateDataTest, FollowDateStepsOneMonthTowardsTheDate)
{
    StandInCalendar* calendar = Attach();
    calendar->focus = CPDate(2014, 1, 15);
    // May is four months ahead, but one call takes one step, from January to February.
    data.FollowDate(CPDate(2014, 5, 3));
    EXPECT_EQ(data.GetShownMonth(), 2);
    // The year weighs more than the month: May 2013 lies before February 2014 although 5 is
    // greater than 2, so the step goes back.
    data.FollowDate(CPDate(2013, 5, 3));
    EXPECT_EQ(data.GetShownMonth(), 1);
    data.FollowDate(CPDate(2014, 1, 3));
    EXPECT_EQ(data.GetShownMonth(), 1);
    EXPECT_EQ(data.GetShownYear(), 2014);
}

TEST_F(DateDataTest, MultiSelectKeepsDatesInOrderAndToggles)
{
    data.SetOwner(&owner);
    StandInCalendar* calendar = Attach();
    data.SelectDate(CPDate(2014, 1, 10), false);
    data.SelectDate(CPDate(2014, 1, 7), false);   // inserted before
    data.SelectDate(CPDate(2014, 1, 12), false);
    data.SelectDate(CPDate(2014, 1, 10), false);  // already selected: not twice
    ASSERT_EQ(data.GetSelectionCount(), 3);
    std::vector<CString> seen;
    int pos = -1;
    // Both calls set pos to the place of the next date, or to -1 after the last one, which ends
    // the loop.
    CPDateEx date = data.GetFirstSelected(pos);
    seen.push_back(Text(date));
    while (pos != -1)
        seen.push_back(Text(data.GetNextSelected(pos)));
    EXPECT_EQ(seen, (std::vector<CString>{"2014-01-07", "2014-01-10", "2014-01-12"}));
    EXPECT_TRUE(data.IsSelected(CPDate(2014, 1, 10)));
    EXPECT_FALSE(data.IsSelected(CPDate(2014, 1, 11)));
    EXPECT_EQ(calendar->notices, 4);  // every change, the repeated one included, is told

    data.SelectDate(CPDate(2014, 1, 10), true);  // toggled off
    EXPECT_FALSE(data.IsSelected(CPDate(2014, 1, 10)));
    data.SelectDate(CPDate(2014, 1, 11), true);  // toggled on
    EXPECT_TRUE(data.IsSelected(CPDate(2014, 1, 11)));
    EXPECT_EQ(data.GetSelectionCount(), 3);
}

TEST_F(DateDataTest, EveryChangeOfTheSelectionReachesTheOwner)
{
    // Removing or inserting before a selected date must update the field just like an append.
    data.SetOwner(&owner);
    data.SelectDate(CPDate(2014, 1, 10), false);
    data.SelectDate(CPDate(2014, 1, 12), false);
    // The field shows the earliest selected date, not the one picked last, so adding the 12th
    // leaves the 10th in place.
    EXPECT_EQ(owner.connectorText, "2014-01-10");
    data.SelectDate(CPDate(2014, 1, 10), true);
    EXPECT_EQ(owner.connectorText, "2014-01-12");
    EXPECT_EQ(owner.editText, "2014-01-12");
    // An insertion before the first date changes what the field must show, from the 12th to the
    // 2nd.
    data.SelectDate(CPDate(2014, 1, 2), false);
    EXPECT_EQ(owner.connectorText, "2014-01-02");
    EXPECT_EQ(owner.editText, "2014-01-02");
}

TEST_F(DateDataTest, SingleSelectReplacesTheDate)
{
    data.SetOwner(&owner);
    data.SetMultiSelect(false);
    data.SelectDate(CPDate(2014, 1, 10), false);
    // An earlier date is chosen on purpose: with several dates allowed it would be inserted before
    // the 10th, here it must replace it.
    data.SelectDate(CPDate(2014, 1, 2), false);
    EXPECT_EQ(data.GetSelectionCount(), 1);
    EXPECT_EQ(owner.connectorText, "2014-01-02");
}

TEST_F(DateDataTest, InvalidDateChangesNothingButRewritesTheOwnersText)
{
    data.SetOwner(&owner);
    data.SelectDate(CPDate(2014, 1, 10), false);
    // A text the model knows nothing of. A refused date leaves the selection alone but must still
    // put the model's own date back over this text.
    owner.connectorText = "typed";
    data.SelectDate(CPDate(2014, 2, 30), false);
    data.SelectDate(CPDateEx(), true);
    EXPECT_EQ(data.GetSelectionCount(), 1);
    EXPECT_EQ(owner.connectorText, "2014-01-10");
}

TEST_F(DateDataTest, EmptySelectionIsBlankOrNoDateByTheFieldsText)
{
    struct Case
    {
        bool withOwner;
        bool hasEdit;
        const char* editText;
        const char* expected;
    };
    // There are two sorts of empty answer: a blank date, shown as nothing, and no date, shown as
    // "#". The second comes only when the owner has an edit and that edit holds text.
    const Case cases[] = {
        {false, false, "", ""},
        {true, false, "abc", ""},
        {true, true, "", ""},
        {true, true, "abc", "#"},
    };
    for (const Case& c : cases)
    {
        data.SetOwner(c.withOwner ? &owner : nullptr);
        owner.hasEdit = c.hasEdit;
        owner.editText = c.editText;
        // Starts away from -1 so that the check below proves pos is written even when nothing is
        // selected.
        int pos = 5;
        CPDateEx first = data.GetFirstSelected(pos);
        EXPECT_EQ(pos, -1);
        EXPECT_EQ(first.FormatForDisplay(), c.expected) << c.editText;
        EXPECT_EQ(first.IsBlank(), *c.expected == 0);
        pos = 0;
        EXPECT_TRUE(data.GetNextSelected(pos).IsBlank());
        EXPECT_EQ(pos, -1);
    }
    data.SelectDate(CPDate(2014, 1, 10), false);
    int pos = 3;  // outside the selection
    // One date is selected, so position 3 is past the end. The answer is then no date, neither
    // blank nor set, and pos ends the walk.
    CPDateEx outside = data.GetNextSelected(pos);
    EXPECT_EQ(pos, -1);
    EXPECT_FALSE(outside.IsBlank());
    EXPECT_FALSE(outside.IsSet());
}

TEST_F(DateDataTest, LowerLimitCountsAsNoDateOnLoadAndStore)
{
    struct Case
    {
        const char* fieldText;
        int expectedCount;
        const char* storedText;
    };
    const Case cases[] = {
        {"1900-01-01", 0, ""},
        {"1900-01-02", 1, "1900-01-02"},
        {"", 0, ""},
        {"rubbish", 0, ""},
    };
    for (const Case& c : cases)
    {
        // The argument is the lower limit and is itself excluded: the first of January counts as
        // empty, the second is the earliest real date.
        CPDateControlData limited{CPDate(1900, 1, 1)};
        StandInOwner field;
        field.data = &limited;
        limited.SetOwner(&field);
        limited.SetMultiSelect(false);
        field.connectorText = c.fieldText;
        limited.LoadFromOwner();
        EXPECT_EQ(limited.GetSelectionCount(), c.expectedCount) << c.fieldText;
        EXPECT_GE(field.refreshes, 1);
        // Storing straight after loading shows what the model made of the text: "rubbish" is
        // written back as an empty text, a valid date unchanged.
        limited.StoreToOwner();
        EXPECT_EQ(field.connectorText, c.storedText) << c.fieldText;
    }
    // Without a limit the first day of 1900 is a date like any other.
    data.SetOwner(&owner);
    owner.connectorText = "1900-01-01";
    data.LoadFromOwner();
    EXPECT_EQ(data.GetSelectionCount(), 1);
}

TEST_F(DateDataTest, CalendarIsAskedWhileAttachedAndDeletedOnce)
{
    data.SetOwner(&owner);
    data.FocusOwner(3);
    EXPECT_EQ(owner.focusFlag, 3);
    EXPECT_EQ(data.GetOwnerId(), 4711);
    StandInCalendar* calendar = Attach();
    EXPECT_TRUE(data.HasCalendar());
    EXPECT_TRUE(data.HandleKey(37));
    RECT rect{};
    data.GetCalendarRect(&rect);
    EXPECT_EQ(rect.right, 198);
    data.ShowDate(CPDate(2014, 6, 6));
    EXPECT_EQ(Text(calendar->focus), "2014-06-06");
    // From here on calendar points to a deleted object and must not be used again.
    Attach();  // a new calendar replaces the old one
    EXPECT_EQ(deletions, 1);
    data.DestroyControl();
    EXPECT_EQ(deletions, 2);
    EXPECT_FALSE(data.HasCalendar());
    {
        // Leaving the block runs the model's destructor, which deletes the calendar it still
        // holds.
        CPDateControlData scoped{CPDateEx()};
        scoped.AttachCalendar(new StandInCalendar(&deletions));
    }
    EXPECT_EQ(deletions, 3);
}

TEST_F(DateDataTest, DefaultDateIsUsedOnlyWhenItIsADate)
{
    data.SetDefaultDate(CPDate(2013, 12, 31));
    EXPECT_EQ(Text(data.GetDefaultDate()), "2013-12-31");
    data.SetDefaultDate(CPDate());
    EXPECT_EQ(Text(data.GetDefaultDate()), "2014-01-15");
}

}  // namespace
