/*
 * Shows dialog pages inside a modal container and checks its caption, size and result. DoModal
 * does not return until the dialog ends, so each test queues a script first; the script inspects
 * the open windows and closes them, and the values it saved are compared afterwards.
 */
#include "DialogFixture.h"

#include "app/ModalContainerDlg.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kAccountPage = 29121;
constexpr UINT kUntitledPage = 29122;

// The first page has label 1411, whose text "Konto" is expected as the container's caption in
// place of "Sida". The second page has no such label.
const char8_t* const kTemplates = u8R"(
DIALOG 29121 0 0 220 70
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
LTEXT 1411 "Konto" 7 7 60 8
LTEXT -1 "Kontonummer för årets överföring:" 7 12 130 8
EDITTEXT 100 "" 140 10 70 12
PUSHBUTTON 1 "Spara" 106 50 50 14
PUSHBUTTON 2 "Avbryt" 163 50 50 14
END
DIALOG 29122 0 0 120 40
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
PUSHBUTTON 2 "Avbryt" 63 20 50 14
END
)";

class ModalContainerTest : public DialogFixture
{
protected:
    ModalContainerTest() : DialogFixture(kTemplates) {}
};

TEST_F(ModalContainerTest, RunsAPageModallyWithItsTitleAndSize)
{
    CBaseDialog2 page(kAccountPage);
    CModalContainerDlg container(&page);
    // The constructor alone sets this, before any window exists. The mask leaves the higher bits
    // of placement out of the comparison.
    EXPECT_EQ(page.placement & 0xF, kPlacementInContainer);
    CString caption;
    CRect client, pageRect;
    // Both flags start with the value that fails, so a script that never ran cannot pass
    // unnoticed.
    bool labelVisible = true;
    bool shot = false;
    QueueModalScript([&](CDialog& dialog) {
        dialog.GetWindowText(caption);
        dialog.GetClientRect(&client);
        page.GetWindowRect(&pageRect);
        labelVisible = page.GetDlgItem(IDC_PAGE_TITLE)->IsWindowVisible() != FALSE;
        shot = CDialogDriver(dialog).SaveScreenshot(GetTestProgramFolder() + "/modal-container.png");
        // The click goes to the page's own button, yet it has to end the container with the same
        // result.
        CDialogDriver(page).Click(IDCANCEL);
    });
    EXPECT_EQ(container.DoModal(), IDCANCEL);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(caption, "Konto");
    EXPECT_FALSE(labelVisible);
    EXPECT_EQ(client.Width(), pageRect.Width());
    EXPECT_EQ(client.Height(), pageRect.Height());
    EXPECT_TRUE(shot);
}

TEST_F(ModalContainerTest, APageWithoutTitleGivesAnEmptyCaptionAndEscapeCancels)
{
    CBaseDialog2 page(kUntitledPage);
    CModalContainerDlg container(&page);
    // Starts non-empty, so the empty text compared below must have come from the window.
    CString caption = "x";
    QueueModalScript([&](CDialog& dialog) {
        dialog.GetWindowText(caption);
        CDialogDriver(dialog).PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(container.DoModal(), IDCANCEL);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(caption, "");
}

}  // namespace
