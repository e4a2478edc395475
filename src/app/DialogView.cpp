/*
 * Hosts a page dialog inside an MDI child view, and adds record handling and record browsing in
 * two derived view classes. AttachPageDialog ties a page to the view and ClosePageDialog takes it
 * away again; in between, focus, size, colours, help and commands are passed on to the page.
 * Activation, closing and page changes ask CanLeavePage first, unless the questions are
 * suppressed. The shared runtime object holds the current view, the last activated page and the
 * re-entry flags, so pointers in it must be cleared before a view or page goes.
 */
#include "app/DialogView.h"

#include "app/AppMessages.h"
#include "app/AppRuntime.h"
#include "app/FrameworkHost.h"
#include "app/PageViewPainting.h"
#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/Frame.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "print/ClipboardText.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PTextButton.h"
#include "ui/dialogs/WindowFunctions.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

constexpr unsigned kSaveQuestionId = 1651;
constexpr unsigned kSaveButtonsId = 1652;
constexpr unsigned kDeleteQuestionId = 1653;
// Differs from kUnsavedBits by the bit 0x10. A state of 0x10 gives 0x10 here and 0 there, so Save
// and Undo are enabled while Delete stays enabled too.
constexpr int kPendingBits = 0x1E;
constexpr int kUnsavedBits = 0xE;
constexpr int kBlockingBits = kRecordNew | kRecordExtra;

// Null when there is no main window or it is not an MDI frame, so callers test the result.
CMDIFrameWnd* MainMDIFrame()
{
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(main) : nullptr;
}

bool IsGridWindow(HWND window)
{
    return window && IsWindowOfClass(window, "GXWND");
}

void CloseOpenDropDown()
{
    if (CPDropDownHost* dropDown = GetOpenDropDown())
        dropDown->Close(false, 0);
}

// The windows of the view that take part in the tab order, in order: children first to last,
// each followed by the controls of a page inside it.
void CollectTabStops(CWnd* parent, std::vector<CWnd*>& stops)
{
    for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        // A hidden or disabled container is skipped together with the controls inside it.
        if (!c->IsWindowVisible() || !c->IsWindowEnabled())
            continue;
        // A container is not a stop itself; its controls take its place in the order.
        if (c->GetExStyle() & WS_EX_CONTROLPARENT)
            CollectTabStops(c, stops);
        else if (c->GetStyle() & WS_TABSTOP)
            stops.push_back(c);
    }
}

// Every window below the parent in the order of the windows, the hidden ones too.
void CollectWindowOrder(CWnd* parent, std::vector<CWnd*>& order)
{
    // A parent comes before its children, as in CollectTabStops. The stops are therefore found in
    // this list in the same sequence, which MoveFocus relies on.
    for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        order.push_back(c);
        CollectWindowOrder(c, order);
    }
}

} // namespace

// Paths end at the first -1 and what follows it is ignored. 3,7,-1 equals another 3,7,-1 whatever
// comes after, while 3,-1 and 3,7,-1 differ at the second word.
bool SamePagePath(const CIntPairRecord& a, const CIntPairRecord& b)
{
    for (int i = 0; i < kPageIdCount; ++i)
    {
        if (a.words[i] != b.words[i])
            return false;
        if (a.words[i] == -1)
            return true;
    }
    return true;
}

// The words 3, 7, -1 give "3,7", and a path that begins with -1 gives an empty text. This is the
// form in which the navigator panel is told which page to select.
CString FormatPagePath(const CIntPairRecord& path)
{
    CString text;
    for (int i = 0; i < kPageIdCount && path.words[i] != -1; ++i)
    {
        CString id;
        id.Format("%d", path.words[i]);
        text += (text.IsEmpty() ? "" : ",") + id;
    }
    return text;
}

CDialogView* GetActiveDialogView()
{
    CView* view = GetActiveChildView();
    return view && view->IsKindOf(RUNTIME_CLASS(CDialogView)) ? static_cast<CDialogView*>(view) : nullptr;
}

// ---- CDialogView --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialogView, CAppView)

BEGIN_MESSAGE_MAP(CDialogView, CAppView)
    ON_MESSAGE(WM_REACTIVATE_AND_ASK, OnReactivateAndAsk)
    ON_MESSAGE(WM_VIEW_TAKEFOCUS, OnTakeFocus)
    ON_MESSAGE(WM_VIEW_BODYCOLOUR, OnBodyColour)
    ON_MESSAGE(WM_VIEW_TEXTCOLOUR, OnTextColour)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnClosingDataChanged)
    ON_MESSAGE(WM_MAYCLOSE_VIEW, OnMayCloseView)
    ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelpMessage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_LBUTTONDOWN, OnMouseDown)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnMouseDown)
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_COMMAND(ID_PAGE_DELETE_ROW, OnDeleteRow)
    ON_COMMAND(ID_PAGE_INSERT_ROW, OnInsertRow)
    ON_COMMAND(ID_NEXT_PAGE, OnNextPage)
    ON_COMMAND(ID_PREVIOUS_PAGE, OnPreviousPage)
    ON_UPDATE_COMMAND_UI(ID_NEXT_PAGE, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(ID_PREVIOUS_PAGE, OnUpdatePreviousPage)
    ON_COMMAND(ID_PAGE_HELP, OnPageHelp)
    ON_COMMAND(ID_PAGE_HELP2, OnPageHelp)
    ON_COMMAND(ID_NEXT_FIELD, OnNextControl)
    ON_COMMAND(ID_PREVIOUS_FIELD, OnPreviousControl)
END_MESSAGE_MAP()

CDialogView::CDialogView() = default;

CDialogView::~CDialogView()
{
    DestroyButtonBar();
    CAppRuntime& runtime = GetAppRuntime();
    if (m_pPage)
    {
        // The runtime pointer is compared in OnActivateView, so it must not keep the address of a
        // deleted page.
        if (runtime.lastActivatedPage == m_pPage)
            runtime.lastActivatedPage = nullptr;
        // The view may go under a handler of its page (a command of the page that closes the
        // view's window): the page is then deleted once that handler has returned, and it no
        // longer reaches the view.
        m_pPage->m_pView = nullptr;
        DestroyAndDeleteWindow(m_pPage);
        m_pPage = nullptr;
    }
    if (runtime.currentDialogView == this)
        runtime.currentDialogView = nullptr;
    if (runtime.lastViewTold == this)
        runtime.lastViewTold = nullptr;
}

// ---- The page protocol --------------------------------------------------------------------------

COLORREF CDialogView::GetPartColor(int part)
{
    return GetColorTable().GetColor(GetFrameworkHost().GetPartColourId(GetNavigatorNumber(), part));
}

// Brushes are made on first use and stay owned by the view. OnSysColorChange throws them away, so
// a caller must not keep the pointer across a colour change. Parts outside 0 to 2 give null.
CBrush* CDialogView::GetPartBrush(int part)
{
    if (part < 0 || part > 2)
        return nullptr;
    auto& brush = m_pBrush[static_cast<size_t>(part)];
    if (!brush)
    {
        brush = std::make_unique<CBrush>();
        brush->CreateSolidBrush(GetPartColor(part));
    }
    return brush.get();
}

// The page holds copies of the colours, so this must run again whenever the colour table changes,
// as OnSysColorChange does.
void CDialogView::GivePageColours()
{
    if (!m_pPage)
        return;
    m_pPage->m_viewTextColour = GetColorTable().GetColor(kColorWindowText);
    m_pPage->m_viewBackgroundColour = GetPartColor(1);
    m_pPage->textColour = m_pPage->m_viewTextColour;
    m_pPage->backgroundColour = m_pPage->m_viewBackgroundColour;
}

// Expects m_pPage to be set already. When the page's window cannot be created it answers false,
// with m_pPage still set and m_pagePath still naming the previous page.
bool CDialogView::AttachPageDialog(const CIntPairRecord& path)
{
    if (!m_pPage)
        return false;
    ClearMarks(true);
    GivePageColours();
    m_pPage->m_pView = this;
    // The placement bits of the page and its embedded pages are set before CreateAsChild makes the
    // window.
    m_pPage->placement |= kPlacementInViewOrBar;
    for (int i = 0; i < m_pPage->GetPageCount(); ++i)
        if (CBaseDialog* embedded = m_pPage->GetPage(i))
            embedded->placement |= kPlacementInViewOrBar;
    // The handler checks the fields of the page; its tips are the view's.
    dialog = m_pPage;
    toolTip = &m_toolTip;
    if (!m_pPage->m_hWnd && !m_pPage->CreateAsChild(this))
        return false;
    CRect client;
    GetClientRect(&client);
    CRect work = GetPageWorkArea();
    // The band above the work area (none when the page fills the view).
    if (work.top > client.top)
    {
        CRect headerBand(client.left, client.top, client.right, work.top);
        InvalidateRect(&headerBand);
    }
    if (!work.IsRectEmpty())
        m_pPage->MoveWindow(&work);
    m_pPage->ShowWindow(SW_SHOW);
    // Stored before OnPageShown, so that code called from there sees the path of the new page.
    m_pagePath = path;
    OnPageShown();
    // Turns the leave check on again after ClosePageDialog has switched it off.
    m_bLeaveFree = 0;
    // A page can be attached while another view is active; the current view is then left as it is.
    if (GetActiveChildView() == this)
        GetAppRuntime().currentDialogView = this;
    return true;
}

// True when there is no page or it has been closed. False means that the page may not be left, and
// it then stays attached.
bool CDialogView::ClosePageDialog()
{
    if (!m_pPage)
        return true;
    if (!GetAppRuntime().suppressLeaveQuestions && !CanLeavePage(false))
        return false;
    // From here CDialogView::CanLeavePage answers true at once, so focus changes during the
    // teardown raise no second question.
    m_bLeaveFree = 1;
    ClearMarks(true);
    CloseOpenDropDown();
    CAppRuntime& runtime = GetAppRuntime();
    if (runtime.lastActivatedPage == m_pPage)
        runtime.lastActivatedPage = nullptr;
    // Cleared while the page's handle can still be read; after the next step there is nothing left
    // to compare with.
    if (m_pPage->m_hWnd && runtime.activeDialogWindow == m_pPage->m_hWnd)
        runtime.activeDialogWindow = nullptr;
    // The page may be closed by a command of its own (a double click in its list): its object
    // then goes once that command has returned.
    DestroyAndDeleteWindow(m_pPage);
    m_pPage = nullptr;
    dialog = nullptr;
    return true;
}

// Verdict 0 means leave and 2 means stay; with another verdict ShowMessages decides, or the answer
// is no when validation is skipped. For example, AskLeave giving 1 with skipValidation true
// answers false, while 0 answers true. A verdict of 0 from AskLeave can still be overturned by
// ShowMessages when validation is not skipped.
bool CDialogView::CanLeavePage(bool skipValidation)
{
    if (GetFrameworkHost().IsAppActivationChanging() || m_bLeaveFree || !m_pPage)
        return true;
    CAppRuntime& runtime = GetAppRuntime();
    CSuppressLeaveQuestions suppress;
    // A leave check can set off another one, for example when a message box moves the activation.
    // The inner call says yes and leaves the decision to the outer one.
    if (runtime.inCanLeavePage)
        return true;
    CFlagSaver running(runtime.inCanLeavePage, true);
    // Runs before the verdict is sought, so the page can deal with its pending input first.
    m_pPage->OnLeaveCheck(0);
    m_pPage->valueChangePending = false;
    // The view's own mode goes before the page's, and 0 means no opinion. If both give 0 the page
    // is asked; 1 and 2 leave without question or validation; other modes keep the verdict 2 and
    // so refuse.
    int mode = GetLeaveMode();
    if (mode == 0)
        mode = m_pPage->GetLeaveMode();
    int verdict = 2;
    bool validationSkipped = false;
    if (mode == 0)
        verdict = m_pPage->AskLeave();
    else if (mode == 1 || mode == 2)
    {
        verdict = 0;
        validationSkipped = true;
    }
    bool answer = verdict == 0;
    if (verdict != 2 && !skipValidation && !validationSkipped)
        answer = ShowMessages(false, false);
    return answer;
}

bool CDialogView::CanClosePage()
{
    return m_pPage ? m_pPage->CanClose() : true;
}

void CDialogView::NotifyPage()
{
    if (m_pPage)
        m_pPage->OnViewNotify();
}

// The page is asked before the host, and the id 0 is accepted whatever the host says.
bool CDialogView::QueryCommand(int a, int b, int id)
{
    if (m_pPage && m_pPage->HandlesCommand(a, b, id))
        return true;
    return GetFrameworkHost().QueryCommand(static_cast<UINT>(id), nullptr) || id == 0;
}

// The title is painted by OnDraw and not held by a window, hence the repaint. Null counts as an
// empty title.
void CDialogView::SetPageTitle(const char* text)
{
    m_strViewTitle = text ? text : "";
    if (m_hWnd)
        Invalidate();
}

void CDialogView::CloseParentFrame()
{
    CloseParentMDIChild(this);
}

// ---- Creation, activation and focus ---------------------------------------------------------------

int CDialogView::OnCreateView(void* createStruct)
{
    if (!CAppView::OnCreateView(createStruct))
        return 0;
    m_toolTip.Create(this);
    SetPageTitle(m_strViewTitle);
    return 1;
}

void CDialogView::OnInitialUpdate()
{
    CAppView::OnInitialUpdate();
    if (m_toolTip.m_hWnd)
    {
        // Registers the direct children that are buttons or text buttons. The text callback makes
        // the tip ask for its text when it is shown, which OnNotify answers.
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            if (IsWindowOfClass(c, "Button") || IsWindowOfClass(c, kTextButtonClass))
                m_toolTip.AddTool(c, LPSTR_TEXTCALLBACK);
        m_toolTip.Activate(TRUE);
    }
    // Posted, not sent, so it is handled after the present call has returned to the message loop.
    PostMessage(WM_AFTER_INITIALUPDATE, 0, 0);
}

// A nested activation, caused by the calls made here, goes straight to the base class. Otherwise
// the leave questions and notices could run twice for one switch.
void CDialogView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CAppRuntime& runtime = GetAppRuntime();
    CFrameworkHost& host = GetFrameworkHost();
    if (runtime.inActivateView)
    {
        CAppView::OnActivateView(activate, activateView, deactiveView);
        return;
    }
    CFlagSaver guard(runtime.inActivateView, true);
    if (activate)
    {
        // The page was replaced, or another view's page was active in between.
        if (m_pPage != runtime.lastActivatedPage)
            OnPageDialogChanged();
        runtime.lastActivatedPage = m_pPage;
        // Showing the panel and selecting the page below happen with the leave questions
        // suppressed, since the user is arriving and not leaving.
        CSuppressLeaveQuestions suppress;
        host.ShowPanel(GetNavigatorNumber(), TRUE, GetViewIndex());
        host.SelectPageInPanel(GetNavigatorNumber(), FormatPagePath(m_pagePath), FALSE);
        if (m_pPage && m_pPage->m_hWnd)
        {
            m_pPage->SetFocus();
            runtime.activeDialogWindow = m_pPage->m_hWnd;
        }
        runtime.currentDialogView = this;
        OnPageShown();
        m_bLeaveFree = 0;
    }
    else
    {
        // When the whole application gains or loses activation the view is not really being left,
        // so an open drop-down may stay.
        if (!host.IsAppActivationChanging())
            CloseOpenDropDown();
        if (!runtime.suppressLeaveQuestions && runtime.currentDialogView == this)
        {
            // A deactivation cannot be refused from here. If the page may not be left, the view
            // posts a message to itself and lets the switch finish; OnReactivateAndAsk then brings
            // it back and asks again, this time with validation.
            if (!runtime.inReactivation && !CanLeavePage(true))
                PostMessage(WM_REACTIVATE_AND_ASK, 0, 0);
            // Must be cleared before the posted message arrives, because OnReactivateAndAsk does
            // nothing for a view that is still current.
            runtime.currentDialogView = nullptr;
        }
        else if (runtime.currentDialogView == this)
            runtime.currentDialogView = nullptr;
    }
    host.CancelNavigatorShowDelay();
    if (activate)
        host.ClearNavigationLock();
    else
        host.PostNavigatorVisibilityCheck();
    CAppView::OnActivateView(activate, activateView, deactiveView);
    // The view told last is remembered apart from the current one. Going to a window that is no
    // dialog view and back therefore gives no notices, while going from one dialog view to another
    // tells the old one first and then the new one.
    if (activate && runtime.lastViewTold != this)
    {
        CView* last = runtime.lastViewTold;
        auto* lastDialogView = last && last->IsKindOf(RUNTIME_CLASS(CDialogView)) ? static_cast<CDialogView*>(last) : nullptr;
        if (lastDialogView)
            lastDialogView->OnCurrentViewChanged(false, this, lastDialogView);
        OnCurrentViewChanged(true, this, lastDialogView);
        runtime.lastViewTold = this;
    }
}

// Second half of a refused deactivation: the view's frame is activated again so that the question
// appears over its own page.
LRESULT CDialogView::OnReactivateAndAsk(WPARAM, LPARAM)
{
    CAppRuntime& runtime = GetAppRuntime();
    if (runtime.currentDialogView == this)
        return 0;
    CSuppressLeaveQuestions suppress;
    CMDIFrameWnd* main = MainMDIFrame();
    // Remembered before the frame is activated, because it is the window the user was on the way
    // to.
    CMDIChildWnd* wasActive = main ? main->MDIGetActive() : nullptr;
    {
        // Keeps the view that now loses the activation from posting a question of its own.
        CFlagSaver reactivating(runtime.inReactivation, true);
        if (CFrameWnd* frame = GetParentFrame())
            frame->ActivateFrame();
    }
    // If the page may be left after all, the user's switch is carried out. The questions are still
    // suppressed here, so this second deactivation does not ask again. With a refusal the view
    // simply stays in front.
    if (CanLeavePage(false) && main && wasActive && wasActive != GetParentFrame())
        main->MDIActivate(wasActive);
    return 0;
}

LRESULT CDialogView::OnTakeFocus(WPARAM, LPARAM)
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->SetFocus();
    else
        SetFocus();
    return 0;
}

// The view has no use for the keyboard while a page is shown, so the focus goes on to the page.
void CDialogView::OnSetFocus(CWnd*)
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->SetFocus();
}

void CDialogView::OnSize(UINT type, int cx, int cy)
{
    CScrollView::OnSize(type, cx, cy);
    // Size messages also arrive before a page is attached and while the window is being created.
    if (!m_pPage || !m_pPage->m_hWnd)
        return;
    // A maximised child whose client differs from the MDI client's is still being laid out.
    if (CMDIFrameWnd* main = MainMDIFrame())
    {
        BOOL maximised = FALSE;
        CMDIChildWnd* active = main->MDIGetActive(&maximised);
        if (active && maximised && active != GetParentFrame())
            return;
    }
    CRect work = GetPageWorkArea();
    // With an empty work area the page keeps its place, but FitToWorkArea still runs.
    if (!work.IsRectEmpty())
        m_pPage->MoveWindow(&work);
    m_pPage->FitToWorkArea();
}

void CDialogView::OnDestroy()
{
    CAppRuntime& runtime = GetAppRuntime();
    if (runtime.lastViewTold == this)
    {
        // The view is told that it is no longer current while its window still exists; null says
        // that no view follows it.
        OnCurrentViewChanged(false, nullptr, this);
        runtime.lastViewTold = nullptr;
    }
    if (GetActiveChildView() == this)
        SetPageTitle("");
    // The destructor repeats this check for the case that the object goes without this handler
    // having run.
    if (runtime.currentDialogView == this)
        runtime.currentDialogView = nullptr;
    // The page goes with the view's window: nothing may address it afterwards.
    if (m_pPage && m_pPage->m_hWnd && runtime.activeDialogWindow == m_pPage->m_hWnd)
        runtime.activeDialogWindow = nullptr;
    if (runtime.lastActivatedPage == m_pPage)
        runtime.lastActivatedPage = nullptr;
    CView::OnDestroy();
}

LRESULT CDialogView::OnMouseDown(WPARAM, LPARAM)
{
    CloseOpenDropDown();
    // The click still gets its normal handling once the drop-down is closed.
    return Default();
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT CDialogView::OnBodyColour(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(GetPartColor(1));
}

LRESULT CDialogView::OnTextColour(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(GetColorTable().GetColor(kColorWindowText));
}

LRESULT CDialogView::OnClosingDataChanged(WPARAM wParam, LPARAM lParam)
{
    CAppRuntime& runtime = GetAppRuntime();
    // The flag is shared by the whole program. It stops a page that sends the message back to its
    // view from starting an endless exchange; the returned message is answered with 0.
    if (!m_pPage || !m_pPage->m_hWnd || runtime.inForwardedMessage)
        return 0;
    CFlagSaver forwarding(runtime.inForwardedMessage, true);
    return m_pPage->SendMessage(WM_CLOSINGDATA_CHANGED, wParam, lParam);
}

// 1 allows the close and 0 refuses it. A view that is not current is not asked, since its leave
// question belongs to its deactivation.
LRESULT CDialogView::OnMayCloseView(WPARAM, LPARAM)
{
    if (GetAppRuntime().currentDialogView != this)
        return 1;
    return CanLeavePage(false) ? 1 : 0;
}

LRESULT CDialogView::OnSysColorChange(WPARAM, LPARAM)
{
    // The cached brushes go first, otherwise the repaint would use the old colours.
    for (auto& brush : m_pBrush)
        brush.reset();
    GivePageColours();
    Invalidate();
    SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE);
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        c->Invalidate();
    return 0;
}

// Answers 1 even when there is no page to pass the help command to, so the request counts as
// handled. Without the flag, a page that routes ID_PAGE_HELP back here would make OnPageHelp send
// this message again and again.
LRESULT CDialogView::OnCommandHelpMessage(WPARAM, LPARAM)
{
    CAppRuntime& runtime = GetAppRuntime();
    if (m_pPage && m_pPage->m_hWnd && !runtime.inForwardedMessage)
    {
        CFlagSaver forwarding(runtime.inForwardedMessage, true);
        m_pPage->SendMessage(WM_COMMAND, ID_PAGE_HELP, 0);
    }
    return 1;
}

// Text buttons and flat buttons get the page's body brush so that they blend in. The view keeps
// ownership of the brush.
HBRUSH CDialogView::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (kind == CTLCOLOR_BTN && control &&
        (IsWindowOfClass(control, kTextButtonClass) || (control->GetStyle() & BS_FLAT)))
        if (CBrush* brush = GetPartBrush(1))
            return static_cast<HBRUSH>(brush->m_hObject);
    return CWnd::OnCtlColor(dc, control, kind);
}

BOOL CDialogView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW))
    {
        const bool wide = hdr->code == TTN_NEEDTEXTW;
        // The flags lie behind a text buffer whose size differs between the ANSI and the wide
        // structure, so the cast must match the notification code.
        const UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(hdr)->uFlags : reinterpret_cast<NMTTDISPINFOA*>(hdr)->uFlags;
        int id = static_cast<int>(hdr->idFrom);
        // With this flag idFrom holds a window handle and not an id, and GetToolTipText needs the
        // control's id.
        if (flags & TTF_IDISHWND)
            id = ::GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom));
        CString text;
        const bool own = m_toolTip.m_hWnd && hdr->hwndFrom == m_toolTip.m_hWnd;
        // The view's own tip is answered even when no text is found; for a foreign tip the
        // notification is then left unhandled.
        if (GetToolTipText(id, text) || own)
        {
            // A tooltip control breaks its text into lines only after a maximum width has been
            // set.
            if (m_toolTip.m_hWnd)
                m_toolTip.SetMaxTipWidth(800);
            return FillTooltipText(this, hdr, result, text) ? TRUE : FALSE;
        }
        return FALSE;
    }
    return CAppView::OnNotify(wParam, lParam, result);
}

// ---- Commands -----------------------------------------------------------------------------------

BOOL CDialogView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The view's own handlers come first; the page gets what they leave.
    if (CAppView::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    const bool update = code == -1 || code == static_cast<int>(CN_UPDATE_COMMAND_UI);
    CAppRuntime& runtime = GetAppRuntime();
    // Update requests are not passed on, so a command that just the page handles gets no enabling
    // from the page here. The flag breaks the circle when the page routes the command back to its
    // view.
    if (update || !m_pPage || !m_pPage->m_hWnd || runtime.inForwardedCommand)
        return FALSE;
    if (!m_pPage->HandlesCommand(-1, 0, static_cast<int>(id)))
        return FALSE;
    CFlagSaver forwarding(runtime.inForwardedCommand, true);
    return m_pPage->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CDialogView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A non-zero lParam is the handle of the control that sent the command. Buttons get it back as
    // CPM_COMMAND before the usual routing.
    CWnd* control = lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
    if (control && IsWindowOfClass(control, "Button"))
        control->SendMessage(CPM_COMMAND, wParam, lParam);
    return CAppView::OnCommand(wParam, lParam);
}

BOOL CDialogView::PreTranslateMessage(MSG* msg)
{
    if (m_toolTip.m_hWnd)
    {
        m_toolTip.Activate(TRUE);
        // The tooltip sees the mouse messages of the child controls only when they are relayed
        // before dispatch.
        m_toolTip.RelayEvent(msg);
    }
    return CAppView::PreTranslateMessage(msg);
}

// Sends the command with no control handle, as a menu or accelerator would. The callers put 1 in
// the high word, the code that marks an accelerator.
void CDialogView::ForwardCommandToPage(WPARAM wParam)
{
    CAppRuntime& runtime = GetAppRuntime();
    if (!m_pPage || !m_pPage->m_hWnd || runtime.inForwardedCommand)
        return;
    CFlagSaver forwarding(runtime.inForwardedCommand, true);
    m_pPage->SendMessage(WM_COMMAND, wParam, 0);
}

void CDialogView::OnDeleteRow()
{
    ForwardCommandToPage(MAKEWPARAM(ID_PAGE_DELETE_ROW, 1));
}

void CDialogView::OnInsertRow()
{
    ForwardCommandToPage(MAKEWPARAM(ID_PAGE_INSERT_ROW, 1));
}

void CDialogView::OnNextPage()
{
    if (CNavigatorPanel* panel = GetFrameworkHost().GetPanel(GetNavigatorNumber()))
        panel->SelectNextVisible();
}

void CDialogView::OnPreviousPage()
{
    if (CNavigatorPanel* panel = GetFrameworkHost().GetPanel(GetNavigatorNumber()))
        panel->SelectPreviousSelectable();
}

void CDialogView::OnUpdateNextPage(CCmdUI* ui)
{
    // Without an MDI main frame or a panel the command is disabled.
    CNavigatorPanel* panel = MainMDIFrame() ? GetFrameworkHost().GetPanel(GetNavigatorNumber()) : nullptr;
    ui->Enable(panel && !panel->IsAtLastPage());
}

void CDialogView::OnUpdatePreviousPage(CCmdUI* ui)
{
    CNavigatorPanel* panel = MainMDIFrame() ? GetFrameworkHost().GetPanel(GetNavigatorNumber()) : nullptr;
    ui->Enable(panel && !panel->IsAtFirstPage());
}

void CDialogView::OnPageHelp()
{
    SendMessage(WM_COMMANDHELP, 0, 0);
}

// Moves the focus to the next or previous tab stop of the view and its page. Grids handle Tab
// themselves, and at either end the navigator may take over before the focus wraps round.
void CDialogView::MoveFocus(bool previous)
{
    HWND focus = ::GetFocus();
    // The focus may be on the grid or on a direct child of it, such as a cell's editor; both mean
    // the grid.
    HWND grid = IsGridWindow(focus) ? focus : (focus && IsGridWindow(::GetParent(focus)) ? ::GetParent(focus) : nullptr);
    if (grid)
    {
        ::SendMessage(grid, WM_KEYDOWN, VK_TAB, 1);
        return;
    }
    std::vector<CWnd*> stops;
    CollectTabStops(this, stops);
    if (stops.empty())
    {
        SetFocus();
        return;
    }
    const int n = static_cast<int>(stops.size());
    // Where the keyboard is among the stops: on one, inside one (the edit of a field made of
    // several windows), or on a window that is no stop, between the stops before and after it
    // in the order of the windows.
    std::vector<CWnd*> order;
    CollectWindowOrder(this, order);
    CWnd* focusWnd = focus ? CWnd::FromHandle(focus) : nullptr;
    int at = -1;
    int before = -1;  // the last stop ahead of a focus window that is none
    bool inPage = false;
    // One pass serves both lists, with stop pointing at the next tab stop not yet met. With stops
    // A, B, C and the focus on a plain window between A and B, it ends with at -1, before 0 and
    // inPage true.
    for (int k = 0, stop = 0; k < static_cast<int>(order.size()); ++k)
    {
        CWnd* w = order[static_cast<size_t>(k)];
        const bool isStop = stop < n && stops[static_cast<size_t>(stop)]->m_hWnd == w->m_hWnd;
        if (focusWnd && (w->m_hWnd == focus || (isStop && w->IsChild(focusWnd))))
        {
            inPage = true;
            if (isStop)
                at = stop;
            break;
        }
        // Counted after the focus test, so before stays at the last stop ahead of the focus
        // window.
        if (isStop)
            before = stop++;
    }
    // Past the page's last tab stop (before its first with Shift+Tab) the navigator, when it is
    // in sight, takes the keyboard as the window's other pane; Tab there comes back to the page.
    const bool last = at >= 0 ? (previous ? at == 0 : at == n - 1) : (inPage && (previous ? before < 0 : before == n - 1));
    if (CFrameworkHost& host = GetFrameworkHost(); last && host.IsNavigatorBarVisible())
    {
        host.FocusNavigatorBar();
        return;
    }
    // With three stops, Tab from stop 2 gives (2 + 1) % 3 = 0, and Shift+Tab from stop 0 gives (0
    // - 1 + 3) % 3 = 2. From a plain window between stops 0 and 1, Tab goes to 1 and Shift+Tab to
    // 0. With the focus outside the view the first or last stop is taken.
    int next;
    if (at >= 0)
        next = previous ? (at - 1 + n) % n : (at + 1) % n;
    else if (inPage)
        next = previous ? (before < 0 ? n - 1 : before) : (before + 1) % n;
    else
        next = previous ? n - 1 : 0;
    stops[static_cast<size_t>(next)]->SetFocus();
}

// ---- Painting -----------------------------------------------------------------------------------

CRect CDialogView::GetPageWorkArea()
{
    // The page gives its area in screen coordinates, which are turned into the view's own. An
    // empty rectangle, also the answer without a page, tells callers not to move the page or paint
    // bands around it.
    CRect work(0, 0, 0, 0);
    if (!m_pPage)
        return work;
    m_pPage->GetWorkArea(work);
    if (!work.IsRectEmpty())
        ScreenToClient(&work);
    return work;
}

void CDialogView::PaintBackground(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CRect work = GetPageWorkArea();
    if (work.IsRectEmpty())
    {
        dc->FillRect(&client, GetPartBrush(1));
        return;
    }
    // In a client 600 high with a work area from 40 to 560, the header covers 0 to 40 with its
    // line at 39, and the footer covers 560 to 600.
    CRect header(client.left, client.top, client.right, work.top);
    DrawHeaderGradient(dc, header, GetFrameworkHost().GetMainWindowWidth());
    dc->FillRect(&work, GetPartBrush(1));
    dc->MoveTo(client.left, work.top - 1);
    dc->LineTo(client.right, work.top - 1);
    CRect footer(client.left, work.bottom, client.right, client.bottom);
    dc->FillRect(&footer, GetPartBrush(2));
    if (HasFooterLine())
    {
        dc->MoveTo(client.left, work.bottom);
        dc->LineTo(client.right, work.bottom);
    }
}

// The page title stands alone when the view has no title, or one that differs just in upper and
// lower case; otherwise "A" and "B" become "A B".
CString CDialogView::GetCaptionText()
{
    if (!m_pPage)
        return CString();
    if (ShowPageTitleOnly() || m_strViewTitle.IsEmpty() || m_pPage->m_strTitle.CompareNoCase(m_strViewTitle) == 0)
        return m_pPage->m_strTitle;
    return m_strViewTitle + " " + m_pPage->m_strTitle;
}

void CDialogView::OnDraw(CDC* dc)
{
    if (!dc)
        return;
    CRect client;
    GetClientRect(&client);
    if (!m_pPage)
    {
        dc->FillRect(&client, GetPartBrush(1));
        return;
    }
    PaintBackground(dc);
    CRect work = GetPageWorkArea();
    if (work.IsRectEmpty())
        return;
    const CString caption = GetCaptionText();
    CRect header(client.left, client.top, client.right, work.top);
    DrawCaptionBox(dc, header, caption, ScreenDpiX);
    const int searchId = GetSearchControlId();
    CWnd* search = searchId >= 0 ? GetDlgItem(searchId) : nullptr;
    if (search && search->IsWindowVisible())
    {
        CRect r;
        search->GetWindowRect(&r);
        ScreenToClient(&r);
        // The lower of 1000 and the page's anchor height, when it has one: 30 gives 30, while 0
        // and 1500 both give 1000.
        int labelBottom = 1000;
        if (m_pPage->maxAnchorHeight > 0 && labelBottom > m_pPage->maxAnchorHeight)
            labelBottom = m_pPage->maxAnchorHeight;
        DrawSearchLabel(dc, r, labelBottom);
    }
}

// ---- Field validation ---------------------------------------------------------------------------

CWnd* CDialogView::GetPageWindow(int page)
{
    // A negative number stands for the page dialog itself, not an embedded page, and gives null
    // here.
    return m_pPage && page >= 0 ? m_pPage->GetPage(page) : nullptr;
}

void CDialogView::GoToCheck(const CDlgCheck& check)
{
    // The embedded page with the field is brought forward before the handler goes to the field.
    if (m_pPage && m_pPage->m_hWnd && check.page >= 0 && m_pPage->GetPage(check.page))
        m_pPage->SelectPage(check.page, false);
    CErrorWarningHandler::GoToCheck(check);
}

void CDialogView::MarkPageField(int page, int controlId, const CString& text)
{
    if (!m_pPage)
        return;
    // A negative page number means that the control lies directly on the page dialog.
    if (page < 0)
    {
        MarkChild(m_pPage, controlId, text, page);
        return;
    }
    // On an embedded page only typed edits carry marks.
    CWnd* embedded = GetPageWindow(page);
    if (embedded && dynamic_cast<CPEdit*>(embedded->GetDlgItem(controlId)))
        MarkChild(embedded, controlId, text, page);
}

void CDialogView::OnMarkControl(const CIntPairRecord& location, int page, int controlId, const CString& text)
{
    // A check without a location is taken to concern the page now shown.
    const bool noLocation = location.words[0] == -1 && location.first.IsEmpty();
    if (noLocation || SamePagePath(location, m_pagePath))
    {
        MarkPageField(page, controlId, text);
        return;
    }
    // A field of another page: its page is opened as if the user chose it, then marked.
    if (!GetBokfData().m_IsOpen)
        return;
    CNavigatorPanel* panel = GetFrameworkHost().GetPanel(GetNavigatorNumber());
    // Selecting can be refused, or can end on a different page. The path is compared again so that
    // a control with the same id on the wrong page is not marked.
    if (panel && panel->SelectPage(FormatPagePath(location)) && SamePagePath(location, m_pagePath))
        MarkPageField(page, controlId, text);
}

// ---- CDialogView2 -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialogView2, CDialogView)

BEGIN_MESSAGE_MAP(CDialogView2, CDialogView)
    ON_COMMAND(ID_RECORD_SAVE, OnSaveCommand)
    ON_COMMAND(ID_RECORD_DELETE, OnDeleteCommand)
    ON_COMMAND(ID_RECORD_UNDO, OnUndoCommand)
    ON_COMMAND_RANGE(ID_RECORD_FIRST, ID_RECORD_LAST, OnNavigate)
    ON_UPDATE_COMMAND_UI(ID_RECORD_SAVE, OnUpdateSave)
    ON_UPDATE_COMMAND_UI(ID_RECORD_DELETE, OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(ID_RECORD_UNDO, OnUpdateUndo)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RECORD_FIRST, ID_RECORD_LAST, OnUpdateNavigate)
END_MESSAGE_MAP()

void CDialogView2::OnRecordStateChanged(int oldState, int newState)
{
    if (m_pPage)
        m_pPage->OnRecordStateChanged(oldState, newState);
}

// The new state is stored before the notice, so a handler that reads it gets the new value.
// Setting the same state again gives no notice.
void CDialogView2::SetRecordState(int state)
{
    const int old = m_nRecordState;
    m_nRecordState = state;
    if (old != state)
        OnRecordStateChanged(old, state);
}

// Restores nothing here and answers false, which AskSaveRecord takes as a reason to stay on the
// record.
bool CDialogView2::UndoRecord(bool)
{
    ClearMarks(true);
    return false;
}

// A pending record is thrown away without a question, and false tells the caller that nothing
// remains to delete. Otherwise true means that the user has agreed; the deletion itself is not
// done here.
bool CDialogView2::DeleteRecord()
{
    if (GetRecordState() & kPendingBits)
    {
        DiscardPendingRecord();
        return false;
    }
    return ConfirmDelete();
}

bool CDialogView2::ConfirmDelete()
{
    // No is the default button, so pressing Enter by habit deletes nothing.
    return QuestionBox(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, LoadResString(kDeleteQuestionId)) == IDYES;
}

CString CDialogView2::GetSaveQuestionNew()
{
    return LoadResString(kSaveQuestionId);
}

CString CDialogView2::GetSaveQuestionChanged()
{
    return LoadResString(kSaveQuestionId);
}

CString CDialogView2::GetSaveButtons()
{
    return LoadResString(kSaveButtonsId);
}

// Answers 6 when the record was saved or had nothing to save, 7 when the changes were undone and 2
// when the user must stay. These are the values of IDYES, IDNO and IDCANCEL.
int CDialogView2::AskSaveRecord()
{
    const int state = GetRecordState();
    if (!(state & kUnsavedBits) && !(state & kRecordChanged))
        return 6;
    // Unsaved bits without either of these two lead to no question; the record goes straight to
    // the undo below.
    if (state & (kRecordExtra | kRecordChanged))
    {
        const CString question = (state & kRecordNew) ? GetSaveQuestionNew() : GetSaveQuestionChanged();
        const int answer = PMessageBoxQuestion(question, GetSaveButtons(), GetSaveDefaultButton(), 3);
        if (answer == 1)
        {
            // After a failed save the state is left alone, so the record still counts as pending.
            if (!SaveRecord())
                return 2;
            SetRecordState(kRecordSaved);
            return 6;
        }
        // Button 2 discards; another answer, such as closing the box, keeps the user on the
        // record.
        if (answer != 2)
            return 2;
    }
    if (!UndoRecord(false))
        return 2;
    SetRecordState(kRecordSaved);
    return 7;
}

// Without pending bits the answer is yes, and the page's own leave check is not run. After an undo
// (7) that check is passed over too, as the changes are gone; after a save (6) it still decides.
bool CDialogView2::CanLeavePage(bool skipValidation)
{
    if (GetFrameworkHost().IsAppActivationChanging() || !(GetRecordState() & kPendingBits))
        return true;
    const int r = AskSaveRecord();
    if (r == 2)
        return false;
    if (r == 7)
        return true;
    return CDialogView::CanLeavePage(skipValidation);
}

void CDialogView2::UpdateSaveCommand(CCmdUI* ui)
{
    ui->Enable((GetRecordState() & kPendingBits) != 0);
}

void CDialogView2::UpdateUndoCommand(CCmdUI* ui)
{
    ui->Enable((GetRecordState() & kPendingBits) != 0);
}

void CDialogView2::UpdateDeleteCommand(CCmdUI* ui)
{
    ui->Enable((GetRecordState() & kUnsavedBits) == 0);
}

void CDialogView2::UpdateNavigateCommand(CCmdUI* ui)
{
    const int count = GetRecordCount();
    const int current = GetCurrentRecordIndex();
    // A new or extra record must be saved or undone before browsing, and an empty set has nowhere
    // to go.
    bool enable = !(GetRecordState() & kBlockingBits) && count >= 1;
    // Ids other than first and previous are treated as next or last. With 5 records and index 4,
    // first and previous are enabled and the other two disabled.
    if (ui->m_nID == ID_RECORD_FIRST || ui->m_nID == ID_RECORD_PREVIOUS)
        enable = enable && current > 0;
    else
        enable = enable && current < count - 1;
    ui->Enable(enable);
}

// ---- CDataDialogView ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDataDialogView, CDialogView2)

BEGIN_MESSAGE_MAP(CDataDialogView, CDialogView2)
    ON_COMMAND(ID_RECORD_FIRST, OnFirst)
    ON_COMMAND(ID_RECORD_PREVIOUS, OnPrevious)
    ON_COMMAND(ID_RECORD_NEXT, OnNext)
    ON_COMMAND(ID_RECORD_LAST, OnLast)
    ON_COMMAND(ID_RECORD_LIST, OnToggleList)
    ON_COMMAND(ID_RECORD_LIST2, OnToggleList)
    ON_UPDATE_COMMAND_UI(ID_RECORD_FIRST, OnUpdateFirstPrevious)
    ON_UPDATE_COMMAND_UI(ID_RECORD_PREVIOUS, OnUpdateFirstPrevious)
    ON_UPDATE_COMMAND_UI(ID_RECORD_NEXT, OnUpdateNextLast)
    ON_UPDATE_COMMAND_UI(ID_RECORD_LAST, OnUpdateNextLast)
    ON_UPDATE_COMMAND_UI(ID_RECORD_LIST, OnUpdateToggleList)
    ON_UPDATE_COMMAND_UI(ID_RECORD_LIST2, OnUpdateToggleList)
END_MESSAGE_MAP()

void CDataDialogView::SetCurrent(int index)
{
    // Asking for the record already shown does nothing, so the buttons have no effect at either
    // end of the set.
    if (index == m_nCurrent)
        return;
    const int old = m_nCurrent;
    // Set before the hook is called, so the hook can load by the new index; false from it puts the
    // old index back.
    m_nCurrent = index;
    if (!OnCurrentChanging(old, index))
        m_nCurrent = old;
}

// The message map of this class is searched before the base class's, so these handlers win over
// the range handler there. CanLeaveRecord must agree before the index moves.
void CDataDialogView::OnFirst()
{
    if (CanLeaveRecord())
        SetCurrent(0);
}

void CDataDialogView::OnPrevious()
{
    // Stops at 0: index 1 goes to 0, and index 0 stays.
    if (CanLeaveRecord())
        SetCurrent(m_nCurrent - 1 > 0 ? m_nCurrent - 1 : 0);
}

void CDataDialogView::OnNext()
{
    if (!CanLeaveRecord())
        return;
    int next = m_nCurrent + 1;
    // With 5 records and index 4, next becomes 5 and is cut back to 4, which SetCurrent ignores.
    // Without m_bHasRecords there is no upper limit here, and the hook in SetCurrent can still
    // refuse the index.
    if (m_bHasRecords && next > GetRecordCount() - 1)
        next = GetRecordCount() - 1;
    SetCurrent(next);
}

void CDataDialogView::OnLast()
{
    if (CanLeaveRecord())
        SetCurrent(m_bHasRecords ? GetRecordCount() - 1 : m_nCurrent);
}

// The mode is flipped before ShowList so that it can act on the new mode, and flipped back when it
// answers false.
void CDataDialogView::OnToggleList()
{
    m_bListMode = !m_bListMode;
    if (!ShowList())
        m_bListMode = !m_bListMode;
}

void CDataDialogView::OnUpdateFirstPrevious(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(m_bHasRecords && !(GetRecordState() & kBlockingBits) && GetRecordCount() > 0 && m_nCurrent > 0);
}

void CDataDialogView::OnUpdateNextLast(CCmdUI* ui)
{
    ui->SetCheck(0);
    const int count = GetRecordCount();
    // The last index is count - 1, so with a single record at index 0 both commands are disabled.
    ui->Enable(m_bHasRecords && count > 0 && m_nCurrent < count - 1 && !(GetRecordState() & kBlockingBits));
}

void CDataDialogView::OnUpdateToggleList(CCmdUI* ui)
{
    ui->Enable(CanShowList());
}
