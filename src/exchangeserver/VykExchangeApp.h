#pragma once

// The exchange server's application object: it answers the application-support queries of the
// library code it carries, and starts and ends the module.

#include "system/AppSupport.h"

class CVykExchangeApp : public CAppSupport
{
public:
    CVykExchangeApp() = default;

    // 96 x 96 pixels per inch and the base text height 14, the module's object map and library
    // identity, and the seams that hand every window to the caller's site.
    bool InitInstance();
    int ExitInstance();

    // Application support: the server has no settings file of its own to prepare, never runs
    // silently and has no folders under the application-data folders.
    void Initialize() override {}
    bool IsAutomationMode() override { return false; }
    CString GetCommonDataFolder() override { return CString(); }
    CString GetUserDataFolder() override { return CString(); }
    CString GetOldProfileFolder() override { return CString(); }
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    // The application name with every "/" made "_".
    CString GetLogName() override;
    const int* GetMarkerControlIds() override { return nullptr; }
    int GetInfoTextControlId() override { return -1; }
    void GetInfoTextResource(int& id, int& type) override
    {
        id = -1;
        type = -1;
    }
    bool ShowLoginArea() override { return false; }
    bool GetLoginCheckDefault() override { return true; }
    bool HasStoredLogin() override { return false; }
    bool GetStoredLogin(CString& user, CString& password) override;
};
