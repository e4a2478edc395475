#pragma once

// The common frame of the editor's dialog tests under the test display: a clean dialog library
// with fixed colours, no modal script left over, a reset closing and report context, and at the
// end no modal dialog that ran without a script.

#include "../platform/os/TempHome.h"

#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/ReportContext.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

class ArDialogTest : public TempHomeTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        GetBokfData().Reset();
        ResetReportContext();
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ClearModalScripts();
        PumpGuiEvents();
        RestoreServices();
        ResetDialogLibrary();
        GetBokfData().Reset();
        ResetReportContext();
        TempHomeTest::TearDown();
    }
    // What a test registered in SetUp is put back here, after the last events and before the
    // library and the closing are reset.
    virtual void RestoreServices() {}

    static void SetClosing(int framework, int reportKind, int periodType)
    {
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = reportKind;
        GetBokfData().SetPeriodType(periodType);
    }
};

// The program's settings as the editor's window tests see them, with the user data in a folder
// of the test's own.
class CArTestAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetUserDataFolder() override { return folder; }
    CString folder;
};
