#pragma once

// The chart the statement benchmarks run over: accounts spread evenly over the base accounts
// 1000..8999, each account its own base account, both years booked; the sign of each account's
// balances is the caller's (debit positive).

#include "data/KontoHanterare.h"
#include "values/StrFormat.h"

#include <functional>

namespace bench {

inline void FillLargeChart(int accounts, const std::function<double(int number)>& sign)
{
    CKontoHanterare& chart = GetKontoHanterare();
    chart.Clear();
    for (int i = 0; i < accounts; ++i) {
        const int number = 1000 + i * 8000 / accounts;
        CKonto* account = chart.GetOrCreateAccount(number);
        account->m_Name = StrFormat("Konto %d", number);
        account->m_BaseAccount = number;
        account->m_BookBalance = CNum2(sign(number) * (1234.56 + 17 * i));
        account->m_PrevYearBalance = CNum2(sign(number) * (987.65 + 13 * i));
    }
}

} // namespace bench
