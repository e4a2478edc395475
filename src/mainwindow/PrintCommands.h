#pragma once

// The main frame's print commands: the print central (33056, and 33141 with a preselection for
// the page the user came from), the direct print of the current schedule (33091), the preview
// of the balance and income reports (32860, 32861), the schedule part of a print job, the
// mapping-table printouts and the closing control (33046).

class CBlkData;
class CPrintHandler;
class CKopplingsTabellPrintInfoData;

class CPrintListData;

// Where the user was when asking for the print central: the page view's number in the page-view
// table, the template of the dialog shown in it, whether the active window shows a schedule,
// and the account summary's debit/credit display.
struct CPrintPreselection
{
    int viewIndex = -1;
    int dialogId = -1;
    bool scheduleView = false;
    bool debitCreditShown = false;
    // The template page shows the balance sheet (else the income statement).
    bool balanceSheetShown = false;
};
// Selects the part of that page (33141).
void PreselectPrintList(CPrintListData& list, const CPrintPreselection& where);

// fromCurrentPage: 33141. Answers the dialog's result.
int OpenPrintCentral(bool fromCurrentPage);
void OnPrintCurrentSchedule();
// The question printer or preview (asked again after the printer set-up), then the schedule's
// pages 1 to 10000 with its footer.
void PrintScheduleDirectly(CBlkData* schedule);
// The preview of the balance report (balance) or the income report with every account, through
// the private print list; false when nothing was laid out.
bool PrintStatementReport(bool balance);
// While a closing is open.
bool IsStatementReportAvailable();
// 0 no schedule, 3 an attachment left out, 1 an attachment added, 2 a schedule added.
int AddSchedulePrintItems(CPrintHandler& job, CBlkData* schedule, int withoutActions, bool withActions,
                          bool includeAttachments, bool withSignature);
// The mapping printouts chosen by the options, in the order by account, by base account, field
// code 1, field code 2; false when none is chosen ("Det fanns inget att skriva ut").
bool PrintMappingTable(CPrintHandler& job, const CKopplingsTabellPrintInfoData& options);
// The closing-control dialog (registered by its layer); 0 when there is none.
int RunClosingControl();
bool IsClosingControlAvailable();
void OnClosingControl();

// ---- The annual report in the print central -------------------------------------------------
class CArsRedovisningPrintInfoData;
// Adds the open closing's annual report with the part's document selection (documents whose
// mark is 0 are left out), in Swedish or in English, as one printout with its own page headers.
// False, adding nothing, when the closing holds no report document.
bool AddAnnualReportPrintout(CPrintHandler& job, const CArsRedovisningPrintInfoData& part, bool swedish);
// True when the part prints the report's balance sheet: the report holds it and the part's
// document selection does not leave it out.
bool AnnualReportPrintsBalanceSheet(const CArsRedovisningPrintInfoData& part);
// Lets the translation dialog of the report read the English switch of the print central.
void RegisterReportTranslation();
