/*
 * Checks the text that CReportSaver and WriteReportData produce, and that the parser reads it back
 * as the same report. Saved sends single events straight to a saver, while the other tests parse
 * bytes into a document, in some cases change it in memory, and write the whole of it. The round
 * trips compare recorded events, saved bytes or single values. Parsing depends on the global
 * framework, so the test that runs over the frameworks sets it anew in each round.
 */
#include "ReportTestSupport.h"

#include "report/RepVisitorData.h"
#include "report/ReportCtrl.h"

namespace {

class ReportSaverTest : public ReportTest
{
protected:
    template <class F>
    static std::string Saved(F&& events)
    {
        // The saver writes through a pointer to this object, so it is declared first and outlives
        // the saver.
        CRepStringOutput out;
        CReportSaver saver(&out);
        events(saver);
        return out.m_data;
    }
    static void Heading(CReportSaver& s, const char* name, int level, int status = 0)
    {
        // Only name, level and status vary. Status 0 is written as \STATUS "0", whereas -1 leaves
        // the keyword out.
        s.AddHeading(name, "", level, 0, "", 0, "", 0, "", -1, -1, -1, -1, "", -1, -1, -1, "", -1, -1, status, 0, 0,
                     0, "", "", 0);
    }
};

TEST_F(ReportSaverTest, FixtureDocumentIsWrittenByteForByte)
{
    int result = 0;
    auto doc = Build(ReadFixture("data.bin"), &result);
    ASSERT_EQ(result, 1);
    std::string saved = WriteReportData(*doc);
    // With the variable set to a path, the new bytes are stored there before the comparison, so
    // they are at hand also when it fails. The comparison itself still runs.
    if (const char* out = std::getenv("REPORT_GOLDEN_OUT")) {
        std::ofstream(out, std::ios::binary) << saved;
    }
    EXPECT_EQ(saved, ReadFixture("data.saved"));
}

// The heading cases fix two rules: level 1 gets one empty line more in front than level 3, and
// level 7 is written as \RUB5.
TEST_F(ReportSaverTest, WritingPrimitives)
{
    struct Case
    {
        std::string saved;
        // The expected texts hold three escapes: a quote inside a string gets a backslash,
        // \TEXTSLUT inside a text block gets its backslash doubled, and a string ending in a
        // backslash gets a blank after it, as otherwise the backslash would seem to escape the
        // closing quote.
        std::string expected;
    } cases[] = {
        {Saved([](CReportSaver& s) { s.AddField("Citat", "He said \"no\""); }),
         "\\FÄLTDEF \"Citat\" \"He said \\\"no\\\"\"\r\n"},
        {Saved([](CReportSaver& s) { Heading(s, "R", 3); }), "\r\n\r\n\\RUB3 \"R\" \"\" \\STATUS \"0\" \r\n"},
        {Saved([](CReportSaver& s) { Heading(s, "R", 7, -1); }), "\r\n\r\n\\RUB5 \"R\" \"\" \r\n"},
        {Saved([](CReportSaver& s) { Heading(s, "R", 1, 2); }),
         "\r\n\r\n\r\n\\RUB1 \"R\" \"\" \\STATUS \"2\" \r\n"},
        {Saved([](CReportSaver& s) {
             // "Föregående" comes out as \ARINFO "F", while "Budget" gives no such line. Width 0
             // is left out and width 25 is written.
             s.AddColumn(63043, "Tkr@NyRad2013", 0, "Föregående", "", -1, -1, -1, -1, "", "", 0, 0, "", 0, 0);
             s.AddColumn(63041, "B", 25, "Budget", "", -1, -1, -1, -1, "", "", 0, 0, "", 0, 0);
         }),
         "\\KOLUMN \\BELOPP \"Tkr@NyRad2013\"\r\n\\ARINFO \"F\" \r\n\\KOLUMN \\TAL \"B\"\r\n\\KKOLUMNBREDD \"25\" \r\n"},
        {Saved([](CReportSaver& s) {
             // The line end of a row is written when the next row begins, so the output starts
             // with \RAD and ends with the second "\RAD " with no line end after it.
             s.AddRow("", -1, -1, -1, "", -1, -1, -1, 1, "", "", 0, 0, 0, 0, 0, 0, 0, 0);
             s.AddCell("a", "", -1, -1, -1, -1, "", -1, -1, -1, "", -1);
             s.AddCell("b", "", -1, 1, -1, 1, "", 1, -1, -1, "", 63079);
             s.AddRow("", -1, -1, -1, "", -1, -1, -1, -1, "", "", 0, 0, 0, 0, 0, 0, 0, 0);
         }),
         "\\RAD \\NYSUMMA \"a\" \"b\" \\FET \"Ja\" \\UNDERSTRUKEN \\STÄMAVNOT \\TAL0 \r\n\\RAD "},
        {Saved([](CReportSaver& s) { s.AddText("x\\TEXTSLUT y\\", "", -1, -1, -1, -1, "", "", 0); }),
         "\\BRÖDTEXT\r\nx\\\\TEXTSLUT y\\\r\n\\TEXTSLUT\r\n"},
        {Saved([](CReportSaver& s) { s.AddField("Sökväg", "C:\\"); }), "\\FÄLTDEF \"Sökväg\" \"C:\\ \"\r\n"},
        {Saved([](CReportSaver& s) {
             // "STORT" goes in but is not part of the expected text.
             s.AddAlternative("A", 1, "STORT", 1, 1, 1, 0, 1, 2, 1, 1);
         }),
         "\r\n\\ALT* \"A\" \\XBRLALT \\XBRLNOEXPORT \\K2ALT \\K2NODEFAULT \\K2ONLY \\INAKTIV \\VERSIONALT \"0\" \r\n"},
        {Saved([](CReportSaver& s) { s.AddTable(0, "se:T", ""); }), "\\TABELL \\INGENLINJE\r\n\\XBRLTUPLE \"se:T\" "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.saved, c.expected);
}

TEST_F(ReportSaverTest, ParseSaveParseGivesTheSameEvents)
{
    // A template: the events of the saved text equal the first ones but for what is not written.
    // Widths of 0 and year columns without letters are not written; the fixture without them.
    std::string fixture = ReadFixture("data.bin");
    // Removes the first occurrence of each. Both must be in the fixture exactly as spelled,
    // because erase throws when find has returned npos.
    for (const char* unwritten : {"\\KKOLUMNBREDD \"0\" ", "\\ARINFO \"Budget\""})
        fixture.erase(fixture.find(unwritten), std::string(unwritten).size());
    std::vector<std::string> first, second;
    ASSERT_EQ(RecordEvents(fixture, first), 1);
    auto doc = Build(fixture);
    std::string saved = WriteReportData(*doc);
    ASSERT_EQ(RecordEvents(saved, second), 1);
    // Cuts the last argument off the AddHeading lines, the one value allowed to differ between the
    // two texts. The vector comes by value, so the recorded events stay whole.
    auto withoutLine = [](std::vector<std::string> events) {
        for (std::string& e : events)
            if (e.rfind("AddHeading", 0) == 0)
                e = e.substr(0, e.rfind('|'));
        return events;
    };
    EXPECT_EQ(withoutLine(first), withoutLine(second));
    // Data files: save, parse, save gives the same bytes.
    auto again = Build(saved);
    // One pass through the writer must reach a fixed point: saving the reread document changes no
    // byte.
    EXPECT_EQ(WriteReportData(*again), saved);
}

// Whatever the data writer writes, the parser reads: a report saved under any framework opens
// again and saves to the same bytes, also one whose only headings are for K2 closings (dropped
// under the other frameworks, which leaves a document without headings).
TEST_F(ReportSaverTest, ASavedReportOpensAgainUnderEveryFramework)
{
    const char* k2Only = "\\FORMATVERSION \"\" \\DATAFIL \"\" \"\"\n\\SIDFOT\n\\TEXTSLUT\n"
                         "\\RUB1 \"Bara K2\" \\K2ONLY\n\\ALT \"A\"\n\\BRÖDTEXT\nText\n\\TEXTSLUT\n"
                         "\\RUB1 \"Också K2\" \\K2ONLY\n";
    const char* withField = "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n\\RUB1 \"K2\" \\K2ONLY\n"
                            "\\FÄLTDEF \"Nyckel\" \"Värde\"\n";
    const struct Case
    {
        const char* what;
        std::string bytes;
        int k2Headings; // the headings under K2, none under the others; -1: not counted
    } cases[] = {
        {"only K2 headings", Crlf(k2Only), 2},
        {"only K2 headings and a field", Crlf(withField), 1},
        {"the fixture", ReadFixture("data.bin"), -1},
    };
    const int kK1 = 1;
    for (const Case& c : cases) {
        // int{} gives the four values one type, which a braced list in a range for needs.
        for (int framework : {int{FRAMEWORK_NONE}, kK1, int{FRAMEWORK_K2}, int{FRAMEWORK_K3}}) {
            SCOPED_TRACE(std::string(c.what) + ", framework " + std::to_string(framework));
            // SetUp runs once for all twelve rounds, so each round clears the global state itself
            // before it sets the framework.
            GetBokfData().Reset();
            ResetReportContext();
            GetBokfData().m_Framework = framework;
            GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
            GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
            int result = 0;
            auto doc = Build(c.bytes, &result);
            ASSERT_EQ(result, 1);
            ASSERT_TRUE(doc);
            if (c.k2Headings >= 0) {
                EXPECT_EQ(doc->GetHeadingCount(), framework == FRAMEWORK_K2 ? c.k2Headings : 0);
            }
            const std::string saved = WriteReportData(*doc);
            // Boxes add up over the rounds, so only the growth during the second parse counts.
            const size_t shown = boxes.Shown().size();
            auto again = Build(saved, &result);
            EXPECT_EQ(result, 1) << saved;
            EXPECT_EQ(boxes.Shown().size(), shown) << "no message on opening what was saved";
            ASSERT_TRUE(again);
            EXPECT_EQ(again->GetHeadingCount(), doc->GetHeadingCount());
            EXPECT_EQ(WriteReportData(*again), saved);
        }
    }
    // A template still needs more than its header, and so does a data file cut inside it.
    int result = 1;
    // result starts at 1, so the 0 can only come from this call.
    Build(Crlf("\\FORMATVERSION \"1\" \\MALLFIL\n\\SIDFOT\n\\TEXTSLUT\n\\SIDRUBRIK\n\\TEXTSLUT\n"), &result);
    EXPECT_EQ(result, 0);
    Build(Crlf("\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n\\SIDFOT\n\\TEXTSLUT\n"), &result);
    EXPECT_EQ(result, 0);
}

// A text whose line is a text block's keyword alone is the user's text, not a lost terminator:
// it is written with a blank after the keyword and the report reads again.
TEST_F(ReportSaverTest, ATextLineThatLooksLikeATextKeywordStillReadsBack)
{
    const char* text = "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n\\RUB1 \"R\" \\ALT \"A\"\n"
                       "\\BRÖDTEXT\nx\n\\TEXTSLUT\n";
    auto doc = Build(Crlf(text));
    ASSERT_TRUE(doc);
    CReportAlt* alt = doc->GetHeading(0)->GetChosenAlternativeIfAny();
    ASSERT_TRUE(alt);
    // The text is set in the tree, not in the bytes. The bare LF before "slut" is there on
    // purpose: it comes back as CR LF.
    static_cast<CRepText*>(alt->GetItem(0))->m_swedishText = "\\BRÖDTEXT\r\nmitt\r\n\\SIDFOT\nslut";
    int result = 0;
    auto back = Build(WriteReportData(*doc), &result);
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(back);
    CReportAlt* backAlt = back->GetHeading(0)->GetChosenAlternativeIfAny();
    ASSERT_TRUE(backAlt);
    EXPECT_EQ(static_cast<CRepText*>(backAlt->GetItem(0))->m_swedishText,
              CString("\\BRÖDTEXT \r\nmitt\r\n\\SIDFOT \r\nslut"));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ReportSaverTest, BackslashValuesReadBackAsWritten)
{
    const char* text = "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n\\RUB1 \"R\" \\ALT \"A\"\n"
                       "\\BRÖDTEXT\nx\n\\TEXTSLUT\n\\TABELL \\KOLUMN \\TEXT \"k\" \\RAD \"c\"\n";
    auto doc = Build(Crlf(text));
    ASSERT_TRUE(doc);
    CReportAlt* alt = doc->GetHeading(0)->GetChosenAlternativeIfAny();
    ASSERT_TRUE(alt);
    // Both the single and the doubled backslash before the keyword must survive, as must one at
    // the very end.
    static_cast<CRepText*>(alt->GetItem(0))->m_swedishText = "a \\TEXTSLUT b\\\\TEXTSLUT c\\";
    static_cast<CRepTabell*>(alt->GetItem(1))->GetCell(0, 0)->m_swedishText = "cell\\";
    doc->m_fieldTab.SetField("Mapp", "C:\\");
    // This value ends in a blank of its own and must not lose it, although "C:\" is written with
    // an added one.
    doc->m_fieldTab.SetField("Mapp2", "D:\\ ");
    std::string saved = WriteReportData(*doc);
    auto back = Build(saved);
    ASSERT_TRUE(back);
    CReportAlt* backAlt = back->GetHeading(0)->GetChosenAlternativeIfAny();
    EXPECT_EQ(static_cast<CRepText*>(backAlt->GetItem(0))->m_swedishText, CString("a \\TEXTSLUT b\\\\TEXTSLUT c\\"));
    EXPECT_EQ(static_cast<CRepTabell*>(backAlt->GetItem(1))->GetCellText(0, 0), CString("cell\\"));
    EXPECT_EQ(back->m_fieldTab.GetValue("Mapp"), CString("C:\\"));
    EXPECT_EQ(back->m_fieldTab.GetValue("Mapp2"), CString("D:\\ "));

    // A reader that knows nothing of the extra blank ends the string at its closing quote,
    // which no backslash precedes, and keeps the one blank: "C:\ ".
    const std::string field = "\\FÄLTDEF \"Mapp\" \"";
    // The searched text includes the quote after Mapp, so the field Mapp2 cannot match.
    size_t at = saved.find(field);
    ASSERT_NE(at, std::string::npos);
    at += field.size();
    // Takes what stands between the opening quote and the next quote, as a reader without
    // knowledge of escapes would.
    std::string value = saved.substr(at, saved.find('"', at) - at);
    EXPECT_EQ(value, "C:\\ ");
    EXPECT_NE(value.back(), '\\');
}

} // namespace
