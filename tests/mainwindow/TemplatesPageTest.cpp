/*
 * Tests how the template view treats its page, using a minimal page in place of the real editor:
 * when the page may be left or saved, and which buttons are on or visible. The fixture places a
 * counting check in the shared check source, and the tests steer the view by changing the result
 * it returns. The closing is only simulated by setting fields of the shared model, which is
 * therefore reset before and after each test. The small dialogs are tested at the end without
 * involving the view.
 */
#include "PageViewTestSupport.h"

#include "data/NewClosing.h"
#include "data/BokfData.h"
#include "mainwindow/BlkVerdeHelpDlg.h"
#include "mainwindow/MallDialogView.h"
#include "mainwindow/CommandRules.h"
#include "mainwindow/MessageDlg.h"
#include "mainwindow/ValjNySidaDlg.h"
#include "ui/dialogs/ControlMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Has to equal the id in the DIALOG line of the layout below, from which the page is created.
constexpr int kTemplatePage = 29481;

const char8_t* const kTemplates = u8R"(
DIALOG 29481 0 0 420 200
STYLE WS_CHILD | DS_SETFONT
FONT 8 "MS Sans Serif"
LTEXT 1411 "Balansräkningsmall" 7 7 90 8
LISTBOX 100 "" 7 20 400 170 WS_VSCROLL
END
)";

CIntPairRecord PathTo(int page)
{
    return PagePath(11000, page);
}

// A template page that lets its current row go.
class CTemplatePage : public CBaseDialog2
{
public:
    CTemplatePage() : CBaseDialog2(kTemplatePage) {}
    // Always on, so when the delete command turns off in a test, the view's own rules have done
    // it.
    void OnUpdateDelete(CCmdUI* cmd) { cmd->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTemplatePage, CBaseDialog2)
    ON_UPDATE_COMMAND_UI(40803, OnUpdateDelete)
END_MESSAGE_MAP()

class TemplatesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.Start(kTemplates));
        for (int page : {kBalanceTemplatePage, kFunctionalIncomePage})
            GetStartupRegistry().RegisterPageDialog(page, [] { return static_cast<CDialog*>(new CTemplatePage); });
        // The function captures the fixture, so TearDown must remove it from the shared source
        // before the fixture is gone.
        GetTemplateCheckSource().check = [this] {
            ++checks;
            return passes;
        };
        ResetClosingModel();
        // Marks a closing as open without loading one; it follows the reset, which would clear it.
        GetBokfData().m_IsOpen = 1;
        view = harness.Open(RUNTIME_CLASS(CMallDialogView));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // A test may end with the check refusing; letting it pass again keeps the view from being
        // held open while the harness stops.
        passes = true;
        harness.Stop();
        GetTemplateCheckSource().check = nullptr;
        ResetClosingModel();
    }
    bool Update(UINT id) { return harness.Update(view, id); }

    CPageViewHarness<CMallDialogView> harness;
    CMallDialogView* view = nullptr;
    int checks = 0;
    bool passes = true;
};

TEST_F(TemplatesPageTest, LeavingATemplateWithoutPendingChangesRunsTheCheck)
{
    ASSERT_TRUE(view->ShowPage(PathTo(kBalanceTemplatePage)));
    ASSERT_TRUE(view->m_pPage && view->m_pPage->m_hWnd);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Start - Balansräkningsmall"));
    EXPECT_TRUE(view->CanLeavePage(false));
    EXPECT_EQ(checks, 1);
    passes = false;
    EXPECT_FALSE(view->CanLeavePage(false));
    // Changing page asks the same check as leaving does, and a refusal keeps the current page.
    EXPECT_FALSE(view->ShowPage(PathTo(kFunctionalIncomePage)));
    EXPECT_EQ(view->GetCurrentPageId(), kBalanceTemplatePage);
    // Saving a changed template is refused by the check too.
    view->SetRecordState(0x08);
    EXPECT_FALSE(view->SaveRecord());
    EXPECT_EQ(view->AskSaveRecord(), 2);
    passes = true;
    EXPECT_TRUE(view->SaveRecord());
    EXPECT_TRUE(view->IsSaving());
    // Clears the pending change, so that closing the view does not ask about saving.
    view->SetRecordState(0);

    if (CFrameWnd* frame = view->GetParentFrame())
        frame->MoveWindow(0, 0, 980, 640);
    harness.Screenshot(*view, "mallar.png");
    // The links and the undo button lie under the page.
    CRect page, undo;
    view->m_pPage->GetWindowRect(&page);
    view->GetUndoButton().GetWindowRect(&undo);
    // Both rectangles are in screen coordinates, where y grows downwards: a top at or beyond the
    // page's bottom means no overlap.
    EXPECT_GE(undo.top, page.bottom);
    ASSERT_NE(view->GetExportLink(), nullptr);
}

TEST_F(TemplatesPageTest, NewAndDeleteAreOffForAK2AnnualClosingAndChangeStays)
{
    ASSERT_TRUE(view->ShowPage(PathTo(kBalanceTemplatePage)));
    EXPECT_TRUE(Update(40800));
    EXPECT_TRUE(Update(40803));
    EXPECT_TRUE(Update(40801));
    // The period type and the framework are changed with the page already open, so the rules must
    // read the model each time a command is updated.
    GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    GetBokfData().m_Framework = FRAMEWORK_K2;
    EXPECT_FALSE(Update(40800));
    EXPECT_FALSE(Update(40803));
    EXPECT_TRUE(Update(40801));
    // The function-classified statement hides the first three buttons.
    checks = 0;
    // Setting the counter to 0 first makes the 1 below stand for leaving the balance-sheet page
    // alone.
    ASSERT_TRUE(view->ShowPage(PathTo(kFunctionalIncomePage)));
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(view->GetDlgItem(40800)->IsWindowVisible());
    EXPECT_FALSE(Update(40801));
}

TEST_F(TemplatesPageTest, TranslateShowsWhenTheClosingHasAnEnglishReport)
{
    ResetCommandRuleSources();
    ASSERT_TRUE(view->ShowPage(PathTo(kBalanceTemplatePage)));
    // On first and then off, so the button must also disappear again; UpdateViewButtons is what
    // applies the changed switch.
    for (int english : {1, 0}) {
        GetBokfData().SetEnglishSwitch(english);
        view->UpdateViewButtons();
        CWnd* translate = view->GetDlgItem(45023);
        ASSERT_NE(translate, nullptr);
        EXPECT_EQ(translate->IsWindowVisible() != FALSE, english == 1) << english;
    }
}

TEST_F(TemplatesPageTest, TheSmallDialogs)
{
    // Value help: an empty Id leaves "Hoppa" off, Id 0 shows no value.
    CBlkVerdeHelpDlg help;
    // Created without a modal loop, so its controls can be read and set directly; it must then be
    // destroyed by hand.
    ASSERT_TRUE(help.Create(IDD_SCHEDULE_VALUE_HELP, nullptr));
    EXPECT_FALSE(help.GetDlgItem(IDC_VALUE_HELP_JUMP)->IsWindowEnabled());
    help.SetDlgItemText(IDC_VALUE_HELP_ID, "0");
    help.Refresh();
    EXPECT_TRUE(help.GetDlgItem(IDC_VALUE_HELP_JUMP)->IsWindowEnabled());
    CString value;
    help.GetDlgItemText(IDC_VALUE_HELP_VALUE, value);
    EXPECT_EQ(value, CString());
    help.DestroyWindow();

    // The five answers end the dialog with their ids.
    for (int id : {IDC_ANSWER_YES, IDC_ANSWER_YES_ALL, IDC_ANSWER_NO, IDC_ANSWER_NO_NONE, IDCANCEL}) {
        // Sends what a click on the button would send. The id is captured by value, since the
        // script runs later, inside DoModal.
        QueueModalScript([id](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
        CMessageDlg answers;
        answers.m_strMessage = "Fältkoden avviker.";
        EXPECT_EQ(answers.DoModal(), id);
    }
    ClearModalScripts();

    // The new-page choice lets an edit begin by its state.
    CValjNySidaDlg choice;
    ASSERT_TRUE(choice.Create(IDD_NEW_PAGE_CHOICE, nullptr));
    struct Case
    {
        int state;
        LRESULT answer;
    } cases[] = {{0, 0}, {0x01, 1}, {0x10, 1}, {0x02, 0}, {0x11, 1}};
    // An edit may begin when 0x01 or 0x10 is set: 0x11 holds both and gives 1, while 0x02 alone
    // gives 0.
    for (const Case& c : cases) {
        choice.SetState(c.state);
        EXPECT_EQ(choice.SendMessage(CPM_QUERYCHANGE, IDC_NEW_PAGE_CARRY, 0), c.answer) << c.state;
    }
    choice.DestroyWindow();
}

} // namespace
