/*
 * Checks a row of buttons built from a definition table inside a real frame window.
 * CreateButtonBar makes the buttons, LayoutButtonBar places them using the same table and the
 * global screen resolution, and Place reads their positions back in the frame's client
 * coordinates. Because the resolution is global, the fixture saves it before each test and
 * restores it afterwards.
 */
#include "AppTestSupport.h"

#include "app/ViewButtonBar.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/AppSupport.h"

#include <gtest/gtest.h>

namespace {

// The columns are the id, a two-line text, width, height, the gap to the next button and a flag
// that takes away the tab stop. The row with id -1 ends the table and makes no button.
const ViewButtonDef kButtons[] = {
    {40803, "Spara\nSpara posten", 60, 20, 4, 0},
    {40804, "Ångra\nÅngra ändringarna", 50, 20, 10, 1},
    {40805, "Ta bort\nTa bort posten", 70, 22, 0, 0},
    {-1, "", 0, 0, 0, 0},
};

class ViewButtonBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests());
        m_savedX = ScreenDpiX;
        m_savedY = ScreenDpiY;
        m_view = new CFrameWnd;
        ASSERT_TRUE(m_view->Create(nullptr, "Vy", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 200)));
    }
    void TearDown() override
    {
        // The buttons are destroyed before the frame that is their parent.
        m_bar.DestroyButtonBar();
        m_view->DestroyWindow();
        ScreenDpiX = m_savedX;
        ScreenDpiY = m_savedY;
        PumpGuiEvents();
    }
    CRect Place(int i)
    {
        CRect r;
        m_bar.GetButton(i)->GetWindowRect(&r);
        m_view->ScreenToClient(&r);
        return r;
    }
    CFrameWnd* m_view = nullptr;  // deleted with its window
    CViewButtonBar m_bar;
    int m_savedX = 96, m_savedY = 96;
};

TEST_F(ViewButtonBarTest, ButtonsLieFromTwentyWithTheirGapsScaledToTheScreen)
{
    // Widths and heights follow the resolution, while the start at 20, the top at 3 and the gaps
    // of 4 and 10 stay the same. At 144 dpi the first button is 60 * 1.5 = 90 wide and ends at
    // 110, so the second starts at 114.
    struct Case
    {
        int dpi;
        CRect first, second, third;
    } cases[] = {
        {96, CRect(20, 3, 80, 23), CRect(84, 3, 134, 23), CRect(144, 3, 214, 25)},
        {144, CRect(20, 3, 110, 33), CRect(114, 3, 189, 33), CRect(199, 3, 304, 36)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dpi);
        ScreenDpiX = ScreenDpiY = c.dpi;
        // The second round creates the bar again without destroying it first. The count must still
        // be 3, so a repeated call replaces the buttons instead of adding to them.
        ASSERT_TRUE(m_bar.CreateButtonBar(m_view, kButtons));
        ASSERT_EQ(m_bar.GetCount(), 3);
        m_bar.LayoutButtonBar(kButtons);
        EXPECT_EQ(Place(0), c.first);
        EXPECT_EQ(Place(1), c.second);
        EXPECT_EQ(Place(2), c.third);
        EXPECT_TRUE(m_bar.GetButton(0)->GetStyle() & WS_TABSTOP);
        EXPECT_FALSE(m_bar.GetButton(1)->GetStyle() & WS_TABSTOP);
        EXPECT_EQ(m_bar.GetButton(2)->GetDlgCtrlID(), 40805);
    }
}

TEST_F(ViewButtonBarTest, HiddenButtonTakesNoRoomAndTextsChangeById)
{
    ScreenDpiX = ScreenDpiY = 96;
    ASSERT_TRUE(m_bar.CreateButtonBar(m_view, kButtons));
    m_bar.GetButton(1)->ShowWindow(SW_HIDE);
    m_bar.LayoutButtonBar(kButtons);
    // Both the width and the gap of the hidden button drop out: 20 + 60 + 4 = 84, and 84 + 70 =
    // 154.
    EXPECT_EQ(Place(2), CRect(84, 3, 154, 25));

    m_bar.SetButtonText(40805, "Radera\nRadera posten");
    CString text;
    m_bar.GetButton(2)->GetWindowText(text);
    EXPECT_EQ(text, "Radera\nRadera posten");
    m_bar.DestroyButtonBar();
    EXPECT_EQ(m_bar.GetCount(), 0);
    // The child windows must be gone from the frame too, not just from the bar's own count.
    EXPECT_EQ(m_view->GetDlgItem(40803), nullptr);
}

} // namespace
