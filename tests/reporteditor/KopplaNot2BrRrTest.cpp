// The note-to-row link dialog under the test display, over two small statement templates with
// account rows placed under their headings: which rows the list offers by income-statement form
// and selection, what the dialog shows at opening, what the selection does to unsaved checks,
// what OK stores in the heading manager's scratch heading and when the dialog may open at all.

#include "ArDialogTestSupport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/ReportDoc.h"
#include "pages/report/ArRubMan.h"
#include "reporteditor/KopplaNot2BrRr.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a complete template text from its inner lines: a version line first, an end mark last and
// CRLF after every line. Empty strings become blank lines between the blocks.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string out = "#VERSION 1\r\n";
    for (const char* line : lines)
        out += std::string(line) + "\r\n";
    return out + "#FILSLUT\r\n";
}

// "Kundfordringar" holds only an account without a balance; "Varulager" has a sum row below it.
std::string BalanceSheet()
{
    // The ids are deliberately not in rising order, 102 comes after 105. A list that follows the
    // template must therefore give 104, 105, 102, 110, which a list sorted by id would not.
    return Lines({"#RUBRIK TILLGÅNGAR", "#ID 100", "#NIVÅ 0", "#TILLGÅNGSIDA", "#SLUT", "",
                  "#RUBRIK \"Kassa och bank\"", "#ID 101", "#NIVÅ 1", "#INTERVALL 1910..1979", "#SLUT", "",
                  "#RUBRIK Kundfordringar", "#ID 103", "#NIVÅ 1", "#INTERVALL 1510..1519", "#SLUT", "",
                  "#RUBRIK Varulager", "#ID 104", "#NIVÅ 1", "#SLUT", "",
                  "#SUMMA \"Summa\\nvarulager\"", "#ID 105", "#NIVÅ 2", "#SLUT", "",
                  "#SUMMA \"SUMMA TILLGÅNGAR\"", "#ID 102", "#NIVÅ 1", "#SLUT", "",
                  "#RUBRIK \"EGET KAPITAL OCH SKULDER\"", "#ID 110", "#NIVÅ 0", "#SLUT", "",
                  "#RUBRIK Leverantörsskulder", "#ID 111", "#NIVÅ 1", "#INTERVALL 2440", "#SLUT", ""});
}

std::string IncomeStatement()
{
    return Lines({"#RUBRIK RESULTAT", "#ID 200", "#NIVÅ 0", "#SLUT", "",
                  "#RUBRIK Nettoomsättning", "#ID 201", "#NIVÅ 1", "#INTERVALL 3000..3799", "#SLUT", ""});
}

// Puts an account row directly after its heading and one level below it, as if the account had
// been sorted into the statement. The assertions leave only this helper when they fail; the
// failure is recorded and the calling SetUp goes on.
void PlaceAccount(CBrRrTreeNodePtrList& rows, uint32_t headingId, const char* name, uint32_t id)
{
    CBrRrMallNodeInfo* heading = rows.FindRow(headingId);
    ASSERT_NE(heading, nullptr);
    ASSERT_TRUE(rows.InsertAfter(std::make_unique<CBrRrMallNodeInfo>(heading->m_level + 1, name, BRRR_ACCOUNT, id),
                                 heading));
}

// The two expected lists differ only in "Kundfordringar", id 103, whose one account has no
// balance. The account rows placed in SetUp do not appear in either list; only headings and sums
// can be linked.
const std::vector<std::string> kBalanceAll = {"TILLGÅNGAR",       "Kassa och bank",  "Kundfordringar",
                                              "Varulager",        "Summa varulager", "SUMMA TILLGÅNGAR",
                                              "EGET KAPITAL OCH SKULDER", "Leverantörsskulder"};
const std::vector<std::string> kBalanceUsed = {"TILLGÅNGAR",       "Kassa och bank",  "Varulager",
                                               "Summa varulager",  "SUMMA TILLGÅNGAR", "EGET KAPITAL OCH SKULDER",
                                               "Leverantörsskulder"};
const std::vector<int> kBalanceAllIds = {100, 101, 103, 104, 105, 102, 110, 111};
const std::vector<int> kBalanceUsedIds = {100, 101, 104, 105, 102, 110, 111};

// The four vectors run in parallel: index i in each of them describes list item i. A copy is taken
// so that a test can compare the whole list at one moment, whatever happens to the control
// afterwards.
struct ListState
{
    std::vector<std::string> texts;
    std::vector<int> ids;
    std::vector<int> checks;
    std::vector<bool> enabled;
};

ListState StateOf(CCheckListBox& list)
{
    ListState state;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        state.texts.emplace_back(text);
        // The item data carries the row id that a link is stored under, so it identifies a row
        // even when the selection changes its position.
        state.ids.push_back(static_cast<int>(list.GetItemData(i)));
        state.checks.push_back(list.GetCheck(i));
        state.enabled.push_back(list.IsEnabled(i) != FALSE);
    }
    return state;
}

// Positions shift between the two selections, so the tests look rows up by id. A row that is not
// listed gives -1, which ClickBox rejects.
int IndexOfId(CCheckListBox& list, int id)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (static_cast<int>(list.GetItemData(i)) == id)
            return i;
    return -1;
}

// A click in the check box of a row, as the user makes it.
void ClickBox(CCheckListBox& list, int index)
{
    ASSERT_GE(index, 0);
    const int height = list.GetItemHeight(0);
    const LPARAM at = MAKELPARAM(4u, static_cast<unsigned>((index - list.GetTopIndex()) * height + height / 2));
    DeliverInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    DeliverInput(list.m_hWnd, WM_LBUTTONUP, 0, at);
}

// Stands in for the program's data host so that a test can switch write access on and off.
class CWriteHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return writable; }
    bool writable = true;
};

class KopplaNot2BrRrTest : public ArDialogTest
{
protected:
    // Fills the global templates, accounts and settings that the dialog reads. The order counts:
    // the templates are emptied before they are read, and the account rows can be placed only when
    // their headings exist. The manager ends up with a new, unlinked document as its scratch
    // heading.
    void SetUp() override
    {
        ArDialogTest::SetUp();
        m_previousHost = SetDataHost(&m_host);
        CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        br.DeleteAll();
        rr.DeleteAll();
        ASSERT_TRUE(br.ReadTemplateBytes(BalanceSheet(), true, false));
        ASSERT_TRUE(rr.ReadTemplateBytes(IncomeStatement(), false, false));
        PlaceAccount(br, 101, "1930 Företagskonto", 5001);
        PlaceAccount(br, 103, "1510 Kundfordringar", 5002);
        PlaceAccount(br, 111, "2440 Leverantörsskulder", 5003);
        PlaceAccount(rr, 201, "3010 Försäljning", 5004);
        GetKontoHanterare().Clear();
        // What makes a row used: 1930 and 3010 have a book balance, while 2440 has only a balance
        // from the previous year and still keeps "Leverantörsskulder" in the used-only list.
        // Account 1510 exists but has no amount, so its heading drops out.
        GetKontoHanterare().GetOrCreateAccount(1930)->m_BookBalance = CNum2(500.0);
        GetKontoHanterare().GetOrCreateAccount(1510);
        GetKontoHanterare().GetOrCreateAccount(2440)->m_PrevYearBalance = CNum2(-200.0);
        GetKontoHanterare().GetOrCreateAccount(3010)->m_BookBalance = CNum2(-900.0);
        GetStatementContext().m_ShowAllRows = false;
        GetBokfData().m_IncomeStatementForm.SetValue(0);
        m_manager.Reset();
        m_manager.SetNewDocument(1);
    }
    // Empties the global accounts and templates and puts the earlier data host back. The last step
    // is essential because m_host is a member of the fixture and the global pointer must not
    // outlive it.
    void RestoreServices() override
    {
        GetKontoHanterare().Clear();
        GetBalanceSheetTemplate().DeleteAll();
        GetIncomeStatementTemplate().DeleteAll();
        SetDataHost(m_previousHost);
    }
    // Reads the manager's scratch heading, where OK stores its result, and not the state of the
    // list. A tick that has not been stored therefore does not count as linked.
    bool Linked(int id) const { return m_manager.Scratch().m_noteDefinition.HasRowId(id); }
    int Numbered() const { return m_manager.Scratch().m_numberedNote; }

    // Runs the dialog with the script; its result.
    INT_PTR Run(bool ownNote, const std::function<void(CKopplaNot2BrRr&, CDialogDriver&)>& script)
    {
        CKopplaNot2BrRr dialog(m_manager, ownNote);
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            CDialogDriver driver(d);
            script(dialog, driver);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }

    CWriteHost m_host;
    CDataHost* m_previousHost = nullptr;
    CArRubMan m_manager;
    CScriptedMessageBoxes m_boxes;
};

} // namespace

TEST_F(KopplaNot2BrRrTest, TheListOffersTheRowsOfBothStatementsByIncomeFormAndSelection)
{
    // Only the dialog template is used here, without the dialog class, so that FillNoteRowList can
    // be called directly with any combination of form and selection.
    CDialog host(IDD_KOPPLA_NOT);
    ASSERT_TRUE(host.Create(IDD_KOPPLA_NOT));
    CCheckListBox list;
    ASSERT_TRUE(list.SubclassDlgItem(IDC_KOPPLANOT_ROWS, &host));
    const auto concat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> income = {"RESULTAT", "Nettoomsättning"};
    const struct
    {
        int form;
        bool showAll;
        std::vector<std::string> texts;
    } cases[] = {
        {0, true, concat(kBalanceAll, income)},
        {0, false, concat(kBalanceUsed, income)},
        {2, false, concat(kBalanceUsed, income)},
        {3, true, kBalanceAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "form " << c.form << " all " << c.showAll);
        GetBokfData().m_IncomeStatementForm.SetValue(c.form);
        FillNoteRowList(&list, c.showAll);
        const ListState state = StateOf(list);
        EXPECT_EQ(state.texts, c.texts);
        EXPECT_FALSE(GetStatementContext().m_ShowAllRows) << "the setting is put back";
        // Balance-sheet top-level headings can be ticked, income-statement ones cannot.
        for (size_t i = 0; i < state.texts.size(); ++i) {
            const bool incomeTop = state.texts[i] == "RESULTAT";
            EXPECT_EQ(state.enabled[i], !incomeTop) << state.texts[i];
        }
        const std::vector<int>& ids = c.showAll ? kBalanceAllIds : kBalanceUsedIds;
        // Only the leading ids are compared, since the income-statement rows that may follow have
        // ids of their own.
        EXPECT_EQ(std::vector<int>(state.ids.begin(), state.ids.begin() + static_cast<long>(ids.size())), ids);
    }

    // By function: a caption that cannot be ticked, then the function statement's rows by their
    // Swedish names and row keys, the same for either selection.
    ResetRRFunkFiguresToTable(GetBokfData().m_RRFunk);
    GetBokfData().m_IncomeStatementForm.SetValue(1);
    for (bool showAll : {false, true}) {
        FillNoteRowList(&list, showAll);
        const ListState state = StateOf(list);
        const size_t balanceRows = (showAll ? kBalanceAll : kBalanceUsed).size();
        // Guards the reads at balanceRows and balanceRows + 1 that follow; without it a short list
        // would be read past its end.
        ASSERT_GT(state.texts.size(), balanceRows + 2);
        EXPECT_EQ(state.texts[balanceRows], kFunctionStatementCaption);
        EXPECT_EQ(state.ids[balanceRows], 0);
        EXPECT_FALSE(state.enabled[balanceRows]);
        EXPECT_EQ(state.texts[balanceRows + 1], "Nettoomsättning");
        // The function rows are not template rows and get keys far above the template ids,
        // 2000000001 against 201 for the heading of the same name, so the two kinds cannot be
        // confused in a stored link. The value still fits in an int.
        EXPECT_EQ(state.ids[balanceRows + 1], 2000000001);
        // One caption is subtracted besides the balance rows. With all rows shown the list has 8 +
        // 1 + 22 = 31 items, with used rows only 7 + 1 + 22 = 30.
        EXPECT_EQ(state.texts.size() - balanceRows - 1, 22u) << "the 25 rows but the three empty ones";
        for (size_t i = balanceRows + 1; i < state.texts.size(); ++i) {
            EXPECT_FALSE(state.texts[i].empty());
            EXPECT_EQ(state.texts[i].find("^^"), std::string::npos) << state.texts[i];
            EXPECT_TRUE(state.enabled[i]);
        }
    }
    // A null list must be accepted without any effect.
    FillNoteRowList(nullptr, true);
    host.DestroyWindow();
}

TEST_F(KopplaNot2BrRrTest, OpeningShowsTheNumberedStateTheLinksAndWhetherTheListCanBeUsed)
{
    const struct
    {
        const char* name;
        bool newDocument;
        int numbered;
        bool ownNote;
        bool boxChecked;
        bool listEnabled;
        bool filled;
        bool checksShown;
    } cases[] = {
        {"a numbered note", true, 1, false, true, true, true, true},
        {"a heading not yet numbered", true, 0, false, false, false, true, false},
        {"an own note not yet numbered", true, 0, true, true, true, true, true},
        {"a heading that belongs nowhere", false, 1, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager.Reset();
        m_manager.SetNewDocument(c.newDocument ? 1 : 0);
        m_manager.SetNumberedNote(c.numbered);
        // The same two links are stored in every case, one from each statement, so missing ticks
        // can only come from the dialog's choice not to show them.
        m_manager.AddNoteRow(101);
        m_manager.AddNoteRow(201);
        EXPECT_EQ(Run(c.ownNote,
                      [&](CKopplaNot2BrRr& dialog, CDialogDriver& driver) {
                          CString title;
                          dialog.GetWindowText(title);
                          EXPECT_EQ(title, "Koppla notreferens");
                          const auto* box = static_cast<CButton*>(driver.Item(IDC_KOPPLANOT_NUMBERED));
                          EXPECT_EQ(box->GetCheck() == BST_CHECKED, c.boxChecked);
                          EXPECT_EQ(dialog.Rows().IsWindowEnabled() != FALSE, c.listEnabled);
                          EXPECT_EQ(dialog.Rows().GetCount() > 0, c.filled);
                          // Selection 0 is the used-only choice, and the radio button has to agree
                          // with it.
                          EXPECT_EQ(dialog.GetSelection(), 0);
                          EXPECT_EQ(static_cast<CButton*>(driver.Item(IDC_KOPPLANOT_USED))->GetCheck(),
                                    BST_CHECKED);
                          if (c.filled) {
                              const ListState state = StateOf(dialog.Rows());
                              for (size_t i = 0; i < state.ids.size(); ++i) {
                                  const bool linked = state.ids[i] == 101 || state.ids[i] == 201;
                                  EXPECT_EQ(state.checks[i], c.checksShown && linked ? 1 : 0) << state.texts[i];
                              }
                          }
                          driver.Click(IDCANCEL);
                      }),
                  IDCANCEL);
        // The own-note case is the telling one: the box was shown ticked while the stored flag is
        // 0, and it must still be 0 after cancelling.
        EXPECT_EQ(Numbered(), c.numbered) << "Avbryt changes nothing";
        EXPECT_TRUE(Linked(101));
    }
}

TEST_F(KopplaNot2BrRrTest, TheListScrollsToTheRowBeforeTheFirstLinkedRow)
{
    // Enough sum rows that the list must scroll.
    std::vector<std::string> lines;
    // Forty sum rows with ids 300 to 339 replace the balance sheet, so a row's position in the
    // list is its id minus 300.
    for (int i = 0; i < 40; ++i) {
        lines.push_back("#SUMMA \"Summa " + std::to_string(i) + "\"");
        lines.push_back("#ID " + std::to_string(300 + i));
        lines.push_back("#NIVÅ 1");
        lines.push_back("#SLUT");
    }
    std::string text = "#VERSION 1\r\n";
    for (const auto& line : lines)
        text += line + "\r\n";
    text += "#FILSLUT\r\n";
    GetBalanceSheetTemplate().DeleteAll();
    ASSERT_TRUE(GetBalanceSheetTemplate().ReadTemplateBytes(text, true, false));
    const struct
    {
        std::vector<int> links;
        int top;
    } cases[] = {{{320, 325}, 19}, {{300}, 0}, {{}, 0}, {{301}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        m_manager.Reset();
        m_manager.SetNewDocument(1);
        m_manager.SetNumberedNote(1);
        for (int id : c.links)
            m_manager.AddNoteRow(id);
        Run(false, [&](CKopplaNot2BrRr& dialog, CDialogDriver& driver) {
            EXPECT_EQ(dialog.Rows().GetTopIndex(), c.top);
            driver.Click(IDCANCEL);
        });
    }
}

TEST_F(KopplaNot2BrRrTest, ChangingTheSelectionRefillsTheListAndDropsChecksNotStored)
{
    const struct
    {
        const char* name;
        int numbered;
        std::vector<int> checkedAfter;
    } cases[] = {
        {"not yet numbered: every item unchecked", 0, {}},
        {"numbered: the stored links come back", 1, {101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager.Reset();
        m_manager.SetNewDocument(1);
        m_manager.SetNumberedNote(c.numbered);
        m_manager.AddNoteRow(101);
        Run(true, [&](CKopplaNot2BrRr& dialog, CDialogDriver& driver) {
            CCheckListBox& list = dialog.Rows();
            ClickBox(list, IndexOfId(list, 111));
            ASSERT_EQ(list.GetCheck(IndexOfId(list, 111)), 1);
            // The dialog opens with the used-only selection, so the first click already is a real
            // change. Going to and fro shows that the tick on 111 does not return when the earlier
            // selection does.
            for (int radio : std::initializer_list<int>{IDC_KOPPLANOT_ALL, IDC_KOPPLANOT_USED, IDC_KOPPLANOT_ALL}) {
                driver.Click(radio);
                EXPECT_EQ(dialog.GetSelection(), radio == IDC_KOPPLANOT_ALL ? 1 : 0);
                const ListState state = StateOf(list);
                // The first 8 or 7 items are the balance sheet's rows; the income-statement rows
                // after them are the same for both selections and are left out of the comparison.
                EXPECT_EQ(std::vector<std::string>(state.texts.begin(), state.texts.begin() + (radio == IDC_KOPPLANOT_ALL ? 8 : 7)),
                          radio == IDC_KOPPLANOT_ALL ? kBalanceAll : kBalanceUsed);
                std::vector<int> checked;
                for (size_t i = 0; i < state.ids.size(); ++i)
                    if (state.checks[i])
                        checked.push_back(state.ids[i]);
                EXPECT_EQ(checked, c.checkedAfter);
            }
            driver.Click(IDCANCEL);
        });
        // The tick was dropped at the refill and the dialog cancelled, so it must not have reached
        // the manager.
        EXPECT_FALSE(Linked(111));
    }
}

TEST_F(KopplaNot2BrRrTest, OkStoresTheNumberedFlagAndEveryListedRowsLink)
{
    // 103 is not listed with "&Endast använda"; 200 is a disabled top-level income heading.
    const auto prepare = [this] {
        m_manager.Reset();
        m_manager.SetNewDocument(1);
        m_manager.SetNumberedNote(1);
        for (int id : {101, 103, 200})
            m_manager.AddNoteRow(id);
    };

    // Box unchecked: the heading is no longer numbered, the links stay as they were.
    prepare();
    // With the box unticked OK stores the flag alone. No question comes either, as the warning
    // concerns a numbered note without rows.
    EXPECT_EQ(Run(false,
                  [&](CKopplaNot2BrRr&, CDialogDriver& driver) {
                      driver.Click(IDC_KOPPLANOT_NUMBERED);
                      driver.Click(IDC_KOPPLANOT_OK);
                  }),
              IDOK);
    EXPECT_EQ(Numbered(), 0);
    EXPECT_TRUE(m_manager.IsModified());
    EXPECT_TRUE(Linked(101) && Linked(103) && Linked(200));
    EXPECT_TRUE(m_boxes.Shown().empty());

    // Ticks stored: new ones linked, cleared ones unlinked, disabled ones too; hidden rows keep theirs.
    prepare();
    EXPECT_EQ(Run(false,
                  [&](CKopplaNot2BrRr& dialog, CDialogDriver& driver) {
                      CCheckListBox& list = dialog.Rows();
                      EXPECT_EQ(IndexOfId(list, 103), -1);
                      // A disabled heading still shows its stored link. The tick has to be there
                      // for the next steps to prove anything about it.
                      EXPECT_EQ(list.GetCheck(IndexOfId(list, 200)), 1);
                      EXPECT_FALSE(list.IsEnabled(IndexOfId(list, 200)));
                      ClickBox(list, IndexOfId(list, 200));
                      EXPECT_EQ(list.GetCheck(IndexOfId(list, 200)), 1) << "a disabled item keeps its check";
                      // The clicks toggle: 101 was linked and is cleared, 105 and 100 were not and
                      // become ticked.
                      ClickBox(list, IndexOfId(list, 101));
                      ClickBox(list, IndexOfId(list, 105));
                      ClickBox(list, IndexOfId(list, 100));
                      // A click cannot change the disabled item, so its tick is removed from code.
                      // The missing link after OK then proves that storing goes through disabled
                      // items too.
                      list.SetCheck(IndexOfId(list, 200), 0);
                      driver.Click(IDC_KOPPLANOT_OK);
                  }),
              IDOK);
    EXPECT_EQ(Numbered(), 1);
    EXPECT_FALSE(Linked(101));
    EXPECT_TRUE(Linked(105) && Linked(100));
    EXPECT_FALSE(Linked(200)) << "disabled items are stored as well";
    EXPECT_TRUE(Linked(103)) << "a row the list does not show keeps its link";
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(KopplaNot2BrRrTest, OkWithTheBoxCheckedAndNothingTickedAsksFirst)
{
    m_manager.Reset();
    m_manager.SetNewDocument(1);
    for (int id : {101, 103, 201})
        m_manager.AddNoteRow(id);
    // "Avbryt" keeps the dialog open with the numbered flag already set; "OK" then unlinks
    // every listed row.
    m_boxes.QueueButton(2);
    m_boxes.QueueButton(1);
    EXPECT_EQ(Run(true,
                  [&](CKopplaNot2BrRr& dialog, CDialogDriver& driver) {
                      CCheckListBox& list = dialog.Rows();
                      // These are the only two linked rows the list shows. Row 103 is linked as
                      // well but hidden by the used-only selection, and a hidden link does not
                      // count as a ticked row, so the question must come.
                      ClickBox(list, IndexOfId(list, 101));
                      ClickBox(list, IndexOfId(list, 201));
                      driver.Click(IDC_KOPPLANOT_OK);
                      EXPECT_TRUE(dialog.IsWindowVisible());
                      // The flag is stored before the question is asked and the links only after
                      // it. Refusing therefore leaves Numbered() at 1 with all links untouched.
                      EXPECT_EQ(Numbered(), 1);
                      EXPECT_TRUE(Linked(101));
                      // Return presses the default button, which asks the question again; the
                      // second queued answer lets the dialog close with IDOK.
                      driver.PressKey(VK_RETURN);
                  }),
              IDOK);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    const MessageBoxRequest& question = m_boxes.Shown().front();
    EXPECT_EQ(question.text, "\"Numrerad not\" är ikryssad men ingen rad i listan är vald.\r\n\r\n Fortsätt ändå?");
    ASSERT_EQ(question.labels.size(), 2u);
    EXPECT_EQ(question.labels[0], "OK");
    EXPECT_EQ(question.labels[1], "Avbryt");
    // Both the default button and Escape lead to "Avbryt", so a hasty key press cannot remove the
    // links.
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.escapeAnswer, 2);
    EXPECT_FALSE(Linked(101) || Linked(201));
    EXPECT_TRUE(Linked(103)) << "not listed with the used-only selection";
}

TEST_F(KopplaNot2BrRrTest, TheDialogOpensOnlyWithPermissionToChangeTheAnnualReport)
{
    const struct
    {
        const char* name;
        bool writable;
        int locked;
        int answer;
        bool opens;
    } cases[] = {
        {"write-protected closing", false, 0, 0, false},
        {"locked report, not unlocked", true, 1, 2, false},
        {"locked report, unlocked", true, 1, 1, true},
        {"nothing locked", true, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.writable = c.writable;
        GetBokfData().m_ReportLocked.SetValue(c.locked);
        if (c.answer)
            m_boxes.QueueButton(c.answer);
        bool opened = false;
        // A script is queued only where the dialog should open. If it opens in another case,
        // nobody handles it and TakeUnscriptedModalCount below reports it.
        if (c.opens) {
            QueueModalScript([&](CDialog& d) {
                opened = true;
                CDialogDriver driver(d);
                // Item 1 is "Kassa och bank" with id 101. Ticking it and pressing OK makes
                // Linked(101) tell whether the dialog really ran and stored something.
                ClickBox(static_cast<CKopplaNot2BrRr&>(d).Rows(), 1);
                driver.Click(IDC_KOPPLANOT_OK);
            });
        }
        m_manager.Reset();
        m_manager.SetNewDocument(1);
        EXPECT_EQ(EditNoteRowLinks(m_manager, true), c.opens);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(Linked(101), c.opens);
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        // A script that was never used would otherwise run in the next case's dialog and falsify
        // its result.
        ClearModalScripts();
    }
    // SetUp does not set the lock, so it is put back here to keep the last case from affecting
    // later tests.
    GetBokfData().m_ReportLocked.SetValue(0);
}

TEST_F(KopplaNot2BrRrTest, TheDialogIsLaidOutInSwedish)
{
    // Form 1 puts the function statement's rows in the list, which gives the screenshot its
    // caption row and Swedish row names.
    ResetRRFunkFiguresToTable(GetBokfData().m_RRFunk);
    GetBokfData().m_IncomeStatementForm.SetValue(1);
    m_manager.Reset();
    m_manager.SetNewDocument(1);
    m_manager.SetNumberedNote(1);
    m_manager.AddNoteRow(111);
    Run(false, [&](CKopplaNot2BrRr& dialog, CDialogDriver& driver) {
        CRect client;
        dialog.GetClientRect(&client);
        for (int id : std::initializer_list<int>{IDC_KOPPLANOT_NUMBERED, IDC_KOPPLANOT_ROWS, IDC_KOPPLANOT_SELECTION_LABEL, IDC_KOPPLANOT_ALL,
                       IDC_KOPPLANOT_USED, IDC_KOPPLANOT_OK, IDCANCEL, IDC_KOPPLANOT_HELP}) {
            CRect r;
            // GetWindowRect gives screen coordinates, so the rectangle is converted before it is
            // compared with the client area. A control that sticks out on any side would be cut
            // off, and its id is printed with the failure.
            driver.Item(id)->GetWindowRect(&r);
            dialog.ScreenToClient(&r);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << id;
        }
        EXPECT_EQ(driver.Text(IDC_KOPPLANOT_NUMBERED), "&Numrerad not");
        EXPECT_EQ(driver.Text(IDC_KOPPLANOT_HELP), "&Hjälp");
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/koppla-notreferens.png"));
        driver.Click(IDCANCEL);
    });
}
