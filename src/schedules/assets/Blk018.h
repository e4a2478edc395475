#pragma once

// The year's disposals "018" of one asset group: date, description, acquisition date and value,
// accumulated depreciation and sale price a row; the gain or loss of the disposals, the closing
// entry that books the assets out, and for 016 the values of the assets sold and of those
// scrapped (an asset with a sale price above 0 counts as sold).

#include "schedules/assets/Blk017.h"

class CBlk018Variabler : public CAssetRowPage
{
public:
    explicit CBlk018Variabler(CBlkData2Multi* owner) : CAssetRowPage(owner) {}

    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;

    CBlkLongE assetAccount;                         // 1000
    CBlkLongE accumulatedAccount;                   // 1010
    CBlkLongE spareAccount;                         // 1020 (stored only)
    CBlkLongE gainAccount;                          // 1030
    CBlkLongE lossAccount;                          // 1040
    std::array<CBlkDate, k018Rows> date;            // 1050 + r
    std::array<CBlkString, k018Rows> description;   // 1150 + r
    std::array<CBlkDate, k018Rows> acquired;        // 1250 + r
    std::array<CBlkNum2E, k018Rows> value;          // 1350 + r
    std::array<CBlkNum2E, k018Rows> depreciation;   // 1450 + r
    std::array<CBlkNum2E, k018Rows> salePrice;      // 1550 + r
    CBlkNum2E totalValue;                           // 1650
    CBlkNum2E totalDepreciation;                    // 1660
    CBlkNum2E totalSale;                            // 1670
    CBlkNum2E gain;                                 // 1680
    CBlkNum2E loss;                                 // 1690
};

class CBlk018 : public CAssetRowSchedule
{
public:
    CBlk018();
    bool ReadData(CPCacheFile& file) override;

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    void Calculate(int group, int changedId) override;
    void ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2) override;
    bool AddPage(bool ask) override;
    CNum2 GetTotal(int account) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void OnFieldFocused(int id) override;
    void AddClosingChecks(CCheckList* checks) override;
    void Recalc(bool modified) override;
    bool UsesAccountField() override { return false; }
    bool ImportRegisterRow(const CImportValues& record) override;

    void PropagateAccounts();
    void PropagateGainLoss();
    CBlk018Variabler* Page(int i) const { return static_cast<CBlk018Variabler*>(GetPage(i)); }

    // Rebuilt by every calculation, not stored.
    CNum2 soldValue;
    CNum2 scrappedValue;
    CNum2 soldDepreciation;
    CNum2 scrappedDepreciation;

protected:
    CBlkString& RowText(int page, int r) override { return Page(page)->description[static_cast<size_t>(r)]; }
    CBlkNum2E& RowAmount(int page, int r) override { return Page(page)->value[static_cast<size_t>(r)]; }
    void ClearRow(int page, int r) override;
};
