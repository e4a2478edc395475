#pragma once

// A text file in the SIE line syntax: one record a line, a keyword with a leading "#" followed
// by blank-separated fields, a field in double quotes taken whole. In PC8 mode the text is
// converted from code page 437 as it is read; in ANSI mode it is taken as it stands.

#include "platform/text/String.h"

#include <string>

class CSieFile
{
public:
    enum Mode { MODE_PC8 = 0, MODE_ANSI = 1 };

    explicit CSieFile(Mode mode = MODE_PC8) : m_mode(mode) {}
    // Reads the whole file (at most 64 MB); false when it cannot be read.
    bool Open(const char* path);
    // The same over bytes already in memory.
    void OpenText(std::string text);

    // The next non-empty line: trailing blanks removed, tabs outside quotes turned into blanks
    // and runs of blanks outside quotes collapsed to one; false at the end.
    bool ReadLine(CString& line);
    // keywords: a tab-separated list. The 0-based position of the line's keyword (its first
    // field without the "#", upper-cased); -1 when the line has none or it is not listed, -2 for
    // a line "{", -3 for a line "}".
    static int KeywordIndex(const char* line, const char* keywords);
    // Field n (0 = the keyword), without its quotes.
    static CString GetField(const char* line, int n);
    // Field n read as a whole number (leading digits, an optional sign); 0 when it has none.
    static long GetLongField(const char* line, int n);

private:
    Mode m_mode;
    std::string m_text;
    size_t m_pos = 0;
};
