#include "system/SieFile.h"

#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "system/BinaryFile.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The quote state of a line read from its start, one character at a time, as the quote mask
// has it: a backslash escapes the character after it (an escaped backslash escapes nothing
// more), a double quote opens or closes a quoted section.
struct QuoteState
{
    bool inside = false;
    bool escaped = false;
    void Step(char c)
    {
        if (escaped)
        {
            escaped = false;
            return;
        }
        if (c == '"')
            inside = !inside;
        else if (c == '\\')
            escaped = true;
    }
};

// The normalisation of bytes as read into out, in one pass: tabs outside quotes become blanks,
// a run of blanks outside quotes shrinks to its last one, leading blanks and trailing white
// space go. True when a quote is still open at the end. The bytes that need no look (all but
// blank, tab, quote and backslash) are copied in runs.
bool NormaliseInto(const char* s, size_t n, std::string& out)
{
    out.resize(n);
    char* const begin = out.data();
    char* to = begin;
    bool inside = false;
    bool escaped = false;
    size_t i = 0;
    while (i < n)
    {
        // A run of plain bytes goes as it is, whatever the quote state.
        size_t run = i;
        while (run < n && s[run] != ' ' && s[run] != '\t' && s[run] != '"' && s[run] != '\\')
            ++run;
        if (run > i)
        {
            std::memcpy(to, s + i, run - i);
            to += run - i;
            escaped = false;
            i = run;
            if (i >= n)
                break;
        }
        const char c = s[i];
        if (escaped)
        {
            // The escaped character stands for itself; a blank or tab outside quotes is still a
            // blank of the line.
            escaped = false;
        }
        else if (c == '"')
        {
            inside = !inside;
        }
        else if (c == '\\')
        {
            escaped = true;
        }
        if (!inside && (c == ' ' || c == '\t'))
        {
            // Outside quotes: a blank or tab before another, or before anything was kept, goes.
            if (to != begin && !(i + 1 < n && (s[i + 1] == ' ' || s[i + 1] == '\t')))
                *to++ = ' ';
            ++i;
            continue;
        }
        *to++ = c;
        ++i;
    }
    while (to != begin && IsWhite(to[-1]))
        --to;
    out.resize(static_cast<size_t>(to - begin));
    return inside;
}

std::string_view UnquotedView(std::string_view field)
{
    if (!field.empty() && field.front() == '"' && field.back() == '"')
        return field.size() == 1 ? std::string_view() : field.substr(1, field.size() - 2);
    return field;
}

// Hands each field of the line, without its surrounding quotes, to take until it answers
// false. One pass with the quote state: a separator or a brace group's "}" counts where the
// state before it is outside quotes, as the quote mask marks it.
template <class Take>
void WalkFields(std::string_view line, Take take)
{
    const size_t n = line.size();
    QuoteState state;
    size_t at = 0;
    while (at < n)
    {
        if (line[at] == '{')
        {
            state.Step('{');
            size_t close = at + 1;
            while (close < n && !(line[close] == '}' && !state.inside))
                state.Step(line[close++]);
            if (close >= n)
            {
                // No closing brace: the group is empty and no field follows it.
                take(std::string_view());
                return;
            }
            if (!take(UnquotedView(line.substr(at + 1, close - at - 1))))
                return;
            state.Step('}');
            at = close + 1;
            if (at < n && line[at] == ' ')
                state.Step(line[at++]);
            continue;
        }
        size_t end = at;
        while (end < n && !(line[end] == ' ' && !state.inside))
            state.Step(line[end++]);
        if (!take(UnquotedView(line.substr(at, end - at))) || end >= n)
            return;
        state.Step(' ');
        at = end + 1;
    }
}

std::function<bool(std::string_view)>& WriteSeam()
{
    static std::function<bool(std::string_view)> seam;
    return seam;
}

} // namespace

CSieFile::CSieFile(bool ansi) : m_ansi(ansi) {}

CSieFile::~CSieFile()
{
    Close();
}

bool CSieFile::OpenRead(const char* path)
{
    Close();
    if (!path)
        return false;
    m_in = OpenFileStream(path, "rb");
    struct stat st;
    if (m_in && (fstat(fileno(m_in), &st) != 0 || S_ISDIR(st.st_mode)))
    {
        std::fclose(m_in);
        m_in = nullptr;
    }
    if (!m_in)
        return false;
    m_expectedBytes = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : -1;
    m_readBytes = 0;
    m_open = true;
    m_failed = false;
    m_atEnd = false;
    m_encoding = Encoding::Unknown;
    m_lineNumber = 0;
    m_openQuote = false;
    return true;
}

void CSieFile::OpenBytes(std::string bytes)
{
    Close();
    // A Ctrl-Z byte ends the text.
    const size_t end = bytes.find('\x1A');
    if (end != std::string::npos)
        bytes.resize(end);
    m_bytes = std::move(bytes);
    m_open = true;
    m_failed = false;
    m_atEnd = true;
    m_encoding = Encoding::Unknown;
    m_lineNumber = 0;
    m_openQuote = false;
}

bool CSieFile::OpenWrite(const char* path)
{
    Close();
    if (!path)
        return false;
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
        return false;
    m_out = file.release();
    m_open = true;
    return true;
}

void CSieFile::OpenWriteBytes()
{
    Close();
    m_toBytes = true;
    m_written.clear();
    m_open = true;
}

std::string CSieFile::TakeWrittenBytes()
{
    std::string bytes = std::move(m_written);
    m_written.clear();
    return bytes;
}

void CSieFile::Close()
{
    m_toBytes = false;
    if (m_in)
        std::fclose(m_in);
    m_in = nullptr;
    if (m_out)
    {
        m_out->Close();
        delete m_out;
    }
    m_out = nullptr;
    m_open = false;
    m_atEnd = true;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_position = 0;
}

void CSieFile::FillChunk()
{
    // What was read already goes first, so that the text held is at most one line and a chunk.
    m_bytes.erase(0, m_position);
    m_position = 0;
    const size_t held = m_bytes.size();
    // The room is cleared before it is read into: a file smaller than a chunk asks for its rest
    // and one byte more, which tells its end. Past the size it had, it is read a chunk at a time.
    size_t ask = kReadChunkBytes;
    if (m_expectedBytes >= 0 && m_readBytes < static_cast<uint64_t>(m_expectedBytes))
        ask = static_cast<size_t>(std::min<uint64_t>(kReadChunkBytes, static_cast<uint64_t>(m_expectedBytes) - m_readBytes + 1));
    m_bytes.resize(held + ask);
    const size_t got = std::fread(m_bytes.data() + held, 1, ask, m_in);
    m_bytes.resize(held + got);
    m_readBytes += got;
    if (got < ask)
    {
        if (std::ferror(m_in))
            m_failed = true;
        m_atEnd = true;
    }
    const size_t ctrlZ = m_bytes.find('\x1A', held);
    if (ctrlZ != std::string::npos)
    {
        m_bytes.resize(ctrlZ);
        m_atEnd = true;
    }
}

size_t CSieFile::FindLineEnd()
{
    size_t searched = m_position;
    for (;;)
    {
        const size_t end = m_bytes.find('\n', searched);
        if (end != std::string::npos || m_atEnd || m_failed)
            return end;
        // Room for a CR before the LF.
        if (m_bytes.size() - m_position > kMaxLineBytes + 1)
            return std::string::npos;
        searched = m_bytes.size() - m_position;
        FillChunk();
        searched += m_position;
    }
}

bool CSieFile::ReadLine(CString& line)
{
    if (!m_open || m_out || m_failed)
        return false;
    for (;;)
    {
        const size_t lineEnd = FindLineEnd();
        if (m_failed)
            return false;
        const size_t end = lineEnd == std::string::npos ? m_bytes.size() : lineEnd;
        size_t length = end - m_position;
        if (length > 0 && m_bytes[end - 1] == '\r')
            --length;
        if (length > kMaxLineBytes)
        {
            m_failed = true;
            return false;
        }
        if (end == m_position && lineEnd == std::string::npos)
            return false;
        size_t last = end;
        while (last > m_position && IsWhite(m_bytes[last - 1]))
            --last;
        size_t first = m_position;
        m_position = lineEnd == std::string::npos ? end : end + 1;
        ++m_lineNumber;
        // A byte-order mark before the first line says the file is UTF-8.
        if (!m_ansi && m_lineNumber == 1 && last - first >= 3 && m_bytes.compare(first, 3, "\xEF\xBB\xBF") == 0)
        {
            first += 3;
            m_encoding = Encoding::Utf8;
        }
        if (last == first)
            continue;
        m_openQuote = NormaliseInto(m_bytes.data() + first, last - first, m_normalised);
        if (m_normalised.empty())
            continue;
        if (m_ansi)
            line.AssignBytes(m_normalised.data(), static_cast<int>(m_normalised.size()));
        else
            ConvertLine(line);
        return true;
    }
}

void CSieFile::ConvertLine(CString& line)
{
    const std::string_view bytes = m_normalised;
    bool beyondAscii = false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
        {
            beyondAscii = true;
            break;
        }
    if (!beyondAscii)
    {
        // "#FORMAT UTF8" (or "UTF-8"), however it is written in upper and lower case.
        if (m_encoding != Encoding::Utf8 && bytes.size() >= 12 && bytes[0] == '#' &&
            (bytes[1] == 'F' || bytes[1] == 'f') && KeywordIndex(bytes, "FORMAT") == 0)
        {
            std::vector<std::string_view> fields;
            SplitFieldViews(bytes, fields);
            if (fields.size() > 1)
            {
                const CString format(fields[1]);
                if (CompareNoCaseSv(format, "UTF8") == 0 || CompareNoCaseSv(format, "UTF-8") == 0)
                    m_encoding = Encoding::Utf8;
            }
        }
        // Code page 437 and the program's code page agree below 0x80.
        line.AssignBytes(bytes.data(), static_cast<int>(bytes.size()));
        return;
    }
    const bool utf8 = IsValidUtf8(bytes);
    if (m_encoding == Encoding::Unknown)
        m_encoding = utf8 ? Encoding::Utf8 : Encoding::Pc8;
    // In a UTF-8 file a line that is not UTF-8 can only be code page 437.
    line = m_encoding == Encoding::Utf8 && utf8 ? Utf8ToAnsi(bytes) : Pc8ToAnsi(bytes);
}

bool CSieFile::WriteRecord(const char* keyword, const char* v1, const char* v2, const char* v3, const char* v4,
                           const char* v5, const char* v6, const char* v7)
{
    if (!m_out && !m_toBytes)
        return false;
    CString record = CString("#") + (keyword ? keyword : "");
    for (const char* value : {v1, v2, v3, v4, v5, v6, v7})
        if (value)
            record += " " + QuoteSieValue(value);
    return WriteLine(record.view());
}

bool CSieFile::WriteLine(std::string_view text)
{
    if (!m_out && !m_toBytes)
        return false;
    std::string line = m_ansi ? std::string(text) : std::string(AnsiToPc8(text));
    line += "\r\n";
    if (m_toBytes)
    {
        if (WriteSeam() && !WriteSeam()(line))
            return false;
        m_written += line;
        return true;
    }
    return WriteSieBytes(*m_out, line);
}

bool CSieFile::FileHasKeyword(const char* keywords, const char* path)
{
    CSieFile file(true);
    if (!file.OpenRead(path))
        return false;
    CString line;
    while (file.ReadLine(line))
        if (KeywordIndex(line, keywords) == 0)
            return true;
    return false;
}

bool CSieFile::IsRecordLine(const CString& line)
{
    return line.GetLength() >= 2 && line[0] == '#' && std::isalpha(static_cast<unsigned char>(line[1]));
}

bool CSieFile::ReadHeader(const char* path, SieHeaderInfo& info)
{
    info = SieHeaderInfo();
    CSieFile file(false);
    if (!file.OpenRead(path))
    {
        WarningBox(StrFormatRes(829, path ? path : ""));
        return false;
    }
    CString periodStart;
    CString periodEnd;
    CString coverageEnd;
    CString line;
    bool over = false;
    bool first = true;
    while (!over && file.ReadLine(line))
    {
        if (first)
        {
            first = false;
            info.startsWithRecord = IsRecordLine(line);
        }
        switch (KeywordIndex(line, "ORGNR\tFNAMN\tRAR\tOMFATTN\tGEN\tSIETYP\tKONTO\tIB"))
        {
        case 0:
            info.orgNumber = UnescapeSieText(GetField(line, 1));
            break;
        case 1:
            info.companyName = UnescapeSieText(GetField(line, 1));
            break;
        case 2:
        {
            const int year = GetLongField(line, 1).GetValue();
            if (year == 0)
            {
                info.yearStart.ParseText(GetField(line, 2));
                if (info.yearStart.IsValid())
                    periodStart = SieDateText(info.yearStart);
                info.yearEnd.ParseText(GetField(line, 3));
                if (info.yearEnd.IsValid())
                    periodEnd = "-" + SieDateText(info.yearEnd);
            }
            else if (year == -1)
            {
                info.previousStart.ParseText(GetField(line, 2));
                info.previousEnd.ParseText(GetField(line, 3));
            }
            break;
        }
        case 3:
            info.coverageDate.ParseText(GetField(line, 1));
            if (info.coverageDate.IsValid())
                coverageEnd = "-" + SieDateText(info.coverageDate);
            break;
        case 4:
            info.generatedDate.ParseText(GetField(line, 1));
            break;
        case 5:
            info.sieType = GetLongField(line, 1).GetValue();
            break;
        case 6:
        case 7:
            over = true;
            break;
        default:
            break;
        }
    }
    info.periodText = periodStart + (coverageEnd.IsEmpty() ? periodEnd : coverageEnd);
    return true;
}

CString CSieFile::NormaliseLine(const CString& line, bool* openQuote)
{
    std::string out;
    const bool open = NormaliseInto(line.GetString(), static_cast<size_t>(line.GetLength()), out);
    if (openQuote)
        *openQuote = open;
    return CString(out.data(), static_cast<int>(out.size()));
}

CString CSieFile::GetField(const CString& line, int n)
{
    std::string_view found;
    int field = 0;
    WalkFields(line.view(), [&](std::string_view text) {
        if (field++ < n)
            return true;
        found = text;
        return false;
    });
    return CString(found);
}

std::vector<CString> CSieFile::SplitFields(const CString& line)
{
    std::vector<std::string_view> views;
    SplitFieldViews(line.view(), views);
    std::vector<CString> fields;
    fields.reserve(views.size());
    for (const std::string_view view : views)
        fields.emplace_back(view);
    return fields;
}

void CSieFile::SplitFieldViews(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    WalkFields(line, [&fields](std::string_view field) {
        fields.push_back(field);
        return true;
    });
}

const CString& CSieFile::FieldAt(const std::vector<CString>& fields, size_t n)
{
    static const CString empty;
    return n < fields.size() ? fields[n] : empty;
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

int CSieFile::KeywordIndex(std::string_view line, const char* keywords)
{
    if (line == "{")
        return -2;
    if (line == "}")
        return -3;
    // The keyword of field 0 runs from after the "#" to the first blank; a field 0 that a quote
    // carries past a blank is cut at that blank all the same.
    if (line.size() < 2 || line[0] != '#')
        return -1;
    const size_t blank = line.find(' ', 1);
    const std::string_view keyword = line.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1);
    if (keyword.empty())
        return -1;
    // The list is in upper case; the line's keyword is compared without regard to case, the
    // letters of the program's code page included ("#nivå" is "NIVÅ").
    const std::string_view list = keywords ? keywords : "";
    int index = 0;
    size_t from = 0;
    for (;;)
    {
        const size_t tab = list.find('\t', from);
        const std::string_view entry = list.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
        if (entry.size() == keyword.size())
        {
            bool same = true;
            for (size_t i = 0; i < entry.size() && same; ++i)
                same = CharUpper1252(keyword[i]) == entry[i];
            if (same)
                return index;
        }
        if (tab == std::string_view::npos)
            return -1;
        from = tab + 1;
        ++index;
    }
}

CString SieAmountText(const CNum2& amount)
{
    return amount.FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE);
}

CString SieDateText(const CPDate& date)
{
    return date.IsValid() ? date.FormatDate(2, 0) : CString();
}

CString SieEscapedText(const CString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.GetLength()) + 2);
    for (const char c : text.view())
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c == '\r' || c == '\n' || c == '\x1A' ? ' ' : c;
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

CString SieQuotedText(const CString& text)
{
    return "\"" + SieEscapedText(text) + "\"";
}

CString SieFieldText(const CString& value)
{
    if (!value.IsEmpty() && value.FindOneOf(" \t\"\\{}\r\n\x1A") < 0)
        return value;
    return SieQuotedText(value);
}

CString UnescapeSieText(const CString& value)
{
    return UnescapeSieField(value.view());
}

CString UnescapeSieField(std::string_view text)
{
    if (text.find('\\') == std::string_view::npos)
        return CString(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
            ++i;
        out += text[i];
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size())
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        const int extra = c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xF0 && c < 0xF5 ? 3 : -1;
        if (extra < 0 || s.size() - i <= static_cast<size_t>(extra))
            return false;
        char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool WriteSieBytes(CFile& file, std::string_view bytes)
{
    if (WriteSeam() && !WriteSeam()(bytes))
        return false;
    return bytes.empty() || file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

void SetSieWriteSeamForTesting(std::function<bool(std::string_view bytes)> seam)
{
    WriteSeam() = std::move(seam);
}
