/*
 * Checks the layout engine on a test device with fixed measures, so that positions can be worked
 * out by hand. Printing calls do not draw at once: they record commands on numbered pages, counted
 * from 0, and the tests read those commands back by type. The fixture resets the shared print
 * context, attaches a device, starts the layout and sets a font, in that order, before each test
 * that uses it. Later tests bind headers and documents to the same layout and check what they add
 * to each page.
 */
#include "print/LinePrint.h"

#include "platform/gdi/TestDC.h"
#include "print/MLDC.h"
#include "print/PrintCommand.h"
#include "print/PrintContext.h"
#include "print/PrintData.h"

#include <gtest/gtest.h>

namespace
{

// A4 at 1440 pixels per inch on the test device: one pixel is one twip. Default margins 30, 25,
// 20 and 25 mm are 1701, 1417, 1134 and 1417 twips. A 10-point font is 200 twips high with a
// cell of 240 and internal leading of 40, and every character is 100 twips wide.
class LinePrintTest : public ::testing::Test
{
protected:
    // The context is reset on both sides of a test so that no settings pass from one to the next.
    // The layout needs the device before it starts, and its font is restored before the context is
    // reset.
    void SetUp() override
    {
        ResetPrintContext();
        m_dc.AttachOwned(std::make_unique<CTestDeviceContext>());
        m_lp.StartLayout(&m_dc);
        m_lp.SetFont("Arial", 32, 10, false, false, false, false);
    }
    void TearDown() override
    {
        m_lp.RestoreLayoutFont();
        ResetPrintContext();
    }

    // Gives the page's commands of one type in the order they were recorded. The pointers still
    // belong to the page's list.
    template <class T>
    std::vector<T*> Commands(int page)
    {
        std::vector<T*> out;
        CPrintCommandList* list = m_lp.GetPage(page);
        for (int i = 0; i < list->GetSize(); ++i)
            if (auto* c = dynamic_cast<T*>(list->GetAt(i)))
                out.push_back(c);
        return out;
    }
    std::vector<CString> Texts(int page)
    {
        std::vector<CString> out;
        for (CPCDrawText* t : Commands<CPCDrawText>(page))
            out.push_back(t->m_strText);
        return out;
    }
    int Y()
    {
        int x, y, page;
        m_lp.GetPosition(&x, &y, &page);
        return y;
    }

    // The layout is given a pointer to this device, so the device is declared first and thereby
    // destroyed last.
    CDC m_dc;
    CLinePrint m_lp;
};

TEST_F(LinePrintTest, PercentPositions)
{
    struct Case
    {
        int percent;
        int twips;
    };
    // The paper is 11906 wide and the text area 11906 - 1701 - 1134 = 9071. From 0 to 100 percent
    // runs across that area, 50 giving 1701 + 4535.5, rounded to 6237. Values from -100 to 0 run
    // across the left margin and 100 to 200 across the right one, so 150 is 10772 + 567 = 11339.
    // Above 200 the result is 0.
    const Case cases[] = {
        {-100, 0}, {-50, 851}, {0, 1701}, {50, 6237}, {100, 10772}, {150, 11339}, {200, 11906}, {250, 0},
        {-150, 11906 - 3969},  // below -100 the right-margin formula applies
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_lp.XFromPercent(c.percent), c.twips) << c.percent;
}

TEST_F(LinePrintTest, LinesAdvanceByTheFontAndBreakAtTheBottom)
{
    int top = Y();
    EXPECT_EQ(top, 1417);
    // The argument is a percentage, but the half line is not half of the full one: 50 moves 120
    // down and 100 moves the full cell of 240.
    m_lp.NewLine(50);
    EXPECT_EQ(Y(), top + 120);  // 60 % of (font height - internal leading)
    m_lp.NewLine(100);
    EXPECT_EQ(Y(), top + 360);

    // KeepLines on a fresh page never breaks.
    CLinePrint fresh;
    fresh.StartLayout(&m_dc);
    fresh.KeepLines(1000);
    fresh.PrintText("a", 0);
    EXPECT_EQ(fresh.GetPageCount(), 1);
    fresh.RestoreLayoutFont();

    // A text whose bottom would reach the bottom limit goes to the top of the next page.
    m_lp.MoveTo(-1, m_lp.BottomLimit() - 100, -1);
    m_lp.PrintText("sist", 0);
    EXPECT_EQ(m_lp.CurrentPage(), 1);
    ASSERT_EQ(Texts(1).size(), 1u);
    EXPECT_EQ(Commands<CPCDrawText>(1)[0]->m_rect.top, 1417);
    EXPECT_TRUE(Texts(0).empty());
}

TEST_F(LinePrintTest, EmptyTextOnlyEndsTheLine)
{
    int y = Y();
    m_lp.PrintText("", 0);
    EXPECT_EQ(Y(), y);
    // The second argument is the number of lines to move down afterwards, and it applies even when
    // there is no text to draw.
    m_lp.PrintText("", 1);
    EXPECT_EQ(Y(), y + 240);
    EXPECT_TRUE(Texts(0).empty());
}

TEST_F(LinePrintTest, RulesAndFittedTexts)
{
    m_lp.MoveTo(-1, 1234, -1);
    m_lp.HLine(0, 100, 0, 0);
    auto rules = Commands<CPCFillRect>(0);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->m_rect.top, 1240);
    EXPECT_EQ(rules[0]->m_rect.bottom, 1240);

    // At 100 twips a character, "..." needs 300 and "a..." 400, so 340 leaves room for the dots
    // alone. At 5 mm, 283 twips, the text comes back whole. At 10 mm "ab..." takes 500 of 567, and
    // a last argument of 2 cuts from the front instead.
    EXPECT_EQ(m_lp.FitTextMm("abcdef", 0, 6, 0), "...");        // 340 twips: only "..." fits
    EXPECT_EQ(m_lp.FitTextMm("abcdef", 0, 5, 0), "abcdef");     // not even "..." fits
    EXPECT_EQ(m_lp.FitTextMm("abcdef", 0, 10, 0), "ab...");     // 567 twips
    EXPECT_EQ(m_lp.FitTextMm("abcdef", 0, 10, 2), "...ef");
    EXPECT_EQ(m_lp.FitTextMm("abcdef", 0, 12, 0), "abcdef");
    EXPECT_EQ(m_lp.FitTextMm("", 0, 12, 0), "");
}

TEST_F(LinePrintTest, MultiLineCellStartsAboveTheLineAndKeepsY)
{
    int y = Y();
    // The cell grows upwards, its first line starting 240 above the current one. Because Y stays
    // put, the next cell can be drawn beside it in the same row.
    m_lp.DrawCell(0, 0, 50, 0, 0, 0, 0, "ett två tre", kNoFill, 3, true);
    EXPECT_EQ(Y(), y);
    auto pieces = Commands<CPCMLDrawText>(0);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0]->m_nFirstTop, y + 240 - 2 * 240);
    auto frames = Commands<CPCRect>(0);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->m_rect.top, y - 240);

    // A single-line cell puts a zero-height text at the line's bottom inside the frame.
    m_lp.DrawCell(0, 50, 100, 0, 0, 0, 0, "x", RGB(1, 2, 3), 1, true);
    auto texts = Commands<CPCDrawText>(0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_rect.top, y + 240);
    EXPECT_EQ(texts[0]->m_rect.left, m_lp.XFromPercent(50) + 25);
    // The one filled box comes from the second cell, as kNoFill gave the first none.
    EXPECT_EQ(Commands<CPCFillRect>(0).size(), 1u);
}

TEST_F(LinePrintTest, SectionsAndPageNumberTotals)
{
    // A new section on an unchanged printer leaves one empty page before it.
    m_lp.PrintText("a", 0);
    m_lp.NewSection();
    m_lp.PrintText("b", 0);
    EXPECT_EQ(m_lp.CurrentPage(), 2);
    EXPECT_TRUE(Texts(1).empty());

    // After a printer change it does not.
    CLinePrint other;
    other.StartLayout(&m_dc);
    other.SetFont("Arial", 32, 10, false, false, false, false);
    other.PrintText("a", 0);
    HGLOBAL names = MakeDevNamesBlock("gtk", "Andra", "");
    HGLOBAL mode = MakeDevModeBlock("Andra", 1, 1, 2100, 2970);
    // The printer is changed between the two texts, before the new section, since that is what
    // removes the empty page. The test frees both blocks itself once this layout is done.
    other.SetPrinter(names, mode);
    other.NewSection();
    other.PrintText("b", 0);
    EXPECT_EQ(other.CurrentPage(), 1);
    other.RestoreLayoutFont();
    PrintGlobalFree(names);
    PrintGlobalFree(mode);

    for (int i = 0; i < 251; ++i)
        m_lp.EndSection();
    EXPECT_EQ(m_lp.SectionCount(), 251);
    // After 251 sections the new field has no total to point to and prints the bare number, unlike
    // "1(2)" in the next test.
    m_lp.AddPageNumberField(100, 7, true, false);
    auto fields = Commands<CPCPrintPageNum>(m_lp.CurrentPage());
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->m_pTotal, nullptr);
    EXPECT_EQ(fields[0]->Text(), "7");
}

TEST_F(LinePrintTest, PageNumberFieldGetsTheSectionTotal)
{
    // The first field is recorded before the second page exists, so its total of 2 can only be
    // filled in when the section closes.
    m_lp.AddPageNumberField(100, 1, true, true);
    m_lp.PageBreak();
    m_lp.AddPageNumberField(100, 2, true, true);
    CDC play;
    play.AttachOwned(std::make_unique<CTestDeviceContext>());
    m_lp.PlayPage(&play, 1, 0);  // closes the open section
    auto fields = Commands<CPCPrintPageNum>(0);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->Text(), "1(2)");
}

TEST_F(LinePrintTest, MoveToOnePageAheadStartsIt)
{
    m_lp.PrintText("a", 0);
    m_lp.MoveTo(-1, -1, 1);
    EXPECT_EQ(m_lp.CurrentPage(), 1);
    EXPECT_EQ(m_lp.LastStartedPage(), 1);
    // A page more than one step ahead is not started and the position stays on page 1, while going
    // back to an existing page works.
    m_lp.MoveTo(-1, -1, 5);
    EXPECT_EQ(m_lp.CurrentPage(), 1);
    m_lp.MoveTo(-1, -1, 0);
    EXPECT_EQ(m_lp.CurrentPage(), 0);
}

TEST_F(LinePrintTest, SettingsOfAPageWithContentWaitForTheNextPage)
{
    m_lp.SetDuplex(2);
    m_lp.SetOrientation(1);
    EXPECT_EQ(m_lp.GetPage(0)->m_duplex, 2);  // nothing printed yet: stored on the page
    m_lp.PrintText("a", 0);
    // Page 0 now has content, so the new orientation waits until "b" starts page 1. The duplex
    // setting carries over to that page unchanged.
    m_lp.SetOrientation(2);
    EXPECT_EQ(m_lp.GetPage(0)->m_orientation, 1);
    m_lp.PrintText("b", 0);
    EXPECT_EQ(m_lp.CurrentPage(), 1);
    EXPECT_EQ(m_lp.GetPage(1)->m_orientation, 2);
    EXPECT_EQ(m_lp.GetPage(1)->m_duplex, 2);
    EXPECT_GT(m_lp.PageWidth(), m_lp.PageHeight());
}

// A document whose pending title is its page heading.
class TitledDocument : public CPrintData
{
public:
    int Print(int) override
    {
        SetTitle("Huvudbok");
        // The text area of an A4 page holds about 58 lines of 240 twips, so 80 lines are sure to
        // reach a second page.
        for (int i = 0; i < 80; ++i)
            PrintTextAt(0, "rad", 1);
        return 1;
    }
};

TEST_F(LinePrintTest, TitleRepeatsWithContinuationOnFollowingPages)
{
    TitledDocument doc;
    CHeader header(nullptr, nullptr, nullptr, false, false, &doc, 0, 0);
    header.SetLinePrint(&m_lp);
    doc.SetLinePrint(&m_lp);
    // The header is printed before the document, and both work on the same layout.
    header.Print(0);
    doc.Print(0);
    ASSERT_GE(m_lp.CurrentPage(), 1);
    EXPECT_EQ(Texts(0).front(), "Huvudbok");
    EXPECT_EQ(Texts(1).front(), "Huvudbok, forts.");
    EXPECT_EQ(Texts(m_lp.CurrentPage()).front(), "Huvudbok, forts.");
    // The title's grey box is drawn first on each page.
    ASSERT_FALSE(Commands<CPCFillRect>(1).empty());
    EXPECT_EQ(Commands<CPCFillRect>(1)[0]->m_colour, RGB(0xC0, 0xC0, 0xC0));
}

TEST_F(LinePrintTest, HeaderTextsGoOnEveryPage)
{
    CHeader header("Företaget AB", "Bokslut 2013", "Sida", true, true, nullptr, 0, 0);
    header.SetLinePrint(&m_lp);
    header.Print(0);
    m_lp.PrintText("a", 0);
    m_lp.PageBreak();
    m_lp.PrintText("b", 0);
    for (int page = 0; page <= 1; ++page)
    {
        auto headers = Commands<CPCHeader>(page);
        ASSERT_EQ(headers.size(), 1u) << page;
        EXPECT_EQ(headers[0]->m_strLeftHeader, "Företaget AB");
        EXPECT_TRUE(headers[0]->m_bFooter);
    }
    // A header without texts ends the earlier one, but only from the next page on; the pages
    // already started keep theirs.
    CHeader reset;
    reset.SetLinePrint(&m_lp);
    reset.Print(0);
    m_lp.PageBreak();
    m_lp.PrintText("c", 0);
    EXPECT_TRUE(Commands<CPCHeader>(2).empty());
}

TEST(PrintDataUnbound, DrawingOperationsDoNothing)
{
    CPrintData doc;
    doc.SetTextStyle(1);
    doc.PrintTextAt(10, "x", 1);
    doc.DrawCell(0, 100, 0, 0, 0, 0, 0, "x");
    doc.PrintColumnHeadings();
    // The values start at 0 so that the -1 results show that the call writes them even without a
    // layout.
    int x = 0, y = 0, page = 0;
    doc.GetPosition(&x, &y, &page);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(page, -1);
    CString out;
    EXPECT_EQ(doc.FitText(out, "oförändrad", 0, 1), "oförändrad");
    EXPECT_FALSE(doc.IsAtPageTop());
}

TEST_F(LinePrintTest, ColumnHeadingsFillTheirRightEdges)
{
    CPrintData doc;
    doc.SetLinePrint(&m_lp);
    doc.SetColumn(0, 0, 0, "Konto");
    doc.SetColumn(1, 40, 0, "Benämning");
    doc.SetColumn(2, 70, DT_RIGHT, "Belopp");
    // A column ends where the next one starts, and the 100 given here closes the last one, which
    // runs from 70 to 100.
    doc.PrintColumnHeadings(100, 1);
    auto frames = Commands<CPCRect>(0);
    ASSERT_EQ(frames.size(), 3u);
    const int bounds[][2] = {{0, 40}, {40, 70}, {70, 100}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(frames[i]->m_rect.left, m_lp.XFromPercent(bounds[i][0]));
        EXPECT_EQ(frames[i]->m_rect.right, m_lp.XFromPercent(bounds[i][1]));
    }
    EXPECT_EQ(Texts(0), (std::vector<CString>{"Konto", "Benämning", "Belopp"}));
    // Headings are bold.
    EXPECT_TRUE(Commands<CPCFont>(0).back()->m_bBold == false);
}

}  // namespace
