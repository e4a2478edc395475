#pragma once

// What the equity schedules share: a computed field as the plain sum of others, and an
// account shown in the account-tracking window (or kept for it until it opens).

#include "schedules/balances/BalanceFields.h"

#include <initializer_list>

namespace equity {

struct FieldSum
{
    int target;
    std::initializer_list<int> parts;
};

// Each target := the sum of its parts (empty counts 0), in table order.
template <size_t N>
void PutSums(const CFieldSet& fields, const FieldSum (&sums)[N])
{
    for (const FieldSum& sum : sums) {
        CNum2 total;
        for (int part : sum.parts)
            total += fields.Amount(part);
        balancefields::Put(fields.Amount(sum.target), total);
    }
}

// Nothing for account 0.
void TrackAccount(int account);

} // namespace equity
