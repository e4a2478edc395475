/*
 * Wraps a POSIX file descriptor in CFile's operations and translates errno into system error codes
 * and CFileException causes. Open or Attach installs m_fd, where -1 means closed, and the
 * transfer, seek and flush calls test it before use. Failures mostly pass through Fail, which
 * records the cause in m_lastCause and returns false; FlushWrittenData returns an errno instead
 * and leaves the object untouched. CPCacheFile calls these base versions beneath its buffer, some
 * of them from worker threads.
 */
#include "system/BinaryFile.h"

#include <algorithm>
#include <atomic>

#include "platform/os/FileSystem.h"
#include "platform/os/WinError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int FileCauseFromError(uint32_t systemError)
{
    switch (systemError) {
    case ERROR_SUCCESS: return CFileException::none;
    case ERROR_FILE_NOT_FOUND: return CFileException::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return CFileException::badPath;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return CFileException::accessDenied;
    case ERROR_INVALID_HANDLE: return CFileException::invalidFile;
    case ERROR_SHARING_VIOLATION: return CFileException::sharingViolation;
    case ERROR_DISK_FULL: return CFileException::diskFull;
    default: return CFileException::genericException;
    }
}

int FileCauseFromErrno(int err)
{
    // EIO is picked out first because the switch above has no case that yields hardIO.
    return err == EIO ? CFileException::hardIO : FileCauseFromError(ErrorFromErrno(err));
}

CFile::~CFile()
{
    // A virtual Close would no longer reach a derived class from here, so CPCacheFile writes out
    // its buffer in its own destructor.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFile::Fail(int cause) const
{
    // A negative cause means "take it from errno", so such a call must come before anything that
    // can change errno. An explicit cause leaves the system error as it was.
    if (cause < 0) {
        const int err = errno;
        SetLastError(ErrorFromErrno(err));
        cause = FileCauseFromErrno(err);
    }
    m_lastCause = cause;
    return false;
}

bool CFile::Open(const char* path, unsigned flags, CFileException* error)
{
    // Close is virtual: a CPCacheFile still gets its collected bytes into the old descriptor
    // before that is replaced.
    if (m_fd >= 0)
        Close();
    m_path = path ? path : "";
    int oflags = O_CLOEXEC;
    // The value 3 matches neither write mode and opens read-only.
    switch (flags & 3u) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
    }
    if (flags & modeCreate)
        oflags |= O_CREAT | ((flags & modeNoTruncate) ? 0 : O_TRUNC);

    std::string native;
    bool ok = ToNativePath(m_path, native);
    if (!ok) {
        Fail(FileCauseFromError(GetLastError()));
    } else {
        m_fd = ::open(native.c_str(), oflags, 0666);
        struct stat st;
        // Linux lets a directory be opened for reading, so it is turned away here. errno is set
        // after ::close, which may overwrite it, because Fail reads it next.
        if (m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            errno = EISDIR;
        }
        ok = m_fd >= 0 || Fail();
    }
    if (ok)
        Succeed();
    if (error) {
        error->m_cause = ok ? CFileException::none : m_lastCause;
        error->m_lOsError = ok ? 0 : GetLastError();
        error->m_strFileName = m_path;
    }
    return ok;
}

void CFile::Attach(int fd, const char* path)
{
    if (m_fd >= 0)
        Close();
    // From here the object owns fd, and Close, Abort or the destructor closes it.
    m_fd = fd;
    m_path = path ? path : "";
    Succeed();
}

unsigned CFile::Read(void* buffer, unsigned count)
{
    if (m_fd < 0)
        return Fail(CFileException::invalidFile), 0;
    auto* p = static_cast<char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_fd, p + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Bytes read before the error still count in the result, so a short count alone does not
        // tell an error from the end of the file; GetLastCause does.
        if (got < 0)
            return Fail(), done;
        if (got == 0)
            break;
        done += static_cast<unsigned>(got);
    }
    Succeed();
    return done;
}

namespace {
// Atomic because CPCacheFile's writer thread also ends up in CFile::Write.
std::atomic<int64_t> g_diskRoomForTesting{-1};
} // namespace

void SetDiskRoomForTesting(int64_t bytes)
{
    g_diskRoomForTesting = bytes < 0 ? -1 : bytes;
}

bool CFile::Write(const void* buffer, unsigned count)
{
    if (m_fd < 0)
        return Fail(CFileException::invalidFile);
    auto* p = static_cast<const char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        unsigned want = count - done;
        const int64_t room = g_diskRoomForTesting.load();
        // With room 10 and count 25, the first pass writes 10 bytes and brings the room to 0; the
        // second fails with ENOSPC, and those 10 bytes stay in the file.
        if (room >= 0) {
            if (room == 0) {
                errno = ENOSPC;
                return Fail();
            }
            want = static_cast<unsigned>(std::min<int64_t>(want, room));
        }
        const ssize_t put = ::write(m_fd, p + done, want);
        if (room >= 0 && put > 0)
            g_diskRoomForTesting -= put;
        if (put < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so the cause is given explicitly.
        if (put <= 0)
            return put == 0 ? Fail(CFileException::diskFull) : Fail();
        done += static_cast<unsigned>(put);
    }
    if (m_startWriteBack) {
        // In steps of a few megabytes, so that the file system still lays out long runs.
        m_notStarted += count;
        if (m_notStarted >= (uint64_t{4} << 20)) {
            m_notStarted = 0;
            // Offset and length 0 cover the whole file. The call starts the writing without
            // waiting for durability, and its result is ignored: Flush still has to follow.
            sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
    }
    Succeed();
    return true;
}

uint64_t CFile::Seek(int64_t offset, unsigned from)
{
    if (m_fd < 0)
        return Fail(CFileException::invalidFile), kBadPosition;
    int whence = SEEK_SET;
    switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: return Fail(CFileException::badSeek), kBadPosition;
    }
    const off_t pos = ::lseek(m_fd, offset, whence);
    if (pos < 0)
        return Fail(errno == EINVAL ? CFileException::badSeek : -1), kBadPosition;
    Succeed();
    return static_cast<uint64_t>(pos);
}

uint64_t CFile::GetPosition() const
{
    if (m_fd < 0)
        return Fail(CFileException::invalidFile), kBadPosition;
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        return Fail(), kBadPosition;
    return static_cast<uint64_t>(pos);
}

uint64_t CFile::GetLength() const
{
    struct stat st;
    if (m_fd < 0)
        return Fail(CFileException::invalidFile), 0;
    if (fstat(m_fd, &st) != 0)
        return Fail(), 0;
    return static_cast<uint64_t>(st.st_size);
}

bool CFile::SetLength(uint64_t length)
{
    if (m_fd < 0)
        return Fail(CFileException::invalidFile);
    if (length > static_cast<uint64_t>(INT64_MAX) || ::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        return Fail();
    Succeed();
    return true;
}

bool CFile::Flush()
{
    if (m_fd < 0)
        return Fail(CFileException::invalidFile);
    // EINVAL and EROFS mean the descriptor cannot be synced at all, which counts as success.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return Fail();
    Succeed();
    return true;
}

// Leaves m_lastCause alone, so CPCacheFile's flusher thread can run it while another thread is
// writing.
int CFile::FlushWrittenData() const
{
    if (m_fd < 0)
        return EBADF;
    if (::fdatasync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

bool CFile::Close()
{
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    // Cleared before the result is known: Linux releases the descriptor even when close fails, and
    // a second close could hit an unrelated file that got the same number.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return Fail();
    Succeed();
    return true;
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CFile* CFile::Duplicate() const
{
    if (m_fd < 0)
        return nullptr;
    // Both descriptors share one file position, so a read or seek through either moves the other.
    // The caller owns the returned object.
    const int fd = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return Fail(), nullptr;
    auto* copy = new CFile;
    copy->m_fd = fd;
    copy->m_path = m_path;
    return copy;
}

CString CFile::GetFileName() const
{
    // The later separator of either kind wins; with none, -1 + 1 = 0 keeps the whole path.
    const int slash = std::max(m_path.ReverseFind('/'), m_path.ReverseFind('\\'));
    return m_path.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // A dot in first place is no extension: ".profile" stays whole, while "a.tar.gz" gives
    // "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const { return m_path; }

void CFile::SetFilePath(const char* path) { m_path = path ? path : ""; }
