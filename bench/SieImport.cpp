// The SIE import of a big bookkeeping: a generated SIE 4 file of 5,000 accounts (KONTO, SRU,
// IB and UB or RES each) and 250,000 (or 1,000,000) vouchers of four TRANS rows (every second
// row with an object list of a result unit and a project, the others with an empty one, a
// date, a 21-character text, no quantity and a two-letter signature), about 85 MB (or 340 MB).
// Two paths are timed against a loop of CSieFile::ReadLine alone over the same file:
//
// - SieImport: the file read through ReadSieFile;
// - SieImportCommand: the import command's whole path for a voucher file into the open closing
//   (ImportSieFiles with the file as the voucher file: the read, the checks of year, chart and
//   series, the vouchers stored with their message, the refresh after the import). The balance
//   file's path stops at the window where the user confirms each changed account, which a
//   benchmark cannot answer.
//
// Both ask the user's signature as the program's host does: from a settings file of a real
// user's size, written just before each import as the choice of the file in the dialog writes it.
//
// The counters give the ratio of the path to the line loop (import_per_lines) and the peak
// resident memory the path adds divided by the file's size, measured in a process of its own
// that runs only that path once (the same figure whatever ran before in this one). Goals: the
// import at most 2 times the line loop, the memory at most 1.3 times the file.
//
//   bench_SieImport --benchmark_filter=SieImport/250000 --benchmark_counters_tabular=true
//   bench_SieImport --benchmark_filter=SieImport/1000          (a small file, to try it out)
//
// With SIE_IMPORT_KEEP=1 the folder of the generated files is kept and named, so that another
// reader can be timed on the same file.

#include "BenchSupport.h"
#include "SettingsSignature.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/TransHanterare.h"
#include "sie/ImportSieKonto.h"
#include "sie/SieImportCommands.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kAccounts = 5000;
constexpr int kRowsPerVoucher = 4;

using bench::Clock;
using bench::ResetPeak;
using bench::Scratch;
using bench::Seconds;
using bench::StatusBytes;

Scratch& Folder()
{
    static Scratch scratch("sieimport", "SIE_IMPORT_KEEP");
    return scratch;
}

// The user's signature as the program's host gives it, from a settings file of a real user's
// size, written as the import dialog's choice of the file writes it just before the import.
class CImportHost : public CDataHost
{
public:
    CString GetUserSignature() const override { return settings.Signature(); }
    bench::CSettingsSignature settings{Folder().path};
};

// The host of the process, with its settings written anew before each import.
void UseImportHost()
{
    static CImportHost host;
    SetDataHost(&host);
    WritePrivateProfileString("QELM Ardeno", "SenastDiskPath", Folder().path.c_str(),
                              (Folder().path + "/ARDENO.INI").c_str());
}

// The file of the given number of vouchers, made once per size.
std::string MakeFile(int vouchers)
{
    // The process that measures the memory reads the file the timing made.
    if (const char* given = std::getenv("SIE_IMPORT_FILE"); given && *given && bench::MemoryReportPath())
        return given;
    const std::string path = Folder().path + "/bok" + std::to_string(vouchers) + ".se";
    if (std::ifstream(path).good())
        return path;
    std::string text;
    text.reserve(static_cast<size_t>(vouchers) * 300 + kAccounts * 120);
    text += "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#PROGRAM \"Ardeno\" 1\r\n#GEN 20130115\r\n"
            "#FNAMN \"Stora Bokf\x94ringen AB\"\r\n#ORGNR 556036-0793\r\n#ADRESS \"\" \"\" \"\" \"\"\r\n"
            "#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n#KPTYP BAS2013\r\n";
    char line[256];
    for (int i = 0; i < kAccounts; ++i) {
        const int number = 1000 + i;
        std::snprintf(line, sizeof line, "#KONTO %d \"Konto nummer %d\"\r\n#SRU %d %d\r\n", number, number, number,
                      7200 + i % 100);
        text += line;
    }
    for (int i = 0; i < kAccounts; ++i) {
        const int number = 1000 + i;
        std::snprintf(line, sizeof line, "#IB 0 %d %d.25\r\n", number, i * 3);
        text += line;
        std::snprintf(line, sizeof line, number < 3000 ? "#UB 0 %d %d.5\r\n" : "#RES 0 %d -%d.5\r\n", number, i * 7);
        text += line;
    }
    for (int v = 1; v <= vouchers; ++v) {
        const int month = 1 + v % 12;
        const int day = 1 + v % 28;
        std::snprintf(line, sizeof line, "#VER A %d 2012%02d%02d \"Verifikation %d\"\r\n{\r\n", v, month, day, v);
        text += line;
        for (int r = 0; r < kRowsPerVoucher; ++r) {
            const int account = 1000 + (v * 7 + r * 13) % kAccounts;
            // Two debits and two credits of the same size: the voucher balances.
            char objects[48] = "";
            if (r % 2 == 0)
                std::snprintf(objects, sizeof objects, "1 \"%d\" 6 \"P%d\"", 1 + v % 12, 100 + v % 80);
            std::snprintf(line, sizeof line, "#TRANS %d {%s} %s%d.50 2012%02d%02d \"Betalning faktura %03d\" \"\" \"AB\"\r\n",
                          account, objects, r % 2 ? "-" : "", 100 + v % 900, month, day, v % 1000);
            text += line;
        }
        text += "}\r\n";
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

double FileBytes(const std::string& path)
{
    return static_cast<double>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
}

// The counters of an import path timed against the line loop over the same file, summed over
// the iterations.
void ImportCounters(benchmark::State& state, const char* name, const std::string& path, double lineSeconds,
                    double importSeconds, double fileBytes)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["line_s"] = lineSeconds / runs;
    state.counters["import_s"] = importSeconds / runs;
    state.counters["import_per_lines"] = lineSeconds > 0 ? importSeconds / lineSeconds : 0;
    state.counters["file_MB"] = fileBytes / 1e6;
    const double added = bench::PeakAddedInNewProcess(std::string(name) + "/" + std::to_string(state.range(0)),
                                                      "SIE_IMPORT_FILE='" + path + "'");
    if (added < 0)
        state.SkipWithError("the memory run in a process of its own failed");
    state.counters["peak_added_per_file"] = added / fileBytes;
}

// The peak resident memory one run of the path adds, reported from the process that runs only
// it (see bench::MemoryReportPath).
template <class Path>
void ReportPeakOfOneRun(benchmark::State& state, Path path)
{
    for (auto _ : state) {
        ResetPeak();
        const long long before = StatusBytes("VmRSS:");
        path();
        bench::ReportMemory(static_cast<double>(StatusBytes("VmHWM:") - before));
    }
}

void SieImport(benchmark::State& state)
{
    const int vouchers = static_cast<int>(state.range(0));
    const std::string path = MakeFile(vouchers);
    const double fileBytes = FileBytes(path);
    CScriptedMessageBoxes boxes;
    if (bench::MemoryReportPath()) {
        UseImportHost();
        ReportPeakOfOneRun(state, [&] {
            CImportSIEKonto importer;
            importer.ReadSieFile(path.c_str(), nullptr, "20120101", "20121231", "20110101", "20111231", "", nullptr);
        });
        return;
    }
    double lineSeconds = 0;
    double importSeconds = 0;
    for (auto _ : state) {
        lineSeconds += bench::SieLineLoopSeconds(path);
        UseImportHost();
        const Clock::time_point start = Clock::now();
        {
            CImportSIEKonto importer;
            const bool read = importer.ReadSieFile(path.c_str(), nullptr, "20120101", "20121231", "20110101",
                                                   "20111231", "", nullptr);
            importSeconds += Seconds(start);
            if (!read || importer.GetVouchers().GetCount() != vouchers || importer.GetAccountCount() != kAccounts ||
                !boxes.Shown().empty()) {
                const std::string what = "the file did not read whole: " +
                                         std::to_string(importer.GetVouchers().GetCount()) + " vouchers, " +
                                         std::to_string(importer.GetAccountCount()) + " accounts; " +
                                         std::string(boxes.LastText().GetString());
                state.SkipWithError(what.c_str());
            }
        }
    }
    ImportCounters(state, "SieImport", path, lineSeconds, importSeconds, fileBytes);
}

// An open closing of the file's fiscal year and chart type, with no accounts and no vouchers.
void OpenEmptyClosing()
{
    ResetClosingModel();
    CBokfData& data = GetBokfData();
    data.m_IsOpen = 1;
    data.m_CompanyName = "Stora Bokföringen AB";
    data.m_FiscalYearStart = CPDate(2012, 1, 1);
    data.m_FiscalYearEnd = CPDate(2012, 12, 31);
    data.m_PeriodEnd = CPDate(2012, 12, 31);
    data.m_PrevYearStart = CPDate(2011, 1, 1);
    data.m_PrevPeriodEnd = CPDate(2011, 12, 31);
    data.m_ChartType = 2;
}

void SieImportCommand(benchmark::State& state)
{
    const int vouchers = static_cast<int>(state.range(0));
    const std::string path = MakeFile(vouchers);
    const double fileBytes = FileBytes(path);
    CScriptedMessageBoxes boxes;
    if (bench::MemoryReportPath()) {
        OpenEmptyClosing();
        UseImportHost();
        ReportPeakOfOneRun(state, [&] { ImportSieFiles(CString(), path.c_str(), CPDate(2012, 1, 1), false); });
        return;
    }
    double lineSeconds = 0;
    double importSeconds = 0;
    for (auto _ : state) {
        lineSeconds += bench::SieLineLoopSeconds(path);
        OpenEmptyClosing();
        UseImportHost();
        const size_t shownBefore = boxes.Shown().size();
        const Clock::time_point start = Clock::now();
        const int imported = ImportSieFiles(CString(), path.c_str(), CPDate(2012, 1, 1), false);
        importSeconds += Seconds(start);
        // One message: the number of vouchers read.
        if (imported != 1 || GetVoucherStore().GetCount() != vouchers || boxes.Shown().size() != shownBefore + 1) {
            const std::string what = "the file was not imported whole: " +
                                     std::to_string(GetVoucherStore().GetCount()) + " vouchers; " +
                                     std::string(boxes.LastText().GetString());
            state.SkipWithError(what.c_str());
        }
        ResetClosingModel();
    }
    ImportCounters(state, "SieImportCommand", path, lineSeconds, importSeconds, fileBytes);
}

BENCHMARK(SieImport)->Arg(1000)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SieImportCommand)->Arg(1000)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
