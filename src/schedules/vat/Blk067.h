#pragma once

// "067": the user's notes of the monthly VAT returns of the fiscal year, two pages of six
// reporting periods: the return's figures, the payment and its difference, and the
// reconciliation against the EU sales list, the booked turnover and the booked EU acquisitions.

#include "schedules/framework/BlkData2Multi.h"

#include <array>

constexpr int k067Columns = 6;
constexpr int k067ReturnRows = 13;
constexpr int k067PaymentRows = 2;
constexpr int k067ReconciliationRows = 7;

class CBlk067Variabler : public CBlkVariabler
{
public:
    explicit CBlk067Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner) {}

    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override;
    void InitPage(int page);
    void LockComputedFields();
    void UnlockTextFields();
    void SetRowLabels();
    void CalculatePage();
    void ShiftRowsFromOldFormat();

    std::array<CBlkString, k067Columns> captions;
    std::array<CBlkString, k067ReturnRows> returnLabels;
    std::array<CBlkString, k067PaymentRows> paymentLabels;
    std::array<CBlkString, k067ReconciliationRows> reconciliationLabels;
    std::array<std::array<CBlkNum0E, k067ReturnRows>, k067Columns> returns;
    std::array<std::array<CBlkNum0E, k067PaymentRows>, k067Columns> payments;
    std::array<std::array<CBlkNum0E, k067ReconciliationRows>, k067Columns> reconciliation;
    std::array<CBlkDate, k067Columns> paidDates;
    std::array<CBlkString, k067Columns> paidVouchers;
    std::array<CBlkDate, k067Columns> differenceDates;
    std::array<CBlkString, k067Columns> differenceVouchers;
    std::array<CBlkString, 4> notes;

private:
    int m_page = -1;
};

class CBlk067 : public CBlkData2Multi
{
public:
    CBlk067();

    void AdjustLayout(RawLayout* raw) override;
    void InitNew() override;
    void Calculate(int group, int changedId) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void InitFromClosingData() override;
    bool UsesAccountField() override { return false; }
    int CanAddPage() override { return 0; }
    void OnLoaded() override;
    void ClearAll() override;
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;

    CBlk067Variabler* Page(int i) const { return static_cast<CBlk067Variabler*>(GetPage(i)); }
};

// Column bases of the three blocks.
extern const int k067ReturnBases[k067Columns];
extern const int k067PaymentBases[k067Columns];
extern const int k067ReconciliationBases[k067Columns];
