#include "data/KontoTable.h"

#include "data/DbfFile.h"
#include "data/DbfReader.h"
#include "data/KontoHanterare.h"
#include "values/StrUtil.h"

namespace {

void ReadAmount(CDbfReader& table, int& record, const char* column, CNum2& amount)
{
    CString text;
    if (table.GetFieldValue(record, column, text))
        amount.ParseText(text, '.', NUMCHAR_SETTING);
}

void ReadInteger(CDbfReader& table, int& record, const char* column, int& value)
{
    CString text;
    if (table.GetFieldValue(record, column, text))
        value = TableInteger(text);
}

bool ReadOemText(CDbfReader& table, int& record, const char* column, CString& value)
{
    CString text;
    if (!table.GetFieldValue(record, column, text))
        return false;
    OemToAnsiInPlace(text);
    value = text;
    return true;
}

} // namespace

bool ReadKontoTable(const char* folder, std::vector<std::unique_ptr<CKonto>>& accounts)
{
    accounts.clear();
    CDbfReader table;
    if (!table.Open(TableFilePath(folder, "KONTO.DBF")))
        return false;

    CString text;
    for (int n = 0;; ++n) {
        auto account = std::make_unique<CKonto>();
        // Steps over deleted records; n moves with them so that every column below comes from
        // the same record.
        if (!table.GetFieldValue(n, "KONTONR", text))
            break;
        account->m_Number = TableInteger(text);
        ReadOemText(table, n, "KONTONAMN", account->m_Name);
        ReadInteger(table, n, "BASKONTO", account->m_BaseAccount);
        ReadInteger(table, n, "SRU1", account->m_FieldCode1);
        ReadInteger(table, n, "SRU2", account->m_FieldCode2);
        ReadAmount(table, n, "BOKSALDO", account->m_BookBalance);
        // DEBET, KREDIT and SALDO were derived values; the balances are recomputed.
        ReadAmount(table, n, "BUDGET", account->m_Budget);
        ReadAmount(table, n, "FGSALDO", account->m_PrevYearBalance);
        ReadOemText(table, n, "BILAGA", account->m_BilagaText);
        CString inStatement;
        if (ReadOemText(table, n, "INGARBRRR", inStatement))
            account->m_InStatement = inStatement == "1";
        if (table.GetFieldValue(n, "KLAR", text)) {
            account->m_ReadyMark = 0;
            if (text == "1")
                account->m_ReadyMark = 1;
            else if (text == "2")
                account->m_ReadyMark = 2;
        }
        ReadInteger(table, n, "BASKONTOKR", account->m_BaseAccountCredit);
        ReadInteger(table, n, "SRU1KREDIT", account->m_FieldCode1Credit);
        ReadInteger(table, n, "SRU2KREDIT", account->m_FieldCode2Credit);
        accounts.push_back(std::move(account));
    }
    return true;
}

void LoadKontoTable(CKontoHanterare& store, const char* folder)
{
    std::vector<std::unique_ptr<CKonto>> accounts;
    ReadKontoTable(folder, accounts);
    store.RestoreAccounts(accounts);
}
