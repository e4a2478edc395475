/*
 * Checks the grid data classes directly, without a grid window: default answers, sort marks,
 * recorded column widths, table definitions and export. Small subclasses supply the cells, and the
 * tests call the data's methods and compare the results. Widths travel as one text, which is
 * parsed, clamped and written to the settings under a key. Exports are caught either by a replaced
 * clipboard writer or as files in the test's own folder, where a scripted file dialog stands in
 * for the user.
 */
#include "GridTestSupport.h"

#include "ui/controls/grids/PTabGridData.h"
#include "ui/dialogs/PColor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Answers only the three pure operations.
class CMinimalData : public CPGridData
{
public:
    int GetRowCount() override { return 4; }
    int GetColCount() override { return 3; }
    CString& GetCellText(CString& text, int row, int col) override
    {
        text.Format("r%dc%d", row, col);
        return text;
    }
};

// Fit mode and column count are plain fields read through the virtual methods, so a test can
// change them after construction. The column count must be set before a width text is read,
// because the text is checked against it.
class CModeData : public CMinimalData
{
public:
    int mode = 2;
    int cols = 3;
    int GetFitMode() override { return mode; }
    int GetColCount() override { return cols; }
};

} // namespace

TEST_F(GridHeadlessTest, MinimalDataIsAPlainReadOnlyGrid)
{
    CMinimalData data;
    EXPECT_FALSE(data.ShowColumnHeaders());
    EXPECT_FALSE(data.ShowRowHeaders());
    COLORREF a, b, c, d, e;
    EXPECT_FALSE(data.GetCurrentRowColors(a, b, c, d, e));
    int align = -1;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
        {
            EXPECT_TRUE(data.IsReadOnly(row, col));
            EXPECT_EQ(data.GetCellType(row, col), 1);
            EXPECT_FALSE(data.GetCellAlignment(row, col, align));
            EXPECT_EQ(data.GetReadOnlyCellColor(row, col), 0xFFFFFFu);
            EXPECT_EQ(data.GetMaxTextLength(row, col), -1);
        }
    // Shading: odd rows only, and only on a white window.
    CMinimalData::CPGridData* base = &data;
    base->m_shadeAlternateRows = true;
    EXPECT_EQ(data.GetReadOnlyCellColor(0, 0), 0xFFFFFFu);
    // Rows count from zero: 0 and 2 stay white, 1 and 3 get 0xF4F4F4, for read-only and editable
    // cells alike.
    EXPECT_EQ(data.GetReadOnlyCellColor(1, 0), 0xF4F4F4u);
    EXPECT_EQ(data.GetEditableCellColor(3, 2), 0xF4F4F4u);
    EXPECT_EQ(data.GetEditableCellColor(2, 2), 0xFFFFFFu);

    // The process-wide switch is copied when the data is built.
    GridLibrary().shadeAlternateRows = true;
    CMinimalData shaded;
    EXPECT_TRUE(shaded.m_shadeAlternateRows);
}

TEST_F(GridHeadlessTest, SortMarkAndTypeLimits)
{
    CMinimalData data;
    CString mark;
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(data.GetSortMark(mark, col), "");
    data.SetSortState(1, true);
    EXPECT_EQ(data.GetSortMark(mark, 1), " (s)");
    EXPECT_EQ(data.GetSortMark(mark, 0), "");
    // The same column again with the other direction replaces the mark instead of adding a second
    // one.
    data.SetSortState(1, false);
    EXPECT_EQ(data.GetSortMark(mark, 1), " (f)");

    // The limit follows the virtual GetCellType, so changing the type field is enough to try each
    // pair on one object.
    struct TypeData : CMinimalData
    {
        int type = 1;
        int GetCellType(int, int) override { return type; }
    } typed;
    // Each pair is a cell type and its expected text limit. The last, 0x46, is 6 with the bit 0x40
    // set, and it shares the limit 10 with plain 6.
    const std::pair<int, int> limits[] = {{2, 14}, {4, 14}, {6, 10}, {7, 8}, {10, 23}, {16, 13}, {1, -1}, {0x46, 10}};
    for (auto [type, limit] : limits)
    {
        typed.type = type;
        EXPECT_EQ(typed.GetMaxTextLength(0, 0), limit) << type;
    }
}

TEST_F(GridHeadlessTest, ModeTwoResizeTakesFromTheNeighbour)
{
    CModeData data;
    // The text begins with the column count, 3, and ends with the reference width, 200; the three
    // widths stand just before that.
    data.SetColumnWidthsText("3;0;0;40;40;40;200");
    ASSERT_TRUE(data.HasRecordedWidths());
    // Without a window the records start from the window's widths (none): every resize
    // still leaves the right-hand neighbour at least 3 pixels.
    data.SetColumnWidth(0, 70);
    EXPECT_EQ(data.GetRecordedWidths()[0].width, 70);
    EXPECT_TRUE(data.GetRecordedWidths()[0].setByUser);
    EXPECT_EQ(data.GetRecordedWidths()[1].width, 3);
    // The last column leaves the others alone.
    data.SetColumnWidth(2, 90);
    EXPECT_EQ(data.GetRecordedWidths()[2].width, 90);
    // Column 1 drops from 3 to 0 because this resize starts again from the window's widths, which
    // are zero here, and the last column has no right-hand neighbour to keep at 3.
    EXPECT_EQ(data.GetRecordedWidths()[1].width, 0);
    // A column outside the grid is ignored.
    data.SetColumnWidth(3, 10);
    data.SetColumnWidth(-1, 10);
    EXPECT_EQ(data.GetRecordedWidths()[2].width, 90);
}

TEST_F(GridHeadlessTest, WidthTexts)
{
    CModeData data;
    data.cols = 5;
    data.SetColumnWidthsText("5;0;0;10;20;30;40;50;600");
    CString text;
    EXPECT_EQ(data.GetColumnWidthsText(text), "5;0;0;10;20;30;40;50;600");

    // A text saved with 5 columns is ignored by a grid that now has 6.
    CModeData six;
    // Set before the text is read: the leading 5 is compared with the grid's 6 columns, and on a
    // mismatch the whole text is dropped rather than applied to the first five.
    six.cols = 6;
    six.SetColumnWidthsText("5;0;0;10;20;30;40;50;600");
    EXPECT_FALSE(six.HasRecordedWidths());
    EXPECT_EQ(six.GetColumnWidthsText(text), "");

    // Absurd numbers are clamped, so the sums of the fit modes cannot overflow.
    CModeData three;
    three.mode = 4;
    // The widths read are -5, 99999999 and 7. The first is raised to 0, the second cut to 32767,
    // and the final 300 becomes the reference width.
    three.SetColumnWidthsText("3;0;0;-5;99999999;7;300");
    ASSERT_TRUE(three.HasRecordedWidths());
    EXPECT_EQ(three.GetRecordedWidths()[0].width, 0);
    EXPECT_EQ(three.GetRecordedWidths()[1].width, 32767);
    EXPECT_EQ(three.GetReferenceWidth(), 300);
    // Only ranges are checked from here on: even with a width of 32767 against a reference of 300,
    // pixel widths must not go negative and the print share must stay within 0 to 100.
    for (int col = 0; col < 3; ++col)
        EXPECT_GE(three.GetColumnPixelWidth(col), 0);
    EXPECT_GE(three.GetPrintColumnPercent(1), 0);
    EXPECT_LE(three.GetPrintColumnPercent(1), 100);

    // Truncated and empty texts change nothing.
    CModeData other;
    // Announces three columns but stops after the first width, so no part of it may be recorded.
    other.SetColumnWidthsText("3;0;0;10");
    other.SetColumnWidthsText("");
    other.SetColumnWidthsText(";;;;");
    EXPECT_FALSE(other.HasRecordedWidths());
}

TEST_F(GridHeadlessTest, WidthsSavedOnlyInTheSavingModes)
{
    CModeData data;
    data.SetColumnWidthKey("CWidth197609");
    data.SetColumnWidthsText("3;0;0;40;50;60;150");
    EXPECT_TRUE(data.SaveColumnWidths());
    // The raw settings text is searched, which pins down both the key and the stored format: the
    // value is the very string given to SetColumnWidthsText.
    EXPECT_NE(SettingsText().find("CWidth197609=3;0;0;40;50;60;150"), std::string::npos) << SettingsText();
    EXPECT_NE(SettingsText().find("[QELM Ardeno]"), std::string::npos);

    // A second object does the reading, so the widths can only have come through the settings.
    CModeData reader;
    reader.SetColumnWidthKey("CWidth197609");
    EXPECT_TRUE(reader.LoadColumnWidths());
    CString text;
    EXPECT_EQ(reader.GetColumnWidthsText(text), "3;0;0;40;50;60;150");

    // Key and widths are both set here, so the mode alone makes saving and loading return false.
    for (int mode : {0, 1})
    {
        CModeData plain;
        plain.mode = mode;
        plain.SetColumnWidthKey("CWidth5");
        plain.SetColumnWidthsText("3;0;0;1;2;3;4");
        EXPECT_FALSE(plain.SaveColumnWidths()) << mode;
        EXPECT_FALSE(plain.LoadColumnWidths()) << mode;
    }
    // Mode 2 would allow saving, but this object has been given neither a key nor widths.
    CModeData noKey;
    EXPECT_FALSE(noKey.SaveColumnWidths());
}

namespace {

// Supplies only rows and cell texts. The column count is left to the base class, which takes it
// from SetColumns and from the subset of shown columns.
class CTable : public CPTabGridData
{
public:
    std::vector<std::vector<CString>> rows;
    int GetRowCount() override { return static_cast<int>(rows.size()); }
    CString& GetCellText(CString& text, int row, int col) override
    {
        text = rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
        return text;
    }
};

// Named arrays with static storage, because the column definitions hold their addresses as
// integers; the pointers stay valid for as long as any table uses them.
const char kKonto[] = "Konto";
const char kBelopp[] = "Belopp";
const char kText[] = "Text";

} // namespace

TEST_F(GridHeadlessTest, TableDefinitions)
{
    const CPTabColumn columns[] = {
        {reinterpret_cast<intptr_t>(kKonto), 1, 30, 1, 0, 608, 0},
        {reinterpret_cast<intptr_t>(kText), 1, 0, 0, 0, 700, 0},
        {reinterpret_cast<intptr_t>(kBelopp), 10, 20, 0, 0, 609, 2},
    };
    CTable table;
    table.SetColumns(3, columns);
    EXPECT_EQ(table.GetStretchColumn(), 1);
    // The definition of column 1 says 700 but the control reported is 608, so the number is
    // translated on the way; 609 in column 2 comes back as it stands.
    EXPECT_EQ(table.GetCellControl(0, 1), 608);
    EXPECT_EQ(table.GetCellControl(0, 2), 609);
    EXPECT_EQ(table.GetDefaultRowPercent(), 125);
    // Column 2 has type 10, whose limit is 23, as in the pairs of SortMarkAndTypeLimits.
    EXPECT_EQ(table.GetMaxTextLength(0, 2), 23);
    CString text;
    EXPECT_EQ(table.GetColumnHeading(text, 2), "Belopp");
    // Column 7 is past the three definitions: the answers are the fallbacks "?" and 1, not a read
    // beyond the array.
    EXPECT_EQ(table.GetColumnHeading(text, 7), "?");
    EXPECT_EQ(table.GetColumnPercent(7), 1);

    // A subset of shown columns maps back to the definitions.
    EXPECT_EQ(table.AddShownColumn(2), 0);
    EXPECT_EQ(table.AddShownColumn(1), 1);
    EXPECT_EQ(table.GetColCount(), 2);
    EXPECT_EQ(table.GetColumnHeading(text, 0), "Belopp");
    EXPECT_EQ(table.GetStretchColumn(), 1);
    // Definition 0 was not added to the subset, hence -1.
    EXPECT_EQ(table.ShownPosition(0), -1);
    table.ClearColumnSubset();
    EXPECT_EQ(table.GetColCount(), 3);

    const CPTabColumn plain[] = {{reinterpret_cast<intptr_t>(kKonto), 1, 30, 1, 0, 608, 0}};
    CTable small;
    small.SetColumns(1, plain);
    EXPECT_EQ(small.GetDefaultRowPercent(), 100);
    EXPECT_EQ(small.GetStretchColumn(), -1);
}

namespace {

CString g_clipboard;
int g_clipboardWrites = 0;
// Stands in for the real clipboard. It is a free function that leaves its result in file-scope
// variables, which the test clears before installing it; returning true reports a successful
// write.
bool CaptureClipboard(const CString& text)
{
    g_clipboard = text;
    ++g_clipboardWrites;
    return true;
}

// The headings and types are indexed by column without a bounds check, so a test must give one of
// each for every column in its cells.
class CExportData : public CTextGridData
{
public:
    std::vector<int> types;
    std::vector<CString> headings;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override
    {
        text = headings[static_cast<size_t>(col)];
        return text;
    }
    int GetCellType(int, int col) override { return types[static_cast<size_t>(col)]; }
};

} // namespace

TEST_F(GridHeadlessTest, ExportToTheClipboard)
{
    g_clipboard.Empty();
    g_clipboardWrites = 0;
    CPExport::SetClipboardWriter(&CaptureClipboard);
    CExportData data;
    data.headings = {"Konto", "Belopp"};
    data.types = {1, 10};
    // The second amount has a no-break space as its thousands separator, and both forms must lose
    // it. The literal is split because a hex escape runs on through following hex digits, so
    // "\xA0234" would be read as one oversized character.
    for (const char* amount : {"1 234,50", "1\xA0" "234,50"})
    {
        data.cells = {{"1930", amount}};
        CPExportSettings settings;
        settings.kind = 1;
        EXPECT_EQ(data.ExportDefault(nullptr, settings), 1);
        EXPECT_EQ(g_clipboard, "Konto\tBelopp\r\n1930\t1234,50\r\n");
    }
    // Line breaks in a text become one blank; a long integer is written whole; a tab splits.
    data.headings = {"Text", "Antal"};
    data.types = {1, 4};
    // In the second column, of type 4, "12345" is copied, an empty cell stays empty and "abc"
    // becomes "#". In the last row the tab inside "x\ty" gives three fields: x, y and #.
    data.cells = {{"rad 1\r\nrad 2", "12345"}, {"a\nb\rc", ""}, {"x\ty", "abc"}};
    CPExportSettings settings;
    settings.kind = 1;
    EXPECT_EQ(data.ExportDefault(nullptr, settings), 1);
    EXPECT_EQ(g_clipboard, "Text\tAntal\r\nrad 1 rad 2\t12345\r\na b c\t\r\nx\ty\t#\r\n");
}

namespace {

// Replaces the file dialog with a queue of answers and keeps every request, so a test can check
// both what was asked and how often.
class ExportFileTest : public GridHeadlessTest
{
protected:
    void SetUp() override
    {
        GridHeadlessTest::SetUp();
        SetExportFileDialog([this](const ExportFileDialogRequest& request, CString& chosen) {
            requests.push_back(request);
            // With no answer left, the dialog behaves as if the user had cancelled, and
            // ExportDefault then returns 2.
            if (answers.empty())
                return false;
            chosen = answers.front();
            answers.erase(answers.begin());
            return true;
        });
        MakeDir("ut");
    }
    std::vector<ExportFileDialogRequest> requests;
    std::vector<CString> answers;
};

} // namespace

TEST_F(ExportFileTest, ThreeGridsIntoOneFile)
{
    CExportData a, b, c;
    a.headings = {"Konto", "Namn"};
    a.types = {1, 1};
    a.cells = {{"1930", "Företagskonto"}, {"2440", "Leverantörsskulder"}};
    b.headings = {"Datum"};
    b.types = {6};
    b.cells = {{"2023-12-31"}};
    c.headings = {"Belopp"};
    c.types = {12};
    c.cells = {{"-1 000,5"}};
    answers = {Path("ut/export.txt").c_str()};
    CPExportSettings settings;
    settings.kind = 0;
    settings.title = "Exportera";
    // One exporter is passed to all three calls and carries the output between them. The 3 is the
    // number of grids and 0, 1, 2 the position of each; the file appears only after the last.
    CPExport exporter;
    EXPECT_EQ(a.Export(nullptr, settings, exporter, 3, 0, nullptr), 1);
    // Nothing is on disk before the last grid.
    EXPECT_FALSE(std::filesystem::exists(Path("ut/export.txt")));
    EXPECT_EQ(b.Export(nullptr, settings, exporter, 3, 1, nullptr), 1);
    EXPECT_EQ(c.Export(nullptr, settings, exporter, 3, 2, nullptr), 1);
    // The file name is asked for once, not once per grid.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].defaultExtension, "*.txt");
    EXPECT_EQ(requests[0].filter, "txt-filer (*.txt)|*.txt|Alla filer (*.*)|*.*||");
    std::string bytes = ReadFile("ut/export.txt");
    // In cp1252 "ö" is the single byte F6. The amount of type 12 loses its blank and gets four
    // decimals: "-1 000,5" becomes "-1000,5000".
    EXPECT_EQ(bytes, "Konto\tNamn\r\n1930\tF\xF6retagskonto\r\n2440\tLeverant\xF6rsskulder\r\nDatum\r\n2023-12-31\r\n"
                     "Belopp\r\n-1000,5000\r\n");
    // The file reads back field by field as cp1252 text.
    std::string cmd = "iconv -f CP1252 -t UTF-8 '" + Path("ut/export.txt") + "' | tr -d '\\r' | sed -n 2p | cut -f2";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[200] = {};
    ASSERT_NE(fgets(line, sizeof line, p), nullptr);
    pclose(p);
    EXPECT_EQ(std::string(line), "F\xC3\xB6retagskonto\n");  // UTF-8 after iconv
}

TEST_F(ExportFileTest, FailureAndCancelLeaveTheOldFile)
{
    WriteFile("ut/lista.txt", "gammal fil\r\n");
    CExportData bad;
    bad.headings = {"Konto", "Belopp"};
    // The cell of type 5 makes the export fail with 0. A file name is given, so no dialog is
    // opened either.
    bad.types = {1, 5};
    bad.cells = {{"1930", "12"}};
    CPExportSettings settings;
    settings.kind = 0;
    settings.fileName = Path("ut/lista.txt").c_str();
    EXPECT_EQ(bad.ExportDefault(nullptr, settings), 0);
    EXPECT_EQ(ReadFile("ut/lista.txt"), "gammal fil\r\n");
    EXPECT_TRUE(requests.empty());
    // The folder must still hold just the old file, which shows that a failed export leaves
    // nothing of its own behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(Path("ut")))
        (void)e, ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left";

    CExportData good;
    good.headings = {"Konto"};
    good.types = {1};
    good.cells = {{"1930"}};
    CPExportSettings ask;
    ask.kind = 0;
    ask.fileName = Path("ut/lista.txt").c_str();
    // Asks although a file name is set. The queue of answers is empty, so this counts as a cancel
    // and returns 2, unlike the 0 of a failure.
    ask.alwaysAsk = true;
    EXPECT_EQ(good.ExportDefault(nullptr, ask), 2);
    EXPECT_EQ(ReadFile("ut/lista.txt"), "gammal fil\r\n");

    // Chosen again, the file is replaced whole.
    answers = {Path("ut/lista.txt").c_str()};
    EXPECT_EQ(good.ExportDefault(nullptr, ask), 1);
    EXPECT_EQ(ReadFile("ut/lista.txt"), "Konto\r\n1930\r\n");
}

TEST_F(ExportFileTest, SpreadsheetFile)
{
    CExportData data;
    data.headings = {"Konto", "Belopp"};
    data.types = {1, 10};
    data.cells = {{"1930", "1 234,50"}};
    answers = {Path("ut/bok.xls").c_str()};
    CPExportSettings settings;
    settings.kind = 2;
    settings.askAfterwards = true;
    // Queued beforehand because the closing message box comes up inside ExportDefault and needs
    // its answer there.
    boxes.QueueButton(3);
    EXPECT_EQ(data.ExportDefault(nullptr, settings), 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].defaultExtension, "*.xls");
    // This kind writes tab-separated text with a decimal point, 1234.50, where the clipboard
    // export of the same amount gives 1234,50.
    EXPECT_EQ(ReadFile("ut/bok.xls"), "Konto\tBelopp\r\n1930\t1234.50\r\n");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Utskriften till Excel-fil är klar.");

    // Too many columns for a spreadsheet: the message, and nothing is written.
    CTextGridData wide;
    // 257 columns is one more than the limit of 256 named in the message.
    wide.cells.assign(1, std::vector<CString>(257, "x"));
    CPExportSettings wideSettings;
    wideSettings.kind = 2;
    wideSettings.fileName = Path("ut/bred.xls").c_str();
    EXPECT_EQ(wide.ExportDefault(nullptr, wideSettings), 0);
    EXPECT_EQ(boxes.LastText(), "Vid export till Excel får man ha max 256 kolumner.");
    EXPECT_FALSE(std::filesystem::exists(Path("ut/bred.xls")));
}
