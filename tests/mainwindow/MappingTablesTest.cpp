// The stored mapping tables of the new closing's guide, over the grid data and the program's
// mapping server: a shared copy saved for an earlier year is found and laid onto the chart.

#include "mainwindow/MappingTables.h"

#include "../platform/os/TempHome.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "pages/mapping/KopplingsGridData.h"
#include "mapping/KopplingsTabell.h"
#include "mainwindow/ImportExportCommands.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers 1 for the company form while a test runs; everything else falls back to what CDataHost
// itself does.
class CFormOneHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

class EarlierMappingTable : public TempHomeTest
{
protected:
    // The host and the message box display go in before the models are reset. Any registered
    // CMappingTables is removed before RegisterMappingTables runs, so a service left by another
    // test is not reused.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_previousHost = SetDataHost(&m_host);
        SetMessageBoxDisplay(&m_boxes);
        ResetClosingModel();
        ResetMappingLibrary();
        GetStartupRegistry().RemoveService<CMappingTables>();
        RegisterMappingTables();
        // The organisation number and the earlier year, 2012-01-01 to 2012-12-31, have to agree
        // with what SaveCopyOf2012 stores, or the lookup has no matching copy.
        m_guide = {"Testab", "5560000001", "2013-01-01", "2013-12-31", "2012-01-01", "2012-12-31"};
    }
    void TearDown() override
    {
        // A message box shown at any point in the test fails it here, with its last text as the
        // explanation.
        EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.LastText().GetString();
        GetStartupRegistry().RemoveService<CMappingTables>();
        ResetClosingModel();
        ResetMappingLibrary();
        SetMessageBoxDisplay(nullptr);
        // m_host dies with the fixture, so the global host pointer must be put back first.
        SetDataHost(m_previousHost);
        TempHomeTest::TearDown();
    }

    // The parameter works as a flag, not as an account number: FillChart(1) gives 1510 the base
    // account 1510, while FillChart(0) gives it 0, meaning unmapped.
    static void FillChart(int base)
    {
        GetKontoHanterare().Clear();
        for (auto [number, name] : {std::pair<int, const char*>{1510, "Kundfordringar"}, {1930, "Företagskonto"},
                                    {3001, "Försäljning"}}) {
            CKonto& account = *GetKontoHanterare().GetOrCreateAccount(number);
            account.m_Name = name;
            account.m_BaseAccount = base ? number : 0;
        }
    }

    // The chart mapped onto itself, saved as the shared copy of 2012 with the chart type.
    void SaveCopyOf2012(int chartType)
    {
        GetBokfData().m_ChartType = chartType;
        FillChart(1);
        CKopplingsGridData grid;
        grid.Initialize(nullptr, -1);
        grid.m_OrgNumber = m_guide.orgNumber;
        grid.m_YearStart = CPDate(2012, 1, 1);
        grid.m_YearEnd = CPDate(2012, 12, 31);
        ASSERT_TRUE(grid.SaveSharedCopy());
        // With the copy saved, the base accounts are wiped to 0 and the mapping table is replaced,
        // so a nonzero base account seen later cannot be left over from the setup.
        FillChart(0);
        // The current chart type is 2 whatever the copy was saved with, so an argument of 2 gives
        // a match and 1 a mismatch.
        GetBokfData().m_ChartType = 2;
        GetBokfData().SetMappingTable(std::make_unique<CKopplingsTabell>(false));
    }

    CFormOneHost m_host;
    CScriptedMessageBoxes m_boxes;
    CStartGuideYears m_guide;

private:
    CDataHost* m_previousHost = nullptr;
};

TEST_F(EarlierMappingTable, ThePreviousYearsSharedCopyFillsTheBaseAccounts)
{
    SaveCopyOf2012(2);
    ApplyEarlierMappingTable("EUBAS", m_guide, false, 0);
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_EQ(chart.FindAccount(1510)->m_BaseAccount, 1510);
    EXPECT_EQ(chart.FindAccount(1930)->m_BaseAccount, 1930);
    EXPECT_EQ(chart.FindAccount(3001)->m_BaseAccount, 3001);
    int code1 = 0, code2 = 0;
    // Both codes start at 0, so the nonzero check on code1 shows that the lookup filled it in.
    ASSERT_TRUE(GetBokfData().GetMappingTable()->GetBaseAccountSru(1510, code1, code2));
    EXPECT_NE(code1, 0);
    EXPECT_EQ(chart.FindAccount(1510)->m_FieldCode1, code1) << "the field codes come from the base chart";
}

TEST_F(EarlierMappingTable, ACopyOfAnotherChartTypeChangesNothing)
{
    SaveCopyOf2012(1);
    ApplyEarlierMappingTable("EUBAS", m_guide, false, 0);
    CKontoHanterare& chart = GetKontoHanterare();
    // The zeros set by FillChart(0) must survive the call for all three accounts.
    for (int number : {1510, 1930, 3001})
        EXPECT_EQ(chart.FindAccount(number)->m_BaseAccount, 0) << number;
}

} // namespace
