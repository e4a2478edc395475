// The window tests' guard on the toolkit's output: a test during which GTK prints a critical or a
// warning, or pixman its "*** BUG ***", fails, and one during which nothing is printed passes.
// The complaining test runs in a second run of this test program, whose output the test reads,
// so that the complaints it provokes do not show in this program's own output.

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kProvoke[] = "ARDENO_PROVOKE_TOOLKIT_COMPLAINT";

// Each complaint as the toolkit itself makes it.
void Provoke(const std::string& kind)
{
    if (kind == "critical")
        gtk_widget_show(nullptr);  // a GLib precondition check: "assertion 'GTK_IS_WIDGET (widget)' failed"
    else if (kind == "warning")
        // Written through GLib's structured log, as GTK's own warnings are.
        g_log_structured("Gtk", G_LOG_LEVEL_WARNING, "MESSAGE", "Drawing a gadget with negative dimensions.");
    else if (kind == "pixman")
    {
        // A region of a rectangle of negative width, as a window of negative size gives.
        const cairo_rectangle_int_t rect{10, 10, -5, 3};
        cairo_region_destroy(cairo_region_create_rectangle(&rect));
    }
    else if (kind == "quiet")
        std::fprintf(stderr, "an ordinary line on the standard error\n");
}

} // namespace

// Runs only inside the second run, where the variable names what to provoke.
TEST(ToolkitOutputGuardProvoked, Complains)
{
    const char* kind = std::getenv(kProvoke);
    if (!kind)
        GTEST_SKIP() << "provoked only by ToolkitOutputGuard's own test";
    Provoke(kind);
}

TEST(ToolkitOutputGuard, ATestFailsWhenTheToolkitComplainsWhileItRuns)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    struct Case
    {
        const char* kind;
        bool fails;
        const char* line;  // the complaint named in the failure
    } cases[] = {
        {"critical", true, "Gtk-CRITICAL **"},
        {"warning", true, "Gtk-WARNING **"},
        {"pixman", true, "In pixman_region32_init_rect: Invalid rectangle passed"},
        {"quiet", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::string command = std::string(kProvoke) + "=" + c.kind + " '" + self + "'" +
                                    " --gtest_filter=ToolkitOutputGuardProvoked.Complains 2>&1";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string output;
        char buffer[4096];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, p)) > 0;)
            output.append(buffer, got);
        const int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), c.fails ? 1 : 0) << output;
        if (c.fails)
        {
            EXPECT_NE(output.find("the toolkit complained while the test ran:"), std::string::npos) << output;
            EXPECT_NE(output.find(c.line), std::string::npos) << output;
            EXPECT_NE(output.find("[  FAILED  ] ToolkitOutputGuardProvoked.Complains"), std::string::npos) << output;
        }
    }
}
