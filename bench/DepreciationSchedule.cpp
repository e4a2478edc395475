// The depreciation schedule's hot path: the whole recalculation of a "022" with 62 full pages
// (1 674 asset rows), which runs when the unit of the period column or the fiscal year changes,
// against the year's depreciation of the same rows alone. The recalculation adds the row chain,
// the carried totals of every page and the redraws; it should stay within a small multiple of
// the depreciation itself.

#include "data/BokfData.h"
#include "schedules/assets/Blk022.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class CCountingDocument : public CScheduleDocument
{
public:
    void AttachSchedule(CBlkData* /*schedule*/) override {}
    int UpdateFieldInViews(int /*fieldId*/) override
    {
        ++redraws;
        return 0;
    }
    long redraws = 0;
};

std::unique_ptr<CBlk022> FullSchedule(CCountingDocument& document)
{
    ResetScheduleContext();
    GetBokfData().m_FiscalYearStart = CPDate(2012, 1, 1);
    GetBokfData().m_FiscalYearEnd = CPDate(2012, 12, 31);
    GetBokfData().m_PeriodEnd = CPDate(2012, 12, 31);
    auto s = std::make_unique<CBlk022>();
    while (s->GetPageCount() < kMaxSchedulePages)
        s->AddPage(false);
    s->LoadFiscalYear();
    for (int p = 0; p < s->GetPageCount(); ++p) {
        CDepreciationPage& page = *s->CDepreciationSchedule::Page(p);
        for (int r = p == 0 ? 0 : 1; r < k022Rows; ++r) {
            const size_t i = static_cast<size_t>(r);
            page.acquired[i].SetDate(2011, 1 + r % 12, 1 + r);
            page.value[i] = CNum0(10000.0 + r);
            page.depreciable[i] = CNum0(9000.0 + r);
            page.period[i] = CNum2(20.0);
            page.before[i] = CNum0(1000.0);
        }
    }
    s->SetDocument(&document);
    return s;
}

void BM_FullRecalculation(benchmark::State& state)
{
    CCountingDocument document;
    auto s = FullSchedule(document);
    for (auto _ : state)
        s->Calculate(1450, 1035);
    state.counters["rows"] = 62.0 * k022Rows;
}

void BM_RowDepreciationAlone(benchmark::State& state)
{
    CCountingDocument document;
    auto s = FullSchedule(document);
    for (auto _ : state)
        for (int p = 0; p < s->GetPageCount(); ++p)
            for (int r = 0; r < k022Rows; ++r)
                s->ComputeRowDepreciation(p, r);
    state.counters["calls"] = 62.0 * k022Rows;
}

} // namespace

BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowDepreciationAlone)->Unit(benchmark::kMicrosecond);
