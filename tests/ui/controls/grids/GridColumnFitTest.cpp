// Fitting columns to their contents measures only the cells that can be widest; the widths
// must be those of measuring every cell of the column, one by one, as each cell's control
// measures it. Columns of awkward texts (wide letters against many narrow ones, kerned pairs,
// ligatures, digits, bold rows, several lines, tabs) and long columns of random texts.

#include "GridTestSupport.h"

#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/dialogs/PDialog2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kGridTemplate = 3;
constexpr int kGridId = 1001;

// Columns of texts, with a heading each, bold cells and a control per column.
class CFitData : public CPGridData
{
public:
    std::vector<CString> headings;
    std::vector<std::vector<CString>> columns;
    std::set<std::pair<int, int>> bold;
    std::vector<int> controls;
    bool boldHeadings = false;

    int GetRowCount() override
    {
        size_t n = 0;
        for (const auto& c : columns)
            n = std::max(n, c.size());
        return static_cast<int>(n);
    }
    int GetColCount() override { return static_cast<int>(columns.size()); }
    CString& GetCellText(CString& text, int row, int col) override
    {
        const auto& c = columns[static_cast<size_t>(col)];
        text = static_cast<size_t>(row) < c.size() ? c[static_cast<size_t>(row)] : CString();
        return text;
    }
    bool ShowColumnHeaders() override { return true; }
    bool HeadersBold() override { return boldHeadings; }
    CString& GetColumnHeading(CString& text, int col) override
    {
        text = headings[static_cast<size_t>(col)];
        return text;
    }
    bool IsCellBold(int row, int col) override { return bold.count({row, col}) != 0; }
    int GetCellControl(int, int col) override
    {
        return static_cast<size_t>(col) < controls.size() ? controls[static_cast<size_t>(col)] : kGridEditId;
    }
};

class GridColumnFit : public GridDialogTest
{
protected:
    void SetUp() override
    {
        GridDialogTest::SetUp();
        ResetDialogLibrary();
    }
    void TearDown() override
    {
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        PumpGuiEvents();
        dialog.reset();
        ResetDialogLibrary();
        GridDialogTest::TearDown();
    }
    void Open()
    {
        dialog = std::make_unique<CPDialog2>(kGridTemplate, nullptr);
        ASSERT_TRUE(dialog->Create(kGridTemplate, nullptr));
        dialog->templateId = 0;
        dialog->ShowWindow(SW_SHOW);
        grid.AttachData(dialog.get(), kGridId, &data, nullptr);
        PumpGuiEvents();
    }
    // The width of a column measured cell by cell, each by its control, the heading included.
    int MeasuredOneByOne(ROWCOL col)
    {
        int width = 0;
        for (ROWCOL r = 0; r <= grid.GetGridRowCount(); ++r)
            width = std::max(width, static_cast<int>(grid.CalcCellSize(r, col).cx));
        return std::max(width, 6);
    }

    std::unique_ptr<CPDialog2> dialog;
    CFitData data;
    CPGrid grid;
};

// A small generator of its own, so that the texts are the same on every library.
struct Lcg
{
    uint32_t state;
    uint32_t Next(uint32_t bound)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

} // namespace

TEST_F(GridColumnFit, AwkwardTextsGetTheWidthOfMeasuringEveryCell)
{
    // Each column: its heading and texts; the widest by characters is not always the widest.
    struct Column
    {
        const char* name;
        const char* heading;
        std::vector<const char*> texts;
        int control;
    } columns[] = {
        {"wide letters against many narrow", "A", {"WWWWWWWWWW", "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "lllllllllllllllllll", "MMMMMMMMM", "i"}, kGridEditId},
        {"digits and amounts", "Belopp", {"1111111111", "0000000000", "8 888 888,88", "-1 234 567,89", "11 111 111,11"}, kGridEditId},
        {"kerned pairs", "K", {"AVAVAVAVAV", "VAVAVAVAVA", "To To To To", "WAWAWAWA", "AAAAAAAAA", "LT LT LT LT", "Ty Ty Ty"}, kGridEditId},
        {"ligatures", "L", {"ffi ffi ffi ffi", "fifififififi", "fl fl fl fl fl", "office affluent", "ffffffffffff"}, kGridEditId},
        {"Swedish letters", "S", {"Åäö ÅÄÖ åäö", "ÆØÅ ÆØÅ", "Övriga kortfristiga skulder", "Ärendehantering", "Överavskrivningar"}, kGridEditId},
        {"several lines", "R", {"kort\nmycket längre andra rad", "en rad som är rätt lång", "a\nb\nc", "\n"}, kGridEditId},
        {"a heading wider than its cells", "Mycket lång kolumnrubrik här", {"a", "bb", ""}, kGridEditId},
        {"tabs and control characters", "T", {"a\tb\tc", "x\ry", "aaaa", "\x01\x02"}, kGridEditId},
        {"an empty column", "", {"", "", ""}, kGridEditId},
        {"combo cells", "Kategori", {"Tillgång", "Eget kapital", "Obeskattad reserv"}, kGridComboId},
        {"check cells", "Klar", {"1", "0", ""}, kGridCheckId},
    };
    for (const Column& c : columns)
    {
        data.headings.push_back(c.heading);
        data.columns.emplace_back(c.texts.begin(), c.texts.end());
        data.controls.push_back(c.control);
    }
    // Bold cells: a bold text wider than the longer plain one beside it.
    data.headings.push_back("Summa");
    data.columns.push_back({"Summa tillgångar", "Summa tillgångar ..", "Summa eget kapital", "Summa skulder"});
    data.controls.push_back(kGridEditId);
    const int boldCol = static_cast<int>(data.columns.size()) - 1;
    data.bold.insert({0, boldCol});
    data.bold.insert({2, boldCol});
    data.boldHeadings = true;
    Open();
    const ROWCOL n = grid.GetGridColCount();
    grid.FitColumnsToContents(1, n);
    for (ROWCOL col = 1; col <= n; ++col)
    {
        SCOPED_TRACE(col <= static_cast<ROWCOL>(std::size(columns)) ? columns[col - 1].name : "bold cells");
        EXPECT_EQ(grid.GetColWidth(col), MeasuredOneByOne(col));
    }
    CDialogDriver(*dialog).SaveScreenshot((std::string(GetTestProgramFolder()) + "/grid-column-fit.png").c_str());
}

TEST_F(GridColumnFit, LongColumnsOfRandomTextsGetTheWidthOfMeasuringEveryCell)
{
    // Letters that kern, join or differ much in width, digits and blanks; lengths 0 to 40.
    const std::string alphabet = "WMAVTLYoaeiljf1234567890 ,.-åäöÅÄÖ()/rt";
    Lcg random{20240229u};
    for (int col = 0; col < 8; ++col)
    {
        data.headings.push_back("Kolumn");
        std::vector<CString> texts;
        for (int row = 0; row < 400; ++row)
        {
            std::string t;
            const uint32_t length = random.Next(41);
            for (uint32_t i = 0; i < length; ++i)
                t += alphabet[random.Next(static_cast<uint32_t>(alphabet.size()))];
            texts.emplace_back(t);
        }
        data.columns.push_back(texts);
        if (col % 3 == 1)
            for (int row = 0; row < 400; row += 7)
                data.bold.insert({row, col});
    }
    // The fit of the attach, through the grid's own fit: the columns after the first keep
    // their fitted widths, the first takes at least the rest of the window.
    Open();
    const ROWCOL n = grid.GetGridColCount();
    for (ROWCOL col = 2; col <= n; ++col)
    {
        SCOPED_TRACE(col);
        EXPECT_EQ(grid.GetColWidth(col), MeasuredOneByOne(col));
    }
    EXPECT_GE(grid.GetColWidth(1), MeasuredOneByOne(1));
    grid.FitColumnsToContents(1, n);
    EXPECT_EQ(grid.GetColWidth(1), MeasuredOneByOne(1));
}
