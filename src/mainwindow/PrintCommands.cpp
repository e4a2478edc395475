/*
 * Carries out the print commands: opening the print central with parts picked from the page in
 * view, printing one schedule or statement report outside it, and adding schedules, mapping tables
 * and the annual report to a job that a caller is building. On the way to the print central, a
 * snapshot of the active views becomes choices in the program's print list, which the dialog then
 * works on. The direct printouts build a job, lay it out and then hand it to the preview or the
 * printer. The no-signature switch is shared state, so the print central and the schedule paths
 * turn it off before they start. The closing control is reached through a hook that may be unset.
 */
#include "mainwindow/PrintCommands.h"

#include "app/AppRuntime.h"
#include "app/DialogView.h"
#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/AvslutaDialogView.h"
#include "mainwindow/ClosingControlCount.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/PrintCentralDlg.h"
#include "mainwindow/PrintListData.h"
#include "print/KopplingPr.h"
#include "print/PrinterSystem.h"
#include "print/SRUPr.h"
#include "report/RepNotMan.h"
#include "report/ReportDoc.h"
// The annual report in the print central
#include "report/RepVisitorPrint.h"
#include "report/ReportCtrl.h"
#include "pages/report/TranslateDlg.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/window/BilageView.h"
#include "statements/StatementContext.h"
#include "pages/statements/StatementTemplatePage.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <memory>

namespace {

// The page views of the navigator, by their number in the page-view table.
enum : int {
    // ActivePageViewIndex returns a slot of the page-view table and PreselectPrintList switches on
    // it, so these values must change together with the table's order.
    VIEW_BASIC_DATA = 2,
    VIEW_CLOSING = 3,
    VIEW_ANNUAL_REPORT = 4,
    VIEW_FINISHING = 5,
    VIEW_TEMPLATES = 6,
    VIEW_TRANSACTIONS = 7,
    VIEW_SCHEDULE_LIST = 8,
};

// Dialogs of the pages, by their templates.
enum : int {
    DIALOG_ACCOUNT_SUMMARY = 138,
    DIALOG_CHART_OF_ACCOUNTS = 133,
    DIALOG_TRANSACTION = 112,
    DIALOG_TRANSACTION_LIST = 109,
    DIALOG_CLOSING_CONTROL = 169,
    DIALOG_STATEMENT_TEMPLATE = 141,
    DIALOG_FUNCTION_STATEMENT = 64,
};

// A linear search by pointer. The null test comes first because a null view would otherwise match
// a slot holding null. The result -1 reaches the default case of PreselectPrintList, which
// preselects nothing.
int ActivePageViewIndex(CView* view)
{
    if (!view)
        return -1;
    for (int i = 0; i < CPageViewTable::kSize; ++i)
        if (GetPageViewTable().GetView(i) == view)
            return i;
    return -1;
}

CPrintPreselection WhereTheUserIs()
{
    CPrintPreselection where;
    CView* child = GetActiveChildView();
    where.scheduleView = child && child->IsKindOf(RUNTIME_CLASS(CBilageView));
    CView* view = GetActivePageView();
    where.viewIndex = ActivePageViewIndex(view);
    auto* dialogView = view ? dynamic_cast<CDialogView*>(view) : nullptr;
    // A view that is no dialog view, or has no page, leaves the dialog fields at their defaults,
    // so the preselection can then depend on the view index alone.
    if (CBaseDialog2* page = dialogView ? dialogView->m_pPage : nullptr)
    {
        where.dialogId = page->m_nTemplateId;
        // The account summary's debit/credit display check box.
        where.debitCreditShown = page->m_hWnd && page->GetDlgItem(8151) && page->IsDlgButtonChecked(8151);
        if (const auto* templates = dynamic_cast<const CStatementTemplatePage*>(page))
            where.balanceSheetShown = templates->IsShowingBalanceSheet();
    }
    return where;
}

}  // namespace

// Sets choices on top of what the list already holds and clears few of them, so the list must be
// reset and prepared first. For example, view 3 with dialog 138 and its debit/credit box ticked
// gives m_konto.Vald 1 and PrintDebetKreditCol 1; view 3 with another dialog changes nothing.
void PreselectPrintList(CPrintListData& list, const CPrintPreselection& where)
{
    // Shared by the schedule window and the schedule list. It writes the zeros as well as the
    // ones, so values set while the list was prepared do not survive.
    auto schedulesOfCurrent = [&list] {
        CBilagePrintInfoData& d = list.m_bilage;
        d.Vald = 1;
        d.Bilagor.SetValue(1);
        d.BilagorUtanAtg.SetValue(1);
        d.BilagorMedAtg.SetValue(0);
        d.MedSignOchDatum.SetValue(1);
        d.BlkUrval.SetValue(0);
    };
    // An open schedule window wins over the page behind it: the return keeps the switch from
    // selecting a second part.
    if (where.scheduleView)
    {
        schedulesOfCurrent();
        return;
    }
    switch (where.viewIndex)
    {
    case VIEW_CLOSING:
        if (where.dialogId == DIALOG_ACCOUNT_SUMMARY)
        {
            list.m_konto.Vald = 1;
            list.m_konto.PrintDebetKreditCol.SetValue(where.debitCreditShown ? 1 : 0);
        }
        break;
    case VIEW_BASIC_DATA:
        if (where.dialogId == DIALOG_CHART_OF_ACCOUNTS)
        {
            list.m_konto.Vald = 1;
            // Here the column is switched on regardless of debitCreditShown, unlike the account
            // summary above, where it follows the page's check box.
            list.m_konto.PrintDebetKreditCol.SetValue(1);
        }
        break;
    case VIEW_TRANSACTIONS:
        if (where.dialogId == DIALOG_TRANSACTION || where.dialogId == DIALOG_TRANSACTION_LIST)
        {
            list.m_bokFor.Vald = 1;
            list.m_bokFor.Urval.SetValue(0);
        }
        break;
    case VIEW_SCHEDULE_LIST: schedulesOfCurrent(); break;
    case VIEW_ANNUAL_REPORT: list.m_arsRedovisning.Vald = 1; break;
    case VIEW_FINISHING:
        if (where.dialogId == DIALOG_CLOSING_CONTROL)
            list.m_kontroll.Vald = 1;
        break;
    case VIEW_TEMPLATES:
        if (where.dialogId == DIALOG_STATEMENT_TEMPLATE)
        {
            // One of the two reports is switched on, the one the page shows; the other keeps the
            // value it had in the list.
            list.m_rapport.Vald = 1;
            (where.balanceSheetShown ? list.m_rapport.BalansR : list.m_rapport.ResultatR).SetValue(1);
        }
        else if (where.dialogId == DIALOG_FUNCTION_STATEMENT)
        {
            list.m_rapport.Vald = 1;
            list.m_rapport.FunkResultatR.SetValue(1);
        }
        break;
    default: break;
    }
}

// Returns the dialog's own result code. The order matters: reset, prepare, preselect, show, and
// last detach the selection lists.
int OpenPrintCentral(bool fromCurrentPage)
{
    // 1.
    CPrintListData& list = GetProgramPrintList();
    // The list outlives each run, so without the reset the choices of the previous run would mix
    // with the new preselection.
    list.Reset();
    SetNoSignatureSwitch(false);
    // 3. The lists live while the print central is open.
    CBlkSel schedules;
    CARSel documents, englishDocuments;
    // With no closing open the three selection lists stay empty and unprepared, but the dialog is
    // still shown.
    if (GetBokfData().m_IsOpen)
        PreparePrintList(list, schedules, documents, englishDocuments);
    // 4.
    if (fromCurrentPage)
        PreselectPrintList(list, WhereTheUserIs());
    // 2. and 5.
    int result = IDCANCEL;
    {
        // The inner block destroys the dialog before the selection pointers are cleared below, so
        // it never lives on with a list that has lost them.
        CPrintCentralDlg dialog(&list, GetMainFrame());
        result = static_cast<int>(dialog.DoModal());
    }
    // The selection lists are locals of this function while the print list lives on; pointers left
    // in it would dangle after the return.
    list.m_bilage.m_pBlkSel = nullptr;
    list.m_arsRedovisning.m_pSelection = nullptr;
    list.m_arsRedovisningEng.m_pSelection = nullptr;
    return result;
}

void OnPrintCurrentSchedule()
{
    // 1.
    if (CBlkData2* schedule = GetCurrentSchedule(nullptr))
        PrintScheduleDirectly(schedule);
}

// Asks for the output, builds a job for the one schedule, lays it out and then prints or previews
// it. Cancelling, or a layout that fails, returns with nothing output, and the unique_ptr frees
// the job.
void PrintScheduleDirectly(CBlkData* schedule)
{
    if (!schedule)
        return;
    // 2.
    auto job = std::make_unique<CPrintDocument>(0, 0);
    job->m_bPreview = 1;
    job->m_bAskPrinter = 1;
    // 3.
    int answer = 0;
    // Answer 3 shows the printer set-up and asks again, so the user can adjust the printer as
    // often as needed; every other answer leaves the loop.
    for (;;)
    {
        answer = PMessageBoxQuestion("Utskrift direkt till skrivare eller via förhandsgranskning?",
                                     "&Skrivare;&Förhandsgranska;Skrivar&inställning;Avbryt", 1, 4);
        if (answer != 3)
            break;
        HGLOBAL mode = nullptr, names = nullptr;
        CPrinterSystem& printers = GetPrinterSystem();
        if (printers.GetDefaultPrinter(&mode, &names))
            printers.ShowPrintDialog(&mode, &names);
    }
    if (answer != 1 && answer != 2)
        return;
    // A footer left switched off by an earlier run must not go missing here.
    SetNoSignatureSwitch(false);
    // 4.
    ReloadAllScheduleLinks(-1);
    job->Storage().m_documentName = schedule->GetName();
    job->AddHeaderReset();
    // Kind 1 gets its own header and variant 0, followed by a header reset; other kinds are added
    // without a header as variant 1. AddSchedulePrintItems uses the same numbers for an unsigned
    // printout.
    if (CBlkSel::KindOf(schedule) == 1)
    {
        job->AddWithHeader(schedule, 0);
        job->AddPrintDataRef(schedule, 0);
        job->AddHeaderReset();
    }
    else
        job->AddPrintDataRef(schedule, 1);
    // 5. All pages: the job's own range.
    bool laidOut = false;
    {
        // The object must live through the layout, so the block ends right after it. Paper output
        // passes its own kind and therefore gets no substitute sheet.
        CNoPrinterLayout sheet(answer == 2 ? PRINTOUT_PREVIEW : PRINTOUT_PRINTER);
        laidOut = job->PrintWithDialog(1, 10000);
    }
    if (!laidOut)
        return;
    if (answer == 2)
    {
        // The job is released inside the test, so ownership passes on only when there is a preview
        // to take it; otherwise the unique_ptr still frees it.
        if (CPrintOutputs* outputs = GetPrintOutputs())
            outputs->ShowModalPreview(job.release());
        return;
    }
    job->Storage().PrintPages(false, nullptr);
}

bool IsStatementReportAvailable() { return GetBokfData().m_IsOpen != 0; }

// Previews one report, always with accounts, without opening the print central. The result tells
// whether the layout succeeded: it is true even when there are no print outputs to show the
// preview.
bool PrintStatementReport(bool balance)
{
    // 1.
    CPrintListData& list = GetReportPreviewPrintList();
    list.Reset();
    // 2.
    auto job = std::make_unique<CPrintDocument>(0, 0);
    job->m_bPreview = 1;
    job->m_bAskPrinter = 1;
    CRapportPrintInfoData& report = list.m_rapport;
    report.BalansR.SetValue(balance ? 1 : 0);
    report.ResultatR.SetValue(balance ? 0 : 1);
    report.MedKonton.SetValue(1);
    // 3.
    CPrintData* data = balance ? static_cast<CPrintData*>(&GetBalanceSheetTemplate())
                               : static_cast<CPrintData*>(&GetIncomeStatementTemplate());
    // The report kind gives 0 or 1 and leaving out accounts adds 2: the income report with
    // accounts is 1 + 0 = 1, without them 1 + 2 = 3. MedKonton was set to 1 above, so this run
    // gives 0 or 1. Header and data must get the same variant.
    const int variant = (balance ? 0 : 1) + (OptionOn(report.MedKonton) ? 0 : 2);
    job->Storage().m_documentName = balance ? "Balansrapport" : "Resultatrapport";
    job->AddWithHeader(data, variant);
    job->AddPrintDataRef(data, variant);
    // 4.
    bool laidOut = false;
    {
        CNoPrinterLayout sheet(PRINTOUT_PREVIEW);
        laidOut = job->PrintWithDialog(1, 10000);
    }
    if (!laidOut)
        return false;
    if (CPrintOutputs* outputs = GetPrintOutputs())
        outputs->ShowModalPreview(job.release());
    return true;
}

// The result tells the caller what happened: 0 for no schedule, 3 for a kind 70 schedule skipped
// because attachments are off, 1 for a kind 70 schedule added, and 2 for any other kind added.
int AddSchedulePrintItems(CPrintHandler& job, CBlkData* schedule, int withoutActions, bool withActions,
                          bool includeAttachments, bool withSignature)
{
    // 1. A schedule's footer follows the run's choice, set after the schedules.
    SetNoSignatureSwitch(false);
    if (!schedule)
        return 0;
    const int kind = CBlkSel::KindOf(schedule);
    // 2.
    if (kind == 70 && !includeAttachments)
        return 3;
    // 3.
    if (kind == 1)
    {
        job.AddWithHeader(schedule, 0);
        // Asking for neither form still prints the one without actions, so a kind 1 schedule never
        // adds a header with no pages. With both asked for it is added twice: variants 0 and 1, or
        // 2 and 3 with signature.
        if (withoutActions == 1 || !withActions)
            job.AddPrintDataRef(schedule, withSignature ? 2 : 0);
        if (withActions)
            job.AddPrintDataRef(schedule, withSignature ? 3 : 1);
        job.AddHeaderReset();
        return 2;
    }
    // 4.
    job.AddPrintDataRef(schedule, withSignature ? 1001 : 1);
    return kind == 70 ? 1 : 2;
}

// The options go by position as plain bools, so the compiler cannot catch two of them being
// swapped.
bool PrintMappingTable(CPrintHandler& job, const CKopplingsTabellPrintInfoData& options)
{
    return PrintMappingReports(&job, true, false, OptionOn(options.Kopplingstabell), OptionOn(options.SRURak),
                               OptionOn(options.SRUHuv), OptionOn(options.KopplingstabellBasNummer));
}

bool IsClosingControlAvailable() { return static_cast<bool>(GetPrintCentralState().closingControl.run); }

// A missing hook also gives 0, the same as a count of nothing found; callers that must tell these
// apart ask IsClosingControlAvailable first.
int RunClosingControl()
{
    CClosingControlHooks& hooks = GetPrintCentralState().closingControl;
    return hooks.run ? hooks.run() : 0;
}

void OnClosingControl()
{
    if (!IsClosingControlAvailable())
        return;
    // Shown anew the page runs the checks as it starts; already shown it is asked to run again.
    auto isShown = [] {
        // Gives the page only when the view exists, shows the closing control, holds a page of the
        // right class and that page has a window; otherwise null.
        auto* view = dynamic_cast<CMainPageView*>(GetPageViewTable().GetView(kFinishViewIndex));
        return view && view->GetCurrentPageId() == kClosingControlPageId &&
                       dynamic_cast<CClosingControlPage*>(view->m_pPage) && view->m_pPage->m_hWnd
                   ? view->m_pPage
                   : nullptr;
    };
    // Must be read before the navigation, since afterwards the page is shown in either case and
    // the two situations look alike.
    CWnd* before = isShown();
    ShowNavigatorPage(kClosingControlPageId);
    // The same page before and after means that it was not started anew, so its checks have not
    // run and the command asks for them. A new page has run them already; sending the command
    // there would run them twice.
    if (before && before == isShown())
        before->SendMessage(WM_COMMAND, 33046, 0);
}

// ---- The main frame's commands ---------------------------------------------------------------------

void CMainFrame::OnPrintCentral() { OpenPrintCentral(false); }
void CMainFrame::OnPrintCentralFromPage() { OpenPrintCentral(true); }
void CMainFrame::OnPrintCurrentScheduleCommand() { ::OnPrintCurrentSchedule(); }
void CMainFrame::OnClosingControlCommand() { ::OnClosingControl(); }

// Without a closing control a count of 0 would claim a check that never ran.
void CMainFrame::OnUpdateClosingControl(CCmdUI* ui) { ui->Enable(IsClosingControlAvailable()); }
void CMainFrame::OnUpdateStatementReport(CCmdUI* ui) { ui->Enable(IsStatementReportAvailable()); }
void CMainFrame::OnBalanceReportPreview()
{
    // Tested here as well as in the update handler, so the command does nothing without an open
    // closing even if it arrives some other way.
    if (IsStatementReportAvailable())
        PrintStatementReport(true);
}
void CMainFrame::OnIncomeReportPreview()
{
    if (IsStatementReportAvailable())
        PrintStatementReport(false);
}

// ---- The annual report in the print central -------------------------------------------------

namespace {

// The report printout of a print-central run keeps its own copy of the document selection, which
// the print visitor only borrows. Its table of contents lists only the documents that print: an
// entry for a document left out would stand there without a page.
class CPrintCentralReport : public CRepVisitorPrint
{
public:
    // Points the base class's selection at the copy held here, then replaces the table of contents
    // with a filtered one. With the selection A = 0, B = 1 and the contents A, B, C, the new table
    // lists B and C.
    explicit CPrintCentralReport(std::vector<SelectionEntry> selection) : m_ownSelection(std::move(selection))
    {
        m_selection = &m_ownSelection;
        auto printed = std::make_unique<CRepTableOfContents>();
        for (int i = 0; i < m_contents->GetCount(); ++i)
            if (IsPrinted(m_contents->GetHeading(i)))
                printed->AddEntry(m_contents->GetHeading(i));
        m_contents = std::move(printed);
    }

private:
    // A document counts as printed unless an entry switches it off, so a heading missing from the
    // selection stays in the contents, and an empty selection keeps them all.
    bool IsPrinted(const CReportRub* heading) const
    {
        for (const SelectionEntry& entry : m_ownSelection)
            if (entry.first == heading && entry.second == 0)
                return false;
        return true;
    }

    // m_selection points at this member, so it must stay in place for as long as the report is
    // printed.
    std::vector<SelectionEntry> m_ownSelection;
};

} // namespace

// True when at least one heading named "Balansräkning", in any letter case, is not deselected. The
// search goes on past a deselected one because the document may hold several headings with that
// name. With no report document the answer is false.
bool AnnualReportPrintsBalanceSheet(const CArsRedovisningPrintInfoData& part)
{
    CReportCtrl* ctrl = GetReportCtrl();
    CReportDoc* doc = ctrl ? ctrl->GetDataDocument() : nullptr;
    if (!doc)
        return false;
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
    {
        CReportRub* heading = doc->GetHeading(i);
        if (!heading || CompareNoCaseSv(heading->GetName(), "Balansräkning") != 0)
            continue;
        // Without a selection list nothing counts as left out, so the first matching heading
        // decides.
        bool left = false;
        if (part.m_pSelection)
            for (const CARSel::Entry& entry : part.m_pSelection->m_entries)
                left = left || (entry.heading == heading && !entry.selected);
        if (!left)
            return true;
    }
    return false;
}

bool AddAnnualReportPrintout(CPrintHandler& job, const CArsRedovisningPrintInfoData& part, bool swedish)
{
    CReportCtrl* ctrl = GetReportCtrl();
    if (!ctrl || !ctrl->GetDataDocument())
        return false;
    std::vector<CRepVisitorPrint::SelectionEntry> selection;
    // Entries without a heading are dropped, since there is no document they could switch on or
    // off.
    if (part.m_pSelection)
        for (const CARSel::Entry& entry : part.m_pSelection->m_entries)
            if (entry.heading)
                selection.emplace_back(entry.heading, entry.selected);
    // Nothing here deletes the report: it is handed to the job through AddPrintData, not the
    // AddPrintDataRef used for shared data. Controller and language are set before it is added,
    // and the header goes in ahead of the pages.
    auto* report = new CPrintCentralReport(std::move(selection));
    report->m_reportCtrl = ctrl;
    report->m_swedish = swedish;
    job.AddWithHeader(report, 0);
    job.AddPrintData(report, 0);
    return true;
}

// Installs a function rather than a value, so the translate dialog reads the switch as it stands
// at each call, including changes made after this registration.
void RegisterReportTranslation()
{
    GetTranslateDialogContext().englishReportSetting = [] { return GetPrintCentralState().englishSwitch; };
}
