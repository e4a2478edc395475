#pragma once

// INI files with the semantics of the Windows private-profile functions, which every settings
// file of the program was written for:
// - section and key names are compared without regard to case (cp1252 case table) and with the
//   blanks around them ignored; the first section of a name and its first key of a name count;
// - a value is the text after the first "=", blanks and tabs trimmed at both ends, and one pair
//   of matching single or double quotes around it removed;
// - a missing file, section or key gives the default (its trailing blanks trimmed; null gives
//   the empty text); reading into a buffer cuts the text to the buffer (size - 1 characters);
// - writing replaces the value of the first key in place (keeping the spelling of its name),
//   appends a new key at the end of its section and a new section at the end of the file; a
//   null value deletes the key, a null key deletes the section, all null flushes (a no-op).
// Lines that are no section or key (comments, blank lines, keys before the first section) are
// kept as they are. A file is replaced atomically on every write and keeps every byte of the
// lines the write does not change, their line ends included (new lines get the line end of the
// file's first line, new files CR LF, as files made on Windows have). A section or key name
// holding a zero byte cannot be asked for: such a line is kept as it is and never listed.
//
// The readers keep the last files they parsed and use what they keep for as long as the file
// is unchanged (the same file with the same size and change times) and was read well after its
// last change; a write reads the file anew, changes it and writes it at once. So a settings file
// asked for many values is read once, and a change made by another program is seen at the
// next read.
//
// Two differences from the Windows functions are deliberate: a line break inside a value is
// written as a blank (it would otherwise start a new key or section in the file), and a section
// or key name that cannot be written back unchanged (holding a line break, "]" or "=") is
// refused. A file bigger than kMaxIniFileSize is treated as missing by the readers and is never
// rewritten. A file name without a folder names nothing (there is no Windows folder here).

#include "platform/text/String.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr uint64_t kMaxIniFileSize = 16u * 1024u * 1024u;

// One INI file in memory. Load/Save work on a cp1252 path through the file-system layer.
class CIniDocument
{
public:
    // False when the file cannot be read (missing, too big, no access); the document is then
    // empty and GetLastError tells why.
    bool Load(const char* path);
    bool Save(const char* path) const;
    void Parse(std::string_view text);
    std::string Serialize() const;

    // The raw text after "=" (trimmed, quotes kept), or false when there is no such key.
    bool FindRaw(const char* section, const char* key, std::string& raw) const;
    // The value as the profile functions give it (trimmed, one pair of quotes removed).
    bool Find(const char* section, const char* key, CString& value) const;
    bool HasSection(const char* section) const;
    std::vector<CString> SectionNames() const;
    std::vector<CString> KeyNames(const char* section) const;

    // False for a name that cannot be written (see above).
    bool Set(const char* section, const char* key, std::string_view value);
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* section);
    // Adds an empty section at the end unless one of that name exists; false for a bad name.
    bool AddSection(const char* section);
    // Sections whose names begin with prefix (without regard to case).
    std::vector<CString> SectionsWithPrefix(const char* prefix) const;

private:
    struct Line
    {
        std::string text;      // the line as read (without its line end)
        std::string eol;       // its line end as read ("\r\n", "\n", "\r" or none at the end)
        int kind = 0;          // 0 other, 1 section header, 2 key, 3 header of a name that
                               // cannot be asked for (it holds a zero byte)
        std::string name;      // section or key name, trimmed
        size_t valueStart = 0; // for a key: position after "="
    };
    int FindSectionLine(const char* section, size_t start = 0) const;
    size_t SectionEnd(size_t headerLine) const;
    int FindKeyLine(size_t headerLine, const char* key) const;
    // Inserts a new line with the file's line end.
    void InsertLine(size_t at, Line line);

    std::vector<Line> m_lines;
    std::string m_eol = "\r\n"; // the line end of new lines
};

// The private-profile functions. Return values as on Windows: the number of characters copied,
// without the terminating zero; for the section and key lists (section or key null) each name
// ends in a zero and the list in a second one, and a list that does not fit gives size - 2.
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                 char* buffer, uint32_t size, const char* file);
// The value read as a decimal integer (leading blanks, an optional sign, the digits up to the
// first non-digit; 0 when there are none); the default for a missing or empty value.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// The whole value without a buffer limit; false (value = default, null as empty) when missing.
bool ReadProfileString(const char* section, const char* key, const char* defaultValue, CString& value,
                       const char* file);
std::vector<CString> GetProfileSectionNames(const char* file);
// The clock the readers take the time of a read from (null: the system's); what they keep goes.
void SetProfileReadClockForTesting(std::function<timespec()> clock);
std::vector<CString> GetProfileKeyNames(const char* section, const char* file);
