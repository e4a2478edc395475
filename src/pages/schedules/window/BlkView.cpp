/*
 * Shows a schedule's layout at a zoom and turns mouse, keyboard and child-control messages into
 * calls on the document. Drawing, hit testing and child placement share one mapping between layout
 * units and pixels, made of m_zoom and the scroll position, so a new zoom rebuilds the buttons and
 * moves the edit control before anything is painted. A single edit control serves the field being
 * typed in, and m_currentField remembers the field across focus changes and rebuilds. Printing
 * uses a separate layout, which the document builds when a run begins and releases when it ends.
 */
#include "pages/schedules/window/BlkView.h"

#include "app/AppMessages.h"
#include "app/DrawingResources.h"
#include "app/FrameworkHost.h"
#include "platform/gui/Frame.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "print/PrinterSystem.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/ScheduleWindowContext.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"

#include <algorithm>
#include <cstring>

namespace {

// First byte of a two-character marker: an 'a' or 'b' must follow, otherwise the caption counts as
// plain text.
constexpr unsigned char kPound = 0xA3;
constexpr UINT VK_SCROLL_LOCK = 0x91;

// The bitmap of the Enter-arrow buttons, shared by every schedule view while one lives.
struct SharedEnterArrow
{
    // Counts the living views: the constructor raises it, the destructor lowers it, and the bitmap
    // goes when it reaches zero. The count is not atomic, so views must be made and destroyed on
    // one thread.
    int views = 0;
    std::unique_ptr<CBitmap> bitmap;
};

SharedEnterArrow& EnterArrow()
{
    static SharedEnterArrow shared;
    return shared;
}

bool IsEnterArrowCaption(const CString& caption)
{
    // CreateButton gives Enter-arrow buttons this caption. The two strings must stay alike, or
    // OnDrawItem would send the arrow to the document-button drawing.
    return caption.CompareNoCase("b_CC_ENTERARROW:") == 0;
}

// The caption without its document-button marker.
CString WithoutMarker(const char* caption)
{
    // The bytes are compared as unsigned, because a signed char holding 0xA3 would be negative and
    // never match. For example, ">Print" becomes "Print", a pound sign with "aX" becomes "X", and
    // a null caption becomes an empty string.
    const auto* p = reinterpret_cast<const unsigned char*>(caption ? caption : "");
    if (p[0] == '>' || p[0] == 0xA7 /* § */ || p[0] == 0xA4 /* ¤ */)
        return CString(caption + 1);
    if (p[0] == kPound && (p[1] == 'a' || p[1] == 'b'))
        return CString(caption + 2);
    return CString(caption ? caption : "");
}

} // namespace

IMPLEMENT_DYNCREATE(CBlkView, CAppView)

BEGIN_MESSAGE_MAP(CBlkView, CAppView)
    ON_WM_PAINT()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_DRAWITEM()
    ON_MESSAGE(WM_BLK_QUERYCHANGE, OnQueryChange)
    ON_MESSAGE(WM_BLK_CHANGED, OnChanged)
    ON_MESSAGE(WM_BLK_FOCUSED, OnChildFocused)
    ON_MESSAGE(WM_BLK_PASSON, OnPassOn)
    ON_MESSAGE(WM_BLK_FIELDCHANGED, OnFieldChanged)
    ON_MESSAGE(WM_BLK_QUERY36, OnQuery36)
    ON_MESSAGE(WM_BLK_KEYDOWN, OnChildKeyDown)
    ON_MESSAGE(WM_BLK_CHAR, OnChildChar)
    ON_MESSAGE(WM_BLK_PLACEEDIT, OnPlaceEdit)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_COMMAND_RANGE(ID_EDIT_CLEAR, ID_EDIT_PASTE, OnEditCommand)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_BLK_INSERTROW, OnInsertRow)
    ON_COMMAND(ID_BLK_DELETEROW, OnDeleteRow)
    ON_COMMAND(ID_BLK_NEXTFIELD, OnNextField)
    ON_COMMAND(ID_BLK_PREVFIELD, OnPrevField)
END_MESSAGE_MAP()

CBlkView::CBlkView()
{
    SharedEnterArrow& shared = EnterArrow();
    if (shared.views++ == 0) {
        // The wrapper is made even if loading fails, so while a view lives GetEnterArrowBitmap
        // returns an object, possibly without a handle, and not null.
        shared.bitmap = std::make_unique<CBitmap>();
        // The wrapper takes the loaded bitmap over (Attach counts a reference of its own).
        if (HBITMAP handle = LoadBitmap(nullptr, "ENTERARROW")) {
            shared.bitmap->Attach(handle);
            GdiRelease(handle);
        }
    }
}

CBlkView::~CBlkView()
{
    // OnDestroy normally empties this list; the loop frees the buttons of a view that is deleted
    // without that message.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        delete *it;
    m_children.clear();
    SharedEnterArrow& shared = EnterArrow();
    if (--shared.views == 0)
        shared.bitmap.reset();
}

CBitmap* CBlkView::GetEnterArrowBitmap()
{
    return EnterArrow().bitmap.get();
}

CBlkDocument* CBlkView::GetBlkDocument() const
{
    return dynamic_cast<CBlkDocument*>(GetDocument());
}

CBlkData* CBlkView::GetSchedule() const
{
    // Null means no document, a document of another type or one without a schedule. A schedule
    // that is not null therefore proves that GetBlkDocument is not null either, and OnDraw and the
    // row commands rely on this.
    CBlkDocument* document = GetBlkDocument();
    return document ? document->GetSchedule() : nullptr;
}

int CBlkView::GetScreenWidth() const
{
    return GetScheduleHost().GetScreenWidth();
}

// ---- creation and updates -----------------------------------------------------------------------

int CBlkView::OnCreateView(void* createStruct)
{
    if (!CAppView::OnCreateView(createStruct))
        return 0;
    // A hidden multi-line edit that takes Enter; the document moves it over the field.
    if (m_edit.Create(WS_CHILD | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, CRect(0, 0, 10, 10), this, kEditCellId))
        m_edit.AttachWindow(m_edit.m_hWnd, 0x401);
    m_edit.Park();
    return 1;
}

void CBlkView::OnInitialUpdate()
{
    CAppView::OnInitialUpdate();
    // Posted rather than sent, so it waits in the queue while the zoom is set up below.
    PostMessage(WM_AFTER_INITIALUPDATE);
    // The cursor is the mouse handling's: the I-beam over an input field, else the arrow.
    RemoveClassCursor(m_hWnd);
    SetZoom(100);
}

void CBlkView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate();
    SetZoom(100);
}

void CBlkView::SetZoom(int percent)
{
    // DeviceToLayout divides by m_zoom, so it must stay above zero. A call with the current
    // percentage is still useful: it keeps existing buttons but works out the scroll sizes again.
    if (percent <= 0)
        return;
    if (percent != m_zoom) {
        // The buttons were placed in pixels of the old zoom. Unless the flag is cleared too,
        // CreateCellControls below returns without making new ones.
        DestroyCellControls();
        m_controlsCreated = false;
    }
    m_zoom = percent;
    CBlkData* schedule = GetSchedule();
    const LayoutPage* page = schedule && schedule->GetLayout() ? schedule->GetLayout()->GetPage(0) : nullptr;
    CSize total(1, 1);
    // A page of 800 by 1000 at 150 percent gives 1200 by 1500. With a client height of 600 the
    // page steps are then 120 across and 480 down, and the line steps 12 and 15. The lower limit
    // of 1 keeps sizes and steps from becoming zero on a tiny page or window.
    if (page)
        total = CSize(std::max(1, MulDiv(page->width, m_zoom, 100)), std::max(1, MulDiv(page->height, m_zoom, 100)));
    CRect client;
    GetClientRect(&client);
    const CSize pageStep(std::max(1, total.cx / 10), std::max(1, client.Height() * 4 / 5));
    const CSize lineStep(std::max(1, pageStep.cx / 10), std::max(1, total.cy / 100));
    SetScrollSizes(MM_TEXT, total, pageStep, lineStep);
    // This must follow SetScrollSizes, which can change the scroll position that LayoutToDevice
    // subtracts.
    PositionEditCell();
    m_edit.SetZoom(m_zoom);
    // The child controls are there at their new size before anything is painted or focused.
    CreateCellControls();
    Invalidate();
    UpdateWindow();
}

void CBlkView::FitToWindow()
{
    CBlkData* schedule = GetSchedule();
    const LayoutPage* page = schedule && schedule->GetLayout() ? schedule->GetLayout()->GetPage(0) : nullptr;
    CRect client;
    GetClientRect(&client);
    // Without a page width there is nothing to divide by, and without a client width the result
    // would be zero percent.
    if (!page || page->width <= 0 || client.Width() <= 0)
        return;
    // Mode 1 fits the width of the first page: 900 client pixels over a page width of 600 give 150
    // percent. Modes other than 1 and 2 leave the zoom as it is.
    if (m_fitMode == 1) {
        SetZoom(client.Width() * 100 / page->width);
    } else if (m_fitMode == 2) {
        // A4 measures 2100 by 2970 tenths of a millimetre, and 254 of them make an inch, so at 96
        // dpi it is 794 by 1123 pixels. A client area of 960 by 900 gives 120 percent by width and
        // 80 by height; the smaller one is used, so the whole sheet fits.
        const int a4Width = MulDiv(2100, ScreenDpiX, 254);
        const int a4Height = MulDiv(2970, ScreenDpiY, 254);
        const int byWidth = client.Width() * 100 / std::max(1, a4Width);
        const int byHeight = client.Height() * 100 / std::max(1, a4Height);
        SetZoom(std::min(byWidth, byHeight));
    }
}

void CBlkView::OnSize(UINT type, int cx, int cy)
{
    CScrollView::OnSize(type, cx, cy);
    FitToWindow();
}

// ---- coordinates --------------------------------------------------------------------------------------

CPoint CBlkView::DeviceToLayout(CPoint point) const
{
    // As the drawing maps: device = layout × zoom / 100 − scroll position.
    const CPoint scroll = GetDeviceScrollPosition();
    // At 150 percent and scrolled down by 300, device y 150 is layout y 300, and LayoutToDevice
    // turns 300 back into 450 − 300 = 150. MulDiv rounds to the nearest whole number, so other
    // values can come back slightly changed.
    return CPoint(MulDiv(point.x + scroll.x, 100, m_zoom), MulDiv(point.y + scroll.y, 100, m_zoom));
}

CRect CBlkView::DeviceToLayout(const CRect& rect) const
{
    const CPoint a = DeviceToLayout(CPoint(rect.left, rect.top));
    const CPoint b = DeviceToLayout(CPoint(rect.right, rect.bottom));
    return CRect(a.x, a.y, b.x, b.y);
}

CRect CBlkView::LayoutToDevice(const CRect& rect) const
{
    const CPoint scroll = GetDeviceScrollPosition();
    // Each edge is scaled on its own, not the width or height, so two cells that share an edge in
    // the layout also share it on the screen.
    auto x = [&](int v) { return MulDiv(v, m_zoom, 100) - scroll.x; };
    auto y = [&](int v) { return MulDiv(v, m_zoom, 100) - scroll.y; };
    return CRect(x(rect.left), y(rect.top), x(rect.right), y(rect.bottom));
}

CRect CBlkView::VisibleLayoutRect() const
{
    CRect client;
    GetClientRect(&client);
    return DeviceToLayout(client);
}

void CBlkView::ScrollToDevice(int x, int y)
{
    ScrollToPosition(CPoint(std::max(0, x), std::max(0, y)));
    // The edit control is placed in device pixels, so its place is worked out again from its
    // layout rectangle after the scroll.
    PositionEditCell();
    Invalidate();
}

void CBlkView::ScrollLines(int lines)
{
    const CPoint at = GetDeviceScrollPosition();
    // A negative count scrolls up. From position 20, two lines of 15 upwards give −10, which
    // ScrollToDevice raises to 0.
    ScrollToDevice(at.x, at.y + lines * GetLineSizeDevice().cy);
}

void CBlkView::ScrollPages(int pages)
{
    const CPoint at = GetDeviceScrollPosition();
    ScrollToDevice(at.x, at.y + pages * GetPageSizeDevice().cy);
}

void CBlkView::PositionEditCell()
{
    if (!m_edit.m_hWnd)
        return;
    const CRect cell = LayoutToDevice(m_edit.m_cellRect);
    m_edit.MoveWindow(cell.left, cell.top, std::max(1, cell.Width()), std::max(1, cell.Height()));
    // A field id of −1 means that the edit belongs to no field, and then it is not shown here.
    if (m_edit.m_fieldId != -1 && !m_edit.IsWindowVisible())
        m_edit.ShowWindow(SW_SHOW);
}

bool CBlkView::GetEditCaret(CPoint& layoutPoint) const
{
    if (!m_edit.m_hWnd || m_edit.m_fieldId == -1)
        return false;
    int start = 0, end = 0;
    m_edit.GetSel(start, end);
    const CPoint inEdit = m_edit.PosFromChar(static_cast<UINT>(end));
    // A character scrolled out above or to the left has negative coordinates. The caller then gets
    // false, and layoutPoint stays unchanged.
    if (inEdit.x < 0 || inEdit.y < 0)
        return false;
    CRect edit;
    // The edit's place goes from screen to view coordinates, the character's offset within the
    // edit is added, and the sum is turned into layout units.
    m_edit.GetWindowRect(&edit);
    ScreenToClient(&edit);
    layoutPoint = DeviceToLayout(CPoint(edit.left + inEdit.x, edit.top + inEdit.y));
    return true;
}

LRESULT CBlkView::OnPlaceEdit(WPARAM, LPARAM)
{
    // The first placement gives the edit its cell's size before zoom and alignment are applied;
    // the second sets the window from m_cellRect once more after those two steps.
    PositionEditCell();
    m_edit.SetZoom(m_zoom);
    m_edit.AlignToBottom(m_zoom);
    PositionEditCell();
    return 0;
}

// ---- child controls ------------------------------------------------------------------------------------

void CBlkView::CreateCellControls()
{
    if (m_controlsCreated)
        return;
    DestroyCellControls();
    CBlkData* schedule = GetSchedule();
    CBlkDescr* layout = schedule ? schedule->GetLayout() : nullptr;
    // The flag stays false when no page is loaded or the window does not exist yet, so the next
    // SetZoom or OnPrepareDC tries again.
    if (!layout || layout->GetLoadedPageCount() == 0 || !m_hWnd)
        return;
    layout->CreateControls(this, schedule);
    m_controlsCreated = true;
}

void CBlkView::DestroyCellControls()
{
    // Destroying a button that has the focus moves the focus on, and OnChildFocused could then
    // overwrite the current field. The flag makes it ignore such messages, and the saved value is
    // put back at the end.
    const int current = m_currentField;
    m_destroyingChildren = true;
    while (!m_children.empty()) {
        CBlkButton* child = m_children.back();
        // The button leaves the list before its window is destroyed, so messages sent during the
        // destruction cannot reach it through FindChildById.
        m_children.pop_back();
        if (child->m_hWnd)
            child->DestroyWindow();
        delete child;
    }
    m_destroyingChildren = false;
    m_currentField = current;
}

bool CBlkView::CreateButton(int controlId, const char* caption, int fontIndex, bool checkBox, bool checked,
                            const int rect[4])
{
    if (!m_hWnd)
        return false;
    CString text(caption ? caption : "");
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (text == "#" || text == "#-") {
        // The Enter-arrow button shows the shared picture through the picture-button painting.
        text = "b_CC_ENTERARROW:";
        style |= BS_OWNERDRAW;
    } else {
        text = WithoutMarker(text);
        // A BS_CHECKBOX button does not toggle itself when clicked, unlike an automatic one; its
        // mark changes only when code sets it. OnCommand passes its clicks on to the base class.
        style |= checkBox ? BS_CHECKBOX : BS_PUSHBUTTON;
    }
    // The rectangle comes as left, top, right and bottom in layout units, and is placed for the
    // zoom and scroll position of this moment.
    const CRect area = LayoutToDevice(CRect(rect[0], rect[1], rect[2], rect[3]));
    auto* button = new CBlkButton;
    if (!button->Create(text, style, area, this, static_cast<UINT>(controlId))) {
        delete button;
        return false;
    }
    CBlkData* schedule = GetSchedule();
    if (CBlkDescr* layout = schedule ? schedule->GetLayout() : nullptr)
        button->SetFont(layout->GetFont(fontIndex), FALSE);
    if (checkBox)
        button->SetCheck(checked ? 1 : 0);
    // From here on the view owns the button, and DestroyCellControls or the destructor deletes it.
    // A button whose window could not be created was deleted above and never enters the list.
    m_children.push_back(button);
    return true;
}

CWnd* CBlkView::FindChildById(int id) const
{
    for (CBlkButton* child : m_children)
        if (child->m_hWnd && child->GetDlgCtrlID() == id)
            return child;
    return nullptr;
}

// ---- painting and printing ---------------------------------------------------------------------------

void CBlkView::OnPaint()
{
    CPaintDC dc(this);
    // The background is erased before OnPrepareDC, while the context still works in client pixels.
    // OnDraw needs the zoomed mapping and comes after it.
    OnEraseBackground(&dc);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

BOOL CBlkView::OnEraseBackground(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CBlkData* schedule = GetSchedule();
    CBlkDescr* layout = schedule ? schedule->GetLayout() : nullptr;
    if (!layout) {
        dc->FillSolidRect(&client, RGB(255, 255, 255));
        return TRUE;
    }
    return layout->EraseBackground(dc, schedule, client, GetDeviceScrollPosition());
}

void CBlkView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // Buttons that could not be made earlier, for want of a loaded page, get another chance here
    // before the drawing.
    if (!m_controlsCreated)
        CreateCellControls();
    CAppView::OnPrepareDC(dc, info);
    if (!dc)
        return;
    // Window and viewport extents have an effect only in a mode that lets them be set, so the mode
    // comes first. At 96 dpi and 150 percent, 96 layout units on the screen become 144 pixels.
    dc->SetMapMode(MM_ANISOTROPIC);
    if (dc->IsPrinting()) {
        // One layout unit is one twip, and the paper follows the view's zoom.
        dc->SetWindowExt(1440, 1440);
        // On a 600 dpi printer at 100 percent, 1440 units become 600 dots, which is one inch; at
        // 50 percent they become 300.
        dc->SetViewportExt(MulDiv(dc->GetDeviceCaps(LOGPIXELSX), m_zoom, 100),
                           MulDiv(dc->GetDeviceCaps(LOGPIXELSY), m_zoom, 100));
    } else {
        dc->SetWindowExt(ScreenDpiX, ScreenDpiY);
        dc->SetViewportExt(MulDiv(ScreenDpiX, m_zoom, 100), MulDiv(ScreenDpiY, m_zoom, 100));
    }
}

void CBlkView::OnDraw(CDC* dc)
{
    CBlkData* schedule = GetSchedule();
    if (!schedule || !dc)
        return;
    CBlkDocument* document = GetBlkDocument();
    // No null check is needed for the document, because the schedule was obtained through it. The
    // print layout can be null outside a print run, and then nothing is drawn.
    CBlkDescr* layout = dc->IsPrinting() ? document->GetPrintLayout() : schedule->GetLayout();
    if (layout)
        layout->Draw(dc, schedule, -1, 0);
}

BOOL CBlkView::OnPreparePrinting(CPrintInfo* info)
{
    // At least one page is reported, so the page range stays valid when the document counts none.
    // It is set before DoPreparePrinting, which works with that range.
    if (CBlkDocument* document = GetBlkDocument())
        info->SetMaxPage(static_cast<UINT>(std::max(1, document->GetPageCount())));
    return DoPreparePrinting(info);
}

void CBlkView::OnBeginPrinting(CDC*, CPrintInfo*)
{
    CBlkDocument* document = GetBlkDocument();
    if (!document)
        return;
    // The layout is measured on the printer the run prints on.
    HGLOBAL mode = nullptr, names = nullptr;
    std::unique_ptr<CDC> printer;
    CPrinterSystem& printers = GetPrinterSystem();
    // If there is no default printer, or no device context can be made for it, BuildPrintLayout is
    // called with null. The context lives until this function ends, so the document must not keep
    // the pointer.
    if (printers.GetDefaultPrinter(&mode, &names))
        printer = printers.CreatePrinterDC(mode, names);
    document->BuildPrintLayout(printer.get());
}

void CBlkView::OnPrint(CDC* dc, CPrintInfo* info)
{
    CBlkDocument* document = GetBlkDocument();
    CBlkDescr* layout = document ? document->GetPrintLayout() : nullptr;
    if (layout && info)
        layout->Draw(dc, document->GetSchedule(), static_cast<int>(info->m_nCurPage), 0);
}

void CBlkView::OnEndPrinting(CDC*, CPrintInfo*)
{
    if (CBlkDocument* document = GetBlkDocument())
        document->ReleasePrintLayout();
}

// ---- commands --------------------------------------------------------------------------------------------

BOOL CBlkView::PreTranslateMessage(MSG* msg)
{
    // The main window's Ctrl+A opens the chart of accounts, with a balance ready for typing:
    // the keys that follow, meant for this cell, would change a balance instead.
    const bool selectAll = msg && msg->message == WM_KEYDOWN && msg->wParam == 'A' && GetKeyState(VK_CONTROL) < 0 &&
                           GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
    // The Alt test in the condition lets AltGr+A through, since Windows reports AltGr as Ctrl and
    // Alt together. For the view and its children Ctrl+A stops here even when no field is being
    // edited; with an open field it selects the field's whole text.
    if (selectAll && m_hWnd && (msg->hwnd == m_hWnd || IsChild(CWnd::FromHandle(msg->hwnd)))) {
        if (m_edit.m_hWnd && m_edit.m_fieldId != -1 && msg->hwnd == m_edit.m_hWnd)
            m_edit.SetSel(0, -1);
        return TRUE;
    }
    return CAppView::PreTranslateMessage(msg);
}

BOOL CBlkView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CBlkData* schedule = GetSchedule();
    // The low word of 100300 is 34764 (100300 − 65536), so this value is used only for commands
    // that come without a control.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (lParam && schedule) {
        CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
        if (control && code == BN_CLICKED && control->GetWindowClassName().CompareNoCase("Button") == 0) {
            const DWORD type = control->GetStyle() & BS_TYPEMASK;
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
                // The message carries only the low 16 bits of the id; buttons of later pages
                // (100300 and up) need the whole id, which the button itself holds.
                const int button = control->GetDlgCtrlID();
                // A click on a suppressed button still counts as handled, so it does not go on to
                // the base class.
                if (!schedule->IsButtonSuppressed(button))
                    schedule->OnButton(button);
                return TRUE;
            }
        }
    }
    // A zero lParam means a menu item or an accelerator. The schedule is asked first, and the base
    // class sees only what it declines.
    if (!lParam && schedule && schedule->OnContextCommand(static_cast<int>(id)))
        return TRUE;
    return CAppView::OnCommand(wParam, lParam);
}

void CBlkView::OnEditCommand(UINT id)
{
    // The mapped id range can contain edit commands other than these four; they have no effect
    // here.
    if (id != ID_EDIT_COPY && id != ID_EDIT_PASTE && id != ID_EDIT_CUT && id != ID_EDIT_CLEAR)
        return;
    if (m_edit.m_hWnd)
        m_edit.SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(m_hWnd));
}

void CBlkView::OnInsertRow()
{
    CBlkData* schedule = GetSchedule();
    // The schedule may deal with the row itself by returning true. Otherwise the document does it,
    // and its last argument tells inserting (false) from deleting (true).
    if (schedule && !schedule->HandleRowInsert(m_currentField))
        GetBlkDocument()->InsertOrDeleteRow(this, m_currentField, false);
}

void CBlkView::OnDeleteRow()
{
    CBlkData* schedule = GetSchedule();
    if (schedule && !schedule->HandleRowDelete(m_currentField))
        GetBlkDocument()->InsertOrDeleteRow(this, m_currentField, true);
}

void CBlkView::OnNextField()
{
    if (CBlkDocument* document = GetBlkDocument())
        document->HandleChar(this, '\t');
}

void CBlkView::OnPrevField()
{
    CBlkDocument* document = GetBlkDocument();
    if (!document)
        return;
    // Shift+Tab: the document reads the Shift key.
    const bool held = GetKeyState(VK_SHIFT) < 0;
    SetKeyDown(VK_SHIFT, true);
    document->HandleChar(this, '\t');
    // The earlier state goes back, so a Shift key that the user really holds down still counts as
    // held.
    SetKeyDown(VK_SHIFT, held);
}

// ---- messages of the children -------------------------------------------------------------------------------

LRESULT CBlkView::OnQueryChange(WPARAM wParam, LPARAM)
{
    CBlkData* schedule = GetSchedule();
    // Without a schedule nothing objects to the change, so it is allowed.
    if (!schedule)
        return 1;
    CNestingGuard nesting(GetScheduleWindowContext().messageNesting);
    return schedule->CanModify(LOWORD(wParam), HIWORD(wParam)) ? 1 : 0;
}

LRESULT CBlkView::OnChildFocused(WPARAM, LPARAM lParam)
{
    if (m_destroyingChildren)
        return 0;
    if (CWnd* child = CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))
        m_currentField = child->GetDlgCtrlID();
    return 0;
}

LRESULT CBlkView::OnPassOn(WPARAM wParam, LPARAM lParam)
{
    CWnd* target = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    return target ? target->SendMessage(WM_BLK_PASSON, wParam, lParam) : 0;
}

LRESULT CBlkView::OnFieldChanged(WPARAM, LPARAM lParam)
{
    CWnd* child = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    if (child)
        if (CBlkDocument* document = GetBlkDocument())
            document->OnFieldEdited(child->GetDlgCtrlID());
    return 0;
}

LRESULT CBlkView::OnChildKeyDown(WPARAM wParam, LPARAM)
{
    CBlkDocument* document = GetBlkDocument();
    // The key is in the high word of wParam. The answer is 1 only if the document handled it.
    return document && GetSchedule() && document->HandleKeyDown(this, HIWORD(wParam)) ? 1 : 0;
}

LRESULT CBlkView::OnChildChar(WPARAM wParam, LPARAM)
{
    CBlkDocument* document = GetBlkDocument();
    return document && GetSchedule() && document->HandleChar(this, HIWORD(wParam)) ? 1 : 0;
}

// ---- keys, mouse, focus ---------------------------------------------------------------------------------------

void CBlkView::OnChar(UINT ch, UINT, UINT)
{
    CBlkDocument* document = GetBlkDocument();
    // Default runs only when the document has not used the character, so a handled key does not
    // take effect twice.
    if (!document || !GetSchedule() || !document->HandleChar(this, ch))
        Default();
}

void CBlkView::OnKeyDown(UINT vk, UINT, UINT)
{
    CBlkDocument* document = GetBlkDocument();
    if (!document || !GetSchedule() || !document->HandleKeyDown(this, vk))
        Default();
}

void CBlkView::OnLButtonDown(UINT, CPoint point)
{
    // The standard handling comes first, so the document acts on the click afterwards and has the
    // last word on which field is current.
    Default();
    CBlkDocument* document = GetBlkDocument();
    if (!document || !GetSchedule())
        return;
    const CPoint at = DeviceToLayout(point);
    document->OnLeftClick(this, at.x, at.y);
}

void CBlkView::OnRButtonDown(UINT, CPoint point)
{
    Default();
    CBlkDocument* document = GetBlkDocument();
    if (!document || !GetSchedule())
        return;
    const CPoint at = DeviceToLayout(point);
    // The document gets the point twice, in client pixels and in layout units.
    document->OnRightClick(this, point.x, point.y, at.x, at.y);
}

void CBlkView::OnMouseMove(UINT, CPoint point)
{
    Default();
    if (CBlkDocument* document = GetBlkDocument(); document && GetSchedule())
        document->UpdateCursor(DeviceToLayout(point));
}

void CBlkView::ReportActive()
{
    CBlkData* schedule = GetSchedule();
    if (schedule && schedule->GetCollection())
        schedule->GetCollection()->SetActiveBlock(schedule->GetTypeIndex(), schedule->GetInstance());
}

void CBlkView::OnSetFocus(CWnd*)
{
    Default();
    ReportActive();
    // The view passes the focus on to the field that was current before, which is why
    // m_currentField has to survive a rebuild of the buttons.
    if (CBlkDocument* document = GetBlkDocument(); document && GetSchedule())
        document->FocusField(this, m_currentField, false);
}

void CBlkView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CAppView::OnActivateView(activate, activateView, deactiveView);
    // While the window is being destroyed the base class can still report a change of activation;
    // by then no field may be focused or committed.
    if (m_destroyed)
        return;
    CBlkDocument* document = GetBlkDocument();
    if (!document || !GetSchedule())
        return;
    if (activate) {
        ReportActive();
        document->FocusField(this, m_currentField, false);
    } else {
        // Leaving the view commits the open edit, so typed text does not wait until the view is
        // active again.
        document->CommitEdit(this, false);
    }
}

void CBlkView::OnDestroy()
{
    // Set before the buttons go, so that activation messages arriving during the teardown find it
    // already true.
    m_destroyed = true;
    DestroyCellControls();
    CAppView::OnDestroy();
}

// ---- help -------------------------------------------------------------------------------------------------------

LRESULT CBlkView::OnCommandHelp(WPARAM, LPARAM)
{
    CBlkData* schedule = GetSchedule();
    if (!schedule)
        return 0;
    const int help = schedule->GetHelpId(this, CWnd::GetFocus());
    // Returning 0 tells the sender that no help was given, both for a missing schedule and for a
    // help id of 0.
    if (help == 0)
        return 0;
    // A negative key state means that the key is held down, not that its lamp is on. The help id
    // is then shown in a box and no topic is opened.
    if (GetKeyState(static_cast<int>(VK_SCROLL_LOCK)) < 0) {
        CString text;
        text.Format("HID: %ld", static_cast<long>(help));
        InfoBox(text);
        return 1;
    }
    // No schedule type asks for pop-up help: the id opens as a topic.
    GetFrameworkHost().Help(static_cast<DWORD>(help), 1);
    return 1;
}

// ---- owner-drawn buttons -------------------------------------------------------------------------------------------

void CBlkView::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    // Only buttons are drawn here; other owner-drawn items take the standard path.
    if (!item || item->CtlType != ODT_BUTTON) {
        Default();
        return;
    }
    CString caption;
    if (CWnd* button = CWnd::FromHandle(item->hwndItem))
        button->GetWindowText(caption);
    if (IsEnterArrowCaption(caption))
        DrawBitmapButton(id, item);
    else
        DrawDocumentButton(item);
}

// Chooses the shape by the first bytes of the caption: a circle for the pound-sign markers, an
// arrow outline at the right edge for '>', an underlined label for 0xA7, and a picture with an
// underlined label for 0xA4.
void CBlkView::DrawDocumentButton(DRAWITEMSTRUCT* item)
{
    CWnd* button = CWnd::FromHandle(item->hwndItem);
    if (!button || !item->hDC)
        return;
    CString caption;
    button->GetWindowText(caption);
    CDC dc;
    // The device context belongs to the sender of the message. Each way out after this line must
    // call Detach, or the wrapper's destructor would delete a context it does not own.
    dc.Attach(static_cast<HDC>(item->hDC));
    CRect r(item->rcItem);
    CBlkData* schedule = GetSchedule();
    const COLORREF back = schedule ? schedule->GetButtonColour(static_cast<int>(item->CtlID)) : RGB(255, 255, 255);
    dc.FillSolidRect(&r, back);
    const bool focused = (item->itemState & ODS_FOCUS) != 0;
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    const auto* p = reinterpret_cast<const unsigned char*>(static_cast<const char*>(caption));
    dc.SetBkMode(TRANSPARENT);
    if (p[0] == kPound && (p[1] == 'a' || p[1] == 'b')) {
        const bool big = p[1] == 'b';
        LOGFONT lf{};
        std::strcpy(lf.lfFaceName, "Arial");
        // A negative height asks for a character height without the internal leading. At 96 dpi, 9
        // points are 12 pixels, and 18 at 150 percent zoom.
        lf.lfHeight = -MulDiv(MulDiv(big ? 9 : 7, ScreenDpiY, 72), m_zoom, 100);
        lf.lfWeight = big ? 700 : 100;
        CFont font;
        font.CreateFontIndirect(&lf);
        CPen pen(PS_SOLID, big ? 2 : 1, big ? RGB(255, 0, 0) : RGB(0, 0, 0));
        CBrush white(RGB(255, 255, 255));
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&white);
        CFont* oldFont = dc.SelectObject(&font);
        if (!big)
            r.SetRect(r.left, r.top, r.left + 15, r.top + 15);
        dc.Ellipse(r.left, r.top, r.right, r.bottom);
        dc.SetTextColor(big ? RGB(255, 0, 0) : RGB(0, 0, 0));
        dc.DrawText(caption.Mid(2), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The earlier objects go back before the local font, brush and pen are destroyed, as GDI
        // objects must not be deleted while selected.
        dc.SelectObject(oldFont);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        if (!big)
            button->MoveWindow(r.left, r.top, 15, 15);
        dc.Detach();
        return;
    }
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    lf.lfHeight = -MulDiv(MulDiv(8, ScreenDpiY, 72), m_zoom, 100);
    lf.lfWeight = 100;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&font);
    // The label is black on the light green background or when the button has the focus, and dark
    // green otherwise. The pen takes the same colour, so outline and underline match the label.
    const COLORREF text = back == RGB(128, 255, 128) ? RGB(0, 0, 0) : focused ? RGB(0, 0, 0) : RGB(0, 128, 0);
    CPen pen(PS_SOLID, 1, text);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.SetTextColor(text);
    // A button that is not pressed gives up its lowest pixel row, so labels aligned to the bottom
    // move down by one pixel when it is pressed.
    if (!pressed)
        r.bottom -= 1;
    const CString label = caption.Mid(1);
    const CSize size = dc.GetTextExtent(label);
    CRect drawn = r;
    if (p[0] == '>') {
        // An odd height gives the arrow's tip a middle row of its own. Text 13 pixels high gives
        // 15 and g = 7, so the tip has seven rows above it and seven below. With text 40 wide, the
        // outline starts 49 pixels left of the right edge.
        int height = size.cy + 2;
        if (height % 2 == 0)
            ++height;
        const int g = height / 2;
        const int left = r.right - size.cx - g - 2;
        const int top = r.top + (r.Height() - height) / 2;
        const POINT outline[6] = {{left, top},
                                  {r.right - g - 1, top},
                                  {r.right - 1, top + g},
                                  {r.right - g - 1, top + height - 1},
                                  {left, top + height - 1},
                                  {left, top}};
        dc.Polyline(outline, 6);
        dc.TextOut(left + 2, top + (height - size.cy) / 2, label);
        drawn.SetRect(left, r.top, r.right, r.bottom);
        drawn.left = r.right - (size.cx + g + 4);
    } else if (p[0] == 0xA7) {
        dc.TextOut(r.left, r.bottom - size.cy - 1, label);
        dc.MoveTo(r.left, r.bottom - 1);
        dc.LineTo(r.left + size.cx, r.bottom - 1);
        // The focus shows as a second line just above the first, which makes the underline two
        // pixels thick.
        if (focused) {
            dc.MoveTo(r.left, r.bottom - 2);
            dc.LineTo(r.left + size.cx, r.bottom - 2);
        }
        drawn.right = r.left + size.cx + 2;
    } else if (p[0] == 0xA4) {
        // Stays 0 if the picture cannot be loaded; the label then starts at the left edge and the
        // button becomes narrower to match.
        int bitmapWidth = 0;
        CBitmap picture;
        if (HBITMAP handle = LoadBitmap(nullptr, focused ? "DOCBUTTONF" : "DOCBUTTON")) {
            picture.Attach(handle);
            GdiRelease(handle);
            const CSize info = picture.GetBitmapDimension();
            bitmapWidth = info.cx;
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap* old = memory.SelectObject(&picture);
            dc.BitBlt(r.left, r.bottom - info.cy, info.cx, info.cy, &memory, 0, 0, SRCCOPY);
            // The picture has to leave the memory context before both are destroyed at the end of
            // this block.
            memory.SelectObject(old);
        }
        const int x = r.left + bitmapWidth;
        dc.TextOut(x, r.bottom - size.cy - 1, label);
        dc.MoveTo(x, r.bottom - 1);
        dc.LineTo(x + size.cx, r.bottom - 1);
        if (focused) {
            dc.MoveTo(x, r.bottom - 2);
            dc.LineTo(x + size.cx, r.bottom - 2);
        }
        drawn.right = r.left + bitmapWidth + size.cx + 4;
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    dc.Detach();
    // The button takes the size of what was drawn, keeping its bottom edge and the edge its
    // marker points from.
    CRect window;
    button->GetWindowRect(&window);
    ScreenToClient(&window);
    const int width = drawn.Width();
    const int height = size.cy + 5;
    const int left = p[0] == '>' ? window.right - width : window.left;
    // For a '>' button ending at 300 with a drawn width of 51, the left edge becomes 249. No
    // repaint is requested, since that would bring on another drawing from inside this one.
    button->MoveWindow(left, window.bottom - height, width, height, FALSE);
}
