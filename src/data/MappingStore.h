#pragma once

// The part of the account-mapping store (base chart and account mapping) that the closing data
// uses. The store itself belongs to the account-mapping layer, which derives from this class;
// the closing model owns the instance and deletes it at every reset.

#include "platform/text/String.h"

#include <vector>

struct CBaseChartEntry
{
    int number = 0;
    CString name;
    int fieldCode1 = 0;
    int fieldCode2 = 0;
};

class CMappingStore
{
public:
    virtual ~CMappingStore() = default;
    // A base-chart account by number; false when the base chart has none.
    virtual bool FindBaseAccount(int number, CBaseChartEntry& entry) const = 0;
    // The base chart as lines "%d %s" (number, name) in its order.
    virtual std::vector<CString> GetBaseChartLines() const { return {}; }
    // The base chart's name for an account number; empty when it has none.
    virtual CString GetProposedName(int number) const
    {
        CBaseChartEntry entry;
        return FindBaseAccount(number, entry) ? entry.name : CString();
    }
    // Maps the numbers so that FindMapping can answer for them.
    virtual void LoadKopplaKonto(const std::vector<int>& numbers) { (void)numbers; }
    // The same with each number's own name (names[i] for numbers[i]; a shorter list or an empty
    // name names nothing), so that no proposal contradicts what the account's name says it is.
    virtual void LoadKopplaKontoWithNames(const std::vector<int>& numbers, const std::vector<CString>& names)
    {
        (void)names;
        LoadKopplaKonto(numbers);
    }
    // The proposed base account of a mapped number with its two field codes; base -1 when the
    // number has no mapping.
    virtual void FindMapping(int number, int& baseAccount, int& code1, int& code2) const
    {
        (void)number;
        baseAccount = -1;
        code1 = code2 = 0;
    }
    // A base account that splits by the balance's sign: its debit and credit base accounts.
    virtual bool GetMappedBaseAccounts(int number, int& debitBase, int& creditBase) const
    {
        (void)number;
        debitBase = creditBase = 0;
        return false;
    }
    // The two field codes the base chart gives a base account; false when it has none.
    virtual bool GetBaseAccountSru(int baseAccount, int& code1, int& code2) const
    {
        CBaseChartEntry entry;
        const bool found = FindBaseAccount(baseAccount, entry);
        code1 = found ? entry.fieldCode1 : 0;
        code2 = found ? entry.fieldCode2 : 0;
        return found;
    }
};
