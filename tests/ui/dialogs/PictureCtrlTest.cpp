/*
 * Checks how a picture control places, loads and shows a bitmap. The placement function is tested
 * as pure arithmetic. Loading and drawing run against files that the fixture writes from bytes
 * built in memory, so each expected pixel follows from a known size and colour. One control is
 * reused for several loads, which shows that a failed load also drops the picture held before. The
 * last test ties a control to a dialog item and saves a screenshot.
 */
#include "ValidationFixture.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "ui/dialogs/PictureCtrl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace
{

constexpr UINT kLogoTemplate = 29201;

// An uncompressed 24-bit BMP of one colour, rows padded to four bytes.
std::string SolidBmp(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    // Rounds the row up to a multiple of four: width 4 gives 12 bytes and no padding, width 5
    // would give 16 with one byte of padding.
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t pixels = static_cast<uint32_t>(row * height);
    std::string s;
    auto put16 = [&](uint32_t v) { s += static_cast<char>(v & 0xFF); s += static_cast<char>((v >> 8) & 0xFF); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    s += "BM";
    // The file size counts the 14-byte file header and the 40-byte info header, so a 4 by 2
    // picture gives 54 + 24 = 78.
    put32(54 + pixels);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<uint32_t>(width));
    // A positive height means that rows are stored bottom-up, which makes no difference for a
    // picture of one colour.
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(pixels);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // BMP stores the blue byte first, so the order is the reverse of the parameters.
            s += static_cast<char>(b);
            s += static_cast<char>(g);
            s += static_cast<char>(r);
        }
        s.append(static_cast<size_t>(row - width * 3), '\0');
    }
    return s;
}

class PictureCtrlTest : public ValidationDialogsTest
{
protected:
    std::string WriteFile(const char* name, const std::string& bytes)
    {
        const std::string path = Path(name);
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST(PlacePicture, ShrinksToFitNeverEnlargesAndAligns)
{
    struct Case
    {
        CSize size;
        int alignment;
        CRect expected;
    } cases[] = {
        {CSize(20, 10), 5, CRect(40, 45, 60, 55)},      // smaller: natural size, centred
        {CSize(200, 100), 5, CRect(0, 25, 100, 75)},    // twice as wide: half size, centred vertically
        {CSize(20, 10), 0, CRect(0, 0, 20, 10)},        // upper left
        {CSize(20, 10), 10, CRect(80, 90, 100, 100)},   // lower right
        {CSize(50, 400), 5, CRect(44, 0, 56, 100)},     // too tall: a quarter, truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacePicture(CRect(0, 0, 100, 100), c.size, c.alignment), c.expected) << c.alignment;
}

TEST_F(PictureCtrlTest, DrawsAtNaturalSizeAndRefusesDamagedFiles)
{
    CPPictureCtrl picture;
    const std::string red = WriteFile("rod.bmp", SolidBmp(4, 2, 255, 0, 0));
    ASSERT_TRUE(picture.LoadFromFile(red.c_str()));

    CDC dc(CreateMemoryDevice(96));
    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateBitmap(40, 40));
    CBitmap* old = dc.SelectObject(&canvas);
    // Centring 4 by 2 in 40 by 40 puts the picture at x 18 to 21 and y 19 to 20. The checks take
    // two opposite corners and the pixels just outside.
    picture.Draw(&dc, 5, true, CRect(0, 0, 40, 40));
    EXPECT_EQ(dc.GetPixel(18, 19), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(21, 20), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(17, 19), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(22, 19), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(18, 21), RGB(255, 255, 255));
    // The canvas is declared after the device context and destroyed before it, so it has to be
    // deselected first.
    dc.SelectObject(old);

    std::string truncated = SolidBmp(40, 40, 0, 0, 255);
    // Half of 4854 bytes leaves the headers whole but the pixel data short, so the header alone
    // cannot reveal the damage.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(picture.LoadFromFile(WriteFile("halv.bmp", truncated).c_str()));
    EXPECT_FALSE(picture.HasPicture());
    // The bytes begin like a JPEG file but no image follows. The space after E0 also ends the hex
    // escape.
    EXPECT_FALSE(picture.LoadFromFile(WriteFile("skadad.jpg", "\xFF\xD8\xFF\xE0 inte en bild").c_str()));
    EXPECT_FALSE(picture.LoadFromFile(Path("saknas.bmp").c_str()));
    EXPECT_TRUE(picture.LoadFromFile(ARDENO_FIXTURES "/gdi/logo.jpg"));
    // Loaded again so that the empty path below has a picture to clear.
    ASSERT_TRUE(picture.LoadFromFile(red.c_str()));
    EXPECT_FALSE(picture.LoadFromFile(""));
    EXPECT_FALSE(picture.HasPicture());
}

TEST_F(PictureCtrlTest, ADialogShowsTheLogoInItsItem)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kLogoTemplate));
    CPPictureCtrl logo;
    EXPECT_TRUE(logo.Attach(&dlg));
    // Attach gets no item id; the control finds the picture item of the dialog by itself.
    EXPECT_EQ(logo.m_hWnd, dlg.GetDlgItem(kPictureItemId)->m_hWnd);
    ASSERT_TRUE(logo.LoadFromFile(WriteFile("logo.bmp", SolidBmp(120, 60, 30, 90, 160)).c_str()));
    dlg.ShowWindow(SW_SHOW);
    // Lets the pending paint events run before the screenshot is taken.
    PumpGuiEvents();
    EXPECT_TRUE(CDialogDriver(dlg).SaveScreenshot(GetTestProgramFolder() + "/picture.png"));
    dlg.DestroyWindow();
}

}  // namespace
