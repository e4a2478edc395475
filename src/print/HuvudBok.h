#pragma once

// The general ledger ("Huvudbok") of the closing: for every account of the chart within a range,
// its opening balance, the bookkeeping's voucher rows and the closing transactions' rows in date
// order, the sums and the closing balance.

#include "print/PrintData.h"
#include "print/PrintHandler.h"
#include "values/Num.h"

#include <map>
#include <vector>

// One printed row.
struct CVerRad
{
    CString voucher;   // the transaction's id
    CString date;      // year-month-day
    CString text;      // the transaction's text, "/" and the row's text
    CNum2 debit;
    CNum2 credit;
    int notBooked = 0;  // the transaction is "Bokföres ej"
    int isVoucher = 0;  // the row comes from the bookkeeping's vouchers
    int rowKind = 0;    // 0 ordinary, 1 added, 2 removed
};

// The print central's options.
class CHuvudBokPrintInfoStruct : public CPrintInfoStruct
{
public:
    bool m_onlyClosingTransactions = false;  // "Endast bokslutstransaktioner"
    bool m_leaveOutNotBooked = false;        // leaves out the transactions "Bokföres ej"
    int m_firstAccount = 0;
    int m_lastAccount = 0;
};

class CHuvudBok : public CPrintData
{
public:
    bool PrintPageHeading(int value, int pageInSection) override;
    int PrintWithSettings(CPrintInfoStruct* settings) override;
    int Print(int value) override;

    // The rows of every account, rebuilt for each print.
    void BuildRowMap(bool onlyClosingTransactions);
    const std::map<int, std::vector<CVerRad>>& RowMap() const { return m_rows; }

private:
    void PrintAmount(const CNum2& amount);
    void PrintBody(const CHuvudBokPrintInfoStruct* options);

    std::map<int, std::vector<CVerRad>> m_rows;
};
