#pragma once

// The program started in a test's own process ends as it does when the user closes it: the
// main window is destroyed, the events that follow are handled, and the application object
// goes.

#include "app/ArdenoApp.h"
#include "platform/gui/DialogTestDriver.h"

#include <memory>

inline void EndProgram(std::unique_ptr<CArdenoApp>& app)
{
    if (CWnd* main = AfxGetMainWnd())
        main->DestroyWindow();
    PumpGuiEvents();
    app.reset();
}
