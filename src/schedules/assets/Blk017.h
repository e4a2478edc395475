#pragma once

// The year's acquisitions "017" and disposals "018" of one asset group: one asset a row over as
// many pages as needed, each later page carrying the previous page's totals in row 0. Both feed
// the fixed-asset accounts schedule 016, take rows from the fixed-asset register import (the
// import mark then asks before the first change) and give a row to every project-costing
// schedule 009 linked to them. What the two share lives in CAssetRowSchedule.

#include "schedules/assets/ImportMarkedSchedule.h"

#include <array>

class CImportValues;

constexpr int k017Rows = 35;
constexpr int k018Rows = 27;

// What the two schedules differ in for the shared mechanics.
struct AssetRowColumns
{
    int typeIndex;
    int rows;
    int columns[6];     // the six row columns, in row order
    int textColumn;     // the description a linked project gives
    int amountColumn;   // the amount a linked project gives
    int importGroup;    // IMPGROUP_ACQUISITIONS or IMPGROUP_DISPOSALS
    int lastCell;       // the last row cell's local id on the last page (grid descriptor)
    int recalcId;       // recalculated after a row move
};

extern const AssetRowColumns k017Columns;
extern const AssetRowColumns k018Columns;

// The fields every page of the two has besides its own rows.
class CAssetRowPage : public CBlkVariabler
{
public:
    explicit CAssetRowPage(CBlkData2Multi* owner);

    void DeclareFields(int page) override;

    CBlkString totalCaption;  // 15000
    CBlkNum0 importFlag;      // 16000
    CBlkString importNote;    // 16010
};

class CAssetRowSchedule : public CImportMarkedSchedule
{
public:
    explicit CAssetRowSchedule(const AssetRowColumns& columns);

    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    bool AcceptLink(int type, int instance, int nodeId) override;
    void RefreshFromLinked(int type, int instance, int flag) override;
    void OnChildRowReleased(int childType, int childInstance, int row) override;
    void OnRowTableChanged(int row, bool deleted) override;
    void ImportRows(const CBlk2Create& creator, const CImportGroups& groups, int& position) override;
    void ClearAll() override;

    void MarkCarryRowsUsed();
    // Writes one register asset into the first free row (a page added when none is free);
    // false when no row is left.
    virtual bool ImportRegisterRow(const CImportValues& record) = 0;

    CAssetRowPage* RowPage(int i) const { return static_cast<CAssetRowPage*>(GetPage(i)); }
    const AssetRowColumns& Columns() const { return m_columns; }

protected:
    CBlkNum0* ImportFlag(int page) const override
    {
        return page >= 0 && page < static_cast<int>(m_pages.size()) ? &RowPage(page)->importFlag : nullptr;
    }
    // A free row taken for an import: its page and its row on the page; false when none is left.
    bool TakeImportRow(int& page, int& r);
    // The row table sized to the pages, the carry rows reserved, optionally the mark copied.
    void AfterPageAdded(bool copyImportMark);
    // The import caption of every page shown or hidden by its mark.
    void ShowImportCaptions();
    // The row's description and amount a linked project fills, and the emptying of a row.
    virtual CBlkString& RowText(int page, int r) = 0;
    virtual CBlkNum2E& RowAmount(int page, int r) = 0;
    virtual void ClearRow(int page, int r) = 0;
    // The changed field's page and row when it is one of the row cells.
    bool RowOfField(int id, int& page, int& r, int& column);
    void SetDisplayState(int id, int state);

    const AssetRowColumns& m_columns;
    BlkGridDescriptor m_grid[2] = {};
};

// ---- 017 ----------------------------------------------------------------------------------------

class CBlk017Variabler : public CAssetRowPage
{
public:
    explicit CBlk017Variabler(CBlkData2Multi* owner) : CAssetRowPage(owner) {}

    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;
    // One finding for every date of the page outside the fiscal year.
    void AddDateChecks(CCheckList* checks, CBlkData2& schedule, int page);

    std::array<CBlkDate, k017Rows> date;          // 1000 + r
    std::array<CBlkString, k017Rows> description; // 1100 + r
    std::array<CBlkString, k017Rows> voucher;     // 1200 + r
    std::array<CBlkNum0E, k017Rows> quantity;     // 1300 + r
    std::array<CBlkDate, k017Rows> soldDate;      // 1400 + r
    std::array<CBlkNum2E, k017Rows> value;        // 1500 + r
    CBlkNum2E total;                              // 1600
};

class CBlk017 : public CAssetRowSchedule
{
public:
    CBlk017();

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    void Calculate(int group, int changedId) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    bool AddPage(bool ask) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return true; }
    bool ImportRegisterRow(const CImportValues& record) override;

    // The last page's total; empty without a page.
    CNum2 CarriedTotal() const;
    CBlk017Variabler* Page(int i) const { return static_cast<CBlk017Variabler*>(GetPage(i)); }

protected:
    CBlkString& RowText(int page, int r) override { return Page(page)->description[static_cast<size_t>(r)]; }
    CBlkNum2E& RowAmount(int page, int r) override { return Page(page)->value[static_cast<size_t>(r)]; }
    void ClearRow(int page, int r) override;
};
