/*
 * Asks a control's parent which colours the control should have and puts the answer on the GTK
 * widget, and also keeps the list of window observers. A push finds the control's kind, sends the
 * matching colour message with a scratch device context, then reads the text colour from that
 * context and the background from the returned brush. Observers are asked before the parent, and
 * the first to answer decides. The colours applied are remembered in the window's data, so an
 * unchanged answer does no work and the theme's look can be restored later.
 */
#include "platform/gui/CtlColor.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WindowObserver.h"
#include "platform/gui/WndImpl.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The list holds plain pointers and owns none of the observers. Being a local static, it is built
// on first use, so registration works even during static initialisation.
std::vector<CWindowObserver*>& Observers()
{
    static std::vector<CWindowObserver*> o;
    return o;
}

// Windows whose push is running: a handler that invalidates its control asks no second time.
std::vector<HWND>& Pushing()
{
    static std::vector<HWND> p;
    return p;
}

wxColour ToWxColour(COLORREF c)
{
    return wxColour(static_cast<unsigned char>(GetRValue(c)), static_cast<unsigned char>(GetGValue(c)),
                    static_cast<unsigned char>(GetBValue(c)));
}

// The kind depends on state as well as on class: a disabled edit or combo box asks as a static, so
// enabling or disabling it can change its colours. A result of -1 means the window is never asked.
int KindFor(const WndData& d)
{
    bool enabled = d.wx->IsThisEnabled();
    switch (d.kind)
    {
    case WndKind::Edit:
    case WndKind::Combo:
    case WndKind::ComboList: return enabled ? static_cast<int>(CTLCOLOR_EDIT) : static_cast<int>(CTLCOLOR_STATIC);
    case WndKind::ListBox: return CTLCOLOR_LISTBOX;
    case WndKind::PushButton: return CTLCOLOR_BTN;
    case WndKind::Static:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::GroupBox: return CTLCOLOR_STATIC;
    case WndKind::ScrollBar: return CTLCOLOR_SCROLLBAR;
    case WndKind::Dialog: return CTLCOLOR_DLG;
    default: return -1;
    }
}

// A list box's rows: wx's own background colour covers the rows' text on GTK 3, so the colour
// goes to the list view through a style sheet of the widget's own.
void SetListBackground(WndData& d, std::optional<COLORREF> colour)
{
    GtkWidget* outer = d.wx->GetHandle();
    GtkWidget* view = outer && GTK_IS_BIN(outer) ? gtk_bin_get_child(GTK_BIN(outer)) : nullptr;
    if (!view)
        return;
    GtkStyleContext* context = gtk_widget_get_style_context(view);
    auto* old = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(view), "ardeno-colours"));
    // The previous style sheet goes first, otherwise one would pile up on the view with each
    // change of colour. Clearing the data entry also releases the reference it held.
    if (old)
    {
        gtk_style_context_remove_provider(context, GTK_STYLE_PROVIDER(old));
        g_object_set_data(G_OBJECT(view), "ardeno-colours", nullptr);
    }
    if (!colour)
        return;
    // The longest text, with three components of 255, takes 68 characters and the terminator, so
    // it fits. Selected rows are left out of the rule and keep the theme's highlight.
    char css[96];
    std::snprintf(css, sizeof css, "treeview.view:not(:selected) { background-color: rgb(%d,%d,%d); }", GetRValue(*colour),
                  GetGValue(*colour), GetBValue(*colour));
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    // The style context takes its own reference, so the one from creation passes to the view's
    // data and is dropped when the entry is replaced or the view goes away.
    g_object_set_data_full(G_OBJECT(view), "ardeno-colours", provider, g_object_unref);
}

// Does nothing unless colours were pushed before, so a control that always had the theme's look is
// not repainted.
void ApplyTheme(WndData& d)
{
    if (!d.coloursPushed)
        return;
    d.coloursPushed = false;
    d.wx->SetForegroundColour(wxNullColour);
    if (d.kind == WndKind::ListBox)
        SetListBackground(d, std::nullopt);
    else
        d.wx->SetBackgroundColour(wxNullColour);
    d.wx->Refresh();
}

void ApplyColours(WndData& d, COLORREF text, COLORREF background)
{
    // The same pair of colours as last time ends here, which spares a repaint on each repeated
    // push.
    if (d.coloursPushed && d.pushedText == text && d.pushedBackground == background)
        return;
    d.coloursPushed = true;
    d.pushedText = text;
    d.pushedBackground = background;
    d.wx->SetForegroundColour(ToWxColour(text));
    if (d.kind == WndKind::ListBox)
        SetListBackground(d, background);
    else
        d.wx->SetBackgroundColour(ToWxColour(background));
    if (d.inner)
        d.inner->SetBackgroundColour(ToWxColour(background));
    d.wx->Refresh();
}

} // namespace

namespace {

// The colour messages in their numeric order and the kind each one carries: the kinds of the
// dialog and the scroll bar do not follow the order of their messages.
constexpr UINT kKindOfMessage[] = {CTLCOLOR_MSGBOX, CTLCOLOR_EDIT, CTLCOLOR_LISTBOX, CTLCOLOR_BTN,
                                   CTLCOLOR_DLG, CTLCOLOR_SCROLLBAR, CTLCOLOR_STATIC};

} // namespace

int CtlColorKindOfMessage(UINT message)
{
    if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC)
        return -1;
    // For example WM_CTLCOLORDLG is 4 past WM_CTLCOLORMSGBOX, and entry 4 of the table is
    // CTLCOLOR_DLG, whose value is 5.
    return static_cast<int>(kKindOfMessage[message - WM_CTLCOLORMSGBOX]);
}

UINT CtlColorMessageOfKind(int kind)
{
    for (UINT i = 0; i < std::size(kKindOfMessage); ++i)
        if (static_cast<int>(kKindOfMessage[i]) == kind)
            return WM_CTLCOLORMSGBOX + i;
    return 0;
}

void PushControlColours(HWND control)
{
    WndData* d = FindWndData(control);
    if (!d || d->destroying || !d->wnd)
        return;
    int kind = KindFor(*d);
    if (kind < 0)
        return;
    // A dialog answers for itself; any other control needs a living parent to ask.
    HWND target = d->kind == WndKind::Dialog ? control : ::GetParent(control);
    if (!target || !IsWindow(target))
        return;
    auto& pushing = Pushing();
    if (std::find(pushing.begin(), pushing.end(), control) != pushing.end())
        return;
    pushing.push_back(control);

    // Nothing is painted on this context. It carries the default colours to the handler and brings
    // its text colour back, so a handler that only returns a brush gets the system's window text
    // colour.
    CDC dc(CreateMemoryDevice(96));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    UINT message = CtlColorMessageOfKind(kind);
    LRESULT answer = 0;
    if (!AskObserversCtlColor(target, message, dc.GetSafeHdc(), control, &answer))
        answer = ::SendMessage(target, message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(control));
    // Looked up again, because pushes of other controls nested in the handler may have moved the
    // vector's storage.
    pushing.erase(std::find(pushing.begin(), pushing.end(), control));

    // The handler may have destroyed the control, so the earlier pointer must not be used from
    // here on.
    d = FindWndData(control);
    if (!d || d->destroying)
        return;
    // The background is taken from the brush alone; a background colour the handler set on the
    // context is not read.
    auto brush = reinterpret_cast<HBRUSH>(answer);
    // GTK push buttons keep the theme's look; the question is still asked, for the handlers.
    if (d->kind == WndKind::PushButton || !brush || brush == GetStockObject(NULL_BRUSH) || brush->kind != GdiKind::Brush || brush->brush.lbStyle != BS_SOLID)
        ApplyTheme(*d);
    else
        ApplyColours(*d, dc.GetTextColor(), brush->brush.lbColor);
}

void PushColoursOfTree(HWND root)
{
    std::vector<HWND> all{root};
    // Walks level by level by index, since the vector grows during the loop. All windows are
    // collected before the first push, as handlers may create or destroy windows; one that has
    // gone by then is skipped by its handle.
    for (size_t i = 0; i < all.size(); ++i)
        if (WndData* d = FindWndData(all[i]))
            for (wxWindow* c : ContainerWx(*d)->GetChildren())
                if (WndData* cd = FindWndDataWx(c); cd && !c->IsTopLevel())
                    all.push_back(cd->hwnd);
    for (HWND h : all)
        PushControlColours(h);
}

void SetControlTextLook(HWND control, COLORREF text, bool underline)
{
    WndData* d = FindWndData(control);
    if (!d)
        return;
    d->wx->SetForegroundColour(ToWxColour(text));
    wxFont font = d->wx->GetFont();
    // The font is set only when the underline really changes.
    if (font.IsOk() && font.GetUnderlined() != underline)
    {
        font.SetUnderlined(underline);
        d->wx->SetFont(font);
    }
    d->wx->Refresh();
}

bool GetPushedColours(HWND control, COLORREF* text, COLORREF* background)
{
    WndData* d = FindWndData(control);
    // On false the outputs stay untouched; either pointer may be null when that colour is not
    // wanted.
    if (!d || !d->coloursPushed)
        return false;
    if (text)
        *text = d->pushedText;
    if (background)
        *background = d->pushedBackground;
    return true;
}

// ---- Observers ----------------------------------------------------------------------------------

void AddWindowObserver(CWindowObserver* observer)
{
    auto& o = Observers();
    // Null and an observer already in the list are ignored, so each is notified once per event.
    if (observer && std::find(o.begin(), o.end(), observer) == o.end())
        o.push_back(observer);
}

void RemoveWindowObserver(CWindowObserver* observer)
{
    auto& o = Observers();
    o.erase(std::remove(o.begin(), o.end(), observer), o.end());
}

void NotifyDialogInit(HWND dialog)
{
    // Iterates over a copy, so that a callback may add or remove observers; the change counts from
    // the next notification.
    for (CWindowObserver* o : std::vector<CWindowObserver*>(Observers()))
        o->OnDialogInit(dialog);
}

void NotifyChildCreated(HWND child)
{
    if (Observers().empty())
        return;
    // The dialog that holds the child: the nearest ancestor of the dialog class.
    HWND dialog = nullptr;
    // Starts at the parent, so a dialog created inside another is reported to the outer one, not
    // to itself.
    for (HWND h = ::GetParent(child); h; h = ::GetParent(h))
        if (WndData* d = FindWndData(h); d && d->kind == WndKind::Dialog)
        {
            dialog = h;
            break;
        }
    if (!dialog)
        return;
    for (CWindowObserver* o : std::vector<CWindowObserver*>(Observers()))
        o->OnChildCreated(dialog, child);
}

void NotifyWindowDestroyed(HWND window)
{
    for (CWindowObserver* o : std::vector<CWindowObserver*>(Observers()))
        o->OnWindowDestroyed(window);
}

void NotifyWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (CWindowObserver* o : std::vector<CWindowObserver*>(Observers()))
        o->OnWindowMessage(window, message, wParam, lParam);
}

bool AskObserversCtlColor(HWND parent, UINT message, HDC dc, HWND control, LRESULT* brush)
{
    // Asked in order of registration; after the first that answers, the later ones are not asked.
    for (CWindowObserver* o : std::vector<CWindowObserver*>(Observers()))
        if (o->OnCtlColor(parent, message, dc, control, brush))
            return true;
    return false;
}
