#include "ui/controls/FolderDialog.h"
#include "ui/controls/PBmpMenu.h"

#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// False means that the user cancelled; the chosen text is left untouched.
bool ScriptedCancel(CWnd*, const CString&, const CString&, CString&)
{
    return false;
}

bool ScriptedChoice(CWnd*, const CString&, const CString& initial, CString& chosen)
{
    chosen = initial + "/Bokslut 2013";
    return true;
}

TEST(FolderDialogTest, CancelKeepsTheInitialFolderAndAChoiceIsTheResult)
{
    // The chooser is global, so the previous one is kept and put back at the end. The checks in
    // between are EXPECTs, which do not return early and skip that.
    FolderChooser previous = SetFolderChooser(&ScriptedCancel);
    CFolderDialog cancelled("/home/åsa/Företag", "Välj mapp", nullptr);
    EXPECT_EQ(cancelled.DoModal(), 2);
    EXPECT_EQ(cancelled.GetFolderPath(), "/home/åsa/Företag");

    SetFolderChooser(&ScriptedChoice);
    CFolderDialog chosen("/home/åsa/Företag", "Välj mapp", nullptr);
    EXPECT_EQ(chosen.DoModal(), 1);
    EXPECT_EQ(chosen.GetFolderPath(), "/home/åsa/Företag/Bokslut 2013");
    SetFolderChooser(previous);
}

TEST(FolderDialogTest, LongFolderTextsAreShortened)
{
    const CString forty = "/home/anv/Dokument/Bokslut/2013/Åkerö123";
    // Å and ö count as one character each; otherwise the cut at 35 below would fall elsewhere.
    ASSERT_EQ(forty.GetLength(), 40);
    EXPECT_EQ(ShortenFolderText(forty), forty.Left(35) + "...");
    const CString exact = forty.Left(35);
    // Exactly 35 characters is still short enough; the dots come only with longer texts.
    EXPECT_EQ(ShortenFolderText(exact), exact);
}

TEST(OutOfMemoryMessageTest, ShowsTheSingleOkButton)
{
    CScriptedMessageBoxes boxes;
    InstallMessageBoxHooks();
    ShowOutOfMemoryMessage();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const MessageBoxRequest& box = boxes.Shown().front();
    EXPECT_EQ(box.text, "Minnesbrist!");
    EXPECT_EQ(box.labels, (std::vector<CString>{"OK"}));
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(box.escapeAnswer, -1);
}

TEST(BmpMenuTest, ItemTextsSplitIntoCaptionAcceleratorAndPicture)
{
    struct Case
    {
        const char* text;
        const char* caption;
        const char* accelerator;
        const char* picture;
    };
    for (const Case& c : std::vector<Case>{{"&Spara\tCtrl+S|BTNSAVE", "&Spara", "Ctrl+S", "BTNSAVE"},
                                           {"&Spara", "&Spara", "", ""},
                                           {"Spara|", "Spara", "", ""}})
    {
        // The tab starts the accelerator and the bar the picture. A part that is missing, or a bar
        // with nothing after it, gives an empty text.
        const CBmpMenuText parts = SplitBmpMenuText(c.text);
        EXPECT_EQ(parts.caption, c.caption) << c.text;
        EXPECT_EQ(parts.accelerator, c.accelerator) << c.text;
        EXPECT_EQ(parts.picture, c.picture) << c.text;
    }
    EXPECT_EQ(MenuMnemonic("&Öppna"), static_cast<char>('\xD6'));
    // The doubled ampersand is a literal one and is passed over, so the mnemonic is the letter
    // after the single one.
    EXPECT_EQ(MenuMnemonic("Rita && &skriv"), 's');
    EXPECT_EQ(CPBmpMenu::LoadItemPicture("Spara|", false), nullptr);
    EXPECT_EQ(CPBmpMenu::LoadItemPicture("Ta bort|BTNDELETE", true), nullptr);
}

TEST(BmpMenuTest, MenuCharacters)
{
    std::vector<CBmpMenuItem> items = {{57601, 'O', false, false}, {57603, 'S', false, false}, {57604, 'A', false, false}};
    // Starts at a value that is not expected, so the 0 below shows that the function writes it
    // even when nothing matches.
    UINT sent = 99;
    EXPECT_EQ(MenuCharAnswer(items, 'x', &sent), 0);
    EXPECT_EQ(sent, 0u);
    // Case does not matter. A single match closes the menu, and its command is given through the
    // last argument.
    EXPECT_EQ(MenuCharAnswer(items, 's', &sent), MAKELRESULT(0, MNC_CLOSE));
    EXPECT_EQ(sent, 57603u);

    // Two items with one mnemonic: the first press selects the first, the next the second.
    std::vector<CBmpMenuItem> twice = {{1, 'S', false, false}, {2, 'O', false, false}, {3, 'S', false, false}};
    EXPECT_EQ(MenuCharAnswer(twice, 'S', &sent), MAKELRESULT(0, MNC_SELECT));
    twice[0].highlighted = true;
    // The search goes on after the highlighted item at index 0, so the answer is index 2.
    EXPECT_EQ(MenuCharAnswer(twice, 'S', &sent), MAKELRESULT(2, MNC_SELECT));
    std::vector<CBmpMenuItem> submenu = {{0, 'A', false, true}};
    // A submenu is selected even as the single match, since it has no command to send.
    EXPECT_EQ(MenuCharAnswer(submenu, 'a', &sent), MAKELRESULT(0, MNC_SELECT));
}

}  // namespace
