#pragma once

// The closing control ("Bokslutskontroll"): runs every check of the closing section by section
// into its list of findings, shows them with the proposed action of the selected one, lets the
// user ready-mark warnings, go to the cause of a finding, filter and print the list. The same
// dialog is the finishing view's page (dialog 169), a modal dialog in the modal container, a
// hidden counter of findings, and the template check "Kontroll av mallen" (dialog 188).
//
// Ready marks outlive a run: when the list is rebuilt from a new run, the marks remembered in the
// closing control's context are put back on the findings with the same check code and reference.

#include "app/BaseDialog2.h"
#include "company/checks/Check.h"
#include "company/checks/CheckDeklList.h"
#include "mainwindow/ClosingControlCount.h"
#include "print/PrintData.h"
#include "values/Date.h"

#include <functional>
#include <memory>
#include <vector>

inline constexpr UINT IDD_CHECK_DEKL = 169;
inline constexpr UINT IDD_CHECK_TEMPLATE = 188;

enum : int {
    IDC_CHECK_FILTER = 2502,
    IDC_CHECK_READY = 2738,
    IDC_CHECK_PRINT = 1004,
    IDC_CHECK_HEADER = 8074,
    IDC_CHECK_LIST = 7904,
    IDC_CHECK_HELP_LABEL = 2772,
    IDC_CHECK_HELP = 2852,
    IDC_CHECK_TYPE_GROUP = 8075,
    IDC_CHECK_ERRORS = 8076,
    IDC_CHECK_ERROR_BITMAP = 8077,
    IDC_CHECK_WARNINGS = 8078,
    IDC_CHECK_WARNING_BITMAP = 8079,
    IDC_CHECK_SAVE_SETTINGS = 8080,
    IDC_CHECK_OK = 1000,
    IDC_CHECK_CANCEL = 1842,
    IDC_CHECK_GOTO = 7905,
    IDC_CHECK_HELP_BUTTON = 57670,
};

// The main window's "K&larmarkera" command.
inline constexpr UINT ID_CHECK_READY_MARK = 33033;
// The pages' refresh (sent when the page's view becomes active) and "Utför bokslutskontroll",
// which the main window passes on to the page when it is the current one: both run the checks again.
inline constexpr UINT ID_CHECK_REFRESH_PAGE = 33132;
inline constexpr UINT ID_CHECK_RUN_AGAIN = 33046;

// The filter of the "Visa:" box.
enum : int {
    CHECKFILTER_ALL = 0,
    CHECKFILTER_ACTIVE = 1,
    CHECKFILTER_READY = 2,
};

// One remembered ready mark.
struct CKlarCheckDekl
{
    CheckCode code = kHeadingCode;
    CPDate date;
    CString comment;
    CString reference;
};

using CKlarCheckDeklArray = std::vector<std::unique_ptr<CKlarCheckDekl>>;

// What the closing control keeps between runs: the ready marks of the open closing (emptied with
// the closing), the filter last chosen and the "show warnings" setting.
struct CClosingControlContext
{
    CKlarCheckDeklArray readyMarks;
    int filter = CHECKFILTER_ALL;
    // -1 until read from the settings file (default 1).
    int showWarnings = -1;
};
CClosingControlContext& GetClosingControlContext();
// A closing was closed or another opened: its ready marks go.
void ResetClosingControlContext();
// The setting "DeklKollWarning": read once from the settings file, default 1.
int GetShowWarningsSetting();
// Writes the setting into the settings file and keeps it.
void SaveShowWarningsSetting(int show);

// The ten sections of the closing control, in the order of a whole run.
enum CheckSection : int {
    CHECKSECTION_CHART = 1,        // "Kontoplan"
    CHECKSECTION_SCHEDULES,        // "Bokslutsbilagor"
    CHECKSECTION_STATEMENTS,       // "Balans- och resultaträkningen"
    CHECKSECTION_UNCHECKED,        // "Bilagor som inte kontrolleras"
    CHECKSECTION_REPORT_DATA,      // "Grunduppgifter årsredovisning"
    CHECKSECTION_REPORT,           // "Årsredovisningen"
    CHECKSECTION_TRANSACTIONS,     // "Bokslutstransaktion"
    CHECKSECTION_GENERAL_REKO,     // "Generella åtgärder, Reko"
    CHECKSECTION_REPORT_REKO,      // "Åtgärder årsredovisning, Reko"
    CHECKSECTION_SCHEDULE_REKO,    // "Åtgärder bokslutsbilagor"
};
// Adds the section's heading and runs its checks into the list (the statement section for both
// statements). The dialog's section members run these into its own list; the silent counts run
// them into a list of their own, without a window.
void RunCheckSection(CCheckList& checks, CheckSection section);
// The statement section for one or both statements.
void RunStatementChecks(CCheckList& checks, bool balanceSheet, bool incomeStatement);
// Every section in order.
void RunAllCheckSections(CCheckList& checks);

// One row of the list: its tab-separated text and the finding it shows.
struct CCheckRow
{
    CString text;
    CCheck* finding = nullptr;
};
// The rows of the list for the findings under the type switches and the filter.
std::vector<CCheckRow> BuildCheckRows(const CCheckList& checks, int showErrors, int showWarnings, int filter);
// Rebuilds the array from the ready-marked warnings of grouped findings.
void StoreReadyMarks(const CCheckList& checks, CKlarCheckDeklArray& marks);
// Puts the remembered marks back on the findings they belong to (once in each group).
void ApplyReadyMarks(const CKlarCheckDeklArray& marks, CCheckList& checks);
// The findings' texts for a template page's error list, joined by tabs.
CString BuildFindingsText(const CCheckList& checks);
// The references of a finding and its members, each after "\r\n", at most 10 deep.
CString BuildGroupText(const CCheck* finding, int depth);
// Toggles the ready mark of the finding after asking the closing whether it may be changed;
// an error is refused with a message. True when the mark changed.
bool ToggleReadyMark(CCheck* finding);

class CCheckDeklDlg : public CBaseDialog2, public CPrintData, public CClosingControlPage
{
public:
    CCheckDeklDlg(UINT dialogId, const CString& title, CWnd* parent = nullptr);
    ~CCheckDeklDlg() override;

    // What a run adds; by default every section (RunAllChecks). The template check and the
    // pre-check choose their own sections.
    std::function<void(CCheckDeklDlg&)> runSections;
    // Runs the chosen sections into the list (RunAllChecks when none are chosen).
    void RunChosenSections();

    // The page's current row holds a finding (its item data is neither 0 nor -1).
    bool CurrentRowHoldsFinding() override;

    // ---- The run ---------------------------------------------------------------------------------
    void RunAllChecks();
    void RunChartSection();
    void RunScheduleSection();
    void RunStatementSection(bool balanceSheet, bool incomeStatement);
    void RunUncheckedSchedulesSection();
    void RunReportBasicDataSection();
    void RunAnnualReportSection();
    void RunTransactionSection();
    void RunGeneralRekoSection();
    void RunReportRekoSection();
    void RunScheduleRekoSection();
    // Runs every check again and shows the result (only once the window exists).
    void Refresh();
    void FillList();
    // Rebuilds the context's ready marks from this run.
    void StoreReadyMarks();
    void ApplyReadyMarks();
    CString BuildFindingsText() const { return ::BuildFindingsText(checks); }

    // Shows the dialog in the modal container: 1 ("&OK"), 1842 ("&Avbryt") or 7905 ("Gå &till").
    int ShowModal(CWnd* parent = nullptr);

    // ---- What the user does ------------------------------------------------------------------------
    CCheck* SelectedFinding();
    void UpdateSelection();
    void OnReadyMark();
    void OnGoTo();
    void OnFilterChanged();
    void OnTypeSwitch();
    void OnSaveSettings();
    void OnPrint();

    // ---- Dialog ----------------------------------------------------------------------------------
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Leaving the page remembers the filter and the marks; it is never refused.
    int AskLeave() override;

    // ---- Print -----------------------------------------------------------------------------------
    bool PrintPageHeading(int value, int pageInSection) override;
    int Print(int value) override;

    // ---- Fields ----------------------------------------------------------------------------------
    CString title;
    CCheckDeklList list;
    CCheckTypeBitmap errorBitmap{kCheckErrorBitmap};
    CCheckTypeBitmap warningBitmap{kCheckWarningBitmap};
    CCheckList checks;
    int showWarnings = 1;
    int showErrors = 1;
    int filter = CHECKFILTER_ALL;
    int minWidth = 0;
    int minHeight = 0;
    // The checks have run in this dialog's life.
    bool hasRun = false;

private:
    UINT m_dialogId = IDD_CHECK_DEKL;
    // The resize table of this dialog, its last record the group caption's.
    std::vector<PDialogAnchor> m_anchors;
    void PrintFinding(const CCheck* finding, bool top);
    bool IsContainerChild() const;
};
