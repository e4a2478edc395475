// The calculator (F8) in the built program, its keys typed through the display as a user types
// them: Return computes what is typed as "=" does, and a second Return, the default button
// after "=", closes it.

#include "ProbedProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

class CalculatorKeys : public ProbedProgramRun
{
};

TEST_F(CalculatorKeys, ReturnComputesAsEqualsDoes)
{
    struct Case
    {
        const char* typed;
        const char* shown;  // worked out by hand, with the decimal comma
    };
    const Case cases[] = {
        {"1234,5*2", "2469"},
        {"7-10", "-3"},
        {"9/4", "2,25"},
        {"0,5+0,25*4", "3"},  // left to right: (0,5 + 0,25) * 4
    };
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    ASSERT_TRUE(Launch({Path("sim/556677-8899/2012")})) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
    bool first = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Press("F8");
        ASSERT_EQ(WaitForActiveWindow(Utf8Text(u8"Räknare")), Utf8Text(u8"Räknare"));
        Shell("xdotool type --delay 60 " + Quote(c.typed));
        Press("Return");
        std::string shown;
        EXPECT_TRUE(WaitFor([&] { return (shown = Ask("writetext", "1401")) == c.shown; }, 30)) << shown;
        if (first)
            EXPECT_TRUE(Screenshot("raknare-return.png"));
        first = false;
        Press("Return");
        EXPECT_EQ(WaitForActiveWindow(kClosingTitle), kClosingTitle);
    }
}

} // namespace
