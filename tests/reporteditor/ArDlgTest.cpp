// The annual-report editor page under the test display, over a small report built in code: the
// bands of the item editors, the K2 notice, typing into a body text, formatting the heading,
// the navigation and the links, the page buttons, the mode switch and a screenshot of a
// document of text, table and text.

#include "ArEditorPageSupport.h"
#include "ArEditorTestSupport.h"

#include "data/DataHost.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "report/ReportStyle.h"
#include "mainwindow/ARDialogView.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArDlg.h"
#include "pages/report/TranslateDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/RButtonMenu.h"
#include "report/RepTabell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds the page ids that RecordPage received, in call order. It sits at file scope because
// RecordPage is handed to the page as a plain function pointer and so can't reach the fixture.
// SetUp empties it, so no test sees the pages of an earlier one.
std::vector<int> g_shownPages;
bool RecordPage(int pageId)
{
    g_shownPages.push_back(pageId);
    return true;
}

// Gives the child's rectangle in the dialog's client coordinates, so that controls can be compared
// with each other wherever the window stands on the screen. A null child gives an empty rectangle
// at 0,0, so a missing control fails a comparison of positions instead of crashing.
CRect RectOf(CWnd& dialog, CWnd* child)
{
    CRect rect(0, 0, 0, 0);
    if (child) {
        child->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
    }
    return rect;
}

// A test first sets the closing if it needs one, then calls BuildReport, then Open, and after that
// drives the page with Show and Command. BuildReport hands the report its document, so it has to
// come before the page is opened.
class ArDlgTest : public ArEditorTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ArEditorTest::SetUp();
        m_page.SetUp(report);
        g_shownPages.clear();
    }
    void TearDown() override
    {
        // As the view closes its page: the window first, then the object.
        m_page.TearDown();
        ArEditorTest::TearDown();
    }
    // A heading with two template alternatives and the first chosen.
    CReportRub* Document(CReportRub* parent, const char* name, const char* id, const char* shape)
    {
        auto heading = MakeHeading(name, id);
        heading->SetSwedishText(name);
        // The shape has one letter per item, t for a text and x for a table: "txt" gives a text at
        // index 0, a table at 1 and a text at 2.
        heading->AddAlternative(MakeAlt("Standard", shape));
        heading->AddAlternative(MakeAlt("Kort", "t"));
        // The chosen alternative comes from a MakeAlt call of its own and not from the list, so a
        // test can change it and leave the template entry of the same name as it was.
        heading->SetChosenAlternative(MakeAlt("Standard", shape));
        // The heading is moved into its parent, or into the top level when there is no parent. The
        // plain pointer returned owns nothing and is valid only as long as the document holding
        // the heading.
        return parent ? Sub(parent, std::move(heading)) : Top(std::move(heading));
    }
    // Builds two top headings, m_admin and m_notes, with m_table and m_four below m_notes. The
    // document is moved into the report at the end, which leaves doc null: a test that builds a
    // second report must first put a new document in doc.
    void BuildReport()
    {
        m_admin = Document(nullptr, "Förvaltningsberättelse", "S2000", "txt");
        m_notes = Document(nullptr, "Noter", "S3000", "t");
        m_table = Document(m_notes, "Kassa och bank", "S3002", "x");
        m_four = Document(m_notes, "Eventualförpliktelser", "S3004", "tttx");
        m_admin->GetChosenAlternativeIfAny()->GetItem(0)->m_data = 1;
        // The cast is unchecked and relies on the "txt" shape given to m_admin above: items 0 and
        // 2 are texts, item 1 is the table. If the shape changes, these indices must change with
        // it.
        static_cast<CRepText*>(m_admin->GetChosenAlternativeIfAny()->GetItem(0))->m_swedishText =
            "Bolaget bedriver konsultverksamhet inom bygg och anläggning.";
        static_cast<CRepText*>(m_admin->GetChosenAlternativeIfAny()->GetItem(2))->m_swedishText =
            "Styrelsen föreslår att vinsten balanseras i ny räkning.";
        doc->MarkAsData();
        report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
        report.SetDataDocument(std::move(doc));
    }
    CArDlg& Open() { return m_page.Open(&RecordPage); }
    // Selects the heading's row and then lets waiting events run, so that the layout is settled
    // before a test reads positions or visibility.
    void Show(CReportRub* heading)
    {
        m_dialog->SelectDocumentRow(heading);
        PumpGuiEvents();
    }
    // SendMessage returns only when the handler is done, with any message box or modal dialog it
    // opened. Answers and modal scripts must therefore be queued before the command is sent.
    void Command(UINT id) { m_dialog->SendMessage(WM_COMMAND, id, 0); }
    CRect Rect(CWnd* child) { return RectOf(*m_dialog, child); }
    CRect Area() { return Rect(m_dialog->GetDlgItem(IDC_AR_ITEM_AREA)); }
    int CurrentRowIndex() { return list_index(m_dialog->GetCtrl().GetCurrentRow()); }
    // Finds the row by address, not by text. The result is -1 when the row isn't in the list, so a
    // current row that has gone can't pass for the root row at index 0.
    int list_index(const CArTreeItem* row)
    {
        CArTreeItemList& rows = m_dialog->GetTree().GetRows();
        for (int i = 0; i < rows.GetCount(); ++i)
            if (rows.GetRow(i) == row)
                return i;
        return -1;
    }

    CScriptedMessageBoxes m_boxes;
    CFakeSpooler m_noPrinter{false};
    CArEditorPageHarness m_page{29881};
    // This is the harness's own pointer under a shorter name, so resetting it here also empties
    // the harness. Both references must stay below m_page, since members are initialized in the
    // order of their declaration.
    std::unique_ptr<CArDlg>& m_dialog = m_page.dialog;
    CWnd& m_host = m_page.Host();
    CReportRub* m_admin = nullptr;
    CReportRub* m_notes = nullptr;
    CReportRub* m_table = nullptr;
    CReportRub* m_four = nullptr;
};

TEST_F(ArDlgTest, TheStartShowsTheFirstDocumentInEditMode)
{
    BuildReport();
    CArDlg& dialog = Open();
    // The first row is the root row of the whole report, which has no heading. The page still
    // starts on the row after it, the first real document.
    EXPECT_EQ(dialog.GetTree().GetRows().GetFirstRow()->m_text, CString("Årsredovisning"));
    EXPECT_EQ(dialog.GetCtrl().GetCurrentHeading(), m_admin);
    EXPECT_FALSE(dialog.IsReviewMode());
    EXPECT_EQ(dialog.GetModeButtonText(), CString("&Granska\nGranska"));
    EXPECT_EQ(dialog.GetHeadingField().GetText(), CString("Förvaltningsberättelse"));
    EXPECT_GE(dialog.GetAlternativeList().GetCount(), 2);
}

TEST_F(ArDlgTest, TheItemEditorsShareTheAreaInEqualBandsInItemOrder)
{
    BuildReport();
    CArDlg& dialog = Open();
    struct Case
    {
        CReportRub** heading;
        int slots;
        // The band of the first text, the table and the second text; -1 hidden.
        int firstBand, tableBand, secondBand;
    } cases[] = {
        {&m_admin, 3, 0, 1, 2},
        {&m_table, 1, -1, 0, -1},
        {&m_four, 3, 0, -1, 1},
    };
    for (const Case& c : cases) {
        Show(*c.heading);
        const std::string name = (*c.heading)->GetName().GetString();
        ASSERT_EQ(dialog.GetSlotCount(), c.slots) << name;
        const CRect area = Area();
        // Whole-number division: an area 100 high with three slots gives bands of 33 with tops at
        // 0, 33 and 66 below the area's top, and the last pixel row belongs to no editor.
        const int band = area.Height() / c.slots;
        const struct
        {
            CWnd* editor;
            int band;
        } editors[] = {{&dialog.GetFirstText(), c.firstBand},
                       {dialog.GetTableWindow(), c.tableBand},
                       {&dialog.GetSecondText(), c.secondBand}};
        for (const auto& e : editors) {
            EXPECT_EQ(e.editor->IsWindowVisible() != FALSE, e.band != -1) << name;
            if (e.band == -1)
                continue;
            const CRect rect = Rect(e.editor);
            EXPECT_EQ(rect.top, area.top + e.band * band) << name;
            EXPECT_EQ(rect.Height(), band) << name;
            EXPECT_EQ(rect.left, area.left) << name;
            EXPECT_EQ(rect.Width(), area.Width()) << name;
        }
    }
    // The third text of four items has no editor of its own.
    EXPECT_EQ(dialog.GetFirstTextIndex(), 0);
    // These checks read what the last case, m_four, left behind. Its items are text, text, text
    // and table, but there are only three slots: the first two texts get the editors, and the
    // table at index 3 falls outside, hence -1.
    EXPECT_EQ(dialog.GetSecondTextIndex(), 1);
    EXPECT_EQ(dialog.GetTableIndex(), -1);
}

TEST_F(ArDlgTest, UnderK2TheRootRowShowsTheNoticeAndTheHeadingFieldEndsBeforeIt)
{
    SetClosing(FRAMEWORK_K2, PERIODTYPE_ANNUAL);
    BuildReport();
    CArDlg& dialog = Open();
    CWnd* notice = dialog.GetDlgItem(IDC_AR_K2_NOTICE);
    ASSERT_NE(notice, nullptr);

    // A document that is not locked: no notice, the fields reach the area's right edge.
    EXPECT_FALSE(notice->IsWindowVisible());
    EXPECT_EQ(Rect(&dialog.GetHeadingField()).right, Area().right - 2);

    // The selection is moved and then the page's handler is called directly, so the test doesn't
    // depend on a notification from the list. Row 0 is the root row.
    dialog.GetTree().SetCurSel(0);
    dialog.OnDocumentSelected(0);
    PumpGuiEvents();
    EXPECT_EQ(dialog.GetCtrl().GetCurrentHeading(), nullptr);
    EXPECT_TRUE(notice->IsWindowVisible());
    const int noticeLeft = Rect(notice).left;
    // Both fields give way by the same gap: with the notice starting at 400, they end at 390.
    EXPECT_EQ(Rect(&dialog.GetHeadingField()).right, noticeLeft - 10);
    EXPECT_EQ(Rect(&dialog.GetAlternativeList()).right, noticeLeft - 10);
}

TEST_F(ArDlgTest, TypingIntoABodyTextMarksTheAlternativeChangedAndStoresTheText)
{
    BuildReport();
    CArDlg& dialog = Open();
    CReportAlt* chosen = m_admin->GetChosenAlternativeIfAny();
    // Cleared first, so that the mark checked below can only come from the typing.
    chosen->m_modified = 0;
    const int entriesBefore = dialog.GetAlternativeList().GetCount();
    CDialogDriver driver(dialog);
    dialog.GetFirstText().SetFocus();
    PumpGuiEvents();
    // The caret goes to the very front, so the typed letter lands before the first word: "Bolaget"
    // becomes "QBolaget", the eight characters compared at the end.
    dialog.GetFirstText().SetSel(0, 0);
    driver.TypeOn(IDC_AR_FIRST_TEXT, "Q");
    PumpGuiEvents();
    EXPECT_TRUE(chosen->IsModified());
    // The changed alternative now has its entry in the list.
    EXPECT_EQ(dialog.GetAlternativeList().GetCount(), entriesBefore + 1);
    // Leaving the text ends the pass: what is typed is in the element tree.
    dialog.GetTree().SetFocus();
    dialog.SendMessage(CPM_EDITDONE, IDC_AR_FIRST_TEXT, 0);
    // The alternative is fetched from the heading again, so the check reads what the document
    // holds now and not what it held before the edit.
    const auto* text = static_cast<CRepText*>(m_admin->GetChosenAlternativeIfAny()->GetItem(0));
    EXPECT_EQ(text->m_swedishText.Left(8), CString("QBolaget"));
    EXPECT_FALSE(dialog.AreTextsModified());
}

TEST_F(ArDlgTest, AChangeAsksFirstOnADoneDocumentAndOverAKeptChangedAlternative)
{
    BuildReport();
    CArDlg& dialog = Open();
    struct Case
    {
        bool done, keptChanged;
        int answer;        // the button pressed
        bool allowed;
    } cases[] = {
        {false, false, 0, true}, {true, false, 2, false}, {true, false, 1, true},
        {false, true, 3, false}, {false, true, 1, true},
    };
    // Each case sets both conditions anew, because an accepted question also removes the done
    // mark. Answer 0 stands for no question expected, so nothing is queued and the count of shown
    // boxes must stay the same. That count runs on through all cases and is therefore compared
    // with its value just before the call.
    for (const Case& c : cases) {
        m_admin->m_status = c.done ? 1 : 0;
        if (c.keptChanged)
            m_admin->KeepAsPreviousAlternative(*m_admin->GetChosenAlternativeIfAny());
        else
            m_admin->DiscardPreviousAlternative();
        const size_t asked = m_boxes.Shown().size();
        if (c.answer)
            m_boxes.QueueButton(c.answer);
        EXPECT_EQ(dialog.CanModifyControl(IDC_AR_FIRST_TEXT), c.allowed) << c.done << c.keptChanged << c.answer;
        EXPECT_EQ(m_boxes.Shown().size(), asked + (c.answer ? 1 : 0));
        if (c.done && c.answer == 1) {
            EXPECT_FALSE(m_admin->IsDone());
        }
    }
    // Other controls are not asked about the changed alternative.
    m_admin->m_status = 0;
    m_admin->KeepAsPreviousAlternative(*m_admin->GetChosenAlternativeIfAny());
    const size_t asked = m_boxes.Shown().size();
    EXPECT_TRUE(dialog.CanModifyControl(IDC_AR_HEADING));
    EXPECT_EQ(m_boxes.Shown().size(), asked);
}

TEST_F(ArDlgTest, BoldOnTheHeadingFieldTogglesTheHeadingsOwnAttribute)
{
    BuildReport();
    CArDlg& dialog = Open();
    // Tells the page which control has the focus, since the formatting commands act on that
    // control. Without it the test would depend on real focus messages.
    dialog.OnControlFocus(IDC_AR_HEADING, &dialog.GetHeadingField());
    // Reads the weight from the font the field really uses, 700 for bold and 400 for normal. A
    // field without a font gives -1, which matches neither.
    auto fieldWeight = [&] {
        LOGFONT font{};
        CFont* shown = dialog.GetHeadingField().GetFont();
        return shown && shown->GetLogFont(&font) ? static_cast<int>(font.lfWeight) : -1;
    };
    EXPECT_EQ(fieldWeight(), 700);
    // A level-1 heading prints bold by the report's style: the first press turns it off.
    Command(ID_AR_BOLD);
    // The heading's own attribute has three states: -1 follows the style, 0 is off and 1 is on.
    // The first press starts from a field that looks bold, so it stores 0, and the second stores
    // 1. The attribute never returns to -1 here.
    EXPECT_EQ(m_admin->m_bold, 0);
    EXPECT_EQ(fieldWeight(), 400);
    Command(ID_AR_BOLD);
    EXPECT_EQ(m_admin->m_bold, 1);
    EXPECT_EQ(fieldWeight(), 700);
    Command(ID_AR_ITALIC);
    EXPECT_EQ(m_admin->m_italic, 1);
    EXPECT_TRUE(m_admin->IsModified());
}

TEST_F(ArDlgTest, BoldInABodyTextChangesOnlyTheSelection)
{
    BuildReport();
    CArDlg& dialog = Open();
    CPRichEditCtrl& text = dialog.GetFirstText();
    const CString before = text.GetMarkupText();
    text.SetFocus();
    dialog.OnControlFocus(IDC_AR_FIRST_TEXT, &text);
    // Positions 0 to 7 cover exactly the first word, "Bolaget". The end position is not included.
    text.SetSel(0, 7);
    Command(ID_AR_BOLD);
    const CString after = text.GetMarkupText();
    EXPECT_NE(after, before);
    // The rest of the text and the heading keep their looks.
    EXPECT_NE(after.Find("konsultverksamhet inom bygg"), -1);
    EXPECT_EQ(m_admin->m_bold, -1);
    // The selection must outlive the command, so that a further formatting command would work on
    // the same word.
    long start = 0, end = 0;
    text.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
}

TEST_F(ArDlgTest, TheFormattingEntriesOfTheMenuNeedASelection)
{
    BuildReport();
    CArDlg& dialog = Open();
    CPRichEditCtrl& text = dialog.GetFirstText();
    dialog.OnControlFocus(IDC_AR_FIRST_TEXT, &text);
    // Starts a fresh menu, lets the page add its entries and returns each entry's value with
    // whether it is enabled. The menu knows an entry by its position plus kRButtonFirstCommand,
    // while the command itself is in values at the same index. Without a menu the result is empty
    // and the comparison fails.
    auto entries = [&] {
        CRButtonMenu* menu = GetRButtonMenu(&text, 5, 5);
        std::vector<std::pair<int, bool>> found;
        if (!menu)
            return found;
        dialog.AddContextMenuItems();
        for (int i = 0; i < menu->count && i < kRButtonMaxEntries; ++i) {
            const UINT state = menu->menu.GetMenuState(kRButtonFirstCommand + static_cast<UINT>(i), MF_BYCOMMAND);
            found.emplace_back(menu->values[i], (state & MF_GRAYED) == 0);
        }
        return found;
    };
    using Entries = std::vector<std::pair<int, bool>>;
    text.SetSel(3, 3);
    // With only a caret the first two entries stay enabled and the four formatting entries are
    // greyed. The order counts too, as the lists are compared entry by entry.
    EXPECT_EQ(entries(), (Entries{{45017, true}, {45005, true}, {45010, false}, {45011, false}, {45016, false},
                                  {45012, false}}));
    text.SetSel(0, 7);
    EXPECT_EQ(entries(), (Entries{{45017, true}, {45005, true}, {45010, true}, {45011, true}, {45016, true},
                                  {45012, true}}));
}

TEST_F(ArDlgTest, DeletingATableRowAsksAndTheHeadingRowStays)
{
    BuildReport();
    CArDlg& dialog = Open();
    Show(m_table);
    CRepTabell* table = dialog.GetTableData().GetTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 1);
    CAltGrid& grid = dialog.GetGrid();
    ASSERT_TRUE(grid.IsWindowVisible());

    // The heading row: nothing is asked, nothing goes.
    grid.MoveToCellQuiet(0, 1);
    // Grid row 0 is the heading row, so grid row 1 is row 0 of the table. The delete command must
    // stop at the heading row before it asks anything.
    Command(505);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(table->GetRowCount(), 1);

    // "&Nej" keeps the row, "&Ja" deletes it.
    for (int button : {2, 1}) {
        // The refusal comes first, so the row is still there for the second round. The cell is set
        // again each time because the command works on the current row.
        grid.MoveToCellQuiet(1, 1);
        m_boxes.QueueButton(button);
        Command(505);
        EXPECT_EQ(m_boxes.LastText(), CString("Ska aktuell rad tas bort?"));
        EXPECT_EQ(table->GetRowCount(), button == 1 ? 0 : 1);
    }
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
    grid.MoveToCellQuiet(1, 1);
    // The table is empty by now, so this also shows that a row can be added when none is left: the
    // count goes from 0 to 1.
    Command(506);
    EXPECT_EQ(table->GetRowCount(), 1);
}

TEST_F(ArDlgTest, InATableCellALineBreakGoesInAtTheCaretAndBoldIsTheCellsOwn)
{
    BuildReport();
    CArDlg& dialog = Open();
    Show(m_table);
    CRepTabell* table = dialog.GetTableData().GetTable();
    ASSERT_NE(table, nullptr);
    CAltGrid& grid = dialog.GetGrid();
    grid.SetFocus();
    grid.MoveToCellQuiet(1, 0);
    PumpGuiEvents();
    // The cell's edit control has to be active before GetEdit is used. With the caret at 2 in
    // "Kassa" the break splits the text into "Ka" and "ssa".
    ASSERT_TRUE(grid.ActivateCurrentCellControl());
    ASSERT_NE(grid.GetEdit(), nullptr);
    grid.GetEdit()->SetSel(2, 2);
    Command(ID_AR_LINE_BREAK);
    EXPECT_EQ(table->GetCellText(0, 0), CString("Ka\r\nssa"));

    dialog.OnControlFocus(IDC_AR_TABLE, &grid);
    Command(ID_AR_BOLD);
    EXPECT_EQ(table->GetCell(0, 0)->m_bold, 1);
    // Another cell still has -1, no setting of its own, so the command touched only the current
    // cell.
    EXPECT_EQ(table->GetCell(1, 0)->m_bold, -1);
    // In the heading row it is the column's.
    grid.MoveToCellQuiet(0, 1);
    Command(ID_AR_ITALIC);
    EXPECT_EQ(table->GetColumn(1)->m_italic, 1);
}

// A command that removes the report while a table cell is in edit: the page's windows go (what
// was typed is stored then, while the document stands), the report's document is freed, and
// the page's object is deleted only afterwards (its deletion waits until no handler of its
// window tree runs); or the object goes with its windows after the document. Deleting it then
// reads nothing of the freed document (the sanitizer build sees every read).
TEST_F(ArDlgTest, ThePagesObjectDeletedAfterItsReportDocumentReadsNothingOfIt)
{
    for (const bool windowsFirst : {true, false}) {
        SCOPED_TRACE(windowsFirst ? "the windows went before the document" : "the windows go with the object");
        BuildReport();
        CArDlg& dialog = Open();
        Show(m_table);
        ASSERT_NE(dialog.GetTableData().GetTable(), nullptr);
        ASSERT_TRUE(TypeAtEndOfCell(dialog.GetGrid(), 1, 0, 'X'));

        if (windowsFirst) {
            // The table pointer is taken before the window goes, because the page lets go of its
            // table while closing. The table itself belongs to the document and can still be read
            // afterwards.
            CRepTabell* table = dialog.GetTableData().GetTable();
            dialog.DestroyWindow();
            PumpGuiEvents();
            // What was typed is stored as the windows go, while the document stands.
            EXPECT_EQ(table->GetCellText(0, 0), CString("KassaX"));
            EXPECT_EQ(dialog.GetTableData().GetTable(), nullptr);
            EXPECT_EQ(dialog.GetCtrl().GetCurrentHeading(), nullptr);
        }
        // Frees the document with all its headings, so m_admin, m_table and the other heading
        // pointers are invalid from here until BuildReport sets them again.
        report.SetDataDocument(nullptr);
        m_dialog.reset();
        m_host.DestroyWindow();
        PumpGuiEvents();
        // BuildReport moved the previous document away, so the next round needs a new one to fill.
        doc = std::make_unique<CReportDoc>("Data");
    }
}

TEST_F(ArDlgTest, ANewStandardDocumentComesThroughTheChooserOrUnderK2StraightAway)
{
    struct Case
    {
        int framework;
        bool chooser;      // the chooser is shown (and answered with OK on its first choice)
    } cases[] = {{FRAMEWORK_K3, true}, {FRAMEWORK_K2, false}};
    for (const Case& c : cases) {
        SetClosing(c.framework, PERIODTYPE_ANNUAL);
        // The first round uses the document the fixture came with. In the second round doc is
        // null, as BuildReport gave it to the report.
        if (!doc)
            doc = std::make_unique<CReportDoc>("Data");
        BuildReport();
        CArDlg& dialog = Open();
        // Under K2 the root row has no heading: the standard documents come at once.
        dialog.GetTree().SetCurSel(0);
        dialog.OnDocumentSelected(0);
        int runs = 0;
        bool automatic = true;
        // Replaces the real run with one that counts its calls and keeps the mode it was given.
        // The flag starts as true, so finding false afterwards proves that the command passed it.
        // The lambda refers to locals of this round and must be taken out before they go.
        ArStandardDocumentsRunner() = [&](CArCtrl&, bool automaticMode) {
            ++runs;
            automatic = automaticMode;
            return IDOK;
        };
        int chooserShown = 0;
        if (c.chooser)
            QueueModalScript([&](CDialog& d) {
                ++chooserShown;
                d.SendMessage(WM_COMMAND, IDOK, 0);
            });
        Command(40800);
        ArStandardDocumentsRunner() = nullptr;
        EXPECT_EQ(chooserShown, c.chooser ? 1 : 0) << c.framework;
        EXPECT_EQ(runs, 1) << c.framework;
        EXPECT_FALSE(automatic) << c.framework;
        EXPECT_EQ(CurrentRowIndex(), 0) << c.framework;
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        // The page is closed in the order window, object, host window, so that the next round can
        // open it again from nothing.
        m_dialog->DestroyWindow();
        PumpGuiEvents();
        m_dialog.reset();
        m_host.DestroyWindow();
        PumpGuiEvents();
    }
}

TEST_F(ArDlgTest, WithoutTranslationTheEnglishPreviewIsHiddenAndTranslateDoesNothing)
{
    BuildReport();
    for (bool on : {false, true}) {
        // The setting has to be in place before the page opens, as it decides whether the preview
        // link is shown. The value is captured by copy because the function stays in the context
        // after this round ends.
        GetTranslateDialogContext().englishReportSetting = [on] { return on ? 1 : 0; };
        CArDlg& dialog = Open();
        EXPECT_EQ(dialog.GetDlgItem(IDC_AR_PREVIEW_ENGLISH)->IsWindowVisible() != FALSE, on);
        if (!on) {
            dialog.GetFirstText().SetFocus();
            Command(45023);
            EXPECT_EQ(TakeUnscriptedModalCount(), 0);
            EXPECT_TRUE(m_boxes.Shown().empty());
        }
        m_dialog->DestroyWindow();
        PumpGuiEvents();
        m_dialog.reset();
        m_host.DestroyWindow();
        PumpGuiEvents();
    }
    // The context outlives the test, so the function is taken out again to keep later tests free
    // of it.
    GetTranslateDialogContext().englishReportSetting = nullptr;
}

TEST_F(ArDlgTest, DoneMarkingGoesDownTheTreeAndItsRemovalUpAndTheIconsFollow)
{
    BuildReport();
    CArDlg& dialog = Open();
    CArTreeItemList& rows = dialog.GetTree().GetRows();
    Show(m_notes);
    const UINT openIcon = rows.FindRow(m_notes)->GetDocumentIconId();
    Command(ID_AR_DONE_MARK);
    // Marking the parent marks its children as well, although only m_notes was selected.
    for (CReportRub* heading : {m_notes, m_table, m_four})
        EXPECT_TRUE(heading->IsDone()) << heading->GetName().GetString();
    const UINT doneIcon = rows.FindRow(m_notes)->GetDocumentIconId();
    EXPECT_NE(doneIcon, openIcon);

    Show(m_table);
    Command(ID_AR_DONE_MARK);
    EXPECT_FALSE(m_table->IsDone());
    // Removing the mark from one child also removes it from the parent, which can't be done while
    // a part of it is open. The sibling m_four keeps its mark.
    EXPECT_FALSE(m_notes->IsDone());
    EXPECT_TRUE(m_four->IsDone());
    EXPECT_NE(rows.FindRow(m_notes)->GetDocumentIconId(), doneIcon);
    EXPECT_NE(rows.FindRow(m_table)->GetDocumentIconId(), rows.FindRow(m_four)->GetDocumentIconId());
}

TEST_F(ArDlgTest, DeletingADocumentAsksByItsHeading)
{
    BuildReport();
    CArDlg& dialog = Open();
    Show(m_table);
    m_boxes.QueueButton(2);
    Command(ID_AR_DELETE_KEY);
    EXPECT_EQ(m_boxes.LastText(), CString("Ska 'Kassa och bank' tas bort?"));
    EXPECT_EQ(m_notes->GetSubHeadingCount(), 2);
    m_boxes.QueueButton(1);
    Command(ID_AR_DELETE);
    EXPECT_EQ(m_notes->GetSubHeadingCount(), 1);
    // m_table is gone now and must not be used. The page has to have moved on to another heading,
    // and its current row must be the row of that heading.
    EXPECT_EQ(dialog.GetTree().GetRows().FindRow(dialog.GetCtrl().GetCurrentHeading()),
              dialog.GetCtrl().GetCurrentRow());
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
}

TEST_F(ArDlgTest, TheLastRichEditSurvivesAMoveToTheFormattingButtons)
{
    BuildReport();
    CArDlg& dialog = Open();
    struct Step
    {
        int focus;
        int lastRichEdit;
    } steps[] = {
        {IDC_AR_FIRST_TEXT, IDC_AR_FIRST_TEXT}, {1009, IDC_AR_FIRST_TEXT}, {1010, IDC_AR_FIRST_TEXT},
        {IDC_AR_SECOND_TEXT, IDC_AR_SECOND_TEXT}, {1011, IDC_AR_SECOND_TEXT}, {IDC_AR_HEADING, -1},
        {1009, -1},
    };
    // The steps build on each other: buttons 1009 to 1011 keep the last text field, while the
    // heading field clears it to -1. That is why 1009 gives the first text early on and -1 at the
    // end.
    for (const Step& step : steps) {
        dialog.OnControlFocus(step.focus, nullptr);
        EXPECT_EQ(dialog.GetLastRichEdit(), step.lastRichEdit) << step.focus;
    }
}

TEST_F(ArDlgTest, TheNavigationCommandsMoveTheSelectionAndMakeTheRowCurrent)
{
    BuildReport();
    CArDlg& dialog = Open();
    dialog.GetCtrl().GetDocumentList();
    // All rows are opened so that positions in the list are fixed. The cases then run as one walk:
    // with five rows the selection goes 4, 3, 0, 1, 2.
    dialog.GetTree().ExpandAll();
    const int last = dialog.GetTree().GetCount() - 1;
    ASSERT_GE(last, 3);
    struct Case
    {
        UINT command;
        int row;
    } cases[] = {
        {ID_AR_LAST, last}, {ID_AR_PREVIOUS, last - 1}, {ID_AR_FIRST, 0}, {ID_AR_NEXT, 1}, {ID_AR_NEXT, 2},
    };
    for (const Case& c : cases) {
        Command(c.command);
        EXPECT_EQ(dialog.GetTree().GetCurSel(), c.row) << c.command;
        // The selection in the list and the page's current row are checked separately, since a
        // command could move one without the other.
        EXPECT_EQ(CurrentRowIndex(), c.row) << c.command;
    }
}

TEST_F(ArDlgTest, AfterTheLinksTheRootRowIsCurrent)
{
    BuildReport();
    CArDlg& dialog = Open();
    for (UINT link : {IDC_AR_EXPAND_ALL, IDC_AR_COLLAPSE_ALL}) {
        // Moves away from the root row before each link, otherwise the second link would find it
        // current already and prove nothing.
        Show(m_table);
        ASSERT_EQ(dialog.GetCtrl().GetCurrentHeading(), m_table);
        dialog.SendMessage(CPM_LINKCLICKED, link, 0);
        EXPECT_EQ(CurrentRowIndex(), 0) << link;
        EXPECT_EQ(dialog.GetTree().GetCurSel(), 0) << link;
    }
}

TEST_F(ArDlgTest, ThePageButtonsShowTheirPages)
{
    BuildReport();
    Open();
    for (UINT id : {IDC_AR_BALANCE_TEMPLATE, IDC_AR_INCOME_TEMPLATE, IDC_AR_SCHEDULES, IDC_AR_ACCOUNT_SUMMARY})
        Command(id);
    EXPECT_EQ(g_shownPages, (std::vector<int>{11005, 11006, 12002, 12006}));
}

TEST_F(ArDlgTest, TheModeCommandSwitchesBetweenTheEditorsAndTheReview)
{
    BuildReport();
    CArDlg& dialog = Open();
    Command(ID_AR_MODE);
    EXPECT_TRUE(dialog.IsReviewMode());
    // The button names the mode it leads to, not the one that is on: "Redigera" while reviewing,
    // "Granska" while editing.
    EXPECT_EQ(dialog.GetModeButtonText(), CString("R&edigera\nRedigera"));
    EXPECT_FALSE(dialog.GetFirstText().IsWindowVisible());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_AR_PREVIEW)->IsWindowVisible());
    ASSERT_TRUE(GetAnnualReportPageSources().editorShowsReview);
    EXPECT_TRUE(GetAnnualReportPageSources().editorShowsReview());
    Command(ID_AR_MODE);
    EXPECT_FALSE(dialog.IsReviewMode());
    EXPECT_TRUE(dialog.GetFirstText().IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_AR_PREVIEW)->IsWindowVisible());
}

TEST_F(ArDlgTest, TheHelpContextFollowsTheDocumentId)
{
    BuildReport();
    CArDlg& dialog = Open();
    // The number in the id "S2000" goes in the upper part: 2000 * 65536 + 131072 = 131203072. The
    // root row has no document id and gets the fixed value 819 added instead.
    EXPECT_EQ(dialog.GetHelpContext(), 0x20000u + 2000u * 65536u);
    dialog.GetTree().SetCurSel(0);
    dialog.OnDocumentSelected(0);
    EXPECT_EQ(dialog.GetHelpContext(), 0x20000u + 819u);
}

TEST_F(ArDlgTest, ScreenshotOfADocumentOfTextTableAndText)
{
    BuildReport();
    CArDlg& dialog = Open();
    Show(m_admin);
    // The whole host is redrawn and its events handled before the picture is taken, so that the
    // image shows the chosen document in its final layout.
    m_host.RedrawWindow();
    PumpGuiEvents();
    const std::string path = std::string(GetTestProgramFolder().GetString()) + "/arsredovisning-redigera.png";
    EXPECT_TRUE(CDialogDriver(m_host).SaveScreenshot(path.c_str())) << path;
    EXPECT_TRUE(dialog.GetTableWindow()->IsWindowVisible());
}

} // namespace
