// The printer system of the running program: printers, the printer dialog and print jobs of the
// GTK print system. A printer context measures like an A4 sheet at 600 dots per inch; while a
// print document is open it draws into the job's cairo surface, and ending the document sends
// the job to the printer.

#include "platform/gdi/CairoDC.h"
#include "platform/text/CodePage.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace
{

// Both axes use this resolution, so swapping the sides for landscape needs no change of dpi.
constexpr int kPrinterDpi = 600;

// What one enumeration looks for and has found so far. Both pointers hold references of their own,
// which FindPrinter hands on or releases.
struct PrinterSearch
{
    std::string wanted;  // empty: the default printer
    GtkPrinter* found = nullptr;
    // Stands in when no printer is marked as the default.
    GtkPrinter* firstReal = nullptr;
};

// Called by GTK for one printer at a time; TRUE ends the enumeration. The printer is only lent to
// the callback, so one that is kept needs its own reference.
gboolean OnPrinter(GtkPrinter* printer, gpointer data)
{
    auto* search = static_cast<PrinterSearch*>(data);
    if (!search->wanted.empty())
    {
        if (search->wanted == gtk_printer_get_name(printer))
        {
            search->found = GTK_PRINTER(g_object_ref(printer));
            return TRUE;
        }
        return FALSE;
    }
    if (gtk_printer_is_default(printer))
    {
        search->found = GTK_PRINTER(g_object_ref(printer));
        return TRUE;
    }
    // Only the first candidate is kept, so there is one reference to release. Virtual printers,
    // such as printing to a file, do not qualify.
    if (!search->firstReal && !gtk_printer_is_virtual(printer))
        search->firstReal = GTK_PRINTER(g_object_ref(printer));
    return FALSE;
}

// The printer of that name, or the default one (else the first real printer); owned reference.
GtkPrinter* FindPrinter(const std::string& name)
{
    // Without a display GTK cannot start, and the machine then counts as having no printer.
    if (!gtk_init_check(nullptr, nullptr))
        return nullptr;
    PrinterSearch search;
    search.wanted = name;
    // The last argument makes the call wait until the enumeration is over, so the search record on
    // the stack is filled in when it returns.
    gtk_enumerate_printers(OnPrinter, &search, nullptr, TRUE);
    if (search.found)
    {
        // A real printer may have been noted before the default one turned up; its reference is
        // not handed on.
        if (search.firstReal)
            g_object_unref(search.firstReal);
        return search.found;
    }
    // The fallback is set only in a search for the default, so a wanted name that is not found
    // gives null and not some other printer.
    return search.firstReal;
}

// Makes a page device that has no cairo context yet: it can measure, and StartDoc gives it a
// target to draw on. The sheet is in dots, so A4 becomes 4961 by 7016, or 7016 by 4961 in
// landscape. Cairo's print surfaces count in points, and the last argument gives the points per
// dot, 72 / 600 = 0.12.
std::unique_ptr<CDeviceContext> MakeDevice(const DEVMODE* dm)
{
    CDeviceGeometry g;
    // A missing mode, or a side that is zero or negative, falls back to the A4 measure for that
    // side.
    int widthTenths = dm && dm->dmPaperWidth > 0 ? dm->dmPaperWidth : 2100;
    int heightTenths = dm && dm->dmPaperLength > 0 ? dm->dmPaperLength : 2970;
    g.widthPx = MulDiv(widthTenths, kPrinterDpi, 254);
    g.heightPx = MulDiv(heightTenths, kPrinterDpi, 254);
    // The mode gives its paper sides as for portrait, so landscape is made by exchanging them.
    if (dm && dm->dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(g.widthPx, g.heightPx);
    g.dpiX = g.dpiY = kPrinterDpi;
    g.technology = DT_RASPRINTER;
    return std::make_unique<CCairoDeviceContext>(nullptr, g, 72.0 / kPrinterDpi);
}

// Ties GTK printers and print jobs to the CDC pointers the print code holds. CreatePrinterDC
// records a context's settings, ResetDC updates them, and StartDoc reads them to open a job that
// lasts until EndDoc. A context made elsewhere has no settings here and is refused by ResetDC and
// StartDoc.
class CGtkPrinterSystem : public CPrinterSystem
{
public:
    ~CGtkPrinterSystem() override
    {
        PrintGlobalFree(m_mode);
        PrintGlobalFree(m_names);
    }

    bool GetDefaultPrinter(HGLOBAL* devMode, HGLOBAL* devNames) override
    {
        // The printer is looked up once and its blocks are reused, so edits to the returned mode
        // block stay in effect for later callers. When no printer is found nothing is stored, and
        // the next call searches again.
        if (!m_mode)
        {
            GtkPrinter* printer = FindPrinter("");
            if (!printer)
                return false;
            CString name = Utf8ToAnsi(gtk_printer_get_name(printer));
            g_object_unref(printer);
            // The mode block cuts the name at 31 characters while the names block keeps it whole,
            // which is why printers are later looked up by the name from the names block.
            m_mode = MakeDevModeBlock(name, DMORIENT_PORTRAIT, DMDUP_SIMPLEX, 2100, 2970);
            m_names = MakeDevNamesBlock("gtk", name, "");
            if (!m_mode || !m_names)
                return false;
        }
        *devMode = m_mode;
        *devNames = m_names;
        return true;
    }

    // Runs the GTK dialog and writes an accepted choice back into the caller's blocks. The mode
    // block is changed in place, but the names block is freed and replaced, so the caller must own
    // it and use the handle in devNames afterwards. A cancelled dialog changes neither.
    bool ShowPrintDialog(HGLOBAL* devMode, HGLOBAL* devNames) override
    {
        if (!gtk_init_check(nullptr, nullptr))
            return false;
        // With no usable mode block the dialog still runs, but its choices are not written back.
        DEVMODE* dm = LockDevMode(*devMode);
        std::string title = AnsiToUtf8(GetPrintContext().applicationTitle.view());
        GtkWidget* dialog = gtk_print_unix_dialog_new(title.c_str(), nullptr);
        auto* unix = GTK_PRINT_UNIX_DIALOG(dialog);
        gtk_print_unix_dialog_set_manual_capabilities(
            unix, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE));
        GtkPrintSettings* settings = gtk_print_settings_new();
        std::string device = AnsiToUtf8(DevNamesDevice(*devNames).view());
        gtk_print_settings_set_printer(settings, device.c_str());
        if (dm)
        {
            gtk_print_settings_set_n_copies(settings, dm->dmCopies > 0 ? dm->dmCopies : 1);
            gtk_print_settings_set_collate(settings, dm->dmCollate != 0);
        }
        // The dialog keeps its own hold on the settings, so the local reference can go.
        gtk_print_unix_dialog_set_settings(unix, settings);
        g_object_unref(settings);
        bool ok = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
        if (ok)
        {
            // The printer is only lent by the dialog, whereas the settings come with a reference
            // that is released below.
            GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(unix);
            GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(unix);
            if (printer && dm)
            {
                CString name = Utf8ToAnsi(gtk_printer_get_name(printer));
                // For a short name strncpy fills the rest of the 31 bytes with zeros, so no tail
                // of the old name remains. The last byte is not written and stays the closing zero
                // it already was.
                std::strncpy(dm->dmDeviceName, name, CCHDEVICENAME - 1);
                // The new block is made before the old one is freed, so a failed allocation leaves
                // the caller with a valid block.
                HGLOBAL names = MakeDevNamesBlock("gtk", name, "");
                if (names)
                {
                    PrintGlobalFree(*devNames);
                    *devNames = names;
                }
            }
            if (chosen && dm)
            {
                dm->dmCopies = static_cast<short>(gtk_print_settings_get_n_copies(chosen));
                dm->dmCollate = gtk_print_settings_get_collate(chosen) ? 1 : 0;
                GtkPrintDuplex duplex = gtk_print_settings_get_duplex(chosen);
                // Whatever is not one of the two double-sided kinds is stored as simplex.
                dm->dmDuplex = duplex == GTK_PRINT_DUPLEX_HORIZONTAL ? DMDUP_HORIZONTAL
                               : duplex == GTK_PRINT_DUPLEX_VERTICAL ? DMDUP_VERTICAL
                                                                     : DMDUP_SIMPLEX;
            }
            if (chosen)
                g_object_unref(chosen);
        }
        gtk_widget_destroy(dialog);
        // Handles the events left by the closing dialog now, so its window disappears before the
        // caller goes on with longer work.
        while (gtk_events_pending())
            gtk_main_iteration();
        return ok;
    }

    std::unique_ptr<CDC> CreatePrinterDC(HGLOBAL devMode, HGLOBAL devNames) override
    {
        const DEVMODE* dm = LockDevMode(devMode);
        // A nameless printer must be refused here, because FindPrinter takes an empty name as a
        // request for the default printer.
        if (!dm || DevNamesDevice(devNames).IsEmpty())
            return nullptr;
        auto dc = std::make_unique<CDC>(MakeDevice(dm));
        // Name and mode are stored by value, so later edits to the caller's blocks do not reach
        // this context; ResetDC is the way to change it.
        m_settings[dc.get()] = Settings{DevNamesDevice(devNames), *dm};
        return dc;
    }

    // Belongs between documents: the new device has no cairo target until the next StartDoc sets
    // one.
    bool ResetDC(CDC* dc, const DEVMODE* mode) override
    {
        auto it = m_settings.find(dc);
        if (!dc || !mode || it == m_settings.end())
            return false;
        CString device = it->second.device;
        // Only the device inside the CDC is exchanged. The CDC's address stays the same, and with
        // it the key used in both maps.
        dc->DeleteDC();
        dc->AttachOwned(MakeDevice(mode));
        // StartDoc builds the job from this stored mode, so it has to match the new device.
        it->second.mode = *mode;
        return true;
    }

    // Opens a GTK print job for the context and points its device at the job's surface. The job is
    // recorded only after the last step that can fail, so after an answer of 0 the page and end
    // calls find no job.
    int StartDoc(CDC* dc, const char* documentName) override
    {
        auto it = m_settings.find(dc);
        auto* device = dc ? dynamic_cast<CCairoDeviceContext*>(dc->m_hDC) : nullptr;
        if (it == m_settings.end() || !device)
            return 0;
        // The printer is looked up again by name, so one that has disappeared since the context
        // was made fails here.
        GtkPrinter* printer = FindPrinter(AnsiToUtf8(it->second.device.view()));
        if (!printer)
            return 0;
        const DEVMODE& dm = it->second.mode;
        GtkPrintSettings* settings = gtk_print_settings_new();
        gtk_print_settings_set_printer(settings, gtk_printer_get_name(printer));
        gtk_print_settings_set_n_copies(settings, dm.dmCopies > 0 ? dm.dmCopies : 1);
        gtk_print_settings_set_collate(settings, dm.dmCollate != 0);
        gtk_print_settings_set_duplex(settings, dm.dmDuplex == DMDUP_VERTICAL     ? GTK_PRINT_DUPLEX_VERTICAL
                                                : dm.dmDuplex == DMDUP_HORIZONTAL ? GTK_PRINT_DUPLEX_HORIZONTAL
                                                                                  : GTK_PRINT_DUPLEX_SIMPLEX);
        GtkPageSetup* setup = gtk_page_setup_new();
        // Tenths of a millimetre become millimetres, 2100 giving 210.0, with the same A4 fallback
        // as in MakeDevice so that paper and device agree.
        GtkPaperSize* paper = gtk_paper_size_new_custom("ardeno", "ardeno", (dm.dmPaperWidth > 0 ? dm.dmPaperWidth : 2100) / 10.0,
                                                        (dm.dmPaperLength > 0 ? dm.dmPaperLength : 2970) / 10.0,
                                                        GTK_UNIT_MM);
        gtk_page_setup_set_paper_size(setup, paper);
        gtk_paper_size_free(paper);
        // The paper keeps its portrait sides and the orientation turns it, matching the swapped
        // sides of the device.
        gtk_page_setup_set_orientation(setup, dm.dmOrientation == DMORIENT_LANDSCAPE ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                                     : GTK_PAGE_ORIENTATION_PORTRAIT);
        std::string name = AnsiToUtf8(CString(documentName).view());
        GtkPrintJob* job = gtk_print_job_new(name.c_str(), printer, settings, setup);
        // The job holds its own references to these three, so the local ones are released whether
        // or not a surface can be made.
        g_object_unref(settings);
        g_object_unref(setup);
        g_object_unref(printer);
        GError* error = nullptr;
        // The surface belongs to the job and is not released here.
        cairo_surface_t* surface = gtk_print_job_get_surface(job, &error);
        if (!surface)
        {
            if (error)
                g_error_free(error);
            g_object_unref(job);
            return 0;
        }
        cairo_t* cr = cairo_create(surface);
        device->SetTarget(cr);
        m_jobs[dc] = OpenJob{job, cr};
        return 1;
    }

    // Nothing has to be prepared, since a page begins where cairo_show_page ended the one before;
    // only an open document is required.
    int StartPage(CDC* dc) override { return m_jobs.count(dc) ? 1 : 0; }

    int EndPage(CDC* dc) override
    {
        auto it = m_jobs.find(dc);
        if (it == m_jobs.end())
            return 0;
        // Emits the finished page and clears it, so the next page starts empty.
        cairo_show_page(it->second.cr);
        return 1;
    }

    // Closes the surface, sends the job and waits for the outcome, so the call can block for as
    // long as the spooler takes to answer, up to the time limit. A job whose pages could not be
    // written is dropped unsent.
    int EndDoc(CDC* dc) override
    {
        auto it = m_jobs.find(dc);
        if (it == m_jobs.end())
            return 0;
        // Copied out first, because erasing the entry invalidates the iterator.
        OpenJob job = it->second;
        m_jobs.erase(it);
        // The device must let go of the cairo context before that context is destroyed below.
        if (auto* device = dynamic_cast<CCairoDeviceContext*>(dc->m_hDC))
            device->SetTarget(nullptr);
        cairo_surface_t* surface = cairo_get_target(job.cr);
        // Finishing writes out what is still pending, so the status is meaningful only after it.
        // Both calls come before cairo_destroy, as the surface pointer is merely borrowed from the
        // context.
        cairo_surface_finish(surface);
        bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(job.cr);
        if (!drawn)
        {
            g_object_unref(job.job);
            return 0;
        }
        SendState state;
        gtk_print_job_send(job.job, OnSent, &state, nullptr);
        // The job reports back through the main loop; a spooler that never answers is given up on.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!state.done && std::chrono::steady_clock::now() < until)
        {
            // The iteration does not block, so the time limit is checked on every round; the short
            // sleep keeps an idle wait from using a whole processor core.
            if (!g_main_context_iteration(nullptr, FALSE))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        g_object_unref(job.job);
        // Running out of time counts as a failure, just like an error from the spooler.
        return state.done && state.ok ? 1 : 0;
    }

private:
    struct Settings
    {
        CString device;
        DEVMODE mode;
    };
    struct OpenJob
    {
        GtkPrintJob* job;
        cairo_t* cr;
    };
    struct SendState
    {
        bool done = false;
        bool ok = false;
    };
    // Runs from the main loop while EndDoc waits. An error also sets done, so the wait ends at
    // once and ok alone tells the outcome.
    static void OnSent(GtkPrintJob*, gpointer data, const GError* error)
    {
        auto* state = static_cast<SendState*>(data);
        state->done = true;
        state->ok = error == nullptr;
    }

    HGLOBAL m_mode = nullptr;
    HGLOBAL m_names = nullptr;
    // Settings per context, kept from one document to the next so that a context can print
    // several.
    std::map<CDC*, Settings> m_settings;
    // Contexts with an open document; StartPage, EndPage and EndDoc answer 0 for others.
    std::map<CDC*, OpenJob> m_jobs;
};

}  // namespace

CPrinterSystem& GetGtkPrinterSystem()
{
    // Created at the first call and destroyed at program exit, which is when its printer blocks
    // are freed.
    static CGtkPrinterSystem system;
    return system;
}

namespace
{

// The page device of a machine without a printer: the GTK print system's A4 sheet at 600 dpi.
// It lays pages out and measures; nothing can be spooled to it.
class CA4PageDevice : public CPrinterSystem
{
public:
    CA4PageDevice()
    {
        m_mode = MakeDevModeBlock("A4", DMORIENT_PORTRAIT, DMDUP_SIMPLEX, 2100, 2970);
        m_names = MakeDevNamesBlock("gtk", "A4", "");
    }
    ~CA4PageDevice() override
    {
        PrintGlobalFree(m_mode);
        PrintGlobalFree(m_names);
    }
    bool GetDefaultPrinter(HGLOBAL* devMode, HGLOBAL* devNames) override
    {
        *devMode = m_mode;
        *devNames = m_names;
        // False only when a block could not be allocated; no printer is searched for.
        return m_mode && m_names;
    }
    // Answers like a cancelled dialog, as there is no printer to choose.
    bool ShowPrintDialog(HGLOBAL*, HGLOBAL*) override { return false; }
    std::unique_ptr<CDC> CreatePrinterDC(HGLOBAL devMode, HGLOBAL) override
    {
        const DEVMODE* dm = LockDevMode(devMode);
        // A null or undersized mode block falls back to the device's own upright A4 sheet, and the
        // printer name is ignored.
        return std::make_unique<CDC>(MakeDevice(dm ? dm : LockDevMode(m_mode)));
    }
    bool ResetDC(CDC* dc, const DEVMODE* mode) override
    {
        if (!dc || !mode)
            return false;
        // Unlike the printing system this keeps no settings per context, since no document can be
        // started that would need them.
        dc->DeleteDC();
        dc->AttachOwned(MakeDevice(mode));
        return true;
    }
    // Zero is the failure answer, so a job that tries to spool here is stopped at StartDoc.
    int StartDoc(CDC*, const char*) override { return 0; }
    int EndDoc(CDC*) override { return 0; }
    int StartPage(CDC*) override { return 0; }
    int EndPage(CDC*) override { return 0; }

private:
    HGLOBAL m_mode = nullptr;
    HGLOBAL m_names = nullptr;
};

}  // namespace

CPrinterSystem& GetA4PageDevice()
{
    static CA4PageDevice device;
    return device;
}
