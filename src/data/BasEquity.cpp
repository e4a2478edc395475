#include "data/BasEquity.h"

namespace bas {

namespace {

int Normalised(int form) { return IsKnownForm(form) ? form : kFormCompany; }

// The aktiebolag's blocks of 2080-2098, which the other forms keep for the accounts outside
// their own blocks; every other equity account is free equity.
struct CompanyBlock
{
    int first, last;
    EquityKind kind;
};
const CompanyBlock kCompanyBlocks[] = {
    // Restricted equity.
    {2080, 2084, EQK_SHARE_CAPITAL},    // share capital, not registered, member and subordinated contributions
    {2085, 2085, EQK_REVALUATION},      // the revaluation reserve
    {2086, 2086, EQK_STATUTORY},        // the statutory reserve
    {2087, 2089, EQK_OTHER_RESTRICTED}, // insatsemission, external maintenance, development costs
    // Free equity.
    {2092, 2092, EQK_GROUP},        // group contributions received and given
    {2093, 2093, EQK_CONTRIBUTION}, // shareholder contributions
    {2094, 2094, EQK_OWN_SHARES},   // own shares
    {2096, 2096, EQK_FAIR_VALUE},   // the fair value reserve
    {2097, 2097, EQK_PREMIUM},      // the free share premium
};

EquityKind CompanyKindOf(int base)
{
    for (const CompanyBlock& block : kCompanyBlocks)
        if (base >= block.first && base <= block.last)
            return block.kind;
    return EQK_FREE;
}

} // namespace

bool IsOwnersForm(int form) { return form == kFormPartnership || form == kFormSoleTrader; }

bool IsKnownForm(int form) { return form >= kFormCompany && form <= kFormSoleTrader; }

bool IsEquityAccount(int base) { return base >= 2000 && base <= 2099; }

bool IsBalanceAccount(int base) { return base >= 1000 && base <= 2999; }

bool IsIncomeAccount(int base) { return base >= 3000 && base <= 8999; }

bool IsYearResultTransferAccount(int base)
{
    return base >= kFirstResultTransferAccount && base <= kResultTransferAccount;
}

bool IsCashAccount(int base) { return base >= 1900 && base <= 1999; }

bool IsOwnerLiabilityAccount(int base)
{
    return (base >= 2360 && base <= 2369) || (base >= 2860 && base <= 2869) || base == 2393 || base == 2893 ||
           base == kDividendOwedAccount;
}

bool IsPayoutAccount(int base) { return IsCashAccount(base) || IsOwnerLiabilityAccount(base); }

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
    // Every free kind but the fair value reserve (the other forms' blocks are free equity here);
    // the result account is the year's result, apart.
    switch (EquityKindOf(base, form)) {
    case EQK_FREE:
    case EQK_GROUP:
    case EQK_CONTRIBUTION:
    case EQK_OWN_SHARES:
    case EQK_PREMIUM: return true;
    default: return false;
    }
}

} // namespace bas
