// The document help window: the document's and the alternative's texts joined, the one window of
// the program with the latest text kept while none is open, closing by the close box and Escape,
// the place at the top right of the work area and the light-yellow text field.

#include "platform/gui/CtlColor.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"
#include "reporteditor/ArHelpDlg.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ArHelpTextTest, TheTwoTextsAreJoinedByABlankLineOnlyWhenBothAreThere)
{
    struct Case
    {
        const char* document;
        const char* alternative;
        const char* joined;
    } cases[] = {
        {"Dokumentets hjälp", "Alternativets hjälp", "Dokumentets hjälp\r\n\r\nAlternativets hjälp"},
        {"Dokumentets hjälp", "", "Dokumentets hjälp"},
        {"", "Alternativets hjälp", "Alternativets hjälp"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinHelpTexts(c.document, c.alternative), c.joined) << c.document << "|" << c.alternative;
}

class ArHelpDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        SetWorkAreaForTesting(&kWorkArea);
        SetHelpText("");
    }
    void TearDown() override
    {
        CloseHelpWindow();
        EXPECT_TRUE(WaitForGui([] { return GetHelpWindow() == nullptr; }));
        SetHelpText("");
        SetWorkAreaForTesting(nullptr);
        ResetDialogLibrary();
    }
    static CString ShownText()
    {
        CARHelpDlg* window = GetHelpWindow();
        return window ? window->GetText() : CString("<no window>");
    }
    static constexpr RECT kWorkArea{40, 30, 1240, 990};
};

TEST_F(ArHelpDlgTest, TheLatestTextIsShownAndKeptWhileNoWindowIsOpen)
{
    // Three documents chosen while the window is closed: only the last one's text counts.
    for (const char* text : {"Förvaltningsberättelse", "Resultaträkning", "Noter\r\nTill balansräkningen"})
        EXPECT_EQ(SetHelpText(text), 0);
    EXPECT_EQ(GetHelpWindow(), nullptr);
    ShowHelpWindow(true);
    CARHelpDlg* window = GetHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(ShownText(), "Noter\r\nTill balansräkningen");

    // A second opening keeps the one window.
    ShowHelpWindow(true);
    EXPECT_EQ(GetHelpWindow(), window);
    EXPECT_EQ(SetHelpText("Kassaflödesanalys"), 1);
    EXPECT_EQ(ShownText(), "Kassaflödesanalys");

    ShowHelpWindowState(false);
    EXPECT_FALSE(window->IsWindowVisible());
    ShowHelpWindowState(true);
    EXPECT_TRUE(window->IsWindowVisible());

    // Closed by the close box and by Escape, the window goes and the text stays for the next.
    const std::function<void(CDialogDriver&)> closers[] = {
        [](CDialogDriver& d) { d.Close(); },
        [](CDialogDriver& d) { d.PressKey(VK_ESCAPE); },
    };
    for (const auto& close : closers) {
        ASSERT_NE(GetHelpWindow(), nullptr);
        CDialogDriver driver(*GetHelpWindow());
        close(driver);
        ASSERT_TRUE(WaitForGui([] { return GetHelpWindow() == nullptr; }));
        EXPECT_EQ(GetPendingHelpText(), "Kassaflödesanalys");
        EXPECT_EQ(SetHelpText("Kassaflödesanalys"), 0);
        ShowHelpWindow(false);
        EXPECT_EQ(ShownText(), "Kassaflödesanalys");
    }
}

TEST_F(ArHelpDlgTest, OpensAtTheTopRightOfTheWorkAreaOnLightYellow)
{
    SetHelpText("Här beskrivs hur dokumentet fylls i. Texten är skrivskyddad och visas med svart text "
                "på ljusgul botten.\r\n\r\nAlternativet används när bolaget har revisor.");
    ShowHelpWindow(true);
    CARHelpDlg* window = GetHelpWindow();
    ASSERT_NE(window, nullptr);
    CRect before;
    window->GetWindowRect(&before);
    ASSERT_TRUE(WaitForGui([&] {
        CRect r;
        window->GetWindowRect(&r);
        return r.right == kWorkArea.right && r.top == kWorkArea.top;
    })) << "placed at " << before.left << "," << before.top;
    CRect rect;
    window->GetWindowRect(&rect);
    EXPECT_GT(rect.Width(), 100);
    EXPECT_LT(rect.Width(), kWorkArea.right - kWorkArea.left);

    CString title;
    window->GetWindowText(title);
    EXPECT_EQ(title, "Beskrivning");
    PushColoursOfTree(window->m_hWnd);
    COLORREF text = 0, background = 0;
    ASSERT_TRUE(GetPushedColours(window->m_text.m_hWnd, &text, &background));
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(background, kArHelpBackground);
    // The text cannot be changed by typing.
    const CString shown = window->GetText();
    window->m_text.SendMessage(WM_CHAR, 'Q', 1);
    EXPECT_EQ(window->GetText(), shown);
    PumpGuiEvents();
    EXPECT_TRUE(CDialogDriver(*window).SaveScreenshot(GetTestProgramFolder() + "/ar-beskrivning.png"));
}

} // namespace
