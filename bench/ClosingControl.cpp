// The closing control on a large closing: 20 000 accounts, a quarter of them without a base
// account and a fifth outside every template row (so that groups hold thousands of members), on
// a balance sheet and an income statement of a few hundred rows. Measured: every section of the
// control into one list, the putting back of 1 000 remembered ready marks, and the count of the
// findings, each against one pass over the 20 000 accounts that reads each closing balance,
// previous-year balance and base account, the least a check of the chart must do. The notes'
// reconciliation runs on an annual report of 300 numbered notes, each referring to rows of the
// balance sheet and the income statement and holding a marked table of ten rows. The translation
// walk runs over a report of about 5 MB of Swedish and English text: headings with text items and
// tables of text cells, every fiftieth text without its English form.

#include "company/checks/Check.h"
#include "company/checks/CheckDeklDlg.h"
#include "company/checks/RepVisitorCheckNotBrRr.h"
#include "company/checks/RepVisitorCheckTranslation.h"
#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "values/StrFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAccounts = 20000;
constexpr int kMarks = 1000;
constexpr int kNotes = 300;
constexpr int kNoteRows = 10;
// The translated report: headings of text items and of a table of text cells, each text about
// 240 characters in each language (about 5 MB in all).
constexpr int kTextHeadings = 400;
constexpr int kTextsPerHeading = 16;
constexpr int kTextRows = 5;
constexpr int kUntranslatedEvery = 50;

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

// The report of the large closing: "Balansräkning", then "Noter" with the numbered notes, note n
// referring to two headings of the templates, its table's sums marked for both years (amounts
// that agree with no row, so that every note adds a finding to the list too).
struct CNoteReport
{
    CNoteReport()
    {
        std::vector<uint32_t> rows;
        for (const CBrRrTreeNodePtrList* list : {&GetBalanceSheetTemplate(), &GetIncomeStatementTemplate()})
            for (int i = 0; i < list->GetCount(); ++i)
                if (list->RowAt(i)->IsHeading())
                    rows.push_back(list->RowAt(i)->RowId());
        auto doc = std::make_unique<CReportDoc>();
        auto sheet = std::make_unique<CReportRub>("Balansräkning");
        sheet->SetLevel(1);
        doc->AppendHeading(std::move(sheet));
        auto notes = std::make_unique<CReportRub>("Noter");
        notes->SetLevel(1);
        for (int n = 0; n < kNotes; ++n) {
            auto note = std::make_unique<CReportRub>(StrFormat("Not %d", n + 1));
            note->SetLevel(2);
            note->SetNumberedNote(1);
            note->SetNoteNumber(static_cast<unsigned>(n + 1));
            const uint32_t first = rows[static_cast<size_t>(n) % rows.size()];
            const uint32_t second = rows[static_cast<size_t>(n * 7 + 3) % rows.size()];
            note->GetNoteDefinition().SetRowIds(
                StrFormat("%s,%s", std::to_string(first).c_str(), std::to_string(second).c_str()));
            auto alternative = std::make_unique<CReportAlt>("Standard");
            auto table = std::make_unique<CRepTabell>(0);
            table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "Post", 40, ""));
            table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "Aktuellt", 20, ""));
            table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "Föregående", 20, ""));
            for (int r = 0; r <= kNoteRows; ++r) {
                table->AppendRow();
                const bool sum = r == kNoteRows;
                table->SetCellText(0, r, sum ? "Summa" : StrFormat("Post %d", r + 1));
                table->SetCellText(1, r, sum ? CString("#SUM#") : StrFormat("%d", 1000 * (n + r + 1)));
                table->SetCellText(2, r, sum ? CString("#SUM#") : StrFormat("%d", 900 * (n + r + 1)));
                table->GetCell(1, r)->m_reconcileWithNote = sum ? 1 : 0;
                table->GetCell(2, r)->m_reconcilePreviousWithNote = sum ? 1 : 0;
            }
            alternative->AddItem(std::move(table));
            note->AddAlternative(std::move(alternative));
            notes->AddSubHeading(std::move(note));
        }
        doc->AppendHeading(std::move(notes));
        ctrl.SetDataDocument(std::move(doc));
        previous = SetReportCtrl(&ctrl);
    }
    ~CNoteReport() { SetReportCtrl(previous); }

    CReportCtrl ctrl;
    CReportCtrl* previous = nullptr;
};

void BM_NoteReconciliation(benchmark::State& state)
{
    CLargeClosing closing;
    CNoteReport report;
    int findings = 0;
    for (auto _ : state) {
        CCheckList checks;
        RunNoteCheck(&checks);
        int errors = 0, warnings = 0;
        findings = checks.CountFindings(errors, warnings);
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = findings;
}
BENCHMARK(BM_NoteReconciliation)->Unit(benchmark::kMillisecond);

// A sentence of about 240 characters with the running number in it, so that no two are alike.
CString LongText(const char* words, int n)
{
    CString text;
    for (int part = 0; text.GetLength() < 230; ++part)
        text += StrFormat("%s %d.%d. ", words, n, part);
    return text;
}

struct CTranslatedReport
{
    CTranslatedReport()
    {
        GetBokfData().SetEnglishSwitch(1);
        auto doc = std::make_unique<CReportDoc>();
        int n = 0;
        // Every kUntranslatedEvery-th text has no English form.
        auto english = [&](const char* words) {
            return ++n % kUntranslatedEvery == 0 ? CString() : LongText(words, n);
        };
        for (int h = 0; h < kTextHeadings; ++h) {
            auto heading = std::make_unique<CReportRub>(StrFormat("Rubrik %d", h + 1));
            heading->SetLevel(1);
            heading->SetSwedishText(StrFormat("Rubrik %d", h + 1));
            heading->SetEnglishText(StrFormat("Heading %d", h + 1));
            auto alternative = std::make_unique<CReportAlt>("Standard");
            for (int t = 0; t < kTextsPerHeading; ++t) {
                auto body = std::make_unique<CRepText>();
                body->m_swedishText = "{b}" + LongText("Bolaget har under året bedrivit verksamhet", n);
                body->m_englishText = english("The company has during the year carried on business");
                alternative->AddItem(std::move(body));
            }
            auto table = std::make_unique<CRepTabell>(0);
            for (const char* title : {"Post", "Beskrivning"}) {
                auto column = std::make_unique<CRepTabellKol>(63040, title, 40, "");
                column->SetHeading("Item", false);
                table->AppendColumn(std::move(column));
            }
            table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "Belopp", 20, ""));
            for (int r = 0; r < kTextRows; ++r) {
                table->AppendRow();
                for (int c = 0; c < 2; ++c) {
                    table->SetCellText(c, r, LongText("Fordringar hos koncernföretag", n));
                    table->GetRow(r)->GetCell(c)->m_englishText = english("Receivables from group companies");
                }
                table->SetCellText(2, r, StrFormat("%d", 1000 * (r + 1)));
            }
            alternative->AddItem(std::move(table));
            heading->AddAlternative(std::move(alternative));
            doc->AppendHeading(std::move(heading));
        }
        ctrl.SetDataDocument(std::move(doc));
        previous = SetReportCtrl(&ctrl);
    }
    ~CTranslatedReport()
    {
        SetReportCtrl(previous);
        GetBokfData().SetEnglishSwitch(0);
    }

    CReportCtrl ctrl;
    CReportCtrl* previous = nullptr;
};

void BM_TranslationWalk(benchmark::State& state)
{
    CLargeClosing closing;
    CTranslatedReport report;
    int findings = 0;
    for (auto _ : state) {
        CCheckList checks;
        RunDocumentTranslationCheck(&checks);
        int errors = 0, warnings = 0;
        findings = checks.CountFindings(errors, warnings);
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = findings;
    state.counters["textMB"] = static_cast<double>(kTextHeadings) * (kTextsPerHeading + 2 * kTextRows) * 2 * 240 / 1e6;
}
BENCHMARK(BM_TranslationWalk)->Unit(benchmark::kMillisecond);

} // namespace
