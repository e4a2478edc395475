/*
 * Draws the header band of a schedule's frame window, opens the schedule chosen in the picker and
 * toggles the done mark of the current schedule. The mark-done command, its enabling and the
 * toggle share one lookup, so they agree on the schedule: the selected row of an open schedule
 * list comes first, the active schedule window second. The picker's messages are told apart by its
 * control id. Activating the frame only marks its page in the navigator.
 */
#include "mainwindow/ArdenoMDIChildWnd.h"

#include "app/NavigateBar.h"
#include "app/PageViewPainting.h"
#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData2.h"
#include "pages/schedules/window/BlkView.h"
#include "system/AppSupport.h"
#include "ui/dialogs/ControlMessages.h"

#include <algorithm>

namespace {

constexpr int kPickerId = 8031;
constexpr int kSchedulesPageId = 12002;
bool g_inPicker = false;

// Null, the shared end node and a node of the end kind all count as "no node", so a caller may
// read the node once this is false.
bool IsEnd(const CNodeInfo* node)
{
    return !node || node == &g_EndNode || node->m_kind == TREEKIND_END;
}

// Null as soon as one link of the chain fails: the main window is no MDI frame, no child is
// active, or its view is not a CBlkView.
CBlkData2* ActiveWindowSchedule()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
    return view ? dynamic_cast<CBlkData2*>(view->GetSchedule()) : nullptr;
}

// The left mouse button as a key.
constexpr int kLeftButtonKey = 0x01;

bool KeyDown(int key)
{
    // The high bit of GetKeyState is "down now"; the low bit is only the toggle state and is
    // masked out.
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

IMPLEMENT_DYNCREATE(CArdenoMDIChildWnd, CBlkMDIChildWnd)

BEGIN_MESSAGE_MAP(CArdenoMDIChildWnd, CBlkMDIChildWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_MESSAGE(CPM_QUERYCHANGE, OnQueryChange)
    ON_MESSAGE(CPM_EDITDONE, OnPickerDone)
    ON_COMMAND(ID_MARK_SCHEDULE_DONE, OnMarkDone)
    ON_UPDATE_COMMAND_UI(ID_MARK_SCHEDULE_DONE, OnUpdateMarkDone)
END_MESSAGE_MAP()

void CArdenoMDIChildWnd::CreateToolButtons(const RECT&)
{
    CreateButtons(this);
}

void CArdenoMDIChildWnd::LayoutToolButtons(const RECT&)
{
    LayoutButtons(this);
}

LRESULT CArdenoMDIChildWnd::OnEraseBackground(WPARAM wParam, LPARAM)
{
    // The message carries the device context in wParam. Returning 1 tells Windows the background
    // is done, so it is not erased again.
    if (!wParam)
        return 1;
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    CRect client;
    GetClientRect(&client);
    CRect band(2, 2, client.Width() + 2, kBandHeight + 2);
    CWnd* main = AfxGetMainWnd();
    CRect mainRect;
    if (main)
        main->GetClientRect(&mainRect);
    // Takes the same band and width as OnPaint, so that both draw the same gradient.
    DrawHeaderGradient(&dc, band, main ? mainRect.Width() : client.Width());
    // The context belongs to the sender of the message; it is let go before dc is destroyed.
    dc.Detach();
    return 1;
}

void CArdenoMDIChildWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    CRect band(2, 2, w + 2, kBandHeight + 2);
    CWnd* main = AfxGetMainWnd();
    CRect mainRect;
    if (main)
        main->GetClientRect(&mainRect);
    DrawHeaderGradient(&dc, band, main ? mainRect.Width() : w);
    CRect captionBand(2, 2, w - 4, kBandHeight + 2);
    DrawCaptionBox(&dc, captionBand, " Bilagor", ScreenDpiX);
    if (CPDialogCombo* picker = GetPicker(); picker && picker->IsWindowVisible()) {
        CRect place;
        // GetWindowRect gives screen coordinates, while the label is drawn in client coordinates.
        picker->GetWindowRect(&place);
        ScreenToClient(&place);
        DrawSearchLabel(&dc, place, place.bottom);
    }
    auto line = [&](int colour, int x1, int y1, int x2, int y2) {
        CPen pen(PS_SOLID, 1, GetSysColor(colour));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
        // The old pen goes back before the local pen is destroyed, as a pen still selected cannot
        // be deleted.
        dc.SelectObject(old);
    };
    line(COLOR_BTNSHADOW, 0, 0, 0, kBandHeight);
    line(COLOR_BTNSHADOW, 0, 0, w, 0);
    line(COLOR_3DDKSHADOW, 1, 1, 1, kBandHeight - 1);
    line(COLOR_3DDKSHADOW, 1, 1, w - 1, 1);
    line(COLOR_3DLIGHT, w - 2, 1, w - 2, kBandHeight);
    line(COLOR_BTNHIGHLIGHT, w - 1, 0, w - 1, kBandHeight + 1);
    line(COLOR_BTNHIGHLIGHT, 0, kBandHeight + 1, w, kBandHeight + 1);
}

LRESULT CArdenoMDIChildWnd::OnQueryChange(WPARAM wParam, LPARAM)
{
    return static_cast<short>(LOWORD(wParam)) == kPickerId ? 1 : 0;
}

LRESULT CArdenoMDIChildWnd::OnPickerDone(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != kPickerId || g_inPicker)
        return 0;
    // Set while the picker is emptied below, so that a CPM_EDITDONE arriving meanwhile is answered
    // with 0 instead of starting over.
    g_inPicker = true;
    CPDialogCombo* picker = GetPicker();
    // atoi reads the leading digits: a text starting with "12 " gives 12, a text without a leading
    // number gives 0 and opens nothing.
    const int key = picker ? atoi(picker->GetSelectedText()) : 0;
    // The key must be held at this moment. An edit that ends in another way opens nothing, but the
    // picker is still emptied.
    if (key > 0 && (KeyDown(kLeftButtonKey) || KeyDown(VK_RETURN) || KeyDown(VK_TAB)))
        OpenScheduleByPickerKey(key);
    if (picker) {
        picker->SetText(CString());
        picker->SetSelectedText(CString());
        picker->CloseDropDown();
    }
    g_inPicker = false;
    return 1;
}

void CArdenoMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd)
{
    if (activate) {
        // Marked only: the page shown stays.
        MarkNavigatorPage(kSchedulesPageId);
        if (auto* view = dynamic_cast<CBilageListDialogView*>(GetPageViewTable().GetView(kScheduleListViewIndex)))
            view->SetListShown(false);
    }
    CBlkMDIChildWnd::OnMDIActivate(activate, activateWnd, deactivateWnd);
}

void CArdenoMDIChildWnd::OnMarkDone()
{
    ToggleCurrentScheduleDone();
}

void CArdenoMDIChildWnd::OnUpdateMarkDone(CCmdUI* cmd)
{
    cmd->Enable(GetScheduleListCurrentSchedule() != nullptr);
}

CBlkData2* GetScheduleListCurrentSchedule(bool* isSubLevel)
{
    // Written before any return, so the caller's flag is defined even when the list is not open.
    if (isSubLevel)
        *isSubLevel = false;
    if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog(); dialog && dialog->Tree().m_hWnd) {
        CNodeInfo* node = dialog->Tree().GetSelectedNode();
        if (!IsEnd(node)) {
            if (isSubLevel)
                *isSubLevel = node->m_kind != TREEKIND_DOCUMENT;
            // A selected entry without a schedule falls through to the active window. The flag
            // then still describes the list's entry, not the schedule returned.
            if (CBlkData2* schedule = GetNodeSchedule(node))
                return schedule;
        }
    }
    return ActiveWindowSchedule();
}

void RefreshScheduleListRowSelection()
{
    CArdenoBilDlg* dialog = GetOpenScheduleListDialog();
    if (!dialog || !dialog->Tree().m_hWnd)
        return;
    if (CBlkData2* schedule = ActiveWindowSchedule())
        dialog->Tree().SelectScheduleNode(schedule);
    dialog->Redraw();
}

bool ToggleCurrentScheduleDone()
{
    // The order matters: the confirmation is asked only when a closing is open.
    if (!GetBokfData().m_IsOpen || !GetBokfData().ConfirmStartModify(false))
        return false;
    CBlkData2* schedule = GetScheduleListCurrentSchedule();
    if (!schedule)
        return false;
    CBlkStatus& status = schedule->GetStatus();
    // A changed schedule becomes done, and toggling again clears it; it does not return to
    // changed.
    if (status.GetStatus() == STATUS_DONE)
        status.Clear();
    else
        status.SetDone();
    if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog()) {
        const int row = dialog->GetCurSel();
        if (row >= 0)
            dialog->SetCurSel(row);
        dialog->Redraw();
    }
    return true;
}

bool OpenScheduleByPickerKey(int key)
{
    if (key <= 0 || !GetBokfData().m_IsOpen)
        return false;
    CNodeInfo* node = GetScheduleTree().FindNode(key);
    return !IsEnd(node) && OpenScheduleOfNode(node);
}
