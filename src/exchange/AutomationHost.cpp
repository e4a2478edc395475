// The automation server's host in the running program: the main frame's open, and the
// application's data folder and client-manager flag. A program that runs headless has no main
// window; its frame is an object without a window, so that the open keeps its one code path.

#include "exchange/AutomationApplication.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "platform/gui/SystemInfo.h"
#include "app/KHAppData.h"
#include "app/StartupRegistry.h"
#include "app/WebServiceAddresses.h"
#include "platform/os/FileSystem.h"
#include "system/AppSupport.h"
#include "system/CacheFile.h"
#include "system/Path.h"
#include "values/Date.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/OpenDlg.h"

#include <memory>

namespace {

class CProgramAutomationHost : public CAutomationHost
{
public:
    int OpenClosing(const CString& folder, bool customerLayout, CString& message, const CString& companyFolder,
                    bool exportForm) override
    {
        CMainFrame* frame = GetMainFrame();
        if (!frame) {
            if (!m_headlessFrame)
                m_headlessFrame = std::make_unique<CMainFrame>();
            frame = m_headlessFrame.get();
        }
        return frame->DoFileOpen(folder, false, customerLayout, true, message, false, CString(), companyFolder,
                                 false, exportForm ? 1 : 0);
    }

    CString GetCurrentDataFolder() override
    {
        CProgramSession* app = GetProgramSession();
        return app ? app->m_activeData.dataFolder : CString();
    }

    void SetCurrentDataFolder(const CString& folder) override
    {
        if (CProgramSession* app = GetProgramSession())
            app->m_activeData.dataFolder = folder;
    }

    void SetClientManagerMode(bool on) override
    {
        if (CProgramSession* app = GetProgramSession())
            app->m_standalone = on;
    }

    std::vector<std::pair<CString, CString>> ListCompanyClosings(const CString& root) override
    {
        // A company file that names no company stands as a blank.
        const CCompanyLists lists = ListCompanies(root, ' ');
        std::vector<std::pair<CString, CString>> companies;
        const int count = lists.Count();
        for (int i = 0; i < count; ++i)
            companies.emplace_back(CompanyListField(lists.folders, i), CompanyListField(lists.names, i));
        return companies;
    }

    bool IsClosingFolder(const CString& folder) override { return ::IsClosingFolder(folder); }

private:
    std::unique_ptr<CMainFrame> m_headlessFrame;
};

} // namespace

CAutomationHost& GetDefaultAutomationHost()
{
    static CProgramAutomationHost host;
    return host;
}

std::shared_ptr<void> MakeHeadlessApplication(const CString& commandLine)
{
    // The application object with the parts of an ordinary start that involve no window: the
    // settings file and section, the start parameters and the stored settings, then only the
    // flags by which the program's parts know that nobody is there (boxes collected, no
    // progress dialog, the exports' texts answered instead of shown). No display, no frame
    // window, no compact style, no colours.
    std::shared_ptr<CProgramSession> app = MakeApplicationObject();
    CAppSupport* support = GetAppSupport();
    CWinApp* winApp = AfxGetApp();
    if (!app || !support || !winApp)
        return nullptr;
    app->m_cmdLine = commandLine;
    app->m_automation = true;
    SetAppCommandLine(commandLine);
    support->Initialize();
    winApp->m_pszProfileName = support->profilePath;
    if (auto* step = GetStartupRegistry().GetService<CWebServiceStartupStep>())
        step->InitWebServiceSettings();

    app->m_launcherData.loading = true;
    switch (app->m_launcherData.ReadStartParameters(commandLine, GetProgramCommonFolder())) {
    case CKHAppData::Result::Standalone:
        app->m_standalone = true;
        break;
    case CKHAppData::Result::Launcher:
        app->m_standalone = false;
        if (!SetCurrentDirectory(app->m_launcherData.dataFolder)) {
            CreateFolderPath(app->m_launcherData.dataFolder);
            SetCurrentDirectory(app->m_launcherData.dataFolder);
        }
        break;
    case CKHAppData::Result::PrivatePerson:
    case CKHAppData::Result::Refused:
        // An ordinary start would end here too; its texts are collected, nobody reads them.
        app->m_launcherData.loading = false;
        return nullptr;
    }
    support->dataFolder = app->m_launcherData.dataFolder;
    app->m_activeData.Assign(app->m_launcherData);
    if (app->m_standalone) {
        app->m_activeData.writePermission = 1;
        app->m_activeData.signature = support->GetProfileString(support->profileSection, "Signatur", "");
    }
    app->m_launcherData.loading = false;
    app->m_activeData.loading = false;
    RegisterCompanyDataSection(&app->m_activeData, &app->m_launcherData);

    app->ReadSettings();
    g_bCacheFiles = support->GetProfileInt(support->profileSection, "CacheFile", 1) != 0;
    TwoDigitYearMode = 2;
    TwoDigitYearPivot = 2051;
    app->m_startMode = StartMode::Automation;
    app->m_started = true;
    return app;
}

void CloseHeadlessApplication()
{
    // What the main frame's close does in a program without windows: the settings are written,
    // nothing else (the closings the methods opened were reset without saving).
    CProgramSession* app = GetProgramSession();
    if (app && app->m_automation && app->m_started)
        app->WriteSettings();
}
