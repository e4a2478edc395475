// The rules of "Lås & Exportera": the lock question with the closing control's counts, the
// stamps and their status texts, unlocking, leaving the page and the combined export.

#include "LockPageTestSupport.h"

namespace {

const char kQuestion[] = "Bokslutskontrollen innehåller 2 fel och 1 varning.\r\n\r\nVill du ändå låsa?";

} // namespace

// Locking the closing: the question with the counts and what each answer leaves.
TEST_F(LockPageTest, LockingTheClosingAsksWithTheCountsAndEachAnswerLeavesItsLock)
{
    struct Case
    {
        const char* what;
        bool checkFirst;
        int answer;  // 0: no question expected
        bool refresh;
        int closing;
        bool stamped;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Nej", true, 2, true, 0, false, {}},
        {"Gå till bokslutskontrollen", true, 3, false, 0, false, {"page 14002"}},
        {"Ja", true, 1, true, 1, true, {}},
        {"no check before locking", false, 0, true, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetBokfData().m_ClosingLocked.SetValue(0);
        GetBokfData().m_StatusStamps = {};
        GetBokfData().SetModified(false);
        host.calls.clear();
        host.checkFirst = c.checkFirst;
        const size_t shownBefore = boxes.Shown().size();
        if (c.answer)
            boxes.QueueButton(c.answer);
        EXPECT_EQ(ChangeClosingLock(true), c.refresh);
        EXPECT_EQ(Closing(), c.closing);
        EXPECT_EQ(host.calls, c.calls);
        if (c.answer) {
            ASSERT_EQ(boxes.Shown().size(), shownBefore + 1);
            EXPECT_EQ(std::string(boxes.LastText()), kQuestion);
        } else {
            EXPECT_EQ(boxes.Shown().size(), shownBefore);
        }
        EXPECT_EQ(ClosingStatus(), c.stamped ? "Låst av: AB " + Today() : "");
        EXPECT_EQ(GetBokfData().IsModified(), c.stamped);
    }
}

TEST_F(LockPageTest, UnlockingTheClosingUnlocksTheReportAndClearsBothStamps)
{
    // The annual report of an unlocked closing locks the closing first, with the same question.
    boxes.QueueButton(1);
    ChangeReportLock(true);
    EXPECT_EQ(std::string(boxes.LastText()), kQuestion);
    EXPECT_EQ(Closing(), 1);
    EXPECT_EQ(Report(), 1);
    EXPECT_EQ(ClosingStatus(), "Låst av: AB " + Today());
    EXPECT_EQ(ReportStatus(), "Låst av: AB " + Today());

    ChangeClosingLock(false);
    EXPECT_EQ(Closing(), 0);
    EXPECT_EQ(Report(), 0);
    for (int stamp : {STAMP_CLOSING_LOCKED_USER, STAMP_CLOSING_LOCKED_DATE, STAMP_REPORT_LOCKED_USER,
                      STAMP_REPORT_LOCKED_DATE})
        EXPECT_TRUE(GetBokfData().m_StatusStamps[static_cast<size_t>(stamp)].IsEmpty()) << stamp;
    EXPECT_EQ(host.calls, (std::vector<std::string>{"schedules"}));

    // "Nej" to the question leaves both unlocked.
    boxes.QueueButton(2);
    ChangeReportLock(true);
    EXPECT_EQ(Closing(), 0);
    EXPECT_EQ(Report(), 0);
    EXPECT_EQ(ReportStatus(), "");
}

TEST_F(LockPageTest, LeavingWithOnlyTheReportLockedLocksTheClosingAndTellsTheFrame)
{
    CBokfData& data = GetBokfData();
    data.m_ReportLocked.SetValue(1);
    LeaveLockPage(0, 0);
    EXPECT_EQ(Closing(), 1);
    EXPECT_TRUE(data.IsModified());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"frame"}));
    data.SetModified(false);
    LeaveLockPage(1, 1);
    EXPECT_FALSE(data.IsModified());
}

TEST_F(LockPageTest, AnExportStampNeedsBothItsSignatureAndItsDate)
{
    auto& stamps = GetBokfData().m_StatusStamps;
    stamps[STAMP_SIE_POSTING_USER] = "AB";
    EXPECT_EQ(std::string(ExportStatusText(STAMP_SIE_POSTING_USER, STAMP_SIE_POSTING_DATE)), "");
    stamps[STAMP_SIE_POSTING_DATE] = "2014-01-02";
    EXPECT_EQ(std::string(ExportStatusText(STAMP_SIE_POSTING_USER, STAMP_SIE_POSTING_DATE)),
              "Exporterad av: AB 2014-01-02");
    // A lock stamp shows only while the lock is set.
    stamps[STAMP_CLOSING_LOCKED_USER] = "AB";
    stamps[STAMP_CLOSING_LOCKED_DATE] = "2014-01-02";
    EXPECT_EQ(std::string(LockStatusText(false, STAMP_CLOSING_LOCKED_USER, STAMP_CLOSING_LOCKED_DATE)), "");
}

// "Exporten är klar." only when both exports succeed; nothing without the export services or in
// stand-alone mode.
TEST_F(LockPageTest, TheCombinedExportTellsDoneOnlyWhenBothSucceed)
{
    host.standalone = false;
    EXPECT_FALSE(RunCombinedExport());
    CRecordingExports exports;
    GetStartupRegistry().ReplaceService<CClosingExports>(&exports);
    struct Case
    {
        bool audit, other, done;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        exports.calls.clear();
        exports.auditOk = c.audit;
        exports.otherOk = c.other;
        const size_t before = boxes.Shown().size();
        EXPECT_EQ(RunCombinedExport(), c.done);
        EXPECT_EQ(exports.calls, (std::vector<std::string>{"audit '' silent", "other ''"}));
        EXPECT_EQ(boxes.Shown().size(), before + (c.done ? 1 : 0));
        if (c.done) {
            EXPECT_EQ(std::string(boxes.LastText()), "Exporten är klar.");
        }
    }
    host.standalone = true;
    exports.calls.clear();
    EXPECT_FALSE(RunCombinedExport());
    EXPECT_TRUE(exports.calls.empty());
}

TEST_F(LockPageTest, AReadOnlyClosingKeepsItsLockBoxes)
{
    EXPECT_TRUE(LockBoxesMayChange());
    DataTest::host.writeAccess = false;
    EXPECT_FALSE(LockBoxesMayChange());
    DataTest::host.writeAccess = true;
}

// Started by the bureau product, locking an annual closing asks whether its status there becomes
// "Färdigställd"; "Ja" reports it for the closing's period with the user's signature.
TEST_F(LockPageTest, LockingAnAnnualClosingReportsItsBureauStatusOnYes)
{
    CRecordingStatusLink link;
    GetStartupRegistry().ReplaceService<CBureauStatusLink>(&link);
    CBokfData& data = GetBokfData();
    data.SetPeriodType(PERIODTYPE_ANNUAL);
    ASSERT_TRUE(data.m_FiscalYearStart.SetFromString("2013-01-01"));
    ASSERT_TRUE(data.m_PeriodEnd.SetFromString("2013-12-31"));
    host.standalone = false;
    host.checkFirst = false;
    struct Case
    {
        const char* what;
        int answer;
        std::vector<std::string> reports;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Ja", 1, {"2013-01-01 2013-12-31 AB"}, {}},
        {"Nej", 2, {}, {}},
        {"Visa aktivitet", 3, {}, {"command 33088"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.m_ClosingLocked.SetValue(0);
        link.reports.clear();
        host.calls.clear();
        boxes.QueueButton(c.answer);
        const size_t before = boxes.Shown().size();
        EXPECT_TRUE(ChangeClosingLock(true));
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        EXPECT_EQ(std::string(boxes.LastText()), "Vill du ändra bokslutstatus i Tovra Fennick till \"Färdigställd\"?");
        EXPECT_EQ(link.reports, c.reports);
        EXPECT_EQ(host.calls, c.calls);
        // Whatever the answer, the closing is locked and stamped.
        EXPECT_EQ(Closing(), 1);
        EXPECT_EQ(ClosingStatus(), "Låst av: AB " + Today());
    }

    // Neither in stand-alone mode nor for a closing of another kind is the status asked.
    for (bool standalone : {true, false}) {
        host.standalone = standalone;
        data.SetPeriodType(standalone ? PERIODTYPE_ANNUAL : PERIODTYPE_INTERIM);
        data.m_ClosingLocked.SetValue(0);
        link.reports.clear();
        const size_t before = boxes.Shown().size();
        EXPECT_TRUE(ChangeClosingLock(true));
        EXPECT_EQ(boxes.Shown().size(), before) << standalone;
        EXPECT_TRUE(link.reports.empty());
    }
}
