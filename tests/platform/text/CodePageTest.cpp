/*
 * Checks the conversions between CP1252 and UTF-8 and between CP1252 and the DOS code pages 437
 * and 850. Round trips and fixed byte strings cover the common letters, and iconv gives the
 * expected answer for the upper half of each DOS page. What has no counterpart in the target must
 * become a question mark.
 */
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// The C library's iconv serves as an independent reference for the fixed tables.
std::string Iconv(const char* to, const char* from, const std::string& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    // Four bytes for each input byte is the most UTF-8 needs for a character. iconv lowers ol as
    // it writes, so the unused tail can be cut off below.
    std::string out(in.size() * 4 + 4, '\0');
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return "<unmapped>";
    out.resize(out.size() - ol);
    return out;
}

} // namespace

TEST(CodePage, Cp1252RoundTripsThroughUtf8)
{
    std::string all;
    // Includes the five byte values that CP1252 leaves undefined, such as 0x81; they must survive
    // the round trip too.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    std::string utf8 = AnsiToUtf8(all);
    EXPECT_EQ(Utf8ToAnsi(utf8).str(), all);
    EXPECT_EQ(AnsiToUtf8("å€"), "\xC3\xA5\xE2\x82\xAC");
}

TEST(CodePage, Utf8WithoutCp1252FormBecomesQuestionMark)
{
    // One character gives one question mark, however many bytes it has. The literal before "b" is
    // split because b would be read as another hex digit.
    struct Case { const char* utf8; const char* ansi; } cases[] = {
        {"\xCE\xB1", "?"},                 // Greek alpha
        {"a\xE2\x94\x80" "b", "a?b"},      // box drawing
        {"\xF0\x9F\x98\x80", "?"},         // emoji
        {"\xC3", "?"},                     // cut sequence
        {"\xC0\xAF", "?"},                 // overlong form: one broken character
        {"\xED\xA0\x80", "?"},             // surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

TEST(CodePage, DosTablesAgreeWithTheCLibrary)
{
    struct Page { const char* name; CString (*toAnsi)(std::string_view); };
    for (Page p : {Page{"CP437", &Pc8ToAnsi}, Page{"CP850", &OemToAnsi}}) {
        for (int c = 0x80; c < 256; ++c) {
            std::string in(1, static_cast<char>(c));
            std::string ref = Iconv("CP1252", p.name, in);
            std::string got = p.toAnsi(in).str();
            if (ref == "<unmapped>")
                EXPECT_EQ(got, "?") << p.name << " " << c;
            else
                EXPECT_EQ(got, ref) << p.name << " " << c;
        }
    }
}

TEST(CodePage, SwedishLettersRoundTripThroughDosPages)
{
    const std::string text = "Räkenskapsår Östergötland ÅÄÖ åäö é ü";
    EXPECT_EQ(Pc8ToAnsi(AnsiToPc8(text)).str(), text);
    EXPECT_EQ(OemToAnsi(AnsiToOem(text)).str(), text);
    EXPECT_EQ(AnsiToPc8("åäö"), "\x86\x84\x94");
    EXPECT_EQ(AnsiToPc8("€"), "?"); // no euro sign in code page 437
}
