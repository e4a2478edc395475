#pragma once

// File and folder access for the program's cp1252 paths.
//
// Every path goes through ToNativePath: "\" counts as a separator as well as "/", the text is
// converted to UTF-8, and when the exact name does not exist each component is looked up
// without regard to case (closings copied from Windows mix "BIN", "bin", "BlkData.bin" and
// "BLKDATA.BIN"). Paths with a drive prefix ("C:") or a network prefix ("\\srv") name nothing
// on this system and fail with ERROR_PATH_NOT_FOUND and ERROR_BAD_NETPATH.
//
// The functions mirror the Windows services the program was written against: they answer
// false (or INVALID_FILE_ATTRIBUTES) on failure and leave the reason in GetLastError().
//
// Attributes: a file without the owner's write permission is read-only; a name that begins
// with a dot is hidden; a symbolic link carries FILE_ATTRIBUTE_REPARSE_POINT. Searches report a
// link as a plain entry, never as a folder, so that nothing that walks a tree follows one.
// Times: Linux keeps no settable creation time, so the creation time reported is the time of
// the last change; setting a creation time is accepted and has no effect.

#include "platform/os/WinError.h"
#include "platform/text/String.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x1u
#define FILE_ATTRIBUTE_HIDDEN 0x2u
#define FILE_ATTRIBUTE_SYSTEM 0x4u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_ARCHIVE 0x20u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define FILE_ATTRIBUTE_TEMPORARY 0x100u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x400u
#define FILE_ATTRIBUTE_COMPRESSED 0x800u
#endif
#ifndef INVALID_FILE_ATTRIBUTES
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#endif

#ifndef DRIVE_UNKNOWN
#define DRIVE_UNKNOWN 0u
#define DRIVE_NO_ROOT_DIR 1u
#define DRIVE_REMOVABLE 2u
#define DRIVE_FIXED 3u
#define DRIVE_REMOTE 4u
#define DRIVE_CDROM 5u
#define DRIVE_RAMDISK 6u
#endif

// A file time: 100-nanosecond intervals since 1601-01-01 UTC, split in two halves.
struct FILETIME
{
    uint32_t dwLowDateTime = 0;
    uint32_t dwHighDateTime = 0;
};

uint64_t FileTimeToUint64(const FILETIME& ft);
FILETIME FileTimeFromUint64(uint64_t value);
FILETIME FileTimeFromTimespec(const timespec& ts);
timespec FileTimeToTimespec(const FILETIME& ft);
// Breaks a file time into local calendar fields; false when it is outside what the system can
// convert.
bool FileTimeToLocalFields(const FILETIME& ft, int& year, int& month, int& day, int& hour,
                           int& minute, int& second);
// The file time of local calendar fields (seconds precision); false for fields the system
// cannot convert.
bool LocalFieldsToFileTime(int year, int month, int day, int hour, int minute, int second, FILETIME& ft);

// ---- Paths -------------------------------------------------------------------------------------

// The UTF-8 path of the file system for a cp1252 path, resolved as told above. False (with the
// error in GetLastError) for an empty path, a drive or network prefix, or an over-long path.
bool ToNativePath(const char* path, std::string& native);
// The same without the case-insensitive lookup (separators and conversion only).
bool ToNativePathExact(const char* path, std::string& native);
// A path of the file system as a cp1252 text.
CString FromNativePath(std::string_view native);
// The entry of an open folder (a descriptor) whose UTF-8 name equals the component without
// regard to case, as the lookup above chooses it; empty when there is none.
std::string FindCaseVariantAt(int folder, const std::string& component);

// ---- Status ------------------------------------------------------------------------------------

// What tells one state of a regular file from another: the file (device and inode), its size
// and its change times to the nanosecond. A file rewritten or replaced has another stamp,
// unless a rewrite in place kept its size within one step of the file system's clock.
struct FileStamp
{
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};
// The stamp of the regular file at the native path; false when there is none.
bool StampOfFile(const std::string& native, FileStamp& stamp);

struct FileInfo
{
    uint32_t attributes = 0;
    uint64_t size = 0;
    FILETIME creationTime;   // = lastWriteTime on this system
    FILETIME lastAccessTime;
    FILETIME lastWriteTime;
};

// The attributes of a file or folder (a link is followed; a dangling link reports
// FILE_ATTRIBUTE_REPARSE_POINT alone); INVALID_FILE_ATTRIBUTES on failure.
uint32_t GetFileAttributes(const char* path);
// Applies the read-only bit (the only one the file system keeps; the others are ignored).
bool SetFileAttributes(const char* path, uint32_t attributes);
// Makes a file readable and writable by its owner alone (mode 0600).
bool MakeFilePrivate(const char* path);
bool GetFileInfo(const char* path, FileInfo& info);
// Sets the times that are not null (the creation time is accepted and ignored).
bool SetFileTimes(const char* path, const FILETIME* creation, const FILETIME* lastAccess,
                  const FILETIME* lastWrite);

// ---- Folders and files -------------------------------------------------------------------------

bool CreateDirectory(const char* path);
// Removes an empty folder (ERROR_DIR_NOT_EMPTY otherwise; ERROR_DIRECTORY for a non-folder).
bool RemoveDirectory(const char* path);
// Deletes a file or a link (never what it points to). A folder gives ERROR_ACCESS_DENIED, and
// so does a read-only file, as on the system the program was written for.
bool DeleteFile(const char* path);
// Copies the contents, the read-only state and the times of the last change and access.
// failIfExists: an existing target gives ERROR_FILE_EXISTS. A read-only target gives
// ERROR_ACCESS_DENIED; copying a file onto itself gives ERROR_SHARING_VIOLATION. A failed copy
// leaves no partial target behind.
bool CopyFile(const char* from, const char* to, bool failIfExists);
// Renames a file or folder; never replaces an existing target (ERROR_ALREADY_EXISTS). Files
// move across file systems by copy and delete.
bool MoveFile(const char* from, const char* to);
#ifndef MOVEFILE_REPLACE_EXISTING
#define MOVEFILE_REPLACE_EXISTING 0x1u
#endif
// MoveFile; with MOVEFILE_REPLACE_EXISTING a file replaces an existing target file (also a
// read-only one) by one atomic rename, so that no moment exists without either file. The
// target keeps the spelling asked for. A folder as target gives ERROR_ACCESS_DENIED.
bool MoveFileEx(const char* from, const char* to, uint32_t flags);

// Replaces (or creates) a file with the given bytes through a temporary file in the same
// folder and an atomic rename; the old contents stay untouched when anything fails. A
// read-only file is not replaced (ERROR_ACCESS_DENIED). The permissions of an existing file are
// kept.
bool WriteFileAtomically(const char* path, std::string_view data);
// The same; when the last step, the rename of the temporary file over the path, fails, the
// temporary file's name is given in failedRenameFrom (the temporary file is removed all the same).
bool WriteFileAtomically(const char* path, std::string_view data, std::string* failedRenameFrom);
// The same for a work file that the job writing it reads back or packs and then removes: it is
// not waited for on the disk, since a power cut ends the job that would read it. A failure still
// leaves the old file as it was.
bool WriteWorkFile(const char* path, std::string_view data);
// A file put together beside the one it replaces (or makes) and put in its place by one atomic
// rename once it is whole, as WriteFileAtomically writes one: until then the old file stays as
// it was, and a replacement given up, failed or destroyed unfinished leaves nothing behind.
class CFileReplacement
{
public:
    CFileReplacement() = default;
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;
    ~CFileReplacement();
    // Makes the new file beside the target: false when the target is a folder or read-only
    // (ERROR_ACCESS_DENIED), its folder is missing or the file cannot be made there.
    bool Begin(const char* path);
    // The new file while this object holds it open (-1 once taken or closed).
    int Descriptor() const { return m_fd; }
    // The new file handed to an owner who writes and closes it before Finish.
    int TakeDescriptor();
    // The bytes at the end of the file still held.
    bool Write(std::string_view data);
    // The new file in the target's place; flush: its contents wait for the disk first (only
    // when the file is still held). On failure the new file is removed; when the rename itself
    // failed, the new file's name is given in failedRenameFrom.
    bool Finish(bool flush, std::string* failedRenameFrom = nullptr);
    // Closes and removes an unfinished file.
    void Abandon();

private:
    bool Fail(int err);
    std::string m_native;
    std::string m_temp;
    int m_fd = -1;
};
// Test seam: asked with the native path after the bytes went to the temporary file; true makes
// the write fail there as on a full disk (ERROR_DISK_FULL, the temporary file removed, the old
// file untouched). Null restores the real writes.
void SetAtomicWriteFailureForTesting(std::function<bool(const char* path)> seam);
// Reads a whole file of at most maxBytes bytes (ERROR_FILE_TOO_LARGE for a bigger one).
bool ReadWholeFile(const char* path, std::string& data, uint64_t maxBytes);
// Opens a file stream on a resolved path (fopen modes); null with the error set on failure.
FILE* OpenFileStream(const char* path, const char* mode);

CString GetCurrentDirectory();
bool SetCurrentDirectory(const char* path);

// ---- Folder listing ----------------------------------------------------------------------------

struct FindData
{
    CString name;            // cp1252
    uint32_t attributes = 0;
    uint64_t size = 0;
    FILETIME creationTime;
    FILETIME lastAccessTime;
    FILETIME lastWriteTime;
};

// Lists the entries of a folder that match the last component of the pattern ("*" any run,
// "?" one character, without regard to case; "*.*" matches every name, a pattern ending in ".*"
// also matches names without a dot). "." and ".." are listed when the pattern matches them.
// The order is alphabetical without regard to case, "." and ".." first. False with
// ERROR_FILE_NOT_FOUND when nothing matches and ERROR_PATH_NOT_FOUND when the folder is missing.
bool FindFiles(const char* pattern, std::vector<FindData>& found);
// The wildcard rule of FindFiles for one name.
bool MatchesFilePattern(const char* name, const char* pattern);

// ---- Volumes -----------------------------------------------------------------------------------

struct DiskSpace
{
    uint64_t freeToCaller = 0;
    uint64_t total = 0;
    uint64_t totalFree = 0;
};

// The free space of the volume that holds the path (statvfs, or the test seam).
bool GetDiskFreeSpaceEx(const char* path, DiskSpace& space);
// Test seam: a function that answers for every path (null restores the real volumes).
void SetDiskFreeSpaceForTesting(std::function<bool(const char* path, DiskSpace& space)> seam);
// DRIVE_FIXED for every path of this system; DRIVE_NO_ROOT_DIR for a drive-letter root, which
// names nothing here; DRIVE_REMOTE for a network path.
uint32_t GetDriveType(const char* root);
