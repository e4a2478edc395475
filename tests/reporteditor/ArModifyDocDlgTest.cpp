// The document properties dialog under the test display, over a small report built in code: the
// column count, the checks of OK and their messages, the placement rules of K2 and the notes'
// default place, the restricted mode, the linked-rows text, the preset column headings, the
// parts of the document after OK, and creating an own document or note from the editor.

#include "ArEditorPageSupport.h"
#include "ArEditorTestSupport.h"

#include "mainwindow/StatementSources.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "report/RepTabell.h"
#include "reporteditor/ArDefAltGrid.h"
#include "reporteditor/ArDlg.h"
#include "reporteditor/ArModifyDocDlg.h"
#include "reporteditor/KopplaNot2BrRr.h"
#include "reporteditor/ArNewDokumentDlg.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Script = std::function<void(CDialog&, CDialogDriver&)>;

// The parent box keeps a pointer to a tree row as the item data of each entry, so tests can
// compare the choice by row instead of by text. Null means that the box is missing or that nothing
// is selected (GetCurSel gives -1).
CArTreeItem* SelectedParentOf(CDialog& d)
{
    auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_ARMOD_PARENT));
    if (!combo || combo->GetCurSel() < 0)
        return nullptr;
    return reinterpret_cast<CArTreeItem*>(combo->GetItemData(combo->GetCurSel()));
}

// Gives the entries in the order of the box, so a comparison checks the order as well as the
// contents. A missing box gives an empty list, since the loop condition tests the pointer before
// each count.
std::vector<std::string> ParentEntries(CDialog& d)
{
    std::vector<std::string> entries;
    auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_ARMOD_PARENT));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        entries.push_back(text.GetString());
    }
    return entries;
}

// A control that does not exist counts as disabled, so a true result proves both that the control
// is there and that it can be used.
bool Enabled(CDialog& d, int id)
{
    CWnd* control = d.GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

// A table of the given column widths (all numeric but the first) and one row.
std::unique_ptr<CReportAlt> TableAlt(const std::vector<int>& widths, const char* shape = "x")
{
    auto alt = std::make_unique<CReportAlt>("Standard");
    // Each letter of shape adds one part, in order: 't' a text, any other letter a table. "tx"
    // gives a text at index 0 and a table at index 1; the default "x" gives a table alone.
    for (const char* c = shape; *c; ++c) {
        if (*c == 't') {
            alt->AddItem(std::make_unique<CRepText>());
            continue;
        }
        auto table = std::make_unique<CRepTabell>(1);
        // The widths are taken as given and need not add up to 100; the test of the OK checks
        // passes 40, 40 and 30 to get a sum that is too large.
        for (size_t i = 0; i < widths.size(); ++i)
            table->InsertColumn(-1, i == 0 ? "Post" : "Belopp", i == 0 ? 63040 : 63041, widths[i], "");
        // The one row tells a table that was kept from one that the dialog made anew, which has no
        // rows.
        table->AppendRow();
        alt->AddItem(std::move(table));
    }
    return alt;
}

// Fixture for running the dialog without a user: a script is queued for the next modal dialog,
// DoModal runs it, and message boxes are recorded instead of waiting for an answer. The report,
// the tree and the controller come from ArEditorTest.
class ArModifyDocDlgTest : public ArEditorTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        // The base goes first, then the state shared by the whole program is put into a known
        // condition, so that nothing left by an earlier test shows in the next one.
        ArEditorTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        ResetStatementContext();
    }
    void TearDown() override
    {
        // Fails a test in which a modal dialog opened that no script was queued for. The count is
        // taken before the scripts are cleared and the rest is reset; the base is torn down last,
        // in the reverse order of SetUp.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ClearModalScripts();
        PumpGuiEvents();
        ResetDialogLibrary();
        ResetStatementContext();
        ArEditorTest::TearDown();
    }
    // Builds a heading and places it under parent, or at the top level when parent is null.
    // Ownership passes to the tree; the returned plain pointer is for the test to refer to the
    // heading. A null alt leaves the heading without a chosen alternative.
    CReportRub* Document(CReportRub* parent, const char* name, const char* id, std::unique_ptr<CReportAlt> alt)
    {
        auto heading = MakeHeading(name, id);
        heading->SetSwedishText(name);
        if (alt)
            heading->SetChosenAlternative(std::move(alt));
        return parent ? Sub(parent, std::move(heading)) : Top(std::move(heading));
    }
    // The short form gives the document one text and no table, which is why the dialog shows a
    // column count of 0 for it.
    CReportRub* Document(CReportRub* parent, const char* name, const char* id = "")
    {
        return Document(parent, name, id, MakeAlt("Standard", "t"));
    }
    // The heading manager bound as the editor binds it, then the dialog run with the script.
    int Run(CArTreeItem* row, int isNew, int ownNote, int restricted, const Script& script)
    {
        // The row is made current before the manager is bound. For a new document it is only the
        // starting point for the default place, since the edited item is then null.
        ctrl.SelectItem(row, 1);
        CArRubMan& manager = ctrl.GetRubMan();
        manager.Reset();
        manager.SetController(&report);
        manager.SetTree(&list);
        manager.SetEditedItem(isNew ? nullptr : row);
        manager.SetNewDocument(isNew);
        // Load comes after the controller, tree, edited item and new-document flag are all set,
        // because Reset has just cleared the manager.
        manager.Load();
        int ran = 0;
        // The script must be queued before DoModal, which does not return until the dialog closes.
        // Capturing the locals by reference works because the script runs inside that call, while
        // they still exist. The script has to click something that closes the dialog.
        QueueModalScript([&](CDialog& d) {
            ++ran;
            CDialogDriver driver(d);
            script(d, driver);
        });
        CModifyDocDlg dialog(nullptr, ctrl, isNew, ownNote, restricted);
        const int result = dialog.DoModal();
        // Guards the expectations inside the script: if the dialog never ran it, they would be
        // skipped without a failure.
        EXPECT_EQ(ran, 1);
        return result;
    }
    // The common case: an existing document, not a new own note, and not restricted.
    int Run(CReportRub* heading, const Script& script) { return Run(RowOf(heading), 0, 0, 0, script); }
    // OK as the editor follows it up.
    void Store()
    {
        // To be called after a Run that returned IDOK; the tests look at the headings only after
        // this step. The stored heading's row is selected before the layout is applied, since
        // applying takes no heading as argument and works through the controller.
        CReportRub* stored = ctrl.StoreDocument();
        ASSERT_NE(stored, nullptr);
        ctrl.SelectItem(RowOf(stored), 1);
        ctrl.ApplyDocumentLayout();
    }
    // Gives the texts of all boxes shown so far in the test, oldest first. The list grows over
    // several runs, so a test that loops compares with the count from before its run.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& r : m_boxes.Shown())
            texts.push_back(r.text.GetString());
        return texts;
    }

    CScriptedMessageBoxes m_boxes;
};

// The limits hold both for typed digits and for a text set in one step: 12 and 25 become 10, 0 and
// -4 become 1. The field itself shows the corrected number, and the grid gets the same number of
// columns.
TEST_F(ArModifyDocDlgTest, TheColumnCountStaysWithinOneToTenAndTicksTheTable)
{
    CReportRub* text = Document(nullptr, "Förvaltningsberättelse", "S0040");
    Open();
    struct Case
    {
        const char* typed;
        bool pasted;
        const char* shown;
        int columns;
    } cases[] = {{"12", false, "10", 10}, {"0", false, "1", 1}, {"3", false, "3", 3}, {"-4", true, "1", 1},
                 {"25", true, "10", 10}};
    Run(text, [&](CDialog& d, CDialogDriver& driver) {
        // The document has only a text, so the count starts at 0, below the range that the user
        // can enter. The first count entered then ticks the table box, without a click on it.
        EXPECT_EQ(driver.Text(IDC_ARMOD_COUNT), "0");
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ARMOD_TABLE));
        auto* dialog = dynamic_cast<CModifyDocDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        for (const Case& c : cases) {
            // Emptied first so that typed digits do not join the previous result: a "0" typed
            // after a remaining "10" could otherwise read as 100.
            driver.SetText(IDC_ARMOD_COUNT, "");
            if (c.pasted)
                driver.SetText(IDC_ARMOD_COUNT, c.typed);
            else
                driver.Type(IDC_ARMOD_COUNT, c.typed);
            EXPECT_EQ(driver.Text(IDC_ARMOD_COUNT), c.shown) << c.typed;
            EXPECT_EQ(dialog->GetGrid()->GetColumnCount(), c.columns) << c.typed;
            EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARMOD_TABLE)) << c.typed;
        }
        driver.Click(IDCANCEL);
    });
}

// Each case breaks one rule, while the table's widths add up to 110 in all of them. An earlier
// message in the first four cases therefore also shows that the width check comes last and that
// only one box is shown for each OK.
TEST_F(ArModifyDocDlgTest, OkChecksPlaceNameAndWidthsInOrderAndStaysOpen)
{
    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    CReportRub* first = Document(notes, "Kassa och bank", "", TableAlt({40, 40, 30}));
    Document(notes, "Varulager");
    Open();
    const std::string noParent = "Du måste ange var dokumentet ska ligga.";
    const std::string self = "Får ej koppla dokumentet till sig själv eller till dess underrubriker";
    const std::string name = "Du måste ange en ledtext som är unik under kopplat dokument.";
    const std::string widths = "Summan av kolumnbredderna (110) får inte vara större än 100.";
    struct Case
    {
        const char* what;
        std::function<void(CDialog&, CDialogDriver&)> prepare;
        std::string message;
        int focus;
    } cases[] = {
        {"no parent",
         [](CDialog& d, CDialogDriver&) {
             // An index of -1 clears the selection of a combo box, which leaves the document
             // without a parent.
             d.GetDlgItem(IDC_ARMOD_PARENT)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
         },
         noParent, IDC_ARMOD_PARENT},
        {"itself",
         [&](CDialog& d, CDialogDriver&) {
             // The box does not offer the document itself, so the entry is added by hand, with the
             // document's own row as item data, to reach this check.
             auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_ARMOD_PARENT));
             const int index = combo->AddString("Kassa och bank");
             combo->SetItemData(index, reinterpret_cast<uintptr_t>(RowOf(first)));
             combo->SetCurSel(index);
         },
         self, IDC_ARMOD_PARENT},
        {"empty name", [](CDialog&, CDialogDriver& driver) { driver.SetText(IDC_ARMOD_NAME, "  "); }, name,
         IDC_ARMOD_NAME},
        {"sibling's name in other case",
         [](CDialog&, CDialogDriver& driver) { driver.SetText(IDC_ARMOD_NAME, "VARULAGER"); }, name, IDC_ARMOD_NAME},
        {"own name kept, widths too large", [](CDialog&, CDialogDriver&) {}, widths, 0},
    };
    // The last case changes nothing and still gets as far as the widths, so the document's own
    // name is not held against it. Its focus of 0 means that the focus is not checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = m_boxes.Shown().size();
        const int result = Run(first, [&](CDialog& d, CDialogDriver& driver) {
            // Every run starts from the stored name and place again, which shows that the
            // cancelled run before it left nothing behind.
            EXPECT_EQ(driver.Text(IDC_ARMOD_NAME), "Kassa och bank");
            EXPECT_EQ(SelectedParentOf(d), RowOf(notes));
            c.prepare(d, driver);
            driver.Click(IDC_ARMOD_OK);
            if (c.focus) {
                CWnd* focus = CWnd::GetFocus();
                EXPECT_TRUE(focus && focus->GetDlgCtrlID() == c.focus);
            }
            // Cancel is what ends the dialog. If OK had closed it, the result below would not be
            // IDCANCEL.
            driver.Click(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(m_boxes.Shown().size(), before + 1);
        EXPECT_EQ(Warnings().back(), c.message);
        EXPECT_EQ(m_boxes.Shown().back().iconType, 0x30u);
    }
}

TEST_F(ArModifyDocDlgTest, ARenameIsCheckedUnderThePlaceAndApplied)
{
    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    // 60 and 40 make exactly 100, the largest sum that OK accepts, so the rename is not stopped by
    // the widths.
    CReportRub* first = Document(notes, "Kassa och bank", "", TableAlt({60, 40}));
    Document(notes, "Varulager");
    Open();
    EXPECT_EQ(Run(first,
                  [](CDialog&, CDialogDriver& driver) {
                      // The blanks around the name are dropped before it is stored, as the
                      // expected heading name shows.
                      driver.SetText(IDC_ARMOD_NAME, " Likvida medel ");
                      driver.Click(IDC_ARMOD_OK);
                  }),
              IDOK);
    Store();
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(first->GetName(), "Likvida medel");
    // The number before each name is the level in the tree. The renamed document keeps its place
    // before its sibling.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Noter", "2 Likvida medel", "2 Varulager"}));
}

// Whether the place can be changed and which places are listed are two separate matters. The notes
// get two entries though their box is disabled, and S1001 may move but is not offered the root
// row.
TEST_F(ArModifyDocDlgTest, UnderK2OnlyTheMovableLevelOneDocumentsChooseTheirPlace)
{
    SetClosing(FRAMEWORK_K2, PERIODTYPE_ANNUAL);
    CReportRub* admin = Document(nullptr, "Förvaltningsberättelse", "S0040");
    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    CReportRub* note = Document(notes, "Redovisningsprinciper", "S1001");
    // A top-level document with an id outside the list of allowed parents. It appears in none of
    // the expected entries, so the test fails if it is ever offered.
    CReportRub* other = Document(nullptr, "Eget", "S3000");
    Open();
    struct Case
    {
        CReportRub** heading;
        bool placement;
        std::vector<std::string> entries;
    } cases[] = {
        // The root row only for a movable or level-1 document; no parent outside the K2 list.
        {&admin, true, {"Årsredovisning", "Noter", "Redovisningsprinciper"}},
        {&notes, false, {"Årsredovisning", "Förvaltningsberättelse"}},
        {&note, true, {"Förvaltningsberättelse", "Noter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((*c.heading)->GetName().GetString());
        Run(*c.heading, [&](CDialog& d, CDialogDriver& driver) {
            EXPECT_EQ(Enabled(d, IDC_ARMOD_PARENT), c.placement);
            EXPECT_EQ(Enabled(d, IDC_ARMOD_PARENT_LABEL), c.placement);
            // Neither the document itself nor a row below it is offered.
            EXPECT_EQ(ParentEntries(d), c.entries);
            driver.Click(IDCANCEL);
        });
    }
    (void)other;
}

// Where a new own note lands depends on the current row: from a row below S2010 it goes under
// S2010, from the document S0040 it goes under the notes, S1000. Without the own-note flag the
// current row becomes the parent.
TEST_F(ArModifyDocDlgTest, ANewOwnNoteGoesUnderTheNotesOrUnderK2UnderS2010)
{
    SetClosing(FRAMEWORK_K2, PERIODTYPE_ANNUAL);
    CReportRub* admin = Document(nullptr, "Förvaltningsberättelse", "S0040");
    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    CReportRub* extra = Document(nullptr, "Tilläggsupplysningar", "S2010");
    CReportRub* inside = Document(extra, "Ställda säkerheter", "S2011");
    Open();
    struct Case
    {
        CReportRub** current;
        int ownNote;
        CReportRub** parent;
    } cases[] = {
        {&inside, 1, &extra},
        {&admin, 1, &notes},
        // An own document stays beside the current row's place: the current row itself.
        {&admin, 0, &admin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((*c.current)->GetName().GetString());
        Run(RowOf(*c.current), 1, c.ownNote, 0, [&](CDialog& d, CDialogDriver& driver) {
            CString title;
            d.GetWindowText(title);
            EXPECT_EQ(title, "Skapa dokument");
            EXPECT_EQ(SelectedParentOf(d), RowOf(*c.parent));
            // The manager already holds the same parent as the box when the dialog opens, before
            // the user has chosen anything.
            EXPECT_EQ(ctrl.GetRubMan().GetNewParent(), RowOf(*c.parent));
            // A new document's print options are not its own yet.
            EXPECT_FALSE(Enabled(d, IDC_ARMOD_PAGE_HEADER));
            EXPECT_FALSE(Enabled(d, IDC_ARMOD_PAGE_NUMBER));
            EXPECT_FALSE(Enabled(d, IDC_ARMOD_RESTART_NUMBERS));
            EXPECT_TRUE(Enabled(d, IDC_ARMOD_PAGE_BREAK));
            driver.Click(IDCANCEL);
        });
    }
}

// Restriction is checked in two ways: the controls are disabled, and clicks on them change nothing
// in the stored document. Only the page break differs afterwards.
TEST_F(ArModifyDocDlgTest, RestrictedModeChangesOnlyThePageBreak)
{
    CReportRub* admin = Document(nullptr, "Förvaltningsberättelse", "S0040", TableAlt({60, 40}, "tx"));
    admin->m_showPageHeader = 1;
    Open();
    ASSERT_EQ(Run(RowOf(admin), 0, 0, 1,
                  [](CDialog& d, CDialogDriver& driver) {
                      for (int id : {IDC_ARMOD_NAME, IDC_ARMOD_PARENT, IDC_ARMOD_TEXT_BEFORE, IDC_ARMOD_TABLE,
                                     IDC_ARMOD_COUNT, IDC_ARMOD_TEXT_AFTER, IDC_ARMOD_HEADING_LINE,
                                     IDC_ARMOD_PAGE_HEADER, IDC_ARMOD_PAGE_NUMBER, IDC_ARMOD_RESTART_NUMBERS,
                                     IDC_ARMOD_LINK_NOTE})
                          EXPECT_FALSE(Enabled(d, id)) << id;
                      // A braced list in a range-for must have a single element type, hence the
                      // casts to int.
                      for (int id : {int(IDC_ARMOD_PAGE_BREAK), int(IDC_ARMOD_OK), int(IDCANCEL), int(IDC_ARMOD_HELP)})
                          EXPECT_TRUE(Enabled(d, id)) << id;
                      // A disabled box still shows the stored value, here the page header set
                      // before the dialog was opened.
                      EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARMOD_PAGE_HEADER));
                      // The clicks on the table and the text after must have no effect. Otherwise
                      // the table would go and a text would be added, and the stored document
                      // would not keep its text followed by a table of two columns.
                      driver.Click(IDC_ARMOD_TABLE);
                      driver.Click(IDC_ARMOD_TEXT_AFTER);
                      driver.Click(IDC_ARMOD_PAGE_BREAK);
                      driver.Click(IDC_ARMOD_OK);
                  }),
              IDOK);
    Store();
    EXPECT_EQ(admin->m_pageBreak, 1);
    EXPECT_EQ(admin->m_showPageHeader, 1);
    EXPECT_EQ(admin->GetName(), "Förvaltningsberättelse");
    CReportAlt* alt = admin->GetChosenAlternativeIfAny();
    ASSERT_EQ(alt->m_items.size(), 2u);
    EXPECT_TRUE(alt->IsTextAt(0));
    EXPECT_TRUE(alt->IsTableAt(1));
    EXPECT_EQ(static_cast<CRepTabell*>(alt->GetItem(1))->GetColumnCount(), 2);
}

TEST_F(ArModifyDocDlgTest, TheTableGoesWithItsBoxAndComesBackEmpty)
{
    CReportRub* admin = Document(nullptr, "Förvaltningsberättelse", "S0040", TableAlt({60, 40}, "tx"));
    Open();
    // One script serves both runs because the click toggles: the first run unticks the table, the
    // second ticks it again.
    auto toggleTable = [](CDialog&, CDialogDriver& driver) {
        driver.Click(IDC_ARMOD_TABLE);
        driver.Click(IDC_ARMOD_OK);
    };
    ASSERT_EQ(Run(admin, toggleTable), IDOK);
    Store();
    CReportAlt* alt = admin->GetChosenAlternativeIfAny();
    ASSERT_EQ(alt->m_items.size(), 1u);
    EXPECT_TRUE(alt->IsTextAt(0));

    ASSERT_EQ(Run(admin, toggleTable), IDOK);
    Store();
    // The alternative is fetched again after the second Store instead of relying on the pointer
    // from the first.
    alt = admin->GetChosenAlternativeIfAny();
    ASSERT_EQ(alt->m_items.size(), 2u);
    ASSERT_TRUE(alt->IsTableAt(1));
    // The original table had one row. None here shows that the old table is not brought back but a
    // new one is made.
    EXPECT_EQ(static_cast<CRepTabell*>(alt->GetItem(1))->GetRowCount(), 0);
}

// The boxes follow the parts of the document: a text, then a table of two columns, and nothing
// after the table. OK without a change must leave the layout marked as unchanged and give no new
// column headings, and this is read before anything is stored.
TEST_F(ArModifyDocDlgTest, NothingChangedLeavesThePartsAsTheyWere)
{
    CReportRub* admin = Document(nullptr, "Förvaltningsberättelse", "S0040", TableAlt({60, 40}, "tx"));
    Open();
    ASSERT_EQ(Run(admin, [](CDialog& d, CDialogDriver& driver) {
                  EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARMOD_TEXT_BEFORE));
                  EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARMOD_TABLE));
                  EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ARMOD_TEXT_AFTER));
                  EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARMOD_HEADING_LINE));
                  EXPECT_EQ(driver.Text(IDC_ARMOD_COUNT), "2");
                  driver.Click(IDC_ARMOD_OK);
              }),
              IDOK);
    EXPECT_EQ(ctrl.GetLayout().changed, 0);
    EXPECT_TRUE(ctrl.GetLayout().columnHeadings.empty());
}

TEST_F(ArModifyDocDlgTest, TheLinkedRowsOfANoteReadAsOneLine)
{
    // The templates are shared by the program and filled here by hand; each list is closed with a
    // BRRR_END node. The numbers 1002 to 1004 are what the note's row ids refer to.
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(1, "Kassa och bank", BRRR_HEADING, 1002u));
    // The line break in the name is removed without a blank in its place, so the text reads
    // "Varulagerm.m." in the dialog.
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(1, "Varulager\r\nm.m.", BRRR_HEADING, 1003u));
    auto keyed = std::make_unique<CBrRrMallNodeInfo>(1, "Kortfristiga placeringar", BRRR_HEADING, 1004u);
    keyed->m_NoteRef = "@Placeringar";
    balance.Append(std::move(keyed));
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
    // The context keeps the address of this local object, so it has to live through every run
    // below.
    CTemplateReportRowSource rows;
    GetReportContext().rowSource = &rows;

    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    CReportRub* note = Document(notes, "Likvida medel");
    note->SetNumberedNote(1);
    note->SetNoteRowIds("1002, 1003, 1004");
    CReportRub* plain = Document(notes, "Varulager");
    // The heading has a row id that exists, yet its text stays empty because it is not numbered.
    // This separates the numbering from the ids as the reason.
    plain->SetNoteRowIds("1002");
    Open();
    struct Case
    {
        CReportRub* heading;
        const char* text;
    } cases[] = {
        {note, "Kassa och bank, Varulagerm.m., Kortfristiga placeringar"},
        // Only a numbered heading is a note.
        {plain, ""},
    };
    for (const Case& c : cases)
        Run(c.heading, [&](CDialog&, CDialogDriver& driver) {
            EXPECT_EQ(driver.Text(IDC_ARMOD_LINKED_ROWS), c.text);
            driver.Click(IDCANCEL);
        });
    // The "@" names go by the rows' note references, in any case; unknown parts are left out.
    EXPECT_EQ(DescribeLinkedRows("@placeringar, 9999, ,1002"), "Kortfristiga placeringar, Kassa och bank");
}

// Two modal dialogs are nested here: the script of the properties dialog queues another script and
// then clicks the button that opens the note-to-row dialog, which takes it.
TEST_F(ArModifyDocDlgTest, LinkingTheNoteToRowsRebuildsTheLinkedRowsText)
{
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(1, "Kassa och bank", BRRR_HEADING, 1002u));
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(1, "Varulager", BRRR_HEADING, 1003u));
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
    CTemplateReportRowSource rows;
    GetReportContext().rowSource = &rows;
    GetStatementContext().m_ShowAllRows = true;

    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    CReportRub* note = Document(notes, "Likvida medel");
    note->SetNumberedNote(1);
    note->SetNoteRowIds("1002");
    Open();
    int linkRan = 0;
    Run(note, [&](CDialog&, CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_ARMOD_LINKED_ROWS), "Kassa och bank");
        // The user ticks "Varulager" as well in the note-to-row dialog and presses OK.
        QueueModalScript([&](CDialog& d) {
            ++linkRan;
            auto* link = dynamic_cast<CKopplaNot2BrRr*>(&d);
            ASSERT_NE(link, nullptr);
            CDialogDriver(d).Click(IDC_KOPPLANOT_ALL);
            CCheckListBox& list = link->Rows();
            // The row is found by its item data, the row id, so the test does not depend on its
            // position in the list. Row 1002 is not ticked here; that it remains in the result
            // shows that the note's earlier link was already ticked.
            for (int i = 0; i < list.GetCount(); ++i)
                if (static_cast<int>(list.GetItemData(i)) == 1003)
                    list.SetCheck(i, 1);
            CDialogDriver(d).Click(IDC_KOPPLANOT_OK);
        });
        driver.Click(IDC_ARMOD_LINK_NOTE);
        // The click returns only when the inner dialog has closed, so both the counter and the new
        // text can be read at once.
        EXPECT_EQ(linkRan, 1);
        EXPECT_EQ(driver.Text(IDC_ARMOD_LINKED_ROWS), "Kassa och bank, Varulager");
        driver.Click(IDCANCEL);
    });
}

// The same three ids are described under each form of the income statement, without a dialog.
// Forms 0 and 2 take 3001 from the template and leave out 2000000001; form 1 does the reverse. The
// words "i mallen" in the template's name show which source was used.
TEST_F(ArModifyDocDlgTest, TheIncomeStatementByFunctionNamesItsRowsFromItsOwnTable)
{
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(1, "Kassa och bank", BRRR_HEADING, 1002u));
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
    CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
    income.Append(std::make_unique<CBrRrMallNodeInfo>(1, "Nettoomsättning i mallen", BRRR_HEADING, 3001u));
    income.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
    // Fills the function statement's own table, where the name for 2000000001 is found.
    ResetRRFunkFiguresToTable(GetBokfData().m_RRFunk);
    struct Case
    {
        int presentation;
        const char* text;
    } cases[] = {
        {0, "Kassa och bank, Nettoomsättning i mallen"},
        {2, "Kassa och bank, Nettoomsättning i mallen"},
        // By function: the balance sheet, then the function statement's own first field.
        {1, "Kassa och bank, Nettoomsättning"},
    };
    for (const Case& c : cases) {
        GetBokfData().m_IncomeStatementForm.SetValue(c.presentation);
        EXPECT_EQ(DescribeLinkedRows("1002, 3001, 2000000001"), c.text) << c.presentation;
    }
}

TEST_F(ArModifyDocDlgTest, ThePresetHeadingsHoldTheClosingsFieldsOnly)
{
    // The closing's year supplies the sample value: with 2013 as the fiscal year, the entry for
    // #Räkår# reads 2013 after the tab.
    GetBokfData().m_FiscalYearStart.SetDate(2013, 1, 1);
    GetBokfData().m_FiscalYearEnd.SetDate(2013, 12, 31);
    CReportRub* admin = Document(nullptr, "Förvaltningsberättelse", "S0040");
    Open();
    std::vector<CString> entries;
    Run(admin, [&](CDialog& d, CDialogDriver& driver) {
        auto* dialog = dynamic_cast<CModifyDocDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        // Called inside the script because the dialog object exists only during the run; the
        // entries are kept outside it to be checked afterwards.
        dialog->FillPresetColumnHeadings(entries);
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(CModifyDocDlg::GetPresetColumnCaption(), "Förinställda kolumnrubriker\tGranskningstext");
    auto has = [&](const char* entry) { return std::find(entries.begin(), entries.end(), CString(entry)) != entries.end(); };
    // Finds the first entry that begins with the given field name and gives its index, or -1 when
    // there is none. The has helper above instead compares the whole entry, including the part
    // after the tab.
    auto position = [&](const char* prefix) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Find(prefix) == 0)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_TRUE(has("#Räkår#\t2013"));
    EXPECT_EQ(position("#MAktÅRRR#"), -1);
    EXPECT_EQ(position("#Företagsnamn#"), -1);
    EXPECT_LT(position("#AktÅrBR#"), position("#Räkår#"));
    EXPECT_LT(position("#Räkår#"), position("#FgRäkår#"));

    // A company field of that name is offered, with no value of its own.
    Data().m_fieldTab.SetField("MAktÅRRR", "Något");
    // Emptied so that what is found below comes from the second run alone.
    entries.clear();
    Run(admin, [&](CDialog& d, CDialogDriver& driver) {
        dynamic_cast<CModifyDocDlg*>(&d)->FillPresetColumnHeadings(entries);
        driver.Click(IDCANCEL);
    });
    EXPECT_TRUE(has("#MAktÅRRR#\t"));
}

// Runs the dialog once for an existing and once for a new document, checks that controls from
// different parts of it lie within the window, and saves a picture of each. The widths add up to
// 100.
TEST_F(ArModifyDocDlgTest, ScreenshotsOfBothTitles)
{
    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    CReportRub* table = Document(notes, "Kassa och bank", "", TableAlt({50, 25, 25}, "tx"));
    table->SetNumberedNote(1);
    Open();
    struct Case
    {
        int isNew;
        const char* file;
    } cases[] = {{0, "/ar-andra-dokument.png"}, {1, "/ar-skapa-dokument.png"}};
    for (const Case& c : cases)
        Run(RowOf(table), c.isNew, 0, 0, [&](CDialog& d, CDialogDriver& driver) {
            d.ShowWindow(SW_SHOW);
            // The window has to be visible before it is measured and pictured, and showing it may
            // take some rounds of the event loop.
            EXPECT_TRUE(WaitForGui([&] { return d.IsWindowVisible() != FALSE; }));
            CRect client;
            d.GetClientRect(&client);
            for (int id : {IDC_ARMOD_LINK_NOTE, IDC_ARMOD_PARENT, IDC_ARMOD_GRID, IDC_ARMOD_RESTART_NUMBERS,
                           IDC_ARMOD_HELP}) {
                CRect r;
                d.GetDlgItem(id)->GetWindowRect(&r);
                // GetWindowRect gives screen coordinates, which must be converted before they are
                // compared with the client area.
                d.ScreenToClient(&r);
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << id;
            }
            EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + c.file));
            driver.Click(IDCANCEL);
        });
}

// ---- The editor's commands ---------------------------------------------------------------------

class ArModifyCommandTest : public ArModifyDocDlgTest
{
protected:
    void SetUp() override
    {
        // The base must come first, since the page is set up over the report that it prepares.
        // TearDown goes the other way, so the page is gone before the report is.
        ArModifyDocDlgTest::SetUp();
        m_page.SetUp(report);
    }
    void TearDown() override
    {
        m_page.TearDown();
        ArModifyDocDlgTest::TearDown();
    }
    // Hands the test's document over to the report, after which doc is null. All headings must
    // therefore be built before this call; pointers to them stay valid, because only the ownership
    // moves and not the document.
    CArDlg& OpenEditor()
    {
        doc->MarkAsData();
        report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
        report.SetDataDocument(std::move(doc));
        return m_page.Open();
    }
    void Show(CReportRub* heading)
    {
        m_dialog->SelectDocumentRow(heading);
        // Pending events are handled so that the selection has taken effect before a command is
        // sent.
        PumpGuiEvents();
    }
    // SendMessage returns only when the command is done, including any modal dialog it opens.
    // Scripts must therefore be queued before the call, and results can be checked right after it.
    void Command(UINT id) { m_dialog->SendMessage(WM_COMMAND, id, 0); }
    // The chooser answered with the kind, then the properties dialog with the script.
    void NewOwn(int kind, const Script& script)
    {
        // The scripts are used in the order they are queued, one for each dialog that opens, so
        // the chooser's must come first.
        QueueModalScript([kind](CDialog& d) {
            CDialogDriver driver(d);
            driver.Click(kind);
            driver.Click(IDC_ARNEWDOK_OK);
        });
        QueueModalScript([script](CDialog& d) {
            CDialogDriver driver(d);
            script(d, driver);
        });
        Command(9710);
    }
    // Looks only at the direct children of parent and gives the first with that name, or null. A
    // null result thus also serves to show that a document did not land there.
    CReportRub* FindHeading(CReportRub* parent, const char* name)
    {
        for (int i = 0; i < parent->GetSubHeadingCount(); ++i)
            if (parent->GetSubHeading(i)->GetName() == name)
                return parent->GetSubHeading(i);
        return nullptr;
    }

    CFakeSpooler m_noPrinter{false};
    CArEditorPageHarness m_page{29882};
    // A reference to the harness's own pointer, not a copy, so it follows when a test closes the
    // editor and opens it again. The harness is declared above it because members are built in
    // that order.
    std::unique_ptr<CArDlg>& m_dialog = m_page.dialog;
    CWnd& m_host = m_page.Host();
};

TEST_F(ArModifyCommandTest, AnOwnDocumentGetsTheChosenColumnsAndAnOwnNoteLandsUnderTheNotes)
{
    CReportRub* admin = Document(nullptr, "Förvaltningsberättelse", "S0040");
    CReportRub* notes = Document(nullptr, "Noter", "S1000");
    Document(notes, "Redovisningsprinciper", "S1001");
    CArDlg& dialog = OpenEditor();
    Show(admin);

    NewOwn(IDC_ARNEWDOK_OWN_DOCUMENT, [](CDialog&, CDialogDriver& driver) {
        driver.SetText(IDC_ARMOD_NAME, "Händelser efter balansdagen");
        driver.Click(IDC_ARMOD_TEXT_BEFORE);
        // Setting the count is enough to get the table; its box is not clicked. The text before
        // needs a click of its own. Together they give the two parts checked below.
        driver.SetText(IDC_ARMOD_COUNT, "3");
        driver.Click(IDC_ARMOD_OK);
    });
    // Beside the current row's place: under the document that was current.
    CReportRub* own = FindHeading(admin, "Händelser efter balansdagen");
    ASSERT_NE(own, nullptr);
    // The new document becomes the current one, which is why admin has to be shown again before
    // the note is created.
    EXPECT_EQ(dialog.GetCtrl().GetCurrentHeading(), own);
    CReportAlt* alt = own->GetChosenAlternativeIfAny();
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->GetName(), "Eget dokument");
    // The chosen alternative belongs to the document alone and is not listed among the
    // alternatives to choose from.
    EXPECT_EQ(own->GetAlternativeCount(), 0);
    ASSERT_EQ(alt->m_items.size(), 2u);
    EXPECT_TRUE(alt->IsTextAt(0));
    ASSERT_TRUE(alt->IsTableAt(1));
    EXPECT_EQ(static_cast<CRepTabell*>(alt->GetItem(1))->GetColumnCount(), 3);

    Show(admin);
    // The same row is current as for the own document, yet the note lands under the notes; the
    // last check shows that it is not under admin.
    NewOwn(IDC_ARNEWDOK_OWN_NOTE, [](CDialog&, CDialogDriver& driver) {
        driver.SetText(IDC_ARMOD_NAME, "Ställda säkerheter");
        driver.Click(IDC_ARMOD_OK);
    });
    CReportRub* note = FindHeading(notes, "Ställda säkerheter");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(dialog.GetCtrl().GetCurrentHeading(), note);
    EXPECT_EQ(FindHeading(admin, "Ställda säkerheter"), nullptr);
}

// The first case shows that the lock has no effect under K3. Under K2, an annual closing opens the
// dialog only for a free alternative. In an interim closing the locked S3000 stays shut, while the
// locked S0540 opens in restricted mode, with the name disabled.
TEST_F(ArModifyCommandTest, TheChangeCommandsFollowTheK2Rules)
{
    struct Case
    {
        const char* what;
        int framework;
        int periodType;
        bool locked;
        const char* id;
        bool free;
        bool opens;
        bool restricted;
    } cases[] = {
        {"K3", FRAMEWORK_K3, PERIODTYPE_ANNUAL, true, "S3000", false, true, false},
        {"K2 annual closing, template alternative", FRAMEWORK_K2, PERIODTYPE_ANNUAL, false, "S3000", false, false,
         false},
        {"K2 annual closing, free alternative", FRAMEWORK_K2, PERIODTYPE_ANNUAL, false, "S3000", true, true, false},
        {"K2 interim, locked heading", FRAMEWORK_K2, PERIODTYPE_INTERIM, true, "S3000", false, false, false},
        {"K2 interim, locked exception", FRAMEWORK_K2, PERIODTYPE_INTERIM, true, "S0540", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetClosing(c.framework, c.periodType);
        // Opening the editor gave the previous document away, so each case builds a new one.
        doc = std::make_unique<CReportDoc>("Data");
        CReportRub* heading = Document(nullptr, "Eget dokument", c.id);
        heading->m_k2Locked = c.locked ? 1 : 0;
        heading->GetChosenAlternativeIfAny()->m_noXbrlExport = c.free ? 1 : 0;
        OpenEditor();
        Show(heading);
        // The three commands are held to the same rules, so each case expects the same outcome
        // from all of them.
        for (UINT id : {9827u, 45000u, 40801u}) {
            int opened = 0;
            bool nameEnabled = false;
            QueueModalScript([&](CDialog& d) {
                ++opened;
                // Read while the dialog is open, since its controls are gone once the command
                // returns.
                nameEnabled = Enabled(d, IDC_ARMOD_NAME);
                CDialogDriver(d).Click(IDCANCEL);
            });
            Command(id);
            EXPECT_EQ(opened, c.opens ? 1 : 0) << id;
            if (opened) {
                EXPECT_EQ(nameEnabled, !c.restricted) << id;
            }
            // When the dialog did not open, its script is still queued and would be taken by the
            // next dialog. Clearing it keeps the commands apart.
            ClearModalScripts();
        }
        // Command 1666 knows no K2 rules.
        int opened = 0;
        QueueModalScript([&](CDialog& d) {
            ++opened;
            CDialogDriver(d).Click(IDCANCEL);
        });
        // This one opens the dialog in every case, also where the three commands above refuse.
        Command(1666);
        EXPECT_EQ(opened, 1);
        // The editor's window is destroyed before its object, and the host only after both, with
        // events handled in between. The next case then opens a new editor.
        m_dialog->DestroyWindow();
        PumpGuiEvents();
        m_dialog.reset();
        m_host.DestroyWindow();
        PumpGuiEvents();
    }
}

} // namespace
