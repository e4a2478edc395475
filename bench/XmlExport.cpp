// The XML export's conversion of the tax export's SIE file: a kind-0 file of 20,000 accounts
// (KONTO and SRU each, IB and UB or RES for both years), converted by ConvertSieFileToXml, timed
// against a loop of CSieFile::ReadLine alone over the same file. The counters give the ratio of
// the two at two sizes, so that a conversion that grows faster than the file shows. Goal: at most
// 3 times the line loop.
//
//   bench_XmlExport --benchmark_counters_tabular=true

#include "BenchSupport.h"
#include "exports/XmlExport.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

Scratch& Folder()
{
    static Scratch scratch("xmlexport");
    return scratch;
}

std::string MakeFile(int accounts)
{
    const std::string path = Folder().path + "/chart" + std::to_string(accounts) + ".se";
    if (std::ifstream(path).good())
        return path;
    std::string text;
    text.reserve(static_cast<size_t>(accounts) * 160);
    text += "#FLAGGA 0\r\n#PROGRAM \"Tovra Ardeno\" 2013.1\r\n#FORMAT PC8\r\n#GEN 20140215\r\n#SIETYP 1\r\n"
            "#FNAMN \"Stora Bokf\x94ringen AB\"\r\n#ORGNR 556036-0793\r\n#RAR 0 20130101 20131231\r\n"
            "#RAR -1 20120101 20121231\r\n#KPTYP BAS2013\r\n";
    char line[256];
    for (int i = 0; i < accounts; ++i) {
        const int number = 10000 + i;
        std::snprintf(line, sizeof line, "#KONTO %d \"Konto nummer %d\"\r\n#SRU %d %d\r\n", number, number, number,
                      7200 + i % 100);
        text += line;
    }
    for (int year : {0, -1}) {
        for (int i = 0; i < accounts; ++i) {
            const int number = 10000 + i;
            std::snprintf(line, sizeof line, "#IB %d %d %d.25\r\n", year, number, i * 3);
            text += line;
            std::snprintf(line, sizeof line, i < accounts / 2 ? "#UB %d %d %d.5\r\n" : "#RES %d %d -%d.5\r\n", year,
                          number, i * 7);
            text += line;
        }
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void SieToXml(benchmark::State& state)
{
    const int accounts = static_cast<int>(state.range(0));
    const std::string path = MakeFile(accounts);
    CScriptedMessageBoxes boxes;
    double lineSeconds = 0;
    double convertSeconds = 0;
    double xmlBytes = 0;
    for (auto _ : state) {
        lineSeconds += bench::SieLineLoopSeconds(path);
        Clock::time_point start = Clock::now();
        const CString xml = ConvertSieFileToXml(path.c_str());
        convertSeconds += Seconds(start);
        xmlBytes = xml.GetLength();
        if (xml.Find("</SIE>") < 0)
            state.SkipWithError("the document is not whole");
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["line_s"] = lineSeconds / runs;
    state.counters["convert_s"] = convertSeconds / runs;
    state.counters["convert_per_lines"] = lineSeconds > 0 ? convertSeconds / lineSeconds : 0;
    state.counters["xml_MB"] = xmlBytes / 1e6;
}

BENCHMARK(SieToXml)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
