// The built program on the simulation company's closing, driven through the display: the tip
// that shows the whole text of a cut-off cell lives only while the pointer is over it and its
// list is in sight.

#include "../support/program/ProgramRunTest.h"
#include "KeysProgramRun.h"

#include <gtest/gtest.h>
#include <png.h>

#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int Lines(const std::string& text)
{
    int n = 0;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        n += line.rfind("popup ", 0) == 0 ? 1 : 0;
    return n;
}

class TitleTip : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
        WriteFile("quit.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    }
};

} // namespace

// F11 shows the closing control; without a window manager the main window has its default size
// (1026 x 770), and the points are thousandths of it: 585 227 is on the first row's cut-off
// "Beskrivning", 100 700 in the navigator below its groups. The tip shows while the pointer
// rests on the cell, and goes when the pointer leaves it, when another page is shown over its
// list, and when a modal dialog (the print central, opened by its command so that neither
// pointer nor keyboard moves) takes the program's input. The pointer's motion reaches the
// program some time after the step that moves it, so the steps wait for the tip to come and to
// go; a tip that never comes or never goes leaves the run to its time limit, and the files
// then say which.
TEST_F(TitleTip, TheTipOfACutOffCellGoesWithThePointerThePageOrAModalDialog)
{
    struct Case
    {
        const char* name;
        const char* steps;
        const char* shot;
    } cases[] = {
        {"the pointer leaves", "moveat 100 700\n", "titeltips-pekaren-bort.png"},
        {"another page", "page 12002\n", "titeltips-annan-sida.png"},
        {"a modal dialog", "command 33056\nwaittitle Utskriftscentral\n", "titeltips-modal-dialog.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string script = std::string("waittitle ") + kClosingTitle + "\npresskey f11\nmoveat 580 227\n" +
                                   "moveat 585 227\nwaitpopups 1\npopups " + Path("shown.txt") + "\n" + c.steps +
                                   "waitpopups 0\npopups " + Path("after.txt") + "\ndesktopshot " + Shot(c.shot) +
                                   "\nquit\n";
        WriteFile("script.txt", script);
        const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 180);
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ASSERT_EQ(Lines(ReadAll(Path("shown.txt"))), 1) << "no tip over the cut-off cell\n" << ReadAll(Path("shown.txt"));
        EXPECT_EQ(Lines(ReadAll(Path("after.txt"))), 0) << ReadAll(Path("after.txt"));
    }
}

namespace {

// A PNG picture: the red, green and blue of each pixel, one after the other, row by row; empty
// when the file cannot be read. Dark: each of the three below half (the frame colour is a dark
// grey; white, the stripes and the selection's blue are not dark). Selected: the selection's
// blue (little red, much blue).
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    bool Dark(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        return p[0] < 128 && p[1] < 128 && p[2] < 128;
    }
    bool Selected(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        return p[0] < 128 && p[2] > 200;
    }
};

Picture ReadPicture(const std::string& path)
{
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
    {
        png_image_free(&image);
        return Picture();
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

} // namespace

// F11 shows the closing control; its first row's "Beskrivning" is cut off at 585 227 (see
// above), the second row's at 585 249 (its rows are 17 pixels high, 22 thousandths of the
// window). A selected row's whole description shows in the tip over the column to its right:
// the tip's thin dark frame sets it apart from the "Text" column it covers, so that the text does
// not read as running on into that column. The row is selected by a click, or by a click on the
// row above and Down.
TEST_F(TitleTip, TheTipOverASelectedRowIsFramedApartFromTheColumnItCovers)
{
    struct Case
    {
        const char* name;
        const char* select;
        const char* row;  // the row's y in thousandths of the window
        const char* shot;
    } cases[] = {
        {"selected by a click", "clickat 585 227\n", "227", "titeltips-markerad-rad-mus.png"},
        {"selected by Down", "clickat 585 227\npresskey down\n", "249", "titeltips-markerad-rad-tangent.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string row = c.row;
        const std::string script = std::string("waittitle ") + kClosingTitle + "\npresskey f11\n" + c.select +
                                   "moveat 100 700\nmoveat 580 " + row + "\nmoveat 585 " + row + "\nwaitpopups 1\npopups " +
                                   Path("shown.txt") + "\ndesktopshot " + Shot(c.shot) + "\nquit\n";
        WriteFile("script.txt", script);
        const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 300);
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        const std::string shown = ReadAll(Path("shown.txt"));
        ASSERT_EQ(Lines(shown), 1) << "no tip over the cut-off cell\n" << shown;
        std::stringstream line(shown.substr(shown.find("popup ") + 6));
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(line >> x >> y >> w >> h) << shown;
        const Picture picture = ReadPicture(Shot(c.shot));
        ASSERT_GT(picture.width, 0) << Shot(c.shot);
        // The row under the tip is the selected one: left of the tip it has the selection's blue.
        EXPECT_TRUE(picture.Selected(x - 2, y + h / 2)) << "the row under the tip " << shown << " is not selected";
        // The frame: the tip's outermost pixels, all the way round.
        int light = 0;
        for (int i = 0; i < w; ++i)
            light += !picture.Dark(x + i, y) + !picture.Dark(x + i, y + h - 1);
        for (int j = 0; j < h; ++j)
            light += !picture.Dark(x, y + j) + !picture.Dark(x + w - 1, y + j);
        EXPECT_EQ(light, 0) << "the tip " << shown << " has " << light << " light pixels on its edge";
    }
}
