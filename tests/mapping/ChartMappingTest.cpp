#include "../pages/mapping/MappingGridTestSupport.h"

#include "mapping/ChartMapping.h"
#include "mapping/KopplingsTabell.h"
#include "mapping/MappingServerInterface.h"
#include "mapping/server/LocalMappingServer.h"
#include "platform/com/Com.h"
#include "system/MessageBox.h"

#include <cstdlib>

namespace {

using ChartFunctions = MappingModelTest;

struct AccountSpec
{
    int number;
    const char* name;
    int base = 0;
    double balance = 0;
    double previous = 0;
};

void FillChart(const std::vector<AccountSpec>& accounts)
{
    GetKontoHanterare().Clear();
    for (const AccountSpec& a : accounts) {
        CKonto& account = *GetKontoHanterare().GetOrCreateAccount(a.number);
        account.m_Name = a.name;
        account.m_BaseAccount = a.base;
        if (a.balance != 0)
            account.m_BookBalance = CNum2(a.balance);
        if (a.previous != 0)
            account.m_PrevYearBalance = CNum2(a.previous);
    }
}

TEST_F(ChartFunctions, ChartTypeByCashAndBankAccounts)
{
    struct Case
    {
        int type;
        std::vector<AccountSpec> accounts;
        bool result;
        int typeAfter;
    };
    const Case cases[] = {
        // EU-BAS with an old-style cash account loses its type.
        {2, {{1010, "Kassa"}}, false, 0},
        {3, {{1010, "Kassa"}}, false, 0},
        {2, {{1930, "Bank"}}, true, 2},
        // No type: a bank account outside 1000 to 1099 decides nothing; one inside gives BAS95.
        {0, {{1930, "Bank"}}, false, 0},
        {0, {{1930, "Bank"}, {1020, "Postgiro och Bank"}}, true, 1},
        // Sub-accounts count by their first four digits; the names are case-sensitive.
        {0, {{10105, "Kassa filial"}}, true, 1},
        {0, {{1010, "KASSA"}, {1020, "bank"}}, false, 0},
        {0, {{1100, "Kassa"}}, false, 0},
        {1, {}, true, 1},
        {7, {{1010, "Kassa"}}, true, 1},
    };
    for (const Case& c : cases) {
        FillChart(c.accounts);
        GetBokfData().m_ChartType = c.type;
        EXPECT_EQ(CheckChartTypeByCashAccounts(), c.result) << "type " << c.type;
        EXPECT_EQ(GetBokfData().m_ChartType, c.typeAfter) << "type " << c.type;
    }
}

TEST_F(ChartFunctions, UnmappedAccountsWithABalance)
{
    struct Case
    {
        int type;
        std::vector<AccountSpec> accounts;
        bool result;
    };
    const Case cases[] = {
        {2, {{1510, "Kundfordringar", 0, 100}}, true},
        {2, {{1510, "Kundfordringar", 0, 0, -5}}, true},
        {2, {{1510, "Kundfordringar", 1510, 100}}, false},
        {2, {{1510, "Kundfordringar", 0}}, false},
        // Without a known chart type nothing counts.
        {0, {{1510, "Kundfordringar", 0, 100}}, false},
        {4, {{1510, "Kundfordringar", 0, 100}}, false},
    };
    for (const Case& c : cases) {
        FillChart(c.accounts);
        GetBokfData().m_ChartType = c.type;
        EXPECT_EQ(HasUnmappedAccountsWithBalance(), c.result) << "type " << c.type;
    }
}

// A store that proposes from a table and counts what it was asked.
class CProposingStore : public CTestBaseChart
{
public:
    void LoadKopplaKonto(const std::vector<int>& numbers) override
    {
        ++loads;
        asked = numbers;
    }
    void FindMapping(int number, int& baseAccount, int& code1, int& code2) const override
    {
        const auto it = proposals.find(number);
        baseAccount = it == proposals.end() ? -1 : it->second;
        code1 = code2 = 0;
        if (it != proposals.end())
            GetBaseAccountSru(it->second, code1, code2);
    }
    std::map<int, int> proposals;
    std::vector<int> asked;
    int loads = 0;
};

TEST_F(ChartFunctions, AutoMappingTakesProposalsAndTheirNonZeroCodes)
{
    auto owned = std::make_unique<CProposingStore>();
    CProposingStore& store = *owned;
    GetBokfData().SetMappingTable(std::move(owned));
    store.Add(1510, "Kundfordringar", 7251, 0);
    store.Add(3000, "Försäljning", 0, 0);
    store.proposals = {{1510, 1510}, {15182, 1510}, {30011, 3000}};
    GetBokfData().m_ChartType = 2;
    FillChart({{999, "Spärrat"}, {1510, "Kundfordringar"}, {1930, "Bank", 1930}, {9100, "Internt"},
               {15182, "Kundfordringar 2"}, {30011, "Försäljning 2"}});
    CKonto& sales = *GetKontoHanterare().FindAccount(30011);
    sales.m_FieldCode1 = 1234;
    EXPECT_TRUE(AutoMapUnmappedAccounts()) << "999 and 9100 need no base account";
    EXPECT_EQ(store.asked, std::vector<int>({999, 1510, 9100, 15182, 30011}));
    EXPECT_EQ(GetKontoHanterare().FindAccount(15182)->m_BaseAccount, 1510);
    EXPECT_EQ(GetKontoHanterare().FindAccount(15182)->m_FieldCode1, 7251);
    EXPECT_EQ(sales.m_BaseAccount, 3000);
    EXPECT_EQ(sales.m_FieldCode1, 1234) << "a proposal's code 0 leaves the account's";
    EXPECT_EQ(GetKontoHanterare().FindAccount(999)->m_BaseAccount, 0);

    // An account that needs a base account and gets no proposal.
    FillChart({{1600, "Övrigt"}});
    EXPECT_FALSE(AutoMapUnmappedAccounts());
    // Without a known chart type nothing is asked.
    GetBokfData().m_ChartType = 0;
    store.loads = 0;
    EXPECT_FALSE(AutoMapUnmappedAccounts());
    EXPECT_EQ(store.loads, 0);
}

TEST_F(ChartFunctions, AutoMappingWithoutAnyUnmappedAccountAsksNothing)
{
    auto owned = std::make_unique<CProposingStore>();
    CProposingStore& store = *owned;
    GetBokfData().SetMappingTable(std::move(owned));
    GetBokfData().m_ChartType = 1;
    FillChart({{1510, "Kundfordringar", 1510}});
    EXPECT_TRUE(AutoMapUnmappedAccounts());
    EXPECT_EQ(store.loads, 0);
}

// ---- over the program's mapping server and its shipped charts ---------------------------------

class ChartFunctionsOverServer : public MappingModelTest
{
protected:
    void SetUp() override
    {
        MappingModelTest::SetUp();
        SetMappingServerDataFolderForTesting(ARDENO_MALL);
        RegisterMappingServer();
        SetMessageBoxDisplay(&boxes);
    }
    void TearDown() override
    {
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
        SetMessageBoxDisplay(nullptr);
        GetBokfData().SetMappingTable(nullptr);
        ReplaceComRegistrationForTesting(CLSID_MappingServer, nullptr);
        ResetComRegistrationsForTesting();
        SetMappingServerDataFolderForTesting(CString());
        MappingModelTest::TearDown();
    }

    CScriptedMessageBoxes boxes;
};

TEST_F(ChartFunctionsOverServer, TheOlderChartsCashAccountKeepsTypeOne)
{
    GetBokfData().m_ChartType = 1;
    CKopplingsTabell store(false);
    CKopplingsKontoInfo entry;
    CString kassa;
    for (int i = 0; store.GetChartAccountAt(i, &entry); ++i)
        if (entry.m_Number == 1010)
            kassa = entry.m_Name;
    ASSERT_EQ(std::string(kassa.GetString()), "Kassa");
    FillChart({{1010, kassa.GetString()}, {1930, "Bank"}});
    EXPECT_TRUE(CheckChartTypeByCashAccounts());
    EXPECT_EQ(GetBokfData().m_ChartType, 1);
    // The same account in a chart marked EU-BAS contradicts it.
    GetBokfData().m_ChartType = 2;
    EXPECT_FALSE(CheckChartTypeByCashAccounts());
    EXPECT_EQ(GetBokfData().m_ChartType, 0);
}

TEST_F(ChartFunctionsOverServer, TheSimulationChartWithoutBaseAccountsIsMappedBack)
{
    host.companyForm = 1;
    GetBokfData().m_ChartType = 2;
    GetBokfData().SetMappingTable(std::make_unique<CKopplingsTabell>(false));
    std::ifstream in(ARDENO_SIMULATION);
    std::string line;
    std::vector<AccountSpec> accounts;
    std::vector<std::string> names;
    names.reserve(256);
    while (std::getline(in, line))
        if (line.rfind("#KONTO ", 0) == 0) {
            const size_t open = line.find('"');
            const size_t close = line.find('"', open + 1);
            names.push_back(line.substr(open + 1, close - open - 1));
            accounts.push_back({std::atoi(line.c_str() + 7), names.back().c_str()});
        }
    ASSERT_GT(accounts.size(), 10u);
    FillChart(accounts);
    EXPECT_TRUE(AutoMapUnmappedAccounts());
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        EXPECT_EQ(account.m_BaseAccount, BaseAccountNumber(account.m_Number)) << account.m_Number;
    }
    ASSERT_NE(chart.FindAccount(1510), nullptr);
    int code1 = 0, code2 = 0;
    ASSERT_TRUE(GetBokfData().GetMappingTable()->GetBaseAccountSru(1510, code1, code2));
    EXPECT_NE(code1, 0);
    EXPECT_EQ(chart.FindAccount(1510)->m_FieldCode1, code1);
}

// A file of the older chart type that numbers as the standard chart, as the guide holds it after
// the file's proposals (made without the names) and the transfer: the older chart's table gave
// 1930 land, 1510 raw materials and 1220 bills receivable; 3020 has no account in that table.
// The mapping page's preparation reads the names and the chart's numbering.
TEST_F(ChartFunctionsOverServer, AnOlderChartTypesFileNumberedAsTheStandardChartIsMappedByItsNumbers)
{
    host.companyForm = 1;
    GetBokfData().m_ChartType = 1;
    GetBokfData().SetMappingTable(std::make_unique<CKopplingsTabell>(false));
    FillChart({{1930, "Företagskonto", 1130, 5000},
               {1510, "Kundfordringar", 1410, 1200},
               {1220, "Inventarier", 1520, 800},
               {2440, "Leverantörsskulder", 2440, -700},
               {2610, "Förskott från kunder", 2610, -300},
               {3020, "Hyresintäkter", 0, -714320},
               {8999, "Årets resultat", 8999}});
    // The field codes the wrong base account gave.
    GetKontoHanterare().FindAccount(1930)->m_FieldCode1 = 7214;
    EXPECT_TRUE(AutoMapUnmappedAccounts());
    const std::pair<int, int> expected[] = {{1930, 1930}, {1510, 1510}, {1220, 1220}, {2440, 2440},
                                            {2610, 2420}, {3020, 3010}, {8999, 8999}};
    for (const auto& [number, base] : expected)
        EXPECT_EQ(GetKontoHanterare().FindAccount(number)->m_BaseAccount, base) << number;
    EXPECT_FALSE(HasUnmappedAccountsWithBalance());
    int code1 = 0, code2 = 0;
    ASSERT_TRUE(GetBokfData().GetMappingTable()->GetBaseAccountSru(1930, code1, code2));
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_FieldCode1, code1);

    // The program's own older closing keeps its cash in 1010: its table stands, and where an
    // account has none the number gives it.
    FillChart({{1010, "Kassa", 0, 100}, {1930, "Mark", 0, 900}, {1220, "Växelfordringar", 1520, 50}, {3020, "Försäljning", 0, -1000}});
    EXPECT_TRUE(AutoMapUnmappedAccounts());
    const std::pair<int, int> older[] = {{1010, 1910}, {1930, 1130}, {1220, 1520}, {3020, 3010}};
    for (const auto& [number, base] : older)
        EXPECT_EQ(GetKontoHanterare().FindAccount(number)->m_BaseAccount, base) << number;
}

} // namespace

// A mapping table of a large chart: far beyond the 10 MB that libxml2 takes in one text node
// unless told otherwise, as the table travels to and from the server as one text.
TEST_F(ChartFunctionsOverServer, ALargeMappingTableIsReadWhole)
{
    std::string table = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n"
                        "<Accounts chartOfAccountsType='EUBAS' savedBy='Tovra Ardeno'>\r\n";
    int accounts = 0;
    while (table.size() < (20u << 20)) {
        const std::string number = std::to_string(100000 + accounts++);
        table += "<Account>\r\n<Id>" + number + "</Id>\r\n<Name>Konto " + number +
                 " med ett namn som fyller raden</Name>\r\n<BaseId>1510</BaseId>\r\n</Account>\r\n";
    }
    table += "</Accounts>\r\n</Accounting>\r\n";
    ASSERT_GT(accounts, 150000);
    WriteFile("stor.IKT", table);
    CString text;
    ASSERT_TRUE(CKopplingsTabell::LoadIKT(CString(Path("stor.IKT").c_str()), text)) << text.GetString();
    // The text comes back as XML gives it: its line ends are line feeds.
    std::string expected;
    for (char c : table)
        if (c != '\r')
            expected += c;
    EXPECT_EQ(text.GetLength(), static_cast<int>(expected.size()));
    EXPECT_TRUE(text.str() == expected);
}
