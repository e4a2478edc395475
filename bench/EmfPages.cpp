// Recording and replaying printed pages: a 100-page ledger-like document (account lines with
// texts, dates and right-aligned amounts, rules, a page header and footer) drawn directly onto an
// image and a PDF surface, recorded as EMF for a 600 dpi printer, and the recorded pages replayed
// onto an image and a PDF surface. Counters: pages per second, EMF and PDF bytes.

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/EmfRecorder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Shared by drawing, recording and the counters: the page total printed in the header, the pages
// drawn per iteration and the divisor of the bytes-per-page figure stay in step through it.
constexpr int kPages = 100;
// 48 rows of 290 units starting at 1800 put the last row's box at 15430 to 15690, inside an A4
// height of about 16838 units (841.89 pt times 20). More rows would soon run off the sheet.
constexpr int kRowsPerPage = 48;
constexpr double kA4WidthPt = 595.28, kA4HeightPt = 841.89;

// Draws one page in units of 1/1440 inch, so the same coordinates suit a 150 dpi image and a 600
// dpi printer. Font and pen are put back at the end, but the mapping and background mode stay
// changed; a caller that reuses the DC must save and restore it.
void DrawLedgerPage(CDC& dc, int page)
{
    // The mode comes before the extents because GDI ignores extent calls in its fixed mapping
    // modes. 1440 units then span LOGPIXELSX pixels: at 150 dpi, x = 1701 lands near pixel 177.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetBkMode(TRANSPARENT);
    CFont heading, body, small;
    // Negative heights ask for character height rather than cell height. With 20 units to a point,
    // 280, 180 and 160 give 14, 9 and 8 pt.
    heading.CreateFont(-280, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 32, "Arial");
    body.CreateFont(-180, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 32, "Arial");
    small.CreateFont(-160, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 32, "Arial");
    // Width 0 gives a line one device pixel wide whatever the mapping.
    CPen rule(PS_SOLID, 0, 0);
    CFont* oldFont = dc.SelectObject(&heading);
    CPen* oldPen = dc.SelectObject(&rule);

    const int left = 1701, right = 10772;
    CRect title(left, 1000, right, 1400);
    dc.DrawText("Huvudbok 2013-01-01 – 2013-12-31", -1, &title, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    dc.SelectObject(&small);
    CString pageText;
    pageText.Format("Sida %d(%d)", page + 1, kPages);
    dc.DrawText(pageText, &title, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_RIGHT);
    dc.MoveTo(left, 1420);
    dc.LineTo(right, 1420);

    dc.SelectObject(&body);
    // Six edges bound five columns, so column c runs from cols[c] to cols[c + 1]. The 60 units
    // taken off the right side below keep a right-aligned amount clear of its neighbour.
    const int cols[] = {left, left + 900, left + 4600, left + 5800, left + 7500, right};
    const char* headings[] = {"Konto", "Benämning", "Datum", "Debet", "Kredit"};
    for (int c = 0; c < 5; ++c)
    {
        CRect r(cols[c], 1500, cols[c + 1] - 60, 1760);
        dc.DrawText(headings[c], -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | (c >= 3 ? DT_RIGHT : 0));
    }
    for (int row = 0; row < kRowsPerPage; ++row)
    {
        int y = 1800 + row * 290;
        // Running row number through the document, so that pages differ in content: page 2, row 0
        // gives 96.
        int n = page * kRowsPerPage + row;
        CString account, text, date, debit, credit;
        account.Format("%d", 1910 + n % 90);
        text.Format("Verifikation %d, leverantörsfaktura %d", n + 1, 4000 + n * 7 % 997);
        // Days stop at 28, which makes the date valid in any month, February included.
        date.Format("2013-%02d-%02d", 1 + n % 12, 1 + n % 28);
        // The amount is in hundredths and split by integer division: n = 20 gives 159380, printed
        // as "1 593,80".
        long long amount = 1000LL + (n * 7919LL) % 9000000LL;
        debit.Format("%lld %03lld,%02lld", amount / 100000, amount / 100 % 1000, amount % 100);
        // Only rows whose n is divisible by 3 show a credit, equal to the debit; the others draw
        // an empty string.
        credit = n % 3 ? CString() : debit;
        const CString* cells[] = {&account, &text, &date, &debit, &credit};
        for (int c = 0; c < 5; ++c)
        {
            CRect r(cols[c], y, cols[c + 1] - 60, y + 260);
            dc.DrawText(*cells[c], &r, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | (c >= 3 ? DT_RIGHT : 0));
        }
        // Rules follow rows 4, 9 and so on to 44, in the 30-unit gap between one row's box and the
        // next.
        if (row % 5 == 4)
        {
            dc.MoveTo(left, y + 270);
            dc.LineTo(right, y + 270);
        }
    }
    // The fonts and the pen are locals, so they must be out of the DC before they are destroyed on
    // return.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

std::filesystem::path TempFolder()
{
    // Runs once, on first use. mkdtemp writes the final name into its argument, hence the writable
    // array; on failure the files go straight into /tmp.
    static std::filesystem::path dir = [] {
        char pattern[] = "/tmp/emfbenchXXXXXX";
        const char* made = mkdtemp(pattern);
        return std::filesystem::path(made ? made : "/tmp");
    }();
    return dir;
}

// A 600 dpi printer: an A4 PDF surface that is never drawn on, used for measuring.
CCairoDeviceContext& Printer()
{
    static auto printer = CreatePdfDevice((TempFolder() / "printer.pdf").string().c_str(), kA4WidthPt, kA4HeightPt, 600);
    return *printer;
}

std::vector<std::vector<uint8_t>> RecordDocument()
{
    std::vector<std::vector<uint8_t>> pages;
    // An EMF frame is given in hundredths of a millimetre: 210 x 297 mm.
    CRect frame(0, 0, 21000, 29700);
    for (int p = 0; p < kPages; ++p)
    {
        CDC dc(std::make_unique<CEmfRecorder>(&Printer(), &frame, CString("Ardeno")));
        DrawLedgerPage(dc, p);
        // The cast holds because this DC was built on a CEmfRecorder just above. The bytes are
        // taken before the DC goes out of scope.
        pages.push_back(static_cast<CEmfRecorder*>(dc.m_hDC)->Close());
    }
    return pages;
}

// Recorded once and shared by both replay benchmarks, which call it ahead of their timed loops so
// that recording is not counted.
const std::vector<std::vector<uint8_t>>& RecordedDocument()
{
    static std::vector<std::vector<uint8_t>> pages = RecordDocument();
    return pages;
}

void SetPageRate(benchmark::State& state)
{
    state.counters["pages/s"] =
        benchmark::Counter(double(state.iterations()) * kPages, benchmark::Counter::kIsRate);
}

void BM_DirectToImage(benchmark::State& state)
{
    auto image = CreateImageDevice(1240, 1754, 150);
    CDC dc;
    dc.Attach(image.get());
    for (auto _ : state)
        for (int p = 0; p < kPages; ++p)
        {
            // The fill below is in pixels and needs the mapping as it was before the page. Left in
            // page units, 1240 x 1754 would cover only about 129 x 183 pixels.
            int saved = dc.SaveDC();
            dc.FillSolidRect(0, 0, 1240, 1754, RGB(255, 255, 255));
            DrawLedgerPage(dc, p);
            dc.RestoreDC(saved);
        }
    dc.Detach();
    SetPageRate(state);
}

void BM_Record(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state)
    {
        auto pages = RecordDocument();
        bytes = 0;
        for (const auto& p : pages)
            bytes += p.size();
        benchmark::DoNotOptimize(pages);
    }
    SetPageRate(state);
    state.counters["EMF bytes/page"] = double(bytes) / kPages;
}

void BM_ReplayToImage(benchmark::State& state)
{
    const auto& pages = RecordedDocument();
    auto image = CreateImageDevice(1240, 1754, 150);
    CDC dc;
    dc.Attach(image.get());
    for (auto _ : state)
        for (const auto& p : pages)
        {
            dc.FillSolidRect(0, 0, 1240, 1754, RGB(255, 255, 255));
            CEmfPlayer::Play(&dc, p, CRect(0, 0, 1240, 1754));
        }
    dc.Detach();
    SetPageRate(state);
}

void BM_DirectToPdf(benchmark::State& state)
{
    std::filesystem::path path = TempFolder() / "direct.pdf";
    for (auto _ : state)
    {
        auto pdf = CreatePdfDevice(path.string().c_str(), kA4WidthPt, kA4HeightPt, 600);
        CDC dc;
        dc.Attach(pdf.get());
        for (int p = 0; p < kPages; ++p)
        {
            int saved = dc.SaveDC();
            DrawLedgerPage(dc, p);
            dc.RestoreDC(saved);
            pdf->ShowPage();
        }
        // The document is finished while the device still exists and before file_size reads the
        // path after the loop. Each iteration writes the same path, so the counter shows the last
        // file.
        pdf->Finish();
        dc.Detach();
    }
    SetPageRate(state);
    state.counters["PDF bytes"] = double(std::filesystem::file_size(path));
}

void BM_ReplayToPdf(benchmark::State& state)
{
    const auto& pages = RecordedDocument();
    std::filesystem::path path = TempFolder() / "replay.pdf";
    for (auto _ : state)
    {
        auto pdf = CreatePdfDevice(path.string().c_str(), kA4WidthPt, kA4HeightPt, 600);
        CDC dc;
        dc.Attach(pdf.get());
        for (const auto& p : pages)
        {
            // The target is the whole sheet in device pixels, asked of the device so that it
            // follows the resolution passed to CreatePdfDevice.
            CEmfPlayer::Play(&dc, p, CRect(0, 0, pdf->GetDeviceCaps(PHYSICALWIDTH), pdf->GetDeviceCaps(PHYSICALHEIGHT)));
            pdf->ShowPage();
        }
        pdf->Finish();
        dc.Detach();
    }
    SetPageRate(state);
    state.counters["PDF bytes"] = double(std::filesystem::file_size(path));
}

}  // namespace

BENCHMARK(BM_DirectToImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayToImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayToPdf)->Unit(benchmark::kMillisecond);
