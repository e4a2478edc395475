// The program's hosts of the closing data, answering over the simulation company's closing:
// the company texts and the signature, the refresh after closing transactions changed, the
// new-closing walks, the attachment that goes with its schedule, and the annual report's
// zero text and officers.

#include "SimulationClosing.h"

#include "mainwindow/MainFrameServices.h"
#include "mainwindow/ValjNySidaDlg.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/CheckConnectionThread.h"
#include "app/Help.h"
#include "app/HelpEngine.h"
#include "app/KHAppData.h"
#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/ReportVariables.h"
#include "data/TransHanterare.h"
#include "data/Trans.h"
#include "data/Nyckeltal.h"
#include "report/ArSTree.h"
#include "report/RepFormula.h"
#include "report/RepTabell.h"
#include "report/ReportDoc.h"
#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/ReportCtrl.h"
#include "report/StandardDocuments.h"
#include "report/ReportContext.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/management/OleAttachments.h"
#include "platform/gui/DialogTestDriver.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "system/MessageBox.h"
#include "ui/dialogs/PMessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class MainWindowHosts : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        RegisterMainScheduleType();
        RegisterGenericScheduleTypes();
        RegisterAttachmentScheduleType();
        RegisterActionListSections();
        app.m_standalone = false;
        app.m_startMode = StartMode::Launcher;
        app.m_launcherData.companyKind = 1;
        app.m_activeData.companyKind = 1;
        RegisterCompanyDataSection(&app.m_activeData, &app.m_launcherData);
        previousData = SetDataHost(&dataHost);
        previousNew = SetNewClosingHost(&newClosingHost);
        previousOpen = SetOpenClosingHost(nullptr);
    }
    void TearDown() override
    {
        ResetClosingModel();
        SetDataHost(previousData);
        SetNewClosingHost(previousNew);
        SetOpenClosingHost(previousOpen);
        RegisterCompanyDataSection(nullptr, nullptr);
        TempHomeTest::TearDown();
    }
    // The simulation company written and its closing opened, as the simulation start does.
    void OpenSimulationClosing() { ASSERT_TRUE(::OpenSimulationClosing(Path("sim") + "/", boxes)); }
    std::vector<std::string> TreeTexts() const
    {
        std::vector<std::string> texts;
        CTreeNodePtrList& tree = GetScheduleTree();
        for (int i = 0; i < tree.GetCount(); ++i)
            texts.push_back(tree.GetAt(i)->m_text.GetString());
        return texts;
    }
    static CBilageNodeInfo* Node(int index) { return dynamic_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(index)); }

    CArdenoApp app;
    CMainWindowDataHost dataHost;
    CMainWindowNewClosingHost newClosingHost;
    CScriptedMessageBoxes boxes;

private:
    CDataHost* previousData = nullptr;
    CNewClosingHost* previousNew = nullptr;
    COpenClosingHost* previousOpen = nullptr;
};

} // namespace

// Every page header, report variables 0 and 1 and every closing transaction take the company
// of the open closing and the user's signature from the start data.
TEST_F(MainWindowHosts, TheCompanyTextsAndTheSignatureComeFromTheStartData)
{
    app.m_launcherData.signature = "LK";
    OpenSimulationClosing();
    CBokfData& data = GetBokfData();
    EXPECT_EQ(std::string(dataHost.GetReportCompanyName()), "Testab");
    EXPECT_EQ(std::string(data.GetCompanyNameText()), "Testab");
    EXPECT_EQ(std::string(data.GetOrgNumberText()), "556677-8899");
    CString name, value;
    GetBaseField(data, 0, name, value);
    EXPECT_EQ(std::string(value), "Testab");
    GetBaseField(data, 1, name, value);
    EXPECT_EQ(std::string(value), "556677-8899");

    CTrans* trans = GetClosingTransStore().AddTransaction("A");
    EXPECT_EQ(std::string(trans->m_Signature), "LK");

    // A number kept without its hyphen is shown in its usual form; a text that is no number
    // stays as it is.
    struct Case
    {
        const char* stored;
        const char* shown;
    };
    for (const Case& c : {Case{"5566778899", "556677-8899"}, Case{"okänt", "okänt"}, Case{"", ""}}) {
        app.m_activeData.orgNumber = c.stored;
        app.m_launcherData.orgNumber = "";
        EXPECT_EQ(std::string(data.GetOrgNumberText()), c.shown) << c.stored;
    }
}

// After a closing transaction was saved, the schedules show the account's new balance.
TEST_F(MainWindowHosts, TheRefreshAfterATransactionChangeReachesTheSchedules)
{
    OpenSimulationClosing();
    ASSERT_GE(GetScheduleTree().GetCount(), 3);
    auto* schedule = dynamic_cast<CBlkData2*>(Node(2)->GetScheduleObject());
    ASSERT_NE(schedule, nullptr);
    const int account = schedule->GetAccount();
    ASSERT_NE(account, 0);
    const CNum2 before = schedule->GetAccountBalance(account);

    CTrans* trans = GetClosingTransStore().AddTransaction("A");
    CTransRad* debit = trans->AddRow();
    debit->m_Account.SetValue(account);
    debit->m_Debit = CNum2(1000.0);
    CTransRad* credit = trans->AddRow();
    credit->m_Account.SetValue(2440);
    credit->m_Credit = CNum2(1000.0);
    RefreshAfterTransactionChange();

    const CNum2 after = schedule->GetAccountBalance(account);
    EXPECT_EQ(after, before + CNum2(1000.0));
    EXPECT_EQ(schedule->m_balance.GetScaled(), after.GetScaled());
}

// While the schedules of a new tree are made, the signature is read once: a change of the start
// data meanwhile signs nothing of the tree; once the tree is made, the changed signature signs
// what follows.
TEST_F(MainWindowHosts, OneSignatureSignsTheNewTreeAndTheChangedOneWhatFollows)
{
    app.m_launcherData.signature = "LK";
    {
        const COneUserSignature tree;
        EXPECT_EQ(std::string(dataHost.GetUserSignature()), "LK");
        app.m_launcherData.signature = "MK";
        EXPECT_EQ(std::string(dataHost.GetUserSignature()), "LK");
        {
            const COneUserSignature inner;
            EXPECT_EQ(std::string(dataHost.GetUserSignature()), "LK");
        }
        EXPECT_EQ(std::string(dataHost.GetUserSignature()), "LK");
    }
    EXPECT_EQ(std::string(dataHost.GetUserSignature()), "MK");
    app.m_launcherData.signature = "NK";
    EXPECT_EQ(std::string(dataHost.GetUserSignature()), "NK");
}

// The new-closing walks: a schedule goes with its node and every node below it; a paper node's
// schedule starts the year empty.
TEST_F(MainWindowHosts, TheNewClosingWalksDeleteAndResetTheirNodesSchedules)
{
    OpenSimulationClosing();
    ASSERT_EQ(TreeTexts().size(), 7u);
    const int type = Node(1)->m_scheduleType;
    const int nodeId = Node(1)->m_nodeId;
    const int below = Node(2)->m_nodeId;
    const int belowType = Node(2)->m_scheduleType;
    GetBokfData().SetModified(false);

    GetNewClosingHost().DeleteScheduleOfNode(1);
    EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"BR Bokslutsbilagor", "Kundfordringar", "Specifikation Kundfordringar",
                                                     "Leverantörsskulder", "Specifikation Leverantörsskulder"}));
    EXPECT_EQ(GetScheduleCollection().FindBlockByNodeId(type, nodeId), nullptr);
    EXPECT_EQ(GetScheduleCollection().FindBlockByNodeId(belowType, below), nullptr);
    EXPECT_TRUE(GetBokfData().IsModified());

    // A paper node: its schedule is reset by the new year's clearing.
    CBilageNodeInfo* paper = Node(2);
    auto* list = dynamic_cast<CBlk001*>(paper->GetScheduleObject());
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->Page(0)->total.IsEmpty());
    paper->m_category = NODECAT_PAPER;
    ClearSchedulesForNewYear();
    EXPECT_TRUE(list->Page(0)->total.IsEmpty() || list->Page(0)->total == CNum2(0.0));

    // Out-of-range indexes are nothing.
    GetNewClosingHost().DeleteScheduleOfNode(-1);
    GetNewClosingHost().DeleteScheduleOfNode(100);
    GetNewClosingHost().ResetNodeObject(100);
    EXPECT_EQ(TreeTexts().size(), 5u);
}

// Deleting an attachment schedule takes its file out of the attachment store, which the next
// save writes without it.
TEST_F(MainWindowHosts, AnAttachmentScheduleTakesItsFileWithIt)
{
    OpenSimulationClosing();
    const std::string file = Path("bilaga.txt");
    std::ofstream(file) << "Hyresavtal";
    CTreeNodePtrList& tree = GetScheduleTree();
    auto node = std::make_unique<CBilageNodeInfo>();
    node->m_kind = TREEKIND_DOCUMENT;
    node->m_level = 1;
    node->m_text = "Hyresavtal";
    node->m_scheduleType = 70;
    node->m_category = NODECAT_OLE;
    node->m_nodeId = 9001;
    CBilageNodeInfo* added = node.get();
    tree.Append(std::move(node));
    ASSERT_GE(added->CreateScheduleObject(), 0);
    const int nodeId = added->m_nodeId;
    ASSERT_TRUE(GetOleHandler().InsertFileForNode(nodeId, file.c_str()));
    ASSERT_NE(GetOleHandler().FindItemForBlock(nodeId), nullptr);
    // A second attachment, of another node, stays.
    ASSERT_TRUE(GetOleHandler().InsertFileForNode(4711, file.c_str()));

    GetNewClosingHost().DeleteScheduleOfNode(tree.IndexOf(added));
    EXPECT_EQ(GetOleHandler().FindItemForBlock(nodeId), nullptr);
    EXPECT_NE(GetOleHandler().FindItemForBlock(4711), nullptr);
    EXPECT_TRUE(IsOleModified());
    EXPECT_FALSE(RemoveAttachmentOfNode(nodeId));
}

// The annual report's zero text is the user's setting, and its officers come from the board
// list.
TEST_F(MainWindowHosts, TheReportTakesTheZeroTextAndTheBoardList)
{
    app.m_print.zeroBalanceText = "0";
    EXPECT_EQ(std::string(GetReportZeroBalanceText()), "0");
    app.m_print.zeroBalanceText = "-";
    EXPECT_EQ(std::string(GetReportZeroBalanceText()), "-");

    CStyrelseKontakt chairman;
    chairman.firstName = "Åsa";
    chairman.lastName = "Berg";
    chairman.role = 1;
    CStyrelseKontakt director;
    director.firstName = "Per";
    director.lastName = "Lund";
    director.role = 2;
    director.managingDirector = true;
    app.m_activeData.board = {chairman, director};
    CBoardContactSource source;
    const std::vector<CReportContact> contacts = source.GetContacts();
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].type, 1);
    EXPECT_EQ(contacts[0].signingRole, 0);
    EXPECT_EQ(std::string(contacts[0].firstName), "Åsa");
    EXPECT_EQ(contacts[1].type, 2);
    EXPECT_EQ(contacts[1].signingRole, 9);
    EXPECT_EQ(std::string(contacts[1].lastName), "Lund");
}

// A report made after the company data was filled in prints what the pages hold: the employees
// of "Grunduppgifter årsredovisning" in note 2 and the company name for reports wherever the
// report names the company; without a name for reports, the company's name.
TEST_F(MainWindowHosts, TheReportPrintsTheEmployeesAndTheNameForReportsOfTheCompanyData)
{
    OpenSimulationClosing();
    CProgramReportVariableHost variables;
    CReportVariableHost* previous = SetReportVariableHost(&variables);
    app.m_activeData.womenNow = "2";
    app.m_activeData.menNow = "3";
    app.m_activeData.womenBefore = "2";
    app.m_activeData.menBefore = "2";
    app.m_activeData.displayName = "Testab i Björkby AB";

    CReportCtrl& ctrl = RecreateOpenReportCtrl();
    ASSERT_EQ(ctrl.LoadTemplate(GetReportTemplatePath()), 1);
    CArSTree tree;
    ASSERT_TRUE(CreateDefaultStandardDocuments(ctrl, tree));
    CReportDoc* doc = ctrl.GetDataDocument();
    ASSERT_NE(doc, nullptr);
    CReportRub* notes = doc->FindByName("Noter");
    ASSERT_NE(notes, nullptr);
    CReportRub* employees = notes->FindSubHeadingByName("Medelantalet anställda");
    ASSERT_TRUE(employees && employees->GetChosenAlternative());
    auto* table = dynamic_cast<CRepTabell*>(employees->GetChosenAlternative()->GetItem(0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 1);

    // Each cell's field, as the print looks it up, has the number entered for its year: the
    // women and the men of the year together (2 + 3, 2 + 2).
    CArFieldMan& fields = ctrl.RefreshFieldValues();
    const std::vector<std::string> entered = {"5", "4"};
    ASSERT_EQ(table->GetColumnCount(), 3);
    for (int column = 1; column <= 2; ++column) {
        CString key = table->GetCellText(column, 0);
        ASSERT_TRUE(key.GetLength() > 2 && key[0] == '#' && key[key.GetLength() - 1] == '#') << key;
        key = key.Mid(1, key.GetLength() - 2);
        bool found = false;
        EXPECT_EQ(std::string(fields.GetFieldValue(key, found)), entered[static_cast<size_t>(column - 1)]) << key;
        EXPECT_TRUE(found) << key;
    }
    bool found = false;
    EXPECT_EQ(std::string(fields.GetFieldValue("Antal anst", found)), "5");
    EXPECT_EQ(std::string(fields.GetFieldValue("Företagsnamn", found)), "Testab i Björkby AB");
    EXPECT_EQ(std::string(GetBokfData().GetCompanyNameText()), "Testab i Björkby AB");

    // A change made through the variables (the new closing's year roll) is the company data's.
    PrepareNewClosing();
    EXPECT_EQ(std::string(app.m_activeData.womenBefore), "2");
    EXPECT_EQ(std::string(app.m_activeData.menBefore), "3");
    EXPECT_EQ(std::string(app.m_activeData.womenNow), "0");

    app.m_activeData.displayName = "";
    app.m_launcherData.displayName = "";
    EXPECT_EQ(std::string(dataHost.GetReportCompanyName()), "Testab");
    SetReportVariableHost(previous);
    DestroyOpenReportCtrl();
}

namespace {

class CRecordingHelpEngine : public CHelpEngine
{
public:
    std::vector<uint32_t> contexts;
    void ShowContents(const CString&) override {}
    void ShowTopic(const CString&) override {}
    void ShowContext(const CString&, uint32_t context) override { contexts.push_back(context); }
    void ShowSearch(const CString&, const CString&) override {}
};

} // namespace

// The help button of a conversion question opens the page of its topic.
TEST_F(MainWindowHosts, TheConversionQuestionsHelpOpensItsPage)
{
    CRecordingHelpEngine engine;
    SetHelpEngine(&engine);
    ResetHelpContext();
    ConnectionCheckContext().probe = [] { return CString(); };
    CProgramOpenClosingHost host;
    host.ShowHelpTopic(98512);
    SetHelpEngine(nullptr);
    ResetConnectionCheckContext();
    ResetHelpContext();
    EXPECT_EQ(engine.contexts, (std::vector<uint32_t>{98512}));
}

// Button 11 of a schedule: "Ny bilaga/sida" offers a new page carrying the totals to a
// schedule that takes one, and adds it on OK; cancel adds nothing.
TEST_F(MainWindowHosts, TheNewPageChoiceAddsACarriedPage)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    OpenSimulationClosing();
    auto* list = dynamic_cast<CBlk001*>(Node(2)->GetScheduleObject());
    ASSERT_NE(list, nullptr);
    const int pages = list->GetPageCount();
    bool carryEnabled = false;
    QueueModalScript([&carryEnabled](CDialog& dialog) {
        carryEnabled = dialog.GetDlgItem(IDC_NEW_PAGE_CARRY)->IsWindowEnabled() != FALSE;
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_NEW_PAGE_CARRY), static_cast<UINT>(BST_CHECKED));
        CDialogDriver(dialog).Click(1000);
    });
    ShowNewPageDialog(list);
    EXPECT_TRUE(carryEnabled);
    EXPECT_EQ(list->GetPageCount(), pages + 1);
    QueueModalScript([](CDialog& dialog) { CDialogDriver(dialog).Click(IDCANCEL); });
    ShowNewPageDialog(list);
    EXPECT_EQ(list->GetPageCount(), pages + 1);
    ClearModalScripts();
}

// "&Hjälp" of a modal dialog opens the dialog's page through the program's help.
TEST_F(MainWindowHosts, TheHelpButtonOfAModalDialogOpensItsPage)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    CRecordingHelpEngine engine;
    SetHelpEngine(&engine);
    ResetHelpContext();
    ConnectionCheckContext().probe = [] { return CString(); };
    QueueModalScript([](CDialog& dialog) {
        CDialogDriver driver(dialog);
        driver.Click(57670);
        driver.Click(IDCANCEL);
    });
    CValjNySidaDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // A message box with a help topic: its Help button opens that topic.
    CPMessageBoxDisplay boxes;
    CMessageBoxDisplay* previousBoxes = SetMessageBoxDisplay(&boxes);
    QueueModalScript([](CDialog& box) {
        CDialogDriver driver(box);
        driver.Click(57670);
        driver.Click(CPMessageBox::kFirstButtonId);
    });
    EXPECT_EQ(ShowPMessageBox("Datumet ligger utanför räkenskapsåret.", "OK", 0x30, 1, -1, 4711), 1);
    SetMessageBoxDisplay(previousBoxes);
    ClearModalScripts();
    SetHelpEngine(nullptr);
    ResetConnectionCheckContext();
    ResetHelpContext();
    EXPECT_EQ(engine.contexts, (std::vector<uint32_t>{0x20000u + IDD_NEW_PAGE_CHOICE, 0x20000u + 4711u}));
}

namespace {
CReportRub* FindHeadingWithId(CReportRub* heading, const char* id)
{
    if (heading->GetDocumentId() == CString(id))
        return heading;
    for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
        if (CReportRub* found = FindHeadingWithId(heading->GetSubHeading(i), id))
            return found;
    return nullptr;
}
} // namespace

// The shipped multi-year overview heads its text column with "#ENHETKR#": the report's amount
// unit, in the registered program's host of the report variables.
TEST_F(MainWindowHosts, TheAmountUnitHeadingOfTheReportsTablesNamesTheReportsUnit)
{
    OpenSimulationClosing();
    CReportVariableHost* previous = SetReportVariableHost(nullptr);
    RegisterMainWindowHosts();
    SetDataHost(&dataHost);
    SetNewClosingHost(&newClosingHost);
    CReportCtrl& ctrl = RecreateOpenReportCtrl();
    ASSERT_EQ(ctrl.LoadTemplate(GetReportTemplatePath()), 1);
    CArSTree tree;
    ASSERT_TRUE(CreateDefaultStandardDocuments(ctrl, tree));
    CReportDoc* doc = ctrl.GetDataDocument();
    ASSERT_NE(doc, nullptr);
    CReportRub* overview = nullptr;
    for (int i = 0; i < doc->GetHeadingCount() && !overview; ++i)
        overview = FindHeadingWithId(doc->GetHeading(i), "S0130");
    ASSERT_TRUE(overview && overview->GetChosenAlternative());
    auto* table = dynamic_cast<CRepTabell*>(overview->GetChosenAlternative()->GetItem(0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(std::string(table->GetColumnHeading(0, true)), "#ENHETKR#");

    struct Case
    {
        int unit;
        const char* swedish;
        const char* english;
    } cases[] = {{0, "kr", "SEK"}, {1, "kkr", "KSEK"}, {2, "Mkr", "MSEK"}};
    CBokfData& data = GetBokfData();
    for (const Case& c : cases) {
        data.m_BalanceSheetUnit = c.unit;
        CSaldoFromRadID rows;
        CKontoBuf accounts;
        CString heading = table->GetColumnHeading(0, true);
        EXPECT_EQ(std::string(ExpandPlaceholders(rows, accounts, &ctrl.RefreshFieldValues(), heading, true)),
                  c.swedish) << c.unit;
        CString name, value;
        ASSERT_EQ(GetBaseField(data, 25, name, value), 1);
        EXPECT_EQ(std::string(name), "EnhetKr");
        EXPECT_EQ(std::string(value), c.swedish) << c.unit;
        ASSERT_EQ(GetBaseField(data, 26, name, value), 1);
        EXPECT_EQ(std::string(name), "EnhetKrEng");
        EXPECT_EQ(std::string(value), c.english) << c.unit;
    }
    DestroyOpenReportCtrl();
    SetReportVariableHost(previous);
}

namespace {
// The simulation company's report made of the shipped template, with its multi-year overview.
struct CSimulationReport
{
    CReportCtrl* ctrl = nullptr;
    CReportRub* overview = nullptr;
    CRepTabell* table = nullptr;
};

::testing::AssertionResult MakeSimulationReport(CSimulationReport& report)
{
    CReportCtrl& ctrl = RecreateOpenReportCtrl();
    if (ctrl.LoadTemplate(GetReportTemplatePath()) != 1)
        return ::testing::AssertionFailure() << "no report template";
    CArSTree tree;
    if (!CreateDefaultStandardDocuments(ctrl, tree) || !ctrl.GetDataDocument())
        return ::testing::AssertionFailure() << "no standard documents";
    CReportDoc* doc = ctrl.GetDataDocument();
    for (int i = 0; i < doc->GetHeadingCount() && !report.overview; ++i)
        report.overview = FindHeadingWithId(doc->GetHeading(i), "S0130");
    if (!report.overview || !report.overview->GetChosenAlternative())
        return ::testing::AssertionFailure() << "no multi-year overview";
    report.table = dynamic_cast<CRepTabell*>(report.overview->GetChosenAlternative()->GetItem(0));
    if (!report.table || report.table->GetRowCount() < 1 || report.table->GetColumnCount() < 2)
        return ::testing::AssertionFailure() << "the overview has no table";
    report.ctrl = &ctrl;
    return ::testing::AssertionSuccess();
}

void Recalculate(CRepTabell& table, CReportCtrl& ctrl)
{
    CSaldoFromRadID rows;
    CKontoBuf accounts;
    CRepCellContext context{rows, accounts, &ctrl.RefreshFieldValues()};
    table.RecalculateSums(context, true);
}
} // namespace

// A closing transaction saved on a sales account: the overview's net sales, which the report
// shows, is that of the chart with the transaction.
TEST_F(MainWindowHosts, ASavedTransactionRefreshesTheReportsAmountsOfItsAccounts)
{
    OpenSimulationClosing();
    CSimulationReport report;
    ASSERT_TRUE(MakeSimulationReport(report));
    ASSERT_EQ(std::string(report.table->GetCellText(1, 0)), "#K-3000..3799#");
    Recalculate(*report.table, *report.ctrl);
    const CString before = report.table->GetCellValue(1, 0);

    CKontoHanterare& chart = GetKontoHanterare();
    int sales = 0;
    for (int account = 3000; account <= 3799 && sales == 0; ++account)
        if (chart.FindAccount(account))
            sales = account;
    ASSERT_NE(sales, 0) << "the simulation chart has no sales account";
    ASSERT_NE(chart.FindAccount(1930), nullptr);
    CTrans* trans = GetClosingTransStore().AddTransaction("A");
    CTransRad* credit = trans->AddRow();
    credit->m_Account.SetValue(sales);
    credit->m_Credit = CNum2(25000.0);
    CTransRad* debit = trans->AddRow();
    debit->m_Account.SetValue(1930);
    debit->m_Debit = CNum2(25000.0);
    trans->UpdateAccounts();

    CRepTabell expected(*report.table);
    Recalculate(expected, *report.ctrl);
    EXPECT_NE(std::string(expected.GetCellValue(1, 0)), std::string(before));
    EXPECT_EQ(std::string(report.table->GetCellValue(1, 0)), std::string(expected.GetCellValue(1, 0)));
    DestroyOpenReportCtrl();
}

// "Vinst per aktie": the year's result over the company data's shares; a change of the ratio
// takes the done mark from the documents that show it.
TEST_F(MainWindowHosts, EarningsPerShareComeFromTheCompanysSharesAndAChangeReachesTheReport)
{
    // The program's open, which loads the closing's statement templates.
    CProgramOpenClosingHost openHost;
    SetOpenClosingHost(&openHost);
    OpenSimulationClosing();
    RegisterMainWindowHosts();
    SetDataHost(&dataHost);
    SetNewClosingHost(&newClosingHost);
    CNyckeltalsHandler::ResetLastValuesForTesting();
    CSimulationReport report;
    ASSERT_TRUE(MakeSimulationReport(report));
    report.table->SetCellText(1, 0, "#Vinst per aktie#");
    report.overview->m_status = REPSTATUS_DONE;

    // The year's result as the statements give it to the key ratios.
    GetNyckeltalSource().RecalculateIncomeStatement(7);
    CNum6 result;
    ASSERT_TRUE(GetNyckeltalSource().GetIncomeStatementRow("Årets resultat", result));
    const double yearResult = result.AsDouble();
    ASSERT_NE(yearResult, 0.0);

    app.m_activeData.sharesA = "600";
    app.m_activeData.sharesB = "400";
    CNyckeltalsHandler ratios;
    CString text;
    ASSERT_TRUE(ratios.GetKeyRatioText("Vinst per aktie", text));
    const long long perShare = std::llround(yearResult / 1000.0);
    const CNum0E expected(static_cast<double>(perShare));
    EXPECT_EQ(std::string(text), std::string(expected.FormatText(NUMFMT_DEFAULT, NUMCHAR_SETTING)));
    EXPECT_EQ(report.overview->m_status, REPSTATUS_CHANGED);

    // Without a change the mark stays.
    report.overview->m_status = REPSTATUS_DONE;
    CNyckeltalsHandler again;
    ASSERT_TRUE(again.GetKeyRatioText("Vinst per aktie", text));
    EXPECT_EQ(report.overview->m_status, REPSTATUS_DONE);
    CNyckeltalsHandler::ResetLastValuesForTesting();
    DestroyOpenReportCtrl();
}
