#include "data/BasEquity.h"

namespace bas {

namespace {

int Normalised(int form) { return IsKnownForm(form) ? form : kFormCompany; }

// The aktiebolag's classification of 2080-2099, which the other forms keep for the accounts
// outside their own blocks.
EquityKind CompanyKindOf(int base)
{
    if (base >= 2080 && base <= 2084)
        return EQK_SHARE_CAPITAL;
    if (base == 2085)
        return EQK_REVALUATION;
    if (base == 2086)
        return EQK_STATUTORY;
    if (base >= 2087 && base <= 2089)
        return EQK_OTHER_RESTRICTED;
    if (base == 2092)
        return EQK_GROUP;
    if (base == 2093)
        return EQK_CONTRIBUTION;
    if (base == 2097)
        return EQK_PREMIUM;
    return EQK_FREE;
}

} // namespace

bool IsOwnersForm(int form) { return form == kFormPartnership || form == kFormSoleTrader; }

bool IsKnownForm(int form) { return form >= kFormCompany && form <= kFormSoleTrader; }

bool IsEquityAccount(int base) { return base >= 2000 && base <= 2099; }

bool IsBalanceAccount(int base) { return base >= 1000 && base <= 2999; }

bool IsIncomeAccount(int base) { return base >= 3000 && base <= 8999; }

bool IsYearResultTransferAccount(int base) { return base >= 8990 && base <= 8999; }

bool IsCashAccount(int base) { return base >= 1900 && base <= 1999; }

bool IsPayoutAccount(int base) { return IsCashAccount(base) || base == kDividendOwedAccount; }

bool IsShareCapitalOfShares(int base) { return base == 2081 || base == 2082; }
bool IsMembersCapital(int base) { return base == 2083 || base == 2084; }

int OwnerBlockOf(int base)
{
    if (base < 2010 || base > 2049)
        return -1;
    return (base - 2010) / 10;
}

int ResultAccounts(int form, int (&accounts)[kMaxResultAccounts])
{
    switch (Normalised(form)) {
    case kFormNonProfit: accounts[0] = 2069; return 1;
    case kFormPartnership:
    case kFormSoleTrader:
        for (int block = 0; block < kOwnerBlocks; ++block)
            accounts[block] = 2019 + 10 * block;
        return kOwnerBlocks;
    default: accounts[0] = 2099; return 1;
    }
}

int FirstResultAccount(int form)
{
    int accounts[kMaxResultAccounts];
    ResultAccounts(form, accounts);
    return accounts[0];
}

bool IsResultAccountOf(int base, int form)
{
    int accounts[kMaxResultAccounts];
    const int count = ResultAccounts(form, accounts);
    for (int i = 0; i < count; ++i)
        if (accounts[i] == base)
            return true;
    return false;
}

int EarlierResultAccount(int form)
{
    switch (Normalised(form)) {
    case kFormNonProfit: return 2060;
    case kFormPartnership:
    case kFormSoleTrader: return 2010;
    default: return 2091;
    }
}

EquityKind EquityKindOf(int base, int form)
{
    if (!IsEquityAccount(base))
        return EQK_NONE;
    form = Normalised(form);
    if (IsResultAccountOf(base, form))
        return EQK_RESULT;
    if (IsOwnersForm(form) && OwnerBlockOf(base) >= 0) {
        const int digit = base % 10;
        if (digit >= 1 && digit <= 3)
            return EQK_OWNER_WITHDRAWAL;
        if (digit == 7 || digit == 8)
            return EQK_OWNER_DEPOSIT;
        return EQK_OWNER_CAPITAL;
    }
    // Another form's result account is free equity here.
    if (base == 2099)
        return EQK_FREE;
    return CompanyKindOf(base);
}

bool IsDisposableEquity(int base, int form)
{
    if (Normalised(form) == kFormNonProfit)
        return base >= 2060 && base <= 2068;
    if (IsOwnersForm(form))
        return base >= 2000 && base <= 2059 && !IsResultAccountOf(base, form);
    return (base >= 2000 && base <= 2079) || (base >= 2090 && base <= 2095) || base == 2097 || base == 2098;
}

} // namespace bas
