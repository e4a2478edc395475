/*
 * Shows one view, or two views of the same document one above the other, in a wxSplitterWindow.
 * Create makes and registers the window and its first view, SplitRow adds the second, and
 * DeleteRow removes either one and renumbers the other as row 0. No pane pointers are stored:
 * GetPane finds a pane by its child id, so the ids and m_nRows have to change together. Which pane
 * is active is likewise not kept here but read from the parent frame's active view.
 */
#include "platform/gui/Splitter.h"

#include "platform/gui/Frame.h"
#include "platform/gui/WndImpl.h"

#include <wx/splitter.h>

namespace {

wxSplitterWindow* SplitterOf(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    return d ? dynamic_cast<wxSplitterWindow*>(d->wx) : nullptr;
}

wxWindow* WxOf(CWnd* wnd)
{
    WndData* d = wnd ? FindWndData(wnd->m_hWnd) : nullptr;
    return d ? d->wx : nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context, DWORD style,
                          UINT id)
{
    if (m_hWnd || !parent || maxRows < 1 || maxRows > 2 || maxCols != 1 || !context || !context->m_pNewViewClass)
        return FALSE;
    WndData* pd = FindWndData(parent->m_hWnd);
    if (!pd)
        return FALSE;
    CRect client;
    parent->GetClientRect(&client);
    auto* splitter = new wxSplitterWindow(pd->wx, wxID_ANY, wxPoint(0, 0), wxSize(client.Width(), client.Height()),
                                          wxSP_LIVE_UPDATE | wxSP_3DSASH);
    // At least 1, because with a minimum of 0 wxSplitterWindow lets the user drag the sash to the
    // edge and remove a pane, and m_nRows would no longer match.
    splitter->SetMinimumPaneSize(std::max(1, static_cast<int>(sizeMin.cy)));
    WndData& d = RegisterWindow(splitter, WndKind::Frame, "ArdenoSplitter", static_cast<int>(id), style | WS_CHILD, 0);
    // The handle must be attached before WM_CREATE is sent and before CreateView, which uses this
    // object as the view's parent.
    AttachNew(d.hwnd);
    m_nMaxRows = maxRows;
    m_sizeMin = sizeMin;
    m_pViewClass = context->m_pNewViewClass;
    SendMessage(WM_CREATE, 0, 0);
    if (!CreateView(0, 0, m_pViewClass, CSize(client.Width(), client.Height()), context))
    {
        DestroyWindow();
        return FALSE;
    }
    // Tells wx which child fills the splitter while it is not split.
    splitter->Initialize(WxOf(GetPane(0, 0)));
    m_nRows = 1;
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context)
{
    CObject* object = viewClass ? viewClass->CreateObject() : nullptr;
    auto* view = dynamic_cast<CView*>(object);
    if (!view)
    {
        // Reached also when the class made an object that is not a CView; deleting null is
        // harmless.
        delete object;
        return FALSE;
    }
    CRect rect(0, 0, initialSize.cx, initialSize.cy);
    if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, col)), context))
    {
        // Without a window nothing else would free the view. One that has a window is left alone,
        // as deleting it here would pull the object from under it.
        if (!view->m_hWnd)
            delete view;
        return FALSE;
    }
    return TRUE;
}

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    wxSplitterWindow* splitter = SplitterOf(m_hWnd);
    auto* first = dynamic_cast<CView*>(GetPane(0, 0));
    if (!splitter || m_nRows != 1 || m_nMaxRows < 2 || !first)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // Both rows need the minimum height: with a minimum of 50 and a client height of 300, cyBefore
    // may run from 50 to 250.
    if (cyBefore < m_sizeMin.cy || client.Height() - cyBefore < m_sizeMin.cy)
        return FALSE;
    CCreateContext context;
    context.m_pNewViewClass = first->GetRuntimeClass();
    context.m_pCurrentDoc = first->GetDocument();
    context.m_pLastView = first;
    context.m_pCurrentFrame = first->GetParentFrame();
    if (!CreateView(1, 0, context.m_pNewViewClass, CSize(client.Width(), client.Height() - cyBefore), &context))
        return FALSE;
    auto* second = static_cast<CView*>(GetPane(1, 0));
    splitter->SplitHorizontally(WxOf(first), WxOf(second), cyBefore);
    m_nRows = 2;
    // Sent last, so that the view does its first update with the split in place and m_nRows
    // already 2.
    second->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

BOOL CSplitterWnd::DeleteRow(int row)
{
    wxSplitterWindow* splitter = SplitterOf(m_hWnd);
    if (!splitter || m_nRows != 2 || row < 0 || row > 1)
        return FALSE;
    CWnd* gone = GetPane(row, 0);
    CWnd* kept = GetPane(1 - row, 0);
    if (!gone || !kept)
        return FALSE;
    CFrameWnd* frame = GetParentFrameOf(this);
    // The frame is moved to the remaining view first; otherwise it would still name a view whose
    // window is about to go.
    if (frame && frame->GetActiveView() == gone)
        frame->SetActiveView(static_cast<CView*>(kept));
    // Unsplit only hides the pane, so its window has to be destroyed separately.
    splitter->Unsplit(WxOf(gone));
    gone->DestroyWindow();
    // GetPane(0, 0) and a later SplitRow look for the row 0 id. The change waits until the old
    // pane is destroyed, since when row 0 is deleted two children would otherwise share that id.
    kept->SetDlgCtrlID(IdFromRowCol(0, 0));
    m_nRows = 1;
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row > 1 || col != 0)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

// A given wnd takes precedence over row and col. Only a view can become the frame's active view;
// another window, or one without a parent frame, just gets the focus.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* wnd)
{
    CWnd* pane = wnd ? wnd : GetPane(row, col);
    if (!pane)
        return;
    CFrameWnd* frame = GetParentFrameOf(this);
    if (frame && pane->IsKindOf(RUNTIME_CLASS(CView)))
        frame->SetActiveView(static_cast<CView*>(pane));
    else
        pane->SetFocus();
}

// row and col are written only when a pane is found, and either may be null.
CWnd* CSplitterWnd::GetActivePane(int* row, int* col)
{
    CFrameWnd* frame = GetParentFrameOf(this);
    CWnd* view = frame ? frame->GetActiveView() : nullptr;
    for (int r = 0; r < m_nRows; ++r)
        if (view && GetPane(r, 0) == view)
        {
            if (row)
                *row = r;
            if (col)
                *col = 0;
            return view;
        }
    return nullptr;
}

void CSplitterWnd::RecalcLayout()
{
    if (WndData* d = FindWndData(m_hWnd))
        d->wx->Layout();
}

BOOL CSplitterWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // When the frame's active view is not one of these panes, the command goes straight to the
    // base class.
    if (CWnd* pane = GetActivePane(); pane && pane->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}
