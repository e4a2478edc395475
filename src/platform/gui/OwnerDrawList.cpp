// Owner-drawn list boxes (LBS_OWNERDRAWFIXED): a window the layer draws itself, with rows of one
// height that the parent gives once (WM_MEASUREITEM) and that the parent draws row by row
// (WM_DRAWITEM), and the list box's messages, selection by keys and mouse, and notifications.
// GTK's list views decide row heights, colours and focus marks themselves, so they cannot
// stand in here.

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Controls.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/WndImpl.h"

#include <wx/dcclient.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The height of a row while the parent has not given one.
constexpr int kDefaultItemHeight = 16;

struct ListItem
{
    CString text;
    uintptr_t data = 0;
    bool selected = false;
};

class COwnerDrawList : public wxWindow
{
public:
    COwnerDrawList(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style)
        : wxWindow(parent, wxID_ANY, pos, size, style | wxVSCROLL | wxWANTS_CHARS)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &COwnerDrawList::OnPaint, this);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            Refresh();
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            Refresh();
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            e.Skip();
            UpdateScrollBar();
            Refresh();
        });
        Bind(wxEVT_SCROLLWIN_TOP, &COwnerDrawList::OnScroll, this);
        Bind(wxEVT_SCROLLWIN_BOTTOM, &COwnerDrawList::OnScroll, this);
        Bind(wxEVT_SCROLLWIN_LINEUP, &COwnerDrawList::OnScroll, this);
        Bind(wxEVT_SCROLLWIN_LINEDOWN, &COwnerDrawList::OnScroll, this);
        Bind(wxEVT_SCROLLWIN_PAGEUP, &COwnerDrawList::OnScroll, this);
        Bind(wxEVT_SCROLLWIN_PAGEDOWN, &COwnerDrawList::OnScroll, this);
        Bind(wxEVT_SCROLLWIN_THUMBTRACK, &COwnerDrawList::OnScroll, this);
        Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &COwnerDrawList::OnScroll, this);
    }

    std::vector<ListItem> items;
    int top = 0;
    int caret = -1;     // the row with the focus rectangle
    int current = -1;   // the selected row of a single-selection list
    int anchor = -1;    // where a shift-extended selection starts
    int itemHeight = 0; // 0 until the parent was asked
    HWND self = nullptr;
    DWORD style = 0;

    bool Multi() const { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    int Count() const { return static_cast<int>(items.size()); }
    bool In(int i) const { return i >= 0 && i < Count(); }

    int ItemHeight()
    {
        if (itemHeight > 0)
            return itemHeight;
        itemHeight = kDefaultItemHeight;
        WndData* d = FindWndData(self);
        HWND parent = d ? ::GetParent(self) : nullptr;
        if (parent)
        {
            MEASUREITEMSTRUCT mis;
            mis.CtlType = ODT_LISTBOX;
            mis.CtlID = static_cast<UINT>(d->id);
            mis.itemID = 0;
            mis.itemWidth = static_cast<UINT>(GetClientSize().x);
            mis.itemHeight = kDefaultItemHeight;
            ::SendMessage(parent, WM_MEASUREITEM, static_cast<WPARAM>(d->id), reinterpret_cast<LPARAM>(&mis));
            if (mis.itemHeight > 0 && mis.itemHeight < 256)
                itemHeight = static_cast<int>(mis.itemHeight);
        }
        return itemHeight;
    }

    // Rows that fit the client area whole (at least 1).
    int PageRows()
    {
        int h = GetClientSize().y;
        return std::max(1, h / ItemHeight());
    }

    int MaxTop()
    {
        return std::max(0, Count() - PageRows());
    }

    void SetTop(int t)
    {
        t = std::clamp(t, 0, MaxTop());
        if (t != top)
        {
            top = t;
            Refresh();
        }
        UpdateScrollBar();
    }

    void EnsureVisible(int i)
    {
        if (!In(i))
            return;
        if (i < top)
            SetTop(i);
        else if (i >= top + PageRows())
            SetTop(i - PageRows() + 1);
    }

    // While the window's drawing is off (WM_SETREDRAW FALSE) the bar waits for the next paint.
    bool scrollPending = false;

    void UpdateScrollBar()
    {
        if (IsFrozen())
        {
            scrollPending = true;
            return;
        }
        scrollPending = false;
        int page = PageRows();
        SetScrollbar(wxVERTICAL, top, page, Count() > page ? Count() : 0);
    }

    void Changed()
    {
        if (top > MaxTop())
            top = MaxTop();
        UpdateScrollBar();
        if (!IsFrozen())
            Refresh();
    }

    RECT ItemRect(int i)
    {
        int h = ItemHeight();
        int w = GetClientSize().x;
        return RECT{0, (i - top) * h, w, (i - top + 1) * h};
    }

    int RowAt(int y)
    {
        if (y < 0)
            return -1;
        int row = top + y / ItemHeight();
        return In(row) ? row : -1;
    }

    bool IsSelected(int i) const
    {
        if (!In(i))
            return false;
        return Multi() ? items[static_cast<size_t>(i)].selected : i == current;
    }

private:
    void OnScroll(wxScrollWinEvent& e)
    {
        if (e.GetOrientation() != wxVERTICAL)
            return;
        wxEventType t = e.GetEventType();
        int page = PageRows();
        if (t == wxEVT_SCROLLWIN_TOP)
            SetTop(0);
        else if (t == wxEVT_SCROLLWIN_BOTTOM)
            SetTop(MaxTop());
        else if (t == wxEVT_SCROLLWIN_LINEUP)
            SetTop(top - 1);
        else if (t == wxEVT_SCROLLWIN_LINEDOWN)
            SetTop(top + 1);
        else if (t == wxEVT_SCROLLWIN_PAGEUP)
            SetTop(top - page);
        else if (t == wxEVT_SCROLLWIN_PAGEDOWN)
            SetTop(top + page);
        else
            SetTop(e.GetPosition());
    }

    void SendDraw(HWND parent, WndData& d, CDeviceContext* device, int row, UINT state)
    {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(d.id);
        dis.itemID = static_cast<UINT>(row);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = d.hwnd;
        dis.hDC = device;
        dis.rcItem = ItemRect(row);
        dis.itemData = In(row) ? items[static_cast<size_t>(row)].data : 0;
        ::SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(d.id), reinterpret_cast<LPARAM>(&dis));
    }

    void OnPaint(wxPaintEvent&)
    {
        if (scrollPending)
            UpdateScrollBar();
        wxPaintDC dc(this);
        wxSize s = GetClientSize();
        WndData* d = FindWndData(self);
        if (!d)
            return;
        std::unique_ptr<CDeviceContext> device = MakeDeviceForWxDC(&dc, s.x, s.y);
        if (!device)
            return;
        wxDC* previous = GetCurrentPaintDC();
        SetCurrentPaintDC(&dc);
        HWND h = self;
        // As on the system, the device comes with the window's font selected.
        if (CWnd* w = CWnd::FromHandle(h))
            if (CFont* font = w->GetFont(); font && font->GetSafeHandle())
                device->SelectObject(static_cast<HGDIOBJ>(font->GetSafeHandle()));
        // The background first: the window's own erase (a list may draw over it), else the
        // window colour.
        if (!::SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(device.get()), 0))
        {
            RECT all{0, 0, s.x, s.y};
            device->FillSolidRect(&all, GetSysColor(COLOR_WINDOW));
        }
        HWND parent = IsWindow(h) ? ::GetParent(h) : nullptr;
        if (parent)
        {
            int rows = s.y / ItemHeight() + 1;
            bool focused = HasFocus();
            for (int i = top; i <= top + rows && i <= Count() && IsWindow(h); ++i)
            {
                UINT state = 0;
                if (IsSelected(i))
                    state |= ODS_SELECTED;
                if (focused && i == caret && In(i))
                    state |= ODS_FOCUS;
                if (!IsEnabled())
                    state |= ODS_DISABLED;
                WndData* data = FindWndData(h);
                if (!data)
                    break;
                SendDraw(parent, *data, device.get(), i, state);
            }
        }
        SetCurrentPaintDC(previous);
    }
};

COwnerDrawList* ListOf(const WndData& d)
{
    return d.kind == WndKind::OwnerDrawList ? dynamic_cast<COwnerDrawList*>(d.wx) : nullptr;
}

int CompareItemTexts(const CString& a, const CString& b)
{
    return a.CompareNoCase(b);
}

int FindRow(const COwnerDrawList& l, int startAfter, const char* text, bool exact)
{
    int n = l.Count();
    if (n == 0 || !text)
        return LB_ERR;
    size_t len = std::strlen(text);
    int start = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k)
    {
        int i = (start + k) % n;
        const CString& t = l.items[static_cast<size_t>(i)].text;
        if (exact ? t.CompareNoCase(text) == 0
                  : static_cast<size_t>(t.GetLength()) >= len &&
                        CompareNoCase1252(t.view().substr(0, len), text) == 0)
            return i;
    }
    return LB_ERR;
}

void Notify(WndData& d, UINT code)
{
    if (d.style & LBS_NOTIFY)
        NotifyParentCommand(d, code);
}

// Moves the caret (and a single selection) as a key or click does; notifies a change.
void MoveTo(WndData& d, COwnerDrawList& l, int row, bool extend, bool toggle)
{
    if (!l.In(row))
        return;
    HWND h = d.hwnd;
    bool changed = false;
    if (!l.Multi())
    {
        changed = l.current != row;
        l.current = row;
    }
    else if (d.style & LBS_EXTENDEDSEL)
    {
        if (toggle)
        {
            l.items[static_cast<size_t>(row)].selected = !l.items[static_cast<size_t>(row)].selected;
            l.anchor = row;
            changed = true;
        }
        else
        {
            if (!extend || l.anchor < 0)
                l.anchor = row;
            int a = std::min(l.anchor, row);
            int b = std::max(l.anchor, row);
            for (int i = 0; i < l.Count(); ++i)
            {
                bool s = i >= a && i <= b;
                if (l.items[static_cast<size_t>(i)].selected != s)
                {
                    l.items[static_cast<size_t>(i)].selected = s;
                    changed = true;
                }
            }
        }
    }
    else if (toggle)
    {
        l.items[static_cast<size_t>(row)].selected = !l.items[static_cast<size_t>(row)].selected;
        changed = true;
    }
    l.caret = row;
    l.EnsureVisible(row);
    l.Refresh();
    if (changed && FindWndData(h))
        Notify(d, LBN_SELCHANGE);
}

// The target row of a navigation key; -1 for other keys.
int KeyTarget(COwnerDrawList& l, UINT vk)
{
    int n = l.Count();
    if (n == 0)
        return -1;
    int from = l.Multi() ? l.caret : l.current;
    if (from < 0)
        from = l.caret;
    int page = l.PageRows();
    switch (vk)
    {
    case VK_UP:
    case VK_LEFT: return from < 0 ? 0 : std::max(0, from - 1);
    case VK_DOWN:
    case VK_RIGHT: return from < 0 ? 0 : std::min(n - 1, from + 1);
    case VK_PRIOR: return from < 0 ? 0 : std::max(0, from - page + 1);
    case VK_NEXT: return from < 0 ? 0 : std::min(n - 1, from + page - 1);
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    default: return -1;
    }
}

// Asks the owner (through the parent) what a key or character should do: -2 done, -1 the
// default, else the row to go to.
LRESULT AskItemQuestion(WndData& d, COwnerDrawList& l, UINT message, UINT code)
{
    HWND parent = ::GetParent(d.hwnd);
    if (!parent || !(d.style & LBS_WANTKEYBOARDINPUT))
        return -1;
    int caret = l.caret < 0 ? 0 : l.caret;
    return ::SendMessage(parent, message, MAKEWPARAM(code, static_cast<unsigned>(caret)),
                         reinterpret_cast<LPARAM>(d.hwnd));
}

// The owner's answer to a key or character: true when it settled it (done, or a row to go to).
bool OwnerSettled(WndData& d, COwnerDrawList& l, UINT message, UINT code)
{
    HWND h = d.hwnd;
    LRESULT answer = AskItemQuestion(d, l, message, code);
    if (!FindWndData(h) || answer == -2)
        return true;
    if (answer >= 0)
    {
        MoveTo(d, l, static_cast<int>(answer), false, false);
        return true;
    }
    return false;
}

bool KeyDefault(WndData& d, COwnerDrawList& l, UINT vk)
{
    if (OwnerSettled(d, l, WM_VKEYTOITEM, vk))
        return true;
    if (vk == VK_SPACE && (d.style & LBS_MULTIPLESEL) && l.In(l.caret))
    {
        MoveTo(d, l, l.caret, false, true);
        return true;
    }
    int target = KeyTarget(l, vk);
    if (target < 0)
        return false;
    if (d.style & LBS_MULTIPLESEL)
    {
        l.caret = target;
        l.EnsureVisible(target);
        l.Refresh();
        return true;
    }
    MoveTo(d, l, target, GetKeyState(VK_SHIFT) < 0, false);
    return true;
}

bool CharDefault(WndData& d, COwnerDrawList& l, UINT ch)
{
    if (OwnerSettled(d, l, WM_CHARTOITEM, ch))
        return true;
    if (ch < 32)
        return false;
    char text[2] = {static_cast<char>(ch), 0};
    int found = FindRow(l, l.Multi() ? l.caret : l.current, text, false);
    if (found >= 0)
        MoveTo(d, l, found, false, false);
    return true;
}

bool MouseDefault(WndData& d, COwnerDrawList& l, UINT message, WPARAM flags, LPARAM lParam)
{
    HWND h = d.hwnd;
    int row = l.RowAt(GET_Y_LPARAM(lParam));
    switch (message)
    {
    case WM_LBUTTONDOWN:
        if (!l.IsEnabled())
            return true;
        if (::GetFocus() != h)
            ::SetFocus(h);
        if (!FindWndData(h))
            return true;
        if (row >= 0)
            MoveTo(d, l, row, (flags & MK_SHIFT) != 0,
                   (d.style & LBS_MULTIPLESEL) || ((d.style & LBS_EXTENDEDSEL) && (flags & MK_CONTROL)));
        return true;
    case WM_LBUTTONDBLCLK:
        if (row >= 0)
            Notify(d, LBN_DBLCLK);
        return true;
    case WM_MOUSEWHEEL: {
        short delta = static_cast<short>(HIWORD(flags));
        l.SetTop(l.top - delta / 40);
        return true;
    }
    default: return false;
    }
}

} // namespace

wxWindow* CreateOwnerDrawListWx(wxWindow* parent, const wxPoint& pos, const wxSize& size, DWORD style, bool bordered)
{
    long s = bordered ? wxBORDER_SIMPLE : wxBORDER_NONE;
    if (style & LBS_DISABLENOSCROLL)
        s |= wxALWAYS_SHOW_SB;
    auto* l = new COwnerDrawList(parent, pos, size, s);
    l->style = style;
    return l;
}

void NoteOwnerDrawListHandle(WndData& d)
{
    if (COwnerDrawList* l = ListOf(d))
    {
        l->self = d.hwnd;
        l->style = d.style;
    }
}

bool OwnerDrawListInputDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WndData* d = FindWndData(hwnd);
    COwnerDrawList* l = d ? ListOf(*d) : nullptr;
    if (!l)
        return false;
    l->style = d->style;
    switch (message)
    {
    case WM_KEYDOWN: return KeyDefault(*d, *l, static_cast<UINT>(wParam));
    case WM_CHAR: return CharDefault(*d, *l, static_cast<UINT>(wParam));
    default: return MouseDefault(*d, *l, message, wParam, lParam);
    }
}

LRESULT OwnerDrawListProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    COwnerDrawList* l = ListOf(d);
    handled = l != nullptr;
    if (!l)
        return 0;
    l->style = d.style;
    l->self = d.hwnd;
    int index = static_cast<int>(static_cast<intptr_t>(wParam));
    auto* text = reinterpret_cast<const char*>(lParam);
    const bool multi = l->Multi();
    auto insertAt = [&](int at, const char* t) -> LRESULT {
        try
        {
            ListItem item;
            item.text = t ? t : "";
            l->items.insert(l->items.begin() + at, std::move(item));
        }
        catch (const std::bad_alloc&)
        {
            return LB_ERRSPACE;
        }
        if (l->current >= at)
            ++l->current;
        if (l->caret >= at)
            ++l->caret;
        if (l->caret < 0)
            l->caret = 0;
        l->Changed();
        return at;
    };
    switch (message)
    {
    case LB_ADDSTRING: {
        int n = l->Count();
        int at = n;
        if (d.style & LBS_SORT)
        {
            CString t(text ? text : "");
            at = 0;
            while (at < n && CompareItemTexts(l->items[static_cast<size_t>(at)].text, t) <= 0)
                ++at;
        }
        return insertAt(at, text);
    }
    case LB_INSERTSTRING: {
        int n = l->Count();
        if (index > n || index < -1)
            return LB_ERR;
        return insertAt(index < 0 ? n : index, text);
    }
    case LB_DELETESTRING: {
        if (!l->In(index))
            return LB_ERR;
        l->items.erase(l->items.begin() + index);
        if (l->current == index)
            l->current = -1;
        else if (l->current > index)
            --l->current;
        if (l->caret >= l->Count())
            l->caret = l->Count() - 1;
        l->Changed();
        return l->Count();
    }
    case LB_RESETCONTENT:
        l->items.clear();
        l->current = -1;
        l->caret = -1;
        l->anchor = -1;
        l->top = 0;
        l->Changed();
        return 0;
    case LB_GETCOUNT: return l->Count();
    case LB_GETCURSEL:
        if (multi)
            return l->caret;
        return l->current;
    case LB_SETCURSEL:
        if (multi)
            return LB_ERR;
        if (!l->In(index))
        {
            l->current = -1;
            l->Refresh();
            return LB_ERR;
        }
        l->current = index;
        l->caret = index;
        l->EnsureVisible(index);
        l->Refresh();
        return index;
    case LB_GETTEXT: {
        if (!l->In(index))
            return LB_ERR;
        const CString& t = l->items[static_cast<size_t>(index)].text;
        if (char* b = reinterpret_cast<char*>(lParam))
        {
            std::memcpy(b, t.GetString(), static_cast<size_t>(t.GetLength()));
            b[t.GetLength()] = 0;
        }
        return t.GetLength();
    }
    case LB_GETTEXTLEN: return l->In(index) ? l->items[static_cast<size_t>(index)].text.GetLength() : LB_ERR;
    case LB_FINDSTRING: return FindRow(*l, index, text, false);
    case LB_FINDSTRINGEXACT: return FindRow(*l, index, text, true);
    case LB_SELECTSTRING: {
        int found = FindRow(*l, index, text, false);
        if (found >= 0 && !multi)
        {
            l->current = found;
            l->caret = found;
            l->EnsureVisible(found);
            l->Refresh();
        }
        return found;
    }
    case LB_SETITEMDATA:
        if (!l->In(index))
            return LB_ERR;
        l->items[static_cast<size_t>(index)].data = static_cast<uintptr_t>(lParam);
        return 0;
    case LB_GETITEMDATA:
        if (!l->In(index))
            return LB_ERR;
        return static_cast<LRESULT>(l->items[static_cast<size_t>(index)].data);
    case LB_GETSEL: return l->In(index) ? (l->IsSelected(index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        if (!multi)
            return LB_ERR;
        int i = static_cast<int>(lParam);
        if (i == -1)
        {
            for (ListItem& item : l->items)
                item.selected = wParam != 0;
            l->Refresh();
            return 0;
        }
        if (!l->In(i))
            return LB_ERR;
        l->items[static_cast<size_t>(i)].selected = wParam != 0;
        l->caret = i;
        l->anchor = i;
        l->Refresh();
        return 0;
    }
    case LB_GETSELCOUNT: {
        if (!multi)
            return LB_ERR;
        return static_cast<LRESULT>(
            std::count_if(l->items.begin(), l->items.end(), [](const ListItem& i) { return i.selected; }));
    }
    case LB_GETTOPINDEX: return l->top;
    case LB_SETTOPINDEX:
        if (!l->In(index) && !(index == 0 && l->Count() == 0))
            return LB_ERR;
        l->SetTop(index);
        return 0;
    case LB_GETCARETINDEX: return l->caret;
    case LB_SETCARETINDEX:
        if (!l->In(index))
            return LB_ERR;
        l->caret = index;
        if (!multi)
            l->current = index;
        l->EnsureVisible(index);
        l->Refresh();
        return 0;
    case LB_GETITEMRECT: {
        // The first row's place answers even in an empty list (its height is the row height).
        if (!l->In(index) && index != 0)
            return LB_ERR;
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = l->ItemRect(index);
        return 1;
    }
    case LB_SETITEMHEIGHT:
        if (LOWORD(static_cast<uintptr_t>(lParam)) == 0 || LOWORD(static_cast<uintptr_t>(lParam)) > 255)
            return LB_ERR;
        l->itemHeight = LOWORD(static_cast<uintptr_t>(lParam));
        l->Changed();
        return 0;
    case LB_GETITEMHEIGHT: return l->ItemHeight();
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        OwnerDrawListInputDefault(d.hwnd, message, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
        // Asked from the paint: the default erase fills the client area with the window colour.
        if (auto* device = reinterpret_cast<CDeviceContext*>(wParam))
        {
            wxSize s = l->GetClientSize();
            RECT all{0, 0, s.x, s.y};
            device->FillSolidRect(&all, GetSysColor(COLOR_WINDOW));
            return 1;
        }
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL:
        // A scroll request sent to the list moves it as its bar would.
        switch (LOWORD(wParam))
        {
        case SB_LINEUP: l->SetTop(l->top - 1); break;
        case SB_LINEDOWN: l->SetTop(l->top + 1); break;
        case SB_PAGEUP: l->SetTop(l->top - l->PageRows()); break;
        case SB_PAGEDOWN: l->SetTop(l->top + l->PageRows()); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: l->SetTop(static_cast<int>(HIWORD(wParam))); break;
        case SB_TOP: l->SetTop(0); break;
        case SB_BOTTOM: l->SetTop(l->MaxTop()); break;
        default: break;
        }
        return 0;
    default:
        handled = false;
        return 0;
    }
}
