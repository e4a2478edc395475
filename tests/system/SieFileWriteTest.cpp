/*
 * Checks the writing of SIE records and the reading of whole files, heads and single keywords, on
 * files in a temporary home. Many cases compare two ways to the same result: a record written and
 * read back, SplitFields against GetField, a file read in pieces against the same bytes in memory.
 * The flag given to CSieFile chooses the character set, true for ANSI and false for PC8, and must
 * be the same for writing and reading. The write seam and the message state reach beyond a single
 * object, so the fixture resets both after each case.
 */
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"

#include "../platform/os/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class SieFileWrite : public TempHomeTest
{
protected:
    void TearDown() override
    {
        // A seam left in place would make the writes of the next case fail as well.
        SetSieWriteSeamForTesting(nullptr);
        ResetMessageBoxContext();
        TempHomeTest::TearDown();
    }
    // Reads until ReadLine answers false. That happens both at the end of the text and on a
    // failure, so a caller that needs to know which must ask Failed() afterwards.
    static std::vector<CString> Lines(CSieFile& file)
    {
        std::vector<CString> lines;
        CString line;
        while (file.ReadLine(line))
            lines.push_back(line);
        return lines;
    }
};

struct RecordCase
{
    const char* keyword;
    // At most seven, the number of values that WriteRecord takes.
    std::vector<const char*> values;
    bool ansi;
    std::string bytes;
};

TEST_F(SieFileWrite, RecordsAreQuotedAndConverted)
{
    // A value with a blank or a tab is put in quotes, and a quote inside it gets a backslash. An
    // empty value writes nothing but the blank before it, so "a", "" and "b\tc" give two blanks
    // after the "a". The "0" in "TILLÄGG 0" is part of the keyword text and is written as it
    // stands.
    const std::vector<RecordCase> cases = {
        {"BOLAG", {"Nord Bygg AB"}, true, "#BOLAG \"Nord Bygg AB\"\r\n"},
        {"BOLAG", {""}, true, "#BOLAG \r\n"},
        {"BOLAG", {}, true, "#BOLAG\r\n"},
        {"BOLAG", {"Sa \"X\""}, true, "#BOLAG \"Sa \\\"X\\\"\"\r\n"},
        {"TILLÄGG 0", {"a", "", "b\tc"}, true, "#TILL\xC4GG 0 a  \"b\tc\"\r\n"},
        {"KONTO", {"1", "2", "3", "4", "5", "6", "7"}, true, "#KONTO 1 2 3 4 5 6 7\r\n"},
        // PC8 is code page 437: Å is 0x8F, ä 0x84, é 0x82; ANSI passes the bytes unchanged.
        {"FNAMN", {"Åsa é"}, false, "#FNAMN \"\x8Fsa \x82\"\r\n"},
        {"FNAMN", {"Åsa é"}, true, "#FNAMN \"\xC5sa \xE9\"\r\n"},
    };
    for (const RecordCase& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        CSieFile out(c.ansi);
        ASSERT_TRUE(out.OpenWrite(Path("r.se").c_str()));
        std::vector<const char*> v = c.values;
        // Null means that there is no value, which is not the same as an empty one: no values give
        // "#BOLAG", while one empty value gives "#BOLAG " with a blank at the end.
        v.resize(7, nullptr);
        ASSERT_TRUE(out.WriteRecord(c.keyword, v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
        // Closed before the file is read, so that the whole record is on disk.
        out.Close();
        EXPECT_EQ(ReadFile("r.se"), c.bytes);

        // Read back in the same mode, the values are those written (up to an empty one, whose
        // blank the reader's normalisation joins with the next).
        CSieFile in(c.ansi);
        ASSERT_TRUE(in.OpenRead(Path("r.se").c_str()));
        CString line;
        ASSERT_TRUE(in.ReadLine(line));
        const std::vector<CString> fields = CSieFile::SplitFields(line);
        // Field 0 is the keyword, so value i is field i + 1. "TILLÄGG 0" fills two fields, and the
        // test for "T" adds one more: its value "a" is field 2. The loop stops at the first empty
        // value, because the fields after it have moved.
        for (size_t i = 0; i < c.values.size() && *c.values[i]; ++i)
            EXPECT_EQ(UnquoteSieValue(CSieFile::FieldAt(fields, i + 1 + (c.keyword[0] == 'T'))), c.values[i]);
    }
}

TEST_F(SieFileWrite, AFailedWriteAnswersFalse)
{
    CSieFile out(true);
    EXPECT_FALSE(out.WriteRecord("BOLAG", "x")); // not open
    ASSERT_TRUE(out.OpenWrite(Path("r.se").c_str()));
    // The seam answers in place of the real write; false stands for a write that failed, such as
    // on a full disk.
    SetSieWriteSeamForTesting([](std::string_view) { return false; });
    EXPECT_FALSE(out.WriteRecord("BOLAG", "x"));
    SetSieWriteSeamForTesting(nullptr);
    // One failure does not block the file. The next record is written, and the content check shows
    // that nothing of the failed "x" record is in front of it.
    EXPECT_TRUE(out.WriteRecord("BOLAG", "y"));
    out.Close();
    EXPECT_EQ(ReadFile("r.se"), "#BOLAG y\r\n");
    // Opening for writing does not create missing folders.
    EXPECT_FALSE(CSieFile(true).OpenWrite(Path("saknas/r.se").c_str()));
}

TEST(SieFileText, AmountsAndDates)
{
    struct Case
    {
        const char* amount; // null: the error state
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {"1250.50", "1250.5"}, {"300", "300"}, {"300.00", "300"}, {"-0.05", "-0.05"},
             {"-1234567.89", "-1234567.89"}, {"0", "0"}, {"", ""}, {nullptr, "#"}})
    {
        CNum2 amount;
        // "x" is no number and puts the amount in its error state, which is written as "#". An
        // empty text is no error and stays empty. Zeros at the end of the decimals are dropped, so
        // "1250.50" becomes "1250.5" and "300.00" becomes "300".
        amount.ParseText(c.amount ? c.amount : "x", '.', NUMCHAR_NONE);
        EXPECT_EQ(SieAmountText(amount), c.text) << (c.amount ? c.amount : "error");
    }
    EXPECT_EQ(SieDateText(CPDate(2012, 3, 7)), "20120307");
    // A date that was never set gives an empty text, not a row of zeros.
    EXPECT_EQ(SieDateText(CPDate()), "");
}

TEST(SieFileText, UnquoteIsTheInverseOfTheEscape)
{
    for (const char* text : {"Nord Bygg AB", "Sa \"X\" AB", "\"", "a\\b", "a\\\\\"", ""})
    {
        const CString quoted = QuoteSieValue(text);
        // Takes off the outer quotes as the field splitting does; a value that needed none is left
        // as it is. The length is tested first, so an empty text is not indexed and Mid gets no
        // negative length.
        const CString inner = quoted.GetLength() >= 2 && quoted[0] == '"' ? quoted.Mid(1, quoted.GetLength() - 2) : quoted;
        EXPECT_EQ(UnquoteSieValue(inner), text) << text;
    }
}

// The two must agree on broken lines too, such as a quote or a brace that is never closed, since
// callers may use either one.
TEST(SieFileText, SplitFieldsGivesWhatGetFieldGives)
{
    for (const char* line : {"#DOK 1 \"A  b\"", "#TRANS 1910 {1 \"7\" 2 \"a }b\"} 100.00 20120101 \"t x\" 1.5 \"AB\"",
                             "#TRANS 1910 {} 50", "#X \"", "#X \"a\\\"b\" c", "#X {a", "#X {a} ", "", "#",
                             "#VER A 1 20120101 \"Text med \\\"citat\\\"\" 20120102 \"sig\"", "{", "#X \\\" y"})
    {
        const std::vector<CString> fields = CSieFile::SplitFields(line);
        // Goes three fields past the end, so that both also give the same answer for fields that
        // are not there.
        for (size_t n = 0; n < fields.size() + 3; ++n)
            EXPECT_EQ(CSieFile::FieldAt(fields, n), CSieFile::GetField(line, static_cast<int>(n))) << line << " " << n;
    }
}

TEST_F(SieFileWrite, HeaderScan)
{
    struct Case
    {
        const char* text;
        const char* period;
        int sieType;
    };
    // The scan stops at the first record that does not belong to the head. In row one the type
    // stays 4, because the second "#SIETYP" comes after "#KONTO", and the "#OMFATTN" date replaces
    // the end of the year in the period. In row three "#KONTO" comes first, so the period is empty
    // and the type is the default, 1. An end date that cannot be read, as in the last row, leaves
    // the start alone without a hyphen.
    const std::vector<Case> cases = {
        {"#SIETYP 4\n#RAR 0 20120101 20121231\n#OMFATTN 20120630\n#KONTO 1910 Kassa\n#SIETYP 2\n", "20120101-20120630", 4},
        {"#RAR 0 20120101 20121231\n#RAR -1 20110101 20111231\n", "20120101-20121231", 1},
        {"#KONTO 1910 Kassa\n#SIETYP 4\n#RAR 0 20120101 20121231\n", "", 1},
        {"#RAR 0 20120101 slut\n", "20120101", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        WriteFile("h.se", c.text);
        SieHeaderInfo info;
        ASSERT_TRUE(CSieFile::ReadHeader(Path("h.se").c_str(), info));
        EXPECT_EQ(info.periodText, c.period);
        EXPECT_EQ(info.sieType, c.sieType);
    }
    // The bytes are PC8: 0x8F is "Å" and 0x84 is "ä". "#FNAMN Annat" stands after the "#IB"
    // record, outside the head, and must not replace the name.
    WriteFile("h.se", "#FLAGGA 0\r\n#ORGNR 556677-8899\r\n#FNAMN \"\x8F" "keri \x84r\"\r\n#GEN 20130105\r\n"
                      "#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n#IB 0 1910 5\r\n#FNAMN Annat\r\n");
    SieHeaderInfo info;
    ASSERT_TRUE(CSieFile::ReadHeader(Path("h.se").c_str(), info));
    EXPECT_EQ(info.orgNumber, "556677-8899");
    EXPECT_EQ(info.companyName, "Åkeri är");
    EXPECT_EQ(SieDateText(info.generatedDate), "20130105");
    EXPECT_EQ(SieDateText(info.yearStart), "20120101");
    EXPECT_EQ(SieDateText(info.yearEnd), "20121231");
    EXPECT_EQ(SieDateText(info.previousStart), "20110101");
    EXPECT_EQ(SieDateText(info.previousEnd), "20111231");
    // There is no "#OMFATTN" record in this head, so the date stays unset instead of being filled
    // from the year.
    EXPECT_FALSE(info.coverageDate.IsValid());

    // The head's texts are the company's own, not their escaped form in the file.
    WriteFile("h.se", "#ORGNR \"5566\\\\77\"\r\n#FNAMN \"Bygg \\\"Norr\\\" AB \\\\ Syd\"\r\n#KONTO 1910 Kassa\r\n");
    // The same info is used again, so a read has to replace what the one before it left there.
    ASSERT_TRUE(CSieFile::ReadHeader(Path("h.se").c_str(), info));
    EXPECT_EQ(info.companyName, "Bygg \"Norr\" AB \\ Syd");
    EXPECT_EQ(info.orgNumber, "5566\\77");

    // From here messages are collected instead of shown; EndSilentMessages gives back their text.
    BeginSilentMessages();
    const std::string missing = Path("saknas.se");
    EXPECT_FALSE(CSieFile::ReadHeader(missing.c_str(), info));
    EXPECT_EQ(std::string(EndSilentMessages()), "Kan ej läsa '" + missing + "'.\n");
    EXPECT_EQ(info.sieType, 1);
    // A failed read puts the record back to its defaults. Otherwise the name from the file before
    // would pass for that of the missing file.
    EXPECT_TRUE(info.companyName.IsEmpty());
}

TEST_F(SieFileWrite, KeywordProbe)
{
    WriteFile("t.mal", "#RUBRIK x\r\n  \r\n#Rubrik y\r\n#BR\r\n");
    // Neither line counts as "#BR": the first keyword is longer, and the second line begins with a
    // quote instead of "#".
    WriteFile("u.mal", "#BRX\r\n\"#BR\"\r\n");
    struct Case
    {
        const char* keywords;
        const char* file;
        bool found;
    };
    // The keywords are separated by tabs and their order does not matter. A missing file answers
    // false, like one without the keyword.
    for (const Case& c : std::vector<Case>{{"BR", "t.mal", true}, {"RR", "t.mal", false}, {"BR\tRUBRIK", "t.mal", true},
                                           {"RUBRIK\tBR", "t.mal", true}, {"BR", "u.mal", false}, {"BR", "saknas.mal", false}})
        EXPECT_EQ(CSieFile::FileHasKeyword(c.keywords, Path(c.file).c_str()), c.found) << c.keywords << " " << c.file;
}

// The bounded buffer gives the lines that the same bytes give in memory: lines that straddle
// the end of a read piece, CR LF split across it, a Ctrl-Z that ends the text.
TEST_F(SieFileWrite, BufferedReadingGivesTheLinesOfTheWholeText)
{
    // Taken from the class, so the texts below keep hitting the end of a piece if its size is
    // changed.
    const size_t chunk = CSieFile::kReadChunkBytes;
    std::vector<std::string> texts;
    {
        std::string t = "#A 1\r\n";
        // Places the end of the first piece inside a run of blanks. The first line has 6 bytes,
        // the opening of "#LANG" 7, the x's chunk - 26, and the rest up to the last closing quote
        // 11, together chunk - 2. The tab and one blank fill the piece and the second blank starts
        // the next, yet the run must shrink to a single blank.
        t += "#LANG \"" + std::string(chunk - t.size() - 20, 'x') + "\" \"slut   \"\t  z\r\n#B 2\r\n";
        texts.push_back(t);
    }
    {
        // The CR is the last byte of the first piece, its LF the first of the next.
        std::string t = "#C " + std::string(chunk - 5, 'y') + "\r\n#D\r\n";
        texts.push_back(t);
    }
    {
        // The line of blanks is longer than what is left of the first piece and must still count
        // as one empty line. The Ctrl-Z starts a line here, so "#EFTER" is not read.
        std::string t = "#E 1\n" + std::string(chunk - 2, ' ') + "\n#F \"\x8F\"\n\x1A#EFTER\n";
        texts.push_back(t);
    }
    {
        // The "#G" line starts three bytes before the end of the second piece and goes on in the
        // third. The Ctrl-Z stands in the middle of it: "#G 1" is still given, but neither the q's
        // nor "#H".
        std::string t = std::string(chunk * 2 - 3, '\n') + "#G 1 \x1A" + std::string(chunk, 'q') + "\n#H\n";
        texts.push_back(t);
    }
    // The last line has no line end and must be given all the same.
    texts.push_back("#I 1\n#J 2");
    texts.push_back("");
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(i);
        WriteFile("b.se", texts[i]);
        CSieFile fromFile(false);
        ASSERT_TRUE(fromFile.OpenRead(Path("b.se").c_str()));
        CSieFile fromBytes(false);
        fromBytes.OpenBytes(texts[i]);
        const std::vector<CString> expected = Lines(fromBytes);
        EXPECT_EQ(Lines(fromFile), expected);
        EXPECT_FALSE(fromFile.Failed());
        EXPECT_FALSE(fromBytes.Failed());
        // Keeps the comparison from passing when both readings give nothing: only the empty text
        // may have no lines.
        EXPECT_FALSE(expected.empty() && !texts[i].empty());
    }
    // A file that grows after it was opened is read past the size it had then, small or large,
    // as one that is no regular file is read whole.
    for (const size_t start : {size_t{10}, chunk + 7}) {
        SCOPED_TRACE(start);
        // The text is exactly start bytes long: for 10, four line ends and the six bytes of "#K
        // 1". The other size, chunk + 7, does not fit in one piece.
        const std::string first = std::string(start - 6, '\n') + "#K 1\r\n";
        WriteFile("v.se", first);
        CSieFile growing(true);
        ASSERT_TRUE(growing.OpenRead(Path("v.se").c_str()));
        // Written after the opening but before the first line is read. The old bytes are repeated
        // in front, so only the length changes, and the "#M" line crosses the end of a piece for
        // both sizes.
        WriteFile("v.se", first + "#L 1\r\n#M " + std::string(chunk - 10, 'm') + "\r\n#N\r\n");
        const std::vector<CString> lines = Lines(growing);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "#K 1");
        EXPECT_EQ(lines[1], "#L 1");
        EXPECT_EQ(lines[3], "#N");
    }
    ASSERT_EQ(mkfifo(Path("ror.se").c_str(), 0600), 0);
    // Opening a pipe waits until the other end is opened too, so writing and reading in a single
    // thread would hang.
    std::thread writer([this] { WriteFile("ror.se", "#O 1\n#P 2\n"); });
    CSieFile pipe(true);
    ASSERT_TRUE(pipe.OpenRead(Path("ror.se").c_str()));
    EXPECT_EQ(Lines(pipe), (std::vector<CString>{"#O 1", "#P 2"}));
    writer.join();
    CSieFile none(true);
    EXPECT_FALSE(none.OpenRead(Path("saknas.se").c_str()));
    MakeDir("mapp.se");
    // The system lets a folder be opened for reading, so OpenRead has to refuse it by itself.
    EXPECT_FALSE(none.OpenRead(Path("mapp.se").c_str()));
}

TEST_F(SieFileWrite, ALineOverTheBoundFailsTheReading)
{
    const size_t bound = CSieFile::kMaxLineBytes;
    struct Case
    {
        std::string text;
        bool fails;
        size_t lines; // read before the end
    };
    // "#X " is three bytes, so bound - 3 more make a line of exactly the bound, which is accepted.
    // One byte more fails, with or without a line end. Only "#A" is then given, and "#B" is not
    // read although it is short.
    const std::vector<Case> cases = {
        {"#A\r\n#X " + std::string(bound - 3, 'x') + "\r\n#B\r\n", false, 3},
        {"#A\r\n#X " + std::string(bound - 2, 'x') + "\r\n#B\r\n", true, 1},
        {"#A\n#X " + std::string(bound - 2, 'x'), true, 1},
        {"#A\n#X " + std::string(bound * 3, 'x') + "\n#B\n", true, 1},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        WriteFile("l.se", cases[i].text);
        CSieFile fromFile(true);
        ASSERT_TRUE(fromFile.OpenRead(Path("l.se").c_str()));
        EXPECT_EQ(Lines(fromFile).size(), cases[i].lines);
        EXPECT_EQ(fromFile.Failed(), cases[i].fails);
        CString line;
        // The answer stays false after the end and after a failure; reading does not pick up again
        // behind the long line.
        EXPECT_FALSE(fromFile.ReadLine(line));
        CSieFile fromBytes(true);
        fromBytes.OpenBytes(cases[i].text);
        EXPECT_EQ(Lines(fromBytes).size(), cases[i].lines);
        EXPECT_EQ(fromBytes.Failed(), cases[i].fails);
    }
}

} // namespace
