// The template row dialog under the test display: its titles, the types a closing allows, the
// checks of its OK step with their exact messages, where new and changed rows end up in the
// template, and the removal of base accounts that other rows also hold.

#include "../../support/app/DialogItems.h"
#include "StatementUiTestSupport.h"

#include "pages/accounts/AccountDialogs.h"
#include "platform/gui/Controls.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/statements/BrRrSkapaRad.h"
#include "pages/statements/BrRrTreeList.h"
#include "pages/statements/StatementCheckService.h"

#include <string>
#include <vector>

namespace {

// SetUp registers TreeList.dlg before it creates the host from this template id, then binds the
// tree list to the control kHostListId inside it.
constexpr UINT kHostTemplate = 29811;
constexpr int kHostListId = 1416;

// Answers the duplicate search with the findings set and records what it was asked.
class CFakeCheckService : public CStatementCheckService
{
public:
    // Construction installs the fake as the current service and keeps the one it replaced;
    // destruction puts that one back. A test therefore only needs the object in scope, and nested
    // fakes must end in reverse order, as locals do.
    CFakeCheckService() { m_previous = SetStatementCheckService(this); }
    ~CFakeCheckService() override { SetStatementCheckService(m_previous); }
    std::vector<CStatementCheckFinding> CheckBaseAccountInSeveralRows(const CString& baseAccounts, bool balanceSheet,
                                                                     uint32_t rowId) override
    {
        // One string per question: accounts, statement, row. A check of 2440 for balance sheet row
        // 111 is recorded as "2440 BR 111".
        asked.push_back(std::string(baseAccounts.GetString()) + (balanceSheet ? " BR " : " RR ") +
                        std::to_string(static_cast<int>(rowId)));
        return findings;
    }
    // Returned unchanged whatever accounts are asked about, so a test has to fill in findings that
    // match the intervals its rows really hold.
    std::vector<CStatementCheckFinding> findings;
    std::vector<std::string> asked;

private:
    // Only borrowed: it is handed back in the destructor and never deleted here, so the replaced
    // service must outlive this object.
    CStatementCheckService* m_previous = nullptr;
};

// Notes which rows had their linked schedule refreshed, in call order and with repeats kept. It is
// installed and removed by scope in the same way as the fake check service.
class CRecordingStatementHost : public CStatementHost
{
public:
    CRecordingStatementHost() { m_previous = SetStatementHost(this); }
    ~CRecordingStatementHost() override { SetStatementHost(m_previous); }
    void RefreshLinkedSchedule(uint32_t rowId) override { refreshed.push_back(static_cast<int>(rowId)); }
    std::vector<int> refreshed;

private:
    CStatementHost* m_previous = nullptr;
};

// The balance sheet each test starts from. The level decides the tree: 101, 103 and 102 lie below
// 100, 104 lies below 103, and 111 and 112 lie below 110. Ids do not follow the file order, since
// the sum 102 comes after 104. Many tests expect exact positions and intervals, so a change here
// shifts their results.
std::string Rows()
{
    return Lines({"#RUBRIK TILLGÅNGAR", "#ID 100", "#NIVÅ 0", "#TILLGÅNGSIDA", "#SLUT", "",
                  "#RUBRIK \"KASSA OCH BANK\"", "#ID 101", "#NIVÅ 1", "#INTERVALL 1910..1979", "#SLUT", "",
                  "#RUBRIK Kundfordringar", "#ID 103", "#NIVÅ 1", "#INTERVALL 1510..1519", "#SLUT", "",
                  "#RUBRIK \"Övriga fordringar\"", "#ID 104", "#NIVÅ 2", "#INTERVALL 1560..1569", "#SLUT", "",
                  "#SUMMA \"SUMMA TILLGÅNGAR\"", "#ID 102", "#NIVÅ 1", "#SLUT", "",
                  "#RUBRIK \"EGET KAPITAL OCH SKULDER\"", "#ID 110", "#NIVÅ 0", "#SLUT", "",
                  "#RUBRIK Leverantörsskulder", "#ID 111", "#NIVÅ 1", "#INTERVALL 2440", "#SLUT", "",
                  "#TOMRAD", "#ID 112", "#NIVÅ 1", "#SLUT", ""});
}

class BrRrSkapaRadTest : public StatementUiTest
{
protected:
    // Order matters: the dialog template must be registered before the host is created, and the
    // statement template read before the list builds its rows from it.
    void SetUp() override
    {
        StatementUiTest::SetUp();
        // Static because the registration outlasts a single test in the process. The flag is set
        // only after the assertion has passed, so a failed registration is tried again by the next
        // test.
        static bool registered = false;
        if (!registered) {
            CString error;
            ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/TreeList.dlg", error)) << error.GetString();
            registered = true;
        }
        ResetStatementContext();
        ASSERT_TRUE(GetBalanceSheetTemplate().ReadTemplateBytes(TemplateFile(Rows()), true, false));
        ASSERT_TRUE(host.Create(kHostTemplate, nullptr));
        ASSERT_TRUE(list.SubclassDlgItem(kHostListId, &host));
        list.RebuildRows();
        list.ExpandAll();
        host.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }
    // Clears the hooks that tests install before the window goes. Those lambdas capture locals of
    // the test by reference, so they must not be left for a later dialog to call.
    void TearDown() override
    {
        SetRowPrintPropertiesFunction(nullptr);
        ResetAccountPagesContext();
        host.DestroyWindow();
        PumpGuiEvents();
        StatementUiTest::TearDown();
    }

    CBrRrTreeNodePtrList& Template() { return GetBalanceSheetTemplate(); }
    // Looks the row up by id on each call, so a test can move or change rows and still ask for the
    // same one afterwards.
    CBrRrMallNodeInfo* Row(uint32_t id) { return Template().FindRow(id); }

    // "name/level/kind" of every row before the end marker.
    std::vector<std::string> Layout()
    {
        std::vector<std::string> out;
        // The end marker is itself a row in the list; stopping at it keeps it out of the expected
        // layouts.
        for (int i = 0; i < Template().GetCount() && Template().RowAt(i)->m_kind != BRRR_END; ++i) {
            const CBrRrMallNodeInfo* row = Template().RowAt(i);
            out.push_back(std::string(row->m_text.GetString()) + "/" + std::to_string(row->m_level) + "/" +
                          std::to_string(row->m_kind));
        }
        return out;
    }

    // Searches the parent list for an exact, case-sensitive name and gives the first match, or -1.
    // GetCurSel also gives -1 when nothing is selected, so a comparison of the two only proves
    // something for a name that is in the list.
    static int ParentItem(CDialog& d, const char* name)
    {
        auto* parents = static_cast<CComboBox*>(d.GetDlgItem(IDC_SKAPARAD_PARENT));
        for (int item = 0; item < parents->GetCount(); ++item) {
            CString text;
            parents->GetLBText(item, text);
            if (text == name)
                return item;
        }
        return -1;
    }
    static void ChooseParent(CDialog& d, const char* name)
    {
        const int item = ParentItem(d, name);
        // A failed assertion leaves only this helper, not the calling script, which goes on with
        // no new parent chosen.
        ASSERT_GE(item, 0) << name;
        CDialogDriver(d).Choose(IDC_SKAPARAD_PARENT, item);
    }
    // The control is used without a null check here and in Visible, so the id must exist in the
    // dialog.
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != 0; }
    // IsWindowVisible also depends on the parent windows, so this tells something about the
    // control only while the dialog itself is shown.
    static bool Visible(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != 0; }

    // Runs the dialog on the row; the script works in it.
    int Run(CBrRrMallNodeInfo* row, bool createMode, std::function<void(CDialog&)> script)
    {
        // Queued before DoModal, which does not return until the dialog has closed; the script is
        // what drives and ends it. The last constructor argument is fixed to true, so Run always
        // works on the balance sheet.
        QueueModalScript(std::move(script));
        CBrRrSkapaRad dialog(&list, row, createMode, true);
        const int result = static_cast<int>(dialog.DoModal());
        // Copied out before the dialog object goes out of scope. Each run overwrites both values,
        // so they describe the latest dialog only.
        created = dialog.m_CreatedRow;
        createdAccount = dialog.m_CreatedAccount;
        return result;
    }
    // Creates a row of the type under the parent with the text (and base accounts for a heading).
    int Create(int type, const char* parent, const char* text, const char* base = "", bool withSum = false)
    {
        // Only the input of the dialog. It is gone when Create returns, while tests go on reading
        // the created row, which therefore has to be a row held by the template.
        CBrRrMallNodeInfo blank;
        // Capturing by reference is fine here because the script runs inside DoModal, while the
        // arguments and the blank row still exist.
        return Run(&blank, true, [&](CDialog& d) {
            CDialogDriver driver(d);
            // The type comes first because it decides which of the other controls are shown and
            // enabled.
            driver.Click(type);
            ChooseParent(d, parent);
            driver.SetText(IDC_SKAPARAD_TEXT, text);
            // The other types have no use for base accounts, and the field is hidden for a sum, so
            // it is filled in for headings only.
            if (type == IDC_SKAPARAD_HEADING)
                driver.SetText(IDC_SKAPARAD_BASE, base);
            if (withSum)
                driver.Click(IDC_SKAPARAD_CREATE_SUM);
            driver.Click(IDC_SKAPARAD_OK);
            // Still visible means that OK was refused. Cancelling then ends the modal loop, and
            // the caller sees IDCANCEL instead of a test that hangs.
            if (d.IsWindowVisible())
                driver.Click(IDCANCEL);
        });
    }

    CDialog host;
    CBrRrTreeList list;
    CBrRrMallNodeInfo* created = nullptr;
    int createdAccount = 0;
};

// Builds the dialog directly because Run is tied to the balance sheet. A new row starts from a
// blank node and a change from row 101; only the title is looked at, so that row serves both
// statements.
TEST_F(BrRrSkapaRadTest, TheTitleIsTheFieldOfTheModeAndStatement)
{
    struct Case
    {
        bool createMode;
        bool balanceSheet;
        const char* title;
    } cases[] = {
        {true, true, "Välj vad som ska infogas i balansräkningen"},
        {false, true, "Ändra rad i balansräkningen"},
        {true, false, "Välj vad som ska infogas i resultaträkningen"},
        {false, false, "Ändra rad i resultaträkningen"},
    };
    for (const Case& c : cases) {
        CString title;
        // The title has to be read inside the script, since the window no longer exists when
        // DoModal has returned.
        QueueModalScript([&](CDialog& d) {
            d.GetWindowText(title);
            CDialogDriver(d).Click(IDCANCEL);
        });
        CBrRrMallNodeInfo blank;
        CBrRrSkapaRad dialog(&list, c.createMode ? &blank : Row(101), c.createMode, c.balanceSheet);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(title, c.title);
    }
}

// The name check covers rows of other kinds too: "summa tillgångar" collides with the sum row 102.
// It ignores case for Å and Ö as well as for plain letters, and the message quotes the text as
// typed, not as stored.
TEST_F(BrRrSkapaRadTest, ANewHeadingNamedLikeAnyRowInAnyCaseIsRefused)
{
    struct Case
    {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"Kassa och bank",
         "Rubriken 'Kassa och bank' finns redan.\nVälj Urval - Alla i Balansräkningsmallen för att se vilka rubriker "
         "som finns."},
        {"ÖVRIGA FORDRINGAR",
         "Rubriken 'ÖVRIGA FORDRINGAR' finns redan.\nVälj Urval - Alla i Balansräkningsmallen för att se vilka "
         "rubriker som finns."},
        {"summa tillgångar",
         "Rubriken 'summa tillgångar' finns redan.\nVälj Urval - Alla i Balansräkningsmallen för att se vilka "
         "rubriker som finns."},
    };
    const std::vector<std::string> before = Layout();
    for (const Case& c : cases) {
        // The boxes of earlier cases are still in the list, so each case counts from here and
        // expects exactly one more.
        const size_t shown = boxes.Shown().size();
        bool stayedOpen = false;
        CBrRrMallNodeInfo blank;
        EXPECT_EQ(Run(&blank, true,
                      [&](CDialog& d) {
                          CDialogDriver driver(d);
                          driver.Click(IDC_SKAPARAD_HEADING);
                          ChooseParent(d, "TILLGÅNGAR");
                          driver.SetText(IDC_SKAPARAD_TEXT, c.text);
                          driver.Click(IDC_SKAPARAD_OK);
                          // Read before the cancel below, which closes the dialog either way and
                          // would hide whether OK had already done so.
                          stayedOpen = d.IsWindowVisible() != 0;
                          EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_SKAPARAD_TEXT)) << c.text;
                          driver.Click(IDCANCEL);
                      }),
                  IDCANCEL);
        EXPECT_TRUE(stayedOpen) << c.text;
        ASSERT_EQ(boxes.Shown().size(), shown + 1) << c.text;
        EXPECT_EQ(std::string(boxes.Shown().back().text.GetString()), c.refusal);
        EXPECT_EQ(boxes.Shown().back().labels, std::vector<CString>{"OK"});
    }
    EXPECT_EQ(Layout(), before);
}

// The counterpart of the refusal for new headings: row 111 takes the name of row 101, differing
// only in case, without a message. The script first checks how the dialog is filled from an
// existing row.
TEST_F(BrRrSkapaRadTest, ChangingAHeadingToAnExistingNameIsAllowed)
{
    EXPECT_EQ(Run(Row(111), false,
                  [&](CDialog& d) {
                      CDialogDriver driver(d);
                      EXPECT_EQ(driver.Text(IDC_SKAPARAD_TEXT), "Leverantörsskulder");
                      EXPECT_EQ(driver.Text(IDC_SKAPARAD_BASE), "2440");
                      EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SKAPARAD_HEADING));
                      EXPECT_TRUE(Visible(d, IDC_SKAPARAD_RENAME_SCHEDULE));
                      EXPECT_FALSE(Visible(d, IDC_SKAPARAD_ASSET_SIDE)) << "not a top-level row";
                      EXPECT_FALSE(d.IsDlgButtonChecked(IDC_SKAPARAD_CREATE_SUM)) << "no sum below it";
                      // The parent list must open on the row's present parent, so that pressing OK
                      // without touching it leaves the row where it is.
                      EXPECT_EQ(ParentItem(d, "EGET KAPITAL OCH SKULDER"),
                                static_cast<CComboBox*>(d.GetDlgItem(IDC_SKAPARAD_PARENT))->GetCurSel());
                      for (int radio : {IDC_SKAPARAD_HEADING, IDC_SKAPARAD_SUM, IDC_SKAPARAD_EMPTY})
                          EXPECT_FALSE(Enabled(d, radio)) << "the kind of a row stays";
                      driver.SetText(IDC_SKAPARAD_TEXT, "kassa och bank");
                      driver.Click(IDC_SKAPARAD_OK);
                  }),
              IDOK);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Row(111)->m_text, "kassa och bank");
    EXPECT_EQ(Row(111)->m_kind, BRRR_HEADING);
}

TEST_F(BrRrSkapaRadTest, ANewHeadingWithItsSumGoesFirstBelowItsParentAndTheSumEndsItsSubtree)
{
    // Reading the next id does not use it up: the heading created below gets exactly this id and
    // its sum the one after.
    const uint32_t nextId = Template().NextRowId();
    // The interval is typed with a hyphen on purpose; it is stored as 1410..1419.
    ASSERT_EQ(Create(IDC_SKAPARAD_HEADING, "TILLGÅNGAR", "Varulager", "1410-1419", true), IDOK);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->RowId(), nextId);
    EXPECT_EQ(created->m_Intervals, "1410..1419");
    EXPECT_EQ(created->m_mark, 1) << "a new heading stays listed while only used rows are shown";
    // A new heading has no other children, so the row that ends its subtree is also the one
    // directly after it.
    const CBrRrMallNodeInfo* sum = Template().RowAt(Template().IndexOf(created) + 1);
    EXPECT_EQ(sum->RowId(), nextId + 1);
    // Levels come from the parent: TILLGÅNGAR is on 0, so Varulager gets 1 and its sum 2. The
    // sum's text is made from the heading's, with "S:a " in front.
    EXPECT_EQ(Layout(), (std::vector<std::string>{"TILLGÅNGAR/0/0", "Varulager/1/1", "S:a Varulager/2/3",
                                                  "KASSA OCH BANK/1/1", "Kundfordringar/1/1",
                                                  "Övriga fordringar/2/1", "SUMMA TILLGÅNGAR/1/3",
                                                  "EGET KAPITAL OCH SKULDER/0/0", "Leverantörsskulder/1/1",
                                                  "/1/5"}));
    EXPECT_EQ(list.GetSelectedRow(), created);

    // A new sum goes to the end of its parent's subtree, a new line first below the parent.
    ASSERT_EQ(Create(IDC_SKAPARAD_SUM, "Kundfordringar", "S:a kundfordringar"), IDOK);
    ASSERT_EQ(Create(IDC_SKAPARAD_LINE, "Kundfordringar", ""), IDOK);
    // Kundfordringar already holds Övriga fordringar, which tells the two placements apart: the
    // line "/2/4" lands before it and the sum after it. The sum keeps its typed text, with a small
    // k.
    EXPECT_EQ(Layout(), (std::vector<std::string>{"TILLGÅNGAR/0/0", "Varulager/1/1", "S:a Varulager/2/3",
                                                  "KASSA OCH BANK/1/1", "Kundfordringar/1/1", "/2/4",
                                                  "Övriga fordringar/2/1", "S:a kundfordringar/2/3",
                                                  "SUMMA TILLGÅNGAR/1/3", "EGET KAPITAL OCH SKULDER/0/0",
                                                  "Leverantörsskulder/1/1", "/1/5"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

// Presses OK twice, first with no type and then with a type but no parent. The single message box
// counted at the end shows that the first press was silent.
TEST_F(BrRrSkapaRadTest, ANewRowWithoutParentIsRefused)
{
    CBrRrMallNodeInfo blank;
    const std::vector<std::string> before = Layout();
    EXPECT_EQ(Run(&blank, true,
                  [&](CDialog& d) {
                      CDialogDriver driver(d);
                      // A new row has no parent preselected; the user must make the choice.
                      EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_SKAPARAD_PARENT))->GetCurSel(), -1);
                      // Without a type OK does nothing.
                      driver.Click(IDC_SKAPARAD_OK);
                      EXPECT_TRUE(boxes.Shown().empty());
                      driver.Click(IDC_SKAPARAD_EMPTY);
                      driver.Click(IDC_SKAPARAD_OK);
                      EXPECT_TRUE(d.IsWindowVisible());
                      driver.Click(IDCANCEL);
                  }),
              IDCANCEL);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Du måste ange var posten ska placeras");
    EXPECT_EQ(Layout(), before);
}

// Row 103 is tried below its own child 104 and below itself. Either would cut the subtree loose
// from the tree, so both get the same message.
TEST_F(BrRrSkapaRadTest, AParentInsideTheRowsOwnSubtreeIsRefused)
{
    // The written template is compared rather than Layout, which would miss a change in fields
    // such as the intervals.
    const std::string before = Template().TemplateBytes();
    for (const char* parent : {"Övriga fordringar", "Kundfordringar"}) {
        bool stayedOpen = false;
        EXPECT_EQ(Run(Row(103), false,
                      [&](CDialog& d) {
                          CDialogDriver driver(d);
                          ChooseParent(d, parent);
                          // The text is changed as well, so the comparison at the end would reveal
                          // an OK step that stored the text before it checked the parent.
                          driver.SetText(IDC_SKAPARAD_TEXT, "Kundfordringar ändrad");
                          driver.Click(IDC_SKAPARAD_OK);
                          stayedOpen = d.IsWindowVisible() != 0;
                          driver.Click(IDCANCEL);
                      }),
                  IDCANCEL);
        EXPECT_TRUE(stayedOpen) << parent;
        EXPECT_EQ(boxes.LastText(), "Kan inte flytta rad så att den kopplas till sig själv.") << parent;
    }
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(Template().TemplateBytes(), before) << "nothing changes before the refusal";
}

TEST_F(BrRrSkapaRadTest, AChangedRowMovesWithItsSubtreeBelowItsNewParent)
{
    // Row 103 takes 104 along and lands first below its new parent, ahead of row 111. Both parents
    // are on level 0, so the levels stay 1 and 2.
    ASSERT_EQ(Run(Row(103), false, [&](CDialog& d) {
                  ChooseParent(d, "EGET KAPITAL OCH SKULDER");
                  CDialogDriver(d).Click(IDC_SKAPARAD_OK);
              }),
              IDOK);
    // An empty row moves on to the end of its new parent's subtree.
    ASSERT_EQ(Run(Row(112), false, [&](CDialog& d) {
                  ChooseParent(d, "TILLGÅNGAR");
                  CDialogDriver(d).Click(IDC_SKAPARAD_OK);
              }),
              IDOK);
    // The empty row 112 comes after the sum 102, because the end of the subtree of TILLGÅNGAR lies
    // behind that sum.
    EXPECT_EQ(Layout(), (std::vector<std::string>{"TILLGÅNGAR/0/0", "KASSA OCH BANK/1/1", "SUMMA TILLGÅNGAR/1/3",
                                                  "/1/5", "EGET KAPITAL OCH SKULDER/0/0", "Kundfordringar/1/1",
                                                  "Övriga fordringar/2/1", "Leverantörsskulder/1/1"}));
}

// An empty text is valid and clears the intervals. Hyphens become two dots while commas and spaces
// stay, so "1910-1919, 1930" is stored as "1910..1919, 1930". An interval that runs backwards,
// such as 1979-1910, is refused with its own message.
TEST_F(BrRrSkapaRadTest, TheBaseAccountTextIsCheckedAndStoredWithDots)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        // Holds the stored intervals when the text is accepted, and the exact message when it is
        // refused.
        const char* storedOrMessage;
    } cases[] = {
        {"", true, ""},
        {"1910-1919, 1930", true, "1910..1919, 1930"},
        {"1910..19", false,
         "Felaktigt kontointervall (1910..19).\n\nAnge ett eller flera konton eller kontointervall med kommatecken "
         "mellan, t ex 1010..1079,1085,1090..1099"},
        {"1979-1910", false, "Felaktigt kontointervall (1979 är större än 1910)"},
    };
    for (const Case& c : cases) {
        // The accepted cases overwrite the intervals, so each case starts from the same value;
        // without this the check that a refusal leaves them alone would fail.
        Row(101)->m_Intervals = "1910..1979";
        bool focusOnBase = false;
        const int result = Run(Row(101), false, [&](CDialog& d) {
            CDialogDriver driver(d);
            driver.SetText(IDC_SKAPARAD_BASE, c.typed);
            driver.Click(IDC_SKAPARAD_OK);
            if (d.IsWindowVisible()) {
                focusOnBase = CWnd::GetFocus() == d.GetDlgItem(IDC_SKAPARAD_BASE);
                driver.Click(IDCANCEL);
            }
        });
        if (c.accepted) {
            EXPECT_EQ(result, IDOK) << c.typed;
            EXPECT_EQ(Row(101)->m_Intervals, c.storedOrMessage) << c.typed;
        } else {
            EXPECT_EQ(result, IDCANCEL) << c.typed;
            EXPECT_TRUE(focusOnBase) << c.typed;
            EXPECT_EQ(std::string(boxes.LastText().GetString()), c.storedOrMessage);
            EXPECT_EQ(Row(101)->m_Intervals, "1910..1979") << c.typed;
        }
    }
}

// Goes through the duplicate question with both answers, then an empty text, then a single
// finding. The steps build on each other: each starts from the intervals and the box count that
// the previous one left.
TEST_F(BrRrSkapaRadTest, TheDuplicateQuestionCutsTheSharedAccountsOutOfTheOtherRows)
{
    CFakeCheckService service;
    CRecordingStatementHost statementHost;
    // The first finding has row id 0 and does not appear in the question; the two others do, with
    // the tab between interval and name shown as a space.
    service.findings = {{"Kontokontroll", "", true, 0},
                        {"1910..1979\tKASSA OCH BANK", "", false, 101},
                        {"1510..1519\tKundfordringar", "", false, 103}};
    // Sets the base accounts of row 111 and presses OK. After a "no" the dialog is still open, so
    // it is cancelled to let the run end.
    auto change = [&](const char* base) {
        return Run(Row(111), false, [&](CDialog& d) {
            CDialogDriver driver(d);
            driver.SetText(IDC_SKAPARAD_BASE, base);
            driver.Click(IDC_SKAPARAD_OK);
            if (d.IsWindowVisible())
                driver.Click(IDCANCEL);
        });
    };

    boxes.QueueButton(2); // "&Nej": the dialog stays and nothing changes
    EXPECT_EQ(change("1515..1935,2440"), IDCANCEL);
    EXPECT_EQ(Row(101)->m_Intervals, "1910..1979");
    EXPECT_EQ(Row(111)->m_Intervals, "2440");

    boxes.QueueButton(1);
    // The same accounts as before, now with a hyphen. Both searches are recorded with dots, which
    // shows that the text is normalised before the service is asked.
    EXPECT_EQ(change("1515-1935,2440"), IDOK);
    EXPECT_EQ(service.asked, (std::vector<std::string>{"1515..1935,2440 BR 111", "1515..1935,2440 BR 111"}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const MessageBoxRequest& question = boxes.Shown().back();
    EXPECT_EQ(std::string(question.text.GetString()),
              "Ett konto i baskontointervallet finns redan på en annan rad. Kontot finns på nedanstående rad:\n\n"
              "Baskontointervall Balans-/Resultaträkningsrad\n1910..1979 KASSA OCH BANK\n1510..1519 Kundfordringar"
              "\n\nSka alla dubblettkonton tas bort från ovanstående rader?");
    EXPECT_EQ(question.labels, (std::vector<CString>{"&Ja", "&Nej"}));
    // Only the overlap with 1515..1935 is cut: 1910..1979 loses 1910..1935 and keeps 1936..1979,
    // while 1510..1519 loses 1515..1519 and keeps 1510..1514.
    EXPECT_EQ(Row(101)->m_Intervals, "1936..1979");
    EXPECT_EQ(Row(103)->m_Intervals, "1510..1514");
    EXPECT_EQ(Row(111)->m_Intervals, "1515..1935,2440");
    // Both the rows that lost accounts and the edited row must refresh their schedules. Order and
    // repeats are left open, so only presence is tested.
    for (int id : {101, 103, 111})
        EXPECT_NE(std::find(statementHost.refreshed.begin(), statementHost.refreshed.end(), id),
                  statementHost.refreshed.end())
            << id;

    // An empty text shares no account: the search is not asked and the intervals go.
    service.asked.clear();
    EXPECT_EQ(change(""), IDOK);
    EXPECT_TRUE(service.asked.empty());
    EXPECT_EQ(Row(111)->m_Intervals, "");
    EXPECT_EQ(boxes.Shown().size(), 2u);

    // One finding line asks about one row.
    service.findings.resize(2);
    boxes.QueueButton(2);
    EXPECT_EQ(change("1950"), IDCANCEL);
    EXPECT_NE(boxes.LastText().Find("Balans-/Resultaträkningsrad\n1910..1979 KASSA OCH BANK\n\nSka"), -1);
    EXPECT_NE(boxes.LastText().Find("från ovanstående rad?"), -1);
}

// The period type and framework are set before each dialog opens, and the controls are read as
// they stand then. A K2 annual closing locks every type, while a K2 interim report locks headings
// and sums only.
TEST_F(BrRrSkapaRadTest, TheClosingsRulesDecideWhichTypesCanBeChosen)
{
    struct Case
    {
        int periodType;
        int framework;
        bool anyType;
        bool headingAndSum;
    } cases[] = {
        {PERIODTYPE_ANNUAL, 3, true, true},
        {PERIODTYPE_ANNUAL, FRAMEWORK_K2, false, false},
        // The K2 rules in an interim report: no headings or sums, the other types can be made.
        {PERIODTYPE_INTERIM, FRAMEWORK_K2, true, false},
    };
    for (const Case& c : cases) {
        GetBokfData().SetPeriodType(c.periodType);
        GetBokfData().m_Framework = c.framework;
        CBrRrMallNodeInfo blank;
        Run(&blank, true, [&](CDialog& d) {
            EXPECT_EQ(Enabled(d, IDC_SKAPARAD_HEADING), c.headingAndSum) << c.framework;
            EXPECT_EQ(Enabled(d, IDC_SKAPARAD_SUM), c.headingAndSum) << c.framework;
            for (int radio : {IDC_SKAPARAD_ACCOUNT, IDC_SKAPARAD_LINE, IDC_SKAPARAD_EMPTY, IDC_SKAPARAD_PAGEBREAK})
                EXPECT_EQ(Enabled(d, radio), c.anyType) << radio;
            EXPECT_EQ(Enabled(d, IDC_SKAPARAD_PARENT), c.anyType);
            // A type can be picked only where some are open; picking one must not lock the parent
            // list.
            if (c.anyType) {
                CDialogDriver(d).Click(IDC_SKAPARAD_EMPTY);
                EXPECT_TRUE(Enabled(d, IDC_SKAPARAD_PARENT)) << c.framework;
            }
            CDialogDriver(d).Click(IDCANCEL);
        });
    }
    // In a K2 annual closing the texts of headings and the parent cannot change either.
    GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    // The framework is still K2 from the last case above, so the period type is all that had to be
    // set back. Reordering the cases would change what is tested here.
    Run(Row(101), false, [&](CDialog& d) {
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_TEXT));
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_PARENT));
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_RENAME_SCHEDULE));
        CDialogDriver(d).Click(IDCANCEL);
    });
}

// The first dialog switches between types to see the controls change and is then cancelled. The
// second edits row 100 with a print-properties function registered, which is what enables that
// button.
TEST_F(BrRrSkapaRadTest, TheControlsFollowTheTypeAndPrintPropertiesNeedARegisteredDialog)
{
    CBrRrMallNodeInfo blank;
    Run(&blank, true, [&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(IDC_SKAPARAD_HEADING);
        EXPECT_TRUE(Visible(d, IDC_SKAPARAD_BASE));
        EXPECT_TRUE(Visible(d, IDC_SKAPARAD_PRINT_PROPERTIES));
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_PRINT_PROPERTIES)) << "no print-properties dialog registered";
        EXPECT_TRUE(Enabled(d, IDC_SKAPARAD_CREATE_SUM));
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_CREATE_ACCOUNT));
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_RENAME_SCHEDULE));
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_ASSET_SIDE));
        ChooseParent(d, "TILLGÅNGAR");
        driver.SetText(IDC_SKAPARAD_TEXT, "Varulager");
        driver.SetText(IDC_SKAPARAD_BASE, "1410..1419");
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/mallrad.png"));

        // An account is not made by the OK step, so OK is locked and the button that creates an
        // account is the way on. The next type, a sum, must unlock OK again.
        driver.Click(IDC_SKAPARAD_ACCOUNT);
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_OK));
        EXPECT_TRUE(Visible(d, IDC_SKAPARAD_CREATE_ACCOUNT));
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_TEXT));
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_PARENT));
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_BASE));
        driver.Click(IDC_SKAPARAD_SUM);
        EXPECT_TRUE(Enabled(d, IDC_SKAPARAD_OK));
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_BASE));
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_CREATE_SUM));
        driver.Click(IDC_SKAPARAD_LINE);
        EXPECT_FALSE(Visible(d, IDC_SKAPARAD_PRINT_PROPERTIES));
        // For a line the text field is locked, not hidden as it is for an account.
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_TEXT));
        driver.Click(IDCANCEL);
    });

    std::vector<uint32_t> opened;
    // Stays registered after this test body ends; TearDown removes it, which matters because it
    // refers to the local list.
    SetRowPrintPropertiesFunction([&](CBrRrMallNodeInfo& row, bool balanceSheet, CWnd*) {
        EXPECT_TRUE(balanceSheet);
        opened.push_back(row.RowId());
        return true;
    });
    // A top-level heading of the balance sheet shows its asset-side mark.
    Run(Row(100), false, [&](CDialog& d) {
        EXPECT_TRUE(Visible(d, IDC_SKAPARAD_ASSET_SIDE));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SKAPARAD_ASSET_SIDE));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SKAPARAD_CREATE_SUM)) << "its sum lies directly below it";
        EXPECT_FALSE(Enabled(d, IDC_SKAPARAD_PARENT)) << "a top-level row";
        EXPECT_TRUE(Enabled(d, IDC_SKAPARAD_PRINT_PROPERTIES));
        EXPECT_TRUE(Visible(d, IDC_SKAPARAD_RENAME_SCHEDULE));
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(GetTestProgramFolder() + "/mallrad-andra.png"));
        CDialogDriver(d).Click(IDC_SKAPARAD_PRINT_PROPERTIES);
        // The box was checked when the dialog opened, so one click clears it and OK stores false
        // in the row.
        CDialogDriver(d).Click(IDC_SKAPARAD_ASSET_SIDE);
        CDialogDriver(d).Click(IDC_SKAPARAD_OK);
    });
    EXPECT_EQ(opened, std::vector<uint32_t>{100});
    EXPECT_FALSE(Row(100)->m_AssetSide);
    EXPECT_TRUE(boxes.Shown().empty()) << "a top-level row needs no parent";
}

} // namespace

namespace {

TEST_F(BrRrSkapaRadTest, CreateAccountClosesTheDialogOnlyWhenAnAccountWasCreated)
{
    std::vector<int> answers = {0, 4711};
    int asked = 0;
    GetAccountPagesContext().createAccountDialog = [&](const CString&, CWnd*) { return answers[asked++]; };
    const std::vector<std::string> before = Layout();
    CBrRrMallNodeInfo blank;
    bool openAfterCancel = false;
    EXPECT_EQ(Run(&blank, true,
                  [&](CDialog& d) {
                      CDialogDriver driver(d);
                      driver.Click(IDC_SKAPARAD_ACCOUNT);
                      ASSERT_TRUE(Visible(d, IDC_SKAPARAD_CREATE_ACCOUNT));
                      driver.Click(IDC_SKAPARAD_CREATE_ACCOUNT);
                      openAfterCancel = d.IsWindowVisible() != 0;
                      // No cancel follows: this click gets an account number, and that closes the
                      // dialog with IDOK.
                      driver.Click(IDC_SKAPARAD_CREATE_ACCOUNT);
                  }),
              IDOK);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(createdAccount, 4711);
    // The account is handed back by number only; no template row is made for it.
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(Layout(), before) << "the editor places the account when it relinks";
}

} // namespace

namespace {

TEST_F(BrRrSkapaRadTest, RenamingAHeadingRenamesItsScheduleOnlyWhenAsked)
{
    RegisterMainScheduleType();
    struct Cleanup
    {
        // Runs on each way out, also when an assertion ends the test early. The schedule tree and
        // collection are global, so their contents would otherwise reach the tests that follow.
        ~Cleanup()
        {
            GetScheduleTree().DeleteAll();
            GetScheduleCollection().RemoveAll();
        }
    } cleanup;
    auto node = std::make_unique<CBilageNodeInfo>(2, "Leverantörsskulder", TREEKIND_DOCUMENT, 0,
                                                  GetScheduleTree().GetNextId());
    node->m_scheduleType = kMainScheduleType;
    node->m_category = NODECAT_SCHEDULE;
    // Taken before the node is moved into the tree, which owns it from then on; the pointer is
    // good until the cleanup empties the tree.
    CBilageNodeInfo* schedule = node.get();
    GetScheduleTree().Append(std::move(node));
    ASSERT_GE(schedule->CreateScheduleObject(), 0);
    // This slot ties the schedule to row 111, and the lookup by row confirms it before any
    // renaming is tried.
    schedule->AddLinkSlot(111);
    ASSERT_EQ(FindMainScheduleNodeForRow(111), schedule);

    // The pass without renaming must come first: it expects the schedule to have its original
    // name, which the second pass replaces.
    for (bool rename : {false, true}) {
        const char* text = rename ? "Skulder till leverantörer" : "Leverantörer";
        EXPECT_EQ(Run(Row(111), false,
                      [&](CDialog& d) {
                          CDialogDriver driver(d);
                          // The choice is not remembered between dialogs; the box starts cleared
                          // each time and has to be clicked.
                          EXPECT_FALSE(d.IsDlgButtonChecked(IDC_SKAPARAD_RENAME_SCHEDULE));
                          driver.SetText(IDC_SKAPARAD_TEXT, text);
                          if (rename)
                              driver.Click(IDC_SKAPARAD_RENAME_SCHEDULE);
                          driver.Click(IDC_SKAPARAD_OK);
                      }),
                  IDOK);
        EXPECT_EQ(Row(111)->m_text, text);
        EXPECT_EQ(schedule->m_text, rename ? text : "Leverantörsskulder");
    }
}

} // namespace
