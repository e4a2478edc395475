#pragma once

// The older doubtful-receivables form "012Gml": up to 30 invoices with their net amount before
// and after the write-down and the remaining receivable including VAT; the VAT of the doubtful
// receivables and the written-down amount follow, and the ledger check proposes the closing
// postings. Opened, computed and saved in the closings that hold it; new closings use the
// newer schedule.

#include "schedules/balances/BalanceFields.h"

#include <array>

class CBlk012Gml : public CBlkData2
{
public:
    static constexpr int kRows = 30;

    CBlk012Gml();

    int OnButton(int /*controlId*/) override { return 1; }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int all, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(); }
    void ClearAll() override;

    std::array<CBlkString, kRows> customer;       // 1000 + r
    std::array<CBlkString, kRows> number;         // 1100 + r
    std::array<CBlkDate, kRows> invoiceDate;      // 1200 + r
    std::array<CBlkNum2E, kRows> before;          // 1300 + r
    std::array<CBlkNum2E, kRows> after;           // 1400 + r
    std::array<CBlkNum2E, kRows> remaining;       // 1500 + r
    CBlkNum2E beforeTotal;                        // 1600
    CBlkNum2E afterTotal;                         // 1610
    CBlkNum2E remainingTotal;                     // 1620
    CBlkNum2E vatTotal;                           // 1630
    CBlkNum2E writtenDown;                        // 1640
};

// The remaining receivable against the account's closing balance, with the VAT and the
// written-down amount as postings without an account; the number of records.
int BuildLedgerDifferences(int account, LedgerDifferences& out, const CNum2& remaining, const CNum2& vat,
                           const CNum2& writtenDown);
