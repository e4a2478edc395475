#include "PdfTestSupport.h"

#include "platform/gdi/EmfRecorder.h"
#include "print/PdfMetaDocument.h"

#include <cairo.h>

#include <gtest/gtest.h>

namespace {

// A page whose middle square, one to three inches from the top left corner, is filled with a
// stock brush.
std::vector<uint8_t> StockBrushPage(int stock)
{
    const RECT frame{0, 0, 21000, 29700};
    auto recorder = std::make_unique<CEmfRecorder>(nullptr, &frame, "Test");
    CEmfRecorder* r = recorder.get();
    CDC dc(std::move(recorder));
    dc.SelectStockObject(stock);
    dc.PatBlt(96, 96, 192, 192, PATCOPY);
    return r->Close();
}

// The PDF export paints the stock greys as its own renderer always did, lighter than the
// screen's: 200, 100 and 50 where the screen has 192, 128 and 64.
TEST(PdfStockObjectsTest, StockGreysAreTheRenderersOwn)
{
    struct Case
    {
        int stock;
        int grey;
    } cases[] = {{LTGRAY_BRUSH, 200}, {GRAY_BRUSH, 100}, {DKGRAY_BRUSH, 50}, {BLACK_BRUSH, 0}, {WHITE_BRUSH, 255}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stock);
        CTestFolder folder;
        CPdfMetaDocument doc;
        ASSERT_EQ(doc.Open(folder.File("grey.pdf").c_str()), PDFERR_NONE);
        ASSERT_EQ(doc.RenderPage(StockBrushPage(c.stock), -1, -1), PDFERR_NONE);
        ASSERT_EQ(doc.Close(), PDFERR_NONE);
        // One pixel per point: the square covers 72 to 216.
        RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", folder.File("grey.pdf"), folder.File("grey")});
        cairo_surface_t* png = cairo_image_surface_create_from_png(folder.File("grey.png").c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << "pdftoppm gave no picture";
        const unsigned char* data = cairo_image_surface_get_data(png);
        uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + 144 * cairo_image_surface_get_stride(png) + 144 * 4);
        cairo_surface_destroy(png);
        EXPECT_EQ(static_cast<int>((pixel >> 16) & 0xFF), c.grey);
        EXPECT_EQ(static_cast<int>((pixel >> 8) & 0xFF), c.grey);
        EXPECT_EQ(static_cast<int>(pixel & 0xFF), c.grey);
    }
}

}  // namespace
