/*
 * Turns check findings and converted schedules into plain lines of text appended to a report. The
 * template routines run a ledger or account check into a local list and flatten that list through
 * AppendCheckListLines and AppendFindingLines. The schedule routines share ListSchedules, which
 * walks the schedule tree and asks one of two version tests about each schedule it finds. The
 * tests keep no state and do not exclude each other: a schedule of type 107 from version 90 meets
 * both and is listed under both headings.
 */
#include "company/checks/ConversionReport.h"

#include "company/checks/AccountChecks.h"
#include "company/checks/Check.h"
#include "company/checks/LedgerChecks.h"
#include "company/checks/LedgerStrings.h"
#include "data/BokfData.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "values/Date.h"
#include "values/ResourceText.h"
#include "values/StrUtil.h"
#include "values/StrFormat.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace {

CString TabsAsBlanks(const CString& text)
{
    CString line = text;
    line.Replace("\t", "   ");
    return line;
}

bool IsOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The kind value of a depreciation schedule by the letter after the digits of its number: A to
// F hold 2, 3, 4, 1, 5 and 6; no letter is 1.
int DepreciationKindValue(const CBlkData& schedule)
{
    // A schedule that is not a CBlkData2 has no number to read; the empty text stops the scan at
    // its terminator and gives 1. For "12B" the scan passes the digits, finds B and returns
    // values[1], which is 3.
    const CBlkData2* withNumber = dynamic_cast<const CBlkData2*>(&schedule);
    const CString text = withNumber ? CString(withNumber->m_scheduleNumber) : CString();
    const char* c = text.GetString();
    while (*c == ' ' || (*c >= '0' && *c <= '9'))
        ++c;
    static const int values[] = {2, 3, 4, 1, 5, 6};
    const int letter = std::toupper(static_cast<unsigned char>(*c));
    return letter >= 'A' && letter <= 'F' ? values[letter - 'A'] : 1;
}

// The closing date is valid and not before the end of January 2013.
bool ClosingDateFrom20130131()
{
    // An invalid closing date counts as too early, so the date-dependent test then fails.
    const CPDate& end = GetBokfData().m_FiscalYearEnd;
    return end.IsValid() && !(end < CPDate(2013, 1, 31));
}

// Runs the test on each tree node of the schedule category that has a schedule in the collection,
// so the lines follow the tree's order and not the collection's.
template <class Test>
void ListSchedules(ConversionReport& report, int version, unsigned headingId, Test&& test)
{
    bool headed = false;
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        const CBilageNodeInfo* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || node->m_category != NODECAT_SCHEDULE)
            continue;
        CBlkData* schedule = GetScheduleCollection().FindBlockByNodeId(node->m_scheduleType, node->m_nodeId);
        if (!schedule || !test(*schedule, version))
            continue;
        // The heading waits for the first match, so a report without matches gets no heading.
        if (!headed) {
            report.push_back(LoadResString(headingId));
            headed = true;
        }
        // Number and title come from the CBlkData2 part; another kind of schedule is shown with a
        // blank number and its general title text.
        const CBlkData2* withHeader = dynamic_cast<const CBlkData2*>(schedule);
        const CString number = withHeader ? CString(withHeader->m_scheduleNumber) : CString();
        const CString title = withHeader ? CString(withHeader->m_title) : schedule->GetTitleText();
        report.push_back(StrFormat("'%s %s'", number, title));
    }
}

} // namespace

void AppendFindingLines(ConversionReport& report, const CCheck& finding, bool withText)
{
    if (withText) {
        CString text = TabsAsBlanks(finding.GetText());
        text.Trim(' ');
        report.push_back(text);
    }
    // The walk starts at the finding itself, so its own reference comes before those of the
    // members linked through next.
    for (const CCheck* c = &finding; c; c = c->next)
        report.push_back(TabsAsBlanks(c->GetReference()));
}

void AppendCheckListLines(ConversionReport& report, const CCheckList& list, bool withText)
{
    bool first = true;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CCheck* entry = list.GetAt(i);
        if (!entry || entry->IsHeading())
            continue;
        // The flag falls at the first entry that is not a heading, so one text stands above the
        // references of all later entries.
        AppendFindingLines(report, *entry, withText && first);
        first = false;
    }
}

void ReportBaseAccountOverlapsForConversion(ConversionReport& report)
{
    // The empty definition adds no range and row -1 means that no row is being edited, so both
    // templates are compared as they stand, also with each other.
    CCheckList list;
    CheckBaseAccountInSeveralRows(CString(), true, true, &list, -1);
    AppendCheckListLines(report, list, false);
}

void ReportMissingAccountsForConversion(ConversionReport& report)
{
    CCheckList list;
    CheckAccountsMissingFromTemplates(&list);
    AppendCheckListLines(report, list, true);
}

bool ScheduleHasNewLayout(const CBlkData& schedule, int version)
{
    // A type may stand in several conditions, and the highest limit decides: type 107 is named
    // with 100, 103 and 107, so version 106 still meets the test and 107 does not.
    const int t = schedule.GetTypeIndex();
    return (version <= 50 && t == 34) || (version <= 40 && t == 35 && DepreciationKindValue(schedule) == 1) ||
           (version <= 40 && IsOneOf(t, {73, 74, 76, 79, 80})) || (version <= 32 && t >= 82 && t <= 88) ||
           (version < 64 && t == 97) || (version < 74 && t == 78) || (version < 91 && IsOneOf(t, {94, 95, 103})) ||
           (version < 100 && IsOneOf(t, {107, 108, 109})) ||
           (version < 103 && IsOneOf(t, {100, 102, 107, 108, 111, 112, 113, 114})) ||
           (version < 107 && IsOneOf(t, {100, 102, 107, 108, 111, 112, 113, 114, 116, 117, 118, 119}));
}

bool ScheduleNeedsReview(const CBlkData& schedule, int version)
{
    // The highest limit decides here too. Type 71 meets the test below version 107 whatever the
    // date; from 107 to 129 it also needs a closing date of 31 January 2013 or later.
    const int t = schedule.GetTypeIndex();
    return (version < 44 && IsOneOf(t, {28, 33, 34, 62, 71})) || (version < 67 && t == 81) ||
           (version < 69 && IsOneOf(t, {42, 81})) || (version < 73 && IsOneOf(t, {28, 75})) ||
           (version <= 73 && t == 99) || (version < 96 && t == 75) || (version < 97 && IsOneOf(t, {107, 108, 109})) ||
           (version < 101 && IsOneOf(t, {75, 100})) || (version < 103 && t == 115) || (version < 105 && t == 119) ||
           (version < 106 && t == 93) || (version < 107 && IsOneOf(t, {28, 71, 75, 93})) ||
           (version < 117 && IsOneOf(t, {120, 122, 123, 124, 125})) || (version <= 118 && t == 110) ||
           (version <= 128 && t == 121) || (version < 130 && t == 71 && ClosingDateFrom20130131());
}

void ListSchedulesWithNewLayout(ConversionReport& report, int version)
{
    ListSchedules(report, version, IDS_LCHK_NEW_LAYOUT_HEADING, ScheduleHasNewLayout);
}

void ListSchedulesToReview(ConversionReport& report, int version)
{
    ListSchedules(report, version, IDS_LCHK_REVIEW_HEADING, ScheduleNeedsReview);
}
