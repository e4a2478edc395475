/*
 * Tests whether an account, cut by BaseAccountNumber, and its base account lie in the same
 * statement range, and counts a chart's misfits with that test.
 */
#include "data/WronglyLinkedAccounts.h"

#include "data/KontoHanterare.h"

bool BaseAccountFitsAccount(int account, int baseAccount)
{
    // Account 19305 is tested as 1930, so base account 3010 fails; 19305 as a base account fails
    // too, being uncut.
    const int cut = BaseAccountNumber(account);
    if (cut >= 1000 && cut <= 2999)
        return baseAccount >= 1000 && baseAccount <= 2999;
    if (cut >= 3000 && cut <= 8999)
        return baseAccount >= 3000 && baseAccount <= 8999;
    return true;
}

int CountWronglyLinkedAccounts(CKontoHanterare& chart)
{
    int count = 0;
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account || account->m_Number <= 999)
            continue;
        const int cut = BaseAccountNumber(account->m_Number);
        if (cut >= 9000 && cut <= 9999)
            continue;
        // Base account 0 means unset; it would otherwise fail both ranges and be counted.
        if (account->m_BaseAccount == 0)
            continue;
        if (!BaseAccountFitsAccount(account->m_Number, account->m_BaseAccount))
            ++count;
    }
    return count;
}
