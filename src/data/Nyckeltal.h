#pragma once

// The key ratios of the closing (profit margin, earnings per share, return on capital
// employed, equity ratio, operating result, result after financial items, balance-sheet total
// and net sales), computed from named rows of the statement templates and kept as texts for
// the annual report.
//
// The statement templates, the company data and the annual report live above this library;
// they answer through a CNyckeltalSource that the program registers.

#include "data/SaldoFromRadID.h"

class CNyckeltalSource
{
public:
    virtual ~CNyckeltalSource() = default;

    // Recalculate the income-statement or the balance-sheet template with an option value.
    virtual void RecalculateIncomeStatement(int /*options*/) {}
    virtual void RecalculateBalanceSheet(int /*options*/) {}
    // The amount of the template row with exactly this name; false when there is none.
    virtual bool GetIncomeStatementRow(const char* /*name*/, CNum& /*amount*/) { return false; }
    virtual bool GetBalanceSheetRow(const char* /*name*/, CNum& /*amount*/) { return false; }
    // The row of a function-classified income statement built and computed for the purpose.
    virtual bool GetFunctionStatementRow(const char* /*name*/, CNum& /*amount*/) { return false; }
    // The balance-sheet template's total as its last recalculation left it.
    virtual CNum2 GetBalanceSheetTotal() { return CNum2(); }
    // The company data's numbers of A and B shares, as entered.
    virtual CString GetNumberOfAShares() { return CString(); }
    virtual CString GetNumberOfBShares() { return CString(); }
    // The annual report updates the elements that show the ratio.
    virtual void OnKeyRatioChanged(const char* /*name*/) {}
};

// The registered source; a default one that knows no rows answers until one is registered.
CNyckeltalSource& GetNyckeltalSource();
// Registers a source (null: back to the default); returns the previous one. Not owned.
CNyckeltalSource* SetNyckeltalSource(CNyckeltalSource* source);

class CNyckeltalsHandler : public CSaldoFromRadID
{
public:
    CNyckeltalsHandler() = default;
    ~CNyckeltalsHandler() override = default;

    // Computes every key ratio into its text. Silent: the program-wide last values take the
    // new values without notices; otherwise each changed ratio is announced to the report.
    // A call made while a computation runs returns at once.
    void Compute(bool silent);
    // The text of a ratio by name, computing first (with notices) when this instance has not
    // computed yet. False, with "", for a name that is not a key ratio.
    bool GetKeyRatioText(const char* name, CString& text);

    // The last value of each ratio seen since the program started (in units), for tests.
    static double GetLastValue(int index);
    static void ResetLastValuesForTesting();
};
