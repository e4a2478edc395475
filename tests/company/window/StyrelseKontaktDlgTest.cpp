// The board and contacts dialog under the test display: the one-person questions with the
// first person's name, the chairman question, the roles that enable the signing auditor and the
// electronic signer, the missing names on OK, what Cancel leaves, and a picture of the dialog
// under electronic submission with K2.

#include "company/StyrelseKontaktDlg.h"

#include "../../platform/os/TempHome.h"
#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <functional>
#include <string>

namespace {

CStyrelseKontakt Person(const char* first, const char* last, int role = BOARDROLE_NONE)
{
    CStyrelseKontakt p;
    p.firstName = first;
    p.lastName = last;
    p.role = role;
    return p;
}

// The check digit of a personal number's first nine digits (year, month, day, serial) by the
// mod-10 rule: every other digit from the first doubled, the digits of the products summed.
char CheckDigit(const std::string& nine)
{
    int sum = 0;
    for (size_t i = 0; i < nine.size(); ++i) {
        const int product = (nine[i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += product / 10 + product % 10;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The same digit one off: a number that fails the check.
char WrongDigit(const std::string& nine)
{
    return static_cast<char>('0' + (CheckDigit(nine) - '0' + 1) % 10);
}

// Clicks the control through the display, where the user's pointer would.
void ClickThroughDisplay(CWnd* control)
{
    CRect place;
    control->GetWindowRect(&place);
    wxUIActionSimulator sim;
    sim.MouseMove(place.CenterPoint().x, place.CenterPoint().y);
    PumpGuiEvents();
    sim.MouseClick(wxMOUSE_BTN_LEFT);
}

bool Enabled(CDialog& d, int id)
{
    CWnd* item = d.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

bool Visible(CDialog& d, int id)
{
    CWnd* item = d.GetDlgItem(id);
    return item && item->IsWindowVisible();
}

class StyrelseKontaktDlgTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        GetBokfData().Reset();
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        GetBokfData().Reset();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    static void ElectronicK2(bool on)
    {
        GetBokfData().m_Framework = on ? FRAMEWORK_K2 : FRAMEWORK_NONE;
        GetBokfData().SetElectronicFiling(on ? 1 : 0);
    }
    // Runs the dialog on the record with the script; the dialog's answer.
    int Run(CBoardList& list, CStyrelseKontakt& record, std::function<void(CDialog&, CDialogDriver&)> script)
    {
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            script(d, driver);
        });
        CStyrelseKontaktDlg dialog(&list);
        dialog.SetRecord(&record);
        const int answer = static_cast<int>(dialog.DoModal());
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        return answer;
    }
};

// A second person is given a role only one person may hold: the question names the first
// person; "Ja" takes the role from that person at once, "Nej" leaves the check box as it was.
TEST_F(StyrelseKontaktDlgTest, ARoleOfOnePersonIsTakenOnlyAfterYes)
{
    struct Case
    {
        int checkBox;
        int code;
        int role; // the new person's board role, which enables the check box
        const char* question;
        bool yes;
    };
    const Case cases[] = {
        {IDC_KONTAKT_MANAGING_DIRECTOR, FUNCTION_MANAGING_DIRECTOR, BOARDROLE_NONE,
         "Nuvarande VD är Anna Berg. Vill du byta VD?", true},
        {IDC_KONTAKT_MANAGING_DIRECTOR, FUNCTION_MANAGING_DIRECTOR, BOARDROLE_NONE,
         "Nuvarande VD är Anna Berg. Vill du byta VD?", false},
        {IDC_KONTAKT_SIGNING_AUDITOR, FUNCTION_SIGNING_AUDITOR, BOARDROLE_APPROVED_AUDITOR,
         "Nuvarande påskrivande revisor är Anna Berg. Vill du byta person?", true},
        {IDC_KONTAKT_SIGNING_AUDITOR, FUNCTION_SIGNING_AUDITOR, BOARDROLE_AUTHORISED_AUDITOR,
         "Nuvarande påskrivande revisor är Anna Berg. Vill du byta person?", false},
        {IDC_KONTAKT_SIGNS_ELECTRONICALLY, FUNCTION_SIGNS_ELECTRONICALLY, BOARDROLE_MEMBER,
         "Nuvarande person som har som granskar och signerar årsredovisningen är Anna Berg. Vill du byta person?",
         true},
        {IDC_KONTAKT_SIGNS_ELECTRONICALLY, FUNCTION_SIGNS_ELECTRONICALLY, BOARDROLE_DEPUTY_MEMBER,
         "Nuvarande person som har som granskar och signerar årsredovisningen är Anna Berg. Vill du byta person?",
         false},
    };
    ElectronicK2(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkBox << (c.yes ? " Ja" : " Nej"));
        CBoardList list{Person("Carl", "Dahl"), Person("Anna", "Berg", BOARDROLE_MEMBER)};
        SetFunction(list[1], c.code, true);
        CStyrelseKontakt record = Person("Eva", "Fors", c.role);
        CScriptedMessageBoxes boxes;
        boxes.QueueButton(c.yes ? 1 : 2);
        bool checked = false;
        EXPECT_EQ(Run(list, record,
                      [&](CDialog& d, CDialogDriver& driver) {
                          driver.Click(c.checkBox);
                          checked = d.IsDlgButtonChecked(c.checkBox) != 0;
                          driver.Click(1000);
                      }),
                  IDOK);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.question);
        ASSERT_EQ(boxes.Shown()[0].labels.size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].labels[0], "Ja");
        EXPECT_EQ(boxes.Shown()[0].labels[1], "Nej");
        EXPECT_EQ(boxes.Shown()[0].defaultButton, 2);
        EXPECT_EQ(boxes.Shown()[0].escapeAnswer, 2);
        EXPECT_EQ(checked, c.yes);
        EXPECT_EQ(HasFunction(list[1], c.code), !c.yes) << "the first person keeps the role only after Nej";
        EXPECT_EQ(HasFunction(record, c.code), c.yes);
        EXPECT_FALSE(HasAnyFunction(list[0]));
    }
}

// Nobody else holding the role, switching a flag off, and the person who holds it editing
// themselves: no question.
TEST_F(StyrelseKontaktDlgTest, NoQuestionWhenNobodyElseHoldsTheRole)
{
    CBoardList list{Person("Anna", "Berg"), Person("Carl", "Dahl")};
    list[0].managingDirector = true;
    CScriptedMessageBoxes boxes;
    // Anna herself: off and on again.
    EXPECT_EQ(Run(list, list[0],
                  [](CDialog&, CDialogDriver& driver) {
                      driver.Click(IDC_KONTAKT_MANAGING_DIRECTOR);
                      driver.Click(IDC_KONTAKT_MANAGING_DIRECTOR);
                      driver.Click(IDC_KONTAKT_SIGNATORY);
                      driver.Click(1000);
                  }),
              IDOK);
    // Carl: a flag nobody else has.
    EXPECT_EQ(Run(list, list[1],
                  [](CDialog&, CDialogDriver& driver) {
                      driver.Click(IDC_KONTAKT_DEPUTY_DIRECTOR);
                      driver.Click(1000);
                  }),
              IDOK);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(list[0].managingDirector);
    EXPECT_TRUE(list[0].signatory);
    EXPECT_TRUE(list[1].deputyManagingDirector);
}

// Choosing "Styrelseordförande" for a second person asks about the first; "Ja" leaves the first
// with no board role and no longer signing, "Nej" puts the earlier role back in the combo box.
TEST_F(StyrelseKontaktDlgTest, TheChairmanQuestion)
{
    ElectronicK2(true);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Ja" : "Nej");
        CBoardList list{Person("Anna", "Berg", BOARDROLE_CHAIRMAN)};
        list[0].boardSigns = true;
        CStyrelseKontakt record = Person("Carl", "Dahl", BOARDROLE_MEMBER);
        CScriptedMessageBoxes boxes;
        boxes.QueueButton(yes ? 1 : 2);
        int selected = -1;
        EXPECT_EQ(Run(list, record,
                      [&](CDialog& d, CDialogDriver& driver) {
                          driver.Choose(IDC_KONTAKT_ROLE, BOARDROLE_CHAIRMAN);
                          selected = static_cast<CComboBox*>(d.GetDlgItem(IDC_KONTAKT_ROLE))->GetCurSel();
                          driver.Click(1000);
                      }),
                  IDOK);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Nuvarande styrelseordförande är Anna Berg. Vill du byta styrelseordförande?");
        EXPECT_EQ(boxes.Shown()[0].defaultButton, 2);
        EXPECT_EQ(selected, yes ? BOARDROLE_CHAIRMAN : BOARDROLE_MEMBER);
        EXPECT_EQ(record.role, yes ? BOARDROLE_CHAIRMAN : BOARDROLE_MEMBER);
        EXPECT_EQ(list[0].role, yes ? BOARDROLE_NONE : BOARDROLE_CHAIRMAN);
        EXPECT_EQ(list[0].boardSigns, !yes);
    }
}

// An auditor's role enables "Påskrivande revisor"; a board role clears and disables it again.
// Only board roles enable the electronic signer.
TEST_F(StyrelseKontaktDlgTest, TheRoleEnablesTheSigningFlags)
{
    ElectronicK2(true);
    CBoardList list;
    CStyrelseKontakt record = Person("Eva", "Fors");
    bool auditorAtStart = true, auditorAsApproved = false, checkedAsApproved = false;
    bool auditorAsMember = true, checkedAsMember = true, signerAsMember = false, signerAsApproved = true;
    EXPECT_EQ(Run(list, record,
                  [&](CDialog& d, CDialogDriver& driver) {
                      auditorAtStart = Enabled(d, IDC_KONTAKT_SIGNING_AUDITOR);
                      driver.Choose(IDC_KONTAKT_ROLE, BOARDROLE_APPROVED_AUDITOR);
                      auditorAsApproved = Enabled(d, IDC_KONTAKT_SIGNING_AUDITOR);
                      signerAsApproved = Enabled(d, IDC_KONTAKT_SIGNS_ELECTRONICALLY);
                      driver.Click(IDC_KONTAKT_SIGNING_AUDITOR);
                      checkedAsApproved = d.IsDlgButtonChecked(IDC_KONTAKT_SIGNING_AUDITOR) != 0;
                      driver.Choose(IDC_KONTAKT_ROLE, BOARDROLE_MEMBER);
                      auditorAsMember = Enabled(d, IDC_KONTAKT_SIGNING_AUDITOR);
                      checkedAsMember = d.IsDlgButtonChecked(IDC_KONTAKT_SIGNING_AUDITOR) != 0;
                      signerAsMember = Enabled(d, IDC_KONTAKT_SIGNS_ELECTRONICALLY);
                      driver.Click(1000);
                  }),
              IDOK);
    EXPECT_FALSE(auditorAtStart);
    EXPECT_TRUE(auditorAsApproved);
    EXPECT_FALSE(signerAsApproved);
    EXPECT_TRUE(checkedAsApproved);
    EXPECT_FALSE(auditorAsMember);
    EXPECT_FALSE(checkedAsMember);
    EXPECT_TRUE(signerAsMember);
    EXPECT_EQ(record.role, BOARDROLE_MEMBER);
    EXPECT_FALSE(record.auditorSigns);
}

// OK with missing names names them on their own lines, puts the focus on the first missing
// one and keeps the dialog open; the record is not written.
TEST_F(StyrelseKontaktDlgTest, OkWithMissingNamesStaysOpen)
{
    struct Case
    {
        const char* first;
        const char* last;
        const char* message;
        int focus;
    };
    const Case cases[] = {
        {"", "", "Följande uppgifter saknas på kontakten:\n- Förnamn\n- Efternamn", IDC_KONTAKT_FIRST_NAME},
        {"Eva", "", "Följande uppgifter saknas på kontakten:\n- Efternamn", IDC_KONTAKT_LAST_NAME},
        {"", "Fors", "Följande uppgifter saknas på kontakten:\n- Förnamn", IDC_KONTAKT_FIRST_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CBoardList list;
        CStyrelseKontakt record = Person(c.first, c.last);
        record.email = "gammal@example.se";
        CScriptedMessageBoxes boxes;
        bool focusRight = false, stillOpen = false;
        EXPECT_EQ(Run(list, record,
                      [&](CDialog& d, CDialogDriver& driver) {
                          driver.SetText(IDC_KONTAKT_EMAIL, "ny@example.se");
                          driver.Click(1000);
                          PumpGuiEvents();
                          focusRight = CWnd::GetFocus() == d.GetDlgItem(c.focus);
                          stillOpen = d.IsWindowVisible() != 0;
                          driver.Click(IDCANCEL);
                      }),
                  IDCANCEL);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.message);
        EXPECT_TRUE(focusRight);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(record.email, "gammal@example.se") << "nothing written";
    }
}

// OK writes the working copy with the personal number in its standard form; Cancel leaves the
// record as it was, except what a question took from another person.
TEST_F(StyrelseKontaktDlgTest, OkWritesAndCancelKeepsTheRecord)
{
    CBoardList list{Person("Anna", "Berg")};
    list[0].managingDirector = true;
    CStyrelseKontakt record = Person("Eva", "Fors");
    CScriptedMessageBoxes boxes;
    boxes.QueueButton(1);
    EXPECT_EQ(Run(list, record,
                  [](CDialog&, CDialogDriver& driver) {
                      driver.SetText(IDC_KONTAKT_LAST_NAME, "Lind");
                      driver.Click(IDC_KONTAKT_MANAGING_DIRECTOR);
                      driver.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(record.lastName, "Fors");
    EXPECT_FALSE(record.managingDirector);
    EXPECT_FALSE(list[0].managingDirector) << "the question took the role at once";

    EXPECT_EQ(Run(list, record,
                  [](CDialog&, CDialogDriver& driver) {
                      driver.SetText(IDC_KONTAKT_LAST_NAME, "Lind");
                      driver.SetText(IDC_KONTAKT_PERSONAL_NUMBER, "121212-1212");
                      driver.SetText(IDC_KONTAKT_EMAIL, "eva@example.se");
                      driver.Click(IDC_KONTAKT_SIGNATORY);
                      driver.Click(1000);
                  }),
              IDOK);
    EXPECT_EQ(record.lastName, "Lind");
    EXPECT_EQ(record.email, "eva@example.se");
    EXPECT_EQ(record.personalNumber, "20121212-1212");
    EXPECT_TRUE(record.signatory);
    EXPECT_NE(FindByPersonalNumber(CBoardList{record}, "201212121212"), nullptr);
}

// Without electronic submission under K2 the electronic signer and the coordinator are hidden
// and their flags are cleared by any change; with it they show. The picture is of the latter.
TEST_F(StyrelseKontaktDlgTest, TheElectronicFlagsOnlyUnderElectronicK2)
{
    struct Case
    {
        int framework;
        int electronic;
        bool shown;
    };
    const Case cases[] = {{FRAMEWORK_K2, 0, false}, {FRAMEWORK_NONE, 1, false}, {FRAMEWORK_K3, 1, false},
                          {FRAMEWORK_K2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framework << " " << c.electronic);
        GetBokfData().m_Framework = c.framework;
        GetBokfData().SetElectronicFiling(c.electronic);
        CBoardList list{Person("Anna", "Berg", BOARDROLE_CHAIRMAN), Person("Carl", "Dahl", BOARDROLE_MEMBER)};
        list[0].firstName = "Anna-Karin";
        list[0].email = "anna-karin.berg@exempelbolaget.se";
        CStyrelseKontakt record = list[1];
        record.boardSigns = true;
        record.thirdSigns = true;
        bool signerShown = !c.shown, coordinatorShown = !c.shown;
        EXPECT_EQ(Run(list, record,
                      [&](CDialog& d, CDialogDriver& driver) {
                          signerShown = Visible(d, IDC_KONTAKT_SIGNS_ELECTRONICALLY);
                          coordinatorShown = Visible(d, IDC_KONTAKT_COORDINATOR);
                          if (c.shown) {
                              driver.SetText(IDC_KONTAKT_EMAIL, "carl.dahl@exempelbolaget.se");
                              driver.SetText(IDC_KONTAKT_INFORMATION, "Ledamot sedan 2010.");
                              EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/styrelse-kontakt.png"));
                          }
                          driver.Click(IDC_KONTAKT_DEPUTY_DIRECTOR);
                          driver.Click(1000);
                      }),
                  IDOK);
        EXPECT_EQ(signerShown, c.shown);
        EXPECT_EQ(coordinatorShown, c.shown);
        EXPECT_EQ(record.boardSigns, c.shown);
        EXPECT_EQ(record.thirdSigns, c.shown);
        EXPECT_TRUE(record.deputyManagingDirector);
    }
}

} // namespace

// A personal number typed on the keyboard is taken only when its check digit is right; a wrong
// one is named with the number's own message on OK, and the dialog stays open with the focus
// in the number.
TEST_F(StyrelseKontaktDlgTest, APersonalNumberTypedWithAWrongCheckDigitIsRefusedOnOk)
{
    struct Case
    {
        std::string century;  // "" when the form leaves it out
        std::string nine;     // year (two digits), month, day, serial
        bool hyphen;
        bool right;
    };
    const Case cases[] = {
        {"", "811218987", true, true},   {"", "811218987", true, false},  {"19", "460315123", true, true},
        {"19", "460315123", true, false}, {"19", "701101234", false, true}, {"19", "701101234", false, false},
    };
    for (const Case& c : cases) {
        const char last = c.right ? CheckDigit(c.nine) : WrongDigit(c.nine);
        const std::string typed =
            c.century + c.nine.substr(0, 6) + (c.hyphen ? "-" : "") + c.nine.substr(6) + std::string(1, last);
        SCOPED_TRACE(typed);
        CBoardList list;
        CStyrelseKontakt record = Person("Eva", "Fors");
        CScriptedMessageBoxes boxes;
        bool shown = false, stillOpen = false, focusInNumber = false;
        CString fieldText;
        Run(list, record, [&](CDialog& d, CDialogDriver& driver) {
            CWnd* number = d.GetDlgItem(IDC_KONTAKT_PERSONAL_NUMBER);
            ASSERT_NE(number, nullptr);
            number->SetFocus();
            PumpGuiEvents();
            wxUIActionSimulator sim;
            sim.Text(typed.c_str());
            // The display hands the keys back in their own time.
            WaitForGui([&] { return driver.Text(IDC_KONTAKT_PERSONAL_NUMBER).GetLength() >= 11; });
            WaitForGui([&] { return driver.Text(IDC_KONTAKT_PERSONAL_NUMBER) == CString(typed.c_str()); }, 3000);
            fieldText = driver.Text(IDC_KONTAKT_PERSONAL_NUMBER);
            if (&c == cases + 1) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/personnummer-fel-kontrollsiffra.png"));
            }
            ClickThroughDisplay(d.GetDlgItem(1000));
            shown = WaitForGui([&] { return !boxes.Shown().empty() || !record.personalNumber.IsEmpty(); });
            PumpGuiEvents();
            if (!record.personalNumber.IsEmpty())
                return;
            stillOpen = d.IsWindowVisible() != 0;
            focusInNumber = CWnd::GetFocus() == number;
            driver.Click(IDCANCEL);
        });
        EXPECT_EQ(fieldText, CString(typed.c_str())) << "the field shows what was typed";
        ASSERT_TRUE(shown) << "neither taken nor refused";
        if (c.right) {
            EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
            const std::string century = c.century.empty() ? "19" : c.century;
            EXPECT_EQ(record.personalNumber,
                      CString((century + c.nine.substr(0, 6) + "-" + c.nine.substr(6) + last).c_str()));
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString("Felaktigt organisations- eller personnummer."));
            EXPECT_TRUE(stillOpen);
            EXPECT_TRUE(focusInNumber);
            EXPECT_TRUE(record.personalNumber.IsEmpty()) << "nothing written";
        }
    }
}
