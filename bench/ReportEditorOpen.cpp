// The annual-report editor's document list over a report of 600 documents with three
// sub-documents each (2 400 headings with a text and a small table): the list built from empty
// by its visitor, the move of a middle document one place down with the reload that follows,
// the document tree list box rebuilding its rows fully expanded, and the editor page opened on
// the report (the dialog created and started: document list, tree rows, heading field,
// alternative list, the first document shown in edit mode); against the reference
// CReportCtrl::LoadDocuments of the same files. Run under xvfb-run.

#include "LargeReport.h"

#include "data/BokfData.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/ReportClosing.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArDlg.h"
#include "reporteditor/ArTreeItemList.h"
#include "reporteditor/ArTreeListBox.h"
#include "ui/dialogs/PDialog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kDocuments = 600;
constexpr int kSubDocuments = 3;
constexpr unsigned kDialogId = 29991;
constexpr unsigned kHostId = 29992;
constexpr int kListId = 9724;

// One heading with its chosen alternative: a text and a table of two columns and three rows.
void AppendHeading(std::string& out, int level, const std::string& name)
{
    out += "\\RUB" + std::to_string(level) + " \"" + name + "\" \"" + name + "\" \\STATUS \"" +
           std::to_string(name.size() % 3) + "\"\n\n";
    out += "\\ALT* \"Egen text\"\n\\BRÖDTEXT\n";
    out += "Texten till " + name + " beskriver verksamheten under räkenskapsåret.\n\\TEXTSLUT\n";
    out += "\\TABELL\n\\KOLUMN \\TEXT \"Post\"\n\\KOLUMN \\BELOPP \"Belopp\"\n";
    for (int row = 1; row <= 3; ++row)
        out += "\\RAD \"Post " + std::to_string(row) + "\" \"" + std::to_string(row * 1000 + level) + "\"\n";
    out += "\n";
}

// The report in the program's file form: CR LF lines, the literals already in the program's
// code page.
std::string GenerateReport()
{
    std::string text = "\\FORMATVERSION \"133\"\n\\DATAFIL \"1\" \"Provbolaget\"\n\n";
    for (int d = 1; d <= kDocuments; ++d) {
        const std::string name = "Dokument " + std::to_string(d);
        AppendHeading(text, 1, name);
        for (int s = 1; s <= kSubDocuments; ++s)
            AppendHeading(text, 2, name + "." + std::to_string(s));
    }
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// The closing folder (K3, annual accounts) with the shipped templates and the generated report,
// read once by the report controller; the editor's controller and the list over it.
class CEditorFolder
{
public:
    CEditorFolder()
    {
        // The display comes first: reading the report measures texts, and the window of the
        // list box needs the display the measuring opened.
        gui = StartGuiForTests();
        SetMessageBoxDisplay(&boxes);
        root = fs::temp_directory_path() / ("bench-reporteditor-" + std::to_string(getpid()));
        fs::create_directories(root / "mall");
        fs::create_directories(root / "closing" / "bin");
        app.base = root.string().c_str();
        WriteFileAtomically((root / "mall" / "ardok.mal").string().c_str(), bench::ShippedFile("ardok.mal"));
        WriteFileAtomically((root / "mall" / "ardoctexts.mal").string().c_str(),
                            bench::ShippedFile("ardoctexts.mal"));
        GetBokfData().Reset();
        GetBokfData().SetClosingFolder((root / "closing").string().c_str());
        GetBokfData().m_Framework = FRAMEWORK_K3;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        const std::string report = GenerateReport();
        dataBytes = report.size();
        WriteFileAtomically(GetReportDataPath(), report);
        ready = reportCtrl.LoadDocuments() == 1 && reportCtrl.GetDataDocument();
        editor.SetReportCtrl(&reportCtrl);
        editor.SetDocumentList(&list);
        list.CreateRootRow();
        list.Reload(&reportCtrl);
    }
    ~CEditorFolder()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    bench::CBenchApp app;
    bench::CQuietBoxes boxes;
    size_t dataBytes = 0;
    bool gui = false;
    bool ready = false;
    CReportCtrl reportCtrl;
    CArTreeItemList list;
    CArCtrl editor;
};

CEditorFolder& Folder()
{
    static CEditorFolder folder;
    return folder;
}

void BM_LoadDocumentsReference(benchmark::State& state)
{
    CEditorFolder& folder = Folder();
    for (auto _ : state) {
        CReportCtrl ctrl;
        benchmark::DoNotOptimize(ctrl.LoadDocuments());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.dataBytes));
}
BENCHMARK(BM_LoadDocumentsReference)->Unit(benchmark::kMillisecond);

void BM_DocumentListFromEmpty(benchmark::State& state)
{
    CEditorFolder& folder = Folder();
    if (!folder.ready) {
        state.SkipWithError("the report was not read");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        CArTreeItemList list;
        list.CreateRootRow();
        benchmark::DoNotOptimize(list.Reload(&folder.reportCtrl));
        rows = list.GetCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_DocumentListFromEmpty)->Unit(benchmark::kMillisecond);

// The middle level-1 document moves one place down and the list is reloaded, as the editor
// does after the move; untimed, it moves back.
void BM_MoveDocumentDownAndReload(benchmark::State& state)
{
    CEditorFolder& folder = Folder();
    if (!folder.ready) {
        state.SkipWithError("the report was not read");
        return;
    }
    CReportDoc* doc = folder.reportCtrl.GetDataDocument();
    CReportRub* middle = doc->GetHeading(doc->GetHeadingCount() / 2);
    for (auto _ : state) {
        folder.editor.SelectItem(folder.list.FindRow(middle), 1);
        // The move reloads the list itself.
        benchmark::DoNotOptimize(folder.editor.MoveDocumentDown(nullptr));
        state.PauseTiming();
        folder.editor.SelectItem(folder.list.FindRow(middle), 1);
        folder.editor.MoveDocumentUp(nullptr);
        state.ResumeTiming();
    }
    state.counters["rows"] = folder.list.GetCount();
}
BENCHMARK(BM_MoveDocumentDownAndReload)->Unit(benchmark::kMillisecond);

// The editor's tree list box in a window, over the report's rows.
struct CListWindow
{
    std::unique_ptr<CPDialog> dialog;
    CArTreeListBox box;
    bool ready = false;

    CListWindow()
    {
        if (!Folder().gui)
            return;
        std::vector<DialogTemplate> templates;
        CString error;
        ParseDialogTemplates("DIALOG 29991 0 0 300 300\nSTYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
                             "CAPTION \"Dokument\"\nFONT 8 \"MS Sans Serif\"\n"
                             "LISTBOX 9724 \"\" 0 0 300 300 LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL\nEND\n",
                             templates, error);
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
        dialog = std::make_unique<CPDialog>(kDialogId, nullptr);
        if (!dialog->Create(kDialogId, nullptr) || !box.SubclassDlgItem(kListId, dialog.get())) {
            std::fprintf(stderr, "the list window was not created: %s\n", error.GetString());
            return;
        }
        box.GetRows().CreateRootRow();
        ready = Folder().ready && box.GetRows().Reload(&Folder().reportCtrl);
        PumpGuiEvents();
    }
};

void BM_TreeListBoxRebuildExpanded(benchmark::State& state)
{
    static CListWindow window;
    if (!window.ready) {
        state.SkipWithError("no display or no report");
        return;
    }
    CArTreeItemList& rows = window.box.GetRows();
    for (int i = 0; i < rows.GetCount(); ++i)
        rows.GetAt(i)->m_expanded = 1;
    for (auto _ : state)
        window.box.RebuildRows();
    state.counters["rows"] = window.box.GetCount();
}
BENCHMARK(BM_TreeListBoxRebuildExpanded)->Unit(benchmark::kMillisecond);

// The page's frame: the editor dialog is created inside it as the page view creates it.
class CPageHost : public CDialog
{
public:
    CPageHost() : CDialog(kHostId) {}
};

void BM_EditorPageOpen(benchmark::State& state)
{
    CEditorFolder& folder = Folder();
    if (!folder.ready || !folder.gui) {
        state.SkipWithError("no display or no report");
        return;
    }
    static const bool registered = [] {
        std::vector<DialogTemplate> templates;
        CString error;
        ParseDialogTemplates("DIALOG 29992 0 0 600 270\nSTYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
                             "CAPTION \"Sida\"\nFONT 8 \"MS Sans Serif\"\nEND\n",
                             templates, error);
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
        return !templates.empty();
    }();
    if (!registered) {
        state.SkipWithError("the page frame's template did not parse");
        return;
    }
    CReportCtrl* previous = SetReportCtrl(&folder.reportCtrl);
    for (auto _ : state) {
        CPageHost host;
        host.Create(kHostId, nullptr);
        auto dialog = std::make_unique<CArDlg>();
        dialog->placement |= kPlacementInViewOrBar;
        if (!dialog->CreateAsChild(&host)) {
            state.SkipWithError("the editor page was not created");
            break;
        }
        CRect client;
        host.GetClientRect(&client);
        dialog->MoveWindow(&client);
        dialog->ShowWindow(SW_SHOW);
        PumpGuiEvents();
        state.PauseTiming();
        dialog->DestroyWindow();
        dialog.reset();
        host.DestroyWindow();
        PumpGuiEvents();
        state.ResumeTiming();
    }
    SetReportCtrl(previous);
    state.counters["rows"] = folder.list.GetCount();
}
BENCHMARK(BM_EditorPageOpen)->Unit(benchmark::kMillisecond);

} // namespace
