#pragma once

// The company, fiscal-year and closing settings of the open closing, with the services that
// templates, reports and printouts need of them: lock and write protection, the modify
// question every editing command asks, the lock on the closing folder, and the small shared
// rules (fiscal-year days, tax rate, small-amount limit).

#include "data/MappingStore.h"
#include "data/RRFunkFigures.h"
#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/Num.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// Accounting framework codes of Framework.
enum : int {
    FRAMEWORK_NONE = 0,
    FRAMEWORK_K2 = 2,
    FRAMEWORK_K3 = 3,
};

// Closing kinds of ClosingKind.
enum : int {
    CLOSINGKIND_NONE = -1,
    CLOSINGKIND_ANNUAL_REPORT = 0,
    CLOSINGKIND_ANNUAL_ACCOUNTS = 1,
    CLOSINGKIND_INTERIM = 2,
};

// Test seam: the open of the lock file (native path, open flags) returns a descriptor or -1 with
// errno set, as open does. Null restores the real open.
void SetLockFileOpenForTesting(std::function<int(const char* path, int flags)> open);

class CBaseBokfData;
// The question behind CBaseBokfData::ChooseReportType; the annual-report editor registers it.
using ReportTypeChooser = bool (*)(CBaseBokfData& data);
// Returns the chooser set before.
ReportTypeChooser SetReportTypeChooser(ReportTypeChooser chooser);

class CBaseBokfData
{
public:
    CBaseBokfData();
    CBaseBokfData(const CBaseBokfData&) = delete;
    CBaseBokfData& operator=(const CBaseBokfData&) = delete;

    // ---- virtual operations ----
    virtual bool IsModified() const { return m_Modified != 0; }
    virtual void SetModified(bool flag) { m_Modified = flag ? 1 : 0; }
    // Named report variables; the base has none.
    virtual int GetVariable(int index, CString& name, CString& value, int flag);
    virtual CString GetVariableValue(int index, int flag);
    virtual bool NameEquals(const char* a, const char* b) const;
    virtual bool SetVariableByName(const char* name, const char* value);
    virtual void SetVariable(int /*index*/, const char* /*value*/) {}
    virtual int FindVariable(const char* /*name*/) { return -1; }
    virtual CString GetEmptyText() const { return CString(); }
    virtual CString GetCustomerNumber() const = 0;
    virtual CString GetOrgNumberText() const = 0;
    virtual CString GetCompanyDataText() const = 0;
    virtual CString GetCompanyNameText() const { return GetCompanyDataText(); }
    virtual CString GetCompanyDataText2() const { return GetCompanyDataText(); }
    // 1000 for thousands, 1000000 for millions, else 1.
    virtual int BalanceSheetDivisor() const;
    virtual int IncomeStatementDivisor() const;
    // Base: the function-classified statement's figures back to their defaults.
    virtual void Reset();
    // Asks how a new annual report is made and stores the choice; true when the report is to be
    // made from the standard template. Answered by the chooser set with SetReportTypeChooser,
    // false without one.
    virtual bool ChooseReportType();
    virtual void ShowCompanyPage() {}
    // Runs after a lock flag changed: the views are refreshed.
    virtual void OnLockChanged();
    virtual ~CBaseBokfData();

    // ---- lock and write protection ----
    // Asked before every change. False on a write-protected closing (without a question) and
    // when the user keeps the lock; otherwise the closing becomes modified.
    bool ConfirmStartModify(bool forReport);
    // True while the program may not write (the start data says so) or the open closing was
    // opened read-only (its folder cannot be written, or one of its files was damaged).
    bool IsWriteProtected() const;
    // Opens the closing read-only from now on, until the model is reset: nothing of it is
    // written, its files stay as they are.
    void SetClosingReadOnly() { m_ClosingWritable = 0; }
    bool IsClosingWritable() const { return m_ClosingWritable != 0; }
    bool IsLocked(bool forReport) const;
    CString GetWriteStatusText() const;

    // Holds the lock file "DnLock.dat" of the closing folder with an exclusive lock for as
    // long as the closing is open. False (with the message unless unattended) when another
    // program or user holds it. A folder that cannot be written (a read-only mount, no write
    // permission) is no lock of anybody's: the closing opens read-only, held by a lock on the
    // lock file opened for reading when there is one, and the reason is shown once. The lock
    // file is never deleted, except as below.
    bool LockDataFolder();
    void UnlockDataFolder();
    bool IsFolderLocked() const { return m_FolderLocked != 0; }
    // While set, a lock file that a lock taken from now on made (there was none before) goes
    // again when the lock is released: the automation server reads closings and never writes
    // them, and leaves no trace in their folders. A lock held already keeps its file. Kept
    // over a reset of the model.
    void SetRemoveOwnLockFile(bool remove);

    void SetClosingFolder(const CString& folder) { m_ClosingFolder = folder; }
    const CString& GetClosingFolder() const { return m_ClosingFolder; }
    // The closing's name: the last component of its folder, given by the open.
    void SetClosingName(const CString& name) { m_ClosingName = name; }
    const CString& GetClosingName() const { return m_ClosingName; }
    // The path of a file in the closing folder's "bin" subfolder ("" for the folder itself).
    CString BuildBinFolderPath(const char* name) const;
    // The path of a file in the closing folder itself.
    CString MakeClosingFilePath(const char* name) const;

    CString GetChartTypeName() const;
    CString GetChartTypeNameAlt() const;

    // ---- small shared rules ----
    // end - start + 1 days, or 365 when either date is unset.
    static CLong FiscalYearDays(const CPDate& start, const CPDate& end);
    CNum2 CorporateTaxRate() const;
    static CNum0 SmallAmountLimit(int year);
    static CNum2 DefaultShareRate();
    // A constant of the constants table as a percentage (x 100), rounded half away from zero
    // to 2 or 3 decimals; 0 when the table lacks it (data/ConstantRates.h).
    CNum2 PercentConstant(int id, int year) const;
    CNum3 PercentConstant3(int id, int year) const;

    // The account-mapping store; null until created. Owned, deleted at reset.
    CMappingStore* GetMappingTable() const { return m_MappingTable.get(); }
    void SetMappingTable(std::unique_ptr<CMappingStore> table) { m_MappingTable = std::move(table); }

    // ---- fields, in the order the closing keeps them ----
    int m_IsOpen = 0;
    int m_Modified = 0;
    CString m_CompanyName;
    CPDate m_FiscalYearStart;
    CPDate m_PeriodEnd;
    CPDate m_FiscalYearEnd;
    CPDate m_PrevYearEnd;
    CPDate m_PrevYearStart;
    CPDate m_PrevPeriodEnd;
    CString m_IncomeHeadingCurrent;
    CString m_IncomeHeadingPrevious;
    int m_AmountUnit = 0;
    std::array<CPDate, 6> m_WorkingDates;
    std::array<CString, 2> m_WorkingTexts;
    int m_TemplateLayout = 0;
    int m_ChartType = 0;
    CString m_SieImportSources;
    CString m_BookedSeries;
    CInt m_BookedSeriesStart;
    CInt m_LegacySeriesStart;
    CString m_UnbookedSeries;
    CInt m_UnbookedSeriesStart;
    std::array<CInt, 5> m_CompanyOption; // CompanyOption1 .. CompanyOption5
    std::array<int, 3> m_WorkingInts{};
    std::array<int, 6> m_TemplateRowRef{}; // TemplateRowRef1 .. TemplateRowRef6
    int m_LayoutOption1 = 0;
    int m_LayoutOption2 = 2;
    int m_BalanceSheetUnit = 0;
    int m_IncomeStatementUnit = 0;
    CRRFunkFigures m_RRFunk;
    int m_LegacyCompanyKind = 1;
    CInt m_LargeCompany;
    // Whether the larger-company setting has been chosen for this closing since it was opened;
    // not part of the closing file.
    bool m_LargeCompanyChosen = false;
    CInt m_GroupParent;
    CInt m_GroupSubsidiary;
    int m_ClosingKind = CLOSINGKIND_NONE;
    CString m_ClosingNote1;
    CString m_ClosingNote2;
    CInt m_ClosingLocked;
    CInt m_ReportLocked;
    CString m_LegacyLockUser;
    CString m_LegacyLockDate;
    int m_FolderLocked = 0;
    // 0 while the open closing is read-only (see SetClosingReadOnly).
    int m_ClosingWritable = 1;

protected:
    // The fields of this class back to their reset values; the lock file is released.
    void ResetBaseFields();

    std::unique_ptr<CMappingStore> m_MappingTable;
    CString m_ClosingFolder;
    CString m_ClosingName;
    int m_LockFd = -1; // the open lock file
    bool m_LockedReadOnly = false; // held, in a folder that cannot be written
    bool m_ReadOnlyReasonShown = false;
    std::string m_LockPath;      // its path, when the lock made it
    bool m_RemoveOwnLockFile = false;
};
