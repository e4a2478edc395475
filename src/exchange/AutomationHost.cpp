// The automation server's host in the running program: the main frame's open, and the
// application's data folder and client-manager flag. A program that runs headless has no main
// window; its frame is an object without a window, so that the open keeps its one code path.

#include "exchange/AutomationApplication.h"

#include "app/ArdenoApp.h"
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
        CArdenoApp* app = GetArdenoApp();
        return app ? app->m_activeData.dataFolder : CString();
    }

    void SetCurrentDataFolder(const CString& folder) override
    {
        if (CArdenoApp* app = GetArdenoApp())
            app->m_activeData.dataFolder = folder;
    }

    void SetClientManagerMode(bool on) override
    {
        if (CArdenoApp* app = GetArdenoApp())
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

std::shared_ptr<void> MakeHeadlessApplication()
{
    // The application object without its start: no window, no display, only the flags by which
    // the program's parts know that nobody is there (boxes collected, no progress dialog, the
    // exports' texts answered instead of shown).
    auto app = std::make_shared<CArdenoApp>();
    app->m_automation = true;
    app->m_startMode = StartMode::Automation;
    app->m_standalone = true;
    return app;
}
