/*
 * Loads one CSS text into GTK for the whole screen, then lets callers switch style classes on
 * single widgets so that the sheet's class rules apply to them. The class functions go from a
 * window handle through its WndData to the GTK widget's style context. They work without the sheet
 * installed, but its rules for those classes then have no effect.
 */
#include "platform/gui/GuiStyle.h"

#include "platform/gui/WndImpl.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// Order matters: the flat-hot rules set only the border colour and rely on flat for width and line
// style. With both classes on, an entry's selectors weigh the same, so the later rule wins and the
// border goes from 160 to 105 grey.
const char kStyleSheet[] = R"css(
* { font-family: "Liberation Sans"; font-size: 8pt; transition: none; }
button { min-height: 0; min-width: 0; padding: 0 4px; }
button label { padding: 0; margin: 0; }
entry { min-height: 0; padding: 0 3px; }
combobox button, combobox entry, combobox box { min-height: 0; padding-top: 0; padding-bottom: 0; }
combobox button { padding-left: 4px; padding-right: 2px; }
combobox arrow { min-height: 8px; min-width: 8px; }
checkbutton, radiobutton { min-height: 0; padding: 0; }
checkbutton label, radiobutton label { padding: 0; margin: 0; }
checkbutton check, radiobutton radio, check, radio { min-height: 12px; min-width: 12px; margin: 0 4px 0 0; padding: 0; }
checkbutton.indicator-only check, radiobutton.indicator-only radio { margin: 0; min-height: 11px; min-width: 11px; }
notebook tab { min-height: 0; min-width: 0; padding: 1px 4px; }
notebook header.top tabs { margin: 0; }
progressbar trough, progressbar progress { min-height: 0; }
list row, treeview { min-height: 0; padding: 0 2px; }
frame > border { border-radius: 0; }
entry.flat, combobox.flat entry, combobox.flat button, list.flat, .flat list, .flat > list { border: 1px solid rgb(160,160,160); border-radius: 0; }
entry.flat-hot, combobox.flat-hot entry, combobox.flat-hot button, list.flat-hot, .flat-hot list, .flat-hot > list { border-color: rgb(105,105,105); }
)css";

// Set only after the provider is added, so a call that failed can be tried again.
bool g_installed = false;

} // namespace

const char* GetCompactStyleSheet()
{
    return kStyleSheet;
}

bool InstallCompactStyle()
{
    if (g_installed)
        return true;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return false;
    GtkCssProvider* provider = gtk_css_provider_new();
    GError* error = nullptr;
    // The length -1 makes GTK read up to the terminating zero.
    if (!gtk_css_provider_load_from_data(provider, kStyleSheet, -1, &error))
    {
        if (error)
            g_error_free(error);
        g_object_unref(provider);
        return false;
    }
    // Application priority ranks above the theme and below the user's own CSS.
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference, so only ours is dropped here.
    g_object_unref(provider);
    g_installed = true;
    return true;
}

namespace {

// The context belongs to the widget, so callers must not unref it. Null when the handle has no
// WndData or no widget yet.
GtkStyleContext* StyleContextOf(HWND window)
{
    WndData* d = FindWndData(window);
    GtkWidget* widget = d ? d->wx->GetHandle() : nullptr;
    return widget ? gtk_widget_get_style_context(widget) : nullptr;
}

} // namespace

void SetWidgetStyleClass(HWND window, const char* styleClass, bool on)
{
    GtkStyleContext* context = StyleContextOf(window);
    if (!context || !styleClass)
        return;
    if (on)
        gtk_style_context_add_class(context, styleClass);
    else
        gtk_style_context_remove_class(context, styleClass);
    if (WndData* d = FindWndData(window))
        d->wx->Refresh();
}

bool HasWidgetStyleClass(HWND window, const char* styleClass)
{
    GtkStyleContext* context = StyleContextOf(window);
    return context && styleClass && gtk_style_context_has_class(context, styleClass);
}
