#pragma once

// The token level of the annual-report language: the keyword table (loaded from the string
// table, so that the reader and the writer spell every keyword alike), the line source the
// lexer reads from, and the lexer that turns the lines into keywords, strings and text blocks.
//
// Strings run between double quotes and may span lines (each line break becomes one blank); a
// backslash before a quote escapes it. A string that ends with a backslash and blanks loses
// one blank, since the writer adds one after a trailing backslash so that the quote is not
// escaped. Text blocks run from their keyword to a backslash and TEXTSLUT; two backslashes
// there keep the terminator in the text.

#include "platform/text/String.h"
#include "report/ReportDefs.h"

#include <cstdio>
#include <string>
#include <vector>

// A source of lines: a line ends at LF, a CR right before it is dropped, every other byte is
// kept.
class CRepLineSource
{
public:
    virtual ~CRepLineSource() = default;
    // The next line without its end; false at the end of the input.
    virtual bool ReadString(CString& line) = 0;
    virtual CString GetFileName() const = 0;
};

// Lines of bytes held in memory (not copied: the bytes must outlive the source).
class CRepMemorySource : public CRepLineSource
{
public:
    CRepMemorySource(const char* data, size_t size, const char* name = "");
    explicit CRepMemorySource(const std::string& data, const char* name = "")
        : CRepMemorySource(data.data(), data.size(), name)
    {
    }
    bool ReadString(CString& line) override;
    CString GetFileName() const override { return m_name; }

private:
    const char* m_data;
    size_t m_size;
    size_t m_pos = 0;
    CString m_name;
};

// Lines of an open file stream (not owned); the name is the file's name without its folder.
class CRepFileSource : public CRepLineSource
{
public:
    CRepFileSource(FILE* file, const char* name) : m_file(file), m_name(name) {}
    ~CRepFileSource() override;
    CRepFileSource(const CRepFileSource&) = delete;
    CRepFileSource& operator=(const CRepFileSource&) = delete;
    bool ReadString(CString& line) override;
    CString GetFileName() const override { return m_name; }

private:
    FILE* m_file;
    CString m_name;
    char* m_chunk = nullptr;
    size_t m_chunkSize = 0;
};

// The keyword table: 94 strings, each under its string id.
class CRepLangDb
{
public:
    struct Keyword
    {
        unsigned id;
        int kind;
        int value;
        bool textBlock;
        CString text;
    };
    static constexpr int kKeywordCount = 90;

    CRepLangDb();
    virtual ~CRepLangDb() = default;

    // The keywords in the order they are tested (longer ones before their beginnings).
    const Keyword& GetKeyword(int index) const { return m_keywords[index]; }
    // The spelling of a keyword by its string id; "" for an id that is not one.
    const CString& KeywordText(unsigned id) const;
    // The keyword of a column-type code, or null for a code that is none of the ten.
    const CString* ColumnTypeKeyword(int code) const;

    CString m_quote;      // 63026
    CString m_textEnd;    // 63027 "TEXTSLUT"
    CString m_backslash;  // 63028
    CString m_lineEnd;    // 63029 CR LF

    // The keywords that begin with a byte, in test order.
    const std::vector<int>& KeywordsStartingWith(unsigned char first) const { return m_byFirstByte[first]; }

private:
    static constexpr unsigned kFirstId = 63001;
    static constexpr unsigned kLastId = 63128;
    Keyword m_keywords[kKeywordCount];
    // The table entry of every id from kFirstId to kLastId (-1: none).
    int m_indexOfId[kLastId - kFirstId + 1];
    std::vector<int> m_byFirstByte[256];
    CString m_none;
};

// The parser's two ways out: an error with its text, and the end of the tokens (code 0 where
// something was required, 3 where the file may end).
class CRepParseError
{
public:
    explicit CRepParseError(const CString& text, int where = -1) : message(text), line(where) {}
    CString message;
    // The line the error is about; -1: the line of the last token.
    int line;
};

// The first error of a file that is read without boxes: its line (0 when the file gave no line)
// and its text.
struct CRepReadFailure
{
    bool failed = false;
    int line = 0;
    CString text;
};

class CRepEndOfToken
{
public:
    explicit CRepEndOfToken(int value) : code(value) {}
    int code;
};

// The one token object the lexer fills.
class CRepToken
{
public:
    const CString* keyword = nullptr;
    int kind = TK_NONE;
    CString text;
    int hasText = 0;
    int value = 0;
    int hasValue = 0;
    int line = 0;

    CString KeywordText() const { return keyword ? *keyword : CString(); }
};

// The input side of the lexer: the unread rest of the input, filled one line at a time.
class CRepLexBuff
{
public:
    explicit CRepLexBuff(CRepLineSource* file) : m_file(file) {}

    // True while input remains: an empty buffer reads the next line and appends it and CR LF.
    bool Fill();
    bool StartsWith(const CString& text) const;
    bool StartsWith(const char* text, size_t length) const;
    void Consume(const CString& text) { Consume(text.GetLength()); }
    void Consume(size_t count);
    bool IsEmpty() const { return m_pos >= m_buffer.size(); }
    const char* Data() const { return m_buffer.data() + m_pos; }
    size_t Size() const { return m_buffer.size() - m_pos; }
    void Clear();

    int m_lineCount = 0;
    int m_endCount = 0;

private:
    CRepLineSource* m_file;
    CString m_line;
    std::string m_buffer;
    size_t m_pos = 0;
};

class CRepLex : public CRepLangDb
{
public:
    explicit CRepLex(CRepLineSource* file);

    // The next token, or null at the end of the token stream (also after a lexical error).
    CRepToken* NextToken();
    // The next NextToken returns the current token again (once).
    void PushBack();
    // A lexical error has been shown (or recorded) for this file.
    bool HasShownLexError() const { return m_lexErrorShown; }
    // Errors go into the sink instead of boxes: the first one is kept, the rest dropped.
    void SetFailureSink(CRepReadFailure* sink) { m_failure = sink; }
    CRepReadFailure* GetFailureSink() const { return m_failure; }
    // The input ended inside a string or a text block: TK_STRING or TK_TEXT_BLOCK, else 0, and
    // the line where it began.
    int GetOpenAtEnd() const { return m_openAtEnd; }
    int GetOpenStartLine() const { return m_openStartLine; }
    const CRepToken& GetToken() const { return m_token; }

protected:
    CRepToken m_token;
    CRepLexBuff m_buff;

private:
    enum class Step { Token, Again, End };
    Step TokenStep();
    // The accumulated string or text block as the token.
    Step TextToken(const CString* keyword, int kind);
    bool ReadStringPart();
    bool ReadTextBlockPart();
    void CheckTextLength() const;
    void CheckNoTextBlockInside() const;
    void LexError(unsigned reasonId);

    bool m_pending = false;
    bool m_ended = false;
    bool m_lexErrorShown = false;
    CRepReadFailure* m_failure = nullptr;
    int m_openAtEnd = 0;
    int m_openStartLine = 0;
    std::string m_terminator;
    std::string m_acc;
    bool m_stringPending = false;
    int m_textBlockPending = 0;
};
