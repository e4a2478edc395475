#pragma once

// Whether the closing's balance sheet balances, each year on its own: the exact total of the
// assets against the exact total of equity and liabilities, as the balance-sheet template
// computes them. Computed on a copy, so that the template keeps the amounts it shows.

struct BalanceSheetSides
{
    bool currentBalances = true;
    bool previousBalances = true;
};

BalanceSheetSides CheckBalanceSheetSides();
