#include "ui/controls/WebSearchEdit.h"

#include "platform/gdi/TestDC.h"
#include "platform/gui/DialogTestDriver.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr UINT kSearchTemplate = 29810;
const char* const kCue = "Sök i hjälpen";

bool IsItalic(CWnd& wnd)
{
    LOGFONT lf;
    wnd.GetFont()->GetLogFont(&lf);
    return lf.lfItalic != 0;
}

class WebSearchEditTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/Trees.dlg", error)) << error.GetString();
    }

    void SetUp() override
    {
        ResetRecordedHelpSearches();
        ASSERT_TRUE(dialog.Create(kSearchTemplate, nullptr));
        ASSERT_TRUE(box.CreateSearchBox(CRect(180, 8, 320, 30), &dialog, kCue));
        dialog.ShowWindow(SW_SHOW);
        dialog.GetDlgItem(1000)->SetFocus();
        PumpGuiEvents();
    }

    void TearDown() override
    {
        dialog.DestroyWindow();
        PumpGuiEvents();
    }

    CString Text() const
    {
        CString text;
        box.GetWindowText(text);
        return text;
    }

    CDialog dialog;
    CWebSearchEdit box;
};

TEST_F(WebSearchEditTest, TheButtonSearchesForAnEmptyTextWhileTheCueShows)
{
    EXPECT_EQ(Text(), CString(kCue) + "\t ");
    EXPECT_TRUE(IsItalic(box));
    box.m_button.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(GetRecordedHelpSearchCount(), 1);
    EXPECT_EQ(GetRecordedHelpSearch(), "");
}

TEST_F(WebSearchEditTest, FocusTakesTheCueAwayAndLeavingBringsItBackOnlyWhenEmpty)
{
    box.SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(IsItalic(box));

    box.SetWindowText("moms");
    dialog.GetDlgItem(1000)->SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(Text(), "moms");
    EXPECT_FALSE(IsItalic(box));

    box.SetFocus();
    PumpGuiEvents();
    int start = -1, end = -1;
    box.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    box.SetWindowText("");
    dialog.GetDlgItem(1000)->SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(Text(), CString(kCue) + "\t ");
    EXPECT_TRUE(IsItalic(box));
    CDC dc(std::make_unique<CTestDeviceContext>());
    EXPECT_NE(box.CtlColor(&dc, CTLCOLOR_EDIT), nullptr);
    EXPECT_EQ(dc.GetTextColor(), kSearchCueColour);
}

TEST_F(WebSearchEditTest, EnterRunsTheSearch)
{
    box.SetFocus();
    PumpGuiEvents();
    box.SetWindowText("årsredovisning");
    MSG msg;
    msg.hwnd = box.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(box.PreTranslateMessage(&msg));
    EXPECT_EQ(GetRecordedHelpSearch(), "årsredovisning");
    EXPECT_EQ(GetRecordedHelpSearchCount(), 1);
}

}  // namespace
