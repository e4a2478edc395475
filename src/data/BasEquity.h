#pragma once

// The standard chart's facts about the equity, by company form: which base accounts are share
// capital, reserves, free equity, the owners' capital, withdrawals and deposits, and the year's
// result, and which accounts pay the owners. Everything that reads the equity (the changes in
// equity, the chart's search for the result account, the balance sheet and the closing control)
// asks here instead of keeping numbers of its own.
//
// Company forms, as the closing stores them: 1 aktiebolag and economic association, 2 non-profit
// association and foundation, 3 trading and limited partnership, 4 sole trader; 0 unknown, read
// as form 1 where a classification is needed.

namespace bas {

constexpr int kFormCompany = 1;
constexpr int kFormNonProfit = 2;
constexpr int kFormPartnership = 3;
constexpr int kFormSoleTrader = 4;

// Forms 3 and 4: the equity is the owners', one block of ten accounts a partner.
bool IsOwnersForm(int form);
// 1 to 4.
bool IsKnownForm(int form);

// What an account is to the equity, by its base account and the company form.
enum EquityKind : int {
    EQK_NONE = 0,          // not equity
    EQK_SHARE_CAPITAL,     // 2080-2084 (2083 member contributions, 2084 subordinated ones)
    EQK_REVALUATION,       // 2085
    EQK_STATUTORY,         // 2086
    EQK_OTHER_RESTRICTED,  // 2087 insatsemission, 2088 fund for external maintenance, 2089 fund
                           // for development costs
    EQK_FREE,              // the rest of the free equity (form 2: its own capital and funds)
    EQK_GROUP,             // 2092, group contributions received and given
    EQK_CONTRIBUTION,      // 2093, shareholder contributions
    EQK_OWN_SHARES,        // 2094, the company's own shares bought back
    EQK_FAIR_VALUE,        // 2096, the fair value reserve: free, but not the meeting's to dispose of
    EQK_PREMIUM,           // 2097, the free share premium
    EQK_RESULT,            // the form's year's-result account(s)
    EQK_OWNER_CAPITAL,     // forms 3/4: x0 (and x4-x6) of an owner's block
    EQK_OWNER_WITHDRAWAL,  // forms 3/4: x1-x3, "Egna uttag"
    EQK_OWNER_DEPOSIT,     // forms 3/4: x7-x8, "Egna insättningar"
};
EquityKind EquityKindOf(int baseAccount, int form);

// 2000-2099.
bool IsEquityAccount(int baseAccount);
// 1000-2999: the balance sheet's accounts.
bool IsBalanceAccount(int baseAccount);
// 3000-8999: the income statement's accounts, the year's-result accounts included.
bool IsIncomeAccount(int baseAccount);
constexpr int kFirstIncomeAccount = 3000;
// 8990-8999: the accounts that carry the year's result over to the equity (8990 "Resultat" and
// 8999 "Årets resultat", and the accounts between); 8999 the one the program books it on. The
// year's own result is what the income statement's accounts before them hold.
bool IsYearResultTransferAccount(int baseAccount);
constexpr int kFirstResultTransferAccount = 8990;
constexpr int kResultTransferAccount = 8999;
// Cash and bank, 1900-1999.
bool IsCashAccount(int baseAccount);
// The dividend owed to the owners.
constexpr int kDividendOwedAccount = 2898;
// What the company owes its owners and the group it belongs to: debts to group companies, long-
// and short-term (2360-2369, 2860-2869), loans from and debts to related persons, an owner's
// own account (2393, 2893), and the dividend owed (2898).
bool IsOwnerLiabilityAccount(int baseAccount);
// What a dividend is paid from or owed on: cash and bank, or a liability to an owner.
bool IsPayoutAccount(int baseAccount);

// The capital of form 1: an aktiebolag's share capital (2081-2082), or an economic association's
// members' and subordinated contributions (2083-2084).
bool IsShareCapitalOfShares(int baseAccount);
bool IsMembersCapital(int baseAccount);

// The year's-result accounts of the equity of a form: 2099; 2069; 2019, 2029, 2039, 2049. The
// first is where a result not booked is shown. An unknown form answers as form 1.
constexpr int kMaxResultAccounts = 4;
int ResultAccounts(int form, int (&accounts)[kMaxResultAccounts]);
int FirstResultAccount(int form);
bool IsResultAccountOf(int baseAccount, int form);
// The account whose balance-sheet row shows what the equity holds of earlier years' results
// (a disposition never booked): 2091 retained earnings; 2060 the non-profit's own capital; 2010
// the first owner's equity.
int EarlierResultAccount(int form);

// Forms 3/4: the owner's block of an account, 0 for 2010-2019 up to 3 for 2040-2049; -1 outside.
int OwnerBlockOf(int baseAccount);
constexpr int kOwnerBlocks = 4;

// The free equity at the meeting's disposal besides the year's result: form 1 the free equity
// without the fair value reserve (2096); form 2 its own block 2060-2068; forms 3/4 the owners'
// equity besides their result accounts.
bool IsDisposableEquity(int baseAccount, int form);

} // namespace bas
