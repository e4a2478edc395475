// The exchange server's transfer files on a bureau's big client: a closing of 1,000,000 rows
// (the closing-scale benchmark's client: 5,000 accounts, four rows per transaction, half closing
// transactions and half vouchers, built through the model and saved) with an "SIE-Lager"
// folder beside it, sent by SendArdeno (folder mode) and received by ReceiveArdeno into a fresh
// data root, against zip and unzip of the same closing folder (tar -czf and tar -xzf when zip is
// not installed) run as child processes in the same benchmark.
//
//   bench_TransferFiles --benchmark_counters_tabular=true
//
// Counters: pack_ratio (send / zip), unpack_ratio (receive / unzip) and size_ratio (the
// transfer file's size over the archive's).

#include "BenchSupport.h"
#include "LargeClosing.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "exchangeserver/VykExchangeApp.h"
#include "exchangeserver/VykExchangeObj.h"
#include "system/MessageBox.h"

#include "../tests/exchangeserver/support/ScriptedExchangeUi.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int64_t kRows = 1000000;

using bench::Clock;
using bench::FolderBytes;
using bench::Scratch;
using bench::Seconds;

Scratch& Folder()
{
    static Scratch scratch("transferfiles");
    return scratch;
}

// The client's data folder: "Ardeno/2013" with the saved closing, "SIE-Lager" beside it.
std::string BuildClient()
{
    static CScriptedMessageBoxes boxes;
    const std::string data = Folder().path + "/data";
    const std::string closing = data + "/Ardeno/2013";
    bench::BuildLargeClosing(closing + "/", kRows);
    SaveClosingFile();
    GetBokfData().Reset();
    // The SIE exports beside the closing folder.
    fs::create_directories(data + "/SIE-Lager");
    std::ofstream sie(data + "/SIE-Lager/Ard2Srn2013.se", std::ios::binary);
    for (int i = 0; i < 200000; ++i)
        sie << "#TRANS " << bench::LargeClosingAccount(i) << " {} " << (i % 9973) << ".00\r\n";
    return data;
}

bool HaveZip()
{
    return std::system("command -v zip >/dev/null 2>&1 && command -v unzip >/dev/null 2>&1") == 0;
}

// A child process in the folder; its time.
double RunSeconds(const std::string& command)
{
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return Seconds(start);
}

BSTR Text(const std::string& text)
{
    return AnsiToBstr(CString(text));
}

void BM_SendAndReceiveAgainstArchiver(benchmark::State& state)
{
    static const std::string data = BuildClient();
    static CVykExchangeApp app;
    static bool started = app.InitInstance();
    (void)started;
    const std::string root = Folder().path;
    const bool zip = HaveZip();
    double send = 0, receive = 0, pack = 0, unpack = 0;
    uint64_t transferBytes = 0, archiveBytes = 0;
    int round = 0;
    for (auto _ : state) {
        const std::string out = root + "/out" + std::to_string(round);
        const std::string to = root + "/to" + std::to_string(round);
        const std::string unpacked = root + "/unpacked" + std::to_string(round);
        ++round;
        fs::create_directories(out);
        fs::create_directories(to);
        fs::create_directories(unpacked);
        CScriptedExchangeUi ui;
        ui.answerFirst = true;
        const std::string file = out + "/1234_2013.KTB";
        ui.QueueFile(file);
        ui.QueueFile(file);

        void* factory = nullptr;
        VykExchangeGetClassObject(CLSID_VykExchangeObj, IID_IClassFactory, &factory);
        auto* classFactory = static_cast<IClassFactory*>(factory);
        auto make = [&] {
            void* object = nullptr;
            classFactory->CreateInstance(nullptr, IID_IVykExchange2, &object);
            auto* exchange = static_cast<IVykExchange2*>(object);
            void* withSite = nullptr;
            exchange->QueryInterface(IID_IObjectWithSite, &withSite);
            static_cast<IObjectWithSite*>(withSite)->SetSite(&ui);
            static_cast<IObjectWithSite*>(withSite)->Release();
            return exchange;
        };

        BSTR dataDir = Text(data + "/"), kund = Text("1234"), namn = Text("Åkeri & Söner AB"), org = Text("556677-8899"),
             type = Text("1"), closing = Text("2013"), empty = Text(""), saved = nullptr;
        IVykExchange2* sender = make();
        auto start = Clock::now();
        const HRESULT sent = sender->SendArdeno(dataDir, kund, namn, org, type, closing, VARIANT_FALSE, empty, &saved,
                                                VARIANT_FALSE);
        send += Seconds(start);
        sender->Release();

        BSTR toDir = Text(to + "/"), k = nullptr, n = nullptr, o = nullptr, t = nullptr, a = nullptr, p = nullptr;
        IVykExchange2* receiver = make();
        start = Clock::now();
        const HRESULT got = receiver->ReceiveArdeno(toDir, &k, &n, &o, &t, &a, empty, &p, org, kund, VARIANT_FALSE);
        receive += Seconds(start);
        receiver->Release();
        classFactory->Release();
        for (BSTR b : {dataDir, kund, namn, org, type, closing, empty, saved, toDir, k, n, o, t, a, p})
            SysFreeString(b);
        if (FAILED(sent) || FAILED(got) || FolderBytes(to) != FolderBytes(data + "/Ardeno")) {
            state.SkipWithError("the transfer did not arrive whole");
            return;
        }
        transferBytes = fs::file_size(file);

        const std::string archive = out + (zip ? "/closing.zip" : "/closing.tar.gz");
        const double packed = zip ? RunSeconds("cd '" + data + "' && zip -q -r '" + archive + "' Ardeno")
                                  : RunSeconds("tar -czf '" + archive + "' -C '" + data + "' Ardeno");
        const double unpackedSeconds = zip ? RunSeconds("unzip -q '" + archive + "' -d '" + unpacked + "'")
                                           : RunSeconds("tar -xzf '" + archive + "' -C '" + unpacked + "'");
        if (packed < 0 || unpackedSeconds < 0) {
            state.SkipWithError("the archiver failed");
            return;
        }
        pack += packed;
        unpack += unpackedSeconds;
        archiveBytes = fs::file_size(archive);
        fs::remove_all(out);
        fs::remove_all(to);
        fs::remove_all(unpacked);
    }
    state.counters["closing_MB"] = static_cast<double>(FolderBytes(data + "/Ardeno/2013")) / 1e6;
    state.counters["pack_ratio"] = pack > 0 ? send / pack : 0;
    state.counters["unpack_ratio"] = unpack > 0 ? receive / unpack : 0;
    state.counters["size_ratio"] = archiveBytes ? static_cast<double>(transferBytes) / static_cast<double>(archiveBytes) : 0;
}
BENCHMARK(BM_SendAndReceiveAgainstArchiver)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
