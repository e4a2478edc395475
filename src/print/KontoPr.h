#pragma once

// The account summary ("Kontosammanställning"): every account of the chart with its opening
// balance, the vouchers' and the closing transactions' debit and credit, the balances before
// and after the closing transactions, the previous year's balance and the ready mark. Also the
// base of the four chart printouts with what their layouts share.

#include "print/PrintData.h"
#include "values/Num.h"

class CPrintHandler;

// What the chart printouts share: the table font at a percentage of its size, amounts grouped
// (an empty one prints as nothing), the start and end of their own section, and the empty line
// between account classes.
class CAccountPrintout : public CPrintData
{
public:
    bool PrintPageFooter(int value, int pageInSection) override;

protected:
    void SetTableFont(int percent, bool bold = false);
    // EndSection and a fresh page unless the current one is empty.
    void BeginPrintout(int percent);
    static CString Amount(const CNum& value);
    // At a change to class 2, 3 or 9, or to class 1 after the first account: an empty line.
    void SeparateClass(int accountClass);
    // "%d %s" of an account, shortened to the range.
    CString AccountText(int number, const char* name, int x1, int x2);

private:
    int m_class = -1;
    bool m_first = true;
};

class CKontoPr : public CAccountPrintout
{
public:
    explicit CKontoPr(bool onlyWithBalance = true, bool transactionColumns = true)
        : m_onlyWithBalance(onlyWithBalance), m_transactionColumns(transactionColumns)
    {
    }

    bool PrintPageHeading(int value, int pageInSection) override;
    int Print(int value) override;

    bool m_onlyWithBalance;
    bool m_transactionColumns;
};

// Adds the summary to a job as its page-header item and itself (the job owns it). The first
// option is on for mode 1, the second for second == 1.
void AddAccountSummaryToJob(CPrintHandler& job, int mode, int second);
