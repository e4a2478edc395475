/*
 * Asks the user for one file to open and hands back its path. ShowFileOpenDialog passes the
 * request to the registered function when there is one, otherwise to a GTK chooser built for that
 * single call. The GTK path turns title and patterns into UTF-8, runs the chooser through
 * RunDesktopChooser and gives it up through EndDesktopChooser whatever the answer.
 */
#include "platform/gui/FileDialog.h"

#include "platform/gui/FileChooser.h"

#include "platform/gui/WndImpl.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <string>

namespace {

FileOpenDialog& Registered()
{
    static FileOpenDialog dialog;
    return dialog;
}

GtkWindow* TopLevelOf(CWnd* parent)
{
    // Each step may come up empty (no parent, no window data, no wx window); the chooser then
    // opens without a parent.
    WndData* d = parent ? FindWndData(parent->m_hWnd) : nullptr;
    GtkWidget* widget = d && d->wx ? d->wx->GetHandle() : nullptr;
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    return top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

bool DesktopFileOpenDialog(const CFileOpenRequest& request, CString& chosen)
{
    const std::string title = AnsiToUtf8(request.title.view());
    const std::string cancel = AnsiToUtf8("_Avbryt");
    const std::string open = AnsiToUtf8("_Öppna");
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), TopLevelOf(request.parent),
                                                    GTK_FILE_CHOOSER_ACTION_OPEN, cancel.c_str(),
                                                    GTK_RESPONSE_CANCEL, open.c_str(), GTK_RESPONSE_ACCEPT, nullptr);
    if (!dialog)
        return false;
    if (!request.filterPatterns.IsEmpty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, AnsiToUtf8(request.filterName.view()).c_str());
        const std::string patterns = AnsiToUtf8(request.filterPatterns.view());
        // "*.png;*.bmp" gives "*.png" from 0 to 5, then "*.bmp" from 6. A trailing ";" leaves
        // start equal to the size, which substr accepts, and the empty piece is skipped.
        size_t start = 0;
        while (start <= patterns.size()) {
            const size_t end = patterns.find(';', start);
            const std::string one = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!one.empty())
                gtk_file_filter_add_pattern(filter, one.c_str());
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        // The chooser takes over the new filter's floating reference, so nothing is released here.
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    }
    bool ok = false;
    if (RunDesktopChooser(dialog) == GTK_RESPONSE_ACCEPT) {
        // An accepted chooser can still have no local file name; that counts as cancelled and
        // leaves chosen untouched.
        if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            chosen = FromNativePath(name);
            g_free(name);
            ok = true;
        }
    }
    EndDesktopChooser(dialog);
    return ok;
}

} // namespace

FileOpenDialog SetFileOpenDialog(FileOpenDialog dialog)
{
    FileOpenDialog previous = std::move(Registered());
    Registered() = std::move(dialog);
    return previous;
}

bool ShowFileOpenDialog(const CFileOpenRequest& request, CString& chosen)
{
    if (const FileOpenDialog& dialog = Registered())
        return dialog(request, chosen);
    return DesktopFileOpenDialog(request, chosen);
}
