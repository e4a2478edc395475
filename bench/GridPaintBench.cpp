// One page of 40 rows x 12 columns of a 100 000-row data-bound grid rendered into a memory
// picture, at 100 places, against the same wxGrid over a string table holding the same texts;
// and what the user waits for when such a grid opens: the data attached (its columns fitted to
// their contents) and its first page drawn. Run under xvfb-run.

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/PDialog.h"

#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>
#include <wx/grid.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 12;

// The one source of text for both grids, so they paint the same contents. Columns 1, 4, 7 and 10
// look like amounts: row 1234, column 4 gives "257 234,04".
CString CellText(int row, int col)
{
    CString t;
    if (col % 3 == 1)
        t.Format("%d %03d,%02d", row % 977, row % 1000, col);
    else
        t.Format("Rad %d kolumn %d", row, col);
    return t;
}

// Stores no cells: each text is formatted when asked for, so the data-bound timings include that
// formatting, while the string table has its 1.2 million texts ready beforehand.
class CBenchData : public CPGridData
{
public:
    int GetRowCount() override { return kRows; }
    int GetColCount() override { return kCols; }
    CString& GetCellText(CString& text, int row, int col) override
    {
        text = CellText(row, col);
        return text;
    }
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override
    {
        text.Format("Kolumn %d", col + 1);
        return text;
    }
    // The same col % 3 test as in CellText, so the cell type follows the kind of text; change them
    // together.
    int GetCellType(int, int col) override { return col % 3 == 1 ? 10 : 1; }
    bool IsReadOnly(int, int col) override { return col == 0; }
};

bool RegisterTemplate()
{
    std::vector<DialogTemplate> t;
    CString error;
    // Dialog 29990 and control 1001 are repeated as literals in Fixture and BM_AttachAndFirstPage
    // and must match there.
    ParseDialogTemplates("DIALOG 29990 0 0 640 420\nSTYLE WS_POPUP | WS_CAPTION | DS_SETFONT\nCAPTION \"Prov\"\n"
                         "FONT 8 \"MS Sans Serif\"\nCONTROL 1001 \"\" GXWND 0 0 640 400 WS_TABSTOP\nEND\n",
                         t, error);
    if (t.empty())
        std::fprintf(stderr, "template: %s\n", error.GetString());
    for (const DialogTemplate& d : t)
        RegisterDialogTemplate(d);
    RegisterGridKitClass();
    return !t.empty();
}

struct Fixture
{
    // Declared before data and grid, so it is destroyed after them; the grid goes first, while its
    // data and dialog still exist.
    std::unique_ptr<CPDialog> dialog;
    CBenchData data;
    CPGrid grid;
    wxGrid* reference = nullptr;
    // Set only at the end of the constructor. Any early return leaves it false, and the benchmarks
    // then skip instead of touching a half-built fixture.
    bool ready = false;

    Fixture()
    {
        if (!StartGuiForTests() || !RegisterTemplate())
            return;
        dialog = std::make_unique<CPDialog>(29990, nullptr);
        if (!dialog->Create(29990, nullptr))
        {
            std::fprintf(stderr, "dialog not created\n");
            return;
        }
        dialog->templateId = 0;
        grid.AttachData(dialog.get(), 1001, &data, nullptr);
        auto* table = new wxGridStringTable(kRows, kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                table->SetValue(r, c, wxString::FromUTF8(CellText(r, c).GetString()));
        // The dialog's window is the parent and wx deletes children with their parent, so the
        // pointer is not owned here. Passing true to SetTable likewise hands the table to the
        // grid.
        reference = new wxGrid(dialog->GetWx(), wxID_ANY, wxPoint(0, 0), wxSize(1000, 700));
        reference->SetTable(table, true);
        // Copies the fitted widths so that both grids paint the same geometry. CPGrid counts data
        // columns from 1 here, wxGrid from 0.
        for (int c = 0; c < kCols; ++c)
            reference->SetColSize(c, grid.GetColWidth(c + 1));
        reference->SetDefaultRowSize(grid.GetDefaultRowHeight(), true);
        PumpGuiEvents();
        ready = true;
    }
};

// Built on the first call, which the benchmarks make outside their timed loops, so filling the
// string table is not measured.
Fixture& Shared()
{
    static Fixture f;
    return f;
}

void BM_DataBoundGrid(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!f.ready)
    {
        state.SkipWithError("no display");
        return;
    }
    // Places start 997 rows apart, the last at row 98704 and ending at 98743, within the 100 000
    // rows.
    for (auto _ : state)
        for (int place = 0; place < 100; ++place)
            f.grid.RenderRows(1 + place * 997, 40, 1000, 700);
}
BENCHMARK(BM_DataBoundGrid)->Unit(benchmark::kMillisecond);

void BM_StringTableGrid(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!f.ready)
    {
        state.SkipWithError("no display");
        return;
    }
    wxBitmap bitmap(1000, 700);
    for (auto _ : state)
        for (int place = 0; place < 100; ++place)
        {
            wxMemoryDC dc(bitmap);
            // Zero-based, so place 1 starts at 997 where the other grid's one-based call says 998:
            // the same data row. The end corner is inclusive, so first + 39 makes 40 rows.
            int first = place * 997;
            f.reference->Render(dc, wxPoint(0, 0), wxSize(1000, 700), wxGridCellCoords(first, 0),
                                wxGridCellCoords(first + 39, kCols - 1), wxGRID_DRAW_DEFAULT);
        }
}
BENCHMARK(BM_StringTableGrid)->Unit(benchmark::kMillisecond);

// The grid opened as a dialog opens it: the dialog made, the data attached (which fits the
// columns to the contents of all 100 000 rows) and the first page drawn.
void BM_AttachAndFirstPage(benchmark::State& state)
{
    // Called for its side effects too: it starts the GUI and registers the template that the
    // dialogs below are created from.
    if (!Shared().ready)
    {
        state.SkipWithError("no display");
        return;
    }
    CBenchData data;
    for (auto _ : state)
    {
        CPDialog dialog(29990, nullptr);
        if (!dialog.Create(29990, nullptr))
        {
            state.SkipWithError("dialog not created");
            return;
        }
        dialog.templateId = 0;
        // Declared after the dialog, so it is destroyed first at the end of each iteration.
        CPGrid grid;
        grid.AttachData(&dialog, 1001, &data, nullptr);
        grid.RenderRows(1, 40, 1000, 700);
        benchmark::DoNotOptimize(grid.GetColWidth(kCols));
        dialog.DestroyWindow();
    }
}
BENCHMARK(BM_AttachAndFirstPage)->Unit(benchmark::kMillisecond);

} // namespace
