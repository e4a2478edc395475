/*
 * Exercises the window helpers with little of a real application around them: pane calls go to a
 * fake host, wheel scrolling moves the scroll bar of a live dialog, help requests are read back
 * from a recorded list, and the wait cursor count is tried with two kinds of application object.
 * The pane host and the recorded help calls outlive a single call, so the tests that use them
 * reset them before they end.
 */
#include "ui/dialogs/WindowFunctions.h"

#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PApp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class CFakePanes : public CStatusPaneHost
{
public:
    std::map<int, int> widths{{0, 100}, {1, 300}, {2, 300}};
    std::map<int, std::string> texts;
    std::map<int, bool> flat;
    // A fixed 7 units per character makes the expected pane widths exact.
    int MeasureText(const char* text) override { return 7 * static_cast<int>(std::string(text).size()); }
    // operator[] adds an entry for an unknown pane, so even asking for its width would make
    // HasPane true and fail the check on pane 9.
    int GetPaneWidth(int pane) override { return widths[pane]; }
    bool HasPane(int pane) override { return widths.count(pane) != 0; }
    void SetPane(int pane, int width, bool noBorders, const char* text) override
    {
        widths[pane] = width;
        flat[pane] = noBorders;
        // Null leaves the stored text as it was, while an empty string replaces it.
        if (text)
            texts[pane] = text;
    }
};

} // namespace

TEST(WindowFunctions, StatusPanesTakeTheirTextsWidth)
{
    CFakePanes panes;
    SetStatusPaneHost(&panes);
    SetStatusPaneText("Version 2013", 2);
    // "Version 2013" has 12 characters, so 84 for the text plus 2 gives 86.
    EXPECT_EQ(panes.widths[2], 7 * 12 + 2);
    EXPECT_EQ(panes.texts[2], "Version 2013");
    // No text keeps the width.
    SetStatusPaneText("", 2);
    EXPECT_EQ(panes.widths[2], 86);
    EXPECT_EQ(panes.texts[2], "");
    HideStatusPane(1);
    EXPECT_EQ(panes.widths[1], 0);
    EXPECT_TRUE(panes.flat[1]);
    // A pane the bar does not have is left alone.
    SetStatusPaneText("x", 9);
    EXPECT_EQ(panes.widths.count(9), 0u);
    SetStatusPaneHost(nullptr);
    // With no host set the call does nothing, so the text is still the empty one from before.
    SetStatusPaneText("y", 2);
    EXPECT_EQ(panes.texts[2], "");
}

TEST(WindowFunctions, WheelNearTheTopScrollsOnlyBackToZero)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(904, nullptr));
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    info.nPage = 10;
    info.nPos = 5;
    dialog.SetScrollInfo(SB_VERT, &info);
    // A notch of 120 with step 10 moves 30, as the downward call below shows, but only 5 remain
    // above, so the result is the distance really moved.
    EXPECT_EQ(ScrollByWheel(&dialog, 120, 10, 0, 0), -5);
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(ScrollByWheel(&dialog, -120, 10, 0, 0), 30);
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 30);
    EXPECT_EQ(ScrollByWheel(&dialog, -120, 0, 0, 0), 0);
    dialog.DestroyWindow();
}

TEST(WindowFunctions, HelpForContextTextOnlyForANumber)
{
    ResetDialogLibrary();
    EXPECT_FALSE(ShowHelpForContextText("hjalp.chm", "inte ett tal"));
    EXPECT_TRUE(GetRecordedHelpCalls().empty());
    EXPECT_TRUE(ShowHelpForContextText("hjalp.chm", "350"));
    ASSERT_EQ(GetRecordedHelpCalls().size(), 1u);
    // The number is recorded with 0x20000 added: 350 becomes 131422.
    EXPECT_EQ(GetRecordedHelpCalls()[0].first, 350u + 0x20000u);
    EXPECT_EQ(GetRecordedHelpCalls()[0].second, HELP_CONTEXT);
    ResetDialogLibrary();
}

TEST(WindowFunctions, BitmapWidths)
{
    EXPECT_GT(GetBitmapWidth("ATGARDER"), 0);
    EXPECT_EQ(GetBitmapWidth("FINNS_INTE"), 0);
    EXPECT_EQ(GetBitmapWidthId(65000), 0);
}

TEST(WindowFunctions, WaitCursorCountOfTheApplication)
{
    CWinApp plain;
    SetWaitCursorCount(3);
    // A plain CWinApp keeps no count, so the value set is lost and 0 is read back.
    EXPECT_EQ(GetWaitCursorCount(), 0);
    {
        CPApp app;
        SetWaitCursorCount(3);
        EXPECT_EQ(GetWaitCursorCount(), 3);
        ResetWaitCursorCount();
        EXPECT_EQ(GetWaitCursorCount(), 0);
    }
}
