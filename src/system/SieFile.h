#pragma once

// CSieFile: text files in the SIE record syntax, one record a line: "#" and a keyword followed
// by blank-separated fields, a field in double quotes taken whole and a brace group holding
// further fields. The SIE files, the company file and the template files are read and written
// through it: the line reader that normalises blanks and tabs outside quotes, the field splitter
// that honours quotes and braces, the keyword lookup, the record writer, the keyword probe and
// the scan of an SIE file's head.
//
// In PC8 mode (ansi false) the file is in code page 437: every line read is converted to the
// program's code page and every record written back from it. ANSI mode passes bytes unchanged.

#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/Num.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CFile;

// The head of an SIE file as CSieFile::ReadHeader finds it.
struct SieHeaderInfo
{
    CString orgNumber;
    CString companyName;
    CPDate yearStart;       // RAR of year 0
    CPDate yearEnd;
    CPDate previousStart;   // RAR of year -1
    CPDate previousEnd;
    CPDate coverageDate;    // OMFATTN
    CString periodText;     // start "-" coverage date, else start "-" end
    CPDate generatedDate;   // GEN
    int sieType = 1;
    // The first line is a record of the SIE syntax (IsRecordLine): a file that begins with
    // anything else (a web page saved under the name) is no SIE file.
    bool startsWithRecord = false;
};

class CSieFile
{
public:
    // ansi false: the file is in the PC8 code page and every line read or written is converted.
    explicit CSieFile(bool ansi);
    CSieFile(const CSieFile&) = delete;
    CSieFile& operator=(const CSieFile&) = delete;
    ~CSieFile();

    // A file is read in pieces of this size, so that a large file is never held whole.
    static constexpr size_t kReadChunkBytes = size_t{1} << 20;
    // A line of more bytes than this (its line end not counted) ends the reading as failed.
    static constexpr size_t kMaxLineBytes = size_t{1} << 20;

    bool OpenRead(const char* path);
    // Creates the file (an existing one is truncated) for records written with WriteRecord.
    bool OpenWrite(const char* path);
    // Collects the records written with WriteRecord and WriteLine in memory instead of a file
    // (the writers that replace a file safely build its bytes first); TakeWrittenBytes hands
    // them over. The write seam answers for these writes as for a file's.
    void OpenWriteBytes();
    std::string TakeWrittenBytes();
    void Close();
    bool IsOpen() const { return m_open; }
    // The next line that holds more than white space, normalised (and converted in PC8 mode);
    // false at the end of the file, a Ctrl-Z byte, a read error or a line over the bound.
    //
    // PC8 mode also takes SIE files that other programs wrote in UTF-8: a byte-order mark, a
    // "#FORMAT UTF8" record, or a first line of letters outside ASCII that is well-formed UTF-8
    // (which text in code page 437 practically never is) makes the file UTF-8, and each of its
    // lines that is well-formed UTF-8 is converted from UTF-8 instead of from PC8.
    bool ReadLine(CString& line);
    // The number in the file (counted from 1, empty lines included) of the last line read.
    int LineNumber() const { return m_lineNumber; }
    // True when the last line read has a double quote that no quote closes.
    bool LineHasOpenQuote() const { return m_openQuote; }
    // True once the file is read as UTF-8 (PC8 mode only).
    bool ReadsUtf8() const { return m_encoding == Encoding::Utf8; }
    // True once the reading ended on a read error or a line longer than kMaxLineBytes: the
    // file is unreadable, whatever lines came before.
    bool Failed() const { return m_failed; }
    // Reads from bytes in memory instead of a file (the readers of small files and of outside
    // data in tests use it); the same lines as through OpenRead.
    void OpenBytes(std::string bytes);

    // One record: "#", the keyword unchanged, then for each value that is not null a blank and
    // the value as QuoteSieValue gives it, and CR LF. False when the write failed.
    bool WriteRecord(const char* keyword, const char* v1 = nullptr, const char* v2 = nullptr,
                     const char* v3 = nullptr, const char* v4 = nullptr, const char* v5 = nullptr,
                     const char* v6 = nullptr, const char* v7 = nullptr);

    // One line as it stands (converted in PC8 mode) and CR LF; an empty text gives a bare CR LF.
    bool WriteLine(std::string_view text);

    // Whether some line of the file (read in ANSI mode) has the list's first keyword; false for
    // a file that cannot be opened.
    static bool FileHasKeyword(const char* keywords, const char* path);
    // Scans the head of an SIE file (PC8) up to its first KONTO or IB record. A file that cannot
    // be opened shows "Kan ej läsa '%s'." and gives false.
    static bool ReadHeader(const char* path, SieHeaderInfo& info);

    // Field n of a line (0: "#" and the keyword) without its surrounding quotes.
    static CString GetField(const CString& line, int n);
    // Field n as a whole number; an empty field gives 0 in the not-valid state.
    static CLong GetLongField(const CString& line, int n);
    // All fields of a line at once, element n being GetField(line, n): one quote mask for the
    // whole line. Fields past the end of the vector are empty (FieldAt).
    static std::vector<CString> SplitFields(const CString& line);
    // The same fields as views into the line, for readers of many lines: no text is copied.
    // The vector is emptied first, so that one vector serves every line.
    static void SplitFieldViews(std::string_view line, std::vector<std::string_view>& fields);
    static const CString& FieldAt(const std::vector<CString>& fields, size_t n);
    // Whether a line read is a record of the SIE syntax: "#" and a keyword's first letter.
    static bool IsRecordLine(const CString& line);
    // The position of the line's keyword in the tab-separated list; -1 for none or a line
    // without "#", -2 for "{" and -3 for "}".
    static int KeywordIndex(std::string_view line, const char* keywords);
    static int KeywordIndex(const CString& line, const char* keywords) { return KeywordIndex(line.view(), keywords); }
    static int KeywordIndex(const char* line, const char* keywords)
    {
        return KeywordIndex(std::string_view(line ? line : ""), keywords);
    }
    // The normalisation of one line as read: tabs outside quotes become blanks, runs of blanks
    // outside quotes shrink to one, leading and trailing white space goes. openQuote, when
    // given, tells whether the line has a quote that does not close.
    static CString NormaliseLine(const CString& line, bool* openQuote = nullptr);

private:
    // Makes sure a whole line from m_position lies in m_bytes (or the text has ended); the
    // position of its LF or npos for a last line without one.
    size_t FindLineEnd();
    void FillChunk();

    enum class Encoding { Unknown, Pc8, Utf8 };
    // The line as read, converted from the file's code page (PC8 mode).
    void ConvertLine(CString& line);

    bool m_open = false;
    bool m_ansi = true;
    Encoding m_encoding = Encoding::Unknown;
    int m_lineNumber = 0;
    bool m_openQuote = false;
    std::string m_normalised;  // the last line read, normalised, before its conversion
    bool m_failed = false;
    bool m_atEnd = true;       // nothing more to read from the file
    FILE* m_in = nullptr;
    // A regular file's size when opened (-1 for another kind) and the bytes read of it so far:
    // a small file is read in a piece of its own size, not in a whole chunk's room.
    int64_t m_expectedBytes = -1;
    uint64_t m_readBytes = 0;
    CFile* m_out = nullptr;
    bool m_toBytes = false;    // OpenWriteBytes: records go to m_written
    std::string m_written;
    std::string m_bytes;
    size_t m_position = 0;
};

// The amount in SIE form: "." as decimal point, no grouping, a leading "-", at most two decimals
// with trailing zeros and a bare point dropped; "#" in the error state, "" when empty.
CString SieAmountText(const CNum2& amount);
// Year, month and day in eight digits; "" for a date without value.
CString SieDateText(const CPDate& date);

// Text fields of SIE records (names, texts, signatures) follow the quoting rules of the format:
// the field between double quotes, a backslash before each double quote and each backslash of
// the text, and the line breaks of a text (CR, LF, and the Ctrl-Z that ends a file) turned into
// blanks, so that a record stays on its line and every reader finds each field where it is.
// The escaped text alone, for record patterns that hold the quotes themselves:
CString SieEscapedText(const CString& text);
// The text as a quoted field.
CString SieQuotedText(const CString& text);
// Any other value as a field: unchanged when it is not empty and holds nothing that ends or
// opens a field (blank, tab, quote, backslash, brace, line break), else quoted. An empty value
// is written "" so that the fields after it keep their places.
CString SieFieldText(const CString& value);
// The inverse of the escape for a field read without its quotes: a backslash followed by a
// double quote or a backslash gives that character alone; other backslashes stay.
CString UnescapeSieText(const CString& value);
CString UnescapeSieField(std::string_view text);
// True when the bytes are well-formed UTF-8 (no overlong form, surrogate or value past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Every write of SIE text goes through here: the bytes to the file, false when they could not
// be written.
bool WriteSieBytes(CFile& file, std::string_view bytes);
// Test seam: a function asked before each write of WriteSieBytes; false makes that write fail
// as a full disk would. Null restores plain writing.
void SetSieWriteSeamForTesting(std::function<bool(std::string_view bytes)> seam);
