#include "ui/controls/SubclassWnd.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kProbe = WM_APP + 41;

std::vector<CString>& Trace()
{
    static std::vector<CString> trace;
    return trace;
}

// The window's own handling answers the probe with 7 and notes its WM_NCDESTROY.
class CProbeWindow : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbe)
        {
            Trace().push_back("fönster");
            return 7;
        }
        if (message == WM_NCDESTROY)
            Trace().push_back("ncdestroy");
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CNamedHook : public CSubclassWnd
{
public:
    explicit CNamedHook(const char* name) : m_name(name) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbe)
        {
            Trace().push_back(m_name);
            return CSubclassWnd::WindowProc(message, wParam, lParam) + 1;
        }
        if (message == WM_NCDESTROY)
            Trace().push_back(m_name + " ncdestroy");
        return Default();
    }
    CString m_name;
};

class SubclassWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        Trace().clear();
        ASSERT_TRUE(window.Create("KrokTestFonster", "Krokar", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    }
    void TearDown() override
    {
        if (window.m_hWnd)
            window.DestroyWindow();
        PumpGuiEvents();
    }
    CProbeWindow window;
};

TEST_F(SubclassWndTest, TheLaterHookSeesMessagesFirstAndRemovalRestoresTheChain)
{
    CNamedHook earlier("tidigare");
    CNamedHook later("senare");
    earlier.HookWindow(&window);
    later.HookWindow(&window);

    EXPECT_EQ(window.SendMessage(kProbe), 9);
    EXPECT_EQ(Trace(), (std::vector<CString>{"senare", "tidigare", "fönster"}));

    Trace().clear();
    later.HookWindow(static_cast<HWND>(nullptr));
    EXPECT_EQ(window.SendMessage(kProbe), 8);
    EXPECT_EQ(Trace(), (std::vector<CString>{"tidigare", "fönster"}));

    Trace().clear();
    earlier.HookWindow(static_cast<HWND>(nullptr));
    EXPECT_EQ(window.SendMessage(kProbe), 7);
    EXPECT_EQ(Trace(), (std::vector<CString>{"fönster"}));
    EXPECT_EQ(GetSubclassWndMap().Lookup(window.m_hWnd), nullptr);
}

TEST_F(SubclassWndTest, AWindowDestroyedWhileHookedGetsItsLastMessageItselfAndLeavesNoEntry)
{
    CNamedHook hook("krok");
    hook.HookWindow(&window);
    const HWND handle = window.m_hWnd;

    window.DestroyWindow();

    EXPECT_EQ(Trace(), (std::vector<CString>{"ncdestroy"}));
    EXPECT_EQ(GetSubclassWndMap().Lookup(handle), nullptr);
    EXPECT_FALSE(hook.IsHooked());
}

}  // namespace
