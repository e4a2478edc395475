/*
 * Exercises the typed dialog fields: edits, combo boxes, check boxes, radio groups, buttons and
 * the scroller beside an edit. A recording dialog receives the messages that a field sends to its
 * parent, notes them in order and gives the answers a test has set; most tests clear that record,
 * act on a field and compare text and messages. Values bound to fields are checked in both
 * directions. Separators, key states, clipboard, printer choice and profile settings are shared,
 * so the fixture or the test sets them first.
 */
#include "DialogTestSupport.h"

#include "platform/gdi/TestDC.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Menu.h"
#include "print/ClipboardText.h"
#include "print/PrinterSelection.h"
#include "print/PrinterSystem.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PMScroll.h"
#include "ui/dialogs/PrintFields.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/DDate.h"
#include "values/DInt.h"
#include "values/DNum.h"
#include "values/DOrgNo.h"
#include "values/DString.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Both templates are read from a fixture file and registered once for the suite, before a dialog
// with these ids can be created.
constexpr UINT kFieldsTemplate = 29180;
constexpr UINT kStepTemplate = 29181;

// One message as it reached the dialog; lParam is not kept.
struct Sent
{
    UINT message;
    WPARAM wParam;
};

// Records what the fields tell their dialog and answers their questions as the test sets.
class CRecordingDialog : public CPDialog
{
public:
    explicit CRecordingDialog(UINT id) : CPDialog(id) {}
    // Nonzero allows the change that a field asks about; zero makes the field refuse it.
    LRESULT queryAnswer = 1;
    // Nonzero means that the dialog has dealt with the rejected key itself, and then no refusal
    // follows.
    LRESULT rejectedAnswer = 0;
    LRESULT marks = 0;
    // The one control that gets marks as its answer; -1 matches no control.
    int marksId = -1;
    int enters = 0;
    int oks = 0;
    int saves = 0;
    bool closeOnSave = false;
    // Kept in order of arrival and cleared by the tests just before the action they examine.
    std::vector<Sent> sent;

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> m;
        for (const Sent& s : sent)
            m.push_back(s.message);
        return m;
    }
    LRESULT OnQueryChange(WPARAM w, LPARAM) override
    {
        // Not passed to the base class, so the answer is the test's alone.
        sent.push_back({CPM_QUERYCHANGE, w});
        return queryAnswer;
    }
    LRESULT OnRefused(WPARAM w, LPARAM) override
    {
        sent.push_back({CPM_REFUSED, w});
        return 0;
    }
    LRESULT OnRejectedKey(WPARAM w, LPARAM) override
    {
        sent.push_back({CPM_REJECTEDKEY, w});
        return rejectedAnswer;
    }
    LRESULT OnControlChanged(WPARAM w, LPARAM l) override
    {
        // Recorded before the base class runs, so messages caused by its handling come later in
        // the list.
        sent.push_back({CPM_CHANGED, w});
        return CPDialog::OnControlChanged(w, l);
    }
    LRESULT OnEditDone(WPARAM w, LPARAM l) override
    {
        sent.push_back({CPM_EDITDONE, w});
        return CPDialog::OnEditDone(w, l);
    }
    LRESULT OnControlLostFocus(WPARAM w, LPARAM l) override
    {
        sent.push_back({CPM_LOSTFOCUS, w});
        return CPDialog::OnControlLostFocus(w, l);
    }
    LRESULT OnStep(WPARAM w, LPARAM l) override
    {
        sent.push_back({CPM_STEP, w});
        return CPDialog::OnStep(w, l);
    }
    // The low word of wParam is the id of the asking control.
    LRESULT OnGetMarks(WPARAM w, LPARAM) override { return static_cast<int>(LOWORD(w)) == marksId ? marks : 0; }
    // The base class is not called, so Enter is counted without moving the focus or closing
    // anything.
    void HandleEnter() override { ++enters; }
    void OnOK() override { ++oks; }
    void OnContextMenuBuild() override
    {
        // There may be no menu under construction, in which case nothing is added.
        if (CRButtonMenu* m = PeekRButtonMenu())
            m->AddItem("Visa &historik", 33001);
    }
    void OnSave()
    {
        // Counted before the window may be destroyed on the next lines.
        ++saves;
        if (closeOnSave)
            DestroyWindow();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingDialog, CPDialog)
    ON_COMMAND(1132, OnSave)
END_MESSAGE_MAP()

// The field dialog with every kind of field bound to a value.
class CFieldDialog : public CRecordingDialog
{
public:
    CFieldDialog() : CRecordingDialog(kFieldsTemplate) {}
    // Attaches the fields to controls that the template has already created, then fills the lists,
    // and runs the base initialisation last.
    BOOL OnInitDialog() override
    {
        // The low part of the flags is the type number and the named constants are options added
        // to it, so 10 here is the same type as 10 in the validity table.
        amount.Attach(this, 1101, 10 | kEditEditable);
        count.Attach(this, 1102, 2 | kEditEditable | kEditNoMinus);
        date.Attach(this, 1103, 6 | kEditEditable);
        orgNo.Attach(this, 1104, 16 | kEditEditable);
        name.Attach(this, 1105, 1 | kEditEditable);
        from.Attach(this, 1106, 2 | kEditEditable);
        to.Attach(this, 1107, 2 | kEditEditable);
        form.Attach(this, 1110);
        search.Attach(this, 1111);
        search.typeAhead = 1;
        adopted.Attach(this, 1120);
        // Pairs of button id and the value it stands for, ended by -1. Choosing button 1122
        // therefore stores 1.
        const int pairs[] = {1121, 0, 1122, 1, 1123, 2, -1, -1};
        period.AttachGroupPairs(this, pairs);
        change.Attach(this, 1130);
        remove.Attach(this, 1131);
        link.Attach(this, 1133);
        save.Attach(this, 1132);
        // The caption text carries bitmap name, label and tooltip in one string; the part after
        // the line break is the tooltip.
        change.SetWindowText("b_LC_BTNCHANGE:&Ändra\nÄndra konto");
        remove.SetWindowText("b_CC_BTNDELETE\nTa bort konto");
        link.SetWindowText("s_CC_KOPPLINGSTABELL:");
        // The second argument is the key that is stored in a bound value, while the first is what
        // the user sees.
        form.AddItemWithKey("Aktiebolag", "AB");
        form.AddItemWithKey("Handelsbolag", "HB");
        form.AddItemWithKey("Ekonomisk förening", "EK");
        // One string is split at the tabs into three items.
        search.AddTabbedList("Aktiebolag\tAktiebolag (publ)\tHandelsbolag");
        return CRecordingDialog::OnInitDialog();
    }
    // The last radio button keeps a readable caption while it is disabled.
    bool HasReadableDisabledText(int id) override { return id == 1123; }
    CPEdit amount, count, date, orgNo, name, from, to;
    CPCombo form, search;
    CPCheckButton adopted;
    CPRadio period;
    CPButton change, remove, link, save;
};

class TypedFieldsTest : public DialogFrameworkTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one in the base class, so that one has to be called
        // explicitly.
        DialogFrameworkTest::SetUpTestSuite();
        std::vector<DialogTemplate> t;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(ReadGuiFixture("TypedFields.dlg"), t, error)) << error.GetString();
        for (const DialogTemplate& d : t)
            RegisterDialogTemplate(d);
    }
    void SetUp() override
    {
        DialogFrameworkTest::SetUp();
        // The expected texts rely on a decimal comma and a space between thousands, whatever the
        // settings were before.
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        SetEnterMovesOn(true);
        ResetKeyStates();
    }
    void TearDown() override
    {
        // A simulated key left down would change how the next test's characters are read.
        ResetKeyStates();
        SetEnterMovesOn(false);
        DialogFrameworkTest::TearDown();
    }
    static CString Text(CWnd& w)
    {
        CString t;
        w.GetWindowText(t);
        return t;
    }
    // Sends the character straight to the window with repeat count 1, so the test decides about
    // focus and modifier keys itself.
    static void Char(CWnd& w, UINT ch) { w.SendMessage(WM_CHAR, ch, 1); }
    void Open(CPDialog& dlg, UINT id)
    {
        // A failed assertion leaves this helper only; the calling test continues.
        ASSERT_TRUE(dlg.Create(id));
        dlg.ShowWindow(SW_SHOW);
        // Messages caused by opening are handled here, before a test begins to record.
        PumpGuiEvents();
    }
};

TEST(TypedEditValidity, TheTypeTableDecidesWhatIsValid)
{
    // This test has no fixture, so it sets the separators that the cases depend on.
    SetDecimalSeparator(',');
    SetThousandsSeparator(' ');
    // Type 2 takes digits with a leading minus unless an option forbids it, and a plus only by
    // option. Types 10 and 19 accept one decimal comma. Type 16 takes ten digits with a separator
    // after the sixth, or twelve with one after the eighth; twelve digits beginning with 18 fail,
    // and so does an empty text.
    struct Case
    {
        WORD flags;
        const char* text;
        LRESULT expected;
    } cases[] = {
        {1, "vad som helst: åäö", CPM_VALID},
        {2, "", CPM_VALID},
        {2, "123", CPM_VALID},
        {2, "-123", CPM_VALID},
        {2 | kEditNoMinus, "-123", CPM_INVALID},
        {2, "+5", CPM_INVALID},
        {2 | kEditLeadingPlus, "+5", CPM_VALID},
        {2, "12a", CPM_INVALID},
        {10, "1234,50", CPM_VALID},
        {10, "1 234,50", CPM_VALID},
        {10, ",5", CPM_VALID},
        {10, "12,5,0", CPM_INVALID},
        {10, "12.5", CPM_INVALID},
        {19, "12,5", CPM_VALID},
        {19, "12:30", CPM_INVALID},
        {6, "inget datum", CPM_VALID},
        {16, "", CPM_INVALID},
        {16, "5501011234", CPM_VALID},
        {16, "550101-1234", CPM_VALID},
        {16, "550101+1234", CPM_VALID},
        {16, "55010112345", CPM_INVALID},
        {16, "55010-11234", CPM_INVALID},
        {16, "195501011234", CPM_VALID},
        {16, "19550101-1234", CPM_VALID},
        {16, "185501011234", CPM_INVALID},
        {16, "1955010-11234", CPM_INVALID},
        {17, "20550101+1234", CPM_VALID},
        {5, "", CPM_VALID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditTextValidity(c.flags, c.text), c.expected) << "flags " << c.flags << " text '" << c.text << "'";
}

TEST_F(TypedFieldsTest, RefusedKeysTellTheDialogAndReadOnlyEditsNeverChange)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CDialogDriver driver(dlg);

    // "-" in a field without negative values.
    dlg.count.SetFocus();
    PumpGuiEvents();
    // Cleared after the focus change, so the list holds just what the key causes.
    dlg.sent.clear();
    Char(dlg.count, '-');
    EXPECT_EQ(Text(dlg.count), "");
    // The dialog is asked first, then told of the key that does not fit the type, and last of the
    // refusal.
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_QUERYCHANGE, CPM_REJECTEDKEY, CPM_REFUSED}));
    // The high word carries the rejected character.
    EXPECT_EQ(HIWORD(dlg.sent[1].wParam), '-');

    dlg.name.SetText("Åkerö Bygg");
    dlg.name.SetReadOnly(true);
    dlg.name.SetFocus();
    PumpGuiEvents();
    dlg.name.SetSel(0, -1);
    CClipboardText clipboard;
    // A known earlier text shows that the copy really replaces the clipboard content.
    clipboard.SetText("tidigare");
    dlg.sent.clear();
    SetKeyDown(VK_CONTROL, true);
    // Character 3 is Ctrl+C. Copying changes nothing in the field, so it works when read-only and
    // sends no message.
    Char(dlg.name, 3);
    EXPECT_EQ(clipboard.GetText(), "Åkerö Bygg");
    EXPECT_TRUE(dlg.sent.empty());
    // Character 22 is Ctrl+V. A read-only field refuses without asking the dialog whether a change
    // is allowed.
    Char(dlg.name, 22);
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_REJECTEDKEY, CPM_REFUSED}));
    SetKeyDown(VK_CONTROL, false);
    dlg.sent.clear();
    Char(dlg.name, VK_BACK);
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_REJECTEDKEY, CPM_REFUSED}));
    dlg.sent.clear();
    dlg.name.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    // Delete arrives as a key and not as a character, so there is no rejected-key message.
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_REFUSED}));
    // A parent that takes the rejected key itself hears no refusal.
    dlg.sent.clear();
    dlg.rejectedAnswer = 1;
    Char(dlg.name, 'x');
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_REJECTEDKEY}));
    EXPECT_EQ(Text(dlg.name), "Åkerö Bygg");
    // The window style stays clear: the field keeps the read-only state itself and filters the
    // input.
    EXPECT_EQ(dlg.name.GetStyle() & ES_READONLY, 0u);
    EXPECT_TRUE(IsEditInputFiltered(dlg.name.m_hWnd));
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, SixDigitsOfAnOrganisationNumberGetTheirHyphen)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CDialogDriver driver(dlg);
    driver.Type(1104, "550101");
    EXPECT_EQ(Text(dlg.orgNo), "550101-");
    int start = 0, end = 0;
    dlg.orgNo.GetSel(start, end);
    // The caret stands after the inserted hyphen, so typing goes on with the last four digits.
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 7);
    driver.Type(1104, "1234");
    EXPECT_EQ(Text(dlg.orgNo), "550101-1234");
    EXPECT_EQ(dlg.orgNo.SendMessage(CPM_ISVALID), CPM_VALID);
    // A second hyphen cannot be typed.
    driver.Type(1104, "-");
    EXPECT_EQ(Text(dlg.orgNo), "550101-1234");

    dlg.orgNo.SetText("");
    // Digits beginning with 19 may be the start of the twelve-digit form, so no hyphen is put in
    // after six.
    driver.Type(1104, "195501");
    EXPECT_EQ(Text(dlg.orgNo), "195501");
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, AmountsShowTheirDisplayFormRightAlignedAndDatesTheirNormalForm)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CDNum2 result;
    result.SetFromText("1234,50");
    result.Attach(&dlg.amount);
    CDDate closing;
    closing.Attach(&dlg.date);
    // Moving the focus elsewhere makes the amount appear in its display form, with grouped
    // thousands and right-aligned.
    dlg.name.SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(Text(dlg.amount), "1 234,50");
    EXPECT_NE(dlg.amount.GetStyle() & ES_RIGHT, 0u);

    dlg.amount.SetFocus();
    PumpGuiEvents();
    // While being edited the text has no thousands separator and is left-aligned.
    EXPECT_EQ(Text(dlg.amount), "1234,50");
    EXPECT_EQ(dlg.amount.GetStyle() & ES_RIGHT, 0u);
    CDialogDriver driver(dlg);
    dlg.amount.SetSel(0, 0);
    Char(dlg.amount, '9');
    // The 9 goes in front of 1234,50, and the bound value follows at once, before the focus leaves
    // the field.
    EXPECT_EQ(result.GetText(0), "91 234,50");
    dlg.name.SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(Text(dlg.amount), "91 234,50");
    EXPECT_NE(dlg.amount.GetStyle() & ES_RIGHT, 0u);

    // A date is written in its normal form when the focus leaves; a text that is no date stays.
    struct Case
    {
        // The third case has month 13 and day 45, so it is kept as typed instead of being
        // corrected or erased.
        const char* typed;
        const char* shown;
    } cases[] = {{"2023/1/5", "2023-01-05"}, {"20231231", "2023-12-31"}, {"2023/13/45", "2023/13/45"}};
    for (const Case& c : cases)
    {
        dlg.date.SetFocus();
        PumpGuiEvents();
        dlg.date.SetWindowText("");
        driver.Type(1103, c.typed);
        dlg.name.SetFocus();
        PumpGuiEvents();
        EXPECT_EQ(Text(dlg.date), c.shown) << c.typed;
    }
    // The bound values were declared after the dialog and go out of scope first, so the window is
    // closed while they still exist.
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, StepsChangeTheValueAndReportEveryChange)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    // Sends what the scroller would send: the control id in the low word and the step as 16 bits
    // in the high word, where -1 becomes 0xFFFF. Clearing the record first also removes traces of
    // the text set just before.
    auto step = [&](CPEdit& e, int by) {
        dlg.sent.clear();
        dlg.SendMessage(CPM_STEP, MAKEWPARAM(static_cast<unsigned>(e.GetDlgCtrlID()), static_cast<uint16_t>(by)),
                        reinterpret_cast<LPARAM>(e.m_hWnd));
    };
    // The amount 12,5 loses its decimals and becomes 12 before one is added, giving 13. Grouping
    // is dropped too, so 1 234 becomes 1235. A date moves by one day, here across the end of the
    // year.
    struct Case
    {
        CPEdit* edit;
        const char* before;
        int by;
        const char* after;
    } cases[] = {
        {&dlg.from, "0", -1, "-1"},       // negative values allowed
        {&dlg.count, "0", -1, "0"},       // never below zero without negative values
        {&dlg.count, "0", 1, "1"},
        {&dlg.amount, "12,5", 1, "13"},   // decimals are dropped
        {&dlg.amount, "1 234", 1, "1235"},
        {&dlg.name, "41", 1, "42"},
        {&dlg.name, "Åkerö", 1, "Åkerö"}, // a text is stepped only when it is a number
        {&dlg.date, "2023-12-31", 1, "2024-01-01"},
    };
    for (const Case& c : cases)
    {
        c.edit->SetWindowText(c.before);
        step(*c.edit, c.by);
        EXPECT_EQ(Text(*c.edit), c.after) << c.before << " + " << c.by;
        // A step that leaves the text as it was still ends with CPM_EDITDONE, but CPM_CHANGED is
        // left out.
        std::vector<UINT> expected = CString(c.before) == c.after
                                         ? std::vector<UINT>{CPM_STEP, CPM_QUERYCHANGE, CPM_EDITDONE}
                                         : std::vector<UINT>{CPM_STEP, CPM_QUERYCHANGE, CPM_CHANGED, CPM_EDITDONE};
        EXPECT_EQ(dlg.Messages(), expected) << c.before;
    }
    // A result longer than the text limit changes nothing.
    dlg.from.LimitText(2);
    dlg.from.SetWindowText("99");
    step(dlg.from, 1);
    EXPECT_EQ(Text(dlg.from), "99");
    // A read-only field refuses.
    dlg.count.SetReadOnly(true);
    step(dlg.count, 1);
    // A read-only field turns down the step before any question about a change is sent.
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_STEP, CPM_REFUSED}));
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, PastedTabsAndLineEndsBecomeSpacesAndTheClipboardIsKept)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CClipboardText clipboard;
    ASSERT_TRUE(clipboard.SetText("a\tb\r\nc"));
    dlg.name.SetFocus();
    PumpGuiEvents();
    dlg.name.SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    // The tab becomes four spaces, and carriage return and line feed one space each.
    EXPECT_EQ(Text(dlg.name), "a    b  c");
    // The conversion must not leave its own text on the clipboard.
    EXPECT_EQ(clipboard.GetText(), "a\tb\r\nc");
    // Through the keyboard as well, at the caret.
    dlg.name.SetSel(1, 1);
    SetKeyDown(VK_CONTROL, true);
    // With Ctrl held, the plain letter V works like the control character.
    Char(dlg.name, 'V');
    SetKeyDown(VK_CONTROL, false);
    // The nine characters are inserted after the first a, and the rest of the old text follows
    // them.
    EXPECT_EQ(Text(dlg.name), "aa    b  c    b  c");
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, TheRightButtonMenuAndEnterReachTheDialog)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    std::vector<std::pair<CString, bool>> entries;
    // Notes every entry that has a text, along with whether it is enabled, and returns 0 so that
    // nothing is chosen. Separators have no text and are skipped.
    SetPopupMenuHook([&](CMenu& menu, CWnd*) -> UINT {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        {
            CString t;
            menu.GetMenuString(static_cast<UINT>(i), t, MF_BYPOSITION);
            if (!t.IsEmpty())
                entries.push_back({t, (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) == 0});
        }
        return 0;
    });
    dlg.name.SetText("Åkerö");
    CClipboardText().SetText("x");
    dlg.name.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    // The hook refers to a local list, so it is removed as soon as the menu has been shown.
    SetPopupMenuHook(nullptr);
    // A separator, the five edit commands and the dialog's own entry.
    ASSERT_EQ(entries.size(), 6u);
    // The dialog adds its entry after the edit commands, and the mnemonic mark is gone.
    EXPECT_EQ(entries.back().first, "Visa historik");
    EXPECT_TRUE(entries.back().second);

    // No OK button: the dialog's Enter handling runs.
    dlg.name.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(dlg.enters, 1);
    EXPECT_EQ(dlg.oks, 0);
    dlg.DestroyWindow();

    // This template has an OK button, so Enter triggers OnOK instead of the dialog's own Enter
    // handling.
    CRecordingDialog withOk(kStepTemplate);
    Open(withOk, kStepTemplate);
    CPEdit edit;
    edit.Attach(&withOk, 1101, 1 | kEditEditable);
    edit.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(withOk.oks, 1);
    EXPECT_EQ(withOk.enters, 0);
    withOk.DestroyWindow();
}

TEST_F(TypedFieldsTest, CommittingTheFocusedEditStoresItsValue)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CDInt employees;
    employees.Attach(&dlg.count);
    dlg.count.SetFocus();
    PumpGuiEvents();
    CDialogDriver(dlg).Type(1102, "12");
    // Stores the typed text in the bound value without the focus having to leave the field.
    dlg.CommitFocusedControl();
    PumpGuiEvents();
    EXPECT_EQ(employees.GetText(0), "12");
    // Checked after pumping, so a focus change that was posted would show as well.
    EXPECT_EQ(CWnd::GetFocus(), &dlg.count);
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, ComboBoxesCompleteSelectByKeyAndAskBeforeAChange)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CDialogDriver driver(dlg);
    driver.Type(1111, "akt");
    PumpGuiEvents();
    // The typed letters keep their lower case and only the rest is taken from the item, the first
    // in the list that matches.
    EXPECT_EQ(Text(dlg.search), "aktiebolag");
    auto selection = static_cast<uintptr_t>(dlg.search.SendMessage(CB_GETEDITSEL));
    // Positions 3 to 10 select the seven added letters, so the next typed letter replaces them.
    EXPECT_EQ(LOWORD(selection), 3);
    EXPECT_EQ(HIWORD(selection), 10);

    // Key by key: the completion's own text change is not typing, so the first Backspace only
    // takes the completed part away; deleting a typed letter completes again, and the next
    // Backspace takes that completion away.
    dlg.search.SetWindowText("");
    PumpGuiEvents();
    // Setting the text from code is not typing, so the count of typed letters is put back by hand.
    dlg.search.typedLength = 0;
    struct Step
    {
        const char* keys;
        int typed;
        const char* text;
    };
    // After akt the first Backspace deletes just the selected rest and the count stays at 3. The
    // second removes the t and completes again from ak, and the third takes that completion away.
    const Step steps[] = {{"a", 1, "aktiebolag"}, {"k", 2, "aktiebolag"}, {"t", 3, "aktiebolag"},
                          {"\b", 3, "akt"},       {"\b", 2, "aktiebolag"}, {"\b", 2, "ak"}};
    dlg.search.SetFocus();
    PumpGuiEvents();
    for (const Step& s : steps)
    {
        driver.TypeOn(1111, s.keys);
        PumpGuiEvents();
        EXPECT_EQ(dlg.search.typedLength, s.typed) << "after " << (s.keys[0] == '\b' ? "Backspace" : s.keys);
        EXPECT_EQ(Text(dlg.search), s.text) << "after " << (s.keys[0] == '\b' ? "Backspace" : s.keys);
    }
    // Adds the t to ak again, so the refusal below is tested on a completed text with a selection.
    driver.TypeOn(1111, "t");
    PumpGuiEvents();

    // A change the dialog refuses leaves text and selection alone.
    dlg.sent.clear();
    dlg.queryAnswer = 0;
    driver.Type(1111, "x");
    EXPECT_EQ(Text(dlg.search), "aktiebolag");
    // Text and list stay as they were because the question comes before the change.
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_QUERYCHANGE, CPM_REFUSED}));
    dlg.queryAnswer = 1;

    // A stored text that differs only in case is inserted in its own case and selected.
    CPCombo& combo = dlg.search;
    combo.ResetContent(false);
    // The text to look for while the list is filled; adding an equal item then selects it.
    combo.storedText = "aktiebolag (PUBL)";
    int index = combo.AddString("Aktiebolag (publ)");
    CString item;
    combo.GetLBText(index, item);
    EXPECT_EQ(item, "aktiebolag (PUBL)");
    EXPECT_EQ(combo.GetCurSel(), index);

    // A key no item has: no selection, and an empty key goes back.
    CDString key;
    key = "XX";
    key.Attach(&dlg.form);
    EXPECT_EQ(dlg.form.GetCurSel(), -1);
    // Storing writes back what is selected, so the unknown key XX is replaced by an empty one.
    dlg.form.StoreToConnector();
    EXPECT_EQ(key.Str(), "");
    // Assigning to an attached value moves the selection in the control at once.
    key = "HB";
    EXPECT_EQ(dlg.form.GetCurSel(), 1);
    int intKey = 0;
    // Keys are compared without regard to case, and the key returned below is spelled as in the
    // item.
    dlg.form.SelectByKey("ek");
    CString found;
    EXPECT_EQ(dlg.form.GetSelectedKey(found), 2);
    EXPECT_EQ(found, "EK");
    // The function returns the index even when the key, here EK, is not a number.
    EXPECT_EQ(dlg.form.GetSelectedIntKey(intKey), 2);

    // A code table stops at a null text.
    const PComboCode codes[] = {{1, "Enskild firma"}, {2, nullptr}, {3, "Stiftelse"}, {-1, nullptr}};
    dlg.form.ResetContent(false);
    dlg.form.AddCodeTable(codes);
    // The entry for code 2 has no text and ends the table, so the one for code 3 is not reached.
    EXPECT_EQ(dlg.form.GetCount(), 1);
    // The numeric code becomes the key of the item as text.
    EXPECT_EQ(dlg.form.GetItemKey(0), "1");
    dlg.form.AddCodeTable(nullptr);
    // An index beyond the list is reported as -1 and deletes nothing.
    EXPECT_EQ(dlg.form.DeleteString(5), -1);
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, TheScrollerSitsBesideItsEditAndRepeatsWhileHeld)
{
    CRecordingDialog dlg(kStepTemplate);
    Open(dlg, kStepTemplate);
    CPEdit edit;
    edit.Attach(&dlg, 1101, 2 | kEditEditable);
    edit.SetWindowText("5");
    CRect er = ItemRect(dlg, 1101);
    // The click positions below depend on this height: y 2 is in the upper half, 18 in the lower
    // and 10 on the middle line.
    ASSERT_EQ(er.Height(), 21);
    auto* scroller = new CPMScroll(&edit, false);
    ASSERT_TRUE(scroller->m_hWnd);
    EXPECT_EQ(edit.companion, scroller);
    EXPECT_EQ(scroller->GetDlgCtrlID(), 20001);
    CRect sr;
    scroller->GetWindowRect(&sr);
    dlg.ScreenToClient(&sr);
    // The scroller is 15 pixels wide, as high as the edit, and overlaps its right border by one
    // pixel.
    EXPECT_EQ(sr, CRect(er.right - 1, er.top, er.right + 14, er.bottom));

    // It follows its edit.
    edit.MoveWindow(er.left + 10, er.top + 4, er.Width(), er.Height());
    PumpGuiEvents();
    scroller->GetWindowRect(&sr);
    dlg.ScreenToClient(&sr);
    // Both edges have moved by the same 10 and 4 pixels as the edit.
    EXPECT_EQ(sr, CRect(er.right + 9, er.top + 4, er.right + 24, er.bottom + 4));

    dlg.sent.clear();
    // Key 1 is the left mouse button. Its state is set along with the message so that both tell
    // the same story.
    SetKeyDown(1, true);
    scroller->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 2));
    // The first step comes with the press itself; the timer handles just the repeats.
    EXPECT_EQ(Text(edit), "6");
    EXPECT_EQ(CWnd::GetCapture(), scroller);
    EXPECT_EQ(scroller->repeatInterval, 700);
    // Guards the index used on the next lines, since the step is the second message recorded.
    ASSERT_GE(dlg.sent.size(), 2u);
    EXPECT_EQ(dlg.sent[1].message, static_cast<UINT>(CPM_STEP));
    EXPECT_EQ(static_cast<int16_t>(HIWORD(dlg.sent[1].wParam)), 1);
    // The interval is halved once and then drops to 50, where it stays, so the repeat speeds up
    // while the button is held.
    for (int expected : {350, 50, 50})
    {
        scroller->SendMessage(WM_TIMER, 1, 0);
        EXPECT_EQ(scroller->repeatInterval, expected);
    }
    // The press gave 6 and the three timer ticks added one each.
    EXPECT_EQ(Text(edit), "9");
    SetKeyDown(1, false);
    dlg.sent.clear();
    scroller->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(7, 2));
    PumpGuiEvents();
    // Letting go reports the lost focus once, although the focus then returns to the edit.
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_LOSTFOCUS}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &edit);

    // The lower half steps down; an edit that refuses ends the repeat.
    SetKeyDown(1, true);
    scroller->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 18));
    EXPECT_EQ(Text(edit), "8");
    edit.SetReadOnly(true);
    // The refused step ends the repeat: the text stays at 8 and the mouse capture is given up.
    scroller->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(Text(edit), "8");
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    SetKeyDown(1, false);

    // Dragging the middle line up by ten pixels steps by five.
    edit.SetReadOnly(false);
    SetKeyDown(1, true);
    scroller->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 10));
    // A press on the middle line starts a drag and remembers the position instead of stepping at
    // once.
    EXPECT_EQ(scroller->dragAnchor, 10);
    scroller->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7, 0));
    // Two pixels make one step, so ten pixels up turn 8 into 13.
    EXPECT_EQ(Text(edit), "13");
    SetKeyDown(1, false);
    scroller->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(7, 0));
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, PageRangesStayBetweenOneAndNineThousandNineHundredNinetyNine)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    // The field that is stepped pulls the other along when they would cross: 5 to 7 with the first
    // raised by 3 gives 8 to 8. An empty field starts at 1, and steps beyond either limit change
    // nothing.
    struct Case
    {
        const char* from;
        const char* to;
        int which;
        int step;
        const char* fromAfter;
        const char* toAfter;
    } cases[] = {
        {"5", "7", 0, 3, "8", "8"},
        {"1", "7", 0, -1, "1", "7"},
        {"", "", 1, 1, "1", "1"},
        {"", "4", 0, 1, "1", "4"},
        {"3", "9999", 1, 1, "3", "9999"},
        {"6", "7", 1, -2, "5", "5"},
        {"5", "7", 0, 0, "5", "7"},
    };
    for (const Case& c : cases)
    {
        dlg.from.SetText(c.from);
        dlg.to.SetText(c.to);
        StepPageRange(c.which, &dlg.from, &dlg.to, c.step);
        EXPECT_EQ(Text(dlg.from), c.fromAfter) << c.from << "/" << c.to;
        EXPECT_EQ(Text(dlg.to), c.toAfter) << c.from << "/" << c.to;
    }

    CFakeSpooler spooler;
    // Starts at a value the callback does not write, so the later check also proves that it ran.
    int flatLookDuringDialog = -1;
    spooler.m_dialogAction = [&](DEVMODE*) { flatLookDuringDialog = IsFlatLookEnabled(); };
    SetFlatLookState(1);
    dlg.name.SetText("Ingen vald");
    spooler.m_dialogAnswer = false;
    EXPECT_FALSE(ChoosePrinterIntoControl(&dlg, 1105));
    // A cancelled dialog leaves the text of the control untouched.
    EXPECT_EQ(Text(dlg.name), "Ingen vald");
    spooler.m_dialogAnswer = true;
    EXPECT_TRUE(ChoosePrinterIntoControl(&dlg, 1105));
    EXPECT_EQ(Text(dlg.name), "Testskrivare");
    EXPECT_TRUE(IsProgramPrinterSelected());
    // The flat look is switched off while the printer dialog is open and is back at 1 afterwards.
    EXPECT_EQ(flatLookDuringDialog, 0);
    EXPECT_EQ(IsFlatLookEnabled(), 1);
    // The chosen printer is global, so it is cleared for the tests that follow.
    ClearProgramPrinter();
    dlg.DestroyWindow();
}

TEST_F(TypedFieldsTest, CheckBoxesAndRadioGroupsChangeOnlyWhenAllowed)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CDialogDriver driver(dlg);
    // The style without automatic toggling leaves it to the field to change the state, after the
    // dialog has been asked.
    EXPECT_EQ(dlg.adopted.GetStyle() & BS_TYPEMASK, BS_3STATE);
    // Clicks go round from unchecked to checked, then to the third state and back.
    for (int expected : {1, 2, 0})
    {
        driver.Click(1120);
        EXPECT_EQ(dlg.adopted.GetCheckState(), expected);
    }
    dlg.sent.clear();
    dlg.adopted.SetReadOnly(true);
    driver.Click(1120);
    EXPECT_EQ(dlg.adopted.GetCheckState(), 0);
    // Unlike a read-only edit, a read-only check box ignores the click without telling the dialog.
    EXPECT_TRUE(dlg.sent.empty());
    dlg.adopted.SetReadOnly(false);
    dlg.queryAnswer = 0;
    driver.Click(1120);
    EXPECT_EQ(dlg.adopted.GetCheckState(), 0);
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_QUERYCHANGE, CPM_REFUSED}));
    dlg.queryAnswer = 1;

    // A group bound to a value no button has: nothing checked, -1 goes back.
    CDInt kind;
    // The buttons stand for 0, 1 and 2, so no button matches 7.
    kind.SetValue(7);
    kind.Attach(&dlg.period);
    for (int id : {1121, 1122, 1123})
        EXPECT_EQ(dlg.IsDlgButtonChecked(id), 0u) << id;
    dlg.period.StoreToConnector();
    EXPECT_EQ(kind.GetInt(0), -1);

    dlg.sent.clear();
    driver.Click(1122);
    EXPECT_EQ(dlg.period.GetSelection(), 1122);
    // The click stores the value paired with the button straight away; no separate store call is
    // needed.
    EXPECT_EQ(kind.GetInt(0), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1122), 1u);
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_QUERYCHANGE, CPM_CHANGED, CPM_EDITDONE}));
    dlg.sent.clear();
    driver.Click(1122);
    // A click on the chosen button still asks the dialog, but as nothing changes no other message
    // follows.
    EXPECT_EQ(dlg.Messages(), (std::vector<UINT>{CPM_QUERYCHANGE}));

    // Tabbing in keeps the choice; an arrow key held while the focus moves inside the group
    // lets the click through.
    dlg.name.SetFocus();
    PumpGuiEvents();
    dlg.GetDlgItem(1121)->SetFocus();
    PumpGuiEvents();
    // Focus alone does not select button 1121.
    EXPECT_EQ(dlg.period.GetSelection(), 1122);
    SetKeyDown(VK_DOWN, true);
    dlg.GetDlgItem(1123)->SetFocus();
    driver.Click(1123);
    SetKeyDown(VK_DOWN, false);
    EXPECT_EQ(dlg.period.GetSelection(), 1123);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1122), 0u);

    // Room for twenty pairs and the closing -1: 2 * 20 + 1 = 41.
    int twenty[41];
    for (int i = 0; i < 20; ++i)
    {
        twenty[2 * i] = 2000 + i;
        twenty[2 * i + 1] = i;
    }
    twenty[40] = -1;
    CPRadio tooMany;
    EXPECT_EQ(tooMany.AttachGroupPairs(&dlg, twenty), 0);
    // A rejected table must leave nothing half attached, so no further button is chained on.
    EXPECT_EQ(tooMany.next, nullptr);
    EXPECT_EQ(tooMany.AttachGroupPairs(&dlg, nullptr), 0);
    dlg.DestroyWindow();
}

TEST(ButtonCaption, TheCaptionSyntaxChoosesFrameBitmapAndTooltip)
{
    // A prefix gives a letter, two placement letters and a list of bitmaps; a label follows the
    // colon and a tooltip the line break. Here b and m give a frame and s gives none. With a
    // capital B the transparent colour is left unset. Text that does not follow the whole pattern,
    // such as a_b, is the label as it stands.
    struct Case
    {
        const char* text;
        bool framed;
        char placement;
        const char* bitmaps;
        const char* caption;
        const char* tooltip;
        COLORREF transparent;
    } cases[] = {
        {"b_LC_BTNCHANGE:&Ändra\nÄndra konto", true, 'L', "BTNCHANGE", "&Ändra", "Ändra konto", RGB(255, 0, 255)},
        {"b_CC_BTNDELETE\nTa bort konto", true, 'C', "BTNDELETE", "", "Ta bort konto", RGB(255, 0, 255)},
        {"m_CC_BTNDELETE|BTNDELETEDISABLED:\nTa bort databas", true, 'C', "BTNDELETE|BTNDELETEDISABLED", "",
         "Ta bort databas", RGB(255, 0, 255)},
        {"s_CC_KOPPLINGSTABELL:", false, 'C', "KOPPLINGSTABELL", "", "", RGB(255, 0, 255)},
        {"B_lC_BTNCHANGE:Ändra", true, 'l', "BTNCHANGE", "Ändra", "", kColorNotSet},
        {"Spara", true, 0, "", "Spara", "", kColorNotSet},
        {"a_b", true, 0, "", "a_b", "", kColorNotSet},
    };
    for (const Case& c : cases)
    {
        PButtonCaption p = ParseButtonCaptionText(c.text);
        EXPECT_EQ(p.framed, c.framed) << c.text;
        EXPECT_EQ(p.placement, c.placement) << c.text;
        EXPECT_EQ(p.bitmapList, c.bitmaps) << c.text;
        EXPECT_EQ(p.caption, c.caption) << c.text;
        EXPECT_EQ(p.tooltip, c.tooltip) << c.text;
        EXPECT_EQ(p.transparent, c.transparent) << c.text;
    }
}

TEST(ButtonFrame, TheFlatFrameDrawsItsSegmentsInOrder)
{
    using Seg = std::pair<CPoint, CPoint>;
    const CRect r(0, 0, 20, 10);
    // Draws one frame on a fresh recording device and returns its lines with their colours in
    // drawing order.
    auto segments = [&](bool isDefault, bool hot, bool pressed) {
        CTestDeviceContext device(100, 100, 96, 96, DT_RASDISPLAY);
        CDC dc;
        dc.Attach(&device);
        DrawFlatButtonFrame(&dc, r, isDefault, hot, pressed);
        // The device is a local object that the CDC was merely lent, so it is detached before both
        // go out of scope.
        dc.Detach();
        std::vector<std::pair<Seg, COLORREF>> out;
        for (const CTestDCCall& c : device.CallsOf("LineTo"))
            out.push_back({{c.from, c.to}, c.colour});
        return out;
    };
    COLORREF F = GetSysColor(COLOR_BTNFACE), S = GetSysColor(COLOR_BTNSHADOW), D = GetSysColor(COLOR_3DDKSHADOW),
             H = GetSysColor(COLOR_BTNHIGHLIGHT);
    auto P = [](int x, int y) { return CPoint(x, y); };
    const int L = 0, T = 0, R = 20, B = 10;
    // The corners come last, in the face colour, and so paint over the ends of the edge lines.
    // LineTo leaves out its end point, which is why a line from y 1 to y -1 covers the two pixels
    // 1 and 0.
    std::vector<std::pair<Seg, COLORREF>> corners = {
        {{P(L, T + 1), P(L, T - 1)}, F},     {{P(L, T), P(L + 2, T)}, F},         {{P(R - 2, T), P(R, T)}, F},
        {{P(R - 1, T), P(R - 1, T + 2)}, F}, {{P(R - 1, B - 2), P(R - 1, B)}, F}, {{P(R - 2, B - 1), P(R, B - 1)}, F},
        {{P(L, B - 1), P(L + 2, B - 1)}, F}, {{P(L, B - 2), P(L, B)}, F}};
    // Builds the middle part of the expected list: outer left and top, inner left and top, outer
    // right and bottom, and if asked for the inner right and bottom.
    auto steps2to5 = [&](COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5, bool five) {
        std::vector<std::pair<Seg, COLORREF>> v = {
            {{P(L, B - 3), P(L, T + 1)}, c2},         {{P(L + 1, T + 1), P(L + 2, T + 1)}, c2},
            {{P(L + 2, T), P(R - 2, T)}, c2},         {{P(L + 1, B - 3), P(L + 1, T + 1)}, c3},
            {{P(L + 2, T + 1), P(R - 2, T + 1)}, c3}, {{P(L + 1, B - 2), P(L + 2, B - 2)}, c4},
            {{P(L + 2, B - 1), P(R - 2, B - 1)}, c4}, {{P(R - 2, B - 2), P(R - 1, B - 2)}, c4},
            {{P(R - 1, B - 3), P(R - 1, T + 1)}, c4}, {{P(R - 2, T + 1), P(R - 1, T + 1)}, c4}};
        if (five)
            v.insert(v.end(), {{{P(L + 2, B - 2), P(R - 2, B - 2)}, c5},
                               {{P(R - 3, B - 3), P(R - 1, B - 3)}, c5},
                               {{P(R - 2, B - 3), P(R - 2, T + 1)}, c5}});
        return v;
    };
    auto join = [](std::vector<std::pair<Seg, COLORREF>> a, const std::vector<std::pair<Seg, COLORREF>>& b,
                   const std::vector<std::pair<Seg, COLORREF>>& c) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    };
    // For a default button the first lines lie one pixel further in than for a plain one.
    std::vector<std::pair<Seg, COLORREF>> defaultStep1 = {{{P(L + 2, B - 3), P(R - 2, B - 3)}, F},
                                                          {{P(R - 3, B - 3), P(R - 3, T + 1)}, F}};
    std::vector<std::pair<Seg, COLORREF>> plainStep1 = {{{P(L + 1, B - 2), P(R - 1, B - 2)}, F},
                                                        {{P(R - 2, B - 2), P(R - 2, T)}, F}};
    // At rest a plain button has no fifth step, so the last colour passed here is unused.
    EXPECT_EQ(segments(false, false, false), join(plainStep1, steps2to5(S, H, D, S, false), corners));
    EXPECT_EQ(segments(true, false, false), join(defaultStep1, steps2to5(D, H, D, S, true), corners));
    EXPECT_EQ(segments(false, true, false), join(plainStep1, steps2to5(S, H, D, S, true), corners));
    // Pressed colours win over default and hot; only the first lines differ from the pressed plain
    // button below.
    EXPECT_EQ(segments(true, true, true), join(defaultStep1, steps2to5(S, F, S, H, true), corners));
    EXPECT_EQ(segments(false, false, true), join(plainStep1, steps2to5(S, F, S, H, true), corners));
}

TEST_F(TypedFieldsTest, OwnerDrawnButtonsClickTellTheirTipsAndSurviveTheirDialog)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    // Made owner-drawn in place: same id and rectangle, drawn by the button itself.
    EXPECT_EQ(dlg.change.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(dlg.GetDlgItem(1130), &dlg.change);
    char tip[kToolTipBufferSize] = {};
    EXPECT_EQ(dlg.change.SendMessage(CPM_GETTOOLTIP, 0, reinterpret_cast<LPARAM>(tip)), TRUE);
    EXPECT_STREQ(tip, "Ändra konto");
    // This button was given no caption with a tooltip part, so it answers FALSE.
    EXPECT_EQ(dlg.save.SendMessage(CPM_GETTOOLTIP, 0, reinterpret_cast<LPARAM>(tip)), FALSE);

    // The window layer's press and release.
    dlg.save.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(IsOwnerDrawButtonPressed(dlg.save.m_hWnd));
    // Pressing also moves the focus to the button.
    EXPECT_NE(dlg.save.SendMessage(BM_GETSTATE) & BST_FOCUS, 0);
    // The release at x 300 lies outside the button, so it ends the press without a click.
    dlg.save.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 3));
    EXPECT_FALSE(IsOwnerDrawButtonPressed(dlg.save.m_hWnd));
    EXPECT_EQ(dlg.saves, 0);

    // "PostBMClick" 0: the click runs at once; 1 (the default): after the events are pumped.
    app.WriteProfileInt(app.profileSection, "PostBMClick", 0);
    // -1 discards the remembered setting, so the next click reads the profile again.
    DialogLibrary().postBMClick = -1;
    dlg.save.SendMessage(BM_CLICK);
    EXPECT_EQ(dlg.saves, 1);
    app.WriteProfileInt(app.profileSection, "PostBMClick", 1);
    DialogLibrary().postBMClick = -1;
    dlg.save.SendMessage(BM_CLICK);
    // The posted click has not run yet, so the count is still that of the first click.
    EXPECT_EQ(dlg.saves, 1);
    PumpGuiEvents();
    EXPECT_EQ(dlg.saves, 2);
    dlg.DestroyWindow();

    // A button whose click closes its dialog: the button is deleted with its window and the
    // focus stays where it was.
    CFieldDialog closing;
    Open(closing, kFieldsTemplate);
    closing.closeOnSave = true;
    auto* own = new CPButton;
    // The window now owns this object and deletes it when it is destroyed, so the test must not
    // delete it.
    own->autoDelete = 1;
    own->noTabStop = 1;
    // The member button has to let go of the window before another object can take it over.
    closing.save.UnsubclassWindow();
    own->Attach(&closing, 1132);
    closing.name.SetFocus();
    PumpGuiEvents();
    app.WriteProfileInt(app.profileSection, "PostBMClick", 0);
    DialogLibrary().postBMClick = -1;
    // Kept as a plain handle because the button object is gone once the click returns.
    HWND button = own->m_hWnd;
    ::SendMessage(button, BM_CLICK, 0, 0);
    EXPECT_EQ(closing.saves, 1);
    EXPECT_FALSE(::IsWindow(button));
    // Empty again after the click, so no entry for the deleted button is left behind.
    EXPECT_TRUE(DialogLibrary().releaseStack.empty());
}

TEST_F(TypedFieldsTest, TheFieldDialogShowsEveryKindOfField)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    CDNum2 result;
    result.SetFromText("1234,50");
    result.Attach(&dlg.amount);
    CDInt employees;
    employees.SetValue(12);
    employees.Attach(&dlg.count);
    CDDate closing;
    closing.SetFromText("2025-12-31");
    closing.Attach(&dlg.date);
    CDOrgNo org;
    org.SetFromText("556036-0793");
    org.Attach(&dlg.orgNo);
    CDString company;
    company = "Åkerö Byggnads AB";
    company.Attach(&dlg.name);
    CDString form;
    form = "AB";
    form.Attach(&dlg.form);
    dlg.from.SetText("1");
    dlg.to.SetText("12");
    // Puts a scroller beside the count field so that it appears in the screenshot as well.
    new CPMScroll(&dlg.count, false);
    dlg.adopted.SetCheck(2);
    dlg.period.SetSelection(1122);
    // Disabled on purpose: the dialog asks for a readable caption on this very button.
    dlg.period.EnableButton(1123, false);
    dlg.remove.EnableWindow(FALSE);
    // The name field alone gets an answer to its question about marks, which is the 2 expected
    // below.
    dlg.marksId = 1105;
    dlg.marks = 2;
    dlg.search.SetWindowText("Handelsbolag");
    dlg.SetDefID(1132);
    dlg.name.SetFocus();
    PumpGuiEvents();
    // Repaints the whole dialog with the states just set, before the screenshot is taken.
    dlg.Invalidate();
    PumpGuiEvents();
    EXPECT_EQ(Text(dlg.amount), "1 234,50");
    EXPECT_EQ(dlg.name.SendMessage(WM_QUERYCORNERMARKS), 2);
    // The id is in the low word of the result, so the rest is masked off.
    EXPECT_EQ(dlg.GetDefID() & 0xFFFF, 1132u);
    CDialogDriver driver(dlg);
    // The test checks that the picture could be saved, not what it shows.
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/typed-fields.png"));
    dlg.DestroyWindow();
}

TEST(ClipboardText, TextsGoToTheClipboardAndTooltipsIntoTheRecord)
{
    // There is no fixture here, so the test starts the window layer itself.
    ASSERT_TRUE(StartGuiForTests());
    CClipboardText clipboard;
    EXPECT_TRUE(clipboard.SetText(""));
    EXPECT_EQ(clipboard.GetText(), "");
    EXPECT_TRUE(clipboard.SetText("Året"));
    // The separator goes between the old and the new text.
    EXPECT_TRUE(clipboard.AppendText("ökning", " - ", false));
    EXPECT_EQ(clipboard.GetText(), "Året - ökning");
    CClipboardSession session;
    EXPECT_TRUE(CopyTextToClipboard(session, "Kontoplan", 10));
    EXPECT_EQ(session.GetText(), "Kontoplan");
    // The clipboard is not held open between calls, which leaves it free for the session object
    // above.
    EXPECT_FALSE(clipboard.m_open);

    // The buffer in the tooltip record holds 80 characters with the terminator. A text of 79
    // therefore fits, while one of 80 has to be handed over through a pointer to other storage.
    struct Case
    {
        CString text;
        bool inRecord;
    } cases[] = {{"Visar listan", true}, {CString('x', 79), true}, {CString('y', 80), false}};
    for (const Case& c : cases)
    {
        NMTTDISPINFOA a;
        a.hdr.code = TTN_NEEDTEXTA;
        // Starts at something other than 0 to show that the function sets it.
        LRESULT result = 5;
        EXPECT_TRUE(FillTooltipText(nullptr, &a.hdr, &result, c.text));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(CString(a.lpszText), c.text);
        // The text is inside the record exactly when the pointer refers to the record's own
        // buffer.
        EXPECT_EQ(a.lpszText == a.szText, c.inRecord) << c.text.GetLength();
        NMTTDISPINFOW w;
        w.hdr.code = TTN_NEEDTEXTW;
        EXPECT_TRUE(FillTooltipText(nullptr, &w.hdr, &result, c.text));
        EXPECT_EQ(w.lpszText == w.szText, c.inRecord);
        // The cast through unsigned char keeps a character above 127 from turning negative before
        // it is widened.
        EXPECT_EQ(w.lpszText[c.text.GetLength() - 1], static_cast<char16_t>(static_cast<unsigned char>(c.text[c.text.GetLength() - 1])));
    }
    NMTTDISPINFOW w;
    w.hdr.code = TTN_NEEDTEXTW;
    LRESULT result = 0;
    FillTooltipText(nullptr, &w.hdr, &result, "Åtgärd");
    // A letter outside ASCII has to arrive as one UTF-16 unit.
    EXPECT_EQ(w.szText[0], u'Å');
}

TEST_F(TypedFieldsTest, ATooltipWithoutTextAsksTheControl)
{
    CFieldDialog dlg;
    Open(dlg, kFieldsTemplate);
    NMTTDISPINFOA a;
    a.hdr.code = TTN_NEEDTEXTA;
    a.hdr.idFrom = reinterpret_cast<UINT_PTR>(dlg.remove.m_hWnd);
    // With this flag idFrom holds a window handle; without it, as in the second half, a control
    // id. Both ways must lead to the tooltip part of the button's caption.
    a.uFlags = TTF_IDISHWND;
    LRESULT result = 1;
    EXPECT_TRUE(HandleToolTipNeedText(&dlg, &a.hdr, &result));
    EXPECT_STREQ(a.lpszText, "Ta bort konto");
    a.hdr.idFrom = 1130;
    a.uFlags = 0;
    EXPECT_TRUE(HandleToolTipNeedText(&dlg, &a.hdr, &result));
    EXPECT_STREQ(a.lpszText, "Ändra konto");
    dlg.DestroyWindow();
}

} // namespace
