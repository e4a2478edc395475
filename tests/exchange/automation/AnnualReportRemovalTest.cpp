// The removal of the open closing's annual-report document with its keep-a-copy exports, over
// the simulation company's closing and the removal the company library registers below it.
#include "exchange/AnnualReportRemoval.h"
#include "exchange/AutomationApplication.h"

#include "../../platform/os/TempHome.h"

#include "app/StartupRegistry.h"
#include "company/AnnualReportDeletion.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "mainwindow/SimulationCompany.h"
#include "report/ReportCtrl.h"
#include "program/ArdenoApp.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "platform/gui/CmdUI.h"
#include "platform/text/CodePage.h"
#include "platform/os/SpecialFolders.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Answers with form 1 at all times, so the tests do not depend on a program object or an open
// company for it.
class CLimitedCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

// Notes each copy and still lets the real one be written, so a test can check both the number of
// calls and the file.
class CCountingRemoval : public CAnnualReportRemoval
{
public:
    using CAnnualReportRemoval::CAnnualReportRemoval;
    std::vector<std::string> copies;

protected:
    void WriteRtfCopy(const CString& path) override
    {
        // Noted before the writing, so a copy that fails to be written is still counted.
        copies.emplace_back(path);
        CAnnualReportRemoval::WriteRtfCopy(path);
    }
};

class ReportRemoval : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        SetProgramFilePathForTests(AUTOMATION_PROGRAM);
        GetMessageBoxContext().silentMode = true;
        m_previousData = SetDataHost(&m_dataHost);
        MakeDir("root");
        ASSERT_TRUE(WriteSimulationCompanyIfMissing(Path("root").c_str()));
        // Ends in a slash because the tests append names such as "bin/ArDok.bin" directly.
        closing = Path("root/556677-8899/2012") + "/";
        RegisterAnnualReportDeletion();
        // Fetched before any test registers the wrapping removal, so it is the service at the
        // bottom, which the tests hand to their own removal or compare with.
        least = GetStartupRegistry().GetService<CAnnualReportDeletion>();
        ASSERT_NE(least, nullptr);
    }
    void TearDown() override
    {
        // The closing is reset while this fixture's data host is still installed. The previous
        // host is then put back before m_dataHost is destroyed with the fixture.
        ResetClosingModel();
        GetStartupRegistry().RemoveService<CAnnualReportDeletion>();
        SetDataHost(m_previousData);
        ResetMessageBoxContext();
        SetProgramFilePathForTests(nullptr);
        TempHomeTest::TearDown();
    }
    // The closing open with a report made from the standard template.
    bool Open()
    {
        CString message;
        if (GetAutomationHost().OpenClosing(closing.c_str(), false, message, CString(), false) != 1)
            return false;
        // Uses the report control that exists and makes one only when there is none.
        CReportCtrl& report = GetReportCtrl() ? *GetReportCtrl() : RecreateOpenReportCtrl();
        if (!report.GetDataDocument()) {
            // A report that already has its document is left alone. Otherwise the template must be
            // loaded before the document can be made from it, and it is not loaded a second time.
            if (!report.GetTemplateDocument() && report.LoadTemplate(GetReportTemplatePath()) != 1)
                return false;
            report.CreateDataFromTemplate();
        }
        return report.GetDataDocument() != nullptr;
    }

    std::string closing;
    CAnnualReportDeletion* least = nullptr;
    CLimitedCompanyHost m_dataHost;
    CDataHost* m_previousData = nullptr;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(ReportRemoval, CopiesPerFlagThenTheDocumentAndItsFileGo)
{
    // Each flag that is set gives one copy, provided there is a path: 1 and 1 give two copies, 1
    // and 0 one, 0 and 0 none. Without a path even 1 and 1 give none. The third case removes the
    // file first, so only the document in memory is left to copy.
    const struct { int electronic, second; bool withPath, fileMissing; size_t copies; } kCases[] = {
        {1, 1, true, false, 2}, {1, 0, true, false, 1}, {0, 1, true, true, 1},
        {0, 0, true, false, 0}, {1, 1, false, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.electronic << c.second << c.withPath << c.fileMissing);
        ASSERT_TRUE(Open());
        // Opening for appending creates the file if it is missing and leaves existing content
        // untouched.
        std::ofstream(closing + "bin/ArDok.bin", std::ios::app) << "";
        CBokfData& data = GetBokfData();
        data.m_ElectronicReport.SetValue(c.electronic);
        data.m_ReportFlagB.SetValue(c.second);
        // Cleared after the flags are set, so the modified mark found at the end comes from the
        // removal. It is expected even in the case where both flags were 0 from the start.
        data.SetModified(false);
        if (c.fileMissing)
            fs::remove(closing + "bin/ArDok.bin");
        const std::string copy = Path("kopia.rtf");
        // Removes the copy of the case before, which would otherwise make a case with no copies
        // look as if it had written one.
        fs::remove(copy);
        CCountingRemoval removal(least);
        EXPECT_TRUE(removal.HasReportDocument());
        removal.DeleteAnnualReportDocument(c.withPath ? CString(copy.c_str()) : CString());
        EXPECT_EQ(removal.copies.size(), c.copies);
        // Both copies of the first case go to the same path, so two calls leave a single file.
        for (const std::string& written : removal.copies)
            EXPECT_EQ(written, copy);
        EXPECT_EQ(fs::is_regular_file(copy), c.copies > 0);
        EXPECT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
        EXPECT_FALSE(removal.HasReportDocument());
        EXPECT_FALSE(fs::exists(closing + "bin/ArDok.bin"));
        EXPECT_EQ(data.m_ElectronicReport.GetValue(), 0);
        EXPECT_EQ(data.m_ReportFlagB.GetValue(), 0);
        EXPECT_TRUE(data.IsModified());
        ResetClosingModel();
    }
}

TEST_F(ReportRemoval, TheRegisteredServiceWrapsTheOneBelow)
{
    RegisterAnnualReportRemoval();
    CAnnualReportDeletion* service = GetStartupRegistry().GetService<CAnnualReportDeletion>();
    ASSERT_NE(service, nullptr);
    EXPECT_NE(service, least);
    // A second registration does not wrap itself.
    RegisterAnnualReportRemoval();
    // Were the service wrapped once more, a new object would be registered and the pointer would
    // differ.
    EXPECT_EQ(GetStartupRegistry().GetService<CAnnualReportDeletion>(), service);
    ASSERT_TRUE(Open());
    GetBokfData().m_ElectronicReport.SetValue(1);
    EXPECT_TRUE(service->HasReportDocument());
    EXPECT_EQ(service->GetElectronicFilingSetting(), 1);
    service->DeleteAnnualReportDocument(CString());
    EXPECT_FALSE(service->HasReportDocument());
    EXPECT_EQ(GetBokfData().m_ElectronicReport.GetValue(), 0);
}

// The command's state as the main window's menu and tool bar ask it.
class CEnableState : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    // Starts as false, so a command that no handler answers counts as disabled.
    bool enabled = false;
};

bool CommandEnabled(CMainFrame& frame, UINT id)
{
    CEnableState state;
    state.m_nID = id;
    // With CN_UPDATE_COMMAND_UI the state object travels as the extra argument, and the handler
    // reports back by calling Enable on it.
    frame.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state.enabled;
}

TEST_F(ReportRemoval, TheMainWindowsCommandAsksThenRemovesTheReportAndKeepsItsCopy)
{
    // The program as the command finds it: its data folder is the fixture's data root, whose
    // parent holds "Dokument"; the boxes are answered by the test.
    GetMessageBoxContext().silentMode = false;
    CArdenoApp app;
    // The copy is expected in the "Dokument" folder beside the data folder: "root/" and "Dokument"
    // have the same parent.
    app.dataFolder = CString(Path("root/").c_str());
    RegisterClosingManagementCommands();
    RegisterAnnualReportRemoval();
    CMainFrame frame;
    const std::string documents = Path("Dokument");
    // The refusal comes first and must leave everything as it was; the second pass then accepts
    // and removes the report.
    const struct { int answer; bool removed; } kCases[] = {{2, false}, {1, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(Open());
        std::ofstream(closing + "bin/ArDok.bin", std::ios::app) << "";
        CBokfData& data = GetBokfData();
        data.m_ElectronicReport.SetValue(1);
        data.m_ReportFlagB.SetValue(0);
        data.SetModified(false);
        EXPECT_TRUE(CommandEnabled(frame, 33123));
        // The boxes add up over both passes, so the check below compares with this number and not
        // with 1.
        const size_t shownBefore = m_boxes.Shown().size();
        m_boxes.QueueButton(c.answer);
        // Code 0 is CN_COMMAND, which carries the command out instead of asking for its state.
        ASSERT_TRUE(frame.OnCmdMsg(33123, 0, nullptr, nullptr));
        // One question, naming the file the report is kept in.
        ASSERT_EQ(m_boxes.Shown().size(), shownBefore + 1);
        const std::string question = std::string(m_boxes.LastText());
        EXPECT_EQ(question.rfind("Hela årsredovisningen kommer att tas bort. Fortsätt ändå?", 0), 0u) << question;
        const size_t quote = question.find("sökvägen '");
        ASSERT_NE(quote, std::string::npos) << question;
        // The marker is 10 characters long in the program's one-byte text, and the closing quote
        // is the last character. With 100 characters and the marker at 60, the path starts at 70
        // and is 29 long, ending just before the quote at 99.
        const std::string copy = question.substr(quote + 10, question.size() - quote - 11);
        EXPECT_EQ(fs::path(copy).parent_path().string(), documents);
        EXPECT_EQ(fs::path(copy).extension().string(), ".rtf");
        // The name is the program's text; the file system's names are UTF-8.
        EXPECT_EQ(fs::is_regular_file(AnsiToUtf8(copy)), c.removed) << AnsiToUtf8(copy);
        EXPECT_EQ(GetReportCtrl()->GetDataDocument() == nullptr, c.removed);
        EXPECT_EQ(fs::exists(closing + "bin/ArDok.bin"), !c.removed);
        // The flag was set to 1 before the command, so a refused removal has to leave 1 and an
        // accepted one 0.
        EXPECT_EQ(data.m_ElectronicReport.GetValue(), c.removed ? 0 : 1);
        EXPECT_EQ(data.IsModified(), c.removed);
        EXPECT_EQ(CommandEnabled(frame, 33123), !c.removed);
        ResetClosingModel();
    }
}

} // namespace

namespace {

// Not a test of its own: the data root of the bus test of the built program (which cannot write
// the simulation company itself) is written here when AUTOMATION_FIXTURE_ROOT names it.
TEST(AutomationFixture, WriteTheSimulationCompanyForTheProgramTest)
{
    const char* root = std::getenv("AUTOMATION_FIXTURE_ROOT");
    // An empty value counts as unset, so an ordinary run of the tests skips this and writes
    // nothing.
    if (!root || !*root)
        GTEST_SKIP() << "only for the bus test of the built program";
    SetProgramFilePathForTests(AUTOMATION_PROGRAM);
    CLimitedCompanyHost host;
    CDataHost* previous = SetDataHost(&host);
    fs::create_directories(root);
    // Expected rather than asserted, so that a failure still reaches the lines below. The host is
    // a local object and must not stay installed after the test returns.
    EXPECT_TRUE(WriteSimulationCompanyIfMissing(root));
    SetDataHost(previous);
    SetProgramFilePathForTests(nullptr);
}

} // namespace
