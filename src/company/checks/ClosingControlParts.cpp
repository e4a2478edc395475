/*
 * Connects the closing control's checks to the rest of the program: the pre-check and printout,
 * the start pages' counts and lists, the statement pages' template check, and the schedule host.
 * Most services follow one path: fill a local CCheckList by running checks, then copy the findings
 * into plain structures that outlive the list. Where the user must be able to go to a finding, a
 * CCheckDeklDlg runs the checks again into its own list. RegisterClosingControl ties it together
 * by handing static objects and callbacks to the registries, and puts the schedule host in front
 * of the one already there.
 */
#include "company/checks/ClosingControlParts.h"

#include "app/StartupRegistry.h"
#include "company/checks/AccountChecks.h"
#include "company/checks/CheckDeklDlg.h"
#include "company/checks/CheckNavigation.h"
#include "company/checks/ConversionReport.h"
#include "company/checks/LedgerChecks.h"
#include "company/checks/ReadyMarks.h"
#include "company/checks/ReportChecks.h"
#include "company/checks/ScheduleChecks.h"
#include "data/BokfData.h"
#include "data/OpenClosing.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/AvslutaDialogView.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/PrintDescriptions.h"
#include "platform/gui/Wnd.h"
#include "system/MessageBox.h"
#include "values/Int.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_NOTHING_FOUND = 61163;
constexpr unsigned IDS_TEMPLATE_CHECK_TITLE = 34200;

// The main window's pages, dialogs and transaction page.
class CProgramCheckNavigator : public CCheckNavigator
{
public:
    void ShowPage(int pageId) override { ShowNavigatorPage(pageId); }
    // The global qualifier is needed: without it the call would find this method and recurse.
    void ShowAnnualReportAt(const CString& text) override { ::ShowAnnualReportAt(text); }
    // The interface uses 0 for no account while the dialog is given -1, so 0 and negative numbers
    // become -1 and 1930 passes unchanged.
    void ShowMappingTableAt(int account) override { ShowMappingTableDialog(account > 0 ? account : -1); }
    void SelectTransaction(int number) override
    {
        CInt value;
        value.SetValue(number);
        ShowTransactionsPage(value);
    }
};

// Supplies the conversion report with lines from the account and schedule checks. The order of the
// calls in each method is the order in which the helpers get to add their lines.
class CClosingControlReportSource : public CConversionReportSource
{
public:
    void AppendTemplateLines(std::vector<CString>& lines) override
    {
        ReportBaseAccountOverlapsForConversion(lines);
        ReportMissingAccountsForConversion(lines);
    }
    void AppendScheduleLines(std::vector<CString>& lines, int version) override
    {
        ListSchedulesWithNewLayout(lines, version);
        ListSchedulesToReview(lines, version);
    }
};

// The checks of the basic-data start page's template summary.
void RunTemplateSummaryChecks(CCheckList& list)
{
    CheckAccountInSeveralRowsBoth(&list, true, true);
    CheckAccountsMissingFromTemplates(&list);
    CheckMainSchedulesOnSameRowAll(&list);
    CheckFunctionRrDistribution(&list);
    CheckStatementsBalance(true, &list, true);
    CheckRowsWithAccountsOnLevels(true, &list);
    CheckRowsWithAccountsOnLevels(false, &list);
    CheckHeadingAccountRanges(true, &list);
    CheckHeadingAccountRanges(false, &list);
    CheckBalanceSheetSides(&list);
    CheckBaseAccountInSeveralRows(CString(), true, true, &list, -1);
}

// Flattens a check into a structure that holds no pointer to it, so the result stays usable after
// the check list is destroyed. The detail text is built from the whole group that starts at this
// entry.
CStatementCheckFinding TemplateFinding(const CCheck& entry)
{
    CStatementCheckFinding finding;
    finding.text = entry.text;
    finding.detail = BuildGroupText(&entry, 0);
    finding.heading = entry.IsHeading();
    // Row ids are unsigned, so a target that is zero or negative becomes 0; a plain cast would
    // turn -1 into 4294967295.
    finding.rowId = entry.target > 0 ? static_cast<uint32_t>(entry.target) : 0;
    return finding;
}

} // namespace

// ---- The pre-check and the printout ---------------------------------------------------------------

void RunPreCheckSections(CCheckList& checks)
{
    for (CheckSection section : {CHECKSECTION_CHART, CHECKSECTION_SCHEDULES, CHECKSECTION_STATEMENTS,
                                 CHECKSECTION_UNCHECKED, CHECKSECTION_REPORT, CHECKSECTION_TRANSACTIONS})
        RunCheckSection(checks, section);
}

// First runs the sections without a window, and opens the dialog only if something was found.
// Answers 1 when there is nothing to show, otherwise the dialog's own modal result, so a caller
// sees 1 for a check without findings.
int RunClosingControlPreCheck()
{
    {
        // The inner block ends this list's life before the dialog is made; the dialog fills a list
        // of its own.
        CCheckList checks;
        RunPreCheckSections(checks);
        if (checks.HasNoFindings()) {
            PMessageBoxInfo(LoadResString(IDS_NOTHING_FOUND), "OK");
            return 1;
        }
    }
    // The dialog runs the sections again as it starts.
    CCheckDeklDlg dialog(IDD_CHECK_DEKL, CString());
    dialog.runSections = [](CCheckDeklDlg& d) { RunPreCheckSections(d.checks); };
    return dialog.ShowModal(AfxGetMainWnd());
}

// Builds the dialog object as a print source and does not show it here. It is allocated with new
// and not kept, so whoever receives the pointer takes it over.
CCheckDeklDlg* MakeClosingControlPrintout()
{
    auto* printout = new CCheckDeklDlg(IDD_CHECK_TEMPLATE, LoadResString(IDS_TEMPLATE_CHECK_TITLE));
    printout->RunAllChecks();
    // The marks belong to findings, so the checks must have filled the list before they are put
    // back.
    printout->ApplyReadyMarks();
    return printout;
}

// Turns the list into one flat record per group member, leaving out headings. An entry with two
// more members linked behind it gives three records, in chain order.
std::vector<CClosingFinding> CollectFindings(const CCheckList& list)
{
    std::vector<CClosingFinding> findings;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CCheck* entry = list.GetAt(i);
        if (entry->IsHeading())
            continue;
        // The walk starts with the entry itself. A member without text of its own borrows the
        // entry's text, while reference and severity are always the member's own.
        for (const CCheck* member = entry; member; member = member->next)
            findings.push_back({member->GetText().IsEmpty() ? entry->GetText() : member->GetText(),
                                member->GetReference(), member->severity == CHECK_ERROR});
    }
    return findings;
}

// ---- The start pages' services -------------------------------------------------------------------

bool CClosingControlServices::CountFindings(int& errors, int& warnings)
{
    // Both counts are cleared before the test for an open closing, so a caller that gets false
    // still reads 0 and 0.
    errors = 0;
    warnings = 0;
    if (!GetBokfData().m_IsOpen)
        return false;
    // The hidden run of the page: every section, the remembered marks put back.
    CCheckList checks;
    RunAllCheckSections(checks);
    ::ApplyReadyMarks(GetClosingControlContext().readyMarks, checks);
    // Counting comes after the remembered marks are back on the findings, so that the count sees
    // the list in its marked state.
    checks.CountFindings(errors, warnings);
    return true;
}

bool CClosingControlServices::ChartFindings(std::vector<CClosingFinding>& findings)
{
    // Cleared first, so that old findings do not remain when false is answered. True with an empty
    // vector means that the checks ran and found nothing.
    findings.clear();
    if (!GetBokfData().m_IsOpen)
        return false;
    CCheckList list;
    CheckWronglyLinkedAccounts(&list);
    CheckAccountsWithoutBaseAccount(&list);
    // The records are copies, which lets the local list go out of scope on return.
    findings = CollectFindings(list);
    return true;
}

bool CClosingControlServices::TemplateFindings(std::vector<CClosingFinding>& findings)
{
    findings.clear();
    if (!GetBokfData().m_IsOpen)
        return false;
    CCheckList list;
    // Same pattern as ChartFindings, with the wider set of template checks in place of the two
    // account checks.
    RunTemplateSummaryChecks(list);
    findings = CollectFindings(list);
    return true;
}

bool CClosingControlServices::CountUnbalancedTransactions(int& findings)
{
    findings = CountUnbalancedTransactionFindings();
    return true;
}

// ---- The statement pages' template check -----------------------------------------------------------

std::vector<CStatementCheckFinding> CStatementCheckServices::RunTemplateChecks(bool balanceSheet)
{
    // Remembered for ShowTemplateCheckList, which is not told which statement it concerns. It is
    // set before the test for an open closing, so the latest request counts even when no checks
    // run.
    m_balanceSheet = balanceSheet;
    std::vector<CStatementCheckFinding> findings;
    if (!GetBokfData().m_IsOpen)
        return findings;
    CCheckList checks;
    // The two flags are opposites, so exactly one statement is checked: true gives (true, false),
    // and false gives (false, true).
    RunStatementChecks(checks, balanceSheet, !balanceSheet);
    // Only the entries of the list itself become findings here; the rest of a group is represented
    // by the detail text that TemplateFinding builds.
    for (int i = 0; i < checks.GetCount(); ++i)
        if (!checks.GetAt(i)->IsHeading())
            findings.push_back(TemplateFinding(*checks.GetAt(i)));
    return findings;
}

bool CStatementCheckServices::ShowTemplateCheckList(const std::vector<CStatementCheckFinding>& /*findings*/,
                                                    CWnd* parent)
{
    // The list runs the statement's checks again, so that its findings can be gone to.
    CCheckDeklDlg dialog(IDD_CHECK_TEMPLATE, LoadResString(IDS_TEMPLATE_CHECK_TITLE));
    // Copied to a local so that the callback holds the value itself and does not depend on this
    // service object.
    const bool balanceSheet = m_balanceSheet;
    dialog.runSections = [balanceSheet](CCheckDeklDlg& d) { d.RunStatementSection(balanceSheet, !balanceSheet); };
    // Only the modal result 1 counts as true; any other way of closing the dialog gives false.
    return dialog.ShowModal(parent) == 1;
}

std::vector<CStatementCheckFinding> CStatementCheckServices::CheckBaseAccountInSeveralRows(const CString& baseAccounts,
                                                                                       bool balanceSheet,
                                                                                       uint32_t rowId)
{
    std::vector<CStatementCheckFinding> findings;
    CCheckList list;
    ::CheckBaseAccountInSeveralRows(baseAccounts, balanceSheet, !balanceSheet, &list,
                                    static_cast<int>(rowId));
    // Unlike RunTemplateChecks, this makes one finding per group member, so each row that the
    // check names can be listed separately with its own row id.
    for (int i = 0; i < list.GetCount(); ++i) {
        const CCheck* entry = list.GetAt(i);
        if (entry->IsHeading())
            continue;
        for (const CCheck* member = entry; member; member = member->next) {
            // TemplateFinding supplies the heading flag and row id; text and detail are replaced
            // below. The text becomes the member's reference and the detail the text of the
            // group's first entry, so members of one group share their detail.
            CStatementCheckFinding finding = TemplateFinding(*member);
            CString reference = member->GetReference();
            // Tabs separate columns in the list's rows, so a reference such as "A\tB" is made into
            // the single text "A B".
            reference.Replace("\t", " ");
            finding.text = reference;
            finding.detail = entry->text;
            findings.push_back(finding);
        }
    }
    return findings;
}

// ---- The schedule host -------------------------------------------------------------------------

CScheduleDocument* CClosingControlScheduleHost::CreateScheduleDocument(CBlkData* schedule, bool visible)
{
    // The earlier host does the work if there is one. This class only adds the check methods
    // further down, so everything else must be passed on, or registering it would hide what the
    // earlier host can do. Without one, the base class answers.
    return previous ? previous->CreateScheduleDocument(schedule, visible)
                    : CScheduleHost::CreateScheduleDocument(schedule, visible);
}
bool CClosingControlScheduleHost::SetTrackedAccount(int account)
{
    // Without an earlier host the answer is a plain false; the same goes for the other methods
    // here that combine previous with a logical and.
    return previous && previous->SetTrackedAccount(account);
}
bool CClosingControlScheduleHost::PickAccount(const CString& prefill, CString& chosen)
{
    return previous && previous->PickAccount(prefill, chosen);
}
int CClosingControlScheduleHost::CreateAccount(const CString& prefill)
{
    // Answers 0 when there is no earlier host to create the account.
    return previous ? previous->CreateAccount(prefill) : 0;
}
bool CClosingControlScheduleHost::SaveClosing() { return previous && previous->SaveClosing(); }
CString CClosingControlScheduleHost::GetClosingCaption()
{
    return previous ? previous->GetClosingCaption() : CString();
}
bool CClosingControlScheduleHost::IsReadingBasisOfNewClosing()
{
    return previous && previous->IsReadingBasisOfNewClosing();
}
int CClosingControlScheduleHost::CountScheduleActions(int uniqueId)
{
    // Falls back to the base class, as GetScheduleAction does, so that the count and the actions
    // fetched by index come from the same host.
    return previous ? previous->CountScheduleActions(uniqueId) : CScheduleHost::CountScheduleActions(uniqueId);
}
bool CClosingControlScheduleHost::GetScheduleAction(int uniqueId, int index, CScheduleAction& out)
{
    return previous ? previous->GetScheduleAction(uniqueId, index, out)
                    : CScheduleHost::GetScheduleAction(uniqueId, index, out);
}
void CClosingControlScheduleHost::AddActionsForBaseAccount(int baseAccount, void* target)
{
    if (previous)
        previous->AddActionsForBaseAccount(baseAccount, target);
    else
        CScheduleHost::AddActionsForBaseAccount(baseAccount, target);
}
void CClosingControlScheduleHost::RemoveScheduleActions(int uniqueId)
{
    if (previous)
        previous->RemoveScheduleActions(uniqueId);
    else
        CScheduleHost::RemoveScheduleActions(uniqueId);
}

bool CClosingControlScheduleHost::AddMissingAccountNumberCheck(CCheckList* list, CBlkData2* schedule, int account,
                                                               int fieldId)
{
    // The free function takes the schedule before the list, the reverse of this method. From here
    // to the end of the class the work goes to free functions, not to the earlier host.
    return ::AddMissingAccountNumberCheck(schedule, list, account, fieldId);
}
bool CClosingControlScheduleHost::AddScheduleBalanceDifferenceCheck(CCheckList* list, CBlkData2* schedule)
{
    // The qualifier selects the free function of the same name; without it the method would call
    // itself without end. The same holds for the forwards below.
    return ::AddScheduleBalanceDifferenceCheck(list, schedule);
}
bool CClosingControlScheduleHost::AddAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title,
                                                                   int typeIndex, const CNum2& amount,
                                                                   const CString& accountFieldText)
{
    return ::AddAccountBalanceDifferenceCheck(list, account, title, typeIndex, amount, accountFieldText);
}
bool CClosingControlScheduleHost::AddNegatedAccountBalanceDifferenceCheck(CCheckList* list, int account,
                                                                          const CString& title, int typeIndex,
                                                                          const CNum2& amount,
                                                                          const CString& accountFieldText)
{
    return ::AddNegatedAccountBalanceDifferenceCheck(list, account, title, typeIndex, amount, accountFieldText);
}
void CClosingControlScheduleHost::CheckTaxAllocationReserveAmounts(CCheckList* list, CBlkData2* schedule)
{
    ::CheckTaxAllocationReserveAmounts(list, schedule);
}
void CClosingControlScheduleHost::CheckTaxAdjustmentScheduleVariant(CCheckList* list, CBlkData2* schedule)
{
    ::CheckTaxAdjustmentScheduleVariant(list, schedule);
}
bool CClosingControlScheduleHost::AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount,
                                                                         const CNum2& ledgerAmount, CCheckList* list,
                                                                         CBlkData2* schedule)
{
    return ::AddSchedulePreviousYearDifferenceCheck(fieldId, scheduleAmount, ledgerAmount, list, schedule);
}
void CClosingControlScheduleHost::AddScheduleFinding(CCheckList* list, const ScheduleFinding& finding)
{
    // Tested before the check is allocated, since without a list nothing would take the new
    // object.
    if (!list)
        return;
    // A severity other than error or warning is cast and passed on with its number unchanged, so
    // no finding is dropped here for having another severity.
    list->AddCheck(new CBilageCheck(finding.severity == CHECK_ERROR ? CHECK_ERROR
                                    : finding.severity == CHECK_WARNING ? CHECK_WARNING
                                                                        : static_cast<CheckSeverity>(finding.severity),
                                    finding.code, finding.text, finding.reference, static_cast<int>(finding.helpId),
                                    finding.scheduleType, finding.instance, finding.field, finding.group));
}
void CClosingControlScheduleHost::CheckPayrollTaxScheduleVariant(CCheckList* list, CBlkData2* schedule)
{
    ::CheckPayrollTaxScheduleVariant(list, schedule);
}
void CClosingControlScheduleHost::CheckPayrollTaxAgainstAccrual(CCheckList* list, CBlkData2* schedule)
{
    ::CheckPayrollTaxAgainstAccrual(list, schedule);
}

CClosingControlScheduleHost& GetClosingControlScheduleHost()
{
    // Created at the first call and the same object ever after, which lets RegisterClosingControl
    // recognise it by address.
    static CClosingControlScheduleHost host;
    return host;
}

// ---- Registration --------------------------------------------------------------------------------

void RegisterClosingControl()
{
    // The four objects are static because the registries are given their addresses and use them
    // after this function has returned.
    static CClosingControlServices services;
    static CStatementCheckServices statementChecks;
    static CProgramCheckNavigator navigator;
    static CClosingControlReportSource report;

    CStartupRegistry& registry = GetStartupRegistry();
    // The factory makes a new dialog on each call, so no state is shared between two openings of
    // the page.
    registry.RegisterPageDialog(kClosingControlPageId, [] { return new CCheckDeklDlg(IDD_CHECK_DEKL, CString()); });
    registry.RegisterService<CClosingControlService>(&services);
    SetStatementCheckService(&statementChecks);
    SetCheckNavigator(&navigator);
    SetConversionReportSource(&report);
    RegisterReadyMarkSection();

    CClosingControlHooks& hooks = GetPrintCentralState().closingControl;
    hooks.run = RunClosingControlPreCheck;
    // The lambda needs no capture, because services is static. It answers the sum, so 2 errors and
    // 3 warnings give 5; -1 means that no closing is open, which keeps that case apart from 0
    // findings.
    hooks.count = [](int& errors, int& warnings) {
        return services.CountFindings(errors, warnings) ? errors + warnings : -1;
    };
    // The cast makes the lambda's return type the print base class that the hook deals in.
    hooks.printout = [] { return static_cast<CPrintData*>(MakeClosingControlPrintout()); };

    CClosingControlScheduleHost& host = GetClosingControlScheduleHost();
    // Guards against a second registration. If the host were put in front of itself, previous
    // would point back to it and each forwarded call would recurse without end.
    if (&GetScheduleHost() != &host) {
        CScheduleHost* before = SetScheduleHost(&host);
        // Stored so that calls outside the checks still reach the host that was active before.
        host.previous = before == &host ? nullptr : before;
    }
}
