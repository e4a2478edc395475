// What the layer adds to the edit widget: the alignment that follows ES_RIGHT, the corner marks
// of the field validation drawn over the entry, Escape of a multi-line edit going on to its
// dialog, Ctrl+A selecting the text, typed characters offered to the window before the entry takes them, and the closing
// of every way in but the program's key filter (drops included).

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/WndImpl.h"
#include "platform/text/CodePage.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace {

constexpr const char* kFilteredKey = "ardeno-input-filtered";

GtkWidget* TextWidget(const WndData& d)
{
    GtkWidget* w = d.wx ? d.wx->GetHandle() : nullptr;
    if (w && GTK_IS_SCROLLED_WINDOW(w))
        w = gtk_bin_get_child(GTK_BIN(w));
    return w;
}

gboolean DrawCornerMarks(GtkWidget* widget, cairo_t* cr, gpointer handle)
{
    HWND h = static_cast<HWND>(handle);
    if (!FindWndData(h))
        return FALSE;
    LRESULT marks = ::SendMessage(h, WM_QUERYCORNERMARKS, 0, 0);
    if (!marks)
        return FALSE;
    int width = gtk_widget_get_allocated_width(widget);
    cairo_save(cr);
    // Five rows of 5, 4, 3, 2 and 1 pixels against the corner.
    auto triangle = [cr](int x0, bool right, double r, double g, double b) {
        cairo_set_source_rgb(cr, r, g, b);
        for (int row = 0; row < 5; ++row)
        {
            int n = 5 - row;
            cairo_rectangle(cr, right ? x0 - n : x0, row, n, 1);
        }
        cairo_fill(cr);
    };
    if (marks & 2)
        triangle(width, true, 1.0, 0.0, 0.0);
    if (marks & 1)
        triangle(0, false, 0.0, 192.0 / 255.0, 0.0);
    cairo_restore(cr);
    return FALSE;
}

gboolean BlockPointerInput(GtkWidget* widget, GdkEventButton* event, gpointer)
{
    if (!g_object_get_data(G_OBJECT(widget), kFilteredKey))
        return FALSE;
    return event->button == 2 || event->button == 3;
}

gboolean BlockPopup(GtkWidget* widget, gpointer)
{
    return g_object_get_data(G_OBJECT(widget), kFilteredKey) ? TRUE : FALSE;
}

// A drop would put text in past the key filter. The widget stays a drop site (the text view
// sets its drop targets again whenever its buffer is swapped, which needs a site), and refuses
// the drop itself.
gboolean RefuseDragMotion(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer)
{
    if (!g_object_get_data(G_OBJECT(widget), kFilteredKey))
        return FALSE;
    gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
    return TRUE;
}

gboolean RefuseDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer)
{
    if (!g_object_get_data(G_OBJECT(widget), kFilteredKey))
        return FALSE;
    gtk_drag_finish(context, FALSE, FALSE, time);
    return TRUE;
}

} // namespace

void BindEditBehaviour(WndData& d)
{
    GtkWidget* outer = d.wx ? d.wx->GetHandle() : nullptr;
    if (outer)
        g_signal_connect_after(outer, "draw", G_CALLBACK(DrawCornerMarks), d.hwnd);
    if (GtkWidget* t = TextWidget(d))
    {
        g_signal_connect(t, "button-press-event", G_CALLBACK(BlockPointerInput), nullptr);
        g_signal_connect(t, "popup-menu", G_CALLBACK(BlockPopup), nullptr);
        g_signal_connect(t, "drag-motion", G_CALLBACK(RefuseDragMotion), nullptr);
        g_signal_connect(t, "drag-drop", G_CALLBACK(RefuseDrop), nullptr);
    }
}

void ApplyEditAlignment(WndData& d)
{
    GtkWidget* t = TextWidget(d);
    if (!t)
        return;
    if (GTK_IS_ENTRY(t))
        gtk_entry_set_alignment(GTK_ENTRY(t), (d.style & ES_RIGHT) ? 1.0f : (d.style & ES_CENTER) ? 0.5f : 0.0f);
    else if (GTK_IS_TEXT_VIEW(t))
        gtk_text_view_set_justification(GTK_TEXT_VIEW(t), (d.style & ES_RIGHT)    ? GTK_JUSTIFY_RIGHT
                                                          : (d.style & ES_CENTER) ? GTK_JUSTIFY_CENTER
                                                                                  : GTK_JUSTIFY_LEFT);
}

bool EditKeyDefault(WndData& d, UINT message, UINT vk)
{
    if (d.kind != WndKind::Edit || message != WM_KEYDOWN)
        return false;
    // Ctrl+A selects the whole text, as in the desktop's own fields.
    if (vk == 'A' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0)
    {
        ::SendMessage(d.hwnd, EM_SETSEL, 0, -1);
        return true;
    }
    if (vk != VK_ESCAPE || !(d.style & ES_MULTILINE))
        return false;
    HWND parent = GetParent(d.hwnd);
    if (!parent)
        return false;
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(parent, IDCANCEL)));
    return true;
}

// The toolkit's entry takes a typed character in two steps: it removes the selection, and only
// then offers the character, which the program's filter may refuse; a refused character would
// still have emptied the selection. So the character goes to the edit's WM_CHAR from the key's
// press, as the system's keyboard hands it over, and its default types it, replacing the
// selection. A key with Ctrl or Alt and a key that gives no character (a dead key, which the
// input method composes) stay with the toolkit.
bool EditTypedCharacterKey(HWND edit)
{
    WndData* d = FindWndData(edit);
    if (!d || d->kind != WndKind::Edit)
        return false;
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    gunichar uc = 0;
    if (event->type == GDK_KEY_PRESS)
    {
        const GdkEventKey& key = event->key;
        const guint commands = GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK | GDK_HYPER_MASK;
        if (!(key.state & commands) && !key.is_modifier)
            uc = gdk_keyval_to_unicode(key.keyval);
    }
    gdk_event_free(event);
    if (uc < 32 || uc == 127)
        return false;
    const UINT code = static_cast<unsigned char>(UnicodeToCp1252(static_cast<char32_t>(uc)));
    if (code < 32)
        return false;
    if (DispatchInput(edit, WM_CHAR, code, 1))
        if (WndData* still = FindWndData(edit))
        {
            bool handled = false;
            ControlDefProc(*still, WM_CHAR, code, 1, handled);
        }
    return true;
}

void SetEditInputFiltered(HWND edit, bool filtered)
{
    WndData* d = FindWndData(edit);
    if (!d || d->kind != WndKind::Edit)
        return;
    GtkWidget* t = TextWidget(*d);
    if (!t)
        return;
    g_object_set_data(G_OBJECT(t), kFilteredKey, filtered ? GINT_TO_POINTER(1) : nullptr);
}

bool IsEditInputFiltered(HWND edit)
{
    WndData* d = FindWndData(edit);
    GtkWidget* t = d && d->kind == WndKind::Edit ? TextWidget(*d) : nullptr;
    return t && g_object_get_data(G_OBJECT(t), kFilteredKey) != nullptr;
}
