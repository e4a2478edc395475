#pragma once

// The dialog tests of field validation, the wait dialog and the picture control share the
// templates of Validation.dlg.

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

class ValidationDialogsTest : public DialogFrameworkTest
{
protected:
    static void SetUpTestSuite()
    {
        DialogFrameworkTest::SetUpTestSuite();
        std::vector<DialogTemplate> t;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(ReadGuiFixture("Validation.dlg"), t, error)) << error.GetString();
        for (const DialogTemplate& d : t)
            RegisterDialogTemplate(d);
    }
};
