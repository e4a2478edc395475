// The plain balance and income reports of a large closing laid out into recorded pages: 5 000
// accounts with both years' balances placed on the shipped balance-sheet and income-statement
// templates, every account printed under its heading. Measured against the account summary of
// the same chart, one line per account, laid out the same way. Counters: pages, pages per second.

#include "LargeChart.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "print/KontoPr.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "values/Num.h"
#include "values/StrFormat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kAccounts = 5000;

std::string MallPath(const char* name) { return std::string(ARDENO_MALL) + "/" + name; }

struct CLargeClosing
{
    CLargeClosing()
    {
        CBokfData& data = GetBokfData();
        data.Reset();
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.m_PeriodEnd = CPDate(2012, 12, 31);
        data.m_PrevYearStart = CPDate(2011, 1, 1);
        data.m_PrevYearEnd = CPDate(2011, 12, 31);
        data.SetPeriodType(PERIODTYPE_ANNUAL);
        data.SetReportForm(REPORTFORM_ARL);
        ResetStatementContext();
        bench::FillLargeChart(kAccounts, [](int number) { return number < 2000 ? 1.0 : -1.0; });
        CKontoHanterare& chart = GetKontoHanterare();
        chart.SortAccounts();
        ok = GetBalanceSheetTemplate().ReadTemplateFile(MallPath("Br.Mal").c_str(), true, false) &&
             GetIncomeStatementTemplate().ReadTemplateFile(MallPath("Rr.Mal").c_str(), false, false);
        if (!ok)
            std::fprintf(stderr, "the shipped templates were not found in %s\n", ARDENO_MALL);
        LinkAccountsToTemplateRows(GetBalanceSheetTemplate());
        LinkAccountsToTemplateRows(GetIncomeStatementTemplate());
    }
    ~CLargeClosing()
    {
        ResetStatementContext();
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
    }
    bool ok = false;
};

// Lays out the item with its page header into recorded pages on every iteration.
void LayOut(benchmark::State& state, CPrintData& item, int flags)
{
    CFakeSpooler spooler;
    size_t pages = 0;
    for (auto _ : state) {
        CPrintHandler job;
        job.m_bAskPrinter = 0;
        job.AddWithHeader(&item, flags);
        job.AddPrintDataRef(&item, flags);
        job.PrintWithDialog();
        pages += job.Storage().m_pages.size();
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / static_cast<double>(state.iterations()));
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}

void BM_AccountSummary(benchmark::State& state)
{
    CLargeClosing closing;
    CKontoPr summary(false, true);
    LayOut(state, summary, 0);
}
BENCHMARK(BM_AccountSummary)->Unit(benchmark::kMillisecond);

void BM_BalanceReportWithAccounts(benchmark::State& state)
{
    CLargeClosing closing;
    if (!closing.ok) {
        state.SkipWithError("no shipped templates");
        return;
    }
    LayOut(state, GetBalanceSheetTemplate(), 0);
}
BENCHMARK(BM_BalanceReportWithAccounts)->Unit(benchmark::kMillisecond);

void BM_IncomeReportWithAccounts(benchmark::State& state)
{
    CLargeClosing closing;
    if (!closing.ok) {
        state.SkipWithError("no shipped templates");
        return;
    }
    LayOut(state, GetIncomeStatementTemplate(), 1);
}
BENCHMARK(BM_IncomeReportWithAccounts)->Unit(benchmark::kMillisecond);

} // namespace
