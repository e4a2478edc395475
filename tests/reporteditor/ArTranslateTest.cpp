#include "reporteditor/ArTranslateItems.h"

#include "ArDialogTestSupport.h"
#include "../support/app/AppTestSupport.h"

#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "pages/report/TranslateDlg.h"
#include "reporteditor/AltGrid.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArTreeItemList.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog2.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One document of text, table and text. The table has a text, a number and a number-text column.
std::string Report(bool data)
{
    // The header and the star on the \ALT line are the differences between the two variants. Open
    // loads the one without the star as the template and the other as the data file.
    std::string s = data ? "\\FORMATVERSION \"133\"\r\n\\DATAFIL \"1\" \"Testbolaget\"\r\n"
                         : "\\FORMATVERSION \"133\"\r\n\\MALLFIL\r\n";
    // Cells after \RAD follow the order of the \KOLUMN lines, so "Kassa" lands under Post, "12"
    // under Belopp and "tolv" under Kommentar. Tests that expect these texts or column types
    // depend on that order.
    for (const char* line : {"\\RUB1 \"Förvaltningsberättelse\" \"Förvaltningsberättelse\" \\DOCID \"S0300\"",
                             data ? "\\ALT* \"Standard\" \\K2ALT" : "\\ALT \"Standard\" \\K2ALT", "\\BRÖDTEXT",
                             "Verksamheten.", "\\TEXTSLUT", "\\TABELL", "\\KOLUMN \\TEXT \"Post\"",
                             "\\KOLUMN \\TAL \"Belopp\"", "\\KOLUMN \\TALTEXT \"Kommentar\"", "\\RAD",
                             "\"Kassa\" \"12\" \"tolv\"", "\\BRÖDTEXT", "Framtiden.", "\\TEXTSLUT"})
        s += std::string(line) + "\r\n";
    return s;
}

// Must equal the number after DIALOG in the template below, because the editor is created by this
// id.
constexpr UINT kEditorDialogId = 29820;
// The LISTBOX of the template carries the same id. The tests use it as a control that holds no
// translatable text.
constexpr int kAlternativeListId = 9726;
// Item indexes count from zero in the order Report writes the items: text, table, text. Moving a
// block there means changing these three.
constexpr int kFirstTextItem = 0;
constexpr int kTableItem = 1;
constexpr int kSecondTextItem = 2;

// The two rich text controls are absent here because OpenEditor creates them as children at run
// time. The GXWND control needs its window class registered before the dialog is created.
const char8_t kEditorDialog[] = u8R"(DIALOG 29820 0 0 420 260
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Årsredovisning"
FONT 8 "MS Sans Serif"
EDITTEXT 9725 "" 7 7 300 12
LISTBOX 9726 "" 7 22 300 30
CONTROL 9829 "" GXWND 7 110 406 70 WS_TABSTOP | WS_BORDER
END
)";

// The editor's stand-in: it records the notices its controls send and answers whether a text
// may change.
class CRecordingEditor : public CPDialog2, public CTranslateEditOwner
{
public:
    CRecordingEditor() : CPDialog2(kEditorDialogId, nullptr) {}
    struct Notice
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // Memberwise equality lets a test compare a whole notice list at once, including the
        // control handle in lParam.
        bool operator==(const Notice&) const = default;
    };
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override
    {
        // Both handlers append to the same vector, so the order between changed and done notices
        // is kept and can be checked.
        notices.push_back({CPM_CHANGED, wParam, lParam});
        return 0;
    }
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override
    {
        notices.push_back({CPM_EDITDONE, wParam, lParam});
        return 0;
    }
    // Reached only by items that were given this editor through SetOwner; OpenEditor does not do
    // that, so a test that wants refusals must.
    bool CanEditTexts() override { return mayEdit; }

    std::vector<Notice> notices;
    bool mayEdit = true;
};

// Holds the loaded report and the controller without any window. SetUp does not load the document;
// a test calls Open itself, because the framework differs from case to case.
class ArTranslateTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("settings");
        // The settings folder is created and assigned before Initialize, so the application
        // support starts with it in place.
        app.folder = Path("settings").c_str();
        app.Initialize();
        GetBokfData().Reset();
        ResetReportContext();
        ResetTranslateDialogContext();
        // The setting is read through the fixture at the time of the question, so a test can
        // change english after SetUp and see the effect at once. The callback holds this, which is
        // why TearDown resets the context before the fixture goes away.
        GetTranslateDialogContext().englishReportSetting = [this] { return english; };
    }
    void TearDown() override
    {
        // The items let go of the controller while it and the report still exist.
        heading.SetController(nullptr);
        grid.SetController(nullptr);
        ResetTranslateDialogContext();
        GetBokfData().Reset();
        ResetReportContext();
        TempHomeTest::TearDown();
    }
    // Can be called repeatedly in one test. The assertions return only from this method, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Open(int framework)
    {
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
        WriteFile("ardok.mal", Report(false));
        WriteFile("ArDok.bin", Report(true));
        // If the template fails to load, the text of the last message box is printed as the
        // reason.
        ASSERT_EQ(report.LoadTemplate(Path("ardok.mal").c_str()), 1) << boxes.LastText().GetString();
        ASSERT_EQ(report.LoadDataFile(Path("ArDok.bin").c_str()), 1);
        // Each step builds on the one before: both files are loaded, compared and refreshed, then
        // the row list is filled from the report, and last the controller gets both.
        report.CompareDocuments();
        report.RefreshDocument();
        ASSERT_TRUE(list.Reload(&report));
        ctrl.SetReportCtrl(&report);
        ctrl.SetDocumentList(&list);
        CReportDoc* doc = report.GetDataDocument();
        ASSERT_TRUE(doc && doc->GetHeadingCount() == 1);
        // A borrowed pointer into the loaded data document. A new call to Open sets it again, so a
        // copy kept from before that call must not be used.
        document = doc->GetHeading(0);
        // Locked as the template of a K2 closing marks it.
        document->m_k2Locked = 1;
        // Gives the heading an English text from the start, while the other items have none. Tests
        // can thereby tell replaced text from newly added text.
        document->SetEnglishText("Directors' report");
        // Without a selected row the controller has no current alternative, and the item indexes
        // would have nothing to refer to.
        ctrl.SelectItem(list.FindRow(document), 1);
        ASSERT_NE(ctrl.GetCurrentAlternative(), nullptr);
        heading.SetController(&ctrl);
        // The grid data is told which item is its table before it meets the controller.
        grid.SetTableIndex(kTableItem);
        grid.SetController(&ctrl);
    }

    CArTestAppSupport app;
    CScriptedMessageBoxes boxes;
    CReportCtrl report;
    CArTreeItemList list;
    CArCtrl ctrl;
    CReportRub* document = nullptr;
    CPTranslateEdit heading;
    CTranslateAltGridData grid;
    // Translation is on by default in these tests; a test that wants it off sets another value.
    int english = 1;
};

TEST_F(ArTranslateTest, TranslationIsOnOnlyWhenTheEnglishReportSettingIsOne)
{
    // The value 2 is included to show that the setting is compared with 1 and not merely tested
    // for being nonzero.
    for (int setting : {0, 1, 2}) {
        english = setting;
        EXPECT_EQ(IsArTranslationOn(), setting == 1) << setting;
    }
    // The reset removes the callback installed by SetUp, and with no setting to ask the answer is
    // off.
    ResetTranslateDialogContext();
    EXPECT_FALSE(IsArTranslationOn());
}

TEST_F(ArTranslateTest, TheHeadingsSwedishTextIsReadOnlyOnlyForALockedHeadingUnderK2)
{
    struct Case
    {
        int framework;
        bool locked;
        bool readOnly;
    };
    // Both conditions are needed: K2 with an unlocked heading leaves the Swedish text editable,
    // and so does a locked heading under K3.
    for (const Case& c : {Case{FRAMEWORK_K2, true, true}, Case{FRAMEWORK_K2, false, false},
                          Case{FRAMEWORK_K3, true, false}}) {
        ASSERT_NO_FATAL_FAILURE(Open(c.framework));
        // Has to come after Open, which locks the heading every time.
        document->m_k2Locked = c.locked ? 1 : 0;
        EXPECT_EQ(heading.IsSwedishReadOnly(), c.readOnly) << c.framework << " " << c.locked;
        // The table data follows the grid's rules, which need a current cell: none here.
        EXPECT_EQ(grid.IsSwedishReadOnly(), c.framework == FRAMEWORK_K2);
    }
    // On the root row there is no heading to be locked.
    ctrl.SelectItem(list.GetRow(0), 1);
    EXPECT_FALSE(heading.IsSwedishReadOnly());
}

TEST_F(ArTranslateTest, TheItemsAskTheirOwnerBeforeAChange)
{
    CRecordingEditor owner;
    // No owner has been set yet, and an item without one allows the change.
    EXPECT_TRUE(heading.CanEdit());
    EXPECT_TRUE(grid.CanEdit());
    heading.SetOwner(&owner);
    grid.SetOwner(&owner);
    owner.mayEdit = false;
    EXPECT_FALSE(heading.CanEdit());
    EXPECT_FALSE(grid.CanEdit());
    // The owner is asked anew at each call, so turning the permission back on takes effect without
    // setting the owner again.
    owner.mayEdit = true;
    EXPECT_TRUE(heading.CanEdit());
    EXPECT_TRUE(grid.CanEdit());
}

// ---- The editor's controls ----------------------------------------------------------------------

class ArTranslateWindowTest : public ArTranslateTest
{
protected:
    // Starting the GUI is done once for the whole suite, before the first test's SetUp.
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ArTranslateTest::SetUp();
        // The scope supplies the dialog template that Create later looks up by id, so it must
        // exist before OpenEditor and outlive the editor.
        scope = std::make_unique<CDialogTestScope>(kEditorDialog);
        ASSERT_TRUE(scope->ok) << scope->error.GetString();
        RegisterGridKitClass();
        // Neither the report nor the closing is locked, so a refused edit in these tests comes
        // from the heading, the cell or the owner.
        GetBokfData().m_ReportLocked.SetValue(0);
        GetBokfData().m_ClosingLocked.SetValue(0);
    }
    void TearDown() override
    {
        ClearModalScripts();
        // Fails a test in which a dialog opened that no script was waiting for.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        // The converters drop their controls before the windows they refer to are destroyed.
        firstConverter.SetControl(nullptr);
        secondConverter.SetControl(nullptr);
        for (CPRichEditCtrl* rich : {&firstRich, &secondRich})
            if (rich->m_hWnd)
                rich->DestroyWindow();
        if (editor && editor->m_hWnd)
            editor->DestroyWindow();
        // Events still waiting are handled while the editor object exists; its destruction comes
        // on the next line.
        PumpGuiEvents();
        editor.reset();
        scope.reset();
        ArTranslateTest::TearDown();
    }
    // The editor's order: the controls exist, then the document is shown in them.
    void OpenEditor(int framework)
    {
        editor = std::make_unique<CRecordingEditor>();
        ASSERT_TRUE(editor->Create(kEditorDialogId, nullptr));
        editor->ShowWindow(SW_SHOW);
        // The heading field is a control from the template, so it is attached and not created. The
        // dialog must therefore exist first.
        ASSERT_EQ(heading.Attach(editor.get(), kArHeadingFieldId, 0x401), 1);
        ASSERT_TRUE(firstRich.Create(WS_VISIBLE | WS_BORDER, CRect(10, 90, 400, 140), editor.get(), kArFirstTextId));
        ASSERT_TRUE(secondRich.Create(WS_VISIBLE | WS_BORDER, CRect(10, 300, 400, 350), editor.get(), kArSecondTextId));
        firstConverter.SetControl(&firstRich);
        secondConverter.SetControl(&secondRich);
        // The grid window is tied to the table data before Open gives that data its controller.
        // The Refresh further down then shows the loaded table.
        ASSERT_EQ(window.AttachData(editor.get(), kArTableId, &grid, nullptr), 1);
        ASSERT_NO_FATAL_FAILURE(Open(framework));
        heading.SetText(document->GetSwedishText());
        // The last argument 1 picks the Swedish text, as 1 does for cell texts and column
        // headings; 0 is English there.
        firstConverter.SetMarkup(ctrl.GetItemText(kFirstTextItem, 1));
        secondConverter.SetMarkup(ctrl.GetItemText(kSecondTextItem, 1));
        window.Refresh();
        PumpGuiEvents();
        // Filling the controls may itself cause notices. They are dropped so that a test starts
        // from an empty list.
        editor->notices.clear();
        // The targets hold pointers to the fixture's own objects, and the two indexes tell which
        // document item each rich text belongs to.
        targets.dialog = editor.get();
        targets.controller = &ctrl;
        targets.heading = &heading;
        targets.firstText = &firstConverter;
        targets.secondText = &secondConverter;
        targets.table = &grid;
        targets.firstTextIndex = kFirstTextItem;
        targets.secondTextIndex = kSecondTextItem;
    }
    // Runs the command with the focus on the control; the script acts on the translation
    // dialog and ends it.
    bool Translate(int focusedId, std::function<void(CTranslateDlg&, CDialogDriver&)> script)
    {
        // The script is queued before the command runs, because the command does not return until
        // its modal dialog has ended.
        QueueModalScript([this, script](CDialog& d) {
            // A cast to a reference throws if some other kind of dialog opened, so a script cannot
            // run against the wrong one.
            auto& dialog = dynamic_cast<CTranslateDlg&>(d);
            CDialogDriver driver(dialog);
            PumpGuiEvents();
            // Only what the translation causes counts, not the editor's loss of the focus.
            editor->notices.clear();
            script(dialog, driver);
        });
        // True after a save. A refusal before the dialog opens and a cancelled dialog both give
        // false.
        const bool saved = TranslateEditorItem(targets, focusedId);
        // If the command never opened a dialog, the script is still queued and would otherwise be
        // run by the next one.
        ClearModalScripts();
        return saved;
    }
    // Types into the English text of a plain item (which marks the dialog changed) and saves.
    static std::function<void(CTranslateDlg&, CDialogDriver&)> SaveEnglish(const char* text)
    {
        // The lambda keeps the pointer and not a copy of the characters, so the argument must
        // outlive it; the callers pass string literals.
        return [text](CTranslateDlg& dialog, CDialogDriver& driver) {
            const int id = dialog.GetKind() == TRANSLATE_PLAIN ? IDC_TRANSLATE_ENGLISH_EDIT : IDC_TRANSLATE_ENGLISH_RICH;
            // The old text is emptied first because typing adds to what is there. The heading
            // opens with "Directors' report", which would otherwise remain beside the new words.
            driver.SetText(id, "");
            driver.Type(id, text);
            driver.Click(IDC_TRANSLATE_SAVE);
        };
    }
    std::vector<CRecordingEditor::Notice> NoticesOf(int id, WORD changeCode, WORD doneCode, HWND control) const
    {
        const LPARAM window = reinterpret_cast<LPARAM>(control);
        // Packed as Windows packs a control notification: id in the low word, code in the high
        // word, control handle in lParam. The changed notice comes before the done notice.
        return {{CPM_CHANGED, MAKEWPARAM(static_cast<WORD>(id), changeCode), window},
                {CPM_EDITDONE, MAKEWPARAM(static_cast<WORD>(id), doneCode), window}};
    }
    int ModalsRun()
    {
        // A dialog that ran without a script counts as unscripted.
        return TakeUnscriptedModalCount();
    }

    std::unique_ptr<CDialogTestScope> scope;
    std::unique_ptr<CRecordingEditor> editor;
    CAltGrid window;
    CPRichEditCtrl firstRich;
    CPRichEditCtrl secondRich;
    CTranslateRichEditTxtConverter firstConverter;
    CTranslateRichEditTxtConverter secondConverter;
    CArTranslateTargets targets;
};

TEST_F(ArTranslateWindowTest, OffOrInReviewTheCommandDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor(FRAMEWORK_K3));
    // Covers the four translatable controls, one other control and 0, which matches no control.
    // The last two normally give a message, so the empty box list shows that the command stops
    // before it looks at the id.
    const int ids[] = {kArHeadingFieldId, kArFirstTextId, kArTableId, kArSecondTextId, kAlternativeListId, 0};
    english = 0;
    for (int id : ids)
        EXPECT_FALSE(TranslateEditorItem(targets, id)) << id;
    english = 1;
    // The setting is on again here, so review mode alone must stop the command.
    targets.review = true;
    for (int id : ids)
        EXPECT_FALSE(TranslateEditorItem(targets, id)) << id;
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(ModalsRun(), 0);
    EXPECT_TRUE(editor->notices.empty());
}

TEST_F(ArTranslateWindowTest, ACaretOutsideTheTextsAsksForItToBePlaced)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor(FRAMEWORK_K3));
    for (int id : {kAlternativeListId, 0}) {
        EXPECT_FALSE(TranslateEditorItem(targets, id)) << id;
        EXPECT_EQ(std::string(boxes.LastText().GetString()),
                  "Ställ markören i det textfält som du vill översätta. Texter som kan översättas är rubrik, "
                  "löpande text och text i tabell.");
    }
    // One message for each of the two refusals.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(ModalsRun(), 0);

    // The focused control is found from the focus, also inside a control's child.
    editor->GetDlgItem(kAlternativeListId)->SetFocus();
    EXPECT_TRUE(WaitForGui([&] { return GetFocusedEditorControlId(editor.get()) == kAlternativeListId; }));
    heading.SetFocus();
    EXPECT_TRUE(WaitForGui([&] { return GetFocusedEditorControlId(editor.get()) == kArHeadingFieldId; }));
}

TEST_F(ArTranslateWindowTest, OnlyTextCellsAndColumnHeadingsAreTranslatable)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor(FRAMEWORK_K3));
    struct Case
    {
        // Grid coordinates: row 0 holds the column headings and row 1 is the first data row. The
        // controller counts data rows from 0, so grid cell (1, 0) is row 0, column 0 there.
        int row, col;
        bool translatable;
    };
    // Column 1 appears twice: its heading "Belopp" can be translated although the number "12"
    // below it cannot.
    const Case cases[] = {
        {0, 1, true},   // the heading of a number column
        {1, 0, true},   // a text cell
        {1, 2, true},   // a number-text cell
        {1, 1, false},  // a number cell
    };
    for (const Case& c : cases) {
        // The count before the call shows that a translatable cell adds no message, even after an
        // earlier case has shown one.
        const size_t shown = boxes.Shown().size();
        ASSERT_TRUE(window.MoveToCellQuiet(c.row, c.col));
        EXPECT_EQ(grid.IsTranslatable(), c.translatable) << c.row << "," << c.col;
        if (c.translatable)
            EXPECT_EQ(boxes.Shown().size(), shown);
        else
            EXPECT_EQ(std::string(boxes.LastText().GetString()),
                      "Cell som ska översättas måste ha typ Text eller Taltext.\r\n"
                      "Högerklicka och välj Egenskaper cell för att välja Typ.");
    }
    // The command refuses a number cell before any dialog opens.
    ASSERT_TRUE(window.MoveToCellQuiet(1, 1));
    EXPECT_FALSE(TranslateEditorItem(targets, kArTableId));
    EXPECT_EQ(ModalsRun(), 0);

    // An index that is no table gives no dialog and no message.
    const size_t shown = boxes.Shown().size();
    // Item 0 is running text, so the table data finds no table at its index and refuses silently,
    // unlike for a number cell.
    grid.SetTableIndex(kFirstTextItem);
    EXPECT_FALSE(grid.IsTranslatable());
    EXPECT_EQ(boxes.Shown().size(), shown);
}

TEST_F(ArTranslateWindowTest, ASavedTranslationReachesItsItemAndTheEditorAsTypingWould)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor(FRAMEWORK_K3));
    // The table case translates the current cell, so it has to be set beforehand; this one holds
    // "Kassa".
    ASSERT_TRUE(window.MoveToCellQuiet(1, 0));

    struct Case
    {
        int id;
        const char* swedish;  // what the dialog shows above
        const char* english;  // what it shows below
        const char* typed;
    };
    const Case cases[] = {
        {kArHeadingFieldId, "Förvaltningsberättelse", "Directors' report", "Management report"},
        {kArFirstTextId, "Verksamheten.", "", "The business."},
        {kArSecondTextId, "Framtiden.", "", "The future."},
        {kArTableId, "Kassa", "", "Cash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        editor->notices.clear();
        // Filled inside the script while the dialog is open and compared after it has closed.
        std::string shownSwedish, shownEnglish;
        const bool saved = Translate(c.id, [&](CTranslateDlg& dialog, CDialogDriver& driver) {
            // A plain dialog has ordinary edit fields. The other kind has rich text controls,
            // whose content is read as markup.
            const bool plain = dialog.GetKind() == TRANSLATE_PLAIN;
            shownSwedish = plain ? driver.Text(IDC_TRANSLATE_SWEDISH_EDIT).GetString()
                                 : dialog.SwedishRich().GetMarkupText().GetString();
            shownEnglish = plain ? driver.Text(IDC_TRANSLATE_ENGLISH_EDIT).GetString()
                                 : dialog.EnglishRich().GetMarkupText().GetString();
            SaveEnglish(c.typed)(dialog, driver);
        });
        EXPECT_TRUE(saved);
        EXPECT_EQ(shownSwedish, c.swedish);
        EXPECT_EQ(shownEnglish, c.english);
        // The changed and the done notice of the item's own control.
        ASSERT_EQ(editor->notices.size(), 2u);
        EXPECT_EQ(editor->notices[0].message, CPM_CHANGED);
        EXPECT_EQ(editor->notices[1].message, CPM_EDITDONE);
        for (const CRecordingEditor::Notice& notice : editor->notices)
            EXPECT_EQ(LOWORD(notice.wParam), c.id);
    }
    // Each item holds its new English text beside the unchanged Swedish one.
    EXPECT_EQ(std::string(heading.GetEnglish().GetString()), "Management report");
    EXPECT_EQ(std::string(heading.GetText().GetString()), "Förvaltningsberättelse");
    EXPECT_EQ(std::string(firstConverter.GetEnglish().GetString()), "The business.");
    EXPECT_EQ(std::string(firstRich.GetMarkupText().GetString()), "Verksamheten.");
    EXPECT_EQ(std::string(secondConverter.GetEnglish().GetString()), "The future.");
    // The last argument selects the language, 0 for English and 1 for Swedish. Both are read to
    // show that saving one leaves the other as it was.
    EXPECT_EQ(std::string(ctrl.GetCellText(kTableItem, 0, 0, 0).GetString()), "Cash");
    EXPECT_EQ(std::string(ctrl.GetCellText(kTableItem, 0, 0, 1).GetString()), "Kassa");
    int row = -1, col = -1;
    // The current cell has not moved, so the user returns to the cell that was translated.
    EXPECT_TRUE(window.GetCurrentCell(row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
    // The table's notices, the last ones sent.
    EXPECT_EQ(editor->notices, NoticesOf(kArTableId, kGridChangeCode, kGridChangeCode, window.m_hWnd));
}

TEST_F(ArTranslateWindowTest, EachItemSendsTheNoticesOfItsOwnControl)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor(FRAMEWORK_K3));
    // Grid row 0 is the heading row, so the command at the end of the test works on the heading of
    // the number column.
    ASSERT_TRUE(window.MoveToCellQuiet(0, 1));
    struct Case
    {
        int id;
        CTranslateInterface* item;
        std::vector<CRecordingEditor::Notice> expected;
    };
    // Built after OpenEditor because the window handles in the expected notices do not exist
    // earlier. The grid uses one code for both of its notices, while the text fields use EN_CHANGE
    // and EN_KILLFOCUS.
    const Case cases[] = {
        {kArHeadingFieldId, &heading, NoticesOf(kArHeadingFieldId, EN_CHANGE, EN_KILLFOCUS, heading.m_hWnd)},
        {kArFirstTextId, &firstConverter, NoticesOf(kArFirstTextId, EN_CHANGE, EN_KILLFOCUS, firstRich.m_hWnd)},
        {kArSecondTextId, &secondConverter, NoticesOf(kArSecondTextId, EN_CHANGE, EN_KILLFOCUS, secondRich.m_hWnd)},
        {kArTableId, &grid, NoticesOf(kArTableId, kGridChangeCode, kGridChangeCode, window.m_hWnd)},
    };
    for (const Case& c : cases) {
        editor->notices.clear();
        c.item->NotifyOwner(editor.get());
        EXPECT_EQ(editor->notices, c.expected) << c.id;
        // Without a window to tell nothing is sent.
        editor->notices.clear();
        c.item->NotifyOwner(nullptr);
        EXPECT_TRUE(editor->notices.empty()) << c.id;
    }

    // A column heading translated through the command: stored at once in English.
    EXPECT_TRUE(Translate(kArTableId, SaveEnglish("Amount")));
    EXPECT_EQ(std::string(ctrl.GetColumnHeading(kTableItem, 1, 0).GetString()), "Amount");
    EXPECT_EQ(std::string(ctrl.GetColumnHeading(kTableItem, 1, 1).GetString()), "Belopp");
}

TEST_F(ArTranslateWindowTest, UnderK2ALockedHeadingOpensWithOnlyItsEnglishTextEditable)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor(FRAMEWORK_K2));
    EXPECT_TRUE(Translate(kArHeadingFieldId, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        // Typing into the locked Swedish field must neither alter it nor mark the dialog as
        // changed, which is checked before the English text is touched.
        driver.Type(IDC_TRANSLATE_SWEDISH_EDIT, "x");
        EXPECT_EQ(std::string(driver.Text(IDC_TRANSLATE_SWEDISH_EDIT).GetString()), "Förvaltningsberättelse");
        EXPECT_FALSE(dialog.IsChanged());
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/ar-oversatt-rubrik.png"));
        SaveEnglish("Management report")(dialog, driver);
    }));
    EXPECT_EQ(std::string(heading.GetText().GetString()), "Förvaltningsberättelse");
    EXPECT_EQ(std::string(heading.GetEnglish().GetString()), "Management report");
    // Exactly one pair of notices, so the ignored typing caused none of its own.
    EXPECT_EQ(editor->notices, NoticesOf(kArHeadingFieldId, EN_CHANGE, EN_KILLFOCUS, heading.m_hWnd));

    // A cell without an XBRL element is locked under K2 as in the grid: its English text is
    // still translated.
    ASSERT_TRUE(window.MoveToCellQuiet(1, 0));
    EXPECT_TRUE(grid.IsSwedishReadOnly());
    EXPECT_TRUE(Translate(kArTableId, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        driver.Type(IDC_TRANSLATE_SWEDISH_EDIT, "x");
        EXPECT_EQ(std::string(driver.Text(IDC_TRANSLATE_SWEDISH_EDIT).GetString()), "Kassa");
        SaveEnglish("Cash")(dialog, driver);
    }));
    EXPECT_EQ(std::string(ctrl.GetCellText(kTableItem, 0, 0, 1).GetString()), "Kassa");
    EXPECT_EQ(std::string(ctrl.GetCellText(kTableItem, 0, 0, 0).GetString()), "Cash");
}

TEST_F(ArTranslateWindowTest, ARefusedChangeLeavesTheItemAlone)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor(FRAMEWORK_K3));
    // The heading now asks the editor, and the next line makes the answer no. The dialog still
    // opens, but its English field takes no typing.
    heading.SetOwner(editor.get());
    editor->mayEdit = false;
    EXPECT_FALSE(Translate(kArHeadingFieldId, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        driver.Type(IDC_TRANSLATE_ENGLISH_EDIT, "x");
        EXPECT_FALSE(dialog.IsChanged());
        // The script has to end the dialog itself, since the modal call would otherwise not
        // return. Cancel makes the command report that nothing was saved.
        driver.Click(IDCANCEL);
    }));
    EXPECT_EQ(std::string(heading.GetEnglish().GetString()), "Directors' report");
    EXPECT_TRUE(editor->notices.empty());
}

} // namespace
