// The annual report's text styles: the INI settings, the K2 set, the resolution of a table
// cell, placement codes and the printing of several lines.

#include "ReportTestSupport.h"

#include "platform/os/FileSystem.h"
#include "platform/os/PrivateProfile.h"
#include "print/PrintData.h"
#include "print/PrintDataRTF.h"
#include "report/RepTabell.h"
#include "report/ReportStyle.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Adds a small table to the shared report fixture. Each call builds a new one, so a test can
// change rows and cells without affecting another.
class ReportStyleTest : public ReportTest
{
protected:
    // A table of a text column and an amount column with a sum row.
    static std::unique_ptr<CRepTabell> SumTable()
    {
        auto table = std::make_unique<CRepTabell>(1);
        table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 50, ""));
        table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "", 50, ""));
        // The tests rely on this order: row 0 is an ordinary amount, row 1 the sum. The rows
        // differ only in this text, so it is "#SUM#" that makes RowStyleKind answer STYLE_SUM_ROW
        // for row 1.
        for (const char* text : {"100", "#SUM#"}) {
            auto row = std::make_unique<CRepTabellRad>(2);
            row->GetCell(1)->m_swedishText = text;
            table->AppendRowObject(std::move(row));
        }
        return table;
    }
};

TEST_F(ReportStyleTest, IniKeepsTableSizeAndDefaultsTheFonts)
{
    // The process id in the name keeps test runs going on at the same time from sharing the file.
    const fs::path ini = fs::path(::testing::TempDir()) / ("style-" + std::to_string(getpid()) + ".ini");
    ASSERT_TRUE(WriteFileAtomically(ini.string().c_str(), "[Ardeno]\r\nARSizeTabell=12\r\nARBoldBody=1\r\n"));
    CArStyleSettings settings;
    // Set to a value that is neither in the file nor the default. Reading must replace it with the
    // default 10, which shows that a missing key does not leave the former setting in place.
    settings.bodySize = 14;
    settings.ReadIni("Ardeno", ini.string().c_str());
    EXPECT_EQ(settings.tableSize, 12);
    EXPECT_EQ(settings.bodySize, 10);
    EXPECT_EQ(settings.bodyBold, 1);
    EXPECT_EQ(settings.heading1Size, 13);
    EXPECT_EQ(settings.tableFont, CString("Arial"));
    EXPECT_EQ(settings.headingFont, CString("Arial"));
    // Written to a second file, so that what is read back can only come from WriteIni: the size 12
    // taken from the first file as well as the font that was merely defaulted.
    const fs::path out = ini.string() + ".out";
    settings.WriteIni("Ardeno", out.string().c_str());
    char buffer[50] = {};
    GetPrivateProfileString("Ardeno", "ARSizeTabell", "", buffer, sizeof buffer, out.string().c_str());
    EXPECT_STREQ(buffer, "12");
    GetPrivateProfileString("Ardeno", "ARFontTabell", "", buffer, sizeof buffer, out.string().c_str());
    EXPECT_STREQ(buffer, "Arial");
    fs::remove(ini);
    fs::remove(out);
}

TEST_F(ReportStyleTest, SumCellResolvesThroughKindRowAndCell)
{
    CArStyleSettings settings;
    // The file does not exist, so every setting takes its default and the expected values do not
    // depend on the machine.
    settings.ReadIni("Ardeno", "/nonexistent/none.ini");
    auto table = SumTable();
    const int kind = RowStyleKind(*table, 1);
    EXPECT_EQ(kind, STYLE_SUM_ROW);
    EXPECT_EQ(RowStyleKind(*table, 0), STYLE_TABLE);
    CArResolvedStyle style(1);
    // The result tells whether the cell itself contributed anything. Here the bold comes from the
    // sum row's kind, so the answer is false although the style is not plain.
    EXPECT_FALSE(settings.ResolveTableCell(style, table.get(), 1, 1, kind, false));
    EXPECT_EQ(style.fontName, CString("Arial"));
    EXPECT_EQ(style.fontSize, 10);
    EXPECT_EQ(style.bold, 1);
    EXPECT_EQ(style.italic, 0);
    EXPECT_EQ(style.underline, 0);
    EXPECT_EQ(style.textPlacement, CString("Enligt kolumntyp"));
    EXPECT_EQ(style.lineSpacing, 100);
    EXPECT_EQ(style.fontNameSource, CString("Standard"));

    // Zero is a setting of its own here, not "unset": it turns off the bold that the row kind
    // gives. The cell's 1 further down then wins over the row, so the order is kind, row, cell.
    table->GetRow(1)->m_bold = 0;
    table->GetRow(1)->m_fontSize = 9;
    settings.ResolveTableCell(style, table.get(), 1, 1, kind, false);
    EXPECT_EQ(style.bold, 0);
    EXPECT_EQ(style.fontSizeSource, CString("Rad"));
    table->GetCell(1, 1)->m_bold = 1;
    EXPECT_TRUE(settings.ResolveTableCell(style, table.get(), 1, 1, kind, false));
    EXPECT_EQ(style.bold, 1);
    EXPECT_EQ(style.boldSource, CString(""));
}

// A type override counts only when it differs from the column's type: REPCOL_BELOPP on the amount
// column is nothing of its own, REPCOL_TAL is. An underline of 0 does not count either, unlike a
// row's bold of 0, which does take effect.
TEST_F(ReportStyleTest, CellsOwnValuesThatCount)
{
    struct Case
    {
        int typeOverride;
        int underline;
        bool own;
    };
    const Case cases[] = {
        {REPCOL_BELOPP, -1, false}, {REPCOL_TAL, -1, true}, {-1, 0, false}, {-1, 1, true}, {-1, -1, false},
    };
    for (const Case& c : cases) {
        auto table = SumTable();
        // GetCell takes the column first and ApplyCellStyle the row first, so (1, 0) here and (0,
        // 1) below are the same cell: amount column, first row.
        table->GetCell(1, 0)->m_typeOverride = c.typeOverride;
        table->GetCell(1, 0)->m_underline = c.underline;
        CArResolvedStyle style;
        EXPECT_EQ(ApplyCellStyle(style, table.get(), 0, 1), c.own) << c.typeOverride << " " << c.underline;
    }
}

TEST_F(ReportStyleTest, K2AnnualClosingUsesTheFixedSet)
{
    // Changes the ordinary set, so that the table size of 8 expected below proves the K2 set is
    // not derived from it.
    GetReportStyleSet(false).tableSize = 14;
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    const CArStyleSettings& k2 = GetReportStyle();
    // Both functions return references, so comparing addresses tells which set is in use even
    // where the values happen to agree.
    EXPECT_NE(&k2, &GetReportStyleSet(false));
    EXPECT_EQ(k2.headingFont, CString("Arial"));
    EXPECT_EQ(k2.heading1Size, 12);
    EXPECT_EQ(k2.heading2Size, 11);
    EXPECT_EQ(k2.heading3Size, 10);
    EXPECT_EQ(k2.heading3Bold, 1);
    // One family for headings, body text and tables.
    EXPECT_EQ(k2.bodyFont, CString("Arial"));
    EXPECT_EQ(k2.tableFont, CString("Arial"));
    EXPECT_EQ(k2.bodySize, 9);
    EXPECT_EQ(k2.tableSize, 8);
    CArResolvedStyle style;
    auto table = SumTable();
    // The heading row is not among the table's rows, so it is addressed as row -1 and its kind is
    // given directly.
    k2.ResolveTableCell(style, table.get(), -1, 0, STYLE_TABLE_HEADING_ROW, false);
    EXPECT_EQ(style.bold, 1);
    EXPECT_EQ(style.italic, 0);
    // Only the framework changes, the closing kind stays the same; that is enough to bring back
    // the ordinary set.
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    EXPECT_EQ(&GetReportStyle(), &GetReportStyleSet(false));
}

TEST_F(ReportStyleTest, AlignmentCodes)
{
    struct Case
    {
        const char* placement;
        int code;
    };
    // Upper and lower case make no difference. "enligt Kolumntyp" hands back the caller's
    // argument, here 7 because no fixed placement gives that code. An unknown word such as "snett"
    // falls back to 0, the same as left.
    for (const Case& c : {Case{"höger", 2}, Case{"CENTRERAD", 1}, Case{"Vänster", 0}, Case{"enligt Kolumntyp", 7},
                          Case{"", 0}, Case{"snett", 0}}) {
        CArResolvedStyle style;
        style.textPlacement = c.placement;
        EXPECT_EQ(style.AlignmentCode(7), c.code) << c.placement;
    }
}

// Records what the styled printing asks of the print data: of a plain document, or of one that
// can be written as RTF.
template <class Data>
class CRecording : public Data
{
public:
    // The overrides only write to the log and do not call the base class. Each call ends with a
    // semicolon, so one string comparison checks the calls, their arguments and their order.
    void KeepLines(int lines) override { log += "keep " + std::to_string(lines) + ";"; }
    void NewLine(int percent) override { log += "newline " + std::to_string(percent) + ";"; }
    void PrintTextAt(int x, const char* text, int) override
    {
        log += "text " + std::to_string(x) + " '" + text + "';";
    }
    std::string log;
};
using CRecordingPrintData = CRecording<CPrintData>;
using CRecordingRtfData = CRecording<CPrintDataRTF>;

TEST_F(ReportStyleTest, AStyledTextOfSeveralLinesGoesWholeIntoRtf)
{
    CArResolvedStyle style;
    style.fontName = "Arial";
    style.fontSize = 10;
    // No RTF file is opened on this one, so the same class prints as on paper: it first asks for
    // room for both lines and then places them one at a time.
    CRecordingRtfData paper;
    style.PrintStyledText(paper, "a\r\nb", 5, 90, 0, true);
    EXPECT_EQ(paper.log, "keep 2;text 5 'a';newline 100;text 5 'b';");
    CRecordingRtfData rtf;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("stil-" + std::to_string(getpid()) + ".rtf")).string();
    // The open file is what changes the behaviour: the text now goes out in a single call with its
    // line break inside, and no lines are kept or advanced.
    ASSERT_TRUE(rtf.OpenRtf(path.c_str()));
    style.PrintStyledText(rtf, "a\r\nb", 5, 90, 0, true);
    EXPECT_EQ(rtf.log, "text 5 'a\r\nb';");
    rtf.CloseRtf();
    std::filesystem::remove(path);
}

TEST_F(ReportStyleTest, TextOfSeveralLines)
{
    CRecordingPrintData print;
    // "\r\n" is one break and a lone "\r" is one too. The final "\r" therefore opens a third,
    // empty line, which is counted in "keep 3" and printed.
    EXPECT_EQ(PrintTextLines(print, 5, "a\r\nb\r"), 1);
    EXPECT_EQ(print.log, "keep 3;text 5 'a';newline 100;text 5 'b';newline 100;text 5 '';");
    // The log only grows, so it is emptied before the next call is checked.
    print.log.clear();
    PrintTextLines(print, 5, "");
    EXPECT_EQ(print.log, "");
    // Any value other than 0 should read as yes, so 2 is tried and not just 1.
    EXPECT_EQ(YesNoText(2), CString("Ja"));
    EXPECT_EQ(YesNoText(0), CString("Nej"));
    EXPECT_EQ(DescribeValue("Arial", "Standard"), CString("Arial (Standard)"));
    EXPECT_EQ(DescribeValue("", "Standard"), CString("Standard"));
}

} // namespace
