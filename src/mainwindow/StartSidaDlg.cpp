/*
 * Fills the start page from the open closing's data and sends its links on to other pages or to
 * main-window commands. Opening the page runs Refresh for the status, control result, company and
 * year, and then loads the note, which Refresh itself never touches. Edits to the note go straight
 * into the closing's data and mark it modified. The status text comes either from the closing's
 * own lock stamps or from a linked service, depending on how the program was started.
 */
#include "mainwindow/StartSidaDlg.h"

#include "app/AppRuntime.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/BureauStatusService.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ClosingControlCount.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr UINT IDS_NOT_DONE = 62761;
constexpr UINT IDS_CLOSING_LOCKED = 62762;
constexpr UINT IDS_REPORT_LOCKED = 62763;
constexpr UINT IDS_CHECK_RESULT = 62764;
constexpr UINT IDS_FISCAL_YEAR = 62765;
constexpr UINT ID_SHOW_MONITORING = 33088;

} // namespace

bool IsStandaloneStart()
{
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

// Splits the answer at its tabs and prints the parts in reverse order: "a\tb\tc" becomes "c b
// (a)". Text after a third tab is dropped.
CString FormatBureauStatus(const CString& answer)
{
    if (answer.IsEmpty())
        return CString();
    CString fields[3];
    int start = 0;
    for (CString& field : fields) {
        // After the last field start is set one past the length, so missing fields stay empty. A
        // trailing tab leaves start equal to the length, which still counts as an empty field.
        if (start > answer.GetLength())
            break;
        const int tab = answer.Find('\t', start);
        field = tab < 0 ? answer.Mid(start) : answer.Mid(start, tab - start);
        start = tab < 0 ? answer.GetLength() + 1 : tab + 1;
    }
    return StrFormat("%s %s (%s)", fields[2], fields[1], fields[0]);
}

bool ClosingStatusFromClosing()
{
    CProgramSession* app = GetProgramSession();
    // The order matters: IsStandaloneStart is true without a session object, so app is not
    // dereferenced when it is null.
    return IsStandaloneStart() || app->m_launcherData.clientKind.CompareNoCase("Fyrlink") == 0;
}

CString ClosingStatusText()
{
    const CBokfData& data = GetBokfData();
    const auto& stamps = data.m_StatusStamps;
    if (data.m_ReportLocked.GetValue() != 0)
        return StrFormat(LoadResString(IDS_REPORT_LOCKED), stamps[STAMP_REPORT_LOCKED_USER],
                         stamps[STAMP_REPORT_LOCKED_DATE]);
    if (data.m_ClosingLocked.GetValue() != 0)
        return StrFormat(LoadResString(IDS_CLOSING_LOCKED), stamps[STAMP_CLOSING_LOCKED_USER],
                         stamps[STAMP_CLOSING_LOCKED_DATE]);
    return LoadResString(IDS_NOT_DONE);
}

BEGIN_MESSAGE_MAP(CStartSidaDlg, CMainStartPage)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
    ON_COMMAND(ID_REFRESH_PAGE, OnRefreshCommand)
    ON_EN_CHANGE(IDC_START_NOTE, OnNoteChanged)
END_MESSAGE_MAP()

CStartSidaDlg::CStartSidaDlg() : CMainStartPage(IDD_START_PAGE) {}

BOOL CStartSidaDlg::OnInitDialog()
{
    CMainStartPage::OnInitDialog();
    Refresh();
    // The note is the open closing's; without a closing there is nothing to write into.
    if (CWnd* note = GetDlgItem(IDC_START_NOTE))
    {
        // Setting the text can raise the edit control's change notification. The flag makes
        // OnNoteChanged ignore it, so loading the note does not mark the closing as modified.
        CFlagSaver loading(m_bLoadingNote, true);
        note->SetWindowText(GetBokfData().m_IsOpen ? GetBokfData().m_ClosingNote1 : CString());
        note->EnableWindow(GetBokfData().m_IsOpen ? TRUE : FALSE);
    }
    return TRUE;
}

void CStartSidaDlg::Refresh()
{
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
    {
        // Without a closing the four texts are blanked, so nothing from an earlier closing stays
        // on the page.
        for (int id : {IDC_START_COMPANY, IDC_START_YEAR, IDC_START_STATUS, IDC_START_CHECK})
            SetItemText(id, CString());
        return;
    }
    // A launcher start for the practice-management product asks that product for the status.
    CString status;
    // If the service is not registered, status stays empty and the field is cleared.
    if (ClosingStatusFromClosing())
        status = ClosingStatusText();
    else if (CBureauStatusLink* link = GetStartupRegistry().GetService<CBureauStatusLink>())
        status = FormatBureauStatus(link->GetClientStatusText());
    SetItemText(IDC_START_STATUS, status);
    {
        CWaitCursor wait;
        int errors = 0, warnings = 0;
        // A negative result means that no count was made; the field is then left blank rather than
        // showing zero errors and warnings.
        const bool counted = CountClosingControlFindings(errors, warnings) >= 0;
        SetItemText(IDC_START_CHECK, counted ? StrFormat(LoadResString(IDS_CHECK_RESULT), FindingCountsText(errors, warnings)) : CString());
    }
    SetItemText(IDC_START_COMPANY, data.m_CompanyName);
    SetItemText(IDC_START_YEAR, StrFormat(LoadResString(IDS_FISCAL_YEAR), data.m_FiscalYearStart, data.m_FiscalYearEnd));
}

void CStartSidaDlg::OnNoteChanged()
{
    CBokfData& data = GetBokfData();
    CWnd* note = GetDlgItem(IDC_START_NOTE);
    // Ignores notifications raised while the note is being loaded, and those that arrive with no
    // closing to write into.
    if (m_bLoadingNote || !note || !data.m_IsOpen)
        return;
    CString text;
    note->GetWindowText(text);
    // An unchanged text must not set the modified flag.
    if (text == data.m_ClosingNote1)
        return;
    // The note is part of the closing: a change must be saved with it.
    data.m_ClosingNote1 = text;
    data.SetModified(true);
}

LRESULT CStartSidaDlg::OnLinkClicked(WPARAM wParam, LPARAM)
{
    // The links lead into the closing's sections, so without an open closing the click ends here.
    if (TellNoClosingOpen())
        return 0;
    CWnd* main = AfxGetMainWnd();
    switch (static_cast<int>(wParam))
    {
    case IDC_START_BASIC_LINK:
        ShowNavigatorPage(11001);
        break;
    case IDC_START_CLOSING_LINK:
        ShowNavigatorPage(12001);
        break;
    case IDC_START_REPORT_LINK:
        ShowNavigatorPage(13001);
        break;
    case IDC_START_FINISH_LINK:
        ShowNavigatorPage(14001);
        break;
    case IDC_START_CHECK_LINK:
        ShowNavigatorPage(14002);
        break;
    case IDC_START_PRINTS_LINK:
        if (main)
            main->SendMessage(WM_COMMAND, ID_PRINT_CENTRAL, 0);
        break;
    case IDC_START_STATUS_LINK:
        if (IsStandaloneStart())
            ShowNavigatorPage(14003);
        else
        {
            if (main)
                main->SendMessage(WM_COMMAND, ID_SHOW_MONITORING, 0);
            // SendMessage returns only when the command has been handled, so the status read here
            // already reflects what was done there.
            Refresh();
        }
        break;
    default:
        break;
    }
    return 0;
}
