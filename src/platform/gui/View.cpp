/*
 * Shows a document in a child window, and scrolls it when the contents are larger than the window.
 * Screen and printer share OnDraw, with OnPrepareDC setting up the coordinates beforehand. Print
 * commands go to one shared service and do nothing while none is set. A view is added to its
 * document in Create and removed in its destructor, which PostNcDestroy runs. CScrollView keeps
 * its sizes and position in device pixels, and its scrolling methods pass each new position to
 * SetDevicePosition, which clamps it, updates the bars and moves the contents.
 */
#include "platform/gui/View.h"

#include "platform/gui/CmdUI.h"
#include "platform/gui/Frame.h"
#include "platform/gui/PaintDC.h"

#include <algorithm>
#include <cstdlib>

namespace {
CViewPrintService* g_printService = nullptr;
} // namespace

// Returns the former service so that a caller can put it back. The pointer is only kept, never
// deleted here, so the service must outlive its registration.
CViewPrintService* SetViewPrintService(CViewPrintService* service)
{
    CViewPrintService* previous = g_printService;
    g_printService = service;
    return previous;
}

CViewPrintService* GetViewPrintService()
{
    return g_printService;
}

// The search starts at the parent, so a frame passed in yields the frame around it and not itself.
CFrameWnd* GetParentFrameOf(const CWnd* wnd)
{
    for (CWnd* p = wnd ? wnd->GetParent() : nullptr; p; p = p->GetParent())
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    return nullptr;
}

// ---- CView --------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CView::CView() = default;

// The derived parts are already destroyed here, so virtual calls made during RemoveView reach
// CView's own versions.
CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id, CCreateContext* context)
{
    // The document is known before the window exists, so WM_CREATE handlers can reach it.
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    if (CWnd::Create(className, windowName, style | WS_CHILD, rect, parent, id))
        return TRUE;
    return FALSE;
}

CFrameWnd* CView::GetParentFrame() const
{
    return GetParentFrameOf(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    if (m_hWnd)
        Invalidate();
}

// The focus is taken only when neither the view nor a child has it; otherwise activating the view
// would pull the focus out of a field inside it.
void CView::OnActivateView(BOOL activate, CView* activateView, CView*)
{
    if (activate && activateView == this && m_hWnd && GetFocus() != this && !IsChild(GetFocus()))
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

// With a maximum page of 0xFFFF, page 1 leaves the flag alone and page 2 clears it. With any other
// maximum this method does not stop the job.
void CView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    (void)dc;
    // Printing stops after the last page unless a view says otherwise.
    if (info && info->GetMaxPage() == 0xFFFF && info->m_nCurPage > 1)
        info->m_bContinuePrinting = FALSE;
}

BOOL CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    if (!info)
        return FALSE;
    // Preview and direct printing go ahead without asking the service, so they succeed here even
    // when none is set. Other printing fails without one.
    if (info->m_bPreview || info->m_bDirect)
        return TRUE;
    CViewPrintService* service = GetViewPrintService();
    return service && service->PreparePrinting(this, info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* dc, CPrintInfo*)
{
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// The view's own handlers come first; the document gets only the commands they leave unhandled.
BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // This must come before OnDraw, which relies on the mapping mode and the scrolled origin set
    // here.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDestroy()
{
    // A view that goes on its own must not stay the frame's active view.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    Default();
}

void CView::OnFilePrint()
{
    if (CViewPrintService* service = GetViewPrintService())
        service->RunPrintCommand(this, ID_FILE_PRINT);
}

void CView::OnFilePrintDirect()
{
    if (CViewPrintService* service = GetViewPrintService())
        service->RunPrintCommand(this, ID_FILE_PRINT_DIRECT);
}

void CView::OnFilePrintPreview()
{
    if (CViewPrintService* service = GetViewPrintService())
        service->RunPrintCommand(this, ID_FILE_PRINT_PREVIEW);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// The view deletes itself once its window is gone, so it must be allocated with new, and nothing
// may use it after this call.
void CView::PostNcDestroy()
{
    delete this;
}

// ---- CScrollView --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

// Works out a size through a scratch DC, which carries no scroll offset. In the metric and English
// mapping modes y grows upwards, so converted heights can come out negative; the absolute values
// make them usable as pixel sizes.
CSize CScrollView::LogicalToDevice(SIZE logical) const
{
    if (m_nMapMode == MM_TEXT)
        return CSize(logical.cx, logical.cy);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(m_nMapMode);
    POINT p = {logical.cx, logical.cy};
    dc.LPtoDP(&p);
    return CSize(std::abs(p.x), std::abs(p.y));
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_nMapMode = mapMode;
    m_totalLog = CSize(std::max(static_cast<int>(total.cx), 0), std::max(static_cast<int>(total.cy), 0));
    m_totalDev = LogicalToDevice(m_totalLog);
    m_pageDev = LogicalToDevice(page);
    m_lineDev = LogicalToDevice(line);
    // Zero sizes get defaults: a total height of 2000 pixels gives a page of 200 and a line of 20.
    // The page comes first because the line is derived from it. Integer division can still leave 0
    // for small contents.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // The new total may be smaller than the old one, so the current position is clamped again.
    SetDevicePosition(m_scrollPos);
}

// Converts the stored pixels back to logical units. The result is a distance from the top left and
// so never negative, even where logical y runs upwards.
CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_TEXT || m_nMapMode == 0)
        return m_scrollPos;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(m_nMapMode);
    POINT p = m_scrollPos;
    dc.DPtoLP(&p);
    return CPoint(std::abs(p.x), std::abs(p.y));
}

void CScrollView::ScrollToPosition(POINT logical)
{
    CSize device = LogicalToDevice(SIZE{logical.x, logical.y});
    SetDevicePosition(CPoint(device.cx, device.cy));
}

void CScrollView::SetDevicePosition(CPoint position)
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    // The furthest position puts the end of the contents at the window's edge: a total of 1000 in
    // a client width of 300 allows 0 to 700, so 900 becomes 700. Contents that fit allow only 0.
    int maxX = std::max(0, static_cast<int>(m_totalDev.cx - client.Width()));
    int maxY = std::max(0, static_cast<int>(m_totalDev.cy - client.Height()));
    CPoint clamped(std::clamp(static_cast<int>(position.x), 0, maxX), std::clamp(static_cast<int>(position.y), 0, maxY));
    bool moved = clamped != m_scrollPos;
    const CPoint previous = m_scrollPos;
    m_scrollPos = clamped;
    // Runs even when the position is unchanged, because the total or the client size may have
    // changed. It reads m_scrollPos, which must be stored first.
    UpdateBars();
    // Going from 100 to 140 shifts the contents by -40, against the direction of the scroll.
    if (moved && m_hWnd)
    {
        // The child windows move with the contents they stand on.
        ScrollWindow(previous.x - clamped.x, previous.y - clamped.y);
        Invalidate();
    }
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int bars[2] = {SB_HORZ, SB_VERT};
    const int totals[2] = {static_cast<int>(m_totalDev.cx), static_cast<int>(m_totalDev.cy)};
    const int pages[2] = {client.Width(), client.Height()};
    const int positions[2] = {static_cast<int>(m_scrollPos.x), static_cast<int>(m_scrollPos.y)};
    for (int i = 0; i < 2; ++i)
    {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // The range includes its last value. A total of 1000 gives 0 to 999, and with a page of
        // 300 the highest position is 999 - 300 + 1 = 700, the same limit SetDevicePosition uses.
        info.nMax = std::max(0, totals[i] - 1);
        info.nPage = static_cast<UINT>(std::max(0, pages[i]));
        info.nPos = positions[i];
        SetScrollInfo(bars[i], &info, TRUE);
    }
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // Mode 0 leaves the DC's mapping untouched.
    if (dc && m_nMapMode != 0)
    {
        dc->SetMapMode(m_nMapMode);
        // The viewport origin is in device units, as m_scrollPos is, so it needs no conversion in
        // any mode. Printed output must not shift with the position on screen.
        if (!dc->IsPrinting())
            dc->SetViewportOrg(-m_scrollPos.x, -m_scrollPos.y);
    }
    CView::OnPrepareDC(dc, info);
}

// The result may lie outside the range, such as 10 - 20 = -10 for a line up near the top;
// SetDevicePosition clamps it. Unknown codes keep the current position.
int CScrollView::ScrollCode(UINT code, UINT position, int current, int page, int line, int total, int client) const
{
    switch (code)
    {
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(position);
    case SB_TOP: return 0;
    case SB_BOTTOM: return total - client;
    default: return current;
    }
}

void CScrollView::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    CRect client;
    GetClientRect(&client);
    int x = ScrollCode(code, position, m_scrollPos.x, m_pageDev.cx, m_lineDev.cx, m_totalDev.cx, client.Width());
    SetDevicePosition(CPoint(x, m_scrollPos.y));
}

void CScrollView::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    CRect client;
    GetClientRect(&client);
    int y = ScrollCode(code, position, m_scrollPos.y, m_pageDev.cy, m_lineDev.cy, m_totalDev.cy, client.Height());
    SetDevicePosition(CPoint(m_scrollPos.x, y));
}

// The high word is read as signed 16 bits; otherwise a turn of -120 would count as 65416.
LRESULT CScrollView::OnMouseWheel(WPARAM wParam, LPARAM)
{
    // One notch (120) scrolls three lines, up for a positive turn.
    int delta = static_cast<int16_t>(HIWORD(wParam));
    // The division drops fractions: 120 gives 3 lines and 40 gives 1, but 30 gives 0, which the
    // next step raises to one line so that small turns still scroll.
    int lines = delta * 3 / 120;
    if (lines == 0 && delta != 0)
        lines = delta > 0 ? 1 : -1;
    // A line counts as at least one pixel, since m_lineDev.cy can be 0.
    SetDevicePosition(CPoint(m_scrollPos.x, m_scrollPos.y - lines * std::max(1, static_cast<int>(m_lineDev.cy))));
    return 0;
}

// A larger window lowers the furthest position: with a total of 1000, growing from 300 to 400
// pulls a position of 700 back to 600. The bars get their new page size on the same path.
void CScrollView::OnSize(UINT, int, int)
{
    SetDevicePosition(m_scrollPos);
}
