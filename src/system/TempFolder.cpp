#include "system/TempFolder.h"

#include "platform/os/SpecialFolders.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "platform/text/CodePage.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

CString& MakeTempSubfolder(CString& out, const char* name, unsigned messageId, bool quiet)
{
    out.Empty();
    CString temp = GetPrivateTempFolder();
    if (temp.IsEmpty()) {
        if (!quiet)
            WarningBoxId(messageId);
        return out;
    }
    AddBackslash(temp);
    CString sub(name ? name : "");
    if (sub.IsEmpty()) {
        GetFreeNumberedName(sub, "~tmp", temp);
        if (sub.IsEmpty())
            return out;
    } else if (!IsValidFileName(sub) || sub.FindOneOf("/\\") >= 0) {
        return out;
    }
    CString path = CombineFolderPath(temp, sub);
    DeleteFolderTree(path);
    CreateFolderPath(path);
    out = path;
    return out;
}

CTmpDirectory::~CTmpDirectory()
{
    if (!m_path.IsEmpty())
        DeleteFolderTree(m_path);
    m_path.Empty();
}

CString CTmpDirectory::Create(CString name)
{
    MakeTempSubfolder(m_path, name, 718, false);
    return m_path;
}

namespace {

// Makes each missing folder of the chain below `base` with mode 0700; an existing last folder
// must be a real folder of this user, not a link, so that nobody else can read what goes in.
bool MakePrivateFolder(const std::string& path)
{
    std::string partial;
    size_t pos = 0;
    while (pos < path.size()) {
        size_t next = path.find('/', pos + 1);
        if (next == std::string::npos)
            next = path.size();
        partial = path.substr(0, next);
        pos = next;
        if (partial.empty())
            continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    return true;
}

std::string EnvFolder(const char* name, const char* homeDefault)
{
    const char* value = std::getenv(name);
    if (value && *value == '/')
        return value;
    if (!homeDefault)
        return std::string();
    const char* home = std::getenv("HOME");
    if (!home || *home != '/')
        return std::string();
    return std::string(home) + "/" + homeDefault;
}

CString PerUserFolder(const char* fallbackVariable, const char* fallbackDefault, const char* fallbackTail)
{
    std::string base = EnvFolder("XDG_RUNTIME_DIR", nullptr);
    std::string folder;
    if (!base.empty()) {
        folder = base + "/QELM";
    } else {
        base = EnvFolder(fallbackVariable, fallbackDefault);
        if (base.empty())
            return CString();
        folder = base + "/QELM" + fallbackTail;
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!MakePrivateFolder(folder))
        return CString();
    return Utf8ToAnsi(folder + "/");
}

} // namespace

CString GetAutomationLockFolder() { return PerUserFolder("XDG_CONFIG_HOME", ".config", ""); }

CString GetAutomationExportBase() { return PerUserFolder("XDG_CACHE_HOME", ".cache", "/ComTemp"); }

CString CreateComTempFolder()
{
    const CString base = GetAutomationExportBase();
    if (base.IsEmpty())
        return CString();
    const std::string utf8Base = AnsiToUtf8(base.view());
    // Bounded: a folder holding this many taken names is no longer the program's to fill.
    for (int n = 0; n < 100000; ++n) {
        const std::string name = "QELMArdenoComTemp" + std::to_string(n);
        const std::string candidate = utf8Base + name;
        // mkdir itself decides: an existing name of any kind (also a dangling link) fails with
        // EEXIST, and two servers never get the same folder.
        if (mkdir(candidate.c_str(), 0700) == 0)
            return Utf8ToAnsi(candidate + "/");
        // Any other failure made no folder: the caller must not be handed one.
        if (errno != EEXIST)
            return CString();
    }
    return CString();
}
