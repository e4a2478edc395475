#pragma once

// The SIE importer: one SIE file (types 1 to 4) read into memory, the accounts with their
// names, field codes and balances, the budget, the dimensions and objects and the vouchers.
// Reading changes nothing in the open closing; the transfer into the chart, the balance update
// with its change dialog and the voucher storage apply what was read.

#include "data/TransHanterare.h"
#include "platform/text/String.h"
#include "values/Num.h"
#include "values/OrgNo.h"

class CKonto;

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// One imported account. Every amount starts empty.
class CImpKonto
{
public:
    int m_Number = 0;
    CString m_Name;
    int m_FieldCode1 = 0;
    int m_FieldCode2 = 0;
    // UB or RES of year 0.
    CNum2 m_ClosingBalance;
    bool m_HasClosingBalance = false;
    // The PBUDGET amounts taken.
    CNum2 m_Budget;
    bool m_HasPrevYearBalance = false;
    // UB or RES of year -1; IB of year 0 only while the file gives no UB or RES of year -1.
    CNum2 m_PrevYearBalance;
    // Whether the previous-year balance came from the year's own closing record (UB or RES -1).
    bool m_PrevYearFromClosing = false;
    // IB of year 0 as the file gives it, kept to tell a year change's booking from a fault.
    bool m_HasOpeningBalance = false;
    CNum2 m_OpeningBalance;
    int m_BaseAccount = 0;
    // IB of year 0 plus the PSALDO amounts of year 0; once the file is read, in a file of
    // periods whose periods reach the year's end, the year's UB or RES where the file gives one.
    CNum2 m_PeriodBalance;
    // IB of year -1 plus the PSALDO amounts of year -1; likewise the UB or RES of year -1.
    CNum2 m_PrevPeriodBalance;
    // Whether the file gives the account an IB of year -1, and PSALDO amounts of year -1.
    bool m_HasPrevOpeningBalance = false;
    bool m_HasPrevPeriods = false;
    // Whether the previous year's closing record was an UB (a balance account's), and the sum of
    // all the account's PSALDO amounts of year -1, the months after the previous period too.
    bool m_PrevClosingIsUb = false;
    CNum2 m_PrevYearPeriods;
    bool m_HasPrevYearPeriods = false;
    int m_BaseAccountCredit = 0;
    int m_FieldCode1Credit = 0;
    int m_FieldCode2Credit = 0;
};

// Change flags of one account in the balance update.
enum : int {
    SIECHANGE_NEW = 1,
    SIECHANGE_NAME = 2,
    SIECHANGE_BALANCE = 4,
    SIECHANGE_PREVYEAR = 8,
    SIECHANGE_BUDGET = 16,
};

// Accounts numbered above this are refused.
constexpr int kSieMaxAccountNumber = 999999;

class CImportSIEKonto
{
public:
    CImportSIEKonto();
    CImportSIEKonto(const CImportSIEKonto&) = delete;
    CImportSIEKonto& operator=(const CImportSIEKonto&) = delete;
    virtual ~CImportSIEKonto();

    // ---- reading ----
    // chartType: in-out, 0 to have it determined (the question is asked when the file names
    // none); null leaves the KPTYP record and the question out. The four bound texts may be
    // empty: each then stands for the closing's own date. False for an unreadable file, for
    // the two series conflicts of SIE 4 and for a file whose first record is no SIE record;
    // read as a closing's source (below), also for a file no closing can be made of: one of
    // vouchers for a ledger's import (type 4I) and one without a balance of the fiscal year.
    // Each refusal is told, and the chart question is then not asked.
    bool ReadSieFile(const char* path, int* chartType, const char* yearStart, const char* yearEnd,
                     const char* prevYearStart, const char* prevYearEnd, const char* reserved,
                     CString* fiscalYearText);
    // Every road that makes a closing of the file read, or updates a closing's balances from
    // it, reads it as a closing's source: a file that holds no balances of the year is refused.
    void SetClosingSource(bool closingSource) { m_ClosingSource = closingSource; }
    // Asked once the file is known to make what it is read for, before the chart question and
    // the final warning (the guide asks there about the file's organisation number and company
    // form). False stops the read: ReadSieFile answers false with no refusal.
    void SetFileCheck(std::function<bool(const CImportSIEKonto&)> check) { m_FileCheck = std::move(check); }
    // Why the last read answered false; empty after a read that was not refused (also when the
    // file check stopped it).
    const CString& GetRefusal() const { return m_Refusal; }
    CImpKonto* FindAccount(int number) const;
    // Takes ownership; false (the account deleted) for a number above 999999 or one present.
    bool InsertAccount(CImpKonto* account);
    // Takes ownership; numbers of seven digits or more are warned about once per number and
    // go to the not-imported list.
    bool AddAccount(CImpKonto* account, CString& notImported);

    // ---- the chart ----
    bool LoadBaseChart();
    bool ProposeBaseAccounts(bool all);
    bool TransferToChart(bool copyMode, int sourceChartType);
    void ReadChartText(const char* text, bool& baseAccountsKnown);
    void AddPeriodBalancesText(const char* text, bool previousYear);

    // ---- the balance update and the vouchers ----
    bool CompareWithChart(const CImpKonto& account, int& flags, bool withPreviousYear) const;
    bool UpdateBalances(bool withPreviousYear);
    bool StoreVouchers();

    // What counts in the comparison and the update: the period balance in period mode, else
    // the closing balance; the previous period balance in period mode once previous periods
    // were seen, else the previous-year balance.
    CNum2 GetCountingBalance(const CImpKonto& account) const;
    CNum2 GetCountingPrevYearBalance(const CImpKonto& account) const;
    // A chart account made from a listed one: name (cut to nameLength when it is not negative),
    // base account, field codes, the counting balance, with withPreviousYear the counting
    // previous-year balance, the budget, no schedule reference, in the statements, and the
    // credit-side base account with its codes when the listed account has one.
    void FillChartAccount(CKonto& target, const CImpKonto& source, bool withPreviousYear, int nameLength = -1) const;

    // ---- read access ----
    int GetSieType() const { return m_SieType; }
    bool IsPeriodMode() const { return m_PeriodMode; }
    bool PreviousPeriodsSeen() const { return m_PrevPeriodsSeen; }
    int GetAccountCount() const { return static_cast<int>(m_Accounts.size()); }
    CImpKonto* GetAccount(int i) const
    {
        return i >= 0 && i < GetAccountCount() ? m_Accounts[static_cast<size_t>(i)].get() : nullptr;
    }
    const CString& GetFiscalYearText() const { return m_FiscalYearText; }
    const CPOrgNo& GetOrgNo() const { return m_OrgNo; }
    // The ORGNR record's number as the file writes it, also when it is no valid number.
    const CString& GetOrgNoText() const { return m_OrgNoText; }
    // The company form the FTYP record names (1 to 4, as the closing stores forms); 0 for a
    // file without one or with a kind of company the program has no form of.
    int GetCompanyForm() const { return m_CompanyForm; }
    // A SIE 4 file without RES of the year whose vouchers cover it: the result accounts'
    // balances of the year are the vouchers' sums.
    bool ResultsFromVouchers() const { return m_ResultsFromVouchers; }
    CTransHanterare& GetVouchers() { return *m_Vouchers; }
    const CTransHanterare& GetVouchers() const { return *m_Vouchers; }
    // Removes every account.
    void RemoveAllAccounts() { m_Accounts.clear(); }

    // ---- the chart transfer's own ----
    // The period mode and whether previous periods were seen, as reading an SIE 2 or 3 file
    // sets them; for the sources that are no SIE file (the data component's texts with their
    // period balances).
    void SetPeriodMode(bool periodMode, bool previousPeriodsSeen)
    {
        m_PeriodMode = periodMode;
        m_PrevPeriodsSeen = previousPeriodsSeen;
    }

private:
    int m_SieType = -1;
    bool m_ClosingSource = false;
    // Owned, ascending by number, no number twice.
    std::vector<std::unique_ptr<CImpKonto>> m_Accounts;
    bool m_PeriodMode = false;
    bool m_PrevPeriodsSeen = false;
    CString m_FiscalYearText;
    CPOrgNo m_OrgNo;
    CString m_OrgNoText;
    int m_CompanyForm = 0;
    bool m_ResultsFromVouchers = false;
    CString m_Refusal;
    std::function<bool(const CImportSIEKonto&)> m_FileCheck;
    std::unique_ptr<CTransHanterare> m_Vouchers;
    // The lists of the final warning, kept while a file or the base chart is read.
    CString m_NotImported;
    CString m_Twice;
    CString m_NoName;
    CString m_Differing;
    CString m_Unreadable;
    // Accounts whose opening balance and periods do not add up to the year's closing record.
    CString m_PeriodsDiffer;
    // Accounts of a file of periods with last year's opening balance but neither its closing
    // record nor its periods: last year's closing balance is not known, and is taken as 0.
    CString m_PrevYearUnknown;

    // ---- the reader's own ----
    // The account a record names: the one held, or a new one added with AddAccount; null when
    // the number is refused.
    CImpKonto* AccountForRecord(int number);
    // A SIE 4 file without RES of the year: the vouchers' sums by account, whether they carry
    // every balance account from its IB to its UB of the year, and the result accounts' balances
    // taken from them.
    std::map<int, CNum2> VoucherSums() const;
    bool VouchersCoverYear() const;
    void TakeResultsFromVouchers();
    // The numbers already in the lists that grow record by record, so that a file naming many
    // accounts does not search the list texts over and over.
    std::set<int> m_NotImportedSeen;
    std::set<int> m_TwiceSeen;
    std::set<int> m_DifferingSeen;
};

// The company form of an FTYP record's kind of company: E 4, HB and KB 3, I and S 2, AB and
// EK 1 (case and blanks ignored); 0 for any other.
int CompanyFormOfSieKind(CString kind);

// Adds a number to an account-number list (", " between numbers) unless it is there.
void AddAccountToList(CString& list, int number);
// True when the list holds the number.
bool AccountListHolds(const CString& list, int number);
// The list as shown: at most nine numbers, a longer list its first nine and " ... m fl.".
CString AccountListText(const CString& list);
