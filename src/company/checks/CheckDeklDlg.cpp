/*
 * Turns the results of the closing's checks into a list the user can work through. The free
 * functions work on a CCheckList without the dialog: RunCheckSection appends a heading and its
 * findings, BuildCheckRows makes rows of them, and StoreReadyMarks and ApplyReadyMarks carry marks
 * to and from one shared context. CCheckDeklDlg joins them in Refresh, which empties the list,
 * runs the sections, restores the marks and fills the list box, in that order. A row holds a bare
 * pointer to its finding, so the rows must go before the findings. Print walks the findings
 * themselves, not the rows.
 */
#include "company/checks/CheckDeklDlg.h"

#include "app/AppSettings.h"
#include "app/ModalContainerDlg.h"
#include "company/checks/AccountChecks.h"
#include "company/checks/LedgerChecks.h"
#include "company/checks/RepVisitorCheckTranslation.h"
#include "company/checks/ReportChecks.h"
#include "company/checks/ScheduleChecks.h"
#include "data/BokfData.h"
#include "platform/gdi/DC.h"
#include "platform/gui/SystemInfo.h"
#include "print/PageHeader.h"
#include "print/PrintHandler.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

// The texts of the dialog (resources/strings/closingcontrol-dialog.txt).
enum : unsigned {
    IDS_CHKDLG_SECTION_CHART = 32760,
    IDS_CHKDLG_SECTION_SCHEDULES = 32761,
    IDS_CHKDLG_SECTION_STATEMENTS = 32762,
    IDS_CHKDLG_SECTION_UNCHECKED = 32763,
    IDS_CHKDLG_SECTION_REPORT_DATA = 32764,
    IDS_CHKDLG_SECTION_REPORT = 32765,
    IDS_CHKDLG_SECTION_TRANSACTIONS = 32766,
    IDS_CHKDLG_SECTION_GENERAL_REKO = 32767,
    IDS_CHKDLG_SECTION_REPORT_REKO = 32768,
    IDS_CHKDLG_SECTION_SCHEDULE_REKO = 32769,
    IDS_CHKDLG_NO_HELP = 32770,
    IDS_CHKDLG_READY_MARK = 32771,
    IDS_CHKDLG_ACTIVATE = 32772,
    IDS_CHKDLG_ERROR_NOT_READY = 32773,
    IDS_CHKDLG_FILTER_ALL = 32774,
    IDS_CHKDLG_FILTER_ACTIVE = 32775,
    IDS_CHKDLG_FILTER_READY = 32776,
    IDS_CHKDLG_PRINT_TITLE = 32777,
    IDS_CHKDLG_PRINT_REFERENCE = 32778,
    IDS_CHKDLG_PRINT_TEXT = 32779,
    IDS_CHKDLG_PRINT_ERROR = 32780,
    IDS_CHKDLG_PRINT_WARNING = 32781,
};

// Both the read and the write of the setting use this key. With another name a value already saved
// is no longer found, and the default of 1 takes its place.
constexpr const char* kShowWarningsKey = "DeklKollWarning";
// A chain is printed and listed at most this deep.
constexpr int kMaxChainDepth = 10;
// Print positions, in per cent of the width.
constexpr int kReferenceColumn = 0;
constexpr int kMemberColumn = 4;
constexpr int kTextColumn = 18;

// A fill asked for while one runs is dropped, wherever it comes from.
bool g_filling = false;

// The first four records stand in the order of the tab-separated parts BuildCheckRows writes:
// section, type marks, description, reference. Their second values, 24, 9, 34 and 33, add up to
// 100. A part added to the row text needs its column here too.
const CPColumnDef kCheckColumns[] = {
    {0, 24, 1, 0, 0, nullptr, nullptr, 0},
    {0, 9, 0, 0, 0, nullptr, nullptr, 0},
    {0, 34, 1, 0, 0, nullptr, nullptr, 0},
    {0, 33, 1, 0, 0, nullptr, nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

// The same for dialogs 169 and 188; a control the dialog lacks is skipped. The record before the
// end is the caption of the type group, which the dialog fills in once the caption exists.
const PDialogAnchor kCheckAnchors[] = {
    {IDC_CHECK_LIST, 1, 1},
    {IDC_CHECK_HELP, 1, -1},
    {IDC_CHECK_HELP_LABEL, 0, -1},
    {IDC_CHECK_OK, -1, -1},
    {IDC_CHECK_PRINT, -1, -1},
    {IDC_CHECK_CANCEL, -1, -1},
    {IDC_CHECK_GOTO, -1, -1},
    {IDC_CHECK_HELP_BUTTON, -1, -1},
    {IDC_CHECK_WARNINGS, 0, -1},
    {IDC_CHECK_ERRORS, 0, -1},
    {IDC_CHECK_ERROR_BITMAP, 0, -1},
    {IDC_CHECK_WARNING_BITMAP, 0, -1},
    {IDC_CHECK_TYPE_GROUP, 0, -1},
    {IDC_CHECK_SAVE_SETTINGS, 0, -1},
    {0, 0, 0},
    {-1, 0, 0},
};

// Gives the whole text when there is no tab, so a heading without further parts keeps its name.
CString BeforeTab(const CString& text)
{
    const int tab = text.Find('\t');
    return tab >= 0 ? text.Left(tab) : text;
}

// The part between the first and the second tab.
CString Description(const CString& text)
{
    // Traced for "a\tb\tc": first is 1 and second is 3, so Mid(2, 1) gives "b". With one tab the
    // rest of the text is the description, and with none the description is empty.
    const int first = text.Find('\t');
    if (first < 0)
        return CString();
    const int second = text.Find('\t', first + 1);
    return second >= 0 ? text.Mid(first + 1, second - first - 1) : text.Mid(first + 1);
}

// Both conditions count: a finding outside the groups with another code still gets a row in the
// list, although StoreReadyMarks and ApplyReadyMarks pass it by.
bool IsSectionHeading(const CCheck* finding)
{
    return finding->group == CHECKGROUP_NONE && finding->code == kHeadingCode;
}

// ---- The sections of the schedule and ledger checks ----------------------------------------------
// Each schedule's own check, then the checks over all schedules.
void AddScheduleSectionChecks(CCheckList& checks)
{
    RunScheduleChecks(&checks);
    CheckPayrollTaxScheduleCount(&checks);
    CheckBalanceRowsWithoutMainSchedule(&checks);
    CheckIncomeRowsWithoutMainSchedule(&checks);
    CheckTaxAllocationReserveSchedule(&checks);
    CheckLossCarryForward(&checks);
    CheckTaxLiabilitySchedules(&checks);
}
// The schedules the control does not cover.
void AddUncheckedScheduleChecks(CCheckList& checks)
{
    CheckSchedulesNotControlled(&checks);
}
// The distribution of the function-classified income statement.
void AddFunctionDistributionCheck(CCheckList& checks)
{
    CheckFunctionRrDistribution(&checks);
}
// Base accounts in several template rows: the whole templates, no row edited.
void AddBaseAccountOverlapChecks(CCheckList& checks, bool balanceSheet, bool incomeStatement)
{
    CheckBaseAccountInSeveralRows(CString(), balanceSheet, incomeStatement, &checks, -1);
}

} // namespace

// ---- The context --------------------------------------------------------------------------------

CClosingControlContext& GetClosingControlContext()
{
    // One context serves the whole process, made at the first call. Marks, filter and setting are
    // therefore shared by all the dialogs and outlive each of them.
    static CClosingControlContext context;
    return context;
}

// Just the marks belong to the closing. The filter and the cached warning setting stay as they are
// for the next one.
void ResetClosingControlContext() { GetClosingControlContext().readyMarks.clear(); }

int GetShowWarningsSetting()
{
    CClosingControlContext& context = GetClosingControlContext();
    // A negative value means not read yet. The result is cached as 0 or 1, so a stored 5 counts as
    // 1 and the settings file is read once. When there is no application object, 1 is cached.
    if (context.showWarnings < 0) {
        CAppSupport* app = GetAppSupport();
        context.showWarnings = app ? (app->GetProfileInt(app->profileSection, kShowWarningsKey, 1) != 0 ? 1 : 0) : 1;
    }
    return context.showWarnings;
}

void SaveShowWarningsSetting(int show)
{
    // The cached value is replaced first, so later dialogs follow the new choice even if there is
    // no application object to write through.
    GetClosingControlContext().showWarnings = show ? 1 : 0;
    if (CAppSupport* app = GetAppSupport())
        app->WriteProfileString(app->profileSection, kShowWarningsKey, show ? "1" : "0");
}

// ---- The list's rows, the marks and the texts ---------------------------------------------------

std::vector<CCheckRow> BuildCheckRows(const CCheckList& checks, int showErrors, int showWarnings, int filter)
{
    std::vector<CCheckRow> rows;
    // The section name is carried along from the last heading passed, which is why a heading must
    // stand in the list before its findings. A heading makes no row itself, so a section whose
    // findings are all hidden leaves no trace.
    CString section;
    CString lastShown;
    bool anyShown = false;
    for (int i = 0; i < checks.GetCount(); ++i) {
        CCheck* entry = checks.GetAt(i);
        if (IsSectionHeading(entry)) {
            section = BeforeTab(entry->text);
            continue;
        }
        // The description is taken from the first finding of the group and used for all its
        // members. What tells the members' rows apart is their own reference and marks.
        const CString description = Description(entry->text);
        for (CCheck* member = entry; member; member = member->next) {
            const bool error = member->severity == CHECK_ERROR;
            const bool warning = member->severity == CHECK_WARNING;
            // A severity that is neither error nor warning gets no row, whatever the switches say.
            if ((error && !showErrors) || (warning && !showWarnings) || (!error && !warning))
                continue;
            if ((filter == CHECKFILTER_ACTIVE && member->readyMarked) || (filter == CHECKFILTER_READY && !member->readyMarked))
                continue;
            // The section name is written on the first visible row of a section and left blank on
            // those below. Because lastShown changes only when a row is really added, the name
            // moves down to the next visible row if the first finding is filtered out.
            CString text = anyShown && section == lastShown ? CString() : section;
            text += "\t";
            text += error ? kCheckRowError : kCheckRowWarning;
            if (member->readyMarked)
                text += kCheckRowReadyMark;
            text += "\t" + description + "\t" + member->reference;
            // The row borrows the finding, which stays with the list of checks. It is good until
            // that list is emptied.
            rows.push_back({text, member});
            lastShown = section;
            anyShown = true;
        }
    }
    return rows;
}

void StoreReadyMarks(const CCheckList& checks, CKlarCheckDeklArray& marks)
{
    // The array is rebuilt from nothing, so marks whose findings did not turn up in this run are
    // forgotten. With no findings at all it is left empty.
    marks.clear();
    if (checks.HasNoFindings())
        return;
    for (int i = 0; i < checks.GetCount(); ++i) {
        const CCheck* entry = checks.GetAt(i);
        if (entry->group == CHECKGROUP_NONE)
            continue;
        for (const CCheck* member = entry; member; member = member->next) {
            // Errors are left out even if their flag is set, in line with ToggleReadyMark, which
            // refuses them, and ApplyReadyMarks, which does not mark them.
            if (!member->readyMarked || member->severity == CHECK_ERROR)
                continue;
            auto mark = std::make_unique<CKlarCheckDekl>();
            mark->code = member->code;
            mark->date = member->readyDate;
            mark->comment = member->readyComment;
            mark->reference = member->reference;
            marks.push_back(std::move(mark));
        }
    }
}

void ApplyReadyMarks(const CKlarCheckDeklArray& marks, CCheckList& checks)
{
    // Each run makes new finding objects, so a mark is matched by check code and reference, not by
    // pointer. If either has changed since the mark was stored, the finding comes up unmarked. A
    // finding that has become an error stays unmarked as well.
    for (const auto& mark : marks) {
        for (int i = 0; i < checks.GetCount(); ++i) {
            CCheck* entry = checks.GetAt(i);
            if (entry->group == CHECKGROUP_NONE)
                continue;
            for (CCheck* member = entry; member; member = member->next) {
                if (member->reference == mark->reference && member->code == mark->code &&
                    member->severity != CHECK_ERROR) {
                    member->readyMarked = true;
                    member->readyDate = mark->date;
                    member->readyComment = mark->comment;
                    // Leaves the walk through this group only. The search goes on in the next
                    // groups, so one mark can land on one member in each of several groups.
                    break;
                }
            }
        }
    }
}

CString BuildGroupText(const CCheck* finding, int depth)
{
    CString text;
    // Walked rather than recursed: a group may hold thousands of members.
    for (; finding; finding = finding->next, ++depth) {
        // The depth counts from the value passed in. From 0, a chain of 10 gives 10 references and
        // no dots, while a chain of 12 gives 10 references followed by "...".
        if (depth >= kMaxChainDepth) {
            text += "\r\n...";
            break;
        }
        // A member without a reference ends the text, even when members with references follow it.
        if (finding->reference.IsEmpty())
            break;
        text += "\r\n" + finding->reference;
    }
    return text;
}

CString BuildFindingsText(const CCheckList& checks)
{
    CString joined;
    bool first = true;
    for (int i = 0; i < checks.GetCount(); ++i) {
        const CCheck* entry = checks.GetAt(i);
        if (entry->IsHeading())
            continue;
        CString group = BuildGroupText(entry, 0);
        // The tab separates the findings in the joined text, so none may remain inside one. Tabs
        // in the references become spaces here, before the Remove below, which would otherwise run
        // their parts together. Tabs in the finding's own text are simply dropped: "a\tb" with the
        // reference "x\ty" gives "ab", a line break and "x y".
        group.Replace("\t", " ");
        CString one = entry->text + group;
        one.Remove('\t');
        if (!first)
            joined += "\t";
        joined += one;
        first = false;
    }
    return joined;
}

bool ToggleReadyMark(CCheck* finding)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return false;
    if (!finding)
        return false;
    if (finding->severity == CHECK_ERROR) {
        PMessageBoxWarning(LoadResString(IDS_CHKDLG_ERROR_NOT_READY), "OK");
        return false;
    }
    // Unmarking leaves the old date and comment on the finding. They do no harm there, since
    // StoreReadyMarks copies marked findings only, and marking again overwrites both.
    finding->readyMarked = !finding->readyMarked;
    if (finding->readyMarked) {
        finding->readyDate = CPDate::CPDateToday();
        finding->readyComment = GetSignature();
    }
    return true;
}

// ---- The dialog -------------------------------------------------------------------------------

CCheckDeklDlg::CCheckDeklDlg(UINT dialogId, const CString& title, CWnd* parent)
    : CBaseDialog2(dialogId, parent), title(title), m_dialogId(dialogId),
      m_anchors(std::begin(kCheckAnchors), std::end(kCheckAnchors))
{
    // The base class gets a pointer into this dialog's own copy of the table, as the caption
    // record is filled in for each dialog. The vector must not grow or be reassigned afterwards,
    // or the pointer would be left pointing at freed memory.
    anchorTable = m_anchors.data();
    showWarnings = GetShowWarningsSetting();
    filter = GetClosingControlContext().filter;
}

// The findings are released here, so a pointer taken from SelectedFinding or from a row must not
// outlive the dialog.
CCheckDeklDlg::~CCheckDeklDlg() { checks.DeleteAll(); }

// ---- The sections ---------------------------------------------------------------------------------

void RunCheckSection(CCheckList& checks, CheckSection section)
{
    // The sections append and never clear, so the caller decides when the list is emptied. There
    // is no default case: a section value without a case adds nothing, not even a heading.
    switch (section) {
    case CHECKSECTION_CHART:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_CHART)));
        CheckWronglyLinkedAccounts(&checks);
        CheckAccountsWithoutBaseAccount(&checks);
        break;
    case CHECKSECTION_SCHEDULES:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_SCHEDULES)));
        AddScheduleSectionChecks(checks);
        break;
    case CHECKSECTION_STATEMENTS:
        RunStatementChecks(checks, true, true);
        break;
    case CHECKSECTION_UNCHECKED:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_UNCHECKED)));
        AddUncheckedScheduleChecks(checks);
        break;
    case CHECKSECTION_REPORT_DATA:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_REPORT_DATA)));
        CheckParticipantInformation(&checks);
        break;
    case CHECKSECTION_REPORT:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_REPORT)));
        CheckNotesWithoutReference(&checks);
        CheckSignatureFields(&checks);
        CheckReportMentionsTaxering(&checks);
        RunDocumentTranslationCheck(&checks);
        break;
    case CHECKSECTION_TRANSACTIONS:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_TRANSACTIONS)));
        CheckUnbalancedTransactions(&checks);
        break;
    case CHECKSECTION_GENERAL_REKO:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_GENERAL_REKO)));
        CheckGeneralRekoSelection(&checks);
        break;
    case CHECKSECTION_REPORT_REKO:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_REPORT_REKO)));
        CheckReportRekoSelection(&checks);
        break;
    case CHECKSECTION_SCHEDULE_REKO:
        checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_SCHEDULE_REKO)));
        CheckScheduleRekoSelection(&checks);
        break;
    }
}

void RunStatementChecks(CCheckList& checks, bool balanceSheet, bool incomeStatement)
{
    // The heading goes in first so that the findings after it are listed under this section. The
    // order of the calls below is also the order in which their findings appear, on screen and in
    // print.
    checks.AddCheck(new CHeaderCheck(LoadResString(IDS_CHKDLG_SECTION_STATEMENTS)));
    // Both templates share one account map, so an account in each of them is found too.
    CheckAccountInSeveralRowsBoth(&checks, balanceSheet, incomeStatement);
    CheckAccountsMissingFromTemplates(&checks);
    CheckMainSchedulesOnSameRowAll(&checks);
    // The two flags choose the checks that belong to one statement. With balanceSheet true and
    // incomeStatement false this check is skipped, as are the calls below that pass false for the
    // income statement, while the checks over accounts and schedules above run either way.
    if (incomeStatement)
        AddFunctionDistributionCheck(checks);
    CheckStatementsBalance(balanceSheet, &checks, incomeStatement);
    if (balanceSheet)
        CheckRowsWithAccountsOnLevels(true, &checks);
    if (incomeStatement)
        CheckRowsWithAccountsOnLevels(false, &checks);
    if (balanceSheet)
        CheckHeadingAccountRanges(true, &checks);
    if (incomeStatement)
        CheckHeadingAccountRanges(false, &checks);
    if (balanceSheet) {
        CheckBalanceSheetSides(&checks);
        CheckEarlierResultInEquityAccount(&checks);
        CheckPriorResultNotBooked(&checks);
    }
    AddBaseAccountOverlapChecks(checks, balanceSheet, incomeStatement);
    RunTranslationChecks(&checks, balanceSheet, incomeStatement);
}

// Relies on the enumerators being consecutive, from 1 to 10. A new section must lie between the
// two ends and have its case in RunCheckSection, or the whole run passes over it.
void RunAllCheckSections(CCheckList& checks)
{
    for (int section = CHECKSECTION_CHART; section <= CHECKSECTION_SCHEDULE_REKO; ++section)
        RunCheckSection(checks, static_cast<CheckSection>(section));
}

void CCheckDeklDlg::RunAllChecks()
{
    RunAllCheckSections(checks);
    hasRun = true;
}

void CCheckDeklDlg::RunChartSection() { RunCheckSection(checks, CHECKSECTION_CHART); }
void CCheckDeklDlg::RunScheduleSection() { RunCheckSection(checks, CHECKSECTION_SCHEDULES); }
void CCheckDeklDlg::RunStatementSection(bool balanceSheet, bool incomeStatement)
{
    RunStatementChecks(checks, balanceSheet, incomeStatement);
}
void CCheckDeklDlg::RunUncheckedSchedulesSection() { RunCheckSection(checks, CHECKSECTION_UNCHECKED); }
void CCheckDeklDlg::RunReportBasicDataSection() { RunCheckSection(checks, CHECKSECTION_REPORT_DATA); }
void CCheckDeklDlg::RunAnnualReportSection() { RunCheckSection(checks, CHECKSECTION_REPORT); }
void CCheckDeklDlg::RunTransactionSection() { RunCheckSection(checks, CHECKSECTION_TRANSACTIONS); }
void CCheckDeklDlg::RunGeneralRekoSection() { RunCheckSection(checks, CHECKSECTION_GENERAL_REKO); }
void CCheckDeklDlg::RunReportRekoSection() { RunCheckSection(checks, CHECKSECTION_REPORT_REKO); }
void CCheckDeklDlg::RunScheduleRekoSection() { RunCheckSection(checks, CHECKSECTION_SCHEDULE_REKO); }

void CCheckDeklDlg::Refresh()
{
    if (!GetSafeHwnd())
        return;
    CWaitCursor wait;
    // The rows point at the findings about to go.
    if (list.GetSafeHwnd())
        list.ResetContent();
    // Marks toggled but not yet stored disappear with the old findings. What ApplyReadyMarks puts
    // back below is what the shared context holds.
    checks.DeleteAll();
    RunChosenSections();
    ApplyReadyMarks();
    FillList();
}

void CCheckDeklDlg::RunChosenSections()
{
    // A chosen set of sections replaces the full run altogether. RunAllChecks sets hasRun itself,
    // so it is set here just for the other branch. AskLeave depends on the flag.
    if (runSections) {
        runSections(*this);
        hasRun = true;
    } else {
        RunAllChecks();
    }
}

bool CCheckDeklDlg::CurrentRowHoldsFinding()
{
    return SelectedFinding() != nullptr;
}

void CCheckDeklDlg::FillList()
{
    // The flag is shared by all dialogs of this class. A dropped fill returns before
    // UpdateSelection too, so the texts and buttons then wait for the fill that is already
    // running.
    if (g_filling)
        return;
    g_filling = true;
    if (list.GetSafeHwnd()) {
        list.filter = filter;
        list.ResetContent();
        for (const CCheckRow& row : BuildCheckRows(checks, showErrors, showWarnings, filter)) {
            const int index = list.AddString(row.text);
            // The finding's address travels as the row's item data, which is how a selected row
            // leads back to its finding. It is set at the index AddString returns, so text and
            // finding stay together.
            list.SetItemData(index, reinterpret_cast<uintptr_t>(row.finding));
        }
    }
    g_filling = false;
    UpdateSelection();
}

void CCheckDeklDlg::StoreReadyMarks() { ::StoreReadyMarks(checks, GetClosingControlContext().readyMarks); }

void CCheckDeklDlg::ApplyReadyMarks() { ::ApplyReadyMarks(GetClosingControlContext().readyMarks, checks); }

bool CCheckDeklDlg::IsContainerChild() const { return (placement & kPlacementInContainer) != 0; }

int CCheckDeklDlg::ShowModal(CWnd* parent)
{
    CModalContainerDlg container(this, parent);
    return static_cast<int>(container.DoModal());
}

// Before the list has a window there is no selection to ask for, and -1 is passed as the row.
CCheck* CCheckDeklDlg::SelectedFinding() { return list.FindingAt(list.GetSafeHwnd() ? list.GetCurSel() : -1); }

void CCheckDeklDlg::UpdateSelection()
{
    if (!GetSafeHwnd())
        return;
    const CCheck* finding = SelectedFinding();
    if (finding) {
        // A help id of 0 means the finding has no text of its own, and the general one is shown.
        // The ready button's caption follows the mark and says what a click would do next.
        SetDlgItemText(IDC_CHECK_HELP, finding->helpId ? LoadResString(static_cast<unsigned>(finding->helpId))
                                                       : LoadResString(IDS_CHKDLG_NO_HELP));
        SetDlgItemText(IDC_CHECK_READY, LoadResString(finding->readyMarked ? IDS_CHKDLG_ACTIVATE : IDS_CHKDLG_READY_MARK));
        EnableControl(IDC_CHECK_READY, true);
        EnableControl(IDC_CHECK_GOTO, !finding->IsHeading());
    } else {
        SetDlgItemText(IDC_CHECK_HELP, "");
        SetDlgItemText(IDC_CHECK_READY, LoadResString(IDS_CHKDLG_READY_MARK));
        EnableControl(IDC_CHECK_READY, false);
        EnableControl(IDC_CHECK_GOTO, false);
    }
}

void CCheckDeklDlg::OnReadyMark()
{
    // The row number is noted before FillList rebuilds the list, which loses the selection.
    const int row = list.GetSafeHwnd() ? list.GetCurSel() : -1;
    if (CCheck* finding = SelectedFinding()) {
        if (!ToggleReadyMark(finding))
            return;
    } else if (!GetBokfData().ConfirmStartModify(false)) {
        return;
    }
    FillList();
    // The same position is selected again, not the same finding. With the filter on active
    // findings, marking row 4 removes it, and the former row 5 is now selected, so the user can go
    // on marking. If the last row went, nothing is selected. SetCurSel sends no LBN_SELCHANGE,
    // hence the explicit update.
    if (row >= 0 && row < list.GetCount()) {
        list.SetCurSel(row);
        UpdateSelection();
    }
    // On the page every check has run, so its marks are the closing's at once: the start
    // pages, the print central and the lock question count with them while the page is open.
    if (hasRun && !runSections && !IsContainerChild())
        StoreReadyMarks();
    GetBokfData().SetModified(true);
}

void CCheckDeklDlg::OnGoTo()
{
    CCheck* finding = SelectedFinding();
    if (!finding || finding->IsHeading())
        return;
    // The modal container is closed before the jump, so that the user is not held in it when the
    // cause is shown. The finding is used after CloseDialog, so closing must neither delete this
    // dialog nor empty its checks.
    if (IsContainerChild())
        CloseDialog(IDC_CHECK_GOTO);
    finding->GoTo();
}

void CCheckDeklDlg::OnFilterChanged()
{
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CHECK_FILTER));
    const int selected = combo ? combo->GetCurSel() : -1;
    // GetCurSel gives -1 when nothing is chosen. Choosing the current filter again is ignored too,
    // so it neither refills the list nor flags the closing as modified.
    if (selected < 0 || selected == filter)
        return;
    filter = selected;
    GetBokfData().SetModified(true);
    FillList();
}

void CCheckDeklDlg::OnTypeSwitch()
{
    // A switch the dialog lacks keeps its present value. Without this test IsDlgButtonChecked
    // would report it as unchecked, and the findings of that type would vanish.
    if (GetDlgItem(IDC_CHECK_ERRORS))
        showErrors = IsDlgButtonChecked(IDC_CHECK_ERRORS) == BST_CHECKED ? 1 : 0;
    if (GetDlgItem(IDC_CHECK_WARNINGS))
        showWarnings = IsDlgButtonChecked(IDC_CHECK_WARNINGS) == BST_CHECKED ? 1 : 0;
    FillList();
}

void CCheckDeklDlg::OnSaveSettings() { SaveShowWarningsSetting(showWarnings); }

void CCheckDeklDlg::OnPrint() { PrintOrPreview(this, 2, 0, 1, nullptr); }

BOOL CCheckDeklDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog2::OnInitDialog();
    // The group's caption moves with its frame when the page grows.
    CPDialog2::AnchorGroupCaption(*this);
    ComputeAnchorLayout(true, -1, -1);
    list.AttachToDialog(this, IDC_CHECK_LIST, 0);
    list.AttachHeaderAt(IDC_CHECK_HEADER, kCheckColumns);
    // Must come after the list is attached, since FillList adds rows only to a list that has a
    // window. Refresh itself needs the dialog's window, which exists by now.
    Refresh();
    // The template check closes with its own "&Stäng" (1000), where "&Avbryt" stays hidden.
    if (IsContainerChild() && m_dialogId == IDD_CHECK_DEKL) {
        ShowControl(IDC_CHECK_OK, true);
        EnableControl(IDC_CHECK_OK, true);
        ShowControl(IDC_CHECK_CANCEL, true);
        EnableControl(IDC_CHECK_CANCEL, true);
    }
    if (!title.IsEmpty()) {
        m_strTitle = title;
        SetDlgItemText(IDC_PAGE_TITLE, title);
        if (IsContainerChild() && GetParent())
            GetParent()->SetWindowText(title);
    }
    SetDlgItemText(IDC_CHECK_HELP, LoadResString(IDS_CHKDLG_NO_HELP));
    if (GetDlgItem(IDC_CHECK_ERRORS))
        CheckDlgButton(IDC_CHECK_ERRORS, showErrors ? BST_CHECKED : BST_UNCHECKED);
    if (GetDlgItem(IDC_CHECK_WARNINGS))
        CheckDlgButton(IDC_CHECK_WARNINGS, showWarnings ? BST_CHECKED : BST_UNCHECKED);
    errorBitmap.Attach(this, IDC_CHECK_ERROR_BITMAP);
    warningBitmap.Attach(this, IDC_CHECK_WARNING_BITMAP);
    if (CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CHECK_FILTER))) {
        combo->ResetContent();
        // The filter is the index in this box, so the texts must be added in the order of the
        // CHECKFILTER values: all 0, active 1, ready 2.
        combo->AddString(LoadResString(IDS_CHKDLG_FILTER_ALL));
        combo->AddString(LoadResString(IDS_CHKDLG_FILTER_ACTIVE));
        combo->AddString(LoadResString(IDS_CHKDLG_FILTER_READY));
        combo->SetCurSel(std::clamp(filter, 0, 2));
    }
    FillList();
    CRect window;
    GetWindowRect(&window);
    minWidth = window.Width();
    minHeight = window.Height();
    UpdateSelection();
    return result;
}

BOOL CCheckDeklDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_CHECK_READY:
        if (code == BN_CLICKED) {
            OnReadyMark();
            return TRUE;
        }
        break;
    // The command is taken whatever its notification code, so it works from a menu, which sends 0,
    // and from an accelerator, which sends 1.
    case ID_CHECK_READY_MARK:
        OnReadyMark();
        return TRUE;
    case ID_CHECK_REFRESH_PAGE:
    case ID_CHECK_RUN_AGAIN:
        // Code 0 is what a menu or a plain WM_COMMAND carries. Other codes, such as the 1 of an
        // accelerator, go on to the base class.
        if (code == 0) {
            Refresh();
            return TRUE;
        }
        break;
    case IDC_CHECK_GOTO:
        if (code == BN_CLICKED) {
            OnGoTo();
            return TRUE;
        }
        break;
    case IDC_CHECK_OK:
        if (code == BN_CLICKED) {
            // The marks are stored before the dialog closes. The cancel branch stores nothing
            // itself.
            StoreReadyMarks();
            CloseDialog(1);
            return TRUE;
        }
        break;
    case IDC_CHECK_CANCEL:
        if (code == BN_CLICKED) {
            CloseDialog(IDC_CHECK_CANCEL);
            return TRUE;
        }
        break;
    case IDC_CHECK_PRINT:
        if (code == BN_CLICKED) {
            OnPrint();
            return TRUE;
        }
        break;
    case IDC_CHECK_SAVE_SETTINGS:
        if (code == BN_CLICKED) {
            OnSaveSettings();
            return TRUE;
        }
        break;
    case IDC_CHECK_ERRORS:
    case IDC_CHECK_WARNINGS:
        if (code == BN_CLICKED) {
            OnTypeSwitch();
            return TRUE;
        }
        break;
    case IDC_CHECK_FILTER:
        if (code == CBN_SELCHANGE) {
            OnFilterChanged();
            return TRUE;
        }
        break;
    case IDC_CHECK_LIST:
        if (code == LBN_SELCHANGE) {
            UpdateSelection();
            return TRUE;
        }
        if (code == LBN_DBLCLK) {
            OnGoTo();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CBaseDialog2::OnCommand(wParam, lParam);
}

int CCheckDeklDlg::AskLeave()
{
    // The filter is remembered even if no check has run. The constructor of the next dialog starts
    // from it.
    GetClosingControlContext().filter = filter;
    // A page whose checks never ran has nothing to say about the marks.
    if (hasRun) {
        if (!checks.HasNoFindings())
            StoreReadyMarks();
        else
            GetClosingControlContext().readyMarks.clear();
    }
    return 0;
}

// ---- Print ------------------------------------------------------------------------------------

bool CCheckDeklDlg::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, LoadResString(IDS_CHKDLG_PRINT_TITLE), pageInSection);
    NewLine(100);
    CPrintData::SetFont(kDefaultFace, kDefaultPitchAndFamily, PrintoutFontSize(100), true);
    PrintTextAt(kReferenceColumn, LoadResString(IDS_CHKDLG_PRINT_REFERENCE));
    PrintTextAt(kTextColumn, LoadResString(IDS_CHKDLG_PRINT_TEXT));
    NewLine(100);
    HLine(0, 100);
    // Bold is switched off again after the column titles, so that the body of the page starts in
    // the normal font.
    CPrintData::SetFont(kDefaultFace, kDefaultPitchAndFamily, PrintoutFontSize(100), false);
    return true;
}

void CCheckDeklDlg::PrintFinding(const CCheck* finding, bool top)
{
    const int size = PrintoutFontSize(100);
    // The text is printed for the first finding of a group alone. The other members, called with
    // top false, add just their reference below it.
    if (top && !finding->text.IsEmpty()) {
        if (finding->IsHeading()) {
            NewLine(100);
            // The multiplication comes first because these are whole numbers: a size of 11 gives
            // 1320 / 100 = 13, whereas 120 / 100 worked out first would be 1 and leave the heading
            // no larger than the text.
            CPrintData::SetFont(kDefaultFace, kDefaultPitchAndFamily, size * 120 / 100, true);
            PrintTextAt(0, BeforeTab(finding->text), 1);
        } else {
            NewLine(30);
            CPrintData::SetFont(kDefaultFace, kDefaultPitchAndFamily, size, true);
            PrintTextAt(0, LoadResString(finding->severity == CHECK_ERROR ? IDS_CHKDLG_PRINT_ERROR : IDS_CHKDLG_PRINT_WARNING), 1);
            CPrintData::SetFont(kDefaultFace, kDefaultPitchAndFamily, size, finding->group != CHECKGROUP_NONE);
            WrappedText(Description(finding->text), 0, 100);
        }
        CPrintData::SetFont(kDefaultFace, kDefaultPitchAndFamily, size, false);
    }
    if (!finding->reference.IsEmpty()) {
        // A tab splits the reference into two columns. The first part is wrapped between 4 and 17
        // and the rest between 18 and 100. Without a tab the whole reference may use 4 to 100.
        const int tab = finding->reference.Find('\t');
        const CString first = tab >= 0 ? finding->reference.Left(tab) : finding->reference;
        int x = 0, y = 0, page = 0;
        GetPosition(&x, &y, &page);
        WrappedText(first, kMemberColumn, tab >= 0 ? kTextColumn - 1 : 100);
        if (tab >= 0) {
            int firstX = 0, firstY = 0, firstPage = 0;
            GetPosition(&firstX, &firstY, &firstPage);
            // Goes back to where the first part began, page included, so that both parts start on
            // the same line even if the first one ran over a page break.
            MoveTo(x, y, page);
            WrappedText(finding->reference.Mid(tab + 1), kTextColumn, 100);
            int endX = 0, endY = 0, endPage = 0;
            GetPosition(&endX, &endY, &endPage);
            // The line ends below the taller of the two parts.
            if (firstPage > endPage || (firstPage == endPage && firstY > endY))
                MoveTo(firstX, firstY, firstPage);
        }
    }
}

int CCheckDeklDlg::Print(int)
{
    CPrintData::SetFont(kDefaultFace, kDefaultPitchAndFamily, PrintoutFontSize(100), false);
    NewLine(100);
    for (int i = 0; i < checks.GetCount(); ++i) {
        const CCheck* entry = checks.GetAt(i);
        PrintFinding(entry, true);
        // The first finding counts as one, so at most nine members follow and a group prints ten
        // in all, with nothing to show that more were left out. The type switches and the filter
        // play no part here, so findings hidden on screen are printed too.
        int depth = 1;
        for (const CCheck* member = entry->next; member && depth < kMaxChainDepth; member = member->next, ++depth)
            PrintFinding(member, false);
    }
    return 1;
}
