#include "ReportTestSupport.h"

namespace {

class ReportLexerTest : public ReportTest
{
protected:
    // The tokens of the text as "kind:value" or "kind:'text'".
    std::vector<std::string> Tokens(const std::string& text)
    {
        std::string bytes = Crlf(text);
        CRepMemorySource source(bytes);
        CRepLex lex(&source);
        std::vector<std::string> out;
        while (CRepToken* t = lex.NextToken()) {
            std::string s = std::to_string(t->kind);
            if (t->hasValue)
                s += ":" + std::to_string(t->value);
            if (t->hasText)
                s += ":'" + std::string(t->text.GetString()) + "'";
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(ReportLexerTest, KeywordsStringsAndTextBlocks)
{
    struct Case
    {
        const char* input;
        std::vector<std::string> tokens;
    } cases[] = {
        {"\\ALT* \"X\"", {"9", "25:'X'"}},
        {"\\ALT \"X\"", {"8", "25:'X'"}},
        {"\\TAL0 \\TALTEXT \\TAL \\BELOPPSUMMA", {"22:63079", "22:63099", "22:63041", "22:63044"}},
        {"\\RUB3, ;\\FF", {"23:3", "7"}},
        {"\"a\\\"b\"", {"25:'a\"b'"}},
        {"\"x ab\ncd\"", {"25:'x ab cd'"}},
        {"\\BRÖDTEXT\nHello\n\\TEXTSLUT", {"10", "24:'Hello'"}},
        {"\\BRÖDTEXT x\\TEXTSLUT", {"10", "24:'x'"}},
        {"\\HJÄLPTEXT a\\\\TEXTSLUT b\\TEXTSLUT", {"11", "24:'a\\TEXTSLUT b'"}},
        // The blank the writer puts after a trailing backslash goes again.
        {"\"C:\\ \" \"C:\\  \" \"x \"", {"25:'C:\\'", "25:'C:\\ '", "25:'x '"}},
        {"\\SIDFOT\n\\TEXTSLUT \\FF", {"5", "24:''", "7"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.input), c.tokens) << c.input;
    // A NUL byte, which no text of the program can hold, reads as a blank.
    EXPECT_EQ(Tokens(std::string("\"a\0b \"", 6)), std::vector<std::string>{"25:'a b '"});
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ReportLexerTest, LineOfTokenIsLinesRead)
{
    std::string bytes = Crlf("\\RUB1\n\"a\nb\"");
    CRepMemorySource source(bytes);
    CRepLex lex(&source);
    EXPECT_EQ(lex.NextToken()->line, 1);
    EXPECT_EQ(lex.NextToken()->line, 3);
    EXPECT_EQ(lex.NextToken(), nullptr);
}

// The first error ends the stream, and it is the one the user is told of: the letters it leaves
// behind would only repeat it in other words.
TEST_F(ReportLexerTest, UnknownKeywordShowsOneErrorAndEndsTheStream)
{
    EXPECT_EQ(Tokens("\\FF \\rub1 \"x\""), std::vector<std::string>{"7"});
    std::vector<CString> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], CString("Syntax fel i data eller mall fil, på rad 1\n"
                                "Ett reserverat ord förväntades efter '\\', men fanns ej:\n"
                                "Inbuffer: <rub1 \"x\"\r\n>\n"));
}

TEST_F(ReportLexerTest, WordWithoutBackslashIsAnError)
{
    EXPECT_TRUE(Tokens("FET").empty());
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(ReportLexerTest, PushBackHandsOutTheTokenOnceMore)
{
    std::string bytes = Crlf("\\FF \\RAD");
    CRepMemorySource source(bytes);
    CRepLex lex(&source);
    EXPECT_EQ(lex.NextToken()->kind, TK_FF);
    lex.PushBack();
    EXPECT_EQ(lex.NextToken()->kind, TK_FF);
    EXPECT_EQ(lex.NextToken()->kind, TK_RAD);
    EXPECT_EQ(lex.NextToken(), nullptr);
    EXPECT_EQ(lex.NextToken(), nullptr);
}

TEST_F(ReportLexerTest, KeywordTableSpellsEveryEntry)
{
    CRepLangDb db;
    for (int i = 0; i < CRepLangDb::kKeywordCount; ++i)
        EXPECT_FALSE(db.GetKeyword(i).text.IsEmpty()) << db.GetKeyword(i).id;
    EXPECT_EQ(db.m_quote, CString("\""));
    EXPECT_EQ(db.m_backslash, CString("\\"));
    EXPECT_EQ(db.m_lineEnd, CString("\r\n"));
    EXPECT_EQ(db.m_textEnd, CString("TEXTSLUT"));
    // Every keyword is found by the lexer as itself, not as a shorter one before it.
    for (int i = 0; i < CRepLangDb::kKeywordCount; ++i) {
        const CRepLangDb::Keyword& k = db.GetKeyword(i);
        std::string bytes = "\\" + k.text.str() + " ";
        CRepMemorySource source(bytes);
        CRepLex lex(&source);
        CRepToken* t = lex.NextToken();
        ASSERT_NE(t, nullptr) << k.text.GetString();
        EXPECT_EQ(t->KeywordText(), k.text);
    }
}

} // namespace
