// Drawing in a window stays inside its client area, whatever clips the drawing code selects
// and takes back: rows of an owner-drawn list below its last visible one never reach the
// controls under the list, neither while it is painted nor through a client context; and a
// window that is not on the screen yet draws nowhere on it.

#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kTemplate = 29530;
constexpr int kRowHeight = 18;
constexpr COLORREF kInk = RGB(255, 0, 0);

// Fills every row it is asked to draw, and a good way below it, as a list does that draws each
// row in a saved state of the context and takes back every clip afterwards.
class CClipDialog : public CDialog
{
public:
    CClipDialog() : CDialog(kTemplate) {}
    int drawn = 0;
    LRESULT OnMeasure(WPARAM, LPARAM lParam)
    {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
        return TRUE;
    }
    void OnDrawItem(int, DRAWITEMSTRUCT* item)
    {
        CDC dc;
        dc.Attach(static_cast<HDC>(item->hDC));
        int saved = dc.SaveDC();
        dc.IntersectClipRect(item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom + 100);
        RECT r = item->rcItem;
        r.bottom += 100;
        dc.FillSolidRect(&r, kInk);
        dc.RestoreDC(saved);
        dc.SelectClipRgn(nullptr);
        dc.FillSolidRect(&r, kInk);
        dc.Detach();
        ++drawn;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClipDialog, CDialog)
    ON_MESSAGE(WM_MEASUREITEM, OnMeasure)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

struct Picture
{
    explicit Picture(const std::string& path) : png(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(png); }
    bool Ok() const { return cairo_surface_status(png) == CAIRO_STATUS_SUCCESS; }
    bool Red(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(png);
        uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(png) + x * 4);
        return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
    }
    // The red pixels of the rectangle.
    int RedIn(const CRect& r) const
    {
        int n = 0;
        for (int y = std::max<long>(0, r.top); y < std::min<long>(r.bottom, cairo_image_surface_get_height(png)); ++y)
            for (int x = std::max<long>(0, r.left); x < std::min<long>(r.right, cairo_image_surface_get_width(png)); ++x)
                n += Red(x, y);
        return n;
    }
    cairo_surface_t* png;
};

class ClippingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/Clipping.dlg", error)) << error.GetString();
    }
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(kTemplate));
        dlg.ShowWindow(SW_SHOW);
        list = static_cast<CListBox*>(dlg.GetDlgItem(1001));
        ASSERT_TRUE(list);
        for (int i = 0; i < 30; ++i)
            list->AddString("Rad");
        PumpGuiEvents();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        PumpGuiEvents();
    }
    // The list's client area and the rest of the dialog below it, in the dialog's client
    // coordinates; the screen shot's origin is the dialog's window.
    void Areas(CRect& inside, CRect& below) const
    {
        CRect client;
        list->GetClientRect(&client);
        list->ClientToScreen(&client);
        CRect window;
        dlg.GetWindowRect(&window);
        inside = client;
        inside.OffsetRect(-window.left, -window.top);
        below = CRect(0, inside.bottom + 3, window.Width(), window.Height());
    }
    std::string Shot(const char* name) const { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

    CClipDialog dlg;
    CListBox* list = nullptr;
};

TEST_F(ClippingTest, AnOwnerDrawnListPaintsOnlyItsClientArea)
{
    for (int scroll : {0, 5})
    {
        SCOPED_TRACE(scroll);
        list->SetTopIndex(scroll);
        dlg.drawn = 0;
        list->Invalidate();
        list->UpdateWindow();
        // A dialog just shown is painted once the toolkit has given it its size, in its next frame.
        ASSERT_TRUE(WaitForGui([&] { return dlg.drawn > 2; }, 10000)) << dlg.drawn;
        std::string path = Shot(scroll ? "clipping-list-scrolled.png" : "clipping-list.png");
        ASSERT_TRUE(CDialogDriver(dlg).SaveScreenAreaShot(path.c_str()));
        Picture shot(path);
        ASSERT_TRUE(shot.Ok());
        CRect inside, below;
        Areas(inside, below);
        EXPECT_GT(shot.RedIn(inside), inside.Width() * inside.Height() / 2) << "the rows are drawn";
        EXPECT_EQ(shot.RedIn(below), 0) << "nothing below the list";
    }
}

TEST_F(ClippingTest, AClientContextDrawsOnlyInItsWindow)
{
    {
        CClientDC dc(list);
        dc.SaveDC();
        dc.IntersectClipRect(0, 0, 1000, 1000);
        dc.RestoreDC(-1);
        dc.SelectClipRgn(nullptr);
        RECT r{0, 0, 1000, 1000};
        dc.FillSolidRect(&r, kInk);
    }
    std::string path = Shot("clipping-client-dc.png");
    ASSERT_TRUE(CDialogDriver(dlg).SaveScreenAreaShot(path.c_str()));
    Picture shot(path);
    ASSERT_TRUE(shot.Ok());
    CRect inside, below;
    Areas(inside, below);
    EXPECT_EQ(shot.RedIn(below), 0) << "nothing below the list";
}

// A dialog being set up before its first show has no surface yet. The toolkit's client device
// of such a window draws on the screen itself from its top-left corner, where the information
// boxes of the new-closing guide were left standing outside every window of the program. A
// client context of it now draws on memory only.
TEST_F(ClippingTest, AClientContextOfADialogNotYetShownDrawsNowhereOnTheScreen)
{
    // The shown dialog away from the screen's corner, so that the corner shows the screen.
    CRect shown;
    dlg.GetWindowRect(&shown);
    dlg.MoveWindow(400, 400, shown.Width(), shown.Height());
    PumpGuiEvents();
    CClipDialog unseen;
    ASSERT_TRUE(unseen.Create(kTemplate));
    ASSERT_FALSE(unseen.IsWindowVisible());
    const CRect corner(0, 0, 120, 80);
    {
        CClientDC dc(&unseen);
        dc.FillSolidRect(&corner, kInk);
    }
    gdk_display_sync(gdk_display_get_default());
    PumpGuiEvents();
    const std::string path = Shot("clipping-unshown-dialog.png");
    GdkPixbuf* screen = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), 0, 0, corner.Width(), corner.Height());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(gdk_pixbuf_save(screen, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(screen);
    Picture shot(path);
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.RedIn(corner), 0) << "drawn on the screen's corner";
    unseen.DestroyWindow();
}

}  // namespace
