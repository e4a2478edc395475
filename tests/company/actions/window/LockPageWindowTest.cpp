// "Lås & Exportera" as the page itself on the test display: the export buttons offered only with
// the export services, what each button runs and the page shown again after it, and a read-only
// closing whose lock boxes do not move.

#include "../LockPageTestSupport.h"

#include "app/ModalContainerDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogContext.h"

#include <cstdio>
#include <functional>

namespace {

class LockPageWindow : public LockPageTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        LockPageTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ResetDialogLibrary();
        LockPageTest::TearDown();
    }

    // Shows the page in the modal container; the script drives it, then the container is cancelled.
    static void RunPage(const std::function<void(CLockDlg&, CDialogDriver&)>& script)
    {
        CLockDlg page;
        CModalContainerDlg container(&page);
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(page);
            script(page, driver);
            d.EndDialog(IDCANCEL);
        });
        container.DoModal();
    }
    static bool Enabled(CDialogDriver& driver, int id)
    {
        CWnd* item = driver.Item(id);
        return item && item->IsWindowEnabled();
    }
};

} // namespace

// Without the export services the audit export, the export to the other products and the two
// together are not offered; with recording ones each button runs its exports and shows the page
// again. The posting orders to an SIE file follow the main window's command 33042.
TEST_F(LockPageWindow, EachButtonRunsItsExportOrCommandAndShowsThePageAgain)
{
    host.standalone = false;
    struct Case
    {
        const char* what;
        bool services;
        int button;
        bool enabled;
        std::vector<std::string> exports;
        std::vector<std::string> calls;
        const char* message; // null: no message
        bool standalone = false;
    };
    const Case cases[] = {
        {"1005 without services", false, IDC_LOCK_EXPORT_ALL, false, {}, {}, nullptr},
        {"2738 without services", false, IDC_LOCK_EXPORT_OTHER, false, {}, {}, nullptr},
        {"1909 without services", false, IDC_LOCK_AUDIT, false, {}, {}, nullptr},
        {"1005", true, IDC_LOCK_EXPORT_ALL, true, {"audit '' silent", "other ''"}, {"page 14003"}, "Exporten är klar."},
        {"2738", true, IDC_LOCK_EXPORT_OTHER, true, {"other ''"}, {"page 14003"}, nullptr},
        {"1909", true, IDC_LOCK_AUDIT, true, {"audit '' interactive"}, {"page 14003"}, nullptr},
        {"8084", false, IDC_LOCK_SIE_POSTING, true, {}, {"command 33042", "page 14003"}, nullptr},
        // Its command is not enabled in the recording main window.
        {"8085", true, IDC_LOCK_PROGRAM_POSTING, false, {}, {}, nullptr},
        // Stand-alone, the combined export has nothing to run; the others stay.
        {"1005 stand-alone", true, IDC_LOCK_EXPORT_ALL, false, {}, {}, nullptr, true},
        {"2738 stand-alone", true, IDC_LOCK_EXPORT_OTHER, true, {"other ''"}, {"page 14003"}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.standalone = c.standalone;
        CRecordingExports exports;
        if (c.services)
            GetStartupRegistry().ReplaceService<CClosingExports>(&exports);
        else
            GetStartupRegistry().RemoveService<CClosingExports>();
        host.calls.clear();
        const size_t before = boxes.Shown().size();
        bool enabled = !c.enabled;
        RunPage([&](CLockDlg&, CDialogDriver& driver) {
            enabled = Enabled(driver, c.button);
            if (enabled)
                driver.Click(c.button);
        });
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(exports.calls, c.exports);
        EXPECT_EQ(host.calls, c.calls);
        if (c.message) {
            ASSERT_EQ(boxes.Shown().size(), before + 1);
            EXPECT_EQ(std::string(boxes.LastText()), c.message);
        } else {
            EXPECT_EQ(boxes.Shown().size(), before);
        }
        GetStartupRegistry().RemoveService<CClosingExports>();
    }
}

// The page's "Lås &Bokslut" with "Ja" to the question locks and shows the stamp; a read-only
// closing keeps both boxes and asks nothing.
TEST_F(LockPageWindow, TheLockBoxLocksThroughThePageAndAReadOnlyClosingKeepsItsBoxes)
{
    struct Case
    {
        const char* what;
        bool writable;
        int closing;
        const char* status;
    };
    const std::string stamp = "Låst av: AB " + Today();
    const Case cases[] = {
        {"writable", true, 1, stamp.c_str()},
        {"read-only", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetBokfData().m_ClosingLocked.SetValue(0);
        GetBokfData().m_ReportLocked.SetValue(0);
        GetBokfData().m_StatusStamps = {};
        DataTest::host.writeAccess = c.writable;
        const size_t before = boxes.Shown().size();
        if (c.writable)
            boxes.QueueButton(1);
        UINT closingBox = 0, reportBox = 0;
        std::string status;
        RunPage([&](CLockDlg& page, CDialogDriver& driver) {
            driver.Click(IDC_LOCK_CLOSING);
            driver.Click(IDC_LOCK_REPORT);
            closingBox = page.IsDlgButtonChecked(IDC_LOCK_CLOSING);
            reportBox = page.IsDlgButtonChecked(IDC_LOCK_REPORT);
            status = driver.Text(IDC_LOCK_CLOSING_STATUS).GetString();
        });
        DataTest::host.writeAccess = true;
        EXPECT_EQ(Closing(), c.closing);
        EXPECT_EQ(Report(), c.closing);
        EXPECT_EQ(closingBox, static_cast<UINT>(c.closing ? BST_CHECKED : BST_UNCHECKED));
        EXPECT_EQ(reportBox, static_cast<UINT>(c.closing ? BST_CHECKED : BST_UNCHECKED));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(boxes.Shown().size(), before + (c.writable ? 1 : 0));
    }
}

// A finished closing on the page: both locks with their "Låst av" lines and the stamps of two
// exports; an export stamp without its date shows nothing (screenshot las-exportera.png).
TEST_F(LockPageWindow, ALockedAndExportedClosingShowsWhoLockedAndExportedIt)
{
    CBokfData& data = GetBokfData();
    data.m_ClosingLocked.SetValue(1);
    data.m_ReportLocked.SetValue(1);
    auto& stamps = data.m_StatusStamps;
    stamps[STAMP_CLOSING_LOCKED_USER] = "KL";
    stamps[STAMP_CLOSING_LOCKED_DATE] = "2013-02-14";
    stamps[STAMP_REPORT_LOCKED_USER] = "ÅÖ";
    stamps[STAMP_REPORT_LOCKED_DATE] = "2013-02-15";
    stamps[STAMP_SIE_POSTING_USER] = "KL";
    stamps[STAMP_SIE_POSTING_DATE] = "2013-02-16";
    stamps[STAMP_AUDIT_USER] = "ÅÖ";
    stamps[STAMP_AUDIT_DATE] = "2013-02-17";
    stamps[STAMP_EXPORT_USER] = "KL";
    CRecordingExports exports;
    GetStartupRegistry().ReplaceService<CClosingExports>(&exports);
    const std::string shot = std::string(GetTestProgramFolder().GetString()) + "/las-exportera.png";
    std::remove(shot.c_str());
    std::vector<std::string> texts;
    UINT closingBox = 0, reportBox = 0;
    RunPage([&](CLockDlg& page, CDialogDriver& driver) {
        for (int id : {IDC_LOCK_CLOSING_STATUS, IDC_LOCK_REPORT_STATUS, IDC_LOCK_EXPORT_STATUS, IDC_LOCK_SIE_STATUS,
                       IDC_LOCK_PROGRAM_STATUS, IDC_LOCK_AUDIT_STATUS, IDC_LOCK_SEND_STATUS})
            texts.push_back(driver.Text(id).GetString());
        closingBox = page.IsDlgButtonChecked(IDC_LOCK_CLOSING);
        reportBox = page.IsDlgButtonChecked(IDC_LOCK_REPORT);
        EXPECT_TRUE(driver.SaveScreenshot(shot.c_str()));
    });
    EXPECT_EQ(closingBox, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(reportBox, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(texts, (std::vector<std::string>{"Låst av: KL 2013-02-14", "Låst av: ÅÖ 2013-02-15", "",
                                               "Exporterad av: KL 2013-02-16", "", "Exporterad av: ÅÖ 2013-02-17",
                                               ""}));
    // Showing the page runs no export.
    EXPECT_TRUE(exports.calls.empty());
}
