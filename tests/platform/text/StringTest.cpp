/*
 * Checks the text class CString: cutting, searching, editing, trimming, changing case, comparing
 * and direct access to its buffer. Many tests carry one text through a chain of edits, so each
 * expected value depends on the calls before it. Arguments out of range are expected to be clamped
 * or answered with a fixed value. The later tests go back and forth over the length at which a
 * text moves from the object itself to a heap block.
 */
#include "platform/text/String.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CString, SwedishLiteralsAreCp1252Bytes)
{
    CString s("åäöÅÄÖ");
    // Six letters make six bytes only if the compiler stores literals in CP1252; in UTF-8 the
    // length would be 12.
    ASSERT_EQ(s.GetLength(), 6);
    const unsigned char want[] = {0xE5, 0xE4, 0xF6, 0xC5, 0xC4, 0xD6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<unsigned char>(s[i]), want[i]) << i;
}

TEST(CString, SubstringsClampOutOfRangeArguments)
{
    CString s("Bokslut");
    // A negative start is moved to 0 without shortening the count, so Mid(-2, 3) gives three
    // characters and not one. Negative counts give an empty text, and counts that are too large
    // stop at the end.
    struct Case { CString got; const char* want; } cases[] = {
        {s.Left(3), "Bok"},  {s.Left(-1), ""},     {s.Left(99), "Bokslut"},
        {s.Right(3), "lut"}, {s.Right(-4), ""},    {s.Right(50), "Bokslut"},
        {s.Mid(3), "slut"},  {s.Mid(-2, 3), "Bok"}, {s.Mid(5, 99), "ut"},
        {s.Mid(99), ""},     {s.Mid(2, -1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(s.GetAt(99), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
}

TEST(CString, SearchAnswersMinusOneWhenAbsent)
{
    CString s("a;b;c");
    EXPECT_EQ(s.Find(';'), 1);
    // The answer counts from the beginning of the text, not from the start position: the search
    // from 2 finds the semicolon at 3.
    EXPECT_EQ(s.Find(';', 2), 3);
    EXPECT_EQ(s.Find(';', 4), -1);
    EXPECT_EQ(s.Find(';', 99), -1);
    EXPECT_EQ(s.Find("b;c"), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind(';'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The earliest hit in the text wins, not the first character of the set: b stands at 2, c at
    // 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, EditingOperationsReportCountsAndLengths)
{
    CString s("ett två ett");
    // Replace and Remove return how many places were changed, whereas Insert and Delete return the
    // new length. An empty search text matches nothing.
    EXPECT_EQ(s.Replace("ett", "tre"), 2);
    EXPECT_EQ(s, "tre två tre");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace(' ', '_'), 2);
    EXPECT_EQ(s.Remove('_'), 2);
    EXPECT_EQ(s, "tretvåtre");
    EXPECT_EQ(s.Insert(3, ' '), 10);
    // A position past the end is moved to the end, so this appends: 10 + 1 = 11.
    EXPECT_EQ(s.Insert(99, "!"), 11);
    EXPECT_EQ(s, "tre tvåtre!");
    EXPECT_EQ(s.Delete(3, 1), 10);
    // Ten characters, and only two of them follow position 8, so the count of 99 is cut to 2 and 8
    // are left.
    EXPECT_EQ(s.Delete(8, 99), 8);
    EXPECT_EQ(s, "tretvåtr");
}

TEST(CString, TrimWithAndWithoutSets)
{
    CString a("  \t text \r\n");
    EXPECT_EQ(a.Trim(), "text");
    CString b("xxyabcyx");
    // Each call changes b itself, so the next one goes on from "yabcyx" and then from "yabc".
    EXPECT_EQ(b.TrimLeft('x'), "yabcyx");
    EXPECT_EQ(b.TrimRight("xy"), "yabc");
    EXPECT_EQ(b.Trim("yc"), "ab");
}

TEST(CString, CaseTablesCoverSwedishAndOtherCp1252Letters)
{
    // ÷ is 0xF7, in the middle of the small letters, and a plain shift by 0x20 would turn it into
    // ×. ÿ is 0xFF and its capital 0x9F, which no such shift reaches. ß has no capital in CP1252
    // and stays.
    CString s("åäöéüšœžÿ abc ß÷");
    CString up(s);
    up.MakeUpper();
    EXPECT_EQ(up, "ÅÄÖÉÜŠŒŽŸ ABC ß÷");
    up.MakeLower();
    EXPECT_EQ(up, s);
    EXPECT_EQ(CString("Öst").CompareNoCase("öST"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CString, HexDigitValueAcceptsBothCasesAndNothingBeside)
{
    // The neighbours of each digit range are the characters an off-by-one would let in.
    const struct { char ch; int value; } cases[] = {
        {'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
        {'/', -1}, {':', -1}, {'`', -1}, {'g', -1}, {'@', -1}, {'G', -1}, {'\0', -1}, {'\xE5', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexDigitValue(c.ch), c.value) << "character " << int(static_cast<unsigned char>(c.ch));
}

TEST(CString, ComparisonIsUnsignedBytewise)
{
    EXPECT_LT(CString("z").Compare("å"), 0); // 0x7A < 0xE5
    EXPECT_GT(CString("ab").Compare("a"), 0);
    // A null pointer compares as an empty text.
    EXPECT_EQ(CString("").Compare(nullptr), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE("x" == CString("x"));
}

TEST(CString, BufferAccessAndConcatenation)
{
    CString s;
    char* p = s.GetBuffer(10);
    // Room for 10 characters comes with one more byte for the terminator, hence 11. ReleaseBuffer
    // without a length then finds the 3 by looking for that terminator.
    std::snprintf(p, 11, "%s", "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    p = s.GetBuffer(0);
    p[1] = 'X';
    // With a length given, the text is cut there: "aXc" becomes "aX".
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "aX");
    CString t = s + "-" + 'c' + CString("d");
    t += "e";
    EXPECT_EQ(t, "aX-cde");
    CString f;
    f.Format("%d-%s", 12, "å");
    EXPECT_EQ(f, "12-å");
}

// Texts of up to six bytes live inside the text object, longer ones in a heap block: every
// operation must give the same text on both sides of that line and across it.
TEST(CString, EditsAcrossTheShortTextLimit)
{
    struct Case
    {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so each case builds its
        // text afresh. Where a text is given a part of itself, the source lies in the very buffer
        // being replaced and must be read before that is overwritten or freed.
        CString (*edit)();
        const char* want;
    } cases[] = {
        {"append grows into a block", [] { CString s("abcdef"); s += 'g'; return s; }, "abcdefg"},
        {"appending one by one", [] { CString s; for (char c = 'a'; c <= 'p'; ++c) s += c; return s; }, "abcdefghijklmnop"},
        {"a block shrinks by assignment", [] { CString s("Bokslutspost"); s = "A"; return s; }, "A"},
        {"assigning a part of itself", [] { CString s("Periodisering"); s = s.GetString() + 7; return s; }, "sering"},
        {"a short part of itself", [] { CString s("abcdef"); s = s.GetString() + 2; return s; }, "cdef"},
        {"appending itself", [] { CString s("abcd"); s += s; s += s.GetString(); return s; }, "abcdabcdabcdabcd"},
        {"insert across the limit", [] { CString s("abcdef"); s.Insert(3, "XY"); return s; }, "abcXYdef"},
        {"delete below the limit", [] { CString s("abcdefgh"); s.Delete(1, 4); return s; }, "afgh"},
        {"replace across the limit", [] { CString s("a-b-c"); s.Replace("-", "--"); return s; }, "a--b--c"},
        {"trim of a block", [] { CString s("  Kassa  "); s.Trim(); return s; }, "Kassa"},
        {"upper case of a short text", [] { CString s("åäö"); s.MakeUpper(); return s; }, "ÅÄÖ"},
        {"repeat of seven", [] { return CString('x', 7); }, "xxxxxxx"},
        {"moved short text", [] { CString a("kort"); CString b(std::move(a)); return b + "|" + a; }, "kort|"},
        {"moved block", [] { CString a("en längre text"); CString b; b = std::move(a); return b; }, "en längre text"},
    };
    for (const auto& c : cases) {
        const CString got = c.edit();
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(got.GetLength(), static_cast<int>(std::strlen(c.want))) << c.name;
        // The terminator has to stand at the new length after each edit, also when the text has
        // shrunk.
        EXPECT_EQ(got.GetString()[got.GetLength()], '\0') << c.name;
    }
}

TEST(CString, BufferOfAShortOrEmptyTextIsWritable)
{
    CString empty;
    // Fourteen characters and a terminator are written, far beyond what fits inside the object, so
    // the buffer must already be a block.
    std::strcpy(empty.GetBuffer(14), "fjorton tecken");
    empty.ReleaseBuffer();
    EXPECT_EQ(empty, "fjorton tecken");
    CString none;
    none.GetBuffer()[0] = '\0'; // the terminator of an empty text may be written
    none.ReleaseBuffer();
    EXPECT_TRUE(none.IsEmpty());

    CString shortText("ab");
    std::strcpy(shortText.GetBuffer(10), "abcdefghij");
    shortText.ReleaseBuffer(9);
    EXPECT_EQ(shortText, "abcdefghi");

    CString zeros;
    // Position 1 is not written here; the comparison below expects a zero byte there. The
    // string_view needs its explicit 3, since a bare literal would end at that zero.
    char* z = zeros.GetBufferSetLength(3);
    z[0] = 'a';
    z[2] = 'c';
    zeros.ReleaseBuffer(3);
    EXPECT_EQ(zeros.GetLength(), 3) << "an embedded zero byte is kept with an explicit length";
    EXPECT_EQ(zeros.view(), std::string_view("a\0c", 3));
    // With -1 the length is measured up to the first zero byte, which drops the c.
    zeros.ReleaseBuffer(-1);
    EXPECT_EQ(zeros, "a");

    CString copied(zeros);
    copied.Empty();
    EXPECT_TRUE(copied.IsEmpty());
    EXPECT_EQ(zeros, "a") << "a copy owns its bytes";
}
