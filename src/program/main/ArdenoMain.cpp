#include "program/ArdenoApp.h"
// The new-closing guide, the company-form dialog and the removal of the annual report.
#include "company/CompanyTypeDlg.h"
// The action lists of the closing.
#include "company/actions/ActionLists.h"
#include "company/actions/ActionPrint.h"
#include "company/actions/ResAtgardsDlg.h"
#include "company/actions/TrackKontoDlg.h"
#include "company/actions/ActionFile.h"
#include "company/actions/AtgardsDlg.h"
// The closing control: its page, counts, print-central hooks and schedule checks.
#include "company/checks/ClosingControlParts.h"
// The lock page "Lås & Exportera".
#include "company/actions/LockDlg.h"
#include "company/NewClosingCommand.h"
// Backup, restore and the other closing-management commands.
#include "exchange/OnlineServices.h"
#include "exchange/Backup.h"
#include "exchange/AnnualReportRemoval.h"
#include "exchange/AutomationServer.h"
#include "mainwindow/MainFrameBackup.h"
#include "app/Help.h"
#include "app/ProgramUpdate.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "mainwindow/AboutDlg.h"
#include "mainwindow/AppSetup.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainPageView.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/MappingTables.h"
#include "reporteditor/ArBolagTypDlg.h"
#include "reporteditor/ArDlg.h"
#include "schedules/accounts/FixedRowSchedules.h"
#include "schedules/assets/AssetSchedules.h"
#include "sie/BureauStatusLink.h"
#include "sie/assets/AssetImportParts.h"
#include "schedules/balances/BalanceSchedules.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/management/OleAttachments.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "schedules/payroll/PayrollSchedules.h"
#include "schedules/pensiontax/PensionTaxSchedules.h"
#include "schedules/socialsecurity/SocialSecuritySchedules.h"
#include "schedules/tax/TaxSchedules.h"
#include "schedules/vat/VatSchedules.h"
#include "sie/SieParts.h"
#include "exports/ExportServices.h"
#include "sie/accounting/AccountingLinks.h"
#include "mapping/fieldcodes/FieldCodeTables.h"
#include "mapping/server/LocalMappingServer.h"
#include "pages/mapping/MappingTableDialog.h"
#include "pages/mapping/KopplingRefKontrollDlg.h"
#include "reporteditor/ArKopplaRefPreview.h"
#include "app/StartupRegistry.h"
#include "ui/controls/grids/ListHeaderDlg.h"
// The annual report in the print central and its translation dialog.
#include "mainwindow/PrintCommands.h"

#include "platform/gui/FileChooser.h"
#include "platform/text/CodePage.h"

#include <wx/app.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The annual-report editor's check of note mapping references is the mapping layer's printout.
class CMappingReferenceCheck : public CKopplaRefCheckService
{
public:
    void ShowPreview(CWnd* /*parent*/, const CString& exportText) override { ShowMappingReferenceCheck(exportText); }
};

// The classes of every schedule type the program has, in the schedule registry.
void RegisterScheduleFamilies()
{
    RegisterMainScheduleType();
    RegisterAttachmentScheduleType();
    RegisterGenericScheduleTypes();
    RegisterPayrollSchedules();
    RegisterSocialSecuritySchedules();
    RegisterPensionTaxSchedules();
    RegisterAssetSchedules();
    RegisterBalanceSchedules();
    RegisterTaxSchedules();
    RegisterFixedRowSchedules();
    RegisterVatSchedules();
}

// Every part the program registers at its start, also in a headless automation start.
void RegisterProgramParts()
{
    // The application object, also of a headless automation start.
    RegisterApplicationMaker();
    RegisterScheduleFamilies();
    RegisterFieldCodeTexts();
    RegisterMappingServer();
    RegisterScheduleClosingHosts();
    RegisterColumnSearchPopup();
    RegisterScheduleWindow();
    RegisterMainWindow();
    // The main window's pages
    RegisterMainPageViews();
    RegisterAccountPages();
    RegisterAccountPageHosts();
    // The closing control, before the main window's schedule host, which forwards the
    // schedules' checks to it.
    RegisterClosingControl();
    // Backup, restore and the other closing-management commands.
    RegisterExchange();
    // The online services: their settings at start, "Min sida"'s lookups, the connection probe.
    RegisterOnlineServices();
    RegisterClosingManagementCommands();
    // Help and online support, and the program update.
    RegisterHelpCommands();
    RegisterProgramUpdateCommands();
    RegisterAboutCommand();
    RegisterProgramSettingsCommand();
    // The schedule list page and frame, and the main window's schedule host over the others.
    RegisterScheduleListParts();
    // The SIE writer and the SIE import commands.
    RegisterSieParts();
    RegisterAccountingLinks();
    // The new-closing guide (command 33062).
    RegisterNewClosingCommand();
    // The stored mapping tables of a new closing and of the SIE import.
    RegisterMappingTables();
    // The mapping dialog (command 32853 and the new-closing guide's button).
    RegisterMappingTableDialog();
    static CMappingReferenceCheck referenceCheck;
    GetStartupRegistry().RegisterService<CKopplaRefCheckService>(&referenceCheck);
    // The company-form dialog of the open and the removal of the annual report (33123).
    RegisterCompanyParts();
    // The whole removal of the annual report, around the company library's.
    RegisterAutomationParts();
    // The annual-report editor's question how a new report is made.
    RegisterReportEditorParts();
    // The annual-report editor as page 13002's dialog.
    RegisterAnnualReportEditor();
    RegisterActionLists();
    // The shipped templates of standard actions, the action pages and their print.
    RegisterActionTemplateLoader();
    RegisterActionPages();
    RegisterActionListPrinting();
    // The account-analysis window (33018) and the seams that follow the user's account.
    RegisterAccountAnalysisWindow();
    // The action file of commands 33124 and 33131.
    RegisterActionFile();
    // The schedule action dialogs of command 33053 (Ctrl+Å).
    RegisterScheduleActionDialogs();
    // The exports to the audit, tax, group and analysis products (33044, 33067, 33090).
    RegisterClosingExports();
    // Page 14003, "Lås & Exportera".
    RegisterLockPage();
    // The fixed-asset register import (33076) and the chart page's balance-source question.
    RegisterAssetImportParts();
    // The bureau product's monitoring view (33088), outside stand-alone mode only.
    RegisterBureauStatusLink();
    // The import and export commands: last, so that the services they need are registered.
    RegisterImportExportCommands();
    // The annual report in the print central and its translation dialog.
    RegisterReportTranslation();
}

} // namespace

class CArdenoWxApp : public wxApp
{
public:
    // Made before the window system starts: its own texts in the choosers are Swedish too.
    CArdenoWxApp() { UseSwedishDesktopTexts(); }

    bool OnInit() override
    {
        RegisterProgramParts();
        // The arguments in the program's text form (cp1252).
        std::vector<CString> args;
        for (int i = 0; i < argc; ++i)
            args.push_back(Utf8ToAnsi(argv[i].utf8_string()));
        std::vector<char*> pointers;
        for (CString& a : args)
            pointers.push_back(a.GetBuffer());
        m_app = std::make_unique<CArdenoApp>();
        return m_app->InitInstance(JoinCommandLine(argc, pointers.data())) != FALSE;
    }

    int OnExit() override
    {
        int code = m_app ? m_app->ExitInstance() : 0;
        m_app.reset();
        return code;
    }

private:
    std::unique_ptr<CArdenoApp> m_app;
};

wxIMPLEMENT_APP_NO_MAIN(CArdenoWxApp);

// The automation server and its command-line client are decided before the toolkit starts:
// they make no window-system call at all. An ordinary start writes the automation object's
// registry entries there too, and goes on into the toolkit.
int main(int argc, char** argv)
{
    int exitCode = 0;
    if (HandleAutomationCommandLine(argc, argv, [] { RegisterProgramParts(); }, exitCode))
        return exitCode;
    // "Min sida"'s web view paints in software: composited, on a display without graphics
    // acceleration it never repaints what a closed window uncovered (the welcome dialog stays
    // behind it as a ghost until the window is resized). The engine reads the setting as the
    // toolkit starts; a setting of the user's own stands.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    return wxEntry(argc, argv);
}
