// The program's file and folder dialogs with scripted choosers, and the desktop's choosers on the
// screen for their pictures.

#include "system/FileDialog.h"

#include "../platform/os/TempHome.h"
#include "WxEnvironment.h"
#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "system/BinaryFile.h"
#include "system/MessageBox.h"
#include "platform/text/CodePage.h"
#include "../support/gui/ToolkitLog.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The toolkit takes HOME once, at its first question, which any test of this program may ask:
// the whole program gets a home of its own before the first test, so that what a chooser does
// under home stays inside a folder of the tests whatever test ran first.
class TestProgramHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/ardeno-test-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_root = pattern;
        setenv("HOME", m_root.c_str(), 1);
        g_get_home_dir();
    }
    void TearDown() override
    {
        if (!m_root.empty())
            Remover::RemoveTree(m_root);
    }

private:
    struct Remover : TempHomeTest
    {
        using TempHomeTest::RemoveTree;
        void TestBody() override {}
    };
    std::string m_root;
};
[[maybe_unused]] ::testing::Environment* const g_programHome = ::testing::AddGlobalTestEnvironment(new TestProgramHome);

class FileDialogs : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_support.Initialize();
    }
    void TearDown() override
    {
        SetFileChooser(nullptr);
        SetFolderChooser(nullptr);
        SetChooserShownHook(nullptr);
        TempHomeTest::TearDown();
    }
    bool IsDir(const std::string& path) const
    {
        struct stat st{};
        return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    CArdenoAppSupport m_support;
    CScriptedMessageBoxes m_boxes;
};

CString& ScriptedFolder()
{
    static CString folder;
    return folder;
}

bool ChooseScriptedFolder(CWnd*, const CString&, const CString&, CString& chosen)
{
    chosen = ScriptedFolder();
    return !chosen.IsEmpty();
}

// Shows the chooser, saves its picture in the build folder and closes it.
void PictureOfChooser(const char* name)
{
    const std::string path = std::string(GetTestProgramFolder()) + "/" + name;
    std::remove(path.c_str());
    SetChooserShownHook([path](void* chooser) {
        EXPECT_TRUE(SaveChooserPicture(chooser, path.c_str()));
        CancelChooser(chooser);
    });
}

// The first widget of the type inside the widget (itself included); null when there is none.
GtkWidget* FindInside(GtkWidget* widget, GType type)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget))
    {
        struct Search { GType type; GtkWidget* found; } search{type, nullptr};
        gtk_container_forall(GTK_CONTAINER(widget),
                             [](GtkWidget* child, gpointer data) {
                                 auto* s = static_cast<Search*>(data);
                                 if (!s->found)
                                     s->found = FindInside(child, s->type);
                             },
                             &search);
        found = search.found;
    }
    return found;
}

// Whether a timer of the chooser's own is still to run (its timers take the chooser as data).
bool ChooserTimerPending(GtkWidget* chooser)
{
    return g_main_context_find_source_by_funcs_user_data(nullptr, &g_timeout_funcs, chooser) != nullptr;
}

// Runs the event loop until the condition holds, at most about ten seconds; whether it holds.
template <class Condition>
bool PumpUntil(Condition condition)
{
    const gint64 end = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (!condition() && g_get_monotonic_time() < end)
        g_main_context_iteration(nullptr, FALSE);
    return condition();
}

// A key pressed on the keyboard, through the display, into the window under the pointer.
void PressKey(Display* display, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

// A click of the mouse, through the display, at the centre of the widget.
void ClickWidget(Display* display, GtkWidget* widget)
{
    GtkAllocation at{};
    gtk_widget_get_allocation(widget, &at);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    XTestFakeMotionEvent(display, -1, x + at.x + at.width / 2, y + at.y + at.height / 2, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

} // namespace

TEST_F(FileDialogs, TheFileDialogFindsTheFilterOfTheDefaultExtension)
{
    struct Case
    {
        const char* ext;
        const char* filter;
        int index;
    } cases[] = {
        {"*.IKT", "Kopplingstabellsfiler (*.IKT)|*.IKT||", 0},
        {"*.SE", "Alla filer (*.*)|*.*|SIE-filer (*.SE)|*.SE||", 1},
        {"*.XYZ", "Kopplingstabellsfiler (*.IKT)|*.IKT||", -1},
        {"", "Kopplingstabellsfiler (*.IKT)|*.IKT||", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ext);
        CPFileDialog dialog(TRUE, c.ext, nullptr, 0, c.filter, nullptr, nullptr);
        EXPECT_EQ(dialog.GetFilterIndex(), c.index);
    }

    // A missing initial folder is made before the dialog opens; the chooser gets the caption,
    // the folder, the valid file name and the filter entry, and the type the user chose stays.
    const std::string folder = Path("ny/mapp");
    CPFileDialog dialog(FALSE, "*.IKT", "tabell:1", 0, "Kopplingstabellsfiler (*.IKT)|*.IKT|Alla filer|*.*||", nullptr,
                        folder.c_str());
    EXPECT_TRUE(IsDir(folder));
    dialog.SetTitle("Spara kopplingstabell");
    CFileChooserRequest seen;
    SetFileChooser([&](CFileChooserRequest& r) {
        seen = r;
        r.path = (folder + "/tabell").c_str();
        r.chosenFilter = 1;
        return true;
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(seen.open);
    EXPECT_EQ(std::string(seen.title), "Spara kopplingstabell");
    EXPECT_EQ(std::string(seen.initialFolder), folder);
    EXPECT_EQ(seen.filterIndex, 0);
    ASSERT_EQ(seen.filters.size(), 2u);
    EXPECT_EQ(std::string(seen.filters[0].second), "*.IKT");
    EXPECT_EQ(seen.fileName.Find(':'), -1);
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
    // A saved name without an extension takes the default one.
    EXPECT_EQ(std::string(dialog.GetPathName()), folder + "/tabell.IKT");
}

TEST_F(FileDialogs, TheFolderDialogFallsBackToTheDocumentsFolder)
{
    const std::string documents(GetDocumentsFolder());
    {
        // A bare name warns and opens in the documents folder.
        CSelectFolderDialog dialog(0, "Mappar|*.~~XXX~~||||", nullptr, "bara_ett_namn");
        EXPECT_EQ(std::string(dialog.GetStartFolder()), documents);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text.Find("'bara_ett_namn' är en ogiltig sökväg."), 0);
        EXPECT_EQ(std::string(dialog.GetCaption()), "Välj mapp");
    }
    {
        // A missing folder: Avbryt opens in the documents folder and the answer is false.
        m_boxes.QueueButton(2);
        const std::string missing = Path("saknas");
        CSelectFolderDialog dialog(0, nullptr, nullptr, nullptr);
        EXPECT_FALSE(dialog.SetStartFolder(missing.c_str()));
        EXPECT_EQ(std::string(dialog.GetStartFolder()), documents);
        ASSERT_EQ(m_boxes.Shown().size(), 2u);
        EXPECT_EQ(std::string(m_boxes.Shown()[1].text),
                  "Katalogen '" + missing + "' finns inte.\r\n\r\nSka katalogen 'saknas' skapas under '" +
                      Path("") + "/'?");
        ASSERT_EQ(m_boxes.Shown()[1].labels.size(), 2u);
        EXPECT_EQ(std::string(m_boxes.Shown()[1].labels[0]), "&Skapa katalogen");
        EXPECT_FALSE(IsDir(missing));
        // The first button makes it.
        m_boxes.QueueButton(1);
        EXPECT_TRUE(dialog.SetStartFolder(missing.c_str()));
        EXPECT_TRUE(IsDir(missing));
        EXPECT_EQ(std::string(dialog.GetStartFolder()), missing);
    }
    // The chooser's answer must be a folder.
    MakeDir("vald");
    WriteFile("fil.txt", "x");
    SetFolderChooser(&ChooseScriptedFolder);
    ScriptedFolder() = Path("vald").c_str();
    CSelectFolderDialog dialog(0, nullptr, nullptr, Path("vald").c_str());
    dialog.SetTitle("Välj mapp för export");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetFolderPath()), Path("vald"));
    EXPECT_FALSE(dialog.OnFileNameOK(Path("fil.txt").c_str()));
}

TEST_F(FileDialogs, SavingAsksForAnotherFolderWhileTheFileCannotBeMade)
{
    // A "folder" that is a file cannot hold the new file, whoever runs the test.
    WriteFile("inte_en_mapp", "x");
    MakeDir("annan");
    SetFolderChooser(&ChooseScriptedFolder);
    ScriptedFolder() = Path("annan").c_str();
    m_boxes.QueueButton(1);
    CFile file;
    CString path = (Path("inte_en_mapp") + "/rapport.txt").c_str();
    ASSERT_TRUE(SaveFileWithFolderChoice(file, path, CFile::modeWrite));
    file.Close();
    EXPECT_EQ(std::string(path), Path("annan") + "/rapport.txt");
    struct stat st{};
    EXPECT_EQ(stat(path, &st), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(m_boxes.Shown()[0].text),
              "Kan ej skapa filen '" + Path("inte_en_mapp") + "/rapport.txt'.\r\n\r\nVill du spara filen i en annan "
                                                              "katalog?");
    ASSERT_EQ(m_boxes.Shown()[0].labels.size(), 2u);
    EXPECT_EQ(std::string(m_boxes.Shown()[0].labels[0]), "&Välj katalog");
    // Avbryt gives up.
    m_boxes.QueueButton(2);
    CString again = (Path("inte_en_mapp") + "/x.txt").c_str();
    EXPECT_FALSE(SaveFileWithFolderChoice(file, again, CFile::modeWrite));
}

TEST_F(FileDialogs, TheDesktopChoosersShowSwedishTexts)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    // As the program does at its start: the desktop's own texts in the choosers are Swedish.
    UseSwedishDesktopTexts();
    MakeDir("mall");
    // File names on the disk are UTF-8.
    WriteFile(AnsiToUtf8("mall/Kopplingstabell år 2012.IKT"), "x");
    WriteFile("mall/annan.txt", "x");
    MakeDir(AnsiToUtf8("mall/Säkerhetskopior"));
    PictureOfChooser("file-dialog.png");
    CPFileDialog files(TRUE, "*.IKT", nullptr, 0, "Kopplingstabellsfiler (*.IKT)|*.IKT||", nullptr,
                       Path("mall").c_str());
    files.SetTitle("Öppna kopplingstabell");
    EXPECT_EQ(files.DoModal(), IDCANCEL);
    // An open chooser with a proposed file selects it: it has no name field to write it in (the
    // toolkit complains when one is asked for, which fails the test).
    PictureOfChooser("file-dialog-proposed.png");
    CPFileDialog proposed(TRUE, "*.txt", "annan.txt", 0, "Textfiler (*.txt)|*.txt||", nullptr, Path("mall").c_str());
    EXPECT_EQ(proposed.DoModal(), IDCANCEL);
    // A proposed name that is a pattern, as the action import gives it ("*.mal"), is no file.
    PictureOfChooser("file-dialog-pattern.png");
    CPFileDialog pattern(TRUE, "*.mal", "*.mal", kOverwritePrompt | kHideReadOnly,
                         "MAL-filer (*.mal)|*.mal|Alla filer (*.*)|*.*||", nullptr, Path("mall").c_str());
    EXPECT_EQ(pattern.DoModal(), IDCANCEL);
    PictureOfChooser("folder-dialog.png");
    CSelectFolderDialog folders(0, "Mappar|*.~~XXX~~||||", nullptr, Path("mall").c_str());
    folders.SetTitle("Välj mapp för säkerhetskopian");
    EXPECT_EQ(folders.DoModal(), IDCANCEL);
    struct stat st{};
    EXPECT_EQ(stat((std::string(GetTestProgramFolder()) + "/file-dialog.png").c_str(), &st), 0);
    EXPECT_EQ(stat((std::string(GetTestProgramFolder()) + "/folder-dialog.png").c_str(), &st), 0);
}

namespace {

// Presses Escape through the display into every desktop chooser the given milliseconds after it
// is mapped, as a user who changes their mind at once does.
class CEscapeOnMap
{
public:
    explicit CEscapeOnMap(guint ms) : m_ms(ms)
    {
        m_signal = g_signal_lookup("map", GTK_TYPE_WIDGET);
        m_hook = g_signal_add_emission_hook(m_signal, 0, &OnMap, this, nullptr);
    }
    ~CEscapeOnMap() { g_signal_remove_emission_hook(m_signal, m_hook); }

private:
    static gboolean OnMap(GSignalInvocationHint*, guint, const GValue* values, gpointer self)
    {
        GObject* widget = static_cast<GObject*>(g_value_get_object(&values[0]));
        if (GTK_IS_FILE_CHOOSER_DIALOG(widget))
            g_timeout_add(static_cast<CEscapeOnMap*>(self)->m_ms, &PressEscape, widget);
        return TRUE;
    }
    static gboolean PressEscape(gpointer widget)
    {
        (void)widget;
        PressKey(gdk_x11_display_get_xdisplay(gdk_display_get_default()), XK_Escape);
        return G_SOURCE_REMOVE;
    }
    guint m_signal = 0;
    gulong m_hook = 0;
    guint m_ms;
};

// Cancels the desktop choosers still shown: a key that never reached one must not hang the test.
gboolean CancelShownChoosers(gpointer cancelled)
{
    GList* tops = gtk_window_list_toplevels();
    for (GList* at = tops; at; at = at->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(at->data) && gtk_widget_get_visible(GTK_WIDGET(at->data)))
        {
            ++*static_cast<int*>(cancelled);
            gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_CANCEL);
        }
    g_list_free(tops);
    return G_SOURCE_REMOVE;
}

// Runs the toolkit's pending work for about the milliseconds.
void RunEventsFor(int ms)
{
    for (int waited = 0; waited < ms; waited += 10)
    {
        while (gtk_events_pending())
            gtk_main_iteration();
        usleep(10 * 1000);
    }
}

} // namespace

TEST_F(FileDialogs, ASaveChooserLeftWithEscapeAsSoonAsItShowsLeavesTheToolkitNothingToComplainOf)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    // A folder of many files keeps the chooser loading while the key comes; Escape a few tens of
    // milliseconds after the chooser shows met a timer of its name field that ran after the
    // chooser was gone (about one try in two before the chooser was kept alive a moment).
    MakeDir("export");
    for (int i = 0; i < 400; ++i)
        WriteFile("export/fil" + std::to_string(i) + ".sie", "x");
    CToolkitComplaints complaints;
    int cancelled = 0;
    for (guint ms : {30u, 40u, 50u, 60u, 70u, 80u})
        for (int round = 0; round < 3; ++round)
        {
            CEscapeOnMap escape(ms);
            const int before = cancelled;
            const guint rescue = g_timeout_add(5000, &CancelShownChoosers, &cancelled);
            CPFileDialog save(FALSE, "*.sie", "bokslut.sie", kOverwritePrompt, "SIE-filer (*.sie)|*.sie||", nullptr,
                              Path("export").c_str());
            EXPECT_EQ(save.DoModal(), IDCANCEL) << ms << " ms";
            if (cancelled == before)
                g_source_remove(rescue);
            RunEventsFor(400);
        }
    EXPECT_EQ(cancelled, 0) << "Escape did not reach the chooser";
    // The chooser is destroyed a moment after its end.
    RunEventsFor(1200);
    EXPECT_EQ(complaints.Lines(), "");
}

// A key typed into the chooser's name field starts a check of the text a moment later; a chooser
// closed before that, while work of its own on the file system is still in flight (a folder
// being read on a busy machine: held here as the reference such work holds), is torn down only
// after the check has run: the check never runs on a chooser whose file list is gone.
TEST_F(FileDialogs, AChooserClosedRightAfterAKeyIsTornDownAfterItsOwnCheck)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    GdkDisplay* gdk = gdk_display_get_default();
    ASSERT_TRUE(gdk && GDK_IS_X11_DISPLAY(gdk));
    Display* display = gdk_x11_display_get_xdisplay(gdk);
    MakeDir("mapp");
    CToolkitComplaints complaints;
    GtkWidget* chooser = nullptr;
    bool freed = false;
    bool typed = false;
    bool checkPending = false;
    SetChooserShownHook([&](void* dialog) {
        chooser = FindInside(GTK_WIDGET(dialog), GTK_TYPE_FILE_CHOOSER_WIDGET);
        ASSERT_NE(chooser, nullptr);
        g_object_ref(chooser);
        g_object_set_qdata_full(G_OBJECT(chooser), g_quark_from_static_string("ardeno-test-freed"), &freed,
                                [](gpointer flag) { *static_cast<bool*>(flag) = true; });
        // The pointer over the chooser gives it the keyboard; the name field has the focus.
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(dialog)), &frame);
        XTestFakeMotionEvent(display, -1, frame.x + frame.width / 2, frame.y + frame.height / 2, CurrentTime);
        // The letter takes the place of the selected name before its extension.
        PressKey(display, XK_x);
        typed = PumpUntil([&] {
            gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
            const bool done = name && std::string(name) == "x.txt";
            g_free(name);
            return done;
        });
        checkPending = ChooserTimerPending(chooser);
        // The field drawn with the letter (the check's timer keeps the loop from going idle).
        gtk_widget_queue_draw(GTK_WIDGET(dialog));
        while (gtk_events_pending())
            gtk_main_iteration();
        EXPECT_TRUE(SaveChooserPicture(dialog, (std::string(GetTestProgramFolder()) + "/file-dialog-typed.png").c_str()));
        PressKey(display, XK_Escape);
    });
    CPFileDialog dialog(FALSE, "*.txt", "rapport.txt", 0, "Textfiler (*.txt)|*.txt||", nullptr, Path("mapp").c_str());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(typed) << "the key never reached the name field";
    ASSERT_TRUE(checkPending) << "the typed key started no check";
    // The check runs; then the work in flight ends and the chooser goes.
    EXPECT_TRUE(PumpUntil([&] { return !ChooserTimerPending(chooser); }));
    g_object_unref(chooser);
    EXPECT_TRUE(PumpUntil([&] { return freed; })) << "the chooser was never freed";
    EXPECT_EQ(complaints.Lines(), "");
}

// The chooser reads a folder with its file list emptied (no model until the folder is read); a
// click on the name heading meanwhile sorted a list that was not there, and the toolkit
// complained three times (the project's monkey met it). The heading sorts again once the list
// is back.
TEST_F(FileDialogs, AHeadingClickedWhileTheChooserReadsItsFolderSortsNothingAndTheListSortsAfter)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    GdkDisplay* gdk = gdk_display_get_default();
    ASSERT_TRUE(gdk && GDK_IS_X11_DISPLAY(gdk));
    Display* display = gdk_x11_display_get_xdisplay(gdk);
    MakeDir("mapp");
    for (const char* name : {"b.sie", "a.sie", "c.sie"})
        WriteFile(std::string("mapp/") + name, "x");
    CToolkitComplaints complaints;
    bool clicked = false;
    int sortedBy = -2;
    SetChooserShownHook([&](void* dialog) {
        // The chooser's file list, the first tree view inside the dialog.
        GtkWidget* list = FindInside(GTK_WIDGET(dialog), GTK_TYPE_TREE_VIEW);
        ASSERT_NE(list, nullptr);
        GtkTreeView* tree = GTK_TREE_VIEW(list);
        GtkTreeViewColumn* name = nullptr;
        for (int i = 0; GtkTreeViewColumn* column = gtk_tree_view_get_column(tree, i); ++i)
            if (!name && gtk_tree_view_column_get_visible(column) && gtk_tree_view_column_get_sort_column_id(column) >= 0)
                name = column;
        ASSERT_NE(name, nullptr);
        GtkTreeModel* model = gtk_tree_view_get_model(tree);
        ASSERT_TRUE(model && GTK_IS_TREE_SORTABLE(model));
        g_object_ref(model);
        // The list as the chooser leaves it while it reads a folder.
        gtk_tree_view_set_model(tree, nullptr);
        ClickWidget(display, gtk_tree_view_column_get_button(name));
        RunEventsFor(300);
        clicked = true;
        // The folder read: the heading sorts the list.
        gtk_tree_view_set_model(tree, model);
        g_object_unref(model);
        gint before = -1;
        GtkSortType order = GTK_SORT_ASCENDING;
        gtk_tree_sortable_get_sort_column_id(GTK_TREE_SORTABLE(model), &before, &order);
        ClickWidget(display, gtk_tree_view_column_get_button(name));
        RunEventsFor(300);
        GtkSortType after = order;
        gtk_tree_sortable_get_sort_column_id(GTK_TREE_SORTABLE(model), &sortedBy, &after);
        EXPECT_TRUE(sortedBy != before || after != order) << "the heading no longer sorts the list";
        CancelChooser(dialog);
    });
    CPFileDialog dialog(TRUE, "*.sie", nullptr, 0, "SIE-filer (*.sie)|*.sie||", nullptr, Path("mapp").c_str());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(clicked);
    RunEventsFor(1200);
    EXPECT_EQ(complaints.Lines(), "");
}

namespace {

// The path bar's buttons of folders (its scroll arrows left out).
std::vector<GtkWidget*> PathButtons(GtkWidget* bar)
{
    std::vector<GtkWidget*> buttons;
    gtk_container_forall(GTK_CONTAINER(bar),
                         [](GtkWidget* child, gpointer data) {
                             if (GTK_IS_TOGGLE_BUTTON(child))
                                 static_cast<std::vector<GtkWidget*>*>(data)->push_back(child);
                         },
                         &buttons);
    return buttons;
}

// Whether the path bar has a button with the label.
bool HasPathButton(GtkWidget* bar, const char* label)
{
    for (GtkWidget* button : PathButtons(bar))
        if (GtkWidget* text = FindInside(button, GTK_TYPE_LABEL); text && std::string(gtk_label_get_text(GTK_LABEL(text))) == label)
            return true;
    return false;
}

} // namespace

// Going to a folder outside the path bar's buttons (a place in the side list, a double click)
// makes the bar drop them all, while it may still be asking the file system for the icon of its
// home button; the answer then set the icon of a freed button, and the toolkit complained of an
// image that was none (the project's monkey met it). A dropped button stays whole until the
// chooser is freed, and goes with it.
TEST_F(FileDialogs, AButtonThePathBarDropsStaysWholeUntilTheChooserIsFreed)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    MakeDir("mapp");
    MakeDir("annan");
    CToolkitComplaints complaints;
    int marked = 0;
    int freed = 0;
    int freedWhileOpen = -1;
    bool rebuilt = false;
    SetChooserShownHook([&](void* dialog) {
        // The bar's type is the toolkit's own, known by its name once a chooser exists.
        GtkWidget* bar = FindInside(GTK_WIDGET(dialog), g_type_from_name("GtkPathBar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return HasPathButton(bar, "mapp"); })) << "the path bar never showed the folder";
        for (GtkWidget* button : PathButtons(bar))
        {
            g_object_set_qdata_full(G_OBJECT(button), g_quark_from_static_string("ardeno-test-freed"), &freed,
                                    [](gpointer count) { ++*static_cast<int*>(count); });
            ++marked;
        }
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), Path("annan").c_str());
        rebuilt = PumpUntil([&] { return HasPathButton(bar, "annan"); });
        RunEventsFor(300);
        freedWhileOpen = freed;
        EXPECT_TRUE(SaveChooserPicture(dialog, (std::string(GetTestProgramFolder()) + "/file-dialog-path-bar.png").c_str()));
        CancelChooser(dialog);
    });
    CPFileDialog dialog(TRUE, "*.sie", nullptr, 0, "SIE-filer (*.sie)|*.sie||", nullptr, Path("mapp").c_str());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_GT(marked, 0);
    ASSERT_TRUE(rebuilt) << "the path bar never showed the other folder";
    EXPECT_EQ(freedWhileOpen, 0) << "buttons the path bar dropped were freed while the chooser was open";
    EXPECT_TRUE(PumpUntil([&] { return freed == marked; })) << freed << " of " << marked
                                                            << " dropped buttons freed with the chooser";
    EXPECT_EQ(complaints.Lines(), "");
}

namespace {

// The desktop chooser now shown, if any.
GtkWidget* ShownChooser()
{
    GtkWidget* shown = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* at = tops; at && !shown; at = at->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(at->data) && gtk_widget_get_mapped(GTK_WIDGET(at->data)))
            shown = GTK_WIDGET(at->data);
    g_list_free(tops);
    return shown;
}

// A file system slow to tell the path bar of a shown chooser the picture of a new home button,
// while the chooser is sent elsewhere before the bar has shown that button, as the second click
// of a double click in the places list does. The moment the bar puts together a button with a
// picture (the box of its image and name goes into a toggle button not yet in any bar),
// whatever the file system is asked next on the program's behalf is answered on a main context
// of the test's, where the answer is held back. Once the bar has set the button up (it then
// marks it as a drag source) the chooser is sent elsewhere, which overtakes the change that made
// the button and makes the bar destroy it unshown.
class CSlowHomePicture
{
public:
    explicit CSlowHomePicture(std::string elsewhere) : m_elsewhere(std::move(elsewhere)), m_context(g_main_context_new())
    {
        m_parentSet = g_signal_lookup("parent-set", GTK_TYPE_WIDGET);
        m_hook = g_signal_add_emission_hook(m_parentSet, 0, &OnParentSet, this, nullptr);
    }
    ~CSlowHomePicture()
    {
        g_signal_remove_emission_hook(m_parentSet, m_hook);
        if (m_pushed)
            g_main_context_pop_thread_default(m_context);
        if (m_idle)
            g_source_remove(m_idle);
        g_main_context_unref(m_context);
    }
    bool Overtaken() const { return m_overtaken; }
    bool ButtonDestroyed() const { return m_destroyed; }
    // Lets the held answers through; true if one came within about 3 s.
    bool LetTheAnswersThrough()
    {
        bool came = false;
        for (int waited = 0; waited < 3000 && !came; waited += 10)
        {
            while (g_main_context_iteration(m_context, FALSE))
                came = true;
            if (!came)
                usleep(10 * 1000);
        }
        return came;
    }

private:
    static gboolean OnParentSet(GSignalInvocationHint*, guint, const GValue* values, gpointer data)
    {
        auto* self = static_cast<CSlowHomePicture*>(data);
        GtkWidget* box = GTK_WIDGET(g_value_get_object(&values[0]));
        GtkWidget* button = gtk_widget_get_parent(box);
        if (self->m_seen || !GTK_IS_BOX(box) || !button || !GTK_IS_TOGGLE_BUTTON(button) || gtk_widget_get_parent(button) ||
            !FindInside(box, GTK_TYPE_IMAGE) || !(self->m_chooser = ShownChooser()))
            return TRUE;
        self->m_seen = true;
        g_signal_connect(button, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer flag) {
                             *static_cast<bool*>(flag) = true;
                         }), &self->m_destroyed);
        // After whatever else watches the button.
        g_signal_connect_after(button, "notify::events", G_CALLBACK(&OnEvents), self);
        g_main_context_push_thread_default(self->m_context);
        self->m_pushed = true;
        return TRUE;
    }
    static void OnEvents(GObject*, GParamSpec*, gpointer data)
    {
        auto* self = static_cast<CSlowHomePicture*>(data);
        if (self->m_pushed)
        {
            g_main_context_pop_thread_default(self->m_context);
            self->m_pushed = false;
            self->m_idle = g_idle_add_full(G_PRIORITY_HIGH, &Overtake, self, nullptr);
        }
    }
    static gboolean Overtake(gpointer data)
    {
        auto* self = static_cast<CSlowHomePicture*>(data);
        self->m_idle = 0;
        self->m_overtaken = true;
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(self->m_chooser), self->m_elsewhere.c_str());
        return G_SOURCE_REMOVE;
    }
    std::string m_elsewhere;
    GMainContext* m_context;
    guint m_parentSet = 0;
    gulong m_hook = 0;
    GtkWidget* m_chooser = nullptr;
    bool m_seen = false;
    bool m_pushed = false;
    bool m_destroyed = false;
    bool m_overtaken = false;
    guint m_idle = 0;
};

} // namespace

// A folder change that overtakes another before the path bar has shown the buttons it made for
// the first (the second click of a double click in the places list) makes the bar destroy them
// unshown, while a home button among them may still be asking the file system for its picture;
// the late answer then set the picture of freed memory, and the toolkit complained of an
// unclassed pointer cast to an image (the project's monkey met it on a loaded machine). Here the
// file system is slow on purpose: once the bar has destroyed the button, no answer of the file
// system may still be on its way to it.
TEST_F(FileDialogs, AHomeButtonThePathBarDestroysUnshownHasNoAnswerStillOnItsWay)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    // The toolkit knows home as the first HOME it met in this program: a folder of a test.
    const std::string home = g_get_home_dir();
    ASSERT_EQ(home.rfind("/tmp/ardeno-test-", 0), 0u) << "home is " << home;
    const std::string deep = home + "/ardeno-overtaken/a/b";
    ASSERT_EQ(g_mkdir_with_parents(deep.c_str(), 0700), 0);
    MakeDir("annan");
    CToolkitComplaints complaints;
    CSlowHomePicture slow(Path("annan"));
    bool destroyed = false;
    bool answered = true;
    SetChooserShownHook([&](void* shown) {
        destroyed = PumpUntil([&] { return slow.ButtonDestroyed(); });
        if (destroyed)
            answered = slow.LetTheAnswersThrough();
        RunEventsFor(300);
        EXPECT_TRUE(SaveChooserPicture(shown, (std::string(GetTestProgramFolder()) + "/file-dialog-overtaken.png").c_str()));
        CancelChooser(shown);
    });
    CFileChooserRequest request;
    request.open = true;
    request.initialFolder = CString(deep.c_str());
    EXPECT_FALSE(ChooseFile(request));
    RunEventsFor(1200);
    EXPECT_TRUE(slow.Overtaken()) << "the bar never made a home button";
    EXPECT_TRUE(destroyed) << "the bar never destroyed the home button it did not show";
    EXPECT_FALSE(answered) << "an answer for the destroyed home button came after it: it reaches freed memory";
    EXPECT_EQ(complaints.Lines(), "");
    TempHomeTest::RemoveTree(home + "/ardeno-overtaken");
}

namespace {

// Whether a text field inside the widget holds the text.
bool AnEntryHolds(GtkWidget* widget, const char* text)
{
    if (GTK_IS_ENTRY(widget))
        return std::string(gtk_entry_get_text(GTK_ENTRY(widget))) == text;
    bool found = false;
    if (GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c && !found; c = c->next)
            found = AnEntryHolds(GTK_WIDGET(c->data), text);
        g_list_free(children);
    }
    return found;
}

} // namespace

// What the user types into a desktop chooser and ends with Return is taken at once, in each kind
// of chooser the program shows: a save chooser takes a new name in place of the proposed one, an
// open chooser a file's name typed into its location field (Ctrl+L), a folder chooser a folder's
// name typed likewise. (A chooser whose file system work was left unfinished once ignored
// Return.)
TEST_F(FileDialogs, EachKindOfChooserTakesATypedNameWithReturn)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    GdkDisplay* gdk = gdk_display_get_default();
    ASSERT_TRUE(gdk && GDK_IS_X11_DISPLAY(gdk));
    Display* display = gdk_x11_display_get_xdisplay(gdk);
    MakeDir("mapp");
    MakeDir("mapp/annan");
    WriteFile("mapp/rapport.txt", "text\n");
    // A chosen file goes into the desktop's list of recent files, whose folder the toolkit took
    // from the first test's home: it is made for the test (and removed after) when it is gone.
    gchar* recent = nullptr;
    g_object_get(gtk_recent_manager_get_default(), "filename", &recent, nullptr);
    ASSERT_NE(recent, nullptr);
    gchar* recentFolder = g_path_get_dirname(recent);
    const std::string recentTop = std::string(recentFolder).substr(0, std::string(recentFolder).find('/', 5));
    const bool madeRecent = !g_file_test(recentFolder, G_FILE_TEST_IS_DIR) && recentTop.rfind("/tmp/ardeno-test-", 0) == 0;
    if (madeRecent)
        g_mkdir_with_parents(recentFolder, 0700);
    g_free(recentFolder);
    g_free(recent);
    struct Case
    {
        const char* kind;
        bool location;  // Ctrl+L first
        const char* typed;
        const char* chosen;  // inside mapp
    } cases[] = {
        {"save", false, "x", "x.txt"},
        {"open", true, "rapport.txt", "rapport.txt"},
        {"folder", true, "annan", "annan"},
    };
    CToolkitComplaints complaints;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        bool typedIn = false;
        SetChooserShownHook([&](void* dialog) {
            // The pointer over the chooser gives it the keyboard.
            GdkRectangle frame{};
            gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(dialog)), &frame);
            XTestFakeMotionEvent(display, -1, frame.x + frame.width / 2, frame.y + frame.height / 2, CurrentTime);
            if (c.location)
            {
                const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
                XTestFakeKeyEvent(display, control, True, CurrentTime);
                PressKey(display, XK_l);
                XTestFakeKeyEvent(display, control, False, CurrentTime);
                XSync(display, False);
                RunEventsFor(300);
            }
            for (const char* key = c.typed; *key; ++key)
                PressKey(display, *key == '.' ? XK_period : static_cast<KeySym>(*key));
            // The typed text is in the chooser's name field before Return.
            typedIn = PumpUntil([&] { return AnEntryHolds(GTK_WIDGET(dialog), c.chosen); });
            gtk_widget_queue_draw(GTK_WIDGET(dialog));
            RunEventsFor(200);
            EXPECT_TRUE(SaveChooserPicture(dialog, (std::string(GetTestProgramFolder()) + "/file-dialog-typed-" + c.kind +
                                                    ".png").c_str()));
            PressKey(display, XK_Return);
        });
        // A chooser that ignores Return is left at last, so that the test ends.
        int cancelled = 0;
        const guint stop = g_timeout_add(10000, &CancelShownChoosers, &cancelled);
        std::string chosen;
        if (std::string(c.kind) == "folder")
        {
            CString folder;
            if (ChooseFolder(nullptr, "Välj mapp", Path("mapp").c_str(), folder))
                chosen = folder.GetString();
        }
        else
        {
            CPFileDialog dialog(std::string(c.kind) == "open", "*.txt", std::string(c.kind) == "save" ? "rapport.txt" : nullptr,
                                0, "Textfiler (*.txt)|*.txt||", nullptr, Path("mapp").c_str());
            if (dialog.DoModal() == IDOK)
                chosen = dialog.GetPathName().GetString();
        }
        if (!cancelled)
            g_source_remove(stop);
        EXPECT_EQ(cancelled, 0) << "the chooser ignored Return";
        EXPECT_TRUE(typedIn) << "the keys never reached the chooser";
        EXPECT_EQ(chosen, Path("mapp") + "/" + c.chosen);
        RunEventsFor(1200);
    }
    EXPECT_EQ(complaints.Lines(), "");
    if (madeRecent && recentTop != Path(""))
        RemoveTree(recentTop);
}
