#include "platform/text/String.h"

#include <gtest/gtest.h>

TEST(CString, SwedishLiteralsAreCp1252Bytes)
{
    CString s("åäöÅÄÖ");
    ASSERT_EQ(s.GetLength(), 6);
    const unsigned char want[] = {0xE5, 0xE4, 0xF6, 0xC5, 0xC4, 0xD6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<unsigned char>(s[i]), want[i]) << i;
}

TEST(CString, SubstringsClampOutOfRangeArguments)
{
    CString s("Bokslut");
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
    EXPECT_EQ(s.Find(';', 2), 3);
    EXPECT_EQ(s.Find(';', 4), -1);
    EXPECT_EQ(s.Find(';', 99), -1);
    EXPECT_EQ(s.Find("b;c"), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind(';'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, EditingOperationsReportCountsAndLengths)
{
    CString s("ett två ett");
    EXPECT_EQ(s.Replace("ett", "tre"), 2);
    EXPECT_EQ(s, "tre två tre");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace(' ', '_'), 2);
    EXPECT_EQ(s.Remove('_'), 2);
    EXPECT_EQ(s, "tretvåtre");
    EXPECT_EQ(s.Insert(3, ' '), 10);
    EXPECT_EQ(s.Insert(99, "!"), 11);
    EXPECT_EQ(s, "tre tvåtre!");
    EXPECT_EQ(s.Delete(3, 1), 10);
    EXPECT_EQ(s.Delete(8, 99), 8);
    EXPECT_EQ(s, "tretvåtr");
}

TEST(CString, TrimWithAndWithoutSets)
{
    CString a("  \t text \r\n");
    EXPECT_EQ(a.Trim(), "text");
    CString b("xxyabcyx");
    EXPECT_EQ(b.TrimLeft('x'), "yabcyx");
    EXPECT_EQ(b.TrimRight("xy"), "yabc");
    EXPECT_EQ(b.Trim("yc"), "ab");
}

TEST(CString, CaseTablesCoverSwedishAndOtherCp1252Letters)
{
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
    EXPECT_EQ(CString("").Compare(nullptr), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE("x" == CString("x"));
}

TEST(CString, BufferAccessAndConcatenation)
{
    CString s;
    char* p = s.GetBuffer(10);
    std::snprintf(p, 11, "%s", "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    p = s.GetBuffer(0);
    p[1] = 'X';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "aX");
    CString t = s + "-" + 'c' + CString("d");
    t += "e";
    EXPECT_EQ(t, "aX-cde");
    CString f;
    f.Format("%d-%s", 12, "å");
    EXPECT_EQ(f, "12-å");
}
