#pragma once

// CSieFile: text files in the SIE record syntax, one record a line: "#" and a keyword followed
// by blank-separated fields, a field in double quotes taken whole and a brace group holding
// further fields. The SIE files, the company file and the template files are read through it.
// This is its reading half: the line reader that normalises blanks and tabs outside quotes, the
// field splitter that honours quotes and braces, and the keyword lookup.

#include "platform/text/String.h"
#include "values/Int.h"

#include <cstddef>
#include <string>

class CSieFile
{
public:
    // ansi false: the file is in the PC8 code page and every line read is converted.
    explicit CSieFile(bool ansi) : m_ansi(ansi) {}
    CSieFile(const CSieFile&) = delete;
    CSieFile& operator=(const CSieFile&) = delete;
    ~CSieFile() { Close(); }

    // Files larger than this are not opened.
    static constexpr uint64_t kMaxFileBytes = 256ull << 20;

    bool OpenRead(const char* path);
    void Close();
    bool IsOpen() const { return m_open; }
    // The next line that holds more than white space, normalised (and converted in PC8 mode);
    // false at the end of the file.
    bool ReadLine(CString& line);
    // Reads from bytes in memory instead of a file (the readers of outside data use it too).
    void OpenBytes(std::string bytes);

    // Field n of a line (0: "#" and the keyword) without its surrounding quotes.
    static CString GetField(const CString& line, int n);
    // Field n as a whole number; an empty field gives 0 in the not-valid state.
    static CLong GetLongField(const CString& line, int n);
    // The position of the line's keyword in the tab-separated list; -1 for none or a line
    // without "#", -2 for "{" and -3 for "}".
    static int KeywordIndex(const CString& line, const char* keywords);
    // The normalisation of one line as read: tabs outside quotes become blanks, runs of blanks
    // outside quotes shrink to one, leading and trailing white space goes.
    static CString NormaliseLine(const CString& line);

private:
    bool m_open = false;
    bool m_ansi = true;
    std::string m_bytes;
    size_t m_position = 0;
};
