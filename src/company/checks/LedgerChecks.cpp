/*
 * Compares templates, schedules and ledger balances with each other and adds a finding to the
 * caller's list where they disagree. For overlaps, template definitions are parsed into one sorted
 * range index, which is then scanned for neighbours that meet. For schedules, amounts and accounts
 * are read by field id through small helpers that turn a missing field into an empty amount,
 * account 0 or false, and the type index chooses which fields to compare. The ledger comparisons
 * end in AddBalanceDifference, which builds their finding. The range index keeps its state between
 * calls, so all definitions must be added before ReportOverlaps.
 */
#include "company/checks/LedgerChecks.h"

#include "company/checks/Check.h"
#include "company/checks/LedgerStrings.h"
#include "company/checks/RepVisitorRubrikFinder.h"
#include "data/KontoHanterare.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlkFields.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "values/Int.h"
#include "values/ResourceText.h"
#include "values/StrUtil.h"
#include "values/StrFormat.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

// Shared by the three kinds of overlap finding, 30, 31 and 32, so that they fall in the same
// group.
constexpr int kOverlapGroup = 11;

// Reads digits up to the first other character and gives 0 when the text does not start with a
// number.
int LeadingNumber(const CString& text)
{
    return std::atoi(text.GetString());
}

CString RangeText(const BaseAccountRange& range)
{
    return range.first == range.last ? StrFormat("%d", range.first) : StrFormat("%d..%d", range.first, range.last);
}

// The found flag tells a row with an empty name from a row that is not in this statement, which
// the returned text alone cannot do.
CString RowNameIn(const CBrRrTreeNodePtrList& statement, int rowId, bool& found)
{
    for (int i = 0; i < statement.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = statement.RowAt(i);
        if (!row || row->m_kind == BRRR_END)
            break;
        if (row->m_id == rowId) {
            found = true;
            return row->m_text;
        }
    }
    return CString();
}

// ---- schedule fields by id ----

CPTypeInfo* FieldValue(CBlkData2& schedule, int id)
{
    // The callers cast the result with dynamic_cast, which passes a null on, so an unknown id and
    // a field of another type end in the same fallback.
    const CIDOTabEntry* entry = schedule.FindFieldEntry(id);
    return entry ? entry->value : nullptr;
}

// A number field; an empty amount when the schedule has none under the id.
CNum2 Amount(CBlkData2& schedule, int id)
{
    const CNum* number = dynamic_cast<const CNum*>(FieldValue(schedule, id));
    CNum2 amount;
    if (!number) {
        amount.SetState(NUM_EMPTY);
        return amount;
    }
    amount = *number;
    return amount;
}

// The account of an account field; 0 when it holds none.
int AccountOf(CBlkData2& schedule, int id)
{
    const CLong* account = dynamic_cast<const CLong*>(FieldValue(schedule, id));
    return account && account->GetState() == INT_STATE_VALUE ? account->GetValue() : 0;
}

// A missing field or one of another type reads as no.
bool YesNo(CBlkData2& schedule, int id)
{
    const CBlkBool* flag = dynamic_cast<const CBlkBool*>(FieldValue(schedule, id));
    return flag && flag->IsSet();
}

CNum2 Sum(CBlkData2& schedule, std::initializer_list<int> ids)
{
    CNum2 total;
    for (int id : ids)
        total += Amount(schedule, id);
    return total;
}

// The negation of the first field when it is neither zero nor in error, else the second.
CNum2 NegatedElse(CBlkData2& schedule, int negatedId, int otherId)
{
    // With 500 in the first field the result is -500 and the second field is not read; with 0
    // there, the second field is returned with its sign unchanged.
    const CNum2 negated = Amount(schedule, negatedId);
    if (!negated.IsError() && negated != CNum2())
        return CNum2::Negated(negated);
    return Amount(schedule, otherId);
}

CString AccountFieldText(CBlkData2& schedule)
{
    // The text handed on as accountFieldText is the schedule's number, not an account.
    return CString(schedule.m_scheduleNumber);
}

CString Title(CBlkData2& schedule)
{
    return CString(schedule.m_title);
}

// The comparison behind both public balance checks, which differ in the sign of the amount, the
// help text and the group. True means that no finding was added; that is also the answer without a
// list, when nothing is compared.
bool AddBalanceDifference(CCheckList* list, int account, const CString& title, int typeIndex, const CNum2& amount,
                          const CString& accountFieldText, int helpId, int group)
{
    if (!list)
        return true;
    const CNum2 balance = GetKontoHanterare().GetClosingBalance(account, false);
    if (!(balance != amount))
        return true;
    // The finding shows the size of the difference without its sign: a balance of 1200 against an
    // amount of 1500 gives -300, shown as 300.
    CNum2 difference = balance - amount;
    if (difference < CNum2())
        difference = CNum2::Negated(difference);
    const CString reference = StrFormat(LoadResString(IDS_LCHK_LEDGER_DIFFERENCE_REF).GetString(), accountFieldText,
                                        title, account, difference);
    list->AddCheck(new CBilageCheck(CHECK_WARNING, 38, LoadResString(IDS_LCHK_LEDGER_DIFFERENCE), reference, helpId,
                                    typeIndex, 0, 0, group));
    return false;
}

// The first schedule of the type in the closing, or none.
CBlkData2* FirstOfType(int type)
{
    return dynamic_cast<CBlkData2*>(GetScheduleCollection().GetBlockInstance(type, 0));
}

// The accrual schedule a payroll-tax schedule compares with: the 2011 one when the closing has
// it and not the 2010 one, else the 2010 one when it is the only schedule of the two kinds.
CBlkData2* AccrualScheduleFor(int payrollType)
{
    // Type 122 pairs with 124 and 116, and the other payroll type with 125 and 118.
    const int newType = payrollType == 122 ? 124 : 125;
    const int oldType = payrollType == 122 ? 116 : 118;
    const int newCount = GetScheduleCollection().GetCount(newType);
    const int oldCount = GetScheduleCollection().GetCount(oldType);
    // Several new schedules are accepted and the first is used, while the old kind must occur
    // exactly once. When both kinds are present neither branch applies, and the caller makes no
    // comparison.
    if (newCount >= 1 && oldCount == 0)
        return FirstOfType(newType);
    if (oldCount == 1 && newCount == 0)
        return FirstOfType(oldType);
    return nullptr;
}

bool Differs(const CNum2& a, const CNum2& b)
{
    return a != b;
}

// Whether any comparison of the payroll-tax schedule P with the accrual schedule A fails.
bool AccrualDisagrees(CBlkData2& p, CBlkData2& a)
{
    // Both types go into one switch key: payroll type 122 with accrual type 124 gives 122124. The
    // key stays unambiguous as long as type indexes are below 1000.
    const int pair = p.GetTypeIndex() * 1000 + a.GetTypeIndex();
    switch (pair) {
    case 122124: {
        // Fields 1005 and 3005 choose what the payroll schedule must hold. With 1005 alone, its
        // 1020 must equal this sum, 1040 must equal the accrual's 3720 and 1030 must be empty.
        const CNum2 fora = Sum(a, {1550, 1560, 1610, 1620, 1630, 1640});
        if (YesNo(a, 1005) && !YesNo(a, 3005))
            return Differs(Amount(p, 1020), fora) || Differs(Amount(p, 1040), Amount(a, 3720)) ||
                   !Amount(p, 1030).IsEmpty();
        // With both flags set, field 1020 must cover the second group of six fields as well, and
        // 1040 and 1030 must both be empty.
        if (YesNo(a, 1005))
            return Differs(Amount(p, 1020), fora + Sum(a, {3540, 3550, 3600, 3610, 3620, 3630})) ||
                   !Amount(p, 1040).IsEmpty() || !Amount(p, 1030).IsEmpty();
        // Without 1005, field 3005 has no effect, and 1030 is compared with a difference of two
        // accrual fields.
        return Differs(Amount(p, 1020), Amount(a, 1770)) ||
               Differs(Amount(p, 1030), Amount(a, 1940) - Amount(a, 1960)) ||
               Differs(Amount(p, 1040), Amount(a, 3720));
    }
    case 122116:
        return Differs(Amount(p, 1020), Amount(a, 1450)) ||
               Differs(Amount(p, 1030), Amount(a, 1702) - Amount(a, 1704)) ||
               Differs(Amount(p, 1040), Amount(a, 4190));
    case 123125: {
        // Each pair is a field of the payroll schedule followed by the accrual field it must
        // equal; one unequal pair is enough for disagreement.
        static const int pairs[][2] = {{3440, 3090}, {3470, 3100}, {3500, 3110}, {3520, 3190},
                                       {3140, 6170}, {3200, 6180}, {3260, 6190}, {3300, 6290}};
        return std::any_of(std::begin(pairs), std::end(pairs),
                           [&](const int* ids) { return Differs(Amount(p, ids[0]), Amount(a, ids[1])); });
    }
    case 123118:
        // Field 3260 is compared with all four accrual fields, the same ones that are split
        // between 3140 and 3200.
        return Differs(Amount(p, 3440), Amount(a, 3005)) || Differs(Amount(p, 3470), Amount(a, 3006)) ||
               Differs(Amount(p, 3500), Amount(a, 3007)) || Differs(Amount(p, 3140), Sum(a, {2010, 2030})) ||
               Differs(Amount(p, 3200), Sum(a, {2020, 2040})) ||
               Differs(Amount(p, 3260), Sum(a, {2010, 2020, 2030, 2040}));
    default:
        // A pair of types without rules counts as agreeing, so it gives no finding.
        return false;
    }
}

} // namespace

// ---- the base-account overlaps ------------------------------------------------------------------

void BaseAccountRangeIndex::AddTemplateRows(const CBrRrTreeNodePtrList& statement, int skipRowId)
{
    // Rows are added to what the index already holds, so two templates can share one index and be
    // checked against each other.
    for (int i = 0; i < statement.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = statement.RowAt(i);
        if (!row)
            break;
        if (row->m_id != skipRowId)
            AddDefinition(row->m_Intervals, row->m_id);
    }
}

void BaseAccountRangeIndex::AddDefinition(const CString& definition, int rowId)
{
    int start = 0;
    const int length = definition.GetLength();
    // The bound includes the length, so an empty definition and the end of one with a trailing
    // comma still give a part, an empty one, which ends the parsing. After an ordinary last part,
    // start is length + 1 and the loop stops.
    while (start <= length) {
        int comma = definition.Find(',', start);
        if (comma < 0)
            comma = length;
        CString part = definition.Mid(start, comma - start);
        start = comma + 1;
        if (part.IsEmpty())
            return;
        part.Trim();
        BaseAccountRange range;
        range.rowId = rowId;
        // The length after trimming decides the form. "1510, 1520..1529" gives 1510 to 1510 and
        // 1520 to 1529, as the second part has ten characters. "1520-1529" has nine, so it and the
        // parts after it are not added, while the ranges before it stay.
        if (part.GetLength() == 4) {
            range.first = range.last = LeadingNumber(part);
        } else if (part.GetLength() < 10) {
            return;
        } else {
            range.first = LeadingNumber(part.Left(4));
            range.last = LeadingNumber(part.Right(4));
        }
        // Inserting at the upper bound keeps the ranges sorted by first account, which
        // ReportOverlaps relies on, and puts a range after those with the same first account.
        auto place = std::upper_bound(m_ranges.begin(), m_ranges.end(), range.first,
                                      [](int first, const BaseAccountRange& r) { return first < r.first; });
        m_ranges.insert(place, range);
    }
}

void BaseAccountRangeIndex::ReportOverlaps(CCheckList* list, int rowId) const
{
    if (!list)
        return;
    const CString text = LoadResString(IDS_LCHK_BASE_ACCOUNT_OVERLAP);
    for (size_t i = 1; i < m_ranges.size(); ++i) {
        const BaseAccountRange& earlier = m_ranges[i - 1];
        const BaseAccountRange& later = m_ranges[i];
        // As the later range never starts before the earlier one, comparing the earlier end with
        // the later start is enough to tell whether they meet. Ranges of the same row are not
        // reported against each other.
        if (earlier.last < later.first || earlier.rowId == later.rowId)
            continue;
        if (rowId == -1) {
            // The shared part runs from the later start to the smaller end: 1510 to 1519 against
            // 1515 to 1530 is shown as 1515-1519, and against 1515 alone as 1515.
            const int last = std::min(earlier.last, later.last);
            CString reference = later.first == last ? StrFormat("%d", later.first)
                                                    : StrFormat("%d-%d", later.first, last);
            reference += StrFormat(LoadResString(IDS_LCHK_BASE_ACCOUNT_OVERLAP_ROWS).GetString(),
                                   TemplateRowName(earlier.rowId), TemplateRowName(later.rowId));
            list->AddCheck(new CBrRrCheck(CHECK_ERROR, 32, text, reference, IDS_LCHKHELP_BASE_ACCOUNT_OVERLAP,
                                          kOverlapGroup, -1));
        } else if (later.rowId == rowId) {
            // When one row is being checked, the finding names the other row and its whole range,
            // not the shared part, and carries that row's id. Here the checked row is the later of
            // the two; the next branch handles the reverse.
            const CString reference = RangeText(earlier) + " " + TemplateRowName(earlier.rowId);
            list->AddCheck(new CBrRrCheck(CHECK_ERROR, 30, text, reference, IDS_LCHKHELP_BASE_ACCOUNT_OVERLAP,
                                          kOverlapGroup, earlier.rowId));
        } else if (earlier.rowId == rowId) {
            const CString reference = RangeText(later) + " " + TemplateRowName(later.rowId);
            list->AddCheck(new CBrRrCheck(CHECK_ERROR, 31, text, reference, IDS_LCHKHELP_BASE_ACCOUNT_OVERLAP,
                                          kOverlapGroup, later.rowId));
        }
    }
}

// The income statement is searched only when the balance sheet lacks the id, so an id present in
// both gives the balance sheet's name. An id in neither gives an empty text.
CString TemplateRowName(int rowId)
{
    bool found = false;
    CString name = RowNameIn(GetBalanceSheetTemplate(), rowId, found);
    if (found)
        return name;
    return RowNameIn(GetIncomeStatementTemplate(), rowId, found);
}

void CheckBaseAccountInSeveralRows(const CString& definition, bool balanceSheet, bool incomeStatement,
                                   CCheckList* list, int rowId)
{
    // The row's stored definition is left out of the templates so that it cannot stand beside the
    // new one. The new definition goes in last and so sorts after template ranges with the same
    // first account.
    BaseAccountRangeIndex index;
    if (balanceSheet)
        index.AddTemplateRows(GetBalanceSheetTemplate(), rowId);
    if (incomeStatement)
        index.AddTemplateRows(GetIncomeStatementTemplate(), rowId);
    index.AddDefinition(definition, rowId);
    index.ReportOverlaps(list, rowId);
}

// ---- the distribution of the function-classified income statement -------------------------------

void CheckFunctionRrDistribution(CCheckList* list)
{
    CReportCtrl* ctrl = GetReportCtrl();
    CReportDoc* doc = ctrl ? ctrl->GetDataDocument() : nullptr;
    if (!list || !doc)
        return;
    // The report document is visited first because the check applies only if the
    // function-classified income statement was found in it.
    CRepVisitorRubrikFinder finder;
    finder.VisitDoc(doc);
    if (!finder.m_functionIncomeStatement)
        return;
    // The ledger's costs to distribute; a balance in error is left out rather than making the
    // whole total unknown (which would always read as undistributed).
    CNum2 ledgerCurrent;
    CNum2 ledgerPrevious;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        // The base account decides, not the account's own number, and both limits are included.
        if (!account || account->m_BaseAccount < 7000 || account->m_BaseAccount > 7899)
            continue;
        // Each pair joins a balance to the total it belongs to, so the same test and addition
        // serve both years. The previous year's balance is converted to CNum2 because the pairs in
        // the list must have one type.
        for (auto [balance, total] : {std::pair{account->GetClosingBalance(), &ledgerCurrent},
                                      std::pair{CNum2(account->m_PrevYearBalance), &ledgerPrevious}}) {
            if (!balance.IsError() && balance != CNum2())
                *total += balance;
        }
    }
    CRRFunkData statement;
    CNum2 distributedCurrent;
    CNum2 distributedPrevious;
    statement.SumAdjustments(distributedCurrent, distributedPrevious);
    const CNum2 zero;
    // Both years must come out at zero. If this year's 100 is fully distributed but 70 of last
    // year's 80 is, the finding is still added, once for both years.
    if (ledgerCurrent - distributedCurrent == zero && ledgerPrevious - distributedPrevious == zero)
        return;
    list->AddCheck(new CRrFunkCheck(LoadResString(IDS_LCHK_UNDISTRIBUTED), CString(),
                                    IDS_LCHKHELP_UNDISTRIBUTED, CHECKGROUP_NONE));
}

// ---- schedules against the ledger ----------------------------------------------------------------

bool AddAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title, int typeIndex,
                                      const CNum2& amount, const CString& accountFieldText)
{
    return AddBalanceDifference(list, account, title, typeIndex, amount, accountFieldText,
                                IDS_LCHKHELP_LEDGER_DIFFERENCE, 23);
}

bool AddNegatedAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title,
                                             int typeIndex, const CNum2& amount, const CString& accountFieldText)
{
    // The sign is turned before the comparison: a schedule amount of 1500 agrees with a closing
    // balance of -1500.
    return AddBalanceDifference(list, account, title, typeIndex, CNum2::Negated(amount), accountFieldText,
                                IDS_LCHKHELP_NEGATED_LEDGER_DIFFERENCE, 28);
}

void CheckScheduleLedgerAccount(CCheckList* list, CBlkData2* schedule)
{
    if (!list || !schedule)
        return;
    CBlkData2& s = *schedule;
    int accountId = 0;
    CNum2 amount;
    bool negated = false;
    // Chooses the account field and the amount for each type. Where two amount fields are given,
    // the first is used negated if it holds a non-zero amount, otherwise the second as it is: in
    // type 122, 400 in field 1321 is compared as -400.
    switch (s.GetTypeIndex()) {
    case 117:
    case 119: accountId = 1280; amount = Amount(s, 1300); break;
    case 122: accountId = 1280; amount = NegatedElse(s, 1321, 1320); break;
    case 123: accountId = 1310; amount = NegatedElse(s, 1361, 1360); break;
    case 116:
    case 118: accountId = 1604; amount = Amount(s, 2210); break;
    case 124: accountId = 1860; amount = NegatedElse(s, 3771, 3770); break;
    case 125: accountId = 1860; amount = NegatedElse(s, 6071, 6070); break;
    // The one type whose amount is compared through the negated check, with that check's own help
    // text and group.
    case 126: accountId = 22290; amount = Amount(s, 22300); negated = true; break;
    default: return;
    }
    // Without an account there is no balance to compare with, so the schedule is passed over
    // without a finding.
    const int account = AccountOf(s, accountId);
    if (account == 0)
        return;
    if (negated)
        AddNegatedAccountBalanceDifferenceCheck(list, account, Title(s), s.GetTypeIndex(), amount, AccountFieldText(s));
    else
        AddAccountBalanceDifferenceCheck(list, account, Title(s), s.GetTypeIndex(), amount, AccountFieldText(s));
}

void CheckPayrollTaxAgainstAccrual(CCheckList* list, CBlkData2* schedule)
{
    if (!list || !schedule)
        return;
    const int type = schedule->GetTypeIndex();
    if (type != 122 && type != 123)
        return;
    // The ledger check comes before the search for an accrual schedule, so it is made even when
    // there is none to compare with, and a schedule can get a finding from each check.
    CheckScheduleLedgerAccount(list, schedule);
    CBlkData2* accrual = AccrualScheduleFor(type);
    if (!accrual || !AccrualDisagrees(*schedule, *accrual))
        return;
    // The reference names both schedules by number and title, but not the field that differs, as
    // AccrualDisagrees answers only yes or no.
    const CString reference =
        StrFormat(LoadResString(IDS_LCHK_SCHEDULES_DIFFER_REF).GetString(), AccountFieldText(*schedule),
                  CString(schedule->m_title), AccountFieldText(*accrual), CString(accrual->m_title));
    list->AddCheck(new CBilageCheck(CHECK_WARNING, 43, LoadResString(IDS_LCHK_SCHEDULES_DIFFER), reference,
                                    IDS_LCHKHELP_SCHEDULES_DIFFER, type, 0, 0, 26));
}

void CheckTaxAllocationReserveAmounts(CCheckList* list, CBlkData2* schedule)
{
    if (!list || !schedule)
        return;
    CBlkData2& s = *schedule;
    const CNum2 allocation = Amount(s, 10017);
    // This test does not end the routine, so a schedule can get this finding and the one about
    // account 8810 together.
    if (Amount(s, 10016) < allocation) {
        const CString reference = StrFormat(LoadResString(IDS_LCHK_RESERVE_ABOVE_MAXIMUM_REF).GetString(),
                                            AccountFieldText(s), Title(s));
        list->AddCheck(new CBilageCheck(CHECK_ERROR, 45, LoadResString(IDS_LCHK_RESERVE_ABOVE_MAXIMUM), reference,
                                        IDS_LCHKHELP_RESERVE_ABOVE_MAXIMUM, 71, 0, 0, 29));
    }
    // The account test needs an amount in both 10017 and 10020; with either empty there is nothing
    // further to check.
    if (allocation.IsEmpty() || Amount(s, 10020).IsEmpty())
        return;
    // Looks up the chart's account for base account 8810, since the schedule's fields hold account
    // numbers. A match in either 12010 or 920 is enough, and a match in both still gives one
    // finding.
    const int account8810 = GetKontoHanterare().FindAccountByBaseAccount(8810);
    if (account8810 == AccountOf(s, 12010) || account8810 == AccountOf(s, 920)) {
        const CString reference = StrFormat(LoadResString(IDS_LCHK_RESERVE_ON_8810_REF).GetString(),
                                            AccountFieldText(s), Title(s));
        list->AddCheck(new CBilageCheck(CHECK_ERROR, 39, LoadResString(IDS_LCHK_RESERVE_ON_8810), reference,
                                        IDS_LCHKHELP_RESERVE_ON_8810, 71, 0, 0, 24));
    }
}
