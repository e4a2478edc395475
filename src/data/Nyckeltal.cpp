/*
 * Computes the key ratios from named statement rows, keeps their texts in the handler and their
 * last values for the whole program. Compute recalculates the templates through the registered
 * source, reads rows by exact name and passes each result to one storing step, which also
 * announces changes. GetKeyRatioText starts that computation on first use. Since the last values
 * are shared by all handlers, a new handler that arrives at the same figures announces nothing.
 */
#include "data/Nyckeltal.h"

#include "data/BokfData.h"

#include <array>
#include <cstdlib>
#include <initializer_list>

namespace {

CNyckeltalSource g_defaultSource;
CNyckeltalSource* g_source = nullptr;

// The last value of each ratio since the program started, so that a later computation only
// announces real changes.
std::array<double, CSaldoFromRadID::kKeyRatioCount> g_lastValues{};
// Stops re-entry through the change notices.
bool g_computing = false;

// The values index both g_lastValues and KeyRatioName, so their order must match the names there.
enum KeyRatio : int {
    RATIO_PROFIT_MARGIN = 0,
    RATIO_EARNINGS_PER_SHARE = 1,
    RATIO_RETURN_ON_CAPITAL = 2,
    RATIO_EQUITY_RATIO = 3,
    RATIO_OPERATING_RESULT = 4,
    RATIO_RESULT_AFTER_FINANCIAL = 5,
    RATIO_BALANCE_TOTAL = 6,
    RATIO_NET_SALES = 7,
};

enum : int {
    FORM_BY_NATURE = 0,
    FORM_BY_FUNCTION = 1,
    FORM_ABBREVIATED = 2,
};

CNum6 Hundred() { return CNum6(100.0); }

// a * b / c to six decimals.
CNum6 MulDiv(const CNum& a, const CNum& b, const CNum& c)
{
    // Multiplies before dividing, so that rounding happens once, at the end: 100 * 20 / 100 gives
    // 20 without an intermediate 0.2.
    CNum6 product;
    CNum::MultiplyExact(a, b, product, false);
    CNum6 result;
    CNum::Divide(product, c, result, false);
    return result;
}

CNum6 Times100(const CNum& a)
{
    CNum6 product;
    CNum::MultiplyExact(a, Hundred(), product, false);
    return product;
}

CNum6 Sum(std::initializer_list<CNum6> terms)
{
    CNum6 sum;
    for (const CNum6& t : terms)
        CNum::Add(sum, t, sum);
    return sum;
}

class CKeyRatioComputation
{
public:
    // The form is read once here, so all rows of one computation come from the same kind of income
    // statement.
    explicit CKeyRatioComputation(CNyckeltalSource& source)
        : m_source(source), m_form(GetBokfData().m_IncomeStatementForm.GetValue())
    {
    }

    // The income-statement row by name, 0 when missing.
    CNum6 Income(const char* name) { CNum6 a; IncomeRow(name, a); return a; }
    bool IncomeRow(const char* name, CNum6& amount)
    {
        amount = CNum6();
        bool found = false;
        // The source writes to a local value, so that amount stays 0 when the row is not found,
        // whatever the source did to its argument. An unknown form finds no rows.
        CNum6 value;
        if (m_form == FORM_BY_NATURE || m_form == FORM_ABBREVIATED)
            found = m_source.GetIncomeStatementRow(name, value);
        else if (m_form == FORM_BY_FUNCTION)
            found = m_source.GetFunctionStatementRow(name, value);
        if (found)
            amount = value;
        return found;
    }
    CNum6 Balance(const char* name) { CNum6 a; BalanceRow(name, a); return a; }
    bool BalanceRow(const char* name, CNum6& amount)
    {
        amount = CNum6();
        CNum6 value;
        if (!m_source.GetBalanceSheetRow(name, value))
            return false;
        amount = value;
        return true;
    }
    int Form() const { return m_form; }

private:
    CNyckeltalSource& m_source;
    int m_form;
};

// An empty text gives 0, so a company without entered share numbers counts as having no shares.
int WholeNumber(const CString& text) { return std::atoi(text); }

} // namespace

CNyckeltalSource& GetNyckeltalSource()
{
    return g_source ? *g_source : g_defaultSource;
}

CNyckeltalSource* SetNyckeltalSource(CNyckeltalSource* source)
{
    CNyckeltalSource* previous = g_source;
    g_source = source;
    return previous;
}

double CNyckeltalsHandler::GetLastValue(int index)
{
    // Gives 0 for an index out of range, and also for a ratio that has not been stored yet.
    return index >= 0 && index < kKeyRatioCount ? g_lastValues[static_cast<size_t>(index)] : 0.0;
}

void CNyckeltalsHandler::ResetLastValuesForTesting()
{
    g_lastValues.fill(0.0);
    g_computing = false;
}

void CNyckeltalsHandler::Compute(bool silent)
{
    // The flag is shared by all handlers, so a notice that leads back here through another handler
    // also stops.
    if (g_computing)
        return;
    g_computing = true;

    CNyckeltalSource& source = GetNyckeltalSource();
    const CBokfData& data = GetBokfData();
    CKeyRatioComputation r(source);
    // Must precede the row reads below. The function form needs no step here, since its rows come
    // from a statement built for the purpose.
    if (r.Form() == FORM_BY_NATURE)
        source.RecalculateIncomeStatement(7);
    else if (r.Form() == FORM_ABBREVIATED)
        source.RecalculateIncomeStatement(15);
    const CNum2 taxRate = data.CorporateTaxRate();

    // The balance sheet is calculated once for the ratios that read it, each calculation a pass
    // over every account of the chart: again only after a notice, whose update of the report
    // may have calculated the template in another way since.
    bool balanceSheetCalculated = false;
    auto calculateBalanceSheet = [&] {
        if (balanceSheetCalculated)
            return;
        source.RecalculateBalanceSheet(6);
        balanceSheetCalculated = true;
    };

    // Stores a computed ratio's text and last value, announcing a change unless silent.
    auto store = [&](int index, const CNum& value, auto asType) {
        const CString name = KeyRatioName(index);
        // The text is set before the notice, so a listener that asks this handler for it gets the
        // new one.
        m_KeyRatioTexts[name] = value.FormatText(NUMFMT_DEFAULT, NUMCHAR_SETTING);
        double& last = g_lastValues[static_cast<size_t>(index)];
        if (silent) {
            last = value.AsDouble();
            return;
        }
        // The last value is kept as a double and is brought back to the ratio's own type here, so
        // that binary fractions of a number such as 12.3 do not count as a change.
        const decltype(asType) lastValue(last);
        if (value != lastValue) {
            last = value.AsDouble();
            balanceSheetCalculated = false;
            source.OnKeyRatioChanged(name);
        }
    };

    // Profit margin.
    {
        CNum6 result;
        CNum6 netSales;
        if (r.IncomeRow("Resultat efter finansiella poster", result) && r.IncomeRow("Nettoomsättning", netSales)) {
            CNum1E value;
            // A result of 150 on sales of 1200 gives 15000 / 1200 = 12.5. With sales of 0 the
            // division is skipped but the newly made value is still stored, so an earlier margin
            // does not remain.
            if (netSales != CNum6())
                value.DivideRoundToTenths(Times100(result), netSales);
            store(RATIO_PROFIT_MARGIN, value, CNum1E());
        }
    }
    // Earnings per share.
    {
        const int shares = WholeNumber(source.GetNumberOfAShares()) + WholeNumber(source.GetNumberOfBShares());
        CNum6 yearResult;
        // Without shares or without the row nothing is stored, and the ratio's text and last value
        // stay as they were.
        if (shares != 0 && r.IncomeRow("Årets resultat", yearResult)) {
            CNum0E value;
            value.DivideRoundToUnits(yearResult, CNum6(static_cast<double>(shares)));
            store(RATIO_EARNINGS_PER_SHARE, value, CNum0E());
        }
    }
    // Return on capital employed; K2 closings do not show it.
    if (data.m_Framework != FRAMEWORK_K2) {
        // Must come before the total is read, because the source returns the total its last
        // recalculation left.
        calculateBalanceSheet();
        const CNum6 total(source.GetBalanceSheetTotal());
        CNum6 capital = total;
        CNum::Subtract(capital, r.Balance("Avsättningar"), capital);
        CNum::Subtract(capital, r.Balance("Kortfristiga skulder"), capital);
        // Only the tax part of the untaxed reserves is deducted. With a total of 1000, provisions
        // 50, short-term liabilities 200, reserves 100 at a rate of 20 and credit-institution
        // debts 70, the capital is 1000 - 50 - 200 - 20 + 70 = 800. A missing row counts as 0.
        CNum::Subtract(capital, MulDiv(r.Balance("Obeskattade reserver"), taxRate, Hundred()), capital);
        CNum::Add(capital, r.Balance("Skulder till kreditinstitut"), capital);

        CNum6 financial;
        // Rows are found by exact name, and the function form has a different name for the
        // interest income row, hence the two lists.
        if (r.Form() == FORM_BY_FUNCTION)
            financial = Sum({r.Income("Resultat från andelar i koncernföretag"),
                             r.Income("Resultat från andelar i intresseföretag"),
                             r.Income("Resultat från övriga värdepapper och fordringar som är anläggningstillgångar"),
                             r.Income("Övriga ränteintäkter och liknande resultatposter")});
        else
            financial = Sum({r.Income("Resultat från andelar i koncernföretag"),
                             r.Income("Resultat från andelar i intresseföretag"),
                             r.Income("Ränteintäkter och liknande resultatposter"),
                             r.Income("Resultat från övriga värdepapper och fordringar som är anläggningstillgångar")});
        const CNum6 returnAmount = Sum({r.Income("Rörelseresultat"), financial});
        // Guards the division: with no capital the ratio is not stored. Negative capital is let
        // through and turns the sign of the ratio.
        if (!capital.HasNoValue() && capital.GetScaled() != 0) {
            CNum1E value;
            value.DivideRoundToTenths(Times100(returnAmount), capital);
            store(RATIO_RETURN_ON_CAPITAL, value, CNum1E());
        }
    }
    // Equity ratio.
    {
        // Does real work only if the previous ratio was skipped or its change was announced;
        // otherwise the sheet is still current.
        calculateBalanceSheet();
        CNum6 equity;
        if (r.BalanceRow("Eget Kapital", equity)) {
            CNum6 reserves;
            if (r.BalanceRow("Obeskattade reserver", reserves)) {
                CNum6 equityShare;
                // The rest of the reserves after tax counts as equity: with equity 300, reserves
                // 100 and a rate of 20, equity becomes 300 + 80 = 380, which on a total of 1000
                // gives 38.0. Without a reserves row, equity is used alone.
                CNum::Subtract(Hundred(), taxRate, equityShare);
                CNum::Add(equity, MulDiv(reserves, equityShare, Hundred()), equity);
            }
            const CNum6 total(source.GetBalanceSheetTotal());
            if (total != CNum6()) {
                CNum1 value;
                value.DivideRoundToTenths(Times100(equity), total);
                store(RATIO_EQUITY_RATIO, value, CNum1());
            }
        }
    }
    // The three result rows, then the balance-sheet total.
    for (int index : {RATIO_OPERATING_RESULT, RATIO_RESULT_AFTER_FINANCIAL, RATIO_NET_SALES}) {
        CNum0 value;
        // The ratio's name is also the name of its income-statement row. A missing row gives 0,
        // which is stored like another amount.
        value.RoundToUnits(r.Income(KeyRatioName(index)));
        store(index, value, CNum0());
    }
    {
        // The three ratios above may have sent notices, so the sheet may need calculating again
        // before its total is read.
        calculateBalanceSheet();
        CNum0 value;
        value.RoundToUnits(source.GetBalanceSheetTotal());
        store(RATIO_BALANCE_TOTAL, value, CNum0());
    }

    // Set after a silent run too, so that a later request for a text does not compute again. A
    // call turned away at the top leaves it unchanged.
    m_Computed = true;
    g_computing = false;
}

bool CNyckeltalsHandler::GetKeyRatioText(const char* name, CString& text)
{
    text.Empty();
    // The lookup comes first because the subscript below would insert an unknown name into the
    // map.
    if (!name || m_KeyRatioTexts.find(CString(name)) == m_KeyRatioTexts.end())
        return false;
    // If this is reached from a notice during the handler's first computation, Compute returns at
    // once and the text stored so far is given.
    if (!m_Computed)
        Compute(false);
    text = m_KeyRatioTexts[CString(name)];
    return true;
}
