// The program's own open of a bureau's big client's closing, as the user opens it: the built
// program started on the display in a home of its own, with a settings file of a real user's
// size (the one the program writes at its first start, grown by the sections a year of use
// adds), the user's signature and the company's data folder in it; its welcome dialog closed,
// Arkiv › Öppna, the open dialog on the closing it proposes (the one opened last), "Öppna", and
// the time until the program is idle again with the closing open. The closing is the
// 1,000,000-row client of LargeClosing.h (5,000 accounts), written by the data model's own save
// into a company folder of the simulation data the program makes at a first start.
//
// The program stamps its steady clock into a file of the home right before the click and once
// it is idle: the open is the difference, apart from any flush of a file and finer than the
// tick of a file's modification time. The other build named below must know the step too.
//
// Reference: the data layer's own open of the same folder (OpenClosingFolder with the open
// dialog's request, from a closed model), like the program's the first open of its process.
// Counters, medians of the runs: "open_ms" the program's open, "layer_ms" the data layer's,
// "vs_layer" their ratio (goal: at most 1.5), "own_ms" the program's own share beyond the data
// layer (the difference of the two medians), "ini_KB" the settings file's size. With
// ARDENO_BEFORE_PROGRAM naming another build of the program, each run also times that one,
// interleaved, the two builds taking turns at the first place after the data layer's open
// ("before_ms", "before_vs_layer", "before_own_ms").
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_ProgramOpen
//   ARDENO_BEFORE_PROGRAM=/path/to/ardeno xvfb-run -a ... bench_ProgramOpen
//
// With PROGRAM_OPEN_KEEP=1 the folder of the home and the closing is kept and named.

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "platform/os/PrivateProfile.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "LargeClosing.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

constexpr const char* kCompany = "556677-8899";
constexpr const char* kClosing = "2013";
constexpr const char* kSection = "QELM Ardeno";
// The settings file of a user of some years.
constexpr uintmax_t kIniBytes = 8400;

// A limited company, as the simulation company is.
class CCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The seconds of the program's steady clock that its "stamp" step wrote into the file, -1 when
// there is none.
double StampSeconds(const std::string& path)
{
    const std::string text = ReadAll(path);
    char* end = nullptr;
    const long long nanoseconds = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end == text.c_str() || *end != '\n' || nanoseconds <= 0)
        return -1;
    return 1e-9 * static_cast<double>(nanoseconds);
}

struct CSetup
{
    CSetup()
    {
        SetDataHost(&host);
        home = scratch.path + "/home";
        root = scratch.path + "/data";
        for (const char* sub : {"", "/data", "/config", "/tmp"})
            fs::create_directories(home + sub);
        fs::create_directories(root);
        // The program's home is the scratch folder's, and so is its instance lock.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("TMPDIR", (home + "/tmp").c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        ini = home + "/data/QELM/QELM Ardeno/ARDENO.INI";
    }
    CScriptedMessageBoxes boxes;
    CCompanyHost host;
    Scratch scratch{"programopen", "PROGRAM_OPEN_KEEP"};
    std::string home, root, ini;
};

CSetup& Setup()
{
    static CSetup setup;
    return setup;
}

struct CRun
{
    bool ok = false;
    double seconds = 0;
    std::string output;
};

// The program run with the script to its end; the output of both streams kept.
CRun RunProgram(const std::string& program, const std::string& args, const std::string& script)
{
    CRun run;
    const std::string scriptPath = Setup().scratch.path + "/script.txt";
    std::ofstream(scriptPath, std::ios::binary) << script;
    const std::string command = "ARDENO_TEST_SCRIPT=" + Quote(scriptPath) + " timeout 900 " + Quote(program) + " " +
                                args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(p);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The simulation data a first start makes, the client's closing beside its closing, and the
// settings file; false when the program could not make them.
bool PrepareHome(const std::string& program, int64_t rows)
{
    CSetup& setup = Setup();
    const std::string company = setup.root + "/" + kCompany;
    if (!fs::exists(company + "/BOLAG.BIN")) {
        const CRun first = RunProgram(program, "-sim " + Quote(setup.root), "quit\n");
        if (!fs::exists(company + "/BOLAG.BIN")) {
            std::fprintf(stderr, "the first start made no company:\n%s\n", first.output.c_str());
            return false;
        }
    }
    const std::string folder = company + "/" + kClosing + "/";
    if (!fs::exists(folder + "bin/BlkData.bin")) {
        // Built in a child, so that this process holds no closing before its first open.
        const pid_t child = fork();
        if (child == 0) {
            bench::BuildLargeClosing(folder, rows);
            _exit(SaveClosingFile() ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return false;
    }
    // The values a standalone user's settings hold, through the program's own profile functions.
    const char* file = setup.ini.c_str();
    const std::string dataFolder = setup.root + "/";
    WritePrivateProfileString(kSection, "DataFiler", dataFolder.c_str(), file);
    WritePrivateProfileString(kSection, "Signatur", "BJ", file);
    WritePrivateProfileString(kSection, "SenastOpenedBolag", kCompany, file);
    WritePrivateProfileString(kSection, "SenastOpenedBokslut", kClosing, file);
    // The sections a year of use adds: the closings last opened, the column widths of the
    // pages, the print choices.
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "File" + std::to_string(n);
        const std::string path = dataFolder + "55" + std::to_string(1000 + n) + "-0000/" + std::to_string(2005 + n) + "/";
        WritePrivateProfileString("Recent File List", key.c_str(), path.c_str(), file);
    }
    for (int page = 14001; fs::file_size(setup.ini) < kIniBytes; ++page) {
        const std::string section = "Kolumner " + std::to_string(page);
        for (int column = 1; column <= 8; ++column) {
            const std::string key = "Bredd" + std::to_string(column);
            WritePrivateProfileString(section.c_str(), key.c_str(), std::to_string(60 + 7 * column).c_str(), file);
        }
        WritePrivateProfileString(section.c_str(), "Sortering", "1,0", file);
    }
    return true;
}

// The seconds of the program's open of the closing the open dialog proposes, until the main
// window has the title of the open closing and the program is idle, and whether the closing was
// open and the program quiet afterwards. Without the title (the first run, which learns it) the
// open is not timed.
CRun ProgramOpenSeconds(const std::string& program, const std::string& title, std::string* titleOut = nullptr)
{
    CSetup& setup = Setup();
    const std::string start = setup.scratch.path + "/start";
    const std::string done = setup.scratch.path + "/done";
    const std::string dump = setup.scratch.path + "/dump.txt";
    fs::remove(start);
    fs::remove(done);
    fs::remove(dump);
    const std::string script = "waitcontrol 1617\n"
                               "key 27\n"
                               "command 33061\n"
                               "waitcontrol 9714\n"
                               "stamp " + start + "\n"
                               "click 1000\n" +
                               (title.empty() ? std::string() : "waittitle " + title + "\n") +
                               "stamp " + done + "\n"
                               "dump " + dump + "\n"
                               "quit\n";
    CRun run = RunProgram(program, "", script);
    const std::string state = ReadAll(dump);
    const size_t titleAt = state.find("\ntitle ");
    const std::string shown =
        titleAt == std::string::npos ? std::string() : state.substr(titleAt + 7, state.find('\n', titleAt + 7) - titleAt - 7);
    if (titleOut)
        *titleOut = shown;
    const bool open = shown.find("2013-01-01-2013-12-31") != std::string::npos;
    const bool asked = run.output.find("messagebox:") != std::string::npos;
    const double started = StampSeconds(start);
    const double ended = StampSeconds(done);
    run.seconds = ended - started;
    if (!run.ok || !open || asked || started < 0 || ended < 0) {
        std::fprintf(stderr, "the program's open failed:\n%s\n%s\n", run.output.c_str(), state.c_str());
        run.ok = false;
    }
    return run;
}

double LayerOpenSecondsHere(const std::string& folder)
{
    COpenClosingRequest request;
    request.folder = folder.c_str();
    request.closingName = kClosing;
    request.companyFolder = fs::path(folder).parent_path().parent_path().string().c_str();
    request.allowConvert = true;
    request.interactive = true;
    request.silent = false;
    ResetClosingModel();
    const auto start = Clock::now();
    const int result = OpenClosingFolder(request);
    const double seconds = Seconds(start);
    const bool quiet = Setup().boxes.Shown().empty();
    ResetClosingModel();
    return result == CLOSINGREAD_OK && quiet ? seconds : -1;
}

// The data layer's open of the folder from a closed model, in seconds; -1 when it failed. It
// runs in a child of this process, which never holds a closing: as the program's open is the
// first of its process, the data layer's is the first of its own, with no memory of an earlier
// open to reuse.
double LayerOpenSeconds(const std::string& folder)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const double seconds = LayerOpenSecondsHere(folder);
        const bool sent = write(channel[1], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    double seconds = -1;
    if (child < 0 || read(channel[0], &seconds, sizeof seconds) != static_cast<ssize_t>(sizeof seconds))
        seconds = -1;
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return seconds;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void ProgramOpen(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::string program = ARDENO_PROGRAM;
    const char* beforeVariable = std::getenv("ARDENO_BEFORE_PROGRAM");
    const std::string before = beforeVariable ? beforeVariable : "";
    const int64_t rows = state.range(0);
    if (!PrepareHome(program, rows)) {
        state.SkipWithError("the program's data could not be made");
        return;
    }
    const std::string folder = Setup().root + "/" + kCompany + "/" + kClosing + "/";
    // The title the main window shows with the closing open.
    std::string title;
    if (!ProgramOpenSeconds(program, std::string(), &title).ok) {
        state.SkipWithError("the program did not open the closing");
        return;
    }
    std::vector<double> programTimes, beforeTimes, layerTimes;
    // The open right after the data layer's measured some 12 ms slower than the next, with one
    // build in both places: with a build before, the two take that place by turns, so that
    // neither median carries it alone.
    bool beforeFirst = false;
    for (auto _ : state) {
        const double layer = LayerOpenSeconds(folder);
        if (layer < 0) {
            state.SkipWithError("the data layer did not open the closing");
            return;
        }
        layerTimes.push_back(layer);
        for (int turn = 0; turn < 2; ++turn) {
            const bool isBefore = (turn == 0) == beforeFirst;
            if (isBefore && before.empty())
                continue;
            const CRun run = ProgramOpenSeconds(isBefore ? before : program, title);
            if (!run.ok) {
                state.SkipWithError(isBefore ? "the program before did not open the closing" : "the program did not open the closing");
                return;
            }
            (isBefore ? beforeTimes : programTimes).push_back(run.seconds);
        }
        beforeFirst = !beforeFirst;
    }
    const double layer = Median(layerTimes);
    state.counters["open_ms"] = 1000 * Median(programTimes);
    state.counters["layer_ms"] = 1000 * layer;
    state.counters["vs_layer"] = Median(programTimes) / layer;
    state.counters["own_ms"] = 1000 * (Median(programTimes) - layer);
    state.counters["ini_KB"] = static_cast<double>(fs::file_size(Setup().ini)) / 1000;
    if (!beforeTimes.empty()) {
        state.counters["before_ms"] = 1000 * Median(beforeTimes);
        state.counters["before_vs_layer"] = Median(beforeTimes) / layer;
        state.counters["before_own_ms"] = 1000 * (Median(beforeTimes) - layer);
    }
}

// A single open swings by a fifth on a busy machine (the display server, the disk's cache):
// fifteen make the medians steady.
BENCHMARK(ProgramOpen)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
