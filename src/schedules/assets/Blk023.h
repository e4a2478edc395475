#pragma once

// The inventory item lists: "023", one item a row over as many pages as needed (32 rows a page,
// each later page carrying the previous page's totals in row 0), with the acquisition value, the
// real value and the lower of the two by the lowest-value principle; and the older one-page form
// "023Gml" without the lowest-value column. Each feeds one row of an inventory valuation (024 or
// 024GML) with its title, its number and its totals.

#include "schedules/framework/BlkData2Multi.h"

#include <array>

constexpr int k023Rows = 32;

// What the inventory lists and valuations share.
namespace inventory {

// The header step of a calculation: the account is verified when it changed, or on a plain
// recalculation when it holds one.
void CheckHeaderAccount(CBlkData2& schedule, int group, int changedId);
// The title and the number a list gives the valuation it feeds (requester), else an empty text.
void ProvideListText(CBlkData2& list, int valuationType, int requesterType, int id, CBlkString& out);
// The account findings of the header account, then one finding of a missing acquisition value
// at the field (none for -1).
void AddInventoryChecks(CBlkData2& schedule, CCheckList* checks, int missingField, int severity, int code,
                        const CString& text);

} // namespace inventory

class CBlk023Variabler : public CBlkVariabler
{
public:
    explicit CBlk023Variabler(CBlkData2Multi* owner);

    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;

    CBlkString basis;                                // 1000
    std::array<CBlkString, k023Rows> description;    // 1010 + r
    std::array<CBlkNum2E, k023Rows> quantity;        // 1110 + r
    std::array<CBlkString, k023Rows> unit;           // 1210 + r
    std::array<CBlkNum2E, k023Rows> unitCost;        // 1310 + r
    std::array<CBlkNum2E, k023Rows> total;           // 1410 + r
    std::array<CBlkNum2E, k023Rows> real;            // 1510 + r
    std::array<CBlkNum2E, k023Rows> lowest;          // 1700 + r
    CBlkString caption;                              // 1600
    CBlkNum2E sumTotal;                              // 1610
    CBlkNum2E sumReal;                               // 1620
    CBlkNum2E sumLowest;                             // 1630
};

class CBlk023 : public CBlkData2Multi
{
public:
    CBlk023();

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    void Recalc(bool modified) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    void ProvideLinkedText(int requesterType, int id, CBlkString& out) override;
    CNum2 GetTotal(int account) override;
    void SetScheduleNumber(const char* text) override;
    void AddClosingChecks(CCheckList* checks) override;
    void ClearAll() override;

    // The id of the first row total that is empty beside a real value (rows from 1 on pages
    // after the first), -1 when every such row has one.
    int FindMissingAcquisitionValue() const;
    CBlk023Variabler* Page(int i) const { return static_cast<CBlk023Variabler*>(GetPage(i)); }

private:
    BlkGridDescriptor m_grid[2] = {};
};

class CBlk023Gml : public CBlkData2
{
public:
    CBlk023Gml();

    int OnButton(int /*controlId*/) override { return 1; }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int group, int changedId) override;
    void ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2) override;
    void ProvideLinkedText(int requesterType, int id, CBlkString& out) override;
    CNum2 GetTotal(int account) override;
    void SetScheduleNumber(const char* text) override;
    void ClearAll() override;

    CBlkString basis;                                // 1000
    std::array<CBlkString, k023Rows> description;    // 1010 + r
    std::array<CBlkNum2E, k023Rows> quantity;        // 1110 + r
    std::array<CBlkString, k023Rows> unit;           // 1210 + r
    std::array<CBlkNum2E, k023Rows> unitCost;        // 1310 + r
    std::array<CBlkNum2E, k023Rows> total;           // 1410 + r
    std::array<CBlkNum2E, k023Rows> real;            // 1510 + r
    CBlkNum2E sumTotal;                              // 1610
    CBlkNum2E sumReal;                               // 1620

private:
    BlkGridDescriptor m_grid[2] = {};
};
