#pragma once

// One wx application for the whole test program: wx cannot be started twice in a process.

#include <gtest/gtest.h>
#include <wx/app.h>

inline bool WxStarted()
{
    static bool ok = [] {
        int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        bool started = wxEntryStart(argc, argv);
        if (started && wxTheApp)
            wxTheApp->CallOnInit();
        return started;
    }();
    return ok;
}
