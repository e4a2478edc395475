#pragma once

// The chart of accounts of the open closing with its balances, the row texts of the main
// schedule, the link registry and the blocks that follow every account change. One store
// lives as long as the program (GetKontoHanterare); it is cleared at every reset and filled
// when a closing is opened. Lookups are by account number and run many times per schedule
// recalculation, hence the number->index cache and the two cached totals.

#include "data/DataHost.h"
#include "data/Konto.h"
#include "data/KontoToUpdate.h"
#include "platform/text/String.h"
#include "values/Int.h"
#include "values/Num.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CMappingStore;
class CPCacheFile;
class CTrans;

using CKontoArray = std::vector<std::unique_ptr<CKonto>>;

// One line of a list of schedules that use an account, with the block as its item data.
struct CLinkedScheduleLine
{
    CString text;
    CAccountLinkBlock* block = nullptr;
};

// One line of the list of transactions on an account, with the transaction as its item data.
struct CAccountTransactionLine
{
    CString text;
    CTrans* transaction = nullptr;
};

class CKontoHanterare
{
public:
    CKontoHanterare() = default;
    CKontoHanterare(const CKontoHanterare&) = delete;
    CKontoHanterare& operator=(const CKontoHanterare&) = delete;
    virtual ~CKontoHanterare();

    // ---- lookup ----
    CKonto* FindAccount(int number);
    bool AccountExists(int number);
    CString GetAccountName(int number);
    // Appended at the end of the chart when missing (not sorted, not cached).
    CKonto* GetOrCreateAccount(int number);
    void RemoveAccount(int number);
    // Gives an account a new number in its place in the chart; false when the old one is missing.
    bool RenumberAccount(int oldNumber, int newNumber);
    int GetAccountCount() const { return static_cast<int>(m_accounts.size()); }
    CKonto* GetAccountAt(int index) { return m_accounts[static_cast<size_t>(index)].get(); }

    // ---- balances ----
    CNum2 GetClosingBalance(int number, bool keepEmpty);
    CNum2 GetBookBalance(int number);
    CNum2 GetBudget(int number);
    CNum2 GetPrevYearBalance(int number);
    void GetNameAndBalance(int number, CString& name, CNum& balance);
    void GetBalanceAsNumber(int number, CString& name, CNum& balance);
    CNum2 SumBalances(int fieldCode);
    void SumBalancesWithAccounts(int fieldCode, CString& accounts, CNum2& amount);
    int ListFieldCodes(CString& codes);
    // Minus the sum of the income-statement balances (3000-8999, the year's result account
    // included): zero once the year's result is booked, the unbooked result otherwise.
    CNum GetResultTotal();
    // The total the balance-sheet check asks for is this same one: a total of every balance is
    // zero in any balanced ledger, this one exactly while the result is booked.
    CNum2 GetBalanceTotal() { return CNum2(GetResultTotal()); }
    CNum GetClass9Total();
    CNum2 GetResultAccountBalance(bool previousYear);
    CInt FindResultAccount();
    CInt FindEquityResultAccount();
    // The account number the two searches above start from: 8999, and the equity account of the
    // year's result the chart type and the company form name (0 for a form without one).
    static constexpr int kResultAccountStart = 8999;
    int EquityResultAccountStart();

    // ---- base accounts ----
    int FindAccountByBaseAccount(int baseAccount);
    int ListAccountsForBaseAccount(int baseAccount, CString& numbers);
    void SetSingleAccountForBaseAccount(CInt& value, int baseAccount);
    // The same for a long field: set to the one account of the base account, unchanged when
    // no account or several have it.
    void ReadIntValue(CLong& field, int baseAccount);
    // item: a text that begins with the account number; kind 0 or 1 the base account, 2 the
    // base account for credit balance.
    int GetMappingCode(const char* item, int kind);
    bool HasFiveDigitAccounts() const;
    bool HasSixDigitAccounts() const;

    // ---- the chart as a whole ----
    // Orders the chart by base account number, keeping the relative order of accounts with the
    // same four leading digits and only the first account of a number.
    void SortAccounts();
    void CopyAccountsTo(CKontoArray& target) const;
    void RestoreAccounts(const CKontoArray& source);
    void RollBalancesToNewYear();
    void Clear();

    // Splits "3000-3799,3900" into the account numbers it names (each at most 9999); the
    // list ends at the first empty piece.
    static void ParseAccountRangeList(const char* text, std::vector<int>& numbers);
    // Reads one range of a formula's account list at the cursor: blanks skipped, an account
    // number of four to six digits, and where ".." follows it a second such number as the
    // upper bound (else the upper bound is the number itself); blanks behind a number are
    // skipped. The cursor is left behind what was read. False, with the cursor unchanged, when
    // no number of four to six digits starts there (or none follows the "..").
    static bool ParseAccountRange(const char*& cursor, int& low, int& high);

    // ---- row texts of the main schedule ----
    CString GetRowText(int key) const;
    void SetRowText(int key, const char* text);
    void ClearRowText(int key);
    // Every row text gone, as the closing they belong to is let go.
    void ClearRowTexts();

    // ---- the account block of the closing file ----
    bool WriteToStream(CPCacheFile& file);
    bool ReadFromStream(CPCacheFile& file);
    // The chart replaced by the accounts of KONTO.DBF in a closing folder of an older version.
    void LoadKontoTable(const char* folder);

    // ---- links and change propagation ----
    CKontoToUpdate& GetLinkRegistry() { return m_linkRegistry; }
    void AddFieldCodeLink(int typeIndex, int blockId, int fieldCode) { m_linkRegistry.AddFieldCodeLink(typeIndex, blockId, fieldCode); }
    void SetAccountLink(int typeIndex, int blockId, int rowUniqueId, int account) { m_linkRegistry.SetAccountLink(typeIndex, blockId, rowUniqueId, account); }
    void RemoveLinks(int typeIndex, int blockId, int rowUniqueId) { m_linkRegistry.RemoveLinks(typeIndex, blockId, rowUniqueId); }
    bool IsBlockLinkedToAccount(CAccountLinkBlock* block, int account);
    CAccountLinkBlock* FindMainScheduleOfAccount(int account);
    void UpdateMainScheduleReadyState(int account);
    CAccountLinkBlock* FindBlockForAccount(int account, int value);
    void AddBlockLink(CAccountLinkBlock* block);
    void RemoveBlockLink(CAccountLinkBlock* block);
    // Marks the account changed after ready, then tells the row links, the field-code links
    // and the block links of the account.
    void OnAccountChanged(int account);
    // The same for a batch of changed accounts (each once), with every dependent told once:
    // each linked row and field code of a block once, each block link once with all the
    // balances.
    void OnAccountsChanged(const std::vector<int>& accounts);
    void InvalidateTotals();
    void RecheckReportForAccount(int account);
    // Creates or renames a base account from the base chart of the mapping store.
    bool EnsureBaseAccount(int baseAccount);
    void EnsureStandardBaseAccounts();
    // In charts of types 2 and 3, each of the fixed accounts whose name has 61 characters or
    // more gets the base chart's name of its number (a name the base chart lacks stays).
    // Answers how many names were replaced; nothing without a mapping store.
    int RepairLongAccountNames(const CMappingStore* mapping, int chartType);

    // ---- list texts ----
    // "number name" per account in chart order, without number 0.
    std::vector<CString> BuildAccountListLines() const;
    // The schedules that use an account. widthOf measures a text in dialog units of the list's
    // window; before the title a tab is used while the line is narrower than 40 units, before
    // the page text while it is narrower than 135, else a blank.
    std::vector<CLinkedScheduleLine> BuildLinkedScheduleLines(int account,
                                                              const std::function<int(const CString&)>& widthOf);
    // The transactions with rows on an account: the closing store, then the voucher store.
    std::vector<CAccountTransactionLine> BuildAccountTransactionLines(int account);

private:
    int FindAccountIndex(int number);
    void ForgetIndex();
    const CKonto* FindAccountConst(int number) const;
    CNum ComputeTotal(int low, int high);

    std::map<CString, CString> m_rowTexts;
    std::unordered_map<int, int> m_indexCache;
    // The cache holds every number of the chart (until the chart changes).
    bool m_indexComplete = false;
    std::vector<CAccountLinkBlock*> m_blockLinks;
    CKontoArray m_accounts;
    CKontoToUpdate m_linkRegistry;
    int m_resultTotalValid = 0;
    int m_class9TotalValid = 0;
    CNum m_resultTotal;
    CNum m_class9Total;
};

// The program's chart of accounts.
CKontoHanterare& GetKontoHanterare();
