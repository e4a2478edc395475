#pragma once

// "Omsättning enligt momsdeklaration" (type 102, code "111"): per monthly reporting period the
// turnover and VAT of the VAT return, the VAT to pay and its payment, and the reconciliation
// with the booked turnover, the booked EU acquisitions and the EU sales list, over two or three
// pages of six months with a "Summa" column carried through the pages.

#include "schedules/framework/BlkData2Multi.h"

#include <array>

constexpr int k111Rows = 28;
constexpr int k111Columns = 6;

class CBlk111Variabler : public CBlkVariabler
{
public:
    explicit CBlk111Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner) {}

    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override;
    void InitPage(int page);
    void CalculatePage(int page);

    std::array<CBlkString, k111Columns> captions;  // 3100, 3110 ... 3150
    std::array<CBlkString, 4> notes;               // 1190 ... 1220
    // The amount cells of every row (unused for the date and voucher rows) and the "Summa".
    std::array<std::array<CBlkNum0E, k111Columns>, k111Rows> amounts;
    std::array<CBlkNum0E, k111Rows> sums;
    std::array<std::array<CBlkDate, k111Columns>, 2> dates;
    std::array<std::array<CBlkString, k111Columns>, 2> vouchers;
};

class CBlk111 : public CBlkData2Multi
{
public:
    CBlk111();

    void InitNew() override;
    void Calculate(int group, int changedId) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void InitFromClosingData() override { InitPages(); }
    bool UsesAccountField() override { return false; }
    int CanAddPage() override { return 0; }
    void ClearAll() override;
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;

    CBlk111Variabler* Page(int i) const { return static_cast<CBlk111Variabler*>(GetPage(i)); }
    // The captions of every page; the page count follows the fiscal year's months.
    void InitPages();
};

// The months of the fiscal year (0 when either date is missing or invalid).
int FiscalYearMonths();
