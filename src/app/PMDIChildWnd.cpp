/*
 * Lets the views of a page window refuse its closing: OnClose sends the window a question,
 * OnMayClose passes it to the views, and one answer of 0 keeps the window open.
 */
#include "app/PMDIChildWnd.h"

#include "app/AppMessages.h"
#include "platform/gui/View.h"

#include <vector>

IMPLEMENT_DYNCREATE(CPMDIChildWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CDialogDoc, CDocument)

BEGIN_MESSAGE_MAP(CPMDIChildWnd, CMDIChildWnd)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MAYCLOSE_CHILD, OnMayClose)
END_MESSAGE_MAP()

LRESULT CPMDIChildWnd::OnNcActivate(WPARAM wParam, LPARAM)
{
    // A window activated again is in use, so OnSize must lay out its views once more.
    if (wParam)
        m_bClosing = 0;
    return TRUE;
}

void CPMDIChildWnd::OnClose()
{
    if (SendMessage(WM_MAYCLOSE_CHILD) == 0)
        return;
    m_bClosing = 1;
    CMDIChildWnd::OnClose();
}

void CPMDIChildWnd::OnSize(UINT type, int cx, int cy)
{
    // While closing, the views are going: no layout for them.
    if (m_bClosing)
        return;
    CMDIChildWnd::OnSize(type, cx, cy);
}

LRESULT CPMDIChildWnd::OnMayClose(WPARAM, LPARAM)
{
    CDocument* document = GetActiveDocument();
    // Any other document has no say, and its window may close.
    if (!document || !document->IsKindOf(RUNTIME_CLASS(CDialogDoc)))
        return 1;
    std::vector<CView*> views = document->GetViews();
    for (CView* v : views)
        if (v->m_hWnd && v->SendMessage(WM_MAYCLOSE_VIEW) == 0)
            return 0;
    return 1;
}
