#pragma once

// What the start asks of parts of the program that live above the application library. Each is
// a service of the start-up registry; the library that owns the part registers it. Without
// one the step does nothing.

#include "platform/text/String.h"

class CAppMainFrame;

// The navigator: made and placed in the frame's navigation pane; screenFits tells whether the
// screen is large enough for it (the pane is hidden otherwise). ShowPage switches it to a page.
class CNavigatorStarter
{
public:
    virtual ~CNavigatorStarter() = default;
    virtual void CreateNavigator(CAppMainFrame& frame, bool screenFits) = 0;
    virtual void ShowPage(int page) = 0;
};

// Opens the closing folder named on the command line, as the user's open does; false when it
// was not opened.
class CClosingFolderOpener
{
public:
    virtual ~CClosingFolderOpener() = default;
    virtual bool OpenClosingFolder(const CString& folder) = 0;
};

// Loads the standard and schedule action stores at the end of the start.
class CActionStoreLoader
{
public:
    virtual ~CActionStoreLoader() = default;
    virtual void LoadActionStores() = 0;
};

// ---- the closing's open (main window) ----
// Writes the simulation company into the data folder of a simulation start that holds no
// company yet, before the welcome dialog.
class CSimulationCompanyMaker
{
public:
    virtual ~CSimulationCompanyMaker() = default;
    virtual void MakeSimulationCompany(const CString& dataFolder) = 0;
};

// The display and the settings the schedules are drawn by: the screen's width in pixels and
// the layouts' offsets ("BilageOffsetX", "BilageOffsetY"), told once the settings are read.
class CScheduleScreenSettings
{
public:
    virtual ~CScheduleScreenSettings() = default;
    virtual void ApplyScreenSettings(int screenWidth, int layoutOffsetX, int layoutOffsetY) = 0;
};
