// The guide's pages under a window manager, driven by keys that go through the display as a
// user's do: Tab walks the fields in the order of the page's template.

#include "company/StartGuidePages.h"

#include "../../platform/os/TempHome.h"
#include "../../support/app/RealInput.h"
#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GuideRealInputTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        GetBokfData().Reset();
        MakeDir("data");
        m_data = CString(Path("data").c_str());
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        GetBokfData().Reset();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // The ids the focus lands on after each of the presses of Tab, from the focused field.
    static std::vector<int> TabWalk(CDialog& dialog, int presses)
    {
        std::vector<int> ids;
        for (int i = 0; i < presses; ++i) {
            const int before = FocusedControlId(dialog);
            PressRealKey(WXK_TAB);
            WaitRealInput([&] { return FocusedControlId(dialog) != before; }, 2000);
            ids.push_back(FocusedControlId(dialog));
        }
        return ids;
    }

    CTestWindowManager m_manager;
    CScriptedMessageBoxes m_boxes;
    CString m_data;
};

TEST_F(GuideRealInputTest, TabWalksTheCompanyPageInTheOrderOfItsTemplate)
{
    std::vector<int> walk;
    int back = 0;
    bool focused = false;
    QueueModalScript([&](CDialog& d) {
        // A new data folder offers a new company only: the focus starts in the number field.
        focused = WaitForRealFocusIn(d) && WaitRealInput([&] { return FocusedControlId(d) == 1264; });
        if (focused) {
            // "&Nästa >>" takes the focus once there is a number.
            TypeReal("559314-7282");
            walk = TabWalk(d, 6);
            // Shift+Tab goes back the same way.
            PressRealKey(WXK_TAB, wxMOD_SHIFT);
            WaitRealInput([&] { return FocusedControlId(d) == 57670; }, 2000);
            back = FocusedControlId(d);
        }
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-tab.png"));
        d.EndDialog(IDCANCEL);
    });
    CStartGuideBolag page;
    page.m_DataFolder = m_data;
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    ASSERT_TRUE(focused) << "the page never had the focus in its number field";
    // The tab stops of the template after "&Org. nr:": "&Företag:", the company form, the three
    // buttons, then round to the checked radio button of the group (the list is disabled).
    EXPECT_EQ(walk, (std::vector<int>{1697, 2502, 1000, 2, 57670, 2889}));
    EXPECT_EQ(back, 57670);
}

} // namespace
