// The exports of a bureau's big client's closing (5,000 accounts; 100,000 and 1,000,000 rows,
// four rows per transaction, half closing transactions and half vouchers), each timed against
// one write of the same bytes into a file of the same folder in the same run:
//
// - AuditFileSet: the audit export's file set (WriteAuditFileSetTo: the side files, the
//   transfer file and the container of recorded pages, the voucher list of every closing
//   transaction among them) against a recording reference printer.
// - XmlExport: the chart and balances as the tax export's SIE file (CExpSIE, kind 0), then the
//   XML export document of the audit variant (WriteXmlExport), its chart put together from what
//   the SIE writer kept of the file it wrote. The document also holds the other files of the
//   work folder, which the audit transfer's steps before it leave there: the tax transfer file
//   and the group's files, among them the closing's statement templates (the standard ones).
//   Those steps are not timed, and their files are not among the bytes of the reference.
//
// The counter "ratio" is the export's time over the write's; the goal is at most 5. "MB" is
// what the export wrote. The XML export also gives its time over one synced write of the same
// bytes ("synced_ratio"), the document being flushed to the disk before it replaces the file,
// and its first export of the size over that export's write ("first_ratio"). The closing's
// store has its sums per account made before the exports, as the program's open makes them.
//
//   bench_ClosingExports --benchmark_counters_tabular=true

#include "BenchScratch.h"
#include "LargeClosing.h"
#include "SettingsSignature.h"

#include "program/ArdenoApp.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "platform/gui/FileChooser.h"
#include "platform/os/FileSystem.h"
#include "print/PrinterSystem.h"
#include "sie/SieExportWriter.h"
#include "exports/AuditFileSet.h"
#include "exports/ExportFolders.h"
#include "exports/OtherProgramsExport.h"
#include "exports/TaxTransferFile.h"
#include "exports/XmlExport.h"
#include "system/MessageBox.h"
#include "system/ReadFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

class CExportHost : public CDataHost
{
public:
    explicit CExportHost(const std::string& folder) : settings(folder) {}
    int GetCompanyFormCode() const override { return 1; }
    CString GetOrgNumberText() const override { return "556677 8899"; }
    CString GetCustomerNumber() const override { return "K1"; }
    CString GetUserSignature() const override { return settings.Signature(); }
    bench::CSettingsSignature settings;
};

bool Reopen(const std::string& folder)
{
    GetBokfData().Reset();
    GetBokfData().SetClosingFolder(folder.c_str());
    CPReadFile file;
    const std::string path = folder + "bin/BlkData.bin";
    if (!file.Open(path.c_str(), CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead))
        return false;
    ClosingReadParams params;
    params.file = &file;
    params.silent = true;
    return ReadClosingFile(params) == CLOSINGREAD_OK;
}

struct CExportSetup
{
    CExportSetup()
    {
        SetDataHost(&host);
        app.m_automation = true;
        app.m_standalone = true;
        app.dataFolder = (scratch.path + "/Kund1/").c_str();
        BeginSilentMessages();
    }
    // The closing of the size, built once for each size in turn.
    void Build(int64_t rows)
    {
        if (built == rows)
            return;
        const std::string closing = scratch.path + "/Kund1/2013/";
        fs::create_directories(closing + "bin");
        bench::BuildLargeClosing(closing, rows);
        // Saved and opened again, as a closing the user exports: only stored transactions are
        // listed.
        if (!SaveClosingFile() || !Reopen(closing))
            std::abort();
        // The program's open shows the schedules' balances before an export can be chosen, and
        // the store sums its rows per account for them then: the exports find the sums made.
        if (GetKontoHanterare().GetAccountCount() > 0)
            GetKontoHanterare().GetAccountAt(0)->GetClosingBalance();
        built = rows;
    }
    Scratch scratch{"closingexports"};
    CScriptedMessageBoxes boxes;
    CExportHost host{scratch.path};
    CArdenoApp app;
    int64_t built = -1;
};

CExportSetup& Setup()
{
    static CExportSetup setup;
    return setup;
}

// The bytes of the folder's files, but those named in leftOut.
std::string FolderContents(const std::string& folder, const std::vector<std::string>& leftOut = {})
{
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() &&
            std::find(leftOut.begin(), leftOut.end(), entry.path().filename().string()) == leftOut.end()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return bytes;
}

// The reference: the bytes written into a new file with one write, and the file closed; synced,
// the file is also flushed to the disk before it is closed, as the XML export's own file is.
double OneWriteSeconds(const std::string& path, const std::string& bytes, bool synced = false)
{
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (synced && ::fsync(fd) != 0)
        written = -1;
    ::close(fd);
    const double seconds = Seconds(start);
    fs::remove(path);
    return written == static_cast<ssize_t>(bytes.size()) ? seconds : -1;
}

void Report(benchmark::State& state, double exportSeconds, double writeSeconds, double bytes)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["export_ms"] = 1000 * exportSeconds / runs;
    state.counters["write_ms"] = 1000 * writeSeconds / runs;
    state.counters["ratio"] = writeSeconds > 0 ? exportSeconds / writeSeconds : 0;
    state.counters["MB"] = bytes / 1e6;
}

void AuditFileSet(benchmark::State& state)
{
    CExportSetup& setup = Setup();
    setup.Build(state.range(0));
    CFakeSpooler spooler;
    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
    if (!spooler.GetDefaultPrinter(&mode, &names)) {
        state.SkipWithError("no printer");
        return;
    }
    const std::unique_ptr<CDC> reference = spooler.CreatePrinterDC(mode, names);
    const std::string folder = std::string(GetExportWorkFolder());
    double exportSeconds = 0, writeSeconds = 0, bytes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!WriteAuditFileSetTo(folder.c_str(), reference.get()))
            state.SkipWithError("the audit file set was not written");
        exportSeconds += Seconds(start);
        const std::string written = FolderContents(folder);
        bytes = static_cast<double>(written.size());
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
        writeSeconds += OneWriteSeconds(folder + "reference.bin", written);
    }
    Report(state, exportSeconds, writeSeconds, bytes);
}

void XmlExport(benchmark::State& state)
{
    CExportSetup& setup = Setup();
    setup.Build(state.range(0));
    const std::string folder = std::string(GetExportWorkFolder());
    const CString sie = CString(folder.c_str()) + GetTaxTransferBaseName() + ".se";
    const CString xml = CString(folder.c_str()) + "export.xml";
    // The closing's statement templates, the standard ones a new closing gets.
    const std::string bin = setup.scratch.path + "/Kund1/2013/bin/";
    for (const char* name : {"Br", "Rr"})
        fs::copy_file(std::string(ARDENO_MALL) + "/" + name + ".Mal", bin + name + ".bin",
                      fs::copy_options::overwrite_existing);
    double exportSeconds = 0, writeSeconds = 0, bytes = 0, sieSeconds = 0, syncedSeconds = 0;
    double firstExport = -1, firstWrite = 0;
    std::vector<std::string> sideFiles;
    for (auto _ : state) {
        // The work folder as the transfer's steps before the document leave it.
        if (!WriteTaxTransferFileTo(folder.c_str(), true, nullptr, false))
            state.SkipWithError("the tax transfer file was not written");
        WriteGroupTransferFilesTo(folder.c_str());
        DeleteFile(sie);
        sideFiles.clear();
        for (const auto& entry : fs::directory_iterator(folder))
            sideFiles.push_back(entry.path().filename().string());
        const auto start = Clock::now();
        CExpSIE writer;
        int vouchers = 0;
        const bool sieWritten = writer.Export(sie, 0, vouchers, false);
        sieSeconds += Seconds(start);
        if (!sieWritten || !WriteXmlExport(xml, true))
            state.SkipWithError("the XML export was not written");
        exportSeconds += Seconds(start);
        const std::string written = FolderContents(folder, sideFiles);
        bytes = static_cast<double>(written.size());
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
        const double writeOnce = OneWriteSeconds(folder + "reference.bin", written);
        writeSeconds += writeOnce;
        syncedSeconds += OneWriteSeconds(folder + "reference.bin", written, true);
        if (firstExport < 0) {
            firstExport = exportSeconds;
            firstWrite = writeOnce;
        }
    }
    Report(state, exportSeconds, writeSeconds, bytes);
    // The first export of the size apart: the room the next ones find kept is new memory then.
    state.counters["first_ratio"] = firstWrite > 0 ? firstExport / firstWrite : 0;
    // The SIE file's step apart, and the export against one synced write of its bytes: the
    // document is flushed to the disk before it replaces the file, which no plain write does.
    state.counters["sie_ms"] = 1000 * sieSeconds / static_cast<double>(state.iterations());
    state.counters["synced_ms"] = 1000 * syncedSeconds / static_cast<double>(state.iterations());
    state.counters["synced_ratio"] = syncedSeconds > 0 ? exportSeconds / syncedSeconds : 0;
}

BENCHMARK(AuditFileSet)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlExport)->Arg(100000)->Arg(1000000)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
