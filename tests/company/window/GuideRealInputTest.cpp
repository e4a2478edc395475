// The guide's pages under a window manager, driven by keys that go through the display as a
// user's do: Tab walks the fields in the order of the page's template; and nothing of a page
// stands on the screen outside its window.

#include "company/StartGuidePages.h"

#include "../../platform/os/TempHome.h"
#include "../../support/app/RealInput.h"
#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/window.h>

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

// The basic-data page as a user meets it at the end of 2026 with the books of 2012: the first day
// typed into its field and Tab; the name no one typed follows the year's end.
TEST_F(GuideRealInputTest, TheProposedNameFollowsTheFirstDayTheUserTypes)
{
    bool focused = false;
    CString proposed, followed;
    QueueModalScript([&](CDialog& d) {
        focused = WaitForRealFocusIn(d) && WaitRealPlacement(d);
        if (focused) {
            proposed = CDialogDriver(d).Text(1697);
            RECT r{};
            d.GetDlgItem(1959)->GetWindowRect(&r);
            // The list's text field, left of its button.
            ClickRealMouse(r.left + 12, (r.top + r.bottom) / 2);
            WaitRealInput([&] { return FocusedControlId(d) == 1959; }, 2000);
            PressRealKey(WXK_END);
            PressRealKey(WXK_HOME, wxMOD_SHIFT);
            TypeReal("2012-01-01");
            PressRealKey(WXK_TAB);
            WaitRealInput([&] { return CDialogDriver(d).Text(1697) == "2012-12-31"; }, 5000);
            followed = CDialogDriver(d).Text(1697);
        }
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-steg1-namn.png"));
        d.EndDialog(IDCANCEL);
    });
    CStartGuide1 page;
    const CStartGuideYearDefaults defaults = ComputeStartGuideYearDefaults("", "", CPDate(2026, 12, 29));
    page.m_StartMonthDay = defaults.startMonthDay;
    page.m_EndMonthDay = defaults.endMonthDay;
    page.m_DefaultYear = defaults.defaultYear;
    page.m_ClosingName = defaults.closingName;
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    ASSERT_TRUE(focused) << "the page never had the focus";
    EXPECT_EQ(proposed, "2026-12-31");
    EXPECT_EQ(followed, "2012-12-31");
}

// The pale yellow of the page's information box shows only inside the page's window: while the
// page was set up, before its first show, its box was painted on the screen's top-left corner
// and stood there outside every window.
TEST_F(GuideRealInputTest, TheInformationBoxOfTheFirstPageShowsOnlyInsideItsWindow)
{
    int outside = -1, inside = -1;
    QueueModalScript([&](CDialog& d) {
        WaitForRealFocusIn(d);
        WaitRealPlacement(d);
        GdkWindow* root = gdk_get_default_root_window();
        GdkWindow* own = gtk_widget_get_window(d.GetWx()->GetHandle());
        GdkRectangle frame{};
        if (own)
            gdk_window_get_frame_extents(own, &frame);
        const int width = gdk_window_get_width(root), height = gdk_window_get_height(root);
        if (GdkPixbuf* screen = gdk_pixbuf_get_from_window(root, 0, 0, width, height)) {
            gdk_pixbuf_save(screen, (GetTestProgramFolder() + "/nytt-bokslut-skarm.png").GetString(), "png", nullptr, nullptr);
            outside = inside = 0;
            const int stride = gdk_pixbuf_get_rowstride(screen), channels = gdk_pixbuf_get_n_channels(screen);
            const guchar* pixels = gdk_pixbuf_get_pixels(screen);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const guchar* p = pixels + y * stride + x * channels;
                    if (p[0] != 255 || p[1] != 255 || p[2] != 224)
                        continue;
                    const bool in = x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
                    ++(in ? inside : outside);
                }
            g_object_unref(screen);
        }
        d.EndDialog(IDCANCEL);
    });
    CStartGuideBolag page;
    page.m_DataFolder = m_data;
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    EXPECT_GT(inside, 0) << "the page shows its information box";
    EXPECT_EQ(outside, 0) << "pale-yellow pixels outside the page's window";
}

} // namespace
