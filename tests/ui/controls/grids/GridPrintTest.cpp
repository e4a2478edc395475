/*
 * Prints small grids through the print engine and checks the result twice: in the cell calls
 * recorded on the way, and in the exported PDF, read back as words and as a rendered picture. A
 * grid fixture supplies texts, types and widths, notes each cell it is asked to draw and passes
 * the call on to the real drawing. The tests add a grid to a print job, run the job, and then
 * export that job to PDF. Grids are locals declared before their job, which refers to them by
 * address, so they outlive it.
 */
#include "../../../print/PdfTestSupport.h"

#include "platform/gui/DialogTestDriver.h"
#include "print/LinePrint.h"
#include "print/PdfExport.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "ui/controls/grids/PGridData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A printed grid whose cells are recorded as the engine is asked to draw them.
class CPrintedGrid : public CPGridData
{
public:
    std::vector<std::vector<CString>> cells;
    bool headings = true;
    int stretch = -1;
    struct Cell
    {
        // The edges are in percent of the printed width, not in device units: the four columns of
        // a full row add up to 100.
        int x1, x2;
        CString text;
        UINT format;
    };
    std::vector<Cell> drawn;
    std::vector<int> spacings;

    int GetRowCount() override { return static_cast<int>(cells.size()); }
    // The first row decides the column count, so later rows must be at least as long; GetCellText
    // indexes them without a check.
    int GetColCount() override { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
    CString& GetCellText(CString& text, int row, int col) override
    {
        text = cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
        return text;
    }
    CString& GetColumnHeading(CString& text, int col) override
    {
        static const char* const names[] = {"Konto", "Benämning", "Belopp", "Klar"};
        text = names[col];
        return text;
    }
    // Type 10 makes column 2 an amount column, set flush right; control 611 below makes column 3 a
    // check box.
    int GetCellType(int, int col) override { return col == 2 ? 10 : 1; }
    int GetCellControl(int, int col) override { return col == 3 ? 611 : 608; }
    // Column 1 asks for nothing itself. With stretch = 1 it receives the remainder: 100 - 3 * 20 =
    // 40.
    int GetColumnPercent(int col) override { return col == 1 ? 0 : 20; }
    int GetStretchColumn() override { return stretch; }
    bool PrintColumnHeadings() override { return headings; }
    void DrawCell(int x1, int x2, int l, int t, int r, int b, UINT format, const char* text, COLORREF fill, int lines,
                  bool multiLine) override
    {
        drawn.push_back(Cell{x1, x2, CString(text), format});
        if (GetLinePrint())
            spacings.push_back(GetLinePrint()->m_lineSpacing);
        // Without this call the recording would still fill up, but no text or frame would reach
        // the page.
        CPGridData::DrawCell(x1, x2, l, t, r, b, format, text, fill, lines, multiLine);
    }
};

class GridPrintTest : public ::testing::Test
{
protected:
    // The print context is shared between tests, so it is reset on both sides of each one.
    void SetUp() override { ResetPrintContext(); }
    void TearDown() override { ResetPrintContext(); }
};

} // namespace

TEST_F(GridPrintTest, GridToPdf)
{
    CMeasuringSpooler printer;
    CTestFolder folder;
    CPrintedGrid grid;
    grid.stretch = 1;
    grid.cells = {{"1930", "Företagskonto", "12 500,00", "1"},
                  {"2440", "Leverantörsskulder", "-3 200,00", "0"},
                  {"8999", "Årets resultat", "9 300,00", "1"}};
    CPrintHandler job;
    job.AddPrintDataRef(&grid, 0);
    job.m_bAskPrinter = 0;
    ASSERT_TRUE(job.PrintWithDialog());
    std::string file = folder.File("grid.pdf");
    CString path = file.c_str();
    ASSERT_TRUE(ExportPagesToPdf(job, false, false, &path, nullptr, true));
    std::vector<CPdfWord> words = PdfWords(file);
    int headings = 0;
    // The comparison is of whole words, so "Företagskonto" does not count as a heading.
    for (const CPdfWord& w : words)
        if (w.text == "Konto")
            ++headings;
    EXPECT_EQ(headings, 1);
    // The PDF words are split at spaces: "12 500,00" comes back as "12" and "500,00". The last
    // part carries the right edge that the amounts must share.
    const CPdfWord* a = FindPdfWord(words, "500,00");
    const CPdfWord* b = FindPdfWord(words, "200,00");
    const CPdfWord* c = FindPdfWord(words, "300,00");
    ASSERT_TRUE(a && b && c);
    EXPECT_LT(std::fabs(a->xMax - b->xMax), 0.6);
    EXPECT_LT(std::fabs(a->xMax - c->xMax), 0.6);
    int crosses = 0;
    for (const CPdfWord& w : words)
        if (w.text == "X")
            ++crosses;
    EXPECT_EQ(crosses, 2);
    EXPECT_NE(FindPdfWord(words, "Företagskonto"), nullptr);
    // Leaves a picture for a person to look at; no check depends on it.
    RunTool("pdftoppm", {"-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile", file,
                         std::string(GetTestProgramFolder()) + "/grid-print"});

    // The stretch column gets exactly what the others leave.
    int widths[4] = {};
    // The heading row is drawn first, so entries 0 to 3 are its four cells.
    for (size_t i = 0; i < 4; ++i)
        widths[i] = grid.drawn[i].x2 - grid.drawn[i].x1;
    EXPECT_EQ(widths[0], 20);
    EXPECT_EQ(widths[1], 40);
    EXPECT_EQ(widths[2] + widths[3], 40);
    // A check box holding "0" prints nothing (a blank cell), one holding "1" an X.
    EXPECT_EQ(grid.drawn[7].text, "X");
    // Entries run row by row after the four headings: 4 to 7 are the first data row and 8 to 11
    // the second, so 11 is the check box of "2440".
    EXPECT_EQ(grid.drawn[11].text, " ");
}

TEST_F(GridPrintTest, NoHeadingsAndEmptyGrids)
{
    CMeasuringSpooler printer;
    CPrintedGrid grid;
    grid.headings = false;
    grid.cells = {{"1930", "Företagskonto", "12 500,00", "1"}};
    CPrintHandler job;
    job.AddPrintDataRef(&grid, 0);
    job.m_bAskPrinter = 0;
    ASSERT_TRUE(job.PrintWithDialog());
    // One row of four cells and no heading row before it.
    ASSERT_EQ(grid.drawn.size(), 4u);
    EXPECT_EQ(grid.drawn[0].text, "1930");

    // Rows but no columns: nothing, and the spacing stays.
    CPrintedGrid empty;
    empty.cells = {{}, {}};
    CLinePrint lp;
    empty.SetLinePrint(&lp);
    lp.m_lineSpacing = 133;
    EXPECT_EQ(empty.Print(0), 1);
    EXPECT_TRUE(empty.drawn.empty());
    EXPECT_EQ(lp.m_lineSpacing, 133);
    // lp is declared after the grid and so destroyed before it; detaching keeps the grid from
    // holding a dead pointer.
    empty.SetLinePrint(nullptr);

    // The stretch column takes nothing when the others fill the page.
    struct Wide : CPrintedGrid
    {
        // The other three columns ask for 180 percent, which would leave -80 for the stretch
        // column. Its width must stop at 0, and its own 60 is not used.
        int GetColumnPercent(int) override { return 60; }
    } wide;
    wide.stretch = 0;
    wide.cells = {{"a", "b", "c", "d"}};
    CPrintHandler job2;
    job2.AddPrintDataRef(&wide, 0);
    job2.m_bAskPrinter = 0;
    ASSERT_TRUE(job2.PrintWithDialog());
    ASSERT_GE(wide.drawn.size(), 4u);
    EXPECT_EQ(wide.drawn[0].x2 - wide.drawn[0].x1, 0);
}

namespace {

// A grey picture of pdftoppm's PGM output; empty when it cannot be read.
struct CGreyPage
{
    // Either pixels holds width * height bytes, row after row, or all three are empty or zero.
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool Dark(int x, int y) const
    {
        // Points outside the picture count as light, so a search may run past an edge without
        // clipping.
        return x >= 0 && y >= 0 && x < width && y < height &&
               pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] < 128;
    }
    // A row dark over nine tenths of x0..x1: a frame line.
    bool LineAt(int y, int x0, int x1) const
    {
        int dark = 0;
        for (int x = x0; x <= x1; ++x)
            dark += Dark(x, y) ? 1 : 0;
        // Both ends are included and the test stays in integers: for x0 = 10 and x1 = 29, 18 dark
        // pixels of 20 pass (180 >= 180) and 17 do not. A span of a single pixel is no line.
        return x1 > x0 && dark * 10 >= (x1 - x0 + 1) * 9;
    }
};

CGreyPage ReadPgm(const std::string& path)
{
    CGreyPage page;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return page;
    int maxValue = 0;
    // The fgetc takes the single whitespace byte that ends the header. A space in the scan format
    // would skip every whitespace-like byte, and so could eat the first pixels. The size limits
    // bound the allocation below.
    if (std::fscanf(f, "P5 %d %d %d", &page.width, &page.height, &maxValue) == 3 && page.width > 0 &&
        page.height > 0 && page.width < 20000 && page.height < 20000 && std::fgetc(f) != EOF)
    {
        page.pixels.resize(static_cast<size_t>(page.width) * static_cast<size_t>(page.height));
        if (std::fread(page.pixels.data(), 1, page.pixels.size(), f) != page.pixels.size())
            page.pixels.clear();
    }
    std::fclose(f);
    // A bad header or a short read ends here, so a caller needs to test only the width.
    if (page.pixels.empty())
        page.width = page.height = 0;
    return page;
}

} // namespace

TEST_F(GridPrintTest, EveryCellTextSitsInsideItsFrame)
{
    CMeasuringSpooler printer;
    CTestFolder folder;
    CPrintedGrid grid;
    grid.stretch = 1;
    grid.cells = {{"1930", "Företagskonto", "12 500,00", "1"}, {"8999", "Årets resultat", "9 300,00", "0"}};
    CPrintHandler job;
    job.AddPrintDataRef(&grid, 0);
    job.m_bAskPrinter = 0;
    ASSERT_TRUE(job.PrintWithDialog());
    std::string file = folder.File("frames.pdf");
    CString path = file.c_str();
    ASSERT_TRUE(ExportPagesToPdf(job, false, false, &path, nullptr, true));
    std::vector<CPdfWord> words = PdfWords(file);
    // With -singlefile no page number is added to the name, and -gray gives the .pgm ending read
    // below.
    RunTool("pdftoppm", {"-gray", "-r", "144", "-f", "1", "-l", "1", "-singlefile", file, folder.File("frames")});
    const CGreyPage page = ReadPgm(folder.File("frames.pgm"));
    ASSERT_GT(page.width, 0);

    // The boxed heading row: a frame line just above and just below each heading, none
    // through it.
    int headingBottom = -1;
    for (const char* text : {"Konto", "Benämning", "Belopp", "Klar"})
    {
        const CPdfWord* w = FindPdfWord(words, text);
        ASSERT_NE(w, nullptr) << text;
        // Word positions are in points, 72 to the inch, and the picture has 144 pixels to the
        // inch, hence the factor 2.
        const int x0 = static_cast<int>(w->xMin * 2), x1 = static_cast<int>(w->xMax * 2);
        const int top = static_cast<int>(w->yMin * 2), bottom = static_cast<int>(w->yMax * 2);
        const int reach = bottom - top;
        int above = -1, below = -1;
        // Searches outwards from the text, at most one text height, and stops at the nearest line.
        // With top 100 and bottom 120 it looks at rows 100 up to 80, then 120 down to 140.
        for (int y = top; y >= top - reach && above < 0; --y)
            if (page.LineAt(y, x0, x1))
                above = y;
        for (int y = bottom; y <= bottom + reach && below < 0; ++y)
            if (page.LineAt(y, x0, x1))
                below = y;
        EXPECT_GE(above, 0) << text;
        EXPECT_GE(below, 0) << text;
        // Two pixels are left out at each end, so that a frame line touching the word's box is not
        // taken for one through the text.
        for (int y = top + 2; y < bottom - 2; ++y)
            EXPECT_FALSE(page.LineAt(y, x0, x1)) << text << " " << y;
        // Keeps the lowest frame line under any heading, from which the gap to the first row is
        // measured.
        headingBottom = std::max(headingBottom, below);
    }
    // The first row follows at once, not a line further down.
    const CPdfWord* first = FindPdfWord(words, "1930");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->yMin * 2, headingBottom);
    // The gap must be smaller than the text's own height in pixels: a word 10 points high allows
    // less than 20.
    EXPECT_LT(first->yMin * 2 - headingBottom, (first->yMax - first->yMin) * 2);
}
