// The script reader of the test-script runner: the steps it knows, the words they take and the
// lines it refuses.

#include "program/TestScriptRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs script texts through ParseTestScript and compares the steps it hands back, or the error
// text it sets, with tables of expected results. Words flattens a step into its verb followed by
// its arguments, so that one vector comparison covers both. The accepted and refused samples are
// each parsed into a fresh vector, while the test of the step bound parses twice into the same
// one. The steps are read here and not carried out.
std::vector<std::string> Words(const TestScriptStep& step)
{
    std::vector<std::string> words{std::string(step.verb)};
    for (const CString& a : step.args)
        words.emplace_back(a.GetString());
    return words;
}

} // namespace

TEST(TestScript, StepsTakeTheirWordsAndTextsKeepTheirBlanks)
{
    // The last word of a text step runs to the end of the line, blanks included: "type 8097
    // Inventering  klar " gives three words, the third with its double blank and its final blank.
    // An empty word list stands for a line that yields no step.
    struct Case
    {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"page 10000", {"page", "10000"}},
        {"type 8097 Inventering  klar ", {"type", "8097", "Inventering  klar "}},
        {"writetext 8097 /tmp/en mapp/not.txt", {"writetext", "8097", "/tmp/en mapp/not.txt"}},
        {"settext 2844 AB", {"settext", "2844", "AB"}},
        {"send 0x113 888 0", {"send", "0x113", "888", "0"}},
        {"clickat 500 20", {"clickat", "500", "20"}},
        {"dclickat 0 999", {"dclickat", "0", "999"}},
        {"presskey tab", {"presskey", "tab"}},
        {"userpage 12003", {"userpage", "12003"}},
        {"waittitle Nytt Bokslut - steg 5: Kopplingstabell", {"waittitle", "Nytt Bokslut - steg 5: Kopplingstabell"}},
        {"stamp /tmp/en mapp/start", {"stamp", "/tmp/en mapp/start"}},
        {"anycommand 17 57665 33001", {"anycommand", "17", "57665", "33001"}},
        {"quit", {"quit"}},
        {"kill", {"kill"}},
        {"  # a comment", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<TestScriptStep> steps;
        CString error;
        ASSERT_TRUE(ParseTestScript(c.line, steps, error)) << c.line << ": " << error.GetString();
        if (c.words.empty())
            EXPECT_TRUE(steps.empty()) << c.line;
        else
        {
            // Ends the test on a wrong count, since steps[0] must not be read from an empty
            // vector.
            ASSERT_EQ(steps.size(), 1u) << c.line;
            EXPECT_EQ(Words(steps[0]), c.words) << c.line;
        }
    }
}

TEST(TestScript, UnknownStepsAndMissingWordsAreRefusedWithTheLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"page", "line 1: missing argument"},
        {"page 10000\nwritetext 8097", "line 2: missing argument"},
        {"quit\n\nshow 10000", "line 3: unknown step"},
        {"clickat 500", "line 1: missing argument"},
        {"anycommand", "line 1: missing argument"},
        {"waittitle", "line 1: missing argument"},
        // The hard end has its own name only.
        {"quit\nkillall", "line 2: unknown step"},
    };
    for (const Case& c : cases)
    {
        std::vector<TestScriptStep> steps;
        CString error;
        EXPECT_FALSE(ParseTestScript(c.text, steps, error)) << c.text;
        EXPECT_EQ(std::string(error.GetString()), c.error) << c.text;
    }
}

// A generated script of a few thousand events fits; one beyond the bound is refused whole.
TEST(TestScript, LongGeneratedScriptsFitUpToTheBound)
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "clickat 1 2\n";
    std::vector<TestScriptStep> steps;
    CString error;
    ASSERT_TRUE(ParseTestScript(text, steps, error)) << error.GetString();
    EXPECT_EQ(steps.size(), 10000u);
    text += "quit\n";
    // The vector goes in with the 10000 steps of the first parse, and the text now holds 10001.
    EXPECT_FALSE(ParseTestScript(text, steps, error));
    EXPECT_EQ(std::string(error.GetString()), "too many steps");
    EXPECT_EQ(steps.size(), 10000u);  // the steps read before are kept
}
