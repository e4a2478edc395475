#pragma once

// "111_2" (type 120): the reconciliation of the VAT returns of the fiscal year per reporting
// period, monthly over up to three pages of six months or quarterly or yearly on one page: the
// boxes of the return, the payment, and the turnover, EU acquisitions and EC sales list
// against the booked figures, with a "Summa" column carried through the pages.

#include "schedules/framework/BlkData2Multi.h"

#include <array>

constexpr int k111_2Slots = 37;
constexpr int k111_2Columns = 6;

class CBlk111_2;

class CBlk111_2Variabler : public CBlkVariabler
{
public:
    explicit CBlk111_2Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner) {}

    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override;
    void InitPage(int page) { SetPeriodCaptions(page, false); }
    void SetPeriodCaptions(int page, bool applyKind);
    void LockByPeriodKind();
    // target := the sum of the signed source slots, per period column.
    void CombineRows(int target, std::initializer_list<int> sources);
    void CalculatePage(int page);

    CBlk111_2& Schedule() const;

    std::array<CBlkBoolF, 3> kind;   // 400, 410, 420
    std::array<CBlkString, 4> kindTexts; // 500 ... 503
    CBlkString kindName;             // 555
    std::array<CBlkString, k111_2Columns> captions; // 1010 ... 1060
    // The six period columns and "Summa" (index 6) of every slot; slots 25 and 26 have only
    // their "Summa" amount.
    std::array<std::array<CBlkNum0E, k111_2Columns + 1>, k111_2Slots> amounts;
    std::array<CBlkDate, k111_2Columns> dates;      // 3610 + 10c
    std::array<CBlkString, k111_2Columns> vouchers; // 3710 + 10c

private:
    int m_page = -1;
};

class CBlk111_2 : public CBlkData2Multi
{
public:
    CBlk111_2();

    void InitNew() override;
    int OnButton(int /*controlId*/) override { return 1; }
    bool ReadData(CPCacheFile& file) override;
    void AfterRead(int flag) override;
    bool SetPageCount(int /*n*/) override { return true; }
    void Calculate(int group, int changedId) override;
    void AdjustLayoutOffsets(int* table, int count) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void InitFromClosingData() override;
    bool UsesAccountField() override { return false; }
    int CanAddPage() override { return 0; }
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;

    CBlk111_2Variabler* Page(int i) const { return static_cast<CBlk111_2Variabler*>(GetPage(i)); }
    void SetMonthly();
    void SetQuarterly();
    void SetYearly();
    bool IsMonthly() const;
    bool IsQuarterly() const;
    bool IsYearly() const;
    void OnPeriodKindChanged(int id);
    bool ConfirmLeaveMonthly(int pageCount);
    // Adds or removes pages without asking until there are n.
    void ApplyPageCount(int n);

private:
    void SetKind(int which);
};

// Row base of a slot.
int Slot111_2Base(int slot);
