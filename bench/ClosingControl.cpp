// The closing control on a large closing: 20 000 accounts, a quarter of them without a base
// account and a fifth outside every template row (so that groups hold thousands of members), on
// a balance sheet and an income statement of a few hundred rows. Measured: every section of the
// control into one list, the putting back of 1 000 remembered ready marks, and the count of the
// findings, each against one pass over the 20 000 accounts that reads each closing balance,
// previous-year balance and base account, the least a check of the chart must do.

#include "company/checks/Check.h"
#include "company/checks/CheckDeklDlg.h"
#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "values/StrFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kAccounts = 20000;
constexpr int kMarks = 1000;

CBrRrMallNodeInfo* AddRow(CBrRrTreeNodePtrList& list, int level, const CString& name, int kind)
{
    auto row = std::make_unique<CBrRrMallNodeInfo>(level, name, kind, list.NextRowId());
    CBrRrMallNodeInfo* raw = row.get();
    list.Append(std::move(row));
    return raw;
}

// Headings of base-account intervals from first to last, `count` of them, and a sum.
void AddHeadings(CBrRrTreeNodePtrList& list, int first, int last, int count, const char* total)
{
    const int span = (last - first + count) / count;
    for (int base = first; base <= last; base += span) {
        CBrRrMallNodeInfo* heading = AddRow(list, 1, StrFormat("Rubrik %d", base), BRRR_HEADING);
        heading->m_Intervals = StrFormat("%d..%d", base, std::min(base + span - 1, last));
    }
    AddRow(list, 1, total, BRRR_SUM);
}

struct CLargeClosing
{
    CLargeClosing()
    {
        CBokfData& data = GetBokfData();
        data.Reset();
        data.m_IsOpen = 1;
        ResetStatementContext();
        CKontoHanterare& chart = GetKontoHanterare();
        chart.Clear();
        for (int i = 0; i < kAccounts; ++i) {
            const int number = 100000 + i;
            CKonto* account = chart.GetOrCreateAccount(number);
            account->m_Name = StrFormat("Konto %d", number);
            // Base accounts 1000..8999; every fourth account has none.
            account->m_BaseAccount = i % 4 == 3 ? 0 : 1000 + (i * 7) % 8000;
            const double sign = account->m_BaseAccount >= 2000 ? -1.0 : 1.0;
            account->m_BookBalance = CNum2(sign * (1234.56 + 17 * i));
            account->m_PrevYearBalance = CNum2(sign * (987.65 + 13 * i));
        }
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        AddRow(bs, 0, "TILLGÅNGAR", BRRR_TOP_HEADING)->m_AssetSide = true;
        AddHeadings(bs, 1000, 1999, 150, "SUMMA TILLGÅNGAR");
        AddRow(bs, 0, "EGET KAPITAL OCH SKULDER", BRRR_TOP_HEADING);
        AddHeadings(bs, 2000, 2999, 150, "SUMMA EGET KAPITAL OCH SKULDER");
        AddRow(bs, 0, "", BRRR_END);
        // The base accounts 7400..8999, a fifth of them, lie in no row.
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        AddRow(rr, 0, "RESULTAT", BRRR_TOP_HEADING);
        AddHeadings(rr, 3000, 7399, 300, "Resultat före skatt");
        AddRow(rr, 0, "", BRRR_END);
        LinkAccountsToTemplateRows(bs);
        LinkAccountsToTemplateRows(rr);
    }
    ~CLargeClosing()
    {
        ResetClosingControlContext();
        ResetStatementContext();
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
    }
};

// Marks on warnings and errors of the run (errors are never marked) and on references no
// finding has.
void RememberMarks(const CCheckList& checks)
{
    CKlarCheckDeklArray& marks = GetClosingControlContext().readyMarks;
    marks.clear();
    for (int i = 0; i < checks.GetCount() && marks.size() < kMarks / 2; ++i)
        for (const CCheck* c = checks.GetAt(i); c && marks.size() < kMarks / 2; c = c->next) {
            auto mark = std::make_unique<CKlarCheckDekl>();
            mark->code = c->code;
            mark->reference = c->reference;
            marks.push_back(std::move(mark));
        }
    while (marks.size() < kMarks) {
        auto mark = std::make_unique<CKlarCheckDekl>();
        mark->code = 7;
        mark->reference = StrFormat("%d Saknas", static_cast<int>(marks.size()));
        marks.push_back(std::move(mark));
    }
}

void BM_OnePassOverTheAccounts(benchmark::State& state)
{
    CLargeClosing closing;
    CKontoHanterare& chart = GetKontoHanterare();
    for (auto _ : state) {
        CNum2 current;
        CNum2 previous;
        long bases = 0;
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            const CKonto* account = chart.GetAccountAt(i);
            current += chart.GetClosingBalance(account->m_Number, false);
            previous += chart.GetPrevYearBalance(account->m_Number);
            bases += account->m_BaseAccount;
        }
        benchmark::DoNotOptimize(current.GetScaled());
        benchmark::DoNotOptimize(previous.GetScaled());
        benchmark::DoNotOptimize(bases);
    }
}
BENCHMARK(BM_OnePassOverTheAccounts)->Unit(benchmark::kMillisecond);

void BM_RunApplyAndCount(benchmark::State& state)
{
    CLargeClosing closing;
    {
        CCheckList first;
        RunAllCheckSections(first);
        RememberMarks(first);
    }
    int findings = 0;
    for (auto _ : state) {
        CCheckList checks;
        RunAllCheckSections(checks);
        ApplyReadyMarks(GetClosingControlContext().readyMarks, checks);
        int errors = 0, warnings = 0;
        findings = checks.CountFindings(errors, warnings);
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = findings;
}
BENCHMARK(BM_RunApplyAndCount)->Unit(benchmark::kMillisecond);

} // namespace
