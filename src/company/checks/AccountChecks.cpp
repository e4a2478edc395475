/*
 * Runs the controls over the chart of accounts, the statement templates, the booking of the
 * result, the main schedules and the translations. Each control reads the open closing through its
 * global accessors and adds a check object to the caller's list for what it finds. Findings are
 * read from that list, not from the return value: only CheckEarlierResultInEquityAccount and
 * CheckPriorResultNotBooked answer false when they find something. The controls for double use
 * take a map from the caller, which carries the first user of an account or row from one call to
 * the next.
 */
#include "company/checks/AccountChecks.h"

#include "company/checks/Check.h"
#include "company/checks/CheckStrings.h"
#include "data/BokfData.h"
#include "data/EquityChanges.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/WronglyLinkedAccounts.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "statements/AccountRangeCheck.h"
#include "statements/BalanceSheetSides.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

// An empty amount is zero; one in the error state is not.
bool IsZeroAmount(const CNum& amount)
{
    return !amount.IsError() && amount.GetScaled() == 0;
}

CString Text(unsigned id)
{
    return LoadResString(id);
}

// The leading decimal digits of a text, as text.
std::string LeadingDigits(const CString& text)
{
    // Kept as text so that it can be matched with std::to_string of an account number: "1510
    // Kundfordringar" gives "1510". A text that starts with anything but a digit gives an empty
    // string.
    std::string digits;
    for (const char* c = text.GetString(); *c >= '0' && *c <= '9'; ++c)
        digits += *c;
    return digits;
}

CString NumberAndName(const CKonto& account)
{
    CString reference;
    reference.Format("%d %s", account.m_Number, account.m_Name.GetString());
    return reference;
}

// Calls f for each node of the template before its end node.
template <class F>
void ForEachRow(const CBrRrTreeNodePtrList& statement, F&& f)
{
    for (int i = 0; i < statement.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = statement.RowAt(i);
        // A missing row ends the walk just as the end node does. A return inside the callback only
        // leaves that row; the walk goes on with the next.
        if (!row || row->m_kind == BRRR_END)
            break;
        f(i, *row);
    }
}

CString RowTextOnOneLine(const CBrRrMallNodeInfo& row)
{
    CString text = row.m_text;
    // The reference stands on one line in the list, while a template text may be broken over
    // several.
    text.Replace("\r\n", " ");
    return text;
}

bool IsK2Framework()
{
    return GetBokfData().m_Framework == FRAMEWORK_K2;
}

} // namespace

// ---- the chart ----------------------------------------------------------------------------------

bool CheckWronglyLinkedAccounts(CCheckList* list)
{
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account || account->m_Number < 1000)
            continue;
        const int cut = BaseAccountNumber(account->m_Number);
        // An account without a base account is not wrongly linked; CheckAccountsWithoutBaseAccount
        // reports it if it has a balance. Numbers whose base part lies in 9000 to 9999 are left
        // out altogether.
        if ((cut >= 9000 && cut <= 9999) || account->m_BaseAccount == 0)
            continue;
        if (BaseAccountFitsAccount(account->m_Number, account->m_BaseAccount))
            continue;
        CString reference;
        // The resource text must take a number, a text and a number in this order, since Format
        // does not check the arguments against it.
        reference.Format(Text(IDS_CHK_WRONGLY_LINKED_REF).GetString(), account->m_Number, account->m_Name.GetString(),
                         account->m_BaseAccount);
        list->AddCheck(new CKopplingsCheck(CHECK_ERROR, 9, Text(IDS_CHK_WRONGLY_LINKED), reference,
                                           IDS_CHKHELP_WRONGLY_LINKED, 12));
    }
    return true;
}

bool CheckAccountsWithoutBaseAccount(CCheckList* list)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // A closing that never got a mapping store knows no base account.
    const CMappingStore* store = GetBokfData().GetMappingTable();
    // Class 9 is the internal accounts' (memo and cost accounts), outside the statements: where
    // its accounts net to zero in each year, nothing of the statements' is on them, and they
    // need no base account. Where they do not, the statements lack what they hold.
    CNum2 class9Closing;
    // Both sums must be complete before the first account is judged, hence the separate pass over
    // the chart.
    CNum2 class9Previous;
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account || account->m_Number < 1000 || !IsClass9Account(account->m_Number))
            continue;
        class9Closing += account->GetClosingBalance();
        class9Previous += account->m_PrevYearBalance;
    }
    // Two class 9 accounts with closing balances 500 and -500 and nothing last year net to zero,
    // and both are skipped below. With 500 and -400 the sum is 100, and each of them is then
    // tested like any other account. A sum in the error state does not count as zero either.
    const bool class9Apart = IsZeroAmount(class9Closing) && IsZeroAmount(class9Previous);
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account || account->m_Number < 1000)
            continue;
        if (class9Apart && IsClass9Account(account->m_Number))
            continue;
        const CNum2 closing = account->GetClosingBalance();
        // A balance in either year is enough: an account emptied this year still needs its base
        // account for the comparative figures.
        const bool hasBalance = (!closing.IsError() && !IsZeroAmount(closing)) ||
                                !IsZeroAmount(account->m_PrevYearBalance);
        if (!hasBalance)
            continue;
        // Known means that the mapping store has the base account and gives it a name. Without a
        // store no account is known, so every account with a balance that gets this far is
        // reported.
        bool known = false;
        if (account->m_BaseAccount != 0 && store) {
            CBaseChartEntry entry;
            known = store->FindBaseAccount(account->m_BaseAccount, entry) && !entry.name.IsEmpty();
        }
        if (known)
            continue;
        list->AddCheck(new CKopplingsCheck(CHECK_ERROR, 7, Text(IDS_CHK_NO_BASE_ACCOUNT), NumberAndName(*account),
                                           IDS_CHKHELP_NO_BASE_ACCOUNT, 3));
    }
    return true;
}

// ---- the templates ------------------------------------------------------------------------------

bool CheckAccountInSeveralRows(CCheckList* list, const CBrRrTreeNodePtrList& statement, CTemplateAccountMap& accounts)
{
    // Goes through the account rows and enters each account in the map with its first row; a later
    // row for the same account is compared with that one. The map holds pointers into the
    // template, so it must not be used after the template's rows have changed.
    ForEachRow(statement, [&](int, const CBrRrMallNodeInfo& row) {
        if (row.m_kind != BRRR_ACCOUNT)
            return;
        const std::string key = LeadingDigits(row.m_text);
        auto [found, entered] = accounts.emplace(key, &row);
        // An account may stand in two rows if their balance conditions differ, because the
        // condition then decides which row takes it. Two rows for 1630 with different conditions
        // give no finding; with the same condition the second row gives one.
        if (entered || found->second->m_BalanceCondition != row.m_BalanceCondition)
            return;
        CString reference;
        reference.Format(Text(IDS_CHK_ACCOUNT_TWICE_REF).GetString(), key.c_str());
        list->AddCheck(new CBrRrCheck(CHECK_ERROR, 6, Text(IDS_CHK_ACCOUNT_TWICE), reference, IDS_CHKHELP_ACCOUNT_TWICE,
                                      10, -1));
    });
    return true;
}

bool CheckAccountInSeveralRowsBoth(CCheckList* list, bool balanceSheet, bool incomeStatement)
{
    // One map for both statements, so an account placed in the balance sheet and again in the
    // income statement is found as well. With only one of the flags set, the rows of the other
    // statement are not compared.
    CTemplateAccountMap accounts;
    if (balanceSheet)
        CheckAccountInSeveralRows(list, GetBalanceSheetTemplate(), accounts);
    if (incomeStatement)
        CheckAccountInSeveralRows(list, GetIncomeStatementTemplate(), accounts);
    return true;
}

bool CheckAccountsMissingFromTemplates(CCheckList* list)
{
    // The accounts of both templates are gathered first, since an account needs a place in only
    // one of them.
    std::unordered_map<std::string, bool> placed;
    for (const CBrRrTreeNodePtrList* statement : {&GetBalanceSheetTemplate(), &GetIncomeStatementTemplate()})
        ForEachRow(*statement, [&](int, const CBrRrMallNodeInfo& row) {
            if (row.m_kind == BRRR_ACCOUNT)
                placed.emplace(LeadingDigits(row.m_text), true);
        });
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account || account->m_Number < 1000)
            continue;
        // Accounts that are zero in both years show nothing in a statement and need no row. An
        // amount in the error state is not zero, so such an account is still tested.
        if (IsZeroAmount(account->GetClosingBalance()) && IsZeroAmount(account->m_PrevYearBalance))
            continue;
        // Left to CheckAccountsWithoutBaseAccount, so that one account does not give two findings
        // for the same cause.
        if (account->m_BaseAccount == 0)
            continue;
        // The number is looked up as text in the form LeadingDigits gives, so account 1510 matches
        // the row "1510 Kundfordringar".
        if (placed.count(std::to_string(account->m_Number)))
            continue;
        list->AddCheck(new CBrRrCheck(CHECK_ERROR, 8, Text(IDS_CHK_MISSING_FROM_TEMPLATES), NumberAndName(*account),
                                      IDS_CHKHELP_MISSING_FROM_TEMPLATES, 4, -1));
    }
    return true;
}

bool CheckRowsWithAccountsOnLevels(bool balanceSheet, CCheckList* list)
{
    const CBrRrTreeNodePtrList& statement = balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
    ForEachRow(statement, [&](int index, const CBrRrMallNodeInfo& row) {
        // Every heading is tested for the rows directly below it, so nested headings are each
        // covered by their own call.
        if (row.m_kind == BRRR_HEADING)
            CheckRowLevels(balanceSheet, index, statement, list);
    });
    return true;
}

// Finds a heading that has both headings and accounts directly below it. The template is a flat
// list, and a row's level alone tells what belongs under what.
bool CheckRowLevels(bool balanceSheet, int rowIndex, const CBrRrTreeNodePtrList& statement, CCheckList* list)
{
    // An index outside the template, or a missing row, counts as nothing to report.
    const CBrRrMallNodeInfo* row = rowIndex >= 0 && rowIndex < statement.GetCount() ? statement.RowAt(rowIndex) : nullptr;
    if (!row)
        return true;
    bool hasRow = false;
    bool hasAccount = false;
    for (int i = rowIndex + 1; i < statement.GetCount(); ++i) {
        const CBrRrMallNodeInfo* below = statement.RowAt(i);
        // The first row on the heading's own level or above ends its part of the list. For a
        // heading on level 2 followed by an account on 3, an account on 4, a heading on 3 and a
        // row on 2, the walk stops at the last one, having seen both kinds on level 3, and the
        // heading is reported.
        if (!below || below->m_kind == BRRR_END || below->m_level <= row->m_level)
            break;
        // Deeper rows are skipped, not treated as the end, because more direct rows may follow
        // them.
        if (below->m_level != row->m_level + 1)
            continue;
        hasRow = hasRow || below->m_kind == BRRR_HEADING;
        hasAccount = hasAccount || below->m_kind == BRRR_ACCOUNT;
    }
    if (hasRow && hasAccount) {
        if (balanceSheet)
            list->AddCheck(new CBrRrCheck(CHECK_ERROR, 11, Text(IDS_CHK_BS_ROW_LEVELS), RowTextOnOneLine(*row),
                                          IDS_CHKHELP_ROW_LEVELS, 13, -1));
        else
            list->AddCheck(new CBrRrCheck(CHECK_ERROR, 37, Text(IDS_CHK_IS_ROW_LEVELS), RowTextOnOneLine(*row),
                                          IDS_CHKHELP_ROW_LEVELS, 22, -1));
    }
    return true;
}

bool CheckHeadingAccountRanges(bool balanceSheet, CCheckList* list)
{
    const CBrRrTreeNodePtrList& statement = balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
    ForEachRow(statement, [&](int, const CBrRrMallNodeInfo& row) {
        if (row.m_kind != BRRR_HEADING)
            return;
        CString message;
        // True means that the heading's interval text is accepted. Otherwise message carries the
        // explanation that the reference shows after the heading's text.
        if (ValidateAccountRange(true, row.m_Intervals.GetString(), message))
            return;
        CString reference;
        reference.Format("\t%s %s", row.m_text.GetString(), message.GetString());
        list->AddCheck(new CBrRrCheck(CHECK_ERROR, 12, Text(IDS_CHK_BAD_RANGE), reference, IDS_CHKHELP_BAD_RANGE, 14,
                                      -1));
    });
    return true;
}

bool CheckStatementsBalance(bool balanceSheet, CCheckList* list, bool incomeStatement)
{
    if (balanceSheet) {
        // A copy, so that the closing's template keeps the amounts it shows.
        CBrRrTreeNodePtrList copy;
        copy.CopyFrom(GetBalanceSheetTemplate());
        // Must run before the figures are read, since it works them out in the copy. f refers into
        // the copy, so it is valid only inside this block.
        const bool differences = copy.ComputeRoundingDifferences();
        const std::array<CNum2, 12>& f = copy.m_RoundingFigures;
        // This is the overload without arguments, which answers whether each year's two sides
        // agree; the one further down takes a list and tests the chart's total.
        const BalanceSheetSides sides = CheckBalanceSheetSides();
        if (!sides.currentBalances)
            list->AddCheck(new CBrBalansCheck(25, Text(IDS_CHK_BS_CURRENT_UNBALANCED), CString(),
                                              IDS_CHKHELP_BS_CURRENT_UNBALANCED, -1));
        if (!sides.previousBalances)
            list->AddCheck(new CBrBalansCheck(26, Text(IDS_CHK_BS_PREVIOUS_UNBALANCED), CString(),
                                              IDS_CHKHELP_BS_PREVIOUS_UNBALANCED, -1));
        // Each side's difference goes to the row chosen for that side; one left without a row
        // stays unplaced.
        auto unplaced = [&](RoundingRowSlot slot, const CNum2& difference) {
            // A slot with the row id -1 has no row chosen. A difference of 1 on the assets side is
            // unplaced if that side has no row; with a row chosen it is taken up there and gives
            // no warning.
            return GetRoundingRowId(slot) == -1 && !IsZeroAmount(difference);
        };
        // Figures 4 and 10 are this year's assets and other side, 5 and 11 the same for last year.
        // The indexes must stay paired with the slots.
        const bool current = unplaced(ROUNDROW_BR_CURRENT_ASSETS, f[4]) || unplaced(ROUNDROW_BR_CURRENT_OTHER, f[10]);
        const bool previous =
            unplaced(ROUNDROW_BR_PREVIOUS_ASSETS, f[5]) || unplaced(ROUNDROW_BR_PREVIOUS_OTHER, f[11]);
        // One warning covers both years and both sides.
        if (differences && (current || previous))
            list->AddCheck(new CBrRrCheck(CHECK_WARNING, 27, Text(IDS_CHK_BS_ROUNDING), CString(),
                                          IDS_CHKHELP_BS_ROUNDING, -1, -1));
    }
    if (incomeStatement) {
        CNum2 current;
        CNum2 previous;
        int flags = 0;
        // Measured in the report's unit, as the rounded statement shows it; the mode of the last
        // calculation comes back afterwards.
        CStatementCalculationState& calculation = GetStatementCalculation();
        const bool roundingMode = calculation.roundingMode;
        // Set before the difference is worked out and put back straight after. A return added
        // between the two would leave the whole program calculating in this mode.
        calculation.roundingMode = true;
        const bool differences = IncomeStatementRoundingDifference(current, previous, flags);
        calculation.roundingMode = roundingMode;
        // The same rule as for the balance sheet, with one slot per year: a difference counts only
        // where no row is chosen to take it.
        const bool currentUnplaced = GetRoundingRowId(ROUNDROW_RR_CURRENT) == -1 && !IsZeroAmount(current);
        const bool previousUnplaced = GetRoundingRowId(ROUNDROW_RR_PREVIOUS) == -1 && !IsZeroAmount(previous);
        if (differences && (currentUnplaced || previousUnplaced))
            list->AddCheck(new CBrRrCheck(CHECK_WARNING, 28, Text(IDS_CHK_IS_ROUNDING), CString(),
                                          IDS_CHKHELP_IS_ROUNDING, -1, -1));
    }
    return true;
}

bool CheckBalanceSheetSides(CCheckList* list)
{
    // The total is cached by the chart; the control must see the balances as they are now.
    GetKontoHanterare().InvalidateTotals();
    // A total in the error state is reported too, as it does not count as zero. The finding
    // concerns no single transaction, hence kNoTransaction.
    if (!IsZeroAmount(GetKontoHanterare().GetBalanceTotal()))
        list->AddCheck(new CTransDlgCheck(CHECK_ERROR, 29, Text(IDS_CHK_RESULT_NOT_BOOKED), CString(),
                                          IDS_CHKHELP_RESULT_NOT_BOOKED, -1, -1, kNoTransaction));
    return true;
}

bool CheckEarlierResultInEquityAccount(CCheckList* list)
{
    // The balance sheet already shows such an amount with the retained earnings; what is left
    // is the booking of the disposition the meeting decided.
    // Every result account of the company form counts (each partner's): what they hold of this
    // year's result is no earlier year's, nor is last year's result the opening balances lack.
    const EquityResultAccountParts parts = SplitEquityResultAccount();
    if (IsZeroAmount(parts.held[0]))
        return true;
    CKontoHanterare& chart = GetKontoHanterare();
    const CInt found = chart.FindEquityResultAccount();
    // The chart may answer with an empty or zero number; the company form's base account then
    // stands in, so that the reference still names an account.
    const int number = !found.IsEmpty() && found.GetValue() > 0 ? found.GetValue() : EquityResultBaseAccount();
    const CString reference = StrFormat(Text(IDS_CHK_EARLIER_RESULT_IN_EQUITY_REF).GetString(), number,
                                        chart.GetAccountName(number), parts.held[0]);
    list->AddCheck(new CTransDlgCheck(CHECK_WARNING, 35, Text(IDS_CHK_EARLIER_RESULT_IN_EQUITY), reference,
                                      IDS_CHKHELP_EARLIER_RESULT_IN_EQUITY, 35, -1, kNoTransaction));
    // False tells the caller that there was a finding.
    return false;
}

bool CheckPriorResultNotBooked(CCheckList* list)
{
    // The balance sheet shows the amount with the retained earnings (or the owner's equity) and
    // balances; what is left is to book it.
    const EquityResultAccountParts parts = SplitEquityResultAccount();
    if (IsZeroAmount(parts.priorUnbooked[0]))
        return true;
    // The amount goes into the message itself, so the reference stays empty, unlike the check
    // above, where the reference carries it.
    const CString text = StrFormat(Text(IDS_CHK_PRIOR_RESULT_NOT_BOOKED).GetString(), parts.priorUnbooked[0]);
    list->AddCheck(new CTransDlgCheck(CHECK_WARNING, 57, text, CString(), IDS_CHKHELP_PRIOR_RESULT_NOT_BOOKED, 35,
                                      -1, kNoTransaction));
    return false;
}

bool CheckMainSchedulesOnSameRow(CCheckList* list, CScheduleRowMap& rows, CBlkData* schedule)
{
    if (!schedule)
        return true;
    // A schedule without a node in the schedule tree has no row links and passes.
    const CBilageNodeInfo* node = FindScheduleTreeNode(schedule->GetTypeIndex(), schedule->GetUniqueId());
    if (!node)
        return true;
    auto titleOf = [](CBlkData* s) {
        // Only a CBlkData2 has a title; for other schedules the title in the message is empty.
        const auto* titled = dynamic_cast<const CBlkData2*>(s);
        return titled ? titled->GetTitleText() : CString();
    };
    for (int link : node->m_linkSlots) {
        // -1 marks a slot that links to no row; without this test all schedules with a free slot
        // would seem to share one.
        if (link == -1)
            continue;
        const std::string key = std::to_string(static_cast<unsigned>(link));
        // The map keeps the first schedule on each row. If A, B and C all link to the same row
        // there are two findings, A with B and A with C.
        auto [found, entered] = rows.emplace(key, schedule);
        // A schedule that links to the same row from two of its own slots is no conflict. Under K2
        // sharing a row is not reported, though the map is filled all the same.
        if (entered || found->second == schedule || IsK2Framework())
            continue;
        CString text;
        text.Format(Text(IDS_CHK_MAIN_SCHEDULES_SAME_ROW).GetString(), titleOf(found->second).GetString(),
                    titleOf(schedule).GetString());
        list->AddCheck(new CBrRrCheck(CHECK_WARNING, 19, text, CString(), 0, -1, -1));
    }
    return true;
}

bool CheckMainSchedulesOnSameRowAll(CCheckList* list)
{
    // One map for the whole run, since a conflict shows only between schedules. The order in which
    // the collection is walked decides which of two schedules is named first.
    CScheduleRowMap rows;
    std::vector<CBlkData*> schedules;
    GetScheduleCollection().ForEachBlock([&](CBlkData* schedule) { schedules.push_back(schedule); });
    for (CBlkData* schedule : schedules)
        CheckMainSchedulesOnSameRow(list, rows, schedule);
    return true;
}

// ---- the translations ---------------------------------------------------------------------------

bool RunTranslationChecks(CCheckList* list, bool balanceSheet, bool incomeStatement)
{
    // Only a closing with the English switch at 1 has translations to test; otherwise nothing is
    // reported.
    if (GetBokfData().GetEnglishSwitch() != 1)
        return true;
    if (balanceSheet)
        CheckTemplateTranslations(list, GetBalanceSheetTemplate(), true);
    if (incomeStatement) {
        // Each form of the income statement keeps its texts in a different place: form 0 in the
        // template, 1 in the statement by function and 2 in the standard headings. An abridged
        // statement under K2, or any other form, is not tested.
        switch (GetBokfData().m_IncomeStatementForm.GetValue()) {
        case 0: CheckTemplateTranslations(list, GetIncomeStatementTemplate(), false); break;
        case 1: CheckFunctionRrTranslation(list); break;
        case 2:
            if (!IsK2Framework())
                CheckAbbreviatedRrTexts(list);
            break;
        default: break;
        }
    }
    return true;
}

namespace {

// "a, b, ... i m.fl." with the number of texts collected.
struct CTextList
{
    CString text;
    int count = 0;

    void Add(const CString& entry)
    {
        // Counts every text but writes out only the first nine. With 12 texts the string holds
        // nine separated by commas and then the closing phrase added by the tenth; the last two
        // change the count alone.
        ++count;
        if (count == 1)
            text = entry;
        else if (count <= 9)
            text.AppendFormat(", %s", entry.GetString());
        else if (count == 10)
            text += Text(IDS_CHK_LIST_MORE);
    }
};

void AddTranslationFinding(CCheckList* list, const CTextList& texts, unsigned oneText, unsigned severalTexts,
                           CheckCode code)
{
    if (texts.count == 0)
        return;
    CString reference = texts.text;
    // The same limit as in Add, where the tenth text ends the list; the two must be changed
    // together. With 12 texts the total says 12, while up to nine are listed in full without a
    // total.
    if (texts.count > 9) {
        CString total;
        total.Format(Text(IDS_CHK_LIST_TOTAL).GetString(), texts.count);
        reference += total;
    }
    list->AddCheck(new CBrRrCheck(CHECK_WARNING, code, Text(texts.count == 1 ? oneText : severalTexts), reference,
                                  IDS_CHKHELP_TEMPLATE_TRANSLATIONS, 33, -1));
}

} // namespace

// Collects the rows that lack one of the two languages into at most two findings, one for each
// direction, instead of one finding per row.
bool CheckTemplateTranslations(CCheckList* list, const CBrRrTreeNodePtrList& statement, bool balanceSheet)
{
    CTextList swedishOnly;
    CTextList englishOnly;
    ForEachRow(statement, [&](int, const CBrRrMallNodeInfo& row) {
        // Account rows are left out: only headings and sums are tested for a translation.
        if (row.m_kind != BRRR_TOP_HEADING && row.m_kind != BRRR_HEADING && row.m_kind != BRRR_SUM)
            return;
        if (row.m_IsEmpty)
            return;
        CString swedish = row.m_text;
        CString english = row.m_EnglishName;
        // Trimmed first, so that a text of nothing but spaces counts as missing. A row without
        // text in both languages has nothing to translate and is not reported.
        swedish.Trim();
        english.Trim();
        if (!swedish.IsEmpty() && english.IsEmpty())
            swedishOnly.Add(swedish);
        else if (swedish.IsEmpty() && !english.IsEmpty())
            englishOnly.Add(english);
    });
    // The codes differ by statement and direction: Swedish without English is 51 in the balance
    // sheet and 55 in the income statement, English without Swedish 52 and 56.
    AddTranslationFinding(list, swedishOnly, IDS_CHK_ONE_SWEDISH_UNTRANSLATED, IDS_CHK_SWEDISH_UNTRANSLATED,
                          balanceSheet ? 51 : 55);
    AddTranslationFinding(list, englishOnly, IDS_CHK_ONE_ENGLISH_UNTRANSLATED, IDS_CHK_ENGLISH_UNTRANSLATED,
                          balanceSheet ? 52 : 56);
    return true;
}

bool CheckFunctionRrTranslation(CCheckList* list)
{
    CRRFunkData statement;
    // The statement is built in a local object. The balances are distributed first, the row
    // amounts follow from them and the results come last, all before the row names are read.
    statement.DistributeAccountBalances();
    statement.UpdateRowAmounts(true);
    statement.ComputeResults();
    for (int row = 0; row < statement.GetRowCount(); ++row) {
        CString swedish;
        CString english;
        // Only a Swedish name without an English one is reported, and with one finding per row; a
        // row with an English name alone passes here, unlike in CheckTemplateTranslations.
        if (!statement.GetRowNameParts(row, swedish, english) || swedish.IsEmpty() || !english.IsEmpty())
            continue;
        CString text;
        text.Format(Text(IDS_CHK_FUNCTION_ROW_UNTRANSLATED).GetString(), swedish.GetString());
        list->AddCheck(new CFuncRRCheck(text, CString(), IDS_CHKHELP_FUNCTION_TRANSLATIONS, 33, -1));
    }
    return true;
}

bool CheckAbbreviatedRrTexts(CCheckList* list)
{
    // The gross row's two texts (profit, loss), each language's pair joined by a tab.
    auto eitherEmpty = [](const CString& pair) {
        // Both halves must have text. "Vinst\tFörlust" passes, "\tFörlust" lacks the first, and
        // "Vinst" without a tab is taken as the first text with the second missing.
        const int tab = pair.Find('\t');
        const CString first = tab < 0 ? pair : pair.Left(tab);
        const CString second = tab < 0 ? CString() : pair.Mid(tab + 1);
        return first.IsEmpty() || second.IsEmpty();
    };
    const CStandardHeading& gross = GetBokfData().m_StandardHeadings[0];
    // The codes match those CheckTemplateTranslations uses for the income statement: 56 where the
    // Swedish text is missing, 55 where the English is. Both can be reported in the same run.
    if (eitherEmpty(gross.caption))
        list->AddCheck(new CBrRrCheck(CHECK_WARNING, 56, Text(IDS_CHK_ABRIDGED_NO_SWEDISH), CString(),
                                      IDS_CHKHELP_ABRIDGED_TRANSLATIONS, 33, -1));
    if (eitherEmpty(gross.englishCaption))
        list->AddCheck(new CBrRrCheck(CHECK_WARNING, 55, Text(IDS_CHK_ABRIDGED_NO_ENGLISH), CString(),
                                      IDS_CHKHELP_ABRIDGED_TRANSLATIONS, 33, -1));
    return true;
}
