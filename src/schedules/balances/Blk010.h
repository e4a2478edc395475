#pragma once

// The cash count "010": the notes and coins counted by denomination, the unposted items that
// belong to the cash, the balance by count against the ledger balance of the cash account, and
// a short attestation. It can feed the liquid-funds schedule with its balance and label.

#include "schedules/balances/BalanceFields.h"

#include <array>

class CBlk010 : public CBlkData2
{
public:
    static constexpr int kDenominations = 8;
    static constexpr int kItems = 6;

    CBlk010();

    int OnButton(int /*controlId*/) override { return 1; }
    void RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/) override {}
    void Calculate(int all, int changedId) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    void ProvideLinkedText(int requesterType, int id, CBlkString& out) override;
    int CompareWithLedger(LedgerDifferences& out) override { return balancefields::CompareAccountTotals(*this, out); }
    CNum2 GetTotal(int /*account*/) override { return fixedBalance; }
    void SetScheduleNumber(const char* text) override;
    void AddClosingChecks(CCheckList* checks) override { balancefields::AddAccountAndBalanceChecks(*this, checks); }
    void ClearAll() override;

    std::array<CBlkNum0E, kDenominations> counts;   // 1000, 1020, ... 1140
    std::array<CBlkNum2E, kDenominations> amounts;  // 1010, 1030, ... 1150
    CBlkNum2E sum;                                  // 1180
    std::array<CBlkString, kItems> itemTexts;       // 1190..1195
    std::array<CBlkNum2E, kItems> itemAmounts;      // 1200..1205
    CBlkNum2E countedBalance;                       // 1210
    CBlkNum2E ledgerBalance;                        // 1220
    CBlkNum2E difference;                           // 1230
    CBlkDate countDate;                             // 1240
    CBlkNum2E fixedBalance;                         // 1250
    CBlkString countedBy;                           // 1260
    CBlkString certifiedBy;                         // 1270
};
