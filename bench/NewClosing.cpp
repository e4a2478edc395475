// The new-closing guide's work on a big bookkeeping, without its windows: a generated SIE 4
// file of 20,000 accounts and 100,000 vouchers of four rows read, the base accounts proposed
// through the program's own mapping server, the chart built, the vouchers stored and the
// closing saved. The reference is ReadSieFile of the same file alone; the counter "ratio" is
// the guide's time over the reference time.
//
//   bench_NewClosing --benchmark_counters_tabular=true
//   bench_NewClosing --benchmark_filter=NewClosing/1000        (a small file, to try it out)

#include "BenchScratch.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/TransHanterare.h"
#include "mapping/KopplingsTabell.h"
#include "mapping/server/LocalMappingServer.h"
#include "sie/ImportSieKonto.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

// AccountNumber stays unique and at five digits only while i / 8000 is a single digit, so this may
// grow to 80,000 at most. With 20,000 the last digit runs from 0 to 2.
constexpr int kAccounts = 20000;
// Must stay even: the rows of a voucher alternate in sign with one amount, so an odd count would
// leave every voucher out of balance.
constexpr int kRowsPerVoucher = 4;

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

Scratch& Folder()
{
    static Scratch scratch("newclosing");
    return scratch;
}

struct CSetup
{
    CSetup()
    {
        SetMessageBoxDisplay(&boxes);
        SetMappingServerDataFolderForTesting(ARDENO_MALL);
        RegisterMappingServer();
    }
    CScriptedMessageBoxes boxes;
};

CSetup& Setup()
{
    static CSetup setup;
    return setup;
}

// Account numbers of five digits below the base chart's four-digit ones, as a big bookkeeping
// has them.
int AccountNumber(int i) { return 10000 + (i % 8000) * 10 + i / 8000; }

// Returns the path of the generated file. The name carries the voucher count, so each size keeps
// its own file, and one already there is taken as it is.
std::string MakeFile(int vouchers)
{
    const std::string path = Folder().path + "/bok" + std::to_string(vouchers) + ".se";
    if (std::ifstream(path).good())
        return path;
    std::string text;
    // Room for about 22 MB at 100,000 vouchers, so that the text need not be moved again and again
    // while it grows.
    text.reserve(static_cast<size_t>(vouchers) * 200 + kAccounts * 100);
    // The header declares PC8, so the name's ö is written as the byte 0x94 of code page 437 and
    // not as UTF-8.
    text += "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#PROGRAM \"Prov\" 1\r\n#GEN 20130115\r\n"
            "#FNAMN \"Stora Bokf\x94ringen AB\"\r\n#ORGNR 556036-0793\r\n"
            "#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n#KPTYP EUBAS97\r\n";
    char line[256];
    for (int i = 0; i < kAccounts; ++i) {
        std::snprintf(line, sizeof line, "#KONTO %d \"Konto nummer %d\"\r\n", AccountNumber(i), i);
        text += line;
    }
    for (int i = 0; i < kAccounts; ++i) {
        const int number = AccountNumber(i);
        // Numbers below 30000 get closing balances, the others results with a minus sign. Both
        // formats take the same four integers, so one argument list serves. For i = 1 the rows are
        // "#UB 0 10010 7.50" and "#UB -1 10010 3.25".
        std::snprintf(line, sizeof line, number < 30000 ? "#UB 0 %d %d.50\r\n#UB -1 %d %d.25\r\n"
                                                        : "#RES 0 %d -%d.50\r\n#RES -1 %d -%d.25\r\n",
                      number, i * 7, number, i * 3);
        text += line;
    }
    for (int v = 1; v <= vouchers; ++v) {
        // The day never passes 28, so each date exists in every month, February included: v = 27
        // gives 20120428.
        const int month = 1 + v % 12;
        const int day = 1 + v % 28;
        std::snprintf(line, sizeof line, "#VER A %d 2012%02d%02d \"Verifikation %d\"\r\n{\r\n", v, month, day, v);
        text += line;
        for (int r = 0; r < kRowsPerVoucher; ++r) {
            // Voucher 1 uses the accounts of i = 7, 20, 33 and 46, that is 10070, 10200, 10330 and
            // 10460, with 101.50 and -101.50 by turns, which sum to zero.
            std::snprintf(line, sizeof line, "#TRANS %d {} %s%d.50\r\n", AccountNumber((v * 7 + r * 13) % kAccounts),
                          r % 2 ? "-" : "", 100 + v % 900);
            text += line;
        }
        text += "}\r\n";
    }
    // Binary mode keeps the \r\n as written. The temporary stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Shared by the reference and the guide, so both read with the same arguments. The dates match the
// #RAR rows of MakeFile.
bool ReadFile(CImportSIEKonto& importer, const std::string& path, int& chartType)
{
    CString fiscalYear;
    chartType = 0;
    return importer.ReadSieFile(path.c_str(), &chartType, "2012-01-01", "2012-12-31", "2011-01-01", "2011-12-31",
                                nullptr, &fiscalYear);
}

void NewClosing(benchmark::State& state)
{
    Setup();
    const int vouchers = static_cast<int>(state.range(0));
    const std::string path = MakeFile(vouchers);
    const std::string closing = Folder().path + "/bokslut/";
    ::mkdir(closing.c_str(), 0777);
    ::mkdir((closing + "BIN").c_str(), 0777);
    double readSeconds = 0, guideSeconds = 0;
    bool ok = true;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            // The importer lives in a block of its own, so its destruction is counted in the time
            // too, here as in the guide's part below.
            CImportSIEKonto importer;
            int chartType = 0;
            // The call stands before "&& ok", so it runs even when an earlier step has failed and
            // the timing covers the same work.
            ok = ReadFile(importer, path, chartType) && ok;
        }
        readSeconds += Seconds(start);

        // Emptying the model and setting the folder happen between the two timings and count in
        // neither.
        ResetClosingModel();
        CBokfData& data = GetBokfData();
        data.SetClosingFolder(closing.c_str());
        data.m_IsOpen = 1;
        start = Clock::now();
        {
            CImportSIEKonto importer;
            int chartType = 0;
            ok = ReadFile(importer, path, chartType) && ok;
            data.m_ChartType = chartType;
            data.SetMappingTable(std::make_unique<CKopplingsTabell>(false));
            importer.ProposeBaseAccounts(true);
            ok = importer.TransferToChart(false, chartType) && ok;
            importer.StoreVouchers();
            ok = SaveClosingFile() && ok;
        }
        guideSeconds += Seconds(start);
        benchmark::DoNotOptimize(GetVoucherStore().GetCount());
    }
    // The counts are taken from the model, so they must be read before the reset at the end.
    state.counters["accounts"] = GetKontoHanterare().GetAccountCount();
    state.counters["vouchers"] = GetVoucherStore().GetCount();
    state.counters["ratio"] = readSeconds > 0 ? guideSeconds / readSeconds : 0;
    if (!ok)
        state.SkipWithError("the import or the save failed");
    ResetClosingModel();
}

BENCHMARK(NewClosing)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
