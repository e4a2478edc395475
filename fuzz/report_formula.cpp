// Fuzz entry point: placeholder expansion and the formula evaluator of annual-report texts
// and cells, over a small fixed chart of accounts and field manager. Seeds:
// fuzz/corpus/report_formula/.

#include "data/BokfData.h"
#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"
#include "data/SaldoFromRadID.h"
#include "report/ArFieldMan.h"
#include "report/RepFormula.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    static CArFieldMan fields;
    if (!ready) {
        ready = true;
        GetBokfData().Reset();
        CKontoHanterare& chart = GetKontoHanterare();
        chart.GetOrCreateAccount(1930)->m_BookBalance = CNum2(1234.56);
        chart.GetOrCreateAccount(2440)->m_BookBalance = CNum2(-300.0);
        chart.GetOrCreateAccount(3010)->m_PrevYearBalance = CNum2(-5000.0);
        fields.AddCompanyFieldPair("Adress", "Gatan 1\r\nStaden");
        fields.AddCompanyFieldPair("Antal anst", "12");
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    CNum6 value = EvaluateFormula(text.c_str());
    (void)value;
    EvaluateFormulaText(text.c_str());

    CSaldoFromRadID rows;
    CKontoBuf accounts;
    std::vector<CARSparaInfo> traced;
    CString work(text.c_str()), second;
    ExpandPlaceholdersEx(rows, accounts, &fields, work, second, (size & 1) != 0, &traced);
    EvaluateFormulaText(work);
    return 0;
}
