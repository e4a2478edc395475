// The simulation company: its description, the folders written from it and the simulation
// start that writes them.

#include "mainwindow/SimulationCompany.h"

#include "SimulationClosing.h"

#include "mainwindow/MainFrame.h"

#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/ActionListSection.h"
#include "schedules/framework/main/MainSchedule.h"
#include "schedules/framework/main/ScheduleClosingHooks.h"
#include "schedules/framework/ScheduleSums.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/ConstantHandler.h"
#include "pages/schedules/management/ScheduleTemplates.h"
#include "platform/os/SpecialFolders.h"
#include "system/AppSupport.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "data/TransHanterare.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "report/ReportCtrl.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The company form the open finds for the company.
class CLimitedCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

class SimulationCompany : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        previousData = SetDataHost(&dataHost);
        previousOpen = SetOpenClosingHost(nullptr);
    }
    void TearDown() override
    {
        ResetClosingModel();
        ResetStatementContext();
        SetDataHost(previousData);
        SetOpenClosingHost(previousOpen);
        TempHomeTest::TearDown();
    }
    CLimitedCompanyHost dataHost;
    CDataHost* previousData = nullptr;
    COpenClosingHost* previousOpen = nullptr;
    std::string Bytes(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    CScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(SimulationCompany, DescriptionHoldsABalancedYearAndTwoTransactions)
{
    CSimulationCompanyDescription company;
    ASSERT_TRUE(ParseSimulationCompany(GetSimulationCompanyText(), company));
    EXPECT_EQ(std::string(company.companyName), "Testab");
    EXPECT_EQ(std::string(company.orgNumber), "556677-8899");
    EXPECT_EQ(company.companyForm, 1);
    EXPECT_EQ(company.closingKind, 1);
    EXPECT_EQ(company.framework, 3);
    EXPECT_EQ(std::string(company.yearStart + company.yearEnd), "2012010120121231");
    EXPECT_EQ(std::string(company.previousStart + company.previousEnd), "2011010120111231");
    EXPECT_EQ(company.reportForm, 2);
    EXPECT_GE(company.accounts.size(), 28u);
    // In öre, the closing transactions counted: with the year's result booked on 2099 and 8999 the
    // balance sheet balances on its own, in both years, and so does the income statement.
    auto ore = [](const CString& text) { return static_cast<long long>(std::llround(std::strtod(text, nullptr) * 100)); };
    std::map<int, long long> current;
    long long balance = 0, result = 0, balancePrev = 0, resultPrev = 0, booked = 0, bookedPrev = 0;
    for (const CSimulationAccount& a : company.accounts)
    {
        current[a.number] += ore(a.closingBalance);
        (a.number < 3000 ? balancePrev : resultPrev) += ore(a.previousClosingBalance);
        if (a.number == 8999)
        {
            booked = ore(a.closingBalance);
            bookedPrev = ore(a.previousClosingBalance);
        }
    }
    for (const CSimulationTransaction& t : company.transactions)
        for (const CSimulationRow& r : t.rows)
            current[r.account] += ore(r.debit) - ore(r.credit);
    for (const auto& [number, amount] : current)
        (number < 3000 ? balance : result) += amount;
    EXPECT_GT(booked, 0);
    EXPECT_GT(bookedPrev, 0);
    EXPECT_EQ(current[2099], -booked);
    EXPECT_EQ(balance, 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(balancePrev, 0);
    EXPECT_EQ(resultPrev, 0);
    ASSERT_EQ(company.transactions.size(), 2u);
    EXPECT_NE(company.transactions[0].notBooked, company.transactions[1].notBooked);
}

TEST_F(SimulationCompany, MalformedDescriptionsAreRefused)
{
    const char* bad[] = {
        "#ORGNR 1\n#RAR 0 20120101 20121231\n",                      // no name
        "#FNAMN A\n#ORGNR 1\n",                                      // no year
        "#FNAMN A\n#ORGNR 1\n#RAR 0 20121301 20121231\n",            // no such date
        "#FNAMN A\n#ORGNR 1\n#RAR 0 20120101 20121231\n#KONTO x y 1 2\n",
        "#FNAMN A\n#ORGNR 1\n#RAR 0 20120101 20121231\n#RAD 1930 1 0\n", // a row without a voucher
        "#FNAMN A\n#ORGNR 1\n#RAR 0 20120101 20121231\n#FTYP ett\n",
    };
    for (const char* text : bad)
    {
        CSimulationCompanyDescription company;
        EXPECT_FALSE(ParseSimulationCompany(text, company)) << text;
    }
}

TEST_F(SimulationCompany, WrittenCompanyReadsBackThroughTheReader)
{
    MakeDir("sim");
    const std::string root = Path("sim") + "/";
    ASSERT_TRUE(WriteSimulationCompanyIfMissing(root.c_str()));
    EXPECT_EQ(Bytes(root + "556677-8899/BOLAG.BIN"), "#BOLAG Testab\r\n#COMPANYTYPE 1\r\n");
    EXPECT_FALSE(fs::exists(root + "~556677-8899"));
    EXPECT_EQ(GetBokfData().m_IsOpen, 0);

    ASSERT_TRUE(OpenWrittenSimulationClosing(root, boxes));
    CBokfData& data = GetBokfData();
    EXPECT_EQ(std::string(data.m_CompanyName), "Testab");
    EXPECT_EQ(data.m_FiscalYearStart, CPDate(2012, 1, 1));
    EXPECT_EQ(data.m_PrevYearEnd, CPDate(2011, 12, 31));
    EXPECT_EQ(data.m_ClosingKind, 1);
    EXPECT_EQ(data.m_Framework, 3);
    EXPECT_GE(GetKontoHanterare().GetAccountCount(), 28);
    EXPECT_EQ(std::string(GetKontoHanterare().GetAccountName(1930)), "Företagskonto");
    CTransHanterare& store = GetClosingTransStore();
    ASSERT_EQ(store.GetCount(), 2);
    int notBooked = 0;
    for (int i = 0; i < store.GetCount(); ++i)
        notBooked += store.GetTransaction(i)->m_State.GetValue() == TRANSSTATE_BOKFORES_EJ ? 1 : 0;
    EXPECT_EQ(notBooked, 1);
}

// The written closing holds the balance-sheet group with three main schedules, each with one
// amount list whose rows sum to its account's closing balance in the chart.
TEST_F(SimulationCompany, TheWrittenClosingHasTheBalanceSheetSchedules)
{
    // The schedule types and the closing file's sections, as the program registers them
    // before it starts.
    RegisterMainScheduleType();
    RegisterGenericScheduleTypes();
    RegisterActionListSections();
    ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", boxes));
    CTreeNodePtrList& tree = GetScheduleTree();
    std::vector<std::string> texts;
    for (int i = 0; i < tree.GetCount(); ++i)
        texts.push_back(tree.GetAt(i)->m_text.GetString());
    EXPECT_EQ(texts, (std::vector<std::string>{"BR Bokslutsbilagor", "Kassa och bank", "Specifikation Kassa och bank",
                                               "Kundfordringar", "Specifikation Kundfordringar", "Leverantörsskulder",
                                               "Specifikation Leverantörsskulder"}));
    for (int i : {2, 4, 6})
    {
        auto* list = dynamic_cast<CBlk001*>(static_cast<CBilageNodeInfo*>(tree.GetAt(i))->GetScheduleObject());
        ASSERT_NE(list, nullptr) << i;
        CKonto* account = GetKontoHanterare().FindAccount(static_cast<int>(list->m_account.GetValue()));
        ASSERT_NE(account, nullptr) << i;
        // In the list's own sign: a liability's rows are positive.
        EXPECT_EQ(ToLedgerSign(account->m_Number, list->Page(0)->total).GetScaled(), account->m_BookBalance.GetScaled())
            << texts[i];
    }
}

// A start writes the closing with the standard statements of an annual report under the annual
// accounts act and its annual report. Opened, its balance sheet balances in both years, exact and
// in thousands, and the income statement's year's result is the one booked.
TEST_F(SimulationCompany, TheClosingHasItsStatementsAndAnnualReportAndItsBalanceSheetBalances)
{
    // The template folder beside the built program.
    SetProgramFilePathForTests(ARDENO_PROGRAM);
    MakeDir("sim");
    const std::string root = Path("sim") + "/";
    const bool written = WriteSimulationCompanyIfMissing(root.c_str());
    const std::string shippedBr = std::string(GetTemplateFilePath("Br.Mal"));
    const std::string shippedRr = std::string(GetTemplateFilePath("Rr.Mal"));
    SetProgramFilePathForTests(nullptr);
    ASSERT_TRUE(written);
    const std::string bin = root + "556677-8899/2012/bin/";
    for (const char* name : {"Br.bin", "Rr.bin", "ArDok.bin"})
        EXPECT_GT(Bytes(bin + name).size(), 100u) << name;
    // The shipped templates of its report form and framework, as they are.
    EXPECT_EQ(Bytes(bin + "Br.bin"), Bytes(shippedBr));
    EXPECT_EQ(Bytes(bin + "Rr.bin"), Bytes(shippedRr));

    ASSERT_TRUE(OpenWrittenSimulationClosing(root, boxes));
    // Its annual report is what a new report gets in a K3 annual-accounts closing: the
    // template's default documents.
    {
        CReportCtrl written;
        ASSERT_EQ(written.LoadDataFile((bin + "ArDok.bin").c_str()), 1);
        CReportDoc& doc = *written.GetDataDocument();
        for (const char* name : {"Försättsblad", "Förvaltningsberättelse", "Resultaträkning", "Balansräkning", "Noter",
                                 "Underskrifter"})
            EXPECT_TRUE(doc.FindByName(name)) << name;
        for (const char* name : {"Förslag till vinstdisposition", "Resultatdisposition", "Revisorspåteckning",
                                 "Fastställelseintyg"})
            EXPECT_FALSE(doc.FindByName(name)) << name;
        ASSERT_TRUE(doc.FindByName("Noter"));
        EXPECT_TRUE(doc.FindByName("Noter")->FindSubHeadingByName("Kassa och bank"));
        EXPECT_FALSE(doc.FindByName("Noter")->FindSubHeadingByName("Ställda säkerheter och ansvarsförbindelser"));
    }
    // As the program's open reads the closing's own templates.
    ASSERT_EQ(LoadBrRrTemplates(false, true, true), 1);
    CBokfData& data = GetBokfData();
    EXPECT_EQ(data.GetReportForm(), REPORTFORM_ARL);
    EXPECT_EQ(data.GetPeriodType(), PERIODTYPE_ANNUAL);
    CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();

    // The schedules stand on the shipped rows they name.
    CSimulationCompanyDescription company;
    ASSERT_TRUE(ParseSimulationCompany(GetSimulationCompanyText(), company));
    ASSERT_EQ(company.schedules.size(), 3u);
    for (const CSimulationSchedule& schedule : company.schedules)
    {
        const CBrRrMallNodeInfo* row = br.FindRow(static_cast<uint32_t>(schedule.rowId));
        ASSERT_NE(row, nullptr) << schedule.rowId;
        EXPECT_EQ(row->m_text, schedule.rowName);
    }

    auto scaled = [](const CNum2& n) { return n.IsEmpty() ? 0 : n.GetScaled(); };
    for (const int unit : {0, 1})
    {
        data.m_BalanceSheetUnit = unit; // kronor, thousands
        ASSERT_TRUE(br.Calculate(unit == 0 ? 0 : 6)) << unit;
        CNum2 current, previous;
        ASSERT_TRUE(BalanceDifference(current, previous)) << unit;
        EXPECT_EQ(scaled(current), 0) << unit;
        EXPECT_EQ(scaled(previous), 0) << unit;
        const CBrRrMallNodeInfo* assets = br.FindAssetsTotalRow();
        const CBrRrMallNodeInfo* liabilities = br.FindLiabilitiesTotalRow();
        ASSERT_TRUE(assets && liabilities);
        EXPECT_EQ(scaled(assets->m_AmountCurrent), scaled(CNum2(unit == 0 ? 536500.0 : 537.0))) << unit;
        EXPECT_EQ(scaled(assets->m_AmountCurrent), scaled(liabilities->m_AmountCurrent)) << unit;
        EXPECT_EQ(scaled(assets->m_AmountPrevious), scaled(liabilities->m_AmountPrevious)) << unit;
    }
    data.m_BalanceSheetUnit = 0;

    // The year's result: the booked 8999 in the income statement, the booked 2099 under equity.
    ASSERT_TRUE(rr.Calculate(1));
    const CBrRrMallNodeInfo* result = rr.FindRowByText("Årets resultat");
    ASSERT_NE(result, nullptr);
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_EQ(scaled(result->m_AmountCurrent), scaled(chart.GetClosingBalance(8999, false)));
    EXPECT_EQ(scaled(result->m_AmountPrevious), scaled(chart.GetPrevYearBalance(8999)));
    EXPECT_EQ(scaled(result->m_AmountCurrent), scaled(CNum2(214144.0)));
    ASSERT_TRUE(br.Calculate(0));
    const CBrRrMallNodeInfo* equityResult = br.FindRowByText("Årets resultat");
    ASSERT_NE(equityResult, nullptr);
    EXPECT_EQ(scaled(equityResult->m_AmountCurrent), scaled(result->m_AmountCurrent));
    EXPECT_EQ(scaled(equityResult->m_AmountPrevious), scaled(result->m_AmountPrevious));
}

// The header balances are the ledger's: a schedule read with the closing shows those of its
// account as the ledger holds them, without being touched first.
TEST_F(SimulationCompany, TheOpenedClosingsSchedulesShowTheirAccountsBalancesInTheirHeader)
{
    RegisterMainScheduleType();
    RegisterGenericScheduleTypes();
    RegisterActionListSections();
    CScheduleOpenClosingHost scheduleHost;
    SetOpenClosingHost(&scheduleHost);
    ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", boxes));
    CTreeNodePtrList& tree = GetScheduleTree();
    std::vector<std::string> shown;
    for (int i = 0; i < tree.GetCount(); ++i) {
        auto* list = dynamic_cast<CBlk001*>(static_cast<CBilageNodeInfo*>(tree.GetAt(i))->GetScheduleObject());
        if (!list)
            continue;
        // Whole kronor; the sign is the header's sign rule, not looked at here.
        const std::string amount =
            list->m_balance.IsEmpty() ? "empty" : std::to_string(std::llabs(list->m_balance.GetScaled()) / 1000000);
        shown.push_back(tree.GetAt(i)->m_text.GetString() + std::string(": ") + amount);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Specifikation Kassa och bank: 348000",
                                               "Specifikation Kundfordringar: 82000",
                                               "Specifikation Leverantörsskulder: 38000"}));
}

TEST_F(SimulationCompany, AnExistingCompanyIsNeverWrittenOver)
{
    // The company's own folder, changed by the user.
    MakeDir("a");
    MakeDir("a/556677-8899");
    WriteFile("a/556677-8899/BOLAG.BIN", "#BOLAG Ändrat\r\n#COMPANYTYPE 2\r\n");
    EXPECT_FALSE(WriteSimulationCompanyIfMissing((Path("a") + "/").c_str()));
    EXPECT_EQ(Bytes(Path("a/556677-8899/BOLAG.BIN")), "#BOLAG Ändrat\r\n#COMPANYTYPE 2\r\n");
    EXPECT_FALSE(fs::exists(Path("a/556677-8899/2012")));
    // Another company in the folder.
    MakeDir("b");
    MakeDir("b/112233-4455");
    WriteFile("b/112233-4455/BOLAG.BIN", "#BOLAG Annat\r\n#COMPANYTYPE 1\r\n");
    EXPECT_FALSE(WriteSimulationCompanyIfMissing((Path("b") + "/").c_str()));
    EXPECT_FALSE(fs::exists(Path("b/556677-8899")));
}

TEST_F(SimulationCompany, SimulationStartWritesTheCompanyBeforeTheWelcome)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    RegisterMainWindow();
    SetDataHost(&dataHost);
    SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
    {
        auto app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(app->InitInstance("-sim"));
        const std::string folder = std::string(GetDefaultSimulationFolder());
        EXPECT_TRUE(fs::exists(folder + "556677-8899/2012/bin/BlkData.bin"));
        EXPECT_EQ(std::string(ReadBolagBinCompanyName((folder + "556677-8899/").c_str(), CString())), "Testab");
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        PumpGuiEvents();
    }
    SetDisplayMetricsSource(nullptr);
    ResetDateSettings();
    ResetDialogLibrary();
}

// A fresh simulation start from a folder that has nothing to do with the program: the program
// finds its template folder beside itself, writes the closing with its statements and annual
// report, lists the schedule templates and reads the shipped rates, with which the company's
// 180 000 kr of wages give the 56 556 kr it has booked.
TEST_F(SimulationCompany, AFreshStartFindsTheTemplatesAndTheShippedRates)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    RegisterMainWindow();
    SetDataHost(&dataHost);
    SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
    MakeDir("elsewhere");
    const fs::path before = fs::current_path();
    fs::current_path(Path("elsewhere"));
    SetProgramFilePathForTests(ARDENO_PROGRAM);
    GetConstantTable().Clear();
    std::string templates;
    double rate = 0.0;
    std::vector<std::unique_ptr<CStandardListObject>> list;
    {
        auto app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(app->InitInstance("-sim"));
        templates = std::string(GetTemplateFolder());
        // The closing with its statements and annual report.
        const std::string bin = std::string(GetDefaultSimulationFolder()) + "556677-8899/2012/bin/";
        for (const char* name : {"BlkData.bin", "Br.bin", "Rr.bin", "ArDok.bin"})
            EXPECT_TRUE(fs::exists(bin + name)) << name;
        LoadScheduleTemplateList(list, GetTemplateFilePath("bilagor.mal"));
        // The company's year is 2012 (its description is checked above).
        rate = GetConstantTable().GetConstant(8, 2012);
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        PumpGuiEvents();
    }
    SetProgramFilePathForTests(nullptr);
    fs::current_path(before);
    SetDisplayMetricsSource(nullptr);
    ResetDateSettings();
    ResetDialogLibrary();

    EXPECT_EQ(templates, (fs::path(ARDENO_PROGRAM).parent_path() / "mall").string() + "/");
    EXPECT_GE(list.size(), 8u);
    EXPECT_DOUBLE_EQ(rate, 0.3142);
    CSimulationCompanyDescription company;
    ASSERT_TRUE(ParseSimulationCompany(GetSimulationCompanyText(), company));
    double wages = 0.0, booked = 0.0;
    for (const CSimulationAccount& a : company.accounts) {
        if (a.number == 7010)
            wages = std::strtod(a.closingBalance, nullptr);
        if (a.number == 7510)
            booked = std::strtod(a.closingBalance, nullptr);
    }
    EXPECT_EQ(wages, 180000.0);
    EXPECT_EQ(std::llround(wages * rate), 56556);
    EXPECT_EQ(booked, 56556.0);
}
