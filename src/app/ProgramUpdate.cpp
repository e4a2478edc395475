/*
 * Checks a description file on the server against the installed modules and tells the user the
 * outcome, for the internet and the CD command. UpdateViaInternet drives the internet path:
 * CheckForUpdate fetches and reads the file and yields a package name, the package is fetched and
 * deleted again, and OfferHangUp closes the session. The host supplies folders and the save
 * question, the library does the transfers, and both are held by reference and must outlive the
 * CProgramUpdate object. RegisterProgramUpdateCommands ties both commands to the main frame.
 */
#include "app/ProgramUpdate.h"

#include "app/AppMainFrame.h"
#include "app/InetLibrary.h"
#include "app/StartupRegistry.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/FileSystem.h"
#include "platform/os/PrivateProfile.h"
#include "platform/os/SpecialFolders.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/Version.h"
#include "values/StrUtil.h"

#include <cstdio>

namespace
{
constexpr int kValueSize = 100;
constexpr const char* kVersionFile = "Version.ini";

// A missing key or section gives an empty string, which CheckForUpdate uses as the end mark of its
// numbered lists. Values longer than 99 characters are cut, since the buffer also holds the
// terminator.
CString ReadValue(const char* section, const char* key, const CString& file)
{
    char buffer[kValueSize] = {};
    GetPrivateProfileString(section, key, "", buffer, kValueSize, file);
    return buffer;
}

// Strips blanks and tabs at both ends. For text of blanks only, start reaches end, the second loop
// does not run and the result is empty.
CString Trim(const CString& text)
{
    int start = 0;
    int end = text.GetLength();
    while (start < end && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.Mid(start, end - start);
}

CString OwnVersion() { return GetOwnVersionString("FileVersion"); }

// The part before the first dot: "5.12.3" gives "5", and a version without a dot is returned
// whole.
CString LeadingPart(const CString& version)
{
    const int dot = version.Find('.');
    return dot < 0 ? version : version.Left(dot);
}

// The value must end with a slash, because UpdateAddress joins the folder and the file name
// without adding one.
CString UpdateSubFolder()
{
    CAppSupport* app = GetAppSupport();
    return app ? app->GetProfileString(app->profileSection, "UpdateSubDir", "uppdat/") : CString("uppdat/");
}

void RemoveFile(const CString& path)
{
    // Win32's DeleteFile refuses a read-only file, so the attributes are reset first.
    SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFile(path);
}
}  // namespace

// The name is appended both to the server address and to the work folder, so separators, a colon
// and ".." anywhere in it are refused; even "a..b" fails. An empty name is refused too, which ends
// the search at an entry such as "2.0;".
bool IsSafePackageName(const CString& name)
{
    return !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name.Find(':') < 0 && name.Find("..") < 0;
}

CString CProgramUpdate::UpdateAddress(const char* file)
{
    return LoadResString(1635) + m_host.GetDownloadFolder() + UpdateSubFolder() + file;
}

// Returns one of the kUpdate results. On kUpdateNoLibrary and kUpdateNoVersionFile the two output
// strings are left as the caller passed them. A package is offered only when kUpdateAvailable
// comes with a non-empty package, so callers must test both.
int CProgramUpdate::CheckForUpdate(bool quiet, CString& latest, CString& package)
{
    CWaitCursor wait;
    if (!m_library.Load() || !m_library.HasFunction("INetGetWebPage"))
        return kUpdateNoLibrary;
    const CString versionFile = m_host.GetWorkFolder() + kVersionFile;
    CString error;
    if (!m_library.INetGetWebPage(UpdateAddress(kVersionFile), versionFile, error))
        return kUpdateNoVersionFile;

    CString programFolder, programName;
    GetProgramFolderAndName(programFolder, programName);
    package.Empty();
    bool outdated = false;
    // Keys "1", "2" and so on in "Moduler" name the section of each module; the first missing
    // number ends the list, so a gap hides the modules after it.
    for (int module = 1;; ++module)
    {
        char key[16];
        std::snprintf(key, sizeof key, "%d", module);
        const CString section = ReadValue("Moduler", key, versionFile);
        if (section.IsEmpty())
            break;
        const CString file = ReadValue(section, "Fil", versionFile);
        const CString modulePath = programFolder + file;
        // A module that is not on disk counts as an empty version.
        const CString installed =
            !file.IsEmpty() && FileExists(modulePath) ? GetFileVersionString(modulePath, "FileVersion") : CString();
        latest = ReadValue(section, "Senaste", versionFile);
        if (CompareNoCaseSv(installed, latest) >= 0)
            continue;
        outdated = true;
        // Entries read "version;package" and must stand in ascending order: the last one not above
        // the installed version wins. With 2.1 installed and entries for 2.0, 2.1 and 2.2, the
        // package is set twice, the third entry breaks the loop and the one for 2.1 remains. A
        // malformed entry or refused name also stops here and keeps the package found before it.
        for (int from = 1;; ++from)
        {
            char fromKey[24];
            std::snprintf(fromKey, sizeof fromKey, "From%d", from);
            const CString entry = ReadValue(section, fromKey, versionFile);
            const int semicolon = entry.Find(';');
            if (entry.IsEmpty() || semicolon < 0 || CompareNoCaseSv(entry.Left(semicolon), installed) > 0)
                break;
            // A package names a file of the update folder, nothing outside it.
            const CString name = Trim(entry.Mid(semicolon + 1));
            if (!IsSafePackageName(name))
                break;
            package = name;
        }
        // The first module with a package ends the search, so latest then belongs to that same
        // module.
        if (!package.IsEmpty())
            break;
    }
    // All values have been copied into strings by now, so the file can go before the result is
    // worked out.
    RemoveFile(versionFile);

    const CString own = OwnVersion();
    CString message;
    if (!outdated)
        message.Format(LoadResString(1644), own.GetString());
    else if (!package.IsEmpty())
        return kUpdateAvailable;
    else if (LeadingPart(latest) > LeadingPart(own))
    {
        // A higher leading number without a package is told even when quiet is set; the messages
        // below are dropped in that case.
        message.Format(LoadResString(1633), own.GetString(), kUpdateProductName, LeadingPart(latest).GetString());
        WarningBox(message);
        return kUpdateExplained;
    }
    else if (own == latest)
        message.Format(LoadResString(1648), own.GetString());
    else
        message.Format(LoadResString(1634), own.GetString());
    if (quiet)
        return kUpdateAvailable;
    WarningBox(message);
    return kUpdateExplained;
}

bool CProgramUpdate::WriteInstallerParameters(const CString& filePath, const CString& version,
                                              const CString& message)
{
    (void)version;
    CString programFolder, programName;
    GetProgramFolderAndName(programFolder, programName);
    CAppSupport* app = GetAppSupport();
    const char* section = "QELM Ardeno";
    WritePrivateProfileString(section, "ProgVersion", OwnVersion(), filePath);
    WritePrivateProfileString(section, "Path", programFolder, filePath);
    // Without an application object the key is written with an empty value. A null pointer would
    // instead delete the key under the Win32 rules.
    WritePrivateProfileString(section, "INI", app ? app->profilePath : CString(), filePath);
    WritePrivateProfileString(section, "Message", message, filePath);
    WritePrivateProfileString(section, "InfoFile", "Info.RTF", filePath);
    return true;
}

int CProgramUpdate::UpdateViaInternet()
{
    CWaitCursor wait;
    if (!m_library.Load())
    {
        WarningBox(LoadResString(1645));
        return -1;
    }
    CString latest, package, error;
    // Not quiet, so a result of kUpdateExplained means the user has already seen a message and
    // nothing more is shown here.
    const int result = CheckForUpdate(false, latest, package);
    bool failed = false;
    if (result == kUpdateNoVersionFile)
        WarningBox(LoadResString(1806));
    else if (result == kUpdateNoLibrary)
        failed = true;
    else if (result == kUpdateAvailable && !package.IsEmpty())
    {
        // Set before the fetch because this branch ends in the warning below either way: with the
        // library's error, or with text 1641 after a completed fetch.
        failed = true;
        if (!m_library.HasFunction("INetGetWebFile"))
            error = "INetGetWebFile error";
        else
        {
            // Fetched where nothing else lives, and never kept: it is not run.
            const CString target = m_host.GetWorkFolder() + package;
            if (m_library.INetGetWebFile(UpdateAddress(package), target, error))
            {
                CString message;
                message.Format(LoadResString(1647), kUpdateProductName, latest.GetString());
                const CString parameters = m_host.GetWorkFolder() + "@param.ini";
                WriteInstallerParameters(parameters, latest, message);
                RemoveFile(parameters);
                RemoveFile(target);
                error = LoadResString(1641);
            }
        }
    }
    // Released before OfferHangUp, which does its own Load and Free.
    m_library.Free();
    if (failed)
        WarningBox(LoadResString(1631) + error);
    OfferHangUp();
    return 0;
}

void CProgramUpdate::OfferHangUp()
{
    if (!m_library.Load())
        return;
    uint32_t state = 0;
    CString name;
    // The question needs the function to exist, the call to succeed and bit 0 of the state to be
    // set; otherwise the library is just released.
    if (m_library.HasFunction("INetGetState") && m_library.INetGetState(state, name) && (state & 1))
    {
        CString question;
        if (name.IsEmpty())
            question = LoadResString(1627);
        else
            question.Format(LoadResString(1628), name.GetString());
        if (PMessageBoxQuestion(question, LoadResString(1629), 1, 2) == 1)
            m_library.INetHangup();
    }
    m_library.Free();
}

void CProgramUpdate::UpdateFromCD()
{
    // There are no CD drives to start an installer from: the path is the bare name.
    const CString installer = "INSTALL.EXE";
    // A refused save ends the command before the profile is touched.
    if (!m_host.SaveIfModified())
        return;
    CAppSupport* app = GetAppSupport();
    // Written before the question, so the entry is set even when the user cancels at once.
    if (app)
        app->WriteProfileString(app->profileSection, "CDUppdatering", "1");
    CString question;
    question.Format(LoadResString(1649), kUpdateProductName, installer.GetString());
    // The installer is a program of another system and is never started; the user is asked
    // for the disc until Cancel, as when it cannot be found.
    while (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
    {
    }
}

namespace
{
// Works without a frame too: the folder falls back to a default, saving counts as done and closing
// does nothing. The frame is not owned.
class CMainFrameUpdateHost : public CUpdateHost
{
public:
    explicit CMainFrameUpdateHost(CAppMainFrame* frame) : m_frame(frame) {}
    CString GetDownloadFolder() override { return m_frame ? m_frame->GetDownloadFolder() : "downloads/ardeno/"; }
    bool SaveIfModified() override { return !m_frame || m_frame->SaveIfModified(); }
    void CloseFrame(bool noLauncherQuestion) override
    {
        if (m_frame)
            m_frame->CloseFrame(noLauncherQuestion);
    }
    CString GetWorkFolder() override { return GetPrivateTempFolder() + "/"; }

private:
    CAppMainFrame* m_frame;
};

// Null when there is no main window or it is of another class; the host above accepts that.
CAppMainFrame* MainFrame() { return dynamic_cast<CAppMainFrame*>(AfxGetMainWnd()); }
}  // namespace

// The handlers look up the main frame when the command runs, not here, since registration happens
// before the application starts.
void RegisterProgramUpdateCommands()
{
    CStartupRegistry& registry = GetStartupRegistry();
    registry.RegisterCommand(40782, [] {
        CMainFrameUpdateHost host(MainFrame());
        // UpdateViaInternet does not ask about saving itself, unlike UpdateFromCD, so the question
        // is put here.
        if (!host.SaveIfModified())
            return;
        CProgramUpdate(host, GetInetLibrary()).UpdateViaInternet();
    });
    registry.RegisterCommand(40781, [] {
        CMainFrameUpdateHost host(MainFrame());
        CProgramUpdate(host, GetInetLibrary()).UpdateFromCD();
    });
}
