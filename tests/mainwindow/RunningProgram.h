#pragma once

// The program started in a test's own process, and its end as when the user closes it: the
// main window is destroyed, the events that follow are handled, and the application object
// goes.

#include "program/ArdenoApp.h"
#include "mainwindow/MainFrame.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <memory>

// Starts the program without a folder, its main window in the size the page tests lay their
// pages out in. Such a start shows the welcome dialog first; it is not looked at.
inline ::testing::AssertionResult StartProgramForPages(std::unique_ptr<CArdenoApp>& app, CMainFrame*& frame)
{
    app = std::make_unique<CArdenoApp>();
    if (!app->InitInstance(""))
        return ::testing::AssertionFailure() << "the program did not start";
    frame = GetMainFrame();
    if (!frame)
        return ::testing::AssertionFailure() << "the program has no main frame";
    frame->MoveWindow(0, 0, 1100, 760);
    PumpGuiEvents();
    TakeUnscriptedModalCount();
    return ::testing::AssertionSuccess();
}

inline void EndProgram(std::unique_ptr<CArdenoApp>& app)
{
    if (CWnd* main = AfxGetMainWnd())
        main->DestroyWindow();
    PumpGuiEvents();
    app.reset();
}
