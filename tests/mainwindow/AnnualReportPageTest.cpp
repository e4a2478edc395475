/*
 * Runs an annual report view against registered test pages and checks which page ends up shown,
 * which boxes are asked, which buttons are visible and which commands would start a process. The
 * fixture puts lambdas in place of the program's answers, so a test steers the view by setting the
 * document, translated and review flags. The closing itself is shared global state: a test opens
 * it by setting m_IsOpen, and the fixture resets it before and after each test. Asking for a page
 * and landing on it are separate things here, so tests compare the current page id after ShowPage.
 */
#include "PageViewTestSupport.h"

#include "app/PageViewTable.h"
#include "data/NewClosing.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArsredoStartSidaDlg.h"
#include "mainwindow/CommandRules.h"
#include "platform/os/ShellLaunch.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Must equal the number after DIALOG in the template text below, which is where the counting page
// finds its layout.
constexpr int kEditorTemplate = 29471;

const char8_t* const kTemplates = u8R"(
DIALOG 29471 0 0 300 120
STYLE WS_CHILD | DS_SETFONT
FONT 8 "MS Sans Serif"
LTEXT 1411 "Årsredovisning" 7 7 60 8
END
)";

CIntPairRecord PathTo(int page)
{
    return PagePath(13000, page);
}

class CReadOnlyDataHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return false; }
};

// The editor as the view sees it: it counts the language commands the view sends it.
int g_languageCommands = 0;
// The view creates this page through the registered factory and the tests hold no pointer to it,
// so the count lives in a global that SetUp clears.
class CCountingEditorPage : public CBaseDialog2
{
public:
    CCountingEditorPage() : CBaseDialog2(kEditorTemplate) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The editor takes the command (a page that does not hands it back to the view).
        if (LOWORD(wParam) == ID_LANGUAGE_ENGLISH) {
            ++g_languageCommands;
            return TRUE;
        }
        return CBaseDialog2::OnCommand(wParam, lParam);
    }
};

class AnnualReportPageTest : public ::testing::Test
{
protected:
    // The resets come before the lambdas, because a later reset would drop them again. The view is
    // opened last, so anything it asks while it is created already meets the fixture's sources.
    void SetUp() override
    {
        ASSERT_TRUE(harness.Start(kTemplates));
        GetStartupRegistry().RegisterPageDialog(kAnnualReportEditorPage,
                                                [] { return static_cast<CDialog*>(new CCountingEditorPage); });
        g_languageCommands = 0;
        ResetCommandRuleSources();
        ResetAnnualReportPageSources();
        // The lambdas capture the fixture and read its flags at the time of the call, so a test
        // can change an answer after the view has been opened.
        GetCommandRuleSources().hasReportDocument = [this] { return document; };
        GetCommandRuleSources().hasEnglishVersion = [this] { return translated; };
        GetAnnualReportPageSources().editorShowsReview = [this] { return review; };
        ResetClosingModel();
        m_previousBoxes = SetMessageBoxDisplay(&boxes);
        // Records the argument list and reports 0 without launching anything.
        SetProcessStarterForTesting([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return 0;
        });
        view = harness.Open(RUNTIME_CLASS(CARDialogView));
        ASSERT_NE(view, nullptr);
    }
    // The view goes first, while the sources and the box display it may ask are still in place.
    // The lambdas and the display point into this fixture, so they must be withdrawn before it is
    // destroyed.
    void TearDown() override
    {
        harness.Stop();
        SetProcessStarterForTesting(nullptr);
        SetMessageBoxDisplay(m_previousBoxes);
        ResetCommandRuleSources();
        ResetAnnualReportPageSources();
        ResetClosingModel();
    }
    // Gives false both for a hidden control and for one that does not exist; a test that needs the
    // difference has to check GetDlgItem as well.
    bool Visible(int id)
    {
        CWnd* control = view->GetDlgItem(id);
        return control && control->IsWindowVisible();
    }

    CPageViewHarness<CARDialogView> harness;
    CScriptedMessageBoxes boxes;
    CMessageBoxDisplay* m_previousBoxes = nullptr;
    CARDialogView* view = nullptr;
    bool document = false, translated = false, review = false;
    std::vector<std::vector<std::string>> started;
};

TEST_F(AnnualReportPageTest, ALockedReportWithoutDocumentAsksAndNoLeavesTheStartPage)
{
    GetBokfData().m_IsOpen = 1;
    GetBokfData().m_ReportLocked.SetValue(1);
    boxes.QueueButton(2);
    // ShowPage returns true even though the answer No leads to the start page, so the page id has
    // to be checked on its own.
    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportEditorPage)));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), CString("Årsredovisningen är låst. Vill du låsa upp och börja ändra?"));
    EXPECT_EQ(view->GetCurrentPageId(), kAnnualReportStartPage);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Årsredovisning - Förstasida"));

    // "Ja" unlocks and the editor comes.
    boxes.QueueButton(1);
    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportEditorPage)));
    EXPECT_EQ(view->GetCurrentPageId(), kAnnualReportEditorPage);
    EXPECT_EQ(GetBokfData().m_ReportLocked.GetValue(), 0);
    // The header band names the editor page once, the start page after the view.
    EXPECT_EQ(view->GetCaptionText(), CString("Årsredovisning"));
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->MoveWindow(0, 0, 980, 640);
    harness.Screenshot(*view, "arsredovisning-redigering.png");
    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportStartPage)));
    EXPECT_EQ(view->GetCaptionText(), CString("Årsredovisning Förstasida"));
}

TEST_F(AnnualReportPageTest, WithoutWriteAccessTheStartPageComesWithoutAQuestion)
{
    GetBokfData().m_IsOpen = 1;
    CReadOnlyDataHost readOnly;
    CDataHost* before = SetDataHost(&readOnly);
    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportEditorPage)));
    SetDataHost(before);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(view->GetCurrentPageId(), kAnnualReportStartPage);
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->MoveWindow(0, 0, 980, 640);
    harness.Screenshot(*view, "arsredovisning-start.png");
}

TEST_F(AnnualReportPageTest, ATranslatedReportOpensTheEditorInItsReviewOnce)
{
    GetBokfData().m_IsOpen = 1;
    document = true;
    // Each round passes through the start page so that the editor is entered anew. The expected
    // counts are 0 for the untranslated report and 1 for the translated one, although the editor
    // is asked for twice per round.
    for (bool translation : {false, true}) {
        translated = translation;
        g_languageCommands = 0;
        ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportStartPage)));
        ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportEditorPage)));
        ASSERT_EQ(view->GetCurrentPageId(), kAnnualReportEditorPage);
        // Showing the same page again sends nothing more.
        ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportEditorPage)));
        EXPECT_EQ(g_languageCommands, translation ? 1 : 0) << translation;
    }
}

TEST_F(AnnualReportPageTest, TheLanguageButtonsShowOnlyForATranslatedReportInTheEditor)
{
    GetBokfData().m_IsOpen = 1;
    document = true;
    struct Case
    {
        // The first two fields are the state set on the fixture, the last two the buttons
        // expected. A translated report shows either the language pair (in review) or the
        // translate button (outside it), never both.
        bool translated, review, languages, translate;
    } cases[] = {
        {false, true, false, false},
        {false, false, false, false},
        {true, true, true, false},
        {true, false, false, true},
    };
    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportEditorPage)));
    ASSERT_EQ(view->GetCurrentPageId(), kAnnualReportEditorPage);
    for (const Case& c : cases) {
        translated = c.translated;
        review = c.review;
        // The view is not told when a flag changes, so the buttons must be refreshed before they
        // are checked.
        view->UpdateViewButtons();
        EXPECT_EQ(Visible(ID_LANGUAGE_SWEDISH), c.languages) << c.translated << c.review;
        EXPECT_EQ(Visible(ID_LANGUAGE_ENGLISH), c.languages) << c.translated << c.review;
        EXPECT_EQ(Visible(ID_TRANSLATE), c.translate) << c.translated << c.review;
        EXPECT_TRUE(Visible(45010));
    }
    // The choice of language is read from the buttons.
    translated = true;
    // The last case left review false, so the language buttons are hidden at this point. They must
    // still exist as controls, since the checked language is kept in them.
    EXPECT_NE(view->GetDlgItem(ID_LANGUAGE_SWEDISH), nullptr);
    EXPECT_NE(view->GetDlgItem(ID_LANGUAGE_ENGLISH), nullptr);
    EXPECT_TRUE(GetCommandRuleSources().hasEnglishVersion());
    view->OnLanguage(ID_LANGUAGE_SWEDISH);
    EXPECT_TRUE(view->IsSwedishChecked());
    // Choosing Swedish a second time, now by way of the command message, must leave it checked and
    // not toggle it.
    view->SendMessage(WM_COMMAND, ID_LANGUAGE_SWEDISH, 0);
    EXPECT_TRUE(view->IsSwedishChecked());
    EXPECT_EQ(GetPageViewTable().GetView(kAnnualReportViewIndex), view);
    EXPECT_FALSE(IsEnglishSelected());
    view->SendMessage(WM_COMMAND, ID_LANGUAGE_ENGLISH, 0);
    EXPECT_TRUE(IsEnglishSelected());
    // On the start page none of the editor's buttons.
    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportStartPage)));
    EXPECT_FALSE(Visible(45010));
    EXPECT_FALSE(Visible(40800));
}

TEST_F(AnnualReportPageTest, TheLanguageButtonsFollowTheClosingsEnglishSetting)
{
    // The program's own answer whether the report has an English version.
    ResetCommandRuleSources();
    GetCommandRuleSources().hasReportDocument = [this] { return document; };
    GetBokfData().m_IsOpen = 1;
    document = true;
    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportEditorPage)));
    ASSERT_EQ(view->GetCurrentPageId(), kAnnualReportEditorPage);
    // With 0 neither group of buttons shows. With 1 the translate button shows while review is
    // false and the language pair while it is true.
    for (int english : {0, 1}) {
        GetBokfData().SetEnglishSwitch(english);
        review = false;
        view->UpdateViewButtons();
        EXPECT_EQ(Visible(ID_TRANSLATE), english == 1) << english;
        review = true;
        view->UpdateViewButtons();
        EXPECT_EQ(Visible(ID_LANGUAGE_SWEDISH), english == 1) << english;
        EXPECT_EQ(Visible(ID_LANGUAGE_ENGLISH), english == 1) << english;
    }
}

TEST_F(AnnualReportPageTest, TheOrganisationPagesOpenFromTheViewButTheStartPageWantsAClosing)
{
    // No closing is open yet. This page id starts a browser command instead of creating a page, so
    // ShowPage succeeds while m_pPage stays null.
    ASSERT_TRUE(view->ShowPage(PathTo(kFarPage)));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].front(), "xdg-open");
    EXPECT_EQ(started[0].back(), "https://www.far.se/");
    EXPECT_EQ(view->m_pPage, nullptr);

    ASSERT_TRUE(view->ShowPage(PathTo(kAnnualReportStartPage)));
    // The count of 1 afterwards is still the entry from the step above: without an open closing
    // the link gives a box and starts nothing. The same click after m_IsOpen is set adds the
    // second entry.
    view->m_pPage->SendMessage(CPM_LINKCLICKED, IDC_LINK_SRF, 0);
    EXPECT_EQ(started.size(), 1u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.LastText().Find("Det finns inget bokslut inläst"), -1);
    GetBokfData().m_IsOpen = 1;
    view->m_pPage->SendMessage(CPM_LINKCLICKED, IDC_LINK_SRF, 0);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].back(), "https://www.srfkonsult.se/");
}

} // namespace
