#include "platform/os/PrivateProfile.h"

#include "platform/os/FileSystem.h"


#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

namespace {

constexpr const char* kBlanks = " \t";

std::string_view TrimView(std::string_view s)
{
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

bool SameName(std::string_view stored, const char* wanted)
{
    return CompareNoCase1252(stored, TrimView(wanted ? wanted : "")) == 0;
}

std::string Unquote(std::string_view raw)
{
    if (raw.size() >= 2 && (raw[0] == '"' || raw[0] == '\'') && raw.back() == raw[0])
        raw = raw.substr(1, raw.size() - 2);
    return std::string(raw);
}

// A file name without any folder names nothing here.
bool UsableFile(const char* file)
{
    if (file && *file && (std::strchr(file, '/') || std::strchr(file, '\\')))
        return true;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
}

std::mutex g_writeMutex;

} // namespace

// ---- CIniDocument ------------------------------------------------------------------------------

void CIniDocument::Parse(std::string_view text)
{
    m_lines.clear();
    m_eol = "\r\n";
    if (text.empty())
        return;
    const size_t firstNl = text.find('\n');
    if (firstNl != std::string_view::npos)
        m_eol = (firstNl > 0 && text[firstNl - 1] == '\r') ? "\r\n" : "\n";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const bool terminated = end != std::string_view::npos;
        if (!terminated)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        Line line;
        // Each line keeps its own end, so that a rewrite gives back every byte of the lines it
        // does not change: a carriage return before the line feed, or one that ends the last
        // line of the file without a line feed.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            line.eol = "\r";
        }
        if (terminated)
            line.eol += '\n';
        line.text = std::string(raw);
        const std::string_view trimmed = TrimView(raw);
        if (!trimmed.empty() && trimmed[0] == '[') {
            line.kind = 1;
            std::string_view name = trimmed.substr(1);
            const size_t close = name.find(']');
            if (close != std::string_view::npos)
                name = name.substr(0, close);
            line.name = std::string(TrimView(name));
            // A name holding a zero byte could never be asked for: its section is kept as it
            // is and neither listed nor found, nor are its keys.
            if (line.name.find('\0') != std::string::npos)
                line.kind = 3;
        } else if (!trimmed.empty() && trimmed[0] != ';') {
            const size_t eq = raw.find('=');
            if (eq != std::string_view::npos) {
                line.kind = 2;
                line.name = std::string(TrimView(raw.substr(0, eq)));
                line.valueStart = eq + 1;
                if (line.name.find('\0') != std::string::npos)
                    line.kind = 0;
            }
        }
        m_lines.push_back(std::move(line));
        pos = end + 1;
    }
}

std::string CIniDocument::Serialize() const
{
    std::string out;
    for (const Line& line : m_lines) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

void CIniDocument::InsertLine(size_t at, Line line)
{
    line.eol = m_eol;
    // The line before gets the line end it may have lacked as the last one of the file.
    if (at > 0 && at == m_lines.size()) {
        std::string& before = m_lines[at - 1].eol;
        if (before.empty() || before.back() != '\n')
            before = before == "\r" && m_eol == "\r\n" ? m_eol : before + m_eol;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool CIniDocument::Load(const char* path)
{
    std::string data;
    if (!ReadWholeFile(path, data, kMaxIniFileSize)) {
        Parse({});
        return false;
    }
    Parse(data);
    return true;
}

bool CIniDocument::Save(const char* path) const { return WriteFileAtomically(path, Serialize()); }

int CIniDocument::FindSectionLine(const char* section, size_t start) const
{
    for (size_t i = start; i < m_lines.size(); ++i)
        if (m_lines[i].kind == 1 && SameName(m_lines[i].name, section))
            return static_cast<int>(i);
    return -1;
}

size_t CIniDocument::SectionEnd(size_t headerLine) const
{
    size_t i = headerLine + 1;
    while (i < m_lines.size() && m_lines[i].kind != 1 && m_lines[i].kind != 3)
        ++i;
    return i;
}

int CIniDocument::FindKeyLine(size_t headerLine, const char* key) const
{
    const size_t end = SectionEnd(headerLine);
    for (size_t i = headerLine + 1; i < end; ++i)
        if (m_lines[i].kind == 2 && SameName(m_lines[i].name, key))
            return static_cast<int>(i);
    return -1;
}

bool CIniDocument::FindRaw(const char* section, const char* key, std::string& raw) const
{
    raw.clear();
    if (!section || !key)
        return false;
    const int header = FindSectionLine(section);
    if (header < 0)
        return false;
    const int line = FindKeyLine(static_cast<size_t>(header), key);
    if (line < 0)
        return false;
    const Line& l = m_lines[static_cast<size_t>(line)];
    raw = std::string(TrimView(std::string_view(l.text).substr(l.valueStart)));
    return true;
}

bool CIniDocument::Find(const char* section, const char* key, CString& value) const
{
    std::string raw;
    if (!FindRaw(section, key, raw)) {
        value.Empty();
        return false;
    }
    value = Unquote(raw);
    return true;
}

bool CIniDocument::HasSection(const char* section) const { return section && FindSectionLine(section) >= 0; }

std::vector<CString> CIniDocument::SectionNames() const
{
    std::vector<CString> names;
    for (const Line& l : m_lines) {
        if (l.kind != 1)
            continue;
        bool seen = false;
        for (const CString& n : names)
            seen = seen || CompareNoCase1252(n.view(), l.name) == 0;
        if (!seen)
            names.emplace_back(l.name);
    }
    return names;
}

std::vector<CString> CIniDocument::KeyNames(const char* section) const
{
    std::vector<CString> names;
    const int header = section ? FindSectionLine(section) : -1;
    if (header < 0)
        return names;
    const size_t end = SectionEnd(static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        if (m_lines[i].kind != 2)
            continue;
        bool seen = false;
        for (const CString& n : names)
            seen = seen || CompareNoCase1252(n.view(), m_lines[i].name) == 0;
        if (!seen)
            names.emplace_back(m_lines[i].name);
    }
    return names;
}

std::vector<CString> CIniDocument::SectionsWithPrefix(const char* prefix) const
{
    std::vector<CString> result;
    const size_t n = prefix ? std::strlen(prefix) : 0;
    for (const CString& name : SectionNames())
        if (static_cast<size_t>(name.GetLength()) >= n &&
            CompareNoCase1252(name.view().substr(0, n), std::string_view(prefix, n)) == 0)
            result.push_back(name);
    return result;
}

namespace {
bool ValidSectionName(std::string_view name) { return name.find_first_of("\r\n]") == std::string_view::npos; }
} // namespace

bool CIniDocument::AddSection(const char* section)
{
    if (!section || !ValidSectionName(TrimView(section)))
        return false;
    if (FindSectionLine(section) >= 0)
        return true;
    if (!m_lines.empty() && !TrimView(m_lines.back().text).empty())
        InsertLine(m_lines.size(), Line());
    Line h;
    h.kind = 1;
    h.name = std::string(TrimView(section));
    h.text = "[" + h.name + "]";
    InsertLine(m_lines.size(), std::move(h));
    return true;
}

bool CIniDocument::Set(const char* section, const char* key, std::string_view value)
{
    if (!section || !key)
        return false;
    const std::string_view keyName = TrimView(key);
    if (!ValidSectionName(TrimView(section)) || keyName.find_first_of("\r\n=") != std::string_view::npos ||
        (!keyName.empty() && (keyName[0] == '[' || keyName[0] == ';')))
        return false;
    std::string text(value);
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';

    if (!AddSection(section))
        return false;
    const int header = FindSectionLine(section);
    Line entry;
    entry.kind = 2;
    const int existing = FindKeyLine(static_cast<size_t>(header), key);
    entry.name = existing >= 0 ? m_lines[static_cast<size_t>(existing)].name : std::string(keyName);
    entry.text = entry.name + "=" + text;
    entry.valueStart = entry.name.size() + 1;
    if (existing >= 0) {
        entry.eol = m_lines[static_cast<size_t>(existing)].eol;
        m_lines[static_cast<size_t>(existing)] = std::move(entry);
        return true;
    }
    // After the last line of the section that is not blank.
    size_t insertAt = static_cast<size_t>(header) + 1;
    const size_t end = SectionEnd(static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
        if (!TrimView(m_lines[i].text).empty())
            insertAt = i + 1;
    InsertLine(insertAt, std::move(entry));
    return true;
}

bool CIniDocument::DeleteKey(const char* section, const char* key)
{
    if (!section || !key)
        return false;
    const int header = FindSectionLine(section);
    if (header < 0)
        return false;
    bool removed = false;
    for (int line; (line = FindKeyLine(static_cast<size_t>(header), key)) >= 0;) {
        m_lines.erase(m_lines.begin() + line);
        removed = true;
    }
    return removed;
}

bool CIniDocument::DeleteSection(const char* section)
{
    if (!section)
        return false;
    bool removed = false;
    for (int header; (header = FindSectionLine(section)) >= 0;) {
        const size_t end = SectionEnd(static_cast<size_t>(header));
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + static_cast<std::ptrdiff_t>(end));
        removed = true;
    }
    return removed;
}

// ---- The profile functions ---------------------------------------------------------------------

namespace {

// The settings files read last, kept parsed: the program asks its settings file for a value many
// times, and each read would otherwise read and parse the whole file. A kept document is used
// only while the file is the one it was read from (same file, size and change times), and only
// when it was read later than the clock's coarsest step after the file's last change: a change
// made in the same step as the read could keep the times and the size (a rewrite in place by
// another program), so such a file is read again until it has aged.
struct KeptDocument
{
    std::string native;
    FileStamp stamp;
    std::shared_ptr<const CIniDocument> document;
};

// The coarsest step of the file times of the file systems a settings file may lie on.
constexpr time_t kFileTimeStepSeconds = 2;
constexpr size_t kKeptDocuments = 8;

std::mutex g_keptMutex;
std::vector<KeptDocument> g_kept; // the most recently used last
std::function<timespec()> g_readClock;

// Whether a read begun at `readAt` saw the file as its times name it.
bool ReadAfterSettled(const FileStamp& stamp, const timespec& readAt)
{
    const time_t last = std::max(stamp.modified.tv_sec, stamp.changed.tv_sec);
    return readAt.tv_sec > last + kFileTimeStepSeconds;
}

void ForgetKept(const std::string& native)
{
    std::lock_guard lock(g_keptMutex);
    std::erase_if(g_kept, [&](const KeptDocument& kept) { return kept.native == native; });
}

void Keep(const std::string& native, const FileStamp& stamp, std::shared_ptr<const CIniDocument> document)
{
    std::lock_guard lock(g_keptMutex);
    std::erase_if(g_kept, [&](const KeptDocument& kept) { return kept.native == native; });
    if (g_kept.size() >= kKeptDocuments)
        g_kept.erase(g_kept.begin());
    g_kept.push_back({native, stamp, std::move(document)});
}

// After a write of `bytes`: the document is kept as written, so that the reads right after a
// change (the program writes its settings file as it opens a closing, and then reads it many
// times) need not read and parse it again while its times settle. It is kept only when the file
// read back is the bytes written with the same stamp before and after, so a file another program
// replaced in the meantime is not taken for ours; a later rewrite gets a new file (the writes are
// atomic) or new times.
void KeepWritten(const char* file, const std::string& native, const std::string& bytes)
{
    FileStamp before, after;
    std::string data;
    if (!StampOfFile(native, before) || !ReadWholeFile(file, data, kMaxIniFileSize) || data != bytes ||
        !StampOfFile(native, after) || !(after == before))
        return;
    auto document = std::make_shared<CIniDocument>();
    document->Parse(data);
    Keep(native, after, std::move(document));
}

// The parsed file; null (with the error in GetLastError) when it cannot be read.
std::shared_ptr<const CIniDocument> DocumentForRead(const char* file)
{
    if (!UsableFile(file))
        return nullptr;
    std::string native;
    FileStamp before;
    const bool stamped = ToNativePath(file, native) && StampOfFile(native, before);
    if (stamped) {
        std::lock_guard lock(g_keptMutex);
        auto found = std::find_if(g_kept.begin(), g_kept.end(),
                                  [&](const KeptDocument& kept) { return kept.native == native; });
        if (found != g_kept.end() && found->stamp == before) {
            std::rotate(found, found + 1, g_kept.end());
            return g_kept.back().document;
        }
    }
    timespec readAt{};
    if (g_readClock)
        readAt = g_readClock();
    else
        clock_gettime(CLOCK_REALTIME, &readAt);
    auto document = std::make_shared<CIniDocument>();
    if (!document->Load(file))
        return nullptr;
    FileStamp after;
    if (stamped && StampOfFile(native, after) && after == before && ReadAfterSettled(after, readAt))
        Keep(native, after, document);
    return document;
}

uint32_t CopyList(const std::vector<CString>& names, char* buffer, uint32_t size)
{
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    uint32_t pos = 0;
    for (const CString& name : names) {
        const uint32_t len = static_cast<uint32_t>(name.GetLength());
        if (static_cast<uint64_t>(pos) + len + 2 > size) {
            // The name before may already fill the buffer up to its last byte.
            const uint32_t room = pos < size - 2 ? size - 2 - pos : 0;
            std::memcpy(buffer + pos, name.GetString(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + pos, name.GetString(), len);
        pos += len;
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    if (pos == 0)
        buffer[1] = '\0';
    return pos;
}

} // namespace

void SetProfileReadClockForTesting(std::function<timespec()> clock)
{
    std::lock_guard lock(g_keptMutex);
    g_readClock = std::move(clock);
    g_kept.clear();
}

bool ReadProfileString(const char* section, const char* key, const char* defaultValue, CString& value,
                       const char* file)
{
    if (section && key)
        if (const auto doc = DocumentForRead(file); doc && doc->Find(section, key, value))
            return true;
    value = defaultValue ? defaultValue : "";
    value.TrimRight(' ');
    return false;
}

std::vector<CString> GetProfileSectionNames(const char* file)
{
    const auto doc = DocumentForRead(file);
    return doc ? doc->SectionNames() : std::vector<CString>();
}

std::vector<CString> GetProfileKeyNames(const char* section, const char* file)
{
    const auto doc = DocumentForRead(file);
    return doc ? doc->KeyNames(section) : std::vector<CString>();
}

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                 char* buffer, uint32_t size, const char* file)
{
    if (!buffer || size == 0)
        return 0;
    if (!section)
        return CopyList(GetProfileSectionNames(file), buffer, size);
    if (!key)
        return CopyList(GetProfileKeyNames(section, file), buffer, size);
    CString value;
    ReadProfileString(section, key, defaultValue, value, file);
    const uint32_t len = std::min(static_cast<uint32_t>(value.GetLength()), size - 1);
    std::memcpy(buffer, value.GetString(), len);
    buffer[len] = '\0';
    return len;
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file)
{
    CString value;
    if (!ReadProfileString(section, key, "", value, file) || value.IsEmpty())
        return defaultValue;
    const char* p = value.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    // Digits wrap around 32 bits as the system's own reader does.
    uint32_t acc = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        acc = acc * 10u + static_cast<uint32_t>(*p - '0');
    if (negative)
        acc = 0u - acc;
    return static_cast<int>(acc);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file)
{
    if (!section && !key && !value)
        return true; // flushing: every write already is on disk
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!UsableFile(file))
        return false;
    std::lock_guard lock(g_writeMutex);
    // The write reads the file as it is now, whatever is kept of it, and the kept document goes
    // until the written one takes its place.
    std::string native;
    const bool named = ToNativePath(file, native);
    if (named)
        ForgetKept(native);
    CIniDocument doc;
    if (!doc.Load(file)) {
        // A file that exists but cannot be read (too big, no access) is left as it is.
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            return false;
        if (!key || !value)
            return true;
    }
    const auto save = [&] {
        const std::string bytes = doc.Serialize();
        if (!WriteFileAtomically(file, bytes))
            return false;
        if (named)
            KeepWritten(file, native, bytes);
        return true;
    };
    if (!key)
        return !doc.DeleteSection(section) || save();
    if (!value)
        return !doc.DeleteKey(section, key) || save();
    if (!doc.Set(section, key, value)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return save();
}
