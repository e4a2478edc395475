/*
 * Checks the closing's schedules against the ledger, the statements and each other. One group of
 * functions takes a single schedule and tests its account, its balances or whether its form suits
 * the fiscal year and the company form. The other group walks the schedule tree, the schedule
 * collection or the statement templates for missing, duplicate or contradictory schedules.
 * RunScheduleChecks lets the tree's schedules add their own findings. The checks across the
 * schedules return true whether or not they found something, so their result is read from the list
 * and not from the return value.
 */
#include "company/checks/ScheduleChecks.h"

#include "company/checks/Check.h"
#include "company/checks/ScheduleCheckStrings.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "values/StrUtil.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// Block types the checks name.
enum : int {
    TYPE_TAX_LIABILITY = 28,
    TYPE_PAYROLL_TAX = 34,
    TYPE_OWN_DOCUMENT = 59,
    TYPE_SCANNED_ATTACHMENT = 70,
    TYPE_TAX_ALLOCATION_RESERVES = 71,
    TYPE_TAX_ADJUSTMENT_AB = 75,
    TYPE_TAX_COMPUTATION = 93,
    TYPE_LUMP_SUM_INCOME = 101,
    TYPE_TAX_ADJUSTMENT_HB = 110,
    TYPE_TAX_ADJUSTMENT_FOUNDATION = 133,
};

// Command "Bilagor" of the main window.
constexpr unsigned kScheduleListCommand = 33110;

enum : int {
    COMPANY_FORM_AB = 1,
    COMPANY_FORM_FOUNDATION = 2,
    COMPANY_FORM_HB = 3,
};

CString Text(unsigned id)
{
    return LoadResString(id);
}

bool IsOneOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

// The payroll-tax family: the first form, the calendar-year forms and the broken-year forms.
bool IsPayrollTaxType(int type)
{
    return IsOneOf(type, {TYPE_PAYROLL_TAX, 94, 95, 107, 108, 112, 113, 114, 117, 119, 122, 123});
}

// The schedule's number as its header shows it (header field 30).
CString NumberText(const CBlkData2& schedule)
{
    return CString(schedule.m_scheduleNumber);
}

// The schedule's title (header field 40).
CString TitleText(const CBlkData2& schedule)
{
    return CString(schedule.m_title);
}

// "number title", the usual reference of a finding about one schedule.
CString NumberAndTitle(const CBlkData2& schedule)
{
    CString reference;
    reference.Format("%s %s", NumberText(schedule).GetString(), TitleText(schedule).GetString());
    return reference;
}

// "number title. Differens amount".
CString DifferenceReference(const CBlkData2& schedule, const CNum2& amount)
{
    CString reference;
    // The pattern takes three texts in this order: number, title and grouped amount. A changed
    // resource text must keep them so, as Format does not check the arguments against it.
    reference.Format(Text(IDS_SCHK_DIFFERENCE_REF).GetString(), NumberText(schedule).GetString(),
                     TitleText(schedule).GetString(), amount.FormatText(NUMFMT_GROUPED).GetString());
    return reference;
}

// The reference pattern with the schedule's number filled in.
CString WithNumber(unsigned pattern, const CBlkData2& schedule)
{
    CString reference;
    // The pattern must hold exactly one text placeholder, for the number.
    reference.Format(Text(pattern).GetString(), NumberText(schedule).GetString());
    return reference;
}

// A finding about the schedules in general: the list of schedules is where it leads.
void AddScheduleListFinding(CCheckList* list, CheckCode code, unsigned text, const CString& reference, unsigned help,
                            int group)
{
    list->AddCheck(new CBilageCheck(CHECK_WARNING, code, Text(text), reference, static_cast<int>(help),
                                    TYPE_SCANNED_ATTACHMENT, 0, 0, group));
}

CString RowNameOnOneLine(const CBrRrMallNodeInfo& row)
{
    CString text = row.m_text;
    // Row names may be broken over two lines for the statement's layout; a reference is shown on
    // one line.
    text.Replace("\r\n", " ");
    return text;
}

// The schedules of the tree in tree order, with the category of their node.
template <class F>
void ForEachTreeSchedule(F&& f)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    // The pointers are borrowed from the tree, so a callback must not delete a schedule that is
    // still to come.
    std::vector<std::pair<int, CBlkData*>> schedules;
    for (int i = 0; i < tree.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        if (!node)
            continue;
        if (CBlkData* schedule = node->GetScheduleObject())
            schedules.emplace_back(node->m_category, schedule);
    }
    // Collected first: a schedule's own checks must not see the walk change under it.
    for (auto& [category, schedule] : schedules)
        f(category, schedule);
}

bool TreeHoldsIncomeStatementGroup()
{
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i)
        if (IsIncomeStatementGroup(tree.GetAt(i)))
            return true;
    return false;
}

// The rows of the template that hold an account with a balance and are linked by no schedule,
// each once.
void CheckRowsWithoutMainSchedule(CCheckList* list, const CBrRrTreeNodePtrList& statement, CheckCode code,
                                  unsigned text, unsigned help, int group)
{
    // Remembers the last row that was looked up, so that several accounts under one row give one
    // finding. If two accounts with balances follow each other under row 300, the first looks up
    // the schedule and the second is skipped. Only repeats next to each other are caught, which
    // relies on a row's accounts standing together in the template.
    int lastRow = -1;
    for (int i = 0; i < statement.GetCount(); ++i) {
        const CBrRrMallNodeInfo* node = statement.RowAt(i);
        // The end node closes the list, so nothing after it is read.
        if (!node || node->m_kind == BRRR_END)
            break;
        if (node->m_kind != BRRR_ACCOUNT)
            continue;
        // Tested before the row is looked up: an account without a balance neither raises a
        // finding nor marks its row as done, so a later account of the same row can still do so.
        if (!AccountNodeHasBalance(*node, node->AccountNumber()))
            continue;
        const CBrRrMallNodeInfo* row = statement.ParentRow(node);
        if (!row)
            continue;
        const int rowId = static_cast<int>(row->RowId());
        if (rowId == lastRow)
            continue;
        if (!FindOtherScheduleOnRow(rowId, nullptr)) {
            CString reference;
            reference.Format("'%s'", RowNameOnOneLine(*row).GetString());
            list->AddCheck(new CMDICheck(CHECK_WARNING, code, Text(text), reference, static_cast<int>(help),
                                         kScheduleListCommand, group));
        }
        // Set also when a schedule was found, which saves the same lookup for the row's next
        // account.
        lastRow = rowId;
    }
}

// The loss carried forward as a schedule holds it; the tax computation keeps it negated, so its
// value is turned to compare like with like. Null when the schedule has no such field.
bool HeldLoss(CBlkData* schedule, int fieldId, bool negated, CNum2& value)
{
    // False means that there is no such numeric field, and the caller then leaves the schedule
    // out. A field in the error state still returns true with the error in the value, so callers
    // have to test for it.
    CIDOTabEntry* entry = schedule ? schedule->FindFieldEntry(fieldId) : nullptr;
    const auto* field = entry ? dynamic_cast<const CNum*>(entry->value) : nullptr;
    if (!field)
        return false;
    value = CNum2(*field);
    // Turns the sign so that the three types can be compared: a loss of 5000 kept as -5000 in the
    // tax computation becomes 5000. An error value is passed on unchanged.
    if (negated && !value.IsError())
        CNum::Negate(value, value);
    return true;
}

bool SameLoss(const CNum2& a, const CNum2& b)
{
    // Compares the scaled numbers directly and ignores the error state, so both callers rule out
    // errors first.
    return a.GetScaled() == b.GetScaled();
}

} // namespace

bool IsBrokenFiscalYear()
{
    const CBokfData& data = GetBokfData();
    const CPDate& start = data.m_FiscalYearStart;
    const CPDate& end = data.m_FiscalYearEnd;
    // The year counts as a calendar year only when both dates are set and it runs from 1 January
    // to 31 December. One from 1 July to 30 June is broken, and so is one with a missing date.
    const bool calendarYear = start.IsSet() && end.IsSet() && start.GetMonth() == 1 && start.GetDay() == 1 &&
                              end.GetMonth() == 12 && end.GetDay() == 31;
    return !calendarYear;
}

bool AccountNodeHasBalance(const CBrRrMallNodeInfo& node, int account)
{
    CKontoHanterare& chart = GetKontoHanterare();
    const CNum2 zero(0.0);
    // Either year is enough: an account that is zero now but had a balance last year still counts.
    // A balance in the error state is passed over and the other year decides.
    for (const CNum2& balance : {chart.GetClosingBalance(account, false), chart.GetPrevYearBalance(account)}) {
        if (balance.IsError())
            continue;
        // The node may take the account for one side only, with debit as positive and credit as
        // negative. A balance of -500 therefore counts for a credit-only node but not for a
        // debit-only one. A condition outside these three makes no balance count.
        switch (node.m_BalanceCondition) {
        case BALANCE_ALWAYS:
            if (balance != zero)
                return true;
            break;
        case BALANCE_DEBIT_ONLY:
            if (balance > zero)
                return true;
            break;
        case BALANCE_CREDIT_ONLY:
            if (balance < zero)
                return true;
            break;
        default: break;
        }
    }
    return false;
}

// ---- called by the schedules --------------------------------------------------------------------

bool AddMissingAccountNumberCheck(CBlkData2* schedule, CCheckList* list, int account, int fieldId)
{
    if (!schedule)
        return true;
    // Account 0 stands for no account and fails without asking the chart. The result is the same
    // without a list, so a caller can use the function as a plain test.
    if (account != 0 && GetKontoHanterare().AccountExists(account))
        return true;
    if (!list)
        return false;
    const CString text = NumberText(*schedule) + Text(IDS_SCHK_NO_ACCOUNT);
    list->AddCheck(new CBilageCheck(CHECK_WARNING, 23, text, NumberAndTitle(*schedule), IDS_SCHKHELP_NO_ACCOUNT,
                                    schedule->GetTypeIndex(), schedule->GetInstance(), fieldId, 2));
    return false;
}

bool AddScheduleBalanceDifferenceCheck(CCheckList* list, CBlkData2* schedule)
{
    if (!schedule)
        return true;
    LedgerDifferences differences;
    // A result of zero or less, or an empty list of differences, counts as agreement with the
    // ledger.
    if (schedule->CompareWithLedger(differences) <= 0 || differences.empty())
        return true;
    if (!list)
        return false;
    // Only the first difference is shown, even when the comparison gives several. An error or an
    // empty amount becomes zero, which leads to the finding without an amount below.
    CNum2 amount = differences.front().amount;
    if (amount.IsError() || amount.IsEmpty())
        amount = CNum2(0.0);
    // The reference shows the size of the difference without its sign: -1500 is shown as 1500.
    if (amount < CNum2(0.0))
        CNum::Negate(amount, amount);
    CString reference;
    CheckCode code = 22;
    // Code 22 names only the schedule, code 21 also the amount. Both keep the same text and help.
    if (amount == CNum2(0.0)) {
        reference = NumberAndTitle(*schedule);
    } else {
        code = 21;
        reference = DifferenceReference(*schedule, amount);
    }
    list->AddCheck(new CBilageCheck(CHECK_WARNING, code, Text(IDS_SCHK_LEDGER_DIFFERENCE), reference,
                                    IDS_SCHKHELP_LEDGER_DIFFERENCE, schedule->GetTypeIndex(), schedule->GetInstance(),
                                    0, 1));
    return false;
}

bool AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount, const CNum2& ledgerAmount,
                                            CCheckList* list, CBlkData2* schedule)
{
    if (!list || !schedule)
        return true;
    // Amounts in the error state are not compared.
    if (!(scheduleAmount != ledgerAmount))
        return true;
    CNum2 difference;
    // Ledger minus schedule, with the sign kept: a ledger amount of 1000 against 1200 in the
    // schedule gives -200. The result is true even though a finding is added, unlike in the two
    // functions above.
    CNum::Subtract(ledgerAmount, scheduleAmount, difference);
    list->AddCheck(new CBilageCheck(CHECK_WARNING, 24, Text(IDS_SCHK_PREVIOUS_YEAR_DIFFERENCE),
                                    DifferenceReference(*schedule, difference),
                                    IDS_SCHKHELP_PREVIOUS_YEAR_DIFFERENCE, schedule->GetTypeIndex(),
                                    schedule->GetInstance(), fieldId, 18));
    return true;
}

bool CheckPayrollTaxScheduleVariant(CCheckList* list, CBlkData2* schedule)
{
    // False here means only that there was nothing to work with; a finding does not change the
    // result from true.
    if (!list || !schedule)
        return false;
    const int type = schedule->GetTypeIndex();
    const bool broken = IsBrokenFiscalYear();
    // Calendar-year forms in a broken year (code 17), broken-year forms in a calendar year (18).
    struct Variant
    {
        CheckCode code;
        unsigned text;
        unsigned reference;
    };
    const Variant* variant = nullptr;
    static const Variant kPayrollCalendar{17, IDS_SCHK_PAYROLL_USE_BROKEN, IDS_SCHK_PAYROLL_CALENDAR_IN_BROKEN};
    static const Variant kPayrollBroken{18, IDS_SCHK_PAYROLL_USE_CALENDAR, IDS_SCHK_PAYROLL_BROKEN_IN_CALENDAR};
    static const Variant kPensionCalendar{17, IDS_SCHK_PENSION_USE_BROKEN, IDS_SCHK_PENSION_CALENDAR_IN_BROKEN};
    static const Variant kPensionBroken{18, IDS_SCHK_PENSION_USE_CALENDAR, IDS_SCHK_PENSION_BROKEN_IN_CALENDAR};
    // A finding needs both a form bound to one kind of year and a year of the other kind. Type 122
    // in a broken year gives code 17, in a calendar year nothing. Type 34 belongs to neither group
    // and passes in both.
    if (type == 122 && broken)
        variant = &kPayrollCalendar;
    else if (type == 123 && !broken)
        variant = &kPayrollBroken;
    else if (IsOneOf(type, {94, 107, 112, 117}) && broken)
        variant = &kPensionCalendar;
    else if (IsOneOf(type, {95, 108, 113, 114, 119}) && !broken)
        variant = &kPensionBroken;
    if (!variant)
        return true;
    // The code also tells which help text and which group the finding gets: 17 leads to group 17,
    // 18 to group 16.
    const bool calendarForm = variant->code == 17;
    AddScheduleListFinding(list, variant->code, variant->text, WithNumber(variant->reference, *schedule),
                           calendarForm ? IDS_SCHKHELP_USE_BROKEN : IDS_SCHKHELP_USE_CALENDAR, calendarForm ? 17 : 16);
    return true;
}

bool CheckTaxAdjustmentScheduleVariant(CCheckList* list, CBlkData2* schedule)
{
    if (!list || !schedule)
        return true;
    const int type = schedule->GetTypeIndex();
    const bool foundationForm = type == TYPE_TAX_ADJUSTMENT_FOUNDATION;
    // Each company form accepts its own tax adjustment form and reports the other two. In a
    // limited company (AB), for example, types 110 and 133 give code 35 with different references,
    // while type 75 passes. Schedules of other types fall through without a finding, as does a
    // company form not listed here.
    switch (GetDataHost().GetCompanyFormCode()) {
    case COMPANY_FORM_AB:
        if (type == TYPE_TAX_ADJUSTMENT_HB || foundationForm)
            AddScheduleListFinding(list, 35, IDS_SCHK_ADJ_USE_AB,
                                   WithNumber(foundationForm ? IDS_SCHK_ADJ_FOUNDATION_IN_AB : IDS_SCHK_ADJ_HB_IN_AB,
                                              *schedule),
                                   foundationForm ? IDS_SCHKHELP_ADJ_FOUNDATION_IN_AB : IDS_SCHKHELP_ADJ_HB_IN_AB, 21);
        break;
    case COMPANY_FORM_HB:
        if (type == TYPE_TAX_ADJUSTMENT_AB || foundationForm)
            AddScheduleListFinding(list, 36, IDS_SCHK_ADJ_USE_HB,
                                   WithNumber(foundationForm ? IDS_SCHK_ADJ_FOUNDATION_IN_HB : IDS_SCHK_ADJ_AB_IN_HB,
                                              *schedule),
                                   foundationForm ? IDS_SCHKHELP_ADJ_FOUNDATION_IN_HB : IDS_SCHKHELP_ADJ_AB_IN_HB, 20);
        break;
    case COMPANY_FORM_FOUNDATION:
        if (type == TYPE_TAX_ADJUSTMENT_AB || type == TYPE_TAX_ADJUSTMENT_HB) {
            const bool ab = type == TYPE_TAX_ADJUSTMENT_AB;
            AddScheduleListFinding(list, 49, IDS_SCHK_ADJ_USE_FOUNDATION,
                                   WithNumber(ab ? IDS_SCHK_ADJ_AB_IN_FOUNDATION : IDS_SCHK_ADJ_HB_IN_FOUNDATION,
                                              *schedule),
                                   ab ? IDS_SCHKHELP_ADJ_AB_IN_FOUNDATION : IDS_SCHKHELP_ADJ_HB_IN_FOUNDATION, 31);
        }
        break;
    default: break;
    }
    return true;
}

// ---- across the schedules -----------------------------------------------------------------------

bool CheckPayrollTaxScheduleCount(CCheckList* list)
{
    if (!list)
        return true;
    int count = 0;
    ForEachTreeSchedule([&](int category, CBlkData* block) {
        auto* schedule = dynamic_cast<CBlkData2*>(block);
        if (category != NODECAT_SCHEDULE || !schedule || !IsPayrollTaxType(schedule->GetTypeIndex()))
            return;
        // The first payroll tax schedule in tree order passes and each later one gives a finding
        // with its own number: three schedules give two findings.
        if (++count >= 2)
            AddScheduleListFinding(list, 16, IDS_SCHK_SEVERAL_PAYROLL,
                                   WithNumber(IDS_SCHK_SEVERAL_PAYROLL_REF, *schedule), IDS_SCHKHELP_SEVERAL_PAYROLL,
                                   15);
    });
    return true;
}

bool CheckBalanceRowsWithoutMainSchedule(CCheckList* list)
{
    if (list)
        CheckRowsWithoutMainSchedule(list, GetBalanceSheetTemplate(), 13, IDS_SCHK_BS_ROWS_WITHOUT_MAIN,
                                     IDS_SCHKHELP_BS_ROWS_WITHOUT_MAIN, 6);
    return true;
}

bool CheckIncomeRowsWithoutMainSchedule(CCheckList* list)
{
    // Accounts of the income statement are only checked when the tree has a group for that
    // statement; without it every row with a balance would be reported.
    if (list && TreeHoldsIncomeStatementGroup())
        CheckRowsWithoutMainSchedule(list, GetIncomeStatementTemplate(), 14, IDS_SCHK_IS_ROWS_WITHOUT_MAIN,
                                     IDS_SCHKHELP_IS_ROWS_WITHOUT_MAIN, kIncomeRowsWithoutMainScheduleGroup);
    return true;
}

bool CheckTaxAllocationReserveSchedule(CCheckList* list)
{
    if (!list)
        return true;
    const CBlkCollection& schedules = GetScheduleCollection();
    // A single schedule of this type settles the check, whatever it contains. The collection can
    // hold empty places, so the instance itself is tested and not just the count.
    for (int i = 0; i < schedules.GetCount(TYPE_LUMP_SUM_INCOME); ++i)
        if (schedules.GetBlockInstance(TYPE_LUMP_SUM_INCOME, i))
            return true;
    CKontoHanterare& chart = GetKontoHanterare();
    // Goes through the base accounts 2110 to 2129 and the accounts the chart lists under each of
    // them.
    for (int base = 2110; base <= 2129; ++base) {
        CString numbers;
        chart.ListAccountsForBaseAccount(base, numbers);
        // The numbers are separated by tabs. With "2110\t2112" the first round reads characters 0
        // to 3 and moves to position 5, the second reads the rest. After the last number the
        // position lies past the end, which stops the loop; an empty list never enters it.
        for (int pos = 0; pos < numbers.GetLength();) {
            int next = numbers.Find('\t', pos);
            if (next < 0)
                next = numbers.GetLength();
            const int account = atoi(numbers.Mid(pos, next - pos).GetString());
            pos = next + 1;
            // Last year's closing balance serves as this year's opening balance. Zero and error
            // values do not count as reserves.
            const CNum2 opening = chart.GetPrevYearBalance(account);
            if (opening.IsError() || opening == CNum2(0.0))
                continue;
            list->AddCheck(new CMDICheck(CHECK_ERROR, 15, Text(IDS_SCHK_RESERVES_WITHOUT_SCHEDULE), CString(),
                                         IDS_SCHKHELP_RESERVES_WITHOUT_SCHEDULE, kScheduleListCommand,
                                         CHECKGROUP_NONE));
            // One finding is enough, since it concerns the schedule as a whole and not a certain
            // account.
            return true;
        }
    }
    return true;
}

bool CheckLossCarryForward(CCheckList* list)
{
    if (!list)
        return true;
    struct Holder
    {
        int type;
        int fieldId;
        bool negated;
    };
    // The order matters: the index of a holder is also its place in the two arrays below and in
    // the comparisons between types.
    static constexpr Holder kHolders[] = {
        {TYPE_TAX_LIABILITY, 2141, false},
        {TYPE_TAX_ALLOCATION_RESERVES, 3510, false},
        {TYPE_TAX_COMPUTATION, 3510, true},
    };
    const CBlkCollection& schedules = GetScheduleCollection();
    bool differs = false;
    CString numbers;
    // The last schedule's value of each type, and whether the type has one.
    std::array<CNum2, 3> last;
    std::array<bool, 3> present{};
    // First compares the schedules of one type with each other, and collects their numbers for the
    // reference on the way. Schedules without the field are left out altogether.
    for (size_t h = 0; h < std::size(kHolders); ++h) {
        const Holder& holder = kHolders[h];
        bool havePrevious = false;
        CNum2 previous;
        for (int i = 0; i < schedules.GetCount(holder.type); ++i) {
            CBlkData* block = schedules.GetBlockInstance(holder.type, i);
            auto* schedule = dynamic_cast<CBlkData2*>(block);
            CNum2 value;
            if (!schedule || !HeldLoss(block, holder.fieldId, holder.negated, value))
                continue;
            // The numbers are gathered from the schedules of all three types, because a finding
            // names every schedule that holds the loss and not just the two that differ.
            const CString number = NumberText(*schedule);
            if (!number.IsEmpty()) {
                if (!numbers.IsEmpty())
                    numbers += ", ";
                numbers += number;
            }
            present[h] = true;
            last[h] = value;
            // An error value is kept as the type's last one but is not compared, and the previous
            // valid value stays in use. The values 100, error and 200 thus still give a difference
            // between 100 and 200.
            if (value.IsError())
                continue;
            if (havePrevious && !SameLoss(previous, value))
                differs = true;
            previous = value;
            havePrevious = true;
        }
    }
    // Within each type the comparable values agree here, so the last value can stand for its type.
    // Types that have no schedule, or whose last value is an error, are left out of the pairs.
    if (!differs) {
        auto compare = [&](size_t a, size_t b) {
            if (present[a] && present[b] && !last[a].IsError() && !last[b].IsError() && !SameLoss(last[a], last[b]))
                differs = true;
        };
        // Each pair is compared on its own, because a missing type in the middle must not hide a
        // difference between the other two.
        compare(0, 1);
        compare(0, 2);
        compare(1, 2);
    }
    if (differs) {
        CString reference;
        reference.Format(Text(IDS_SCHK_LOSS_DIFFERS_REF).GetString(), numbers.GetString());
        AddScheduleListFinding(list, 44, IDS_SCHK_LOSS_DIFFERS, reference, IDS_SCHKHELP_LOSS_DIFFERS, 27);
    }
    return true;
}

bool CheckTaxLiabilitySchedules(CCheckList* list)
{
    if (!list)
        return true;
    const CBlkCollection& schedules = GetScheduleCollection();
    int count = 0;
    for (int i = 0; i < schedules.GetCount(TYPE_TAX_LIABILITY); ++i)
        if (schedules.GetBlockInstance(TYPE_TAX_LIABILITY, i))
            ++count;
    // One finding covers the surplus however many schedules there are, and its reference therefore
    // names no number.
    if (count > 1)
        AddScheduleListFinding(list, 47, IDS_SCHK_SEVERAL_TAX_LIABILITY, Text(IDS_SCHK_SEVERAL_TAX_LIABILITY_REF),
                               IDS_SCHKHELP_SEVERAL_TAX_LIABILITY, 30);
    return true;
}

bool CheckSchedulesNotControlled(CCheckList* list)
{
    if (!list)
        return true;
    ForEachTreeSchedule([&](int category, CBlkData* block) {
        auto* schedule = dynamic_cast<CBlkData2*>(block);
        // Takes in the node categories from the ordinary schedules up to the OLE ones, unlike the
        // payroll tax count, which looks at the first of them only.
        if (category < NODECAT_SCHEDULE || category > NODECAT_OLE || !schedule)
            return;
        const int type = schedule->GetTypeIndex();
        // The program cannot reconcile the contents of the user's own documents and scanned
        // attachments, so each gives a reminder that leads to that schedule.
        if (type != TYPE_OWN_DOCUMENT && type != TYPE_SCANNED_ATTACHMENT)
            return;
        list->AddCheck(new CBilageCheck(CHECK_WARNING, 20, Text(IDS_SCHK_NOT_CONTROLLED), NumberAndTitle(*schedule),
                                        IDS_SCHKHELP_NOT_CONTROLLED, type, schedule->GetInstance(), 0, 7));
    });
    return true;
}

bool RunScheduleChecks(CCheckList* list)
{
    // The category does not matter here; what counts is that the object is of the class that has
    // closing checks. The list is handed on as it is, without a test for null.
    ForEachTreeSchedule([&](int, CBlkData* block) {
        if (auto* schedule = dynamic_cast<CBlkData2*>(block))
            schedule->AddClosingChecks(list);
    });
    return true;
}
