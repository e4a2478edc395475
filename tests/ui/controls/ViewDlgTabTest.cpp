#include "ui/controls/ViewDlgTab.h"

#include "ui/controls/PageTabControl.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include "platform/gui/CmdUI.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "platform/gui/PaintDC.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kOwnerTemplate = 29480;
constexpr UINT kPageTemplate = 29481;
constexpr UINT kViewTemplate = 29482;
constexpr int kPlaceholderId = 1500;
constexpr int kViewButtonId = 1600;
constexpr COLORREF kViewColour = RGB(255, 250, 230);

// The editor's view window: it gives its background brush and counts the command updates of
// its button.
class CViewStandIn : public CDialog
{
public:
    int updates = 0;
    HWND askedBy = nullptr;
    CBrush brush{kViewColour};

    void OnUpdateButton(CCmdUI* cmdUI)
    {
        ++updates;
        cmdUI->Enable(TRUE);
    }
    HBRUSH OnCtlColor(CDC*, CWnd* control, UINT kind)
    {
        if (kind != CTLCOLOR_BTN)
            return nullptr;
        askedBy = control ? control->GetSafeHwnd() : nullptr;
        return static_cast<HBRUSH>(brush.GetSafeHandle());
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CViewStandIn, CDialog)
    ON_UPDATE_COMMAND_UI(kViewButtonId, OnUpdateButton)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ViewDlgTabTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        std::vector<DialogTemplate> templates;
        CString error;
        // The placeholder: 12, 26 to 312, 156 pixels in the owner's client area.
        // Template texts are UTF-8.
        ASSERT_TRUE(ParseDialogTemplates(reinterpret_cast<const char*>(u8"DIALOG 29480 0 0 240 120\n"
                                         "STYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
                                         "CAPTION \"Årsredovisning\"\n"
                                         "LTEXT 1500 \"\" 8 16 200 80\n"
                                         "END\n"
                                         "DIALOG 29481 0 0 200 60\n"
                                         "STYLE WS_CHILD | DS_SETFONT\n"
                                         "LTEXT -1 \"Förvaltningsberättelse\" 4 4 120 10\n"
                                         "END\n"
                                         "DIALOG 29482 0 0 100 40\n"
                                         "STYLE WS_POPUP | DS_SETFONT\n"
                                         "PUSHBUTTON 1600 \"Ändra\" 4 4 50 14\n"
                                         "END\n"),
                                         templates, error))
            << error.GetString();
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
    }

    void SetUp() override
    {
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ASSERT_TRUE(owner.Create(kOwnerTemplate, nullptr));
        page.SetOwnerDialog(&owner, kPlaceholderId);
        page.SetTabCaption("Förvaltningsberättelse");
        ASSERT_TRUE(view.Create(kViewTemplate, nullptr));
        page.SetOwnerWindow(&view);
        ASSERT_TRUE(page.Create(kPageTemplate, &owner));
        owner.ShowWindow(SW_SHOW);
        page.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    void TearDown() override
    {
        page.DestroyWindow();
        view.DestroyWindow();
        owner.DestroyWindow();
        PumpGuiEvents();
        ResetDialogLibrary();
    }

    CDialog owner;
    CViewStandIn view;
    CViewDlgTab page{kPageTemplate};
};

struct WorkAreaCase
{
    bool attached;
    const char* caption;
    const char* bitmap;
    RECT pageRect;
    bool belowStrip;  // the placeholder less the strip
    bool stored;      // the stored page rectangle
};

TEST_F(ViewDlgTabTest, PageSitsOverThePlaceholderBelowItsTab)
{
    int stripHeight = 0;
    {
        CClientDC screen(nullptr);
        stripHeight = screen.GetTextExtent("M", 1).cy + 2 * 3 + 1;
    }
    EXPECT_EQ(CViewDlgTab::GetTabStripHeight(), stripHeight);
    const RECT placeholder{12, 26, 312, 156};
    const RECT stored{5, 6, 205, 106};
    const WorkAreaCase cases[] = {
        {true, "Noter", "", RECT{}, true, false},
        {true, "", "b_NOTER", RECT{}, true, false},
        {true, "", "", stored, false, false},  // no tab: the whole placeholder
        {false, "Noter", "", stored, false, true},
    };
    for (const WorkAreaCase& c : cases)
    {
        page.SetOwnerDialog(c.attached ? &owner : nullptr, kPlaceholderId);
        page.SetTabCaption(c.caption);
        page.SetBitmapName(c.bitmap);
        page.SetPageRect(c.pageRect);
        RECT area{};
        page.GetWorkArea(area);
        RECT expected = c.stored ? stored : placeholder;
        if (c.belowStrip)
            expected.top += stripHeight;
        EXPECT_EQ(area.left, expected.left) << c.caption << c.bitmap;
        EXPECT_EQ(area.top, expected.top) << c.caption << c.bitmap;
        EXPECT_EQ(area.right, expected.right) << c.caption << c.bitmap;
        EXPECT_EQ(area.bottom, expected.bottom) << c.caption << c.bitmap;
    }

    // Neither owner nor stored rectangle: the base work area, the monitor's.
    page.SetOwnerDialog(nullptr, 0);
    page.SetPageRect(RECT{});
    RECT area{};
    page.GetWorkArea(area);
    EXPECT_GT(area.right - area.left, 312);
}

TEST_F(ViewDlgTabTest, BackgroundIsTheViewsBrush)
{
    // The page was made with its view: it shows the view's colour over the owner's.
    COLORREF text = 0, background = 0;
    ASSERT_TRUE(GetPushedColours(page.GetSafeHwnd(), &text, &background));
    EXPECT_EQ(background, kViewColour);
    // As the editor shows it: the strip over the placeholder, the page below it.
    CPageTabControl strip;
    const int stripHeight = CViewDlgTab::GetTabStripHeight();
    ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, RECT{12, 26, 312, 26 + stripHeight}, &owner));
    strip.AddPage("Förvaltningsberättelse");
    strip.AddPage("Resultaträkning");
    strip.SendMessage(WM_SIZE, 0, MAKELPARAM(300u, static_cast<unsigned>(stripHeight)));
    owner.GetDlgItem(kPlaceholderId)->ShowWindow(SW_HIDE);  // only a place to measure
    strip.Invalidate();
    // A child made after its dialog was shown appears only once the dialog shows again.
    owner.ShowWindow(SW_HIDE);
    owner.ShowWindow(SW_SHOW);
    RECT area{};
    page.GetWorkArea(area);
    page.MoveWindow(&area);
    PumpGuiEvents();
    CDialogDriver driver(owner);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/viewdlgtab.png"));

    CClientDC dc(&page);
    const LRESULT brush = page.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                           reinterpret_cast<LPARAM>(page.GetSafeHwnd()));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(static_cast<HBRUSH>(view.brush.GetSafeHandle())));
    EXPECT_EQ(view.askedBy, page.GetSafeHwnd());

    // Without a view the page keeps the dialogs' own background.
    page.SetOwnerWindow(nullptr);
    view.askedBy = nullptr;
    strip.DestroyWindow();
    const LRESULT own = page.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                         reinterpret_cast<LPARAM>(page.GetSafeHwnd()));
    EXPECT_NE(own, brush);
    EXPECT_EQ(view.askedBy, nullptr);
}

TEST_F(ViewDlgTabTest, OnlyAVisiblePageUpdatesTheViewsCommands)
{
    view.updates = 0;  // the idle passes since the page was shown
    page.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(view.updates, 1);
    page.ShowWindow(SW_HIDE);
    page.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(view.updates, 1);
}

}  // namespace
