// Sorting a list of 20 000 rows by a column, both directions, with the list box rebuilt, against
// a stable sort of the same row texts in Swedish order. Run under xvfb-run.

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/controls/PList.h"
#include "values/StrUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Times CPList::SortRows on the list box of a real dialog and, next to it, std::stable_sort over a
// vector of the same strings. Both benchmarks take their rows from RowTexts, whose fixed seed
// gives the same data in every run. Dialog() builds and fills the window on its first call and
// keeps it in g_dialog until main destroys it after the benchmarks. Both loops flip the direction
// after each iteration.
constexpr unsigned kTemplate = 29529;
constexpr int kRows = 20000;

const CPColumnDef kColumns[] = {
    {0, 50, 1, 1, 0, "Konto", nullptr, 0},
    {0, 50, 1, 1, 0, "Text", nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

// Account names with many repeats, in a fixed pseudo-random order.
std::vector<CString> RowTexts()
{
    static const char* const words[] = {"Kassa", "Bank", "Företagskonto", "Åskådare", "Ägare", "Öresavrundning",
                                        "moms", "Vinst", "wärde", "Leverantör"};
    std::vector<CString> rows;
    uint32_t seed = 12345;
    for (int i = 0; i < kRows; ++i)
    {
        // Unsigned arithmetic wraps at 32 bits, so the sequence is the same everywhere. The first
        // step gives 3554416254, and the row becomes "moms 438", a tab and 0. The lowest bits of
        // such a generator repeat quickly, which is why the shifts skip them.
        seed = seed * 1103515245u + 12345u;
        CString r;
        r.Format("%s %u\t%d", words[(seed >> 16) % 10], (seed >> 8) % 500u, i);
        rows.push_back(r);
    }
    return rows;
}

class CBenchDialog : public CDialog
{
public:
    CBenchDialog() : CDialog(kTemplate) {}
    CPList list;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        list.AttachToDialog(this, 1001, 0);
        return TRUE;
    }
};

// Stays null when a filter leaves out BM_SortRows, so main tests it before the clean-up.
CBenchDialog* g_dialog = nullptr;

CBenchDialog* Dialog()
{
    if (!g_dialog)
        g_dialog = [] {
        StartGuiForTests();
        DialogTemplate t;
        t.id = kTemplate;
        t.caption = "Sortering";
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
        t.cx = 200;
        t.cy = 120;
        DialogItemTemplate item;
        item.className = "ListBox";
        item.id = 1001;
        item.style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL;
        item.x = 5;
        item.y = 5;
        item.cx = 190;
        item.cy = 110;
        t.items.push_back(item);
        RegisterDialogTemplate(t);
        auto* d = new CBenchDialog();
        // Create looks up the template registered above and runs OnInitDialog, which attaches the
        // list; header and rows must wait until then.
        d->Create(kTemplate);
        d->list.AttachHeader(kColumns);
        for (const CString& r : RowTexts())
            d->list.AddString(r);
        return d;
    }();
    return g_dialog;
}

void BM_SortRows(benchmark::State& state)
{
    CBenchDialog* d = Dialog();
    bool descending = false;
    for (auto _ : state)
    {
        d->list.SortRows(0, descending, true);
        descending = !descending;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortRows)->Unit(benchmark::kMillisecond);

void BM_StableSortReference(benchmark::State& state)
{
    const std::vector<CString> texts = RowTexts();
    bool descending = false;
    for (auto _ : state)
    {
        // The copy restores the unsorted order, and its cost is part of the measured time.
        std::vector<CString> rows = texts;
        std::stable_sort(rows.begin(), rows.end(), [descending](const CString& a, const CString& b) {
            int c = CompareNoCaseSv(a, b);
            // Equal texts must give false in both directions; a negated c < 0 would break the
            // strict ordering that stable_sort requires.
            return descending ? c > 0 : c < 0;
        });
        benchmark::DoNotOptimize(rows.data());
        descending = !descending;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StableSortReference)->Unit(benchmark::kMillisecond);

} // namespace

// The dialog goes before the program ends, while the window layer still knows its windows.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_dialog)
    {
        g_dialog->DestroyWindow();
        PumpGuiEvents();
        delete g_dialog;
    }
    return 0;
}
