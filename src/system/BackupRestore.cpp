// The restore side of CPBackup: the index, the module restore with its temporary names, the
// final renaming and the recovery read.

#include "system/Backup.h"

#include "platform/dcl/Dcl.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "system/BackupStrings.h"
#include "system/FileFind.h"
#include "system/FileStatus.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/TempFolder.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most bytes of uncompressed file data moved in one step, and the size of the copy buffer.
constexpr unsigned kStoredChunk = 32768;
constexpr unsigned kTempFolderMessage = 718;

// Works from the highest byte down, so the machine's own byte order plays no part: 0x48, 0x4D
// gives 0x4D48. The result has room for a count of up to 8.
uint64_t LittleEndian(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// A folder that is the root of its file system, which a restore never empties.
bool IsRootFolder(const CString& folder)
{
    if (folder == "/" || folder == "\\")
        return true;
    // The drive form needs its separator to be recognised. The restore adds one to the base folder
    // before it asks.
    return folder.GetLength() == 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
}

// Whether the temporary name of a file would pass what the file system takes: 260 characters
// for a path of the Windows form, else 255 bytes for the name and 4096 for the path (UTF-8).
bool IsTempPathTooLong(const CString& folder, const CString& tempName)
{
    if (IsWindowsFormPath(folder))
        return folder.GetLength() + tempName.GetLength() >= 260;
    // The two marks add 14 bytes, so a file name of up to 241 bytes still fits into 255. The
    // lengths are taken after the conversion because a letter such as "å" is one byte in the
    // program's text and two in UTF-8.
    return AnsiToUtf8(tempName.view()).size() > 255 || AnsiToUtf8((folder + tempName).view()).size() >= 4096;
}

// A file descriptor that is closed with its owner.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Reset(-1); }
    int Get() const { return m_fd; }
    // Gives the descriptor away without closing it; the new owner closes it from then on.
    int Release() { const int fd = m_fd; m_fd = -1; return fd; }
    // Closes the descriptor held so far before taking over the new one, so fd must not be the one
    // already held.
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Looks at the entry itself and not at what it points to. An entry that does not exist, or cannot
// be examined, also answers false.
bool IsLinkIn(int folder, const std::string& name)
{
    struct stat st;
    return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// A link that leads to a folder is not a folder here, since the entry itself is examined.
bool IsFolderIn(int folder, const std::string& name)
{
    struct stat st;
    return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// The entry of an open folder that a path component names: the component itself when it exists,
// else the entry equal to it without regard to case (the smallest in byte order, as every path
// of the program is looked up); empty when there is none.
std::string EntryNamed(int folder, const std::string& component)
{
    struct stat st;
    if (fstatat(folder, component.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return component;
    return FindCaseVariantAt(folder, component);
}

// The two failures are kept apart because the caller treats them differently: a link gets the
// member refused at once, while any other failure goes to OnOpenError and may be tried again.
enum class FolderWalk { Opened, Failed, ThroughLink };

// Opens the subfolder of a member below the base folder, creating the folders that are missing,
// one component at a time from the base folder's descriptor and never through a symbolic link.
// folderPath receives the path of the folder opened, with the names as they are on disk; every
// folder made on the way is added to created.
FolderWalk OpenMemberFolder(const CString& baseFolder, const CString& subfolder, char separator, Descriptor& folder,
                            CString& folderPath, std::vector<CString>& created)
{
    folder.Reset(-1);
    folderPath = baseFolder;
    std::string native;
    // The result of the creation is not looked at; a base folder that could not be made shows when
    // it is opened below.
    if (GetPathStatus(baseFolder) != PATH_STATUS_FOLDER)
        CreateFolderPath(baseFolder);
    if (!ToNativePath(baseFolder, native))
        return FolderWalk::Failed;
    // The base folder is the user's choice, so a link there is followed; below it none is.
    Descriptor current(open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.Get() < 0)
        return FolderWalk::Failed;
    int start = 0;
    while (start < subfolder.GetLength()) {
        int end = subfolder.Find(separator, start);
        if (end < 0)
            end = subfolder.GetLength();
        const CString part = subfolder.Mid(start, end - start);
        start = end + 1;
        // Doubled separators and "." change nothing on the way down. A ".." never gets this far,
        // because DecideOnEntry refuses such names before a target is opened.
        if (part.IsEmpty() || part == ".")
            continue;
        // A folder that exists in another case is used instead of making a second one: "docs" goes
        // into "Docs" when only that is there.
        std::string name = EntryNamed(current.Get(), AnsiToUtf8(part.view()));
        if (name.empty()) {
            name = AnsiToUtf8(part.view());
            // Only a folder made by this very call is noted, so the clean-up does not take one
            // that was there before. EEXIST means that it appeared since the look-up, and it is
            // then opened like any other.
            if (mkdirat(current.Get(), name.c_str(), 0777) == 0)
                created.push_back(folderPath + FromNativePath(name));
            else if (errno != EEXIST)
                return FolderWalk::Failed;
        }
        // O_NOFOLLOW makes the open itself fail on a link, which leaves no gap between a check and
        // the use of the folder. IsLinkIn afterwards only finds out why it failed.
        const int next = openat(current.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return IsLinkIn(current.Get(), name) ? FolderWalk::ThroughLink : FolderWalk::Failed;
        current.Reset(next);
        folderPath += FromNativePath(name);
        folderPath += separator;
    }
    folder.Reset(current.Release());
    return FolderWalk::Opened;
}

} // namespace

// ---- Reading primitives ------------------------------------------------------------------------

void CPBackup::ReadExact(void* buffer, unsigned count)
{
    // A short read counts as damage. The Stop unwinds through all the nested readers to the catch
    // of the operation that started them.
    if (count != 0 && m_container.Read(buffer, count) != count)
        throw Stop{Stop::FileError};
}

uint16_t CPBackup::ReadU16()
{
    uint8_t bytes[2];
    ReadExact(bytes, 2);
    return static_cast<uint16_t>(LittleEndian(bytes, 2));
}

uint32_t CPBackup::ReadU32()
{
    uint8_t bytes[4];
    ReadExact(bytes, 4);
    return static_cast<uint32_t>(LittleEndian(bytes, 4));
}

// The width follows m_oldLayout, which comes from the last volume header read: 4 bytes below
// version 200, else 8. The version must therefore be known before this is called.
uint64_t CPBackup::ReadLength()
{
    if (m_oldLayout)
        return ReadU32();
    uint8_t bytes[8];
    ReadExact(bytes, 8);
    return LittleEndian(bytes, 8);
}

CString CPBackup::ReadCounted()
{
    const uint32_t length = ReadU32();
    // Every record lies within one volume, so a name never runs past the end of this file.
    if (length > m_container.GetRemaining())
        throw Stop{Stop::FileError};
    std::string bytes(length, '\0');
    ReadExact(bytes.data(), length);
    // Going through c_str() drops the stored NUL and whatever follows an earlier one; a length of
    // 0 gives an empty text.
    return CString(bytes.c_str());
}

uint16_t CPBackup::PeekTag()
{
    // May already move on to the next volume. The position afterwards is that of the tag, so the
    // caller's next read gets it again.
    Need(2);
    const uint16_t tag = ReadU16();
    if (m_container.Seek(-2, CFile::current) == CFile::kBadPosition)
        throw Stop{Stop::FileError};
    return tag;
}

// For callers that cannot go on without the bytes: a volume that could not be used becomes a file
// error here.
void CPBackup::Need(uint64_t needed)
{
    if (!EnsureReadSpace(needed))
        throw Stop{Stop::FileError};
}

// Makes sure that the next bytes can be read, by staying in this volume or by opening the one
// after it. The new volume is not measured against needed; too short a one fails at the read.
// Answers false after a wrong kind or a file error has been reported, and throws Cancel when no
// folder is given.
bool CPBackup::EnsureReadSpace(uint64_t needed)
{
    if (!m_volumeFolder.IsEmpty() && m_container.IsOpen()) {
        const uint64_t position = m_container.GetPosition();
        const uint64_t length = m_container.GetLength();
        // The position is compared with the length first, because the unsigned subtraction would
        // wrap if it lay beyond the end.
        if (position != CFile::kBadPosition && position <= length && needed <= length - position)
            return true;
    }
    m_container.Abort();
    CString folder;
    for (;;) {
        folder = GetNextVolumeFolder();
        if (folder.IsEmpty())
            throw Stop{Stop::Cancel};
        // Asks again until the folder holds the next volume. The recovery read takes the first
        // answer, and a file that is not there then shows at the open below.
        if (m_recoveryMode || VolumeFileExists(m_volumeNumber + 1, folder))
            break;
    }
    m_volumeFolder = folder;
    // Raised before the file name is asked for, since GetVolumeFileName has no argument to say
    // which volume is meant.
    ++m_volumeNumber;
    m_continued = false;
    try {
        const CString path = CombinePath(m_volumeFolder, GetVolumeFileName());
        if (!m_container.Open(path, CFile::modeRead | CFile::shareDenyRead)) {
            OnOpenError(path);
            return true; // the next read fails
        }
        m_container.EnableReadCache();
        const uint16_t kind = ReadU16();
        if (kind != m_kind && !AcceptOtherKind(kind, m_kind)) {
            OnWrongKind(kind);
            return false;
        }
        uint8_t bytes[4] = {};
        const unsigned got = m_container.Read(bytes, 4);
        const auto version = static_cast<uint32_t>(LittleEndian(bytes, 4));
        if (got != 4 || version < kOldestBackupVersion || version > kBackupVersion) {
            OnBadVersion(version);
            throw Stop{Stop::FileError};
        }
        // Must be set before the index offset is passed over in the next line: that field is 4
        // bytes wide in an old volume and 8 in a current one, and the stamp is found only behind
        // the right width.
        m_oldLayout = version < kBackupVersion;
        ReadLength();
        char stamp[kBackupTimeTextSize];
        ReadExact(stamp, kBackupTimeTextSize);
        // Compressed data that goes on here is announced by "CF" and its own count, which replaces
        // m_remaining. Any other tag is put back and m_continued stays false, which tells
        // SkipCompressedData that the data had ended with the last volume. Uncompressed data has
        // no such mark.
        if (m_inCompressedData && m_curModule && m_curModule->m_compressed) {
            if (ReadU16() == kBackupTagContinued) {
                m_remaining = ReadLength();
                if (m_remaining > m_container.GetRemaining())
                    throw Stop{Stop::FileError};
                m_continued = true;
            } else if (m_container.Seek(-2, CFile::current) == CFile::kBadPosition) {
                throw Stop{Stop::FileError};
            }
        }
        return true;
    } catch (const Stop& stop) {
        // A cancel passes through to the operation, while a file error is reported here and
        // becomes the answer false.
        if (stop.kind == Stop::Cancel)
            throw;
        if (!m_volumeFolder.IsEmpty())
            OnReadError(0);
        return false;
    }
}

// ---- Headers and the index ---------------------------------------------------------------------

bool CPBackup::ReadVolumeHeader(const CString& path, bool report)
{
    // Uses a file object of its own and leaves m_container alone. m_headerFileError separates a
    // damaged header, which ends the search for the index, from a file that cannot be opened or
    // has another kind, after which the search may look at the next one.
    m_headerIndexOffset = 0;
    m_headerFileError = false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyRead)) {
        OnOpenError(path);
        return false;
    }
    // Kind, version and index offset: 2 + 4 + 8 bytes. The zeros give a defined version when the
    // file is shorter.
    uint8_t bytes[14] = {};
    const unsigned got = file.Read(bytes, sizeof bytes);
    file.Close();
    const auto kind = static_cast<uint16_t>(LittleEndian(bytes, 2));
    const auto version = static_cast<uint32_t>(LittleEndian(bytes + 2, 4));
    // Too short for the kind and the version: no container at all, not one of a later version.
    if (got < 6 && !m_tolerateVersion) {
        OnNotAContainer(path);
        m_headerFileError = true;
        return false;
    }
    if ((got < 6 || version < kOldestBackupVersion || version > kBackupVersion) && !m_tolerateVersion) {
        OnBadVersion(version);
        m_headerFileError = true;
        return false;
    }
    m_oldLayout = version < kBackupVersion;
    const unsigned width = m_oldLayout ? 4 : 8;
    // An old header needs 10 bytes for its offset and a current one 14. With fewer the offset
    // stays 0, which means that this volume does not hold the start of the index.
    if (got >= 6 + width)
        m_headerIndexOffset = LittleEndian(bytes + 6, static_cast<int>(width));
    if (kind != m_kind && !AcceptOtherKind(kind, m_kind)) {
        if (report)
            OnWrongKind(kind);
        return false;
    }
    return true;
}

// Finds the volume in which the index begins and reads the index into m_modules. Returns the
// number of modules without the info entries, or -1 after a failure, a cancel or a recovery read.
// The container is closed again at the end, but m_volumeNumber and m_volumeFolder keep pointing at
// the last volume used, from which RestoreFromIndex goes on.
int CPBackup::OpenForRestore()
{
    if (m_mode != BACKUP_MODE_RESTORE)
        return -1;
    m_modules.clear();
    m_moduleCount = 0;
    m_currentModule = nullptr;
    try {
        m_volumeFolder = AskForVolumeFolder(-1);
        int indexVolume = 0;
        // Without a search volume 1 alone is looked at, and it must contain the start of the index
        // itself.
        if (!UsesVolumeSearch()) {
            if (m_volumeFolder.IsEmpty())
                return -1;
            m_volumeNumber = 1;
            if (!ReadVolumeHeader(CombinePath(m_volumeFolder, GetVolumeFileName()), true)) {
                if (m_headerFileError)
                    throw Stop{Stop::FileError};
                return -1;
            }
            if (m_headerIndexOffset == 0)
                return -1;
            indexVolume = 1;
        } else {
            // With a search, each folder given is gone through for a volume whose header has an
            // index offset. When none has one, another folder is asked for, as with a set spread
            // over several disks.
            while (indexVolume == 0) {
                if (m_volumeFolder.IsEmpty())
                    return -1;
                AddBackslash(m_volumeFolder);
                const std::vector<CString> volumes = FindVolumeFiles(m_volumeFolder);
                if (volumes.empty()) {
                    m_volumeFolder = AskForVolumeFolderAgain(-1);
                    if (m_volumeFolder.IsEmpty())
                        return -1;
                    if (m_recoveryMode)
                        break;
                    continue;
                }
                for (const CString& path : volumes) {
                    const int number = GetVolumeNumber(GetFileTitleOfPath(path));
                    // Files whose title gives no volume number do not belong to this container and
                    // are passed over.
                    if (number <= 0)
                        continue;
                    if (ReadVolumeHeader(path, true) && m_headerIndexOffset != 0) {
                        indexVolume = number;
                        break;
                    }
                    if (m_headerFileError)
                        throw Stop{Stop::FileError};
                }
                if (indexVolume != 0 || m_recoveryMode)
                    break;
                m_volumeFolder = AskForVolumeFolder(-1);
            }
        }
        // The recovery read has then done all its work without an index, so there are no modules
        // to offer for a choice.
        if (m_recoveryMode) {
            RestoreSequential();
            return -1;
        }

        // Set before the name is asked for, and also the number EnsureReadSpace counts on from
        // when the index runs into a further volume.
        m_volumeNumber = indexVolume;
        const CString path = CombinePath(m_volumeFolder, GetVolumeFileName());
        if (!m_container.Open(path, CFile::modeRead | CFile::shareDenyRead)) {
            OnOpenError(path);
            return -1;
        }
        m_container.EnableReadCache();
        const uint64_t indexOffset = m_headerIndexOffset;
        // The offset is compared as an unsigned number before the cast, so a huge value from a
        // damaged header cannot turn into a negative position. The header of this volume was the
        // last one read, so m_oldLayout fits the entries that follow.
        if (indexOffset > m_container.GetLength() ||
            m_container.Seek(static_cast<int64_t>(indexOffset), CFile::begin) == CFile::kBadPosition ||
            ReadU16() != kBackupTagIndex)
            throw Stop{Stop::FileError};
        const uint32_t count = ReadU32();
        // The number of modules is returned as an int.
        if (count > INT_MAX)
            throw Stop{Stop::FileError};
        int infoEntries = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // The index may move to the next volume between two entries, not inside one:
            // ReadCounted refuses a name that runs past the end of the file.
            Need(4);
            auto module = std::make_unique<CPModuleInfo>();
            module->m_name = ReadCounted();
            module->m_startVolume = ReadU16();
            module->m_startOffset = ReadLength();
            module->m_compressed = ReadU32();
            if (IsBackupInfoEntry(*module))
                ++infoEntries;
            m_modules.push_back(std::move(module));
            ++m_moduleCount;
        }
        m_container.Abort();
        // Info entries stay in m_modules, where GetInfo and the content check need them, but the
        // caller's count leaves them out.
        return static_cast<int>(count) - infoEntries;
    } catch (const Stop& stop) {
        if (stop.kind == Stop::FileError)
            OnReadError(0);
    } catch (const std::bad_alloc&) {
        OnOutOfMemory();
    }
    // Reached after a failure; a list that was read halfway is dropped, so no module of it can be
    // selected.
    m_container.Abort();
    m_modules.clear();
    m_moduleCount = 0;
    return -1;
}

// ---- Module choice -----------------------------------------------------------------------------

namespace {

template <class Modules>
CPModuleInfo* NthModule(const Modules& modules, int index)
{
    if (index < 0)
        return nullptr;
    // The index goes down only at modules that are no info entries, which matches the count from
    // OpenForRestore. With info, A, info, B an index of 1 passes A as it drops to 0 and then
    // returns B.
    for (const auto& module : modules)
        if (!CPBackup::IsBackupInfoEntry(*module) && index-- == 0)
            return module.get();
    return nullptr;
}

} // namespace

CString CPBackup::GetModuleName(int index) const
{
    if (m_mode != BACKUP_MODE_RESTORE)
        return CString();
    const CPModuleInfo* module = NthModule(m_modules, index);
    return module ? module->m_name : CString();
}

void CPBackup::SelectModule(int index, const CString& folder)
{
    if (m_mode != BACKUP_MODE_RESTORE)
        return;
    // An index outside the list selects nothing. The folder gets its separator here because member
    // paths are made by plain joining.
    if (CPModuleInfo* module = NthModule(m_modules, index)) {
        module->m_baseFolder = folder;
        AddBackslash(module->m_baseFolder);
        module->m_selected = 1;
    }
}

// ---- Restoring through the index ---------------------------------------------------------------

int CPBackup::RestoreFromIndex(CString targetFolder)
{
    // Works in two phases: the chosen modules are first unpacked into files with temporary names,
    // and these are renamed after everything has been read and checked. Returns 1 when all of it
    // succeeded; a cancel, an error or a refused member gives 0.
    if (m_mode != BACKUP_MODE_RESTORE)
        return 0;
    AddBackslash(targetFolder);
    m_curModule = nullptr;
    m_curSubmodule = nullptr;
    m_curFile = nullptr;
    // The folder kept from OpenForRestore is reused if it was reading volume 1. Otherwise -1
    // matches no start volume, so the first module asks for its own.
    if (m_volumeNumber != 1)
        m_volumeNumber = -1;
    m_createdTemps.clear();
    m_createdFolders.clear();
    m_memberRefused = false;
    // The hash takes in names and unpacked data in the order of reading. Anything left out clears
    // m_readWhole, because the hash can then no longer equal the stored one.
    m_readHash.Reset();
    m_readWhole = true;
    // Temporary files left by an earlier restore that was cut off (some only half written) would
    // otherwise take their final names with this restore's files and replace newer ones.
    for (const auto& module : m_modules)
        if (!IsBackupInfoEntry(*module) && module->m_selected && !module->m_baseFolder.IsEmpty())
            DeleteTempFiles(module->m_baseFolder);
    try {
        for (auto& owned : m_modules) {
            CPModuleInfo& module = *owned;
            if (IsBackupInfoEntry(module)) {
                // The entry that carries the hash cannot be part of it; all the other info names
                // are.
                if (CompareNoCaseSv(GetBackupInfoKey(module.m_name), kBackupContentCheckKey) != 0)
                    m_readHash.AddText(module.m_name);
                continue;
            }
            if (!module.m_selected || module.m_baseFolder.IsEmpty()) {
                m_readWhole = false;
                continue;
            }
            m_readHash.AddText(module.m_name);
            m_curModule = &module;
            AddBackslash(module.m_baseFolder);
            const CString& base = module.m_baseFolder;
            // Emptied before the folder status is looked at, so that a folder which could not be
            // made again is handled like one that was not there.
            if (ClearModuleFolderFirst(&module) && !IsFolderEmpty(base) && !IsRootFolder(base)) {
                DeleteFolderTree(base);
                CreateFolder(base);
            }
            if (GetPathStatus(base) != PATH_STATUS_FOLDER) {
                const int decision = OnModuleFolderMissing(base);
                if (decision == BACKUP_ABORT)
                    throw Stop{Stop::Cancel};
                if (decision == BACKUP_SKIP) {
                    m_readWhole = false;
                    continue;
                }
                if (decision == BACKUP_GO_ON)
                    CreateFolderPath(base);
            }
            // The next module in the same volume goes on with the open file. For another one the
            // number is set one too low, since the folder question and VolumeFileExists are about
            // the volume after the current one: for volume 3 it is 2 here and 3 after the loop.
            if (m_volumeNumber != module.m_startVolume) {
                m_container.Abort();
                m_volumeNumber = module.m_startVolume - 1;
                for (;;) {
                    const CString folder = GetNextVolumeFolder();
                    if (folder.IsEmpty())
                        throw Stop{Stop::Cancel};
                    if (VolumeFileExists(m_volumeNumber + 1, folder)) {
                        m_volumeFolder = folder;
                        break;
                    }
                }
                ++m_volumeNumber;
            }
            // The header is not read again: the start offset from the index leads past it, and
            // ReadLength keeps the layout found in the last header read.
            if (!m_container.IsOpen()) {
                const CString path = CombinePath(m_volumeFolder, GetVolumeFileName());
                if (!m_container.Open(path, CFile::modeRead | CFile::shareDenyRead)) {
                    OnOpenError(path);
                    throw Stop{Stop::FileError};
                }
                m_container.EnableReadCache();
            }
            if (module.m_startOffset > m_container.GetLength() ||
                m_container.Seek(static_cast<int64_t>(module.m_startOffset), CFile::begin) == CFile::kBadPosition)
                throw Stop{Stop::FileError};
            Need(2);
            if (ReadU16() != kBackupTagModule)
                throw Stop{Stop::FileError};
            RestoreModuleSubmodules(module, true, nullptr, nullptr);
        }
        m_curModule = nullptr;
        OnRestoreDone(targetFolder);
        m_container.Abort();
    } catch (const Stop&) {
        // The files are closed before they are deleted. No file has taken its final name at this
        // point, so the files unpacked so far can all go.
        CloseRestoreFiles();
        DeleteCreatedTempFiles();
        OnReadError(0);
        m_curModule = nullptr;
        return 0;
    } catch (const std::bad_alloc&) {
        CloseRestoreFiles();
        DeleteCreatedTempFiles();
        OnOutOfMemory();
        m_curModule = nullptr;
        return 0;
    }

    // A container that carries its content check and was read whole must give the same hash:
    // a damaged name or damaged data is refused before any restored file takes its name.
    const CString expected = GetInfo(kBackupContentCheckKey);
    // A partial restore has no hash to compare, and a container without the entry is accepted as
    // it is.
    if (!expected.IsEmpty() && m_readWhole && FormatBackupContentHash(m_readHash.Value()).CompareNoCase(expected) != 0) {
        TraceLog("Restore: the container's content check does not match what was read.");
        DeleteCreatedTempFiles();
        OnReadError(0);
        return 0;
    }

    // Only now, with every module through, do the restored files replace the old ones. A file
    // that would replace a folder (the container made one for another member) fails the whole
    // restore before any file is renamed.
    for (const CString& temp : m_createdTemps) {
        // Either separator may occur, depending on the form of the base folder. With neither, cut
        // is -1 and the whole text is the name.
        const int cut = std::max(temp.ReverseFind('/'), temp.ReverseFind('\\'));
        const CString finalPath = temp.Left(cut + 1) + FinalNameOfBackupTemp(temp.Mid(cut + 1));
        if (GetPathStatus(temp) == PATH_STATUS_FILE && GetPathStatus(finalPath) == PATH_STATUS_FOLDER) {
            TraceLog(StrFormat("Restore: '%s' would replace a folder.", finalPath));
            DeleteCreatedTempFiles();
            OnReadError(0);
            return 0;
        }
    }
    bool clean = true;
    CString failedFolder;
    for (const auto& module : m_modules) {
        if (IsBackupInfoEntry(*module) || !module->m_selected || module->m_baseFolder.IsEmpty())
            continue;
        if (GetPathStatus(module->m_baseFolder) != PATH_STATUS_FOLDER)
            continue;
        // The modules after a failed one are still renamed; the message names the first folder
        // that failed.
        if (!RenameTempFiles(module->m_baseFolder)) {
            TraceLog(StrFormat("Error in RenameAllTempFiles('%s').", module->m_baseFolder));
            if (clean)
                failedFolder = module->m_baseFolder;
            clean = false;
        }
    }
    if (!clean) {
        // What did not take its name is removed, so that no temporary file stays behind.
        DeleteCreatedTempFiles();
        WarningBox(StrFormatRes(IDS_BACKUP_RENAME_FAILED, failedFolder));
        return 0;
    }
    m_createdTemps.clear();
    m_createdFolders.clear();
    // The members that were restored have their names; a refused one keeps this from being
    // reported as a complete restore.
    if (m_memberRefused)
        return 0;
    OnFinished();
    return 1;
}

// Reads submodules from just behind a module's tag up to the tag that ends the module. A restore
// through the index passes no endTag and finds the next module by its offset. The recovery read
// has no offsets, so it takes the tag, already read, to learn whether another module follows.
void CPBackup::RestoreModuleSubmodules(CPModuleInfo& module, bool confirm, uint16_t* endTag, bool* anySubmodule)
{
    if (anySubmodule)
        *anySubmodule = false;
    for (;;) {
        // EnsureReadSpace has reported the trouble itself when it answers false. As a cancel it
        // lets the recovery read give the files finished so far their names.
        if (!EnsureReadSpace(2))
            throw Stop{Stop::Cancel};
        const uint16_t tag = ReadU16();
        if (tag != kBackupTagSubmodule) {
            // A module ends where the next one or the index begins; anything else is damage.
            if (tag != kBackupTagModule && tag != kBackupTagIndex)
                throw Stop{Stop::FileError};
            if (endTag) {
                *endTag = tag;
                return;
            }
            ReportProgress(module.m_name, module.m_baseFolder, CString(), CString(), 0, 0);
            return;
        }
        if (anySubmodule)
            *anySubmodule = true;
        Need(4);
        CString submoduleName = ReadCounted();
        m_readHash.AddText(submoduleName);
        if (confirm) {
            const int decision = ConfirmRestoreSubmodule(module.m_name, submoduleName);
            if (decision == BACKUP_ABORT)
                throw Stop{Stop::Cancel};
            if (decision == BACKUP_SKIP) {
                m_readWhole = false;
                // The records have to be read through even when nothing is wanted from them, as
                // the next submodule is found only behind them.
                SkipRestOfSubmodule(module);
                continue;
            }
        }
        // A submodule may have no files at all; it is then reported as restored at once.
        if (PeekTag() == kBackupTagFile)
            RestoreSubmoduleFiles(module, submoduleName);
        else
            OnSubmoduleRestored(module.m_name, submoduleName);
    }
}

// Decides what happens to one member, and may change its name through ConfirmRestoreFile. The name
// is tested before the question, and again after it when the answer is a different one, so a
// replacement is held to the same rules as a stored name.
int CPBackup::DecideOnEntry(const CString& baseFolder, CString& name)
{
    // A stored name with the temporary marker would take part in the final renaming of this or
    // a later restore and could replace the user's file there.
    auto refused = [&] {
        // The mark is recognised in any case when files are renamed, so it is looked for in any
        // case here as well.
        CString upper = name;
        upper.MakeUpper();
        if (IsSafeStoredName(name) && upper.Find(kBackupTempMark) < 0)
            return false;
        WarningBox(StrFormatRes(IDS_BACKUP_UNSAFE_NAME, name));
        m_memberRefused = true;
        return true;
    };
    if (refused())
        return BACKUP_SKIP_FILE;
    const CString asked = name;
    const int decision = ConfirmRestoreFile(baseFolder, name);
    if (decision == BACKUP_ABORT || decision == BACKUP_SKIP || decision == BACKUP_SKIP_FILE)
        return decision;
    if (name != asked && refused())
        return BACKUP_SKIP_FILE;
    return decision;
}

void CPBackup::RestoreSubmoduleFiles(CPModuleInfo& module, CString& submoduleName)
{
    m_restSubmodule = submoduleName;
    for (;;) {
        // Kept so that skipping the submodule can return to this entry and read it again from its
        // tag. The caller's PeekTag, or the one at the end of the loop, has already moved to the
        // entry's volume, so the position belongs to the file that is open now.
        const uint64_t entryPosition = m_container.GetPosition();
        const FileEntry entry = ReadFileEntry();
        // The stored name goes in before MapRestoredName can change it, so a restore under other
        // names gives the same hash.
        m_readHash.AddText(entry.name);
        CString name = MapRestoredName(entry.name);
        const int decision = DecideOnEntry(module.m_baseFolder, name);
        if (decision == BACKUP_ABORT)
            throw Stop{Stop::Cancel};
        if (decision == BACKUP_SKIP_FILE)
            m_readWhole = false;
        // BACKUP_SKIP leaves out this file and the rest of the submodule, BACKUP_SKIP_FILE this
        // file alone.
        if (decision == BACKUP_SKIP) {
            m_readWhole = false;
            if (m_container.Seek(static_cast<int64_t>(entryPosition), CFile::begin) == CFile::kBadPosition)
                throw Stop{Stop::FileError};
            SkipRestOfSubmodule(module);
            OnSubmoduleRestored(module.m_name, submoduleName);
            return;
        }
        m_restFile = name;
        m_restSize = entry.size;
        CString tempPath;
        bool restored = false;
        if (!module.m_compressed) {
            restored = ExtractStored(module, entry, name, decision != BACKUP_SKIP_FILE, tempPath);
            if (!restored)
                m_readWhole = false;
        } else {
            ReadCompressedLength();
            // A skipped file is treated like a target that is left out: 2 means pass over the
            // data, 1 end the restore, 0 unpack.
            const int opened = decision == BACKUP_SKIP_FILE ? 2 : OpenTempTarget(module, name, tempPath);
            if (opened == 1)
                throw Stop{Stop::Cancel};
            if (opened == 2) {
                m_readWhole = false;
                SkipCompressedData();
            } else {
                ExplodeEntry(module, entry);
                // Closing can be where a write error first shows, so the file counts as restored
                // only after it.
                if (!m_targetFile.Close()) {
                    OnWriteError();
                    throw Stop{Stop::FileError};
                }
                // An empty m_currentTemp says that no file is half written; the recovery read
                // deletes the one named here when it is cut off.
                m_currentTemp.Empty();
                restored = true;
            }
        }
        // Done after the file is closed, since further writing would change the times again.
        if (restored)
            ApplyEntryStatus(tempPath, entry);
        if (PeekTag() != kBackupTagFile) {
            OnSubmoduleRestored(module.m_name, submoduleName);
            return;
        }
    }
}

// Reads an entry from its tag up to its size and stops in front of the data, or of the length
// field if the data is compressed. The size is that of the unpacked file.
CPBackup::FileEntry CPBackup::ReadFileEntry()
{
    Need(2);
    if (ReadU16() != kBackupTagFile)
        throw Stop{Stop::FileError};
    FileEntry entry;
    entry.name = ReadCounted();
    ReadExact(entry.ctime, kBackupTimeTextSize);
    ReadExact(entry.mtime, kBackupTimeTextSize);
    ReadExact(&entry.attribute, 1);
    entry.size = ReadLength();
    return entry;
}

// Starts the first part of a compressed file. EnsureReadSpace sets the same counter for the parts
// in later volumes.
void CPBackup::ReadCompressedLength()
{
    m_remaining = ReadLength();
    // The length of each part counts only the bytes in its own volume.
    if (m_remaining > m_container.GetRemaining())
        throw Stop{Stop::FileError};
}

void CPBackup::SkipCompressedData()
{
    // Tells EnsureReadSpace to look for "CF" behind the header of the next volume and to load that
    // part's count.
    m_inCompressedData = true;
    for (;;) {
        if (m_remaining != 0 &&
            m_container.Seek(static_cast<int64_t>(m_remaining), CFile::current) == CFile::kBadPosition)
            throw Stop{Stop::FileError};
        m_remaining = 0;
        // A part that ends before the end of its volume is the last one.
        if (m_container.GetRemaining() > 0)
            break;
        // The data filled its volume, so the next one must be opened to see whether it goes on. If
        // "CF" with 1200 follows, the loop skips 1200 more bytes; if not, m_continued stays false
        // and the position is already at the next record.
        m_continued = false;
        Need(1);
        if (!m_continued)
            break;
    }
    m_inCompressedData = false;
}

void CPBackup::SkipRestOfSubmodule(CPModuleInfo& module)
{
    // The names passed over here do not go into the hash; both callers have cleared m_readWhole
    // before.
    while (PeekTag() == kBackupTagFile) {
        const FileEntry entry = ReadFileEntry();
        if (module.m_compressed) {
            ReadCompressedLength();
            SkipCompressedData();
        } else {
            CString unused;
            ExtractStored(module, entry, entry.name, false, unused);
        }
    }
}

// Works out the temporary path from the texts alone. For the base "/data/" and the name
// "sub\x.txt" the folder is "/data/sub/", the file name "x.txt" and the result
// "/data/sub/~PBTMP~x.txt~PBTMP~". The temporary file lies in its final folder, so it later needs
// no more than a new name there.
CString CPBackup::TempPathFor(const CPModuleInfo& module, const CString& name, CString& folder, CString& fileName) const
{
    const bool windowsForm = IsWindowsFormPath(module.m_baseFolder);
    const char separator = windowsForm ? '\\' : '/';
    const CString relative = StoredNameToPath(name, windowsForm);
    const int cut = relative.ReverseFind(separator);
    CString subfolder = cut >= 0 ? relative.Left(cut + 1) : CString();
    subfolder.TrimLeft(separator);
    fileName = relative.Mid(cut + 1);
    folder = module.m_baseFolder + subfolder;
    return folder + kBackupTempMark + fileName + kBackupTempMark;
}

// Opens the temporary file of a member as m_targetFile. Returns 0 when it is open, 1 when the
// restore shall stop and 2 when this member is left out. Folder and file are reached through
// descriptors, so a folder exchanged on the way cannot lead the write elsewhere.
int CPBackup::OpenTempTarget(CPModuleInfo& module, const CString& name, CString& tempPath)
{
    CString folder, fileName;
    tempPath = TempPathFor(module, name, folder, fileName);
    const bool windowsForm = IsWindowsFormPath(module.m_baseFolder);
    const char separator = windowsForm ? '\\' : '/';
    const CString subfolder = folder.Mid(module.m_baseFolder.GetLength());
    const CString tempName = CString(kBackupTempMark) + fileName + kBackupTempMark;
    const std::string nativeTemp = AnsiToUtf8(tempName.view());
    const std::string nativeFile = AnsiToUtf8(fileName.view());
    // A member never reaches a file through a link, nor replaces one: it is refused like a name
    // that leaves the target folder.
    auto refuse = [&] {
        WarningBox(StrFormatRes(IDS_BACKUP_UNSAFE_NAME, name));
        m_memberRefused = true;
        return 2;
    };
    Descriptor dir;
    CString openedFolder;
    FolderWalk walk = OpenMemberFolder(module.m_baseFolder, subfolder, separator, dir, openedFolder, m_createdFolders);
    if (walk == FolderWalk::ThroughLink)
        return refuse();
    if (IsTempPathTooLong(folder, tempName)) {
        // The first button leaves out this member, any other answer ends the restore.
        const int button = PMessageBoxQuestion(StrFormatRes(IDS_BACKUP_NAME_TOO_LONG, folder + fileName),
                                               LoadResString(IDS_BACKUP_NAME_TOO_LONG_BUTTONS));
        return button == 1 ? 2 : 1;
    }
    for (;;) {
        if (walk == FolderWalk::Opened) {
            // Replaces the path from TempPathFor, because the folders may be written in another
            // case on disk and the later steps go by this path.
            tempPath = openedFolder + tempName;
            const std::string existing = EntryNamed(dir.Get(), nativeFile);
            if (!existing.empty() && IsLinkIn(dir.Get(), existing))
                return refuse();
            // No file of a restore replaces a folder: its final rename would fail after the
            // other files had replaced theirs. A container asking for it is damaged.
            if (!existing.empty() && IsFolderIn(dir.Get(), existing)) {
                TraceLog(StrFormat("Restore: member '%s' would replace a folder.", name));
                throw Stop{Stop::FileError};
            }
            struct stat st;
            // A read-only temporary file left behind would make the open fail, so its owner gets
            // the right to write. This is done for a regular file and not for a link.
            if (fstatat(dir.Get(), nativeTemp.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                !(st.st_mode & S_IWUSR))
                fchmodat(dir.Get(), nativeTemp.c_str(), (st.st_mode & 07777) | S_IWUSR, 0);
            const int fd = openat(dir.Get(), nativeTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_targetFile.Attach(fd, tempPath);
                break;
            }
            if (IsLinkIn(dir.Get(), nativeTemp))
                return refuse();
        }
        // Reached when the folder or the file could not be opened. Unless the answer is to give
        // up, the whole way from the base folder is walked again, since the cause may have been
        // anywhere along it.
        if (OnOpenError(tempPath) == BACKUP_GIVE_UP)
            return 1;
        walk = OpenMemberFolder(module.m_baseFolder, subfolder, separator, dir, openedFolder, m_createdFolders);
        if (walk == FolderWalk::ThroughLink)
            return refuse();
    }
    // Noted only once the file is open, so the clean-up has no path in its list that this restore
    // did not write.
    m_createdTemps.push_back(tempPath);
    m_currentTemp = tempPath;
    m_bytesDone = 0;
    return 0;
}

// Copies uncompressed data to a new file, or passes over it when write is false. Returns whether a
// file was written, which is also false when OpenTempTarget left the member out; the data is still
// passed over then, so that the position ends at the next record.
bool CPBackup::ExtractStored(CPModuleInfo& module, const FileEntry& entry, const CString& name, bool write,
                             CString& tempPath)
{
    if (write) {
        const int opened = OpenTempTarget(module, name, tempPath);
        if (opened == 1)
            throw Stop{Stop::Cancel};
        write = opened == 0;
    }
    std::vector<uint8_t> buffer(write ? kStoredChunk : 0);
    uint64_t left = entry.size;
    try {
        while (left > 0) {
            if (write)
                ReportProgress(module.m_name, module.m_baseFolder, m_restSubmodule, name, entry.size - left, entry.size);
            // Opens the next volume when this one is used up; the data goes on right behind its
            // header. With 100000 bytes to copy and 40000 left in the volume, the chunks are 32768
            // and 7232, then 32768 and 27232 from the next.
            Need(1);
            const auto chunk = static_cast<unsigned>(
                std::min<uint64_t>({left, m_container.GetRemaining(), kStoredChunk}));
            if (chunk == 0)
                throw Stop{Stop::FileError};
            if (write) {
                if (m_container.Read(buffer.data(), chunk) != chunk) {
                    OnReadError(0);
                    throw Stop{Stop::FileError};
                }
                if (!m_targetFile.Write(buffer.data(), chunk)) {
                    OnWriteError();
                    throw Stop{Stop::FileError};
                }
                m_readHash.Add(buffer.data(), chunk);
            } else if (m_container.Seek(chunk, CFile::current) == CFile::kBadPosition) {
                throw Stop{Stop::FileError};
            }
            left -= chunk;
        }
        if (write) {
            if (!m_targetFile.Close()) {
                OnWriteError();
                throw Stop{Stop::FileError};
            }
            m_currentTemp.Empty();
            // The loop reports before each chunk, so the full size is reported here; for an empty
            // file this is the only report.
            ReportProgress(module.m_name, module.m_baseFolder, m_restSubmodule, name, entry.size, entry.size);
        }
    } catch (...) {
        // By now write tells whether this call opened a file, so no other file is touched when the
        // member was being passed over.
        if (write) {
            m_targetFile.Abort();
            DeleteFileEx(tempPath, true);
            m_currentTemp.Empty();
        }
        throw;
    }
    return write;
}

// Unpacks one compressed entry into m_targetFile through two callbacks. A Stop raised while
// reading does not pass through the decoder: the callback keeps it in m_pendingStop and answers
// with a failure, and it is thrown again after the decoder has returned.
void CPBackup::ExplodeEntry(CPModuleInfo& module, const FileEntry& entry)
{
    // An empty file needs no decoding; compressed bytes stored for it are passed over.
    if (entry.size == 0) {
        if (m_remaining != 0)
            SkipCompressedData();
        return;
    }
    uint64_t written = 0;
    auto read = [&](uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
        try {
            // When the volume is used up this opens the next one and loads m_remaining with the
            // count there. An answer of false ends the input, and the decoder finds the stream too
            // short.
            if (!EnsureReadSpace(1))
                return 0;
            uint64_t want = capacity;
            if ((m_remaining >> 32) == 0)
                want = std::min<uint64_t>(want, m_remaining);
            // Once the part is used up nothing is read, although records may follow in this
            // volume; the decoder sees the end of its input.
            const unsigned got = want == 0 ? 0 : m_container.Read(buffer, static_cast<unsigned>(want));
            m_bytesDone += got;
            m_remaining -= std::min<uint64_t>(got, m_remaining);
            ReportProgress(module.m_name, module.m_baseFolder, m_restSubmodule, m_restFile, m_bytesDone, m_restSize);
            return static_cast<std::ptrdiff_t>(got);
        } catch (const Stop& stop) {
            m_pendingStop = std::make_unique<Stop>(stop);
            return -1;
        }
    };
    auto write = [&](const uint8_t* data, std::size_t size) -> bool {
        if (!m_targetFile.Write(data, static_cast<unsigned>(size))) {
            OnWriteError();
            m_pendingStop = std::make_unique<Stop>(Stop{Stop::FileError});
            return false;
        }
        m_readHash.Add(data, size);
        written += size;
        return true;
    };
    m_inCompressedData = true;
    // The entry's size bounds the output, so that a damaged stream cannot fill the disk.
    const std::size_t limit = entry.size > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(entry.size);
    const dcl::Result result = dcl::Explode(read, write, limit);
    m_inCompressedData = false;
    // Looked at before the result, which would merely reflect that a callback gave up. The member
    // is cleared before the throw, so that the next entry does not find an old Stop.
    if (m_pendingStop) {
        const Stop stop = *m_pendingStop;
        m_pendingStop.reset();
        throw stop;
    }
    // A stream that decodes without an error but gives fewer bytes than the entry's size is
    // damaged too.
    if (result != dcl::Result::Ok || written != entry.size) {
        TraceLog(StrFormat("Explode of '%s' failed: %s", m_restFile, dcl::ResultName(result)));
        throw Stop{Stop::FileError};
    }
    // Bytes after the end of the stream, in this volume, belong to nothing.
    if (m_remaining != 0 && m_remaining <= m_container.GetRemaining())
        m_container.Seek(static_cast<int64_t>(m_remaining), CFile::current);
    m_remaining = 0;
}

void CPBackup::ApplyEntryStatus(const CString& path, const FileEntry& entry)
{
    const FILETIME created = ParseBackupFileTime(entry.ctime);
    const FILETIME modified = ParseBackupFileTime(entry.mtime);
    // The times go before the attributes, because a read-only file could refuse them. The results
    // are not looked at: a file whose status cannot be set still counts as restored.
    SetFileTimes(path, &created, nullptr, &modified);
    SetFileAttributes(path, entry.attribute);
}

void CPBackup::CloseRestoreFiles()
{
    m_container.Abort();
    m_targetFile.Abort();
    // A Stop thrown inside compressed data leaves this set. Without the reset, the next volume
    // opened for some other purpose would be searched for a continuation.
    m_inCompressedData = false;
    m_pendingStop.reset();
}

// After a renaming that succeeded in part, the temporary paths of the files already renamed no
// longer exist, so this removes the remaining ones.
void CPBackup::DeleteCreatedTempFiles()
{
    for (const CString& path : m_createdTemps)
        DeleteFileEx(path, true);
    m_createdTemps.clear();
    m_currentTemp.Empty();
    // The folders made for the members go too, the innermost first; one that holds anything
    // now (a renamed file, the user's own) stays.
    for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it) {
        std::string native;
        if (ToNativePath(*it, native))
            rmdir(native.c_str());
    }
    m_createdFolders.clear();
}

// ---- Temporary names ---------------------------------------------------------------------------

namespace {

// Calls visit for every temporary file below a folder (folder, path, name); stops with false
// at the first visit that answers false.
bool ForEachTempFile(const CString& folder,
                     const std::function<bool(const CString& folder, const CString& path, const CString& name)>& visit)
{
    // An empty name means that there is nothing to visit, not that the current folder is meant.
    if (folder.IsEmpty())
        return true;
    CPFileFind find;
    if (!find.FindFile(CombinePath(folder, "*.*")))
        return true;
    while (find.FindNextFile()) {
        if (find.IsDots())
            continue;
        if (find.IsDirectory()) {
            // A false from below is passed up at once, so a single failed visit ends the whole
            // walk.
            if (!ForEachTempFile(find.GetFilePath(), visit))
                return false;
        } else if (IsBackupTempName(find.GetFileName()) && !visit(folder, find.GetFilePath(), find.GetFileName())) {
            return false;
        }
    }
    return true;
}

} // namespace

// Gives the temporary files below a folder their final names, each within its own folder. Stops
// with false at the first one that cannot be renamed; those already done keep their new names.
bool CPBackup::RenameTempFiles(const CString& folder)
{
    return ForEachTempFile(folder, [](const CString& where, const CString& path, const CString& name) {
        const CString finalName = FinalNameOfBackupTemp(name);
        if (finalName.IsEmpty())
            return true;
        // A restore never makes a link: one with a temporary name is no file of it, and its
        // status calls would reach what it points to. It is left for the clean-up.
        const uint32_t attributes = GetFileAttributes(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return true;
        const CString finalPath = CombinePath(where, finalName);
        FileInfo status;
        // Read before ClearReadOnly changes the attributes. The status is put back on the final
        // file after the rename, or on the temporary one when the rename fails.
        const bool haveStatus = GetFileInfo(path, status);
        ClearReadOnly(path);
        // One atomic rename replaces the old file: there is no moment without either.
        if (!MoveFileEx(path, finalPath, MOVEFILE_REPLACE_EXISTING)) {
            if (haveStatus)
                SetFileAttributes(path, status.attributes);
            return false;
        }
        if (haveStatus) {
            SetFileTimes(finalPath, &status.creationTime, nullptr, &status.lastWriteTime);
            SetFileAttributes(finalPath, status.attributes);
        }
        return true;
    });
}

// Goes by the mark in the name and not by m_createdTemps, so it also finds what an earlier run
// left behind.
bool CPBackup::DeleteTempFiles(const CString& folder)
{
    return ForEachTempFile(folder, [](const CString&, const CString& path, const CString&) {
        return DeleteFileEx(path, true);
    });
}

// ---- The recovery read -------------------------------------------------------------------------

void CPBackup::RestoreSequential()
{
    CString folder;
    MakeTempSubfolder(folder, "SeqBackupRead", kTempFolderMessage, false);
    if (folder.IsEmpty())
        return;
    m_recoveryFolder = folder;
    // One module record serves for every module in turn. With no index to say otherwise, the data
    // is read as compressed.
    auto work = std::make_unique<CPModuleInfo>();
    work->m_compressed = 1;
    work->m_selected = 1;
    work->m_startVolume = 0;
    // Volume 0 with an empty folder makes the first EnsureReadSpace open volume 1.
    m_volumeNumber = 0;
    m_volumeFolder.Empty();
    m_createdTemps.clear();
    m_createdFolders.clear();
    // The open file is closed before it is deleted, and CloseRestoreFiles then resets the state of
    // the reading that was broken off.
    auto dropCurrent = [this] {
        m_targetFile.Abort();
        // A file cut off in the middle never takes a final name.
        if (!m_currentTemp.IsEmpty())
            DeleteFileEx(m_currentTemp, true);
        m_currentTemp.Empty();
        CloseRestoreFiles();
    };
    try {
        m_curModule = work.get();
        if (!EnsureReadSpace(2))
            throw Stop{Stop::Cancel};
        if (ReadU16() != kBackupTagModule)
            throw Stop{Stop::FileError};
        // The loop has no exit of its own and is left by a Stop.
        for (int k = 1;;) {
            work->m_name.Format("Module%d", k);
            // The first module goes into the recovery folder itself, the second into its subfolder
            // "Module2", and so on.
            work->m_baseFolder = k == 1 ? folder : CombineFolderPath(folder, work->m_name);
            AddBackslash(work->m_baseFolder);
            uint16_t endTag = 0;
            bool anySubmodule = false;
            RestoreModuleSubmodules(*work, false, &endTag, &anySubmodule);
            // Info entries and other modules without submodules take no number.
            if (anySubmodule)
                ++k;
            // The tag has been read already, so the next round starts just behind it, where
            // RestoreModuleSubmodules expects to begin.
            if (endTag != kBackupTagModule)
                throw Stop{Stop::FileError};
        }
    } catch (const Stop& stop) {
        dropCurrent();
        if (stop.kind == Stop::FileError) {
            if (!m_volumeFolder.IsEmpty())
                OnReadError(0);
        } else {
            RenameTempFiles(folder);
        }
    } catch (const std::bad_alloc&) {
        dropCurrent();
        OnOutOfMemory();
        RenameTempFiles(folder);
    }
    // It points to the local module record, which is gone once this method returns.
    m_curModule = nullptr;
    m_createdTemps.clear();
    m_createdFolders.clear();
}
