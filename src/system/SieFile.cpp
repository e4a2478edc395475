// The SIE line reader.

#include "system/SieFile.h"

#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint64_t kMaxSieBytes = 64ull << 20;

// The fields of a line: blank-separated, a quoted field taken whole without its quotes.
std::vector<std::string> SplitFields(const char* line)
{
    std::vector<std::string> fields;
    const char* p = line ? line : "";
    while (*p) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        std::string field;
        if (*p == '"') {
            ++p;
            while (*p && *p != '"')
                field.push_back(*p++);
            if (*p == '"')
                ++p;
        } else {
            while (*p && *p != ' ')
                field.push_back(*p++);
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

} // namespace

bool CSieFile::Open(const char* path)
{
    std::string text;
    if (!ReadWholeFile(path, text, kMaxSieBytes))
        return false;
    OpenText(std::move(text));
    return true;
}

void CSieFile::OpenText(std::string text)
{
    m_text = std::move(text);
    m_pos = 0;
}

bool CSieFile::ReadLine(CString& line)
{
    while (m_pos < m_text.size()) {
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_text.size();
        std::string raw = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        std::string clean;
        bool quoted = false;
        for (char c : raw) {
            if (c == '\r' || c == '\0')
                continue;
            if (c == '"')
                quoted = !quoted;
            if (!quoted && c == '\t')
                c = ' ';
            if (!quoted && c == ' ' && !clean.empty() && clean.back() == ' ')
                continue;
            clean.push_back(c);
        }
        while (!clean.empty() && clean.back() == ' ')
            clean.pop_back();
        if (clean.empty())
            continue;
        line = m_mode == MODE_PC8 ? Pc8ToAnsi(clean) : CString(clean.c_str(), static_cast<int>(clean.size()));
        return true;
    }
    return false;
}

int CSieFile::KeywordIndex(const char* line, const char* keywords)
{
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.empty())
        return -1;
    if (fields.size() == 1 && fields[0] == "{")
        return -2;
    if (fields.size() == 1 && fields[0] == "}")
        return -3;
    const std::string& first = fields[0];
    if (first.size() < 2 || first[0] != '#')
        return -1;
    std::string keyword;
    for (size_t i = 1; i < first.size(); ++i)
        keyword.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(first[i]))));
    int index = 0;
    const char* p = keywords ? keywords : "";
    for (;;) {
        const char* end = p;
        while (*end && *end != '\t')
            ++end;
        if (keyword == std::string(p, end))
            return index;
        if (!*end)
            return -1;
        p = end + 1;
        ++index;
    }
}

CString CSieFile::GetField(const char* line, int n)
{
    const std::vector<std::string> fields = SplitFields(line);
    if (n < 0 || n >= static_cast<int>(fields.size()))
        return CString();
    return CString(fields[static_cast<size_t>(n)].c_str(), static_cast<int>(fields[static_cast<size_t>(n)].size()));
}

long CSieFile::GetLongField(const char* line, int n)
{
    const CString field = GetField(line, n);
    // Leading digits only, without overflow.
    const char* p = field;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (__builtin_mul_overflow(value, 10L, &value) || __builtin_add_overflow(value, *p - '0', &value))
            return 0;
    }
    return negative ? -value : value;
}
