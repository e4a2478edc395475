/*
 * Reads a closing folder's KONTO.DBF into account objects and hands them to the account store. One
 * loop takes a record at a time: the account number decides whether there is a record, then the
 * other columns fill the same account before it joins the list. LoadKontoTable runs that read and
 * passes on whatever came out of it.
 */
#include "data/KontoTable.h"

#include "data/DbfColumns.h"
#include "data/DbfFile.h"
#include "data/DbfReader.h"
#include "data/KontoHanterare.h"

bool ReadKontoTable(const char* folder, std::vector<std::unique_ptr<CKonto>>& accounts)
{
    accounts.clear();
    CDbfReader table;
    if (!table.Open(TableFilePath(folder, "KONTO.DBF")))
        return false;

    CString text;
    // Has no bound of its own: the loop ends when KONTONR can no longer be read.
    for (int n = 0;; ++n) {
        auto account = std::make_unique<CKonto>();
        // Steps over deleted records; n moves with them so that every column below comes from
        // the same record.
        if (!table.GetFieldValue(n, "KONTONR", text))
            break;
        account->m_Number = TableInteger(text);
        ReadOemColumn(table, n, "KONTONAMN", account->m_Name);
        ReadIntegerColumn(table, n, "BASKONTO", account->m_BaseAccount);
        ReadIntegerColumn(table, n, "SRU1", account->m_FieldCode1);
        ReadIntegerColumn(table, n, "SRU2", account->m_FieldCode2);
        ReadAmountColumn(table, n, "BOKSALDO", account->m_BookBalance, NUMCHAR_SETTING);
        // DEBET, KREDIT and SALDO were derived values; the balances are recomputed.
        ReadAmountColumn(table, n, "BUDGET", account->m_Budget, NUMCHAR_SETTING);
        ReadAmountColumn(table, n, "FGSALDO", account->m_PrevYearBalance, NUMCHAR_SETTING);
        ReadOemColumn(table, n, "BILAGA", account->m_BilagaText);
        CString inStatement;
        if (ReadOemColumn(table, n, "INGARBRRR", inStatement))
            account->m_InStatement = inStatement == "1";
        // With the column present, "1" and "2" give those marks and other texts give 0; without it
        // the mark keeps its default.
        if (table.GetFieldValue(n, "KLAR", text)) {
            account->m_ReadyMark = 0;
            if (text == "1")
                account->m_ReadyMark = 1;
            else if (text == "2")
                account->m_ReadyMark = 2;
        }
        ReadIntegerColumn(table, n, "BASKONTOKR", account->m_BaseAccountCredit);
        ReadIntegerColumn(table, n, "SRU1KREDIT", account->m_FieldCode1Credit);
        ReadIntegerColumn(table, n, "SRU2KREDIT", account->m_FieldCode2Credit);
        accounts.push_back(std::move(account));
    }
    return true;
}

void LoadKontoTable(CKontoHanterare& store, const char* folder)
{
    std::vector<std::unique_ptr<CKonto>> accounts;
    // The result needs no check, since a failed read leaves the list empty.
    ReadKontoTable(folder, accounts);
    store.RestoreAccounts(accounts);
}
