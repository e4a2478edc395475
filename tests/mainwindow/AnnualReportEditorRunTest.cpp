// The annual-report editor in the running program over the simulation company: page 13002
// shown through the navigator, the review, a report created on a closing without one, the
// editor made current on a named heading, a note carried to a second closing and a translation
// that goes into the saved report.

#include "ProgramPartsTestSupport.h"
#include "../reporteditor/ArEditorPageSupport.h"
#include "ImportExportTestSupport.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"
#include "../platform/os/TempHome.h"

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/CommandRules.h"
#include "mainwindow/MainPageView.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/SpecialFolders.h"
#include "print/MetaHandleStorage.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/StandardDocuments.h"
#include "pages/report/TranslateDlg.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "reporteditor/ArBolagTypDlg.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArDlg.h"
#include "reporteditor/ArSDlg.h"
#include "reporteditor/ArTreeListBox.h"
#include "statements/StatementContext.h"
#include "ui/dialogs/RButtonMenu.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test starts with the main frame running and a simulation closing open below "sim" in a
// temporary home. Tests act through navigator pages and frame commands, then read the result from
// the editor and from the report model. Pointers to headings, tables and the editor belong to the
// closing and page of the moment and must be fetched again once another closing is opened.
class AnnualReportEditorRun : public TempHomeTest
{
protected:
    // The order matters: the temporary home comes first so that files land there, the parts are
    // registered before the program starts, and the navigator is rebuilt once the closing is open.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // As the program's start registers them.
        RegisterProgramPartsAsAtStart();
        RegisterReportEditorParts();
        RegisterAnnualReportEditor();
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        MakeDir("sim");
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        ASSERT_NE(GetReportCtrl(), nullptr);
        ASSERT_NE(GetReportCtrl()->GetDataDocument(), nullptr);
        RebuildNavigator();
        PumpGuiEvents();
    }
    // The document runner and the modal scripts go first because they may hold references to
    // locals of a finished test. The program ends before the registries and models it uses are
    // reset.
    void TearDown() override
    {
        ArStandardDocumentsRunner() = nullptr;
        ClearModalScripts();
        EndProgram(m_app);
        SetProgramFilePathForTests(nullptr);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetStatementContext();
        ResetClosingModel();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // A page that cannot be shown is recorded as a failure without stopping the test, and the
    // result can be null, so callers assert on it before use.
    CArDlg* ShowEditor()
    {
        EXPECT_TRUE(ShowNavigatorPage(kAnnualReportEditorPage));
        PumpGuiEvents();
        return Editor();
    }
    // The editor on the note "Kassa och bank", whose table shows; null when it does not.
    CArDlg* ShowCashAndBankTable()
    {
        // Null covers three cases: no editor, no heading of that name, or a heading whose table is
        // not loaded.
        CArDlg* editor = ShowEditor();
        if (!editor || !editor->SelectHeadingByName("Kassa och bank"))
            return nullptr;
        PumpGuiEvents();
        return editor->GetTableData().GetTable() ? editor : nullptr;
    }
    // Null when the page has no view, for instance after it was closed, or when the view is of
    // another type.
    CARDialogView* View() { return dynamic_cast<CARDialogView*>(GetPageViewTable().GetView(kAnnualReportViewIndex)); }
    // Null as well while the view holds something other than the editor, such as the start page.
    // Look it up again after a page change instead of keeping an old pointer.
    CArDlg* Editor()
    {
        CARDialogView* view = View();
        return view ? dynamic_cast<CArDlg*>(view->m_pPage) : nullptr;
    }
    // The heading of that name in the open closing's report, searched depth first.
    static CReportRub* Find(const char* name)
    {
        CReportDoc* doc = GetReportCtrl() ? GetReportCtrl()->GetDataDocument() : nullptr;
        std::vector<CReportRub*> open;
        // Pushed last to first so that the first heading is popped first. With A (holding A1 and
        // A2) and B, the visit goes A, A1, A2, B, and of two equal names the earlier one is
        // returned. Without a document the index starts at -1 and the loop does not run.
        for (int i = doc ? doc->GetHeadingCount() - 1 : -1; i >= 0; --i)
            open.push_back(doc->GetHeading(i));
        while (!open.empty()) {
            CReportRub* heading = open.back();
            open.pop_back();
            if (heading->GetName() == name)
                return heading;
            for (int i = heading->GetSubHeadingCount() - 1; i >= 0; --i)
                open.push_back(heading->GetSubHeading(i));
        }
        return nullptr;
    }
    static CString CurrentName(CArDlg& editor)
    {
        CReportRub* heading = editor.GetCtrl().GetCurrentHeading();
        // The placeholder lets a comparison fail with a readable text instead of reading through a
        // null heading.
        return heading ? heading->GetName() : CString("(none)");
    }
    // The headings the review's marks stand for, in page order.
    static std::vector<CString> MarkedNames(CArDlg& editor)
    {
        std::vector<CString> names;
        const CPrintHandlerClick& job = editor.GetReviewJob();
        // A mark without a heading still gets an entry, so the list keeps one name per mark and a
        // stray mark shows up in an exact comparison.
        for (size_t i = 0; i < job.Marks().size(); ++i)
            names.push_back(job.MarkAt(i)->element ? job.MarkAt(i)->element->GetName() : CString("(null)"));
        return names;
    }
    // A command of the page's buttons as the main frame routes it.
    void Command(UINT id)
    {
        // SendMessage returns after the handler has run; pumping afterwards lets work that the
        // handler posted finish before the test looks at the result.
        m_frame->SendMessage(WM_COMMAND, id, 0);
        PumpGuiEvents();
    }
    std::string BinFolder(const char* root) const { return Path(root) + "/556677-8899/2012/bin"; }
    // The closing opened anew without its annual report.
    void ReopenWithoutReport()
    {
        // The start page is shown first so that the editor is not on screen while the closing
        // beneath it is exchanged.
        ASSERT_TRUE(ShowNavigatorPage(kAnnualReportStartPage));
        PumpGuiEvents();
        // The report lives in a file of its own, so removing it leaves the rest of the closing to
        // be opened as it was written.
        std::filesystem::remove(BinFolder("sim") + "/ArDok.bin");
        ASSERT_TRUE(OpenWrittenSimulationClosing(Path("sim") + "/", m_boxes, false));
        // A fatal assertion here leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
        RebuildNavigator();
        PumpGuiEvents();
    }
    void Screenshot(const char* name)
    {
        // Repainted and pumped first so that the picture shows the present state and not one with
        // paint messages still waiting.
        m_frame->RedrawWindow();
        PumpGuiEvents();
        const std::string path = std::string(GetTestProgramFolder().GetString()) + "/" + name;
        EXPECT_TRUE(CDialogDriver(*m_frame).SaveScreenshot(path.c_str())) << path;
    }

    // Declared before m_app and therefore destroyed after it, so the scripted answers outlast the
    // application object.
    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    // Filled in by StartProgramForPages; the fixture does not delete it.
    CMainFrame* m_frame = nullptr;
};

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string, which makes a later search fail instead of throwing.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The texts a recorded page draws, played on the test device.
std::vector<CString> PageTexts(const CMetaPage& page)
{
    RECT frame{};
    GetEnhMetaFileFrame(page.m_hMeta, &frame);
    // The frame is in hundredths of a millimetre, 2540 to the inch, and is turned into 1440ths of
    // an inch. An A4 page of 21000 x 29700 becomes 11906 x 16838.
    const int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
    CDC dc(std::make_unique<CTestDeviceContext>(w, h));
    RECT target{0, 0, w, h};
    PlayEnhMetaFile(&dc, page.m_hMeta, &target);
    std::vector<CString> texts;
    // The cast holds because the device context handed to dc above is a CTestDeviceContext. Empty
    // strings are dropped, so the result lists just the texts with content.
    for (const CTestDCCall& call : static_cast<CTestDeviceContext*>(dc.m_hDC)->CallsOf("TextOut"))
        if (!call.text.IsEmpty())
            texts.push_back(call.text);
    return texts;
}

// Compares whole drawn strings, not parts of them: a title counts only when a single TextOut call
// drew exactly that text. The search ends at the first page that has it.
bool AnyPageSays(const CMetaHandleStorage& storage, const char* text)
{
    for (const CMetaPage& page : storage.m_pages) {
        const std::vector<CString> texts = PageTexts(page);
        if (std::any_of(texts.begin(), texts.end(), [&](const CString& t) { return t == text; }))
            return true;
    }
    return false;
}

TEST_F(AnnualReportEditorRun, TheNavigatorShowsTheEditorOnTheFirstDocumentAndADocumentOfTextTableAndText)
{
    CArDlg* editor = ShowEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(View()->IsEditorShown());
    EXPECT_EQ(editor->GetTree().GetRows().GetFirstRow()->m_text, CString("Årsredovisning"));
    EXPECT_EQ(CurrentName(*editor), CString("Försättsblad"));
    // Row 0 is the root for the whole report, so the first document is row 1.
    EXPECT_EQ(editor->GetTree().GetCurSel(), 1);
    EXPECT_FALSE(editor->IsReviewMode());

    // The multi-year overview with a text before its table; the text after it is the
    // template's own, which the user rewrites.
    CReportRub* overview = Find("Flerårsöversikt");
    ASSERT_NE(overview, nullptr);
    CReportAlt* chosen = overview->GetChosenAlternativeIfAny();
    // The fixed indices and casts below depend on this layout: a table at 0 and a text at 1.
    ASSERT_TRUE(chosen && chosen->GetItemCount() == 2 && chosen->IsTableAt(0) && !chosen->IsTableAt(1));
    // The new text takes index 0 and moves the others up, giving text, table, text at 0, 1 and 2.
    // That is why the template's own text is reached at index 2 below.
    chosen->InsertNewText(0);
    static_cast<CRepText*>(chosen->GetItem(0))->m_swedishText =
        "Bolaget har under året fortsatt att utveckla sin verksamhet inom konsulttjänster.";
    static_cast<CRepText*>(chosen->GetItem(2))->m_swedishText = "Nyckeltalen visar en stabil utveckling.";
    // Selected after the items were changed, so that the editor lays out its slots from all three.
    editor->SelectDocumentRow(overview);
    PumpGuiEvents();
    ASSERT_EQ(CurrentName(*editor), CString("Flerårsöversikt"));
    ASSERT_EQ(editor->GetSlotCount(), 3);
    EXPECT_EQ(editor->GetFirstTextIndex(), 0);
    EXPECT_EQ(editor->GetTableIndex(), 1);
    EXPECT_EQ(editor->GetSecondTextIndex(), 2);
    CRect first, table, second;
    editor->GetFirstText().GetWindowRect(&first);
    editor->GetTableWindow()->GetWindowRect(&table);
    editor->GetSecondText().GetWindowRect(&second);
    EXPECT_TRUE(editor->GetFirstText().IsWindowVisible());
    EXPECT_TRUE(editor->GetTableWindow()->IsWindowVisible());
    EXPECT_TRUE(editor->GetSecondText().IsWindowVisible());
    // Three equal bands, top to bottom.
    EXPECT_LE(first.bottom, table.top);
    // Touching edges and a gap both pass; an overlap does not.
    EXPECT_LE(table.bottom, second.top);
    EXPECT_EQ(first.Height(), table.Height());
    EXPECT_EQ(table.Height(), second.Height());
    Screenshot("arsredovisning-redigera.png");
}

TEST_F(AnnualReportEditorRun, GranskaShowsTheCurrentDocumentOrTheWholeReportAndTheClicksReturnToEditing)
{
    CArDlg* editor = ShowEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SelectHeadingByName("Förvaltningsberättelse"));
    PumpGuiEvents();
    // The same command switches in both directions, so the mode has to be known before it is sent.
    Command(ID_EDIT_MODE);
    ASSERT_TRUE(editor->IsReviewMode());
    // The button names the mode that a press leads to, so it offers editing while the review is
    // shown.
    EXPECT_EQ(editor->GetModeButtonText(), CString("R&edigera\nRedigera"));
    // The document with its sub-documents and nothing else.
    EXPECT_EQ(MarkedNames(*editor),
              (std::vector<CString>{"Förvaltningsberättelse", "Verksamheten", "Väsentliga händelser under räkenskapsåret",
                                    "Flerårsöversikt", "Förändringar i eget kapital"}));
    // The marks say which headings were placed; this looks at the drawn texts as well, so a note
    // drawn without a mark would also be noticed.
    EXPECT_FALSE(AnyPageSays(editor->GetReviewJob().Storage(), "Kassa och bank"));
    Screenshot("arsredovisning-granska.png");

    // A double click on the page goes back to the item editors on the same document.
    CPreviewCtrlMetaClick& preview = editor->GetPreview();
    const CRect page = preview.PageRect(0);
    // Aimed 40 pixels inside the page's corner. The change of mode is waited for because it need
    // not be finished when the input has been delivered.
    DeliverInput(preview.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(page.left + 40, page.top + 40));
    ASSERT_TRUE(WaitForGui([&] { return !editor->IsReviewMode(); }));
    EXPECT_EQ(CurrentName(*editor), CString("Förvaltningsberättelse"));
    EXPECT_TRUE(editor->GetFirstText().IsWindowVisible());

    // On the root row the whole report.
    editor->GetTree().SetCurSel(0);
    // Setting a list box's selection from code sends no selection notice, so the handler is called
    // directly.
    editor->OnDocumentSelected(0);
    Command(ID_EDIT_MODE);
    ASSERT_TRUE(editor->IsReviewMode());
    const std::vector<CString> all = MarkedNames(*editor);
    // A sample from the beginning, middle and end of the report is enough to tell the whole report
    // from a single document.
    for (const char* name : {"Försättsblad", "Förvaltningsberättelse", "Noter", "Kassa och bank", "Underskrifter"})
        EXPECT_NE(std::find(all.begin(), all.end(), CString(name)), all.end()) << name;

    // A right click below the note's heading on its page selects the note for editing.
    const CElementMark* note = nullptr;
    // The loop runs on after a match, so the last mark with this heading is the one used.
    for (size_t i = 0; i < editor->GetReviewJob().Marks().size(); ++i)
        if (const CElementMark* mark = editor->GetReviewJob().MarkAt(i);
            mark->element && mark->element->GetName() == "Kassa och bank")
            note = mark;
    ASSERT_NE(note, nullptr);
    // Small enough for the whole page to show.
    preview.SetZoom(25);
    preview.SetCurrentPage(note->page);
    PumpGuiEvents();
    const CRect notePage = preview.PageRect(note->page);
    // Mark positions are in page units at 100 percent and have to be scaled. With y at 200 and a
    // zoom of 25, (200 + 12) * 25 / 100 puts the click 53 pixels below the page's top; the 12
    // moves it below the heading's own position.
    const int y = notePage.top + (note->y + 12) * preview.m_nZoom / 100;
    // A page that begins left of the window is clamped to 0: a left edge of -50 gives x = 30, one
    // of 100 gives x = 130.
    DeliverInput(preview.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON,
                 MAKELPARAM(std::max(static_cast<int>(notePage.left), 0) + 30, y));
    ASSERT_TRUE(WaitForGui([&] { return !editor->IsReviewMode(); }));
    EXPECT_EQ(CurrentName(*editor), CString("Kassa och bank"));
    EXPECT_TRUE(editor->GetTableWindow()->IsWindowVisible());
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(AnnualReportEditorRun, WithTranslationTheLanguageButtonsChooseTheReviewsLanguage)
{
    // These sources are shared by the whole process, so the previous ones are kept here and put
    // back at the end of the test.
    auto previousEnglish = GetCommandRuleSources().hasEnglishVersion;
    auto previousSetting = GetTranslateDialogContext().englishReportSetting;
    GetCommandRuleSources().hasEnglishVersion = [] { return true; };
    GetTranslateDialogContext().englishReportSetting = [] { return 1; };
    CReportRub* note = Find("Kassa och bank");
    ASSERT_NE(note, nullptr);
    // Set before the review is made, as the English pages take the note's title from this text.
    note->SetEnglishText("Cash and bank");

    CArDlg* editor = ShowEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SelectHeadingByName("Kassa och bank"));
    PumpGuiEvents();
    // The command toggles, so sending it when the review already shows would leave the review.
    if (!editor->IsReviewMode())
        Command(ID_EDIT_MODE);
    ASSERT_TRUE(editor->IsReviewMode());
    // A button that does not exist counts as hidden, so the checks need no separate null test.
    auto shown = [&](UINT id) {
        CWnd* button = View()->GetDlgItem(id);
        return button && button->IsWindowVisible();
    };
    View()->UpdateViewButtons();
    EXPECT_TRUE(shown(ID_LANGUAGE_SWEDISH));
    EXPECT_TRUE(shown(ID_LANGUAGE_ENGLISH));
    EXPECT_FALSE(shown(ID_TRANSLATE));
    struct Step
    {
        UINT button;
        const char* title;
        const char* notTitle;
    } steps[] = {
        {ID_LANGUAGE_ENGLISH, "Note 3  Cash and bank", "Not 3  Kassa och bank"},
        {ID_LANGUAGE_SWEDISH, "Not 3  Kassa och bank", "Note 3  Cash and bank"},
        {ID_LANGUAGE_ENGLISH, "Note 3  Cash and bank", "Not 3  Kassa och bank"},
    };
    // Going to English, back to Swedish and to English again shows that the switch works from
    // either language. The title that must be absent catches pages left over from the previous
    // language.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        Command(step.button);
        EXPECT_TRUE(editor->IsReviewMode());
        EXPECT_EQ(CurrentName(*editor), CString("Kassa och bank"));
        EXPECT_TRUE(AnyPageSays(editor->GetReviewJob().Storage(), step.title));
        EXPECT_FALSE(AnyPageSays(editor->GetReviewJob().Storage(), step.notTitle));
    }
    Command(ID_EDIT_MODE);
    ASSERT_FALSE(editor->IsReviewMode());
    // The buttons are brought up to date explicitly, so the checks do not depend on when the frame
    // would next do it. In editing, the translate button takes the place of the language buttons.
    View()->UpdateViewButtons();
    EXPECT_FALSE(shown(ID_LANGUAGE_SWEDISH));
    EXPECT_TRUE(shown(ID_TRANSLATE));
    GetCommandRuleSources().hasEnglishVersion = previousEnglish;
    GetTranslateDialogContext().englishReportSetting = previousSetting;
}

TEST_F(AnnualReportEditorRun, ATranslationOfTheSecondBodyTextGoesIntoTheSavedReport)
{
    auto previousEnglish = GetCommandRuleSources().hasEnglishVersion;
    auto previousSetting = GetTranslateDialogContext().englishReportSetting;
    GetCommandRuleSources().hasEnglishVersion = [] { return true; };
    GetTranslateDialogContext().englishReportSetting = [] { return 1; };
    CArDlg* editor = ShowEditor();
    ASSERT_NE(editor, nullptr);
    if (editor->IsReviewMode())
        Command(ID_EDIT_MODE);
    ASSERT_FALSE(editor->IsReviewMode());
    ASSERT_EQ(CurrentName(*editor), CString("Försättsblad"));
    ASSERT_EQ(editor->GetSecondTextIndex(), 1);
    // The focus is placed in the second text before the command is sent, and the translation is
    // later looked for in the item at that index, 1.
    editor->GetSecondText().SetFocus();
    PumpGuiEvents();
    bool ran = false;
    // Queued before the command because the dialog is modal: the script runs inside the Command
    // call. The flag shows that it ran at all, since without a dialog no check in it would be
    // made.
    QueueModalScript([&](CDialog& d) {
        ran = true;
        CDialogDriver driver(d);
        PumpGuiEvents();
        // What the template offers is replaced as a whole.
        dynamic_cast<CTranslateDlg&>(d).EnglishRich().SetSel(0, -1);
        driver.Type(IDC_TRANSLATE_ENGLISH_RICH, "Fiscal year");
        driver.Click(IDC_TRANSLATE_SAVE);
    });
    Command(ID_TRANSLATE);
    ASSERT_TRUE(ran);
    CReportRub* cover = Find("Försättsblad");
    ASSERT_NE(cover, nullptr);
    // Item 1 is the one the second text edits, as the slot index checked above shows. The heading
    // is fetched from the report itself, so this reads the model and not the edit field.
    const auto* text = static_cast<CRepText*>(cover->GetChosenAlternativeIfAny()->GetItem(1));
    EXPECT_EQ(std::string(text->m_englishText.GetString()), "Fiscal year");

    // Saved with the closing, the report file holds it.
    editor->GetTree().SetFocus();
    PumpGuiEvents();
    ASSERT_TRUE(m_frame->SaveIfModified());
    const std::string bytes = ReadAll(BinFolder("sim") + "/ArDok.bin");
    // The search goes over the raw bytes of the file; the phrase is plain ASCII, so its bytes do
    // not depend on the code page.
    EXPECT_NE(bytes.find("Fiscal year"), std::string::npos);
    GetCommandRuleSources().hasEnglishVersion = previousEnglish;
    GetTranslateDialogContext().englishReportSetting = previousSetting;
}

TEST_F(AnnualReportEditorRun, ShowAnnualReportAtMakesTheNamedNoteCurrent)
{
    // Starts on another page so that ShowAnnualReportAt has to bring up the editor itself as well
    // as choose the heading.
    ASSERT_TRUE(ShowNavigatorPage(kAnnualReportStartPage));
    PumpGuiEvents();
    ShowAnnualReportAt("Kassa och bank");
    PumpGuiEvents();
    CArDlg* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(View()->IsEditorShown());
    EXPECT_EQ(CurrentName(*editor), CString("Kassa och bank"));
    // Heading and tree row are looked up separately, so a selection that moved in just one of them
    // fails here.
    EXPECT_EQ(editor->GetTree().GetRows().FindRow(Find("Kassa och bank")), editor->GetCtrl().GetCurrentRow());
    // Shown already, the editor moves to the next one asked for.
    ShowAnnualReportAt("Verksamheten");
    PumpGuiEvents();
    // The same pointer as before: the second call moves the existing editor instead of making a
    // new one.
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(CurrentName(*editor), CString("Verksamheten"));
}

TEST_F(AnnualReportEditorRun, ANoteExportedThroughTheTreesMenuIsImportedIntoASecondClosingsNotes)
{
    CArDlg* editor = ShowEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SelectHeadingByName("Kassa och bank"));
    CRepTabell* table = editor->GetTableData().GetTable();
    ASSERT_NE(table, nullptr);
    // A text of the test's own, so that the imported note can be told from one made afresh from
    // the template.
    table->SetCellText(0, 0, "Handkassa och bankkonto");
    // The tree's menu over its selected row offers both.
    auto runFromMenu = [&](CArDlg& dialog, UINT command) {
        CArTreeListBox& tree = dialog.GetTree();
        CRect row;
        tree.GetItemRect(tree.GetCurSel(), &row);
        const CPoint point(row.left + 20, row.top + 2);
        // The menu is built and filled as for a right click on the selected row but is not opened.
        // The command is sent directly once its entry has been found enabled.
        CRButtonMenu* menu = GetRButtonMenu(&tree, point.x, point.y);
        ASSERT_NE(menu, nullptr);
        tree.PrepareContextMenu(menu, tree.GetCurSel(), point);
        bool offered = false;
        // Both limits are needed: count gives the entries in use, and the maximum keeps the index
        // inside the array.
        for (int i = 0; i < menu->count && i < kRButtonMaxEntries; ++i)
            if (menu->values[i] == static_cast<int>(command)) {
                // An entry's menu id is its position added to kRButtonFirstCommand, while values
                // holds the real command. GetMenuState answers with all bits set for a missing id,
                // so such an entry counts as greyed and not as offered.
                const UINT state = menu->menu.GetMenuState(kRButtonFirstCommand + static_cast<UINT>(i), MF_BYCOMMAND);
                offered = (state & MF_GRAYED) == 0;
            }
        ASSERT_TRUE(offered) << command;
        dialog.SendMessage(WM_COMMAND, command, 0);
        PumpGuiEvents();
    };
    const std::string file = Path("kassa-och-bank.usd");
    {
        // The scripted chooser is confined to this block; the import further down makes its own
        // and counts its requests from zero.
        CScriptedFileChooser chooser;
        chooser.answer = file.c_str();
        m_boxes.QueueButton(1);
        runFromMenu(*editor, ID_AR_EXPORT_DOCUMENT);
        EXPECT_EQ(chooser.requests.size(), 1u);
    }
    // The last message box text is printed on failure, since an export that went wrong may have
    // explained itself there.
    ASSERT_TRUE(std::filesystem::exists(file)) << m_boxes.LastText().GetString();

    // The second closing, whose report lacks the note.
    ASSERT_TRUE(ShowNavigatorPage(kAnnualReportStartPage));
    PumpGuiEvents();
    MakeDir("sim2");
    ASSERT_TRUE(OpenSimulationClosing(Path("sim2") + "/", m_boxes, false));
    RebuildNavigator();
    PumpGuiEvents();
    editor = ShowEditor();
    ASSERT_NE(editor, nullptr);
    // Fetched after the second closing was opened: headings found earlier belong to the first
    // closing's report.
    CReportRub* notes = Find("Noter");
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(editor->SelectHeadingByName("Kassa och bank"));
    m_boxes.QueueButton(1);
    editor->SendMessage(WM_COMMAND, ID_AR_DELETE, 0);
    PumpGuiEvents();
    // The note must really be gone, or the search after the import would find the old one and
    // prove nothing.
    ASSERT_EQ(Find("Kassa och bank"), nullptr);
    // Counted after the deletion, so the import has to raise it by exactly one.
    const int notesBefore = notes->GetSubHeadingCount();
    {
        CScriptedFileChooser chooser;
        chooser.answer = file.c_str();
        runFromMenu(*editor, ID_AR_IMPORT_DOCUMENT);
        EXPECT_EQ(chooser.requests.size(), 1u);
    }
    CReportRub* imported = Find("Kassa och bank");
    ASSERT_NE(imported, nullptr) << m_boxes.LastText().GetString();
    EXPECT_EQ(notes->GetSubHeadingCount(), notesBefore + 1);
    bool underNotes = false;
    // Compares direct children only, so a note placed deeper or beside the notes does not pass.
    for (int i = 0; i < notes->GetSubHeadingCount(); ++i)
        underNotes = underNotes || notes->GetSubHeading(i) == imported;
    EXPECT_TRUE(underNotes);
    EXPECT_EQ(editor->GetCtrl().GetCurrentHeading(), imported);
    EXPECT_EQ(editor->GetTree().GetRows().FindRow(imported), editor->GetCtrl().GetCurrentRow());
    ASSERT_NE(editor->GetTableData().GetTable(), nullptr);
    // The changed cell text arrives, so the file carried the table's contents and not merely the
    // heading.
    EXPECT_EQ(editor->GetTableData().GetTable()->GetCellText(0, 0), CString("Handkassa och bankkonto"));
}

TEST_F(AnnualReportEditorRun, AClosingWithoutAReportGetsOneWithTheDefaultDocumentsOrShowsTheStartPage)
{
    // One pass creates the report and the other cancels. Each reopens the closing first, because
    // the creating pass leaves a report behind.
    for (bool create : {true, false}) {
        SCOPED_TRACE(create ? "Skapa" : "Avbryt");
        ASSERT_NO_FATAL_FAILURE(ReopenWithoutReport());
        int typeDialogs = 0;
        std::vector<std::string> ticked;
        QueueModalScript([&](CDialog& d) {
            CString title;
            d.GetWindowText(title);
            // The right title adds 1 and any other adds 100, so the check for exactly 1 below
            // fails on a wrong dialog as well as on a missing or repeated one.
            typeDialogs += title == "Skapa årsredovisning/delårsrapport" ? 1 : 100;
            CDialogDriver(d).Click(IDC_ARBOLAG_OK);
        });
        // The scripts are queued in the order the dialogs appear: company type first, then the
        // choice of documents.
        QueueModalScript([&](CDialog& d) {
            auto& documents = dynamic_cast<CArSDlg&>(d);
            PumpGuiEvents();
            // The ticks are read before the click, which ends the dialog. Names are trimmed so
            // that they can be compared exactly with the plain document names.
            for (int i = 0; i < documents.m_list.GetCount(); ++i)
                if (documents.m_list.GetCheck(i)) {
                    CString text;
                    documents.m_list.GetText(i, text);
                    text.Trim();
                    ticked.push_back(text.GetString());
                }
            CDialogDriver(d).Click(create ? IDC_ARSDLG_CREATE : IDCANCEL);
        });
        ASSERT_TRUE(ShowNavigatorPage(kAnnualReportEditorPage));
        PumpGuiEvents();
        // The two passes end in different places, so each waits for its own: the editor after
        // creating, the start page after cancelling.
        ASSERT_TRUE(WaitForGui([&] { return create ? Editor() != nullptr : View()->IsStartPageShown(); }));
        EXPECT_EQ(typeDialogs, 1);
        // The template's default documents of the closing.
        EXPECT_NE(std::find(ticked.begin(), ticked.end(), "Förvaltningsberättelse"), ticked.end());
        EXPECT_NE(std::find(ticked.begin(), ticked.end(), "Balansräkning"), ticked.end());
        // A document that must be unticked shows that the list holds a selection and not simply
        // every entry.
        EXPECT_EQ(std::find(ticked.begin(), ticked.end(), "Fastställelseintyg"), ticked.end());
        if (create) {
            ASSERT_NE(GetReportCtrl()->GetDataDocument(), nullptr);
            CArDlg* editor = Editor();
            ASSERT_NE(editor, nullptr);
            EXPECT_GT(editor->GetTree().GetRows().GetCount(), 5);
            // Row 1 is the first document; row 0 is the root.
            EXPECT_EQ(editor->GetCtrl().GetCurrentRow(), editor->GetTree().GetRows().GetRow(1));
        } else {
            EXPECT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
            EXPECT_FALSE(View()->IsEditorShown());
        }
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    }
}

TEST_F(AnnualReportEditorRun, ALockedReportKeptLockedShowsTheStartPage)
{
    ASSERT_NO_FATAL_FAILURE(ReopenWithoutReport());
    GetBokfData().m_ReportLocked.SetValue(1);
    // Button 2 is the answer that leaves the report locked, as the lock check at the end confirms.
    m_boxes.QueueButton(2);
    // Boxes may already have been shown while the closing was opened, so just the increase is
    // compared.
    const size_t asked = m_boxes.Shown().size();
    ShowNavigatorPage(kAnnualReportEditorPage);
    PumpGuiEvents();
    EXPECT_EQ(m_boxes.Shown().size(), asked + 1);
    EXPECT_FALSE(View()->IsEditorShown());
    EXPECT_TRUE(View()->IsStartPageShown());
    EXPECT_EQ(Editor(), nullptr);
    // No report may come into being on the way: the refusal has to come before the dialogs that
    // create one.
    EXPECT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
    EXPECT_TRUE(GetBokfData().IsLocked(true));
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(AnnualReportEditorRun, AStandardDocumentMadeByTheNewDocumentCommandBecomesCurrent)
{
    CArDlg* editor = ShowEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SelectHeadingByName("Kassa och bank"));
    const char* const wanted = "Ställda säkerheter och ansvarsförbindelser";
    // The note must be missing beforehand, so that finding it later means the command added it.
    ASSERT_EQ(Find(wanted), nullptr);
    // The standard-document dialog as the user answers it: the note ticked, "&Skapa".
    int runs = 0;
    // Takes the place of the dialog and does its work on the same tree. It captures locals by
    // reference, so it must not outlive the test; TearDown clears it.
    ArStandardDocumentsRunner() = [&](CArCtrl& ctrl, bool automatic) {
        ++runs;
        EXPECT_FALSE(automatic);
        CArSTree& tree = ctrl.GetSTree();
        RebuildStandardDocumentTree(*ctrl.GetReportCtrl(), tree);
        // Only an entry that exists in the template and not yet in the report is marked, together
        // with the headings above it, so that it has a place to go.
        for (int i = 0; i < tree.GetCount(); ++i)
            if (tree.GetName(i) == wanted && tree.IsTemplateOnly(i))
                tree.MarkWithAncestors(i);
        // Catches a loop that matched nothing; otherwise the missing note would show up later
        // without its cause.
        EXPECT_TRUE(tree.IsMarked());
        return IDOK;
    };
    // The chooser's first choice is "Skapa fler standarddokument".
    QueueModalScript([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
    Command(40800);
    EXPECT_EQ(runs, 1);
    CReportRub* added = Find(wanted);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(editor->GetCtrl().GetCurrentHeading(), added);
    CArTreeItem* row = editor->GetTree().GetRows().FindRow(added);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(editor->GetCtrl().GetCurrentRow(), row);
    // The current heading, the current row, the tree's selection and the heading field are checked
    // one by one, because each could lag behind after the rows are rebuilt.
    EXPECT_EQ(editor->GetTree().GetSelectedRow(), row);
    EXPECT_EQ(editor->GetHeadingField().GetText(), CString(wanted));
    // The tree is opened all the way down: every row of the list is a line of the box.
    EXPECT_EQ(editor->GetTree().GetCount(), editor->GetTree().GetRows().GetCount());
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(AnnualReportEditorRun, BoldOnATableCellKeepsTheCellCurrentWithItsEditorOpen)
{
    CArDlg* editor = ShowCashAndBankTable();
    ASSERT_NE(editor, nullptr);
    CRepTabell* table = editor->GetTableData().GetTable();
    CAltGrid& grid = editor->GetGrid();
    const int before = table->GetCell(0, 0)->m_bold;
    // Grid row 1 shows the table's row 0, because the grid has a header row above the cells.
    ASSERT_TRUE(TypeAtEndOfCell(grid, 1, 0, 'X'));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Command(ID_AR_BOLD);
        // Each pass flips the state. From bold (1), pass 0 expects 0 and pass 1 expects 1; from
        // not bold (0), pass 0 expects 1 and pass 1 expects 0.
        EXPECT_EQ(table->GetCell(0, 0)->m_bold, (before == 1) == (pass == 1) ? 1 : 0);
        // Started at -1 so that a call that fills in nothing cannot pass for cell 1, 0.
        int row = -1, col = -1;
        EXPECT_TRUE(grid.GetCurrentCell(row, col));
        EXPECT_EQ(row, 1);
        EXPECT_EQ(col, 0);
        // The user types on in the same cell.
        EXPECT_TRUE(grid.IsEditorOpen());
        EXPECT_TRUE(grid.IsFocusInGridKit());
    }
    // What was typed before is kept.
    EXPECT_EQ(table->GetCellText(0, 0), CString("KassaX"));
}

// The page closed (Arkiv › Stäng, Ctrl+F4) while the user is typing in a cell of a note's
// table: what was typed is in the report afterwards, as when the cell is left.
TEST_F(AnnualReportEditorRun, ClosingThePageWhileACellIsInEditKeepsWhatWasTyped)
{
    CArDlg* editor = ShowCashAndBankTable();
    ASSERT_NE(editor, nullptr);
    CRepTabell* table = editor->GetTableData().GetTable();
    // A copy taken before typing, as the table's own text is about to change.
    const CString before = table->GetCellText(0, 0);
    ASSERT_TRUE(TypeAtEndOfCell(editor->GetGrid(), 1, 0, 'X'));

    Command(33001);
    // Waits until the view is really gone; until then the text might still be only in the cell's
    // editor.
    EXPECT_TRUE(WaitForGui([&] { return View() == nullptr; }));
    // The table belongs to the report and not to the page, so the pointer can still be read after
    // the page has closed.
    EXPECT_EQ(table->GetCellText(0, 0), before + "X");
}

} // namespace
