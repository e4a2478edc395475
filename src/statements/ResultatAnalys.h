#pragma once

// The result analysis ("Resultatanalys"): the year's income-statement accounts regrouped into 48
// fixed rows (income, cost of goods, value added and its share of income, personnel, premises,
// operating, administration, transport, selling and other costs, and the results before
// depreciation, financial items and appropriations), each with the current year, the change in
// percent (sum rows), the previous year and, on request, the budget. Amounts are turned so that
// income is positive. The balances are taken when the object is made; nothing is stored.

#include "print/PrintData.h"
#include "platform/text/String.h"
#include "values/Num.h"

#include <array>
#include <vector>

struct ResultAnalysisRow
{
    CString name;
    int computed = 0;
    std::vector<unsigned> accounts;
    CNum current{0.0};
    CNum previous{0.0};
    CNum budget{0.0};
    CString change;
    int percentRow = 0;
    int ruleAbove = 0;
    int spaceAfter = 0;
    // Rows of the same analysis summed into this one; a percent row's part, then its whole.
    std::vector<ResultAnalysisRow*> members;

    // The fields, and the interval text expanded into its account numbers (above 9999 dropped).
    void Setup(const char* rowName, const char* intervals, int isComputed, int hasRuleAbove, int hasSpaceAfter);
    // The other row's three amounts, each rounded to the report unit (kept in kronor), added.
    void AddRoundedRow(const ResultAnalysisRow& row);
    // The members added (a percent row adds nothing), then the change against the previous year.
    void Recompute();
    // Column 0 current, 1 previous, 2 budget: the first member's share of the second, "#"
    // without two members.
    CString GetPercentText(int column) const;
    const CNum& Amount(int column) const;
    bool HasAccount(unsigned number) const;
};

class CResultatAnalys : public CPrintData
{
public:
    static constexpr int kRowCount = 48;

    explicit CResultatAnalys(int withBudget);
    ~CResultatAnalys() override;

    // The layout: the column heading, the rows, a page break.
    int Print(int printFlags) override;
    // The closing's page header titled "Resultatanalys", then two lines.
    bool PrintPageHeading(int printFlags, int pageInSection) override;

    // The rows from the table, the chart's balances added to them, the computed rows worked out.
    void BuildRows();
    // The first row whose accounts hold the base account (given as text); null outside
    // 1000..9999 or in no row.
    ResultAnalysisRow* FindRowForAccount(const char* baseAccount);

    ResultAnalysisRow& Row(int index) { return m_rows[static_cast<size_t>(index)]; }
    int WithBudget() const { return m_withBudget; }

private:
    int m_withBudget;
    std::array<ResultAnalysisRow, kRowCount> m_rows;
};

// The amount in the report unit: unchanged in kronor, else whole kronor rounded half away from
// zero to the unit, as a number of units or (without inUnits) back in kronor.
CNum0 RoundToAmountUnit(const CNum& amount, bool inUnits);
// The amount as a grouped whole number of the report unit.
CString FormatUnitAmount(const CNum& amount);
// The part's share of the whole in percent with two decimals; "" for nothing of nothing, "*"
// without a whole or with unlike signs, ">>" and "<<" beyond 10000 either way.
CString PercentOf(const CNum& part, const CNum& whole);
// The change from the previous amount relative to its size, in percent with one decimal; the
// same markers as PercentOf.
CString PercentChange(const CNum& current, const CNum& previous);
// " %" behind a number; markers and empty texts unchanged.
CString AppendPercentSign(const CString& text);
