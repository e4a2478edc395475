// Owner-drawn push buttons with the system button's behaviour (press on the left button, a
// click when it is released inside, the focus and pressed states drawn through WM_DRAWITEM),
// the re-creation of a push button in place when its style becomes BS_OWNERDRAW, and the radio
// groups whose buttons may all be off.

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Controls.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/WndImpl.h"

#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// Keeps the button's state and leaves the drawing to its parent. Change records what happened and
// asks for a repaint, and OnPaint later turns the record into one or two WM_DRAWITEM messages.
// Code that writes pressed has to call Change(ODA_SELECT) itself.
class COwnerDrawButton : public wxWindow
{
public:
    COwnerDrawButton(wxWindow* parent, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, wxID_ANY, pos, size, wxBORDER_NONE | wxWANTS_CHARS)
    {
        // Tells wx that the paint handler covers the whole area, so OnPaint has to clear the
        // background.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &COwnerDrawButton::OnPaint, this);
        // Skip lets wx go on with its own focus handling.
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            Change(ODA_FOCUS);
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            Change(ODA_FOCUS);
        });
    }

    // Can turn false while captured stays true, when the mouse is dragged off the button.
    bool pressed = false;
    // Set for a mouse press only, which keeps it apart from a press with the space bar.
    bool captured = false;
    // The changes the next paint shows: ODA_FOCUS and ODA_SELECT bits, none for a plain repaint.
    UINT pendingChanges = 0;

    void Change(UINT action)
    {
        // Refresh only schedules a paint, so changes gather: a click that also brings the focus
        // leaves ODA_FOCUS | ODA_SELECT for a single paint.
        pendingChanges |= action;
        Refresh();
    }

    // Read at paint time, so several gathered changes are drawn with the latest state.
    UINT CurrentState() const
    {
        UINT s = 0;
        if (!IsEnabled())
            s |= ODS_DISABLED;
        if (HasFocus())
            s |= ODS_FOCUS;
        if (pressed)
            s |= ODS_SELECTED;
        return s;
    }

private:
    // The structure and the device context live only for this call, so the parent must not keep
    // either after the message.
    void SendDraw(HWND parent, WndData& d, wxDC& dc, UINT action, UINT state)
    {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(d.id);
        dis.itemAction = action;
        dis.itemState = state;
        dis.hwndItem = d.hwnd;
        wxSize s = GetClientSize();
        dis.rcItem = RECT{0, 0, s.x, s.y};
        std::unique_ptr<CDeviceContext> device = MakeDeviceForWxDC(&dc, s.x, s.y);
        dis.hDC = device.get();
        // Put back afterwards, so that a paint nested in another leaves the outer one's context
        // current.
        wxDC* previous = GetCurrentPaintDC();
        SetCurrentPaintDC(&dc);
        ::SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(d.id), reinterpret_cast<LPARAM>(&dis));
        SetCurrentPaintDC(previous);
    }

    void OnPaint(wxPaintEvent&)
    {
        // wx wants a wxPaintDC created in a paint handler, even on the path that returns without
        // drawing.
        wxPaintDC dc(this);
        dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
        dc.Clear();
        WndData* d = FindWndDataWx(this);
        HWND parent = d ? ::GetParent(d->hwnd) : nullptr;
        // Taken and cleared before the parent is called, so a change it makes while drawing is
        // kept for the next paint.
        UINT changes = pendingChanges;
        pendingChanges = 0;
        if (!parent)
            return;
        HWND self = d->hwnd;
        UINT state = CurrentState();
        // True only when the focus was gained. With both changes pending on a pressed button, the
        // parent gets ODA_SELECT with ODS_SELECTED, then ODA_FOCUS with ODS_SELECTED | ODS_FOCUS.
        bool focusMark = (changes & ODA_FOCUS) && (state & ODS_FOCUS);
        // A paint clears the window, so a focus change is drawn as the whole button without its
        // focus mark followed by the focus mark itself.
        if (changes & ODA_SELECT)
            SendDraw(parent, *d, dc, ODA_SELECT, focusMark ? (state & ~ODS_FOCUS) : state);
        else
            SendDraw(parent, *d, dc, ODA_DRAWENTIRE, focusMark ? (state & ~ODS_FOCUS) : state);
        // The parent's code has just run and may have destroyed the button, so its data is looked
        // up again instead of reusing d.
        if (focusMark && IsWindow(self) && FindWndData(self))
            SendDraw(parent, *FindWndData(self), dc, ODA_FOCUS, state);
    }
};

COwnerDrawButton* OwnerDrawWidget(const WndData& d)
{
    return d.kind == WndKind::OwnerDrawButton ? dynamic_cast<COwnerDrawButton*>(d.wx) : nullptr;
}

// The right and bottom edges are outside: in a button 80 wide, x = 79 counts and x = 80 does not.
// Coordinates may be negative while the mouse is captured.
bool PointInside(const WndData& d, LPARAM lParam)
{
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    wxSize s = d.wx->GetClientSize();
    return x >= 0 && y >= 0 && x < s.x && y < s.y;
}

// ---- Radio groups -------------------------------------------------------------------------

// Kept on the first button of a group: the member that is never shown and stands for "no button
// checked", and the member the program checked last.
struct RadioGroupData : wxClientData
{
    wxRadioButton* none = nullptr;
    wxRadioButton* checked = nullptr;
};

// The data hangs on the first button, so any member of the group leads to it. Null when r is null
// or the group carries no such data.
RadioGroupData* GroupOf(wxRadioButton* r)
{
    wxRadioButton* first = r ? r->GetFirstInGroup() : nullptr;
    return first ? dynamic_cast<RadioGroupData*>(first->GetClientObject()) : nullptr;
}

} // namespace

wxWindow* CreateOwnerDrawButtonWx(wxWindow* parent, const wxPoint& pos, const wxSize& size)
{
    return new COwnerDrawButton(parent, pos, size);
}

// Sets handled to false for another kind of control or a message it does not cover, so the caller
// can go on with other handling.
LRESULT OwnerDrawButtonProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    COwnerDrawButton* b = OwnerDrawWidget(d);
    handled = b != nullptr;
    if (!b)
        return 0;
    HWND h = d.hwnd;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!b->IsEnabled())
            return 0;
        ::SetFocus(h);
        // Moving the focus runs program code that may destroy the window, after which b and d must
        // not be touched.
        if (!IsWindow(h))
            return 0;
        b->captured = true;
        b->pressed = true;
        // Without the capture, a move or release outside the button would not arrive and it would
        // stay pressed.
        CWnd::FromHandle(h)->SetCapture();
        b->Change(ODA_SELECT);
        return 0;
    case WM_MOUSEMOVE:
        // Acts only when the pointer crosses the edge, so moves within the button cause no
        // repaint.
        if (b->captured && b->pressed != PointInside(d, lParam))
        {
            b->pressed = !b->pressed;
            b->Change(ODA_SELECT);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!b->captured)
            return 0;
        // Worked out before the flags are cleared below, since it depends on pressed.
        bool click = b->pressed && PointInside(d, lParam);
        b->captured = false;
        b->pressed = false;
        // Leaves the capture alone if another window has taken it meanwhile.
        if (::GetCapture() == h)
            ReleaseCapture();
        b->Change(ODA_SELECT);
        // Comes last, because the parent's handler may destroy the button.
        if (click)
            NotifyParentCommand(d, BN_CLICKED);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && b->IsEnabled())
        {
            b->pressed = true;
            b->Change(ODA_SELECT);
        }
        return 0;
    case WM_KEYUP:
        // Requires a press that began with the key; letting go of the space bar during a mouse
        // press does not click.
        if (wParam == VK_SPACE && b->pressed && !b->captured)
        {
            b->pressed = false;
            b->Change(ODA_SELECT);
            NotifyParentCommand(d, BN_CLICKED);
        }
        return 0;
    case BM_GETSTATE: {
        LRESULT s = 0;
        if (b->pressed)
            s |= BST_PUSHED;
        if (b->HasFocus())
            s |= BST_FOCUS;
        return s;
    }
    case BM_SETSTATE:
        // Changes the look only; no click is sent.
        if (b->pressed != (wParam != 0))
        {
            b->pressed = wParam != 0;
            b->Change(ODA_SELECT);
        }
        return 0;
    case BM_GETCHECK: return BST_UNCHECKED;
    case BM_SETCHECK: return 0;
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    default:
        handled = false;
        return 0;
    }
}

// Runs the button's own press handling for the four mouse messages it tracks; false tells the
// caller that nothing was done.
bool OwnerDrawButtonMouseDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WndData* d = FindWndData(hwnd);
    if (!d || !OwnerDrawWidget(*d))
        return false;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: {
        bool handled = false;
        OwnerDrawButtonProc(*d, message, wParam, lParam, handled);
        return handled;
    }
    default: return false;
    }
}

bool IsOwnerDrawButtonPressed(HWND button)
{
    WndData* d = FindWndData(button);
    COwnerDrawButton* b = d ? OwnerDrawWidget(*d) : nullptr;
    return b && b->pressed;
}

// OnPaint clears the record before it sends WM_DRAWITEM, so this gives 0 while the parent draws
// unless something changed since.
UINT GetOwnerDrawPendingChanges(HWND button)
{
    WndData* d = FindWndData(button);
    COwnerDrawButton* b = d ? OwnerDrawWidget(*d) : nullptr;
    return b ? b->pendingChanges : 0;
}

// Swaps the widget behind the same WndData: the new one is built beside the old, takes over its
// properties and place, and only then is the old one destroyed. Returns false without changes for
// another kind or a widget with no parent.
bool RecreateAsOwnerDrawButton(WndData& d)
{
    if (d.kind != WndKind::PushButton)
        return false;
    wxWindow* old = d.wx;
    wxWindow* parent = old->GetParent();
    if (!parent)
        return false;
    // Read while d still refers to the old widget; it is stored in d.text after the swap.
    CString text = GetWindowTextImpl(d);
    bool hadFocus = old->HasFocus();
    auto* w = new COwnerDrawButton(parent, old->GetPosition(), old->GetSize());
    w->SetFont(old->GetFont());
    w->SetMinSize(wxSize(0, 0));
    // Needs the old widget still present as a sibling, so it precedes Destroy.
    w->MoveAfterInTabOrder(old);
    if (!old->IsEnabled())
        w->Disable();
    ReplaceWindowWidget(d, w, WndKind::OwnerDrawButton);
    d.text = text;
    old->Destroy();
    // Shown only now that the old widget is gone: GTK maps a widget made inside a shown window
    // only when it is shown again.
    w->Hide();
    // Visibility follows the style bit, not the old widget's state.
    if (d.style & WS_VISIBLE)
        w->Show();
    if (hadFocus)
        w->SetFocus();
    w->Refresh();
    return true;
}

// A group starts at WS_GROUP or at the parent's first radio button; later buttons without the
// style join the group before them.
wxWindow* CreateRadioButtonWx(wxWindow* parent, const wxString& label, const wxPoint& pos, const wxSize& size,
                              DWORD style)
{
    bool startsGroup = (style & WS_GROUP) != 0;
    if (!startsGroup)
    {
        startsGroup = true;
        for (wxWindow* c : parent->GetChildren())
            if (dynamic_cast<wxRadioButton*>(c))
                startsGroup = false;
    }
    auto* r = new wxRadioButton(parent, wxID_ANY, label, pos, size, startsGroup ? wxRB_GROUP : 0);
    if (startsGroup)
    {
        // Made directly after the first button and without wxRB_GROUP, so that wx puts it in the
        // same group.
        auto* none = new wxRadioButton(parent, wxID_ANY, wxString(), wxPoint(-100, -100), wxSize(1, 1), 0);
        none->Hide();
        none->Disable();
        // A GTK radio group keeps one member active, so without this the first visible button
        // would start out checked.
        none->SetValue(true);
        auto* data = new RadioGroupData;
        data->none = none;
        data->checked = none;
        // wx takes ownership of the data and deletes it with the button.
        r->SetClientObject(data);
    }
    return r;
}

void SetRadioCheck(WndData& d, bool on)
{
    auto* r = dynamic_cast<wxRadioButton*>(d.wx);
    if (!r)
        return;
    RadioGroupData* g = GroupOf(r);
    if (on)
    {
        r->SetValue(true);
        if (g)
            g->checked = r;
        return;
    }
    // Unchecking a button that is already off must not clear the one that is on.
    if (!r->GetValue())
        return;
    if (g)
    {
        // A radio button cannot simply be switched off in GTK, so the hidden member is switched on
        // in its place.
        g->none->SetValue(true);
        g->checked = g->none;
    }
    else
        r->SetValue(false);
}

void RadioClicked(WndData& d)
{
    auto* r = dynamic_cast<wxRadioButton*>(d.wx);
    RadioGroupData* g = r ? GroupOf(r) : nullptr;
    if (!g)
        return;
    // With A checked and B clicked, GTK has already turned B on; checked still names A, so A is
    // set again and B goes off until the program calls SetRadioCheck.
    if ((d.style & BS_TYPEMASK) == BS_RADIOBUTTON)
    {
        // The program checks a button of this kind itself: GTK's own change is taken back.
        if (g->checked && g->checked != r)
            g->checked->SetValue(true);
        else if (!g->checked)
            r->SetValue(false);
    }
    else
        g->checked = r;
}

void SetCaptionReadableWhenDisabled(HWND button, bool readable)
{
    WndData* d = FindWndData(button);
    if (!d || (d->kind != WndKind::CheckBox && d->kind != WndKind::RadioButton))
        return;
    GtkWidget* w = d->wx->GetHandle();
    // Null when the button has no child widget, in which case there is no caption to style.
    GtkWidget* label = w && GTK_IS_BIN(w) ? gtk_bin_get_child(GTK_BIN(w)) : nullptr;
    if (!label)
        return;
    constexpr const char* kKey = "ardeno-readable-caption";
    GtkStyleContext* context = gtk_widget_get_style_context(label);
    // Removes the provider of an earlier call so that they do not pile up; clearing the key also
    // drops the label's reference to it.
    if (auto* old = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(label), kKey)))
    {
        gtk_style_context_remove_provider(context, GTK_STYLE_PROVIDER(old));
        g_object_set_data(G_OBJECT(label), kKey, nullptr);
    }
    if (!readable)
        return;
    // The caption keeps the button text colour in every state.
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // The colour is fixed at this moment, so a later change of system colours needs another call.
    gchar* css = g_strdup_printf("label, label:disabled, label:backdrop:disabled { color: rgb(%d,%d,%d); }",
                                 GetRValue(text), GetGValue(text), GetBValue(text));
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    g_free(css);
    // One step above the user priority, so the rule wins over the theme's colour for disabled
    // text.
    gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_USER + 1);
    // Hands the reference from gtk_css_provider_new to the label, which releases it when the key
    // is cleared or the label is destroyed.
    g_object_set_data_full(G_OBJECT(label), kKey, provider, g_object_unref);
}
