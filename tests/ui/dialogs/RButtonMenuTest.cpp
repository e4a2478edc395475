/*
 * Drives the right-button menu, the menu helper functions and the lookups of hot window and
 * printer names. A popup menu is fetched for a clicked window and filled with entries that carry a
 * value and perhaps a target; a hook then stands in for the user's choice, and the chosen id is
 * turned back into the value that the target receives. The windows are nested as dialog, outer,
 * inner and clicked, so the tests can see how far a question travels. Hook, main window, hot
 * window and chosen printer are shared state outside the test objects.
 */
#include "DialogTestSupport.h"

#include "platform/gui/Clipboard.h"
#include "print/PrinterSelection.h"
#include "print/PrinterSystem.h"
#include "ui/dialogs/MenuHelpers.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>

namespace {

// A window that takes menu commands and may answer the menu-building question.
class CMenuTarget : public CWnd
{
public:
    // Zero passes the question on to the next ancestor; a nonzero answer ends the search.
    LRESULT buildAnswer = 0;
    int builds = 0;
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam holds the command value; the high word tells where the command
        // came from.
        commands.push_back(LOWORD(wParam));
        // Reporting the command as handled keeps it from being routed further.
        return TRUE;
    }
    int drawn = 0;
    LRESULT OnDrawItemMessage(WPARAM, LPARAM)
    {
        ++drawn;
        return TRUE;
    }
    LRESULT OnBuildMenu(WPARAM, LPARAM)
    {
        ++builds;
        return buildAnswer;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuTarget, CWnd)
    ON_MESSAGE(CPM_BUILDMENU, OnBuildMenu)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
END_MESSAGE_MAP()

CString TextAt(CMenu& menu, int position)
{
    CString t;
    menu.GetMenuString(static_cast<UINT>(position), t, MF_BYPOSITION);
    return t;
}

// Builds the chain of nested child windows anew for each test, so the counters in the targets
// start at zero.
class RButtonMenuTest : public DialogFrameworkTest
{
protected:
    void SetUp() override
    {
        DialogFrameworkTest::SetUp();
        ASSERT_TRUE(dialog.Create(kEventTemplate));
        dialog.ShowWindow(SW_SHOW);
        RECT r{0, 0, 40, 20};
        // Each window is the parent of the next, so the creation order matters: a child needs the
        // handle of its parent.
        ASSERT_TRUE(outer.Create("", "", WS_CHILD | WS_VISIBLE, r, &dialog, 3200));
        ASSERT_TRUE(inner.Create("", "", WS_CHILD | WS_VISIBLE, r, &outer, 3201));
        ASSERT_TRUE(clicked.Create("", "", WS_CHILD | WS_VISIBLE, r, &inner, 3202));
    }
    void TearDown() override
    {
        // Destroying the dialog takes the child windows with it while their C++ objects still
        // exist.
        dialog.DestroyWindow();
        DialogFrameworkTest::TearDown();
    }
    CPDialog dialog{kEventTemplate};
    CMenuTarget outer, inner, clicked;
};

} // namespace

TEST_F(RButtonMenuTest, EntriesReachTheirTargetsWithTheirValues)
{
    // A menu object that did not come from GetRButtonMenu ignores AddItem, even when its popup
    // exists.
    CRButtonMenu fresh;
    fresh.menu.CreatePopupMenu();
    fresh.AddItem("Före", 1);
    EXPECT_EQ(fresh.menu.GetMenuItemCount(), 0);  // not prepared yet
    EXPECT_EQ(fresh.count, kRButtonNotPrepared);

    CRButtonMenu* menu = GetRButtonMenu(&clicked, 3, 4);
    ASSERT_NE(menu, nullptr);
    // One entry more than fits: 49 are offered and 48 kept, with ids 35280 to 35327. Entry 47, the
    // last to fit, gets a target of its own.
    for (int i = 0; i < 49; ++i)
        menu->AddItem("&Post", 1000 + i, true, i == 47 ? &outer : nullptr);
    ASSERT_EQ(menu->menu.GetMenuItemCount(), 48);
    EXPECT_EQ(menu->menu.GetMenuItemID(0), 35280u);
    EXPECT_EQ(menu->menu.GetMenuItemID(47), 35327u);
    EXPECT_EQ(TextAt(menu->menu, 0), "Post");

    UINT chosen = 35280 + 47;
    // The hook reads the variable by reference, so a later assignment to it changes what the next
    // TrackMenu call picks.
    SetPopupMenuHook([&](CMenu&, CWnd*) { return chosen; });
    menu->TrackMenu();
    // Pumping first makes the check hold for a posted command as well as for a sent one.
    PumpGuiEvents();
    // Id 35327 is entry 47, whose value is 1000 + 47 = 1047; the target gets the value, not the
    // menu id.
    EXPECT_EQ(outer.commands, std::vector<UINT>{1047});
    chosen = 35280;
    menu->TrackMenu();
    PumpGuiEvents();
    EXPECT_EQ(clicked.commands, std::vector<UINT>{1000});  // the default target
    // Owner-drawn entries are drawn by the main window.
    SetMainWindow(&outer);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_MENU;
    menu->commandWnd->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(outer.drawn, 1);
    // A draw request for a button is not passed on, so the count stays at one.
    item.CtlType = ODT_BUTTON;
    menu->commandWnd->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(outer.drawn, 1);
    // The main window is global state and must not keep pointing at a member of this test.
    SetMainWindow(nullptr);
    // A command outside the entries is not routed.
    EXPECT_FALSE(menu->RouteCommand(35279));
    // The id that the 49th entry would have had.
    EXPECT_FALSE(menu->RouteCommand(35328));
}

TEST_F(RButtonMenuTest, EditCommandsAndMnemonicsFollowTheFieldState)
{
    // Text on the clipboard is what makes the paste entry available below.
    ASSERT_TRUE(SetClipboardData(CF_TEXT, "Årets resultat"));
    CRButtonMenu* menu = GetRButtonMenu(&clicked, 0, 0);
    // A single ampersand marks a mnemonic and is removed, while the tab before the shortcut text
    // stays.
    menu->AddItem("&Radera ...\tDelete", 1);
    menu->AddItem("A&&B", 2);
    EXPECT_EQ(TextAt(menu->menu, 0), "Radera ...\tDelete");
    EXPECT_EQ(TextAt(menu->menu, 1), "A&&B");
    // A trailing ampersand has no letter to mark, so it is kept.
    EXPECT_EQ(StripMenuMnemonics("Slut&"), "Slut&");

    menu->AddEditCommands(&clicked, true, false, -1);
    // The two entries already there, one separator and four edit commands; the undo state -1
    // leaves out undo.
    ASSERT_EQ(menu->menu.GetMenuItemCount(), 2 + 1 + 4);
    EXPECT_TRUE(menu->menu.GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);
    const char* texts[] = {"Klipp ut ...\tCtrl+X", "Kopiera ...\tCtrl+C", "Klistra in ...\tCtrl+V", "Radera ...\tDelete"};
    const int values[] = {57635, 57634, 57637, 57632};
    const bool enabled[] = {false, false, true, false};  // editable, nothing selected, text on the clipboard
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(TextAt(menu->menu, 3 + i), texts[i]) << i;
        // The separator takes a menu position but no slot in values, so position 3 + i matches
        // value 2 + i.
        EXPECT_EQ(menu->values[2 + i], values[i]) << i;
        EXPECT_EQ((menu->menu.GetMenuState(static_cast<UINT>(3 + i), MF_BYPOSITION) & MF_GRAYED) == 0, enabled[i]) << i;
    }
    // With an undo state the fifth entry comes, greyed unless undo is possible.
    menu = GetRButtonMenu(&clicked, 0, 0);
    menu->AddEditCommands(&clicked, false, true, 0);
    ASSERT_EQ(menu->menu.GetMenuItemCount(), 5);  // no separator on an empty menu
    EXPECT_EQ(TextAt(menu->menu, 4), "Ångra ...\tCtrl+Z");
    // With no separator, menu position and value index are the same.
    EXPECT_EQ(menu->values[4], 57643);
    EXPECT_TRUE(menu->menu.GetMenuState(4, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(menu->menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);  // copy needs no edit
}

TEST_F(RButtonMenuTest, AncestorsAreAskedUntilOneAnswers)
{
    inner.buildAnswer = 1;
    // Inner answers 1, so outer is not asked at all.
    SendToAncestors(&clicked, 7, 8);
    EXPECT_EQ(inner.builds, 1);
    EXPECT_EQ(outer.builds, 0);
    inner.buildAnswer = 0;
    SendToAncestors(&clicked, 7, 8);
    EXPECT_EQ(outer.builds, 1);  // and on to the dialog, which answers 1
}

TEST_F(RButtonMenuTest, MenuHelpersWorkOnAMenuResource)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kFixtureMenu));
    CMenu* holder = nullptr;
    // The return value is the position inside the menu that is written to holder, not a position
    // in the top menu.
    EXPECT_EQ(FindMenuItem(&menu, 33101, &holder), 1);  // inside "Senaste", depth first
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetMenuItemCount(), 2);
    EXPECT_EQ(GetMenuContaining(&menu, 33101), holder->GetSafeHmenu());
    EXPECT_EQ(FindMenuItem(&menu, 4242, &holder), -1);
    CMenu* parent = nullptr;
    // A popup has no command id of its own, so it is identified by its first item; 3 is its
    // position in the parent menu.
    EXPECT_EQ(FindPopupByFirstItem(&menu, 33100, &parent), 3);
    EXPECT_EQ(FindMenuPosition(&menu, 33155), 1);
    EXPECT_EQ(FindMenuPosition(&menu, 57670), 2);  // the popup that starts with it
    EXPECT_TRUE(IsPopupOf(&menu, menu.GetSubMenu(0)));
    // Holder lies two levels down, and only direct popups count.
    EXPECT_FALSE(IsPopupOf(&menu, holder));

    // Separators at the ends and doubled ones go, in popups too.
    CMenu* file = menu.GetSubMenu(0);
    RemoveRedundantSeparators(&menu);
    ASSERT_EQ(file->GetMenuItemCount(), 3);
    EXPECT_EQ(file->GetMenuItemID(0), 33035u);
    EXPECT_TRUE(file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    // The popup has moved from position 3 to 2 because a separator before it went away.
    EXPECT_NE(file->GetSubMenu(2), nullptr);

    // The new item goes in first and pushes the popup back to position 3, where the later checks
    // look for it.
    EXPECT_TRUE(InsertEnglishReportItem(&menu));
    EXPECT_EQ(file->GetMenuItemID(0), 33049u);
    EXPECT_EQ(TextAt(*file, 0), "E&ngelsk årsredovisning till textfil...");
    EXPECT_TRUE(SetReportItemText(&menu, "&Årsrapport"));
    EXPECT_EQ(TextAt(menu, 1), "&Årsrapport");
    EXPECT_TRUE(EnableMenuItemById(&menu, 33155, true));
    EXPECT_FALSE(menu.GetMenuState(33155, MF_BYCOMMAND) & MF_GRAYED);
    // Id 33100 is the first item of the popup, and the text that changes is that of the popup
    // itself.
    EXPECT_TRUE(SetEntryText(&menu, 33100, "Senast &öppnade"));
    EXPECT_EQ(TextAt(*file, 3), "Senast &öppnade");

    // Appending the resource turns its popups into separators; copying keeps them.
    CMenu flat;
    flat.CreatePopupMenu();
    ASSERT_TRUE(AppendMenuResource(&flat, kFixtureMenu));
    ASSERT_EQ(flat.GetMenuItemCount(), 3);
    EXPECT_TRUE(flat.GetMenuState(0, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(flat.GetMenuItemID(1), 33155u);
    EXPECT_TRUE(flat.GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);
    CMenu copy;
    copy.CreatePopupMenu();
    ASSERT_TRUE(CopyMenu(&menu, &copy));
    ASSERT_EQ(copy.GetMenuItemCount(), 3);
    ASSERT_NE(copy.GetSubMenu(0), nullptr);
    ASSERT_NE(copy.GetSubMenu(0)->GetSubMenu(3), nullptr);
    // The copy includes the changes made to the menu above, since it is taken from the object and
    // not from the resource.
    EXPECT_EQ(copy.GetSubMenu(0)->GetSubMenu(3)->GetMenuItemID(1), 33101u);
    // Different handles show that popups are duplicated and not shared, so the two menus can be
    // destroyed independently.
    EXPECT_NE(copy.GetSubMenu(0)->GetSafeHmenu(), menu.GetSubMenu(0)->GetSafeHmenu());
    EXPECT_FALSE(IsActiveChildMaximized());  // no main frame

    EXPECT_TRUE(DeletePopupByFirstItem(&menu, 33100));
    EXPECT_EQ(FindMenuItem(&menu, 33101, &holder), -1);
    EXPECT_TRUE(DeleteMenuItem(&menu, 33155));
    DeleteAllEntries(&menu);
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
}

TEST_F(RButtonMenuTest, EmptyAndMissingMenuResourcesChangeNothing)
{
    CMenu empty;
    ASSERT_TRUE(empty.LoadMenu(kEmptyMenu));
    // Must cope with a menu that has no first or last entry to look at.
    RemoveRedundantSeparators(&empty);
    EXPECT_EQ(FindMenuItem(&empty, 1, nullptr), -1);
    EXPECT_EQ(FindPopupByFirstItem(&empty, 1, nullptr), -1);
    CMenu target;
    target.CreatePopupMenu();
    // An empty resource counts as success and adds nothing, whereas an id without a resource is a
    // failure.
    EXPECT_TRUE(AppendMenuResource(&target, kEmptyMenu));
    EXPECT_FALSE(AppendMenuResource(&target, 1));
    EXPECT_TRUE(CopyMenu(&empty, &target));
    EXPECT_EQ(target.GetMenuItemCount(), 0);
    // Inserting and replacing report failure on the empty target, which the count further down
    // confirms is left unchanged.
    EXPECT_FALSE(InsertMenuEntry(&target, 0, 1, "Ny", true));
    EXPECT_FALSE(ReplaceMenuEntry(&target, 0, 5, "Ny", false));
    EXPECT_FALSE(InsertEnglishReportItem(&target));

    CPMenu wrapper(kFixtureMenu);
    EXPECT_EQ(wrapper.GetItemCount(), 3);
    // Built on an existing menu the wrapper works on that menu, so the appended entry shows up in
    // both counts.
    CPMenu delegating(&target);
    delegating.Append(MF_STRING, 5, "Femte");
    EXPECT_EQ(target.GetMenuItemCount(), 1);
    EXPECT_EQ(delegating.GetItemCount(), 1);
}

TEST_F(RButtonMenuTest, HotWindowAndPrinterNames)
{
    // Set through the frame hook and read through the free function, then the other way round:
    // both use one stored pointer.
    GetFrameHook().SetHotWindow(&clicked);
    EXPECT_EQ(GetHotWindow(), &clicked);
    SetHotWindow(nullptr);
    EXPECT_EQ(GetFrameHook().GetHotWindow(), nullptr);

    // The dashes are markers that show whether an output was written.
    CString driver = "-", device = "-", port = "-";
    {
        // The inner scope ends this spooler before the next one is set up.
        CFakeSpooler none(false);
        GetPrinterNames(&driver, &device, &port);
        EXPECT_EQ(device, "-");  // nothing written
    }
    CFakeSpooler spooler;
    GetPrinterNames(&driver, &device, &port);
    // Without a program printer the names come from the spooler's default.
    EXPECT_EQ(device, DevNamesDevice(spooler.DefaultNames()));
    // A printer chosen for the program takes precedence over the default one.
    SelectProgramPrinter(MakeDevModeBlock("Ekonomi", 1, 1, 2100, 2970), MakeDevNamesBlock("winspool", "Ekonomi", "lp0"));
    GetPrinterNames(&driver, &device, &port);
    EXPECT_EQ(driver, "winspool");
    EXPECT_EQ(device, "Ekonomi");
    EXPECT_EQ(port, "lp0");
    // The choice is global and would otherwise reach later tests.
    ClearProgramPrinter();
}
