// The field dialog under the test display: the rows and their order (fields without line breaks,
// the officers numbered within their role, the key ratios), when "&Överför" may be pressed, the
// logo refused for a text, what each button ends with and that the field values reach the data
// document; and the placeholder typed into an editor's rich edit.

#include "ArDialogTestSupport.h"
#include "../support/app/DialogItems.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/SaldoFromRadID.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArFieldDlg.h"
#include "system/MessageBox.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hands out a copy of a list the test may replace at any time, so one fixture can go through
// several boards.
class CBoard : public CReportContactSource
{
public:
    std::vector<CReportContact> GetContacts() override { return contacts; }
    std::vector<CReportContact> contacts;
};

// Lets a test make the closing write-protected by clearing one flag; it is writable from the
// start.
class CWriteHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return writable; }
    bool writable = true;
};

// Lies outside the fixture because RecordPage is a free function without access to it. Cleared in
// SetUp and between cases, or pages from an earlier run would count.
std::vector<int> g_shownPages;
bool RecordPage(int page)
{
    g_shownPages.push_back(page);
    return true;
}

// Puts a report control with empty documents, a board and a data host in place of the program's
// own. The dialog reaches them through global functions, so the earlier ones are kept and put back
// in RestoreServices.
class ArFieldDlgTest : public ArDialogTest
{
protected:
    void SetUp() override
    {
        ArDialogTest::SetUp();
        // The setter returns the host that was there, which has to be saved for RestoreServices;
        // m_host dies with the fixture and must not stay installed.
        m_previousHost = SetDataHost(&m_host);
        m_ctrl.SetTemplateDocument(std::make_unique<CReportDoc>("ardok.mal"));
        m_ctrl.SetDataDocument(std::make_unique<CReportDoc>("DataOut"));
        m_previousCtrl = SetReportCtrl(&m_ctrl);
        GetReportContext().contactSource = &m_board;
        g_shownPages.clear();
    }
    void RestoreServices() override
    {
        SetReportCtrl(m_previousCtrl);
        SetDataHost(m_previousHost);
    }
    CRepFieldTab& Fields() { return m_ctrl.GetDataDocument()->m_fieldTab; }
    // Runs the dialog with the script; its result.
    INT_PTR Run(CArFieldDlg& dialog, std::function<void(CArFieldDlg&, CDialogDriver&)> script)
    {
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            CDialogDriver driver(d);
            script(static_cast<CArFieldDlg&>(d), driver);
        });
        // Replaces the page function before the dialog runs, so its page button is recorded
        // instead of leading to a real page.
        dialog.m_showPage = &RecordPage;
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    // Searches by the row's key and not by a fixed position, since the rows depend on the fields
    // and contacts at hand. Gives -1 when there is none.
    static int RowOf(CArFieldDlg& dialog, const char* name)
    {
        for (int i = 0; i < dialog.m_list.GetCount(); ++i)
            if (dialog.m_list.GetItemKey(i) == name)
                return i;
        return -1;
    }
    // Takes for granted that the dialog has the control; there is no check for a missing one.
    static bool Enabled(CDialogDriver& driver, int id) { return driver.Item(id)->IsWindowEnabled() != 0; }

    CReportCtrl m_ctrl;
    CReportCtrl* m_previousCtrl = nullptr;
    CBoard m_board;
    CWriteHost m_host;
    CDataHost* m_previousHost = nullptr;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(ArFieldDlgTest, ListsFieldsThenOfficersByRoleThenKeyRatios)
{
    // Two kinds of line break, one of them last in the text, to show that both disappear and that
    // nothing is put in their place.
    Fields().SetField("Adress", "Gatan 1\r\nStaden\n");
    Fields().SetField("Egen", "Värde");
    struct Case
    {
        const char* name;
        std::vector<CReportContact> board;
        // Name and value of the rows expected for the officers, in the order they should be
        // listed.
        std::vector<std::pair<std::string, std::string>> officers;
    };
    // The first number of a contact is the role, and the rows follow the roles' order in the list,
    // not the order of the contacts. Numbers start again for each role: the two contacts with role
    // 5 become "Aukt. rev 1" and "Aukt. rev 2". The contact with {2, 9} appears twice, as "VD" and
    // as the first "Styrelseledamot", while {2, 0} is a board member only.
    const Case cases[] = {
        {"two authorised auditors",
         {{5, 0, "Anna", "Ek"}, {2, 9, "Bo", "Al"}, {5, 0, "Cia", "Ask"}, {1, 0, "Dan", "Lind"}, {7, 0, "Eva", "Berg"},
          {6, 0, "Per", "Holm"}, {3, 0, "Siv", "Sten"}, {4, 0, "Ola", "Ros"}, {2, 0, "Ulf", "Gran"}},
         {{"VD", "Bo Al"},
          {"Styrelseordf.", "Dan Lind"},
          {"Aukt. rev 1", "Anna Ek"},
          {"Aukt. rev 2", "Cia Ask"},
          {"Godk. rev 1", "Per Holm"},
          {"Styrelseledamot 1", "Bo Al"},
          {"Styrelseledamot 2", "Ulf Gran"},
          {"Styrelsesuppleant 1", "Siv Sten"},
          {"Arbetstagarrepr. 1", "Ola Ros"},
          {"Revisorsuppleant 1", "Eva Berg"}}},
        // Without a managing director or a chairman their rows stay, empty; one auditor gives
        // no second.
        {"one authorised auditor", {{5, 0, "Anna", "Ek"}}, {{"VD", ""}, {"Styrelseordf.", ""}, {"Aukt. rev 1", "Anna Ek"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_board.contacts = c.board;
        const std::vector<CArFieldEntry> entries = CollectArFieldEntries(m_ctrl);
        const CArFieldMan& fields = m_ctrl.m_fieldMan;
        // The base fields are counted and not written out, so the positions below still hold if
        // one is added.
        const size_t base = fields.m_baseNames.size();
        ASSERT_GT(base, 0u);
        // Everything after this is read by position, so a wrong count has to stop the test. The
        // first case gives base + 2 + 10 + the key ratios, where 2 is the document's own fields.
        ASSERT_EQ(entries.size(), base + 2 + c.officers.size() + CSaldoFromRadID::kKeyRatioCount);
        EXPECT_EQ(entries[0].name, "Företagsnamn");
        // The data document's fields come after the base fields, without their line breaks.
        EXPECT_EQ(entries[base].name, "Adress");
        EXPECT_EQ(entries[base].value, "Gatan 1Staden");
        EXPECT_EQ(entries[base + 1].name, "Egen");
        EXPECT_EQ(entries[base + 1].value, "Värde");
        for (size_t i = 0; i < c.officers.size(); ++i) {
            EXPECT_EQ(entries[base + 2 + i].name, c.officers[i].first.c_str()) << i;
            EXPECT_EQ(entries[base + 2 + i].value, c.officers[i].second.c_str()) << c.officers[i].first;
        }
        // The key ratios come last, behind however many officers the case gave.
        for (int k = 0; k < CSaldoFromRadID::kKeyRatioCount; ++k)
            EXPECT_EQ(entries[base + 2 + c.officers.size() + static_cast<size_t>(k)].name,
                      CSaldoFromRadID::KeyRatioName(k));
        for (const CArFieldEntry& e : entries)
            EXPECT_TRUE(e.value.Find('\r') < 0 && e.value.Find('\n') < 0) << e.name.GetString();
    }
}

TEST_F(ArFieldDlgTest, TransferIsOpenOnlyInEditModeOnAClosingThatMayChange)
{
    struct Case
    {
        const char* name;
        bool review;
        bool writable;
        bool enabled;
    };
    // Review mode is tried on a writable closing and edit mode on a protected one, so each of the
    // two obstacles is seen to be enough by itself.
    const Case cases[] = {
        {"edit mode", false, true, true},
        {"review mode", true, true, false},
        {"write-protected closing", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.writable = c.writable;
        CArFieldDlg dialog(nullptr, c.review, false);
        const INT_PTR result = Run(dialog, [&](CArFieldDlg& d, CDialogDriver& driver) {
            // The first row is selected when the dialog opens, which is why a transfer without a
            // choice gives "Företagsnamn" below.
            EXPECT_EQ(d.m_list.GetCurSel(), 0);
            EXPECT_EQ(Enabled(driver, IDC_ARFIELD_TRANSFER), c.enabled);
            // A press that slips through (Enter on the default button) chooses nothing either.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARFIELD_TRANSFER, BN_CLICKED), 0);
            if (!c.enabled) {
                EXPECT_TRUE(d.IsRunningModal());
                driver.Click(IDC_ARFIELD_CLOSE);
            }
        });
        EXPECT_EQ(result, c.enabled ? IDC_ARFIELD_TRANSFER : IDOK);
        EXPECT_EQ(dialog.GetChosenName(), c.enabled ? "Företagsnamn" : "");
        // A closed transfer is refused without a message.
        EXPECT_TRUE(m_boxes.Shown().empty());
    }
}

TEST_F(ArFieldDlgTest, ALockedReportIsUnlockedBeforeAFieldIsChosen)
{
    // "&Nej" keeps the lock, the dialog and nothing chosen; "&Ja" unlocks and hands the field back.
    GetBokfData().m_ReportLocked.SetValue(1);
    // Answers are used up in the order they are queued: the first press gets button 2, "&Nej", and
    // the second gets button 1, "&Ja".
    m_boxes.QueueButton(2);
    m_boxes.QueueButton(1);
    CArFieldDlg dialog(nullptr, false, false);
    const INT_PTR result = Run(dialog, [&](CArFieldDlg& d, CDialogDriver& driver) {
        // A locked report does not disable the button, unlike a write-protected closing, because
        // the user can lift the lock from the question that follows.
        EXPECT_TRUE(Enabled(driver, IDC_ARFIELD_TRANSFER));
        driver.Click(IDC_ARFIELD_TRANSFER);
        EXPECT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_TRUE(d.IsRunningModal());
        EXPECT_EQ(d.GetChosenName(), "");
        // Saying no must leave everything as it was, so that the second press meets the same
        // question again.
        EXPECT_EQ(GetBokfData().m_ReportLocked.GetValue(), 1);
        driver.Click(IDC_ARFIELD_TRANSFER);
    });
    EXPECT_EQ(result, IDC_ARFIELD_TRANSFER);
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(GetBokfData().m_ReportLocked.GetValue(), 0);
    EXPECT_EQ(dialog.GetChosenName(), "Företagsnamn");
}

TEST_F(ArFieldDlgTest, ALogoIsRefusedForATextAndTheChosenFieldIsHandedBack)
{
    // With an empty field table the company data's fields are listed; applying them fills it.
    ASSERT_EQ(Fields().GetCount(), 0);
    // The last argument says that the field is meant for a text, where a logo has no place.
    CArFieldDlg dialog(nullptr, false, true);
    m_boxes.QueueButton(1);
    const INT_PTR result = Run(dialog, [&](CArFieldDlg& d, CDialogDriver& driver) {
        const int logo = RowOf(d, "Företagslogotyp");
        ASSERT_GE(logo, 0);
        driver.Choose(IDC_ARFIELD_LIST, logo);
        driver.Click(IDC_ARFIELD_TRANSFER);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.LastText(), "Företagslogotyp kan endast infogas i dokument som innehåller tabeller.");
        EXPECT_TRUE(d.IsRunningModal());
        EXPECT_EQ(d.GetChosenName(), "");
        // The refusal comes before the values are written to the data document, so the table is
        // still empty.
        EXPECT_EQ(Fields().GetCount(), 0);
        driver.Choose(IDC_ARFIELD_LIST, RowOf(d, "Företagsnamn"));
        driver.Click(IDC_ARFIELD_TRANSFER);
    });
    EXPECT_EQ(result, IDC_ARFIELD_TRANSFER);
    EXPECT_EQ(dialog.GetChosenName(), "Företagsnamn");
    const CArFieldMan& fields = m_ctrl.m_fieldMan;
    ASSERT_FALSE(fields.m_companyNames.empty());
    // The accepted transfer has filled the table with all the company fields, in the same order as
    // the list of names.
    ASSERT_EQ(Fields().GetCount(), static_cast<int>(fields.m_companyNames.size()));
    for (int i = 0; i < Fields().GetCount(); ++i)
        EXPECT_EQ(Fields().GetName(i), fields.m_companyNames[static_cast<size_t>(i)]);

    // In a table the logo is taken.
    CArFieldDlg table(nullptr, false, false);
    EXPECT_EQ(Run(table,
                  [&](CArFieldDlg& d, CDialogDriver& driver) {
                      driver.Choose(IDC_ARFIELD_LIST, RowOf(d, "Företagslogotyp bakgrund"));
                      driver.Click(IDC_ARFIELD_TRANSFER);
                  }),
              IDC_ARFIELD_TRANSFER);
    EXPECT_EQ(table.GetChosenName(), "Företagslogotyp bakgrund");
    // Still the one box from the text case: the table took its logo without a question.
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(ArFieldDlgTest, EachWayOutEndsWithItsResult)
{
    struct Case
    {
        const char* name;
        std::function<void(CArFieldDlg&, CDialogDriver&)> press;
        INT_PTR result;
        // Whether the field values are written to the data document on the way out.
        bool applied;
        std::vector<int> pages;
    };
    // Closing and the account command both keep the values; going to the basic data page and
    // Escape both end as cancelled and write nothing, and only the first of these two shows a
    // page.
    const Case cases[] = {
        {"&Stäng", [](CArFieldDlg&, CDialogDriver& d) { d.Click(IDC_ARFIELD_CLOSE); }, IDOK, true, {}},
        // The hidden button answers its command all the same.
        {"&Konto",
         [](CArFieldDlg& dialog, CDialogDriver&) {
             dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARFIELD_ACCOUNT, BN_CLICKED), 0);
         },
         IDC_ARFIELD_ACCOUNT, true, {}},
        {"Gå till Grunduppgifter årsredovisning",
         [](CArFieldDlg&, CDialogDriver& d) { d.Click(IDC_ARFIELD_BASIC_DATA); }, IDCANCEL, false,
         {kArBasicDataPage}},
        {"Escape", [](CArFieldDlg&, CDialogDriver& d) { d.PressKey(VK_ESCAPE); }, IDCANCEL, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a count above zero can only come from the dialog just run.
        Fields().Clear();
        g_shownPages.clear();
        CArFieldDlg dialog(nullptr, false, false);
        const INT_PTR result = Run(dialog, [&](CArFieldDlg& d, CDialogDriver& driver) {
            EXPECT_FALSE(driver.Item(IDC_ARFIELD_ACCOUNT)->IsWindowVisible());
            c.press(d, driver);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Fields().GetCount() > 0, c.applied);
        EXPECT_EQ(g_shownPages, c.pages);
        // None of these ways is a transfer, so no field may be handed back, even though a row is
        // selected.
        EXPECT_EQ(dialog.GetChosenName(), "");
    }
}

TEST_F(ArFieldDlgTest, ShowsItsSwedishTextsLaidOut)
{
    m_board.contacts = {{5, 0, "Anna", "Ek"}, {2, 9, "Bo", "Al"}};
    CArFieldDlg dialog(nullptr, false, true);
    Run(dialog, [&](CArFieldDlg& d, CDialogDriver& driver) {
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Hämta grunduppgifter");
        struct Item
        {
            int id;
            const char* text;
        };
        // The list has no fixed text to compare and carries nullptr; its place is still checked.
        const Item items[] = {
            {IDC_ARFIELD_LIST, nullptr},
            {IDC_ARFIELD_TRANSFER, "&Överför"},
            {IDC_ARFIELD_CLOSE, "&Stäng"},
            {IDC_ARFIELD_HELP, "&Hjälp"},
            {IDC_ARFIELD_BASIC_DATA, "Gå till Grunduppgifter årsredovisning"},
        };
        CRect client;
        d.GetClientRect(&client);
        for (const Item& i : items) {
            if (i.text) {
                EXPECT_EQ(driver.Text(i.id), i.text);
            }
            // Each control must have a size, lie within the dialog's client area and be clear of
            // the others, which catches a text or size change that breaks the layout.
            const CRect r = ItemRect(d, i.id);
            EXPECT_FALSE(r.IsRectEmpty()) << i.id;
            EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                        r.bottom <= client.bottom)
                << i.id;
            for (const Item& other : items)
                if (other.id != i.id) {
                    EXPECT_FALSE(Overlap(r, ItemRect(d, other.id))) << i.id << " " << other.id;
                }
        }
        // Selects an officer row only for the picture, to have the rows after the plain fields in
        // view.
        d.m_list.SetSelection(RowOf(d, "Aukt. rev 1"));
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/ar-falt.png"));
        driver.Click(IDC_ARFIELD_CLOSE);
    });
}

// ---- The placeholder at the caret -----------------------------------------------------------

constexpr UINT kEditorTemplate = 29921;
// Used for both kinds of edit control; a dialog holds just one of them at a time.
constexpr int kRichId = 1200;

// Plays the editor's part as parent: the edit control asks it with CPM_QUERYCHANGE before a
// change, and 0 refuses. Other messages go on to CDialog.
class CConsentDialog : public CDialog
{
public:
    bool consent = true;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CPM_QUERYCHANGE)
            return consent ? 1 : 0;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ArFieldDlgTest, ThePlaceholderIsTypedAtTheCaret)
{
    // A bare dialog without controls, registered once and used in all cases; the edit control is
    // created in code.
    DialogTemplate t;
    t.id = kEditorTemplate;
    t.caption = "Text";
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 200;
    t.cy = 80;
    RegisterDialogTemplate(t);
    struct Case
    {
        const char* name;
        bool rich; // the editor's body texts; otherwise its heading field
        bool consent;
        // What InsertFieldPlaceholder should return; a refused change must be reported and not
        // only leave the text as it was.
        bool inserted;
        const char* text;
    };
    const Case cases[] = {
        {"rich edit", true, true, true, "A#Företagsnamn#b"},
        {"rich edit without consent", true, false, false, "Ab"},
        {"edit", false, true, true, "A#Företagsnamn#b"},
        {"edit without consent", false, false, false, "Ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rich edits share a context, so it is reset before each case and once after the loop
        // to keep one case from affecting the next.
        ResetRichEditContext();
        CConsentDialog host;
        ASSERT_TRUE(host.Create(kEditorTemplate, nullptr));
        CPRichEditCtrl rich;
        CPEdit plain;
        CWnd* edit = nullptr;
        const CRect place(5, 5, 300, 100);
        if (c.rich) {
            ASSERT_TRUE(rich.Create(WS_VISIBLE | WS_TABSTOP, place, &host, kRichId));
            edit = &rich;
        } else {
            ASSERT_TRUE(plain.Create(WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, place, &host, kRichId));
            plain.AttachWindow(plain.m_hWnd, 0x401);
            edit = &plain;
        }
        // Reads the content in the way that suits the control, so the checks below are the same
        // for both.
        auto text = [&] {
            CString t;
            if (c.rich)
                t = rich.GetPlainText();
            else
                plain.GetWindowText(t);
            return t;
        };
        host.ShowWindow(SW_SHOW);
        PumpGuiEvents();
        // Typed as key messages while consent still has its initial true; with a refusing parent
        // the starting text would not get in. The cast keeps a character code from turning
        // negative.
        for (char ch : std::string("Ab"))
            edit->SendMessage(WM_CHAR, static_cast<unsigned char>(ch), 1);
        ASSERT_EQ(text(), "Ab");
        // Changed only now, so the refusal concerns the placeholder alone.
        host.consent = c.consent;
        // An empty selection after the first character puts the caret between "A" and "b". The
        // result "A#Företagsnamn#b" then shows that the text goes in at the caret, with a # on
        // each side, and replaces nothing.
        if (c.rich)
            rich.SetSel(1, 1);
        else
            plain.SetSel(1, 1);
        EXPECT_EQ(InsertFieldPlaceholder(*edit, "Företagsnamn"), c.inserted);
        EXPECT_EQ(text(), c.text);
        // The control goes before its parent, and both windows are gone before their C++ objects
        // leave scope at the end of the round.
        edit->DestroyWindow();
        host.DestroyWindow();
        PumpGuiEvents();
    }
    ResetRichEditContext();
}

} // namespace
