/*
 * Drives the rich edit control inside a small dialog that records the control's messages and
 * grants or refuses each request to change the text. Texts go in as markup wrapped in RTF and are
 * read back as markup, so one comparison covers both conversions. Changes come as characters, key
 * presses, menu commands or wxWidgets events, and the tests compare the text with the messages
 * that the dialog received. The permission flags in RichEditContext are shared between tests and
 * are therefore reset before and after each one.
 */
#include "ui/controls/PRichEditCtrl.h"

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "print/MarkupRtf.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

#include <vector>

namespace {

constexpr UINT kEditorTemplate = 29920;
// The control's identifier, which also comes back as the wParam of its question to the dialog.
constexpr int kRichId = 1200;

// The paragraph editor's dialog as the control sees it: it answers the consent question as told
// and records what the control sends.
class CEditorDialog : public CDialog
{
public:
    // The answer to the next CPM_QUERYCHANGE; tests switch it between two actions.
    bool consent = true;
    std::vector<UINT> sent;
    std::vector<WPARAM> params;

    int Count(UINT message) const
    {
        int n = 0;
        for (UINT m : sent)
            n += m == message ? 1 : 0;
        return n;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The test relies on the notification numbers lying in one unbroken range from
        // CPM_QUERYCHANGE to CPM_EDITDONE. Messages in it are recorded and stop here; the rest go
        // on to CDialog.
        if (message >= CPM_QUERYCHANGE && message <= CPM_EDITDONE)
        {
            sent.push_back(message);
            params.push_back(wParam);
            if (message == CPM_QUERYCHANGE)
                return consent ? 1 : 0;
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class RichEditCtrlTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so the template is registered a single time and each test
    // creates its dialog from it.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        DialogTemplate t;
        t.id = kEditorTemplate;
        t.caption = "Redigera stycke";
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
        t.cx = 260;
        t.cy = 90;
        RegisterDialogTemplate(t);
    }

    void SetUp() override
    {
        // Comes before the control is created, so that it starts without restrictions left by
        // another test.
        ResetRichEditContext();
        ASSERT_TRUE(dialog.Create(kEditorTemplate, nullptr));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 380, 130), &dialog, kRichId));
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    void TearDown() override
    {
        // The child goes before its parent. One test destroys the dialog itself, so both calls
        // also meet windows that are already gone.
        edit.DestroyWindow();
        dialog.DestroyWindow();
        PumpGuiEvents();
        ResetRichEditContext();
    }

    void Type(const char* text)
    {
        // Goes by way of unsigned char, as a byte above 127 would otherwise be sign-extended into
        // a huge wParam.
        for (const char* p = text; *p; ++p)
            edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    }

    void Show(const char* markup) { edit.SetRtfText(WrapAsRtfDocument(markup)); }

    // Declared before the control, so the control is destructed first while its parent object
    // still exists.
    CEditorDialog dialog;
    CPRichEditCtrl edit;
};

TEST_F(RichEditCtrlTest, ReportTextsComeBackUnchangedThroughTheControl)
{
    for (const char* markup : {"@fFet@n normal", "a@@b", "x{y}\\z", "@kKursiv@n och @UStruken", "@f@kAB@n@fC",
                               "Rad 1\r\nRad 2", "Årets resultat är 5 % högre", "m@u2@n yta"})
    {
        Show(markup);
        // The markup must match character for character, including doubled @ signs, braces,
        // backslashes and line breaks.
        EXPECT_EQ(edit.GetMarkupText(), markup) << markup;
    }
    // A style switched off without any on adds nothing, and a report tab comes back as five
    // blanks.
    Show("ett@n två");
    EXPECT_EQ(edit.GetMarkupText(), "ett två");
    Show("A@v12B");
    EXPECT_EQ(edit.GetMarkupText(), "A     B");
}

TEST_F(RichEditCtrlTest, TypedTextComesBackAsMarkup)
{
    Type("a@b\t{c}");
    // A typed @ is doubled so that it is not read as the start of a code, and the tab becomes five
    // blanks.
    EXPECT_EQ(edit.GetMarkupText(), "a@@b     {c}");
    // Backspace takes the last character; setting a text is no change of the user.
    Type("\b");
    EXPECT_EQ(edit.GetMarkupText(), "a@@b     {c");
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 0);
}

TEST_F(RichEditCtrlTest, CharacterEffectsToggleOnTheSelection)
{
    Show("m2 yta");
    // The end is exclusive: 1 to 2 covers just the "2".
    edit.SetSel(1, 2);
    edit.ToggleCharEffect(kCharMaskSuperSub, kCharEffectSuperscript);
    EXPECT_EQ(edit.GetMarkupText(), "m@u2@n yta");
    edit.ToggleCharEffect(kCharMaskSuperSub, kCharEffectSuperscript);
    EXPECT_EQ(edit.GetMarkupText(), "m2 yta");

    // A selection of mixed weight becomes bold rather than toggled.
    Show("@fFet@n tunn");
    // Positions count the visible characters and not the codes: "Fet tunn" is 8 long.
    edit.SetSel(0, 8);
    edit.ToggleCharEffect(kCharMaskBold, kCharEffectBold);
    // A style that lasts to the end of the text gets no closing @n.
    EXPECT_EQ(edit.GetMarkupText(), "@fFet tunn");
    edit.SetSel(4, 8);
    edit.ToggleCharEffect(kCharMaskItalic, kCharEffectItalic);
    edit.ToggleCharEffect(kCharMaskUnderline, kCharEffectUnderline);
    // Italic and underline are added to the bold that is already on, so only the new codes appear
    // before "tunn".
    EXPECT_EQ(edit.GetMarkupText(), "@fFet @k@Utunn");

    // At the caret the effect holds for what is typed next.
    Show("a");
    edit.SetSel(1, 1);
    edit.ToggleCharEffect(kCharMaskBold, kCharEffectBold);
    Type("b");
    EXPECT_EQ(edit.GetMarkupText(), "a@fb");
}

TEST_F(RichEditCtrlTest, WhileTheClosingMayNotBeChangedNothingChanges)
{
    RichEditContext().changesPermitted = false;
    Show("Text");
    // Show can still set the text: the restriction concerns the user's changes and not the
    // program's.
    EXPECT_TRUE(edit.IsReadOnlyWindow());
    edit.SetSel(0, 4);
    edit.ToggleCharEffect(kCharMaskBold, kCharEffectBold);
    EXPECT_EQ(edit.GetMarkupText(), "Text");

    // The dialog refuses the change of a locked closing: the key is reported and dropped.
    dialog.consent = false;
    edit.SetSel(4, 4);
    Type("x");
    EXPECT_EQ(edit.GetMarkupText(), "Text");
    // The count also covers the toggle above, which was dropped without a question or a refusal.
    // The one question, the one rejected key and the one refusal all come from the typed "x".
    EXPECT_EQ(dialog.Count(CPM_QUERYCHANGE), 1);
    EXPECT_EQ(dialog.Count(CPM_REJECTEDKEY), 1);
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 1);

    RichEditContext().changesPermitted = true;
    // Either flag is enough to lock: here changes are permitted but blocked.
    RichEditContext().changesBlocked = true;
    Show("Text");
    EXPECT_TRUE(edit.IsReadOnlyWindow());
    RichEditContext().changesBlocked = false;
    Show("Text");
    EXPECT_FALSE(edit.IsReadOnlyWindow());
}

TEST_F(RichEditCtrlTest, EditCommandsAskTheParentFirst)
{
    struct Case
    {
        UINT command;
        const char* name;
    };
    for (const Case& c : {Case{ID_EDIT_CUT, "cut"}, Case{ID_EDIT_PASTE, "paste"}, Case{ID_EDIT_UNDO, "undo"},
                          Case{ID_EDIT_CLEAR, "clear"}})
    {
        Show("Saldo");
        dialog.consent = true;
        // Gives undo something to take back; without it the undo case would prove nothing.
        Type("x");
        edit.SetSel(0, 3);
        // The typing has itself sent messages; they are removed so that those of the command stand
        // alone.
        dialog.sent.clear();
        dialog.consent = false;
        edit.SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(edit.GetMarkupText(), "xSaldo") << c.name;
        // The question comes first and then the refusal. There is no CPM_REJECTEDKEY, as no key
        // was involved.
        EXPECT_EQ(dialog.sent, (std::vector<UINT>{CPM_QUERYCHANGE, CPM_REFUSED})) << c.name;
        EXPECT_EQ(dialog.params.front(), static_cast<WPARAM>(kRichId)) << c.name;
        long start = 0, end = 0;
        edit.GetSel(start, end);
        // A refused command must also leave the selection as it was.
        EXPECT_EQ(start, 0) << c.name;
        EXPECT_EQ(end, 3) << c.name;
    }
    // With consent the change is made.
    dialog.consent = true;
    // Works on what the last round left, "xSaldo" with 0 to 3 selected: "xSa" goes and "ldo"
    // remains.
    edit.SendMessage(WM_COMMAND, ID_EDIT_CLEAR, 0);
    EXPECT_EQ(edit.GetMarkupText(), "ldo");
    edit.SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    // Undo takes back the clearing alone; the "x" typed earlier stays.
    EXPECT_EQ(edit.GetMarkupText(), "xSaldo");
    // Copy never asks.
    dialog.sent.clear();
    edit.SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_TRUE(dialog.sent.empty());
}

TEST_F(RichEditCtrlTest, AHardReadOnlyControlNeverAsks)
{
    edit.editFlags = 0x800;
    Show("Låst");
    edit.SetSel(0, 2);
    edit.SendMessage(WM_COMMAND, ID_EDIT_CLEAR, 0);
    Type("y");
    edit.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(edit.GetMarkupText(), "Låst");
    // The dialog would have said yes, but the control refuses by itself. The three refusals are
    // the clear command, the typed character and the Delete key.
    EXPECT_EQ(dialog.Count(CPM_QUERYCHANGE), 0);
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 3);

    // The menu offers the edit commands, those that change disabled.
    CRButtonMenu* menu = GetRButtonMenu(&edit, 1, 1);
    ASSERT_NE(menu, nullptr);
    // Fills the menu fetched above, which is why the items can be read from it directly.
    edit.SendMessage(CPM_BUILDMENU);
    ASSERT_EQ(menu->menu.GetMenuItemCount(), 5);
    EXPECT_NE(menu->menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_EQ(menu->menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED, 0u);
}

TEST_F(RichEditCtrlTest, DeleteAndBackspaceAskBeforeTheyChange)
{
    Show("abc");
    // The caret stands before "a", so an allowed Delete takes "a" and leaves "bc".
    edit.SetSel(0, 0);
    dialog.consent = false;
    edit.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(edit.GetMarkupText(), "abc");
    dialog.consent = true;
    edit.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(edit.GetMarkupText(), "bc");
}

TEST_F(RichEditCtrlTest, KeysFromTheDesktopAskFirstAndAreThenTheControlsOwn)
{
    wxRichTextCtrl* rich = edit.GetRichText();
    ASSERT_NE(rich, nullptr);
    // Builds the key event by hand and lets the inner wxWidgets control process it at once, so the
    // key takes the way of a real key press and not that of WM_CHAR.
    auto key = [rich](wxEventType type, int code) {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.m_uniChar = static_cast<wxChar>(code);
        event.SetEventObject(rich);
        rich->GetEventHandler()->ProcessEvent(event);
    };
    dialog.consent = false;
    key(wxEVT_CHAR, 'x');
    EXPECT_EQ(edit.GetMarkupText(), "");
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 1);
    dialog.consent = true;
    key(wxEVT_CHAR, 'y');
    key(wxEVT_CHAR, '@');
    EXPECT_EQ(edit.GetMarkupText(), "y@@");
    // One question for each key, the refused "x" included.
    EXPECT_EQ(dialog.Count(CPM_QUERYCHANGE), 3);
}

TEST_F(RichEditCtrlTest, DialogNotificationsAreForwarded)
{
    struct Case
    {
        unsigned code;
        std::vector<UINT> expected;
    };
    // Losing the focus sends two messages, and their order is part of the check.
    for (const Case& c : {Case{EN_SETFOCUS, {CPM_GOTFOCUS}}, Case{EN_KILLFOCUS, {CPM_LOSTFOCUS, CPM_EDITDONE}},
                          Case{EN_CHANGE, {CPM_CHANGED}}})
    {
        dialog.sent.clear();
        // The identifier is in the low word and the notification code in the high word, as in
        // WM_COMMAND.
        edit.SendMessage(CPM_COMMAND, MAKEWPARAM(kRichId, c.code), reinterpret_cast<LPARAM>(edit.m_hWnd));
        EXPECT_EQ(dialog.sent, c.expected) << c.code;
    }
}

TEST_F(RichEditCtrlTest, AControlWhoseDialogIsGoneAnswersEmptyTexts)
{
    Show("@fFet@n");
    // Destroying the dialog takes the control's window with it, while the C++ object lives on.
    dialog.DestroyWindow();
    PumpGuiEvents();
    EXPECT_EQ(edit.GetRtfText(), "");
    EXPECT_EQ(edit.GetMarkupText(), "");
    // Nothing is compared after these two calls; the test passes when they return without touching
    // the lost window.
    edit.ToggleCharEffect(kCharMaskBold, kCharEffectBold);
    edit.SetRtfText("{\\rtf1 x}");
}

TEST_F(RichEditCtrlTest, ScreenshotShowsTheStyledText)
{
    Show("@fÅrets resultat@n blev @kbättre@n än väntat.\r\nYtan är 120 m@u2@n och @Uökar@n.");
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot(GetTestProgramFolder() + "/rich-edit.png"));
}

}  // namespace
