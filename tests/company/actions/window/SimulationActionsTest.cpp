// The shipped schedule template on the simulation company, opened as the program opens it: every
// main schedule gets standard actions from the accounts under its statement rows.

#include "../../../mainwindow/ProgramPartsTestSupport.h"
#include "../../../mainwindow/RunningProgram.h"
#include "../../../mainwindow/SimulationClosing.h"
#include "../../../platform/os/TempHome.h"

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "company/actions/ActionFile.h"
#include "company/actions/ActionLists.h"
#include "data/BokfData.h"
#include "mainwindow/ActionListFile.h"
#include "mainwindow/ImportExportCommands.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/SpecialFolders.h"
#include "schedules/framework/ClosingSchedules.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogContext.h"

#include <string>

namespace {

// Starts the whole program in a temporary home, opens the simulation company's closing and checks
// its actions through the program's own lists and commands. SetUp registers the parts, then starts
// the program, then opens the closing. TearDown ends the program before it resets the registries
// and the model.
class SimulationActions : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterProgramPartsAsAtStart();
        RegisterImportExportCommands();
        RegisterActionLists();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        // Without template rows the main schedules would have no accounts to match, so the set-up
        // stops here.
        ASSERT_TRUE(GetBalanceSheetTemplate().HasRows()) << "the closing opened without its templates";
    }
    void TearDown() override
    {
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        ResetStatementContext();
        SetProgramFilePathForTests(nullptr);
        SetDisplayMetricsSource(nullptr);
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace

TEST_F(SimulationActions, EveryMainScheduleGetsStandardActions)
{
    CBilageAtgardHanterare actions;
    actions.LoadTemplateFile((std::string(ARDENO_MALL) + "/BilAtgD.mal").c_str());
    ASSERT_GT(actions.GetTemplateCount(), 0);
    int mains = 0;
    // The collection holds other kinds of blocks too; those that are not main schedules are
    // skipped by the cast.
    GetScheduleCollection().ForEachBlock([&](CBlkData* block) {
        auto* main = dynamic_cast<CBlk000*>(block);
        if (!main)
            return;
        ++mains;
        // The target carries the list and the schedule's id. CollectBaseAccounts feeds it the
        // schedule's accounts, and the count that follows is asked for the same id.
        CScheduleTemplateTarget target{&actions, main->GetUniqueId()};
        main->CollectBaseAccounts(&target);
        EXPECT_GE(actions.CountTemplatesOfSchedule(main->GetUniqueId()), 1) << main->GetName().GetString();
    });
    // With no main schedule found, the loop would check nothing and pass; this catches that.
    EXPECT_GE(mains, 3) << "the company's main schedules";
}

// An action list imported through the main window's command is a change of the closing: the
// save keeps it, and the closing opened again has it.
TEST_F(SimulationActions, ImportedActionsAreKeptByTheSaveAndReadByTheNextOpen)
{
    // The program registers the action file before the main window's commands, which offer
    // 33124 and 33131 only with it.
    RegisterActionFile();
    RegisterImportExportCommands();
    const CString text = "Stäm av kassan mot kassaboken";
    // The test looks for the action by its text in the general list, which is read afresh at each
    // call.
    auto hasAction = [&text] {
        const CStandardAtgardHanterare& general = GetGeneralActions();
        for (int i = 0; i < general.GetCount(); ++i)
            if (general.GetPost(i)->Kontroll == text)
                return true;
        return false;
    };
    auto post = std::make_unique<CAtgardPost>();
    post->Nr.SetValue(901);
    post->SortOrder.SetValue(901);
    post->Kontroll = text;
    GetGeneralActions().AddPost(std::move(post));
    CActionStores* stores = GetStartupRegistry().GetService<CActionStores>();
    ASSERT_NE(stores, nullptr);
    // The file's text is built while the action is still in memory; the program is ended next
    // without a save.
    const CString file = BuildActionListText(*stores);
    const std::string path = Path("actions.mal");
    WriteFile("actions.mal", std::string(file.GetString(), static_cast<size_t>(file.GetLength())));

    // The closing as it is on disk: without the action.
    GetBokfData().SetModified(false);
    EndProgram(m_app);
    ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
    ASSERT_TRUE(OpenWrittenSimulationClosing(Path("sim") + "/", m_boxes));
    ASSERT_FALSE(hasAction());
    ASSERT_FALSE(GetBokfData().IsWriteProtected());
    // With the flag cleared again, a modified closing after the command can only come from the
    // import.
    GetBokfData().SetModified(false);

    // The chooser answers with the written file instead of showing a dialog, and the former one is
    // put back after the command.
    FileChooser previous = SetFileChooser([&path](CFileChooserRequest& request) {
        request.path = path.c_str();
        return true;
    });
    // SendMessage returns when the command has been handled, so the checks below see the finished
    // import.
    m_frame->SendMessage(WM_COMMAND, 33131, 0);
    SetFileChooser(previous);
    EXPECT_TRUE(hasAction());
    EXPECT_TRUE(GetBokfData().IsModified());

    // After the save the program is ended and the closing opened again, so the last check reads
    // what was written, not what the import left in memory.
    ASSERT_TRUE(m_frame->SaveIfModified());
    EndProgram(m_app);
    ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
    ASSERT_TRUE(OpenWrittenSimulationClosing(Path("sim") + "/", m_boxes, false));
    EXPECT_TRUE(hasAction());
}
