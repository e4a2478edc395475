// A dialog's inner panel and scroll bars, window fonts, class copies and the replacement of a
// child by a window that paints itself.

#include "platform/gui/WndImpl.h"

#include "platform/gui/CtlColor.h"
#include "platform/gui/WindowObserver.h"

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>

#include <gtk/gtk.h>

#include <cmath>
#include <unordered_map>

namespace {

std::unordered_map<const wxWindow*, HWND>& InnerPanels()
{
    static std::unordered_map<const wxWindow*, HWND> panels;
    return panels;
}

std::vector<std::pair<CString, CString>>& ClassCopies()
{
    static std::vector<std::pair<CString, CString>> copies;
    return copies;
}

bool IsStandardClass(const CString& name)
{
    static const char* const standard[] = {WC_BUTTON, WC_EDIT, WC_STATIC, WC_COMBOBOX, WC_LISTBOX,
                                           WC_SCROLLBAR, WC_PROGRESS, WC_TABCONTROL};
    for (const char* s : standard)
        if (name.CompareNoCase(s) == 0)
            return true;
    return false;
}

UINT ScrollCodeOf(wxEventType type)
{
    if (type == wxEVT_SCROLL_LINEUP)
        return SB_LINEUP;
    if (type == wxEVT_SCROLL_LINEDOWN)
        return SB_LINEDOWN;
    if (type == wxEVT_SCROLL_PAGEUP)
        return SB_PAGEUP;
    if (type == wxEVT_SCROLL_PAGEDOWN)
        return SB_PAGEDOWN;
    if (type == wxEVT_SCROLL_THUMBTRACK)
        return SB_THUMBTRACK;
    if (type == wxEVT_SCROLL_THUMBRELEASE)
        return SB_THUMBPOSITION;
    if (type == wxEVT_SCROLL_TOP)
        return SB_TOP;
    if (type == wxEVT_SCROLL_BOTTOM)
        return SB_BOTTOM;
    return SB_ENDSCROLL;
}

// The wx bar shows the stored values; a bar moved by the user goes back until the program
// sets the position, as the system's bars do.
void SyncBar(WndData::ScrollBarState& s)
{
    auto* bar = static_cast<wxScrollBar*>(s.bar);
    if (!bar)
        return;
    int range = s.max - s.min + 1;
    if (range < 1)
        range = 1;
    int thumb = s.page ? static_cast<int>(s.page) : 1;
    if (thumb > range)
        thumb = range;
    int page = thumb > 1 ? thumb : 1;
    bar->SetScrollbar(s.pos - s.min, thumb, range, page);
}

WndData::ScrollBarState* BarState(HWND hwnd, int bar)
{
    WndData* d = FindWndData(hwnd);
    if (!d || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return &d->scroll[bar];
}

int LimitOf(const WndData::ScrollBarState& s)
{
    int limit = s.page ? s.max - static_cast<int>(s.page) + 1 : s.max;
    return limit < s.min ? s.min : limit;
}

void EnsureBar(WndData& d, int which)
{
    WndData::ScrollBarState& s = d.scroll[which];
    if (s.bar || !d.inner)
        return;
    auto* bar = new wxScrollBar(d.wx, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                which == SB_VERT ? wxSB_VERTICAL : wxSB_HORIZONTAL);
    bar->Hide();
    HWND h = d.hwnd;
    UINT message = which == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    auto onScroll = [h, which, message](wxScrollEvent& e) {
        WndData* data = FindWndData(h);
        if (!data)
            return;
        WndData::ScrollBarState& st = data->scroll[which];
        UINT code = ScrollCodeOf(e.GetEventType());
        int pos = e.GetPosition() + st.min;
        if (code == SB_THUMBTRACK)
            st.trackPos = pos;
        SyncBar(st);
        WPARAM wp = MAKEWPARAM(code, static_cast<unsigned>(code == SB_THUMBTRACK || code == SB_THUMBPOSITION ? pos : 0));
        ::SendMessage(h, message, wp, 0);
    };
    for (wxEventType t : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                          wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_TOP,
                          wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_CHANGED})
        bar->Bind(wxEventTypeTag<wxScrollEvent>(t), onScroll);
    s.bar = bar;
    SyncBar(s);
}

// Shows or hides a bar; a dialog's panel gives up or takes back the room, and the dialog hears
// of its new client size.
void SetBarShown(WndData& d, int which, bool shown)
{
    WndData::ScrollBarState& s = d.scroll[which];
    if (s.shown == shown)
        return;
    s.shown = shown;
    if (shown)
        d.style |= which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    else
        d.style &= ~(which == SB_VERT ? WS_VSCROLL : WS_HSCROLL);
    if (!d.inner)
        return;
    EnsureBar(d, which);
    HWND h = d.hwnd;
    LayoutInnerPanel(d);
    wxSize size = d.inner->GetSize();
    ::SendMessage(h, WM_SIZE, 0, MAKELPARAM(static_cast<unsigned>(size.x), static_cast<unsigned>(size.y)));
}

} // namespace

// ---- Inner panel --------------------------------------------------------------------------------

WndData* FindWndDataOfContainer(const wxWindow* wx)
{
    if (!wx)
        return nullptr;
    if (WndData* d = FindWndDataWx(wx))
        return d;
    auto it = InnerPanels().find(wx);
    return it == InnerPanels().end() ? nullptr : FindWndData(it->second);
}

void CreateInnerPanel(WndData& data)
{
    if (data.inner)
        return;
    wxSize client = data.wx->GetClientSize();
    auto* panel = new wxPanel(data.wx, wxID_ANY, wxPoint(0, 0), client, wxTAB_TRAVERSAL | wxBORDER_NONE);
    data.inner = panel;
    InnerPanels()[panel] = data.hwnd;
    BindPanelEventsTo(panel, data.hwnd);
}

void LayoutInnerPanel(WndData& data)
{
    if (!data.inner)
        return;
    wxSize client = data.wx->GetClientSize();
    int v = data.scroll[SB_VERT].shown ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int h = data.scroll[SB_HORZ].shown ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    int w = client.x - v > 0 ? client.x - v : 0;
    int ht = client.y - h > 0 ? client.y - h : 0;
    data.inner->SetSize(0, 0, w, ht);
    if (wxWindow* bar = data.scroll[SB_VERT].bar)
    {
        bar->SetSize(w, 0, v, ht);
        bar->Show(v > 0);
    }
    if (wxWindow* bar = data.scroll[SB_HORZ].bar)
    {
        bar->SetSize(0, ht, w, h);
        bar->Show(h > 0);
    }
}

void ForgetInnerPanel(wxWindow* panel)
{
    if (panel)
        InnerPanels().erase(panel);
}

// ---- Scroll bars --------------------------------------------------------------------------------

BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw)
{
    WndData::ScrollBarState* s = BarState(m_hWnd, bar);
    if (!s || !info)
        return FALSE;
    if (info->fMask & SIF_RANGE)
    {
        s->min = info->nMin;
        s->max = info->nMax < info->nMin ? info->nMin : info->nMax;
    }
    if (info->fMask & SIF_PAGE)
    {
        UINT range = static_cast<UINT>(s->max - s->min) + 1;
        s->page = info->nPage > range ? range : info->nPage;
    }
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    if (s->pos < s->min)
        s->pos = s->min;
    if (s->pos > LimitOf(*s))
        s->pos = LimitOf(*s);
    WndData* d = FindWndData(m_hWnd);
    if (d->inner)
        EnsureBar(*d, bar);
    SyncBar(*s);
    // The bar shows while there is something to scroll.
    bool needed = s->max > s->min && (s->page == 0 || static_cast<int>(s->page) <= s->max - s->min);
    if (!(info->fMask & SIF_DISABLENOSCROLL) || needed)
        SetBarShown(*d, bar, needed);
    if (redraw && s->bar)
        s->bar->Refresh();
    return s->pos;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    WndData::ScrollBarState* s = BarState(m_hWnd, bar);
    if (!s || !info)
        return FALSE;
    info->fMask = mask;
    if (mask & SIF_RANGE)
    {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (mask & SIF_PAGE)
        info->nPage = s->page;
    if (mask & SIF_POS)
        info->nPos = s->pos;
    if (mask & SIF_TRACKPOS)
        info->nTrackPos = s->trackPos;
    return TRUE;
}

int CWnd::GetScrollPos(int bar) const
{
    WndData::ScrollBarState* s = BarState(m_hWnd, bar);
    return s ? s->pos : 0;
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    int previous = GetScrollPos(bar);
    WndData::ScrollBarState* s = BarState(m_hWnd, bar);
    if (!s)
        return 0;
    s->pos = pos < s->min ? s->min : (pos > LimitOf(*s) ? LimitOf(*s) : pos);
    SyncBar(*s);
    if (redraw && s->bar)
        s->bar->Refresh();
    return previous;
}

int CWnd::GetScrollLimit(int bar) const
{
    WndData::ScrollBarState* s = BarState(m_hWnd, bar);
    return s ? LimitOf(*s) : 0;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return;
    if (bar == SB_HORZ || bar == SB_BOTH)
        SetBarShown(*d, SB_HORZ, show != 0);
    if (bar == SB_VERT || bar == SB_BOTH)
        SetBarShown(*d, SB_VERT, show != 0);
}

void CWnd::ScrollWindow(int dx, int dy, const RECT*, const RECT*)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d || (dx == 0 && dy == 0))
        return;
    for (wxWindow* c : ContainerWx(*d)->GetChildren())
        if (!c->IsTopLevel() && FindWndDataWx(c))
            c->Move(c->GetPosition() + wxPoint(dx, dy));
    ContainerWx(*d)->Refresh();
}

// ---- Fonts --------------------------------------------------------------------------------------

CFont* CWnd::GetFont() const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return nullptr;
    if (!d->font)
    {
        wxFont f = d->wx->GetFont();
        if (!f.IsOk())
            return nullptr;
        LOGFONT lf;
        lf.lfHeight = -static_cast<LONG>(std::lround(f.GetFractionalPointSize() * 96.0 / 72.0));
        lf.lfWeight = f.GetNumericWeight();
        lf.lfItalic = f.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
        lf.lfUnderline = f.GetUnderlined() ? 1 : 0;
        CString face = FromWx(f.GetFaceName());
        strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
        d->font = std::make_unique<CFont>();
        d->font->CreateFontIndirect(&lf);
    }
    return d->font.get();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    WndData* d = FindWndData(m_hWnd);
    LOGFONT lf;
    if (!d || !font || !font->GetLogFont(&lf))
        return;
    double points = (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight) * 72.0 / 96.0;
    if (points <= 0)
        points = 8;
    wxFontInfo info(points);
    info.FaceName(ToWx(lf.lfFaceName)).Bold(lf.lfWeight >= 600).Italic(lf.lfItalic != 0).Underlined(lf.lfUnderline != 0);
    d->wx->SetFont(wxFont(info));
    d->font = std::make_unique<CFont>();
    d->font->CreateFontIndirect(&lf);
    if (redraw)
        d->wx->Refresh();
}

// ---- Class copies and painted replacements ------------------------------------------------------

BOOL RegisterWindowClassCopy(const char* className, const char* baseClassName)
{
    if (!className || !*className || !baseClassName || !IsStandardClass(baseClassName) || IsStandardClass(className))
        return FALSE;
    for (auto& [name, base] : ClassCopies())
        if (name.CompareNoCase(className) == 0)
            return FALSE;
    WindowClassFactory factory = nullptr;
    if (FindRegisteredWindowClass(className, &factory))
        return FALSE;
    ClassCopies().emplace_back(CString(className), CString(baseClassName));
    return TRUE;
}

BOOL UnregisterWindowClassCopy(const char* className)
{
    auto& copies = ClassCopies();
    for (auto it = copies.begin(); it != copies.end(); ++it)
        if (it->first.CompareNoCase(className) == 0)
        {
            copies.erase(it);
            return TRUE;
        }
    return FALSE;
}

CString ResolveWindowClassCopy(const char* className)
{
    CString name(className ? className : "");
    for (auto& [copy, base] : ClassCopies())
        if (copy.CompareNoCase(name) == 0)
            return base;
    return name;
}

HWND ReplaceWithPaintedWindow(HWND window)
{
    WndData* d = FindWndData(window);
    HWND parent = ::GetParent(window);
    WndData* pd = FindWndData(parent);
    if (!d || !pd || d->wx->IsTopLevel())
        return nullptr;
    wxRect r = d->wx->GetRect();
    RECT rect{r.x, r.y, r.x + r.width, r.y + r.height};
    CString text = GetWindowTextImpl(*d);
    DWORD style = d->style | WS_CHILD;
    if (d->wx->IsShown())
        style |= WS_VISIBLE;
    else
        style &= ~WS_VISIBLE;
    WndKind kind = WndKind::Generic;
    wxWindow* nw = CreateWxForClass("", "", style, d->exStyle, rect, ContainerWx(*pd), kind);
    if (!nw)
        return nullptr;
    nw->SetFont(d->wx->GetFont());
    nw->MoveAfterInTabOrder(d->wx);
    CString className = d->className;
    int id = d->id;
    DWORD exStyle = d->exStyle;
    ::DestroyWindow(window);
    WndData& nd = RegisterWindow(nw, WndKind::Generic, className, id, style, exStyle);
    nd.text = text;
    nd.own = MakeLayerObject(WndKind::Generic);
    nd.own->m_hWnd = nd.hwnd;
    nd.wnd = nd.own.get();
    PushControlColours(nd.hwnd);
    return nd.hwnd;
}

namespace {

void ApplyPaintedRegion(WndData& d)
{
    GtkWidget* widget = d.wx->GetHandle();
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return;
    // A shape clips what is drawn only for a window of its own on the display.
    gdk_window_ensure_native(window);
    if (d.paintedRegion.empty())
    {
        gdk_window_shape_combine_region(window, nullptr, 0, 0);
        return;
    }
    cairo_region_t* region = cairo_region_create();
    for (const RECT& r : d.paintedRegion)
    {
        cairo_rectangle_int_t cr{r.left, r.top, r.right - r.left, r.bottom - r.top};
        if (cr.width > 0 && cr.height > 0)
            cairo_region_union_rectangle(region, &cr);
    }
    gdk_window_shape_combine_region(window, region, 0, 0);
    cairo_region_destroy(region);
}

void OnRealizeApplyRegion(GtkWidget*, gpointer handle)
{
    if (WndData* d = FindWndData(static_cast<HWND>(handle)))
        ApplyPaintedRegion(*d);
}

} // namespace

void SetWindowPaintedRegion(HWND window, const std::vector<RECT>& rects)
{
    WndData* d = FindWndData(window);
    if (!d || d->kind != WndKind::Generic)
        return;
    d->paintedRegion = rects;
    if (!d->regionOnRealize)
    {
        d->regionOnRealize = true;
        if (GtkWidget* widget = d->wx->GetHandle())
            g_signal_connect(widget, "realize", G_CALLBACK(OnRealizeApplyRegion), window);
    }
    ApplyPaintedRegion(*d);
}

// ---- Popups that belong to a window ------------------------------------------------------------

namespace {

void CancelModeOf(gpointer to)
{
    HWND h = static_cast<HWND>(to);
    if (IsWindow(h))
        ::SendMessage(h, WM_CANCELMODE, 0, 0);
}

void OnWatchedUnmapped(GtkWidget*, gpointer to)
{
    CancelModeOf(to);
}

// A modal dialog or a menu adds a grab of the toolkit's, which shadows every other window.
void OnWatchedGrabbed(GtkWidget*, gboolean wasGrabbed, gpointer to)
{
    if (!wasGrabbed)
        CancelModeOf(to);
}

} // namespace

void CancelModeWhenOutOfReach(HWND watched, HWND to)
{
    WndData* d = FindWndData(watched);
    GtkWidget* widget = d && d->wx ? d->wx->GetHandle() : nullptr;
    if (!widget || !to)
        return;
    g_signal_connect(widget, "unmap", G_CALLBACK(OnWatchedUnmapped), to);
    g_signal_connect(widget, "grab-notify", G_CALLBACK(OnWatchedGrabbed), to);
}

// ---- Own scroll bars and the minimum tracking size ----------------------------------------------

BOOL EnableOwnScrollBars(HWND window)
{
    WndData* d = FindWndData(window);
    if (!d || d->kind != WndKind::Generic)
        return FALSE;
    CreateInnerPanel(*d);
    // The window itself keeps the focus and the keys; the panel only paints and sees the mouse.
    d->inner->SetCanFocus(false);
    d->inner->SetFont(d->wx->GetFont());
    LayoutInnerPanel(*d);
    return TRUE;
}

void UpdateMinTrackSize(HWND window)
{
    WndData* d = FindWndData(window);
    if (!d || !d->wx->IsTopLevel())
        return;
    MINMAXINFO info;
    ::SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    wxSize size(info.ptMinTrackSize.x > 0 ? info.ptMinTrackSize.x : -1,
                info.ptMinTrackSize.y > 0 ? info.ptMinTrackSize.y : -1);
    d->wx->SetMinSize(size);
}
