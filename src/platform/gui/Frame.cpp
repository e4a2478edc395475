/*
 * Builds top-level, MDI and MDI child frames on wx windows and keeps the active view through which
 * commands, titles and closing are routed. Create lets PreCreateWindow adjust the request, has
 * CreateFrameWindow make and register the wx window, and ends in FinishCreate, which sends
 * WM_CREATE and makes the view. The MDI frame keeps its children and the order of their last
 * activation; a child enters the list when its window is made and leaves it on WM_DESTROY. A tab
 * chosen by the user and a call of MDIActivate both end in NoteChildActivated, which sends the
 * activation messages. Frame objects must come from new, because PostNcDestroy deletes them.
 */
#include "platform/gui/Frame.h"

#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"
#include "platform/gui/WndImpl.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/mdi.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// The first view among the window's descendants, depth first in creation order.
CView* FindFirstView(CWnd* parent)
{
    for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        if (c->IsKindOf(RUNTIME_CLASS(CView)))
            return static_cast<CView*>(c);
        if (CView* v = FindFirstView(c))
            return v;
    }
    return nullptr;
}

// A rectangle without width leaves the place to the toolkit, as the 0, 0, 0, 0 of LoadFrame does.
// The height plays no part here: 100, 50, 400, 50 still gives the position 100, 50, while SizeOf
// leaves its size to the toolkit.
wxPoint PositionOf(const RECT& r)
{
    return r.right > r.left ? wxPoint(r.left, r.top) : wxDefaultPosition;
}

wxSize SizeOf(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top ? wxSize(r.right - r.left, r.bottom - r.top) : wxDefaultSize;
}

// Before its first show a top-level window has the toolkit's placeholder allocation of one pixel.
// Under a window manager the show is held back until the manager has told the frame's border;
// events handled meanwhile lay the window out at that placeholder, and the tool bar, the tab
// notebook of the MDI area and every other child are then given sizes below their minimum (the
// toolkit warns of negative content sizes). Giving the window the size it will be shown at keeps
// that layout at the real size.
void GiveShowSize(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    // A visible window has been laid out for real, and without a GTK window there is no allocation
    // to correct.
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_widget_get_visible(widget))
        return;
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    // More than two pixels on either axis means a real allocation, which stays. So a second show
    // finds the size set by the first one and changes nothing.
    if (a.width > 2 || a.height > 2)
        return;
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    if (width <= 2 || height <= 2)
        return;
    a.x = a.y = 0;
    a.width = width;
    a.height = height;
    gtk_widget_set_allocation(widget, &a);
}

constexpr int kMinMainFrameWidth = 640;
constexpr int kMinMainFrameHeight = 480;

// Puts the real size in place before the base class shows the window, since the events handled
// during that show already lay out the children. Hiding goes straight to the base.
template <class Base>
class CShownAtSize : public Base
{
public:
    using Base::Base;
    bool Show(bool show = true) override
    {
        if (show)
            GiveShowSize(*this);
        return Base::Show(show);
    }
};

} // namespace

// ---- CFrameWnd ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::CreateFrameWindow(const char* title, DWORD style, const RECT& rect, CWnd* parent)
{
    // A parent without window data counts as no parent. WS_CHILD is taken out of the recorded
    // style because this window stands on its own; the override for MDI children sets that bit
    // instead.
    WndData* pd = parent ? FindWndData(parent->m_hWnd) : nullptr;
    auto* frame = new CShownAtSize<wxFrame>(pd ? pd->wx : nullptr, wxID_ANY, ToWx(title), PositionOf(rect), SizeOf(rect));
    WndData& d = RegisterWindow(frame, WndKind::Frame, "ArdenoFrame", 0, style & ~WS_CHILD, 0);
    d.text = title;
    AttachNew(d.hwnd);
    return TRUE;
}

BOOL CFrameWnd::FinishCreate(CCreateContext* context)
{
    // The handle is copied because a WM_CREATE handler may destroy the window, and the object
    // deletes itself with it. From then on the local handle can still be tested where a member
    // could not be read.
    HWND self = m_hWnd;
    SendMessage(WM_CREATE, 0, 0);
    if (!::IsWindow(self))
        return FALSE;
    if (context && context->m_pNewViewClass && !OnCreateClient(context))
    {
        DestroyWindow();
        return FALSE;
    }
    // The pane was made before the frame had its final client area, so it is fitted once more
    // here.
    RecalcLayout();
    return ::IsWindow(self);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CFrameWnd::Create(const char*, const char* title, DWORD style, const RECT& rect, CWnd* parent, const char*,
                       DWORD exStyle, CCreateContext* context)
{
    // A frame that has its window is not made a second time, and without a running wx application
    // no window can be made at all.
    if (m_hWnd || !wxTheApp)
        return FALSE;
    CREATESTRUCT cs;
    cs.style = style;
    cs.dwExStyle = exStyle;
    cs.rect = rect;
    cs.parent = parent;
    cs.name = title ? title : "";
    // Style, rectangle, parent and name are read back from cs below, not from the arguments, so
    // what an override changes takes effect. The WS_VISIBLE test at the end also looks at the
    // changed style.
    if (!PreCreateWindow(cs))
        return FALSE;
    if (!CreateFrameWindow(cs.name, cs.style, cs.rect, cs.parent))
        return FALSE;
    if (!FinishCreate(context))
        return FALSE;
    // Shown last, when the view exists and has been laid out.
    if (cs.style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = idResource;
    // The title starts empty and the zero rectangle leaves place and size to the toolkit;
    // OnUpdateFrameTitle puts in the document's title once there is one.
    return Create(nullptr, "", style, CRect(0, 0, 0, 0), parent, nullptr, 0, context);
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* context)
{
    return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view)
    {
        // The class made an object that is no view. It has no window that could own it, so it is
        // deleted here.
        delete object;
        return nullptr;
    }
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, client, this, id, context))
    {
        // The window never came about, so nothing deletes the object but this.
        if (!view->m_hWnd)
            delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    // The new view is recorded before anyone is told, so a handler that asks for the active view
    // gets the new one. The old view hears of its loss before the new one hears of its gain; with
    // notify FALSE neither is told.
    m_pViewActive = view;
    if (!notify)
        return;
    if (old)
        old->OnActivateView(FALSE, view, old);
    if (view)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST));
    if (!pane)
        return;
    CRect client;
    GetClientRect(&client);
    pane->MoveWindow(&client);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
    // Raising applies to top-level windows; for a frame inside another window showing it is all
    // there is to do.
    if (WndData* d = FindWndData(m_hWnd); d && d->wx->IsTopLevel())
        d->wx->Raise();
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    // The order matters: the active view is chosen first, silently, then the views fill themselves
    // on WM_INITIALUPDATE, and after that the frame is shown. The title comes last because it is
    // found through the active view's document.
    if (!m_pViewActive)
        if (CView* first = FindFirstView(this))
            SetActiveView(first, FALSE);
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (makeVisible)
        ActivateFrame();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    if (CDocument* d = GetActiveDocument(); d && !d->GetTitle().IsEmpty())
        SetWindowText(d->GetTitle());
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // A frame inside another frame leaves the application to the outer frame's route.
    if (GetParentFrameOf(this))
        return FALSE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::OnClose()
{
    // The document may refuse, for instance while it has unsaved changes, and then nothing is
    // closed.
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    if (document && document->m_bAutoDelete)
    {
        // Looks for a view of the document in some other frame. With views in frames A and B,
        // closing A destroys A alone and the document lives on in B; closing B afterwards closes
        // the document.
        bool otherFrame = false;
        for (CView* v : document->GetViews())
            otherFrame = otherFrame || v->GetParentFrame() != this;
        if (!otherFrame)
        {
            // The last frame of the document: closing the document destroys the frame.
            document->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}

void CFrameWnd::OnDestroy()
{
    // Forgotten before the default handling, so that no command or title update reaches a view
    // that goes with the window.
    m_pViewActive = nullptr;
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

// ---- CMDIFrameWnd -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroyMessage)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
    ON_MESSAGE(WM_MDIGETACTIVE, OnMDIGetActiveMessage)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::CreateFrameWindow(const char* title, DWORD style, const RECT& rect, CWnd* parent)
{
    WndData* pd = parent ? FindWndData(parent->m_hWnd) : nullptr;
    auto* frame = new CShownAtSize<wxMDIParentFrame>(pd ? pd->wx : nullptr, wxID_ANY, ToWx(title), PositionOf(rect), SizeOf(rect));
    // A main window never gets smaller than room for its bars and some of its work area, whatever
    // size a stored placement asks for: below that its panes would be laid out at negative sizes.
    frame->SetMinSize(wxSize(kMinMainFrameWidth, kMinMainFrameHeight));
    WndData& d = RegisterWindow(frame, WndKind::Frame, "ArdenoMDIFrame", 0, style & ~WS_CHILD, 0);
    d.text = title;
    AttachNew(d.hwnd);
    if (wxWindow* client = frame->GetClientWindow())
    {
        // More tabs than the width holds scroll instead of being squeezed below their size.
        if (GtkWidget* tabs = client->GetHandle(); tabs && GTK_IS_NOTEBOOK(tabs))
            gtk_notebook_set_scrollable(GTK_NOTEBOOK(tabs), TRUE);
        m_hWndMDIClient = RegisterWindow(client, WndKind::Frame, "MDIClient", 0, WS_CHILD | WS_VISIBLE, 0).hwnd;
    }
    return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    if (maximized)
        *maximized = m_pActiveChild != nullptr;
    return m_pActiveChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    // The pointer is compared with the list before it is used, so null or a window that is no
    // child of this frame is ignored. The bookkeeping comes before the toolkit's activation: when
    // that activation is reported back, NoteChildActivated finds the child already active and
    // sends nothing twice.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    NoteChildActivated(*it);
    if (WndData* d = FindWndData(child->m_hWnd))
        if (auto* wxChild = dynamic_cast<wxMDIChildFrame*>(d->wx))
            wxChild->Activate();
}

void CMDIFrameWnd::NoteChildActivated(CMDIChildWnd* child)
{
    if (child == m_pActiveChild)
        return;
    if (child)
    {
        // Each child stands in the history once, at its latest place: with A, B, C recorded,
        // activating A gives B, C, A.
        std::erase(m_activeOrder, child);
        m_activeOrder.push_back(child);
    }
    CMDIChildWnd* old = m_pActiveChild;
    m_pActiveChild = child;
    // The handles are taken before the first message, because a handler may destroy either child
    // and its object with it. Each send tests the handle again before the object is touched.
    HWND oldHandle = old ? old->m_hWnd : nullptr;
    HWND newHandle = child ? child->m_hWnd : nullptr;
    if (old && ::IsWindow(oldHandle))
        old->SendMessage(WM_NCACTIVATE, FALSE, 0);
    if (child && ::IsWindow(newHandle))
        child->SendMessage(WM_NCACTIVATE, TRUE, 0);
    if (old && ::IsWindow(oldHandle))
        old->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHandle), reinterpret_cast<LPARAM>(newHandle));
    // The losing child's handler may have activated yet another child; in that case this one is no
    // longer told that it gained.
    if (child && m_pActiveChild == child && ::IsWindow(newHandle))
        child->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHandle), reinterpret_cast<LPARAM>(newHandle));
}

void CMDIFrameWnd::MDIDestroy(CWnd* child)
{
    if (child && std::find(m_children.begin(), m_children.end(), child) != m_children.end())
        child->DestroyWindow();
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child)
{
    m_children.push_back(child);
}

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    // The child leaves both lists before an heir is looked for, so it cannot be chosen itself.
    m_children.erase(it);
    std::erase(m_activeOrder, child);
    if (m_pActiveChild != child)
        return;
    // With no active child set, NoteChildActivated has nobody to tell of a loss and sends no
    // message to the child that is going.
    m_pActiveChild = nullptr;
    WndData* self = FindWndData(m_hWnd);
    // The child active before it takes over (the one made last when none of the others has been
    // active yet), unless the whole frame is going.
    if (!self || self->destroying || m_children.empty())
        return;
    // Walks the history from its most recent end. With children made as A, B, C and activated as
    // A, C, B, the end of B leaves A, C and hands over to C; an empty history falls back to the
    // last child made.
    CMDIChildWnd* next = m_children.back();
    for (auto recent = m_activeOrder.rbegin(); recent != m_activeOrder.rend(); ++recent)
        if (std::find(m_children.begin(), m_children.end(), *recent) != m_children.end())
        {
            next = *recent;
            break;
        }
    MDIActivate(next);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The child's own route stops short of the application because the child sits inside this
    // frame, so the application is asked once, by the frame.
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMDIFrameWnd::RecalcLayout(BOOL)
{
    // The client area belongs to the tabs of the children, which wx lays out.
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (CFrameWnd::PreTranslateMessage(msg))
        return TRUE;
    // GetKeyState is negative while a key is down: this is Ctrl held with Shift and Alt up.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1 + 3 /* F4 */ && GetKeyState(VK_CONTROL) < 0 &&
        GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0)
        if (CMDIChildWnd* active = MDIGetActive())
        {
            active->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            return TRUE;
        }
    return FALSE;
}

void CMDIFrameWnd::OnClose()
{
    // Works on a copy because each child that closes takes itself out of m_children. A child is
    // looked up again before its turn, since closing one may have removed another. If any child
    // refuses, the list is not empty and the main frame stays.
    std::vector<CMDIChildWnd*> children = m_children;
    for (CMDIChildWnd* c : children)
        if (std::find(m_children.begin(), m_children.end(), c) != m_children.end())
            c->SendMessage(WM_CLOSE);
    if (m_children.empty())
        DestroyWindow();
}

LRESULT CMDIFrameWnd::OnMDIDestroyMessage(WPARAM wParam, LPARAM)
{
    MDIDestroy(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

LRESULT CMDIFrameWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM)
{
    MDIActivate(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

LRESULT CMDIFrameWnd::OnMDIGetActiveMessage(WPARAM, LPARAM lParam)
{
    if (auto* maximized = reinterpret_cast<BOOL*>(lParam))
        *maximized = m_pActiveChild != nullptr;
    return reinterpret_cast<LRESULT>(m_pActiveChild ? m_pActiveChild->m_hWnd : nullptr);
}

// ---- CMDIChildWnd -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
    {WM_DESTROY, 0, 0, 0, AFX_THUNK(AFX_SELF->OnDestroyChild(); return 0;)},
END_MESSAGE_MAP()

BOOL CMDIChildWnd::CreateFrameWindow(const char* title, DWORD style, const RECT&, CWnd* parent)
{
    // The child needs an MDI frame, either the given parent or the main window. Without one
    // nothing has been made yet and the creation fails.
    CWnd* owner = parent ? parent : AfxGetMainWnd();
    auto* frame = owner && owner->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(owner) : nullptr;
    WndData* pd = frame ? FindWndData(frame->m_hWnd) : nullptr;
    auto* parentWx = pd ? dynamic_cast<wxMDIParentFrame*>(pd->wx) : nullptr;
    if (!parentWx)
        return FALSE;
    // wx names an untitled tab in English; a blank keeps it empty.
    auto* child = new wxMDIChildFrame(parentWx, wxID_ANY, ToWx(title && *title ? title : " "));
    // Every child is a tab of the frame and so always maximised.
    WndData& d = RegisterWindow(child, WndKind::Frame, "ArdenoMDIChild", 0, (style | WS_CHILD | WS_MAXIMIZE), 0);
    d.text = title;
    AttachNew(d.hwnd);
    m_pMDIFrame = frame;
    frame->AddChild(this);
    HWND h = d.hwnd;
    // The handler keeps the handle, not the object: the wx window is destroyed later than the
    // object, and an activation in between must find no child.
    child->Bind(wxEVT_ACTIVATE, [h](wxActivateEvent& e) {
        e.Skip();
        if (!e.GetActive())
            return;
        auto* self = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(h));
        if (self && self->m_pMDIFrame)
            self->m_pMDIFrame->NoteChildActivated(self);
    });
    return TRUE;
}

BOOL CMDIChildWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                          const char* menuName, DWORD exStyle, CCreateContext* context)
{
    return CFrameWnd::Create(className, title, style | WS_CHILD | WS_MAXIMIZE, rect, parent, menuName, exStyle,
                             context);
}

BOOL CMDIChildWnd::LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = idResource;
    return Create(nullptr, "", style, CRect(0, 0, 0, 0), parent, nullptr, 0, context);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    // The destroying flag stops a second call that comes in while the first is under way.
    WndData* d = FindWndData(m_hWnd);
    if (!d || d->destroying)
        return FALSE;
    // The wx window is fetched first, since the window data goes with the tree. Its destruction is
    // put off so that event handlers of that window still running can return.
    wxWindow* wx = d->wx;
    DestroyWindowTree(*d, true);  // this object may be gone from here on
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(wx);
    else
        delete wx;
    return TRUE;
}

void CMDIChildWnd::MDIDestroy()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIDestroy(this);
    else
        DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int cmdShow)
{
    ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CFrameWnd::OnUpdateFrameTitle(addToTitle);
    CString title;
    GetWindowText(title);
    if (WndData* d = FindWndData(m_hWnd))
        if (auto* child = dynamic_cast<wxMDIChildFrame*>(d->wx))
            child->SetTitle(ToWx(title.IsEmpty() ? CString(" ") : title));
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*)
{
    if (CView* view = GetActiveView())
        view->OnActivateView(activate, view, view);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM, LPARAM lParam)
{
    // Both children get the same pair of handles, the losing one in wParam and the gaining one in
    // lParam; each finds its side by comparing the gaining handle with its own.
    HWND gaining = reinterpret_cast<HWND>(lParam);
    BOOL activate = gaining == m_hWnd;
    // The other child: the one gaining when this one loses, the one losing when it gains.
    OnMDIActivate(activate, activate ? this : CWnd::FromHandle(gaining), activate ? nullptr : this);
    return 0;
}

void CMDIChildWnd::OnDestroyChild()
{
    // The MDI frame is told while the object is still whole; if this was the active child, it
    // hands the activation on.
    if (m_pMDIFrame)
        m_pMDIFrame->RemoveChild(this);
    CFrameWnd::OnDestroy();
}
