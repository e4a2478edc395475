/*
 * Checks the closing's data object by setting its fields directly and comparing what its methods
 * then answer, from the defaults after a reset to the lock on the closing's folder. Model is
 * another name for the DataTest fixture, whose host decides on write access and unattended running
 * and whose boxes record the messages shown. Answers to a message box have to be queued before the
 * call that shows it. The tests share the object from GetBokfData, except where one needs an
 * object of its own or a second opener.
 */
#include "DataTestSupport.h"

#include <filesystem>

namespace {

using Model = DataTest;

TEST_F(Model, ResetGivesTheDefaults)
{
    CBokfData& data = GetBokfData();
    // Values unlike the defaults go in first. Without them the checks after Reset would also pass
    // if it left these fields alone.
    data.m_BookedSeries = "X";
    data.m_ClosingKind = 2;
    data.AddIdPair(3, 1);
    data.m_TemplateRowRef[2] = 7;
    data.m_SharesText = "1000 aktier";
    GetKontoHanterare().GetOrCreateAccount(1930);
    GetKontoHanterare().SetRowText(1930, "Specifikation");
    data.Reset();
    // A closing made after another was open carries none of its main schedules' row texts.
    EXPECT_EQ(GetKontoHanterare().GetRowText(1930), "");
    EXPECT_EQ(data.m_BookedSeries, "A");
    EXPECT_EQ(data.m_UnbookedSeries, "BE");
    EXPECT_EQ(data.m_ClosingKind, CLOSINGKIND_NONE);
    EXPECT_EQ(data.GetIdPairCount(), 0);
    EXPECT_EQ(data.m_TemplateRowRef[2], -1);
    EXPECT_EQ(data.m_SharesText, "xx aktier");
    EXPECT_EQ(data.m_CompanyOption[4].GetValue(), 1);
    EXPECT_EQ(data.m_LayoutOption2, 2);
    EXPECT_EQ(data.m_ScheduleTreeFlag3, 1);
    EXPECT_EQ(data.m_LegacyCompanyKind, 1);
    // The chart of accounts is held outside CBokfData, yet Reset has to empty it too.
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
    EXPECT_TRUE(GetKontoHanterare().GetRowText(42).IsEmpty());
    EXPECT_EQ(data.m_StandardHeadings[10].accountRanges, "2210-2218");
    EXPECT_EQ(data.m_StandardHeadings[0].xbrlName, "BruttoresultatResultatrakningKostnadsslagsindeladForkortad");
    EXPECT_TRUE(data.m_StandardHeadings[1].xbrlName.IsEmpty());
}

TEST_F(Model, ConfirmStartModifyAndTheLocks)
{
    CBokfData& data = GetBokfData();
    host.writeAccess = false;
    data.m_ClosingLocked.SetValue(1);
    // Without write access the call refuses at once and shows no box. The status text then names
    // the write protection, although the closing is locked as well.
    EXPECT_FALSE(data.ConfirmStartModify(false));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(data.GetWriteStatusText(), "Skrivskyddat");

    host.writeAccess = true;
    data.m_ReportLocked.SetValue(1);
    EXPECT_EQ(data.GetWriteStatusText(), "Låst bokslut/ÅR");

    // Unlocking the annual report leaves the closing locked.
    boxes.QueueButton(1);
    // The argument picks the lock: true asks about the annual report, false about the closing. A
    // yes also marks the data as modified.
    EXPECT_TRUE(data.ConfirmStartModify(true));
    EXPECT_EQ(boxes.LastText(), "Årsredovisningen är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(data.m_ReportLocked.GetValue(), 0);
    EXPECT_EQ(data.m_ClosingLocked.GetValue(), 1);
    EXPECT_TRUE(data.IsModified());
    EXPECT_EQ(data.GetWriteStatusText(), "Låst bokslut");

    // Declining changes nothing; unlocking the closing also unlocks the annual report.
    data.SetModified(false);
    data.m_ReportLocked.SetValue(1);
    // Escape counts as declining, although the box offers just the two labels checked below.
    boxes.QueueEscape();
    EXPECT_FALSE(data.ConfirmStartModify(false));
    EXPECT_FALSE(data.IsModified());
    EXPECT_EQ(boxes.Shown().back().labels, (std::vector<CString>{"&Ja", "&Nej"}));
    boxes.QueueButton(1);
    EXPECT_TRUE(data.ConfirmStartModify(false));
    EXPECT_EQ(data.m_ClosingLocked.GetValue(), 0);
    EXPECT_EQ(data.m_ReportLocked.GetValue(), 0);
    EXPECT_TRUE(data.IsModified());

    // With no lock left the call agrees without asking, so the number of boxes shown stays the
    // same.
    size_t shown = boxes.Shown().size();
    EXPECT_TRUE(data.ConfirmStartModify(false));
    EXPECT_EQ(boxes.Shown().size(), shown);
}

TEST_F(Model, SmallRules)
{
    // Both end days count: 1 July 2012 to 31 December 2013 is 184 + 365 = 549 days, and the leap
    // year 2012 has 366. Without an end date the answer is 365.
    EXPECT_EQ(CBaseBokfData::FiscalYearDays(CPDate(2012, 1, 1), CPDate()).GetValue(), 365);
    EXPECT_EQ(CBaseBokfData::FiscalYearDays(CPDate(2012, 1, 1), CPDate(2012, 12, 31)).GetValue(), 366);
    EXPECT_EQ(CBaseBokfData::FiscalYearDays(CPDate(2012, 7, 1), CPDate(2013, 12, 31)).GetValue(), 549);

    CBokfData& data = GetBokfData();
    // The rate follows the year in which the fiscal year starts, here always on 1 May.
    const std::pair<int, const char*> rates[] = {{2013, "22.00"}, {2014, "22.00"}, {2012, "26.30"},
                                                 {2009, "26.30"}, {2008, "28.00"}};
    for (auto [year, rate] : rates) {
        data.m_FiscalYearStart = CPDate(year, 5, 1);
        EXPECT_EQ(Text(data.CorporateTaxRate()), rate) << year;
    }
    EXPECT_EQ(Text(CBaseBokfData::SmallAmountLimit(2011)), "20000");
    EXPECT_EQ(Text(CBaseBokfData::SmallAmountLimit(2012)), "30000");

    const std::pair<int, int> divisors[] = {{0, 1}, {1, 1000}, {2, 1000000}, {3, 1}};
    for (auto [unit, divisor] : divisors) {
        data.m_BalanceSheetUnit = unit;
        data.m_IncomeStatementUnit = unit;
        EXPECT_EQ(data.BalanceSheetDivisor(), divisor);
        EXPECT_EQ(data.IncomeStatementDivisor(), divisor);
    }

    data.m_FiscalYearStart = CPDate(2013, 1, 1);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    // Nothing matches before a snapshot is taken. Afterwards a new start alone still gives true,
    // because the end is unchanged; once both dates differ from the snapshot the answer is false.
    EXPECT_FALSE(data.SameFiscalYearBoundary());
    data.SnapshotFiscalYear();
    data.m_FiscalYearStart = CPDate(2013, 2, 1);
    EXPECT_TRUE(data.SameFiscalYearBoundary());
    data.m_FiscalYearEnd = CPDate(2014, 1, 31);
    EXPECT_FALSE(data.SameFiscalYearBoundary());

    const std::tuple<int, const char*, const char*> charts[] = {
        {1, "BAS96", "BAS95"}, {2, "BAS2013", "EUBAS"}, {3, "NE2007", "NE2007"}, {0, "", ""}, {7, "", ""}};
    for (auto [type, name, alt] : charts) {
        data.m_ChartType = type;
        EXPECT_EQ(data.GetChartTypeName(), name);
        EXPECT_EQ(data.GetChartTypeNameAlt(), alt);
    }
}

TEST_F(Model, RecentlyOpenedSchedulesNewestFirst)
{
    CBokfData& data = GetBokfData();
    data.OnScheduleOpened(3, 0);
    data.OnScheduleOpened(7, 1);
    // Opening schedule 3 again moves its pair to the front instead of adding a second one. A
    // position past the end gives (-1, -1).
    data.OnScheduleOpened(3, 0);
    EXPECT_EQ(data.GetIdPair(0), std::make_pair(3, 0));
    EXPECT_EQ(data.GetIdPair(1), std::make_pair(7, 1));
    EXPECT_EQ(data.GetIdPair(2), std::make_pair(-1, -1));
    data.RemoveIdPair(3, 0);
    EXPECT_EQ(data.GetIdPairCount(), 1);
}

TEST_F(Model, PathsInTheClosingFolderAndItsBinFolder)
{
    // The folder may end in a slash or not, and the paths come out the same. With an empty name
    // the closing path keeps a slash at its end, while the bin path has none.
    const struct
    {
        const char* folder;
        const char* name;
        const char* closingPath;
        const char* binPath;
    } cases[] = {
        {"/data/AB/2012", "Br.bin", "/data/AB/2012/Br.bin", "/data/AB/2012/bin/Br.bin"},
        {"/data/AB/2012/", "Rr.bin", "/data/AB/2012/Rr.bin", "/data/AB/2012/bin/Rr.bin"},
        {"/data/AB/2012", "", "/data/AB/2012/", "/data/AB/2012/bin"},
    };
    CBokfData data;
    for (const auto& c : cases) {
        data.SetClosingFolder(c.folder);
        EXPECT_EQ(data.MakeClosingFilePath(c.name), c.closingPath) << c.folder << " " << c.name;
        EXPECT_EQ(data.BuildBinFolderPath(c.name), c.binPath) << c.folder << " " << c.name;
    }
}

TEST_F(Model, FolderLockRefusesASecondOpener)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(folder.Path().c_str());
    ASSERT_TRUE(data.LockDataFolder());
    EXPECT_TRUE(data.IsFolderLocked());
    EXPECT_TRUE(data.LockDataFolder()); // held already

    // The second opener lives in the same process, so the lock must also hold between two objects
    // and not just between two programs.
    CBokfData second;
    second.SetClosingFolder(folder.Path().c_str());
    EXPECT_FALSE(second.LockDataFolder());
    EXPECT_EQ(boxes.LastText(), "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.");
    // Running unattended changes only the message: the lock is still refused, but no box is shown.
    host.unattended = true;
    size_t shown = boxes.Shown().size();
    EXPECT_FALSE(second.LockDataFolder());
    EXPECT_EQ(boxes.Shown().size(), shown);

    data.UnlockDataFolder();
    EXPECT_TRUE(second.LockDataFolder());
    second.UnlockDataFolder();
    // The lock file stays on disk after unlocking, so finding it there does not mean that the
    // folder is in use.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/DnLock.dat"));
}

} // namespace
