#include "DialogFixture.h"

#include "app/AppRuntime.h"
#include "app/BaseDialog2.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kTitledId = 29111;
constexpr UINT kUntitledId = 29112;
constexpr int kAmountEdit = 100;

// Only the first template has control 1411, whose text "Konto" becomes the title; without it the
// title stays empty.
const char8_t* const kTemplates = u8R"(
DIALOG 29111 0 0 200 60
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
LTEXT 1411 "Konto" 7 7 60 8
LTEXT -1 "Belopp:" 7 22 40 8
EDITTEXT 100 "" 50 20 80 12
END
DIALOG 29112 0 0 200 60
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
EDITTEXT 100 "" 50 20 80 12
END
)";

class CAcceleratorHost : public CRecordingHost
{
public:
    BOOL TranslateMainAccelerator(MSG* msg) override
    {
        translated.push_back(msg->wParam);
        return TRUE;
    }
    std::vector<WPARAM> translated;
};

// A page view as far as its page sees it.
class CTestSite : public CPageViewSite
{
public:
    CWnd* GetSiteView() override { return window; }
    int GetFooterHeight() override { return 20; }
    void OnEditBegun() override { ++editsBegun; }
    void OnPageDataChanged() override { ++changes; }
    // The value is handed out as it stands, so a test chooses the record state by assigning the
    // field before it sends a message.
    int GetRecordStateBits() override { return state; }
    void CloseParentFrame() override { ++closes; }
    BOOL PreTranslatePageMessage(MSG*) override { return FALSE; }
    // Borrowed from the test, and null until the test sets it.
    CWnd* window = nullptr;
    int editsBegun = 0, changes = 0, state = 0, closes = 0;
};

class BaseDialog2Test : public DialogFixture
{
protected:
    BaseDialog2Test() : DialogFixture(kTemplates) {}
};

TEST_F(BaseDialog2Test, TheHiddenLabelGivesThePageTitle)
{
    CBaseDialog2 titled(kTitledId), untitled(kUntitledId);
    ASSERT_TRUE(titled.Create(kTitledId, nullptr));
    ASSERT_TRUE(untitled.Create(kUntitledId, nullptr));
    EXPECT_EQ(titled.m_strTitle, "Konto");
    EXPECT_FALSE(titled.GetDlgItem(IDC_PAGE_TITLE)->IsWindowVisible());
    EXPECT_EQ(untitled.m_strTitle, "");
    EXPECT_FALSE(titled.IsModified());
    titled.SendMessage(CPM_CHANGED, kAmountEdit, 0);
    EXPECT_TRUE(titled.IsModified());
}

TEST_F(BaseDialog2Test, EditingKeysStayWithTheControlAndOtherKeysGoToTheAccelerators)
{
    // The host is not passed to the dialog; constructing it before the messages are sent is enough
    // for the calls to arrive here.
    CAcceleratorHost host;
    CBaseDialog2 dialog(kTitledId);
    ASSERT_TRUE(dialog.Create(kTitledId, nullptr));
    HWND edit = dialog.GetDlgItem(kAmountEdit)->m_hWnd;
    struct Case
    {
        WPARAM key;
        bool shift;
        bool toAccelerators;
    } cases[] = {{'C', false, false}, {'V', false, false}, {'X', false, false}, {'Z', false, false},
                 {'S', false, true},  {'C', true, true}};
    for (const Case& c : cases)
    {
        host.translated.clear();
        // The MSG built below carries the letter only, so Ctrl and Shift are delivered as key
        // events of their own. They are released after each case, or they would still be held down
        // in the next one.
        DeliverInput(edit, WM_KEYDOWN, VK_CONTROL, 0);
        if (c.shift)
            DeliverInput(edit, WM_KEYDOWN, VK_SHIFT, 0);
        MSG msg{edit, WM_KEYDOWN, c.key, 0};
        dialog.PreTranslateMessage(&msg);
        DeliverInput(edit, WM_KEYUP, VK_SHIFT, 0);
        DeliverInput(edit, WM_KEYUP, VK_CONTROL, 0);
        EXPECT_EQ(!host.translated.empty(), c.toAccelerators) << static_cast<char>(c.key) << " shift " << c.shift;
    }
}

TEST_F(BaseDialog2Test, AViewPageWorksInsideTheViewAndClosesItsFrameOnCancel)
{
    CTestSite site;
    CFrameWnd* frame = new CFrameWnd;  // deleted with its window
    ASSERT_TRUE(frame->Create(nullptr, "Vy", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    CWnd view;
    ASSERT_TRUE(view.CreateControl("Static", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 125), frame, 1));
    site.window = &view;
    CBaseDialog2 page(kUntitledId);
    page.placement |= kPlacementInViewOrBar;
    page.m_pView = &site;

    // Starts from non-zero values, so the zeros checked below must have been written by
    // GetWorkArea.
    RECT area{1, 1, 1, 1};
    page.GetWorkArea(area);  // 300 x 125 is too low for a page
    EXPECT_TRUE(area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0);
    view.MoveWindow(0, 0, 300, 200);
    page.GetWorkArea(area);
    // The work area is 200 - 30 - 20 = 150 high, the 20 being the footer height that the site
    // reports. The same sum for the first size would leave 125 - 50 = 75, and there the page gets
    // an empty rectangle instead.
    EXPECT_EQ(area.bottom - area.top, 200 - 30 - 20);

    ASSERT_TRUE(page.Create(kUntitledId, &view));
    EXPECT_EQ(page.SendMessage(CPM_QUERYCHANGE, kAmountEdit, 0), 1);
    EXPECT_EQ(site.editsBegun, 1);
    page.SendMessage(CPM_CHANGED, kAmountEdit, 0);
    EXPECT_EQ(site.changes, 1);

    site.state = 0x10;  // a record being edited: Cancel is the page's Escape, which stays
    page.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(site.closes, 0);
    EXPECT_TRUE(page.IsWindow());
    site.state = 0;
    page.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(site.closes, 1);
    // The page is a child inside the frame, so its window goes first; destroying the frame also
    // deletes the frame object.
    page.DestroyWindow();
    frame->DestroyWindow();
}

TEST_F(BaseDialog2Test, HelpAsksTheHostForThePageAndCloseDialogEndsAPlainDialog)
{
    CRecordingHost host;
    CBaseDialog2 dialog(kTitledId);
    // The script has to be queued before DoModal, which does not return until the dialog ends.
    // CloseDialog inside the script supplies the IDOK that DoModal returns.
    QueueModalScript([&](CDialog&) {
        dialog.SendMessage(WM_COMMAND, ID_PAGE_HELP, 0);
        dialog.CloseDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "Help 0 9");
    // For this template the number is 131072 + 29111, so the text is "Help 160183 1".
    EXPECT_EQ(host.calls[1], "Help " + std::to_string(0x20000 + kTitledId) + " 1");
}

class CCommandFrame : public CFrameWnd
{
public:
    void OnSave() { ++saves; }
    int saves = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandFrame, CFrameWnd)
    ON_COMMAND(57603, OnSave)
END_MESSAGE_MAP()

TEST_F(BaseDialog2Test, AViewPageOffersCommandsItLacksToTheMainFrame)
{
    auto* frame = new CCommandFrame;  // deleted with its window
    ASSERT_TRUE(frame->Create(nullptr, "Ardeno", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    // The main window is global, so the earlier one is kept and put back before the frame is
    // destroyed; otherwise the global would still refer to a deleted object.
    CWnd* previousMain = AfxGetMainWnd();
    SetMainWindow(frame);
    // Both dialogs use the same template, so the template cannot explain why they answer the same
    // command differently.
    CBaseDialog2 plain(kUntitledId), page(kUntitledId);
    CTestSite site;
    site.window = frame;
    page.placement |= kPlacementInViewOrBar;
    page.m_pView = &site;
    ASSERT_TRUE(plain.Create(kUntitledId, nullptr));
    ASSERT_TRUE(page.Create(kUntitledId, frame));

    EXPECT_FALSE(plain.OnCmdMsg(57603, CN_COMMAND));
    EXPECT_TRUE(page.OnCmdMsg(57603, CN_COMMAND));
    EXPECT_EQ(frame->saves, 1);
    {
        // Offered once only, however the frame routes it back.
        CFlagSaver forwarding(GetAppRuntime().inForwardedCommand, true);
        // With the flag set the page answers FALSE and saves stays at 1. Without this stop, a
        // frame that routes commands to its page and a page that offers them to the frame could
        // call each other without end.
        EXPECT_FALSE(page.OnCmdMsg(57603, CN_COMMAND));
    }
    EXPECT_EQ(frame->saves, 1);
    plain.DestroyWindow();
    page.DestroyWindow();
    SetMainWindow(previousMain);
    frame->DestroyWindow();
}

}  // namespace
