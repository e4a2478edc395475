// The column widths the grids of the simulation company's pages show: every page of the
// navigator shown in the running program, and the widths of every grid on it read as the user
// sees them. The expected widths are those the grids had when every cell of a column was
// measured; fitting a column from its widest candidates must not change one of them.

#include "ProgramPartsTestSupport.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"
#include "../platform/os/TempHome.h"

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/OpenClosing.h"
#include "mainwindow/AppSetup.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "pages/accounts/TransDlg.h"
#include "pages/mapping/MappingTableDialog.h"
#include "app/ToolDialogServices.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "reporteditor/ArBolagTypDlg.h"
#include "reporteditor/ArDlg.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class GridColumnWidths : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterProgramPartsAsAtStart();
        RegisterReportEditorParts();
        RegisterAnnualReportEditor();
        RegisterMappingTableDialog();
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        MakeDir("sim");
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        RebuildNavigator();
        PumpGuiEvents();
    }
    void TearDown() override
    {
        ClearModalScripts();
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetStatementContext();
        ResetClosingModel();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // The shown grids below the window, in window order.
    static void CollectGrids(CWnd& root, std::vector<CGridKitWnd*>& grids)
    {
        for (CWnd* c = root.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        {
            if (!c->IsWindowVisible())
                continue;
            if (auto* grid = dynamic_cast<CGridKitWnd*>(c); grid && grid->IsKitReady())
                grids.push_back(grid);
            CollectGrids(*c, grids);
        }
    }

    // "<where> grid <n> (<control id>)" and its widths from column 0 on.
    static void ShownWidths(CWnd& root, const std::string& where, std::map<std::string, std::vector<int>>& widths)
    {
        std::vector<CGridKitWnd*> grids;
        CollectGrids(root, grids);
        for (size_t i = 0; i < grids.size(); ++i)
        {
            CGridKitWnd& grid = *grids[i];
            std::vector<int> columns;
            for (ROWCOL c = 0; c <= grid.GetGridColCount(); ++c)
                columns.push_back(grid.GetColWidth(c));
            char key[64];
            std::snprintf(key, sizeof key, "%s grid %zu (%d)", where.c_str(), i + 1, grid.GetDlgCtrlID());
            widths[key] = columns;
        }
    }

    // The widths once the layout has settled: on a loaded machine the toolkit may lay a page
    // out in more than one pass (a scroll bar shown for a moment, a pane not yet at its size),
    // and a grid fits its columns to each pass. Read until three readings in a row agree, each
    // after the display has caught up (a few seconds at most).
    static void SettledWidths(CWnd& root, const std::string& where, std::map<std::string, std::vector<int>>& widths)
    {
        std::map<std::string, std::vector<int>> last;
        int agreeing = 0;
        WaitForGui([&] {
            std::map<std::string, std::vector<int>> now;
            ShownWidths(root, where, now);
            agreeing = now == last ? agreeing + 1 : 0;
            last = std::move(now);
            return agreeing >= 2;
        }, 5000);
        for (auto& [key, columns] : last)
            widths[key] = std::move(columns);
    }

    // Runs the dialog modally; its grids are read once it shows, then it is cancelled.
    void ReadDialog(const std::string& where, const std::function<void()>& run,
                    std::map<std::string, std::vector<int>>& widths)
    {
        bool shown = false;
        QueueModalScript([&](CDialog& d) {
            shown = true;
            SettledWidths(d, where, widths);
            CDialogDriver(d).SaveScreenshot((std::string(GetTestProgramFolder()) + "/grid-widths-" + where + ".png").c_str());
            d.EndDialog(IDCANCEL);
        });
        run();
        PumpGuiEvents();
        EXPECT_TRUE(shown) << where;
        ClearModalScripts();
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace

TEST_F(GridColumnWidths, EveryGridOfTheSimulationsPagesKeepsTheWidthsOfTheFullMeasurement)
{
    const int pages[] = {10000, 11000, 11001, 11002, 11003, 11004, 11005, 11006, 11007, 12000, 12001, 12002,
                         12003, 12004, 12005, 12006, 13000, 13001, 13002, 13003, 14000, 14001, 14002, 14003};
    std::map<std::string, std::vector<int>> shown;
    for (int page : pages)
    {
        if (!ShowNavigatorPage(page))
            continue;
        SettledWidths(*m_frame, "page " + std::to_string(page), shown);
        if (page == 11004)
            CDialogDriver(*m_frame).SaveScreenshot((std::string(GetTestProgramFolder()) + "/grid-widths-accounts.png").c_str());
    }
    // The dialogs with grids that the pages and menus open on the closing.
    ReadDialog("percent-rates", [&] { RunPercentTableDialog(m_frame); }, shown);
    ReadDialog("mapping", [&] { GetStartupRegistry().GetService<CMappingTableService>()->ShowMappingTable(m_frame, false, -1); }, shown);
    ReadDialog("transactions", [&] { CTransDlg(nullptr, IDD_TRANS_MODAL).DoModal(); }, shown);
    // As the grids showed them when every cell was measured (the percent rates fitted to
    // their contents, the others laid out by their percentages).
    const std::map<std::string, std::vector<int>> expected = {
        {"mapping grid 1 (1164)", {0, 225, 44, 230, 62, 62}},
        {"page 11004 grid 1 (1164)", {0, 58, 208, 104, 104, 104}},
        {"percent-rates grid 1 (1164)", {0, 503, 36, 36, 36, 36, 36, 36, 36, 36, 36}},
        {"transactions grid 1 (1164)", {0, 63, 180, 91, 91, 91, 91, 91}},
    };
    EXPECT_EQ(shown, expected);
}
