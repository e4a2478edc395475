/*
 * Tests the message box by really opening it and driving it from inside its modal loop. Showing a
 * box blocks until it is answered, so a test first queues a script; the script examines the open
 * box and then clicks or presses a key, and the answer comes back from the show call. Findings are
 * written to locals captured by reference and compared after the box has closed. The fixture works
 * in a temporary home directory, installs the display under test and puts the former one back
 * afterwards.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/TraceLog.h"
#include "ui/dialogs/PMessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Button ids run on from here, while answers count from 1: the button with id kButton1 + 1 answers
// 2.
constexpr int kButton1 = CPMessageBox::kFirstButtonId;

class PMessageBoxTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp overwrites the X characters in place, so it needs a writable array and not a
        // string literal.
        static char dir[] = "/tmp/pmsgbox-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        s_home = dir;
        // Set before the GUI starts, so that code looking up the user's folders finds the
        // temporary directory and not the real home.
        setenv("XDG_DATA_HOME", dir, 1);
        setenv("HOME", dir, 1);
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    }
    static void TearDownTestSuite()
    {
        // With an error code argument remove_all reports a failure without throwing, so a leftover
        // file does not fail the suite.
        std::error_code ignored;
        std::filesystem::remove_all(s_home.GetString(), ignored);
    }
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests());
        ResetMessageBoxContext();
        // The box is a dialog of the framework: it paints in the colours the application sets.
        ResetDialogLibrary();
        // The colours follow the reset, so the values set here are the ones in force when a box
        // opens.
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // Clearing the display hands back the one in use, which TearDown installs again.
        m_previous = SetMessageBoxDisplay(nullptr);
        InstallPMessageBoxDisplay();
    }
    void TearDown() override
    {
        // Events still in the queue are handled while the display under test is installed.
        PumpGuiEvents();
        SetMessageBoxDisplay(m_previous);
        ClearModalScripts();
        // A box that opened without a queued script must fail the test rather than pass unnoticed.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    }

    // Shows a box whose script looks at it and then acts.
    int Show(const char* text, const char* buttons, unsigned flags, int def, int esc, unsigned help,
             std::function<void(CPMessageBox&, CDialogDriver&)> script)
    {
        // Queued before the box opens, because ShowPMessageBox returns after the box has closed.
        // The script therefore has to end the box itself. The cast to a reference throws if some
        // other dialog turns up.
        QueueModalScript([script](CDialog& d) {
            auto& box = dynamic_cast<CPMessageBox&>(d);
            CDialogDriver drv(d);
            script(box, drv);
        });
        return ShowPMessageBox(text, buttons, flags, def, esc, help);
    }

    static CString s_home;
    CMessageBoxDisplay* m_previous = nullptr;
};

CString PMessageBoxTest::s_home;

CRect ItemRect(CWnd& dlg, int id)
{
    CRect r;
    dlg.GetDlgItem(id)->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates; after the conversion, rectangles from boxes at
    // different places on the screen can be compared.
    dlg.ScreenToClient(&r);
    return r;
}

TEST_F(PMessageBoxTest, AnswersTheButtonNumberOrTheEscapeAnswer)
{
    struct Case
    {
        const char* name;
        const char* buttons;
        // -1 means that Escape and the close box have no answer; another value is the number they
        // return.
        int escape;
        std::function<void(CDialogDriver&)> act;
        int result;
    };
    const Case cases[] = {
        {"first button", "&Ja;&Nej", -1, [](CDialogDriver& d) { d.Click(kButton1); }, 1},
        {"second button", "&Ja;&Nej", -1, [](CDialogDriver& d) { d.Click(kButton1 + 1); }, 2},
        {"sixth button", "1;2;3;4;5;6", -1, [](CDialogDriver& d) { d.Click(kButton1 + 5); }, 6},
        {"Escape with an answer", "&Ja;&Nej", 2, [](CDialogDriver& d) { d.PressKey(VK_ESCAPE); }, 2},
        {"close box with an answer", "Ja;Nej;Avbryt", 3, [](CDialogDriver& d) { d.Close(); }, 3},
        {"Enter presses the focused default", "OK;Avbryt", -1, [](CDialogDriver& d) { d.PressKey(VK_RETURN); }, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show("Vill du spara ändringarna?", c.buttons, MB_ICONQUESTION, 1, c.escape, 0,
                       [&](CPMessageBox&, CDialogDriver& d) { c.act(d); }),
                  c.result)
            << c.name;
}

TEST_F(PMessageBoxTest, EscapeWithoutAnswerOnlyBeepsAndTheBoxStays)
{
    bool stillOpen = false;
    int result = Show("Kontot saknas.", "OK", MB_ICONWARNING, 1, -1, 0, [&](CPMessageBox& box, CDialogDriver& d) {
        d.PressKey(VK_ESCAPE);
        d.Close();
        // Read after both attempts and inside the script, since the box is gone by the time Show
        // returns. The click that follows is what lets it return.
        stillOpen = box.IsRunningModal();
        d.Click(kButton1);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 1);
}

TEST_F(PMessageBoxTest, DefaultButtonAndIconComeFromTheArguments)
{
    struct Case
    {
        unsigned flags;
        int defaultButton;
        // Counted from 1. An MB_DEFBUTTON flag takes effect when the argument is 1: 1 with
        // MB_DEFBUTTON2 focuses button 2, while 3 with the same flag stays 3.
        int focused;
        unsigned icon;
    };
    const Case cases[] = {
        {0x24, 1, 1, 0x20},                         // question, MB_YESNO: the labels decide the buttons
        {MB_ICONWARNING | MB_DEFBUTTON2, 1, 2, 0x30},
        {MB_ICONHAND | MB_DEFBUTTON3, 1, 3, 0x10},
        {MB_ICONINFORMATION | MB_DEFBUTTON2, 3, 3, 0x40},  // an explicit default wins over the flags
        {0x70, 2, 2, 0},                            // no known icon
    };
    for (const Case& c : cases)
    {
        // No case expects 0 or 99, so a script that did not run, or a focus outside the buttons,
        // is caught.
        int focused = 0;
        unsigned icon = 99;
        int visible = 0;
        Show("Text", "Ett;Två;Tre", c.flags, c.defaultButton, 1, 0, [&](CPMessageBox& box, CDialogDriver& d) {
            HWND f = GetFocus();
            for (int i = 0; i < 6; ++i)
            {
                // The box has six button controls whatever the labels are, so all six can be
                // looked up; three labels leave the other three hidden.
                if (box.GetDlgItem(kButton1 + i)->m_hWnd == f)
                    focused = i + 1;
                if (box.GetDlgItem(kButton1 + i)->IsWindowVisible())
                    ++visible;
            }
            icon = box.m_iconType;
            EXPECT_EQ(box.GetDlgItem(CPMessageBox::kIconId)->IsWindowVisible() != 0, c.icon != 0);
            EXPECT_FALSE(box.GetDlgItem(static_cast<int>(ID_HELP))->IsWindowVisible());
            // Escape has the answer 1 here, so it closes the box.
            d.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(focused, c.focused) << std::hex << c.flags;
        EXPECT_EQ(icon, c.icon) << std::hex << c.flags;
        EXPECT_EQ(visible, 3);
    }
}

TEST_F(PMessageBoxTest, LayoutFitsLabelsAndGrowsDownForLongTexts)
{
    CRect shortClient, longClient, shortButton, secondRect, longButton, helpRect, lastRect, textRect, iconRect;
    CString label;
    // The help id 77 brings up the Help button; the cases that pass 0 expect it hidden.
    Show("Kort.", "&Gammal version;&Konvertera;Avbryt", MB_ICONQUESTION, 1, 3, 77, [&](CPMessageBox& box, CDialogDriver& d) {
        box.GetClientRect(&shortClient);
        shortButton = ItemRect(box, kButton1);
        secondRect = ItemRect(box, kButton1 + 1);
        lastRect = ItemRect(box, kButton1 + 2);
        helpRect = ItemRect(box, static_cast<int>(ID_HELP));
        textRect = box.GetTextRect();
        iconRect = ItemRect(box, CPMessageBox::kIconId);
        box.GetDlgItem(kButton1)->GetWindowText(label);
        EXPECT_TRUE(box.GetDlgItem(static_cast<int>(ID_HELP))->IsWindowVisible());
        CDialogDriver(box).SaveScreenshot(GetTestProgramFolder() + "/PMessageBox.png");
        d.PressKey(VK_ESCAPE);
    });
    // The ampersand stays in the window text, where it marks the access key.
    EXPECT_EQ(label, CString("&Gammal version"));
    // The buttons do not overlap, lie inside the box and the Help button follows the labels.
    EXPECT_LT(shortButton.right, secondRect.left);
    EXPECT_LT(lastRect.right, helpRect.left);
    EXPECT_LE(helpRect.right, shortClient.right);
    EXPECT_GE(shortButton.left, 0);
    // A one-line text beside the icon is centred on it.
    EXPECT_GT(textRect.top, iconRect.top);

    // Thirty repeats are far more than one line can hold, so the text has to wrap and the box has
    // to grow.
    CString longText;
    for (int i = 0; i < 30; ++i)
        longText += "Räkenskapsåret har ändrats och alla belopp räknas om. ";
    Show(longText, "OK", MB_ICONINFORMATION, 1, 1, 0, [&](CPMessageBox& box, CDialogDriver& d) {
        box.GetClientRect(&longClient);
        longButton = ItemRect(box, kButton1);
        d.Click(kButton1);
    });
    int grew = longClient.Height() - shortClient.Height();
    EXPECT_GT(grew, 0);
    // The button row moves down by exactly what the client gains: 150 more in height puts the
    // button 150 lower, so the space beneath it is unchanged.
    EXPECT_EQ(longButton.top - shortButton.top, grew);
}

TEST_F(PMessageBoxTest, SeventhLabelIsRefusedWithATraceEntry)
{
    // With the log reset first, an entry found below was written during this test.
    ResetTraceLogForTesting();
    // The request is built by hand and given straight to the display, so the seven labels reach it
    // as a list and no label string has to be split.
    MessageBoxRequest request;
    request.text = "För många knappar";
    for (const char* l : {"1", "2", "3", "4", "5", "6", "7"})
        request.labels.emplace_back(l);
    request.escapeAnswer = 1;
    int visible = 0;
    QueueModalScript([&](CDialog& d) {
        for (int i = 0; i < 6; ++i)
            visible += d.GetDlgItem(kButton1 + i)->IsWindowVisible() ? 1 : 0;
        EXPECT_FALSE(d.GetDlgItem(static_cast<int>(ID_HELP))->IsWindowVisible());
        CDialogDriver(d).Click(kButton1 + 5);
    });
    CPMessageBoxDisplay display;
    // The box still opens with the first six labels, and the sixth button answers 6.
    EXPECT_EQ(display.ShowMessageBox(request), 6);
    EXPECT_EQ(visible, 6);
    std::ifstream log(GetTraceLogPath().GetString());
    std::stringstream ss;
    ss << log.rdbuf();
    EXPECT_NE(ss.str().find("knappar"), std::string::npos) << GetTraceLogPath().GetString();
}

TEST_F(PMessageBoxTest, FocusReturnsToTheControlThatHadIt)
{
    DialogTemplate t;
    t.id = 29101;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 100;
    t.cy = 60;
    t.items.push_back(DialogItemTemplate{WC_EDIT, 10, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 5, 60, 12});
    t.items.push_back(DialogItemTemplate{WC_EDIT, 11, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 25, 60, 12});
    RegisterDialogTemplate(t);
    CDialog owner;
    ASSERT_TRUE(owner.Create(29101));
    owner.ShowWindow(SW_SHOW);
    // The second edit is chosen because a dialog would normally start in its first one; ending up
    // here again shows that the focus was remembered.
    owner.GetDlgItem(11)->SetFocus();
    PumpGuiEvents();
    ASSERT_EQ(GetFocus(), owner.GetDlgItem(11)->m_hWnd);
    Show("Sparat.", "OK", MB_ICONINFORMATION, 1, 1, 0, [](CPMessageBox&, CDialogDriver& d) { d.Click(kButton1); });
    PumpGuiEvents();
    EXPECT_EQ(GetFocus(), owner.GetDlgItem(11)->m_hWnd);
    owner.DestroyWindow();
}

} // namespace

namespace {

TEST_F(PMessageBoxTest, ShowsItsTextMarkedUp)
{
    CString shown;
    bool visible = false;
    CRect rect;
    Show("{b:Varning:} Filen finns redan.", "OK", MB_ICONWARNING, 1, 1, 0, [&](CPMessageBox& box, CDialogDriver& d) {
        // If the control is of another type the cast gives null, shown stays empty and the
        // comparison below fails.
        if (auto* text = dynamic_cast<CPText*>(box.GetDlgItem(CPMessageBox::kTextId)))
        {
            shown = text->text;
            visible = text->IsWindowVisible() != 0;
        }
        rect = box.GetTextRect();
        CDialogDriver(box).SaveScreenshot(GetTestProgramFolder() + "/PMessageBox-markup.png");
        d.PressKey(VK_ESCAPE);
    });
    // The control keeps the source string, so the braces and the b: mark are still in it; the
    // markup is not stripped on the way in.
    EXPECT_EQ(shown, "{b:Varning:} Filen finns redan.") << "the text control is a marked-up text";
    EXPECT_TRUE(visible);
    // An empty rectangle would mean that the layout gave the marked-up text no room, even though
    // the control counts as visible.
    EXPECT_GT(rect.Width(), 0);
    EXPECT_GT(rect.Height(), 0);
}

} // namespace
