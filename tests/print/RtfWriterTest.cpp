/*
 * Pins down the exact bytes of the RTF writer and the text of the conversions between @-markup and
 * RTF. Each writer case pairs a lambda of calls with the bytes expected; the parameterised test
 * runs the lambda on a file in a fresh temporary folder, closes it and reads it back. The markup
 * tests need no file: they convert strings in each direction, then both ways in a row, and last
 * strip the style codes. The raw text switch is shared by the whole process, so the case that
 * turns it on also turns it off.
 */
#include "print/MarkupRtf.h"
#include "print/PRTFFile.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ---- The file writer ---------------------------------------------------------------------------------

struct WriterCase
{
    const char* name;
    std::function<void(CPRTFFile&)> calls;
    // Turned into a std::string without a length, so an expected value cannot hold a zero byte:
    // the comparison would end there.
    const char* bytes;
};

class RtfWriterTest : public ::testing::TestWithParam<WriterCase>
{
};

TEST_P(RtfWriterTest, WritesTheExactBytes)
{
    CTestFolder folder;
    std::string path = folder.File("out.rtf");
    {
        // The file is closed and destroyed before the bytes are read, so nothing the writer still
        // holds back can be missing from the comparison.
        CPRTFFile file;
        ASSERT_TRUE(file.OpenForWriting(path.c_str()));
        GetParam().calls(file);
        file.Close();
    }
    EXPECT_EQ(ReadBytes(path), std::string(GetParam().bytes));
}

const WriterCase kWriterCases[] = {
    {"DocumentStartAndPageSetup",
     [](CPRTFFile& f) {
         f.WriteDocumentStart();
         f.AddFont("Arial");
         // RECT goes left, top, right, bottom, while the output goes left, right, top, bottom:
         // 1440, 1000, 1200, 900 becomes margl1440, margr1200, margt1000, margb900. Four different
         // values make a swapped side visible. This call also closes the font table, so fonts have
         // to be added before it.
         f.WritePageSetup(11906, 16838, RECT{1440, 1000, 1200, 900});
     },
     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}\r\n}\\paperw11906\\paperh16838\\margl1440\\margr1200\\margt1000"
     "\\margb900\r\n\\sectd \\plain "},
    {"TimesNewRomanIsTheOnlyRomanFace",
     [](CPRTFFile& f) {
         // The face is matched without regard to case, and the font number follows the order of
         // the calls: f0, then f1.
         f.AddFont("times new roman");
         f.AddFont("Verdana");
     },
     "{\\f0\\froman times new roman;}\r\n{\\f1\\fswiss Verdana;}\r\n"},
    {"BracesAreEscapedAsHex", [](CPRTFFile& f) { f.WriteRun("a{b}"); }, "a\\'7bb\\'7d"},
    {"SwedishLettersTabsAndLoneLineFeeds",
     [](CPRTFFile& f) { f.WriteRun("\xe5\xe4\xf6\t[x]\n"); },
     "\\'e5\\'e4\\'f6\\'09\\'5bx\\'5d\\'0a"},
    {"InnerLineBreaksBecomeParagraphsTheLastIsDropped",
     [](CPRTFFile& f) { f.WriteRun("one\r\ntwo\r\n"); },
     "one\\par \r\ntwo"},
    {"FontNumberMinusOneOnlySetsTheStyles",
     [](CPRTFFile& f) {
         // With font number -1 the size 10 is not written either; the run gets one group holding
         // just the style words.
         f.SetRunFont(-1, 10, true, true, true);
         f.WriteRun("x");
     },
     "{\\b\\i\\ul x}"},
    {"ParagraphWithATabStop",
     [](CPRTFFile& f) {
         f.AddTabStop(4513, RTFTAB_LEFT, true);
         // RTF counts font sizes in half points, so 10 becomes fs20. EndParagraph closes both the
         // font group and the paragraph group that the tab stop opened.
         f.SetRunFont(0, 10, false, false, false);
         f.WriteRun("Konto");
         f.WriteTab();
         f.WriteRun("Belopp");
         f.EndParagraph();
     },
     "{\\tx4513 {\\f0\\fs20 Konto\\tab Belopp\\par }}\r\n"},
    {"TabStopKindsAndAFontChangeInsideTheParagraph",
     [](CPRTFFile& f) {
         f.AddTabStop(100, RTFTAB_CENTRED, false);
         f.AddTabStop(9026, RTFTAB_RIGHT, true);
         f.SetRunFont(1, 9, false, false, false);
         f.WriteRun("a");
         // A font change closes the group of the run before it, and bold gets a group of its own
         // inside the new one, so neither reaches other text.
         f.SetRunFont(0, 12, true, false, false);
         f.WriteRun("b");
         f.EndParagraph();
     },
     "{\\tqc\\tx100\\tqr\\tx9026 {\\f1\\fs18 a}{\\f0\\fs24 {\\b b}\\par }}\r\n"},
    {"FirstPageBreakWritesTheHeaderLaterOnesABreak",
     [](CPRTFFile& f) {
         // The first call writes a header with empty texts and no page number field; the second
         // one writes the \page.
         f.NewPage();
         f.NewPage();
     },
     "{\\header\\pard\\fs22 \\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0 \\b  \\b0 \\tab\\tab \\par \\n "
     "\\par}\r\n\r\n\\page \r\n"},
    {"HeaderWithATitleRestartsThePageNumbers",
     [](CPRTFFile& f) { f.WriteHeader("Titel", "Under"); },
     "\\sect\\sectd \\pgnrestart\\pgnstarts1{\\header\\pard\\fs22 \\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright"
     "\\rin0 \\b Titel \\b0 \\tab\\tab {\\field{\\*\\fldinst PAGE}}\\par \\n Under\\par}\r\n"},
    {"HeaderTextsAreEscapedAsBodyTextIs",
     [](CPRTFFile& f) { f.WriteHeader("Bygg }Nord {AB} \\par", "\xc5keri & S\xf6ner"); },
     "\\sect\\sectd \\pgnrestart\\pgnstarts1{\\header\\pard\\fs22 \\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright"
     "\\rin0 \\b Bygg \\'7dNord \\'7bAB\\'7d \\'5cpar \\b0 \\tab\\tab {\\field{\\*\\fldinst PAGE}}\\par \\n "
     "\\'c5keri & S\\'f6ner\\par}\r\n"},
    {"RawTextPassesUnchanged",
     [](CPRTFFile& f) {
         // A process-wide switch, not a property of the file. Left on, it would make later cases
         // write their braces unescaped.
         SetRtfRawText(true);
         f.WriteRun("{\\b \xe5}\r\n");
         SetRtfRawText(false);
     },
     "{\\b \xe5}\r\n"},
};

// The case name becomes part of the test name, so it must be unique and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RtfWriterTest, ::testing::ValuesIn(kWriterCases),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

TEST(RtfWriterFailureTest, WritesToAClosedFileAnswerFalseAndLaterCallsGoOn)
{
    CPRTFFile file;
    EXPECT_FALSE(file.OpenForWriting("/nonexistent-folder/x.rtf"));
    EXPECT_FALSE(file.WriteRun("abc"));
    EXPECT_FALSE(file.EndParagraph());
}

// ---- Markup conversions -------------------------------------------------------------------------------

struct MarkupCase
{
    // The tables below use the two fields in either direction: RtfToMarkup takes rtf as input and
    // expects markup, and for StripMarkupCodes rtf holds the plain text expected.
    const char* markup;
    const char* rtf;
};

TEST(MarkupToRtfTest, Cases)
{
    const MarkupCase cases[] = {
        {"@fFet@n normal", "\\b Fet\\b0  normal"},
        {"@n", ""},
        {"a@@b", "a@b"},
        {"x{y}\\", "x\\{y\\}\\\\"},
        {"@kK@U@uS@nN", "\\i K\\ul \\super S\\i0 \\ul0 \\nosupersub N"},
        {"a@v12b", "a\\tab b"},
        {"@x@", "@x@"},
        {"rad 1\r\nrad 2", "rad 1\r\n\\par rad 2"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(MarkupToRtf(c.markup), CString(c.rtf)) << c.markup;
    EXPECT_EQ(WrapAsRtfDocument("@fA"), CString("{\\rtf1 \\b A}"));
}

TEST(RtfToMarkupTest, Cases)
{
    // Markup can only end every style at once. When RTF ends one of two, the result is @n followed
    // by the style that remains: \b\i AB\i0 C gives @f@kAB@n@fC.
    const MarkupCase cases[] = {
        {"@fFet@n@kkursiv@n", "\\b Fet\\b0 \\i kursiv\\i0 "},
        {"@f@kAB@n@fC", "\\b\\i AB\\i0 C"},
        {"a@@b", "a@b"},
        {"     x", "\\tab x"},
        {"@uupph\xf6jt@n", "\\super upph\\'f6jt\\nosupersub "},
        {"@Uu@n", "\\ul u\\ulnone "},
        {"\\{x}", "\\\\\\{x\\}"},
        // A rich-edit document: groups inside are passed over, the closing brace ends the text.
        {"Hej\r\nd\xe5\r\n",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 Hej\\par\r\n"
         "d\\'e5\\par\r\n}ignored"},
        {"AB", "A{\\*\\extra {nested} text}B"},
        {"\xe5", "\\'E5"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(RtfToMarkup(c.rtf), CString(c.markup)) << c.rtf;
}

TEST(MarkupRtfRoundTripTest, StylesSurviveBothWays)
{
    // Not every markup returns unchanged: a@v12b becomes \tab, which is read back as five blanks.
    const char* texts[] = {"@fFet@n vanlig", "@kA@n@UB@n", "pris 5 @@ 10 kr", "x@uy@n"};
    for (const char* text : texts)
        EXPECT_EQ(RtfToMarkup(WrapAsRtfDocument(text)), CString(text)) << text;
}

TEST(StripMarkupCodesTest, Cases)
{
    // @@ is passed over as a pair; otherwise a@@fb would lose its @f.
    const MarkupCase cases[] = {
        {"@fFet@n @kkursiv@n @Uu@n @uS", "Fet kursiv u S"},
        {"a@@fb", "a@@fb"},
        {"@v10x", "@v10x"},
        {"@", "@"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(StripMarkupCodes(c.markup), CString(c.rtf)) << c.markup;
}

}  // namespace
