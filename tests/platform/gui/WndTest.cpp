/*
 * Drives the window layer through real dialogs made from one template and checks that it answers
 * as the Windows API does. A driver types, clicks or chooses in a control, the control reports to
 * its dialog, and CAllControlsDlg logs the command before the base class dispatches it through the
 * message map. Posted messages and deferred deletions run when a test pumps the event loop, so
 * several tests check the state both before and after a pump. Modal dialogs block their caller, so
 * their actions are queued as scripts before DoModal. The later tests cover painting, key
 * translation and the order in which windows and their C++ objects go.
 */
#include "AllControlsTest.h"
#include "../../support/app/RealInput.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Menu.h"
#include "platform/gui/PaintDC.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <wx/event.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

constexpr UINT kTemplate = 29001;
// Numbers from WM_USER up are private to a window, so these cannot meet a system message. Each
// test message needs its own number, as the message maps tell them apart by it.
constexpr UINT WM_PRIVATE_ASK = WM_USER + 300;
constexpr UINT WM_PRIVATE_FIRST = WM_USER + 301;
constexpr UINT WM_PRIVATE_SECOND = WM_USER + 302;

class GuiTest : public AllControlsTest
{
protected:
    void TearDown() override
    {
        // Pumped first, so that whatever the test left in the queue still runs as part of this
        // test, and a modal dialog it opens is counted here and not in the next one.
        PumpGuiEvents();
        ClearModalScripts();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    }
};

// A WM_COMMAND taken apart: the id is the low word of wParam, the code its high word, and
// fromControl says whether lParam held a window handle. A click on button 1020 gives {1020,
// BN_CLICKED, true}; a menu choice of 40001 gives {40001, 0, false}.
struct Command
{
    int id;
    int code;
    bool fromControl;
    // Needed by std::find and by the comparison of whole vectors in the tests.
    friend bool operator==(const Command& a, const Command& b)
    {
        return std::tie(a.id, a.code, a.fromControl) == std::tie(b.id, b.code, b.fromControl);
    }
};

// The dialog most tests use. It records what reaches it in public members, which the tests read
// directly, and clears nothing by itself: a test that looks at positions in commands must empty
// the list first.
class CAllControlsDlg : public CDialog
{
public:
    CAllControlsDlg() : CDialog(kTemplate) {}

    std::vector<Command> commands;
    std::vector<int> order;
    int nameChanges = 0;
    int okPresses = 0;
    // When false, OnOK counts the press and leaves the dialog open, which lets a modeless dialog
    // take Enter more than once.
    bool endOnOk = true;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* period = static_cast<CComboBox*>(GetDlgItem(1010));
        for (const char* s : {"Kvartal", "Månad", "År"})
            period->AddString(s);
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(1015));
        tabs->InsertItem(0, "Räkenskapsår");
        tabs->InsertItem(1, "Övrigt");
        // Added out of alphabetical order on purpose of the check in
        // ControlMessagesKeepTheirSystemResults: the sorted list box must give "Avskrivning" at
        // index 0, although "Ökning" went in first.
        auto* list = static_cast<CListBox*>(GetDlgItem(1012));
        for (const char* s : {"Ökning", "Avskrivning", "Bokslut"})
            list->AddString(s);
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base class dispatches it, so that the command is on record even when
        // its handler ends or destroys the dialog.
        commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam != 0});
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override
    {
        ++okPresses;
        if (endOnOk)
            CDialog::OnOK();
    }
    void OnNameChange() { ++nameChanges; }
    // Mixes both parameters into the result, so a lost or swapped one shows: 4 and 2 give 402,
    // where 2 and 4 would give 204.
    LRESULT OnAsk(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) * 100 + lParam; }
    LRESULT OnFirst(WPARAM, LPARAM)
    {
        order.push_back(1);
        // Posted, not sent: OnSecond must wait until this handler has returned. The order is then
        // 1, 2, 7; a post delivered at once would give 1, 7, 2.
        PostMessage(WM_PRIVATE_SECOND, 7, 0);
        order.push_back(2);
        return 0;
    }
    LRESULT OnSecond(WPARAM wParam, LPARAM)
    {
        order.push_back(static_cast<int>(wParam));
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual, so an entry here is what connects each to its message. The second
// argument names the base class whose map is searched next when no entry fits.
BEGIN_MESSAGE_MAP(CAllControlsDlg, CDialog)
    ON_EN_CHANGE(1002, OnNameChange)
    ON_MESSAGE(WM_PRIVATE_ASK, OnAsk)
    ON_MESSAGE(WM_PRIVATE_FIRST, OnFirst)
    ON_MESSAGE(WM_PRIVATE_SECOND, OnSecond)
END_MESSAGE_MAP()

// An edit of the program's own that refuses digits, as typed-value edits do.
class CLettersEdit : public CEdit
{
public:
    // Not an override: it is reached through ON_WM_CHAR in the map below. Returning without the
    // call to CEdit::OnChar drops the character, since it is the base class that puts it into the
    // text.
    void OnChar(UINT ch, UINT rep, UINT flags)
    {
        if (ch >= '0' && ch <= '9')
            return;
        CEdit::OnChar(ch, rep, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLettersEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(GuiTest, TypingAndClickingReachTheDialogAsCommandsWithIdAndCode)
{
    CAllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    CDialogDriver drv(dlg);

    drv.Type(1002, "Åbo Bygg AB");
    EXPECT_EQ(drv.Text(1002), CString("Åbo Bygg AB"));
    // One EN_CHANGE for each of the 11 characters, the spaces included. "Å" counts once, although
    // it takes two bytes in UTF-8.
    EXPECT_EQ(dlg.nameChanges, 11);
    // Searched for instead of read at a fixed index, as typing may bring other commands as well.
    EXPECT_NE(std::find(dlg.commands.begin(), dlg.commands.end(), Command{1002, static_cast<int>(EN_CHANGE), true}),
              dlg.commands.end());

    // Emptied so that the first three entries below belong to the two clicks and the choice.
    dlg.commands.clear();
    drv.Click(1020);
    drv.Click(1008);
    drv.Choose(1010, 1);
    // An assertion and not an expectation, because the next lines index the vector. More than
    // three commands are accepted.
    ASSERT_GE(dlg.commands.size(), 3u);
    EXPECT_EQ(dlg.commands[0], (Command{1020, static_cast<int>(BN_CLICKED), true}));
    EXPECT_EQ(dlg.commands[1], (Command{1008, static_cast<int>(BN_CLICKED), true}));
    EXPECT_EQ(dlg.commands[2], (Command{1010, static_cast<int>(CBN_SELCHANGE), true}));
    // The click changed the check box itself, besides sending its command.
    EXPECT_EQ(dlg.IsDlgButtonChecked(1008), static_cast<UINT>(BST_CHECKED));
    // The sorted combo box put "År" last and "Månad" in the middle.
    EXPECT_EQ(drv.Text(1010), CString("Månad"));

    // A disabled button gives no command.
    dlg.commands.clear();
    dlg.GetDlgItem(1020)->EnableWindow(FALSE);
    drv.Click(1020);
    EXPECT_TRUE(dlg.commands.empty());
    dlg.DestroyWindow();
}

TEST_F(GuiTest, SendMessageAnswersAndPostMessageArrivesAfterTheCurrentHandler)
{
    CAllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    EXPECT_EQ(dlg.SendMessage(WM_PRIVATE_ASK, 4, 2), 402);
    EXPECT_EQ(::SendMessage(dlg.m_hWnd, WM_USER + 999, 1, 1), 0);  // no handler

    dlg.SendMessage(WM_PRIVATE_FIRST);
    // Sending runs OnFirst to its end before returning, while the message it posted still waits in
    // the queue.
    EXPECT_EQ(dlg.order, (std::vector<int>{1, 2}));
    PumpGuiEvents();
    EXPECT_EQ(dlg.order, (std::vector<int>{1, 2, 7}));

    // Messages that carry a text are posted only with the text inside the event.
    RegisterTextMessage(WM_PRIVATE_SECOND);
    // The same kind of post worked from OnFirst above; once the number is registered as a text
    // message, it is refused. The registration takes a number and no window, so it has to come
    // after the part that posts WM_PRIVATE_SECOND plainly.
    EXPECT_FALSE(dlg.PostMessage(WM_PRIVATE_SECOND, 8, 0));
    dlg.DestroyWindow();
    // Nothing reaches a window that is gone, and its handle stays dead.
    EXPECT_FALSE(::PostMessage(dlg.m_hWnd, WM_PRIVATE_ASK, 0, 0));
}

constexpr UINT WM_TEXTMSG = WM_USER + 350;

class CTextReceiver : public CDialog
{
public:
    CString got;
    LRESULT OnText(WPARAM wParam, LPARAM)
    {
        // The assignment copies the characters, so got stays valid after the event that carried
        // them is gone.
        got = reinterpret_cast<const char*>(wParam);
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTextReceiver, CDialog)
    ON_MESSAGE(WM_TEXTMSG, OnText)
END_MESSAGE_MAP()

TEST_F(GuiTest, PostedTextTravelsInsideTheEvent)
{
    CTextReceiver r;
    ASSERT_TRUE(r.Create(kTemplate));
    {
        CString text("/tmp/Årsredovisning 2013.pdf");
        // The text is handed over as such, not as a pointer in wParam: a plain pointer would
        // dangle once the block ends and the message is still in the queue.
        EXPECT_TRUE(r.PostTextMessage(WM_TEXTMSG, text, 0));
    }  // the sender's text is gone before the message arrives
    PumpGuiEvents();
    EXPECT_EQ(r.got, CString("/tmp/Årsredovisning 2013.pdf"));
    r.DestroyWindow();
}

TEST_F(GuiTest, TemplateDialogKeepsItsControlsAtTheirUnitsAndShowsSwedishTexts)
{
    CAllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    CDialogDriver drv(dlg);
    drv.SetText(1002, "Ängens Åkeri AB");
    drv.SetText(1004, "Föreningen har under året\r\nbytt revisor.");
    drv.Choose(1010, 2);
    PumpGuiEvents();

    const DialogTemplate* t = FindDialogTemplate(kTemplate);
    ASSERT_NE(t, nullptr);
    CRect client;
    dlg.GetClientRect(&client);
    // The template's size is that of the client area. The caption and the frame come on top of it,
    // so the window rectangle would not match.
    EXPECT_EQ(client.Size(), DialogUnitsToPixels(0, 0, t->cx, t->cy).Size());

    // Every control sits at its template rectangle (a closed combo box at edit height), and
    // none overlaps another except the group box and tab control with what they hold.
    std::vector<std::pair<int, CRect>> rects;
    for (const DialogItemTemplate& item : t->items)
    {
        CWnd* w = dlg.GetDlgItem(item.id);
        ASSERT_NE(w, nullptr) << item.id;
        CRect r;
        w->GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates, and the template counts from the client
        // area's corner.
        dlg.ScreenToClient(&r);
        CRect expected = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        // A combo box's height in the template takes in its dropped-down list. Closed, it is 12
        // dialog units high, so the expected bottom is counted anew from the top.
        if (item.className == CString(WC_COMBOBOX))
            expected.bottom = expected.top + DialogUnitsToPixels(0, 0, 0, 12).Height();
        EXPECT_EQ(r, expected) << "control " << item.id << " is " << r.left << "," << r.top << " " << r.Width()
                               << "x" << r.Height();
        rects.emplace_back(item.id, r);
    }
    // The overlaps that belong there: group box 1005 around the radio buttons 1006 and 1007, and
    // tab control 1015 around 1016. The container comes first, so the loop asks about each pair
    // both ways.
    auto holds = [](int outer, int inner) {
        return (outer == 1005 && (inner == 1006 || inner == 1007)) || (outer == 1015 && inner == 1016);
    };
    // Starting j after i compares each pair once and never a control with itself.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
        {
            CRect overlap;
            if (holds(rects[i].first, rects[j].first) || holds(rects[j].first, rects[i].first))
                continue;
            // IntersectRect gives FALSE for an empty intersection, so controls that merely share
            // an edge pass.
            EXPECT_FALSE(overlap.IntersectRect(rects[i].second, rects[j].second))
                << rects[i].first << " overlaps " << rects[j].first;
        }

    EXPECT_EQ(drv.Text(1004), CString("Föreningen har under året\r\nbytt revisor."));
    // The "&" that marks the access key stays in the text that is read back.
    EXPECT_EQ(drv.Text(1001), CString("Företagets &namn:"));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Årsbokslut – inställningar"));

    CString png = GetTestProgramFolder() + "/AllControls.png";
    EXPECT_TRUE(drv.SaveScreenshot(png)) << png.GetString();
    dlg.DestroyWindow();
}

TEST_F(GuiTest, ModalDialogRunsByScriptAndReturnsTheEndValue)
{
    // One way to end the dialog. The result tells what DoModal returned, and okPresses whether it
    // went through OnOK: the three cancelling cases must leave it at 0.
    struct Case
    {
        const char* name;
        std::function<void(CDialogDriver&)> act;
        INT_PTR result;
        int okPresses;
    };
    const Case cases[] = {
        {"OK button", [](CDialogDriver& d) { d.Click(IDOK); }, IDOK, 1},
        {"Enter presses the default button", [](CDialogDriver& d) { d.PressKey(VK_RETURN); }, IDOK, 1},
        {"Escape cancels", [](CDialogDriver& d) { d.PressKey(VK_ESCAPE); }, IDCANCEL, 0},
        {"the close box cancels", [](CDialogDriver& d) { d.Close(); }, IDCANCEL, 0},
        {"Cancel button", [](CDialogDriver& d) { d.Click(IDCANCEL); }, IDCANCEL, 0},
    };
    for (const Case& c : cases)
    {
        CAllControlsDlg dlg;
        CString typed;
        // Queued before DoModal, which does not return until the dialog has ended. The references
        // the script captures stay good, because it runs within this turn of the loop.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver drv(d);
            drv.Type(1002, "Öresund");
            // Read inside the script, since the window and its controls are gone once DoModal
            // returns.
            typed = drv.Text(1002);
            // Comes last in the script, as it ends the dialog the driver works on.
            c.act(drv);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.okPresses, c.okPresses) << c.name;
        EXPECT_EQ(typed, CString("Öresund")) << c.name;
        EXPECT_FALSE(dlg.IsWindow()) << c.name;
    }
}

TEST_F(GuiTest, EnterInAMultiLineEditWithWantReturnStaysInTheEdit)
{
    CAllControlsDlg dlg;
    dlg.endOnOk = false;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    CDialogDriver drv(dlg);
    // Control 1004 is the multi-line edit and keeps Enter as a line break. The same key in the
    // single-line edit 1002 goes to the default button, so okPresses goes from 0 to 1 with the
    // second press.
    dlg.GetDlgItem(1004)->SetFocus();
    PumpGuiEvents();
    drv.PressKey(VK_RETURN);
    EXPECT_EQ(dlg.okPresses, 0);
    dlg.GetDlgItem(1002)->SetFocus();
    PumpGuiEvents();
    drv.PressKey(VK_RETURN);
    EXPECT_EQ(dlg.okPresses, 1);
    dlg.DestroyWindow();
}

// A control that is not on the screen (made hidden, as a grid makes a cell's editing window
// anew for another cell) asked for the focus leaves it where it is: the toolkit would otherwise
// hand the user's next key to a widget without a window and complain for every key.
TEST_F(GuiTest, AHiddenControlAskedForTheFocusLeavesItWhereItIsAndTheKeysReachNoWidgetWithoutAWindow)
{
    CAllControlsDlg dlg;
    dlg.endOnOk = false;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    CWnd* shown = dlg.GetDlgItem(1002);
    ASSERT_NE(shown, nullptr);
    // Gives the focus a known place first, to compare with after the hidden control has asked for
    // it.
    shown->SetFocus();
    PumpGuiEvents();
    CEdit hidden;
    // Without WS_VISIBLE the control exists, with a handle and a parent, but is not on the screen.
    ASSERT_TRUE(hidden.Create(WS_CHILD | WS_TABSTOP | ES_MULTILINE, CRect(10, 10, 120, 40), &dlg, 4712));
    hidden.SetFocus();
    PumpGuiEvents();
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->m_hWnd, shown->m_hWnd);
    // A key of the user's, through the display, into the dialog under the pointer.
    CRect r;
    dlg.GetWindowRect(&r);
    wxUIActionSimulator pointer;
    pointer.MouseMove(r.CenterPoint().x, r.CenterPoint().y);
    PumpGuiEvents();
    // No expectation follows for the key itself. What would show a key gone astray is the
    // toolkit's complaint, which the window tests' output guard turns into a failure.
    PressRealKey('X');
    PumpGuiEvents();
    hidden.DestroyWindow();
    dlg.DestroyWindow();
}

// A dialog the user cannot resize takes the size its initialisation gives it, smaller as well as
// larger than its template, and has it on the screen.
TEST_F(GuiTest, ADialogSizedDuringItsInitialisationIsShownAtThatSize)
{
    // Changes the window's outer size by the same number of pixels each way. The frame and caption
    // keep their size, so the client area must change by exactly that number too.
    struct CSized : public CDialog
    {
        CSized(int by, bool byPosition) : CDialog(kTemplate), by(by), byPosition(byPosition) {}
        BOOL OnInitDialog() override
        {
            CRect w;
            GetWindowRect(&w);
            // Taken before the resize, to show that the dialog starts at its template's size.
            GetClientRect(&templateClient);
            if (byPosition)
                SetWindowPos(nullptr, 0, 0, w.Width() + by, w.Height() + by, SWP_NOMOVE | SWP_NOZORDER);
            else
                MoveWindow(w.left, w.top, w.Width() + by, w.Height() + by);
            return TRUE;
        }
        int by;
        bool byPosition;
        CRect templateClient;
    };
    const CRect templateClient = DialogUnitsToPixels(0, 0, 300, 200);
    for (int by : {-60, 40})
        for (bool byPosition : {false, true})
        {
            SCOPED_TRACE(testing::Message() << by << (byPosition ? " SetWindowPos" : " MoveWindow"));
            CSized dlg(by, byPosition);
            CRect shown;
            bool onScreen = false;
            QueueModalScript([&](CDialog& d) {
                // Polled, because a new size may reach the screen some events later. Each try
                // measures again, so shown keeps the last measurement after the window is gone.
                onScreen = WaitForGui([&] {
                    d.GetClientRect(&shown);
                    return d.IsWindowVisible() && shown.Height() == templateClient.Height() + by;
                });
                // Called also when the wait runs out: DoModal then returns and onScreen, still
                // false, fails the test, where a dialog left open would hang it.
                d.EndDialog(IDOK);
            });
            EXPECT_EQ(dlg.DoModal(), IDOK);
            EXPECT_EQ(dlg.templateClient.Size(), templateClient.Size());
            EXPECT_TRUE(onScreen);
            EXPECT_EQ(shown.Width(), templateClient.Width() + by);
            EXPECT_EQ(shown.Height(), templateClient.Height() + by);
        }
}

TEST_F(GuiTest, EndDialogInsideInitDialogNeverStartsTheLoop)
{
    struct CQuick : public CDialog
    {
        CQuick() : CDialog(kTemplate) {}
        BOOL OnInitDialog() override
        {
            // The value must survive until DoModal looks for it, before any loop starts. No script
            // is queued here, so nothing would end a loop that did start.
            EndDialog(42);
            return TRUE;
        }
    } dlg;
    EXPECT_EQ(dlg.DoModal(), 42);
    CDialog missing(4711);
    // There is no template 4711, so the dialog cannot be made. The answer is -1, which differs
    // from the ids a button gives.
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(GuiTest, SubclassedEditFiltersTypedCharacters)
{
    CAllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    CLettersEdit edit;
    // Ties the object to the edit the template already made, so its message map sees the messages
    // first. GetDlgItem then answers with this very object.
    ASSERT_TRUE(edit.SubclassDlgItem(1002, &dlg));
    EXPECT_EQ(dlg.GetDlgItem(1002), &edit);
    CDialogDriver drv(dlg);
    drv.Type(1002, "Kv4 2013");
    // The digits 4, 2, 0, 1 and 3 are dropped one by one; "K", "v" and the space remain.
    EXPECT_EQ(drv.Text(1002), CString("Kv "));
    // Lets go of the control without destroying it. It stays in the dialog with its text, and the
    // digit typed next gets through.
    edit.UnsubclassWindow();
    drv.Type(1002, "1");
    EXPECT_EQ(drv.Text(1002), CString("Kv 1"));
    dlg.DestroyWindow();
}

TEST_F(GuiTest, ControlMessagesKeepTheirSystemResults)
{
    CAllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(1011));
    EXPECT_EQ(combo->AddString("Bank"), 0);
    EXPECT_EQ(combo->AddString("Kassa"), 1);
    // Inserting at 0 moves the others down, to Övrigt, Bank, Kassa. The searches below rely on
    // this: "ka" matches the start of "Kassa" at 2 in any case, and "BANK" the whole of "Bank" at
    // 1.
    EXPECT_EQ(combo->InsertString(0, "Övrigt"), 0);
    EXPECT_EQ(combo->FindString(-1, "ka"), 2);
    EXPECT_EQ(combo->FindStringExact(-1, "BANK"), 1);
    EXPECT_EQ(combo->FindString(-1, "x"), CB_ERR);
    EXPECT_EQ(combo->SetItemData(1, 1930), 0);
    EXPECT_EQ(combo->GetItemData(1), 1930u);
    // With three entries, index 5 is refused and not moved to the last one.
    EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo->SelectString(-1, "kas"), 2);
    CString text;
    combo->GetWindowText(text);
    EXPECT_EQ(text, CString("Kassa"));
    // text still holds "Kassa" here. An index outside the list must empty it, or a caller would
    // take the old text for the answer.
    combo->GetLBText(9, text);
    EXPECT_TRUE(text.IsEmpty());
    // The result is the number of entries left, not the index.
    EXPECT_EQ(combo->DeleteString(0), 2);

    auto* list = static_cast<CListBox*>(dlg.GetDlgItem(1012));
    // Sorted: Avskrivning, Bokslut, Ökning (Ö after the ASCII letters in cp1252).
    list->GetText(0, text);
    EXPECT_EQ(text, CString("Avskrivning"));
    // "Moms" is sorted in between "Bokslut" and "Ökning", so it gets index 2 and the list now ends
    // at index 3.
    EXPECT_EQ(list->AddString("Moms"), 2);
    EXPECT_EQ(list->GetSelCount(), LB_ERR);  // not a multiple-selection list
    EXPECT_EQ(list->SetCurSel(3), 3);
    EXPECT_EQ(list->GetCurSel(), 3);

    auto* progress = static_cast<CProgressCtrl*>(dlg.GetDlgItem(1014));
    progress->SetRange(0, 30);
    progress->SetStep(20);
    // StepIt returns the position before the step: 0, then 20. The second step would reach 40,
    // which is 10 past the end of 30, so the bar stands at 10.
    EXPECT_EQ(progress->StepIt(), 0);
    EXPECT_EQ(progress->StepIt(), 20);
    EXPECT_EQ(progress->GetPos(), 10);  // past the end the bar starts over

    auto* bar = static_cast<CScrollBar*>(dlg.GetDlgItem(1013));
    bar->SetScrollRange(10, 20);
    // The answer is the old position. It is 10 and not 0, since the new range 10 to 20 had already
    // pulled it up; the 50 asked for is held at 20.
    EXPECT_EQ(bar->SetScrollPos(50), 10);
    EXPECT_EQ(bar->GetScrollPos(), 20);

    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(1002));
    // "Kronor" has six letters: five go in, and the sixth is refused and reported to the dialog as
    // EN_MAXTEXT.
    edit->LimitText(5);
    CDialogDriver drv(dlg);
    dlg.commands.clear();
    drv.Type(1002, "Kronor");
    EXPECT_EQ(drv.Text(1002), CString("Krono"));
    EXPECT_NE(std::find(dlg.commands.begin(), dlg.commands.end(), Command{1002, static_cast<int>(EN_MAXTEXT), true}),
              dlg.commands.end());
    // Selects from position 1 up to but not including 3, the "ro" of "Krono". Replaced by "ä", it
    // leaves "K", "ä" and "no".
    edit->SetSel(1, 3);
    edit->ReplaceSel("ä");
    EXPECT_EQ(drv.Text(1002), CString("Käno"));
    edit->SetReadOnly(TRUE);
    EXPECT_TRUE(edit->GetStyle() & ES_READONLY);
    drv.Type(1002, "x");
    EXPECT_EQ(drv.Text(1002), CString("Käno"));
    // A text set in code is kept whole, also when it is longer than the limit or the limit
    // comes after it: the limit holds only for what the user types.
    edit->SetReadOnly(FALSE);
    combo->LimitText(3);
    for (int id : {1002, 1011})
    {
        drv.SetText(id, "Ödeshögs kommun");
        EXPECT_EQ(drv.Text(id), CString("Ödeshögs kommun")) << id;
        // The edit and the combo box have different messages for the same limit. Sent after the
        // text is in place, it must not shorten it.
        dlg.SendDlgItemMessage(id, id == 1002 ? EM_LIMITTEXT : CB_LIMITTEXT, 4);
        EXPECT_EQ(drv.Text(id), CString("Ödeshögs kommun")) << id;
    }
    // What goes into a full multi-line edit is cut to the room left; the text after it stays.
    auto* notes = static_cast<CEdit*>(dlg.GetDlgItem(1004));
    notes->SetWindowText("Rad ett");
    notes->LimitText(10);
    notes->SetSel(0, 0);
    // "Rad ett" takes 7 of the 10 characters allowed, so 3 are left and just "Nya" of the new text
    // goes in, before the old.
    notes->ReplaceSel("Nya ord ");
    EXPECT_EQ(drv.Text(1004), CString("NyaRad ett"));
    // The same for a paste straight into the widget; a longer text set in code keeps its length.
    notes->SetWindowText("Åtta tecken och mer");
    // The text is 19 characters long, already past the limit of 10. There is no room left, so the
    // two letters written at position 4 are dropped whole.
    notes->SetSel(4, 4);
    static_cast<wxTextCtrl*>(notes->GetWx())->WriteText(wxString::FromUTF8("ÖÄ"));
    PumpGuiEvents();
    EXPECT_EQ(drv.Text(1004), CString("Åtta tecken och mer"));
    notes->SetWindowText("Rad ett");
    notes->SetSel(0, 0);
    // Writing into the wx control goes past CEdit::ReplaceSel, so the limit has to hold in the
    // widget as well. The outcome is the same as for ReplaceSel above.
    static_cast<wxTextCtrl*>(notes->GetWx())->WriteText(wxString::FromUTF8("Nya ord "));
    PumpGuiEvents();
    EXPECT_EQ(drv.Text(1004), CString("NyaRad ett"));

    auto* tabs = static_cast<CTabCtrl*>(dlg.GetDlgItem(1015));
    EXPECT_EQ(tabs->GetItemCount(), 2);
    EXPECT_EQ(tabs->GetItemText(1), CString("Övrigt"));
    // Returns the tab selected before, 0, not the new one.
    EXPECT_EQ(tabs->SetCurSel(1), 0);
    EXPECT_EQ(tabs->GetCurSel(), 1);

    dlg.CheckRadioButton(1006, 1007, 1007);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1006, 1007), 1007);
    dlg.DestroyWindow();
}

TEST_F(GuiTest, ChildrenComeInCreationOrderAndHandlesDieWithTheWindow)
{
    // Counted before the dialog exists, so that the comparison at the end shows any window left
    // behind.
    int before = GetLiveWindowCount();
    HWND item;
    {
        // No DestroyWindow in this block: leaving it must take the window and its controls away
        // through the destructor.
        CAllControlsDlg dlg;
        ASSERT_TRUE(dlg.Create(kTemplate));
        std::vector<int> ids;
        // GW_CHILD gives the first child and GW_HWNDNEXT the one after it, null at the end. Walked
        // this way, the controls must come in the order of the template's items.
        for (CWnd* c = dlg.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            ids.push_back(c->GetDlgCtrlID());
        const DialogTemplate* t = FindDialogTemplate(kTemplate);
        ASSERT_EQ(ids.size(), t->items.size());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], t->items[i].id);
        item = dlg.GetDlgItem(1002)->m_hWnd;
        char cls[32];
        // The size 3 counts the closing zero, so two characters of the class name fit, and two is
        // the answer.
        EXPECT_EQ(GetClassName(item, cls, 3), 2);
        EXPECT_STREQ(cls, "Ed");
        EXPECT_TRUE(IsWindow(item));
    }
    PumpGuiEvents();
    EXPECT_FALSE(IsWindow(item));
    // A dead handle must lead to no object, not to the one that once had it.
    EXPECT_EQ(CWnd::FromHandle(item), nullptr);
    EXPECT_EQ(GetLiveWindowCount(), before);
}

TEST_F(GuiTest, PopupMenuChoiceArrivesAsCommand)
{
    CAllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 40001, "&Kopiera");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 40002, "Klistra &in");
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING | MF_CHECKED, 40003, "Visa år");
    // Detach hands the popup to the menu it is added to. Without it, sub would still own the
    // handle and destroy it in its destructor, while the outer menu uses it.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "Ö&vrigt");
    // The separator counts as an item, at position 1 and with id 0, so the submenu is at position
    // 3.
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    EXPECT_EQ(menu.GetMenuState(40002, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // The answer is the state before the change, so enabling a grayed item gives MF_GRAYED.
    // CheckMenuItem below works likewise, and an unknown id is told apart by a value of its own.
    EXPECT_EQ(menu.EnableMenuItem(40002, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.GetSubMenu(3)->CheckMenuItem(40003, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(99, MF_GRAYED), kMenuItemNotFound);
    CString label;
    menu.GetMenuString(40001, label, MF_BYCOMMAND);
    EXPECT_EQ(label, CString("&Kopiera"));

    // Stands in for the user's choice, so TrackPopupMenu does not wait for one. With TPM_RETURNCMD
    // the id is the result; without it, the id arrives as a command with code 0 and no control.
    SetPopupMenuHook([](CMenu&, CWnd*) -> UINT { return 40001; });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &dlg), 40001);
    dlg.commands.clear();
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &dlg));
    EXPECT_TRUE(dlg.commands.empty());  // posted: not yet
    PumpGuiEvents();
    EXPECT_EQ(dlg.commands, (std::vector<Command>{{40001, 0, false}}));
    // The hook belongs to no menu or dialog, so one left in place would go on answering 40001 in
    // other tests.
    SetPopupMenuHook(nullptr);
    dlg.DestroyWindow();
}

TEST_F(GuiTest, ClipboardCarriesCp1252TextWithCrLf)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard is already open, and a second opening is refused, even from the same program.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardData(CF_TEXT, CString("Konto\tBelopp\r\n1930\t1 234,50 kr – å")));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    CString back;
    EXPECT_TRUE(GetClipboardData(CF_TEXT, back));
    EXPECT_EQ(back, CString("Konto\tBelopp\r\n1930\t1 234,50 kr – å"));
    EXPECT_FALSE(SetClipboardData(2, CString("x")));
    // Without the close, a later OpenClipboard would be refused as the second one above is.
    EXPECT_TRUE(CloseClipboard());
}

// A window of the layer's own class that paints itself red through the drawing layer and
// records the keys and characters it gets.
class CSwatch : public CWnd
{
public:
    int paints = 0;
    bool hadDevice = false;
    std::vector<UINT> chars, keys;
    void OnPaint()
    {
        // Lives for the whole handler, since drawing needs its device context. m_rcPaint is the
        // part that has to be painted anew.
        CPaintDC dc(this);
        ++paints;
        hadDevice = dc.GetSafeHdc() != nullptr;
        dc.FillSolidRect(&dc.m_rcPaint, RGB(255, 0, 0));
    }
    void OnChar(UINT ch, UINT, UINT) { chars.push_back(ch); }
    void OnKeyDown(UINT vk, UINT, UINT) { keys.push_back(vk); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatch, CWnd)
    ON_WM_PAINT()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(GuiTest, OwnWindowPaintsThroughTheDrawingLayerAndGetsCp1252Characters)
{
    CAllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    CSwatch swatch;
    // Placed in the dialog's client area at 200 to 240 across and 150 to 170 down. The pixel
    // looked at below, 220 across and 160 down, is its centre.
    ASSERT_TRUE(swatch.Create("ArdenoSwatch", "", WS_CHILD | WS_VISIBLE, CRect(200, 150, 240, 170), &dlg, 3000));
    EXPECT_EQ(dlg.GetDlgItem(3000), &swatch);
    swatch.Invalidate();
    swatch.UpdateWindow();
    PumpGuiEvents();
    EXPECT_GT(swatch.paints, 0);
    EXPECT_TRUE(swatch.hadDevice);

    CString png = GetTestProgramFolder() + "/Swatch.png";
    ASSERT_TRUE(CDialogDriver(dlg).SaveScreenshot(png));
    GdkPixbuf* pb = gdk_pixbuf_new_from_file(png, nullptr);
    ASSERT_NE(pb, nullptr);
    // Rows may be padded and a pixel may have three or four bytes, so the offset uses the
    // picture's own row length and channel count, not its width.
    const guchar* px = gdk_pixbuf_get_pixels(pb) + 160 * gdk_pixbuf_get_rowstride(pb) + 220 * gdk_pixbuf_get_n_channels(pb);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 0);
    // The picture comes with a reference that the caller owns.
    g_object_unref(pb);

    // Key events from wx arrive as WM_KEYDOWN with the key code and WM_CHAR with the cp1252 code.
    wxWindow* w = swatch.GetWx();
    // The events are made by hand and given to the window's handler directly, so no keyboard focus
    // is needed.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_F5;
    down.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(down);
    for (wxChar c : {wxChar(0xC5), wxChar('a'), wxChar(0x20AC)})
    {
        wxKeyEvent ch(wxEVT_CHAR);
        ch.m_uniChar = c;
        // Characters outside ASCII have no key code and are found in m_uniChar alone.
        ch.m_keyCode = c < 128 ? static_cast<int>(c) : static_cast<int>(WXK_NONE);
        ch.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(ch);
    }
    EXPECT_EQ(swatch.keys, (std::vector<UINT>{VK_F1 + 4}));
    // "Å" has the same number, 0xC5 or 197, in Unicode and in cp1252. The euro sign does not:
    // U+20AC becomes 0x80.
    EXPECT_EQ(swatch.chars, (std::vector<UINT>{197, 'a', 0x80}));
    dlg.DestroyWindow();
    // The object on the stack outlives its window, which went with the dialog that is its parent.
    EXPECT_FALSE(swatch.IsWindow());
}

// A modeless dialog that deletes itself once its window is gone.
class CSelfDeletingDlg : public CAllControlsDlg
{
public:
    // Static, because it is read when the object itself no longer exists.
    static int deleted;
    ~CSelfDeletingDlg() override { ++deleted; }
    // Destroys the window in place of the base class's cancel, which ends a modal dialog. That
    // sets off the chain to PostNcDestroy.
    void OnCancel() override { DestroyWindow(); }
    // Requires an object made with new that nobody else deletes.
    void PostNcDestroy() override { delete this; }
};
int CSelfDeletingDlg::deleted = 0;

TEST_F(GuiTest, ModelessDialogMayDeleteItselfFromItsOwnHandler)
{
    auto* dlg = new CSelfDeletingDlg;
    ASSERT_TRUE(dlg->Create(kTemplate));
    dlg->ShowWindow(SW_SHOW);
    // Kept aside because dlg may already point to a deleted object after the key.
    HWND h = dlg->m_hWnd;
    CDialogDriver(*dlg).PressKey(VK_ESCAPE);
    // The window goes at once; the object once its handler has returned, from the event loop.
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(WaitForGui([] { return CSelfDeletingDlg::deleted == 1; }, 5000));
}

// A window object of the program's own that a destroy handler deletes: the parent's
// WM_DESTROY handler, or its own WM_NCDESTROY handler.
class CDeletedChildWnd : public CWnd
{
public:
    static int deleted;
    bool deleteSelfOnNcDestroy = false;
    ~CDeletedChildWnd() override { ++deleted; }
    void OnNcDestroy()
    {
        // The flag is read before the delete, and no member is touched after it.
        if (deleteSelfOnNcDestroy)
            delete this;
    }
    DECLARE_MESSAGE_MAP()
};
int CDeletedChildWnd::deleted = 0;

BEGIN_MESSAGE_MAP(CDeletedChildWnd, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

class CChildOwnerDlg : public CAllControlsDlg
{
public:
    CDeletedChildWnd* child = nullptr;
    void OnDestroy()
    {
        // WM_DESTROY reaches the parent before its children are destroyed, so the child's window
        // still exists while its object is deleted. In the other case child is null and the delete
        // does nothing.
        delete child;
        child = nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChildOwnerDlg, CAllControlsDlg)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(GuiTest, DestroyHandlersMayDeleteTheWindowObjects)
{
    for (bool parentDeletes : {true, false})
    {
        // The counter is shared by both turns of the loop, so each starts it at zero.
        CDeletedChildWnd::deleted = 0;
        CChildOwnerDlg dlg;
        ASSERT_TRUE(dlg.Create(kTemplate));
        auto* child = new CDeletedChildWnd;
        ASSERT_TRUE(child->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &dlg, 4711));
        HWND h = child->m_hWnd;
        if (parentDeletes)
            dlg.child = child;
        else
            child->deleteSelfOnNcDestroy = true;
        dlg.DestroyWindow();
        // Exactly one: 0 would be a leak, 2 a double delete. There is no pump in between, so here
        // the deletion is done when DestroyWindow returns.
        EXPECT_EQ(CDeletedChildWnd::deleted, 1) << parentDeletes;
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    }
}

class CTabDlg : public CAllControlsDlg
{
public:
    std::vector<int> changes;
    bool refuse = false;
    // Asked before the tab changes: TRUE in the result keeps the old tab, FALSE lets the change go
    // on.
    void OnChanging(NMHDR* hdr, LRESULT* result)
    {
        EXPECT_EQ(hdr->idFrom, 1015u);
        *result = refuse ? TRUE : FALSE;
    }
    // Comes after the change, so the control already answers with the new tab.
    void OnChange(NMHDR*, LRESULT*) { changes.push_back(static_cast<CTabCtrl*>(GetDlgItem(1015))->GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

// Names CAllControlsDlg, not CDialog, as the base. This keeps the inherited entries reachable:
// WM_PRIVATE_ASK with 1 and 1 still gives 101.
BEGIN_MESSAGE_MAP(CTabDlg, CAllControlsDlg)
    ON_NOTIFY(TCN_SELCHANGING, 1015, OnChanging)
    ON_NOTIFY(TCN_SELCHANGE, 1015, OnChange)
END_MESSAGE_MAP()

TEST_F(GuiTest, TabChangesArriveAsNotifications)
{
    CTabDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    auto* nb = static_cast<wxNotebook*>(dlg.GetDlgItem(1015)->GetWx());
    // SetSelection of wxNotebook sends the events of a page change, which the layer turns into the
    // two notifications.
    nb->SetSelection(1);  // as a click on the tab does
    PumpGuiEvents();
    EXPECT_EQ(dlg.changes, (std::vector<int>{1}));
    // Selecting in code does not notify.
    static_cast<CTabCtrl*>(dlg.GetDlgItem(1015))->SetCurSel(0);
    PumpGuiEvents();
    EXPECT_EQ(dlg.changes, (std::vector<int>{1}));
    // Message-map chains: the base class's entries still answer.
    EXPECT_EQ(dlg.SendMessage(WM_PRIVATE_ASK, 1, 1), 101);
    dlg.DestroyWindow();
}

} // namespace
