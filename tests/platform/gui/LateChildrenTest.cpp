// Controls that a dialog adds after it is on the screen: they show at once, without the dialog
// being hidden and shown again.

#include "AllControlsTest.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/PaintDC.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <gtest/gtest.h>


namespace {

// Makes a dialog visible, adds children to it by several routes, and reads the result back as
// pixels. CFilledWnd windows count their own paints, so the test can wait until WM_PAINT has
// reached them. CShot then copies the dialog's window, InShot finds a child in that picture, and
// Count tallies matching pixels there. The pixel counts also cover the labels and the push button,
// which have no paint counter. The order matters: show, add, wait, picture, count.
constexpr UINT kTemplate = 29001;

// Fills itself with pure red, the colour the pixel checks look for (red above 200, green and blue
// below 60).
class CFilledWnd : public CWnd
{
public:
    int paints = 0;
    void OnPaint()
    {
        CPaintDC dc(this);
        ++paints;
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(255, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilledWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class LateChildrenTest : public AllControlsTest
{
protected:
    // The children are locals of the test body, so their destructors have run by the time the
    // dialog is destroyed here.
    void TearDown() override
    {
        dlg.DestroyWindow();
        PumpGuiEvents();
    }

    // The picture of the dialog as the screen shows it now, without asking anything to be
    // painted again first (a screenshot of the test driver repaints the whole dialog).
    struct CShot
    {
        explicit CShot(CWnd& window)
        {
            // The sync waits until the display server has handled what was sent, so the events it
            // caused are there to pump. Handling them can draw more, hence several rounds.
            for (int frame = 0; frame < 5; ++frame)
            {
                gdk_display_sync(gdk_display_get_default());
                PumpGuiEvents();
            }
            GtkWidget* widget = window.GetWx()->GetHandle();
            // A widget that is not realized has no GdkWindow; pixbuf is then null, and Count must
            // not be called.
            GdkWindow* gw = widget ? gtk_widget_get_window(widget) : nullptr;
            // Returns a new reference, which the destructor releases.
            pixbuf = gw ? gdk_pixbuf_get_from_window(gw, 0, 0, gdk_window_get_width(gw), gdk_window_get_height(gw)) : nullptr;
        }
        ~CShot()
        {
            if (pixbuf)
                g_object_unref(pixbuf);
        }
        // How many pixels of the rectangle satisfy the test.
        template <class Test>
        int Count(const CRect& r, Test test) const
        {
            int n = 0;
            int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
            // The rectangle is clipped to the picture, so a child partly outside counts its
            // visible part and one wholly outside gives 0.
            for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(h, static_cast<int>(r.bottom)); ++y)
                for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(w, static_cast<int>(r.right)); ++x)
                {
                    // Rows may be padded, so a row is found by the rowstride and not by width
                    // times channels. With a stride of 1200 and 3 channels, pixel (10, 2) starts
                    // at byte 2 * 1200 + 10 * 3 = 2430.
                    const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                                      x * gdk_pixbuf_get_n_channels(pixbuf);
                    n += test(p[0], p[1], p[2]) ? 1 : 0;
                }
            return n;
        }
        GdkPixbuf* pixbuf;
    };
    // Where a child lies in the picture of its dialog's window (the frame included).
    CRect InShot(CWnd& child)
    {
        CRect r, frame;
        child.GetWindowRect(&r);
        dlg.GetWindowRect(&frame);
        CRect client;
        dlg.GetClientRect(&client);
        // Moves the client rectangle from (0, 0) to its place on the screen. With the client at
        // (100, 130), a child at screen (110, 380) comes out at (10, 250).
        dlg.ClientToScreen(&client);
        // The screenshot shows the dialog's client window.
        r.OffsetRect(-client.left, -client.top);
        return r;
    }

    CDialog dlg{kTemplate};
};

TEST_F(LateChildrenTest, ChildrenCreatedAfterTheDialogIsShownArePaintedAtOnce)
{
    // The dialog is shown and its events are handled before the first child is made; otherwise the
    // children would simply appear with it.
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();

    CFilledWnd own;
    ASSERT_TRUE(own.Create("ArdenoLateOwn", "", WS_CHILD | WS_VISIBLE, CRect(10, 250, 90, 280), &dlg, 3001));
    CStatic label;
    ASSERT_TRUE(label.Create("MMMMMMMMMM", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(100, 250, 260, 270), &dlg, 3002));
    CButton button;
    ASSERT_TRUE(button.Create("Lägg till", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(280, 250, 380, 280), &dlg, 3003));
    // Made without WS_VISIBLE, like the next two; they become visible by ShowWindow, by a style
    // change and by SetWindowPos.
    CFilledWnd hidden;
    ASSERT_TRUE(hidden.Create("ArdenoLateOwn", "", WS_CHILD, CRect(10, 290, 90, 300), &dlg, 3004));
    hidden.ShowWindow(SW_SHOW);
    CFilledWnd styled;
    ASSERT_TRUE(styled.Create("ArdenoLateOwn", "", WS_CHILD, CRect(100, 290, 180, 300), &dlg, 3005));
    styled.ModifyStyle(0, WS_VISIBLE);
    CFilledWnd placed;
    ASSERT_TRUE(placed.Create("ArdenoLateOwn", "", WS_CHILD, CRect(200, 290, 280, 300), &dlg, 3006));
    // The NOMOVE, NOSIZE and NOZORDER flags make the zeros meaningless, so this call does nothing
    // but show the window.
    placed.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    CFilledWnd outer;
    ASSERT_TRUE(outer.Create("ArdenoLateOwn", "", WS_CHILD | WS_VISIBLE, CRect(300, 290, 380, 310), &dlg, 3007));
    CFilledWnd inner;
    ASSERT_TRUE(inner.Create("ArdenoLateOwn", "", WS_CHILD | WS_VISIBLE, CRect(2, 2, 20, 10), &outer, 3008));
    CButton drawn;
    ASSERT_TRUE(drawn.Create("Ägare", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 100, 40), &dlg, 3009));
    // A page of the dialog made from a child template, with a label of its own.
    DialogTemplate page;
    page.id = 29990;
    page.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    // Template positions are dialog units, not pixels. The page is therefore taller than 30
    // pixels, and inPage at y 30 to 40 still lies inside it.
    page.x = 150; page.y = 140; page.cx = 100; page.cy = 30;
    DialogItemTemplate pageLabel;
    pageLabel.className = "Static";
    pageLabel.id = 3010;
    pageLabel.text = "MMMMMMMMMMMM";
    pageLabel.style = WS_CHILD | WS_VISIBLE;
    pageLabel.cx = 90; pageLabel.cy = 10;
    page.items.push_back(pageLabel);
    CDialog child;
    ASSERT_TRUE(child.CreateIndirect(page, &dlg));
    CFilledWnd inPage;
    ASSERT_TRUE(inPage.Create("ArdenoLateOwn", "", WS_CHILD | WS_VISIBLE, CRect(2, 30, 60, 40), &child, 3011));
    // The display draws them when it gets to it; a loaded machine takes a while.
    WaitForGui([&] { return hidden.paints > 0 && styled.paints > 0 && placed.paints > 0 && inner.paints > 0 && own.paints > 0; },
               10000);
    PumpGuiEvents();

    // The answer of the wait is not used: after a timeout these lines tell which window did not
    // paint.
    EXPECT_GT(hidden.paints, 0);
    EXPECT_GT(styled.paints, 0);
    EXPECT_GT(placed.paints, 0);
    EXPECT_GT(inner.paints, 0);
    EXPECT_GT(own.paints, 0) << "the new window painted itself";
    CShot shot(dlg);
    ASSERT_NE(shot.pixbuf, nullptr);
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    gdk_pixbuf_save(shot.pixbuf, GetTestProgramFolder() + "/late-children.png", "png", nullptr, nullptr);
    CRect ownRect = InShot(own);
    // The window is 80 by 30, 2400 pixels, so more than 1200 of them must be red.
    int red = shot.Count(ownRect, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; });
    EXPECT_GT(red, ownRect.Width() * ownRect.Height() / 2) << "the own window shows its red";
    // Smoothed text has many shades, so a small number of clearly dark pixels is enough.
    EXPECT_GT(shot.Count(InShot(label), [](int r, int g, int b) { return r < 100 && g < 100 && b < 100; }), 20)
        << "the label's text shows";
    EXPECT_GT(shot.Count(InShot(button), [](int r, int g, int b) { return r < 100 && g < 100 && b < 100; }), 20)
        << "the button's caption shows";
    // This label was made from the template and has no object in the test, so it is looked up by
    // its id in the page.
    EXPECT_GT(shot.Count(InShot(*child.GetDlgItem(3010)), [](int r, int g, int b) { return r < 100 && g < 100 && b < 100; }), 20)
        << "the page's label shows";
    EXPECT_GT(shot.Count(InShot(inPage), [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 20)
        << "the page's own window shows";
}

} // namespace
