/*
 * Holds the one registered application object and derives from it what other code asks for:
 * folders, settings file and section, trace log name and screen scaling. Initialize gathers these
 * values once, in an order where each step uses earlier results, and the settings methods then
 * work on the profilePath it leaves behind. The command line has to be stored before Initialize
 * runs, since it is copied there. The free functions at the end find shipped data from the
 * program's own path and, for templates, ask the registered object first.
 */
#include "system/AppSupport.h"

#include "platform/gdi/DC.h"
#include "platform/os/PrivateProfile.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SafeCopy.h"
#include "system/Version.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>

int ScreenDpiX = 96;
int ScreenDpiY = 96;
int SystemFontHeight = 14;

namespace {
CAppSupport* g_appSupport = nullptr;
CString g_commandLine;

// Rounds halves away from zero, for a positive div. With 14 units at 120 dpi, 14 * 120 = 1680,
// plus 48 is 1728, and 1728 / 96 gives 18 (17.5 rounded up); -14 gives -18. The product is formed
// in 64 bits so that it can't overflow before the division.
int MulDivRound(int n, int mul, int div)
{
    if (div == 0)
        return -1;
    const long long p = static_cast<long long>(n) * mul;
    const long long q = (p >= 0 ? p + div / 2 : p - div / 2) / div;
    return static_cast<int>(q);
}
} // namespace

CAppSupport* GetAppSupport() { return g_appSupport; }

// A null pointer is stored as an empty command line.
void SetAppCommandLine(const char* commandLine) { g_commandLine = commandLine ? commandLine : ""; }
CString GetAppCommandLine() { return g_commandLine; }

int ScaleX(int n) { return MulDivRound(n, ScreenDpiX, 96); }
int ScaleY(int n) { return MulDivRound(n, ScreenDpiY, 96); }

// Both kinds of slash count, and the later one wins. "/opt/x/bin/prog" gives "/opt/x/bin/" and
// "prog".
void GetProgramFolderAndName(CString& folder, CString& file)
{
    const CString path = GetProgramFilePath();
    const int sep = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A bare name has no folder part, so the current folder stands in and gets its separator
    // added, as the other branch keeps one.
    if (sep < 0) {
        file = path;
        folder = GetCurrentFolder();
        AddBackslash(folder);
        return;
    }
    file = path.Mid(sep + 1);
    folder = path.Left(sep + 1);
}

// Objects nest like a stack: each remembers the one registered before it, and the destructor puts
// that one back. They should therefore be destroyed in reverse order of construction.
CAppSupport::CAppSupport() : m_previous(g_appSupport) { g_appSupport = this; }

CAppSupport::~CAppSupport()
{
    if (g_appSupport == this)
        g_appSupport = m_previous;
}

// Calls virtual methods, some of them pure, so it has to be called on the finished object and not
// from the constructor of this class.
void CAppSupport::Initialize()
{
    commandLine = GetAppCommandLine();
    // The height of the screen's default font: layouts that make room for "half a line" of
    // text use it, whatever font a dialog has.
    {
        // If no screen context or metrics can be had, SystemFontHeight keeps its earlier value, 14
        // at the start.
        CDC screen;
        TEXTMETRIC metrics;
        if (screen.CreateCompatibleDC(nullptr) && screen.GetTextMetrics(&metrics) && metrics.tmHeight > 0)
            SystemFontHeight = static_cast<int>(metrics.tmHeight);
    }
    GetProgramFolderAndName(programFolder, programFile);
    const CString name = LoadResString(GetProfileNameId());
    // The path is set before MigrateProfile runs, so an OnProfileMoved override can already use
    // the settings methods.
    profilePath = name;
    if (!name.IsEmpty()) {
        const CString folder = GetUserDataFolder();
        if (!folder.IsEmpty())
            CreateFolderPath(folder);
        profilePath = CombinePath(folder, name);
        MigrateProfile();
    }
    profileSection = LoadResString(GetProfileSectionId());
    if (profileSection.IsEmpty())
        profileSection = LoadResString(GetAppTitleId());
    // The trimmed text as a whole has to equal one of the switches, ignoring case; "/RegServer"
    // followed by another argument doesn't count. The untrimmed commandLine stays as it was given.
    CString trimmed = commandLine;
    trimmed.Trim();
    registrationOnly = false;
    for (const char* s : {"/RegServer", "/Register", "-RegServer", "-Register"})
        registrationOnly = registrationOnly || CompareNoCaseSv(trimmed, s) == 0;
    SetTraceLogName(GetLogName());
    SetTraceLogProductInfo(GetOwnVersionString("ProductName"), GetOwnVersionString("ProductVersion"));
}

void CAppSupport::MigrateProfile()
{
    const CString newFolder = GetUserDataFolder();
    const CString oldFolder = GetOldProfileFolder();
    const CString name = LoadResString(GetProfileNameId());
    // Without an old folder the old path would be a bare name, looked for in the current folder.
    if (newFolder.IsEmpty() || oldFolder.IsEmpty() || name.IsEmpty() || CompareNoCaseSv(newFolder, oldFolder) == 0)
        return;
    const CString newPath = CombinePath(newFolder, name);
    CString oldPath = CombinePath(oldFolder, name);
    // The old file had the extension ".ini", so the last four characters are exchanged: "app.cfg"
    // becomes "app.ini". This relies on a profile name with a three-letter extension.
    if (oldPath.GetLength() >= 4)
        oldPath = oldPath.Left(oldPath.GetLength() - 4) + ".ini";
    // A file already at the new place wins, which keeps later starts from overwriting current
    // settings with old ones.
    if (FileExists(newPath) || !FileExists(oldPath))
        return;
    SafeCopyFile(oldPath, newPath, true);
    OnProfileMoved();
}

CString CAppSupport::GetOldProfileFolder() { return GetWindowsFolder(); }

// Creates both levels on demand and returns an empty string on failure. A missing base folder is
// noted just in the trace log, while a failure below it is shown to the user.
CString CAppSupport::GetCommonDataFolder()
{
    const CString base = GetCommonBaseFolder();
    if (GetPathStatus(base) == PATH_STATUS_FOLDER || CreateFolderPath(base)) {
        const CString folder = CombineFolderPath(base, "CommonData");
        if (GetPathStatus(folder) == PATH_STATUS_FOLDER || CreateFolderPath(folder))
            return folder;
        WarningBox(StrFormatRes1(849, folder));
        return CString();
    }
    CString line;
    line.Format("Can't create '%s'.", base.GetString());
    TraceLog(line);
    return CString();
}

CString CAppSupport::GetLogName()
{
    CString name = LoadResString(GetAppTitleId());
    // A slash in the title would read as a folder separator in a file name: "A/B" becomes "A_B".
    name.Replace('/', '_');
    return name;
}

int CAppSupport::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, profilePath);
}

bool CAppSupport::WriteProfileInt(const char* section, const char* key, int value)
{
    CString text;
    text.Format("%d", value);
    return WritePrivateProfileString(section, key, text, profilePath);
}

CString CAppSupport::GetProfileString(const char* section, const char* key, const char* defaultValue)
{
    CString value;
    ReadProfileString(section, key, defaultValue, value, profilePath);
    return value;
}

bool CAppSupport::WriteProfileString(const char* section, const char* key, const char* value)
{
    return WritePrivateProfileString(section, key, value, profilePath);
}

// The four Setting methods go through the virtual Profile methods, so overriding the latter
// redirects both families.
int CAppSupport::GetSettingInt(const char* section, const char* key, int defaultValue)
{
    return GetProfileInt(section, key, defaultValue);
}

bool CAppSupport::WriteSettingInt(const char* section, const char* key, int value)
{
    return WriteProfileInt(section, key, value);
}

CString CAppSupport::GetSettingString(const char* section, const char* key, const char* defaultValue)
{
    return GetProfileString(section, key, defaultValue);
}

bool CAppSupport::WriteSettingString(const char* section, const char* key, const char* value)
{
    return WriteProfileString(section, key, value);
}

const int* CAppSupport::GetMarkerControlIds()
{
    // Static, so the returned pointer stays valid after the call; the list consists of its end
    // mark alone.
    static const int none[] = {-1};
    return none;
}

void CAppSupport::GetInfoTextResource(int& id, int& type)
{
    id = -1;
    type = -1;
}

bool CAppSupport::GetStoredLogin(CString&, CString&) { return false; }

CString ProgramDataFolderOf(const CString& programFolder)
{
    if (programFolder.IsEmpty() || programFolder[0] != '/')
        return CString();
    CString folder = programFolder;
    // Trailing slashes go so that ReverseFind below finds the parent, but a lone "/" is kept as
    // the root.
    while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/')
        folder = folder.Left(folder.GetLength() - 1);
    // A built program: its data lies beside it.
    if (GetPathStatus(CombineFolderPath(folder, "mall")) == PATH_STATUS_FOLDER) {
        AddBackslash(folder);
        return folder;
    }
    // An installed program, <prefix>/bin/ardeno: its data is <prefix>/share/ardeno.
    const int slash = folder.ReverseFind('/');
    // "/usr/bin" has its last slash at 4, so the prefix is "/usr" and the result lies in
    // "/usr/share/ardeno". For "/bin" the slash is at 0, where Left would give an empty prefix,
    // hence the explicit "/".
    const CString prefix = slash > 0 ? folder.Left(slash) : CString("/");
    return CombineFolderPath(CombineFolderPath(prefix, "share"), "ardeno");
}

CString GetProgramDataFolder()
{
    // Without the program's own path there is no data folder: never fall back on the
    // current folder, which says nothing about where the program lies.
    const CString program = GetProgramFilePath();
    const int slash = program.ReverseFind('/');
    // A program directly in the root has its slash at 0; an empty folder would be rejected as not
    // absolute, so "/" is passed.
    return slash < 0 ? CString() : ProgramDataFolderOf(slash == 0 ? CString("/") : program.Left(slash));
}

CString GetTemplateFolder()
{
    // Works without a registered application object too: the base then stays empty and the
    // program's own data folder is used.
    CAppSupport* app = GetAppSupport();
    CString base = app ? app->GetCommonBaseFolder() : CString();
    if (base.IsEmpty())
        base = GetProgramDataFolder();
    if (base.IsEmpty())
        return CString();
    return CombineFolderPath(base, "mall");
}

CString GetTemplateFilePath(const char* name) { return CombinePath(GetTemplateFolder(), name); }
