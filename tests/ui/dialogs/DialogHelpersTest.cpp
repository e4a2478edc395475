/*
 * Exercises the dialog helpers on real drawing devices and live windows: unit conversion, copying
 * with a transparent colour, bitmap resources with palettes, the redraw freeze and the clickable
 * link. Put16, Put32 and MakeBmp build BMP images in memory, which one test registers as resources
 * and loads back. The link tests swap the process starter for a recorder, so a click ends as a
 * stored argument list instead of a started program, and they set the starter back to null when
 * done. The settings file and the clean dialog library come from DialogFrameworkTest.
 */
#include "DialogTestSupport.h"

#include "platform/gdi/CairoDC.h"
#include "platform/os/ShellLaunch.h"
#include "ui/dialogs/DialogHelpers.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Appends the low 16 bits of v, low byte first, as the BMP format wants whatever the host's byte
// order; the casts drop the higher bits. Put16(b, 0x1234) appends 0x34, then 0x12.
void Put16(std::vector<uint8_t>& b, unsigned v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A BMP file image of width x 2 pixels; palettes get colour i = (i * 16, 255 - i * 16, i).
std::vector<uint8_t> MakeBmp(unsigned bpp, int width)
{
    // Only depths up to 8 bits have a palette: 4 bits give 16 entries, 24 bits give none and the
    // pixels follow the header directly.
    unsigned colours = bpp <= 8 ? 1u << bpp : 0;
    // BMP rows are padded to whole 4-byte units. Four pixels of 4 bits are 16 bits, (16 + 31) / 32
    // = 1 unit, 4 bytes; two pixels of 24 bits are 48 bits, 2 units, 8 bytes.
    size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    // The pixels start after the 14-byte file header, the 40-byte info header and 4 bytes for each
    // palette entry: 54 + 64 = 118 for 4 bits.
    uint32_t offset = 54 + colours * 4;
    std::vector<uint8_t> b{'B', 'M'};
    Put32(b, static_cast<uint32_t>(offset + stride * 2));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(width));
    // A positive height means that the rows are stored bottom up, so the first pixel bytes written
    // below belong to the lower row.
    Put32(b, 2);
    Put16(b, 1);
    Put16(b, bpp);
    // Compression, image size, the two resolutions and the two colour counts. Zero means
    // uncompressed and, for the colours used, the full palette of the depth.
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    for (unsigned i = 0; i < colours; ++i)
    {
        b.push_back(static_cast<uint8_t>(i));            // blue
        b.push_back(static_cast<uint8_t>(255 - i * 16)); // green
        b.push_back(static_cast<uint8_t>(i * 16));       // red
        b.push_back(0);
    }
    // The bytes count up from 0x12. At 4 bits that first byte holds the indices 1 and 2, and it
    // starts the lower row, so a bitmap 4 pixels wide shows colour 1 at pixels[4], not at
    // pixels[0].
    for (size_t i = 0; i < stride * 2; ++i)
        b.push_back(static_cast<uint8_t>(0x12 + i));
    return b;
}

class DialogHelpersTest : public DialogFrameworkTest
{
};

} // namespace

// 254 tenths of a millimetre are one inch, 1440 twips. One tenth is 5.67 twips and must give 6,
// and minus one must give -6, so rounding is to the nearest value on both sides of zero.
TEST_F(DialogHelpersTest, TenthsOfMillimetresBecomeRoundedTwips)
{
    struct Case
    {
        int tenths, twips;
    } cases[] = {{254, 1440}, {1, 6}, {-1, -6}, {0, 0}, {2540, 14400}, {127, 720}, {-254, -1440}};
    for (const Case& c : cases)
        EXPECT_EQ(TenthMmToTwips(c.tenths), c.twips) << c.tenths;
    // 2147483647 * 1440 does not fit in 32 bits; the sign alone is checked, since a wrapped
    // product could come out with the wrong one.
    EXPECT_GT(TenthMmToTwips(2147483647), 0);  // no wrap-around
    // The lowest int is written as a subtraction because 2147483648 is not an int literal.
    EXPECT_LT(TenthMmToTwips(-2147483647 - 1), 0);
}

TEST_F(DialogHelpersTest, TransparentColourLeavesTheDestinationAndBlackIsNeverTransparent)
{
    const COLORREF green = RGB(0, 160, 0), magenta = RGB(255, 0, 255), red = RGB(255, 0, 0);
    CDC destination(CreateImageDevice(8, 8, 96));
    destination.FillSolidRect(0, 0, 8, 8, green);
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(&destination));
    CBitmapBits bits;
    bits.width = 4;
    bits.height = 1;
    // Bitmap pixels are 0xRRGGBB, while a COLORREF keeps red in its low byte. 0xFF0000 is
    // therefore red and is read back as RGB(255, 0, 0).
    bits.pixels = {0xFF00FF, 0x000000, 0xFF0000, 0xFF00FF};  // magenta, black, red, magenta
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromBits(bits));
    CBitmap* old = source.SelectObject(&bitmap);

    // The two magenta pixels fall on columns 2 and 5, where the green must stay; black and red
    // between them are copied.
    DrawTransparentBitmap(&destination, 2, 2, 4, 1, &source, magenta);
    EXPECT_EQ(destination.GetPixel(2, 2), green);
    EXPECT_EQ(destination.GetPixel(3, 2), RGB(0, 0, 0));
    EXPECT_EQ(destination.GetPixel(4, 2), red);
    EXPECT_EQ(destination.GetPixel(5, 2), green);
    EXPECT_EQ(destination.GetPixel(6, 2), green);  // outside the copy

    // With 0 as the transparent colour the black pixel is still painted over the green, and
    // magenta is now copied like an ordinary colour.
    DrawTransparentBitmap(&destination, 2, 4, 4, 1, &source, 0);
    EXPECT_EQ(destination.GetPixel(2, 4), magenta);
    EXPECT_EQ(destination.GetPixel(3, 4), RGB(0, 0, 0));
    // bitmap is declared after source and is destroyed first, so it has to be selected out before
    // the scope ends.
    source.SelectObject(old);
    DrawTransparentBitmap(nullptr, 0, 0, 4, 1, &source, magenta);  // nothing to draw on
}

// Runs of one colour are set together on the screen's kind of surface; every pixel ends as the
// bitmap's or the background's whatever the destination's mapping: moved (runs), scaled two to
// one (a pixel each), or a plain image.
TEST_F(DialogHelpersTest, ATransparentBitmapOfRunsLandsPixelForPixelUnderEveryMapping)
{
    const COLORREF background = RGB(10, 20, 30), key = RGB(255, 0, 255);
    const int width = 9, height = 3;
    CBitmapBits bits;
    bits.width = width;
    bits.height = height;
    // Runs of one colour, runs broken by the key, a colour change inside a run, a run at each end.
    bits.pixels = {0x0000FF, 0x0000FF, 0x0000FF, 0xFF00FF, 0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000, 0xFF0000,
                   0xFF00FF, 0xFF00FF, 0x123456, 0x123456, 0xFF00FF, 0xFF00FF, 0x000000, 0x000000, 0xFF00FF,
                   0x654321, 0xFF00FF, 0x654321, 0xFF00FF, 0x654321, 0xFF00FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    struct Case
    {
        const char* name;
        // The origin is in device pixels; scale is the number of device pixels to one logical
        // unit.
        int originX, originY, scale;
    } cases[] = {{"plain", 0, 0, 1}, {"moved", 3, 2, 1}, {"scaled", 1, 1, 2}};
    for (const Case& c : cases)
    {
        const int size = 32;
        CDC destination(CreateImageDevice(size, size, 96));
        destination.FillSolidRect(0, 0, size, size, background);
        CDC source;
        ASSERT_TRUE(source.CreateCompatibleDC(&destination));
        // The extents take effect in this mode but are ignored under MM_TEXT, so the mode is set
        // first. The background was filled before it, while one unit was still one device pixel.
        destination.SetMapMode(MM_ANISOTROPIC);
        destination.SetWindowExt(1, 1);
        destination.SetViewportExt(c.scale, c.scale);
        destination.SetViewportOrg(c.originX, c.originY);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateFromBits(bits));
        CBitmap* old = source.SelectObject(&bitmap);
        // Drawn at logical (1, 1), which is where the "- 1" in the expected column and row comes
        // from.
        DrawTransparentBitmap(&destination, 1, 1, width, height, &source, key);
        source.SelectObject(old);
        // Back to plain device coordinates, so that GetPixel below reads the device pixel (x, y)
        // and not a mapped one.
        destination.SetMapMode(MM_TEXT);
        destination.SetViewportOrg(0, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // The logical pixel this device pixel shows, if any: a pixel is drawn at the
                // device pixel its top left corner falls in.
                COLORREF expected = background;
                // Takes the device pixel back to a bitmap column and row. In the scaled case x = 5
                // gives (5 - 1) / 2 - 1 = 1, the second column.
                const int lx = (x - c.originX) / c.scale - 1, ly = (y - c.originY) / c.scale - 1;
                // At scale 2 the device pixels between the corners keep the background: x = 3 is a
                // corner, 2 % 2 = 0, but x = 4 is not, 3 % 2 = 1. The test at x >= originX is
                // still needed, as division and remainder of negative numbers round toward zero.
                const bool corner = (x - c.originX) % c.scale == 0 && (y - c.originY) % c.scale == 0;
                if (x >= c.originX && y >= c.originY && corner && lx >= 0 && lx < width && ly >= 0 && ly < height)
                {
                    const uint32_t p = bits.pixels[static_cast<size_t>(ly * width + lx)] & 0xFFFFFF;
                    // Magenta has the same value as a COLORREF and as 0xRRGGBB, so the two can be
                    // compared directly; a key whose red and blue differ would have to be
                    // converted first.
                    if (p != (key & 0xFFFFFF))
                        expected = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                }
                // An assertion that ends the test at the first wrong pixel, as one fault could
                // otherwise report up to 1024 pixels per case.
                ASSERT_EQ(destination.GetPixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
    }
}

TEST_F(DialogHelpersTest, BitmapResourcesBringTheirPalettes)
{
    std::vector<uint8_t> four = MakeBmp(4, 4), deep = MakeBmp(24, 2);
    RegisterBitmapResource(MAKEINTRESOURCE(401), four.data(), four.size());
    RegisterBitmapResource("DJUP", deep.data(), deep.size());
    std::vector<uint8_t> broken = four;
    // Sixty bytes keep the 54 header bytes and 6 of the 64 palette bytes, while the header still
    // says that the pixels start at 118.
    broken.resize(60);  // the pixels are gone
    RegisterBitmapResource(MAKEINTRESOURCE(402), broken.data(), broken.size());

    CPalette palette;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(LoadBitmapResourceWithPalette(nullptr, MAKEINTRESOURCE(401), &palette)));
    EXPECT_EQ(bitmap.GetBits()->width, 4);
    ASSERT_EQ(palette.GetEntryCount(), 16);
    EXPECT_EQ(palette.version, 0x300);
    EXPECT_EQ(palette.entries[3].peRed, 48);
    EXPECT_EQ(palette.entries[3].peGreen, 207);
    EXPECT_EQ(palette.entries[3].peBlue, 3);
    // The first pixel (high half of 0x12) has colour 1.
    EXPECT_EQ(bitmap.GetBits()->pixels[4] & 0xFFFFFF, 0x10EF01u);

    CBitmap deepBitmap;
    // Registered as "DJUP" and asked for in lower case: names are matched without regard to case.
    // The palette still holds the 16 entries of the first load, and a bitmap without a palette
    // must empty it.
    ASSERT_TRUE(deepBitmap.Attach(LoadBitmapResourceWithPalette(nullptr, "djup", &palette)));
    EXPECT_TRUE(palette.IsEmpty());

    // 402 is the cut image and 403 was not registered; both must fail in the same way.
    for (const char* name : {MAKEINTRESOURCE(402), MAKEINTRESOURCE(403)})
    {
        // Leftover entries are put in first, so that an empty palette afterwards shows that a
        // failed load clears it.
        palette.entries.resize(2);
        EXPECT_EQ(LoadBitmapResourceWithPalette(nullptr, name, &palette), nullptr);
        EXPECT_TRUE(palette.IsEmpty());
    }
    // Takes the test's ids and names away again, so that later tests do not find them.
    UnregisterBitmapResources();
}

TEST_F(DialogHelpersTest, NoRedrawFreezesTheWindowUnlessTheSettingForbidsIt)
{
    CPDialog dlg(kEventTemplate);
    ASSERT_TRUE(dlg.Create(kEventTemplate));
    {
        // The constructor freezes the window and the end of the block thaws it, so the check for a
        // thawed window has to stand after the brace.
        CNoRedraw cover(&dlg);
        EXPECT_TRUE(IsWindowFrozen(dlg.m_hWnd));
    }
    EXPECT_FALSE(IsWindowFrozen(dlg.m_hWnd));
    {
        // Made from a rectangle, the object covers no window and coveredWindow stays null.
        CNoRedraw screenOnly(RECT{0, 0, 100, 100});
        EXPECT_EQ(screenOnly.coveredWindow, nullptr);
    }
    app.WriteProfileInt("QELM Ardeno", "DisableNoRedraw", 1);
    ResetDialogLibrary();  // the setting is read once
    {
        CNoRedraw cover(&dlg);
        EXPECT_FALSE(IsWindowFrozen(dlg.m_hWnd));
    }
    dlg.DestroyWindow();
}

TEST_F(DialogHelpersTest, StaticLinkOpensItsCaptionAndTurnsVisited)
{
    std::vector<std::vector<std::string>> started;
    int startResult = 0;
    // The recorder refers to locals of the test, so it must be removed before they go out of
    // scope. It stores the arguments before it answers, and failed starts are therefore counted
    // too.
    SetProcessStarterForTesting([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return startResult;
    });
    CPDialog dlg(kAnchorTemplate);
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    CStaticLink link;
    ASSERT_TRUE(link.SubclassDlgItem(1001, &dlg));
    link.SetWindowText("https://www.exempel.se/årsbokslut");
    // A plain static answers that it is transparent to the mouse; without HTCLIENT the button
    // message would go to the dialog behind it.
    EXPECT_EQ(link.SendMessage(WM_NCHITTEST), HTCLIENT);
    // The low word of the last parameter is the hit code for the client area. A true answer means
    // that the cursor is already set and the default must not replace it.
    EXPECT_TRUE(link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd), MAKELPARAM(1, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursorNumber(GetLinkCursor()), 32649);

    // A non-zero result is a failed start, and the link must keep its unvisited blue.
    startResult = ENOENT;  // the desktop cannot open it: only a beep
    link.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(link.colour, RGB(0, 0, 255));
    startResult = 0;
    // The same click with a start that succeeds turns the link to the visited colour; the two
    // clicks together give the two recorded starts.
    link.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(link.colour, RGB(128, 0, 128));
    ASSERT_EQ(started.size(), 2u);
    // The address reaches the starter as the last argument in UTF-8, where å is the two bytes C3
    // A5.
    EXPECT_EQ(started.back().back(), "https://www.exempel.se/\xC3\xA5rsbokslut");
    EXPECT_EQ(link.link, "https://www.exempel.se/årsbokslut");

    // The reflected colour question: the link's colour with an underlined font, no brush.
    CDC dc(CreateMemoryDevice(96));
    EXPECT_EQ(link.SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), CTLCOLOR_STATIC),
              reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
    // The answer to the colour question also sets the text colour in the device context, here the
    // visited one after the click above.
    EXPECT_EQ(dc.GetTextColor(), RGB(128, 0, 128));
    LOGFONT font;
    link.underlineFont.GetLogFont(&font);
    EXPECT_EQ(font.lfUnderline, 1);
    SetProcessStarterForTesting(nullptr);
    link.UnsubclassWindow();
    dlg.DestroyWindow();
}// A click of the real mouse, as the window system delivers it, reaches the link: the static's
// label alone takes no pointer events.
TEST_F(DialogHelpersTest, ARealMouseClickOnAStaticLinkOpensIt)
{
    std::vector<std::vector<std::string>> started;
    SetProcessStarterForTesting([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    CPDialog dlg(kAnchorTemplate);
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    CStaticLink link;
    ASSERT_TRUE(link.SubclassDlgItem(1001, &dlg));
    // Sets the address without touching the caption, so the click must use this field, and the
    // caption can be compared with the template's text at the end.
    link.link = "https://www.exempel.se/bokslut";
    // The simulated pointer acts on what is really on the screen, so the dialog has to be shown,
    // in front and drawn before the click.
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    PumpGuiEvents();
    wxUIActionSimulator sim;
    // The pointer goes back where it was, so that no later test finds it over its windows.
    int pointerX = 0, pointerY = 0;
    wxGetMousePosition(&pointerX, &pointerY);
    // Tries up to three clicks and waits at most 100 * 10 ms after each. Both loops stop at the
    // first recorded start, so a quick answer costs little and a click that worked is not
    // repeated.
    for (int attempt = 0; attempt < 3 && started.empty(); ++attempt)
    {
        // The position is read anew for each attempt, in case the dialog has moved since the last
        // one.
        CRect place;
        link.GetWindowRect(&place);
        sim.MouseMove(place.left + 6, place.CenterPoint().y);
        PumpGuiEvents();
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        for (int i = 0; i < 100 && started.empty(); ++i)
        {
            wxMilliSleep(10);
            PumpGuiEvents();
        }
    }
    sim.MouseMove(pointerX, pointerY);
    PumpGuiEvents();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.back().back(), "https://www.exempel.se/bokslut");
    EXPECT_EQ(link.colour, RGB(128, 0, 128));
    // The link still lays out and shows as the static it replaced.
    CRect shown;
    link.GetWindowRect(&shown);
    CRect name;
    dlg.GetDlgItem(1002)->GetWindowRect(&name);
    EXPECT_GT(shown.Width(), 0);
    // Allows the link to end exactly where item 1002 begins but not to overlap it.
    EXPECT_LT(shown.right, name.left + 1);
    CString text;
    link.GetWindowText(text);
    EXPECT_EQ(text, "Företagets namn:");
    SetProcessStarterForTesting(nullptr);
    link.UnsubclassWindow();
    dlg.DestroyWindow();
}


