/*
 * Runs documents whose content is a lambda through the RTF export and through the ordinary print
 * job, and checks what comes out. For RTF the document is opened, given its fonts, run and closed,
 * and the written bytes are compared or handed to LibreOffice. For normal printing a job records
 * the pages as metafiles, which are played on a test device so that the text and line calls can be
 * examined. The same printing calls serve both ways; whether OpenRtf was called decides which one
 * is taken.
 */
#include "print/PrintDataRTF.h"

#include "platform/text/CodePage.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ---- The RTF print data -----------------------------------------------------------------------------------

// A document whose print step is given by the test.
class CScriptedRtfDocument : public CPrintDataRTF
{
public:
    // A document without a script prints nothing. The test is needed because calling an empty
    // std::function throws.
    int Print(int) override
    {
        if (script)
            script(*this);
        return 1;
    }
    std::function<void(CScriptedRtfDocument&)> script;
};

class RtfPrintDataTest : public ::testing::Test
{
protected:
    // The table setting is global to the process, so a test that turns it off would otherwise
    // change the output of those that follow.
    void TearDown() override { SetRtfTableSetting(true); }

    // The body of the document between the page setup and the document end.
    std::string Export(const std::function<void(CScriptedRtfDocument&)>& script)
    {
        // Each call starts a new document on the same path, so one script can be exported again
        // under another setting.
        std::string path = m_folder.File("doc.rtf");
        CScriptedRtfDocument doc;
        doc.SetFontCollection(&m_faces);
        doc.script = script;
        // The checks in this function are EXPECT and not ASSERT, because gtest's fatal checks
        // can't be used in a function that returns a value.
        EXPECT_TRUE(doc.OpenRtf(path.c_str()));
        // The order of adding gives the font numbers: Arial becomes f0 and Times New Roman f1, and
        // the expected texts rely on this.
        for (const CString& face : m_faces)
            doc.AddRtfFont(face);
        doc.WriteRtfHeader("", "");
        doc.StartRtfPages();
        // Closing writes the pending line and the final brace, so the file must not be read before
        // it.
        doc.CloseRtf();
        std::string all = ReadBytes(path);
        size_t start = all.find("\\plain ");
        EXPECT_NE(start, std::string::npos);
        EXPECT_EQ(all.back(), '}');
        // The marker is seven characters long, counting the backslash and the space. Taking off
        // eight from the remaining length drops the closing brace as well.
        return all.substr(start + 7, all.size() - start - 8);
    }

    CTestFolder m_folder;
    // Documents are given the address of this collection, so it has to outlive them.
    std::vector<CString> m_faces{"Arial", "Times New Roman"};
};

TEST_F(RtfPrintDataTest, DocumentFrameAndFontTable)
{
    std::string path = m_folder.File("frame.rtf");
    CScriptedRtfDocument doc;
    doc.SetFontCollection(&m_faces);
    ASSERT_TRUE(doc.OpenRtf(path.c_str()));
    // RTF mode lasts from OpenRtf to CloseRtf.
    EXPECT_TRUE(doc.IsRtfMode());
    doc.AddRtfFont("Arial");
    doc.AddRtfFont("Times New Roman");
    doc.WriteRtfHeader("", "");
    doc.StartRtfPages();
    doc.CloseRtf();
    EXPECT_FALSE(doc.IsRtfMode());
    // The paper is A4 in twips with margins of one inch. That leaves 11906 - 2 * 1440 = 9026 for
    // text, the width from which the tab stops and cell edges in the other tests are worked out.
    EXPECT_EQ(ReadBytes(path),
              "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}\r\n{\\f1\\froman Times New Roman;}\r\n"
              "{\\header\\pard\\fs22 \\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0 \\b  \\b0 \\tab\\tab \\par \\n "
              "\\par}\r\n}\\paperw11906\\paperh16838\\margl1440\\margr1440\\margt1440\\margb1440\r\n\\sectd \\plain "
              // Closing writes the line still pending, here an empty one.
              "{\\f0\\fs20 \\par }\r\n}");
}

TEST_F(RtfPrintDataTest, TextsOfOneLineBecomeOneParagraphWithTabStops)
{
    // Positions are percentages of the text width: 50 becomes a tab stop at 4513 and 100 one at
    // 9026, while position 0 needs none. Centred text gets its stop midway between its bounds,
    // here (20 + 80) / 2 = 50. A last argument of 1 ends the line, as NewLine does. Font sizes
    // appear in half points, so 10 points are written as fs20.
    std::string body = Export([](CScriptedRtfDocument& d) {
        d.SetFont("Arial", 32, 10);
        d.PrintTextAt(0, "Konto");
        d.PrintTextAt(50, "Belopp");
        d.NewLine(100);
        d.PrintCentred(20, 80, "Mitt", 1);
        d.SetFont("Times New Roman", 32, 12, true);
        d.PrintRight(100, "Summa", 1);
    });
    EXPECT_EQ(body,
              "{\\tx4513 {\\f0\\fs20 Konto\\tab Belopp\\par }}\r\n"
              // The next line starts in the font the last one ended with.
              "{\\tqc\\tx4513 \\tab {\\f0\\fs20 Mitt\\par }}\r\n"
              "{\\tqr\\tx9026 \\tab {\\f1\\fs24 {\\b Summa}\\par }}\r\n"
              "{\\f1\\fs24 \\par }\r\n");
}

TEST_F(RtfPrintDataTest, TableRowsWithTheSettingOnAndTabbedLinesWithItOff)
{
    // Static, so that the lambda can use it without a capture. Four edges bound three cells, and
    // the file lists their right edges: 40, 70 and 100 percent become 3610, 6318 and 9026.
    static const int edges[] = {0, 40, 70, 100};
    auto script = [](CScriptedRtfDocument& d) {
        d.SetFont("Arial", 32, 10);
        d.SetRtfTable(3, edges);
        d.PrintTextAt(0, "A");
        d.PrintTextAt(40, "B");
        d.PrintRight(100, "1", 1);
        // Ending the line after the first cell still gives a full row, as the other two cells are
        // written empty.
        d.PrintTextAt(0, "C", 1);
        // Zero columns end the table. The export then leaves the row formatting with \pard before
        // the next paragraph.
        d.SetRtfTable(0, nullptr);
    };
    EXPECT_EQ(Export(script),
              "\\trowd \\cellx3610 \\cellx6318 \\cellx9026 \\intbl\r\n"
              "{{\\f0\\fs20 \\ql A\\cell \\ql B\\cell \\qr 1\\cell }{\\row}\r\n"
              "{}{\\f0\\fs20 \\ql C\\cell \\cell \\cell }{\\row}\r\n"
              "}\\pard{\r\n"
              "}{\\f0\\fs20 \\par }\r\n");

    // With tables off the same calls give tabbed lines. The column edges are not written, and tab
    // stops appear just for the positions used: none for C at 0, a plain one at 40 and a right
    // aligned one at 100.
    SetRtfTableSetting(false);
    EXPECT_EQ(Export(script),
              "{\\tx3610\\tqr\\tx9026 {\\f0\\fs20 A\\tab B\\tab 1\\par }}\r\n"
              "{\\f0\\fs20 C\\par }\r\n"
              "{\\f0\\fs20 \\par }\r\n");
}

TEST_F(RtfPrintDataTest, PageBreaksAndWhatNeverReachesTheFile)
{
    std::string body = Export([](CScriptedRtfDocument& d) {
        // The calls from here to PrintTextAtMm leave no trace in the expected file.
        d.SetTextStyle(3);
        d.PrintResourceHeading(766);
        d.PrintPageNumberField(100, 1);
        d.PrintStringRef(50, nullptr);
        d.PrintPicture("logo.bmp", 0, true);
        d.PrintTextAtMm(20, "mm");
        CString fitted;
        // FitText gives back the full text in this mode; nothing is cut to a width.
        EXPECT_EQ(d.FitText(fitted, "en mycket lång text", 0, 1), CString("en mycket lång text"));
        d.PrintTextAt(0, "Sida ett", 1);
        d.PageBreak();
        d.PageBreak();
        // The byte 0xE5 lies outside ASCII and is written as the escape \'e5.
        d.PrintTextAt(0, "Sida tv\xe5", 1);
    });
    // Each break first writes the pending line. No text has been added since the last one ended,
    // so an empty paragraph stands before the header and another before the page break.
    const std::string empty = "{\\f0\\fs20 \\par }\r\n";
    // The first break of a document brings its header (the stored texts), every later one a
    // page break.
    EXPECT_EQ(body, "{\\f0\\fs20 Sida ett\\par }\r\n" + empty +
                        "{\\header\\pard\\fs22 \\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0 \\b  \\b0 "
                        "\\tab\\tab \\par \\n \\par}\r\n" +
                        empty + "\r\n\\page \r\n{\\f0\\fs20 Sida tv\\'e5\\par }\r\n" + empty);
}

// Another program's reader must take the file as written: a company name with braces and a
// backslash in the header, Swedish letters, the body in full. Runs where LibreOffice is installed.
TEST_F(RtfPrintDataTest, LibreOfficeReadsAPrintoutWithMarkupInTheCompanyName)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // Written unescaped, the first closing brace would end the header group early and \par would
    // start a new paragraph instead of being shown.
    const char* company = "Bygg }Nord {AB} \\par";
    const std::string path = m_folder.File("konto.rtf");
    CScriptedRtfDocument doc;
    doc.SetFontCollection(&m_faces);
    doc.script = [&](CScriptedRtfDocument& d) {
        // The header texts must be stored before the first break, since that is the one that
        // writes them.
        d.SetRtfHeaderTexts(company, "Kontoutdrag räkenskapsåret 2013");
        d.PageBreak();
        d.SetFont("Arial", 32, 10);
        d.PrintTextAt(0, "1910 Kassa");
        d.PrintRight(100, "1 000,00", 1);
        d.PrintTextAt(0, "2890 Övriga kortfristiga skulder");
        d.PrintRight(100, "-250,00", 1);
        d.PrintTextAt(0, "Summa", 1);
    };
    ASSERT_TRUE(doc.OpenRtf(path.c_str()));
    for (const CString& face : m_faces)
        doc.AddRtfFont(face);
    doc.StartRtfPages();
    doc.CloseRtf();

    // Plain text holds the body, the flat document file the header as well.
    auto convert = [&](const char* filter, const char* extension) {
        // A home folder and profile inside the test folder keep the conversion apart from the
        // user's own settings and from an instance already running. Changing to that folder makes
        // the result land where it is read below.
        const std::string command = "cd '" + m_folder.Path() + "' && HOME='" + m_folder.Path() +
                                    "' soffice -env:UserInstallation=file://" + m_folder.Path() +
                                    "/profile --headless --convert-to '" + filter + "' konto.rtf >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadBytes(m_folder.File((std::string("konto.") + extension).c_str()));
    };
    const std::string text = convert("txt:Text (encoded):UTF8", "txt");
    const std::string document = convert("fodt", "fodt");
    // The text of the document without its tags and line breaks.
    std::string shown;
    // From <text:p>Summa</text:p> this keeps Summa: at an opening bracket the index jumps to the
    // closing one, and the loop steps past it.
    for (size_t i = 0; i < document.size(); ++i) {
        if (document[i] == '<')
            i = document.find('>', i);
        else if (document[i] != '\n')
            shown += document[i];
        // This has to come before the loop's increment, which would turn npos into 0 and start the
        // text over.
        if (i == std::string::npos)
            break;
    }
    for (const char* expected : {"1910 Kassa", "1 000,00", "2890 Övriga kortfristiga skulder", "-250,00", "Summa"})
        EXPECT_NE(text.find(AnsiToUtf8(expected)), std::string::npos) << expected << " in\n" << text;
    // None of these texts holds a character that XML must escape, so entities need no decoding
    // before the search.
    for (const char* expected : {company, "Kontoutdrag räkenskapsåret 2013", "Summa"})
        EXPECT_NE(shown.find(AnsiToUtf8(expected)), std::string::npos) << expected << " in\n" << shown;
}

TEST_F(RtfPrintDataTest, TheTwentiethItemCollectsTheRest)
{
    std::string body = Export([](CScriptedRtfDocument& d) {
        // The indexes 19, 20 and 21 print y, items twenty to twenty-two. No tab may follow a y,
        // and a single y must stand between the last tab and the end of the paragraph, so the
        // three share one place without their texts being strung together.
        for (int i = 0; i < 22; ++i)
            d.PrintTextAt(i * 4, i < 19 ? "x" : "y");
        d.NewLine(100);
    });
    EXPECT_EQ(body.find("y\\tab"), std::string::npos);
    EXPECT_NE(body.find("\\tab y\\par"), std::string::npos);
}

}  // namespace

// ---- Outside RTF mode the document prints through the line printer ------------------------------

#include "platform/gdi/TestDC.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"

namespace {

TEST(PrintDataRtfNormalModeTest, TextsAndRulesReachThePage)
{
    // Clears the shared print state, so that the result does not depend on tests run before.
    ResetPrintContext();
    CFakeSpooler spooler;
    CScriptedRtfDocument doc;
    doc.script = [](CScriptedRtfDocument& d) {
        d.SetFont("Arial", 32, 10);
        d.PrintTextAt(0, "Vänster");
        d.PrintRight(100, "Höger", 1);
        d.PrintRule(0, 100, 1);
        d.MultiLineText("Första raden\r\nAndra raden", "Arial", 10, 0, 100);
    };
    CPrintHandler job;
    job.m_bAskPrinter = 0;
    // The job is given the document's address. The document is declared first and is therefore
    // destroyed after the job.
    job.AddPrintDataRef(&doc, 0);
    ASSERT_TRUE(job.PrintWithDialog());
    // A fatal check, as the page is indexed below.
    ASSERT_EQ(job.Storage().m_pages.size(), 1u);
    EXPECT_FALSE(doc.IsRtfMode());

    CDC dc(std::make_unique<CTestDeviceContext>());
    auto* device = static_cast<CTestDeviceContext*>(dc.m_hDC);
    // A4 in twips, so that the page is played at its full size.
    RECT target{0, 0, 11906, 16838};
    PlayEnhMetaFile(&dc, job.Storage().m_pages[0].m_hMeta, &target);
    std::vector<CString> texts;
    // Texts are collected without regard to order. The two lines of the multi-line text must
    // arrive as separate calls, split at the line break.
    for (const CTestDCCall& c : device->CallsOf("TextOut"))
        texts.push_back(c.text);
    for (const char* expected : {"Vänster", "Höger", "Första raden", "Andra raden"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), CString(expected)), texts.end()) << expected;
    EXPECT_FALSE(device->CallsOf("LineTo").empty());
}

// Several lines printed in one column come back to the first line, so that the next column
// starts beside them, as on any other printout.
TEST(PrintDataRtfNormalModeTest, APositionTakenIsThePositionReturnedTo)
{
    ResetPrintContext();
    CFakeSpooler spooler;
    CScriptedRtfDocument doc;
    doc.script = [](CScriptedRtfDocument& d) {
        d.SetFont("Arial", 32, 10);
        int x = 0, y = 0, page = 0;
        // Taken before the first line is printed, so MoveTo can bring the document back to the
        // height of that line.
        d.GetPosition(&x, &y, &page);
        for (const char* line : {"Rad ett", "Rad två", "Rad tre"}) {
            d.PrintTextAt(0, line);
            d.NewLine(100);
        }
        d.MoveTo(x, y, page);
        d.PrintRight(100, "Bredvid", 1);
    };
    CPrintHandler job;
    job.m_bAskPrinter = 0;
    job.AddPrintDataRef(&doc, 0);
    ASSERT_TRUE(job.PrintWithDialog());
    ASSERT_EQ(job.Storage().m_pages.size(), 1u);

    CDC dc(std::make_unique<CTestDeviceContext>());
    auto* device = static_cast<CTestDeviceContext*>(dc.m_hDC);
    RECT target{0, 0, 11906, 16838};
    PlayEnhMetaFile(&dc, job.Storage().m_pages[0].m_hMeta, &target);
    // No text is drawn at -1, so this marks one that was not found. The check on first is fatal,
    // because two missing texts would otherwise count as equal.
    int first = -1, third = -1, beside = -1;
    for (const CTestDCCall& c : device->CallsOf("TextOut")) {
        if (c.text == "Rad ett")
            first = c.rect.top;
        else if (c.text == "Rad tre")
            third = c.rect.top;
        else if (c.text == "Bredvid")
            beside = c.rect.top;
    }
    ASSERT_NE(first, -1);
    // Shows that the lines did move down the page. Without that, the equal heights checked next
    // would prove nothing about the return.
    EXPECT_GT(third, first);
    EXPECT_EQ(beside, first);
}

}  // namespace
