// The opening of a closing's annual report: LoadDocuments with the shipped template and a
// report of about 5 MB (reading both, translating the template, comparing, refreshing and
// renumbering), against reading the same two files alone with the parser and tree builder.

#include "LargeReport.h"

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/ReportBuilder.h"
#include "report/ReportClosing.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using bench::CBenchApp;
using bench::CQuietBoxes;

// A closing folder with the shipped template files and a report of about 5 MB: the standard
// documents and as many own documents, copies of them under names of their own.
class CReportFolder
{
public:
    CReportFolder()
    {
        SetMessageBoxDisplay(&boxes);
        root = fs::temp_directory_path() / ("bench-reportopen-" + std::to_string(getpid()));
        dataBytes = bench::WriteLargeReport(root, app);
    }
    ~CReportFolder()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    CBenchApp app;
    CQuietBoxes boxes;
    size_t dataBytes = 0;
};

CReportFolder& Folder()
{
    static CReportFolder folder;
    return folder;
}

void BM_LoadDocuments(benchmark::State& state)
{
    CReportFolder& folder = Folder();
    for (auto _ : state) {
        CReportCtrl ctrl;
        benchmark::DoNotOptimize(ctrl.LoadDocuments());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.dataBytes));
}
BENCHMARK(BM_LoadDocuments)->Unit(benchmark::kMillisecond);

void BM_ParseTemplateAndData(benchmark::State& state)
{
    CReportFolder& folder = Folder();
    for (auto _ : state) {
        for (const CString& path : {GetReportTemplatePath(), GetReportDataPath()}) {
            CReportBuilder builder;
            benchmark::DoNotOptimize(ParseReportFile(path, builder));
            benchmark::DoNotOptimize(builder.TakeDocument());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.dataBytes));
}
BENCHMARK(BM_ParseTemplateAndData)->Unit(benchmark::kMillisecond);

} // namespace
