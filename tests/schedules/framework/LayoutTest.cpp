/*
 * Follows a layout along its whole way: source text is compiled to resource bytes, the bytes are
 * parsed and registered under an id, and Load expands them into pages that can be queried, drawn
 * or printed. Many of the tests register a small source of their own, which has to happen before
 * the Load that names its id, and compare the cells that come out. Expected positions are in
 * pixels of 15 twips for the screen and in twips for the test printer, which has 1440 dots an
 * inch. The layout context is shared state and is reset around each test.
 */
#include "ScheduleTestSupport.h"

#include "platform/gdi/TestDC.h"
#include "print/LinePrint.h"
#include "print/PrinterSystem.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "schedules/framework/layout/LayoutResource.h"
#include "schedules/framework/layout/LayoutSource.h"

#include <set>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Compile(const std::string& source)
{
    CompiledLayout layout;
    std::string error;
    EXPECT_TRUE(CompileLayoutSource(source, "test.lay", layout, error)) << error;
    return layout.bytes;
}

std::string CompileError(const std::string& source)
{
    CompiledLayout layout;
    std::string error;
    EXPECT_FALSE(CompileLayoutSource(source, "bad.lay", layout, error)) << source;
    return error;
}

// The bytes of one cell as the format table gives them.
void PutCell(Bytes& out, int left, int top, int right, int bottom, int section, unsigned bits, int id, unsigned lines,
             unsigned align, unsigned print, int text1, int text2)
{
    // Values go low byte first, and a negative one keeps its two's complement: -10 becomes F6 FF.
    // The fields add up to 21 bytes a cell, with the word of bits at 9, the id at 11 and text 1 at
    // 17.
    auto put16 = [&](int v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    };
    put16(left);
    put16(top);
    put16(right);
    put16(bottom);
    out.push_back(static_cast<unsigned char>(section));
    put16(static_cast<int>(bits));
    put16(id);
    put16(static_cast<int>(lines));
    out.push_back(static_cast<unsigned char>(align));
    out.push_back(static_cast<unsigned char>(print));
    put16(text1);
    put16(text2);
}

class LayoutTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        ResetLayoutContext();
    }
    void TearDown() override
    {
        ResetLayoutContext();
        ScheduleTest::TearDown();
    }
    void Register(const std::string& source)
    {
        CompiledLayout layout;
        std::string error;
        ASSERT_TRUE(CompileLayoutSource(source, "test.lay", layout, error)) << error;
        RegisterLayoutResource(layout.id, layout.bytes);
    }
    // Loads a list on the test device: the screen at 96 dpi, or a printer at 1440 dpi.
    int Load(CBlkDescr& layout, std::vector<int> ids, const unsigned char* skip = nullptr,
             CLayoutSchedule* schedule = nullptr)
    {
        // The list comes by value, so the end mark -1 is added to a copy and the tests name plain
        // ids. The layout's mode picks both the device and the print flag, which keeps the two
        // from disagreeing.
        ids.push_back(-1);
        return layout.Load(ids.data(), skip, 100, nullptr, layout.GetMode() == 0 ? &screen : &printer, schedule,
                           layout.GetMode() == 1);
    }
    // The pointers lead into the layout's pages and end with the Release that frees them. Frames
    // are returned along with contents when both carry the id.
    static std::vector<const LayoutCell*> WithId(const CBlkDescr& layout, int id)
    {
        std::vector<const LayoutCell*> found;
        for (int p = 0; p < layout.GetLoadedPageCount(); ++p)
            for (const LayoutCell& c : layout.GetPage(p)->cells)
                if (c.controlId == id)
                    found.push_back(&c);
        return found;
    }
    static std::vector<std::string> Texts(const CBlkDescr& layout)
    {
        std::vector<std::string> texts;
        for (int p = 0; p < layout.GetLoadedPageCount(); ++p) {
            const LayoutPage& page = *layout.GetPage(p);
            for (const LayoutCell& c : page.cells)
                if (*page.Text(c.text1))
                    texts.push_back(page.Text(c.text1));
        }
        return texts;
    }

    CTestDeviceContext screen{1280, 1024, 96, 96, DT_RASDISPLAY};
    CTestDeviceContext printer;
};

} // namespace

TEST_F(LayoutTest, SourceCompilesToTheResourceBytes)
{
    const Bytes bytes = Compile(R"(# a small layout
layout 120 newpage
cell rect=0,0,3000,300 kind=0 type=1 font=6 lines=1,1,1,1 left screen print text1="Konto"
cell rect=3000,0,6000,300 kind=1 type=2 id=61 font=18 right valign=bottom screen print
cell rect=0,300,6000,330 kind=7 screen text1="35"
cell rect=0,330,6000,630 kind=1 type=2 id=1000 lines=0,4,0,5 rounded wrap check above screen print # a row
cell rect=0,330,6000,630 kind=8 screen
cell rect=-10,700,6000,1000 section=127 fill=2 type=1 font=5 valign=center screen print text1="A\nB\f05""C"""
)");
    // Each cell adds its two texts in turn, an empty one as a lone zero and none shared: "Konto"
    // lies at 0, its text 2 at 6, "35" at 9 and the last cell's text 1 at 17. The literal is
    // broken before "35" because \035 would be read as one octal character, and the length 30 is
    // given because the text holds zeros.
    const std::string texts("Konto\0\0\0\0" "35\0\0\0\0\0\0" "A\\nB\\f05\"C\"\0\0", 30);
    Bytes expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(texts.size()), 0};
    expected.insert(expected.end(), texts.begin(), texts.end());
    expected.push_back(6);
    expected.push_back(0);
    // In the word of bits the kind starts at bit 0, the fill at 4, the type at 6 and the font at
    // 10. The lines word has three bits a side, from bits 0, 3, 6 and 9, with the vertical
    // alignment above them: bottom is 0x8000 and center 0x4000. A cell without valign, like this
    // one, has neither.
    PutCell(expected, 0, 0, 3000, 300, 0, 0 | 1 << 6 | 6 << 10, 0, 1 | 1 << 3 | 1 << 6 | 1 << 9, 0x81, 1, 0, 6);
    PutCell(expected, 3000, 0, 6000, 300, 0, 1 | 2 << 6 | 18 << 10, 61, 0x8000, 0x84, 1, 7, 8);
    PutCell(expected, 0, 300, 6000, 330, 0, 7, 0, 0, 0x80, 0, 9, 12);
    PutCell(expected, 0, 330, 6000, 630, 0, 1 | 2 << 6, 1000, 4 << 3 | 5 << 9 | 0x1000, 0x80 | 0x40 | 0x20 | 0x08, 1,
            13, 14);
    PutCell(expected, 0, 330, 6000, 630, 0, 8, 0, 0, 0x80, 0, 15, 16);
    PutCell(expected, -10, 700, 6000, 1000, 127, 0 | 2 << 4 | 1 << 6 | 5 << 10, 0, 0x4000, 0x80, 1, 17, 29);
    EXPECT_EQ(bytes, expected);

    RawLayout raw;
    ASSERT_TRUE(ParseLayoutResource(bytes.data(), bytes.size(), raw));
    // Reading back must keep the sign of -10. The escapes are still as written, since it is Load
    // that splits them into runs.
    ASSERT_EQ(raw.cells.size(), 6u);
    EXPECT_EQ(raw.cells[5].left, -10);
    EXPECT_STREQ(raw.Text(raw.cells[5].text1), "A\\nB\\f05\"C\"");
    EXPECT_EQ(raw.cells[1].controlId, 61);
}

TEST_F(LayoutTest, CompilerRefusesWithFileAndLine)
{
    struct Case
    {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"layout 99\n", "bad.lay:1: id 99 lies outside 100..250"},
        {"layout 251\n", "bad.lay:1: id 251 lies outside 100..250"},
        {"layout 120\ncell rect=0,70000,10,10\n", "bad.lay:2: rect 70000 lies outside 0..65535"},
        {"layout 120\ncell rect=-40000,0,10,10\n", "bad.lay:2: rect -40000 lies outside -32768..32767"},
        {"layout 120\n\ncell rect=0,0,10,10 font=28\n", "bad.lay:3: font 28 lies outside 0..27"},
        {"layout 120\ncell rect=0,0,10,10 kind=7\ncell rect=0,0,10,10\n", "bad.lay:2: repeat group not closed"},
        {"layout 120\ncell rect=0,0,10,10 kind=8\n", "bad.lay:2: end of a repeat group that was not started"},
        {"layout 120\ncell rect=0,0,10,10 colour=3\n", "bad.lay:2: unknown name colour"},
        {"layout 120\ncell rect=0,0,10,10 bold\n", "bad.lay:2: unknown word bold"},
        {"layout 120\nbox rect=0,0,10,10\n", "bad.lay:2: unknown line box"},
        {"cell rect=0,0,10,10\n", "bad.lay:1: cell before the layout line"},
        {"layout 120\ncell rect=0,0,10,10 text1=\"open\n", "bad.lay:2: text without closing quote"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompileError(c.source), c.error) << c.source;
}

TEST_F(LayoutTest, DamagedResourceBytesAreRefused)
{
    // The bytes are 12 of head, 2 for the text size, 3 of text at 14 to 16, 2 for the cell count
    // and then the one cell from 19 on; the offsets below rely on this.
    const Bytes good = Compile("layout 120\ncell rect=0,0,10,10 font=3 text1=\"x\"\n");
    RawLayout raw;
    ASSERT_TRUE(ParseLayoutResource(good.data(), good.size(), raw));
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ParseLayoutResource(longer.data(), longer.size(), raw));
    EXPECT_FALSE(ParseLayoutResource(good.data(), good.size() - 1, raw));
    Bytes badFont = good;
    badFont[19 + 10] = static_cast<unsigned char>(28 << 2); // font bits 10-14 of the cell's word at 9
    EXPECT_FALSE(ParseLayoutResource(badFont.data(), badFont.size(), raw));
    Bytes badText = good;
    badText[19 + 17] = 3; // text 1 at the end of the area
    EXPECT_FALSE(ParseLayoutResource(badText.data(), badText.size(), raw));
    Bytes unended = good;
    // Text 2 consists of this byte alone, so without the zero it would run on past the area.
    unended[16] = 'y'; // the area's last zero
    EXPECT_FALSE(ParseLayoutResource(unended.data(), unended.size(), raw));
}

TEST_F(LayoutTest, RepeatGroupsCopyRowsAndPushTheRestDown)
{
    // At 96 dpi 15 twips are one pixel.
    Register(R"(layout 121 newpage
cell rect=0,0,1500,150 kind=0 type=1 screen text1="Rubrik"
cell rect=0,300,6000,315 kind=7 screen text1="35"
cell rect=0,300,1500,600 kind=1 type=2 id=1000 screen
cell rect=1500,300,3000,600 kind=1 type=4 id=2000 screen
cell rect=0,300,6000,315 kind=8 screen
cell rect=0,900,1500,1200 kind=1 type=2 id=500 screen
)");
    CBlkDescr layout(0);
    ASSERT_EQ(Load(layout, {121}), 1);
    // A row is 300 twips or 20 pixels high, and each copy adds one to the id. The top has 2 more
    // for the cell's inner edge: copy 3 goes from 22 + 60 = 82 to 40 + 60 = 100.
    for (int k = 0; k < 35; ++k) {
        const auto input = WithId(layout, 1000 + k);
        ASSERT_EQ(input.size(), 1u) << k;
        EXPECT_EQ(input[0]->top, 22 + 20 * k) << k;
        EXPECT_EQ(input[0]->bottom, 40 + 20 * k) << k;
        EXPECT_EQ(WithId(layout, 2000 + k).size(), 1u) << k;
    }
    EXPECT_TRUE(WithId(layout, 1035).empty());
    const auto below = WithId(layout, 500);
    ASSERT_EQ(below.size(), 1u);
    // The first row stands in its drawn place, so only 34 of the 35 push this cell down: 60 + 680
    // + 2 = 742.
    EXPECT_EQ(below[0]->top, 60 + 34 * 20 + 2);
    EXPECT_EQ(Texts(layout), (std::vector<std::string>{"Rubrik"}));
}

TEST_F(LayoutTest, PageBlocksRaiseIdsAndMissingResourcesFailTheLoad)
{
    Register("layout 122 newpage\ncell rect=0,0,1500,300 kind=1 type=2 id=10 screen print\n");
    CBlkDescr layout(0);
    // The -2 starts a new page block, and the second block's ids are raised by 100000, so the same
    // field can be told apart on the two pages. The 1 returned is the number of loads not yet
    // released, not of pages.
    ASSERT_EQ(Load(layout, {122, -2, 122}), 1);
    EXPECT_EQ(WithId(layout, 10).size(), 1u);
    ASSERT_EQ(WithId(layout, 100010).size(), 1u);
    // The second block lies below the first, behind a page-break marker.
    EXPECT_GT(WithId(layout, 100010)[0]->top, WithId(layout, 10)[0]->bottom);
    EXPECT_EQ(layout.GetPageCount(), 2);

    // Loaded again, only counted; released twice, freed.
    EXPECT_EQ(Load(layout, {999}), 2);
    // That load named an id without a layout and was still counted, so the ids are not looked at
    // while the pages are there.
    EXPECT_EQ(layout.Release(), 1);
    EXPECT_EQ(layout.GetLoadedPageCount(), 1);
    EXPECT_EQ(layout.Release(), 0);
    EXPECT_EQ(layout.GetLoadedPageCount(), 0);
    EXPECT_EQ(layout.Release(), -1);

    CBlkDescr missing(0);
    // A resource id that no layout has.
    EXPECT_EQ(Load(missing, {122, 999}), -1);
    // The first id was found, but one missing resource drops the whole list and leaves no count to
    // release.
    EXPECT_EQ(missing.GetLoadedPageCount(), 0);
    EXPECT_EQ(missing.GetRefCount(), 0);

    CBlkDescr printed(1);
    ASSERT_EQ(Load(printed, {122, 122}), 1);
    EXPECT_EQ(printed.GetPageCount(), 2);
}

TEST_F(LayoutTest, SkippedSectionsCloseOrKeepTheirGap)
{
    Register(R"(layout 123 newpage
cell rect=0,0,1500,300 kind=1 type=2 id=1 screen print
cell rect=0,300,1500,600 kind=1 type=2 id=2 section=20 screen print
cell rect=0,600,1500,900 kind=1 type=2 id=3 section=21 screen print
cell rect=0,900,1500,1200 kind=1 type=2 id=4 section=120 screen print
cell rect=0,1200,1500,1500 kind=1 type=2 id=5 screen print
)");
    struct Case
    {
        std::vector<unsigned char> skip;
        int top3;
        int top5;
    };
    // 255 ends a skip list. Section 20 takes its room with it, so the cells below move up by 300;
    // section 120 leaves its room open, and cell 5 stays at 1200. The 2 is the cell's inner edge.
    for (const Case& c : {Case{{20, 255}, 300 + 2, 900 + 2}, Case{{120, 255}, 600 + 2, 1200 + 2},
                          Case{{20, 120, 255}, 300 + 2, 900 + 2}}) {
        CBlkDescr layout(1);
        ASSERT_EQ(Load(layout, {123}, c.skip.data()), 1);
        EXPECT_TRUE(WithId(layout, 2).empty() || c.skip[0] != 20);
        ASSERT_EQ(WithId(layout, 3).size(), 1u);
        EXPECT_EQ(WithId(layout, 3)[0]->top, c.top3);
        EXPECT_EQ(WithId(layout, 5)[0]->top, c.top5);
    }
}

TEST_F(LayoutTest, EscapesSplitTextIntoRuns)
{
    // Font 18 is 10 pt: on the printer test device 200 twips high, every character 100 wide,
    // a line 240.
    Register(R"(layout 124 newpage
cell rect=0,0,6000,1000 kind=0 type=1 font=18 valign=bottom screen print text1="Ab\ncd\f05ef\xg"
)");
    CBlkDescr layout(1);
    ASSERT_EQ(Load(layout, {124}), 1);
    const LayoutPage& page = *layout.GetPage(0);
    ASSERT_EQ(page.cells.size(), 4u);
    struct Run
    {
        const char* text;
        int left;
        int top;
        int font;
    };
    // The two lines sit on the cell's bottom.
    const int top = 1000 - 2 * 240;
    // The \x ends a run without changing the font, so "g" keeps font 5 on the same line. "cd" is 2
    // * 100 wide, which puts "ef" at 202; font 5 takes 90 a character, so "g" begins at 202 + 180
    // = 382.
    const Run runs[] = {{"Ab", 2, top, 18}, {"cd", 2, top + 240, 18}, {"ef", 2 + 200, top + 240, 5},
                        {"g", 2 + 200 + 2 * 90, top + 240, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(page.Text(page.cells[i].text1), runs[i].text);
        EXPECT_EQ(page.cells[i].left, runs[i].left) << i;
        EXPECT_EQ(page.cells[i].top, runs[i].top) << i;
        EXPECT_EQ(page.cells[i].fontIndex, runs[i].font) << i;
        // The source cell is aligned at its bottom, but each run already has its final top and is
        // drawn from there.
        EXPECT_TRUE(page.cells[i].lineFlags & CELLLINE_VTOP);
    }
}

TEST_F(LayoutTest, HeaderAndFooterShowTheirLabelsAndFields)
{
    CBlkDescr footer(0);
    ASSERT_EQ(Load(footer, {156}), 1);
    EXPECT_EQ(Texts(footer), (std::vector<std::string>{"Upprättad av", "Datum"}));
    for (int id : {30000, 30010})
        EXPECT_FALSE(WithId(footer, id).empty()) << id;

    // The footer's printed cells all belong to section 127, so skipping it leaves nothing, and the
    // load still succeeds.
    const unsigned char skip127[] = {127, 255};
    CBlkDescr printedFooter(1);
    ASSERT_EQ(Load(printedFooter, {156}, skip127), 1);
    size_t cells = 0;
    for (int p = 0; p < printedFooter.GetLoadedPageCount(); ++p)
        cells += printedFooter.GetPage(p)->cells.size();
    EXPECT_EQ(cells, 0u);

    const std::vector<std::pair<int, std::vector<int>>> shows = {
        {158, {10, 20, 30, 40, 50, 60, 71, 81, 90, 100, 110}}, {156, {30000, 30010}}};
    for (int mode : {0, 1}) {
        for (const auto& [resource, ids] : shows) {
            CBlkDescr layout(mode);
            std::vector<int> list = {158};
            if (resource != 158)
                list.push_back(resource);
            ASSERT_EQ(Load(layout, list), 1) << resource;
            for (int id : ids) {
                int values = 0;
                for (const LayoutCell* c : WithId(layout, id))
                    values += c->kind == CELLKIND_CONTENT &&
                              (c->cellType == CELLTYPE_INPUT || c->cellType == CELLTYPE_OUTPUT);
                EXPECT_EQ(values, 1) << resource << " " << id << " mode " << mode;
            }
        }
    }
    CBlkDescr header(0);
    ASSERT_EQ(Load(header, {158}), 1);
    const std::set<std::string> labels = {"Företag", "Bokslutsdatum", "Bilaga nr", "Sida nr", "Konto nr", "Status"};
    const std::vector<std::string> texts = Texts(header);
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()), labels);
}

namespace {

class CStateSchedule : public CLayoutSchedule
{
public:
    // -1 stands for an id without a state of its own; such fields still take the focus below,
    // where FIELD_READONLY keeps 12 from it.
    int GetFieldState(int id) override
    {
        auto it = states.find(id);
        return it == states.end() ? -1 : it->second;
    }
    bool IncludeLockedFields(int) override { return includeLocked; }
    void SetYearCaptions(CString& key) override
    {
        if (key == "Taxeringsår")
            key = "Taxeringsår 2014";
    }
    std::map<int, int> states;
    bool includeLocked = false;
};

} // namespace

TEST_F(LayoutTest, QueriesFindFieldsInLayoutOrder)
{
    Register(R"(layout 125 newpage
cell rect=0,0,1500,300 kind=0 type=1 screen text1="Konto"
cell rect=1500,0,3000,300 kind=1 type=4 id=5 screen
cell rect=0,300,1500,600 kind=1 type=2 id=11 screen
cell rect=1500,300,3000,600 kind=1 type=3 id=12 screen
cell rect=0,600,1500,900 kind=1 type=2 id=21 screen
cell rect=1500,600,3000,900 kind=1 type=4 id=22 screen
cell rect=0,900,3000,1200 kind=1 type=1 id=7 lines=0,0,0,1 screen
)");
    CBlkDescr layout(0);
    ASSERT_EQ(Load(layout, {125}), 1);
    // A label showing its field's value: its frame keeps the id, and so does the label.
    const auto label = WithId(layout, 7);
    ASSERT_EQ(label.size(), 2u);
    EXPECT_EQ(label[0]->kind, CELLKIND_FRAME);
    EXPECT_EQ(label[1]->kind, CELLKIND_CONTENT);
    CStateSchedule schedule;
    schedule.states[12] = FIELD_READONLY;

    // Points are in pixels: (50, 30) is 750 by 450 twips, inside cell 11. The label "Konto" has no
    // id, so a point on it finds nothing.
    EXPECT_EQ(layout.HitTest(50, 30), 11);
    EXPECT_EQ(layout.HitTest(150, 10), 5);
    EXPECT_EQ(layout.HitTest(50, 10), -1);
    EXPECT_EQ(layout.HitTest(5000, 5000), -1);

    // The focus moves between input fields, passing over outputs and labels. From -1 the search
    // starts at the first, and an id the layout does not have gives 0.
    EXPECT_EQ(layout.MoveFocus(&schedule, 11, 2), 21); // 12 is read-only
    EXPECT_EQ(layout.MoveFocus(&schedule, 21, 2), 21); // no wrap-around
    EXPECT_EQ(layout.MoveFocus(&schedule, 21, 3), 11);
    EXPECT_EQ(layout.MoveFocus(&schedule, -1, 2), 11);
    EXPECT_EQ(layout.MoveFocus(&schedule, 11, 1), 21);
    EXPECT_EQ(layout.MoveFocus(&schedule, 4711, 2), 0);
    // NextField takes no schedule, so the read-only 12 counts, and so do outputs; the last field
    // returns itself.
    EXPECT_EQ(layout.NextField(11), 12);
    EXPECT_EQ(layout.NextField(22), 7); // the frame of the label has a type other than 1
    EXPECT_EQ(layout.NextField(7), 7);

    // 0x21 asks for the first input field in the band and 0x22 for the last, with an output field
    // to fall back on. Cell 11 begins at pixel 22 and so misses a band that ends at 21.
    EXPECT_EQ(layout.FindFieldInBand(&schedule, 0, 1000, 0x21), 11);
    EXPECT_EQ(layout.FindFieldInBand(&schedule, 0, 1000, 0x22), 21);
    EXPECT_EQ(layout.FindFieldInBand(&schedule, 0, 21, 0x21), 5); // only the output field lies in the band
    EXPECT_EQ(layout.FindFieldInBand(&schedule, 0, 1000, 0x23), -1);

    int ids[8];
    // The result is the place of the fifth argument in the list, which ends in 0. With the locked
    // 12 left out, 21 is at place 1; with it, at 2.
    EXPECT_EQ(layout.CollectTableFields(ids, 8, 11, 22, 21, &schedule), 1);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{11, 21, 22, 0}));
    schedule.includeLocked = true;
    EXPECT_EQ(layout.CollectTableFields(ids, 8, 11, 22, 21, &schedule), 2);
    EXPECT_EQ(std::vector<int>(ids, ids + 5), (std::vector<int>{11, 12, 21, 22, 0}));
    // Four fields and the closing 0 do not fit in 3 places. The call fails, though 11 is the first
    // of them, and the list is still ended inside its room.
    EXPECT_EQ(layout.CollectTableFields(ids, 3, 11, 22, 11, &schedule), -1);
    EXPECT_EQ(ids[2], 0);

    // The text between two # signs is offered to the schedule as a key. Without a schedule the
    // placeholder is dropped and the rest stays.
    EXPECT_EQ(CBlkDescr::ResolvePlaceholders(&schedule, "#Taxeringsår#:"), "Taxeringsår 2014:");
    EXPECT_EQ(CBlkDescr::ResolvePlaceholders(&schedule, "#Taxår#"), "Taxår");
    EXPECT_EQ(CBlkDescr::ResolvePlaceholders(nullptr, "#Taxeringsår#:"), ":");
}

namespace {

// Records the pages asked for instead of drawing them. A schedule is its own print document, hence
// the comparison with this.
class CPrintingSchedule : public CTestSchedule
{
public:
    void AddDocumentPage(CPrintData* document, int page, int mode) override
    {
        EXPECT_EQ(document, this);
        pages.push_back({page, mode, 0});
    }
    std::vector<Call> pages;
};

} // namespace

TEST_F(LayoutTest, PrintingBuildsThePrinterLayoutOncePerRun)
{
    Register("layout 126 newpage\ncell rect=0,0,1500,300 kind=1 type=2 id=10 screen print\n");
    CFakeSpooler spooler;
    struct CFiveLayouts : CPrintingSchedule
    {
        // The array is static because its address is used after the call. Naming 126 three times
        // gives three pages, as each copy starts a new one.
        const int* GetLayoutResourceIds(bool) override
        {
            static const int ids[] = {126, 126, 126, -1};
            return ids;
        }
    } schedule;
    EXPECT_TRUE(schedule.BeginPrint(0, nullptr));
    CBlkDescr* first = schedule.GetPrintLayout();
    ASSERT_NE(first, nullptr);
    // BeginPrint nests: the second call keeps the layout, and it takes as many calls of EndPrint
    // to free it.
    EXPECT_TRUE(schedule.BeginPrint(0, nullptr));
    EXPECT_EQ(schedule.GetPrintLayout(), first);
    EXPECT_EQ(schedule.Print(102), 1);
    EXPECT_EQ(schedule.pages, (std::vector<CTestSchedule::Call>{{2, 1, 0}, {3, 1, 0}}));
    EXPECT_TRUE(schedule.EndPrint());
    EXPECT_EQ(schedule.GetPrintLayout(), first);
    EXPECT_TRUE(schedule.EndPrint());
    EXPECT_EQ(schedule.GetPrintLayout(), nullptr);
}

TEST_F(LayoutTest, APrintedScheduleIsMeasuredOnThePrinterItsJobLaysOutOn)
{
    Register("layout 126 newpage\ncell rect=0,0,1500,300 kind=1 type=2 id=10 screen print\n");
    CFakeSpooler spooler;
    CPrintingSchedule schedule;
    // Outside a job the default printer measures.
    ASSERT_TRUE(schedule.BeginPrint(0, nullptr));
    EXPECT_EQ(spooler.m_log, (std::vector<CString>{"CreateDC Testskrivare"}));
    EXPECT_TRUE(schedule.EndPrint());

    // In a job the printer chosen for the job measures, and no other printer is asked for.
    struct CAskedDevice : CTestDeviceContext
    {
        CAskedDevice() : CTestDeviceContext(4961, 7016, 600, 600, DT_RASPRINTER) {}
        int GetDeviceCaps(int index) const override
        {
            // The vertical resolution is counted as a sign that this device was measured on; the
            // counter is mutable because the method is const.
            if (index == LOGPIXELSY)
                ++resolutionAsked;
            return CTestDeviceContext::GetDeviceCaps(index);
        }
        mutable int resolutionAsked = 0;
    };
    spooler.m_log.clear();
    auto owned = std::make_unique<CAskedDevice>();
    CAskedDevice* device = owned.get();
    CDC chosen(std::move(owned));
    CLinePrint line;
    line.StartLayout(&chosen);
    schedule.SetLinePrint(&line);
    // Setting up the job may have asked already; from zero, the count belongs to BeginPrint.
    device->resolutionAsked = 0;
    ASSERT_TRUE(schedule.BeginPrint(0, nullptr));
    EXPECT_TRUE(spooler.m_log.empty());
    EXPECT_GT(device->resolutionAsked, 0);
    EXPECT_NE(schedule.GetPrintLayout(), nullptr);
    EXPECT_TRUE(schedule.EndPrint());
    // The line is declared after the schedule and destroyed before it, so the schedule must let go
    // of it first.
    schedule.SetLinePrint(nullptr);
}

namespace {

// Gives a value for whatever id is asked: the text "Jan" for 10, a figure for the rest. The
// unnamed namespace keeps the class apart from one of the same name in another test file.
class CValueSchedule : public CLayoutSchedule
{
public:
    bool GetFieldValue(int id, int& kind, int& width, char* buffer, int size, int*) override
    {
        kind = id == 10 ? 1 : 2;
        width = 0;
        std::snprintf(buffer, static_cast<size_t>(size), "%s", id == 10 ? "Jan" : "12 345");
        return true;
    }
};

} // namespace

// A printed value keeps off the cell line of the side it is drawn from, whatever the cell's
// horizontal alignment: a column heading in a centred cell is not crossed by its frame.
TEST_F(LayoutTest, PrintedValuesStandOffTheirCellLines)
{
    Register("layout 127 newpage\n"
             "cell rect=1000,0,2100,300 kind=1 type=4 id=10 font=6 lines=1,1,1,1 valign=center center screen print\n"
             "cell rect=2100,0,3200,300 kind=1 type=2 id=20 font=6 lines=1,1,1,1 valign=center right screen print\n"
             "cell rect=3200,0,4300,300 kind=1 type=2 id=30 font=6 lines=1,1,1,1 valign=center screen print\n"
             "cell rect=4300,0,5400,300 kind=1 type=4 id=40 font=6 lines=1,1,1,1 valign=center left screen print\n");
    CBlkDescr layout(1);
    ASSERT_EQ(Load(layout, {127}), 1);
    CValueSchedule schedule;
    CDC dc;
    dc.Attach(&printer);
    GetLayoutContext().printInset = 10;
    layout.Draw(&dc, &schedule, 1, 0);
    GetLayoutContext().printInset = 0;
    dc.Detach();
    int drawn = 0;
    // A call does not say which cell it belongs to, so the middle of its rectangle decides. Only
    // the side the text is drawn from is measured, and it has to stand at least 100 twips off.
    for (const CTestDCCall& c : printer.CallsOf("DrawText")) {
        const LayoutCell* cell = nullptr;
        for (int id : {10, 20, 30, 40})
            for (const LayoutCell* found : WithId(layout, id))
                if (found->left <= c.rect.CenterPoint().x && c.rect.CenterPoint().x < found->right)
                    cell = found;
        ASSERT_NE(cell, nullptr) << c.text << " at " << c.rect.left << "-" << c.rect.right;
        ++drawn;
        if (c.flags & DT_RIGHT)
            EXPECT_LE(c.rect.right, cell->right - 100) << c.text << " in the cell at " << cell->left;
        else
            EXPECT_GE(c.rect.left, cell->left + 100) << c.text << " in the cell at " << cell->left;
    }
    EXPECT_EQ(drawn, 4);
    layout.Release();
}

// A column heading set to the right keeps off the line that closes its cell, on screen and on
// paper, as one set to the left does.
TEST_F(LayoutTest, HeadingsStandOffTheLinesOfBothSides)
{
    // The first cell has no right line of its own; the line at 2200 is the left one of its
    // neighbour, and the text must keep off it all the same.
    Register("layout 127 newpage\n"
             "cell rect=1000,0,2200,300 kind=0 type=1 font=6 lines=1,1,0,1 valign=bottom right screen print text1=\"Ack avskrivn\"\n"
             "cell rect=2200,0,3400,300 kind=0 type=1 font=6 lines=1,1,1,1 valign=bottom left screen print text1=\"Anskaffn.\"\n");
    for (int mode : {0, 1}) {
        CBlkDescr layout(mode);
        ASSERT_EQ(Load(layout, {127}), 1);
        CTestDeviceContext& device = mode == 0 ? screen : printer;
        device.ClearCalls();
        CDC dc;
        dc.Attach(&device);
        layout.Draw(&dc, nullptr, 1, 0);
        dc.Detach();
        const auto texts = device.CallsOf("DrawText");
        ASSERT_EQ(texts.size(), 2u) << mode;
        // At least a pixel, or 20 twips on paper, between the text's room and each line.
        const int gap = mode == 0 ? 1 : 20;
        for (const CTestDCCall& c : texts) {
            const LayoutCell* cell = nullptr;
            for (const LayoutCell& candidate : layout.GetPage(0)->cells)
                if (candidate.kind == CELLKIND_CONTENT && candidate.left <= c.rect.left && c.rect.left < candidate.right)
                    cell = &candidate;
            ASSERT_NE(cell, nullptr) << c.text;
            EXPECT_GE(c.rect.left - cell->left, gap) << c.text << " mode " << mode;
            if (c.flags & DT_RIGHT) {
                EXPECT_GT(cell->right - c.rect.right, gap) << c.text << " mode " << mode;
            }
        }
        layout.Release();
    }
}

TEST_F(LayoutTest, EveryFlippedOrCutByteOfAResourceReadsCleanly)
{
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    ASSERT_TRUE(FindLayoutResource(158, bytes, size));
    const Bytes good(bytes, bytes + size);
    const int ids[] = {120, -2, 120, -1};
    // Each position is taken twice: once with the bytes cut off there, once whole with that byte
    // inverted. When i equals the size nothing is cut or inverted, so the undamaged resource goes
    // through as well.
    for (size_t i = 0; i <= good.size(); ++i) {
        for (const Bytes& damaged : {Bytes(good.begin(), good.begin() + static_cast<long>(i)), good}) {
            Bytes b = damaged;
            if (b.size() == good.size() && i < b.size())
                b[i] ^= 0xFF;
            RawLayout raw;
            // Both outcomes are allowed: damaged bytes may be refused here or at Load, or they get
            // through and the layout must then answer queries without a crash.
            if (!ParseLayoutResource(b.data(), b.size(), raw))
                continue;
            RegisterLayoutResource(120, b);
            for (int mode : {0, 1}) {
                CBlkDescr layout(mode);
                if (layout.Load(ids, nullptr, 100, nullptr, mode == 0 ? &screen : &printer, nullptr, mode == 1) < 0)
                    continue;
                int fields[16];
                layout.CollectTableFields(fields, 16, 10, 71, 40, nullptr);
                layout.MoveFocus(nullptr, -1, 2);
                layout.Release();
            }
        }
    }
}
