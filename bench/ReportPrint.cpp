// Laying out the printed annual report: a generated report of about 40 pages (documents with
// texts, notes with amount tables and sums) into recorded pages, against a general ledger of about
// 40 pages in the same run. Counter: pages per second of each.

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "print/HuvudBok.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"

#include <benchmark/benchmark.h>

namespace {

// Builds two inputs of similar size, an annual report tree and a ledger in the global account and
// voucher stores, and times how fast each is laid out into pages. Both benchmarks prepare their
// data before the timed loop and hand LayOut a callable that makes a new print job with the object
// it prints. LayOut runs the job against a fake spooler and counts the stored pages. The ledger
// data is global and stays in place after its benchmark, while the report lives in a controller
// that is registered only during its own run.
std::unique_ptr<CReportDoc> GeneratedReport()
{
    auto doc = std::make_unique<CReportDoc>("Årsredovisning");
    for (int d = 0; d < 20; ++d) {
        CString name;
        name.Format("Dokument %d", d + 1);
        auto document = std::make_unique<CReportRub>(name);
        document->SetSwedishText(name);
        document->m_level = 1;
        document->m_pageBreak = 1;
        document->m_showPageNumber = 1;
        document->m_showPageHeader = 1;
        // The document's own alternative stays empty; texts and tables sit in the six notes added
        // under it.
        document->SetChosenAlternative(std::make_unique<CReportAlt>("Standard"));
        for (int n = 0; n < 6; ++n) {
            CString noteName;
            noteName.Format("Not %d.%d", d + 1, n + 1);
            auto note = std::make_unique<CReportRub>(noteName);
            note->SetSwedishText(noteName);
            note->m_level = 2;
            note->m_numberedNote = 1;
            auto alt = std::make_unique<CReportAlt>("Standard");
            auto text = std::make_unique<CRepText>();
            text->m_swedishText = "Noten beskriver hur posterna har värderats och vilka principer som har använts "
                                  "vid upprättandet av årsredovisningen för räkenskapsåret.";
            alt->AddItem(std::move(text));
            auto table = std::make_unique<CRepTabell>(1);
            table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 50, ""));
            table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "", 25, "Aktuellt"));
            table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "", 25, "Föregående"));
            for (int r = 0; r < 6; ++r) {
                auto row = std::make_unique<CRepTabellRad>();
                CString label, a, b;
                label.Format("Post %d", r + 1);
                // The amounts vary with document and note: document 3 (d = 2), note 5 (n = 4),
                // second row (r = 1) gives 2002 and 1804.
                a.Format("%d", 1000 * (r + 1) + d);
                b.Format("%d", 900 * (r + 1) + n);
                for (const CString& t : {label, a, b}) {
                    auto cell = std::make_unique<CRepTabellCell>();
                    cell->m_swedishText = r == 5 && &t != &label ? CString("#SUM#") : t;
                    row->AppendCell(std::move(cell));
                }
                table->AppendRowObject(std::move(row));
            }
            // Ownership passes to the alternative here and table becomes null, so the columns and
            // rows must be in place first.
            alt->AddItem(std::move(table));
            note->SetChosenAlternative(std::move(alt));
            document->AddSubHeading(std::move(note));
        }
        doc->AppendHeading(std::move(document));
    }
    return doc;
}

// Built anew on every call: the framework calls a benchmark more than once.
void BuildLedger()
{
    // Both stores are global, so without clearing them a second call would add another 1030
    // vouchers to the first ones.
    GetVoucherStore().ClearAll();
    GetKontoHanterare().Clear();
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(2012, 1, 1);
    data.m_FiscalYearEnd = CPDate(2012, 12, 31);
    data.m_PeriodEnd = CPDate(2012, 12, 31);
    CKontoHanterare& accounts = GetKontoHanterare();
    // Creates accounts 1910, 1920 and so on up to 2300, the same range the voucher rows below draw
    // from.
    for (int a = 0; a < 40; ++a)
        accounts.GetOrCreateAccount(1910 + a * 10)->m_Name = "Konto";
    accounts.SortAccounts();
    CTransHanterare& vouchers = GetVoucherStore();
    for (int v = 0; v < 1030; ++v) {
        CTrans* t = vouchers.AddTransaction(nullptr);
        t->m_Series = "A";
        t->m_Number.SetValue(v + 1);
        // The day stays within 1 to 28, so the date is valid in every month: v = 30 gives 3 July
        // 2012.
        t->m_Date.SetDate(2012, 1 + v % 12, 1 + v % 28);
        t->m_Text = "Leverantörsfaktura";
        t->m_Stored = true;
        for (int side = 0; side < 2; ++side) {
            CTransRad* r = t->AddRow();
            // Debit and credit are seven accounts apart, wrapping after 40: v = 35 debits 2260 and
            // credits 1930. Both rows carry 100 + v, so each voucher balances.
            r->m_Account.SetValue(1910 + ((v + side * 7) % 40) * 10);
            (side ? r->m_Credit : r->m_Debit) = CNum2(100.0 + v);
        }
    }
}

// Make returns the job and the object it prints as a pair. It is called inside the timed loop, so
// building and destroying both counts towards the result.
template <class Make>
void LayOut(benchmark::State& state, Make make)
{
    CFakeSpooler spooler;
    size_t pages = 0;
    for (auto _ : state) {
        auto [job, item] = make();
        job->m_bAskPrinter = 0;
        job->PrintWithDialog();
        // The pages belong to the job's storage and have to be counted before the job is released.
        pages += job->Storage().m_pages.size();
        // The job was given a bare pointer to the item, so it goes first. Left to the pair's
        // destructor, the item would be destroyed before the job.
        job.reset();
        item.reset();
    }
    // The sum covers all iterations, so it is divided back to pages per layout; the rate counter
    // below takes the undivided sum, which the framework divides by time.
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / static_cast<double>(state.iterations()));
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}

void BM_AnnualReport(benchmark::State& state)
{
    ResetReportContext();
    CReportCtrl ctrl;
    ctrl.SetDataDocument(GeneratedReport());
    SetReportCtrl(&ctrl);
    LayOut(state, [&] {
        auto visitor = std::make_unique<CRepVisitorPrint>();
        visitor->m_reportCtrl = &ctrl;
        auto job = std::make_unique<CPrintHandler>();
        job->AddPrintDataRef(visitor.get(), 0);
        // Moving the visitor into the base pointer leaves the object where it is, so the address
        // given to the job stays valid.
        return std::pair{std::move(job), std::unique_ptr<CPrintData>(std::move(visitor))};
    });
    // The controller is a local variable; the global pointer to it must be cleared before it goes
    // out of scope.
    SetReportCtrl(nullptr);
}
BENCHMARK(BM_AnnualReport)->Unit(benchmark::kMillisecond);

void BM_GeneralLedger(benchmark::State& state)
{
    BuildLedger();
    LayOut(state, [] {
        auto ledger = std::make_unique<CHuvudBok>();
        auto job = std::make_unique<CPrintHandler>();
        // The same ledger object is added twice, first through the header call and then as print
        // data.
        job->AddWithHeader(ledger.get(), 0);
        job->AddPrintDataRef(ledger.get(), 0);
        return std::pair{std::move(job), std::unique_ptr<CPrintData>(std::move(ledger))};
    });
}
BENCHMARK(BM_GeneralLedger)->Unit(benchmark::kMillisecond);

} // namespace
