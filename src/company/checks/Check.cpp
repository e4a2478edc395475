/*
 * Builds the findings of a control run, takes the user from a finding to its cause and keeps the
 * findings in an owning list. A finding is created with new and handed to CCheckList::AddCheck,
 * which stores it as an entry or chains it through next behind the head of its group. GoTo then
 * works through the shared check navigator: it shows a page, posts a command or opens a schedule,
 * sometimes using the account number that leads the reference. Ownership follows the chain: the
 * list deletes its entries, and a head deletes the members behind it. A finding must therefore sit
 * in one chain only.
 */
#include "company/checks/Check.h"

#include "company/checks/CheckNavigation.h"
#include "company/checks/CheckStrings.h"
#include "data/BokfData.h"
#include "data/Konto.h"
#include "statements/StatementContext.h"
#include "values/StrUtil.h"

// ---- CCheck -------------------------------------------------------------------------------------

CCheck::CCheck(CheckSeverity severity_, CheckCode code_, const CString& text_, const CString& reference_,
               int helpId_, int group_, int target_)
    : text(text_), reference(reference_), severity(severity_), helpId(helpId_), group(group_), target(target_),
      code(code_)
{
}

CCheck::~CCheck()
{
    // The chain is cut off from this finding first, and the loop then frees it member by member.
    CCheck* member = next;
    next = nullptr;
    while (member) {
        CCheck* after = member->next;
        // Clearing next before the delete leaves the member's own destructor nothing to walk.
        // Otherwise it would delete the rest of the chain, and the saved pointer would be left
        // dangling.
        member->next = nullptr;
        delete member;
        member = after;
    }
}

// Walks to the end of the chain, so the cost grows with the group. A list's tail hint is not
// updated here; AddCheck makes up for that by walking on from its hint. The finding must not be in
// the chain already, or the chain would become a loop.
void CCheck::AppendToGroup(CCheck* finding)
{
    CCheck* last = this;
    while (last->next)
        last = last->next;
    last->next = finding;
}

// Reads digits until the first other character: "1930 Bank" goes 1, 19, 193, 1930 and stops at the
// space. Null is read as an empty text and gives 0.
int LeadingAccountNumber(const char* text)
{
    long long number = 0;
    for (const char* c = text ? text : ""; *c >= '0' && *c <= '9'; ++c) {
        number = number * 10 + (*c - '0');
        // Tested after each digit, so the wider type cannot overflow however long the digit run
        // is. 2147483648 is one above INT_MAX and comes back as INT_MAX.
        if (number > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(number);
}

// ---- the kinds ----------------------------------------------------------------------------------

CHeaderCheck::CHeaderCheck(const CString& title)
    : CCheck(CHECK_WARNING, kHeadingCode, title, CString(), 0, CHECKGROUP_NONE, -1)
{
}

CBilageCheck::CBilageCheck(CheckSeverity severity_, CheckCode code_, const CString& text_, const CString& reference_,
                           int helpId_, int scheduleType_, int scheduleIndex_, int field_, int group_)
    : CCheck(severity_, code_, text_, reference_, helpId_, group_, -1), scheduleType(scheduleType_),
      scheduleIndex(scheduleIndex_), field(field_)
{
}

void CBilageCheck::GoTo()
{
    // Scanned attachments and the user's own documents have no schedule window of their own.
    if (scheduleType == 59 || scheduleType == 70)
        GetCheckNavigator().PostCommand(kScheduleListCommand);
    else
        GetCheckNavigator().OpenSchedule(scheduleType, scheduleIndex, field);
}

CDlgCheckArdeno::CDlgCheckArdeno(CheckSeverity severity_, CheckCode code_, const CString& text_,
                                 const CString& reference_, int helpId_, int commandId_, int group_)
    : CCheck(severity_, code_, text_, reference_, helpId_, group_, -1), commandId(commandId_)
{
}

void CDlgCheckArdeno::GoTo()
{
    GetCheckNavigator().PostCommand(static_cast<unsigned>(commandId));
}

CARTaxeringCheck::CARTaxeringCheck(const CString& text_, const CString& reference_, int helpId_, int group_,
                                   const CString& searchText_)
    : CCheck(CHECK_WARNING, 50, text_, reference_, helpId_, group_, -1), searchText(searchText_)
{
}

namespace {

void ShowAnnualReportAt(const CString& searchText)
{
    // The page is switched before the search, so that the report is showing when the text is
    // looked up.
    GetCheckNavigator().ShowPage(CHECKPAGE_ANNUAL_REPORT);
    GetCheckNavigator().ShowAnnualReportAt(searchText);
}

} // namespace

void CARTaxeringCheck::GoTo()
{
    ShowAnnualReportAt(searchText);
}

CARTranslationCheck::CARTranslationCheck(CheckCode code_, const CString& text_, const CString& reference_,
                                         int helpId_, int group_, const CString& searchText_)
    : CCheck(CHECK_WARNING, code_, text_, reference_, helpId_, group_, -1), searchText(searchText_)
{
}

void CARTranslationCheck::GoTo()
{
    // An empty search text leaves the user on the current page, without even the switch to the
    // annual report.
    if (!searchText.IsEmpty())
        ShowAnnualReportAt(searchText);
}

CNotCheck::CNotCheck(CheckCode code_, const CString& text_, const CString& reference_, int helpId_, int group_,
                     const CString& searchText_)
    : CCheck(CHECK_WARNING, code_, text_, reference_, helpId_, group_, -1), searchText(searchText_)
{
}

void CNotCheck::GoTo()
{
    ShowAnnualReportAt(searchText);
}

CXBRLUnderskrifterCheck::CXBRLUnderskrifterCheck(const CString& text_, const CString& reference_, int helpId_)
    : CCheck(CHECK_ERROR, 48, text_, reference_, helpId_, CHECKGROUP_SIGNATURES, -1)
{
}

void CXBRLUnderskrifterCheck::GoTo()
{
    // The text to find is the signing heading, loaded from the resources at the time of the jump,
    // so the finding carries no search text.
    ShowAnnualReportAt(LoadResString(IDS_CHK_SIGNING_HEADING));
}

CGenerellaAtgarderCheck::CGenerellaAtgarderCheck(const CString& text_, const CString& reference_, int helpId_)
    : CCheck(CHECK_WARNING, 40, text_, reference_, helpId_, CHECKGROUP_GENERAL_ACTIONS, -1)
{
}

void CGenerellaAtgarderCheck::GoTo()
{
    GetCheckNavigator().ShowPage(CHECKPAGE_GENERAL_ACTIONS);
}

CDeltagarinformationCheck::CDeltagarinformationCheck(const CString& text_, const CString& reference_, int helpId_)
    : CCheck(CHECK_ERROR, 46, text_, reference_, helpId_, CHECKGROUP_PARTICIPANTS, -1)
{
}

void CDeltagarinformationCheck::GoTo()
{
    GetCheckNavigator().ShowPage(CHECKPAGE_REPORT_DATA);
}

CAtgarderArsredovisningCheck::CAtgarderArsredovisningCheck(const CString& text_, const CString& reference_,
                                                           int helpId_)
    : CCheck(CHECK_WARNING, 41, text_, reference_, helpId_, CHECKGROUP_REPORT_ACTIONS, -1)
{
}

void CAtgarderArsredovisningCheck::GoTo()
{
    GetCheckNavigator().ShowPage(CHECKPAGE_REPORT_ACTIONS);
}

CAtgarderBilagorCheck::CAtgarderBilagorCheck(const CString& text_, const CString& reference_, int helpId_,
                                             int scheduleType_, int scheduleIndex_, int group_)
    : CCheck(CHECK_WARNING, 42, text_, reference_, helpId_, group_, -1), scheduleType(scheduleType_),
      scheduleIndex(scheduleIndex_)
{
}

void CAtgarderBilagorCheck::GoTo()
{
    GetCheckNavigator().SendCommand(kScheduleListCommand);
}

CKopplingsCheck::CKopplingsCheck(CheckSeverity severity_, CheckCode code_, const CString& text_,
                                 const CString& reference_, int helpId_, int group_)
    : CCheck(severity_, code_, text_, reference_, helpId_, group_, -1)
{
}

void CKopplingsCheck::GoTo()
{
    // The reference has to begin with the account number; a reference that starts with anything
    // else gives 0.
    const int account = LeadingAccountNumber(reference.GetString());
    GetCheckNavigator().ShowPage(CHECKPAGE_CHART);
    GetCheckNavigator().ShowMappingTableAt(account);
}

CBrRrCheck::CBrRrCheck(CheckSeverity severity_, CheckCode code_, const CString& text_, const CString& reference_,
                       int helpId_, int group_, int target_)
    : CCheck(severity_, code_, text_, reference_, helpId_, group_, target_)
{
}

void CBrRrCheck::GoTo()
{
    // The base account, not the account itself, decides which template is shown.
    const int account = BaseAccountNumber(LeadingAccountNumber(reference.GetString()));
    // Above 2999 the account belongs to the income statement, and the form in use picks the page:
    // 0 and 2 the ordinary template, 1 the function-based one. With another form value the page
    // stays as it is.
    if (account > 2999) {
        const int kind = GetBokfData().m_IncomeStatementForm.GetValue();
        if (kind == 0 || kind == 2)
            GetCheckNavigator().ShowPage(CHECKPAGE_INCOME_TEMPLATE);
        else if (kind == 1)
            GetCheckNavigator().ShowPage(CHECKPAGE_FUNCTION_INCOME);
        return;
    }
    // The template page being left must not stop the switch with its own checks.
    CSkipTemplateLeaveCheckScope skip;
    // At 2999 or below the number does not settle the page, so the check code does: these four
    // codes lead to the income template, the others to the balance sheet template. A new income
    // statement check whose references lack an account above 2999 must be added here.
    const bool incomeStatement = code == 28 || code == 37 || code == 55 || code == 56;
    GetCheckNavigator().ShowPage(incomeStatement ? CHECKPAGE_INCOME_TEMPLATE : CHECKPAGE_BALANCE_TEMPLATE);
}

CFuncRRCheck::CFuncRRCheck(const CString& text_, const CString& reference_, int helpId_, int group_, int target_)
    : CCheck(CHECK_WARNING, 55, text_, reference_, helpId_, group_, target_)
{
}

void CFuncRRCheck::GoTo()
{
    // Goes to the function-based page whatever account the reference names, unlike CBrRrCheck.
    GetCheckNavigator().ShowPage(CHECKPAGE_FUNCTION_INCOME);
}

CRrFunkCheck::CRrFunkCheck(const CString& text_, const CString& reference_, int helpId_, int group_)
    : CCheck(CHECK_ERROR, 33, text_, reference_, helpId_, group_, -1)
{
}

void CRrFunkCheck::GoTo()
{
    GetCheckNavigator().ShowPage(CHECKPAGE_FUNCTION_INCOME);
}

CBrBalansCheck::CBrBalansCheck(CheckCode code_, const CString& text_, const CString& reference_, int helpId_,
                               int group_)
    : CCheck(CHECK_ERROR, code_, text_, reference_, helpId_, group_, -1)
{
}

void CBrBalansCheck::GoTo()
{
    GetCheckNavigator().ShowPage(CHECKPAGE_CHART);
}

CTransDlgCheck::CTransDlgCheck(CheckSeverity severity_, CheckCode code_, const CString& text_,
                               const CString& reference_, int helpId_, int group_, int target_, int transactionId_)
    : CCheck(severity_, code_, text_, reference_, helpId_, group_, target_), transactionId(transactionId_)
{
}

void CTransDlgCheck::GoTo()
{
    GetCheckNavigator().ShowPage(CHECKPAGE_TRANSACTIONS);
    // The marker is INT_MIN, so 0 and other negative numbers still count as transactions to
    // select.
    if (transactionId != kNoTransaction)
        GetCheckNavigator().SelectTransaction(transactionId);
}

// ---- CCheckList ---------------------------------------------------------------------------------

CCheckList::~CCheckList()
{
    DeleteAll();
}

void CCheckList::AddCheck(CCheck* finding)
{
    if (!finding)
        return;
    // Only -1 means ungrouped. The fixed negative groups are chained like the positive ones.
    if (finding->group != CHECKGROUP_NONE) {
        auto head = m_heads.find(finding->group);
        if (head != m_heads.end()) {
            // If A, B and C arrive in group 7, A becomes the entry and head, B is linked to A, and
            // C to B through the tail. The list then has one entry and a chain of three.
            CCheck*& tail = m_tails[finding->group];
            CCheck* last = tail ? tail : head->second;
            // Normally ends at once, since the hint is the last member. It moves on only when
            // findings were linked with AppendToGroup or arrived with a chain of their own.
            while (last->next)
                last = last->next;
            last->next = finding;
            tail = finding;
            return;
        }
        // The first finding of a group is both head and tail, and falls through to become an
        // entry.
        m_heads.emplace(finding->group, finding);
        m_tails[finding->group] = finding;
    }
    m_entries.push_back(finding);
}

// Looking at the entries is enough, as members always hang behind one. Ready-marked findings still
// count here, so this can be false while CountFindings returns 0.
bool CCheckList::HasNoFindings() const
{
    for (const CCheck* entry : m_entries)
        if (!entry->IsHeading())
            return false;
    return true;
}

int CCheckList::CountFindings(int& errors, int& warnings) const
{
    errors = 0;
    warnings = 0;
    int total = 0;
    for (const CCheck* entry : m_entries) {
        // Members are counted before the head is tested, so a ready-marked head does not hide
        // them. A marked head with one error and one warning behind it gives errors 1, warnings 1
        // and total 2.
        for (const CCheck* member = entry->next; member; member = member->next) {
            if (member->readyMarked)
                continue;
            if (member->severity == CHECK_WARNING) {
                ++warnings;
                ++total;
            } else if (member->severity == CHECK_ERROR) {
                ++errors;
                ++total;
            }
        }
        if (entry->IsHeading() || entry->readyMarked)
            continue;
        if (entry->severity == CHECK_WARNING)
            ++warnings;
        else if (entry->severity == CHECK_ERROR)
            ++errors;
        ++total;
    }
    return total;
}

void CCheckList::DeleteAll()
{
    std::vector<CCheck*> entries;
    // The list is emptied before anything is deleted, so it never holds pointers to freed
    // findings. The group maps must go too, or the next AddCheck in an old group would link to a
    // deleted head.
    entries.swap(m_entries);
    m_heads.clear();
    m_tails.clear();
    // Frees the whole group, since the head's destructor deletes its members. They are not entries
    // themselves, so none is deleted twice.
    for (CCheck* entry : entries)
        delete entry;
}
