/*
 * Builds one print job out of the parts a user has ticked and sends it to the printer, a modal
 * preview, a PDF file or a mail. Ticks, page settings, page range and copies are gathered into a
 * single print list, and a run reads its choices from that list instead of from the controls. A
 * run first asks about statements that would come out incomplete or unbalanced, then adds the
 * parts in a fixed order, lays out the pages and only then branches by output kind. Switches and
 * devices shared with other printing code are changed through scope objects, so every way out of a
 * run puts them back. The same print list can be written to a file and read back, after which the
 * part list is filled anew.
 */
#include "mainwindow/PrintCentralDlg.h"

#include "mainwindow/ClosingControlCount.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "app/StartupRegistry.h"
#include "mainwindow/ActionListPrinting.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/PrintListData.h"
#include "platform/os/FileSystem.h"
#include "print/HuvudBok.h"
#include "print/KontoPr.h"
#include "platform/gdi/CairoDC.h"
#include "print/PdfExport.h"
#include "print/PrinterSystem.h"
#include "print/VerifikationsLista.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportCtrl.h"
#include "values/StrUtil.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/main/MainSchedule.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "pages/schedules/management/BilageForteckning.h"
#include "statements/RRFunk.h"
#include "statements/BalanceSheetSides.h"
#include "statements/ResultatAnalys.h"
#include "statements/StatementContext.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "ui/dialogs/MenuHelpers.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PMScroll.h"
#include "ui/dialogs/PrintFields.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr const char* kNoListText = "Ingen utskriftslista är vald";
// The closing control's finding of a balance sheet whose result is not booked.
constexpr unsigned kResultNotBookedText = 32633;
constexpr unsigned kCurrentUnbalancedText = 32629;
constexpr unsigned kPreviousUnbalancedText = 32630;
constexpr unsigned kUnmappedAccountsText = 34250;
constexpr unsigned kMoreAccountsText = 34251;
// The accounts a question names one by one; the rest are counted.
constexpr int kListedAccounts = 10;
// The open end of a page range: used as the last page when the user gives none, so the layout
// always gets a number.
constexpr int kLastPageOfAll = 10000;
constexpr WORD kPageEditFlags = 1026;

int EditValue(const CDInt& value) { return OptionValue(value); }

// Clears the run's shared switches however the run ends.
class CRunSwitches
{
public:
    CRunSwitches() { GetPrintCentralState().printCentralFlag = true; }
    // RunPrint has many early returns, and the no-signature switch is turned on in the middle of
    // it. Clearing both here covers each of those ways out; otherwise the next printout would
    // inherit the choice of this one.
    ~CRunSwitches()
    {
        SetNoSignatureSwitch(false);
        GetPrintCentralState().printCentralFlag = false;
    }
    // A copy would clear the shared switches when it died, while the run still needed them.
    CRunSwitches(const CRunSwitches&) = delete;
    CRunSwitches& operator=(const CRunSwitches&) = delete;

private:
    // The statement by function prints income positive and costs negative.
    CReverseResultSignScope m_reversedResultSign;
};

CString FolderWithSlash(CString folder)
{
    // An empty folder stays empty; with a slash added it would turn into the root. "/a" becomes
    // "/a/", and "/a/" stays as it is.
    if (!folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    return folder;
}

bool IsLauncherStart()
{
    // Without a session the answer is false, and the save and load handlers then ask for the own
    // or the shared folder.
    CProgramSession* app = GetProgramSession();
    return app && app->m_startMode == StartMode::Launcher;
}

// The user's own folder or the shared one below base, made when missing. The own folder is
// named after the signature the user gave for this session.
CString OwnOrSharedFolder(const CString& base, int answer)
{
    // Only answer 1, the first button, leads to the user's own folder; any other answer means the
    // shared one. An empty signature also falls back to the shared folder, since the path would
    // otherwise have an empty level. With the base "/data" and the signature "AB" the result is
    // "/data/AB/".
    CString sub = answer == 1 ? GetDataHost().GetUserSignature() : CString("Gemensam");
    if (sub.IsEmpty())
        sub = "Gemensam";
    CString folder = FolderWithSlash(base) + sub + "/";
    CreateDirectory(folder);
    return folder;
}

CString PrintListFilter()
{
    CString filter;
    // Labels and patterns alternate between single bars, and the double bar ends the list, which
    // is the form a file dialog filter takes.
    filter.Format("Rapportfiler (%s)|%s|Alla filer (*.*)|*.*||", "*.rpt", "*.rpt");
    return filter;
}

CString FileTitleOf(const CString& path)
{
    // The extension is kept: "/a/b/List.rpt" gives "List.rpt". A path without a slash comes back
    // whole.
    const int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

}  // namespace

// ---- Layout without a printer ----------------------------------------------------------------------

CNoPrinterLayout::CNoPrinterLayout(int outputKind)
{
    // Output to the printer must be laid out for a real printer, so the substitute sheet is never
    // used for it. The other kinds need only a page size, and get the A4 device when there is no
    // default printer to take it from.
    if (outputKind == PRINTOUT_PRINTER)
        return;
    HGLOBAL mode = nullptr, names = nullptr;
    if (GetPrinterSystem().GetDefaultPrinter(&mode, &names))
        return;
    m_active = true;
    m_previous = SetPrinterSystem(&GetA4PageDevice());
}

CNoPrinterLayout::~CNoPrinterLayout()
{
    // Without this test a layout that changed nothing would still put m_previous into force,
    // although the constructor returned before filling it.
    if (m_active)
        SetPrinterSystem(m_previous);
}

void PrintCentralPageRange(const CPrintListData& list, int& first, int& last)
{
    // Zero stands for a page that was not given, and each end falls back on its own: first 3 and
    // last 0 give 3 to 10000, first 0 and last 5 give 1 to 5. With all pages chosen, both numbers
    // in the list are ignored.
    first = 1;
    last = kLastPageOfAll;
    if (list.m_bAllPages)
        return;
    if (list.m_nFirstPage > 0)
        first = list.m_nFirstPage;
    if (list.m_nLastPage > 0)
        last = list.m_nLastPage;
}

namespace {

// The show-all-rows setting of the templates for its lifetime; the former value comes back.
class CShowAllRowsScope
{
public:
    // The former value is read in the initializer list, before the body overwrites the setting;
    // reading it later would save the new value and lose the old one.
    explicit CShowAllRowsScope(bool on) : m_former(GetStatementContext().m_ShowAllRows)
    {
        GetStatementContext().m_ShowAllRows = on;
    }
    ~CShowAllRowsScope() { GetStatementContext().m_ShowAllRows = m_former; }
    CShowAllRowsScope(const CShowAllRowsScope&) = delete;
    CShowAllRowsScope& operator=(const CShowAllRowsScope&) = delete;

private:
    bool m_former;
};

// Takes printouts that belong to someone else, such as the shared statement templates and the
// dialog's own tree lists. They go in by reference; AddPrintData, as used for statements made with
// new, would give the job ownership of objects it must not delete.
void AddShared(CPrintHandler& job, CPrintData* printout, int flags)
{
    job.AddWithHeader(printout, flags);
    job.AddPrintDataRef(printout, flags);
}

void AddTemplatePrintout(CPrintHandler& job, CBrRrTreeList& treeList, bool balance, bool usedOnly)
{
    // The kind must be set before the rows are rebuilt, and the rebuild must happen inside the
    // scope, because the show-all setting counts only while it lasts. The setting is back to its
    // former value before the list joins the job, so later printouts do not see it.
    treeList.IsBalanceSheet = balance ? 1 : 0;
    treeList.ClearMarks();
    {
        CShowAllRowsScope allRows(!usedOnly);
        treeList.RebuildRows();
    }
    AddShared(job, &treeList, balance ? 0 : 1);
}

// A statement of its own for the job, which owns it.
void AddOwnedFunctionStatement(CPrintHandler& job, int language, int headerFlags, int flags)
{
    // The Swedish parts call this with language 1 and flags 0, the English ones with language 0
    // and flags 64. A fresh object for each call keeps the two languages apart when both are
    // printed in one job.
    auto* statement = new CRRFunkData;
    statement->SetLanguage(language);
    job.AddWithHeader(statement, headerFlags);
    job.AddPrintData(statement, flags);
}

}  // namespace

// Answers whether the job grew, measured by its item count, so that the caller names the part only
// when something was added. Either template list may be null; its template statement is then
// skipped even if it is ticked.
bool AddStatementReportParts(CPrintHandler& job, const CRapportPrintInfoData& part, CBrRrTreeList* balanceList,
                             CBrRrTreeList* incomeList)
{
    const int before = job.GetItemCount();
    // The flags are a sum: 1 marks the income statement and 2 leaves the accounts out. An income
    // statement without accounts therefore goes in as 1 + 2 = 3, a balance sheet with accounts as
    // 0.
    const int withoutAccounts = OptionOn(part.MedKonton) ? 0 : 2;
    if (OptionOn(part.ResultatAnalys)) {
        auto* analysis = new CResultatAnalys(OptionOn(part.RABudget) ? 1 : 0);
        job.AddWithHeader(analysis, 0);
        job.AddPrintData(analysis, 0);
    }
    if (OptionOn(part.BalansR))
        AddShared(job, &GetBalanceSheetTemplate(), 0 + withoutAccounts);
    if (OptionOn(part.ResultatR))
        AddShared(job, &GetIncomeStatementTemplate(), 1 + withoutAccounts);
    if (OptionOn(part.FunkResultatR))
        AddOwnedFunctionStatement(job, 1, 0, 0);
    const bool usedOnly = OptionOn(part.MallEndastAnv);
    if (OptionOn(part.BalansRMall) && balanceList)
        AddTemplatePrintout(job, *balanceList, true, usedOnly);
    if (OptionOn(part.ResultatRMall) && incomeList)
        AddTemplatePrintout(job, *incomeList, false, usedOnly);
    return job.GetItemCount() > before;
}

bool AddEnglishStatementReportParts(CPrintHandler& job, const CRapportEngPrintInfoData& part)
{
    const int before = job.GetItemCount();
    // The same sum as for the Swedish statements with 64 added for English: a balance sheet
    // without accounts is 64 + 2 = 66, an income statement without accounts 65 + 2 = 67.
    const int withoutAccounts = OptionOn(part.MedKonton) ? 0 : 2;
    if (OptionOn(part.BalansR))
        AddShared(job, &GetBalanceSheetTemplate(), 64 + withoutAccounts);
    if (OptionOn(part.ResultatR))
        AddShared(job, &GetIncomeStatementTemplate(), 65 + withoutAccounts);
    if (OptionOn(part.FunkResultatR))
        AddOwnedFunctionStatement(job, 0, 64, 64);
    return job.GetItemCount() > before;
}

// The closing control has two buttons, 2740 next to the count of findings and 2888 on its own.
// OnInitDialog shows one and hides the other, so both lead to the same handler.
BEGIN_MESSAGE_MAP(CPrintCentralDlg, CBaseDialog2)
    ON_LBN_SELCHANGE(9714, OnPartSelChange)
    ON_LBN_DBLCLK(9714, OnPartDblClk)
    ON_CONTROL(CLBN_CHKCHANGE, 9714, OnPartCheckChange)
    ON_BN_CLICKED(1000, OnOK)
    ON_BN_CLICKED(9840, OnPreview)
    ON_BN_CLICKED(9602, OnPdf)
    ON_BN_CLICKED(1634, OnMail)
    ON_BN_CLICKED(2871, OnPrinterSetup)
    ON_BN_CLICKED(2740, OnClosingControl)
    ON_BN_CLICKED(2888, OnClosingControl)
    ON_BN_CLICKED(2738, OnSavePrintList)
    ON_BN_CLICKED(8111, OnLoadPrintList)
END_MESSAGE_MAP()

CPrintCentralDlg::CPrintCentralDlg(CPrintListData* list, CWnd* parent) : CBaseDialog2(195, parent), m_pList(list)
{
    // Read once, when the dialog is made: the English pages exist only if the switch is on at this
    // moment.
    const bool english = GetPrintCentralState().englishSwitch == 1;
    // The order here is the order of the rows in the part list. An index into m_tabs is also used
    // as the page number in ShowPageAt, so the pages must be added in this same order, and a page
    // added to one but not the other would make a row open the wrong page.
    m_tabs.push_back(new CPrintBokForTab(this));
    m_tabs.push_back(new CPrintHuvudBokTab(this));
    m_tabs.push_back(new CPrintRapportTab(this));
    if (english)
        m_tabs.push_back(new CPrintRapportEngTab(this));
    m_tabs.push_back(new CPrintBilageTab(this));
    m_tabs.push_back(new CPrintArsRedovisningTab(this));
    if (english)
        m_tabs.push_back(new CPrintArsRedovisningEngTab(this));
    m_tabs.push_back(new CPrintAtgarderTab(this, 1));
    m_tabs.push_back(new CPrintAtgarderTab(this, 0));
    m_tabs.push_back(new CPrintKopplingsTabellTab(this));
    m_tabs.push_back(new CPrintKontrollTab(this));
    m_tabs.push_back(new CPrintKontoTab(this));
    for (CPrintTab* tab : m_tabs)
        AddPage(tab);
    // The pages are chosen in the part list, never by tabs.
    ShowTabStrip(false);
}

CPrintCentralDlg::~CPrintCentralDlg()
{
    // The dialog owns its pages. A page's window is destroyed before the object is deleted, and a
    // page that never got a window is just deleted.
    for (CPrintTab* tab : m_tabs)
    {
        if (tab->m_hWnd)
            tab->DestroyWindow();
        delete tab;
    }
}

// The result is an index into m_tabs, the same number FillPartList stores as item data, and -1
// when no page bears the title. Titles are compared exactly; the first match wins.
int CPrintCentralDlg::FindRow(const CString& title) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i]->GetTitle() == title)
            return static_cast<int>(i);
    return -1;
}

CString CPrintCentralDlg::GetListName()
{
    CString text;
    GetDlgItemText(8113, text);
    return text;
}

void CPrintCentralDlg::SetListName(const CString& text) { SetDlgItemText(8113, text); }

BOOL CPrintCentralDlg::OnInitDialog()
{
    // 1. The closing control: counted before printing, or a button that runs it.
    CPrintCentralState& state = GetPrintCentralState();
    CProgramSession* app = GetProgramSession();
    // The count is the start pages' own unless the closing control gives the print central one.
    const auto count = state.closingControl.count
                           ? state.closingControl.count
                           : std::function<int(int&, int&)>([](int& errors, int& warnings) {
                                 // A negative answer is passed on as it is, so it cannot be taken
                                 // for a sum. With 2 errors and 3 warnings the result is 5, and
                                 // button 2740 is enabled; with 0 or a negative number it stays
                                 // disabled.
                                 const int answer = CountClosingControlFindings(errors, warnings);
                                 return answer < 0 ? answer : errors + warnings;
                             });
    const bool countFirst = app && app->m_print.checkBeforePrint != 0;
    // 3. The pages are laid into the frame 1935 as the base creates them.
    UsePageFrame();
    CBaseDialog2::OnInitDialog();
    if (!state.closingControl.run)
    {
        // Without a closing control nothing may claim a check that never ran.
        ShowControl(2887, false);
        ShowControl(2740, false);
        ShowControl(2888, true);
        EnableControl(2888, false);
    }
    else if (countFirst)
    {
        ShowControl(2887, true);
        ShowControl(2740, true);
        ShowControl(2888, false);
        int errors = 0, warnings = 0;
        const int findings = count(errors, warnings);
        SetDlgItemText(2887, "Bokslutskontrollen innehåller " + FindingCountsText(errors, warnings));
        EnableControl(2740, findings > 0);
    }
    else
    {
        ShowControl(2887, false);
        ShowControl(2740, false);
        ShowControl(2888, true);
    }
    // 2.
    SetListName(kNoListText);
    // 4. The printer's device name.
    CString driver, device, port;
    GetPrinterNames(&driver, &device, &port);
    SetDlgItemText(2873, device);
    // 5. The part list.
    if (!m_partList.SubclassDlgItem(9714, this))
    {
        // The part list carries the choice of everything that prints, and the steps below work on
        // it, so the dialog closes as cancelled when the list cannot be taken over.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // 6. and 7. The page range and the copies.
    m_allPages.SetValue(List().m_bAllPages ? 1 : 0);
    // Pairs of button id and value: 9581 stands for 1, all pages, and 9582 for 0, a range. The
    // pair of -1 ends the table.
    const int radios[] = {9581, 1, 9582, 0, -1, -1};
    ConnectRadioGroup(&m_allPages, radios);
    // A page of 0 means that none was given and must show as an empty box, since OnPageEditChanged
    // tells an open range by the empty text.
    auto putPage = [](CDInt& value, int page) {
        if (page == 0)
            value.SetEmpty();
        else
            value.SetValue(page);
    };
    putPage(m_firstPage, List().m_nFirstPage);
    putPage(m_lastPage, List().m_nLastPage);
    // Copies start at 1 at each opening, whatever the print list holds; the collecting at the end
    // of this method then writes the 1 into the list.
    m_copies.SetValue(1);
    struct EditBinding
    {
        CDInt* value;
        int id;
        CPEdit* edit;
    };
    for (const EditBinding& b : {EditBinding{&m_firstPage, 7003, &m_firstEdit}, EditBinding{&m_lastPage, 7004, &m_lastEdit},
                                 EditBinding{&m_copies, 8011, &m_copiesEdit}})
        if (ConnectControl(b.value, b.id, kPageEditFlags, 5, b.edit))
            new CPMScroll(b.edit, true);
    // 8. The parts, the hidden template lists, and the settings once.
    FillPartList();
    m_balanceTemplateList.IsBalanceSheet = 1;
    m_incomeTemplateList.IsBalanceSheet = 0;
    if (GetDlgItem(8091))
        m_balanceTemplateList.SubclassDlgItem(8091, this);
    if (GetDlgItem(8092))
        m_incomeTemplateList.SubclassDlgItem(8092, this);
    CollectSettings();
    // FALSE tells the dialog manager to leave the focus alone instead of giving it to the default
    // control.
    return FALSE;
}

void CPrintCentralDlg::FillPartList()
{
    // While this is set CollectSettings returns at once, so controls that are only half filled do
    // not overwrite the print list. It has to be cleared before OnPartSelChange is called below,
    // because the collecting done there must go through.
    m_bFilling = true;
    m_partList.ResetContent();
    for (size_t i = 0; i < m_tabs.size(); ++i)
    {
        const int row = m_partList.AddString(m_tabs[i]->GetTitle());
        // The row remembers its index into m_tabs. The handlers go through this number and not
        // through the row's position, so they find the right page even if the list places the row
        // elsewhere.
        m_partList.SetItemData(row, i);
        m_partList.SetCheck(row, m_tabs[i]->IsSelected() ? 1 : 0);
    }
    EnablePagesByCheck();
    // The last selected part in the fixed order keeps the current row.
    m_partList.SetCurSel(0);
    // With rows 1 and 4 ticked the loop ends with row 4 current; with none ticked row 0 stays
    // current.
    for (int row = 0; row < m_partList.GetCount(); ++row)
        if (m_partList.GetCheck(row))
            m_partList.SetCurSel(row);
    m_bFilling = false;
    // Setting the current row from code sends no selection message, so the handler is called by
    // hand to show the page and collect the settings.
    OnPartSelChange();
}

void CPrintCentralDlg::EnablePagesByCheck()
{
    for (int row = 0; row < m_partList.GetCount(); ++row)
    {
        CPrintTab* tab = m_tabs[m_partList.GetItemData(row)];
        const bool checked = m_partList.GetCheck(row) != 0;
        // Each page gets its window here even if it has not been shown yet, since there is nothing
        // to enable or disable before that. A page that cannot be created is passed over and the
        // others go on.
        if (!tab->EnsureCreated())
            continue;
        tab->EnableControls(checked);
        tab->EnableWindow(checked);
    }
}

void CPrintCentralDlg::ShowTab(int index)
{
    // The chosen page is left out of the hiding, so it is not hidden just to be shown again. Pages
    // without a window have nothing to hide, and a negative index leaves no page showing.
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (static_cast<int>(i) != index && m_tabs[i]->m_hWnd)
            m_tabs[i]->ShowWindow(SW_HIDE);
    if (index >= 0)
        ShowPageAt(index, false);
}

void CPrintCentralDlg::OnPartSelChange()
{
    // The tick of the current row decides over its page: a part that is not ticked still shows its
    // settings, but greyed. The page must learn its state before CollectSettings runs at the end,
    // or the print list would keep the old choice.
    const int row = m_partList.GetCurSel();
    const bool checked = row < 0 || m_partList.GetCheck(row) != 0;
    CPrintTab* tab = row >= 0 ? m_tabs[m_partList.GetItemData(row)] : nullptr;
    if (tab)
    {
        ShowTab(static_cast<int>(m_partList.GetItemData(row)));
        tab->SetSelected(checked);
        tab->EnableControls(checked);
        tab->EnableWindow(checked);
        SetDlgItemText(2874, "Inställningar " + tab->GetTitle());
        tab->Invalidate(TRUE);
    }
    else
        SetDlgItemText(2874, "Inställningar");
    SetListName(kNoListText);
    CollectSettings();
}

void CPrintCentralDlg::OnPartDblClk()
{
    const int row = m_partList.GetCurSel();
    // The tick is turned before the handler is called, because the handler reads the new state
    // from the list.
    if (row >= 0)
        m_partList.SetCheck(row, m_partList.GetCheck(row) ? 0 : 1);
    OnPartSelChange();
}

void CPrintCentralDlg::OnPartCheckChange()
{
    // Every turned check reaches the print list here. The list makes the clicked row current
    // before it turns the check, so the selection change of a click still saw the old check,
    // and a click on the row that already was current makes no selection change at all; the
    // space bar makes none either. The turned row is the current one in every case.
    OnPartSelChange();
}

LRESULT CPrintCentralDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CBaseDialog2::OnControlChanged(wParam, lParam);
    const int id = static_cast<int>(LOWORD(wParam));
    // A change in a page box first moves the choice between all pages and a range. Done after the
    // collecting, the print list would hold the new page numbers with the old choice.
    if (id == 7003 || id == 7004)
        OnPageEditChanged(id);
    CollectSettings();
    return 0;
}

// Carries the state of the controls into the print list that RunPrint and OnSavePrintList read, so
// a handler that changes a setting has to end here or the run prints with old values. The buttons
// are refreshed last, as they depend on what the pages have just stored.
void CPrintCentralDlg::CollectSettings()
{
    if (m_bFilling)
        return;
    for (CPrintTab* tab : m_tabs)
        tab->StoreSettings();
    List().m_bAllPages = EditValue(m_allPages) == 1 ? 1 : 0;
    List().m_nFirstPage = EditValue(m_firstPage);
    List().m_nLastPage = EditValue(m_lastPage);
    List().m_nCopies = EditValue(m_copies);
    UpdateOutputButtons();
}

void CPrintCentralDlg::UpdateOutputButtons()
{
    // Settings may be collected while there is no window, and then there are no buttons to change.
    if (!m_hWnd)
        return;
    const bool any = List().AnySelected();
    for (int id : {1000, 9840, 9602, 1634})
        EnableControl(id, any);
    // Any collected change makes the shown list name out of date, so it goes back to the text for
    // no list. Code that wants a name to stay must set it after collecting, as OnSavePrintList and
    // OnLoadPrintList do.
    SetListName(kNoListText);
}

void CPrintCentralDlg::OnPageEditChanged(int)
{
    const CString first = m_firstEdit.m_hWnd ? m_firstEdit.GetText() : CString();
    const CString last = m_lastEdit.m_hWnd ? m_lastEdit.GetText() : CString();
    // Derived from the texts in the boxes: empty or "1" as the first page together with an empty
    // last page means all pages. "1" to "5" is a range, and so is "2" with an empty end.
    m_allPages.SetValue((first.IsEmpty() || first == "1") && last.IsEmpty() ? 1 : 0);
}

LRESULT CPrintCentralDlg::OnStep(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    if (id != 7003 && id != 7004 && id != 8011)
        return CBaseDialog2::OnStep(wParam, lParam);
    // The step sits in the high word as a signed 16-bit number. Without the cast a step down,
    // 0xFFFF, would be read as 65535 instead of -1.
    OnSpin(id, static_cast<int16_t>(HIWORD(wParam)));
    return 0;
}

void CPrintCentralDlg::OnSpin(int id, int step)
{
    if (id == 7003 || id == 7004)
    {
        // The stepping changes the texts of the two edits, so the bound values are read back from
        // them before the choice of all pages is worked out. The copies, in the other branch,
        // never go below 1: one copy with a step of -1 gives max(1, 0) = 1.
        StepPageRange(id == 7003 ? 0 : 1, &m_firstEdit, &m_lastEdit, step);
        m_firstPage.SetFromText(m_firstEdit.GetText());
        m_lastPage.SetFromText(m_lastEdit.GetText());
        OnPageEditChanged(id);
    }
    else
        m_copies.SetValue(std::max(1, EditValue(m_copies) + step));
    CollectSettings();
}

// The base class is not called, so the dialog stays open after printing and can be used for
// another run.
void CPrintCentralDlg::OnOK() { RunPrint(PRINTOUT_PRINTER); }

namespace {

// The accounts with a balance in either year that no base account places on the statements, a
// line "number name" each, the first ones named and the rest counted; empty when there are none.
CString AccountsLeftOutOfTheStatements()
{
    CKontoHanterare& chart = GetKontoHanterare();
    CString lines;
    int count = 0;
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account || EffectiveBaseAccount(*account) != 0)
            continue;
        const CNum2 closing = account->GetClosingBalance();
        const CNum2& previous = account->m_PrevYearBalance;
        // One year is enough: an account closing at 0 with 500 in the previous year would be
        // absent from that year's column. A balance that is an error value counts as no balance
        // here.
        const bool balance =
            (!closing.IsError() && closing != CNum2()) || (!previous.IsError() && previous != CNum2());
        if (!balance)
            continue;
        // The count runs on after the tenth account although no more lines are added. With 13
        // accounts 10 are named and the closing text gets 13 - 10 = 3.
        if (++count <= kListedAccounts) {
            CString line;
            line.Format("\n%d %s", account->m_Number, account->m_Name.GetString());
            lines += line;
        }
    }
    if (count == 0)
        return CString();
    if (count > kListedAccounts) {
        CString more;
        more.Format(LoadResString(kMoreAccountsText).GetString(), count - kListedAccounts);
        lines += "\n" + more;
    }
    // Each line begins with its own line break, so the heading needs none at its end.
    return LoadResString(kUnmappedAccountsText) + lines;
}

bool AnnualReportExists()
{
    CReportCtrl* ctrl = GetReportCtrl();
    return ctrl && ctrl->GetDataDocument();
}

} // namespace

bool CPrintCentralDlg::ConfirmStatementsBeforePrint()
{
    CProgramSession* app = GetProgramSession();
    // True means that the run may go on. Nothing is asked when the setting for checking before
    // printing is off, when there is no session, or when no bookkeeping is open to check.
    if (!app || app->m_print.checkBeforePrint == 0 || !GetBokfData().m_IsOpen)
        return true;
    const CPrintListData& list = List();
    const bool english = GetPrintCentralState().englishSwitch == 1;
    // An account without a base account is on no statement: the statements and the annual
    // report that print them leave its balance out.
    const bool statements = list.m_rapport.HasSomethingToPrint() ||
                            (english && list.m_rapportEng.HasSomethingToPrint()) ||
                            (AnnualReportExists() && (list.m_arsRedovisning.HasSomethingToPrint() ||
                                                      (english && list.m_arsRedovisningEng.HasSomethingToPrint())));
    // The chart of accounts is searched only when something that prints statements is chosen; for
    // other printouts accounts left out do not matter.
    const CString leftOut = statements ? AccountsLeftOutOfTheStatements() : CString();
    const bool balanceSheet =
        (list.m_rapport.HasSomethingToPrint() && OptionOn(list.m_rapport.BalansR)) ||
        (english && list.m_rapportEng.HasSomethingToPrint() && OptionOn(list.m_rapportEng.BalansR)) ||
        (list.m_arsRedovisning.HasSomethingToPrint() && AnnualReportPrintsBalanceSheet(list.m_arsRedovisning)) ||
        (english && list.m_arsRedovisningEng.HasSomethingToPrint() &&
         AnnualReportPrintsBalanceSheet(list.m_arsRedovisningEng));
    if (!balanceSheet && leftOut.IsEmpty())
        return true;
    // No balance sheet is printed here, so the balance tests below are skipped and the accounts
    // left out are the only thing to ask about. Answer 1 is the OK button; any other answer stops
    // the run.
    if (!balanceSheet)
        return PMessageBoxWarning(leftOut + "\n\nFortsätt med utskriften ändå?", "OK;Avbryt", 2, 2) == 1;
    // The same tests as the closing control's: the accounts' result not booked leaves the assets
    // side and the equity and liabilities side apart; and either year's balance sheet may not
    // balance on its own. The total is cached; take it as it is now.
    CKontoHanterare& accounts = GetKontoHanterare();
    accounts.InvalidateTotals();
    const CNum2 total = accounts.GetBalanceTotal();
    // An interim report's result is not booked: its balance sheet carries it unbooked.
    const bool interim = GetBokfData().GetPeriodType() == PERIODTYPE_INTERIM;
    // A total that is an error value counts as not booked, so a failed sum leads to a question
    // instead of passing as zero.
    const bool booked = interim || (!total.IsError() && total.GetScaled() == 0);
    const BalanceSheetSides sides = CheckBalanceSheetSides();
    if (booked && sides.currentBalances && sides.previousBalances && leftOut.IsEmpty())
        return true;
    CString finding;
    // Loaded texts are trimmed so that blanks or line breaks around them do not open gaps in the
    // message; each finding after the first starts on a new line.
    auto add = [&finding](unsigned id) {
        CString line = LoadResString(id);
        line.Trim();
        if (!finding.IsEmpty())
            finding += "\n";
        finding += line;
    };
    if (!booked)
        add(kResultNotBookedText);
    if (!sides.currentBalances)
        add(kCurrentUnbalancedText);
    if (!sides.previousBalances)
        add(kPreviousUnbalancedText);
    if (!leftOut.IsEmpty())
        finding = finding.IsEmpty() ? leftOut : leftOut + "\n\n" + finding;
    return PMessageBoxWarning(finding + "\n\nFortsätt med utskriften ändå?", "OK;Avbryt", 2, 2) == 1;
}

bool CPrintCentralDlg::RunPrint(int kind)
{
    // Declared before the job and therefore destroyed after it: the switches and the reversed sign
    // stay in force through building, layout and output.
    CRunSwitches switches;
    CPrintListData& list = List();
    // The automatic closing control of the print central: accounts left out of the statements and
    // a balance sheet that does not balance are said before they print.
    if (!ConfirmStatementsBeforePrint())
        return false;
    auto job = std::make_unique<CPrintDocument>(kind, 0);
    job->m_bPreview = kind == PRINTOUT_PREVIEW ? 1 : 0;
    CBilagePrintInfoData& bilage = list.m_bilage;
    // 4.
    int first = 1, last = kLastPageOfAll;
    PrintCentralPageRange(list, first, last);
    // A copy count of 0 or below still prints one copy.
    const int copies = std::max(1, list.m_nCopies);

    // Turned on when AddSchedulePrintItems answers 1 for any schedule. It keeps the run going even
    // if the job itself got no items, and it later stops PDF and mail with text 614.
    bool oleMark = false;
    const int itemsBefore = job->GetItemCount();
    // The parts that add to the job, by their titles: one part names the printout.
    std::vector<CString> parts;
    auto part = [&](const char* title, int before) {
        if (job->GetItemCount() > before)
            parts.push_back(title);
    };
    // 5.1 Closing transactions.
    if (list.m_bokFor.HasSomethingToPrint())
    {
        CBokForPrintInfoData& d = list.m_bokFor;
        auto* settings = new CVerListPrintInfoStruct;
        settings->m_selection = OptionValue(d.Urval);
        settings->m_newPage = OptionOn(d.EnPerSida);
        // The selection decides which pair of limits is filled: 2 takes the external numbers, 1
        // the internal ones. With another value both pairs stay as the settings were constructed,
        // and limits left over in the print list have no effect.
        if (settings->m_selection == 2)
        {
            settings->m_first2 = d.ExternFirst;
            settings->m_last2 = d.ExternLast;
        }
        else if (settings->m_selection == 1)
        {
            settings->m_first1 = d.InternFirst;
            settings->m_last1 = d.InternLast;
        }
        auto* printout = new CVerifikationsLista;
        job->AddWithHeader(printout, 0);
        job->AddPrintDataInfo(printout, settings);
        parts.push_back("Bokslutstransaktioner");
    }
    // 5.2 General ledger.
    if (list.m_huvudBok.HasSomethingToPrint())
    {
        CHuvudBokPrintInfoData& d = list.m_huvudBok;
        auto* settings = new CHuvudBokPrintInfoStruct;
        settings->m_onlyClosingTransactions = OptionOn(d.EndastBokslutstrans);
        settings->m_leaveOutNotBooked = OptionOn(d.EndastBok);
        settings->m_firstAccount = OptionValue(d.FirstAccount);
        settings->m_lastAccount = OptionValue(d.LastAccount);
        auto* printout = new CHuvudBok;
        job->AddWithHeader(printout, settings->m_leaveOutNotBooked ? 1 : 0);
        job->AddPrintDataInfo(printout, settings);
        parts.push_back("Huvudbok");
    }
    // 5.3 Reports.
    if (list.m_rapport.HasSomethingToPrint())
    {
        // A template list without a window was never connected to a control. It is passed as null,
        // and its statement is left out.
        CBrRrTreeList* balance = m_balanceTemplateList.m_hWnd ? &m_balanceTemplateList : nullptr;
        CBrRrTreeList* income = m_incomeTemplateList.m_hWnd ? &m_incomeTemplateList : nullptr;
        if (AddStatementReportParts(*job, list.m_rapport, balance, income))
            parts.push_back("Balans-/Resultatrapporter");
    }
    // 5.4 English reports (English switch on).
    if (GetPrintCentralState().englishSwitch == 1 && list.m_rapportEng.HasSomethingToPrint() &&
        AddEnglishStatementReportParts(*job, list.m_rapportEng))
        parts.push_back("Balans-/Resultatrapporter engelsk");
    // 5.5 General actions and 5.6 the annual report's actions, through the action lists' service.
    if (CActionListPrinting* actions = GetStartupRegistry().GetService<CActionListPrinting>())
    {
        // With no service registered both action lists are passed over. A title is noted only when
        // the service answers that it added a printout.
        if (list.m_atgarder.HasSomethingToPrint() &&
            actions->AddActionListPrintout(*job, 0, OptionValue(list.m_atgarder.Urval)))
            parts.push_back("Generella åtgärder, Reko");
        if (list.m_atgarderAR.HasSomethingToPrint() &&
            actions->AddActionListPrintout(*job, 1, OptionValue(list.m_atgarderAR.Urval)))
            parts.push_back("Åtgärder årsredovisning, Reko");
    }
    // 5.7 Schedules.
    if (bilage.HasSomethingToPrint())
    {
        const int before = job->GetItemCount();
        // The links are reloaded before the index or any schedule is added, so that both are built
        // on the same fresh links. With neither chosen the reload is spared.
        if (OptionOn(bilage.Bilagor) || OptionOn(bilage.BilageForteckning))
            ReloadAllScheduleLinks(-1);
        if (OptionOn(bilage.BilageForteckning))
        {
            const int withSub = OptionOn(bilage.BilageForteckningMedUnder) ? 1 : 0;
            auto* index = new CBilageForteckning(withSub != 0);
            job->AddWithHeader(index, withSub);
            job->AddPrintData(index, withSub);
        }
        if (OptionOn(bilage.Bilagor))
        {
            job->AddHeaderReset();
            // 0 is the current schedule, 1 the ones the user picked, 2 the used ones and 3 all. A
            // current schedule that cannot be found, or a pick without a list, simply adds
            // nothing.
            const int selection = OptionValue(bilage.BlkUrval);
            std::vector<CBlkData*> schedules;
            if (selection == 0)
            {
                if (CBlkData* current =
                        GetScheduleCollection().GetBlockInstance(bilage.m_nCurrentType, bilage.m_nCurrentInstance))
                    schedules.push_back(current);
            }
            else if (selection >= 2)
            {
                // The used or all schedules of the moment, in a list of the run's own so that
                // the user's chosen schedules keep their marks.
                CBlkSel all;
                // The pointers are copied out into the vector, since this list ends with its block
                // while the schedules are added further down.
                all.CollectSchedules(selection == 3);
                for (const CBlkSelEntry& entry : all)
                    schedules.push_back(entry.schedule);
            }
            else if (bilage.m_pBlkSel)
            {
                for (const CBlkSelEntry& entry : *bilage.m_pBlkSel)
                    if (entry.selected)
                        schedules.push_back(entry.schedule);
            }
            // For the current or the picked schedules the attachments always come along; the
            // option OLE counts only for selections 2 and 3. Selection 1 with OLE off gives true,
            // selection 3 with OLE off gives false.
            const bool attachments = selection < 2 || OptionOn(bilage.OLE);
            for (CBlkData* schedule : schedules)
                if (AddSchedulePrintItems(*job, schedule, OptionValue(bilage.BilagorUtanAtg),
                                          OptionOn(bilage.BilagorMedAtg), attachments,
                                          OptionOn(bilage.BilagorMedStatus)) == 1)
                    oleMark = true;
        }
        // Must be set before the layout further down. It is not turned off here, as CRunSwitches
        // does that when the run ends.
        if (!OptionOn(bilage.MedSignOchDatum))
            SetNoSignatureSwitch(true);
        part("Bilagor", before);
    }
    // ---- The annual report: 5.8 Swedish, 5.9 English (English switch on) ----
    // A printout of the report alone bears the company's name and the year, so that the files of
    // several companies and years can stand side by side.
    CString reportName;
    if (list.m_arsRedovisning.HasSomethingToPrint() && AddAnnualReportPrintout(*job, list.m_arsRedovisning, true))
    {
        parts.push_back("Årsredovisning");
        reportName = AnnualReportPrintoutName(GetReportCtrl(), parts.back());
    }
    if (GetPrintCentralState().englishSwitch == 1 && list.m_arsRedovisningEng.HasSomethingToPrint() &&
        AddAnnualReportPrintout(*job, list.m_arsRedovisningEng, false))
    {
        parts.push_back("Årsredovisning engelsk");
        // When both reports print, this replaces the Swedish name. The name is used only if the
        // job has a single part, so with two reports it does not matter which one is kept.
        reportName = AnnualReportPrintoutName(GetReportCtrl(), parts.back());
    }
    // ---- end of the annual report ----
    // 5.10 Mapping table.
    if (list.m_kopplingsTabell.HasSomethingToPrint() && PrintMappingTable(*job, list.m_kopplingsTabell))
        parts.push_back("Kopplingstabell");
    // 5.11 The closing control's list of findings.
    if (const auto& printout = GetPrintCentralState().closingControl.printout;
        list.m_kontroll.HasSomethingToPrint() && printout)
    {
        // The closing control may give no function or a null printout; in both cases the part adds
        // neither items nor a title.
        if (CPrintData* checks = printout())
        {
            job->AddWithHeader(checks, 0);
            job->AddPrintData(checks, 0);
            parts.push_back("Bokslutskontroll");
        }
    }
    // 5.12 Account summary.
    if (list.m_konto.HasSomethingToPrint())
    {
        const int usedOnly = OptionValue(list.m_konto.BaraAnvanda) == 1 ? 1 : 0;
        auto* summary = new CKontoPr(usedOnly != 0, OptionValue(list.m_konto.PrintDebetKreditCol) == 1);
        job->AddWithHeader(summary, usedOnly);
        job->AddPrintData(summary, usedOnly);
        parts.push_back("Kontosammanställning");
    }
    const bool content = job->GetItemCount() > itemsBefore;
    // 6.
    if (!content && !oleMark)
    {
        // The job is released before the message, so it does not stay in memory while the box
        // waits for an answer.
        job.reset();
        WarningBox("Det fanns inga uppgifter att skriva ut.");
        // This return leaves before the same step further down, so the schedule list has to be
        // collected again here as well.
        if (bilage.m_pBlkSel)
            CollectSchedulesKeepingMarks(*bilage.m_pBlkSel);
        return false;
    }
    // 7. and 8. A printout of one part bears its name; a printout of several the general one.
    if (parts.size() == 1)
        job->Storage().m_documentName = reportName.IsEmpty() ? parts.front() : reportName;
    job->m_bAttachments = oleMark;
    // PDF and mail are laid out under the preview flag, which is taken off again before the
    // export. When the layout fails the flag does not matter, since the job is destroyed on
    // return.
    if (kind == PRINTOUT_PDF || kind == PRINTOUT_MAIL)
        job->m_bPreview = 1;
    job->m_firstPage = first;
    job->m_lastPage = last;
    bool laidOut = false;
    {
        // The inner block limits the substitute A4 device to the layout. The former printer system
        // is back before anything is shown or sent, so a print started from the preview does not
        // meet the substitute.
        CNoPrinterLayout sheet(kind);
        laidOut = job->PrintWithDialog(first, last);
    }
    // 10. The list offers every schedule again; the user's chosen schedules stay chosen, so that
    // the next run of "Utvalda bilagor" prints them too.
    if (bilage.m_pBlkSel)
        CollectSchedulesKeepingMarks(*bilage.m_pBlkSel);
    // Tested only after the schedules are collected again, so that a cancelled or failed layout
    // keeps the user's picks too.
    if (!laidOut)
        return false;
    // 9.
    if (kind == PRINTOUT_PDF || kind == PRINTOUT_MAIL)
        job->m_bPreview = 0;
    switch (kind)
    {
    case PRINTOUT_PREVIEW:
        if (CPrintOutputs* outputs = GetPrintOutputs())
        {
            // The preview owns the job from here on, hence the release. With no registered outputs
            // the job stays with this method and is destroyed on return.
            outputs->ShowModalPreview(job.release());
            return true;
        }
        return false;
    case PRINTOUT_PDF:
    case PRINTOUT_MAIL:
    {
        if (oleMark)
        {
            WarningBox(LoadResString(614));
            return false;
        }
        CProgramSession* app = GetProgramSession();
        // A copy of the session's folder, empty without a session. The export gets a pointer to
        // the copy, so whatever it writes there does not reach the session's setting.
        CString folder = app ? app->m_print.pdfFolder : CString();
        return ExportPagesToPdf(*job, kind == PRINTOUT_MAIL, false, &folder, nullptr, false);
    }
    default:
    {
        const int pages = static_cast<int>(job->Storage().m_pages.size());
        // Asked for printer output alone, where paper is at stake: 100 pages print at once, 101
        // bring the question.
        if (pages > 100)
        {
            CString text;
            text.Format("Utskriften innehåller %d sidor. Vill du fortsätta?", pages);
            if (PMessageBoxQuestion(text, "OK;Avbryt", 2, 2) != 1)
                return false;
        }
        // The page range already went into the layout, so only the copies are set here.
        PageSelection selection;
        selection.copies = copies;
        return job->Storage().PrintPages(false, &selection) > 0;
    }
    }
}

void CPrintCentralDlg::OnClosingControl()
{
    // Only the answer kClosingControlGoTo closes the dialog, as a cancel; after any other answer
    // the print central stays open.
    if (RunClosingControl() == kClosingControlGoTo)
        EndDialog(IDCANCEL);
}

void CPrintCentralDlg::OnPrinterSetup() { ChoosePrinterIntoControl(this, 2873); }

void CPrintCentralDlg::OnSavePrintList()
{
    CPrintListData& list = List();
    // 1.
    CString folder = GetCommonFilesFolder();
    // 2. What a print list cannot keep.
    CString lines;
    // Only a chosen part counts, and only the limits of the selection in use. Selection 1 with a
    // first internal number of 5 is refused; the same limit left over under another selection does
    // not stand in the way. The lines are gathered so that one message names everything to change.
    const CBokForPrintInfoData& bokFor = list.m_bokFor;
    if (bokFor.Vald && ((OptionValue(bokFor.Urval) == 2 && (OptionValue(bokFor.ExternFirst) || OptionValue(bokFor.ExternLast))) ||
                        (OptionValue(bokFor.Urval) == 1 && (OptionValue(bokFor.InternFirst) || OptionValue(bokFor.InternLast)))))
        lines += "urval på 'Bokslutstransaktioner'\n\n";
    if (list.m_huvudBok.Vald && (OptionValue(list.m_huvudBok.FirstAccount) || OptionValue(list.m_huvudBok.LastAccount)))
        lines += "intervall på 'Huvudbok'\n\n";
    // The current and the picked schedules depend on the moment and are refused. Selections 2 and
    // 3 can be kept, because each run collects their schedules anew.
    if (list.m_bilage.Vald && OptionValue(list.m_bilage.BlkUrval) == 0)
        lines += "'Aktuell bilaga' på 'Bilagor'\n\n";
    else if (list.m_bilage.Vald && OptionValue(list.m_bilage.BlkUrval) == 1)
        lines += "'Utvalda bilagor' på 'Bilagor'\n\n";
    // 3.
    const bool english = GetPrintCentralState().englishSwitch == 1;
    // The English report takes part only with the switch on; otherwise its place holds null and
    // the loop skips it. The casts give both entries the same pointer type, which the braced list
    // needs. Unlike the settings above, a partly ticked report ends the saving at once with its
    // own message.
    for (const CArsRedovisningPrintInfoData* report :
         {static_cast<const CArsRedovisningPrintInfoData*>(&list.m_arsRedovisning),
          english ? static_cast<const CArsRedovisningPrintInfoData*>(&list.m_arsRedovisningEng) : nullptr})
        if (report && report->Vald && report->SelectedRows() < report->Rows())
        {
            WarningBox("Det går endast att spara en utskriftslista för årsredovisningen om alla dokument är valda.\r\n"
                       "Välj Markera Alla för rapporten och spara sedan din utskriftslista igen.");
            return;
        }
    // 4.
    if (!lines.IsEmpty())
    {
        WarningBox("Du har valt inställningen\n\n" + lines +
                   "När du sparar en utskriftslista är den här inställningen inte möjlig. Gör om urvalet och välj att "
                   "spara igen.");
        return;
    }
    // 5.
    if (!IsLauncherStart())
    {
        const int answer = PMessageBoxQuestion(
            "Du kan välja att spara utskriftslistan som din egen eller gemensam. Om du väljer att spara den som "
            "gemensam kan andra användare också använda utskriftslistan.",
            "&Egen utskriftslista;&Gemensam utskriftslista", 1, 1);
        folder = OwnOrSharedFolder(folder, answer);
    }
    // 6.
    CPFileDialog dialog(FALSE, "*.rpt", "Utskriftslista.rpt", kPdfDialogOverwritePrompt | kPdfDialogHideReadOnly,
                        PrintListFilter(), this, folder);
    dialog.SetTitle("Spara utskriftslista");
    if (dialog.DoModal() != IDOK)
        return;
    // 7. A file that cannot be written is said, and an older file of that name stays.
    const CString path = dialog.GetPathName();
    if (!list.WriteXml(path))
    {
        CString text;
        text.Format("Kan ej skapa '%s'.", path.GetString());
        WarningBox(text);
        return;
    }
    // Set after the writing has succeeded, so a cancelled or failed save does not show a name. It
    // stands until the next change is collected.
    SetListName(FileTitleOf(path));
    InfoBox("Utskriftslistan är sparad");
}

void CPrintCentralDlg::OnLoadPrintList()
{
    CString folder = GetCommonFilesFolder();
    if (!IsLauncherStart())
    {
        folder = FolderWithSlash(folder) + "Ardeno/";
        CreateDirectory(folder);
        const int answer = PMessageBoxQuestion(
            "Du kan hämta utskriftslistan bland dina egna utskriftslistor eller bland gemensamt sparade "
            "utskriftslistor.",
            "&Egen utskriftslista;&Gemensam utskriftslista", 1, 1);
        folder = OwnOrSharedFolder(folder, answer);
    }
    CPFileDialog dialog(TRUE, "*.rpt", nullptr, 0, PrintListFilter(), this, folder);
    dialog.SetTitle("Hämta utskriftslista");
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!List().ReadXml(path))
        return;
    FillPartList();
    CollectSettings();
    // The name comes last, because both calls above put the text for no list back into the
    // control.
    SetListName(FileTitleOf(path));
}
