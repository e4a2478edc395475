// The schedule action dialog on the simulation company's closing, as the program shows it: the
// main schedule "Kundfordringar" with a done action and one rolled forward from last year.

#include "../../../mainwindow/RunningProgram.h"
#include "../../../mainwindow/SimulationClosing.h"
#include "../../../platform/os/TempHome.h"

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "company/actions/ActionLists.h"
#include "company/actions/AtgardsDlg.h"
#include "data/BokfData.h"
#include "data/ClosingSection.h"
#include "data/NewClosing.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "mainwindow/MainPageView.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleTree.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Opens the simulation company's closing in the running program and shows the action dialog for
// one of its main schedules. SetUp registers the window, pages and action lists before the program
// starts. TearDown empties the schedule actions and ends the program before it resets what the two
// shared.
class SimulationScheduleActions : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        RegisterMainPageViews();
        RegisterAccountPages();
        RegisterActionLists();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
    }
    void TearDown() override
    {
        GetScheduleActions().ClearPosts();
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        // The closing sections are set by kind, so each of the actions' three kinds is cleared by
        // itself.
        for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
            SetClosingSection(kind, nullptr);
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    static const CBilageNodeInfo* MainSchedule(const char* title)
    {
        // The first main schedule in the tree with this text is taken, and null is returned when
        // there is none. The tree owns the node, so the pointer must not outlive the closing.
        CTreeNodePtrList& tree = GetScheduleTree();
        for (int i = 0; i < tree.GetCount(); ++i)
            if (const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
                node && node->m_scheduleType == kMainScheduleType && node->m_text == title)
                return node;
        return nullptr;
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(SimulationScheduleActions, TheReceivablesOfTheSimulationCompanyWithTwoActions)
{
    const CBilageNodeInfo* node = MainSchedule("Kundfordringar");
    ASSERT_NE(node, nullptr) << "the simulation company has the main schedule";
    auto done = std::make_unique<CAtgardPost>();
    done->Nr.SetValue(3);
    done->SortOrder.SetValue(300);
    // The node's id in Kod ties the post to the schedule; the dialog and the count below look it
    // up by the same id.
    done->Kod.SetValue(node->m_nodeId);
    done->Kontroll = "Specificera kundfordringarna och stäm av mot kundreskontran.";
    done->Klar.SetValue(1);
    done->Datum.SetFromText("2013-01-31");
    done->Signatur = "AB";
    done->Kommentar = "Stämmer mot reskontran";
    done->Hanvisning = "Pärm 2";
    // The list takes ownership, so done is empty after this line.
    GetScheduleActions().AddPost(std::move(done));
    auto rolled = std::make_unique<CAtgardPost>();
    rolled->Nr.SetValue(5);
    rolled->SortOrder.SetValue(500);
    rolled->Kod.SetValue(node->m_nodeId);
    rolled->Kontroll = "Bedöm osäkra fordringar och nedskrivningsbehovet.";
    // Last year's comment and reference have fields of their own. This year's are left empty, as
    // is the done mark, so the dialog shows an action still to be handled.
    rolled->FromPrevYear.SetValue(1);
    rolled->KommentarFgAr = "Inga osäkra fordringar";
    rolled->HanvisningFgAr = "Pärm 3";
    GetScheduleActions().AddPost(std::move(rolled));

    CAtgardsDlg dialog(kMainScheduleType, node->m_nodeId, m_frame);
    // The script is queued directly, without a helper that cancels afterwards, so it ends the
    // dialog itself.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
        // The done action, the rolled one and the empty row.
        EXPECT_EQ(dialog.Grid().GetRowCount(), 3);
        PumpGuiEvents();
        EXPECT_TRUE(driver.SaveScreenshot((std::string(GetTestProgramFolder().GetString()) + "/actions-schedule.png").c_str()));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel leaves both posts in the closing.
    EXPECT_EQ(GetScheduleActions().CountPostsOfSchedule(node->m_nodeId), 2);
}

} // namespace
