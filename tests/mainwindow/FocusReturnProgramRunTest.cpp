// The print central opened by its keys over a field of a page and left with Escape, under a
// window manager, through the display: the field has the keyboard back with its text as it was
// and the caret after it, so that what is typed next goes on where the user was.

#include "ProbedProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

class FocusReturn : public ProbedProgramRun
{
};

TEST_F(FocusReturn, AFieldKeepsItsTextAfterThePrintCentral)
{
    struct Case
    {
        const char* field;
        int id;
        const char* typed;  // after what the field holds
    };
    const Case cases[] = {
        {"Ort", 8059, "Gbg"},
        {"Adress", 2852, " 12"},
    };
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    ASSERT_TRUE(Launch({Path("sim/556677-8899/2012")})) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
    // "Grunduppgifter årsredovisning" by the navigator's keys, Down by Down from "Min sida".
    auto marked = [&] {
        const std::string dump = Ask("dump");
        const size_t at = dump.find("\nnavigator ");
        return at == std::string::npos ? std::string() : dump.substr(at + 11, dump.find('\n', at + 11) - at - 11);
    };
    const std::string target = Utf8Text(u8"Grunduppgifter årsredovisning");
    // Ctrl+H gives the navigator the keyboard; again while a Down moves nothing (the main
    // window takes the keyboard a moment after its title shows).
    Press("ctrl+h");
    for (int i = 0; i < 20 && marked() != target; ++i)
    {
        const std::string before = marked();
        Press("Down");
        if (!WaitFor([&] { return marked() != before; }, 5))
            Press("ctrl+h");
    }
    ASSERT_EQ(marked(), target);
    Press("Return");
    ASSERT_TRUE(WaitFor([&] { return !Ask("rect", "8059").empty(); }, 60));
    bool first = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        const std::string held = Ask("writetext", std::to_string(c.id));
        ASSERT_TRUE(ClickControl(c.id));
        Press("End");
        Shell("xdotool type --delay 40 " + Quote(c.typed));
        const std::string typed = held + c.typed;
        ASSERT_TRUE(WaitFor([&] { return Ask("writetext", std::to_string(c.id)) == typed; }, 30));
        Press("ctrl+shift+p");
        ASSERT_EQ(WaitForActiveWindow("Utskriftscentral"), "Utskriftscentral");
        Press("Escape");
        ASSERT_EQ(WaitForActiveWindow(kClosingTitle), kClosingTitle);
        EXPECT_EQ(Ask("focus"), std::to_string(c.id) + "\n");
        Shell("xdotool type X");
        std::string text;
        EXPECT_TRUE(WaitFor([&] { return (text = Ask("writetext", std::to_string(c.id))) == typed + "X"; }, 30)) << text;
        if (first)
            EXPECT_TRUE(Screenshot("ort-efter-utskriftscentral.png"));
        first = false;
    }
}

} // namespace
