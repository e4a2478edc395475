#pragma once

// The loans "034": one row per loan with the lender, the loan number, the date from which
// interest accrues, the rate, the debt and the interest accrued up to the closing date, over
// pages of 35 rows. Every later page starts with the carried total of the page before, so the
// last page's total is the schedule's; it is compared with the header account.

#include "schedules/balances/BalanceFields.h"

#include <array>

constexpr int k034Rows = 35;

class CBlk034Variabler : public CBlkVariabler
{
public:
    using CBlkVariabler::CBlkVariabler;

    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;
    void ClearPageExtra(int /*page*/) override {}

    std::array<CBlkString, k034Rows> lender;     // 1000 + i
    std::array<CBlkString, k034Rows> loanNumber; // 1100 + i
    std::array<CBlkDate, k034Rows> from;         // 1200 + i
    std::array<CBlkNum2E, k034Rows> rate;        // 1300 + i
    std::array<CBlkNum2E, k034Rows> debt;        // 1400 + i
    std::array<CBlkNum0E, k034Rows> interest;    // 1500 + i
    CBlkNum0E total;                             // 1600
    CBlkString caption;                          // 1610
};

class CBlk034 : public CBlkData2Multi
{
public:
    static constexpr int kAddPageButton = 300;
    static constexpr int kNewPageDialogButton = 11;

    CBlk034();

    std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk034Variabler>(this); }
    const int* GetOwnLayoutResourceIds() override;
    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int group, int changedId) override;
    void Recalc(bool /*modified*/) override { Calculate(0, 0); }
    int CompareWithLedger(LedgerDifferences& out) override { return balancefields::CompareAccountTotals(*this, out); }
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return true; }
    bool AddPage(bool ask) override;
    void ClearAll() override;

    CBlk034Variabler* Page(int i) const { return static_cast<CBlk034Variabler*>(GetPage(i)); }

private:
    BlkGridDescriptor m_grid[2] = {};
};
