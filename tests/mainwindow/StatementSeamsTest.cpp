// The statement templates of an opened closing as the rest of the program reads them: the main
// schedules' accounts, the key ratios, the report's note references, the create-account
// dialog's placement texts, and the template commands of the main window.

#include "ProgramPartsTestSupport.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/Nyckeltal.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainPageView.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/SpecialFolders.h"
#include "report/ReportContext.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Each test gets its own started program with the simulation closing open in a temporary home. The
// closing model, the startup registry, the page views, the statement context and the metrics
// source are shared by the whole process, so whatever SetUp puts there has to be undone in
// TearDown, or the next test starts from it.
class StatementSeams : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // As the program's start registers them.
        RegisterProgramPartsAsAtStart();
        // Comes after the program parts, since the import command depends on a page that those
        // parts register.
        RegisterImportExportCommands();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        // The shipped templates of the built program.
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        // Empties the shared model before the program starts, so that the rows and balances read
        // by the tests come from this closing alone.
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        // The tests look up rows in both templates. Stopping here when one is empty gives a clear
        // message instead of a row of failed lookups.
        ASSERT_TRUE(GetBalanceSheetTemplate().HasRows()) << "the closing opened without its templates";
        ASSERT_TRUE(GetIncomeStatementTemplate().HasRows());
    }

    void TearDown() override
    {
        // The program ends first, while the registries, the model and the statement context it
        // works with are still filled; only then are they reset.
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        ResetStatementContext();
        SetProgramFilePathForTests(nullptr);
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Asks the frame for the command's state. Both answers start as false, so a command that the
    // frame leaves untouched counts as off.
    bool Enabled(UINT id)
    {
        bool enabled = false, checked = false;
        m_frame->QueryCommandState(id, enabled, checked);
        return enabled;
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    // Filled in by StartProgramForPages together with m_app; the fixture uses the frame but does
    // not delete it.
    CMainFrame* m_frame = nullptr;
};

// Collects the accounts of each main schedule in the tree under the node's text and compares the
// whole map. A main schedule too many fails the test just as a missing one does, and so does an
// account under the wrong heading.
TEST_F(StatementSeams, TheMainSchedulesShowTheAccountsOfTheirRows)
{
    // The accounts of the company that the standard balance sheet holds under each row.
    const std::map<std::string, std::set<int>> expected = {
        {"Kassa och bank", {1910, 1930}}, {"Kundfordringar", {1510}}, {"Leverantörsskulder", {2440}}};
    // An entry appears with a schedule's first account, and the set folds repeated accounts
    // together. A schedule without accounts would leave no entry here, which is why HasAccountRows
    // is checked on its own.
    std::map<std::string, std::set<int>> shown;
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        // The cast gives null for tree nodes of another type; those, and schedules that are not
        // main schedules, are passed over.
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || node->m_scheduleType != kMainScheduleType)
            continue;
        auto* main = dynamic_cast<CBlk000*>(node->GetScheduleObject());
        ASSERT_NE(main, nullptr) << node->m_text.GetString();
        EXPECT_TRUE(main->HasAccountRows()) << node->m_text.GetString();
        for (const auto& row : main->GetAccountRows())
            shown[node->m_text.GetString()].insert(row->m_account);
    }
    EXPECT_EQ(shown, expected);
    // The tree's rows: each main schedule stands on a heading with intervals.
    for (const CStatementRowInfo& row : GetStatementRows(STATEMENT_BALANCE_SHEET))
        if (row.name == "Kassa och bank") {
            EXPECT_TRUE(row.CarriesMainSchedule());
            EXPECT_TRUE(IsMainScheduleRow(row.rowId));
            EXPECT_FALSE(IsIncomeStatementRow(row.rowId));
            EXPECT_EQ(row.current.GetScaled(), CNum2(350500.0).GetScaled());
        }
}

TEST_F(StatementSeams, KeyRatiosNoteReferencesAndThePlacementOfABaseAccount)
{
    CNyckeltalsHandler ratios;
    for (const char* name : {"Soliditet", "Nettoomsättning"}) {
        CString text;
        ASSERT_TRUE(ratios.GetKeyRatioText(name, text)) << name;
        EXPECT_FALSE(text.IsEmpty()) << name;
        EXPECT_NE(std::string(text.GetString()), "0") << name;
    }
    CString text;
    ASSERT_TRUE(ratios.GetKeyRatioText("Nettoomsättning", text));
    // Looks only for the digits 980, so the grouping and the unit of the formatted amount do not
    // matter.
    EXPECT_NE(std::string(text.GetString()).find("980"), std::string::npos) << text.GetString();

    // A note reference finds its row, and the row gives its reference back.
    int rowId = -1;
    // The reference is asked for in lower case although the row's own key is "@KassaBank", so the
    // lookup must disregard case, while the way back must give the key as the template spells it.
    ASSERT_TRUE(GetReportRowSource().FindRowByName("@kassabank", rowId));
    const CBrRrMallNodeInfo* cash = GetBalanceSheetTemplate().FindRowByText("Kassa och bank");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(rowId, static_cast<int>(cash->RowId()));
    EXPECT_EQ(std::string(GetReportRowSource().GetRowKeyById(rowId).GetString()), "@KassaBank");
    EXPECT_FALSE(GetReportRowSource().FindRowByName("@Saknas", rowId));

    // The create-account dialog shows where the chosen base account lies.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        auto* combo = static_cast<CComboBox*>(driver.Item(IDC_SKAPA_BASE));
        ASSERT_NE(combo, nullptr);
        // Stays -1 when no line matches, which the assertion after the loop catches. The loop
        // stops at the first match.
        int item = -1;
        for (int i = 0; i < combo->GetCount() && item < 0; ++i) {
            CString line;
            combo->GetLBText(i, line);
            // The blank after the number belongs to the comparison: a line starting "19301" has
            // "19301" as its first five characters and does not match.
            if (line.Left(5) == "1930 ")
                item = i;
        }
        ASSERT_GE(item, 0);
        driver.Choose(IDC_SKAPA_BASE, item);
        EXPECT_EQ(std::string(driver.Text(2082).GetString()), "Kassa och bank");
        EXPECT_FALSE(driver.Text(2842).IsEmpty());
        // Cancelling ends the modal loop, so DoModal returns and no account is created by this
        // test.
        driver.Click(IDCANCEL);
    });
    // The script above has to be queued before DoModal, which returns only when the dialog has
    // been closed.
    CKontoSkapaDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(StatementSeams, TheExportAndTheImportCommandAreOnWithAClosingOpen)
{
    // The import runs on the balance-sheet template page, which the statement part registers.
    EXPECT_TRUE(Enabled(33092));
    EXPECT_TRUE(Enabled(33093));
}

} // namespace
