/*
 * Checks how key texts and accelerator tables are parsed, how a key press becomes a command, and
 * how menu items keep their shortcut texts and command numbers inside wx. The parser tests work on
 * plain strings, while those that make a frame or menus start the GUI first and stop if there is
 * no display. Key presses are simulated through a key state kept outside the message, which the
 * test sets and clears around its calls.
 */
#include "platform/gui/Accelerator.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace {

// A parse that unexpectedly succeeds is recorded as a failure but does not stop the test, so the
// caller's comparison of the message still runs.
std::string ParseError(const std::string& text)
{
    std::vector<AcceleratorTable> tables;
    CString error;
    EXPECT_FALSE(ParseAcceleratorTables(text, tables, error));
    return std::string(error);
}

class CCommandFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands;
    void OnAny(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

// One range sends every id from 1 to 0xFFFE to OnAny, so the vector shows which commands arrived,
// in what order and how often.
BEGIN_MESSAGE_MAP(CCommandFrame, CFrameWnd)
    ON_COMMAND_RANGE(1, 0xFFFE, OnAny)
END_MESSAGE_MAP()

} // namespace

TEST(Accelerators, KeyNamesAndModifiers)
{
    // Function keys count up from VK_F1, so F6 is VK_F1 + 5. The escaped pairs are single letters
    // in UTF-8: two bytes must give one key code.
    struct Case
    {
        const char* text;
        unsigned char mods;
        WORD key;
    } cases[] = {
        {"Ctrl+Shift+F6", FVIRTKEY | FCONTROL | FSHIFT, VK_F1 + 5},
        {"Shift+Alt+Enter", FVIRTKEY | FSHIFT | FALT, VK_RETURN},
        {"F11", FVIRTKEY, VK_F1 + 10},
        {"Ctrl+\xC3\x85", FVIRTKEY | FCONTROL, 221},
        {"Ctrl+\xC3\x84", FVIRTKEY | FCONTROL, 222},
        {"Ctrl+\xC3\x96", FVIRTKEY | FCONTROL, 192},
        {"Ctrl+PgDn", FVIRTKEY | FCONTROL, VK_NEXT},
        {"Alt+Backspace", FVIRTKEY | FALT, VK_BACK},
        {"Ctrl+7", FVIRTKEY | FCONTROL, '7'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ACCEL a;
        ASSERT_TRUE(ParseAcceleratorKey(c.text, a));
        EXPECT_EQ(a.fVirt, c.mods);
        EXPECT_EQ(a.key, c.key);
    }
    ACCEL a;
    for (const char* bad : {"Skift+P", "F13", "F0", "Ctrl+", "Ctrl+ab", "", "Ctrl+F1x"})
        EXPECT_FALSE(ParseAcceleratorKey(bad, a)) << bad;
}

TEST(Accelerators, TableTextErrorsNameTheLine)
{
    EXPECT_EQ(ParseError("ACCELERATORS 2\nCtrl+Q 1\n"), "table without END");
    EXPECT_EQ(ParseError("Ctrl+Q 1\n"), "line 1: key outside a table");
    EXPECT_EQ(ParseError("ACCELERATORS 2\n# c\nCtrl+Q\nEND\n"), "line 3: a key needs a command number");
    EXPECT_EQ(ParseError("ACCELERATORS 2\nCtrl+Q 70000\nEND\n"), "line 2: a key needs a command number");
    EXPECT_EQ(ParseError("ACCELERATORS x\n"), "line 1: ACCELERATORS needs a number");
    EXPECT_EQ(ParseError("ACCELERATORS 2\nACCELERATORS 3\n"), "line 2: ACCELERATORS inside a table");
}

TEST(Accelerators, TheMainTableHasItsKeys)
{
    HACCEL accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(2));
    const AcceleratorTable* table = GetAcceleratorTable(accel);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->entries.size(), 68u);
    // The modifiers must match exactly, FVIRTKEY included, so a key listed only with Ctrl is not
    // found when Shift is asked for as well. A missing key gives -1, which equals none of the
    // expected commands.
    auto find = [table](unsigned char mods, WORD key) {
        for (const ACCEL& a : table->entries)
            if (a.fVirt == mods && a.key == key)
                return static_cast<int>(a.cmd);
        return -1;
    };
    EXPECT_EQ(find(FVIRTKEY | FCONTROL, 222), 40801);
    EXPECT_EQ(find(FVIRTKEY | FCONTROL | FSHIFT, 221), 33115);
    EXPECT_EQ(find(FVIRTKEY | FCONTROL, 'A'), 32852);
    EXPECT_EQ(find(FVIRTKEY | FCONTROL | FSHIFT, VK_TAB), 33002);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(9999)), nullptr);
}

TEST(Accelerators, KeyDownBecomesTheCommandOnlyWithItsModifiers)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    auto* frame = new CCommandFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Tangenter", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    HACCEL accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(2));
    MSG msg{};
    msg.hwnd = frame->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F1 + 5;
    // The message carries only F6; the modifiers come from the shared key state. Clearing it first
    // keeps keys left down by an earlier test out of this one.
    ResetKeyStates();
    // Ctrl+F6 is "next window", Ctrl+Shift+F6 "previous", F6 alone nothing.
    EXPECT_EQ(TranslateAccelerator(frame->m_hWnd, accel, &msg), 0);
    SetKeyDown(VK_CONTROL, true);
    EXPECT_EQ(TranslateAccelerator(frame->m_hWnd, accel, &msg), 1);
    // Control is still down from the step before, so this is Ctrl+Shift+F6.
    SetKeyDown(VK_SHIFT, true);
    EXPECT_EQ(TranslateAccelerator(frame->m_hWnd, accel, &msg), 1);
    // Both modifiers are still held, so only the message type differs: releasing the key must not
    // send the command a second time.
    msg.message = WM_KEYUP;
    EXPECT_EQ(TranslateAccelerator(frame->m_hWnd, accel, &msg), 0);
    ResetKeyStates();
    // Exactly two entries also prove that F6 alone and the key release sent nothing. They are read
    // before the window is destroyed, and without pumping events, so the commands must have
    // arrived during the calls.
    EXPECT_EQ(frame->commands, (std::vector<UINT>{33003, 33002}));
    frame->DestroyWindow();
    PumpGuiEvents();
}

TEST(MenuShortcutTexts, ShownAsWrittenAndNotReadByWx)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    CMenu menu;
    menu.CreatePopupMenu();
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 33056, "&Utskriftscentral...\tCtrl+Skift+P"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 40801, "&Ändra uppgifter...\tCtrl+Ä"));
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), "&Utskriftscentral...\tCtrl+Skift+P");
    menu.GetMenuString(40801, text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "&Ändra uppgifter...\tCtrl+Ä");
    // wx sees no shortcut of its own in the item, so GTK never acts on the key itself.
    for (wxMenuItem* item : menu.GetWx()->GetMenuItems())
        EXPECT_EQ(item->GetAccel(), nullptr);
    ASSERT_TRUE(menu.SetMenuText(0, MF_BYPOSITION, "Skriv &ut\tCtrl+P"));
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), "Skriv &ut\tCtrl+P");
}

TEST(MenuCommandIds, NeverMeetTheNumbersWxGivesItsOwnItems)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    // wx numbers a sub-menu's item, and every window made without an id, itself from its own
    // counter, as many times as a long session makes windows; were the command's number among
    // those it gives, the next one would be it.
    const int command = 33033;
    // Uses up numbers until wx has just given the one above the command's, or stops after 40000 if
    // that never comes up.
    for (int i = 0; i < 40000; ++i)
        if (wxWindow::NewControlId() == CommandToWxMenuId(command) + 1)
            break;
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    ASSERT_TRUE(sub.AppendMenu(MF_STRING, 40801, "&Ändra uppgifter..."));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The sub-menu goes in before the command, so that its item takes the next number from wx.
    // With a clash, the search below could find this item instead. Detach passes the handle on, so
    // that sub no longer owns it.
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "&Arkiv"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, command, "K&larmarkera"));
    wxMenuItem* item = menu.GetWx()->FindItem(CommandToWxMenuId(command));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsSubMenu());
    // 33033 lies above 0x7FFF: passed through a signed 16-bit number it would come back as -32503,
    // so the way back has to restore the unsigned id.
    EXPECT_EQ(CommandFromWxMenuId(item->GetId()), static_cast<UINT>(command));
    CString text;
    menu.GetMenuString(command, text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "K&larmarkera");
    // The whole range of command ids goes there and back.
    for (UINT id : {1u, 0x7FFEu, 0x7FFFu, 0x8000u, 33033u, 0xE001u, 0xEFFFu})
        EXPECT_EQ(CommandFromWxMenuId(CommandToWxMenuId(id)), id) << id;
}
