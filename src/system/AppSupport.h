#pragma once

// The application-support interface: through it library code asks the running application for
// its folders, its settings file and section, its title and a few dialog resources, without
// knowing the application class. The application object derives from CAppSupport; its
// constructor registers it as the object GetAppSupport returns (a test builds its own).
//
// Initialize works out, once at start, the program folder and file, the settings file
// (the text of GetProfileNameId in GetUserDataFolder), the settings section and whether the
// program was started only to register itself, and tells the trace log the program's name and
// version. Settings of an older version lay in the Windows folder; there is none here, so the
// migration finds nothing, and a settings file without a folder is never looked for in the
// current folder.

#include "platform/text/String.h"

class CAppSupport
{
public:
    CAppSupport();
    virtual ~CAppSupport();
    CAppSupport(const CAppSupport&) = delete;
    CAppSupport& operator=(const CAppSupport&) = delete;

    virtual void Initialize();
    virtual void OnProfileMoved() {}
    virtual bool IsAutomationMode() { return false; }
    virtual CString GetCommonDataFolder();
    virtual CString GetUserDataFolder() { return CString(); }
    virtual CString GetOldProfileFolder();
    virtual CString GetDocumentsFolder() { return CString(); }
    virtual unsigned GetProfileNameId() = 0;
    virtual unsigned GetProfileSectionId() = 0;
    virtual unsigned GetAppTitleId() = 0;
    virtual CString GetCommonBaseFolder() { return CString(); }
    virtual CString GetLogName();
    // The settings of the application's INI file (profilePath).
    virtual int GetProfileInt(const char* section, const char* key, int defaultValue);
    virtual bool WriteProfileInt(const char* section, const char* key, int value);
    virtual CString GetProfileString(const char* section, const char* key, const char* defaultValue);
    // A null value deletes the key, a null key the section.
    virtual bool WriteProfileString(const char* section, const char* key, const char* value);
    virtual int GetSettingInt(const char* section, const char* key, int defaultValue);
    virtual bool WriteSettingInt(const char* section, const char* key, int value);
    virtual CString GetSettingString(const char* section, const char* key, const char* defaultValue);
    virtual bool WriteSettingString(const char* section, const char* key, const char* value);
    // Control ids whose texts may carry text markers, ended by -1.
    virtual const int* GetMarkerControlIds();
    virtual int GetInfoTextControlId() { return -1; }
    virtual void GetInfoTextResource(int& id, int& type);
    virtual bool ShowLoginArea() { return false; }
    virtual bool GetLoginCheckDefault() { return true; }
    virtual bool HasStoredLogin() { return false; }
    virtual bool GetStoredLogin(CString& user, CString& password);

    // Copies an INI file of an earlier version into the user's folder once (Initialize calls it).
    void MigrateProfile();

    void* resourceModule = nullptr; // an extra resource module; this application sets none
    CString programFolder;          // with a trailing separator
    CString programFile;
    CString dataFolder;             // the folder the application works in (set by the application)
    CString profileSection;
    CString profilePath;
    bool registrationOnly = false;
    CString commandLine;            // the command line as Initialize found it

private:
    CAppSupport* m_previous = nullptr;
};

CAppSupport* GetAppSupport();

// The command line (the arguments after the program name, as one text) that Initialize reads;
// the program's start-up sets it.
void SetAppCommandLine(const char* commandLine);
CString GetAppCommandLine();

// The folder and file name of the running program. The folder ends in a separator.
void GetProgramFolderAndName(CString& folder, CString& file);

// Screen metrics for layout units given for 96 dpi; the window layer sets them at start-up.
extern int ScreenDpiX;
extern int ScreenDpiY;
extern int SystemFontHeight;
int ScaleX(int n);
int ScaleY(int n);

// The folder of the data the program ships (the template folder "mall" and the help among
// them), found from the program's own location, never from the current folder: beside the
// program when that folder holds "mall" (a build tree), otherwise <prefix>/share/ardeno for a
// program installed as <prefix>/bin/ardeno. Ends in a separator; empty when the program's
// path is unknown. The first form takes the program's folder (absolute).
CString ProgramDataFolderOf(const CString& programFolder);
CString GetProgramDataFolder();

// The folder of the program's template files and a file in it: "mall" below the shared base
// folder when the application names one, otherwise below the program's data folder; empty
// when neither is known.
CString GetTemplateFolder();
CString GetTemplateFilePath(const char* name);
