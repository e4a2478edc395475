// Writing and reading 50 MB of mixed records (short texts, 16- and 32-bit integers, numbers as
// text) through CPCacheFile, against a plain fwrite/fread loop of the same bytes.

#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// All four benchmarks work from one list of generated records, built on first use and then shared,
// so that they move the same data. WriteRecords puts the list out through CPWriteFile; it is the
// cached write being timed, and it also makes the input of both readers before their clocks run.
// The plain pair handles the same fields in the same order, value by value. File names come from
// one global folder object, which main removes after the run, and the bytes of a pass give the
// throughput.
constexpr std::size_t kTarget = 50u << 20;

struct Record
{
    CString name;
    uint16_t kind;
    uint32_t account;
    CNum2 amount;
};

const std::vector<Record>& Records()
{
    static const std::vector<Record> records = [] {
        std::vector<Record> r;
        std::size_t bytes = 0;
        // Stops at the first record that brings the sum to kTarget, so the total may run over by
        // part of a record.
        for (uint32_t i = 0; bytes < kTarget; ++i) {
            CString name;
            name.Format("Konto %u Försäljning", 1000 + i % 9000);
            // Spreads the amounts over -10000.00 to 9999.99 with two decimals: i = 0 gives
            // -10000.00, i = 1 gives (7919 - 1000000) / 100 = -9920.81.
            CNum2 amount(static_cast<double>(static_cast<int>(i * 7919 % 2000000) - 1000000) / 100.0);
            // The stored size: a text takes two bytes of length, its characters and a closing
            // null, hence the 3 for the name and again for the amount; kind takes 2 and account 4.
            bytes += 3 + name.GetLength() + 2 + 4 + 3 + amount.FormatText(NUMFMT_PLAIN, '.').GetLength();
            r.push_back({name, static_cast<uint16_t>(i % 7), 1000 + i % 9000, amount});
        }
        return r;
    }();
    return records;
}

// The benchmarks' files (four of 50 MB) live in one private folder under $TMPDIR, made when
// first needed and removed when the program ends, also after a benchmark reported an error or
// threw.
class CTempFolder
{
public:
    ~CTempFolder() { Remove(); }

    std::string Path(const char* name)
    {
        if (m_dir.empty()) {
            const char* base = std::getenv("TMPDIR");
            std::string pattern = std::string(base && *base ? base : "/tmp") + "/cachebench-XXXXXX";
            // mkdtemp writes the final name over the X's, so it needs the string's own writable
            // buffer.
            if (!mkdtemp(pattern.data())) {
                std::perror("mkdtemp");
                std::exit(1);
            }
            m_dir = pattern;
        }
        return m_dir + "/" + name;
    }

    void Remove()
    {
        if (m_dir.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        // With the name cleared, the destructor's call after main's does nothing.
        m_dir.clear();
    }

private:
    std::string m_dir;
};

CTempFolder g_temp;

std::string TempPath(const char* name)
{
    return g_temp.Path(name);
}

std::size_t WriteRecords(const std::string& path)
{
    CPWriteFile file;
    // modeCreate empties an existing file, so repeated passes over one path do not add up.
    file.Open(path.c_str(), CFile::typeBinary | CFile::modeCreate | CFile::shareDenyWrite | CFile::modeReadWrite);
    file.EnableWriteCache();
    for (const Record& r : Records()) {
        file.WriteString(r.name);
        file.WriteShort(r.kind);
        file.WriteInt(r.account);
        file.WriteNum(r.amount);
    }
    const std::size_t size = static_cast<std::size_t>(file.GetLength());
    file.Close();
    return size;
}

void CacheFileWrite(benchmark::State& state)
{
    Records(); // made before the clock runs
    std::size_t size = 0;
    for (auto _ : state)
        size = WriteRecords(TempPath("write.bin"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void CacheFileRead(benchmark::State& state)
{
    const std::size_t size = WriteRecords(TempPath("read.bin"));
    for (auto _ : state) {
        CPReadFile file;
        file.Open(TempPath("read.bin").c_str(), CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead);
        file.EnableReadCache();
        // The file holds no record count, so the list supplies it; the reads must follow the order
        // of the writes in WriteRecords.
        for (std::size_t i = 0; i < Records().size(); ++i) {
            benchmark::DoNotOptimize(file.ReadString());
            benchmark::DoNotOptimize(file.ReadShort());
            benchmark::DoNotOptimize(file.ReadInt());
            benchmark::DoNotOptimize(file.ReadNum2());
        }
        // Asked once per pass, which keeps a check per record out of the timing.
        if (!file.IsOk())
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The same bytes, each value one fwrite or fread call of its own, as the records are written.
void PlainWrite(benchmark::State& state)
{
    Records();
    std::size_t size = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(TempPath("plain.bin").c_str(), "wb");
        size = 0;
        for (const Record& r : Records()) {
            const auto n = static_cast<uint16_t>(r.name.GetLength());
            // fwrite returns items, not bytes, so the count is multiplied by the item size; the
            // texts use items of one byte and need no factor.
            size += std::fwrite(&n, 2, 1, f) * 2;
            size += std::fwrite(r.name.GetString(), 1, n + 1u, f);
            size += std::fwrite(&r.kind, 2, 1, f) * 2;
            size += std::fwrite(&r.account, 4, 1, f) * 4;
            // The formatting is timed too, as part of storing a number as text.
            const CString amount = r.amount.FormatText(NUMFMT_PLAIN, '.');
            const auto m = static_cast<uint16_t>(amount.GetLength());
            size += std::fwrite(&m, 2, 1, f) * 2;
            size += std::fwrite(amount.GetString(), 1, m + 1u, f);
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void PlainRead(benchmark::State& state)
{
    // The plain loop reads what WriteRecords wrote, so its field widths must match that layout.
    const std::size_t size = WriteRecords(TempPath("plainread.bin"));
    // Holds the longest text a 16-bit length allows, 65535 bytes and the null.
    std::vector<char> text(70000);
    for (auto _ : state) {
        std::FILE* f = std::fopen(TempPath("plainread.bin").c_str(), "rb");
        for (std::size_t i = 0; i < Records().size(); ++i) {
            uint16_t n = 0, kind = 0, m = 0;
            uint32_t account = 0;
            std::fread(&n, 2, 1, f);
            std::fread(text.data(), 1, n + 1u, f);
            std::fread(&kind, 2, 1, f);
            std::fread(&account, 4, 1, f);
            std::fread(&m, 2, 1, f);
            std::fread(text.data(), 1, m + 1u, f);
            CNum2 amount;
            // No length is passed; the null read along with the text ends it, which matters
            // because the buffer still holds older bytes.
            amount.ParseStoredText(text.data(), '.', NUMCHAR_NONE);
            benchmark::DoNotOptimize(amount);
            benchmark::DoNotOptimize(account);
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

} // namespace

BENCHMARK(CacheFileWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);

// Our own main, so that the folder goes also when a benchmark throws.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int rc = 0;
    try {
        // An exception that left main uncaught would end the program without a sure run of the
        // global destructors, and the folder could stay.
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        rc = 1;
    }
    g_temp.Remove();
    benchmark::Shutdown();
    return rc;
}
