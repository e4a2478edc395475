/*
 * Stands in for what the lock functions reach outside the closing's data, so a test can choose
 * what they are told and read back what they called. The fixture installs the page host and the
 * counts for each test; the exports and the status link take effect only once a test registers
 * them. Calls are kept as plain text in vectors that the tests compare whole, so both wording and
 * order matter. The fixture's host member hides the one of DataTest, which a test reaches as
 * DataTest::host.
 */
#pragma once

// The lock page's fixture: the closing in memory with a recording page host, fixed closing-control
// counts and, when a test registers them, recording exports and a recording bureau status link.

#include "../../data/DataTestSupport.h"

#include "app/StartupRegistry.h"
#include "company/actions/LockDlg.h"
#include "mainwindow/BureauStatusService.h"
#include "mainwindow/ClosingControlCount.h"
#include "mainwindow/ClosingExports.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


// Only the calls that act leave a line in calls; the queries answer without a trace, so a test's
// expected list holds effects alone.
class CRecordingLockHost : public CLockPageHost
{
public:
    void ShowPage(int pageId) override { calls.push_back("page " + std::to_string(pageId)); }
    void SendCommand(unsigned commandId) override { calls.push_back("command " + std::to_string(commandId)); }
    bool IsCommandEnabled(unsigned commandId) override { return commandId == 33042; }
    void RefreshAllSchedules() override { calls.push_back("schedules"); }
    void UpdateMainWindowState() override { calls.push_back("frame"); }
    bool IsStandalone() override { return standalone; }
    bool CheckBeforeLock() override { return checkFirst; }
    CString GetUserSignature() override { return "AB"; }

    // Stand-alone by default, which keeps the bureau status question and the combined export out
    // of tests that do not turn it off.
    bool standalone = true;
    bool checkFirst = true;
    std::vector<std::string> calls;
};

class CFixedCounts : public CClosingControlService
{
public:
    bool CountFindings(int& e, int& w) override
    {
        e = errors;
        w = warnings;
        return true;
    }
    bool ChartFindings(std::vector<CClosingFinding>&) override { return false; }
    bool TemplateFindings(std::vector<CClosingFinding>&) override { return false; }
    // The expected lock question spells these out as "2 fel och 1 varning", so a new default here
    // changes that text too.
    int errors = 2;
    int warnings = 1;
};

class CRecordingExports : public CClosingExports
{
public:
    bool ExportAuditTransferFile(const CString& path, bool interactive) override
    {
        // The quotes make an empty path visible: a silent export without one reads "audit ''
        // silent".
        calls.push_back("audit '" + std::string(path) + "' " + (interactive ? "interactive" : "silent"));
        return auditOk;
    }
    bool ExportToOtherPrograms(const CString& path) override
    {
        calls.push_back("other '" + std::string(path) + "'");
        return otherOk;
    }
    bool OnExportToOtherPrograms(const CString&) override { return true; }
    bool auditOk = true;
    bool otherOk = true;
    std::vector<std::string> calls;
};

class CRecordingStatusLink : public CBureauStatusLink
{
public:
    CString GetClientStatusText() override { return CString(); }
    bool ReportClosingFinished(const CString& startDate, const CString& endDate, const CString& signature) override
    {
        reports.push_back(std::string(startDate) + " " + std::string(endDate) + " " + std::string(signature));
        return true;
    }
    std::vector<std::string> reports;
};

class LockPageTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_previous = SetLockPageHost(&host);
        GetStartupRegistry().ReplaceService<CClosingControlService>(&counts);
        GetBokfData().m_IsOpen = 1;
        GetBokfData().SetModified(false);
    }
    void TearDown() override
    {
        // The exports and the status link are locals of the test body and already destroyed here,
        // so the registry must let go of them before anything asks for them again.
        GetStartupRegistry().RemoveService<CClosingControlService>();
        GetStartupRegistry().RemoveService<CClosingExports>();
        GetStartupRegistry().RemoveService<CBureauStatusLink>();
        SetLockPageHost(m_previous);
        DataTest::TearDown();
    }
    static int Closing() { return GetBokfData().m_ClosingLocked.GetValue(); }
    static int Report() { return GetBokfData().m_ReportLocked.GetValue(); }
    static std::string ClosingStatus()
    {
        // The current lock is passed along with the stamps, since stamps left behind give an empty
        // text while the lock is off.
        return LockStatusText(Closing() != 0, STAMP_CLOSING_LOCKED_USER, STAMP_CLOSING_LOCKED_DATE).GetString();
    }
    static std::string ReportStatus()
    {
        return LockStatusText(Report() != 0, STAMP_REPORT_LOCKED_USER, STAMP_REPORT_LOCKED_DATE).GetString();
    }
    static std::string Today() { return std::string(CPDate::CPDateToday().FormatDate(2, '-')); }

    CRecordingLockHost host;
    CFixedCounts counts;

private:
    CLockPageHost* m_previous = nullptr;
};
