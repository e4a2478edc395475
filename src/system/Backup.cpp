/*
 * Collects modules, submodules and files into a tree and writes them as a backup container that
 * can spread over several numbered volumes. Run leads to WriteContainer, which writes the entries
 * in tree order, packs each file's bytes and closes with an index of the modules. Before writing,
 * EnsureWriteSpace checks the free space and, when it runs short, finishes the current volume and
 * opens the next; length and offset fields are written provisionally and patched once known.
 * Failures travel as Stop exceptions, and virtual hooks put questions and messages to the user. In
 * restore mode the collecting and writing methods decline to work and Run hands over to
 * RestoreFromIndex.
 */
#include "system/Backup.h"

#include "platform/dcl/Dcl.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "system/BackupStrings.h"
#include "system/FileFind.h"
#include "system/FileStatus.h"
#include "system/MessageBox.h"
#include "system/OpenFolder.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

// The static local is built on first use, so a sender can be set even while other globals are
// still being constructed. It is shared by all backup objects.
std::function<int(const CString&)>& MailSender()
{
    static std::function<int(const CString&)> sender;
    return sender;
}

// The name of the probe file by which a new volume's folder shows that it takes files.
constexpr const char* kWriteProbeName = "~Q~E~L~M.~~~";

} // namespace

void SetBackupMailSender(std::function<int(const CString& request)> sender)
{
    MailSender() = std::move(sender);
}

// ---- Construction ------------------------------------------------------------------------------

CPBackup::CPBackup(int mode) : m_mode(mode), m_volumePrefix(kDefaultVolumePrefix), m_kind(kDefaultBackupKind)
{
    Reset();
}

CPBackup::~CPBackup()
{
    Reset();
}

// Brings the object back to an empty tree. The raw pointers refer to entries owned by m_modules,
// so they are cleared along with it. Date and time are taken once here, which gives each volume of
// a set the same stamp however long the writing takes.
void CPBackup::Reset()
{
    m_modules.clear();
    m_stampDate = CPDate::CPDateToday();
    m_stampTime = CPTime::CPTimeNow();
    m_currentModule = nullptr;
    m_curModule = nullptr;
    m_curSubmodule = nullptr;
    m_curFile = nullptr;
    m_moduleCount = 0;
    m_submoduleCount = 0;
    m_volumeNumber = -1;
    m_volumeFolder.Empty();
    m_unstorableFile.Empty();
}

// ---- Hook defaults -----------------------------------------------------------------------------

int CPBackup::OnRestoreDone(const CString&) { return 1; }

bool CPBackup::ClearModuleFolderFirst(CPModuleInfo*) { return false; }

// An empty result means the user cancelled, and GetNextVolumeFolder passes it on as such. Volume
// -1 asks for the last disk instead of a numbered one.
CString CPBackup::AskForVolumeFolder(int volume)
{
    const CString text = volume == -1 ? LoadResString(IDS_BACKUP_INSERT_LAST_DISK)
                                      : StrFormatRes(IDS_BACKUP_INSERT_DISK, volume);
    return QuestionBox(MB_OKCANCEL | MB_ICONQUESTION, text) == IDOK ? CString("A:\\") : CString();
}

CString CPBackup::AskForVolumeFolderAgain(int volume) { return AskForVolumeFolder(volume); }

// BACKUP_GO_ON makes the new module replace the old one of that name; see ResolveDuplicates.
int CPBackup::OnDuplicateModule()
{
    WarningBoxId(IDS_BACKUP_DUPLICATE_MODULE);
    return BACKUP_GO_ON;
}

int CPBackup::OnDuplicateSubmodule()
{
    WarningBoxId(IDS_BACKUP_DUPLICATE_MODULE);
    return BACKUP_GO_ON;
}

int CPBackup::OnWriteError()
{
    WarningBox(StrFormatRes(IDS_BACKUP_WRITE_ERROR, AbortText()));
    return BACKUP_GIVE_UP;
}

int CPBackup::OnReadError(int)
{
    WarningBox(StrFormatRes(IDS_BACKUP_READ_ERROR, AbortText()));
    return BACKUP_GIVE_UP;
}

// BACKUP_GIVE_UP ends the open loops in WriteFileEntry and OpenNextWriteVolume; with another
// answer they try the same path again, so an override that never gives up can loop without end.
int CPBackup::OnOpenError(const CString&)
{
    WarningBox(StrFormatRes(IDS_BACKUP_OPEN_ERROR, AbortText()));
    return BACKUP_GIVE_UP;
}

int CPBackup::OnFolderMissing(const CString& path)
{
    WarningBox(StrFormatRes(IDS_BACKUP_FOLDER_MISSING, path));
    return BACKUP_GO_ON;
}

int CPBackup::OnOutOfMemory()
{
    WarningBox(StrFormatRes(IDS_BACKUP_OUT_OF_MEMORY, AbortText()));
    return BACKUP_GIVE_UP;
}

// An answer other than BACKUP_GO_ON rejects the folder, and the volume search then asks for
// another one.
int CPBackup::OnFolderNotEmpty(const CString&)
{
    WarningBoxId(IDS_BACKUP_FOLDER_NOT_EMPTY);
    return BACKUP_SKIP;
}

void CPBackup::OnWriteProtected(const CString&) { WarningBoxId(IDS_BACKUP_WRITE_PROTECTED); }

// BACKUP_GO_ON is the permission to delete the volume files found in the folder; the default
// refuses it.
int CPBackup::OnBackupPresent(const CString&)
{
    WarningBoxId(IDS_BACKUP_BACKUP_PRESENT);
    return BACKUP_SKIP;
}

int CPBackup::ConfirmRestoreFile(const CString&, CString&) { return BACKUP_GO_ON; }

// The text handed to the mail sender is five bytes of value 1 followed by the path of the volume
// file.
CString CPBackup::GetMailRequest()
{
    return CString("\x01\x01\x01\x01\x01") + CombinePath(m_volumeFolder, GetVolumeFileName());
}

int CPBackup::ShouldSendMail() { return 1; }

// Gets -1 when no mail was tried, otherwise the sender's result, where 2 stands for failure.
// Returning true lets Run delete the volume file.
bool CPBackup::DeleteMailedVolume(int) { return true; }

void CPBackup::OnWrongKind(uint16_t) { WarningBoxId(IDS_BACKUP_WRONG_KIND); }

void CPBackup::OnBadVersion(uint32_t) { WarningBoxId(IDS_BACKUP_BAD_VERSION); }

void CPBackup::OnNotAContainer(const CString& path) { WarningBox(StrFormatRes(IDS_BACKUP_NOT_A_CONTAINER, path)); }

void CPBackup::OnUnstorableName(const CString& path) { WarningBox(StrFormatRes(IDS_BACKUP_UNSTORABLE_NAME, path)); }

int CPBackup::OnModuleFolderMissing(const CString&) { return BACKUP_SKIP; }

int CPBackup::ConfirmRestoreSubmodule(const CString&, CString&) { return BACKUP_GO_ON; }

void CPBackup::OnCancelled() { WarningBox(AbortText()); }

// Turns a refusal from OnProgress into an exception, so that a cancel leaves the nested write
// steps at once. Inside the packing callbacks it is caught and thrown again after Implode has
// returned.
void CPBackup::ReportProgress(const CString& moduleName, const CString& baseFolder, const CString& submoduleName,
                              const CString& fileName, uint64_t done, uint64_t total)
{
    if (!OnProgress(moduleName, baseFolder, submoduleName, fileName, done, total)) {
        OnCancelled();
        throw Stop{Stop::FileError};
    }
}

void CPBackup::OnFinished()
{
    if (m_mode == BACKUP_MODE_RESTORE) {
        InfoBoxId(IDS_BACKUP_RESTORE_DONE);
        return;
    }
    if (m_mode == BACKUP_MODE_MAIL || m_volumeFolder.IsEmpty()) {
        InfoBoxId(IDS_BACKUP_DONE);
        return;
    }
    // This system has no CD recorder with a drive letter, so the folder offered is always the
    // volume folder.
    if (PMessageBoxInfoRes(IDS_BACKUP_DONE, IDS_BACKUP_DONE_BUTTONS) == 2)
        OpenFolderWindow(m_volumeFolder, true, true);
}

void CPBackup::OnBeforeBurn() {}

void CPBackup::OnBurnFailed() { WarningBoxId(IDS_BACKUP_BURN_FAILED); }

bool CPBackup::OnProgress(const CString&, const CString&, const CString&, const CString&, uint64_t, uint64_t)
{
    return true;
}

// Built from the current m_volumeNumber: prefix "Vol", number 3 and extension "bak" give
// "Vol3.bak". Code that still needs the old volume's path has to build it before the number is
// raised.
CString CPBackup::GetVolumeFileName()
{
    CString name;
    name.Format("%s%d.%s", GetVolumePrefix().GetString(), m_volumeNumber, GetVolumeExtension().GetString());
    return name;
}

CString CPBackup::GetVolumeExtension() { return LoadResString(IDS_BACKUP_EXTENSION); }

// Decides whether a folder may take a new volume. Old volume files are dealt with first; once
// their deletion is agreed to, other files in the folder raise no further question.
bool CPBackup::PrepareVolumeFolder(const CString& folder)
{
    const std::vector<CString> volumes = FindVolumeFiles(folder);
    if (!volumes.empty()) {
        if (OnBackupPresent(folder) != BACKUP_GO_ON)
            return false;
        for (const CString& path : volumes)
            DeleteFile(path);
        return true;
    }
    // The first entry besides the dot folders settles the matter, so OnFolderNotEmpty is asked at
    // most once.
    CPFileFind find;
    if (find.FindFile(CombinePath(folder, "*.*")))
        while (find.FindNextFile())
            if (!find.IsDots())
                return OnFolderNotEmpty(folder) == BACKUP_GO_ON;
    return true;
}

CString CPBackup::MapRestoredName(const CString& name) { return name; }

void CPBackup::OnSubmoduleRestored(const CString&, CString&) {}

bool CPBackup::IncludeSubmodule(const CString&, const CString&) { return true; }

bool CPBackup::AcceptOtherKind(uint16_t, uint16_t) { return false; }

CString CPBackup::GetVolumePrefix() { return m_volumePrefix; }

// Skips as many characters as the prefix has, without comparing them, and reads the digits after
// it: with prefix "Vol", "Vol12" gives 12. A title that is too short or has no number there gives
// 0.
int CPBackup::GetVolumeNumber(const CString& fileTitle)
{
    const int skip = GetVolumePrefix().GetLength();
    if (fileTitle.GetLength() < skip)
        return 0;
    // Read as atoi reads, with the value kept within an int.
    const long value = std::strtol(fileTitle.GetString() + skip, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool CPBackup::UsesVolumeSearch() { return true; }

CString CPBackup::AbortText() const
{
    return LoadResString(m_mode == BACKUP_MODE_RESTORE ? IDS_BACKUP_RESTORE_ABORTED : IDS_BACKUP_BACKUP_ABORTED);
}

// ---- Volumes -----------------------------------------------------------------------------------

uint64_t CPBackup::GetFreeDiskSpace(const CString& folder)
{
    CString path = folder;
    // The system call wants a network path to end in a backslash.
    if (path.Left(2) == "\\\\")
        AddBackslash(path);
    if (path.IsEmpty())
        path = GetCurrentFolder();
    DiskSpace space;
    return GetDiskFreeSpaceEx(path, space) ? space.freeToCaller : 0;
}

// The paths are gathered into a list first, so that PrepareVolumeFolder can delete the files after
// the search has run through.
std::vector<CString> CPBackup::FindVolumeFiles(const CString& folder)
{
    std::vector<CString> paths;
    CPFileFind find;
    if (find.FindFile(CombinePath(folder, GetVolumePrefix() + "*." + GetVolumeExtension())))
        while (find.FindNextFile())
            if (!find.IsDirectory())
                paths.push_back(find.GetFilePath());
    return paths;
}

// Compares numbers and not names, so with prefix "Vol" both "Vol1" and "Vol01" count as volume 1.
bool CPBackup::VolumeFileExists(int volume, const CString& folder)
{
    for (const CString& path : FindVolumeFiles(folder))
        if (GetVolumeNumber(GetFileTitleOfPath(path)) == volume)
            return true;
    return false;
}

// Asks until a folder is usable or the user cancels, which gives an empty string. The number asked
// for is one above the current one: WriteContainer starts at 0, so the first request is for volume
// 1.
CString CPBackup::GetNextVolumeFolder()
{
    for (;;) {
        CString folder = AskForVolumeFolder(m_volumeNumber + 1);
        if (folder.IsEmpty())
            return folder;
        CreateFolderPath(folder);
        // The separator is needed because the probe's name is appended directly below.
        AddBackslash(folder);
        if (GetPathStatus(folder) != PATH_STATUS_FOLDER) {
            OnFolderMissing(folder);
            continue;
        }
        if (m_mode == BACKUP_MODE_RESTORE)
            return folder;
        // Creating and deleting a small file shows a write-protected medium now, before the volume
        // is opened there. A restore just reads and skips the test.
        const CString probe = folder + kWriteProbeName;
        CFile file;
        if (file.Open(probe, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
            file.Close();
            DeleteFile(probe);
            return folder;
        }
        OnWriteProtected(folder);
    }
}

// ---- Collecting --------------------------------------------------------------------------------

namespace {

// Asks about every entry of the list named like name: false when the new one is refused; an
// entry the answer lets go is erased (after onErase).
template <class Item, class Ask, class OnErase>
bool ResolveDuplicates(std::vector<std::unique_ptr<Item>>& list, const CString& name, const char* trace, Ask ask,
                       OnErase onErase)
{
    for (size_t i = 0; i < list.size();) {
        if (CompareNoCaseSv(list[i]->m_name, name) == 0) {
            TraceLog(StrFormat(trace, name));
            const int decision = ask();
            // There are three outcomes: abort or skip refuses the new entry, BACKUP_GO_ON removes
            // the old one, and any other answer leaves the old one in place beside the new.
            if (decision == BACKUP_ABORT || decision == BACKUP_SKIP)
                return false;
            if (decision == BACKUP_GO_ON) {
                // The hook has to run before the erase, while the reference to the entry is still
                // valid.
                onErase(*list[i]);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                // The next entry has moved to index i, so i isn't raised.
                continue;
            }
        }
        ++i;
    }
    return true;
}

} // namespace

// Info pairs are kept in the module list as entries whose name encodes key and value; they are
// told apart by that name.
bool CPBackup::IsBackupInfoEntry(const CPModuleInfo& module) { return IsBackupInfoName(module.m_name); }

// Drops empty submodules from the end of the current module and then, unless submodulesOnly is
// set, the module itself if nothing is left. It runs before a new entry is added and before
// writing, so names without files don't reach the container. Info entries have no submodules by
// nature and are kept.
void CPBackup::TrimLastModule(bool submodulesOnly)
{
    if (!m_currentModule)
        return;
    auto& submodules = m_currentModule->m_submodules;
    while (!submodules.empty() && submodules.back()->m_files.empty())
        submodules.pop_back();
    if (submodulesOnly || !submodules.empty() || IsBackupInfoEntry(*m_currentModule))
        return;
    const auto it = std::find_if(m_modules.begin(), m_modules.end(),
                                 [this](const auto& m) { return m.get() == m_currentModule; });
    if (it != m_modules.end()) {
        m_modules.erase(it);
        --m_moduleCount;
    }
    m_currentModule = nullptr;
}

// Makes the new module the current one, to which AddSubmodule and AddFiles add. It returns false
// in restore mode or when the user refuses a duplicate.
bool CPBackup::AddModule(const CString& name, const CString& baseFolder)
{
    if (m_mode == BACKUP_MODE_RESTORE)
        return false;
    TrimLastModule(false);
    const bool added = ResolveDuplicates(m_modules, name, "Dubbla moduler: %s", [this] { return OnDuplicateModule(); },
                                         [this](CPModuleInfo& old) {
                                             // The current module may be the very one being
                                             // replaced; its pointer would dangle after the erase.
                                             if (m_currentModule == &old)
                                                 m_currentModule = nullptr;
                                             --m_moduleCount;
                                         });
    if (!added)
        return false;
    auto module = std::make_unique<CPModuleInfo>();
    module->m_name = name;
    module->m_baseFolder = baseFolder;
    // File names are appended to the base folder without a separator, so it has to end in one.
    AddBackslash(module->m_baseFolder);
    // The address is taken before ownership moves into the list. It stays valid when the list
    // grows, because the list holds pointers and not the modules themselves.
    m_currentModule = module.get();
    m_modules.push_back(std::move(module));
    ++m_moduleCount;
    return true;
}

bool CPBackup::AddSubmodule(const CString& name)
{
    if (m_mode == BACKUP_MODE_RESTORE || !m_currentModule)
        return false;
    // With true the module itself survives even when it has become empty, so m_currentModule can
    // be used right after.
    TrimLastModule(true);
    auto& submodules = m_currentModule->m_submodules;
    if (!ResolveDuplicates(submodules, name, "Dubbla submoduler: %s", [this] { return OnDuplicateSubmodule(); },
                           [](CPSubmoduleInfo&) {}))
        return false;
    auto submodule = std::make_unique<CPSubmoduleInfo>();
    submodule->m_name = name;
    submodules.push_back(std::move(submodule));
    ++m_submoduleCount;
    return true;
}

// Splits the pattern at its last separator: "sub\*.txt" has it at 3, giving the folder part "sub\"
// and the mask "*.txt". Without a separator cut is -1, so the folder part is empty and the mask is
// the whole pattern. The result is true even if no file matches.
bool CPBackup::AddFiles(const CString& pattern)
{
    if (m_mode == BACKUP_MODE_RESTORE || !m_currentModule)
        return false;
    const int cut = std::max(pattern.ReverseFind('\\'), pattern.ReverseFind('/'));
    const CString relative = PathToStoredName(cut >= 0 ? pattern.Left(cut + 1) : CString());
    const CString mask = pattern.Mid(cut + 1);
    const CString& base = m_currentModule->m_baseFolder;
    CollectFiles(base + StoredNameToPath(pattern, IsWindowsFormPath(base)), relative, mask);
    return true;
}

// Walks the tree depth first. The relative part grows with each level, from "sub\" to "sub\a\" for
// a folder "a", and becomes the front of the stored name.
void CPBackup::CollectFiles(const CString& searchPath, const CString& relative, const CString& mask)
{
    CPFileFind find;
    if (!find.FindFile(searchPath))
        return;
    while (find.FindNextFile()) {
        if (find.IsDots())
            continue;
        const CString name = find.GetFileName();
        const CString path = find.GetFilePath();
        if (find.IsDirectory()) {
            CollectFiles(CombinePath(path, mask), relative + name + "\\", mask);
            continue;
        }
        // A link to a folder is neither entered (it could lead back up the tree) nor stored.
        if (find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)) {
            const uint32_t target = GetFileAttributes(path);
            // A link whose attributes can't be read, such as one without a target, is passed over
            // as well.
            if (target == INVALID_FILE_ATTRIBUTES || (target & FILE_ATTRIBUTE_DIRECTORY))
                continue;
        }
        // Left behind by a restore that was interrupted: never part of a backup.
        if (IsBackupTempName(name)) {
            DeleteFileEx(path, true);
            continue;
        }
        // Stored names part their folders with "\": such a name would come back as another
        // file in another folder.
        if (name.Find('\\') >= 0) {
            // The first such path is enough: WriteContainer refuses to start while one is
            // recorded, so the file isn't left out silently.
            if (m_unstorableFile.IsEmpty())
                m_unstorableFile = path;
            continue;
        }
        // Files added before any submodule was named go into one with an empty name.
        if (m_currentModule->m_submodules.empty() && !AddSubmodule(""))
            return;
        auto file = std::make_unique<CPFileInfo>();
        file->m_name = relative + name;
        m_currentModule->m_submodules.back()->m_files.push_back(std::move(file));
    }
}

// ---- Info pairs --------------------------------------------------------------------------------

void CPBackup::SetInfo(const CString& key, const CString& value)
{
    if (m_mode == BACKUP_MODE_RESTORE)
        return;
    for (auto& module : m_modules) {
        if (IsBackupInfoEntry(*module) && CompareNoCaseSv(GetBackupInfoKey(module->m_name), key) == 0) {
            module->m_name = MakeBackupInfoName(key, value);
            return;
        }
    }
    auto module = std::make_unique<CPModuleInfo>();
    module->m_name = MakeBackupInfoName(key, value);
    m_modules.insert(m_modules.begin(), std::move(module));
    ++m_moduleCount;
}

// An unknown key gives an empty string.
CString CPBackup::GetInfo(const CString& key) const
{
    for (const auto& module : m_modules)
        if (IsBackupInfoEntry(*module) && CompareNoCaseSv(GetBackupInfoKey(module->m_name), key) == 0)
            return GetBackupInfoValue(module->m_name);
    return CString();
}

// ---- Running -----------------------------------------------------------------------------------

int CPBackup::Run(const CString& targetFolder)
{
    if (m_mode == BACKUP_MODE_RESTORE)
        return RestoreFromIndex(targetFolder);
    const int result = WriteContainer();
    if (m_mode == BACKUP_MODE_MAIL && result == 1) {
        int sent = -1;
        if (ShouldSendMail() == 1) {
            const CString request = GetMailRequest();
            // Without a registered sender the mail counts as failed, with the same value 2 a
            // sender reports.
            sent = MailSender() ? MailSender()(request) : 2;
            if (sent == 2)
                WarningBoxId(IDS_BACKUP_MAIL_FAILED);
        }
        if (DeleteMailedVolume(sent))
            DeleteFileEx(CombinePath(m_volumeFolder, GetVolumeFileName()), true);
    }
    return result;
}

// ---- Writing -----------------------------------------------------------------------------------

void CPBackup::WriteRecord(const CPBackupRecord& record)
{
    if (!m_container.Write(record.Data(), record.Size()))
        throw Stop{Stop::FileError};
}

// Checks the tree, writes all modules and then the index, and returns 1 on success and 0
// otherwise. A Stop of kind Cancel is cleaned up without a message here, because the place that
// raised it has dealt with the user; FileError is still to be reported.
int CPBackup::WriteContainer()
{
    if (m_mode == BACKUP_MODE_RESTORE)
        return 0;
    TrimLastModule(false);
    if (m_modules.empty())
        return 0;
    if (!m_unstorableFile.IsEmpty()) {
        OnUnstorableName(m_unstorableFile);
        return 0;
    }
    // A restore would read such a name as a volume number of the default naming.
    const CString prefix = GetVolumePrefix();
    if (IsReservedVolumePrefix(prefix)) {
        WarningBox(StrFormatRes(IDS_BACKUP_NAME_NOT_ALLOWED, prefix));
        return 0;
    }
    // The hash is stored as an info pair, which is itself an entry of m_modules, so it has to be
    // in the list before the entries are written and counted for the index.
    if (WantsContentCheck())
        SetInfo(kBackupContentCheckKey, FormatBackupContentHash(ComputeContentHash()));
    // Number 0 and an empty folder make the first EnsureWriteSpace call ask for volume 1 and open
    // it.
    m_volumeNumber = 0;
    m_volumeFolder.Empty();
    m_inCompressedData = false;
    try {
        CPBackupRecord record;
        for (auto& module : m_modules) {
            m_curModule = module.get();
            if (!EnsureWriteSpace(2))
                throw Stop{Stop::Cancel};
            // Taken after the space check, which may have changed to another volume; offset and
            // volume number have to describe the same file for the index to find the module.
            module->m_startOffset = m_container.GetPosition();
            record.Clear();
            record.Tag(kBackupTagModule);
            WriteRecord(record);
            module->m_startVolume = static_cast<uint16_t>(m_volumeNumber);
            module->m_compressed = 1;
            for (auto& submodule : module->m_submodules) {
                // ComputeContentHash makes the same test. The two have to agree, or the stored
                // hash would cover other content than the container.
                if (!IncludeSubmodule(module->m_name, submodule->m_name))
                    continue;
                m_curSubmodule = submodule.get();
                if (!EnsureWriteSpace(2))
                    throw Stop{Stop::Cancel};
                record.Clear();
                record.Tag(kBackupTagSubmodule);
                WriteRecord(record);
                if (!EnsureWriteSpace(static_cast<uint64_t>(submodule->m_name.GetLength()) + 5))
                    throw Stop{Stop::Cancel};
                record.Clear();
                record.Counted(submodule->m_name);
                WriteRecord(record);
                for (auto& file : submodule->m_files)
                    WriteFileEntry(*module, *submodule, *file);
            }
            m_curSubmodule = nullptr;
        }
        m_curModule = nullptr;

        // The space check comes first because it may open a new volume: the offset patched into
        // the header has to be that of the volume where the index starts. Nothing may be written
        // between the patch and the index tag.
        if (!EnsureWriteSpace(10) || !PatchIndexOffset())
            throw Stop{Stop::Cancel};
        record.Clear();
        record.Tag(kBackupTagIndex);
        record.U32(static_cast<uint32_t>(m_modules.size()));
        WriteRecord(record);
        for (const auto& module : m_modules) {
            // The three numbers after the name take 2 + 8 + 4 = 14 bytes; the other 5 leave room
            // for what the counted text needs besides its characters.
            if (!EnsureWriteSpace(static_cast<uint64_t>(module->m_name.GetLength()) + 19))
                throw Stop{Stop::Cancel};
            record.Clear();
            record.Counted(module->m_name);
            record.U16(module->m_startVolume);
            record.U64(module->m_startOffset);
            record.U32(module->m_compressed);
            WriteRecord(record);
        }
        const CString path = CombinePath(m_volumeFolder, GetVolumeFileName());
        if (!m_container.Close())
            throw Stop{Stop::FileError};
        // The stamp follows the close, since writing to the file would change its time again.
        StampVolume(path);
    } catch (const Stop& stop) {
        if (stop.kind == Stop::FileError)
            OnWriteError();
        m_sourceFile.Abort();
        m_container.Abort();
        // The files are given up first, so that the volume is no longer open when it is deleted.
        // Volumes finished earlier are left where they are.
        DeleteCurrentVolumeFile();
        m_curModule = nullptr;
        m_curSubmodule = nullptr;
        m_curFile = nullptr;
        m_inCompressedData = false;
        return 0;
    } catch (const std::bad_alloc&) {
        OnOutOfMemory();
        m_sourceFile.Abort();
        m_container.Abort();
        DeleteCurrentVolumeFile();
        m_curModule = nullptr;
        m_curSubmodule = nullptr;
        m_curFile = nullptr;
        m_inCompressedData = false;
        return 0;
    }

    if (!m_burnToCd) {
        OnFinished();
        return 1;
    }
    OnBeforeBurn();
    const int burnt = BurnToCd();
    if (burnt == -1) {
        OnBurnFailed();
        return 0;
    }
    if (burnt == 1)
        DeleteFile(CombinePath(m_volumeFolder, GetVolumeFileName()));
    OnFinished();
    return 1;
}

// Hashes the tree as it stands, reading each file completely into memory one at a time. Since it
// runs before the writing, a file changed in between makes the stored hash differ from the stored
// content.
uint64_t CPBackup::ComputeContentHash()
{
    // In the order the container holds them: the info pairs (but the check itself), then each
    // module's name, its submodules' names and their files' stored names and bytes.
    CBackupContentHash hash;
    for (const auto& module : m_modules) {
        if (IsBackupInfoEntry(*module)) {
            if (CompareNoCaseSv(GetBackupInfoKey(module->m_name), kBackupContentCheckKey) != 0)
                hash.AddText(module->m_name);
            continue;
        }
        hash.AddText(module->m_name);
        for (const auto& submodule : module->m_submodules) {
            if (!IncludeSubmodule(module->m_name, submodule->m_name))
                continue;
            hash.AddText(submodule->m_name);
            for (const auto& file : submodule->m_files) {
                CString name = file->m_name;
                // WriteFileEntry strips the same leading separators before storing the name, so
                // both work with one spelling. Here a copy is trimmed and the entry stays as it
                // is.
                name.TrimLeft("\\/");
                hash.AddText(name);
                const CString path = module->m_baseFolder + StoredNameToPath(name, IsWindowsFormPath(module->m_baseFolder));
                std::string bytes;
                // A file that cannot be read fails the write that follows with its own message.
                if (ReadWholeFile(path, bytes, uint64_t(1) << 40))
                    hash.Add(bytes.data(), bytes.size());
            }
        }
    }
    return hash.Value();
}

// There is no shell CD burning on this system: the burn step always fails, so a backup meant
// for a CD reports that it could not be burnt (and its volume stays in the staging folder).
int CPBackup::BurnToCd() { return -1; }

// Writes one file as a header with name, times, attributes and size, followed by the packed data.
// The packed length isn't known beforehand, so its field is filled provisionally and patched
// afterwards. A failure inside the try block gives up the container, is reported here if it is a
// FileError, and goes on as Cancel so that WriteContainer doesn't report it twice.
void CPBackup::WriteFileEntry(CPModuleInfo& module, CPSubmoduleInfo& submodule, CPFileInfo& file)
{
    m_curFile = &file;
    file.m_name.TrimLeft("\\/");
    const CString& name = file.m_name;
    const CString path = module.m_baseFolder + StoredNameToPath(name, IsWindowsFormPath(module.m_baseFolder));
    while (!m_sourceFile.Open(path, CFile::modeRead | m_sourceOpenFlags)) {
        if (OnOpenError(path) == BACKUP_GIVE_UP) {
            m_curFile = nullptr;
            // Thrown outside the try block below, so the container is given up by WriteContainer's
            // handler.
            throw Stop{Stop::Cancel};
        }
    }
    try {
        FileInfo info;
        if (!GetFileInfo(path, info))
            throw Stop{Stop::FileError};
        // The size is fixed here; reading, progress and the entry all go by this value.
        file.m_size = m_sourceFile.GetLength();
        if (file.m_size == CFile::kBadPosition)
            throw Stop{Stop::FileError};
        m_bytesDone = 0;
        // The header has to fit into one volume. m_inCompressedData is still false, so a change of
        // volume at this point starts without a continuation record.
        if (!EnsureWriteSpace(static_cast<uint64_t>(name.GetLength()) + 69))
            throw Stop{Stop::Cancel};

        CPBackupRecord record;
        record.Tag(kBackupTagFile);
        record.Counted(name);
        const CString created = FormatBackupFileTime(info.creationTime);
        const CString modified = FormatBackupFileTime(info.lastWriteTime);
        record.Bytes(created.GetString(), kBackupTimeTextSize);
        record.Bytes(modified.GetString(), kBackupTimeTextSize);
        // The lowest seven attribute bits are kept; higher ones, such as the reparse point mark,
        // aren't stored.
        record.U8(static_cast<uint8_t>(info.attributes & 0x7Fu));
        record.U64(file.m_size);
        const uint64_t start = m_container.GetPosition();
        if (start == CFile::kBadPosition)
            throw Stop{Stop::FileError};
        // The field comes right after what the record holds so far: with the entry at 100 and 60
        // bytes collected, it lies at 160.
        m_lengthFieldPos = start + record.Size();
        record.U64(file.m_size); // the compressed length, patched when known
        WriteRecord(record);
        // Set once the header is written; from here on a change of volume splits the packed data
        // and each piece gets its own length.
        m_inCompressedData = true;

        bool failed = false;
        // An empty file isn't packed at all. PatchPackedLength then finds the position directly
        // behind the field and writes 0.
        if (file.m_size != 0) {
            // Feeds Implode: the number of bytes read, 0 at the end, -1 to stop. A Stop is kept in
            // m_pendingStop so that Implode returns normally, and is thrown again afterwards.
            auto read = [&](uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
                try {
                    // The entry says how many bytes the file has; a file that grows meanwhile
                    // is stored with that many.
                    const uint64_t left = file.m_size - m_bytesDone;
                    if (left == 0)
                        return 0;
                    const auto want = static_cast<unsigned>(std::min<uint64_t>(std::min<uint64_t>(capacity, left), UINT_MAX));
                    const unsigned got = m_sourceFile.Read(buffer, want);
                    if (got == 0)
                        throw Stop{Stop::FileError}; // unreadable, or shorter than its entry says
                    m_bytesDone += got;
                    ReportProgress(module.m_name, module.m_baseFolder, submodule.m_name, name, m_bytesDone, file.m_size);
                    return static_cast<std::ptrdiff_t>(got);
                } catch (const Stop& stop) {
                    m_pendingStop = std::make_unique<Stop>(stop);
                    return -1;
                }
            };
            // Takes packed bytes from Implode and spreads them over volumes. With 1000 bytes to
            // write and 300 free, 300 go to this volume; the next round finds 0 free,
            // EnsureWriteSpace opens a new volume, and the round after that writes the remaining
            // 700 there if they fit.
            auto write = [&](const uint8_t* data, std::size_t size) -> bool {
                try {
                    for (;;) {
                        const uint64_t free = GetFreeDiskSpace(m_volumeFolder);
                        const std::size_t chunk = free >= size ? size : static_cast<std::size_t>(free);
                        if (!EnsureWriteSpace(1))
                            throw Stop{Stop::Cancel};
                        // A chunk of 0 means the volume was full when measured; the round then
                        // served just to change volumes, and the space is measured anew.
                        if (chunk != 0 && !m_container.Write(data, static_cast<unsigned>(chunk)))
                            throw Stop{Stop::FileError};
                        if (chunk == size)
                            return true;
                        data += chunk;
                        size -= chunk;
                    }
                } catch (const Stop& stop) {
                    m_pendingStop = std::make_unique<Stop>(stop);
                    return false;
                }
            };
            const dcl::Result result = dcl::Implode(read, write, dcl::LiteralMode::Ascii, 2048);
            if (m_pendingStop) {
                // Copied before the reset, which destroys the stored object.
                const Stop stop = *m_pendingStop;
                m_pendingStop.reset();
                throw stop;
            }
            failed = result != dcl::Result::Ok;
            if (failed)
                TraceLog(StrFormat("Implode of '%s' failed: %s", path, dcl::ResultName(result)));
        }
        // After a failed packing the container is abandoned, so its length field no longer
        // matters.
        if (!failed)
            PatchPackedLength();
        m_inCompressedData = false;
        // Reports the finished state for empty files too, which get no report while reading. It
        // can still throw, and the handler below then closes up.
        ReportProgress(module.m_name, module.m_baseFolder, submodule.m_name, name, file.m_size, file.m_size);
        m_sourceFile.Close();
        m_curFile = nullptr;
        if (failed)
            throw Stop{Stop::Cancel};
    } catch (const Stop& stop) {
        m_inCompressedData = false;
        if (stop.kind == Stop::FileError)
            OnWriteError();
        m_container.Abort();
        m_sourceFile.Abort();
        m_curFile = nullptr;
        throw Stop{Stop::Cancel};
    }
}

// Makes sure that the open volume has room for the given number of bytes, changing to a new volume
// if not. True means a volume is open and ready; false means that the user cancelled or the change
// failed. Positions taken before the call may belong to the previous volume.
bool CPBackup::EnsureWriteSpace(uint64_t needed)
{
    if (!m_volumeFolder.IsEmpty() && GetFreeDiskSpace(m_volumeFolder) >= needed)
        return true;
    const bool hadFolder = !m_volumeFolder.IsEmpty();
    try {
        if (m_container.IsOpen()) {
            // The volume being closed gets the length of the piece it holds, before the field's
            // position is replaced by the one in the next volume.
            PatchPackedLength();
            // Name and folder still describe the old volume here; both change further down.
            const CString path = CombinePath(m_volumeFolder, GetVolumeFileName());
            if (!m_container.Close())
                throw Stop{Stop::FileError};
            StampVolume(path);
        }
        // A new volume has to hold its header and the bytes asked for. Within packed data come 10
        // more, for the continuation tag and its 8-byte length. For the very first volume just the
        // header is counted.
        const uint64_t need = kBackupHeaderSize + (hadFolder ? needed : 0) + (m_inCompressedData ? 10 : 0);
        CString folder;
        if (UsesVolumeSearch()) {
            for (;;) {
                folder = GetNextVolumeFolder();
                if (folder.IsEmpty())
                    return false;
                // The space is measured after the folder is prepared, because deleting old volumes
                // may have freed some.
                if (PrepareVolumeFolder(folder) && GetFreeDiskSpace(folder) >= need)
                    break;
            }
        } else {
            // Without a search there is one attempt: the folder's contents aren't checked, and too
            // little space ends the backup instead of asking again.
            folder = GetNextVolumeFolder();
            if (folder.IsEmpty() || GetFreeDiskSpace(folder) < need)
                return false;
        }
        // OpenNextWriteVolume builds the path from this folder, so it has to be set first.
        m_volumeFolder = folder;
        OpenNextWriteVolume();
        return true;
    } catch (const Stop&) {
        if (hadFolder)
            OnWriteError();
        return false;
    }
}

// Raises the volume number, creates the file and writes its header. The index offset starts as 0
// and is patched just in the volume where the index begins.
void CPBackup::OpenNextWriteVolume()
{
    ++m_volumeNumber;
    const CString path = CombinePath(m_volumeFolder, GetVolumeFileName());
    while (!m_container.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        if (OnOpenError(path) == BACKUP_GIVE_UP)
            throw Stop{Stop::FileError};
    }
    CPBackupRecord record;
    record.U16(m_kind);
    record.U32(kBackupVersion);
    m_indexFieldPos = kBackupIndexFieldOffset;
    record.U64(0);
    const CString stamp = FormatBackupStamp(m_stampDate, m_stampTime);
    record.Bytes(stamp.GetString(), kBackupTimeTextSize);
    // The previous volume ended within a file's packed data, so this one begins with a
    // continuation record before the data goes on.
    if (m_inCompressedData && m_curModule && m_curModule->m_compressed && m_curFile) {
        record.Tag(kBackupTagContinued);
        // The record starts at the beginning of the file, so its size so far is also the field's
        // position in the file.
        m_lengthFieldPos = record.Size();
        record.U64(m_curFile->m_size);
    }
    WriteRecord(record);
}

// Writes the number of packed bytes in this volume into the field reserved for it, and does
// nothing outside packed data. With the field at 160 and the end at 1000, the value is 1000 - 160
// - 8 = 832, where 8 is the size of the field itself.
void CPBackup::PatchPackedLength()
{
    if (!m_inCompressedData || !m_curModule || !m_curModule->m_compressed || !m_curFile)
        return;
    const uint64_t position = m_container.GetPosition();
    // A position before the end of the field would make the unsigned subtraction wrap around to a
    // huge length.
    if (position == CFile::kBadPosition || position < m_lengthFieldPos + 8)
        throw Stop{Stop::FileError};
    CPBackupRecord value;
    value.U64(position - m_lengthFieldPos - 8);
    if (m_container.Seek(static_cast<int64_t>(m_lengthFieldPos), CFile::begin) == CFile::kBadPosition)
        throw Stop{Stop::FileError};
    WriteRecord(value);
    // Back to the end, so that the next write continues there and doesn't overwrite packed data.
    if (m_container.Seek(static_cast<int64_t>(position), CFile::begin) == CFile::kBadPosition)
        throw Stop{Stop::FileError};
}

// Stores the current position as the start of the index and returns to it. It reports failure by
// its result instead of throwing, and WriteContainer turns that into a Cancel.
bool CPBackup::PatchIndexOffset()
{
    const uint64_t position = m_container.GetPosition();
    if (position == CFile::kBadPosition)
        return false;
    CPBackupRecord value;
    value.U64(position);
    return m_container.Seek(static_cast<int64_t>(m_indexFieldPos), CFile::begin) != CFile::kBadPosition &&
           m_container.Write(value.Data(), value.Size()) &&
           m_container.Seek(static_cast<int64_t>(position), CFile::begin) != CFile::kBadPosition;
}

// Gives the closed file the backup's common date and time. If the fields don't convert to a file
// time, the times stay as they are, but the archive attribute is still set.
void CPBackup::StampVolume(const CString& path)
{
    FILETIME time;
    if (LocalFieldsToFileTime(m_stampDate.GetYear(), m_stampDate.GetMonth(), m_stampDate.GetDay(),
                              m_stampTime.GetHour(), m_stampTime.GetMinute(), m_stampTime.GetSecond(), time))
        SetFileTimes(path, &time, nullptr, &time);
    SetFileAttributes(path, FILE_ATTRIBUTE_ARCHIVE);
}

// A number below 1 means that no volume has been opened yet. After a refused change of volume,
// number and folder still name the volume just closed, so that one is removed.
void CPBackup::DeleteCurrentVolumeFile()
{
    if (m_volumeFolder.IsEmpty() || m_volumeNumber < 1)
        return;
    const CString path = CombinePath(m_volumeFolder, GetVolumeFileName());
    if (FileExists(path))
        DeleteFile(path);
}
