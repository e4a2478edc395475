#pragma once

// The framework's file class: an unbuffered binary file on a file descriptor, opened by a cp1252
// path (resolved without regard to case, as every path of the program).
//
// It keeps the framework's names, flags and seek origins, but reports failures instead of
// throwing: every operation answers whether it worked and leaves the reason (a CFileException
// cause and the system error) in the object. Sharing flags are accepted and not enforced, since
// Linux locks are advisory and nothing else honours them.

#include "platform/text/String.h"

#include <cstdint>

// Test seam: the room left on the disk for the writes of every CFile from now on, in bytes; a
// write that needs more puts what fits and fails as on a full disk (ENOSPC). A negative room
// restores the real disk.
void SetDiskRoomForTesting(int64_t bytes);

class CFileException
{
public:
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    int m_cause = none;
    uint32_t m_lOsError = 0; // the system error code (WinError.h)
    CString m_strFileName;
};

class CFile
{
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : unsigned { begin = 0, current = 1, end = 2 };
    static constexpr uint64_t kBadPosition = ~uint64_t{0};

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes the file if it is open; never throws.
    virtual ~CFile();

    virtual bool Open(const char* path, unsigned flags, CFileException* error = nullptr);
    // Takes over a descriptor the caller opened itself (for example relative to a folder
    // descriptor, so that no link on the way is followed); path is what GetFilePath reports.
    void Attach(int fd, const char* path);
    // The bytes read (0 at the end of the file and on failure).
    virtual unsigned Read(void* buffer, unsigned count);
    virtual bool Write(const void* buffer, unsigned count);
    // The new position, or kBadPosition (for a position before the start, an unknown origin or
    // a closed file).
    virtual uint64_t Seek(int64_t offset, unsigned from);
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const;
    virtual bool SetLength(uint64_t length);
    virtual bool Flush();
    virtual bool Close();
    // Closes without reporting anything.
    virtual void Abort();
    // A second, uncached file object on the same open file; null when there is none.
    virtual CFile* Duplicate() const;

    virtual CString GetFileName() const;  // the last component of the path
    virtual CString GetFileTitle() const; // the file name without its extension
    virtual CString GetFilePath() const;  // the path as given to Open
    virtual void SetFilePath(const char* path);

    // Written data is handed to the disk as it is written, so that a Flush at the end waits
    // only for the last of it (a large file saved and then flushed).
    void SetStartWriteBack(bool start) { m_startWriteBack = start; }
    // Makes the bytes written so far durable, from any thread: the outcome is answered, not
    // kept in the object. 0, or the errno of the failure (a file that cannot be flushed counts
    // as flushed, as in Flush).
    int FlushWrittenData() const;

    bool IsOpen() const { return m_fd >= 0; }
    // The cause of the last failure (CFileException::none when the last operation worked).
    int GetLastCause() const { return m_lastCause; }

protected:
    // Records a failure from errno (or the given cause) and answers false.
    bool Fail(int cause = -1) const;
    void Succeed() const { m_lastCause = CFileException::none; }

private:
    int m_fd = -1;
    CString m_path;
    bool m_startWriteBack = false;
    uint64_t m_notStarted = 0; // bytes written since the disk was last asked to take them
    mutable int m_lastCause = CFileException::none;
};

// The exception cause that stands for a system error code.
int FileCauseFromError(uint32_t systemError);
// The cause a failed operation with the errno records.
int FileCauseFromErrno(int err);
