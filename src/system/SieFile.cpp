#include "system/SieFile.h"

#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "values/StrUtil.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimRight(std::string s)
{
    while (!s.empty() && IsWhite(s.back()))
        s.pop_back();
    return s;
}

std::vector<int> MaskOf(const CString& text)
{
    // The line's own length: a zero byte read inside a line is a character of it.
    std::vector<int> mask(static_cast<size_t>(text.GetLength()), 0);
    std::unique_ptr<int[]> raw(QuoteMask(text.GetString(), mask.size()));
    if (raw)
        for (size_t i = 0; i < mask.size(); ++i)
            mask[i] = raw[i];
    return mask;
}

// The text of field n, as it stands in the line (quotes kept).
CString RawField(const CString& line, int n)
{
    const std::vector<int> mask = MaskOf(line);
    const char* s = line.GetString();
    const int length = line.GetLength();
    int at = 0;
    auto closingBrace = [&](int from) {
        for (int k = from; k < length; ++k)
            if (s[k] == '}' && !mask[static_cast<size_t>(k)])
                return k;
        return -1;
    };
    auto nextSeparator = [&](int from) {
        for (int k = from; k < length; ++k)
            if (s[k] == ' ' && !mask[static_cast<size_t>(k)])
                return k;
        return -1;
    };
    for (int field = 0; field < n; ++field)
    {
        if (at < length && s[at] == '{')
        {
            const int close = closingBrace(at + 1);
            if (close < 0)
                return CString();
            at = close + 1;
            if (at < length && s[at] == ' ')
                ++at;
        }
        else
        {
            const int sep = nextSeparator(at);
            if (sep < 0)
                return CString();
            at = sep + 1;
        }
    }
    if (at >= length)
        return CString();
    if (s[at] == '{')
    {
        const int close = closingBrace(at + 1);
        if (close < 0)
            return CString();
        return CString(s + at + 1, close - at - 1);
    }
    const int sep = nextSeparator(at);
    return CString(s + at, (sep < 0 ? length : sep) - at);
}

} // namespace

bool CSieFile::OpenRead(const char* path)
{
    Close();
    std::string bytes;
    if (!path || !ReadWholeFile(path, bytes, kMaxFileBytes))
        return false;
    OpenBytes(std::move(bytes));
    return true;
}

void CSieFile::OpenBytes(std::string bytes)
{
    // A Ctrl-Z byte ends the text.
    const size_t end = bytes.find('\x1A');
    if (end != std::string::npos)
        bytes.resize(end);
    m_bytes = std::move(bytes);
    m_position = 0;
    m_open = true;
}

void CSieFile::Close()
{
    m_open = false;
    m_bytes.clear();
    m_position = 0;
}

CString CSieFile::NormaliseLine(const CString& line)
{
    const std::vector<int> mask = MaskOf(line);
    std::string out;
    const char* s = line.GetString();
    const int length = line.GetLength();
    for (int i = 0; i < length; ++i)
    {
        const bool quoted = mask[static_cast<size_t>(i)] != 0;
        char c = s[i];
        if (!quoted && c == '\t')
            c = ' ';
        if (!quoted && c == ' ')
        {
            const bool nextBlank = i + 1 < length && !mask[static_cast<size_t>(i + 1)] && (s[i + 1] == ' ' || s[i + 1] == '\t');
            if (nextBlank || out.empty())
                continue;
        }
        out.push_back(c);
    }
    out = TrimRight(std::move(out));
    return CString(out.data(), static_cast<int>(out.size()));
}

bool CSieFile::ReadLine(CString& line)
{
    if (!m_open)
        return false;
    while (m_position < m_bytes.size())
    {
        size_t end = m_bytes.find('\n', m_position);
        if (end == std::string::npos)
            end = m_bytes.size();
        std::string raw = TrimRight(m_bytes.substr(m_position, end - m_position));
        m_position = end + 1;
        if (raw.empty())
            continue;
        CString normalised = NormaliseLine(CString(raw.data(), static_cast<int>(raw.size())));
        if (normalised.IsEmpty())
            continue;
        line = m_ansi ? normalised : OemToAnsi(std::string_view(normalised.GetString(), static_cast<size_t>(normalised.GetLength())));
        return true;
    }
    return false;
}

CString CSieFile::GetField(const CString& line, int n)
{
    CString field = RawField(line, n);
    const int length = field.GetLength();
    if (length >= 1 && field[0] == '"' && field[length - 1] == '"')
        return length == 1 ? CString() : field.Mid(1, length - 2);
    return field;
}

CLong CSieFile::GetLongField(const CString& line, int n)
{
    const CString field = GetField(line, n);
    CLong value;
    if (field.IsEmpty())
    {
        value.SetValue(0);
        value.SetState(INT_STATE_ERROR);
        return value;
    }
    const long long parsed = std::strtoll(field.GetString(), nullptr, 10);
    value.SetValue(parsed > INT32_MAX ? INT32_MAX : parsed < INT32_MIN ? INT32_MIN : static_cast<int32_t>(parsed));
    value.SetState(INT_STATE_VALUE);
    return value;
}

int CSieFile::KeywordIndex(const CString& line, const char* keywords)
{
    if (line == "{")
        return -2;
    if (line == "}")
        return -3;
    CString field = RawField(line, 0);
    if (field.GetLength() < 2 || field[0] != '#')
        return -1;
    CString keyword = field.Mid(1);
    const int blank = keyword.Find(' ');
    if (blank >= 0)
        keyword = keyword.Left(blank);
    keyword.MakeUpper();
    const CString list = CString("\t") + (keywords ? keywords : "") + "\t";
    const int found = list.Find(CString("\t") + keyword + "\t");
    if (found < 0)
        return -1;
    int tabs = 0;
    for (int i = 0; i <= found; ++i)
        tabs += list[i] == '\t' ? 1 : 0;
    return tabs - 1;
}
