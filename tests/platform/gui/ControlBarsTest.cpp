// The frame's tool and status bars: the command table with its places for child windows, and
// the panes with their ids, styles and widths.

#include "platform/gui/ControlBars.h"

#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Frame.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include <wx/bitmap.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

class ControlBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Ardeno", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        PumpGuiEvents();
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();
        PumpGuiEvents();
    }
    CFrameWnd* m_frame = nullptr;
};

} // namespace

TEST_F(ControlBars, TheToolBarKeepsItsTableAndPlacesChildWindowsInSeparators)
{
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    std::vector<wxBitmap> pictures(3, wxBitmap(19, 19));
    bar.SetImageLists(pictures, pictures, pictures);
    const UINT ids[] = {32803, ID_SEPARATOR, 40806, 40807, ID_SEPARATOR, 57670};
    ASSERT_TRUE(bar.SetButtons(ids, 6));
    EXPECT_EQ(bar.GetCount(), 6);
    EXPECT_EQ(bar.CommandToIndex(40807), 3);
    EXPECT_EQ(bar.CommandToIndex(4711), -1);
    EXPECT_EQ(bar.GetItemID(1), ID_SEPARATOR);
    UINT id = 0, style = 0;
    int image = 0;
    bar.GetButtonInfo(3, id, style, image);
    EXPECT_EQ(id, 40807u);
    EXPECT_EQ(style, TBBS_BUTTON);
    EXPECT_EQ(image, 2);
    // A separator with a width is a place; a child window of the bar takes it.
    bar.SetButtonInfo(4, ID_SEPARATOR, TBBS_SEPARATOR, 120);
    bar.GetButtonInfo(4, id, style, image);
    EXPECT_EQ(style, TBBS_SEPARATOR);
    EXPECT_EQ(image, 120);
    auto* field = new wxTextCtrl(bar.GetToolBarCtrl(), wxID_ANY);
    ASSERT_TRUE(bar.SetChildAt(4, field));
    EXPECT_EQ(bar.GetChildAt(4), field);
    // A button is no place for a child.
    EXPECT_FALSE(bar.SetChildAt(3, new wxTextCtrl(bar.GetToolBarCtrl(), wxID_ANY)));
    // The desktop lays the bar out on its next frame tick, which may come some milliseconds
    // after the events pending now: wait for it.
    WaitForGui([&] { return bar.GetItemWidth(4) == 120; });
    EXPECT_EQ(bar.GetItemWidth(4), 120) << "shown " << m_frame->GetWx()->IsShown() << " size " << m_frame->GetWx()->GetSize().x << " bar " << bar.GetToolBarCtrl()->GetSize().x << "x" << bar.GetToolBarCtrl()->GetSize().y << " child " << bar.GetChildAt(4)->GetSize().x;
    RECT first{}, after{};
    // Widths and places are the desktop's layout once the bar is shown.
    bar.GetItemRect(5, &first);
    EXPECT_GT(first.right, first.left);
    // A hidden button leaves the bar; the others keep their indexes.
    bar.HideButton(2, true);
    PumpGuiEvents();
    EXPECT_TRUE(bar.IsButtonHidden(2));
    bar.GetItemRect(2, &after);
    EXPECT_EQ(after.right, after.left);
    EXPECT_EQ(bar.CommandToIndex(57670), 5);
    EXPECT_EQ(bar.GetToolBarCtrl()->GetToolsCount(), 5u);
}

TEST_F(ControlBars, TheStatusBarKeepsPanesWithIdsStylesAndWidths)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(m_frame, WS_CHILD | WS_VISIBLE));
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    ASSERT_TRUE(bar.SetIndicators(ids, 4));
    EXPECT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 3);
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ(id, ID_INDICATOR_CAPS);
    // The indicator is as wide as its text "CAP" and a margin.
    EXPECT_EQ(width, bar.MeasureText("CAP") + 10);
    bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS | SBPS_STRETCH, 100);
    bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 200);
    EXPECT_EQ(bar.GetStatusBarCtrl()->GetStatusWidth(0), -1);
    EXPECT_EQ(bar.GetStatusBarCtrl()->GetStatusWidth(1), 200);
    EXPECT_EQ(bar.GetStatusBarCtrl()->GetStatusStyle(0), wxSB_FLAT);
    EXPECT_TRUE(bar.SetPaneText(1, "Knr: 4711"));
    EXPECT_EQ(std::string(bar.GetPaneText(1)), "Knr: 4711");
    EXPECT_FALSE(bar.SetPaneText(9, "x"));
    // A pane's text survives a change of the panes.
    bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 150);
    EXPECT_EQ(std::string(bar.GetPaneText(1)), "Knr: 4711");
}
