// Reading and writing an annual-report data document of about 5 MB (2 000 headings, each with
// a body text and a table of 5 columns and 20 rows): the parser with the tree builder, and the
// data writer with the saver, against reading the same file line by line with std::getline.

#include "report/RepVisitorData.h"
#include "report/ReportBuilder.h"
#include "report/ReportSaver.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Generates a report data document, parses it once into a tree, and times reading and writing it.
// The text is written to a temporary folder by a fixture that all three benchmarks share; the two
// reading benchmarks open that file, while the writing one serialises the tree kept in memory to a
// second file beside it. The quiet message box display has to be installed before the first parse.
// Each rate is taken over the size of the generated text.
std::string Generate()
{
    std::string s = "\\FORMATVERSION \"133\"\r\n\\DATAFIL \"1234\" \"Bolaget AB 2013\"\r\n\r\n"
                    "\\SIDFOT\r\nSidfot\\TEXTSLUT\r\n\r\n\\SIDRUBRIK\r\nSidhuvud\\TEXTSLUT\r\n";
    // The longest formatted piece, the heading line, comes to about 130 characters; snprintf would
    // cut off anything beyond the buffer.
    char line[256];
    for (int h = 0; h < 2000; ++h) {
        std::snprintf(line, sizeof line,
                      "\r\n\r\n\r\n\\RUB1 \"Not %d\" \"Not %d^^Note %d\" \\NOTDEF \"%d, %d\" \\DOCID \"E%d\" "
                      "\\STATUS \"0\" \r\n\r\n\\ALT* \"Egen text\" \\VERSIONALT \"0\" \r\n",
                      h, h, h, 100 + h, 200 + h, h);
        s += line;
        s += "\\BRÖDTEXT\r\n";
        for (int l = 0; l < 6; ++l)
            s += "Redovisningsprinciperna är oförändrade jämfört med föregående år och följer "
                 "årsredovisningslagen.\r\n";
        s += "\\TEXTSLUT\r\n\\TABELL\r\n";
        s += "\\KOLUMN \\TEXT \"Post\"\r\n\\KKOLUMNBREDD \"40\" \r\n";
        s += "\\KOLUMN \\BELOPP \"#AKTÅR#\"\r\n\\KKOLUMNBREDD \"15\" \\ARINFO \"A\" \r\n";
        s += "\\KOLUMN \\BELOPP \"#FGÅR#\"\r\n\\KKOLUMNBREDD \"15\" \\ARINFO \"F\" \r\n";
        s += "\\KOLUMN \\TAL2 \"Andel\"\r\n\\KKOLUMNBREDD \"15\" \r\n";
        s += "\\KOLUMN \\TEXT \"Kommentar\"\r\n\\KKOLUMNBREDD \"15\" \r\n";
        for (int r = 0; r < 20; ++r) {
            // The five values follow the order of the five columns above. Heading 1203, row 7
            // gives #K1207#, 310 345 (1203 % 900 + 7) and 7,25.
            std::snprintf(line, sizeof line,
                          "\\RAD \"Inventarier och verktyg %d\" \"#K12%02d#\" \"%d 345\" \"%d,25\" \"Enligt plan\" \r\n",
                          r, r, h % 900 + r, r);
            s += line;
        }
    }
    s += "\\FÄLTDEF \"Adress\" \"Storgatan 1\"\r\n";
    return s;
}

// Answers each request at once with its default button, so a message during a parse does not wait
// for a user.
class CQuietBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
};

struct Fixture
{
    Fixture()
    {
        SetMessageBoxDisplay(&boxes);
        bytes = Generate();
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/report-bench-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/ArDok.bin";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the parser opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        CReportBuilder builder;
        // A result of 1 counts as success. The run is aborted otherwise, since the writing
        // benchmark needs the tree.
        if (ParseReportFile(path.c_str(), builder) != 1)
            std::abort();
        doc = builder.TakeDocument();
    }
    // Removes the generated document together with the Ut.bin that the writing benchmark leaves
    // behind.
    ~Fixture() { std::filesystem::remove_all(folder); }
    CQuietBoxes boxes;
    std::string bytes;
    std::string folder;
    std::string path;
    std::unique_ptr<CReportDoc> doc;
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReadLinesWithGetline(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        std::ifstream in(f.path, std::ios::binary);
        std::string line;
        // The sum counts every byte except the line feeds, as the carriage returns stay in the
        // lines. Using it below keeps the loop from being optimised away.
        size_t total = 0;
        while (std::getline(in, line))
            total += line.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}
BENCHMARK(BM_ReadLinesWithGetline)->Unit(benchmark::kMillisecond);

void BM_ParseAndBuild(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        CReportBuilder builder;
        if (ParseReportFile(f.path.c_str(), builder) != 1)
            state.SkipWithError("the document did not read");
        // The tree is released at the end of each iteration, so its destruction is part of the
        // measured time.
        auto doc = builder.TakeDocument();
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}
BENCHMARK(BM_ParseAndBuild)->Unit(benchmark::kMillisecond);

void BM_WriteWithDataWriter(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        std::string saved = WriteReportData(*f.doc);
        // Mode wb truncates, so every iteration writes the whole file anew; opening and closing it
        // are timed too.
        std::FILE* out = std::fopen((f.folder + "/Ut.bin").c_str(), "wb");
        std::fwrite(saved.data(), 1, saved.size(), out);
        std::fclose(out);
        benchmark::DoNotOptimize(saved.size());
    }
    // Uses the generated size, not the saved one, to keep the same base as the reading benchmarks.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}
BENCHMARK(BM_WriteWithDataWriter)->Unit(benchmark::kMillisecond);

} // namespace
