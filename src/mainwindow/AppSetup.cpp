/*
 * Runs the program settings dialog and carries its values to and from the session.
 * OnProgramSettings copies the session's values into the dialog's fields, OnInitDialog puts them
 * in the controls, OnOk reads the controls back, and OnProgramSettings stores the fields if the
 * dialog ended with IDOK. The table font and size are the exception: OnReportSettings stores them
 * at once, so cancelling the settings afterwards does not undo them.
 */
#include "mainwindow/AppSetup.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/Help.h"
#include "app/NavigateBar.h"
#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/TemplateDownload.h"
#include "platform/gui/SystemInfo.h"
#include "print/PageHeader.h"
#include "report/ReportContext.h"
#include "pages/statements/ProcDlg.h"
#include "pages/statements/ReportSetup.h"
#include "system/AppSupport.h"
#include "system/Shell.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PMScroll.h"

#include "platform/gui/PaintDC.h"

#include <wx/artprov.h>
#include <wx/dc.h>
#include <wx/statusbr.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace
{
// The position in this table is also the index into marginEdits, the dialog's margins and the
// session's margins, so the order must be the same in all of them.
constexpr int kMarginIds[4] = {1758, 1770, 1775, 1780};  // left, top, right, bottom
constexpr int kZeroNought = 2803;
constexpr int kZeroDash = 2832;
constexpr int kSignUpLink = 9583;
constexpr int kAnnualReportSettings = 1784;
constexpr int kReportSettings = 1854;
constexpr int kPercentRates = 8003;
constexpr WORD kFreeTextEditable = 1025;
constexpr int kInfoLineSymbol = 8045;

CString IntervalText(int minutes)
{
    CString text;
    text.Format("var %d:e minut", minutes);
    return text;
}

// Answers -1 for any other control, which lets OnEditDone ignore the edits that are not margins.
int MarginIndexOf(int id)
{
    for (int i = 0; i < 4; ++i)
        if (kMarginIds[i] == id)
            return i;
    return -1;
}

// Drops spaces and no-break spaces, then reads digits up to the first character that doesn't fit:
// "1 250 mm" becomes "1250mm" and gives 1250. Text without a leading number, or no text, gives 0.
int ParseMargin(const CString& text)
{
    CString digits;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != ' ' && text[i] != '\xA0')
            digits += text[i];
    return static_cast<int>(std::strtol(digits.GetString(), nullptr, 10));
}
}  // namespace

// Empty when there is no program session.
CString GetTableFontName()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_print.tableFont : CString();
}

BEGIN_MESSAGE_MAP(CAppSetup, CBaseDialog)
    ON_COMMAND(1000, OnOk)
    ON_COMMAND(kReportSettings, OnReportSettings)
    ON_WM_DRAWITEM()
    ON_MESSAGE(CPM_EDITDONE, OnEditDone)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
    ON_COMMAND(kAnnualReportSettings, OnAnnualReportSettings)
    ON_UPDATE_COMMAND_UI(kAnnualReportSettings, OnUpdateAnnualReportSettings)
    ON_COMMAND(kPercentRates, OnPercentRates)
END_MESSAGE_MAP()

CAppSetup::CAppSetup(CWnd* parent) : CBaseDialog(kAppSetupTemplate, parent) {}

BOOL CAppSetup::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    statusBarCheck.Attach(this, 2504);
    printCheck.Attach(this, 2773);
    lockCheck.Attach(this, 2775);
    askCheck.Attach(this, 2865);
    statusBarCheck.SetCheck(statusBar ? 1 : 0);
    printCheck.SetCheck(checkBeforePrint ? 1 : 0);
    lockCheck.SetCheck(checkBeforeLockExport ? 1 : 0);
    askCheck.SetCheck(askBeforeStartModify ? 1 : 0);
    if (CWnd* toolBar = GetDlgItem(2503))
    {
        toolBar->ShowWindow(SW_HIDE);
        toolBar->EnableWindow(FALSE);
    }

    zeroRadio.AttachGroupIds(this, kZeroNought, kZeroDash);
    zeroRadio.SetSelection(zeroAsNought ? kZeroNought : kZeroDash);
    const bool k2 = IsK2AnnualClosing();
    // The buttons are greyed but a choice is still marked, and OnOk reads it as usual;
    // OnProgramSettings is what keeps it from being stored.
    if (k2)
    {
        zeroRadio.EnableButton(kZeroNought, false);
        zeroRadio.EnableButton(kZeroDash, false);
    }

    for (int i = 0; i < 4; ++i)
    {
        marginEdits[i].Attach(this, kMarginIds[i], kFreeTextEditable);
        // Sixteen characters hold any 32-bit number with its sign and the closing null.
        char text[16];
        std::snprintf(text, sizeof text, "%d", margins[i]);
        marginEdits[i].SetText(text);
        new CPMScroll(&marginEdits[i], true);
    }

    autosaveCombo.Attach(this, 2038, kFreeTextEditable);
    autosaveCombo.AddItemWithIntKey("Stäng av", 0);
    // A stored interval outside the fixed choices gets an entry of its own, or there would be
    // nothing to select for it. With 7 minutes none of 5, 10 and 15 matches, so "var 7:e minut" is
    // added last; with 10 the list stays as it is. Zero or less counts as listed, since "Stäng av"
    // covers it.
    bool listed = autosaveMinutes <= 0;
    for (int minutes : {5, 10, 15})
    {
        autosaveCombo.AddItemWithIntKey(IntervalText(minutes), minutes);
        listed = listed || minutes == autosaveMinutes;
    }
    if (!listed)
        autosaveCombo.AddItemWithIntKey(IntervalText(autosaveMinutes), autosaveMinutes);
    // A negative interval selects "Stäng av", whose key is 0, and is therefore stored as 0 after
    // OK.
    autosaveCombo.SelectByIntKey(autosaveMinutes < 0 ? 0 : autosaveMinutes);

    emailEdit.Attach(this, 1634, kFreeTextEditable);
    emailEdit.LimitText(100);
    emailEdit.SetText(email);
    CProgramSession* app = GetProgramSession();
    // Outside the standalone program the address is shown but can't be edited here, and the
    // sign-up link is greyed with it.
    if (app && !app->m_standalone)
    {
        emailEdit.EnableWindow(FALSE);
        if (CWnd* link = GetDlgItem(kSignUpLink))
            link->EnableWindow(FALSE);
    }

    navigatorCheck.Attach(this, 1415);
    navigatorCheck.SetCheck(hideNavigator ? 1 : 0);

    // Sets the button's state for the opening of the dialog; OnUpdateAnnualReportSettings applies
    // the same test on later updates.
    if (CWnd* button = GetDlgItem(kAnnualReportSettings))
        button->EnableWindow(CanEditAnnualReportStyle() ? TRUE : FALSE);
    return TRUE;
}

void CAppSetup::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    // The symbol is drawn with wxWidgets, so it needs the DC of the paint in progress. Without
    // one, or for another control, the default handling takes over.
    wxDC* dc = id == kInfoLineSymbol ? GetCurrentWxPaintDC() : nullptr;
    if (!item || !dc)
    {
        Default();
        return;
    }
    // The desktop theme's information symbol stands for the info line's.
    const CRect r(item->rcItem);
    // The symbol is square and takes the shorter side: an item of 40 x 24 gets a symbol of 24,
    // drawn 8 in from the left.
    const int side = std::min(r.Width(), r.Height());
    wxBitmap symbol = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER, wxSize(side, side));
    if (symbol.IsOk())
        dc->DrawBitmap(symbol, r.left + (r.Width() - symbol.GetWidth()) / 2, r.top + (r.Height() - symbol.GetHeight()) / 2,
                       true);
}

void CAppSetup::OnPercentRates()
{
    RunPercentTableDialog(this);
}

// The two hooks are set before DoModal because the dialog can call them while it is open. The
// result is the dialog's own, handed on to the caller.
int RunPercentTableDialog(CWnd* parent)
{
    CProcDlg dialog(parent);
    // The fetch of 33066 and what follows a new rate file there: the schedules recomputed.
    dialog.m_fetchRates = [](const CString& path) { return DownloadPercentRates(path); };
    dialog.m_refreshSchedules = [] { GetImportExportHost().RefreshSchedules(); };
    return static_cast<int>(dialog.DoModal());
}

// Also false when no style service is registered. OnAnnualReportSettings depends on that: it uses
// the service without a null check once this has answered true.
bool CAppSetup::CanEditAnnualReportStyle()
{
    // The style of a K2 annual closing is fixed.
    return GetStartupRegistry().GetService<CReportStyleSettingsService>() && !IsK2AnnualClosing();
}

void CAppSetup::OnUpdateAnnualReportSettings(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(CanEditAnnualReportStyle() ? TRUE : FALSE);
}

void CAppSetup::OnAnnualReportSettings()
{
    if (!CanEditAnnualReportStyle())
        return;
    GetStartupRegistry().GetService<CReportStyleSettingsService>()->ShowReportStyleSettings(this);
}

// Runs when an edit reports that its input is finished; the low word of wParam is the control's
// id. A margin above kMaxMargin is replaced by that limit in the control itself, so the user sees
// the value that OnOk will read.
LRESULT CAppSetup::OnEditDone(WPARAM wParam, LPARAM)
{
    const int index = MarginIndexOf(static_cast<int>(LOWORD(wParam)));
    if (index < 0)
        return 0;
    CPEdit& edit = marginEdits[index];
    if (ParseMargin(edit.GetText()) > kMaxMargin)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", kMaxMargin);
        edit.SetText(text);
        // The new text is selected again if the user is still in the field, so that typing
        // replaces it.
        if (CWnd::GetFocus() == &edit)
            SelectEditTextOnFocus(&edit);
    }
    return 0;
}

LRESULT CAppSetup::OnLinkClicked(WPARAM wParam, LPARAM)
{
    // Without a configured support address there is no page to sign up on.
    const CString base = GetSupportBaseUrl();
    if (static_cast<int>(LOWORD(wParam)) == kSignUpLink && !base.IsEmpty())
        ShellOpen(base + "User/Signup");
    return 0;
}

void CAppSetup::OnReportSettings()
{
    CProgramSession* app = GetProgramSession();
    CPrintoutFonts& fonts = GetPrintoutFonts();
    // The session's font and size go before those the printouts use now, which serve as the start
    // values when there is no session. The dialog works on these copies, so cancelling it changes
    // neither place.
    CString face = app ? app->m_print.tableFont : fonts.tableFace;
    int size = app ? app->m_print.bodySize : fonts.bodySize;
    if (!RunReportSetup(face, size, this))
        return;
    if (app)
    {
        app->m_print.tableFont = face;
        app->m_print.bodySize = size;
    }
    // The printouts made from now on take them.
    fonts.tableFace = face;
    fonts.bodySize = size;
}

// Copies the controls into the fields and closes with IDOK. The fields are what OnProgramSettings
// reads after DoModal has returned.
void CAppSetup::OnOk()
{
    statusBar = statusBarCheck.IsChecked();
    checkBeforePrint = printCheck.IsChecked();
    checkBeforeLockExport = lockCheck.IsChecked();
    askBeforeStartModify = askCheck.IsChecked();
    for (int i = 0; i < 4; ++i)
        margins[i] = ParseMargin(marginEdits[i].GetText());
    zeroAsNought = zeroRadio.GetSelection() == kZeroNought;
    // Ten minutes is the fallback when the combo has no selected entry, which shows as a negative
    // result.
    int minutes = 10;
    if (autosaveCombo.GetSelectedIntKey(minutes) < 0)
        minutes = 10;
    autosaveMinutes = minutes;
    hideNavigator = navigatorCheck.IsChecked();
    email = emailEdit.GetText();
    EndDialog(IDOK);
}

void OnProgramSettings()
{
    CProgramSession* app = GetProgramSession();
    // The frame may be null when the main window is of another type; the parts that need it are
    // then skipped, while the session's settings are still stored.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!app)
        return;
    CAppSetup dlg(frame);
    dlg.statusBar = app->m_statusBarVisible;
    dlg.checkBeforePrint = app->m_print.checkBeforePrint != 0;
    dlg.checkBeforeLockExport = app->m_print.checkBeforeLockExport != 0;
    dlg.askBeforeStartModify = app->m_print.askBeforeStartModify != 0;
    for (int i = 0; i < 4; ++i)
        dlg.margins[i] = app->m_print.margins[i];
    dlg.email = GetInfolineEmail();
    dlg.zeroAsNought = app->GetZeroBalanceText() == "0";
    // A running frame knows the interval in use; without one it comes from the profile, with 5
    // minutes when nothing is stored there.
    dlg.autosaveMinutes = frame ? frame->autosaveMinutes : GetAppSupport()->GetProfileInt(GetAppSupport()->profileSection, "AutoSave", 5);
    dlg.hideNavigator = app->m_print.hideNavigatorOnReport != 0;
    if (dlg.DoModal() == IDOK)
    {
        app->m_statusBarVisible = dlg.statusBar;
        app->m_print.checkBeforePrint = dlg.checkBeforePrint ? 1 : 0;
        app->m_print.checkBeforeLockExport = dlg.checkBeforeLockExport ? 1 : 0;
        app->m_print.askBeforeStartModify = dlg.askBeforeStartModify ? 1 : 0;
        for (int i = 0; i < 4; ++i)
            app->m_print.margins[i] = dlg.margins[i];
        // The choice is greyed in a K2 annual closing and shows the nought that closing
        // prints: the user's own choice stays as it was.
        if (!IsK2AnnualClosing())
            app->m_print.zeroBalanceText = dlg.zeroAsNought ? "0" : "-";
        // The profile keeps the interval for later runs, and the frame's own copy is what this
        // dialog shows the next time it opens in this run.
        GetAppSupport()->WriteProfileInt(GetAppSupport()->profileSection, "AutoSave", dlg.autosaveMinutes);
        if (frame)
        {
            frame->autosaveMinutes = dlg.autosaveMinutes;
            frame->SetupAutoSave(false);
        }
        // Another address drops the company id tied to the old one, while a mere change of upper
        // and lower case keeps it. The comparison must come before SetInfolineEmail, or it would
        // compare the new address with itself.
        if (dlg.email.CompareNoCase(GetInfolineEmail()) != 0)
            SetMyPageCompanyGuid("");
        SetInfolineEmail(dlg.email);
        const int hide = dlg.hideNavigator ? 1 : 0;
        // Compared before the new value is stored on the next line; afterwards the two would
        // always be equal.
        const bool hideChanged = hide != app->m_print.hideNavigatorOnReport;
        app->m_print.hideNavigatorOnReport = hide;
        // The annual-report page, which would adjust the pane itself, is not part of this
        // program yet: the pane only looks at its visibility again.
        if (hideChanged && frame)
            frame->GetNavigatorBarObject().UpdateBarVisibility();
    }
    // Done after Cancel too, where it shows or hides the status bar by the unchanged setting. The
    // layout is recalculated afterwards because the bar takes up or gives back room in the frame.
    if (frame)
    {
        if (wxStatusBar* bar = frame->GetStatusBar())
            bar->Show(app->m_statusBarVisible);
        frame->RecalcLayout();
    }
}

void RegisterProgramSettingsCommand()
{
    GetStartupRegistry().RegisterCommand(kProgramSettingsCommand, [] { OnProgramSettings(); });
}
