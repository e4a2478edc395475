#pragma once

// One account of the chart with its codes and balances. A plain record: the chart of accounts
// (CKontoHanterare) owns every instance.

#include "platform/text/String.h"
#include "values/Num.h"

class CKonto
{
public:
    CKonto();

    // Book balance + debit - credit of the closing transactions on the account, to two
    // decimals; exactly zero is answered in the empty state.
    CNum2 GetClosingBalance() const;

    int m_Number = 0;
    CString m_Name;
    int m_BaseAccount = 0;
    int m_FieldCode1 = 0;
    // 100000 or more holds two codes: the first four digits for a debit balance, the last four
    // for a credit balance.
    int m_FieldCode2 = 0;
    CNum2 m_BookBalance;
    CNum2 m_Budget;
    CNum2 m_PrevYearBalance;
    CString m_BilagaText;
    bool m_InStatement = false;
    // 0 not ready, 1 marked ready, 2 changed after it was marked ready.
    int m_ReadyMark = 0;
    int m_BaseAccountCredit = 0;
    int m_FieldCode1Credit = 0;
    int m_FieldCode2Credit = 0;
};

// A number below 10000 unchanged; a larger one is read by its first four digits (19105 gives
// 1910), so that sub-accounts compare by the account they refine.
int BaseAccountNumber(int number);
// 0 to 999, and numbers whose base account number is 9000 to 9999.
bool IsClass9Account(int number);
// The account's base account; else its own number when it is a class-9 account; else 0.
int EffectiveBaseAccount(const CKonto& account);
