/*
 * Checks a docked navigation bar that hides when unpinned and returns when the pointer rests at
 * the frame's edge, then the parsing of page paths and the global functions that reach the bar.
 * Nothing waits for real time or a real mouse: the pointer comes from a variable and timer calls
 * are recorded. A test therefore places the pointer, causes an event, asks whether a timer was
 * started and delivers the tick by hand. The bar reacts to the pointer position at that moment, so
 * it must be set before the tick.
 */
#include "AppTestSupport.h"

#include "app/NavigateBar.h"
#include "app/NavigateDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/AppSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// In screen coordinates. It is global because TestPointer is a plain function and cannot reach the
// fixture.
CPoint g_pointer;
CPoint TestPointer()
{
    return g_pointer;
}

// A profile of its own for the bar's sizes.
class CMemoryProfile : public CAppSupport
{
public:
    std::map<std::string, int> values;
    unsigned GetProfileNameId() override { return 0; }
    unsigned GetProfileSectionId() override { return 0; }
    unsigned GetAppTitleId() override { return 0; }
    // Section and key are joined with a slash, as in "Ardeno-PSCBar-59421/sizeVertCX". A missing
    // entry gives the caller's default and is not added to the map.
    int GetProfileInt(const char* section, const char* key, int defaultValue) override
    {
        auto it = values.find(std::string(section) + "/" + key);
        return it == values.end() ? defaultValue : it->second;
    }
    bool WriteProfileInt(const char* section, const char* key, int value) override
    {
        values[std::string(section) + "/" + key] = value;
        return true;
    }
};

class NavigateBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_frame.Frame(), nullptr);
        m_frame.Frame()->ShowWindow(SW_SHOW);
        GetNavigationState().Reset();
        // The pointer source and the timer recording are switched before the bar is created, so
        // that it never sees the real mouse. The old source is kept for TearDown, as the setting
        // outlives the test.
        m_oldPointer = SetPointerPositionSource(&TestPointer);
        SetTimerRecordingForTests(true);
        ASSERT_TRUE(bar.Create(m_frame.Frame(), m_frame.Frame(), 59421));
        bar.MoveWindow(0, 0, 220, 500);
        PumpGuiEvents();
        // Throws away what creating and moving the bar recorded; otherwise the first Started of a
        // test could answer for those calls.
        TakeRecordedTimerCalls();
    }
    void TearDown() override
    {
        // Only the window is destroyed: the object deletes itself with it, and a delete here would
        // free it twice.
        if (m_child)
            m_child->DestroyWindow();
        bar.DestroyWindow();
        PumpGuiEvents();
        SetTimerRecordingForTests(false);
        SetPointerPositionSource(m_oldPointer);
    }
    // The pointer at a point of the frame's client area.
    void PointerAt(int x, int y)
    {
        CPoint p(x, y);
        m_frame.Frame()->ClientToScreen(&p);
        g_pointer = p;
    }
    void PointerOverBar()
    {
        CRect rect;
        bar.GetWindowRect(&rect);
        g_pointer = rect.CenterPoint();
    }
    // Whether the calls since the last look started the timer.
    static bool Started(UINT_PTR id)
    {
        // Taking the calls also empties the record. A second question about the same event, even
        // for another timer, would find nothing, so ask once per event. A call that stops the
        // timer does not count.
        for (const TimerCall& call : TakeRecordedTimerCalls())
            if (call.id == id && !call.kill)
                return true;
        return false;
    }
    void Deliver(UINT_PTR id) { bar.SendMessage(WM_TIMER, id); }
    void ClickPin()
    {
        // Three pixels inside the pin's corner, read from the bar so the click follows the pin if
        // it moves. The button-up message alone counts as the click.
        const CPoint at(bar.GetPin().offset.x + 3, bar.GetPin().offset.y + 3);
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
    }

    CTestMDIFrame m_frame;
    CNavigateBar bar;
    CMDIChildWnd* m_child = nullptr;  // deleted with its window
    PointerPositionFn m_oldPointer = nullptr;
};

TEST_F(NavigateBarTest, AnUnpinnedBarHidesForAWindowWithoutPageViewAndComesBackAtTheEdge)
{
    // The pointer rests on the bar during the click, so that unpinning does not hide it before the
    // test begins.
    PointerOverBar();
    ClickPin();
    ASSERT_FALSE(bar.GetFlags() & CNavigateBar::kPinned);
    TakeRecordedTimerCalls();

    m_child = new CMDIChildWnd;
    ASSERT_TRUE(m_child->Create(nullptr, "Anläggningstillgångar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300),
                                m_frame.Frame()));
    // The bar is 220 wide, so x 400 lies well outside it.
    PointerAt(400, 200);
    bar.UpdateBarVisibility();
    EXPECT_TRUE(Started(kBarHideTimer));
    // Starting the timer hides nothing yet; only its tick does.
    EXPECT_TRUE(bar.IsBarVisible());
    Deliver(kBarHideTimer);
    EXPECT_FALSE(bar.IsBarVisible());
    EXPECT_FALSE(bar.IsWindowVisible());

    // The pointer rests at the frame's left edge: the show delay starts and shows the bar.
    PointerAt(3, 200);
    bar.OnMouseActivity(MSG{m_frame.Frame()->GetSafeHwnd(), WM_NCMOUSEMOVE, 0, 0});
    ASSERT_TRUE(Started(kBarShowTimer));
    Deliver(kBarShowTimer);
    EXPECT_TRUE(bar.IsBarVisible());
    // The delay stays on after it has shown the bar, because later ticks are what hide it once the
    // pointer has left.
    EXPECT_TRUE(bar.GetFlags() & CNavigateBar::kShowDelay);
}

TEST_F(NavigateBarTest, UnpinningKeepsTheBarWhileThePointerStaysOverItAndDockingPinsIt)
{
    ASSERT_TRUE(bar.GetFlags() & CNavigateBar::kPinned);
    EXPECT_TRUE(bar.GetPin().pinPicture);
    PointerOverBar();
    ClickPin();
    EXPECT_FALSE(bar.GetFlags() & CNavigateBar::kPinned);
    EXPECT_FALSE(bar.GetPin().pinPicture);
    EXPECT_TRUE(Started(kBarShowTimer));
    // Two ticks, to show that the bar is held by the pointer's position and not just spared once.
    Deliver(kBarShowTimer);
    Deliver(kBarShowTimer);
    EXPECT_TRUE(bar.IsBarVisible());
    // The pointer leaves it: the next show-delay tick hides the bar.
    PointerAt(600, 300);
    Deliver(kBarShowTimer);
    EXPECT_FALSE(bar.IsBarVisible());

    // Floating and docked again: the bar is pinned, no delay runs.
    bar.OnBarStyleChange(0);
    EXPECT_TRUE(bar.IsFloating());
    bar.OnBarStyleChange(kDockBarLeft);
    // Compares the whole flag word, so a show delay left from the unpinned state would fail here
    // too.
    EXPECT_EQ(bar.GetFlags(), CNavigateBar::kPinned);
    EXPECT_TRUE(bar.GetPin().pinPicture);
    EXPECT_TRUE(bar.IsBarVisible());

    // Two clicks on the pin unpin and pin it again.
    ClickPin();
    ClickPin();
    EXPECT_EQ(bar.GetFlags() & CNavigateBar::kPinned, CNavigateBar::kPinned);
}

TEST_F(NavigateBarTest, MouseMovementStartsTheShowDelayOnlyOverFramesUntilTheWatchIsOn)
{
    bar.ShowBar(false);
    PointerAt(2, 100);
    // An ordinary move in the frame's client area. The same message is used before and after the
    // watch is turned on, so the watch is the only difference.
    const MSG plain{m_frame.Frame()->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0};
    bar.OnMouseActivity(plain);
    EXPECT_FALSE(Started(kBarShowTimer));
    // Movement over the caption strip counts as movement over the bar's frame.
    bar.OnMouseActivity(MSG{bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 10)});
    EXPECT_TRUE(Started(kBarShowTimer));
    // At y 60 the point lies below the strip that y 10 hit, and the bar treats it as ordinary
    // movement.
    bar.OnMouseActivity(MSG{bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 60)});
    EXPECT_FALSE(Started(kBarShowTimer));
    bar.SetMouseWatch(true);
    bar.OnMouseActivity(plain);
    EXPECT_TRUE(Started(kBarShowTimer));
    // Away from the edge nothing starts.
    PointerAt(300, 100);
    bar.OnMouseActivity(plain);
    EXPECT_FALSE(Started(kBarShowTimer));
}

TEST_F(NavigateBarTest, SizesComeFromTheProfileUnlessTooSmall)
{
    CMemoryProfile profile;
    const std::string section = "Ardeno-PSCBar-59421/";
    // A width of 10 is too small and must lose to the 230 set below, while the height of 512 is
    // taken. The floating width of 300 is taken too; its height is missing here and stays 350.
    // Each dimension is thus judged by itself.
    profile.values[section + "sizeVertCX"] = 10;
    profile.values[section + "sizeVertCY"] = 512;
    profile.values[section + "sizeFloatCX"] = 300;
    bar.SetSizes(CSize(-1, -1), CSize(230, -1), CSize(-1, 350));
    EXPECT_EQ(bar.GetVerticalSize().cx, 230);
    EXPECT_EQ(bar.GetFloatingSize().cy, 350);
    bar.LoadState("Ardeno", &profile);
    EXPECT_EQ(bar.GetVerticalSize(), CSize(230, 512));
    EXPECT_EQ(bar.GetFloatingSize(), CSize(300, 350));
    // Another name gives a section of its own, built from the name, "-PSCBar-" and the bar's
    // control id.
    bar.SaveState("Other", &profile);
    EXPECT_EQ(profile.values["Other-PSCBar-59421/sizeVertCX"], 230);
    EXPECT_EQ(profile.values["Other-PSCBar-59421/sizeFloatCY"], 350);
}

} // namespace

namespace {

class CPagePanel : public CNavigateDlg
{
public:
    int GetDefaultViewIndex() override { return 0; }
    int GetNavigatorId() override { return 0; }
    bool ActivatePage(CPTreeNodeBase*, const CIntPairRecord&) override { return true; }
};

TEST(NavigatorPagePathTest, TextsBecomeReferencesOrNothing)
{
    // Ten ids is the most a reference takes; an eleventh empties it instead of being cut off. The
    // same goes for a wrong separator, for letters and for 99999999999, which does not fit in a
    // 32-bit int: "12001;2" does not yield 12001.
    struct Case
    {
        const char* text;
        std::vector<int> ids;  // empty: the empty reference
    } cases[] = {
        {"12001", {12001}},
        {"12000,12006", {12000, 12006}},
        {"1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"1,2,3,4,5,6,7,8,9,10,11", {}},
        {"", {}},
        {"12001;2", {}},
        {"tolv", {}},
        {"99999999999", {}},
    };
    for (const Case& c : cases)
    {
        const CIntPairRecord ref = ParsePagePath(c.text);
        if (c.ids.empty())
        {
            EXPECT_EQ(ref.words[0], -1) << c.text;
            continue;
        }
        for (size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(ref.words[i], c.ids[i]) << c.text;
        // The word after the last id must be -1, which marks the end. For ten ids this reads
        // words[10], so the array needs an eleventh place.
        EXPECT_EQ(ref.words[c.ids.size()], -1) << c.text;
    }
}

TEST_F(NavigateBarTest, TheHostReachesTheBarAndItsPanel)
{
    // With no bar set, the functions answer with null or false, so callers may use them before the
    // bar exists.
    EXPECT_EQ(NavigatorGetPanel(0), nullptr);
    EXPECT_FALSE(NavigatorShowPanel(0, FALSE, -1));
    SetNavigatorBar(&bar);
    auto* panel = new CPagePanel;
    ASSERT_TRUE(bar.GetContainer().AddPanel(panel));
    CNodeProp prop;
    panel->GetTree().InitNodeProp(prop);
    prop.userValue = 1;
    panel->GetTree().AddNode(nullptr, "Min sida", kInfolinePageId, prop, 1);
    prop.userValue = 3;
    CPTreeNode* closing = panel->GetTree().AddNode(nullptr, "Bokslut", 12000, prop, 3);
    panel->GetTree().AddNode(closing, "Förstasida", 12001, prop, 3);
    panel->GetTree().AddNode(closing, "Kontosammanställning", 12006, prop, 3);

    EXPECT_EQ(NavigatorInfolineViewNumber(), 1);
    EXPECT_TRUE(NavigatorShowPanel(0, FALSE, -1));
    CNavigatorPanel* host = NavigatorGetPanel(0);
    ASSERT_NE(host, nullptr);
    // Page 12001 is followed by 12006 under the same parent, so it is not the last one and there
    // is somewhere to move.
    ASSERT_TRUE(panel->SelectPage(panel->BuildPathForId(12001), false));
    EXPECT_FALSE(host->IsAtLastPage());
    // F4 on the first page of the closing moves to the next page node.
    EXPECT_TRUE(host->SelectNextVisible());
    EXPECT_EQ(panel->GetTree().GetCurrentNode()->GetId(), 12006);
    EXPECT_TRUE(host->IsAtLastPage());

    // Text paths from the page views, only while a closing is open.
    EXPECT_FALSE(NavigatorSelectPageInPanel(0, "12000,12001", FALSE));

    bar.ShowBar(false);
    EXPECT_FALSE(NavigatorBarIsVisible());
    // The global pointer refers to a member of this fixture and must be cleared before the fixture
    // is destroyed.
    SetNavigatorBar(nullptr);
}

} // namespace
