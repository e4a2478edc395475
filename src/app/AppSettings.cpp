/*
 * Resolves the program's folders and keeps its per-user values in the info-line registry key, a
 * password file and the profile section of the settings file. Many functions first ask the session
 * object how the program was started; a start that does not own a value reads it as empty and
 * leaves it unwritten. Paths are built by joining text, so the folder functions rely on the
 * trailing slash that Slash adds. InitHelp has to run before the help functions can give a full
 * path. The last part moves shared files and cleans the old settings file.
 */
#include "app/AppSettings.h"

#include "app/ProgramSession.h"
#include "system/AppSupport.h"
#include "platform/os/FileSystem.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/XdgFolders.h"
#include "platform/text/CodePage.h"
#include "system/Path.h"
#include "system/Registry.h"
#include "data/DataHost.h"
#include "system/MessageBox.h"
#include "system/Version.h"
#include "ui/controls/FolderDialog.h"
#include "values/Int.h"
#include "values/StrUtil.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kInfolineKey = "Software\\Qelmsys\\Infoline";
constexpr int kMaxInfolineValue = 250;
constexpr size_t kMaxPasswordBytes = 1024;

// An empty folder becomes "/", so callers for whom empty means "not set" test before the call, or
// compare the result with "/". "/d" becomes "/d/", and "/d/" stays as it is.
CString Slash(CString folder)
{
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

// A folder below the user's data folder, made when missing.
CString MadeDataFolder(const char* below)
{
    CString folder = Slash(CombinePath(GetQelmDataFolder(), below));
    CreateFolderPath(folder);
    return folder;
}

// No session object counts as standalone, so callers need no null test of their own.
bool IsStandalone()
{
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

CString AppDataFolder()
{
    CAppSupport* app = GetAppSupport();
    return app ? app->dataFolder : CString();
}

CString ReadInfoline(const char* name)
{
    // The cut on reading matches the one on writing, so a longer value already in the key is
    // shortened too.
    return RegReadString(HKEY_CURRENT_USER, kInfolineKey, name, "").Left(kMaxInfolineValue);
}

void WriteInfoline(const char* name, const char* value)
{
    HKEY key = 0;
    // When the key cannot be opened or made, the value is dropped and the caller is not told.
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kInfolineKey, &key) != 0)
        return;
    CString v = CString(value ? value : "").Left(kMaxInfolineValue);
    RegSetString(key, name, v);
    RegCloseKey(key);
}

} // namespace

// Only names the folder. Code that writes there, such as SetSupportPassword, has to make it first.
CString GetUserSettingsFolder()
{
    return Slash(CombinePath(GetQelmDataFolder(), "QELM Ardeno"));
}

CString GetUserDocumentsFolder()
{
    CString documents = GetXdgUserDir("DOCUMENTS");
    // With no documents folder known, the common data folder is handed out itself, without the
    // sub-folders named below.
    if (documents.IsEmpty())
        return GetCommonDataFolder();
    CString folder = Slash(CombinePath(documents, "QELM/QELM Ardeno/2013"));
    CreateFolderPath(folder);
    return folder;
}

CString GetProgramCommonFolder()
{
    return MadeDataFolder("QELM Ardeno/2013");
}

CString GetDefaultSimulationFolder()
{
    return Slash(CombinePath(GetQelmDataFolder(), "Ardenosdata/Ardeno"));
}

CString GetDataFilesFolder()
{
    CAppSupport* app = GetAppSupport();
    CString stored = app ? app->GetProfileString(app->profileSection, "DataFiler", "") : CString();
    // The stored value is tested before Slash sees it: Slash would turn an unset one into "/" and
    // the fallback would never be reached.
    return stored.IsEmpty() ? GetCommonDataFolder() : Slash(stored);
}

CString GetDataFilesFolderPath()
{
    CAppSupport* app = GetAppSupport();
    CString stored = app ? app->GetProfileString(app->profileSection, "DataFiler", "") : CString();
    return stored.IsEmpty() ? GetCommonDataFolderPath() : Slash(stored);
}

CString GetMappingTableFolder()
{
    CString folder;
    if (IsStandalone())
    {
        CAppSupport* app = GetAppSupport();
        folder = app ? app->GetProfileString(app->profileSection, "KopplingsTabellFiler", "") : CString();
        if (folder.IsEmpty())
        {
            CString base = GetDataFilesFolder();
            // With base "/d/Ardeno/", trimmed is "/d/Ardeno" and slash is 2; the last name is
            // "Ardeno", so base becomes "/d/" and the result "/d/Kopplingstabell/". With
            // "/d/Firma/" base stays whole and the table folder lies inside it.
            CString trimmed = base.Left(base.GetLength() - 1);
            int slash = trimmed.ReverseFind('/');
            if (slash >= 0 && trimmed.Mid(slash + 1) == "Ardeno")
                base = trimmed.Left(slash + 1);
            folder = base + "Kopplingstabell";
        }
    }
    else
        folder = Slash(AppDataFolder()) + "Kopplingstabell";
    folder = Slash(folder);
    CreateFolderPath(folder);
    return folder;
}

CString GetDocumentsFolder()
{
    if (!IsStandalone())
    {
        CString folder = Slash(Slash(AppDataFolder()) + "Dokument");
        CreateFolderPath(folder);
        return folder;
    }
    // Worked out once for the run of the application.
    CProgramSession* app = GetProgramSession();
    // Without a session there is nowhere to keep the result, so it is worked out at every call.
    if (!app)
        return GetUserDocumentsFolder();
    // The folder is created only by the call that fills the field. If it is removed later in the
    // run, this function does not make it again.
    if (app->m_documentsFolder.IsEmpty())
        app->m_documentsFolder = GetUserDocumentsFolder();
    return app->m_documentsFolder;
}

CString GetDataRootFolder()
{
    CString folder = AppDataFolder();
    if (folder.IsEmpty())
        return folder;
    // Dropping the last character takes off the trailing slash, so that the search finds the one
    // before the last name: "/d/Firma/" becomes "/d/Firma" and gives "/d/". A name without any
    // slash left gives an empty string.
    folder = folder.Left(folder.GetLength() - 1);
    int slash = folder.ReverseFind('/');
    return slash < 0 ? CString() : folder.Left(slash + 1);
}

CString GetInfolineEmail()
{
    return IsStandalone() ? ReadInfoline("E-mail") : CString();
}

void SetInfolineEmail(const char* email)
{
    if (IsStandalone())
        WriteInfoline("E-mail", email);
}

CString GetMyPageCompanyGuid()
{
    return IsStandalone() ? ReadInfoline("MyPageCompanyGuid") : CString();
}

void SetMyPageCompanyGuid(const char* guid)
{
    if (IsStandalone())
        WriteInfoline("MyPageCompanyGuid", guid);
}

CString GetSupportPasswordFile()
{
    return GetUserSettingsFolder() + "Supportpassword";
}

CString GetSupportPassword()
{
    std::string data;
    // The file wins over the registry value, which is consulted only when the file cannot be read
    // within the size limit.
    if (ReadWholeFile(GetSupportPasswordFile(), data, kMaxPasswordBytes))
        return CString(data.data(), static_cast<int>(data.size()));
    // An older plain value.
    return ReadInfoline("Supportpassword");
}

bool SetSupportPassword(const char* password)
{
    CString folder = GetUserSettingsFolder();
    CreateFolderPath(folder);
    // Null is stored as an empty password. The cut to 250 characters keeps the file well below the
    // 1024 bytes GetSupportPassword accepts.
    CString value = CString(password ? password : "").Left(kMaxInfolineValue);
    // Written to a temporary file that only the user can read, then renamed over the old one.
    std::string path = AnsiToUtf8(GetSupportPasswordFile().view());
    // The temporary file lies in the same folder as the target, because a rename is atomic only
    // within one file system. mkstemp replaces the six X characters in place, so temporary holds
    // the real name afterwards.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    fchmod(fd, 0600);
    size_t n = static_cast<size_t>(value.GetLength());
    bool ok = write(fd, value.view().data(), n) == static_cast<ssize_t>(n);
    // fsync comes before the rename, so the final name does not come to stand for data that has
    // not reached the disk. The call stands left of "&& ok" here and in the next line so that it
    // runs after an earlier failure too; otherwise the descriptor would stay open.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    // On failure the old password file is untouched and only the temporary one is removed.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    // The plain value of older versions goes.
    HKEY key = 0;
    // This comes last on purpose: had the value been deleted before the rename, a failed write
    // would have lost the only copy. A key that cannot be opened does not turn the result into a
    // failure.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kInfolineKey, 0, KEY_ALL_ACCESS, &key) == 0)
    {
        RegDeleteValue(key, "Supportpassword");
        RegCloseKey(key);
    }
    return true;
}

// ---- Values of the settings file ----------------------------------------------------------------

namespace {

// Without an application object the default comes back, so a missing key and a missing application
// look alike to the caller.
CString Profile(const char* key, const char* defaultValue = "")
{
    CAppSupport* app = GetAppSupport();
    return app ? app->GetProfileString(app->profileSection, key, defaultValue) : CString(defaultValue);
}

void WriteProfile(const char* key, const char* value)
{
    // Without an application object or a section name the write is silently skipped. A null value
    // is passed on as null, which GetPercentRatePath uses to drop its setting.
    if (CAppSupport* app = GetAppSupport(); app && !app->profileSection.IsEmpty())
        app->WriteProfileString(app->profileSection, key, value);
}

// The values a normal standalone start keeps for itself.
bool OwnsStandaloneValues()
{
    return IsStandalone() && !IsSimulationStart();
}

} // namespace

bool IsSimulationStart()
{
    CProgramSession* app = GetProgramSession();
    return app && app->m_startMode == StartMode::Simulation;
}

void GetLastOpenedClosing(CString& company, CString& closing)
{
    // Both are emptied before the start is checked, so a caller never keeps old text when nothing
    // is read.
    company.Empty();
    closing.Empty();
    if (!OwnsStandaloneValues())
        return;
    company = Profile("SenastOpenedBolag");
    closing = Profile("SenastOpenedBokslut");
}

void SetLastOpenedClosing(const char* company, const char* closing)
{
    if (!OwnsStandaloneValues())
        return;
    WriteProfile("SenastOpenedBolag", company ? company : "");
    WriteProfile("SenastOpenedBokslut", closing ? closing : "");
}

void SetLastDiskPath(const char* folder)
{
    // Unlike the last closing and the signature, this value is kept in every kind of start,
    // simulation included.
    WriteProfile("SenastDiskPath", folder ? folder : "");
}

CString GetLastDiskPath()
{
    return Profile("SenastDiskPath");
}

CString GetSignature()
{
    return OwnsStandaloneValues() ? Profile("Signatur") : CString();
}

void SetSignature(const char* signature)
{
    if (OwnsStandaloneValues())
        WriteProfile("Signatur", signature ? signature : "");
}

void SetDataFilesFolder(const char* folder)
{
    if (IsSimulationStart())
        return;
    // A write of the settings file waits for the disk, and the open dialog sets the folder at
    // every open, mostly the one the settings hold already: that one is not written again.
    const char* value = folder ? folder : "";
    // An empty folder skips the comparison, since Profile answers "" for a missing key as well.
    // The comparison is exact: "/d" and "/d/" count as different and lead to a write.
    if (*value && Profile("DataFiler") == value)
        return;
    WriteProfile("DataFiler", value);
}

// Starts with the rate folder if it holds the file, else with the template folder. Without the
// check that path is returned as it is, and the file need not exist. With the check, folders are
// tried until one takes a write, and the setting changes only after a successful try, so giving up
// leaves it as it was.
CString GetPercentRatePath(const char* fileName, bool checkWritable)
{
    CString name = fileName ? fileName : "";
    CString templateFolder = Slash(GetTemplateFolder());
    CString folder = Profile("ProcentSatsPath");
    // An unset folder must stay empty here, or the test below would look for the file in "/".
    if (!folder.IsEmpty())
        folder = Slash(folder);
    // The user's rate folder is forgotten only when it is gone: a file it has no copy of (a
    // statement template being downloaded) goes beside the program's and leaves the setting, so
    // that the rates are still read and written there.
    const bool rateFolderKept = !folder.IsEmpty() && FolderExists(folder);
    if (folder.IsEmpty() || !FileExists(folder + name))
    {
        folder = templateFolder;
        CreateFolderPath(folder);
    }
    if (!checkWritable)
        return folder + name;
    for (;;)
    {
        CString path = folder + name;
        bool existed = FileExists(path);
        // Opening for writing is the test itself. There is no O_TRUNC, so an existing file keeps
        // its contents.
        int fd = open(AnsiToUtf8(path.view()).c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd >= 0)
        {
            close(fd);
            // A file that the test created is removed again, so that no empty rate file is left to
            // be found later.
            if (!existed)
                unlink(AnsiToUtf8(path.view()).c_str());
            // The template folder is the default and is not stored as a choice. If the setting
            // names "/r/", which exists but lacks the file, the template folder is used and "/r/"
            // stays in the setting; if "/r/" is gone, the setting is dropped.
            if (folder.CompareNoCase(templateFolder) == 0)
            {
                if (!rateFolderKept)
                    WriteProfile("ProcentSatsPath", nullptr);
            }
            else
                WriteProfile("ProcentSatsPath", folder);
            return path;
        }
        CString text;
        text.Format("Kan ej skriva '%s'.", static_cast<const char*>(path));
        if (PMessageBoxWarning(text, "&Ange ny sökväg;Avbryt", 1, 2) != 1)
            return CString();
        CFolderDialog chooser(folder, nullptr, nullptr);
        if (chooser.DoModal() != 1 || chooser.GetFolderPath().IsEmpty())
            return CString();
        // The chosen folder goes through the same test on the next round, and is stored only if it
        // passes.
        folder = Slash(chooser.GetFolderPath());
    }
}

// ---- Help and version ---------------------------------------------------------------------------

namespace {

// Empty until InitHelp has run.
CString& HelpPath()
{
    static CString path;
    return path;
}

} // namespace

CString GetHelpFileName()
{
    CString name;
    name.Format("ardeno%d.chm", 2013);
    return name;
}

void InitHelp()
{
    // The help is shipped with the program: it lies in the program's data folder.
    const CString data = GetProgramDataFolder();
    // The parts are joined without a separator, so the data folder must end in one. An empty data
    // folder gives an empty path, not a relative "help/..." one.
    HelpPath() = data.IsEmpty() ? CString() : data + "help/" + GetHelpFileName();
}

CString GetHelpFilePath(int kind)
{
    if (kind == 3 || kind == 261)
    {
        CString path = HelpPath();
        int slash = path.ReverseFind('/');
        // Before InitHelp, slash is -1 and Left(0) is empty, so the bare file name comes back.
        return path.Left(slash + 1) + GetHelpFileName();
    }
    return HelpPath();
}

bool GetSpecialHelpTopic(unsigned id, CString& topic)
{
    // For other ids topic is left untouched, so callers must look at the result first.
    if (id != 97688)
        return false;
    topic = GetHelpFilePath(261) + LoadResString(61555);
    return true;
}

CString GetProgramVersion()
{
    CString version = GetOwnVersionString("FileVersion");
    // The text after the last blank is cut: "1.2 345" gives "1.2". A version without a blank is
    // returned whole.
    int blank = version.ReverseFind(' ');
    return blank >= 0 ? version.Left(blank) : version;
}

CString GetApplicationTitle()
{
    CAppSupport* app = GetAppSupport();
    return LoadResString(app ? app->GetAppTitleId() : 0xE000);
}

CString GetInfoLineDateKey()
{
    return "LastInfoLineDate";
}

// ---- Company and bookkeeping --------------------------------------------------------------------

CString GetCompanyFormName(int kind)
{
    switch (kind)
    {
    case 1: return "Aktiebolag, ekonomisk förening";
    case 2: return "Ideell förening, stiftelse";
    case 3: return "Handels-/kommanditbolag";
    case 4: return "Enskild firma";
    default: return "Ingen företagsform vald";
    }
}

CString GetClosingCompanyFormName()
{
    return GetCompanyFormName(GetDataHost().GetCompanyFormCode());
}

CString GetCompanyFormNameOf(const CInt& kind)
{
    // A value that is not set gives an empty text, while a set one outside 1 to 4 gives "Ingen
    // företagsform vald".
    return kind.HasValue() ? GetCompanyFormName(kind.GetValue()) : CString();
}

int DetectBookkeepingProduct()
{
    CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return 0;
    CString folder = app->m_activeData.bookkeepingFolder;
    // Either kind of slash may separate the names, and trailing ones are taken off so that the
    // last name is not empty: "C:\Prog\Pellin\" ends as "C:/Prog/Pellin" and gives 1. Without any
    // slash, ReverseFind gives -1 and Mid(0) takes the whole text.
    folder.Replace('\\', '/');
    while (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '/')
        folder = folder.Left(folder.GetLength() - 1);
    CString last = folder.Mid(folder.ReverseFind('/') + 1);
    if (last.CompareNoCase("Pellin") == 0)
        return 1;
    if (last.CompareNoCase("Morvel") == 0)
        return 2;
    if (last.CompareNoCase("Quistra") == 0)
        return 3;
    return 0;
}

CString GetBookkeepingProductName(int product)
{
    if (IsStandalone())
        return CString();
    // The numbers must match those DetectBookkeepingProduct returns; its 0 gives an empty name.
    switch (product)
    {
    case 1: return "Pellin";
    case 2: return "Morvel";
    case 3: return "Quistra";
    default: return CString();
    }
}

bool HasAnyClosing()
{
    CString root = Slash(AppDataFolder());
    // Slash made this from an empty data folder; going on would search the root of the file
    // system.
    if (root == "/")
        return false;
    std::vector<FindData> entries;
    if (!FindFiles(root + "*", entries))
        return false;
    // Only sub-folders count, and the first one with a closing ends the search.
    for (const FindData& e : entries)
        if (e.name != "." && e.name != ".." && (e.attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            FileExists(root + e.name + "/BIN/BLKDATA.BIN"))
            return true;
    return false;
}

// ---- Small text helpers -------------------------------------------------------------------------

CString GetNextCommaField(const CString& text, int& position)
{
    // A position of -1 from the last call gives empty fields from then on, so callers loop on
    // position, not on the field. "a,b" from 0 gives "a" with position 2, then "b" with -1.
    if (position < 0)
    {
        position = -1;
        return CString();
    }
    int comma = text.Find(',', position);
    CString field;
    if (comma < 0)
    {
        field = text.Mid(position);
        position = -1;
    }
    else
    {
        field = text.Mid(position, comma - position);
        // For "a," this is 2, the end of the text, so the next call gives one more, empty field.
        position = comma + 1;
    }
    return field;
}

bool ReadTextFile(const char* folder, const char* fileName, CString& text, bool report)
{
    // Folder and name are joined as they are, so the folder must end in a slash. On failure text
    // keeps its old value.
    CString path = CString(folder ? folder : "") + (fileName ? fileName : "");
    std::string data;
    // A text file of the program is small; a huge one is no such file.
    if (!ReadWholeFile(path, data, 64u * 1024 * 1024))
    {
        if (report)
        {
            CString message;
            message.Format("Hittar ej filen '%s'.", static_cast<const char*>(path));
            WarningBox(message);
        }
        return false;
    }
    text = CString(data.data(), static_cast<int>(data.size()));
    return true;
}

bool WriteTextFile(const char* folder, const char* fileName, const CString& text)
{
    CString path = CString(folder ? folder : "") + (fileName ? fileName : "");
    // The "x" makes the open fail when the file exists, so nothing is overwritten.
    FILE* f = OpenFileStream(path, "wbx");
    bool ok = f != nullptr;
    if (f)
    {
        size_t n = static_cast<size_t>(text.GetLength());
        ok = std::fwrite(text.view().data(), 1, n, f) == n;
        // Buffered data may fail to reach the file only at the close, so its result counts too; it
        // also runs after a short write.
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok)
    {
        CString message;
        message.Format("Kan ej spara '%s%s'.", folder ? folder : "", fileName ? fileName : "");
        WarningBox(message);
    }
    return ok;
}

void CleanIniFile()
{
    CString path = GetUserSettingsFolder() + "ARDENO.INI";
    std::string data;
    if (!ReadWholeFile(path, data, 16u * 1024 * 1024))
        return;
    // The terminating null of the array is not part of the file and is left out.
    const size_t length = sizeof(kOldIniHeader) - 1;
    // The size test comes first, so a shorter file is left alone. After a successful cleaning the
    // header is gone, and a further call normally stops here.
    if (data.size() < length || CString(data.substr(0, length).c_str()).CompareNoCase(kOldIniHeader) != 0)
        return;
    WriteFileAtomically(path, std::string_view(data).substr(length));
}

void StampOldIniFile()
{
}

namespace {

// The launcher's common folder used to hold the "*.mal" files itself; they move into the
// program's own sub-folder, each under its own name. A file whose name is taken there already
// stays where it is, so neither copy is lost.
void MoveTemplateFilesDown(const CString& parent, const CString& folder)
{
    std::vector<FindData> found;
    if (!FindFiles(parent + "*.mal", found))
        return;
    for (const FindData& entry : found)
        if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY))
            MoveFile(parent + entry.name, folder + entry.name);
}

} // namespace

CString GetCommonFilesFolder()
{
    CString folder;
    if (IsStandalone()) {
        // Without a parent of the data folder, the data-files folder takes its place.
        folder = GetDataRootFolder();
        if (folder.IsEmpty())
            folder = GetDataFilesFolder();
        AddBackslash(folder);
        folder += "Gemensamma filer";
        AddBackslash(folder);
    } else {
        CProgramSession* app = GetProgramSession();
        CString parent = app ? app->m_activeData.clientData : CString();
        // The client-data folder comes from the launcher start; when none was named, the program's
        // common folder is the parent.
        if (parent.IsEmpty())
            parent = GetProgramCommonFolder();
        AddBackslash(parent);
        parent += "Gemensamma filer";
        AddBackslash(parent);
        folder = parent + "Ardeno";
        AddBackslash(folder);
        // Before the folder is made: on the very first call there is nothing to move into.
        if (FolderExists(folder))
            MoveTemplateFilesDown(parent, folder);
    }
    if (!FolderExists(folder))
        CreateFolderPath(folder);
    return folder;
}
