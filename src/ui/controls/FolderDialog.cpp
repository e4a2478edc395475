#include "ui/controls/FolderDialog.h"

#include "platform/text/CodePage.h"
#include "values/StrUtil.h"

#include <gtk/gtk.h>
#include <string>
#include <wx/window.h>

namespace {

constexpr UINT kBrowseInitialized = 1;
constexpr UINT kBrowseSelChanged = 2;

// GTK's folder chooser, with the program's own Swedish button texts.
bool DesktopFolderChooser(CWnd* owner, const CString& title, const CString& initialFolder, CString& chosen)
{
    GtkWindow* parent = nullptr;
    if (wxWindow* wx = owner ? owner->GetWx() : nullptr)
        if (GtkWidget* top = gtk_widget_get_toplevel(wx->GetHandle()); top && GTK_IS_WINDOW(top))
            parent = GTK_WINDOW(top);
    // GTK takes UTF-8; the program's literals are cp1252.
    const std::string choose = AnsiToUtf8("_Välj");
    GtkWidget* dialog = gtk_file_chooser_dialog_new(AnsiToUtf8(title.GetString()).c_str(), parent,
                                                    GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Avbryt",
                                                    GTK_RESPONSE_CANCEL, choose.c_str(), GTK_RESPONSE_ACCEPT, nullptr);
    if (!initialFolder.IsEmpty())
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), AnsiToUtf8(initialFolder.GetString()).c_str());
    bool ok = false;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
        if (gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)))
        {
            chosen = Utf8ToAnsi(path);
            g_free(path);
            ok = true;
        }
    gtk_widget_destroy(dialog);
    return ok;
}

FolderChooser& Chooser()
{
    static FolderChooser chooser = nullptr;
    return chooser;
}

}  // namespace

FolderChooser SetFolderChooser(FolderChooser chooser)
{
    FolderChooser old = Chooser();
    Chooser() = chooser;
    return old;
}

CFolderDialog::CFolderDialog(const char* initialFolder, const char* title, CWnd* owner)
    : m_initialFolder(initialFolder ? initialFolder : ""), m_title(title ? title : ""), m_owner(owner)
{
}

int CFolderDialog::DoModal()
{
    m_resultPath = m_initialFolder;
    OnMessage(nullptr, kBrowseInitialized, 0);
    FolderChooser chooser = Chooser() ? Chooser() : &DesktopFolderChooser;
    CString chosen;
    if (!chooser(m_owner, m_title, m_initialFolder, chosen) || chosen.IsEmpty())
        return 2;
    OnSelChanged(chosen);
    return 1;
}

void CFolderDialog::OnInitialized()
{
    SetStatusText(ShortenFolderText(m_initialFolder));
}

void CFolderDialog::OnSelChanged(const CString& path)
{
    m_resultPath = path;
    SetStatusText(ShortenFolderText(m_resultPath));
}

void CFolderDialog::OnMessage(HWND window, UINT message, LPARAM)
{
    m_browser = window;
    if (message == kBrowseInitialized)
        OnInitialized();
}

CString ShortenFolderText(const CString& text)
{
    if (text.GetLength() > 35)
        return text.Left(35) + "...";
    return text;
}

int ShowOutOfMemoryMessage()
{
    return ShowOutOfMemoryWarning();
}
