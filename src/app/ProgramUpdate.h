#pragma once

// The program update: a small description file on the maker's server tells whether a newer
// package exists for the installed version. The same check serves the template update, which
// only needs to know whether the program is current.
//
// No downloaded or CD program is ever started: the installers of the update are programs of
// another system. Updates of this program come from the system's package manager; an internet
// update fetches its package into a temporary file, deletes it again and reports that the
// installer cannot be started.

#include "platform/text/String.h"

class CInetLibrary;

// What the update needs of the main frame.
class CUpdateHost
{
public:
    virtual ~CUpdateHost() = default;
    virtual CString GetDownloadFolder() = 0;    // "downloads/ardeno/"
    virtual bool SaveIfModified() = 0;
    virtual void CloseFrame(bool noLauncherQuestion) = 0;
    // Where the description file and the package are fetched to (a folder with "/").
    virtual CString GetWorkFolder() = 0;
};

// The results of CheckForUpdate.
inline constexpr int kUpdateNoLibrary = 0;
inline constexpr int kUpdateAvailable = 1;  // also: quiet, and nothing worth a message
inline constexpr int kUpdateExplained = 2;
inline constexpr int kUpdateNoVersionFile = 3;

// A package name of the description file that names a file of the work folder itself.
bool IsSafePackageName(const CString& name);

class CProgramUpdate
{
public:
    CProgramUpdate(CUpdateHost& host, CInetLibrary& library) : m_host(host), m_library(library) {}

    int CheckForUpdate(bool quiet, CString& latest, CString& package);
    // Command 40782. -1 when the internet library cannot be used.
    int UpdateViaInternet();
    // Command 40781.
    void UpdateFromCD();
    // The installer's parameter file: section "QELM Ardeno" with ProgVersion, Path, INI,
    // Message and InfoFile.
    bool WriteInstallerParameters(const CString& filePath, const CString& version, const CString& message);
    void OfferHangUp();

    // The address of a file of the update folder.
    CString UpdateAddress(const char* file);

private:
    CUpdateHost& m_host;
    CInetLibrary& m_library;
};

// The product name of the update's texts.
inline constexpr const char* kUpdateProductName = "Tovra Ardeno";

// Registers the commands 40781 and 40782 over the main frame.
void RegisterProgramUpdateCommands();
