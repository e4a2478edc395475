/*
 * Hosts one template page dialog at a time and surrounds it with a button bar, two text links, an
 * undo button and the page navigation. ShowPage closes the old page, has the new one made by a
 * factory from the start-up registry and then arranges the surrounding controls under it. Commands
 * for the page end in OnSendToPage, which passes the id on as WM_COMMAND, so the page itself
 * carries them out. Saving, and leaving a record with nothing pending, depend on ValidateTemplate,
 * whose check is a callback shared through GetTemplateCheckSource.
 */
#include "mainwindow/MallDialogView.h"

#include "app/AppMainFrame.h"
#include "app/DrawingResources.h"
#include "app/FrameworkHost.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/CommandRules.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Document.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportContext.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"

namespace {

// The table is handed over without a count, so the row with id -1 has to stay last. Creation and
// layout of the bar both use this same table.
const ViewButtonDef kButtons[] = {
    {40800, "b_lC_BTNNEWBOKSLUT:&Ny\nNy", 40, 24, 10, 1},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra", 65, 24, 15, 1},
    {ID_ROUNDING_DIFFERENCE, "Avr.diff\nAvrundningsdifferens", 50, 24, 20, 1},
    {45023, "Översätt\nÖppna dialog för att skriva in engelsk text", 80, 24, 10, 1},
    {-1, "", 0, 0, 0, 0},
};

struct TemplatePage
{
    int pageId;
    const char* previousName;
    const char* nextName;
};

// A page id without a row here gets no dialog: ShowPage then leaves the view empty and the
// navigation names blank.
const TemplatePage kPages[] = {
    {kBalanceTemplatePage, "Kontoplan och saldo", "Resultaträkningsmall"},
    {kIncomeTemplatePage, "Balansräkningsmall", "Bokslut"},
    {kFunctionalIncomePage, "Balansräkningsmall", "Bokslut"},
};

// The bits add up to 0x1E. A record state of 0x01 masks to zero and counts as nothing pending,
// while 0x05 leaves 0x04 and counts as pending.
constexpr int kRecordPending = 0x02 | 0x04 | 0x08 | 0x10;

// The path ends at the first -1 or at kPageIdCount words. The words 1, 11006, -1 give 11006; a
// path that starts with -1 gives -1, which matches no row of kPages.
int LastPageId(const CIntPairRecord& path)
{
    int last = -1;
    for (int i = 0; i < kPageIdCount && path.words[i] != -1; ++i)
        last = path.words[i];
    return last;
}

bool IsTranslated()
{
    // The source may be unset, and calling an empty std::function throws, so an unset source
    // counts as not translated.
    const auto& source = GetCommandRuleSources().hasEnglishVersion;
    return source && source();
}

bool IsK2Closing()
{
    // The open test comes first so that the K2 question is asked only while closing data is open.
    return GetBokfData().m_IsOpen && IsK2AnnualClosing();
}

// Changes only the z-order, which is also the tab order among sibling windows. The zero position
// and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
void PlaceAfter(CWnd* window, CWnd* after)
{
    if (window && window->m_hWnd && after && after->m_hWnd)
        window->SetWindowPos(after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// Keeps the window's size; x and y are client coordinates of the parent.
void MoveTo(CWnd* window, CWnd* parent, int x, int y)
{
    if (!window || !window->m_hWnd)
        return;
    CRect place;
    window->GetWindowRect(&place);
    parent->ScreenToClient(&place);
    window->MoveWindow(x, y, place.Width(), place.Height(), TRUE);
}

} // namespace

CTemplateCheckSource& GetTemplateCheckSource()
{
    // A function-local static is built on first use, so a check can be registered at any point of
    // the start-up.
    static CTemplateCheckSource source;
    return source;
}

IMPLEMENT_DYNCREATE(CMallDialogView, CDialogView2)

BEGIN_MESSAGE_MAP(CMallDialogView, CDialogView2)
    ON_COMMAND_RANGE(40800, 40801, OnSendToPage)
    ON_COMMAND_RANGE(40803, 40803, OnSendToPage)
    ON_COMMAND_RANGE(ID_TEMPLATE_IMPORT, ID_ROUNDING_DIFFERENCE, OnSendToPage)
    ON_COMMAND_RANGE(ID_TEMPLATE_EXPORT, ID_TEMPLATE_EXPORT, OnSendToPage)
    ON_COMMAND(45023, OnTranslate)
    ON_UPDATE_COMMAND_UI(40800, OnUpdateNew)
    ON_UPDATE_COMMAND_UI(40801, OnUpdateChange)
    ON_UPDATE_COMMAND_UI(40803, OnUpdateDelete)
    ON_MESSAGE(CPM_LINKCLICKED, OnLink)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMallDialogView::CMallDialogView()
{
    m_strViewTitle = "Start";
    GetPageViewTable().EnterView(kTemplatesViewIndex, this);
}

CMallDialogView::~CMallDialogView()
{
    GetPageViewTable().LeaveView(kTemplatesViewIndex, this);
    // m_export and m_import point to the same objects as the entries of m_controls, so this one
    // call covers them.
    DestroyControlObjects(m_controls);
}

const ViewButtonDef* CMallDialogView::GetButtonTable()
{
    return kButtons;
}

// Returns false only when the open page refuses to close. An unknown page, a missing factory or a
// failed attach returns true with no page shown.
bool CMallDialogView::ShowPage(const CIntPairRecord& path)
{
    const int pageId = LastPageId(path);
    // Asking for the page already shown must not rebuild it, as that would close the dialog with
    // its current state.
    if (m_pPage && SamePagePath(path, m_pagePath))
        return true;
    if (!ClosePageDialog())
        return false;
    m_nav.SetPageNames("", "");
    const TemplatePage* def = nullptr;
    for (const TemplatePage& page : kPages)
        if (page.pageId == pageId)
            def = &page;
    if (!def)
        return true;
    // The template dialogs are the statement part's.
    if (const auto* factory = GetStartupRegistry().FindPageDialog(pageId)) {
        // The factory yields a plain CDialog that belongs to this method. One that is not a
        // CBaseDialog2 cannot serve as a page and is deleted at once.
        CDialog* made = (*factory)();
        m_pPage = dynamic_cast<CBaseDialog2*>(made);
        if (!m_pPage)
            delete made;
    }
    if (!m_pPage)
        return true;
    m_nav.SetPageNames(def->previousName, def->nextName);
    if (!AttachPageDialog(path)) {
        delete m_pPage;
        m_pPage = nullptr;
        return true;
    }
    CWnd* exportLink = GetExportLink();
    CWnd* importLink = GetImportLink();
    // The tab order runs page, export link, import link, undo button, navigation. Where the import
    // link has no window, the undo button follows the page directly.
    PlaceAfter(exportLink, m_pPage);
    PlaceAfter(importLink, exportLink);
    PlaceAfter(&m_undo, importLink ? importLink : static_cast<CWnd*>(m_pPage));
    m_nav.PlaceInTabOrder(&m_undo);
    if (CDocument* document = GetDocument())
        document->SetTitle(StrFormat("%s - %s", m_strViewTitle, m_pPage->m_strTitle));
    // Must be set before UpdateViewButtons, which reads it to decide whether the bar's buttons are
    // shown.
    m_nCurrentPageId = pageId;
    UpdateViewButtons();
    Invalidate();
    return true;
}

int CMallDialogView::OnCreateView(void* createStruct)
{
    if (!CDialogView::OnCreateView(createStruct))
        return 0;
    CreateButtonBar(kButtons);
    CFont* font = &GetSharedDrawing().sansSerif8;
    for (int id : {40800, 40801, static_cast<int>(ID_ROUNDING_DIFFERENCE), 45023})
        if (CWnd* button = GetDlgItem(id))
            button->SetFont(font, FALSE);
    // Both links start in the same place; UpdateViewButtons moves them apart as soon as there is a
    // page to measure.
    const RECT place{10, 0, 100, 15};
    m_export = new CPTextButtonObj(nullptr, "{PB1:Exportera mall...}", place);
    m_import = new CPTextButtonObj(nullptr, "{PB2:Importera mall...}", place);
    m_controls = {m_export, m_import};
    CreateControlObjects(this, m_controls);
    if (m_undo.CreateControl("Button", "b_LC_ANGRA|ANGRADIS:Ångra\nÅngra ändringar som gjorts",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(0, 0, 80, 20), this,
                             ID_TEMPLATE_UNDO)) {
        m_undo.Attach(m_undo.m_hWnd);
        m_undo.SetFont(font, FALSE);
    }
    m_nav.Create(this);
    return 1;
}

CWnd* CMallDialogView::GetExportLink()
{
    return m_export && m_export->m_button.m_hWnd ? &m_export->m_button : nullptr;
}

CWnd* CMallDialogView::GetImportLink()
{
    return m_import && m_import->m_button.m_hWnd ? &m_import->m_button : nullptr;
}

void CMallDialogView::OnSize(UINT type, int cx, int cy)
{
    CDialogView::OnSize(type, cx, cy);
    UpdateViewButtons();
}

// Runs on every resize and after each page change. The bar and the translate button are handled
// even without a page; the rest is placed relative to the page's lower edge and needs its window.
void CMallDialogView::UpdateViewButtons()
{
    LayoutButtonBar(kButtons);
    if (CWnd* translate = GetDlgItem(45023)) {
        translate->ShowWindow(IsTranslated() ? SW_SHOW : SW_HIDE);
        translate->EnableWindow(IsTranslated());
    }
    if (!m_pPage || !m_pPage->m_hWnd)
        return;
    const bool functional = m_nCurrentPageId == kFunctionalIncomePage;
    for (int id : {40800, 40801, static_cast<int>(ID_ROUNDING_DIFFERENCE)})
        if (CWnd* button = GetDlgItem(id)) {
            button->ShowWindow(functional ? SW_HIDE : SW_SHOW);
            button->EnableWindow(!functional);
        }
    CRect page;
    m_pPage->GetWindowRect(&page);
    ScreenToClient(&page);
    // With the page ending at 400 the links land at 403 and 418, exactly one link height of 15
    // apart.
    MoveTo(GetExportLink(), this, 10, page.bottom + 3);
    MoveTo(GetImportLink(), this, 10, page.bottom + 18);
    if (m_undo.m_hWnd) {
        CRect undo;
        m_undo.GetWindowRect(&undo);
        // For a page edge at 700 and an undo button 80 wide, right is 605 and the button starts at
        // 605 - 160 - 15 = 430. A page edge of 100 or less is used unreduced.
        const int right = page.right > 100 ? page.right - 95 : page.right;
        MoveTo(&m_undo, this, right - 2 * undo.Width() - 15, page.bottom + 3);
    }
    CRect work = GetPageWorkArea();
    if (!work.IsRectEmpty())
        m_nav.Layout(CRect(work.right - 93, work.bottom + 10, work.right - 13, work.bottom + 30));
}

bool CMallDialogView::ValidateTemplate()
{
    const auto& check = GetTemplateCheckSource().check;
    return !check || check();
}

// Fails when nothing is pending or the check refuses. True means the save command was handed to
// the page, not that the page reported success.
bool CMallDialogView::SaveRecord()
{
    CWaitCursor wait;
    if ((GetRecordState() & kRecordPending) == 0 || !ValidateTemplate())
        return false;
    m_saving = true;
    OnSendToPage(ID_TEMPLATE_SAVE);
    return true;
}

bool CMallDialogView::UndoRecord(bool)
{
    OnSendToPage(ID_TEMPLATE_UNDO);
    return true;
}

int CMallDialogView::AskSaveRecord()
{
    // The user is not asked anything here: the answer follows from SaveRecord alone, so a record
    // with nothing pending also gives 2.
    return SaveRecord() ? 6 : 2;
}

bool CMallDialogView::CanLeavePage(bool skipValidation)
{
    auto* frame = dynamic_cast<CAppMainFrame*>(AfxGetMainWnd());
    // While the application is being switched or the frame closes its other children, leaving is
    // allowed without any check.
    if (GetFrameworkHost().IsAppActivationChanging() || (frame && frame->IsClosingOtherChildren()))
        return true;
    // A record with nothing pending still has to pass the template check; a pending one is left to
    // the base class.
    if (!skipValidation && (GetRecordState() & kRecordPending) == 0)
        return ValidateTemplate();
    return CDialogView2::CanLeavePage(skipValidation);
}

void CMallDialogView::OnSendToPage(UINT id)
{
    // Without a page window the command is dropped silently, so callers need no test of their own.
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->SendMessage(WM_COMMAND, id, 0);
}

void CMallDialogView::OnTranslate()
{
    if (IsTranslated())
        OnSendToPage(45023);
}

void CMallDialogView::OnUpdateNew(CCmdUI* cmd)
{
    cmd->Enable(IsTemplatePage() && !IsK2Closing());
}

void CMallDialogView::OnUpdateChange(CCmdUI* cmd)
{
    cmd->Enable(IsTemplatePage());
}

void CMallDialogView::OnUpdateDelete(CCmdUI* cmd)
{
    if (!IsTemplatePage() || IsK2Closing()) {
        cmd->Enable(FALSE);
        return;
    }
    // The page tells whether its current row may go.
    cmd->Enable(FALSE);
    // m_pPage is set here because IsTemplatePage has tested it. The command was disabled just
    // before, so it stays off unless the page enables it.
    m_pPage->OnCmdMsg(cmd->m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), cmd, nullptr);
}

LRESULT CMallDialogView::OnLink(WPARAM, LPARAM lParam)
{
    // The numbers 1 and 2 correspond to the PB1 and PB2 marks in the link texts created in
    // OnCreateView.
    if (lParam == 1)
        OnSendToPage(ID_TEMPLATE_EXPORT);
    else if (lParam == 2)
        OnSendToPage(ID_TEMPLATE_IMPORT);
    return 0;
}
