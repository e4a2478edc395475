/*
 * Routes commands, layout, painting and help between an MDI child frame, the splitter that fills
 * it and the schedule view inside the splitter. A size change goes through RecalcLayout, which
 * keeps a strip of kBandHeight pixels free above the splitter, and then to the derived frame,
 * which places its buttons in that strip. Painting and flat buttons share one band brush, made at
 * first use and dropped when the system colours change. Help requests go to the active view if
 * there is one.
 */
#include "pages/schedules/window/BlkFrame.h"

#include "platform/gui/CtlColor.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/BlkView.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PColor.h"

#include <algorithm>

namespace {

constexpr UINT kSysColorChange = 0x0015;

} // namespace

// ---- the splitter -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBlkSplitterWnd, CSplitterWnd)

BOOL CBlkSplitterWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // A command the first pane handles never reaches the splitter's own routing. One it declines,
    // or one that arrives before the pane exists, falls through to the base class.
    if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST)))
        if (pane->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    return CSplitterWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// ---- the splitter frame ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSplitterMDI, CMDI)

BEGIN_MESSAGE_MAP(CSplitterMDI, CMDI)
    ON_MESSAGE(WM_BLK_ACTIVATEPANE, OnActivatePane)
END_MESSAGE_MAP()

BOOL CSplitterMDI::OnCreateClient(CCreateContext* context)
{
    // The splitter itself carries AFX_IDW_PANE_FIRST as a child of the frame. So the frame's
    // GetDlgItem in RecalcLayout finds the splitter, while the same lookup inside the splitter
    // finds its first pane.
    return m_wndSplitter.Create(this, 2, 1, CSize(10, 10), context, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                AFX_IDW_PANE_FIRST);
}

LRESULT CSplitterMDI::OnActivatePane(WPARAM, LPARAM)
{
    m_wndSplitter.SetActivePane(0, 0);
    return 0;
}

// ---- the schedule frame ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBlkMDIChildWnd, CSplitterMDI)

BEGIN_MESSAGE_MAP(CBlkMDIChildWnd, CSplitterMDI)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(kSysColorChange, OnSysColorChange)
END_MESSAGE_MAP()

CBlkMDIChildWnd::CBlkMDIChildWnd() = default;
CBlkMDIChildWnd::~CBlkMDIChildWnd() = default;

BOOL CBlkMDIChildWnd::LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!CSplitterMDI::LoadFrame(idResource, style, parent, context))
        return FALSE;
    // The buttons must exist before the loop below, because the tip control learns only of the
    // direct children found now. A button made later has to be added through ToolTip().
    CreateToolButtons(CRect(0, 0, 150, 200));
    if (m_toolTip.Create(this)) {
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            const CString cls = child->GetWindowClassName();
            if (cls.CompareNoCase("Button") == 0 || cls.CompareNoCase("PTextButton") == 0)
                m_toolTip.AddTool(child);
        }
        m_toolTip.Activate(TRUE);
    }
    // Size messages sent during creation came before the buttons existed, so the layout runs once
    // more with the current size.
    CRect client;
    GetClientRect(&client);
    if (!client.IsRectEmpty())
        OnSize(0, client.Width(), client.Height());
    return TRUE;
}

void CBlkMDIChildWnd::RecalcLayout(BOOL)
{
    // MoveWindow sends size messages before it returns, and these can lead back here. The flag
    // ends such a nested call at once.
    if (m_inLayout)
        return;
    m_inLayout = true;
    if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) {
        CRect client;
        GetClientRect(&client);
        // The top of the client area stays free for the header band.
        client.top = std::min(client.bottom, client.top + kBandHeight);
        // In a client area 500 pixels high the child starts at 30 and is 470 high; in one of 20
        // pixels it starts at 20 with height 0.
        pane->MoveWindow(client.left, client.top, client.Width(), std::max(0, client.Height()));
    }
    m_inLayout = false;
}

void CBlkMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* document = GetActiveDocument();
    // Only a document without a title gets its window text here. A single space stands in when
    // there is no schedule or its name is empty.
    if (document && document->GetTitle().IsEmpty()) {
        auto* schedules = dynamic_cast<CBlkDocument*>(document);
        CString name = schedules && schedules->GetSchedule() ? schedules->GetSchedule()->GetName() : CString();
        SetWindowText(name.IsEmpty() ? " " : static_cast<const char*>(name));
    }
    CSplitterMDI::OnUpdateFrameTitle(addToTitle);
}

BOOL CBlkMDIChildWnd::PreTranslateMessage(MSG* msg)
{
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(msg);
    return CSplitterMDI::PreTranslateMessage(msg);
}

BOOL CBlkMDIChildWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr || hdr->code != TTN_NEEDTEXTA)
        return CSplitterMDI::OnNotify(wParam, lParam, result);
    // Requests from tips other than the frame's own are left unanswered. For its own, idFrom is
    // taken as the button's window handle, and the button writes its text into the buffer.
    if (!m_toolTip.m_hWnd || hdr->hwndFrom != m_toolTip.m_hWnd)
        return FALSE;
    CWnd* tool = CWnd::FromHandle(reinterpret_cast<HWND>(hdr->idFrom));
    if (!tool)
        return FALSE;
    char buffer[kToolTipBufferSize] = "";
    if (!tool->SendMessage(CPM_GETTOOLTIP, 0, reinterpret_cast<LPARAM>(buffer)))
        return FALSE;
    // The tip control reads the text through the pointer after this function has returned, so it
    // must live in a member and not in the local buffer.
    m_tipText = buffer;
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    info->lpszText = const_cast<char*>(m_tipText.GetString());
    if (result)
        *result = 0;
    return TRUE;
}

CBrush* CBlkMDIChildWnd::GetBandBrush()
{
    // GetBandColour is virtual, so it is asked at first use and not in the constructor, where a
    // derived override would not be reached. The frame keeps ownership of the returned brush.
    if (!m_bandBrush)
        m_bandBrush = std::make_unique<CBrush>(GetBandColour());
    return m_bandBrush.get();
}

void CBlkMDIChildWnd::OnSize(UINT type, int cx, int cy)
{
    CSplitterMDI::OnSize(type, cx, cy);
    RecalcLayout();
    // A minimised frame reports a size of zero; its buttons then stay where they were.
    if (cx <= 0 || cy <= 0)
        return;
    // The band's buttons are laid out as if the frame were 300 to 700 pixels wide.
    CRect band(0, 0, std::clamp(cx, 300, 700), cy);
    LayoutToolButtons(band);
}

void CBlkMDIChildWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect band(0, 0, client.Width(), kBandHeight);
    dc.FillRect(&band, GetBandBrush());
    // A sunken edge around the band.
    auto line = [&](int colour, int x1, int y1, int x2, int y2) {
        CPen pen(PS_SOLID, 1, GetSysColor(colour));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
        // The old pen goes back before the local one is destroyed, since GDI does not delete a pen
        // that is still selected.
        dc.SelectObject(old);
    };
    const int w = client.Width();
    line(COLOR_BTNSHADOW, 0, 0, w, 0);
    line(COLOR_BTNSHADOW, 0, 0, 0, kBandHeight);
    line(COLOR_3DDKSHADOW, 1, 1, w - 1, 1);
    line(COLOR_3DDKSHADOW, 1, 1, 1, kBandHeight - 1);
    line(COLOR_3DLIGHT, w - 2, 1, w - 2, kBandHeight);
    line(COLOR_BTNHIGHLIGHT, w - 1, 0, w - 1, kBandHeight + 1);
    line(COLOR_BTNHIGHLIGHT, 0, kBandHeight + 1, w, kBandHeight + 1);

    // The schedule type's title; no type has one of its own, so the band shows none.
    auto* view = dynamic_cast<CBlkView*>(GetActiveView());
    CBlkData* schedule = view ? view->GetSchedule() : nullptr;
    const CString title = schedule ? schedule->GetTypeTitle() : CString();
    if (!title.IsEmpty()) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetColorTable().GetColor(8));
        dc.TextOut(6, 6, title);
    }
}

HBRUSH CBlkMDIChildWnd::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (control) {
        const CString cls = control->GetWindowClassName();
        const bool flat = cls.CompareNoCase("PTextButton") == 0 ||
                          (cls.CompareNoCase("Button") == 0 && (control->GetStyle() & BS_FLAT));
        if (flat)
            return static_cast<HBRUSH>(GetBandBrush()->m_hObject);
    }
    return CSplitterMDI::OnCtlColor(dc, control, kind);
}

LRESULT CBlkMDIChildWnd::OnCommandHelp(WPARAM wParam, LPARAM lParam)
{
    if (CView* view = GetActiveView())
        return view->SendMessage(WM_COMMANDHELP, wParam, lParam);
    return CSplitterMDI::OnCommandHelp(wParam, lParam);
}

LRESULT CBlkMDIChildWnd::OnSysColorChange(WPARAM, LPARAM)
{
    // The next paint, brought on by Invalidate, makes the brush again from the colour that
    // GetBandColour then returns.
    m_bandBrush.reset();
    m_cached[0].reset();
    m_cached[1].reset();
    Invalidate();
    return 0;
}
