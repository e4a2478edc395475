// Fuzz entry point: any text as the formula of a table cell in the account tracing, through its
// interval list, every option rewrite, cutting, changing and adding intervals, the overlap check
// and the trace report, over a small fixed chart and base chart. Seeds:
// fuzz/corpus/account_trace/.

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "reporteditor/ArSparaKonto.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

class CFuzzBaseChart : public CMappingStore
{
public:
    // A number outside the three known ones returns false and leaves the entry as it was.
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        static const std::map<int, const char*> names = {
            {1930, "Företagskonto"}, {2440, "Leverantörsskulder"}, {3010, "Försäljning"}};
        auto it = names.find(number);
        if (it == names.end())
            return false;
        entry.number = number;
        entry.name = it->second;
        return true;
    }
};

// Reset comes first, so the accounts and the base chart set here are what later inputs work on.
// The supplier gets no name, and the six-digit sales account has base 3010 but credit base 2440,
// both known to the base chart.
void Prepare()
{
    GetBokfData().Reset();
    CKontoHanterare& chart = GetKontoHanterare();
    CKonto* bank = chart.GetOrCreateAccount(1930);
    bank->m_Name = "Bank";
    bank->m_BaseAccount = 1930;
    bank->m_BookBalance = CNum2(1234.56);
    CKonto* supplier = chart.GetOrCreateAccount(2440);
    supplier->m_BaseAccount = 2440;
    supplier->m_BookBalance = CNum2(-300.0);
    CKonto* sales = chart.GetOrCreateAccount(301010);
    sales->m_Name = "Försäljning Sverige";
    sales->m_BaseAccount = 3010;
    sales->m_BaseAccountCredit = 2440;
    sales->m_PrevYearBalance = CNum2(-5000.0);
    GetBokfData().SetMappingTable(std::make_unique<CFuzzBaseChart>());
}

// Evaluation fills the parts and the total, which the report is then built from; the report itself
// is dropped.
void Report(const CString& formula, bool onlyUsed)
{
    std::vector<CARSparaInfo> parts;
    CNum2 total;
    EvaluateTraceFormula(formula, parts, total);
    CTraceOptions options;
    BuildTraceReport(parts, total, onlyUsed, GetKontoHanterare(), GetBokfData().GetMappingTable(), &options);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The chart is built once for the process and shared by all inputs, so the calls below must
    // leave it unchanged for a run to be repeatable.
    static bool ready = false;
    if (!ready) {
        ready = true;
        Prepare();
    }
    // A cell's text is one line of bounded length; the first byte picks the options.
    if (size > 4096)
        return 0;
    // The option byte is also the formula's first character. A formula starting with "1" (0x31)
    // sets only bit 1, so only the base account option is on; one starting with "3" (0x33) also
    // turns on the current year.
    const unsigned flags = size ? data[0] : 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CString formula(text.c_str());
    const bool on = (flags & 1) != 0;

    const std::vector<CTraceInterval> intervals = ListTraceIntervals(formula);
    // Each interval was listed from this formula, so every edit starts from the unchanged formula
    // and not from the result of the edit before.
    for (const CTraceInterval& interval : intervals) {
        TraceIntervalText(interval);
        CutTraceInterval(formula, interval);
        ReplaceTraceInterval(formula, interval, "1930..1939");
        TraceIntervalOverlaps(formula, interval.low, interval.high);
    }
    CTraceOptions options;
    options.baseAccounts = on;
    options.currentYear = (flags & 2) != 0;
    options.signReversal = (flags & 4) != 0;
    options.keepSign = (flags & 8) != 0;
    // The added text goes back through the interval list, so what the program writes itself is
    // read too.
    const CString added = AddTraceInterval(formula, NewTraceIntervalText(1930, 2440), options);
    ListTraceIntervals(added);

    const CString rewritten[] = {
        SetTraceAccountKind(formula, on),  SetTracePreviousYear(formula, on),
        SetTraceSignReversal(formula, on), SetTraceKeepSign(formula, on),
        SetTraceSignReversal(SetTraceKeepSign(formula, true), true),
    };
    Report(formula, on);
    // The rewritten formulas are reported with the opposite setting, so each input runs the report
    // both with and without the used-only choice.
    for (const CString& r : rewritten)
        Report(r, !on);
    Report(added, on);
    return 0;
}
