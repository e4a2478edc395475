#pragma once

// The depreciation schedules: one depreciable asset per row (acquisition date, description,
// acquisition value, depreciable amount, useful life or rate, accumulated depreciation before
// and through the tax year, the year's depreciation, book value) over up to 62 pages, the totals
// of each page carried into row 0 of the next. The equipment schedule "022" (27 rows a page) has
// six variants, of which the fixed-asset register import makes A, B, C, E and F for particular
// tax-depreciation groups (D is the general case); the plans "022DPlan" for buildings and
// "022Plan" for machinery and intangible assets (28 rows a page) follow the same design with
// columns of their own.

#include "schedules/framework/AssetImport.h"
#include "schedules/assets/ImportMarkedSchedule.h"
#include "schedules/framework/BlkData2Multi.h"

#include <array>
#include <vector>

class CBlk022;
class CImportValues;

constexpr int k022Rows = 27;
constexpr int kPlanRows = 28;
constexpr int kMaxDepreciationRows = 28;

// Variants as stored.
enum : int {
    VARIANT_022_D = 1,
    VARIANT_022_A = 2,
    VARIANT_022_B = 3,
    VARIANT_022_C = 4,
    VARIANT_022_E = 5,
    VARIANT_022_F = 6,
};

// The string-table texts of the period column's header (four tab-separated pieces).
enum : unsigned {
    IDS_022_PERIOD_YEARS = 61145,
    IDS_022_PERIOD_PERCENT = 61146,
    IDS_022_PERIOD_MONTHS = 61158,
};

// The SRU values a schedule gives the tax-product export: the count, the codes (emptied and
// filled here) and the amounts (an array of at least 20, added to).
class CSruValueSource
{
public:
    virtual ~CSruValueSource() = default;
    virtual void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) = 0;
};

enum class DepreciationKind { Equipment, BuildingsPlan, Plan };

// What the three schedules differ in: rows a page and the ids of their own columns.
struct DepreciationColumns
{
    DepreciationKind kind;
    int typeIndex;
    int rows;
    int description;       // 1080 or 1900
    int depreciable;       // 1250, 10000 or 2050
    int period;            // 1280 or 1950
    int depreciableTotal;  // 1755 or 1810
};

extern const DepreciationColumns kEquipmentColumns;
extern const DepreciationColumns kBuildingsPlanColumns;
extern const DepreciationColumns kPlanColumns;

// One page of a depreciation schedule.
class CDepreciationPage : public CBlkVariabler
{
public:
    CDepreciationPage(CBlkData2Multi* owner, const DepreciationColumns& columns);

    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;

    // The header of the period column from a string-table text split at its tabs.
    void SetPeriodColumnHeader(unsigned stringId);
    // The computed cells 1450, 1550 and 1650 editable (unlocked) or read-only; row 0 of later
    // pages stays read-only.
    void LockComputedCells(bool unlocked, int page);
    bool IsRowEmpty(int r) const;
    // The acquisition date of a row (the plan for machinery keeps it as a text).
    CPDate AcquisitionDate(int r) const;
    // Rows of files from before the period column took the page's hidden period.
    void ApplyOldPeriod();
    int PageIndex() const { return m_page; }
    int Rows() const { return m_columns.rows; }
    const DepreciationColumns& Columns() const { return m_columns; }

    CBlkString text;                     // 1015
    CBlkLongE assetAccount;              // 1025
    CBlkLongE accumulatedAccount;        // 1030
    CBlkLongE depreciationAccount;       // 1040
    CBlkBoolF unitYears;                 // 1035
    CBlkBoolF unitMonths;                // 15000
    CBlkBoolF unitPercent;               // 1045
    CBlkBoolF unlock;                    // 1036
    CBlkString unlockCaption;            // 1037
    CBlkString importNote;               // 16010
    CBlkNum0 importFlag;                 // 16000
    std::array<CBlkString, 4> periodHeader; // 1047, 2000, 2002, 2004
    CBlkNum2E oldPeriod;                 // 1020 (022 and 022Plan, hidden)
    CBlkString unused3000;               // 3000 (022, hidden)
    CBlkNum0E unused1760;                // 1760 (022Plan, hidden)
    std::array<CBlkDate, kMaxDepreciationRows> acquired;        // 1050 + r (022, 022DPlan)
    std::array<CBlkString, kMaxDepreciationRows> acquiredText;  // 1050 + r (022Plan)
    std::array<CBlkString, kMaxDepreciationRows> description;   // 1080 or 1900 + r
    std::array<CBlkNum0E, kMaxDepreciationRows> value;          // 1150 + r
    std::array<CBlkNum0E, kMaxDepreciationRows> depreciable;    // 1250, 10000 or 2050 + r
    std::array<CBlkNum2E, kMaxDepreciationRows> period;         // 1280 or 1950 + r
    std::array<CBlkNum0E, kMaxDepreciationRows> before;         // 1350 + r
    std::array<CBlkNum0E, kMaxDepreciationRows> year;           // 1450 + r
    std::array<CBlkNum0E, kMaxDepreciationRows> through;        // 1550 + r
    std::array<CBlkNum0E, kMaxDepreciationRows> book;           // 1650 + r
    std::array<CBlkNum0E, kMaxDepreciationRows> unused1250;     // 1250 + r (022Plan, hidden)
    CBlkString totalCaption;             // 15001
    CBlkNum0E totalValue;                // 1750
    CBlkNum0E totalDepreciable;          // 1755 or 1810
    CBlkNum0E totalBefore;               // 1770
    CBlkNum0E totalYear;                 // 1780
    CBlkNum0E totalThrough;              // 1790
    CBlkNum0E totalBook;                 // 1800

private:
    const DepreciationColumns& m_columns;
    int m_page = 0;
};

class CBlk022Variabler : public CDepreciationPage
{
public:
    explicit CBlk022Variabler(CBlkData2Multi* owner) : CDepreciationPage(owner, kEquipmentColumns) {}
};

class CBlk022DPlanVariabler : public CDepreciationPage
{
public:
    explicit CBlk022DPlanVariabler(CBlkData2Multi* owner) : CDepreciationPage(owner, kBuildingsPlanColumns) {}
};

class CBlk022PlanVariabler : public CDepreciationPage
{
public:
    explicit CBlk022PlanVariabler(CBlkData2Multi* owner) : CDepreciationPage(owner, kPlanColumns) {}
};

// What the three schedules share: pages, carried totals, the unit choice, the locks of imported
// data, the row chain, the ledger comparison and the register import.
class CDepreciationSchedule : public CImportMarkedSchedule, public CSruValueSource
{
public:
    explicit CDepreciationSchedule(const DepreciationColumns& columns);

    // ---- the framework's operations ----
    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    bool AddPage(bool ask) override;
    void ImportRows(const CBlk2Create& creator, const CImportGroups& groups, int& position) override;
    void ClearAll() override;
    void Recalc(bool modified) override;
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;

    // ---- the schedules' own ----
    virtual void LoadFiscalYear();
    void ComputeRowDepreciation(int page, int r);
    void PropagateAccounts();
    void PropagateDepreciationUnit();
    void SetPeriodColumnHeaders(unsigned stringId);
    void ApplyCellLocks();
    void MarkCarryRowsUsed();
    CDepreciationPage* GetPageOfRow(int row) const;
    bool ImportRegisterRow(const CImportValues& record);
    CNum0 GetTotalAcquisitionValue() const;
    CNum0 GetTotalAccumulatedBefore() const;
    CNum0 GetTotalYearDepreciation() const;
    CNum0 GetTotalAccumulatedThrough() const;
    CNum0 GetTotalBookValue() const;

    CDepreciationPage* Page(int i) const { return static_cast<CDepreciationPage*>(GetPage(i)); }
    const DepreciationColumns& Columns() const { return m_columns; }
    int GetVariant() const { return m_variant; }
    void SetVariant(int variant) { m_variant = variant; }
    const CLong& GetFiscalYearDays() const { return m_dayCount; }
    const CPDate& GetFiscalYearStart() const { return m_yearStart; }
    const CPDate& GetFiscalYearEnd() const { return m_yearEnd; }

protected:
    CBlkNum0* ImportFlag(int page) const override
    {
        return page >= 0 && page < static_cast<int>(m_pages.size()) ? &Page(page)->importFlag : nullptr;
    }
    // The row work of a calculation from a start column of a row; typed is the changed id's
    // column when the user changed one of the row's cells (0 for a whole recalculation).
    void CalculateRow(int page, int r, int startColumn, int changedId);
    void TotalsPass();
    // Sets the display state (0 shown and editable, 1 locked, 3 never shown) of a field.
    void SetDisplayState(int id, int state);
    // The import group and the type index the importer gives the records of this schedule;
    // -1 when the schedule takes none.
    virtual int ImportGroupOfSchedule() const = 0;

    const DepreciationColumns& m_columns;
    BlkGridDescriptor m_grid[3] = {};
    int32_t m_variant = VARIANT_022_D;
    CLong m_dayCount;
    CPDate m_yearStart;
    CPDate m_yearEnd;
};

// The equipment depreciation schedule "022" in six variants.
class CBlk022 : public CDepreciationSchedule
{
public:
    CBlk022();

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    void InitNew() override;
    void ApplyCodeSuffix(int id, const CString& codeText) override;
    int GetFieldHelpId(int id) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void AfterRead(int flag) override;
    void GetTypeCode(CString& out) override;
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;
    int GetVariantHelpNumber() const;
    CBlk022Variabler* Page(int i) const { return static_cast<CBlk022Variabler*>(GetPage(i)); }

protected:
    int ImportGroupOfSchedule() const override;
};

// Depreciation according to plan of buildings, "022DPlan".
class CBlk022DPlan : public CDepreciationSchedule
{
public:
    CBlk022DPlan();

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    void InitNew() override;
    bool ReadData(CPCacheFile& file) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;
    // True when the tax-product export asks this schedule for its SRU values: its asset
    // account is a building account (base 1110, 1111 or 1112), has no base, or is not in the
    // chart.
    bool HasSruAccount() const;

protected:
    int ImportGroupOfSchedule() const override;
};

// Depreciation according to plan of machinery, equipment and intangible assets, "022Plan".
class CBlk022Plan : public CDepreciationSchedule
{
public:
    CBlk022Plan();

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    void InitNew() override;
    bool ReadData(CPCacheFile& file) override;
    void AfterRead(int flag) override;
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;

protected:
    int ImportGroupOfSchedule() const override;
};
