#include "platform/gui/FileChooser.h"

#include "platform/text/CodePage.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

FolderChooser& FolderSeam()
{
    static FolderChooser chooser = nullptr;
    return chooser;
}

FileChooser& FileSeam()
{
    static FileChooser chooser;
    return chooser;
}

std::function<void(void*)>& ShownHook()
{
    static std::function<void(void*)> hook;
    return hook;
}

GtkWindow* ParentOf(CWnd* owner)
{
    if (wxWindow* wx = owner ? owner->GetWx() : nullptr)
        if (GtkWidget* top = gtk_widget_get_toplevel(wx->GetHandle()); top && GTK_IS_WINDOW(top))
            return GTK_WINDOW(top);
    return nullptr;
}

std::string Utf8(const CString& text)
{
    return AnsiToUtf8(text.GetString());
}

// The hook sees the chooser once it has drawn itself.
gboolean CallShownHook(gpointer dialog)
{
    while (gtk_events_pending())
        gtk_main_iteration();
    if (ShownHook())
        ShownHook()(dialog);
    return G_SOURCE_REMOVE;
}

// The chooser fills its list from the file system in the background: the hook looks at it
// once that has had a moment.
void OnMapped(GtkWidget* dialog, gpointer)
{
    g_timeout_add(400, CallShownHook, dialog);
}

// The chooser empties its file list while it reads a folder (its list has no model until the
// folder is read), and a click on a column heading meanwhile sorts a list that is not there: the
// toolkit complains three times. A heading takes clicks only while its list has a model that
// can be sorted; what it took before is kept on the column.
void FollowListModel(GtkTreeView* tree)
{
    static const GQuark clickable = g_quark_from_static_string("ardeno-heading-clickable");
    GtkTreeModel* model = gtk_tree_view_get_model(tree);
    const bool sortable = model && GTK_IS_TREE_SORTABLE(model);
    for (int i = 0; GtkTreeViewColumn* column = gtk_tree_view_get_column(tree, i); ++i)
    {
        gpointer was = g_object_get_qdata(G_OBJECT(column), clickable);
        if (!was)
        {
            was = GINT_TO_POINTER(gtk_tree_view_column_get_clickable(column) ? 2 : 1);
            g_object_set_qdata(G_OBJECT(column), clickable, was);
        }
        gtk_tree_view_column_set_clickable(column, sortable && GPOINTER_TO_INT(was) == 2);
    }
}

void OnListModelChanged(GObject* tree, GParamSpec*, gpointer)
{
    FollowListModel(GTK_TREE_VIEW(tree));
}

void GuardListHeadings(GtkWidget* widget, gpointer)
{
    if (GTK_IS_TREE_VIEW(widget))
    {
        FollowListModel(GTK_TREE_VIEW(widget));
        g_signal_connect(widget, "notify::model", G_CALLBACK(OnListModelChanged), nullptr);
    }
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &GuardListHeadings, nullptr);
}

// The chooser's path bar asks the file system for the icon of its home, desktop and root buttons
// in the background, and drops a button when the user goes to a folder outside it (a click
// on another button, a double click in the list) without stopping that question: the answer
// then sets the icon of a freed button, and the toolkit complains of an image that is none. A
// button the bar dropped is kept whole here until the chooser is freed; by then the bar has
// stopped every question of its own, and a late answer finds nothing to set.
void HoldPathButton(GtkContainer*, GtkWidget* button, gpointer held)
{
    g_ptr_array_add(static_cast<GPtrArray*>(held), g_object_ref(button));
}

void HoldPathButtons(GtkWidget* widget, gpointer held)
{
    if (std::strcmp(G_OBJECT_TYPE_NAME(widget), "GtkPathBar") == 0)
    {
        gtk_container_forall(GTK_CONTAINER(widget), [](GtkWidget* button, gpointer data) {
            HoldPathButton(nullptr, button, data);
        }, held);
        g_signal_connect(widget, "add", G_CALLBACK(HoldPathButton), held);
    }
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &HoldPathButtons, held);
}

// The bar also makes the buttons of a folder it goes to before it shows any of them, and when a
// later folder change overtakes that one (the second click of a double click in the places list
// goes to the same place again before the bar has shown it) it destroys them unshown. A
// destroyed button's data goes at once, whoever holds the button, while a home or desktop button
// among them may still be asking the file system for its picture: the bar stops that question
// only when it goes itself, and the late answer sets the picture of freed memory. Nothing
// outside the bar can stop the question, but its answer can be kept from the button: the
// question is asked on a main context of its own (the file system answers on the context that
// was current when it was asked), and that context is served here only while the button is
// whole. An answer that comes after the button went is dropped with its context.
struct PictureQuestion
{
    GMainContext* context = nullptr;
    GtkWidget* button = nullptr;  // both only while the button is whole
    GtkWidget* image = nullptr;
    gulong destroyHandler = 0;
    gulong markHandler = 0;
    bool asking = false;          // the context is current: the bar is asking
    bool gone = false;
    guint fallback = 0;
};

int& ShownChoosers()
{
    static int count = 0;
    return count;
}

// The question is asked: the program's own context is current again.
void EndAsking(PictureQuestion* question)
{
    if (question->asking && g_main_context_get_thread_default() == question->context)
    {
        g_main_context_pop_thread_default(question->context);
        question->asking = false;
    }
}

void OnButtonMarked(GObject*, GParamSpec*, gpointer question)
{
    EndAsking(static_cast<PictureQuestion*>(question));
}

// The bar marks a new button as a drag source right after it has asked for its picture; should
// it ever not, its context stops being current as soon as the bar is done.
gboolean EndAskingLate(gpointer data)
{
    auto* question = static_cast<PictureQuestion*>(data);
    question->fallback = 0;
    EndAsking(question);
    return G_SOURCE_REMOVE;
}

void OnButtonGone(GtkWidget*, gpointer question)
{
    static_cast<PictureQuestion*>(question)->gone = true;
}

// Serves the question's context while its button is whole, until its image has its picture.
gboolean ServeQuestion(gpointer data)
{
    auto* question = static_cast<PictureQuestion*>(data);
    EndAsking(question);
    if (question->asking)
        return G_SOURCE_CONTINUE;
    if (!question->gone)
    {
        while (g_main_context_iteration(question->context, FALSE))
        {
        }
        // The answer gives the image its picture (a picture the bar knew it had at once).
        if (gtk_image_get_storage_type(GTK_IMAGE(question->image)) == GTK_IMAGE_EMPTY)
            return G_SOURCE_CONTINUE;
        g_signal_handler_disconnect(question->button, question->destroyHandler);
        g_signal_handler_disconnect(question->button, question->markHandler);
    }
    if (question->fallback)
        g_source_remove(question->fallback);
    // A context with an answer still in it keeps that answer, which is never served.
    g_main_context_unref(question->context);
    delete question;
    return G_SOURCE_REMOVE;
}

// A home or desktop button just made by a path bar: its image shown in the box of a toggle
// button that is in no bar yet. The bar asks for the picture right after.
gboolean OnWidgetShown(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    if (ShownChoosers() == 0)
        return TRUE;
    GtkWidget* image = GTK_WIDGET(g_value_get_object(&values[0]));
    GtkWidget* box = GTK_IS_IMAGE(image) ? gtk_widget_get_parent(image) : nullptr;
    GtkWidget* button = box && GTK_IS_BOX(box) ? gtk_widget_get_parent(box) : nullptr;
    if (!button || !GTK_IS_TOGGLE_BUTTON(button) || gtk_widget_get_parent(button))
        return TRUE;
    auto* question = new PictureQuestion;
    question->context = g_main_context_new();
    question->button = button;
    question->image = image;
    question->destroyHandler = g_signal_connect(button, "destroy", G_CALLBACK(&OnButtonGone), question);
    question->markHandler = g_signal_connect(button, "notify::events", G_CALLBACK(&OnButtonMarked), question);
    g_main_context_push_thread_default(question->context);
    question->asking = true;
    question->fallback = g_idle_add_full(G_PRIORITY_HIGH, &EndAskingLate, question, nullptr);
    g_timeout_add(15, &ServeQuestion, question);
    return TRUE;
}

void WatchPathBarQuestions(GtkWidget* dialog)
{
    static const gulong hook =
        g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, &OnWidgetShown, nullptr, nullptr);
    (void)hook;
    ++ShownChoosers();
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { --ShownChoosers(); }), nullptr);
}

} // namespace

int RunDesktopChooser(void* chooser)
{
    GtkWidget* dialog = static_cast<GtkWidget*>(chooser);
    GuardListHeadings(dialog, nullptr);
    GPtrArray* held = g_ptr_array_new_with_free_func(g_object_unref);
    g_object_set_data_full(G_OBJECT(dialog), "ardeno-path-buttons", held,
                           reinterpret_cast<GDestroyNotify>(g_ptr_array_unref));
    HoldPathButtons(dialog, held);
    WatchPathBarQuestions(dialog);
    if (ShownHook())
        g_signal_connect(dialog, "map", G_CALLBACK(OnMapped), nullptr);
    return gtk_dialog_run(GTK_DIALOG(dialog));
}

namespace {

CString ChosenPath(GtkWidget* dialog)
{
    CString path;
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)))
    {
        path = Utf8ToAnsi(name);
        g_free(name);
    }
    return path;
}

bool DesktopFolderChooser(CWnd* owner, const CString& title, const CString& initialFolder, CString& chosen)
{
    const std::string choose = AnsiToUtf8("_Välj");
    GtkWidget* dialog = gtk_file_chooser_dialog_new(Utf8(title).c_str(), ParentOf(owner),
                                                    GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Avbryt",
                                                    GTK_RESPONSE_CANCEL, choose.c_str(), GTK_RESPONSE_ACCEPT, nullptr);
    if (!initialFolder.IsEmpty())
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), Utf8(initialFolder).c_str());
    bool ok = false;
    if (RunDesktopChooser(dialog) == GTK_RESPONSE_ACCEPT)
    {
        chosen = ChosenPath(dialog);
        ok = !chosen.IsEmpty();
    }
    EndDesktopChooser(dialog);
    return ok;
}

// A Windows pattern matches without regard to case: "*.IKT" becomes "*.[iI][kK][tT]".
std::string CaseFreePattern(const std::string& pattern)
{
    std::string out;
    for (char c : pattern)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        {
            out += '[';
            out += static_cast<char>(c | 0x20);
            out += static_cast<char>(c & ~0x20);
            out += ']';
        }
        else
            out += c;
    }
    return out;
}

bool DesktopFileChooser(CFileChooserRequest& r)
{
    const std::string accept = AnsiToUtf8(r.open ? "_Öppna" : "_Spara");
    CString title = r.title.IsEmpty() ? CString(r.open ? "Öppna" : "Spara som") : r.title;
    const GtkFileChooserAction action = r.chooseFolder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                        : r.open           ? GTK_FILE_CHOOSER_ACTION_OPEN
                                                           : GTK_FILE_CHOOSER_ACTION_SAVE;
    const std::string acceptText = r.chooseFolder ? AnsiToUtf8("_Välj") : accept;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(Utf8(title).c_str(), ParentOf(r.owner), action, "_Avbryt",
                                                    GTK_RESPONSE_CANCEL, acceptText.c_str(), GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (!r.open && !r.chooseFolder)
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!r.initialFolder.IsEmpty())
        gtk_file_chooser_set_current_folder(chooser, Utf8(r.initialFolder).c_str());
    if (!r.fileName.IsEmpty() && !r.chooseFolder)
    {
        if (!r.open)
            gtk_file_chooser_set_current_name(chooser, Utf8(r.fileName).c_str());
        else
        {
            // An open chooser has no name field: the proposed file is selected when it exists.
            std::string path = Utf8(r.fileName);
            if (!path.empty() && path[0] != '/' && !r.initialFolder.IsEmpty())
            {
                std::string folder = Utf8(r.initialFolder);
                if (!folder.empty() && folder.back() != '/')
                    folder += '/';
                path = folder + path;
            }
            if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
                gtk_file_chooser_select_filename(chooser, path.c_str());
        }
    }
    std::vector<GtkFileFilter*> filters;
    for (const auto& [text, patterns] : r.filters)
    {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, Utf8(text).c_str());
        std::string all = Utf8(patterns);
        for (size_t at = 0; at <= all.size();)
        {
            size_t end = all.find(';', at);
            if (end == std::string::npos)
                end = all.size();
            std::string one = all.substr(at, end - at);
            if (!one.empty())
                gtk_file_filter_add_pattern(f, CaseFreePattern(one).c_str());
            at = end + 1;
        }
        gtk_file_chooser_add_filter(chooser, f);
        filters.push_back(f);
    }
    if (!filters.empty())
        gtk_file_chooser_set_filter(
            chooser, filters[r.filterIndex >= 0 && r.filterIndex < static_cast<int>(filters.size())
                                 ? static_cast<size_t>(r.filterIndex)
                                 : 0]);
    bool ok = false;
    if (RunDesktopChooser(dialog) == GTK_RESPONSE_ACCEPT)
    {
        r.path = ChosenPath(dialog);
        ok = !r.path.IsEmpty();
    }
    GtkFileFilter* chosen = gtk_file_chooser_get_filter(chooser);
    r.chosenFilter = -1;
    for (size_t i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen)
            r.chosenFilter = static_cast<int>(i);
    EndDesktopChooser(dialog);
    return ok;
}

} // namespace

FolderChooser SetFolderChooser(FolderChooser chooser)
{
    FolderChooser old = FolderSeam();
    FolderSeam() = chooser;
    return old;
}

bool ChooseFolder(CWnd* owner, const CString& title, const CString& initialFolder, CString& chosen)
{
    FolderChooser chooser = FolderSeam() ? FolderSeam() : &DesktopFolderChooser;
    return chooser(owner, title, initialFolder, chosen);
}

std::vector<std::pair<CString, CString>> SplitFileFilter(const char* filter)
{
    std::vector<std::pair<CString, CString>> out;
    std::vector<CString> fields;
    CString field;
    for (const char* p = filter ? filter : ""; *p; ++p)
    {
        if (*p == '|')
        {
            fields.push_back(field);
            field.Empty();
        }
        else
            field += *p;
    }
    if (!field.IsEmpty())
        fields.push_back(field);
    for (size_t i = 0; i + 1 < fields.size(); i += 2)
    {
        if (fields[i].IsEmpty() && fields[i + 1].IsEmpty())
            break;
        out.emplace_back(fields[i], fields[i + 1]);
    }
    return out;
}

FileChooser SetFileChooser(FileChooser chooser)
{
    FileChooser old = FileSeam();
    FileSeam() = std::move(chooser);
    return old;
}

bool ChooseFile(CFileChooserRequest& request)
{
    if (FileSeam())
        return FileSeam()(request);
    return DesktopFileChooser(request);
}

void SetChooserShownHook(std::function<void(void*)> hook)
{
    ShownHook() = std::move(hook);
}

bool SaveChooserPicture(void* chooser, const char* pngPath)
{
    GtkWidget* widget = static_cast<GtkWidget*>(chooser);
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !pngPath)
        return false;
    GdkPixbuf* picture =
        gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    if (!picture)
        return false;
    bool ok = gdk_pixbuf_save(picture, pngPath, "png", nullptr, nullptr) != FALSE;
    g_object_unref(picture);
    return ok;
}

void EndDesktopChooser(void* chooser)
{
    if (!chooser)
        return;
    GtkWidget* dialog = static_cast<GtkWidget*>(chooser);
    // A key still queued for it (a second Escape) would close it through a delete event, which
    // destroys a window no longer run: it stays whole until the timer below, which holds it.
    g_signal_connect(dialog, "delete-event", G_CALLBACK(gtk_true), nullptr);
    gtk_widget_hide(dialog);
    g_object_ref(dialog);
    g_timeout_add(1000, [](gpointer widget) -> gboolean {
        gtk_widget_destroy(static_cast<GtkWidget*>(widget));
        g_object_unref(widget);
        return G_SOURCE_REMOVE;
    }, dialog);
}

void CancelChooser(void* chooser)
{
    if (chooser)
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
}

void UseSwedishDesktopTexts()
{
    setenv("LANGUAGE", "sv", 1);
    // The window system leaves the locale to the program: the message part is set here.
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    // The desktop's translations need a message locale other than the plain C one.
    auto plain = [](const char* value) {
        return !value || !*value || std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0;
    };
    const char* all = std::getenv("LC_ALL");
    if (all && *all)
    {
        if (plain(all))
            setenv("LC_ALL", "C.UTF-8", 1);
        return;
    }
    const char* messages = std::getenv("LC_MESSAGES");
    if (plain(messages ? messages : std::getenv("LANG")))
        setenv("LC_MESSAGES", "C.UTF-8", 1);
}
