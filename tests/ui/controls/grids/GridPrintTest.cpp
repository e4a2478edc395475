#include "../../../print/PdfTestSupport.h"

#include "platform/gui/DialogTestDriver.h"
#include "print/LinePrint.h"
#include "print/PdfExport.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "ui/controls/grids/PGridData.h"

#include <gtest/gtest.h>

#include <cmath>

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
        int x1, x2;
        CString text;
        UINT format;
    };
    std::vector<Cell> drawn;
    std::vector<int> spacings;

    int GetRowCount() override { return static_cast<int>(cells.size()); }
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
    int GetCellType(int, int col) override { return col == 2 ? 10 : 1; }
    int GetCellControl(int, int col) override { return col == 3 ? 611 : 608; }
    int GetColumnPercent(int col) override { return col == 1 ? 0 : 20; }
    int GetStretchColumn() override { return stretch; }
    bool PrintColumnHeadings() override { return headings; }
    void DrawCell(int x1, int x2, int l, int t, int r, int b, UINT format, const char* text, COLORREF fill, int lines,
                  bool multiLine) override
    {
        drawn.push_back(Cell{x1, x2, CString(text), format});
        if (GetLinePrint())
            spacings.push_back(GetLinePrint()->m_lineSpacing);
        CPGridData::DrawCell(x1, x2, l, t, r, b, format, text, fill, lines, multiLine);
    }
};

class GridPrintTest : public ::testing::Test
{
protected:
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
    for (const CPdfWord& w : words)
        if (w.text == "Konto")
            ++headings;
    EXPECT_EQ(headings, 1);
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
    RunTool("pdftoppm", {"-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile", file,
                         std::string(GetTestProgramFolder()) + "/grid-print"});

    // The stretch column gets exactly what the others leave.
    int widths[4] = {};
    for (size_t i = 0; i < 4; ++i)
        widths[i] = grid.drawn[i].x2 - grid.drawn[i].x1;
    EXPECT_EQ(widths[0], 20);
    EXPECT_EQ(widths[1], 40);
    EXPECT_EQ(widths[2] + widths[3], 40);
    // A check box holding "0" prints nothing (a blank cell), one holding "1" an X.
    EXPECT_EQ(grid.drawn[7].text, "X");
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
    empty.SetLinePrint(nullptr);

    // The stretch column takes nothing when the others fill the page.
    struct Wide : CPrintedGrid
    {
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
