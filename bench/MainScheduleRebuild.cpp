// Both run at every open of a closing: the rebuild of every main schedule from the templates,
// the chart and the details, against reading the schedule section of the same closing.

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/StatementContext.h"
#include "values/Num.h"
#include "values/StrFormat.h"

#include <benchmark/benchmark.h>

namespace {

// Times ReloadAllScheduleLinks and LoadSchedules on the same made-up closing. The constructor of
// CClosing fills the global chart, balance-sheet template and schedule tree, links the schedules
// once and keeps their saved bytes in section. The rebuild benchmark then works on those live
// stores, while the load benchmark empties the collection and reads section back. Because the
// stores are global, only one CClosing may exist at a time.
constexpr int kAccounts = 1500;
constexpr int kSchedules = 40;
constexpr int kFirstAccount = 1000;

// A closing of 1 500 accounts with two-line details, 40 balance-sheet rows of about 38
// accounts each, and one main schedule per row.
struct CClosing
{
    CClosing()
    {
        ResetScheduleContext();
        // The row texts below write their amounts with a decimal comma, as in 60,00, so the
        // separators are set before any text is read.
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        RegisterMainScheduleType();
        ResetStatementContext();
        CBokfData& data = GetBokfData();
        data.m_PeriodEnd = CPDate(2013, 12, 31);
        data.m_PrevYearStart = CPDate(2012, 1, 1);
        data.m_PrevYearEnd = CPDate(2012, 12, 31);
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < kAccounts; ++i) {
            const int number = kFirstAccount + i;
            CKonto* account = chart.GetOrCreateAccount(number);
            account->m_Name = StrFormat("Konto %d", number);
            account->m_BaseAccount = number;
            account->m_BookBalance = CNum2(100.0 + i);
            account->m_PrevYearBalance = CNum2(50.0 + i);
            chart.SetRowText(number, "Hyra\n60,00\tEl\n40,00");
        }
        // Rounded up: (1500 + 39) / 40 = 38. Rounding down to 37 would cover only 1480 accounts
        // and leave 20 without a row. The last row starts at 2482 and finds just 18 accounts, up
        // to 2499.
        const int perRow = (kAccounts + kSchedules - 1) / kSchedules;
        CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
        auto heading = std::make_unique<CBrRrMallNodeInfo>(0, "Tillgångar", BRRR_TOP_HEADING, 1u);
        heading->m_AssetSide = true;
        balance.Append(std::move(heading));
        for (int r = 0; r < kSchedules; ++r) {
            // The number 100 + r is the one AddLinkSlot names further down, which ties schedule r
            // to row r; change both together.
            auto row = std::make_unique<CBrRrMallNodeInfo>(1, StrFormat("Rad %d", r), BRRR_HEADING,
                                                           static_cast<uint32_t>(100 + r));
            const int low = kFirstAccount + r * perRow;
            // Both ends belong to the interval: row 0 is 1000..1037 and row 1 is 1038..1075, so no
            // account falls in two rows.
            row->m_Intervals = StrFormat("%d..%d", low, low + perRow - 1);
            balance.Append(std::move(row));
        }
        balance.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
        for (int r = 0; r < kSchedules; ++r) {
            auto node = std::make_unique<CBilageNodeInfo>(1, StrFormat("Bilaga %d", r), TREEKIND_DOCUMENT, 0,
                                                          GetScheduleTree().GetNextId());
            node->m_scheduleType = kMainScheduleType;
            node->m_category = NODECAT_SCHEDULE;
            node->AddLinkSlot(100 + r);
            // The move into the tree leaves node empty, so the plain pointer is taken first; the
            // tree owns the object from then on.
            CBilageNodeInfo* n = node.get();
            GetScheduleTree().Append(std::move(node));
            n->CreateScheduleObject();
        }
        // The links are built before saving, so that section comes from linked schedules and not
        // from newly created ones.
        ReloadAllScheduleLinks(-1);
        CMemoryFile file;
        GetScheduleCollection().SaveSchedules(file);
        section = file.Bytes();
    }
    ~CClosing()
    {
        // The benchmark library may call a function several times while it looks for an iteration
        // count, and each call makes a new CClosing. Rows, nodes or accounts left here would add
        // to the next one's.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        GetKontoHanterare().Clear();
        GetKontoHanterare().GetLinkRegistry().Clear();
        ResetStatementContext();
        ResetScheduleContext();
    }

    std::vector<uint8_t> section;
};

void BM_ReloadAllScheduleLinks(benchmark::State& state)
{
    CClosing closing;
    for (auto _ : state)
        ReloadAllScheduleLinks(-1);
    benchmark::DoNotOptimize(GetScheduleCollection().GetCount(kMainScheduleType));
}
BENCHMARK(BM_ReloadAllScheduleLinks)->Unit(benchmark::kMillisecond);

void BM_LoadSchedules(benchmark::State& state)
{
    CClosing closing;
    for (auto _ : state) {
        // Emptying the collection is not part of reading, so the clock stands still for it.
        state.PauseTiming();
        // Reading replaces the schedules; the tree keeps its nodes.
        GetScheduleCollection().RemoveAll();
        state.ResumeTiming();
        // The read level is global; it is set for this load and set to -1 afterwards, so that 133
        // does not stay in force.
        SetCurrentReadLevel(133);
        CMemoryFile file(closing.section);
        benchmark::DoNotOptimize(GetScheduleCollection().LoadSchedules(file));
        SetCurrentReadLevel(-1);
    }
}
BENCHMARK(BM_LoadSchedules)->Unit(benchmark::kMillisecond);

} // namespace
