/*
 * Formats patterns through the StrFormat functions and checks both the text that comes back and
 * the reports the engine writes to the trace log. The fixture points the log at a private
 * temporary folder and freezes the tick count, so Log() and ReportLines() can read back exactly
 * what a call reported. The bulk of the behaviour is held in one table whose rows each start with
 * an empty log. The other tests pin the report wording, the limits on width and spec length, the
 * resource patterns and the pattern/value pairs. A derived fixture sets the number separators for
 * values that format themselves, and both fixtures undo their process-wide settings afterwards.
 */
#include "values/StrFormat.h"

#include "platform/os/Clock.h"
#include "platform/os/TraceLog.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;

// GoogleTest picks this overload to print a CString in a failed assertion; the quotes make an
// empty text or a trailing blank visible.
static void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.GetString() << '"'; }

// The argument type picks the tag; 64-bit integers and doubles must not compile as arguments.
static_assert(std::is_convertible_v<int, CPFContainer>);
static_assert(std::is_convertible_v<uint32_t, CPFContainer>);
static_assert(std::is_convertible_v<const char*, CPFContainer>);
// On 64-bit Linux long is as wide as int64_t, so it is refused as well. The table below reaches
// the tag for long through the explicit CPFContainer::FromLong.
static_assert(!std::is_convertible_v<long, CPFContainer>);
static_assert(!std::is_convertible_v<unsigned long, CPFContainer>);
static_assert(!std::is_convertible_v<size_t, CPFContainer>);
static_assert(!std::is_convertible_v<int64_t, CPFContainer>);
static_assert(!std::is_convertible_v<long long, CPFContainer>);
static_assert(!std::is_convertible_v<double, CPFContainer>);
static_assert(!std::is_convertible_v<void*, CPFContainer>);

namespace {

// A typed value that shows what the engine handed it.
class FakeValue : public CPFormatBaseClass
{
public:
    // Echoes its four parameters, so that a row can check how the engine took the spec apart.
    // "%.hN" comes back as "[%.hN|4|N|h]"; a spec without a prefix arrives with a blank in that
    // place.
    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override
    {
        CString text;
        text.Format("[%s|%d|%c|%c]", spec, specLength, letter, prefix);
        return text;
    }
};

// Binary mode keeps the \r\n pairs that Log() searches for. A file that cannot be opened gives an
// empty string, which is the normal outcome for a call that reported nothing.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Formatting with the trace log in a private folder, so that the reports can be read back.
class StrFormatTest : public ::testing::Test
{
protected:
    // The order matters: the folder must exist and XDG_DATA_HOME must point to it before the log
    // is reset and named, or reports could land in the user's own data folder.
    void SetUp() override
    {
        // mkdtemp writes the generated name over the six X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/strformatXXXXXX";
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        // The fixed tick is the "7" that starts each record in ReportTextsAreExact; with the real
        // clock the log could not be compared as one literal.
        SetTickCountForTesting([] { return 7u; });
        ResetTraceLogForTesting();
        SetTraceLogName("test");
    }
    // Clock, log and environment are shared by the whole process, so a setting left behind would
    // leak into the next test. The log is reset before its folder is deleted.
    void TearDown() override
    {
        ResetTraceLogForTesting();
        SetTickCountForTesting(nullptr);
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_root);
    }
    // Everything the log holds after its header line.
    std::string Log() const
    {
        // The path mirrors SetUp: the folder from XDG_DATA_HOME and the name given to
        // SetTraceLogName. If the file is missing or has no line end, the result is empty;
        // otherwise the text starts two characters after the first \r, behind the \n.
        std::string text = ReadFile(m_root / "QELM" / "test.log");
        size_t eol = text.find("\r\n");
        return eol == std::string::npos ? std::string() : text.substr(eol + 2);
    }
    // The line numbers of the reports written so far.
    std::vector<int> ReportLines() const
    {
        std::vector<int> lines;
        std::string log = Log();
        // "StrUtil (" has 9 characters, so at + 9 is the first digit. For "StrUtil (130, CPF..."
        // atoi reads 130 and stops at the comma. The numbers come out in the order they were
        // written, which the table's expected lists depend on.
        for (size_t at = log.find("StrUtil ("); at != std::string::npos; at = log.find("StrUtil (", at + 1))
            lines.push_back(std::atoi(log.c_str() + at + 9));
        return lines;
    }

    fs::path m_root;
};

// One row of the table. The call is kept as a function, so that the formatting runs after the log
// has been cleared for this row and not while the table is being built.
struct Case
{
    const char* what;
    std::function<CString()> run;
    const char* expected;
    // The expected report numbers in order; empty means that the call must stay silent, even if
    // its result is "###".
    std::vector<int> reports;
};

// A "###" in an expected text stands where an argument met a spec that could not format it.
// Whether a report goes with it is a separate matter: "%s" with an int gives "###" silently, while
// "%hd" with an int gives "###" and report 217. A report need not spoil the result either, as 'A'
// with "%d" prints 65 and reports 198.
TEST_F(StrFormatTest, PatternsArgumentsAndReports)
{
    // Static, because the lambdas capture nothing and may still name a variable of static storage.
    static const FakeValue value;
    // A failed spec uses up its argument: in "%5%%d" with 1 and 2, "%5%" takes the 1 and gives
    // "###", then "%d" prints 2, so the result is "###2". A spec over 28 characters is different,
    // since the scan does not move past it: each argument adds one "###", and then the rest of the
    // pattern follows without its %. One argument can also cause two reports: 'A' with "%hd" is
    // first reported as a character printed as a number (198), then as an int with a wrong prefix
    // (217).
    const std::vector<Case> cases = {
        // Pattern scanning
        {"trailing %", [] { return StrFormat1("100%", 5); }, "100", {}},
        {"%% gives one %", [] { return StrFormat1("%d%%", 50); }, "50%", {}},
        {"more specs than args", [] { return StrFormat1("%s och %d", "a"); }, "a och d", {}},
        {"surplus args ignored", [] { return StrFormat2("%d", 1, 2); }, "1", {}},
        {"spec to the end of the pattern", [] { return StrFormat1("ab%5", 1); }, "ab###", {}},
        {"second % after a width", [] { return StrFormat2("%5%%d", 1, 2); }, "###2", {130}},
        {"28 characters are taken", [] { return StrFormat1("%--------------------------d|", 42); }, "42|", {}},
        {"29 characters are not", [] { return StrFormat1("%---------------------------d", 42); },
         "###---------------------------d", {}},
        {"too long, tried with each arg", [] { return StrFormat2("%---------------------------d", 1, 2); },
         "######---------------------------d", {}},
        {"q anywhere", [] { return StrFormat3("%qd%5qs%qD", 1, "x", value); }, "#########", {}},
        {"I64 without prefix", [] { return StrFormat1("%I64d", 1); }, "###", {137}},
        {"I64 with a prefix is no library spec", [] { return StrFormat1("%I64ld", 1); }, "###", {}},
        // int and unsigned
        {"plain int", [] { return StrFormat2("%d/%i", -42, 7); }, "-42/7", {}},
        {"flags and width", [] { return StrFormat3("[%5d][%-4d][%05.3d]", 42, 42, 42); }, "[   42][42  ][  042]", {}},
        {"hex and octal", [] { return StrFormat3("%x %X %o", 255, 255, 8); }, "ff FF 10", {}},
        {"unsigned is 32 bits", [] { return StrFormat2("%u %lu", -1, -1); }, "4294967295 4294967295", {}},
        {"DWORD", [] { return StrFormat1("%u", uint32_t{4000000000u}); }, "4000000000", {}},
        {"%md is plain, width ignored", [] { return StrFormat2("%md %8md", -5, 12); }, "-5 12", {}},
        {"m with another integer letter", [] { return StrFormat1("%mx", 5); }, "###", {217}},
        {"h on an int", [] { return StrFormat1("%hd", 5); }, "###", {217}},
        {"int with a text letter", [] { return StrFormat1("%s", 5); }, "###", {}},
        {"star width is not taken", [] { return StrFormat1("%*d", 5); }, "###", {}},
        {"tag 1 formats as tag 0", [] { return StrFormat1("%ld", CPFContainer::FromLong(-3)); }, "-3", {}},
        // short
        {"short without h", [] { return StrFormat1("%d", short{-5}); }, "-5", {235}},
        {"short with h", [] { return StrFormat1("%hd", short{-5}); }, "-5", {}},
        {"unsigned short widens with sign", [] { return StrFormat1("%d", static_cast<unsigned short>(65535)); },
         "-1", {235}},
        {"unsigned short as %hu", [] { return StrFormat1("%hu", static_cast<unsigned short>(65535)); }, "65535",
         {}},
        {"short with a text letter", [] { return StrFormat1("%s", short{1}); }, "###", {}},
        // double, which only an explicit holder carries
        {"double", [] { return StrFormat1("%.2f", CPFContainer::FromDouble(2.5)); }, "2.50", {}},
        {"double with an integer letter", [] { return StrFormat1("%d", CPFContainer::FromDouble(2.5)); }, "###",
         {}},
        // char and unsigned char
        {"char as number", [] { return StrFormat1("%d", 'A'); }, "65", {198}},
        {"signed char code", [] { return StrFormat1("%d", 'å'); }, "-27", {198}},
        {"unsigned char code", [] { return StrFormat1("%d", static_cast<unsigned char>('å')); }, "229", {198}},
        {"char with a float letter", [] { return StrFormat1("%E", 'A'); }, "###", {198}},
        {"char with h on d", [] { return StrFormat1("%hd", 'A'); }, "###", {198, 217}},
        {"char", [] { return StrFormat1("<%c>", 'x'); }, "<x>", {}},
        {"zero char", [] { return StrFormat1("<%c>", '\0'); }, "<>", {}},
        {"char with width", [] { return StrFormat1("%5c", 'x'); }, "###", {}},
        {"char with h and width", [] { return StrFormat1("%5hc", 'x'); }, "x", {}},
        {"char escaped", [] { return StrFormat1("%mc", '<'); }, "&lt;", {}},
        {"char as text", [] { return StrFormat1("%s", 'x'); }, "###", {}},
        // texts
        {"text", [] { return StrFormat2("%s=%S", "a", CString("b")); }, "a=b", {}},
        {"null text", [] { return StrFormat1("[%s]", static_cast<const char*>(nullptr)); }, "[]", {}},
        {"text with width", [] { return StrFormat1("%-10s", "a"); }, "###", {}},
        {"text behind h, l, L", [] { return StrFormat3("%hs%-10ls%Ls", "a", "b", "c"); }, "abc", {}},
        {"text trimmed and escaped", [] { return StrFormat1("<%ms>", "  a < b\t "); }, "<a &lt; b>", {}},
        {"m with width", [] { return StrFormat1("%5ms", "a"); }, "###", {}},
        {"text with an integer letter", [] { return StrFormat1("%d", "12"); }, "###", {}},
        {"text keeps its % signs", [] { return StrFormat1("%s", "50%d"); }, "50%d", {}},
        // typed values get the spec as written
        {"value with m", [] { return StrFormat1("%mD", value); }, "[%mD|3|D|m]", {}},
        {"value without prefix", [] { return StrFormat1("%10.2E", value); }, "[%10.2E|6|E| ]", {}},
        {"value, h prefix", [] { return StrFormat1("%.hN", value); }, "[%.hN|4|N|h]", {}},
        {"value, two characters", [] { return StrFormat1("%T", value); }, "[%T|2|T| ]", {}},
    };
    for (const Case& c : cases) {
        // ReportLines() reads the whole file, so the reports of earlier rows must be gone. The log
        // is reset and named again as in SetUp, and the file is then removed; removing a file that
        // does not exist is no error.
        ResetTraceLogForTesting();
        SetTraceLogName("test");
        fs::remove(m_root / "QELM" / "test.log");
        // The call has to be a statement of its own before ReportLines(), which reads what it
        // wrote. EXPECT lets the remaining rows run after a failure, and c.what tells which row it
        // was.
        EXPECT_EQ(c.run(), c.expected) << c.what;
        EXPECT_EQ(ReportLines(), c.reports) << c.what;
    }
}

// The results are ignored here. The log is not cleared between the calls, so the expected text is
// all their records in call order, each with the tick, the source position and the message.
TEST_F(StrFormatTest, ReportTextsAreExact)
{
    StrFormat1("%5%", 1);
    StrFormat1("%I64u", 1u);
    // With one argument the "%d" has no value left and causes no report. In the next call it meets
    // 'b', which gives the single 198 record.
    StrFormat1("%c%d", 'a');
    StrFormat2("%c%d", 'a', 'b');
    StrFormat1("%hx", 1);
    StrFormat1("%x", short{1});
    EXPECT_EQ(Log(), "7 StrUtil (130, CPFContainer::GetFormattedLength):\r\nFelaktig formatangivelse.\r\n"
                     "7 StrUtil (137, CPFContainer::GetFormattedLength):\r\nTypprefixet I64 stöds ej.\r\n"
                     "7 StrUtil (198, CPFContainer::GetFormattedLength):\r\nTecken kommer att skrivas ut som "
                     "tal! För att slippa varning gör en explicit cast till int.\r\n"
                     "7 StrUtil (217, CPFContainer::GetFormattedLength):\r\nFelktigt typprefix vid datatyperna "
                     "int/long.\r\n"
                     "7 StrUtil (235, CPFContainer::GetFormattedLength):\r\nTypprefixet 'h' saknas vid "
                     "datatypen short.\r\n");
}

// A width or precision is written by the C library as that many characters; one of millions
// would make a text whose length no longer fits the engine's int lengths. Like the integer
// values, the engine takes at most four digits for each.
TEST_F(StrFormatTest, WidthAndPrecisionHaveAtMostFourDigits)
{
    EXPECT_EQ(StrFormat1("%9999d", 1).GetLength(), 9999);
    // The 9999 decimals follow "1.", hence 10001 characters.
    EXPECT_EQ(StrFormat1("%.9999f", CPFContainer::FromDouble(1)).GetLength(), 10001);
    // Compared as a truth value, so that a failure does not print the long text.
    for (const CString& text : {StrFormat1("%10000d", 1), StrFormat1("%.10000x", 1u), StrFormat1("%10000hd", short{1}),
                                StrFormat1("%1.10000f", CPFContainer::FromDouble(1))})
        EXPECT_TRUE(text == "###") << text.GetLength() << " characters";
}

// With nothing to pair a spec with, the % is dropped and the rest stays as plain text, just as the
// surplus "%d" in the table's "a och d" row.
TEST_F(StrFormatTest, WithoutArgumentsSpecsLoseTheirPercent)
{
    CString result;
    // C++ has no arrays of length zero, so one null entry stands in; the count of 0 passed below
    // says that there are no arguments.
    CPFContainer* none[] = {nullptr};
    EXPECT_EQ(FormatTypedArgs(result, "Konto %d fanns inte på någon huvudbilaga.", none, 0),
              "Konto d fanns inte på någon huvudbilaga.");
    // The text is both returned and left in the output parameter.
    EXPECT_EQ(result, "Konto d fanns inte på någon huvudbilaga.");
}

TEST_F(StrFormatTest, ExtractFormatSpecStopsAtTheLetterOrLeavesTheCursor)
{
    // The longest accepted spec is 28 characters, which with its terminating NUL needs 29 bytes.
    char spec[30];
    const char* text = "%-5.2hE rest";
    const char* cursor = text;
    // The cursor is passed by reference and ends just behind the letter. The h counts as a prefix,
    // so the spec runs on to the E.
    ExtractFormatSpec(cursor, spec);
    EXPECT_STREQ(spec, "%-5.2hE");
    EXPECT_STREQ(cursor, " rest");

    // 1 + 27 + 1 = 29 characters, one more than is taken. The failure shows as an empty spec and
    // an unmoved cursor.
    std::string tooLong = "%" + std::string(27, '-') + "d";
    cursor = tooLong.c_str();
    ExtractFormatSpec(cursor, spec);
    EXPECT_STREQ(spec, "");
    EXPECT_EQ(cursor, tooLong.c_str());
}

TEST_F(StrFormatTest, ResourcePatternsAndPairs)
{
    // The patterns come from the string table by number, so this test also depends on the wording
    // of texts 847 and 613.
    EXPECT_EQ(StrFormatRes1(847, "/tmp/a"), "Det gick inte att öppna filen '/tmp/a'");
    EXPECT_EQ(StrFormatRes3(613, "A", "B", "C"), "A (B):\r\nC");
    // No text has this number, so the pattern is empty and the argument has nowhere to go.
    EXPECT_EQ(StrFormatRes1(4000000000u, 1), "");

    // Each pattern is followed by its value, and the results run together.
    EXPECT_EQ(StrFormatPairs2("%s", "Kassa", "\t%d", 1910), "Kassa\t1910");
    // The patterns act as one joined pattern: the first holds two specs, the second is null, and
    // "b" still fills the second %s.
    EXPECT_EQ(StrFormatPairs2("%s-%s", "a", static_cast<const char*>(nullptr), "b"), "a-b");
    EXPECT_EQ(StrFormatPairsEnd1("<%s", "x", ">"), "<x>");
    // The End variants take one last pattern without a value of its own. Here its "%d" picks up
    // the 2, as the null pattern before it left that value unused.
    EXPECT_EQ(StrFormatPairsEnd2("%d", 1, static_cast<const char*>(nullptr), 2, "%d"), "12");
}

// The digits run in sequence, so a dropped or swapped argument changes the text at its own place.
TEST_F(StrFormatTest, ManyArguments)
{
    EXPECT_EQ(StrFormat31("%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d", 1, 2, 3, 4, 5, 6, 7, 8, 9,
                          0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1),
              "1234567890123456789012345678901");
}

// The fixed-point numbers through the engine, with Swedish separators.
class StrFormatNumTest : public StrFormatTest
{
protected:
    // The base fixture comes first; TearDown undoes the two in reverse order.
    void SetUp() override
    {
        StrFormatTest::SetUp();
        SetDecimalSeparator(',');
        SetThousandsSeparator('\xA0');
    }
    void TearDown() override
    {
        ResetNumberSettings();
        StrFormatTest::TearDown();
    }
};

TEST_F(StrFormatNumTest, NumbersFormatThemselves)
{
    CNum2 n;
    n.AssignDouble(1234.5);
    // The literal is split after \xA0 because a hex escape takes in all hex digits that follow,
    // and "234" would become part of it.
    EXPECT_EQ(StrFormat1("%E", n), "1\xA0" "234,50");
    EXPECT_EQ(StrFormat1("%mE", n), "###");
    // Unlike "%E", "%mN" ignores the separators set in SetUp: a decimal point, no grouping and no
    // padding to two decimals.
    EXPECT_EQ(StrFormat1("%mN", n), "1234.5");
    EXPECT_EQ(StrFormat2("%s\t%E", "Kassa", n), "Kassa\t1\xA0" "234,50");

    CNum2 error;
    // A number in the error state shows as "###" for the specs in the loop, yet "%mN" writes it as
    // "0".
    error.SetErrorQuiet();
    for (const char* spec : {"%N", "%.N", "%hN", "%E", "%hE", "%2hE", "%mE", "%D", "%d"})
        EXPECT_EQ(StrFormat1(spec, error), "###") << spec;
    EXPECT_EQ(StrFormat1("%mN", error), "0");
    // Covers the whole test: neither the refused "%mE" nor the error value may leave a report.
    EXPECT_TRUE(ReportLines().empty());
}

} // namespace
