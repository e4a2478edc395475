#include "mainwindow/ARDialogView.h"

#include "app/ProgramSession.h"
#include "app/FrameworkHost.h"
#include "app/NavigateBar.h"
#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ArsredoStartSidaDlg.h"
#include "mainwindow/CommandRules.h"
#include "app/DrawingResources.h"
#include "platform/gui/CmdUI.h"
#include "report/ReportContext.h"

namespace {

const ViewButtonDef kButtons[] = {
    {33124, "", 0, 0, 0, 1},
    {40800, "b_lC_BTNNEWBOKSLUT:&Ny\nNytt dokument", 40, 24, 10, 1},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra dokument", 60, 24, 10, 1},
    {33158, "b_LC_ATGARDER:Åtgärder\nÅtgärder årsredovisning, Reko", 80, 24, 10, 1},
    {33033, "b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera dokument (Ctrl+Skift+K)", 25, 24, 15, 1},
    {33115, "Årsredovisning\nÅrsredovisning (Ctrl+Skift+Å)", 90, 24, 20, 1},
    {45010, "b_CC_BOLD_TEXT_BTN|BOLD_TEXT_BTN_DIS:\nFet", 24, 24, 5, 1},
    {45011, "b_CC_ITALIC_TEXT_BTN|ITALIC_TEXT_BTN_DIS:\nKursiv", 24, 24, 5, 1},
    {45016, "b_CC_UNDERLINE_TEXT_BTN|UNDERLINE_TEXT_BTN_DIS:\nUnderstruken", 24, 24, 15, 1},
    {ID_EDIT_MODE, "R&edigera\nRedigera", 60, 24, 15, 1},
    {ID_LANGUAGE_SWEDISH, "S&venska", 60, 24, 10, 1},
    {ID_LANGUAGE_ENGLISH, "E&ngelska", 60, 24, 10, 1},
    {ID_TRANSLATE, "Översätt\nÖppna dialog för att skriva in engelsk text", 80, 24, 10, 1},
    {-1, "", 0, 0, 0, 0},
};

// The editor and the action list are the dialogs of other parts of the program.
const MainPageDef kPages[] = {
    {kAnnualReportStartPage, [] { return static_cast<CBaseDialog2*>(new CArsredoStartSidaDlg); }, "", "Årsredovisning"},
    {kAnnualReportEditorPage, nullptr, "Förstasida Årsredovisning", "Åtgärder årsredovisning, Reko"},
    {kAnnualReportActionsPage, nullptr, "Årsredovisning", ""},
    {-1, nullptr, nullptr, nullptr},
};

constexpr int kFontButtons[] = {40800, 33115, 40801, 33033, ID_EDIT_MODE, 33158, ID_LANGUAGE_SWEDISH,
                                ID_LANGUAGE_ENGLISH, ID_TRANSLATE};
constexpr int kEditorButtons[] = {40801, 33033, 33158, ID_EDIT_MODE, 45010, 45011, 45016};
constexpr int kFormattingButtons[] = {45010, 45011, 45016};

bool HasReportDocument()
{
    const auto& source = GetCommandRuleSources().hasReportDocument;
    return source && source();
}

bool IsTranslated()
{
    const auto& source = GetCommandRuleSources().hasEnglishVersion;
    return source && source();
}

bool EditorShowsReview()
{
    const auto& source = GetAnnualReportPageSources().editorShowsReview;
    return source && source();
}

bool IsK2Closing()
{
    return GetBokfData().m_IsOpen && IsK2AnnualClosing();
}

} // namespace

CAnnualReportPageSources& GetAnnualReportPageSources()
{
    static CAnnualReportPageSources sources;
    return sources;
}

void ResetAnnualReportPageSources()
{
    GetAnnualReportPageSources() = CAnnualReportPageSources();
}

IMPLEMENT_DYNCREATE(CARDialogView, CMainPageView)

BEGIN_MESSAGE_MAP(CARDialogView, CMainPageView)
    ON_COMMAND_RANGE(40800, 40801, OnSendToPage)
    ON_COMMAND_RANGE(40803, 40803, OnSendToPage)
    ON_COMMAND_RANGE(40806, 40809, OnSendToPage)
    ON_COMMAND_RANGE(33033, 33033, OnSendToPage)
    ON_COMMAND_RANGE(33063, 33063, OnSendToPage)
    ON_COMMAND_RANGE(45003, 45003, OnSendToPage)
    ON_COMMAND_RANGE(45005, 45006, OnSendToPage)
    ON_COMMAND_RANGE(45008, 45018, OnSendToPage)
    ON_COMMAND(ID_TRANSLATE, OnTranslate)
    ON_COMMAND_RANGE(ID_LANGUAGE_ENGLISH, ID_LANGUAGE_SWEDISH, OnLanguage)
    ON_COMMAND(33115, OnShowEditor)
    ON_COMMAND(33158, OnShowActions)
    ON_UPDATE_COMMAND_UI(40800, OnUpdateOnPage)
    ON_UPDATE_COMMAND_UI(40803, OnUpdateOnPage)
    ON_UPDATE_COMMAND_UI(33033, OnUpdateOnPage)
    ON_UPDATE_COMMAND_UI(40801, OnUpdateChange)
    ON_UPDATE_COMMAND_UI_RANGE(40806, 40809, OnUpdateEditorDecides)
    ON_UPDATE_COMMAND_UI(45010, OnUpdateFormatting)
    ON_UPDATE_COMMAND_UI(45011, OnUpdateFormatting)
    ON_UPDATE_COMMAND_UI(45016, OnUpdateFormatting)
    ON_UPDATE_COMMAND_UI(33115, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(33158, OnUpdateAlways)
    ON_MESSAGE(0x948, OnDataChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CARDialogView::CARDialogView() : CMainPageView(kAnnualReportViewIndex, "Årsredovisning", -1, 40) {}

const MainPageDef* CARDialogView::GetPageTable()
{
    return kPages;
}

const ViewButtonDef* CARDialogView::GetButtonTable()
{
    return kButtons;
}

bool CARDialogView::HandleSpecialPage(int pageId, bool& shown)
{
    if (pageId != kFarPage && pageId != kSrfPage)
        return false;
    OpenOrganisationPage(pageId);
    shown = true;
    return true;
}

bool CARDialogView::ShowPage(const CIntPairRecord& path)
{
    CIntPairRecord shownPath = path;
    const int pageId = LastPageId(path);
    if (pageId == kAnnualReportEditorPage && !HasReportDocument()) {
        CBokfData& data = GetBokfData();
        // Making the document changes the closing: without write access, or with a locked
        // annual report the user keeps locked, the start page is shown instead.
        if ((GetBokfData().IsWriteProtected() || data.IsLocked(true)) && !data.ConfirmStartModify(true)) {
            for (int i = 0; i < kPageIdCount && shownPath.words[i] != -1; ++i)
                if (shownPath.words[i] == kAnnualReportEditorPage)
                    shownPath.words[i] = kAnnualReportStartPage;
        }
    }
    if (!CMainPageView::ShowPage(shownPath))
        return false;
    if (!IsEditorShown())
        m_editorLanguageSent = false;
    if (LastPageId(shownPath) != pageId) {
        // The navigator follows the page shown.
        if (auto* navigator = dynamic_cast<CArdenoNavigateDlg*>(NavigatorGetPanel(0))) {
            const CIntPairRecord start = navigator->BuildPathForId(kAnnualReportStartPage);
            if (start.words[0] != -1)
                navigator->SelectPage(start, false);
        }
    }
    if (m_nCurrentPageId == kAnnualReportEditorPage && m_pPage) {
        AdjustNavigatorBar(true);
        if (CNavigateBar* bar = GetNavigatorBar()) {
            bar->CancelShowDelay();
            bar->UpdateBarVisibility();
        }
        // A translated report opens in its review, in the language the buttons hold; the
        // editor has to exist before it can take the command.
        if (!m_editorLanguageSent && IsTranslated()) {
            m_editorLanguageSent = true;
            OnSendToPage(ID_LANGUAGE_ENGLISH);
        }
    }
    return true;
}

void CARDialogView::SetEditModeButtonText(const char* text)
{
    GetButtonBar().SetButtonText(ID_EDIT_MODE, text);
    if (CWnd* button = GetDlgItem(ID_EDIT_MODE))
        button->Invalidate();
}

int CARDialogView::OnCreateView(void* createStruct)
{
    if (!CMainPageView::OnCreateView(createStruct))
        return 0;
    CFont* font = &GetSharedDrawing().sansSerif8;
    for (int id : kFontButtons)
        if (CWnd* button = GetDlgItem(id))
            button->SetFont(font, FALSE);
    for (int id : {ID_LANGUAGE_SWEDISH, ID_LANGUAGE_ENGLISH})
        if (CWnd* button = GetDlgItem(id))
            button->SendMessage(BM_SETSTYLE, BS_RADIOBUTTON, TRUE);
    if (IsTranslated())
        OnLanguage(ID_LANGUAGE_SWEDISH);
    return 1;
}

void CARDialogView::UpdateViewButtons()
{
    const bool editor = IsEditorShown();
    const bool actions = m_nCurrentPageId == kAnnualReportActionsPage && m_pPage;
    GetButtonBar().SetButtonText(40800, actions ? "b_lC_BTNNEWBOKSLUT:&Ny\nNy åtgärd"
                                                : "b_lC_BTNNEWBOKSLUT:&Ny\nNytt dokument");
    ShowHeaderControl(33124, false);
    ShowHeaderControl(40800, editor || actions);
    ShowHeaderControl(33115, actions);
    for (int id : kEditorButtons)
        ShowHeaderControl(id, editor);
    const bool translatedEditor = IsTranslated() && HasReportDocument() && editor;
    const bool review = EditorShowsReview();
    ShowHeaderControl(ID_LANGUAGE_SWEDISH, translatedEditor && review);
    ShowHeaderControl(ID_LANGUAGE_ENGLISH, translatedEditor && review);
    ShowHeaderControl(ID_TRANSLATE, translatedEditor && !review);
    if (editor)
        for (int id : kFormattingButtons)
            if (CWnd* button = GetDlgItem(id))
                button->EnableWindow(!IsK2Closing());
    CMainPageView::UpdateViewButtons();
}

void CARDialogView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    AdjustNavigatorBar(activate != FALSE);
    CMainPageView::OnActivateView(activate, activateView, deactiveView);
}

void CARDialogView::OnDestroy()
{
    // Closing the page (Ctrl+F4) destroys the view without deactivating it first: the bar the
    // editor held hidden would stay hidden on every page after it.
    if (CNavigateBar* bar = GetNavigatorBar(); bar && (bar->GetFlags() & CNavigateBar::kHeldHidden)) {
        bar->HoldHidden(false);
        bar->CancelShowDelay();
        NavigatorPostVisibilityCheck();
    }
    CMainPageView::OnDestroy();
}

void CARDialogView::AdjustNavigatorBar(bool activating)
{
    CNavigateBar* bar = GetNavigatorBar();
    if (!bar)
        return;
    if (GetFrameworkHost().IsAppActivationChanging() && !activating)
        return;
    if (HasReportDocument() && IsEditorShown()) {
        const CProgramSession* app = GetProgramSession();
        const bool hide = app && app->m_print.hideNavigatorOnReport != 0;
        if (hide && (bar->GetFlags() & CNavigateBar::kPinned))
            bar->HoldHidden(activating);
    } else {
        bar->FixOpen();
    }
    bar->CancelShowDelay();
}

void CARDialogView::OnSendToPage(UINT id)
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->SendMessage(WM_COMMAND, id, 0);
}

void CARDialogView::OnLanguage(UINT id)
{
    CWnd* swedish = GetDlgItem(ID_LANGUAGE_SWEDISH);
    CWnd* english = GetDlgItem(ID_LANGUAGE_ENGLISH);
    // A page that does not take the command hands it back to the view.
    if (!IsTranslated() || !swedish || !english || m_sendingLanguage)
        return;
    m_swedishChecked = id == ID_LANGUAGE_SWEDISH;
    swedish->SendMessage(BM_SETCHECK, m_swedishChecked ? BST_CHECKED : BST_UNCHECKED, 0);
    english->SendMessage(BM_SETCHECK, m_swedishChecked ? BST_UNCHECKED : BST_CHECKED, 0);
    // The editor reads the choice from the buttons.
    m_sendingLanguage = true;
    OnSendToPage(ID_LANGUAGE_ENGLISH);
    m_sendingLanguage = false;
}

void CARDialogView::OnTranslate()
{
    if (IsTranslated())
        OnSendToPage(ID_TRANSLATE);
}

void CARDialogView::OnShowEditor()
{
    ShowNavigatorPage(kAnnualReportEditorPage);
}

void CARDialogView::OnShowActions()
{
    ShowNavigatorPage(kAnnualReportActionsPage);
}

void CARDialogView::OnUpdateOnPage(CCmdUI* cmd)
{
    cmd->Enable(!IsStartPageShown());
}

void CARDialogView::OnUpdateChange(CCmdUI* cmd)
{
    if (IsStartPageShown()) {
        cmd->Enable(FALSE);
        return;
    }
    if (GetBokfData().m_IsOpen && ReportRuleFramework() == 2) {
        if (IsEditorShown() && m_pPage->OnCmdMsg(cmd->m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), cmd, nullptr))
            return;
        cmd->Enable(FALSE);
        return;
    }
    cmd->Enable(TRUE);
}

void CARDialogView::OnUpdateEditorDecides(CCmdUI* cmd)
{
    if (IsEditorShown() && m_pPage->OnCmdMsg(cmd->m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), cmd, nullptr))
        return;
    cmd->Enable(FALSE);
}

void CARDialogView::OnUpdateFormatting(CCmdUI* cmd)
{
    if (IsEditorShown() && m_pPage->OnCmdMsg(cmd->m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), cmd, nullptr))
        return;
    cmd->Enable(!IsK2Closing());
}

void CARDialogView::OnUpdateAlways(CCmdUI* cmd)
{
    cmd->Enable(TRUE);
}

LRESULT CARDialogView::OnDataChanged(WPARAM wParam, LPARAM lParam)
{
    if (IsEditorShown())
        m_pPage->SendMessage(0x948, wParam, lParam);
    return 0;
}

void PrepareEditorNavigator()
{
    auto* view = dynamic_cast<CARDialogView*>(GetPageViewTable().GetView(kAnnualReportViewIndex));
    if (!view)
        return;
    view->AdjustNavigatorBar(true);
    if (CNavigateBar* bar = GetNavigatorBar())
        bar->UpdateBarVisibility();
}

bool IsEnglishSelected()
{
    auto* view = dynamic_cast<CARDialogView*>(GetPageViewTable().GetView(kAnnualReportViewIndex));
    if (!view || !IsTranslated())
        return true;
    return !view->IsSwedishChecked();
}
