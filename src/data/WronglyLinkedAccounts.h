#pragma once

// The test whether an account's base account belongs to the same statement as the account: a
// balance-sheet account (1000-2999) must be mapped to a balance-sheet base account, an
// income-statement account (3000-8999) to an income-statement one. The statement placement
// widens its ranges while any account of the chart fails it, and the closing control reports
// each one.

class CKontoHanterare;

// The account is cut to its first four digits; the base account is compared as it is. Accounts
// outside 1000-8999 always fit.
bool BaseAccountFitsAccount(int account, int baseAccount);
// The accounts of the chart above 999, outside 9000-9999 (cut), with a base account set that
// does not fit them.
int CountWronglyLinkedAccounts(CKontoHanterare& chart);
