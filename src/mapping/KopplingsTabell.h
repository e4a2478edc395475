#pragma once

// The mapping-table store: what the mapping server knows about charts of accounts, held for
// the open closing. Three lists, each in the order of the document that filled it: the base
// chart (base accounts with their names and the company form's two field codes), a standard
// chart of the closing's chart type, and the company's accounts mapped to base accounts.
// Nothing removes duplicates; every lookup answers the first match from the start of a list,
// through an index of first positions that is built whenever a list is filled.
//
// The lists are filled by server commands (MappingProtocol.h); the store never shows a message
// itself, the command exchange does. Lookups that find nothing leave their outputs untouched,
// except where a comment says otherwise. The operations inherited from CMappingStore keep the
// contracts that seam gives its callers (outputs always written).

#include "data/MappingStore.h"
#include "mapping/MappingTypes.h"
#include "platform/text/String.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CPDate;
class CPOrgNo;

class CKopplingsTabell : public CMappingStore
{
public:
    // Empty lists and a cleared BAS95 request flag; unless noLoad, loads the base chart and
    // then the standard chart (their results are not looked at: each reports its failures).
    explicit CKopplingsTabell(bool noLoad = false);
    ~CKopplingsTabell() override;
    // A store that loads the base chart and then the standard chart of the closing's chart type
    // of now at its first use (any lookup, load or read), as the constructor would have loaded
    // them: the store that the open of a closing makes is asked first by a page or an export, if
    // ever, and the open does not wait for the two commands.
    static std::unique_ptr<CKopplingsTabell> LoadedAtFirstUse();

    // ---- loading through the server ----
    // "HämtaBaskonton"; on an accepted reply the base-account list is read anew. On any failure
    // the list stays as it was and the result is false.
    bool LoadBaseAccounts();
    // "HämtaKontoplan" with the closing's chart-type name; the chart list likewise.
    bool LoadKontoplan();
    // Empties the mapping list, then (for a non-empty list) "KopplaKonton" with the accounts,
    // announcing "BAS95" when the request flag is set and else the closing's chart type. An
    // empty list answers false without a command; after any failure the mapping list is empty.
    // With names, each account's own name goes with it (names[i] for accounts[i]), and the
    // server proposes no base account the name rules out.
    bool LoadKopplaKonto(const std::vector<int>* accounts, const std::vector<CString>* names = nullptr);

    void SetRequestBas95(bool flag) { m_RequestBas95 = flag; }
    bool GetRequestBas95() const { return m_RequestBas95; }

    // ---- the readers: each replaces its list with the document's accounts ----
    bool ReadBaseAccountsXml(const CString& text);
    bool ReadChartXml(const CString& text);
    bool ReadMappingXml(const CString& text);

    // ---- lookups ----
    // The first base account with the number; false (out untouched) when there is none or out
    // is null.
    bool FindBaseAccount(int number, CKopplingsKontoInfo* out) const;
    // The entry at the index; false for a null out or an index outside the list (negative too).
    bool GetBaseAccountAt(int index, CKopplingsKontoInfo* out) const;
    bool GetChartAccountAt(int index, CKopplingsKontoInfo* out) const;
    // The base account's two field codes; false with the outputs untouched when it is not in
    // the base chart.
    bool GetBaseAccountSru(int baseAccount, int* code1, int* code2) const;
    // The account's first mapping: writes the base account's field codes (only when the base
    // chart has it) and the name, and answers the base account (possibly -1). Not mapped: -1,
    // nothing written.
    int FindMapping(int account, int* code1, int* code2, CString* name) const;
    // The account's first mapping: writes both base accounts and answers true only when neither
    // is -1. Not mapped: false, nothing written.
    bool GetMappedBaseAccounts(int account, int* baseAccount, int* creditBaseAccount) const;
    // The base account (or the credit base account) when GetMappedBaseAccounts answers true,
    // else -1.
    int GetMappedBaseAccount(int account) const;
    int GetMappedCreditBaseAccount(int account) const;
    // The name of one of the company's accounts: from the chart list when it holds the account;
    // otherwise the shared store maps the account (one server command) and the base chart of
    // this store names it (for a BAS95 closing through the mapped base account). Empty when
    // nothing names it.
    CString GetAccountName(int account);

    // ---- the server's reply and the mapping-table files (no store needed) ----
    // Checks a reply to the command: true with its data text (empty when it has none); false
    // with the error text "number\ttext\tdetails", or string 61544 for a reply that is no
    // answer to the command.
    static bool CheckIKTStatus(const CString& command, const CString& reply, CString& text);
    // "LaddaKopplingstabell": true with the table's text; false with the error text or empty.
    static bool LoadIKT(const CString& path, CString& text);
    // "SparaKopplingstabell" to the folder's "Kopplingstabell_<company>_<period>.IKT" in
    // client-manager mode, else "Kopplingstabell_<period>.IKT".
    static bool SaveIKT(const CString& folder, const CString& companyKey, const CString& periodKey,
                        const CString& table);

    // The chart document's company name, organisation number and chart type (ChartXml.h).
    static bool ReadXmlChartHeader(const CString& text, CString& companyName, CPOrgNo& orgNo,
                                   CString& chartType);
    // A mapping-table file's saving program and date (ChartXml.h).
    static bool ReadXmlChartFileInfo(const CString& path, CString& savedBy, CPDate& savedOn);

    // ---- the closing model's seam ----
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override;
    std::vector<CString> GetBaseChartLines() const override;
    void LoadKopplaKonto(const std::vector<int>& numbers) override;
    void LoadKopplaKontoWithNames(const std::vector<int>& numbers, const std::vector<CString>& names) override;
    // Base -1 and codes 0 when the number has no mapping; codes 0 when its base account is not
    // in the base chart.
    void FindMapping(int number, int& baseAccount, int& code1, int& code2) const override;
    // Both outputs 0 when the number has no mapping.
    bool GetMappedBaseAccounts(int number, int& debitBase, int& creditBase) const override;
    // Codes 0 when the base chart lacks the account.
    bool GetBaseAccountSru(int baseAccount, int& code1, int& code2) const override;

private:
    using CPositions = std::unordered_map<int, int>;

    const CKoppladeKonto* FindFirstMapping(int account) const;
    const CKopplingsKontoInfo* FindFirstBaseAccount(int number) const;
    // The two loads a store made for its first use still owes; every member that reads or fills
    // a list makes them first.
    void LoadPending() const;
    bool LoadKontoplanOf(const CString& chartType);

    std::vector<CKopplingsKontoInfo> m_BaseAccounts;
    std::vector<CKopplingsKontoInfo> m_ChartAccounts;
    std::vector<CKoppladeKonto> m_Mappings;
    CPositions m_BasePositions;
    CPositions m_ChartPositions;
    CPositions m_MappingPositions;
    bool m_RequestBas95 = false;
    mutable bool m_LoadPending = false;
    CString m_PendingChartType;
};
