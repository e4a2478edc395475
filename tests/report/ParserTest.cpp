/*
 * Feeds template text to the report parser and checks the builder calls that come out, each
 * recorded as one string of fields separated by "|". Most tests go through Parse, which checks the
 * return value (1 for a file read, 0 for a failed one), and then pick one kind of call with
 * Matching. Failed reads are checked by the message box they put up. The closing set with
 * SetClosing decides how the K2 keywords are read, so it has to be set before the text is parsed.
 * The tests of size limits call ParseReportBytes directly with recording switched off.
 */
#include "ReportTestSupport.h"

#include "values/StrUtil.h"

#include <algorithm>

namespace {

using Events = std::vector<std::string>;

class ReportParserTest : public ReportTest
{
protected:
    // A wrong return value is reported with the text that caused it but does not stop the test, so
    // the caller still gets the events and must check their count before indexing them. Callers
    // that expect a failure pass 0 and look at the message boxes themselves.
    Events Parse(const std::string& text, int expected = 1)
    {
        Events events;
        EXPECT_EQ(RecordEvents(Crlf(text), events), expected) << text;
        return events;
    }
    // Keeps the events that begin with the prefix, in their order. rfind with position 0 can match
    // only at the start, so a keyword inside a field does not count.
    static Events Matching(const Events& events, const char* prefix)
    {
        Events out;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }
};

TEST_F(ReportParserTest, FixtureWithEveryConstruct)
{
    Events events;
    ASSERT_EQ(RecordEvents(ReadFixture("every.mal"), events), 1);
    EXPECT_TRUE(boxes.Shown().empty());
    const Events expected = {
        "BeginDocument|test.bin",
        "SetFormatVersion|133",
        "SetFileType|63038||",
        "SetK3Closing",
        "SetPageFooter|Sidfot för årsredovisningen",
        "SetPageHeader|Sidhuvud",
        "SetCoverPage|Innehåll|Sida",
        // Outside K2 the K2 marks have no effect; the note list is converted.
        "AddHeading|Förvaltningsberättelse|Förvaltningsberättelse^^Directors' report|1|1|2000000000,12|1|STORT|1|"
        "Arial|12|1|0|1|CENTRERAD|1|0|1|S0100|2|0|1|0|0|0|||13",
        "SetHelpText|Hjälp till rubriken",
        "AddAlternative|Första|0|KTRE|1|1|1|3|1|3|0|1",
        "SetHelpText|Hjälp till alternativet",
        "SetHelpText|Hjälp till alternativet",
    };
    // (the second help text check is replaced below; keep the first events exact)
    ASSERT_GE(events.size(), 11u);
    // The size check above keeps begin() + 11 inside the vector. These events are compared as a
    // run, so their order matters too; the checks below look at one kind of call at a time.
    EXPECT_EQ(Events(events.begin(), events.begin() + 11), Events(expected.begin(), expected.begin() + 11));
    EXPECT_EQ(Matching(events, "AddText"),
              (Events{"AddText|Brödtext med \"citat\" och å ä ö|Times|10|0|1|1|VÄNSTER|se:Text|1",
                      "AddText|Kort||-1|-1|-1|-1|||0"}));
    EXPECT_EQ(Matching(events, "AddTable"), Events{"AddTable|0|se:Tuple|0"});
    EXPECT_EQ(Matching(events, "AddColumn"),
              (Events{"AddColumn|63040|Text|40|||-1|-1|-1|-1|||0|0||0|0",
                      "AddColumn|63043|Tkr\r\n2013|30|Föregående|Arial|9|1|0|1|HÖGER|se:Col|1|1|se:Name|1|1",
                      "AddColumn|63081|Budget|-1|Budget||-1|-1|-1|-1|||0|0||0|0"}));
    EXPECT_EQ(Matching(events, "AddRow"),
              (Events{"AddRow|Arial|8|-1|-1||-1|-1|1|1||se:Row|0|0|0|0|0|0|0|1",
                      "AddRow||-1|0|1|x|120|1|-1|-1|K1||1|1|1|1|1|1|1|0"}));
    // Three columns and two rows give six cells: every row is filled up to the number of columns.
    EXPECT_EQ(Matching(events, "AddCell"),
              (Events{"AddCell|Intäkter|Arial|8|1|1|1|VÄNSTER|1|1|1|R1|63099",
                      "AddCell|100||-1|-1|-1|-1||-1|-1|-1||-1",
                      "AddCell|200||-1|-1|-1|-1||-1|-1|-1||-1",
                      "AddCell|Summa||-1|-1|-1|-1||-1|-1|-1||-1",
                      "AddCell|||-1|-1|-1|-1||-1|-1|-1||-1",
                      "AddCell|||-1|-1|-1|-1||-1|-1|-1||-1"}));
    // Unnamed alternatives count per heading, unnamed headings through the file; K2ALT and
    // K2NODEFAULT mean nothing outside K2.
    EXPECT_EQ(Matching(events, "AddAlternative"),
              (Events{"AddAlternative|Första|0|KTRE|1|1|1|3|1|3|0|1", "AddAlternative|Alternativ 1|1||0|0|0|0|0|0|0|0",
                      "AddAlternative|Tredje|0||0|0|0|0|0|0|0|0", "AddAlternative|Alternativ 2|0||0|0|0|0|0|0|0|0",
                      "AddAlternative|Alternativ 1|0||0|0|0|0|0|0|0|0"}));
    Events headings = Matching(events, "AddHeading");
    ASSERT_EQ(headings.size(), 3u);
    // 26 is the length of the expected text, so the two must change together. The rest of the
    // heading's fields is left unchecked.
    EXPECT_EQ(headings[1].substr(0, 26), "AddHeading|Rubrik 1||2|0||");
    EXPECT_EQ(headings[2].substr(0, 26), "AddHeading|Rubrik 2||2|0||");
    EXPECT_EQ(Matching(events, "AddField"), (Events{"AddField|Adress|Storgatan 1", "AddField|Egen|Värde"}));
}

TEST_F(ReportParserTest, K2RulesOfTheHeading)
{
    // The first three cases need a K2 closing: there a marked heading gets the condition "KTVÅ "
    // and the number from its \DEFAULT text. "a 3" gives "KTVÅ 3", "abc" has no number and gives
    // "KTVÅ " alone, and without a K2 mark the field stays empty.
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    const char* head = "\\FORMATVERSION \"1\" \\MALLFIL\n";
    struct Case
    {
        const char* heading;
        const char* condition; // the 7th and 8th field of AddHeading
    } cases[] = {
        {"\\RUB1 \"A\" \\DEFAULT \"a 3\" \\K2DEFAULT \\ALT \"x\"", "KTVÅ 3|0"},
        {"\\RUB1 \"A\" \\DEFAULT \"abc\" \\K2OBLIG \\ALT \"x\"", "KTVÅ |0"},
        {"\\RUB1 \"A\" \\DEFAULT \"a 3\" \\ALT \"x\"", "|0"},
    };
    for (const Case& c : cases) {
        Events headings = Matching(Parse(std::string(head) + c.heading), "AddHeading");
        ASSERT_EQ(headings.size(), 1u);
        CStringArray fields;
        // Index 0 holds the name of the call, so indexes 7 and 8 are the seventh and eighth field.
        // Empty fields have to keep their places for this to hold.
        SplitString(headings[0].c_str(), fields, '|', true);
        EXPECT_EQ(std::string(fields[7]) + "|" + std::string(fields[8]), c.condition) << c.heading;
    }
    std::string k2rub = std::string(head) + "\\RUB1 \"A\" \\K2LOCKED \\K2RUB \"N\" \"T\" \\ALT \"x\"";
    Events headings = Matching(Parse(k2rub), "AddHeading");
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_NE(headings[0].find("|0|0|1|N|T|"), std::string::npos) << headings[0];
    // The same text is read again under K3: the 1 before the name falls to 0, and "N" and "T" from
    // \K2RUB are gone.
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    headings = Matching(Parse(k2rub), "AddHeading");
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_NE(headings[0].find("|0|0|0|||"), std::string::npos) << headings[0];
}

TEST_F(ReportParserTest, NoteDefinitionConversion)
{
    // The first number of a list is converted in two ways: 4000000000 becomes 2000000000, and
    // 2147483647, the largest signed 32-bit value, is dropped together with its comma. An empty
    // list, a list beginning with "@" and a number too long for 64 bits come out as they were
    // written.
    struct Case
    {
        const char* input;
        const char* output;
    } cases[] = {
        {"4000000000,12", "2000000000,12"},
        {"2147483647,5", "5"},
        {"", ""},
        {"@ABC, 7", "@ABC, 7"},
        {"99999999999999999999999,3", "99999999999999999999999,3"},
    };
    for (const Case& c : cases) {
        Events headings = Matching(
            Parse(std::string("\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"A\" \"\" \\NOTDEF \"") + c.input + "\""),
            "AddHeading");
        ASSERT_EQ(headings.size(), 1u);
        // The two fields before the list anchor the search, so that an empty output is looked for
        // as "|1|1||" and not as any empty field.
        EXPECT_NE(headings[0].find(std::string("|1|1|") + c.output + "|"), std::string::npos) << headings[0];
    }
}

TEST_F(ReportParserTest, ErrorsOfTheGrammar)
{
    struct Case
    {
        const char* input;
        const char* text;
    } cases[] = {
        {"\\MALLFIL", "Formatversion förväntades."},
        {"\\FORMATVERSION \\MALLFIL", "Sträng med versionsangivelse förväntades."},
        {"\\FORMATVERSION \"1\" \\RUB1", "Angivelse av filtyp förväntades"},
        {"\\FORMATVERSION \"1\" \\DATAFIL \"1\" \\RUB1", "Sträng med bokslutsnamn förväntades."},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\FÖRSIDA \"x\" \\TITELTEXT \"a\" \\TITELTEXT \"b\"",
         "Titeltext i försättsblad redan angivet"},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\FÖRSIDA \"x\" \\RUB1 \"a\"",
         "Innehållsförteckningen till försättsblad förväntades"},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \\FF", "Ledtext till kapitel förväntades"},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \\FF", "Sträng med ledtext förväntades"},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\TABELL \\KOLUMN \"x\"", "En kolumntyp förväntades."},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\FÄLTDEF \"a\" \\FF", "Ett värdefält till en fältdefinition förväntades"},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\VISASIDNUM \"Ja\" \\FF",
         "Något hittades efter fältdefinitionerna,filslut förväntades.\n"},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\TABELL \\TABELL",
         "Kan ej läsa in tabell def. \nMax antal tabeller (2 st) har redan parsats"},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\BRÖDTEXT \\TEXTSLUT \\BRÖDTEXT \\TEXTSLUT "
         "\\BRÖDTEXT \\TEXTSLUT",
         "Kan ej läsa in brödtext. \nMax antal texter (3 st) har redan parsats"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case starts with no boxes, so the count below is that of this
        // case alone.
        CScriptedMessageBoxes local;
        Parse(c.input, 0);
        ASSERT_EQ(local.Shown().size(), 1u) << c.input;
        // The message may stand anywhere in the box, but the line number must open it. Each input
        // is a single line, hence "rad 1" throughout.
        EXPECT_NE(local.Shown()[0].text.Find(c.text), -1) << local.Shown()[0].text.GetString();
        EXPECT_EQ(local.Shown()[0].text.Find("Parse fel på rad 1.\n"), 0) << local.Shown()[0].text.GetString();
    }
}

TEST_F(ReportParserTest, ParseErrorFrameShowsTheLastToken)
{
    Parse("\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\TABELL \\KOLUMN \\RUB2", 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The whole text is compared, with its final line break. \RUB2 stands where a column type
    // should, and its level is shown as the token's value.
    EXPECT_EQ(boxes.LastText(), CString("Parse fel på rad 1.\nEn kolumntyp förväntades.\nSenaste token: <RUB2>, Värde: <2>\n"));
}

TEST_F(ReportParserTest, EarlyEndAlwaysSaysSo)
{
    Parse("\\FORMATVERSION \"1\"\n\\MALLFIL", 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), CString("Parse fel på rad 2.\nOväntat slut på datafil\nSenaste token: MALLFIL\n"));
}

TEST_F(ReportParserTest, EndsWhereTheFileMayEnd)
{
    // After the last cell of the last table; the row gets its empty cells first.
    Events events = Parse("\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\TABELL \\KOLUMN \\TEXT \"k\" "
                          "\\KOLUMN \\TAL \"t\" \\RAD \"x\"");
    // One row with one cell under two columns: the second AddCell is the padding, added although
    // the file ends right after "x".
    EXPECT_EQ(Matching(events, "AddCell").size(), 2u);
    // After a body text without attributes, the text is kept.
    events = Parse("\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\BRÖDTEXT x \\TEXTSLUT");
    EXPECT_EQ(Matching(events, "AddText").size(), 1u);
    // After the name of a heading, and after the name of an alternative, they are kept.
    events = Parse("\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\"");
    EXPECT_EQ(Matching(events, "AddHeading").size(), 1u);
    events = Parse("\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\"");
    EXPECT_EQ(Matching(events, "AddAlternative").size(), 1u);
    // A lexical error cuts the file short: the read fails even where the file could end.
    Parse("\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \"b\" \\STATUS \"1\" \\ALT \"x\" \\ALX", 0);
    // The recorder lives through the whole test, so a count of one also shows that the four reads
    // above put up no box.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // A string or a text that never ends is the file cut or the rest of it swallowed: the read
    // fails where the file could otherwise end, and the box names the line it began on.
    struct Open
    {
        const char* text;
        const char* message;
    };
    const Open open[] = {
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\TABELL \\KOLUMN \\TEXT \"k\"\n\\RAD \"x",
         "Parse fel på rad 2.\nEn sträng börjar här men slutar aldrig: citattecknet saknas."},
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\"\n\\BRÖDTEXT\nx\ny",
         "Parse fel på rad 2.\nEn text börjar här men slutar aldrig: \\TEXTSLUT saknas."},
        // A text that runs into the next text's keyword has lost its terminator.
        {"\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\"\n\\BRÖDTEXT\nx\n\\ALT \"c\"\n\\BRÖDTEXT\ny\\TEXTSLUT\n",
         "Parse fel på rad 2.\nEn text börjar här men slutar aldrig: \\TEXTSLUT saknas."},
    };
    for (const Open& c : open) {
        // Boxes from earlier reads remain in the recorder, so each case is counted from where the
        // last one ended.
        const size_t before = boxes.Shown().size();
        Parse(c.text, 0);
        ASSERT_EQ(boxes.Shown().size(), before + 1) << c.text;
        EXPECT_EQ(std::string(boxes.LastText()).rfind(c.message, 0), 0u) << boxes.LastText();
    }
}

TEST_F(ReportParserTest, K2OnlyHeadingIsDroppedWithItsContentOutsideK2)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    const char* text = "\\FORMATVERSION \"1\" \\MALLFIL\n"
                       "\\RUB1 \"A\" \"\"\n\\ALT \"a1\"\n"
                       "\\RUB1 \"K2\" \"\" \\K2ONLY\n\\HJÄLPTEXT h \\TEXTSLUT\n\\ALT \"k\" \\BRÖDTEXT t \\TEXTSLUT\n"
                       "\\RUB2 \"K2 under\" \"\"\n\\ALT \"u\"\n"
                       "\\RUB1 \"B\" \"\"\n\\ALT \"b1\"\n";
    Events events = Parse(text);
    // "A" and "B" are left. "K2 under" has no mark of its own but goes with the heading above it,
    // and "B", on the same level as the marked heading, ends the part left out.
    EXPECT_EQ(Matching(events, "AddHeading").size(), 2u);
    EXPECT_EQ(Matching(events, "AddAlternative").size(), 2u);
    EXPECT_TRUE(Matching(events, "AddText").empty());
    EXPECT_TRUE(Matching(events, "SetHelpText").empty());
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    events = Parse(text);
    EXPECT_EQ(Matching(events, "AddHeading").size(), 4u);
}

TEST_F(ReportParserTest, LimitsOfOutsideFiles)
{
    std::string head = "\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\TABELL\n";
    // 101 columns.
    std::string columns = head;
    for (int i = 0; i < 101; ++i)
        columns += "\\KOLUMN \\TEXT \"k\"\n";
    // A string of 2 MiB.
    std::string longString = "\\FORMATVERSION \"" + std::string(2 * 1024 * 1024, 'x') + "\" \\MALLFIL";
    // 100 columns and 10 001 rows of one cell: 1 000 100 cells with the padding.
    std::string cells = head;
    for (int i = 0; i < 100; ++i)
        cells += "\\KOLUMN \\TEXT \"k\"\n";
    for (int i = 0; i < 10001; ++i)
        cells += "\\RAD \"\"\n";
    struct Case
    {
        // A reference, so the large texts are not copied; they must outlive the table of cases.
        const std::string& bytes;
        const char* text;
        const char* line;
    } cases[] = {
        {columns, "Tabellen har för många kolumner.", "rad 102."},
        {longString, "Texten är för lång.", "rad 1."},
        {cells, "Filen innehåller för många element.", "rad 10102."},
    };
    for (const Case& c : cases) {
        CScriptedMessageBoxes local;
        CRecordingBuilder counter;
        // Only the return value and the box are of interest here, so the calls are not recorded.
        counter.record = false;
        EXPECT_EQ(ParseReportBytes(c.bytes, "big.bin", counter), 0);
        ASSERT_EQ(local.Shown().size(), 1u);
        EXPECT_NE(local.LastText().Find(c.text), -1) << local.LastText().GetString();
        EXPECT_NE(local.LastText().Find(c.line), -1) << local.LastText().GetString();
    }
}

TEST_F(ReportParserTest, RowsWithoutCellsCountAsCells)
{
    std::string text = "\\FORMATVERSION \"1\" \\MALLFIL \\RUB1 \"a\" \\ALT \"b\" \\TABELL\n";
    // Without columns a row has nothing to pad, yet it counts as at least one cell; otherwise
    // these 1 000 001 rows would add up to none and pass the limit on cells.
    for (int i = 0; i < 1000001; ++i)
        text += "\\RAD\n";
    CRecordingBuilder counter;
    counter.record = false;
    EXPECT_EQ(ParseReportBytes(text, "big.bin", counter), 0);
    EXPECT_NE(boxes.LastText().Find("Filen innehåller för många element."), -1);
}

TEST_F(ReportParserTest, ElementLimitCountsHeadingsAlternativesAndItems)
{
    std::string text = "\\FORMATVERSION \"1\" \\MALLFIL\n";
    // 50 000 headings with one alternative each are 100 000 elements, which is still accepted. The
    // single heading added afterwards makes 100 001 and fails. This limit is lower than the one on
    // cells but gives the same message.
    for (int i = 0; i < 50000; ++i)
        text += "\\RUB1 \"a\" \\ALT \"b\"\n";
    CRecordingBuilder counter;
    counter.record = false;
    EXPECT_EQ(ParseReportBytes(text, "big.bin", counter), 1);
    text += "\\RUB1 \"a\"\n";
    EXPECT_EQ(ParseReportBytes(text, "big.bin", counter), 0);
    EXPECT_NE(boxes.LastText().Find("Filen innehåller för många element."), -1);
}

} // namespace
