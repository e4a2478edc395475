#pragma once

// What the window tests of the account and transaction pages share: a clean start of the
// dialog library, the pages' context and the closing, and a page run in the modal container.

#include "app/BaseDialog2.h"
#include "app/ModalContainerDlg.h"
#include "data/BokfData.h"
#include "pages/accounts/AccountDialogs.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class PagesWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterGridKitClass();
    }
    void SetUp() override
    {
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ResetAccountPagesContext();
        GetBokfData().Reset();
        ClearModalScripts();
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ResetAccountPagesContext();
        GetBokfData().Reset();
        ResetDialogLibrary();
    }
    // Runs the page inside the modal container; the script drives the page.
    static int RunPage(CBaseDialog2& page, std::function<void(CDialogDriver&)> script)
    {
        CModalContainerDlg container(&page);
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(page);
            script(driver);
            if (d.GetSafeHwnd())
                d.EndDialog(IDCANCEL);
        });
        return static_cast<int>(container.DoModal());
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

    CScriptedMessageBoxes boxes;
};
