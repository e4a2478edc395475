#include "platform/os/RegistryStore.h"

#include "platform/os/FileSystem.h"
#include "platform/os/PrivateProfile.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/XdgFolders.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct OpenKey
{
    HKEY root = 0;     // one of the predefined roots
    CString path;      // below the root, "\"-separated, without outer separators
    bool writable = false;
};

std::mutex g_mutex;
std::map<HKEY, OpenKey> g_keys;
HKEY g_nextHandle = 0x1000;
CString g_userFileOverride, g_machineFileOverride;

bool IsPredefined(HKEY key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE ||
           key == HKEY_USERS;
}

CString NormalizePath(const char* path)
{
    CString p(path ? path : "");
    p.Replace('/', '\\');
    while (p.Find("\\\\") >= 0)
        p.Replace("\\\\", "\\");
    p.Trim('\\');
    return p;
}

CString JoinPath(const CString& a, const CString& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return a + "\\" + b;
}

// Resolves a key handle and a subkey into a root and a path; false for an unknown handle.
bool Locate(HKEY key, const char* subKey, OpenKey& out)
{
    if (IsPredefined(key)) {
        out.root = key;
        out.path = NormalizePath(subKey);
        out.writable = key == HKEY_CURRENT_USER;
        return true;
    }
    const auto it = g_keys.find(key);
    if (it == g_keys.end())
        return false;
    out = it->second;
    out.path = JoinPath(out.path, NormalizePath(subKey));
    return true;
}

struct Source
{
    bool user;       // the user's file, else the machine file
    CString section; // the section of the key in that file
};

std::vector<Source> SourcesOf(const OpenKey& k)
{
    switch (k.root) {
    case HKEY_CURRENT_USER: return {{true, JoinPath("HKEY_CURRENT_USER", k.path)}};
    case HKEY_LOCAL_MACHINE: return {{false, JoinPath("HKEY_LOCAL_MACHINE", k.path)}};
    case HKEY_CLASSES_ROOT:
        return {{true, JoinPath("HKEY_CURRENT_USER\\Software\\Classes", k.path)},
                {false, JoinPath("HKEY_LOCAL_MACHINE\\Software\\Classes", k.path)}};
    default: return {};
    }
}

CString UserFile()
{
    return g_userFileOverride.IsEmpty() ? GetQelmConfigFolder() + "/Registry.ini" : g_userFileOverride;
}

CString MachineFile()
{
    return g_machineFileOverride.IsEmpty() ? GetProgramFolder() + "/Registry.ini" : g_machineFileOverride;
}

// Loads a store file; a missing file is an empty store. Other failures (no access, too big)
// are the result.
long LoadStore(bool user, CIniDocument& doc)
{
    const CString file = user ? UserFile() : MachineFile();
    if (doc.Load(file))
        return ERROR_SUCCESS;
    const uint32_t error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : static_cast<long>(error);
}

bool KeyExistsIn(const CIniDocument& doc, const CString& section)
{
    return doc.HasSection(section) || !doc.SectionsWithPrefix(section + "\\").empty();
}

// Makes the folders of the user's file.
bool PrepareUserFolder()
{
    CString folder = UserFile();
    folder.Replace('\\', '/');
    const int slash = folder.ReverseFind('/');
    if (slash <= 0)
        return false;
    folder = folder.Left(slash);
    for (int pos = 1; pos <= folder.GetLength(); ++pos) {
        if (pos < folder.GetLength() && folder[pos] != '/')
            continue;
        const CString level = folder.Left(pos);
        const uint32_t attrs = GetFileAttributes(level);
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (!CreateDirectory(level) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

CString ValueKey(const char* valueName)
{
    return valueName && *valueName ? CString(valueName) : CString("@");
}

std::string EscapeText(std::string_view text)
{
    std::string out = "s:";
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    // Trailing blanks would be trimmed by the INI reader.
    size_t blanks = 0;
    while (blanks < out.size() - 2 && out[out.size() - 1 - blanks] == ' ')
        ++blanks;
    out.resize(out.size() - blanks);
    for (size_t i = 0; i < blanks; ++i)
        out += "\\s";
    return out;
}

std::string UnescapeText(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 's': out += ' '; break;
        default: out += c;
        }
    }
    return out;
}

struct Value
{
    uint32_t type = REG_NONE;
    std::string text;
    uint32_t number = 0;
};

bool ParseValue(const std::string& raw, Value& v)
{
    if (raw.compare(0, 2, "d:") == 0) {
        v.type = REG_DWORD;
        uint64_t acc = 0;
        size_t i = 2;
        for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '9' && acc <= 0xFFFFFFFFu; ++i)
            acc = acc * 10 + static_cast<uint64_t>(raw[i] - '0');
        if (i == 2 || i != raw.size() || acc > 0xFFFFFFFFu)
            return false;
        v.number = static_cast<uint32_t>(acc);
        return true;
    }
    v.type = REG_SZ;
    // A hand-written value without a type mark is a text.
    v.text = raw.compare(0, 2, "s:") == 0 ? UnescapeText(std::string_view(raw).substr(2)) : raw;
    return true;
}

long ReadValue(HKEY key, const char* valueName, Value& value)
{
    std::lock_guard lock(g_mutex);
    OpenKey k;
    if (!Locate(key, nullptr, k))
        return ERROR_INVALID_HANDLE;
    for (const Source& src : SourcesOf(k)) {
        CIniDocument doc;
        if (const long error = LoadStore(src.user, doc))
            return error;
        std::string raw;
        if (doc.FindRaw(src.section, ValueKey(valueName), raw))
            return ParseValue(raw, value) ? ERROR_SUCCESS : static_cast<long>(ERROR_FILE_NOT_FOUND);
    }
    return ERROR_FILE_NOT_FOUND;
}

// The key and the user store, loaded for a change of the key's values: only a key opened for
// writing in the user's part may change. The caller holds g_mutex.
long LoadForValueChange(HKEY key, OpenKey& k, CIniDocument& doc)
{
    if (!Locate(key, nullptr, k))
        return ERROR_INVALID_HANDLE;
    if (!k.writable || k.root != HKEY_CURRENT_USER)
        return ERROR_ACCESS_DENIED;
    return LoadStore(true, doc);
}

long WriteValue(HKEY key, const char* valueName, const std::string& raw)
{
    std::lock_guard lock(g_mutex);
    OpenKey k;
    CIniDocument doc;
    if (const long error = LoadForValueChange(key, k, doc))
        return error;
    if (!doc.Set(SourcesOf(k)[0].section, ValueKey(valueName), raw))
        return ERROR_INVALID_PARAMETER;
    if (!PrepareUserFolder() || !doc.Save(UserFile()))
        return static_cast<long>(GetLastError());
    return ERROR_SUCCESS;
}

HKEY AddHandle(const OpenKey& k)
{
    const HKEY h = g_nextHandle++;
    g_keys[h] = k;
    return h;
}

} // namespace

long RegOpenKeyEx(HKEY root, const char* subKey, uint32_t, uint32_t access, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    std::lock_guard lock(g_mutex);
    OpenKey k;
    if (!Locate(root, subKey, k))
        return ERROR_INVALID_HANDLE;
    const bool wantsWrite = (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
    if (wantsWrite && k.root != HKEY_CURRENT_USER)
        return ERROR_ACCESS_DENIED;
    const std::vector<Source> sources = SourcesOf(k);
    if (sources.empty())
        return ERROR_FILE_NOT_FOUND;
    bool found = k.path.IsEmpty();
    for (const Source& src : sources) {
        CIniDocument doc;
        if (const long error = LoadStore(src.user, doc))
            return error;
        found = found || KeyExistsIn(doc, src.section);
    }
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    k.writable = wantsWrite;
    *result = AddHandle(k);
    return ERROR_SUCCESS;
}

long RegCreateKeyEx(HKEY root, const char* subKey, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    std::lock_guard lock(g_mutex);
    OpenKey k;
    if (!Locate(root, subKey, k))
        return ERROR_INVALID_HANDLE;
    if (k.root != HKEY_CURRENT_USER)
        return ERROR_ACCESS_DENIED;
    CIniDocument doc;
    if (const long error = LoadStore(true, doc))
        return error;
    const CString section = SourcesOf(k)[0].section;
    if (!KeyExistsIn(doc, section)) {
        if (!doc.AddSection(section))
            return ERROR_INVALID_PARAMETER;
        if (!PrepareUserFolder() || !doc.Save(UserFile()))
            return static_cast<long>(GetLastError());
    }
    k.writable = true;
    *result = AddHandle(k);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    std::lock_guard lock(g_mutex);
    if (IsPredefined(key))
        return ERROR_SUCCESS;
    return g_keys.erase(key) ? ERROR_SUCCESS : static_cast<long>(ERROR_INVALID_HANDLE);
}

long RegQueryValueEx(HKEY key, const char* valueName, uint32_t* type, void* data, uint32_t* size)
{
    Value v;
    if (const long error = ReadValue(key, valueName, v))
        return error;
    if (type)
        *type = v.type;
    const uint32_t needed = v.type == REG_DWORD ? 4u : static_cast<uint32_t>(v.text.size() + 1);
    if (!size)
        return data ? static_cast<long>(ERROR_INVALID_PARAMETER) : static_cast<long>(ERROR_SUCCESS);
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (v.type == REG_DWORD)
        std::memcpy(data, &v.number, 4);
    else
        std::memcpy(data, v.text.c_str(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

long RegQueryString(HKEY key, const char* valueName, CString& value)
{
    value.Empty();
    Value v;
    if (const long error = ReadValue(key, valueName, v))
        return error;
    if (v.type != REG_SZ)
        return ERROR_FILE_NOT_FOUND;
    value = v.text;
    return ERROR_SUCCESS;
}

long RegQueryDword(HKEY key, const char* valueName, uint32_t& value)
{
    Value v;
    if (const long error = ReadValue(key, valueName, v))
        return error;
    if (v.type != REG_DWORD)
        return ERROR_FILE_NOT_FOUND;
    value = v.number;
    return ERROR_SUCCESS;
}

long RegSetString(HKEY key, const char* valueName, const char* value)
{
    return WriteValue(key, valueName, EscapeText(value ? value : ""));
}

long RegSetDword(HKEY key, const char* valueName, uint32_t value)
{
    return WriteValue(key, valueName, "d:" + std::to_string(value));
}

long RegDeleteValue(HKEY key, const char* valueName)
{
    std::lock_guard lock(g_mutex);
    OpenKey k;
    CIniDocument doc;
    if (const long error = LoadForValueChange(key, k, doc))
        return error;
    if (!doc.DeleteKey(SourcesOf(k)[0].section, ValueKey(valueName)))
        return ERROR_FILE_NOT_FOUND;
    return doc.Save(UserFile()) ? static_cast<long>(ERROR_SUCCESS) : static_cast<long>(GetLastError());
}

long RegDeleteKey(HKEY key, const char* subKey)
{
    std::lock_guard lock(g_mutex);
    OpenKey k;
    if (!Locate(key, subKey, k))
        return ERROR_INVALID_HANDLE;
    if (k.root != HKEY_CURRENT_USER || k.path.IsEmpty())
        return ERROR_ACCESS_DENIED;
    CIniDocument doc;
    if (const long error = LoadStore(true, doc))
        return error;
    const CString section = SourcesOf(k)[0].section;
    if (!doc.SectionsWithPrefix(section + "\\").empty())
        return ERROR_ACCESS_DENIED;
    if (!doc.DeleteSection(section))
        return ERROR_FILE_NOT_FOUND;
    return doc.Save(UserFile()) ? static_cast<long>(ERROR_SUCCESS) : static_cast<long>(GetLastError());
}

namespace {

void AddUnique(std::vector<CString>& names, const CString& name)
{
    for (const CString& n : names)
        if (n.CompareNoCase(name) == 0)
            return;
    names.push_back(name);
}

long Enumerate(HKEY key, bool subKeys, std::vector<CString>& names)
{
    std::lock_guard lock(g_mutex);
    OpenKey k;
    if (!Locate(key, nullptr, k))
        return ERROR_INVALID_HANDLE;
    for (const Source& src : SourcesOf(k)) {
        CIniDocument doc;
        if (const long error = LoadStore(src.user, doc))
            return error;
        if (subKeys) {
            const CString prefix = src.section + "\\";
            for (const CString& s : doc.SectionsWithPrefix(prefix)) {
                CString rest = s.Mid(prefix.GetLength());
                const int sep = rest.Find('\\');
                AddUnique(names, sep >= 0 ? rest.Left(sep) : rest);
            }
        } else {
            for (const CString& n : doc.KeyNames(src.section))
                AddUnique(names, n == "@" ? CString() : n);
        }
    }
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return ERROR_SUCCESS;
}

// The index-th name of the sorted list; ERROR_NO_MORE_ITEMS past its end.
long EnumerateAt(HKEY key, bool subKeys, uint32_t index, CString& name)
{
    name.Empty();
    std::vector<CString> names;
    if (const long error = Enumerate(key, subKeys, names))
        return error;
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    name = names[index];
    return ERROR_SUCCESS;
}

} // namespace

long RegEnumKey(HKEY key, uint32_t index, CString& name)
{
    return EnumerateAt(key, true, index, name);
}

long RegEnumValue(HKEY key, uint32_t index, CString& name)
{
    return EnumerateAt(key, false, index, name);
}

void SetRegistryFilesForTesting(const char* userFile, const char* machineFile)
{
    std::lock_guard lock(g_mutex);
    g_userFileOverride = userFile ? userFile : "";
    g_machineFileOverride = machineFile ? machineFile : "";
}

CString GetUserRegistryFile()
{
    std::lock_guard lock(g_mutex);
    return UserFile();
}

CString GetMachineRegistryFile()
{
    std::lock_guard lock(g_mutex);
    return MachineFile();
}
