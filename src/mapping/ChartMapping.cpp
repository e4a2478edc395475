#include "mapping/ChartMapping.h"

#include "data/BasChart.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "mapping/KopplingsTabell.h"
#include "platform/gui/Controls.h"

namespace {

bool IsCashOrBankAccount(const CKonto& account)
{
    const int base = BaseAccountNumber(account.m_Number);
    return bas::IsOlderChartCashRange(base) && (account.m_Name.Find("Kassa") >= 0 || account.m_Name.Find("Bank") >= 0);
}

bool HasCashOrBankAccount()
{
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        if (IsCashOrBankAccount(*chart.GetAccountAt(i)))
            return true;
    return false;
}

bool HasKnownChartType()
{
    const int type = GetBokfData().m_ChartType;
    return type >= 1 && type <= 3;
}

} // namespace

void FillBaseAccountCombo(std::vector<CString>& list, const CKopplingsTabell& store)
{
    CKopplingsKontoInfo entry;
    for (int i = 0; store.GetBaseAccountAt(i, &entry); ++i) {
        CString line;
        line.Format("%d %s", entry.m_Number, entry.m_Name.GetString());
        list.push_back(line);
    }
}

void FillBaseAccountCombo(CComboBox& combo, const CKopplingsTabell& store)
{
    std::vector<CString> lines;
    FillBaseAccountCombo(lines, store);
    for (const CString& line : lines)
        combo.AddString(line);
}

bool CheckChartTypeByCashAccounts()
{
    CBokfData& data = GetBokfData();
    switch (data.m_ChartType) {
    case 1:
        return true;
    case 2:
    case 3:
        if (!HasCashOrBankAccount())
            return true;
        data.m_ChartType = 0;
        return false;
    default:
        if (!HasCashOrBankAccount())
            return false;
        data.m_ChartType = 1;
        return true;
    }
}

bool HasUnmappedAccountsWithBalance()
{
    if (!HasKnownChartType())
        return false;
    CKontoHanterare& chart = GetKontoHanterare();
    const CNum2 zero(0.0);
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        if (account.m_BaseAccount == 0 && (account.m_BookBalance != zero || account.m_PrevYearBalance != zero))
            return true;
    }
    return false;
}

bool AutoMapUnmappedAccounts()
{
    if (!HasKnownChartType())
        return false;
    CKontoHanterare& chart = GetKontoHanterare();
    // An older chart type's file whose cash and bank accounts sit where the standard chart has
    // them numbers its accounts as the standard chart: a base account outside its number's own
    // two-digit group is the older chart's table misreading it.
    bas::CChartNumbering numbering;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        numbering.Add(chart.GetAccountAt(i)->m_Number, chart.GetAccountAt(i)->m_Name);
    const bool olderType = GetBokfData().m_ChartType == 1;
    const bool standardNumbering = olderType && numbering.Result() == bas::NUMBERING_STANDARD;
    auto misread = [standardNumbering](const CKonto& account) {
        return standardNumbering
            && bas::TwoDigitGroup(account.m_BaseAccount) != bas::TwoDigitGroup(bas::FourDigitNumber(account.m_Number));
    };
    // Besides the accounts without a base account, those whose base account their own name rules
    // out (the older chart's 1930 is land; a file's 1930 named as a bank account is not).
    std::vector<CKonto*> treated;
    std::vector<int> numbers;
    std::vector<CString> names;
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        CKonto* account = chart.GetAccountAt(i);
        const bool treat = account->m_BaseAccount == 0 || misread(*account)
                        || bas::NameContradictsNumber(account->m_Name, account->m_BaseAccount);
        if (treat)
            treated.push_back(account);
        // An older chart type's cash and bank accounts go along in any case: the server reads the
        // chart's numbering from them.
        if (treat || (olderType && bas::IsCashName(account->m_Name))) {
            numbers.push_back(account->m_Number);
            names.push_back(account->m_Name);
        }
    }
    CMappingStore* shared = GetBokfData().GetMappingTable();
    if (shared && !treated.empty())
        shared->LoadKopplaKontoWithNames(numbers, names);
    bool result = true;
    for (CKonto* account : treated) {
        const bool replaced = account->m_BaseAccount != 0;
        int base = -1, code1 = 0, code2 = 0;
        if (shared)
            shared->FindMapping(account->m_Number, base, code1, code2);
        if (base > 0) {
            account->m_BaseAccount = base;
            // A replaced base account's field codes were the wrong account's.
            if (code1 != 0 || replaced)
                account->m_FieldCode1 = code1;
            if (code2 != 0 || replaced)
                account->m_FieldCode2 = code2;
            continue;
        }
        if (replaced) {
            account->m_BaseAccount = 0;
            account->m_FieldCode1 = account->m_FieldCode2 = 0;
        }
        if (!IsClass9Account(account->m_Number))
            result = false;
    }
    return result;
}
