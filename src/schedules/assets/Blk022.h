#pragma once

// The equipment depreciation schedule "022": one depreciable asset per row (acquisition date,
// description, acquisition value, depreciable amount, useful life or rate, accumulated
// depreciation before and through the tax year, the year's depreciation, book value), 27 rows a
// page over up to 62 pages, the totals of each page carried into row 0 of the next. Six
// variants share everything; the fixed-asset register import makes variants A, B, C, E and F
// for particular tax-depreciation groups, D is the general case.

#include "schedules/framework/AssetImport.h"
#include "schedules/framework/BlkData2Multi.h"

#include <array>
#include <vector>

class CBlk022;
class CImportValues;

constexpr int k022Rows = 27;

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

class CBlk022Variabler : public CBlkVariabler
{
public:
    explicit CBlk022Variabler(CBlkData2Multi* owner);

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
    // Rows of files from before the period column took the page's hidden period.
    void ApplyOldPeriod();
    int PageIndex() const { return m_page; }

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
    CBlkNum2E oldPeriod;                 // 1020
    CBlkString unused3000;               // 3000
    std::array<CBlkDate, k022Rows> acquired;        // 1050 + r
    std::array<CBlkString, k022Rows> description;   // 1080 + r
    std::array<CBlkNum0E, k022Rows> value;          // 1150 + r
    std::array<CBlkNum0E, k022Rows> depreciable;    // 1250 + r
    std::array<CBlkNum2E, k022Rows> period;         // 1280 + r
    std::array<CBlkNum0E, k022Rows> before;         // 1350 + r
    std::array<CBlkNum0E, k022Rows> year;           // 1450 + r
    std::array<CBlkNum0E, k022Rows> through;        // 1550 + r
    std::array<CBlkNum0E, k022Rows> book;           // 1650 + r
    CBlkString totalCaption;             // 15001
    CBlkNum0E totalValue;                // 1750
    CBlkNum0E totalDepreciable;          // 1755
    CBlkNum0E totalBefore;               // 1770
    CBlkNum0E totalYear;                 // 1780
    CBlkNum0E totalThrough;              // 1790
    CBlkNum0E totalBook;                 // 1800

private:
    int m_page = 0;
};

class CBlk022 : public CBlkData2Multi, public CSruValueSource
{
public:
    CBlk022();

    // ---- the framework's operations ----
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    void InitNew() override;
    void ApplyCodeSuffix(int id, const CString& codeText) override;
    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    bool CanModify(int id, int flag) override;
    void OnFieldFocused(int id) override;
    int GetFieldHelpId(int id) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    bool AddPage(bool ask) override;
    void ImportRows(const CBlk2Create& creator, const CImportGroups& groups, int& position) override;
    bool IsImported() override;
    void SetImported(bool flag) override;
    void GetTypeCode(CString& out) override;
    void ClearAll() override;
    void Recalc(bool modified) override;
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;

    // ---- the schedule's own ----
    void LoadFiscalYear();
    void ComputeRowDepreciation(int page, int r);
    void PropagateAccounts();
    void PropagateDepreciationUnit();
    void SetPeriodColumnHeaders(unsigned stringId);
    void PropagateImportFlag();
    void ApplyCellLocks();
    void MarkCarryRowsUsed();
    CBlk022Variabler* GetPageOfRow(int row) const;
    bool ImportRegisterRow(const CImportValues& record);
    int GetVariantHelpNumber() const;
    CNum0 GetTotalAcquisitionValue() const;
    CNum0 GetTotalAccumulatedBefore() const;
    CNum0 GetTotalYearDepreciation() const;
    CNum0 GetTotalAccumulatedThrough() const;

    CBlk022Variabler* Page(int i) const { return static_cast<CBlk022Variabler*>(GetPage(i)); }
    int GetVariant() const { return m_variant; }
    void SetVariant(int variant) { m_variant = variant; }
    const CLong& GetFiscalYearDays() const { return m_dayCount; }
    const CPDate& GetFiscalYearStart() const { return m_yearStart; }
    const CPDate& GetFiscalYearEnd() const { return m_yearEnd; }

private:
    // The row work of a calculation from a start column of a row.
    void CalculateRow(int page, int r, int startColumn);
    void TotalsPass();
    // Sets the display state (0 shown and editable, 1 locked, 3 never shown) of a field.
    void SetDisplayState(int id, int state);

    int32_t m_variant = VARIANT_022_D;
    CLong m_dayCount;
    CPDate m_yearStart;
    CPDate m_yearEnd;
};
