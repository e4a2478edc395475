#pragma once

// "073", cost types: the booked costs that are not deductible, listed by the accounts that the
// chart maps to the tax-return codes for other booked costs and write-downs of financial
// assets, over as many pages as the accounts need (each later page carries the previous one's
// sum), and a small table of partly non-deductible costs with their non-deductible VAT. The
// listing is rebuilt from the ledger at every calculation; its total goes to the tax
// computation, the tax cost and the tax allocation reserves, and the tax-return export asks it
// for the amounts by code.

#include "schedules/framework/BlkData2Multi.h"
#include "schedules/tax/TaxSchedule.h"

#include <array>
#include <vector>

class CBlk073;

class CBlk073Variabler : public CBlkVariabler
{
public:
    static constexpr int kRows = 28;

    explicit CBlk073Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner) {}

    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override;
    bool HasAccountField() override { return false; }

    // changedId as page 0's ids: a change on a later page computes nothing of the table.
    void Calculate(int changedId, int page);
    CNum2 ComputePageTotal();
    // 1560 plus 1550; empty only when both are.
    CNum2 GetSpecTotal() const;
    void ClearListing();

    std::array<CBlkString, 5> headings;  // 1790, 1800, 1770, 1810, 1820
    std::array<CBlkString, kRows> codeText;        // 1000 + r
    std::array<CBlkLongE, kRows> account;          // 1050 + r
    std::array<CBlkString, kRows> text;            // 1100 + r
    std::array<CBlkNum2E, kRows> accountBalance;   // 1150 + r
    std::array<CBlkNum2E, kRows> codeBalance;      // 1200 + r
    CBlkString sumCaption;                          // 1760
    CBlkNum2E pageTotal;                            // 1300
    CBlkString caption;                             // 1780
    CBlkNum0E button;                               // 1750
    std::array<CBlkString, 3> costType;             // 1400 + i
    std::array<CBlkNum2E, 3> booked;                // 1450 + i
    std::array<CBlkNum2E, 3> nonDeductible;         // 1500 + i
    std::array<CBlkNum2E, 3> vatRate;               // 1600 + i
    std::array<CBlkNum2E, 3> vatBase;               // 1650 + i
    std::array<CBlkNum2E, 3> vat;                   // 1700 + i
    CBlkNum2E nonDeductibleSum;                     // 1560
    CBlkNum2E vatSum;                               // 1550

private:
    int m_page = 0;
};

class CBlk073 : public CBlkData2Multi, public CTaxAdjustmentSupplier
{
public:
    CBlk073();

    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    bool ReadData(CPCacheFile& file) override;
    void RecalculateAll() override;
    void Calculate(int all, int changedId) override;
    void OnCreatedInTree() override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    bool UsesAccountField() override { return false; }
    int CanAddPage() override { return 0; }
    // Pages come and go only by the listing's fill and by reading a file: neither may start a
    // fill that removes the page being added, so a change of pages computes nothing by itself.
    void Recalc(bool /*modified*/) override {}
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;

    CBlk073Variabler* Page(int index) const { return static_cast<CBlk073Variabler*>(GetPage(index)); }

    // ---- the total in the schedules that use it ----
    // The last page's sum (0 without a page).
    CNum2 GetScheduleTotal() override;
    void PushToTaxComputation(bool recalc);
    void PushToTaxCost(CBlkData2& taxCost, bool recalc);
    void PushToAllTaxCost(bool recalc);
    void PushToAllTaxAllocation(bool recalc);
    void DeliverToTaxComputation(bool recalc) override { PushToTaxComputation(recalc); }
    void DeliverToTaxCost(CBlkData2& taxCost, bool recalc) override { PushToTaxCost(taxCost, recalc); }
    // The amounts of 7653 (with the cost-type table) and 7652 as costs, for the tax-return
    // export; answers their number.
    int GetSruAmounts(std::vector<CString>& codes, std::vector<CNum2>& amounts);
    // The same pairs for the export's one operation (at most 20).
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;

    // ---- the listing ----
    void RefreshListing();
    bool FillFromLedger(bool listAccounts);
    bool FillCodeSection(int code, const CString& text, int& row, bool listAccounts);
    void RegisterCodeUse();
};
