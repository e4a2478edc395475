#include "../../platform/os/TempHome.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "pages/mapping/KopplingRefKontrollDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/Clock.h"
#include "print/PdfExport.h"
#include "print/PrintHandler.h"
#include "system/MessageBox.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The check of the annual report's note mapping references: its body step over a recording
// document, and its preview page as a picture.

namespace {

std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// One printed line: its cells ("text@x", "R" before x for right-aligned ones, "*" after a bold
// cell) and its rules ("x1-x2").
struct CLine
{
    std::vector<std::string> cells;
    std::vector<std::string> rules;
};

// The check's body and header steps, recorded line by line instead of laid out.
class CRecordingCheck : public CKopplingRefKontrollDlg
{
public:
    void SetFont(const char* /*face*/, BYTE /*pitch*/, int points, bool bold, bool /*italic*/, bool /*underline*/,
                 bool /*strikeOut*/) override
    {
        m_bold = bold;
        m_points = points;
    }
    void KeepLines(int lines) override { keeps.push_back(lines); }
    void NewLine(int /*percent*/) override { EndLine(); }
    void HLine(int x1, int x2, int /*newLine*/, COLORREF /*colour*/) override
    {
        m_line.rules.push_back(std::to_string(x1) + "-" + std::to_string(x2));
    }
    void PrintTextAt(int x, const char* text, int newLine) override { Cell(text, std::to_string(x), newLine); }
    void PrintRight(int x, const char* text, int newLine) override { Cell(text, "R" + std::to_string(x), newLine); }
    void PrintCentred(int x1, int x2, const char* text, int newLine) override
    {
        Cell(text, "C" + std::to_string(x1) + ":" + std::to_string(x2), newLine);
    }
    void PrintFittedText(int x1, int x2, const char* text, int newLine) override
    {
        Cell(text, std::to_string(x1) + ":" + std::to_string(x2), newLine);
    }

    // The line that holds a cell with that text.
    const CLine* LineWith(const std::string& text) const
    {
        for (const CLine& line : lines)
            for (const std::string& cell : line.cells)
                if (cell.rfind(text + "@", 0) == 0)
                    return &line;
        return nullptr;
    }

    std::vector<CLine> lines;
    std::vector<int> keeps;
    std::vector<int> headingSizes;

private:
    void Cell(const char* text, const std::string& at, int newLine)
    {
        m_line.cells.push_back(std::string(text ? text : "") + "@" + at + (m_bold ? "*" : ""));
        if (m_bold && m_points > 10)
            headingSizes.push_back(m_points);
        if (newLine)
            EndLine();
    }
    void EndLine()
    {
        lines.push_back(m_line);
        m_line = CLine();
    }

    CLine m_line;
    bool m_bold = false;
    int m_points = 10;
};

// The editor's shape of the document: the note list with its unit and XBRL attribute, notes
// with rows.
const char* const kCheckDocument =
    "<Export><ArsRedovisningKopplingsRefNot Enhet=\"kr\" XBRL=\"1\">"
    "<Not Namn=\"Not 1 Utan referenser\"><Rad RadNamn=\"Ingen\" Saldo=\"5\" SaldoFG=\"6\"/></Not>"
    "<Not Namn=\"Not 2 Inventarier\">"
    "<Rad RadNamn=\"Ingående anskaffningsvärden\" Saldo=\"1234567\" SaldoFG=\"\"/>"
    "<Rad RadNamn=\"Inköp\" Saldo=\"-2500\" SaldoFG=\"abc\" IsSumma=\"true\"/>"
    "<Rad RadNamn=\"Utgående anskaffningsvärden\" KopplingsRef=\"R12\" Saldo=\"1232067\" SaldoFG=\"900\" "
    "IsSumma=\"1\" IsDelSumma=\"1\"/>"
    "</Not>"
    "<Not><Rad RadNamn=\"Namnlös rad\" KopplingsRef=\"R7\" Saldo=\"10\" SaldoFG=\"20\"/></Not>"
    "</ArsRedovisningKopplingsRefNot></Export>";

class MappingReferenceCheck : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetClosingModel();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        SetClockForTesting([] {
            LocalTime t;
            t.year = 2013, t.month = 3, t.day = 14, t.hour = 10;
            return t;
        });
        GetBokfData().m_FiscalYearStart = CPDate(2012, 1, 1);
        GetBokfData().m_FiscalYearEnd = CPDate(2012, 12, 31);
        GetBokfData().m_PeriodEnd = CPDate(2012, 12, 31);
    }
    void TearDown() override
    {
        SetClockForTesting(nullptr);
        ResetNumberSettings();
        ResetClosingModel();
        TempHomeTest::TearDown();
    }

    CScriptedMessageBoxes boxes;
};

TEST_F(MappingReferenceCheck, NotesWithAReferencePrintEveryRowWithTheirHeadings)
{
    CRecordingCheck check;
    check.SetDocumentText(kCheckDocument);
    EXPECT_EQ(check.Print(0), 1);
    EXPECT_TRUE(boxes.Shown().empty()) << Text(boxes.LastText());
    ASSERT_NE(check.LineWith("Enhet: kr"), nullptr);
    EXPECT_EQ(check.LineWith("Ingen"), nullptr) << "a note without references is left out";
    EXPECT_EQ(check.LineWith("Not 1 Utan referenser"), nullptr);
    // The only referenced row is the note's last: all three rows print, under the note's name
    // and the column headings.
    ASSERT_NE(check.LineWith("Not 2 Inventarier"), nullptr);
    const CLine* headings = check.LineWith("Beskrivning");
    ASSERT_NE(headings, nullptr);
    EXPECT_EQ(headings->cells,
              (std::vector<std::string>{"Beskrivning@0*", "Referens@50*", "Akt År@R85*", "Fg År@R100*"}));
    const CLine* first = check.LineWith("Ingående anskaffningsvärden");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cells,
              (std::vector<std::string>{"Ingående anskaffningsvärden@0:48", "@50", "1 234 567@R85", "@R100"}));
    EXPECT_TRUE(first->rules.empty());
    // "true" is no sum: the row stays normal; an amount that does not read prints as "#".
    const CLine* notSum = check.LineWith("Inköp");
    ASSERT_NE(notSum, nullptr);
    EXPECT_EQ(notSum->cells, (std::vector<std::string>{"Inköp@0:48", "@50", "-2 500@R85", "#@R100"}));
    // A sum and subtotal row: bold, with a rule over each amount column.
    const CLine* sum = check.LineWith("Utgående anskaffningsvärden");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->cells, (std::vector<std::string>{"Utgående anskaffningsvärden@0:48*", "R12@50*", "1 232 067@R85*",
                                                    "900@R100*"}));
    EXPECT_EQ(sum->rules, (std::vector<std::string>{"73-85", "88-100"}));
    // A note without a name: an empty heading line, then its headings and rows.
    const CLine* nameless = check.LineWith("Namnlös rad");
    ASSERT_NE(nameless, nullptr);
    EXPECT_EQ(nameless->cells, (std::vector<std::string>{"Namnlös rad@0:48", "R7@50", "10@R85", "20@R100"}));
    const size_t at = static_cast<size_t>(nameless - check.lines.data());
    ASSERT_GE(at, 2u);
    EXPECT_EQ(check.lines[at - 1].cells.front(), "Beskrivning@0*");
    EXPECT_EQ(check.lines[at - 2].cells, (std::vector<std::string>{"@0*"}));
    // The unit at 12 points, each note's name at 14; five lines kept together per note.
    EXPECT_EQ(check.headingSizes, (std::vector<int>{12, 14, 14}));
    EXPECT_EQ(check.keeps, (std::vector<int>{5, 5}));
    EXPECT_EQ(check.RowsRead(), 4);
}

TEST_F(MappingReferenceCheck, ADocumentWithoutExportWarnsAndPrintsNothing)
{
    struct Case
    {
        const char* text;
        bool warns;
    };
    for (const Case& c : {Case{"<Annat><ArsRedovisningKopplingsRefNot Enhet=\"kr\"/></Annat>", true},
                          Case{"inte xml", true}, Case{"", true}, Case{"<Export/>", false},
                          Case{"<Export><ArsRedovisningKopplingsRefNot Enhet=\"tkr\"/></Export>", false}}) {
        CRecordingCheck check;
        check.SetDocumentText(c.text);
        const size_t shown = boxes.Shown().size();
        check.Print(0);
        EXPECT_EQ(boxes.Shown().size(), shown + (c.warns ? 1 : 0)) << c.text;
        if (c.warns) {
            EXPECT_EQ(Text(boxes.LastText()), "Felaktig Tovra Ardenos fil");
            EXPECT_TRUE(check.lines.empty()) << c.text;
        }
        EXPECT_EQ(check.LineWith("Beskrivning"), nullptr) << c.text;
    }
}

TEST_F(MappingReferenceCheck, ThePageHeaderCarriesTheTitleAndARule)
{
    CRecordingCheck check;
    EXPECT_TRUE(check.PrintPageHeading(0, 0));
    ASSERT_NE(check.LineWith("Kontroll av kopplingsreferenser"), nullptr);
    // The header's own lines, a full new line, and the rule across the page on the line after.
    ASSERT_FALSE(check.lines.empty());
    EXPECT_TRUE(check.lines.back().cells.empty());
    check.NewLine(100);
    EXPECT_EQ(check.lines.back().rules, (std::vector<std::string>{"0-100"}));
}

// Preview outputs that write the job's pages into one PDF file.
class CPdfOutputs : public CPrintOutputs
{
public:
    void ShowModalPreview(CPrintDocument* job) override
    {
        std::unique_ptr<CPrintDocument> owned(job);
        ++previews;
        pages = static_cast<int>(job->Storage().m_pages.size());
        CString target = path.c_str();
        written = ExportPagesToPdf(job->Storage(), false, false, &target, nullptr, true);
    }
    void OpenPreviewWindow(CPrintDocument* job) override { ShowModalPreview(job); }
    bool Output(CPrintDocument* job) override
    {
        delete job;
        return false;
    }
    std::string path;
    int previews = 0;
    int pages = 0;
    bool written = false;
};

std::string RunTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST_F(MappingReferenceCheck, ThePreviewShowsTheCheckOnAPage)
{
    CPdfOutputs outputs;
    outputs.path = std::string(GetTestProgramFolder().GetString()) + "/kontroll-kopplingsreferenser.pdf";
    CPrintOutputs* previous = SetPrintOutputs(&outputs);
    ShowMappingReferenceCheck(kCheckDocument);
    SetPrintOutputs(previous);
    EXPECT_EQ(outputs.previews, 1);
    EXPECT_EQ(outputs.pages, 1);
    ASSERT_TRUE(outputs.written);
    const std::string text = RunTool("pdftotext -layout '" + outputs.path + "' -");
    for (const char* part : {"Kontroll av kopplingsreferenser", "Enhet: kr", "Not 2 Inventarier", "R12", "1 232 067"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    const std::string picture = std::string(GetTestProgramFolder().GetString()) + "/kontroll-kopplingsreferenser";
    RunTool("pdftoppm -png -r 70 -singlefile -f 1 -l 1 '" + outputs.path + "' '" + picture + "'");
    EXPECT_TRUE(std::ifstream(picture + ".png").good());
}

} // namespace
