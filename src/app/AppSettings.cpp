#include "app/AppSettings.h"

#include "app/ArdenoApp.h"
#include "platform/os/FileSystem.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/XdgFolders.h"
#include "platform/text/CodePage.h"
#include "system/Path.h"
#include "system/Registry.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kInfolineKey = "Software\\Qelmsys\\Infoline";
constexpr int kMaxInfolineValue = 250;
constexpr size_t kMaxPasswordBytes = 1024;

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

bool IsStandalone()
{
    CArdenoApp* app = GetArdenoApp();
    return !app || app->m_standalone;
}

CString AppDataFolder()
{
    CAppSupport* app = GetAppSupport();
    return app ? app->dataFolder : CString();
}

CString ReadInfoline(const char* name)
{
    return RegReadString(HKEY_CURRENT_USER, kInfolineKey, name, "").Left(kMaxInfolineValue);
}

void WriteInfoline(const char* name, const char* value)
{
    HKEY key = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kInfolineKey, &key) != 0)
        return;
    CString v = CString(value ? value : "").Left(kMaxInfolineValue);
    RegSetString(key, name, v);
    RegCloseKey(key);
}

} // namespace

CString GetUserSettingsFolder()
{
    return Slash(CombinePath(GetQelmDataFolder(), "QELM Ardeno"));
}

CString GetUserDocumentsFolder()
{
    CString documents = GetXdgUserDir("DOCUMENTS");
    if (documents.IsEmpty())
        return GetCommonDataFolder();
    CString folder = Slash(CombinePath(documents, "QELM/QELM Ardeno/2013"));
    CreateFolderPath(folder);
    return folder;
}

CString GetCommonDataFolder()
{
    return MadeDataFolder("QELMData/Ardeno");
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
    return stored.IsEmpty() ? GetCommonDataFolder() : Slash(stored);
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
    // Worked out once for the run.
    static CString standalone;
    if (standalone.IsEmpty())
        standalone = GetUserDocumentsFolder();
    return standalone;
}

CString GetDataRootFolder()
{
    CString folder = AppDataFolder();
    if (folder.IsEmpty())
        return folder;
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
    if (ReadWholeFile(GetSupportPasswordFile(), data, kMaxPasswordBytes))
        return CString(data.data(), static_cast<int>(data.size()));
    // An older plain value.
    return ReadInfoline("Supportpassword");
}

bool SetSupportPassword(const char* password)
{
    CString folder = GetUserSettingsFolder();
    CreateFolderPath(folder);
    CString value = CString(password ? password : "").Left(kMaxInfolineValue);
    // Written to a temporary file that only the user can read, then renamed over the old one.
    std::string path = AnsiToUtf8(GetSupportPasswordFile().view());
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    fchmod(fd, 0600);
    size_t n = static_cast<size_t>(value.GetLength());
    bool ok = write(fd, value.view().data(), n) == static_cast<ssize_t>(n);
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    // The plain value of older versions goes.
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kInfolineKey, 0, KEY_ALL_ACCESS, &key) == 0)
    {
        RegDeleteValue(key, "Supportpassword");
        RegCloseKey(key);
    }
    return true;
}
