#pragma once

// The fixture of the window tests on the dialogs of gui/AllControls.dlg: the toolkit started and
// the templates registered once for a suite.

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

class AllControlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/AllControls.dlg", error)) << error.GetString();
    }
    void SetUp() override { ASSERT_TRUE(StartGuiForTests()); }
};
