// Taking the done-mark back after a change of the fiscal-year start: its 21 field names checked
// in one walk over an annual report of about 5 MB whose every heading is marked done, against
// one walk of the same document with a visitor that does nothing, and against one walk per name.

#include "BenchScratch.h"

#include "LargeReport.h"

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/RepVisitorCheckField.h"
#include "report/ReportClosing.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::CBenchApp;
using bench::CQuietBoxes;

const std::vector<CString> kFiscalYearFields = {
    "Räkenskapsår", "Räkår",     "RäkårLångt", "Räkenskapsår start", "Räkenskapsår slut", "AktÅrRR",  "MAktÅrRR",
    "AktÅrBR",      "FgRäkår",   "FgRäkårLångt", "FgÅrRR",           "FFgÅrRR",           "FFFgÅrRR", "FFFFgÅrRR",
    "MFgÅrRR",      "FgÅrBR",    "FFgÅrBR",    "FFFgÅrBR",           "FFgRäkår",          "FFFgRäkår", "FFFFgRäkår",
};

class CNothingVisitor : public CRepVisitorAllData
{
};

// Marks every heading done, as the done-marking of a whole document does.
class CMarkDone : public CRepVisitorAllData
{
public:
    void VisitRub(CReportRub* heading) override
    {
        heading->m_status = REPSTATUS_DONE;
        for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
            VisitRub(heading->GetSubHeading(i));
    }
};

class CCountChanged : public CRepVisitorAllData
{
public:
    void VisitRub(CReportRub* heading) override
    {
        if (heading->m_status == REPSTATUS_CHANGED)
            ++changed;
        ++headings;
        for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
            VisitRub(heading->GetSubHeading(i));
    }
    int changed = 0;
    int headings = 0;
};

// The shipped template with a report of about 5 MB: the standard documents and copies of them
// under names of their own, loaded into the open closing's controller.
class CLoadedReport
{
public:
    CLoadedReport() : scratch("bench-fieldrefresh")
    {
        SetMessageBoxDisplay(&boxes);
        const fs::path root = scratch.path;
        dataBytes = bench::WriteLargeReport(root, app);
        ctrl.LoadDocuments();
        SetReportCtrl(&ctrl);
        // Every heading has its alternative chosen before anything is timed.
        CNothingVisitor().VisitDoc(ctrl.GetDataDocument());
    }
    ~CLoadedReport() { SetReportCtrl(nullptr); }

    void MarkAllDone() { CMarkDone().VisitDoc(ctrl.GetDataDocument()); }

    bench::Scratch scratch;
    CBenchApp app;
    CQuietBoxes boxes;
    CReportCtrl ctrl;
    size_t dataBytes = 0;
};

CLoadedReport& Report()
{
    static CLoadedReport report;
    return report;
}

void Finish(benchmark::State& state, CLoadedReport& report)
{
    CCountChanged count;
    count.VisitDoc(report.ctrl.GetDataDocument());
    state.counters["headings"] = count.headings;
    state.counters["changed"] = count.changed;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * report.dataBytes));
}

void BM_RefreshFiscalYearFields(benchmark::State& state)
{
    CLoadedReport& report = Report();
    for (auto _ : state) {
        state.PauseTiming();
        report.MarkAllDone();
        state.ResumeTiming();
        RefreshReportField(kFiscalYearFields);
    }
    Finish(state, report);
}
BENCHMARK(BM_RefreshFiscalYearFields)->Unit(benchmark::kMillisecond);

void BM_WalkDoingNothing(benchmark::State& state)
{
    CLoadedReport& report = Report();
    for (auto _ : state) {
        state.PauseTiming();
        report.MarkAllDone();
        state.ResumeTiming();
        CNothingVisitor visitor;
        visitor.VisitCtrl(&report.ctrl);
    }
    Finish(state, report);
}
BENCHMARK(BM_WalkDoingNothing)->Unit(benchmark::kMillisecond);

void BM_RefreshOneWalkPerName(benchmark::State& state)
{
    CLoadedReport& report = Report();
    for (auto _ : state) {
        state.PauseTiming();
        report.MarkAllDone();
        state.ResumeTiming();
        for (const CString& name : kFiscalYearFields)
            RefreshReportField(name);
    }
    Finish(state, report);
}
BENCHMARK(BM_RefreshOneWalkPerName)->Unit(benchmark::kMillisecond);

} // namespace
