// The built program on the simulation company's closing: the three "Diff" fields under the
// amount columns of "Kontoplan och saldon".

#include "../support/program/ProgramRunTest.h"
#include "KeysProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

Rect ReadRect(const std::string& text)
{
    Rect r;
    std::stringstream(text) >> r.x >> r.y >> r.w >> r.h;
    return r;
}

class ChartSumFields : public ProgramRunTest
{
};

} // namespace

// The fields stand under the three amount columns, which lie side by side at the grid's right
// end: each field begins where the one before ends, and the last ends inside the grid (1164),
// not past it.
TEST_F(ChartSumFields, TheDiffFieldsStandUnderTheirColumnsInsideTheGrid)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    const int ids[] = {1831, 1303, 1776};
    std::string script = std::string("waittitle ") + kClosingTitle + "\npage 11004\nrect 1164 " + Path("grid.txt") + "\n";
    for (int id : ids)
        script += "rect " + std::to_string(id) + " " + Path("field-" + std::to_string(id) + ".txt") + "\n";
    script += "screenshot " + Shot("kontoplan-diff-falt.png") + "\nquit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 300);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    const Rect grid = ReadRect(ReadAll(Path("grid.txt")));
    ASSERT_GT(grid.w, 0) << run.output;
    Rect before;
    for (int id : ids)
    {
        SCOPED_TRACE(id);
        const Rect field = ReadRect(ReadAll(Path("field-" + std::to_string(id) + ".txt")));
        ASSERT_GT(field.w, 0);
        if (before.w > 0)
            EXPECT_EQ(field.x, before.x + before.w);
        EXPECT_GT(field.x, grid.x);
        EXPECT_LE(field.x + field.w, grid.x + grid.w);
        before = field;
    }
}
