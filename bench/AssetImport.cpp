// The fixed-asset import of a big register export: 20,000 assets of one fiscal year, half of
// them acquisitions of one account (one group, one creator) in a shuffled date order, the other
// half disposals spread over fifty accounts, read from the text by CImportAnl up to its check
// list (reading, classification, creators, the date sort of the groups). The reference parses
// the same text with the program's XML reader alone. The counter "import_per_parse" is the
// ratio of the two.
//
//   bench_AssetImport --benchmark_counters_tabular=true
//   bench_AssetImport --benchmark_filter=AssetImport/1000      (a small register, to try it out)

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "sie/assets/ImportAnl.h"
#include "system/MessageBox.h"
#include "system/XMLReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::string Day(int index)
{
    // Days of 2012 in an order of their own, so that the sort has work to do.
    const int day = (index * 7919) % 365;
    static const int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    int rest = day;
    while (rest >= kMonthDays[month]) {
        rest -= kMonthDays[month];
        ++month;
    }
    // Room for any two ints, as the compiler counts them; a day of 2012 takes ten characters.
    char text[32];
    std::snprintf(text, sizeof text, "2012-%02d-%02d", month + 1, rest + 1);
    return text;
}

std::string Document(int assets)
{
    std::string text = "<ROOT><TYP>TILLGÅNGSDATA</TYP><FÖRETAG><RÄKENSKAPSÅR ÅRETSSTART=\"2012-01-01\" "
                       "ÅRETSSLUT=\"2012-12-31\">";
    for (int i = 0; i < assets; ++i) {
        const bool acquisition = i % 2 == 0;
        const int account = acquisition ? 1220 : 1300 + (i / 2) % 50;
        text += "<TILLGÅNG TILLGÅNGSNUMMER=\"" + std::to_string(i + 1) + "\" BENÄMNING=\"Tillgång " +
                std::to_string(i + 1) + "\" GRUPP=\"A\" AVSKRIVNINGSTYP=\"" +
                (acquisition ? "Övrigt" : "Ej avskrivningsbar") + "\" ANSKAFFNINGSDATUM=\"" +
                (acquisition ? Day(i) : std::string("2010-01-01")) +
                "\" ANSKAFFNINGSPRIS=\"1000.00\" LIVSLÄNGDMÅNADER=\"60\" VERIFIKATIONSNUMMER=\"V" +
                std::to_string(i) + "\" TILLGÅNGSTATUS=\"AKTIV\"" +
                (acquisition ? "" : " AVYTTRINGSDATUM=\"" + Day(i) + "\" FÖRSÄLJNINGSPRIS=\"500.00\"") +
                " IBAVSKRIVNINGSUNDERLAG=\"1000\" RESTVÄRDE=\"0\"><KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"" +
                std::to_string(account) + "\"/><KONTO TYP=\"Avskrivningskonto\" KONTONUMMER=\"7832\"/></TILLGÅNG>";
    }
    return text + "</RÄKENSKAPSÅR></FÖRETAG></ROOT>";
}

void AssetImport(benchmark::State& state)
{
    const int assets = static_cast<int>(state.range(0));
    CScriptedMessageBoxes boxes;
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(2012, 1, 1);
    data.m_FiscalYearEnd = CPDate(2012, 12, 31);
    data.m_PeriodEnd = CPDate(2012, 12, 31);
    const CString text(Document(assets).c_str());

    double importSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            CImportAnl import;
            import.m_fromText = true;
            if (!import.ReadAndClassify(text))
                state.SkipWithError("the document was not imported");
            if (import.GetGroup(IMPGROUP_ACQUISITIONS).size() != static_cast<size_t>((assets + 1) / 2) ||
                import.Creators().size() != 51)
                state.SkipWithError(("the import classified something else: " + std::to_string(import.GetGroup(IMPGROUP_ACQUISITIONS).size()) + " " + std::to_string(import.Creators().size())).c_str());
            benchmark::DoNotOptimize(import.GetGroup(IMPGROUP_DISPOSALS).data());
        }
        importSeconds += Seconds(start);

        start = Clock::now();
        {
            CPXMLReader reader;
            reader.quiet = true;
            if (!reader.Load(text, nullptr))
                state.SkipWithError("the document did not parse");
            benchmark::DoNotOptimize(reader.SelectNodeFrom(CPXMLNode(), "/node()").Get());
        }
        parseSeconds += Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["import_s"] = importSeconds / runs;
    state.counters["parse_s"] = parseSeconds / runs;
    state.counters["import_per_parse"] = parseSeconds > 0 ? importSeconds / parseSeconds : 0;
}

} // namespace

BENCHMARK(AssetImport)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
