#include "platform/os/FileSystem.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// ---- Last error --------------------------------------------------------------------------------

namespace {
thread_local uint32_t t_lastError = 0;
}

uint32_t GetLastError() { return t_lastError; }
void SetLastError(uint32_t error) { t_lastError = error; }

uint32_t ErrorFromErrno(int err)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
    }
}

// ---- File times --------------------------------------------------------------------------------

namespace {
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;
}

uint64_t FileTimeToUint64(const FILETIME& ft)
{
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FileTimeFromUint64(uint64_t value)
{
    FILETIME ft;
    ft.dwLowDateTime = static_cast<uint32_t>(value & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<uint32_t>(value >> 32);
    return ft;
}

FILETIME FileTimeFromTimespec(const timespec& ts)
{
    __int128 ticks = (static_cast<__int128>(ts.tv_sec) + kSecondsFrom1601To1970) * kTicksPerSecond +
                     ts.tv_nsec / 100;
    if (ticks < 0)
        ticks = 0;
    if (ticks > static_cast<__int128>(UINT64_MAX))
        ticks = UINT64_MAX;
    return FileTimeFromUint64(static_cast<uint64_t>(ticks));
}

timespec FileTimeToTimespec(const FILETIME& ft)
{
    const uint64_t ticks = FileTimeToUint64(ft);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(static_cast<int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970);
    ts.tv_nsec = static_cast<long>((ticks % kTicksPerSecond) * 100);
    return ts;
}

bool FileTimeToLocalFields(const FILETIME& ft, int& year, int& month, int& day, int& hour, int& minute,
                           int& second)
{
    const timespec ts = FileTimeToTimespec(ft);
    tm t{};
    if (!localtime_r(&ts.tv_sec, &t))
        return false;
    year = t.tm_year + 1900;
    month = t.tm_mon + 1;
    day = t.tm_mday;
    hour = t.tm_hour;
    minute = t.tm_min;
    second = t.tm_sec;
    return true;
}

bool LocalFieldsToFileTime(int year, int month, int day, int hour, int minute, int second, FILETIME& ft)
{
    if (year < 1601 || year > 30000)
        return false;
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    errno = 0;
    const time_t secs = mktime(&t);
    if (secs == static_cast<time_t>(-1) && errno != 0)
        return false;
    timespec ts{};
    ts.tv_sec = secs;
    ft = FileTimeFromTimespec(ts);
    return true;
}

// ---- Paths -------------------------------------------------------------------------------------

namespace {

constexpr size_t kMaxNativePath = PATH_MAX - 1;

bool HasDrivePrefix(const char* p)
{
    const unsigned char c = static_cast<unsigned char>(p[0]);
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && p[1] == ':';
}

bool IsNetworkPath(const char* p) { return p[0] == '\\' && p[1] == '\\'; }

std::string BaseName(const std::string& native)
{
    size_t end = native.size();
    while (end > 1 && native[end - 1] == '/')
        --end;
    const size_t slash = native.rfind('/', end - 1);
    return slash == std::string::npos ? native.substr(0, end) : native.substr(slash + 1, end - slash - 1);
}

std::string DirName(const std::string& native)
{
    size_t end = native.size();
    while (end > 1 && native[end - 1] == '/')
        --end;
    const size_t slash = native.rfind('/', end - 1);
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return native.substr(0, slash);
}

bool IsFolder(const std::string& native)
{
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ERROR_FILE_NOT_FOUND when the folder of the path exists, else ERROR_PATH_NOT_FOUND.
uint32_t MissingError(const std::string& native)
{
    return IsFolder(DirName(native)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

uint32_t ErrorFor(int err, const std::string& native)
{
    return err == ENOENT ? MissingError(native) : ErrorFromErrno(err);
}

// The entry of a folder listing whose name equals the component without regard to case; the
// smallest in byte order when there are several, so that the answer does not depend on the
// listing. Closes the listing.
std::string CaseVariantInListing(DIR* dir, const std::string& component)
{
    if (!dir)
        return {};
    const CString wanted = Utf8ToAnsi(component);
    std::string best;
    while (const dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const CString ansi = Utf8ToAnsi(name);
        // A name with characters outside cp1252 cannot be what a cp1252 path asks for.
        if (AnsiToUtf8(ansi.view()) != name)
            continue;
        if (CompareNoCase1252(ansi.view(), wanted.view()) == 0 && (best.empty() || best > name))
            best = name;
    }
    closedir(dir);
    return best;
}

std::string FindCaseVariant(const std::string& folder, const std::string& component)
{
    return CaseVariantInListing(opendir(folder.c_str()), component);
}

std::string ResolveCase(const std::string& native)
{
    const bool absolute = native[0] == '/';
    const bool trailing = native.size() > 1 && native.back() == '/';
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < native.size()) {
        size_t next = native.find('/', pos);
        if (next == std::string::npos)
            next = native.size();
        if (next > pos)
            parts.push_back(native.substr(pos, next - pos));
        pos = next + 1;
    }
    std::string current = absolute ? "/" : "";
    size_t i = 0;
    for (; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const std::string candidate = current + part;
        struct stat st;
        if (part == "." || part == ".." || lstat(candidate.c_str(), &st) == 0) {
            current = candidate + "/";
            continue;
        }
        const std::string variant = FindCaseVariant(current.empty() ? "." : current, part);
        if (variant.empty())
            break;
        current += variant + "/";
    }
    for (; i < parts.size(); ++i)
        current += parts[i] + "/";
    if (!trailing && current.size() > 1)
        current.pop_back();
    return current;
}

// The path with its last component in the case the folder holds it, when the folder before it
// exists as spelt: every folder on the way then exists too, so that ResolveCase would find each
// of them as it stands and look up the last component alone. False (native untouched) for any
// other path, which ResolveCase takes whole: no folder before it, a doubled or trailing
// separator, a last component of "." or "..", or a folder that is missing as spelt.
bool ResolveLastComponent(std::string& native)
{
    if (native.empty() || native.back() == '/' || native.find("//") != std::string::npos)
        return false;
    // The folder with its separator ("/" for the root), empty for a name alone.
    const std::string folder = native.substr(0, native.rfind('/') + 1);
    const std::string name = native.substr(folder.size());
    if (name == "." || name == "..")
        return false;
    const std::string listed = folder.empty() ? std::string(".") : folder;
    struct stat st;
    if (lstat(listed.c_str(), &st) != 0)
        return false;
    const std::string variant = FindCaseVariant(listed, name);
    if (!variant.empty())
        native = folder + variant;
    return true;
}

} // namespace

bool ToNativePathExact(const char* path, std::string& native)
{
    native.clear();
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (IsNetworkPath(path)) {
        SetLastError(ERROR_BAD_NETPATH);
        return false;
    }
    if (HasDrivePrefix(path)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::string ansi(path);
    std::replace(ansi.begin(), ansi.end(), '\\', '/');
    native = AnsiToUtf8(ansi);
    if (native.size() > kMaxNativePath) {
        native.clear();
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return true;
}

namespace {

// ToNativePath, with the entry lstat found when the path exists as spelt (found), so that a
// caller who looks at the entry next need not ask for it again. missing, when given, tells
// whether the path is known to have no entry: missing as spelt, and no other spelling found.
bool ToNativePathAndEntry(const char* path, std::string& native, struct stat& entry, bool& found,
                          bool* missing = nullptr)
{
    found = false;
    if (missing)
        *missing = false;
    if (!ToNativePathExact(path, native))
        return false;
    if (lstat(native.c_str(), &entry) == 0) {
        found = true;
        return true;
    }
    const std::string spelt = missing ? native : std::string();
    if (!ResolveLastComponent(native))
        native = ResolveCase(native);
    if (missing)
        *missing = native == spelt;
    return true;
}

} // namespace

bool ToNativePath(const char* path, std::string& native)
{
    struct stat entry;
    bool found = false;
    return ToNativePathAndEntry(path, native, entry, found);
}

CString FromNativePath(std::string_view native) { return Utf8ToAnsi(native); }

std::string FindCaseVariantAt(int folder, const std::string& component)
{
    // A listing of its own, so that the position of the caller's descriptor stays untouched.
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
    if (!dir && listing >= 0)
        ::close(listing);
    return CaseVariantInListing(dir, component);
}

// ---- Status ------------------------------------------------------------------------------------

namespace {

uint32_t AttributesOf(const struct stat& st, const std::string& native, bool isLink)
{
    uint32_t attrs = 0;
    if (S_ISDIR(st.st_mode))
        attrs |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!(st.st_mode & S_IWUSR))
        attrs |= FILE_ATTRIBUTE_READONLY;
    const std::string base = BaseName(native);
    if (base.size() > 1 && base[0] == '.' && base != "..")
        attrs |= FILE_ATTRIBUTE_HIDDEN;
    if (isLink)
        attrs |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (attrs == 0)
        attrs = FILE_ATTRIBUTE_NORMAL;
    return attrs;
}

// stat that reports a dangling link through lstat; isLink tells whether the path is a link.
// entry: the path's lstat when the caller has it already.
bool StatPath(const std::string& native, struct stat& st, bool& isLink, const struct stat* entry = nullptr)
{
    struct stat lst;
    bool haveLink = true;
    if (entry)
        lst = *entry;
    else
        haveLink = lstat(native.c_str(), &lst) == 0;
    isLink = haveLink && S_ISLNK(lst.st_mode);
    // An entry that is no link is what stat would find.
    if (haveLink && !isLink) {
        st = lst;
        return true;
    }
    if (stat(native.c_str(), &st) == 0)
        return true;
    const int err = errno;
    if (isLink) {
        st = lst;
        st.st_mode = (lst.st_mode & ~S_IFMT) | S_IFREG;
        st.st_size = 0;
        return true;
    }
    SetLastError(ErrorFor(err, native));
    return false;
}

// lstat of the entry itself (a link is not followed); false, with the last error set, when
// there is no such entry.
bool LstatEntry(const std::string& native, struct stat& st)
{
    if (lstat(native.c_str(), &st) == 0)
        return true;
    SetLastError(ErrorFor(errno, native));
    return false;
}

// Two names of one file: a hard link, or a spelling that differs only in case.
bool IsSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void FillInfo(const struct stat& st, FileInfo& info, uint32_t attrs)
{
    info.attributes = attrs;
    info.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    info.lastWriteTime = FileTimeFromTimespec(st.st_mtim);
    info.lastAccessTime = FileTimeFromTimespec(st.st_atim);
    info.creationTime = info.lastWriteTime;
}

} // namespace

uint32_t GetFileAttributes(const char* path)
{
    std::string native;
    struct stat entry;
    bool found = false;
    if (!ToNativePathAndEntry(path, native, entry, found))
        return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    bool isLink = false;
    if (!StatPath(native, st, isLink, found ? &entry : nullptr))
        return INVALID_FILE_ATTRIBUTES;
    if (isLink && !S_ISDIR(st.st_mode) && st.st_size == 0 && access(native.c_str(), F_OK) != 0)
        return FILE_ATTRIBUTE_REPARSE_POINT;
    return AttributesOf(st, native, isLink);
}

bool MakeFilePrivate(const char* path)
{
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    if (chmod(native.c_str(), S_IRUSR | S_IWUSR) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    return true;
}

bool SetFileAttributes(const char* path, uint32_t attributes)
{
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    struct stat st;
    if (stat(native.c_str(), &st) != 0) {
        SetLastError(ErrorFor(errno, native));
        return false;
    }
    if (S_ISDIR(st.st_mode))
        return true;
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (mode != (st.st_mode & 07777) && chmod(native.c_str(), mode) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    return true;
}

bool GetFileInfo(const char* path, FileInfo& info)
{
    info = FileInfo();
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    struct stat st;
    bool isLink = false;
    if (!StatPath(native, st, isLink))
        return false;
    FillInfo(st, info, AttributesOf(st, native, isLink));
    return true;
}

bool SetFileTimes(const char* path, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lastAccess)
        times[0] = FileTimeToTimespec(*lastAccess);
    if (lastWrite)
        times[1] = FileTimeToTimespec(*lastWrite);
    if (utimensat(AT_FDCWD, native.c_str(), times, 0) != 0) {
        SetLastError(ErrorFor(errno, native));
        return false;
    }
    return true;
}

// ---- Folders and files -------------------------------------------------------------------------

bool CreateDirectory(const char* path)
{
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    if (mkdir(native.c_str(), 0777) != 0) {
        const int err = errno;
        SetLastError(err == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(err));
        return false;
    }
    return true;
}

bool RemoveDirectory(const char* path)
{
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    struct stat st;
    if (!LstatEntry(native, st))
        return false;
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return false;
    }
    if (rmdir(native.c_str()) != 0) {
        const int err = errno;
        SetLastError(err == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(err));
        return false;
    }
    return true;
}

bool DeleteFile(const char* path)
{
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    struct stat st;
    if (!LstatEntry(native, st))
        return false;
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (unlink(native.c_str()) != 0) {
        SetLastError(ErrorFor(errno, native));
        return false;
    }
    return true;
}

namespace {

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool CopyContents(int in, int out)
{
    // The kernel copies between the files itself where it can (no round trip of every byte
    // through this process; a file system that shares extents shares them); where it cannot,
    // before the first byte, the loop below does.
    for (bool first = true;; first = false) {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
        if (n == 0)
            return true;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (!first || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP &&
                       errno != EBADF && errno != EPERM))
            return false;
        break;
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (!WriteAll(out, buffer.data(), static_cast<size_t>(n)))
            return false;
    }
}

// A temporary file beside the target: created with mkstemp, so its name is fresh.
int MakeTempBeside(const std::string& target, std::string& tempPath)
{
    tempPath = DirName(target) + "/." + BaseName(target) + ".tmp-XXXXXX";
    std::vector<char> buf(tempPath.begin(), tempPath.end());
    buf.push_back('\0');
    const int fd = mkostemp(buf.data(), O_CLOEXEC);
    tempPath.assign(buf.data());
    return fd;
}

// Renames without replacing an existing target.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

bool CopyFile(const char* from, const char* to, bool failIfExists)
{
    std::string src, dst;
    if (!ToNativePath(from, src) || !ToNativePath(to, dst))
        return false;
    const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        SetLastError(ErrorFor(errno, src));
        return false;
    }
    struct stat sst;
    if (fstat(in, &sst) != 0 || S_ISDIR(sst.st_mode)) {
        close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    struct stat dstSt;
    if (stat(dst.c_str(), &dstSt) == 0) {
        uint32_t error = 0;
        if (IsSameFile(dstSt, sst))
            error = ERROR_SHARING_VIOLATION;
        else if (failIfExists)
            error = ERROR_FILE_EXISTS;
        else if (S_ISDIR(dstSt.st_mode) || !(dstSt.st_mode & S_IWUSR))
            error = ERROR_ACCESS_DENIED;
        if (error) {
            close(in);
            SetLastError(error);
            return false;
        }
    } else if (!IsFolder(DirName(dst))) {
        close(in);
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::string temp;
    const int out = MakeTempBeside(dst, temp);
    if (out < 0) {
        const int err = errno;
        close(in);
        SetLastError(ErrorFromErrno(err));
        return false;
    }
    bool ok = CopyContents(in, out);
    int err = ok ? 0 : errno;
    close(in);
    if (ok) {
        const timespec times[2] = {sst.st_atim, sst.st_mtim};
        if (fchmod(out, sst.st_mode & 07777) != 0 || futimens(out, times) != 0) {
            ok = false;
            err = errno;
        }
    }
    // The copy must be on the disk before it is renamed over the old file, or a power cut could
    // leave an empty file where the old one stood.
    if (ok && fsync(out) != 0) {
        ok = false;
        err = errno;
    }
    if (close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) {
        err = failIfExists ? RenameNoReplace(temp, dst) : (rename(temp.c_str(), dst.c_str()) == 0 ? 0 : errno);
        ok = err == 0;
    }
    if (!ok) {
        unlink(temp.c_str());
        SetLastError(ErrorFromErrno(err));
        return false;
    }
    return true;
}

namespace {

// MoveFile of the paths as ToNativePath gives them, the source's entry as lstat found it.
bool MoveResolved(const char* from, const char* to, const std::string& src, const std::string& dst,
                  const struct stat& sst)
{
    struct stat dst_st;
    if (lstat(dst.c_str(), &dst_st) == 0) {
        if (!IsSameFile(dst_st, sst)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return false;
        }
        // Only the case of the name changes: give the file the spelling asked for.
        std::string exact;
        ToNativePathExact(to, exact);
        const std::string wanted = DirName(dst) + "/" + BaseName(exact);
        if (wanted == src)
            return true;
        if (rename(src.c_str(), wanted.c_str()) != 0) {
            SetLastError(ErrorFor(errno, src));
            return false;
        }
        return true;
    }
    const int err = RenameNoReplace(src, dst);
    if (err == 0)
        return true;
    if (err == EXDEV && S_ISREG(sst.st_mode)) {
        if (!CopyFile(from, to, true))
            return false;
        if (unlink(src.c_str()) != 0) {
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
        return true;
    }
    SetLastError(err == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(err));
    return false;
}

} // namespace

bool MoveFile(const char* from, const char* to)
{
    std::string src, dst;
    if (!ToNativePath(from, src) || !ToNativePath(to, dst))
        return false;
    struct stat sst;
    if (!LstatEntry(src, sst))
        return false;
    return MoveResolved(from, to, src, dst, sst);
}

bool MoveFileEx(const char* from, const char* to, uint32_t flags)
{
    if (!(flags & MOVEFILE_REPLACE_EXISTING))
        return MoveFile(from, to);
    std::string src, dst, exact;
    if (!ToNativePath(from, src) || !ToNativePath(to, dst) || !ToNativePathExact(to, exact))
        return false;
    struct stat sst, dstSt;
    if (!LstatEntry(src, sst))
        return false;
    // The paths are resolved already: the move without replacing goes on with them.
    if (lstat(dst.c_str(), &dstSt) != 0)
        return MoveResolved(from, to, src, dst, sst);
    if (S_ISDIR(dstSt.st_mode) || S_ISDIR(sst.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (IsSameFile(dstSt, sst))
        return MoveResolved(from, to, src, dst, sst);
    if (rename(src.c_str(), dst.c_str()) != 0) {
        const int err = errno;
        if (err != EXDEV) {
            SetLastError(ErrorFor(err, src));
            return false;
        }
        // Another file system: copy beside the target, then the same atomic rename.
        if (!CopyFile(from, (CString(to) + ".~mv").GetString(), false))
            return false;
        std::string tmp;
        ToNativePath((CString(to) + ".~mv").GetString(), tmp);
        if (rename(tmp.c_str(), dst.c_str()) != 0 || unlink(src.c_str()) != 0) {
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
    }
    // The replaced file may have had another case; the name asked for wins.
    const std::string wanted = DirName(dst) + "/" + BaseName(exact);
    if (wanted != dst)
        rename(dst.c_str(), wanted.c_str());
    return true;
}

namespace {
std::mutex g_atomicWriteSeamMutex;
std::function<bool(const char* path)> g_atomicWriteSeam;

bool AtomicWriteFailsForTesting(const char* path)
{
    std::lock_guard lock(g_atomicWriteSeamMutex);
    return g_atomicWriteSeam && g_atomicWriteSeam(path);
}
} // namespace

void SetAtomicWriteFailureForTesting(std::function<bool(const char* path)> seam)
{
    std::lock_guard lock(g_atomicWriteSeamMutex);
    g_atomicWriteSeam = std::move(seam);
}

bool WriteFileAtomically(const char* path, std::string_view data)
{
    return WriteFileAtomically(path, data, nullptr);
}

CFileReplacement::~CFileReplacement()
{
    Abandon();
}

bool CFileReplacement::Fail(int err)
{
    Abandon();
    SetLastError(ErrorFromErrno(err));
    return false;
}

bool CFileReplacement::Begin(const char* path)
{
    Abandon();
    struct stat lst;
    bool found = false;
    bool missing = false;
    if (!ToNativePathAndEntry(path, m_native, lst, found, &missing))
        return false;
    // Write through a link, so that the link itself stays.
    const bool entry = found || (!missing && lstat(m_native.c_str(), &lst) == 0);
    const bool link = entry && S_ISLNK(lst.st_mode);
    if (link) {
        if (char* real = realpath(m_native.c_str(), nullptr)) {
            m_native = real;
            std::free(real);
        }
    }
    // A path with no entry has nothing to stat, one that is no link is its entry.
    struct stat st = lst;
    const bool exists = entry && (!link || stat(m_native.c_str(), &st) == 0);
    if (exists && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // The temporary file is made in the folder: one that is missing cannot take it.
    m_fd = MakeTempBeside(m_native, m_temp);
    if (m_fd < 0) {
        const int err = errno;
        m_temp.clear();
        SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(err));
        return false;
    }
    if (fchmod(m_fd, exists ? (st.st_mode & 07777) : 0644) != 0)
        return Fail(errno);
    return true;
}

int CFileReplacement::TakeDescriptor()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool CFileReplacement::Write(std::string_view data)
{
    if (m_fd < 0)
        return Fail(EBADF);
    return WriteAll(m_fd, data.data(), data.size()) || Fail(errno);
}

bool CFileReplacement::Finish(bool flush, std::string* failedRenameFrom)
{
    if (failedRenameFrom)
        failedRenameFrom->clear();
    if (m_temp.empty())
        return Fail(EBADF);
    if (AtomicWriteFailsForTesting(m_native.c_str()))
        return Fail(ENOSPC);
    // The new contents are on the disk before they replace the old, or a power cut could leave
    // an empty file where the old one stood.
    if (m_fd >= 0 && flush && fsync(m_fd) != 0)
        return Fail(errno);
    if (m_fd >= 0 && close(TakeDescriptor()) != 0)
        return Fail(errno);
    if (rename(m_temp.c_str(), m_native.c_str()) != 0) {
        const int err = errno;
        if (failedRenameFrom)
            *failedRenameFrom = m_temp;
        return Fail(err);
    }
    m_temp.clear();
    return true;
}

void CFileReplacement::Abandon()
{
    if (m_fd >= 0)
        close(TakeDescriptor());
    if (!m_temp.empty())
        unlink(m_temp.c_str());
    m_temp.clear();
}

namespace {
bool ReplaceFileWith(const char* path, std::string_view data, std::string* failedRenameFrom, bool flush)
{
    if (failedRenameFrom)
        failedRenameFrom->clear();
    CFileReplacement file;
    return file.Begin(path) && file.Write(data) && file.Finish(flush, failedRenameFrom);
}
} // namespace

bool WriteFileAtomically(const char* path, std::string_view data, std::string* failedRenameFrom)
{
    return ReplaceFileWith(path, data, failedRenameFrom, true);
}

bool WriteWorkFile(const char* path, std::string_view data)
{
    return ReplaceFileWith(path, data, nullptr, false);
}

bool ReadWholeFile(const char* path, std::string& data, uint64_t maxBytes)
{
    data.clear();
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(ErrorFor(errno, native));
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        close(fd);
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            close(fd);
            data.clear();
            SetLastError(ErrorFromErrno(err));
            return false;
        }
        if (n == 0)
            break;
        // The file may grow while it is read; the bound holds all the same.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            close(fd);
            data.clear();
            SetLastError(ERROR_FILE_TOO_LARGE);
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

FILE* OpenFileStream(const char* path, const char* mode)
{
    std::string native;
    if (!ToNativePath(path, native))
        return nullptr;
    FILE* f = std::fopen(native.c_str(), mode);
    if (!f)
        SetLastError(ErrorFor(errno, native));
    return f;
}

CString GetCurrentDirectory()
{
    std::vector<char> buf(PATH_MAX + 1);
    if (!getcwd(buf.data(), buf.size())) {
        SetLastError(ErrorFromErrno(errno));
        return CString();
    }
    return FromNativePath(buf.data());
}

bool SetCurrentDirectory(const char* path)
{
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    if (chdir(native.c_str()) != 0) {
        SetLastError(ErrorFor(errno, native));
        return false;
    }
    return true;
}

// ---- Folder listing ----------------------------------------------------------------------------

namespace {

bool WildMatch(const char* name, const char* pattern)
{
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && CharLower1252(*pattern) == CharLower1252(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

} // namespace

bool MatchesFilePattern(const char* name, const char* pattern)
{
    if (!name || !pattern)
        return false;
    if (std::strcmp(pattern, "*") == 0 || std::strcmp(pattern, "*.*") == 0)
        return true;
    if (WildMatch(name, pattern))
        return true;
    const size_t len = std::strlen(pattern);
    const bool nameHasDot = std::strchr(name, '.') != nullptr;
    if (nameHasDot)
        return false;
    // "x.*" and "x." also stand for the name x without an extension.
    if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*')
        return WildMatch(name, std::string(pattern, len - 2).c_str());
    if (len >= 2 && pattern[len - 1] == '.')
        return WildMatch(name, std::string(pattern, len - 1).c_str());
    return false;
}

bool FindFiles(const char* pattern, std::vector<FindData>& found)
{
    found.clear();
    std::string ansi = pattern ? pattern : "*.*";
    std::replace(ansi.begin(), ansi.end(), '\\', '/');
    const size_t slash = ansi.rfind('/');
    const std::string namePattern = slash == std::string::npos ? ansi : ansi.substr(slash + 1);
    std::string folder;
    if (slash == std::string::npos) {
        if (!ansi.empty() && HasDrivePrefix(ansi.c_str())) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return false;
        }
        folder = ".";
    } else {
        const std::string folderAnsi = pattern ? std::string(pattern, slash + 1) : std::string();
        if (!ToNativePath(folderAnsi.c_str(), folder))
            return false;
    }
    if (!IsFolder(folder)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (namePattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    while (const dirent* e = readdir(dir)) {
        const CString name = Utf8ToAnsi(e->d_name);
        if (!MatchesFilePattern(name, namePattern.c_str()))
            continue;
        const std::string full = prefix + e->d_name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0)
            continue;
        FindData fd;
        fd.name = name;
        const bool isLink = S_ISLNK(st.st_mode);
        if (isLink) {
            // A link is listed as a plain entry (not a folder), whatever it points to.
            struct stat target;
            const bool live = stat(full.c_str(), &target) == 0;
            st.st_mode = (st.st_mode & ~S_IFMT) | S_IFREG;
            if (live && !S_ISDIR(target.st_mode)) {
                st.st_size = target.st_size;
                if (!(target.st_mode & S_IWUSR))
                    st.st_mode &= ~static_cast<mode_t>(S_IWUSR);
            } else {
                st.st_size = 0;
            }
        }
        fd.attributes = AttributesOf(st, full, isLink);
        fd.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
        fd.lastWriteTime = FileTimeFromTimespec(st.st_mtim);
        fd.lastAccessTime = FileTimeFromTimespec(st.st_atim);
        fd.creationTime = fd.lastWriteTime;
        found.push_back(std::move(fd));
    }
    closedir(dir);
    auto rank = [](const CString& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    std::sort(found.begin(), found.end(), [&](const FindData& a, const FindData& b) {
        const int ra = rank(a.name), rb = rank(b.name);
        if (ra != rb)
            return ra < rb;
        const int c = CompareNoCase1252(a.name.view(), b.name.view());
        return c != 0 ? c < 0 : a.name.Compare(b.name) < 0;
    });
    if (found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

// ---- Volumes -----------------------------------------------------------------------------------

namespace {
std::mutex g_diskSeamMutex;
std::function<bool(const char*, DiskSpace&)> g_diskSeam;

uint64_t Blocks(uint64_t count, uint64_t size)
{
    uint64_t r = 0;
    return __builtin_mul_overflow(count, size, &r) ? UINT64_MAX : r;
}
} // namespace

void SetDiskFreeSpaceForTesting(std::function<bool(const char* path, DiskSpace& space)> seam)
{
    std::lock_guard lock(g_diskSeamMutex);
    g_diskSeam = std::move(seam);
}

bool GetDiskFreeSpaceEx(const char* path, DiskSpace& space)
{
    space = DiskSpace();
    {
        std::lock_guard lock(g_diskSeamMutex);
        if (g_diskSeam)
            return g_diskSeam(path ? path : "", space);
    }
    std::string native;
    if (!ToNativePath(path && *path ? path : ".", native))
        return false;
    struct statvfs vfs;
    if (statvfs(native.c_str(), &vfs) != 0) {
        SetLastError(ErrorFor(errno, native));
        return false;
    }
    space.freeToCaller = Blocks(vfs.f_bavail, vfs.f_frsize);
    space.total = Blocks(vfs.f_blocks, vfs.f_frsize);
    space.totalFree = Blocks(vfs.f_bfree, vfs.f_frsize);
    return true;
}

uint32_t GetDriveType(const char* root)
{
    if (!root || !*root)
        return DRIVE_FIXED;
    if (IsNetworkPath(root))
        return DRIVE_REMOTE;
    if (HasDrivePrefix(root))
        return DRIVE_NO_ROOT_DIR;
    return DRIVE_FIXED;
}

bool StampOfFile(const std::string& native, FileStamp& stamp)
{
    struct stat st;
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return true;
}
