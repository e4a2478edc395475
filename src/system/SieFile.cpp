#include "system/SieFile.h"

#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "system/BinaryFile.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cctype>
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

// One pass over a line's fields, the quote mask computed once.
class FieldCursor
{
public:
    explicit FieldCursor(const CString& line)
        : m_mask(MaskOf(line)), m_s(line.GetString()), m_length(line.GetLength())
    {
    }
    int Length() const { return m_length; }

    // Where the field after the one at `at` starts; -1 when there is none.
    int Skip(int at) const
    {
        if (at < m_length && m_s[at] == '{')
        {
            const int close = ClosingBrace(at + 1);
            if (close < 0)
                return -1;
            at = close + 1;
            if (at < m_length && m_s[at] == ' ')
                ++at;
            return at;
        }
        const int sep = NextSeparator(at);
        return sep < 0 ? -1 : sep + 1;
    }
    // The text of the field at `at`, as it stands in the line (quotes kept; a brace group
    // without its braces, empty when it has no closing brace).
    CString Text(int at) const
    {
        if (at >= m_length)
            return CString();
        if (m_s[at] == '{')
        {
            const int close = ClosingBrace(at + 1);
            if (close < 0)
                return CString();
            return CString(m_s + at + 1, close - at - 1);
        }
        const int sep = NextSeparator(at);
        return CString(m_s + at, (sep < 0 ? m_length : sep) - at);
    }

private:
    int ClosingBrace(int from) const
    {
        for (int k = from; k < m_length; ++k)
            if (m_s[k] == '}' && !m_mask[static_cast<size_t>(k)])
                return k;
        return -1;
    }
    int NextSeparator(int from) const
    {
        for (int k = from; k < m_length; ++k)
            if (m_s[k] == ' ' && !m_mask[static_cast<size_t>(k)])
                return k;
        return -1;
    }

    std::vector<int> m_mask;
    const char* m_s;
    int m_length;
};

// The text of field n, as it stands in the line (quotes kept).
CString RawField(const CString& line, int n)
{
    const FieldCursor cursor(line);
    int at = 0;
    for (int field = 0; field < n; ++field)
    {
        at = cursor.Skip(at);
        if (at < 0)
            return CString();
    }
    return cursor.Text(at);
}

CString Unquoted(CString field)
{
    const int length = field.GetLength();
    if (length >= 1 && field[0] == '"' && field[length - 1] == '"')
        return length == 1 ? CString() : field.Mid(1, length - 2);
    return field;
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
    m_bytes.resize(held + kReadChunkBytes);
    const size_t got = std::fread(m_bytes.data() + held, 1, kReadChunkBytes, m_in);
    m_bytes.resize(held + got);
    if (got < kReadChunkBytes)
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
        bool openQuote = false;
        CString normalised =
            NormaliseLine(CString(m_bytes.data() + first, static_cast<int>(last - first)), &openQuote);
        if (normalised.IsEmpty())
            continue;
        m_openQuote = openQuote;
        line = m_ansi ? normalised : ConvertLine(std::move(normalised));
        return true;
    }
}

CString CSieFile::ConvertLine(CString normalised)
{
    const std::string_view bytes = normalised.view();
    bool beyondAscii = false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
        {
            beyondAscii = true;
            break;
        }
    if (!beyondAscii)
    {
        if (m_encoding != Encoding::Utf8 && bytes.size() >= 12 && (bytes[0] == '#') &&
            CompareNoCaseSv(GetField(normalised, 0), "#FORMAT") == 0)
        {
            const CString format = GetField(normalised, 1);
            if (CompareNoCaseSv(format, "UTF8") == 0 || CompareNoCaseSv(format, "UTF-8") == 0)
                m_encoding = Encoding::Utf8;
        }
        return Pc8ToAnsi(bytes);
    }
    const bool utf8 = IsValidUtf8(bytes);
    if (m_encoding == Encoding::Unknown)
        m_encoding = utf8 ? Encoding::Utf8 : Encoding::Pc8;
    // In a UTF-8 file a line that is not UTF-8 can only be code page 437.
    return m_encoding == Encoding::Utf8 && utf8 ? Utf8ToAnsi(bytes) : Pc8ToAnsi(bytes);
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
    while (!over && file.ReadLine(line))
    {
        switch (KeywordIndex(line, "ORGNR\tFNAMN\tRAR\tOMFATTN\tGEN\tSIETYP\tKONTO\tIB"))
        {
        case 0:
            info.orgNumber = GetField(line, 1);
            break;
        case 1:
            info.companyName = GetField(line, 1);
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
    const std::vector<int> mask = MaskOf(line);
    if (openQuote)
    {
        // The quote state after the last character: a quote opened and not closed.
        bool inside = false;
        bool escaped = false;
        for (int i = 0; i < line.GetLength(); ++i)
        {
            const char c = line[i];
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inside = !inside;
        }
        *openQuote = inside;
    }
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

CString CSieFile::GetField(const CString& line, int n)
{
    return Unquoted(RawField(line, n));
}

std::vector<CString> CSieFile::SplitFields(const CString& line)
{
    std::vector<CString> fields;
    const FieldCursor cursor(line);
    for (int at = 0; at >= 0 && at < cursor.Length(); at = cursor.Skip(at))
        fields.push_back(Unquoted(cursor.Text(at)));
    return fields;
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
    const std::string_view text = value.view();
    if (text.find('\\') == std::string_view::npos)
        return value;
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
