#pragma once

// The program started on the simulation company in a temporary home, with the main window, the
// exchange and the closing-management commands registered, for the tests of the main frame's
// commands that move closings (backup, restore, send, receive). A test adds what it needs
// before the parts are registered and before the program starts.

#include "../mainwindow/RunningProgram.h"
#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "exchange/Backup.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/SimulationCompany.h"
#include "platform/com/Com.h"
#include "mainwindow/MainFrameServices.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "platform/os/Clock.h"
#include "platform/os/RegistryStore.h"
#include "print/PdfExport.h"
#include "system/Backup.h"
#include "system/BackupEx.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SimulationProgramTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 10, now.day = 2;
            now.hour = 14, now.minute = 30, now.second = 5;
            return now;
        });
        BeforeRegistering();
        RegisterMainWindow();
        RegisterExchange();
        RegisterClosingManagementCommands();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        MakeDir("sim");
        ASSERT_TRUE(WriteSimulationCompanyIfMissing(P("sim/")));
        BeforeStart();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    // The program started on the simulation company in "sim".
    void StartProgram()
    {
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance(CString("-sim ") + Path("sim").c_str()));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // The simulation start shows the welcome dialog first; these tests do not look at it.
        PumpGuiEvents();
        TakeUnscriptedModalCount();
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        SetFileChooser(nullptr);
        ResetClosingModel();
        EndProgram(m_app);
        SetObjectSite(nullptr);
        SetDisplayMetricsSource(nullptr);
        SetBackupPathDialog(nullptr);
        SetBackupMailSender(nullptr);
        SetPdfMailSender(nullptr, false);
        SetBackupBeforeConvert(nullptr);
        GetStartupRegistry().Reset();
        SetRegistryFilesForTesting(nullptr, nullptr);
        SetClockForTesting(nullptr);
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // Before the program's parts are registered, and before the program starts on the
    // simulation company written into "sim".
    virtual void BeforeRegistering() {}
    virtual void BeforeStart() {}

    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }
    bool OpenClosing()
    {
        m_frame->OpenClosingFromDialog(P("sim/556677-8899/2012/"), P("sim/556677-8899/"), "", "");
        m_frame->SetLastOpenedClosing("556677-8899", "2012");
        return GetBokfData().m_IsOpen != 0;
    }
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id, 0); }

    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};
