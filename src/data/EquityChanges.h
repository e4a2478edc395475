#pragma once

// The year's changes in equity by kind, as the annual report's table of the changes in equity
// prints them: for each of its four columns (share capital, restricted reserves, retained
// earnings, the year's result) the amount at the start of the year, the movements of the year
// by kind, and the amount at the end of the year, in kronor with the credit side positive.
//
// The columns are the base accounts' balances (last year's closing balances at the start, this
// year's at the end), by the company form's equity: share capital, restricted reserves,
// retained earnings (an owners' form: the owners' equity, withdrawals and deposits; a non-profit
// its own capital and funds), and the year's result as what the form's result accounts hold
// together with a result not yet booked.
//
// The movements come from what the closing holds. Each voucher of the year and each closing
// transaction that touches the equity is read for what it does: the meeting's disposition
// (the result account against the other free equity), a dividend (free equity against cash and
// bank or a liability to the owners: the dividend owed, an owner's own account, a group
// company's; only a company pays one), a new issue (share capital and premium against what
// was paid in, a new member's contribution), a shareholder contribution received or repaid, a
// bonus issue, a reduction of share capital (also contributions paid back), the revaluation
// reserve's allocation and release, an allocation to the statutory reserve, the other
// restricted reserves, loss coverage from the statutory reserve, group contributions booked
// against equity, and on an owners' form (3 and 4) the owners' withdrawals and deposits: the
// owners' equity against anything outside it. The booking of the year's result to the equity
// moves nothing; closing last year's result, withdrawals and deposits into an owner's equity is
// a move inside the equity. The year's result is the result accounts' balance. A closing whose
// bookkeeping came without vouchers takes what the balances tell: a bonus issue where share
// capital grew by what the retained earnings fell, else a new issue where it grew (with the
// premium), a contribution where it grew, withdrawals and deposits where
// those accounts grew, and the disposition as what the result column changed beyond the year's
// result. What no kind explains (a correction booked straight to equity, a merger, own shares
// bought or sold, which no row of the table shows, equity booked against the year's income or
// costs, vouchers that do not add up to the balances) is the unexplained rest, a row of its own: the table always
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
    EQMOVE_WITHDRAWAL, // forms 3/4: the owners' withdrawals, negative
    EQMOVE_DEPOSIT,    // forms 3/4: the owners' deposits, positive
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

// The base account the year's result is shown on in the balance sheet: the company form's
// first result account (2099, 2069, 2019). Every result account of the form counts as one.
int EquityResultBaseAccount();

// The year's result, counted once wherever it stands, each year (0 this year, 1 last year).
// Debit positive: the balance accounts (1000-2999), the income-statement accounts (3000-8999),
// of them the year's-result accounts (8990-8999) and the others, the form's result accounts of
// the equity (all of them, and the first alone). Credit positive:
//  - booked: the year's own result booked into the equity, through 8990-8999 or, where the
//    balance accounts balance among themselves while the result accounts still hold a result,
//    straight to any equity account;
//  - priorUnbooked: last year's result that the opening balances lack (a program that writes
//    the opening balances without it): the difference the balance accounts and the result
//    accounts leave together, where it is exactly what last year's closing balances leave or
//    last year's result. It stays all year while no voucher books it. Any other difference is
//    a ledger that does not balance and is left to show;
//  - held: what the result accounts hold of an earlier year (a disposition never booked);
//  - earlier: what goes with the retained earnings (or the owner's equity) on the balance sheet
//    so that its row of the year's result shows the year's result once: what the result
//    accounts hold beyond this year's booked result, and last year's result not booked.
struct EquityResultLedger
{
    CNum2 balanceAccounts[2];
    CNum2 resultAccounts[2];
    CNum2 yearResult[2];
    CNum2 statementResult[2];
    CNum2 equityResult[2];
    CNum2 firstEquityResult[2];
    CNum2 booked[2];
    CNum2 priorUnbooked[2];
    CNum2 held[2];
    CNum2 earlier[2];
};
EquityResultLedger ReadEquityResultLedger();

// The changes of the open closing: its chart, its vouchers and closing transactions; the
// balances from the snapshot. As on the balance sheet, the year's result column ends the year
// with the year's own result, and what the equity result account holds of earlier years counts
// with the retained earnings.
CEquityChanges ComputeEquityChanges(CKontoBuf& balances);

// The report's placeholder "EKR:<kind>:<column>" (kind INGANG, UTGANG, FRITT (the free equity
// at the meeting's disposal: retained earnings and the year's result; a non-profit's whole block
// 2060-2069) or one of the movements' codes, UTTAG and INSATTNING the owners' withdrawals and
// deposits, column AK, BF, BR, AR or TOT, either case): true with the amount in kronor when the key
// is one.
bool EquityChangesAmount(CKontoBuf& balances, const char* key, CNum2& amount);
// Whether the placeholder names a movement of the year (not the amounts at the start or the end
// of the year, nor the free equity).
bool EquityChangesIsMovement(const char* key);
// The code of a movement in the placeholder ("UTDELNING" ...).
const char* EquityMovementCode(int kind);
