// Drawing a layout on the test device: values that do not fit, page-break bands, printed check
// boxes, the input highlight and the drawing guard.

#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "schedules/framework/layout/LayoutResource.h"
#include "schedules/framework/layout/LayoutSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Field values by id: kind and text; state 0 for all.
class CValueSchedule : public CLayoutSchedule
{
public:
    struct Value
    {
        int kind;
        std::string text;
    };
    std::map<int, Value> values;

    // A field without a value has state -1, in step with GetFieldValue, which refuses it.
    int GetFieldState(int id) override { return values.count(id) ? 0 : -1; }
    bool GetFieldValue(int id, int& kind, int& width, char* buffer, int size, int* = nullptr) override
    {
        auto it = values.find(id);
        if (it == values.end())
            return false;
        kind = it->second.kind;
        width = 0;
        // strncpy leaves out the closing zero when the text fills the room, so it is written
        // separately; size must be at least 1.
        std::strncpy(buffer, it->second.text.c_str(), static_cast<size_t>(size - 1));
        buffer[size - 1] = '\0';
        return true;
    }
};

// The layout context is shared between tests. Resetting it on both sides keeps a raised drawing
// guard or a print inset from reaching the next one.
class LayoutDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetLayoutContext(); }
    void TearDown() override { ResetLayoutContext(); }

    // A failed ASSERT leaves only this helper, not the calling test. The sources here use id 230,
    // the one DrawOn loads.
    void Register(const std::string& source)
    {
        CompiledLayout layout;
        std::string error;
        ASSERT_TRUE(CompileLayoutSource(source, "test.lay", layout, error)) << error;
        RegisterLayoutResource(layout.id, layout.bytes);
    }
    // Draws page 1 of resource 230 in the mode on a fresh device; the calls it made.
    std::vector<CTestDCCall> DrawOn(CTestDeviceContext& device, int layoutMode, int drawMode = 0)
    {
        CBlkDescr layout(layoutMode);
        const int ids[] = {230, -1};
        EXPECT_GE(layout.Load(ids, nullptr, 100, nullptr, &device, &schedule, layoutMode == 1), 0);
        CDC dc;
        dc.Attach(&device);
        if (layoutMode == 1) {
            // One logical unit becomes a twip whatever the printer's resolution, so the cells'
            // coordinates can be used as they are. This has to be in place before Draw.
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1440, 1440);
            dc.SetViewportExt(device.GetDeviceCaps(LOGPIXELSX), device.GetDeviceCaps(LOGPIXELSY));
        }
        // Only the calls of Draw itself are wanted, so those made while loading and setting up are
        // dropped.
        device.ClearCalls();
        EXPECT_EQ(layout.Draw(&dc, &schedule, -1, drawMode), 0);
        // Release frees the pages, so the cells are copied out first for the tests to compare
        // with.
        cells = layout.GetPage(0) ? layout.GetPage(0)->cells : std::vector<LayoutCell>();
        dc.Detach();
        layout.Release();
        return device.Calls();
    }
    // The result points into the vector passed in, which the caller must keep; it is null when no
    // call drew exactly this text.
    static const CTestDCCall* FindText(const std::vector<CTestDCCall>& calls, const char* text)
    {
        for (const CTestDCCall& c : calls)
            if (c.kind == "DrawText" && c.text == text)
                return &c;
        return nullptr;
    }
    // Looks in the cells of the last DrawOn. A frame can carry the same id, so only a content cell
    // counts; null if there is none.
    const LayoutCell* Cell(int id) const
    {
        for (const LayoutCell& c : cells)
            if (c.controlId == id && c.kind == CELLKIND_CONTENT)
                return &c;
        return nullptr;
    }

    CValueSchedule schedule;
    std::vector<LayoutCell> cells;
    CTestDeviceContext screen{1280, 1024, 96, 96, DT_RASDISPLAY};
    CTestDeviceContext printer;
};

TEST_F(LayoutDrawingTest, NumbersThatDoNotFitLoseTheirSpacesThenTheirAlignmentAndTextsKeepBoth)
{
    // Font 18 is 13 pixels high on the test device: 6.5 pixels a character.
    Register(R"(layout 230
cell rect=0,0,1200,300 kind=1 type=2 id=1 font=18 valign=bottom screen print
cell rect=0,400,720,700 kind=1 type=2 id=2 font=18 valign=bottom screen print
cell rect=0,800,720,1100 kind=1 type=2 id=3 font=18 valign=bottom screen print
cell rect=0,1200,4000,1500 kind=1 type=4 id=4 font=18 valign=bottom screen print
)");
    // At 15 twips a pixel cell 1 is 80 pixels wide and cell 2 is 48. The 12 characters of "1 234
    // 567,00" take 78 pixels, too many once the cell's inner edge is taken off; the 10 left
    // without spaces take 65, which fits cell 1 but not cell 2. Cell 3 holds a text of 71.5
    // pixels, also too wide for its 48, and is left as it is.
    schedule.values = {{1, {10, "1 234 567,00"}}, {2, {10, "1 234 567,00"}}, {3, {1, "a b c d e f"}}, {4, {10, "5,00"}}};
    const auto calls = DrawOn(screen, 0);
    struct Case
    {
        const char* text;
        bool right;
    } cases[] = {
        {"1234567,00", true},  // without spaces it fits
        {"1234567,00", false}, // still too wide: from the left
        {"a b c d e f", true}, // a text keeps its spaces
        {"5,00", true},
    };
    std::vector<const CTestDCCall*> drawn;
    for (const CTestDCCall& c : calls)
        if (c.kind == "DrawText")
            drawn.push_back(&c);
    ASSERT_EQ(drawn.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The cells are drawn in source order, which is what pairs drawn[i] with cases[i].
        EXPECT_EQ(std::string(drawn[i]->text), cases[i].text) << i;
        EXPECT_EQ((drawn[i]->flags & DT_RIGHT) != 0, cases[i].right) << i;
    }
    // The input fields are light yellow, the output field is not.
    int yellow = 0;
    for (const CTestDCCall& c : calls)
        if (c.kind == "Fill" && c.colour == RGB(255, 255, 192))
            ++yellow;
    EXPECT_EQ(yellow, 3);
}

TEST_F(LayoutDrawingTest, PageBreakBandsAreDrawnOnTheScreenOnly)
{
    Register(R"(layout 230
cell rect=567,100,3000,400 kind=1 type=1 font=6 valign=bottom left screen print text1="Belopp"
cell rect=567,500,3000,800 kind=3 type=6 font=6 valign=bottom left screen text1="Sida 2"
)");
    const auto onScreen = DrawOn(screen, 0);
    const CTestDCCall* band = FindText(onScreen, "Sida 2");
    ASSERT_TRUE(band);
    // The band does not keep to its own 567 to 3000 twips but runs from 1 to 10000, past the 1280
    // pixels of the screen.
    EXPECT_EQ(band->rect.left, 1);
    EXPECT_EQ(band->rect.right, 10000);
    EXPECT_TRUE(FindText(onScreen, "Belopp"));

    const auto printed = DrawOn(printer, 1);
    EXPECT_FALSE(FindText(printed, "Sida 2"));
    EXPECT_TRUE(FindText(printed, "Belopp"));
}

TEST_F(LayoutDrawingTest, APrintedCheckBoxHoldingYesHasItsCross)
{
    Register(R"(layout 230
cell rect=1000,1000,1400,1400 kind=1 type=2 id=15 check screen print
)");
    for (const char* value : {"J", "N"}) {
        schedule.values = {{15, {15, value}}};
        const auto calls = DrawOn(printer, 1);
        const LayoutCell* c = nullptr;
        for (const LayoutCell& cell : cells)
            if (cell.controlId == 15)
                c = &cell;
        ASSERT_TRUE(c);
        std::vector<std::pair<CPoint, CPoint>> lines;
        bool square = false;
        for (const CTestDCCall& call : calls) {
            // Pen width 20 tells the strokes of the cross from other lines.
            if (call.kind == "LineTo" && call.penWidth == 20)
                lines.push_back({call.from, call.to});
            // The box is a square of 284 twips in the cell's lower left corner and does not fill
            // the cell.
            if (call.kind == "Rectangle" && call.rect == CRect(c->left, c->bottom - 284, c->left + 284, c->bottom))
                square = true;
        }
        EXPECT_TRUE(square) << value;
        if (std::string(value) == "N") {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        // The strokes stay about 80 twips inside the box, from 80 to 284 - 80 = 204. The first
        // falls and the second rises, the first lying one twip lower.
        EXPECT_EQ(lines[0].first, CPoint(c->left + 80, c->bottom - 203));
        EXPECT_EQ(lines[0].second, CPoint(c->left + 204, c->bottom - 79));
        EXPECT_EQ(lines[1].first, CPoint(c->left + 80, c->bottom - 80));
        EXPECT_EQ(lines[1].second, CPoint(c->left + 204, c->bottom - 204));
    }
}

TEST_F(LayoutDrawingTest, ModesAndTheGuardLimitWhatIsDrawn)
{
    Register(R"(layout 230
cell rect=0,0,2000,300 kind=1 type=1 font=6 valign=bottom left screen print text1="Rubrik"
cell rect=0,400,2000,700 kind=1 type=2 id=1 font=18 valign=bottom screen print
cell rect=0,800,2000,1100 kind=1 type=4 id=2 font=18 valign=bottom screen print
)");
    schedule.values = {{1, {10, "7,00"}}, {2, {10, "8,00"}}};
    // Draw mode 0 shows everything, 1 only the output field and 2 everything but the label.
    struct Case
    {
        int mode;
        bool label, input, output;
    } cases[] = {{0, true, true, true}, {1, false, false, true}, {2, false, true, true}};
    for (const Case& k : cases) {
        const auto calls = DrawOn(screen, 0, k.mode);
        EXPECT_EQ(FindText(calls, "Rubrik") != nullptr, k.label) << k.mode;
        EXPECT_EQ(FindText(calls, "7,00") != nullptr, k.input) << k.mode;
        EXPECT_EQ(FindText(calls, "8,00") != nullptr, k.output) << k.mode;
    }

    // A drawing while another runs draws nothing.
    CBlkDescr layout(0);
    const int ids[] = {230, -1};
    ASSERT_GE(layout.Load(ids, nullptr, 100, nullptr, &screen, &schedule, false), 0);
    CDC dc;
    dc.Attach(&screen);
    screen.ClearCalls();
    // The flag is raised by hand between Load and Draw, which DrawOn has no place for. Draw then
    // returns -1, whereas a page out of range returns 0. Left raised, it would stop the next Draw
    // as well.
    GetLayoutContext().drawing = true;
    EXPECT_EQ(layout.Draw(&dc, &schedule, -1, 0), -1);
    GetLayoutContext().drawing = false;
    EXPECT_TRUE(screen.Calls().empty());
    // A page that does not exist draws nothing either.
    EXPECT_EQ(layout.Draw(&dc, &schedule, 2, 0), 0);
    EXPECT_TRUE(screen.Calls().empty());
    dc.Detach();
    layout.Release();
}

TEST_F(LayoutDrawingTest, FramesDrawTheirSidesSolidDottedOrRounded)
{
    Register(R"(layout 230
cell rect=0,0,1500,300 kind=0 lines=1,1,1,1 screen print
cell rect=0,600,1500,900 kind=0 lines=1,1,1,1 rounded screen print
cell rect=0,1200,1500,1500 kind=0 lines=0,0,0,2 screen print
)");
    // The three frames separate the ways of drawing: four solid sides become one Rectangle, the
    // rounded frame a Polygon, and the last has a single dotted side. Both mark counts come to 34:
    // pixels 0, 3 up to 99 on the screen and twips 0, 45 up to 1485 on paper.
    struct Case
    {
        CTestDeviceContext* device;
        int mode;
        const char* markKind; // how the dotted side is marked
        int marks;
    } cases[] = {
        // 100 pixels: a pixel at every third (96 / 32) point.
        {&screen, 0, "SetPixel", 100 / 3 + 1},
        // 1500 twips: a short stroke at every 45th (1440 / 32) point.
        {&printer, 1, "LineTo", 1500 / 45 + 1},
    };
    for (const Case& c : cases) {
        const auto calls = DrawOn(*c.device, c.mode);
        int rectangles = 0, polygons = 0, marks = 0;
        for (const CTestDCCall& call : calls) {
            rectangles += call.kind == "Rectangle";
            polygons += call.kind == "Polygon";
            // The solid frames must add no marks of this kind, or the count would be too high.
            marks += call.kind == c.markKind;
        }
        EXPECT_EQ(rectangles, 1) << c.mode;
        EXPECT_EQ(polygons, 1) << c.mode;
        EXPECT_EQ(marks, c.marks) << c.mode;
    }
}

TEST_F(LayoutDrawingTest, PrintedValuesKeepADistanceFromTheirSideWhileASchedulePrints)
{
    // Font 18 on paper is 200 twips high: "5,00" is 400 twips wide.
    Register(R"(layout 230
cell rect=0,0,3000,300 kind=1 type=2 id=1 font=18 valign=bottom right screen print
cell rect=0,400,600,700 kind=1 type=2 id=2 font=18 valign=bottom right screen print
cell rect=0,800,3000,1100 kind=1 type=2 id=3 font=18 valign=bottom left screen print
)");
    schedule.values = {{1, {10, "5,00"}}, {2, {10, "5,00"}}, {3, {10, "6,00"}}};
    for (int inset : {0, 10}) {
        // The inset is raised for the drawing only and put back at once, before an ASSERT below
        // can leave the test.
        GetLayoutContext().printInset = inset;
        const auto calls = DrawOn(printer, 1);
        GetLayoutContext().printInset = 0;
        std::vector<CRect> rects;
        for (const CTestDCCall& c : calls)
            if (c.kind == "DrawText")
                rects.push_back(c.rect);
        ASSERT_EQ(rects.size(), 3u);
        const LayoutCell* wide = Cell(1);
        const LayoutCell* narrow = Cell(2);
        const LayoutCell* left = Cell(3);
        ASSERT_TRUE(wide && narrow && left);
        // With the inset a value moves 144 twips off its side, or half the free room where that is
        // less. In cell 2 at most 600 - 400 = 200 twips are free, so half of that applies.
        const int free = narrow->right - narrow->left - 400;
        EXPECT_EQ(rects[0].right, wide->right - (inset ? 144 : 0)) << inset;
        EXPECT_EQ(rects[1].right, narrow->right - (inset ? free / 2 : 0)) << inset;
        EXPECT_EQ(rects[2].left, left->left + (inset ? 144 : 0)) << inset;
    }
}

TEST_F(LayoutDrawingTest, ButtonFontsFollowTheZoomAndTheScreenWidth)
{
    // The expected value is an index into the font table, not a size: font 19 enlarged to 150
    // percent is 3. At 100 percent font 13 becomes 6 on a screen 640 pixels wide, while font 18
    // stays as it is.
    struct Case
    {
        int font, zoom, width, expected;
    } cases[] = {
        {13, 50, 1024, 4}, {13, 100, 1024, 13}, {13, 150, 1024, 19}, {18, 50, 1024, 6}, {18, 150, 1024, 22},
        {19, 50, 1024, 0}, {19, 150, 1024, 3},  {4, 150, 1024, 5},   {4, 50, 1024, 4},  {13, 100, 640, 6},
        {19, 150, 640, 6}, {18, 100, 640, 18},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBlkDescr::ButtonFontIndex(c.font, c.zoom, c.width), c.expected) << c.font << " " << c.zoom;
}

} // namespace
