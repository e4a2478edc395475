#pragma once

// The year's changes in equity by kind, as the annual report's table of the changes in equity
// prints them: for each of its four columns (share capital, restricted reserves, retained
// earnings, the year's result) the amount at the start of the year, the movements of the year
// by kind, and the amount at the end of the year, in kronor with the credit side positive.
//
// The columns are the base accounts' balances (last year's closing balances at the start, this
// year's at the end): share capital 2080-2084, restricted reserves 2085-2089, retained earnings
// 2000-2079 and 2090-2098, and the year's result as what 2099 holds together with a result not
// yet booked to it.
//
// The movements come from what the closing holds. Each voucher of the year and each closing
// transaction that touches the equity is read for what it does: the meeting's disposition
// (2099 against the other free equity), a dividend (free equity against 2898 or cash and bank),
// a new issue (share capital and premium against what was paid in), a shareholder contribution
// received or repaid (2093), a bonus issue (funds to share capital), a reduction of share
// capital, the revaluation reserve's allocation and release (2085), an allocation to the
// statutory reserve (2086), the other restricted reserves (2087-2089), loss coverage from the
// statutory reserve, and group contributions booked against equity (2092). The year's result is
// the result accounts' balance. A closing whose bookkeeping came without vouchers takes what
// the balances tell: a new issue where share capital grew (with the premium), a contribution
// where 2093 grew, and the disposition as what the result column changed beyond the year's
// result. What no kind explains (a correction booked straight to equity, a merger, vouchers that
// do not add up to the balances) is the unexplained rest, a row of its own: the table always
// runs from the opening to the closing amounts.

#include "values/Num.h"

class CKontoBuf;

enum EquityColumn : int {
    EQCOL_SHARE_CAPITAL = 0,
    EQCOL_RESTRICTED = 1,
    EQCOL_RETAINED = 2,
    EQCOL_RESULT = 3,
    EQCOL_COUNT = 4,
};

enum EquityMovement : int {
    EQMOVE_DISPOSITION = 0,
    EQMOVE_DIVIDEND,
    EQMOVE_NEW_ISSUE,
    EQMOVE_CONTRIBUTION,
    EQMOVE_CONTRIBUTION_REPAID,
    EQMOVE_BONUS_ISSUE,
    EQMOVE_CAPITAL_REDUCTION,
    EQMOVE_REVALUATION,
    EQMOVE_REVALUATION_RELEASE,
    EQMOVE_RESERVE_ALLOCATION,
    EQMOVE_RESTRICTED_RESERVES,
    EQMOVE_LOSS_COVERAGE,
    EQMOVE_GROUP_CONTRIBUTION,
    EQMOVE_RESULT,
    EQMOVE_UNEXPLAINED,
    EQMOVE_COUNT,
};

struct CEquityChanges
{
    // Öre, credit positive.
    long long opening[EQCOL_COUNT] = {};
    long long closing[EQCOL_COUNT] = {};
    long long movement[EQMOVE_COUNT][EQCOL_COUNT] = {};
    // What the equity result account holds of earlier years' results at the end of the year,
    // counted with the retained earnings.
    long long earlierResult = 0;

    long long MovementTotal(int kind) const;
    // Whether the unexplained rest holds anything in any column.
    bool HasUnexplained() const;
    // An amount in kronor.
    static CNum2 Kronor(long long ore);
};

// The base account the year's result is booked to on the balance sheet: the chart's equity
// result account, 2099 when the chart names none.
int EquityResultBaseAccount();

// What the chart's accounts hold of the year's result, each year (0 this year, 1 last year),
// a debit positive: the balance accounts (1000-2999), the result accounts (3000-8999), of them
// the year's-result accounts (8990-8999) and the others, and the equity result account. Of the
// equity result account's balance, credit positive: the year's own result booked to it
// (through 8990-8999, or straight to it with the result accounts left open) and what remains
// of earlier years (last year's result whose disposition was never booked).
struct EquityResultLedger
{
    CNum2 balanceAccounts[2];
    CNum2 resultAccounts[2];
    CNum2 yearResult[2];
    CNum2 statementResult[2];
    CNum2 equityResult[2];
    CNum2 booked[2];
    CNum2 earlier[2];
};
EquityResultLedger ReadEquityResultLedger();

// The changes of the open closing: its chart, its vouchers and closing transactions; the
// balances from the snapshot. As on the balance sheet, the year's result column ends the year
// with the year's own result, and what the equity result account holds of earlier years counts
// with the retained earnings.
CEquityChanges ComputeEquityChanges(CKontoBuf& balances);

// The report's placeholder "EKR:<kind>:<column>" (kind INGANG, UTGANG, FRITT (the free equity
// at the meeting's disposal: retained earnings and the year's result) or one of the movements'
// codes, column AK, BF, BR, AR or TOT, either case): true with the amount in kronor when the key
// is one.
bool EquityChangesAmount(CKontoBuf& balances, const char* key, CNum2& amount);
// The code of a movement in the placeholder ("UTDELNING" ...).
const char* EquityMovementCode(int kind);
