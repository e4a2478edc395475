// "Läs om årets nyheter" under "Startsida" in the navigator, reached by its keys and opened with
// Return on the open closing, through the display under a window manager: after the help's
// message the Startsida tab shows its page (not an empty tab), and the navigator marks
// "Startsida", the page shown.

#include "ProbedProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

class StartPageLink : public ProbedProgramRun
{
protected:
    std::string Marked()
    {
        const std::string dump = Ask("dump");
        const size_t at = dump.find("\nnavigator ");
        return at == std::string::npos ? std::string() : dump.substr(at + 11, dump.find('\n', at + 11) - at - 11);
    }
};

TEST_F(StartPageLink, TheNewsLinkLeavesTheStartPageShownAndMarked)
{
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    ASSERT_TRUE(Launch({Path("sim/556677-8899/2012")})) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
    const std::string link = Utf8Text(u8"Läs om årets nyheter");
    Press("ctrl+h");
    for (int i = 0; i < 6 && Marked() != link; ++i)
    {
        const std::string before = Marked();
        Press("Down");
        if (!WaitFor([&] { return Marked() != before; }, 5))
            Press("ctrl+h");
    }
    ASSERT_EQ(Marked(), link);
    Press("Return");
    // The help is not installed beside the test build: its message, closed with Return.
    ASSERT_TRUE(WaitForMessage(Utf8Text(u8"Hjälpen kan inte visas")));
    ASSERT_EQ(WaitForActiveWindow("Tovra Ardeno"), "Tovra Ardeno");
    Press("Return");
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle), kClosingTitle);
    std::string dump;
    EXPECT_TRUE(WaitFor([&] {
        dump = Ask("dump");
        return dump.find("\nactivechild Startsida\n") != std::string::npos;
    }, 30)) << dump;
    EXPECT_EQ(Marked(), "Startsida");
    // The start page's note field is on the screen: the tab is not empty.
    EXPECT_FALSE(Ask("rect", "8097").empty());
    EXPECT_TRUE(Screenshot("startsida-efter-nyheter.png"));
}

} // namespace
