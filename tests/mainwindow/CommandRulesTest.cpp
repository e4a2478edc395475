/*
 * Checks EvaluateCommandRule, which gets a command number and a CCommandState and fills in whether
 * the command is enabled and whether it carries a check mark. The tests set the state's flags by
 * hand and run the rules on it directly, without a main window. Most start from OpenWritable and
 * change one flag at a time, so a wrong answer points to the flag that caused it.
 */
#include "mainwindow/CommandRules.h"


#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

CCommandState OpenWritable()
{
    CCommandState s;
    s.open = true;
    s.write = true;
    s.standalone = true;
    return s;
}

// The EXPECT reports a number that has no rule but does not stop the test, so the caller still
// gets a value back.
bool Enabled(unsigned id, const CCommandState& s)
{
    CCommandRuleResult result;
    EXPECT_TRUE(EvaluateCommandRule(id, s, result)) << id;
    return result.enabled;
}

TEST(CommandRules, ALockedClosingStopsTheChangesButNotTheExports)
{
    CCommandState s = OpenWritable();
    // Command 33045 is off for a standalone state, as the last line of this test shows, so the
    // flag is cleared to have all five enabled before the lock.
    s.standalone = false;
    for (unsigned id : {33036u, 33040u, 33045u, 33076u, 33131u})
        EXPECT_TRUE(Enabled(id, s)) << id;
    s.locked = true;
    for (unsigned id : {33036u, 33040u, 33045u, 33076u, 33131u})
        EXPECT_FALSE(Enabled(id, s)) << id;
    for (unsigned id : {32886u, 32888u, 33042u})
        EXPECT_TRUE(Enabled(id, s)) << id;
    // Without the write right, or for a K2 closing, or standalone.
    s = OpenWritable();
    s.write = false;
    EXPECT_FALSE(Enabled(33040, s));
    s = OpenWritable();
    s.k2 = true;
    EXPECT_FALSE(Enabled(33036, s));
    EXPECT_TRUE(Enabled(33040, s));
    EXPECT_FALSE(Enabled(33045, OpenWritable()));
}

TEST(CommandRules, TheReportCommandsNeedTheirDocumentAndVersion)
{
    struct Case
    {
        unsigned id;
        bool report, english, k2, enabled;
    } cases[] = {
        {33049, true, false, false, false}, {33049, true, true, false, true}, {33049, false, true, false, false},
        {33035, true, false, false, true},  {33035, true, false, true, false}, {33155, true, false, true, true},
        {33155, false, false, true, false}, {33034, true, false, false, true}, {33123, true, false, false, true},
    };
    // Reading the rows: 33049 needs both report and english, 33035 needs the report but goes off
    // with k2, and 33155 needs the report and holds with k2. A failure prints the flags as digits,
    // such as "33049 100".
    for (const Case& c : cases) {
        CCommandState s = OpenWritable();
        s.report = c.report;
        s.english = c.english;
        s.k2 = c.k2;
        EXPECT_EQ(Enabled(c.id, s), c.enabled) << c.id << " " << c.report << c.english << c.k2;
    }
}

TEST(CommandRules, WithoutAClosingOnlyTheModeLinkAndWindowRulesCanHold)
{
    CCommandState s;
    s.write = true;
    s.linked = true;
    s.childActive = true;
    s.childShowsPageView = true;
    s.childShowsScheduleWithSchedule = true;
    s.recentScheduleExists = true;
    s.scheduleRowSelected = true;
    // An upper bound, not a list of what must be enabled: a listed command may be off without
    // failing the test.
    const std::set<unsigned> may = {32803, 33083, 33094, 33159, 33160, 40773, 40782, 57601, 57669, 32810, 33001,
                                    33002, 33003, 40777, 33023, 33133, 33039, 33041, 33153, 33098, 45001, 33123};
    for (unsigned id = 32800; id <= 45002; ++id) {
        CCommandRuleResult result;
        // Most numbers in the range need not have a rule, so those without one are passed over.
        if (!EvaluateCommandRule(id, s, result))
            continue;
        if (result.enabled) {
            EXPECT_TRUE(may.count(id)) << id;
        }
    }
}

TEST(CommandRules, TheNavigatorCheckAndTheTreeRowRule)
{
    CCommandState s = OpenWritable();
    CCommandRuleResult result;
    s.childShowsPageView = true;
    for (bool pinned : {true, false}) {
        s.navigatorPinned = pinned;
        ASSERT_TRUE(EvaluateCommandRule(33098, s, result));
        EXPECT_TRUE(result.enabled);
        EXPECT_EQ(result.check, pinned ? 1 : 0);
    }
    for (unsigned id : {33033u, 33053u, 45002u}) {
        s.scheduleRowSelected = false;
        EXPECT_FALSE(Enabled(id, s)) << id;
        s.scheduleRowSelected = true;
        EXPECT_TRUE(Enabled(id, s)) << id;
    }
    // The last schedule is checked while a schedule window is in front.
    s.recentScheduleExists = true;
    s.childShowsScheduleWithSchedule = true;
    ASSERT_TRUE(EvaluateCommandRule(32896, s, result));
    EXPECT_TRUE(result.enabled);
    EXPECT_EQ(result.check, 1);
    // Commands without a rule here are left to the frame.
    EXPECT_FALSE(EvaluateCommandRule(40801, s, result));
}

} // namespace
