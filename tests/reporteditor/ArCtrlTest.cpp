/*
 * Drives the report editor's controller through an in-memory report and checks what it does to the
 * headings, the tree rows and the view. A test builds headings with Top and Sub, gives them
 * alternatives from MakeAlt, calls Open and selects a row; after that the calls on ctrl act on the
 * current row and its shown alternative. Results are read back from the heading objects, from
 * list, from the counters in view and from the flags in report. Tests that run through a table of
 * cases replace doc and open it again in each round, so heading pointers belong to one round.
 * Expected orders, counts and flags are spelled out as literals, so a changed rule shows up as a
 * changed case.
 */
#include "ArEditorTestSupport.h"

#include "platform/text/String.h"

namespace {

using ArCtrlTest = ArEditorTest;

// ---- Choosing documents and alternatives ------------------------------------------------------

TEST_F(ArCtrlTest, SelectingTheRootEmptiesTheAlternativeAndTellsTheView)
{
    CReportRub* a = Top(MakeHeading("A"));
    a->AddAlternative(MakeAlt("a", "t"));
    // The choice is a second object with the same name and shape as the template's "a", so the
    // heading now holds both a template alternative and a chosen one.
    a->SetChosenAlternative(MakeAlt("a", "t"));
    Open();
    Select(a);
    ASSERT_NE(ctrl.GetCurrentAlternative(), nullptr);
    EXPECT_EQ(view.titlesOf, a);

    // The counters are read before the click because the earlier selection may have raised them;
    // the checks below compare against these values.
    const int lists = view.alternativeLists;
    const int editors = view.itemEditors;
    // The first row is the tree's root, which has no heading. The second argument 0 means no
    // force, which is enough here since another row is current.
    ctrl.SelectItem(list.GetFirstRow(), 0);
    EXPECT_EQ(ctrl.GetCurrentAlternative(), nullptr);
    EXPECT_EQ(ctrl.GetCurrentHeading(), nullptr);
    EXPECT_EQ(ctrl.GetAlternativeCount(), 0);
    EXPECT_EQ(ctrl.GetItemText(0, 1), CString());
    EXPECT_EQ(view.titlesOf, nullptr);
    EXPECT_EQ(view.alternativeLists, lists + 1);
    EXPECT_EQ(view.itemEditors, editors + 1);

    // Selecting the current row again without force does nothing.
    const int titles = view.titles;
    ctrl.SelectItem(list.GetFirstRow(), 0);
    EXPECT_EQ(view.titles, titles);
}

// The entries are the template alternatives followed by one for the choice, if there is one. "Tre"
// has 3 + 1 = 4 entries, "Eget" 0 + 1 = 1 and "Tom" none. An index past the last entry gives an
// empty name, not a failure.
TEST_F(ArCtrlTest, AlternativeEntriesAreTheTemplateOnesAndTheChosenOne)
{
    CReportRub* bare = Top(MakeHeading("Tom"));
    CReportRub* three = Top(MakeHeading("Tre"));
    for (const char* name : {"a", "b", "c"})
        three->AddAlternative(MakeAlt(name, "t"));
    three->SetChosenAlternative(MakeAlt("b", "t"));
    CReportRub* own = Top(MakeHeading("Eget"));
    own->SetChosenAlternative(MakeAlt("Eget dokument", "t"));
    Open();

    Select(bare);
    EXPECT_EQ(ctrl.GetAlternativeCount(), 0);
    EXPECT_EQ(ctrl.GetCurrentAlternative(), nullptr);
    EXPECT_EQ(ctrl.GetAlternativeName(0), CString());

    Select(three);
    EXPECT_EQ(ctrl.GetAlternativeCount(), 4);
    EXPECT_EQ(ctrl.GetCurrentAlternative(), three->GetChosenAlternativeIfAny());
    EXPECT_EQ(ctrl.GetAlternativeName(0), CString("a"));
    EXPECT_EQ(ctrl.GetAlternativeName(2), CString("c"));
    // Entry 3 is the choice, which here shares its name with template entry 1; the entries are not
    // merged by name.
    EXPECT_EQ(ctrl.GetAlternativeName(3), CString("b"));
    EXPECT_EQ(ctrl.GetAlternativeName(4), CString());
    EXPECT_FALSE(ctrl.IsChosenAlternativeModified());
    // While the choice is as read, the last entry stands for a kept changed alternative.
    three->KeepAsPreviousAlternative(*MakeAlt("ändrat", "t"));
    EXPECT_EQ(ctrl.GetAlternativeName(3), CString("ändrat"));
    // Once the choice is modified, its own name takes the last entry back from the kept
    // alternative, with a star added.
    ctrl.MarkChosenAlternativeModified();
    EXPECT_TRUE(ctrl.IsChosenAlternativeModified());
    EXPECT_EQ(ctrl.GetAlternativeName(3), CString("b*"));

    Select(own);
    EXPECT_EQ(ctrl.GetAlternativeCount(), 1);
    EXPECT_EQ(ctrl.GetAlternativeName(0), CString("Eget dokument"));
}

// With one template alternative, entry 0 reads the template's flags, entry 1 the choice's, and
// entry 2 lies past the end and answers false. The two objects carry opposite flags, so reading
// the wrong one fails.
TEST_F(ArCtrlTest, EntryFlagsReadTheTemplateAlternativeOrTheChosenOne)
{
    CReportRub* h = Top(MakeHeading("A"));
    auto xbrl = MakeAlt("x");
    xbrl->m_xbrlAlternative = 1;
    xbrl->m_noXbrlExport = 1;
    h->AddAlternative(std::move(xbrl));
    auto chosen = MakeAlt("k2");
    chosen->m_kLevel = 2;
    chosen->m_k2Only = 1;
    h->SetChosenAlternative(std::move(chosen));
    Open();
    EXPECT_FALSE(ctrl.IsXbrlAlternative(0)); // no current row yet
    Select(h);
    EXPECT_TRUE(ctrl.IsXbrlAlternative(0));
    EXPECT_TRUE(ctrl.IsXbrlNoExportAlternative(0));
    EXPECT_FALSE(ctrl.IsK2Alternative(0));
    EXPECT_TRUE(ctrl.IsK2Alternative(1));
    EXPECT_TRUE(ctrl.IsK2OnlyAlternative(1));
    EXPECT_FALSE(ctrl.IsXbrlAlternative(1));
    EXPECT_FALSE(ctrl.IsK2Alternative(2));
}

// Entry n of a heading with two template alternatives, a chosen "valt" and perhaps a kept
// changed "ändrat": which alternative is shown, and whether the kept one came back.
TEST_F(ArCtrlTest, ShowAlternativeTakesTheKeptChangedOneOnlyWhenAsked)
{
    struct Case
    {
        const char* what;
        int index; // -1: the changed-alternative entry
        // Handed on to ShowAlternative. It has an effect on the entry after the template ones; the
        // first case passes 1 for a template entry and the kept alternative stays where it is.
        int takeChanged;
        bool chosenModified;
        bool kept;
        // Null means that no alternative is current afterwards.
        const char* shown;
        bool keptAfter;
    };
    // The kept alternative comes back when three things hold: the last entry is asked for,
    // takeChanged is set and the choice is unmodified. Then "ändrat" is shown and the kept place
    // empties. With a modified choice "valt" stays and so does the kept one, so no edit is
    // overwritten.
    const Case cases[] = {
        {"template entry", 1, 1, false, true, "mall2", true},
        {"entry n, not taken", -1, 0, false, true, "valt", true},
        {"entry n, taken", -1, 1, false, true, "ändrat", false},
        {"entry n, chosen modified", -1, 1, true, true, "valt", true},
        {"entry n, nothing kept", -1, 1, false, false, "valt", false},
        {"out of range, not taken", 7, 0, false, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc = std::make_unique<CReportDoc>("Data");
        CReportRub* h = Top(MakeHeading("A"));
        h->AddAlternative(MakeAlt("mall1", "t"));
        h->AddAlternative(MakeAlt("mall2", "t"));
        h->SetChosenAlternative(MakeAlt("valt", "t"));
        if (c.kept)
            h->KeepAsPreviousAlternative(*MakeAlt("ändrat", "t"));
        Open();
        Select(h);
        if (c.chosenModified)
            ctrl.MarkChosenAlternativeModified();
        // Cleared after the set-up, so that a set flag below comes from ShowAlternative alone.
        h->m_modified = 0;
        const int lists = view.alternativeLists;

        // With two template alternatives at 0 and 1, the entry after them is 2, so -1 in the table
        // becomes 2 here.
        ctrl.ShowAlternative(c.index < 0 ? 2 : c.index, c.takeChanged);
        CReportAlt* shown = ctrl.GetCurrentAlternative();
        if (c.shown) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetName(), CString(c.shown));
        } else {
            EXPECT_EQ(shown, nullptr);
        }
        EXPECT_EQ(ctrl.HasChangedAlternative(), c.keptAfter);
        // The list is refreshed once per call, also when the index is out of range and nothing is
        // shown.
        EXPECT_EQ(view.alternativeLists, lists + 1);
        if (c.index >= 0 && c.shown) {
            EXPECT_EQ(shown, h->GetAlternative(c.index)); // the template's own object
        }
        // This picks out the case where the kept alternative is taken. It then becomes the
        // heading's choice, which counts as a change to the heading.
        if (c.takeChanged && c.kept && !c.chosenModified && c.index < 0) {
            EXPECT_EQ(shown, h->GetChosenAlternativeIfAny());
            EXPECT_TRUE(h->m_modified);
            EXPECT_EQ(shown->m_data, 1);
        }
    }
}

// Adopting replaces the choice with a copy of the shown template alternative. The old choice is
// kept as the previous alternative if it was modified; one that is still as read is dropped, and
// HasPreviousAlternative stays false.
TEST_F(ArCtrlTest, AdoptingAShownTemplateAlternativeKeepsAModifiedChoice)
{
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "chosen modified" : "chosen as read");
        doc = std::make_unique<CReportDoc>("Data");
        CReportRub* h = Top(MakeHeading("A"));
        h->AddAlternative(MakeAlt("a", "t"));
        h->AddAlternative(MakeAlt("b", "t"));
        h->SetChosenAlternative(MakeAlt("a", "t"));
        Open();
        Select(h);
        if (modified)
            ctrl.SetItemText(0, "Egen formulering", 1);

        // Showing the chosen one and adopting changes nothing.
        CReportAlt* chosen = h->GetChosenAlternativeIfAny();
        // Comparing pointers shows that the choice is the same object, not an equal copy put in
        // its place.
        ctrl.AdoptShownAlternative();
        EXPECT_EQ(h->GetChosenAlternativeIfAny(), chosen);

        // Showing entry 1 changes what is displayed, and the current alternative is now the
        // template's own object. The choice changes first with the adoption that follows.
        ctrl.ShowAlternative(1, 1);
        ASSERT_EQ(ctrl.GetCurrentAlternative(), h->GetAlternative(1));
        ctrl.AdoptShownAlternative();
        CReportAlt* adopted = h->GetChosenAlternativeIfAny();
        ASSERT_NE(adopted, nullptr);
        EXPECT_EQ(adopted->GetName(), CString("b"));
        EXPECT_NE(adopted, h->GetAlternative(1)); // a copy
        EXPECT_EQ(ctrl.GetCurrentAlternative(), adopted);
        ASSERT_EQ(h->HasPreviousAlternative(), modified);
        if (modified) {
            EXPECT_EQ(h->GetPreviousAlternative()->GetName(), CString("a"));
            // The cast holds because the shape "t" gives a text as item 0. The kept alternative
            // must carry the edited wording, not the text it was read with.
            EXPECT_EQ(static_cast<CRepText*>(h->GetPreviousAlternative()->GetItem(0))->m_swedishText,
                      CString("Egen formulering"));
        }
    }
}

// Without a choice the single template alternative is shown, and showing it creates no choice.
// Adopting adds a chosen copy beside the template one, so the count goes from 1 to 2.
TEST_F(ArCtrlTest, AHeadingWithoutAChoiceShowsItsDefaultAndAdoptsIt)
{
    CReportRub* h = Top(MakeHeading("A"));
    h->AddAlternative(MakeAlt("a", "t"));
    Open();
    Select(h);
    EXPECT_EQ(ctrl.GetAlternativeCount(), 1);
    EXPECT_EQ(ctrl.GetCurrentAlternative(), h->GetAlternative(0));
    EXPECT_FALSE(ctrl.HasChosenAlternative());
    ctrl.AdoptShownAlternative();
    EXPECT_TRUE(ctrl.HasChosenAlternative());
    EXPECT_EQ(ctrl.GetAlternativeCount(), 2);
    EXPECT_EQ(ctrl.GetCurrentAlternative(), h->GetChosenAlternativeIfAny());
}

// ---- Storing a document ------------------------------------------------------------------------

TEST_F(ArCtrlTest, ANewOwnDocumentHasOneOwnAlternativeOfTheFrameworksKind)
{
    struct Case
    {
        const char* what;
        int framework;
        // The level expected on the created alternative: 2 under K2 and -1 under the other two
        // frameworks.
        int kLevel;
    };
    const Case cases[] = {
        {"K2", FRAMEWORK_K2, 2},
        {"K3", FRAMEWORK_K3, -1},
        {"K1", kArFrameworkK1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework is set before the document is stored, because the new alternative takes
        // its K level from it.
        SetClosing(c.framework, PERIODTYPE_INTERIM);
        doc = std::make_unique<CReportDoc>("Data");
        CReportRub* a = Top(MakeHeading("A"));
        Open();
        CArRubMan& man = ctrl.GetRubMan();
        // The set-up order is the same in each test here that stores a document: Reset,
        // controller, tree, then new document or edited row, then Load. The place and the names
        // are set after Load.
        man.Reset();
        man.SetController(&report);
        man.SetTree(&list);
        man.SetNewDocument(1);
        man.Load();
        ASSERT_EQ(man.SetNewParent(RowOf(a)), 1);
        ASSERT_EQ(man.Rename("Mitt dokument"), 1);
        // The two languages travel in one string divided by "^^". The part before it ends up as
        // the Swedish text and the part after it as the English one.
        ASSERT_EQ(man.SetHeadingText("Mitt dokument^^My document"), 1);

        CReportRub* stored = ctrl.StoreDocument();
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(a->GetSubHeadingCount(), 1);
        EXPECT_EQ(a->GetSubHeading(0), stored);
        // The parent is a top-level heading at level 1, so the stored document is at level 2.
        EXPECT_EQ(stored->GetLevel(), 2);
        EXPECT_EQ(stored->m_data, 1);
        EXPECT_EQ(stored->m_attached, 1);
        EXPECT_EQ(stored->GetSwedishText(), CString("Mitt dokument"));
        EXPECT_EQ(stored->GetEnglishText(), CString("My document"));
        // There are no template alternatives, which is why the list further down has one entry,
        // the heading's own choice.
        EXPECT_EQ(stored->GetAlternativeCount(), 0);
        CReportAlt* own = stored->GetChosenAlternativeIfAny();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetName(), CString("Eget dokument"));
        EXPECT_EQ(own->m_kLevel, c.kLevel);
        EXPECT_EQ(report.m_fileFlags.dataModified, 1);

        // The stored heading must already have a row in the tree, since the next call selects
        // through it.
        ASSERT_NE(RowOf(stored), nullptr);
        ctrl.SelectItem(RowOf(stored), 1);
        EXPECT_EQ(ctrl.GetAlternativeCount(), 1);
        EXPECT_EQ(ctrl.GetAlternativeName(0), CString("Eget dokument"));
    }
}

// SetNewParent is not called, so the new document has no place. StoreDocument then returns null
// and the report keeps its one heading.
TEST_F(ArCtrlTest, ANewDocumentWithoutAPlaceIsNotCreated)
{
    Top(MakeHeading("A"));
    Open();
    CArRubMan& man = ctrl.GetRubMan();
    man.Reset();
    man.SetController(&report);
    man.SetTree(&list);
    man.SetNewDocument(1);
    man.Load();
    EXPECT_EQ(ctrl.StoreDocument(), nullptr);
    EXPECT_EQ(Data().GetHeadingCount(), 1);
}

// The row's own heading moves to the new parent, also when a sibling carries its name.
TEST_F(ArCtrlTest, AStoredDocumentMovesUnderItsNewParent)
{
    CReportRub* a = Top(MakeHeading("A"));
    CReportRub* first = Sub(a, MakeHeading("Samma"));
    CReportRub* second = Sub(a, MakeHeading("Samma"));
    // A sub-heading shows that the whole branch moves, with its rows and levels, and not just the
    // one heading.
    Sub(second, MakeHeading("Under"));
    CReportRub* c = Top(MakeHeading("C"));
    Open();
    Select(second);
    CArRubMan& man = ctrl.GetRubMan();
    man.Reset();
    man.SetController(&report);
    man.SetTree(&list);
    // Naming an edited row instead of a new document makes StoreDocument move that row's heading.
    // The returned pointer is therefore the existing object, not a copy.
    man.SetEditedItem(RowOf(second));
    man.Load();
    ASSERT_EQ(man.SetNewParent(RowOf(c)), 1);

    EXPECT_EQ(ctrl.StoreDocument(), second);
    ASSERT_EQ(a->GetSubHeadingCount(), 1);
    EXPECT_EQ(a->GetSubHeading(0), first);
    ASSERT_EQ(c->GetSubHeadingCount(), 1);
    EXPECT_EQ(c->GetSubHeading(0), second);
    // The rows read as level and name. "Samma" leaves A and lands under C, still at level 2, with
    // "Under" following at level 3.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 A", "2 Samma", "1 C", "2 Samma", "3 Under"}));
    EXPECT_EQ(ctrl.GetCurrentRow(), RowOf(second));

    // Back to the top level.
    man.Reset();
    man.SetController(&report);
    man.SetTree(&list);
    man.SetEditedItem(RowOf(second));
    man.Load();
    // The root row as parent means the top level. The heading is placed last there, after C.
    ASSERT_EQ(man.SetNewParent(list.GetFirstRow()), 1);
    EXPECT_EQ(ctrl.StoreDocument(), second);
    EXPECT_EQ(c->GetSubHeadingCount(), 0);
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"A", "C", "Samma"}));
    // Levels are adjusted through the branch: "Samma" goes from 2 to 1 and "Under" from 3 to 2.
    EXPECT_EQ(second->GetLevel(), 1);
    EXPECT_EQ(second->GetSubHeading(0)->GetLevel(), 2);
}

// ---- Document layout ---------------------------------------------------------------------------

TEST_F(ArCtrlTest, LayoutRecordReadsThePartsOfTheShownAlternative)
{
    struct Case
    {
        // One letter per item, in order: t is a text and x a table.
        const char* shape;
        int before, table, after;
    };
    // A text is classed by its place relative to the table. In "xt" the one text is the text
    // after; in "t", with no table to follow, it is the text before; in "tt" the first is before
    // and the second after.
    const Case cases[] = {
        {"tt", 1, 0, 1}, {"txt", 1, 1, 1}, {"xt", 0, 1, 1}, {"t", 1, 0, 0},
        {"x", 0, 1, 0},  {"tx", 1, 1, 0},  {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        doc = std::make_unique<CReportDoc>("Data");
        CReportRub* h = Top(MakeHeading("A"));
        h->SetChosenAlternative(MakeAlt("a", c.shape));
        Open();
        Select(h);
        // The second argument 0 loads from the shown alternative, while 1 just clears the record,
        // as the last check in the loop shows.
        const CArDocumentLayout& r = ctrl.LoadDocumentLayout(nullptr, 0);
        EXPECT_EQ(r.hadTextBefore, c.before);
        EXPECT_EQ(r.hadTable, c.table);
        EXPECT_EQ(r.hadTextAfter, c.after);
        // Loading fills in what the alternative had, not what is wanted. wantTable is 0 even when
        // there is a table, so a caller sets the wanted parts before applying.
        EXPECT_EQ(r.wantTable, 0);
        if (c.table) {
            // The four column vectors run in parallel with one entry per column, here two. Code
            // that adds or removes a column has to change all four.
            EXPECT_EQ(r.columnHeadings, (std::vector<CString>{"Post", "Belopp"}));
            EXPECT_EQ(r.columnYears, (std::vector<CString>{"", "Aktuellt"}));
            EXPECT_EQ(r.columnTypes, (std::vector<unsigned>{1, 5}));
            EXPECT_EQ(r.columnWidths, (std::vector<unsigned>{60, 40}));
            EXPECT_EQ(r.newTableHeadingLine, 1);
        } else {
            EXPECT_TRUE(r.columnHeadings.empty());
            EXPECT_TRUE(r.columnWidths.empty());
        }
        EXPECT_EQ(ctrl.LoadDocumentLayout(nullptr, 1).hadTextBefore, 0); // reset only
    }
}

class ArLayoutTest : public ArCtrlTest
{
protected:
    // A document with a chosen alternative of the shape, selected, its record loaded with the
    // wanted parts equal to the loaded ones, as the properties dialog starts.
    CArDocumentLayout& Load(const char* shape)
    {
        heading = Top(MakeHeading("A"));
        heading->SetChosenAlternative(MakeAlt("a", shape));
        Open();
        Select(heading);
        // The reference is to the controller's own record. ApplyDocumentLayout takes no argument
        // and works from that record, so a test edits it in place.
        CArDocumentLayout& r = ctrl.LoadDocumentLayout(nullptr, 0);
        // With the wanted parts equal to the existing ones, applying would keep the shape. A test
        // then changes just the fields it is about.
        r.wantTextBefore = r.hadTextBefore;
        r.wantTable = r.hadTable;
        r.wantTextAfter = r.hadTextAfter;
        r.headingLine = r.newTableHeadingLine;
        return r;
    }
    // Dereferences the choice without a check, so the heading must be set and must have a chosen
    // alternative.
    CReportAlt& Alt() { return *heading->GetChosenAlternativeIfAny(); }
    // Reads the choice back in the letters MakeAlt takes, so a shape can be compared before and
    // after a change.
    std::string Shape()
    {
        std::string s;
        for (int i = 0; i < Alt().GetItemCount(); ++i)
            s += Alt().IsTextAt(i) ? 't' : 'x';
        return s;
    }
    // Set by Load or by the test itself; Alt and Shape depend on it.
    CReportRub* heading = nullptr;
};

// The record asks for the table and the text after to go, which would leave "t". Because changed
// is not set, applying does nothing and the shape stays "txt".
TEST_F(ArLayoutTest, NothingIsAppliedWhileTheRecordIsUnchanged)
{
    CArDocumentLayout& r = Load("txt");
    r.wantTable = 0;
    r.wantTextAfter = 0;
    ctrl.ApplyDocumentLayout();
    EXPECT_EQ(Shape(), "txt");
}

TEST_F(ArLayoutTest, ALoneTextIsTheTextAfterWhenTheRecordSaysSo)
{
    CArDocumentLayout& r = Load("xt");
    // The text is given a wording of its own so that it can be told from the new one when both are
    // in place.
    static_cast<CRepText*>(Alt().GetItem(1))->m_swedishText = "Efter";
    r.wantTextBefore = 1;
    r.changed = 1;
    ctrl.ApplyDocumentLayout();
    ASSERT_EQ(Shape(), "txt");
    // The new text goes in front and is empty. The old one moves from item 1 to item 2 with its
    // wording, since hadTextAfter marked it as the text after.
    EXPECT_EQ(static_cast<CRepText*>(Alt().GetItem(0))->m_swedishText, CString());
    EXPECT_EQ(static_cast<CRepText*>(Alt().GetItem(2))->m_swedishText, CString("Efter"));
    EXPECT_EQ(Alt().GetItem(0)->m_data, 1);
    EXPECT_TRUE(Alt().IsModified());
}

// The removed table leaves nothing behind: the one added later starts without rows and takes its
// columns from the record.
TEST_F(ArLayoutTest, ATableRemovedAndAddedAgainIsNewWithTheRecordsColumns)
{
    CArDocumentLayout& r = Load("tx");
    r.wantTable = 0;
    r.changed = 1;
    ctrl.ApplyDocumentLayout();
    ASSERT_EQ(Shape(), "t");

    CArDocumentLayout& again = ctrl.LoadDocumentLayout(nullptr, 0);
    EXPECT_EQ(again.hadTable, 0);
    // This record comes straight from the controller and not through the Load helper, so the
    // wanted parts are set by hand. The text is asked for as well, so that it is kept.
    again.wantTextBefore = 1;
    again.wantTable = 1;
    again.newTableHeadingLine = 0;
    // Three entries in each of the four vectors make three columns.
    again.columnHeadings = {"Namn", "I år", "I fjol"};
    again.columnYears = {"", "Aktuellt", "Föregående"};
    again.columnTypes = {1, 5, 5};
    again.columnWidths = {50, 25, 25};
    again.changed = 1;
    ctrl.ApplyDocumentLayout();
    ASSERT_EQ(Shape(), "tx");
    // The columns come from the record, but rows are not made up for a new table.
    EXPECT_EQ(ctrl.GetRowCount(1), 0);
    ASSERT_EQ(ctrl.GetColumnCount(1), 3);
    EXPECT_EQ(ctrl.GetColumnHeading(1, 2, 1), CString("I fjol"));
    EXPECT_EQ(ctrl.GetColumnYear(1, 2), CString("Föregående"));
    EXPECT_EQ(ctrl.GetColumnWidth(1, 0), 50);
    EXPECT_EQ(ctrl.GetColumnType(1, 1), 5);
    EXPECT_EQ(static_cast<CRepTabell*>(Alt().GetItem(1))->m_showLines, 0);
}

TEST_F(ArLayoutTest, ChangedColumnsReachTheKeptTable)
{
    CArDocumentLayout& r = Load("x");
    r.columnHeadings = {"Post"};
    r.columnYears = {"Föregående"};
    r.columnTypes = {7};
    r.columnWidths = {100};
    r.headingLine = 0;
    r.changed = 1;
    // Taken before applying, so the pointer comparison below can tell a kept table from a rebuilt
    // one.
    auto* table = static_cast<CRepTabell*>(Alt().GetItem(0));
    ctrl.ApplyDocumentLayout();
    ASSERT_EQ(Shape(), "x");
    EXPECT_EQ(Alt().GetItem(0), table); // the same table, its rows kept
    EXPECT_EQ(ctrl.GetRowCount(0), 1);
    // The table goes from two columns to one, and the first column's cell keeps its text.
    EXPECT_EQ(ctrl.GetCellText(0, 0, 0, 1), CString("Kassa"));
    ASSERT_EQ(ctrl.GetColumnCount(0), 1);
    EXPECT_EQ(ctrl.GetColumnWidth(0, 0), 100);
    EXPECT_EQ(ctrl.GetColumnType(0, 0), 7);
    EXPECT_EQ(ctrl.GetColumnYear(0, 0), CString("Föregående"));
    EXPECT_EQ(table->m_showLines, 0);
    EXPECT_TRUE(table->IsModified());

    CArDocumentLayout& more = ctrl.LoadDocumentLayout(nullptr, 0);
    // Set by hand again, because a zero here asks for the table to be removed.
    more.wantTable = 1;
    // One entry is pushed to each of the four vectors, taking the table from one column to two.
    more.columnHeadings.push_back("Ny");
    more.columnYears.push_back("");
    more.columnTypes.push_back(5);
    more.columnWidths.push_back(30);
    more.changed = 1;
    ctrl.ApplyDocumentLayout();
    ASSERT_EQ(ctrl.GetColumnCount(0), 2);
    EXPECT_EQ(ctrl.GetColumnHeading(0, 1, 1), CString("Ny"));
    EXPECT_EQ(ctrl.GetColumnWidth(0, 1), 30);
}

// The template alternative must stay as it is, since it is what the heading offers to choose from.
// Applying first makes a chosen copy and changes that: the template keeps its 1 item and the
// choice gets the shape "tx".
TEST_F(ArLayoutTest, AShownTemplateAlternativeIsTakenOverBeforeItChanges)
{
    heading = Top(MakeHeading("A"));
    heading->AddAlternative(MakeAlt("a", "t"));
    Open();
    Select(heading);
    ASSERT_EQ(ctrl.GetCurrentAlternative(), heading->GetAlternative(0));
    CArDocumentLayout& r = ctrl.LoadDocumentLayout(nullptr, 0);
    r.wantTextBefore = 1;
    r.wantTable = 1;
    r.changed = 1;
    ctrl.ApplyDocumentLayout();
    EXPECT_EQ(heading->GetAlternative(0)->GetItemCount(), 1);
    // Asserted first because Shape dereferences the choice.
    ASSERT_TRUE(heading->HasChosenAlternative());
    EXPECT_EQ(Shape(), "tx");
}

// ---- Deleting ----------------------------------------------------------------------------------

TEST_F(ArCtrlTest, DeletingSelectsTheRowThatTookThePlaceOrTheNewLastRow)
{
    CReportRub* a = Top(MakeHeading("A"));
    Sub(a, MakeHeading("A1"));
    CReportRub* b = Top(MakeHeading("B"));
    CReportRub* c = Top(MakeHeading("C"));
    Open();
    // Collapsed by hand to check that a deletion does not unfold the rows that remain.
    RowOf(a)->m_expanded = 0;

    Select(b);
    CArTreeItem* row = ctrl.DeleteCurrentDocument();
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"A", "C"}));
    ASSERT_NE(row, nullptr);
    // The rows below the root were A, A1, B, C. With B gone, C stands in its place and becomes
    // current.
    EXPECT_EQ(row->heading, c);
    EXPECT_EQ(ctrl.GetCurrentRow(), row);
    EXPECT_EQ(RowOf(a)->m_expanded, 0);

    // C is now the current row and the last one. Nothing follows to take its place, so the
    // selection falls to the new last row, A1.
    row = ctrl.DeleteCurrentDocument();
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(row, list.GetLastRow());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 A", "2 A1"}));
    EXPECT_EQ(report.m_fileFlags.dataModified, 1);

    // The root row is no document: nothing goes.
    ctrl.SelectItem(list.GetFirstRow(), 1);
    EXPECT_EQ(ctrl.DeleteCurrentDocument(), list.GetFirstRow());
    // Three rows are the root, A and A1; the root is counted here although Rows leaves it out.
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(ArCtrlTest, DeletingANoteRenumbersTheOthers)
{
    CReportRub* notes = Top(MakeHeading("Noter"));
    CReportRub* first = Sub(notes, MakeHeading("Not Kassa"));
    CReportRub* second = Sub(notes, MakeHeading("Not Bank"));
    first->SetNumberedNote(1);
    second->SetNumberedNote(1);
    Open();
    // Gives the notes their starting numbers 1 and 2. After the deletion the test does not call
    // this again, so the new number comes from DeleteCurrentDocument itself.
    report.RenumberNotes();
    ASSERT_EQ(second->m_noteNumber, 2u);
    Select(first);
    ctrl.DeleteCurrentDocument();
    EXPECT_EQ(second->m_noteNumber, 1u);
    // The row text is refreshed along with the number, which is shown after the word "Not".
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Noter", "2 Not 1 Bank"}));
    EXPECT_EQ(ctrl.GetCurrentHeading(), second);
}

// Two siblings of one name: the one deleted is the row's own.
TEST_F(ArCtrlTest, DeletingTheSecondOfTwoNamesakesDeletesTheSecond)
{
    CReportRub* p = Top(MakeHeading("P"));
    CReportRub* first = Sub(p, MakeHeading("Samma"));
    first->m_helpText = "den första";
    Sub(p, MakeHeading("Samma"));
    Open();
    // Row 0 is the root, 1 is P, 2 the first "Samma" and 3 the second. Selecting by position
    // avoids the name, which fits both.
    ctrl.SelectItem(list.GetRow(3), 1);
    ctrl.DeleteCurrentDocument();
    ASSERT_EQ(p->GetSubHeadingCount(), 1);
    EXPECT_EQ(p->GetSubHeading(0), first);
    // The deleted row was the last, so the selection falls back to the row before it.
    EXPECT_EQ(ctrl.GetCurrentHeading(), first);
}

TEST_F(ArCtrlTest, DeleteRefusalAndChangeRulesAreQueries)
{
    struct Case
    {
        const char* what;
        int framework;
        int periodType;
        bool obligatory;
        bool locked;
        const char* id;
        bool noExport;
        bool canDelete;
        bool canChange;
    };
    // K3 ignores both flags. Under K2, obligatory stops deletion but not changes, and locked stops
    // changes but not deletion, except for the id S0540. A K2 annual closing also refuses changes
    // unless the chosen alternative is marked as not exported.
    const Case cases[] = {
        {"K3", FRAMEWORK_K3, PERIODTYPE_ANNUAL, true, true, "S1000", false, true, true},
        {"K2 obligatory", FRAMEWORK_K2, PERIODTYPE_INTERIM, true, false, "S1000", false, false, true},
        {"K2 locked", FRAMEWORK_K2, PERIODTYPE_INTERIM, false, true, "S1000", false, true, false},
        {"K2 locked exception", FRAMEWORK_K2, PERIODTYPE_INTERIM, false, true, "S0540", false, true, true},
        {"K2 annual", FRAMEWORK_K2, PERIODTYPE_ANNUAL, false, false, "S1000", false, true, false},
        {"K2 annual, no export", FRAMEWORK_K2, PERIODTYPE_ANNUAL, false, false, "S1000", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetClosing(c.framework, c.periodType);
        doc = std::make_unique<CReportDoc>("Data");
        CReportRub* h = Top(MakeHeading("A", c.id));
        h->m_k2Obligatory = c.obligatory;
        h->m_k2Locked = c.locked;
        auto alt = MakeAlt("a", "t");
        alt->m_noXbrlExport = c.noExport;
        h->SetChosenAlternative(std::move(alt));
        Open();
        // No row is current yet, so there is nothing that can be deleted.
        EXPECT_FALSE(ctrl.CanDeleteCurrentDocument());
        Select(h);
        EXPECT_EQ(ctrl.CanDeleteCurrentDocument(), c.canDelete);
        EXPECT_EQ(ctrl.CanChangeCurrentDocument(), c.canChange);
        EXPECT_EQ(ctrl.IsK2LockedException(), c.framework == FRAMEWORK_K2 && std::string(c.id) == "S0540");
    }
}

// ---- Moving ------------------------------------------------------------------------------------

TEST_F(ArCtrlTest, MovingPastEitherEndChangesNothingButMarksTheParent)
{
    CReportRub* p = Top(MakeHeading("P"));
    CReportRub* first = Sub(p, MakeHeading("Ett"));
    CReportRub* last = Sub(p, MakeHeading("Två"));
    Top(MakeHeading("Q"));
    Open();
    for (bool down : {false, true}) {
        SCOPED_TRACE(down ? "last down" : "first up");
        CReportRub* moved = down ? last : first;
        Select(moved);
        // Cleared in each round so that the check shows the mark made by this move.
        p->m_modified = 0;
        // A null pivot asks for a plain move of one place among the siblings.
        CArTreeItem* row = down ? ctrl.MoveDocumentDown(nullptr) : ctrl.MoveDocumentUp(nullptr);
        EXPECT_EQ(p->GetSubHeading(0), first);
        EXPECT_EQ(p->GetSubHeading(1), last);
        EXPECT_EQ(p->m_modified, 1);
        EXPECT_EQ(row, RowOf(moved));
    }
    // One place among the siblings; the current row follows its heading.
    Select(first);
    CArTreeItem* row = ctrl.MoveDocumentDown(nullptr);
    EXPECT_EQ(p->GetSubHeading(1), first);
    EXPECT_EQ(row, RowOf(first));
    // Row 3 follows from the new order: root 0, P 1, "Två" 2, "Ett" 3.
    EXPECT_EQ(row, list.GetRow(3));
    EXPECT_EQ(ctrl.GetCurrentHeading(), first);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 P", "2 Två", "2 Ett", "1 Q"}));
}

// Two siblings of one name: the one moved is the row's own.
TEST_F(ArCtrlTest, MovingTheSecondOfTwoNamesakesMovesTheSecond)
{
    CReportRub* p = Top(MakeHeading("P"));
    CReportRub* first = Sub(p, MakeHeading("Samma"));
    CReportRub* second = Sub(p, MakeHeading("Samma"));
    CReportRub* z = Sub(p, MakeHeading("Z"));
    Open();
    Select(second);
    // From "Samma", "Samma", "Z" the second one passes Z. Had the first been taken by name, it
    // would have ended up in the middle.
    ctrl.MoveDocumentDown(nullptr);
    EXPECT_EQ(p->GetSubHeading(0), first);
    EXPECT_EQ(p->GetSubHeading(1), z);
    EXPECT_EQ(p->GetSubHeading(2), second);
}

// Which rows may move under which rules, and with which pivot.
TEST_F(ArCtrlTest, MoveRulesFollowTheFramework)
{
    struct Case
    {
        const char* what;
        int framework;
        int periodType;
        const char* moved; // the heading selected
        bool locked;
        bool down;
        bool allowed;
        const char* pivot; // name of the pivot's heading, null for none
    };
    // The top level is F, S0010, X, S0040, Z. Going down from S0010 skips X and finds S0040; going
    // down from S0040 finds nothing movable and is refused. Going up from S0010 there is no
    // movable one above, yet the move is allowed with the first document, F, as pivot. Outside K2,
    // and for sub-documents, a move is allowed without a pivot.
    const Case cases[] = {
        {"K3 level 1", FRAMEWORK_K3, PERIODTYPE_ANNUAL, "X", false, true, true, nullptr},
        {"K1 sub-document", kArFrameworkK1, PERIODTYPE_ANNUAL, "X1", false, false, true, nullptr},
        {"K2 annual closing", FRAMEWORK_K2, PERIODTYPE_ANNUAL, "S0010", false, true, false, nullptr},
        {"K2 locked", FRAMEWORK_K2, PERIODTYPE_INTERIM, "S0010", true, true, false, nullptr},
        {"K2 not movable", FRAMEWORK_K2, PERIODTYPE_INTERIM, "X", false, true, false, nullptr},
        {"K2 sub-document", FRAMEWORK_K2, PERIODTYPE_INTERIM, "X1", false, true, true, nullptr},
        {"K2 down", FRAMEWORK_K2, PERIODTYPE_INTERIM, "S0010", false, true, true, "S0040"},
        {"K2 down from the last movable", FRAMEWORK_K2, PERIODTYPE_INTERIM, "S0040", false, true, false, nullptr},
        {"K2 up", FRAMEWORK_K2, PERIODTYPE_INTERIM, "S0040", false, false, true, "S0010"},
        {"K2 up without a movable above", FRAMEWORK_K2, PERIODTYPE_INTERIM, "S0010", false, false, true, "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetClosing(c.framework, c.periodType);
        doc = std::make_unique<CReportDoc>("Data");
        Top(MakeHeading("F", "E1"));
        Top(MakeHeading("S0010", "S0010"))->m_k2Locked = c.locked;
        CReportRub* x = Top(MakeHeading("X", "S9999"));
        Sub(x, MakeHeading("X1", "S0040")); // a movable id below level 1 is no pivot
        Top(MakeHeading("S0040", "S0040"));
        Top(MakeHeading("Z", "E2"));
        Open();
        CReportRub* moved = c.moved == std::string("X1") ? x->GetSubHeading(0) : Data().FindByName(c.moved);
        Select(moved);
        // Starts at a real row, so a null afterwards shows that FindMovePivot cleared it and did
        // not just leave it alone.
        CArTreeItem* pivot = list.GetFirstRow();
        EXPECT_EQ(ctrl.FindMovePivot(c.down, pivot), c.allowed);
        if (c.pivot) {
            ASSERT_NE(pivot, nullptr);
            EXPECT_EQ(pivot->heading, Data().FindByName(c.pivot));
        } else {
            EXPECT_EQ(pivot, nullptr);
        }
    }
}

// Under K2 a level-1 document moves next to the nearest movable one.
TEST_F(ArCtrlTest, K2DocumentsMoveRelativeToTheirPivot)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> ids; // the level-1 documents, named by their ids
        const char* moved;
        bool down;
        int times;
        std::vector<std::string> after;
        bool movableBelow; // afterwards
    };
    // A move stops next to the pivot before it passes it. Down from S0010, E1, S0040, the first
    // step lands just before S0040 and the second just after it. Up from E1, E2, S0040 lands just
    // after E1, but from E1, S0040 the two are already neighbours and S0040 goes in front.
    const Case cases[] = {
        {"down before the pivot", {"S0010", "E1", "S0040"}, "S0010", true, 1, {"E1", "S0010", "S0040"}, true},
        {"down past the pivot", {"S0010", "E1", "S0040"}, "S0010", true, 2, {"E1", "S0040", "S0010"}, false},
        {"up after the first", {"E1", "E2", "S0040"}, "S0040", false, 1, {"E1", "S0040", "E2"}, false},
        {"up before a neighbour", {"E1", "S0040"}, "S0040", false, 1, {"S0040", "E1"}, false},
        {"up after the pivot", {"S1880", "E1", "E2", "S0040"}, "S0040", false, 1, {"S1880", "S0040", "E1", "E2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetClosing(FRAMEWORK_K2, PERIODTYPE_INTERIM);
        doc = std::make_unique<CReportDoc>("Data");
        for (const char* id : c.ids)
            Top(MakeHeading(id, id));
        Open();
        CReportRub* moved = Data().FindByName(c.moved);
        Select(moved);
        for (int i = 0; i < c.times; ++i) {
            // The pivot is looked up again for each step, since the previous move has changed the
            // order.
            CArTreeItem* pivot = nullptr;
            ASSERT_TRUE(ctrl.FindMovePivot(c.down, pivot));
            CArTreeItem* row = c.down ? ctrl.MoveDocumentDown(pivot) : ctrl.MoveDocumentUp(pivot);
            EXPECT_EQ(row, RowOf(moved));
        }
        EXPECT_EQ(TopNames(), c.after);
        EXPECT_EQ(ctrl.GetCurrentHeading(), moved);
        CArTreeItem* pivot = nullptr;
        // Past the last movable one it does not move down.
        EXPECT_EQ(ctrl.FindMovePivot(true, pivot), c.movableBelow);
    }
}

// ---- Texts and tables of the shown alternative ------------------------------------------------

TEST_F(ArCtrlTest, AccessorsAnswerNeutralValuesWithoutATable)
{
    CReportRub* h = Top(MakeHeading("A"));
    h->SetChosenAlternative(MakeAlt("a", "tx"));
    Open();
    // The same set of calls is run for item indexes that are no table. Texts come back empty,
    // counts and widths as 0, types as -1, and calls that would change something return 0.
    auto expectNeutral = [this](int item) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(ctrl.IsTableItem(item));
        EXPECT_EQ(ctrl.GetColumnCount(item), 0);
        EXPECT_EQ(ctrl.GetRowCount(item), 0);
        EXPECT_EQ(ctrl.GetColumnHeading(item, 0, 1), CString());
        EXPECT_EQ(ctrl.SetColumnHeading(item, 0, "X", 1), 0);
        EXPECT_EQ(ctrl.GetColumnYear(item, 0), CString());
        EXPECT_EQ(ctrl.GetColumnType(item, 0), -1);
        EXPECT_EQ(ctrl.GetColumnWidth(item, 0), 0);
        EXPECT_EQ(ctrl.GetCellType(item, 0, 0), -1);
        EXPECT_EQ(ctrl.GetCellText(item, 0, 0, 1), CString());
        EXPECT_EQ(ctrl.SetCellText(item, 0, 0, "X", 1), 0);
        EXPECT_EQ(ctrl.AddRow(item), 0);
        EXPECT_EQ(ctrl.DeleteRow(item, 0), 0);
        EXPECT_EQ(ctrl.InsertRow(item, 0), 0);
    };
    expectNeutral(1); // no current alternative yet
    Select(h);
    expectNeutral(0); // a text item
    expectNeutral(5); // out of range
    expectNeutral(-1);
    // Columns and rows out of range of the table.
    EXPECT_EQ(ctrl.GetColumnType(1, 2), -1);
    // Item 1 is a table with columns 0 and 1 and a single row. Cell calls take the column before
    // the row.
    EXPECT_EQ(ctrl.GetColumnWidth(1, -1), 0);
    EXPECT_EQ(ctrl.GetColumnYear(1, 9), CString());
    EXPECT_EQ(ctrl.GetCellType(1, 2, 0), -1);
    EXPECT_EQ(ctrl.GetCellType(1, 1, 9), 5); // the column's type past the rows
    EXPECT_EQ(ctrl.SetCellText(1, 0, 9, "X", 1), 0);
    EXPECT_EQ(ctrl.GetCellText(1, 0, 9, 1), CString());
}

TEST_F(ArCtrlTest, EditsThroughTheAccessorsMarkWhatChanged)
{
    CReportRub* h = Top(MakeHeading("A"));
    h->SetChosenAlternative(MakeAlt("a", "tx"));
    Open();
    Select(h);
    CReportAlt* alt = h->GetChosenAlternativeIfAny();
    auto* text = static_cast<CRepText*>(alt->GetItem(0));
    auto* table = static_cast<CRepTabell*>(alt->GetItem(1));

    // The last argument picks the language: 1 is Swedish, 0 is English.
    ctrl.SetItemText(0, "Svensk", 1);
    ctrl.SetItemText(0, "English", 0);
    // Writing a text to a table item or past the last item is ignored, and the table is not marked
    // as modified by the attempt.
    ctrl.SetItemText(1, "ingen text", 1);
    ctrl.SetItemText(7, "utanför", 1);
    EXPECT_EQ(ctrl.GetItemText(0, 1), CString("Svensk"));
    EXPECT_EQ(ctrl.GetItemText(0, 0), CString("English"));
    EXPECT_EQ(ctrl.GetItemText(1, 1), CString());
    EXPECT_EQ(text->m_data, 1);
    EXPECT_EQ(text->m_modified, 1);
    EXPECT_EQ(table->m_modified, 0);

    ASSERT_TRUE(ctrl.IsTableItem(1));
    EXPECT_EQ(ctrl.SetColumnHeading(1, 1, "Amount", 0), 1);
    EXPECT_EQ(ctrl.GetColumnHeading(1, 1, 0), CString("Amount"));
    // Setting the English heading leaves the Swedish one as it was.
    EXPECT_EQ(ctrl.GetColumnHeading(1, 1, 1), CString("Belopp"));
    EXPECT_EQ(ctrl.SetCellText(1, 1, 0, "100", 1), 1);
    EXPECT_EQ(ctrl.GetCellText(1, 1, 0, 1), CString("100"));
    // A cell edit marks the row that holds the cell.
    EXPECT_EQ(table->GetRow(0)->m_modified, 1);

    const int repaints = view.gridRepaints;
    EXPECT_EQ(ctrl.AddRow(1), 1);
    EXPECT_EQ(ctrl.GetRowCount(1), 2);
    // The added row gets one cell per column, so it can be edited straight away.
    EXPECT_EQ(table->GetRow(1)->GetCellCount(), 2);
    EXPECT_EQ(table->GetRow(1)->m_data, 1);
    EXPECT_EQ(view.gridRepaints, repaints + 1);
    EXPECT_EQ(ctrl.InsertRow(1, 0), 1);
    EXPECT_EQ(ctrl.GetRowCount(1), 3);
    // The new row went in at 0 and pushed "Kassa" from row 0 to row 1. Deleting row 0 then removes
    // the new row again, and the count goes from 3 to 2.
    EXPECT_EQ(ctrl.GetCellText(1, 0, 1, 1), CString("Kassa"));
    EXPECT_EQ(ctrl.DeleteRow(1, 0), 1);
    EXPECT_EQ(ctrl.GetRowCount(1), 2);
}

// In a K2 annual closing a table of XBRL groups inserts a whole group, shaped by the table of
// the template alternative that carries the shown alternative's name.
TEST_F(ArCtrlTest, InsertRowInAK2AnnualClosingTakesTheTemplatesGroup)
{
    SetClosing(FRAMEWORK_K2, PERIODTYPE_ANNUAL);
    // Builds a K2 XBRL alternative whose table has the given number of named rows. The rows
    // MakeAlt put there are cleared first, so the row count is exactly the argument.
    auto grouped = [](int rows) {
        auto alt = MakeAlt("a", "x");
        alt->m_kLevel = 2;
        alt->m_xbrlAlternative = 1;
        auto* table = static_cast<CRepTabell*>(alt->GetItem(0));
        table->m_xbrlTuple = "Grupp";
        table->m_rows.clear();
        for (int i = 0; i < rows; ++i) {
            table->AppendRow();
            table->GetRow(i)->m_xbrlName.Format("Namn%d", i);
        }
        return alt;
    };
    CReportRub* h = Top(MakeHeading("A"));
    h->AddAlternative(grouped(3));
    h->SetChosenAlternative(grouped(2));
    Open();
    Select(h);
    // Both alternatives are named "a" and differ in row count, so it matters that the one being
    // edited is the choice.
    ASSERT_EQ(ctrl.GetCurrentAlternative(), h->GetChosenAlternativeIfAny());
    EXPECT_EQ(ctrl.InsertRow(0, 0), 1);
    // The choice had 2 rows and the template's group has 3, so one insertion gives 5. A group
    // copied from the choice itself would have given 4.
    EXPECT_EQ(ctrl.GetRowCount(0), 5);

    // Without a template alternative of that name the group cannot be made.
    h->GetAlternative(0)->SetName("annat");
    EXPECT_EQ(ctrl.InsertRow(0, 0), 0);
    EXPECT_EQ(ctrl.GetRowCount(0), 5);
}

TEST_F(ArCtrlTest, EmptyTableFlagFollowsTheCellsOfTheShownTable)
{
    struct Case
    {
        const char* shape;
        const char* cell; // the text of the one cell with text, null: the fixture's
        int empty;
    };
    // An alternative without a table counts as empty. The fixture's table has one cell with text
    // and so is not empty, until the third case blanks that cell.
    const Case cases[] = {{"t", nullptr, 1}, {"tx", nullptr, 0}, {"tx", "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        doc = std::make_unique<CReportDoc>("Data");
        CReportRub* h = Top(MakeHeading("A"));
        h->SetChosenAlternative(MakeAlt("a", c.shape));
        Open();
        Select(h);
        if (c.cell)
            ctrl.SetCellText(1, 0, 0, c.cell, 1);
        // Set to the opposite of the expected value, so the check passes only if the update writes
        // the flag.
        h->m_emptyTable = 1 - c.empty;
        ctrl.UpdateEmptyTableFlag();
        EXPECT_EQ(h->m_emptyTable, c.empty);
    }
}

TEST_F(ArCtrlTest, HelpTextAndTopLevelHeadingComeFromTheRowOrItsAncestors)
{
    CReportRub* a = Top(MakeHeading("A"));
    a->m_helpText = "Hjälp för A";
    // Sub returns the heading it adds, so the nested call builds A, A1 and A11 as three levels.
    CReportRub* deep = Sub(Sub(a, MakeHeading("A1")), MakeHeading("A11"));
    CReportRub* b = Top(MakeHeading("B"));
    Open();
    Select(deep);
    // Neither A11 nor A1 has a help text, so the search climbs to A. For B nothing is found on the
    // way up and the answer is an empty string.
    EXPECT_EQ(ctrl.GetHelpText(), CString("Hjälp för A"));
    EXPECT_EQ(ctrl.GetTopLevelHeading(), a);
    Select(b);
    EXPECT_EQ(ctrl.GetHelpText(), CString());
    EXPECT_EQ(ctrl.GetTopLevelHeading(), b);
    ctrl.SelectItem(list.GetFirstRow(), 1);
    // The root row lies above the top level, so no heading answers for it.
    EXPECT_EQ(ctrl.GetTopLevelHeading(), nullptr);
}

} // namespace
