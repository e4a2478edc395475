/*
 * Lists the files that match a pattern by taking the whole listing at the start and then stepping
 * through it one entry ahead of the caller. FindFile fills m_matches, puts the first match in
 * nextInfo and leaves foundInfo null, so the getters have no entry to report until FindNextFile
 * has run once. A step moves the read-ahead entry into foundInfo and refills nextInfo, or sets
 * gotLast when the listing has run out. Full paths are put together from root, separator and the
 * current entry's name.
 */
#include "system/FileFind.h"

#include "system/Path.h"

#include <climits>
#include <cstring>

namespace {

// The absolute form of a path, with "." and ".." folded away, as the run-time library's
// full-path function gives it (the separators stay as written); empty when it cannot be formed.
CString FullPathOf(const char* pattern)
{
    CString path(pattern);
    CString prefix;
    // A drive prefix such as "C:" is set aside so that folding cannot remove it. The current
    // folder is not joined to such a path: "C:a" stays "C:a".
    if (path.GetLength() >= 2 && path[1] == ':') {
        prefix = path.Left(2);
        path = path.Mid(2);
    } else if (path.IsEmpty() || (path[0] != '/' && path[0] != '\\')) {
        const CString cwd = GetCurrentDirectory();
        if (cwd.IsEmpty())
            return CString();
        path = (cwd == "/" ? cwd : cwd + "/") + path;
    }
    const bool absolute = !path.IsEmpty() && (path[0] == '/' || path[0] == '\\');
    struct Part
    {
        char sep;
        CString name;
    };
    std::vector<Part> parts;
    const int len = path.GetLength();
    int i = absolute ? 1 : 0;
    // The loop includes i == len so that a closing separator yields one more, empty part: "/a/"
    // gives "a" and then "", which is written back as "/a/".
    while (i <= len) {
        int j = i;
        while (j < len && path[j] != '/' && path[j] != '\\')
            ++j;
        const CString name = path.Mid(i, j - i);
        const char sep = i > 0 ? path[i - 1] : '\0';
        // A ".." with nothing left to remove is dropped: "/a/../../b" becomes "/b".
        if (name == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (name == "." || (name.IsEmpty() && j < len)) {
            // nothing: "." and doubled separators
        } else if (!name.IsEmpty() || i > (absolute ? 1 : 0)) {
            parts.push_back({sep, name}); // an empty last name keeps a trailing separator
        }
        i = j + 1;
    }
    CString result = prefix;
    if (absolute)
        result += path[0];
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0)
            result += parts[k].sep;
        result += parts[k].name;
    }
    return result;
}

} // namespace

CPFileFind::CPFileFind() = default;

// During destruction the virtual CloseContext that Close calls is this class's own; an override in
// a derived class does not run.
CPFileFind::~CPFileFind() { Close(); }

void CPFileFind::Close()
{
    foundInfo.reset();
    nextInfo.reset();
    CloseContext();
}

// Drops the listing but leaves foundInfo, so the getters still answer for the current match; Close
// clears that too.
void CPFileFind::CloseContext()
{
    m_matches.clear();
    m_nextIndex = 0;
    m_searching = false;
}

bool CPFileFind::FindFile(const char* pattern)
{
    Close();
    nextInfo = std::make_unique<FindData>();
    gotLast = false;
    if (!pattern)
        pattern = "*.*";
    const size_t limit = IsWindowsFormPath(pattern) ? 260 : PATH_MAX;
    if (std::strlen(pattern) >= limit) {
        Close();
        SetLastError(ERROR_BAD_ARGUMENTS);
        return false;
    }
    separator = IsWindowsFormPath(pattern) ? '\\' : '/';
    if (!FindFiles(pattern, m_matches)) {
        // Close runs before the return and might change the system error, so the error is kept
        // aside and set again.
        const uint32_t error = GetLastError();
        Close();
        SetLastError(error);
        return false;
    }
    // Taking entry 0 relies on a successful FindFiles having delivered at least one match.
    m_searching = true;
    *nextInfo = m_matches[0];
    m_nextIndex = 1;
    root = FullPathOf(pattern);
    if (root.IsEmpty()) {
        Close();
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const int cut = std::max(root.ReverseFind('\\'), root.ReverseFind('/'));
    root = cut >= 0 ? root.Left(cut) : CString();
    return true;
}

bool CPFileFind::FindNextFile()
{
    if (!m_searching || gotLast)
        return false;
    if (!foundInfo)
        foundInfo = std::make_unique<FindData>();
    // The swap hands the old entry's storage to nextInfo to be written over, so foundInfo must not
    // be null here. With two matches, the second step delivers the second one and sets gotLast;
    // the third returns false and leaves foundInfo on it.
    std::swap(foundInfo, nextInfo);
    if (m_nextIndex < m_matches.size())
        *nextInfo = m_matches[m_nextIndex++];
    else
        gotLast = true;
    return true;
}

CString CPFileFind::GetFileName() const { return foundInfo ? foundInfo->name : CString(); }

CString CPFileFind::GetFilePath() const
{
    CString path = root;
    if (path.IsEmpty() || (path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/'))
        path += separator;
    return path + GetFileName();
}

CString CPFileFind::GetFileTitle() const
{
    CString name, ext;
    SplitPathParts(GetFileName(), nullptr, nullptr, &name, &ext);
    return name;
}

CString CPFileFind::GetFileURL() const { return "file://" + GetFilePath(); }

CString CPFileFind::GetRoot() const { return root; }

// The member pointer picks the time field, so one body serves three getters. On failure both
// outputs are reset, so no earlier value is mistaken for this file's time.
bool CPFileFind::TimeValues(const FILETIME FindData::*which, CPDate& date, CPTime& time) const
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!foundInfo || !FileTimeToLocalFields((*foundInfo).*which, y, mo, d, h, mi, s)) {
        date = CPDate();
        time.SetNoValue();
        return false;
    }
    date.SetDate(y, mo, d);
    time.SetTime(h, mi, s);
    return true;
}

bool CPFileFind::RawTime(const FILETIME FindData::*which, FILETIME* time) const
{
    if (!time)
        return false;
    if (!foundInfo) {
        *time = FILETIME();
        return false;
    }
    *time = (*foundInfo).*which;
    return true;
}

bool CPFileFind::GetLastWriteTime(CPDate& date, CPTime& time) const
{
    return TimeValues(&FindData::lastWriteTime, date, time);
}
bool CPFileFind::GetLastWriteTime(FILETIME* time) const { return RawTime(&FindData::lastWriteTime, time); }
bool CPFileFind::GetLastAccessTime(CPDate& date, CPTime& time) const
{
    return TimeValues(&FindData::lastAccessTime, date, time);
}
bool CPFileFind::GetLastAccessTime(FILETIME* time) const { return RawTime(&FindData::lastAccessTime, time); }
bool CPFileFind::GetCreationTime(CPDate& date, CPTime& time) const
{
    return TimeValues(&FindData::creationTime, date, time);
}
bool CPFileFind::GetCreationTime(FILETIME* time) const { return RawTime(&FindData::creationTime, time); }

// One common bit is enough: a mask of two attributes matches an entry that has either.
bool CPFileFind::MatchesMask(uint32_t mask) const { return foundInfo && (foundInfo->attributes & mask) != 0; }

bool CPFileFind::IsDots() const
{
    // IsDirectory comes first because it is false without a current match, which keeps foundInfo
    // from being read while null.
    return IsDirectory() && (foundInfo->name == "." || foundInfo->name == "..");
}

uint32_t CPFileFind::GetLength() const
{
    return foundInfo ? static_cast<uint32_t>(foundInfo->size & 0xFFFFFFFFu) : 0u;
}
