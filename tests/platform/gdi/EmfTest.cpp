#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/TestDC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

uint32_t At32(const std::vector<uint8_t>& d, size_t off)
{
    uint32_t v;
    std::memcpy(&v, d.data() + off, 4);
    return v;
}

// A ledger-like page in twips: title, rules, framed cells, amounts right-aligned, a grey
// band, a bitmap and a dotted edge, drawn the way the page commands draw.
void DrawSamplePage(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetTextColor(0);
    dc.SetBkMode(TRANSPARENT);
    CFont title, body;
    title.CreateFont(-280, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    body.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    CFont* old = dc.SelectObject(&title);
    CRect band(1700, 1400, 10200, 1760);
    CBrush grey(RGB(192, 192, 192));
    dc.FillRect(&band, &grey);
    CRect t(1700, 1400, 10200, 1760);
    dc.DrawText("Huvudbok 2013 – Räkenskapsår", -1, &t, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    dc.SelectObject(&body);
    CPen pen(PS_SOLID, 0, 0);
    CPen* oldPen = dc.SelectObject(&pen);
    for (int row = 0; row < 12; ++row)
    {
        int y = 2000 + row * 300;
        CRect left(1700, y, 6000, y + 280);
        CString text;
        text.Format("%d Kassa och bank, rad %d", 1910 + row, row + 1);
        dc.DrawText(text, &left, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        CRect right(6000, y, 10200, y + 280);
        text.Format("%d %03d,%02d", 12 + row * 7, row * 111 % 1000, row * 13 % 100);
        dc.DrawText(text, &right, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_RIGHT);
        dc.MoveTo(1700, y + 290);
        dc.LineTo(10200, y + 290);
    }
    CBrush hollow;
    hollow.CreateStockObject(NULL_BRUSH);
    CBrush* oldBrush = dc.SelectObject(&hollow);
    dc.Rectangle(1600, 1900, 10300, 5700);
    dc.SelectObject(oldBrush);
    for (int x = 1700; x < 10200; x += 60)
        dc.SetPixel(x, 5800, 0);
    CBitmapBits bits;
    bits.width = 8;
    bits.height = 4;
    for (int i = 0; i < 32; ++i)
        bits.pixels.push_back(i % 2 ? 0x00FF0000 : 0x000000FF);
    dc.m_hDC->DrawBitmap(CRect(1700, 6000, 3140, 6720), bits);
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
}

// The page as recorded for a printer: one twip per logical unit, frame of an A4 sheet.
std::vector<uint8_t> RecordSamplePage(const CDeviceContext* reference)
{
    CRect frame(0, 0, 21000, 29700);
    CDC dc(std::make_unique<CEmfRecorder>(reference, &frame, CString("Ardeno", 6) + CString('\0') + CString('\0')));
    DrawSamplePage(dc);
    return static_cast<CEmfRecorder*>(dc.m_hDC)->Close();
}

class EmfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/gdiemfXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Write(const char* name, const std::vector<uint8_t>& bytes)
    {
        fs::path p = m_dir / name;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    fs::path m_dir;
};

TEST_F(EmfTest, HeaderRecordSizesAndCountsAgree)
{
    CTestDeviceContext printer(4961, 7016, 600, 600);
    std::vector<uint8_t> emf = RecordSamplePage(&printer);
    CEmfHeaderInfo h;
    ASSERT_TRUE(ReadEmfHeader(emf.data(), emf.size(), h));
    EXPECT_EQ(h.frame, CRect(0, 0, 21000, 29700));
    EXPECT_EQ(h.bytes, emf.size());
    EXPECT_EQ(h.device, CSize(4961, 7016));
    EXPECT_EQ(h.millimeters, CSize(210, 297));
    EXPECT_EQ(h.description, "Ardeno\n\n");
    EXPECT_GE(h.handles, 3) << "pen, brush and two fonts were created";
    // Bounds in printer pixels: the rectangle from 1600 twips = 666.7 pixels.
    EXPECT_EQ(h.bounds.left, 666);
    EXPECT_GT(h.bounds.bottom, 6720 * 600 / 1440 - 2);

    uint32_t walked = 0;
    ASSERT_TRUE(CEmfPlayer::Check(emf.data(), emf.size(), &walked));
    EXPECT_EQ(walked, h.records);
    // Every record is a multiple of four bytes and the last one is the end record.
    size_t pos = 0, last = 0;
    while (pos < emf.size())
    {
        ASSERT_EQ(At32(emf, pos + 4) % 4, 0u);
        last = pos;
        pos += At32(emf, pos + 4);
    }
    EXPECT_EQ(pos, emf.size());
    EXPECT_EQ(At32(emf, last), static_cast<uint32_t>(EMR_EOF));
}

TEST_F(EmfTest, IndependentConverterReadsTheRecordedPage)
{
    CTestDeviceContext printer(4961, 7016, 600, 600);
    fs::path emf = Write("page.emf", RecordSamplePage(&printer));
    fs::path svg = m_dir / "page.svg";
    std::string cmd = "emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        output += buf;
    int rc = pclose(p);
    ASSERT_EQ(rc, 0) << output;
    std::ifstream in(svg);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    EXPECT_NE(text.find("Huvudbok 2013"), std::string::npos);
    EXPECT_NE(text.find("R\xC3\xA4kenskaps\xC3\xA5r"), std::string::npos) << "Swedish letters as UTF-8";
    EXPECT_NE(text.find("1910 Kassa och bank"), std::string::npos);
}

TEST_F(EmfTest, ReplayOnTheTestDeviceRepeatsTheDrawingCalls)
{
    CTestDeviceContext printer(4961, 7016, 600, 600);
    std::vector<uint8_t> emf = RecordSamplePage(&printer);

    CDC direct(std::make_unique<CTestDeviceContext>(4961, 7016, 600, 600));
    DrawSamplePage(direct);
    CDC replay(std::make_unique<CTestDeviceContext>(4961, 7016, 600, 600));
    ASSERT_TRUE(CEmfPlayer::Play(&replay, emf, CRect(0, 0, 4961, 7016)));

    auto kinds = [](CDC& dc) {
        std::vector<CString> r;
        for (const CTestDCCall& c : static_cast<CTestDeviceContext*>(dc.m_hDC)->Calls())
            if (c.kind != "DrawText")
                r.push_back(c.kind == "TextOut" ? c.kind + " " + c.text : c.kind);
        return r;
    };
    EXPECT_EQ(kinds(direct), kinds(replay));
    auto texts = [](CDC& dc) { return static_cast<CTestDeviceContext*>(dc.m_hDC)->CallsOf("TextOut"); };
    std::vector<CTestDCCall> a = texts(direct), b = texts(replay);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].rect.TopLeft(), b[i].rect.TopLeft()) << a[i].text.GetString();
        EXPECT_EQ(a[i].font.lfHeight, b[i].font.lfHeight);
        EXPECT_STREQ(a[i].font.lfFaceName, b[i].font.lfFaceName);
    }
    EXPECT_EQ(replay.GetMapMode(), MM_TEXT) << "the target's state comes back after playing";
}

// Pixels that differ by more than a little in any channel.
double DifferentPixels(CCairoDeviceContext& a, CCairoDeviceContext& b)
{
    cairo_surface_t* sa = a.GetSurface();
    cairo_surface_t* sb = b.GetSurface();
    cairo_surface_flush(sa);
    cairo_surface_flush(sb);
    int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
    int stride = cairo_image_surface_get_stride(sa);
    const unsigned char* pa = cairo_image_surface_get_data(sa);
    const unsigned char* pb = cairo_image_surface_get_data(sb);
    long differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; x += 4)
        {
            const unsigned char* qa = pa + y * stride + x;
            const unsigned char* qb = pb + y * stride + x;
            for (int c = 0; c < 3; ++c)
                if (std::abs(qa[c] - qb[c]) > 64)
                {
                    ++differ;
                    break;
                }
        }
    return double(differ) / (double(w) * h);
}

TEST_F(EmfTest, ReplayedPageMatchesTheDirectDrawing)
{
    // Laid out for a 600 dpi printer, shown at 150 dpi.
    auto printer = CreatePdfDevice((m_dir / "ref.pdf").string().c_str(), 595.28, 841.89, 600);
    ASSERT_TRUE(printer);
    std::vector<uint8_t> emf = RecordSamplePage(printer.get());

    auto direct = CreateImageDevice(1240, 1754, 150);
    auto replay = CreateImageDevice(1240, 1754, 150);
    {
        CDC dc;
        dc.Attach(direct.get());
        DrawSamplePage(dc);
        dc.Detach();
    }
    {
        CDC dc;
        dc.Attach(replay.get());
        ASSERT_TRUE(CEmfPlayer::Play(&dc, emf, CRect(0, 0, 1240, 1754)));
        dc.Detach();
    }
    direct->WritePng((m_dir / "direct.png").string().c_str());
    double differ = DifferentPixels(*direct, *replay);
    EXPECT_LT(differ, 0.002) << "share of pixels that differ";
    // The drawing is really there: the grey band and black text.
    EXPECT_EQ(replay->GetPixel(1700 * 150 / 1440 + 2, 1400 * 150 / 1440 + 1), RGB(192, 192, 192));
    if (const char* keep = std::getenv("ARDENO_KEEP_PICTURES"))
        replay->WritePng((fs::path(keep) / "emf-replay.png").string().c_str());
}

TEST_F(EmfTest, DamagedBytesAreRefusedOrSkippedWithoutHarm)
{
    CTestDeviceContext printer(4961, 7016, 600, 600);
    std::vector<uint8_t> emf = RecordSamplePage(&printer);
    CDC target(std::make_unique<CTestDeviceContext>());

    std::vector<uint8_t> shortHeader(emf.begin(), emf.begin() + 40);
    EXPECT_FALSE(CEmfPlayer::Play(&target, shortHeader, CRect(0, 0, 100, 100)));
    std::vector<uint8_t> badSignature = emf;
    badSignature[40] = 'X';
    EXPECT_FALSE(CEmfPlayer::Play(&target, badSignature, CRect(0, 0, 100, 100)));

    // A truncated page plays what is whole and stops.
    std::vector<uint8_t> truncated(emf.begin(), emf.begin() + emf.size() / 2);
    EXPECT_FALSE(CEmfPlayer::Check(truncated.data(), truncated.size()));
    EXPECT_TRUE(CEmfPlayer::Play(&target, truncated, CRect(0, 0, 100, 100)));

    // Hostile counts and offsets inside records: every record's numbers are set huge.
    std::vector<uint8_t> hostile = emf;
    size_t pos = At32(hostile, 4);
    while (pos + 8 <= hostile.size())
    {
        uint32_t size = At32(hostile, pos + 4);
        if (size < 8 || pos + size > hostile.size())
            break;
        for (size_t off = pos + 8; off + 4 <= pos + size; off += 4)
            if (At32(hostile, pos) != EMR_EOF)
                hostile[off + 3] |= 0x7F;
        pos += size;
    }
    EXPECT_TRUE(CEmfPlayer::Play(&target, hostile, CRect(0, 0, 100, 100)));
    EXPECT_EQ(target.GetMapMode(), MM_TEXT);
}

// A page of one record put before the end record of an empty recorded page.
std::vector<uint8_t> PageWithRecord(const std::vector<uint8_t>& record)
{
    CRect frame(0, 0, 21000, 29700);
    CDC dc(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
    std::vector<uint8_t> emf = static_cast<CEmfRecorder*>(dc.m_hDC)->Close();
    emf.insert(emf.end() - 20, record.begin(), record.end());
    uint32_t bytes = static_cast<uint32_t>(emf.size());
    std::memcpy(emf.data() + 48, &bytes, 4);
    return emf;
}

void Set32(std::vector<uint8_t>& d, size_t off, int32_t v) { std::memcpy(d.data() + off, &v, 4); }

TEST_F(EmfTest, HostileNumbersNeverWrapAround)
{
    // A pattern fill that starts near the largest coordinate and reaches past it.
    std::vector<uint8_t> fill(100, 0);
    Set32(fill, 0, EMR_BITBLT);
    Set32(fill, 4, 100);
    Set32(fill, 24, 2147483647 - 10);
    Set32(fill, 28, 2147483647 - 10);
    Set32(fill, 32, 280);
    Set32(fill, 36, 280);
    Set32(fill, 40, static_cast<int32_t>(PATCOPY));

    // A 1x1 bitmap placed the same way, with a source row far outside it.
    std::vector<uint8_t> dib(124, 0);
    Set32(dib, 0, EMR_STRETCHDIBITS);
    Set32(dib, 4, 124);
    Set32(dib, 24, 2147483647 - 10);
    Set32(dib, 28, 2147483647 - 10);
    Set32(dib, 36, -2147483647);
    Set32(dib, 40, 1);
    Set32(dib, 44, 1000);
    Set32(dib, 48, 80);
    Set32(dib, 52, 40);
    Set32(dib, 56, 120);
    Set32(dib, 60, 4);
    Set32(dib, 68, static_cast<int32_t>(SRCCOPY));
    Set32(dib, 72, 280);
    Set32(dib, 76, 280);
    Set32(dib, 80, 40);
    Set32(dib, 84, 1);
    Set32(dib, 88, 1);
    Set32(dib, 92, 1 | (24 << 16));

    std::vector<uint8_t> tallest = dib;
    Set32(tallest, 88, INT32_MIN);

    struct Case
    {
        const char* name;
        std::vector<uint8_t> record;
        const char* call;
    } cases[] = {{"pattern fill", fill, "Fill"}, {"bitmap", dib, "Bitmap"}, {"bitmap of most rows", tallest, "Bitmap"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> emf = PageWithRecord(c.record);
        auto device = std::make_unique<CTestDeviceContext>();
        CTestDeviceContext* log = device.get();
        CDC target(std::move(device));
        EXPECT_TRUE(CEmfPlayer::Play(&target, emf, CRect(0, 0, 21000, 29700)));
        for (const CTestDCCall& call : log->CallsOf(c.call))
        {
            EXPECT_GE(call.rect.right, call.rect.left);
            EXPECT_GE(call.rect.bottom, call.rect.top);
        }
    }

    // Text turned by the most negative angle there is still draws on a real device.
    {
        CRect frame(0, 0, 2000, 2000);
        CDC recorder(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
        CFont turned;
        turned.CreateFont(-20, 0, INT32_MIN, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        CFont* old = recorder.SelectObject(&turned);
        recorder.TextOut(10, 10, "Saldo");
        recorder.SelectObject(old);
        std::vector<uint8_t> page = static_cast<CEmfRecorder*>(recorder.m_hDC)->Close();
        CDC image(CreateImageDevice(100, 100, 96));
        EXPECT_TRUE(CEmfPlayer::Play(&image, page, CRect(0, 0, 100, 100)));
    }

    // A restore of the most states there can be reaches none of the states the caller saved.
    std::vector<uint8_t> restore(12, 0);
    Set32(restore, 0, EMR_RESTOREDC);
    Set32(restore, 4, 12);
    Set32(restore, 8, INT32_MIN);
    std::vector<uint8_t> emf = PageWithRecord(restore);
    CDC target(std::make_unique<CTestDeviceContext>());
    target.SetMapMode(MM_LOMETRIC);
    int saved = target.SaveDC();
    target.SetMapMode(MM_TWIPS);
    EXPECT_TRUE(CEmfPlayer::Play(&target, emf, CRect(0, 0, 100, 100)));
    EXPECT_EQ(target.GetMapMode(), MM_TWIPS);
    EXPECT_TRUE(target.RestoreDC(saved));
    EXPECT_EQ(target.GetMapMode(), MM_LOMETRIC);
}

}  // namespace

namespace {

// The bounds field of every record that carries one, at offset 8.
std::vector<CRect> RecordBounds(const std::vector<uint8_t>& emf)
{
    std::vector<CRect> r;
    size_t pos = At32(emf, 4);
    while (pos + 8 <= emf.size())
    {
        uint32_t type = At32(emf, pos), size = At32(emf, pos + 4);
        switch (type)
        {
        case EMR_EXTTEXTOUTW:
        case EMR_POLYGON16:
        case EMR_POLYLINE16:
        case EMR_POLYGON:
        case EMR_POLYLINE:
        case EMR_BITBLT:
        case EMR_STRETCHDIBITS:
            r.emplace_back(static_cast<int>(At32(emf, pos + 8)), static_cast<int>(At32(emf, pos + 12)),
                           static_cast<int>(At32(emf, pos + 16)), static_cast<int>(At32(emf, pos + 20)));
            break;
        default: break;
        }
        pos += size;
    }
    return r;
}

}  // namespace

// Players clip to the header's bounds: both it and every record's bounds are inclusive, the
// header holds every record, and a line's bounds reach half its pen width either side.
TEST_F(EmfTest, HeaderBoundsHoldEveryRecordAndThePenWidth)
{
    CTestDeviceContext printer(4961, 7016, 600, 600);
    CRect frame(0, 0, 21000, 29700);
    CDC dc(std::make_unique<CEmfRecorder>(&printer, &frame, CString()));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(600, 600);
    CFont font;
    font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.TextOut(8500, 1000, "Summa tillgångar");  // the rightmost thing drawn
    // A line 120 twips (50 pixels) wide, the lowest thing drawn.
    CPen wide(PS_SOLID, 120, 0);
    CPen* oldPen = dc.SelectObject(&wide);
    dc.MoveTo(1000, 9000);
    dc.LineTo(5000, 9000);
    POINT zigzag[] = {{6000, 2000}, {7000, 2600}, {8000, 2000}};
    dc.Polyline(zigzag, 3);
    dc.SelectObject(oldPen);
    dc.SetPixel(1440, 1440, 0);
    dc.SelectObject(oldFont);
    std::vector<uint8_t> emf = static_cast<CEmfRecorder*>(dc.m_hDC)->Close();

    CEmfHeaderInfo h;
    ASSERT_TRUE(ReadEmfHeader(emf.data(), emf.size(), h));
    std::vector<CRect> records = RecordBounds(emf);
    ASSERT_EQ(records.size(), 2u) << "the text and the polyline";
    for (const CRect& r : records)
    {
        EXPECT_LE(h.bounds.left, r.left);
        EXPECT_LE(h.bounds.top, r.top);
        EXPECT_GE(h.bounds.right, r.right) << "record ends at " << r.right;
        EXPECT_GE(h.bounds.bottom, r.bottom);
    }
    // The line lies at 9000 twips = 3750 pixels, 50 pixels wide; the polyline's corners reach
    // 25 pixels beyond its points too.
    EXPECT_GE(h.bounds.bottom, 3750 + 25 - 1);
    EXPECT_LE(h.bounds.left, 1000 * 600 / 1440 - 25);
    EXPECT_LE(h.bounds.top, 600) << "the pixel at 1440 twips";
    EXPECT_LE(records[1].top, 2000 * 600 / 1440 - 25);
    EXPECT_GE(records[1].right, 8000 * 600 / 1440 + 25 - 1);
    EXPECT_EQ(h.bounds.right, records[0].right) << "the text's last pixel";
}

namespace {

// The calls of a page played on a logging device of 1000 x 1000 pixels at 96 dpi.
std::vector<CTestDCCall> PlayLogged(const std::vector<uint8_t>& emf, EmfStockObjects stock)
{
    auto device = std::make_unique<CTestDeviceContext>(1000, 1000, 96, 96);
    CTestDeviceContext* log = device.get();
    CDC dc(std::move(device));
    EXPECT_TRUE(CEmfPlayer::Play(&dc, emf, CRect(0, 0, 1000, 1000), stock));
    return log->Calls();
}

// The first call of the kind; a failure when there is none.
CTestDCCall FirstCall(const std::vector<CTestDCCall>& calls, const char* kind)
{
    for (const CTestDCCall& c : calls)
        if (c.kind == kind)
            return c;
    ADD_FAILURE() << "no " << kind;
    return CTestDCCall();
}

}  // namespace

// A page that selects a stock object by its number before a grey fill and a text.
std::vector<uint8_t> StockSelectionPage(int stock)
{
    std::vector<uint8_t> select(12, 0);
    Set32(select, 0, EMR_SELECTOBJECT);
    Set32(select, 4, 12);
    Set32(select, 8, static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(stock)));
    CRect frame(0, 0, 21000, 29700);
    CDC dc(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
    dc.PatBlt(10, 10, 50, 50, PATCOPY);
    dc.TextOut(10, 100, "Kassa");
    std::vector<uint8_t> emf = static_cast<CEmfRecorder*>(dc.m_hDC)->Close();
    // In front of the fill, the first drawing record.
    size_t pos = At32(emf, 4);
    while (At32(emf, pos) != EMR_BITBLT)
        pos += At32(emf, pos + 4);
    emf.insert(emf.begin() + static_cast<std::ptrdiff_t>(pos), select.begin(), select.end());
    Set32(emf, 48, static_cast<int32_t>(emf.size()));
    Set32(emf, 52, static_cast<int32_t>(At32(emf, 52) + 1));
    return emf;
}

// The screen and the printer keep their stock objects; the PDF export's are its own.
TEST_F(EmfTest, StockObjectsOfTheDeviceOrOfThePdfExport)
{
    struct Case
    {
        int stock;
        COLORREF device, pdf;
    } greys[] = {{LTGRAY_BRUSH, RGB(192, 192, 192), RGB(200, 200, 200)},
                 {GRAY_BRUSH, RGB(128, 128, 128), RGB(100, 100, 100)},
                 {DKGRAY_BRUSH, RGB(64, 64, 64), RGB(50, 50, 50)},
                 {BLACK_BRUSH, 0, 0}};
    for (const Case& c : greys)
    {
        SCOPED_TRACE(c.stock);
        std::vector<uint8_t> emf = StockSelectionPage(c.stock);
        EXPECT_EQ(FirstCall(PlayLogged(emf, EmfStockObjects::Device), "Fill").colour, c.device);
        EXPECT_EQ(FirstCall(PlayLogged(emf, EmfStockObjects::Pdf), "Fill").colour, c.pdf);
    }

    // Stock fonts: face, character set and pitch from the export's table, normal weight and the
    // display's default character height (12 points at 96 dpi).
    struct Font
    {
        int stock;
        const char* face;
        BYTE charSet, pitch;
    } fonts[] = {{OEM_FIXED_FONT, "Courier", OEM_CHARSET, 0x31},
                 {ANSI_FIXED_FONT, "Courier", ANSI_CHARSET, 0x31},
                 {ANSI_VAR_FONT, "MS Sans Serif", ANSI_CHARSET, 0x22},
                 {SYSTEM_FONT, "MS Sans Serif", OEM_CHARSET, 0x20},
                 {DEVICE_DEFAULT_FONT, "MS Sans Serif", DEFAULT_CHARSET, 0x20},
                 {SYSTEM_FIXED_FONT, "Courier", OEM_CHARSET, 0x31},
                 {DEFAULT_GUI_FONT, "MS Sans Serif", DEFAULT_CHARSET, 0x20}};
    for (const Font& f : fonts)
    {
        SCOPED_TRACE(f.face);
        CTestDCCall text = FirstCall(PlayLogged(StockSelectionPage(f.stock), EmfStockObjects::Pdf), "TextOut");
        EXPECT_STREQ(text.font.lfFaceName, f.face);
        EXPECT_EQ(text.font.lfCharSet, f.charSet);
        EXPECT_EQ(text.font.lfPitchAndFamily, f.pitch);
        EXPECT_EQ(text.font.lfWeight, FW_NORMAL);
        EXPECT_EQ(text.font.lfHeight, -16);
    }
    // Numbers without a stock object change nothing: the export's initial font stays.
    for (int stock : {9, 15, 18, 0xFF})
    {
        CTestDCCall text = FirstCall(PlayLogged(StockSelectionPage(stock), EmfStockObjects::Pdf), "TextOut");
        EXPECT_STREQ(text.font.lfFaceName, "Arial") << stock;
    }
}

// A page that selects nothing draws with the initial state of its output: the screen's and the
// printer's (system font, white brush), or the PDF export's own (Arial of cell height 8, a solid
// black brush, a solid black pen of width 1).
TEST_F(EmfTest, APageStartsInTheInitialStateOfItsOutput)
{
    CRect frame(0, 0, 21000, 29700);
    CDC recorder(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
    recorder.PatBlt(10, 10, 50, 50, PATCOPY);
    recorder.TextOut(10, 100, "Kassa");
    recorder.MoveTo(10, 200);
    recorder.LineTo(100, 200);
    std::vector<uint8_t> emf = static_cast<CEmfRecorder*>(recorder.m_hDC)->Close();
    std::vector<CTestDCCall> pdf = PlayLogged(emf, EmfStockObjects::Pdf);
    EXPECT_EQ(FirstCall(pdf, "Fill").colour, RGB(0, 0, 0));
    CTestDCCall text = FirstCall(pdf, "TextOut");
    EXPECT_STREQ(text.font.lfFaceName, "Arial");
    EXPECT_EQ(text.font.lfHeight, 8);
    EXPECT_EQ(text.font.lfWeight, FW_NORMAL);
    EXPECT_EQ(text.font.lfPitchAndFamily, FF_SWISS);
    EXPECT_EQ(text.colour, RGB(0, 0, 0));
    CTestDCCall line = FirstCall(pdf, "LineTo");
    EXPECT_EQ(line.penStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(line.penWidth, 1);
    EXPECT_EQ(line.colour, RGB(0, 0, 0));

    std::vector<CTestDCCall> device = PlayLogged(emf, EmfStockObjects::Device);
    EXPECT_EQ(FirstCall(device, "Fill").colour, RGB(255, 255, 255));
    EXPECT_STRNE(FirstCall(device, "TextOut").font.lfFaceName, "Arial");
}

// Each object a page selects gets the lowest handle free at the time and keeps it while anyone
// but the recording holds it; an object the program has deleted goes (its handle freed) at the
// first selection after that, unless it is the one selected or the one the device context
// handed back at the last selection (it holds that one until the selection after). Handles by
// hand from the steps below: pen 3, handed back when pen 4 was first selected, goes only at the
// selection of pen 5.
TEST_F(EmfTest, ObjectsTakeTheLowestFreeHandleAndGoWhenTheProgramDeletesThem)
{
    CRect frame(0, 0, 21000, 29700);
    CDC dc(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
    std::unique_ptr<CPen> pens[7];
    const auto make = [&](int n) { pens[n] = std::make_unique<CPen>(PS_SOLID, n, RGB(n, 0, 0)); };
    const auto select = [&](int n) { dc.SelectObject(pens[n].get()); };
    for (int n = 1; n <= 3; ++n)
        make(n);
    select(1);
    select(2);
    select(3);
    select(1);
    pens[2].reset();
    select(3);
    make(4);
    select(4);
    pens[1].reset();
    pens[3].reset();
    select(4);
    make(5);
    make(6);
    select(5);
    select(6);
    select(5);
    const std::vector<uint8_t> bytes = static_cast<CEmfRecorder*>(dc.m_hDC)->Close();

    std::string seen;
    for (size_t at = At32(bytes, 4); at + 12 <= bytes.size(); at += At32(bytes, at + 4))
    {
        const uint32_t type = At32(bytes, at);
        const uint32_t handle = At32(bytes, at + 8);
        if (At32(bytes, at + 4) == 0)
            break;
        if ((type != EMR_CREATEPEN && type != EMR_SELECTOBJECT && type != EMR_DELETEOBJECT) || (handle & 0x80000000u))
            continue;
        seen += (type == EMR_CREATEPEN ? "C" : type == EMR_SELECTOBJECT ? "S" : "D") + std::to_string(handle) + " ";
    }
    EXPECT_EQ(seen, "C1 S1 C2 S2 C3 S3 S1 D2 S3 C2 S2 D1 S2 D3 C1 S1 C3 S3 S1 ");
}
