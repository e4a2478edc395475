#pragma once

// Start-up of the program-wide services that exist so far: the application-support object
// (settings file "ARDENO.INI", section "QELM Ardeno"), the trace log, the date and file-cache
// settings, the compact dialog style, the program's own message box, the application object,
// the colour table with the dialogs' default colours and library options, and the flat look. Called once by the
// program before its main window opens; the application framework takes it over later.

#include "system/AppSupport.h"

class CArdenoAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }       // "ARDENO.INI"
    unsigned GetProfileSectionId() override { return 6; }    // "QELM Ardeno"
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetUserDataFolder() override;
};

// argc/argv as main received them. Needs a running wx application for the window parts.
void InstallProgramServices(int argc, char** argv);
