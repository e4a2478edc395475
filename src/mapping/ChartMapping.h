#pragma once

// What connects the closing's chart of accounts with the base chart: the base chart into a
// combo box, the chart type confirmed by the cash and bank accounts, whether accounts with a
// balance lack a base account, and the mapping server's proposals for unmapped accounts.

#include "platform/text/String.h"

#include <vector>

class CComboBox;
class CKopplingsTabell;

// Appends "%d %s" (number, name) of every base account of the store, in its order.
void FillBaseAccountCombo(std::vector<CString>& list, const CKopplingsTabell& store);
void FillBaseAccountCombo(CComboBox& combo, const CKopplingsTabell& store);

// A cash or bank account (first four digits 1000 to 1099, "Kassa" or "Bank" in its name)
// means the older chart: an EU-BAS or NE chart with one loses its type (false), a chart
// without a type takes type 1. True when the type is set and consistent afterwards.
bool CheckChartTypeByCashAccounts();

// With a chart type of 1 to 3: whether an account without base account has a book balance or
// a previous year's balance.
bool HasUnmappedAccountsWithBalance();

// Every account without base account takes the mapping server's proposal (through the
// closing's shared store, with the account's name) with the proposal's field codes that are not
// 0. An account whose base account its own name rules out (bas::NameContradictsNumber) is
// proposed for anew and takes the proposal with its field codes, or loses the base account and
// its codes when there is none; so is, in a chart of the older type whose cash and bank accounts
// sit where the standard chart has them (bas::CChartNumbering), one whose base account lies
// outside its number's two-digit group. True when every account that needs a base account (above 999
// and not of class 9) has one.
bool AutoMapUnmappedAccounts();
