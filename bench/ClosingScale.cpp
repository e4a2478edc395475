// A bureau's big client: closings of 10,000, 100,000 and 1,000,000 rows (5,000 accounts, four
// rows per transaction, half closing transactions and half vouchers) built through the model,
// saved, opened, extended one transaction at a time, read from the dBase tables of an old
// closing, and totalled per account. Each path reports its time against a reference of the
// same run: a `cp -r` of the closing folder for save and open, a read-and-split loop over the
// same dBase bytes for the tables; every path reports its time per row, so that a tenfold step
// in rows shows how the path grows. Its open is the read of the data file alone
// (ReadClosingFile); the open and save as the user's commands run them, with the folder's lock,
// probe and finish, are bench_OpenSaveClosing.
//
//   bench_ClosingScale --benchmark_counters_tabular=true
//   CLOSINGSCALE_KEEP=1 bench_ClosingScale --benchmark_filter=ReadTables/100000   (keeps the tables)

#include "data/BokfData.h"
#include "BenchSupport.h"
#include "LargeClosing.h"
#include "data/ClosingFile.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "data/VerifTable.h"
#include "platform/text/BlockPool.h"
#include "system/MessageBox.h"
#include "system/ReadFile.h"

#include "../tests/data/DbfTestWriter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRowsPerTransaction = bench::kLargeClosingRowsPerTransaction;

using bench::BuildLargeClosing;
using bench::Clock;
using bench::CopyFolderSeconds;
using bench::Scratch;
using bench::Seconds;

// CLOSINGSCALE_KEEP=1 keeps the folder, so that other readers can be timed on the same tables.
Scratch& Folder()
{
    static Scratch scratch("closingscale", "CLOSINGSCALE_KEEP");
    return scratch;
}

CScriptedMessageBoxes& Boxes()
{
    static CScriptedMessageBoxes boxes;
    return boxes;
}

std::string ClosingFolder(int64_t rows)
{
    return Folder().path + "/closing-" + std::to_string(rows);
}

// The model of a closing with `rows` rows, built through its own API.
void BuildClosing(int64_t rows)
{
    Boxes();
    BuildLargeClosing(ClosingFolder(rows), rows);
}

int OpenClosingFolder(const std::string& folder)
{
    GetBokfData().Reset();
    GetBokfData().SetClosingFolder(folder.c_str());
    CPReadFile file;
    const std::string path = folder + "/bin/BlkData.bin";
    if (!file.Open(path.c_str(), CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead))
        return -2;
    ClosingReadParams params;
    params.file = &file;
    params.silent = true;
    return ReadClosingFile(params);
}

uint64_t FileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

void Rows(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

// Adds an iteration's time to the time per row (averaged over the iterations).
void PerRow(benchmark::State& state, double seconds, int64_t rows)
{
    state.counters["us_per_row"] = benchmark::Counter(state.counters["us_per_row"].value + seconds * 1e6 / static_cast<double>(rows),
                                                      benchmark::Counter::kAvgIterations);
}

void BM_Save(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    BuildClosing(rows);
    double ratio = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!SaveClosingFile())
            state.SkipWithError("the save failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        ratio += seconds / CopyFolderSeconds(ClosingFolder(rows));
        PerRow(state, seconds, rows);
    }
    state.counters["vs_cp"] = benchmark::Counter(ratio, benchmark::Counter::kAvgIterations);
    state.counters["file_MB"] = static_cast<double>(FileSize(ClosingFolder(rows) + "/bin/BlkData.bin")) / 1e6;
}

void BM_Open(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    BuildClosing(rows);
    if (!SaveClosingFile()) {
        state.SkipWithError("the save failed");
        return;
    }
    const double fileBytes = static_cast<double>(FileSize(ClosingFolder(rows) + "/bin/BlkData.bin"));
    double ratio = 0;
    double heap = 0;
    for (auto _ : state) {
        GetBokfData().Reset();
        const size_t before = mallinfo2().uordblks + CBlockPool::GetLiveBytesOfAllPools();
        const auto start = Clock::now();
        if (OpenClosingFolder(ClosingFolder(rows)) != CLOSINGREAD_OK)
            state.SkipWithError("the open failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        heap = static_cast<double>(mallinfo2().uordblks + CBlockPool::GetLiveBytesOfAllPools() - before);
        ratio += seconds / CopyFolderSeconds(ClosingFolder(rows));
        PerRow(state, seconds, rows);
    }
    // Goals: the open at most 3 times the copy, the model at most 1.5 times the file.
    state.counters["vs_cp"] = benchmark::Counter(ratio, benchmark::Counter::kAvgIterations);
    state.counters["heap_vs_file"] = heap / fileBytes;
    // What the model costs: the bytes of the objects of a row, of a transaction and of an
    // account, and the model's bytes and the file's per row.
    state.counters["row_sizeof"] = static_cast<double>(sizeof(CTransRad));
    state.counters["trans_sizeof"] = static_cast<double>(sizeof(CTrans));
    state.counters["account_sizeof"] = static_cast<double>(sizeof(CKonto));
    state.counters["heap_per_row"] = heap / static_cast<double>(rows);
    state.counters["file_per_row"] = fileBytes / static_cast<double>(rows);
}

// 40,000 transactions added one at a time, as a user enters them, onto a closing of the size.
void BM_AddOneAtATime(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    constexpr int64_t kAdds = 40000;
    for (auto _ : state) {
        BuildClosing(rows);
        GetBokfData().m_BookedSeries = "A";
        CTransHanterare& store = GetClosingTransStore();
        const auto start = Clock::now();
        for (int64_t t = 0; t < kAdds; ++t)
            bench::FillLargeClosingTransaction(*store.AddTransaction(t % 5 == 0 ? "BE" : "A"), t);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        PerRow(state, seconds, kAdds * kRowsPerTransaction);
    }
}

// ---- the dBase tables of an old closing -------------------------------------------------

std::string TablesFolder(int64_t rows)
{
    return Folder().path + "/tables-" + std::to_string(rows);
}

void WriteTables(int64_t rows)
{
    using namespace dbftest;
    const std::string folder = TablesFolder(rows);
    if (fs::exists(folder + "/VERRAD.DBF"))
        return;
    fs::create_directories(folder);
    const int64_t transactions = rows / kRowsPerTransaction;
    std::vector<Memo> memos;
    for (int64_t t = 0; t < transactions; ++t)
        memos.push_back({"Periodisering\tEnligt avtal " + std::to_string(t)});
    std::vector<int> blocks;
    WriteBytes(fs::path(folder) / "VERIF.DBT", MemoBytes(memos, blocks));
    Table verif;
    verif.fields = {{"VERNR", 'N', 8}, {"DATUM", 'D', 8}, {"SIGNATUR", 'C', 10}, {"MEMO", 'M', 10}, {"BOKASEJ", 'L', 1}};
    for (int64_t t = 0; t < transactions; ++t)
        verif.records.push_back({{std::to_string(t + 1), "20131231", "\x99K", std::to_string(blocks[static_cast<size_t>(t)]),
                                  t % 5 == 0 ? "T" : "F"}});
    WriteTable(fs::path(folder) / "VERIF.DBF", verif);
    Table verrad;
    verrad.fields = {{"VERNR", 'N', 8},       {"RAD", 'N', 4},          {"KONTO", 'N', 6},  {"RESENH", 'C', 10},
                     {"PROJ", 'C', 10},       {"SUBKONTO", 'C', 10},    {"DEBET", 'N', 15, 2}, {"KREDIT", 'N', 15, 2},
                     {"SALDOEFT", 'N', 15, 2}, {"INFO", 'C', 30}};
    for (int64_t i = 0; i < rows; ++i) {
        const int64_t t = i / kRowsPerTransaction;
        const std::string amount = std::to_string((i * 7919) % 1000000 / 100) + ".50";
        verrad.records.push_back({{std::to_string(t + 1), std::to_string(i % kRowsPerTransaction + 1),
                                   std::to_string(bench::LargeClosingAccount(i)), "", "", "", i % 2 ? "" : amount,
                                   i % 2 ? amount : "", "", "F\x94rutbetald hyra"}});
    }
    WriteTable(fs::path(folder) / "VERRAD.DBF", verrad);
}

// The reference: the table files read whole and split into records and fields.
double ReadAndSplitSeconds(int64_t rows)
{
    const auto start = Clock::now();
    size_t fields = 0;
    for (const char* name : {"VERIF.DBF", "VERRAD.DBF", "VERIF.DBT"}) {
        std::ifstream in(TablesFolder(rows) + "/" + name, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (std::string_view(name).ends_with(".DBT") || bytes.size() < 32)
            continue;
        const size_t headerLength = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
        const size_t recordLength = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
        std::vector<size_t> lengths;
        for (size_t d = 32; d + 32 <= headerLength; d += 32)
            lengths.push_back(static_cast<unsigned char>(bytes[d + 16]));
        std::vector<std::string> values(lengths.size());
        for (size_t at = headerLength; at + recordLength <= bytes.size(); at += recordLength) {
            size_t offset = at + 1;
            for (size_t f = 0; f < lengths.size(); ++f) {
                values[f].assign(bytes, offset, lengths[f]);
                offset += lengths[f];
                ++fields;
            }
        }
    }
    benchmark::DoNotOptimize(fields);
    return Seconds(start);
}

void BM_ReadTables(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    WriteTables(rows);
    GetBokfData().Reset();
    GetBokfData().m_IsOpen = 1;
    double ratio = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!ReadTransactionTables(GetClosingTransStore(), TablesFolder(rows).c_str()))
            state.SkipWithError("the tables were not read");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        ratio += seconds / ReadAndSplitSeconds(rows);
        PerRow(state, seconds, rows);
    }
    state.counters["vs_split"] = benchmark::Counter(ratio, benchmark::Counter::kAvgIterations);
}

// Every account's closing balance and the result totals, right after the closing is opened.
void BM_AllAccountTotals(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    BuildClosing(rows);
    CKontoHanterare& chart = GetKontoHanterare();
    for (auto _ : state) {
        chart.InvalidateTotals();
        const auto start = Clock::now();
        CNum2 sum;
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            CNum2 debit;
            CNum2 credit;
            GetVoucherStore().GetAccountTotals(chart.GetAccountAt(i)->m_Number, debit, credit);
            sum += chart.GetAccountAt(i)->GetClosingBalance();
            sum += debit;
        }
        benchmark::DoNotOptimize(chart.GetResultTotal());
        GetClosingTransStore().RecalculateRowBalances();
        const double seconds = Seconds(start);
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(seconds);
        PerRow(state, seconds, rows);
    }
}

BENCHMARK(BM_Save)->Apply(Rows);
BENCHMARK(BM_Open)->Apply(Rows);
BENCHMARK(BM_AddOneAtATime)->Apply(Rows);
BENCHMARK(BM_ReadTables)->Apply(Rows);
BENCHMARK(BM_AllAccountTotals)->Apply(Rows);

} // namespace
