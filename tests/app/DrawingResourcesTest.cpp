/*
 * Checks owner-drawn picture buttons, their caption syntax and the shared drawing colours and
 * fonts, by reading a log of device calls rather than a screen. The fixture registers a small BMP
 * built in memory and opens a parent frame for each test. Paint makes a real button under that
 * frame, draws it on a test device and hands back the log, which the tests search by the kind of
 * call. The last test counts live GDI objects around repeated painting.
 */
#include "WxEnvironment.h"

#include "app/DrawingResources.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An uncompressed 24-bit BMP, rows bottom-up padded to four bytes.
std::vector<uint8_t> Bmp(int width, int height, const std::vector<COLORREF>& topDown)
{
    // Four pixels take 12 bytes and need no padding; three would take 9 and be padded to 12.
    int row = (width * 3 + 3) / 4 * 4;
    uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::vector<uint8_t> b(size, 0);
    auto put32 = [&b](size_t at, uint32_t v) {
        // Writes the low byte first, as BMP requires, whatever the byte order of the host.
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    // The pixels start after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // A positive height in the header means bottom-up rows, so file row 0 takes the last
            // row of topDown.
            COLORREF c = topDown[static_cast<size_t>((height - 1 - y) * width + x)];
            size_t at = 54 + static_cast<size_t>(y * row + x * 3);
            b[at] = static_cast<uint8_t>(GetBValue(c));
            b[at + 1] = static_cast<uint8_t>(GetGValue(c));
            b[at + 2] = static_cast<uint8_t>(GetRValue(c));
        }
    return b;
}

class DrawingResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WxStarted());
        const COLORREF m = RGB(255, 0, 255), r = RGB(200, 0, 0);
        // Both rows are magenta, red, red, magenta, so leaving out magenta keeps just the two
        // middle columns.
        std::vector<uint8_t> bmp = Bmp(4, 2, {m, r, r, m, m, r, r, m});
        RegisterBitmapResource("ENTERARROW", bmp.data(), bmp.size());
        m_parent = new CFrameWnd;
        ASSERT_TRUE(m_parent->Create(nullptr, "Knappar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the frame may be null or
        // without a window.
        if (m_parent && m_parent->m_hWnd)
            m_parent->DestroyWindow();
        UnregisterBitmapResources();
        PumpGuiEvents();
    }
    // Paints the button with the caption on the test device and answers the device's log.
    std::vector<CTestDCCall> Paint(const char* caption, UINT state = 0)
    {
        CWnd button;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(button.CreateControl("Button", caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20),
                                         m_parent, 1500));
        CTestDeviceContext device(100, 100, 96, 96, DT_RASDISPLAY);
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = 1500;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        // The item has no field for the caption, so the drawing code can reach it only through
        // this window, which must live until the drawing is done.
        item.hwndItem = button.m_hWnd;
        item.hDC = &device;
        item.rcItem = CRect(0, 0, 40, 20);
        DrawBitmapButton(1500, &item);
        button.DestroyWindow();
        // Returned by value, so the log outlives the local device.
        return device.Calls();
    }
    CFrameWnd* m_parent = nullptr;  // deleted with its window
};

TEST_F(DrawingResourcesTest, CaptionsNameStyleLayoutPictureAndLabel)
{
    struct Case
    {
        const char* caption;
        bool plain, transparent, sideBySide, smallFont;
        const char* bitmap;
        // The label is what follows the colon, its mnemonic mark still in place; without a colon
        // the rest of the caption is the picture's name and the label is empty.
        const char* label;
    } cases[] = {
        {"b_CC_ENTERARROW:", false, true, false, true, "ENTERARROW", ""},
        {"b_lC_PREVIEWBTN:F&örhandsgranska ...", false, true, false, true, "PREVIEWBTN", "F&örhandsgranska ..."},
        {"S_Lx_BILD:Text", true, false, true, false, "BILD", "Text"},
        {"B_xx_UTANKOLON", false, false, false, false, "UTANKOLON", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        // A fresh result for each row, so that no field carries over from the row before.
        CBitmapButtonCaption p;
        ASSERT_TRUE(ParseBitmapButtonCaption(c.caption, p));
        EXPECT_EQ(p.plain, c.plain);
        EXPECT_EQ(p.transparent, c.transparent);
        EXPECT_EQ(p.sideBySide, c.sideBySide);
        EXPECT_EQ(p.smallFont, c.smallFont);
        EXPECT_EQ(p.bitmap, c.bitmap);
        EXPECT_EQ(p.label, c.label);
    }
    CBitmapButtonCaption p;
    EXPECT_FALSE(ParseBitmapButtonCaption("b_C", p));
    EXPECT_FALSE(ParseBitmapButtonCaption(nullptr, p));
}

TEST_F(DrawingResourcesTest, PictureIsCentredWithMagentaTransparentAndNoLabel)
{
    auto calls = Paint("b_CC_ENTERARROW:");
    std::vector<CTestDCCall> pixels;
    for (const CTestDCCall& c : calls)
        if (c.kind == "SetPixel")
            pixels.push_back(c);
    // The 4 by 2 picture in a 40 by 20 button starts at (40 - 4) / 2 = 18 and (20 - 2) / 2 = 9.
    // Its red columns 1 and 2 land at 19 and 20, its rows at 9 and 10.
    ASSERT_EQ(pixels.size(), 4u);  // the magenta half is left out
    for (const CTestDCCall& c : pixels)
    {
        EXPECT_NE(c.colour, RGB(255, 0, 255));
        EXPECT_TRUE(c.rect.left == 19 || c.rect.left == 20) << c.rect.left;
        EXPECT_TRUE(c.rect.top == 9 || c.rect.top == 10) << c.rect.top;
    }
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const CTestDCCall& c) { return c.kind == "TextOut"; }));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const CTestDCCall& c) { return c.kind == "LineTo"; }));
}

TEST_F(DrawingResourcesTest, LabelLosesItsMnemonicAndPlainButtonsHaveNoFrame)
{
    auto calls = Paint("S_xx_ENTERARROW:&Spara", ODS_SELECTED);
    std::vector<CString> texts;
    for (const CTestDCCall& c : calls)
        if (c.kind == "TextOut")
            texts.push_back(c.text);
    // Comparing the whole list also requires that the label is drawn in exactly one call.
    EXPECT_EQ(texts, std::vector<CString>{"Spara"});
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const CTestDCCall& c) { return c.kind == "LineTo"; }));
    // Opaque: the picture comes as one block, magenta included.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const CTestDCCall& c) { return c.kind == "Bitmap"; }));
}

TEST_F(DrawingResourcesTest, RefreshTakesTheSystemColoursAgain)
{
    ResetSharedDrawingForTesting();
    // A reference held across the refresh: the new colours must be written into this same object.
    CSharedDrawing& d = GetSharedDrawing();
    EXPECT_EQ(d.face, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(d.text, GetSysColor(COLOR_BTNTEXT));
    // A planted value, so that the check below fails if the refresh leaves the colour alone.
    d.face = 0x123456;
    RefreshSystemColours();
    EXPECT_EQ(d.face, GetSysColor(COLOR_BTNFACE));
    LOGFONT lf;
    ASSERT_GT(d.courier10.GetLogFont(&lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    ASSERT_GT(d.arialLight8At96.GetLogFont(&lf), 0);
    // A negative height means character height: 8 points at 96 dpi are 8 * 96 / 72 = 10.67,
    // rounded to 11.
    EXPECT_EQ(lf.lfHeight, -11);
}

} // namespace

namespace {

// Painting a picture button again and again keeps no picture behind.
TEST_F(DrawingResourcesTest, PaintingAPictureButtonKeepsNoBitmapBehind)
{
    // Painted once before counting, so that objects made on first use and then kept do not look
    // like a leak.
    Paint("b_CC_ENTERARROW:");
    const long before = GdiLiveObjectCount();
    for (int i = 0; i < 5; ++i)
        Paint("b_CC_ENTERARROW:");
    // One object left behind per painting would make this before + 5.
    EXPECT_EQ(GdiLiveObjectCount(), before);
}

} // namespace
