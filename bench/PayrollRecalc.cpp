// The employer-contribution schedule's hot path: the whole calculation of a three-page
// "070_2009_1" with every entered cell filled, which runs on every keystroke, against reading
// the same schedule's stored record from a memory file, which runs when a closing opens. The
// calculation should stay in the order of the read.

#include "data/BokfData.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/payroll/Blk070.h"
#include "schedules/payroll/PayrollSchedules.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Takes the place of the document without any window: a field update is only counted, so the
// timing holds the calculation and not the drawing.
class CCountingDocument : public CScheduleDocument
{
public:
    void AttachSchedule(CBlkData* /*schedule*/) override {}
    int UpdateFieldInViews(int /*fieldId*/) override
    {
        ++redraws;
        return 0;
    }
    // Runs on from the calculation in FilledSchedule through all iterations, so the reported
    // counter is a total and not a figure per calculation.
    long redraws = 0;
};

struct Setup {
    Setup()
    {
        ResetScheduleContext();
        RegisterPayrollSchedules();
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "ardeno-bench-procent.mal";
        // The constants are loaded by path, so they go through a temporary file. The stream closes
        // with this statement, before the load reads the file, which is removed afterwards.
        std::ofstream(path, std::ios::binary) << "#ARBETGIVARAVGIFTER 2009 0.3142\n#ARBETGIVARAVGIFTER8288 2009 0.15\n"
                                                 "#ARBETGIVARAVGIFTER 2010 0.3142\n#ARBETGIVARAVGIFTER8288 2010 0.16\n";
        GetConstantTable().LoadConstantsFrom(CString(path.string().c_str()));
        std::filesystem::remove(path);
        // Eighteen months across a year's end, so that the period touches both years the constants
        // above are given for.
        GetBokfData().m_FiscalYearStart = CPDate(2009, 7, 1);
        GetBokfData().m_PeriodEnd = CPDate(2010, 12, 31);
    }
};

void SetRegionalBoxes(CBlk070_2009_1& s);

// Gives both benchmarks the same filled and once calculated schedule. The schedule is handed the
// document's address, so the callers detach it with SetDocument(nullptr) when done.
std::unique_ptr<CBlk070_2009_1> FilledSchedule(CCountingDocument& document)
{
    static Setup setup;
    auto s = std::make_unique<CBlk070_2009_1>();
    s->SetDocument(&document);
    s->InitFromClosingData();
    for (int p = 0; p < s->GetPageCount(); ++p) {
        CBlk070_2009_1Variabler& page = *s->Page(p);
        for (int c = 0; c < kPeriodColumns; ++c) {
            // The column is added to the amount, so the columns differ: column 2 gets 10002, 20002
            // and 30002.
            for (int r = 0; r < 3; ++r)
                page.entered[c][r].AssignDouble(10000.0 * (r + 1) + c);
            // Starts at 1: row 0 is not filled here, and rows 1 to 4 get 1000 to 4000.
            for (int r = 1; r < 5; ++r)
                page.category[c][r].AssignDouble(1000.0 * r);
            page.contribution[c][4].AssignDouble(100);
            page.contribution[c][7].AssignDouble(9000);
            page.paymentDates[c].SetDate(2009, 8, 12);
        }
    }
    SetRegionalBoxes(*s);
    s->Calculate(0, 0);
    return s;
}

void SetRegionalBoxes(CBlk070_2009_1& s)
{
    s.Page(0)->regionalFull.SetValue(1);
    s.Page(0)->regionalYouth.SetValue(1);
}

void BM_Calculate(benchmark::State& state)
{
    CCountingDocument document;
    auto s = FilledSchedule(document);
    // Nothing is changed between the rounds, so each one calculates from the same entered values.
    for (auto _ : state)
        s->Calculate(0, 0);
    state.counters["redraws"] = static_cast<double>(document.redraws);
    s->SetDocument(nullptr);
}
BENCHMARK(BM_Calculate);

void BM_ReadBaseData(benchmark::State& state)
{
    CCountingDocument document;
    auto s = FilledSchedule(document);
    CMemoryFile file;
    s->WriteBaseData(file);
    s->SetDocument(nullptr);
    // The record is taken once, outside the timing; each round then opens a new memory file on
    // these bytes instead of going on where the last read ended.
    const std::vector<uint8_t> bytes = file.Bytes();
    // One schedule receives every read, so its construction is not timed, and no document is
    // attached to it here.
    auto read = std::make_unique<CBlk070_2009_1>();
    for (auto _ : state) {
        CMemoryFile in(bytes);
        benchmark::DoNotOptimize(read->ReadBaseData(in, bytes.size()));
    }
}
BENCHMARK(BM_ReadBaseData);

} // namespace
