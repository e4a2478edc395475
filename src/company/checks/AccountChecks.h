#pragma once

// The checks of the chart of accounts and of the two statement templates: accounts linked to a
// base account of the other statement or to none, accounts placed twice or not at all in the
// templates, headings that mix accounts and sub-headings or hold a bad account range, statements
// that do not balance or keep an unplaced rounding difference, an earlier year's result left in
// the equity result account, main schedules on the same row and the missing translations of the
// templates. Each adds its findings to the list it is given.
// The account-to-base-account test (BaseAccountFitsAccount) and the range syntax check
// (ValidateAccountRange) are the closing model's and the templates' own, used here as they are.

#include "platform/text/String.h"

#include <string>
#include <unordered_map>

class CBlkData;
class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CCheckList;

// The account nodes met so far by the leading digits of their text; shared between the calls
// for the two templates so that an account placed once in each is found too.
using CTemplateAccountMap = std::unordered_map<std::string, const CBrRrMallNodeInfo*>;
// The schedule entered first under a statement row id (unsigned decimal text).
using CScheduleRowMap = std::unordered_map<std::string, CBlkData*>;

// ---- the chart ----
bool CheckWronglyLinkedAccounts(CCheckList* list);
bool CheckAccountsWithoutBaseAccount(CCheckList* list);

// ---- the templates ----
bool CheckAccountInSeveralRows(CCheckList* list, const CBrRrTreeNodePtrList& statement, CTemplateAccountMap& accounts);
bool CheckAccountInSeveralRowsBoth(CCheckList* list, bool balanceSheet, bool incomeStatement);
bool CheckAccountsMissingFromTemplates(CCheckList* list);
bool CheckRowsWithAccountsOnLevels(bool balanceSheet, CCheckList* list);
// The row at the index of the template.
bool CheckRowLevels(bool balanceSheet, int rowIndex, const CBrRrTreeNodePtrList& statement, CCheckList* list);
bool CheckHeadingAccountRanges(bool balanceSheet, CCheckList* list);
bool CheckStatementsBalance(bool balanceSheet, CCheckList* list, bool incomeStatement);
bool CheckBalanceSheetSides(CCheckList* list);
// A previous year's result still in the account the year's result is booked to (its
// disposition not booked): one warning naming the account and the amount.
bool CheckEarlierResultInEquityAccount(CCheckList* list);
// Last year's result that the opening balances lack (they do not balance by exactly that
// amount): one warning with the amount.
bool CheckPriorResultNotBooked(CCheckList* list);
bool CheckMainSchedulesOnSameRow(CCheckList* list, CScheduleRowMap& rows, CBlkData* schedule);
bool CheckMainSchedulesOnSameRowAll(CCheckList* list);

// ---- the translations (only when the closing keeps an English annual report) ----
bool RunTranslationChecks(CCheckList* list, bool balanceSheet, bool incomeStatement);
bool CheckTemplateTranslations(CCheckList* list, const CBrRrTreeNodePtrList& statement, bool balanceSheet);
bool CheckFunctionRrTranslation(CCheckList* list);
bool CheckAbbreviatedRrTexts(CCheckList* list);
